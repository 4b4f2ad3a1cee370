// What the chart element paints, read back from its raster picture: a time-line curve as
// steps and continued to the chart's right end, with the area below it; a trend stack as
// areas between neighbouring time steps (summed and percent); the labels of circle-chart
// points with their tick lines; the time axis labelling itself with the ticks it computed.
// A dense curve with its symbols on a page of three page units a pixel gives the pixels of
// every point drawn; a few rows give the drawing calls of the curve points their table
// calculates. The pictures are kept under build/test/pictures/.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ChartTestSupport.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/elements/TG_CurveArea.h"
#include "tables/TG_Table.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "platform/DeviceContext.h"
#include "support/TestPictureFolder.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr int kW = 840, kH = 540;
constexpr TColorRef kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00A000, kFill = 0xFFC0C0;

QRgb Rgb(TColorRef c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

class ChartTimeLineDrawing : public charttest::ChartOnPage {
 protected:
  void SetUp() override {
    ChartOnPage::SetUp();
    InitStdPenStyles();
    InitStdBrushStyles();
    chart->SetElementPosition(20, 20, 800, 500);
  }
  TGClass_QXTimeLineSeries* TimeLine() {
    chart->QXChart()->SetChartType(qxtTimeLine);
    TGClass_QXTimeLineSeries* series = chart->QXChartParams()->TimeLineDrawSeries()->Series();
    series->MinTimeStamp = 45000;
    series->MaxTimeStamp = 45010;
    // The time axis' grid in white: it lies under the series and leaves the page white.
    TGClass_QXChartTemplate* t = chart->QXChartParams()->ChartTemplate();
    t->MainDivisions()->SetColor(0xFFFFFF);
    t->HelpDivisions()->SetColor(0xFFFFFF);
    return series;
  }
  static TGClass_QXTimeLineSerie* Serie(TGClass_QXTimeLineSeries* S, const QList<QPointF>& APoints) {
    TGClass_QXTimeLineSerie* s = AddItemOf<TGClass_QXTimeLineSerie>(S);
    for (const QPointF& p : APoints) {
      TGClass_Record* r = s->Pictures()->AppendRecord();
      r->SetValueReal(0, p.x(), 6);
      r->SetValueReal(1, p.y(), 6);
    }
    return s;
  }
  // The whole element drawn onto a white page whose page units are pixels.
  QImage Paint(const char* AName) {
    chart->CalcDraw();
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      TPainterDC dc(image);
      chart->IntDrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
    }
    QDir().mkpath(TestPictureFolder());
    EXPECT_TRUE(image.save(TestPictureFolder() + QStringLiteral("/%1.png").arg(QLatin1String(AName))));
    EXPECT_TRUE(chart->CreateChartWorld(plot));
    return image;
  }
  QRgb At(const QImage& AImage, double x, double y) const { return AImage.pixel(plot.ConWX(x), plot.ConWY(y)); }
  const TWO_System page{0, 0, double(kW), double(kH), 0, 0, kW, kH, false, UnFit};
  TWO_System plot{0, 1, 1, 0, 0, 0, 1, 1, false, UnFit};
};

