#pragma once
// The straight-line element: (XPos, YPos) is the start, (XWide, YWide) the vector to the end,
// kept normalised so that the start is the upper end (the left end of a horizontal line).
// It draws itself with its line style and keeps its own extent, hit test, selection marks,
// snapping and end-point dragging (corner 1 the start, 4 the end, 0 the whole line).

#include "graphics/elements/TG_GraphicElementAttributes.h"
#include "graphics/elements/TG_GraphicElementar.h"

class TGClass_DrawLine : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawLine, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, LineOutLine, TGClass_OutLine, 2),
                    (Child, 3, Attributes, TGClass_GraphicElementAttributes))
 public:
  void AfterInitClass() override;
  void InitHelp() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 12; }
  QString GetObjName() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override { return GetOutLine(); }
  // With attribute definitions in the graphic also the attributes, under the line style.
  void TreeViewUI_CreateChildNodes() override;
  TG_Quarlo* GetAttributes() override { return Attributes(); }
  TG_Quarlo* GetOutLine() override { return LineOutLine() ? LineOutLine()->Line() : nullptr; }
  qint32 ATTRIBUTES_GetType() override { return 2; }
  void SetElementRectangle(const TIntRect& AValue) override;
  bool CheckSelectableOnPoint(const QPoint& MousePos, qint32 SelWide) override;
  void SelectionOutline(TDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide,
                        const QPoint& PositionPoint, const QPoint AnchorPoints[4]) override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  void SetExtention() override;
  void CalcWorldCoord() override;
  void ShiftKorr(qint32 ActCorner, bool DrawNewPoly, qint32& ByX, qint32& ByY) override;
  void CheckByXByY(qint32 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2, qint32& ByX,
                   qint32& ByY) override;
  void CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 World2) override;
  void ScaleToNewGroupSize(const TIntRect& ANewRect) override;
  bool SnapPoint(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, QPoint& SPoint) override;
  void SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) override;

  // Normalises the vector (YWide >= 0; XWide >= 0 when YWide = 0), then CalcWorldCoord.
  void RotateWell();
  QPoint StartPoint() const;
  QPoint EndPoint() const;

  // The attributes taken out while the element is written; nullptr otherwise.
  TGClass_GraphicElementAttributes* SavedAttributes() const { return FDetached.SavedAttributes(); }

 protected:
  TGClass_DrawLine() = default;

 private:
  TDetachedAttributes FDetached;
};
