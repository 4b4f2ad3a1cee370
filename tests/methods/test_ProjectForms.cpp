// The project forms on the live tree: creating a project with and without a user id and
// with an alias format, editing in the standard and the extended face, deleting with the
// question and the document warning; pictures of both forms.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>

#include "MethodsTestSupport.h"
#include "database/TG_DatabaseSettings.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "methods/MethodFormParts.h"
#include "methods/Meth_ProjectAddObjects.h"
#include "methods/Meth_ProjectCopy.h"
#include "methods/Meth_ProjectCreate.h"
#include "methods/Meth_ProjectDelete.h"
#include "navigation/QOMDB_Nodes.h"
#include "platform/Registry.h"
#include "tables/TG_Table.h"
#include "ui/QuarloActiveMethods.h"
#include <functional>
#include "base/StringList.h"
#include "ui/QuarloCxEdit.h"
#include "objectmodel/TG_ValueLists.h"
#include "project/TG_DocumentItem.h"
#include "support/TestPictures.h"
#include "support/DialogButtons.h"

namespace {
// The keys a user presses in a control: each character, or one key without text.
void TypeInto(QWidget* AControl, const QString& AText) {
  // Each character goes out as a key press with key code 0 and the character as its text, so the
  // control takes it as typed input. No release event follows. sendEvent delivers before it
  // returns, so the text is in place at the next statement, and the control needs no keyboard
  // focus.
  for (QChar c : AText) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(AControl, &press);
  }
}
// For keys that carry no text, such as the Down key that moves a list; the control sees only the
// key code.
void PressKey(QWidget* AControl, Qt::Key AKey) {
  QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
  QCoreApplication::sendEvent(AControl, &press);
}

// Fixture of all the tests here. It runs once per server parameter and adds two helpers to
// MethodsTest: one builds a form and tears it down, the other opens the live database node.
class ProjectForms : public MethodsTest {
 protected:
  // Returns the form with a deleter that calls Finalize before delete. An ASSERT leaves a test by
  // return, and the pair of calls still runs then. The lambda captures nothing, which is what lets
  // it convert to the plain function pointer in the return type.
  template <class F>
  std::unique_ptr<F, void (*)(F*)> Form() {
    auto form = std::unique_ptr<F, void (*)(F*)>(new F, [](F* f) {
      f->Finalize();
      delete f;
    });
    form->Initialize();
    return form;
  }
  // The tree has to be shown before the node is taken and expanded. Tests look up project nodes
  // directly after this call, so the expansion belongs in here.
  TQOMDB_Database* OpenedLive() {
    ShowTree();
    TQOMDB_Database* db = LiveNode();
    db->TreeViewUI_ExpandNode(false);
    return db;
  }
};

TEST_P(ProjectForms, CreatingPassesTheIdTextWhateverTheBoxSays) {
  TQOMDB_Database* db = OpenedLive();
  // The existing project nodes keep their project-manager entries across a creation.
  const QString alphaGUID = db->SearchProjektKnoten(QStringLiteral("P00001"))->ProjectGUID();
  ASSERT_FALSE(alphaGUID.isEmpty());
  {
    // Unchecked with an empty id: the database makes one.
    auto form = Form<TMethProjectCreate>();
    // The node given decides the mode: a database node means create, a project node means update,
    // as the editing test below checks.
    ASSERT_TRUE(form->LoadQOMClass(db));
    EXPECT_EQ(form->MethodMode, mpem_Create);
    EXPECT_FALSE(form->EDD_ID->isEnabled());
    // The form is never shown in this test, so isVisible would be false for both groups.
    // isVisibleTo asks whether the group would appear if the form were shown.
    EXPECT_TRUE(form->GBDefault->isVisibleTo(form.get()));
    EXPECT_FALSE(form->GBBrask->isVisibleTo(form.get()));
    form->EDD_Name->setText(QStringLiteral("Generated"));
    form->EDD_Autor->setText(QStringLiteral("Me"));
    PressOK(*form, form->ButtonOK);
    EXPECT_EQ(form->result(), QDialog::Accepted);
  }
  // The two projects of the fixture plus the one just created.
  ASSERT_EQ(db->ProjectNodes().size(), 3);
  QString generated;
  // The id was made by the database and is not known here, so the new project is found by its
  // name. If none matches, the string stays empty and the length check below fails.
  for (TQOMDB_Project* p : db->ProjectNodes())
    if (p->ProjectParams()->PrjName() == QStringLiteral("Generated")) generated = p->ProjectParams()->PrjID();
  EXPECT_EQ(generated.size(), 6);
  EXPECT_EQ(db->SearchProjektKnoten(QStringLiteral("P00001"))->ProjectGUID(), alphaGUID);
  {
    // Typed while checked, then unchecked again: the text is still the id.
    auto form = Form<TMethProjectCreate>();
    ASSERT_TRUE(form->LoadQOMClass(db));
    form->CBUserPrjID->setChecked(true);
    EXPECT_TRUE(form->EDD_ID->isEnabled());
    // The box only switches the edit on and off. Text set while it was on is not cleared by
    // unchecking, and OK still passes it on.
    form->EDD_ID->setText(QStringLiteral("P00009"));
    form->CBUserPrjID->setChecked(false);
    EXPECT_FALSE(form->EDD_ID->isEnabled());
    form->EDD_Name->setText(QStringLiteral("Typed"));
    form->EDD_Autor->setText(QStringLiteral("Me"));
    PressOK(*form, form->ButtonOK);
  }
  // Finding the node under the typed id shows that no generated id took its place.
  TQOMDB_Project* typed = db->SearchProjektKnoten(QStringLiteral("P00009"));
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->ProjectParams()->PrjName(), QStringLiteral("Typed"));
  {
    // A refused entry shows the database's text under "Create project" and keeps the form open.
    auto form = Form<TMethProjectCreate>();
    ASSERT_TRUE(form->LoadQOMClass(db));
    // Only the author is filled in; the name stays empty, and the creation is refused.
    form->EDD_Autor->setText(QStringLiteral("Me"));
    PressOK(*form, form->ButtonOK);
    // A result of 0 means that the dialog was not accepted.
    EXPECT_EQ(form->result(), 0);
    // The list of dialogs has not been cleared since the test began, so a count of one also shows
    // that the two successful creations asked nothing.
    ASSERT_EQ(FDialogs->Asked.size(), 1);
    EXPECT_EQ(FDialogs->Asked.first().Caption, ResStr(2006));
    EXPECT_TRUE(FDialogs->AskedText(ResStr(2007)));
  }
  // Two from the start plus "Generated" and "Typed"; the refused entry has added no node.
  EXPECT_EQ(db->ProjectNodes().size(), 4);
}

