// Copying and deleting projects live on every test server: the objects of a project copied
// within one database with new GUIDs and into another with theirs, result objects left out,
// then the location defaults (a type that fails is passed), the definitions and the
// documents; a cancel during the object copy leaves those out. A deletion removes every row
// of the project in one transaction and nothing of another project; a table that does not
// exist is passed; a failure keeps the project's data and its registration and names the
// project.
#include <QMap>
#include <QSqlDatabase>

#include "DBDataObjectCopyFixture.h"

namespace {

class TGroupsDouble : public TGClass_DBData_Object::IObjectGroups {
 public:
  struct TGroup : TGClass_DBData_Object::IObjectGroup {
    QStringList* Log;
    explicit TGroup(QStringList* ALog) : Log(ALog) {}
    bool DeleteResultObj(const QString& AProjectID, qint32 AObjectID) override {
      *Log << QStringLiteral("remove %1/%2").arg(AProjectID).arg(AObjectID);
      return false;
    }
  };
  QStringList Log;
  QStringList QUERY_LoadInfo(TGClass_Database&, const QString& AScope, const QString&) override {
    Log << QStringLiteral("groups ") + AScope;
    return {QStringLiteral("g1")};
  }
  std::unique_ptr<TGClass_DBData_Object::IObjectGroup> QUERY_LoadData(TGClass_Database&, const QString&,
                                                                      const QString&) override {
    return std::make_unique<TGroup>(&Log);
  }
  void QUERY_HandleData(TGClass_Database&, const QString&, const QString&, TGClass_DBData_Object::IObjectGroup&) override {}
};

class LiveProjectCopy : public LiveObjectCopyTest {
 protected:
  void SetUp() override {
    LiveObjectCopyTest::SetUp();
    if (IsSkipped()) return;
    // Objects of the geotechnical module: 7 a result object, 8 not.
    Type("Q1GRACTN", {{"Q1GRGEN", 1, {"SHORTNAME", "LONGNAME", "OBJECTOPT:N"}}});
    for (const auto& [id, option] : {std::pair{7, 2}, std::pair{8, 1}}) {
      Register(QStringLiteral("AB0001"), "Q1GRACTN", id, QStringLiteral("G%1").arg(id));
      Row("Q1GRGEN", QStringLiteral("AB0001"), id, {QStringLiteral("LONGNAME"), QStringLiteral("OBJECTOPT")},
          {QStringLiteral("G%1").arg(id), option});
    }
    Stored(QStringLiteral("CD0002"), 5, QStringLiteral("{CD000000-2222-3333-4444-555555555555}"));
    FDB->PRJMAN_Prepare();
    for (const char* id : {"AB0001", "CD0002"}) {
      TGClass_ProjectParams* p = FDB->ProjectList()->FindProjectParams(QLatin1String(id));
      p->SetPrjName(id[0] == 'A' ? QStringLiteral("Alpha") : QStringLiteral("Charlie"));
      FDB->PRJMAN_HandleProjectParams(tecmd_insert, *p);
      const QString invid = QLatin1String(id) + QStringLiteral("0005");
      Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("FILREG")) +
               QStringLiteral(" (PRJ_ID, LOCID, INVID, INVNAME) VALUES (?, 5, ?, 'F1')"),
           {QLatin1String(id), invid + QStringLiteral("FIL001")});
      Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("PRBREG")) +
               QStringLiteral(" (PRJ_ID, LOCID, INVID, INVNAME) VALUES (?, 5, ?, 'P1')"),
           {QLatin1String(id), invid + QStringLiteral("PRB001")});
      Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("PRJDEFS"), "SYS_") +
               QStringLiteral(" (PRJ_ID, OBJ_ID, OBJ_DESC, OBJ_NAME) VALUES (?, 1, 'LOCQUERY', 'q')"),
           {QLatin1String(id)});
    }
  }
  // The rows of the project in each of its tables (-1: no such table).
  QList<int> ProjectRows(const QString& AProjectID) {
    QList<int> out;
    for (const char* table : {"LOC_BOGEN", "HIS_BOGEN", "LOC_BOSCH", "LOC_Q1GRGEN", "LOC_FILREG", "LOC_PRBREG",
                              "LOC_LOCREG", "SYS_PRJDEFS", "LOCPRMGR"}) {
      const QString name = QLatin1String(table) == u"LOCPRMGR" ? Link().QXO_GetSchemaTabName(QLatin1String(table))
                                                               : Link().QXO_GetSchemaPrefixTabName(QLatin1String(table));
      const QStringList v = Values(*FDB, QStringLiteral("SELECT COUNT(*) FROM ") + name + QStringLiteral(" WHERE PRJ_ID = ?"),
                                   {AProjectID});
      out << (v.size() == 1 && !v.first().startsWith(u"error") ? v.first().toInt() : -1);
    }
    return out;
  }
  TGClass_ProjectParams& Params(const char* AID) { return *FDB->ProjectList()->FindProjectParams(QLatin1String(AID)); }
  // The rows of every table of a database, by table name (read with the driver's own list).
  static QMap<QString, int> AllRows(TGClass_Database& ADatabase) {
    QMap<QString, int> out;
    for (const QString& t : ADatabase.QXODatabase()->NativeFDConnection().tables(QSql::Tables)) {
      const QStringList v = Values(ADatabase, QStringLiteral("SELECT COUNT(*) FROM ") + t);
      out[t.toUpper()] = v.size() == 1 && !v.first().startsWith(u"error") ? v.first().toInt() : -1;
    }
    return out;
  }
};

