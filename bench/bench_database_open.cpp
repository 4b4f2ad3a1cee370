// The open of a project database (QuarloOpen of a database with 50 object types of 20 tables
// each) and the bulk read of a project's object registry (100,000 objects into the registry
// cache) on SQLite and PostgreSQL, beside the statements they sent, taken from the SQL log
// of an untimed run and replayed through the command-line tools (sqlite3, psql) in the same
// run. Paired rounds of wall time: each round times both sides in turn (the first
// alternating); the median of the rounds' ratios layer / tool is printed per task.
//
//   source scripts/db-servers.sh; quarlo_db_start; build/release/bench/bench_database_open; quarlo_db_stop
// Without QUARLO_TEST_PG the PostgreSQL pairs are skipped. --paired_rounds=N sets the rounds (5).
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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
#include "database/QXO_Logger.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/ProjectClasses.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr int kObjectTypes = 50;
constexpr int kTablesPerType = 20;
constexpr int kFieldsPerTable = 10;
constexpr int kObjects = 100000;
const QString kProject = QStringLiteral("P00000");
const QString kGUID = QStringLiteral("{BENCH-PROJECT}");

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}


// The library: 50 object types, each with 20 tables of its own (type 17) of 10 text fields.
void MakeLibrary() {
  TGClass_ObjectTypeDefinitions* library = CreateSystemObjectTypeDefinitions();
  for (int t = 0; t < kObjectTypes; ++t) {
    QStringList tables;
    for (int k = 0; k < kTablesPerType; ++k) {
      const QString desc = QStringLiteral("T%1K%2").arg(t, 2, 10, QChar(u'0')).arg(k, 2, 10, QChar(u'0'));
      TGClass_TableStructure* s = library->AddCoreTableStructure(desc);
      s->Description()->SetTab_Type(17);
      s->Description()->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Table ") + desc);
      for (int f = 0; f < kFieldsPerTable; ++f)
        s->FieldDefs()->AddTextFieldDef(QStringLiteral("F%1").arg(f), 40, QStringLiteral("Field %1").arg(f));
      tables << desc;
    }
    TGClass_ObjectType* type = library->GetObjectTypes()->AddObjectType(QStringLiteral("TYPE%1").arg(t));
    type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Type %1").arg(t));
    type->SetCoreTableDescriptors(tables);
  }
}

TQuarloPtr<TGClass_Database> NewDatabase() {
  auto db = TGClass_Database::CreateRoot();
  db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("BENCH"));
  // The connection settings of the user's registry.
  db->QXODatabase()->DatabaseSettings()->SetUserRegistry(true);
  return db;
}

// The database: system tables, the 50 object types and 100,000 registry rows of one project.
void MakeDatabase() {
  auto db = NewDatabase();
  if (!db->QuarloOpen(true, QString(), false)) throw std::runtime_error("the empty database did not open");
  TQXOBASDatabase& link = *db->QXODatabase();
  for (int t = 0; t < kObjectTypes; ++t)
    db->OBJECTTYPE_Register(QStringLiteral("TYPE%1").arg(t), nullptr, otrop_WithoutLoadingDictionaries, {}, {});
  // The project's objects under one GUID: at most 9,999 objects per project id, so eleven ids.
  const bool sqlite = link.ProviderType() == ProviderType_SQLite;
  const QString number = QStringLiteral("((i - 1) % 9999 + 1)"), id = QStringLiteral("((i - 1) / 9999)");
  // Digits with leading zeros: "P" and five digits of the id, four of the number.
  auto pad = [&](const QString& AValue, int AWidth) {
    return sqlite ? QStringLiteral("substr('00000' || %1, -%2, %2)").arg(AValue).arg(AWidth)
                  : QStringLiteral("lpad(CAST(%1 AS VARCHAR), %2, '0')").arg(AValue).arg(AWidth);
  };
  link.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, ProjectGUID) "
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "SELECT 'P' || %2, %3, 'TYPE' || (i % 50), 'P' || %2 || %4 || '000000', 0, '%5' FROM n")
                      .arg(kObjects)
                      .arg(pad(id, 5), number, pad(number, 4), kGUID));
  // The project-manager row of the project (a registry without one is refused at open).
  link.ExecuteSQL(QStringLiteral("INSERT INTO LOCPRMGR (PRJ_ID, PRJ_NAME, QUARLOGUID) VALUES ('%1', 'Bench', '%2')")
                      .arg(kProject, kGUID));
}