TEST_P(ProjectForms, AnAliasFormatWithAnEmptyAliasShows1637AndWritesNothing) {
  TQOMDB_Database* db = OpenedLive();
  // The format is written in the system's mask language: "C" any character, "L" a letter,
  // "0" a digit, "A" a letter or digit, each required; other characters stand as they are.
  struct TCase {
    const char* Format;
    const char* Typed;
    const char* Alias;
  };
  // The number of project nodes expected at each point. It starts with the fixture's two, goes up
  // with each project made and also supplies a fresh id: PM0002, PM0003, PM0004.
  int projects = 2;
  // In "LL-00" the hyphen is a fixed character: the typed "ab12" fills the two letters and the two
  // digits, and the alias reads "ab-12". In "CCC" any character fits, so the hyphen of "x-1" is
  // itself typed.
  for (const TCase& c : {TCase{"AAA", "AB7", "AB7"}, TCase{"CCC", "x-1", "x-1"}, TCase{"LL-00", "ab12", "ab-12"}}) {
    SCOPED_TRACE(c.Format);
    // Dialogs pile up over the turns of the loop, while the checks below expect exactly one for
    // each format.
    FDialogs->Asked.clear();
    // Two settings in one string, parted by a line break: the format and the label text. They must
    // be set before the form is loaded, because the loaded form is expected to show both.
    db->Database()->QXODatabase()->DatabaseSettings()->SetCompatibilityString(
        QStringLiteral("ProjectAliasFormat=") + QLatin1String(c.Format) + QStringLiteral("\r\nProjectAliasDesc=Site code:"));
    auto form = Form<TMethProjectCreate>();
    ASSERT_TRUE(form->LoadQOMClass(db));
    EXPECT_EQ(form->LBD_Alias->text(), QStringLiteral("Site code:"));
    EXPECT_EQ(form->EDD_Alias->EditMask(), QLatin1String(c.Format) + QStringLiteral(";1; "));
    // An id of its own: the generated ids of one second are alike.
    form->EDD_ID->setText(QStringLiteral("PM%1").arg(projects, 4, 10, QLatin1Char('0')));
    form->EDD_Name->setText(QStringLiteral("Masked ") + QLatin1String(c.Format));
    form->EDD_Autor->setText(QStringLiteral("Me"));
    PressOK(*form, form->ButtonOK);
    ASSERT_EQ(FDialogs->Asked.size(), 1);
    // simplified() folds line breaks and runs of blanks into single blanks on both sides, so the
    // wrapping of the message does not matter.
    EXPECT_EQ(FDialogs->Asked.first().Text.simplified(), ResStr(1637).simplified());
    EXPECT_EQ(FDialogs->Asked.first().Caption, QStringLiteral("Site code:"));
    EXPECT_EQ(FDialogs->Asked.first().DlgType, mtError);
    // The refused OK has added no project, so the count is still the one from before this turn.
    EXPECT_EQ(db->ProjectNodes().size(), projects);
    // Typed into the mask, the project is made and keeps the alias with the mask's literals.
    form->EDD_Alias->setCursorPosition(0);
    // Sent as key presses so that each character passes through the mask as it does for a user.
    // The cursor has to stand at the start, or the characters would not fill the mask from its
    // first position.
    TypeInto(form->EDD_Alias, QLatin1String(c.Typed));
    // The same form is used again: the refusal left it open with its id, name and author still
    // filled in.
    PressOK(*form, form->ButtonOK);
    // The count goes up inside the assertion, which evaluates its argument once. On a failure the
    // last dialog text is printed, as it probably names the reason; the list cannot be empty here
    // because one dialog was asserted above.
    ASSERT_EQ(db->ProjectNodes().size(), ++projects) << FDialogs->Asked.last().Text.toStdString();
    // Still only the dialog from the first OK: the second one went through without a message.
    EXPECT_EQ(FDialogs->Asked.size(), 1);
    QString alias;
    for (TQOMDB_Project* p : db->ProjectNodes())
      if (p->ProjectParams()->PrjName() == form->EDD_Name->text()) alias = p->ProjectParams()->PrjAlias();
    EXPECT_EQ(alias, QLatin1String(c.Alias));
  }
}

