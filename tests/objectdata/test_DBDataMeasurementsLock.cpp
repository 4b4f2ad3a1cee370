// New sample numbers under the database lock, with two connections to one server database:
// while the first connection's record is written but not committed, the second connection
// waits for its number and then takes the next one.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>

#include "../project/LiveDatabaseTest.h"
#include "base/StoredDates.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"

namespace {
class LiveSMPIDLock : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    PrepareLive(true);
    if (IsSkipped()) return;
    RegisterObjectDataClasses();
    Sdm = Description().DataTypes()->AddDataType(QStringLiteral("SDM"));
    TGClass_MeasurementParameterGroup* g = Sdm->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
    f->SetField_Name(QStringLiteral("CL"));
    f->SetField_Type(QStringLiteral("N"));
    f->SetField_Len(10);
    f->SetField_Grp(QStringLiteral("G01"));
    f->SetParam_ID(1);
    FDB->MEASUREMENTS_CheckDataTypeStructures(*Sdm);
    Mes = TGClass_DBData_Measurements::CreateRoot();
  }
  void TearDown() override {
    Mes.reset();
    LivePreparedDatabaseTest::TearDown();
  }
  TGClass_Record* NewRecord() {
    TGClass_Record* r = Mes->DBData_DataTypes()->NeedMesdataDataType(*Sdm, true)->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(0, QStringLiteral("P000010001PRB001"));
    r->SetValue(1, QStringLiteral("PRB"));
    return r;
  }
  // Whether another connection of this server waits for a lock.
  bool AnotherConnectionWaits() {
    if (GetParam() == TTestServer::PG)
      return Values(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")).value(0).toInt() > 0;
    // MariaDB shows the statements of the same user's other connections: one that waits for
    // the named lock or runs the locking read of the registry, which cannot end while the
    // first connection's row is not committed.
    return Values(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND "
                                 "(STATE = 'User lock' OR INFO LIKE '%FOR UPDATE%')"))
               .value(0)
               .toInt() > 0;
  }

  TGClass_MeasurementDataType* Sdm = nullptr;
  TQuarloPtr<TGClass_DBData_Measurements> Mes;
};
}  // namespace

TEST_P(LiveSMPIDLock, ASecondConnectionWaitsForTheFirstOnesNumber) {
  TGClass_Record* first = NewRecord();
  // The caller's transaction stays open after the write, as when an object is added with its
  // measurements.
  Link().QXO_BeginTransaction();
  Mes->MesRecordAction(*FDB, *Sdm, *first, tecmd_insert, 0);
  ASSERT_EQ(first->GetValue(2), QStringLiteral("1"));

  std::atomic<bool> done{false};
  std::atomic<int> taken{0};
  QString failure;
  const QString connection = FTestDB->ConnectionString();
  std::thread second([&] {
    try {
      TQXOBASDatabase link(FDC_DataBase, QStringLiteral("SECOND"));
      link.QXO_OpenConnection(connection, QString(), true);
      TGClass_DBData_Measurements::TSMPIDLock lock(link);
      const qint32 smpid = lock.NextFreeSMPID();
      link.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, INV_TYPE, DAT_TYPE) VALUES (%1, "
                                     "'P000010002PRB001', 'PRB', 'SDM')")
                          .arg(smpid));
      lock.Commit();
      taken = smpid;
      link.QXO_CloseDataBase();
    } catch (const std::exception& e) {
      failure = QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
    done = true;
  });
  // Until the second connection waits (or, wrongly, has finished); the bound only ends a
  // test that would otherwise hang.
  bool waits = false;
  for (int i = 0; i < 6000 && !done && !waits; ++i) {
    waits = AnotherConnectionWaits();
    if (!waits) QThread::msleep(10);
  }
  const bool finishedEarly = done;
  Link().QXO_CommitTransaction();
  second.join();
  EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
  EXPECT_FALSE(finishedEarly) << "the second connection took number " << taken << " while the first was not committed";
  EXPECT_TRUE(waits);
  EXPECT_EQ(taken, 2);
  EXPECT_EQ(Values(QStringLiteral("SELECT SMPID FROM QUARLO_MES_MESREG ORDER BY SMPID")), (QStringList{"1", "2"}));

  // Outside a transaction the writer commits its own, and the lock is gone afterwards.
  TGClass_Record* third = NewRecord();
  Mes->MesRecordAction(*FDB, *Sdm, *third, tecmd_insert, 0);
  EXPECT_EQ(third->GetValue(2), QStringLiteral("3"));
  EXPECT_FALSE(Link().InTransaction());
}

TEST_P(LiveSMPIDLock, AFailedWriteGivesTheLockAndItsTransactionBack) {
  TGClass_Record* r = NewRecord();
  r->SetValue(Sdm->MESPARAM_DATATYPE_ParameterStart(), QStringLiteral("not a number"));
  EXPECT_THROW(Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_insert, 0), EQuarloError);
  EXPECT_FALSE(Link().InTransaction());
  EXPECT_TRUE(r->GetValue(2).isEmpty());
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_MES_MESREG")), QStringList{"0"});
  // Another connection takes the number at once.
  std::atomic<int> taken{0};
  QString failure;
  const QString connection = FTestDB->ConnectionString();
  std::thread other([&] {
    try {
      TQXOBASDatabase link(FDC_DataBase, QStringLiteral("OTHER"));
      link.QXO_OpenConnection(connection, QString(), true);
      TGClass_DBData_Measurements::TSMPIDLock lock(link);
      taken = lock.NextFreeSMPID();
      lock.Commit();
      link.QXO_CloseDataBase();
    } catch (const std::exception& e) {
      failure = QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
  });
  other.join();
  EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
  EXPECT_EQ(taken, 1);
}