// BOGEN, its history, BOSCH, Q1GRGEN, FILREG, PRBREG, LOCREG, PRJDEFS, LOCPRMGR
const QList<int> kAlpha{2, 2, 4, 2, 1, 1, 4, 1, 1};
const QList<int> kCharlie{1, 1, 2, 0, 1, 1, 1, 1, 1};
const QList<int> kNothing{0, 0, 0, 0, 0, 0, 0, 0, 0};

TEST_P(LiveProjectCopy, WithinOneDatabaseTheObjectsGetNewGUIDsAndResultObjectsStay) {
  Doubles.FailIn = QStringLiteral("defaults");
  Access->PROJECT_Copy(*FDB, *FDB, QStringLiteral("AB0001"), QStringLiteral("CD0002"),
                       {QStringLiteral("BOHRUNG"), QStringLiteral("Q1GRACTN")}, {}, DocumentOption_HandleDocuments);
  // 5, 6 and 8 as 6, 7 and 8 of CD0002 (beside its own 5); the result object 7 is not copied.
  EXPECT_EQ(Objects(*FDB, QStringLiteral("CD0002")), (QStringList{"5", "6", "7", "8"}));
  EXPECT_EQ(Values(*FDB, "SELECT LONGNAME FROM " + Table("LOCREG") + " WHERE PRJ_ID = 'CD0002' ORDER BY LOCID"),
            (QStringList{"B5", "B5", "B6", "G8"}));
  EXPECT_NE(GUIDOf(*FDB, QStringLiteral("CD0002"), 6), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
  EXPECT_NE(GUIDOf(*FDB, QStringLiteral("CD0002"), 7), QStringLiteral("{66666666-2222-3333-4444-555555555555}"));
  // The defaults of the type that fails are passed, the next type follows; then the
  // definitions and the project's documents.
  // The documents of each object copied, then the defaults of each type.
  EXPECT_EQ(Doubles.Log, (QStringList{"documents LIVE AB0001/5 -> LIVE CD0002/6 options 4",
                                      "documents LIVE AB0001/6 -> LIVE CD0002/7 options 4",
                                      "documents LIVE AB0001/8 -> LIVE CD0002/8 options 4",
                                      "loaddefaults LIVE BOHRUNG AB0001", "loaddefaults LIVE Q1GRACTN AB0001",
                                      "setdefaults LIVE Q1GRACTN CD0002 stored", "definitions LIVE AB0001 []",
                                      "copydefinitions LIVE AB0001 -> LIVE CD0002 q1,q2",
                                      "documents LIVE AB0001/-1 -> LIVE CD0002/-1 options 0"}));
}

TEST_P(LiveProjectCopy, IntoAnotherDatabaseTheObjectsKeepTheirGUIDs) {
  OpenOther();
  TProgressDouble progress;
  Access->PROJECT_Copy(*FDB, *Other, QStringLiteral("AB0001"), QStringLiteral("EF0003"), {QStringLiteral("BOHRUNG")},
                       {}, ObjectOption_UseObjectID);
  EXPECT_EQ(progress.SetMaxValue, 4) << "the bar spans the project's objects";
  EXPECT_EQ(Objects(*Other, QStringLiteral("EF0003")), (QStringList{"5", "6", "8"}));
  EXPECT_EQ(GUIDOf(*Other, QStringLiteral("EF0003"), 5), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
  EXPECT_EQ(GUIDOf(*Other, QStringLiteral("EF0003"), 6), QStringLiteral("{66666666-2222-3333-4444-555555555555}"));
  EXPECT_EQ(RowsOf(*Other, QStringLiteral("EF0003"), 5), (QList<int>{1, 2, 1}));
  EXPECT_EQ(Doubles.Calls(QStringLiteral("setdefaults")), QStringList{"setdefaults OTHER BOHRUNG EF0003 stored"});
  // Without the option the source's registry stays as it was.
  EXPECT_EQ(ProjectRows(QStringLiteral("AB0001")), kAlpha);
}

TEST_P(LiveProjectCopy, ACancelDuringTheObjectCopyLeavesOutDefaultsDefinitionsAndDocuments) {
  TProgressDouble progress;
  progress.CancelAfter = 1;
  Access->PROJECT_Copy(*FDB, *FDB, QStringLiteral("AB0001"), QStringLiteral("CD0002"), {QStringLiteral("BOHRUNG")}, {},
                       DocumentOption_HandleDocuments | MeasurementOption_HandleMeasurements);
  // The object being copied when the cancel came is stored, without its documents and
  // measurements; nothing follows.
  EXPECT_EQ(Objects(*FDB, QStringLiteral("CD0002")), (QStringList{"5", "6"}));
  EXPECT_TRUE(Doubles.Log.isEmpty()) << Doubles.Log.join(u'\n').toStdString();
  EXPECT_EQ(progress.Starts, progress.Stops);
}

TEST_P(LiveProjectCopy, AFailingObjectEndsTheCopy) {
  Doubles.FailIn = QStringLiteral("measurements");
  const QString lines = ErrorLinesOf([&] {
    Access->PROJECT_Copy(*FDB, *FDB, QStringLiteral("AB0001"), QStringLiteral("CD0002"), {QStringLiteral("BOHRUNG")},
                         {}, MeasurementOption_HandleMeasurements);
  });
  EXPECT_TRUE(lines.contains(QStringLiteral("The object could not be created."))) << lines.toStdString();
  EXPECT_EQ(Objects(*FDB, QStringLiteral("CD0002")), QStringList{"5"});
  EXPECT_TRUE(Doubles.Calls(QStringLiteral("loaddefaults")).isEmpty());
}

TEST_P(LiveProjectCopy, ADataPackageIsANewProjectWithTheSourcesParametersAndData) {
  OpenOther();
  TGClass_DatabaseProject* source = FDB->PROJECT_Needed(QStringLiteral("AB0001"));
  ASSERT_NE(source, nullptr);
  Other->PRJMAN_Prepare();
  Access->PROJECT_CopyToSendData(*FDB, *Other, *source, 0);
  TGClass_ProjectParams* copied = Other->ProjectList()->FindProjectParams(QStringLiteral("AB0001"));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->PrjName(), QStringLiteral("Alpha"));
  EXPECT_EQ(copied->PrjDatabaseName(), QStringLiteral("OTHER"));
  EXPECT_TRUE(Other->PRJMAN_PrjIdExists(QStringLiteral("AB0001")));
  EXPECT_EQ(Objects(*Other, QStringLiteral("AB0001")), (QStringList{"1", "2", "3"}));
}

TEST_P(LiveProjectCopy, ADeletionRemovesEveryRowOfTheProjectAndNothingElse) {
  TGroupsDouble groups;
  TGClass_DBData_Object::SetObjectGroups(&groups);
  ASSERT_EQ(ProjectRows(QStringLiteral("AB0001")), kAlpha);
  {
    TProgressDouble progress;
    Access->PROJECT_Delete(*FDB, Params("AB0001"));
    EXPECT_EQ(progress.CaptionID, 2321);
    EXPECT_EQ(progress.MaxValue, 3);
    EXPECT_EQ(progress.Texts, (QStringList{"Deleting project registration", "Deleting project data"}));
    EXPECT_EQ(progress.Stops, 1);
  }
  EXPECT_EQ(ProjectRows(QStringLiteral("AB0001")), kNothing);
  EXPECT_EQ(ProjectRows(QStringLiteral("CD0002")), kCharlie);
  EXPECT_EQ(FDB->ProjectList()->FindProjectParams(QStringLiteral("AB0001")), nullptr);
  EXPECT_EQ(groups.Log, (QStringList{"groups DBDEF", "remove AB0001/-1"}));
  EXPECT_EQ(Doubles.Log, (QStringList{"deleteproject LIVE AB0001", "deletedocuments LIVE AB0001/-1"}));
  EXPECT_FALSE(Link().InTransaction());
}

TEST_P(LiveProjectCopy, ObjectAndProjectDeletesTakeTheirDocumentsThroughTheDatabase) {
  // No double: the deletes reach the database's own documents.
  TGClass_DBData_Object::SetObjectDocuments(nullptr);
  FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  const QStringList keys{"AB00010005BOH000", "AB00010005PRB001", "AB00010006BOH000", "AB0001/PROJECT",
                         "CD00020005BOH000", "DBDEF/DATABASE"};
  for (const QString& key : keys) {
    TQuarloPtr<TGClass_DocumentItem> item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->SetADC_NAME(key + QStringLiteral(".pdf"));
    item->SetADCLink_PRJID(key.contains(u'/') ? key.section(u'/', 0, 0) : key.left(6));
    item->SetADCLink_INVID(key.contains(u'/') ? key.section(u'/', 1) : key);
    item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("document"));
    item->SetADC_SIZE(8);
    FDB->DOCUMENTS_AddDocument(*item, true);
  }
  const auto left = [&] {
    return Values(*FDB, QStringLiteral("SELECT INVID FROM ") + Link().QXO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCLINK")) +
                            QStringLiteral(" ORDER BY INVID"),
                  {});
  };
  const auto data = [&] {
    return Values(*FDB, QStringLiteral("SELECT COUNT(*) FROM ") + Link().QXO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCDATA")), {});
  };
  Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 5, 0);
  EXPECT_EQ(left(), (QStringList{"AB00010006BOH000", "CD00020005BOH000", "DATABASE", "PROJECT"}))
      << "the object and its measuring point lose their documents";
  EXPECT_EQ(data(), QStringList{"4"});
  Access->PROJECT_Delete(*FDB, Params("AB0001"));
  EXPECT_EQ(left(), (QStringList{"CD00020005BOH000", "DATABASE"})) << "the project's own and its objects' documents go";
  EXPECT_EQ(data(), QStringList{"2"});
}

