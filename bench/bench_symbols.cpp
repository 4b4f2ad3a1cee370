// 10,000 rotated point symbols of the standard library drawn into world rectangles on a
// raster page, a recorded page and a PDF page: time per symbol and pens selected per symbol.
// bench/bench_symbols_peer.py draws the same scatter with matplotlib for comparison.
//
// Before the benchmarks, whatever the filter, the pages the timed passes draw are checked
// against a bare QPainter loop drawing the shapes the symbols hand to their device context
// (taken once, bench/BenchCapture.h): the raster page and the recorded page played back onto
// a raster as ImageMagick reads them, and the PDF page as poppler's pdftoppm renders it beside
// the loop's PDF (bench/BenchPictures.h); a difference ends the program with status 1.
// QUARLO_BENCH_PICTURES names a folder that keeps the compared files.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QPicture>
#include <random>

#include "bench/BenchCapture.h"
#include "bench/BenchPictures.h"
#include "graphics/primitives/GraphicPrimitiveClasses.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolDraw.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/World.h"

namespace {
constexpr int kSymbols = 10000;
constexpr int kPage = 1600;  // device units of the square page
constexpr int kSize = 14;    // symbol box

struct TPlaced {
  TQuarloPtr<TGClass_GraphicSymbol> Symbol;
  qint32 X, Y;
};

// Symbols 1..15 of the standard library at random places and angles, fitted, blue outline
// and orange fill.
const std::vector<TPlaced>& Placed() {
  static const std::vector<TPlaced> placed = [] {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> pos(0, kPage - kSize), angle(1, 3599), number(1, 15);
    std::vector<TPlaced> v;
    v.reserve(kSymbols);
    for (int i = 0; i < kSymbols; ++i) {
      TQuarloPtr<TGClass_GraphicSymbol> s = TGClass_GraphicSymbol::CreateRoot();
      s->SymbolDefs()->SetIndex(quint16(number(gen)));
      s->SymbolDefs()->SetSymbolAngle(quint16(angle(gen)));
      s->SignOutLine()->OutLine()->SetColor(0x800000);
      s->SignOutLine()->Sign()->Colors()->SetSignColor(0x0080FF);
      v.push_back({std::move(s), pos(gen), pos(gen)});
    }
    return v;
  }();
  return placed;
}

void DrawAll(TDeviceContext& dc) {
  const TWO_System page = TWO_System::CreatePage(kPage, kPage);
  for (const TPlaced& p : Placed()) DrawSymbolToWorld(&dc, nullptr, p.Symbol.get(), page, 0, p.X, p.Y, kSize, kSize);
}

void SetCounters(benchmark::State& state) {
  TRecordingDC dc;
  DrawAll(dc);
  const double pens = double(dc.CallsNamed({QStringLiteral("SelectPen")}).size());
  state.counters["pens_per_symbol"] = pens / kSymbols;
  state.counters["us_per_symbol"] = benchmark::Counter(
      double(kSymbols) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * kSymbols);
}

// One pass of each side of the check: the raster page, the recorded page, the PDF.
QImage RasterOnce() {
  QImage image(kPage, kPage, QImage::Format_RGB32);
  image.fill(Qt::white);
  TPainterDC dc(image);
  DrawAll(dc);
  return image;
}
QPicture RecordedOnce() {
  QPicture picture;
  TPainterDC dc(picture);
  DrawAll(dc);
  return picture;
}
// A PDF page of the writer the benchmark uses, drawn by ADraw.
template <class F>
QByteArray PdfOf(F ADraw) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(96);
    ADraw(pdf);
  }
  return buffer.data();
}
QByteArray PdfOnce() {
  return PdfOf([](QPdfWriter& pdf) {
    TPainterDC dc(pdf);
    DrawAll(dc);
  });
}

