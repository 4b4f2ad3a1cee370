// The search in polygons of the map against the format library's SQLite dialect on the same
// files, in paired rounds of one run (wall time: the peer is another program; each round runs
// both sides, the first alternating; the figure is the median of the rounds' ratios, ours /
// the peer's):
//   - 2,000 zones (a grid of 50 x 40 squares of 200 m that touch, AreaID 1 to 100) and 100,000
//     points, both shapefiles made by ogr2ogr; the zones the condition "AreaID <= 50" chooses;
//   - ours: both files read through the GIS layer, the chosen zones united in one operation and
//     every point tested against the one prepared area (what "Select Objects" runs);
//   - the peer: ogrinfo -dialect SQLite counting the points ST_Within the ST_Union of the same
//     zones.
// The two counts are compared first; the search alone (layers in memory) is timed as well.
//
//   bench_map_search [--paired_rounds=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench/BenchTools.h"
#include "bench/PairedRounds.h"
#include "gis/kit/GISKit.h"
#include "gis/tools/EGIS_PolygonSearch.h"

namespace {

constexpr int kColumns = 50, kRows = 40, kPoints = 100000;
constexpr double kSide = 200, kX0 = 3500000, kY0 = 5500000;
const QString kCondition = QStringLiteral("AreaID <= 50");

struct TData {
  QTemporaryDir Dir;
  QString Zones, Points;
  std::unique_ptr<TGISLayerVector> ZoneLayer, PointLayer;
};

TData& Data() {
  static TData* d = [] {
    auto* data = new TData;
    QByteArray csv = "id,AreaID,WKT\n";
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) {
        const double x = kX0 + c * kSide, y = kY0 + r * kSide;
        const QByteArray x0 = QByteArray::number(x, 'f', 0), x1 = QByteArray::number(x + kSide, 'f', 0);
        const QByteArray y0 = QByteArray::number(y, 'f', 0), y1 = QByteArray::number(y + kSide, 'f', 0);
        csv += QByteArray::number(c * kRows + r + 1) + ',' + QByteArray::number((c * 7 + r * 13) % 100 + 1) +
               ",\"POLYGON((" + x0 + ' ' + y0 + ',' + x1 + ' ' + y0 + ',' + x1 + ' ' + y1 + ',' + x0 + ' ' + y1 + ',' +
               x0 + ' ' + y0 + "))\"\n";
      }
    QFile f(data->Dir.filePath(QStringLiteral("zones.csv")));
    if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size()) std::abort();
    f.close();
    data->Zones = data->Dir.filePath(QStringLiteral("zones.shp"));
    if (!RunBenchTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:31467", "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo",
                                  "KEEP_GEOM_COLUMNS=NO", "-oo", "AUTODETECT_TYPE=YES", "-nlt", "POLYGON", data->Zones,
                                  data->Dir.filePath(QStringLiteral("zones.csv"))}))
      std::abort();
    // Points on a 1/100 m grid shifted by half a step: none lies on a zone's edge.
    data->Points = MakeBenchPointsShapefile(data->Dir.path(), kPoints, kX0, kY0, quint64(kColumns * kSide * 100),
                                            quint64(kRows * kSide * 100), 100, 3);
    if (data->Points.isEmpty()) std::abort();
    data->ZoneLayer = TGISLayerVector::Open(data->Zones, QStringLiteral("zones"));
    data->PointLayer = TGISLayerVector::Open(data->Points, QStringLiteral("points"));
    return data;
  }();
  return *d;
}

qint64 SearchLoaded(const TGISLayerVector& AZones, const TGISLayerVector& APoints) {
  const std::optional<TGISShape> area = EGISUniteSearchPolygons(AZones, TPolygonSearchScope::Condition, kCondition);
  return area ? EGISShapesInsideArea(*area, APoints).size() : 0;
}

qint64 SearchOurs() {
  const std::unique_ptr<TGISLayerVector> zones = TGISLayerVector::Open(Data().Zones, QStringLiteral("zones"));
  const std::unique_ptr<TGISLayerVector> points = TGISLayerVector::Open(Data().Points, QStringLiteral("points"));
  return SearchLoaded(*zones, *points);
}

qint64 SearchTool() {
  QProcess p;
  p.start(QStringLiteral("ogrinfo"),
          {Data().Dir.path(), "-ro", "-q", "-dialect", "SQLite", "-sql",
           "SELECT COUNT(*) AS n FROM points WHERE ST_Within(geometry, (SELECT ST_Union(geometry) FROM zones WHERE " +
               kCondition + "))"});
  if (!p.waitForFinished(600000) || p.exitCode() != 0) return -1;
  static const QRegularExpression count(QStringLiteral("n \\(Integer\\) = (\\d+)"));
  return count.match(QString::fromLatin1(p.readAllStandardOutput())).captured(1).toLongLong();
}

void BM_SearchLoaded(benchmark::State& state) {
  Data();
  for (auto _ : state) benchmark::DoNotOptimize(SearchLoaded(*Data().ZoneLayer, *Data().PointLayer));
}
BENCHMARK(BM_SearchLoaded)->Unit(benchmark::kMillisecond);

void BM_ReadAndSearch(benchmark::State& state) {
  Data();
  for (auto _ : state) benchmark::DoNotOptimize(SearchOurs());
}
BENCHMARK(BM_ReadAndSearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The check, whatever the filter: the points a pass finds inside the zones against the
  // count ogrinfo gives for the same files; a difference ends the program with status 1.
  {
    const qint64 ours = SearchOurs(), tool = SearchTool();
    std::printf("search: %lld of %d points inside the zones here, %lld by ogrinfo -dialect SQLite\n",
                (long long)ours, kPoints, (long long)tool);
    if (ours != tool || tool <= 0)
      BenchCheckFailed("the search found " + std::to_string(ours) + " points, ogrinfo " + std::to_string(tool));
  }
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0) {
    const double ratio = PairedWallRatio(rounds, [] { SearchOurs(); }, [] { SearchTool(); });
    std::printf("paired ratio (%d rounds, wall time): read and search / ogrinfo ST_Within ST_Union: %.2f\n", rounds,
                ratio);
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
