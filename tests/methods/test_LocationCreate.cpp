// Creating objects from the live tree: the nodes accepted in normal and digitise mode, the
// start parameters from their ini text, the fixed or proposed destination project, creation
// without the form, the year list up to the clock's year, the general-data lines a caller may
// write, and a full project continuing under the id the creation returns.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <utility>

#include "MethodsTestSupport.h"
#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "config/TG_QuarloConfig.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "methods/Meth_LocationCreate.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectType.h"
#include "platform/DateTime.h"
#include "support/TestPictures.h"
#include "support/DialogButtons.h"
#include "support/UserClick.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"
#include "navigation/QOMDB_Nodes.h"
#include "methods/QuarloObjectManager.h"

namespace {
// Fixture for the creation form, run without showing it. A digitise test calls ShowTree and
// CanCreate, makes the form with Form, gives it the text of Ini and only then a node, because the
// start parameters decide which nodes LoadQOMClass accepts. ExecuteWithoutShow or the OK button
// then creates the object, and the result is read from the form's fields and from the database.
class LocationCreate : public MethodsTest {
 protected:
  void TearDown() override {
    // The clock and the two information-request settings are global. Left set, they would turn
    // BOHRUNG into the request type, or fix the year, in the tests that follow.
    SetNowClock({});
    InfoRequestObjectType().clear();
    InfoRequestRegisterStructure().clear();
    MethodsTest::TearDown();
  }
  template <class F>
  std::unique_ptr<F, void (*)(F*)> Form() {
    // The form has no parent, so the pointer is its only owner. Its deleter calls Finalize before
    // the delete, as the counterpart to Initialize, which runs once the constructor is done.
    auto form = std::unique_ptr<F, void (*)(F*)>(new F, [](F* f) {
      f->Finalize();
      delete f;
    });
    form->Initialize();
    return form;
  }
  // BOHRUNG can be created.
  void CanCreate() {
    // Needs ShowTree first, since it works on the tree's live node.
    LiveNode()->TreeViewUI_ExpandNode(false);
    BoreholeType();
  }
  static QString Ini(const char* AApply, const char* APrj, const char* AType = "BOHRUNG") {
    // PRJID and the PRJ_ID line differ on purpose: the first chooses the destination, the second
    // is a field value that must not move the object. INVID and NOSUCHFIELD are likewise lines
    // that have to be dropped. The three arguments are filled in one pass, so a percent sign in a
    // value would not be expanded again.
    return QStringLiteral("[Params]\nApplyFieldValues=%1\nXCOORD=3500123.25\nYCOORD=5600456.5\nPRJID=%2\nName=Digitised\n"
                          "ObjectType=%3\n[FieldValues]\nSHORTNAME=D1\nPRJ_ID=P00002\nINVID=X\nNOSUCHFIELD=1\n")
        .arg(QLatin1String(AApply), QLatin1String(APrj), QLatin1String(AType));
  }
};

TEST_P(LocationCreate, NodesWithoutDatabaseProjectOrQueryAreRefused) {
  ShowTree();
  CanCreate();
  auto form = Form<TMethLocationCreate>();
  EXPECT_FALSE(form->LoadQOMClass(FRoot.get())) << "no database";
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  // The same node is accepted in the digitise tests below. Without start parameters a database
  // alone is not enough, because the destination has to come from the node.
  EXPECT_FALSE(form->LoadQOMClass(LiveNode())) << "no project";
  // The project node names a project but carries no query of objects; its folder does.
  EXPECT_FALSE(form->LoadQOMClass(alpha)) << "no object query";
  // The objects folder, expanded on the way, gives its query of all objects.
  ASSERT_TRUE(form->LoadQOMClass(alpha->GetLocationsNode()));
  ASSERT_NE(form->FQueryNode, nullptr);
  EXPECT_TRUE(form->SelectDescriptor(QStringLiteral("BOHRUNG")));
  // isVisibleTo tells whether the panel would appear if the form were shown. isVisible would be
  // false throughout, as the form stays closed.
  EXPECT_FALSE(form->PNDigitize->isVisibleTo(form.get()));
}

TEST_P(LocationCreate, ApplyFieldValuesIsOnForOneOrTrueInAnyCase) {
  // Only the text is parsed here, so neither the tree nor a creatable type is needed.
  auto form = Form<TMethLocationCreate>();
  // The first entry spells out std::pair so that the type is known and the others can be plain
  // braces. One form takes the values in turn, so "yes" after "TRUE" also shows that the mode is
  // switched off again.
  for (auto [value, on] : {std::pair{"1", true}, {"True", true}, {"true", true}, {"TRUE", true}, {"yes", false},
                           {"0", false}, {"", false}}) {
    form->AssignStartParamsText(Ini(value, "P00001"));
    EXPECT_EQ(form->EGISDigitize, on) << value;
  }
  form->AssignStartParamsText(Ini("1", "P00001"));
  // A quarter is exact in binary, so the plain comparison of doubles holds.
  EXPECT_EQ(form->DigitizeData()->DigXM, 3500123.25);
  EXPECT_EQ(form->DigitizeData()->DigPRJID, QStringLiteral("P00001"));
  // The four field lines are kept as they come, unknown and key fields included; they are filtered
  // only when the object is written.
  EXPECT_EQ(form->DigitizeData()->FieldValues.size(), 4);
  // A position that is not a number throws instead of being read as 0, so no object can end up at
  // a wrong place.
  EXPECT_THROW(form->AssignStartParamsText(QStringLiteral("[Params]\nApplyFieldValues=1\nXCOORD=12,5x\n")),
               std::exception);
}

TEST_P(LocationCreate, ASixCharacterProjectIsFixedALongerOneOnlyProposed) {
  ShowTree();
  CanCreate();
  LiveNode()->TreeViewUI_ExpandNode(false);
  {
    // With six characters the project is taken as final, so the list of projects is hidden and the
    // info panel names the destination instead.
    auto form = Form<TMethLocationCreate>();
    form->AssignStartParamsText(Ini("1", "P00002"));
    ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
    EXPECT_FALSE(form->PNDestination->isVisibleTo(form.get()));
    EXPECT_TRUE(form->PNInfo->isVisibleTo(form.get()));
    EXPECT_EQ(form->LBDestInfo->text(), ResStr(3345) + QStringLiteral(": Beta project"));
    // The type in the start parameters exists, so there is nothing left to choose.
    EXPECT_FALSE(form->PNTypes->isVisibleTo(form.get())) << "the proposed type is found";
    EXPECT_EQ(form->EDName->text(), QStringLiteral("Digitised"));
  }
  auto form = Form<TMethLocationCreate>();
  // Of the eight characters in "P00002XY" the first six name the project. The list stays open with
  // P00002 selected, and the user may still change it.
  form->AssignStartParamsText(Ini("1", "P00002XY"));
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  EXPECT_TRUE(form->PNDestination->isVisibleTo(form.get()));
  ASSERT_NE(form->PrjView->currentItem(), nullptr);
  // Column 1 of the project list holds the project id.
  EXPECT_EQ(form->PrjView->currentItem()->text(1), QStringLiteral("P00002"));
  EXPECT_EQ(form->LBDestInfo->text(), ResStr(3345) + QStringLiteral(": Beta project"));
}

TEST_P(LocationCreate, WithoutTheFormNothingForAnEmptyProjectOrOneWithAComma) {
  ShowTree();
  CanCreate();
  LiveNode()->TreeViewUI_ExpandNode(false);
  // Neither value names one single project: the first is empty, the second lists two.
  for (const char* prj : {"", "P00001,P00002"}) {
    auto form = Form<TMethLocationCreate>();
    form->AssignStartParamsText(Ini("1", prj));
    // The node is still accepted, because the form could ask for the project. The refusal comes
    // only from creating without the form.
    ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
    EXPECT_FALSE(form->ExecuteWithoutShow()) << prj;
    // -1 stands for no object created.
    EXPECT_EQ(form->CreatedLocID, -1) << prj;
  }
  // The project starts with three registered objects, so 3 means that nothing was added.
  EXPECT_EQ(RegistryRows(QStringLiteral("P00001")), 3);
}

TEST_P(LocationCreate, DigitisingWritesOnlyWritableGeneralDataAndFindsTheNode) {
  ShowTree();
  CanCreate();
  LiveNode()->TreeViewUI_ExpandNode(false);
  auto form = Form<TMethLocationCreate>();
  form->AssignStartParamsText(Ini("1", "P00001"));
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  ASSERT_TRUE(form->ExecuteWithoutShow());
  // The project holds three objects, so the new one gets id 4.
  EXPECT_EQ(form->CreatedLocID, 4);
  EXPECT_EQ(form->UsedPrjID, QStringLiteral("P00001"));
  TGClass_Database* db = LiveNode()->Database();
  // LONGNAME comes from the Name entry of the start parameters, not from the field lines.
  EXPECT_EQ(Values(*db, QStringLiteral("SELECT LONGNAME FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = ? AND LOCID = 4"),
                   {QStringLiteral("P00001")}),
            QStringList{"Digitised"});
  // The key lines of the request are never written: the object stays in its project.
  EXPECT_EQ(RegistryRows(QStringLiteral("P00002")), 1);
  ASSERT_NE(form->NewObjectNode, nullptr);
  // The node found for the new object is marked as just created.
  EXPECT_TRUE(form->NewObjectNode->JustCreatedLoc);
  // Of the six lines one is left. PRJ_ID, invid and LOCID are keys, matched without regard to
  // case, NOSUCHFIELD is no field of the type, and "nothing" has no equals sign.
  EXPECT_EQ(WritableGeneralDataLines(QStringLiteral("BOHRUNG"),
                                     {"SHORTNAME=D1", "PRJ_ID=P00002", "invid=X", "LOCID=7", "NOSUCHFIELD=1", "nothing"}),
            QStringList{"SHORTNAME=D1"});
}

// An automated start through the object manager (the request an outside caller leaves for the
// main form) hands its start parameters to the form before it takes the node: with a fixed
// project the object is made at the position without the form; without one the form shows the
// digitise mode, and the project chosen in its list and OK make the object.
TEST_P(LocationCreate, AnAutomatedStartHandsItsParametersToTheForm) {
  ShowTree();
  CanCreate();
  TQOMDB_Database* db = OpenObjectManager();
  ASSERT_NE(db, nullptr);
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  project->TreeViewUI_ExpandNode(false);
  TQOMDB_Objects* folder = project->GetLocationsNode();
  ASSERT_NE(folder, nullptr);
  folder->TreeViewUI_SelectNode();
  // The command works on the selected node, so the selection is checked before it is sent.
  ASSERT_EQ(FManager->SelectedNode(), folder);
  TGClass_Database* database = db->Database();
  // Runs one query for each field, so a single object gives two entries, the project id and then
  // the X coordinate. A size of 2 therefore also proves that exactly one object has the name.
  const auto named = [database](const char* AName) {
    QStringList out;
    for (const char* field : {"PRJ_ID", "XCOORD"})
      out += Values(*database,
                    QStringLiteral("SELECT ") + QLatin1String(field) + QStringLiteral(" FROM QUARLO_LOC_LOCREG WHERE LONGNAME = ?"),
                    {QLatin1String(AName)});
    return out;
  };
  // The request is left in a global slot before the command is sent; the command itself carries
  // only the method's id.
  PendingExecuteMethod() = {CWT_CreateLoc, Ini("1", "P00001")};
  EXPECT_TRUE(FManager->HandleHostCommand(HCM_ExecuteMethod, CWT_CreateLoc));
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_CreateLoc), nullptr) << "made without the form";
  const QStringList made = named("Digitised");
  ASSERT_EQ(made.size(), 2);
  EXPECT_EQ(made[0], QStringLiteral("P00001"));
  // Compared as a number, since servers may write the decimals differently.
  EXPECT_EQ(made[1].toDouble(), 3500123.25);
  // Without a project the form asks for one.
  QString ini = Ini("1", "");
  // A new name keeps the object of the first part out of the second query.
  ini.replace(QStringLiteral("Name=Digitised"), QStringLiteral("Name=Second"));
  // The folder is selected again so that the second command starts from the same node as the
  // first.
  folder->TreeViewUI_SelectNode();
  PendingExecuteMethod() = {CWT_CreateLoc, ini};
  FManager->HandleHostCommand(HCM_ExecuteMethod, CWT_CreateLoc);
  auto* form = qobject_cast<TMethLocationCreate*>(ActiveMethods().FindActiveMethodForm(CWT_CreateLoc));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->EGISDigitize);
  EXPECT_TRUE(form->PNDigitize->isVisibleTo(form));
  EXPECT_EQ(form->EDName->text(), QStringLiteral("Second"));
  QTreeWidgetItem* beta = nullptr;
  for (int i = 0; i < form->PrjView->topLevelItemCount(); ++i)
    if (form->PrjView->topLevelItem(i)->text(1) == QStringLiteral("P00002")) beta = form->PrjView->topLevelItem(i);
  ASSERT_NE(beta, nullptr);
  form->PrjView->setCurrentItem(beta);
  // setCurrentItem does not emit itemClicked, so the signal is sent by hand for whatever the form
  // does on a real click.
  emit form->PrjView->itemClicked(beta, 0);
  ClickAsUser(form->ButtonOK);
  // Events posted by the click are delivered before the database and the list of open forms are
  // read.
  QCoreApplication::sendPostedEvents();
  const QStringList second = named("Second");
  ASSERT_EQ(second.size(), 2);
  EXPECT_EQ(second[0], QStringLiteral("P00002"));
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_CreateLoc), nullptr);
  // A malformed position leaves no form open.
  PendingExecuteMethod() = {CWT_CreateLoc, QStringLiteral("[Params]\nApplyFieldValues=1\nXCOORD=12,5x\n")};
  // The text makes AssignStartParamsText throw, as the parsing test above shows. The form exists
  // by then and has to be gone from the active ones afterwards.
  FManager->HandleHostCommand(HCM_ExecuteMethod, CWT_CreateLoc);
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_CreateLoc), nullptr);
}

