// The program's answers to the object model's questions, through the windows a user sees:
// the login of a database opened from the tree (typed credentials open it, Cancel stops the
// open), the parameter dialog of a query run from the tree (the typed value selects the
// rows), the formula file written and compared through the collection frame's buttons, the
// linked object of a new object chosen through its query's "New object" button, and every
// question with a dialog answered by the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "base/FakeDialogs.h"
#include "controller/QuarloErrorDisplay.h"
#include "controller/QuarloServiceController_U.h"
#include "controller/QuarloUIBridgeHandlers.h"
#include "database/TG_GQWhere.h"
#include "gui/queries/DLG_QueryParams.h"
#include "methods/DLG_BaseEdit_LinkInvId.h"
#include "methods/QuarloObjectManager.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"
#include "navigation/NavigationTestSupport.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQSingleQuery.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "tables/TG_CalcFormula.h"
#include "ui/DLG_DatabaseLogin.h"
#include "ui/DLG_ShowText.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "ui/Dlg_CompareClasses.h"
#include "ui/GFRM_Collection.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"
#include "ui/KeyTyping.h"
#include "ui/UiTestSupport.h"

namespace {

// Shows the dialog a runner got, as exec would, so that its buttons take clicks.
void ShowForInput(QDialog& ADialog) {
  ADialog.show();
  QApplication::processEvents();
}

void Click(QAbstractButton* AButton) { ClickAsUser(AButton); }

}  // namespace

TEST(UIBridgeHandlers, EveryQuestionWithADialogIsAnsweredByTheProgram) {
  QuarloUIBridge().Reset();
  InstallQuarloUIBridge();
  const TQuarloUIBridge& b = QuarloUIBridge();
  EXPECT_TRUE(b.UIOnGetCurrentActiveForm() && b.UIOnGetCurrentActiveCenter() && b.UIOnGetSaveFileName() &&
              b.UIOnGetOpenFileName() && b.UIOnCompareClasses() && b.UIOnChooseGraphicLinkDatabase() &&
              b.UIOnInputQueryParams() && b.UIOnQuerySequence() && b.UIOnShowProtokoll() &&
              b.UIOnAskDatatypeModelChange() && b.UIOnShowObjectTypeVersion() && b.UIOnDisplayDocument() &&
              b.UIOnSelectKelvorTemplate() && b.UIOnSelectLinkObject() && b.UIOnDatabaseLogin() && b.UIOnShowDBDataSequenceError() &&
              b.UIOnShowErrorMessage());
  // The system answers these itself.
  EXPECT_FALSE(b.UIOnInstallObjectType());
  EXPECT_FALSE(b.UIOnDuplicateUGL_Borhole());
  // The program's start installs them.
  QuarloUIBridge().Reset();
  InitControllerGlobals();
  EXPECT_TRUE(bool(QuarloUIBridge().UIOnDatabaseLogin()));
  EXPECT_TRUE(bool(QuarloUIBridge().UIOnInputQueryParams()));
  QuarloUIBridge().Reset();
  FreeStringResources();
}

// --- the dialogs alone -------------------------------------------------------------------

class BridgeDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
  }
  void TearDown() override {
    SetQuarloModalRunner(nullptr);
    UserLanguage = gstr_english;
  }
  TFakeDialogs dialogs;
};

TEST_F(BridgeDialogs, TheUserNameOfAFixedUserCannotBeTypedOver) {
  SetQuarloModalRunner([](QDialog& d) {
    auto& login = dynamic_cast<TDlgDatabaseLogin&>(d);
    ShowForInput(login);
    TypeKeys(login.EDUser, QStringLiteral("intruder"));
    TypeKeys(login.EDPassword, QStringLiteral("secret"));
    Click(login.ButtonOK);
    return login.result();
  });
  QString user = QStringLiteral("fixed"), password;
  ASSERT_TRUE(ExecuteDatabaseLoginDialog(QStringLiteral("LIVE"), user, password, false));
  EXPECT_EQ(user, QStringLiteral("fixed"));
  EXPECT_EQ(password, QStringLiteral("secret"));
  // Escape cancels and hands nothing back.
  SetQuarloModalRunner([](QDialog& d) {
    auto& login = dynamic_cast<TDlgDatabaseLogin&>(d);
    ShowForInput(login);
    TypeKeys(login.EDUser, QStringLiteral("other"));
    PressKey(&login, Qt::Key_Escape);
    return login.result();
  });
  user = QStringLiteral("me");
  password.clear();
  EXPECT_FALSE(ExecuteDatabaseLoginDialog(QStringLiteral("LIVE"), user, password, true));
  EXPECT_EQ(user, QStringLiteral("me"));
}

