// The chart design: the user texts, symbols and polylines over a chart (placement, clipping,
// grain bands), the area classes of the polylines (precedence, the empty polyline, 1/1000
// rounding) with the legend colours and the derived data sequence, and the legend texts
// that files keep without their content.
#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "ChartTestSupport.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/primitives/TG_Styles.h"
#include "support/TestPictureFolder.h"
#include "support/ToolRun.h"
#include "base/EXT_EXC.h"
#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objecttypes/SV_GraphicPics.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// A graphic that can be asked to store an undo step.
class TGClass_DesignTestGraphic : public elementtest::TGClass_GeoGraphic {
  QUARLO_CLASS(TGClass_DesignTestGraphic, elementtest::TGClass_GeoGraphic)
 public:
  // Lets the test decide whether a save counts as an undo step or as a file, without going through
  // a real undo store.
  bool IsInBackStepStore() override { return InUndoStep; }
  bool InUndoStep = false;

 protected:
  TGClass_DesignTestGraphic() = default;
};

// Fixture with a laid-out Piper chart, its world and a page to draw on. The world is made once in
// SetUp and doesn't follow a later change of the chart type, so a test that needs the geometry of
// another type has to lay out again and create its own world.
class ChartDesign : public charttest::ChartOnPage {
 protected:
  void SetUp() override {
    ChartOnPage::SetUp();
    RegisterQuarloClassTable({{TGClass_DesignTestGraphic::StaticClass(), QuarloNoForms, 60601}});
    chart->QXChart()->SetChartType(qxtPiper);
    chart->CalcDraw();
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works with
    // an unset world.
    ASSERT_TRUE(chart->CreateChartWorld(world));
  }
  TGClass_QXChartDesign* Design() const { return chart->QXChartParams()->ChartDesign(); }
  // Appends a polyline to the chart's own design, so the order of the calls is the order in which
  // areas are looked up. An empty point list is allowed and gives the polyline that takes in
  // points outside the others.
  TGClass_UserPolyLine* AddPoly(std::initializer_list<QPointF> APoints, quint32 AColor, const QString& AFormula = {}) const {
    auto* p = AddItemOf<TGClass_UserPolyLine>(Design()->UserPolyLines());
    for (const QPointF& q : APoints) p->PolyPoints()->AddPoint(0, 0, q.x(), q.y(), false);
    p->SignOutLine()->SetSolidSingleColor(AColor);
    p->SetFormula(AFormula);
    return p;
  }
  static void Square(TGClass_UserPolyLine*) {}
  TWO_System world{0, 1, 1, 0, 0, 0, 1, 1, false, UnFit};
  TWO_System page = TWO_System::CreatePage(2100, 2970);
};

TEST_F(ChartDesign, AStiffOutlineClosesOnTheCentreLine) {
  chart->QXChart()->SetChartType(qxtStiff);
  TGClass_QXChartStiff* st = chart->QXChart()->StiffChart();
  TGClass_SingleChartParams* p = nullptr;
  for (int i = 0; i < 3; ++i) {
    p = st->ChartParamsLists()->AddRow()->SingleChartParams();
    while (p->Params().size() < 2) p->AddParam(QString());
    // Gives the rows 0.1/0.2, 0.2/0.4 and 0.3/0.6, the first value for the left half and the
    // second for the right.
    p->Params()[0]->m_Value = 0.1 * (i + 1);
    p->Params()[1]->m_Value = 0.2 * (i + 1);
  }
  // Builds the tables of the two halves from the rows, so it has to come after the values are set.
  st->PrepareResultTable();
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    auto outline = TGClass_UserPolyLine::CreateRoot();
    chart->MakeStiffOutline(mirrored, outline.get());
    const TGClass_PolyPoints* pts = outline->PolyPoints();
    // Three rows plus one closing point on the centre line at either end.
    ASSERT_EQ(pts->PointCount(), 5);
    // The centre line is the right edge of the mirrored half and the left edge of the other.
    const double axis = mirrored ? 1 : 0;
    EXPECT_EQ(pts->PointAt(0)->RX(), axis);
    EXPECT_EQ(pts->PointAt(4)->RX(), axis);
    // Three rows divide the height into four, so they lie at 0.75, 0.5 and 0.25. The closing
    // points take the heights of the first and last row, which makes the closing edges horizontal.
    EXPECT_DOUBLE_EQ(pts->PointAt(0)->RY(), 0.75);
    EXPECT_DOUBLE_EQ(pts->PointAt(4)->RY(), 0.25);
    // The rows of the left table when mirrored, else of the right.
    EXPECT_DOUBLE_EQ(pts->PointAt(1)->RX(), mirrored ? 0.1 : 0.2);
    EXPECT_DOUBLE_EQ(pts->PointAt(3)->RX(), mirrored ? 0.3 : 0.6);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(pts->PointAt(i)->Unstetig());
  }
  // Without rows: no outline.
  st->ClearResultTable();
  auto empty = TGClass_UserPolyLine::CreateRoot();
  chart->MakeStiffOutline(false, empty.get());
  EXPECT_EQ(empty->PolyPoints()->PointCount(), 0);
}

