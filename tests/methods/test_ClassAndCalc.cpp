// The data checks and calculations form on an object-query node of a live project: the
// operations it lists, when Proceed is enabled, the refusals that keep the inputs, search and
// replace in layer data and in general data through its input mask (the protocol's head, the
// questions of "*" and of an empty search), the syntax check's group and the single layer
// condition's result query under the locations node, and the order in which the form frees
// the mask editor and what the editor uses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include "QueryMethodsTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/queries/maskeditor/QuarloMaskEditor.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "help/QuarloHelpControls.h"
#include "methods/Meth_ClassAndCalc.h"
#include "methods/QuarloObjectManager.h"
#include "methods/TG_QueryMethod_LayerQuery.h"
#include "navigation/QOMDB_Nodes.h"
#include "objecttypes/TG_Mask.h"
#include "project/TG_PrjDefItems.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "support/EveryLayerQuery.h"
#include "support/TestPictures.h"

namespace {

// The rule behind the pairs: a text that begins with a single quote, has more than one character
// and does not end in a quote gets one appended. So 'abc becomes 'abc', while a lone quote, an
// already closed text, a text with a quote only at its end and the empty text come back unchanged.
TEST(ClassAndCalcTexts, AnOpeningQuoteIsClosedALoneQuoteStays) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"'abc", "'abc'"}, {"'", "'"}, {"'abc'", "'abc'"}, {"abc'", "abc'"}, {"", ""}, {"''", "''"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(CloseSingleQuote(QLatin1String(in)), QLatin1String(out)) << in;
}

// The name is built from three steps: the display text loses its bracketed field and its outer
// blanks, the code loses its outer blanks, and both are joined with the code in quotes. " G% "
// therefore ends up as 'G%', with the percent sign kept.
TEST(ClassAndCalcTexts, ASingleConditionIsNamedByItsDisplayTextAndTheQuotedCode) {
  // The expected names hold the English word "contains", so the string resources must be loaded
  // and the language set before the first name is built.
  LoadAllStringResources();
  UserLanguage = gstr_english;
  // A ground-description field carries no object type in its brackets; the name is made alike.
  EXPECT_EQ(SingleConditionName(QStringLiteral("Petrography [ABDBSEP3.PETRO]"), QStringLiteral(" G% ")),
            QStringLiteral("Petrography contains 'G%'"));
  EXPECT_EQ(SingleConditionName(QStringLiteral("  Main soil [HAUPTANTEIL] "), QStringLiteral("S")),
            QStringLiteral("Main soil contains 'S'"));
}

// Adds to the query-method fixture what this form reads when it loads a node: a dictionary on
// PETRO, the layer-query tables and one formula calculation. It also records the protocol dialogs.
// The fixture owns the form, so a test that deletes the form itself must set Form to null.
class ClassAndCalc : public QueryMethodsTest {
 protected:
  void SetUp() override {
    QueryMethodsTest::SetUp();
    // A skip or a fatal failure leaves only the base SetUp, not this one. Without the return the
    // lines below would go on with a fixture that was not fully set up.
    if (IsSkipped() || HasFatalFailure()) return;
    // The layer table of the borehole type takes its codes from a dictionary.
    TGClass_TableStructure* sep = Db->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("SEPLAY"));
    ASSERT_NE(sep, nullptr);
    sep->FieldDefs()->Field(sep->FieldDefs()->FindFieldIndex(QStringLiteral("PETRO")))
        ->SetField_Dic(QStringLiteral("S3PETRO"));
    // The registration root is global and may exist already. The flag records that this fixture
    // created it, so that TearDown frees no root that belongs to someone else.
    if (!DictionaryRegistrationRoot()) {
      CreateDictionaryRegistrationRoot();
      FOwnRegistration = true;
    }
    // Each entry is a code and its text, parted by a tab.
    const QStringList codes{QStringLiteral("G\tGravel"), QStringLiteral("S\tSand")};
    DictionaryRegistrationRoot()->CreateInMemDic(QStringLiteral("S3PETRO"), QStringLiteral("Petrography"), 1, &codes);
    Db->LAYERQUERIES_PrepareTables(tddl_CheckOrCreate);
    InitQuarloConfig(IncludeTrailingPathDelimiter(FFolder.path()));
    // This is the one template that operation 10 lists; the tests rely on there being exactly one
    // and select it by index 0.
    TGClass_DataseqCalculation* formula = QuarloConfig()->DataseqCalculations()->AddCalculation();
    formula->SetName(QStringLiteral("Formula"));
    formula->SetCalculationType(tdsct_formula);
    // The hook receives each protocol dialog and keeps its lines and its title at the same
    // position of the two lists. It captures the fixture, so it must not outlive it; TearDown
    // clears it first.
    ProtocolDialogShowHook() = [this](TDlgShowProtokoll& ADialog) {
      Protocols << ADialog.Lines();
      ProtocolCaptions << ADialog.windowTitle();
    };
  }
  // The form goes while the database, the configuration and the dictionaries still exist, and the
  // base fixture is taken down last. Google Test also runs this after a SetUp that was skipped or
  // failed, hence the test for a null Form.
  void TearDown() override {
    ProtocolDialogShowHook() = {};
    if (Form) {
      Form->Finalize();
      delete Form;
      Form = nullptr;
    }
    if (FOwnLayerQueries) FreeGlobalLayerQueries();
    DoneQuarloConfig();
    if (FOwnRegistration) FreeDictionaryRegistrationRoot();
    QueryMethodsTest::TearDown();
  }
  // The object-query node of the group's objects under the project's objects folder.
  TQOMDB_ObjectQuery* QueryNode() {
    auto def = TGClass_PrjDefItem::CreateRoot();
    def->SetObj_Ident(-1);
    def->SetObj_Desc(QStringLiteral("LOCGROUP"));
    def->SetObj_Name(QStringLiteral("Checked objects"));
    Group->SetQueryName(QStringLiteral("Checked objects"));
    def->InitializeQuery(Group.get());
    def->Obj_Free = true;
    // release() gives up the ownership of the definition, so the unique_ptr no longer deletes it
    // after the folder has taken it.
    return Folder()->AddLocQueryKnoten(def.release(), -1);
  }
  TQOMDB_Objects* Folder() { return OpenProject(Prj)->GetLocationsNode(); }
  // Initialize has to come before the node is loaded. The check is an EXPECT because an ASSERT can
  // stand only in a function that returns void.
  TMethClassAndCalc* NewForm(TQOMDB_ObjectQuery* ANode) {
    Form = new TMethClassAndCalc;
    Form->Initialize();
    EXPECT_TRUE(Form->LoadQOMClass(ANode));
    return Form;
  }
  // The entry of CBTabs or CBFields that names ADescriptor in brackets.
  static bool Choose(QComboBox* ABox, const QString& ADescriptor) {
    for (int i = 0; i < ABox->count(); ++i)
      if (ABox->itemText(i).endsWith(u'[' + ADescriptor + u']')) {
        ABox->setCurrentIndex(i);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex. Without
        // this line the form's reaction to the signal would not run.
        emit ABox->activated(i);
        return true;
      }
    return false;
  }
  // simplified() turns line breaks and runs of blanks into single blanks, so the expected texts
  // must be passed through it too. With no question asked the result is an empty string, not an
  // error.
  QString LastAsked() const { return FDialogs->Asked.isEmpty() ? QString() : FDialogs->Asked.last().Text.simplified(); }
  QString LastCaption() const { return FDialogs->Asked.isEmpty() ? QString() : FDialogs->Asked.last().Caption; }
  // The display names of the folder's children in their order; a node added last is found with
  // last().
  QStringList NodeNames() {
    QStringList out;
    for (TQOM_Elementar* n : Folder()->ChildNodes()) out << n->GetUserClassName();
    return out;
  }

  // Null before NewForm and again after a test has deleted the form itself, which keeps TearDown
  // from deleting it twice.
  TMethClassAndCalc* Form = nullptr;
  bool FOwnRegistration = false;
  bool FOwnLayerQueries = false;
  // One entry for each protocol dialog; it stays empty as long as an operation opens none.
  QList<QStringList> Protocols;
  QStringList ProtocolCaptions;
};

