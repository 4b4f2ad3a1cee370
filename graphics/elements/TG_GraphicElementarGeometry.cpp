// The geometry of an element: its extent and world values, moving and corner drags with
// their corrections, following a resized group or page, snapping, the position read-out of
// the editor and the base-point corrections.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/EXT_EXC.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_GraphicPage.h"

// Converts a scaled coordinate to a 32-bit page unit or raises, with no partial result. The
// scaling methods below rely on this: they round first and store later, so a raise leaves the old
// values in place.
qint32 RoundPageUnit(double Value) {
  const qint64 r = Round(Value);  // raises for NaN and infinite values
  // The range is tested while the value is still 64 bits wide. A result of 2147483648 therefore
  // raises, where a direct cast would not keep the value.
  if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max()) throw EInvalidOp();
  return qint32(r);
}

namespace {
// Page-unit sums wrap around in 32 bits, as the stored integers do.
qint32 Add32(qint32 A, qint32 B) { return qint32(quint32(A) + quint32(B)); }
// Subtracts as unsigned because signed overflow is undefined in C++. For example 2147483647 minus
// -1 gives -2147483648.
qint32 Sub32(qint32 A, qint32 B) { return qint32(quint32(A) - quint32(B)); }
}  // namespace

// --- extent and world values ------------------------------------------------------------------

bool TGClass_GraphicElementar::GetProjectionFactors(double& AFactorX, double& AFactorY) const {
  const TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_ProjectionParams* params = page ? page->GetProjectionParams() : nullptr;
  AFactorX = params ? params->ScaleX() : 0;
  AFactorY = params ? params->ScaleY() : 0;
  return params != nullptr;
}

// The first point is a position and goes through the page's conversion. The second pair is a width
// and height, so it is only multiplied by the factor. Without projection parameters the factors
// stay 0 and so do the projected sizes. With AHeight false, ObjPointWY2 keeps whatever it held
// before.
void TGClass_GraphicElementar::ProjectPosPoint(const TGClass_GraphicPage& APage, TQL_ObjPKoord& APoint,
                                               bool AHeight) const {
  double fx = 0, fy = 0;
  GetProjectionFactors(fx, fy);
  APoint.ObjPointWX1 = APage.GetWX(APoint.ObjPointX1);
  APoint.ObjPointWY1 = APage.GetWY(APoint.ObjPointY1);
  APoint.ObjPointWX2 = APoint.ObjPointX2 * fx;
  if (AHeight) APoint.ObjPointWY2 = APoint.ObjPointY2 * fy;
}

// Derives the world values from the page-unit values, so it has to run after each change of
// position or size. Without a page or projection all four become 0, which keeps old world values
// from outliving the page they were computed for.
void TGClass_GraphicElementar::CalcWorldCoord() {
  TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  const TGClass_GraphicPage* page = GetGraphicPage();
  double fx = 0, fy = 0;
  if (page && GetProjectionFactors(fx, fy)) {
    basic->SetRXPos(page->GetWX(basic->XPos()));
    basic->SetRYPos(page->GetWY(basic->YPos()));
    basic->SetRXWide(basic->XWide() * fx);
    basic->SetRYWide(basic->YWide() * fy);
  } else {
    basic->SetRXPos(0);
    basic->SetRYPos(0);
    basic->SetRXWide(0);
    basic->SetRYWide(0);
  }
}

TIntRect TGClass_GraphicElementar::GetElementRectangle() const {
  const TGClass_GraphicBasic* basic = GetBasic();
  return basic ? basic->ElementRectangle() : TIntRect();
}

// The rectangle built here carries width and height in its third and fourth value, not the right
// and bottom edge.
void TGClass_GraphicElementar::SetElementPosition(qint32 AXPos, qint32 AYPos, qint32 AXWide, qint32 AYWide) {
  SetElementRectangle(TIntRect{AXPos, AYPos, AXWide, AYWide});
}

// Takes real edges and turns them into the width and height form that SetElementRectangle gets
// from the other overload. Left 10 and Right 50 pass on 10 and 40.
void TGClass_GraphicElementar::SetElementPosition(const TIntRect& Bounds) {
  SetElementRectangle(
      TIntRect{Bounds.Left, Bounds.Top, Sub32(Bounds.Right, Bounds.Left), Sub32(Bounds.Bottom, Bounds.Top)});
}

