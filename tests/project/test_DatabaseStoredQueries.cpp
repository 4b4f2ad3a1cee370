// The stored queries and groups of a project database, live on each server: adding, the
// statements of the three writes, listing, loading, one write as one transaction, and
// copying between databases and inside one.
#include <gtest/gtest.h>

#include "LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "support/NullProgress.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"

namespace {

// Keeps the bar's maximum and counts its steps.
class TBarProgress : public TNullProgress {
 public:
  TBarProgress() { GAction = this; }
  ~TBarProgress() override { GAction = nullptr; }
  void Start(quint16, qint32 AMax, TQXActionOptions) override { Max = AMax; }
  void SetMax(qint32 AValue) override { Max = AValue; }
  void IncProgressPosition() override { ++Steps; }
  qint32 Max = -1;
  int Steps = 0;
};

class StoredQueries : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    PrepareLive(false);
    if (IsSkipped()) return;
    ActionCancelRequested = false;
  }
  void TearDown() override {
    ActionCancelRequested = false;
    LivePreparedDatabaseTest::TearDown();
  }
  QString Table() const { return FDB->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS")); }
  // "PRJ_ID|OBJ_ID|OBJ_DESC|OBJ_NAME|OBJ_OWNER" of every row, by OBJ_ID.
  QStringList Rows() {
    QStringList out;
    const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(
        Link(), QStringLiteral("SELECT PRJ_ID, OBJ_ID, OBJ_DESC, OBJ_NAME, OBJ_OWNER FROM ") + Table() +
                    QStringLiteral(" ORDER BY OBJ_ID"),
        {});
    for (const QVariantList& r : rows.Rows) {
      QStringList cells;
      for (const QVariant& v : r) cells << v.toString().trimmed();
      out << cells.join(u'|');
    }
    return out;
  }
  // The same database under a second name and connection (another database to copy into).
  TGClass_Database* SecondDatabase() {
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE2"), QStringLiteral("FireDACConnection"),
                   FTestDB->ConnectionString());
    FApp->GetDatabases()->AddDatabase(FDC_DataBase, QStringLiteral("LIVE2"), QString(), true);
    TGClass_Database* second = FApp->GetDatabases()->FindDataBase(QStringLiteral("LIVE2"));
    second->QXODatabase()->QXO_OpenConfigDataBase(true);
    second->STRUCTURE_PrepareDatabase();
    return second;
  }
  static const IQuarloObjectQuery* Query(const TGClass_PrjDefItem* AItem) {
    return dynamic_cast<const IQuarloObjectQuery*>(AItem->Obj_Data());
  }
};

}  // namespace

