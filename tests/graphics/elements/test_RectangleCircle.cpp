// Rectangle and circle elements: class answers, contours on a device and into an export,
// the rectangle services of other elements, and the circle's extent, region, drags, group
// scaling and position read-out.
#include "ElementTestSupport.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_Styles.h"

using namespace elementtest;

namespace {

// Fixture for both element kinds. It does not put a page in use: tests that check world values,
// position points or redraws call UsePage themselves, and until then a circle's world radius stays
// 0.
class RectangleCircle : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    InitStdPenStyles();
    InitStdBrushStyles();
  }
  void TearDown() override {
    FreeStdBrushStyles();
    FreeStdPenStyles();
  }
  // Adds a circle to the given tree, or to the main tree without one. Extent and world values are
  // brought up to date by hand after the setters, since the tests read ExtR and RRadius directly.
  TGClass_DrawCircle* Circle(qint32 x, qint32 y, qint32 r, TGClass_GraphicObjects* tree = nullptr) {
    auto* c = AddItemOf<TGClass_DrawCircle>(tree ? tree : Tree());
    c->GetBasic()->SetXPos(x);
    c->GetBasic()->SetYPos(y);
    c->SetRadius(r);
    c->SetExtention();
    c->CalcWorldCoord();
    return c;
  }
  // Flattens an export group into one text per record: its kind, its point values and, for a
  // group, its name and its inner records in brackets, found by recursion. A group without an
  // element list gives an empty list. Anything that is neither group nor hatch is named "out".
  static QStringList Records(TG_Quarlo* group) {
    QStringList out;
    TGClass_GrfExpElements* elements = GrfExpElementsOf(group);
    for (int i = 0; elements && i < elements->Count(); ++i) {
      TG_Quarlo* item = elements->CollectionItemClass(i);
      QString kind = QuarloDynCast<TGClass_GrfExpGroup>(item)   ? QStringLiteral("group")
                     : QuarloDynCast<TGClass_GrfExpHatch>(item) ? QStringLiteral("hatch")
                                                                : QStringLiteral("out");
      QStringList values;
      if (auto* e = QuarloDynCast<TGClass_GrfExpElement>(item))
        for (qint32 v : e->GrfExpBaseInfo()->Points()->Values()) values << QString::number(v);
      if (auto* g = QuarloDynCast<TGClass_GrfExpGroup>(item)) {
        values << g->GrfExpBaseInfo()->Name();
        for (const QString& inner : Records(g)) values << u'[' + inner + u']';
      }
      out << kind + u' ' + values.join(u' ');
    }
    return out;
  }
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
};

TEST_F(RectangleCircle, ClassAnswers) {
  auto rect = TGClass_DrawRectangle::CreateRoot();
  EXPECT_EQ(rect->GetBasic()->GetIdent(), QLOT_DrawRectangle);
  EXPECT_EQ(rect->GetImageIndex(), 15);
  EXPECT_EQ(rect->GetUserClassName(), ResStr(1004));
  EXPECT_FALSE(rect->Rounded);
  EXPECT_EQ(rect->TreeViewUI_DefaultClass(), rect->SignOutLine()->Sign()->SignDefs());
  EXPECT_EQ(rect->GetOutLine(), rect->SignOutLine()->OutLine());
  // A name given to the element takes the place of the class name from the resources.
  rect->GetBasic()->SetElementName(QStringLiteral("Rahmen"));
  EXPECT_EQ(rect->GetUserClassName(), QStringLiteral("Rahmen"));
  auto circle = TGClass_DrawCircle::CreateRoot();
  EXPECT_EQ(circle->GetBasic()->GetIdent(), QLOT_DrawCircle);
  EXPECT_EQ(circle->GetImageIndex(), 16);
  EXPECT_EQ(circle->GetUserClassName(), ResStr(1007));
  EXPECT_EQ(circle->HelpClassID(), 2244);
  EXPECT_EQ(rect->HelpClassID(), 490);
  EXPECT_EQ(rect->SignOutLine()->OutLine()->HelpClassID(), 506);
}