// Sets sizes and layer but leaves the position alone. Both world sizes get the same AWorld2; the
// next CalcWorldCoord replaces them with projected values.
void TGClass_GraphicElementar::AfterInsert(qint32 AXWide, qint32 AYWide, qint32 AWorld2, quint8 ALayer) {
  TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  basic->SetXWide(AXWide);
  basic->SetYWide(AYWide);
  basic->SetRXWide(AWorld2);
  basic->SetRYWide(AWorld2);
  basic->SetLayer(ALayer);
}

// All four edges are converted separately, so the result holds left, top, right and bottom and not
// a width and height.
TIntRect TGClass_GraphicElementar::GetScreenRect(const TWO_System& World) const {
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return {};
  return TIntRect{World.ConWX(basic->XPos()), World.ConWY(basic->YPos()), World.ConWX(basic->XRight()),
                  World.ConWY(basic->YBottom())};
}

// --- moving -------------------------------------------------------------------------------------

void TGClass_GraphicElementar::IntMoveBy(qint32 ByX, qint32 ByY) {
  TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  basic->SetXPos(Add32(basic->XPos(), ByX));
  basic->SetYPos(Add32(basic->YPos(), ByY));
  SetExtention();
  CalcWorldCoord();
}

void TGClass_GraphicElementar::MoveBy(qint32 ByX, qint32 ByY) {
  AddRectToUpdOld(ScreenRefreshRectangle);
  // While WasVertMoved is set only the horizontal part is applied, and the frame calculation is
  // not told about the move. The flag is only read here, not cleared.
  if (WasVertMoved) {
    IntMoveBy(ByX, 0);
  } else {
    IntMoveBy(ByX, ByY);
    FrameCALC_ChildUpdated(this, QLPU_Move);
  }
  AddRectToUpdNew(ScreenRefreshRectangle);
}

// Cancels the parts of a drag that the element's locks forbid. A corner drag needs both the move
// and the scale permission of an axis, since dragging a left or top corner also shifts the
// position.
void TGClass_GraphicElementar::BasicByXByY(qint32 ActCorner, qint32& ByX, qint32& ByY) const {
  if (IsFixed()) {
    ByX = 0;
    ByY = 0;
    return;
  }
  if (!CanMoveH()) ByX = 0;
  if (!CanMoveV()) ByY = 0;
  if (ActCorner != 0) {
    if (!CanScaleH()) ByX = 0;
    if (!CanScaleV()) ByY = 0;
  }
}

// Uses the rectangle rules, as CornerMove and SetPosPoint do. The three belong together: for
// corners the ellipse check hands back new sizes instead of offsets, so it must be paired with
// CornerMoveEllipse and SetPosPointEllipse.
void TGClass_GraphicElementar::CheckByXByY(qint32 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2,
                                           qint32& ByX, qint32& ByY) {
  CheckByXByYRectangle(ActCorner, DrawNewPoly, ShiftPressed, World2, ByX, ByY);
}

// Makes the result square by taking the smaller of the two proposed sides and working back to the
// offsets. With 100 by 60, corner 4 and offsets 10 and 30, the sides would be 110 and 90; 90 wins,
// so the offsets become -10 and 30. Corners are numbered 1 left top, 2 right top, 3 left bottom, 4
// right bottom.
void TGClass_GraphicElementar::ShiftKorr(qint32 ActCorner, bool, qint32& ByX, qint32& ByY) {
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic || ActCorner < 1 || ActCorner > 4) return;
  const qint32 xw = basic->XWide(), yw = basic->YWide();
  const bool left = ActCorner == 1 || ActCorner == 3, top = ActCorner == 1 || ActCorner == 2;
  const qint32 w = left ? xw - ByX : xw + ByX;
  const qint32 h = top ? yw - ByY : yw + ByY;
  const qint32 c = std::min(w, h);
  ByX = left ? xw - c : c - xw;
  ByY = top ? yw - c : c - yw;
}

