#pragma once
// Geometry operations of the GIS layer. Only the files of gis/kit/ that implement them
// include the headers of the geometry library (GEOS); everything above works on these
// routines. Coordinate systems and the one cached conversion of points are those of
// graphics/pages/TG_CoordinateSystems.h, which every layer shares.
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "gis/kit/GISKit.h"
#include "gis/kit/GISReaderProcess.h"
#include "gis/kit/GISXLSForm.h"
#include "graphics/pages/TG_CoordinateSystems.h"

// Geometries as WKT text

// The WKT geometry transformed from Source to Target; nullopt when the text is no geometry
// or the transformation fails.
std::optional<QString> GISTransformWKT(const QString& WKT, qint32 Source, qint32 Target);
// The centroid of a WKT geometry; nullopt when the text is no geometry.
std::optional<QPointF> GISWKTCentroid(const QString& WKT);
// The shape of a WKT geometry (points, lines, polygons and their multi forms, Z dropped);
// nullopt when the text is no geometry or of another kind (curves, collections).
std::optional<TGISShape> GISShapeFromWKT(const QString& WKT);
QString GISShapeToWKT(const TGISShape& Shape);
// The shape as ISO WKB (little-endian, 2D) and back; empty bytes and nullopt as above.
QByteArray GISShapeToWKB(const TGISShape& Shape);
std::optional<TGISShape> GISShapeFromWKB(const QByteArray& WKB);

// Topology of shapes. A polygon shape's parts are rings: a ring inside the ring before it
// that is an outer ring is a hole, any other ring starts a polygon of its own.

enum class TGISCombine { Union, Intersection, Difference, SymmetricalDifference };

// The combination, nullopt when it is empty or the shapes are no valid geometries.
std::optional<TGISShape> GISCombine(const TGISShape& A, const TGISShape& B, TGISCombine Kind);
// The union of all shapes in one operation; nullopt for none.
std::optional<TGISShape> GISUnionAll(const QList<const TGISShape*>& Shapes);
std::optional<TGISShape> GISConvexHull(const TGISShape& Shape);
std::optional<TGISShape> GISBuffer(const TGISShape& Shape, double Distance);
bool GISIntersects(const TGISShape& A, const TGISShape& B);
// Whether A contains B.
bool GISContains(const TGISShape& A, const TGISShape& B);
// Whether the relation of A to B matches the DE-9IM pattern ("FF*FF****" ...).
bool GISRelate(const TGISShape& A, const TGISShape& B, const QString& Pattern);
// The centroid of a shape; its first point when it has no area or length.
QPointF GISCentroid(const TGISShape& Shape);
// The extent of the shape's points.
TGIS_Extent GISShapeExtent(const TGISShape& Shape);

// One shape prepared for many tests against others (much faster than one by one).
class TGISPreparedShape {
 public:
  explicit TGISPreparedShape(const TGISShape& Shape);
  ~TGISPreparedShape();
  TGISPreparedShape(const TGISPreparedShape&) = delete;
  TGISPreparedShape& operator=(const TGISPreparedShape&) = delete;
  bool Valid() const;
  bool Intersects(const TGISShape& Other) const;
  bool Contains(const TGISShape& Other) const;
  bool ContainsPoint(double X, double Y) const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// Writing vector layers

// Writes the layer as a file whose format follows the name's extension (".shp", ".json" or
// ".geojson", ".gml", ".kml", ".mif", ".tab", ".sqlite", ".gpkg", ".dxf"); an existing file
// is replaced. The coordinates are written as they are, EPSG names their system (0: the
// layer's own code); a KML file is always in WGS 84 (the format library converts them), a
// DXF drawing keeps the geometry only (no fields, no coordinate system). Only shapes of
// OnlyType when it is not Unknown. The new files are written beside the target and renamed
// over it (each part of a format of several files) only when the whole write succeeded; a
// failed write raises EQuarloError with the library's reasons and leaves the old file.
// A failed write of the GIS writers: EQuarloError 19306 ("The file %s could not be
// written.") with the file; its detail lines name the file (1708 "File:") and the layer
// (3834 "Layer", when given), then each reason on a line of its own.
[[noreturn]] void GISRaiseWriteError(const QString& AFile, const QString& ALayer, QStringList AReasons);
void GISWriteVectorFile(const TGISLayerVector& Layer, const QString& Path, qint32 EPSG,
                        TGISShapeType OnlyType = TGISShapeType::Unknown);
// Stores the layer as table LayerName of the SQLite file (created when missing; a table of
// that name is replaced, the others stay).
void GISWriteSQLiteLayer(const TGISLayerVector& Layer, const QString& SQLiteFile, const QString& LayerName);
// The names of the layers of a vector file.
QStringList GISVectorLayerNames(const QString& Path);

// The sheets of an .xls workbook (the driver reads the older binary format only). The
// workbook is read by the reader program QuarloXLSReader in a process of its own (started
// with an argument list, never a shell, under the limits of TGISXLSReaderLimits), so that a
// fault of the driver on a damaged file cannot reach this program. A file that opens as none,
// a reader that crashes, takes too long, runs out of its memory or writes too much, or an
// output that is not the reader's form, raises EQuarloError 19941 with the reason. At most
// AMaxCells cells are read (a row without cells counts as one).
QList<TGISXLSSheet> GISReadXLSWorkbook(const QString& Path, qsizetype AMaxCells = 50'000'000);

// The limits the workbook reader runs under (gis/kit/GISReaderProcess.h).
using TGISXLSReaderLimits = TGISReaderLimits;
TGISXLSReaderLimits GISXLSReaderLimits();
void GISSetXLSReaderLimits(const TGISXLSReaderLimits& ALimits);
// The reader program: the one set here when not empty (tests), else QuarloXLSReader beside
// the running program, else the one of this build.
QString GISXLSReaderProgram();
void GISSetXLSReaderProgram(const QString& AProgram);
