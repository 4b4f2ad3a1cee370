// A borehole log of 2,000 layers of a metre at 1:200 (--layers=N; three signs of a loaded
// sign library, a fill colour and a text each, one filter) calculated and drawn by the log
// element, every page of its layout onto the one 96-pixel-per-inch raster page or into one
// PDF page, beside a plain QPainter loop drawing the same: the shapes and texts the log
// handed to its device context (its layers' colours and signs, outlines, texts and the
// filter), taken once in device units (bench/BenchCapture.h). The paired rounds give the
// ratios log element / QPainter loop for the raster page and for the PDF; the log's side
// includes its calculation (pictures, layout of the texts) each round.
//
// Beside the log a sample column of 2,000 samples (--samples=N) with a text each follows it
// over all the log's pages; its pairs are the sample column (calculation and the drawing of
// every page onto the one raster page or PDF) against a QPainter loop drawing the shapes and
// texts the column drew on those pages, taken the same way.
//
// Before the benchmarks the raster pages of the log and of the sample column are compared
// with their loops' (ImageMagick); a difference ends the program with an error.
// QUARLO_BENCH_PICTURES names a folder that keeps the compared pictures.
#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <string>

#include "bench/BenchCapture.h"
#include "bench/BenchPictures.h"
#include "bench/GraphicBenchPage.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/LogPicturesDouble.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_SignLib.h"

