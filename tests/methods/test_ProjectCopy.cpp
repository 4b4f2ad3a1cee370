// Copying projects on the live servers: within one database only after Yes to 2553, with a
// new id and a new global identifier; into another database (SQLite files) a new id and the
// same identifier; no document data disables that option; collisions of global identifiers
// refuse before any write; a failure in the middle of a copy leaves the target as before;
// copying all projects stops with 1986 at an id the target has and counts finished projects.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QSqlDatabase>
#include <QListWidget>
#include <QTreeWidget>

#include "MethodsTestSupport.h"
#include "ui/Quarlo.Controls.h"
#include "base/EXT_EXC.h"
#include "database/TG_DatabaseSettings.h"
#include "config/TG_DatabaseSettingsDocuments.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/TG_ValueLists.h"
#include "exchange/conversion/TG_DataTypeDiffsCheck.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "methods/Meth_ProjectCopy.h"
#include "methods/MethodFormParts.h"
#include "support/TestPictures.h"
#include "ui/QuarloModalRun.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "support/DialogButtons.h"
#include "ui/QuarloActiveMethods.h"

namespace {
class ProjectCopy : public MethodsTest {
 protected:
  void TearDown() override {
    SetNamedDialog(QLatin1String(kShowDataTypeDiffsDialogName), {});
    MethodsTest::TearDown();
  }
  template <class F>
  std::unique_ptr<F, void (*)(F*)> Form() {
    auto form = std::unique_ptr<F, void (*)(F*)>(new F, [](F* f) {
      f->Finalize();
      delete f;
    });
    form->Initialize();
    return form;
  }
  // A second database "OTHER" (an SQLite file) with the project P00002 "Other beta".
  void AddOther() { AddOtherDatabase("P00002", "Other beta"); }
  // The rows of every table of a database, by table name (the driver's own list).
  static QMap<QString, int> AllRows(TGClass_Database& ADB) {
    QMap<QString, int> out;
    for (const QString& t : ADB.QXODatabase()->NativeFDConnection().tables(QSql::Tables)) {
      const QStringList v = Values(ADB, QStringLiteral("SELECT COUNT(*) FROM ") + t);
      out[t.toUpper()] = v.size() == 1 ? v.first().toInt() : -1;
    }
    return out;
  }
  TQOMDB_Database* Node(const char* AName) { return FRoot->FindDatabaseByName(QLatin1String(AName)); }
  // Every database node opened, the borehole type in each.
  void OpenAll() {
    // Gamma's type has no definition here: it cannot be loaded for a copy.
    LiveNode()->TreeViewUI_ExpandNode(false);
    LiveNode()->Database()->QXODatabase()->ExecuteSQL(
        QStringLiteral("DELETE FROM QUARLO_LOC_LOCREG WHERE LOCTYPE = 'SNUISAG'"));
    for (TQOMDB_Database* d : FRoot->DatabaseNodes()) {
      d->TreeViewUI_ExpandNode(false);
      DefineBorehole(d->Database()->ObjectTypeDefinitions());
      d->Database()->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
    }
    DefineBorehole(FLibrary);
  }
  // The ids in the project manager's table.
  static QStringList Managed(TGClass_Database& ADB, const QString& AWhat = QStringLiteral("PRJ_ID"),
                             const QString& AWhere = QString()) {
    return Values(ADB, QStringLiteral("SELECT ") + AWhat + QStringLiteral(" FROM ") +
                           ADB.QXODatabase()->QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR")) + AWhere +
                           QStringLiteral(" ORDER BY PRJ_ID"));
  }
  static QStringList Ids(TGClass_Database& ADB) {
    return Values(ADB, QStringLiteral("SELECT PRJ_ID FROM QUARLO_LOC_LOCREG GROUP BY PRJ_ID ORDER BY PRJ_ID"));
  }
  void SelectTarget(TMethProjectCopy& AForm, const char* AName) {
    AForm.DBCBox->setCurrentIndex(AForm.DBCBox->findData(QLatin1String(AName), Qt::UserRole, Qt::MatchFixedString));
    AForm.DBCBoxClick();
  }
};

TEST_P(ProjectCopy, WithinOneDatabaseOnlyAfterYesAndWithANewIdAndIdentifier) {
  ShowTree();
  OpenAll();
  TQOMDB_Database* live = LiveNode();
  TQOMDB_Project* alpha = live->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  const QString guid = alpha->ProjectGUID();
  auto form = Form<TMethProjectCopy>();
  EXPECT_FALSE(form->LoadQOMClass(live)) << "a project node only";
  ASSERT_TRUE(form->LoadQOMClass(alpha));
  form->FormActivate();
  EXPECT_EQ(form->DestQOMDB_Database, live);
  EXPECT_EQ(form->EPrjName->text(), ResStr(2362) + QStringLiteral(" Alpha project"));
  // No document data: the option is off and cannot be switched on.
  EXPECT_TRUE(form->FOptionNodeADC->isDisabled());
  EXPECT_EQ(form->FOptionNodeADC->checkState(0), Qt::Unchecked);
  EXPECT_TRUE(form->FOptionNodeVersions->isHidden());
  FDialogs->Answers = {mrNo};
  PressOK(*form, form->ButtonOK);
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  EXPECT_EQ(FDialogs->Asked[0].Text.simplified(), ResStr(2553).simplified());
  EXPECT_EQ(live->ProjectNodes().size(), 2);
  FDialogs->Answers = {mrYes};
  PressOK(*form, form->ButtonOK);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  const QString id = form->CopiedPrjID;
  ASSERT_FALSE(id.isEmpty());
  EXPECT_NE(id, QStringLiteral("P00001"));
  TQOMDB_Project* copy = live->SearchProjektKnoten(id);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->ProjectGUID(), guid);
  EXPECT_EQ(RegistryRows(id), RegistryRows(QStringLiteral("P00001")));
}

