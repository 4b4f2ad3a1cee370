/*
 * Works on the shapes held in memory by the kit layer: it hit-tests and selects them, hides them
 * by condition, reads their field values, and turns colours and attribute rows into other forms.
 * Selection lives in two places, the IsSelected flag on each shape and the sorted identifier list
 * FSelectedObjectIDs, and the selecting methods update the flag first and the list after it.
 * Conditions are compiled into a query before the code changes flags, so a condition that fails to
 * compile leaves the selection and scope as they were. Most methods do nothing, or return an empty
 * result, when there is no kit layer. Quick search and the table export at the end build on the
 * same look-ups.
 */
#include "gis/layers/TG_EGIS_LayerElementarVector.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "gis/kit/GISGeo.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/EGISAttributeQuery.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

const TNamedColor NamedColors[16] = {
    {"black", 0x000000}, {"maroon", 0x800000}, {"green", 0x008000}, {"olive", 0x808000},
    {"navy", 0x000080},  {"purple", 0x800080}, {"teal", 0x008080},  {"gray", 0x808080},
    {"silver", 0xC0C0C0}, {"red", 0xFF0000},   {"lime", 0x00FF00},  {"yellow", 0xFFFF00},
    {"blue", 0x0000FF},  {"fuchsia", 0xFF00FF}, {"aqua", 0x00FFFF}, {"white", 0xFFFFFF}};

namespace {

// Tests whether the two boxes overlap or touch; inner need not lie inside outer. With x ranges
// 0..10 and 5..20 the x part holds, because 0 <= 20 and 10 >= 5. Callers use it as a cheap filter
// before an exact geometry test.
bool Within(const TGIS_Extent& inner, const TGIS_Extent& outer) {
  return inner.XMin <= outer.XMax && inner.XMax >= outer.XMin && inner.YMin <= outer.YMax && inner.YMax >= outer.YMin;
}

// The result is in the units of the coordinates. A polygon that contains the point gives 0, and a
// shape without points gives infinity, so it can never pass a tolerance check.
double DistanceToShape(const TGISShape& shape, const QPointF& p) {
  TGISShape point;
  point.ShapeType = TGISShapeType::Point;
  point.Parts = {{p}};
  if (shape.ShapeType == TGISShapeType::Polygon && GISIntersects(shape, point)) return 0;
  double best = std::numeric_limits<double>::infinity();
  for (const auto& part : shape.Parts) {
    for (qsizetype i = 0; i < part.size(); ++i) {
      const QPointF a = part[i];
      // The last point of a part is paired with itself, which makes the segment length zero and
      // leaves the plain distance to that point. A part with a single point is handled the same
      // way.
      const QPointF b = i + 1 < part.size() ? part[i + 1] : a;
      const QPointF ab = b - a;
      const double len2 = QPointF::dotProduct(ab, ab);
      // t is the position of the closest point along the segment, clamped to its ends. For a =
      // (0,0), b = (10,0) and p = (4,3), t is 40/100 = 0.4 and the distance is 3; for p = (14,3),
      // t is cut from 1.4 to 1 and the distance to b is 5. The length check avoids a division by
      // zero.
      const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
      const QPointF q = a + t * ab;
      best = std::min(best, std::hypot(p.x() - q.x(), p.y() - q.y()));
      if (shape.ShapeType == TGISShapeType::Point || shape.ShapeType == TGISShapeType::MultiPoint)
        best = std::min(best, std::hypot(p.x() - a.x(), p.y() - a.y()));
    }
  }
  return best;
}

}  // namespace

void TGClass_EGIS_LayerElementarVector::InitRuntime() {
  TGClass_EGIS_LayerElementar::InitRuntime();
  FSelectedObjectIDs.clear();
  // Emptying the cached names makes the next FieldNames call read them from the kit layer again.
  FFieldNames.clear();
  FUseForSearch = true;
  FSelectCondition.clear();
}

void TGClass_EGIS_LayerElementarVector::ShapeSelectionChanged(TGISShape&) {}

void TGClass_EGIS_LayerElementarVector::WEBMAP_LayerToJSON(const QString& ATempFileName) {
  if (TGISLayerVector* layer = AsVectorLayer()) GISWriteVectorFile(*layer, ATempFileName, 0);
}

