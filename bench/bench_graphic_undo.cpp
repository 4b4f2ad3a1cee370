// One edit with its undo step on a graphic of 10,000 elements (rectangles, lines, circles and
// texts in equal numbers): an element moves and the whole document is written into a new
// undo step, beside a QDataStream that writes the same values (kind, layer, position, size,
// text) into memory. The paired rounds give the ratio undo step / QDataStream. Before the
// benchmarks, whatever the filter, an edit stored as a step the same way is undone and redone:
// the page after the undo must be the page before the edit, and after the redo the edited
// page, as ImageMagick reads them (bench/BenchPictures.h); else the program ends with status 1.
// QUARLO_BENCH_PICTURES names a folder that keeps the pictures.
#include <benchmark/benchmark.h>

#include <QDataStream>
#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>

#include "BenchPictures.h"
#include "GraphicBenchDocument.h"
#include "PairedRounds.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

using namespace benchgraphic;

namespace {


int EditOnce() {
  static int n = 0;
  TGClass_Graphic* d = Document(true);
  TGClass_GraphicElementar* e = d->GetGraphicObjects()->Element(n++ % kElements);
  e->MoveBy(1, 0);
  d->IsBadGraph = true;
  return d->StoreToBackStream(QString(), QX_StepMove) ? 1 : 0;
}

int PeerWriteOnce() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QDataStream s(&buffer);
  s.setByteOrder(QDataStream::LittleEndian);
  s << qint32(kElements);
  for (const TValues& v : Values()) s << v.Kind << v.Layer << v.X << v.Y << v.W << v.H << v.Text;
  return int(bytes.size());
}

// The check: one element moved 20 mm and stored as a step, undone and redone, then undone
// again (the document as it was for the benchmarks).
void CheckUndoAndRedo() {
  TGClass_Graphic* d = Document(true);
  const QString folder = qEnvironmentVariable("QUARLO_BENCH_PICTURES");
  const QImage before = d->CreateBitmap(1000);
  TGClass_GraphicElementar* e = d->GetGraphicObjects()->Element(kElements / 2);
  e->MoveBy(200, 0);
  d->IsBadGraph = true;
  if (!d->StoreToBackStream(QString(), QX_StepMove)) BenchCheckFailed("the edit's step was not stored");
  const QImage edited = d->CreateBitmap(1000);
  if (edited == before) BenchCheckFailed("the edit does not show on the page");
  if (!d->UndoBackStep()) BenchCheckFailed("the step was not undone");
  CheckPictureAgainstPeer("undone page", d->CreateBitmap(1000), before, 0, folder);
  if (!d->RedoBackStep()) BenchCheckFailed("the step was not redone");
  CheckPictureAgainstPeer("redone page", d->CreateBitmap(1000), edited, 0, folder);
  if (!d->UndoBackStep()) BenchCheckFailed("the step was not undone again");
}

void BM_EditWithUndoStep(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EditOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
}
void BM_QDataStreamWriteToMemory(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PeerWriteOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
}
}  // namespace

BENCHMARK(BM_EditWithUndoStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QDataStreamWriteToMemory)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 7);
  StartGraphicDocumentBench();
  Document(true);
  CheckUndoAndRedo();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", pairedRounds);
    std::printf("%-58s = %.2f\n", "10,000 elements, one edit and its undo step / QDataStream",
                PairedRatio(pairedRounds, [] { return PeerWriteOnce(); }, [] { return EditOnce(); }));
  }
  benchmark::Shutdown();
  FreeStdBrushStyles();
  FreeStdPenStyles();
  return BenchExitStatus();
}