// A Stiff chart in a tall frame keeps its shape (twice as wide as high) centred in the frame,
// half by half: the frame of the half first, then its outline over it.
TEST_F(ChartDesign, AStiffChartKeepsItsShapeAndDrawsEachOutlineOverItsFrame) {
  InitStdPenStyles();
  InitStdBrushStyles();
  chart->QXChart()->SetChartType(qxtStiff);
  // The frame is 600 by 900, higher than wide, while the chart is twice as wide as high. It
  // therefore can't fill the frame without being distorted.
  chart->SetElementPosition(20, 20, 600, 900);
  TGClass_QXChartStiff* st = chart->QXChart()->StiffChart();
  // With the axis ending at 10, a value of 8 reaches 0.8 of its half.
  st->XAxisParams()->SetUserBis(10);
  const double rows[3][2] = {{4, 6}, {8, 2}, {5, 5}};
  for (const auto& r : rows) {
    QList<TGClass_SingleChartParam*> p = st->ChartParamsLists()->AddRow()->SingleChartParams()->Params();
    p[0]->m_Value = r[0];
    p[1]->m_Value = r[1];
  }
  // The order matters: the tables are filled from the rows, then scaled to the axis, and the
  // layout comes last.
  st->PrepareResultTable();
  st->NormiereResultTables();
  chart->CalcDraw();
  TWO_System shape(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  ASSERT_TRUE(chart->CreateChartWorld(shape));
  // The two halves run from -1 to 1 around the centre line at 0, so the left edge is ConWX(-1) and
  // not ConWX(0).
  const qint32 left = shape.ConWX(-1), right = shape.ConWX(1), top = shape.ConWY(1), bottom = shape.ConWY(0);
  ASSERT_NEAR(right - left, 2 * (bottom - top), 2) << "the chart world keeps the shape";

  // The order: each half's outline is drawn after the lines of its own frame, the left one
  // before the right frame.
  {
    TRecordingDC dc;
    chart->IntDrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
    // Holds places in the recorded call list, so comparing two indices compares the order of
    // drawing.
    QList<int> polygons, lines;
    for (int i = 0; i < dc.Calls.size(); ++i) {
      if (dc.Calls[i].startsWith(QStringLiteral("Polygon "))) polygons << i;
      if (dc.Calls[i].startsWith(QStringLiteral("LineTo "))) lines << i;
    }
    ASSERT_EQ(polygons.size(), 2);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_LT(lines.first(), polygons[0]) << "the left frame lies under the left outline";
    // Checks that a line lies between the two polygons. Drawing both frames first and both
    // outlines afterwards would pass the check above but not this one.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](int i) { return i > polygons[0] && i < polygons[1]; }))
        << "the right frame comes between the two outlines";
  }

  // The picture, read back by ImageMagick: the olive fill stays within the kept shape and
  // reaches the row of 8 to the left.
  constexpr int kW = 660, kH = 960;
  // The image size equals the page system passed below, so one unit is one pixel and the
  // coordinates of shape can be compared with pixels directly.
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block destroys the device context before the image is saved, so that painting is
    // finished by then.
    TPainterDC dc(image);
    chart->IntDrawToDevice(&dc, nullptr, TWO_System(0, 0, double(kW), double(kH), 0, 0, kW, kH, false, UnFit), TQL_DrawOptions());
  }
  QDir().mkpath(TestPictureFolder());
  const QString file = TestPictureFolder() + QStringLiteral("/chart-stiff-tall.png");
  ASSERT_TRUE(image.save(file));
  // Paints everything that isn't exactly the olive fill white and then asks for the trim box,
  // which is the bounding box of the olive pixels. Blended edge pixels count as white, one reason
  // for the tolerances below.
  const TToolRun run = RunTestTool(QStringLiteral("convert"),
                                   {ToolFileArgument(file), QStringLiteral("-fill"), QStringLiteral("white"),
                                    QStringLiteral("+opaque"), QStringLiteral("rgb(128,128,0)"),
                                    QStringLiteral("-format"), QStringLiteral("%@"), QStringLiteral("info:-")});
  // Without the tool just the picture check is skipped; the checks on shape and drawing order
  // above have already run.
  if (!run.Found) GTEST_SKIP() << "ImageMagick is not installed";
  ASSERT_TRUE(run.Ok) << run.Err.toStdString();
  // WxH+X+Y of the olive pixels.
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)\\+(\\d+)\\+(\\d+)$"))
                                        .match(QString::fromLatin1(run.Out).trimmed());
  ASSERT_TRUE(m.hasMatch()) << run.Out.toStdString();
  const int w = m.captured(1).toInt(), h = m.captured(2).toInt(), x = m.captured(3).toInt(), y = m.captured(4).toInt();
  EXPECT_GE(y, top - 1);
  EXPECT_LE(y + h, bottom + 2);
  // Rows at 3/4, 1/2 and 1/4 of the shape's height; the widest left value 8 of 10.
  EXPECT_NEAR(y, top + 0.25 * (bottom - top), 3);
  EXPECT_NEAR(y + h, top + 0.75 * (bottom - top), 3);
  const qint32 centre = shape.ConWX(0);
  // Each half is measured from the centre: 8 of 10 on the left gives 0.8 of the half width, and
  // the largest right value, 6 of 10, gives 0.6.
  EXPECT_NEAR(x, centre - 0.8 * (centre - left), 3);
  EXPECT_NEAR(x + w, centre + 0.6 * (right - centre), 3);
}

