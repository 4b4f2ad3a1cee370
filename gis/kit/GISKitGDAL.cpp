// The layers read through the format library: the only place that includes its headers.
#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QAtomicInteger>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QMutex>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CNumericLocale.h"
#include "gis/kit/GISExtentUnion.h"
#include "gis/kit/GISGeo.h"
#include "gis/kit/GISKit.h"

namespace {

// Reads vector and raster data through GDAL into the kit's own layer objects, writes vector
// layers, and fetches pictures from web map services. The Open functions lead to ReadVector or
// ReadPixel, which copy everything out before the dataset is closed, so a layer holds no GDAL
// handle. Drivers are registered once, on first use, and a TErrorCollector gathers the library's
// messages for the length of an operation. Failed reads leave as a layer error and failed writes
// through GISRaiseWriteError, while TGISLayerWeb::Fetch returns false and keeps the reason in
// LastError.
void EnsureRegistered() {
  static const bool registered = [] {
    GDALAllRegister();
    return true;
  }();
  (void)registered;
}

// Collects the format library's error messages of one operation instead of printing them.
class TErrorCollector {
 public:
  // The library keeps its handlers in a stack for each thread, so a collector must be created and
  // destroyed on the thread that makes the calls. While a second one is alive, messages go to that
  // one alone.
  TErrorCollector() { CPLPushErrorHandlerEx(&TErrorCollector::Handler, this); }
  ~TErrorCollector() { CPLPopErrorHandler(); }
  // Copying is ruled out because the library holds the address of this very object.
  TErrorCollector(const TErrorCollector&) = delete;
  TErrorCollector& operator=(const TErrorCollector&) = delete;

  bool Failed() const { return FFailed; }
  QStringList Lines() const { return FLines; }
  void Add(const QString& line) { FLines.append(line); }

 private:
  static void CPL_STDCALL Handler(CPLErr cls, CPLErrorNum, const char* msg) {
    auto* self = static_cast<TErrorCollector*>(CPLGetErrorHandlerUserData());
    // Warnings and debug messages are ignored, so only a failure or worse marks the operation as
    // failed.
    if (!self || cls < CE_Failure) return;
    self->FFailed = true;
    // A damaged file can raise a message for every feature. The list stops at 20, but the flag
    // above is set regardless.
    if (self->FLines.size() < 20) self->FLines.append(QString::fromUtf8(msg ? msg : ""));
  }
  bool FFailed = false;
  QStringList FLines;
};

[[noreturn]] void RaiseLayerError(const QString& caption, QStringList reasons) {
  EQuarloError error = EQuarloError::CreateResFmt(QX_GISLayerNotCreated, {caption});
  // Cleaned before the message is put in front, so the list begins with the error's own text even
  // when no reason is left.
  reasons.removeAll(QString());
  reasons.removeDuplicates();
  reasons.prepend(error.Message());
  error.SetErrors(reasons);
  throw error;
}

// Files written to the format library's memory file system for the length of one open.
class TMemoryFiles {
 public:
  TMemoryFiles() {
    // The memory file system is shared by the whole process, so each instance gets a folder of its
    // own. Two opens of files with the same name at the same time do not meet.
    static QAtomicInteger<quint64> counter;
    FFolder = QStringLiteral("/vsimem/quarlo_gis_%1").arg(counter.fetchAndAddRelaxed(1));
  }
  ~TMemoryFiles() {
    for (const QByteArray& path : FPaths) VSIUnlink(path.constData());
  }
  TMemoryFiles(const TMemoryFiles&) = delete;
  TMemoryFiles& operator=(const TMemoryFiles&) = delete;

  QString Add(const QString& fileName, const QByteArray& bytes) {
    // Only the bare name is kept, so the main file and its sidecars land in the same folder, where
    // a driver looks for them.
    const QString name = QFileInfo(fileName).fileName();
    const QByteArray path = (FFolder + u'/' + (name.isEmpty() ? QStringLiteral("layer") : name)).toUtf8();
    // The final FALSE leaves ownership of the buffer with the caller: the library reads the bytes
    // in place, so they must outlive this object.
    VSILFILE* f = VSIFileFromMemBuffer(path.constData(),
                                       reinterpret_cast<GByte*>(const_cast<char*>(bytes.constData())),
                                       vsi_l_offset(bytes.size()), FALSE);
    if (f) {
      // Closing the handle does not remove the file, which stays until VSIUnlink in the
      // destructor.
      VSIFCloseL(f);
      FPaths.append(path);
    }
    return QString::fromUtf8(path);
  }