TEST_F(RectangleCircle, RoundedRectangleCornersAreAQuarterOfTheShorterSide) {
  auto* rect = AddItemOf<TGClass_DrawRectangle>(Tree());
  rect->SetElementPosition(100, 200, 400, 100);
  TRecordingDC dc;
  rect->DrawObjectContureToDevice(dc, page, QLDT_FillAndOutLine);
  rect->Rounded = true;
  rect->DrawObjectContureToDevice(dc, page, QLDT_FillAndOutLine);
  // The device gets right and bottom one past the edge: 100 + 400 + 1 = 501 and 200 + 100 + 1 =
  // 301. The shorter side is 100, hence a corner of 25.
  EXPECT_EQ(dc.Shapes(), (QStringList{"Rectangle 100 200 501 301", "RoundRect 100 200 501 301 25 25"}));
}

TEST_F(RectangleCircle, RectangleServicesOfOtherElements) {
  auto temp = TGClass_DrawRectangle::CreateRoot();
  TRecordingDC dc;
  TQL_DrawOptions options;
  // Without a sign outline: the rectangle's own default one, with its outline pen.
  temp->SimpleRectangleOut(graphic.get(), 3, &dc, nullptr, page, nullptr, options, TIntRect{10, 20, 110, 70});
  EXPECT_EQ(RectText(temp->GetElementRectangle()), QStringLiteral("10 20 100 50"));
  EXPECT_EQ(temp->GetBasic()->Layer(), 3);
  // The expected pen is built from the element's own outline after the call, so the check holds
  // whatever the default style, width and colour are.
  const TGdiPen own = temp->SignOutLine()->OutLine()->CreatePen(page);
  ASSERT_FALSE(own.IsNull());
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SelectPen %1 %2 %3").arg(own.Style).arg(own.Width).arg(own.Color)))
      << dc.Calls.join(u'\n').toStdString();
  EXPECT_TRUE(dc.Shapes().contains(QStringLiteral("Rectangle 10 20 111 71")));

  // A given sign outline is copied in.
  auto other = TGClass_SignOutLine::CreateRoot();
  other->OutLine()->SetColor(0x0000FF);
  // The recorder keeps adding up calls, so it is cleared before each service whose calls are
  // looked at alone.
  dc.Clear();
  temp->SimpleRectangleOut(graphic.get(), 3, &dc, nullptr, page, other.get(), options, TIntRect{0, 0, 10, 10});
  EXPECT_EQ(temp->SignOutLine()->OutLine()->Color(), 0x0000FFu);

  // The background service never draws an outline.
  auto background = TGClass_GraphicSign::CreateRoot();
  background->Colors()->SetBackColor(0x00FF00);
  dc.Clear();
  temp->SimpleBackGroundOut(graphic.get(), 3, &dc, nullptr, page, background.get(), options, TIntRect{0, 0, 10, 10});
  // The service changes the helper rectangle itself: its outline style is still 0 after the call,
  // so a later user has to set an outline again.
  EXPECT_EQ(temp->SignOutLine()->OutLine()->Style(), 0);
  EXPECT_EQ(temp->SignOutLine()->Sign()->Colors()->BackColor(), 0x00FF00u);
  EXPECT_EQ(dc.Pen(), TGdiPen());  // put back
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SelectPen %1 0 0").arg(PS_NULL))) << dc.Calls.join(u'\n').toStdString();
}