TEST_P(ClassAndCalc, TheListHoldsWhatTheDatabaseDefines) {
  TMethClassAndCalc* form = NewForm(QueryNode());
  // A calculated layer table, layer-query types and the NEN 5104 type are all defined here.
  EXPECT_EQ(form->ListedMethods(), (QList<int>{0, 1, 2, 9, 4, 5, 6, 7, 8, 3, 10}));
  EXPECT_EQ(form->LBMeth->item(4)->text(), QStringLiteral("Layer queries Single conditions"));
  EXPECT_EQ(form->LBMeth->item(10)->text(), QStringLiteral("Data sequences: Calculating sequences"));
  EXPECT_EQ(form->SelectedMethod(), 0);
  // The form is never shown here, so isVisible would be false for its panels. isVisibleTo asks
  // whether the panel would be seen if the form were.
  EXPECT_TRUE(form->PNSyntax->isVisibleTo(form));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Data checks and calculations"));
  EXPECT_EQ(form->GetHelpID(), 155);
  ASSERT_TRUE(form->SelectMethod(4));
  EXPECT_EQ(form->GetHelpID(), 1688);
  EXPECT_TRUE(form->PNQLQSingle->isVisibleTo(form));
  EXPECT_FALSE(form->PNSyntax->isVisibleTo(form));
  // Without the calculated table, the layer-query types and the NEN type only 0, 1, 2 and 10.
  Db->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("LAYSUM"))->Description()->SetItemOption(3, 11, false);
  Db->ObjectTypeDefinitions()->FindObjectType(QStringLiteral("ABDBSEP3"), false)->SetDescriptor(QStringLiteral("OTHERTYP"));
  FLibrary->FindObjectType(QStringLiteral("NLBSGRCL"), false)->SetDescriptor(QStringLiteral("NLBSXXXX"));
  // The definitions were changed in place and the same form is loaded again, so the list must be
  // built anew with each load. Of the eleven entries the codes 3 to 9 have to go.
  ASSERT_TRUE(form->LoadQOMClass(QueryNode()));
  EXPECT_EQ(form->ListedMethods(), (QList<int>{0, 1, 2, 10}));
  // Only object-query nodes are taken.
  EXPECT_FALSE(form->LoadQOMClass(Folder()));
}

