// A page of 1,000 elements (--elements=N: N elements; texts, rectangles, circles, lines, polylines and symbols in equal
// numbers) drawn by the element tree onto a 96-pixel-per-inch raster page, beside a plain
// QPainter loop drawing the same shapes with the same pens, brushes and fonts. The paired
// rounds give the ratio element tree / QPainter loop. Before the benchmarks, whatever the
// filter, the page of one pass of the tree is compared with the loop's as ImageMagick reads
// them (bench/BenchPictures.h): more differing pixels than kAllowedShare of the loop's inked
// ones end the program with an error. QUARLO_BENCH_PICTURES names a folder that keeps both PNG files.
#include <benchmark/benchmark.h>

#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <random>

#include "BenchPictures.h"
#include "GraphicBenchPage.h"
#include "PairedRounds.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
using namespace bench_page;

// The share of the loop's inked pixels that the tree's page may differ in: 1.1 % at 1,000 and
// 10,000 elements (a glyph smoothed otherwise, a circle's edge two pixels apart); every second
// text left out gives 3.3 % and 2.0 % (at 10,000 elements the shapes cover most of the page).
constexpr double kAllowedShare = 0.015;

TBenchGraphic* Graphic() {
  static TQuarloPtr<TBenchGraphic> graphic = [] {
    auto g = TBenchGraphic::CreateRoot();
    TGClass_GraphicObjects* tree = g->Elements();
    bench_page::AddShapeElements(tree);
    return g;
  }();
  return graphic.get();
}

int TreeOnce() {
  QImage& image = RasterPage();
  image.fill(Qt::white);
  TPainterDC dc(image);
  TQL_DrawOptions options;
  options.ClipRect = TIntRect{0, 0, kPageW, kPageH};
  Graphic()->Elements()->DrawAll(&dc, nullptr, World(), options);
  return 0;
}

// The same shapes with a QPainter: a hairline black pen, the same fills, the font of the
// texts (Arial 8 points at the page scale), symbol 1 (a circle) as an ellipse.
int LoopOnce() {
  QImage& image = RasterPage();
  image.fill(Qt::white);
  QPainter p(&image);
  DrawShapesWithPainter(p);
  return 0;
}

void BM_ElementTree(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TreeOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
  if (qEnvironmentVariableIsSet("QUARLO_BENCH_PICTURE")) RasterPage().save(qEnvironmentVariable("QUARLO_BENCH_PICTURE"));
}

void BM_QPainterLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
}
}  // namespace

BENCHMARK(BM_ElementTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterLoop)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // --paired_rounds=N (default 11) and --elements=N (default 1,000) are this program's own.
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 11);
  kElements = TakeSizeArgument(argc, argv, "elements", 1000);
  const std::string label = std::to_string(kElements) + " elements: element tree / QPainter loop";
  RegisterGraphicElementClasses();
  RegisterQuarloClassTable({{TBenchGraphic::StaticClass(), QuarloNoForms, 60190}});
  StartGraphicBenchRegistries();
  Graphic();
  TreeOnce();
  const QImage tree = RasterPage().copy();
  LoopOnce();
  CheckPictureAgainstPeer((std::to_string(kElements) + " elements").c_str(), tree, RasterPage(), kAllowedShare,
                          qEnvironmentVariable("QUARLO_BENCH_PICTURES"));
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  RunGraphicBenchmarks(argc, argv, pairedRounds, label.c_str(), [] { return LoopOnce(); },
                       [] { return TreeOnce(); });
  StopGraphicBenchRegistries();
  return BenchExitStatus();
}
