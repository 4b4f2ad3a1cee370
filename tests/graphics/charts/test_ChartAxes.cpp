// The value axes of the unit-square charts: main and sub-division ticks, mirroring, the
// Durov joints without labels, trimmed decimals, the tick cap for a tiny step, and what a
// drawn axis leaves on a recording context (grid only without labels, the grid at 0 only
// on request, only the left of two ticking time-line axes draws the grid); the histogram
// bars and boxplot whisker caps; the page rule of single charts and a pie piece of angle 0; the circle's help circles
// and points; time-line bars from their base, break-only bars and a percent stack.
#include <gtest/gtest.h>

#include <cmath>

#include "ChartTestSupport.h"
#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/elements/ElementTestSupport.h"
#include "graphics/primitives/TG_Colors.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "tables/TG_Record.h"

namespace {

// Fixture with a free-standing value axis beside the chart from ChartOnPage. Tick tests hand the
// axis straight to ValueAxisTicks, while Draw sends the same axis through DrawValueAxis. Draw also
// leaves its world in plot, which FullWidthLines needs for measuring, so a test that draws by
// another route has to set plot itself before counting lines.
class ChartAxes : public charttest::ChartOnPage {
 protected:
  void SetUp() override {
    ChartOnPage::SetUp();
    axis = TGClass_ValueAxisParams::CreateRoot();
    // The default most tests build on: 0 to 10 in steps of 2 gives six main ticks, and the one
    // sub-division puts a sub tick halfway through each step.
    SetRange(0, 10, 2, 1, 0);
  }
  // Sets a fixed range and lets the step, not a wanted number of main ticks, place the ticks. Log
  // scale, mirroring and CutDec are left alone, so a test that changes them keeps them over later
  // calls. ATeil and ADecimals are narrowed to quint8 and must stay within 0 to 255.
  void SetRange(double AVon, double ABis, double AStep, int ATeil, int ADecimals) {
    axis->SetUserRange(true);
    axis->SetUserVon(AVon);
    axis->SetUserBis(ABis);
    axis->SetStep(AStep);
    axis->SetAnzahlTeil(quint8(ATeil));
    axis->SetUseAnzahlHaupt(false);
    axis->SetDecimals(quint8(ADecimals));
  }
  static QList<double> Positions(const TValueAxisTicks& T) {
    QList<double> out;
    for (const TAxisMainTick& m : T.Main) out << m.Position;
    return out;
  }
  static QStringList Labels(const TValueAxisTicks& T) {
    QStringList out;
    for (const TAxisMainTick& m : T.Main) out << m.Label;
    return out;
  }
  // The axis drawn in the chart's unit-square world onto a recording context.
  std::unique_ptr<TRecordingDC> Draw(Tvap_DrawOptions AOp, const QString& ATitle = QString()) {
    // The type has to be set and the layout calculated before the chart world is asked for, since
    // CreateChartWorld works on the laid-out chart.
    chart->QXChart()->SetChartType(qxtXY);
    chart->CalcDraw();
    TWO_System world(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions can't be used in a function
    // that returns a value.
    EXPECT_TRUE(chart->CreateChartWorld(world));
    // Kept past the end of this call so that FullWidthLines can convert with the same world the
    // lines were drawn in.
    plot = world;
    auto dc = std::make_unique<TRecordingDC>();
    chart->DrawValueAxis(dc.get(), nullptr, TWO_System::CreatePage(2100, 2970), world, axis.get(), AOp, ATitle,
                         TQL_DrawOptions(), nullptr, 0);
    return dc;
  }
  // Segments as long as the plot is wide (horizontal grid lines) or high.
  int FullWidthLines(const TRecordingDC& dc) const {
    // Counts horizontal segments in either drawing direction. The length must match the converted
    // plot width exactly, so shorter tick marks drop out and a grid line that misses one edge by a
    // single unit isn't counted.
    int n = 0;
    for (const QLine& l : dc.Segments())
      if (l.dy() == 0 && std::abs(l.dx()) == plot.ConWX(1) - plot.ConWX(0)) ++n;
    return n;
  }
  TQuarloPtr<TGClass_ValueAxisParams> axis;
  TWO_System plot{0, 1, 1, 0, 0, 0, 1, 1, false, UnFit};
};

TEST_F(ChartAxes, MainAndSubTicksOfALinearAxis) {
  const TValueAxisTicks t = ValueAxisTicks(axis.get(), 0, nullptr);
  // Positions are fractions of the axis length, not values: the value 2 on 0 to 10 lies at 0.2.
  EXPECT_EQ(Positions(t), (QList<double>{0, 0.2, 0.4, 0.6, 0.8, 1}));
  EXPECT_EQ(Labels(t), (QStringList{"0", "2", "4", "6", "8", "10"}));
  EXPECT_EQ(t.Sub, (QList<double>{0.1, 0.3, 0.5, 0.7, 0.9}));
  // Mirrored for one call (the left half of a Stiff chart): 0 at the far end, the stored
  // direction untouched.
  const TValueAxisTicks m = ValueAxisTicks(axis.get(), 0, nullptr, true);
  // Mirroring turns the positions and not the order of the list: the first tick is still the value
  // 0, now at 1 - 0 = 1.
  EXPECT_EQ(m.Main.first().Position, 1);
  EXPECT_EQ(m.Main.first().Label, QStringLiteral("0"));
  EXPECT_FALSE(axis->Spiegel());
}

TEST_F(ChartAxes, DurovJointsHaveNoLabelAndCutDecimalsAreTrimmed) {
  // Option 256 moves the axis up by one whole length, from 0..1 to 1..2; 512 moves it down to
  // -1..0. Both keep the six ticks.
  const struct {
    Tvap_DrawOptions Op;
    double Lo, Hi;
  } shifted[] = {{256, 1, 2}, {512 | 1, -1, 0}};
  for (const auto& s : shifted) {
    SCOPED_TRACE(s.Op);
    const TValueAxisTicks t = ValueAxisTicks(axis.get(), s.Op, nullptr);
    ASSERT_EQ(t.Main.size(), 6);
    EXPECT_DOUBLE_EQ(t.Main.first().Position, s.Lo);
    EXPECT_DOUBLE_EQ(t.Main.last().Position, s.Hi);
  }
  // Drawn: the joint keeps its tick but not its label.
  const auto texts = [&](Tvap_DrawOptions op) {
    QStringList out;
    // A recorded call reads "TextOut x y text", so everything from the fourth field on is the
    // label, including blanks inside it.
    for (const QString& c : Draw(op)->CallsNamed({QStringLiteral("TextOut")})) out << c.section(u' ', 3);
    return out;
  };
  // The label dropped is the one at the end that touches the unit square: the value 0 at position
  // 1 for 256, and the value 10 at position 0 for 512.
  EXPECT_EQ(texts(256), (QStringList{"2", "4", "6", "8", "10"}));
  EXPECT_EQ(texts(512 | 1), (QStringList{"0", "2", "4", "6", "8"}));

  // Seven ticks from 0 to 3 in halves, so index 3 is the value 1.5 and index 4 is the value 2.
  SetRange(0, 3, 0.5, 0, 2);
  axis->SetCutDec(true);
  const QStringList l = Labels(ValueAxisTicks(axis.get(), 0, nullptr));
  ASSERT_EQ(l.size(), 7);
  // Length, first and last character are compared instead of the whole text, which leaves the
  // decimal separator open.
  EXPECT_EQ(l[3].size(), 3) << l[3].toStdString();  // 1.50 -> 1.5
  EXPECT_TRUE(l[3].startsWith(u'1') && l[3].endsWith(u'5'));
  EXPECT_EQ(l[4], QStringLiteral("2"));  // 2.00 -> 2
  axis->SetCutDec(false);
  // Without CutDec the same tick keeps both decimals, four characters with the separator.
  EXPECT_EQ(Labels(ValueAxisTicks(axis.get(), 0, nullptr))[4].size(), 4);
}

TEST_F(ChartAxes, ATinyStepIsCappedAndReported) {
  // The linear case asks for 1e6 / 1e-6 = 1e12 steps, which could neither be stored nor drawn in
  // reasonable time. The logarithmic case starts at 1 because 0 has no logarithm.
  const struct {
    bool Log;
    double Von, Bis, Step;
  } cases[] = {{false, 0, 1e6, 1e-6}, {true, 1, 1e6, 1e-3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Log);
    SetRange(c.Von, c.Bis, c.Step, 1, 0);
    axis->SetLogScale(c.Log);
    const TValueAxisTicks t = ValueAxisTicks(axis.get(), 0, nullptr);
    // The bound allows three main ticks beyond the cap. The next line bounds main and sub ticks
    // together, so sub ticks can't grow without limit either.
    EXPECT_LE(t.Main.size(), kMaxAxisTicks + 3);
    EXPECT_LE(t.Main.size() + t.Sub.size(), 2 * kMaxAxisTicks + 3);
    // Cutting the ticks must not happen silently: the axis has to carry a message afterwards.
    EXPECT_FALSE(axis->Protokoll.isEmpty());
  }
}

TEST_F(ChartAxes, GridLinesFollowTheOptions) {
  // Left axis with grid: five lines (none at 0), with 64 also the one at 0; without labels
  // the same grid, no text and no tick of any length.
  const struct {
    // Bit 1 is the left axis, 16 the grid, 64 the extra line at 0 and 32 leaves the labels out.
    // Grid is written as main plus sub lines: main at 0.2 to 1 makes five, or six with the one at
    // 0, and sub at 0.1 to 0.9 makes five. The seven texts are six labels and the title, which 32
    // suppresses too.
    Tvap_DrawOptions Op;
    int Grid;
    int Texts;
  } cases[] = {{1 | 16, 5 + 5, 7}, {1 | 16 | 64, 6 + 5, 7}, {1 | 16 | 32, 5 + 5, 0}, {1, 0, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Op);
    auto dc = Draw(c.Op, QStringLiteral("Depth"));
    EXPECT_EQ(FullWidthLines(*dc), c.Grid);
    EXPECT_EQ(dc->CallsNamed({QStringLiteral("TextOut")}).size(), c.Texts);
    if (c.Op & 32) {
      // The limit of 20 units tells grid lines from tick marks, and the test on dy also rules out
      // a vertical axis line.
      for (const QLine& l : dc->Segments()) EXPECT_TRUE(l.dy() == 0 && std::abs(l.dx()) > 20) << l.dx();
    }
  }
}

TEST_F(ChartAxes, OnlyTheLeftOfTwoTickingTimeLineAxesDrawsTheGrid) {
  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineChart* tl = c->TimeLineChart();
  // Both axes get the same range and step, so their grids would coincide. If both drew, the count
  // would be 4 instead of 2.
  for (TGClass_QXTimeLineYAxis* y : {tl->LeftYAxis(), tl->RightYAxis()}) {
    y->SetDrawTicks(true);
    y->AxisParams()->SetUserRange(true);
    y->AxisParams()->SetUserVon(0);
    y->AxisParams()->SetUserBis(10);
    y->AxisParams()->SetStep(5);
    // No sub-divisions, so that the count below holds main lines only.
    y->AxisParams()->SetAnzahlTeil(0);
  }
  chart->CalcDraw();
  TWO_System world(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  ASSERT_TRUE(chart->CreateChartWorld(world));
  // Draw isn't used here, so plot has to be set by hand for FullWidthLines.
  plot = world;
  const auto grid = [&]() {
    TRecordingDC dc;
    chart->DrawTimeLineTemplate(&dc, nullptr, TWO_System::CreatePage(2100, 2970), world, TQL_DrawOptions());
    return FullWidthLines(dc);
  };
  // 0, 5, 10: the grid at 5 and 10 (not at 0) once.
  EXPECT_EQ(grid(), 2);
  // When the left axis stops ticking, the right one takes the grid over, so the count stays at 2
  // and doesn't fall to 0.
  tl->LeftYAxis()->SetDrawTicks(false);
  EXPECT_EQ(grid(), 2);
}

TEST_F(ChartAxes, HistogramBarsAndWhiskerCaps) {
  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtHistogram);
  TGClass_QXChartHistogram* h = c->Histogram();
  auto values = TGClass_Table::CreateRoot();
  // Counts 2, 5 and 3 in three classes of width 1 from 0.
  for (double v : {0.5, 0.5, 1.5, 1.5, 1.5, 1.5, 1.5, 2.5, 2.5, 2.5}) values->AppendRecord()->SetValueReal(0, v, 2);
  h->AddToResultTable(values.get(), 1);
  h->XAxisHistogram()->SetIntervalType(QXHis_Width);
  h->XAxisHistogram()->SetIntervalWidth(1);
  h->XAxisHistogram()->SetSigDecimals(0);
  TGClass_ValueAxisParams* y = h->YAxisHistogram()->AxisParams();
  y->SetUserRange(true);
  y->SetUserVon(0);
  // The top of the axis equals the largest count, so the bar heights are 2/5 = 0.4, 5/5 = 1 and
  // 3/5 = 0.6.
  y->SetUserBis(5);
  // One layout pass computes the classes; the drawing draws them.
  chart->CalcDraw();
  ASSERT_EQ(h->IntervalTables().size(), 3u);
  TWO_System world(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  ASSERT_TRUE(chart->CreateChartWorld(world));
  TRecordingDC dc;
  chart->DrawHistogram(&dc, nullptr, TWO_System::CreatePage(2100, 2970), world, TQL_DrawOptions(), h);
  const QStringList polygons = dc.CallsNamed({QStringLiteral("Polygon")});
  ASSERT_EQ(polygons.size(), 3);
  const double heights[] = {0.4, 1.0, 0.6};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Looks for the converted coordinate anywhere in the recorded call, so the order of the
    // polygon's corners doesn't matter. Bar i starts at i/3 of the plot width.
    EXPECT_TRUE(polygons[i].contains(QString::number(world.ConWY(heights[i])))) << polygons[i].toStdString();
    EXPECT_TRUE(polygons[i].contains(QString::number(world.ConWX(i / 3.0)))) << polygons[i].toStdString();
  }
  // A problem text draws nothing.
  h->Protokoll = QStringLiteral("x");
  TRecordingDC none;
  chart->DrawHistogram(&none, nullptr, TWO_System::CreatePage(2100, 2970), world, TQL_DrawOptions(), h);
  EXPECT_TRUE(none.CallsNamed({QStringLiteral("Polygon")}).isEmpty());

  // The width is a percentage of a cap reaching 0.3 to either side of the middle: 50 gives 0.5 -
  // 0.15 = 0.35 and 0.5 + 0.15 = 0.65, and 0 shrinks the cap to a point.
  const struct {
    int Width;
    double X1, X2;
  } caps[] = {{100, 0.2, 0.8}, {0, 0.5, 0.5}, {50, 0.35, 0.65}};
  for (const auto& k : caps) {
    double x1 = 0, x2 = 0;
    BoxplotWhiskerCaps(k.Width, x1, x2);
    EXPECT_DOUBLE_EQ(x1, k.X1);
    EXPECT_DOUBLE_EQ(x2, k.X2);
  }
}

TEST_F(ChartAxes, SingleChartsShowThePagesRecordAndNoPieceOfAngleZero) {
  // A single record is shown on whatever page is asked for, so page 3 gives index 0. With more
  // records the page counts from 1: page 2 of 3 gives index 1, and a page past the last gives -1,
  // as does an empty table.
  const struct {
    int Records, Page, Index;
  } pages[] = {{1, 3, 0}, {2, 3, -1}, {3, 2, 1}, {0, 1, -1}, {2, 1, 0}};
  for (const auto& p : pages) EXPECT_EQ(SingleChartRecordIndex(p.Records, p.Page), p.Index) << p.Records << " " << p.Page;

  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtSingleCharts);
  TGClass_QXSingleCharts* s = c->SingleCharts();
  s->SetChartType(qxpie);
  s->SingleChartParams()->AddParam(QStringLiteral("$A"));
  s->SingleChartParams()->AddParam(QStringLiteral("$B"));
  s->SingleChartParams()->AddParam(QStringLiteral("$C"));
  TGClass_Record* r = s->ResultTable()->AppendRecord();
  // 120 and 240 add up to 360, so they are also the angles in degrees. The 0 between them must not
  // produce a Pie call, hence two calls for three parameters.
  r->SetValueReal(0, 120, 2);
  r->SetValueReal(1, 0, 2);
  r->SetValueReal(2, 240, 2);
  chart->CalcDraw();
  TRecordingDC dc;
  chart->IntDrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("Pie")}).size(), 2);
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("Arc")}).size(), 1);
}