TEST_P(StoredQueries, AddingStoresTheRowWithKindNameAndQuery) {
  struct TCase {
    quint8 Execute, Result;
    const char *Name, *Kind, *StoredName;
  } cases[] = {
      {1, 1, "", "MESGROUP", "New group"},
      {0, 1, "", "MESQUERY", "New query"},
      {1, 0, "Chosen wells", "LOCGROUP", "Chosen wells"},
      {0, 0, "It's deep", "LOCQUERY", "It's deep"},
  };
  auto items = TGClass_PrjDefItems::CreateRoot();
  QStringList expected;
  int id = 0;
  for (const TCase& c : cases) {
    TGClass_PrjDefItem* item =
        FDB->QUERY_AddQuery(c.Execute, c.Result, QString::fromUtf8(c.Name), QStringLiteral("P1"), items.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Obj_Ident(), ++id);  // the next free identifier each time
    EXPECT_EQ(item->Obj_Desc(), QLatin1String(c.Kind));
    ASSERT_NE(Query(item), nullptr);
    EXPECT_EQ(Query(item)->QueryExecuteKind(), c.Execute);
    expected << QStringLiteral("P1|%1|%2|%3|").arg(id).arg(QLatin1String(c.Kind), QString::fromUtf8(c.StoredName));
  }
  EXPECT_EQ(Rows(), expected);
  // A database-wide one under "DBDEF", with an identifier unique over all projects.
  TGClass_PrjDefItem* wide = FDB->QUERY_AddDatabaseQuery(0, 0, QStringLiteral("Everything"));
  EXPECT_EQ(wide->Obj_Ident(), 5);
  EXPECT_EQ(FDB->DatabaseQueries()->DefItems().size(), 1);

  // Read back in name order, each with its stored query.
  auto read = TGClass_PrjDefItems::CreateRoot();
  FDB->QUERY_LoadInfo(QStringLiteral("P1"), QString(), read.get());
  QStringList names;
  for (TGClass_PrjDefItem* i : read->DefItems()) {
    names << i->Obj_Name();
    ASSERT_NE(Query(i), nullptr) << i->Obj_Name().toStdString();
    EXPECT_EQ(Query(i)->QueryObjectName(), i->Obj_Name());
  }
  EXPECT_EQ(names, (QStringList{"Chosen wells", "It's deep", "New group", "New query"}));
  // The caller's condition narrows the list; the list is appended to, not emptied.
  FDB->QUERY_LoadInfo(QStringLiteral("P1"), QStringLiteral("OBJ_DESC = 'MESGROUP'"), read.get());
  EXPECT_EQ(read->DefItems().size(), 5);
  EXPECT_EQ(read->DefItems().last()->Obj_Name(), QStringLiteral("New group"));
}

TEST_P(StoredQueries, TheThreeStatementsHaveTheirExactForm) {
  const QString t = Table();
  EXPECT_EQ(FDB->QUERY_HandleDataSQL(tecmd_update, QStringLiteral("P1"), 7),
            QStringLiteral("UPDATE ") + t +
                QStringLiteral("  SET \r\nOBJ_DESC = :P2,\r\nOBJ_NAME = :P3,\r\nOBJ_OPT = :P4,\r\nOBJ_OWNER = :P5\r\n"
                               " WHERE (PRJ_ID = :P0) AND (OBJ_ID = :P1)\r\n"));
  // The pool and the identifier are parameters: no text of the caller is in the statement.
  EXPECT_EQ(FDB->QUERY_HandleDataSQL(tecmd_insert, QStringLiteral("P'1"), 7),
            QStringLiteral("INSERT INTO ") + t +
                QStringLiteral(" (\r\nPRJ_ID,\r\nOBJ_ID,\r\nOBJ_DESC,\r\nOBJ_NAME,\r\nOBJ_OPT,\r\nOBJ_OWNER)\r\n VALUES (\r\n"
                               ":P0,\r\n:P1,\r\n:P2,\r\n:P3,\r\n:P4,\r\n:P5)\r\n"));
  EXPECT_EQ(FDB->QUERY_HandleDataSQL(tecmd_delete, QStringLiteral("DBDEF"), 3),
            QStringLiteral("DELETE FROM ") + t + QStringLiteral("  WHERE (PRJ_ID = :P0) AND (OBJ_ID = :P1)\r\n"));
}