// The host's viewer takes precedence; the layer's own view serves only when there is no host.
// Methods that need a host still test for it themselves, since a viewer alone does not prove that
// one exists.
TGISViewer* TGClass_EGIS_LayerElementarVector::Viewer() const {
  if (IEGISLayerHost* host = Host()) return host->LayerHostViewer();
  return GISView();
}

void TGClass_EGIS_LayerElementarVector::AddSelectedID(const TGISShape& AShape) {
  // The base class names no identifier field, so unless a derived layer overrides
  // GetObjIDFieldname nothing is recorded here.
  const QString field = GetObjIDFieldname();
  TGISLayerVector* layer = AsVectorLayer();
  if (field.isEmpty() || !layer) return;
  // For a field the layer does not have, the negative index makes value() return an invalid
  // QVariant, whose text is empty, and the shape is skipped.
  const QString id = AShape.Values.value(layer->FieldIndex(field)).toString();
  if (!id.isEmpty()) SetObjectIDSelected(id, true);
}

void TGClass_EGIS_LayerElementarVector::SetObjectIDSelected(const QString& AID, bool ASelected) {
  // The binary search relies on the list being sorted, and it also yields the place where a new
  // identifier keeps it so: adding "20" to "10", "30" inserts before "30". The order is that of
  // strings, so "9" comes after "10". Code that changes the list through SelectedObjectIDsRef has
  // to keep this order.
  const auto it = std::lower_bound(FSelectedObjectIDs.begin(), FSelectedObjectIDs.end(), AID);
  const bool listed = it != FSelectedObjectIDs.end() && *it == AID;
  if (ASelected && !listed) FSelectedObjectIDs.insert(it, AID);
  if (!ASelected && listed) FSelectedObjectIDs.erase(it);
}

void TGClass_EGIS_LayerElementarVector::DeselectAll() {
  // The identifiers go even when there is no kit layer, while the flags can be reset only when
  // there is one.
  FSelectedObjectIDs.clear();
  if (TGISLayerVector* layer = AsVectorLayer())
    for (TGISShape& s : layer->Shapes) s.IsSelected = false;
}

void TGClass_EGIS_LayerElementarVector::DeselectIfNessesary() {
  const TGClass_EGIS_Map* map = EGISOwningMap(this);
  if (!map) return;
  if (map->CurrentMethod() == methHotlink ||
      (map->SelectionMode() == selModeNew && !(map->Shift() & Qt::ShiftModifier)))
    DeselectAll();
}

void TGClass_EGIS_LayerElementarVector::SelectShape(TGISShape& AShape, bool AFlag) {
  AShape.IsSelected = AFlag;
  if (IEGISLayerHost* host = Host()) host->LayerHostInvalidate();
  AddSelectedID(AShape);
}

void TGClass_EGIS_LayerElementarVector::SelectShapeByID(qint64 auid, bool AFlag) {
  if (TGISLayerVector* layer = AsVectorLayer())
    if (TGISShape* s = layer->FindUid(auid)) SelectShape(*s, AFlag);
}

// Looks for the nearest visible shape first, then clears the old selection if the mode asks for
// it, then flags the hit. A click that hits nothing still runs the deselection, so in New mode
// without Shift it empties the selection.
void TGClass_EGIS_LayerElementarVector::OnDoSelect(const QPointF& AMapPoint, const TSelectionFlag& AFlag) {
  TGISLayerVector* layer = AsVectorLayer();
  TGISViewer* viewer = Viewer();
  if (!CanSelect() || !layer || !Host() || !viewer) return;
  viewer->Lock();
  // The guard's destructor releases the lock on every way out of the method, including an
  // exception thrown by the AFlag callback or by a geometry call.
  struct TUnlock {
    TGISViewer* v;
    ~TUnlock() { v->Unlock(); }
  } unlock{viewer};
  // The tolerance is five pixels in map units: at 2 units per pixel it is 10 units.
  const double tolerance = 5 * viewer->UnitsPerPixel();
  TGISShape* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (TGISShape& s : layer->Shapes) {
    if (s.IsHidden) continue;
    const TGIS_Extent& e = s.Extent;
    // Comparing with the extent widened by the tolerance rejects far shapes without walking their
    // points.
    if (AMapPoint.x() < e.XMin - tolerance || AMapPoint.x() > e.XMax + tolerance ||
        AMapPoint.y() < e.YMin - tolerance || AMapPoint.y() > e.YMax + tolerance)
      continue;
    const double d = DistanceToShape(s, AMapPoint);
    // The comparison is strict, so on equal distances the earlier shape in layer order wins. This
    // decides between overlapping polygons that both contain the point, as each has distance 0.
    if (d <= tolerance && d < best) {
      best = d;
      nearest = &s;
    }
  }
  DeselectIfNessesary();
  if (nearest) {
    // AFlag is asked after the deselection, so a callback that toggles on IsSelected sees the flag
    // already cleared when the old selection was dropped. Without a callback the shape is
    // selected.
    SelectShape(*nearest, AFlag ? AFlag(*nearest) : true);
    ShapeSelectionChanged(*nearest);
  }
}

