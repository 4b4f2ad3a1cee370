// A report of 10,000 rows (--rows=N) and 10 columns in the report-table element: generated
// from its grid report into the laid-out table, laid out over pages and drawn page by page
// onto a 96-pixel-per-inch raster page, beside a bare QPainter loop drawing the same pages:
// the title row, the grid lines and the wrapped cell texts' lines as the element handed them
// to its device context, page by page (taken once in device units, bench/BenchCapture.h).
// The paired rounds give the ratio element / QPainter loop; the element's side includes its
// generation and layout each round. Before the benchmarks the element's last page is compared
// with the loop's (ImageMagick); a difference ends the program with an error.
// QUARLO_BENCH_PICTURES names a folder that keeps the compared pictures.
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchCapture.h"
#include "bench/BenchPictures.h"
#include "bench/GraphicBenchPage.h"
#include "bench/PairedRounds.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/reports/GraphicReportClasses.h"
#include "graphics/reports/TG_DrawReport.h"
#include "graphics/reports/TG_ReportPages.h"
#include "platform/DeviceContext.h"

namespace {
using namespace bench_page;

int gRows = 10000;
constexpr int kColumns = 10;

// The share of the loop's inked pixels that may lack a like pixel within one pixel in the
// element's page, and the element's beyond the loop's: both draw the same shapes and texts.
constexpr double kAllowedShare = 0.005;

struct TBench {
  TQuarloPtr<TBenchGraphic> Graphic = TBenchGraphic::CreateRoot();
  TGClass_DrawReport* Element = nullptr;
  TQuarloPtr<TGClass_GReport> Grid;
  std::vector<std::vector<bench_capture::TShape>> Pages;  // what the loop draws, page by page
};

TBench& Bench() {
  static TBench b = [] {
    TBench x;
    x.Graphic->Page->PageInformation.CurrentPage = 1;
    x.Element = AddItemOf<TGClass_DrawReport>(x.Graphic->Elements());
    x.Element->SetElementPosition(100, 100, 1900, 2700);
    TGClass_Report* r = x.Element->Report();
    r->ReportLayout()->HorLines()->SetColor(0x808080);
    TGClass_ReportCols* cols = r->ReportCols();
    cols->FreeAll();
    for (int c = 0; c < kColumns; ++c) {
      TGClass_ReportCol* col = cols->AddColumn();
      col->ColParams()->SetColumnTitle(QStringLiteral("Column %1").arg(c + 1));
      col->ColParams()->SetColumnWidth(190);
    }
    x.Grid = TGClass_GReport::CreateRoot();
    for (int c = 0; c < kColumns; ++c) x.Grid->Columns()->AddColumn();
    for (int i = 0; i < gRows; ++i)
      for (int c = 0; c < kColumns; ++c)
        x.Grid->ColumnCells(c)->AddCell()->SetCellText(
            c % 3 == 2 ? QStringLiteral("silt, sandy %1 stiff").arg(i) : QStringLiteral("R%1C%2").arg(i).arg(c));
    return x;
  }();
  return b;
}

TQL_DrawOptions PrinterOptions() {
  TQL_DrawOptions options;
  options.OutDest = QLDT_Printer;
  return options;
}

// Generation into the laid-out table and the layout over pages.
void GenerateAndLayout() {
  Bench().Element->LayoutGReport(Bench().Grid.get());
  Bench().Element->CalcDraw(nullptr);
}

int ElementOnce() {
  GenerateAndLayout();
  QImage& image = RasterPage();
  const qint32 pages = Bench().Element->CALC_GetPageCount();
  for (qint32 page = 1; page <= pages; ++page) {
    Bench().Graphic->Page->PageInformation.CurrentPage = page;
    image.fill(Qt::white);
    TPainterDC dc(image);
    Bench().Element->DrawToDevice(&dc, nullptr, World(), PrinterOptions());
  }
  return int(pages);
}

int LoopOnce() {
  QImage& image = RasterPage();
  for (const std::vector<bench_capture::TShape>& page : Bench().Pages) {
    image.fill(Qt::white);
    QPainter p(&image);
    bench_capture::DrawShapes(p, page);
  }
  return int(Bench().Pages.size());
}

// The shapes and texts the element draws on every page, in device pixels.
void CollectLoopShapes() {
  TGClass_DrawReport* e = Bench().Element;
  const qint32 pages = e->CALC_GetPageCount();
  Bench().Pages.assign(size_t(pages), {});
  for (qint32 page = 1; page <= pages; ++page) {
    Bench().Graphic->Page->PageInformation.CurrentPage = page;
    bench_capture::TCaptureDC dc;
    e->DrawToDevice(&dc, nullptr, World(), PrinterOptions());
    Bench().Pages[size_t(page - 1)] = std::move(dc.Shapes);
  }
}

void BM_Element(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ElementOnce());
}

void BM_Loop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopOnce());
}

}  // namespace

BENCHMARK(BM_Element)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Loop)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // --paired_rounds=N (default 3) and --rows=N (default 10,000) are this program's own.
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 3);
  gRows = TakeSizeArgument(argc, argv, "rows", 10000);
  RegisterGraphicReportClasses();
  RegisterQuarloClassTable({{TBenchGraphic::StaticClass(), QuarloNoForms, 60962}});
  StartGraphicBenchRegistries();
  GenerateAndLayout();
  if (!Bench().Element->CalcOK) {
    std::fprintf(stderr, "the report was not laid out (error %d)\n", int(Bench().Element->CalcError));
    return 1;
  }
  CollectLoopShapes();
  size_t shapes = 0, texts = 0;
  for (const auto& page : Bench().Pages)
    for (const bench_capture::TShape& s : page) (s.Kind == bench_capture::TShape::Text ? texts : shapes) += 1;
  std::printf("%d rows x %d columns: %d pages, %zu text lines and %zu other shapes drawn\n", gRows, kColumns,
              int(Bench().Element->CALC_GetPageCount()), texts, shapes);
  // The last page as both sides leave it, and the first page.
  ElementOnce();
  const QImage element = RasterPage().copy();
  LoopOnce();
  CheckPictureAgainstPeer((std::to_string(gRows) + " rows, last page").c_str(), element, RasterPage(), kAllowedShare,
                          qEnvironmentVariable("QUARLO_BENCH_PICTURES"));
  {
    QImage& image = RasterPage();
    Bench().Graphic->Page->PageInformation.CurrentPage = 1;
    image.fill(Qt::white);
    {
      TPainterDC dc(image);
      Bench().Element->DrawToDevice(&dc, nullptr, World(), PrinterOptions());
    }
    const QImage first = image.copy();
    image.fill(Qt::white);
    {
      QPainter p(&image);
      bench_capture::DrawShapes(p, Bench().Pages.front());
    }
    CheckPictureAgainstPeer((std::to_string(gRows) + " rows, first page").c_str(), first, image, kAllowedShare,
                            qEnvironmentVariable("QUARLO_BENCH_PICTURES"));
  }
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", pairedRounds);
    std::printf("%-66s = %.2f\n",
                (std::to_string(gRows) + " rows, raster pages: element (generate, lay out, draw) / QPainter loop")
                    .c_str(),
                PairedRatio(pairedRounds, [] { return LoopOnce(); }, [] { return ElementOnce(); }));
  }
  benchmark::Shutdown();
  StopGraphicBenchRegistries();
  return BenchExitStatus();
}