// A customer whose switch is on gets the only creatable type created without the form; with
// the switch off the form is shown.
TEST_P(LocationCreate, ACustomerSwitchCreatesTheOnlyTypeWithoutTheForm) {
  ShowTree();
  CanCreate();
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  // The configuration lives in a temporary folder, so setting the switch touches no real settings.
  InitQuarloConfig(data.path() + u'/');
  SingleTypeCreateSwitch() = cs_CustomerL;
  // Cleans up even when an ASSERT leaves the test early. Locals are destroyed in reverse order, so
  // the form goes first, then the switch and the configuration, and the folder last.
  struct TDone {
    ~TDone() {
      SingleTypeCreateSwitch().reset();
      DoneQuarloConfig();
    }
  } done;
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  auto form = Form<TMethLocationCreate>();
  ASSERT_TRUE(form->LoadQOMClass(alpha->GetLocationsNode()));
  ASSERT_EQ(form->DescView->topLevelItemCount(), 1);
  // With nothing selected, the creation itself has to pick the only type.
  form->DescView->setCurrentItem(nullptr);
  EXPECT_FALSE(form->ExecuteWithoutShow()) << "the switch is off";
  EXPECT_EQ(form->CreatedLocID, -1);
  QuarloConfig()->ConfigSpecialFunctions()->SetCustomerSwitch(cs_CustomerL, true);
  ASSERT_TRUE(form->ExecuteWithoutShow());
  EXPECT_EQ(form->SelectedDescriptor(), QStringLiteral("BOHRUNG"));
  // No start parameters were given; the project is the one of the folder that was loaded.
  EXPECT_EQ(form->UsedPrjID, QStringLiteral("P00001"));
  EXPECT_EQ(RegistryRows(QStringLiteral("P00001")), 4);
}