TEST_F(ChartTimeLineDrawing, CurvesAsStepsToTheChartEndWithTheirArea) {
  TGClass_QXTimeLineSeries* series = TimeLine();
  TGClass_QXTimeLineSerie* s = Serie(series, {{0.1, 0.2}, {0.5, 0.6}, {0.7, 0.4}});
  TGClass_Line* line = s->Graphic()->CurveSignOutLine()->OutLine();
  line->SetColor(kRed);
  line->SetWidthHMM(80);
  const struct {
    const char* Name;
    bool Stair, ToEnd, Fill;
    double X, Y;  // a point of the plot
    bool Red;     // on the curve
  } cases[] = {
      // Slopes: the middle of the first slope lies on it, the level of the first point does not.
      {"timeline-curve", false, false, false, 0.3, 0.4, true},
      {"timeline-curve", false, false, false, 0.3, 0.2, false},
      {"timeline-curve", false, false, false, 0.85, 0.4, false},
      // Steps: the level runs on to the next time, then rises.
      {"timeline-curve-stair", true, false, false, 0.3, 0.2, true},
      {"timeline-curve-stair", true, false, false, 0.3, 0.4, false},
      {"timeline-curve-stair", true, false, false, 0.5, 0.4, true},
      {"timeline-curve-stair", true, false, false, 0.6, 0.6, true},
      // Continued with the last value to the right edge.
      {"timeline-curve-end", false, true, false, 0.85, 0.4, true},
      {"timeline-curve-end", false, true, false, 0.97, 0.4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.X) + " " + std::to_string(c.Y));
    s->Graphic()->SetDrawStair(c.Stair);
    s->Graphic()->SetDrawToEndOfChart(c.ToEnd);
    const QImage image = Paint(c.Name);
    EXPECT_EQ(At(image, c.X, c.Y) == Rgb(kRed), c.Red);
    EXPECT_EQ(At(image, 0.35, 0.1), qRgb(255, 255, 255)) << "no fill without a fill sign";
  }

  // With a fill: the area between the curve and the chart's bottom, nothing above the curve.
  s->Graphic()->SetDrawStair(false);
  s->Graphic()->SetDrawToEndOfChart(false);
  s->Graphic()->CurveSignOutLine()->SetBrushSign(1, kFill);
  const QImage filled = Paint("timeline-curve-area");
  EXPECT_EQ(At(filled, 0.3, 0.1), Rgb(kFill));
  EXPECT_EQ(At(filled, 0.6, 0.3), Rgb(kFill));
  EXPECT_EQ(At(filled, 0.35, 0.6), qRgb(255, 255, 255));
  EXPECT_EQ(At(filled, 0.05, 0.1), qRgb(255, 255, 255)) << "before the first time";
  EXPECT_EQ(At(filled, 0.3, 0.4), Rgb(kRed));
}

TEST_F(ChartTimeLineDrawing, TrendStacksFillTheAreasBetweenTheTimeSteps) {
  TGClass_QXTimeLineSeries* series = TimeLine();
  TGClass_QXTimeLineSerie* a = Serie(series, {});
  TGClass_QXTimeLineSerie* b = Serie(series, {});
  a->Graphic()->StackSignOutLine()->SetSolidSingleColor(kBlue);
  b->Graphic()->StackSignOutLine()->SetSolidSingleColor(kGreen);
  // Two steps at 0.2 and 0.8; the rows hold the top of each source's segment.
  TGClass_QXTimeLineSerie* stack = Serie(series, {{0.2, 0.3}, {0.2, 0.6}, {0.8, 0.5}, {0.8, 0.9}});
  stack->SetSerieType(qxtlsAggregation);
  stack->Aggregation()->SetStatisticType(tsm_Stack);
  stack->Aggregation()->SourceSeries()->AddID(1);
  stack->Aggregation()->SourceSeries()->AddID(2);
  stack->Graphic()->SetDrawCurve(false);
  const struct {
    const char* Name;
    TQXTimeLineStackGraphicType Type;
    double X, Y;
    TColorRef Colour;  // 0: white
  } cases[] = {
      // Summed: at 0.5 the lower source reaches 0.4, the upper 0.75.
      {"timeline-stack-trend", qxtsStackTrend, 0.5, 0.2, kBlue},
      {"timeline-stack-trend", qxtsStackTrend, 0.5, 0.55, kGreen},
      {"timeline-stack-trend", qxtsStackTrend, 0.5, 0.85, 0},
      {"timeline-stack-trend", qxtsStackTrend, 0.1, 0.2, 0},
      {"timeline-stack-trend", qxtsStackTrend, 0.9, 0.2, 0},
      // Percent: each step divided by its largest value, so the upper source reaches 1.
      {"timeline-stack-percent-trend", qxtsPercentTrend, 0.5, 0.3, kBlue},
      {"timeline-stack-percent-trend", qxtsPercentTrend, 0.5, 0.8, kGreen},
      {"timeline-stack-percent-trend", qxtsPercentTrend, 0.5, 0.97, kGreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.X) + " " + std::to_string(c.Y));
    stack->StackGraphic()->SetStackGraphicType(c.Type);
    const QImage image = Paint(c.Name);
    EXPECT_EQ(At(image, c.X, c.Y), c.Colour ? Rgb(c.Colour) : qRgb(255, 255, 255));
  }

  // A step whose values are all 0 leaves the areas on both sides of it out.
  stack->StackGraphic()->SetStackGraphicType(qxtsStackTrend);
  stack->Pictures()->GetRecord(2)->SetValueReal(1, 0, 0);
  stack->Pictures()->GetRecord(3)->SetValueReal(1, 0, 0);
  const QImage empty = Paint("timeline-stack-trend-empty-step");
  EXPECT_EQ(At(empty, 0.5, 0.2), qRgb(255, 255, 255));
}

