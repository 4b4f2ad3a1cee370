/*
 * Handles a straight line stored as a start point and a signed vector to its end. RotateWell keeps
 * the vector pointing downwards, or to the right when horizontal, and the extent calculation
 * relies on that. In a drag, CheckByXByY limits the offsets, DrawFaks previews them and CornerMove
 * writes them and normalises again. Normalising can exchange start and end, so a point dragged as
 * corner 1 may be corner 4 afterwards.
 */
#include "graphics/elements/TG_DrawLine.h"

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

void TGClass_DrawLine::AfterInitClass() {
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetIdentKind(QLOT_DrawLine);
  TGClass_GraphicElementar::AfterInitClass();
  // The type is handed to the attributes after the base initialisation and must be repeated for
  // each new element, as it is set here from code.
  if (Attributes()) Attributes()->AttributeType = ATTRIBUTES_GetType();
}

void TGClass_DrawLine::InitHelp() {
  SetHelpClassID(1940);
  SetChildHelp(Basic(), 1942);
  SetChildHelp(LineOutLine(), 1944);
  SetChildHelp(GetOutLine(), 1952);
}

void TGClass_DrawLine::BeforeTGStore() {
  TGClass_GraphicElementar::BeforeTGStore();
  // The attributes leave the element after the base class has prepared for storing and return
  // before the base class finishes, so both base calls see them in place.
  FDetached.Detach(*this, Attributes());
}

void TGClass_DrawLine::AfterTGStore() {
  FDetached.Reattach(*this);
  TGClass_GraphicElementar::AfterTGStore();
}

void TGClass_DrawLine::TreeViewUI_CreateChildNodes() {
  TGClass_GraphicElementar::TreeViewUI_CreateChildNodes();
  // Both nodes must exist, since the attributes are hung below the line style.
  if (ATTRIBUTES_Defined() && Attributes() && LineOutLine()) TreeViewUI_AddChildNode(Attributes(), LineOutLine());
}

QString TGClass_DrawLine::GetObjName() { return ResStr(1027); }

QString TGClass_DrawLine::GetUserClassName() {
  const TGClass_GraphicBasic* basic = GetBasic();
  return basic && !basic->ElementName().isEmpty() ? basic->ElementName() : GetObjName();
}

void TGClass_DrawLine::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

QPoint TGClass_DrawLine::StartPoint() const {
  const TGClass_GraphicBasic* b = GetBasic();
  return b ? QPoint(b->XPos(), b->YPos()) : QPoint();
}

QPoint TGClass_DrawLine::EndPoint() const {
  const TGClass_GraphicBasic* b = GetBasic();
  // XWide may be negative, so the end can lie to the left of the start.
  return b ? QPoint(b->XPos() + b->XWide(), b->YPos() + b->YWide()) : QPoint();
}

void TGClass_DrawLine::SetElementRectangle(const TIntRect& AValue) {
  TGClass_GraphicBasic* b = GetBasic();
  if (!b) return;
  // Position and size, as every element takes it: the vector of the line is the size.
  b->SetElementRectangle(AValue);
  // Normalising comes before the extent, because SetExtention expects YWide not to be negative.
  RotateWell();
  SetExtention();
  CalcWorldCoord();
}

// Exchanges the two ends without moving the line. Start (100, 200) with vector (30, -50) ends at
// (130, 150); afterwards the start is (130, 150) and the vector (-30, 50), which leads back to
// (100, 200). The size is negated first, and the position is then reduced by the new size.
void TGClass_DrawLine::RotateWell() {
  TGClass_GraphicBasic* b = GetBasic();
  if (!b) return;
  if (b->YWide() < 0) {
    b->SetYWide(-b->YWide());
    b->SetXWide(-b->XWide());
    b->SetYPos(b->YPos() - b->YWide());
    b->SetXPos(b->XPos() - b->XWide());
  }
  // A horizontal line has no upper end, so the left one becomes the start: position 100 with width
  // -40 turns into 60 with width 40.
  if (b->YWide() == 0 && b->XWide() < 0) {
    b->SetXWide(-b->XWide());
    b->SetXPos(b->XPos() - b->XWide());
  }
  CalcWorldCoord();
}

