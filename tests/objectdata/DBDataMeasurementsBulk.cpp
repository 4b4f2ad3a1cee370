// The bulk writer of measurement tables, live on every test server: SMPIDs from the next free
// one with the reservation row, batch sizes by the server's array support with their
// progress texts, kept SMPIDs without registry rows, parameter and extension rows of both
// data models, GUIDs, cancel, and the SMPID lock seen from a second connection.
#include <gtest/gtest.h>

#include "../support/ProgressDouble.h"
#include "DBDataMeasurementsBulkSupport.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_MesValueExtension.h"

#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <optional>
#include <chrono>
#include <thread>

namespace {
constexpr TMESSaveOptions NewSMPIDs = 1u << msop_NewSMPID;

class LiveBulkWrite : public LiveMeasurementWrite {
 protected:
  // The registry rows of the reservation while the records are written.
  void WatchReservation() {
    Writer->OnSMPIDRangeReserved = [this](qint32 AFirst, qint32 ALast) {
      First = AFirst;
      Last = ALast;
      ReservedRows = Count(QStringLiteral("MESREG"), QStringLiteral("SMPID = %1").arg(ALast));
    };
    Writer->OnBulkBatchWritten = [this](int ARecords) { Batches << ARecords; };
  }
  qint32 First = 0, Last = 0;
  int ReservedRows = -1;
  QList<int> Batches;
};
}  // namespace

TEST_P(LiveBulkWrite, AnEmptyTableWritesNothingStartsNoProgressAndTakesNoSMPIDs) {
  TGClass_MeasurementDataType* dt = DataType("SDM", 0, {{"CL", "N", 1}});
  TProgressDouble progress;
  WatchReservation();
  auto table = Table(*dt);
  Writer->InsertMesTableData(*FDB, *dt, *table, 2393, NewSMPIDs);
  EXPECT_EQ(progress.Starts, 0);
  EXPECT_EQ(First, 0);
  EXPECT_TRUE(Batches.isEmpty());
  EXPECT_EQ(Count(QStringLiteral("MESREG")), 0);
}

TEST_P(LiveBulkWrite, OneRecordTakesTheNextFreeSMPIDWithoutAReservationRow) {
  TGClass_MeasurementDataType* dt = DataType("SDM", 0, {{"CL", "N", 1}, {"NA", "N", 2}});
  Exec(QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, DAT_TYPE) VALUES (41, '%1', 'XYZ')").arg(Invid(9)));
  WatchReservation();
  auto table = Table(*dt);
  Record(*table, 1, QStringLiteral("PRB001"), 5)->SetValue(8, QStringLiteral("2.5"));
  Writer->InsertMesTableData(*FDB, *dt, *table, 2393, NewSMPIDs);
  EXPECT_EQ(table->GetRecord(0)->GetValue(2), QStringLiteral("42"));  // its own 5 is replaced
  EXPECT_EQ(First, 42);
  EXPECT_EQ(ReservedRows, 0) << "one record makes no reservation row";
  EXPECT_EQ(Values("SELECT INVID, SMPNAME, INV_TYPE, DAT_TYPE FROM QUARLO_MES_MESREG WHERE SMPID = 42"),
            QStringList{Invid(1)});
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_MES_MESREG WHERE SMPID = 42"), QStringList{"SDM"});
  EXPECT_EQ(Values("SELECT SMPNAME FROM QUARLO_MES_MESREG WHERE SMPID = 42"), QStringList{"S PRB001"});
  // Field 8 of the record is column 6 of TAB01; no TAB02 row without extension values.
  EXPECT_EQ(Values("SELECT CL FROM QUARLO_MES_SDMTAB01 WHERE SMPID = 42").value(0).toDouble(), 2.5);
  EXPECT_EQ(Count(QStringLiteral("SDMTAB01"), QStringLiteral("NA IS NULL")), 1);
  EXPECT_EQ(Count(QStringLiteral("SDMTAB02")), 0);
  EXPECT_EQ(Count(QStringLiteral("MESREG")), 2);
}

