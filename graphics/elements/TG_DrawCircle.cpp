/*
 * Keeps a circle as a centre and one radius in its basic child, and derives the bounding square,
 * the world radius, the regions and the drag previews from them. In a corner drag, CheckByXByY
 * turns the mouse offsets into the new radius, and DrawFaks, SetPosPoint and CornerMove take ByX
 * as that radius. Offsets must therefore pass through CheckByXByY before they reach the other
 * three. For a move of the whole circle (corner 0) the offsets stay plain shifts. The radius
 * accessors accept a missing basic child and then read as 0, or as -1 for the minimum.
 */
#include "graphics/elements/TG_DrawCircle.h"

#include <algorithm>
#include <cmath>

#include "graphics/pages/TG_GraphicPage.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {
void SetChildHelp(TG_Quarlo* Child, qint32 Id) {
  if (Child) Child->SetHelpClassID(Id);
}
}  // namespace

void TGClass_DrawCircle::AfterInitClass() {
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetIdentKind(QLOT_DrawCircle);
  TGClass_GraphicElementar::AfterInitClass();
}

void TGClass_DrawCircle::InitHelp() {
  SetHelpClassID(2244);
  SetChildHelp(Basic(), 2246);
  TGClass_SignOutLine* so = SignOutLine();
  SetChildHelp(so, 2248);
  // Without a sign outline there is nothing below it to label, and the calls that follow
  // dereference it.
  if (!so) return;
  SetChildHelp(so->Sign(), 2250);
  if (so->Sign()) {
    SetChildHelp(so->Sign()->SignDefs(), 2252);
    SetChildHelp(so->Sign()->Colors(), 2254);
  }
  SetChildHelp(so->OutLine(), 2256);
}

QString TGClass_DrawCircle::GetObjName() { return ResStr(1007); }

QString TGClass_DrawCircle::GetUserClassName() {
  const TGClass_GraphicBasic* basic = GetBasic();
  return basic && !basic->ElementName().isEmpty() ? basic->ElementName() : GetObjName();
}

// Replaces whatever the caller had put into the info with a default-constructed one.
void TGClass_DrawCircle::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

TG_Quarlo* TGClass_DrawCircle::TreeViewUI_DefaultClass() {
  TGClass_SignOutLine* so = SignOutLine();
  return so && so->Sign() ? so->Sign()->SignDefs() : nullptr;
}

qint32 TGClass_DrawCircle::Radius() const { return GetBasic() ? GetBasic()->XWide() : 0; }
void TGClass_DrawCircle::SetRadius(qint32 AValue) {
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetXWide(AValue);
}
qint32 TGClass_DrawCircle::MinRadius() const { return GetBasic() ? GetBasic()->MinXWide() : -1; }
void TGClass_DrawCircle::SetMinRadius(qint32 AValue) {
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetMinXWide(AValue);
}
double TGClass_DrawCircle::RRadius() const { return GetBasic() ? GetBasic()->RXWide() : 0; }
void TGClass_DrawCircle::SetRRadius(double AValue) {
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetRXWide(AValue);
}

// Rebuilds the bounding square from centre and radius: centre (100, 50) with radius 20 gives 80,
// 30, 120, 70. CheckByXByY measures moves against ExtR, so this has to run after each change of
// centre or radius.
void TGClass_DrawCircle::SetExtention() {
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  const qint32 x = basic->XPos(), y = basic->YPos(), r = Radius();
  ExtR = TIntRect{x - r, y - r, x + r, y + r};
  CalculateScreenRefreshRectangle();
}

void TGClass_DrawCircle::CalcWorldCoord() {
  TGClass_GraphicElementar::CalcWorldCoord();
  double fx = 0, fy = 0;
  // The horizontal factor alone scales the radius: 200 page units at fx 0.5 give 100. Without a
  // page or projection factors the world radius becomes 0 instead of keeping an old value.
  SetRRadius(GetGraphicPage() && GetProjectionFactors(fx, fy) ? Radius() * fx : 0);
}

