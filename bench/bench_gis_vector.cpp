// The GIS layer's vector work against the libraries' and tools' own, in paired rounds of one
// run (each round runs both sides, the first alternating; the figure is the median of the
// rounds' ratios, our time / the reference's time):
//   - 1,000,000 points from EPSG 31467 to 25832 through the converter, against the
//     coordinate library's proj_trans_generic on the same array (processor time; the
//     results are compared first);
//   - a rectangle selection in a 100,000-point layer, against ogrinfo -so -spat on the same
//     shapefile (wall time, the tool's process included; the counts are compared first);
//   - the union of 1,000 polygons, against ogr2ogr -dialect sqlite ST_Union on the same file
//     (wall time; the areas are compared first).
//
//   bench_gis_vector [--paired_rounds=N] [benchmark flags]
#include <benchmark/benchmark.h>
#include <proj.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/PairedRounds.h"
#include "gis/kit/GISGeo.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/tools/EGISFormatConverter.h"

namespace {
// The largest difference allowed between the converted points and proj_trans_generic's.
constexpr double kAllowedMetres = 1e-3;

// The printed labels further down spell these counts out as text, so a changed count needs its
// label changed too. BM_ConvertPointByPoint reads the first 100,000 converter points, so kPoints
// must not drop below that.
constexpr int kPoints = 1000000;
constexpr int kLayerPoints = 100000;
constexpr int kPolygons = 1000;

// Runs a tool to its end and returns its standard output. A tool that cannot start, runs longer
// than ten minutes or returns a non-zero code ends the whole program, so callers only parse the
// output of a run that succeeded.
QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(600000) || p.exitCode() != 0) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
    std::exit(1);
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Input shared by both sides of each comparison. The folder with the shapefiles is deleted
// together with this object, which therefore has to outlive every tool run.
struct TData {
  std::vector<double> X, Y;
  QTemporaryDir Dir;
  TGISLayerVector Points;
  TGISLayerVector Polygons;
};

// Built on the first call and kept until the program ends. The checks in main make that call, so
// neither the building nor the file writing falls into a timed pass.
TData& Data() {
  static TData d = [] {
    TData data;
    // A fixed seed gives the same points and polygons in every run, which keeps figures from
    // different runs comparable.
    QRandomGenerator random(148);
    data.X.resize(kPoints);
    data.Y.resize(kPoints);
    for (int i = 0; i < kPoints; ++i) {
      data.X[size_t(i)] = 3400000 + random.bounded(200000.0);
      data.Y[size_t(i)] = 5400000 + random.bounded(300000.0);
    }
    data.Points.EPSG = 31467;
    data.Points.Fields = {{"N", TGISFieldType::Number}};
    for (int i = 0; i < kLayerPoints; ++i) {
      TGISShape s;
      s.Uid = i + 1;
      s.ShapeType = TGISShapeType::Point;
      const double x = 3500000 + random.bounded(10000.0), y = 5500000 + random.bounded(10000.0);
      s.Parts = {{{x, y}}};
      // The extent is filled in by hand because SelectOurs rejects shapes by it before any exact
      // test.
      s.Extent = {x, y, x, y};
      s.Values = {qint64(i)};
      data.Points.Shapes.append(s);
    }
    data.Polygons.EPSG = 31467;
    data.Polygons.Fields = {{"N", TGISFieldType::Number}};
    for (int i = 0; i < kPolygons; ++i) {
      TGISShape s;
      s.Uid = i + 1;
      s.ShapeType = TGISShapeType::Polygon;
      const double x = random.bounded(1000.0), y = random.bounded(1000.0), w = 5 + random.bounded(40.0);
      // A closed, counter-clockwise square of side 5 to 45, its first corner repeated at the end.
      // A thousand of them in a field of about 1000 x 1000 overlap often, so the union has real
      // merging to do.
      s.Parts = {{{x, y}, {x + w, y}, {x + w, y + w}, {x, y + w}, {x, y}}};
      s.Extent = {x, y, x + w, y + w};
      s.Values = {qint64(i)};
      data.Polygons.Shapes.append(s);
    }
    // The tools read these files while our side works on the layers in memory, so both sides see
    // the same shapes.
    GISWriteVectorFile(data.Points, data.Dir.filePath("points.shp"), 31467);
    GISWriteVectorFile(data.Polygons, data.Dir.filePath("polygons.shp"), 31467);
    return data;
  }();
  return d;
}

