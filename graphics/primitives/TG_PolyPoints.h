#pragma once
// Point lists: the persistent points behind every polyline and polygon of the graphic model
// and behind measured curves whose values are interpolated. A list draws itself as a
// polyline or polygon, optionally smoothed as a natural cubic spline or a Bezier curve,
// computes extents and drawing regions, finds where a new point belongs, interpolates a Y
// for an X (and an X for a Y) along the curve, writes ungenerate text and exchanges its
// parts with GIS shapes.

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygon>
#include <memory>
#include <optional>
#include <vector>

#include "base/Ext_math.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.Declare.h"

class TStringList;

enum TQuarloPolyCurveType : quint8 { tgpdt_linear, tgpdt_spline, tgpdt_bezier };

// Frame key of a point given in absolute (axis) coordinates.
class TGFrame_PolyPointAbs : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_PolyPointAbs, TG_Quarlo)
 protected:
  TGFrame_PolyPointAbs() = default;
};

class TGClass_PolyPoint : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PolyPoint, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, X),
                    (Int32, 2, Y),
                    (Real, 3, RX),
                    (Real, 4, RY),
                    (Bool, 5, Unstetig),
                    (Bool, 6, UseX, true),
                    (Bool, 7, UseY, true),
                    (Real, 8, XAxis),
                    (Real, 9, YAxis))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  QPoint Point() const { return QPoint(X(), Y()); }

 protected:
  TGClass_PolyPoint() = default;
};

// One row of the spline equations: second derivatives (px, py) and right sides (wx, wy).
struct TSpline_MatrixPoint {
  double px = 0, py = 0, wx = 0, wy = 0;
};

// A shape of the GIS layer: parts of real points.
struct TGIS_Shape {
  QList<QList<QPointF>> Parts;
};

