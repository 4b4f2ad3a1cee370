/*
 * Computes, outlines and previews an ellipse element from the centre and axis lengths held by its
 * Basic child. SetExtention turns those values into the rectangle ExtR, and the device output, the
 * file output and the move preview work from ExtR, so it must run again after Basic changes and
 * before they draw. The region and the corner preview read Basic directly instead. Corner checks,
 * corner moves, group scaling and position editing are forwarded to ellipse helpers defined
 * outside this class.
 */
#include "graphics/columns/pictures/TG_DrawEllipse.h"

#include <algorithm>

#include "graphics/pages/TG_GraphicPage.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// Accepts a null child, so InitHelp can pass the result of a child accessor without testing it
// first.
void SetChildHelp(TG_Quarlo* Child, qint32 Id) {
  if (Child) Child->SetHelpClassID(Id);
}
}  // namespace

void TGClass_DrawEllipse::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetIdentKind(QLOT_DrawEllipse);
}

void TGClass_DrawEllipse::InitHelp() {
  SetHelpClassID(602);
  SetChildHelp(Basic(), 604);
  TGClass_SignOutLine* so = SignOutLine();
  SetChildHelp(so, 606);
  // The remaining children are reached through so, which must not be dereferenced when it is null.
  if (!so) return;
  SetChildHelp(so->Sign(), 608);
  if (so->Sign()) {
    SetChildHelp(so->Sign()->SignDefs(), 610);
    SetChildHelp(so->Sign()->Colors(), 612);
  }
  SetChildHelp(so->OutLine(), 614);
}

QString TGClass_DrawEllipse::GetObjName() { return ResStr(1006); }

QString TGClass_DrawEllipse::GetUserClassName() {
  const TGClass_GraphicBasic* basic = GetBasic();
  // A name the user gave the element wins; an empty name or a missing Basic falls back to the
  // general object name.
  return basic && !basic->ElementName().isEmpty() ? basic->ElementName() : GetObjName();
}

TG_Quarlo* TGClass_DrawEllipse::TreeViewUI_DefaultClass() {
  TGClass_SignOutLine* so = SignOutLine();
  return so && so->Sign() ? so->Sign()->SignDefs() : nullptr;
}

void TGClass_DrawEllipse::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_DrawEllipse::SetExtention() {
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return;
  // Integer halves drop the odd unit: XPos 1000 with XWide 201 gives a = 100 and an extent from
  // 900 to 1100, which is 200 wide and still symmetrical about the centre.
  const qint32 a = basic->XWide() / 2, b = basic->YWide() / 2;
  ExtR = TIntRect{basic->XPos() - a, basic->YPos() - b, basic->XPos() + a, basic->YPos() + b};
  CalculateScreenRefreshRectangle();
}

TElementRegion TGClass_DrawEllipse::GetObjectContureRegion(TQL_DestType OutDest, const TWO_System& World,
                                                           qint32& ShadeFactor) {
  // Set before the first return, so the caller gets a usable divisor even with the empty region.
  ShadeFactor = 1;
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return {};
  const qint32 x = basic->XPos(), y = basic->YPos(), a = basic->XWide() / 2, b = basic->YWide() / 2;
  if (OutDest == QLDT_Printer || OutDest == QLDT_HTML) {
    const TIntRect extent{x - a, y - b, x + a, y + b};
    // Printer and HTML regions stay in world units. The rectangle is divided by the factor held in
    // ShadeFactor after this call, and the caller needs the same factor to scale back: with 4, a
    // left edge of 40000 becomes 10000.
    CheckRectGDIRange(extent, ShadeFactor);
    const qint32 f = ShadeFactor;
    return TElementRegion::FromEllipse({extent.Left / f, extent.Top / f, extent.Right / f, extent.Bottom / f});
  }
  // The screen region is in device units. One is added to the right and bottom because a region
  // leaves out those edges; the min and max below restore the order if the conversion mirrors an
  // axis.
  const qint32 l = World.ConWX(x - a), t = World.ConWY(y - b), r = World.ConWX(x + a) + 1,
               btm = World.ConWY(y + b) + 1;
  return TElementRegion::FromEllipse({std::min(l, r), std::min(t, btm), std::max(l, r), std::max(t, btm)});
}

void TGClass_DrawEllipse::DrawObjectContureToDevice(TDeviceContext& DrawDC, const TWO_System& World, quint8) {
  World.Ellipse(DrawDC, ExtR.Left, ExtR.Top, ExtR.Right, ExtR.Bottom);
}

void TGClass_DrawEllipse::DrawObjectContureToIO(TG_Quarlo* ParentClass, quint8) {
  TGClass_SignOutLine* so = SignOutLine();
  const TGClass_GraphicBasic* basic = GetBasic();
  if (so && so->OutLine() && basic)
    so->OutLine()->GRFIO_AddEllipse(ParentClass, basic->Layer(), ExtR.Left, ExtR.Top, ExtR.Right, ExtR.Bottom);
}

void TGClass_DrawEllipse::DrawFaks(TDeviceContext* FaksDC, qint32, const TWO_System& World, qint32 ActCorner,
                                   qint32 ByX, qint32 ByY) {
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!FaksDC || !basic) return;
  // With an active corner ByX and ByY are full axis lengths round the fixed centre; with corner 0
  // they are a displacement of the whole extent.
  if (ActCorner != 0) {
    const qint32 x = basic->XPos(), y = basic->YPos(), a = ByX / 2, b = ByY / 2;
    World.Ellipse(*FaksDC, x - a, y - b, x + a, y + b);
  } else {
    // The sums are formed in double, so a large displacement cannot overflow qint32.
    World.Ellipse(*FaksDC, double(ExtR.Left) + ByX, double(ExtR.Top) + ByY, double(ExtR.Right) + ByX,
                  double(ExtR.Bottom) + ByY);
  }
}

void TGClass_DrawEllipse::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  const TGClass_GraphicPage* page = GetGraphicPage();
  if (!FaksDC || !page) return;
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  // X and Y are the centre, W and H the full size: X = 100 with W = 20 spans 90 to 110.
  const auto marker = [&](double X, double Y, double W, double H) {
    World.Ellipse(*FaksDC, X - W / 2, Y - H / 2, X + W / 2, Y + H / 2);
  };
  // Status 1 draws both the old and the new marker, status 2 the old one alone and status 0 the
  // new one alone; other values draw nothing.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    marker(p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) marker(p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

void TGClass_DrawEllipse::CheckByXByY(qint32 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2,
                                      qint32& ByX, qint32& ByY) {
  CheckByXByYEllipse(ActCorner, DrawNewPoly, ShiftPressed, World2, ByX, ByY);
}

void TGClass_DrawEllipse::CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX,
                                     qint32 ByY, qint32 World2) {
  CornerMoveEllipse(CalcDC, ActCorner, CtrlPressed, ByX, ByY, World2);
}

void TGClass_DrawEllipse::ScaleToNewGroupSize(const TIntRect& ANewRect) { ScaleToNewGroupSizeEllipse(ANewRect); }

void TGClass_DrawEllipse::SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) {
  SetPosPointEllipse(AMode, ActCorner, ByX, ByY);
}