// Projects stored with ids shorter than six characters ("AB12", and "?AB12", which the
// project list shows as "??AB12" too), each borehole saved with general data and a document,
// copied through the project node's method button and OK (Yes within one database): the
// copy's project-manager row, the object's registry row, general data and document arrive
// under the copy's id, and the source keeps all of its own.
TEST_P(ProjectCopy, AProjectWithAShortStoredIdIsCopiedWholeUnderTheNewId) {
  const QStringList stored{QLatin1String(kShortID), QStringLiteral("?AB12")};
  StoreShortProject(stored[0]);
  StoreShortProject(stored[1], QStringLiteral("{AB120000-1111-2222-3333-555555555555}"));
  const bool otherDatabase = GetParam() == TTestServer::SQLite;  // the second database is an SQLite file
  if (otherDatabase) AddOther();
  TQOMDB_Database* live = OpenObjectManager();
  ASSERT_NE(live, nullptr);
  FManager->show();
  auto* root = QuarloDynCast<TQOMDB_Databases>(FManager->Root());
  for (TQOMDB_Database* d : root->DatabaseNodes()) {
    d->TreeViewUI_ExpandNode(false);
    ASSERT_TRUE(d->Database()->IsOpen());
    DefineBorehole(d->Database()->ObjectTypeDefinitions());
    d->Database()->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
    d->Database()->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  }
  DefineBorehole(FLibrary);
  TGClass_Database* data = live->Database();
  QMap<QString, QStringList> sources;
  for (const QString& shortID : stored) {
    SaveShortObjectData(*data, shortID);
    const QString invid = shortID + QStringLiteral("0001000000");
    sources[shortID] = ProjectHolds(*data, shortID);
    ASSERT_EQ(sources[shortID], QStringList({"Short project", invid, "Kappa borehole", "1001", invid}));
  }
  QList<std::pair<QString, QList<int>>> targets{{QStringLiteral("LIVE"), {mrYes}}};
  if (otherDatabase) targets.append({QStringLiteral("OTHER"), {}});
  for (const QString& shortID : stored) {
    for (const auto& [targetName, answers] : targets) {
      SCOPED_TRACE((shortID + QStringLiteral(" into ") + targetName).toStdString());
      TQOMDB_Project* project = live->SearchProjektKnoten(shortID);
      ASSERT_NE(project, nullptr);
      project->TreeViewUI_SelectNode();
      ASSERT_TRUE(ClickMethodButton(*FManager, CWT_ProjectCopy));
      auto* form = qobject_cast<TMethProjectCopy*>(ActiveMethods().FindActiveMethodForm(CWT_ProjectCopy));
      ASSERT_NE(form, nullptr);
      ASSERT_FALSE(form->FOptionNodeADC->isDisabled()) << "the project has a document";
      ASSERT_EQ(form->FOptionNodeADC->checkState(0), Qt::Checked);
      SelectTarget(*form, targetName.toLatin1().constData());
      FDialogs->Answers = answers;
      ClickAsUser(form->ButtonOK);
      const QString id = form->CopiedPrjID;
      for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
      ASSERT_EQ(id.size(), 6) << "no copy made";
      TQOMDB_Database* target = root->FindDatabaseByName(targetName);
      ASSERT_NE(target->SearchProjektKnoten(id), nullptr);
      const QString copied = id + QStringLiteral("0001000000");
      EXPECT_EQ(ProjectHolds(*target->Database(), id),
                QStringList({ResStr(2362) + QStringLiteral(" Short project"), copied, "Kappa borehole", "1001", copied}));
      for (const QString& s : stored) EXPECT_EQ(ProjectHolds(*data, s), sources[s]) << "the sources stay whole";
    }
  }
}

