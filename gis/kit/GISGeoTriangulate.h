#pragma once
// Delaunay triangles and Voronoi cells of points through the geometry library.
#include <QList>
#include <QPointF>
#include <QVector>

#include "graphics/primitives/World.h"

// The triangles (Voronoi: the cells, cut to Envelope) of the points, each as a closed ring
// (first point repeated at the end); equal points count once. Empty for fewer than three
// distinct points (Delaunay) or two (Voronoi), or when the library fails.
QList<QVector<QPointF>> GISTriangulate(const QVector<QPointF>& Points, bool Voronoi, const TGIS_Extent& Envelope);
