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
  // Opens the database by ADatabaseName (the list finds it whatever the case).
  void OpenLive(const QString& ADatabaseName) {
    RegisterProjectTestClasses();
    SetDatabaseOpenHooks({});
    QuarloUIBridge().Reset();
    FTestDB = std::make_unique<TTestDatabase>(GetParam());
    if (!FTestDB->Available()) GTEST_SKIP() << FTestDB->SkipReason();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("FireDACConnection"),
                   FTestDB->ConnectionString());
    FApp = TGClass_QuarloApplication::CreateRoot();
    FDB = FApp->GetDatabases()->OpenDB(ADatabaseName, QString(), QString(), true);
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