// Corrects the offsets in a fixed order: locks, square, group limits, minimum size. A later step
// works on the result of the earlier ones and overrides it where they disagree.
void TGClass_GraphicElementar::CheckByXByYRectangle(qint32 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32,
                                                    qint32& ByX, qint32& ByY) {
  BasicByXByY(ActCorner, ByX, ByY);
  if (ByX == 0 && ByY == 0) return;
  if (ShiftPressed) ShiftKorr(ActCorner, DrawNewPoly, ByX, ByY);
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  TIntRect g;
  if (GroupINFO_ExtRectangle(g)) {
    // A move shifts all four edges, a corner drag only the two that meet in that corner, so only
    // moving edges are held inside the group. With ExtR.Right at 95, the group ending at 100 and
    // ByX 10, ByX becomes 5.
    const bool move = ActCorner == 0;
    const bool rightMoves = move || ActCorner == 2 || ActCorner == 4;
    const bool leftMoves = move || !rightMoves;
    const bool bottomMoves = move || ActCorner == 3 || ActCorner == 4;
    const bool topMoves = move || !bottomMoves;
    if (leftMoves && ExtR.Left + ByX < g.Left) ByX = g.Left - ExtR.Left;
    if (rightMoves && ExtR.Right + ByX > g.Right) ByX = g.Right - ExtR.Right;
    if (topMoves && ExtR.Top + ByY < g.Top) ByY = g.Top - ExtR.Top;
    if (bottomMoves && ExtR.Bottom + ByY > g.Bottom) ByY = g.Bottom - ExtR.Bottom;
  }
  qint32 minX = -1, minY = -1;
  GetMinXY(minX, minY);
  if (minX == -1) return;
  const qint32 xw = basic->XWide(), yw = basic->YWide();
  // The sign depends on the side: right corners grow with a positive ByX, left corners shrink.
  // Width 30, minimum 20 and ByX 15 on corner 1 would leave 15, so ByX is cut to 10. Moves, with
  // corner 0, pass through unchanged.
  if (ActCorner == 2 || ActCorner == 4) {
    if (xw + ByX < minX) ByX = minX - xw;
  } else if (ActCorner == 1 || ActCorner == 3) {
    if (xw - ByX < minX) ByX = xw - minX;
  }
  if (ActCorner == 3 || ActCorner == 4) {
    if (yw + ByY < minY) ByY = minY - yw;
  } else if (ActCorner == 1 || ActCorner == 2) {
    if (yw - ByY < minY) ByY = yw - minY;
  }
}

// ByX and ByY change their meaning here. For a move they come back as offsets, but once a corner
// drag has been worked out they hold the new width and height, as CornerMoveEllipse and
// SetPosPointEllipse expect.
void TGClass_GraphicElementar::CheckByXByYEllipse(qint32 ActCorner, bool, bool ShiftPressed, qint32 World2, qint32& ByX,
                                                  qint32& ByY) {
  BasicByXByY(ActCorner, ByX, ByY);
  if (ByX == 0 && ByY == 0) return;
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  const qint32 xw = basic->XWide(), yw = basic->YWide();
  const bool corner = ActCorner >= 1 && ActCorner <= 4;
  const bool left = ActCorner == 1 || ActCorner == 3, top = ActCorner == 1 || ActCorner == 2;
  // The position is the centre and stays put, so a corner moved by 10 changes the size by 20.
  // Width 100 becomes 120 on corner 4 and 80 on corner 1.
  auto newSize = [&](qint32& W, qint32& H) {
    W = left ? xw - 2 * ByX : xw + 2 * ByX;
    H = top ? yw - 2 * ByY : yw + 2 * ByY;
  };
  // With Shift both axes take the smaller one (a circle), exactly, whatever the parity.
  const auto proposed = [&](qint32& W, qint32& H) {
    newSize(W, H);
    if (ShiftPressed) W = H = std::min(W, H);
  };
  qint32 W = 0, H = 0;
  TIntRect g;
  if (GroupINFO_ExtRectangle(g)) {
    if (!corner) {
      if (ExtR.Left + ByX < g.Left) ByX = g.Left - ExtR.Left;
      if (ExtR.Right + ByX > g.Right) ByX = g.Right - ExtR.Right;
      if (ExtR.Top + ByY < g.Top) ByY = g.Top - ExtR.Top;
      if (ExtR.Bottom + ByY > g.Bottom) ByY = g.Bottom - ExtR.Bottom;
      return;
    }
    proposed(W, H);
    const qint32 x = basic->XPos(), y = basic->YPos();
    // Half the size on either side of the centre must stay within the group. With the centre at
    // 50, a width of 100 and the group starting at 10, the left edge would be 0; the width is cut
    // to 80, which puts it at 10.
    if (x - W / 2 < g.Left) W = 2 * x - 2 * g.Left;
    if (g.Right < W / 2 + x) W = 2 * g.Right - 2 * x;
    if (y - H / 2 < g.Top) H = 2 * y - 2 * g.Top;
    if (g.Bottom < H / 2 + y) H = 2 * g.Bottom - 2 * y;
    // The lower bound comes after the group limits and so wins over them. It also lifts a negative
    // size to World2.
    W = std::max(W, World2);
    H = std::max(H, World2);
  } else {
    if (!corner) return;
    proposed(W, H);
    qint32 minX = -1, minY = -1;
    GetMinXY(minX, minY);
    if (minX != -1 && W < minX) W = minX;
    if (minY != -1 && H < minY) H = minY;
    // Keeps the sign while enforcing the smallest size, so -3 with World2 10 becomes -10. A
    // negative size means the corner was dragged past the centre; CornerMoveEllipse takes the
    // absolute value.
    if (std::abs(W) < World2) W = W < 0 ? -World2 : World2;
    if (std::abs(H) < World2) H = H < 0 ? -World2 : World2;
  }
  ByX = W;
  ByY = H;
}

