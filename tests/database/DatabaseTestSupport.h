#pragma once
// Connections for the database tests: SQLite in memory, and a private database on the
// throwaway PostgreSQL and MariaDB servers that scripts/test starts (QUARLO_TEST_PG,
// QUARLO_TEST_MARIADB ...). Each test gets a database of its own, dropped afterwards, so
// tests may run side by side.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

#include "database/QXO_CORE.h"
#include "objectmodel/TG_StringResources.h"

enum class TTestServer { SQLite, PG, MariaDB };

inline const char* TestServerName(TTestServer s) {
  switch (s) {
    case TTestServer::SQLite: return "SQLite";
    case TTestServer::PG: return "PostgreSQL";
    case TTestServer::MariaDB: return "MariaDB";
  }
  return "?";
}

inline std::string PrintToString(TTestServer s) { return TestServerName(s); }

// A private database on one server, created in the constructor and dropped in the destructor.
class TTestDatabase {
 public:
  explicit TTestDatabase(TTestServer server) : FServer(server) {
    static int counter = 0;
    FName = QStringLiteral("qxo_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    if (server == TTestServer::SQLite) {
      FConnectionString = QStringLiteral("DriverID=SQLite;Database=:memory:");
      FAvailable = true;
      return;
    }
    const char* var = server == TTestServer::PG ? "QUARLO_TEST_PG" : "QUARLO_TEST_MARIADB";
    const QString address = qEnvironmentVariable(var);
    if (address.isEmpty()) {
      FSkipReason = std::string(var) + " is not set: no " + TestServerName(server) +
                    " server was started (scripts/test starts one)";
      return;
    }
    FHost = address.section(u':', 0, 0);
    FPort = address.section(u':', 1, 1).toInt();
    if (server == TTestServer::PG) {
      FUser = QStringLiteral("postgres");
    } else {
      FUser = qEnvironmentVariable("QUARLO_TEST_MARIADB_USER");
      FPassword = qEnvironmentVariable("QUARLO_TEST_MARIADB_PASSWORD");
    }
    Admin(QStringLiteral("CREATE DATABASE ") + FName);
    FConnectionString = QStringLiteral("DriverID=%1;Server=%2;Port=%3;Database=%4;User_Name=%5")
                            .arg(server == TTestServer::PG ? QStringLiteral("PG") : QStringLiteral("MySQL"), FHost)
                            .arg(FPort)
                            .arg(FName, FUser);
    if (!FPassword.isEmpty()) FConnectionString += QStringLiteral(";Password=") + FPassword;
    FAvailable = true;
    FCreated = true;
  }
  ~TTestDatabase() {
    if (FCreated) Admin(QStringLiteral("DROP DATABASE ") + FName);
  }

  bool Available() const { return FAvailable; }
  const std::string& SkipReason() const { return FSkipReason; }
  const QString& ConnectionString() const { return FConnectionString; }
  const QString& Password() const { return FPassword; }
  TTestServer Server() const { return FServer; }
  QString Host() const { return FHost; }
  int Port() const { return FPort; }
  QString User() const { return FUser; }
  QString Name() const { return FName; }

  std::unique_ptr<TQXODatabase> Open(const QString& AName = QStringLiteral("TESTDB")) const {
    auto db = std::make_unique<TQXODatabase>(FDC_DataBase, AName);
    db->QXO_OpenConnection(FConnectionString, QString(), true);
    return db;
  }

 private:
  void Admin(const QString& sql) {
    const QString name = QStringLiteral("qxo_admin_") + FName;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(FServer == TTestServer::PG ? QStringLiteral("QPSQL") : QStringLiteral("QMYSQL"), name);
      db.setHostName(FHost);
      db.setPort(FPort);
      db.setUserName(FUser);
      db.setPassword(FPassword);
      if (FServer == TTestServer::PG) db.setDatabaseName(QStringLiteral("postgres"));
      if (!db.open()) {
        ADD_FAILURE() << "admin connection failed: " << db.lastError().text().toStdString();
      } else {
        QSqlQuery q(db);
        if (!q.exec(sql)) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
  }

  TTestServer FServer;
  QString FName, FHost, FUser, FPassword, FConnectionString;
  int FPort = 0;
  bool FAvailable = false;
  bool FCreated = false;
  std::string FSkipReason;
};

// Fixture of the tests that run the same on every server.
class ServerTest : public ::testing::TestWithParam<TTestServer> {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    FTestDB = std::make_unique<TTestDatabase>(GetParam());
    if (!FTestDB->Available()) GTEST_SKIP() << FTestDB->SkipReason();
    FDB = FTestDB->Open();
  }
  void TearDown() override {
    FDB.reset();
    FTestDB.reset();
  }
  TQXODatabase& DB() { return *FDB; }

  std::unique_ptr<TTestDatabase> FTestDB;
  std::unique_ptr<TQXODatabase> FDB;
};

#define QUARLO_ALL_SERVERS                                                                  \
  ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),            \
      [](const ::testing::TestParamInfo<TTestServer>& i) { return std::string(TestServerName(i.param)); }
