// The structure check of an older project database (100,000 object-registry rows without
// ProjectGUID, 1,000 projects, one text column to widen) on SQLite and PostgreSQL, beside the
// same ALTER and UPDATE statements run through the command-line tools (sqlite3, psql) in the
// same run. Paired rounds of wall time (the work is the database's): each round makes the old
// database anew for each side, untimed, times both sides in turn (the first alternating),
// and the median of the rounds' ratios layer / tool is printed.
//
//   source scripts/db-servers.sh; quarlo_db_start; build/release/bench/bench_project_tables; quarlo_db_stop
// Without QUARLO_TEST_PG the PostgreSQL pair is skipped. --paired_rounds=N sets the rounds (5).
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchServers.h"
#include "PairedRounds.h"
#include "base/Codes.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "project/ProjectClasses.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"

namespace {
constexpr int kProjects = 1000;
constexpr int kObjectsPerProject = 100;  // 100,000 registry rows

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}


const char* const kTables[] = {"QUARLO_SYS_SYSINFO",  "LOCPRMGR",           "QUARLO_LOC_LOCREG",  "QUARLO_LOC_FILREG",
                               "QUARLO_LOC_PRBREG",   "QUARLO_MES_MESREG",  "QUARLO_SYS_LOCTYPES", "QUARLO_SYS_LOCTABS",
                               "QUARLO_SYS_LOCTABTY", "QUARLO_SYS_LOCSTRS", "QUARLO_SYS_PRJDEFS", "QUARLO_SYS_INVTYPES",
                               "QUARLO_SYS_INVTABS",  "QUARLO_SYS_DATTYPES", "QUARLO_SYS_STFGRP", "QUARLO_SYS_MESSTRS"};

TQuarloPtr<TGClass_Database> OpenDatabase(const QString& AConnection) {
  auto db = TGClass_Database::CreateRoot();
  db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("BENCH"));
  db->QXODatabase()->QXO_OpenConnection(AConnection, QString(), true);
  return db;
}

// The old database: every system table, then an object registry of the old form (thirteen
// fields, SHORTNAME 100 wide instead of 254) with 100,000 rows, and 1,000 projects.
void MakeOldDatabase(const QString& AConnection) {
  auto db = OpenDatabase(AConnection);
  TQXOBASDatabase& link = *db->QXODatabase();
  for (const char* t : kTables)
    if (link.QXO_TableExists(QString::fromLatin1(t))) link.QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE ") + t);
  db->STRUCTURE_CheckSystemTables(true);
  link.QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE QUARLO_LOC_LOCREG"));
  TQXO_DF_TabDef defs;
  SharedSystemStructures().GetSystemStructure(QStringLiteral("LOCREG"))->FieldDefs()->AssignToDFTabDef(defs);
  defs.FindField(QStringLiteral("SHORTNAME"))->FldLen = 100;
  link.CreateTableInDB(defs, QStringLiteral("QUARLO_LOC_LOCREG"));
  TQXOTable rows;
  rows.FieldDefs = defs;
  TQXOTable projects;
  projects.FieldDefs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 6, 0, ftString, 0});
  projects.FieldDefs.Add({QStringLiteral("PRJ_NAME"), quardft_Text, 254, 0, ftString, 1});
  projects.FieldDefs.Add({QStringLiteral("QUARLOGUID"), quardft_Text, 38, 0, ftString, 2});
  int n = 0;
  for (int p = 0; p < kProjects; ++p) {
    const QString id = QStringLiteral("P%1").arg(p, 5, 10, QChar(u'0'));
    TQXO_DF_DataRecord* pr = projects.AppendRecord(p + 1);
    pr->SetStringValue(0, id);
    pr->SetStringValue(1, QStringLiteral("Project %1").arg(p));
    pr->SetStringValue(2, NewGuidText());
    for (int o = 1; o <= kObjectsPerProject; ++o) {
      TQXO_DF_DataRecord* r = rows.AppendRecord(++n);
      r->SetStringValue(0, id);
      r->SetIntValue(1, o);
      r->SetStringValue(2, QStringLiteral("BOHRUNG"));
      r->SetStringValue(3, id + QStringLiteral("%1000").arg(o, 4, 10, QChar(u'0')));
      r->SetStringValue(9, QStringLiteral("B%1").arg(o));
    }
  }
  link.InsertTableData(QStringLiteral("QUARLO_LOC_LOCREG"), rows, true);
  TQXO_DF_TabDef managerFields = projects.FieldDefs;
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = set.Add();
  cmd->SQLCmd = QStringLiteral("INSERT INTO LOCPRMGR (PRJ_ID, PRJ_NAME, QUARLOGUID) VALUES (:P0, :P1, :P2)");
  cmd->TabDef = managerFields;
  for (int i = 0; i < projects.RecordCount(); ++i) cmd->AppendRecord()->Assign(*projects.Record(i));
  link.QXO_ExecuteCommandSet(set);
}

