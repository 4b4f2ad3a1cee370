// Transactions inside transactions: an inner level is a savepoint of the outer one on every
// server, with and without a statement batch; MariaDB's implicit commit at DDL leaves the
// levels usable; a part that cannot be undone on its own undoes the whole.
#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"

namespace {
void CreateTable(TQXODatabase& db) {
  TQXO_DF_DDLCommandSet ddl;
  TQXO_DF_DDLCommand* c = ddl.Add();
  c->DDLAction = tddl_Create;
  c->TableName = QStringLiteral("QUARLO_NT");
  c->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 3, ftInteger, 0});  // unique
  db.QXO_DDLCommandSet(ddl, {});
}

void Insert(TQXODatabase& db, std::initializer_list<int> AIDs) {
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = set.Add();
  cmd->SQLCmd = QStringLiteral("INSERT INTO QUARLO_NT (ID) VALUES (:P0)");
  cmd->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  for (int id : AIDs) cmd->AppendRecord()->SetIntValue(0, id);
  db.QXO_ExecuteCommandSet(set);
}

QString Ids(TQXODatabase& db) {
  QStringList ids;
  QSqlQuery q(db.NativeFDConnection());
  q.exec(QStringLiteral("SELECT ID FROM QUARLO_NT ORDER BY ID"));
  while (q.next()) ids << q.value(0).toString();
  return ids.join(u',');
}

// A small script of transaction steps: "B" begin, "C" commit, "R" rollback, a number inserts
// that id, "!" inserts a duplicate of id 1 (fails; the step's level is then rolled back).
void RunSteps(TQXODatabase& db, const QString& AScript) {
  for (const QString& step : AScript.split(u' ', Qt::SkipEmptyParts)) {
    if (step == QLatin1String("B")) {
      db.QXO_BeginTransaction();
    } else if (step == QLatin1String("C")) {
      db.QXO_CommitTransaction();
    } else if (step == QLatin1String("R")) {
      db.QXO_RollbackTransaction();
    } else if (step == QLatin1String("!")) {
      // (In a batch the error comes when the writes go out.)
      EXPECT_FALSE(ErrorLinesOf([&] {
                     Insert(db, {1});
                     db.QXO_FlushStatementBatch();
                   }).isEmpty())
          << "the duplicate was taken";
    } else {
      Insert(db, {step.toInt()});
    }
  }
}
}  // namespace

class NestedTransactions : public ServerTest {};

TEST_P(NestedTransactions, AnInnerLevelIsAPartOfTheOuterTransaction) {
  struct TCase {
    const char* Name;
    const char* Script;
    const char* Left;
  };
  const TCase cases[] = {
      {"an inner rollback keeps the outer's earlier and later writes", "B 1 B 2 R 3 C", "1,3"},
      {"an inner commit does not end the outer, whose rollback undoes it", "B 1 B 2 C 3 R", ""},
      {"an inner commit stays with the outer's commit", "B 1 B 2 C C", "1,2"},
      {"three levels: the innermost rolled back", "B 1 B 2 B 3 R 4 C C", "1,2,4"},
      {"three levels: the middle rolled back with what it committed", "B 1 B 2 B 3 C R C", "1"},
      {"a failing write in an inner level, rolled back, the outer goes on", "B 1 B 2 ! R 5 C", "1,5"},
      {"two inner levels one after another", "B B 1 R B 2 C C", "2"},
  };
  CreateTable(DB());
  for (bool batch : {false, true})
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (batch ? " (in a statement batch)" : ""));
      {
        std::optional<TQXOStatementBatch> b;
        if (batch) b.emplace(DB());
        RunSteps(DB(), QLatin1String(c.Script));
        if (b) b->Finish();
      }
      EXPECT_FALSE(DB().InTransaction());
      EXPECT_EQ(DB().PendingStatementCount(), 0u);
      EXPECT_EQ(Ids(DB()), QLatin1String(c.Left));
      DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_NT"));
    }
}

