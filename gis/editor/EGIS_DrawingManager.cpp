/*
 * Keeps a digitised geometry as a vertex list and draws it into four working layers of the viewer,
 * with one shape command per geometry kind doing the drawing. A new vertex goes into the vertex
 * layer and the list with the same Uid, and a later hit in the layer is traced back to its list
 * entry by that Uid. Edits change only the list; the layers are then cleared, refilled through the
 * command, and the help nodes are added last because they depend on the line layer. Commands look
 * up their layers once, in the constructor, so the layers have to exist before a command is made.
 * A hit test has to precede a move, insert or delete, which act on the stored hit.
 */
#include "gis/editor/EGIS_DrawingManager.h"

#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "gis/kit/GISGeo.h"
#include "gis/kit/GISGeoJSON.h"

// --- texts and shapes --------------------------------------------------------------------

TGISShape GKNewShape(TGISShapeType Type, QVector<QVector<QPointF>> Parts) {
  // The counter starts at 1 and is atomic, so calls from several threads still get different Uids.
  static std::atomic<qint64> nextUid{1};
  TGISShape s;
  s.Uid = nextUid++;
  s.ShapeType = Type;
  s.Parts = std::move(Parts);
  // The extent is taken from the shape itself, so this has to follow the move of the parts into
  // it.
  s.Extent = GISShapeExtent(s);
  return s;
}

