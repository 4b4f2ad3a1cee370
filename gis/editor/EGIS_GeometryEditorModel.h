#pragma once
// What the geometry editor decides without a window: the geometry mode a WKT text asks for,
// and the snapping of mouse positions to a chosen vector layer.
#include <QPointF>
#include <QString>
#include <QVector>
#include <memory>

#include "gis/kit/GISKit.h"
#include "tables/TG_TableDescription.h"  // TGeometryMode, TSupportedGeometries (bits), GeometryBit

enum TEditMode : quint8 { emEmpty = 0, emNew = 1, emModify = 2 };
enum TLayerNeeds : quint8 { lnYes = 0, lnNo = 1 };
// Every geometry mode.
inline constexpr TSupportedGeometries GKAllGeometries =
    GeometryBit(gmPoint) | GeometryBit(gmMultipoint) | GeometryBit(gmLine) | GeometryBit(gmPolygon);

// The mode of a text by the keyword directly before its first parenthesis (POINT,
// MULTIPOINT, LINESTRING, POLYGON, without regard to case, not trimmed); any other text gives
// the first supported mode in the order point, multipoint, line, polygon (point for none).
TGeometryMode GetGeometryMode(const QString& AWKTString, const TSupportedGeometries& ASuppGeom);
// The kit shape type of the drawing manager's command for the mode (line for any other).
TGISShapeType ShapeTypeOfMode(TGeometryMode AMode);

// The points and segments of a vector layer's shapes in a grid of cells, so that a snap
// looks only at what lies near the mouse. Made for one state of the layer: Fits tells
// whether the layer still holds the shape list it was made from.
class TSnapIndex {
 public:
  explicit TSnapIndex(const TGISLayerVector& ALayer);
  bool Fits(const TGISLayerVector& ALayer) const;
  // As GKLocateShape followed by the nearest outline point within APrecision: the shape
  // found (-1 for none) and the snapped point (APoint when no outline point is that near).
  qsizetype Snap(const TGISLayerVector& ALayer, const QPointF& APoint, double APrecision, QPointF& ASnapped) const;

 private:
  struct TEntry {
    qint32 Shape, Part, Index;  // Index -1: the point Part/0 of a point shape or single-point part
    bool Closing;               // the closing segment of a polygon ring (measured, not snapped to)
    double XMin, YMin, XMax, YMax;
  };
  void Cells(double AX0, double AY0, double AX1, double AY1, qint32& AC0, qint32& AR0, qint32& AC1, qint32& AR1) const;
  const void* FShapesData = nullptr;
  qsizetype FShapeCount = 0;
  QVector<TEntry> FEntries;
  // The polygons (their inside counts as distance 0) with the boxes of their points.
  struct TPolygon {
    qint32 Shape;
    double XMin, YMin, XMax, YMax;
  };
  QVector<TPolygon> FPolygons;
  double FX0 = 0, FY0 = 0, FCell = 1;
  qint32 FColumns = 0, FRows = 0;
  QVector<qint32> FCellStart, FCellItems;
  mutable QVector<quint32> FStamp;
  mutable quint32 FQuery = 0;
};

// Snaps positions to the outline of the nearest shape of a vector layer.
class TSnapping {
 public:
  // The layer is kept while snapping is on and released when it is switched off.
  void SnappingOnOff(bool AWithSnapping, std::shared_ptr<TGISLayerVector> AAccessedLayer);
  bool CanSnapped() const { return FSnappingOn && AccessedLayer; }
  bool SnappingOn() const { return FSnappingOn; }
  // The map position of the view pixel, moved to the nearest point of the outline of the
  // nearest shape of the layer when that lies within 225 twips (15 pixels at 96 dpi); (0, 0)
  // without a viewer.
  QPointF GetPoint(const TGISViewer* AGis, qint32 AX, qint32 AY) const;
  // The tolerance in map units: 225 twips in pixels at the viewer's resolution; 5 without a
  // viewer.
  static double Tolerance(const TGISViewer* AGis);
  // Moves AShape so that its centroid C lies on the snap point of the nearest visible shape
  // of the accessed layer within APrecision of C: that shape's vertex nearest to C within
  // 225 twips in map units (10 without a viewer), else C itself. Without a layer, or without
  // a shape that near, the shape stays where it is.
  void TryToSnapPoint(const TGISViewer* AGis, TGISShape& AShape, double APrecision) const;

  std::shared_ptr<TGISLayerVector> AccessedLayer;

 private:
  bool FSnappingOn = false;
  // Made on the first snap, again when the layer's shape list changed.
  mutable std::unique_ptr<TSnapIndex> FIndex;
};