TEST_P(LiveProjectCopy, ATableThatDoesNotExistIsPassed) {
  // The history table of a structure that has one is gone, and a type's tables were never made.
  FDB->TABLE_DropInDB(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("HIS_BOGEN")));
  TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
  TGClass_TableStructure* s = defs->AddCoreTableStructure(QStringLiteral("PEGEN"));
  s->Description()->SetTab_Type(1);
  s->Description()->SetTab_Opt(LiveHistoryOption);
  defs->ObjectTypes()->AddObjectType(QStringLiteral("PEGEL"))->SetCoreTableDescriptors({QStringLiteral("PEGEN")});
  Access->PROJECT_Delete(*FDB, Params("AB0001"));
  QList<int> expected = kNothing;
  expected[1] = -1;
  EXPECT_EQ(ProjectRows(QStringLiteral("AB0001")), expected);
}

TEST_P(LiveProjectCopy, AFailedDeletionKeepsTheProjectAndNamesIt) {
  for (const char* failing : {"deleteproject", "deletedocuments"}) {
    SCOPED_TRACE(failing);
    Doubles.FailIn = QLatin1String(failing);
    TProgressDouble progress;
    const QString lines = ErrorLinesOf([&] { Access->PROJECT_Delete(*FDB, Params("AB0001")); });
    EXPECT_TRUE(lines.contains(QStringLiteral("The project AB0001 - Alpha could not be fully deleted.")))
        << lines.toStdString();
    EXPECT_TRUE(lines.contains(QLatin1String(failing) + QStringLiteral(" refused"))) << lines.toStdString();
    EXPECT_EQ(ProjectRows(QStringLiteral("AB0001")), kAlpha);
    EXPECT_NE(FDB->ProjectList()->FindProjectParams(QStringLiteral("AB0001")), nullptr);
    EXPECT_FALSE(Link().InTransaction());
    EXPECT_EQ(progress.Stops, 1);
  }
}

