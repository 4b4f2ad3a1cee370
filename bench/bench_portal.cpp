// One portal image request: an A4 layout of 1,000 elements (the shapes of the drawing
// benchmark) found by name in the portal's layout folder, loaded into a fresh document,
// prepared from the request text and answered as a PNG at resolution 1000 (707 x 1000
// pixels). Paired with a plain loop that loads the same layout file, draws the same shapes
// with a QPainter into a QImage of the same size and writes it as PNG. The paired rounds
// give the ratio request / loop. Before the benchmarks, whatever the filter, the PNG of a
// request is compared with the loop's as ImageMagick reads them (bench/BenchPictures.h); a
// difference ends the program with status 1. QUARLO_BENCH_PICTURES names a folder that keeps
// both pictures.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchPictures.h"
#include "GraphicBenchPage.h"
#include "PairedRounds.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
using namespace bench_page;

constexpr int kResolution = 1000;
// The share of the loop's inked pixels the request's picture may differ in.
constexpr double kAllowedShare = 0.015;

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

QString LayoutFile() { return QDir(Folder().path()).filePath(QStringLiteral("Bench.QLO")); }

// The layout file, written once.
void WriteLayout() {
  TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
  g->SetIsLayout(true);
  bench_page::AddShapeElements(g->GetGraphicObjects());
  // On layer 1, the first layer of a new document, which is shown on every output.
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(g->GetGraphicObjects())) e->GetBasic()->SetLayer(1);
  g->SaveToFile(LayoutFile());
  PortalLayoutFolders() = {Folder().path()};
}

const QString& Request() {
  static const QString text = QStringLiteral(
                                  "[Params]\r\nEXECUTE=ProducePortalImage\r\nService=/portal\r\nServiceQuery=LAYOUT=Bench.QLO\r\n"
                                  "PageNumber=1\r\nLAYOUT=Bench.QLO\r\nScale=0\r\n[Image]\r\nImageType=11\r\nResolution=%1\r\n"
                                  "[Database]\r\nName=\r\n")
                                  .arg(kResolution);
  return text;
}

// The request: a fresh document, the layout by name, the request's state, the PNG.
QByteArray RequestPNG() {
  TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
  g->PORTAL_PrepareLayout(Request(), true, false, TPortalLayoutSource::ServiceRequest);
  const QByteArray png = g->PORTAL_ProduceImage(Request()).toByteArray();
  if (!png.startsWith("\x89PNG")) std::abort();
  return png;
}
int RequestOnce() { return int(RequestPNG().size()); }

// The loop: the same file loaded, the shapes drawn with a QPainter onto 707 x 1000 pixels,
// the PNG written.
QByteArray LoopPNG() {
  TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
  g->LoadFromFileExt(LayoutFile());
  const int h = kResolution, w = MulDiv(kPageW, kResolution, kPageH);
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    // The shapes are drawn in the 96-pixel-per-inch page's device coordinates.
    p.scale(w / double(MulDiv(kPageW, 96, 254)), h / double(MulDiv(kPageH, 96, 254)));
    DrawShapesWithPainter(p);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}
int LoopOnce() { return int(LoopPNG().size()); }

void BM_PortalImageRequest(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RequestOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_LoadDrawPNGLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopOnce());
  state.SetItemsProcessed(state.iterations() * kElements);
}
}  // namespace

BENCHMARK(BM_PortalImageRequest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDrawPNGLoop)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 11);
  RegisterGraphicDocumentClasses();
  StartGraphicBenchRegistries();
  if (!Folder().isValid()) return 1;
  WriteLayout();
  {
    const QImage request = QImage::fromData(RequestPNG(), "PNG"), loop = QImage::fromData(LoopPNG(), "PNG");
    std::printf("request image %d x %d, loop image %d x %d\n", request.width(), request.height(), loop.width(), loop.height());
    CheckPictureAgainstPeer("portal request", request.convertToFormat(QImage::Format_RGB32),
                            loop.convertToFormat(QImage::Format_RGB32), kAllowedShare,
                            qEnvironmentVariable("QUARLO_BENCH_PICTURES"));
  }
  if (BenchCheckFailedFlag()) {
    PortalLayoutFolders().clear();
    StopGraphicBenchRegistries();
    return BenchExitStatus();
  }
  RunGraphicBenchmarks(argc, argv, pairedRounds, "portal image request / load, draw, PNG loop", [] { return LoopOnce(); },
                       [] { return RequestOnce(); });
  PortalLayoutFolders().clear();
  StopGraphicBenchRegistries();
  return BenchExitStatus();
}