// 4,000 x 4,500 m out of the layer's 10,000 x 10,000 m, so about 18 % of the points, some 18,000,
// are selected.
constexpr TGIS_Extent kRect{3502000, 5503000, 3506000, 5507500};

// Converts in place, so callers must refill the arrays before each pass. The converter is created
// anew each time, as ConvertProj creates its context.
void ConvertOurs(std::vector<double>& x, std::vector<double>& y) {
  TEGISFormatConverter converter;
  converter.CoordConvert2DPoints(31467, 25832, x.data(), y.data(), qsizetype(x.size()));
}

void ConvertProj(std::vector<double>& x, std::vector<double>& y) {
  PJ_CONTEXT* ctx = proj_context_create();
  PJ* op = proj_create_crs_to_crs(ctx, "EPSG:31467", "EPSG:25832", nullptr);
  // EPSG:31467 defines its axes as northing, easting; the normalised operation takes easting
  // first, as the arrays hold them. It is a separate object, so both are destroyed, and before
  // their context.
  PJ* norm = proj_normalize_for_visualization(ctx, op);
  proj_trans_generic(norm, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(), nullptr,
                     0, 0, nullptr, 0, 0);
  proj_destroy(norm);
  proj_destroy(op);
  proj_context_destroy(ctx);
}

qint64 SelectOurs(TGClass_EGIS_LayerElementarVector* /*unused*/) {
  // The selection's own loop: the prepared rectangle against every shape within its extent.
  const TGISShape box = TGClass_EGIS_LayerElementarVector::CreateShapeFromExtent(kRect);
  TGISPreparedShape prepared(box);
  qint64 count = 0;
  for (TGISShape& s : Data().Points.Shapes) {
    const TGIS_Extent& e = s.Extent;
    // Strict comparisons keep a shape that only touches the edge: a point at x = 3502000 goes on
    // to the exact test.
    if (e.XMin > kRect.XMax || e.XMax < kRect.XMin || e.YMin > kRect.YMax || e.YMax < kRect.YMin) continue;
    if (prepared.Intersects(s)) {
      // The mark is part of the timed work. It stays set between passes, which does not alter the
      // count, as nothing here reads it.
      s.IsSelected = true;
      ++count;
    }
  }
  return count;
}

qint64 SelectTool() {
  const QString out = RunTool("ogrinfo", {"-ro", "-so", "-al", "-spat", QString::number(kRect.XMin, 'f', 0),
                                          QString::number(kRect.YMin, 'f', 0), QString::number(kRect.XMax, 'f', 0),
                                          QString::number(kRect.YMax, 'f', 0), Data().Dir.filePath("points.shp")});
  static const QRegularExpression count(QStringLiteral("Feature Count: (\\d+)"));
  // Without a match the captured text is empty and the result 0, which main rejects.
  return count.match(out).captured(1).toLongLong();
}

double UnionOurs() {
  QList<const TGISShape*> shapes;
  for (const TGISShape& s : Data().Polygons.Shapes) shapes.append(&s);
  const std::optional<TGISShape> u = GISUnionAll(shapes);
  double area = 0;
  if (u)
    for (qsizetype r = 0; r < u->Parts.size(); ++r) {
      // Shoelace formula over a closed ring. A 10 x 10 outer square sums to 200 and adds 100; a
      // clockwise 2 x 2 hole sums to -8 and takes 4 off, leaving 96.
      double sum = 0;
      const auto& ring = u->Parts[r];
      for (qsizetype i = 0; i + 1 < ring.size(); ++i) sum += ring[i].x() * ring[i + 1].y() - ring[i + 1].x() * ring[i].y();
      area += sum / 2;  // outer rings counter-clockwise, holes clockwise
    }
  return std::abs(area);
}

double UnionTool() {
  const QString out = RunTool("ogrinfo", {"-ro", "-q", Data().Dir.filePath("polygons.shp"), "-dialect", "sqlite",
                                          "-sql", "SELECT ST_Area(ST_Union(geometry)) AS a FROM polygons"});
  static const QRegularExpression area(QStringLiteral("a \\(Real\\) = ([0-9.e+]+)"));
  // Output without a match gives 0, which main rejects as well.
  return area.match(out).captured(1).toDouble();
}