TEST_F(ChartAxes, CircleHelpCirclesAndPoints) {
  QPoint p;
  // A point outside the unit circle is refused. Otherwise x runs to the left and y upwards from
  // the centre: -1 gives 500 + 100 = 600, and 0.5, 0.5 gives 500 - 50 = 450 and 400 - 50 = 350.
  EXPECT_FALSE(CirclePointToDevice(1.2, 0, 500, 400, 100, p));
  ASSERT_TRUE(CirclePointToDevice(-1, 0, 500, 400, 100, p));
  EXPECT_EQ(p, QPoint(600, 400));
  ASSERT_TRUE(CirclePointToDevice(0.5, 0.5, 500, 400, 100, p));
  EXPECT_EQ(p, QPoint(450, 350));

  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtCircle);
  TGClass_ValueAxisParams* a = c->CircleChart()->QXChartAxisCircle()->AxisParams();
  a->SetUseAnzahlHaupt(true);
  // Four main divisions mean four circles inside the outline, which split the radius into five
  // equal parts.
  a->SetAnzahlHaupt(4);
  c->CircleChart()->AngleParam()->SegmentDef()->SimpleSegmentDef()->SetSegmentCount(4);
  chart->CalcDraw();
  TWO_System world(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  ASSERT_TRUE(chart->CreateChartWorld(world));
  TRecordingDC dc;
  chart->IntDrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  // The outline, then help circles at 0.8, 0.6, 0.4 and 0.2 of the radius.
  const QStringList arcs = dc.CallsNamed({QStringLiteral("Arc")});
  ASSERT_EQ(arcs.size(), 5);
  const qint32 cx = world.ConWX(0);
  // An arc is recorded with its left edge first, which is the centre minus the radius. ConWS
  // converts the radius as a length, ConWX the centre as a position. The blank after the number in
  // the pattern keeps a longer number from matching.
  const double radii[] = {1, 0.8, 0.6, 0.4, 0.2};
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(arcs[i].startsWith(QStringLiteral("Arc %1 ").arg(cx - world.ConWS(radii[i])))) << arcs[i].toStdString();
}

