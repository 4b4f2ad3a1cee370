#pragma once
// A project database "LIVE" opened in full (system tables, object types) on each throwaway
// server, SQLite in a file so that it outlives a close, with an empty system library of
// object types (FLibrary) that the tests fill (skipped where the server is not running).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "ProjectTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "database/DatabaseTestSupport.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"

class LiveFileDatabaseTest : public ::testing::TestWithParam<TTestServer> {
 protected:
  void SetUp() override {
    RegisterProjectTestClasses();
    SetDatabaseOpenHooks({});
    SetDatabaseOpenParts({});
    QuarloUIBridge().Reset();
    FServer = std::make_unique<TTestDatabase>(GetParam());
    if (!FServer->Available()) GTEST_SKIP() << FServer->SkipReason();
    // An empty file is a new SQLite database.
    if (GetParam() == TTestServer::SQLite) QFile(FFolder.filePath("live.db")).open(QIODevice::WriteOnly);
    const QString connection = GetParam() == TTestServer::SQLite
                                   ? QStringLiteral("DriverID=SQLite;Database=") + FFolder.filePath("live.db")
                                   : FServer->ConnectionString();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("FireDACConnection"), connection);
    FLibrary = CreateSystemObjectTypeDefinitions();
    FApp = TGClass_QuarloApplication::CreateRoot();
    FDB = FApp->GetDatabases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
  }
  void TearDown() override {
    SetQuarloDialogs(nullptr);
    SetDatabaseOpenHooks({});
    FApp.reset();
    FreeSystemObjectTypeDefinitions();
    FServer.reset();
    QuarloUIBridge().Reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  // The first column of every row the statement reads.
  QStringList Values(const QString& ASQL) {
    TStringList list;
    Link().ReadFieldValues(ASQL, list);
    return list.ToStringList();
  }

  QTemporaryDir FFolder;
  std::unique_ptr<TTestDatabase> FServer;
  TGClass_ObjectTypeDefinitions* FLibrary = nullptr;
  TQuarloPtr<TGClass_QuarloApplication> FApp;
  TGClass_Database* FDB = nullptr;
};