class TGClass_PolyPoints : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PolyPoints, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_PolyPoint, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // --- the list
  TGClass_PolyPoint* AddPoint(qint32 X, qint32 Y, double RX, double RY, bool Unstetig);
  TGClass_PolyPoint* AddSimplePoint(qint32 X, qint32 Y, bool Unstetig = false);
  TGClass_PolyPoint* AddSimplePoint(const QPoint& P, bool Unstetig = false);
  TGClass_PolyPoint* AddSimplePointFirst(qint32 X, qint32 Y, bool Unstetig = false);
  // Nothing (nullptr) when the last point has the same X and Y.
  TGClass_PolyPoint* AddPointCheckPrevDuplicate(qint32 X, qint32 Y, double RX, double RY,
                                                bool Unstetig);
  TGClass_PolyPoint* AddSimplePointCheckPrevDuplicate(qint32 X, qint32 Y);
  // Inserts at Idx (0..Count; beyond that raises std::out_of_range).
  TGClass_PolyPoint* AddPointAt(int Idx, qint32 X, qint32 Y, double RX, double RY, bool Unstetig);
  // The point at Idx; std::out_of_range when there is none.
  TGClass_PolyPoint* PointAt(int Idx) const;
  TGClass_PolyPoint* HasPoint(qint32 AX, qint32 AY) const;
  int PointCount() const { return Count(); }
  // Every point (X, Y) becomes (Y, 2 * YBasePoint - X).
  void SwitchXY(qint32 YBasePoint);
  void SetAbsoluteCoords(bool AAbsoluteCoords);
  bool HasAbsoluteCoords() const;

  // --- drawing, extent, regions
  void Draw(TDeviceContext& DrawDC, const TWO_System& World, bool Closed) const;
  void DrawExt(TDeviceContext& DrawDC, const TWO_System& World, TQuarloPolyCurveType CurveType,
               bool Closed, qint32 Quality) const;
  void CalculateExtention(TIntRect& ExtR) const;
  void CalculateExtentionExt(bool Closed, TQuarloPolyCurveType CurveType, qint32 Quality,
                             TIntRect& ExtR) const;
  // The corners of the drawing region (odd-even fill): nullopt for no region, an empty
  // polygon for the empty region. Printer and HTML regions are in world units divided by
  // ShadeFactor so that they stay within +-32000.
  std::optional<QPolygon> GetDrawRegion(TQL_DestType OutDest, const TWO_System& World,
                                        qint32& ShadeFactor) const;
  std::optional<QPolygon> GetDrawRegionExt(TQL_DestType OutDest, const TWO_System& World,
                                           TQuarloPolyCurveType CurveType, qint32 Quality,
                                           qint32& ShadeFactor) const;
  // The area of the real coordinates times 1000 (odd-even fill); none for 2 points or fewer.
  void CreatePolyRegion1000();
  void FreePolyRegion1000() { FPolyRegion1000.reset(); }
  const std::optional<QPainterPath>& PolyRegion1000() const { return FPolyRegion1000; }
  // Whether the real point lies in PolyRegion1000 (false without one).
  bool PolyRegion1000Contains(double RX, double RY) const;

  // --- insertion of a new point
  int FindBestAddPolyPoint(qint32 X, qint32 Y) const;
  int FindBestVerticalIntersection(qint32 X, qint32 Y) const;
  int FindBadAddPolyPoint(qint32 X, qint32 Y) const;

  // --- splines
  bool Spline_NeedPoly(bool Closed, qint32 SplineQuality, TGClass_PolyPoints* ResultPoints,
                       TQuarloPolyCurveType SplineType);
  void Spline_CalculateParts(bool CloseRound, qint32 SplineQuality, TGClass_PolyPoints* ResultPoints,
                             TQuarloPolyCurveType SplineType);
  void Spline_Calculate(bool CloseRound, qint32 SplineQuality, TGClass_PolyPoints* ResultPoints,
                        TQuarloPolyCurveType SplineType);
  bool Spline_PrepareMatrix();
  void Spline_ReleaseMatrix() { FSplineMatrix.reset(); }
  const std::vector<TSpline_MatrixPoint>* SplineMatrix() const { return FSplineMatrix.get(); }
  bool Spline_Point_X(double V, double& Ergebnis) const;
  bool Spline_Point_Y(double V, double& Ergebnis) const;

  // --- values along a curve (InterpolType 0 linear, 1 spline, 2 Bezier); never raise
  double GetValueY(double AX, TGClass_PolyPoints* Values, quint8 InterpolType, qint32 AQuality,
                   qint32 SplineQuality);
  double GetValueX(double AY, TGClass_PolyPoints* Values, quint8 InterpolType, qint32 AQuality,
                   qint32 SplineQuality);
  bool LinePointX(double Tn, double& Ergebnis) const;
  bool LinePointY(double Tn, double& Ergebnis) const;
  bool BezierPointX(double Tn, double& Ergebnis, bool Smooth, qint32 SplineQuality) const;
  bool BezierPointY(double Tn, double& Ergebnis, bool Smooth, qint32 SplineQuality) const;
  // Solves the n x n system (ALeft row by row, px of each item) for the right side ARight;
  // the solution goes into px of Ergebnis's items. False for n above 100, lists too short or
  // a zero pivot.
  static bool GaussLGS(const QList<TSpline_MatrixPoint>& ALeft,
                       const QList<TSpline_MatrixPoint>& ARight, int n,
                       QList<TSpline_MatrixPoint>& Ergebnis);

  // --- text and GIS exchange
  void AddToUngenerate(TStringList& List, qint32 Ident, bool UseWorldCoords, bool Closed) const;
  void SaveToUngenerate(const QString& FileName, bool UseWorldCoords, bool Closed) const;
  void GIS_AddToShape(TGIS_Shape& Shape) const;
  // One new point list per part, appended to DestinationPolyPoints; the number of parts.
  static int GIS_GetPartsFromShape(const TGIS_Shape* Shape, TG_Quarlo* DestinationPolyPoints);
  // The parts of the points clipped to ClipRect (a polygon when Closed, else a line),
  // appended to DestinationPolyPoints; the number of parts.
  int GIS_Intersection(const TGIS_Extent& ClipRect, bool Closed, TG_Quarlo* DestinationPolyPoints) const;

  // The points as device points of World.
  QPolygon DevicePoints(const TWO_System& World) const;

 protected:
  TGClass_PolyPoints() = default;

 private:
  std::unique_ptr<std::vector<TSpline_MatrixPoint>> FSplineMatrix;
  std::optional<QPainterPath> FPolyRegion1000;
};

// Plain point lists in page units, made only to be drawn (nothing stored or edited reads them):
// the linear rules of TGClass_PolyPoints' DevicePoints, Draw, CalculateExtention and
// GetDrawRegion over such a list, to the same device points, extent and region.
QPolygon PagePointsToDevice(const QPolygon& Points, const TWO_System& World);
void DrawPagePoints(TDeviceContext& DrawDC, const TWO_System& World, const QPolygon& Points, bool Closed);
TIntRect PagePointsExtention(const QPolygon& Points);
std::optional<QPolygon> PagePointsDrawRegion(const QPolygon& Points, TQL_DestType OutDest,
                                             const TWO_System& World, qint32& ShadeFactor);

// Smooths Points into a Bezier curve through them (tension in per cent of half the segment
// length; Steps intervals per segment, 0 taken as 1), appended to ResultPoints.
void BezierSmooth(const TGClass_PolyPoints* Points, double TensionPercent,
                  TGClass_PolyPoints* ResultPoints, qint32 Steps);