void TGClass_DrawLine::SetExtention() {
  const TGClass_GraphicBasic* b = GetBasic();
  if (!b) return;
  const qint32 w = TwoPixelWorldWide, x = b->XPos(), y = b->YPos(), dx = b->XWide(), dy = b->YWide();
  // Vertical and horizontal lines would give a rectangle without width or height, so they are
  // widened on both sides. For a line leaning left, the left edge is the end: start (130, 150)
  // with vector (-30, 50) gives 100, 150, 130, 200.
  if (dx == 0)
    ExtR = TIntRect{x - w, y, x + w, y + dy};
  else if (dy == 0)
    ExtR = TIntRect{x, y - w, x + dx, y + w};
  else if (dx < 0)
    ExtR = TIntRect{x + dx, y, x, y + dy};
  else
    ExtR = TIntRect{x, y, x + dx, y + dy};
  CalculateScreenRefreshRectangle();
}

void TGClass_DrawLine::CalcWorldCoord() {
  TGClass_GraphicElementar::CalcWorldCoord();
  TGClass_GraphicBasic* b = GetBasic();
  TGClass_GraphicPage* page = GetGraphicPage();
  if (!b) return;
  if (!page) {
    b->SetRXWide(0);
    b->SetRYWide(0);
    return;
  }
  // Negating twice would restore the old sign, so this depends on the base call above having
  // written fresh world sizes. RotateWell and its callers run this method several times in a row.
  if (!page->GetProjectionParams()->YDirectionDown()) b->SetRYWide(-b->RYWide());
  if (!page->GetProjectionParams()->XDirectionRight()) b->SetRXWide(-b->RXWide());
}

bool TGClass_DrawLine::CheckSelectableOnPoint(const QPoint& MousePos, qint32 SelWide) {
  const QPoint s = StartPoint(), e = EndPoint();
  double fx = 0, fy = 0;
  if (!PerpendicularFoot(s.x(), s.y(), e.x(), e.y(), MousePos.x(), MousePos.y(), fx, fy)) return false;
  // The distance to the foot of the perpendicular is tested per axis, not along the diagonal. With
  // SelWide 5, a foot 4 away in both x and y is a hit although it is about 5.7 away.
  return std::fabs(MousePos.x() - fx) < SelWide && std::fabs(MousePos.y() - fy) < SelWide;
}

void TGClass_DrawLine::SelectionOutline(TDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide,
                                        const QPoint& PositionPoint, const QPoint AnchorPoints[4]) {
  for (const QPoint& p : {StartPoint(), EndPoint()}) {
    // An end that coincides with the position point or with an anchor point gets no mark here. An
    // x of -1 marks such a point as unset.
    bool skip = PositionPoint.x() != -1 && PositionPoint == p;
    for (int i = 0; i < 4 && !skip; ++i) skip = AnchorPoints[i].x() != -1 && AnchorPoints[i] == p;
    if (skip) continue;
    const qint32 x = World.ConWX(p.x()), y = World.ConWY(p.y());
    DrawDC.Rectangle(x - SelRWide, y - SelRWide, x + SelRWide + 1, y + SelRWide + 1);
  }
}

void TGClass_DrawLine::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                    const TQL_DrawOptions&) {
  auto* line = QuarloDynCast<TGClass_Line>(GetOutLine());
  if (!line) return;
  const QPoint s = StartPoint(), e = EndPoint();
  line->DrawWorld(DrawDC, ParentClass, World, GetBasic()->Layer(), s.x(), s.y(), e.x(), e.y());
}

