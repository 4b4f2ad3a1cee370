// QUERY_Execute of object queries over 100,000 locations on SQLite, paired in one run with
// the SQLite library running the same statement (the single query's LastExecuteSQL) on the
// same database file and reading every row:
//   - the location query of an object type (one template single query, 100,000 result
//     objects with their labels);
//   - a query of two groups, one of them INTREE: the statement reads every location, the
//     tree selects them in memory (every tenth location is kept).
// Each round gives the ratio query / library of processor time; the median is printed.
//
//   build/release/bench/bench_query_execute [--paired_rounds=N] [--only=1|2]
// (default 7 rounds; --only runs one of the two queries, for a profile of it alone)
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSQLite.h"
#include "PairedRounds.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "project/TG_Database.h"
#include "queries/QueryClasses.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDatabase.h"

namespace {
constexpr int kLocations = 100000;

TQuarloPtr<TGClass_Database> MakeDatabase(const QString& AFile) {
  auto db = TGClass_Database::CreateRoot();
  db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("BENCH"));
  db->QXODatabase()->QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + AFile, QString(), true);
  db->STRUCTURE_CheckSystemTables(true);
  TQXO_DF_TabDef defs;
  TableDB_AssignBindable(*SharedSystemStructures().GetSystemStructure(QStringLiteral("LOCREG"))->FieldDefs(), defs);
  TQXOTable rows;
  rows.FieldDefs = defs;
  auto index = [&](const char* AName) {
    for (int i = 0; i < defs.Count(); ++i)
      if (defs.Items(i)->FldName == QLatin1String(AName)) return i;
    return -1;
  };
  const int prj = index("PRJ_ID"), loc = index("LOCID"), type = index("LOCTYPE"), inv = index("INVID"),
            name = index("LONGNAME"), shortName = index("SHORTNAME");
  for (int i = 0; i < kLocations; ++i) {
    const QString p = QStringLiteral("P%1").arg(i / 1000, 5, 10, QChar(u'0'));
    const int id = i % 1000 + 1;
    TQXO_DF_DataRecord* r = rows.AppendRecord(i + 1);
    r->SetStringValue(prj, p);
    r->SetIntValue(loc, id);
    r->SetStringValue(type, QStringLiteral("BOHRUNG"));
    r->SetStringValue(inv, p + QStringLiteral("%1").arg(id, 4, 10, QChar(u'0')) + QStringLiteral("000000"));
    r->SetStringValue(name, QStringLiteral("Bohrung %1").arg(i));
    r->SetStringValue(shortName, i % 10 == 0 ? QStringLiteral("KEEP") : QStringLiteral("B%1").arg(i));
  }
  db->QXODatabase()->InsertTableData(QStringLiteral("QUARLO_LOC_LOCREG"), rows, true);
  return db;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 7);
  const int only = TakeSizeArgument(argc, argv, "only", 0);
  LoadAllStringResources();
  RegisterQueryClasses();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.db"));
  TBenchSQLite lib;
  if (!LoadSQLiteOnNewFile(lib, file)) return 1;
  auto db = MakeDatabase(file);

  // The location query of an object type.
  auto locQuery = TGClass_GQQuery::CreateRoot();
  locQuery->InitLocTypeQuery(QStringLiteral("BOHRUNG"), QStringLiteral("QUARLO"));
  // Two groups, one with INTREE: selected in memory.
  auto treeQuery = TGClass_GQQuery::CreateRoot();
  {
    TGClass_GQSingleQuery* s = treeQuery->SingleQueries()->AddQuery();
    s->SetQueryType(gqsqt_DefaultJoin);
    s->Tables()->AddTable(QStringLiteral("LOCREG"));
    s->Visuals()->AddVisual(QStringLiteral("LOCREG.LONGNAME"));
    s->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.SHORTNAME"), QStringLiteral("='KEEP'"), true);
    s->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCTYPE"), QStringLiteral("INTREE ('PEGEL')"), true);
  }
  struct TCase {
    const char* Name;
    TGClass_GQQuery* Query;
    int Expected;
  } cases[] = {{"location query", locQuery.get(), kLocations}, {"two groups with INTREE", treeQuery.get(), kLocations / 10}};
  for (const TCase& c : cases) {
    if (only != 0 && &c - cases + 1 != only) continue;
    int found = 0;
    auto system = [&] {
      c.Query->Executed = false;
      db->QUERY_Execute(c.Query, nullptr, tsqps_DisableDialog, QString(), 0);
      found = c.Query->ObjectCount();
    };
    system();
    const QByteArray sql = c.Query->SingleQueries()->Query(0)->LastExecuteSQL.toUtf8();
    long long peerRows = 0;
    auto peer = [&] { peerRows = lib.ReadAllRows(sql.constData()); };
    peer();
    if (found != c.Expected || peerRows != kLocations) {
      fprintf(stderr, "%s: %d objects (expected %d), peer %lld rows\n", c.Name, found, c.Expected, peerRows);
      return 1;
    }
    const TPairedFigures f = PairedFigures(rounds, peer, system);
    printf("%s over %d locations: QUERY_Execute %.0f ms, SQLite library %.0f ms; median ratio %.2f over %d rounds\n",
           c.Name, kLocations, f.SecondsB * 1000, f.SecondsA * 1000, f.Ratio, rounds);
    fflush(stdout);
  }
  lib.close(lib.Db);
  return 0;
}