TEST_F(ChartDesign, UserPositionsAreClippedOnlyOnRequest) {
  // Without absolute designs (a Piper chart has no design axes) a position is used raw.
  const struct {
    double X, Y;
    // Clipping treats the edge as inside, so 1, 0 is drawn and -0.01 is not. Abs changes nothing
    // for this chart. A position that isn't a number is refused even without clipping.
    bool Abs, Clip, Drawn;
  } cases[] = {{1.2, 0.5, false, false, true}, {1.2, 0.5, false, true, false}, {0.5, -0.01, false, true, false},
               {1, 0, false, true, true},      {1.2, 0.5, true, false, true},   {NAN, 0.5, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << " " << c.Y << " clip " << c.Clip);
    // Start values that no case uses, so a match with c.X shows that the call has written the
    // result.
    double nx = -9, ny = -9;
    EXPECT_EQ(chart->CheckUserElement(c.X, c.Y, c.Abs, c.Clip, nx, ny), c.Drawn);
    if (c.Drawn) { EXPECT_EQ(nx, c.X); }
  }
}

TEST_F(ChartDesign, AUserTextOutsideTheChartIsDrawnUnlessClipped) {
  auto* t = AddItemOf<TGClass_UserText>(Design()->UserTexts());
  t->SetText(QStringLiteral("Field A"));
  // A fifth of the plot width to the right of the unit square, which puts the text outside without
  // leaving the page system.
  t->SetRXPos(1.2);
  t->SetRYPos(0.5);
  for (const bool clip : {false, true}) {
    t->SetClipText(clip);
    TRecordingDC dc;
    chart->DrawChartDesignTexts(&dc, nullptr, page, world, TQL_DrawOptions());
    const QStringList calls = dc.CallsNamed({QStringLiteral("TextOut")});
    EXPECT_EQ(calls.size(), clip ? 0 : 1) << calls.join(u'|').toStdString();
    if (!clip) {
      EXPECT_TRUE(calls.first().endsWith(QStringLiteral("Field A")));
      // The second field of the call is the x position. It has to lie right of the plot, so the
      // text was neither moved nor clamped to the edge.
      EXPECT_GT(calls.first().section(u' ', 1, 1).toInt(), world.ConWX(1));
    }
  }
  Design()->SetDrawTexts(false);
  TRecordingDC none;
  chart->DrawChartDesignTexts(&none, nullptr, page, world, TQL_DrawOptions());
  EXPECT_TRUE(none.CallsNamed({QStringLiteral("TextOut")}).isEmpty());
}

