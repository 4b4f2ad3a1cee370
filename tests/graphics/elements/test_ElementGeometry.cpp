// Element geometry: extent and world values, moving and corner drags with their
// corrections, group and page resizes, snapping, the position read-out and the base point.
#include "ElementTestSupport.h"

using namespace elementtest;

namespace {

// Checks how an element's stored position and size, its extent ExtR and its world values change
// together when it is dragged, scaled with its group or page, or given new base points. The
// correction calls work through in-out offsets: CheckByXByY clips them for a rectangle, while the
// ellipse variant hands back a new size that CornerMoveEllipse then takes. Redraw regions are read
// from the Updates list of the shared graphic, so tests clear it right before the action they
// measure. GetElementRectangle gives position and size, whereas ExtR gives the four edges.
class ElementGeometry : public ElementTest {};

TEST_F(ElementGeometry, CornerDragsFlipOverTheFixedEdgeAndStopAtWorld2) {
  TGClass_GeoElement* e = Add(0, 0, 100, 100);
  // Corner 1 moves the left edge to 150, past the fixed right edge at 100. The edges swap, so the
  // element spans 100 to 150 instead of getting a width of -50.
  e->CornerMove(nullptr, 1, false, 150, 0, 10);
  EXPECT_EQ(e->GetBasic()->XPos(), 100);
  EXPECT_EQ(e->GetBasic()->XWide(), 50);
  EXPECT_EQ(RectText(e->ExtR), QStringLiteral("100 0 150 100"));

  TGClass_GeoElement* small = Add(0, 0, 100, 100);
  // Corner 4 moves the right edge from 100 to 5. The width of 5 is below the last argument and is
  // raised to 20, with the left edge staying put.
  small->CornerMove(nullptr, 4, false, -95, 0, 20);
  EXPECT_EQ(small->GetBasic()->XWide(), 20);
  EXPECT_EQ(small->GetBasic()->XPos(), 0);

  // The old extent goes to the old update region, the new one to the new.
  graphic->Updates.clear();
  TGClass_GeoElement* d = Add(10, 10, 100, 100);
  // Cleared again after Add, so that the list holds nothing but the two entries of the drag.
  graphic->Updates.clear();
  d->CornerMove(nullptr, 2, false, 20, -10, 1);
  EXPECT_EQ(graphic->Updates, (QStringList{"old 10 10 110 110", "new 10 0 130 110"}));
}

TEST_F(ElementGeometry, DragCorrectionOfRectangles) {
  TGClass_GeoElement* e = Add(0, 0, 100, 600);
  qint32 byX = 30, byY = 40;
  e->AddStyle(gs_Fixed);
  // A fixed element answers 0 for both offsets, whatever was asked.
  e->CheckByXByY(4, false, false, 1, byX, byY);
  EXPECT_EQ(byX, 0);
  EXPECT_EQ(byY, 0);
  EXPECT_EQ(e->GetBasic()->XWide(), 100);

  // No minimum width: not even the minimum height holds.
  e->RemoveStyle(gs_Fixed);
  e->GetBasic()->SetMinXWide(-1);
  e->GetBasic()->SetMinYWide(500);
  // Height 600 less 500 would leave 100, below the minimum of 500. With a minimum width of -1 the
  // offset still passes; with 0 it is cut to -100, which leaves exactly 500.
  byX = 0, byY = -500;
  e->CheckByXByY(4, false, false, 1, byX, byY);
  EXPECT_EQ(byY, -500);
  e->GetBasic()->SetMinXWide(0);
  byX = 0, byY = -500;
  e->CheckByXByY(4, false, false, 1, byX, byY);
  EXPECT_EQ(byY, -100);

  // Without the resize permission a corner drag keeps that offset 0; a move does not.
  e->RemoveStyle(gs_ScaleH);
  byX = 30, byY = 40;
  e->CheckByXByY(4, false, false, 1, byX, byY);
  EXPECT_EQ(byX, 0);
  byX = 30, byY = 40;
  e->CheckByXByY(0, false, false, 1, byX, byY);
  EXPECT_EQ(byX, 30);

  // Shift makes both sides the smaller one.
  TGClass_GeoElement* s = Add(0, 0, 100, 50);
  byX = 30, byY = 0;
  // Shift works on the resulting size, not on the offsets: 130 by 50 becomes 50 by 50, so the
  // width has to shrink by 50 although the drag was to the right.
  s->ShiftKorr(4, false, byX, byY);
  EXPECT_EQ(byX, -50);
  EXPECT_EQ(byY, 0);
}

TEST_F(ElementGeometry, InsideAGroupDragsStayInTheGroup) {
  auto* group = Add<TGClass_GeoGroup>(0, 0, 1000, 1000);
  group->Extent = TIntRect{0, 0, 1000, 1000};
  TGClass_GeoElement* e = Add(900, 100, 50, 50, 0, group->Members());
  qint32 byX = 200, byY = -300;
  // The element spans 900 to 950 across and starts at 100 down. It can go 50 right and 100 up
  // before it touches the group's extent.
  e->CheckByXByY(0, false, false, 1, byX, byY);
  EXPECT_EQ(byX, 50);
  EXPECT_EQ(byY, -100);
  byX = 200, byY = 0;
  e->CheckByXByY(4, false, false, 1, byX, byY);
  EXPECT_EQ(byX, 50);
}

TEST_F(ElementGeometry, EllipseDragsAnswerTheNewSize) {
  TGClass_GeoElement* e = Add(500, 500, 100, 50);
  qint32 byX = 10, byY = 5;
  // Offsets count twice for an ellipse, and the answer is the size itself: 100 + 2 * 10 = 120 and
  // 50 + 2 * 5 = 60.
  e->CheckByXByYEllipse(4, false, false, 1, byX, byY);
  EXPECT_EQ(byX, 120);
  EXPECT_EQ(byY, 60);
  byX = -60, byY = 0;
  e->CheckByXByYEllipse(4, false, false, 30, byX, byY);
  EXPECT_EQ(byX, -30);  // -20 wide keeps its sign and becomes World2
  EXPECT_EQ(byY, 50);
  // Takes the signed size from the call before, not an offset. The sign is dropped for the stored
  // width and XPos stays at 500.
  e->CornerMoveEllipse(nullptr, 4, false, -30, 50, 1);
  EXPECT_EQ(e->GetBasic()->XWide(), 30);
  EXPECT_EQ(e->GetBasic()->XPos(), 500);
}

TEST_F(ElementGeometry, GroupScalingOfAZeroWidthGroupRaisesNothingAndChangesNothing) {
  auto* group = Add<TGClass_GeoGroup>(0, 0, 0, 1000);
  group->Extent = TIntRect{100, 0, 100, 1000};
  TGClass_GeoElement* e = Add(100, 100, 0, 50, 0, group->Members());
  const TIntRect before = e->GetElementRectangle();
  const TIntRect extBefore = e->ExtR;
  // The old width of 0 would be the divisor. The height doubles here, yet the vertical values stay
  // as well: the scaling is dropped as a whole, not just for the bad axis.
  EXPECT_NO_THROW(e->ScaleToNewGroupSizeRectangle(TIntRect{100, 0, 100, 2000}));
  EXPECT_EQ(e->GetElementRectangle(), before);
  EXPECT_EQ(e->ExtR, extBefore);
  EXPECT_NO_THROW(e->ScaleToNewGroupSizeEllipse(TIntRect{100, 0, 300, 2000}));
  EXPECT_EQ(e->GetElementRectangle(), before);
  // Infinity, NaN and values beyond the 32-bit range raise an error instead of being converted,
  // which would be undefined in C++.
  EXPECT_THROW(RoundPageUnit(1.0 / 0.0), EQuarloError);
  EXPECT_THROW(RoundPageUnit(0.0 / 0.0), EQuarloError);
  EXPECT_THROW(RoundPageUnit(3e9), EQuarloError);
  EXPECT_EQ(RoundPageUnit(2.5), 2);

  // A real resize scales position and size, at least the minimum, and keeps a fixed width.
  group->Extent = TIntRect{0, 0, 1000, 1000};
  TGClass_GeoElement* m = Add(100, 200, 300, 400, 0, group->Members());
  // The group's Extent must still hold the old size during the call, as the factors are new over
  // old: 2 across and 0.5 down.
  m->ScaleToNewGroupSizeRectangle(TIntRect{0, 0, 2000, 500});
  EXPECT_EQ(RectText(m->GetElementRectangle()), QStringLiteral("200 100 600 200"));
  m->GetBasic()->SetMinYWide(250);
  m->RemoveStyle(gs_ScaleH);
  group->Extent = TIntRect{0, 0, 2000, 500};
  // The position doubles to 400, but without gs_ScaleH the width stays 600. The height would be
  // 100 and is raised to 250; as the group is just 250 high, the top goes to 0 instead of 50.
  m->ScaleToNewGroupSizeRectangle(TIntRect{0, 0, 4000, 250});
  EXPECT_EQ(RectText(m->GetElementRectangle()), QStringLiteral("400 0 600 250"));
}

TEST_F(ElementGeometry, PageSizeChangedAndCanChange) {
  TGClass_GeoElement* e = Add(1000, 1000, 500, 500);
  e->GetBasic()->SetAnchorDynamic(true);
  e->GetBasic()->SetAnchors(0);
  // With no anchors the element takes half of the growth: 301 / 2 gives 150 whole units.
  e->PageSizeChanged(2100, 2970, 2401, 2970);
  EXPECT_EQ(e->GetBasic()->XPos(), 1150);
  EXPECT_EQ(e->GetBasic()->YPos(), 1000);
  EXPECT_EQ(e->ExtR.Left, 1150);

  e->GetBasic()->SetAnchors(1 | 4);  // left and right: both scale
  e->PageSizeChanged(2000, 2970, 4000, 2970);
  EXPECT_EQ(e->GetBasic()->XPos(), 2300);
  EXPECT_EQ(e->GetBasic()->XWide(), 1000);

  TGClass_GeoElement* c = Add(1000, 100, 500, 100);
  c->GetBasic()->SetAnchors(1);  // left only, neither top nor bottom
  // The right edge lies at 1000 + 500 = 1500, so a page of 1500 still holds it and 1499 does not.
  EXPECT_FALSE(c->PageSizeCanChange(2100, 2970, 1499, 2970));
  EXPECT_TRUE(c->PageSizeCanChange(2100, 2970, 1500, 2970));
  c->GetBasic()->SetAnchors(1 | 2);  // and top: the page must still hold the bottom edge
  EXPECT_FALSE(c->PageSizeCanChange(2100, 2970, 1500, 199));
  EXPECT_TRUE(c->PageSizeCanChange(2100, 2970, 1500, 200));
  // Once layer 0 is listed as a site plan layer, even a page smaller than the element is accepted.
  graphic->SitePlanLayers << 0;
  EXPECT_TRUE(c->PageSizeCanChange(2100, 2970, 10, 10));
}

TEST_F(ElementGeometry, SnapPointSnapsAtExactlyTheSnapDistance) {
  TGClass_GeoElement* e = Add(100, 200, 300, 400);
  QPoint snapped(-7, -7);
  // The distance of 20 is inclusive and holds per axis: one axis at 21 is enough to refuse. A
  // refusal leaves the output point untouched.
  EXPECT_TRUE(e->SnapPoint(nullptr, QPoint(120, 220), snapped));
  EXPECT_EQ(snapped, QPoint(100, 200));
  snapped = QPoint(-7, -7);
  EXPECT_FALSE(e->SnapPoint(nullptr, QPoint(121, 220), snapped));
  EXPECT_FALSE(e->SnapPoint(nullptr, QPoint(120, 221), snapped));
  EXPECT_EQ(snapped, QPoint(-7, -7));
  // The opposite corner at 400, 600 snaps too, from 20 and 19 units away.
  EXPECT_TRUE(e->SnapPoint(nullptr, QPoint(380, 581), snapped));
  EXPECT_EQ(snapped, QPoint(400, 600));
  ElementEditorOptions().SnapDistance = 5;
  EXPECT_FALSE(e->SnapPoint(nullptr, QPoint(106, 200), snapped));
}

TEST_F(ElementGeometry, WorldValuesComeFromThePageAndAreZeroOutsideAGraphic) {
  auto loose = TGClass_GeoElement::CreateRoot();
  TGClass_GraphicBasic* b = loose->GetBasic();
  // Values other than 0 go in first, so the zeros below prove that CalcWorldCoord wrote them.
  b->SetRXPos(1), b->SetRYPos(2), b->SetRXWide(3), b->SetRYWide(4);
  loose->CalcWorldCoord();
  EXPECT_EQ(b->RXPos(), 0);
  EXPECT_EQ(b->RYPos(), 0);
  EXPECT_EQ(b->RXWide(), 0);
  EXPECT_EQ(b->RYWide(), 0);

  graphic->UsePage();
  TGClass_GeoElement* e = Add(100, 200, 300, 400);
  EXPECT_DOUBLE_EQ(e->GetBasic()->RXWide(), 150);
  EXPECT_DOUBLE_EQ(e->GetBasic()->RYWide(), 100);
  EXPECT_DOUBLE_EQ(e->GetBasic()->RXPos(), graphic->Page->GetWX(100));
}

TEST_F(ElementGeometry, MoveByReportsToTheGroupAndCoversOldAndNewExtent) {
  auto* group = Add<TGClass_GeoGroup>(0, 0, 1000, 1000);
  TGClass_GeoElement* e = Add(10, 10, 20, 20, 0, group->Members());
  graphic->Updates.clear();
  e->MoveBy(5, 7);
  EXPECT_EQ(graphic->Updates, (QStringList{"old 10 10 30 30", "new 15 17 35 37"}));
  // This flag holds back the vertical part of the next move: the left edge goes from 15 to 20, the
  // top stays at 17.
  e->WasVertMoved = true;
  e->MoveBy(5, 7);
  EXPECT_EQ(RectText(e->ExtR), QStringLiteral("20 17 40 37"));
  e->ResetMoveStatus();
  EXPECT_FALSE(e->WasVertMoved);
}

TEST_F(ElementGeometry, PositionReadOutFollowsTheDrag) {
  graphic->UsePage();
  TGClass_GeoElement* e = Add(100, 200, 300, 400);
  // Dragging the top left corner by 10 and 20 moves the first point and shrinks the size, which is
  // what the second point holds: 300 - 10 and 400 - 20.
  e->SetPosPoint(2, 1, 10, 20);
  // A reference, so the later checks see the values of the latest call.
  const TQL_ObjPKoord& p = graphic->Page->ObjPosPoint;
  EXPECT_EQ(p.ObjPointType, PPT_Rect);
  EXPECT_EQ(p.ObjPointX1, 110);
  EXPECT_EQ(p.ObjPointY1, 220);
  EXPECT_EQ(p.ObjPointX2, 290);
  EXPECT_EQ(p.ObjPointY2, 380);
  EXPECT_DOUBLE_EQ(p.ObjPointWX2, 145);
  // The ellipse form takes the new size directly, so 60 and 70 appear unchanged.
  e->SetPosPointEllipse(2, 3, 60, 70);
  EXPECT_EQ(p.ObjPointX2, 60);
  EXPECT_EQ(p.ObjPointY2, 70);
  e->AddStyle(gs_Fixed);
  e->SetPosPoint(1, 0, 0, 0);
  EXPECT_EQ(p.ObjFixed, 1);
  EXPECT_EQ(p.ObjPointX1, 100);
}

class TGClass_BasePointElement : public TGClass_GeoElement {
  QUARLO_CLASS(TGClass_BasePointElement, TGClass_GeoElement)
 public:
  // A constant result that differs from the stored 10, so that the correction has 20 units to make
  // up.
  qint32 CalculateBasePX(const TWO_System&) override { return 30; }