// Pools and names holding a quote, ";" or "--" are values: adding, renaming, listing and
// deleting under such a pool touch only its own row, never the rows of the other projects.
TEST_P(StoredQueries, PoolsAndNamesWithQuotesSemicolonsAndCommentsChangeNoOtherRow) {
  struct TCase {
    const char *Pool, *Name;
  } cases[] = {
      {"P'1", "It's mine"},
      {"1'OR'1", "x') OR ('1'='1"},
      {"P;1", "a; DELETE FROM t"},
      {"P--", "b -- rest"},
      {"';--", "'; --"},
      {"\\'", "c\\'); --"},
  };
  auto others = TGClass_PrjDefItems::CreateRoot();
  FDB->QUERY_AddQuery(0, 0, QStringLiteral("Kept 1"), QStringLiteral("P1"), others.get());
  FDB->QUERY_AddQuery(1, 0, QStringLiteral("Kept 2"), QStringLiteral("P2"), others.get());
  const QStringList before = Rows();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Pool);
    const QString pool = QString::fromUtf8(c.Pool), name = QString::fromUtf8(c.Name);
    auto items = TGClass_PrjDefItems::CreateRoot();
    TGClass_PrjDefItem* item = FDB->QUERY_AddQuery(0, 0, name, pool, items.get());
    ASSERT_NE(item, nullptr);
    const QString row = pool + QStringLiteral("|%1|LOCQUERY|").arg(item->Obj_Ident());
    EXPECT_EQ(Rows(), QStringList(before) << row + name + u'|');
    // Renamed: the update reaches its row only.
    item->SetObj_Name(name + QStringLiteral(" 2"));
    FDB->QUERY_HandleData(tecmd_update, pool, item, items.get());
    EXPECT_EQ(Rows(), QStringList(before) << row + name + QStringLiteral(" 2|"));
    // Listed under its pool: only it, with its query.
    auto read = TGClass_PrjDefItems::CreateRoot();
    FDB->QUERY_LoadInfo(pool, QString(), read.get());
    ASSERT_EQ(read->DefItems().size(), 1);
    EXPECT_NE(read->DefItems().first()->Obj_Data(), nullptr);
    // Deleted: the other projects' rows stay.
    FDB->QUERY_HandleData(tecmd_delete, pool, item, items.get());
    EXPECT_EQ(Rows(), before);
  }
}

TEST_P(StoredQueries, UpdateDeleteAndTheOwnerOfARow) {
  auto items = TGClass_PrjDefItems::CreateRoot();
  TGClass_PrjDefItem* item = FDB->QUERY_AddQuery(0, 0, QStringLiteral("Wells"), QStringLiteral("P1"), items.get());
  Exec(QStringLiteral("UPDATE ") + Table() + QStringLiteral(" SET OBJ_OWNER = 'anna'"));
  // Read again, renamed and written back: the owner stays.
  auto read = TGClass_PrjDefItems::CreateRoot();
  FDB->QUERY_LoadInfo(QStringLiteral("P1"), QString(), read.get());
  ASSERT_EQ(read->DefItems().size(), 1);
  TGClass_PrjDefItem* again = read->DefItems().first();
  again->SetObj_Name(QStringLiteral("Deep wells"));
  FDB->QUERY_HandleData(tecmd_update, QStringLiteral("P1"), again, read.get());
  EXPECT_EQ(Rows(), QStringList{"P1|1|LOCQUERY|Deep wells|anna"});
  // An update under another project changes nothing of this one.
  again->SetObj_Name(QStringLiteral("Other"));
  FDB->QUERY_HandleData(tecmd_update, QStringLiteral("P2"), again, read.get());
  EXPECT_EQ(Rows(), QStringList{"P1|1|LOCQUERY|Deep wells|anna"});
  FDB->QUERY_HandleData(tecmd_delete, QStringLiteral("P1"), item, items.get());
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_TRUE(items->DefItems().isEmpty());  // the deleted item left its list
}

