#pragma once
// The live project database "LIVE" with its measurement description, the writer of
// measurement records, data types made in the test, an object type naming investigation
// types, and tables of records in the complete-table layout.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <thread>

#include "MeasurementFixtureBuilders.h"
#include "base/EXT_EXC.h"
#include "base/SysFormat.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

class LiveMeasurementWrite : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    PrepareLive(true);
    if (IsSkipped()) return;
    RegisterObjectDataClasses();
    Writer = TGClass_DBData_Measurements::CreateRoot();
  }
  void TearDown() override {
    Writer.reset();
    LivePreparedDatabaseTest::TearDown();
  }
  // A root data type (or, with AParent, a sub data type in AParent's first group) of the
  // description ADescription (this database's when none) with one group of parameters
  // (name, type letter, Param_ID).
  static TGClass_MeasurementDataType* DataTypeIn(TGClass_MeasurementDescription& ADescription, const QString& ADesc,
                                                 quint32 AOptions, const TTestParams& AParams,
                                                 TGClass_MeasurementDataType* AParent = nullptr) {
    TGClass_MeasurementDataType* d = AddTestDataType(ADescription, ADesc, AParent, ADesc + QStringLiteral(" data"));
    d->SetOptions(AOptions);
    AddTestParams(*AddTestParamGroup(*d), AParams);
    return d;
  }
  TGClass_MeasurementDataType* DataType(const QString& ADesc, quint32 AOptions, const TTestParams& AParams,
                                        TGClass_MeasurementDataType* AParent = nullptr) {
    TGClass_MeasurementDataType* d = DataTypeIn(Description(), ADesc, AOptions, AParams, AParent);
    FDB->MEASUREMENTS_CheckDataTypeStructures(*d);
    return d;
  }
  // The object type BOHRUNG of ADatabase with one table of investigation type PRB, which
  // lists the root data types ADataTypes.
  static void ObjectTypeWith(TGClass_Database& ADatabase, const QStringList& ADataTypes) {
    TGClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
    TGClass_TableStructure* s = defs->AddCoreTableStructure(QStringLiteral("BOHPRB"));
    s->Description()->SetTab_Type(9);
    s->Description()->SetTab_InvestigationType(QStringLiteral("PRB"));
    defs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"))->SetCoreTableDescriptors({QStringLiteral("BOHPRB")});
    TGClass_MeasurementInvType* inv = ADatabase.MeasurementDescription()->InvTypes()->AddInvType(QStringLiteral("PRB"),
                                                                                                mprt_PrbReg);
    for (const QString& d : ADataTypes) inv->AddDataType(d);
  }
  // An empty table in the complete-table layout of the data type.
  static TQuarloPtr<TGClass_Table> Table(const TGClass_MeasurementDataType& ADataType) {
    auto t = TGClass_Table::CreateRoot();
    ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*t->TableStructureInstance()->FieldDefs(), dtfltp_CompleteTable);
    return t;
  }
  // A record of the object AObject (INVID characters 7 to 10), sample suffix ASuffix.
  static TGClass_Record* Record(TGClass_Table& ATable, int AObject, const QString& ASuffix, qint32 ASMPID = 0) {
    TGClass_Record* r = ATable.AppendRecord();
    r->SetValue(0, Invid(AObject, ASuffix));
    r->SetValue(1, QStringLiteral("PRB"));
    if (ASMPID) r->SetValueInt(2, ASMPID);
    r->SetValue(3, QStringLiteral("S ") + ASuffix);
    r->SetValueDate(4, TestDay(2024, 5, 17));
    return r;
  }
  static QString Invid(int AObject, const QString& ASuffix = QStringLiteral("PRB001"), const QString& AProject = "P00001") {
    return AProject + QStringLiteral("%1").arg(AObject, 4, 10, QLatin1Char('0')) + ASuffix;
  }
  int Count(const QString& ATable, const QString& ACondition = QString()) {
    return Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_MES_") + ATable +
                  (ACondition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ACondition))
        .value(0)
        .toInt();
  }
  QStringList Column(const TGClass_Table& ATable, int AField) const {
    QStringList out;
    for (int i = 0; i < ATable.RecordCount(); ++i) out << ATable.GetRecord(i)->GetValue(AField);
    return out;
  }

  // Another connection (a service beside the controller) takes the lock of new SMPIDs and
  // writes the registry row ASMPID of data type ADatType, but commits only once a writer of
  // this connection is seen waiting for the lock (bounded, so a writer that never waits ends
  // the test). Returns once the lock is held; the caller joins the thread.
  std::thread HoldSMPIDLockUntilAWriterWaits(qint32 ASMPID, const QString& ADatType, std::atomic<bool>& ASawWaiter) {
    const bool pg = GetParam() == TTestServer::PG;
    std::atomic<bool> holding{false};
    std::thread other([this, pg, ASMPID, ADatType, &holding, &ASawWaiter] {
      std::unique_ptr<TQXODatabase> db = FTestDB->Open(QStringLiteral("OTHER"));
      QSqlQuery q(db->NativeFDConnection());
      if (pg) {
        q.exec(QStringLiteral("BEGIN"));
        q.exec(QStringLiteral("LOCK TABLE QUARLO_MES_MESREG IN SHARE ROW EXCLUSIVE MODE"));
      } else {
        q.exec(QStringLiteral("SELECT GET_LOCK(SHA1(CONCAT(DATABASE(), '|QUARLO_MES_MESREG')), 10)"));
        q.exec(QStringLiteral("BEGIN"));
      }
      q.exec(QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, DAT_TYPE) VALUES (%1, '%2')").arg(ASMPID).arg(ADatType));
      holding = true;
      const QString waiting =
          pg ? QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_class c ON l.relation = c.oid "
                              "WHERE c.relname = 'quarlo_mes_mesreg' AND NOT l.granted")
             : QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE 'SELECT GET_LOCK%' "
                              "AND ID <> CONNECTION_ID()");
      for (int i = 0; i < 600 && !ASawWaiter; ++i) {
        if (q.exec(waiting) && q.next() && q.value(0).toInt() > 0) ASawWaiter = true;
        if (!ASawWaiter) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      q.exec(QStringLiteral("COMMIT"));
      if (!pg) q.exec(QStringLiteral("SELECT RELEASE_LOCK(SHA1(CONCAT(DATABASE(), '|QUARLO_MES_MESREG')))"));
    });
    while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return other;
  }

  TQuarloPtr<TGClass_DBData_Measurements> Writer;
};

inline auto LiveServers() {
  return ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB);
}
inline std::string LiveServerName(const ::testing::TestParamInfo<TTestServer>& i) {
  return std::string(TestServerName(i.param));
}