TEST_P(ClassAndCalc, ProceedWaitsForTheInputsOfItsOperation) {
  TMethClassAndCalc* form = NewForm(QueryNode());
  // These operations can be started at once. Operation 1 is enabled even without a search text;
  // that gap is refused only when the form executes.
  for (int code : {0, 1, 2, 3, 9}) {
    ASSERT_TRUE(form->SelectMethod(code));
    EXPECT_TRUE(form->ProceedEnabled()) << code;
  }
  for (int code : {5, 6, 7, 8}) {
    ASSERT_TRUE(form->SelectMethod(code));
    EXPECT_FALSE(form->ProceedEnabled()) << code << ": no operation chosen";
    // Choosing the operation sets this check box: it is on for 8 and off for 5, 6 and 7.
    EXPECT_EQ(form->CB_QLQLocQ1->isChecked(), code == 8);
  }
  ASSERT_TRUE(form->SelectMethod(4));
  EXPECT_FALSE(form->ProceedEnabled());
  // The single condition needs both a field and a code that is more than blanks. The steps add
  // them one at a time, so each gap is seen to keep Proceed disabled.
  ASSERT_TRUE(Choose(form->CBQLQSingleFields, QStringLiteral("ABDBSEP3.PETRO")));
  EXPECT_FALSE(form->ProceedEnabled()) << "a field without a code";
  form->EdQLQSCode->setText(QStringLiteral("  "));
  EXPECT_FALSE(form->ProceedEnabled()) << "a blank code";
  form->EdQLQSCode->setText(QStringLiteral("G"));
  EXPECT_TRUE(form->ProceedEnabled());
  ASSERT_TRUE(form->SelectMethod(10));
  EXPECT_FALSE(form->ProceedEnabled());
  ASSERT_EQ(form->TemplateLV->topLevelItemCount(), 1);
  // Having a template in the list is not enough; one must be selected.
  form->TemplateLV->topLevelItem(0)->setSelected(true);
  EXPECT_TRUE(form->ProceedEnabled());
}