 private:
  QString FFolder;
  QList<QByteArray> FPaths;
};

// Tries three ways in turn and returns 0 when none gives a code: the code the system carries, the
// library's own identification, and a search for similar known systems.
qint32 EPSGOf(OGRSpatialReferenceH srs) {
  if (!srs) return 0;
  auto code = [](OGRSpatialReferenceH s) -> qint32 {
    const char* name = OSRGetAuthorityName(s, nullptr);
    const char* value = OSRGetAuthorityCode(s, nullptr);
    if (name && value && QByteArray(name).compare("EPSG", Qt::CaseInsensitive) == 0)
      return QByteArray(value).toInt();
    return 0;
  };
  if (qint32 c = code(srs)) return c;
  // Identification writes the code it finds into its argument, so it works on a clone and the
  // layer's own system stays as it was.
  OGRSpatialReferenceH clone = OSRClone(srs);
  qint32 result = 0;
  if (clone && OSRAutoIdentifyEPSG(clone) == OGRERR_NONE) result = code(clone);
  if (clone) OSRDestroySpatialReference(clone);
  if (result) return result;
  int count = 0;
  int* confidence = nullptr;
  OGRSpatialReferenceH* matches = OSRFindMatches(srs, nullptr, &count, &confidence);
  // The matches come with the best one first. Below a confidence of 90 the system is left without
  // a code instead of taking one that may be wrong.
  if (matches && count > 0 && confidence && confidence[0] >= 90) result = code(matches[0]);
  if (matches) OSRFreeSRSArray(matches);
  CPLFree(confidence);
  return result;
}

TGISFieldType FieldTypeOf(OGRFieldDefnH defn) {
  switch (OGR_Fld_GetType(defn)) {
    case OFTInteger:
    case OFTInteger64:
      // Both integer widths become Number, which ValueOf reads as 64 bits. A Boolean is stored as
      // an integer and recognised only by its subtype.
      return OGR_Fld_GetSubType(defn) == OFSTBoolean ? TGISFieldType::Boolean : TGISFieldType::Number;
    case OFTReal:
      return TGISFieldType::Float;
    case OFTDate:
    case OFTDateTime:
      return TGISFieldType::Date;
    default:
      // Times, lists and binary fields have no type of their own here and are read as the text the
      // library makes of them.
      return TGISFieldType::String;
  }
}

void AddPoint(QVector<QPointF>& part, TGIS_Extent& extent, bool& first, double x, double y) {
  part.append(QPointF(x, y));
  // The first point replaces whatever the extent held before, so its initial value cannot stretch
  // the box. The flag runs on through all parts of a shape, and if it is still true afterwards the
  // geometry had no point.
  if (first) {
    extent = {x, y, x, y};
    first = false;
  } else {
    extent.XMin = std::min(extent.XMin, x);
    extent.YMin = std::min(extent.YMin, y);
    extent.XMax = std::max(extent.XMax, x);
    extent.YMax = std::max(extent.YMax, y);
  }
}

// The parts of a geometry; the rings of each polygon after its first are its holes, so a
// multipolygon keeps its polygons as the file gives them.
void AddParts(OGRGeometryH g, TGISShape& shape, bool& first, int depth = 0, bool hole = false) {
  // Limits the recursion on collections nested within collections.
  if (!g || depth > 8) return;
  const OGRwkbGeometryType type = wkbFlatten(OGR_G_GetGeometryType(g));
  const int subCount = OGR_G_GetGeometryCount(g);
  if (subCount > 0 && type != wkbLineString && type != wkbLinearRing) {
    // The hole flag comes from the ring's index within its own polygon. A multipolygon of two
    // polygons, the first with one hole, gives the flags false, true, false.
    for (int i = 0; i < subCount; ++i)
      AddParts(OGR_G_GetGeometryRef(g, i), shape, first, depth + 1, type == wkbPolygon && i > 0);
    return;
  }
  const int n = OGR_G_GetPointCount(g);
  QVector<QPointF> part;
  part.reserve(n);
  for (int i = 0; i < n; ++i) AddPoint(part, shape.Extent, first, OGR_G_GetX(g, i), OGR_G_GetY(g, i));
  // An empty member adds neither a part nor a flag, which keeps the two lists the same length.
  if (part.isEmpty()) return;
  shape.Parts.append(part);
  shape.PartIsHole.append(hole);
}

TGISShapeType ShapeTypeOf(OGRGeometryH g) {
  // Flattening drops the Z and M variants, so a 3D polygon is a polygon here. A geometry
  // collection becomes Unknown, although AddParts still gathers the parts in it.
  switch (wkbFlatten(OGR_G_GetGeometryType(g))) {
    case wkbPoint:
      return TGISShapeType::Point;
    case wkbMultiPoint:
      return TGISShapeType::MultiPoint;
    case wkbLineString:
    case wkbMultiLineString:
      return TGISShapeType::Arc;
    case wkbPolygon:
    case wkbMultiPolygon:
      return TGISShapeType::Polygon;
    default:
      return TGISShapeType::Unknown;
  }
}

QVariant ValueOf(OGRFeatureH f, int i, TGISFieldType type) {
  // An unset field and an explicit null both become a null value, distinct from 0 or an empty
  // text.
  if (!OGR_F_IsFieldSetAndNotNull(f, i)) return QVariant();
  switch (type) {
    case TGISFieldType::Number:
      return QVariant::fromValue<qint64>(OGR_F_GetFieldAsInteger64(f, i));
    case TGISFieldType::Boolean:
      return QVariant(OGR_F_GetFieldAsInteger(f, i) != 0);
    case TGISFieldType::Float:
      return QVariant(OGR_F_GetFieldAsDouble(f, i));
    case TGISFieldType::Date: {
      int y = 0, m = 0, d = 0, h = 0, min = 0, tz = 0;
      float s = 0;
      if (!OGR_F_GetFieldAsDateTimeEx(f, i, &y, &m, &d, &h, &min, &s, &tz)) return QVariant();
      const QDate date(y, m, d);
      // A date the calendar does not have, such as 30 February, is read as null and does not fail
      // the layer.
      if (!date.isValid()) return QVariant();
      if (OGR_Fld_GetType(OGR_F_GetFieldDefnRef(f, i)) == OFTDate) return QVariant(date);
      // Seconds are cut to whole ones: 12:30:15.9 becomes 12:30:15.
      return QVariant(QDateTime(date, QTime(h, min, int(s))));
    }
    default:
      return QVariant(QString::fromUtf8(OGR_F_GetFieldAsString(f, i)));
  }
}

std::unique_ptr<TGISLayerVector> ReadVector(const QString& path, const QString& caption) {
  EnsureRegistered();
  // Declared before the closer below, so it is destroyed after it and still catches messages
  // raised while the dataset closes.
  TErrorCollector errors;
  const QByteArray native = path.toUtf8();
  GDALDatasetH ds = GDALOpenEx(native.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (!ds) {
    QStringList lines = errors.Lines();
    lines.append(path);
    RaiseLayerError(caption, lines);
  }
  // Closes the dataset on every way out, including the exceptions RaiseLayerError throws from here
  // on.
  struct TClose {
    GDALDatasetH ds;
    ~TClose() { GDALClose(ds); }
  } close{ds};
  if (GDALDatasetGetLayerCount(ds) < 1) RaiseLayerError(caption, errors.Lines() << path);
  // Only the first layer of a file with several is read. GISVectorLayerNames lists them all.
  OGRLayerH layer = GDALDatasetGetLayer(ds, 0);
  auto result = std::make_unique<TGISLayerVector>();
  result->Caption = caption;
  result->Name = caption;
  result->Path = path;
  result->EPSG = EPSGOf(OGR_L_GetSpatialRef(layer));
  OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
  const int fieldCount = OGR_FD_GetFieldCount(defn);
  for (int i = 0; i < fieldCount; ++i) {
    OGRFieldDefnH fd = OGR_FD_GetFieldDefn(defn, i);
    result->Fields.append({QString::fromUtf8(OGR_Fld_GetNameRef(fd)), FieldTypeOf(fd), OGR_Fld_GetWidth(fd),
                           OGR_Fld_GetPrecision(fd)});
  }
  // A shapefile whose attribute table is there but unreadable opens without fields in the
  // format library: that loses every value, so it fails here.
  if (fieldCount == 0 && QByteArray(GDALGetDriverShortName(GDALGetDatasetDriver(ds))) == "ESRI Shapefile") {
    const QFileInfo shp(path);
    // Both spellings are tried because file names may be case-sensitive. When neither exists the
    // shapefile simply has no attribute table and loads without fields.
    for (const char* suffix : {".dbf", ".DBF"}) {
      // Only the last suffix is replaced, so "a.b.shp" looks for "a.b.dbf". The library's own stat
      // call is used because the path may lie in its memory file system.
      const QByteArray dbf = (shp.path() + u'/' + shp.completeBaseName() + QLatin1String(suffix)).toUtf8();
      VSIStatBufL stat;
      if (VSIStatL(dbf.constData(), &stat) == 0)
        RaiseLayerError(caption, errors.Lines() << QStringLiteral("The attribute table %1 cannot be read.")
                                                       .arg(QString::fromUtf8(dbf)));
    }
  }
  bool firstExtent = true;
  OGR_L_ResetReading(layer);
  while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
    TGISShape shape;
    shape.Uid = OGR_F_GetFID(f);
    shape.Values.reserve(fieldCount);
    // Values are stored in the order of Fields, so one index serves both.
    for (int i = 0; i < fieldCount; ++i) shape.Values.append(ValueOf(f, i, result->Fields[i].Type));
    if (OGRGeometryH g = OGR_F_GetGeometryRef(f)) {
      shape.ShapeType = ShapeTypeOf(g);
      bool first = true;
      AddParts(g, shape, first);
      // Hole flags mean something for polygons only, so the list is either empty or as long as
      // Parts.
      if (shape.ShapeType != TGISShapeType::Polygon) shape.PartIsHole.clear();
      // A geometry without points has no extent of its own and must not widen the layer's.
      if (!first) {
        GISAddToExtent(result->Extent, shape.Extent, firstExtent);
      }
    }
    OGR_F_Destroy(f);
    result->Shapes.append(std::move(shape));
    // Reading stops at the first failure. The test after the loop is needed as well, because a
    // failing read can also end the loop by returning no feature.
    if (errors.Failed()) break;
  }
  if (errors.Failed()) RaiseLayerError(caption, errors.Lines());
  // A file that reports more features than it yields has lost some of them.
  const GIntBig declared = OGR_L_GetFeatureCount(layer, FALSE);
  if (declared >= 0 && declared != GIntBig(result->Shapes.size()))
    RaiseLayerError(caption, errors.Lines() << QStringLiteral("%1 of %2 features read")
                                                   .arg(result->Shapes.size())
                                                   .arg(declared));
  return result;
}

std::unique_ptr<TGISLayerPixel> ReadPixel(const QString& path, const QString& caption) {
  EnsureRegistered();
  TErrorCollector errors;
  const QByteArray native = path.toUtf8();
  GDALDatasetH ds = GDALOpenEx(native.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (!ds) RaiseLayerError(caption, errors.Lines() << path);
  struct TClose {
    GDALDatasetH ds;
    ~TClose() { GDALClose(ds); }
  } close{ds};
  auto result = std::make_unique<TGISLayerPixel>();
  result->Caption = caption;
  result->Name = caption;
  result->Path = path;
  result->Width = GDALGetRasterXSize(ds);
  result->Height = GDALGetRasterYSize(ds);
  result->BandCount = GDALGetRasterCount(ds);
  // The first factor is widened so that the product is 64-bit: 50,000 x 50,000 cells in 3 bands
  // are 7,500,000,000, beyond 32 bits.
  const qint64 cells = qint64(result->Width) * result->Height * result->BandCount;
  if (result->Width <= 0 || result->Height <= 0 || result->BandCount <= 0)
    RaiseLayerError(caption, errors.Lines() << QStringLiteral("no cells"));
  if (cells > TGISLayerPixel::MaxCells)
    RaiseLayerError(caption, errors.Lines() << QStringLiteral("%1 x %2 x %3 cells are more than %4")
                                                   .arg(result->Width)
                                                   .arg(result->Height)
                                                   .arg(result->BandCount)
                                                   .arg(TGISLayerPixel::MaxCells));
  double gt[6] = {0, 1, 0, 0, 0, -1};
  // A raster without georeference is placed in cell units with its first row on top: 100 columns
  // by 50 rows cover x from 0 to 100 and y from 50 down to 0.
  if (GDALGetGeoTransform(ds, gt) != CE_None) {
    gt[0] = 0, gt[1] = 1, gt[2] = 0, gt[3] = result->Height, gt[4] = 0, gt[5] = -1;
  }
  // The extent below is computed from two opposite corners, which holds only for a raster parallel
  // to the axes with cells of some size.
  if (gt[2] != 0 || gt[4] != 0 || gt[1] == 0 || gt[5] == 0 || !std::isfinite(gt[0]) || !std::isfinite(gt[3]) ||
      !std::isfinite(gt[1]) || !std::isfinite(gt[5]))
    RaiseLayerError(caption, errors.Lines() << QStringLiteral("rotated or degenerate geotransform"));
  const double x0 = gt[0], x1 = gt[0] + gt[1] * result->Width;
  const double y0 = gt[3], y1 = gt[3] + gt[5] * result->Height;
  // The row step is usually negative, so the corners are sorted. From origin (1000, 2000) with
  // cells of 10 by -10, 50 columns and 20 rows cover x 1000 to 1500 and y 1800 to 2000.
  result->Extent = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  if (const char* wkt = GDALGetProjectionRef(ds); wkt && *wkt) {
    OGRSpatialReferenceH srs = OSRNewSpatialReference(wkt);
    result->EPSG = EPSGOf(srs);
    if (srs) OSRDestroySpatialReference(srs);
  }
  result->Cells.resize(cells);
  const qint64 bandCells = qint64(result->Width) * result->Height;
  for (int b = 1; b <= result->BandCount; ++b) {
    GDALRasterBandH band = GDALGetRasterBand(ds, b);
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
    result->HasNoData.append(hasNoData != 0);
    result->NoData.append(noData);
    // Bands lie one after the other, each row by row. With 100 x 50 cells band 2 starts at index
    // 5000.
    double* cellsOfBand = result->Cells.data() + (b - 1) * bandCells;
    // The buffer has the raster's own size, so nothing is resampled and cells are only converted
    // to double. The collector is asked as well, so an error reported beside a successful return
    // also fails the read.
    if (GDALRasterIO(band, GF_Read, 0, 0, result->Width, result->Height, cellsOfBand, result->Width,
                     result->Height, GDT_Float64, 0, 0) != CE_None ||
        errors.Failed())
      RaiseLayerError(caption, errors.Lines());
    // NaN stands for "nothing seen yet", so a band without a single usable cell ends with NaN as
    // both minimum and maximum.
    double lo = std::numeric_limits<double>::quiet_NaN(), hi = lo;
    for (qint64 i = 0; i < bandCells; ++i) {
      const double v = cellsOfBand[i];
      if (!std::isfinite(v) || (hasNoData && v == noData)) continue;
      if (std::isnan(lo) || v < lo) lo = v;
      if (std::isnan(hi) || v > hi) hi = v;
    }
    result->Minimum.append(lo);
    result->Maximum.append(hi);
  }
  // If several bands are marked as alpha, the last one is taken.
  for (int b = 1; b <= result->BandCount; ++b)
    if (GDALGetRasterColorInterpretation(GDALGetRasterBand(ds, b)) == GCI_AlphaBand) result->AlphaBand = b;
  // Only a single band of cells other than bytes makes a grid. A one-band byte raster does not,
  // nor does a raster with more bands.
  result->IsGrid = result->BandCount == 1 &&
                   GDALGetRasterDataType(GDALGetRasterBand(ds, 1)) != GDT_Byte;
  return result;
}

}  // namespace

std::unique_ptr<TGISLayerVector> TGISLayerVector::Open(const QString& Path, const QString& Caption) {
  const TCLibraryLocaleScope cLocale;
  return ReadVector(Path, Caption);
}

std::unique_ptr<TGISLayerVector> TGISLayerVector::OpenFromBytes(const QString& FileName, const QByteArray& Bytes,
                                                                const QMap<QString, QByteArray>& Sidecars,
                                                                const QString& Caption) {
  const TCLibraryLocaleScope cLocale;
  // Must live until ReadVector has returned, because the dataset reads from these memory files
  // while it is open.
  TMemoryFiles files;
  const QString path = files.Add(FileName, Bytes);
  // Each sidecar is stored under its own key, so a driver finds "roads.dbf" only if the main file
  // is called "roads.shp".
  for (auto it = Sidecars.cbegin(); it != Sidecars.cend(); ++it) files.Add(it.key(), it.value());
  auto layer = ReadVector(path, Caption);
  // The memory path is gone once this function returns, so the layer gets the name the caller
  // knows.
  layer->Path = FileName;
  return layer;
}

std::unique_ptr<TGISLayerPixel> TGISLayerPixel::Open(const QString& Path, const QString& Caption) {
  const TCLibraryLocaleScope cLocale;
  return ReadPixel(Path, Caption);
}

std::unique_ptr<TGISLayerPixel> TGISLayerPixel::OpenFromBytes(const QString& FileName, const QByteArray& Bytes,
                                                              const QString& Caption) {
  const TCLibraryLocaleScope cLocale;
  TMemoryFiles files;
  // The cells are copied into the layer during this call, so the caller's bytes are not needed
  // afterwards.
  auto layer = ReadPixel(files.Add(FileName, Bytes), Caption);
  layer->Path = FileName;
  return layer;
}

// Writing vector layers

namespace {

struct TDriverChoice {
  const char* Driver = nullptr;
  QList<QByteArray> Options;
  // The files a format keeps beside its main file (same base name): those an earlier file
  // left and the new write did not make again are removed once the new files are in place,
  // so that no part of the old file stays with the new one.
  QStringList Sidecars = {};
  // Whether the format stores the layer's fields (a drawing keeps the geometry only).
  bool KeepsFields = true;
};

// Chosen by the last suffix without regard to case. An unknown suffix returns a choice with a null
// Driver, which the caller must test.
TDriverChoice DriverForPath(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == u"shp")
    return {"ESRI Shapefile", {}, {"shx", "dbf", "prj", "cpg", "qix", "sbn", "sbx", "qmd"}};
  if (ext == u"json" || ext == u"geojson") return {"GeoJSON", {}};
  if (ext == u"gml") return {"GML", {}, {"xsd", "gfs"}};
  if (ext == u"kml") return {"KML", {}};
  if (ext == u"mif") return {"MapInfo File", {"FORMAT=MIF"}, {"mid"}};
  if (ext == u"tab") return {"MapInfo File", {}, {"dat", "map", "id", "ind"}};
  if (ext == u"dxf") return {"DXF", {}, {}, false};
  if (ext == u"sqlite") return {"SQLite", {}};
  if (ext == u"gpkg") return {"GPKG", {}};
  return {};
}

// Lines and polygons are declared as their multi types, so that shapes of one part and of several
// fit in the same layer. WriteLayer converts each geometry to match.
OGRwkbGeometryType GeometryTypeOf(TGISShapeType type) {
  switch (type) {
    case TGISShapeType::Point:
      return wkbPoint;
    case TGISShapeType::MultiPoint:
      return wkbMultiPoint;
    case TGISShapeType::Arc:
      return wkbMultiLineString;
    case TGISShapeType::Polygon:
      return wkbMultiPolygon;
    default:
      return wkbUnknown;
  }
}

// Options as the format library takes them: a null-ended array of "NAME=VALUE" texts.
class TOptions {
 public:
  // The pointers refer to the bytes held in FTexts, so the array is valid only as long as this
  // object.
  explicit TOptions(const QList<QByteArray>& options) : FTexts(options) {
    for (const QByteArray& o : FTexts) FPointers.push_back(const_cast<char*>(o.constData()));
    FPointers.push_back(nullptr);
  }
  char** Get() { return FPointers.data(); }

