// A borehole log of 2,000 layers (--layers=N; three signs, a fill colour and a text each, one
// filter) calculated and drawn by the log element onto a 96-pixel-per-inch raster page and
// into one PDF, beside a plain QPainter loop drawing the same rectangles with a pattern brush
// over their colour, and the same texts, at the same device places. The paired rounds give the
// ratios log element / QPainter loop for the raster page and for the PDF; the log's side
// includes its calculation (pictures, layout of the texts) each round.
//
// Beside the log a sample column of 2,000 samples (--samples=N) with a text each follows it
// over all the log's pages; its pairs are the sample column (calculation and the drawing of
// every page onto the one raster page or PDF) against a QPainter loop drawing the same symbol
// rectangles and texts at the same places.
#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <string>

#include "bench/GraphicBenchPage.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/LogPicturesDouble.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/pages/TG_GraphicPage.h"

namespace {
using namespace bench_page;
using namespace logtest;

int gLayers = 2000;
int gSamples = 2000;

constexpr quint32 kColours[3] = {0x80FFFF, 0x40C0FF, 0xC0FFC0};

TLogPicturesDouble& Pictures() {
  static TLogPicturesDouble pictures = [] {
    TLogPicturesDouble p;
    const qint32 signs[3] = {1, 6, 7};
    const double step = 200.0 / gLayers;  // 200 m in all: 2,000 page units at 1:1,000
    for (int i = 0; i < gLayers; ++i)
      p.Layers.append({i * step, (i + 1) * step, Sign(signs[i % 3], kColours[i % 3]), QStringLiteral("Layer %1").arg(i)});
    p.Filters.append({20, 40, 0x0000D0});
    const double sampleStep = 200.0 / gSamples;
    for (int i = 0; i < gSamples; ++i)
      p.Samples.append({i * sampleStep + sampleStep / 4, (i + 1) * sampleStep - sampleStep / 4,
                        QStringLiteral("Sample %1").arg(i), 0, kColours[i % 3], true});
    return p;
  }();
  return pictures;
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
    x.Frame->Scale->SetScale(1000);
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

// The rectangles and texts the log draws, in page units.
struct TLoopItem {
  QRect R;
  quint32 Colour;
  QString Text;
  qint32 TextY;
};

std::vector<TLoopItem>& LoopItems() {
  static std::vector<TLoopItem> items = [] {
    std::vector<TLoopItem> v;
    TGClass_DrawLog* log = Bench().Log;
    const qint32 left = log->GetBasic()->BeginPX(), right = log->GetBasic()->XPos() + log->InnerRight;
    for (int i = 0; i < log->PictCount(); ++i) {
      double a = 0, z = 0;
      TIntRect r;
      log->CalculateLayerY(log->GetPageBeg(1), log->GetPageEnd(1), log->PictHG(i), log->PictLG(i), log->OutScale(), a, z,
                           r);
      v.push_back({QRect(QPoint(left, r.Top), QPoint(right, r.Bottom)), kColours[i % 3], log->GetLayerText(i), r.Bottom});
    }
    return v;
  }();
  return items;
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

// The symbol rectangles and texts the sample column draws, in page units.
struct TSampleLoopItem {
  QRect Symbol;
  quint32 Colour;
  QRect Text;
  QString TheText;
};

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

std::vector<TSampleLoopItem>& SampleLoopItems() {
  static std::vector<TSampleLoopItem> items = [] {
    std::vector<TSampleLoopItem> v;
    TGClass_DrawSamples* s = Bench().Samples;
    QImage& image = RasterPage();
    TPainterDC dc(image);
    ForEachPage([&] {
      s->DrawToDevice(&dc, nullptr, World(), PrinterOptions());
      for (qsizetype i = 0; i < s->LastSymbolRects.size() && i < s->LastTextRects.size(); ++i) {
        const TIntRect& r = s->LastSymbolRects[i];
        const TIntRect& t = s->LastTextRects[i];
        const qint32 n = s->LastDrawnSamples.value(i);
        v.push_back({QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)), kColours[n % 3],
                     QRect(QPoint(t.Left, t.Top), QPoint(t.Right, t.Bottom)), s->GetPRBTxt(n)});
      }
    });
    return v;
  }();
  return items;
}

void SampleLoopDraw(QPainter& p, const TWO_System& page) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(std::max(1, page.ConWS(30)));
  p.setFont(font);
  p.setPen(QPen(Qt::black, 0));
  for (const TSampleLoopItem& it : SampleLoopItems()) {
    const QRect d(QPoint(page.ConWX(it.Symbol.left()), page.ConWY(it.Symbol.top())),
                  QPoint(page.ConWX(it.Symbol.right()), page.ConWY(it.Symbol.bottom())));
    p.fillRect(d.normalized(), QColor(int(it.Colour & 0xFF), int((it.Colour >> 8) & 0xFF), int(it.Colour >> 16)));
    p.drawRect(d.normalized());
    const QRect t(QPoint(page.ConWX(it.Text.left()), page.ConWY(it.Text.top())),
                  QPoint(page.ConWX(it.Text.right()), page.ConWY(it.Text.bottom())));
    p.drawText(t.normalized(), Qt::TextWordWrap, it.TheText);
  }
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
  SampleLoopDraw(p, World());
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
  return PdfOnce([](QPainter& p) { SampleLoopDraw(p, TWO_System::CreatePage(kPageW, kPageH)); });
}