// Flags are written directly instead of through SelectShape, so the host is invalidated once after
// the loop and not for each shape. The identifier list is therefore updated only by what
// ShapeSelectionChanged does in the concrete layer.
void TGClass_EGIS_LayerElementarVector::OnDoSelectRect(const TGIS_Extent& AMapRect, const TSelectionFlag& AFlag) {
  TGISLayerVector* layer = AsVectorLayer();
  TGISViewer* viewer = Viewer();
  if (!CanSelect() || !layer || !Host() || !viewer) return;
  TGIS_Extent rect = AMapRect;
  // A code of 0 on either side means the system is not known, and the rectangle is then taken as
  // it is.
  if (viewer->EPSG() != 0 && layer->EPSG != 0 && viewer->EPSG() != layer->EPSG) {
    // The four corners are transformed and the box around the results is used, because a rectangle
    // may come out rotated or skewed in the layer's system. The new box can thus cover more ground
    // than the rectangle that was drawn.
    double x[4] = {rect.XMin, rect.XMax, rect.XMax, rect.XMin}, y[4] = {rect.YMin, rect.YMin, rect.YMax, rect.YMax};
    if (TransformCoordinates(viewer->EPSG(), layer->EPSG, x, y, nullptr, 4))
      rect = {*std::min_element(x, x + 4), *std::min_element(y, y + 4), *std::max_element(x, x + 4),
              *std::max_element(y, y + 4)};
  }
  viewer->Lock();
  DeselectIfNessesary();
  const TGISShape box = CreateShapeFromExtent(rect);
  // The box is prepared once and then tested against each shape that passes the cheaper hidden and
  // extent checks.
  TGISPreparedShape prepared(box);
  for (TGISShape& s : layer->Shapes) {
    if (s.IsHidden || !Within(s.Extent, rect) || !prepared.Intersects(s)) continue;
    s.IsSelected = AFlag ? AFlag(s) : true;
    ShapeSelectionChanged(s);
  }
  viewer->Unlock();
  if (IEGISLayerHost* host = Host()) host->LayerHostInvalidate();
}

void TGClass_EGIS_LayerElementarVector::InvertSelection() {
  // The list is emptied first because the loop only adds identifiers; those of shapes that lose
  // their flag would otherwise stay in it.
  FSelectedObjectIDs.clear();
  TGISLayerVector* layer = AsVectorLayer();
  TGISViewer* viewer = Viewer();
  if (!Host() || !layer) return;
  if (viewer) viewer->Lock();
  for (TGISShape& s : layer->Shapes) {
    s.IsSelected = !s.IsSelected;
    if (s.IsSelected) AddSelectedID(s);
  }
  if (viewer) viewer->Unlock();
}

void TGClass_EGIS_LayerElementarVector::SetSelectCondition(const QString& ACondition) {
  TGISLayerVector* layer = AsVectorLayer();
  TGISViewer* viewer = Viewer();
  if (!layer || !Host()) return;
  // Compiling the query has to stay ahead of the assignment and DeselectAll, or a condition that
  // throws would already have cost the user the old selection.
  const TGISAttributeQuery query(ACondition, *layer);  // a bad condition changes nothing
  if (viewer) viewer->Lock();
  FSelectCondition = ACondition;
  DeselectAll();
  for (TGISShape& s : layer->Shapes)
    if (query.Matches(s)) SelectShape(s, true);
  if (viewer) viewer->Unlock();
  if (OnMapSelectionChanged) OnMapSelectionChanged();
}