// Moves the two edges that meet in the corner and keeps the opposite ones in place. Any other
// corner number, including 0, leaves the offsets unused.
void TGClass_GraphicElementar::IntDoCornerMove(qint32 ActCorner, qint32 ByX, qint32 ByY, qint32 World2) {
  TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  qint32 x = basic->XPos(), y = basic->YPos(), w = basic->XWide(), h = basic->YWide();
  switch (ActCorner) {
    case 1:
      x += ByX, y += ByY, w -= ByX, h -= ByY;
      break;
    case 2:
      y += ByY, w += ByX, h -= ByY;
      break;
    case 3:
      x += ByX, w -= ByX, h += ByY;
      break;
    case 4:
      w += ByX, h += ByY;
      break;
    default:
      break;
  }
  // Dragging past the opposite edge flips the element instead of storing a negative size. With x
  // 10, width 20 and ByX -50 on corner 4, the width becomes -30, then 30 with x at -20, so the
  // fixed edge at 10 is now the right one.
  if (w < 0) {
    w = -w;
    x -= w;
  }
  if (h < 0) {
    h = -h;
    y -= h;
  }
  w = std::max(w, World2);
  h = std::max(h, World2);
  basic->SetXPos(x);
  basic->SetYPos(y);
  basic->SetXWide(w);
  basic->SetYWide(h);
}

void TGClass_GraphicElementar::CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX,
                                          qint32 ByY, qint32 World2) {
  CornerMoveRectangle(CalcDC, ActCorner, CtrlPressed, ByX, ByY, World2);
}

void TGClass_GraphicElementar::CornerMoveRectangle(TDeviceContext* CalcDC, qint32 ActCorner, bool, qint32 ByX,
                                                   qint32 ByY, qint32 World2) {
  IntDoCornerMove(ActCorner, ByX, ByY, World2);
  AddRectToUpdOld(ScreenRefreshRectangle);
  CalcDraw(CalcDC);
  CalcWorldCoord();
}

// ByX and ByY are the finished sizes from CheckByXByYEllipse, not offsets. The centre does not
// move, so only the world sizes are renewed; without a projection they keep their former values.
void TGClass_GraphicElementar::CornerMoveEllipse(TDeviceContext* CalcDC, qint32, bool, qint32 ByX, qint32 ByY, qint32) {
  AddRectToUpdOld(ScreenRefreshRectangle);
  TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  basic->SetXWide(std::abs(ByX));
  basic->SetYWide(std::abs(ByY));
  double fx = 0, fy = 0;
  if (GetGraphicPage() && GetProjectionFactors(fx, fy)) {
    basic->SetRXWide(basic->XWide() * fx);
    basic->SetRYWide(basic->YWide() * fy);
  }
  CalcDraw(CalcDC);
}

