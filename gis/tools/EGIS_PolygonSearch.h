#pragma once
// The search for objects inside polygons: the chosen polygons (or lines) of one layer united in
// one operation, optionally widened by a buffer, and the shapes of another layer that the
// resulting area contains, tested against one prepared geometry.
//
// The polygons are chosen by their selection flag or by an attribute condition
// (TGISAttributeQuery, evaluated on the shapes in memory); an empty condition chooses none.
#include <QList>
#include <QString>
#include <optional>

#include "gis/kit/GISKit.h"

enum class TPolygonSearchScope { Selected, Condition };

// The union of the shapes of ALayer the scope chooses; nullopt when it chooses none. A
// condition that is not valid raises EQuarloError (19571, 19572) before anything is united.
std::optional<TGISShape> EGISUniteSearchPolygons(const TGISLayerVector& ALayer, TPolygonSearchScope AScope,
                                                 const QString& ACondition);

// The indexes (in ALayer.Shapes) of the shapes whose extent meets the area's extent and that
// the area contains (a point on the area's boundary is not inside), in layer order.
QList<qsizetype> EGISShapesInsideArea(const TGISShape& AArea, const TGISLayerVector& ALayer);
