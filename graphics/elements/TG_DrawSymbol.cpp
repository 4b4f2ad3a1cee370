/*
 * Draws one library symbol centred on the element's position and answers the editor's requests for
 * extent, snapping and drag outlines. XPos and YPos are the centre here, so the drawing code
 * subtracts half of XWide and YWide to find the corners; SetExtention stores that box in ExtR,
 * which SnapPoint reads back. Moving, resizing and group scaling are passed to the base class's
 * ellipse helpers. FKept holds the prepared symbol between draws until ClearScreenBuffer drops it.
 */
#include "graphics/elements/TG_DrawSymbol.h"

#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_SymbolDraw.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {
void SetChildHelp(TG_Quarlo* Child, qint32 Id) {
  if (Child) Child->SetHelpClassID(Id);
}
}  // namespace

void TGClass_DrawSymbol::AfterInitClass() {
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetIdentKind(QLOT_DrawSymbol);
  TGClass_GraphicElementar::AfterInitClass();
}

void TGClass_DrawSymbol::InitHelp() {
  SetHelpClassID(1050);
  SetChildHelp(Basic(), 1052);
  SetChildHelp(Symbol(), 1054);
  // The next two children belong to the symbol, so they can be reached only when it exists.
  if (!Symbol()) return;
  SetChildHelp(Symbol()->SymbolDefs(), 1056);
  SetChildHelp(Symbol()->SignOutLine(), 2271);
}

QString TGClass_DrawSymbol::GetObjName() { return ResStr(1061); }

QString TGClass_DrawSymbol::GetUserClassName() {
  const TGClass_GraphicBasic* basic = GetBasic();
  return basic && !basic->ElementName().isEmpty() ? basic->ElementName() : GetObjName();
}

void TGClass_DrawSymbol::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

TG_Quarlo* TGClass_DrawSymbol::TreeViewUI_DefaultClass() { return Symbol() ? Symbol()->SymbolDefs() : nullptr; }

TG_Quarlo* TGClass_DrawSymbol::GetOutLine() {
  TGClass_SignOutLine* so = Symbol() ? Symbol()->SignOutLine() : nullptr;
  return so ? so->OutLine() : nullptr;
}

// Both halves are integer divisions, so an odd size loses one unit: XPos 100 with XWide 15 gives
// 93 to 107.
void TGClass_DrawSymbol::SetExtention() {
  const TGClass_GraphicBasic* b = GetBasic();
  if (!b) return;
  ExtR = TIntRect{b->XPos() - b->XWide() / 2, b->YPos() - b->YWide() / 2, b->XPos() + b->XWide() / 2,
                  b->YPos() + b->YWide() / 2};
  CalculateScreenRefreshRectangle();
}

void TGClass_DrawSymbol::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                      const TQL_DrawOptions&) {
  const TGClass_GraphicBasic* b = GetBasic();
  if (!b || !Symbol()) return;
  TG_Quarlo* block = ParentClass ? CheckExportBlock(ParentClass, QString()) : nullptr;
  // An export was asked for but has no block to go into, so nothing is drawn, not even on DrawDC.
  if (ParentClass && !block) return;
  FKept.Get(Symbol()).Draw(DrawDC, block, World, b->Layer(), b->XPos() - b->XWide() / 2, b->YPos() - b->YWide() / 2,
                           b->XWide(), b->YWide());
}

void TGClass_DrawSymbol::ClearScreenBuffer() {
  TGClass_GraphicElementar::ClearScreenBuffer();
  FKept.Clear();
}

// Snaps to the centre of ExtR, so SetExtention must have run since the last move. SPoint stays
// untouched when the mouse is too far away.
bool TGClass_DrawSymbol::SnapPoint(TGClass_GraphicPage*, const QPoint& MousePnt, QPoint& SPoint) {
  const QPoint centre(ExtR.Left + (ExtR.Right - ExtR.Left) / 2, ExtR.Top + (ExtR.Bottom - ExtR.Top) / 2);
  if (!PointNearPoint(MousePnt, centre, ElementEditorOptions().SnapDistance)) return false;
  SPoint = centre;
  return true;
}

void TGClass_DrawSymbol::DrawFaks(TDeviceContext* FaksDC, qint32, const TWO_System& World, qint32 ActCorner,
                                  qint32 ByX, qint32 ByY) {
  const TGClass_GraphicBasic* b = GetBasic();
  if (!FaksDC || !b) return;
  // With a corner held, ByX and ByY are the full new size about a fixed centre: XPos 100 and ByX
  // 40 give 80 to 120. Without one they move the centre: with XWide 20 the same values give 130 to
  // 150.
  if (ActCorner != 0)
    World.Rectangle(*FaksDC, b->XPos() - ByX / 2, b->YPos() - ByY / 2, b->XPos() + ByX / 2, b->YPos() + ByY / 2);
  else
    World.Rectangle(*FaksDC, b->XPos() + ByX - b->XWide() / 2, b->YPos() + ByY - b->YWide() / 2,
                    b->XPos() + ByX + b->XWide() / 2, b->YPos() + ByY + b->YWide() / 2);
}

void TGClass_DrawSymbol::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  TGClass_GraphicPage* page = GetGraphicPage();
  if (!page || !FaksDC) return;
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  auto centred = [&](qint32 x, qint32 y, qint32 w, qint32 h) {
    World.Rectangle(*FaksDC, x - w / 2, y - h / 2, x + w / 2, y + h / 2);
  };
  // Status 1 outlines both the old and the new place, 2 just the old one and 0 just the new one.
  // The second point of each pair is a size.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    centred(p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) centred(p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

void TGClass_DrawSymbol::CheckByXByY(qint32 ActCorner, bool, bool ShiftPressed, qint32 World2, qint32& ByX,
                                     qint32& ByY) {
  CheckByXByYEllipse(ActCorner, false, ShiftPressed, World2, ByX, ByY);
}

// The corner and the Ctrl state are not passed on; the helper gets 0 and false whatever the caller
// held.
void TGClass_DrawSymbol::CornerMove(TDeviceContext* CalcDC, qint32, bool, qint32 ByX, qint32 ByY, qint32 World2) {
  CornerMoveEllipse(CalcDC, 0, false, ByX, ByY, World2);
}

void TGClass_DrawSymbol::SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) {
  SetPosPointEllipse(AMode, ActCorner, ByX, ByY);
}

void TGClass_DrawSymbol::ScaleToNewGroupSize(const TIntRect& ANewRect) { ScaleToNewGroupSizeEllipse(ANewRect); }

bool TGClass_DrawSymbol::GetMinElWide(qint32, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  ObjXWide = 20;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}