// --- following the group and the page ------------------------------------------------------------

void TGClass_GraphicElementar::ScaleToNewGroupSize(const TIntRect& ANewRect) { ScaleToNewGroupSizeRectangle(ANewRect); }

// Every new value is computed before any is written: a group of zero width or height makes
// the checked rounding raise, and the element then stays exactly as it was.
void TGClass_GraphicElementar::ScaleToNewGroupSizeRectangle(const TIntRect& ANewRect) {
  TGClass_GraphicBasic* basic = GetBasic();
  TIntRect g;
  if (!basic || !GroupINFO_ExtRectangle(g)) return;
  try {
    const double sx = double(ANewRect.Right - ANewRect.Left) / double(g.Right - g.Left);
    const double sy = double(ANewRect.Bottom - ANewRect.Top) / double(g.Bottom - g.Top);
    // The position is scaled relative to the group's corner. For a group from 100 to 300 shrinking
    // to 100 to 200, the factor is 0.5 and x 160 becomes 30 + 100 = 130.
    qint32 x = RoundPageUnit((double(basic->XPos()) - g.Left) * sx) + ANewRect.Left;
    qint32 y = RoundPageUnit((double(basic->YPos()) - g.Top) * sy) + ANewRect.Top;
    qint32 w = RoundPageUnit(basic->XWide() * sx);
    qint32 h = RoundPageUnit(basic->YWide() * sy);
    qint32 minX = -1, minY = -1;
    GetMinXY(minX, minY);
    if (minX != -1) w = std::max(w, minX);
    if (minY != -1) h = std::max(h, minY);
    // Runs after the minimum so that an element locked against scaling never grows, not even to
    // reach that minimum. It may still shrink with the group.
    if (!CanScaleH() && w > basic->XWide()) w = basic->XWide();
    if (!CanScaleV() && h > basic->YWide()) h = basic->YWide();
    // Rounding or the minimum can push the far edge out of the group, so the element is shifted
    // back rather than narrowed. With x 190, width 30 and a right edge of 200, x becomes 170.
    if (x + w > ANewRect.Right) x = ANewRect.Right - w;
    if (y + h > ANewRect.Bottom) y = ANewRect.Bottom - h;
    basic->SetXPos(x);
    basic->SetYPos(y);
    basic->SetXWide(w);
    basic->SetYWide(h);
    SetExtention();
    CalcWorldCoord();
  } catch (const std::exception&) {
  }
}

// Here the position is the centre, which scales like any other point. Minimum size, scale locks
// and the pull back to the far edge are not applied, unlike in the rectangle version.
void TGClass_GraphicElementar::ScaleToNewGroupSizeEllipse(const TIntRect& ANewRect) {
  TGClass_GraphicBasic* basic = GetBasic();
  TIntRect g;
  if (!basic || !GroupINFO_ExtRectangle(g)) return;
  try {
    const double sx = double(ANewRect.Right - ANewRect.Left) / double(g.Right - g.Left);
    const double sy = double(ANewRect.Bottom - ANewRect.Top) / double(g.Bottom - g.Top);
    const qint32 x = RoundPageUnit((double(basic->XPos()) - g.Left) * sx) + ANewRect.Left;
    const qint32 y = RoundPageUnit((double(basic->YPos()) - g.Top) * sy) + ANewRect.Top;
    const qint32 w = RoundPageUnit(basic->XWide() * sx);
    const qint32 h = RoundPageUnit(basic->YWide() * sy);
    basic->SetXPos(x);
    basic->SetYPos(y);
    basic->SetXWide(w);
    basic->SetYWide(h);
    SetExtention();
    CalcWorldCoord();
  } catch (const std::exception&) {
  }
}