// The digitised position shows the decimals of the coordinates in the type's primary input
// mask; a type whose mask names none keeps the whole position.
TEST_P(LocationCreate, TheDigitisedPositionTakesTheDecimalsOfThePrimaryMask) {
  ShowTree();
  CanCreate();
  QTemporaryDir masksFolder;
  ASSERT_TRUE(masksFolder.isValid());
  // The registration is global and starts without the type's mask; the lines below give it one
  // from a folder of the test's own.
  TGClass_InputMaskRegistration* masks = CreateSystemInputMaskRegistration();
  masks->MaskFolder = masksFolder.path() + u'/';
  {
    // The mask lives only in this block and is saved to a file, so the form has to get it through
    // the registration and not from an object still in memory.
    auto mask = TGClass_Mask::CreateRoot();
    mask->SetDescriptor(QStringLiteral("BOHRMASK"));
    TGClass_MaskPage* page = mask->MaskPages()->AddPage();
    // Different decimals for the two axes reveal a mix-up between X and Y.
    for (auto [field, decimals] : {std::pair{"XCOORD", 1}, std::pair{"YCOORD", 3}}) {
      auto* edit = AddItemOf<TGClass_MaskItem_Edit>(page->MaskItems());
      edit->SetFieldName(QLatin1String(field));
      edit->SetValidationType(VRealV);
      edit->EditValidFloat()->SetMaxPreDecimals(9);
      edit->EditValidFloat()->SetMaxDecimals(decimals);
    }
    // The file is named after the descriptor under which the mask is registered below.
    mask->SaveQuarloClassToFile(masks->MaskFolder + QStringLiteral("BOHRMASK.QBM"));
  }
  masks->AddRegistrationItem(QStringLiteral("BOHRMASK"), QStringLiteral("Borehole"), qmaskt_GeneralData, true);
  // Registering the mask is not enough; this entry ties it to the type, and taking it out again
  // restores the default decimals further down.
  masks->AddToMaskLists(QStringLiteral("BOHRUNG"), QStringLiteral("BOHRMASK"));
  // Declared after the folder and before the forms, so the forms are destroyed first, then the
  // registration, and the folder last.
  struct TFreeMasks {
    ~TFreeMasks() { FreeSystemInputMaskRegistration(); }
  } freeMasks;
  LiveNode()->TreeViewUI_ExpandNode(false);
  auto form = Form<TMethLocationCreate>();
  form->AssignStartParamsText(Ini("1", "P00001"));
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  EXPECT_EQ(form->Spin_X->decimals(), 1);
  EXPECT_EQ(form->Spin_Y->decimals(), 3);
  // Only the digits are compared, because the separators depend on the locale. With three decimals
  // 5600456.5 reads 5600456.500, which leaves 5600456500.
  EXPECT_EQ(form->Spin_Y->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))), QStringLiteral("5600456500"));
  // Without the type's mask the whole position stays.
  masks->DeleteFromMaskLists(QStringLiteral("BOHRUNG"), QStringLiteral("BOHRMASK"));
  // A fresh form, since the first one took its decimals when it loaded the node.
  auto plain = Form<TMethLocationCreate>();
  plain->AssignStartParamsText(Ini("1", "P00001"));
  ASSERT_TRUE(plain->LoadQOMClass(LiveNode()));
  EXPECT_EQ(plain->Spin_X->decimals(), DigitizeDefaultDecimals);
  // One decimal, as in the mask above, would have rounded the quarter away.
  EXPECT_DOUBLE_EQ(plain->Spin_X->value(), 3500123.25);
}

