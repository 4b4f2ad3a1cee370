#include "gis/editor/EGIS_GeometryEditorModel.h"

#include <limits>

#include "gis/editor/EGIS_DrawingManager.h"

TGeometryMode GetGeometryMode(const QString& AWKTString, const TSupportedGeometries& ASuppGeom) {
  TGeometryMode fallback = gmPoint;
  for (TGeometryMode m : {gmPoint, gmMultipoint, gmLine, gmPolygon})
    if (ASuppGeom & GeometryBit(m)) {
      fallback = m;
      break;
    }
  const qsizetype open = AWKTString.indexOf(u'(');
  if (open < 0) return fallback;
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
}

double TSnapping::Tolerance(const TGISViewer* AGis) {
  if (!AGis) return 5;
  return GISSizeToPixels(225, AGis->Dpi()) * AGis->UnitsPerPixel();
}

QPointF TSnapping::GetPoint(const TGISViewer* AGis, qint32 AX, qint32 AY) const {
  if (!AGis) return {};
  const QPointF p = AGis->ViewToMap(QPointF(AX, AY));
  if (!CanSnapped()) return p;
  const double t = Tolerance(AGis);
  const qsizetype found = GKLocateShape(*AccessedLayer, p, t);
  if (found < 0) return p;
  const TGISShape& shape = AccessedLayer->Shapes[found];
  QPointF result = p;
  double best = std::numeric_limits<double>::max();
  for (const QVector<QPointF>& part : shape.Parts)
    for (qsizetype j = 0; j + 1 < part.size(); ++j) {
      QPointF q;
      const double d = GKDistanceToSegment(p, part[j], part[j + 1], &q);
      if (d < best) {
        best = d;
        if (d < t) result = q;
      }
    }
  return result;
}