TEST_P(ProjectCopy, IntoAnotherDatabaseANewIdAndTheSameIdentifierThenCollisionsRefuse) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the second database is an SQLite file";
  AddOther();
  ShowTree();
  OpenAll();
  TQOMDB_Project* alpha = LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  const QString guid = alpha->ProjectGUID();
  TGClass_Database* other = Node("OTHER")->Database();
  {
    auto form = Form<TMethProjectCopy>();
    ASSERT_TRUE(form->LoadQOMClass(alpha));
    form->FormActivate();
    SelectTarget(*form, "OTHER");
    ASSERT_EQ(form->DestQOMDB_Database, Node("OTHER"));
    PressOK(*form, form->ButtonOK);
    EXPECT_TRUE(FDialogs->Asked.isEmpty()) << "no question for another database";
    ASSERT_FALSE(form->CopiedPrjID.isEmpty());
    EXPECT_NE(form->CopiedPrjID, QStringLiteral("P00001"));
    TQOMDB_Project* copy = Node("OTHER")->SearchProjektKnoten(form->CopiedPrjID);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ProjectGUID(), guid);
  }
  const QStringList before = Ids(*other);
  // The objects are there now: a second copy collides and writes nothing.
  alpha = LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"));
  auto again = Form<TMethProjectCopy>();
  ASSERT_TRUE(again->LoadQOMClass(alpha));
  again->FormActivate();
  SelectTarget(*again, "OTHER");
  int shown = 0;
  SetQuarloModalRunner([&](QDialog& ADlg) {
    if (auto* d = qobject_cast<TDlgShowCopyDiffs*>(&ADlg)) {
      ++shown;
      EXPECT_GT(d->OTList->topLevelItemCount(), 0);
      EXPECT_FALSE(SaveTestPicture(*d, QStringLiteral("methods_copy_diffs")).isEmpty());
    }
    return int(QDialog::Accepted);
  });
  PressOK(*again, again->ButtonOK);
  SetQuarloModalRunner({});
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(again->CopiedPrjID.isEmpty());
  EXPECT_EQ(Ids(*other), before);
}

// A data type of the copied objects that the target lacks is shown in the data-type
// differences dialog: cancelled, nothing is copied; proceeding, the copy takes the options as
// the dialog left them.
TEST_P(ProjectCopy, AMissingDataTypeAsksTheDifferencesDialogAndItsChoiceReachesTheCopy) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the second database is an SQLite file";
  AddOther();
  ShowTree();
  OpenAll();
  TGClass_MeasurementDescription* m = LiveNode()->Database()->MeasurementDescription();
  ASSERT_NE(m, nullptr);
  TGClass_MeasurementDataType* type = m->DataTypes()->AddDataType(QStringLiteral("ZW"));
  type->SetDataTypeName(QStringLiteral("Water analysis"));
  TGClass_MeasurementInvType* inv = m->InvTypes()->FindInvType(QStringLiteral("000"));
  if (!inv) inv = m->InvTypes()->AddInvType(QStringLiteral("000"), TMesPointRegType(0));
  inv->DataTypes()->AddString(QStringLiteral("ZW"));
  int shown = 0;
  bool proceed = false;
  TAddObjectOptions passed = 0;
  SetNamedDialog(QLatin1String(kShowDataTypeDiffsDialogName),
                 [&](TGClass_MeasurementDataTypeDiffs& ADiffs, const QString& AName, TAddObjectOptions& AOptions) {
                   ++shown;
                   EXPECT_EQ(AName, QStringLiteral("OTHER"));
                   bool missing = false;
                   for (TGClass_MeasurementDataTypeDiff* d : ItemsOf<TGClass_MeasurementDataTypeDiff>(&ADiffs))
                     missing = missing || d->DataTypeDiffType() == measdtdt_DataTypeMissing;
                   EXPECT_TRUE(missing);
                   passed = AOptions;
                   AOptions &= ~(MeasurementOption_AddMissingDataTypes | MeasurementOption_AddMissingMesParameters);
                   AOptions |= MeasurementOption_SkipEmptyDataTypes;
                   return proceed;
                 });
  TGClass_Database* other = Node("OTHER")->Database();
  const QStringList before = Ids(*other);
  TQOMDB_Project* alpha = LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  {
    auto form = Form<TMethProjectCopy>();
    ASSERT_TRUE(form->LoadQOMClass(alpha));
    form->FormActivate();
    SelectTarget(*form, "OTHER");
    ASSERT_EQ(form->FOptionNodeMES->checkState(0), Qt::Checked);
    PressOK(*form, form->ButtonOK);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(passed, TAddObjectOptions(448));
    EXPECT_TRUE(form->CopiedPrjID.isEmpty());
    EXPECT_EQ(Ids(*other), before) << "cancelled in the dialog: nothing copied";
  }
  proceed = true;
  alpha = LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"));
  auto form = Form<TMethProjectCopy>();
  ASSERT_TRUE(form->LoadQOMClass(alpha));
  form->FormActivate();
  SelectTarget(*form, "OTHER");
  PressOK(*form, form->ButtonOK);
  EXPECT_EQ(shown, 2);
  // The options the copy runs with (the data type made here in memory only has no stored
  // tables, so the copy itself stops at it).
  EXPECT_EQ(form->AddObjectOptions,
            TAddObjectOptions(MeasurementOption_HandleMeasurements | MeasurementOption_SkipEmptyDataTypes));
}