TEST_F(ChartAxes, TimeLineBarsStandOnTheirBaseAndStacksOnEachOther) {
  TWO_System W(0, 1, 1, 0, 1000, 100, 2000, 1100, false, UnFit);
  // Bars stand on the value 0 if the range contains it, here at 0.5 for -10 to 10. Otherwise they
  // start at the nearer edge of the plot, the bottom for 5 to 10 and the top for -10 to -5, and
  // stay open there because the real base lies outside.
  const struct {
    double Von, Bis;
    double BaseAt;
    bool Closed;
  } bases[] = {{-10, 10, 0.5, true}, {5, 10, 0, false}, {-10, -5, 1, false}};
  for (const auto& b : bases) {
    SCOPED_TRACE(b.Von);
    SetRange(b.Von, b.Bis, 5, 0, 0);
    const TBarBaseInfo base = TimeLineBarBase(axis.get(), W);
    EXPECT_EQ(base.Y, W.ConWY(b.BaseAt));
    EXPECT_EQ(base.Closed, b.Closed);
  }
  const TBarBaseInfo base{W.ConWY(0), true};
  // A value of 1.3 is cut at the top of the plot, and the open top shows that the bar goes on.
  const TBarRect high = TimeLineBar(0.5, 1.3, W, base, 50, 0, false);
  EXPECT_EQ(high.Top, W.ConWY(1));
  EXPECT_FALSE(high.ClosedTop);
  const TBarRect edge = TimeLineBar(0, 0.5, W, base, 50, 0, false);
  EXPECT_EQ(edge.Left, W.ConWX(0));  // clamped into the plot
  // With the last argument true the bar may leave the plot by half its width, 50 / 2 = 25.
  EXPECT_EQ(TimeLineBar(0, 0.5, W, base, 50, 0, true).Left, W.ConWX(0) - 25);

  // Drawn: bars of a data serie, all of them without BreakCurve; a percent stack.
  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSeries* series = chart->QXChartParams()->TimeLineDrawSeries()->Series();
  series->MinTimeStamp = 45000;
  series->MaxTimeStamp = 45010;
  TGClass_QXTimeLineSerie* s = AddItemOf<TGClass_QXTimeLineSerie>(series);
  s->Graphic()->SetDrawCurve(false);
  s->Graphic()->SetDrawBar(true);
  // BarBreakOnly has no effect until BreakCurve is on, so the first drawing still shows three
  // bars.
  s->Graphic()->SetBarBreakOnly(true);
  for (double x : {0.2, 0.5, 0.8}) {
    TGClass_Record* r = s->Pictures()->AppendRecord();
    r->SetValueReal(0, x, 4);
    r->SetValueReal(1, 0.5, 4);
  }
  chart->CalcDraw();
  TWO_System world(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  ASSERT_TRUE(chart->CreateChartWorld(world));
  const auto polygons = [&]() {
    TRecordingDC dc;
    chart->IntDrawTimeLineSeries(&dc, nullptr, nullptr, TWO_System::CreatePage(2100, 2970), world, TQL_DrawOptions());
    return dc.CallsNamed({QStringLiteral("Polygon")});
  };
  EXPECT_EQ(polygons().size(), 3);
  s->Graphic()->SetBreakCurve(true);
  // Column 4 marks the middle record as a break, and its bar is the one that remains.
  s->Pictures()->GetRecord(1)->SetValueReal(4, 1, 0);
  EXPECT_EQ(polygons().size(), 1);

  // Silences the first serie so that the polygons counted below come from the stack.
  s->Graphic()->SetDrawBar(false);
  TGClass_QXTimeLineSerie* stack = AddItemOf<TGClass_QXTimeLineSerie>(series);
  stack->SetSerieType(qxtlsAggregation);
  stack->Aggregation()->SetStatisticType(tsm_Stack);
  // Two source entries go with the two records at the same x, one segment for each.
  stack->Aggregation()->SourceSeries()->AddID(1);
  stack->Aggregation()->SourceSeries()->AddID(1);
  stack->Graphic()->SetDrawCurve(false);
  // The values are running sums: the first segment ends at 5 / 20 = 0.25 and the second runs from
  // there to 20 / 20 = 1.
  for (double v : {5.0, 20.0}) {
    TGClass_Record* r = stack->Pictures()->AppendRecord();
    r->SetValueReal(0, 0.5, 4);
    r->SetValueReal(1, v, 4);
  }
  const QStringList p = polygons();
  ASSERT_EQ(p.size(), 2);
  // The first segment from 0 to 5 / 20 of the plot.
  EXPECT_TRUE(p[0].contains(QString::number(world.ConWY(0.25)))) << p[0].toStdString();
  EXPECT_TRUE(p[0].contains(QString::number(world.ConWY(0)))) << p[0].toStdString();
  EXPECT_TRUE(p[1].contains(QString::number(world.ConWY(1)))) << p[1].toStdString();
}

}  // namespace