TEST_F(ChartTimeLineDrawing, CirclePointsCarryTheirLabelsOnATick) {
  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtCircle);
  c->CircleChart()->AngleParam()->SegmentDef()->SimpleSegmentDef()->SetSegmentCount(4);
  TGClass_QXChartSerie* s = AddItemOf<TGClass_QXChartSerie>(chart->QXChartParams()->Series());
  s->PointLabel()->SetDrawLabel(true);
  s->PointLabel()->TickLine()->SetTickLength(40);
  s->PointLabel()->TickLine()->Line()->SetColor(kRed);
  s->PointLabel()->TickLine()->Line()->SetWidthHMM(80);
  s->PointLabel()->Font()->SetFontSize(14);
  const struct {
    double X, Y;
    const char* Text;
  } points[] = {{-0.5, -0.5, "W12"}, {0.5, 0.5, ""}};
  for (const auto& p : points) {
    TGClass_Record* r = s->Pictures()->AppendRecord();
    r->SetValueReal(0, p.X, 4);
    r->SetValueReal(1, p.Y, 4);
    r->SetValue(2, QString::fromLatin1(p.Text));
  }

  chart->CalcDraw();
  TRecordingDC rec;
  chart->IntDrawToDevice(&rec, nullptr, page, TQL_DrawOptions());
  const QStringList texts = rec.CallsNamed({QStringLiteral("TextOut")});
  EXPECT_EQ(texts.filter(QStringLiteral("W12")).size(), 1);

  const QImage image = Paint("circle-point-labels");
  const qint32 cx = plot.ConWX(0), cy = plot.ConWY(0), R = plot.ConWS(1);
  const qint32 w = s->Symbol()->XWide(), h = s->Symbol()->YWide();
  // The labelled point at (-0.5, -0.5) of the circle lies right of and below the centre.
  const qint32 px = cx + R / 2, py = cy + R / 2;
  const qint32 x1 = px + w / 2 + 5, y1 = py - h / 2 - 5;
  EXPECT_EQ(image.pixel(x1 + 20, y1 - 20), Rgb(kRed)) << "the middle of the tick";
  // The text stands on the tick's end: dark pixels in the box above and right of it.
  int dark = 0;
  for (int x = x1 + 40; x < x1 + 120; ++x)
    for (int y = y1 - 80; y < y1 - 40; ++y)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  EXPECT_GT(dark, 20);
  // The point without a text gets no tick.
  const qint32 qx = cx - R / 2 + w / 2 + 5, qy = cy - R / 2 - h / 2 - 5;
  EXPECT_NE(image.pixel(qx + 20, qy - 20), Rgb(kRed));
}