TElementRegion TGClass_DrawCircle::GetObjectContureRegion(TQL_DestType OutDest, const TWO_System& World,
                                                          qint32& ShadeFactor) {
  ShadeFactor = 1;
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return {};
  const qint32 x = basic->XPos(), y = basic->YPos(), r = Radius();
  if (OutDest == QLDT_Printer || OutDest == QLDT_HTML) {
    const TIntRect square{x - r, y - r, x + r, y + r};
    // The same factor divides the square and goes back to the caller through the reference, so the
    // caller can scale the region up again. With a factor of 2, a square from 80 to 120 becomes 40
    // to 60.
    CheckRectGDIRange(square, ShadeFactor);
    return TElementRegion::FromEllipse(
        {square.Left / ShadeFactor, square.Top / ShadeFactor, square.Right / ShadeFactor, square.Bottom / ShadeFactor});
  }
  // The added pixel comes after the conversion, so a radius that shrinks to nothing on screen
  // still spans one pixel. The min and max below keep the rectangle ordered if the conversion
  // reverses an axis.
  const qint32 l = World.ConWX(x - r), t = World.ConWY(y - r), rr = World.ConWX(x + r) + 1, b = World.ConWY(y + r) + 1;
  return TElementRegion::FromEllipse({std::min(l, rr), std::min(t, b), std::max(l, rr), std::max(t, b)});
}

void TGClass_DrawCircle::DrawObjectContureToDevice(TDeviceContext& DrawDC, const TWO_System& World, quint8) {
  const TGClass_GraphicBasic* basic = GetBasic();
  if (basic) World.Circle(DrawDC, basic->XPos(), basic->YPos(), Radius());
}

void TGClass_DrawCircle::DrawObjectContureToIO(TG_Quarlo* ParentClass, quint8) {
  TGClass_SignOutLine* so = SignOutLine();
  const TGClass_GraphicBasic* basic = GetBasic();
  if (so && so->OutLine() && basic)
    so->OutLine()->GRFIO_AddCircle(ParentClass, basic->Layer(), basic->XPos(), basic->YPos(), Radius());
}

void TGClass_DrawCircle::DrawFaks(TDeviceContext* FaksDC, qint32, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                                  qint32 ByY) {
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!FaksDC || !basic) return;
  // For a corner drag ByX is already the whole new radius and the centre stays: radius 20 dragged
  // to ByX 35 previews a circle of 35. For corner 0 the centre shifts and the radius stays; the
  // sum is made in double, so it cannot overflow 32 bits.
  if (ActCorner != 0)
    World.Circle(*FaksDC, basic->XPos(), basic->YPos(), ByX);
  else
    World.Circle(*FaksDC, double(basic->XPos()) + ByX, double(basic->YPos()) + ByY, Radius());
}

void TGClass_DrawCircle::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  const TGClass_GraphicPage* page = GetGraphicPage();
  if (!FaksDC || !page) return;
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  // Status 1 draws the old circle and then the new one, 2 the old one alone and 0 the new one
  // alone. The X2 fields hold a radius here, not a coordinate.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    World.Circle(*FaksDC, p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) World.Circle(*FaksDC, p.NewPointX1, p.NewPointY1, p.NewPointX2);
}

void TGClass_DrawCircle::CheckByXByY(qint32 ActCorner, bool, bool, qint32 World2, qint32& ByX, qint32& ByY) {
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  const bool move = ActCorner == 0;
  // A circle cannot stretch in one direction, so a lock on either axis blocks the resize. The
  // answer is the present radius, not 0, because the callers read the offsets as a radius.
  if (!move && (IsFixed() || !CanScaleH() || !CanScaleV())) {
    ByX = ByY = Radius();
    return;
  }
  if (move) {
    if (IsFixed()) {
      ByX = ByY = 0;
      return;
    }
    if (!CanMoveH()) ByX = 0;
    if (!CanMoveV()) ByY = 0;
    if (ByX == 0 && ByY == 0) return;
  }
  const qint32 x = basic->XPos(), y = basic->YPos();
  TIntRect g;
  const bool inGroup = GroupINFO_ExtRectangle(g);
  if (move) {
    // Pushes the shift back until the bounding square lies inside the group. With ExtR.Left 80,
    // g.Left 50 and ByX -40, the left edge would land on 40, so ByX becomes -30. Right and bottom
    // are tested last and decide when the circle is larger than the group.
    if (inGroup) {
      if (ExtR.Left + ByX < g.Left) ByX = g.Left - ExtR.Left;
      if (ExtR.Right + ByX > g.Right) ByX = g.Right - ExtR.Right;
      if (ExtR.Top + ByY < g.Top) ByY = g.Top - ExtR.Top;
      if (ExtR.Bottom + ByY > g.Bottom) ByY = g.Bottom - ExtR.Bottom;
    }
    return;
  }
  // Corners 2 and 4 grow the circle with a positive ByX, the others shrink it: radius 20 and ByX 5
  // give 25 or 15. The vertical offset plays no part.
  qint32 r = (ActCorner == 2 || ActCorner == 4) ? Radius() + ByX : Radius() - ByX;
  // Inside a group the radius may reach as far as the nearest side from the centre, and the
  // minimum radius is not consulted.
  if (inGroup) {
    r = std::min(r, x - g.Left);
    r = std::min(r, g.Right - x);
    r = std::min(r, y - g.Top);
    r = std::min(r, g.Bottom - y);
  } else if (MinRadius() != -1) {
    r = std::max(r, MinRadius());
  }
  // Applied last, so this lower bound outranks the group limit: with a side 3 units away and
  // World2 at 5, the radius is 5.
  r = std::max(r, World2);
  ByX = ByY = r;
}

