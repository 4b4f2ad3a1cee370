// A report of 10,000 rows (--rows=N) and 10 columns in the report-table element: generated
// from its grid report into the laid-out table, laid out over pages and drawn page by page
// onto a 96-pixel-per-inch raster page, beside a bare QPainter loop drawing the same wrapped
// cell texts in the same cell boxes (those the element draws, in device units) with the
// same grid lines. The paired rounds give the ratio element / QPainter loop; the element's
// side includes its generation and layout each round.
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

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

// One cell as the loop draws it: its box in device pixels and its text.
struct TLoopCell {
  QRect Box;
  QString Text;
};

struct TBench {
  TQuarloPtr<TBenchGraphic> Graphic = TBenchGraphic::CreateRoot();
  TGClass_DrawReport* Element = nullptr;
  TQuarloPtr<TGClass_GReport> Grid;
  std::vector<std::vector<TLoopCell>> Pages;  // the loop's cells, page by page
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
  for (const std::vector<TLoopCell>& page : Bench().Pages) {
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
    QFont font = p.font();
    font.setPixelSize(MulDiv(35, 96, 254));
    p.setFont(font);
    for (const TLoopCell& cell : page) {
      p.drawRect(cell.Box);
      p.drawText(cell.Box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cell.Text);
    }
  }
  return int(Bench().Pages.size());
}

// The cells of every page as the element lays them out, in device pixels.
void CollectLoopCells() {
  TGClass_DrawReport* e = Bench().Element;
  const TGClass_GraphicDrawReport* table = e->GraphicDrawReport();
  const qint32 pages = e->CALC_GetPageCount();
  Bench().Pages.assign(size_t(pages), {});
  for (qint32 page = 1; page <= pages; ++page)
    for (const TReportLineBox& line : e->PageCellBoxes(page))
      for (const TReportCellBox& c : line.Cells) {
        const QRect box(QPoint(World().ConWX(c.Box.Left), World().ConWY(c.Box.Top)),
                        QPoint(World().ConWX(c.Box.Right), World().ConWY(c.Box.Bottom)));
        Bench().Pages[size_t(page - 1)].push_back(
            {box.normalized(), table->Line(line.Line)->Cell(c.Cell)->CellText()});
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
  CollectLoopCells();
  size_t cells = 0;
  for (const auto& page : Bench().Pages) cells += page.size();
  std::printf("%d rows x %d columns: %d pages, %zu cells drawn\n", gRows, kColumns,
              int(Bench().Element->CALC_GetPageCount()), cells);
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
  return 0;
}
