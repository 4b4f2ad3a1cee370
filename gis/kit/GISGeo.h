#pragma once
// Coordinate systems and geometry operations of the GIS layer. Only the files of gis/kit/
// that implement them include the headers of the coordinate library (PROJ) and of the
// geometry library (GEOS); everything above works on these routines.
//
// Coordinates always go easting first (longitude, then latitude for geographic systems),
// whatever axis order a system declares. Transformations are built once per pair of codes
// and thread and then reused; every thread has its own library contexts, so the routines
// may run in several threads at once.
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "gis/kit/GISKit.h"

// Coordinate systems by EPSG code

// The folder whose ".PRJ" files (WKT, no sub-folders, in name order) stand in for codes the
// coordinate library does not know. The program sets it to the configuration folder.
void GISSetPRJFolderProvider(std::function<QString()> Provider);
QString GISPRJFolder();
// Forgets the systems and transformations of the calling thread (after the ".PRJ" files changed).
void GISClearCoordinateCache();

// Whether the code names a system the coordinate library or a ".PRJ" file knows (0: none).
bool GISCoordinateSystemKnown(qint32 EPSG);
// The unit symbol of the code's system ("m", "ft", "deg" ...); empty for none or unknown.
QString GISEPSGUnitSymbol(qint32 EPSG);
// Whether the code's system is geographic (degrees).
bool GISCoordinateSystemGeographic(qint32 EPSG);
// The EPSG codes of every geographic system of the library, then of every projected one.
QList<qint32> GISCollectEPSGCodes();
// The names of the systems of the ".PRJ" files of Folder (name order), unknown ones left out.
QStringList GISPRJSystemNames(const QString& Folder);

// The target code of a transformation into the own geographic system of the source code.
inline constexpr qint32 GISOwnGeographicSystem = -1;

// Transforms Count points in place from Source to Target (GISOwnGeographicSystem: the
// geographic system that underlies Source). Z may be null. False, with nothing changed,
// when either system is unknown or no transformation exists; a single point the library
// cannot transform becomes NaN.
bool GISTransformPoints(qint32 Source, qint32 Target, double* X, double* Y, double* Z, qsizetype Count);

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
// ".geojson", ".gml", ".kml", ".mif", ".tab", ".sqlite", ".gpkg"); an existing file is
// replaced. EPSG 0 takes the layer's own code. Only shapes of OnlyType when it is not
// Unknown. Raises EQuarloError with the library's reasons.
void GISWriteVectorFile(const TGISLayerVector& Layer, const QString& Path, qint32 EPSG,
                        TGISShapeType OnlyType = TGISShapeType::Unknown);
// Stores the layer as table LayerName of the SQLite file (created when missing; a table of
// that name is replaced, the others stay).
void GISWriteSQLiteLayer(const TGISLayerVector& Layer, const QString& SQLiteFile, const QString& LayerName);
// The names of the layers of a vector file.
QStringList GISVectorLayerNames(const QString& Path);

// One sheet of an .xls workbook read through the format library's XLS driver: its name and
// its rows, each the texts of its cells from the first column (no header taken out).
struct TGISXLSSheet {
  QString Name;
  QList<QStringList> Rows;
};
// The sheets of an .xls workbook (the driver reads the older binary format only); a file that
// opens as none raises EQuarloError 19941 with the reason. At most AMaxCells cells are read.
QList<TGISXLSSheet> GISReadXLSWorkbook(const QString& Path, qsizetype AMaxCells = 50'000'000);
