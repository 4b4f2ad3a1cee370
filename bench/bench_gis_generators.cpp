// Map generators: 10,000 points gridded to 400 x 200 cells by inverse distance weighting to
// the power of 3, in paired rounds of one run against gdal_grid (its threaded run, the
// tool's process included) on the same points and grid; then the contour lines of that grid
// against gdal_contour on the same grid; kriging of the same points reported beside them.
// The figure of each pair is the median of the rounds' wall-time ratios, ours / the tool's.
//
// The check, whatever the filter, before the timed passes: every cell of the grid of a pass
// equals within 1e-4 the cell gdal_grid wrote at its place (read back by gdal_translate as
// XYZ), and the lines of a contour pass have the levels of gdal_contour's lines (read back by
// ogr2ogr) with the same length at each level within a millionth of it; a difference ends the
// program with status 1.
//
//   bench_gis_generators [--paired_rounds=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "bench/BenchChecks.h"
#include "bench/BenchTools.h"
#include "bench/PairedRounds.h"
#include "gis/generators/EGIS_Interpolators.h"
#include "gis/kit/GISGeo.h"
#include "gis/kit/GISKit.h"
#include "gis/kit/GISKitGrid.h"

namespace {

constexpr int kPoints = 10000;
const TGIS_Extent kExtent{3500000, 5500000, 3504000, 5502000};

struct TData {
  QTemporaryDir Dir;
  QString Shp, Grid;
  QVector<TGISGridPoint> Points;
  TGISLayerPixel Cells;
};

TData& Data() {
  static TData d = [] {
    TData data;
    const QString plain =
        MakeBenchPointsShapefile(data.Dir.path(), kPoints, kExtent.XMin, kExtent.YMin, 4000, 2000, 1, 1);
    if (plain.isEmpty()) std::exit(1);
    // The points with a value field.
    std::unique_ptr<TGISLayerVector> layer = TGISLayerVector::Open(plain, QStringLiteral("points"));
    for (const TGISShape& s : layer->Shapes) {
      const QPointF p = s.Parts[0][0];
      data.Points.append({p.x(), p.y(), 100 + (p.x() - kExtent.XMin) / 40 + std::sin((p.y() - kExtent.YMin) / 300) * 20});
    }
    TGISLayerVector valued;
    valued.EPSG = 31467;
    valued.Fields = {{QStringLiteral("value"), TGISFieldType::Float, 18, 6}};
    qint64 uid = 1;
    for (const TGISGridPoint& p : data.Points) {
      TGISShape s;
      s.Uid = uid++;
      s.ShapeType = TGISShapeType::Point;
      s.Parts = {{QPointF(p.X, p.Y)}};
      s.Extent = {p.X, p.Y, p.X, p.Y};
      s.Values = {p.Z};
      valued.Shapes.append(s);
    }
    data.Shp = data.Dir.filePath("valued.shp");
    GISWriteVectorFile(valued, data.Shp, 31467);
    QVector<double> cells;
    if (!GISGridInverseDistance(data.Points, kExtent, 400, 200, 3, cells).Done) std::exit(1);
    data.Cells.Width = 400;
    data.Cells.Height = 200;
    data.Cells.BandCount = 1;
    data.Cells.IsGrid = true;
    data.Cells.EPSG = 31467;
    data.Cells.Extent = kExtent;
    data.Cells.Cells = cells;
    data.Cells.HasNoData = {false};
    data.Cells.NoData = {0};
    data.Grid = data.Dir.filePath("grid.tif");
    GISWriteGridFile(data.Cells, data.Grid, {});
    return data;
  }();
  return d;
}

// The cells and lines of the last pass of ours (for the check).
QVector<double> gCells;
TGISLayerVector gLines;

void OursIDW() {
  QVector<double> cells;
  if (!GISGridInverseDistance(Data().Points, kExtent, 400, 200, 3, cells).Done) std::exit(1);
  gCells = std::move(cells);
}

void ToolIDW() {
  const QString out = Data().Dir.filePath("tool_grid.tif");
  if (!RunBenchTool("gdal_grid", {"-q", "-a", "invdist:power=3", "-zfield", "value", "-txe", "3500000", "3504000", "-tye",
                                  "5500000", "5502000", "-outsize", "400", "200", "-ot", "Float64", "--config",
                                  "GDAL_NUM_THREADS", "ALL_CPUS", Data().Shp, out}))
    std::exit(1);
}

void OursContours() {
  TGISLayerVector lines;
  if (!GISGridContours(Data().Cells, 5, 0, QStringLiteral("LINEVALUE"), lines).Done) std::exit(1);
  gLines = std::move(lines);
}

void ToolContours() {
  const QString out = Data().Dir.filePath("tool_contours.gpkg");
  QFile::remove(out);
  if (!RunBenchTool("gdal_contour", {"-q", "-i", "5", "-off", "0", "-a", "LINEVALUE", Data().Grid, out})) std::exit(1);
}

double LineLength(const QVector<QPointF>& APoints) {
  double length = 0;
  for (qsizetype i = 1; i < APoints.size(); ++i) length += std::hypot(APoints[i].x() - APoints[i - 1].x(), APoints[i].y() - APoints[i - 1].y());
  return length;
}

// The check (see the head of the file).
void CheckAgainstTools() {
  OursIDW();
  ToolIDW();
  QTemporaryDir dir;
  const QString xyz = dir.filePath(QStringLiteral("tool_grid.xyz"));
  if (!RunBenchTool("gdal_translate", {"-q", "-of", "XYZ", Data().Dir.filePath("tool_grid.tif"), xyz})) {
    BenchCheckFailed("gdal_translate could not read gdal_grid's grid");
    return;
  }
  QFile f(xyz);
  std::vector<double> tool(std::size_t(400 * 200), std::nan("")), ours(gCells.begin(), gCells.end());
  const double dx = (kExtent.XMax - kExtent.XMin) / 400, dy = (kExtent.YMax - kExtent.YMin) / 200;
  if (f.open(QIODevice::ReadOnly))
    for (const QByteArray& line : f.readAll().split('\n')) {
      const QList<QByteArray> v = line.simplified().split(' ');
      if (v.size() < 3) continue;
      // Our grid starts at the top row.
      const int col = int(std::floor((v[0].toDouble() - kExtent.XMin) / dx));
      const int row = int(std::floor((kExtent.YMax - v[1].toDouble()) / dy));
      if (col >= 0 && col < 400 && row >= 0 && row < 200) tool[std::size_t(row * 400 + col)] = v[2].toDouble();
    }
  BenchCheckNearList("the cells of the IDW grid against gdal_grid's", ours, tool, 1e-4);

  OursContours();
  ToolContours();
  std::map<double, double> ourLength, toolLength;
  for (const TGISShape& s : gLines.Shapes)
    for (const QVector<QPointF>& part : s.Parts) ourLength[s.Values.value(0).toDouble()] += LineLength(part);
  for (const QStringList& row :
       BenchRowsByGdal("gdal_contour's lines", Data().Dir.filePath("tool_contours.gpkg"),
                       {QStringLiteral("-lco"), QStringLiteral("GEOMETRY=AS_WKT")})) {
    // The line as WKT, then its fields (the id, LINEVALUE).
    QString wkt = row.value(0);
    const qsizetype open = wkt.indexOf(u'('), close = wkt.lastIndexOf(u')');
    QVector<QPointF> points;
    for (const QString& pair : wkt.mid(open + 1, close - open - 1).split(u',')) {
      const QStringList xy = pair.simplified().split(u' ');
      if (xy.size() >= 2) points.append(QPointF(xy[0].toDouble(), xy[1].toDouble()));
    }
    toolLength[row.value(row.size() - 1).toDouble()] += LineLength(points);
  }
  std::vector<double> ourLevels, toolLevels;
  for (const auto& [level, length] : ourLength) ourLevels.push_back(level);
  for (const auto& [level, length] : toolLength) toolLevels.push_back(level);
  if (!BenchCheckNearList("the contour levels against gdal_contour's", ourLevels, toolLevels, 1e-9)) return;
  for (const auto& [level, length] : ourLength)
    if (!BenchCheckNear("the length of the contour lines at " + BenchShown(level) + " against gdal_contour's", length,
                        toolLength[level], 1e-6 * toolLength[level]))
      return;
  std::printf("checked: 80,000 cells against gdal_grid's, %zu contour levels (%lld lines) against gdal_contour's\n",
              ourLevels.size(), static_cast<long long>(gLines.Shapes.size()));
}

void BM_InverseDistance(benchmark::State& state) {
  for (auto _ : state) OursIDW();
}
BENCHMARK(BM_InverseDistance)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Data();
  CheckAgainstTools();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0) {
    const double idw = PairedWallRatio(rounds, [] { OursIDW(); }, [] { ToolIDW(); });
    std::printf("paired ratio (%d rounds): 10,000 points to 400 x 200 cells by IDW, ours / gdal_grid: %.2f (goal 1.5)\n", rounds,
                idw);
    const double contours = PairedWallRatio(rounds, [] { OursContours(); }, [] { ToolContours(); });
    std::printf("paired ratio (%d rounds): contours of that grid, ours / gdal_contour: %.2f (goal 1.5)\n", rounds, contours);
    QVector<double> cells;
    const double kriging = WallSecondsOf([&] {
      EGISGridKriging(Data().Points, kExtent, 400, 200, TEGISSemivarianceModel::PowerLaw, cells);
    });
    const double ours = WallSecondsOf([] { OursIDW(); });
    std::printf("kriging of the same points: %.3f s (IDW %.3f s)\n", kriging, ours);
  }
  return BenchExitStatus();
}
