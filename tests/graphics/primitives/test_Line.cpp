// The line style: pens in world systems, drawing through it with the previous pen put
// back, export records, and the patterned vertical lines.
#include <gtest/gtest.h>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"

namespace {
// Writes each segment as x1,y1-x2,y2 with spaces between them, in drawing order, so a pattern can
// be compared as one string.
QString Segs(const TRecordingDC& dc) {
  QStringList out;
  for (const QLine& l : dc.Segments())
    out << QStringLiteral("%1,%2-%3,%4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
  return out.join(QLatin1Char(' '));
}

class LineTest : public PrimitivesTest {
 protected:
  // The standard pen styles are set up after the base class and before any test, since the tests
  // look up Windows styles by the line's style number.
  void SetUp() override {
    PrimitivesTest::SetUp();
    InitStdPenStyles();
  }
  TQuarloPtr<TGClass_Line> line = TGClass_Line::CreateRoot();
  // World and device units coincide here, so expected device calls show world coordinates
  // directly.
  const TWO_System page = TWO_System::CreatePage(1000, 1000);
  // 0.5 page units per device unit.
  const TWO_System fine{0, 500, 500, 0, 0, 1000, 1000, 0, false, UnFit};
};
}  // namespace

// Style numbers lie one above the Windows constants: 1 is PS_SOLID (0) and 4 is PS_DASHDOT (3). A
// number outside the palette, such as 40, also reads as 0.
TEST_F(LineTest, DefaultsAndStyleNames) {
  EXPECT_EQ(line->Style(), 1);
  EXPECT_TRUE(line->ExtendedPen());
  EXPECT_EQ(line->WidthHMM(), 10);
  EXPECT_EQ(line->WinStyle(), PS_SOLID);
  line->SetStyle(4);
  EXPECT_EQ(line->WinStyle(), PS_DASHDOT);
  line->SetStyle(40);
  EXPECT_EQ(line->WinStyle(), 0) << "no palette entry";
  EXPECT_EQ(line->UserClassName(), QStringLiteral("Line type"));
  EXPECT_EQ(line->ClassImageIndex(), 87);

  struct Case {
    quint8 style;
    TPenStyle vcl;
  };
  // Style 7 shows the fallback: a number without a counterpart of its own reads as psSolid.
  for (const Case& c : {Case{0, psClear}, Case{1, psSolid}, Case{2, psDash}, Case{3, psDot},
                        Case{4, psDashDot}, Case{5, psDashDotDot}, Case{7, psSolid}}) {
    line->SetStyle(c.style);
    EXPECT_EQ(line->VclPenStyle(), c.vcl) << int(c.style);
  }
  // Starting from 3 makes an ignored assignment visible, because neither 0 for clear nor 1 for
  // solid could be mistaken for it.
  line->SetStyle(3);
  line->SetVclPenStyle(psInsideFrame);
  EXPECT_EQ(line->Style(), 3) << "styles without a number leave Style";
  line->SetVclPenStyle(psClear);
  EXPECT_EQ(line->Style(), 0);
  line->SetVclPenStyle(psDashDotDot);
  EXPECT_EQ(line->Style(), 5);
}

TEST_F(LineTest, PenWidthsAndDashesScaleWithTheWorld) {
  struct Case {
    const TWO_System* world;
    quint16 widthHMM;
    qint32 width;
  };
  // Ten units of WidthHMM make one world unit. So 35 is 3.5, rounded to 4 on the page and exactly
  // 7 where a world unit has two device units; 0 stays 0.
  for (const Case& c : {Case{&page, 10, 1}, Case{&fine, 10, 2}, Case{&page, 35, 4}, Case{&fine, 35, 7},
                        Case{&page, 0, 0}}) {
    line->SetWidthHMM(c.widthHMM);
    const TGdiPen pen = line->CreatePen(*c.world);
    EXPECT_EQ(pen.Width, c.width) << c.widthHMM;
    EXPECT_EQ(pen.Style, quint32(PS_GEOMETRIC | PS_SOLID));
  }
  line->SetWidthHMM(10);
  // Extended pens carry their dash pattern as lengths, which grow with the world just as the width
  // does: 60 and 20 on the page become 120 and 40 in the finer system.
  line->SetStyle(2);
  EXPECT_EQ(line->CreatePen(page).Style, quint32(PS_GEOMETRIC | PS_USERSTYLE));
  EXPECT_EQ(line->CreatePen(page).Dashes, QVector<qint32>({60, 20}));
  EXPECT_EQ(line->CreatePen(fine).Dashes, QVector<qint32>({120, 40}));
  line->SetStyle(5);
  // Three pairs of stroke and gap: a dash of 30 and two dots of 10, each followed by a gap of 10.
  EXPECT_EQ(line->CreatePen(page).Dashes, QVector<qint32>({30, 10, 10, 10, 10, 10}));

  // A simple pen takes Width as it stands, even in the finer world, and keeps the Windows dot
  // style instead of a list of dashes.
  line->SetExtendedPen(false);
  line->SetStyle(3);
  line->SetWidth(0);
  line->SetColor(0x0000FF);
  EXPECT_EQ(line->CreatePen(fine), CreatePenIndirect(PS_DOT, 0, 0x0000FF)) << "simple pen";
  line->SetStyle(0);
  EXPECT_TRUE(line->CreatePen(page).IsNull());
}

TEST_F(LineTest, DrawingPutsThePreviousPenBackAndStyleZeroDrawsNothing) {
  TRecordingDC dc;
  // A green pen of width 7 differs from the line's own pen, so a drawing call that failed to put
  // it back would be noticed.
  const TGdiPen before = CreatePenIndirect(PS_SOLID, 7, 0x00FF00);
  dc.SelectPen(before);
  line->DrawDCWorld(dc, page, 0, 0, 10, 0);
  line->DrawRectangle(dc, page, 0, 0, 10, 10);
  line->DrawCircle(dc, page, 50, 50, 5);
  line->DrawArcChordPie(&dc, nullptr, page, 0, 6, 0, 0, 10, 10, 10, 5, 0, 5);
  // The 3 is the number of points used, which gives two segments; the fourth point (0, 0) is
  // passed but must not be drawn.
  line->DrawDCWorldAnstrich(dc, page, 3, 0, 0, 5, 5, 10, 0, 0, 0);
  line->DrawDCDevice(dc, page, 1, 1, 2, 2);
  EXPECT_EQ(dc.Pen(), before);
  // Rectangles and ellipses exclude their right and bottom border on the device, so 10 is passed
  // as 11, and the circle about 50 with radius 5 runs from 45 to 56.
  EXPECT_EQ(dc.Shapes().join(QLatin1Char(';')),
            QStringLiteral("LineTo 10 0;Rectangle 0 0 11 11;Ellipse 45 45 56 56;Chord 0 0 11 11 10 5 0 5;"
                           "LineTo 5 5;LineTo 10 0;LineTo 2 2"));
  // One selection is the test's own; each of the six drawing calls adds two, its pen and the
  // previous one.
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("SelectPen")}).size(), 1 + 2 * 6);

  // From here the Draw methods must leave both targets empty, the device and the export group.
  line->SetStyle(0);
  dc.Clear();
  auto group = TGClass_GrfExpGroup::CreateRoot();
  line->DrawDCWorld(dc, page, 0, 0, 10, 0);
  line->DrawWorld(nullptr, group.get(), page, 0, 0, 0, 1, 1);
  line->DrawWorldAnstrich(&dc, nullptr, page, 0, 4, 0, 0, 1, 1, 2, 2, 3, 3);
  line->DrawWorldSpecial(&dc, nullptr, page, 0, 2, 0, 0, 100, 10, 20, 5, false, false, false);
  EXPECT_TRUE(dc.Calls.isEmpty());
  EXPECT_EQ(group->Elements()->Count(), 0);
  // The Make methods are the layer below: the caller has to check the style before using them.
  line->MakeLine(&dc, nullptr, page, 0, 0, 0, 3, 3);
  EXPECT_EQ(dc.Shapes(), QStringList(QStringLiteral("LineTo 3 3"))) << "Make does not consult Style";
}

