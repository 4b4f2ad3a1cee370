// Statement batches: on PostgreSQL the writes of a transaction wait and go to the server in
// one round trip; every server must end with the same rows, errors and rollbacks as without a
// batch, which is what these cases compare.
#include <gtest/gtest.h>

#include <vector>

#include "DatabaseTestSupport.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {
// QUARLO_SB (ID integer with a unique index, NAME varchar(10), DATA blob)
void CreateBatchTable(TQXODatabase& db) {
  TQXO_DF_DDLCommandSet ddl;
  TQXO_DF_DDLCommand* c = ddl.Add();
  c->DDLAction = tddl_Create;
  c->TableName = QStringLiteral("QUARLO_SB");
  c->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 3, ftInteger, 0});
  c->TabDef.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
  c->TabDef.Add({QStringLiteral("DATA"), quardft_Blob, 0, 0, ftBlob, 0});
  db.QXO_DDLCommandSet(ddl, {});
}

// A set inserting one row per id (with the name "N<id>").
void Insert(TQXODatabase& db, const std::vector<int>& AIDs) {
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = set.Add();
  cmd->SQLCmd = QStringLiteral("INSERT INTO QUARLO_SB (ID, NAME) VALUES (:P0, :P1)");
  cmd->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  cmd->TabDef.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
  for (int id : AIDs) {
    TQXO_DF_DataRecord* r = cmd->AppendRecord();
    r->SetIntValue(0, id);
    r->SetStringValue(1, QStringLiteral("N%1").arg(id));
  }
  db.QXO_ExecuteCommandSet(set);
}

void Execute(TQXODatabase& db, const QString& ASQL) {
  TQXO_DF_ExecuteCommandSet set;
  set.Add()->SQLCmd = ASQL;
  db.QXO_ExecuteCommandSet(set);
}

QString Ids(TQXODatabase& db) {
  QStringList ids;
  QSqlQuery q(db.NativeFDConnection());
  q.exec(QStringLiteral("SELECT ID FROM QUARLO_SB ORDER BY ID"));
  while (q.next()) ids << q.value(0).toString();
  return ids.join(u',');
}

// The connection takes the next statement after a case; the table is dropped for the next.
void TakesTheNextStatementAndDrop(TQXODatabase& db) {
  Insert(db, {9});
  EXPECT_TRUE(Ids(db).endsWith(QStringLiteral("9")));
  Execute(db, QStringLiteral("DROP TABLE QUARLO_SB"));
}

QByteArray EveryByte() {
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes.append(char(i));
  return bytes;
}
}  // namespace

class StatementBatch : public ServerTest {
 protected:
  // Whether the writes wait on this server (PostgreSQL through Qt's driver).
  bool Waits() const { return GetParam() == TTestServer::PG; }
};

// Writes inside the save's own transaction: begin, two sets, a blob write and the commit go
// out together at the commit; what the rows and the blob hold is the same everywhere.
TEST_P(StatementBatch, WritesOfATransactionGoOutAtTheCommit) {
  CreateBatchTable(DB());
  const QByteArray bytes = EveryByte();
  {
    TQXOStatementBatch batch(DB());
    DB().QXO_BeginTransaction();
    Insert(DB(), {1, 2});
    Execute(DB(), QStringLiteral("UPDATE QUARLO_SB SET NAME = 'X' WHERE ID = 2"));
    TQuarloStream blob(bytes);
    DB().QXO_PutBlobData(QStringLiteral("QUARLO_SB"), QStringLiteral("DATA"), QStringLiteral("ID=1"), ftBlob, blob);
    EXPECT_EQ(DB().PendingStatementCount() > 0, Waits()) << "statements wait only on PostgreSQL";
    DB().QXO_CommitTransaction();
    EXPECT_EQ(DB().PendingStatementCount(), 0u);
    batch.Finish();
  }
  EXPECT_FALSE(DB().InTransaction());
  EXPECT_EQ(Ids(DB()), QStringLiteral("1,2"));
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT NAME FROM QUARLO_SB WHERE ID = 2")).toString(),
            QStringLiteral("X"));
  TQuarloStream out;
  ASSERT_TRUE(DB().QXO_GetBlobData(QStringLiteral("SELECT DATA FROM QUARLO_SB WHERE ID=1"), out));
  EXPECT_EQ(out.Bytes(), bytes);
}