void TGClass_DrawLine::DrawFaks(TDeviceContext* FaksDC, qint32, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                                qint32 ByY) {
  if (!FaksDC) return;
  QPoint s = StartPoint(), e = EndPoint();
  // Corner 0 shifts both ends, corner 1 the start and corner 4 the end; other corners show the
  // line unchanged.
  if (ActCorner == 0 || ActCorner == 1) s += QPoint(ByX, ByY);
  if (ActCorner == 0 || ActCorner == 4) e += QPoint(ByX, ByY);
  World.Line(*FaksDC, s.x(), s.y(), e.x(), e.y());
}

void TGClass_DrawLine::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  TGClass_GraphicPage* page = GetGraphicPage();
  if (!page || !FaksDC) return;
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  // Status 1 draws the old line and the new one, 2 the old one alone and 0 the new one alone. X2
  // and Y2 are the end point here, not a size.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    World.Line(*FaksDC, p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1)
    World.Line(*FaksDC, p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

// Snaps the dragged vector to horizontal, vertical or diagonal. It works on the vector as it would
// be after the drag, so moving the start subtracts the offset and moving the end adds it.
void TGClass_DrawLine::ShiftKorr(qint32 ActCorner, bool, qint32& ByX, qint32& ByY) {
  const TGClass_GraphicBasic* b = GetBasic();
  if (ActCorner == 0 || !b) return;
  const bool start = ActCorner == 1;
  const qint32 dx = start ? b->XWide() - ByX : b->XWide() + ByX;
  const qint32 dy = start ? b->YWide() - ByY : b->YWide() + ByY;
  const qint32 ax = std::abs(dx), ay = std::abs(dy), m = std::max(ax, ay);
  qint32 tx = dx, ty = dy;
  // A side shorter than a third of the other is dropped, otherwise both take the longer length:
  // (100, 20) becomes (100, 0) and (100, 60) becomes (100, 100).
  if (ay < ax / 3)
    ty = 0;
  else if (ax < ay / 3)
    tx = 0;
  else {
    tx = dx > 0 ? m : -m;
    ty = dy > 0 ? m : -m;
  }
  // Turns the snapped vector back into an offset. For an end drag from vector (80, 10) by (20,
  // 10), the target (100, 0) gives the offset (20, -10).
  if (start) {
    ByX = b->XWide() - tx;
    ByY = b->YWide() - ty;
  } else {
    ByX = tx - b->XWide();
    ByY = ty - b->YWide();
  }
}

void TGClass_DrawLine::CheckByXByY(qint32 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2, qint32& ByX,
                                   qint32& ByY) {
  BasicByXByY(ActCorner, ByX, ByY);
  if (ByX == 0 && ByY == 0) return;
  if (ShiftPressed) ShiftKorr(ActCorner, DrawNewPoly, ByX, ByY);
  const TGClass_GraphicBasic* b = GetBasic();
  TIntRect g;
  // Limiting to the group follows the snapping, so the bounds win and the snapped angle can be
  // lost at the edge.
  if (GroupINFO_ExtRectangle(g)) {
    if (ActCorner == 0) {
      // std::clamp needs a lower bound not above the upper one, which fails when the line is wider
      // than the group. For a group from 0 to 100 and a line from -10 to 130 the bounds are 10 and
      // -30; the upper is raised to 10 and the left edges meet.
      ByX = std::clamp(ByX, g.Left - ExtR.Left, std::max(g.Left - ExtR.Left, g.Right - ExtR.Right));
      ByY = std::clamp(ByY, g.Top - ExtR.Top, std::max(g.Top - ExtR.Top, g.Bottom - ExtR.Bottom));
    } else {
      const QPoint p = ActCorner == 1 ? StartPoint() : EndPoint();
      ByX = std::clamp(ByX, g.Left - p.x(), std::max(g.Left - p.x(), g.Right - p.x()));
      ByY = std::clamp(ByY, g.Top - p.y(), std::max(g.Top - p.y(), g.Bottom - p.y()));
    }
  }
  // Keeps the line from collapsing to a point. If the start lands on the end, or the end on the
  // start, the offset is changed so that the vector keeps a horizontal length of World2. This
  // comes last, so the limits above cannot bring the zero length back.
  if (ActCorner == 1 && ByX == b->XWide() && ByY == b->YWide()) ByX += World2;
  if (ActCorner == 4 && b->XWide() + ByX == 0 && ByY == -b->YWide()) ByX = World2 - b->XWide();
}

void TGClass_DrawLine::CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool, qint32 ByX, qint32 ByY, qint32) {
  TGClass_GraphicBasic* b = GetBasic();
  if (!b) return;
  AddRectToUpdOld(ScreenRefreshRectangle);
  // Moving the start must leave the end in place, so the vector loses what the position gains:
  // start 100, width 50 and ByX 10 give 110 and 40, still ending at 150.
  if (ActCorner == 1) {
    b->SetXPos(b->XPos() + ByX);
    b->SetYPos(b->YPos() + ByY);
    b->SetXWide(b->XWide() - ByX);
    b->SetYWide(b->YWide() - ByY);
  } else if (ActCorner == 4) {
    b->SetXWide(b->XWide() + ByX);
    b->SetYWide(b->YWide() + ByY);
  }
  RotateWell();
  CalcDraw(CalcDC);
}

