// The object-type structure update of a project database: STRUCTURE_CheckEffort and then
// STRUCTURE_DoUpdate adding one field (with a default, so that the estimate counts the data
// table) to a general-data table whose data, default-value and history tables hold 100,000
// rows each, on SQLite and PostgreSQL, beside the lower bound of the same work through the
// command-line tools (sqlite3, psql): the three ALTER TABLE ... ADD statements and one
// count(*). Every side of every round starts from a database built afresh (untimed). Paired
// rounds of wall time: each round times both sides in turn (the first alternating); the
// median of the rounds' ratios layer / tool is printed, and what the tool's start alone takes.
//
//   source scripts/db-servers.sh; quarlo_db_start; build/bench/bench/bench_structure_update; quarlo_db_stop
// Without QUARLO_TEST_PG the PostgreSQL pair is skipped. --paired_rounds=N sets the rounds (5).
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchServers.h"
#include "BenchChecks.h"
#include "PairedRounds.h"
#include "base/EXT_INIT.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "platform/Registry.h"
#include "project/ProjectClasses.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr int kRows = 100000;

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The library's BOHR: one general-data main table with a history, BOH1.
TGClass_TableStructure* MakeLibrary() {
  TGClass_ObjectTypeDefinitions* library = CreateSystemObjectTypeDefinitions();
  TGClass_TableStructure* s = library->AddCoreTableStructure(QStringLiteral("BOH1"));
  s->Description()->SetTab_Type(1);
  s->Description()->SetTab_Opt((1u << 0) | (1u << 9));
  s->Description()->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Stammdaten"));
  if (const TGClass_TableStructure* r = SharedSystemStructures().GetSystemStructure(ReferenceStructureOf(*s->Description()).Descriptor))
    s->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(r->FieldDefs()));
  s->FieldDefs()->AddTextFieldDef(QStringLiteral("NAME"), 40, QStringLiteral("Name"));
  TGClass_ObjectType* type = library->GetObjectTypes()->AddObjectType(QStringLiteral("BOHR"));
  type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Bohrung"));
  type->SetCoreTableDescriptors({QStringLiteral("BOH1")});
  return s;
}

TQuarloPtr<TGClass_Database> NewDatabase() {
  auto db = TGClass_Database::CreateRoot();
  db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("BENCH"));
  db->QXODatabase()->DatabaseSettings()->SetUserRegistry(true);
  return db;
}

// An empty database with BOHR registered and 100,000 rows in each of its three tables, opened;
// the library then knows the new field NEU (with a default).
TQuarloPtr<TGClass_Database> MakeDatabase(const std::function<void()>& AEmpty) {
  AEmpty();
  TGClass_TableStructure* library = MakeLibrary();
  auto db = NewDatabase();
  if (!db->QuarloOpen(true, QString(), false)) throw std::runtime_error("the empty database did not open");
  db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOHR"), nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
  TQXOBASDatabase& link = *db->QXODatabase();
  for (const char* table : {"QUARLO_LOC_BOH1", "QUARLO_DEF_BOH1", "QUARLO_HIS_BOH1"})
    link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, NAME) "
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                   "SELECT 'P00001', i, 1, 'Bohrung' FROM n")
                        .arg(QString::fromLatin1(table))
                        .arg(kRows));
  library->FieldDefs()->AddTextFieldDef(QStringLiteral("NEU"), 20, QStringLiteral("Neu"))->SetField_Def(QStringLiteral("x"));
  return db;
}

bool Layer(TGClass_Database& ADatabase) {
  TGClass_Database::TAfterDBObjectTypeUpdateActions actions = 0;
  const qint32 effort = ADatabase.STRUCTURE_CheckEffort(QStringLiteral("BOHR"), false, actions);
  ADatabase.STRUCTURE_DoUpdate(QStringLiteral("BOHR"));
  return effort == kRows / 1000 && ADatabase.QXODatabase()->QXO_FieldExists(QStringLiteral("QUARLO_HIS_BOH1"), QStringLiteral("NEU"));
}

const QByteArray kToolScript =
    "ALTER TABLE QUARLO_LOC_BOH1 ADD COLUMN NEU VARCHAR(20);\n"
    "ALTER TABLE QUARLO_DEF_BOH1 ADD COLUMN NEU VARCHAR(20);\n"
    "ALTER TABLE QUARLO_HIS_BOH1 ADD COLUMN NEU VARCHAR(20);\n"
    "SELECT count(*) FROM QUARLO_LOC_BOH1;\n";