TEST_P(LiveProjectCopy, InsideACallersTransactionAFailureWritesTheRegistrationBack) {
  // The caller's transaction goes on: the registration the deletion removed in it is
  // written back before the error reaches the caller.
  Doubles.FailIn = QStringLiteral("deletedocuments");
  Link().QXO_BeginTransaction();
  EXPECT_FALSE(ErrorLinesOf([&] { Access->PROJECT_Delete(*FDB, Params("AB0001")); }).isEmpty());
  Link().QXO_CommitTransaction();
  EXPECT_TRUE(FDB->PRJMAN_PrjIdExists(QStringLiteral("AB0001")));
}

TEST_P(LiveProjectCopy, AProjectIdNotOfTheProjectIdFormIsRefusedBeforeAnyRow) {
  // The project manager would cut the first to "AB0001"; the others are values, not SQL.
  auto params = TGClass_ProjectParams::CreateRoot();
  for (const char* id : {"AB0001' OR '1'='1", "AB00017", "AB 001", ""}) {
    SCOPED_TRACE(id);
    params->SetPrjID(QLatin1String(id));
    EXPECT_TRUE(ErrorLinesOf([&] { Access->PROJECT_Delete(*FDB, *params); }).contains(QStringLiteral("The project ID is invalid")));
    EXPECT_EQ(ProjectRows(QStringLiteral("AB0001")), kAlpha);
    EXPECT_EQ(ProjectRows(QStringLiteral("CD0002")), kCharlie);
  }
}