TEST_F(LineTest, ExportRecords) {
  auto group = TGClass_GrfExpGroup::CreateRoot();
  line->SetColor(0xABCDEF);
  // Three points become two open records of two points each; the unused fourth point (99, 99) must
  // not appear.
  line->DrawWorldAnstrich(nullptr, group.get(), page, 5, 3, 0, 0, 5, 5, 10, 0, 99, 99);
  line->GRFIO_AddRectangle(group.get(), 5, 0, 0, 4, 2);
  line->GRFIO_AddEllipse(group.get(), 5, 0, 0, 4, 2);
  // Kind 7 is recorded as an arc, whereas kind 5 in the next call is the pie that leaves no
  // record. The total is therefore 2 + 1 + 1 + 1 + 1 = 6.
  line->MakeArcChordPie(nullptr, group.get(), page, 5, 7, 0, 0, 4, 4, 4, 2, 0, 2);
  line->MakeArcChordPie(nullptr, group.get(), page, 5, 5, 0, 0, 4, 4, 4, 2, 0, 2);
  // The corner is (10, 10) and the size 2 by 3, with the height going up: the other corners are
  // (12, 7) and (10, 7).
  line->GRFIO_AddHalfDreieck(group.get(), 5, 10, 10, 2, 3);
  struct Expect {
    TGrfExpOutLineType type;
    QList<qint32> points;
    bool closed;
  };
  const Expect expected[] = {
      {exolt_linepoly, {0, 0, 5, 5}, false},          {exolt_linepoly, {5, 5, 10, 0}, false},
      {exolt_linepoly, {0, 0, 4, 0, 4, 2, 0, 2}, true}, {exolt_ellipse, {0, 0, 4, 2}, false},
      {exolt_arc, {0, 0, 4, 4, 4, 2, 0, 2}, false},   {exolt_linepoly, {10, 10, 12, 7, 10, 7}, true},
  };
  // Must hold before the loop, which reads the expected and the recorded entries by the same
  // index.
  ASSERT_EQ(group->Elements()->Count(), 6) << "a pie is not exported";
  for (int i = 0; i < 6; ++i) {
    auto* record = static_cast<TGClass_GrfExpOutLine*>(group->Elements()->CollectionItemClass(i));
    EXPECT_EQ(record->OutLineType(), expected[i].type) << i;
    EXPECT_EQ(record->GrfExpBaseInfo()->Points()->Values(), expected[i].points) << i;
    EXPECT_EQ(record->Closed, expected[i].closed) << i;
    EXPECT_EQ(record->GrfExpBaseInfo()->Layer(), 5);
    EXPECT_EQ(record->Line()->Color(), 0xABCDEFu);
  }
  // This object is not a group, so there is nowhere to put a record, and its own point list must
  // stay empty too.
  auto bare = TGClass_GrfExpBaseInfo::CreateRoot();
  line->GRFIO_AddLine(bare.get(), 0, 0, 0, 1, 1);
  EXPECT_EQ(bare->Points()->Count(), 0);
}

