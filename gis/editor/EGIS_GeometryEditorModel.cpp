/*
 * Reads a geometry mode from a WKT keyword and pulls mouse positions onto the outlines of a vector
 * layer. TSnapping holds the layer while snapping is on and builds a TSnapIndex on the first
 * GetPoint that needs one; later calls reuse it as long as Fits accepts the layer. The index
 * stores positions into the layer's shape list, so Snap must be given the layer it was built from.
 * Snap works in two stages: it picks the nearest visible shape, then the nearest point on that
 * shape's outline. TryToSnapPoint goes without the index and moves a whole shape instead of one
 * position.
 */
#include "gis/editor/EGIS_GeometryEditorModel.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

#include "gis/editor/EGIS_DrawingManager.h"
#include "gis/kit/GISGeo.h"

TGeometryMode GetGeometryMode(const QString& AWKTString, const TSupportedGeometries& ASuppGeom) {
  TGeometryMode fallback = gmPoint;
  for (TGeometryMode m : {gmPoint, gmMultipoint, gmLine, gmPolygon})
    if (ASuppGeom & GeometryBit(m)) {
      fallback = m;
      break;
    }
  const qsizetype open = AWKTString.indexOf(u'(');
  if (open < 0) return fallback;
  // The text before the parenthesis must match as a whole: "point(1 2)" gives gmPoint, but "POINT
  // (1 2)" leaves a trailing blank and ends in the fallback.
  const QString keyword = AWKTString.left(open).toUpper();
  if (keyword == QLatin1String("POINT")) return gmPoint;
  if (keyword == QLatin1String("MULTIPOINT")) return gmMultipoint;
  if (keyword == QLatin1String("LINESTRING")) return gmLine;
  if (keyword == QLatin1String("POLYGON")) return gmPolygon;
  return fallback;
}

TGISShapeType ShapeTypeOfMode(TGeometryMode AMode) {
  switch (AMode) {
    case gmPoint:
      return TGISShapeType::Point;
    case gmMultipoint:
      return TGISShapeType::MultiPoint;
    case gmPolygon:
      return TGISShapeType::Polygon;
    default:
      return TGISShapeType::Arc;
  }
}

void TSnapping::SnappingOnOff(bool AWithSnapping, std::shared_ptr<TGISLayerVector> AAccessedLayer) {
  FSnappingOn = AWithSnapping;
  AccessedLayer = AWithSnapping ? std::move(AAccessedLayer) : nullptr;
  // Dropped even when the same layer is handed in again, so switching snapping on anew forces a
  // fresh index at the next GetPoint.
  FIndex.reset();
}

double TSnapping::Tolerance(const TGISViewer* AGis) {
  if (!AGis) return 5;
  // Pixels times map units per pixel: at 96 dpi and 2 units per pixel this is 15 * 2 = 30 map
  // units, so the reach on the screen stays the same at every zoom.
  return GISSizeToPixels(225, AGis->Dpi()) * AGis->UnitsPerPixel();
}

QPointF TSnapping::GetPoint(const TGISViewer* AGis, qint32 AX, qint32 AY) const {
  if (!AGis) return {};
  const QPointF p = AGis->ViewToMap(QPointF(AX, AY));
  if (!CanSnapped()) return p;
  if (!FIndex || !FIndex->Fits(*AccessedLayer)) FIndex = std::make_unique<TSnapIndex>(*AccessedLayer);
  QPointF result = p;
  FIndex->Snap(*AccessedLayer, p, Tolerance(AGis), result);
  return result;
}

void TSnapping::TryToSnapPoint(const TGISViewer* AGis, TGISShape& AShape, double APrecision) const {
  const QPointF c = GISCentroid(AShape);
  QPointF r = c;
  if (AccessedLayer) {
    // Two different distances apply: APrecision decides which shape is found, the tolerance below
    // decides which of its vertices may attract the centroid.
    const qsizetype found = GKLocateShape(*AccessedLayer, c, APrecision);
    if (found >= 0) {
      const double tolerance = AGis ? Tolerance(AGis) : 10;
      double best = std::numeric_limits<double>::max();
      for (const QVector<QPointF>& part : AccessedLayer->Shapes[found].Parts)
        for (const QPointF& q : part) {
          const double d = std::hypot(q.x() - c.x(), q.y() - c.y());
          if (d <= tolerance && d < best) {
            best = d;
            r = q;
          }
        }
    }
  }
  // With the centroid at (10, 10) and the chosen vertex at (13, 14), every point moves by (3, 4).
  // A zero offset leaves the points and the extent untouched.
  const QPointF offset = r - c;
  if (offset.isNull()) return;
  for (QVector<QPointF>& part : AShape.Parts)
    for (QPointF& q : part) q += offset;
  // The extent is derived from the points and would still describe the old place after the move.
  AShape.Extent = GISShapeExtent(AShape);
}

