#pragma once
// Connections for the database tests: SQLite in memory, and a private database on the
// throwaway PostgreSQL and MariaDB servers that scripts/test starts (QUARLO_TEST_PG,
// QUARLO_TEST_MARIADB ...). Each test gets a database of its own, dropped afterwards, so
// tests may run side by side.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

#include "base/EXT_EXC.h"

#include "database/QXO_CORE.h"
#include "objectmodel/TG_StringResources.h"

// The detail lines of the EQuarloError that f raises, joined by LF; empty when it raises none.
template <typename F>
QString ErrorLinesOf(F&& f) {
  try {
    f();
  } catch (const EQuarloError& e) {
    return e.Errors().join(u'\n') + u'\n' + e.Message();
  }
  return QString();
}

// The ODBC variants reach SQLite and the throwaway PostgreSQL through the ODBC driver manager
// (unixODBC with the SQLite3 and "PostgreSQL Unicode" drivers that scripts/setup installs).
enum class TTestServer { SQLite, PG, MariaDB, SQLiteODBC, PGODBC };

inline const char* TestServerName(TTestServer s) {
  switch (s) {
    case TTestServer::SQLite: return "SQLite";
    case TTestServer::PG: return "PostgreSQL";
    case TTestServer::MariaDB: return "MariaDB";
    case TTestServer::SQLiteODBC: return "SQLiteODBC";
    case TTestServer::PGODBC: return "PostgreSQLODBC";
  }
  return "?";
}

inline std::string PrintToString(TTestServer s) { return TestServerName(s); }

inline bool IsSQLiteServer(TTestServer s) { return s == TTestServer::SQLite || s == TTestServer::SQLiteODBC; }

// Whether the ODBC driver manager knows a driver of that name (its odbcinst.ini section).
inline bool ODBCDriverInstalled(const QString& ADriver) {
  const QString ini = QStringLiteral("/etc/odbcinst.ini");
  QFile f(ini);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return QString::fromUtf8(f.readAll()).contains(u'[' + ADriver + u']');
}

inline std::string MissingODBCDriver(const QString& ADriver) {
  return "the ODBC driver '" + ADriver.toStdString() + "' is not installed (scripts/setup installs it)";
}

// A private database on one server, created in the constructor and dropped in the destructor.
class TTestDatabase {
 public:
  // The SQLite databases made while it is set are files in a folder of their own, not in
  // memory (for what needs a file, such as one database attached to another's connection).
  static bool& SQLiteFiles() {
    static bool files = false;
    return files;
  }
  explicit TTestDatabase(TTestServer server) : FServer(server) {
    static int counter = 0;
    FName = QStringLiteral("qxo_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    if (server == TTestServer::SQLite) {
      // In memory, or as a file (a new SQLite database) while SQLiteFiles is set.
      FConnectionString = QStringLiteral("DriverID=SQLite;Database=:memory:");
      if (SQLiteFiles()) {
        const QString file = FFolder.filePath(FName + QStringLiteral(".db"));
        QFile(file).open(QIODevice::WriteOnly);
        FConnectionString = QStringLiteral("DriverID=SQLite;Database=") + file;
      }
      FAvailable = true;
      return;
    }
    if (server == TTestServer::SQLiteODBC) {
      if (!ODBCDriverInstalled(QStringLiteral("SQLite3"))) {
        FSkipReason = MissingODBCDriver(QStringLiteral("SQLite3"));
        return;
      }
      // An empty file is a new SQLite database.
      const QString file = FFolder.filePath(FName + QStringLiteral(".db"));
      QFile(file).open(QIODevice::WriteOnly);
      FConnectionString = QStringLiteral("DriverID=ODBC;RDBMS=SQLite;ODBCDriver=SQLite3;Database=") + file;
      FAvailable = true;
      return;
    }
    const QString odbcDriver = server == TTestServer::PGODBC ? QStringLiteral("PostgreSQL Unicode") : QString();
    if (!odbcDriver.isEmpty() && !ODBCDriverInstalled(odbcDriver)) {
      FSkipReason = MissingODBCDriver(odbcDriver);
      return;
    }
    const bool pg = IsPG();
    const char* var = pg ? "QUARLO_TEST_PG" : "QUARLO_TEST_MARIADB";
    const QString address = qEnvironmentVariable(var);
    if (address.isEmpty()) {
      FSkipReason = std::string(var) + " is not set: no " + TestServerName(server) +
                    " server was started (scripts/test starts one)";
      return;
    }
    FHost = address.section(u':', 0, 0);
    FPort = address.section(u':', 1, 1).toInt();
    if (pg) {
      FUser = QStringLiteral("postgres");
    } else {
      FUser = qEnvironmentVariable("QUARLO_TEST_MARIADB_USER");
      FPassword = qEnvironmentVariable("QUARLO_TEST_MARIADB_PASSWORD");
    }
    // MariaDB keeps texts as utf8mb4, so characters outside the basic plane can be stored.
    Admin(QStringLiteral("CREATE DATABASE ") + FName + (pg ? QString() : QStringLiteral(" CHARACTER SET utf8mb4")));
    const QString driver = !odbcDriver.isEmpty()
                               ? QStringLiteral("ODBC;RDBMS=%1;ODBCDriver=%2").arg(pg ? "PG" : "MySQL", odbcDriver)
                               : pg ? QStringLiteral("PG") : QStringLiteral("MySQL");
    FConnectionString = QStringLiteral("DriverID=%1;Server=%2;Port=%3;Database=%4;User_Name=%5")
                            .arg(driver, FHost)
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
  bool IsPG() const { return FServer == TTestServer::PG || FServer == TTestServer::PGODBC; }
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
      QSqlDatabase db = QSqlDatabase::addDatabase(IsPG() ? QStringLiteral("QPSQL") : QStringLiteral("QMYSQL"), name);
      db.setHostName(FHost);
      db.setPort(FPort);
      db.setUserName(FUser);
      db.setPassword(FPassword);
      if (IsPG()) db.setDatabaseName(QStringLiteral("postgres"));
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
  QTemporaryDir FFolder;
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
    UserLanguage = gstr_english;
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
  ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB, TTestServer::SQLiteODBC, \
                    TTestServer::PGODBC),                                                   \
      [](const ::testing::TestParamInfo<TTestServer>& i) { return std::string(TestServerName(i.param)); }