 private:
  QList<QByteArray> FTexts;
  std::vector<char*> FPointers;
};

// The type of number field K where a format has no 64-bit integers: integer while every
// value fits into 32 bits, else real.
OGRFieldType NumberFieldWithout64Bits(const TGISLayerVector& layer, qsizetype k) {
  // One value out of range makes the whole column real: a single 3,000,000,000 is enough. Nulls do
  // not count, and value() gives an invalid variant where a row is too short.
  for (const TGISShape& s : layer.Shapes) {
    const QVariant v = s.Values.value(k);
    if (!v.isValid() || v.isNull()) continue;
    const qint64 n = v.toLongLong();
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) return OFTReal;
  }
  return OFTInteger;
}

// What a write goes to: the file and the layer written into it (the layer's caption, else
// the name it is written under).
struct TWriteTarget {
  QString File;
  QString Layer;
};

[[noreturn]] void RaiseWriteError(const TWriteTarget& target, const QStringList& reasons) {
  GISRaiseWriteError(target.File, target.Layer, reasons);
}

void CheckWrite(bool ok, TErrorCollector& errors, const TWriteTarget& target) {
  // Fails on the result of the call just made or on an error collected earlier in the operation,
  // so a message that went unnoticed then surfaces at the next check.
  if (ok && !errors.Failed()) return;
  QStringList lines = errors.Lines();
  lines.removeAll(QString());
  RaiseWriteError(target, lines.isEmpty() ? QStringList{QStringLiteral("write failed")} : lines);
}

