#pragma once
// The interpolators of our own over local neighbourhoods: ordinary kriging, thin-plate
// splines and the Gaussian heat map. Every cell takes only its nearest points (found by a
// k-d tree), so the work grows with the cells, not with cells times points. They compute
// Width x Height cells over Extent (row 0 at the top, each value at its cell's centre) on
// the caller's own copy of the points and touch nothing else, so they run on pool threads.
#include <QVector>

#include "gis/kit/GISKitGrid.h"

enum class TEGISSemivarianceModel : quint8 { Exponential, Gaussian, Spherical, Circular, Linear, PowerLaw };

// The number of nearest points a cell of kriging or splines is computed from (all points
// when there are fewer).
inline constexpr qint32 EGISInterpolationNeighbours = 24;

TGISGridOutcome EGISGridKriging(const QVector<TGISGridPoint>& Points, const TGIS_Extent& Extent, qint32 Width,
                                qint32 Height, TEGISSemivarianceModel Model, QVector<double>& Cells,
                                const TGISGridProgress& Progress = {});

// Tension regularises the system (0: the exact spline through every point).
TGISGridOutcome EGISGridSplines(const QVector<TGISGridPoint>& Points, const TGIS_Extent& Extent, qint32 Width,
                                qint32 Height, double Tension, QVector<double>& Cells,
                                const TGISGridProgress& Progress = {});

// A radius that lets the kernels of neighbouring points meet: twice the mean spacing of the
// points over their extent (the grid's extent when the points have no area), at least two
// cells of the grid.
double EGISEstimateHeatmapRadius(const QVector<TGISGridPoint>& Points, const TGIS_Extent& Extent, qint32 Width,
                                 qint32 Height);

// Sum over the points within Radius of weight * exp(-d^2 / (2 (Radius / 3)^2)); the weight
// is the point's value with UseValues, else 1.
TGISGridOutcome EGISGridHeatmap(const QVector<TGISGridPoint>& Points, const TGIS_Extent& Extent, qint32 Width,
                                qint32 Height, double Radius, bool UseValues, QVector<double>& Cells,
                                const TGISGridProgress& Progress = {});