void TGClass_DrawLine::ScaleToNewGroupSize(const TIntRect& ANewRect) {
  TGClass_GraphicBasic* b = GetBasic();
  TIntRect g;
  if (!b || !GroupINFO_ExtRectangle(g)) return;
  try {
    // Computed in full before the first setter, so a rounding that raises leaves the line as it
    // was. With a group going from 0..200 to 50..450 the factor is 2: position 30 becomes 110 and
    // width -20 becomes -40. The vector is scaled without the group's offset.
    const double fx = double(ANewRect.Right - ANewRect.Left) / double(g.Right - g.Left);
    const double fy = double(ANewRect.Bottom - ANewRect.Top) / double(g.Bottom - g.Top);
    const qint32 x = RoundPageUnit((b->XPos() - g.Left) * fx) + ANewRect.Left;
    const qint32 y = RoundPageUnit((b->YPos() - g.Top) * fy) + ANewRect.Top;
    const qint32 w = RoundPageUnit(b->XWide() * fx), h = RoundPageUnit(b->YWide() * fy);
    b->SetXPos(x);
    b->SetYPos(y);
    b->SetXWide(w);
    b->SetYWide(h);
    SetExtention();
    CalcWorldCoord();
  } catch (...) {
  }
}

bool TGClass_DrawLine::SnapPoint(TGClass_GraphicPage*, const QPoint& MousePnt, QPoint& SPoint) {
  // The start is tried first and wins when both ends are within the snap distance. SPoint is left
  // alone when neither is.
  for (const QPoint& p : {StartPoint(), EndPoint()})
    if (PointNearPoint(MousePnt, p, ElementEditorOptions().SnapDistance)) {
      SPoint = p;
      return true;
    }
  return false;
}

void TGClass_DrawLine::SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) {
  SetPosPointRectangle(AMode, ActCorner, ByX, ByY);
  TGClass_GraphicPage* page = GetGraphicPage();
  if (!page) return;
  TQL_ObjPKoord& p = page->ObjPosPoint;
  p.ObjPointType = PPT_Line;
  // SetPosPointRectangle must have run, because the sizes it left in the X2 and Y2 fields are
  // turned into end coordinates here: start 100 and width 50 give 150.
  p.ObjPointX2 += p.ObjPointX1;
  p.ObjPointY2 += p.ObjPointY1;
  p.ObjPointWX2 = page->GetProjectionParams()->XDirectionRight() ? p.ObjPointWX1 + p.ObjPointWX2
                                                                  : p.ObjPointWX1 - p.ObjPointWX2;
  p.ObjPointWY2 = page->GetProjectionParams()->YDirectionDown() ? p.ObjPointWY1 + p.ObjPointWY2
                                                                 : p.ObjPointWY1 - p.ObjPointWY2;
}