// A type new to the database whose system data types can partly be made at once: the form
// names how many, ticks the box, and the new object brings them into the database.
TEST_P(LocationCreate, ANewTypeBringsTheDataTypesOfItsStandardProgrammes) {
  ShowTree();
  LiveNode()->TreeViewUI_ExpandNode(false);
  // The type goes into the library only. CanCreate is not called, so the database does not know it
  // yet, which is the case under test.
  DefineBorehole(FLibrary);
  TGClass_ObjectType* type = FLibrary->FindObjectType(QStringLiteral("BOHRUNG"), false);
  ASSERT_NE(type, nullptr);
  type->SetCanCreateMesProgramms(true);
  // The data types of the object's own investigation type (that of its general data).
  TGClass_MeasurementDescription* system = CreateSystemMeasurementDescription();
  TGClass_MeasurementInvType* inv = system->InvTypes()->AddInvType(QStringLiteral("000"), mprt_LocReg);
  // Both data types get the same group and one numeric field. The option set for AUT and missing
  // for NOP decides which of them can be made at once.
  for (const auto& [desc, options] : {std::pair{"AUT", 1u << 20}, {"NOP", 0u}}) {
    TGClass_MeasurementDataType* d = system->DataTypes()->AddDataType(QLatin1String(desc));
    d->SetOptions(options);
    d->DisplayName_LocalizeStrings()->SetupNew(QLatin1String(desc));
    TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    g->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Group"));
    auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
    f->SetField_Name(QLatin1String(desc) + QStringLiteral("1"));
    f->SetField_Type(QStringLiteral("N"));
    f->SetField_Len(10);
    f->SetField_Dec(2);
    f->SetField_Grp(QStringLiteral("G01"));
    f->Field_LongLocalizeStrings()->SetupNew(f->Field_Name());
    // The ids differ so that the two parameters cannot collide.
    f->SetParam_ID(options ? 50001 : 50002);
    // Linking a data type to the investigation type is what makes it count in the form's total of
    // two.
    inv->AddDataType(QLatin1String(desc));
  }
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  auto form = Form<TMethLocationCreate>();
  ASSERT_TRUE(form->LoadQOMClass(alpha->GetLocationsNode()));
  ASSERT_TRUE(form->SelectDescriptor(QStringLiteral("BOHRUNG")));
  // One of the two data types can be made at once.
  EXPECT_EQ(form->LBMPE->text(), ResStrFmt(2692, {1, 2}));
  EXPECT_TRUE(form->CBMessProg->isEnabled());
  EXPECT_TRUE(form->CBMessProg->isChecked());
  TGClass_Database* db = LiveNode()->Database();
  // Checked before OK, so that finding AUT afterwards proves that the creation brought it in.
  EXPECT_EQ(db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("AUT")), nullptr);
  form->ButtonOK->click();
  // No question is expected; a dialog that does appear is reported with its text, which tells why
  // the creation stopped.
  for (const auto& asked : FDialogs->Asked) ADD_FAILURE() << asked.Text.toStdString();
  EXPECT_GT(form->CreatedLocID, 0);
  EXPECT_NE(db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("AUT")), nullptr);
  // NOP was counted in the total but is not brought along.
  EXPECT_EQ(db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("NOP")), nullptr);
  FreeSystemMeasurementDescription();
}