TEST_P(LiveBulkWrite, BatchesFollowTheServersArraySupportWithOneProgressTextEach) {
  // PostgreSQL executes one statement per row here; SQLite and MariaDB take arrays.
  const bool array = Link().SupportArrayDML();
  EXPECT_EQ(array, GetParam() != TTestServer::PG);
  struct TCase {
    const char* Desc;
    quint32 Options;
    int Records;
    int ArrayBatch, SingleBatch;
  };
  for (const TCase& c : {TCase{"SDM", 0, 25, 500, 10}, TCase{"LDM", 4, 1000, 100, 10}}) {
    SCOPED_TRACE(c.Desc);
    TGClass_MeasurementDataType* dt = DataType(c.Desc, c.Options, {{"W", "N", 1}, {"T", "C", 2}});
    TProgressDouble progress;
    Batches.clear();
    WatchReservation();
    auto table = Table(*dt);
    for (int i = 0; i < c.Records; ++i) {
      TGClass_Record* r = Record(*table, 1 + i % 7, QStringLiteral("PRB%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
      r->SetValue(8, QString::number(i));
      if (i % 2 == 0) r->SetValue(9, QStringLiteral("t%1").arg(i));
    }
    const qint32 firstFree = Link().GetFreeID(QStringLiteral("QUARLO_MES_MESREG"), QStringLiteral("SMPID"));
    Writer->InsertMesTableData(*FDB, *dt, *table, 2393, NewSMPIDs);

    const int batch = array ? c.ArrayBatch : c.SingleBatch;
    QList<int> expected;
    for (int left = c.Records; left > 0; left -= batch) expected << qMin(batch, left);
    EXPECT_EQ(Batches, expected);
    // One progress text per full batch: "Data record 100 of 1000", then 200 ...
    ASSERT_EQ(progress.Texts.size(), c.Records / batch);
    for (int k = 0; k < progress.Texts.size(); ++k)
      EXPECT_EQ(progress.Texts[k].section(u'\n', 1), ResStrFmt(3293, {qint32((k + 1) * batch), qint32(c.Records)}));
    if (!progress.Texts.isEmpty()) {
      EXPECT_EQ(progress.Texts[0].section(u'\n', 0, 0), ResStr(6574));
    }
    EXPECT_EQ(progress.Starts, 1);
    EXPECT_EQ(progress.Stops, 1);
    EXPECT_EQ(progress.CaptionID, 2393);
    // The bar counts records: its position goes to the record of each full batch.
    EXPECT_EQ(progress.MaxValue, c.Records);
    QList<qint32> positions;
    for (int k = 1; k <= c.Records / batch; ++k) positions << k * batch;
    EXPECT_EQ(progress.Positions, positions);
    EXPECT_TRUE(progress.Opts & qxaOpt_AllowCancel);

    // F .. F + n - 1 for the records; F + n reserved during the run, gone afterwards.
    EXPECT_EQ(First, firstFree);
    EXPECT_EQ(Last, firstFree + c.Records);
    EXPECT_EQ(ReservedRows, 1);
    EXPECT_EQ(Count(QStringLiteral("MESREG"), QStringLiteral("SMPID = %1").arg(Last)), 0);
    EXPECT_EQ(table->GetRecord(0)->GetValueInt(2), firstFree);
    EXPECT_EQ(table->GetRecord(c.Records - 1)->GetValueInt(2), firstFree + c.Records - 1);
    EXPECT_EQ(Count(QStringLiteral("MESREG"), QStringLiteral("DAT_TYPE = '%1'").arg(c.Desc)), c.Records);
    if (c.Options & 4) {
      EXPECT_EQ(Count(QStringLiteral("LDMVAL01")), c.Records);
      EXPECT_EQ(Count(QStringLiteral("LDMTXT01")), c.Records / 2);
      EXPECT_EQ(Values("SELECT PARAM_DESC FROM QUARLO_MES_LDMTXT01 WHERE SMPID = " + QString::number(firstFree)),
                QStringList{"LDM00002"});
    } else {
      EXPECT_EQ(Count(QStringLiteral("SDMTAB01")), c.Records);
    }
  }
}

TEST_P(LiveBulkWrite, WithoutNewSMPIDsTheRecordsKeepTheirsAndNoRegistryRowIsWritten) {
  TGClass_MeasurementDataType* dt = DataType("LDM", 4, {{"W", "N", 1}, {"T", "C", 2}, {"D", "D", 3}});
  WatchReservation();
  auto table = Table(*dt);
  TGClass_Record* a = Record(*table, 1, QStringLiteral("PRB001"), 7);
  a->SetValue(8, QStringLiteral("1.5"));
  a->SetValue(9, QStringLiteral("gut"));
  TDateTime day = 0;
  ASSERT_TRUE(TryEncodeDate(2023, 1, 2, day));
  a->SetValueDate(10, day);
  Record(*table, 1, QStringLiteral("PRB002"), 8)->SetValue(8, QStringLiteral("3"));
  Writer->InsertMesTableData(*FDB, *dt, *table, 3782, 0);
  EXPECT_EQ(Column(*table, 2), (QStringList{"7", "8"}));
  EXPECT_EQ(First, 0) << "no range is taken";
  EXPECT_EQ(Count(QStringLiteral("MESREG")), 0);
  EXPECT_EQ(Values("SELECT SMPID FROM QUARLO_MES_LDMVAL01 ORDER BY SMPID"), (QStringList{"7", "8"}));
  EXPECT_EQ(Values("SELECT PARAM_DESC FROM QUARLO_MES_LDMVAL01 ORDER BY SMPID"), (QStringList{"LDM00001", "LDM00001"}));
  // Empty values write no row: the second record has neither text nor date.
  EXPECT_EQ(Values("SELECT MESTEXT FROM QUARLO_MES_LDMTXT01"), QStringList{"gut"});
  EXPECT_EQ(Values("SELECT SMPID FROM QUARLO_MES_LDMDAT01"), QStringList{"7"});
  EXPECT_EQ(Values("SELECT INVID FROM QUARLO_MES_LDMDAT01"), QStringList{Invid(1)});
}

TEST_P(LiveBulkWrite, ExtensionValuesGoToTheParameterTablesOfTheirModel) {
  constexpr quint32 LabCondition = 1u << 14;
  TGClass_MeasurementDataType* sdm =
      DataType("SDM", LabCondition, {{"CL", "N", 1}, {"BEM", "C", 2}, {"DT", "D", 3}, {"NA", "N", 4}});
  TGClass_MeasurementDataType* ldm = DataType("LDM", LabCondition | 4, {{"W", "N", 1}});
  for (TGClass_MeasurementDataType* dt : {sdm, ldm}) {
    SCOPED_TRACE(dt->Descriptor().toStdString());
    const QString parameterTable = dt->Option_SDM() ? dt->INFO_TableTab02() : dt->INFO_TableTabVal();
    TMesValueExtensionItems items;
    FDB->MEASUREMENTS_CMD_LDMMapping(parameterTable, items);
    ASSERT_GT(items.Count(), 0) << "the laboratory columns";
    const TMesValueExtensionItem item = *items.At(0);
    auto table = Table(*dt);
    TGClass_Record* r = Record(*table, 1, QStringLiteral("PRB001"), 3);
    r->SetValue(8, QStringLiteral("4"));
    const QString text = item.MVExt_Read == mvert_integer ? QStringLiteral("12")
                         : item.MVExt_Read == mvert_date || item.MVExt_Read == mvert_datetime
                             ? QStringLiteral("2024-05-17")
                             : QStringLiteral("Lab A");
    if (item.MVExt_Read == mvert_date || item.MVExt_Read == mvert_datetime) {
      TDateTime day = 0;
      ASSERT_TRUE(TryEncodeDate(2024, 5, 17, day));
      r->GetValueExtWrite(8)->SetExtensionValueDate(item.MVExt_Value, day);
    } else {
      r->GetValueExtWrite(8)->SetExtensionValue(item.MVExt_Value, text);
    }
    if (dt->Option_SDM()) {
      r->SetValue(9, QStringLiteral("x"));  // a text without extension: no row
      r->SetValue(10, QStringLiteral("2024-01-01"));
      r->GetValueExtWrite(10)->SetExtensionValue(item.MVExt_Value, QStringLiteral("ignored"));  // a date: no row
      r->SetValue(11, QStringLiteral("5"));
      r->GetValueExtWrite(11);  // an extension with no values: no row
    }
    Writer->InsertMesTableData(*FDB, *dt, *table, 2393, 0);
    EXPECT_EQ(Values("SELECT PARAM_DESC FROM QUARLO_MES_" + parameterTable), QStringList{dt->Descriptor() + "00001"});
    if (dt->Option_LDM()) {
      EXPECT_EQ(Values("SELECT MESVALUE FROM QUARLO_MES_LDMVAL01").value(0).toDouble(), 4.0);
    }
  }
}

TEST_P(LiveBulkWrite, EmptyGUIDsAreFilledAndSetOnesKept) {
  TGClass_MeasurementDataType* dt = DataType("GUD", 1u << 17, {{"CL", "N", 1}});
  FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*dt);
  auto table = Table(*dt);
  Record(*table, 1, QStringLiteral("PRB001"));
  Record(*table, 1, QStringLiteral("PRB002"))->SetValue(7, QStringLiteral("{kept}"));
  Writer->InsertMesTableData(*FDB, *dt, *table, 2393, NewSMPIDs);
  const QString made = table->GetRecord(0)->GetValue(7);
  EXPECT_FALSE(made.isEmpty());
  EXPECT_EQ(table->GetRecord(1)->GetValue(7), QStringLiteral("{kept}"));
  EXPECT_EQ(Values("SELECT QUARLOGUID FROM QUARLO_MES_MESREG ORDER BY SMPID"), (QStringList{made, "{kept}"}));
}

TEST_P(LiveBulkWrite, ACancelWritesTheCollectedBatchAndReadsNoFurtherRecord) {
  TGClass_MeasurementDataType* dt = DataType("LDM", 4, {{"W", "N", 1}});
  TProgressDouble progress;
  progress.CancelAfter = 1;  // at the first progress text
  WatchReservation();
  auto table = Table(*dt);
  for (int i = 0; i < 250; ++i) Record(*table, 1, QStringLiteral("PRB%1").arg(i, 3, 10, QLatin1Char('0')))->SetValue(8, "1");
  Writer->InsertMesTableData(*FDB, *dt, *table, 2393, NewSMPIDs);
  const int batch = Link().SupportArrayDML() ? 100 : 10;
  EXPECT_EQ(Batches, QList<int>{batch});
  EXPECT_EQ(Count(QStringLiteral("LDMVAL01")), batch);
  EXPECT_EQ(Count(QStringLiteral("MESREG")), batch) << "the reservation row is gone";
  EXPECT_EQ(table->GetRecord(batch - 1)->GetValueInt(2), First + batch - 1);
  EXPECT_TRUE(table->GetRecord(batch)->GetValue(2).isEmpty()) << "the next record is not read";
  EXPECT_EQ(progress.Stops, 1);
}

// On PostgreSQL the server writes batches while the next ones are made, a group of them at a
// time. A batch it refuses fails the run all the same, with the refusal's error (and the hint
// of a table of too many columns for that kind), whether it is the first, a middle or the last
// batch, of a short run or of a run longer than a group; inside the caller's transaction the
// batches before it stay, its rows and the reservation row go.
TEST_P(LiveBulkWrite, ARefusedBatchFailsTheRunWithItsOwnErrorWhereverItIs) {
  if (GetParam() != TTestServer::PG) GTEST_SKIP() << "only PostgreSQL writes a batch while the next one is made";
  TGClass_MeasurementDataType* dt = DataType("LDM", 4, {{"W", "N", 1}});
  // DDL as it stands, not prepared (PostgreSQL prepares no trigger function).
  auto ddl = [this](const QString& ASQL) {
    QSqlQuery q(Link().NativeFDConnection());
    ASSERT_TRUE(q.exec(ASQL)) << q.lastError().text().toStdString() << " " << ASQL.toStdString();
  };
  // The value 777 is refused, with the server's error of a too wide table or another one.
  auto plant = [&](bool AWidth) {
    ddl(QStringLiteral("CREATE OR REPLACE FUNCTION quarlo_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                       "NEW.MESVALUE = 777 THEN RAISE EXCEPTION 'refused' USING ERRCODE = '%1'; END IF; RETURN NEW; "
                       "END $$")
            .arg(AWidth ? QStringLiteral("54011") : QStringLiteral("P0001")));
  };
  plant(false);
  ddl(QStringLiteral("CREATE TRIGGER quarlo_refuse BEFORE INSERT ON quarlo_mes_ldmval01 FOR EACH ROW EXECUTE FUNCTION "
                     "quarlo_refuse()"));
  struct TCase {
    const char* Name;
    int Records;
    int Refused;  // the record of value 777 (batches of 10); none: -1
    bool Width;
  };
  const TCase cases[] = {
      {"nothing refused", 25, -1, false},
      {"the first batch refused", 25, 3, false},
      {"a middle batch refused", 25, 14, false},
      {"the last batch refused", 25, 22, false},
      {"the last batch refused as too wide", 25, 22, true},
      // Runs of more records than go to the server together.
      {"nothing of a long run refused", 2505, -1, false},
      {"the first batch of a long run refused", 2505, 7, false},
      {"a batch in the middle of a long run refused", 2505, 1234, false},
      {"a late batch of a long run refused", 2505, 2467, false},
      {"the last batch of a long run refused", 2505, 2501, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    plant(c.Width);
    WatchReservation();
    Batches.clear();
    auto table = Table(*dt);
    for (int i = 0; i < c.Records; ++i)
      Record(*table, 1, QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')))
          ->SetValue(8, i == c.Refused ? QStringLiteral("777") : QString::number(1000 + i));
    Link().QXO_BeginTransaction();
    const QString error = ErrorLinesOf([&] { Writer->InsertMesTableData(*FDB, *dt, *table, 2393, NewSMPIDs); });
    if (c.Refused < 0) {
      EXPECT_EQ(error, QString());
    } else {
      EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
      // The server's context names the row within the refused batch, as when it goes alone.
      EXPECT_TRUE(error.contains(QStringLiteral(", line %1: ").arg(c.Refused % 10 + 1))) << error.toStdString();
      EXPECT_EQ(error.contains(ResStr(5166)), c.Width) << error.toStdString();
    }
    EXPECT_EQ(Link().TransactionDepth(), 1);
    const int kept = c.Refused < 0 ? c.Records : c.Refused / 10 * 10;
    EXPECT_EQ(Count(QStringLiteral("LDMVAL01")), kept);
    EXPECT_EQ(Count(QStringLiteral("MESREG")), kept) << "the reservation row is gone";
    // The batches reported written are those kept.
    int reported = 0;
    for (int records : Batches) reported += records;
    EXPECT_EQ(reported, kept);
    if (kept > 0) {
      EXPECT_EQ(Values("SELECT MAX(MESVALUE) FROM QUARLO_MES_LDMVAL01").value(0).toInt(), 1000 + kept - 1);
    }
    Link().QXO_RollbackTransaction();
    EXPECT_EQ(Count(QStringLiteral("MESREG")), 0);
  }
  ddl(QStringLiteral("DROP TRIGGER quarlo_refuse ON quarlo_mes_ldmval01"));
}

// The reservation row goes to the server before the records are made; inside the caller's
// transaction its answer is read when the first rows go out. The server's refusal of it fails
// the run with its own error before any record is written, inside a transaction or not.
TEST_P(LiveBulkWrite, ARefusedReservationRowFailsTheRunBeforeAnyRecordIsWritten) {
  if (GetParam() != TTestServer::PG) GTEST_SKIP() << "only PostgreSQL reads the row's answer later";
  TGClass_MeasurementDataType* dt = DataType("LDM", 4, {{"W", "N", 1}});
  auto ddl = [this](const QString& ASQL) {
    QSqlQuery q(Link().NativeFDConnection());
    ASSERT_TRUE(q.exec(ASQL)) << q.lastError().text().toStdString() << " " << ASQL.toStdString();
  };
  // The reservation row is the registry row without an INVID.
  ddl(QStringLiteral("CREATE OR REPLACE FUNCTION quarlo_refuse_reservation() RETURNS trigger LANGUAGE plpgsql AS $$ "
                     "BEGIN IF NEW.INVID IS NULL THEN RAISE EXCEPTION 'reservation refused'; END IF; RETURN NEW; END $$"));
  ddl(QStringLiteral("CREATE TRIGGER quarlo_refuse_reservation BEFORE INSERT ON quarlo_mes_mesreg FOR EACH ROW EXECUTE "
                     "FUNCTION quarlo_refuse_reservation()"));
  for (const bool inTransaction : {true, false}) {
    SCOPED_TRACE(inTransaction ? "in the caller's transaction" : "in the lock's own transaction");
    // (Without a look at the range: a read of the connection would read the row's answer.)
    Writer->OnBulkBatchWritten = [this](int ARecords) { Batches << ARecords; };
    Batches.clear();
    auto table = Table(*dt);
    for (int i = 0; i < 25; ++i)
      Record(*table, 1, QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')))->SetValue(8, QString::number(i));
    if (inTransaction) Link().QXO_BeginTransaction();
    const QString error = ErrorLinesOf([&] { Writer->InsertMesTableData(*FDB, *dt, *table, 2393, NewSMPIDs); });
    EXPECT_TRUE(error.contains(QStringLiteral("reservation refused"))) << error.toStdString();
    EXPECT_EQ(Link().TransactionDepth(), inTransaction ? 1 : 0);
    EXPECT_EQ(Count(QStringLiteral("LDMVAL01")), 0);
    EXPECT_EQ(Count(QStringLiteral("MESREG")), 0);
    EXPECT_TRUE(Batches.isEmpty());
    if (inTransaction) Link().QXO_RollbackTransaction();
  }
  ddl(QStringLiteral("DROP TRIGGER quarlo_refuse_reservation ON quarlo_mes_mesreg"));
}

namespace {
// Whether a connection other than AOther holds the lock of new SMPIDs: the table lock of
// the registry on PostgreSQL, the named lock on MariaDB. Asks without taking it.
bool SMPIDLockHeld(TQXODatabase& AOther) {
  QSqlQuery q(AOther.NativeFDConnection());
  const bool pg = AOther.ProviderType() == ProviderType_PostGre;
  const QString sql =
      pg ? QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_class c ON l.relation = c.oid "
                          "WHERE c.relname = 'quarlo_mes_mesreg' AND l.mode = 'ShareRowExclusiveLock' AND l.granted")
         : QStringLiteral("SELECT IS_FREE_LOCK(SHA1(CONCAT(DATABASE(), '|QUARLO_MES_MESREG')))");
  EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
  const int v = q.value(0).toInt();
  return pg ? v > 0 : v == 0;
}
qint32 NextFreeSeenBy(TQXODatabase& AOther) {
  QSqlQuery q(AOther.NativeFDConnection());
  EXPECT_TRUE(q.exec(QStringLiteral("SELECT MAX(SMPID) FROM QUARLO_MES_MESREG")) && q.next());
  return q.value(0).toInt() + 1;
}
}  // namespace

TEST_P(LiveBulkWrite, ASecondConnectionSeesTheLockWhileTheRangeIsTakenThenTheReservation) {
  if (GetParam() == TTestServer::SQLite) GTEST_SKIP() << "a file database of one connection takes no lock";
  TGClass_MeasurementDataType* dt = DataType("LDM", 4, {{"W", "N", 1}});
  std::unique_ptr<TQXODatabase> second = FTestDB->Open(QStringLiteral("SECOND"));
  ASSERT_FALSE(SMPIDLockHeld(*second));
  for (const int records : {1, 3}) {
    SCOPED_TRACE(records);
    bool heldWhileTaken = false;
    QList<qint32> seen;
    // Between reading the highest SMPID and writing the reservation row another connection
    // could take the same numbers: the lock keeps it waiting until the row is committed.
    Writer->OnSMPIDRangeReserved = [&](qint32, qint32) { heldWhileTaken = SMPIDLockHeld(*second); };
    Writer->OnBulkBatchWritten = [&](int) { seen << NextFreeSeenBy(*second); };
    const qint32 first = Link().GetFreeID(QStringLiteral("QUARLO_MES_MESREG"), QStringLiteral("SMPID"));
    auto table = Table(*dt);
    for (int i = 0; i < records; ++i) Record(*table, 1, QStringLiteral("PRB00%1").arg(i))->SetValue(8, "1");
    Writer->InsertMesTableData(*FDB, *dt, *table, 2393, NewSMPIDs);
    EXPECT_TRUE(heldWhileTaken);
    EXPECT_FALSE(SMPIDLockHeld(*second)) << "given back afterwards";
    if (records > 1) {
      EXPECT_EQ(seen, QList<qint32>{first + records + 1}) << "the committed reservation row is seen while writing";
    }
    EXPECT_EQ(NextFreeSeenBy(*second), first + records);
  }
}

TEST_P(LiveBulkWrite, AWriterWaitsForTheOtherConnectionsNumbersBeforeTakingItsOwn) {
  if (GetParam() == TTestServer::SQLite) GTEST_SKIP() << "a file database of one connection takes no lock";
  TGClass_MeasurementDataType* dt = DataType("LDM", 4, {{"W", "N", 1}});
  // Another connection (a service beside the controller) holds the lock and writes SMPID
  // 100, but commits only once this writer is seen waiting for the lock.
  std::atomic<bool> sawWaiter{false};
  std::thread other = HoldSMPIDLockUntilAWriterWaits(100, QStringLiteral("LDM"), sawWaiter);
  auto table = Table(*dt);
  for (int i = 0; i < 3; ++i) Record(*table, 1, QStringLiteral("PRB00%1").arg(i))->SetValue(8, "1");
  Writer->InsertMesTableData(*FDB, *dt, *table, 2393, NewSMPIDs);
  other.join();
  EXPECT_TRUE(sawWaiter) << "the writer waited for the lock";
  EXPECT_EQ(Column(*table, 2), (QStringList{"101", "102", "103"})) << "no number of the other connection twice";
}

TEST_P(LiveBulkWrite, InAnOpenTransactionThePostgreSQLLockLastsToItsEnd) {
  if (GetParam() != TTestServer::PG) GTEST_SKIP() << "the table lock of a transaction is PostgreSQL's";
  TGClass_MeasurementDataType* dt = DataType("LDM", 4, {{"W", "N", 1}});
  std::unique_ptr<TQXODatabase> second = FTestDB->Open(QStringLiteral("SECOND"));
  auto table = Table(*dt);
  for (int i = 0; i < 3; ++i) Record(*table, 1, QStringLiteral("PRB00%1").arg(i))->SetValue(8, "1");
  Link().QXO_BeginTransaction();
  Writer->InsertMesTableData(*FDB, *dt, *table, 2393, NewSMPIDs);
  // The rows are not visible to others yet: nobody else may take SMPIDs before the commit.
  EXPECT_TRUE(SMPIDLockHeld(*second));
  Link().QXO_CommitTransaction();
  EXPECT_FALSE(SMPIDLockHeld(*second));
  EXPECT_EQ(NextFreeSeenBy(*second), 4);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveBulkWrite, LiveServers(), LiveServerName);

// The rows the bulk writer sends (flat value pointers into the record) are those of the
// record writer's data records, value for value: registry rows, parameter rows with every
// kind of extension value, rows left out for a value without extension values.
TEST_P(LiveBulkWrite, TheFlatRowsOfARecordAreThoseOfItsDataRecords) {
  using M = TGClass_DBData_Measurements;
  constexpr quint32 LabCondition = 1u << 14;
  TGClass_MeasurementDataType* sdm =
      DataType("SDM", LabCondition, {{"CL", "N", 1}, {"BEM", "C", 2}, {"DT", "D", 3}, {"NA", "N", 4}});
  TGClass_MeasurementDataType* ldm = DataType("LDM", LabCondition | 4, {{"W", "N", 1}, {"T", "C", 2}});
  TDateTime day = 0;
  ASSERT_TRUE(TryEncodeDate(2024, 5, 17, day));
  for (TGClass_MeasurementDataType* dt : {sdm, ldm}) {
    SCOPED_TRACE(dt->Descriptor().toStdString());
    const QString parameterTable = dt->Option_SDM() ? dt->INFO_TableTab02() : dt->INFO_TableTabVal();
    TMesValueExtensionItems items;
    FDB->MEASUREMENTS_CMD_LDMMapping(parameterTable, items);
    ASSERT_GT(items.Count(), 0);
    auto table = Table(*dt);
    TGClass_Record* r = Record(*table, 1, QStringLiteral("PRB001"), 3);
    r->SetValue(7, QStringLiteral("{G}"));
    r->SetValue(8, QStringLiteral("4.5"));
    r->SetValue(9, QStringLiteral("x"));
    r->SetValue(11, QStringLiteral("5"));
    // Every extension value of the mapping on field 8, none on field 9; field 11 has an
    // extension without values.
    for (int i = 0; i < items.Count(); ++i) {
      const TMesValueExtensionItem& item = *items.At(i);
      if (item.MVExt_Read == mvert_date || item.MVExt_Read == mvert_datetime)
        r->GetValueExtWrite(8)->SetExtensionValueDate(item.MVExt_Value, day + (item.MVExt_Read == mvert_datetime ? 0.25 : 0));
      else
        r->GetValueExtWrite(8)->SetExtensionValue(item.MVExt_Value,
                                                  item.MVExt_Read == mvert_integer ? QStringLiteral("12") : QStringLiteral("Lab A"));
    }
    r->GetValueExtWrite(11);
    TQXO_DF_TabDef columns;
    FDB->DatabaseStructures()->TableStructureByDescriptor(parameterTable)->FieldDefs()->AssignToDFTabDef(columns);
    for (const bool withValues : {false, true}) {
      SCOPED_TRACE(withValues ? "with values" : "without values");
      M::TParameterColumns forRecords(*dt, table->GetTableStructure()->FieldDefs(), QStringLiteral("NCMD"));
      M::TParameterColumns forFlat(*dt, table->GetTableStructure()->FieldDefs(), QStringLiteral("NCMD"));
      TQXO_DF_ExecuteCommand cmd;
      M::AppendParameterRows(cmd, forRecords, *r, withValues, items);
      TQXO_DF_FlatRows flat(columns.Count());
      M::AppendParameterRows(flat, forFlat, *r, withValues, items);
      ASSERT_EQ(flat.RowCount(), int(cmd.DataRecords.size()));
      EXPECT_GT(flat.RowCount(), 0);
      for (int row = 0; row < flat.RowCount(); ++row)
        for (int f = 0; f < columns.Count(); ++f) {
          const QString* text = flat.FieldText(row, f);
          EXPECT_EQ(text ? std::optional<QString>(*text) : std::nullopt,
                    cmd.DataRecords[size_t(row)]->IsNull(f)
                        ? std::nullopt
                        : std::optional<QString>(cmd.DataRecords[size_t(row)]->GetStringValue(f)))
              << "row " << row << ", " << columns.Items(f)->FldName.toStdString();
        }
    }
    const TQXO_DF_TabDef registry = M::MesRegistryColumns(*FDB, *dt);
    const std::vector<int> sources = M::MESREGSources(registry);
    TQXO_DF_DataRecord row;
    M::BuildMESREGRecord(sources, *dt, *r, row);
    const QString descriptor = dt->Descriptor();
    TQXO_DF_FlatRows flat(registry.Count());
    M::BuildMESREGRecord(sources, descriptor, *r, flat);
    ASSERT_EQ(flat.RowCount(), 1);
    for (int f = 0; f < registry.Count(); ++f) {
      const QString* text = flat.FieldText(0, f);
      EXPECT_EQ(text ? *text : QStringLiteral("NULL"), row.IsNull(f) ? QStringLiteral("NULL") : row.GetStringValue(f))
          << registry.Items(f)->FldName.toStdString();
    }
  }
}
