// Execute and read command sets on SQLite, PostgreSQL and MariaDB.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <bit>
#include <cfloat>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <thread>

#include "DatabaseTestSupport.h"
#include "support/TestSupport.h"
#include "base/EXT_EXC.h"
#include "database/QXO_KeptWrites.h"
#include "database/QXO_Logger.h"
#include "database/QXO_SQLiteNative.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {
// QUARLO_T (ID integer, NAME varchar(10), VAL double, D date, TS timestamp, M memo)
void CreateTestTable(TQXODatabase& db, const QString& name = QStringLiteral("QUARLO_T")) {
  TQXO_DF_DDLCommandSet ddl;
  TQXO_DF_DDLCommand* c = ddl.Add();
  c->DDLAction = tddl_Create;
  c->TableName = name;
  c->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 3, ftInteger, 0});
  c->TabDef.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
  c->TabDef.Add({QStringLiteral("VAL"), quardft_Double, 20, 0, ftFloat, 0});
  c->TabDef.Add({QStringLiteral("D"), quardft_Date, 10, 0, ftDate, 0});
  c->TabDef.Add({QStringLiteral("TS"), quardft_TimeStamp, 20, 0, ftDateTime, 0});
  c->TabDef.Add({QStringLiteral("M"), quardft_Memo, 0, 0, ftMemo, 0});
  db.QXO_DDLCommandSet(ddl, {});
}

TQXO_DF_ExecuteCommand* InsertCommand(TQXO_DF_ExecuteCommandSet& set, const QString& table = QStringLiteral("QUARLO_T")) {
  TQXO_DF_ExecuteCommand* cmd = set.Add();
  cmd->SQLCmd = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID, NAME, VAL, D, TS, M) VALUES (:P0, :P1, :P2, :P3, :P4, :P5)");
  cmd->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  cmd->TabDef.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
  cmd->TabDef.Add({QStringLiteral("VAL"), quardft_Double, 20, 0, ftFloat, 0});
  cmd->TabDef.Add({QStringLiteral("D"), quardft_Date, 10, 0, ftDate, 0});
  cmd->TabDef.Add({QStringLiteral("TS"), quardft_TimeStamp, 20, 0, ftDateTime, 0});
  cmd->TabDef.Add({QStringLiteral("M"), quardft_Memo, 0, 0, ftMemo, 0});
  return cmd;
}

void ReadAll(TQXODatabase& db, TQXOTable& table, const QString& sql) {
  TQXO_DF_ReadCommandSet2 set;
  TQXO_DF_ReadCommand2* r = set.Add();
  r->SQLCmd = sql;
  r->RecIDField = -1;
  r->ReadColumns = -1;
  r->FTable = &table;
  db.QXO_ReadCommandSet2(set);
}

void AddReadFields(TQXOTable& t) {
  t.FieldDefs.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  t.FieldDefs.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
  t.FieldDefs.Add({QStringLiteral("VAL"), quardft_Double, 20, 0, ftFloat, 0});
  t.FieldDefs.Add({QStringLiteral("D"), quardft_Date, 10, 0, ftDate, 0});
  t.FieldDefs.Add({QStringLiteral("TS"), quardft_TimeStamp, 20, 0, ftDateTime, 0});
  t.FieldDefs.Add({QStringLiteral("M"), quardft_Memo, 0, 0, ftMemo, 0});
}

// The IDs of the rows of table ATable in rising order, joined by commas.
QString IDsOf(TQXODatabase& db, const char* ATable) {
  QStringList list;
  QSqlQuery q(db.NativeFDConnection());
  q.exec(QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(QLatin1String(ATable)));
  while (q.next()) list << q.value(0).toString();
  return list.join(u',');
}

// A command of ASet that inserts the IDs AIDs into table ATable through parameter AParameter.
void AddIDInsert(TQXO_DF_ExecuteCommandSet& ASet, const char* ATable, const QStringList& AIDs,
                 const char* AParameter = ":P0") {
  TQXO_DF_ExecuteCommand* cmd = ASet.Add();
  cmd->SQLCmd = QStringLiteral("INSERT INTO %1 (ID) VALUES (%2)").arg(QLatin1String(ATable), QLatin1String(AParameter));
  cmd->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  for (const QString& id : AIDs) cmd->AppendRecord()->SetStringValue(0, id);
}

// Begins a transaction in which QUARLO_T and QUARLO_T2 hold a row of ID 1.
void BeginWithIDOne(TQXODatabase& db) {
  db.QXO_BeginTransaction();
  db.QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_T (ID) VALUES (1)"));
  db.QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_T2 (ID) VALUES (1)"));
}
}  // namespace

TEST(DataRecord, EmptyTextRemovesTheEntryAndValuesReadBack) {
  TQXO_DF_DataRecord r;
  r.SetStringValue(1, QStringLiteral("x"));
  r.SetStringValue(1, QString());
  EXPECT_TRUE(r.IsNull(1));
  r.SetIntValue(2, -42);
  EXPECT_EQ(r.GetIntValue(2), -42);
  r.SetStringValue(3, QStringLiteral(" 2.5 "));
  EXPECT_DOUBLE_EQ(r.GetRealValue(3), 2.5);
  r.SetStringValue(4, QStringLiteral("2,5"));
  EXPECT_DOUBLE_EQ(r.GetRealValue(4), 0);  // "." only
  r.SetDateValue(5, 0);
  EXPECT_TRUE(r.IsNull(5));
  r.SetDateValue(5, 45322);  // 31.01.2024
  EXPECT_EQ(r.GetStringValue(5), QStringLiteral("31.01.2024"));
  EXPECT_DOUBLE_EQ(r.GetDateValue(5), 45322);
}

// The cells of a record answer as a map from field number to text would, whatever order
// the fields come in: each field once, in rising order, the first text of a field kept by
// emplace, operator[] and erase in place.
TEST(DataRecord, CellsAnswerAsAMapOfFieldNumbersDoes) {
  struct TStep {
    char Op;  // e: emplace, h: emplace_hint at the end, s: operator[] :=, x: erase, r: SetStringValue
    int Field;
    const char* Text;
  };
  const std::vector<std::vector<TStep>> cases = {
      {},
      {{'h', 0, "a"}, {'h', 1, "b"}, {'h', 7, "c"}},
      {{'h', 5, "a"}, {'h', 2, "b"}, {'h', 9, "c"}, {'h', 2, "dup"}, {'h', -3, "neg"}},
      {{'e', 4, "a"}, {'e', 1, "b"}, {'e', 4, "dup"}, {'e', 3, "c"}, {'e', 0, "d"}},
      {{'s', 3, "a"}, {'s', 1, "b"}, {'s', 3, "again"}, {'s', 2, ""}},
      {{'h', 1, "a"}, {'h', 2, "b"}, {'h', 3, "c"}, {'x', 2, ""}, {'x', 2, ""}, {'x', 9, ""}, {'h', 2, "back"}},
      {{'r', 6, "a"}, {'r', 2, "b"}, {'r', 6, ""}, {'r', 4, "c"}, {'r', 2, "d"}},
      {{'x', 0, ""}, {'e', 2, "a"}, {'x', 2, ""}, {'h', 2, "b"}},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(c);
    TQXO_DF_DataRecord rec;
    std::map<int, QString> expected;
    for (const TStep& step : cases[c]) {
      const QString text = QString::fromLatin1(step.Text);
      switch (step.Op) {
        case 'e': {
          const auto [it, added] = rec.ColEntries.emplace(step.Field, text);
          EXPECT_EQ(added, expected.emplace(step.Field, text).second);
          EXPECT_EQ(it->first, step.Field);
          EXPECT_EQ(it->second, expected[step.Field]);
          break;
        }
        case 'h': {
          const auto it = rec.ColEntries.emplace_hint(rec.ColEntries.end(), step.Field, text);
          expected.emplace_hint(expected.end(), step.Field, text);
          EXPECT_EQ(it->first, step.Field);
          EXPECT_EQ(it->second, expected[step.Field]);
          break;
        }
        case 's':
          rec.ColEntries[step.Field] = text;
          expected[step.Field] = text;
          break;
        case 'x': EXPECT_EQ(rec.ColEntries.erase(step.Field), expected.erase(step.Field)); break;
        case 'r':
          rec.SetStringValue(step.Field, text);
          if (text.isEmpty())
            expected.erase(step.Field);
          else
            expected[step.Field] = text;
          break;
      }
    }
    EXPECT_EQ((std::map<int, QString>(rec.ColEntries.begin(), rec.ColEntries.end())), expected);
    std::vector<int> order;
    for (const auto& [field, value] : rec.ColEntries) order.push_back(field);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(rec.ColEntries.size(), expected.size());
    for (int field = -4; field <= 10; ++field) {
      const auto it = expected.find(field);
      EXPECT_EQ(rec.ColEntries.count(field), expected.count(field)) << field;
      EXPECT_EQ(rec.IsNull(field), it == expected.end()) << field;
      EXPECT_EQ(rec.GetStringValue(field), it == expected.end() ? QString() : it->second) << field;
      // NULL stays a null text, an absent field never an empty one.
      if (it == expected.end()) {
        EXPECT_TRUE(rec.GetStringValue(field).isNull()) << field;
      }
    }
  }
}

TEST(ReadCommandSet, TestRelationAndUniqueEntries) {
  TQXOTable a, b;
  a.AppendRecord(1)->SetStringValue(0, QStringLiteral("A"));
  a.AppendRecord(2)->SetStringValue(0, QStringLiteral("B"));
  b.AppendRecord(1)->SetStringValue(0, QStringLiteral("A"));
  b.AppendRecord(2)->SetStringValue(0, QStringLiteral("C"));
  TQXO_DF_ReadCommandSet2 set;
  set.Add()->FTable = &a;
  set.Add()->FTable = &b;
  QString entry;
  EXPECT_EQ(set.TestRelation(0, 0, 1, 0, entry), 1);
  EXPECT_EQ(entry, QStringLiteral("B"));
  EXPECT_EQ(set.TestRelation(1, 0, 0, 0, entry), 1);
  EXPECT_EQ(entry, QStringLiteral("C"));
  EXPECT_EQ(set.TestRelation(0, 0, 0, 0, entry), 0);
  EXPECT_TRUE(entry.isEmpty());
  EXPECT_EQ(ErrorOf([&] { set.CheckUniqueEntries(0, 0, QStringLiteral("T"), QStringLiteral("F")); }), 0);
  b.Record(1)->SetStringValue(0, QStringLiteral("A"));
  EXPECT_EQ(ErrorOf([&] { set.CheckUniqueEntries(1, 0, QStringLiteral("T"), QStringLiteral("F")); }), 1904);
  // A command the set does not hold, or one without a table, has nothing repeated.
  set.Add();
  for (int cmd : {-1, 2, 3})
    EXPECT_EQ(ErrorOf([&] { set.CheckUniqueEntries(cmd, 0, QStringLiteral("T"), QStringLiteral("F")); }), 0) << cmd;
}

TEST(StatementParams, NamesSkipQuotedTextAndCasts) {
  EXPECT_EQ(QXO_StatementParamNames(QStringLiteral("SELECT ':X1', a::text FROM T WHERE A=:P1 AND B = :P12")),
            (QStringList{QStringLiteral("P1"), QStringLiteral("P12")}));
}

// A real stored through a command set and its text as a read gives it back.
struct TRealText {
  double Value;
  const char* Text;
};

class CommandSets : public ServerTest {
 protected:
  // Stores each case's value as a real and reads the rows back: each gives its text and value.
  void ExpectRealsReadBackAs(std::span<const TRealText> ACases) {
    CreateTestTable(DB());
    TQXO_DF_ExecuteCommandSet set;
    TQXO_DF_ExecuteCommand* cmd = InsertCommand(set);
    int id = 0;
    for (const TRealText& c : ACases) {
      TQXO_DF_DataRecord* r = cmd->AppendRecord();
      r->SetIntValue(0, ++id);
      r->SetStringValue(2, QString::number(c.Value, 'g', 17));
    }
    DB().QXO_ExecuteCommandSet(set);
    TQXOTable t;
    AddReadFields(t);
    ReadAll(DB(), t, QStringLiteral("SELECT ID, NAME, VAL FROM QUARLO_T ORDER BY ID"));
    ASSERT_EQ(t.RecordCount(), int(ACases.size()));
    for (int i = 0; i < t.RecordCount(); ++i) {
      EXPECT_EQ(t.Record(i)->GetStringValue(2), QString::fromLatin1(ACases[size_t(i)].Text)) << i;
      EXPECT_EQ(t.Record(i)->GetRealValue(2), ACases[size_t(i)].Value) << i;
    }
  }
};

TEST_P(CommandSets, ExecuteRunsInBatchesOfAtMost5000AndConsumesTheRecords) {
  CreateTestTable(DB());
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = InsertCommand(set);
  for (int i = 0; i < 12001; ++i) {
    TQXO_DF_DataRecord* r = cmd->AppendRecord();
    r->SetIntValue(0, i);
    r->SetStringValue(1, QStringLiteral("N%1").arg(i));
  }
  std::vector<int> batches;
  DB().OnExecuteBatch = [&](int n) { batches.push_back(n); };
  DB().QXO_ExecuteCommandSet(set);
  EXPECT_EQ(batches, (std::vector<int>{5000, 5000, 2001}));
  EXPECT_TRUE(cmd->DataRecords.empty());
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T")).toInt(), 12001);
  EXPECT_EQ(DB().QXO_GetFreeID(QStringLiteral("SELECT MAX(ID) FROM QUARLO_T")), 12001);
}

TEST_P(CommandSets, ValuesRoundTripAsBoundParameters) {
  CreateTestTable(DB());
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = InsertCommand(set);
  const QString memo = QString(300, u'm') + QStringLiteral("\\'\"");
  TQXO_DF_DataRecord* r = cmd->AppendRecord();
  r->SetIntValue(0, 1);
  r->SetStringValue(1, QStringLiteral("O'Neil\\x; DROP TABLE QUARLO_T; --"));  // cut to 10
  r->SetStringValue(2, QStringLiteral("2.5"));
  r->SetStringValue(3, QStringLiteral("31.01.2024"));
  r->SetStringValue(4, QStringLiteral("31.01.2024 10:05:09:007"));
  r->SetStringValue(5, memo);
  TQXO_DF_DataRecord* r2 = cmd->AppendRecord();
  r2->SetIntValue(0, 2);
  r2->SetStringValue(3, QStringLiteral("99.99.2024"));  // unreadable date: NULL
  DB().QXO_ExecuteCommandSet(set);

  TQXOTable t;
  AddReadFields(t);
  ReadAll(DB(), t, QStringLiteral("SELECT ID, NAME, VAL, D, TS, M FROM QUARLO_T ORDER BY ID"));
  ASSERT_EQ(t.RecordCount(), 2);
  EXPECT_EQ(t.Record(0)->RecID, 1);
  EXPECT_EQ(t.Record(1)->RecID, 2);
  EXPECT_EQ(t.Record(0)->GetStringValue(1), QStringLiteral("O'Neil\\x; "));
  EXPECT_EQ(t.Record(0)->GetStringValue(2), QStringLiteral("2.5"));
  EXPECT_EQ(t.Record(0)->GetStringValue(3), QStringLiteral("31.01.2024"));
  EXPECT_EQ(t.Record(0)->GetStringValue(4).left(19), QStringLiteral("31.01.2024 10:05:09"));
  EXPECT_EQ(t.Record(0)->GetStringValue(5), memo);
  for (int f = 1; f <= 5; ++f) EXPECT_TRUE(t.Record(1)->IsNull(f)) << f;
}

// A text is cut to its field's length in whole characters: a character outside the basic
// plane counts as one, as the servers count it, and is never split into half a pair.
TEST_P(CommandSets, TextsAreCutAtWholeCharacters) {
  CreateTestTable(DB());
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
  struct Case {
    QString value;
    QString stored;  // NAME holds 10 characters
  };
  const Case cases[] = {
      {QStringLiteral("abcdefghi") + smile + QStringLiteral("xyz"), QStringLiteral("abcdefghi") + smile},
      {QStringLiteral("abcdefghij") + smile, QStringLiteral("abcdefghij")},
      {smile.repeated(12), smile.repeated(10)},
      {QStringLiteral("ab") + smile + QStringLiteral("c"), QStringLiteral("ab") + smile + QStringLiteral("c")},
  };
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = InsertCommand(set);
  int id = 0;
  for (const Case& c : cases) {
    TQXO_DF_DataRecord* r = cmd->AppendRecord();
    r->SetIntValue(0, ++id);
    r->SetStringValue(1, c.value);
  }
  DB().QXO_ExecuteCommandSet(set);
  TQXOTable t;
  AddReadFields(t);
  ReadAll(DB(), t, QStringLiteral("SELECT ID, NAME FROM QUARLO_T ORDER BY ID"));
  ASSERT_EQ(t.RecordCount(), int(std::size(cases)));
  for (int i = 0; i < t.RecordCount(); ++i)
    EXPECT_EQ(t.Record(i)->GetStringValue(1), cases[i].stored) << i;
}

// The text of a real read from the server reads back as the same value, the extremes included.
TEST_P(CommandSets, RealsReadBackAsTheirValues) {
  if (GetParam() == TTestServer::SQLiteODBC)
    GTEST_SKIP() << "the SQLite ODBC driver hands out a real through SQLite's text of 15 digits (DBL_MAX reads as INF); "
                    "the value itself is stored whole";
  CreateTestTable(DB());
  const double values[] = {DBL_MAX, -DBL_MAX, 1.0 / 3.0, 0.1, 2.5, -1e-300, DBL_MIN, 123456789012345678.0};
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = InsertCommand(set);
  int id = 0;
  for (double v : values) {
    TQXO_DF_DataRecord* r = cmd->AppendRecord();
    r->SetIntValue(0, ++id);
    r->SetStringValue(2, QString::number(v, 'g', 17));
  }
  DB().QXO_ExecuteCommandSet(set);
  TQXOTable t;
  AddReadFields(t);
  ReadAll(DB(), t, QStringLiteral("SELECT ID, NAME, VAL FROM QUARLO_T ORDER BY ID"));
  ASSERT_EQ(t.RecordCount(), int(std::size(values)));
  for (int i = 0; i < t.RecordCount(); ++i)
    EXPECT_EQ(t.Record(i)->GetRealValue(2), values[i]) << i << ": " << t.Record(i)->GetStringValue(2).toStdString();
  // A value the usual 15 digits hold keeps its usual text.
  EXPECT_EQ(t.Record(3)->GetStringValue(2), QStringLiteral("0.1"));
  EXPECT_EQ(t.Record(4)->GetStringValue(2), QStringLiteral("2.5"));
}