TEST_F(ChartTimeLineDrawing, TheTimeAxisLabelsItsTicks) {
  TGClass_QXTimeLineSeries* series = TimeLine();
  Serie(series, {{0, 0.5}, {1, 0.5}});
  TGClass_QXTimeLineAxis* axis = chart->QXChart()->TimeLineChart()->TimeAxis();
  axis->AxisText()->SetDoDraw(true);
  chart->QXChartParams()->ChartTemplate()->MainDivisions()->SetColor(kRed);
  chart->QXChartParams()->ChartTemplate()->MainDivisions()->SetWidthHMM(5);
  chart->CalcDraw();
  TRecordingDC rec;
  chart->IntDrawToDevice(&rec, nullptr, page, TQL_DrawOptions());
  const QStringList texts = rec.CallsNamed({QStringLiteral("TextOut")});

  // Every tick the axis computed within the axis has its label.
  ASSERT_GT(axis->EndCounter, 0);
  const double scale = axis->AxisRange()->GetOutHorScale(series->MinTimeStamp, series->MaxTimeStamp);
  ASSERT_GT(scale, 0);
  QList<double> ticks;
  for (int i = -1; i <= axis->EndCounter; ++i) {
    QString label;
    const double x = (axis->GetBetterTickDate(i, label) - axis->StartValue) / scale;
    if (x < 0 || x > 1 || label.isEmpty()) continue;
    ticks << x;
    EXPECT_EQ(texts.filter(QStringLiteral(" ") + label).size(), 1) << label.toStdString();
  }
  ASSERT_GE(ticks.size(), 3);

  // And each has its grid line in the picture.
  const QImage image = Paint("timeline-time-axis");
  for (double x : ticks) {
    if (x <= 0.01 || x >= 0.99) continue;  // the contour lies there
    EXPECT_EQ(At(image, x, 0.75), Rgb(kRed)) << x;
  }
}