// A leading brace selects GeoJSON, anything else is read as WKT. An SRID prefix of one to nine
// digits is cut off and its code dropped, so the coordinates are not transformed here:
// "SRID=4326;POINT(1 2)" loses its first 10 characters and is parsed as "POINT(1 2)".
std::optional<TGISShape> GKShapeFromText(const QString& Text) {
  QString text = Text.trimmed();
  if (text.startsWith(u'{')) return GISShapeFromGeoJSON(text);
  static const QRegularExpression srid(QStringLiteral("^SRID=[0-9]{1,9};"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = srid.match(text);
  if (m.hasMatch()) text = text.mid(m.capturedLength());
  return GISShapeFromWKT(text);
}

QString GKShapeToText(const TGISShape& Shape, TGeometryFormat Format, qint32 EPSG) {
  if (Format == gfJSON) return GISShapeToGeoJSON(Shape);
  QString wkt = GISShapeToWKT(Shape);
  // The keyword stands directly before the parenthesis (the mode of a text is read that way).
  const qsizetype open = wkt.indexOf(u'(');
  // Without a parenthesis indexOf gives -1 and the text stays as it is.
  if (open > 0) {
    // For "POINT (1 2)" open is 6 and end steps back to 5, so one blank is removed and "POINT(1
    // 2)" remains.
    qsizetype end = open;
    while (end > 0 && wkt[end - 1] == u' ') --end;
    wkt.remove(end, open - end);
  }
  // Tested before the prefix is added; otherwise a shape without a text would come out as a bare
  // "SRID=...;".
  if (wkt.isEmpty()) return {};
  if (Format == gfEWKT) return QStringLiteral("SRID=%1;").arg(EPSG) + wkt;
  return wkt;
}

// Projects P on the line through A and B as a fraction t and clamps t to the segment. With A (0,0)
// and B (10,0), P (3,4) gives t = 0.3 and distance 4, while P (13,4) gives t = 1.3, clamped to 1,
// and distance 5 to B.
double GKDistanceToSegment(const QPointF& P, const QPointF& A, const QPointF& B, QPointF* Nearest) {
  const double dx = B.x() - A.x(), dy = B.y() - A.y();
  const double len2 = dx * dx + dy * dy;
  QPointF q = A;
  // A segment of zero length would divide by zero; its nearest point stays A.
  if (len2 > 0) {
    double t = ((P.x() - A.x()) * dx + (P.y() - A.y()) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    q = QPointF(A.x() + t * dx, A.y() + t * dy);
  }
  if (Nearest) *Nearest = q;
  return std::hypot(P.x() - q.x(), P.y() - q.y());
}

namespace {

// Gives null for a missing viewer and for a layer of that name that is not a vector layer, so
// callers need only the one null check.
std::shared_ptr<TGISLayerVector> VectorLayer(TGISViewer* gis, const QString& name) {
  return gis ? std::dynamic_pointer_cast<TGISLayerVector>(gis->Get(name)) : nullptr;
}

void Empty(TGISLayerVector* layer) {
  if (layer && !layer->Shapes.isEmpty()) layer->Shapes.clear();
}

// A shape without a position yields (0,0), which the caller cannot tell from a real vertex there.
QPointF PointOf(const TGISShape& s) {
  return s.Parts.isEmpty() || s.Parts.first().isEmpty() ? QPointF() : s.Parts.first().first();
}

// Measures the parts anew instead of using the stored extents of the shapes. The first shape sets
// the result outright, so the default extent never enters the union; a layer without shapes gets
// that default.
void RecalcExtent(TGISLayerVector& layer) {
  bool first = true;
  TGIS_Extent e;
  for (const TGISShape& s : layer.Shapes) {
    const TGIS_Extent se = GISShapeExtent(s);
    if (first) {
      e = se;
      first = false;
    } else {
      e = {std::min(e.XMin, se.XMin), std::min(e.YMin, se.YMin), std::max(e.XMax, se.XMax), std::max(e.YMax, se.YMax)};
    }
  }
  layer.Extent = e;
}

bool HasArea(const TGIS_Extent& e) { return e.XMax > e.XMin && e.YMax > e.YMin; }

// Even-odd test: counts the edges crossed by a ray from p towards larger x. In a square from 0 to
// 10, the point (5,5) crosses only the right edge, so it is inside. The ring need not repeat its
// first point, because j starts at the last one.
bool Inside(const QPointF& p, const QVector<QPointF>& ring) {
  bool in = false;
  for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const QPointF& a = ring[i];
    const QPointF& b = ring[j];
    // The half-open comparison of y counts a corner shared by two edges once. It also lets only
    // edges with different y values reach the division, so the divisor is not zero.
    if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
      in = !in;
  }
  return in;
}

}  // namespace

// A shape without any position keeps the largest double as its distance.
double GKShapeDistance(const TGISShape& s, const QPointF& p) {
  double best = std::numeric_limits<double>::max();
  if (s.ShapeType == TGISShapeType::Point || s.ShapeType == TGISShapeType::MultiPoint) {
    for (const QVector<QPointF>& part : s.Parts)
      for (const QPointF& q : part) best = std::min(best, std::hypot(p.x() - q.x(), p.y() - q.y()));
    return best;
  }
  bool inside = false;
  for (const QVector<QPointF>& part : s.Parts) {
    // A part of one point has no segment, so the loop below would miss it.
    if (part.size() == 1) best = std::min(best, std::hypot(p.x() - part[0].x(), p.y() - part[0].y()));
    for (qsizetype i = 0; i + 1 < part.size(); ++i) best = std::min(best, GKDistanceToSegment(p, part[i], part[i + 1]));
    if (s.ShapeType == TGISShapeType::Polygon && part.size() > 2) {
      // For a ring that already repeats its first point this segment has zero length and adds
      // nothing new.
      best = std::min(best, GKDistanceToSegment(p, part.last(), part.first()));
      // Toggling per ring makes holes count as outside: a point in a hole lies in two rings, so
      // its distance is measured to the nearest edge.
      if (Inside(p, part)) inside = !inside;
    }
  }
  return inside ? 0 : best;
}

qsizetype GKLocateShape(const TGISLayerVector& ALayer, const QPointF& APoint, double APrecision) {
  qsizetype found = -1;
  double best = std::numeric_limits<double>::max();
  for (qsizetype i = 0; i < ALayer.Shapes.size(); ++i) {
    const TGISShape& s = ALayer.Shapes[i];
    if (s.IsHidden) continue;
    const double d = GKShapeDistance(s, APoint);
    // The limit itself still counts as a hit. The strict comparison with best lets the earlier
    // shape win a tie.
    if (d <= APrecision && d < best) {
      best = d;
      found = i;
    }
  }
  return found;
}

// --- shared operations -------------------------------------------------------------------

TShapeBase::TShapeBase(const TDrawingView& AView)
    : FView(AView),
      FGIS(AView.GIS),
      FKnotPointLayer(VectorLayer(AView.GIS, GKLayerKnotPoints)),
      FLinieLayer(VectorLayer(AView.GIS, GKLayerLine)),
      FMultipointsLayer(VectorLayer(AView.GIS, GKLayerMiddlePoints)),
      FAuxiliaryLayer(VectorLayer(AView.GIS, GKLayerAuxiliary)) {}

void TShapeBase::InvalidateTopmost() {
  // Calling an empty std::function would throw, so an unset callback is skipped.
  if (FView.InvalidateTopmost) FView.InvalidateTopmost();
}

QVector<QPointF> TShapeBase::Positions(const TMarkerPointsList& AList) {
  QVector<QPointF> points;
  points.reserve(AList.size());
  // Each entry gives exactly one position, so indexes in the result match those of the list.
  for (const TGISShape& s : AList) points.append(PointOf(s));
  return points;
}

// Adds to both the vertex layer and the list or, when either is missing, to neither, so the two
// stay in step.
void TShapeBase::AddKnotPoint(const QPointF& APoint, TMarkerPointsList* AList, bool ARepaint) {
  if (!AList || !FKnotPointLayer) return;
  TGISShape s = GKNewShape(TGISShapeType::Point, {{APoint}});
  // Both copies carry one Uid; TPointBehavior relies on it to find the list entry of a vertex hit
  // in the layer.
  FKnotPointLayer->Shapes.append(s);
  AList->append(s);
  if (ARepaint) InvalidateTopmost();
}

void TShapeBase::AddKnotPoint(qint32 X, qint32 Y, TMarkerPointsList* AList, bool ARepaint) {
  if (!FGIS) return;
  AddKnotPoint(FGIS->ViewToMap(QPointF(X, Y)), AList, ARepaint);
}

void TShapeBase::RevertAllLayers() {
  bool any = false;
  for (TGISLayerVector* layer : Layers()) {
    if (!layer) continue;
    layer->Shapes.clear();
    any = true;
  }
  if (any) InvalidateTopmost();
}

// Parsing comes first, so a text that is no geometry leaves the layer's content alone. Only type
// and parts are taken over; the shape in the layer gets a Uid of its own.
bool TShapeBase::AddWKTShapeToLayer(const QString& AText, TGISLayerVector* ALayer) {
  std::optional<TGISShape> parsed = GKShapeFromText(AText);
  if (!parsed || !ALayer) return false;
  ALayer->Shapes.clear();
  TGISShape s = GKNewShape(parsed->ShapeType, parsed->Parts);
  ALayer->Shapes.append(s);
  return true;
}

// The copies keep the Uids of the layer's shapes, as AddKnotPoint does. Shapes of other types are
// left out of the list.
void TShapeBase::CollectPointShapes(TGISLayerVector* ALayer, TMarkerPointsList& AList) {
  AList.clear();
  if (!ALayer) return;
  for (const TGISShape& s : ALayer->Shapes)
    if (s.ShapeType == TGISShapeType::Point) AList.append(s);
}

void TShapeBase::CollectVertices(QList<QPointF>& AList, TGISLayerVector* ALayer, TGISShapeType AType) {
  AList.clear();
  if (!ALayer) return;
  for (const TGISShape& s : ALayer->Shapes) {
    if (s.ShapeType != AType || s.Parts.isEmpty()) continue;
    if (AType == TGISShapeType::MultiPoint) {
      // Each point of a multipoint is a part of its own.
      for (const QVector<QPointF>& part : s.Parts)
        if (!part.isEmpty()) AList.append(part.first());
    } else {
      // Only the first part is read, so the holes of a polygon and the further parts of a line do
      // not become vertices.
      for (const QPointF& p : s.Parts.first()) AList.append(p);
    }
  }
  Empty(ALayer);
}

void TShapeBase::ZoomToKnotPoints() {
  if (!FKnotPointLayer || !FGIS) return;
  // Appending vertices does not update the layer's extent, so it is computed here before use.
  RecalcExtent(*FKnotPointLayer);
  TGIS_Extent e = FKnotPointLayer->Extent;
  // Width and height are treated separately. A single vertex at (1000, 2000) becomes -4000 to 6000
  // by -3000 to 7000, while a horizontal line is widened only in y.
  if (e.XMin == e.XMax) {
    e.XMin -= 5000;
    e.XMax += 5000;
  }
  if (e.YMin == e.YMax) {
    e.YMin -= 5000;
    e.YMax += 5000;
  }
  const TGIS_Extent v = FGIS->VisibleExtent();
  // Touching the border counts as inside; the view is then left alone and no repaint is requested.
  if (e.XMin >= v.XMin && e.XMax <= v.XMax && e.YMin >= v.YMin && e.YMax <= v.YMax) return;
  FGIS->Lock();
  // The viewer keeps its extents ordered, so an extent of no area counts as empty here.
  TGIS_Extent u = e;
  // The new view holds the old one as well as the vertices, so zooming here never loses what was
  // visible.
  if (HasArea(v))
    u = {std::min(v.XMin, e.XMin), std::min(v.YMin, e.YMin), std::max(v.XMax, e.XMax), std::max(v.YMax, e.YMax)};
  // Zoom times 0.95: the extent grows by 1/0.95 about its centre.
  const double cx = (u.XMin + u.XMax) / 2, cy = (u.YMin + u.YMax) / 2;
  // A width of 190 has half 95, divided by 0.95 gives 100, so the new view is 200 wide.
  const double hw = (u.XMax - u.XMin) / 2 / 0.95, hh = (u.YMax - u.YMin) / 2 / 0.95;
  FGIS->SetVisibleExtent({cx - hw, cy - hh, cx + hw, cy + hh});
  InvalidateTopmost();
  FGIS->Unlock();
}

// The list is cleared even when the text cannot be read, so a failed text leaves no vertices
// rather than the former ones.
void TShapeBase::RebuildFromText(const QString& AText, TMarkerPointsList* AList, TGISShapeType AType, bool ADropLast) {
  QList<QPointF> collected;
  if (AddWKTShapeToLayer(AText, FAuxiliaryLayer.get())) CollectVertices(collected, FAuxiliaryLayer.get(), AType);
  if (AList) {
    AList->clear();
    // Ring texts repeat the first position at the end, while the list holds each corner once: a
    // square of five positions becomes four vertices. The last position is dropped without a
    // comparison, and fewer than two leave nothing.
    if (ADropLast) {
      if (collected.size() < 2) collected.clear();
      else collected.removeLast();
    }
    // The base class is no IShapeCommand itself, so this casts across to the other base of the
    // concrete command. Its own AddPoint then draws segments or the polygon along with each
    // vertex. A class calling this has to derive from both bases.
    auto* command = dynamic_cast<IShapeCommand*>(this);
    for (const QPointF& p : collected) command->AddPoint(p, AList);
  }
  // A text that did not parse leaves earlier content in the auxiliary layer, which is removed
  // here.
  Empty(FAuxiliaryLayer.get());
  ZoomToKnotPoints();
  InvalidateTopmost();
}

// The code comes from the first layer present, in the order of Layers(), and is 0 when there is
// none. It matters only for EWKT.
QString TShapeBase::Export(const TGISShape& AShape, TGeometryFormat AFormat) const {
  qint32 epsg = 0;
  for (TGISLayerVector* layer : Layers())
    if (layer) {
      epsg = layer->EPSG;
      break;
    }
  return GKShapeToText(AShape, AFormat, epsg);
}

// --- the four commands -------------------------------------------------------------------

void TShapePoint::AddPoint(qint32 X, qint32 Y, TMarkerPointsList* AKnotPointsList) {
  // A point geometry has one vertex: further points are ignored until the vertex layer is cleared.
  if (FKnotPointLayer && FKnotPointLayer->Shapes.isEmpty()) AddKnotPoint(X, Y, AKnotPointsList, true);
}

void TShapePoint::AddPoint(const QPointF& APoint, TMarkerPointsList* AKnotPointsList) {
  if (FKnotPointLayer && FKnotPointLayer->Shapes.isEmpty()) AddKnotPoint(APoint, AKnotPointsList, true);
}

void TShapePoint::CreateShapeFromWKT(const QString& AWktString, TMarkerPointsList* AKnotPointsList) {
  // Emptied up front because AddWKTShapeToLayer keeps the old shape when the text is no geometry.
  Empty(FKnotPointLayer.get());
  AddWKTShapeToLayer(AWktString, FKnotPointLayer.get());
  if (AKnotPointsList) CollectPointShapes(FKnotPointLayer.get(), *AKnotPointsList);
  ZoomToKnotPoints();
  InvalidateTopmost();
}

// The text comes from the vertex layer; the list passed in is not read.
QString TShapePoint::GetWktString(TGeometryFormat AGeometryFormat, TMarkerPointsList*) {
  if (!FKnotPointLayer || FKnotPointLayer->Shapes.isEmpty()) return {};
  return Export(FKnotPointLayer->Shapes.first(), AGeometryFormat);
}

// Unlike the map overload, this one requests no repaint.
void TShapeMultipoints::AddPoint(qint32 X, qint32 Y, TMarkerPointsList* AKnotPointsList) {
  AddKnotPoint(X, Y, AKnotPointsList, false);
}

void TShapeMultipoints::AddPoint(const QPointF& APoint, TMarkerPointsList* AKnotPointsList) {
  AddKnotPoint(APoint, AKnotPointsList, true);
}

void TShapeMultipoints::CreateShapeFromWKT(const QString& AWktString, TMarkerPointsList* AKnotPointsList) {
  RebuildFromText(AWktString, AKnotPointsList, TGISShapeType::MultiPoint, false);
}

QString TShapeMultipoints::GetWktString(TGeometryFormat AGeometryFormat, TMarkerPointsList* AKnotPointsList) {
  if (!FAuxiliaryLayer || !AKnotPointsList || AKnotPointsList->isEmpty()) return {};
  Empty(FAuxiliaryLayer.get());
  QVector<QVector<QPointF>> parts;
  // Each vertex becomes a part of its own, the form CollectVertices reads back.
  for (const QPointF& p : Positions(*AKnotPointsList)) parts.append({p});
  FAuxiliaryLayer->Shapes.append(GKNewShape(TGISShapeType::MultiPoint, parts));
  const QString text = Export(FAuxiliaryLayer->Shapes.last(), AGeometryFormat);
  FAuxiliaryLayer->Shapes.removeLast();
  Empty(FAuxiliaryLayer.get());
  return text;
}

// Runs after the line layer is filled, since its first shape tells whether the ring closes. Point
// and multipoint commands put nothing there and so get no help nodes. For (0,0), (10,0), (10,10)
// the nodes are (5,0) and (10,5), and for a polygon also (5,5). An early return leaves existing
// nodes in place, so callers clear the layers first.
void TShapeMultipoints::AddMidPoints(const TMarkerPointsList* AKnotPointsList) {
  if (!FKnotPointLayer || !FMultipointsLayer || !FLinieLayer || !AKnotPointsList || AKnotPointsList->size() < 2 ||
      FLinieLayer->Shapes.isEmpty())
    return;
  const qint32 tag = FLinieLayer->Shapes.first().Tag;
  FMultipointsLayer->Shapes.clear();
  const QVector<QPointF> v = Positions(*AKnotPointsList);
  for (qsizetype i = 0; i + 1 < v.size(); ++i)
    FMultipointsLayer->Shapes.append(
        GKNewShape(TGISShapeType::Point, {{QPointF((v[i].x() + v[i + 1].x()) / 2, (v[i].y() + v[i + 1].y()) / 2)}}));
  if (tag == GKPolygonTag)
    FMultipointsLayer->Shapes.append(
        GKNewShape(TGISShapeType::Point,
                   {{QPointF((v.first().x() + v.last().x()) / 2, (v.first().y() + v.last().y()) / 2)}}));
  InvalidateTopmost();
}

// Adds the vertex only; segments are drawn by the map overload, which redrawing uses.
void TShapeLine::AddPoint(qint32 X, qint32 Y, TMarkerPointsList* AKnotPointsList) {
  AddKnotPoint(X, Y, AKnotPointsList, false);
}

// Each vertex after the first adds one two-point arc from its predecessor, so n vertices end up as
// n - 1 shapes in the line layer.
void TShapeLine::AddPoint(const QPointF& APoint, TMarkerPointsList* AKnotPointsList) {
  AddKnotPoint(APoint, AKnotPointsList, false);
  if (!AKnotPointsList || AKnotPointsList->size() <= 1) {
    InvalidateTopmost();
    return;
  }
  if (FLinieLayer) {
    const QPointF a = PointOf(AKnotPointsList->at(AKnotPointsList->size() - 2));
    const QPointF b = PointOf(AKnotPointsList->last());
    FLinieLayer->Shapes.append(GKNewShape(TGISShapeType::Arc, {{a, b}}));
  }
  // While the viewer is locked the repaint is left out, which spares one per vertex in a batch.
  if (FGIS && FGIS->LockCount() == 0) InvalidateTopmost();
}

void TShapeLine::CreateShapeFromWKT(const QString& AWktString, TMarkerPointsList* AKnotPointsList) {
  RebuildFromText(AWktString, AKnotPointsList, TGISShapeType::Arc, false);
}

// Builds one continuous line from the list, because the line layer holds only separate segments.
QString TShapeLine::GetWktString(TGeometryFormat AGeometryFormat, TMarkerPointsList* AKnotPointsList) {
  if (!FAuxiliaryLayer || !AKnotPointsList || AKnotPointsList->isEmpty()) return {};
  Empty(FAuxiliaryLayer.get());
  const TGISShape arc = GKNewShape(TGISShapeType::Arc, {Positions(*AKnotPointsList)});
  const QString text = Export(arc, AGeometryFormat);
  Empty(FAuxiliaryLayer.get());
  return text;
}

void TShapePolygon::AddPoint(qint32 X, qint32 Y, TMarkerPointsList* AKnotPointsList) {
  AddKnotPoint(X, Y, AKnotPointsList, false);
}

// Replaces the whole polygon at every vertex, so the line layer holds a single shape, with the
// ring built from the list as it stands.
void TShapePolygon::AddPoint(const QPointF& APoint, TMarkerPointsList* AKnotPointsList) {
  AddKnotPoint(APoint, AKnotPointsList, false);
  if (FLinieLayer && AKnotPointsList) {
    Empty(FLinieLayer.get());
    TGISShape polygon = GKNewShape(TGISShapeType::Polygon, {Positions(*AKnotPointsList)});
    // Set before the append, which stores a copy; AddMidPoints reads the tag from that copy.
    polygon.Tag = GKPolygonTag;
    FLinieLayer->Shapes.append(polygon);
  }
  InvalidateTopmost();
}

void TShapePolygon::CreateShapeFromWKT(const QString& AWktString, TMarkerPointsList* AKnotPointsList) {
  RebuildFromText(AWktString, AKnotPointsList, TGISShapeType::Polygon, true);
}

// Exports the polygon in the line layer, so there is a text only after the map AddPoint has drawn
// one.
QString TShapePolygon::GetWktString(TGeometryFormat AGeometryFormat, TMarkerPointsList*) {
  if (!FLinieLayer || FLinieLayer->Shapes.isEmpty()) return {};
  return Export(FLinieLayer->Shapes.first(), AGeometryFormat);
}

// --- hits and vertex operations ----------------------------------------------------------

THitShapeParams TPointFinder::GetHitShapeParams(qint32 X, qint32 Y) const {
  THitShapeParams result;
  if (!FGIS) return result;
  const QPointF p = FGIS->ViewToMap(QPointF(X, Y));
  // 5 pixels in map units.
  const double precision = 5 * FGIS->UnitsPerPixel();
  // Vertices are tested first and a hit returns at once, so at most one flag is set and a vertex
  // wins over a help node beside it.
  if (auto knots = VectorLayer(FGIS, GKLayerKnotPoints)) {
    const qsizetype i = GKLocateShape(*knots, p, precision);
    if (i >= 0) {
      result.HitKnotPoint = true;
      result.Shape = knots->Shapes[i];
      return result;
    }
  }
  if (auto mids = VectorLayer(FGIS, GKLayerMiddlePoints)) {
    const qsizetype i = GKLocateShape(*mids, p, precision);
    if (i >= 0) {
      result.HitMidPoint = true;
      result.Shape = mids->Shapes[i];
    }
  }
  return result;
}

// Changes the list entry only and keeps its Uid; the layers show the old position until they are
// redrawn. A Uid not in the list, such as that of a help node, changes nothing.
void TPointBehavior::ChangePointTo(const QPointF& ANewPkt, qint64 AUID) {
  for (TGISShape& s : *FMarkerPointsList)
    if (s.Uid == AUID) {
      s.Parts = {{ANewPkt}};
      s.Extent = GISShapeExtent(s);
      return;
    }
}

// For (0,0), (10,0), (10,10) and AOldPnt (10,5) the segment distances are 5 and 0, so at becomes 2
// and the new vertex goes between the second and third.
void TPointBehavior::InsertPoint(const QPointF& AOldPnt, const QPointF& ANewPnt, bool AIsPolygon) {
  const TMarkerPointsList& list = *FMarkerPointsList;
  double best = 1e16;
  qsizetype at = -1;
  for (qsizetype i = 0; i + 1 < list.size(); ++i) {
    const double d = GKDistanceToSegment(AOldPnt, PointOf(list[i]), PointOf(list[i + 1]));
    if (d <= best) {  // a later segment wins a tie
      best = d;
      at = i + 1;
    }
  }
  // The closing segment has no following entry in the list, so a vertex on it goes to the end,
  // between last and first.
  if (AIsPolygon && list.size() >= 2) {
    const double d = GKDistanceToSegment(AOldPnt, PointOf(list.first()), PointOf(list.last()));
    if (d <= best) {
      best = d;
      at = list.size();
    }
  }
  // With fewer than two vertices there is no segment and nothing is inserted.
  if (at < 0) return;
  FMarkerPointsList->insert(at, GKNewShape(TGISShapeType::Point, {{ANewPnt}}));
}

// Matches by Uid, not by position, so a vertex lying on the same spot as the hit one stays. The
// shape of a help node matches no entry and removes nothing.
void TPointBehavior::DeleteHitPoint(const TGISShape* AShape) {
  if (!AShape) return;
  for (qsizetype i = 0; i < FMarkerPointsList->size(); ++i)
    if (FMarkerPointsList->at(i).Uid == AShape->Uid) {
      FMarkerPointsList->removeAt(i);
      return;
    }
}

// The layers have to be cleared beforehand: commands add to what is there, and TShapePoint accepts
// a point only into an empty vertex layer, so its vertex would otherwise be lost from the list.
void GKDrawNewShape(TMarkerPointsList& APointList, IShapeCommand& AShapeObject) {
  // The commands append to the very list being rebuilt, and lines and polygons read it back while
  // drawing, so the old entries are walked in a copy.
  const TMarkerPointsList copies = APointList;
  APointList.clear();
  for (const TGISShape& s : copies) AShapeObject.AddPoint(PointOf(s), &APointList);
}

// --- the manager -------------------------------------------------------------------------

TDrawingManager::TDrawingManager(TGISViewer* AGIS, std::function<void()> AInvalidateTopmost)
    : FView{AGIS, std::move(AInvalidateTopmost)}, FShapeObject(std::make_unique<TShapeLine>(FView)) {}

// The new command looks up the working layers again. Vertex list and layer contents stay as they
// are, so the geometry is not redrawn in the new kind here.
void TDrawingManager::SetShapeModeWorker(TGISShapeType Value) {
  switch (Value) {
    case TGISShapeType::Point:
      FShapeObject = std::make_unique<TShapePoint>(FView);
      break;
    case TGISShapeType::MultiPoint:
      FShapeObject = std::make_unique<TShapeMultipoints>(FView);
      break;
    case TGISShapeType::Arc:
      FShapeObject = std::make_unique<TShapeLine>(FView);
      break;
    case TGISShapeType::Polygon:
      FShapeObject = std::make_unique<TShapePolygon>(FView);
      break;
    default:
      break;
  }
}

bool TDrawingManager::IsPolygonMode() const { return dynamic_cast<TShapePolygon*>(FShapeObject.get()) != nullptr; }

void TDrawingManager::AddPoint(qint32 X, qint32 Y) { FShapeObject->AddPoint(X, Y, &FMarkerPointsList); }
void TDrawingManager::AddPoint(const QPointF& APoint) { FShapeObject->AddPoint(APoint, &FMarkerPointsList); }
// Empties the layers but not the vertex list, which is what allows a redraw from the list
// afterwards.
void TDrawingManager::ClearLayer() { FShapeObject->ClearLayer(); }

// Replaces the former hit even on a miss, when both flags become false. The hit is kept as a copy,
// so it outlives the clearing of the layers in a redraw.
bool TDrawingManager::HitThePoint(qint32 X, qint32 Y) {
  FHitShape.reset();
  THitShapeParams hit = TPointFinder(FView.GIS).GetHitShapeParams(X, Y);
  FHitShape = std::move(hit.Shape);
  FHitKnotPoint = hit.HitKnotPoint;
  FHitMidPoint = hit.HitMidPoint;
  return FHitShape.has_value();
}

void TDrawingManager::AddMiddlePoints() { TShapeMultipoints(FView).AddMidPoints(&FMarkerPointsList); }

void TDrawingManager::DoRedraw(qint32 X, qint32 Y, TWhyRedraw AWhy) {
  if (!FView.GIS) return;
  DoRedraw(FView.GIS->ViewToMap(QPointF(X, Y)), AWhy);
}

// Clears, edits the list, redraws and then adds the help nodes, in that order. Redrawing gives the
// vertices new Uids, so the stored hit no longer matches any of them and a further move needs
// another HitThePoint first.
void TDrawingManager::DoRedraw(const QPointF& APoint, TWhyRedraw AWhy) {
  if (AWhy != wrNewCoord && AWhy != wrInsertPoint) return;
  ClearLayer();
  TPointBehavior behavior(&FMarkerPointsList);
  if (AWhy == wrNewCoord) {
    // Without a hit the list is unchanged and merely drawn again.
    if (FHitShape) behavior.ChangePointTo(APoint, FHitShape->Uid);
  } else if (FHitShape) {
    // The centroid of the hit help node lies on the segment it was made for, which selects that
    // segment; the new vertex itself goes to APoint.
    behavior.InsertPoint(GISCentroid(*FHitShape), APoint, IsPolygonMode());
  }
  GKDrawNewShape(FMarkerPointsList, *FShapeObject);
  AddMiddlePoints();
}

void TDrawingManager::DeleteHitPointAndRedraw() {
  ClearLayer();
  TPointBehavior(&FMarkerPointsList).DeleteHitPoint(HitShape());
  // Reset only after the deletion, because HitShape() points into this member.
  FHitShape.reset();
  FHitKnotPoint = false;
  FHitMidPoint = false;
  GKDrawNewShape(FMarkerPointsList, *FShapeObject);
  AddMiddlePoints();
}

QString TDrawingManager::WKT() { return FShapeObject->GetWktString(FGeometryFormat, &FMarkerPointsList); }

// A text that is no geometry leaves both the layers and the list empty, since they are cleared
// before it is read.
void TDrawingManager::SetWKT(const QString& Value) {
  ClearLayer();
  ClearPointList();
  FShapeObject->CreateShapeFromWKT(Value, &FMarkerPointsList);
  AddMiddlePoints();
}

void GKCreateWorkLayers(TGISViewer* AGIS_Viewer, qint32 AUsedEPSG) {
  if (!AGIS_Viewer) return;
  for (const QString& name : {GKLayerAuxiliary, GKLayerKnotPoints, GKLayerMiddlePoints, GKLayerLine}) {
    // Layers already present are kept with their looks, so a repeated call adds only what is
    // lacking.
    if (AGIS_Viewer->Get(name)) continue;
    auto layer = std::make_shared<TGISLayerVector>();
    layer->Name = name;
    layer->Caption = name;
    // The points read off the view and the visible extent go in as they are: in a viewer of
    // a system the layers stand in that one (the viewer would bring a layer of another
    // system into its own as it takes it, the extent with it).
    layer->EPSG = AGIS_Viewer->EPSG() != 0 ? AGIS_Viewer->EPSG() : AUsedEPSG;
    layer->Extent = AGIS_Viewer->VisibleExtent();
    if (name == GKLayerKnotPoints || name == GKLayerMiddlePoints) {
      layer->Look.MarkerSize = -6;
      layer->Look.BrushColor = name == GKLayerKnotPoints ? QColor(0xFF, 0, 0, 0xFF) : QColor(0, 0, 0x80, 0xFF);
    } else if (name == GKLayerLine) {
      // The transparent brush lets the map show through a polygon being drawn.
      layer->Look.BrushColor = Qt::transparent;
      layer->Look.PenColor = QColor(0, 0, 0xFF, 0xFF);
    }
    // Added last, when system and extent are set, because the viewer may convert the layer as it
    // takes it.
    AGIS_Viewer->Add(layer);
  }
}