// Each case makes one input or project state unacceptable, executes, and expects one message, the
// same operation still selected, the same texts in the edits and no protocol. The last two checks
// prove that no refused run reached the data or the tree.
TEST_P(ClassAndCalc, ARefusalShowsItsMessageAndKeepsTheInputs) {
  const qint32 id = AddObject(QStringLiteral("R1"), {{QStringLiteral("LAYA"), {{{"DEPTH", "1"}, {"SOIL", "clay"}}}}});
  TMethClassAndCalc* form = NewForm(QueryNode());
  struct TCase {
    const char* Name;
    int Code;
    std::function<void()> Prepare;
    QString Message;
    QString Caption;
  };
  const auto readOnly = [&](bool AOn) {
    Db->GetProjectList()->FindProjectParams(Prj)->SetOption(prjopt_IsReadOnly, AOn);
  };
  // The caption belongs to the case as much as the message does: a write-protected project gives
  // text 2624 both times, but under caption 1692 for search and replace and under 1635 for the
  // syntax check.
  const std::vector<TCase> cases = {
      {"no search text", 1, [&] { form->EDSearch->setText(QStringLiteral("   ")); }, ResStr(1696), ResStr(1635)},
      {"a write-protected project", 1,
       [&] {
         form->EDSearch->setText(QStringLiteral("clay"));
         readOnly(true);
       },
       ResStr(2624), ResStr(1692)},
      {"the syntax check of a write-protected project", 0, [&] { readOnly(true); }, ResStr(2624), ResStr(1635)},
      {"a layer query without a result name", 5, [&] { form->ED_QLQ1->setText(QStringLiteral("  ")); }, ResStr(4431),
       ResStr(4084)},
      {"a code with a colon", 4,
       [&] {
         Choose(form->CBQLQSingleFields, QStringLiteral("ABDBSEP3.PETRO"));
         form->EdQLQSCode->setText(QStringLiteral("P:G"));
         form->QLQEdSCom->setText(QStringLiteral("gravel"));
       },
       ResStr(4449), ResStr(1635)},
      {"a single condition without a result name", 4,
       [&] {
         Choose(form->CBQLQSingleFields, QStringLiteral("ABDBSEP3.PETRO"));
         form->EdQLQSCode->setText(QStringLiteral("G"));
         form->QLQEdSCom->setText(QString());
       },
       ResStr(4431), ResStr(4084)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A case may leave the project write-protected. Without this reset the next case would start
    // with that protection and could be refused for the wrong reason.
    readOnly(false);
    ASSERT_TRUE(form->SelectMethod(c.Code));
    if (c.Code == 1) {
      ASSERT_TRUE(Choose(form->CBTabs, QStringLiteral("LAYA")));
    }
    // Runs after the operation and its table are chosen, so the inputs of the case are the last
    // thing set before the execution.
    c.Prepare();
    // Taken after Prepare, so the comparison below is with what the case entered, blanks included.
    const QString search = form->EDSearch->text(), code = form->EdQLQSCode->text();
    FDialogs->Asked.clear();
    // The handler is called directly and so runs even where the button is disabled, as with
    // operation 5, for which no layer query operation is chosen here.
    form->ButtonExecuteClick();
    ASSERT_EQ(FDialogs->Asked.size(), 1);
    EXPECT_EQ(LastAsked(), c.Message.simplified());
    EXPECT_EQ(LastCaption(), c.Caption);
    EXPECT_EQ(form->SelectedMethod(), c.Code);
    EXPECT_EQ(form->EDSearch->text(), search);
    EXPECT_EQ(form->EdQLQSCode->text(), code);
    EXPECT_TRUE(Protocols.isEmpty());
  }
  readOnly(false);
  EXPECT_EQ(Column("LAYA", "SOIL", id), QStringList{"clay"});
  EXPECT_EQ(NodeNames(), QStringList{"Checked objects"});
}

// Three layers hold the data: 'clay' and sand in R1, and 'clay' in R2, which is write-protected.
// One value is replaced, R2 is only counted, and the counts stand above the rule of 60
// underscores, followed by the list of changed objects.
TEST_P(ClassAndCalc, SearchAndReplaceInLayerDataReportsItsCountsAtTheTop) {
  const qint32 a = AddObject(QStringLiteral("R1"), {{QStringLiteral("LAYA"), {{{"DEPTH", "1"}, {"SOIL", "'clay'"}},
                                                                              {{"DEPTH", "2"}, {"SOIL", "sand"}}}}});
  AddObject(QStringLiteral("R2"), {{QStringLiteral("LAYA"), {{{"DEPTH", "1"}, {"SOIL", "'clay'"}}}}}, true);
  TMethClassAndCalc* form = NewForm(QueryNode());
  ASSERT_TRUE(form->SelectMethod(1));
  ASSERT_TRUE(Choose(form->CBTabs, QStringLiteral("LAYA")));
  ASSERT_TRUE(Choose(form->CBFields, QStringLiteral("SOIL")));
  EXPECT_FALSE(form->Panel_EditMask->isVisibleTo(form)) << "layer data has no input mask";
  // The blanks at the end must go before the quote is closed; otherwise the search would be for
  // 'clay  ' with the blanks inside and would find nothing. The replacement is closed too: 'loam
  // is stored as 'loam'.
  form->EDSearch->setText(QStringLiteral("'clay  "));
  form->EdReplace->setText(QStringLiteral("'loam"));
  form->ButtonExecuteClick();
  ASSERT_EQ(Protocols.size(), 1);
  const QStringList& p = Protocols.first();
  // Guards the fixed indices below.
  ASSERT_GE(p.size(), 5);
  // The search text got its closing quote before it was used.
  EXPECT_EQ(p[0], QStringLiteral("1 of ''clay'' changes were made."));
  EXPECT_EQ(p[1], QStringLiteral("1 objects are write protected and were not changed."));
  EXPECT_EQ(p[2], QString(60, u'_'));
  EXPECT_EQ(p[3], QString());
  EXPECT_EQ(p[4], QStringLiteral("(0001)  R1"));
  EXPECT_EQ(ProtocolCaptions, QStringList{ResStr(1692)});
  EXPECT_EQ(Column("LAYA", "SOIL", a), (QStringList{"'loam'", "sand"}));
}

// A language change reaches the mask of the chosen field: its page captions follow.
TEST_P(ClassAndCalc, ALanguageChangeRenamesTheMasksPages) {
  AddObject(QStringLiteral("G1"));
  TMethClassAndCalc* form = NewForm(QueryNode());
  ASSERT_TRUE(form->SelectMethod(2));
  ASSERT_TRUE(Choose(form->CBTabs, QStringLiteral("NLBSGEN")));
  ASSERT_TRUE(Choose(form->CBFields, QStringLiteral("NOTE")));
  // The mask and its editor exist only after a field of general data has been chosen.
  ASSERT_NE(form->FEditNote, nullptr);
  ASSERT_NE(form->FMask, nullptr);
  ASSERT_GT(form->FMask->GetMaskPages()->Count(), 0);
  TGClass_MaskPage* page = form->FMask->GetMaskPages()->Page(0);
  ASSERT_NE(page->GetCaptionLocalizeStrings(), nullptr);
  // Both languages get their own caption, so a tab that kept its English text would read "Search"
  // and fail the check.
  page->GetCaptionLocalizeStrings()->SetString(gstr_german, QStringLiteral("Suchen"));
  page->GetCaptionLocalizeStrings()->SetString(gstr_english, QStringLiteral("Search"));
  // The new language must be in force before the form is told, and must stay so until the caption
  // has been read.
  TUserLanguageScope german(gstr_german);
  form->LanguageChanged();
  EXPECT_EQ(form->FEditNote->tabText(0), QStringLiteral("Suchen"));
}

TEST_P(ClassAndCalc, SearchAndReplaceInGeneralDataTakesItsValuesFromTheMask) {
  const qint32 a = AddObject(QStringLiteral("G1"));
  const qint32 b = AddObject(QStringLiteral("G2"));
  // Only G1 gets a value; the NOTE of G2 stays empty, and the search for empty values depends on
  // that difference.
  Sql(QStringLiteral("UPDATE ") + Db->SQL_GetTableName(QStringLiteral("LOC_NLBSGEN")) +
      QStringLiteral(" SET NOTE = 'old' WHERE LOCID = %1").arg(a));
  TMethClassAndCalc* form = NewForm(QueryNode());
  ASSERT_TRUE(form->SelectMethod(2));
  ASSERT_TRUE(Choose(form->CBTabs, QStringLiteral("NLBSGEN")));
  ASSERT_TRUE(Choose(form->CBFields, QStringLiteral("NOTE")));
  ASSERT_NE(form->FEditNote, nullptr);
  EXPECT_TRUE(form->Panel_EditMask->isVisibleTo(form));
  // For general data the mask takes the place of the plain edits.
  EXPECT_FALSE(form->PNReplEdits->isVisibleTo(form));
  EXPECT_EQ(form->FEditNote->parentWidget(), form->Panel_EditMask);
  EXPECT_EQ(form->FMask->MaskType, qmaskt_SearchAndReplace);
  // The search value is a field of the working structure alone. The structure of the dummy table
  // must not contain it, as that table has only the fields of the data itself.
  EXPECT_GE(form->FWorkStruc->FieldDefs()->FindFieldIndex(QStringLiteral("$%Searchfor$")), 0);
  EXPECT_LT(form->FDummyTable->TableStructure()->FieldDefs()->FindFieldIndex(QStringLiteral("$%Searchfor$")), 0);

  // "*" answered No changes nothing.
  form->FEditNote->ChangeFieldValue(QStringLiteral("$%Searchfor$"), QStringLiteral("*"));
  form->FEditNote->ChangeFieldValue(QStringLiteral("NOTE"), QStringLiteral("new"));
  // The answer has to be queued before the execution, because the question is asked in the middle
  // of it.
  FDialogs->Answers = {mrNo};
  form->ButtonExecuteClick();
  EXPECT_EQ(LastAsked(), ResStr(6191).simplified());
  EXPECT_TRUE(Protocols.isEmpty());
  EXPECT_EQ(Note(a), QStringLiteral("old"));

  // An empty search answered Yes replaces the empty values and shows the search as empty.
  form->FEditNote->ChangeFieldValue(QStringLiteral("$%Searchfor$"), QString());
  FDialogs->Answers = {mrYes};
  form->ButtonExecuteClick();
  EXPECT_EQ(LastAsked(), ResStr(6199).simplified());
  ASSERT_EQ(Protocols.size(), 1);
  EXPECT_EQ(Protocols[0].value(0), QStringLiteral("1 of '' changes were made."));
  EXPECT_EQ(Protocols[0].value(1), QString(60, u'_'));
  EXPECT_EQ(Protocols[0].value(2), QStringLiteral(" "));
  EXPECT_EQ(Note(a), QStringLiteral("old"));
  EXPECT_EQ(Note(b), QStringLiteral("new"));

  // A table that is not general data hides the mask.
  ASSERT_TRUE(form->SelectMethod(1));
  EXPECT_EQ(form->FEditNote, nullptr);
  EXPECT_FALSE(form->Panel_EditMask->isVisibleTo(form));
}

// The check on the replacement follows the definition of the chosen field: a dictionary gives
// VDictV, the field type D gives VPxPV, and NOTE, which gets neither here, has VNoV. The
// definitions are changed before the form is made, so that it loads them in this state.
TEST_P(ClassAndCalc, TheMaskChecksTheReplacementByTheKindOfItsField) {
  TGClass_TableStructure* general = Db->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("NLBSGEN"));
  ASSERT_NE(general, nullptr);
  TGClass_FieldDefs* fields = general->FieldDefs();
  fields->Field(fields->FindFieldIndex(QStringLiteral("SHORTNAME")))->SetField_Dic(QStringLiteral("S3PETRO"));
  fields->Field(fields->FindFieldIndex(QStringLiteral("LONGNAME")))->SetField_Type(QStringLiteral("D"));
  TMethClassAndCalc* form = NewForm(QueryNode());
  ASSERT_TRUE(form->SelectMethod(2));
  ASSERT_TRUE(Choose(form->CBTabs, QStringLiteral("NLBSGEN")));
  const std::vector<std::pair<const char*, TVAL_VType>> cases = {
      {"SHORTNAME", VDictV}, {"LONGNAME", VPxPV}, {"NOTE", VNoV}};
  for (const auto& [field, type] : cases) {
    SCOPED_TRACE(field);
    ASSERT_TRUE(Choose(form->CBFields, QLatin1String(field)));
    TGClass_MaskItem_Edit* search = form->FMask->FindItem_Edit(QStringLiteral("$%Searchfor$"));
    TGClass_MaskItem_Edit* replace = form->FMask->FindItem_Edit(QLatin1String(field));
    ASSERT_NE(search, nullptr);
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->GetValidationType(), type);
    if (type == VDictV) {
      EXPECT_EQ(replace->GetEditValidDictionary()->GetDictionaryInputType(), TVQC_Single);
    }
    // The search keeps VNoV even beside a replacement that is checked against a dictionary, so it
    // can also take texts that are no code, such as "*".
    EXPECT_EQ(search->GetValidationType(), VNoV);
    // The text field of the search takes the length of the chosen field.
    const TGClass_FieldDefs* work = form->FWorkStruc->FieldDefs();
    // The length never falls below 1: a field defined with length 0 still gets a search field of
    // one character.
    EXPECT_EQ(work->Field(work->FindFieldIndex(QStringLiteral("$%Searchfor$")))->Field_Len(),
              std::max<qint64>(fields->Field(fields->FindFieldIndex(QLatin1String(field)))->Field_Len(), 1));
    // The edit starts at 170 and ends 20 short of the panel's right edge: a panel 600 wide gives a
    // width of 410, and 170 + 410 = 580.
    EXPECT_EQ(replace->GetPosition()->UnscaledBounds(), QRect(170, 35, form->Panel_EditMask->width() - 190, 20));
  }
}