// Moves the visible extent to the shape with this identifier; an unknown identifier or a missing
// viewer leaves the view alone.
void TGClass_EGIS_LayerElementarVector::ZoomToShape(qint64 auid) {
  TGISLayerVector* layer = AsVectorLayer();
  TGISViewer* viewer = Viewer();
  const TGISShape* s = layer ? layer->FindUid(auid) : nullptr;
  if (!s || !viewer) return;
  const TGIS_Extent v = viewer->VisibleExtent();
  const double w = v.XMax - v.XMin, h = v.YMax - v.YMin;
  // A point has no size to fit, so the view keeps its present width and height and is only centred
  // on the point.
  if (s->ShapeType == TGISShapeType::Point) {
    const QPointF c = s->Parts.value(0).value(0);
    viewer->SetVisibleExtent({c.x() - w / 2, c.y() - h / 2, c.x() + w / 2, c.y() + h / 2});
    return;
  }
  // The shape's extent, then zoomed out by 0.8.
  const TGIS_Extent e = s->Extent;
  const double cx = (e.XMin + e.XMax) / 2, cy = (e.YMin + e.YMax) / 2;
  // Dividing by 0.8 leaves a margin: a shape 80 units wide gets a half width of 40 / 0.8 = 50, so
  // it fills 80 of the 100 units requested.
  const double hw = (e.XMax - e.XMin) / 2 / 0.8, hh = (e.YMax - e.YMin) / 2 / 0.8;
  viewer->SetVisibleExtent({cx - hw, cy - hh, cx + hw, cy + hh});
}

TGISShape TGClass_EGIS_LayerElementarVector::CreateShapeFromExtent(const TGIS_Extent& AExtent) {
  TGISShape s;
  s.ShapeType = TGISShapeType::Polygon;
  // The ring lists the four corners from the lower left, lower right first, without repeating the
  // starting point.
  s.Parts = {{{AExtent.XMin, AExtent.YMin}, {AExtent.XMax, AExtent.YMin}, {AExtent.XMax, AExtent.YMax},
              {AExtent.XMin, AExtent.YMax}}};
  s.Extent = AExtent;
  return s;
}

void TGClass_EGIS_LayerElementarVector::GetFieldNames(QStringList& AList) const {
  AList.clear();
  if (TGISLayerVector* layer = AsVectorLayer())
    for (const TGISField& f : std::as_const(layer->Fields)) AList.append(f.Name);
}

void TGClass_EGIS_LayerElementarVector::GetNumericFieldNames(QStringList& AList) const {
  AList.clear();
  if (TGISLayerVector* layer = AsVectorLayer())
    for (const TGISField& f : std::as_const(layer->Fields))
      if (f.Type == TGISFieldType::Number || f.Type == TGISFieldType::Float) AList.append(f.Name);
}

const QStringList& TGClass_EGIS_LayerElementarVector::FieldNames() {
  // The names are read on the first call and then kept until InitRuntime clears them. An empty
  // result is not remembered, so a call made before the kit layer exists does no harm to later
  // ones.
  if (FFieldNames.isEmpty()) GetFieldNames(FFieldNames);
  return FFieldNames;
}

const TGISField* TGClass_EGIS_LayerElementarVector::GetFieldInfo(const QString& AFieldName) const {
  TGISLayerVector* layer = AsVectorLayer();
  if (!layer) return nullptr;
  const qint32 i = layer->FieldIndex(AFieldName);
  // The pointer refers into the layer's own field list: the caller does not own it and must not
  // keep it past a change to that list or the layer.
  return i >= 0 ? &layer->Fields[i] : nullptr;
}

// Both output lists are cleared before the layer check, so the caller never sees old content. An
// unknown field gives empty values for all shapes and so an empty list.
void TGClass_EGIS_LayerElementarVector::GetFieldValues(const QString& AFieldName, const QString& ACondition,
                                                       QStringList& AValueList, bool noDuplicates,
                                                       qint32 AMaxToFetch, QList<qint64>* AUids) const {
  AValueList.clear();
  if (AUids) AUids->clear();
  TGISLayerVector* layer = AsVectorLayer();
  if (!layer) return;
  const qint32 field = layer->FieldIndex(AFieldName);
  const TGISAttributeQuery query(ACondition, *layer);
  for (const TGISShape& s : std::as_const(layer->Shapes)) {
    // The limit counts collected values, not shapes examined. With 0 the loop ends at once, and -1
    // turns the limit off.
    if (AMaxToFetch != -1 && AValueList.size() >= AMaxToFetch) break;
    if (!query.Matches(s)) continue;
    const QString value = s.Values.value(field).toString();
    // Skipping happens before either list grows, which keeps AValueList and AUids parallel: entry
    // i of one belongs to entry i of the other. With noDuplicates a repeated value keeps the
    // identifier of its first shape.
    if (value.isEmpty() || (noDuplicates && AValueList.contains(value))) continue;
    AValueList.append(value);
    if (AUids) AUids->append(s.Uid);
  }
}

