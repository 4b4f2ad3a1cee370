#pragma once
// The circle element, filled and outlined by its sign outline, kept as centre and radius in
// the basic parameters.

#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_SignOutLine.h"

// XPos, YPos are the centre, XWide the radius (Radius), MinXWide the smallest radius
// (MinRadius, -1 for none) and RXWide the radius in world units (RRadius).
class TGClass_DrawCircle : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawCircle, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, SignOutLine, TGClass_SignOutLine, 2))
 public:
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 16; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  TG_Quarlo* GetSignOutLine() override { return SignOutLine(); }
  TG_Quarlo* GetOutLine() override { return SignOutLine() ? SignOutLine()->OutLine() : nullptr; }
  QString GetObjName() override;

  qint32 Radius() const;
  void SetRadius(qint32 AValue);
  qint32 MinRadius() const;
  void SetMinRadius(qint32 AValue);
  double RRadius() const;
  void SetRRadius(double AValue);

  void SetExtention() override;
  void CalcWorldCoord() override;
  TElementRegion GetObjectContureRegion(TQL_DestType OutDest, const TWO_System& World, qint32& ShadeFactor) override;
  void DrawObjectContureToDevice(TDeviceContext& DrawDC, const TWO_System& World, quint8 Options) override;
  void DrawObjectContureToIO(TG_Quarlo* ParentClass, quint8 Options) override;
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  // A corner drag answers the new radius in both offsets.
  void CheckByXByY(qint32 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2, qint32& ByX,
                   qint32& ByY) override;
  void CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 World2) override;
  void ScaleToNewGroupSize(const TIntRect& ANewRect) override;
  void GetMinXY(qint32& AMinX, qint32& AMinY) override;
  void SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) override;

 protected:
  TGClass_DrawCircle() = default;
};
