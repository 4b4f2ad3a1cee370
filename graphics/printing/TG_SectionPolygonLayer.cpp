#include "graphics/printing/TG_SectionPolygonLayer.h"

#include <gdal.h>
#include <geos_c.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CNumericLocale.h"

namespace {

void SilentGeos(const char*, void*) {}

// The geometry library's context of this thread.
GEOSContextHandle_t Geos() {
  struct THandle {
    GEOSContextHandle_t h = GEOS_init_r();
    THandle() {
      GEOSContext_setNoticeMessageHandler_r(h, &SilentGeos, nullptr);
      GEOSContext_setErrorMessageHandler_r(h, &SilentGeos, nullptr);
    }
    ~THandle() { GEOS_finish_r(h); }
  };
  thread_local THandle handle;
  return handle.h;
}

struct TGeosDeleter {
  void operator()(GEOSGeometry* g) const {
    if (g) GEOSGeom_destroy_r(Geos(), g);
  }
};
using TGeos = std::unique_ptr<GEOSGeometry, TGeosDeleter>;

void RegisterDrivers() {
  static std::once_flag once;
  std::call_once(once, [] { GDALAllRegister(); });
}

TGeos ToGeos(OGRGeometryH AGeometry) {
  const int size = OGR_G_WkbSize(AGeometry);
  if (size <= 0) return nullptr;
  std::vector<unsigned char> wkb(static_cast<size_t>(size));
  if (OGR_G_ExportToWkb(AGeometry, wkbNDR, wkb.data()) != OGRERR_NONE) return nullptr;
  return TGeos(GEOSGeomFromWKB_buf_r(Geos(), wkb.data(), wkb.size()));
}

OGRGeometryH FromGeos(const GEOSGeometry* AGeometry, bool A3D) {
  GEOSWKBWriter* writer = GEOSWKBWriter_create_r(Geos());
  GEOSWKBWriter_setOutputDimension_r(Geos(), writer, A3D ? 3 : 2);
  size_t size = 0;
  unsigned char* wkb = GEOSWKBWriter_write_r(Geos(), writer, AGeometry, &size);
  GEOSWKBWriter_destroy_r(Geos(), writer);
  if (!wkb) return nullptr;
  OGRGeometryH g = nullptr;
  if (OGR_G_CreateFromWkb(wkb, nullptr, &g, int(size)) != OGRERR_NONE) g = nullptr;
  GEOSFree_r(Geos(), wkb);
  return g;
}

QPolygonF RingPolygon(OGRGeometryH ARing) {
  QPolygonF r;
  for (int i = 0; i < OGR_G_GetPointCount(ARing); ++i) r << QPointF(OGR_G_GetX(ARing, i), OGR_G_GetY(ARing, i));
  return r;
}

QList<double> RingElevations(OGRGeometryH ARing) {
  QList<double> z;
  for (int i = 0; i < OGR_G_GetPointCount(ARing); ++i) z << OGR_G_GetZ(ARing, i);
  return z;
}

void CollectRings(OGRGeometryH AGeometry, QList<QPolygonF>& ARings, QList<QList<double>>* AElevations) {
  const OGRwkbGeometryType t = wkbFlatten(OGR_G_GetGeometryType(AGeometry));
  if (t == wkbPolygon) {
    for (int i = 0; i < OGR_G_GetGeometryCount(AGeometry); ++i) {
      ARings << RingPolygon(OGR_G_GetGeometryRef(AGeometry, i));
      if (AElevations) *AElevations << RingElevations(OGR_G_GetGeometryRef(AGeometry, i));
    }
  } else if (t == wkbMultiPolygon || t == wkbGeometryCollection) {
    for (int i = 0; i < OGR_G_GetGeometryCount(AGeometry); ++i)
      CollectRings(OGR_G_GetGeometryRef(AGeometry, i), ARings, AElevations);
  }
}

[[noreturn]] void RaiseNotCreated(const QString& AFileName) {
  throw EQuarloError::CreateResFmt(1709, {AFileName});
}

}  // namespace

struct TSectionPolygonLayer::TImpl {
  QString Name;
  qint32 EPSG = 0;
  bool Is3D = false;
  GDALDatasetH Dataset = nullptr;
  OGRLayerH Layer = nullptr;
  OGRSpatialReferenceH SRS = nullptr;
};