QString TGClass_EGIS_LayerElementarVector::GetFieldValuesAtPoint(const QPointF& AGisPoint,
                                                                 const QString& AFieldName) const {
  TGISLayerVector* layer = AsVectorLayer();
  TGISViewer* viewer = Viewer();
  if (!layer || !Host() || !viewer) return {};
  const qint32 field = layer->FieldIndex(AFieldName);
  if (field < 0) return {};
  // The reach is the same five pixels as for a click, and ties again go to the earlier shape.
  const double tolerance = 5 * viewer->UnitsPerPixel();
  const TGISShape* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (const TGISShape& s : std::as_const(layer->Shapes)) {
    const double d = DistanceToShape(s, AGisPoint);
    if (d <= tolerance && d < best) {
      best = d;
      nearest = &s;
    }
  }
  return nearest ? nearest->Values.value(field).toString() : QString();
}

QString TGClass_EGIS_LayerElementarVector::GetFieldValuesByMatchingShape(const TGISShape& AShape,
                                                                         const QString& AFieldName) const {
  TGISLayerVector* layer = AsVectorLayer();
  if (!layer) return {};
  const qint32 field = layer->FieldIndex(AFieldName);
  const TGIS_Extent e = GISShapeExtent(AShape);
  QStringList values;
  for (const TGISShape& s : std::as_const(layer->Shapes)) {
    // The extent check spares the costly relation test for shapes that cannot meet AShape.
    if (!Within(s.Extent, e)) continue;
    // Interiors and boundaries apart ("FF*FF****"): no match.
    if (GISRelate(s, AShape, QStringLiteral("FF*FF****"))) continue;
    // Empty values are kept, so the result has one place per matching shape: values A, none and B
    // give "A;;B".
    values.append(s.Values.value(field).toString());
  }
  return values.join(u';');
}

void TGClass_EGIS_LayerElementarVector::SetScopeCondition(const QString& ACondition) {
  TGISLayerVector* layer = AsVectorLayer();
  if (!layer) return;
  // Built before the condition is stored, so a condition that throws leaves both the stored text
  // and the visibility unchanged.
  const TGISAttributeQuery query(ACondition, *layer);
  FScopeCondition = ACondition;
  // Every flag is computed afresh, so a new condition replaces the earlier one and does not narrow
  // it. Selection by click and by rectangle passes over the shapes hidden here.
  for (TGISShape& s : layer->Shapes) s.IsHidden = !query.Matches(s);
  if (IEGISLayerHost* host = Host()) host->LayerHostInvalidate();
}

bool TGClass_EGIS_LayerElementarVector::HasPoints() const {
  TGISLayerVector* layer = AsVectorLayer();
  return layer && std::any_of(layer->Shapes.cbegin(), layer->Shapes.cend(), [](const TGISShape& s) {
           return s.ShapeType == TGISShapeType::Point || s.ShapeType == TGISShapeType::MultiPoint;
         });
}

bool TGClass_EGIS_LayerElementarVector::HasLines() const {
  TGISLayerVector* layer = AsVectorLayer();
  return layer && std::any_of(layer->Shapes.cbegin(), layer->Shapes.cend(),
                              [](const TGISShape& s) { return s.ShapeType == TGISShapeType::Arc; });
}

bool TGClass_EGIS_LayerElementarVector::HasPolygons() const {
  TGISLayerVector* layer = AsVectorLayer();
  return layer && std::any_of(layer->Shapes.cbegin(), layer->Shapes.cend(),
                              [](const TGISShape& s) { return s.ShapeType == TGISShapeType::Polygon; });
}