// The number of features written.
qint64 WriteLayer(GDALDatasetH ds, const TGISLayerVector& layer, const QByteArray& layerName, qint32 epsg,
                  TGISShapeType onlyType, const QList<QByteArray>& layerOptions, TErrorCollector& errors,
                  const TWriteTarget& target, bool keepsFields = true) {
  OGRSpatialReferenceH srs = nullptr;
  if (epsg > 0) {
    srs = OSRNewSpatialReference(nullptr);
    // Keeps x as longitude or easting and y as latitude or northing, whatever axis order the EPSG
    // entry defines. Without it, geographic coordinates could be written swapped.
    OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
    if (OSRImportFromEPSG(srs, epsg) != OGRERR_NONE) {
      OSRDestroySpatialReference(srs);
      srs = nullptr;
    }
  }
  TGISShapeType type = onlyType;
  if (type == TGISShapeType::Unknown) {
    // Looks for one type shared by the shapes that have a geometry. Arc, Unknown, Arc gives Arc,
    // while Arc and Point give Unknown, which creates a layer that takes geometries of different
    // types.
    for (const TGISShape& s : layer.Shapes)
      if (s.ShapeType != TGISShapeType::Unknown) {
        if (type == TGISShapeType::Unknown) type = s.ShapeType;
        else if (type != s.ShapeType) type = TGISShapeType::Unknown;
        if (type == TGISShapeType::Unknown) break;
      }
  }
  TOptions options(layerOptions);
  OGRLayerH out = GDALDatasetCreateLayer(ds, layerName.constData(), srs, GeometryTypeOf(type), options.Get());
  if (srs) OSRDestroySpatialReference(srs);
  CheckWrite(out != nullptr, errors, target);
  // Where each field of the layer went: formats with fields of their own (a placemark's name
  // in KML) take a field of that name into theirs.
  std::vector<int> targetIndex;
  // A format without 64-bit integers (MapInfo) takes a number field as an integer when every
  // value fits into 32 bits, else as a real.
  const char* types = GDALGetMetadataItem(GDALGetDatasetDriver(ds), GDAL_DMD_CREATIONFIELDDATATYPES, nullptr);
  // A driver that states no list is taken to have 64-bit integers. Splitting into words keeps a
  // plain "Integer" from passing as "Integer64".
  const bool hasInteger64 = !types || QByteArray(types).split(' ').contains("Integer64");
  // For a format that keeps geometry only, this 0 makes both field loops do nothing.
  const qsizetype writtenFields = keepsFields ? layer.Fields.size() : 0;
  for (qsizetype k = 0; k < writtenFields; ++k) {
    const TGISField& field = layer.Fields[k];
    OGRFieldType ft = OFTString;
    OGRFieldSubType sub = OFSTNone;
    switch (field.Type) {
      case TGISFieldType::Number:
        ft = hasInteger64 ? OFTInteger64 : NumberFieldWithout64Bits(layer, k);
        break;
      case TGISFieldType::Float:
        ft = OFTReal;
        break;
      case TGISFieldType::Boolean:
        ft = OFTInteger;
        sub = OFSTBoolean;
        break;
      case TGISFieldType::Date:
        ft = OFTDate;
        break;
      default:
        break;
    }
    OGRFieldDefnH fd = OGR_Fld_Create(field.Name.toUtf8().constData(), ft);
    OGR_Fld_SetSubType(fd, sub);
    // A number written as a real takes the width its digits need.
    if (field.Width > 0 && !(field.Type == TGISFieldType::Number && ft == OFTReal)) OGR_Fld_SetWidth(fd, field.Width);
    if (field.Decimals > 0) OGR_Fld_SetPrecision(fd, field.Decimals);
    // The count before and after shows whether the driver added a field. The index is taken from
    // the count because the name may change on the way: a shapefile cuts field names to 10
    // characters. Only when nothing was added is the field looked up by name, and -1 then means it
    // has no place.
    const int before = OGR_FD_GetFieldCount(OGR_L_GetLayerDefn(out));
    const OGRErr err = OGR_L_CreateField(out, fd, TRUE);
    OGR_Fld_Destroy(fd);
    CheckWrite(err == OGRERR_NONE, errors, target);
    OGRFeatureDefnH now = OGR_L_GetLayerDefn(out);
    targetIndex.push_back(OGR_FD_GetFieldCount(now) > before ? OGR_FD_GetFieldCount(now) - 1
                                                            : OGR_FD_GetFieldIndex(now, field.Name.toUtf8().constData()));
  }
  OGRFeatureDefnH defn = OGR_L_GetLayerDefn(out);
  const int fieldCount = int(writtenFields);
  // Formats without transactions write each shape at once; a commit that fails is an error
  // of the write.
  const bool inTransaction = OGR_L_StartTransaction(out) == OGRERR_NONE;
  qint64 written = 0;
  for (const TGISShape& shape : layer.Shapes) {
    // The filter also leaves out shapes without geometry. The count is raised after it, because
    // CheckWrittenFile compares it with what the new file yields.
    if (onlyType != TGISShapeType::Unknown && shape.ShapeType != onlyType) continue;
    ++written;
    OGRFeatureH f = OGR_F_Create(defn);
    for (int k = 0; k < fieldCount; ++k) {
      const QVariant v = shape.Values.value(k);
      const int i = targetIndex[size_t(k)];
      // A null value, or a field without a place in the target, stays unset in the feature.
      if (i < 0 || !v.isValid() || v.isNull()) continue;
      switch (layer.Fields[k].Type) {
        case TGISFieldType::Number:
          // Asks for the type the field really has in the new layer, which may be real though the
          // kit's field is a number.
          if (OGR_Fld_GetType(OGR_FD_GetFieldDefn(defn, i)) == OFTReal)
            OGR_F_SetFieldDouble(f, i, double(v.toLongLong()));
          else
            OGR_F_SetFieldInteger64(f, i, v.toLongLong());
          break;
        case TGISFieldType::Float:
          OGR_F_SetFieldDouble(f, i, v.toDouble());
          break;
        case TGISFieldType::Boolean:
          OGR_F_SetFieldInteger(f, i, v.toBool() ? 1 : 0);
          break;
        case TGISFieldType::Date: {
          const QDate d = v.toDate();
          // The time of day is written as zero because the field was created as a plain date. An
          // invalid date leaves the field unset.
          if (d.isValid()) OGR_F_SetFieldDateTime(f, i, d.year(), d.month(), d.day(), 0, 0, 0, 0);
          break;
        }
        default:
          OGR_F_SetFieldString(f, i, v.toString().toUtf8().constData());
      }
    }
    const QByteArray wkt = GISShapeToWKT(shape).toUtf8();
    // A shape without geometry is still written, with its values alone.
    if (!wkt.isEmpty()) {
      OGRGeometryH g = nullptr;
      // The parser moves this pointer along the text, so it gets a variable of its own.
      char* cursor = const_cast<char*>(wkt.constData());
      if (OGR_G_CreateFromWkt(&cursor, nullptr, &g) == OGRERR_NONE && g) {
        // OGR_G_ForceTo takes over the geometry passed in and returns the one to use, so the old
        // handle must not be touched again. A single line becomes a multi line with one member.
        if (type == TGISShapeType::Polygon || type == TGISShapeType::Arc) g = OGR_G_ForceTo(g, GeometryTypeOf(type), nullptr);
        // The feature now owns the geometry and frees it, so it is not destroyed here.
        OGR_F_SetGeometryDirectly(f, g);
      }
    }
    const OGRErr err = OGR_L_CreateFeature(out, f);
    // Destroyed before the check, so that the feature is freed even when the check throws.
    OGR_F_Destroy(f);
    CheckWrite(err == OGRERR_NONE, errors, target);
  }
  if (inTransaction) CheckWrite(OGR_L_CommitTransaction(out) == OGRERR_NONE, errors, target);
  CheckWrite(OGR_L_SyncToDisk(out) == OGRERR_NONE, errors, target);
  return written;
}

}  // namespace