TEST_P(ProjectForms, EachProjectFormShowsItsMethodIconAndTracingCaption) {
  TQOMDB_Database* db = OpenedLive();
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  // An ASSERT inside this lambda leaves only the lambda. The test goes on with the next form after
  // a failure.
  auto shows = [](QLabel* AIcon, QLabel* ACaption, qint32 AImage, quint16 ACaptionID) {
    // Compared as images because QImage compares by content, which QPixmap does not offer.
    const QImage expected = MethodPicturePixmap(AImage).toImage();
    // Two null images compare as equal, so without this check a missing picture could pass
    // unnoticed.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(AIcon->pixmap().toImage(), expected) << AImage;
    EXPECT_EQ(ACaption->text(), ResStr(ACaptionID));
  };
  {
    // Creating on the database node, editing on the project node.
    auto form = Form<TMethProjectCreate>();
    ASSERT_TRUE(form->LoadQOMClass(db));
    shows(form->MethodIcon, form->TracingCaption, 1, 2311);
    // The same form is loaded a second time with another node. Icon and caption must follow the
    // new mode and not stay as the first load set them.
    ASSERT_TRUE(form->LoadQOMClass(project));
    shows(form->MethodIcon, form->TracingCaption, 104, 3296);
  }
  {
    auto form = Form<TMethProjectDelete>();
    ASSERT_TRUE(form->LoadQOMClass(project));
    shows(form->MethodIcon, form->TracingCaption, 4, 2322);
  }
  {
    auto form = Form<TMethProjectCopy>();
    ASSERT_TRUE(form->LoadQOMClass(project));
    shows(form->MethodIcon, form->TracingCaption, 16, 2359);
  }
  {
    auto form = Form<TMethProjectCopyAll>();
    ASSERT_TRUE(form->LoadQOMClass(db));
    shows(form->MethodIcon, form->TracingCaption, 61, 2564);
  }
  {
    auto form = Form<TMethProjectAddObjects>();
    ASSERT_TRUE(form->LoadQOMClass(project));
    shows(form->MethodIcon, form->TracingCaption, 20, 2394);
  }
}