// A whole number of up to 15 digits reads back as its digits, without point or exponent;
// larger ones and those with a fraction keep their usual or shortest text.
TEST_P(CommandSets, WholeRealsReadBackAsTheirDigits) {
  if (GetParam() == TTestServer::SQLiteODBC)
    GTEST_SKIP() << "the SQLite ODBC driver hands out a real through SQLite's text of 15 digits";
  const TRealText cases[] = {{0.0, "0"},
               {3.0, "3"},
               {-42.0, "-42"},
               {1e14, "100000000000000"},
               {999999999999999.0, "999999999999999"},
               {-999999999999999.0, "-999999999999999"},
               {2.5, "2.5"},
               {999999999999999.5, "999999999999999.5"},
               {1e15, "1E15"},
               {-1e15, "-1E15"},
               {9007199254740992.0, "9007199254740992"}};
  ExpectRealsReadBackAs(cases);
}

// A real with a fraction reads back as its usual text of 15 digits where that holds it (no
// exponent between 1E-4 and 1E15), else as its shortest text.
TEST_P(CommandSets, RealsWithAFractionReadBackAsTheirUsualOrShortestText) {
  if (GetParam() == TTestServer::SQLiteODBC)
    GTEST_SKIP() << "the SQLite ODBC driver hands out a real through SQLite's text of 15 digits";
  const TRealText cases[] = {{1.5, "1.5"},
               {-0.25, "-0.25"},
               {100.01, "100.01"},
               {123456.789, "123456.789"},
               {12345678901234.5, "12345678901234.5"},
               {-12345678901234.5, "-12345678901234.5"},
               {0.0001, "0.0001"},
               {-0.00012345, "-0.00012345"},
               {0.00099, "0.00099"},
               {0.00001, "1E-5"},
               {0.000099, "9.9E-5"},
               {1.0 / 3.0, "0.3333333333333333"},
               {0.1 + 0.2, "0.30000000000000004"},
               {123456789012345.6, "123456789012345.6"}};
  ExpectRealsReadBackAs(cases);
}

// Stored date-times name no zone: one inside the daylight-saving gap of the process's zone
// (02:30 on the last Sunday of March in Berlin does not exist there) reads back unchanged.
TEST_P(CommandSets, TimeStampsInTheLocalDaylightSavingGapReadBack) {
  TZoneScope zone("Europe/Berlin");
  CreateTestTable(DB());
  const char* stamps[] = {"31.03.2024 02:30:00:000", "31.03.2024 02:00:00:000", "27.10.2024 02:30:15:250",
                          "31.03.2024 03:00:00:000", "29.02.2024 23:59:59:999"};
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = InsertCommand(set);
  int id = 0;
  for (const char* ts : stamps) {
    TQXO_DF_DataRecord* r = cmd->AppendRecord();
    r->SetIntValue(0, ++id);
    r->SetStringValue(4, QString::fromLatin1(ts));
    r->SetStringValue(3, QString::fromLatin1(ts).left(10));
  }
  DB().QXO_ExecuteCommandSet(set);
  TQXOTable t;
  AddReadFields(t);
  ReadAll(DB(), t, QStringLiteral("SELECT ID, NAME, VAL, D, TS FROM QUARLO_T ORDER BY ID"));
  ASSERT_EQ(t.RecordCount(), int(std::size(stamps)));
  for (int i = 0; i < t.RecordCount(); ++i) {
    // Servers without fractions of a second in the column keep the seconds.
    EXPECT_EQ(t.Record(i)->GetStringValue(4).left(19), QString::fromLatin1(stamps[i]).left(19)) << i;
    EXPECT_EQ(t.Record(i)->GetStringValue(3), QString::fromLatin1(stamps[i]).left(10)) << i;
  }
}

// Texts with the characters that a bulk path must escape (tab, line ends, backslashes, a
// text that spells a NULL marker) arrive as they were, beside a real NULL.
TEST_P(CommandSets, TextsWithControlCharactersArriveUnchanged) {
  CreateTestTable(DB());
  const QString texts[] = {QStringLiteral("a\tb"), QStringLiteral("l1\nl2\r\n"), QStringLiteral("\\N"),
                           QStringLiteral("\\"), QStringLiteral("x\\ty'\""), QStringLiteral("NULL")};
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = InsertCommand(set);
  int id = 0;
  for (const QString& t : texts) {
    TQXO_DF_DataRecord* r = cmd->AppendRecord();
    r->SetIntValue(0, ++id);
    r->SetStringValue(1, t);
    r->SetStringValue(5, t + u'|' + t);
  }
  cmd->AppendRecord()->SetIntValue(0, ++id);  // all else NULL
  DB().QXO_ExecuteCommandSet(set);
  TQXOTable t;
  AddReadFields(t);
  ReadAll(DB(), t, QStringLiteral("SELECT ID, NAME, VAL, D, TS, M FROM QUARLO_T ORDER BY ID"));
  ASSERT_EQ(t.RecordCount(), int(std::size(texts)) + 1);
  for (size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(t.Record(int(i))->GetStringValue(1), texts[i]) << i;
    EXPECT_EQ(t.Record(int(i))->GetStringValue(5), texts[i] + u'|' + texts[i]) << i;
  }
  for (int f = 1; f <= 5; ++f) EXPECT_TRUE(t.Record(int(std::size(texts)))->IsNull(f)) << f;
}

// On PostgreSQL a value is a parameter of the statement on the server, never part of the
// statement's text: the statement reads its own text from the server's activity view.
TEST_P(CommandSets, PostgreSQLValuesAreServerSideParameters) {
  if (GetParam() != TTestServer::PG)
    GTEST_SKIP() << "only Qt's PostgreSQL driver writes values into the statement text";
  CreateTestTable(DB());
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* insert = set.Add();
  insert->SQLCmd = QStringLiteral(
      "INSERT INTO QUARLO_T (ID, NAME, M) SELECT :P0, :P1, query FROM pg_stat_activity WHERE pid = pg_backend_pid()");
  insert->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  insert->TabDef.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
  for (int id = 4711; id < 4714; ++id) {
    TQXO_DF_DataRecord* r = insert->AppendRecord();
    r->SetIntValue(0, id);
    r->SetStringValue(1, QStringLiteral("o'k%1").arg(id));
  }
  TQXO_DF_ExecuteCommand* update = set.Add();
  update->SQLCmd = QStringLiteral("UPDATE QUARLO_T SET VAL = :P1 WHERE ID = :P0");
  update->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  update->TabDef.Add({QStringLiteral("VAL"), quardft_Double, 20, 0, ftFloat, 0});
  for (int id = 4711; id < 4714; ++id) {
    TQXO_DF_DataRecord* r = update->AppendRecord();
    r->SetIntValue(0, id);
    r->SetStringValue(1, QStringLiteral("%1.5").arg(id));
  }
  DB().QXO_ExecuteCommandSet(set);
  TQXOTable t;
  AddReadFields(t);
  ReadAll(DB(), t, QStringLiteral("SELECT ID, NAME, VAL, D, TS, M FROM QUARLO_T ORDER BY ID"));
  ASSERT_EQ(t.RecordCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const QString text = t.Record(i)->GetStringValue(5);
    EXPECT_TRUE(text.contains(QStringLiteral("$1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("471"))) << text.toStdString();
    EXPECT_EQ(t.Record(i)->GetStringValue(1), QStringLiteral("o'k%1").arg(4711 + i));
    EXPECT_EQ(t.Record(i)->GetStringValue(2), QStringLiteral("%1.5").arg(4711 + i));
  }
}

TEST_P(CommandSets, AFailingCommandRollsBackTheWholeSet) {
  CreateTestTable(DB());
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* first = InsertCommand(set);
  first->AppendRecord()->SetIntValue(0, 1);
  TQXO_DF_ExecuteCommand* second = InsertCommand(set);
  second->AppendRecord()->SetIntValue(0, 2);
  second->AppendRecord()->SetIntValue(0, 2);  // the unique index on ID refuses this one
  try {
    DB().QXO_ExecuteCommandSet(set);
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    // The detail names the statement and the values of the last record bound.
    EXPECT_TRUE(e.Errors().join(u'\n').contains(QStringLiteral("PARAMETER\r\nID: 2\r\nNAME: NULL")))
        << e.Errors().join(u'\n').toStdString();
  }
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T")).toInt(), 0);
  EXPECT_FALSE(DB().InTransaction());
  // The connection is usable afterwards.
  TQXO_DF_ExecuteCommandSet again;
  InsertCommand(again)->AppendRecord()->SetIntValue(0, 7);
  DB().QXO_ExecuteCommandSet(again);
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T")).toInt(), 1);
}

// A value that cannot be bound in a later batch (the first batch is already with the server)
// fails the set cleanly: nothing stays, and the connection takes the next set.
TEST_P(CommandSets, AValueFailingInALaterBatchLeavesNothingAndTheConnectionUsable) {
  CreateTestTable(DB());
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = InsertCommand(set);
  for (int i = 1; i <= 5003; ++i) cmd->AppendRecord()->SetIntValue(0, i);
  cmd->DataRecords[5001]->SetStringValue(0, QStringLiteral("12x"));
  EXPECT_EQ(ErrorLinesOf([&] { DB().QXO_ExecuteCommandSet(set); }).contains(QStringLiteral("12x")), true);
  EXPECT_TRUE(cmd->DataRecords.empty());
  EXPECT_FALSE(DB().InTransaction());
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T")).toInt(), 0);
  TQXO_DF_ExecuteCommandSet again;
  InsertCommand(again)->AppendRecord()->SetIntValue(0, 7);
  DB().QXO_ExecuteCommandSet(again);
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T")).toInt(), 1);
}

// Inside an open transaction a set of several plain inserts is a level of its own: a failure
// in any of its commands, on the server or while its rows are bound, takes back the set's rows
// in every table and nothing written before the set; the error names the failing command, and
// the transaction goes on and takes the next set.
TEST_P(CommandSets, AFailingSetInsideATransactionTakesBackOnlyItsOwnRows) {
  CreateTestTable(DB());
  CreateTestTable(DB(), QStringLiteral("QUARLO_T2"));
  struct TCase {
    const char* Name;
    QStringList First, Second;  // the IDs of the rows for QUARLO_T and QUARLO_T2
    const char* FailingTable;   // the table of the command the error names; none: no error
    bool Outside = false;       // that command names a parameter outside its fields
  };
  // ID 1 is in both tables before the set; "12x" is no integer.
  const TCase cases[] = {
      {"both commands written", {"10", "11"}, {"20"}, nullptr},
      {"the first refuses a row the table has", {"10", "1"}, {"20"}, "QUARLO_T "},
      {"the second refuses a row the table has", {"10"}, {"20", "21", "1"}, "QUARLO_T2 "},
      {"a value of the first cannot be bound", {"10", "12x"}, {"20"}, "QUARLO_T "},
      {"a value of the second cannot be bound", {"10"}, {"20", "12x"}, "QUARLO_T2 "},
      // The second is bound while the server writes the first: the server's refusal comes first.
      {"the first refuses a row, a value of the second cannot be bound", {"10", "1"}, {"12x"}, "QUARLO_T "},
      {"the first names a parameter outside its fields", {"10"}, {"20"}, "QUARLO_T ", true},
      {"the second names a parameter outside its fields", {"10"}, {"20"}, "QUARLO_T2 ", true},
  };
  const auto ids = [&](const char* ATable) { return IDsOf(DB(), ATable); };
  const auto command = [&](TQXO_DF_ExecuteCommandSet& ASet, const char* ATable, const QStringList& AIDs,
                           bool AOutside) { AddIDInsert(ASet, ATable, AIDs, AOutside ? ":P9" : ":P0"); };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool fails = c.FailingTable != nullptr;
    BeginWithIDOne(DB());
    TQXO_DF_ExecuteCommandSet set;
    const bool firstOutside = c.Outside && QLatin1String(c.FailingTable) == QLatin1String("QUARLO_T ");
    command(set, "QUARLO_T", c.First, firstOutside);
    command(set, "QUARLO_T2", c.Second, c.Outside && !firstOutside);
    const QString error = ErrorLinesOf([&] { DB().QXO_ExecuteCommandSet(set); });
    EXPECT_EQ(error.isEmpty(), !fails) << error.toStdString();
    if (fails) {
      EXPECT_TRUE(error.contains(QStringLiteral("INSERT INTO ") + QLatin1String(c.FailingTable)))
          << error.toStdString();
    }
    EXPECT_EQ(DB().TransactionDepth(), 1);
    EXPECT_EQ(ids("QUARLO_T"), fails ? QStringLiteral("1") : QStringLiteral("1,10,11"));
    EXPECT_EQ(ids("QUARLO_T2"), fails ? QStringLiteral("1") : QStringLiteral("1,20"));
    TQXO_DF_ExecuteCommandSet again;
    command(again, "QUARLO_T", {QStringLiteral("50")}, false);
    command(again, "QUARLO_T2", {QStringLiteral("60")}, false);
    DB().QXO_ExecuteCommandSet(again);
    DB().QXO_CommitTransaction();
    EXPECT_EQ(ids("QUARLO_T"), fails ? QStringLiteral("1,50") : QStringLiteral("1,10,11,50"));
    EXPECT_EQ(ids("QUARLO_T2"), fails ? QStringLiteral("1,60") : QStringLiteral("1,20,60"));
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_T"));
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_T2"));
  }
}

// A set left to end later gives what it gives at once: its rows, or, when its last command
// fails on the server, the same error where the connection is next used (the next set, a
// request, the commit, a read), with only its own rows taken back; the transaction goes on
// (a rollback takes it without an error).
TEST_P(CommandSets, ASetEndingLaterEndsAtTheNextUseOfTheConnectionWithItsOwnResult) {
  if (GetParam() != TTestServer::PG)
    GTEST_SKIP() << "only PostgreSQL's COPY statements go as one text that can end later";
  CreateTestTable(DB());
  CreateTestTable(DB(), QStringLiteral("QUARLO_T2"));
  enum TEnd { NextSet, Request, Commit, Read, Rollback };
  struct TCase {
    const char* Name;
    QStringList Second;  // the IDs of the set's rows for QUARLO_T2 (ID 1 is there before)
    TEnd End;
  };
  const TCase cases[] = {
      {"written, ended by the next set", {"20"}, NextSet},
      {"written, ended on request", {"20"}, Request},
      {"written, ended by the commit", {"20"}, Commit},
      {"written, ended by a read", {"20"}, Read},
      {"the last command fails, at the next set", {"20", "1"}, NextSet},
      {"the last command fails, on request", {"20", "1"}, Request},
      {"the last command fails, at the commit", {"20", "1"}, Commit},
      {"the last command fails, at a read", {"20", "1"}, Read},
      {"the last command fails, the transaction is rolled back", {"20", "1"}, Rollback},
  };
  const auto ids = [&](const char* ATable) { return IDsOf(DB(), ATable); };
  const auto command = [&](TQXO_DF_ExecuteCommandSet& ASet, const char* ATable, const QStringList& AIDs) {
    AddIDInsert(ASet, ATable, AIDs);
  };
  const auto begin = [&] { BeginWithIDOne(DB()); };
  // The error of the failing set when it ends at once.
  begin();
  TQXO_DF_ExecuteCommandSet failing;
  command(failing, "QUARLO_T", {QStringLiteral("10")});
  command(failing, "QUARLO_T2", {QStringLiteral("20"), QStringLiteral("1")});
  const QString atOnce = ErrorLinesOf([&] { DB().QXO_ExecuteCommandSet(failing); });
  DB().QXO_RollbackTransaction();
  ASSERT_TRUE(atOnce.contains(QStringLiteral("INSERT INTO QUARLO_T2 ")) && atOnce.contains(QStringLiteral("ID: 1")))
      << atOnce.toStdString();

  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool fails = c.Second.contains(QStringLiteral("1"));
    begin();
    TQXO_DF_ExecuteCommandSet set;
    command(set, "QUARLO_T", {QStringLiteral("10")});
    command(set, "QUARLO_T2", c.Second);
    EXPECT_EQ(ErrorLinesOf([&] { DB().QXO_ExecuteCommandSet(set, true); }), QString());
    EXPECT_TRUE(DB().QXO_SetPending());
    EXPECT_EQ(DB().TransactionDepth(), 1);
    TQXO_DF_ExecuteCommandSet next;
    command(next, "QUARLO_T", {QStringLiteral("30")});
    command(next, "QUARLO_T2", {QStringLiteral("40")});
    const QString error = ErrorLinesOf([&] {
      switch (c.End) {
        case NextSet: DB().QXO_ExecuteCommandSet(next); break;
        case Request: DB().QXO_EndPendingSet(); break;
        case Commit: DB().QXO_CommitTransaction(); break;
        case Read: DB().NativeFDConnection(); break;
        case Rollback: DB().QXO_RollbackTransaction(); break;
      }
    });
    EXPECT_EQ(error, fails && c.End != Rollback ? atOnce : QString());
    EXPECT_FALSE(DB().QXO_SetPending());
    // The next set runs only after the set before ended well; a commit that ended well is done.
    const bool nextWritten = c.End == NextSet && !fails;
    const bool open = c.End != Rollback && (c.End != Commit || fails);
    EXPECT_EQ(DB().TransactionDepth(), open ? 1 : 0);
    if (open) DB().QXO_CommitTransaction();
    const QString t = c.End == Rollback ? QString() : QStringLiteral("1") + (fails ? "" : ",10") + (nextWritten ? ",30" : "");
    const QString t2 = c.End == Rollback ? QString() : QStringLiteral("1") + (fails ? "" : ",20") + (nextWritten ? ",40" : "");
    EXPECT_EQ(ids("QUARLO_T"), t);
    EXPECT_EQ(ids("QUARLO_T2"), t2);
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_T"));
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_T2"));
  }
}

// A set that follows one left to end later binds its values while that one ends: it fails
// as it fails alone (the same error, the failing command named), and takes back only its own
// rows, the earlier set's stay.
TEST_P(CommandSets, ASetBoundWhileTheSetBeforeEndsFailsAsItWouldAlone) {
  if (GetParam() != TTestServer::PG)
    GTEST_SKIP() << "only PostgreSQL's COPY statements go as one text that can end later";
  CreateTestTable(DB());
  CreateTestTable(DB(), QStringLiteral("QUARLO_T2"));
  struct TCase {
    const char* Name;
    QStringList First, Second;  // the IDs of the rows for QUARLO_T and QUARLO_T2
    bool Fails;
  };
  // ID 1 is in both tables before; "12x" is no integer.
  const TCase cases[] = {
      {"both commands written", {"10", "11"}, {"20"}, false},
      {"the first refuses a row the table has", {"10", "1"}, {"20"}, true},
      {"the second refuses a row the table has", {"10"}, {"20", "21", "1"}, true},
      {"a value of the first cannot be bound", {"10", "12x"}, {"20"}, true},
      {"a value of the second cannot be bound", {"10"}, {"20", "12x"}, true},
      // The server's refusal of the first comes before the second is bound.
      {"the first refuses a row, a value of the second cannot be bound", {"10", "1"}, {"12x"}, true},
  };
  const auto ids = [&](const char* ATable) { return IDsOf(DB(), ATable); };
  const auto set = [&](TQXO_DF_ExecuteCommandSet& ASet, const QStringList& AFirst, const QStringList& ASecond) {
    AddIDInsert(ASet, "QUARLO_T", AFirst);
    AddIDInsert(ASet, "QUARLO_T2", ASecond);
  };
  const auto begin = [&] { BeginWithIDOne(DB()); };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    begin();
    TQXO_DF_ExecuteCommandSet alone;
    set(alone, c.First, c.Second);
    const QString atOnce = ErrorLinesOf([&] { DB().QXO_ExecuteCommandSet(alone); });
    DB().QXO_RollbackTransaction();
    EXPECT_EQ(atOnce.isEmpty(), !c.Fails) << atOnce.toStdString();

    begin();
    TQXO_DF_ExecuteCommandSet before, after;
    set(before, {QStringLiteral("5")}, {QStringLiteral("6")});
    DB().QXO_ExecuteCommandSet(before, true);
    ASSERT_TRUE(DB().QXO_SetPending());
    set(after, c.First, c.Second);
    EXPECT_EQ(ErrorLinesOf([&] { DB().QXO_ExecuteCommandSet(after); }), atOnce);
    EXPECT_FALSE(DB().QXO_SetPending());
    EXPECT_EQ(DB().TransactionDepth(), 1);
    DB().QXO_CommitTransaction();
    EXPECT_EQ(ids("QUARLO_T"), QStringLiteral("1,5") + (c.Fails ? "" : ",10,11"));
    EXPECT_EQ(ids("QUARLO_T2"), QStringLiteral("1,6") + (c.Fails ? "" : ",20"));
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_T"));
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_T2"));
  }
}

