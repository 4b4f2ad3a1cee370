#pragma once
// The geometry being digitised in a viewer: the ordered vertex list, the four working layers
// that show it (vertices, the line or polygon, the help nodes halfway between vertices, and an
// auxiliary layer), one shape command per geometry kind, hit tests, moving, inserting and
// deleting vertices, and the geometry as WKT, EWKT or GeoJSON text.
//
// The working layers are vector layers of the viewer found by name; an operation that needs a
// layer the viewer does not hold does nothing. The vertex list is the lasting state: after
// every move, insert and delete all layers are built again from it.
#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "gis/kit/GISKit.h"

enum TGeometryFormat : quint8 { gfWKT = 0, gfEWKT = 1, gfJSON = 2 };
enum TWhyRedraw : quint8 { wrEmpty = 0, wrNewCoord = 1, wrInsertPoint = 2 };

inline const QString GKLayerKnotPoints = QStringLiteral("gkLayerVectorKnotPoints");
inline const QString GKLayerLine = QStringLiteral("gkLayerVectorLine");
inline const QString GKLayerMiddlePoints = QStringLiteral("gkLayerVectorMiddlePoints");
inline const QString GKLayerAuxiliary = QStringLiteral("gkHilfslayer");

// The tag of the polygon shape in the line layer (the help nodes close the ring by it).
inline constexpr qint32 GKPolygonTag = 44;

// The vertex list: point shapes in vertex order, each a copy of the shape made for it in the
// vertex layer (same Uid); its one point is the vertex position in map units.
using TMarkerPointsList = QList<TGISShape>;

// What drawing the geometry needs of the viewer: the viewer model, and the repaint of the
// layers drawn on top (the window that shows the viewer; nothing when unset).
struct TDrawingView {
  TGISViewer* GIS = nullptr;
  std::function<void()> InvalidateTopmost;
};

// The working layers the viewer lacks, in the order auxiliary, vertices, help nodes, line, in
// the coordinate system AUsedEPSG, with the editor's own looks.
void GKCreateWorkLayers(TGISViewer* AGIS_Viewer, qint32 AUsedEPSG);

// A shape of the given kind and parts with a new Uid (unique in this program run).
TGISShape GKNewShape(TGISShapeType Type, QVector<QVector<QPointF>> Parts);
// The geometry of a text from outside: WKT, EWKT ("SRID=code;" before the WKT) or a GeoJSON
// geometry object; nullopt when it is none of them.
std::optional<TGISShape> GKShapeFromText(const QString& Text);
// The shape as text: WKT with the keyword directly before the opening parenthesis, EWKT
// ("SRID=", EPSG, ";", WKT) or GeoJSON; empty for a shape that is no geometry.
QString GKShapeToText(const TGISShape& Shape, TGeometryFormat Format, qint32 EPSG);
// The distance of P to the segment A-B: the perpendicular when its foot is on the segment,
// else the nearer end; and the segment's point nearest to P.
double GKDistanceToSegment(const QPointF& P, const QPointF& A, const QPointF& B, QPointF* Nearest = nullptr);

// One kind of geometry: how a click adds a vertex, how a text becomes vertices, and how the
// vertices become text.
class IShapeCommand {
 public:
  virtual ~IShapeCommand() = default;
  virtual void AddPoint(qint32 X, qint32 Y, TMarkerPointsList* AKnotPointsList) = 0;
  virtual void AddPoint(const QPointF& APoint, TMarkerPointsList* AKnotPointsList) = 0;
  virtual void ClearLayer() = 0;
  virtual void CreateShapeFromWKT(const QString& AWktString, TMarkerPointsList* AKnotPointsList) = 0;
  virtual QString GetWktString(TGeometryFormat AGeometryFormat, TMarkerPointsList* AKnotPointsList) = 0;
};

// The working layers and the operations the shape commands share.
class TShapeBase {
 public:
  explicit TShapeBase(const TDrawingView& AView);
  virtual ~TShapeBase() = default;

  TGISLayerVector* KnotPointLayer() const { return FKnotPointLayer.get(); }
  TGISLayerVector* LinieLayer() const { return FLinieLayer.get(); }
  TGISLayerVector* MultipointsLayer() const { return FMultipointsLayer.get(); }
  TGISLayerVector* AuxiliaryLayer() const { return FAuxiliaryLayer.get(); }