void TGClass_GraphicElementar::PageSizeChanged(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY) {
  TGClass_GraphicBasic* basic = GetBasic();
  if (!basic || (OldPageX == NewPageX && OldPageY == NewPageY)) return;
  if (basic->AnchorDynamic()) {
    // A page size of 0 cannot be scaled from; the checked rounding refuses it and that axis
    // stays.
    auto axis = [](bool low, bool high, qint32 oldSize, qint32 newSize, qint32& pos, qint32& wide) {
      try {
        const double r = double(newSize) / double(oldSize);
        if (low) {
          const qint32 p = RoundPageUnit(pos * r);
          const qint32 w = high ? RoundPageUnit(wide * r) : wide;
          pos = p;
          wide = w;
        } else if (high) {
          pos = RoundPageUnit((double(pos) + wide) * r) - wide;
        } else {
          pos = pos + (newSize - oldSize) / 2;
        }
      } catch (const std::exception&) {
      }
    };
    qint32 x = basic->XPos(), w = basic->XWide(), y = basic->YPos(), h = basic->YWide();
    axis(basic->AnchorLeft(), basic->AnchorRight(), OldPageX, NewPageX, x, w);
    axis(basic->AnchorTop(), basic->AnchorBottom(), OldPageY, NewPageY, y, h);
    basic->SetXPos(x);
    basic->SetXWide(w);
    basic->SetYPos(y);
    basic->SetYWide(h);
  } else {
    basic->CalculatePositionWithOrigin(NewPageX - OldPageX, NewPageY - OldPageY);
  }
  SetExtention();
  CalcWorldCoord();
}

// Only answers whether the new page size is acceptable and changes nothing. Elements in the
// section object or site plan layer and those with dynamic anchors never object.
bool TGClass_GraphicElementar::PageSizeCanChange(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY) {
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic || ElementInSectionObjectLayer() || ElementInSitePlanLayer()) return true;
  if ((OldPageX == NewPageX && OldPageY == NewPageY) || basic->AnchorDynamic()) return true;
  const qint32 dx = NewPageX - OldPageX, dy = NewPageY - OldPageY;
  const qint32 x = basic->XPos(), w = basic->XWide(), y = basic->YPos(), h = basic->YWide();
  const bool l = basic->AnchorLeft(), r = basic->AnchorRight(), t = basic->AnchorTop(), b = basic->AnchorBottom();
  // Anchored on both sides the width absorbs the change and must stay above 0: width 50 refuses a
  // page 50 narrower. Anchored left, the element has to fit, and touching the new edge is allowed.
  // Anchored right, the position must stay above 0 after the full and after half the change.
  if (l && r) {
    if (w + dx <= 0) return false;
  } else if (l) {
    if (NewPageX < x + w) return false;
  } else if (r) {
    // The half step matters when the page grows: x -5 with a growth of 8 gives 3 in full but -1
    // for half, and is refused.
    if (x + dx <= 0 || x + dx / 2 <= 0) return false;
  }
  if (t && b) return h + dy > 0;
  if (t) return NewPageY >= y + h;
  if (b) return y + dy > 0 && y + dy / 2 > 0;
  return true;
}

// Tests a square around each corner of ExtR, borders included: distance 5 around 100 accepts 95 to
// 105. The first hit wins, in the order left top, right top, left bottom, right bottom. SPoint is
// left untouched when nothing is near.
bool TGClass_GraphicElementar::SnapPoint(TGClass_GraphicPage*, const QPoint& MousePnt, QPoint& SPoint) {
  const qint32 d = ElementEditorOptions().SnapDistance;
  const QPoint corners[4] = {
      {ExtR.Left, ExtR.Top}, {ExtR.Right, ExtR.Top}, {ExtR.Left, ExtR.Bottom}, {ExtR.Right, ExtR.Bottom}};
  for (const QPoint& c : corners) {
    // The comparison runs in 64 bits so that a corner near the 32-bit limit plus or minus the
    // distance cannot overflow.
    if (qint64(MousePnt.x()) >= qint64(c.x()) - d && qint64(MousePnt.x()) <= qint64(c.x()) + d &&
        qint64(MousePnt.y()) >= qint64(c.y()) - d && qint64(MousePnt.y()) <= qint64(c.y()) + d) {
      SPoint = c;
      return true;
    }
  }
  return false;
}

// --- position read-out -----------------------------------------------------------------------

void TGClass_GraphicElementar::SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) {
  SetPosPointRectangle(AMode, ActCorner, ByX, ByY);
}