TSectionPolygonLayer::TSectionPolygonLayer(const QString& AName, qint32 AEPSG, bool A3D) : F(std::make_unique<TImpl>()) {
  const TCLibraryLocaleScope cLocale;
  RegisterDrivers();
  F->Name = AName;
  F->EPSG = AEPSG;
  F->Is3D = A3D;
  GDALDriverH memory = GDALGetDriverByName("Memory");
  if (!memory) throw EQuarloError::CreateResFmt(1709, {AName});
  F->Dataset = GDALCreate(memory, "", 0, 0, 0, GDT_Unknown, nullptr);
  if (AEPSG > 0) {
    F->SRS = OSRNewSpatialReference(nullptr);
    OSRSetAxisMappingStrategy(F->SRS, OAMS_TRADITIONAL_GIS_ORDER);
    if (OSRImportFromEPSG(F->SRS, AEPSG) != OGRERR_NONE) {
      OSRDestroySpatialReference(F->SRS);
      F->SRS = nullptr;
    }
  }
  const QByteArray name = AName.toUtf8();
  F->Layer = F->Dataset ? GDALDatasetCreateLayer(F->Dataset, name.constData(), F->SRS,
                                                  A3D ? wkbPolygon25D : wkbPolygon, nullptr)
                        : nullptr;
  if (!F->Layer) throw EQuarloError::CreateResFmt(1709, {AName});
  for (const char* field : {"Layer", "Element"}) {
    OGRFieldDefnH def = OGR_Fld_Create(field, OFTString);
    OGR_Fld_SetWidth(def, 255);
    OGR_Fld_SetPrecision(def, 0);
    OGR_L_CreateField(F->Layer, def, TRUE);
    OGR_Fld_Destroy(def);
  }
}

TSectionPolygonLayer::~TSectionPolygonLayer() {
  const TCLibraryLocaleScope cLocale;
  if (F->Dataset) GDALClose(F->Dataset);
  if (F->SRS) OSRDestroySpatialReference(F->SRS);
}

QString TSectionPolygonLayer::Name() const { return F->Name; }
bool TSectionPolygonLayer::Is3D() const { return F->Is3D; }
qint32 TSectionPolygonLayer::EPSG() const { return F->EPSG; }

bool TSectionPolygonLayer::AddPolygon(const QList<TSectionPolygonPoint>& APoints, const QString& ALayer,
                                      const QString& AElement) {
  const TCLibraryLocaleScope cLocale;
  if (APoints.size() < 3) return false;
  for (const TSectionPolygonPoint& p : APoints)
    if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z)) return false;
  OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
  auto add = [&](const TSectionPolygonPoint& p) {
    if (F->Is3D)
      OGR_G_AddPoint(ring, p.X, p.Y, p.Z);
    else
      OGR_G_AddPoint_2D(ring, p.X, p.Y);
  };
  for (const TSectionPolygonPoint& p : APoints) add(p);
  const TSectionPolygonPoint& first = APoints.first();
  const TSectionPolygonPoint& last = APoints.last();
  if (first.X != last.X || first.Y != last.Y || first.Z != last.Z) add(first);
  OGRGeometryH polygon = OGR_G_CreateGeometry(F->Is3D ? wkbPolygon25D : wkbPolygon);
  OGR_G_AddGeometryDirectly(polygon, ring);
  OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(F->Layer));
  OGR_F_SetFieldString(feature, 0, ALayer.toUtf8().constData());
  OGR_F_SetFieldString(feature, 1, AElement.toUtf8().constData());
  OGR_F_SetGeometryDirectly(feature, polygon);
  const bool ok = OGR_L_CreateFeature(F->Layer, feature) == OGRERR_NONE;
  OGR_F_Destroy(feature);
  return ok;
}

qint32 TSectionPolygonLayer::Count() const {
  const TCLibraryLocaleScope cLocale;
  return qint32(OGR_L_GetFeatureCount(F->Layer, TRUE));
}

