// An A4 page at 300 dpi with a map of a 100,000-point shapefile made by ogr2ogr (EPSG 31467,
// random points): the map document draws the shown part off screen into the page, paired in
// rounds with gdal_rasterize burning the same file into a raster of the map's pixel size over
// the same extent. Both sides read the file and are timed by the wall clock, since the tool
// runs in a process of its own; each round's ratio is our time / the tool's time, and the
// printed figure is their median. The second drawing of the same part, from the kept
// picture, is timed beside it.
//
// The check, whatever the filter, before the timed passes: the map part of a drawn page
// against gdal_rasterize's raster (read by ImageMagick, its burnt pixels black on white), each
// marker matched by a burnt pixel at its place or one pixel beside it and each burnt pixel by
// a marker (bench/BenchPictures.h); a difference ends the program with status 1.
// QUARLO_BENCH_PICTURES names a folder that keeps the pictures.
//
//   bench_gis_layout [--paired_rounds=N] [--points=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "base/EXT_EXC.h"
#include "bench/BenchPictures.h"
#include "bench/BenchTools.h"
#include "bench/PairedRounds.h"
#include "gis/GISClasses.h"
#include "gis/kit/GISKit.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// A4 at 300 dpi; the map 180 x 250 mm at 15 mm from the page's left and top edges.
constexpr int kPageWidth = 2480, kPageHeight = 3508, kDpi = 300;
const QRect kMapPage(177, 177, 2126, 2953);
constexpr double kXMin = 3500000, kYMin = 5500000, kWidth = 18000, kHeight = 25000;
const TGIS_Extent kExtent{kXMin, kYMin, kXMin + kWidth, kYMin + kHeight};

struct TBench {
  QTemporaryDir Dir;
  QString Shp, Burnt;
  bool Ready = false;
  QImage Page{kPageWidth, kPageHeight, QImage::Format_ARGB32_Premultiplied};

  explicit TBench(int points) {
    Shp = MakeBenchPointsShapefile(Dir.path(), points, kXMin, kYMin, quint64(kWidth) * 100, quint64(kHeight) * 100, 100, 3);
    Burnt = Dir.filePath("burnt.tif");
    Ready = !Shp.isEmpty();
  }

  // Ours: read the file into the map's viewer and draw the page's map part; then the same
  // part again, from the kept picture. The seconds of the second drawing go to ASecond.
  void Draw(double* ASecond = nullptr) {
    TGISViewer viewer;
    std::shared_ptr<TGISLayer> layer = TGISLayerVector::Open(Shp, QStringLiteral("Points"));
    layer->Look.MarkerSize = -1;
    layer->Look.BrushColor = Qt::black;
    viewer.Add(layer);
    auto map = TGClass_EGIS_Map::CreateRoot();
    map->SetGISView(&viewer);
    auto layout = TGClass_EGIS_MapLayout::CreateRoot();
    layout->Extent()->SetUseUserCenter(true);
    layout->Extent()->SetUserCenterExtent(kExtent);
    TADC_EGISMapInfo info;
    info.ConnectLayout(layout.get());
    TADCDrawOptions options;
    options.MapInfo = &info;
    Page.fill(Qt::white);
    QPainter painter(&Page);
    QRect dest = kMapPage;
    map->DrawQuarloClass(&painter, kDpi, dest, kMapPage, &options);
    if (ASecond) *ASecond = WallSecondsOf([&] {
        QRect again = kMapPage;
        map->DrawQuarloClass(&painter, kDpi, again, kMapPage, &options);
      });
  }

  bool Burn() const {
    return RasterizeBenchShapefile(Shp, Burnt, kMapPage.width(), kMapPage.height(),
                                   kExtent.XMin, kExtent.YMin, kExtent.XMax, kExtent.YMax);
  }
};

int Points = 100000;
// The share of the burnt pixels the map part may differ in.
constexpr double kAllowedShare = 0.01;

// The check (see the head of the file).
void CheckAgainstTool(TBench& b) {
  b.Draw();
  if (!b.Burn()) {
    BenchCheckFailed("gdal_rasterize did not burn the points");
    return;
  }
  QTemporaryDir dir;
  const QString peer = dir.filePath(QStringLiteral("burnt.png"));
  if (!RunBenchTool("convert", {b.Burnt, "-negate", "-depth", "8", "PNG24:" + peer})) {
    BenchCheckFailed("ImageMagick did not read gdal_rasterize's raster");
    return;
  }
  CheckPictureAgainstPeer("the map part of the page", b.Page.copy(kMapPage).convertToFormat(QImage::Format_RGB32),
                          QImage(peer).convertToFormat(QImage::Format_RGB32), kAllowedShare,
                          qEnvironmentVariable("QUARLO_BENCH_PICTURES"));
}

TBench& Bench() {
  static TBench bench(Points);
  return bench;
}

void BM_ReadAndDrawPage(benchmark::State& state) {
  TBench& b = Bench();
  for (auto _ : state) b.Draw();
  state.SetItemsProcessed(state.iterations() * Points);
}
BENCHMARK(BM_ReadAndDrawPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  LoadAllStringResources();
  RegisterGISClasses();
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  Points = TakeSizeArgument(argc, argv, "points", 100000);
  TBench& b = Bench();
  if (!b.Ready) {
    std::printf("ogr2ogr did not make the shapefile\n");
    return 1;
  }
  try {
    CheckAgainstTool(b);
    if (BenchCheckFailedFlag()) return BenchExitStatus();
    if (rounds > 0) {
      std::vector<double> ratios, seconds;
      for (int r = 0; r < rounds; ++r) {
        double ours = 0, tool = 0, second = 0;
        for (int side = 0; side < 2; ++side) {
          if ((side == 0) == (r % 2 == 0))
            ours = WallSecondsOf([&] { b.Draw(&second); });
          else
            tool = WallSecondsOf([&] { b.Burn(); });
        }
        ours -= second;
        if (tool > 0) ratios.push_back(ours / tool);
        seconds.push_back(second);
        std::printf("round %d: read and draw %.3f s, again from the kept picture %.4f s, gdal_rasterize %.3f s\n",
                    r + 1, ours, second, tool);
      }
      std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
      std::nth_element(seconds.begin(), seconds.begin() + std::ptrdiff_t(seconds.size() / 2), seconds.end());
      std::printf("%d points, map %d x %d at %d dpi: ours / gdal_rasterize = %.2f, kept picture %.4f s (medians of %d rounds)\n",
                  Points, kMapPage.width(), kMapPage.height(), kDpi, ratios[ratios.size() / 2],
                  seconds[seconds.size() / 2], rounds);
    }
  } catch (const EQuarloError& e) {
    std::printf("failed: %s\n", qPrintable(e.Message()));
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return BenchExitStatus();
}
