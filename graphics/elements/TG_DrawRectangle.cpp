/*
 * Draws and exports a rectangle taken from the element's extent, with rounded corners on a device
 * when Rounded is set. Besides being an element of its own it serves as a drawing tool: the two
 * Simple methods place it on a given rectangle, take over a sign outline or a background and draw
 * it at once. Position, fill and outline set that way stay on the object until something else
 * changes them.
 */
#include "graphics/elements/TG_DrawRectangle.h"

#include <algorithm>

#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {
void SetChildHelp(TG_Quarlo* Child, qint32 Id) {
  if (Child) Child->SetHelpClassID(Id);
}
}  // namespace

void TGClass_DrawRectangle::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  Rounded = false;
}

void TGClass_DrawRectangle::AfterInitClass() {
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetIdentKind(QLOT_DrawRectangle);
  TGClass_GraphicElementar::AfterInitClass();
}

void TGClass_DrawRectangle::InitHelp() {
  SetHelpClassID(490);
  SetChildHelp(Basic(), 492);
  TGClass_SignOutLine* so = SignOutLine();
  SetChildHelp(so, 494);
  if (!so) return;
  SetChildHelp(so->Sign(), 496);
  if (so->Sign()) {
    SetChildHelp(so->Sign()->SignDefs(), 502);
    SetChildHelp(so->Sign()->Colors(), 504);
  }
  SetChildHelp(so->OutLine(), 506);
}

QString TGClass_DrawRectangle::GetObjName() { return ResStr(1004); }

QString TGClass_DrawRectangle::GetUserClassName() {
  const TGClass_GraphicBasic* basic = GetBasic();
  // An element name given by the user goes before the general name from the string resources.
  return basic && !basic->ElementName().isEmpty() ? basic->ElementName() : GetObjName();
}

void TGClass_DrawRectangle::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

TG_Quarlo* TGClass_DrawRectangle::TreeViewUI_DefaultClass() {
  TGClass_SignOutLine* so = SignOutLine();
  return so && so->Sign() ? so->Sign()->SignDefs() : nullptr;
}

void TGClass_DrawRectangle::DrawObjectContureToDevice(TDeviceContext& DrawDC, const TWO_System& World, quint8) {
  if (!Rounded) {
    World.Rectangle(DrawDC, ExtR);
    return;
  }
  // The corner size is a quarter of the shorter side, so the curves cannot meet: 400 by 200 gives
  // 50.
  const qint32 corner = std::min(ExtR.Right - ExtR.Left, ExtR.Bottom - ExtR.Top) / 4;
  World.RoundRectangle(DrawDC, ExtR.Left, ExtR.Top, ExtR.Right, ExtR.Bottom, corner, corner);
}

void TGClass_DrawRectangle::DrawObjectContureToIO(TG_Quarlo* ParentClass, quint8) {
  TGClass_SignOutLine* so = SignOutLine();
  if (so && so->OutLine())
    so->OutLine()->GRFIO_AddRectangle(ParentClass, GetBasic()->Layer(), ExtR.Left, ExtR.Top, ExtR.Right, ExtR.Bottom);
}

void TGClass_DrawRectangle::DrawObjectHatchToIO(TG_Quarlo* ParentClass) {
  TGClass_SignOutLine* so = SignOutLine();
  if (so && so->Sign()) so->Sign()->GRFIO_AddRectangleHatch(ParentClass, GetBasic()->Layer(), ExtR);
}

void TGClass_DrawRectangle::Place(TG_Quarlo* AParentQuarlo, quint8 Layer, const TIntRect& ARect) {
  ParentQuarlo = AParentQuarlo;
  TGClass_GraphicBasic* basic = GetBasic();
  basic->SetXPos(ARect.Left);
  basic->SetYPos(ARect.Top);
  basic->SetXWide(ARect.Right - ARect.Left);
  basic->SetYWide(ARect.Bottom - ARect.Top);
  basic->SetLayer(Layer);
  // Comes last, so that the extent is set from the new position and size; the contour and both
  // exports read ExtR, not Basic.
  SetExtention();
}

void TGClass_DrawRectangle::SimpleRectangleOut(TG_Quarlo* AParentQuarlo, quint8 Layer, TDeviceContext* DrawDC,
                                               TG_Quarlo* AExpBlock, const TWO_System& World,
                                               TGClass_SignOutLine* ASignOutLine, const TQL_DrawOptions& DrawOpt,
                                               const TIntRect& ARect) {
  Place(AParentQuarlo, Layer, ARect);
  // The settings are assigned to the element's own sign outline. With null the one already there
  // is used, including what an earlier call left in it.
  if (ASignOutLine) SignOutLine()->AssignClass(ASignOutLine);
  DrawToDevice(DrawDC, AExpBlock, World, DrawOpt);
}

void TGClass_DrawRectangle::SimpleBackGroundOut(TG_Quarlo* AParentQuarlo, quint8 Layer, TDeviceContext* DrawDC,
                                                TG_Quarlo* AExpBlock, const TWO_System& World,
                                                TGClass_GraphicSign* ABackGround, const TQL_DrawOptions& DrawOpt,
                                                const TIntRect& ARect) {
  Place(AParentQuarlo, Layer, ARect);
  // Only the fill is taken from the caller here, so the outline gets its style set directly; it
  // keeps style 0 after the call. A null background keeps the present sign.
  SignOutLine()->OutLine()->SetStyle(0);
  if (ABackGround) SignOutLine()->Sign()->AssignClass(ABackGround);
  DrawToDevice(DrawDC, AExpBlock, World, DrawOpt);
}