// The project list pads a shorter stored id with "?": a project stored so is listed and
// deleted by that id.
TEST_P(LiveProjectCopy, AProjectWithAPaddedIdIsDeleted) {
  Stored(QStringLiteral("??EF03"), 9, QStringLiteral("{EF000000-2222-3333-4444-555555555555}"));
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjID(QStringLiteral("??EF03"));
  params->SetPrjName(QStringLiteral("Padded"));
  FDB->PRJMAN_HandleProjectParams(tecmd_insert, *params);
  ASSERT_EQ(ProjectRows(QStringLiteral("??EF03")).value(8), 1);
  EXPECT_TRUE(ErrorLinesOf([&] { Access->PROJECT_Delete(*FDB, *params); }).isEmpty());
  EXPECT_EQ(ProjectRows(QStringLiteral("??EF03")), kNothing);
  EXPECT_EQ(ProjectRows(QStringLiteral("AB0001")), kAlpha);
  EXPECT_EQ(ProjectRows(QStringLiteral("CD0002")), kCharlie);
}

// The copy is one transaction of the destination: a failure planted at the n-th object, in
// the definitions or in the project's documents leaves every table as it was, and nothing
// in memory names what the rollback took away (the same copy then runs as on a fresh
// destination).
TEST_P(LiveProjectCopy, AFailureAnywhereInTheCopyLeavesTheDestinationAsBefore) {
  if (GetParam() == TTestServer::MariaDB) GTEST_SKIP() << "a change of structure commits at once there";
  struct TCase {
    const char* FailIn;
    int AtCall;
  };
  // Three objects are copied (5, 6 and 8); their documents, then the project's (the 4th).
  for (const TCase c : {TCase{"measurements", 1}, TCase{"measurements", 2}, TCase{"measurements", 3},
                        TCase{"copydefinitions", 0}, TCase{"documents", 4}}) {
    SCOPED_TRACE(std::string(c.FailIn) + " " + std::to_string(c.AtCall));
    const QMap<QString, int> before = AllRows(*FDB);
    Doubles.FailIn = QLatin1String(c.FailIn);
    Doubles.FailAtCall = c.AtCall;
    Doubles.FCalls = 0;
    EXPECT_THROW(Access->PROJECT_Copy(*FDB, *FDB, QStringLiteral("AB0001"), QStringLiteral("CD0002"),
                                      {QStringLiteral("BOHRUNG")}, {},
                                      MeasurementOption_HandleMeasurements | DocumentOption_HandleDocuments),
                 std::exception);
    EXPECT_EQ(AllRows(*FDB), before);
    EXPECT_EQ(ProjectRows(QStringLiteral("CD0002")), kCharlie);
    EXPECT_FALSE(Link().InTransaction());
  }
  Doubles.FailIn.clear();
  Access->PROJECT_Copy(*FDB, *FDB, QStringLiteral("AB0001"), QStringLiteral("CD0002"), {QStringLiteral("BOHRUNG")},
                       {}, MeasurementOption_HandleMeasurements);
  EXPECT_EQ(Objects(*FDB, QStringLiteral("CD0002")), (QStringList{"5", "6", "7", "8"}));
}