void TGClass_DrawCircle::CornerMove(TDeviceContext* CalcDC, qint32, bool, qint32 ByX, qint32, qint32) {
  SetRadius(ByX);
  double fx = 0, fy = 0;
  if (GetGraphicPage() && GetProjectionFactors(fx, fy)) SetRRadius(ByX * fx);
  // Registered before CalcDraw, so that the area of the former size is noted as the old one.
  AddRectToUpdOld(ScreenRefreshRectangle);
  CalcDraw(CalcDC);
  CalcWorldCoord();
}

// The new values are all computed before any is written: a group of zero width or height
// makes the checked rounding raise, and the circle then stays as it was.
void TGClass_DrawCircle::ScaleToNewGroupSize(const TIntRect& ANewRect) {
  TGClass_GraphicBasic* basic = GetBasic();
  TIntRect g;
  // The factors below compare ANewRect with the rectangle the group reports now, so the group must
  // still have its former size when this is called.
  if (!basic || !GroupINFO_ExtRectangle(g)) return;
  try {
    const double fx = double(ANewRect.Right - ANewRect.Left) / double(g.Right - g.Left);
    const double fy = double(ANewRect.Bottom - ANewRect.Top) / double(g.Bottom - g.Top);
    const qint32 x = RoundPageUnit((double(basic->XPos()) - g.Left) * fx) + ANewRect.Left;
    const qint32 y = RoundPageUnit((double(basic->YPos()) - g.Top) * fy) + ANewRect.Top;
    // The smaller factor keeps the shape a circle that fits both directions. A group going from
    // 200 x 100 to 400 x 100 has factors 2 and 1, so a radius of 30 stays 30 while a centre 50
    // from the left moves to 100. The absolute values keep the radius positive when the new
    // rectangle is mirrored.
    const qint32 r = RoundPageUnit(Radius() * std::min(std::fabs(fx), std::fabs(fy)));
    basic->SetXPos(x);
    basic->SetYPos(y);
    SetRadius(r);
    SetExtention();
    CalcWorldCoord();
  } catch (const std::exception&) {
  }
}

void TGClass_DrawCircle::GetMinXY(qint32& AMinX, qint32& AMinY) {
  const qint32 m = MinRadius();
  // The smallest box is the diameter, so a minimum radius of 15 gives 30. The marker -1 is passed
  // on as it is, since doubling it would give -2.
  AMinX = AMinY = m == -1 ? -1 : 2 * m;
}

void TGClass_DrawCircle::SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) {
  TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!page || !basic) return;
  TQL_ObjPKoord& p = page->ObjPosPoint;
  p.ObjFixed = IsFixed() ? 1 : 0;
  p.ObjPointType = PPT_Circ;
  p.ObjPointX1 = basic->XPos();
  p.ObjPointY1 = basic->YPos();
  // The X2 fields carry the radius for a circle, in page units here and in world units below.
  p.ObjPointX2 = Radius();
  p.ObjPointWX1 = basic->RXPos();
  p.ObjPointWY1 = basic->RYPos();
  p.ObjPointWX2 = RRadius();
  // Outside mode 2 the stored values stand. In mode 2 the pending drag is put in first, as a shift
  // for corner 0 or as the new radius for corners 1 to 4, and the projection then runs on the
  // result.
  if (AMode != 2) return;
  if (ActCorner == 0) {
    p.ObjPointX1 += ByX;
    p.ObjPointY1 += ByY;
  } else if (ActCorner >= 1 && ActCorner <= 4) {
    p.ObjPointX2 = ByX;
  }
  ProjectPosPoint(*page, p, false);
}