TEST_P(ProjectForms, TheStoredClientTextStaysWhileOnlyTheUserChoosesAClient) {
  TQOMDB_Database* db = OpenedLive();
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  // Switches the project forms to the extended face. It is set before any form is built, since the
  // client and contractor lists are checked there.
  db->Database()->ForceExtendedProjectManager = true;
  // Holds the dictionary registration for the length of the test and frees it on every way out,
  // including a failed ASSERT. The forms live in inner scopes, so they are gone before the
  // dictionaries are.
  struct TRegistration {
    TGClass_DictionaryRegistration* Reg = CreateDictionaryRegistrationRoot();
    ~TRegistration() { FreeDictionaryRegistrationRoot(); }
  } registration;
  TGClass_DictionaryRegistrationItem* item =
      registration.Reg->AddRegistrationItem(QStringLiteral("RQZZDICL"), QStringLiteral("Clients"), QString(), 0, 0);
  TGClass_Dictionary* clients = registration.Reg->AddLoadedDictionaryFor(*item);
  for (const auto& [code, text] : {std::pair{"C1", "Harbour board"}, std::pair{"C2", "City council"}}) {
    TGClass_DictionaryCode* c = AddItemOf<TGClass_DictionaryCode>(clients->Codes());
    c->SetCode(QLatin1String(code));
    c->SetDefaultLong(QLatin1String(text));
  }
  clients->Codes()->PrepareLongReferences();
  // Reads the project's parameters anew on each call, so it shows the state after the latest
  // change. As used below, entry 2 is the client text, 4 the client code and 5 the contractor
  // code.
  auto entry = [&](int AIndex) { return ProjectDictionaryLists::Entry(project->ProjectParams(), AIndex); };
  {
    // The user chooses the first client: its text becomes the client text.
    auto form = Form<TMethProjectCreate>();
    ASSERT_TRUE(form->LoadQOMClass(project));
    ASSERT_TRUE(form->EDF_BB_Client->isEnabled());
    // No client is stored yet, so the list starts with nothing chosen.
    EXPECT_EQ(form->EDF_BB_Client->currentIndex(), -1);
    // A key press stands for the user's choice. Setting the index from code would not do, because
    // Qt reports a user's choice with a signal of its own (activated). From no choice, Down goes
    // to the first entry.
    PressKey(form->EDF_BB_Client, Qt::Key_Down);
    EXPECT_EQ(form->EDF_BB_Client->currentText(), QStringLiteral("Harbour board"));
    EXPECT_EQ(form->EDF_Client->text(), QStringLiteral("Harbour board"));
    // The text now comes from the list, so the field beside it is closed to typing.
    EXPECT_FALSE(form->EDF_Client->isEnabled());
    PressOK(*form, form->ButtonOK);
    EXPECT_EQ(form->result(), QDialog::Accepted);
  }
  EXPECT_EQ(entry(2), QStringLiteral("Harbour board"));
  // The code is stored next to the text. It is what finds the list entry again when the texts no
  // longer agree.
  EXPECT_EQ(entry(4), QStringLiteral("C1"));
  // The client text stored differs from the dictionary's text (which changed since).
  QString error;
  const TGClass_ProjectParams* params = project->GetProjekt()->GetProjectParams();
  // ModifyProject takes the full set of values, so each one that should stay is read and handed
  // back. Only the client text in the third entry differs.
  ASSERT_TRUE(db->ModifyProject(project->GetProjekt(), params->PrjName(), params->PrjAuthor(), params->PrjAlias(),
                                entry(0), entry(1), QStringLiteral("Harbour board (old name)"), entry(3), entry(4),
                                entry(5), entry(6), error))
      << error.toStdString();
  FDialogs->Asked.clear();
  {
    // Opened again and left as it is: the stored text stays, nothing counts as changed.
    auto form = Form<TMethProjectCreate>();
    ASSERT_TRUE(form->LoadQOMClass(project));
    // The list finds its entry by the code C1, while the text field shows what is stored. Had
    // loading copied the list's text into the field, OK would overwrite the old name.
    EXPECT_EQ(form->EDF_BB_Client->currentText(), QStringLiteral("Harbour board"));
    EXPECT_EQ(form->EDF_Client->text(), QStringLiteral("Harbour board (old name)"));
    PressOK(*form, form->ButtonOK);
    EXPECT_EQ(form->result(), QDialog::Accepted);
  }
  EXPECT_TRUE(FDialogs->Asked.isEmpty()) << "no question: nothing changed";
  EXPECT_EQ(entry(2), QStringLiteral("Harbour board (old name)"));
  // A contractor once stored shows and cannot be changed here; without one the list is open.
  TGClass_DictionaryRegistrationItem* contractorItem =
      registration.Reg->AddRegistrationItem(QStringLiteral("RQZZDICO"), QStringLiteral("Contractors"), QString(), 0, 0);
  TGClass_Dictionary* contractors = registration.Reg->AddLoadedDictionaryFor(*contractorItem);
  TGClass_DictionaryCode* drilling = AddItemOf<TGClass_DictionaryCode>(contractors->Codes());
  drilling->SetCode(QStringLiteral("K1"));
  drilling->SetDefaultLong(QStringLiteral("Drilling company"));
  contractors->Codes()->PrepareLongReferences();
  // One pass without a contractor and one with the code K1. The forms in this loop are loaded but
  // not accepted, so what is stored comes from ModifyProject alone.
  for (const char* stored : {"", "K1"}) {
    SCOPED_TRACE(stored);
    ASSERT_TRUE(db->ModifyProject(project->GetProjekt(), params->PrjName(), params->PrjAuthor(), params->PrjAlias(),
                                  entry(0), entry(1), entry(2), entry(3), entry(4), QLatin1String(stored), entry(6),
                                  error))
        << error.toStdString();
    auto form = Form<TMethProjectCreate>();
    ASSERT_TRUE(form->LoadQOMClass(project));
    const bool locked = *stored != 0;
    // With K1 stored, the list shows "Drilling company", looked up from the code, and is disabled.
    EXPECT_EQ(form->EDF_BB_Contr->currentText(), locked ? QStringLiteral("Drilling company") : QString());
    EXPECT_EQ(form->EDF_BB_Contr->isEnabled(), !locked);
  }
}

