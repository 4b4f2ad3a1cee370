// A triangle chart of 100,000 samples (--samples=N) drawn by the chart element onto a
// 96-pixel-per-inch raster page and into a PDF, beside a plain QPainter loop drawing the same
// symbols (symbol 1, a circle in the middle 80 % of its box, with a hairline black pen) at
// the same device points. The paired rounds give the ratios chart element / QPainter loop
// for the raster page and for the PDF; the template (divisions, contour, labels) is part of
// the chart's side. A time line of as many points (curve and symbols) is paired the same way
// against a QPainter loop drawing the same polyline and circles. The summary join of the
// measurement-data engine (two data types of 50,000 records each on one investigation point,
// --records=N, linked by sample date) is paired against SQLite joining the same rows on the
// sample date in an in-memory database (both tables with an index on the date).
// Before the benchmarks, whatever the filter, the raster pages of one pass of the chart and of
// the time line are compared with their loops' as ImageMagick reads them
// (bench/BenchPictures.h), and the join's rows counted on both sides: more differing pixels
// than kAllowedShare of a loop's inked ones (the chart's template is drawn by the chart alone),
// or another count of joined rows, end the program with an error; QUARLO_BENCH_PICTURES names
// a folder that keeps the PNG files.
#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <random>
#include <string>

#include "base/StoredDates.h"
#include "bench/BenchSQLite.h"
#include "bench/BenchPictures.h"
#include "bench/GraphicBenchPage.h"
#include "graphics/charts/MesdataTestSupport.h"
#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "tables/TG_Record.h"

namespace {
using namespace bench_page;

int gSamples = 100000;
int gRecords = 50000;
// The share of a loop's inked pixels that the chart's page may lack or hold beyond them (at
// 100,000 samples 0.1 % lacking and 0.6 % more, the time line 0.5 % lacking), and what the time
// line's page may hold beyond them: its template (axes, grid, date labels; 4.8 %).
constexpr double kAllowedShare = 0.015, kTimeLineTemplateShare = 0.08;

// --- the summary join
const QString kInvid = QStringLiteral("BENCH1000001");

TGClass_MesdataInvidList* Engine() {
  static TQuarloPtr<TGClass_MesdataInvidList> engine = [] {
    auto e = TGClass_MesdataInvidList::CreateRoot();
    for (const auto& [desc, params] : {std::pair{QStringLiteral("ION"), QStringList{QStringLiteral("CA"), QStringLiteral("MG")}},
                                       std::pair{QStringLiteral("PHY"), QStringList{QStringLiteral("PH")}}}) {
      TGClass_MeasurementDataType* d = mesdatatest::AddNumericDataType(*e->MesDescription(), desc, params);
      TGClass_DBData_DataType* holder = e->NeedInvidMesdataData(kInvid)->DBData_DataTypes()->NeedMesdataDataType(*d, true);
      holder->StateLoaded = true;
      for (int i = 0; i < gRecords; ++i) {
        TGClass_Record* r = holder->LoadedDataTypeTable()->AppendRecord();
        r->SetValue(0, kInvid);
        r->SetValue(2, QString::number(i + 1));
        r->SetValue(4, DateToStoredText(2 + i));
        for (int k = 0; k < params.size(); ++k) r->SetValueReal(8 + k, 0.5 * i + k, 3);
      }
    }
    return e;
  }();
  return engine.get();
}

int SummaryJoinOnce() {
  static TQuarloPtr<TGClass_Table> result = TGClass_Table::CreateRoot();
  Engine()->MakeSummaryTable(static_cast<IMesdataObject*>(nullptr), 1, {kInvid}, {QStringLiteral("ION"), QStringLiteral("PHY")},
                             nullptr, QString(), 0, *result);
  return result->RecordCount();
}

TBenchSQLite& SQLite() {
  static TBenchSQLite db = [] {
    TBenchSQLite s;
    if (!s.Load()) return s;
    s.exec(s.Db, "CREATE TABLE ion(smpid INTEGER, smpdate TEXT, ca REAL, mg REAL);"
                 "CREATE TABLE phy(smpid INTEGER, smpdate TEXT, ph REAL);", nullptr, nullptr, nullptr);
    s.exec(s.Db, "BEGIN", nullptr, nullptr, nullptr);
    void* ion = nullptr;
    void* phy = nullptr;
    s.prepare(s.Db, "INSERT INTO ion VALUES(?1, ?2, ?3, ?4)", -1, &ion, nullptr);
    s.prepare(s.Db, "INSERT INTO phy VALUES(?1, ?2, ?3)", -1, &phy, nullptr);
    for (int i = 0; i < gRecords; ++i) {
      const QByteArray date = DateToStoredText(2 + i).toUtf8();
      for (void* st : {ion, phy}) {
        s.bind_double(st, 1, i + 1);
        s.bind_text(st, 2, date.constData(), int(date.size()), reinterpret_cast<void (*)(void*)>(-1));
        s.bind_double(st, 3, 0.5 * i);
        if (st == ion) s.bind_double(st, 4, 0.5 * i + 1);
        s.step(st);
        s.reset(st);
      }
    }
    s.finalize(ion);
    s.finalize(phy);
    s.exec(s.Db, "COMMIT; CREATE INDEX ion_date ON ion(smpdate); CREATE INDEX phy_date ON phy(smpdate);", nullptr, nullptr, nullptr);
    return s;
  }();
  return db;
}

// The same rows joined on the sample date: every first-type row with its partner, then the
// partners without one.
int SQLiteJoinOnce() {
  TBenchSQLite& s = SQLite();
  if (!s.Db) return 0;
  static void* st = [&] {
    void* p = nullptr;
    s.prepare(s.Db,
              "SELECT ion.smpid, ion.smpdate, ion.ca, ion.mg, phy.smpid, phy.ph FROM ion LEFT JOIN phy ON "
              "phy.smpdate = ion.smpdate UNION ALL SELECT NULL, phy.smpdate, NULL, NULL, phy.smpid, phy.ph FROM phy "
              "WHERE NOT EXISTS (SELECT 1 FROM ion WHERE ion.smpdate = phy.smpdate)",
              -1, &p, nullptr);
    return p;
  }();
  int rows = 0;
  double sum = 0;
  while (s.step(st) == 100) {
    sum += s.column_double(st, 2) + s.column_double(st, 3) + s.column_double(st, 5);
    ++rows;
  }
  s.reset(st);
  benchmark::DoNotOptimize(sum);
  return rows;
}

void BM_SummaryJoin(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SummaryJoinOnce());
  state.SetItemsProcessed(state.iterations() * gRecords * 2);
}
void BM_SQLiteJoin(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SQLiteJoinOnce());
  state.SetItemsProcessed(state.iterations() * gRecords * 2);
}