TEST_F(LineTest, FilledExportedCircleBecomesRings) {
  const TWO_System tenth(0, 0, 1000, 1000, 0, 0, 100, 100, false, UnFit);  // 10 units per pixel
  auto group = TGClass_GrfExpGroup::CreateRoot();
  // Filling is done with concentric circles one pixel apart. At 10 units per pixel a radius of 30
  // gives rings of 30, 20 and 10, and the unfilled circle below adds a single one of 30.
  line->MakeCircle(nullptr, group.get(), tenth, 0, 500, 500, 30, true);
  line->DrawCircle(nullptr, group.get(), tenth, 0, 100, 100, 30, false);
  ASSERT_EQ(group->Elements()->Count(), 4);
  QList<qint32> radii;
  // A circle is recorded as centre x, centre y and radius, so value 2 is the radius.
  for (int i = 0; i < 4; ++i)
    radii << static_cast<TGClass_GrfExpOutLine*>(group->Elements()->CollectionItemClass(i))->PointValue(2);
  EXPECT_EQ(radii, QList<qint32>({30, 20, 10, 30}));
}

TEST_F(LineTest, SpecialLineTypesOnTheRecordingContext) {
  struct Case {
    quint8 type;
    qint32 y2, par1, par2;
    bool doppelt;
    const char* segments;
  };
  // The column stands at x 100 and is 10 wide, hence rails at 95 and 105; doubled lines lie 3 to
  // either side. For type 2 a cell is 20 high with a gap of 5, so strokes are 15 long. The last is
  // cut at the end, 40 to 47, and at a height of exactly 40 no empty third stroke follows. The
  // zigzag of type 4 is cut in proportion: 10 of 20 units down it has reached the middle, 100.
  const Case cases[] = {
      {1, 60, 20, 5, false, "100,0-100,60"},
      {1, 60, 20, 5, true, "97,0-97,60 103,0-103,60"},
      {2, 47, 20, 5, false, "100,0-100,15 100,20-100,35 100,40-100,47"},
      {2, 42, 20, 5, false, "100,0-100,15 100,20-100,35 100,40-100,42"},
      {2, 40, 20, 5, true, "97,0-97,15 97,20-97,35 103,0-103,15 103,20-103,35"},
      {13, 50, 20, 5, false, "95,0-95,50 105,0-105,50 95,20-105,20 95,40-105,40"},
      {14, 20, 20, 5, false, "95,0-95,20 105,0-105,20 100,0-100,20 95,20-105,20"},
      {4, 50, 20, 5, false, "105,0-95,20 95,20-105,20 105,20-95,40 95,40-105,40 105,40-100,50"},
      {99, 50, 20, 5, false, ""},
  };
  for (const Case& c : cases) {
    TRecordingDC dc;
    line->DrawWorldSpecial(&dc, nullptr, page, 0, c.type, 100, 0, c.y2, 10, c.par1, c.par2, c.doppelt,
                           false, false);
    EXPECT_EQ(Segs(dc), QLatin1String(c.segments)) << int(c.type) << " " << c.y2;
  }
}

