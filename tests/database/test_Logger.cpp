// The SQL logger: silent without a target, its entry formats, and masked passwords.
#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "base/Clock.h"
#include "base/SysFormat.h"

namespace {
// Every test starts from the English string table, a frozen clock and its own empty target, so
// whole log lines can be compared literally.
class Logger : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    TDateTime t = 0;
    TryEncodeDate(2024, 1, 31, t);
    TDateTime h = 0;
    TryEncodeTime(10, 5, 9, 7, h);
    // The clock returns 2024-01-31 10:05:09:007 on each call. Time never advances between a
    // command and its result, which is why EntryFormats expects a duration of 00:00:00:000.
    SetNowClock([t, h] { return CombineDateTime(t, h); });
  }
  TQXOLogTarget FTarget;
};
}  // namespace

TEST_F(Logger, WithoutATargetNothingHappens) {
  TQXODatabaseLogger log;
  log.QXO_AddLogHeader(QStringLiteral("H"), QStringLiteral("DB"));
  SetQXOLogTarget(&FTarget);
  log.QXO_AddLogHeader(QStringLiteral("H"), QStringLiteral("DB"));
  EXPECT_EQ(FTarget.SectionCounter, 1);  // the first header did not count
  log.SetSuspended(true);
  log.QXO_AddLogLine(QStringLiteral("x"));
  log.QXO_AddLogHeader(QStringLiteral("H"), QStringLiteral("DB"));
  EXPECT_EQ(FTarget.SectionCounter, 1);
  // Both lines come from the one header logged while a target was set and logging was not
  // suspended; the suspended line and header added nothing.
  EXPECT_EQ(FTarget.Lines.size(), 2);
}

TEST_F(Logger, EntryFormats) {
  SetQXOLogTarget(&FTarget);
  TQXODatabaseLogger log;
  for (int i = 0; i < 3; ++i) log.QXO_AddLogHeader(QStringLiteral("EXECCMDSET:"), QStringLiteral("DB"));
  // A header adds two lines, so the third one starts at index 4, and its section number is padded
  // to five digits.
  EXPECT_EQ(FTarget.Lines[4], QStringLiteral("__________00003__Begin: EXECCMDSET:____DB"));
  FTarget.Lines.clear();
  log.QXO_AddLogCmd(QStringLiteral("EXECUTE"), QStringLiteral("SELECT 1"));
  log.QXO_AddLogSuccess(QStringLiteral("RESULT:TRUE"));
  log.QXO_AddLogFooter(QStringLiteral("EXECCMDSET:"));
  EXPECT_EQ(FTarget.Lines, (QStringList{QStringLiteral("2024-01-31 10:05:09:007    EXECUTE:"), QString(),
                                        QStringLiteral("SELECT 1"), QString(),
                                        QStringLiteral("OK:  00:00:00:000    -> RESULT:TRUE"), QString(35, u'_'),
                                        QString(), QString(), QString(19, u'_') + QStringLiteral("End: EXECCMDSET:"),
                                        QString()}));
  // The second argument is the width: 7 padded to two digits gives REC07.
  EXPECT_EQ(TQXODatabaseLogger::QXO_LogCounter(7, 2), QStringLiteral("REC07:-----\r\n\r\n"));
}

TEST_F(Logger, AnExecuteSetOf25RecordsLogsTwentyAndCountsTheRest) {
  SetQXOLogTarget(&FTarget);
  TTestDatabase mem(TTestServer::SQLite);
  auto db = mem.Open();
  db->QXO_FDC_ExecuteScalar(QStringLiteral("CREATE TABLE QUARLO_L (ID INTEGER, PW VARCHAR(40))"));
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = set.Add();
  cmd->SQLCmd = QStringLiteral("INSERT INTO QUARLO_L (ID) VALUES (:P0)");
  cmd->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  // The IDs run from 1 to 25 in step with the record numbers, so REC20 must be followed by ID: 20.
  for (int i = 1; i <= 25; ++i) cmd->AppendRecord()->SetIntValue(0, i);
  // Drops what opening the database and creating the table may have logged, since the last check
  // needs the command set's header as the first line.
  FTarget.Lines.clear();
  db->QXO_ExecuteCommandSet(set);
  const QString text = FTarget.Lines.join(u'\n');
  EXPECT_TRUE(text.contains(QStringLiteral("Records 25")));
  EXPECT_TRUE(text.contains(QStringLiteral("REC20:-----\r\n\r\nID: 20")));
  EXPECT_FALSE(text.contains(QStringLiteral("REC21")));
  // 25 records less the 20 written out leaves 5.
  EXPECT_TRUE(text.contains(QStringLiteral("There were further 5 processed records.")));
  EXPECT_TRUE(FTarget.Lines.first().contains(QStringLiteral("Begin: EXECCMDSET:____TESTDB")));
}

TEST_F(Logger, PasswordsNeverReachTheLog) {
  SetQXOLogTarget(&FTarget);
  TQXODatabaseLogger log;
  log.QXO_AddLogLine(QStringLiteral("DriverID=PG;User_Name=u;Password=geheim;Database=d"));
  log.QXO_AddLogCmd(QStringLiteral("X"), QStringLiteral("a;PWD=geheim"));
  // Covers both spellings, Password= and PWD=, and both ways in, a plain line and a command's
  // text.
  EXPECT_FALSE(FTarget.Lines.join(u'\n').contains(QStringLiteral("geheim"))) << FTarget.Lines.join(u'\n').toStdString();
}