void LoopDraw(QPainter& p, const TWO_System& page) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(std::max(1, page.ConWS(30)));
  p.setFont(font);
  p.setPen(QPen(Qt::black, 0));
  const Qt::BrushStyle patterns[3] = {Qt::Dense6Pattern, Qt::BDiagPattern, Qt::CrossPattern};
  int i = 0;
  for (const TLoopItem& it : LoopItems()) {
    const QRect d(QPoint(page.ConWX(it.R.left()), page.ConWY(it.R.top())),
                  QPoint(page.ConWX(it.R.right()), page.ConWY(it.R.bottom())));
    p.fillRect(d.normalized(), QColor(int(it.Colour & 0xFF), int((it.Colour >> 8) & 0xFF), int(it.Colour >> 16)));
    p.fillRect(d.normalized(), QBrush(Qt::black, patterns[i++ % 3]));
    p.drawRect(d.normalized());
    p.drawText(QPoint(page.ConWX(it.R.right() + 70), page.ConWY(it.TextY)), it.Text);
  }
}


int LogRasterOnce() {
  Calculate();
  QImage& image = RasterPage();
  image.fill(Qt::white);
  TPainterDC dc(image);
  TQL_DrawOptions options;
  options.OutDest = QLDT_Printer;
  Bench().Log->DrawToDevice(&dc, nullptr, World(), options);
  return 0;
}

int LoopRasterOnce() {
  QImage& image = RasterPage();
  image.fill(Qt::white);
  QPainter p(&image);
  LoopDraw(p, World());
  return 0;
}

int LogPdfOnce() {
  Calculate();
  return PdfOnce([](QPainter& p) {
    TPainterDC dc(p);
    TQL_DrawOptions options;
    options.OutDest = QLDT_Printer;
    Bench().Log->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(kPageW, kPageH), options);
  });
}

int LoopPdfOnce() { return PdfOnce([](QPainter& p) { LoopDraw(p, TWO_System::CreatePage(kPageW, kPageH)); }); }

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
  TLogPicturesScope scope(Pictures());
  Calculate();
  if (!Bench().Log->CalcOK) {
    std::fprintf(stderr, "the log was not calculated (error %d)\n", int(Bench().Log->CalcError));
    return 1;
  }
  LoopItems();
  CalculateSamples();
  if (!Bench().Samples->CalcOK) {
    std::fprintf(stderr, "the sample column was not calculated (error %d)\n", int(Bench().Samples->CalcError));
    return 1;
  }
  if (SampleLoopItems().size() != size_t(gSamples)) {
    std::fprintf(stderr, "the sample column drew %zu of %d samples\n", SampleLoopItems().size(), gSamples);
    return 1;
  }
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
  return 0;
}