TEST_F(BridgeDialogs, PicturesInEnglishAndGerman) {
  auto query = TGClass_GQSingleQuery::CreateRoot();
  query->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCID"), QStringLiteral(">= :?"), true)->SetDefaultValue(
      QStringLiteral("2"));
  query->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LONGNAME"), QStringLiteral("LIKE :?"), true);
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    UserLanguage = language;
    TDlgDatabaseLogin login;
    login.Setup(QStringLiteral("LIVE"), QStringLiteral("quarlo"), QString(), true);
    ShowForInput(login);
    EXPECT_FALSE(SaveTestPicture(login, QStringLiteral("DLG_DatabaseLogin_") + QLatin1String(suffix)).isEmpty());
    TDlgQueryParams params(nullptr, {query.get()});
    ShowForInput(params);
    ASSERT_EQ(params.Rows.size(), 2);
    EXPECT_EQ(params.Rows[0].EDValue->text(), QStringLiteral("2"));
    EXPECT_EQ(params.Rows[0].CBOperator->currentText(), QStringLiteral(">="));
    EXPECT_EQ(params.Rows[1].CBOperator->currentText(), QStringLiteral("LIKE"));
    EXPECT_FALSE(SaveTestPicture(params, QStringLiteral("DLG_QueryParams_") + QLatin1String(suffix)).isEmpty());
    // The choice of the object a new object is linked to, named by its link table.
    auto link = TGClass_TableStructure::CreateRoot();
    for (const char* f : {"LOCID", "RECID", "INVID", "LNKINVID"})
      link->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 16, 0);
    link->FieldDefs()->AddField(QStringLiteral("LNKOBJ"), QStringLiteral("C"), 16, 0)->SetField_Long(
        QStringLiteral("Well"));
    link->FieldDefs()->AddField(QStringLiteral("LNKNAME"), QStringLiteral("C"), 40, 0)->SetField_Long(
        QStringLiteral("Borehole"));
    TDlgSelLInv choice;
    choice.SetTexts(link.get());
    ShowForInput(choice);
    EXPECT_TRUE(choice.windowTitle().contains(QStringLiteral("Well"))) << choice.windowTitle().toStdString();
    EXPECT_FALSE(SaveTestPicture(choice, QStringLiteral("DLG_SelectLinkObject_") + QLatin1String(suffix)).isEmpty());
  }
}

// The version list of the object types: per option the type, the database's version and
// the system's version, each where it stands, and the option's message.
TEST_F(BridgeDialogs, TheObjectTypeVersionListShowsTheDatabasesVersionBeforeTheSystems) {
  QuarloUIBridge().Reset();
  InstallQuarloUIBridge();
  auto sets = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  const struct {
    const char* Type;
    const char* Database;
    const char* System;
    const char* Message;
  } rows[] = {{"Borehole", "2.1.0", "3.0.0", "Update the database"}, {"Well", "1.4.2", "1.5.0", ""}};
  for (const auto& r : rows) {
    TGClass_ObjectTypeVersionOptionSet* set = sets->AddSet(QLatin1String(r.System));
    set->SetOTLongName(QLatin1String(r.Type));
    set->SetDBVersionStr(QLatin1String(r.Database));
    set->SetSysVersionStr(QLatin1String(r.System));
    if (*r.Message) set->ValidVersionMessage()->SetUIString(QLatin1String(r.Message));
  }
  QStringList shown;
  const TTextDialogShowHook before = SetTextDialogShowHook([&](TDlgShowText& ADialog) { shown = ADialog.Lines(); });
  QuarloUIBridge().UIOnShowObjectTypeVersion()(sets.get());
  SetTextDialogShowHook(before);
  QuarloUIBridge().Reset();
  EXPECT_EQ(shown, QStringList({QStringLiteral("Borehole: 2.1.0 / 3.0.0  Update the database"),
                                QStringLiteral("Well: 1.4.2 / 1.5.0")}));
}

