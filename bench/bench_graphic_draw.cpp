// A page of 1,000 elements (--elements=N: N elements; texts, rectangles, circles, lines, polylines and symbols in equal
// numbers) drawn by the element tree onto a 96-pixel-per-inch raster page, beside a plain
// QPainter loop drawing the same shapes with the same pens, brushes and fonts. The paired
// rounds give the ratio element tree / QPainter loop. The page of every pass of the tree, the
// timed ones of the benchmark library and of the paired rounds included, is compared with the
// loop's as ImageMagick reads them (bench/BenchPictures.h; a page like one compared before is
// not compared again): more differing pixels than kAllowedShare of the loop's inked ones, or a
// square of kTile pixels more than kTileShare of it unlike the other's, end the program with an
// error. QUARLO_BENCH_PICTURES names a folder that keeps the PNG files.
#include <benchmark/benchmark.h>

#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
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
// The share of a square of kTile x kTile pixels that may lack like pixels in the other page:
// what differs between the two is spread thin (the odd glyph or edge pixel), where a shape
// drawn wrong fills its squares (a 100 x 80 block fills 20 of them).
constexpr int kTile = 20;
constexpr double kTileShare = 0.35;

// The loop's page, the pictures of the tree already compared with it (by their bytes' hash),
// and the passes checked.
QImage gPeer;
QSet<size_t> gCompared;
int gTreePasses = 0;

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

// The check of one pass of the tree: its page against the loop's, unless a like page was
// compared before.
void CheckTreePass() {
  ++gTreePasses;
  const QImage& page = RasterPage();
  const size_t key = qHashBits(page.constBits(), size_t(page.sizeInBytes()));
  if (gCompared.contains(key)) return;
  gCompared.insert(key);
  CheckPictureAgainstPeer((std::to_string(kElements) + " elements, pass " + std::to_string(gTreePasses)).c_str(), page,
                          gPeer, kAllowedShare, qEnvironmentVariable("QUARLO_BENCH_PICTURES"), -1, kTileShare, kTile);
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
  for (auto _ : state) {
    benchmark::DoNotOptimize(TreeOnce());
    state.PauseTiming();
    CheckTreePass();
    state.ResumeTiming();
  }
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
  LoopOnce();
  gPeer = RasterPage().copy();
  TreeOnce();
  CheckTreePass();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  RunGraphicBenchmarksChecked(argc, argv, pairedRounds, label.c_str(), [] { return LoopOnce(); },
                              [] { return TreeOnce(); }, [] {}, [] { CheckTreePass(); });
  std::printf("passes of the tree checked: %d (%lld unlike pages compared with the loop's)\n", gTreePasses,
              static_cast<long long>(gCompared.size()));
  StopGraphicBenchRegistries();
  return BenchExitStatus();
}
