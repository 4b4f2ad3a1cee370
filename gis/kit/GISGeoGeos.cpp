// Geometry operations through the geometry library's reentrant C interface (its context and
// the owning pointer of a geometry in gis/kit/GISGeosContext.h).
#include "gis/kit/GISGeosContext.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "gis/kit/GISGeo.h"

namespace {

using gis_kit::TGeosGeometry;
using TGeom = TGeosGeometry;
GEOSContextHandle_t Context() { return gis_kit::GeosContext(); }

// A linear ring has to end on its first point, so with close set an open list gets that point once
// more: a triangle given as 3 points becomes a sequence of 4. The caller owns the sequence until
// it hands it to a create function.
GEOSCoordSequence* Sequence(const QVector<QPointF>& points, bool close) {
  const bool addClosing = close && !points.isEmpty() && points.first() != points.last();
  const unsigned n = unsigned(points.size() + (addClosing ? 1 : 0));
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(Context(), n, 2);
  if (!seq) return nullptr;
  for (qsizetype i = 0; i < points.size(); ++i)
    GEOSCoordSeq_setXY_r(Context(), seq, unsigned(i), points[i].x(), points[i].y());
  if (addClosing) GEOSCoordSeq_setXY_r(Context(), seq, n - 1, points.first().x(), points.first().y());
  return seq;
}

// Fewer than 3 points enclose nothing and give null. The ring takes the sequence over, so it is
// not destroyed here.
TGeom Ring(const QVector<QPointF>& points) {
  if (points.size() < 3) return nullptr;
  GEOSCoordSequence* seq = Sequence(points, true);
  return seq ? TGeom(GEOSGeom_createLinearRing_r(Context(), seq)) : nullptr;
}

// Takes the parts out of the vector. A single part comes back bare, so one line is a LINESTRING
// and not a multi form; a multipoint keeps its wrapper even with one point, so that ToShape reads
// it as MultiPoint again.
TGeom Collection(int type, std::vector<TGeom>& parts) {
  if (parts.empty()) return nullptr;
  if (parts.size() == 1 && type != GEOS_MULTIPOINT) return std::move(parts.front());
  std::vector<GEOSGeometry*> raw;
  for (TGeom& g : parts) raw.push_back(g.release());
  GEOSGeometry* result = GEOSGeom_createCollection_r(Context(), type, raw.data(), unsigned(raw.size()));
  if (!result)
    for (GEOSGeometry* g : raw) GEOSGeom_destroy_r(Context(), g);
  return TGeom(result);
}

// Rings to polygons. The shape's own record of its holes decides where it has one for every
// ring (the rings as the geometry library or the file gave them); otherwise the ring rule: a
// ring inside the outer ring of the polygon being built is its hole.
TGeom Polygons(const TGISShape& shape) {
  const QVector<QVector<QPointF>>& rings = shape.Parts;
  // A shape without a flag for every ring has differing sizes here, and the inside test below then
  // decides.
  const bool recorded = shape.PartIsHole.size() == rings.size();
  struct TPolygon {
    TGeom Shell;
    TGeom ShellArea;  // the shell as a polygon, for the inside test
    std::vector<TGeom> Holes;
  };
  std::vector<TPolygon> polygons;
  for (qsizetype i = 0; i < rings.size(); ++i) {
    const QVector<QPointF>& points = rings[i];
    TGeom ring = Ring(points);
    // One ring that cannot be built fails the whole shape; leaving it out could turn a holed
    // polygon into a full one.
    if (!ring) return nullptr;
    if (recorded && !polygons.empty()) {
      // A hole belongs to the latest shell, so the order of the parts matters: the flags false,
      // true, false give two polygons, the first with one hole.
      if (shape.PartIsHole[i]) {
        polygons.back().Holes.push_back(std::move(ring));
        continue;
      }
    } else if (!polygons.empty()) {
      TPolygon& last = polygons.back();
      // The ring's first point stands for the whole ring, and only the latest shell is asked,
      // never an earlier one.
      TGeom probe(GEOSGeom_createPointFromXY_r(Context(), points.first().x(), points.first().y()));
      if (last.ShellArea && probe && GEOSContains_r(Context(), last.ShellArea.get(), probe.get()) == 1) {
        last.Holes.push_back(std::move(ring));
        continue;
      }
    }
    TPolygon p;
    if (!recorded) {
      // A polygon takes over the ring it is made of, so the test area gets a clone and the ring
      // itself stays free to become the shell.
      TGeom copy(GEOSGeom_clone_r(Context(), ring.get()));
      p.ShellArea.reset(GEOSGeom_createPolygon_r(Context(), copy.release(), nullptr, 0));
    }
    p.Shell = std::move(ring);
    polygons.push_back(std::move(p));
  }
  std::vector<TGeom> parts;
  for (TPolygon& p : polygons) {
    std::vector<GEOSGeometry*> holes;
    // Shell and holes are released because the new polygon owns them from here on; the vector only
    // lends the array of pointers.
    for (TGeom& h : p.Holes) holes.push_back(h.release());
    parts.emplace_back(
        GEOSGeom_createPolygon_r(Context(), p.Shell.release(), holes.data(), unsigned(holes.size())));
    if (!parts.back()) return nullptr;
  }
  return Collection(GEOS_MULTIPOLYGON, parts);
}

// Coordinates that are no finite numbers, or beyond 1e15 in size (no place on any map), make
// no geometry: the geometry library's topology fails on them and loses memory doing so.
constexpr double kLargestCoordinate = 1e15;

bool Usable(double v) { return std::isfinite(v) && std::abs(v) <= kLargestCoordinate; }

bool FinitePoints(const TGISShape& shape) {
  for (const auto& part : shape.Parts)
    for (const QPointF& p : part)
      if (!Usable(p.x()) || !Usable(p.y())) return false;
  return true;
}

// The check for geometries that were parsed, not built from a shape: an infinite or oversized
// coordinate shows in one of the four bounds, so the points need not be walked. An empty geometry
// has no bounds to ask for and passes first.
bool FiniteGeometry(const GEOSGeometry* g) {
  if (GEOSisEmpty_r(Context(), g) == 1) return true;
  double v[4] = {0, 0, 0, 0};
  if (!GEOSGeom_getXMin_r(Context(), g, &v[0]) || !GEOSGeom_getYMin_r(Context(), g, &v[1]) ||
      !GEOSGeom_getXMax_r(Context(), g, &v[2]) || !GEOSGeom_getYMax_r(Context(), g, &v[3]))
    return false;
  return Usable(v[0]) && Usable(v[1]) && Usable(v[2]) && Usable(v[3]);
}

// The way from a shape into the library for all operations below. Null means that the shape makes
// no geometry: no points, a coordinate out of range, a part too short, or an unsupported kind. The
// callers turn it into nullopt, false or an empty result.
TGeom FromShape(const TGISShape& shape) {
  if (!FinitePoints(shape)) return nullptr;
  switch (shape.ShapeType) {
    case TGISShapeType::Point: {
      if (shape.Parts.isEmpty() || shape.Parts.first().isEmpty()) return nullptr;
      const QPointF p = shape.Parts.first().first();
      return TGeom(GEOSGeom_createPointFromXY_r(Context(), p.x(), p.y()));
    }
    case TGISShapeType::MultiPoint: {
      std::vector<TGeom> parts;
      for (const auto& part : shape.Parts)
        for (const QPointF& p : part) parts.emplace_back(GEOSGeom_createPointFromXY_r(Context(), p.x(), p.y()));
      return Collection(GEOS_MULTIPOINT, parts);
    }
    case TGISShapeType::Arc: {
      std::vector<TGeom> parts;
      for (const auto& part : shape.Parts) {
        // A line needs two points; one part with fewer fails the shape, it is not skipped.
        if (part.size() < 2) return nullptr;
        GEOSCoordSequence* seq = Sequence(part, false);
        if (!seq) return nullptr;
        parts.emplace_back(GEOSGeom_createLineString_r(Context(), seq));
      }
      return Collection(GEOS_MULTILINESTRING, parts);
    }
    case TGISShapeType::Polygon:
      return Polygons(shape);
    default:
      return nullptr;
  }
}

// Adds the part and its hole flag together, or neither for an empty sequence. Polygons relies on
// the two lists having the same length when the shape comes back.
void AddSequence(const GEOSCoordSequence* seq, TGISShape& shape, bool hole = false) {
  unsigned n = 0;
  GEOSCoordSeq_getSize_r(Context(), seq, &n);
  QVector<QPointF> part;
  part.reserve(qsizetype(n));
  for (unsigned i = 0; i < n; ++i) {
    double x = 0, y = 0;
    GEOSCoordSeq_getXY_r(Context(), seq, i, &x, &y);
    part.append(QPointF(x, y));
  }
  if (part.isEmpty()) return;
  shape.Parts.append(part);
  shape.PartIsHole.append(hole);
}

// The parts of the geometry of dimension Dim (0 points, 1 lines, 2 areas), nested
// collections included.
void AddParts(const GEOSGeometry* g, int dim, TGISShape& shape, int depth = 0) {
  // Limits the recursion into nested collections: depth 16 is still read, anything deeper is left
  // out.
  if (!g || depth > 16) return;
  const int type = GEOSGeomTypeId_r(Context(), g);
  switch (type) {
    case GEOS_POINT:
      if (dim == 0 && !GEOSisEmpty_r(Context(), g)) AddSequence(GEOSGeom_getCoordSeq_r(Context(), g), shape);
      return;
    case GEOS_LINESTRING:
    case GEOS_LINEARRING:
      if (dim == 1) AddSequence(GEOSGeom_getCoordSeq_r(Context(), g), shape);
      return;
    case GEOS_POLYGON:
      if (dim != 2 || GEOSisEmpty_r(Context(), g)) return;
      // The shell goes first and its holes directly after it, the order in which Polygons assigns
      // holes to shells. The rings are borrowed from g and must not be destroyed.
      AddSequence(GEOSGeom_getCoordSeq_r(Context(), GEOSGetExteriorRing_r(Context(), g)), shape);
      for (int i = 0, n = GEOSGetNumInteriorRings_r(Context(), g); i < n; ++i)
        AddSequence(GEOSGeom_getCoordSeq_r(Context(), GEOSGetInteriorRingN_r(Context(), g, i)), shape, true);
      return;
    default:
      for (int i = 0, n = GEOSGetNumGeometries_r(Context(), g); i < n; ++i)
        AddParts(GEOSGetGeometryN_r(Context(), g, i), dim, shape, depth + 1);
  }
}

// Keeps only the parts of the highest dimension. Where two polygons overlap in one place and share
// just an edge in another, their intersection holds an area and a line: the dimension is 2, the
// area stays and the line is dropped. Null and empty geometries both give nullopt, so a failed
// operation can be passed in directly.
std::optional<TGISShape> ToShape(const GEOSGeometry* g) {
  if (!g || GEOSisEmpty_r(Context(), g)) return std::nullopt;
  const int dim = GEOSGeom_getDimensions_r(Context(), g);
  TGISShape shape;
  AddParts(g, dim, shape);
  if (shape.Parts.isEmpty()) return std::nullopt;
  const int type = GEOSGeomTypeId_r(Context(), g);
  shape.ShapeType = dim == 2   ? TGISShapeType::Polygon
                    : dim == 1 ? TGISShapeType::Arc
                    : (type == GEOS_POINT ? TGISShapeType::Point : TGISShapeType::MultiPoint);
  // The rings of the polygons as the geometry library gave them (an island in a hole is no
  // hole); the other kinds have no holes to record.
  if (dim != 2) shape.PartIsHole.clear();
  // Only now are all the parts in place for the extent to cover them.
  shape.Extent = GISShapeExtent(shape);
  return shape;
}

// Null when the text cannot be parsed or a coordinate is out of range. An empty geometry such as
// "POINT EMPTY" is accepted here, and the callers deal with it.
TGeom ReadWKT(const QString& wkt) {
  GEOSWKTReader* reader = GEOSWKTReader_create_r(Context());
  TGeom g(GEOSWKTReader_read_r(Context(), reader, wkt.trimmed().toUtf8().constData()));
  GEOSWKTReader_destroy_r(Context(), reader);
  if (g && !FiniteGeometry(g.get())) return nullptr;
  return g;
}

// WKT text of our own: the geometry library's writer of this version overruns a buffer on
// numbers of many digits. Numbers in their shortest form that reads back to the same value,
// written without an exponent in the range of coordinates (500000, not 5e+05).
void AppendNumber(QByteArray& out, double v) {
  char buffer[64];
  const double a = std::fabs(v);
  // The range also keeps the fixed form within the buffer: below 1e15 there are at most 15 digits
  // before the point, whereas 1e300 would need 301. So 500000 is written as such, and 0.00001 as
  // 1e-05.
  const bool plain = a == 0 || (a >= 1e-4 && a < 1e15);
  const auto r = plain ? std::to_chars(buffer, buffer + sizeof(buffer), v, std::chars_format::fixed)
                       : std::to_chars(buffer, buffer + sizeof(buffer), v);
  out.append(buffer, r.ptr - buffer);
}

// hasZ comes from the whole geometry, so that all its points are written with the same count of
// numbers: "(30 10, 40 40)" or "(30 10 5, 40 40 5)".
void AppendSequence(QByteArray& out, const GEOSCoordSequence* seq, bool hasZ) {
  unsigned n = 0;
  GEOSCoordSeq_getSize_r(Context(), seq, &n);
  out.append('(');
  for (unsigned i = 0; i < n; ++i) {
    double x = 0, y = 0, z = 0;
    GEOSCoordSeq_getXY_r(Context(), seq, i, &x, &y);
    if (i) out.append(", ");
    AppendNumber(out, x);
    out.append(' ');
    AppendNumber(out, y);
    if (hasZ) {
      GEOSCoordSeq_getZ_r(Context(), seq, i, &z);
      out.append(' ');
      AppendNumber(out, z);
    }
  }
  out.append(')');
}

// Writes what follows the type word and calls itself for the parts. EMPTY stands without brackets,
// as in "POLYGON EMPTY"; parts nested deeper than 32 are written as EMPTY too, which bounds the
// recursion.
void AppendBody(QByteArray& out, const GEOSGeometry* g, bool hasZ, int depth) {
  if (GEOSisEmpty_r(Context(), g) == 1 || depth > 32) {
    out.append("EMPTY");
    return;
  }
  switch (GEOSGeomTypeId_r(Context(), g)) {
    case GEOS_POINT:
    case GEOS_LINESTRING:
    case GEOS_LINEARRING:
      AppendSequence(out, GEOSGeom_getCoordSeq_r(Context(), g), hasZ);
      return;
    case GEOS_POLYGON: {
      out.append('(');
      // The shell comes first and the holes follow inside the same outer brackets: "((0 0, 9 0, 9
      // 9, 0 0), (5 1, 6 1, 6 2, 5 1))".
      AppendSequence(out, GEOSGeom_getCoordSeq_r(Context(), GEOSGetExteriorRing_r(Context(), g)), hasZ);
      for (int i = 0, n = GEOSGetNumInteriorRings_r(Context(), g); i < n; ++i) {
        out.append(", ");
        AppendSequence(out, GEOSGeom_getCoordSeq_r(Context(), GEOSGetInteriorRingN_r(Context(), g, i)), hasZ);
      }
      out.append(')');
      return;
    }
    case GEOS_GEOMETRYCOLLECTION: {
      out.append('(');
      for (int i = 0, n = GEOSGetNumGeometries_r(Context(), g); i < n; ++i) {
        if (i) out.append(", ");
        const GEOSGeometry* part = GEOSGetGeometryN_r(Context(), g, i);
        // Members of a collection may differ in kind, so each carries its own type word, unlike
        // the parts of a multi form. The library allocates the name, and it has to be released
        // with GEOSFree_r.
        char* type = GEOSGeomType_r(Context(), part);
        out.append(QByteArray(type ? type : "").toUpper());
        if (type) GEOSFree_r(Context(), type);
        out.append(hasZ ? " Z " : " ");
        AppendBody(out, part, hasZ, depth + 1);
      }
      out.append(')');
      return;
    }
    default: {  // the multi forms: their parts' bodies
      out.append('(');
      for (int i = 0, n = GEOSGetNumGeometries_r(Context(), g); i < n; ++i) {
        if (i) out.append(", ");
        AppendBody(out, GEOSGetGeometryN_r(Context(), g, i), hasZ, depth + 1);
      }
      out.append(')');
    }
  }
}

// Puts the type word and the Z mark before the body, for example "LINESTRING (0 0, 500000 1.5)".
// The text is pure ASCII, so Latin-1 reads it unchanged.
QString WriteWKT(const GEOSGeometry* g) {
  if (!g) return {};
  const bool hasZ = GEOSHasZ_r(Context(), g) == 1;
  QByteArray out;
  char* type = GEOSGeomType_r(Context(), g);
  out.append(QByteArray(type ? type : "").toUpper());
  if (type) GEOSFree_r(Context(), type);
  out.append(hasZ ? " Z " : " ");
  AppendBody(out, g, hasZ, 0);
  return QString::fromLatin1(out);
}

struct TTransformData {
  qint32 Source, Target;
  bool Failed = false;
};

// The library calls this for each point, and it changes x and y in place. Returning 0 stops the
// transformation; a NaN in x counts as a failure even when the conversion reports success.
int TransformXY(double* x, double* y, void* data) {
  auto* d = static_cast<TTransformData*>(data);
  if (!TransformCoordinates(d->Source, d->Target, x, y, nullptr, 1) || std::isnan(*x)) {
    d->Failed = true;
    return 0;
  }
  return 1;
}

}  // namespace

