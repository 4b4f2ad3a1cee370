#pragma once
// The tables of an Access file as mdbtools lists them (one a line), and a table's rows as
// mdbtools exports them (CSV with a header line; dates as "yyyy-mm-dd hh:mm:ss"): an
// independent reader of the Access files this system writes.
#include <gtest/gtest.h>

#include <QString>

#include "support/ToolRun.h"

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