// A lock that cannot be taken fails with the error the same statement gives through Qt's
// driver: its text, its code and the layer's detail lines, word for word.
TEST_P(LiveSMPIDLock, ALockThatFailsReadsAsTheStatementsOwnFailure) {
  if (GetParam() != TTestServer::PG) GTEST_SKIP() << "the statements of the table lock are PostgreSQL's";
  auto raw = [this](const QString& ASQL) {
    QSqlQuery q(Link().NativeFDConnection());
    return q.exec(ASQL);
  };
  auto errorOf = [](const std::function<void()>& AWork) {
    try {
      AWork();
    } catch (const EQuarloError& e) {
      return e.Errors().join(u'|') + QStringLiteral(" / ") + e.Message();
    }
    return QString();
  };
  const QString registry = Link().QXO_GetSchemaTabName(QStringLiteral("QUARLO_MES_MESREG"));
  struct TCase {
    const char* Name;
    QString Spoil;      // run first inside the transaction
    QString Statement;  // the lock's statement that fails, alone through Qt's driver
  };
  const TCase cases[] = {
      {"the transaction failed before", QStringLiteral("SELECT no_such_column FROM ") + registry,
       QStringLiteral("SET LOCAL lock_timeout = '120s'")},
      {"the registry is gone", QStringLiteral("ALTER TABLE ") + registry + QStringLiteral(" RENAME TO qxo_moved"),
       QStringLiteral("LOCK TABLE ") + registry + QStringLiteral(" IN SHARE ROW EXCLUSIVE MODE")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Link().QXO_BeginTransaction();
    raw(c.Spoil);
    // (In a failed transaction the savepoint fails as well, and both fail alike.)
    raw(QStringLiteral("SAVEPOINT qxo_compare"));
    const QString expected = errorOf([&] { Link().QXO_FDC_ExecuteScalar(c.Statement); });
    raw(QStringLiteral("ROLLBACK TO SAVEPOINT qxo_compare"));
    const QString got = errorOf([&] { TGClass_DBData_Measurements::TSMPIDLock lock(Link()); });
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(got.toStdString(), expected.toStdString());
    EXPECT_TRUE(Link().InTransaction()) << "the caller's transaction stays the caller's";
    // Asked for the number as well, the lock fails alike.
    raw(QStringLiteral("ROLLBACK TO SAVEPOINT qxo_compare"));
    qint32 next = 0;
    const QString withNumber = errorOf([&] { TGClass_DBData_Measurements::TSMPIDLock lock(Link(), next); });
    EXPECT_EQ(withNumber.toStdString(), expected.toStdString());
    EXPECT_EQ(next, 0);
    EXPECT_TRUE(Link().InTransaction());
    Link().QXO_RollbackTransaction();
  }
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_MES_MESREG")), QStringList{"0"});
}

// The lock that reads the next free number with it gives what the number read after the
// lock gives: for an empty registry, after its highest number, and the same error for a
// number beyond the integers; in the caller's transaction and in one of the lock's own.
TEST_P(LiveSMPIDLock, TheNumberReadWithTheLockIsTheNumberReadAfterIt) {
  const QString registry = Link().QXO_GetSchemaTabName(QStringLiteral("QUARLO_MES_MESREG"));
  auto raw = [&](const QString& ASQL) {
    QSqlQuery q(Link().NativeFDConnection());
    ASSERT_TRUE(q.exec(ASQL)) << ASQL.toStdString() << ": " << q.lastError().text().toStdString();
  };
  auto outcome = [](const std::function<qint32()>& AWork) {
    try {
      return QString::number(AWork());
    } catch (const std::exception& e) {
      return QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
  };
  const QString wide = GetParam() == TTestServer::PG
                           ? QStringLiteral("ALTER TABLE ") + registry + QStringLiteral(" ALTER COLUMN SMPID TYPE BIGINT")
                           : QStringLiteral("ALTER TABLE ") + registry + QStringLiteral(" MODIFY SMPID BIGINT NOT NULL");
  struct TCase {
    const char* Name;
    QStringList Setup;
    QString Expected;
  };
  const TCase cases[] = {
      {"empty", {}, QStringLiteral("1")},
      {"after the highest", {QStringLiteral("INSERT INTO ") + registry + QStringLiteral(" (SMPID) VALUES (7), (41), (3)")},
       QStringLiteral("42")},
      {"beyond the integers",
       {wide, QStringLiteral("INSERT INTO ") + registry + QStringLiteral(" (SMPID) VALUES (3000000000)")},
       QStringLiteral("error: '3000000000' is not a valid integer value")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const QString& sql : c.Setup) raw(sql);
    for (bool callers : {true, false}) {
      SCOPED_TRACE(callers ? "the caller's transaction" : "the lock's own transaction");
      if (callers) Link().QXO_BeginTransaction();
      const QString after = outcome([&] {
        TGClass_DBData_Measurements::TSMPIDLock lock(Link());
        return lock.NextFreeSMPID();
      });
      const QString with = outcome([&] {
        qint32 next = 0;
        TGClass_DBData_Measurements::TSMPIDLock lock(Link(), next);
        return next;
      });
      EXPECT_EQ(after.toStdString(), c.Expected.toStdString());
      EXPECT_EQ(with.toStdString(), c.Expected.toStdString());
      EXPECT_EQ(Link().InTransaction(), callers);
      if (callers) Link().QXO_RollbackTransaction();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveSMPIDLock, ::testing::Values(TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