std::optional<QString> GISTransformWKT(const QString& WKT, qint32 Source, qint32 Target) {
  TGeom g = ReadWKT(WKT);
  if (!g) return std::nullopt;
  TTransformData data{Source, Target};
  // Works on a copy and touches x and y only; a Z in the text is written out as it came.
  TGeom out(GEOSGeom_transformXY_r(Context(), g.get(), &TransformXY, &data));
  if (!out || data.Failed) return std::nullopt;
  return WriteWKT(out.get());
}

std::optional<QPointF> GISWKTCentroid(const QString& WKT) {
  TGeom g = ReadWKT(WKT);
  if (!g) return std::nullopt;
  TGeom c(GEOSGetCentroid_r(Context(), g.get()));
  double x = 0, y = 0;
  // The centroid of an empty geometry is an empty point, which has no x or y to read.
  if (!c || GEOSisEmpty_r(Context(), c.get()) || !GEOSGeomGetX_r(Context(), c.get(), &x) ||
      !GEOSGeomGetY_r(Context(), c.get(), &y))
    return std::nullopt;
  return QPointF(x, y);
}

namespace {

// The shape of a point, line or polygon geometry or of their multi forms; nullopt for the
// other kinds (curves, collections).
std::optional<TGISShape> SimpleShape(const GEOSGeometry* g) {
  // Filters by kind before ToShape, which would otherwise flatten a collection to its parts of the
  // highest dimension. The null test lets callers pass on a failed read.
  if (!g) return std::nullopt;
  switch (GEOSGeomTypeId_r(Context(), g)) {
    case GEOS_POINT:
    case GEOS_MULTIPOINT:
    case GEOS_LINESTRING:
    case GEOS_MULTILINESTRING:
    case GEOS_POLYGON:
    case GEOS_MULTIPOLYGON:
      return ToShape(g);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<TGISShape> GISShapeFromWKT(const QString& WKT) {
  TGeom g = ReadWKT(WKT);
  return SimpleShape(g.get());
}

// Text that makes no geometry is an empty string. A shape with a single polygon is written as
// POLYGON, not MULTIPOLYGON.
QString GISShapeToWKT(const TGISShape& Shape) {
  TGeom g = FromShape(Shape);
  return g ? WriteWKT(g.get()) : QString();
}

QByteArray GISShapeToWKB(const TGISShape& Shape) {
  TGeom g = FromShape(Shape);
  if (!g) return {};
  GEOSWKBWriter* writer = GEOSWKBWriter_create_r(Context());
  GEOSWKBWriter_setOutputDimension_r(Context(), writer, 2);
  GEOSWKBWriter_setByteOrder_r(Context(), writer, GEOS_WKB_NDR);
  size_t size = 0;
  unsigned char* bytes = GEOSWKBWriter_write_r(Context(), writer, g.get(), &size);
  GEOSWKBWriter_destroy_r(Context(), writer);
  if (!bytes) return {};
  // The bytes are copied, so the library's buffer can be released right after.
  QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(size));
  GEOSFree_r(Context(), bytes);
  return out;
}

std::optional<TGISShape> GISShapeFromWKB(const QByteArray& WKB) {
  if (WKB.isEmpty()) return std::nullopt;
  GEOSWKBReader* reader = GEOSWKBReader_create_r(Context());
  TGeom g(GEOSWKBReader_read_r(Context(), reader, reinterpret_cast<const unsigned char*>(WKB.constData()),
                               size_t(WKB.size())));
  GEOSWKBReader_destroy_r(Context(), reader);
  if (!g || !FiniteGeometry(g.get())) return std::nullopt;
  return SimpleShape(g.get());
}

// Only Difference depends on the order: it is A without B. A failed operation leaves r null and
// gives nullopt, just as an empty result does, so a caller cannot tell the two apart.
std::optional<TGISShape> GISCombine(const TGISShape& A, const TGISShape& B, TGISCombine Kind) {
  TGeom a = FromShape(A), b = FromShape(B);
  if (!a || !b) return std::nullopt;
  TGeom r;
  switch (Kind) {
    case TGISCombine::Union:
      r.reset(GEOSUnion_r(Context(), a.get(), b.get()));
      break;
    case TGISCombine::Intersection:
      r.reset(GEOSIntersection_r(Context(), a.get(), b.get()));
      break;
    case TGISCombine::Difference:
      r.reset(GEOSDifference_r(Context(), a.get(), b.get()));
      break;
    case TGISCombine::SymmetricalDifference:
      r.reset(GEOSSymDifference_r(Context(), a.get(), b.get()));
      break;
  }
  return ToShape(r.get());
}

// Null pointers and shapes that make no geometry are skipped, unlike in GISCombine, where one such
// shape gives nullopt. The others go into one collection, which the unary union merges at once.
std::optional<TGISShape> GISUnionAll(const QList<const TGISShape*>& Shapes) {
  std::vector<TGeom> parts;
  for (const TGISShape* s : Shapes)
    if (TGeom g = s ? FromShape(*s) : nullptr) parts.push_back(std::move(g));
  if (parts.empty()) return std::nullopt;
  std::vector<GEOSGeometry*> raw;
  for (TGeom& g : parts) raw.push_back(g.release());
  TGeom all(GEOSGeom_createCollection_r(Context(), GEOS_GEOMETRYCOLLECTION, raw.data(), unsigned(raw.size())));
  if (!all) {
    for (GEOSGeometry* g : raw) GEOSGeom_destroy_r(Context(), g);
    return std::nullopt;
  }
  TGeom u(GEOSUnaryUnion_r(Context(), all.get()));
  return ToShape(u.get());
}

// The kind of the result follows its dimension: the hull of two different points is an Arc, that
// of a single point a Point.
std::optional<TGISShape> GISConvexHull(const TGISShape& Shape) {
  TGeom g = FromShape(Shape);
  if (!g) return std::nullopt;
  TGeom r(GEOSConvexHull_r(Context(), g.get()));
  return ToShape(r.get());
}

std::optional<TGISShape> GISBuffer(const TGISShape& Shape, double Distance) {
  TGeom g = FromShape(Shape);
  if (!g || !std::isfinite(Distance)) return std::nullopt;
  // The 8 is the number of segments per quarter circle, so a buffered point becomes a polygon of
  // 32 sides. A negative distance shrinks a polygon, and nullopt results when nothing is left.
  TGeom r(GEOSBuffer_r(Context(), g.get(), Distance, 8));
  return ToShape(r.get());
}

bool GISIntersects(const TGISShape& A, const TGISShape& B) {
  TGeom a = FromShape(A), b = FromShape(B);
  // The library's tests return 1 for true, 0 for false and 2 for an error. Comparing with 1 makes
  // an error read as false, here and in the tests below.
  return a && b && GEOSIntersects_r(Context(), a.get(), b.get()) == 1;
}

bool GISContains(const TGISShape& A, const TGISShape& B) {
  TGeom a = FromShape(A), b = FromShape(B);
  // Contact with the boundary alone is not enough: a point on the edge of polygon A is not
  // contained, although it intersects.
  return a && b && GEOSContains_r(Context(), a.get(), b.get()) == 1;
}

bool GISRelate(const TGISShape& A, const TGISShape& B, const QString& Pattern) {
  TGeom a = FromShape(A), b = FromShape(B);
  return a && b && GEOSRelatePattern_r(Context(), a.get(), b.get(), Pattern.toLatin1().constData()) == 1;
}

QPointF GISCentroid(const TGISShape& Shape) {
  if (TGeom g = FromShape(Shape)) {
    TGeom c(GEOSGetCentroid_r(Context(), g.get()));
    double x = 0, y = 0;
    if (c && !GEOSisEmpty_r(Context(), c.get()) && GEOSGeomGetX_r(Context(), c.get(), &x) &&
        GEOSGeomGetY_r(Context(), c.get(), &y))
      return QPointF(x, y);
  }
  // Reached when the shape makes no geometry, such as a line with one point, or has an empty
  // centroid. Without any point the result is (0, 0).
  for (const auto& part : Shape.Parts)
    if (!part.isEmpty()) return part.first();
  return {};
}

TGIS_Extent GISShapeExtent(const TGISShape& Shape) {
  TGIS_Extent e;
  bool first = true;
  for (const auto& part : Shape.Parts)
    for (const QPointF& p : part) {
      // The first point sets all four bounds, so the initial values of e take no part: (10, 10)
      // and (20, 5) give 10, 5, 20, 10. A shape without points returns e as it was constructed.
      if (first) {
        e = {p.x(), p.y(), p.x(), p.y()};
        first = false;
      } else {
        e.XMin = std::min(e.XMin, p.x());
        e.YMin = std::min(e.YMin, p.y());
        e.XMax = std::max(e.XMax, p.x());
        e.YMax = std::max(e.YMax, p.y());
      }
    }
  return e;
}

// The prepared form refers to Geometry and must go first. The destructor's body runs before the
// members are destroyed, which gives that order.
struct TGISPreparedShape::TImpl {
  TGeom Geometry;
  const GEOSPreparedGeometry* Prepared = nullptr;
  ~TImpl() {
    if (Prepared) GEOSPreparedGeom_destroy_r(Context(), Prepared);
  }
};

// A shape that makes no geometry leaves Prepared null; Valid then tells so, and the tests answer
// false.
TGISPreparedShape::TGISPreparedShape(const TGISShape& Shape) : FImpl(std::make_unique<TImpl>()) {
  FImpl->Geometry = FromShape(Shape);
  if (FImpl->Geometry) FImpl->Prepared = GEOSPrepare_r(Context(), FImpl->Geometry.get());
}

// Defined here and not in the header, because destroying the unique_ptr needs the complete TImpl.
TGISPreparedShape::~TGISPreparedShape() = default;

bool TGISPreparedShape::Valid() const { return FImpl->Prepared != nullptr; }

bool TGISPreparedShape::Intersects(const TGISShape& Other) const {
  if (!FImpl->Prepared) return false;
  // Only the stored shape is prepared; the other one is converted anew on each call.
  TGeom o = FromShape(Other);
  return o && GEOSPreparedIntersects_r(Context(), FImpl->Prepared, o.get()) == 1;
}

bool TGISPreparedShape::Contains(const TGISShape& Other) const {
  if (!FImpl->Prepared) return false;
  TGeom o = FromShape(Other);
  return o && GEOSPreparedContains_r(Context(), FImpl->Prepared, o.get()) == 1;
}

bool TGISPreparedShape::ContainsPoint(double X, double Y) const {
  if (!FImpl->Prepared) return false;
  // Makes the point directly, without a TGISShape around it. A point on the boundary is not
  // contained.
  TGeom p(GEOSGeom_createPointFromXY_r(Context(), X, Y));
  return p && GEOSPreparedContains_r(Context(), FImpl->Prepared, p.get()) == 1;
}