TEST_F(RectangleCircle, ExportRecordsOfRectanglesAndCircles) {
  auto parent = TGClass_GrfExpGroup::CreateRoot();
  auto* rect = AddItemOf<TGClass_DrawRectangle>(Tree());
  rect->SetElementPosition(10, 20, 30, 40);
  rect->GetBasic()->SetLayer(2);
  // Only the outline: straight into the parent, no block.
  rect->DrawSignOutlineToIO(parent.get(), page, QLDT_OutLine);
  // The export holds the four corners in turn with the true edges, 10 + 30 = 40 and 20 + 40 = 60,
  // without the extra unit that the device rectangle gets.
  EXPECT_EQ(Records(parent.get()), (QStringList{"out 10 20 40 20 40 60 10 60"}));
  // A solid hatch and the outline: both into a block of the element.
  auto parent2 = TGClass_GrfExpGroup::CreateRoot();
  // Sign index 1 makes the fill a solid hatch, which the assertion below confirms before the
  // export relies on it.
  rect->SignOutLine()->Sign()->SignDefs()->MainSign1()->SetIndex(1);
  ASSERT_TRUE(rect->SignOutLine()->Sign()->HasSolidHatch());
  rect->DrawSignOutlineToIO(parent2.get(), page, QLDT_FillAndOutLine);
  ASSERT_EQ(Records(parent2.get()).size(), 1);
  EXPECT_TRUE(Records(parent2.get())[0].startsWith(QStringLiteral("group ")));
  EXPECT_TRUE(Records(parent2.get())[0].contains(QStringLiteral("[hatch")));
  EXPECT_TRUE(Records(parent2.get())[0].contains(QStringLiteral("[out 10 20 40 20")));
  // An outline of style 0 is not wanted.
  auto parent3 = TGClass_GrfExpGroup::CreateRoot();
  rect->SignOutLine()->OutLine()->SetStyle(0);
  rect->DrawSignOutlineToIO(parent3.get(), page, QLDT_OutLine);
  EXPECT_TRUE(Records(parent3.get()).isEmpty());

  auto parent4 = TGClass_GrfExpGroup::CreateRoot();
  TGClass_DrawCircle* circle = Circle(500, 600, 70);
  circle->DrawSignOutlineToIO(parent4.get(), page, QLDT_OutLine);
  // A circle is exported as centre and radius, three values, not as a polygon.
  EXPECT_EQ(Records(parent4.get()), (QStringList{"out 500 600 70"}));
}

TEST_F(RectangleCircle, CircleExtentRegionAndWorldRadius) {
  TGClass_DrawCircle* zero = Circle(300, 400, 0);
  // A radius of 0 gives an extent that shrinks to the centre point, not an empty or inverted one.
  EXPECT_EQ(RectText(zero->ExtR), QStringLiteral("300 400 300 400"));
  TGClass_DrawCircle* c = Circle(300, 400, 100);
  EXPECT_EQ(RectText(c->ExtR), QStringLiteral("200 300 400 500"));
  EXPECT_EQ(c->RRadius(), 0);
  graphic->UsePage();
  // Putting a page in use does not update elements that already exist; the world radius changes
  // from 0 to 50 only through this call.
  c->CalcWorldCoord();
  EXPECT_DOUBLE_EQ(c->RRadius(), 50);
  qint32 minX = 0, minY = 0;
  c->GetMinXY(minX, minY);
  // Without a minimum radius the answer is -1, meaning no lower limit. With one it is the
  // diameter: 30 gives 60 both ways.
  EXPECT_EQ(minX, -1);
  c->SetMinRadius(30);
  c->GetMinXY(minX, minY);
  EXPECT_EQ(minX, 60);
  EXPECT_EQ(minY, 60);

  qint32 shade = 0;
  TElementRegion screen = c->GetObjectContureRegion(QLDT_Screen, page, shade);
  EXPECT_EQ(shade, 1);
  EXPECT_EQ(RectText(screen.BoundingBox()), QStringLiteral("200 300 401 501"));
  EXPECT_FALSE(screen.IsRect);
  TGClass_DrawCircle* far = Circle(40000, 400, 100);
  TElementRegion printer = far->GetObjectContureRegion(QLDT_Printer, page, shade);
  EXPECT_GT(shade, 1);
  EXPECT_EQ(shade, 2);
  // The region is divided by the shade of 2: 39900 / 2 = 19950 and 40100 / 2 = 20050 across, 300 /
  // 2 = 150 and 500 / 2 = 250 down.
  EXPECT_EQ(RectText(printer.BoundingBox()), QStringLiteral("19950 150 20050 250"));
  far->GetObjectContureRegion(QLDT_HTML, page, shade);
  EXPECT_EQ(shade, 2);
  // Shade still holds 2 from the far circle, so this also shows that the call sets it back to 1
  // for a circle within range.
  c->GetObjectContureRegion(QLDT_Printer, page, shade);
  EXPECT_EQ(shade, 1);
}

