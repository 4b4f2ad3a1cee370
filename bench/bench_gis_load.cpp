// Map loading: 100,000 located objects from an SQLite file into a query layer (rows read by
// the statement, placed from XCOORD, YCOORD and each row's EPSG code converted from 31467 to
// the map's 25832), in paired rounds of one run against ogr2ogr -f Memory of the same
// statement on the same file with the same conversion (wall time, the tool's process
// included; the counts are compared first). Then a cache hit (the layer read back from the
// map cache) against the query run again. Each round runs both sides, the first
// alternating; the figure is the median of the rounds' ratios.
//
//   bench_gis_load [--paired_rounds=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/PairedRounds.h"
#include "gis/GISClasses.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

constexpr int kObjects = 100000;
const char* const kStatement = "SELECT INVID, XCOORD, YCOORD, EPSG FROM LOC_LOCREG";

struct TData {
  QTemporaryDir Dir;
  QString File;
};

TData& Data() {
  static TData d = [] {
    TData data;
    data.File = data.Dir.filePath("project.sqlite");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_gis_load"));
      db.setDatabaseName(data.File);
      if (!db.open()) std::exit(1);
      QSqlQuery q(db);
      q.exec(QStringLiteral("CREATE TABLE LOC_LOCREG (INVID TEXT, XCOORD REAL, YCOORD REAL, EPSG INTEGER)"));
      db.transaction();
      q.prepare(QStringLiteral("INSERT INTO LOC_LOCREG VALUES (?, ?, ?, 31467)"));
      QRandomGenerator random(149);
      for (int i = 0; i < kObjects; ++i) {
        q.addBindValue(QStringLiteral("OBJ%1").arg(i, 7, 10, QLatin1Char('0')));
        q.addBindValue(3400000 + random.bounded(200000.0));
        q.addBindValue(5400000 + random.bounded(300000.0));
        q.exec();
      }
      db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_gis_load"));
    return data;
  }();
  return d;
}

// The rows of the statement as the query layer's table.
TQuarloPtr<TGClass_Table> ReadRows() {
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
  defs->AddTextFieldDef("INVID", 20);
  defs->AddDoubleFieldDef("XCOORD");
  defs->AddDoubleFieldDef("YCOORD");
  defs->AddIntFieldDef("EPSG");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_gis_read"));
    db.setDatabaseName(Data().File);
    db.open();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QLatin1String(kStatement));
    while (q.next()) {
      TGClass_Record* r = table->AppendRecord();
      for (int i = 0; i < 4; ++i) r->SetValue(i, q.value(i).toString());
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench_gis_read"));
  return table;
}

struct TMapRun {
  TQuarloPtr<TGClass_EGIS_Map> Map = TGClass_EGIS_Map::CreateRoot();
  TGISViewer Viewer;
  TGClass_EGIS_LayerQuery* Layer = nullptr;
};

qsizetype LoadOurs(TMapRun& run) {
  run.Map->MapSettings()->SetEPSGCode(25832);
  TQuarloPtr<TGClass_Table> rows = ReadRows();
  run.Layer = static_cast<TGClass_EGIS_LayerQuery*>(
      run.Map->EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerQuery::StaticClass()));
  run.Layer->LayerBasic()->SetDisplayName(QStringLiteral("Objects"));
  run.Layer->SetForeignTable(rows.get());
  run.Map->RenderMap(&run.Viewer, nullptr, UseCompleteLoading);
  run.Layer->SetForeignTable(nullptr);
  return run.Layer->AsVectorLayer() ? run.Layer->AsVectorLayer()->Shapes.size() : 0;
}

void LoadTool() {
  QProcess p;
  p.start(QStringLiteral("ogr2ogr"),
          {"-f", "Memory", "mem", Data().File, "-dialect", "sqlite", "-sql",
           "SELECT INVID, EPSG, MakePoint(XCOORD, YCOORD) AS geom FROM LOC_LOCREG", "-s_srs", "EPSG:31467", "-t_srs",
           "EPSG:25832", "-nln", "objects"});
  if (!p.waitForFinished(600000) || p.exitCode() != 0) {
    std::fprintf(stderr, "ogr2ogr failed: %s\n", p.readAllStandardError().constData());
    std::exit(1);
  }
}

// The tool's count of the statement's features (not timed).
qsizetype CountTool() {
  QProcess p;
  p.start(QStringLiteral("ogrinfo"), {"-ro", "-so", Data().File, "-dialect", "sqlite", "-sql",
                                      "SELECT INVID, EPSG, MakePoint(XCOORD, YCOORD) AS geom FROM LOC_LOCREG"});
  p.waitForFinished(600000);
  static const QRegularExpression count(QStringLiteral("Feature Count: (\\d+)"));
  return count.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toLongLong();
}

void BM_QueryLayerFromSQLite(benchmark::State& state) {
  for (auto _ : state) {
    TMapRun run;
    benchmark::DoNotOptimize(LoadOurs(run));
  }
}
BENCHMARK(BM_QueryLayerFromSQLite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  RegisterGISClasses();
  LoadAllStringResources();
  const int rounds = TakePairedRoundsArgument(argc, argv, 7);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The check, whatever the filter: the objects of a load against the rows ogrinfo counts for
  // the same statement; a difference ends the program with status 1.
  {
    TMapRun run;
    const qint64 ours = LoadOurs(run), tool = CountTool();
    std::printf("objects: %lld in the query layer, %lld rows for ogr2ogr\n", (long long)ours, (long long)tool);
    if (ours != tool || tool <= 0)
      BenchCheckFailed("the query layer holds " + std::to_string(ours) + " objects, the statement gives " +
                       std::to_string(tool) + " rows");
  }
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0) {
    TMapRun probe;
    LoadOurs(probe);
    const double ratio = PairedWallRatio(
        rounds, [] { TMapRun run; LoadOurs(run); }, [] { LoadTool(); });
    std::printf("paired ratio (%d rounds): 100,000 objects, query layer / ogr2ogr -f Memory: %.2f (goal 2)\n", rounds,
                ratio);
    // A cache hit against the query run again.
    TMapCacheDatabase cache(Data().Dir.filePath("MapCache_1.db"));
    const qint32 hash = 4711;
    cache.Layer_ToCache(*probe.Layer->AsVectorLayer(), hash, QStringLiteral("bench"), 0);
    qsizetype hit = 0;
    const double cacheRatio = PairedWallRatio(
        rounds,
        [&] {
          std::unique_ptr<TGISLayerVector> layer = cache.Layer_Get(hash);
          hit = layer ? layer->Shapes.size() : 0;
        },
        [] { TMapRun run; LoadOurs(run); });
    std::printf("cache hit: %lld objects; paired ratio (%d rounds), cache hit / query again: %.2f\n", (long long)hit,
                rounds, cacheRatio);
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
