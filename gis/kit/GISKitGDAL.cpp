// The layers read through the format library: the only place that includes its headers.
#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QAtomicInteger>
#include <QFileInfo>
#include <QMutex>
#include <cmath>
#include <limits>

#include "base/EXT_EXC.h"
#include "gis/kit/GISKit.h"

namespace {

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
  TErrorCollector() { CPLPushErrorHandlerEx(&TErrorCollector::Handler, this); }
  ~TErrorCollector() { CPLPopErrorHandler(); }
  TErrorCollector(const TErrorCollector&) = delete;
  TErrorCollector& operator=(const TErrorCollector&) = delete;

  bool Failed() const { return FFailed; }
  QStringList Lines() const { return FLines; }
  void Add(const QString& line) { FLines.append(line); }

 private:
  static void CPL_STDCALL Handler(CPLErr cls, CPLErrorNum, const char* msg) {
    auto* self = static_cast<TErrorCollector*>(CPLGetErrorHandlerUserData());
    if (!self || cls < CE_Failure) return;
    self->FFailed = true;
    if (self->FLines.size() < 20) self->FLines.append(QString::fromUtf8(msg ? msg : ""));
  }
  bool FFailed = false;
  QStringList FLines;
};

[[noreturn]] void RaiseLayerError(const QString& caption, QStringList reasons) {
  EQuarloError error = EQuarloError::CreateResFmt(QX_GISLayerNotCreated, {caption});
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
    static QAtomicInteger<quint64> counter;
    FFolder = QStringLiteral("/vsimem/quarlo_gis_%1").arg(counter.fetchAndAddRelaxed(1));
  }
  ~TMemoryFiles() {
    for (const QByteArray& path : FPaths) VSIUnlink(path.constData());
  }
  TMemoryFiles(const TMemoryFiles&) = delete;
  TMemoryFiles& operator=(const TMemoryFiles&) = delete;

  QString Add(const QString& fileName, const QByteArray& bytes) {
    const QString name = QFileInfo(fileName).fileName();
    const QByteArray path = (FFolder + u'/' + (name.isEmpty() ? QStringLiteral("layer") : name)).toUtf8();
    VSILFILE* f = VSIFileFromMemBuffer(path.constData(),
                                       reinterpret_cast<GByte*>(const_cast<char*>(bytes.constData())),
                                       vsi_l_offset(bytes.size()), FALSE);
    if (f) {
      VSIFCloseL(f);
      FPaths.append(path);
    }
    return QString::fromUtf8(path);
  }

 private:
  QString FFolder;
  QList<QByteArray> FPaths;
};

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
  OGRSpatialReferenceH clone = OSRClone(srs);
  qint32 result = 0;
  if (clone && OSRAutoIdentifyEPSG(clone) == OGRERR_NONE) result = code(clone);
  if (clone) OSRDestroySpatialReference(clone);
  if (result) return result;
  int count = 0;
  int* confidence = nullptr;
  OGRSpatialReferenceH* matches = OSRFindMatches(srs, nullptr, &count, &confidence);
  if (matches && count > 0 && confidence && confidence[0] >= 90) result = code(matches[0]);
  if (matches) OSRFreeSRSArray(matches);
  CPLFree(confidence);
  return result;
}

TGISFieldType FieldTypeOf(OGRFieldDefnH defn) {
  switch (OGR_Fld_GetType(defn)) {
    case OFTInteger:
    case OFTInteger64:
      return OGR_Fld_GetSubType(defn) == OFSTBoolean ? TGISFieldType::Boolean : TGISFieldType::Number;
    case OFTReal:
      return TGISFieldType::Float;
    case OFTDate:
    case OFTDateTime:
      return TGISFieldType::Date;
    default:
      return TGISFieldType::String;
  }
}

void AddPoint(QVector<QPointF>& part, TGIS_Extent& extent, bool& first, double x, double y) {
  part.append(QPointF(x, y));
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

void AddParts(OGRGeometryH g, TGISShape& shape, bool& first, int depth = 0) {
  if (!g || depth > 8) return;
  const OGRwkbGeometryType type = wkbFlatten(OGR_G_GetGeometryType(g));
  const int subCount = OGR_G_GetGeometryCount(g);
  if (subCount > 0 && type != wkbLineString && type != wkbLinearRing) {
    for (int i = 0; i < subCount; ++i) AddParts(OGR_G_GetGeometryRef(g, i), shape, first, depth + 1);
    return;
  }
  const int n = OGR_G_GetPointCount(g);
  QVector<QPointF> part;
  part.reserve(n);
  for (int i = 0; i < n; ++i) AddPoint(part, shape.Extent, first, OGR_G_GetX(g, i), OGR_G_GetY(g, i));
  if (!part.isEmpty()) shape.Parts.append(part);
}

TGISShapeType ShapeTypeOf(OGRGeometryH g) {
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
      if (!date.isValid()) return QVariant();
      if (OGR_Fld_GetType(OGR_F_GetFieldDefnRef(f, i)) == OFTDate) return QVariant(date);
      return QVariant(QDateTime(date, QTime(h, min, int(s))));
    }
    default:
      return QVariant(QString::fromUtf8(OGR_F_GetFieldAsString(f, i)));
  }
}

