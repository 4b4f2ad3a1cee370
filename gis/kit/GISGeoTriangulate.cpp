// Triangulation through the geometry library's reentrant C interface (its header stays in
// gis/kit/).
#include "gis/kit/GISGeoTriangulate.h"

#include "gis/kit/GISGeosContext.h"

#include <memory>
#include <vector>

namespace {

using TGeometry = gis_kit::TGeosGeometry;
// Turns points into closed rings: a multipoint is built from them, triangulated or divided into
// Voronoi cells, and the result is taken apart by AddRings. Voronoi cells are first cut to the
// envelope, one at a time. Finished geometries sit in TGeometry, which destroys them on each
// return path, while raw handles are handed on to the geometry built from them.
GEOSContextHandle_t TriangulationContext() { return gis_kit::GeosContext(); }

TGeometry Box(const TGIS_Extent& e) {
  GEOSContextHandle_t ctx = TriangulationContext();
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, 5, 2);
  const double xs[] = {e.XMin, e.XMax, e.XMax, e.XMin, e.XMin}, ys[] = {e.YMin, e.YMin, e.YMax, e.YMax, e.YMin};
  for (unsigned i = 0; i < 5; ++i) GEOSCoordSeq_setXY_r(ctx, seq, i, xs[i], ys[i]);
  GEOSGeometry* ring = GEOSGeom_createLinearRing_r(ctx, seq);
  return TGeometry(ring ? GEOSGeom_createPolygon_r(ctx, ring, nullptr, 0) : nullptr);
}

void AddRings(const GEOSGeometry* g, QList<QVector<QPointF>>& out) {
  GEOSContextHandle_t ctx = TriangulationContext();
  const int type = GEOSGeomTypeId_r(ctx, g);
  if (type == GEOS_POLYGON) {
    const GEOSGeometry* ring = GEOSGetExteriorRing_r(ctx, g);
    const GEOSCoordSequence* seq = ring ? GEOSGeom_getCoordSeq_r(ctx, ring) : nullptr;
    unsigned n = 0;
    // A triangle is stored as A, B, C, A, so a real ring has at least four points; an empty
    // polygon ends here too.
    if (!seq || !GEOSCoordSeq_getSize_r(ctx, seq, &n) || n < 4) return;
    QVector<QPointF> points(n);
    for (unsigned i = 0; i < n; ++i) {
      double x = 0, y = 0;
      GEOSCoordSeq_getXY_r(ctx, seq, i, &x, &y);
      points[i] = QPointF(x, y);
    }
    out.append(points);
    return;
  }
  const int count = GEOSGetNumGeometries_r(ctx, g);
  // A cut can yield several polygons or a mixed collection, hence the recursion; points and lines
  // left where a cell merely touches the box are skipped.
  if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION)
    for (int i = 0; i < count; ++i) AddRings(GEOSGetGeometryN_r(ctx, g, i), out);
}

}  // namespace

QList<QVector<QPointF>> GISTriangulate(const QVector<QPointF>& Points, bool Voronoi, const TGIS_Extent& Envelope) {
  QList<QVector<QPointF>> result;
  GEOSContextHandle_t ctx = TriangulationContext();
  std::vector<GEOSGeometry*> points;
  for (const QPointF& p : Points)
    if (GEOSGeometry* g = GEOSGeom_createPointFromXY_r(ctx, p.x(), p.y())) points.push_back(g);
  if (points.empty()) return result;
  // The collection takes over the points but not the array, so the vector may go first.
  TGeometry multi(GEOSGeom_createCollection_r(ctx, GEOS_MULTIPOINT, points.data(), unsigned(points.size())));
  if (!multi) {
    for (GEOSGeometry* g : points) GEOSGeom_destroy_r(ctx, g);
    return result;
  }
  if (!Voronoi) {
    TGeometry triangles(GEOSDelaunayTriangulation_r(ctx, multi.get(), 0.0, 0));
    if (triangles) AddRings(triangles.get(), result);
    return result;
  }
  TGeometry box = Box(Envelope);
  // The envelope can only enlarge the diagram, so cells may reach past it and are cut below.
  TGeometry cells(GEOSVoronoiDiagram_r(ctx, multi.get(), box.get(), 0.0, 0));
  if (!cells || !box) return result;
  const int count = GEOSGetNumGeometries_r(ctx, cells.get());
  for (int i = 0; i < count; ++i) {
    TGeometry cut(GEOSIntersection_r(ctx, GEOSGetGeometryN_r(ctx, cells.get(), i), box.get()));
    if (cut) AddRings(cut.get(), result);
  }
  return result;
}