TBenchGraphic* Graphic() {
  static TQuarloPtr<TBenchGraphic> graphic = [] {
    auto g = TBenchGraphic::CreateRoot();
    auto* chart = AddItemOf<TGClass_DrawQXChart>(g->Elements());
    chart->SetElementPosition(100, 100, 1900, 1700);
    chart->QXChart()->SetChartType(qxtTri);
    TGClass_QXChartSerie* serie = chart->QXChartParams()->Series()->AddSerie(QStringLiteral("samples"));
    serie->Symbol()->SetXWide(20);
    serie->Symbol()->SetYWide(20);
    std::mt19937 gen(17);
    std::uniform_real_distribution<double> share(0, 1);
    for (int i = 0; i < gSamples; ++i) {
      double a = share(gen), b = share(gen);
      if (a + b > 1) a = 1 - a, b = 1 - b;
      TGClass_Record* r = serie->Pictures()->AppendRecord();
      r->SetValueReal(0, a + 0.5 * b, 6);
      r->SetValueReal(1, 0.866 * b, 6);
    }
    chart->CalcDraw();
    return g;
  }();
  return graphic.get();
}

TGClass_DrawQXChart* Chart() { return QuarloCast<TGClass_DrawQXChart>(Graphic()->Elements()->Element(0)); }

// The time line: a slow wave of gSamples points, curve and symbols.
TBenchGraphic* TimeLineGraphic() {
  static TQuarloPtr<TBenchGraphic> graphic = [] {
    auto g = TBenchGraphic::CreateRoot();
    auto* chart = AddItemOf<TGClass_DrawQXChart>(g->Elements());
    chart->SetElementPosition(100, 100, 1900, 1700);
    chart->QXChart()->SetChartType(qxtTimeLine);
    TGClass_QXTimeLineSeries* series = chart->QXChartParams()->TimeLineDrawSeries()->Series();
    series->MinTimeStamp = 40000;
    series->MaxTimeStamp = 40000 + gSamples;
    TGClass_QXTimeLineSerie* serie = AddItemOf<TGClass_QXTimeLineSerie>(series);
    serie->Graphic()->SetDrawSymbols(true);
    serie->Graphic()->Symbol()->SetXWide(20);
    serie->Graphic()->Symbol()->SetYWide(20);
    for (int i = 0; i < gSamples; ++i) {
      TGClass_Record* r = serie->Pictures()->AppendRecord();
      r->SetValueReal(0, double(i) / std::max(1, gSamples - 1), 6);
      r->SetValueReal(1, 0.5 + 0.4 * std::sin(i / 1000.0), 6);
    }
    chart->CalcDraw();
    return g;
  }();
  return graphic.get();
}