TEST_F(LineTest, SpecialCurvesAndCirclesOnTheRecordingContext) {
  TRecordingDC half;
  // Half circles fill whole cells only: a height of 45 holds two cells of 20, and the remaining 5
  // stay empty.
  line->DrawWorldSpecial(&half, nullptr, page, 0, 5, 100, 0, 45, 10, 20, 5, false, false, false);
  EXPECT_EQ(half.Shapes().join(QLatin1Char(';')),
            QStringLiteral("Arc 90 0 111 21 90 10 110 10;Arc 90 20 111 41 90 30 110 30"));

  TRecordingDC wave;
  // The two arcs meet at (100, 18). An arc turns one way from start to end, so the second is given
  // from its lower end 36 up to 18 and bulges to the other side.
  line->DrawWorldSpecial(&wave, nullptr, page, 0, 3, 100, 0, 40, 10, 20, 5, false, false, false);
  EXPECT_EQ(wave.CallsNamed({QStringLiteral("Arc")}).join(QLatin1Char(';')),
            QStringLiteral("Arc 95 -1 116 20 100 0 100 18;Arc 85 17 106 38 100 36 100 18"));

  // Filled dots: a solid brush of the line colour for the column, then the previous brush.
  line->SetColor(0x0000FF);
  TRecordingDC dots;
  // A hatch brush cannot be confused with the solid one used for the dots, so the last selection
  // proves that it was put back.
  const TGdiBrush before = CreateHatchBrushValue(HS_CROSS, 0);
  dots.SelectBrush(before);
  // Each dot has radius 4 and ends with its cell of 24: the centres are at 20 and 44, and a height
  // of 48 holds two. The brush is selected once for the whole column, not per dot.
  line->DrawWorldSpecial(&dots, nullptr, page, 0, 6, 100, 0, 48, 10, 24, 5, false, false, false);
  EXPECT_EQ(dots.CallsNamed({QStringLiteral("Ellipse"), QStringLiteral("SelectBrush")}).join(QLatin1Char(';')),
            QStringLiteral("SelectBrush 2 4 0;SelectBrush 0 0 255;Ellipse 96 16 105 25;"
                           "Ellipse 96 40 105 49;SelectBrush 2 4 0"));
  EXPECT_EQ(dots.Brush(), before);

  // The second wave of a double wave is dotted when asked.
  TRecordingDC dashed;
  line->DrawWorldSpecial(&dashed, nullptr, page, 0, 3, 100, 0, 40, 10, 20, 5, true, true, false);
  const QStringList pens = dashed.CallsNamed({QStringLiteral("SelectPen")});
  ASSERT_EQ(pens.size(), 4);
  // 65543 is PS_GEOMETRIC (65536) plus PS_USERSTYLE (7), followed by width 1, the red line colour
  // and dots and gaps of 10.
  EXPECT_TRUE(pens[1].startsWith(QStringLiteral("SelectPen 65543 1 255 10 10"))) << pens[1].toStdString();
  EXPECT_EQ(dashed.CallsNamed({QStringLiteral("Arc")}).size(), 4);
}