TEST_P(LocationCreate, AFullProjectContinuesUnderTheIdTheCreationReturns) {
  {
    // The database is opened directly, ahead of the tree, to write an object with id 9998. It is
    // then closed and dropped from the list, so that the tree opens it afresh and sees the full
    // project.
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    Location(db, "P00001", 9998, "Last", "BOHRUNG");
    db->QuarloClose();
    Databases()->RemoveAllProjects();
  }
  ShowTree();
  CanCreate();
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  auto form = Form<TMethLocationCreate>();
  ASSERT_TRUE(form->LoadQOMClass(alpha->GetLocationsNode()));
  ASSERT_TRUE(form->SelectDescriptor(QStringLiteral("BOHRUNG")));
  PressOK(*form, form->ButtonOK);
  // The object went to another project, whose id the form reports in UsedPrjID. Code that goes on
  // with the id of the chosen project would look in the wrong place.
  EXPECT_NE(form->UsedPrjID, QStringLiteral("P00001"));
  EXPECT_EQ(form->UsedPrjID.size(), 6);
  // Numbering starts again in the project that continues the full one.
  EXPECT_EQ(form->CreatedLocID, 1);
  ASSERT_NE(form->NewObjectNode, nullptr);
  EXPECT_EQ(form->NewObjectNode->PrivPRJID, form->UsedPrjID);
  // Starts as true so that the change made through the reference can be seen.
  bool focus = true;
  form->ExecuteModalOK(focus);
  EXPECT_FALSE(focus);
}