// Texts the layer wrote with their values in them run in a batch as they would at once
// (on PostgreSQL the literals become parameters of one prepared statement, used again by the
// second transaction): quoted texts with apostrophes, numbers, literals of a type, function
// arguments and the operator around a literal keep their meaning.
TEST_P(StatementBatch, StatementsWithLiteralsGiveTheSameRowsEachTime) {
  struct TCase {
    const char* SQL;
    const char* Name;  // NAME of row 1 afterwards
  };
  const TCase cases[] = {
      {"UPDATE QUARLO_SB SET NAME = 'it''s' WHERE (ID = 1) AND (NAME <> '')", "it's"},
      {"UPDATE QUARLO_SB SET NAME = UPPER('ab') WHERE ID = 1", "AB"},
      {"UPDATE QUARLO_SB SET NAME = 'x', ID = 1 WHERE ID IN (1, 7)", "x"},
      {"UPDATE QUARLO_SB SET NAME = 'n' WHERE ID = 2 - 1", "n"},
      {"UPDATE QUARLO_SB SET NAME = '12' WHERE ID = 1 AND NAME LIKE '%'", "12"},
  };
  CreateBatchTable(DB());
  Insert(DB(), {1});
  for (const TCase& c : cases)
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(c.SQL);
      Execute(DB(), QStringLiteral("UPDATE QUARLO_SB SET NAME = 'N1' WHERE ID = 1"));
      TQXOStatementBatch batch(DB());
      DB().QXO_BeginTransaction();
      Execute(DB(), QLatin1String(c.SQL));
      DB().QXO_CommitTransaction();
      batch.Finish();
      EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT NAME FROM QUARLO_SB WHERE ID = 1")).toString(),
                QLatin1String(c.Name));
    }
}