TEST_F(RectangleCircle, CircleCornerDrags) {
  TGClass_DrawCircle* c = Circle(500, 500, 100);
  // CheckByXByY takes the drag distance and gives back the new radius in both values, not a
  // corrected distance. The distances are copies here, so each check starts afresh from the
  // circle's radius of 100.
  auto check = [&](qint32 corner, qint32 byX, qint32 byY, qint32 world2 = 1) {
    c->CheckByXByY(corner, false, false, world2, byX, byY);
    EXPECT_EQ(byX, byY);
    return byX;
  };
  // Dragging to the right enlarges the circle at corners 2 and 4 (100 + 30) and shrinks it at
  // corners 1 and 3 (100 - 30).
  EXPECT_EQ(check(2, 30, 0), 130);
  EXPECT_EQ(check(4, 30, 0), 130);
  EXPECT_EQ(check(1, 30, 0), 70);
  EXPECT_EQ(check(3, 30, 0), 70);
  EXPECT_EQ(check(4, 0, 80), 100);  // vertical alone: no change
  c->SetMinRadius(80);
  // 100 - 50 = 50 lies below the minimum radius of 80. The larger of that minimum and the passed
  // limit wins, so a limit of 150 gives 150.
  EXPECT_EQ(check(1, 50, 0), 80);
  EXPECT_EQ(check(1, 50, 0, 150), 150);
  c->SetMinRadius(-1);
  // With the minimum switched off, 100 - 200 = -100 is held at the passed limit of 7, so the
  // radius cannot turn negative.
  EXPECT_EQ(check(1, 200, 0, 7), 7);
  c->AddStyle(gs_Fixed);
  // A fixed circle, or one without the vertical scaling style, answers its present radius, which
  // leaves its size unchanged.
  EXPECT_EQ(check(2, 30, 0), 100);
  c->RemoveStyle(gs_Fixed);
  c->RemoveStyle(gs_ScaleV);
  EXPECT_EQ(check(2, 30, 0), 100);
  c->AddStyle(gs_ScaleV);

  // A move stays a move.
  qint32 byX = 15, byY = -20;
  c->CheckByXByY(0, false, false, 1, byX, byY);
  EXPECT_EQ(byX, 15);
  EXPECT_EQ(byY, -20);

  graphic->UsePage();
  graphic->Updates.clear();
  // CornerMove expects what CheckByXByY answers, the new radius of 130 and not the distance of 30.
  // It then renews world radius and extent and reports the old area before the new one.
  c->CornerMove(nullptr, 2, false, 130, 130, 1);
  EXPECT_EQ(c->Radius(), 130);
  EXPECT_DOUBLE_EQ(c->RRadius(), 65);
  EXPECT_EQ(RectText(c->ExtR), QStringLiteral("370 370 630 630"));
  EXPECT_EQ(graphic->Updates, (QStringList{"old 400 400 600 600", "new 370 370 630 630"}));

  TRecordingDC dc;
  // For a corner the value is again a radius, 40 around the centre (500, 500). For corner 0 it is
  // a shift, so the circle of radius 130 is drawn around (510, 520).
  c->DrawFaks(&dc, 1, page, 2, 40, 40);
  c->DrawFaks(&dc, 1, page, 0, 10, 20);
  EXPECT_EQ(dc.Shapes(), (QStringList{"Ellipse 460 460 541 541", "Ellipse 380 390 641 651"}));
}