  // Empties every working layer; repaints when one exists.
  void RevertAllLayers();
  // Widens a vertex extent of no width or height by 5000 map units each way, and enlarges the
  // view to hold it when it is not inside the visible extent.
  void ZoomToKnotPoints();

 protected:
  void AddKnotPoint(const QPointF& APoint, TMarkerPointsList* AList, bool ARepaint);
  void AddKnotPoint(qint32 X, qint32 Y, TMarkerPointsList* AList, bool ARepaint);
  // The parsed text as the only shape of the layer; false when it is no geometry.
  bool AddWKTShapeToLayer(const QString& AText, TGISLayerVector* ALayer);
  static void CollectPointShapes(TGISLayerVector* ALayer, TMarkerPointsList& AList);
  // The vertices (part 0; every point of a multipoint) of the layer's shapes of the type;
  // the layer is emptied afterwards.
  static void CollectVertices(QList<QPointF>& AList, TGISLayerVector* ALayer, TGISShapeType AType);
  // The text into the auxiliary layer, its vertices of the type added again with the map
  // AddPoint (the closing position of a ring left out), then zoom and repaint.
  void RebuildFromText(const QString& AText, TMarkerPointsList* AList, TGISShapeType AType, bool ADropLast);
  QString Export(const TGISShape& AShape, TGeometryFormat AFormat) const;
  void InvalidateTopmost();
  static QVector<QPointF> Positions(const TMarkerPointsList& AList);
  std::array<TGISLayerVector*, 4> Layers() const {
    return {FKnotPointLayer.get(), FLinieLayer.get(), FMultipointsLayer.get(), FAuxiliaryLayer.get()};
  }

  TDrawingView FView;
  TGISViewer* FGIS = nullptr;
  std::shared_ptr<TGISLayerVector> FKnotPointLayer, FLinieLayer, FMultipointsLayer, FAuxiliaryLayer;
};

class TShapePoint : public TShapeBase, public IShapeCommand {
 public:
  using TShapeBase::TShapeBase;
  void AddPoint(qint32 X, qint32 Y, TMarkerPointsList* AKnotPointsList) override;
  void AddPoint(const QPointF& APoint, TMarkerPointsList* AKnotPointsList) override;
  void ClearLayer() override { RevertAllLayers(); }
  void CreateShapeFromWKT(const QString& AWktString, TMarkerPointsList* AKnotPointsList) override;
  QString GetWktString(TGeometryFormat AGeometryFormat, TMarkerPointsList* AKnotPointsList) override;
};

class TShapeMultipoints : public TShapeBase, public IShapeCommand {
 public:
  using TShapeBase::TShapeBase;
  void AddPoint(qint32 X, qint32 Y, TMarkerPointsList* AKnotPointsList) override;
  void AddPoint(const QPointF& APoint, TMarkerPointsList* AKnotPointsList) override;
  void ClearLayer() override { RevertAllLayers(); }
  void CreateShapeFromWKT(const QString& AWktString, TMarkerPointsList* AKnotPointsList) override;
  QString GetWktString(TGeometryFormat AGeometryFormat, TMarkerPointsList* AKnotPointsList) override;
  // The help nodes: one halfway along each segment, and for a polygon (tag 44 on the first
  // shape of the line layer) one between the last and the first vertex.
  void AddMidPoints(const TMarkerPointsList* AKnotPointsList);
};

class TShapeLine : public TShapeBase, public IShapeCommand {
 public:
  using TShapeBase::TShapeBase;
  void AddPoint(qint32 X, qint32 Y, TMarkerPointsList* AKnotPointsList) override;
  void AddPoint(const QPointF& APoint, TMarkerPointsList* AKnotPointsList) override;
  void ClearLayer() override { RevertAllLayers(); }
  void CreateShapeFromWKT(const QString& AWktString, TMarkerPointsList* AKnotPointsList) override;
  QString GetWktString(TGeometryFormat AGeometryFormat, TMarkerPointsList* AKnotPointsList) override;
};