TEST_F(ChartDesign, TheRefreshRectangleTakesInTheOverlaysOutsideTheFrame) {
  // Taken before an overlay exists, as the measure for the widened sides and for the return to the
  // plain frame at the end.
  const TIntRect frame = chart->CalculateScreenRefreshRectangle();
  // A text far right, a polyline down to the left below the frame, a symbol of negative
  // width high above it: each widens one side of the rectangle.
  auto* t = AddItemOf<TGClass_UserText>(Design()->UserTexts());
  t->SetText(QStringLiteral("Far"));
  t->SetRXPos(3.0);
  t->SetRYPos(0.5);
  AddPoly({{-2.0, 0.5}, {-1.5, -1.0}}, 255);
  AddItemOf<TGClass_UserPolyLine>(Design()->UserPolyLines());  // no points: takes no room
  auto* s = AddItemOf<TGClass_UserSymbol>(Design()->UserSymbols());
  s->SetRXPos(0.5);
  s->SetRYPos(4.0);
  s->SetRXWide(-0.5);
  s->SetRYWide(0.25);
  const TIntRect r = chart->CalculateScreenRefreshRectangle();
  // The room for a text is its position plus 500 units to the right.
  EXPECT_EQ(r.Right, world.ConWX(3.0) + 500);
  EXPECT_EQ(r.Left, world.ConWX(-2.0));
  EXPECT_EQ(r.Bottom, world.ConWY(-1.0));
  // Sizes enter as absolute amounts. The symbol takes its height upwards from its position, and y
  // grows downwards, so the height is subtracted.
  EXPECT_EQ(r.Top, world.ConWY(4.0) - std::abs(world.ConWS(0.25)));
  EXPECT_LT(r.Left, frame.Left);
  EXPECT_GT(r.Right, frame.Right);
  EXPECT_LT(r.Top, frame.Top);
  EXPECT_GT(r.Bottom, frame.Bottom);
  // The result is also kept in the chart, and the stored rectangle has to agree with the returned
  // one.
  EXPECT_EQ(chart->ScreenRefreshRectangle, r);
  // The symbol's width counts by its size: a place left of the frame reaches its half width.
  s->SetRXPos(-3.0);
  // The negative width must not shrink the rectangle: the amount subtracted is the converted size
  // of 0.5 without its sign.
  EXPECT_EQ(chart->CalculateScreenRefreshRectangle().Left, world.ConWX(-3.0) - std::abs(world.ConWS(-0.5)));
  // Overlays that are not drawn take no room.
  Design()->SetDrawTexts(false);
  Design()->SetDrawPolys(false);
  Design()->SetDrawSymbols(false);
  // The overlays are still in their collections here; the three switches alone take them out of
  // the calculation.
  EXPECT_EQ(chart->CalculateScreenRefreshRectangle(), frame);
}