// The layer: the structure check of a database opened anew. Returns the rows that got a GUID.
int LayerCheck(const QString& AConnection) {
  auto db = OpenDatabase(AConnection);
  db->STRUCTURE_CheckSystemTables(false);
  return db->QXODatabase()
      ->QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_LOC_LOCREG WHERE ProjectGUID IS NOT NULL"))
      .toInt();
}

// The check of a side's work, after each timed pass (read through a connection of its own):
// every registry row holds the GUID of its project, and the registry's rows are all there.
int Count(const QString& AConnection) {
  auto db = OpenDatabase(AConnection);
  return db->QXODatabase()
      ->QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_LOC_LOCREG r JOIN LOCPRMGR p ON "
                                             "p.PRJ_ID = r.PRJ_ID WHERE r.ProjectGUID = p.QUARLOGUID"))
      .toInt();
}

struct TPair {
  const char* Name;
  QString Connection;
  std::function<bool()> Tool;
};

void RunPair(const TPair& APair, int ARounds) {
  std::vector<double> ratios;
  double layerSum = 0, toolSum = 0;
  for (int r = 0; r < ARounds; ++r) {
    double tl = 0, tt = 0;
    for (int side = 0; side < 2; ++side) {
      const bool layer = (side == 0) == (r % 2 == 0);
      MakeOldDatabase(APair.Connection);
      const double start = WallSeconds();
      bool ok = true;
      if (layer)
        ok = LayerCheck(APair.Connection) == kProjects * kObjectsPerProject;
      else
        ok = APair.Tool();
      const double t = WallSeconds() - start;
      const int filled = ok ? Count(APair.Connection) : -1;
      if (filled != kProjects * kObjectsPerProject) {
        BenchCheckFailed(std::string(APair.Name) + ": " + (layer ? "the structure check" : "the tool") +
                         (ok ? " left " + std::to_string(filled) + " registry rows with their project's GUID, not " +
                                   std::to_string(kProjects * kObjectsPerProject)
                             : " failed"));
        return;
      }
      (layer ? tl : tt) = t;
    }
    layerSum += tl;
    toolSum += tt;
    if (tt > 0) ratios.push_back(tl / tt);
    printf("%s round %d: layer %.0f ms, tool %.0f ms\n", APair.Name, r + 1, tl * 1000, tt * 1000);
  }
  if (ratios.empty()) return;
  std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
  printf("%s: layer %.0f ms, tool %.0f ms (means); median ratio layer/tool %.2f over %d rounds\n", APair.Name,
         layerSum * 1000 / ARounds, toolSum * 1000 / ARounds, ratios[ratios.size() / 2], ARounds);
  fflush(stdout);
}

const char* kSQLiteScript =
    "ALTER TABLE QUARLO_LOC_LOCREG ADD EPSG NUMERIC(5);\n"
    "ALTER TABLE QUARLO_LOC_LOCREG ADD ProjectGUID VARCHAR(38);\n"
    "UPDATE QUARLO_LOC_LOCREG SET ProjectGUID=LOCPRMGR.QUARLOGUID FROM LOCPRMGR "
    "WHERE LOCPRMGR.PRJ_ID=QUARLO_LOC_LOCREG.PRJ_ID;\n";
const char* kPGScript =
    "ALTER TABLE QUARLO_LOC_LOCREG ADD EPSG NUMERIC(5);\n"
    "ALTER TABLE QUARLO_LOC_LOCREG ADD ProjectGUID VARCHAR(38);\n"
    "ALTER TABLE QUARLO_LOC_LOCREG ALTER COLUMN SHORTNAME TYPE VARCHAR(254);\n"
    "BEGIN;\n"
    "UPDATE QUARLO_LOC_LOCREG SET ProjectGUID=LOCPRMGR.QUARLOGUID FROM LOCPRMGR "
    "WHERE LOCPRMGR.PRJ_ID=QUARLO_LOC_LOCREG.PRJ_ID;\n"
    "COMMIT;\n";
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  LoadAllStringResources();
  RegisterProjectClasses();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("old.db"));
  QFile(file).open(QIODevice::WriteOnly);
  RunPair({"SQLite file", QStringLiteral("DriverID=SQLite;Database=") + file,
           [&] { return RunTool(QStringLiteral("sqlite3"), {file}, QByteArray(kSQLiteScript)); }},
          rounds);
  TBenchPostgres pg;
  if (!CreateBenchPostgres(QStringLiteral("qxo_bench_prj_"), pg)) {
    printf("PostgreSQL: QUARLO_TEST_PG is not set, skipped\n");
    return BenchExitStatus();
  }
  const QStringList psql = pg.Psql();
  RunPair({"PostgreSQL", pg.ConnectionString(),
           [&] { return RunTool(QStringLiteral("psql"), psql, QByteArray(kPGScript)); }},
          rounds);
  return BenchExitStatus();
}