namespace {
using namespace bench_page;
using namespace logtest;

int gLayers = 2000;
int gSamples = 2000;

constexpr quint32 kColours[3] = {0x80FFFF, 0x40C0FF, 0xC0FFC0};

TLogPicturesDouble& Pictures() {
  static TLogPicturesDouble pictures = [] {
    TLogPicturesDouble p;
    // The signs of the sign library LoadSignLibrary() loads.
    const qint32 signs[3] = {1, 6, 7};
    // A metre a layer: 50 page units (19 pixels) at 1:200, thicker than the layer's border
    // and its text, so that each layer shows its colour and sign as in a drawn log.
    for (int i = 0; i < gLayers; ++i)
      p.Layers.append({double(i), double(i + 1), Sign(signs[i % 3], kColours[i % 3], 0x000000),
                       QStringLiteral("Layer %1").arg(i)});
    p.Filters.append({20, 40, 0x0000D0});
    const double sampleStep = double(gLayers) / gSamples;  // over the log's depth
    for (int i = 0; i < gSamples; ++i)
      p.Samples.append({i * sampleStep + sampleStep / 4, (i + 1) * sampleStep - sampleStep / 4,
                        QStringLiteral("Sample %1").arg(i), 0, kColours[i % 3], true});
    return p;
  }();
  return pictures;
}

// The sign library of the log's standard with the layers' three signs (a dot, a diagonal and
// a grid), as a location's library gives them; without it the signs' numbers draw no sign.
void LoadSignLibrary() {
  auto lib = TGClass_SignLib::CreateRoot();
  int line = 0;
  lib->CreateFromASCII({QStringLiteral("[Dot#1] [TYP1A] [FFFFFF] [100,100] [0]"), QStringLiteral("FullCircle=0,0,6"),
                        QStringLiteral("[Cross#6] [TYP3B]"), QStringLiteral("Line=0,0,100,100"),
                        QStringLiteral("[Grid#7] [TYP3B]"), QStringLiteral("Line=0,50,100,50"),
                        QStringLiteral("Line=50,0,50,100")},
                       QString(), 0, line);
  SignRegistry()->RefreshSignLib(TranslationTypesInstance()->GetSignTable(Pictures().Info.Standard), std::move(lib));
}

struct TBench {
  TQuarloPtr<TBenchGraphic> Graphic = TBenchGraphic::CreateRoot();
  TGClass_LogTestFrame* Frame = nullptr;
  TQuarloPtr<TGClass_DrawLog> LogPtr = TGClass_DrawLog::CreateRoot();
  TGClass_DrawLog* Log = LogPtr.get();
  TQuarloPtr<TGClass_DrawSamples> SamplesPtr = TGClass_DrawSamples::CreateRoot();
  TGClass_DrawSamples* Samples = SamplesPtr.get();
};

TBench& Bench() {
  static TBench b = [] {
    TBench x;
    // The first page is the one drawn (a new page counts from 0 until it is shown).
    x.Graphic->Page->PageInformation.CurrentPage = 1;
    x.Frame = AddItemOf<TGClass_LogTestFrame>(x.Graphic->Elements());
    x.Frame->SetElementPosition(50, 50, 2000, 2850);
    x.Frame->Scale->SetAutoScale(false);
    x.Frame->Scale->SetScale(200);  // 1 m is 50 page units
    x.Log->ParentQuarlo = x.Frame;
    x.Log->SetElementPosition(100, 100, 1200, 2800);
    x.Log->IsMaster = true;
    x.Frame->Master = x.Log;
    x.Log->Graphic()->LogSpecialElements()->LogFilters()->SetDrawFilters(true);
    x.Samples->ParentQuarlo = x.Frame;
    x.Samples->SetElementPosition(1350, 100, 600, 2800);
    // Symbols and texts only, as the loop draws them.
    x.Samples->Graphic()->SetDrawTicks(false);
    return x;
  }();
  return b;
}

// The share of a loop's inked pixels that may lack a like pixel within one pixel in the
// element's page, and the element's beyond the loop's: both draw the same shapes.
constexpr double kAllowedShare = 0.005;

// What the loops draw: the shapes and texts of the log and of the sample column, for the
// raster page and for the PDF.
struct TCaptured {
  std::vector<bench_capture::TShape> LogRaster, LogPdf, SamplesRaster, SamplesPdf;
  qint64 SamplesDrawn = 0;  // the samples the column drew over all pages (raster)
};
TCaptured& Captured() {
  static TCaptured c;
  return c;
}

void Calculate() {
  Bench().Log->CreateElementPictures();
  Bench().Log->CalcDraw(nullptr);
}

void CalculateSamples() {
  Bench().Samples->CreateElementPictures();
  Bench().Samples->CalcDraw(nullptr);
}

TQL_DrawOptions PrinterOptions() {
  TQL_DrawOptions options;
  options.OutDest = QLDT_Printer;
  return options;
}

// Draws every page of the log's layout with ADraw, the page set as the current one.
template <class F>
void ForEachPage(F ADraw) {
  const qint32 pages = Bench().Log->CALC_GetPageCount();
  for (qint32 p = 1; p <= pages; ++p) {
    Bench().Graphic->Page->PageInformation.CurrentPage = p;
    ADraw();
  }
  Bench().Graphic->Page->PageInformation.CurrentPage = 1;
}

// The shapes the log and the sample column hand to their device contexts (after their
// calculation), for the raster page and the PDF.
void Capture() {
  TQL_DrawOptions options;
  options.OutDest = QLDT_Printer;
  const TWO_System page = TWO_System::CreatePage(kPageW, kPageH);
  bench_capture::TCaptureDC logRaster, logPdf, samplesRaster, samplesPdf;
  logPdf.Pixels = samplesPdf.Pixels = 254;
  ForEachPage([&] { Bench().Log->DrawToDevice(&logRaster, nullptr, World(), options); });
  ForEachPage([&] { Bench().Log->DrawToDevice(&logPdf, nullptr, page, options); });
  TGClass_DrawSamples* s = Bench().Samples;
  ForEachPage([&] {
    s->DrawToDevice(&samplesRaster, nullptr, World(), PrinterOptions());
    Captured().SamplesDrawn += s->LastDrawnSamples.size();
  });
  ForEachPage([&] { s->DrawToDevice(&samplesPdf, nullptr, page, PrinterOptions()); });
  Captured().LogRaster = std::move(logRaster.Shapes);
  Captured().LogPdf = std::move(logPdf.Shapes);
  Captured().SamplesRaster = std::move(samplesRaster.Shapes);
  Captured().SamplesPdf = std::move(samplesPdf.Shapes);
}

int SamplesRasterOnce() {
  CalculateSamples();
  QImage& image = RasterPage();
  image.fill(Qt::white);
  TPainterDC dc(image);
  ForEachPage([&] { Bench().Samples->DrawToDevice(&dc, nullptr, World(), PrinterOptions()); });
  return 0;
}

int SampleLoopRasterOnce() {
  QImage& image = RasterPage();
  image.fill(Qt::white);
  QPainter p(&image);
  bench_capture::DrawShapes(p, Captured().SamplesRaster);
  return 0;
}

int SamplesPdfOnce() {
  CalculateSamples();
  return PdfOnce([](QPainter& p) {
    TPainterDC dc(p);
    const TWO_System page = TWO_System::CreatePage(kPageW, kPageH);
    ForEachPage([&] { Bench().Samples->DrawToDevice(&dc, nullptr, page, PrinterOptions()); });
  });
}

int SampleLoopPdfOnce() {
  return PdfOnce([](QPainter& p) { bench_capture::DrawShapes(p, Captured().SamplesPdf); });
}

int LogRasterOnce() {
  Calculate();
  QImage& image = RasterPage();
  image.fill(Qt::white);
  TPainterDC dc(image);
  TQL_DrawOptions options;
  options.OutDest = QLDT_Printer;
  ForEachPage([&] { Bench().Log->DrawToDevice(&dc, nullptr, World(), options); });
  return 0;
}

int LoopRasterOnce() {
  QImage& image = RasterPage();
  image.fill(Qt::white);
  QPainter p(&image);
  bench_capture::DrawShapes(p, Captured().LogRaster);
  return 0;
}

int LogPdfOnce() {
  Calculate();
  return PdfOnce([](QPainter& p) {
    TPainterDC dc(p);
    TQL_DrawOptions options;
    options.OutDest = QLDT_Printer;
    const TWO_System page = TWO_System::CreatePage(kPageW, kPageH);
    ForEachPage([&] { Bench().Log->DrawToDevice(&dc, nullptr, page, options); });
  });
}

int LoopPdfOnce() {
  return PdfOnce([](QPainter& p) { bench_capture::DrawShapes(p, Captured().LogPdf); });
}

void BM_LogRaster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LogRasterOnce());
  state.SetItemsProcessed(state.iterations() * gLayers);
  if (qEnvironmentVariableIsSet("QUARLO_BENCH_PICTURE")) RasterPage().save(qEnvironmentVariable("QUARLO_BENCH_PICTURE"));
}
void BM_LoopRaster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopRasterOnce());
  state.SetItemsProcessed(state.iterations() * gLayers);
}
void BM_LogPdf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LogPdfOnce());
  state.SetItemsProcessed(state.iterations() * gLayers);
}
void BM_LoopPdf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopPdfOnce());
  state.SetItemsProcessed(state.iterations() * gLayers);
}
void BM_SamplesRaster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SamplesRasterOnce());
  state.SetItemsProcessed(state.iterations() * gSamples);
}
void BM_SampleLoopRaster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SampleLoopRasterOnce());
  state.SetItemsProcessed(state.iterations() * gSamples);
}
}  // namespace