TGClass_DrawQXChart* TimeLineChart() {
  return QuarloCast<TGClass_DrawQXChart>(TimeLineGraphic()->Elements()->Element(0));
}

// The time line's points in page units, as the chart places them.
const QPolygon& TimeLinePoints() {
  static const QPolygon points = [] {
    QPolygon v;
    TWO_System w(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
    TimeLineChart()->CreateChartWorld(w);
    const TGClass_Table* t = TimeLineChart()->QXChartParams()->TimeLineDrawSeries()->Series()->Series().first()->Pictures();
    for (int i = 0; i < t->RecordCount(); ++i)
      v << QPoint(w.ConWX(t->GetRecord(i)->GetValueReal(0)), w.ConWY(t->GetRecord(i)->GetValueReal(1)));
    return v;
  }();
  return points;
}

// The symbol boxes in page units, as the chart draws them.
const std::vector<QRect>& Boxes() {
  static const std::vector<QRect> boxes = [] {
    std::vector<QRect> v;
    TWO_System w(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
    Chart()->CreateChartWorld(w);
    const TGClass_Table* t = Chart()->QXChartParams()->Series()->Series().first()->Pictures();
    for (int i = 0; i < t->RecordCount(); ++i) {
      const qint32 px = w.ConWX(t->GetRecord(i)->GetValueReal(0)), py = w.ConWY(t->GetRecord(i)->GetValueReal(1));
      v.emplace_back(px - 10, py - 10, 20, 20);
    }
    return v;
  }();
  return boxes;
}

void LoopSymbols(QPainter& p, const TWO_System& page) {
  p.setPen(QPen(Qt::black, 0));
  p.setBrush(Qt::NoBrush);
  for (const QRect& r : Boxes()) {
    const qint32 l = page.ConWX(r.left() + 0.1 * r.width()), rr = page.ConWX(r.left() + 0.9 * r.width());
    const qint32 t = page.ConWY(r.top() + 0.1 * r.height()), b = page.ConWY(r.top() + 0.9 * r.height());
    p.drawEllipse(QRect(QPoint(l, std::min(t, b)), QPoint(rr, std::max(t, b))));
  }
}

void LoopTimeLine(QPainter& p, const TWO_System& page) {
  p.setPen(QPen(Qt::black, 0));
  p.setBrush(Qt::NoBrush);
  QPolygon line;
  line.reserve(TimeLinePoints().size());
  for (const QPoint& q : TimeLinePoints()) line << QPoint(page.ConWX(q.x()), page.ConWY(q.y()));
  p.drawPolyline(line);
  for (const QPoint& q : TimeLinePoints()) {
    const qint32 l = page.ConWX(q.x() - 8), r = page.ConWX(q.x() + 8), t = page.ConWY(q.y() - 8), b = page.ConWY(q.y() + 8);
    p.drawEllipse(QRect(QPoint(l, std::min(t, b)), QPoint(r, std::max(t, b))));
  }
}

int RasterOnce(TGClass_DrawQXChart* AChart) {
  QImage& image = RasterPage();
  image.fill(Qt::white);
  TPainterDC dc(image);
  TQL_DrawOptions options;
  options.OutDest = QLDT_Printer;
  AChart->IntDrawToDevice(&dc, nullptr, World(), options);
  return 0;
}

int ChartRasterOnce() { return RasterOnce(Chart()); }
int TimeLineRasterOnce() { return RasterOnce(TimeLineChart()); }

template <class F>
int LoopRaster(F Draw) {
  QImage& image = RasterPage();
  image.fill(Qt::white);
  QPainter p(&image);
  Draw(p, World());
  return 0;
}

int LoopRasterOnce() { return LoopRaster(LoopSymbols); }
int LoopTimeLineRasterOnce() { return LoopRaster(LoopTimeLine); }

int ChartPdf(TGClass_DrawQXChart* AChart) {
  return PdfOnce([AChart](QPainter& p) {
    TPainterDC dc(p);
    TQL_DrawOptions options;
    options.OutDest = QLDT_Printer;
    AChart->IntDrawToDevice(&dc, nullptr, TWO_System::CreatePage(kPageW, kPageH), options);
  });
}

int ChartPdfOnce() { return ChartPdf(Chart()); }
int TimeLinePdfOnce() { return ChartPdf(TimeLineChart()); }
int LoopPdfOnce() {
  return PdfOnce([](QPainter& p) { LoopSymbols(p, TWO_System::CreatePage(kPageW, kPageH)); });
}
int LoopTimeLinePdfOnce() {
  return PdfOnce([](QPainter& p) { LoopTimeLine(p, TWO_System::CreatePage(kPageW, kPageH)); });
}

void BM_ChartRaster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ChartRasterOnce());
  state.SetItemsProcessed(state.iterations() * gSamples);
  if (qEnvironmentVariableIsSet("QUARLO_BENCH_PICTURE")) RasterPage().save(qEnvironmentVariable("QUARLO_BENCH_PICTURE"));
}
void BM_LoopRaster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopRasterOnce());
  state.SetItemsProcessed(state.iterations() * gSamples);
}
void BM_ChartPdf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ChartPdfOnce());
  state.SetItemsProcessed(state.iterations() * gSamples);
}
void BM_LoopPdf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopPdfOnce());
  state.SetItemsProcessed(state.iterations() * gSamples);
}
void BM_TimeLineRaster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TimeLineRasterOnce());
  state.SetItemsProcessed(state.iterations() * gSamples);
}
void BM_TimeLinePdf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TimeLinePdfOnce());
  state.SetItemsProcessed(state.iterations() * gSamples);
}
}  // namespace