TEST_F(LineTest, PatternedLinesIntoAnExportGroup) {
  auto group = TGClass_GrfExpGroup::CreateRoot();
  line->DrawWorldSpecial(nullptr, group.get(), page, 2, 2, 100, 0, 47, 10, 20, 5, false, false, false);
  line->DrawWorldSpecial(nullptr, group.get(), page, 2, 5, 100, 0, 20, 10, 20, 5, false, false, false);
  // Three strokes from the height of 47 and one arc from the height of 20, so the arc is the
  // record at index 3.
  ASSERT_EQ(group->Elements()->Count(), 4);
  auto* last = static_cast<TGClass_GrfExpOutLine*>(group->Elements()->CollectionItemClass(3));
  EXPECT_EQ(last->OutLineType(), exolt_arc);
  // The group gets the true box, 90 to 110, while the device call above needs one more at the
  // right and bottom, 111.
  EXPECT_EQ(last->GrfExpBaseInfo()->Points()->Values(), QList<qint32>({90, 0, 110, 20, 90, 10, 110, 10}));
  // The cell height is 0 here, so the pattern has no step to advance by.
  line->DrawWorldSpecial(nullptr, group.get(), page, 2, 2, 100, 0, 47, 10, 0, 5, false, false, false);
  EXPECT_EQ(group->Elements()->Count(), 4) << "a cell of no height draws nothing";
}

// Drawing the same frame twice with R2_NOTXORPEN (10) restores the ground. So the frame at the old
// corner is drawn again to erase it and then the one at the new corner, each followed by a return
// to R2_COPYPEN (13).
TEST_F(LineTest, RubberBandIsDrawnTwiceToMove) {
  TRecordingDC dc;
  QPoint old(20, 20);
  MoveXorDotRectangle(dc, QPoint(5, 5), QPoint(30, 25), old);
  // The corner is updated through the reference, so the next move knows which frame to erase.
  EXPECT_EQ(old, QPoint(30, 25));
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("Rectangle"), QStringLiteral("SetROP2")}).join(QLatin1Char(';')),
            QStringLiteral("SetROP2 10;Rectangle 5 5 20 20;SetROP2 13;SetROP2 10;Rectangle 5 5 30 25;SetROP2 13"));
}

// The line inside a sign outline reports a name and image of its own, not the "Line type" and 87
// of a free line. The name is looked up at each call, so the same object answers in German once
// UserLanguage changes.
TEST_F(LineTest, CaptionUnderASignOutline) {
  auto outline = TGClass_SignOutLine::CreateRoot();
  EXPECT_EQ(outline->OutLine()->UserClassName(), QStringLiteral("Outline"));
  EXPECT_EQ(outline->OutLine()->ClassImageIndex(), 31);
  UserLanguage = gstr_german;
  EXPECT_EQ(outline->OutLine()->UserClassName(), QStringLiteral("Umrandung"));
}