BENCHMARK(BM_LogRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SamplesRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleLoopRaster)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // --paired_rounds=N (default 7), --layers=N and --samples=N (default 2,000 each) are this
  // program's own.
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 7);
  gLayers = TakeSizeArgument(argc, argv, "layers", 2000);
  gSamples = TakeSizeArgument(argc, argv, "samples", 2000);
  RegisterGraphicColumnClasses();
  RegisterQuarloClassTable({{TBenchGraphic::StaticClass(), QuarloNoForms, 60472},
                            {TGClass_LogTestFrame::StaticClass(), QuarloNoForms, 60473}});
  StartGraphicBenchRegistries();
  CreateTranslationTypesInstance();
  LoadSignLibrary();
  TLogPicturesScope scope(Pictures());
  Calculate();
  if (!Bench().Log->CalcOK) {
    std::fprintf(stderr, "the log was not calculated (error %d)\n", int(Bench().Log->CalcError));
    return 1;
  }
  CalculateSamples();
  if (!Bench().Samples->CalcOK) {
    std::fprintf(stderr, "the sample column was not calculated (error %d)\n", int(Bench().Samples->CalcError));
    return 1;
  }
  Capture();
  if (Captured().SamplesDrawn != gSamples) {
    std::fprintf(stderr, "the sample column drew %lld of %d samples\n", (long long)Captured().SamplesDrawn, gSamples);
    return 1;
  }
  std::printf("%d layers: %zu shapes and texts; %d samples: %zu shapes and texts (raster pages)\n", gLayers,
              Captured().LogRaster.size(), gSamples, Captured().SamplesRaster.size());
  const QString folder = qEnvironmentVariable("QUARLO_BENCH_PICTURES");
  LogRasterOnce();
  const QImage log = RasterPage().copy();
  LoopRasterOnce();
  CheckPictureAgainstPeer((std::to_string(gLayers) + " layers").c_str(), log, RasterPage(), kAllowedShare, folder);
  SamplesRasterOnce();
  const QImage samples = RasterPage().copy();
  SampleLoopRasterOnce();
  CheckPictureAgainstPeer((std::to_string(gSamples) + " samples").c_str(), samples, RasterPage(), kAllowedShare,
                          folder);
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", pairedRounds);
    std::printf("%-58s = %.2f\n", (std::to_string(gLayers) + " layers, raster: log / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return LoopRasterOnce(); }, [] { return LogRasterOnce(); }));
    std::printf("%-58s = %.2f\n", (std::to_string(gLayers) + " layers, PDF: log / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return LoopPdfOnce(); }, [] { return LogPdfOnce(); }));
    std::printf("%-58s = %.2f\n", (std::to_string(gSamples) + " samples, raster: samples / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return SampleLoopRasterOnce(); }, [] { return SamplesRasterOnce(); }));
    std::printf("%-58s = %.2f\n", (std::to_string(gSamples) + " samples, PDF: samples / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return SampleLoopPdfOnce(); }, [] { return SamplesPdfOnce(); }));
  }
  benchmark::Shutdown();
  FreeTranslationTypesInstance();
  StopGraphicBenchRegistries();
  return BenchExitStatus();
}