TEST_P(StoredQueries, RowsOfTheLayerQueryEngineAndDamagedQueriesAreListedWithoutQuery) {
  auto items = TGClass_PrjDefItems::CreateRoot();
  FDB->QUERY_AddQuery(0, 0, QStringLiteral("B good"), QStringLiteral("P1"), items.get());
  Exec(QStringLiteral("INSERT INTO ") + Table() +
       QStringLiteral(" (PRJ_ID, OBJ_ID, OBJ_DESC, OBJ_NAME, OBJ_OPT) VALUES ('P1', 8, 'QLQEXEC', 'A layers', 0)"));
  Exec(QStringLiteral("INSERT INTO ") + Table() +
       QStringLiteral(" (PRJ_ID, OBJ_ID, OBJ_DESC, OBJ_NAME, OBJ_OPT) VALUES ('P1', 9, 'LOCQUERY', 'C damaged', 0)"));
  TQuarloStream junk(QByteArray("no class stream at all"));
  Link().QXO_PutBlobData(Table(), QStringLiteral("OBJ_DATA"), QStringLiteral("OBJ_ID = 9"), ftBlob, junk);
  auto read = TGClass_PrjDefItems::CreateRoot();
  FDB->QUERY_LoadInfo(QStringLiteral("P1"), QString(), read.get());
  ASSERT_EQ(read->DefItems().size(), 3);
  EXPECT_EQ(read->DefItems()[0]->Obj_Name(), QStringLiteral("A layers"));
  EXPECT_EQ(read->DefItems()[0]->Obj_Data(), nullptr);
  EXPECT_NE(read->DefItems()[1]->Obj_Data(), nullptr);
  EXPECT_EQ(read->DefItems()[2]->Obj_Data(), nullptr);
  // Loading the damaged one on its own names it.
  try {
    FDB->QUERY_LoadData(QStringLiteral("P1"), read->DefItems()[2], TSTMIdf{QLatin1String(ObjectQueryStreamID)});
    FAIL() << "a damaged query loaded";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("'C damaged' of the type 'LOCQUERY' with the ID: 9")))
        << e.Message().toStdString();
  }
  // A stream identifier of another kind loads nothing.
  TGClass_PrjDefItem* good = read->DefItems()[1];
  FDB->QUERY_LoadData(QStringLiteral("P1"), read->DefItems()[0], TSTMIdf{QStringLiteral("Quarlo-OTHER")});
  EXPECT_EQ(read->DefItems()[0]->Obj_Data(), nullptr);
  FDB->QUERY_LoadData(QStringLiteral("P1"), good, TSTMIdf{QLatin1String(ObjectQueryStreamID)});
  EXPECT_NE(good->Obj_Data(), nullptr);
}

TEST_P(StoredQueries, AFailedWriteLeavesTheRowsAsTheyWere) {
  auto items = TGClass_PrjDefItems::CreateRoot();
  TGClass_PrjDefItem* item = FDB->QUERY_AddQuery(0, 0, QStringLiteral("Wells"), QStringLiteral("P1"), items.get());
  const QStringList before = Rows();
  // The same row again: the insert fails with 2344 and the list keeps what it had.
  try {
    FDB->QUERY_HandleData(tecmd_insert, QStringLiteral("P1"), item, items.get());
    FAIL() << "a duplicate row was stored";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("could not be saved"))) << e.Message().toStdString();
  }
  EXPECT_EQ(Rows(), before);
  // The blob cannot be written (its column is gone): the row's change goes back with it.
  Plain(QStringLiteral("ALTER TABLE ") + Table() + QStringLiteral(" RENAME COLUMN OBJ_DATA TO OBJ_GONE"));
  item->SetObj_Name(QStringLiteral("Renamed"));
  EXPECT_THROW(FDB->QUERY_HandleData(tecmd_update, QStringLiteral("P1"), item, items.get()), EQuarloError);
  EXPECT_EQ(Rows(), before);
  EXPECT_FALSE(Link().InTransaction());
}