// A curve and symbols of many more points than the page has pixels: the chart's drawing gives
// the same pixels as the curve points of every row drawn as a curve area and every symbol
// drawn at its place, whatever the steps, the continuation, the mirrored time, the fill, the
// pen and the raster mode. The rows leave the value range above and below, lie on the zero
// line for a while, start and end beyond the time range, repeat places, and carry marks.
TEST_F(ChartTimeLineDrawing, DenseCurvesAndSymbolsGiveThePixelsOfEveryPoint) {
  SetSystemLibraryFolderHook([] { return QString(); });
  InitSymbolRegistry();
  InitSignRegistry();
  const auto freeRegistries = qScopeGuard([] {
    FreeSignRegistry();
    FreeSymbolRegistry();
  });
  constexpr int kScale = 3;  // page units a pixel
  const TWO_System dense{0, 0, double(kW * kScale), double(kH * kScale), 0, 0, kW, kH, false, UnFit};
  TGClass_QXTimeLineSeries* series = TimeLine();
  TGClass_QXTimeLineSerie* s = AddItemOf<TGClass_QXTimeLineSerie>(series);
  constexpr int kRows = 12000;
  for (int i = 0; i < kRows; ++i) {
    const double x = -0.05 + 1.1 * i / (kRows - 1);
    double y = 0.5 + 0.7 * std::sin(i / 700.0);
    if (i > 3000 && i < 3400) y = 0;  // on the zero line
    if (i % 2000 == 1000) y = 0.5;    // a jump
    TGClass_Record* r = s->Pictures()->AppendRecord();
    r->SetValueReal(0, x, 6);
    r->SetValueReal(1, i / 5 % 3 == 0 ? y : std::round(y * 40) / 40, 6);  // places repeat
    if (i == 5000) r->SetValueInt(4, 1);
    if (i == 7000) r->SetValueInt(4, 2);
  }
  s->Graphic()->SetDrawSymbols(true);
  s->Graphic()->Symbol()->SetXWide(18);
  s->Graphic()->Symbol()->SetYWide(18);
  TGClass_SignOutLine* sign = s->Graphic()->CurveSignOutLine();
  sign->OutLine()->SetColor(kRed);
  // A chart whose time ends do not lie alike on the pixel grid: mirrored time moves the page
  // points against the pixels.
  for (int shift = 0; shift < kScale; ++shift) {
    chart->SetElementPosition(60 + shift, 60, kW * kScale - 60, kH * kScale - 60);
    chart->CalcDraw();
    ASSERT_TRUE(chart->CreateChartWorld(plot));
    if ((plot.ConWX(0) + plot.ConWX(1)) % kScale != 0) break;
  }
  ASSERT_NE((plot.ConWX(0) + plot.ConWX(1)) % kScale, 0);

  // The curve as every row makes it.
  const auto reference = [&](TDeviceContext& dc, bool stair, bool toEnd, bool mirror) {
    auto points = TGClass_Table::CreateRoot();
    s->Pictures()->CalculateCurvePoints(plot, points.get(), stair, toEnd);
    const qint32 y0 = plot.ConWY(0);
    const TIntRect frame{y0, plot.ConWX(0), y0 + (y0 - plot.ConWY(1)), plot.ConWX(1)};
    DrawTableCurveArea(dense, &dc, nullptr, TQL_DrawOptions(), chart->Layer(), frame, points.get(), sign,
                       MakeCurveAreaOptions(mirror, false, false, true, true, false, false));
  };
  // Every symbol at its place.
  const auto symbols = [&](TDeviceContext& dc) {
    QList<QPointF> all;
    for (int i = 0; i < s->Pictures()->RecordCount(); ++i) {
      const TGClass_Record* r = s->Pictures()->GetRecord(i);
      const double x = r->GetValueReal(0), y = r->GetValueReal(1);
      if (x >= 0 && x <= 1 && y >= 0 && y <= 1) all << QPointF(x, y);
    }
    chart->IntDrawPointList(&dc, nullptr, dense, plot, all, 0, 1, s->Graphic()->Symbol());
  };
  QImage white(kW, kH, QImage::Format_RGB32);
  white.fill(Qt::white);
  QImage only = white.copy();
  {
    TPainterDC dc(only);
    symbols(dc);
  }
  ASSERT_NE(only, white) << "the symbols are drawn";
  const struct {
    const char* Name;
    bool Stair, ToEnd, Mirror, Fill;
    int WidthHMM;
    int Rop;
  } cases[] = {
      {"timeline-dense", false, false, false, false, 0, R2_COPYPEN},
      {"timeline-dense-stair-end", true, true, false, false, 0, R2_COPYPEN},
      {"timeline-dense-mirrored-area", false, true, true, true, 0, R2_COPYPEN},
      {"timeline-dense-wide-stair-area", true, false, false, true, 150, R2_COPYPEN},
      {"timeline-dense-notxor", false, false, false, true, 0, R2_NOTXORPEN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    sign->OutLine()->SetWidthHMM(c.WidthHMM);
    if (c.Fill)
      sign->SetBrushSign(1, kFill);
    else
      sign->SetBrushSign(0, kFill);
    QImage drawn(kW, kH, QImage::Format_RGB32), expected(kW, kH, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    expected.fill(Qt::white);
    {
      TPainterDC dc(drawn);
      dc.SetROP2(c.Rop);
      chart->IntDrawCurve(&dc, nullptr, dense, plot, TQL_DrawOptions(), s->Pictures(), sign, c.Stair, c.ToEnd, c.Mirror,
                          false, nullptr);
      chart->IntDrawTimeLineSymbols(&dc, nullptr, dense, plot, s);
    }
    {
      TPainterDC dc(expected);
      dc.SetROP2(c.Rop);
      reference(dc, c.Stair, c.ToEnd, c.Mirror);
      symbols(dc);
    }
    QDir().mkpath(TestPictureFolder());
    EXPECT_TRUE(drawn.save(TestPictureFolder() + QStringLiteral("/%1.png").arg(QLatin1String(c.Name))));
    ASSERT_NE(drawn, white) << "something is drawn";
    int differing = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) differing += drawn.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

// A curve of a few rows, each on a pixel of its own, drawn by the chart: the same drawing
// calls as the curve points that a table of the rows calculates, drawn as a curve area,
// whatever the steps, the continuation, the mirrored time, the fill and a logarithmic time
// scale. The rows start and end beyond the time range, lie on its ends, cross a time end
// between two rows, carry marks, have no number (the curve then ends at the row before) or
// lie far beyond the chart (held at 100000 chart heights).
TEST_F(ChartTimeLineDrawing, CurvesOfFewRowsGiveTheCallsOfTheirCurvePointTable) {
  TGClass_QXTimeLineSeries* series = TimeLine();
  TGClass_QXTimeLineSerie* s = AddItemOf<TGClass_QXTimeLineSerie>(series);
  TGClass_SignOutLine* sign = s->Graphic()->CurveSignOutLine();
  sign->OutLine()->SetColor(kRed);
  chart->CalcDraw();
  ASSERT_TRUE(chart->CreateChartWorld(plot));
  TGClass_QXTimeLineAxis* axis = chart->QXChart()->TimeLineChart()->TimeAxis();
  ASSERT_NE(axis, nullptr);
  axis->EndCounter = 5;
  axis->Stepper = 3;

  struct TRow {
    double X, Y;
    int Mark;
  };
  const double none = std::nan("");
  const std::vector<std::vector<TRow>> rowSets = {
      {{-0.2, 0.3, 0}, {0.1, 0.5, 0}, {0.3, 1.4, 0}, {0.5, -0.3, 0}, {0.7, 0.6, 2}, {0.8, 0.2, 0}, {1.3, 0.9, 0},
       {1.5, 0.1, 0}},
      {{0, 0.2, 0}, {0.2, none, 0}, {0.4, 0.7, 0}, {0.6, 3e6, 0}, {0.75, 0.4, 1}, {0.85, 0.3, 0}, {1, 0.5, 0},
       {1.2, 0.2, 0}},
      {{-5e6, 0.5, 0}, {none, 0.4, 0}, {0.3, 0.6, 0}, {0.45, -2e7, 0}, {0.55, 0.5, 1}, {0.6, 0.5, 0}},
      {{-0.5, 0.5, 0}, {1.5, 0.6, 0}},
      {{0.1, 0.2, 0}, {0.3, 0.6, 2}, {0.5, 0.4, 0}},
      {{0.4, 0.4, 0}},
  };
  const auto cell = [](TGClass_Record* r, int f, double v) {
    if (std::isnan(v))
      r->SetValue(f, QString());
    else
      r->SetValueReal(f, v, 6);
  };
  for (size_t set = 0; set < rowSets.size(); ++set) {
    s->Pictures()->ClearRecords();
    // The rows as the curve is made of them: a row without a number is left out and marks
    // the row before it with 1 (unless it has a mark); far values are held.
    auto held = TGClass_Table::CreateRoot();
    TGClass_Record* last = nullptr;
    for (const TRow& row : rowSets[set]) {
      TGClass_Record* r = s->Pictures()->AppendRecord();
      cell(r, 0, row.X);
      cell(r, 1, row.Y);
      if (row.Mark) r->SetValueInt(4, row.Mark);
      if (std::isnan(row.X) || std::isnan(row.Y)) {
        if (last && last->GetValueInt(4) == 0) last->SetValueInt(4, 1);
        continue;
      }
      last = held->AppendRecord();
      cell(last, 0, std::clamp(row.X, -1e5, 1e5));
      cell(last, 1, std::clamp(row.Y, -1e5, 1e5));
      if (row.Mark) last->SetValueInt(4, row.Mark);
    }
    for (int c = 0; c < 32; ++c) {
      const bool stair = c & 1, toEnd = c & 2, mirror = c & 4, fill = c & 8, logarithmic = c & 16;
      SCOPED_TRACE(testing::Message() << "rows " << set << " stair " << stair << " to end " << toEnd << " mirrored "
                                      << mirror << " fill " << fill << " logarithmic " << logarithmic);
      sign->SetBrushSign(fill ? 1 : 0, kFill);
      axis->AxisScale()->SetLogScale(logarithmic);
      TRecordingDC drawn;
      chart->IntDrawCurve(&drawn, nullptr, page, plot, TQL_DrawOptions(), s->Pictures(), sign, stair, toEnd, mirror,
                          false, axis);
      TRecordingDC expected;
      {
        auto points = TGClass_Table::CreateRoot();
        held->CalculateCurvePoints(plot, points.get(), stair, toEnd);
        quint8 options = MakeCurveAreaOptions(mirror, false, false, true, true, false, false);
        if (logarithmic) {
          options |= cao_Logarithmic;
          TGClass_Record* scale = points->AppendRecord();
          scale->SetValueInt(0, 0);
          scale->SetValueReal(1, double(axis->EndCounter - 1) * axis->Stepper, 6);
        }
        const qint32 y0 = plot.ConWY(0);
        const TIntRect frame{y0, plot.ConWX(0), y0 + (y0 - plot.ConWY(1)), plot.ConWX(1)};
        DrawTableCurveArea(page, &expected, nullptr, TQL_DrawOptions(), chart->Layer(), frame, points.get(), sign,
                           options);
      }
      EXPECT_EQ(drawn.Calls, expected.Calls);
      if (set == 0) { EXPECT_FALSE(expected.Shapes().isEmpty()) << "the curve is drawn"; }
    }
  }
  axis->AxisScale()->SetLogScale(false);
}

}  // namespace

namespace {

// The curve rows' short reading gives the records' own values, to the last bit, for plain
// numbers and leaves every other form to the records' reading.
TEST(ChartCurveCells, ReadAsTheRecordsReadThem) {
  QStringList texts = {QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("12"), QStringLiteral("-12.5"),
                       QStringLiteral("4,5"), QStringLiteral("0.1"), QStringLiteral("007.250"),
                       QStringLiteral("2147483647"), QStringLiteral("2147483648"), QStringLiteral("-2147483648"),
                       QStringLiteral("-2147483649"), QStringLiteral("123456789012345678901234567890.5"),
                       QStringLiteral("0.000000000000000000000000000000000001"),
                       QStringLiteral("1234567890123456789012345678901234567890.5"), QString(), QStringLiteral(" "),
                       QStringLiteral(" 5"), QStringLiteral("5 "), QStringLiteral("+5"), QStringLiteral("1."),
                       QStringLiteral(".5"), QStringLiteral("-"), QStringLiteral("1e5"), QStringLiteral("1.5E-3"),
                       QStringLiteral("1.2.3"), QStringLiteral("1,2,3"), QStringLiteral("abc"), QStringLiteral("NaN"),
                       QStringLiteral("inf"), QStringLiteral("--1"), QStringLiteral("1-"), QStringLiteral("0x10"),
                       QStringLiteral("<0.1"), QStringLiteral("\u0661\u0662")};
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  const auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  for (int i = 0; i < 3000; ++i) {
    const double v = (double(next() % 2000000001) - 1e9) / std::pow(10.0, double(next() % 12));
    texts << QString::number(v, 'f', int(next() % 15));
  }
  auto t = TGClass_Table::CreateRoot();
  t->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("A"), 60);
  TGClass_Record* r = t->AppendRecord();
  for (const QString& text : texts) {
    r->SetValue(0, text);
    const double want = r->GetValueReal(0), got = ChartCurveCellReal(text);
    if (std::isnan(want))
      EXPECT_TRUE(std::isnan(got)) << text.toStdString();
    else
      EXPECT_TRUE(std::memcmp(&want, &got, sizeof want) == 0) << text.toStdString() << ": " << got << " for " << want;
    EXPECT_EQ(ChartCurveCellInt(text), r->GetValueInt(0)) << text.toStdString();
  }
}

}  // namespace
