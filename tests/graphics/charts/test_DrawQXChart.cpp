// The chart element: names, the margins of the layout pass measured with a fixed measurer,
// the chart world per type, axis lengths and page count, and the drawing of templates and
// series onto a recording context (texts, label ticks, connection lines, the range rule,
// cells without numbers, clipped regression texts, a drawing that leaves the stored symbol
// as it was).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ChartTestSupport.h"
#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/elements/ElementTestSupport.h"
#include "graphics/primitives/TG_Colors.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "tables/TG_Record.h"

namespace {

// The margins and text distances are results of the layout pass, so a test that changes a setting
// must run CalcDraw again, or Draw, which runs it first, before it reads fields such as
// FChartXOffset. Without that it would still see the numbers of the previous layout.
class DrawQXChart : public charttest::ChartOnPage {
 protected:
  TGClass_QXChart* Chart() const { return chart->QXChart(); }
  TGClass_QXChartSerie* AddSerie() const { return chart->QXChartParams()->Series()->AddSerie(); }
  // Each call lays the chart out anew and records into a context of its own, so the counts of one
  // drawing do not include the calls of an earlier one. The caller owns the context; a test that
  // keeps a reference into it must keep the pointer as well.
  std::unique_ptr<TRecordingDC> Draw() {
    chart->CalcDraw();
    auto dc = std::make_unique<TRecordingDC>();
    chart->IntDrawToDevice(dc.get(), nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
    return dc;
  }
  static QStringList Texts(const TRecordingDC& dc) {
    QStringList out;
    // A recorded call is its name and its arguments joined by blanks. Taking everything from
    // section 3 on skips the name and two more fields, so "TextOut 10 20 Ca+Mg" gives "Ca+Mg", and
    // a text with blanks of its own stays whole.
    for (const QString& c : dc.CallsNamed({QStringLiteral("TextOut")})) out << c.section(u' ', 3);
    return out;
  }
};

TEST_F(DrawQXChart, NamesAndKind) {
  EXPECT_EQ(chart->Basic()->GetIdent(), QLOT_DrawQXChart);
  EXPECT_EQ(chart->GetUserClassName(), QStringLiteral("Measurement value graphic"));
  // A name set on the element replaces the type's name in GetUserClassName, while GetObjName goes
  // on giving the type's name.
  chart->Basic()->SetElementName(QStringLiteral("Ions"));
  EXPECT_EQ(chart->GetUserClassName(), QStringLiteral("Ions"));
  EXPECT_EQ(chart->GetObjName(), QStringLiteral("Measurement value graphic"));
  TQL_ProblemInfo info;
  chart->GetProblemInfo(info);
  EXPECT_EQ(info.ProblemMsg, 1180);
}

TEST_F(DrawQXChart, HelpClassesReachTheStatisticalConfigurations) {
  chart->InitHelp();
  TGClass_QXChart* c = Chart();
  const struct {
    const char* Path;
    TG_Quarlo* Object;
    qint32 Help;
  } cases[] = {
      {"circle axis", c->CircleChart()->QXChartAxisCircle(), 8703},
      {"circle angle", c->CircleChart()->AngleParam(), 8702},
      {"Stiff X axis", c->StiffChart()->QXChartAxisX(), 10790},
      {"Stiff time range", c->StiffChart()->QXTimeAxisRange(), 10794},
      {"Stiff rows", c->StiffChart()->ChartParamsLists(), 10801},
      {"Stiff fill", c->StiffChart()->SignOutLine(), 10807},
      {"histogram source", c->Histogram()->QXChartDataSource(), 11170},
      {"histogram pre-selection", c->Histogram()->QXChartDataSource()->PreSelection(), 11172},
      {"histogram table selection", c->Histogram()->QXChartDataSource()->TableSelection(), 11174},
      {"histogram X", c->Histogram()->XAxisHistogram(), 11176},
      {"histogram Y", c->Histogram()->YAxisHistogram(), 11183},
      {"histogram time range", c->Histogram()->QXTimeAxisRange(), 11182},
      {"histogram fill", c->Histogram()->SignOutLine(), 11168},
      {"boxplot source", c->Boxplot()->QXChartDataSource(), 11190},
      {"boxplot pre-selection", c->Boxplot()->QXChartDataSource()->PreSelection(), 11192},
      {"boxplot table selection", c->Boxplot()->QXChartDataSource()->TableSelection(), 11194},
      {"boxplot X", c->Boxplot()->XAXisBoxplot(), 11196},
      {"boxplot Y", c->Boxplot()->YAXisBoxplot(), 11202},
      {"boxplot time range", c->Boxplot()->QXTimeAxisRange(), 11204},
      {"Stiff", c->StiffChart(), 10784},
  };
  for (const auto& k : cases) {
    // A null object ends the test here, before HelpClassID is called through it.
    ASSERT_NE(k.Object, nullptr) << k.Path;
    SCOPED_TRACE(k.Path);
    EXPECT_EQ(k.Object->HelpClassID(), k.Help);
  }
}

// The expected sums rest on the fixed measurer, which gives 10 units per character and 30 for the
// height of a text: "100.00" is 60 wide, "Calcium" 70 and "1000" 40. The blocks build on each
// other: an option set in one, such as the hidden parameters, stays in force until a later block
// changes it.
TEST_F(DrawQXChart, LayoutMargins) {
  // XY with a fixed grid: no margins, the title distances still computed.
  Chart()->SetChartType(qxtXY);
  Chart()->XYChart()->SetFixedGrid(true);
  chart->CalcDraw();
  EXPECT_EQ(chart->FChartXOffset, 0);
  EXPECT_EQ(chart->FChartYOffset, 0);
  // The distance of the axis title comes to 80 here although both margins are 0.
  EXPECT_EQ(chart->FXAxParamTextAbst, 20 + 30 + 10 + 20);
  Chart()->XYChart()->SetFixedGrid(false);
  chart->CalcDraw();
  // Labels "0.00" and "100.00" (X and Y): M = max(30, 60, 30, 30, 60, 30) + 10 + 20, no
  // titles (height 0), + 20.
  EXPECT_EQ(chart->FChartXOffset, 60 + 10 + 20 + 20);

  // A triangle with labels only.
  Chart()->SetChartType(qxtTri);
  Template()->Parameters()->SetDoDraw(false);
  chart->CalcDraw();
  // With the corner titles off, the side margin is down to the bare 20, while the lower margin
  // still holds the label height of 30 in addition.
  EXPECT_EQ(chart->FChartXOffset, 20);
  EXPECT_EQ(chart->FChartYOffset, 30 + 20);
  // Parameters: the widest corner title counts.
  Template()->Parameters()->SetDoDraw(true);
  // Seven characters at 10 units each make the 70 of the expected margin; the 20 added to it is
  // the same border as without titles.
  Chart()->Triangle()->LeftEdge()->SetTitle(QStringLiteral("Calcium"));
  chart->CalcDraw();
  EXPECT_EQ(chart->FChartXOffset, 70 + 20);

  // A time line with nothing drawn.
  Chart()->SetChartType(qxtTimeLine);
  Template()->Labels()->SetDoDraw(false);
  Template()->Parameters()->SetDoDraw(false);
  Chart()->TimeLineChart()->TimeAxis()->AxisText()->SetDoDraw(false);
  chart->CalcDraw();
  EXPECT_EQ(chart->FChartXOffset, 40);
  EXPECT_EQ(chart->FChartYOffset, 40);
  // The top of a time line keeps 20, half of what the left and lower margins take here. The axis
  // length checked in the next test subtracts both the upper and the lower offset.
  EXPECT_EQ(chart->FTimeLineYTopYOffset, 20);
  EXPECT_EQ(chart->FXAxParamTextAbst, 40);
  EXPECT_EQ(chart->FLYAxParamTextAbst, 40);
  EXPECT_EQ(chart->FRYAxParamTextAbst, 40);

  // Extended Durov with the extension: the size of "20", doubled by the right titles.
  Chart()->SetChartType(qxtDurovN);
  Template()->Parameters()->SetDoDraw(true);
  Chart()->DurovN()->QXChartDurovExt()->SetUseExt(true);
  // The title on the right doubles the X margin from 20, the width of "20", to 40. The Y margin
  // stays at one text height of 30.
  Chart()->DurovN()->QXChartTriangleDurovLeft()->QXChartParameterRight()->SetTitle(QStringLiteral("Ca"));
  chart->CalcDraw();
  EXPECT_EQ(chart->FChartXOffset, 40);
  EXPECT_EQ(chart->FChartYOffset, 30);

  // A boxplot measures its X labels as "1", whatever the X axis' range: with Y from 0 to
  // 1000 without decimals, M = max(30, 10, 30, 30, 40, 30) + 10 + 20 + 20; the wide X range
  // ("-12345.00", 90 wide) does not count.
  Chart()->SetChartType(qxtBoxplot);
  Template()->Parameters()->SetDoDraw(false);
  Template()->Labels()->SetDoDraw(true);
  TGClass_ValueAxisParams* bx = Chart()->Boxplot()->XAXisBoxplot()->QXChartAxis()->AxisParams();
  TGClass_ValueAxisParams* by = Chart()->Boxplot()->YAXisBoxplot()->QXChartAxis()->AxisParams();
  // If the layout measured this bound, the margin would be 90 + 10 + 20 + 20 = 140 instead of the
  // expected 90, so the test can tell the two apart.
  bx->SetUserVon(-12345);
  bx->SetUserBis(-12345);
  by->SetUserVon(0);
  by->SetUserBis(1000);
  by->SetDecimals(0);
  chart->CalcDraw();
  EXPECT_EQ(chart->FChartXOffset, 40 + 10 + 20 + 20);
  EXPECT_EQ(chart->FXAxParamTextAbst, 20 + 30 + 10 + 20);
}

TEST_F(DrawQXChart, WorldAxisLengthsAndPages) {
  // The element is three times as wide as it is high, so the height limits the triangle and free
  // width remains on both sides.
  chart->SetElementPosition(0, 0, 3000, 1000);
  Template()->Labels()->SetDoDraw(false);
  Template()->Parameters()->SetDoDraw(false);
  Chart()->SetChartType(qxtTri);
  chart->CalcDraw();
  TWO_System w(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  // The values given to w at its construction are placeholders that CreateChartWorld replaces. The
  // result has to be checked before w is used, since a type without a world, such as qxtUnknown
  // below, gives false.
  ASSERT_TRUE(chart->CreateChartWorld(w));
  // The triangle keeps its shape and is centred: 960 high, 960 / 0.866 wide.
  const qint32 width = w.ConWX(1) - w.ConWX(0), height = w.ConWY(0) - w.ConWY(0.866);
  // With 960 units for the height 0.866, the side of length 1 becomes about 1109 wide, so the base
  // runs from about 946 to 2054 around the middle at 1500. The tolerances absorb the rounding to
  // whole device units.
  EXPECT_NEAR(double(width) / height, 1 / 0.866, 0.01);
  EXPECT_NEAR((w.ConWX(0) + w.ConWX(1)) / 2.0, 1500, 1);
  Chart()->SetChartType(qxtXY);
  Chart()->XYChart()->SetFixedGrid(true);
  chart->CalcDraw();
  ASSERT_TRUE(chart->CreateChartWorld(w));
  // Without margins the chart fills the element, so X from 0 to 1 covers 0 to 3000. The Y value 1
  // lands on device position 0 because device Y grows downwards.
  EXPECT_EQ(w.ConWX(0), 0);
  EXPECT_EQ(w.ConWX(1), 3000);
  EXPECT_EQ(w.ConWY(1), 0);
  Chart()->SetChartType(qxtUnknown);
  EXPECT_FALSE(chart->CreateChartWorld(w));

  for (TCTO_DiagrammTyp t : {qxtTri, qxtPiper, qxtHistogram, qxtXY, qxtTimeLine}) {
    Chart()->SetChartType(t);
    // Among the five types tried, the axis length can be changed for the XY chart and the time
    // line and for none of the others.
    EXPECT_EQ(chart->POSITION_CanChangeAxisLength(), t == qxtXY || t == qxtTimeLine) << int(t);
  }
  Chart()->SetChartType(qxtTimeLine);
  chart->CalcDraw();
  qint32 xl = 0, yl = 0;
  chart->POSITION_GetAxisLenghts(xl, yl);
  // The Y axis gets what the height of 1000 leaves after the lower and the upper offset, so these
  // offsets must come from the layout pass just run.
  EXPECT_EQ(yl, 1000 - chart->FChartYOffset - chart->FTimeLineYTopYOffset);

  Chart()->SetChartType(qxtSingleCharts);
  EXPECT_EQ(chart->CALC_GetPageCount(), 0);
  // Single charts take one page per record of their result table: no page without records, three
  // after three have been appended. The Piper chart below counts as one page.
  for (int i = 0; i < 3; ++i) Chart()->SingleCharts()->ResultTable()->AppendRecord();
  EXPECT_EQ(chart->CALC_GetPageCount(), 3);
  Chart()->SetChartType(qxtPiper);
  EXPECT_EQ(chart->CALC_GetPageCount(), 1);
}

TEST_F(DrawQXChart, TemplateTexts) {
  Chart()->SetChartType(qxtPiper);
  TGClass_DiagParam* fe =
      QuarloDynCast<TGClass_DiagParam>(Chart()->PiperChart()->Params()->CollectionClassItemByName(QStringLiteral("Fe"), true));
  ASSERT_NE(fe, nullptr);
  // With an empty name the parameter must drop out of the joined titles, so "Ca+Fe" is missing
  // below while "Ca+Mg" is still joined.
  fe->SetParameterName(QString());
  QStringList texts = Texts(*Draw());
  for (const char* t : {"SO4+NO3", "Cl+SO4+NO3", "Ca", "Ca+Mg", "Na+K", "50%"}) EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
  EXPECT_FALSE(texts.contains(QStringLiteral("Ca+Fe")));

  Chart()->SetChartType(qxtDurov);
  texts = Texts(*Draw());
  EXPECT_TRUE(texts.contains(QStringLiteral("Na")));
  EXPECT_TRUE(texts.contains(QStringLiteral("HCO3")));

  // Extended Durov: numbers drawn with both options off; reversed left triangle.
  Chart()->SetChartType(qxtDurovN);
  Template()->Labels()->SetDoDraw(false);
  Template()->Parameters()->SetDoDraw(false);
  Chart()->DurovN()->QXChartTriangleDurovLeft()->SetRevertAxis(true);
  texts = Texts(*Draw());
  // The count is fatal because the slices below rely on four texts per family: A starts at 0 and
  // G, the fifth family, at 4 * 4 = 16.
  ASSERT_EQ(texts.size(), 6 * 4);  // families A, B, D, E, G, H
  EXPECT_EQ(texts.mid(0, 4), (QStringList{"80", "60", "40", "20"}));  // A
  EXPECT_EQ(texts.mid(16, 4), (QStringList{"80", "60", "40", "20"}));  // G

  // A triangle without an upper title draws the two others.
  Chart()->SetChartType(qxtTri);
  Template()->Parameters()->SetDoDraw(true);
  Chart()->Triangle()->LeftEdge()->SetTitle(QStringLiteral("Ca"));
  Chart()->Triangle()->RightEdge()->SetTitle(QStringLiteral("Mg"));
  texts = Texts(*Draw());
  EXPECT_EQ(texts, (QStringList{"Ca", "Mg"}));
}

TEST_F(DrawQXChart, PiperSamplesGetThreeLabelsAndTheStoredSymbolStaysAsItWas) {
  Chart()->SetChartType(qxtPiper);
  Template()->Labels()->SetDoDraw(false);
  Template()->Parameters()->SetDoDraw(false);
  TGClass_QXChartSerie* s = AddSerie();
  s->PointLabel()->SetDrawLabel(true);
  TGClass_Record* r = s->Pictures()->AppendRecord();
  // These are three X/Y pairs, one per position of the sample in the Piper chart. Field 2 is
  // reserved for the label, so the last four numbers move up by one: i = 2 goes to field 3 and i =
  // 5 to field 6.
  const double cols[] = {-0.5, 0.3, 0, 0.5, 0.4, 1.2};
  for (int i = 0; i < 6; ++i) r->SetValueReal(i < 2 ? i : i + 1, cols[i], 6);
  r->SetValue(2, QStringLiteral("S1"));
  // A sample whose anion position has no number keeps its two other positions only.
  TGClass_Record* partial = s->Pictures()->AppendRecord();
  for (int i = 0; i < 6; ++i)
    if (i != 2) partial->SetValueReal(i < 2 ? i : i + 1, cols[i], 6);
  partial->SetValue(2, QStringLiteral("S2"));
  // The flag is switched on so that a drawing which changed it in the stored symbol and did not
  // restore it would fail the last check.
  s->Symbol()->Symbol()->SymbolDefs()->SetScaleRotatedSymbol(true);
  const QStringList texts = Texts(*Draw());
  EXPECT_EQ(texts.count(QStringLiteral("S1")), 3);
  EXPECT_EQ(texts.count(QStringLiteral("S2")), 2);
  EXPECT_TRUE(s->Symbol()->Symbol()->SymbolDefs()->ScaleRotatedSymbol());
}

TEST_F(DrawQXChart, XYLinesSkipPointsOutsideTheChartAndCellsWithoutNumbers) {
  Chart()->SetChartType(qxtXY);
  Chart()->XYChart()->SetFixedGrid(true);
  chart->SetElementPosition(0, 0, 1000, 1000);
  TGClass_QXChartSerie* s = AddSerie();
  s->QXChartLineConnection()->SetDrawConnection(true);
  s->PointLabel()->SetDrawLabel(true);
  // In an element of 1000 by 1000 without margins, 0.1 and 0.5 become 100 and 500. The value 1.2
  // lies outside the chart and NAN leaves its cell unwritten; neither breaks the line, which runs
  // on from 500 straight to 800 and 900.
  const double xs[] = {0.1, 0.5, 1.2, 0.8, NAN, 0.9};
  for (double x : xs) {
    TGClass_Record* r = s->Pictures()->AppendRecord();
    if (std::isfinite(x)) r->SetValueReal(0, x, 6);
    r->SetValueReal(1, 0.5, 6);
    r->SetValue(2, QStringLiteral("P"));
  }
  const std::unique_ptr<TRecordingDC> drawn = Draw();
  const TRecordingDC& dc = *drawn;
  const QStringList polys = dc.CallsNamed({QStringLiteral("Polyline")});
  // There must be a single polyline, not one per stretch between skipped points. The check is
  // fatal because first() needs an element.
  ASSERT_EQ(polys.size(), 1) << dc.Calls.join(u'\n').toStdString();
  EXPECT_EQ(polys.first(), QStringLiteral("Polyline 100 500 500 500 800 500 900 500"));
  EXPECT_EQ(Texts(dc).count(QStringLiteral("P")), 4);

  // Without DrawConnection no line; in a grain chart always.
  s->QXChartLineConnection()->SetDrawConnection(false);
  EXPECT_TRUE(Draw()->CallsNamed({QStringLiteral("Polyline")}).isEmpty());
  Chart()->SetChartType(qxtGrain);
  // The series and its switched-off connection are unchanged; the chart type alone brings the line
  // back.
  EXPECT_EQ(Draw()->CallsNamed({QStringLiteral("Polyline")}).size(), 1);
}

TEST_F(DrawQXChart, TickRightOfThePoint) {
  Chart()->SetChartType(qxtTri);
  Template()->Labels()->SetDoDraw(false);
  Template()->Parameters()->SetDoDraw(false);
  for (TGClass_Line* l : {Template()->Contour(), Template()->MainDivisions(), Template()->HelpDivisions()}) l->SetStyle(0);
  TGClass_QXChartSerie* s = AddSerie();
  s->PointLabel()->SetDrawLabel(true);
  s->PointLabel()->TickLine()->SetTickAnchor(4);
  // This length is the difference between the two ends of the expected segment, which starts 10
  // units right of the point, ends at 25 and stays at the point's height.
  s->PointLabel()->TickLine()->SetTickLength(15);
  s->Symbol()->SetXWide(11);
  TGClass_Record* r = s->Pictures()->AppendRecord();
  r->SetValueReal(0, 0.5, 6);
  r->SetValueReal(1, 0.4, 6);
  r->SetValue(2, QStringLiteral("T"));
  // The world is computed from this layout for the comparison. Draw repeats the layout with the
  // same settings, so w matches the world the point is drawn in.
  chart->CalcDraw();
  TWO_System w(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  ASSERT_TRUE(chart->CreateChartWorld(w));
  const std::unique_ptr<TRecordingDC> drawn = Draw();
  const TRecordingDC& dc = *drawn;
  const QLine want(w.ConWX(0.5) + 10, w.ConWY(0.4), w.ConWX(0.5) + 25, w.ConWY(0.4));
  EXPECT_TRUE(dc.Segments().contains(want)) << dc.Calls.join(u'\n').toStdString();
}

TEST_F(DrawQXChart, ClippedRegressionTexts) {
  Chart()->SetChartType(qxtXY);
  auto owner = TGClass_QXTimeLineSpecials::CreateRoot();
  TGClass_QXTimeLineSpecial* line = owner->AddLine(tlsl_TrendLinear);
  line->TrendLineInfo.Formula = QStringLiteral("y = 2x");
  TGClass_RegressionTextResults* results = line->RegressionTextResults();
  // One of the three texts is to be drawn: 1.0 lies on the edge and still counts as inside, 1.0001
  // is just beyond it, and NAN is no position at all.
  const double xs[] = {1.0, 1.0001, NAN};
  for (double x : xs) {
    TGClass_RegressionTextResult* t = results->AddResult(rrtt_FitFormula);
    t->SetRxPos(x);
    t->SetRyPos(0.5);
    t->SetClipText(true);
  }
  chart->CalcDraw();
  TWO_System w(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  ASSERT_TRUE(chart->CreateChartWorld(w));
  TRecordingDC dc;
  // The text drawing is called directly because the results hang on a line created in this test
  // and not on the chart, so Draw would not reach them.
  chart->IntDrawRegressionTexts(results, &dc, nullptr, TWO_System::CreatePage(2100, 2970), w, TQL_DrawOptions());
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("TextOut")}).size(), 1) << dc.Calls.join(u'\n').toStdString();
}

TEST_F(DrawQXChart, ARoseDrawsOnlyItsBackground) {
  Chart()->SetChartType(qxtRose);
  // The opaque background is switched on to have something to record: its shape must appear
  // although the rose gives neither texts nor segments.
  Template()->SetBackGroundOpaque(true);
  const std::unique_ptr<TRecordingDC> drawn = Draw();
  const TRecordingDC& dc = *drawn;
  EXPECT_TRUE(Texts(dc).isEmpty());
  EXPECT_TRUE(dc.Segments().isEmpty());
  EXPECT_FALSE(dc.Shapes().isEmpty());
}

}  // namespace