// The same for one command of other statements: an update whose later row fails takes back
// its earlier rows, and the transaction goes on.
TEST_P(CommandSets, AFailingUpdateInsideATransactionTakesBackOnlyItsOwnRows) {
  CreateTestTable(DB());
  struct TCase {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Rows;  // the new ID of the row of that NAME
    const char* Left;                                        // the IDs before the commit
  };
  const TCase cases[] = {
      {"every row updated", {{"5", "a"}, {"6", "b"}}, "1,5,6"},
      {"the second row takes an ID the table has", {{"5", "a"}, {"1", "b"}}, "1,2,3"},
      {"a value of the second row cannot be bound", {{"5", "a"}, {"12x", "b"}}, "1,2,3"},
  };
  const auto update = [&](const std::vector<std::pair<const char*, const char*>>& ARows) {
    TQXO_DF_ExecuteCommandSet set;
    TQXO_DF_ExecuteCommand* cmd = set.Add();
    cmd->SQLCmd = QStringLiteral("UPDATE QUARLO_T SET ID = :P0 WHERE NAME = :P1");
    cmd->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
    cmd->TabDef.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
    for (const auto& [id, name] : ARows) {
      TQXO_DF_DataRecord* r = cmd->AppendRecord();
      r->SetStringValue(0, QLatin1String(id));
      r->SetStringValue(1, QLatin1String(name));
    }
    return ErrorLinesOf([&] { DB().QXO_ExecuteCommandSet(set); });
  };
  const auto ids = [&] {
    QStringList list;
    QSqlQuery q(DB().NativeFDConnection());
    q.exec(QStringLiteral("SELECT ID FROM QUARLO_T ORDER BY ID"));
    while (q.next()) list << q.value(0).toString();
    return list.join(u',');
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    DB().QXO_BeginTransaction();
    for (const char* row : {"(1, 'z')", "(2, 'a')", "(3, 'b')"})
      DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_T (ID, NAME) VALUES ") + QLatin1String(row));
    const QString error = update(c.Rows);
    EXPECT_EQ(error.isEmpty(), QLatin1String(c.Left) == QLatin1String("1,5,6")) << error.toStdString();
    EXPECT_EQ(DB().TransactionDepth(), 1);
    EXPECT_EQ(ids(), QLatin1String(c.Left));
    EXPECT_EQ(update({{"9", "z"}}), QString());
    DB().QXO_CommitTransaction();
    EXPECT_EQ(ids(), QString(QLatin1String(c.Left)).replace(QStringLiteral("1,"), QString()) + QStringLiteral(",9"));
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_T"));
  }
}

// Inside an open transaction every set takes back only its own rows when it fails, whether
// it is one statement or several and whatever set went before it at the same depth, in the
// transaction itself and in a nested level of it.
TEST_P(CommandSets, SetsOneAfterAnotherInATransactionEachTakeBackOnlyTheirOwnRows) {
  CreateTestTable(DB());
  CreateTestTable(DB(), QStringLiteral("QUARLO_T2"));
  struct TSet {
    const char* Name;
    QStringList First, Second;  // IDs for QUARLO_T and QUARLO_T2 (none: no command)
    bool Fails;
    int Level;  // 0: in the transaction, 1: in a nested level begun before it
  };
  // ID 1 is in both tables before the sets.
  const TSet sets[] = {
      {"two commands written", {"10"}, {"20"}, false, 0},
      {"one row written", {"11"}, {}, false, 0},
      {"two commands, the second refuses a row", {"12"}, {"22", "1"}, true, 0},
      {"one row refused", {"1"}, {}, true, 0},
      {"two commands written after the failures", {"13"}, {"23"}, false, 0},
      {"two commands written in the level", {"14"}, {"24"}, false, 1},
      {"two commands in the level, the first refuses its second row", {"15", "1"}, {"25"}, true, 1},
      {"one insert of two rows, the second refused, in the level", {"16", "1"}, {}, true, 1},
      {"one row refused in the level", {}, {"1"}, true, 1},
      {"one row written in the level", {}, {"26"}, false, 1},
  };
  BeginWithIDOne(DB());
  int level = 0;
  for (const TSet& s : sets) {
    SCOPED_TRACE(s.Name);
    if (s.Level > level) DB().QXO_BeginTransaction();
    level = s.Level;
    TQXO_DF_ExecuteCommandSet set;
    if (!s.First.isEmpty()) AddIDInsert(set, "QUARLO_T", s.First);
    if (!s.Second.isEmpty()) AddIDInsert(set, "QUARLO_T2", s.Second);
    const QString error = ErrorLinesOf([&] { DB().QXO_ExecuteCommandSet(set); });
    EXPECT_EQ(error.isEmpty(), !s.Fails) << error.toStdString();
    EXPECT_EQ(DB().TransactionDepth(), 1 + level);
  }
  DB().QXO_CommitTransaction();
  DB().QXO_CommitTransaction();
  EXPECT_EQ(IDsOf(DB(), "QUARLO_T"), QStringLiteral("1,10,11,13,14"));
  EXPECT_EQ(IDsOf(DB(), "QUARLO_T2"), QStringLiteral("1,20,23,24,26"));
}

// A change of structure the layer does not see (sent on the driver connection itself) ends
// MariaDB's transaction: the set after it finds that out and what follows runs in a
// transaction again, which the outer rollback takes back.
TEST_P(CommandSets, ASetAfterAStructureChangeBehindTheLayersBackGoesOnInANewTransaction) {
  if (GetParam() != TTestServer::MariaDB) GTEST_SKIP() << "only MariaDB commits DDL implicitly here";
  CreateTestTable(DB());
  CreateTestTable(DB(), QStringLiteral("QUARLO_T2"));
  struct TCase {
    const char* Name;
    QStringList First, Second;  // the set after the change of structure
  };
  const TCase cases[] = {
      {"two commands", {"10"}, {"20"}},
      {"one row", {"10"}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    BeginWithIDOne(DB());
    {
      QSqlQuery q(DB().NativeFDConnection());
      ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE QUARLO_T3 (ID INTEGER)"))) << q.lastError().text().toStdString();
    }
    TQXO_DF_ExecuteCommandSet set;
    AddIDInsert(set, "QUARLO_T", c.First);
    if (!c.Second.isEmpty()) AddIDInsert(set, "QUARLO_T2", c.Second);
    DB().QXO_ExecuteCommandSet(set);
    TQXO_DF_ExecuteCommandSet after;
    AddIDInsert(after, "QUARLO_T", {QStringLiteral("30")});
    AddIDInsert(after, "QUARLO_T2", {QStringLiteral("40")});
    DB().QXO_ExecuteCommandSet(after);
    DB().QXO_RollbackTransaction();
    EXPECT_FALSE(DB().InTransaction());
    // The change of structure committed the rows before it, the set after it ran outside any
    // transaction; the set after that is taken back.
    EXPECT_EQ(IDsOf(DB(), "QUARLO_T"), QStringLiteral("1,10"));
    EXPECT_EQ(IDsOf(DB(), "QUARLO_T2"), c.Second.isEmpty() ? QStringLiteral("1") : QStringLiteral("1,20"));
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE QUARLO_T3"));
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_T"));
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_T2"));
  }
}

// On MariaDB a set of row writes inside a transaction needs no round trip for a release (the
// status of the server's answers tells whether the transaction still stands), and a set of
// one statement (one row, or a plain insert whose rows go as one statement) none for a
// savepoint either (the server takes back a failing statement on its own): the server
// counts the savepoint statements it ran.
TEST_P(CommandSets, OnMariaDBSetsOfRowWritesSendNoReleaseAndOneStatementNoSavepoint) {
  if (GetParam() != TTestServer::MariaDB) GTEST_SKIP() << "MariaDB's savepoints";
  CreateTestTable(DB());
  CreateTestTable(DB(), QStringLiteral("QUARLO_T2"));
  const auto count = [&](const char* AName) {
    QSqlQuery q(DB().NativeFDConnection());
    EXPECT_TRUE(q.exec(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QLatin1String(AName))));
    return q.next() ? q.value(1).toInt() : -1;
  };
  struct TCase {
    const char* Name;
    QStringList First, Second;
    int Savepoints;
  };
  // More rows than one statement takes (500) go in two statements.
  QStringList many;
  for (int id = 100; id <= 600; ++id) many << QString::number(id);
  const TCase cases[] = {
      {"no command", {}, {}, 0},
      {"one row", {"10"}, {}, 0},
      {"two commands", {"11"}, {"21"}, 1},
      {"one insert of two rows", {"12", "13"}, {}, 0},
      {"one insert of 501 rows", many, {}, 1},
      {"one insert of two rows with a literal", {"14", "15"}, {}, 0},
  };
  BeginWithIDOne(DB());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const int savepoints = count("Com_savepoint"), releases = count("Com_release_savepoint");
    const int executions = count("Com_stmt_execute");
    TQXO_DF_ExecuteCommandSet set;
    if (!c.First.isEmpty()) AddIDInsert(set, "QUARLO_T", c.First);
    if (!c.Second.isEmpty()) AddIDInsert(set, "QUARLO_T2", c.Second);
    const bool literal = QLatin1String(c.Name).endsWith(QLatin1String("a literal"));
    if (literal) set.CommandSet.front()->SQLCmd = QStringLiteral("INSERT INTO QUARLO_T (ID, NAME) VALUES (:P0, 'x')");
    DB().QXO_ExecuteCommandSet(set);
    EXPECT_EQ(count("Com_savepoint") - savepoints, c.Savepoints);
    // The rows of an insert go as one statement whose literals are bound as well.
    if (literal) {
      EXPECT_EQ(count("Com_stmt_execute") - executions, 1);
      QSqlQuery q(DB().NativeFDConnection());
      ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T WHERE NAME = 'x'")) && q.next());
      EXPECT_EQ(q.value(0).toInt(), 2);
    }
    EXPECT_EQ(count("Com_release_savepoint") - releases, 0);
  }
  DB().QXO_CommitTransaction();
  EXPECT_EQ(IDsOf(DB(), "QUARLO_T"), QStringLiteral("1,10,11,12,13,14,15,") + many.join(u','));
  EXPECT_EQ(IDsOf(DB(), "QUARLO_T2"), QStringLiteral("1,21"));
}

TEST_P(CommandSets, ACommandWithoutRecordsRunsOnce) {
  CreateTestTable(DB());
  TQXO_DF_ExecuteCommandSet set;
  set.Add()->SQLCmd = QStringLiteral("INSERT INTO QUARLO_T (ID) VALUES (5)");
  int runs = 0;
  DB().OnExecuteBatch = [&](int n) { runs += n; };
  DB().QXO_ExecuteCommandSet(set);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT ID FROM QUARLO_T")).toInt(), 5);
}

// Statements without parameters go to the server as they are: PostgreSQL cannot prepare a
// table definition, and ExecuteSQL carries the system's own table changes too.
TEST_P(CommandSets, TableDefinitionsRunWithoutRecords) {
  auto Run = [&](const char* ASQL) {
    TQXO_DF_ExecuteCommandSet set;
    set.Add()->SQLCmd = QString::fromLatin1(ASQL);
    DB().QXO_ExecuteCommandSet(set);
  };
  Run("CREATE TABLE QUARLO_DDLT (ID INTEGER)");
  Run("INSERT INTO QUARLO_DDLT (ID) VALUES (7)");
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT ID FROM QUARLO_DDLT")).toInt(), 7);
  Run("DROP TABLE QUARLO_DDLT");
  EXPECT_FALSE(DB().QXO_TableExists(QStringLiteral("QUARLO_DDLT")));
}

TEST_P(CommandSets, ParameterRecordsRunTheStatementOncePerRecord) {
  CreateTestTable(DB());
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = InsertCommand(set);
  for (int i = 1; i <= 3; ++i) {
    TQXO_DF_DataRecord* r = cmd->AppendRecord();
    r->SetIntValue(0, i);
    r->SetStringValue(1, QStringLiteral("N%1").arg(i));
  }
  DB().QXO_ExecuteCommandSet(set);
  TQXOTable t;
  t.FieldDefs.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  t.FieldDefs.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
  t.AppendRecord(1)->SetIntValue(0, 3);
  t.AppendRecord(2)->SetIntValue(0, 1);
  TQXO_DF_ReadCommandSet2 rs;
  TQXO_DF_ReadCommand2* r = rs.Add();
  r->SQLCmd = QStringLiteral("SELECT ID, NAME FROM QUARLO_T WHERE ID = :P0");
  r->RecIDField = 0;
  r->ReadColumns = -1;
  r->FTable = &t;
  DB().QXO_ReadCommandSet2(rs);
  ASSERT_EQ(t.RecordCount(), 2);
  EXPECT_EQ(t.Record(0)->RecID, 3);
  EXPECT_EQ(t.Record(0)->GetStringValue(1), QStringLiteral("N3"));
  EXPECT_EQ(t.Record(1)->RecID, 1);
}

TEST_P(CommandSets, ReadExpandsTheStructureFromTheResult) {
  CreateTestTable(DB());
  TQXO_DF_ExecuteCommandSet set;
  InsertCommand(set)->AppendRecord()->SetIntValue(0, 9);
  DB().QXO_ExecuteCommandSet(set);
  TQXOTable t;
  TQXO_DF_ReadCommandSet2 rs;
  TQXO_DF_ReadCommand2* r = rs.Add();
  r->SQLCmd = QStringLiteral("SELECT ID, NAME, VAL, TS, M FROM QUARLO_T");
  r->RecIDField = -1;
  r->ReadColumns = -1;
  r->FTable = &t;
  r->CommandOptions = rtcoo(rtcoo_ExpandStructure) | rtcoo(rtcoo_DetectDateTimeFields);
  DB().QXO_ReadCommandSet2(rs);
  ASSERT_EQ(t.FieldDefs.Count(), 5);
  EXPECT_EQ(r->ReadColumns, 5);
  EXPECT_EQ(t.FieldDefs.Items(0)->FldType, quardft_Int);
  EXPECT_EQ(t.FieldDefs.Items(1)->FldType, quardft_Text);
  EXPECT_EQ(t.FieldDefs.Items(2)->FldType, quardft_Double);
  EXPECT_EQ(t.FieldDefs.Items(4)->FldType, quardft_Memo);
  ASSERT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(t.Record(0)->GetIntValue(0), 9);
}

TEST_P(CommandSets, BlobsRoundTripAsRawBytesAndGetFreeIDOfEmptyTableIsOne) {
  TQXO_DF_DDLCommandSet ddl;
  TQXO_DF_DDLCommand* c = ddl.Add();
  c->DDLAction = tddl_Create;
  c->TableName = QStringLiteral("QUARLO_B");
  c->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  c->TabDef.Add({QStringLiteral("DATA"), quardft_Blob, 0, 0, ftBlob, 0});
  DB().QXO_DDLCommandSet(ddl, {});
  EXPECT_EQ(DB().QXO_GetFreeID(QStringLiteral("SELECT MAX(ID) FROM QUARLO_B")), 1);
  TQXO_DF_ExecuteCommandSet set;
  set.Add()->SQLCmd = QStringLiteral("INSERT INTO QUARLO_B (ID) VALUES (1)");
  DB().QXO_ExecuteCommandSet(set);
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes.append(char(i));
  TQuarloStream in(bytes);
  DB().QXO_PutBlobData(QStringLiteral("QUARLO_B"), QStringLiteral("DATA"), QStringLiteral("ID=1"), ftBlob, in);
  TQuarloStream out;
  EXPECT_TRUE(DB().QXO_GetBlobData(QStringLiteral("SELECT DATA FROM QUARLO_B WHERE ID=1"), out));
  EXPECT_EQ(out.Bytes(), bytes);
  EXPECT_EQ(out.Position(), 0);
  EXPECT_FALSE(DB().QXO_GetBlobData(QStringLiteral("SELECT DATA FROM QUARLO_B WHERE ID=2"), out));
  // A large blob of every byte value, and an empty one, come back as written.
  QByteArray large;
  large.reserve(3 << 20);
  for (quint32 i = 0; i < (3u << 20); ++i) large.append(char((i * 7919u) >> 3));
  TQuarloStream big(large);
  DB().QXO_PutBlobData(QStringLiteral("QUARLO_B"), QStringLiteral("DATA"), QStringLiteral("ID=1"), ftBlob, big);
  EXPECT_TRUE(DB().QXO_GetBlobData(QStringLiteral("SELECT DATA FROM QUARLO_B WHERE ID=1"), out));
  EXPECT_EQ(out.Size(), large.size());
  EXPECT_TRUE(out.Bytes() == large);
  TQuarloStream empty;
  DB().QXO_PutBlobData(QStringLiteral("QUARLO_B"), QStringLiteral("DATA"), QStringLiteral("ID=1"), ftBlob, empty);
  EXPECT_TRUE(DB().QXO_GetBlobData(QStringLiteral("SELECT DATA FROM QUARLO_B WHERE ID=1"), out));
  EXPECT_EQ(out.Size(), 0);
  // A failing statement is an error of the database, not an empty blob.
  EXPECT_ANY_THROW(DB().QXO_GetBlobData(QStringLiteral("SELECT NOSUCHCOLUMN FROM QUARLO_B WHERE ID=1"), out));
  // Names that reach the statement are checked.
  EXPECT_EQ(ErrorOf([&] {
              DB().QXO_PutBlobData(QStringLiteral("QUARLO_B SET ID=0;--"), QStringLiteral("DATA"), QStringLiteral("ID=1"),
                                   ftBlob, in);
            }),
            QX_InvalidSQLName);
}

INSTANTIATE_TEST_SUITE_P(Servers, CommandSets, QUARLO_ALL_SERVERS);