std::unique_ptr<TGISLayerVector> ReadVector(const QString& path, const QString& caption) {
  EnsureRegistered();
  TErrorCollector errors;
  const QByteArray native = path.toUtf8();
  GDALDatasetH ds = GDALOpenEx(native.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (!ds) {
    QStringList lines = errors.Lines();
    lines.append(path);
    RaiseLayerError(caption, lines);
  }
  struct TClose {
    GDALDatasetH ds;
    ~TClose() { GDALClose(ds); }
  } close{ds};
  if (GDALDatasetGetLayerCount(ds) < 1) RaiseLayerError(caption, errors.Lines() << path);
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
    for (const char* suffix : {".dbf", ".DBF"}) {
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
    for (int i = 0; i < fieldCount; ++i) shape.Values.append(ValueOf(f, i, result->Fields[i].Type));
    if (OGRGeometryH g = OGR_F_GetGeometryRef(f)) {
      shape.ShapeType = ShapeTypeOf(g);
      bool first = true;
      AddParts(g, shape, first);
      if (!first) {
        TGIS_Extent& e = result->Extent;
        if (firstExtent) {
          e = shape.Extent;
          firstExtent = false;
        } else {
          e.XMin = std::min(e.XMin, shape.Extent.XMin);
          e.YMin = std::min(e.YMin, shape.Extent.YMin);
          e.XMax = std::max(e.XMax, shape.Extent.XMax);
          e.YMax = std::max(e.YMax, shape.Extent.YMax);
        }
      }
    }
    OGR_F_Destroy(f);
    result->Shapes.append(std::move(shape));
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
  if (GDALGetGeoTransform(ds, gt) != CE_None) {
    gt[0] = 0, gt[1] = 1, gt[2] = 0, gt[3] = result->Height, gt[4] = 0, gt[5] = -1;
  }
  if (gt[2] != 0 || gt[4] != 0 || gt[1] == 0 || gt[5] == 0 || !std::isfinite(gt[0]) || !std::isfinite(gt[3]) ||
      !std::isfinite(gt[1]) || !std::isfinite(gt[5]))
    RaiseLayerError(caption, errors.Lines() << QStringLiteral("rotated or degenerate geotransform"));
  const double x0 = gt[0], x1 = gt[0] + gt[1] * result->Width;
  const double y0 = gt[3], y1 = gt[3] + gt[5] * result->Height;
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
    double* cellsOfBand = result->Cells.data() + (b - 1) * bandCells;
    if (GDALRasterIO(band, GF_Read, 0, 0, result->Width, result->Height, cellsOfBand, result->Width,
                     result->Height, GDT_Float64, 0, 0) != CE_None ||
        errors.Failed())
      RaiseLayerError(caption, errors.Lines());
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
  result->IsGrid = result->BandCount == 1 &&
                   GDALGetRasterDataType(GDALGetRasterBand(ds, 1)) != GDT_Byte;
  return result;
}

}  // namespace

std::unique_ptr<TGISLayerVector> TGISLayerVector::Open(const QString& Path, const QString& Caption) {
  return ReadVector(Path, Caption);
}

std::unique_ptr<TGISLayerVector> TGISLayerVector::OpenFromBytes(const QString& FileName, const QByteArray& Bytes,
                                                                const QMap<QString, QByteArray>& Sidecars,
                                                                const QString& Caption) {
  TMemoryFiles files;
  const QString path = files.Add(FileName, Bytes);
  for (auto it = Sidecars.cbegin(); it != Sidecars.cend(); ++it) files.Add(it.key(), it.value());
  auto layer = ReadVector(path, Caption);
  layer->Path = FileName;
  return layer;
}

std::unique_ptr<TGISLayerPixel> TGISLayerPixel::Open(const QString& Path, const QString& Caption) {
  return ReadPixel(Path, Caption);
}

std::unique_ptr<TGISLayerPixel> TGISLayerPixel::OpenFromBytes(const QString& FileName, const QByteArray& Bytes,
                                                              const QString& Caption) {
  TMemoryFiles files;
  auto layer = ReadPixel(files.Add(FileName, Bytes), Caption);
  layer->Path = FileName;
  return layer;
}