TEST_P(LocationCreate, AProjectClosedToNewObjectsSinceTheFormOpenedGetsNone) {
  ShowTree();
  CanCreate();
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  auto form = Form<TMethLocationCreate>();
  ASSERT_TRUE(form->LoadQOMClass(alpha->GetLocationsNode()));
  ASSERT_TRUE(form->SelectDescriptor(QStringLiteral("BOHRUNG")));
  // The project is closed after the form has accepted it, so the check made on loading cannot
  // catch this; OK has to look again.
  LiveNode()->Database()->GetProjectList()->FindProjectParams(QStringLiteral("P00001"))->SetOption(prjopt_IsReadOnly,
                                                                                                    true);
  PressOK(*form, form->ButtonOK);
  // After the refusal the form can still be used.
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  // White space is evened out on both sides, so line breaks in the message do not matter.
  EXPECT_EQ(FDialogs->Asked[0].Text.simplified(), ResStr(2621).simplified());
  EXPECT_EQ(RegistryRows(QStringLiteral("P00001")), 3);
}

TEST_P(LocationCreate, TheYearListRunsToTheClocksYear) {
  ShowTree();
  CanCreate();
  LiveNode()->TreeViewUI_ExpandNode(false);
  // Has to be set before the form loads its node, because the year list belongs to the
  // information-request type only.
  InfoRequestObjectType() = QStringLiteral("BOHRUNG");
  SetNowClock([] { return QDateTimeToDateTime(QDateTime(QDate(2031, 3, 4), QTime(10, 0))); });
  auto form = Form<TMethLocationCreate>();
  form->AssignStartParamsText(Ini("1", "P00001"));
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  EXPECT_TRUE(form->CBD_Year->isVisibleTo(form.get()));
  EXPECT_EQ(form->CBD_Year->itemText(0), QStringLiteral("1990"));
  EXPECT_EQ(form->CBD_Year->currentText(), QStringLiteral("2031"));
  // From 1990 to 2031, both years included, makes 42 entries.
  EXPECT_EQ(form->CBD_Year->count(), 2031 - 1990 + 1);
  // The information-request type is never fixed nor created without the form.
  EXPECT_TRUE(form->PNDestination->isVisibleTo(form.get()));
  // P00001 has six characters and would be fixed for any other type.
  EXPECT_FALSE(form->ExecuteWithoutShow());
}