namespace {

// Polygons taken together for one union of what lies above them (see RemoveOverlappings).
constexpr size_t kOverlapBlock = 128;

// The visible part of every polygon: what the later polygons (higher index) leave of it;
// nullptr where nothing of it is taken away (or the library cannot compute its part), an
// empty geometry where it is covered completely.
//
// The polygons are taken in blocks of kOverlapBlock. Each block gets the union of all
// polygons of the blocks after it, prepared for fast predicates: a polygon that this union
// covers is gone at once (most polygons of a dense section), else it loses the later
// polygons of its own block one by one and then the union. One union of all later polygons
// per polygon, as a plain pass makes it, costs some fifty times the union of all.
std::vector<TGeos> VisibleParts(const std::vector<TGeos>& AGeometries) {
  const size_t n = AGeometries.size();
  std::vector<TGeos> results(n);
  if (n < 2) return results;
  GEOSContextHandle_t h = Geos();
  const size_t blocks = (n + kOverlapBlock - 1) / kOverlapBlock;
  // above[b]: the union of the polygons from block b on (above[blocks] none); a union the
  // library cannot make leaves the blocks before it to the one-by-one differences.
  std::vector<TGeos> above(blocks + 1);
  for (size_t b = blocks; b-- > 1;) {
    std::vector<GEOSGeometry*> parts;
    for (size_t i = b * kOverlapBlock; i < std::min(n, (b + 1) * kOverlapBlock); ++i)
      if (AGeometries[i]) parts.push_back(GEOSGeom_clone_r(h, AGeometries[i].get()));
    if (above[b + 1]) parts.push_back(GEOSGeom_clone_r(h, above[b + 1].get()));
    TGeos collection(GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, parts.data(), unsigned(parts.size())));
    above[b] = TGeos(collection ? GEOSUnaryUnion_r(h, collection.get()) : nullptr);
    if (!above[b]) break;
  }
  // The envelope tree of all polygons; each polygon asks it for the later ones it meets.
  GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
  for (size_t i = 0; i < n; ++i)
    if (AGeometries[i]) GEOSSTRtree_insert_r(h, tree, AGeometries[i].get(), reinterpret_cast<void*>(i + 1));
  // The later polygons prepared when first asked (a prepared test is much cheaper than the
  // general one, and a polygon is asked by many below it).
  std::vector<const GEOSPreparedGeometry*> preparedPolygons(n, nullptr);
  auto preparedOf = [&](size_t j) {
    if (!preparedPolygons[j]) preparedPolygons[j] = GEOSPrepare_r(h, AGeometries[j].get());
    return preparedPolygons[j];
  };
  for (size_t b = 0; b < blocks; ++b) {
    const size_t end = std::min(n, (b + 1) * kOverlapBlock);
    // Without the union of the later blocks (none, or not made) every later polygon is
    // taken one by one.
    const GEOSGeometry* cover = above[b + 1].get();
    const size_t oneByOneEnd = cover ? end : n;
    const GEOSPreparedGeometry* prepared = cover ? GEOSPrepare_r(h, cover) : nullptr;
    for (size_t i = b * kOverlapBlock; i < end; ++i) {
      const GEOSGeometry* g = AGeometries[i].get();
      if (!g) continue;
      if (prepared && GEOSPreparedCovers_r(h, prepared, g) == 1) {
        results[i] = TGeos(GEOSGeom_createEmptyPolygon_r(h));
        continue;
      }
      struct TQuery {
        size_t Self, End;
        std::vector<size_t> Later;
      } query{i, oneByOneEnd, {}};
      GEOSSTRtree_query_r(
          h, tree, g,
          [](void* item, void* data) {
            auto* q = static_cast<TQuery*>(data);
            const size_t j = reinterpret_cast<size_t>(item) - 1;
            if (j > q->Self && j < q->End) q->Later.push_back(j);
          },
          &query);
      std::sort(query.Later.begin(), query.Later.end());
      TGeos rest;
      bool failed = false;
      auto takeAway = [&](const GEOSGeometry* AOther, const GEOSPreparedGeometry* APrepared) {
        const GEOSGeometry* current = rest ? rest.get() : g;
        if ((APrepared ? GEOSPreparedIntersects_r(h, APrepared, current) : GEOSIntersects_r(h, current, AOther)) != 1)
          return;
        TGeos next(GEOSDifference_r(h, current, AOther));
        if (!next) failed = true;
        rest = std::move(next);
      };
      for (size_t j : query.Later) {
        takeAway(AGeometries[j].get(), preparedOf(j));
        if (failed || (rest && GEOSisEmpty_r(h, rest.get()) == 1)) break;
      }
      if (!failed && prepared && !(rest && GEOSisEmpty_r(h, rest.get()) == 1)) takeAway(cover, prepared);
      if (!failed) results[i] = std::move(rest);
    }
    if (prepared) GEOSPreparedGeom_destroy_r(h, prepared);
  }
  for (const GEOSPreparedGeometry* p : preparedPolygons)
    if (p) GEOSPreparedGeom_destroy_r(h, p);
  GEOSSTRtree_destroy_r(h, tree);
  return results;
}

}  // namespace