namespace {
void FillPosPoint(TQL_ObjPKoord& p, const TGClass_GraphicElementar& e, const TGClass_GraphicBasic& basic) {
  p.ObjFixed = e.IsFixed() ? 1 : 0;
  p.ObjPointType = PPT_Rect;
  p.ObjPointX1 = basic.XPos();
  p.ObjPointY1 = basic.YPos();
  p.ObjPointX2 = basic.XWide();
  p.ObjPointY2 = basic.YWide();
  p.ObjPointWX1 = basic.RXPos();
  p.ObjPointWY1 = basic.RYPos();
  p.ObjPointWX2 = basic.RXWide();
  p.ObjPointWY2 = basic.RYWide();
}
}  // namespace

// Writes to the page's ObjPosPoint only; the element itself stays unchanged. In mode 2 the pending
// offsets are added to the stored values and the world values projected anew, in other modes the
// stored values are shown as they are.
void TGClass_GraphicElementar::SetPosPointRectangle(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) {
  TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!page || !basic) return;
  TQL_ObjPKoord& p = page->ObjPosPoint;
  FillPosPoint(p, *this, *basic);
  if (AMode != 2) return;
  // Uses the same corner arithmetic as IntDoCornerMove, so a change there is needed here too.
  // Flipping and the smallest size are not applied to the read-out.
  switch (ActCorner) {
    case 0:
      p.ObjPointX1 += ByX, p.ObjPointY1 += ByY;
      break;
    case 1:
      p.ObjPointX1 += ByX, p.ObjPointY1 += ByY, p.ObjPointX2 -= ByX, p.ObjPointY2 -= ByY;
      break;
    case 2:
      p.ObjPointY1 += ByY, p.ObjPointX2 += ByX, p.ObjPointY2 -= ByY;
      break;
    case 3:
      p.ObjPointX1 += ByX, p.ObjPointX2 -= ByX, p.ObjPointY2 += ByY;
      break;
    case 4:
      p.ObjPointX2 += ByX, p.ObjPointY2 += ByY;
      break;
    default:
      break;
  }
  ProjectPosPoint(*page, p, true);
}

void TGClass_GraphicElementar::SetPosPointEllipse(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) {
  TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!page || !basic) return;
  TQL_ObjPKoord& p = page->ObjPosPoint;
  FillPosPoint(p, *this, *basic);
  if (AMode != 2) return;
  if (ActCorner == 0) {
    p.ObjPointX1 += ByX;
    p.ObjPointY1 += ByY;
  } else if (ActCorner >= 1 && ActCorner <= 4) {
    // For a corner the arguments are complete sizes and replace the old ones; adding them would
    // count the size twice.
    p.ObjPointX2 = ByX;
    p.ObjPointY2 = ByY;
  }
  ProjectPosPoint(*page, p, true);
}

// --- base point -------------------------------------------------------------------------------

void TGClass_GraphicElementar::CorrectBasePX(const TWO_System& World) {
  TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  const qint32 old = basic->BasePX();
  const qint32 now = CalculateBasePX(World);
  basic->SetBasePX(now);
  if (now != old) {
    basic->SetXPos(basic->XPos() + old - now);
    basic->SetXWide(basic->XWide() + now - old);
  }
  // Set even when the base point did not change, so InnerRight matches the width after each call.
  InnerRight = basic->XWide();
}

// The vertical counterpart: YPos plus BasePY and the bottom edge both keep their place, while the
// height takes up the difference.
void TGClass_GraphicElementar::CorrectBasePY(const TWO_System& World) {
  TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  const qint32 old = basic->BasePY();
  const qint32 now = CalculateBasePY(World);
  basic->SetBasePY(now);
  if (now != old) {
    basic->SetYPos(basic->YPos() + old - now);
    basic->SetYWide(basic->YWide() + now - old);
  }
  InnerBottom = basic->YWide();
}

// Only the width from GetMinElWide is of use here; the vertical begin and end are dropped.
qint32 TGClass_GraphicElementar::GetSceneWide(qint32 AUserWide) {
  qint32 xWide = 0, yBeg = 0, yEnd = 0;
  GetMinElWide(AUserWide, xWide, yBeg, yEnd);
  return xWide;
}