TEST_P(CommandSets, StatementsOtherThanPlainInsertsRunRecordByRecord) {
  CreateTestTable(DB());
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* ins = InsertCommand(set);
  for (int i = 1; i <= 3; ++i) ins->AppendRecord()->SetIntValue(0, i);
  TQXO_DF_ExecuteCommand* upd = set.Add();
  upd->SQLCmd = QStringLiteral("UPDATE QUARLO_T SET NAME = :P1 WHERE ID = :P0 AND 1 = 1");
  upd->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  upd->TabDef.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
  for (int i = 1; i <= 2; ++i) {
    TQXO_DF_DataRecord* r = upd->AppendRecord();
    r->SetIntValue(0, i);
    r->SetStringValue(1, QStringLiteral("U%1").arg(i));
  }
  DB().QXO_ExecuteCommandSet(set);
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T WHERE NAME LIKE 'U%'")).toInt(), 2);
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT NAME FROM QUARLO_T WHERE ID = 2")).toString(),
            QStringLiteral("U2"));
}

namespace {
// The columns a structure-only read of ASQL gives.
int StructureColumns(TQXODatabase& db, const QString& ASQL) {
  TQXOTable t;
  TQXO_DF_ReadCommandSet2 set;
  TQXO_DF_ReadCommand2* r = set.Add();
  r->SQLCmd = ASQL;
  r->RecIDField = -1;
  r->ReadColumns = -1;
  r->FTable = &t;
  r->CommandOptions = rtcoo(rtcoo_ExpandStructure) | rtcoo(rtcoo_GetStructureOnly);
  db.QXO_ReadCommandSet2(set);
  return t.FieldDefs.Count();
}

// The columns a full read of ASQL gives (never taken from what a structure read kept).
int ReadColumns(TQXODatabase& db, const QString& ASQL) {
  TQXOTable t;
  TQXO_DF_ReadCommandSet2 set;
  TQXO_DF_ReadCommand2* r = set.Add();
  r->SQLCmd = ASQL;
  r->RecIDField = -1;
  r->ReadColumns = -1;
  r->FTable = &t;
  r->CommandOptions = rtcoo(rtcoo_ExpandStructure);
  db.QXO_ReadCommandSet2(set);
  return t.FieldDefs.Count();
}
}  // namespace

// A structure read of a statement text read before runs nothing; whatever may change the
// structure makes the next one run again and see the change.
TEST_P(CommandSets, AStructureReadRunsEachTextOnceUntilTheStructureMayChange) {
  CreateTestTable(DB());
  const QString sql = QStringLiteral("SELECT * FROM QUARLO_T WHERE ID = NULL");
  int runs = 0;
  DB().OnReadStatement = [&](const QString& s) { runs += s == sql ? 1 : 0; };
  EXPECT_EQ(StructureColumns(DB(), sql), 6);
  EXPECT_EQ(StructureColumns(DB(), sql), 6);
  EXPECT_EQ(runs, 1);
  auto addField = [&](const char* AName) {
    TQXO_DF_DDLCommandSet ddl;
    TQXO_DF_DDLCommand* c = ddl.Add();
    c->DDLAction = tddl_AddField;
    c->TableName = QStringLiteral("QUARLO_T");
    c->TabDef.Add({QString::fromLatin1(AName), quardft_Int, 10, 0, ftInteger, 0});
    DB().QXO_DDLCommandSet(ddl, {});
  };
  auto alter = [](const char* AName) {
    return QStringLiteral("ALTER TABLE QUARLO_T ADD ") + QString::fromLatin1(AName) + QStringLiteral(" INTEGER");
  };
  const struct {
    const char* Change;
    std::function<void()> Run;
  } cases[] = {
      {"a single statement", [&] { DB().QXO_FDC_ExecuteScalar(alter("X1")); }},
      {"a table operation", [&] { addField("X2"); }},
      {"a command set",
       [&] {
         TQXO_DF_ExecuteCommandSet set;
         set.Add()->SQLCmd = alter("X3");
         DB().QXO_ExecuteCommandSet(set);
       }},
      {"a statement on the driver connection",
       [&] {
         QSqlQuery q(DB().NativeFDConnection());
         ASSERT_TRUE(q.exec(alter("X4")));
       }},
      {"a rollback",
       [&] {
         DB().QXO_BeginTransaction();
         DB().QXO_FDC_ExecuteScalar(alter("X5"));
         // Read inside the transaction: the column is there now, and kept.
         EXPECT_EQ(StructureColumns(DB(), sql), ReadColumns(DB(), sql));
         DB().QXO_RollbackTransaction();
       }},
  };
  for (const auto& c : cases) {
    const int before = runs;
    c.Run();
    const int columns = StructureColumns(DB(), sql);
    // The rollback case read twice inside (a structure read and a full one).
    EXPECT_EQ(runs, before + (QByteArray(c.Change) == "a rollback" ? 3 : 1)) << c.Change;
    EXPECT_EQ(columns, ReadColumns(DB(), sql)) << c.Change;
  }
  EXPECT_EQ(ReadColumns(DB(), sql), GetParam() == TTestServer::MariaDB ? 11 : 10);
  // A statement that fails is not kept: it fails again.
  const QString bad = QStringLiteral("SELECT NOSUCHCOLUMN FROM QUARLO_T WHERE ID = NULL");
  EXPECT_ANY_THROW(StructureColumns(DB(), bad));
  EXPECT_ANY_THROW(StructureColumns(DB(), bad));
}

// A column of a result named as its table's column takes the declared length from the
// statement.
TEST_P(CommandSets, ResultColumnsTakeTheDeclaredTypesOfTheirTables) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the declared types decide on SQLite only";
  CreateTestTable(DB());
  TQXOTable t;
  TQXO_DF_ReadCommandSet2 rs;
  TQXO_DF_ReadCommand2* r = rs.Add();
  r->SQLCmd = QStringLiteral("SELECT ID, NAME, VAL, M, NAME AS ALIAS, 1 + ID AS EXPR FROM QUARLO_T");
  r->RecIDField = -1;
  r->ReadColumns = -1;
  r->FTable = &t;
  r->CommandOptions = rtcoo(rtcoo_ExpandStructure);
  DB().QXO_ReadCommandSet2(rs);
  ASSERT_EQ(t.FieldDefs.Count(), 6);
  EXPECT_EQ(t.FieldDefs.Items(0)->FldType, quardft_Int);
  EXPECT_EQ(t.FieldDefs.Items(1)->FldType, quardft_Text);
  EXPECT_EQ(t.FieldDefs.Items(1)->FldLen, 10);
  EXPECT_EQ(t.FieldDefs.Items(2)->FldType, quardft_Double);
  EXPECT_EQ(t.FieldDefs.Items(3)->FldType, quardft_Memo);
}

// While checked reads are open on SQLite, a read command that would write is refused before
// it runs; reads go on, and the connection writes again afterwards.
TEST_P(CommandSets, CheckedReadsRefuseStatementsThatWouldWrite) {
  CreateTestTable(DB());
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_T (ID, NAME) VALUES (1, 'a')"));
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_T (ID, NAME) VALUES (2, 'b')"));
  if (!DB().QXO_BeginCheckedReads()) {
    EXPECT_NE(GetParam(), TTestServer::SQLite);
    GTEST_SKIP() << "statement checks exist on SQLite through Qt's driver only";
  }
  struct TEnd {
    TQXODatabase& DB;
    ~TEnd() { DB.QXO_EndCheckedReads(); }
  } end{DB()};
  for (const char* sql : {"DELETE FROM QUARLO_T", "UPDATE QUARLO_T SET NAME = 'x'", "INSERT INTO QUARLO_T (ID) VALUES (5)",
                          "CREATE TABLE QUARLO_U (A INTEGER)", "DROP TABLE QUARLO_T", "PRAGMA user_version = 7",
                          }) {
    TQXOTable t;
    EXPECT_EQ(ErrorOf([&] { ReadAll(DB(), t, QString::fromLatin1(sql)); }), QX_ReadWouldWrite) << sql;
    EXPECT_EQ(ErrorOf([&] { StructureColumns(DB(), QString::fromLatin1(sql)); }), QX_ReadWouldWrite) << sql;
  }
  // With bound values.
  TQXOTable p;
  p.FieldDefs.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
  p.AppendRecord(1)->SetStringValue(0, QStringLiteral("x"));
  EXPECT_EQ(ErrorOf([&] { ReadAll(DB(), p, QStringLiteral("UPDATE QUARLO_T SET NAME = :P0")); }), QX_ReadWouldWrite);
  TQXOTable rows;
  ReadAll(DB(), rows, QStringLiteral("SELECT ID, NAME FROM QUARLO_T ORDER BY ID"));
  EXPECT_EQ(rows.RecordCount(), 2);
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T WHERE NAME = 'x'")).toInt(), 0);
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("PRAGMA user_version")).toInt(), 0);
  EXPECT_FALSE(DB().QXO_TableExists(QStringLiteral("QUARLO_U")));
  DB().QXO_EndCheckedReads();
  TQXOTable after;
  ReadAll(DB(), after, QStringLiteral("DELETE FROM QUARLO_T"));
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T")).toInt(), 0);
  DB().QXO_BeginCheckedReads();  // for the scope's end
}

// Reads of one statement: the server itself refuses a second statement in a read's text,
// whatever a check before it read. On the three servers with their own client libraries
// (ODBC's drivers are not asked: their callers' checks hold alone there).
class OneStatementReads : public ServerTest {
 protected:
  int Rows() { return DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T")).toInt(); }
  // A read of ASQL, bound with one parameter row (NAME 'a') when ABound.
  void Read(const QString& ASQL, bool ABound, bool AStructureOnly, TQXOTable& ATable) {
    if (ABound) {
      ATable.FieldDefs.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
      ATable.AppendRecord(1)->SetStringValue(0, QStringLiteral("a"));
    }
    TQXO_DF_ReadCommandSet2 set;
    TQXO_DF_ReadCommand2* r = set.Add();
    r->SQLCmd = ASQL;
    r->RecIDField = -1;
    r->ReadColumns = -1;
    r->FTable = &ATable;
    r->CommandOptions = rtcoo(rtcoo_ExpandStructure);
    if (AStructureOnly) r->CommandOptions |= rtcoo(rtcoo_GetStructureOnly);
    DB().QXO_ReadCommandSet2(set);
  }
};

TEST_P(OneStatementReads, TheServerRefusesASecondStatementAndNothingOfItRuns) {
  CreateTestTable(DB());
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_T (ID, NAME) VALUES (1, 'a')"));
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_T (ID, NAME) VALUES (2, 'b')"));
  struct TCase {
    const char* Name;
    const char* SQL;
    bool Bound, StructureOnly;
  };
  const TCase refused[] = {
      {"a delete after the read", "SELECT ID FROM QUARLO_T; DELETE FROM QUARLO_T", false, false},
      {"a commit and a delete", "SELECT ID FROM QUARLO_T; COMMIT; DELETE FROM QUARLO_T; SELECT 1", false, false},
      {"a structure read", "SELECT ID FROM QUARLO_T; DELETE FROM QUARLO_T", false, true},
      {"a bound read", "SELECT NAME FROM QUARLO_T WHERE NAME = :P0; DELETE FROM QUARLO_T", true, false},
      {"a bound read with a commit", "SELECT NAME FROM QUARLO_T WHERE NAME <> :P0; COMMIT; DELETE FROM QUARLO_T", true,
       false},
  };
  {
    TQXOOneStatementReads scope(DB());
    for (const TCase& c : refused) {
      TQXOTable t;
      bool raised = false;
      quint16 error = 0;
      try {
        Read(QString::fromLatin1(c.SQL), c.Bound, c.StructureOnly, t);
      } catch (const EQuarloError& e) {
        raised = true;
        error = e.QXError();
      }
      EXPECT_TRUE(raised) << c.Name;
      EXPECT_EQ(error, QX_OneStatementRefused) << c.Name;
      EXPECT_FALSE(DB().InTransaction()) << c.Name;
      EXPECT_EQ(Rows(), 2) << c.Name;
    }
    // One statement reads as before: a closing ";" ends it; a bound read binds its values;
    // a "::" cast stays a cast where the server has it.
    const TCase read[] = {
        {"a plain read", "SELECT ID FROM QUARLO_T ORDER BY ID", false, false},
        {"a closing semicolon", "SELECT ID FROM QUARLO_T ORDER BY ID;", false, false},
        {"a bound read", "SELECT NAME FROM QUARLO_T WHERE NAME = :P0 OR NAME = 'b' ORDER BY ID", true, false},
        {"a bound read of the mark twice", "SELECT NAME FROM QUARLO_T WHERE NAME = :P0 OR NAME || 'x' = :P0 || 'y'", true,
         false},
    };
    for (const TCase& c : read) {
      if (GetParam() == TTestServer::MariaDB && QByteArray(c.SQL).contains("||")) continue;
      TQXOTable t;
      EXPECT_EQ(ErrorOf([&] { Read(QString::fromLatin1(c.SQL), c.Bound, false, t); }), 0) << c.Name;
      EXPECT_EQ(t.RecordCount(), c.Bound && QByteArray(c.SQL).contains("'x'") ? 1 : 2) << c.Name;
    }
    if (GetParam() == TTestServer::PG) {
      TQXOTable t;
      Read(QStringLiteral("SELECT NAME FROM QUARLO_T WHERE NAME = :P0::text"), true, false, t);
      EXPECT_EQ(t.RecordCount(), 1);
      // A mark of Qt's driver in a plain literal stays text of the literal; one that Qt's driver
      // might read outside a literal (in a dollar quote) cannot go as the checked text.
      TQXOTable u;
      Read(QStringLiteral("SELECT NAME FROM QUARLO_T WHERE NAME = :P0 OR NAME = 'x:y?'"), true, false, u);
      EXPECT_EQ(u.RecordCount(), 1);
      TQXOTable v;
      EXPECT_EQ(ErrorOf([&] { Read(QStringLiteral("SELECT NAME FROM QUARLO_T WHERE NAME = :P0 OR NAME = $$x?y$$"), true,
                                   false, v); }),
                QX_OneStatementUnchecked);
      TQXOTable w;
      EXPECT_EQ(ErrorOf([&] { Read(QStringLiteral("SELECT NAME FROM QUARLO_T WHERE NAME = :P0 OR NAME = E'\\\\' OR NAME = '?'"),
                                   true, false, w); }),
                QX_OneStatementUnchecked);
    }
    TQXOTable nul;
    EXPECT_EQ(ErrorOf([&] { Read(QStringLiteral("SELECT ID FROM QUARLO_T") + QChar(u'\0') + QStringLiteral("; DELETE FROM QUARLO_T"),
                                 false, false, nul); }),
              QX_OneStatementUnchecked);
    EXPECT_EQ(Rows(), 2);
  }
  EXPECT_FALSE(DB().QXO_InOneStatementReads());
}

INSTANTIATE_TEST_SUITE_P(Servers, OneStatementReads,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });

// ---------------------------------------------------------------------------------------
// Rows from a producer

namespace {
// Five rows of QUARLO_T: values of every type, NULLs and an empty text (a NULL as well).
struct TSampleRow {
  const char* Id;
  const char* Name;
  const char* Val;
  const char* Date;
  const char* Stamp;
  const char* Memo;
};
const TSampleRow kSampleRows[] = {
    {"1", "eins", "2.5", "31.01.2024", "31.01.2024 10:05:09:007", "Über € und Ω"},
    {"2", nullptr, "-1E-300", nullptr, nullptr, ""},
    {"3", "O'Neil\\x; DROP", "0", "29.02.2000", "01.01.1900 00:00:00:000", nullptr},
    {"4", "", nullptr, "99.99.2024", nullptr, "m"},
    {"5", "zehnZeichen!", "1234567.125", "01.01.1970", "31.12.2099 23:59:59:999", nullptr},
};

QString Text(const char* AText) { return AText ? QString::fromUtf8(AText) : QString(); }

void FillFromSample(TQXO_DF_FlatRows& ARows, const TSampleRow& ARow) {
  ARows.AppendRow();
  int f = 0;
  for (const char* v : {ARow.Id, ARow.Name, ARow.Val, ARow.Date, ARow.Stamp, ARow.Memo}) ARows.SetOwnText(f++, Text(v));
}

QStringList Dump(TQXODatabase& db, const QString& table) {
  TQXOTable t;
  AddReadFields(t);
  ReadAll(db, t, QStringLiteral("SELECT ID, NAME, VAL, D, TS, M FROM ") + table + QStringLiteral(" ORDER BY ID"));
  QStringList lines;
  for (int r = 0; r < t.RecordCount(); ++r) {
    QStringList fields;
    for (int f = 0; f < 6; ++f) fields << (t.Record(r)->IsNull(f) ? QStringLiteral("NULL") : t.Record(r)->GetStringValue(f));
    lines << fields.join(u'|');
  }
  return lines;
}
}  // namespace

TEST(FlatRows, ValuesOfTheLastRowNullsAndFieldsOutsideTheDefinition) {
  TQXO_DF_FlatRows rows(3);
  EXPECT_THROW(rows.SetOwnText(0, QStringLiteral("x")), EQuarloError) << "a value before any row";
  const QString a = QStringLiteral("a"), empty;
  rows.AppendRow();
  rows.SetText(0, &a);
  rows.SetText(1, &empty);    // an empty text is NULL
  rows.SetOwnInt(2, -42);
  rows.SetText(3, &a);        // no such field: not kept
  rows.SetText(-1, &a);
  rows.AppendRow();
  rows.SetOwnText(1, QStringLiteral("b"));
  EXPECT_TRUE(rows.IsSet(1));
  EXPECT_FALSE(rows.IsSet(0));
  ASSERT_EQ(rows.RowCount(), 2);
  EXPECT_EQ(rows.FieldText(0, 0), &a) << "a text given by pointer is not copied";
  EXPECT_EQ(rows.FieldText(0, 1), nullptr);
  EXPECT_EQ(*rows.FieldText(0, 2), QStringLiteral("-42"));
  EXPECT_EQ(*rows.FieldText(1, 1), QStringLiteral("b"));
  EXPECT_EQ(rows.FieldText(1, 3), nullptr);
  EXPECT_EQ(rows.FieldText(2, 0), nullptr);
  rows.DropLastRow();
  EXPECT_EQ(rows.RowCount(), 1);
  rows.Clear();
  EXPECT_EQ(rows.RowCount(), 0);
}