TEST_P(NestedTransactions, TheDepthFollowsTheLevels) {
  CreateTable(DB());
  DB().QXO_BeginTransaction();
  DB().QXO_BeginTransaction();
  EXPECT_EQ(DB().TransactionDepth(), 2);
  DB().QXO_CommitTransaction();
  EXPECT_EQ(DB().TransactionDepth(), 1);
  EXPECT_TRUE(DB().InTransaction());
  DB().QXO_BeginTransaction();
  DB().QXO_RollbackTransaction();
  EXPECT_EQ(DB().TransactionDepth(), 1);
  DB().QXO_CommitTransaction();
  EXPECT_EQ(DB().TransactionDepth(), 0);
}

// A table made inside an inner level. PostgreSQL and SQLite take it back with the outer
// rollback; MariaDB commits it, and what came before it, at once, and the layer opens the
// transaction again: the inner level's commit and rollback still work for what follows.
TEST_P(NestedTransactions, ATableMadeInsideAnInnerLevel) {
  const bool mariadb = GetParam() == TTestServer::MariaDB;
  CreateTable(DB());
  auto makeTable = [&] {
    TQXO_DF_DDLCommandSet ddl;
    TQXO_DF_DDLCommand* c = ddl.Add();
    c->DDLAction = tddl_Create;
    c->TableName = QStringLiteral("QUARLO_NT2");
    c->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 1, ftInteger, 0});
    DB().QXO_DDLCommandSet(ddl, {});
  };
  // Inner commit, outer rollback.
  RunSteps(DB(), QStringLiteral("B 1 B"));
  makeTable();
  RunSteps(DB(), QStringLiteral("2 C 3 R"));
  EXPECT_FALSE(DB().InTransaction());
  EXPECT_EQ(Ids(DB()), mariadb ? QStringLiteral("1") : QString());
  EXPECT_EQ(DB().QXO_TableExists(QStringLiteral("QUARLO_NT2")), mariadb);
  if (mariadb) DB().QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE QUARLO_NT2"));
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_NT"));
  // Inner rollback, outer commit: the rows after the table are undone everywhere.
  RunSteps(DB(), QStringLiteral("B 1 B"));
  makeTable();
  RunSteps(DB(), QStringLiteral("2 R 3 C"));
  EXPECT_EQ(Ids(DB()), QStringLiteral("1,3"));
  EXPECT_EQ(DB().QXO_TableExists(QStringLiteral("QUARLO_NT2")), mariadb);
}

// A change of structure the layer does not see (sent on the driver connection itself) ends
// MariaDB's transaction and its savepoints: the inner commit still succeeds, an inner rollback
// says that its work could not be undone (20770), and the outer goes on in a new transaction.
TEST_P(NestedTransactions, AStructureChangeBehindTheLayersBack) {
  if (GetParam() != TTestServer::MariaDB) GTEST_SKIP() << "only MariaDB commits DDL implicitly here";
  CreateTable(DB());
  auto ddl = [&](const char* ASQL) {
    QSqlQuery q(DB().NativeFDConnection());
    ASSERT_TRUE(q.exec(QLatin1String(ASQL))) << q.lastError().text().toStdString();
  };
  RunSteps(DB(), QStringLiteral("B 1 B"));
  ddl("CREATE TABLE QUARLO_NT3 (ID INTEGER)");
  RunSteps(DB(), QStringLiteral("C 2 R"));
  EXPECT_EQ(Ids(DB()), QStringLiteral("1"));
  RunSteps(DB(), QStringLiteral("B 4 B 5"));
  ddl("DROP TABLE QUARLO_NT3");
  const QString error = ErrorLinesOf([&] { DB().QXO_RollbackTransaction(); });
  EXPECT_TRUE(error.contains(ResStr(20770))) << error.toStdString();
  EXPECT_EQ(DB().TransactionDepth(), 1);
  RunSteps(DB(), QStringLiteral("6 R"));
  EXPECT_EQ(Ids(DB()), QStringLiteral("1,4,5"));
}