// A target that was open before the copy holds its measurement tables as they were read
// then: both copy forms read them again, so the comparison sees what the target stores.
TEST_P(ProjectCopy, ATargetOpenedBeforeIsComparedByItsStoredMeasurementTables) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the second database is an SQLite file";
  AddOther();
  ShowTree();
  OpenAll();
  // "ZW" in memory in both databases, stored in neither.
  for (TGClass_Database* d : {LiveNode()->Database(), Node("OTHER")->Database()}) {
    TGClass_MeasurementDescription* m = d->MeasurementDescription();
    ASSERT_NE(m, nullptr);
    m->DataTypes()->AddDataType(QStringLiteral("ZW"))->SetDataTypeName(QStringLiteral("Water analysis"));
    TGClass_MeasurementInvType* inv = m->InvTypes()->FindInvType(QStringLiteral("000"));
    if (!inv) inv = m->InvTypes()->AddInvType(QStringLiteral("000"), TMesPointRegType(0));
    inv->DataTypes()->AddString(QStringLiteral("ZW"));
  }
  int shown = 0;
  SetNamedDialog(QLatin1String(kShowDataTypeDiffsDialogName),
                 [&](TGClass_MeasurementDataTypeDiffs& ADiffs, const QString&, TAddObjectOptions&) {
                   ++shown;
                   bool missing = false;
                   for (TGClass_MeasurementDataTypeDiff* d : ItemsOf<TGClass_MeasurementDataTypeDiff>(&ADiffs))
                     missing = missing || (d->DataTypeDiffType() == measdtdt_DataTypeMissing);
                   EXPECT_TRUE(missing);
                   return false;
                 });
  // No other dialog comes (a copy made anyway would show the collisions of the second one).
  int modals = 0;
  SetQuarloModalRunner([&](QDialog&) {
    ++modals;
    return int(QDialog::Rejected);
  });
  struct TRunner {
    ~TRunner() { SetQuarloModalRunner({}); }
  } runner;
  TGClass_Database* other = Node("OTHER")->Database();
  const QStringList before = Ids(*other);
  {
    auto form = Form<TMethProjectCopy>();
    ASSERT_TRUE(form->LoadQOMClass(LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"))));
    form->FormActivate();
    SelectTarget(*form, "OTHER");
    PressOK(*form, form->ButtonOK);
    EXPECT_EQ(shown, 1) << "the target's stored tables lack ZW";
    EXPECT_TRUE(form->CopiedPrjID.isEmpty());
  }
  EXPECT_EQ(other->MeasurementDescription()->DataTypes()->FindDataType(QStringLiteral("ZW")), nullptr);
  // Once more for the copy of all projects, "ZW" in the target's memory again.
  other->MeasurementDescription()->DataTypes()->AddDataType(QStringLiteral("ZW"));
  auto form = Form<TMethProjectCopyAll>();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  form->DBListView->setCurrentItem(form->DBListView->Item(0));
  ASSERT_EQ(form->DestDB, Node("OTHER"));
  PressOK(*form, form->ButtonOK);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(form->CopiedCount, 0);
  EXPECT_EQ(Ids(*other), before) << "refused in the dialog: nothing copied";
  EXPECT_EQ(modals, 0);
}

// The layer-description versions of the project's "ABDBSEP3" objects stand under "Layer
// data" by their long text, their code beside it.
TEST_P(ProjectCopy, TheLayerDataVersionsShowTheirLongTexts) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the version table is made on SQLite";
  ShowTree();
  OpenAll();
  TGClass_Database* live = LiveNode()->Database();
  Location(live, "P00001", 7, "Layered", "ABDBSEP3");
  const QString titles = live->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_S3SCHTIT"));
  live->QXODatabase()->ExecuteSQL(QStringLiteral("CREATE TABLE ") + titles +
                                  QStringLiteral(" (PRJ_ID VARCHAR(6), LOCID INTEGER, INTGRUPPE VARCHAR(10))"));
  for (const char* version : {"V2", "V1", "V1"})
    live->QXODatabase()->ExecuteSQL(QStringLiteral("INSERT INTO ") + titles +
                                    QStringLiteral(" VALUES ('P00001', 7, '%1')").arg(QLatin1String(version)));
  struct TRegistration {
    TGClass_DictionaryRegistration* Reg = CreateDictionaryRegistrationRoot();
    ~TRegistration() { FreeDictionaryRegistrationRoot(); }
  } registration;
  TGClass_DictionaryRegistrationItem* item =
      registration.Reg->AddRegistrationItem(QStringLiteral("S3INTGRP"), QStringLiteral("Versions"), QString(), 0, 0);
  TGClass_DictionaryCode* code = AddItemOf<TGClass_DictionaryCode>(registration.Reg->AddLoadedDictionaryFor(*item)->Codes());
  code->SetCode(QStringLiteral("V1"));
  code->SetDefaultLong(QStringLiteral("First drilling campaign"));
  auto form = Form<TMethProjectCopy>();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"))));
  form->FormActivate();
  ASSERT_FALSE(form->FOptionNodeVersions->isHidden());
  QStringList shown;
  for (int i = 0; i < form->FOptionNodeVersions->childCount(); ++i) {
    const QTreeWidgetItem* v = form->FOptionNodeVersions->child(i);
    shown << v->text(0) + u'|' + v->text(1);
    EXPECT_EQ(v->checkState(0), Qt::Checked);
  }
  // A code the dictionary does not know shows itself.
  EXPECT_EQ(shown, QStringList({"First drilling campaign|V1", "V2|V2"}));
}