// The same rows given as data records and by a row source are stored alike, on their own, in
// a statement batch (PostgreSQL: queued, then sent at the commit) and as more than one batch.
TEST_P(CommandSets, RowsFromARowSourceAreStoredAsDataRecordsAre) {
  for (const QString& table : {QStringLiteral("QUARLO_T"), QStringLiteral("QUARLO_U")}) CreateTestTable(DB(), table);
  for (const bool inBatch : {false, true}) {
    SCOPED_TRACE(inBatch ? "in a statement batch" : "on its own");
    for (const QString& table : {QStringLiteral("QUARLO_T"), QStringLiteral("QUARLO_U")}) {
      TQXO_DF_ExecuteCommandSet clear;
      clear.Add()->SQLCmd = QStringLiteral("DELETE FROM ") + table;
      DB().QXO_ExecuteCommandSet(clear);
    }
    TQXO_DF_ExecuteCommandSet set;
    TQXO_DF_ExecuteCommand* byRecords = InsertCommand(set);
    TQXO_DF_ExecuteCommand* bySource = InsertCommand(set, QStringLiteral("QUARLO_U"));
    TQXO_DF_FlatRows rows(bySource->TabDef.Count());
    for (const TSampleRow& s : kSampleRows) {
      TQXO_DF_DataRecord* r = byRecords->AppendRecord();
      int f = 0;
      for (const char* v : {s.Id, s.Name, s.Val, s.Date, s.Stamp, s.Memo}) r->SetStringValue(f++, Text(v));
      FillFromSample(rows, s);
    }
    bySource->RowSource = &rows;
    {
      std::optional<TQXOStatementBatch> batch;
      if (inBatch) batch.emplace(DB());
      DB().QXO_BeginTransaction();
      DB().QXO_ExecuteCommandSet(set);
      DB().QXO_CommitTransaction();
      if (batch) batch->Finish();
    }
    EXPECT_EQ(bySource->RowSource, nullptr) << "the execution lets go of the row source";
    EXPECT_EQ(rows.RowCount(), 5) << "the producer stays as it was";
    const QStringList stored = Dump(DB(), QStringLiteral("QUARLO_T"));
    ASSERT_EQ(stored.size(), 5);
    EXPECT_EQ(Dump(DB(), QStringLiteral("QUARLO_U")), stored);
  }
  // 12,001 rows: three batches, every row stored.
  TQXO_DF_ExecuteCommandSet big;
  big.Add()->SQLCmd = QStringLiteral("DELETE FROM QUARLO_U");
  TQXO_DF_ExecuteCommand* cmd = InsertCommand(big, QStringLiteral("QUARLO_U"));
  TQXO_DF_FlatRows rows(cmd->TabDef.Count());
  for (int i = 0; i < 12001; ++i) {
    rows.AppendRow();
    rows.SetOwnInt(0, i);
    rows.SetOwnText(1, QStringLiteral("N%1").arg(i));
  }
  cmd->RowSource = &rows;
  std::vector<int> batches;
  DB().OnExecuteBatch = [&](int n) { batches.push_back(n); };
  DB().QXO_ExecuteCommandSet(big);
  DB().OnExecuteBatch = nullptr;
  EXPECT_EQ(batches, (std::vector<int>{1, 5000, 5000, 2001}));
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_U WHERE NAME IS NOT NULL")).toInt(),
            12001);
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT NAME FROM QUARLO_U WHERE ID = 12000")).toString(),
            QStringLiteral("N12000"));
}

// The parameter text of a failed row set: the row the library refused where it names it
// (SQLite: the second of five, not the last one bound; MariaDB: the row refused alone), else
// one of the rows sent; a command
// with both data records and a row source is refused before anything is written.
TEST_P(CommandSets, TheParameterTextOfAFailureComesFromTheFailingRow) {
  CreateTestTable(DB());
  for (const bool bySource : {false, true}) {
    SCOPED_TRACE(bySource ? "row source" : "data records");
    TQXO_DF_ExecuteCommandSet set;
    TQXO_DF_ExecuteCommand* cmd = InsertCommand(set);
    TQXO_DF_FlatRows rows(cmd->TabDef.Count());
    for (int i = 0; i < 5; ++i) {
      const int id = i < 3 ? qMax(1, i) : i;  // 1, 1, 2, 3, 4: the second row is refused
      const QString name = QStringLiteral("r%1").arg(i);
      if (bySource) {
        rows.AppendRow();
        rows.SetOwnInt(0, id);
        rows.SetOwnText(1, name);
      } else {
        TQXO_DF_DataRecord* r = cmd->AppendRecord();
        r->SetIntValue(0, id);
        r->SetStringValue(1, name);
      }
    }
    if (bySource) cmd->RowSource = &rows;
    const QString lines = ErrorLinesOf([&] { DB().QXO_ExecuteCommandSet(set); });
    ASSERT_TRUE(lines.contains(QStringLiteral("PARAMETER\r\nID: "))) << lines.toStdString();
    if (GetParam() == TTestServer::SQLite || GetParam() == TTestServer::MariaDB) {
      EXPECT_TRUE(lines.contains(QStringLiteral("PARAMETER\r\nID: 1\r\nNAME: r1\r\n"))) << lines.toStdString();
    }
    EXPECT_EQ(cmd->RowSource, nullptr);
    EXPECT_TRUE(cmd->DataRecords.empty());
    EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T")).toInt(), 0);
    EXPECT_FALSE(DB().InTransaction());
  }
  TQXO_DF_ExecuteCommandSet both;
  TQXO_DF_ExecuteCommand* cmd = InsertCommand(both);
  cmd->AppendRecord()->SetIntValue(0, 1);
  TQXO_DF_FlatRows rows(cmd->TabDef.Count());
  rows.AppendRow();
  rows.SetOwnInt(0, 2);
  cmd->RowSource = &rows;
  EXPECT_THROW(DB().QXO_ExecuteCommandSet(both), EQuarloError);
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T")).toInt(), 0);
}

namespace {
// An insert into ATable whose NAME and M come from its text: the literals a save's insert has.
TQXO_DF_ExecuteCommand* LiteralInsertCommand(TQXO_DF_ExecuteCommandSet& ASet, const QString& ATable) {
  TQXO_DF_ExecuteCommand* cmd = InsertCommand(ASet, ATable);
  cmd->SQLCmd = QStringLiteral("INSERT INTO ") + ATable +
                QStringLiteral(" (ID, NAME, VAL, D, TS, M) VALUES (:P0, :P1, 7, :P3, :P4, 'Über x')");
  return cmd;
}

// The values of row ARow of the rows below: the sample rows first, then rows of every field set.
void SetLiteralInsertRow(TQXO_DF_DataRecord& ARecord, int ARow) {
  constexpr int kSamples = int(std::size(kSampleRows));
  if (ARow < kSamples) {
    int f = 0;
    const TSampleRow& s = kSampleRows[ARow];
    for (const char* v : {s.Id, s.Name, s.Val, s.Date, s.Stamp, s.Memo}) ARecord.SetStringValue(f++, Text(v));
    return;
  }
  ARecord.SetIntValue(0, ARow + 1);
  ARecord.SetStringValue(1, QStringLiteral("N%1").arg(ARow));
  ARecord.SetStringValue(3, QStringLiteral("%1.02.2001").arg(1 + ARow % 28, 2, 10, QLatin1Char('0')));
  ARecord.SetStringValue(4, QStringLiteral("03.01.2027 10:%1:07:123").arg(ARow % 60, 2, 10, QLatin1Char('0')));
}

// The server's count of the prepared statements it ran for this session (MariaDB).
int MariaDBExecutions(TQXODatabase& ADB) {
  QSqlQuery q(ADB.NativeFDConnection());
  EXPECT_TRUE(q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_execute'")));
  return q.next() ? q.value(1).toInt() : -1;
}
}  // namespace

// The rows of an insert with literals written by one command store what the same rows store
// written one command each: NULLs, cut texts, dates, texts beyond Latin-1 and the literals, in
// more than one statement of many rows (MariaDB: 500 rows each).
TEST_P(CommandSets, AnInsertWithLiteralsStoresItsRowsTogetherAsItStoresThemOneByOne) {
  for (const QString& table : {QStringLiteral("QUARLO_T"), QStringLiteral("QUARLO_U")}) CreateTestTable(DB(), table);
  constexpr int kRows = 1105;
  DB().QXO_BeginTransaction();
  for (int row = 0; row < kRows; ++row) {
    TQXO_DF_ExecuteCommandSet one;
    SetLiteralInsertRow(*LiteralInsertCommand(one, QStringLiteral("QUARLO_U"))->AppendRecord(), row);
    DB().QXO_ExecuteCommandSet(one);
  }
  TQXO_DF_ExecuteCommandSet together;
  TQXO_DF_ExecuteCommand* cmd = LiteralInsertCommand(together, QStringLiteral("QUARLO_T"));
  for (int row = 0; row < kRows; ++row) SetLiteralInsertRow(*cmd->AppendRecord(), row);
  const int executions = GetParam() == TTestServer::MariaDB ? MariaDBExecutions(DB()) : 0;
  DB().QXO_ExecuteCommandSet(together);
  if (GetParam() == TTestServer::MariaDB) {
    // (The savepoint of the set is a statement of the text protocol.)
    EXPECT_EQ(MariaDBExecutions(DB()) - executions, 3) << "the rows go in statements of 500 rows";
  }
  DB().QXO_CommitTransaction();
  const QStringList stored = Dump(DB(), QStringLiteral("QUARLO_T"));
  ASSERT_EQ(stored.size(), kRows);
  // (MariaDB's date-time column keeps whole seconds.)
  EXPECT_EQ(stored.first(), QStringLiteral("1|eins|7|31.01.2024|31.01.2024 10:05:09:%1|Über x")
                                .arg(GetParam() == TTestServer::MariaDB ? "000" : "007"));
  EXPECT_EQ(Dump(DB(), QStringLiteral("QUARLO_U")), stored);
}

// In a statement batch (PostgreSQL) the rows of an insert in its bound form (the literals a
// save's insert has bound as identifiers) go as statements of many rows: they store what the
// same rows store written one command each, in more than one statement (500 rows each).
TEST_P(CommandSets, AnInsertInAStatementBatchStoresItsRowsTogetherAsItStoresThemOneByOne) {
  for (const QString& table : {QStringLiteral("QUARLO_T"), QStringLiteral("QUARLO_U")}) CreateTestTable(DB(), table);
  constexpr int kRows = 1000;
  const auto bind = [](TQXO_DF_ExecuteCommand& ACmd, const QString& ATable) {
    ACmd.BoundSQLCmd = QStringLiteral("INSERT INTO ") + ATable +
                       QStringLiteral(" (ID, NAME, VAL, D, TS, M)\r\n VALUES (:P0, :P1, :QXO_ID1, :P3, :P4, :QXO_ID0)\r\n");
    ACmd.BoundValues = {QStringLiteral("Über x"), QStringLiteral("7")};
  };
  {
    TQXOStatementBatch batch(DB());
    DB().QXO_BeginTransaction();
    for (int row = 0; row < kRows; ++row) {
      TQXO_DF_ExecuteCommandSet one;
      TQXO_DF_ExecuteCommand* cmd = LiteralInsertCommand(one, QStringLiteral("QUARLO_U"));
      bind(*cmd, QStringLiteral("QUARLO_U"));
      SetLiteralInsertRow(*cmd->AppendRecord(), row);
      DB().QXO_ExecuteCommandSet(one);
    }
    TQXO_DF_ExecuteCommandSet together;
    TQXO_DF_ExecuteCommand* cmd = LiteralInsertCommand(together, QStringLiteral("QUARLO_T"));
    bind(*cmd, QStringLiteral("QUARLO_T"));
    for (int row = 0; row < kRows; ++row) SetLiteralInsertRow(*cmd->AppendRecord(), row);
    DB().QXO_ExecuteCommandSet(together);
    DB().QXO_CommitTransaction();
    batch.Finish();
  }
  const QStringList stored = Dump(DB(), QStringLiteral("QUARLO_T"));
  ASSERT_EQ(stored.size(), kRows);
  EXPECT_EQ(stored.first(), QStringLiteral("1|eins|7|31.01.2024|31.01.2024 10:05:09:%1|Über x")
                                .arg(GetParam() == TTestServer::MariaDB ? "000" : "007"));
  EXPECT_EQ(Dump(DB(), QStringLiteral("QUARLO_U")), stored);
}

// An insert of many rows whose row in the middle the table refuses (a second row of an ID)
// takes back every row it wrote and nothing else: inside a transaction the rows written before
// the set stay and the transaction takes the next set; outside of one nothing stays. The error
// names the refused row, as a write row by row names it (MariaDB names no row of a statement of
// many rows: its rows are tried alone), whether the rows go as one statement or in several.
TEST_P(CommandSets, AnInsertOfManyRowsRefusedInTheMiddleTakesBackItsOwnRows) {
  CreateTestTable(DB());
  CreateTestTable(DB(), QStringLiteral("QUARLO_T2"));
  struct TCase {
    const char* Name;
    int Rows, Refused;  // the refused row repeats the first row's ID
    bool Literals, InTransaction;
    // In a statement batch (PostgreSQL: statements of 500 rows in the pipeline, the literals
    // bound in the insert's bound form).
    bool Batched = false;
  };
  const TCase cases[] = {
      {"a batch, the second of two statements", 1000, 700, false, true, true},
      {"a batch, the first of two statements with literals", 1000, 300, true, true, true},
      {"one statement with literals", 400, 300, true, true},
      {"the second of three statements with literals", 1100, 700, true, true},
      {"the second of three statements with literals, no transaction", 1100, 700, true, false},
      {"one statement", 400, 300, false, true},
      {"the second of three statements", 1100, 700, false, true},
      {"the second of three statements, no transaction", 1100, 700, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::optional<TQXOStatementBatch> batch;
    if (c.Batched) batch.emplace(DB());
    if (c.InTransaction) BeginWithIDOne(DB());
    TQXO_DF_ExecuteCommandSet set;
    TQXO_DF_ExecuteCommand* cmd =
        c.Literals ? LiteralInsertCommand(set, QStringLiteral("QUARLO_T")) : InsertCommand(set);
    if (c.Batched && c.Literals) {
      cmd->BoundSQLCmd =
          QStringLiteral("INSERT INTO QUARLO_T (ID, NAME, VAL, D, TS, M) VALUES (:P0, :P1, :QXO_ID0, :P3, :P4, :QXO_ID1)");
      cmd->BoundValues = {QStringLiteral("7"), QStringLiteral("Über x")};
    }
    for (int row = 0; row < c.Rows; ++row) {
      TQXO_DF_DataRecord* r = cmd->AppendRecord();
      r->SetIntValue(0, row == c.Refused ? 10 : row + 10);
      r->SetStringValue(1, QStringLiteral("N%1").arg(row));
    }
    const QString sql = cmd->SQLCmd;
    const QString error = ErrorLinesOf([&] {
      DB().QXO_ExecuteCommandSet(set);
      DB().QXO_FlushStatementBatch();
    });
    batch.reset();
    ASSERT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(sql)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("PARAMETER\r\nID: "))) << error.toStdString();
    if (GetParam() == TTestServer::MariaDB || GetParam() == TTestServer::SQLite ||
        (c.Batched && GetParam() == TTestServer::PG)) {
      EXPECT_TRUE(error.contains(QStringLiteral("PARAMETER\r\nID: 10\r\nNAME: N%1\r\n").arg(c.Refused)))
          << error.toStdString();
    }
    EXPECT_EQ(DB().TransactionDepth(), c.InTransaction ? 1 : 0);
    EXPECT_EQ(IDsOf(DB(), "QUARLO_T"), c.InTransaction ? QStringLiteral("1") : QString());
    if (c.InTransaction) {
      TQXO_DF_ExecuteCommandSet again;
      AddIDInsert(again, "QUARLO_T", {QStringLiteral("5")});
      DB().QXO_ExecuteCommandSet(again);
      DB().QXO_CommitTransaction();
      EXPECT_EQ(IDsOf(DB(), "QUARLO_T"), QStringLiteral("1,5"));
    }
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_T"));
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("DELETE FROM QUARLO_T2"));
  }
}

namespace {
struct TBoundRead {
  int Columns = 0;
  int Rows = 0;
  QString FirstName;
};

// The rows of ASQL with AFirstID bound to :P0; the table's columns are those of the result.
TBoundRead BoundRead(TQXODatabase& db, const QString& ASQL, qint64 AFirstID) {
  TQXOTable t;
  t.FieldDefs.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  t.AppendRecord(1)->SetIntValue(0, AFirstID);
  TQXO_DF_ReadCommandSet2 set;
  TQXO_DF_ReadCommand2* r = set.Add();
  r->SQLCmd = ASQL;
  r->RecIDField = -1;
  r->ReadColumns = -1;
  r->FTable = &t;
  r->CommandOptions = rtcoo(rtcoo_ExpandStructure);
  db.QXO_ReadCommandSet2(set);
  TBoundRead result{t.FieldDefs.Count(), t.RecordCount(), QString()};
  if (t.RecordCount() > 0) result.FirstName = t.Record(0)->GetStringValue(1);
  return result;
}

void InsertRows(TQXODatabase& db, std::initializer_list<std::pair<qint64, const char*>> ARows,
                const QString& ATable = QStringLiteral("QUARLO_T")) {
  for (const auto& [id, name] : ARows)
    db.QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO ") + ATable + QStringLiteral(" (ID, NAME) VALUES (") +
                             QString::number(id) + QStringLiteral(", '") + QString::fromLatin1(name) + QStringLiteral("')"));
}
}  // namespace

// A read statement stays prepared on SQLite: the next read of its text prepares nothing and
// gives what a new statement gives. Whatever may change the structure through the
// connection drops it; elsewhere every read prepares its statement.
TEST_P(CommandSets, AReadStatementIsPreparedOncePerTextUntilTheStructureMayChange) {
  CreateTestTable(DB());
  InsertRows(DB(), {{1, "a"}, {2, "b"}, {3, "c"}});
  const QString sql = QStringLiteral("SELECT * FROM QUARLO_T WHERE ID >= :P0 ORDER BY ID");
  const bool keeps = GetParam() == TTestServer::SQLite;
  int prepares = 0;
  DB().OnPrepareStatement = [&](const QString& s) { prepares += s == sql ? 1 : 0; };
  const TBoundRead first = BoundRead(DB(), sql, 2);
  EXPECT_EQ(first.Columns, 6);
  EXPECT_EQ(first.Rows, 2);
  EXPECT_EQ(first.FirstName, QStringLiteral("b"));
  const TBoundRead again = BoundRead(DB(), sql, 1);
  EXPECT_EQ(again.Columns, 6);
  EXPECT_EQ(again.Rows, 3);
  EXPECT_EQ(again.FirstName, QStringLiteral("a"));
  EXPECT_EQ(prepares, keeps ? 1 : 2);
  EXPECT_EQ(DB().KeptStatementCount(), keeps ? 1u : 0u);
  auto alter = [](const char* AName) {
    return QStringLiteral("ALTER TABLE QUARLO_T ADD ") + QString::fromLatin1(AName) + QStringLiteral(" INTEGER");
  };
  const struct {
    const char* Change;
    std::function<void()> Run;
  } cases[] = {
      {"a single statement", [&] { DB().QXO_FDC_ExecuteScalar(alter("X1")); }},
      {"a table operation",
       [&] {
         TQXO_DF_DDLCommandSet ddl;
         TQXO_DF_DDLCommand* c = ddl.Add();
         c->DDLAction = tddl_AddField;
         c->TableName = QStringLiteral("QUARLO_T");
         c->TabDef.Add({QStringLiteral("X2"), quardft_Int, 10, 0, ftInteger, 0});
         DB().QXO_DDLCommandSet(ddl, {});
       }},
      {"a command set",
       [&] {
         TQXO_DF_ExecuteCommandSet set;
         set.Add()->SQLCmd = alter("X3");
         DB().QXO_ExecuteCommandSet(set);
       }},
      {"a statement on the driver connection",
       [&] {
         QSqlQuery q(DB().NativeFDConnection());
         ASSERT_TRUE(q.exec(alter("X4")));
       }},
      {"a read command that writes",
       [&] {
         TQXOTable none;
         ReadAll(DB(), none, alter("X5"));
       }},
      {"a rollback",
       [&] {
         DB().QXO_BeginTransaction();
         DB().QXO_FDC_ExecuteScalar(alter("X6"));
         EXPECT_EQ(BoundRead(DB(), sql, 1).Columns, 12);
         DB().QXO_RollbackTransaction();
       }},
  };
  int columns = 6;
  for (const auto& c : cases) {
    const bool rollback = QByteArray(c.Change) == "a rollback";
    // MariaDB commits the ALTER at once: its rollback keeps the column.
    if (!rollback || GetParam() == TTestServer::MariaDB) ++columns;
    c.Run();
    const int before = prepares;
    const TBoundRead read = BoundRead(DB(), sql, 1);
    EXPECT_EQ(read.Columns, columns) << c.Change;
    EXPECT_EQ(read.Rows, 3) << c.Change;
    EXPECT_EQ(read.Columns, ReadColumns(DB(), QStringLiteral("SELECT * FROM QUARLO_T WHERE ID >= 1"))) << c.Change;
    EXPECT_EQ(prepares, before + 1) << c.Change;
  }
  // A dropped table: the read fails and nothing is kept; a new table of that name is read.
  // (Not through PostgreSQL's ODBC driver: it leaks what a failed prepare allocated.)
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE QUARLO_T"));
  if (GetParam() != TTestServer::PGODBC) {
    EXPECT_THROW(BoundRead(DB(), sql, 1), EQuarloError);
  }
  EXPECT_EQ(DB().KeptStatementCount(), 0u);
  CreateTestTable(DB());
  InsertRows(DB(), {{7, "z"}});
  const TBoundRead renewed = BoundRead(DB(), sql, 1);
  EXPECT_EQ(renewed.Columns, 6);
  EXPECT_EQ(renewed.Rows, 1);
  EXPECT_EQ(renewed.FirstName, QStringLiteral("z"));
  // The close drops what is kept before the driver connection goes.
  DB().QXO_CloseDataBase();
  EXPECT_EQ(DB().KeptStatementCount(), 0u);
}