// --- the formula file through the collection frame ---------------------------------------

TEST_F(BridgeDialogs, TheFormulaExportWritesTheFileAndTheImportComparesIt) {
  QuarloUIBridge().Reset();
  InstallQuarloUIBridge();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("formulas.QCF"));
  auto list = TGClass_CalcFormulas::CreateRoot();
  TGClass_CalcFormula* sum = AddItemOf<TGClass_CalcFormula>(list.get());
  sum->SetName(QStringLiteral("Sum"));
  sum->SetFormula(QStringLiteral("$A$+$B$"));
  TQuarloFrameHandler handler;
  TGFRM_Collection frame(nullptr);
  frame.SetPropertyClassObject(list.get(), &handler);
  frame.SetupEdits();
  frame.show();
  QApplication::processEvents();
  ASSERT_GE(frame.SeriesView->topLevelItemCount(), 1);
  frame.SeriesView->topLevelItem(0)->setSelected(true);
  frame.SetStatus();
  // Export: the save dialog suggests the formula file type; the chosen file is written.
  dialogs.FileAnswers = {path};
  Click(frame.SB_Export);
  ASSERT_EQ(dialogs.SaveRequests.size(), 1);
  EXPECT_TRUE(dialogs.SaveRequests[0].Filters.join(u'\n').contains(QLatin1String("*.QCF")));
  ASSERT_TRUE(QFileInfo::exists(path));

  // Import: the file chosen to read is compared with the list in the comparison dialog.
  QString caption, rightCaption;
  int compared = 0;
  SetQuarloModalRunner([&](QDialog& d) {
    auto& compare = dynamic_cast<TDlg_CompareClasses&>(d);
    ++compared;
    caption = compare.windowTitle();
    rightCaption = compare.CompareView->RightCaption();
    ShowForInput(compare);
    Click(compare.ButtonOK);
    return compare.result();
  });
  dialogs.FileAnswers = {path};
  Click(frame.SB_ImportCol);
  EXPECT_EQ(dialogs.OpenRequests.size(), 1);
  EXPECT_EQ(compared, 1);
  EXPECT_EQ(caption, QStringLiteral("Import formulae"));
  EXPECT_EQ(rightCaption, QStringLiteral("Imported formulae"));
  QuarloUIBridge().Reset();
}

// --- the tree: a database's login and a query's parameters --------------------------------

class BridgeTree : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    InstallQuarloErrorDisplay();
    InstallQuarloUIBridge();
  }
  void TearDown() override {
    SetQuarloModalRunner(nullptr);
    NavigationTest::TearDown();
  }
  // The database's connection without user and password, as the program finds it at its
  // start: its open asks for them.
  void ForgetCredentials() {
    FreeQuarloApplicationInstance();
    CreateQuarloApplicationInstance();
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("FireDACConnection"),
                   QStringLiteral("DriverID=%1;Server=%2;Port=%3;Database=%4")
                       .arg(FServer->IsPG() ? QStringLiteral("PG") : QStringLiteral("MySQL"), FServer->Host())
                       .arg(FServer->Port())
                       .arg(FServer->Name()));
  }
  // Types the server's credentials into a login dialog and confirms them.
  int TypeCredentials(TDlgDatabaseLogin& ALogin) {
    ShowForInput(ALogin);
    if (ALogin.EDUser->isEnabled()) TypeKeys(ALogin.EDUser, FServer->User());
    TypeKeys(ALogin.EDPassword, FServer->Password());
    Click(ALogin.ButtonOK);
    return ALogin.result();
  }
  // Expands the node's row with the key a user presses on it.
  void ExpandByKey(TG_Quarlo* ANode) {
    auto* item = static_cast<QTreeWidgetItem*>(ANode->TreeViewUI_TreeNode());
    ASSERT_NE(item, nullptr);
    FView->show();
    FView->setCurrentItem(item);
    PressKey(FView.get(), Qt::Key_Plus, QStringLiteral("+"));
  }
  TFakeDialogs dialogs;
};

class BridgeLoginTree : public BridgeTree {};