TEST_P(ProjectForms, EditingAsksTheObjectsQuestionOnlyOnTheExtendedFace) {
  TQOMDB_Database* db = OpenedLive();
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  {
    auto form = Form<TMethProjectCreate>();
    ASSERT_TRUE(form->LoadQOMClass(project));
    EXPECT_EQ(form->MethodMode, mpem_Update);
    EXPECT_EQ(form->windowTitle(), ResStr(3295));
    EXPECT_EQ(form->EDD_Name->text(), QStringLiteral("Alpha project"));
    EXPECT_EQ(form->EDD_ID->text(), QStringLiteral("P00001"));
    // The id of an existing project is fixed, so the box that would open the id field is off.
    EXPECT_FALSE(form->CBUserPrjID->isEnabled());
    form->EDD_Name->setText(QStringLiteral("Alpha renamed"));
    PressOK(*form, form->ButtonOK);
    EXPECT_EQ(form->result(), QDialog::Accepted);
  }
  // The name was changed and saved, and the standard face still asked nothing.
  EXPECT_TRUE(FDialogs->Asked.isEmpty());
  EXPECT_EQ(project->ProjectParams()->PrjName(), QStringLiteral("Alpha renamed"));
  // The extended face. The first report number is no change of a stored entry (the project
  // has none yet): no question.
  db->Database()->ForceExtendedProjectManager = true;
  // Each call opens a new form on the project as it is stored by then, changes only the report
  // number and accepts. The calls below therefore build on each other: none to R-17, R-17 to R-18,
  // R-18 to R-18.
  auto edit = [&](const QString& AReport) {
    auto form = Form<TMethProjectCreate>();
    ASSERT_TRUE(form->LoadQOMClass(project));
    EXPECT_TRUE(form->GBBrask->isVisibleTo(form.get()));
    EXPECT_FALSE(form->GBDefault->isVisibleTo(form.get()));
    EXPECT_EQ(form->EDF_Name->text(), QStringLiteral("Alpha renamed"));
    // No contractor dictionary: its list is off and its code stays empty.
    EXPECT_FALSE(form->EDF_BB_Contr->isEnabled());
    form->EDF_Report->setText(AReport);
    PressOK(*form, form->ButtonOK);
    EXPECT_EQ(form->result(), QDialog::Accepted);
  };
  edit(QStringLiteral("R-17"));
  EXPECT_TRUE(FDialogs->Asked.isEmpty());
  const TGClass_StringList* enhanced = project->ProjectParams()->GetEnhancedProjectParams();
  ASSERT_TRUE(enhanced && enhanced->Count() > 0);
  EXPECT_EQ(enhanced->GetString(0), QStringLiteral("R-17"));
  // Only the stored report number changes: the question comes (No answered).
  FDialogs->Answers = {mrNo};
  edit(QStringLiteral("R-18"));
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  EXPECT_EQ(FDialogs->Asked.first().Text.simplified(), ResStr(3359).simplified());
  EXPECT_EQ(FDialogs->Asked.first().Caption, ResStr(3295));
  // No does not hold back the change: the form was accepted and the new number is stored.
  EXPECT_EQ(project->ProjectParams()->GetEnhancedProjectParams()->GetString(0), QStringLiteral("R-18"));
  // Nothing changed: no question.
  edit(QStringLiteral("R-18"));
  // The count is still one, the question from the call before.
  EXPECT_EQ(FDialogs->Asked.size(), 1);
}

TEST_P(ProjectForms, OtherNodesAreNotAccepted) {
  TQOMDB_Database* db = OpenedLive();
  auto create = Form<TMethProjectCreate>();
  EXPECT_FALSE(create->LoadQOMClass(FRoot.get()));
  auto remove = Form<TMethProjectDelete>();
  // The delete form takes a project node; the database node and the root are both turned down.
  EXPECT_FALSE(remove->LoadQOMClass(db));
  EXPECT_FALSE(remove->LoadQOMClass(FRoot.get()));
}

TEST_P(ProjectForms, DeletingAsksOnceAndNoOrCancelLeavesTheProject) {
  TQOMDB_Database* db = OpenedLive();
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00002"));
  ASSERT_NE(project, nullptr);
  TCountingProgress progress;
  {
    auto form = Form<TMethProjectDelete>();
    ASSERT_TRUE(form->LoadQOMClass(project));
    EXPECT_EQ(form->PrjName->text(), QStringLiteral("Beta project"));
    // Called directly because the form is not shown here and so gets no activation from the window
    // system.
    form->FormActivate();
    // Without document tables: no progress and no warning.
    EXPECT_EQ(progress.Starts, 0);
    EXPECT_FALSE(form->LB11->isVisibleTo(form.get()));
    // Enter on the open form must cancel and not delete.
    EXPECT_TRUE(form->BtnCancel->isDefault());
    FDialogs->Answers = {mrNo};
    form->BtnDeleteClick();
    // After No the form stays open without a result, and the user can still cancel it.
    EXPECT_EQ(form->result(), 0);
    ASSERT_EQ(FDialogs->Asked.size(), 1);
    const TMessageDlgRequest& q = FDialogs->Asked.first();
    EXPECT_EQ(q.Caption, ResStr(2321));
    EXPECT_EQ(q.DlgType, mtWarning);
    // The question, too, has No as its default, so neither step deletes on a mere Enter.
    EXPECT_EQ(q.DefaultResult(), mrNo);
    EXPECT_TRUE(q.Text.contains(QStringLiteral("Beta project")));
    ClickCancel(*form);
  }
  // Compared with the pointer from before: the node itself has stayed, not one rebuilt under the
  // same id.
  ASSERT_EQ(db->SearchProjektKnoten(QStringLiteral("P00002")), project);
  EXPECT_TRUE(db->Database()->ProjectList()->FindProjectParams(QStringLiteral("P00002")));
  {
    auto form = Form<TMethProjectDelete>();
    ASSERT_TRUE(form->LoadQOMClass(project));
    FDialogs->Answers = {mrYes};
    form->BtnDeleteClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
  }
  // The project must be gone from the tree and from the database's project list, since these are
  // two separate places.
  EXPECT_EQ(db->SearchProjektKnoten(QStringLiteral("P00002")), nullptr);
  EXPECT_FALSE(db->Database()->ProjectList()->FindProjectParams(QStringLiteral("P00002")));
  EXPECT_EQ(db->ProjectNodes().size(), 1);
}

