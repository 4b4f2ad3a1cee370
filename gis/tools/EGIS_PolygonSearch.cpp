/*
 * Works in two steps that share just the area shape: one unites the chosen shapes of a layer, the
 * other lists the shapes of a second layer lying in such an area. Neither applies a buffer, so a
 * widened area has to be made between the two calls.
 */
#include "gis/tools/EGIS_PolygonSearch.h"

#include "gis/kit/GISGeo.h"
#include "gis/tools/EGISAttributeQuery.h"

std::optional<TGISShape> EGISUniteSearchPolygons(const TGISLayerVector& ALayer, TPolygonSearchScope AScope,
                                                 const QString& ACondition) {
  QList<const TGISShape*> chosen;
  if (AScope == TPolygonSearchScope::Selected) {
    for (const TGISShape& s : ALayer.Shapes)
      if (s.IsSelected) chosen.append(&s);
  } else {
    if (ACondition.trimmed().isEmpty()) return std::nullopt;
    const TGISAttributeQuery query(ACondition, ALayer);
    for (const TGISShape& s : ALayer.Shapes)
      if (query.Matches(s)) chosen.append(&s);
  }
  if (chosen.isEmpty()) return std::nullopt;
  return GISUnionAll(chosen);
}

namespace {
// Bounds are inclusive: an extent ending at x = 5 and one starting at x = 5 still meet and go on
// to the exact test.
bool ExtentsMeet(const TGIS_Extent& A, const TGIS_Extent& B) {
  return A.XMin <= B.XMax && B.XMin <= A.XMax && A.YMin <= B.YMax && B.YMin <= A.YMax;
}
}  // namespace

QList<qsizetype> EGISShapesInsideArea(const TGISShape& AArea, const TGISLayerVector& ALayer) {
  QList<qsizetype> found;
  const TGISPreparedShape area(AArea);
  if (!area.Valid()) return found;
  const TGIS_Extent extent = GISShapeExtent(AArea);
  for (qsizetype i = 0; i < ALayer.Shapes.size(); ++i) {
    const TGISShape& s = ALayer.Shapes[i];
    // A shape without a first point is skipped; the point branch below reads that point unchecked.
    if (s.Parts.isEmpty() || s.Parts.first().isEmpty()) continue;
    // A lone point is tested by its coordinates, the cheap comparison with the extent coming
    // before the exact one.
    const bool onePoint = s.ShapeType == TGISShapeType::Point && s.Parts.size() == 1 && s.Parts.first().size() == 1;
    if (onePoint) {
      const QPointF p = s.Parts.first().first();
      if (p.x() < extent.XMin || p.x() > extent.XMax || p.y() < extent.YMin || p.y() > extent.YMax) continue;
      if (area.ContainsPoint(p.x(), p.y())) found.append(i);
    } else if (ExtentsMeet(GISShapeExtent(s), extent) && area.Contains(s)) {
      found.append(i);
    }
  }
  return found;
}