TEST_P(BridgeLoginTree, TheTypedCredentialsOpenTheDatabase) {
  ForgetCredentials();
  ShowTree();
  TQOMDB_Database* node = LiveNode();
  ASSERT_NE(node, nullptr);
  int shown = 0;
  QString name;
  bool userEditable = false;
  SetQuarloModalRunner([&](QDialog& d) {
    auto* asked = dynamic_cast<TDlgDatabaseLogin*>(&d);
    if (!asked) return int(QDialog::Rejected);
    TDlgDatabaseLogin& login = *asked;
    ++shown;
    name = login.LBDatabaseName->text();
    userEditable = login.EDUser->isEnabled();
    ShowForInput(login);
    TypeKeys(login.EDUser, FServer->User());
    TypeKeys(login.EDPassword, FServer->Password());
    Click(login.ButtonOK);
    return login.result();
  });
  ExpandByKey(node);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(name, QStringLiteral("LIVE"));
  EXPECT_TRUE(userEditable);
  ASSERT_TRUE(node->Database()->IsOpen());
  EXPECT_EQ(node->ProjectNodes().size(), 2);
  EXPECT_TRUE(dialogs.Messages.isEmpty());
}

// The credentials of the first open stand for the program's run: closing the database and
// opening it again from the tree asks for nothing, and the password is nowhere in the settings.
TEST_P(BridgeLoginTree, TheSecondOpenUsesTheCredentialsOfTheFirst) {
  ForgetCredentials();
  ShowTree();
  TQOMDB_Database* node = LiveNode();
  ASSERT_NE(node, nullptr);
  int shown = 0;
  QString secondUser;
  SetQuarloModalRunner([&](QDialog& d) {
    auto* asked = dynamic_cast<TDlgDatabaseLogin*>(&d);
    if (!asked) return int(QDialog::Rejected);
    if (++shown > 1) secondUser = asked->EDUser->text();
    return TypeCredentials(*asked);
  });
  ExpandByKey(node);
  ASSERT_EQ(shown, 1);
  ASSERT_TRUE(node->Database()->IsOpen());
  node->Close();
  ASSERT_FALSE(node->Database()->IsOpen());
  // The row folds up and opens again, as a user does it.
  PressKey(FView.get(), Qt::Key_Minus, QStringLiteral("-"));
  ExpandByKey(node);
  EXPECT_EQ(shown, 1) << "asked again, with the user name '" << secondUser.toStdString() << "'";
  EXPECT_TRUE(node->Database()->IsOpen());
  TGClass_DatabaseSettings* settings = node->Database()->QXODatabase()->DatabaseSettings();
  EXPECT_EQ(settings->UserName(), FServer->User());
  if (!FServer->Password().isEmpty()) {
    EXPECT_FALSE(settings->Password().contains(FServer->Password()));
  }
  EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_P(BridgeLoginTree, CancelStopsTheOpenWithTheLoginMessage) {
  ForgetCredentials();
  ShowTree();
  TQOMDB_Database* node = LiveNode();
  ASSERT_NE(node, nullptr);
  int shown = 0;
  SetQuarloModalRunner([&](QDialog& d) {
    auto* asked = dynamic_cast<TDlgDatabaseLogin*>(&d);
    if (!asked) return int(QDialog::Rejected);
    TDlgDatabaseLogin& login = *asked;
    ++shown;
    ShowForInput(login);
    TypeKeys(login.EDUser, FServer->User());
    Click(login.ButtonCancel);
    return login.result();
  });
  ExpandByKey(node);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(node->Database()->IsOpen());
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("Login to the database LIVE cancelled.")))
      << dialogs.Messages[0].Text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, BridgeLoginTree, ::testing::Values(TTestServer::PG, TTestServer::MariaDB),
                         NavigationServerName);

class BridgeQueryTree : public BridgeTree {};