TEST_P(ProjectForms, TheDocumentWarningIsReadOnTheFirstActivationOnly) {
  TQOMDB_Database* db = OpenedLive();
  TGClass_Database* data = db->Database();
  // The warning depends on the document tables, and the test above shows that without them nothing
  // is read. They are created here first.
  data->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  ASSERT_TRUE(data->HasDocumentTables());
  auto item = TGClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("PDF"));
  item->SetADC_NAME(QStringLiteral("Report"));
  item->SetADCLink_DatabaseName(data->DatabaseName());
  item->SetADCLink_PRJID(QStringLiteral("P00001"));
  // The number begins with the project id, followed by 0001 for the object.
  item->SetADCLink_INVID(QStringLiteral("P000010001000000"));
  item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("%PDF-1.4"));
  // The length in bytes of the content "%PDF-1.4" set above.
  item->SetADC_SIZE(8);
  data->DOCUMENTS_AddDocument(*item, true);
  TCountingProgress progress;
  // P00001 has the document and P00002 has none, so both outcomes of the reading are covered.
  for (const char* id : {"P00001", "P00002"}) {
    auto form = Form<TMethProjectDelete>();
    ASSERT_TRUE(form->LoadQOMClass(db->SearchProjektKnoten(QLatin1String(id))));
    form->FormActivate();
    // A window can be activated again and again, for example on coming back from another one. The
    // second activation must not read the documents again.
    form->FormActivate();
    EXPECT_EQ(form->DocumentStateReads, 1) << id;
    const bool withDocuments = QLatin1String(id) == QLatin1String("P00001");
    EXPECT_EQ(form->LB11->isVisibleTo(form.get()), withDocuments) << id;
    if (withDocuments) {
      EXPECT_TRUE(form->LB11->text().contains(ResStr(2843)));
      SaveTestPicture(*form, QStringLiteral("methods_project_delete"));
    }
  }
  // One start for each of the two forms, although FormActivate ran four times.
  EXPECT_EQ(progress.Starts, 2);
  EXPECT_EQ(progress.Maximum, 2);
}

