#pragma once
// The publication tests' node and a run copy of a publication on the small project database of the query tests.
#include <QDate>
#include <QFile>
#include <QProcess>

#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "PublicationTestNode.h"
#include "queries/LiveQueryTest.h"
#include "support/ToolRun.h"

// A python script's standard output (the interpreter that has openpyxl).
inline QString RunPython(const QString& AScript, const QStringList& AArgs) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), AScript} + AArgs);
  if (!python.waitForFinished(60000) || python.exitCode() != 0) {
    ADD_FAILURE() << python.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(python.readAllStandardOutput());
}

// The tables of an Access file as mdbtools lists them (one a line), and a table's rows as
// mdbtools exports them (CSV with a header line; dates as "yyyy-mm-dd hh:mm:ss").
inline QString MdbTables(const QString& AFile) {
  const TToolRun run = RunTestTool(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), ToolFileArgument(AFile)});
  EXPECT_TRUE(run.Found) << "mdb-tables (mdbtools) is not installed";
  EXPECT_TRUE(run.Ok) << run.Err.constData();
  return QString::fromUtf8(run.Out).trimmed();
}
inline QString MdbExport(const QString& AFile, const QString& ATable) {
  const TToolRun run = RunTestTool(QStringLiteral("mdb-export"),
                                   {QStringLiteral("-D"), QStringLiteral("%Y-%m-%d"), QStringLiteral("-T"),
                                    QStringLiteral("%Y-%m-%d %H:%M:%S"), ToolFileArgument(AFile), ATable});
  EXPECT_TRUE(run.Found) << "mdb-export (mdbtools) is not installed";
  EXPECT_TRUE(run.Ok) << run.Err.constData();
  return QString::fromUtf8(run.Out);
}
// The whole content of a file (empty when it cannot be read).
inline QByteArray FileBytes(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
