// A borehole log of 2,000 layers (--layers=N; three signs, a fill colour and a text each, one
// filter) calculated and drawn by the log element onto a 96-pixel-per-inch raster page and
// into one PDF, beside a plain QPainter loop drawing the same rectangles with a pattern brush
// over their colour, and the same texts, at the same device places. The paired rounds give the
// ratios log element / QPainter loop for the raster page and for the PDF; the log's side
// includes its calculation (pictures, layout of the texts) each round.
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
#include "graphics/pages/TG_GraphicPage.h"

namespace {
using namespace bench_page;
using namespace logtest;

int gLayers = 2000;

constexpr quint32 kColours[3] = {0x80FFFF, 0x40C0FF, 0xC0FFC0};

TLogPicturesDouble& Pictures() {
  static TLogPicturesDouble pictures = [] {
    TLogPicturesDouble p;
    const qint32 signs[3] = {1, 6, 7};
    const double step = 200.0 / gLayers;  // 200 m in all: 2,000 page units at 1:1,000
    for (int i = 0; i < gLayers; ++i)
      p.Layers.append({i * step, (i + 1) * step, Sign(signs[i % 3], kColours[i % 3]), QStringLiteral("Layer %1").arg(i)});
    p.Filters.append({20, 40, 0x0000D0});
    return p;
  }();
  return pictures;
}

struct TBench {
  TQuarloPtr<TBenchGraphic> Graphic = TBenchGraphic::CreateRoot();
  TGClass_LogTestFrame* Frame = nullptr;
  TQuarloPtr<TGClass_DrawLog> LogPtr = TGClass_DrawLog::CreateRoot();
  TGClass_DrawLog* Log = LogPtr.get();
};

TBench& Bench() {
  static TBench b = [] {
    TBench x;
    x.Frame = AddItemOf<TGClass_LogTestFrame>(x.Graphic->Elements());
    x.Frame->SetElementPosition(50, 50, 2000, 2850);
    x.Frame->Scale->SetAutoScale(false);
    x.Frame->Scale->SetScale(1000);
    x.Log->ParentQuarlo = x.Frame;
    x.Log->SetElementPosition(100, 100, 1200, 2800);
    x.Log->IsMaster = true;
    x.Frame->Master = x.Log;
    x.Log->Graphic()->LogSpecialElements()->LogFilters()->SetDrawFilters(true);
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
}  // namespace

BENCHMARK(BM_LogRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // --paired_rounds=N (default 7) and --layers=N (default 2,000) are this program's own.
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 7);
  gLayers = TakeSizeArgument(argc, argv, "layers", 2000);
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
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", pairedRounds);
    std::printf("%-58s = %.2f\n", (std::to_string(gLayers) + " layers, raster: log / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return LoopRasterOnce(); }, [] { return LogRasterOnce(); }));
    std::printf("%-58s = %.2f\n", (std::to_string(gLayers) + " layers, PDF: log / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return LoopPdfOnce(); }, [] { return LogPdfOnce(); }));
  }
  benchmark::Shutdown();
  FreeTranslationTypesInstance();
  StopGraphicBenchRegistries();
  return 0;
}