// A failing statement: with its own transaction nothing of it stays; inside the caller's
// transaction only the failing set is undone and the caller goes on; a rollback drops what
// waits. In each case the error names the statement and its values, and the connection
// takes the next statement.
TEST_P(StatementBatch, FailuresUndoWhatTheyUndidWithoutABatch) {
  struct TCase {
    const char* Name;
    bool CallersTransaction;  // else the batch's own
    bool Fails;               // a duplicate id in the second set; else a rollback before the end
    const char* Left;         // the ids after all
  };
  const TCase cases[] = {
      {"own transaction, failing set", false, true, ""},
      {"caller's transaction, failing set, caller commits", true, true, "1"},
      {"caller's transaction, rolled back", true, false, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    CreateBatchTable(DB());
    if (c.CallersTransaction) DB().QXO_BeginTransaction();
    QString error;
    {
      TQXOStatementBatch batch(DB());
      error = ErrorLinesOf([&] {
        if (!c.CallersTransaction) DB().QXO_BeginTransaction();
        Insert(DB(), {1});
        Insert(DB(), c.Fails ? std::initializer_list<int>{3, 1} : std::initializer_list<int>{3});
        if (!c.Fails) DB().QXO_RollbackTransaction();
        if (!c.CallersTransaction) DB().QXO_CommitTransaction();
        batch.Finish();
      });
      if (!c.CallersTransaction && DB().InTransaction()) DB().QXO_RollbackTransaction();
    }
    EXPECT_EQ(DB().PendingStatementCount(), 0u);
    if (c.Fails) {
      EXPECT_TRUE(error.contains(QStringLiteral("PARAMETER\r\nID: 1\r\nNAME: N1"))) << error.toStdString();
    } else {
      EXPECT_EQ(error, QString());
    }
    if (c.CallersTransaction && c.Fails) {
      // The caller's transaction is still usable and keeps what came before the failure.
      Insert(DB(), {5});
      DB().QXO_CommitTransaction();
      EXPECT_EQ(Ids(DB()), QStringLiteral("1,5"));
      Execute(DB(), QStringLiteral("DELETE FROM QUARLO_SB WHERE ID = 5"));
    }
    EXPECT_FALSE(DB().InTransaction());
    EXPECT_EQ(Ids(DB()), QLatin1String(c.Left));
    TakesTheNextStatementAndDrop(DB());
  }
}

// Anything else that uses the connection sends what waits first, so a read inside the
// transaction sees the writes before it; a pause makes an error come at once.
TEST_P(StatementBatch, AReadSeesTheWritesBeforeItAndAPauseRaisesAtOnce) {
  CreateBatchTable(DB());
  TQXOStatementBatch batch(DB());
  DB().QXO_BeginTransaction();
  Insert(DB(), {1, 2});
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_SB")).toInt(), 2);
  EXPECT_EQ(DB().PendingStatementCount(), 0u);
  {
    TQXOStatementBatchPause atOnce(DB());
    EXPECT_FALSE(ErrorLinesOf([&] { Insert(DB(), {2}); }).isEmpty());
    EXPECT_EQ(DB().PendingStatementCount(), 0u);
  }
  Insert(DB(), {3});
  EXPECT_EQ(DB().PendingStatementCount() > 0, Waits());
  DB().QXO_CommitTransaction();
  batch.Finish();
  EXPECT_EQ(Ids(DB()), QStringLiteral("1,2,3"));
}

// Batches that end inside the caller's transaction with a hold (the saves of several
// objects): on PostgreSQL their statements wait across the batches and go at the commit or
// at a read, with the rows and the errors every server gives at once. A held statement that
// fails makes the rest impossible to commit: the statements after it never ran.
TEST_P(StatementBatch, HeldBatchesGiveTheRowsAndErrorsOfBatchesSentAtTheirEnd) {
  struct TCase {
    const char* Name;
    std::vector<std::vector<int>> Batches;  // each one batch ended with a hold
    bool ReadBefore;                        // a read after the batches, before the commit
    const char* Left;                       // the ids after the commit (empty: the commit failed)
    bool Fails;                             // a batch's insert fails (duplicate id 1)
  };
  const TCase cases[] = {
      {"three batches, then the commit", {{1, 2}, {3}, {4, 5}}, false, "1,2,3,4,5", false},
      {"three batches, a read, the commit", {{1, 2}, {3}, {4, 5}}, true, "1,2,3,4,5", false},
      {"a failing second batch, a third after it, then a read", {{1}, {1}, {4}}, true, "", true},
      {"a failing second batch, a third after it, then the commit", {{1}, {1}, {4}}, false, "", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    CreateBatchTable(DB());
    DB().QXO_BeginTransaction();
    // The caller goes on after a failure and commits: the commit must not keep a part.
    QString error;
    for (const std::vector<int>& ids : c.Batches) {
      const QString e = ErrorLinesOf([&] {
        TQXOStatementBatch batch(DB());
        for (int id : ids) Insert(DB(), {id});
        batch.Finish(true);
      });
      if (error.isEmpty()) error = e;
    }
    if (!c.Fails) {
      EXPECT_EQ(DB().PendingStatementCount() > 0, Waits()) << "held only on PostgreSQL";
    }
    if (c.ReadBefore) {
      const QString e = ErrorLinesOf([&] { DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_SB")); });
      if (error.isEmpty()) error = e;
      EXPECT_EQ(DB().PendingStatementCount(), 0u);
    }
    const QString commit = ErrorLinesOf([&] { DB().QXO_CommitTransaction(); });
    if (error.isEmpty()) error = commit;
    if (DB().InTransaction()) DB().QXO_RollbackTransaction();
    EXPECT_FALSE(DB().InTransaction());
    EXPECT_EQ(DB().PendingStatementCount(), 0u);
    if (c.Fails) {
      EXPECT_TRUE(error.contains(QStringLiteral("PARAMETER\r\nID: 1\r\nNAME: N1"))) << error.toStdString();
      if (Waits()) {
        EXPECT_FALSE(commit.isEmpty()) << "the commit after a failed held statement rolls back";
      }
    } else {
      EXPECT_EQ(error, QString());
    }
    // Without a unique failure every server keeps all rows; with one, the other servers kept
    // what their caller committed, PostgreSQL nothing (the rest of its statements did not run).
    if (c.Fails && !Waits()) {
      EXPECT_EQ(Ids(DB()), QStringLiteral("1,4"));
    } else {
      EXPECT_EQ(Ids(DB()), QLatin1String(c.Left));
    }
    TakesTheNextStatementAndDrop(DB());
  }
}

// A batch ended with a hold inside a nested level is sent at its end: a failure raises
// there, inside the level, whose owner takes back the level alone and goes on.
TEST_P(StatementBatch, ABatchEndedInANestedLevelIsNotHeld) {
  CreateBatchTable(DB());
  DB().QXO_BeginTransaction();
  Insert(DB(), {1});
  DB().QXO_BeginTransaction();
  const QString error = ErrorLinesOf([&] {
    TQXOStatementBatch batch(DB());
    Insert(DB(), {1});
    batch.Finish(true);
  });
  EXPECT_TRUE(error.contains(QStringLiteral("ID: 1"))) << "raised at the batch's end: " << error.toStdString();
  EXPECT_EQ(DB().PendingStatementCount(), 0u);
  DB().QXO_RollbackTransaction();
  DB().QXO_BeginTransaction();
  {
    TQXOStatementBatch batch(DB());
    Insert(DB(), {2});
    batch.Finish(true);
  }
  EXPECT_EQ(DB().PendingStatementCount(), 0u);
  DB().QXO_CommitTransaction();
  DB().QXO_CommitTransaction();
  EXPECT_FALSE(DB().InTransaction());
  EXPECT_EQ(Ids(DB()), QStringLiteral("1,2"));
  TakesTheNextStatementAndDrop(DB());
}

// Held statements go at the bound, so that a long run of saves does not gather without end.
TEST_P(StatementBatch, HeldStatementsGoOutAtTheBound) {
  CreateBatchTable(DB());
  DB().QXO_BeginTransaction();
  size_t most = 0;
  int next = 1;
  for (int b = 0; b < 12; ++b) {
    TQXOStatementBatch batch(DB());
    std::vector<int> ids;
    for (int i = 0; i < 500; ++i) ids.push_back(next++);
    Insert(DB(), ids);
    batch.Finish(true);
    most = std::max(most, DB().PendingStatementCount());
  }
  EXPECT_LT(most, TQXODatabase::kHeldStatements);
  if (Waits()) {
    EXPECT_GT(most, 500u) << "statements of several batches waited together";
  }
  DB().QXO_CommitTransaction();
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_SB")).toInt(), 6000);
}

// A command with a bound form (its identifiers as ":QXO_ID<n>" beside the literal text):
// PostgreSQL's batch binds them, every server stores the same rows and a failure names the
// literal text and the same parameters, with the bound form or without it.
TEST_P(StatementBatch, ABoundFormStoresAndFailsAsTheLiteralText) {
  const auto run = [&](bool ABound) {
    CreateBatchTable(DB());
    QString error;
    TQXOStatementBatch batch(DB());
    DB().QXO_BeginTransaction();
    for (int round = 0; round < 2; ++round) {
      error = ErrorLinesOf([&] {
        TQXO_DF_ExecuteCommandSet set;
        TQXO_DF_ExecuteCommand* insert = set.Add();
        insert->SQLCmd = QStringLiteral("INSERT INTO QUARLO_SB (ID, NAME) VALUES (7, :P1)");
        insert->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
        insert->TabDef.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
        insert->AppendRecord()->SetStringValue(1, QStringLiteral("it's"));
        TQXO_DF_ExecuteCommand* update = set.Add();
        update->SQLCmd = QStringLiteral("UPDATE QUARLO_SB SET NAME = :P1 WHERE (ID = 7) AND (NAME = 'it''s')");
        update->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
        update->TabDef.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
        update->AppendRecord()->SetStringValue(1, QStringLiteral("x%1").arg(round));
        if (ABound) {
          insert->BoundSQLCmd = QStringLiteral("INSERT INTO QUARLO_SB (ID, NAME) VALUES (:QXO_ID0, :P1)");
          insert->BoundValues = {QStringLiteral("7")};
          update->BoundSQLCmd = QStringLiteral("UPDATE QUARLO_SB SET NAME = :P1 WHERE (ID = :QXO_ID1) AND (NAME = :QXO_ID0)");
          update->BoundValues = {QStringLiteral("it's"), QStringLiteral("7")};
        }
        DB().QXO_ExecuteCommandSet(set);
        DB().QXO_FlushStatementBatch();
      });
    }
    const QString name = DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT NAME FROM QUARLO_SB WHERE ID = 7")).toString();
    DB().QXO_CommitTransaction();
    batch.Finish();
    const QString ids = Ids(DB());
    Execute(DB(), QStringLiteral("DROP TABLE QUARLO_SB"));
    return QStringList{ids, name, error};
  };
  const QStringList literal = run(false);
  EXPECT_EQ(literal.value(0), QStringLiteral("7"));
  EXPECT_EQ(literal.value(1), QStringLiteral("x0"));
  EXPECT_TRUE(literal.value(2).contains(QStringLiteral("VALUES (7, :P1)\r\nPARAMETER\r\nNAME: it's")))
      << literal.value(2).toStdString();
  EXPECT_EQ(run(true), literal);
}

INSTANTIATE_TEST_SUITE_P(Servers, StatementBatch, QUARLO_ALL_SERVERS);

// The literals the batch lifts into parameters of a prepared statement: the text it prepares,
// the values in order (a text's doubled apostrophe as one), and what it leaves as it is.
TEST(LiftedWriteLiterals, TheStatementTextAndItsValues) {
  struct TCase {
    const char* SQL;
    int First;
    const char* Lifted;  // nullptr: not lifted
    std::vector<QByteArray> Values;
    std::vector<bool> Texts;
  };
  const TCase cases[] = {
      {"UPDATE T SET A = 'it''s', B = 12 WHERE (PRJ_ID = 'P1') AND (LOCID = 5)", 0,
       "UPDATE T SET A = $1, B = $2 WHERE (PRJ_ID = $3) AND (LOCID = $4)", {"it's", "12", "P1", "5"},
       {true, false, true, false}},
      {"INSERT INTO T (A,B,C) values ('','a''''b',$1)", 1, "INSERT INTO T (A,B,C) values ($2,$3,$1)", {"", "a''b"},
       {true, true}},
      {"delete from T where X in (3,'y') and not (Z = 7)", 9, "delete from T where X in ($10,$11) and not (Z = $12)",
       {"3", "y", "7"}, {false, true, false}},
      // A word or decimal next to a literal, and a literal not after "=", "(" or ",", stay.
      {"UPDATE T SET A = 7a, B = 3.5, C = 'x''' WHERE D = -4", 0, "UPDATE T SET A = 7a, B = 3.5, C = $1 WHERE D = -4",
       {"x'"}, {true}},
      {"UPDATE T SET A = FN(5)", 0, nullptr, {}, {}},                    // a function's arguments
      {"INSERT INTO T (A) SELECT 5", 0, nullptr, {}, {}},                 // a sub-select
      {"UPDATE T SET A = 'open", 0, nullptr, {}, {}},                     // an open text
      {"UPDATE T SET A = B", 0, nullptr, {}, {}},                         // nothing to lift
      {"UPDATE T SET A = '1'; DELETE FROM T", 0, nullptr, {}, {}},        // two statements
      {"SELECT A FROM T WHERE B = 5", 0, nullptr, {}, {}},
  };
  for (const TCase& c : cases) {
    QByteArray out = "untouched";
    std::vector<QByteArray> values;
    std::vector<bool> texts;
    const bool lifted = QXO_LiftWriteLiterals(c.SQL, c.First, out, values, texts);
    EXPECT_EQ(lifted, c.Lifted != nullptr) << c.SQL;
    EXPECT_EQ(out, c.Lifted ? QByteArray(c.Lifted) : QByteArray("untouched")) << c.SQL;
    EXPECT_EQ(values, c.Values) << c.SQL;
    EXPECT_EQ(texts, c.Texts) << c.SQL;
  }
}