TEST_P(ProjectCopy, AFailureInTheMiddleLeavesTheTargetAsBefore) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the failure is planted by an SQLite trigger";
  AddOther();
  ShowTree();
  OpenAll();
  TGClass_Database* other = Node("OTHER")->Database();
  // The second object's registry row fails.
  other->QXODatabase()->ExecuteSQL(
      QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON QUARLO_LOC_LOCREG WHEN NEW.LOCID = 2 "
                     "BEGIN SELECT RAISE(ABORT, 'planted failure'); END"));
  const QStringList projects = Managed(*other);
  ASSERT_EQ(projects, QStringList{"P00002"});
  const QMap<QString, int> rows = AllRows(*other);
  auto form = Form<TMethProjectCopy>();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"))));
  form->FormActivate();
  SelectTarget(*form, "OTHER");
  // The user's click: the failure is shown, the copy taken back.
  QStringList shown;
  const TUIOnShowException before = QuarloUIBridge().UIOnShowException();
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& E) { shown << QString::fromUtf8(E.what()); });
  PressOK(*form, form->ButtonOK);
  QuarloUIBridge().SetUIOnShowException(before);
  EXPECT_EQ(shown.size(), 1);
  // Every table as before (the new project's registration, its first object, all).
  EXPECT_EQ(AllRows(*other), rows);
  EXPECT_FALSE(other->QXODatabase()->InTransaction());
  // The project list in memory names only the project that is there.
  QStringList listed;
  for (TGClass_ProjectParams* p : other->ProjectList()->Projects()) listed << p->PrjID();
  EXPECT_EQ(listed, projects);
  EXPECT_EQ(Managed(*other), projects);
  EXPECT_EQ(Ids(*other), QStringList{});
  EXPECT_EQ(Node("OTHER")->ProjectNodes().size(), 1);
  EXPECT_EQ(RegistryRows(QStringLiteral("P00001")), 2) << "the source keeps its objects";
}

TEST_P(ProjectCopy, CopyAllStopsWith1986AtAnIdTheTargetHas) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the second database is an SQLite file";
  AddOther();
  ShowTree();
  OpenAll();
  // A database of the list without a connection is no target: its node is not listed.
  auto* unlinked = AddItemOf<TGClass_Database>(Databases());
  unlinked->SetDatabaseName(QStringLiteral("UNLINKED"));
  ASSERT_NE(FRoot->AddNewDB(int(Databases()->Databases().size()) - 1), nullptr);
  auto form = Form<TMethProjectCopyAll>();
  EXPECT_FALSE(form->LoadQOMClass(LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"))));
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  // The other database, as the databases node lists it.
  ASSERT_EQ(form->DBListView->Count(), 1);
  EXPECT_EQ(form->DBListView->Item(0)->text(0), Node("OTHER")->GetUserClassName());
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  form->DBListView->setCurrentItem(form->DBListView->Item(0));
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  EXPECT_EQ(form->DestDB, Node("OTHER"));
  // The user's click: the program shows the stop (P00002 exists in the target).
  QList<int> shown;
  const TUIOnShowException before = QuarloUIBridge().UIOnShowException();
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& E) {
    const auto* error = dynamic_cast<const EQuarloError*>(&E);
    shown << (error ? int(error->QXError()) : -1);
  });
  PressOK(*form, form->ButtonOK);
  QuarloUIBridge().SetUIOnShowException(before);
  EXPECT_EQ(shown, QList<int>{1986}) << "P00002 exists in the target";
  EXPECT_EQ(form->CopiedCount, 1);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // Both databases are closed after the failure too; opened again, the target shows what
  // was copied before it.
  EXPECT_FALSE(LiveNode()->Database()->IsOpen());
  EXPECT_FALSE(Node("OTHER")->Database()->IsOpen());
  Node("OTHER")->TreeViewUI_ExpandNode(false);
  TGClass_Database* other = Node("OTHER")->Database();
  ASSERT_TRUE(other->IsOpen());
  EXPECT_EQ(Managed(*other, QStringLiteral("PRJ_NAME"), QStringLiteral(" WHERE PRJ_ID = 'P00002'")),
            QStringList{"Other beta"});
  EXPECT_EQ(Managed(*other), QStringList({"P00001", "P00002"}));
  EXPECT_EQ(Values(*other, QStringLiteral("SELECT COUNT(*) FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = 'P00001'")),
            QStringList{"2"});
  EXPECT_EQ(Values(*other, QStringLiteral("SELECT COUNT(*) FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = 'P00002'")),
            QStringList{"0"});
}