// A project stored with a short id is listed padded ("??AB12"), but every statement on it
// takes the id as stored: its objects, object types, documents and a change of its
// parameters reach its rows.
TEST_P(ProjectForms, AProjectWithAShortStoredIdIsListedPaddedAndReachedByItsStoredId) {
  // Stored before the tree is opened, so the project is already there when the nodes are built.
  StoreShortProject();
  // Also written before the opening, so that it holds when the node texts are built. The text
  // checked below is the padded id alone.
  RegWriteInteger(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("ProjectListVisual"), 0);
  TQOMDB_Database* db = OpenedLive();
  TGClass_Database* data = db->Database();
  // The search takes the stored id "AB12", not the padded text that the tree shows.
  TQOMDB_Project* project = db->SearchProjektKnoten(QLatin1String(kShortID));
  ASSERT_NE(project, nullptr);
  auto* item = static_cast<QTreeWidgetItem*>(project->TreeViewUI_TreeNode());
  ASSERT_NE(item, nullptr);
  // Two question marks fill the four characters up to the six of an ordinary id.
  EXPECT_EQ(item->text(0), QStringLiteral("??AB12"));
  data->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  auto document = TGClass_DocumentItem::CreateRoot();
  document->SetADC_TYPE(QStringLiteral("PDF"));
  document->SetADC_NAME(QStringLiteral("Report"));
  document->SetADCLink_DatabaseName(data->DatabaseName());
  document->SetADCLink_PRJID(QLatin1String(kShortID));
  // Built from the stored id of four characters, which makes the number two characters shorter
  // than that of an ordinary project.
  document->SetADCLink_INVID(QStringLiteral("AB120001000000"));
  document->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("%PDF-1.4"));
  document->SetADC_SIZE(8);
  data->DOCUMENTS_AddDocument(*document, true);
  // Each case returns its result as text, so one comparison serves them all and a failure prints
  // what came back. Steps that cannot go on return a word such as "no folder" instead.
  const struct {
    const char* What;
    std::function<QString(const QString&)> Run;
    const char* Expected;
  } cases[] = {
      {"the objects folder",
       [&](const QString&) {
         TQOMDB_Objects* folder = project->GetLocationsNode();
         if (!folder) return QStringLiteral("no folder");
         folder->TreeViewUI_ExpandNode(false);
         TQOMDB_ObjectQuery* all = folder->GetDescLocQuery(QString());
         if (!all) return QStringLiteral("no query");
         all->TreeViewUI_ExpandNode(false);
         QStringList names;
         for (TQOMDB_Object* o : all->ObjectNodes())
           names << o->GetUserClassName() + u'/' + o->PrivPRJID + u'/' + QString::number(o->PrivLOCID);
         return names.join(u',');
       },
       "Kappa/AB12/1"},
      {"the object types",
       [&](const QString& AID) {
         TStringList types;
         data->OBJECTTYPE_GetObjectTypes(types, AID);
         QStringList out;
         for (int i = 0; i < types.Count(); ++i) out << types[i];
         return out.join(u',');
       },
       "BOHRUNG"},
      {"the documents",
       [&](const QString& AID) { return data->INFO_ProjektHasADC(AID) ? QStringLiteral("yes") : QStringLiteral("no"); },
       "yes"},
      {"the objects of the project's registry",
       [&](const QString& AID) {
         TQuarloPtr<TGClass_Table> list = TGClass_Table::CreateRoot();
         data->PROJECT_GetLocationList(AID, *list);
         return QString::number(list->RecordCount());
       },
       "1"},
      {"a change of the parameters",
       [&](const QString&) {
         QString error;
         // If the change is refused, the database's error text becomes the result and shows up in
         // the failed comparison.
         if (!db->ModifyProject(project->GetProjekt(), QStringLiteral("Renamed"), QStringLiteral("Me"), QString(),
                                QString(), QString(), QString(), QString(), QString(), QString(), QString(), error))
           return error;
         // Reads the row itself with the stored id, so a change made only to the object in memory
         // would not pass.
         return Values(*data, QStringLiteral("SELECT PRJ_NAME FROM ") +
                                  data->QXODatabase()->QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR")) +
                                  QStringLiteral(" WHERE PRJ_ID = ?"),
                       {QLatin1String(kShortID)})
             .join(u',');
       },
       "Renamed"},
  };
  project->TreeViewUI_ExpandNode(false);  // opened as the user opens it
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // The id comes from the project's parameters, just as a caller would take it. If it held the
    // padded form, the cases that use it would find no rows.
    EXPECT_EQ(c.Run(project->ProjectParams()->PrjID()), QLatin1String(c.Expected));
  }
}