// --- the snap index ------------------------------------------------------------------------

namespace {

// Cells in a row or column at most, and the cells a query looks at before it scans instead.
constexpr qint32 kMaxCellsPerAxis = 4096;
constexpr qint64 kMaxQueryCells = 4096;

}  // namespace

// Collects one entry for each point or segment, then spreads the entries over a grid. The address
// of the shape list is kept for the comparison in Fits and is not read through.
TSnapIndex::TSnapIndex(const TGISLayerVector& ALayer)
    : FShapesData(ALayer.Shapes.constData()), FShapeCount(ALayer.Shapes.size()) {
  for (qsizetype i = 0; i < ALayer.Shapes.size(); ++i) {
    const TGISShape& s = ALayer.Shapes[i];
    const bool points = s.ShapeType == TGISShapeType::Point || s.ShapeType == TGISShapeType::MultiPoint;
    const bool polygon = s.ShapeType == TGISShapeType::Polygon;
    if (polygon) {
      // The box starts inverted, so a polygon without points keeps a minimum above its maximum and
      // fails the box test in Snap.
      TPolygon box{qint32(i), std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
      for (const QVector<QPointF>& part : s.Parts)
        for (const QPointF& q : part) {
          box.XMin = std::min(box.XMin, q.x());
          box.YMin = std::min(box.YMin, q.y());
          box.XMax = std::max(box.XMax, q.x());
          box.YMax = std::max(box.YMax, q.y());
        }
      FPolygons.append(box);
    }
    for (qsizetype k = 0; k < s.Parts.size(); ++k) {
      const QVector<QPointF>& part = s.Parts[k];
      auto add = [&](qint32 index, bool closing, const QPointF& a, const QPointF& b) {
        FEntries.append({qint32(i), qint32(k), index, closing, std::min(a.x(), b.x()), std::min(a.y(), b.y()),
                         std::max(a.x(), b.x()), std::max(a.y(), b.y())});
      };
      if (points) {
        for (qsizetype j = 0; j < part.size(); ++j) add(qint32(j), false, part[j], part[j]);
        continue;
      }
      if (part.size() == 1) add(-1, false, part[0], part[0]);
      for (qsizetype j = 0; j + 1 < part.size(); ++j) add(qint32(j), false, part[j], part[j + 1]);
      // A ring of points A, B, C, D gives the segments 0, 1 and 2 and this closing one with index
      // 3, from D back to A. Code that reads Index + 1 must therefore test Closing first.
      if (polygon && part.size() > 2) add(qint32(part.size() - 1), true, part.last(), part.first());
    }
  }
  FStamp.fill(0, FEntries.size());
  // Without entries the grid stays at zero columns and rows, which is why Snap tests FEntries
  // before it calls Cells.
  if (FEntries.isEmpty()) return;
  double x1 = FEntries[0].XMax, y1 = FEntries[0].YMax;
  FX0 = FEntries[0].XMin;
  FY0 = FEntries[0].YMin;
  for (const TEntry& e : FEntries) {
    FX0 = std::min(FX0, e.XMin);
    FY0 = std::min(FY0, e.YMin);
    x1 = std::max(x1, e.XMax);
    y1 = std::max(y1, e.YMax);
  }
  // About two entries a cell, square cells.
  const double w = std::max(x1 - FX0, 1e-9), h = std::max(y1 - FY0, 1e-9);
  // 200 entries over 100 by 100 units give sqrt(10000 / 100) = 10 units a cell and 11 columns. The
  // second term takes over for long, thin layers, where the first would cut the long side into far
  // too many cells. The lower bound of 1e-9 on both sides keeps the cell size above zero when the
  // points share a coordinate.
  FCell = std::max(std::sqrt(w * h / std::max<double>(1, FEntries.size() / 2.0)), std::max(w, h) / kMaxCellsPerAxis);
  FColumns = std::clamp(qint32(w / FCell) + 1, 1, kMaxCellsPerAxis);
  FRows = std::clamp(qint32(h / FCell) + 1, 1, kMaxCellsPerAxis);
  // The items of cell c lie in FCellItems from FCellStart[c] up to, but not including,
  // FCellStart[c + 1]; hence one element more than there are cells. The first pass counts each
  // cell one place higher, and the second turns the counts into starts: counts of 2, 0 and 1 are
  // held as 0, 2, 0, 1 and become 0, 2, 2, 3. The copy in fill serves as the write positions, so
  // the starts stay intact.
  FCellStart.fill(0, qsizetype(FColumns) * FRows + 1);
  for (int pass = 0; pass < 2; ++pass) {
    QVector<qint32> fill;
    if (pass == 1) {
      for (qsizetype c = 1; c < FCellStart.size(); ++c) FCellStart[c] += FCellStart[c - 1];
      FCellItems.resize(FCellStart.last());
      fill = FCellStart;
    }
    for (qint32 n = 0; n < FEntries.size(); ++n) {
      const TEntry& e = FEntries[n];
      qint32 c0, r0, c1, r1;
      Cells(e.XMin, e.YMin, e.XMax, e.YMax, c0, r0, c1, r1);
      for (qint32 r = r0; r <= r1; ++r)
        for (qint32 c = c0; c <= c1; ++c) {
          const qsizetype cell = qsizetype(r) * FColumns + c;
          if (pass == 0) ++FCellStart[cell + 1];
          else FCellItems[fill[cell]++] = n;
        }
    }
  }
}

bool TSnapIndex::Fits(const TGISLayerVector& ALayer) const {
  // Compares the address and length of the list, not the coordinates in it.
  return ALayer.Shapes.constData() == FShapesData && ALayer.Shapes.size() == FShapeCount;
}

void TSnapIndex::Cells(double AX0, double AY0, double AX1, double AY1, qint32& AC0, qint32& AR0, qint32& AC1,
                       qint32& AR1) const {
  // Clamped before the conversion, so a position outside the grid falls into a border cell. With
  // FX0 = 100, cells of 10 and 11 columns, x = 137 gives column 3, x = 90 gives 0 and x = 500
  // gives 10.
  auto column = [&](double x) { return qint32(std::clamp((x - FX0) / FCell, 0.0, double(FColumns - 1))); };
  auto row = [&](double y) { return qint32(std::clamp((y - FY0) / FCell, 0.0, double(FRows - 1))); };
  AC0 = column(AX0);
  AC1 = column(AX1);
  AR0 = row(AY0);
  AR1 = row(AY1);
}

qsizetype TSnapIndex::Snap(const TGISLayerVector& ALayer, const QPointF& APoint, double APrecision,
                           QPointF& ASnapped) const {
  ASnapped = APoint;
  // The entries whose box lies within APrecision; every point or segment nearer than that is
  // among them. A query box over too many cells (a tolerance as wide as the layer) looks at
  // every entry.
  QVector<qint32> near;
  const double t = APrecision;
  const double px = APoint.x(), py = APoint.y();
  auto within = [&](const TEntry& e) {
    return e.XMin - t <= px && px <= e.XMax + t && e.YMin - t <= py && py <= e.YMax + t;
  };
  // A query beyond the upper or right edge is not turned away here: clamping leads it to the
  // border cells, where within rejects the entries.
  if (!FEntries.isEmpty() && px + t >= FX0 && py + t >= FY0) {
    qint32 c0, r0, c1, r1;
    Cells(px - t, py - t, px + t, py + t, c0, r0, c1, r1);
    if (qint64(c1 - c0 + 1) * (r1 - r0 + 1) > kMaxQueryCells) {
      for (qint32 n = 0; n < FEntries.size(); ++n)
        if (within(FEntries[n])) near.append(n);
    } else {
      // An entry is listed in every cell its box touches. Its stamp holds the last query that took
      // it, so it enters near once without clearing the stamps for each query. When the counter
      // wraps to 0, the old stamps could match again, so they are cleared and counting restarts at
      // 1. These writes happen in a const method: calls on one index must not overlap.
      if (++FQuery == 0) {
        FStamp.fill(0);
        FQuery = 1;
      }
      for (qint32 r = r0; r <= r1; ++r)
        for (qint32 c = c0; c <= c1; ++c) {
          const qsizetype cell = qsizetype(r) * FColumns + c;
          for (qint32 k = FCellStart[cell]; k < FCellStart[cell + 1]; ++k) {
            const qint32 n = FCellItems[k];
            if (FStamp[n] == FQuery || !within(FEntries[n])) continue;
            FStamp[n] = FQuery;
            near.append(n);
          }
        }
    }
  }
  // The nearest shape: the distances of its near entries (a polygon measured whole, for its
  // inside); the lower position wins a tie, as in GKLocateShape.
  auto distance = [&](const TEntry& e) {
    const QVector<QPointF>& part = ALayer.Shapes[e.Shape].Parts[e.Part];
    if (e.Index < 0) return std::hypot(px - part[0].x(), py - part[0].y());
    const TGISShape& s = ALayer.Shapes[e.Shape];
    if (s.ShapeType == TGISShapeType::Point || s.ShapeType == TGISShapeType::MultiPoint)
      return std::hypot(px - part[e.Index].x(), py - part[e.Index].y());
    return e.Closing ? GKDistanceToSegment(APoint, part.last(), part.first())
                     : GKDistanceToSegment(APoint, part[e.Index], part[e.Index + 1]);
  };
  QHash<qint32, double> shapeDistance;
  for (qint32 n : near) {
    const TEntry& e = FEntries[n];
    // Visibility is read at query time, so hiding a shape needs no new index. Polygons are left to
    // the next loop, because a position deep inside one has no outline entry nearby.
    if (ALayer.Shapes[e.Shape].IsHidden || ALayer.Shapes[e.Shape].ShapeType == TGISShapeType::Polygon) continue;
    const double d = distance(e);
    auto it = shapeDistance.find(e.Shape);
    if (it == shapeDistance.end()) shapeDistance.insert(e.Shape, d);
    else if (d < *it) *it = d;
  }
  for (const TPolygon& box : FPolygons) {
    const TGISShape& s = ALayer.Shapes[box.Shape];
    // Farther than the tolerance from the box of its points: farther from the polygon too.
    if (s.IsHidden || px < box.XMin - t || px > box.XMax + t || py < box.YMin - t || py > box.YMax + t) continue;
    const double d = GKShapeDistance(s, APoint);
    if (d <= t) shapeDistance.insert(box.Shape, d);
  }
  qsizetype found = -1;
  double best = std::numeric_limits<double>::max();
  // The hash has no fixed order, so the tie is settled by comparing positions and not by who comes
  // first.
  for (auto it = shapeDistance.cbegin(); it != shapeDistance.cend(); ++it)
    if (it.value() <= t && (it.value() < best || (it.value() == best && it.key() < found))) {
      best = it.value();
      found = it.key();
    }
  if (found < 0) return -1;
  // The nearest outline point of that shape within APrecision: its segments in their order,
  // the first of equal distance winning. A point shape's parts are read as they stand.
  const TGISShape& shape = ALayer.Shapes[found];
  if (shape.ShapeType == TGISShapeType::Point || shape.ShapeType == TGISShapeType::MultiPoint) {
    double nearest = std::numeric_limits<double>::max();
    for (const QVector<QPointF>& part : shape.Parts)
      for (qsizetype j = 0; j + 1 < part.size(); ++j) {
        QPointF q;
        const double d = GKDistanceToSegment(APoint, part[j], part[j + 1], &q);
        if (d < nearest) {
          nearest = d;
          if (d < t) ASnapped = q;
        }
      }
    return found;
  }
  QVector<const TEntry*> segments;
  for (qint32 n : near)
    if (const TEntry& e = FEntries[n]; e.Shape == found && e.Index >= 0 && !e.Closing) segments.append(&e);
  // The grid delivers entries cell by cell. Sorting restores the outline order, so that the strict
  // comparison below keeps the first of two equally near segments, for example at their common
  // vertex.
  std::sort(segments.begin(), segments.end(), [](const TEntry* a, const TEntry* b) {
    return a->Part != b->Part ? a->Part < b->Part : a->Index < b->Index;
  });
  double nearest = std::numeric_limits<double>::max();
  for (const TEntry* e : segments) {
    const QVector<QPointF>& part = ALayer.Shapes[found].Parts[e->Part];
    QPointF q;
    const double d = GKDistanceToSegment(APoint, part[e->Index], part[e->Index + 1], &q);
    if (d < nearest) {
      nearest = d;
      // A shape counts as found at a distance of exactly t, but the position moves only below it:
      // with t = 15 and d = 15 the shape is returned and ASnapped stays APoint.
      if (d < t) ASnapped = q;
    }
  }
  return found;
}
