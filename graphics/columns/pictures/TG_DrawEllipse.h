#pragma once
// The ellipse element: a filled and outlined ellipse given by its centre (XPos, YPos) and the
// full lengths of its two axes (XWide, YWide). Editing keeps the centre fixed: a dragged
// corner changes an axis by twice the mouse movement.

#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_SignOutLine.h"

class TGClass_DrawEllipse : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawEllipse, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, SignOutLine, TGClass_SignOutLine, 2))
 public:
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 18; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // The sign definitions of the fill sign.
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  TG_Quarlo* GetSignOutLine() override { return SignOutLine(); }
  TG_Quarlo* GetOutLine() override { return SignOutLine() ? SignOutLine()->OutLine() : nullptr; }
  QString GetObjName() override;

  // ExtR := (XPos - XWide div 2, YPos - YWide div 2, XPos + XWide div 2, YPos + YWide div 2).
  void SetExtention() override;
  TElementRegion GetObjectContureRegion(TQL_DestType OutDest, const TWO_System& World, qint32& ShadeFactor) override;
  void DrawObjectContureToDevice(TDeviceContext& DrawDC, const TWO_System& World, quint8 Options) override;
  void DrawObjectContureToIO(TG_Quarlo* ParentClass, quint8 Options) override;
  // While a corner is dragged the ellipse round the fixed centre with the axes ByX and ByY;
  // while moving the extent shifted by (ByX, ByY).
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;
  // The page's position markers as ellipses round their points, half their size as half axes.
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  void CheckByXByY(qint32 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2, qint32& ByX,
                   qint32& ByY) override;
  void CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 World2) override;
  void ScaleToNewGroupSize(const TIntRect& ANewRect) override;
  void SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) override;

 protected:
  TGClass_DrawEllipse() = default;
};