// Deleting such a project through its node, the form's button and the Yes removes its
// registration and its rows; at the next open it is not back. Its neighbour "AB1200", whose id
// begins with the short one (and whose deletion matches "AB12" + "0001..." by its beginning),
// goes first the same way and takes none of the short project's rows with it. A deletion that
// finds no registration of the project says so and deletes nothing.
TEST_P(ProjectForms, AProjectWithAShortStoredIdIsDeletedWholeAndANoMatchIsTold) {
  StoreShortProject();
  const QString neighbour = QStringLiteral("AB1200");
  // The second project gets its own GUID, so the two differ in more than the id.
  StoreShortProject(neighbour, QStringLiteral("{AB120000-1111-2222-3333-555555555555}"));
  TQOMDB_Database* db = OpenObjectManager();
  ASSERT_NE(db, nullptr);
  FManager->show();
  // Goes the user's way: select the node, click the method button, click Delete in the form that
  // opens. It returns false at the first step that fails. True means only that the clicks were
  // made, not that anything was deleted.
  const auto deleteThroughTheForm = [&](const QString& AID) {
    TQOMDB_Project* project = db->SearchProjektKnoten(AID);
    if (!project) return false;
    // The method works on the selected node, so the selection must come before the button.
    project->TreeViewUI_SelectNode();
    if (!ClickMethodButton(*FManager, CWT_ProjectDelete)) return false;
    // This form was opened by the button and is found among the active methods. The test does not
    // own it and must not delete it.
    auto* form = qobject_cast<TMethProjectDelete*>(ActiveMethods().FindActiveMethodForm(CWT_ProjectDelete));
    if (!form) return false;
    FDialogs->Answers = {mrYes};
    ClickAsUser(form->BtnDelete);
    // Handling a posted event can post another one, so a few rounds are run to let the work after
    // the click finish before the checks.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
    return true;
  };
  const QString shortID = QLatin1String(kShortID);
  const QString registry = QStringLiteral("QUARLO_LOC_LOCREG");
  TGClass_Database* data = db->Database();
  // Two samples measured on the objects 1 and 2 of each project.
  const auto samples = [](const QString& AID) {
    // For the short project this gives "AB120001PRB001", which also begins with "AB1200". A
    // deletion of the neighbour that matched by that beginning alone would take these rows as
    // well.
    return QStringList{AID + QStringLiteral("0001PRB001"), AID + QStringLiteral("0002PRB001")};
  };
  // One counter runs over both projects, so the four samples get the distinct numbers 9001 to
  // 9004.
  int smpid = 9000;
  for (const QString& id : {shortID, neighbour})
    for (const QString& invid : samples(id))
      data->QXODatabase()->ExecuteSQL(
          QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, INV_TYPE, DAT_TYPE) VALUES (%1, '%2', 'PRB', 'GWM')")
              .arg(++smpid)
              .arg(invid));
  // Counts by the full numbers and not by their beginning, so rows of one project are never
  // counted for the other.
  const auto measured = [&](const QString& AID) {
    const QStringList invids = samples(AID);
    return Values(*data, QStringLiteral("SELECT COUNT(*) FROM QUARLO_MES_MESREG WHERE INVID IN (?, ?)"),
                  {invids[0], invids[1]})
        .value(0)
        .toInt();
  };
  // The rows must be there beforehand, or the zeros after the deletion would prove nothing.
  ASSERT_EQ(ProjectRows(data, neighbour), 1);
  ASSERT_EQ(measured(neighbour), 2);
  ASSERT_TRUE(deleteThroughTheForm(neighbour));
  EXPECT_EQ(db->SearchProjektKnoten(neighbour), nullptr);
  EXPECT_EQ(ProjectRows(data, neighbour), 0);
  EXPECT_EQ(ProjectRows(data, neighbour, registry), 0);
  EXPECT_EQ(measured(neighbour), 0);
  EXPECT_NE(db->SearchProjektKnoten(shortID), nullptr);
  ASSERT_EQ(ProjectRows(data, shortID), 1);
  ASSERT_EQ(ProjectRows(data, shortID, registry), 1);
  ASSERT_EQ(measured(shortID), 2) << "the short project's measurements stay beside the neighbour's deletion";
  ASSERT_TRUE(deleteThroughTheForm(shortID));
  EXPECT_EQ(measured(shortID), 0);
  EXPECT_EQ(db->SearchProjektKnoten(shortID), nullptr);
  EXPECT_EQ(ProjectRows(data, shortID), 0);
  EXPECT_EQ(ProjectRows(data, shortID, registry), 0);
  // The other projects keep what they had: the three objects of P00001 and the registration of
  // P00002.
  EXPECT_EQ(ProjectRows(data, QStringLiteral("P00001"), registry), 3);
  EXPECT_EQ(ProjectRows(data, QStringLiteral("P00002")), 1);
  // Closing and expanding again makes the tree load from the database, so a project removed only
  // from memory would reappear here.
  db->Close();
  db->TreeViewUI_ExpandNode(false);
  ASSERT_TRUE(data->IsOpen());
  EXPECT_EQ(db->SearchProjektKnoten(shortID), nullptr);
  EXPECT_EQ(db->ProjectNodes().size(), 2);
  // The registration of P00002 went behind the tree's back: the deletion finds none.
  db->Database()->QXODatabase()->ExecuteSQL(QStringLiteral("DELETE FROM ") +
                                            db->Database()->QXODatabase()->QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR")) +
                                            QStringLiteral(" WHERE PRJ_ID = 'P00002'"));
  // The questions of the two earlier deletions are dropped, so the search below sees only this
  // one.
  FDialogs->Asked.clear();
  ASSERT_TRUE(deleteThroughTheForm(QStringLiteral("P00002")));
  // The whole list is searched because the question answered with Yes is recorded as well, and the
  // message need not be at a fixed place.
  bool told = false;
  for (const TMessageDlgRequest& r : FDialogs->Asked)
    told = told || r.Text.simplified().contains(
                       ResStrFmt(32120, {QStringLiteral("P00002"), QStringLiteral("Beta project")}).simplified());
  EXPECT_TRUE(told) << (FDialogs->Asked.isEmpty() ? std::string("nothing said") : FDialogs->Asked.last().Text.toStdString());
  // The object row of P00002 is still there, so the deletion stopped before touching any data.
  EXPECT_EQ(ProjectRows(data, QStringLiteral("P00002"), registry), 1);
}

TEST_P(ProjectForms, PicturesOfBothFacesOfTheCreateForm) {
  // The picture names are the same for each server, so one server is enough and the runs do not
  // write over each other's files.
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures from the SQLite fixture only";
  TQOMDB_Database* db = OpenedLive();
  {
    auto form = Form<TMethProjectCreate>();
    ASSERT_TRUE(form->LoadQOMClass(db));
    form->EDD_Name->setText(QStringLiteral("Harbour extension"));
    form->EDD_Autor->setText(QStringLiteral("Me"));
    EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_project_create")).isEmpty());
  }
  // Switched only after the standard face has been saved and its form is gone; the second form
  // then opens with the extended face.
  db->Database()->ForceExtendedProjectManager = true;
  auto form = Form<TMethProjectCreate>();
  ASSERT_TRUE(form->LoadQOMClass(db->SearchProjektKnoten(QStringLiteral("P00001"))));
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_project_edit_extended")).isEmpty());
}

// Runs each test above once per server in the list. Without this line the parameterised tests
// would have no values to run with.
INSTANTIATE_TEST_SUITE_P(Servers, ProjectForms, QUARLO_NAVIGATION_SERVERS);
}  // namespace
