#pragma once
// A project database named "LIVE" on each throwaway server, opened through the databases
// list of a fresh application root (skipped where the server is not running).
#include <gtest/gtest.h>

#include <memory>

#include "ProjectTestSupport.h"
#include "base/EXT_INIT.h"
#include "database/DatabaseTestSupport.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "platform/Registry.h"

class LiveDatabaseTest : public ::testing::TestWithParam<TTestServer> {
 protected:
  // Opens the connection of the database ADatabaseName (the list finds it whatever the
  // case); with AFullOpen the database's own open runs (system tables, object types ...).
  void OpenLive(const QString& ADatabaseName, bool AFullOpen = false) {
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