// Row writes and blob reads and writes on SQLite cannot change the structure: the kept read
// stays prepared and reads what they wrote; a text that may change it still drops it.
TEST_P(CommandSets, RowWritesLeaveTheKeptReadStatement) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "statements are kept on SQLite only";
  CreateTestTable(DB());
  InsertRows(DB(), {{1, "a"}});
  const QString sql = QStringLiteral("SELECT * FROM QUARLO_T WHERE ID >= :P0 ORDER BY ID");
  int prepares = 0;
  DB().OnPrepareStatement = [&](const QString& s) { prepares += s == sql ? 1 : 0; };
  ASSERT_EQ(BoundRead(DB(), sql, 1).Rows, 1);
  const auto commandSet = [&](const char* ASQL) {
    TQXO_DF_ExecuteCommandSet set;
    set.Add()->SQLCmd = QString::fromLatin1(ASQL);
    DB().QXO_ExecuteCommandSet(set);
  };
  const struct {
    const char* Write;
    bool Keeps;
    std::function<void()> Run;
    int Rows;
    const char* FirstName;
  } cases[] = {
      {"an insert of records", true,
       [&] {
         TQXO_DF_ExecuteCommandSet set;
         TQXO_DF_DataRecord* r = InsertCommand(set)->AppendRecord();
         r->SetIntValue(0, 2);
         r->SetStringValue(1, QStringLiteral("b"));
         DB().QXO_ExecuteCommandSet(set);
       },
       2, "a"},
      {"an insert without records", true, [&] { commandSet("  insert INTO QUARLO_T (ID, NAME) VALUES (0, 'z')"); }, 3, "z"},
      {"an update", true, [&] { commandSet("UPDATE QUARLO_T SET NAME = 'y' WHERE ID = 0"); }, 3, "y"},
      {"a blob written", true,
       [&] {
         TQuarloStream memo(QByteArray("memo"));
         DB().QXO_PutBlobData(QStringLiteral("QUARLO_T"), QStringLiteral("M"), QStringLiteral("ID=1"), ftMemo, memo);
       },
       3, "y"},
      {"a blob read", true,
       [&] {
         TQuarloStream memo;
         EXPECT_TRUE(DB().QXO_GetBlobData(QStringLiteral("SELECT M FROM QUARLO_T WHERE ID=1"), memo));
       },
       3, "y"},
      {"a delete", true, [&] { commandSet("DELETE FROM QUARLO_T WHERE ID = 0"); }, 2, "a"},
      {"a transaction", true,
       [&] {
         DB().QXO_BeginTransaction();
         DB().QXO_BeginTransaction();
         commandSet("INSERT INTO QUARLO_T (ID, NAME) VALUES (0, 'x')");
         DB().QXO_CommitTransaction();
         DB().QXO_CommitTransaction();
       },
       3, "x"},
      {"a scalar read", true, [&] { EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T")).toInt(), 3); }, 3, "x"},
      {"a delete of two statements", false,
       [&] { EXPECT_THROW(commandSet("DELETE FROM QUARLO_T WHERE ID = 0; DELETE FROM QUARLO_T WHERE ID = 0"), EQuarloError); }, 3, "x"},
      {"a table made", false, [&] { commandSet("CREATE TABLE QUARLO_U (A INTEGER)"); }, 3, "x"},
      {"a setting written", false, [&] { DB().QXO_FDC_ExecuteScalar(QStringLiteral("PRAGMA cache_size = 4000")); }, 3, "x"},
      {"a text naming the library's own tables", false,
       [&] { commandSet("UPDATE QUARLO_T SET NAME = 'sqlite_x' WHERE ID = 99"); }, 3, "x"},
  };
  for (const auto& c : cases) {
    const int before = prepares;
    c.Run();
    const TBoundRead read = BoundRead(DB(), sql, 0);
    EXPECT_EQ(read.Rows, c.Rows) << c.Write;
    EXPECT_EQ(read.FirstName, QString::fromLatin1(c.FirstName)) << c.Write;
    EXPECT_EQ(prepares, before + (c.Keeps ? 0 : 1)) << c.Write;
  }
}

// A structure read kept for a text is read again after a read command changed the
// structure (outside checked reads a read command may run any statement).
TEST_P(CommandSets, AReadCommandThatChangesTheStructureDropsTheKeptColumns) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "whether a statement writes is known on SQLite only";
  CreateTestTable(DB());
  const QString sql = QStringLiteral("SELECT * FROM QUARLO_T WHERE ID = NULL");
  EXPECT_EQ(StructureColumns(DB(), sql), 6);
  TQXOTable none;
  ReadAll(DB(), none, QStringLiteral("ALTER TABLE QUARLO_T ADD EXTRA INTEGER"));
  EXPECT_EQ(StructureColumns(DB(), sql), 7);
}

// An error while the rows are stepped fails the read (the rows before it are not the
// answer); the same text is read again afterwards with other values, and fails again with
// the failing ones.
TEST_P(CommandSets, AnErrorWhileSteppingFailsTheReadAndLeavesTheTextUsable) {
  if (!IsSQLiteServer(GetParam())) GTEST_SKIP() << "abs() of the smallest integer fails while stepping on SQLite";
  CreateTestTable(DB());
  InsertRows(DB(), {{1, "a"}, {2, "a"}, {-9223372036854775807LL - 1, "a"}, {3, "b"}});
  // The rows come in descending order: 3, 2 and 1 are stepped before the failing one.
  const QString sql = QStringLiteral("SELECT ID, NAME, abs(ID) AS A FROM QUARLO_T WHERE ID >= :P0 ORDER BY ID DESC");
  const QString failing = QStringLiteral("SELECT ID, NAME, abs(ID) AS A FROM QUARLO_T WHERE ID <> :P0 ORDER BY ID DESC");
  for (int round = 0; round < 2; ++round) {
    EXPECT_THROW(BoundRead(DB(), failing, 5), EQuarloError) << round;
    const TBoundRead read = BoundRead(DB(), sql, 2);
    EXPECT_EQ(read.Rows, 2) << round;
    EXPECT_EQ(read.FirstName, QStringLiteral("b")) << round;
    // Without bound values too.
    TQXOTable t;
    EXPECT_THROW(ReadAll(DB(), t, QStringLiteral("SELECT ID, abs(ID) FROM QUARLO_T ORDER BY ID DESC")), EQuarloError);
  }
  // Nothing holds the table: it can be dropped.
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE QUARLO_T"));
  EXPECT_FALSE(DB().QXO_TableExists(QStringLiteral("QUARLO_T")));
}

namespace {
// Two connections on one new SQLite file (an empty file is a new database), the test table
// made with the rows 1 "a" and 2 "b".
struct TTwoConnections {
  QTemporaryDir Dir;
  TQXODatabase A{FDC_DataBase, QStringLiteral("A")}, B{FDC_DataBase, QStringLiteral("B")};
  TTwoConnections() {
    LoadAllStringResources();
    const QString file = Dir.filePath(QStringLiteral("two.db"));
    QFile(file).open(QIODevice::WriteOnly);
    const QString connection = QStringLiteral("DriverID=SQLite;Database=") + file;
    A.QXO_OpenConnection(connection, QString(), true);
    B.QXO_OpenConnection(connection, QString(), true);
    CreateTestTable(A);
    InsertRows(A, {{1, "a"}, {2, "b"}});
  }
};
}  // namespace

// A second connection to the same file changes the table under a kept statement: the next
// read sees the change of the schema version, drops what is kept and prepares the statement
// with the new structure (a statement prepared on the old copy of the structure would gain
// a column while Qt's driver steps it, and crash it); a dropped table fails the read, and
// nothing stays kept.
TEST(KeptStatements, AChangeByAnotherConnectionIsSeenByTheNextRead) {
  TTwoConnections two;
  TQXODatabase &a = two.A, &b = two.B;
  const QString sql = QStringLiteral("SELECT * FROM QUARLO_T WHERE ID >= :P0 ORDER BY ID");
  const QString structure = QStringLiteral("SELECT * FROM QUARLO_T WHERE ID = NULL");
  int prepares = 0;
  a.OnPrepareStatement = [&](const QString&) { ++prepares; };
  EXPECT_EQ(BoundRead(a, sql, 1).Columns, 6);
  EXPECT_EQ(StructureColumns(a, structure), 6);
  b.QXO_FDC_ExecuteScalar(QStringLiteral("ALTER TABLE QUARLO_T ADD EXTRA INTEGER"));
  InsertRows(b, {{3, "c"}});
  EXPECT_EQ(StructureColumns(a, structure), 7);
  const TBoundRead read = BoundRead(a, sql, 1);
  EXPECT_EQ(read.Columns, 7);
  EXPECT_EQ(read.Rows, 3);
  EXPECT_EQ(prepares, 2);  // the kept statement is dropped and the statement prepared anew
  EXPECT_EQ(BoundRead(a, sql, 1).Columns, 7);
  EXPECT_EQ(prepares, 2);  // and kept again
  b.QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE QUARLO_T"));
  EXPECT_THROW(BoundRead(a, sql, 1), EQuarloError);
  EXPECT_EQ(a.KeptStatementCount(), 0u);
  CreateTestTable(b);
  EXPECT_EQ(BoundRead(a, sql, 1).Rows, 0);
}

// A read scope on SQLite reads in one transaction of the library: the structure is read
// once in it, a change by another connection between two scopes is seen by the next one, and
// whatever may write ends the transaction before it runs, so that the write is in the file at
// once; inside a transaction of this layer a scope begins none.
TEST(KeptStatements, AReadScopeReadsInOneTransactionThatEndsBeforeAnyWrite) {
  TTwoConnections two;
  TQXODatabase &a = two.A, &b = two.B;
  const QString sql = QStringLiteral("SELECT * FROM QUARLO_T WHERE ID >= :P0 ORDER BY ID");
  auto rowsSeenBy = [](TQXODatabase& db) {
    return db.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_T")).toInt();
  };
  {
    TQXOReadScope scope(a);
    EXPECT_EQ(BoundRead(a, sql, 1).Columns, 6);
    EXPECT_TRUE(a.QXO_InReadTransaction());
    EXPECT_EQ(BoundRead(a, sql, 2).Rows, 1);
    EXPECT_TRUE(a.QXO_InReadTransaction());
  }
  EXPECT_FALSE(a.QXO_InReadTransaction());
  // The other connection can change the file only once the scope gave its lock up.
  b.QXO_FDC_ExecuteScalar(QStringLiteral("ALTER TABLE QUARLO_T ADD EXTRA INTEGER"));
  InsertRows(b, {{3, "c"}});
  {
    TQXOReadScope scope(a);
    const TBoundRead read = BoundRead(a, sql, 1);
    EXPECT_EQ(read.Columns, 7);
    EXPECT_EQ(read.Rows, 3);
    EXPECT_EQ(StructureColumns(a, QStringLiteral("SELECT * FROM QUARLO_T WHERE ID = NULL")), 7);
  }
  const struct {
    const char* Write;
    std::function<void()> Run;
  } writes[] = {
      {"a read command that writes",
       [&] {
         TQXOTable none;
         ReadAll(a, none, QStringLiteral("INSERT INTO QUARLO_T (ID, NAME) VALUES (4, 'd')"));
       }},
      {"a statement", [&] { InsertRows(a, {{5, "e"}}); }},
      {"a transaction",
       [&] {
         a.QXO_BeginTransaction();
         InsertRows(a, {{6, "f"}});
         a.QXO_CommitTransaction();
       }},
  };
  int rows = 3;
  for (const auto& w : writes) {
    TQXOReadScope scope(a);
    EXPECT_EQ(BoundRead(a, sql, 1).Rows, rows) << w.Write;
    EXPECT_TRUE(a.QXO_InReadTransaction()) << w.Write;
    w.Run();
    ++rows;
    EXPECT_FALSE(a.QXO_InReadTransaction()) << w.Write;
    EXPECT_EQ(rowsSeenBy(b), rows) << w.Write;
    // The rest of the scope reads without a transaction.
    EXPECT_EQ(BoundRead(a, sql, 1).Rows, rows) << w.Write;
  }
  a.QXO_BeginTransaction();
  {
    TQXOReadScope scope(a);
    EXPECT_FALSE(a.QXO_InReadTransaction());
    InsertRows(a, {{7, "g"}});
    EXPECT_EQ(BoundRead(a, sql, 1).Rows, rows + 1);
  }
  a.QXO_RollbackTransaction();
  EXPECT_EQ(rowsSeenBy(a), rows);
  EXPECT_EQ(rowsSeenBy(b), rows);
}

// A kept statement belongs to its connection's thread: a read from another thread does not
// step it (Qt gives that thread no connection, so its read fails), and the kept statement
// serves its own thread afterwards.
TEST(KeptStatements, AreNotUsedFromAnotherThread) {
  LoadAllStringResources();
  TQXODatabase db(FDC_DataBase, QStringLiteral("A"));
  db.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=:memory:"), QString(), true);
  CreateTestTable(db);
  InsertRows(db, {{1, "a"}});
  const QString sql = QStringLiteral("SELECT * FROM QUARLO_T WHERE ID >= :P0");
  int prepares = 0;
  db.OnPrepareStatement = [&](const QString&) { ++prepares; };
  EXPECT_EQ(BoundRead(db, sql, 1).Rows, 1);
  ASSERT_EQ(db.KeptStatementCount(), 1u);
  int otherRows = -1;
  bool otherFailed = false;
  std::thread other([&] {
    try {
      otherRows = BoundRead(db, sql, 1).Rows;
    } catch (const EQuarloError&) {
      otherFailed = true;
    }
  });
  other.join();
  EXPECT_TRUE(otherFailed);
  EXPECT_EQ(otherRows, -1);
  EXPECT_EQ(db.KeptStatementCount(), 1u);
  const int before = prepares;
  EXPECT_EQ(BoundRead(db, sql, 1).Rows, 1);
  EXPECT_EQ(prepares, before);
}

// Kept statements of several texts read in turn each go back under their own text, also
// after a read of a kept text failed (its statement is not kept) and another text was read
// next: each read gives the rows of its own text, and only a text not kept is prepared.
TEST(KeptStatements, TextsReadInTurnEachKeepTheirOwnStatement) {
  LoadAllStringResources();
  TQXODatabase db(FDC_DataBase, QStringLiteral("A"));
  db.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=:memory:"), QString(), true);
  CreateTestTable(db);
  InsertRows(db, {{1, "a"}, {2, "b"}, {3, "c"}});
  const QString range = QStringLiteral("SELECT ID, ID * 10 FROM QUARLO_T WHERE ID >= :P0 AND ID < :P1 ORDER BY ID");
  const QString single = QStringLiteral("SELECT ID * 100 FROM QUARLO_T WHERE ID = :P0");
  QStringList prepared;
  db.OnPrepareStatement = [&](const QString& s) {
    prepared.append(s == range ? QStringLiteral("range") : QStringLiteral("single"));
  };
  const struct {
    const QString& Text;
    QList<qint64> Values;  // bound to :P0, :P1 (too few: the read fails after its statement was taken)
    QString Rows;          // the last column of each row, or "failed"
    size_t Kept;
  } steps[] = {
      {range, {1, 3}, QStringLiteral("10 20"), 1},
      {range, {2, 9}, QStringLiteral("20 30"), 1},
      {range, {1}, QStringLiteral("failed"), 0},
      {single, {2}, QStringLiteral("200"), 1},
      {range, {1, 2}, QStringLiteral("10"), 2},
      {single, {3}, QStringLiteral("300"), 2},
      {range, {1, 9}, QStringLiteral("10 20 30"), 2},
      {single, {1}, QStringLiteral("100"), 2},
  };
  int n = 0;
  for (const auto& step : steps) {
    ++n;
    TQXOTable t;
    for (qsizetype i = 0; i < step.Values.size(); ++i)
      t.FieldDefs.Add({QStringLiteral("P%1").arg(i), quardft_Int, 10, 0, ftInteger, 0});
    TQXO_DF_DataRecord* params = t.AppendRecord(1);
    for (qsizetype i = 0; i < step.Values.size(); ++i) params->SetIntValue(int(i), step.Values[i]);
    TQXO_DF_ReadCommandSet2 set;
    TQXO_DF_ReadCommand2* r = set.Add();
    r->SQLCmd = step.Text;
    r->RecIDField = -1;
    r->ReadColumns = -1;
    r->FTable = &t;
    r->CommandOptions = rtcoo(rtcoo_ExpandStructure);
    QStringList rows;
    try {
      db.QXO_ReadCommandSet2(set);
      for (int k = 0; k < t.RecordCount(); ++k) rows.append(t.Record(k)->GetStringValue(t.FieldDefs.Count() - 1));
    } catch (const EQuarloError&) {
      rows = {QStringLiteral("failed")};
    }
    EXPECT_EQ(rows.join(u' '), step.Rows) << "step " << n;
    EXPECT_EQ(db.KeptStatementCount(), step.Kept) << "step " << n;
  }
  EXPECT_EQ(prepared, QStringList({QStringLiteral("range"), QStringLiteral("single"), QStringLiteral("range")}));
}