void BM_ConvertMillionPoints(benchmark::State& state) {
  std::vector<double> x = Data().X, y = Data().Y;
  for (auto _ : state) {
    // Refilled on every pass, since the last one left EPSG 25832 coordinates in the arrays. The
    // copy is timed too.
    x = Data().X;
    y = Data().Y;
    ConvertOurs(x, y);
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_ConvertMillionPoints)->Unit(benchmark::kMillisecond);

// One call per point with a single converter kept throughout, to show the cost of a call against
// the array form. It covers 100,000 points, a tenth of the other benchmark's. The sum keeps the
// results in use.
void BM_ConvertPointByPoint(benchmark::State& state) {
  TEGISFormatConverter converter;
  for (auto _ : state) {
    double sx = 0;
    for (int i = 0; i < 100000; ++i) {
      double ox = 0, oy = 0;
      converter.CoordConvert2D(31467, 25832, Data().X[size_t(i)], Data().Y[size_t(i)], ox, oy);
      sx += ox;
    }
    benchmark::DoNotOptimize(sx);
  }
}
BENCHMARK(BM_ConvertPointByPoint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Taken before the benchmark library sees the arguments, because a flag it does not know ends
  // the program.
  const int rounds = TakePairedRoundsArgument(argc, argv, 9);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The checks, whatever the filter: the converted points against proj_trans_generic's, the
  // selection's count against ogrinfo's, the union's area against ST_Union's; a difference
  // ends the program with status 1.
  {
    std::vector<double> ax = Data().X, ay = Data().Y, bx = ax, by = ay;
    ConvertOurs(ax, ay);
    ConvertProj(bx, by);
    double worst = 0;
    for (size_t i = 0; i < ax.size(); ++i) worst = std::max({worst, std::abs(ax[i] - bx[i]), std::abs(ay[i] - by[i])});
    std::printf("conversion: largest difference to proj_trans_generic %.3g m\n", worst);
    if (!(worst <= kAllowedMetres) || ax.empty())
      BenchCheckFailed("the converted points differ from proj_trans_generic's by up to " + std::to_string(worst) + " m");
    const qint64 ours = SelectOurs(nullptr), tool = SelectTool();
    std::printf("selection: %lld points here, %lld by ogrinfo -spat\n", (long long)ours, (long long)tool);
    // Equal counts are not enough: two zeros would agree without having tested anything.
    if (ours != tool || tool <= 0)
      BenchCheckFailed("the selection holds " + std::to_string(ours) + " points, ogrinfo's " + std::to_string(tool));
    const double area = UnionOurs(), toolArea = UnionTool();
    std::printf("union: area %.3f here, %.3f by ST_Union\n", area, toolArea);
    // The tolerance is relative: for an area of 500,000 it allows 0.5. Written as a negated "<=",
    // the test also fails when an area is not a number.
    if (!(std::abs(area - toolArea) <= 1e-6 * std::abs(toolArea)) || toolArea <= 0)
      BenchCheckFailed("the union's area differs from ST_Union's");
  }
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0) {
    {
      std::vector<double> x, y;
      // The reference comes first, our side second. Both refill the arrays inside the timed part,
      // so the copy weighs equally on each.
      const double ratio = PairedRatio(
          rounds, [&] { x = Data().X, y = Data().Y, ConvertProj(x, y); },
          [&] { x = Data().X, y = Data().Y, ConvertOurs(x, y); });
      std::printf("paired ratio (%d rounds): 1,000,000 points 31467 -> 25832, converter / proj_trans_generic: %.2f\n",
                  rounds, ratio);
    }
    {
      // Wall time, because the tool works in a process of its own.
      const double ratio = PairedWallRatio(rounds, [] { SelectOurs(nullptr); }, [] { SelectTool(); });
      std::printf("paired ratio (%d rounds): rectangle in 100,000 points, selection / ogrinfo -so -spat: %.2f\n",
                  rounds, ratio);
    }
    {
      const double ratio = PairedWallRatio(rounds, [] { UnionOurs(); }, [] { UnionTool(); });
      std::printf("paired ratio (%d rounds): union of 1,000 polygons, one unary union / ST_Union: %.2f\n", rounds, ratio);
    }
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
