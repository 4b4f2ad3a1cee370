// A graphic of 10,000 elements (rectangles, lines, circles and texts in equal numbers) saved
// to a file, and loaded with its first calculation, beside a QDataStream that writes and
// reads the same values (kind, layer, position, size, text) to and from a file. The paired
// rounds give the ratios document / QDataStream for saving and for loading. Before the
// benchmarks, whatever the filter, a saved and loaded document must hold as many elements as
// the peer read values (the values it wrote), and its page must be the saved document's as
// ImageMagick reads them (bench/BenchPictures.h); else the program ends with status 1.
// QUARLO_BENCH_PICTURES names a folder that keeps the pictures.
#include <benchmark/benchmark.h>

#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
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

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}
QString GraphicPath() { return Folder().filePath(QStringLiteral("bench.qgf")); }
QString PeerPath() { return Folder().filePath(QStringLiteral("bench.dat")); }

int SaveOnce() {
  Document()->SaveToFile(GraphicPath());
  return 0;
}

TQuarloPtr<TGClass_Graphic> Loaded() {
  TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
  g->LoadFromFileExt(GraphicPath());
  return g;
}
int LoadOnce() { return Loaded()->GetGraphicObjects()->ElementCount(); }

int PeerSaveOnce() {
  QFile f(PeerPath());
  f.open(QIODevice::WriteOnly);
  QDataStream s(&f);
  s.setByteOrder(QDataStream::LittleEndian);
  s << qint32(kElements);
  for (const TValues& v : Values()) s << v.Kind << v.Layer << v.X << v.Y << v.W << v.H << v.Text;
  f.flush();
  f.close();
  return 0;
}

std::vector<TValues> gPeerRead;  // the values of the peer's last read

int PeerLoadOnce() {
  QFile f(PeerPath());
  f.open(QIODevice::ReadOnly);
  QDataStream s(&f);
  s.setByteOrder(QDataStream::LittleEndian);
  qint32 n = 0;
  s >> n;
  std::vector<TValues> values(size_t(qBound(0, n, kElements)));
  for (TValues& v : values) s >> v.Kind >> v.Layer >> v.X >> v.Y >> v.W >> v.H >> v.Text;
  const int read = int(values.size());
  gPeerRead = std::move(values);
  return read;
}

void CheckSaveAndLoad() {
  SaveOnce();
  const TQuarloPtr<TGClass_Graphic> loaded = Loaded();
  PeerSaveOnce();
  PeerLoadOnce();
  const int elements = loaded->GetGraphicObjects()->ElementCount();
  bool same = gPeerRead.size() == Values().size();
  for (size_t i = 0; same && i < gPeerRead.size(); ++i) {
    const TValues &a = gPeerRead[i], &b = Values()[i];
    same = a.Kind == b.Kind && a.Layer == b.Layer && a.X == b.X && a.Y == b.Y && a.W == b.W && a.H == b.H &&
           a.Text == b.Text;
  }
  std::printf("loaded: %d elements; the peer read %zu values%s\n", elements, gPeerRead.size(),
              same ? ", those it wrote" : ", not those it wrote");
  if (!same || elements != int(gPeerRead.size()))
    BenchCheckFailed("the loaded document holds " + std::to_string(elements) + " elements, the peer read " +
                     std::to_string(gPeerRead.size()) + " values");
  CheckPictureAgainstPeer("loaded page", loaded->CreateBitmap(1000), Document()->CreateBitmap(1000), 0,
                          qEnvironmentVariable("QUARLO_BENCH_PICTURES"));
}

void BM_GraphicSave(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SaveOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
}
void BM_GraphicLoadAndCalculate(benchmark::State& state) {
  SaveOnce();
  for (auto _ : state) benchmark::DoNotOptimize(LoadOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
}
void BM_QDataStreamWrite(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PeerSaveOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
}
void BM_QDataStreamRead(benchmark::State& state) {
  PeerSaveOnce();
  for (auto _ : state) benchmark::DoNotOptimize(PeerLoadOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
}
}  // namespace

BENCHMARK(BM_GraphicSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicLoadAndCalculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QDataStreamWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QDataStreamRead)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 7);
  StartGraphicDocumentBench();
  Document();
  CheckSaveAndLoad();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", pairedRounds);
    std::printf("%-58s = %.2f\n", "10,000 elements saved: document / QDataStream",
                PairedRatio(pairedRounds, [] { return PeerSaveOnce(); }, [] { return SaveOnce(); }));
    SaveOnce();
    std::printf("%-58s = %.2f\n", "10,000 elements loaded and calculated: document / QDataStream",
                PairedRatio(pairedRounds, [] { return PeerLoadOnce(); }, [] { return LoadOnce(); }));
  }
  benchmark::Shutdown();
  FreeStdBrushStyles();
  FreeStdPenStyles();
  return BenchExitStatus();
}