TEST_F(RectangleCircle, CircleInsideAGroup) {
  auto* group = Add<TGClass_GeoGroup>(0, 0, 1000, 1000);
  group->Extent = TIntRect{0, 0, 1000, 800};
  TGClass_DrawCircle* c = Circle(500, 500, 100, group->Members());
  qint32 byX = 600, byY = 0;
  c->CheckByXByY(2, false, false, 1, byX, byY);
  // The wanted radius of 100 + 600 = 700 is cut to the nearest group edge: 800 - 500 = 300 at the
  // bottom, against 500 at the right.
  EXPECT_EQ(byX, 300);  // the bottom of the group is 300 away
  byX = 600, byY = 600;
  c->CheckByXByY(0, false, false, 1, byX, byY);
  // A move stops where the circle's extent meets the group's: 1000 - 600 = 400 to the right and
  // 800 - 600 = 200 down.
  EXPECT_EQ(byX, 400);
  EXPECT_EQ(byY, 200);

  group->Extent = TIntRect{0, 0, 1000, 1000};
  // The centre follows each axis by its own factor, 2 across and 0.5 down. The radius takes the
  // smaller one, 100 * 0.5 = 50, so the circle stays round.
  c->ScaleToNewGroupSize(TIntRect{0, 0, 2000, 500});
  EXPECT_EQ(c->GetBasic()->XPos(), 1000);
  EXPECT_EQ(c->GetBasic()->YPos(), 250);
  EXPECT_EQ(c->Radius(), 50);

  // An old width of 0 allows no factor across. The whole scaling is then left out: y and radius
  // stay as they are too, although the height doubles.
  group->Extent = TIntRect{0, 0, 0, 500};
  EXPECT_NO_THROW(c->ScaleToNewGroupSize(TIntRect{0, 0, 0, 1000}));
  EXPECT_EQ(c->GetBasic()->XPos(), 1000);
  EXPECT_EQ(c->GetBasic()->YPos(), 250);
  EXPECT_EQ(c->Radius(), 50);
}

TEST_F(RectangleCircle, CirclePositionPoint) {
  graphic->UsePage();
  TGClass_DrawCircle* c = Circle(500, 600, 100);
  c->SetPosPoint(1, 0, 0, 0);
  // A reference into the page, so the later SetPosPoint calls show through it without being
  // fetched again.
  TQL_ObjPKoord& p = graphic->Page->ObjPosPoint;
  EXPECT_EQ(p.ObjPointType, PPT_Circ);
  EXPECT_EQ(p.ObjPointX1, 500);
  EXPECT_EQ(p.ObjPointX2, 100);
  EXPECT_DOUBLE_EQ(p.ObjPointWX2, 50);
  // A marker value: for a circle the second point carries the radius in X2 alone, and a corner
  // drag must leave Y2 as it is.
  p.ObjPointY2 = 77;
  c->SetPosPoint(2, 3, 140, 0);
  EXPECT_EQ(p.ObjPointX2, 140);
  EXPECT_DOUBLE_EQ(p.ObjPointWX2, 70);
  EXPECT_EQ(p.ObjPointY2, 77);
  // Corner 0 is a move, so the values are distances added to the centre: 500 + 10 = 510 and 600 +
  // 20 = 620.
  c->SetPosPoint(2, 0, 10, 20);
  EXPECT_EQ(p.ObjPointX1, 510);
  EXPECT_EQ(p.ObjPointY1, 620);
  EXPECT_DOUBLE_EQ(p.ObjPointWX1, graphic->Page->GetWX(510));

  TRecordingDC dc;
  p.ChangeStatus = 1;
  p.OldNewPointX1 = 100, p.OldNewPointY1 = 100, p.OldNewPointX2 = 10;
  p.NewPointX1 = 200, p.NewPointY1 = 200, p.NewPointX2 = 20;
  c->DrawPositionFaks(&dc, page);
  // Both circles are drawn, the old one first. Each spans centre less radius to centre plus radius
  // plus 1: 90 to 111 for radius 10, and 180 to 221 for radius 20.
  EXPECT_EQ(dc.Shapes(), (QStringList{"Ellipse 90 90 111 111", "Ellipse 180 180 221 221"}));
}

}  // namespace
