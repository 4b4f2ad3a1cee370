#pragma once
// What the database benchmarks share: a command-line tool run with its input on standard
// input (sqlite3, psql), and a private database on the throwaway PostgreSQL server that
// scripts/test starts (QUARLO_TEST_PG = host:port).
#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>

// Runs the program with the input on its standard input; false when it could not start or
// ended with an error (its error output goes to stderr).
inline bool RunTool(const QString& program, const QStringList& args, const QByteArray& input = {}) {
  QProcess p;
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