// Copied, both databases hold the same projects: both are closed, and the count is shown.
TEST_P(ProjectCopy, CopyAllClosesBothDatabasesAndCountsTheProjects) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the second database is an SQLite file";
  AddOtherDatabase("P00007", "Other seven");
  ShowTree();
  OpenAll();
  auto form = Form<TMethProjectCopyAll>();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  form->DBListView->setCurrentItem(form->DBListView->Item(0));
  ASSERT_EQ(form->DestDB, Node("OTHER"));
  PressOK(*form, form->ButtonOK);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->CopiedCount, 2);
  ASSERT_FALSE(FDialogs->Asked.isEmpty());
  EXPECT_EQ(FDialogs->Asked.last().Text, ResStrFmt(2565, {2}));
  EXPECT_EQ(FDialogs->Asked.last().Caption, ResStr(2558));
  for (const char* name : {"LIVE", "OTHER"}) {
    TQOMDB_Database* node = Node(name);
    EXPECT_FALSE(node->Database()->IsOpen()) << name;
    EXPECT_TRUE(node->ProjectNodes().isEmpty()) << name;
  }
  Node("OTHER")->TreeViewUI_ExpandNode(false);
  QStringList ids;
  for (TQOMDB_Project* p : Node("OTHER")->ProjectNodes()) ids << p->ProjectParams()->PrjID();
  ids.sort();
  EXPECT_EQ(ids, QStringList({"P00001", "P00002", "P00007"}));
}

