#pragma once
// The polyline and polygon element: knots joined by straight segments, a spline or a Bézier
// curve, outlined and, when closed (three knots or more and a fill), filled by its sign
// outline. Its knots are edited one by one (select, move, insert, delete) or as a whole.
// The extent is the bounding rectangle of the drawn curve.

#include <QPolygon>
#include <optional>

#include "graphics/elements/TG_GraphicElementAttributes.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_SignOutLine.h"

class TGClass_DrawPolyLine : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawPolyLine, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, SignOutLine, TGClass_SignOutLine, 2),
                    (Child, 3, PolyPoints, TGClass_PolyPoints), (Child, 4, Attributes, TGClass_GraphicElementAttributes),
                    (Child, 5, PolyCurve, TGClass_PolyCurve))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 13; }
  QString GetObjName() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  // The curve settings, and with attribute definitions the attributes, under the sign outline.
  void TreeViewUI_CreateChildNodes() override;
  TG_Quarlo* GetAttributes() override { return Attributes(); }
  TG_Quarlo* GetSignOutLine() override { return SignOutLine(); }
  TG_Quarlo* GetOutLine() override { return SignOutLine() ? SignOutLine()->OutLine() : nullptr; }
  qint32 ATTRIBUTES_GetType() override { return IsClosed() ? 1 : 2; }
  TElementRegion GetObjectContureRegion(TQL_DestType OutDest, const TWO_System& World, qint32& ShadeFactor) override;
  void DrawObjectContureToDevice(TDeviceContext& DrawDC, const TWO_System& World, quint8 Options) override;
  void DrawObjectContureToIO(TG_Quarlo* ParentClass, quint8 Options) override;
  void DrawObjectHatchToIO(TG_Quarlo* ParentClass) override;
  void DRAW_GetElementList(TG_Quarlo* AList, const TWO_System& World, quint8 ALayer) override;
  // The element base's drawing; with DrawOpt.PolyKnoten the knot markers after it.
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  // The selection handles, and the knot markers in the mode of the pass (the editor's
  // overlay pass copies them in their colours).
  void SelectionOutline(TDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide,
                        const QPoint& PositionPoint, const QPoint AnchorPoints[4]) override;
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  void SetExtention() override;
  void CalcWorldCoord() override;
  void ShiftKorr(qint32 ActCorner, bool DrawNewPoly, qint32& ByX, qint32& ByY) override;
  void MoveBy(qint32 ByX, qint32 ByY) override;
  void CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 World2) override;
  void ScaleToNewGroupSize(const TIntRect& ANewRect) override;
  bool KeepInSectionBreakOff() override { return PolyPoints() && PolyPoints()->PointCount() > 1; }
  bool SnapPoint(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, QPoint& SPoint) override;

  bool IsClosed() const;
  // Points in page units made only to be drawn (run-time, never stored, not copied): while
  // set, extent, drawing, regions and export read them in place of the stored knots, which
  // stay as they are. For drawers that hand a polyline many points once.
  void SetDrawPoints(QPolygon Points) { FDrawPoints = std::move(Points); }
  void ClearDrawPoints() { FDrawPoints.reset(); }
  bool HasDrawPoints() const { return FDrawPoints.has_value(); }
  TQuarloPolyCurveType CurrentCurveType() const;
  qint32 CurrentCurveQuality() const;

  // --- knot editing
  void FoundSelKnoten(QPoint& MousePnt, const TWO_System& World);
  void KorrPolyEdit(qint32& ByX, qint32& ByY);
  void MoveKnoten(qint32 ByX, qint32 ByY);
  void InsertKnoten(const QPoint& MousePnt, TIntRect& UpdateRect);
  void DeleteActKnoten(TIntRect& UpdateRect);
  void KnotenFaks(TDeviceContext* FaksDC, const TWO_System& World, qint32 ByX, qint32 ByY);
  // The knot markers; sdm_NotXor draws them with the not-xor pen (drawing twice removes them).
  void DrawSelKnoten(TDeviceContext& DrawDC, const TWO_System& World, const TQL_DrawOptions& DrawOpt,
                     TSelectionDrawMode AMode = sdm_NotXor);
  void DrawNewTeil(TDeviceContext& DrawDC, const TWO_System& World);
  void GetPoint(int Ind, QPoint& P) const;
  void CheckSplinePoints(TGClass_PolyCurve* APolyCurve);
  void CalcWorldExt();

  qint32 ActSelPunkt = 0;  // the selected knot, 1-based; 0 none (run-time)
  TGClass_GraphicElementAttributes* SavedAttributes() const { return FDetached.SavedAttributes(); }

 protected:
  TGClass_DrawPolyLine() = default;

 private:
  bool ClosedFor(quint8 Options) const;
  // Knot (X, Y) scaled inside the extent as a corner drag scales it.
  QPoint ScaledKnot(const QPoint& K, qint32 ActCorner, qint32 ByX, qint32 ByY) const;
  // The knots the drawing reads: the draw points as a list of their own (spline curves and
  // export need one), else the stored knots.
  TQuarloPtr<TGClass_PolyPoints> DrawPointsList() const;
  int DrawnPointCount() const;
  TDetachedAttributes FDetached;
  std::optional<QPolygon> FDrawPoints;
};