// The shapes the symbols hand to their device context, drawn by a bare QPainter loop.
const std::vector<bench_capture::TShape>& Shapes() {
  static const std::vector<bench_capture::TShape> shapes = [] {
    bench_capture::TCaptureDC dc;
    DrawAll(dc);
    return std::move(dc.Shapes);
  }();
  return shapes;
}
QImage LoopRaster() {
  QImage image(kPage, kPage, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  bench_capture::DrawShapes(p, Shapes());
  return image;
}

// The first page of a PDF as pdftoppm renders it at 96 pixels per inch; null when it did not run.
QImage PdfPage(const QByteArray& APdf, const QString& AFolder, const QString& AName) {
  const QString pdf = AFolder + u'/' + AName + QStringLiteral(".pdf"), png = AFolder + u'/' + AName;
  QFile f(pdf);
  if (!f.open(QIODevice::WriteOnly) || f.write(APdf) != APdf.size()) return {};
  f.close();
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                       QStringLiteral("96"), pdf, png});
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The share of the loop's inked pixels a page may differ in.
constexpr double kAllowedShare = 0.005;

void CheckAgainstLoop() {
  QTemporaryDir temporary;
  const QString kept = qEnvironmentVariable("QUARLO_BENCH_PICTURES");
  const QString folder = kept.isEmpty() ? temporary.path() : kept;
  QDir().mkpath(folder);
  std::printf("%d symbols: %zu shapes\n", kSymbols, Shapes().size());
  const QImage loop = LoopRaster();
  CheckPictureAgainstPeer("symbols raster", RasterOnce(), loop, kAllowedShare, folder);
  QImage played(kPage, kPage, QImage::Format_RGB32);
  played.fill(Qt::white);
  {
    const QPicture recorded = RecordedOnce();
    QPainter p(&played);
    p.drawPicture(0, 0, recorded);
  }
  CheckPictureAgainstPeer("symbols recorded", played, loop, kAllowedShare, folder);
  const QImage pdf = PdfPage(PdfOnce(), folder, QStringLiteral("symbols"));
  const QImage loopPdf = PdfPage(PdfOf([](QPdfWriter& w) {
                                   QPainter p(&w);
                                   bench_capture::DrawShapes(p, Shapes());
                                 }),
                                 folder, QStringLiteral("loop"));
  if (pdf.isNull() || loopPdf.isNull())
    BenchCheckFailed("pdftoppm did not render the PDFs");
  else
    CheckPictureAgainstPeer("symbols PDF", pdf, loopPdf, kAllowedShare, folder);
}

void BM_SymbolsRaster(benchmark::State& state) {
  QImage image(kPage, kPage, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    TPainterDC dc(image);
    DrawAll(dc);
  }
  SetCounters(state);
  if (qEnvironmentVariableIsSet("QUARLO_BENCH_PICTURE")) image.save(qEnvironmentVariable("QUARLO_BENCH_PICTURE"));
}

void BM_SymbolsRecorded(benchmark::State& state) {
  for (auto _ : state) {
    QPicture picture;
    TPainterDC dc(picture);
    DrawAll(dc);
  }
  SetCounters(state);
}

void BM_SymbolsPdf(benchmark::State& state) {
  qint64 bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&buffer);
      pdf.setResolution(96);
      TPainterDC dc(pdf);
      DrawAll(dc);
    }
    bytes = buffer.data().size();
  }
  SetCounters(state);
  state.counters["pdf_bytes"] = double(bytes);
}

void BM_SymbolsRecordingDC(benchmark::State& state) {
  for (auto _ : state) {
    TRecordingDC dc;
    DrawAll(dc);
    benchmark::DoNotOptimize(dc.Calls.size());
  }
  SetCounters(state);
}
}  // namespace

BENCHMARK(BM_SymbolsRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolsRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolsPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolsRecordingDC)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  RegisterGraphicPrimitiveClasses();
  InitStdColorPalette();
  InitStdPenStyles();
  InitStdBrushStyles();
  SetSystemLibraryFolderHook([] { return QString(); });
  InitSymbolRegistry();
  CheckAgainstLoop();
  if (!BenchCheckFailedFlag()) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  FreeSymbolRegistry();
  return BenchExitStatus();
}