// A statement that commits what is open (a change of structure on MariaDB; a plain statement
// of the transaction on the other servers) during the copy of the first object's
// measurements: a failure at the third object still leaves the destination's objects and
// rows as before, and the copy then runs as on a fresh destination.
TEST_P(LiveProjectCopy, AFailureAfterAStatementThatCommitsLeavesTheObjectsAsBefore) {
  const QStringList before = Objects(*FDB, QStringLiteral("CD0002"));
  int made = 0;
  Doubles.OnMeasurements = [&](TGClass_Database& ADestination) {
    if (made == 0)
      ADestination.QXODatabase()->ExecuteSQL(QStringLiteral("CREATE TABLE XCOMMIT%1 (A INTEGER)").arg(++made));
  };
  Doubles.FailIn = QStringLiteral("measurements");
  Doubles.FailAtCall = 3;
  Doubles.FCalls = 0;
  EXPECT_THROW(Access->PROJECT_Copy(*FDB, *FDB, QStringLiteral("AB0001"), QStringLiteral("CD0002"),
                                    {QStringLiteral("BOHRUNG")}, {}, MeasurementOption_HandleMeasurements),
               std::exception);
  Doubles.OnMeasurements = nullptr;
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Objects(*FDB, QStringLiteral("CD0002")), before);
  EXPECT_EQ(ProjectRows(QStringLiteral("CD0002")), kCharlie);
  EXPECT_FALSE(Link().InTransaction());
  Link().ExecuteSQL(QStringLiteral("DROP TABLE IF EXISTS XCOMMIT1"));
  Doubles.FailIn.clear();
  Access->PROJECT_Copy(*FDB, *FDB, QStringLiteral("AB0001"), QStringLiteral("CD0002"), {QStringLiteral("BOHRUNG")},
                       {}, MeasurementOption_HandleMeasurements);
  EXPECT_EQ(Objects(*FDB, QStringLiteral("CD0002")), (QStringList{"5", "6", "7", "8"}));
}

// Into another database the copy creates the type's tables inside its transaction: after a
// failure at the second object the tables are gone again with the rows, and the next copy
// makes them anew.
TEST_P(LiveProjectCopy, AFailureIntoAnotherDatabaseTakesBackTheTablesItMade) {
  if (GetParam() == TTestServer::MariaDB) GTEST_SKIP() << "a change of structure commits at once there";
  OpenOther();
  const QMap<QString, int> before = AllRows(*Other);
  Doubles.FailIn = QStringLiteral("measurements");
  Doubles.FailAtCall = 2;
  EXPECT_THROW(Access->PROJECT_Copy(*FDB, *Other, QStringLiteral("AB0001"), QStringLiteral("EF0003"),
                                    {QStringLiteral("BOHRUNG")}, {}, MeasurementOption_HandleMeasurements),
               std::exception);
  EXPECT_EQ(AllRows(*Other), before);
  Doubles.FailIn.clear();
  Access->PROJECT_Copy(*FDB, *Other, QStringLiteral("AB0001"), QStringLiteral("EF0003"), {QStringLiteral("BOHRUNG")},
                       {}, ObjectOption_UseObjectID);
  EXPECT_EQ(Objects(*Other, QStringLiteral("EF0003")), (QStringList{"5", "6", "8"}));
  EXPECT_EQ(RowsOf(*Other, QStringLiteral("EF0003"), 5), (QList<int>{1, 2, 1}));
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveProjectCopy,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveServerName);

}  // namespace