namespace {

// Several drivers do not notice a write that did not reach the disk (the disk full): the new
// file is read back whole before it takes the target's place, and it must yield every
// feature written (a drawing may split a shape of several parts into one entity each).
void CheckWrittenFile(const QString& file, qint64 written, bool oneFeatureEach, const TWriteTarget& target) {
  // A collector of its own, so that only errors of reading back count here and they do not mix
  // with those of the write.
  TErrorCollector errors;
  GDALDatasetH ds =
      GDALOpenEx(file.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (!ds) RaiseWriteError(target, errors.Lines() << QStringLiteral("the written file cannot be read"));
  qint64 count = 0;
  if (GDALDatasetGetLayerCount(ds) > 0) {
    OGRLayerH layer = GDALDatasetGetLayer(ds, 0);
    OGR_L_ResetReading(layer);
    while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
      ++count;
      OGR_F_Destroy(f);
      if (errors.Failed()) break;
    }
  }
  GDALClose(ds);
  // A drawing may give more entities than shapes: 3 shapes, one of them in two parts, may come
  // back as 4. Formats that keep fields must return exactly as many features as were written.
  if (errors.Failed() || count < written || (oneFeatureEach && count != written)) {
    QStringList lines = errors.Lines();
    lines.removeAll(QString());
    lines.append(QStringLiteral("%1 of %2 objects written").arg(count).arg(written));
    RaiseWriteError(target, lines);
  }
}

}  // namespace