// What a side left in a SQLite file, read through a connection of its own: per table its rows,
// the rows whose NEU holds a value and those whose NEU is the default "x" ("no NEU" without
// the column).
QString SqliteTables(const QString& AFile) {
  QString out;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_structure_check"));
    db.setDatabaseName(AFile);
    if (!db.open()) return QStringLiteral("cannot open");
    for (const char* table : {"QUARLO_LOC_BOH1", "QUARLO_DEF_BOH1", "QUARLO_HIS_BOH1"}) {
      QSqlQuery q(db);
      out += QString::fromLatin1(table) + u' ';
      out += q.exec(QStringLiteral("SELECT COUNT(*), COUNT(NEU), SUM(NEU = 'x') FROM %1").arg(QString::fromLatin1(table))) && q.next()
                 ? QStringLiteral("%1 rows, %2 with NEU, %3 with NEU 'x'; ").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong()).arg(q.value(2).toLongLong())
                 : QStringLiteral("no NEU; ");
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench_structure_check"));
  return out;
}

void RunPair(const char* AServer, const QString& AConnection, const std::function<void()>& AEmpty,
             const std::function<bool(const QByteArray&)>& ATool, int ARounds,
             const std::function<QString()>& ACheck = {}) {
  RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"), AConnection);
  std::vector<double> ratios;
  double layerSum = 0, toolSum = 0, startSum = 0;
  for (int r = 0; r < ARounds; ++r) {
    double tl = 0, tt = 0;
    for (int side = 0; side < 2; ++side) {
      const bool layer = (side == 0) == (r % 2 == 0);
      auto db = MakeDatabase(AEmpty);
      if (!layer) db.reset();  // the tool works on the database alone
      const double start = WallSeconds();
      const bool ok = layer ? Layer(*db) : ATool(kToolScript);
      const double t = WallSeconds() - start;
      if (!ok) {
        BenchCheckFailed(std::string(AServer) + ": the " + (layer ? "layer" : "tool") + " side failed");
        return;
      }
      // The check of the side's work: each table keeps its rows and has the new column NEU,
      // without a value in any row (the layer, too, adds the column alone, as the tool does).
      if (ACheck) {
        db.reset();
        QString known;
        for (const char* table : {"QUARLO_LOC_BOH1", "QUARLO_DEF_BOH1", "QUARLO_HIS_BOH1"})
          known += QStringLiteral("%1 %2 rows, 0 with NEU, 0 with NEU 'x'; ").arg(QString::fromLatin1(table)).arg(kRows);
        if (!BenchCheckEqual(std::string(AServer) + ": what the " + (layer ? "layer" : "tool") + " side left", ACheck(), known))
          return;
      }
      (layer ? tl : tt) = t;
    }
    // What the tool's start and connection alone take (a statement that does nothing).
    const double start = WallSeconds();
    ATool("SELECT 1;\n");
    startSum += WallSeconds() - start;
    layerSum += tl;
    toolSum += tt;
    if (tt > 0) ratios.push_back(tl / tt);
    printf("%s round %d: layer %.0f ms, tool %.0f ms\n", AServer, r + 1, tl * 1000, tt * 1000);
  }
  if (ratios.empty()) return;
  std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
  printf("%s: effort and update of 3 x %d rows: layer %.0f ms, tool %.0f ms of which %.0f ms the tool's start "
         "(means); median ratio layer/tool %.2f over %d rounds\n",
         AServer, kRows, layerSum * 1000 / ARounds, toolSum * 1000 / ARounds, startSum * 1000 / ARounds,
         ratios[ratios.size() / 2], ARounds);
  fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  LoadAllStringResources();
  RegisterProjectClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("update.db"));
  try {
    RunPair("SQLite file", QStringLiteral("DriverID=SQLite;Database=") + file,
            [&] {
              QFile::remove(file);
              QFile(file).open(QIODevice::WriteOnly);
            },
            SqliteFileTool(file), rounds, [&] { return SqliteTables(file); });
    TBenchPostgres pg;
    if (!CreateBenchPostgres(QStringLiteral("qxo_bench_structure_"), pg)) {
      printf("PostgreSQL: QUARLO_TEST_PG is not set, skipped\n");
      return BenchExitStatus();
    }
    const TBenchTool psql = pg.QuietPsqlTool();
    RunPair("PostgreSQL", pg.ConnectionString(),
            [&] {
              if (!psql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n"))
                throw std::runtime_error("the PostgreSQL database could not be emptied");
            },
            psql, rounds);
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return BenchExitStatus();
}