// Tries the colour names, then the "r:g:b" form, then "$" followed by hex digits, and returns an
// empty string when none fits. "Red" becomes "$FF0000" and "255:128:0" becomes "$FF8000".
QString TGClass_EGIS_LayerElementarVector::StyleColorValue(const QString& AValue) {
  for (const TNamedColor& c : NamedColors)
    if (AValue.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0)
      return u'$' + QStringLiteral("%1").arg(c.Color, 6, 16, QChar(u'0')).toUpper();
  if (AValue.contains(u':')) {
    const QStringList parts = AValue.split(u':');
    // At least three parts are needed; anything after the third is ignored.
    if (parts.size() < 3) return {};
    QString hex;
    for (int i = 0; i < 3; ++i) {
      const QString p = parts[i].trimmed();
      // Only plain digits pass, which rules out signs and empty parts; the check below then limits
      // each part to 0..255.
      bool ok = !p.isEmpty() && std::all_of(p.cbegin(), p.cend(), [](QChar ch) { return ch.isDigit(); });
      const int v = ok ? p.toInt(&ok) : 0;
      if (!ok || v > 255) return {};
      hex += QStringLiteral("%1").arg(v, 2, 16, QChar(u'0')).toUpper();
    }
    return u'$' + hex;
  }
  if (AValue.startsWith(u'$')) {
    // Short values are padded on the left, so "$FF" is read as "0000FF". Longer ones are not cut
    // by rightJustified and fail the length check.
    const QString digits = AValue.mid(1).rightJustified(6, u'0');
    if (digits.size() != 6) return {};
    // The input holds its bytes as blue, green, red, so the outer pairs change places: "$112233"
    // becomes "$332211".
    return u'$' + digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);
  }
  return {};
}

// Rewrites the configuration line by line and leaves the order of lines, the keys and the line
// breaks as they were, so only colour values differ from the source text.
QString TGClass_EGIS_LayerElementarVector::StyleLayerConfigString() const {
  QStringList lines = LayerBasic()->GetLayerConfigString().split(QStringLiteral("\r\n"));
  for (QString& line : lines) {
    const qsizetype eq = line.indexOf(u'=');
    // Lines without "=" and lines with nothing before it have no key and pass through unchanged.
    if (eq <= 0) continue;
    const QString key = line.left(eq);
    if (!key.endsWith(QStringLiteral("Color"), Qt::CaseInsensitive)) continue;
    // A value none of the forms takes (a short "r:g" form, other texts) stays as it is.
    const QString colour = StyleColorValue(line.mid(eq + 1));
    if (!colour.isEmpty()) line = key + u'=' + colour;
  }
  return lines.join(QStringLiteral("\r\n"));
}