void GISRaiseWriteError(const QString& AFile, const QString& ALayer, QStringList AReasons) {
  constexpr quint16 QX_GISFileNotWritten = 19306;  // "The file %s could not be written."
  constexpr quint16 QX_FileLabel = 1708;           // "File:"
  constexpr quint16 QX_LayerLabel = 3834;          // "Layer"
  const QString file = QDir::toNativeSeparators(AFile);
  EQuarloError error = EQuarloError::CreateResFmt(QX_GISFileNotWritten, {file}, EC_IOError);
  AReasons.removeAll(QString());
  AReasons.removeDuplicates();
  // The order is fixed: the message, the file, the layer if it has a name, then the cleaned
  // reasons.
  QStringList lines{error.Message(), BaseResStr(QX_FileLabel) + u' ' + file};
  if (!ALayer.isEmpty()) lines << BaseResStr(QX_LayerLabel) + QStringLiteral(": ") + ALayer;
  lines << AReasons;
  error.SetErrors(lines);
  throw error;
}

void GISWriteVectorFile(const TGISLayerVector& Layer, const QString& Path, qint32 EPSG, TGISShapeType OnlyType) {
  const TCLibraryLocaleScope cLocale;
  EnsureRegistered();
  TErrorCollector errors;
  const QFileInfo target(Path);
  const TWriteTarget to{Path, !Layer.Caption.isEmpty() ? Layer.Caption : target.completeBaseName()};
  const TDriverChoice choice = DriverForPath(Path);
  // The driver is missing either because the suffix is unknown or because this build of the
  // library lacks the format.
  GDALDriverH driver = choice.Driver ? GDALGetDriverByName(choice.Driver) : nullptr;
  if (!driver) RaiseWriteError(to, {QStringLiteral("no vector format for this file name")});
  const QString folder = target.absolutePath();
  if (!QFileInfo(folder).isDir()) RaiseWriteError(to, {QStringLiteral("the folder does not exist")});
  if (target.isDir()) RaiseWriteError(to, {QStringLiteral("a folder of that name is there")});
  // The new files are written into a folder of their own beside the target, under the
  // target's own file name (so that the parts name each other as they will be named), and
  // take the target's place only when all of them are written: a failed write leaves the
  // old file as it was.
  QTemporaryDir work(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".new-XXXXXX"));
  // Lying beside the target, the folder is on the same file system, so the renames below need not
  // copy data. It is deleted with its contents when this function ends, also after a failure.
  if (!work.isValid()) RaiseWriteError(to, {work.errorString()});
  const QString newPath = work.filePath(target.fileName());
  const QByteArray native = newPath.toUtf8();
  TOptions options(choice.Options);
  GDALDatasetH ds = GDALCreate(driver, native.constData(), 0, 0, 0, GDT_Unknown, options.Get());
  CheckWrite(ds != nullptr, errors, to);
  qint64 written = 0;
  // The dataset must be closed before the exception leaves, as its files lie in the folder that is
  // deleted on the way out.
  try {
    const QByteArray name = target.completeBaseName().toUtf8();
    // A code passed by the caller takes precedence, and with 0 the layer's own is used. The
    // coordinates are written as they are in either case.
    written = WriteLayer(ds, Layer, name, EPSG > 0 ? EPSG : Layer.EPSG, OnlyType, {}, errors, to, choice.KeepsFields);
  } catch (...) {
    GDALClose(ds);
    throw;
  }
  GDALClose(ds);
  // Formats that write their file when it is closed report their failures here.
  CheckWrite(true, errors, to);
  QStringList made = QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  // A driver may write the main file's extension in its own case ("a.SHP" as "a.shp"): the
  // main file gets the target's name.
  const auto main = std::find_if(made.cbegin(), made.cend(), [&](const QString& f) {
    return f.compare(target.fileName(), Qt::CaseInsensitive) == 0;
  });
  if (main == made.cend()) RaiseWriteError(to, {QStringLiteral("the format wrote no file of this name")});
  const QString mainMade = *main;
  CheckWrittenFile(work.filePath(mainMade), written, choice.KeepsFields, to);
  made.removeAll(mainMade);
  // The parts beside the main file first, the main file last.
  QList<QPair<QString, QString>> moves;
  // Parts keep the names the driver gave them, while the main file is renamed to the target's
  // exact spelling.
  for (const QString& part : std::as_const(made)) moves.append({part, part});
  moves.append({mainMade, target.fileName()});
  made.append(target.fileName());
  // Inside the loop the name "to" stands for the destination path and hides the write target, so
  // the layer's name is taken out first.
  const QString layerName = to.Layer;
  for (const auto& [part, name] : std::as_const(moves)) {
    const QByteArray from = QFile::encodeName(work.filePath(part));
    const QByteArray to = QFile::encodeName(folder + u'/' + name);
    if (::rename(from.constData(), to.constData()) != 0)
      RaiseWriteError({folder + u'/' + name, layerName}, {QString::fromLocal8Bit(std::strerror(errno))});
  }
  // Compared in lower case, so that a part just written as "a.DBF" is not taken for a leftover of
  // the old file.
  QSet<QString> madeLower;
  for (const QString& part : made) madeLower.insert(part.toLower());
  const QString base = target.completeBaseName();
  for (const QString& old : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QFileInfo oldInfo(old);
    // The base name must match exactly. After writing roads.shp without a projection an old
    // roads.prj is removed, but roads.txt stays because its suffix is not listed, and
    // roads.shp.xml because its base name is "roads.shp".
    if (oldInfo.completeBaseName() != base || madeLower.contains(old.toLower())) continue;
    if (choice.Sidecars.contains(oldInfo.suffix().toLower())) QFile::remove(folder + u'/' + old);
  }
}