namespace {
// A table of every kind of value SQLite keeps, each under declared types that let it stay
// as it is: NULL, empty texts, texts that look like numbers and dates, the extreme
// integers, reals, blobs (empty ones too), and texts beyond Latin-1.
void CreateValueKinds(TQXODatabase& db) {
  db.QXO_FDC_ExecuteScalar(QStringLiteral(
      "CREATE TABLE QUARLO_KINDS (ID INTEGER, I INTEGER, R DOUBLE, T VARCHAR(40), M TEXT, B BLOB, D DATE, "
      "TS TIMESTAMP, N NUMERIC, X)"));
  const char* rows[] = {
      "1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
      "2, 0, 0.0, '', '', X'', '', '', '', ''",
      "3, 9223372036854775807, 1.7976931348623157e308, '12', '-3.5e2', X'00FF10', '2026-12-31', "
      "'2026-12-31 23:59:59.999', 12.5, 7",
      "4, -9223372036854775808, -0.0, 'äöü €𝄞', 'line\r\nbreak', X'41', '31.12.2026', '2026-03-29 02:30:00', "
      "'abc', 2.25",
      "5, 'text in an integer column', 4.9e-324, ' 42 ', '1e400', 'a text in a blob column', 20261231, "
      "1767225599.5, -0, X'C3A4'",
      "6, 1.5, 3, '0.1', 'NULL', zeroblob(3), '2026-02-30', 'no time', 9007199254740993, NULL",
      // A NUL inside a text, bytes that are no UTF-8, a text of one character beyond ASCII.
      "7, 8, 1e-5, 'a' || char(0) || 'b', CAST(X'FF41C3' AS TEXT), CAST('text as blob' AS BLOB), 'ß', "
      "char(127), CAST(X'80' AS TEXT), ' '",
  };
  for (const char* values : rows)
    db.QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_KINDS VALUES (") + QString::fromUtf8(values) + u')');
}

bool SameVariant(const QVariant& a, const QVariant& b) {
  if (a.metaType() != b.metaType() || a.isNull() != b.isNull()) return false;
  if (a.metaType().id() == QMetaType::Double)
    return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
  if (a.metaType().id() == QMetaType::QString)
    return a.toString() == b.toString() && a.toString().isNull() == b.toString().isNull();
  if (a.metaType().id() == QMetaType::QByteArray)
    return a.toByteArray() == b.toByteArray() && a.toByteArray().isNull() == b.toByteArray().isNull();
  return a == b;
}

// The records of a table as text: identifier, then field number and value of each cell.
QStringList RecordTexts(const TQXOTable& t) {
  QStringList lines;
  for (int r = 0; r < t.RecordCount(); ++r) {
    QString line = QString::number(t.Record(r)->RecID);
    for (const auto& [field, value] : t.Record(r)->ColEntries) line += u'|' + QString::number(field) + u'=' + value;
    lines.append(line);
  }
  return lines;
}
}  // namespace

// An ask for the library's functions before the first SQLite connection (the library is loaded
// with the driver) finds none; the first connection's asks find them: the early answer is not
// kept, else nothing of the process would keep its read statements. (Run alone, as a test
// process of its own, the first ask comes before any connection.)
TEST(NativeRowReads, AnAskBeforeTheFirstConnectionDoesNotHideTheLibraryFromLaterOnes) {
  (void)TQXOSQLiteNative::StatementChecksAvailable();
  (void)TQXOSQLiteNative::RowReadsAvailable();
  LoadAllStringResources();
  TTestDatabase testDB(TTestServer::SQLite);
  std::unique_ptr<TQXODatabase> db = testDB.Open();
  EXPECT_TRUE(TQXOSQLiteNative::StatementChecksAvailable());
  EXPECT_TRUE(TQXOSQLiteNative::RowReadsAvailable());
  EXPECT_TRUE(TQXOSQLiteNative::For(db->NativeFDConnection()).has_value());
  EXPECT_TRUE(db->QXO_KeepsReadStatements());
}

// The values taken from the library's statement are those Qt's SQLite driver makes of the
// same row: the same type and the same value, for every column of every row.
TEST(NativeRowReads, GiveTheValuesOfQtsDriverForEveryKindOfColumn) {
  LoadAllStringResources();
  TTestDatabase testDB(TTestServer::SQLite);
  std::unique_ptr<TQXODatabase> db = testDB.Open();
  ASSERT_TRUE(TQXOSQLiteNative::RowReadsAvailable());
  CreateValueKinds(*db);
  QSqlQuery q(db->NativeFDConnection());
  q.setForwardOnly(true);
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT *, I + 0, R * 2, length(B), T || M, NULL FROM QUARLO_KINDS ORDER BY ID")));
  void* statement = TQXOSQLiteNative::StatementOf(q);
  ASSERT_NE(statement, nullptr);
  const int columns = q.record().count();
  ASSERT_EQ(TQXOSQLiteNative::ColumnCount(statement), columns);
  int rows = 0;
  // Qt's driver steps the library's statement for each row after the first, so the statement
  // stands on the row Qt's query shows.
  while (q.next()) {
    ++rows;
    for (int c = 0; c < columns; ++c) {
      const QVariant mine = TQXOSQLiteNative::ColumnValue(statement, c);
      EXPECT_TRUE(SameVariant(mine, q.value(c))) << "row " << rows << " column " << c << ": "
                                                 << mine.metaType().name() << " '" << mine.toString().toStdString()
                                                 << "', Qt " << q.value(c).metaType().name() << " '"
                                                 << q.value(c).toString().toStdString() << "'";
      EXPECT_EQ(TQXOSQLiteNative::ColumnIsNull(statement, c), q.isNull(c)) << rows << ' ' << c;
      // The rows' read takes a null variant for NULL, without asking the type again.
      EXPECT_EQ(mine.isNull(), q.isNull(c)) << rows << ' ' << c;
    }
  }
  EXPECT_EQ(rows, 7);
}

// A read command gives the same records, and the same error, whether its rows come from the
// library's statement or through Qt's driver: for fields of every kind, reading all columns,
// in another order, with record identifiers from a column, and with bound values.
TEST(NativeRowReads, ReadCommandsGiveTheSameRecordsAndErrorsAsThroughQtsDriver) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  TTestDatabase testDB(TTestServer::SQLite);
  std::unique_ptr<TQXODatabase> db = testDB.Open();
  CreateValueKinds(*db);
  const QStringList names = {QStringLiteral("ID"), QStringLiteral("I"), QStringLiteral("R"),
                             QStringLiteral("T"),  QStringLiteral("M"), QStringLiteral("B"),
                             QStringLiteral("D"),  QStringLiteral("TS"), QStringLiteral("N"),
                             QStringLiteral("X")};
  auto read = [&](bool ANative, const QString& ASQL, TQuarloFieldType AType, qint32 ARecIDField, bool AAlternate,
                  const std::vector<qint64>& AParams, QString& AError) {
    db->SetNativeRowReads(ANative);
    TQXOTable t;
    for (int i = 0; i < int(names.size()); ++i) {
      // In another order the fields name the columns backwards.
      const int col = AAlternate ? int(names.size()) - 1 - i : i;
      t.FieldDefs.Add({names[col], AType, 40, 0, i == 0 ? ftInteger : ftUnknown, col});
    }
    for (size_t p = 0; p < AParams.size(); ++p) t.AppendRecord(qint32(p))->SetIntValue(0, AParams[p]);
    TQXO_DF_ReadCommandSet2 set;
    TQXO_DF_ReadCommand2* r = set.Add();
    r->SQLCmd = ASQL;
    r->RecIDField = ARecIDField;
    r->ReadColumns = -1;
    r->FTable = &t;
    r->CommandOptions = AAlternate ? rtcoo(rtcoo_AllowAlternateOrder) : 0;
    AError = ErrorLinesOf([&] { db->QXO_ReadCommandSet2(set); });
    return RecordTexts(t);
  };
  const QString all = QStringLiteral("SELECT ID, I, R, T, M, B, D, TS, N, X FROM QUARLO_KINDS ORDER BY ID");
  const QString bound = QStringLiteral("SELECT ID, I, R, T, M, B, D, TS, N, X FROM QUARLO_KINDS WHERE ID >= :P0 ORDER BY ID");
  const struct {
    const char* Name;
    QString SQL;
    qint32 RecIDField;
    bool Alternate;
    std::vector<qint64> Params;
    bool Fails;
  } cases[] = {
      {"all columns", all, -1, false, {}, false},
      {"identifiers from a column", all, 0, false, {}, false},
      {"identifiers from a text column", all, 3, false, {}, false},
      {"identifiers from no column", all, 12, false, {}, false},
      {"another order", all, -1, true, {}, false},
      {"bound values, twice", bound, 0, false, {5, 2}, false},
      {"no rows", bound, 0, false, {99}, false},
      {"fewer columns than fields", QStringLiteral("SELECT ID, T FROM QUARLO_KINDS ORDER BY ID"), -1, false, {}, false},
      {"a failure after three rows",
       QStringLiteral("SELECT ID, I, abs(I) FROM QUARLO_KINDS WHERE ID <> 2 ORDER BY ID"), -1, false, {}, true},
      {"a failure in the first row",
       QStringLiteral("SELECT ID, abs(I) FROM QUARLO_KINDS WHERE ID = 4"), -1, false, {}, true},
  };
  const TQuarloFieldType types[] = {quardft_Int,  quardft_Double,    quardft_Date, quardft_TimeStamp,
                                    quardft_Text, quardft_Memo,      quardft_Blob};
  for (const auto& c : cases)
    for (const TQuarloFieldType type : types) {
      QString nativeError, qtError;
      const QStringList viaLibrary = read(true, c.SQL, type, c.RecIDField, c.Alternate, c.Params, nativeError);
      const QStringList viaQt = read(false, c.SQL, type, c.RecIDField, c.Alternate, c.Params, qtError);
      EXPECT_EQ(viaLibrary, viaQt) << c.Name << ", field type " << int(type);
      EXPECT_EQ(nativeError, qtError) << c.Name << ", field type " << int(type);
      EXPECT_EQ(!qtError.isEmpty(), c.Fails) << c.Name << ", field type " << int(type) << ": " << qtError.toStdString();
      if (!c.Fails && std::string_view(c.Name) != "no rows") {
        EXPECT_FALSE(viaQt.isEmpty()) << c.Name;
      }
    }
  db->SetNativeRowReads(true);
  // After a failure the text reads again.
  QString error;
  EXPECT_EQ(read(true, all, quardft_Text, 0, false, {}, error).size(), 7);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// A read with parameter rows gives the same records, and the same error, whether the library
// binds and runs its statement or Qt's driver does: values of every kind and NULL, texts cut
// to their length, several rows, placeholders the driver takes its own way (one twice, one
// in a comment), failures in the first step, after a row and while binding.
TEST(NativeRowReads, BoundRunsGiveTheSameRecordsAndErrorsAsThroughQtsDriver) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  TTestDatabase testDB(TTestServer::SQLite);
  std::unique_ptr<TQXODatabase> db = testDB.Open();
  CreateValueKinds(*db);
  using TRow = std::vector<const char*>;  // the values of P4..P7 (integer, text of 5, real, date); nullptr: NULL
  const TRow kinds = {"5", "abcdefg", "1.5", "31.12.2026"}, nulls = {nullptr, nullptr, nullptr, nullptr},
             others = {"-7", "\xC3\x9F x", "-0", "no date"};
  const struct {
    const char* Name;
    const char* SQL;
    std::vector<TRow> Rows;
    bool Fails;
  } cases[] = {
      {"every kind of value", "SELECT quote(:P4), quote(:P5), quote(:P6), quote(:P7)", {kinds, nulls, others}, false},
      {"rows of a table", "SELECT ID, T, quote(:P5) FROM QUARLO_KINDS WHERE ID >= :P4 ORDER BY ID",
       {{"3", "a", nullptr, nullptr}, {"6", nullptr, nullptr, nullptr}, {"9", "b", nullptr, nullptr}}, false},
      {"a placeholder twice", "SELECT quote(:P4), quote(:P5), :P4 + 1", {kinds, others}, false},
      {"a placeholder in quotes", "SELECT quote(:P5), ':P6'", {kinds, others}, false},
      // Qt's driver counts one in a comment, the library does not: the driver refuses the run.
      {"a placeholder in a comment", "SELECT quote(:P5) /* :P7 */", {kinds}, true},
      {"a failure in the first step", "SELECT abs(:P4)", {kinds, {"-9223372036854775808", nullptr, nullptr, nullptr}},
       true},
      {"a failure after a row", "SELECT ID, abs(I) FROM QUARLO_KINDS WHERE ID >= :P4 ORDER BY ID",
       {{"3", nullptr, nullptr, nullptr}}, true},
      {"a value that cannot be bound", "SELECT quote(:P4)", {kinds, {"x", nullptr, nullptr, nullptr}}, true},
  };
  auto read = [&](bool ANative, const char* ASQL, const std::vector<TRow>& ARows, TReadTableContentOptions AOptions,
                  QString& AError) {
    db->SetNativeRowReads(ANative);
    TQXOTable t;
    for (int i = 0; i < 4; ++i) t.FieldDefs.Add({QStringLiteral("C%1").arg(i), quardft_Text, 60, 0, ftString, i});
    t.FieldDefs.Add({QStringLiteral("I"), quardft_Int, 10, 0, ftInteger, 4});
    t.FieldDefs.Add({QStringLiteral("T"), quardft_Text, 5, 0, ftString, 5});
    t.FieldDefs.Add({QStringLiteral("R"), quardft_Double, 20, 0, ftFloat, 6});
    t.FieldDefs.Add({QStringLiteral("D"), quardft_Date, 10, 0, ftDate, 7});
    for (size_t r = 0; r < ARows.size(); ++r) {
      TQXO_DF_DataRecord* rec = t.AppendRecord(qint32(r));
      for (int p = 0; p < 4; ++p)
        if (ARows[r][size_t(p)]) rec->SetStringValue(4 + p, QString::fromUtf8(ARows[r][size_t(p)]));
    }
    TQXO_DF_ReadCommandSet2 set;
    TQXO_DF_ReadCommand2* c = set.Add();
    c->SQLCmd = QString::fromUtf8(ASQL);
    c->RecIDField = -1;
    c->ReadColumns = -1;
    c->FTable = &t;
    c->CommandOptions = AOptions;
    AError = ErrorLinesOf([&] { db->QXO_ReadCommandSet2(set); });
    return RecordTexts(t);
  };
  for (const auto& c : cases)
    for (const TReadTableContentOptions options : {TReadTableContentOptions(0), rtcoo(rtcoo_ExpandStructure)}) {
      QString nativeError, qtError;
      const QStringList viaLibrary = read(true, c.SQL, c.Rows, options, nativeError);
      const QStringList viaQt = read(false, c.SQL, c.Rows, options, qtError);
      EXPECT_EQ(viaLibrary, viaQt) << c.Name << ", options " << int(options);
      EXPECT_EQ(nativeError, qtError) << c.Name << ", options " << int(options);
      EXPECT_EQ(!qtError.isEmpty(), c.Fails) << c.Name << ": " << qtError.toStdString();
      if (!c.Fails) {
        EXPECT_GE(viaQt.size(), qsizetype(c.Rows.size())) << c.Name;
      }
    }
  db->SetNativeRowReads(true);
}

// A read with parameter rows that fails names the last row bound in its error detail, the
// same whether the reads are logged or not: the row whose rows failed, or the one before a
// row that could not be bound ("-" when there is none).
TEST(ReadCommands, TheErrorDetailNamesTheLastParameterRowBoundLoggedOrNot) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  TTestDatabase testDB(TTestServer::SQLite);
  std::unique_ptr<TQXODatabase> db = testDB.Open();
  CreateValueKinds(*db);
  // abs() of the smallest integer (row 4) fails while stepping.
  const QString sql = QStringLiteral("SELECT ID, abs(I) FROM QUARLO_KINDS WHERE ID = :P0 AND coalesce(:P1, 'n') <> 'y'");
  const struct {
    const char* Name;
    std::vector<const char*> Ids;  // "" leaves the identifier NULL
    std::vector<const char*> Texts;  // nullptr: NULL
    const char* Detail;
  } cases[] = {
      {"the only row fails", {"4"}, {nullptr}, "ID: 4\r\nT: NULL"},
      {"the second row fails", {"5", "4"}, {"a", "b"}, "ID: 4\r\nT: b"},
      {"the first of two fails", {"4", "5"}, {"a", nullptr}, "ID: 4\r\nT: a"},
      {"the second cannot be bound", {"5", "x"}, {"a", "b"}, "ID: 5\r\nT: a"},
      {"the only one cannot be bound", {"x"}, {"a"}, "-"},
      {"a NULL before one that cannot be bound", {"", "x"}, {nullptr, "b"}, "ID: NULL\r\nT: NULL"},
  };
  for (const bool logged : {false, true})
    for (const auto& c : cases) {
      TQXOLogTarget target;
      SetQXOLogTarget(logged ? &target : nullptr);
      TQXOTable t;
      t.FieldDefs.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
      t.FieldDefs.Add({QStringLiteral("T"), quardft_Text, 40, 0, ftString, 1});
      for (size_t p = 0; p < c.Ids.size(); ++p) {
        TQXO_DF_DataRecord* rec = t.AppendRecord(qint32(p));
        if (*c.Ids[p]) rec->SetStringValue(0, QString::fromLatin1(c.Ids[p]));
        if (c.Texts[p]) rec->SetStringValue(1, QString::fromLatin1(c.Texts[p]));
      }
      TQXO_DF_ReadCommandSet2 set;
      TQXO_DF_ReadCommand2* r = set.Add();
      r->SQLCmd = sql;
      r->RecIDField = 0;
      r->ReadColumns = -1;
      r->FTable = &t;
      const QString error = ErrorLinesOf([&] { db->QXO_ReadCommandSet2(set); });
      SetQXOLogTarget(nullptr);
      EXPECT_TRUE(error.contains(QStringLiteral("PARAMETER\r\n") + QString::fromLatin1(c.Detail) + u'\n'))
          << c.Name << (logged ? ", logged: " : ": ") << error.toStdString();
      if (logged) {
        EXPECT_FALSE(target.Lines.isEmpty()) << c.Name;
      }
    }
}