TEST_P(ClassAndCalc, TheFormFreesTheMaskEditorBeforeWhatItUses) {
  // Run under the address sanitizer: the editor reads the mask's items and gives the record its
  // owner back when it goes, so freeing the mask or the record's table first reads freed memory.
  AddObject(QStringLiteral("G1"));
  TMethClassAndCalc* form = NewForm(QueryNode());
  ASSERT_TRUE(form->SelectMethod(2));
  ASSERT_TRUE(Choose(form->CBTabs, QStringLiteral("NLBSGEN")));
  ASSERT_NE(form->FEditNote, nullptr);
  // The QPointer turns null by itself when the editor is destroyed, so the test can ask after it
  // without touching freed memory.
  QPointer<TQuarloMaskEditor> editor = form->FEditNote;
  TGClass_Record* record = form->FDummyRecord;
  // While the editor is alive the record does not have the table's data as its parent.
  EXPECT_NE(record->ParentQuarlo, form->FDummyTable->GetTableData()) << "the editor holds the record";
  // A new field builds a new editor; the old one is gone first.
  ASSERT_TRUE(Choose(form->CBFields, QStringLiteral("LONGNAME")));
  EXPECT_TRUE(editor.isNull());
  editor = form->FEditNote;
  form->Finalize();
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(form->FEditNote, nullptr);
  EXPECT_FALSE(form->FMask);
  EXPECT_FALSE(form->FDummyTable);
  // Deleted here so that the destructor also runs after Finalize has freed everything; the null
  // keeps TearDown from doing it again.
  delete form;
  Form = nullptr;
}