TEST_P(StoredQueries, CopyingIntoAnotherDatabaseKeepsIdentifiersAndStopsWhenCancelled) {
  auto items = TGClass_PrjDefItems::CreateRoot();
  FDB->QUERY_AddQuery(0, 0, QStringLiteral("Query"), QStringLiteral("P1"), items.get());
  FDB->QUERY_AddQuery(1, 0, QStringLiteral("Group"), QStringLiteral("P1"), items.get());
  Exec(QStringLiteral("INSERT INTO ") + Table() +
       QStringLiteral(" (PRJ_ID, OBJ_ID, OBJ_DESC, OBJ_NAME, OBJ_OPT) VALUES ('P1', 3, 'QLQEXEC', 'Layers', 0)"));
  auto source = TGClass_PrjDefItems::CreateRoot();
  FDB->QUERY_LoadInfo(QStringLiteral("P1"), QString(), source.get());
  TGClass_Database* second = SecondDatabase();

  // Inside one database: new identifiers; the query names the new project, the group the
  // database and project. The bar runs over every listed item.
  {
    TBarProgress progress;
    TProgressScope scope(2373, 100);
    FDB->QUERY_CopyDEFs(source.get(), FDB, QStringLiteral("P1"), QStringLiteral("P2"));
    EXPECT_EQ(progress.Max, 3);
    EXPECT_EQ(progress.Steps, 2);
  }
  EXPECT_EQ(Rows(), (QStringList{"P1|1|LOCQUERY|Query|", "P1|2|LOCGROUP|Group|", "P1|3|QLQEXEC|Layers|",
                                 "P2|4|LOCGROUP|Group|", "P2|5|LOCQUERY|Query|"}));
  auto copied = TGClass_PrjDefItems::CreateRoot();
  FDB->QUERY_LoadInfo(QStringLiteral("P2"), QString(), copied.get());
  ASSERT_EQ(copied->DefItems().size(), 2);
  EXPECT_EQ(copied->DefItems()[0]->Obj_Data()->GetPVString(6), QStringLiteral("LIVE"));

  // Into another database holding those identifiers: 2344 at the first. (The second name
  // reaches the same tables on the servers; on SQLite its own file, filled first: the copy
  // keeps the identifiers.)
  const QString secondTable = second->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS"));
  if (second->QXODatabase()->GetRecordCount(QStringLiteral("QUARLO_SYS_PRJDEFS"), QStringLiteral("OBJ_ID"), QString()) == 0) {
    FDB->QUERY_CopyDEFs(source.get(), second, QStringLiteral("P1"), QStringLiteral("P1"));
    TStringList ids;
    second->QXODatabase()->ReadFieldValues(QStringLiteral("SELECT OBJ_ID FROM ") + secondTable +
                                               QStringLiteral(" ORDER BY OBJ_ID"),
                                           ids);
    EXPECT_EQ(ids.Count(), 2);
    EXPECT_EQ(ids[0].toInt(), 1);
    EXPECT_EQ(ids[1].toInt(), 2);
  }
  try {
    FDB->QUERY_CopyDEFs(source.get(), second, QStringLiteral("P1"), QStringLiteral("P1"));
    FAIL() << "duplicates were stored";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("'Group' of the type 'LOCGROUP' with the ID: 2 could not be saved")))
        << e.Message().toStdString();
  }
  // The identifier is unique over all projects: under another project it is refused too.
  EXPECT_THROW(FDB->QUERY_CopyDEFs(source.get(), second, QStringLiteral("P1"), QStringLiteral("P3")), EQuarloError);
  // Cancelled: the copy stops before the next item (here the first: it would fail).
  ActionCancelRequested = true;
  EXPECT_NO_THROW(FDB->QUERY_CopyDEFs(source.get(), second, QStringLiteral("P1"), QStringLiteral("P3")));
  EXPECT_EQ(Rows().size(), 5);
}

TEST_P(StoredQueries, TheOpenLoadsTheDatabaseWideDefinitions) {
  FDB->QUERY_AddDatabaseQuery(0, 1, QStringLiteral("All levels"));
  FDB->DatabaseQueries()->FreeAll();
  FDB->QUERY_LoadDatabaseQueries();
  ASSERT_EQ(FDB->DatabaseQueries()->DefItems().size(), 1);
  EXPECT_EQ(FDB->DatabaseQueries()->DefItems()[0]->Obj_Desc(), QStringLiteral("MESQUERY"));
  // A damaged table: the load finds nothing and raises nothing.
  Plain(QStringLiteral("DROP TABLE ") + Table());
  Link().QXO_FDC_ExecuteScalar(QStringLiteral("CREATE TABLE ") + Table() + QStringLiteral(" (PRJ_ID VARCHAR(6))"));
  FDB->DatabaseQueries()->FreeAll();
  EXPECT_NO_THROW(FDB->QUERY_LoadDatabaseQueries());
  EXPECT_TRUE(FDB->DatabaseQueries()->DefItems().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Servers, StoredQueries,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