namespace {
// A write of one record through a command set: ASQL with the value :P0 bound as an integer.
void WriteOne(TQXODatabase& ADB, const QString& ASQL, qint64 AValue) {
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = set.Add();
  cmd->SQLCmd = ASQL;
  cmd->TabDef.Add({QStringLiteral("C"), quardft_Int, 10, 0, ftInteger, 0});
  cmd->AppendRecord()->SetIntValue(0, AValue);
  ADB.QXO_ExecuteCommandSet(set);
}

size_t KeptWrites(TQXODatabase& ADB) {
  const std::optional<TQXOSQLiteNative> lite = TQXOSQLiteNative::For(ADB.NativeFDConnection());
  return lite ? lite->KeptWriteCount() : 0;
}

// The rows of QUARLO_U as "type:value" of each column, in the order of insertion.
QStringList TypedRows(TQXODatabase& ADB, int AColumns) {
  QSqlQuery q(ADB.NativeFDConnection());
  QStringList names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
  names = names.mid(0, AColumns);
  QStringList selected;
  for (const QString& n : names) selected << QStringLiteral("typeof(%1) || ':' || coalesce(%1, '')").arg(n);
  EXPECT_TRUE(q.exec(QStringLiteral("SELECT ") + selected.join(u',') + QStringLiteral(" FROM QUARLO_U ORDER BY rowid")));
  QStringList rows;
  while (q.next()) {
    QStringList values;
    for (int i = 0; i < AColumns; ++i) values << q.value(i).toString();
    rows << values.join(u' ');
  }
  return rows;
}
}  // namespace

// On SQLite the writes of command sets keep their statements: the literals the layer writes
// into a plain write are bound as values of their own type (a column without a declared
// type keeps what it is given, so the stored types show it), texts that differ only there
// share one statement, and what cannot be lifted stays in the text.
TEST(KeptWriteStatements, ShareOneStatementPerTextAndStoreTheLiteralsAsTheyWere) {
  LoadAllStringResources();
  TQXODatabase db(FDC_DataBase, QStringLiteral("A"));
  db.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=:memory:"), QString(), true);
  db.QXO_FDC_ExecuteScalar(QStringLiteral("CREATE TABLE QUARLO_U (A, B, C, UNIQUE (A, B))"));
  const QString insert = QStringLiteral("INSERT INTO QUARLO_U (A, B, C) VALUES (%1, %2, :P0)");
  const struct {
    const char* A;
    const char* B;
    const char* Stored;  // the row as TypedRows gives it
    size_t Kept;         // the texts kept afterwards
  } cases[] = {
      {"17", "'17'", "integer:17 text:17 integer:1", 1},
      {"18", "'x''y'", "integer:18 text:x'y integer:2", 1},
      {"007", "''", "integer:7 text: integer:3", 1},
      // Beyond the integers: a real literal, left in the text.
      {"99999999999999999999", "'z'", "real:1.0e+20 text:z integer:4", 2},
      // A text with a "$" of its own stays in the text as well.
      {"19", "'$1'", "integer:19 text:$1 integer:5", 3},
  };
  QStringList expected;
  qint64 value = 0;
  for (const auto& c : cases) {
    WriteOne(db, insert.arg(QLatin1String(c.A), QLatin1String(c.B)), ++value);
    expected << QLatin1String(c.Stored);
    EXPECT_EQ(TypedRows(db, 3), expected) << c.A;
    EXPECT_EQ(KeptWrites(db), c.Kept) << c.A;
  }
  // A failing write (the pair is there) leaves nothing of it and fails the same way again;
  // the text serves the next write.
  for (int round = 0; round < 2; ++round)
    EXPECT_THROW(WriteOne(db, insert.arg(QStringLiteral("17"), QStringLiteral("'17'")), 9), EQuarloError) << round;
  WriteOne(db, insert.arg(QStringLiteral("20"), QStringLiteral("'w'")), 6);
  EXPECT_EQ(TypedRows(db, 3).size(), 6);
  // A change of structure under a kept statement: the next write sees the new column.
  db.QXO_FDC_ExecuteScalar(QStringLiteral("ALTER TABLE QUARLO_U ADD D"));
  WriteOne(db, insert.arg(QStringLiteral("21"), QStringLiteral("'v'")), 7);
  EXPECT_EQ(TypedRows(db, 4).last(), QStringLiteral("integer:21 text:v integer:7 null:"));
  // Nothing holds the table: it can be dropped, and a new one of that name is written.
  db.QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE QUARLO_U"));
  EXPECT_FALSE(db.QXO_TableExists(QStringLiteral("QUARLO_U")));
  db.QXO_FDC_ExecuteScalar(QStringLiteral("CREATE TABLE QUARLO_U (A, B, C)"));
  WriteOne(db, insert.arg(QStringLiteral("22"), QStringLiteral("'u'")), 8);
  EXPECT_EQ(TypedRows(db, 3), QStringList{QStringLiteral("integer:22 text:u integer:8")});
  // The close finalizes what is kept (a statement left would keep the library's connection
  // open: the leak check of the tests names it).
  db.QXO_CloseDataBase();
}

// On SQLite the statements of an object's save keep one prepared statement each across
// objects: a nested level's savepoint is named by its depth (the first inner level QXO_SP1,
// the same name again for the next level of that depth), a write without records binds the
// literals of its text, and so does the condition of a blob write. The rows stored and
// deleted are those the texts name, with the types their literals had.
TEST(KeptWriteStatements, SavepointsDeletesAndBlobWritesOfEveryObjectShareTheirStatements) {
  LoadAllStringResources();
  TQXODatabase db(FDC_DataBase, QStringLiteral("A"));
  db.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=:memory:"), QString(), true);
  db.QXO_FDC_ExecuteScalar(QStringLiteral("CREATE TABLE QUARLO_U (A, B, C)"));
  for (int object = 1; object <= 4; ++object)
    for (const char* project : {"P1", "P2"})
      db.QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_U (A, B) VALUES ('%1', %2)")
                                   .arg(QLatin1String(project))
                                   .arg(object));
  const auto kept = [&] { return KeptWrites(db); };
  const size_t before = kept();
  db.QXO_BeginTransaction();
  std::vector<size_t> keptAfter;
  for (int object = 1; object <= 3; ++object) {
    TQXO_DF_ExecuteCommandSet deletion;
    deletion.Add()->SQLCmd = QStringLiteral("DELETE FROM QUARLO_U WHERE  (A = 'P1') AND (B = %1)").arg(object);
    db.QXO_ExecuteCommandSet(deletion);
    QByteArray bytes(3, char(object));
    TQuarloStream blob(bytes);
    db.QXO_PutBlobData(QStringLiteral("QUARLO_U"), QStringLiteral("C"),
                       QStringLiteral("(A = 'P2') AND (B = %1)").arg(object), ftBlob, blob);
    keptAfter.push_back(kept());
  }
  // The savepoint and its release, the delete, the blob write: once each for all objects.
  EXPECT_EQ(keptAfter, (std::vector<size_t>{before + 4, before + 4, before + 4}));
  // The next level of the first depth is QXO_SP1 again, one level deeper QXO_SP2.
  db.QXO_BeginTransaction();
  db.QXO_BeginTransaction();
  for (const char* name : {"QXO_SP2", "QXO_SP1"}) {
    QSqlQuery q(db.NativeFDConnection());
    EXPECT_TRUE(q.exec(QStringLiteral("RELEASE SAVEPOINT ") + QLatin1String(name))) << name;
  }
  db.QXO_FDC_ExecuteScalar(QStringLiteral("SAVEPOINT QXO_SP1"));
  db.QXO_FDC_ExecuteScalar(QStringLiteral("SAVEPOINT QXO_SP2"));
  db.QXO_CommitTransaction();
  db.QXO_CommitTransaction();
  db.QXO_CommitTransaction();
  EXPECT_FALSE(db.InTransaction());
  QSqlQuery q(db.NativeFDConnection());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT A || ' ' || typeof(B) || ':' || B || ' ' || typeof(C) || ':' || "
                                    "coalesce(hex(C), '') FROM QUARLO_U ORDER BY A, B")));
  QStringList rows;
  while (q.next()) rows << q.value(0).toString();
  EXPECT_EQ(rows, (QStringList{QStringLiteral("P1 integer:4 null:"), QStringLiteral("P2 integer:1 blob:010101"),
                               QStringLiteral("P2 integer:2 blob:020202"), QStringLiteral("P2 integer:3 blob:030303"),
                               QStringLiteral("P2 integer:4 null:")}));
  db.QXO_CloseDataBase();
}

namespace {
// One object's save as the object layer writes it: its rows deleted, inserted again (three
// through a plain insert of many rows, one with its key a literal of the text), one of them
// updated. Object AObject has IDs 10 * AObject + 1 to + 4, the name "O<AObject>", the value
// AObject / 2 + row and the memo AMemo + row (the second row's memo "changed " + AMemo).
void SaveObject(TQXODatabase& db, int AObject, const QString& AMemo) {
  TQXO_DF_ExecuteCommandSet set;
  const QString key = QString::number(AObject * 10);
  const QString name = QStringLiteral("'O%1'").arg(AObject);
  set.Add()->SQLCmd = QStringLiteral("DELETE FROM QUARLO_T WHERE (NAME = ") + name + QStringLiteral(") AND (ID >= ") +
                      key + QStringLiteral(")");
  TQXO_DF_ExecuteCommand* rows = InsertCommand(set);
  TQXO_DF_ExecuteCommand* literal = InsertCommand(set);
  literal->SQLCmd =
      QStringLiteral("INSERT INTO QUARLO_T (ID, NAME, VAL, M) VALUES (:P0, ") + name + QStringLiteral(", :P2, :P5)");
  for (int r = 1; r <= 4; ++r) {
    TQXO_DF_DataRecord* rec = (r < 4 ? rows : literal)->AppendRecord();
    rec->SetIntValue(0, AObject * 10 + r);
    if (r < 4) rec->SetStringValue(1, QStringLiteral("O%1").arg(AObject));
    rec->SetStringValue(2, QString::number(AObject / 2.0 + r));
    rec->SetStringValue(5, AMemo + QString::number(r));
  }
  TQXO_DF_ExecuteCommand* upd = InsertCommand(set);
  upd->SQLCmd = QStringLiteral("UPDATE QUARLO_T SET M = :P5 WHERE (NAME = ") + name + QStringLiteral(") AND (ID = ") +
                QString::number(AObject * 10 + 2) + QStringLiteral(")");
  upd->AppendRecord()->SetStringValue(5, QStringLiteral("changed ") + AMemo);
  db.QXO_ExecuteCommandSet(set);
}

// The rows of the objects AMemos names (object -> memo), as SaveObject stores them, one line
// a row in the order of their IDs.
QStringList ExpectedObjectRows(const std::map<int, QString>& AMemos) {
  QStringList rows;
  for (const auto& [object, memo] : AMemos)
    for (int r = 1; r <= 4; ++r)
      rows << QStringLiteral("%1|O%2|%3|%4")
                  .arg(object * 10 + r)
                  .arg(object)
                  .arg(object / 2.0 + r)
                  .arg(r == 2 ? QStringLiteral("changed ") + memo : memo + QString::number(r));
  return rows;
}

// The rows of QUARLO_T as ExpectedObjectRows writes them, read by a statement of the test.
QStringList StoredObjectRows(TQXODatabase& db) {
  QStringList rows;
  QSqlQuery q(db.NativeFDConnection());
  EXPECT_TRUE(q.exec(QStringLiteral("SELECT ID, NAME, VAL, M FROM QUARLO_T ORDER BY ID")));
  while (q.next())
    rows << QStringLiteral("%1|%2|%3|%4")
                .arg(q.value(0).toLongLong())
                .arg(q.value(1).toString())
                .arg(q.value(2).toDouble())
                .arg(q.value(3).toString());
  return rows;
}
}  // namespace

// The saves of many objects store each object's rows as its save alone does; on MariaDB each
// text of the saves is prepared once for all objects (their keys bound), and a kept
// statement still serves after its table changed or was made anew.
TEST_P(CommandSets, TheSavesOfManyObjectsStoreTheirRowsThroughStatementsPreparedOnce) {
  CreateTestTable(DB());
  int prepares = 0;
  QXO_SetOnPrepareWrite(DB(), [&](const QString&) { ++prepares; });
  std::map<int, QString> memos;
  constexpr int kObjects = 30;
  for (int o = 1; o <= kObjects; ++o) SaveObject(DB(), o, memos[o] = QStringLiteral("first "));
  // Saved again: the literals' quotes, a backslash and a question mark stay text.
  for (int o = 1; o <= kObjects; o += 2) SaveObject(DB(), o, memos[o] = QStringLiteral("it's \\ ?1 "));
  EXPECT_EQ(StoredObjectRows(DB()), ExpectedObjectRows(memos));
  if (GetParam() == TTestServer::MariaDB) {
    EXPECT_LE(prepares, 4);
    EXPECT_GE(QXO_KeptWriteCount(DB()), 3u);
  }
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("ALTER TABLE QUARLO_T ADD X1 INTEGER"));
  SaveObject(DB(), 4, memos[4] = QStringLiteral("after a new column "));
  EXPECT_EQ(StoredObjectRows(DB()), ExpectedObjectRows(memos));
  // The table made anew: what is kept for the old one serves the new one.
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE QUARLO_T"));
  CreateTestTable(DB());
  memos = {{7, QStringLiteral("anew ")}};
  SaveObject(DB(), 7, memos[7]);
  EXPECT_EQ(StoredObjectRows(DB()), ExpectedObjectRows(memos));
  DB().QXO_CloseDataBase();
  EXPECT_EQ(QXO_KeptWriteCount(DB()), 0u);
}

// The blob write of many objects stores each object's bytes (a zero byte, quotes, a
// backslash among them); on MariaDB its text is prepared once for all objects.
TEST_P(CommandSets, TheBlobWritesOfManyObjectsStoreTheirBytesThroughOneStatement) {
  TQXO_DF_DDLCommandSet ddl;
  TQXO_DF_DDLCommand* c = ddl.Add();
  c->DDLAction = tddl_Create;
  c->TableName = QStringLiteral("QUARLO_B");
  c->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  c->TabDef.Add({QStringLiteral("NAME"), quardft_Text, 10, 0, ftString, 0});
  c->TabDef.Add({QStringLiteral("B"), quardft_Blob, 0, 0, ftBlob, 0});
  DB().QXO_DDLCommandSet(ddl, {});
  constexpr int kObjects = 12;
  for (int o = 1; o <= kObjects; ++o)
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_B (ID, NAME) VALUES (%1, 'O%1')").arg(o));
  int prepares = 0;
  QXO_SetOnPrepareWrite(DB(), [&](const QString&) { ++prepares; });
  const auto bytesOf = [](int AObject) {
    return QByteArray("\0it's \\ \"B\" ", 12) + QByteArray::number(AObject) + QByteArray(AObject, '\xFF');
  };
  for (int o = 1; o <= kObjects; ++o) {
    TQuarloStream blob(bytesOf(o));
    DB().QXO_PutBlobData(QStringLiteral("QUARLO_B"), QStringLiteral("B"),
                         QStringLiteral("NAME = 'O%1' AND ID = %1").arg(o), ftBlob, blob);
  }
  QSqlQuery q(DB().NativeFDConnection());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID, B FROM QUARLO_B ORDER BY ID")));
  int rows = 0;
  while (q.next()) {
    ++rows;
    EXPECT_EQ(q.value(1).toByteArray(), bytesOf(q.value(0).toInt())) << q.value(0).toInt();
  }
  EXPECT_EQ(rows, kObjects);
  if (GetParam() == TTestServer::MariaDB) {
    EXPECT_EQ(prepares, 1);
  }
}

// A bound read of named columns gives each object's rows; on MariaDB its text is prepared once
// for all objects, the kept statement reads the right rows after its table gained a column
// or was made anew past the layer, fails as a new statement fails once the table is gone,
// and goes when the layer changes a structure or closes.
TEST_P(CommandSets, ABoundReadOfNamedColumnsIsPreparedOnceAndFollowsItsTable) {
  CreateTestTable(DB());
  std::map<int, QString> memos;
  constexpr int kObjects = 20;
  for (int o = 1; o <= kObjects; ++o) SaveObject(DB(), o, memos[o] = QStringLiteral("first "));
  int prepares = 0;
  DB().OnPrepareStatement = [&](const QString&) { ++prepares; };
  const QString sql = QStringLiteral("SELECT ID, M FROM QUARLO_T WHERE NAME = ? AND ID > ? ORDER BY ID");
  const auto read = [&](int AObject) {
    QStringList columns, rows;
    QList<QVariantList> values;
    DB().QXO_ReadBoundRows(sql, {QStringLiteral("O%1").arg(AObject), AObject * 10}, columns, values);
    for (const QVariantList& row : values) rows << row.value(0).toString() + u'|' + row.value(1).toString();
    return rows;
  };
  const auto expected = [&](int AObject) {
    QStringList rows;
    for (const QString& row : ExpectedObjectRows({{AObject, memos[AObject]}})) {
      const QStringList parts = row.split(u'|');
      rows << parts[0] + u'|' + parts[3];
    }
    return rows;
  };
  for (int o = 1; o <= kObjects; ++o) EXPECT_EQ(read(o), expected(o)) << o;
  if (GetParam() != TTestServer::MariaDB) return;
  EXPECT_EQ(prepares, 1);
  EXPECT_EQ(QXO_KeptReadCount(DB()), 1u);
  const auto past = [&](const char* ASQL) { EXPECT_TRUE(QSqlQuery(DB().NativeFDConnection()).exec(QLatin1String(ASQL))) << ASQL; };
  past("ALTER TABLE QUARLO_T ADD X1 INTEGER");
  SaveObject(DB(), 3, memos[3] = QStringLiteral("after a new column "));
  EXPECT_EQ(read(3), expected(3));
  EXPECT_EQ(read(4), expected(4));
  past("DROP TABLE QUARLO_T");
  past("CREATE TABLE QUARLO_T (ID INTEGER, NAME VARCHAR(10), VAL DOUBLE PRECISION, D DATE, TS DATETIME, M TEXT)");
  memos = {{5, QStringLiteral("anew ")}};
  SaveObject(DB(), 5, memos[5]);
  EXPECT_EQ(read(5), expected(5));
  EXPECT_EQ(read(6), QStringList());
  EXPECT_EQ(prepares, 1) << "the server prepares the kept statement anew itself";
  // Gone: the kept statement's failure is the one a new statement gives (a prepare's).
  past("DROP TABLE QUARLO_T");
  const auto failure = [&] {
    try {
      read(5);
    } catch (const EQuarloError& e) {
      return e.Errors().join(u'\n');
    }
    return QString();
  };
  const QString kept = failure();
  EXPECT_EQ(QXO_KeptReadCount(DB()), 0u);
  const QString fresh = failure();
  EXPECT_FALSE(kept.isEmpty());
  EXPECT_EQ(kept, fresh);
  // A change of structure through the layer, and the close, let the kept reads go.
  CreateTestTable(DB());
  EXPECT_EQ(read(5), QStringList());
  EXPECT_EQ(QXO_KeptReadCount(DB()), 1u);
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("ALTER TABLE QUARLO_T ADD X2 INTEGER"));
  EXPECT_EQ(QXO_KeptReadCount(DB()), 0u);
  EXPECT_EQ(read(5), QStringList());
  CreateTestTable(DB(), QStringLiteral("QUARLO_T2"));
  EXPECT_EQ(QXO_KeptReadCount(DB()), 0u);
  EXPECT_EQ(read(5), QStringList());
  DB().QXO_CloseDataBase();
  EXPECT_EQ(QXO_KeptReadCount(DB()), 0u);
}
