#pragma once
// What the database benchmarks share: a command-line tool run with its input on standard
// input (sqlite3, psql, mariadb), and a private database on the throwaway PostgreSQL and
// MariaDB servers that scripts/test starts (QUARLO_TEST_PG, QUARLO_TEST_MARIADB = host:port,
// QUARLO_TEST_MARIADB_USER, QUARLO_TEST_MARIADB_PASSWORD).
#include <QCoreApplication>
#include <QProcess>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PairedRounds.h"

// Runs the program with the input on its standard input; false when it could not start or
// ended with an error (its error output goes to stderr).
inline bool RunTool(const QString& program, const QStringList& args, const QByteArray& input = {},
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForStarted()) return false;
  p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(-1);
  if (p.exitCode() != 0) fprintf(stderr, "%s: %s\n", qPrintable(program), p.readAllStandardError().constData());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A tool that takes its script on standard input: true when it ran and succeeded.
using TBenchTool = std::function<bool(const QByteArray&)>;

// sqlite3 on the database file AFile, its output discarded.
inline TBenchTool SqliteFileTool(const QString& AFile) {
  return [AFile](const QByteArray& AScript) {
    return RunTool(QStringLiteral("sqlite3"), {AFile}, ".output /dev/null\n" + AScript);
  };
}

struct TBenchPostgres {
  QString Host, Port, Database;
  // The database's connection string for the database layer.
  QString ConnectionString() const {
    return QStringLiteral("DriverID=PG;Server=%1;Port=%2;Database=%3;User_Name=postgres").arg(Host, Port, Database);
  }
  // The arguments of psql for that database (quiet; stopping at the first error).
  QStringList Psql() const {
    return {QStringLiteral("-h"), Host, QStringLiteral("-p"), Port, QStringLiteral("-U"), QStringLiteral("postgres"),
            QStringLiteral("-d"), Database, QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")};
  }
  // psql on that database, its output discarded.
  TBenchTool QuietPsqlTool() const {
    const QStringList args = Psql() + QStringList{QStringLiteral("-o"), QStringLiteral("/dev/null")};
    return [args](const QByteArray& AScript) { return RunTool(QStringLiteral("psql"), args, AScript); };
  }
};

// A new database APrefix + the process id on the server of QUARLO_TEST_PG; false without it.
inline bool CreateBenchPostgres(const QString& APrefix, TBenchPostgres& APostgres) {
  const QString address = qEnvironmentVariable("QUARLO_TEST_PG");
  if (address.isEmpty()) return false;
  APostgres.Host = address.section(u':', 0, 0);
  APostgres.Port = address.section(u':', 1, 1);
  APostgres.Database = APrefix + QString::number(QCoreApplication::applicationPid());
  {
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_admin"));
    admin.setHostName(APostgres.Host);
    admin.setPort(APostgres.Port.toInt());
    admin.setUserName(QStringLiteral("postgres"));
    admin.setDatabaseName(QStringLiteral("postgres"));
    if (admin.open()) QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE ") + APostgres.Database);
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
  return true;
}

struct TBenchMariaDB {
  QString Host, Port, User, Password, Database;
  // The database's connection string for the database layer.
  QString ConnectionString() const {
    QString s = QStringLiteral("DriverID=MySQL;Server=%1;Port=%2;Database=%3;User_Name=%4").arg(Host, Port, Database, User);
    if (!Password.isEmpty()) s += QStringLiteral(";Password=") + Password;
    return s;
  }
  // The mariadb client on that database, its output discarded, stopping at the first error;
  // the password goes in its environment, not on its command line.
  TBenchTool QuietClientTool() const {
    const QStringList args = {QStringLiteral("-h"), Host, QStringLiteral("-P"), Port, QStringLiteral("-u"), User,
                              QStringLiteral("--protocol=TCP"), Database};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!Password.isEmpty()) env.insert(QStringLiteral("MYSQL_PWD"), Password);
    return [args, env](const QByteArray& AScript) {
      QProcess p;
      p.setProcessEnvironment(env);
      p.setStandardOutputFile(QProcess::nullDevice());
      p.start(QStringLiteral("mariadb"), args);
      if (!p.waitForStarted()) return false;
      p.write(AScript);
      p.closeWriteChannel();
      p.waitForFinished(-1);
      if (p.exitCode() != 0) fprintf(stderr, "mariadb: %s\n", p.readAllStandardError().constData());
      return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
  }
};

// A new database APrefix + the process id on the server of QUARLO_TEST_MARIADB; false without it.
inline bool CreateBenchMariaDB(const QString& APrefix, TBenchMariaDB& AMariaDB) {
  const QString address = qEnvironmentVariable("QUARLO_TEST_MARIADB");
  if (address.isEmpty()) return false;
  AMariaDB.Host = address.section(u':', 0, 0);
  AMariaDB.Port = address.section(u':', 1, 1);
  AMariaDB.User = qEnvironmentVariable("QUARLO_TEST_MARIADB_USER");
  AMariaDB.Password = qEnvironmentVariable("QUARLO_TEST_MARIADB_PASSWORD");
  AMariaDB.Database = APrefix + QString::number(QCoreApplication::applicationPid());
  {
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench_admin"));
    admin.setHostName(AMariaDB.Host);
    admin.setPort(AMariaDB.Port.toInt());
    admin.setUserName(AMariaDB.User);
    admin.setPassword(AMariaDB.Password);
    if (admin.open())
      QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE ") + AMariaDB.Database + QStringLiteral(" CHARACTER SET utf8mb4"));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
  return true;
}

// A connection of its own, named AName, to the database of the layer's connection string
// AConnection (DriverID=SQLite, PG or MySQL; Database, Server, Port, User_Name, Password): the
// reader with which a benchmark checks what a side wrote, apart from the connection that wrote
// it. Throws when it does not open.
inline QSqlDatabase OpenBenchReader(const QString& AConnection, const QString& AName) {
  QMap<QString, QString> part;
  for (const QString& p : AConnection.split(u';', Qt::SkipEmptyParts)) part[p.section(u'=', 0, 0)] = p.section(u'=', 1);
  const QString driver = part.value(QStringLiteral("DriverID"));
  QSqlDatabase db = QSqlDatabase::addDatabase(driver == QLatin1String("SQLite") ? QStringLiteral("QSQLITE")
                                              : driver == QLatin1String("PG")   ? QStringLiteral("QPSQL")
                                                                                  : QStringLiteral("QMYSQL"),
                                              AName);
  db.setDatabaseName(part.value(QStringLiteral("Database")));
  if (driver != QLatin1String("SQLite")) {
    db.setHostName(part.value(QStringLiteral("Server")));
    db.setPort(part.value(QStringLiteral("Port")).toInt());
    db.setUserName(part.value(QStringLiteral("User_Name")));
    db.setPassword(part.value(QStringLiteral("Password")));
  }
  if (!db.open()) throw std::runtime_error("the checking connection did not open: " + db.lastError().text().toStdString());
  return db;
}

// The rows a checking connection reads for ASql, each as its column texts; a read that fails is
// a failed check (named by AWhat) and gives no rows.
inline std::vector<QStringList> BenchReaderRows(QSqlDatabase& AReader, const QString& ASql, const std::string& AWhat) {
  std::vector<QStringList> result;
  QSqlQuery q(AReader);
  if (!q.exec(ASql)) {
    BenchCheckFailed(AWhat + "the checking connection could not read: " + q.lastError().text().toStdString());
    return result;
  }
  while (q.next()) {
    QStringList row;
    for (int c = 0; c < q.record().count(); ++c) row << q.value(c).toString();
    result.push_back(row);
  }
  return result;
}
