// A page of 1,000 elements (--elements=N: N elements; texts, rectangles, circles, lines, polylines and symbols in equal
// numbers) drawn by the element tree onto a 96-pixel-per-inch raster page, beside a plain
// QPainter loop drawing the same shapes with the same pens, brushes and fonts. The paired
// rounds give the ratio element tree / QPainter loop.
#include <benchmark/benchmark.h>

#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <random>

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
  RunGraphicBenchmarks(argc, argv, pairedRounds, label.c_str(), [] { return LoopOnce(); },
                       [] { return TreeOnce(); });
  StopGraphicBenchRegistries();
  return 0;
}