TEST_P(LocationCreate, TheInformationRequestNumberingCountsOnFromTheRegister) {
  ShowTree();
  CanCreate();
  TGClass_Database* db = LiveNode()->Database();
  // The register table of the request type, with one request of 2031 on sheet "0001".
  TGClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
  TGClass_TableStructure* reg = defs->AddCoreTableStructure(QStringLiteral("BOAUSK"));
  reg->Description()->SetTab_Type(50);
  for (const char* f : {"LOCID", "RECID", "JAHR", "LFD_NR", "TK4_LFD"})
    reg->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("N"), 10, 0);
  // The sheet is a text field, so that "0001" keeps its leading zeros.
  reg->FieldDefs()->AddField(QStringLiteral("TK4"), QStringLiteral("C"), 10, 0);
  TGClass_ObjectType* type = defs->FindObjectType(QStringLiteral("BOHRUNG"), false);
  type->AddCoreTableDescriptor(QStringLiteral("BOAUSK"));
  // Creates the type's tables from the structure just attached, so it has to run before the insert
  // below.
  db->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
  // The request lies in P00002 while the new object goes to P00001, so the numbering is shown to
  // count across projects.
  db->QXODatabase()->ExecuteSQL(
      QStringLiteral("INSERT INTO ") + db->SQL_GetTableName(QStringLiteral("LOC_BOAUSK")) +
      QStringLiteral(" (PRJ_ID, LOCID, RECID, JAHR, LFD_NR, TK4, TK4_LFD) VALUES ('P00002', 1, 1, 2031, 7, '0001', 12)"));
  InfoRequestObjectType() = QStringLiteral("BOHRUNG");
  InfoRequestRegisterStructure() = QStringLiteral("BOAUSK");
  SetNowClock([] { return QDateTimeToDateTime(QDateTime(QDate(2031, 3, 4), QTime(10, 0))); });
  auto form = Form<TMethLocationCreate>();
  form->AssignStartParamsText(Ini("1", "P00001"));
  int ready = 0;
  // Counts the calls, so that a second notification would be noticed as well as a missing one.
  form->DigitizeData()->OnDigitizeReady = [&](QObject*) { ++ready; };
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  // The sheet's counter goes from 12 to 0013, and the year's counter from 7 to 0008.
  EXPECT_EQ(form->EDName->text(), QStringLiteral("0001-9-0013-2031-0008"));
  EXPECT_TRUE(form->EDName->isReadOnly());
  EXPECT_EQ(form->DigitizeData()->Typ, QStringLiteral("B"));
  // Another year starts at 1.
  form->CBD_Year->setCurrentText(QStringLiteral("2030"));
  // Only the last counter belongs to the year: 2030 has no request and starts at 0001, while the
  // sheet's counter stays at 0013.
  EXPECT_EQ(form->EDName->text(), QStringLiteral("0001-9-0013-2030-0001"));
  // Going back has to restore the first number, which is the one stored below.
  form->CBD_Year->setCurrentText(QStringLiteral("2031"));
  PressOK(*form, form->ButtonOK);
  EXPECT_EQ(form->UsedPrjID, QStringLiteral("P00001"));
  // The key is the project id, the object id padded to four digits and a fixed ending; id 4 would
  // give P000010004ASK000.
  EXPECT_EQ(form->DigitizeData()->Invid, QStringLiteral("P00001") +
                                            QStringLiteral("%1").arg(form->CreatedLocID, 4, 10, QChar(u'0')) +
                                            QStringLiteral("ASK000"));
  EXPECT_EQ(ready, 1);
  // The generated number is stored as the short name, although the start parameters carry
  // SHORTNAME=D1.
  EXPECT_EQ(Values(*db, QStringLiteral("SELECT SHORTNAME FROM QUARLO_LOC_BOGEN WHERE PRJ_ID = ? AND LOCID = ?"),
                   {QStringLiteral("P00001"), form->CreatedLocID}),
            QStringList{"0001-9-0013-2031-0008"});
}

