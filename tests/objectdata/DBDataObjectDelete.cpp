// Deleting an object live on every test server: its table rows (history too), registry rows,
// measurements, documents and group memberships go and nothing of other objects; a failure
// part way leaves everything as it was; the progress window is stopped on every path; the
// groups are processed in their scopes and one failing group does not stop the others.
#include "DBDataObjectLiveFixture.h"
#include "project/TG_ObjectRegistry.h"
#include "support/ProgressDouble.h"

namespace {

class TDocumentsDouble : public TGClass_DBData_Object::IObjectDocuments {
 public:
  QStringList Deleted;
  bool Fail = false;
  bool DOCUMENTS_CanUse(TGClass_Database&) override { return false; }
  void DOCUMENTS_DeleteDocumentsOfObject(TGClass_Database&, const QString& AProjectID, qint32 AObjectID) override {
    if (Fail) throw EQuarloError::CreateStr(QStringLiteral("documents refused"));
    Deleted << AProjectID + u'/' + QString::number(AObjectID);
  }
};

class TGroupsDouble : public TGClass_DBData_Object::IObjectGroups {
 public:
  struct TGroup : TGClass_DBData_Object::IObjectGroup {
    TGroupsDouble* Owner;
    QString Name;
    TGroup(TGroupsDouble* AOwner, const QString& AName) : Owner(AOwner), Name(AName) {}
    bool DeleteResultObj(const QString& AProjectID, qint32 AObjectID) override {
      Owner->Log << QStringLiteral("remove %1 %2/%3").arg(Name, AProjectID).arg(AObjectID);
      if (Name == u"broken") throw EQuarloError::CreateStr(QStringLiteral("group refused"));
      return Owner->Holding.contains(Name);
    }
  };
  QHash<QString, QStringList> Scopes;  // scope -> definitions
  QStringList Holding;                 // definitions that hold the object
  QStringList Log;
  QString Condition;
  QStringList QUERY_LoadInfo(TGClass_Database&, const QString& AScope, const QString& ACondition) override {
    Condition = ACondition;
    Log << QStringLiteral("info ") + AScope;
    return Scopes.value(AScope);
  }
  std::unique_ptr<TGClass_DBData_Object::IObjectGroup> QUERY_LoadData(TGClass_Database&, const QString&,
                                                                      const QString& AItem) override {
    return std::make_unique<TGroup>(this, AItem);
  }
  void QUERY_HandleData(TGClass_Database&, const QString& AScope, const QString& AItem,
                        TGClass_DBData_Object::IObjectGroup&) override {
    Log << QStringLiteral("write %1 %2").arg(AScope, AItem);
  }
};

class LiveObjectDelete : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    if (IsSkipped()) return;
    Type("BOHRUNG", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME"}, LiveHistoryOption}, {"BOSCH", 2, {"DEPTH:N", "CODE"}}});
    // Object 5 of AB0001 and two others that stay: 6 of AB0001 and 5 of CD0002.
    for (const auto& [project, id] : {std::pair{"AB0001", 5}, std::pair{"AB0001", 6}, std::pair{"CD0002", 5}}) {
      const QString p = QLatin1String(project);
      Register(p, "BOHRUNG", id, QStringLiteral("B%1").arg(id));
      Row("BOGEN", p, id, {QStringLiteral("SHORTNAME"), QStringLiteral("LONGNAME")},
          {QStringLiteral("B"), QStringLiteral("Bohrung")});
      for (int recid : {1, 2})
        Row("BOSCH", p, id, {QStringLiteral("DEPTH"), QStringLiteral("CODE")}, {recid, QStringLiteral("L")}, recid);
      Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BOGEN"), "HIS_") +
               QStringLiteral(" (PRJ_ID, LOCID, RECID, SHORTNAME) VALUES (?, ?, 1, 'old')"),
           {p, id});
      const QString invid = p + QStringLiteral("%1").arg(id, 4, 10, QChar(u'0'));
      Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("FILREG")) +
               QStringLiteral(" (PRJ_ID, LOCID, INVID, INVNAME) VALUES (?, ?, ?, 'F1')"),
           {p, id, invid + QStringLiteral("FIL001")});
      Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("PRBREG")) +
               QStringLiteral(" (PRJ_ID, LOCID, INVID, INVNAME) VALUES (?, ?, ?, 'P1')"),
           {p, id, invid + QStringLiteral("PRB001")});
      Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("MESREG"), "MES_") +
               QStringLiteral(" (INVID) VALUES (?)"),
           {invid + QStringLiteral("PRB001")});
    }
    TGClass_DBData_Object::SetObjectDocuments(&Documents);
  }
  void TearDown() override {
    TGClass_DBData_Object::SetObjectDocuments(nullptr);
    TGClass_DBData_Object::SetObjectGroups(nullptr);
    LiveObjectDataTest::TearDown();
  }
  // The rows of the object in each of its tables, registries and measurements.
  QList<int> Everything(const QString& AProjectID, int AID) {
    const QString invid = AProjectID + QStringLiteral("%1PRB001").arg(AID, 4, 10, QChar(u'0'));
    QSqlQuery q(Link().NativeFDConnection());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + Table(QStringLiteral("MESREG"), "MES_") +
              QStringLiteral(" WHERE INVID = ?"));
    q.addBindValue(invid);
    const int measurements = q.exec() && q.next() ? q.value(0).toInt() : -1;
    return {Rows(Table(QStringLiteral("BOGEN")), AProjectID, AID),
            Rows(Table(QStringLiteral("BOSCH")), AProjectID, AID),
            Rows(Table(QStringLiteral("BOGEN"), "HIS_"), AProjectID, AID),
            Rows(Table(QStringLiteral("FILREG")), AProjectID, AID),
            Rows(Table(QStringLiteral("PRBREG")), AProjectID, AID),
            Rows(Table(QStringLiteral("LOCREG")), AProjectID, AID),
            measurements};
  }
  TDocumentsDouble Documents;
};