// Runs the check twice on the same form. With depths 1 and 2 it finds nothing and shows text 1642.
// Then an object with the depth -1 joins, and the check must add a group and name it in its
// message.
TEST_P(ClassAndCalc, TheSyntaxCheckAddsItsGroupUnderTheLocationsNode) {
  TMethClassAndCalc* form = NewForm(QueryNode());
  AddObject(QStringLiteral("V1"), {{QStringLiteral("LAYA"), {{{"DEPTH", "1"}}, {{"DEPTH", "2"}}}}});
  // V1 was added after the form had loaded its node, so the form is loaded again before the check.
  ASSERT_TRUE(form->LoadQOMClass(QueryNode()));
  form->ButtonExecuteClick();
  EXPECT_EQ(LastAsked(), ResStr(1642).simplified());
  EXPECT_EQ(LastCaption(), ResStr(2187));
  const int nodes = int(NodeNames().size());
  AddObject(QStringLiteral("V2"), {{QStringLiteral("LAYA"), {{{"DEPTH", "-1"}}, {{"DEPTH", "2"}}}}});
  ASSERT_TRUE(form->LoadQOMClass(QueryNode()));
  form->ButtonExecuteClick();
  EXPECT_TRUE(LastAsked().startsWith(QStringLiteral("1 objects contain syntax errors."))) << LastAsked().toStdString();
  const QStringList names = NodeNames();
  // One of the two new nodes is the query node added by the reload, the other is the group of the
  // faulty objects. The group comes last.
  ASSERT_EQ(names.size(), nodes + 2);
  EXPECT_TRUE(names.last().startsWith(QStringLiteral("Syntax error "))) << names.last().toStdString();
  EXPECT_TRUE(LastAsked().contains(names.last())) << "the message names the group";
  // The group must also be stored, and once only; a node that existed just in the tree would give
  // 0 here.
  EXPECT_EQ(Values(*Db, QStringLiteral("SELECT COUNT(*) FROM ") + Db->SQL_GetTableName(QStringLiteral("SYS_PRJDEFS")) + QStringLiteral(" WHERE OBJ_NAME = ?"), {names.last()}),
            QStringList{"1"});
}

// The depth -1 is needed: without a faulty object the check would have no group to store and would
// never reach the planted failure.
TEST_P(ClassAndCalc, AFailureOfProceedReachesTheErrorBoxAndAddsNoNode) {
  AddObject(QStringLiteral("V1"), {{QStringLiteral("LAYA"), {{{"DEPTH", "-1"}}, {{"DEPTH", "2"}}}}});
  TMethClassAndCalc* form = NewForm(QueryNode());
  QStringList errors;
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
  // The group of the objects with errors cannot be stored.
  PlantInsertFailure("SYS_PRJDEFS", QStringLiteral("1 = 1"));
  // Taken after the query node was added, so any difference later comes from the failed run.
  const QStringList before = NodeNames();
  // Goes through the button and not the handler, as the error must take the same way as after a
  // user's click. The syntax check is selected after loading and has Proceed enabled, which
  // click() requires.
  form->ButtonExecute->click();
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(NodeNames(), before);
  EXPECT_TRUE(FDialogs->Asked.isEmpty()) << "no success message after the failure";
  // The handler refers to the local list of errors and would point to a dead object after the
  // test.
  QuarloUIBridge().SetUIOnShowException({});
}