// An inner level whose rollback fails (its savepoint was ended on the driver connection) can
// not be undone on its own: the outer commit undoes everything and says so (20771).
TEST_P(NestedTransactions, AnInnerRollbackThatFailsUndoesTheWhole) {
  if (GetParam() == TTestServer::MariaDB) GTEST_SKIP() << "MariaDB answers as for an implicit commit (20770)";
  CreateTable(DB());
  DB().QXO_BeginTransaction();
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_NT (ID) VALUES (1)"));
  RunSteps(DB(), QStringLiteral("B 2"));
  {
    // The savepoint names are the layer's own: the first inner level of a connection is QXO_SP1.
    QSqlQuery q(DB().NativeFDConnection());
    ASSERT_TRUE(q.exec(QStringLiteral("RELEASE SAVEPOINT QXO_SP1"))) << q.lastError().text().toStdString();
  }
  EXPECT_FALSE(ErrorLinesOf([&] { DB().QXO_RollbackTransaction(); }).isEmpty());
  const QString error = ErrorLinesOf([&] { DB().QXO_CommitTransaction(); });
  EXPECT_TRUE(error.contains(ResStr(20771))) << error.toStdString();
  EXPECT_FALSE(DB().InTransaction());
  EXPECT_EQ(Ids(DB()), QString());
}

INSTANTIATE_TEST_SUITE_P(Servers, NestedTransactions, QUARLO_ALL_SERVERS);

TEST(SavepointStatements, EveryDialect) {
  struct TCase {
    TQXO_ProviderType Provider;
    const char* Set;
    const char* Release;
    const char* Back;
  };
  const TCase cases[] = {
      {ProviderType_SQLite, "SAVEPOINT S1", "RELEASE SAVEPOINT S1", "ROLLBACK TO SAVEPOINT S1"},
      {ProviderType_PostGre, "SAVEPOINT S1", "RELEASE SAVEPOINT S1", "ROLLBACK TO SAVEPOINT S1"},
      {ProviderType_MySQL, "SAVEPOINT S1", "RELEASE SAVEPOINT S1", "ROLLBACK TO SAVEPOINT S1"},
      {ProviderType_Firebird, "SAVEPOINT S1", "RELEASE SAVEPOINT S1", "ROLLBACK TO SAVEPOINT S1"},
      {ProviderType_Oracle, "SAVEPOINT S1", "", "ROLLBACK TO SAVEPOINT S1"},
      {ProviderType_MSSQLServer, "SAVE TRANSACTION S1", "", "ROLLBACK TRANSACTION S1"},
      {ProviderType_MSAccess, "", "", ""},
  };
  const QString name = QStringLiteral("S1");
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Provider));
    EXPECT_EQ(TQXODatabase::SQL_Savepoint(c.Provider, name), QLatin1String(c.Set));
    EXPECT_EQ(TQXODatabase::SQL_ReleaseSavepoint(c.Provider, name), QLatin1String(c.Release));
    EXPECT_EQ(TQXODatabase::SQL_RollbackToSavepoint(c.Provider, name), QLatin1String(c.Back));
  }
  EXPECT_THROW(TQXODatabase::SQL_Savepoint(ProviderType_SQLite, QStringLiteral("S1; DROP")), EQuarloError);
}

TEST(SavepointStatements, WhichStatementsEndATransaction) {
  struct TCase {
    TQXO_ProviderType Provider;
    const char* SQL;
    bool Ends;
  };
  const TCase cases[] = {
      {ProviderType_MySQL, "CREATE TABLE T (ID INTEGER)", true},
      {ProviderType_MySQL, "  alter\ttable T ADD X INTEGER", true},
      {ProviderType_MySQL, "DROP INDEX I ON T", true},
      {ProviderType_MySQL, "CREATE TEMPORARY TABLE T (ID INTEGER)", false},
      {ProviderType_MySQL, "INSERT INTO T VALUES (1)", false},
      {ProviderType_MySQL, "", false},
      {ProviderType_Oracle, "CREATE INDEX I ON T (ID)", true},
      {ProviderType_PostGre, "CREATE TABLE T (ID INTEGER)", false},
      {ProviderType_SQLite, "DROP TABLE T", false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TQXODatabase::EndsTransactionImplicitly(c.Provider, QLatin1String(c.SQL)), c.Ends) << c.SQL;
}