 protected:
  TGClass_BasePointElement() = default;
};

TEST_F(ElementGeometry, BasePointCorrectionKeepsTheBeginPoint) {
  RegisterQuarloClassTable({{TGClass_BasePointElement::StaticClass(), QuarloNoForms, 60114}});
  auto* e = Add<TGClass_BasePointElement>(100, 0, 200, 50);
  e->GetBasic()->SetBasePX(10);
  const qint32 begin = e->GetBasic()->XPos() + e->GetBasic()->BasePX();
  // The base offset grows by 20, so XPos drops from 100 to 80 and the width grows to 220. Begin
  // point 110 and right edge 300 both stay.
  e->CorrectBasePX(TWO_System::CreatePage(2100, 2970));
  EXPECT_EQ(e->GetBasic()->BasePX(), 30);
  EXPECT_EQ(e->GetBasic()->XPos() + e->GetBasic()->BasePX(), begin);
  EXPECT_EQ(e->GetBasic()->XWide(), 220);
  EXPECT_EQ(e->InnerRight, 220);
  e->CorrectBasePY(TWO_System::CreatePage(2100, 2970));
  EXPECT_EQ(e->InnerBottom, 50);
}

TEST_F(ElementGeometry, RectangleSettersAndScreenRect) {
  TGClass_GeoElement* e = Add(0, 0, 1, 1);
  e->SetElementPosition(TIntRect{10, 20, 110, 70});
  EXPECT_EQ(RectText(e->GetElementRectangle()), QStringLiteral("10 20 100 50"));
  // Sets the size and layer but keeps the position at 10, 20, on which the screen rectangle below
  // depends.
  e->AfterInsert(40, 30, 5, 3);
  EXPECT_EQ(e->GetBasic()->XWide(), 40);
  EXPECT_EQ(e->GetBasic()->RYWide(), 5);
  EXPECT_EQ(e->GetBasic()->Layer(), 3);
  // Ten page units make one pixel here, so the edges 10, 20, 50 and 50 become 1, 2, 5 and 5.
  const TWO_System world(0, 2970, 2100, 0, 0, 297, 210, 0, false, UnFit);
  EXPECT_EQ(RectText(e->GetScreenRect(world)), QStringLiteral("1 2 5 5"));
}

}  // namespace