TEST_P(ClassAndCalc, ASingleConditionStoresItsResultQueryNamedWithTheExecution) {
  AddObject(QStringLiteral("B1"), {{QStringLiteral("SEPLAY"), {{{"DEPTH", "1"}, {"PETRO", "G"}}, {{"DEPTH", "3"}, {"PETRO", "S"}}}}},
            false, QStringLiteral("ABDBSEP3"));
  TMethClassAndCalc* form = NewForm(QueryNode());
  ASSERT_TRUE(form->SelectMethod(4));
  ASSERT_TRUE(Choose(form->CBQLQSingleFields, QStringLiteral("ABDBSEP3.PETRO")));
  form->EdQLQSCode->setText(QStringLiteral("G"));
  form->QLQEdSCom->setText(QStringLiteral("gravel  "));
  // The check box for the result query is on without any action by the test, so a result node is
  // expected below.
  EXPECT_TRUE(form->CB_QLQLocQ2->isChecked());
  form->ButtonExecuteClick();
  EXPECT_TRUE(FDialogs->Asked.isEmpty());
  const QStringList id = Values(*Db, QStringLiteral("SELECT QLQ_ID FROM ") + Db->SQL_GetTableName(QStringLiteral("QLQ_EXECUTE")));
  ASSERT_EQ(id.size(), 1);
  const QString execution = Db->SQL_GetTableName(QStringLiteral("QLQ_EXECUTE"));
  EXPECT_EQ(Values(*Db, QStringLiteral("SELECT OP_OPT FROM ") + execution).value(0).toDouble(), QLQExecOpt_InMemory);
  EXPECT_EQ(Values(*Db, QStringLiteral("SELECT OP_COMMENT FROM ") + execution), QStringList{"gravel"});
  // The chosen field is split for the execution: "ABDBSEP3.PETRO" gives the object type before the
  // dot and the field after it.
  EXPECT_EQ(form->FSQLQFieldL, SingleConditionName(form->CBQLQSingleFields->currentText(), QStringLiteral("G")));
  EXPECT_EQ(form->FSQLQLocType, QStringLiteral("ABDBSEP3"));
  EXPECT_EQ(form->FSQLQField, QStringLiteral("PETRO"));
  // The id is given out by the run, so the expected name can be put together only after it has
  // been read back. The blanks typed after "gravel" must be gone from it.
  const QString result = QStringLiteral("gravel [") + id[0] + u']';
  EXPECT_TRUE(NodeNames().contains(result)) << NodeNames().join(u',').toStdString();
  EXPECT_EQ(Values(*Db, QStringLiteral("SELECT COUNT(*) FROM ") + Db->SQL_GetTableName(QStringLiteral("SYS_PRJDEFS")) + QStringLiteral(" WHERE OBJ_NAME = ?"), {result}), QStringList{"1"});
  // Without failures: the line of 4418 and the result query's lines only.
  ASSERT_EQ(Protocols.size(), 1);
  EXPECT_EQ(Protocols[0], (QStringList{ResStrFmt(4418, {id[0].toInt()}), QString(), ResStrFmt(4432, {QStringLiteral("gravel")})}));
  EXPECT_EQ(ProtocolCaptions, QStringList{ResStr(4084)});
}

TEST_P(ClassAndCalc, AStoredLayerQueryRunsItsChosenOperationAndListsTheFailedObjects) {
  // A layer query file in the only search folder of the registry.
  LoadGlobalLayerQueries();
  // Set right after the load, so that TearDown frees the registry even if a later assertion ends
  // the test.
  FOwnLayerQueries = true;
  QDir(FFolder.path()).mkpath(QStringLiteral("queries"));
  const QString folder = FFolder.filePath(QStringLiteral("queries"));
  NewEveryLayerQuery(QStringLiteral("ABDBSEP3"))->SaveQuarloClassToFile(folder + QStringLiteral("/sand.QLQ"));
  GlobalLayerQueries()->SearchFolders = folder;
  // The folder is changed after the registry was loaded, so a new search is requested. All this
  // comes before NewForm, because the form's box already has to list the file once it is loaded.
  GlobalLayerQueries()->DoNewSearch = true;
  AddObject(QStringLiteral("B1"), {{QStringLiteral("SEPLAY"), {{{"DEPTH", "1"}, {"PETRO", "G"}}}}}, false,
            QStringLiteral("ABDBSEP3"));
  AddObject(QStringLiteral("X1"));  // another object type: it fails
  TMethClassAndCalc* form = NewForm(QueryNode());
  ASSERT_EQ(form->COB_QLQ1->count(), 1);
  ASSERT_TRUE(form->SelectMethod(5));
  form->COB_QLQ1->setCurrentIndex(0);
  // Choosing the layer query fills the second box with its operations. None of them is selected
  // yet, which is why Proceed is still disabled below.
  emit form->COB_QLQ1->activated(0);
  ASSERT_EQ(form->COB_QLQ2->count(), 1);
  EXPECT_TRUE(form->COB_QLQ2->itemText(0).startsWith(QStringLiteral("Every layer ["))) << form->COB_QLQ2->itemText(0).toStdString();
  EXPECT_FALSE(form->ProceedEnabled());
  form->COB_QLQ2->setCurrentIndex(0);
  EXPECT_TRUE(form->ProceedEnabled());
  // An operation the layer query no longer holds does nothing.
  const QString held = form->COB_QLQ2->itemText(0);
  // Only the text of the entry is changed, to a number the layer query does not have. The run must
  // end without an execution row and without a protocol; the true text is put back for the second
  // run.
  form->COB_QLQ2->setItemText(0, QStringLiteral("Gone [99]"));
  form->ED_QLQ1->setText(QStringLiteral("sand result"));
  form->ButtonExecuteClick();
  const QString execution = Db->SQL_GetTableName(QStringLiteral("QLQ_EXECUTE"));
  EXPECT_EQ(Values(*Db, QStringLiteral("SELECT COUNT(*) FROM ") + execution), QStringList{"0"});
  EXPECT_TRUE(Protocols.isEmpty());
  form->COB_QLQ2->setItemText(0, held);
  // Counted after the run that did nothing, so the one extra node can come only from the run that
  // follows.
  const int nodes = int(NodeNames().size());
  form->ButtonExecuteClick();
  EXPECT_TRUE(FDialogs->Asked.isEmpty());
  const QStringList id = Values(*Db, QStringLiteral("SELECT QLQ_ID FROM ") + execution);
  ASSERT_EQ(id.size(), 1);
  // The failed object's group is added; no result query without the check box.
  const QStringList names = NodeNames();
  ASSERT_EQ(names.size(), nodes + 1);
  EXPECT_TRUE(names.last().startsWith(QStringLiteral("Query error "))) << names.last().toStdString();
  ASSERT_EQ(Protocols.size(), 1);
  EXPECT_EQ(Protocols[0], (QStringList{ResStrFmt(4418, {id[0].toInt()}), QString(), ResStrFmt(4417, {1, names.last()})}));
}

