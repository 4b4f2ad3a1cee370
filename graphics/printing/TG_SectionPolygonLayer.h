#pragma once
// The polygon layer of the cross-section export: polygons of world points (2D, or 3D with
// elevations) with the text fields "Layer" and "Element", kept in a vector layer in memory
// of one EPSG system. Overlapping parts are removed in one pass; the layer is saved as an
// ESRI shape file (".shp") or a DXF file (".dxf"). This file and its source are the only
// place of the printing library that speaks to the format and geometry libraries.
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <memory>

struct TSectionPolygonPoint {
  double X = 0, Y = 0, Z = 0;
};

// One polygon of the layer as drawn: its outer rings and holes in 2D, in a 3D layer each
// point's elevation beside them, and its fields.
struct TSectionPolygonShape {
  QList<QPolygonF> Rings;
  QList<QList<double>> RingElevations;
  QString Layer, Element;
};

class TSectionPolygonLayer {
 public:
  TSectionPolygonLayer(const QString& AName, qint32 AEPSG, bool A3D);
  ~TSectionPolygonLayer();
  TSectionPolygonLayer(const TSectionPolygonLayer&) = delete;
  TSectionPolygonLayer& operator=(const TSectionPolygonLayer&) = delete;

  QString Name() const;
  bool Is3D() const;
  qint32 EPSG() const;
  // A polygon of the points in order, its ring closed; false (nothing added) with fewer
  // than three points or points that are no numbers.
  bool AddPolygon(const QList<TSectionPolygonPoint>& APoints, const QString& ALayer, const QString& AElement);
  qint32 Count() const;
  // Removes the overlapping parts in one pass: every polygon loses what later polygons
  // (drawn over it) cover; a polygon covered completely leaves the layer.
  void RemoveOverlappings();
  // The extent of the polygons in 2D; empty without polygons.
  QRectF Extent() const;
  QList<TSectionPolygonShape> Shapes() const;
  // Writes the layer to a shape file (".shp", with its companions) or a DXF file (".dxf"),
  // by the file name's extension, into a new file that replaces the old one only when it
  // was written completely. Another extension raises 20470; a write fault 1709.
  void SaveTo(const QString& AFileName) const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> F;
};

inline constexpr quint16 QX_SectionPolygonsFormat = 20470;  // %s