BENCHMARK(BM_SummaryJoin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLiteJoin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeLineRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeLinePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // --paired_rounds=N (default 7) and --samples=N (default 100,000) are this program's own.
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 7);
  gSamples = TakeSizeArgument(argc, argv, "samples", 100000);
  gRecords = TakeSizeArgument(argc, argv, "records", 50000);
  RegisterGraphicChartClasses();
  RegisterQuarloClassTable({{TBenchGraphic::StaticClass(), QuarloNoForms, 60422}});
  StartGraphicBenchRegistries();
  Graphic();
  Boxes();
  TimeLineGraphic();
  TimeLinePoints();
  Engine();
  SQLite();
  if (SummaryJoinOnce() != SQLiteJoinOnce()) BenchCheckFailed("the summary join and SQLite give different row counts");
  const auto check = [](const std::string& ALabel, int (*AChart)(), int (*ALoop)(), double AExtraShare) {
    AChart();
    const QImage drawn = RasterPage().copy();
    ALoop();
    CheckPictureAgainstPeer(ALabel.c_str(), drawn, RasterPage(), kAllowedShare, qEnvironmentVariable("QUARLO_BENCH_PICTURES"),
                            AExtraShare);
  };
  check(std::to_string(gSamples) + " samples, raster", &ChartRasterOnce, &LoopRasterOnce, kAllowedShare);
  check(std::to_string(gSamples) + " points, time line raster", &TimeLineRasterOnce, &LoopTimeLineRasterOnce,
        kTimeLineTemplateShare);
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", pairedRounds);
    std::printf("%-58s = %.2f\n", (std::to_string(gRecords) + " + " + std::to_string(gRecords) + " records, summary join / SQLite").c_str(),
                PairedRatio(pairedRounds, [] { return SQLiteJoinOnce(); }, [] { return SummaryJoinOnce(); }));
    std::printf("%-58s = %.2f\n", (std::to_string(gSamples) + " samples, raster: chart / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return LoopRasterOnce(); }, [] { return ChartRasterOnce(); }));
    std::printf("%-58s = %.2f\n", (std::to_string(gSamples) + " samples, PDF: chart / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return LoopPdfOnce(); }, [] { return ChartPdfOnce(); }));
    std::printf("%-58s = %.2f\n", (std::to_string(gSamples) + " points, time line raster: chart / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return LoopTimeLineRasterOnce(); }, [] { return TimeLineRasterOnce(); }));
    std::printf("%-58s = %.2f\n", (std::to_string(gSamples) + " points, time line PDF: chart / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return LoopTimeLinePdfOnce(); }, [] { return TimeLinePdfOnce(); }));
  }
  benchmark::Shutdown();
  StopGraphicBenchRegistries();
  return BenchExitStatus();
}
