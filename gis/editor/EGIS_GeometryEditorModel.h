#pragma once
// What the geometry editor decides without a window: the geometry mode a WKT text asks for,
// and the snapping of mouse positions to a chosen vector layer.
#include <QPointF>
#include <QString>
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

  std::shared_ptr<TGISLayerVector> AccessedLayer;

 private:
  bool FSnappingOn = false;
};