TEST_P(LocationCreate, Pictures) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures are made on SQLite";
  ShowTree();
  CanCreate();
  LiveNode()->TreeViewUI_ExpandNode(false);
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    // Set before the forms are made, so that they take their captions in this language.
    UserLanguage = language;
    const QString suffix = language == gstr_german ? QStringLiteral("_de") : QString();
    auto help = Form<TMethLocationCreate>();
    // This mode needs no node, so the form shows its normal layout without LoadQOMClass.
    help->SetHelpCtrlClassMode(true);
    // The titles above the type list and the measurement programmes, shown in normal mode.
    help->ensurePolished();
    EXPECT_EQ(help->TracingCaption1->text(), ResStr(2327));
    EXPECT_EQ(help->TracingCaption2->text(), ResStr(2686));
    EXPECT_TRUE(help->TracingCaption1->isVisibleTo(help.get()));
    EXPECT_TRUE(help->TracingCaption2->isVisibleTo(help.get()));
    EXPECT_FALSE(SaveTestPicture(*help, QStringLiteral("methods_location_create") + suffix).isEmpty());
    auto dig = Form<TMethLocationCreate>();
    // The longer project id keeps the project list in the picture; with six characters it would be
    // hidden.
    dig->AssignStartParamsText(Ini("1", "P00002XY"));
    ASSERT_TRUE(dig->LoadQOMClass(LiveNode()));
    EXPECT_FALSE(SaveTestPicture(*dig, QStringLiteral("methods_location_create_digitise") + suffix).isEmpty());
  }
  // The language is global and is set back to English for the tests that follow.
  UserLanguage = gstr_english;
}

// Runs the suite's TEST_P tests once on each of the listed servers; Pictures skips itself on those
// other than SQLite.
INSTANTIATE_TEST_SUITE_P(Servers, LocationCreate, QUARLO_NAVIGATION_SERVERS);
}  // namespace