// A source with the extended project manager and a target with projects whose project
// manager lacks the extended details: both copies stop with 3294 before anything is written.
TEST_P(ProjectCopy, ATargetWithoutTheExtendedDetailsRefusesACopyOfAnExtendedSource) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the second database is an SQLite file";
  AddOther();
  ShowTree();
  OpenAll();
  LiveNode()->Database()->ForceExtendedProjectManager = true;
  TGClass_Database* other = Node("OTHER")->Database();
  const QStringList before = Ids(*other);
  auto refused = [&](const char* AWhich) {
    ASSERT_FALSE(FDialogs->Asked.isEmpty()) << AWhich;
    EXPECT_EQ(FDialogs->Asked.last().Text.simplified(), ResStr(3294).simplified()) << AWhich;
    EXPECT_EQ(FDialogs->Asked.last().Caption, ResStr(2313)) << AWhich;
    EXPECT_EQ(FDialogs->Asked.last().DlgType, mtError) << AWhich;
    EXPECT_EQ(Ids(*other), before) << AWhich;
    FDialogs->Asked.clear();
  };
  {
    auto form = Form<TMethProjectCopy>();
    ASSERT_TRUE(form->LoadQOMClass(LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"))));
    form->FormActivate();
    SelectTarget(*form, "OTHER");
    PressOK(*form, form->ButtonOK);
    refused("one project");
    EXPECT_EQ(form->result(), 0);
  }
  {
    auto form = Form<TMethProjectCopyAll>();
    ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
    form->DBListView->setCurrentItem(form->DBListView->Item(0));
    PressOK(*form, form->ButtonOK);
    refused("all projects");
    EXPECT_EQ(form->CopiedCount, 0);
    EXPECT_TRUE(other->IsOpen());
  }
  // A target whose project manager has them takes the copy.
  other->ForceExtendedProjectManager = true;
  auto form = Form<TMethProjectCopy>();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"))));
  form->FormActivate();
  SelectTarget(*form, "OTHER");
  FDialogs->Answers = {mrNo};
  PressOK(*form, form->ButtonOK);
  EXPECT_FALSE(form->CopiedPrjID.isEmpty());
  for (const TMessageDlgRequest& asked : FDialogs->Asked)
    EXPECT_NE(asked.Text.simplified(), ResStr(3294).simplified());
}

// The standard face leaves the panel of the extended face out and is that much shorter; the
// extended face shows the project's details with "Copy of" before its name.
TEST_P(ProjectCopy, EachFaceShowsItsOwnDetails) {
  ShowTree();
  OpenAll();
  TQOMDB_Project* alpha = LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  auto standard = Form<TMethProjectCopy>();
  const int full = standard->height();
  ASSERT_TRUE(standard->LoadQOMClass(alpha));
  EXPECT_FALSE(standard->PNHide->isVisibleTo(standard.get()));
  EXPECT_TRUE(standard->GBDefault->isVisibleTo(standard.get()));
  EXPECT_LT(standard->height(), full);
  EXPECT_EQ(standard->EPrjName->text(), ResStr(2362) + QStringLiteral(" Alpha project"));
  // The labels of the standard face, "+:" as on the project form.
  auto* rows = qobject_cast<QFormLayout*>(standard->GBDefault->layout());
  ASSERT_NE(rows, nullptr);
  auto label = [&](QWidget* AField) {
    auto* l = qobject_cast<QLabel*>(rows->labelForField(AField));
    return l ? l->text() : QString();
  };
  EXPECT_EQ(label(standard->EPrjName), ResStr(2046));
  EXPECT_EQ(label(standard->EPrjAlias), WithColon(ResStr(2047)));
  EXPECT_EQ(label(standard->EPrjAutor), WithColon(ResStr(2048)));
  LiveNode()->Database()->ForceExtendedProjectManager = true;
  alpha->ProjectParams()->GetEnhancedProjectParams()->SetText(QString());
  for (const char* e : {"R-17", "Quay wall", "Port authority"})
    alpha->ProjectParams()->GetEnhancedProjectParams()->AddString(QLatin1String(e));
  auto extended = Form<TMethProjectCopy>();
  ASSERT_TRUE(extended->LoadQOMClass(alpha));
  EXPECT_TRUE(extended->PNHide->isVisibleTo(extended.get()));
  EXPECT_FALSE(extended->GBDefault->isVisibleTo(extended.get()));
  EXPECT_EQ(extended->height(), full);
  EXPECT_EQ(extended->EDF_Name->text(), ResStr(2362) + QStringLiteral(" Alpha project"));
  EXPECT_EQ(extended->EDF_Autor->text(), alpha->ProjectParams()->PrjAuthor());
  EXPECT_EQ(extended->EDF_Report->text(), QStringLiteral("R-17"));
  EXPECT_EQ(extended->EDF_Title->text(), QStringLiteral("Quay wall"));
  EXPECT_EQ(extended->EDF_Client->text(), QStringLiteral("Port authority"));
  // No client dictionary: its list is off and the client is typed.
  EXPECT_FALSE(extended->EDF_BB_Client->isEnabled());
  extended->FormActivate();
  EXPECT_TRUE(extended->EDF_Client->isEnabled());
  if (GetParam() == TTestServer::SQLite) {
    EXPECT_FALSE(SaveTestPicture(*extended, QStringLiteral("methods_project_copy_extended")).isEmpty());
  }
}

// On the extended face the copy takes the details of the face and asks whether the objects
// take them over (after the question of the same database); the standard face never asks.
TEST_P(ProjectCopy, TheExtendedFaceCopiesItsDetailsAndAsksAboutTheObjects) {
  ShowTree();
  OpenAll();
  TQOMDB_Database* live = LiveNode();
  live->Database()->ForceExtendedProjectManager = true;
  TQOMDB_Project* alpha = live->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  auto form = Form<TMethProjectCopy>();
  ASSERT_TRUE(form->LoadQOMClass(alpha));
  form->FormActivate();
  form->EDF_Name->setText(QStringLiteral("Harbour copy"));
  form->EDF_Report->setText(QStringLiteral("R-18"));
  form->EDF_Title->setText(QStringLiteral("Quay wall"));
  form->EDF_Client->setText(QStringLiteral("Port"));
  FDialogs->Answers = {mrYes, mrNo};
  PressOK(*form, form->ButtonOK);
  ASSERT_EQ(FDialogs->Asked.size(), 2);
  EXPECT_EQ(FDialogs->Asked[0].Text.simplified(), ResStr(2553).simplified());
  EXPECT_EQ(FDialogs->Asked[1].Text.simplified(), ResStr(3359).simplified());
  EXPECT_EQ(FDialogs->Asked[1].Caption, ResStr(2358));
  ASSERT_EQ(form->result(), QDialog::Accepted);
  TQOMDB_Project* copy = live->SearchProjektKnoten(form->CopiedPrjID);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ProjectParams()->PrjName(), QStringLiteral("Harbour copy"));
  const TGClass_StringList* e = copy->ProjectParams()->GetEnhancedProjectParams();
  ASSERT_TRUE(e && e->Count() >= 3);
  EXPECT_EQ(e->GetString(0), QStringLiteral("R-18"));
  EXPECT_EQ(e->GetString(1), QStringLiteral("Quay wall"));
  EXPECT_EQ(e->GetString(2), QStringLiteral("Port"));
  EXPECT_EQ(RegistryRows(form->CopiedPrjID), RegistryRows(QStringLiteral("P00001")));
}