// The statements of the SQL log as the database got them, each on one line with ";".
QByteArray LoggedStatements(const QStringList& ALines, TQXO_ProviderType AProvider, int& ASkipped) {
  static const QRegularExpression head(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\S+    ([A-Z]+)(:(\\S*))?:$"));
  QByteArray script;
  ASkipped = 0;
  for (qsizetype i = 0; i < ALines.size(); ++i) {
    const QRegularExpressionMatch m = head.match(ALines[i]);
    if (!m.hasMatch()) continue;
    const QString command = m.captured(1);
    // A statement that failed (a table tested and missing) is not replayed.
    bool failed = false;
    for (qsizetype j = i + 1; j < ALines.size() && !head.match(ALines[j]).hasMatch(); ++j)
      if (ALines[j].startsWith(QStringLiteral("Exception:")) || ALines[j].endsWith(QStringLiteral("RESULT:FALSE")))
        failed = true;
    if (failed) continue;
    const QString message = i + 2 < ALines.size() ? QString(ALines[i + 2]).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) : QString();
    QString sql;
    if (command == QStringLiteral("TABLEEXIST"))
      sql = QStringLiteral("SELECT * FROM ") + m.captured(3) + QStringLiteral(" WHERE 1 = 0");
    else if (command == QStringLiteral("GETTABLENAMES"))
      sql = AProvider == ProviderType_SQLite ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
                                                       : QStringLiteral("SELECT tablename FROM pg_tables");
    else if (command == QStringLiteral("QUERY") || command == QStringLiteral("PARAMQUERY") ||
             command == QStringLiteral("EXECUTE") || command == QStringLiteral("PARAMEXEC"))
      sql = message;
    if (sql.isEmpty() || sql.startsWith(QStringLiteral("OK:"))) continue;
    // The one bound value of the bulk read is the project's GUID.
    if (sql.contains(u'?')) sql.replace(u'?', QStringLiteral("'") + kGUID + u'\'');
    if (sql.contains(QStringLiteral(":P"))) {
      ++ASkipped;
      continue;
    }
    script += sql.toUtf8() + ";\n";
  }
  return script;
}

struct TTask {
  const char* Name;
  std::function<void(TGClass_Database&)> Before;  // untimed
  std::function<bool(TGClass_Database&)> Work;
  std::function<void(TGClass_Database&)> Check;  // after the untimed run: BenchCheckFailed on a difference
};

void RunPair(const char* AServer, const TTask& ATask, TQXO_ProviderType AProvider,
             const std::function<bool(const QByteArray&)>& ATool, int ARounds) {
  // The log of one untimed run gives the statements.
  TQXOLogTarget target;
  {
    auto db = NewDatabase();
    ATask.Before(*db);
    SetQXOLogTarget(&target);
    const bool ok = ATask.Work(*db);
    SetQXOLogTarget(nullptr);
    if (!ok) {
      BenchCheckFailed(std::string(AServer) + " " + ATask.Name + ": the layer failed");
      return;
    }
    if (ATask.Check) ATask.Check(*db);
    if (BenchCheckFailedFlag()) return;
  }
  int skipped = 0;
  const QByteArray script = LoggedStatements(target.Lines, AProvider, skipped);
  printf("%s %s: %d statements replayed, %d with parameters left out\n", AServer, ATask.Name,
         int(script.count('\n')), skipped);
  std::vector<double> ratios;
  double layerSum = 0, toolSum = 0;
  for (int r = 0; r < ARounds; ++r) {
    double tl = 0, tt = 0;
    for (int side = 0; side < 2; ++side) {
      const bool layer = (side == 0) == (r % 2 == 0);
      auto db = NewDatabase();
      ATask.Before(*db);
      const double start = WallSeconds();
      const bool ok = layer ? ATask.Work(*db) : ATool(script);
      const double t = WallSeconds() - start;
      if (!ok) {
        BenchCheckFailed(std::string(AServer) + " " + ATask.Name + ": the " + (layer ? "layer" : "tool") + " side failed");
        return;
      }
      (layer ? tl : tt) = t;
    }
    layerSum += tl;
    toolSum += tt;
    if (tt > 0) ratios.push_back(tl / tt);
    printf("%s %s round %d: layer %.0f ms, tool %.0f ms\n", AServer, ATask.Name, r + 1, tl * 1000, tt * 1000);
  }
  if (ratios.empty()) return;
  std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
  printf("%s %s: layer %.0f ms, tool %.0f ms (means); median ratio layer/tool %.2f over %d rounds\n", AServer,
         ATask.Name, layerSum * 1000 / ARounds, toolSum * 1000 / ARounds, ratios[ratios.size() / 2], ARounds);
  fflush(stdout);
}