QString TGClass_EGIS_LayerElementarVector::WEBMAP_ExportToJSON(const QString& ATempFileName) {
  // The call is virtual, so the text returned is in whatever form the concrete layer writes. The
  // file serves as the exchange medium and is left on disk afterwards.
  WEBMAP_LayerToJSON(ATempFileName);
  QFile f(ATempFileName);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// Runs selection, zoom and flash in that order, each switched by its own setting. A shape that
// ALayer does not have ends the action before any of them.
void DoQuickSearch(const TGClass_EGIS_BehaviorQuickSearch& ASettings, TGClass_EGIS_LayerElementar* AActiveLayer,
                   TGClass_EGIS_LayerElementarVector& ALayer, qint64 AShapeUid,
                   const std::function<void(const TGISShape&)>& AFlash) {
  TGISLayerVector* layer = ALayer.AsVectorLayer();
  TGISShape* shape = layer ? layer->FindUid(AShapeUid) : nullptr;
  if (!shape) return;
  auto& settings = const_cast<TGClass_EGIS_BehaviorQuickSearch&>(ASettings);
  if (settings.UseSelect() && AActiveLayer && AActiveLayer->IsVectorLayer())
    if (auto* active = dynamic_cast<TGClass_EGIS_LayerElementarVector*>(AActiveLayer)) {
      // The active layer's old selection is dropped even if the identifier is not found in its own
      // kit layer, and the change notice follows in both cases.
      active->DeselectAll();
      if (TGISLayerVector* kit = active->AsVectorLayer())
        if (TGISShape* own = kit->FindUid(AShapeUid)) active->SelectShape(*own, true);
      if (active->OnMapSelectionChanged) active->OnMapSelectionChanged();
    }
  if (TGISViewer* viewer = ALayer.Viewer(); viewer && settings.UseZoom() && settings.ZoomPercent() > 0) {
    const QPointF c = GISCentroid(*shape);
    // 100 percent stands for one map unit per pixel. At 50 percent it is 2 units per pixel, so a
    // view 800 pixels wide gets a half width of 800 units. The check for a percentage above zero
    // guards this division.
    const double unitsPerPixel = 100.0 / settings.ZoomPercent();
    const double hw = viewer->ViewWidth() * unitsPerPixel / 2, hh = viewer->ViewHeight() * unitsPerPixel / 2;
    viewer->SetVisibleExtent({c.x() - hw, c.y() - hh, c.x() + hw, c.y() + hh});
  }
  if (settings.UseFlash() && AFlash) AFlash(*shape);
}

// --- quick search and the attribute rows --------------------------------------------------

TGClass_EGIS_LayerElementarVector* TGClass_EGIS_QuickSearchParams::QuickSearchLayer() const {
  return QuarloDynCast<TGClass_EGIS_LayerElementarVector>(
      GetParentClass(TGClass_EGIS_LayerElementarVector::StaticClass()));
}

bool TGClass_EGIS_QuickSearchParams::CanQuickSearch() const {
  TGClass_EGIS_LayerElementarVector* layer = QuickSearchLayer();
  return layer && UseQuickSearch() && layer->HasField(SearchField());
}

// Duplicates are kept and no limit is set, so every shape with a non-empty value can be found by
// its own identifier, even when several share the same text.
void TGClass_EGIS_QuickSearchParams::UpdatePrefetchedFieldValues(QStringList& AList, QList<qint64>* AUids) const {
  AList.clear();
  if (AUids) AUids->clear();
  if (TGClass_EGIS_LayerElementarVector* layer = QuickSearchLayer())
    layer->GetFieldValues(SearchField(), QString(), AList, false, -1, AUids);
}

namespace {
// Text fields keep their width within what a field definition takes.
constexpr qint32 kMaxKitTextWidth = 254;
}  // namespace

// Adds exactly one definition for each kit field, whatever its type; ConnectGISDataset addresses
// values by position and depends on this. A new case that added none or two would shift all later
// columns.
void TGClass_EGIS_LayerElementarVector::AddKitFieldDef(TGClass_FieldDefs& AFields, const TGISField& AField) {
  switch (AField.Type) {
    case TGISFieldType::Number:
      // Numbers with decimal places need a floating-point field: 2 decimals give a double, 0 an
      // integer.
      if (AField.Decimals > 0)
        AFields.AddDoubleFieldDef(AField.Name);
      else
        AFields.AddIntFieldDef(AField.Name);
      break;
    case TGISFieldType::Boolean:
      AFields.AddIntFieldDef(AField.Name);
      break;
    case TGISFieldType::Float:
      AFields.AddDoubleFieldDef(AField.Name);
      break;
    case TGISFieldType::Date:
      AFields.AddDateFieldDef(AField.Name);
      break;
    default:
      // The width is held within 1..254, so a kit width of 0 becomes 1 and one of 1000 becomes
      // 254.
      AFields.AddTextFieldDef(AField.Name, qBound(1, AField.Width, kMaxKitTextWidth));
      break;
  }
}

void TGClass_EGIS_LayerElementarVector::ConnectGISDataset(TGClass_Table& ATable) const {
  TGISLayerVector* layer = AsVectorLayer();
  if (!layer) return;
  // The old records go before the definitions they were built on are freed.
  ATable.ClearRecords();
  TGClass_FieldDefs* fields = ATable.TableStructure()->FieldDefs();
  fields->FreeAll();
  for (const TGISField& field : std::as_const(layer->Fields)) AddKitFieldDef(*fields, field);
  for (const TGISShape& s : std::as_const(layer->Shapes)) {
    TGClass_Record* r = ATable.AppendRecord();
    // Index i counts kit fields and table fields alike, since the definitions were added in the
    // same order. The second bound covers shapes that carry fewer values than the layer has
    // fields; those fields stay unset, as do null values.
    for (qsizetype i = 0; i < layer->Fields.size() && i < s.Values.size(); ++i)
      if (s.Values[i].isValid() && !s.Values[i].isNull()) r->SetValue(int(i), s.Values[i].toString());
  }
}