void TSectionPolygonLayer::RemoveOverlappings() {
  const TCLibraryLocaleScope cLocale;
  std::vector<GIntBig> fids;
  std::vector<TGeos> geometries;
  OGR_L_ResetReading(F->Layer);
  while (OGRFeatureH f = OGR_L_GetNextFeature(F->Layer)) {
    if (OGRGeometryH g = OGR_F_GetGeometryRef(f)) fids.push_back(OGR_F_GetFID(f)), geometries.push_back(ToGeos(g));
    OGR_F_Destroy(f);
  }
  const std::vector<TGeos> results = VisibleParts(geometries);
  geometries.clear();  // the drawn polygons are freed before their visible parts are written
  for (size_t i = 0; i < results.size(); ++i) {
    if (!results[i]) continue;
    double area = 0;
    if (GEOSisEmpty_r(Geos(), results[i].get()) == 1 || GEOSArea_r(Geos(), results[i].get(), &area) != 1 ||
        !(area > 0)) {
      // The layer is in memory: a feature it cannot delete stays as it was drawn.
      [[maybe_unused]] const OGRErr deleted = OGR_L_DeleteFeature(F->Layer, fids[i]);
      continue;
    }
    OGRFeatureH f = OGR_L_GetFeature(F->Layer, fids[i]);
    if (!f) continue;
    if (OGRGeometryH g = FromGeos(results[i].get(), F->Is3D)) OGR_F_SetGeometryDirectly(f, g);
    // The layer is in memory: a feature it cannot rewrite keeps its former geometry.
    [[maybe_unused]] const OGRErr set = OGR_L_SetFeature(F->Layer, f);
    OGR_F_Destroy(f);
  }
}

QRectF TSectionPolygonLayer::Extent() const {
  const TCLibraryLocaleScope cLocale;
  if (Count() == 0) return {};
  OGREnvelope e;
  if (OGR_L_GetExtent(F->Layer, &e, TRUE) != OGRERR_NONE) return {};
  return QRectF(QPointF(e.MinX, e.MinY), QPointF(e.MaxX, e.MaxY));
}

QList<TSectionPolygonShape> TSectionPolygonLayer::Shapes() const {
  const TCLibraryLocaleScope cLocale;
  QList<TSectionPolygonShape> shapes;
  OGR_L_ResetReading(F->Layer);
  while (OGRFeatureH f = OGR_L_GetNextFeature(F->Layer)) {
    TSectionPolygonShape s;
    s.Layer = QString::fromUtf8(OGR_F_GetFieldAsString(f, 0));
    s.Element = QString::fromUtf8(OGR_F_GetFieldAsString(f, 1));
    if (OGRGeometryH g = OGR_F_GetGeometryRef(f)) CollectRings(g, s.Rings, F->Is3D ? &s.RingElevations : nullptr);
    shapes << s;
    OGR_F_Destroy(f);
  }
  return shapes;
}

void TSectionPolygonLayer::SaveTo(const QString& AFileName) const {
  const TCLibraryLocaleScope cLocale;
  const QFileInfo target(AFileName);
  const QString ext = target.suffix().toLower();
  const char* driverName = ext == QLatin1String("shp") ? "ESRI Shapefile" : ext == QLatin1String("dxf") ? "DXF" : nullptr;
  if (!driverName) throw EQuarloError::CreateResFmt(QX_SectionPolygonsFormat, {AFileName});
  GDALDriverH driver = GDALGetDriverByName(driverName);
  if (!driver) RaiseNotCreated(AFileName);
  // Written into a new folder beside the target, then moved into place file by file.
  QTemporaryDir scratch(target.absolutePath() + QStringLiteral("/.polygons-XXXXXX"));
  if (!scratch.isValid()) RaiseNotCreated(AFileName);
  const QString written = scratch.filePath(target.fileName());
  // The drivers' notices (a shape file keeps 254 characters of a text field, a DXF file has
  // no field "Element") are not errors of the export: the written features are checked.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  GDALDatasetH out = GDALCreate(driver, written.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr);
  OGRLayerH copy = nullptr;
  if (out) {
    const QByteArray layerName = target.completeBaseName().toUtf8();
    copy = GDALDatasetCopyLayer(out, F->Layer, layerName.constData(), nullptr);
    GDALClose(out);
  }
  CPLPopErrorHandler();
  if (!copy) RaiseNotCreated(AFileName);
  // Read back: the file must open with its features (a DXF file may hold an entity more,
  // such as a hatch beside its outline).
  CPLPushErrorHandler(CPLQuietErrorHandler);
  GDALDatasetH check = GDALOpenEx(written.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  CPLPopErrorHandler();
  const GIntBig features = check && GDALDatasetGetLayerCount(check) > 0
                               ? OGR_L_GetFeatureCount(GDALDatasetGetLayer(check, 0), TRUE)
                               : -1;
  const bool readable = features >= OGR_L_GetFeatureCount(F->Layer, TRUE);
  if (check) GDALClose(check);
  if (!readable) RaiseNotCreated(AFileName);
  const QDir from(scratch.path());
  for (const QString& name : from.entryList(QDir::Files)) {
    const QString dest = target.absolutePath() + QLatin1Char('/') + name;
    QFile::remove(dest);
    if (!QFile::rename(from.filePath(name), dest)) RaiseNotCreated(dest);
  }
}