const QList<int> kStored{1, 2, 1, 1, 1, 1, 1};
const QList<int> kGone{0, 0, 0, 0, 0, 0, 0};

TEST_P(LiveObjectDelete, EveryRowOfTheObjectGoesAndNothingElse) {
  // The registry item is cached before, and gone from the cache after.
  ASSERT_NE(FDB->OBJECT_LOCRegistryItemNeeded(QStringLiteral("AB0001"), 5), nullptr);
  FDB->SetLastSaveObjectFailed(true);
  Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 5, 0);
  EXPECT_EQ(Everything(QStringLiteral("AB0001"), 5), kGone);
  EXPECT_EQ(Everything(QStringLiteral("AB0001"), 6), kStored) << "another object of the project";
  EXPECT_EQ(Everything(QStringLiteral("CD0002"), 5), kStored) << "the same number in another project";
  EXPECT_EQ(Documents.Deleted, QStringList{QStringLiteral("AB0001/5")});
  EXPECT_EQ(FDB->ObjectRegistry()->FindObjectLOCRegistryItem(QStringLiteral("{A1}"), QStringLiteral("AB0001"), 5),
            nullptr);
  EXPECT_FALSE(FDB->LastSaveObjectFailed());
}

TEST_P(LiveObjectDelete, WithoutMeasurementsKeepsThem) {
  Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 5, TGClass_DBData_Object::doopt_WithoutMeasurements);
  EXPECT_EQ(Everything(QStringLiteral("AB0001"), 5), (QList<int>{0, 0, 0, 0, 0, 0, 1}));
}

TEST_P(LiveObjectDelete, AFailurePartWayLeavesTheObjectAsItWas) {
  // The last registry goes missing: the table rows and measurements, deleted before it in
  // the same transaction, come back.
  Link().QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE ") + Table(QStringLiteral("PRBREG")));
  FDB->SetLastSaveObjectFailed(true);
  const QString lines = ErrorLinesOf([&] { Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 5, 0); });
  EXPECT_TRUE(lines.contains(QStringLiteral("remaining data with the LOCID 5 are still"))) << lines.toStdString();
  const QList<int> all = Everything(QStringLiteral("AB0001"), 5);
  EXPECT_EQ(all.mid(0, 4), kStored.mid(0, 4));
  EXPECT_EQ(all.mid(5), kStored.mid(5));
  EXPECT_TRUE(FDB->LastSaveObjectFailed());
  EXPECT_FALSE(Link().InTransaction());
  // The documents refusing rolls back the measurements deleted before them.
  Documents.Fail = true;
  EXPECT_TRUE(ErrorLinesOf([&] {
                Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 6, 0);
              }).contains(QStringLiteral("documents refused")));
  EXPECT_EQ(Everything(QStringLiteral("AB0001"), 6).mid(5), kStored.mid(5));
}

TEST_P(LiveObjectDelete, AnObjectNotRegisteredIsAnErrorWithItsNumber) {
  const QString lines = ErrorLinesOf([&] { Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 77, 0); });
  EXPECT_TRUE(lines.contains(QStringLiteral("The object with the ID: 77 could not be found."))) << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("LOCID 77"))) << lines.toStdString();
  EXPECT_EQ(Everything(QStringLiteral("AB0001"), 5), kStored);
}