class TShapePolygon : public TShapeBase, public IShapeCommand {
 public:
  using TShapeBase::TShapeBase;
  void AddPoint(qint32 X, qint32 Y, TMarkerPointsList* AKnotPointsList) override;
  void AddPoint(const QPointF& APoint, TMarkerPointsList* AKnotPointsList) override;
  void ClearLayer() override { RevertAllLayers(); }
  void CreateShapeFromWKT(const QString& AWktString, TMarkerPointsList* AKnotPointsList) override;
  QString GetWktString(TGeometryFormat AGeometryFormat, TMarkerPointsList* AKnotPointsList) override;
};

struct THitShapeParams {
  std::optional<TGISShape> Shape;
  bool HitKnotPoint = false;
  bool HitMidPoint = false;
};

// The vertex or help node within 5 pixels of a view position (vertices first).
class TPointFinder {
 public:
  explicit TPointFinder(TGISViewer* AGIS) : FGIS(AGIS) {}
  THitShapeParams GetHitShapeParams(qint32 X, qint32 Y) const;

 private:
  TGISViewer* FGIS;
};

// The nearest visible shape of the layer within APrecision of the point (points, outlines
// and areas measured as in GKDistanceToSegment; a point inside a polygon is at 0); -1 when
// none is that near.
qsizetype GKLocateShape(const TGISLayerVector& ALayer, const QPointF& APoint, double APrecision);
// The distance GKLocateShape measures: to the nearest point, or segment (a polygon's closing
// one included), 0 inside a polygon.
double GKShapeDistance(const TGISShape& AShape, const QPointF& APoint);

// Moving, inserting and deleting entries of a vertex list.
class TPointBehavior {
 public:
  explicit TPointBehavior(TMarkerPointsList* AList) : FMarkerPointsList(AList) {}
  void ChangePointTo(const QPointF& ANewPkt, qint64 AUID);
  // A vertex at ANewPnt after the first vertex of the segment nearest to AOldPnt (a later
  // segment wins a tie); the closing segment of a polygon appends it.
  void InsertPoint(const QPointF& AOldPnt, const QPointF& ANewPnt, bool AIsPolygon);
  void DeleteHitPoint(const TGISShape* AShape);

 private:
  TMarkerPointsList* FMarkerPointsList;
};

// Every vertex, segment or polygon made again through the command (new Uids).
void GKDrawNewShape(TMarkerPointsList& APointList, IShapeCommand& AShapeObject);

class TDrawingManager {
 public:
  explicit TDrawingManager(TGISViewer* AGIS, std::function<void()> AInvalidateTopmost = {});

  // Point, MultiPoint, Arc or Polygon installs that command; any other type changes nothing.
  void SetShapeModeWorker(TGISShapeType Value);
  void AddPoint(qint32 X, qint32 Y);
  void AddPoint(const QPointF& APoint);
  void ClearLayer();
  void ClearPointList() { FMarkerPointsList.clear(); }
  bool HitThePoint(qint32 X, qint32 Y);
  void AddMiddlePoints();
  void DoRedraw(qint32 X, qint32 Y, TWhyRedraw AWhy);
  void DoRedraw(const QPointF& APoint, TWhyRedraw AWhy);
  void DeleteHitPointAndRedraw();

  bool HitKnotPoint() const { return FHitKnotPoint; }
  bool HitMidPoint() const { return FHitMidPoint; }
  const TGISShape* HitShape() const { return FHitShape ? &*FHitShape : nullptr; }
  TGeometryFormat GeometryFormat() const { return FGeometryFormat; }
  void SetGeometryFormat(TGeometryFormat Value) { FGeometryFormat = Value; }
  QString WKT();
  void SetWKT(const QString& Value);

  const TMarkerPointsList& MarkerPointsList() const { return FMarkerPointsList; }
  IShapeCommand* ShapeObject() const { return FShapeObject.get(); }
  bool IsPolygonMode() const;
  TGISViewer* GIS() const { return FView.GIS; }

 private:
  TDrawingView FView;
  std::unique_ptr<IShapeCommand> FShapeObject;
  TMarkerPointsList FMarkerPointsList;
  std::optional<TGISShape> FHitShape;
  bool FHitKnotPoint = false;
  bool FHitMidPoint = false;
  TGeometryFormat FGeometryFormat = gfWKT;
};
