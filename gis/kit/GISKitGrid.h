#pragma once
// Grids computed by the format library from points and from other grids, and grids written
// to files. The callers hand in their own copies; nothing here touches a viewer, so these
// run on pool threads. A progress callback answers false to stop the computation.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "gis/kit/GISKit.h"

struct TGISGridPoint {
  double X = 0, Y = 0, Z = 0;
};

// Fraction done (0 to 1); false stops the computation.
using TGISGridProgress = std::function<bool(double Fraction)>;

// The outcome of a computation: done, stopped by the progress callback, or failed with the
// format library's reasons (untranslated lines, for the caller's message).
struct TGISGridOutcome {
  bool Done = false;
  bool Cancelled = false;
  QStringList Reasons;
};

// Inverse distance weighting to a power (all points, no smoothing, no search radius) into
// Width x Height cells over Extent, row 0 at the top, the cell value at the cell centre.
// Cells is resized to Width * Height.
TGISGridOutcome GISGridInverseDistance(const QVector<TGISGridPoint>& Points, const TGIS_Extent& Extent, qint32 Width,
                                       qint32 Height, double Power, QVector<double>& Cells,
                                       const TGISGridProgress& Progress = {});

// Writes band 1 of a grid to a file (".grd" a Surfer binary grid, ".tif"/".tiff" a GeoTIFF,
// ".asc" an ASCII grid) with the grid's coordinate system by EPSG code. A colour layer (not
// IsGrid, several bands) is written with all its bands as bytes, also as ".png" (a picture
// with a world file beside it); a grid of values is no ".png". Only the cells inside
// Extent are written (the whole grid for an empty extent); no file is left behind when the
// write fails (EQuarloError with the reasons). The grid's no-data value is written with it.
void GISWriteGridFile(const TGISLayerPixel& Grid, const QString& Path, const TGIS_Extent& Extent);

// Lines of equal value through band 1 of a grid (the format library's contour generator):
// Interval > 0 apart, counted from Base; each line carries its value in the float field
// ValueField (no field for an empty name). The lines go into Lines (its fields and shapes
// replaced) in the grid's coordinate system.
TGISGridOutcome GISGridContours(const TGISLayerPixel& Grid, double Interval, double Base, const QString& ValueField,
                                TGISLayerVector& Lines, const TGISGridProgress& Progress = {});

// An interval of a round number (1, 2 or 5 times a power of ten) that gives about ten lines
// over the grid's range, and a base of a multiple of it at or below the minimum. False for a
// grid without two different values.
bool GISGridContourInterval(const TGISLayerPixel& Grid, double& Interval, double& Base);

// Band 1 of a grid rounded to Decimals decimal places (halves to even), then turned into
// polygons of connected cells of equal value (four-connected), each carrying its value in
// the float field ValueField; the rings simplified with Tolerance (topology kept, 0 for
// none). With IgnoreNoData the no-data cells form no polygon. Without SplitShapes the areas
// of one value become one shape of several parts. Polygons (fields and shapes replaced) is
// in the grid's coordinate system.
TGISGridOutcome GISGridPolygons(const TGISLayerPixel& Grid, qint32 Decimals, double Tolerance, bool IgnoreNoData,
                                bool SplitShapes, const QString& ValueField, TGISLayerVector& Polygons,
                                const TGISGridProgress& Progress = {});

// Rounds to Decimals decimal places, halves to even.
double GISRoundDecimals(double Value, qint32 Decimals);

// Band 1 of a grid cut to a polygon (the format library's warp with a cut line): the rings in
// the grid's coordinate system (the first the outer ring, the others holes), the result
// cropped to the polygon's extent at the grid's cell size, the cells outside the polygon
// no-data (the grid's no-data value, else -1e30). Out is replaced.
TGISGridOutcome GISCutGrid(const TGISLayerPixel& Grid, const QVector<QVector<QPointF>>& Rings, TGISLayerPixel& Out);

// The part of a web map service (a description as TGISLayerWeb::Open takes it) within
// Extent, given in the system EPSG (the service's own for 0), drawn into Width x Height cells
// (the format library's warp, bilinear, from the service's zoom level nearest that
// resolution; the tiles it needs are fetched then). Out is replaced by a colour layer of the
// service's bands over Extent; nothing is kept on failure (the reasons in the outcome).
TGISGridOutcome GISRenderWebService(const QString& Description, const TGIS_Extent& Extent, qint32 EPSG, qint32 Width,
                                    qint32 Height, TGISLayerPixel& Out, const TGISGridProgress& Progress = {});