TEST_F(ChartDesign, AClippedPolylineIsDrawnPieceByPiece) {
  // An open line (no fill) zigzagging out of and back into the unit square.
  const struct {
    // The first line leaves the square at x = 1 and comes back lower down, so clipping cuts it
    // into two pieces. Unclipped it stays one piece, and a line wholly outside gives none.
    std::initializer_list<QPointF> Points;
    bool Clip;
    int Pieces;
  } cases[] = {{{{0.2, 0.5}, {1.5, 0.5}, {1.5, 0.3}, {0.2, 0.3}}, true, 2},
               {{{0.2, 0.5}, {1.5, 0.5}, {1.5, 0.3}, {0.2, 0.3}}, false, 1},
               {{{1.2, 0.5}, {1.5, 0.5}, {1.5, 0.3}}, true, 0}};
  // Scratch polyline shared by all cases. A drawing call must hand it back empty, or the next
  // piece would begin with leftover points.
  auto temp = TGClass_DrawPolyLine::CreateRoot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pieces);
    auto poly = TGClass_UserPolyLine::CreateRoot();
    for (const QPointF& q : c.Points) poly->PolyPoints()->AddPoint(0, 0, q.x(), q.y(), false);
    poly->SetClipPoly(c.Clip);
    TRecordingDC dc;
    // The return value is the number of pieces drawn, with 0 for a line that is clipped away
    // completely.
    EXPECT_EQ(chart->DrawUserPolyLine(&dc, nullptr, page, world, TQL_DrawOptions(), temp.get(), poly.get()), c.Pieces);
    EXPECT_EQ(temp->PolyPoints()->PointCount(), 0);
    // Cutting off the call's name leaves pairs of the form x,y. With clipping, no x may lie right
    // of the plot.
    for (const QString& call : dc.CallsNamed({QStringLiteral("Polyline")}))
      for (const QString& pt : call.section(u' ', 1).split(u' ', Qt::SkipEmptyParts))
        if (c.Clip) { EXPECT_LE(pt.section(u',', 0, 0).toInt(), world.ConWX(1)) << call.toStdString(); }
  }
}

TEST_F(ChartDesign, AGrainBandRunsForwardsOnTheUpperAndBackOnTheLowerBounds) {
  chart->QXChart()->SetChartType(qxtGrain);
  auto areas = TGClass_GrainConfCurveAreas::CreateRoot();
  while (areas->GrainConfAreas()->ItemCount() > 0) areas->GrainConfAreas()->AtFree(0);
  // Diameter, lower bound and upper bound of the band, in growing diameter.
  const double rows[][3] = {{0.01, 0, 10}, {0.1, 5, 40}, {1, 30, 90}};
  for (const auto& r : rows) {
    auto* a = AddItemOf<TGClass_GrainConfArea>(areas->GrainConfAreas());
    a->SetDiameter(r[0]);
    a->SetFromA(r[1]);
    a->SetToA(r[2]);
  }
  auto poly = TGClass_UserPolyLine::CreateRoot();
  ASSERT_EQ(poly->PolyPoints()->PointCount(), 0);
  chart->MakePolyLine(areas.get(), poly.get());
  TGClass_PolyPoints* p = poly->PolyPoints();
  ASSERT_EQ(p->PointCount(), 6);
  // The upper bounds 10, 40, 90 come first with growing diameter, then the lower bounds 30, 5, 0
  // on the way back, so the six points run once round the band.
  const double ys[] = {10, 40, 90, 30, 5, 0};
  // The first and last point of each run are marked as breaks, which separates the upper curve
  // from the lower one at both ends of the band.
  const bool breaks[] = {true, false, true, true, false, true};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // The expected height goes through the chart's own conversion, so the test doesn't depend on
    // how the axis is scaled.
    EXPECT_NEAR(p->PointAt(i)->RY(), chart->QXChartParams()->GetDesignPolyPointNormY(ys[i]), 1e-9);
    EXPECT_EQ(p->PointAt(i)->Unstetig(), breaks[i]);
  }
  // Both points belong to the diameter 0.01, so the band closes with a vertical edge.
  EXPECT_NEAR(p->PointAt(0)->RX(), p->PointAt(5)->RX(), 1e-12);
  // A first series with a single curve-area item draws no band.
  TGClass_QXChartSerie* s = chart->QXChartParams()->Series()->AddSerie();
  (void)s;
  TRecordingDC dc;
  chart->DrawChartDesignPolys(&dc, nullptr, page, world, TQL_DrawOptions());
  EXPECT_TRUE(dc.CallsNamed({QStringLiteral("Polygon"), QStringLiteral("Polyline")}).isEmpty());
}

