#pragma once
// Geometries as GeoJSON text through the format library (only gis/kit/ includes its
// headers): one geometry object ({"type": "Polygon", "coordinates": ...}), without a feature
// or a collection around it.
#include <QString>
#include <optional>

#include "gis/kit/GISKit.h"

// The GeoJSON geometry of the shape; empty text for a shape that is no valid geometry.
QString GISShapeToGeoJSON(const TGISShape& Shape);
// The shape of a GeoJSON geometry object (points, lines, polygons and their multi forms, Z
// dropped); nullopt for a text that is no such geometry or holds a coordinate that is not
// finite.
std::optional<TGISShape> GISShapeFromGeoJSON(const QString& Text);