TEST_P(BridgeQueryTree, TheTypedParameterSelectsTheObjectsOfTheQuery) {
  int shown = 0, refusals = 0;
  bool refusedStaysOpen = false;
  QString field;
  SetQuarloModalRunner([&](QDialog& d) {
    // A server without a stored password asks for the login first.
    if (auto* login = dynamic_cast<TDlgDatabaseLogin*>(&d)) return TypeCredentials(*login);
    auto* asked = dynamic_cast<TDlgQueryParams*>(&d);
    if (!asked) return int(QDialog::Rejected);
    TDlgQueryParams& params = *asked;
    ++shown;
    ShowForInput(params);
    if (params.Rows.size() != 1) return int(QDialog::Rejected);
    field = params.Rows[0].LBField->text();
    // A value that is no number is refused and the dialog stays open.
    params.Rows[0].EDValue->clear();
    TypeKeys(params.Rows[0].EDValue, QStringLiteral("two"));
    Click(params.ButtonOK);
    refusedStaysOpen = params.isVisible() && params.result() != QDialog::Accepted;
    refusals = int(dialogs.Messages.size());
    params.Rows[0].EDValue->clear();
    TypeKeys(params.Rows[0].EDValue, QStringLiteral("2"));
    Click(params.ButtonOK);
    return params.result();
  });
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  TQOMDB_Objects* folder = project->GetLocationsNode();
  ASSERT_NE(folder, nullptr);
  folder->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* all = folder->GetDescLocQuery(QString());
  ASSERT_NE(all, nullptr);
  TGClass_GQQuery* query = all->GetObjectQuery();
  ASSERT_NE(query, nullptr);
  // The query of all objects reads the registry table under its full name.
  TGClass_GQAnd* condition = query->SingleQueries()->Query(0)->Where()->AddOr()->AddAnd(
      QStringLiteral("QUARLO_LOC_LOCREG.LOCID"), QStringLiteral(">= :?"), true);
  // The query changed: it runs again when its node opens.
  query->Executed = false;
  ExpandByKey(all);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(field, QStringLiteral("QUARLO_LOC_LOCREG.LOCID"));
  QStringList names;
  for (TQOMDB_Object* o : all->ObjectNodes()) names << o->GetUserClassName();
  names.sort();
  EXPECT_EQ(names, (QStringList{"Beta", "Gamma"}));
  EXPECT_TRUE(refusedStaysOpen);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(dialogs.Messages.size(), 1) << "nothing after the good value";
  EXPECT_EQ(condition->LastParamValue(), QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(Servers, BridgeQueryTree, QUARLO_NAVIGATION_SERVERS);

// A new object of a type that needs a link, made through the "New object" button of its
// query in the object manager: the program asks which object it is linked to; Escape makes
// nothing, a chosen row and OK make the object, and its node is selected.
class BridgeNewObjectTree : public BridgeTree {};

TEST_P(BridgeNewObjectTree, ANewObjectOfALinkedTypeAsksForTheLinkedObject) {
  SetQuarloModalRunner([&](QDialog& d) {
    if (auto* login = dynamic_cast<TDlgDatabaseLogin*>(&d)) return TypeCredentials(*login);
    return int(QDialog::Rejected);
  });
  TQuarloObjectManager manager(nullptr, TQOMDB_Databases::CreateRoot());
  manager.resize(900, 560);
  manager.show();
  QuarloUIBridge().SetApplicationMainForm(manager.windowHandle());
  auto* root = QuarloDynCast<TQOMDB_Databases>(manager.Root());
  ASSERT_NE(root, nullptr);
  TQOMDB_Database* dbNode = root->FindDatabaseByName(QStringLiteral("live"));
  ASSERT_NE(dbNode, nullptr);
  dbNode->TreeViewUI_ExpandNode(false);
  TGClass_Database* db = dbNode->Database();
  ASSERT_TRUE(db && db->IsOpen());
  // The borehole, in the library and the database, needs a link to another object.
  for (TGClass_ObjectTypeDefinitions* defs : {FLibrary, db->ObjectTypeDefinitions()}) {
    TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
    type->SetCanCreate(true);
    type->SetOption(3, true);
    TGClass_TableStructure* general = defs->AddCoreTableStructure(QStringLiteral("BOGEN"));
    general->Description()->SetTab_Type(1);
    general->Description()->SetTab_InvestigationType(QStringLiteral("000"));
    for (const char* f : {"LOCID", "RECID"}) general->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("N"), 10, 0);
    for (const char* f : {"SHORTNAME", "LONGNAME"})
      general->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
    TGClass_TableStructure* link = defs->AddCoreTableStructure(QStringLiteral("BOLNK"));
    link->Description()->SetTab_Type(12);
    for (const char* f : {"LOCID", "RECID"}) link->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("N"), 10, 0);
    for (const char* f : {"INVID", "LNKINVID", "OWNINVID", "LNKNAME"})
      link->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
    type->SetCoreTableDescriptors({QStringLiteral("BOGEN"), QStringLiteral("BOLNK")});
  }
  db->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
  TQOMDB_Project* project = dbNode->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  project->TreeViewUI_ExpandNode(false);
  TQOMDB_Objects* folder = project->GetLocationsNode();
  ASSERT_NE(folder, nullptr);
  folder->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* query = folder->GetDescLocQuery(QString());
  ASSERT_NE(query, nullptr);
  query->TreeViewUI_ExpandNode(false);
  // The query of one object type: its button makes an object of that type.
  query->GetObjectQuery()->ObjectDescriptor = QStringLiteral("BOHRUNG");
  const int before = int(query->ObjectNodes().size());
  auto clickNewObject = [&] {
    query->TreeViewUI_SelectNode();
    manager.UpdateMethodBar();
    for (QAction* a : manager.MethodBar()->actions()) {
      if (a->data().toInt() != int(CWT_CreateLocFunc)) continue;
      auto* button = qobject_cast<QToolButton*>(manager.MethodBar()->widgetForAction(a));
      if (button && button->isVisible())
        Click(button);
      else
        a->trigger();
      for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
      return true;
    }
    return false;
  };

  int asked = 0;
  SetQuarloModalRunner([&](QDialog& d) {
    auto* choice = dynamic_cast<TDlgSelLInv*>(&d);
    if (!choice) return int(QDialog::Rejected);
    ++asked;
    ShowForInput(*choice);
    PressKey(choice, Qt::Key_Escape);
    return choice->result();
  });
  ASSERT_TRUE(clickNewObject());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(int(query->ObjectNodes().size()), before);

  QString rows;
  SetQuarloModalRunner([&](QDialog& d) {
    auto* choice = dynamic_cast<TDlgSelLInv*>(&d);
    if (!choice) return int(QDialog::Rejected);
    ++asked;
    ShowForInput(*choice);
    // The choice of objects, by the space key on its radio button.
    choice->RGChoices[0]->setFocus();
    PressKey(choice->RGChoices[0], Qt::Key_Space, QStringLiteral(" "));
    QTreeWidgetItem* beta = nullptr;
    for (int i = 0; i < choice->DescView->topLevelItemCount(); ++i) {
      rows += choice->DescView->topLevelItem(i)->text(0) + u'|';
      if (choice->DescView->topLevelItem(i)->text(0) == QLatin1String("Beta")) beta = choice->DescView->topLevelItem(i);
    }
    if (!beta) return int(QDialog::Rejected);
    // A click on the row, as a user clicks it.
    QWidget* viewport = choice->DescView->viewport();
    const QPointF at = QPointF(choice->DescView->visualItemRect(beta).center());
    const QPointF global = QPointF(viewport->mapToGlobal(at.toPoint()));
    QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                          Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                          Qt::NoButton, Qt::NoModifier));
    QCoreApplication::processEvents();
    Click(choice->ButtonOK);
    return choice->result();
  });
  ASSERT_TRUE(clickNewObject());
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(rows.contains(QStringLiteral("Beta|"))) << rows.toStdString();
  ASSERT_EQ(int(query->ObjectNodes().size()), before + 1) << rows.toStdString();
  TQOMDB_Object* made = nullptr;
  for (TQOMDB_Object* o : query->ObjectNodes())
    if (o->JustCreatedLoc) made = o;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ObjectTypeDecriptor(), QStringLiteral("BOHRUNG"));
  EXPECT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.value(0).Text.toStdString();
  // The new object's link names the chosen object.
  QSqlQuery read(db->QXODatabase()->NativeFDConnection());
  ASSERT_TRUE(read.exec(QStringLiteral("SELECT LNKINVID, LNKNAME FROM QUARLO_LOC_BOLNK WHERE LOCID = %1").arg(made->LOC_ID())))
      << read.lastError().text().toStdString();
  ASSERT_TRUE(read.next());
  EXPECT_EQ(read.value(0).toString(), QStringLiteral("P000010002000000"));
  EXPECT_EQ(read.value(1).toString(), QStringLiteral("Beta"));
  SetQuarloModalRunner(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Servers, BridgeNewObjectTree, QUARLO_NAVIGATION_SERVERS);
