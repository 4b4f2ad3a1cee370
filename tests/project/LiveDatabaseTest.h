#pragma once
// A project database named "LIVE" on each throwaway server, opened through the databases
// list of a fresh application root (skipped where the server is not running).
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "ProjectTestSupport.h"
#include "base/EXT_INIT.h"
#include "database/QXO_BASE.h"
#include "database/DatabaseTestSupport.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "platform/Registry.h"

// Tables a live test makes on its connection: columns of a name and a kind, rows of values
// in their stored text forms ("" for NULL).
namespace livetable {
enum TColType { cText, cInt, cReal, cDate };
struct TCol {
  const char* Name;
  TColType Type = cText;
};
inline void CreateTable(TQXOBASDatabase& ALink, const QString& AName, std::initializer_list<TCol> ACols,
                        const QList<QStringList>& ARows) {
  TQXO_DF_TabDef defs;
  for (const TCol& c : ACols) {
    switch (c.Type) {
      case cText: defs.Add({QLatin1String(c.Name), quardft_Text, 60, 0, ftString, 0}); break;
      case cInt: defs.Add({QLatin1String(c.Name), quardft_Int, 10, 0, ftInteger, 0}); break;
      case cReal: defs.Add({QLatin1String(c.Name), quardft_Double, 20, 0, ftFloat, 0}); break;
      case cDate: defs.Add({QLatin1String(c.Name), quardft_Date, 0, 0, ftDate, 0}); break;
    }
  }
  ALink.CreateTableInDB(defs, AName);
  if (ARows.isEmpty()) return;
  TQXOTable rows;
  rows.FieldDefs = defs;
  int n = 0;
  for (const QStringList& r : ARows) {
    TQXO_DF_DataRecord* rec = rows.AppendRecord(++n);
    for (int i = 0; i < r.size(); ++i)
      if (!r[i].isEmpty()) rec->SetStringValue(i, r[i]);
  }
  ALink.InsertTableData(AName, rows, true);
}
}  // namespace livetable

class LiveDatabaseTest : public ::testing::TestWithParam<TTestServer> {
 protected:
  // Opens the connection of the database ADatabaseName (the list finds it whatever the
  // case); with AFullOpen the database's own open runs (system tables, object types ...).
  // ABeforeConnect, where given, sees the database found before its connection opens.
  void OpenLive(const QString& ADatabaseName, bool AFullOpen = false,
                const std::function<void(TGClass_Database&)>& ABeforeConnect = {}) {
    RegisterProjectTestClasses();
    SetDatabaseOpenHooks({});
    QuarloUIBridge().Reset();
    FTestDB = std::make_unique<TTestDatabase>(GetParam());
    if (!FTestDB->Available()) GTEST_SKIP() << FTestDB->SkipReason();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("FireDACConnection"),
                   FTestDB->ConnectionString());
    FApp = TGClass_QuarloApplication::CreateRoot();
    if (AFullOpen) {
      FDB = FApp->GetDatabases()->OpenDB(ADatabaseName, QString(), QString(), true);
      return;
    }
    // Only the connection: the tests of single families build what they need themselves.
    FApp->GetDatabases()->InitConfigDataBases();
    FDB = FApp->GetDatabases()->FindDataBase(ADatabaseName);
    if (FDB && ABeforeConnect) ABeforeConnect(*FDB);
    if (FDB) FDB->QXODatabase()->QXO_OpenConfigDataBase(true);
  }
  void CloseLive() {
    FApp.reset();
    FTestDB.reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }

  std::unique_ptr<TTestDatabase> FTestDB;
  TQuarloPtr<TGClass_QuarloApplication> FApp;
  TGClass_Database* FDB = nullptr;
};

// The live database "LIVE" with its system tables (and, when asked, its measurement
// description loaded), and the statements the tests send to it.
class LivePreparedDatabaseTest : public LiveDatabaseTest {
 protected:
  void PrepareLive(bool ALoadMeasurements) {
    OpenLive(QStringLiteral("LIVE"));
    if (IsSkipped()) return;
    ASSERT_NE(FDB, nullptr);
    FDB->STRUCTURE_PrepareDatabase();
    if (ALoadMeasurements) FDB->MEASUREMENTS_LoadSystemData();
  }
  void TearDown() override { CloseLive(); }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  // The first column of every row the statement reads.
  QStringList Values(const QString& ASQL) {
    TStringList list;
    Link().ReadFieldValues(ASQL, list);
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out.append(list[i]);
    return out;
  }
  void Exec(const QString& ASQL) { Link().ExecuteSQL(ASQL); }
  // DDL and triggers as plain text.
  void Plain(const QString& ASQL) { Link().QXO_FDC_ExecuteScalar(ASQL); }
  TGClass_MeasurementDescription& Description() { return *FDB->MeasurementDescription(); }
};
