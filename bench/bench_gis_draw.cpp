// A 100,000-point shapefile made by ogr2ogr (EPSG 31467, a 19.2 by 10.8 km square of random
// points, none on a pixel edge), read through the GIS layer and drawn into a 1920 x 1080
// picture with one-pixel markers, paired in rounds with gdal_rasterize burning the same file
// into a raster of that size over the same extent. Both sides are timed by the wall clock,
// since the tool runs in a process of its own; each round's ratio is our time / the tool's
// time, and the printed figure is their median. Before the rounds, the pixels each side set
// are compared: the count on each side and the pixels set by one side only; more pixels set by
// one side only than kAllowedShare of those the tool set (or a tool that fails) end the
// program with an error.
//
//   bench_gis_draw [--paired_rounds=N] [--points=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/EXT_EXC.h"
#include "bench/BenchTools.h"
#include "bench/PairedRounds.h"
#include "gis/kit/GISKit.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kXMin = 3500000, kYMin = 5500000, kCell = 10;  // ten metres a pixel
const TGIS_Extent kExtent{kXMin, kYMin, kXMin + kWidth * kCell, kYMin + kHeight * kCell};
// The share of the tool's set pixels that may be set by one side only.
constexpr double kAllowedShare = 0.005;

struct TBench {
  QTemporaryDir Dir;
  QString Shp, Burnt;
  bool Ready = false;

  explicit TBench(int points) {
    // Coordinates with two decimals ending in 5: never on a multiple of the cell size.
    Shp = MakeBenchPointsShapefile(Dir.path(), points, kXMin, kYMin, quint64(kWidth) * 100, quint64(kHeight) * 100, 10, 2);
    Burnt = Dir.filePath("burnt.tif");
    Ready = !Shp.isEmpty();
  }

  // Ours: read the file, draw it.
  QImage Draw() const {
    TGISViewer viewer;
    std::shared_ptr<TGISLayer> layer = TGISLayerVector::Open(Shp, QStringLiteral("Points"));
    layer->Look.MarkerSize = -1;
    layer->Look.BrushColor = Qt::black;
    viewer.Add(layer);
    viewer.SetViewSize(kWidth, kHeight);
    viewer.SetVisibleExtent(kExtent);
    return TGISRenderer::Render(viewer);
  }

  // The tool: burn the file into a raster of the same size over the same extent.
  bool Burn() const {
    return RasterizeBenchShapefile(Shp, Burnt, kWidth, kHeight,
                                   kExtent.XMin, kExtent.YMin, kExtent.XMax, kExtent.YMax);
  }
};

int Points = 100000;

TBench& Bench() {
  static TBench bench(Points);
  return bench;
}

void BM_ReadAndDraw(benchmark::State& state) {
  TBench& b = Bench();
  for (auto _ : state) benchmark::DoNotOptimize(b.Draw());
  state.SetItemsProcessed(state.iterations() * Points);
}
BENCHMARK(BM_ReadAndDraw)->Unit(benchmark::kMillisecond);

void ComparePixels(const TBench& b) {
  const QImage ours = b.Draw();
  if (!b.Burn()) {
    BenchCheckFailed("gdal_rasterize did not burn the points");
    return;
  }
  auto burnt = TGISLayerPixel::Open(b.Burnt, QStringLiteral("Burnt"));
  qint64 oursSet = 0, toolSet = 0, differ = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool o = ours.pixel(x, y) != qRgb(255, 255, 255);
      const bool t = burnt->Value(1, x, y) != 0;
      oursSet += o;
      toolSet += t;
      differ += o != t;
    }
  std::printf("pixels set: ours %lld, gdal_rasterize %lld, set by one side only %lld\n", (long long)oursSet,
              (long long)toolSet, (long long)differ);
  if (toolSet == 0 || double(differ) > kAllowedShare * double(toolSet))
    BenchCheckFailed("the drawn points differ from the burnt ones in " + std::to_string(differ) + " pixels");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  Points = TakeSizeArgument(argc, argv, "points", 100000);
  TBench& b = Bench();
  if (!b.Ready) {
    std::printf("ogr2ogr did not make the shapefile\n");
    return 1;
  }
  try {
    ComparePixels(b);
    if (BenchCheckFailedFlag()) return BenchExitStatus();
    if (rounds > 0) {
      std::vector<double> ratios;
      for (int r = 0; r < rounds; ++r) {
        double ours = 0, tool = 0;
        for (int side = 0; side < 2; ++side) {
          if ((side == 0) == (r % 2 == 0))
            ours = WallSecondsOf([&] { (void)b.Draw(); });
          else
            tool = WallSecondsOf([&] { b.Burn(); });
        }
        if (tool > 0) ratios.push_back(ours / tool);
        std::printf("round %d: read and draw %.3f s, gdal_rasterize %.3f s\n", r + 1, ours, tool);
      }
      std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
      std::printf("%d points, %d x %d: ours / gdal_rasterize = %.2f (median of %d rounds)\n", Points, kWidth, kHeight,
                  ratios[ratios.size() / 2], rounds);
    }
  } catch (const EQuarloError& e) {
    std::printf("failed: %s\n", qPrintable(e.Message()));
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