TEST_F(ChartDesign, AreasFollowTheCollectionOrderAndTheEmptyPolyline) {
  // Polylines: [empty, red], a blue square 0..0.5, a green square 0.25..0.75 over it.
  AddPoly({}, 0x0000FF, QStringLiteral("A = 100"));
  AddPoly({{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}, 0xFF0000, QStringLiteral("B = $XVALUE$ + 1"));
  AddPoly({{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}, 0x00FF00, QStringLiteral("C $XVALUE$"));
  TGClass_QXChartSerie* s = chart->QXChartParams()->Series()->AddSerie();
  const struct {
    double X, Y, Depth;
    // An empty text means that the cell must be empty, and a null pointer that the value isn't
    // checked because either neighbour may win. The 3 comes from the formula of the first square:
    // $XVALUE$ is replaced by the 2 in column 4, and 2 + 1 = 3.
    const char* Value;
    quint32 Color;
  } points[] = {{0.3, 0.3, 1, "3", 0xFF0000},   // in both squares: the earlier wins
                {0.7, 0.7, 2, "", 0x00FF00},    // the green square: its formula has no "="
                {0.9, 0.9, 3, "100", 0x0000FF}, // outside both: the empty polyline
                {0.4996, 0.2, 4, nullptr, 0}, {0.5004, 0.2, 5, nullptr, 0}};  // both on the edge 500
  for (const auto& p : points) {
    TGClass_Record* r = s->Pictures()->AppendRecord();
    // Six decimals keep 0.4996 and 0.5004 apart in the table. They fall together only in the area
    // lookup, where 499.6 and 500.4 both round to 500.
    r->SetValueReal(0, p.X, 6);
    r->SetValueReal(1, p.Y, 6);
    r->SetValueReal(3, p.Depth, 1);
    r->SetValue(4, QStringLiteral("2"));
  }
  // The expected colours are read back from the polylines and not taken from the constants above.
  // Index 1 is the square from 0 to 0.5, index 2 the one overlapping it and index 0 the polyline
  // without points.
  const quint32 red = Design()->UserPolyLines()->PolyLines()[1]->SignOutLine()->Sign()->GetMasterColor();
  const quint32 green = Design()->UserPolyLines()->PolyLines()[2]->SignOutLine()->Sign()->GetMasterColor();
  const quint32 blue = Design()->UserPolyLines()->PolyLines()[0]->SignOutLine()->Sign()->GetMasterColor();
  const auto colorOf = [&](quint32 C) { return C == 0xFF0000 ? red : C == 0x00FF00 ? green : blue; };
  // If two squares had the same colour, the test couldn't tell which of them won.
  ASSERT_NE(red, green);

  SV_GraphicPics::TSVO_DataSeqPics pics;
  // One layer for each point, ending at the point's depth. That lower end, LG, is what ties a
  // layer to its point.
  for (const auto& p : points) pics.Insert(new SV_GraphicPics::TSVO_DataSeqPic(p.Depth - 1, p.Depth, 0, true, QString(), 0));
  pics.Insert(new SV_GraphicPics::TSVO_DataSeqPic(9, 10, 0, true, QString(), 0));  // no point at this depth
  ASSERT_TRUE(Design()->CalculateLegend(s, &pics));
  QHash<double, quint32> colours;
  for (qsizetype i = 0; i < pics.Count(); ++i) {
    const SV_GraphicPics::TSVO_DataSeqPic* pic = pics.At(i);
    SCOPED_TRACE(pic->LG);
    colours[pic->LG] = pic->PicColor;
    // White is expected for a layer without a point at its depth. Points without a set colour are
    // compared with themselves here and are checked against each other after the loop.
    quint32 want = 0xFFFFFF;
    for (const auto& p : points)
      if (p.Depth == pic->LG) want = p.Color ? colorOf(p.Color) : pic->PicColor;
    EXPECT_EQ(pic->PicColor, want);
  }
  // 0.4996 and 0.5004 lie on one and the same thousandth: one area, whichever it is.
  EXPECT_EQ(colours[4], colours[5]);

  auto table = TGClass_Table::CreateRoot();
  // Writes one row per point in the order of the points, with the depth in column 3 and the result
  // of the area's formula in column 4.
  Design()->CalculateDataSequence(s, table.get());
  ASSERT_EQ(table->RecordCount(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table->GetRecord(i)->GetValueReal(3), points[i].Depth);
    const char* want = points[i].Value;
    if (want && *want) { EXPECT_EQ(table->GetRecord(i)->GetValueReal(4), QString::fromLatin1(want).toDouble()); }
    if (want && !*want) { EXPECT_TRUE(table->GetRecord(i)->GetValue(4).isEmpty()); }
  }
  // The two points on the edge may take either area, but both must take the same one.
  EXPECT_EQ(table->GetRecord(3)->GetValue(4), table->GetRecord(4)->GetValue(4));
  // No region survives the calculations.
  for (TGClass_UserPolyLine* p : Design()->UserPolyLines()->PolyLines()) EXPECT_FALSE(p->PolyPoints()->PolyRegion1000());
}

TEST_F(ChartDesign, TwoPointsOfOneDepthStopTheLegendAndASecondPassIsRefused) {
  AddPoly({{0, 0}, {1, 0}, {1, 1}}, 0xFF0000);
  TGClass_QXChartSerie* s = chart->QXChartParams()->Series()->AddSerie();
  for (int i = 0; i < 2; ++i) {
    TGClass_Record* r = s->Pictures()->AppendRecord();
    r->SetValueReal(0, 0.6, 3);
    r->SetValueReal(1, 0.2, 3);
    // Both points get depth 4, so it would be unclear which of them colours the layer that ends
    // there.
    r->SetValueReal(3, 4, 1);
  }
  SV_GraphicPics::TSVO_DataSeqPics pics;
  pics.Insert(new SV_GraphicPics::TSVO_DataSeqPic(3, 4, 0, true, QString(), 0));
  EXPECT_THROW(Design()->CalculateLegend(s, &pics), EQuarloError);
  // The exception must not leave the running mark set, or later calls would be refused. The
  // regions built for the lookup have to be released on this way out too.
  EXPECT_FALSE(Design()->InCalculateLegend());
  EXPECT_FALSE(Design()->UserPolyLines()->PolyLines()[0]->PolyPoints()->PolyRegion1000());

  // Moving the second point to depth 5 removes the duplicate, so the same series can now be
  // calculated.
  s->Pictures()->GetRecord(1)->SetValueReal(3, 5, 1);
  bool inner = true;
  int pumps = 0;
  // The callback runs in the middle of the calculation and starts a second one on the same design.
  // The inner call returns false without working, and the outer one still finishes and colours the
  // layer.
  ASSERT_TRUE(Design()->CalculateLegend(s, &pics, [&] {
    ++pumps;
    inner = Design()->CalculateLegend(s, &pics);
    return true;
  }));
  EXPECT_EQ(pumps, 1);
  EXPECT_FALSE(inner);
  EXPECT_NE(pics.At(0)->PicColor, 0xFFFFFFu);
  // Owners gone after a pump: nothing more is coloured.
  pics.At(0)->PicColor = 0xFFFFFF;
  // The callback's false ends the work early, yet the call returns true: false is kept for a
  // refused start.
  EXPECT_TRUE(Design()->CalculateLegend(s, &pics, [] { return false; }));
  EXPECT_EQ(pics.At(0)->PicColor, 0xFFFFFFu);
}

TEST_F(ChartDesign, LegendTextsAreStoredWithoutTheirTextExceptInAnUndoStep) {
  auto graphic2 = TGClass_DesignTestGraphic::CreateRoot();
  // The chart is built below this graphic, because the graphic's undo state decides what happens
  // to the texts on saving.
  auto* c = AddItemOf<TGClass_DrawQXChart>(graphic2->Elements());
  auto* legend = AddItemOf<TGClass_UserText>(c->QXChartParams()->ChartDesign()->UserTexts());
  // The %leg: in the name marks a legend text. The second text lacks it and has to survive both
  // kinds of save.
  legend->SetName(QStringLiteral("Series %leg:1"));
  auto* plain = AddItemOf<TGClass_UserText>(c->QXChartParams()->ChartDesign()->UserTexts());
  plain->SetName(QStringLiteral("Note"));
  for (const bool undo : {true, false}) {
    SCOPED_TRACE(undo);
    // Set again in each round so that both kinds of save start from the same texts.
    legend->SetText(QStringLiteral("Well 7"));
    plain->SetText(QStringLiteral("kept"));
    graphic2->InUndoStep = undo;
    graphic2->SaveQuarloClassToBytes();
    // The save for a file empties the text in the live object, not just in the bytes written. The
    // entries per language go with it, so the count falls to 0.
    EXPECT_EQ(legend->GetText(), undo ? QStringLiteral("Well 7") : QString());
    EXPECT_EQ(legend->Text_LocalizeStrings()->Count(), undo ? 1 : 0);
    EXPECT_EQ(plain->GetText(), QStringLiteral("kept"));
  }
}

TEST_F(ChartDesign, NamesAndTheUpgradeOfAnOldText) {
  auto sym = TGClass_UserSymbol::CreateRoot();
  // Without a name the object shows the word for its kind; a name of its own replaces it.
  EXPECT_EQ(sym->GetUserClassName(), QStringLiteral("Symbol"));
  EXPECT_EQ(sym->RXWide(), 0.5);
  sym->SetName(QStringLiteral("Well"));
  EXPECT_EQ(sym->GetUserClassName(), QStringLiteral("Well"));
  auto text = TGClass_UserText::CreateRoot();
  EXPECT_EQ(text->GetUserClassName(), QStringLiteral("Text"));
  EXPECT_EQ(Design()->GetUserClassName(), QStringLiteral("Diagram design"));
  EXPECT_TRUE(Design()->DrawPolys() && Design()->DrawTexts() && Design()->DrawSymbols());
  // A text stored before the per-language texts existed becomes the current language's.
  text->SetPVString(4, QStringLiteral("old text"));
  ASSERT_EQ(text->Text_LocalizeStrings()->Count(), 0);
  // The upgrade happens here, after loading: the old text becomes one entry, and GetText returns
  // it unchanged.
  text->AfterInitClass();
  EXPECT_EQ(text->Text_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(text->GetText(), QStringLiteral("old text"));
}

TEST_F(ChartDesign, UserSymbolsTakeTheirAbsoluteSizeAroundThePosition) {
  auto u = TGClass_UserSymbol::CreateRoot();
  // A negative width counts by its size and doesn't flip the rectangle, so the left edge stays at
  // the position, which is 0.5 as long as it isn't set.
  u->SetRXWide(-0.2);
  u->SetRYWide(0.1);
  TIntRect r;
  ASSERT_TRUE(chart->UserSymbolRect(u.get(), world, r));
  EXPECT_EQ(r.Left, world.ConWX(0.5));
  EXPECT_EQ(r.Top, world.ConWY(0.5));
  EXPECT_EQ(r.Right - r.Left, std::abs(world.ConWS(0.2)));
  // Guards the comparison above, which two widths of 0 would also pass.
  EXPECT_GT(r.Right - r.Left, 0);
  EXPECT_EQ(r.Bottom - r.Top, std::abs(world.ConWS(0.1)));
  // Outside the unit square the symbol still gets its rectangle; it is refused only once clipping
  // is switched on.
  u->SetRXPos(1.5);
  EXPECT_TRUE(chart->UserSymbolRect(u.get(), world, r));
  u->SetClipSymbol(true);
  EXPECT_FALSE(chart->UserSymbolRect(u.get(), world, r));
}

}  // namespace