void RunServer(const char* AServer, const QString& AConnection, TQXO_ProviderType AProvider,
               const std::function<bool(const QByteArray&)>& ATool, int ARounds) {
  RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"), AConnection);
  MakeDatabase();
  const TTask open{"QuarloOpen", [](TGClass_Database&) {},
                   [](TGClass_Database& d) {
                     return d.QuarloOpen(true, QString(), true) &&
                            d.ObjectTypeDefinitions()->GetObjectTypes()->ItemCount() == kObjectTypes;
                   },
                   // Every table of the library with its fields, as made.
                   [](TGClass_Database& d) {
                     std::vector<QString> opened, known;
                     for (const TGClass_TableStructure* st : d.ObjectTypeDefinitions()->DefinitionsCoreStructures()) {
                       QStringList names;
                       for (int i = 0; i < st->FieldDefs()->Count(); ++i) names << st->FieldDefs()->Field(i)->Field_Name();
                       opened.push_back(st->Description()->Tab_Desc() + QStringLiteral(": ") + names.join(u','));
                     }
                     for (int t = 0; t < kObjectTypes; ++t)
                       for (int k = 0; k < kTablesPerType; ++k) {
                         QStringList names;
                         for (int f = 0; f < kFieldsPerTable; ++f) names << QStringLiteral("F%1").arg(f);
                         known.push_back(QStringLiteral("T%1K%2: ").arg(t, 2, 10, QChar(u'0')).arg(k, 2, 10, QChar(u'0')) +
                                         names.join(u','));
                       }
                     std::sort(opened.begin(), opened.end());
                     BenchCheckSameList("the tables of the opened database", opened, known);
                   }};
  const TTask read{"registry read",
                   [](TGClass_Database& d) {
                     if (!d.QuarloOpen(true, QString(), true)) throw std::runtime_error("not opened");
                     auto* listed = AddItemOf<TGClass_ProjectParams>(d.ProjectList());
                     listed->SetPrjID(kProject);
                     listed->SetPrjGUID(kGUID);
                   },
                   [](TGClass_Database& d) {
                     d.OBJECT_ReadProjectLOCREG(kProject);
                     return d.ObjectRegistry()->HasProject(kGUID) &&
                            d.OBJECT_LOCRegistryItemNeeded(QStringLiteral("P000099999000000")) != nullptr;
                   },
                   // Every one of the 100,000 objects found in the registry read by its identifier.
                   [](TGClass_Database& d) {
                     for (int i = 1; i <= kObjects; ++i) {
                       const QString invid = u'P' + QStringLiteral("%1").arg((i - 1) / 9999, 5, 10, QChar(u'0')) +
                                             QStringLiteral("%1").arg((i - 1) % 9999 + 1, 4, 10, QChar(u'0')) +
                                             QStringLiteral("000000");
                       try {
                         if (!d.OBJECT_LOCRegistryItemNeeded(invid))
                           return BenchCheckFailed("the registry read lacks the object " + invid.toStdString());
                       } catch (const std::exception& e) {
                         return BenchCheckFailed("the registry read lacks the object " + invid.toStdString() + ": " +
                                                 e.what());
                       }
                     }
                   }};
  RunPair(AServer, open, AProvider, ATool, ARounds);
  RunPair(AServer, read, AProvider, ATool, ARounds);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  LoadAllStringResources();
  RegisterProjectClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  MakeLibrary();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("open.db"));
  QFile(file).open(QIODevice::WriteOnly);
  try {
    RunServer("SQLite file", QStringLiteral("DriverID=SQLite;Database=") + file, ProviderType_SQLite,
              SqliteFileTool(file), rounds);
    TBenchPostgres pg;
    if (!CreateBenchPostgres(QStringLiteral("qxo_bench_open_"), pg)) {
      printf("PostgreSQL: QUARLO_TEST_PG is not set, skipped\n");
      return BenchExitStatus();
    }
    RunServer("PostgreSQL", pg.ConnectionString(), ProviderType_PostGre, pg.QuietPsqlTool(), rounds);
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return BenchExitStatus();
}