// Runs the three calculations one after the other on one form and checks how each reports its end.
// Only operation 3 has data prepared for it, and the code it writes, Zs3, is read back from the
// table.
TEST_P(ClassAndCalc, TheCalculationsRunAndReportTheirEnd) {
  const qint32 a = AddObject(QStringLiteral("N1"), {{QStringLiteral("NLGCLAAG"), {{{"P002", "3"}, {"P063", "20"}, {"D50", "250"}}}}});
  TMethClassAndCalc* form = NewForm(QueryNode());
  ASSERT_TRUE(form->SelectMethod(3));
  form->ButtonExecuteClick();
  EXPECT_EQ(LastAsked(), ResStr(2267).simplified());
  EXPECT_EQ(LastCaption(), ResStr(2265));
  EXPECT_EQ(Column("NLGCLAAG", "KODE", a), QStringList{"Zs3"});
  ASSERT_TRUE(form->SelectMethod(9));
  form->ButtonExecuteClick();
  EXPECT_EQ(LastCaption(), ResStr(5904));
  ASSERT_TRUE(form->SelectMethod(10));
  form->TemplateLV->topLevelItem(0)->setSelected(true);
  form->ButtonExecuteClick();
  EXPECT_EQ(LastAsked(), ResStr(2862).simplified());
  EXPECT_EQ(LastCaption(), ResStr(3525));
}

TEST_P(ClassAndCalc, TheFormIsRegisteredForMethod32AndForTheHelpInTwoModes) {
  // Must come first, since both lookups below search what it registers.
  RegisterMethodsForms();
  const TMethodFormFactory* factory = FindMethodFormFactory(CWT_CalcSyn);
  ASSERT_NE(factory, nullptr);
  std::unique_ptr<TQuarloMethodForm> made((*factory)(nullptr));
  EXPECT_NE(dynamic_cast<TMethClassAndCalc*>(made.get()), nullptr);
  const THelpControlClass help = FindHelpControlClass(QStringLiteral("TMethClassAndCalc"));
  ASSERT_TRUE(help.IsForm());
  // Mode 0 shows search and replace, mode 1 the single condition, and never both panels. Each mode
  // gets a new form, so nothing carries over from the one before.
  for (quint8 mode : {quint8(0), quint8(1)}) {
    std::unique_ptr<TQuarloSubForm> shown(help.Form(mode));
    auto* form = dynamic_cast<TMethClassAndCalc*>(shown.get());
    ASSERT_NE(form, nullptr);
    form->SetHelpCtrlClassMode(true);  // as the help does before its picture
    EXPECT_EQ(form->PNRepl->isVisibleTo(form), mode == 0);
    EXPECT_EQ(form->PNQLQSingle->isVisibleTo(form), mode == 1);
    if (mode == 0) {
      EXPECT_EQ(form->EDSearch->text(), QStringLiteral("qx"));
      EXPECT_EQ(form->CBFields->currentText(), ResStr(1822));
    }
  }
}

TEST_P(ClassAndCalc, Pictures) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures are made on SQLite";
  AddObject(QStringLiteral("G1"));
  TMethClassAndCalc* form = NewForm(QueryNode());
  ASSERT_TRUE(form->SelectMethod(2));
  ASSERT_TRUE(Choose(form->CBTabs, QStringLiteral("NLBSGEN")));
  ASSERT_TRUE(Choose(form->CBFields, QStringLiteral("NOTE")));
  form->FEditNote->ChangeFieldValue(QStringLiteral("$%Searchfor$"), QStringLiteral("old note"));
  form->FEditNote->ChangeFieldValue(QStringLiteral("NOTE"), QStringLiteral("new note"));
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("TMethClassAndCalc")).isEmpty());
  for (bool mode : {false, true}) {
    // This form lives on the stack and outside the fixture, so it goes through the whole order
    // itself: the mode is set before Initialize, the help display before the picture, and Finalize
    // before the destructor.
    TMethClassAndCalc help;
    help.setProperty("HelpCtrlClassMode", int(mode));
    help.Initialize();
    help.SetHelpCtrlClassMode(true);
    EXPECT_FALSE(SaveTestPicture(help, mode ? QStringLiteral("TMethClassAndCalc_help1")
                                            : QStringLiteral("TMethClassAndCalc_help0"))
                     .isEmpty());
    help.Finalize();
  }
}

// Runs every parameterised test once for each server of the list. The two text tests at the top
// need no database and run once.
INSTANTIATE_TEST_SUITE_P(Servers, ClassAndCalc, QUARLO_NAVIGATION_SERVERS);

}  // namespace