TEST_P(LiveObjectDelete, AProjectIdHoldingAQuoteIsAValueNotSQL) {
  // Bound: the text matches no row and changes nothing.
  EXPECT_FALSE(ErrorLinesOf([&] { Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001' OR '1'='1"), 5, 0); }).isEmpty());
  EXPECT_EQ(Everything(QStringLiteral("AB0001"), 5), kStored);
  EXPECT_EQ(Everything(QStringLiteral("CD0002"), 5), kStored);
}

TEST_P(LiveObjectDelete, GroupsOfTheProjectThenOfTheDatabaseLoseTheObject) {
  TGroupsDouble groups;
  TGClass_DBData_Object::SetObjectGroups(&groups);
  groups.Scopes.insert(QStringLiteral("AB0001"),
                       {QStringLiteral("g1"), QStringLiteral("broken"), QStringLiteral("g2")});
  groups.Scopes.insert(QStringLiteral("DBDEF"), {QStringLiteral("d1")});
  groups.Holding = {QStringLiteral("g2"), QStringLiteral("d1")};
  Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 5, TGClass_DBData_Object::doopt_CheckRemoveObjectFromGroups);
  EXPECT_EQ(groups.Condition, QStringLiteral("(OBJ_DESC='LOCGROUP') OR (OBJ_DESC='MESGROUP')"));
  // Only the definitions that held the object are written back; the broken one is passed.
  EXPECT_EQ(groups.Log,
            (QStringList{"info AB0001", "remove g1 AB0001/5", "remove broken AB0001/5", "remove g2 AB0001/5",
                         "write AB0001 g2", "info DBDEF", "remove d1 AB0001/5", "write DBDEF d1"}));
  EXPECT_EQ(Everything(QStringLiteral("AB0001"), 5), kGone);
  // Without the option no group is asked; for a whole project only the database's groups.
  groups.Log.clear();
  Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 6, 0);
  EXPECT_TRUE(groups.Log.isEmpty());
  Access->OBJECT_RemoveFromGroups(*FDB, QStringLiteral("AB0001"), -1);
  EXPECT_EQ(groups.Log, (QStringList{"info DBDEF", "remove d1 AB0001/-1", "write DBDEF d1"}));
}

// Without a double the database's own stored groups lose the object: those of its project
// and of the whole database; a query (no group) is not asked.
TEST_P(LiveObjectDelete, TheStoredGroupsOfTheDatabaseLoseTheObject) {
  // The stored query items are read through the stand-in object query. A test of this process
  // that ran before may have registered the real query classes; a class name stands for one
  // class in a process, so the stand-in cannot be had here then (a process of this test alone
  // has it, as the parser database test steps aside in the other order).
  const TG_QuarloClass attached = FindAttachedQuarloClass(QStringLiteral("TGClass_GQQuery"));
  if (attached && attached != test_support::TGClass_GQQuery::StaticClass())
    GTEST_SKIP() << "the real object query holds the query's name in this process";
  RegisterQuarloClassTable({{test_support::TGClass_GQQuery::StaticClass(), QuarloNoForms, ObjectQueryClassID}});
  struct TDef {
    quint8 Execute;
    const char* Scope;
  } defs[] = {{1, "AB0001"}, {0, "AB0001"}, {1, "DBDEF"}};
  auto items = TGClass_PrjDefItems::CreateRoot();
  for (const TDef& d : defs) {
    TGClass_PrjDefItem* item = FDB->QUERY_AddQuery(d.Execute, 0, QString(), QLatin1String(d.Scope), items.get());
    item->Obj_Data()->SetPVString(7, QStringLiteral("AB0001/5,AB0001/6,CD0002/5"));
    FDB->QUERY_HandleData(tecmd_update, QLatin1String(d.Scope), item, items.get());
  }
  auto stored = [&](const char* AScope) {
    auto read = TGClass_PrjDefItems::CreateRoot();
    FDB->QUERY_LoadInfo(QLatin1String(AScope), QString(), read.get());
    QStringList out;
    for (TGClass_PrjDefItem* i : read->DefItems()) out << i->Obj_Desc() + u':' + i->Obj_Data()->GetPVString(7);
    return out;
  };
  Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 5, TGClass_DBData_Object::doopt_CheckRemoveObjectFromGroups);
  EXPECT_EQ(stored("AB0001"), (QStringList{"LOCGROUP:AB0001/6,CD0002/5", "LOCQUERY:AB0001/5,AB0001/6,CD0002/5"}));
  EXPECT_EQ(stored("DBDEF"), QStringList{"LOCGROUP:AB0001/6,CD0002/5"});
  EXPECT_EQ(Everything(QStringLiteral("AB0001"), 5), kGone);
  // A whole project: only the database's groups are asked.
  Access->OBJECT_RemoveFromGroups(*FDB, QStringLiteral("AB0001"), -1);
  EXPECT_EQ(stored("AB0001").value(0), QStringLiteral("LOCGROUP:AB0001/6,CD0002/5"));
  EXPECT_EQ(stored("DBDEF"), QStringList{"LOCGROUP:CD0002/5"});
}

TEST_P(LiveObjectDelete, TheProgressWindowIsStartedOnceAndStoppedOnEveryPath) {
  {
    TProgressDouble progress;
    Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 5, 0);
    EXPECT_EQ(progress.CaptionID, 2331);
    EXPECT_EQ(progress.MaxValue, 2);
    EXPECT_EQ(progress.Starts, 1);
    EXPECT_EQ(progress.Stops, 1);
  }
  TProgressDouble progress;
  Documents.Fail = true;
  EXPECT_FALSE(ErrorLinesOf([&] { Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 6, 0); }).isEmpty());
  EXPECT_EQ(progress.Starts, 1);
  EXPECT_EQ(progress.Stops, 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectDelete,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);

}  // namespace