// With Yes to 3359 the copied borehole logs take the new project's details into their
// general data; the source's logs keep theirs.
TEST_P(ProjectCopy, WithYesTheCopiedBoreholeLogsTakeTheNewDetails) {
  ShowTree();
  OpenAll();
  TQOMDB_Database* live = LiveNode();
  TGClass_Database* db = live->Database();
  db->ForceExtendedProjectManager = true;
  for (TGClass_ObjectTypeDefinitions* defs : {FLibrary, db->ObjectTypeDefinitions()}) {
    if (defs->FindObjectType(QStringLiteral("Q1BORLOG"), false)) continue;
    TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(QStringLiteral("Q1BORLOG"));
    type->SetCanCreate(true);
    if (!defs->FindDefinitionsCoreStructure(QStringLiteral("Q1GEN"))) {
      TGClass_TableStructure* gen = defs->AddCoreTableStructure(QStringLiteral("Q1GEN"));
      gen->Description()->SetTab_Type(1);
      gen->Description()->SetTab_InvestigationType(QStringLiteral("000"));
      for (const char* f : {"LOCID", "RECID"}) gen->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("N"), 10, 0);
      for (const char* f : {"SHORTNAME", "LONGNAME", "PROJNAME", "AUTHOR", "REPORTNO", "PROJTITLE", "CLIENT", "GEOGRZONE"})
        gen->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 80, 0);
    }
    type->SetCoreTableDescriptors({QStringLiteral("Q1GEN")});
  }
  db->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("Q1BORLOG"));
  QString prj = QStringLiteral("P00001");
  auto access = TGClass_DBData_Object::CreateRoot();
  access->OBJECT_New(*db, QStringLiteral("Q1BORLOG"), prj);
  TQOMDB_Project* alpha = live->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  auto form = Form<TMethProjectCopy>();
  ASSERT_TRUE(form->LoadQOMClass(alpha));
  form->FormActivate();
  ASSERT_TRUE(form->SourceObjectTypes.contains(QStringLiteral("Q1BORLOG")));
  form->EDF_Name->setText(QStringLiteral("Harbour copy"));
  form->EDF_Report->setText(QStringLiteral("R-18"));
  FDialogs->Answers = {mrYes, mrYes};
  PressOK(*form, form->ButtonOK);
  ASSERT_EQ(form->result(), QDialog::Accepted);
  ASSERT_EQ(FDialogs->Asked.size(), 2);
  const QString gen = db->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_Q1GEN"));
  auto field = [&](const char* AField, const QString& APrj) {
    return Values(*db, QStringLiteral("SELECT ") + QLatin1String(AField) + QStringLiteral(" FROM ") + gen +
                           QStringLiteral(" WHERE PRJ_ID = ?"),
                  {APrj});
  };
  EXPECT_EQ(field("REPORTNO", form->CopiedPrjID), QStringList{"R-18"});
  EXPECT_EQ(field("PROJNAME", form->CopiedPrjID), QStringList{"Harbour copy"});
  EXPECT_NE(field("PROJNAME", QStringLiteral("P00001")), QStringList{"Harbour copy"});
}

// Document data the target cannot hold: the copy goes on only after Yes to 2971.
TEST_P(ProjectCopy, DocumentsTheTargetCannotHoldAreLostOnlyAfterYes) {
  ShowTree();
  OpenAll();
  TQOMDB_Database* live = LiveNode();
  TQOMDB_Project* alpha = live->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  live->Database()->QXODatabase()->DatabaseSettings()->DocumentSettings()->SetPVBoolean(1, false);
  ASSERT_FALSE(live->Database()->DOCUMENTS_CanUse());
  auto form = Form<TMethProjectCopy>();
  ASSERT_TRUE(form->LoadQOMClass(alpha));
  form->FormActivate();
  form->SourceObjectsHasDocuments = true;  // the project holds extended document data
  form->UpdateCopyOptions();
  ASSERT_FALSE(form->FOptionNodeADC->isDisabled());
  form->FOptionNodeADC->setCheckState(0, Qt::Checked);
  FDialogs->Answers = {mrNo};
  PressOK(*form, form->ButtonOK);
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  EXPECT_EQ(FDialogs->Asked[0].Text.simplified(), ResStr(2971).simplified());
  EXPECT_EQ(FDialogs->Asked[0].Caption, ResStr(2968));
  EXPECT_EQ(live->ProjectNodes().size(), 2);
  // Unchecked documents ask nothing about them.
  form->FOptionNodeADC->setCheckState(0, Qt::Unchecked);
  FDialogs->Answers = {mrNo};
  PressOK(*form, form->ButtonOK);
  ASSERT_EQ(FDialogs->Asked.size(), 2);
  EXPECT_EQ(FDialogs->Asked[1].Text.simplified(), ResStr(2553).simplified());
  form->FOptionNodeADC->setCheckState(0, Qt::Checked);
  FDialogs->Answers = {mrYes, mrYes};
  PressOK(*form, form->ButtonOK);
  ASSERT_EQ(FDialogs->Asked.size(), 4);
  EXPECT_EQ(FDialogs->Asked[2].Text.simplified(), ResStr(2971).simplified());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(live->ProjectNodes().size(), 3);
}

TEST_P(ProjectCopy, Pictures) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures are made on SQLite";
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    UserLanguage = language;
    const QString suffix = language == gstr_german ? QStringLiteral("_de") : QString();
    auto one = Form<TMethProjectCopy>();
    one->SetHelpCtrlClassMode(true);
    one->UpdateCopyOptions();
    EXPECT_FALSE(SaveTestPicture(*one, QStringLiteral("methods_project_copy") + suffix).isEmpty());
    auto all = Form<TMethProjectCopyAll>();
    all->SetHelpCtrlClassMode(true);
    EXPECT_EQ(all->DBListView->Count(), 3);
    EXPECT_FALSE(SaveTestPicture(*all, QStringLiteral("methods_project_copy_all") + suffix).isEmpty());
  }
  UserLanguage = gstr_english;
}

INSTANTIATE_TEST_SUITE_P(Servers, ProjectCopy, QUARLO_NAVIGATION_SERVERS);
}  // namespace
