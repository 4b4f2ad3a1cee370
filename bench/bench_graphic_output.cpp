// A page of 1,000 elements (the shapes of the drawing benchmark: texts, rectangles, circles,
// lines, polylines and symbols in equal numbers) written to PDF by the graphic document
// (the page recorded once and replayed into the PDF writer), beside QPdfWriter with a
// plain QPainter loop drawing the same shapes. The paired rounds give the ratio document /
// QPainter loop.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QPainter>
#include <cstdio>
#include <random>

#include "BenchPictures.h"
#include "GraphicBenchPage.h"
#include "PairedRounds.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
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

// The share of the loop's inked pixels the document's PDF may differ in.
constexpr double kAllowedShare = 0.015;

TGClass_Graphic* Graphic() {
  static TQuarloPtr<TGClass_Graphic> graphic = [] {
    auto g = TGClass_Graphic::CreateRoot();
    TGClass_GraphicObjects* tree = g->GetGraphicObjects();
    bench_page::AddShapeElements(tree);
    // On layer 1, the first layer of a new document, which is shown on every output (on
    // layer 0 the document's PDF page stays white).
    for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(tree)) e->GetBasic()->SetLayer(1);
    return g;
  }();
  return graphic.get();
}

// The PDF of the last pass of each side (for the check).
QByteArray gDocumentPdf, gLoopPdf;

int TreeOnce() {
  gDocumentPdf = Graphic()->WriteToPDFStream();
  return int(gDocumentPdf.size());
}

// The same shapes with a QPainter: a hairline black pen, the same fills, the font of the
// texts (Arial 8 points at the page scale), symbol 1 (a circle) as an ellipse.
int LoopOnce() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter p(&writer);
  // The device of the recorded page (96 pixels per inch) onto the writer's page.
  p.scale(writer.width() / double(MulDiv(kPageW, 96, 254)), writer.height() / double(MulDiv(kPageH, 96, 254)));
  DrawShapesWithPainter(p);
  p.end();
  gLoopPdf = bytes;
  return 0;
}

void BM_DocumentPDF(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TreeOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_QPdfWriterLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
}
}  // namespace

BENCHMARK(BM_DocumentPDF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPdfWriterLoop)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 11);
  RegisterGraphicDocumentClasses();
  StartGraphicBenchRegistries();
  Graphic();
  // The check, whatever the filter: the PDF of a pass of the document against the loop's, as
  // pdftoppm renders them at 96 pixels per inch (bench/BenchPictures.h); a difference ends the
  // program with status 1. QUARLO_BENCH_PICTURES names a folder that keeps the files.
  TreeOnce();
  LoopOnce();
  CheckPdfAgainstPeer("1,000 elements PDF", gDocumentPdf, gLoopPdf, kAllowedShare,
                      qEnvironmentVariable("QUARLO_BENCH_PICTURES"));
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  RunGraphicBenchmarks(argc, argv, pairedRounds, "1,000 elements to PDF: document / QPdfWriter loop", [] { return LoopOnce(); },
                       [] { return TreeOnce(); });
  StopGraphicBenchRegistries();
  return BenchExitStatus();
}