// Works on the database in place, without a temporary copy: a layer of the same name is replaced
// and the others stay. The file is created if it is not there.
void GISWriteSQLiteLayer(const TGISLayerVector& Layer, const QString& SQLiteFile, const QString& LayerName) {
  const TCLibraryLocaleScope cLocale;
  EnsureRegistered();
  TErrorCollector errors;
  const TWriteTarget to{SQLiteFile, !Layer.Caption.isEmpty() ? Layer.Caption : LayerName};
  const QByteArray native = SQLiteFile.toUtf8();
  GDALDatasetH ds = nullptr;
  VSIStatBufL stat;
  // An empty file is treated like a missing one, since it holds no database that could be opened
  // for update.
  if (VSIStatL(native.constData(), &stat) == 0 && stat.st_size > 0) {
    ds = GDALOpenEx(native.constData(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, nullptr, nullptr, nullptr);
  } else {
    GDALDriverH driver = GDALGetDriverByName("SQLite");
    ds = driver ? GDALCreate(driver, native.constData(), 0, 0, 0, GDT_Unknown, nullptr) : nullptr;
  }
  CheckWrite(ds != nullptr, errors, to);
  const QByteArray name = LayerName.toUtf8();
  try {
    // Runs backwards because deleting a layer shifts the index of those after it.
    for (int i = GDALDatasetGetLayerCount(ds) - 1; i >= 0; --i)
      if (QByteArray(OGR_L_GetName(GDALDatasetGetLayer(ds, i))).compare(name, Qt::CaseInsensitive) == 0)
        CheckWrite(GDALDatasetDeleteLayer(ds, i) == OGRERR_NONE, errors, to);
    // The table keeps its name as given ("L_17"), not laundered to lower case.
    WriteLayer(ds, Layer, name, Layer.EPSG, TGISShapeType::Unknown, {"LAUNDER=NO"}, errors, to);
  } catch (...) {
    GDALClose(ds);
    throw;
  }
  GDALClose(ds);
  const bool closed = true;
  // The driver may write its last data on closing, so the collector is asked once more afterwards.
  CheckWrite(closed, errors, to);
}

QStringList GISVectorLayerNames(const QString& Path) {
  const TCLibraryLocaleScope cLocale;
  EnsureRegistered();
  TErrorCollector errors;
  QStringList names;
  GDALDatasetH ds = GDALOpenEx(Path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  // A file that does not open gives an empty list. The collector keeps the library's messages from
  // being printed, and they are then dropped.
  if (!ds) return names;
  for (int i = 0; i < GDALDatasetGetLayerCount(ds); ++i)
    names.append(QString::fromUtf8(OGR_L_GetName(GDALDatasetGetLayer(ds, i))));
  GDALClose(ds);
  return names;
}

// Web map services

namespace {

// A GDAL dataset handle is an untyped pointer, so the smart pointer holds void and this closer
// supplies the call that releases it.
struct TDatasetCloser {
  void operator()(void* ds) const {
    if (ds) GDALClose(static_cast<GDALDatasetH>(ds));
  }
};
using TDatasetPtr = std::unique_ptr<void, TDatasetCloser>;

TDatasetPtr OpenWebDataset(const QString& description, TErrorCollector& /*errors*/) {
  EnsureRegistered();
  const QByteArray native = description.toUtf8();
  return TDatasetPtr(GDALOpenEx(native.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
}

}  // namespace

// Reads only the service's description (bands, extent, coordinate system) and no cells. The
// dataset is closed on return, and Fetch opens it again from Path, so Path must keep the full
// description.
std::unique_ptr<TGISLayerWeb> TGISLayerWeb::Open(const QString& Description, const QString& Caption) {
  const TCLibraryLocaleScope cLocale;
  TErrorCollector errors;
  TDatasetPtr ds = OpenWebDataset(Description, errors);
  if (!ds) RaiseLayerError(Caption, errors.Lines());
  GDALDatasetH h = static_cast<GDALDatasetH>(ds.get());
  auto result = std::make_unique<TGISLayerWeb>();
  result->Caption = Caption;
  result->Name = Caption;
  result->Path = Description;
  result->BandCount = GDALGetRasterCount(h);
  double gt[6] = {0, 1, 0, 0, 0, -1};
  const int w = GDALGetRasterXSize(h), hgt = GDALGetRasterYSize(h);
  // Unlike ReadPixel there is no fallback to cell units: a service without a place on the map
  // could not be asked for a window.
  if (result->BandCount <= 0 || w <= 0 || hgt <= 0 || GDALGetGeoTransform(h, gt) != CE_None || gt[2] != 0 ||
      gt[4] != 0 || gt[1] == 0 || gt[5] == 0)
    RaiseLayerError(Caption, errors.Lines() << QStringLiteral("the service has no usable extent"));
  const double x0 = gt[0], x1 = gt[0] + gt[1] * w, y0 = gt[3], y1 = gt[3] + gt[5] * hgt;
  result->Extent = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  if (const char* wkt = GDALGetProjectionRef(h); wkt && *wkt) {
    OGRSpatialReferenceH srs = OSRNewSpatialReference(wkt);
    result->EPSG = EPSGOf(srs);
    if (srs) OSRDestroySpatialReference(srs);
  }
  for (int b = 1; b <= result->BandCount; ++b)
    if (GDALGetRasterColorInterpretation(GDALGetRasterBand(h, b)) == GCI_AlphaBand) result->AlphaBand = b;
  return result;
}

bool TGISLayerWeb::Fetch(const TGIS_Extent& Window, qint32 AWidth, qint32 AHeight) {
  const TCLibraryLocaleScope cLocale;
  constexpr qint32 kMaxSide = 8192;
  const TGIS_Extent window{std::max(Window.XMin, Extent.XMin), std::max(Window.YMin, Extent.YMin),
                           std::min(Window.XMax, Extent.XMax), std::min(Window.YMax, Extent.YMax)};
  // Written as a negated comparison so that a NaN bound is refused too. A window entirely outside
  // the service's extent returns false here and leaves LastError as it was.
  if (!(window.XMax > window.XMin && window.YMax > window.YMin) || AWidth <= 0 || AHeight <= 0) return false;
  // A request for 10,000 cells is cut to 8192, so a caller must take the real size from Width and
  // Height.
  AWidth = std::min(AWidth, kMaxSide);
  AHeight = std::min(AHeight, kMaxSide);
  // Compared after clipping and cutting, so two windows that differ only outside the service's
  // extent count as the same and no new request is made.
  if (window == FFetched && AWidth == FFetchedWidth && AHeight == FFetchedHeight) return true;
  TErrorCollector errors;
  TDatasetPtr ds = OpenWebDataset(Path, errors);
  // Touches nothing but LastError, so after a failure the cells and window of the last successful
  // fetch are still in place.
  auto fail = [&](const QString& reason) {
    QStringList lines = errors.Lines();
    lines << reason;
    lines.removeAll(QString());
    LastError = lines.join(u'\n');
    return false;
  };
  if (!ds) return fail(QStringLiteral("the service could not be opened"));
  GDALDatasetH h = static_cast<GDALDatasetH>(ds.get());
  double gt[6];
  if (GDALGetGeoTransform(h, gt) != CE_None || gt[1] == 0 || gt[5] == 0) return fail(QStringLiteral("no extent"));
  // The window in the service's cells at full resolution.
  const double c0 = (window.XMin - gt[0]) / gt[1], c1 = (window.XMax - gt[0]) / gt[1];
  // Rows count downwards, so the upper edge gives the first row. With origin (0, 1000) and cells
  // of 10 by -10, the window x 100 to 305 and y 600 to 900 covers columns 10 to 30.5 and rows 10
  // to 40.
  const double r0 = (window.YMax - gt[3]) / gt[5], r1 = (window.YMin - gt[3]) / gt[5];
  GDALRasterIOExtraArg extra;
  INIT_RASTERIO_EXTRA_ARG(extra);
  extra.eResampleAlg = GRIORA_Bilinear;
  // Makes the library use the fractional window set here, so the picture's edges fall on the
  // requested extent and not on the nearest whole cells.
  extra.bFloatingPointWindowValidity = TRUE;
  extra.dfXOff = std::min(c0, c1);
  extra.dfYOff = std::min(r0, r1);
  extra.dfXSize = std::abs(c1 - c0);
  extra.dfYSize = std::abs(r1 - r0);
  const int xoff = int(std::floor(extra.dfXOff)), yoff = int(std::floor(extra.dfYOff));
  // The whole-cell window must enclose the fractional one and stay inside the raster. Columns 10
  // to 30.5 give offset 10 and 31 - 10 = 21 cells.
  const int xsize = std::max(1, std::min(int(std::ceil(extra.dfXOff + extra.dfXSize)) - xoff, GDALGetRasterXSize(h) - xoff));
  const int ysize = std::max(1, std::min(int(std::ceil(extra.dfYOff + extra.dfYSize)) - yoff, GDALGetRasterYSize(h) - yoff));
  const qint32 bands = GDALGetRasterCount(h);
  QVector<double> cells(qsizetype(AWidth) * AHeight * std::max(bands, 0));
  if (bands <= 0 || cells.size() > MaxCells) return fail(QStringLiteral("too many cells"));
  QVector<int> bandList(bands);
  for (int b = 0; b < bands; ++b) bandList[b] = b + 1;
  // All bands come in one call. The spacings of 0 pack them one after the other, the same layout
  // ReadPixel gives Cells.
  if (GDALDatasetRasterIOEx(h, GF_Read, xoff, yoff, xsize, ysize, cells.data(), AWidth, AHeight, GDT_Float64, bands,
                            bandList.data(), 0, 0, 0, &extra) != CE_None)
    return fail(QString());
  // The layer's members are replaced only from here on, when the read has succeeded, so cells and
  // sizes change together.
  Cells = std::move(cells);
  Width = AWidth;
  Height = AHeight;
  BandCount = bands;
  HasNoData = QVector<bool>(bands, false);
  NoData = QVector<double>(bands, 0);
  // The range is set to 0 to 255 for every band without looking at the cells, and no value counts
  // as missing.
  Minimum = QVector<double>(bands, 0);
  Maximum = QVector<double>(bands, 255);
  // Stores the clipped window and the cut sizes, which are what the comparison at the start of the
  // next call uses.
  FFetched = window;
  FFetchedWidth = AWidth;
  FFetchedHeight = AHeight;
  LastError.clear();
  return true;
}
