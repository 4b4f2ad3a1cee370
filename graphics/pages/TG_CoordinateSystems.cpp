// Coordinate systems and transformations through the coordinate library.
#include "graphics/pages/TG_CoordinateSystems.h"

#include <proj.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <cmath>
#include <limits>

#include "base/Quarlo.CNumericLocale.h"
#include "config/TG_QuarloConfig.h"

namespace {

QMutex& ProviderLock() {
  static QMutex lock;
  return lock;
}

std::function<QString()>& PRJProvider() {
  static std::function<QString()> provider;
  return provider;
}

// The library state of one thread: its context, the systems by code (null for unknown ones)
// and the transformations by pair of codes, each normalised to easting first.
class TProjThread {
 public:
  TProjThread() {
    FContext = proj_context_create();
    proj_log_level(FContext, PJ_LOG_NONE);
  }
  // The cached objects were created in FContext, so they must go before it.
  ~TProjThread() {
    Clear();
    proj_context_destroy(FContext);
  }
  TProjThread(const TProjThread&) = delete;
  TProjThread& operator=(const TProjThread&) = delete;

  PJ_CONTEXT* Context() const { return FContext; }

  // Every pointer handed out earlier by System or Operation dangles afterwards. Cached null
  // entries are forgotten too, so unknown codes are looked up again.
  void Clear() {
    for (PJ* p : std::as_const(FOperations))
      if (p) proj_destroy(p);
    for (PJ* p : std::as_const(FSystems))
      if (p) proj_destroy(p);
    FOperations.clear();
    FSystems.clear();
  }

  // Looks in the cache, then the library's database, then the .PRJ files. The cache owns the
  // result, so callers must not destroy it. A failed lookup is stored as null: a code added later
  // through a new file stays unknown in this thread until Clear.
  PJ* System(qint32 EPSG) {
    if (EPSG <= 0) return nullptr;
    if (auto it = FSystems.constFind(EPSG); it != FSystems.cend()) return it.value();
    PJ* crs = proj_create_from_database(FContext, "EPSG", QByteArray::number(EPSG).constData(), PJ_CATEGORY_CRS,
                                        false, nullptr);
    if (!crs) crs = FromPRJFiles(EPSG);
    FSystems.insert(EPSG, crs);
    return crs;
  }

  // Finds or builds the transformation for a pair of codes; the cache owns it, and a failure is
  // remembered as null. OwnGeographicSystem as Target means the geodetic system on which Source
  // itself is based.
  PJ* Operation(qint32 Source, qint32 Target) {
    const QPair<qint32, qint32> key(Source, Target);
    if (auto it = FOperations.constFind(key); it != FOperations.cend()) return it.value();
    PJ* result = nullptr;
    if (PJ* src = System(Source)) {
      PJ* dst = Target == OwnGeographicSystem ? proj_crs_get_geodetic_crs(FContext, src) : System(Target);
      if (dst) {
        if (PJ* op = proj_create_crs_to_crs_from_pj(FContext, src, dst, nullptr, nullptr)) {
          result = proj_normalize_for_visualization(FContext, op);
          proj_destroy(op);
        }
        // The geodetic system is a new object owned here, whereas a dst from System belongs to
        // FSystems and must stay alive.
        if (Target == OwnGeographicSystem) proj_destroy(dst);
      }
    }
    FOperations.insert(key, result);
    return result;
  }

  // A system read from the ".PRJ" files of the folder: the first in name order whose
  // identifier is the code.
  PJ* FromPRJFiles(qint32 EPSG) {
    const QString folder = CoordinatePRJFolder();
    if (folder.isEmpty()) return nullptr;
    const QDir dir(folder);
    // The filter ignores case, so .PRJ files match as well; sorting by name fixes which file wins
    // when two carry the same code.
    const QStringList files = dir.entryList({QStringLiteral("*.prj")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : files) {
      PJ* crs = ReadPRJ(dir.filePath(name));
      if (!crs) continue;
      const char* code = proj_get_id_code(crs, 0);
      // The caller takes over the matching system. Text that is not a number converts to 0, which
      // never matches, because System passes only positive codes.
      if (code && QByteArray(code).toInt() == EPSG) return crs;
      proj_destroy(crs);
    }
    return nullptr;
  }

  PJ* ReadPRJ(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxPRJFileSize) return nullptr;
    // Never more than the limit, even when the file grew after its size was asked.
    QByteArray wkt = f.read(MaxPRJFileSize + 1);
    // Reading one byte past the limit tells a file of exactly the limit, which is accepted, from a
    // larger one.
    if (wkt.size() > MaxPRJFileSize) return nullptr;
    wkt = wkt.trimmed();
    if (wkt.isEmpty()) return nullptr;
    PJ* crs = proj_create(FContext, wkt.constData());
    // proj_create also accepts definitions of other objects, such as operations or ellipsoids,
    // which the callers could not use as a system.
    if (crs && !proj_is_crs(crs)) {
      proj_destroy(crs);
      return nullptr;
    }
    return crs;
  }

 private:
  PJ_CONTEXT* FContext = nullptr;
  QHash<qint32, PJ*> FSystems;
  QHash<QPair<qint32, qint32>, PJ*> FOperations;
};

// One state per thread, because a library context must not be used by several threads at once; the
// caches therefore need no lock.
TProjThread& Thread() {
  thread_local TProjThread state;
  return state;
}

// The horizontal part of a compound system (owned by the caller) or a copy of the system.
PJ* Horizontal(PJ_CONTEXT* ctx, PJ* crs) {
  if (proj_get_type(crs) == PJ_TYPE_COMPOUND_CRS) return proj_crs_get_sub_crs(ctx, crs, 0);
  return proj_clone(ctx, crs);
}

QString UnitSymbol(const char* name) {
  const QByteArray unit(name ? name : "");
  static const QHash<QByteArray, QString> symbols{
      {"metre", QStringLiteral("m")},        {"kilometre", QStringLiteral("km")},
      {"foot", QStringLiteral("ft")},        {"us survey foot", QStringLiteral("ftUS")},
      {"degree", QStringLiteral("\u00B0")}, {"grad", QStringLiteral("gon")},
      {"radian", QStringLiteral("rad")},     {"clarke's foot", QStringLiteral("ftCla")}};
  // The coordinate library writes unit names in capitals for some system files ("METRE").
  const auto found = symbols.constFind(unit.toLower());
  return found != symbols.constEnd() ? *found : QString::fromUtf8(unit);
}

}  // namespace

void SetCoordinatePRJFolderProvider(std::function<QString()> Provider) {
  QMutexLocker lock(&ProviderLock());
  PRJProvider() = std::move(Provider);
}

QString CoordinatePRJFolder() {
  {
    QMutexLocker lock(&ProviderLock());
    // The provider runs while the lock is held, so it must not call this function or
    // SetCoordinatePRJFolderProvider: the mutex is not recursive. Its answer is final, even when
    // empty.
    if (PRJProvider()) return PRJProvider()();
  }
  TGClass_QuarloConfig* config = QuarloConfig();
  return config && config->ConfigSystem() ? config->ConfigSystem()->GetConfigFolder() : QString();
}

// Reaches only the calling thread's state; other threads keep what they have cached.
void ClearCoordinateCache() { Thread().Clear(); }

bool CoordinateSystemKnown(qint32 EPSG) {
  const TCLibraryLocaleScope cLocale;
  return Thread().System(EPSG) != nullptr;
}

// Judges a compound system by its horizontal part. An unknown code also answers false, so false
// alone does not mean projected.
bool CoordinateSystemGeographic(qint32 EPSG) {
  const TCLibraryLocaleScope cLocale;
  TProjThread& t = Thread();
  PJ* crs = t.System(EPSG);
  if (!crs) return false;
  PJ* h = Horizontal(t.Context(), crs);
  const PJ_TYPE type = h ? proj_get_type(h) : PJ_TYPE_UNKNOWN;
  if (h) proj_destroy(h);
  return type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS;
}

// Takes the unit of the first horizontal axis: 25832 has metre and yields m. Unknown codes and
// kinds other than projected or geographic give an empty text.
QString GetCoordinateUnitNameByEPSG(qint32 EPSG) {
  const TCLibraryLocaleScope cLocale;
  TProjThread& t = Thread();
  PJ* crs = t.System(EPSG);
  if (!crs) return {};
  PJ* h = Horizontal(t.Context(), crs);
  if (!h) return {};
  QString result;
  const PJ_TYPE type = proj_get_type(h);
  if (type == PJ_TYPE_PROJECTED_CRS || type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS) {
    if (PJ* cs = proj_crs_get_coordinate_system(t.Context(), h)) {
      const char* unit = nullptr;
      if (proj_cs_get_axis_count(t.Context(), cs) > 0 &&
          proj_cs_get_axis_info(t.Context(), cs, 0, nullptr, nullptr, nullptr, nullptr, &unit, nullptr, nullptr))
        result = UnitSymbol(unit);
      // The unit name belongs to cs, so UnitSymbol has to copy it before this call.
      proj_destroy(cs);
    }
  }
  proj_destroy(h);
  return result;
}

QList<qint32> CollectCoordinateSystemCodes() {
  QList<qint32> codes;
  for (const TCoordinateSystemEntry& e : CoordinateSystemCatalogue()) codes.append(e.EPSG);
  return codes;
}

QStringList CoordinatePRJSystemNames(const QString& Folder) {
  QStringList names;
  for (const TCoordinateSystemEntry& e : ReadUserCoordinateSystems(Folder).Systems) names.append(e.Name);
  return names;
}

// Transforms the arrays in place, easting or longitude first. False means that no transformation
// exists and leaves the arrays untouched; true says nothing about single points, since one that
// fails gets NaN in both X and Y. Z may be null.
bool TransformCoordinates(qint32 Source, qint32 Target, double* X, double* Y, double* Z, qsizetype Count) {
  const TCLibraryLocaleScope cLocale;
  PJ* op = Thread().Operation(Source, Target);
  if (!op) return false;
  if (Count <= 0) return true;
  proj_trans_generic(op, PJ_FWD, X, sizeof(double), size_t(Count), Y, sizeof(double), size_t(Count), Z,
                     Z ? sizeof(double) : 0, Z ? size_t(Count) : 0, nullptr, 0, 0);
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  for (qsizetype i = 0; i < Count; ++i) {
    // The library marks a failed point with HUGE_VAL; setting both values to NaN lets callers test
    // X alone.
    if (X[i] == HUGE_VAL || Y[i] == HUGE_VAL || !std::isfinite(X[i]) || !std::isfinite(Y[i])) {
      X[i] = nan;
      Y[i] = nan;
    }
  }
  return true;
}

// Code 0 counts as no system given, so a pair holding it asks for no conversion, although
// ConvertCoordinates2D fails for 0 against another code.
bool NeedsEPSGConversion(qint32 A, qint32 B) { return A != 0 && B != 0 && A != B; }

bool ConvertCoordinates2D(qint32 SourceEPSG, qint32 TargetEPSG, double X, double Y, double& OutX, double& OutY) {
  if (SourceEPSG == TargetEPSG) {
    OutX = X;
    OutY = Y;
    return true;
  }
  if (SourceEPSG == 0 || TargetEPSG == 0) return false;
  // X and Y are copies, so OutX and OutY keep their old values on failure.
  if (!TransformCoordinates(SourceEPSG, TargetEPSG, &X, &Y, nullptr, 1) || std::isnan(X)) return false;
  OutX = X;
  OutY = Y;
  return true;
}

// Unlike the single-point form, this returns true even when some points failed; callers must check
// each for NaN.
bool ConvertCoordinates2DBatch(qint32 SourceEPSG, qint32 TargetEPSG, double* X, double* Y, qsizetype Count) {
  if (SourceEPSG == TargetEPSG) return true;
  if (SourceEPSG == 0 || TargetEPSG == 0) return false;
  return TransformCoordinates(SourceEPSG, TargetEPSG, X, Y, nullptr, Count);
}

QList<TCoordinateSystemEntry> CoordinateSystemCatalogue() {
  const TCLibraryLocaleScope cLocale;
  TProjThread& t = Thread();
  QList<TCoordinateSystemEntry> entries;
  auto collect = [&](std::initializer_list<PJ_TYPE> types, TCoordinateSystemKind kind) {
    PROJ_CRS_LIST_PARAMETERS* params = proj_get_crs_list_parameters_create();
    // The parameters only point into this list, so it must live until the query has returned.
    QVector<PJ_TYPE> list(types);
    params->types = list.data();
    params->typesCount = size_t(list.size());
    params->allow_deprecated = 1;
    int count = 0;
    PROJ_CRS_INFO** infos = proj_get_crs_info_list_from_database(t.Context(), "EPSG", params, &count);
    for (int i = 0; i < count; ++i) {
      bool ok = false;
      const qint32 code = QByteArray(infos[i]->code).toInt(&ok);
      if (!ok) continue;
      TCoordinateSystemEntry e;
      e.EPSG = code;
      e.Name = QString::fromUtf8(infos[i]->name ? infos[i]->name : "");
      e.Kind = kind;
      entries.append(std::move(e));
    }
    proj_crs_info_list_destroy(infos);
    proj_get_crs_list_parameters_destroy(params);
  };
  collect({PJ_TYPE_GEOGRAPHIC_2D_CRS, PJ_TYPE_GEOGRAPHIC_3D_CRS}, TCoordinateSystemKind::Geographic);
  collect({PJ_TYPE_PROJECTED_CRS}, TCoordinateSystemKind::Projected);
  return entries;
}

TUserCoordinateSystems ReadUserCoordinateSystems(const QString& Folder) {
  const TCLibraryLocaleScope cLocale;
  TUserCoordinateSystems result;
  const QDir dir(Folder);
  // An empty path would make QDir read the working directory.
  if (Folder.isEmpty() || !dir.exists()) return result;
  TProjThread& t = Thread();
  for (const QString& name : dir.entryList({QStringLiteral("*.prj")}, QDir::Files | QDir::Hidden, QDir::Name)) {
    PJ* crs = t.ReadPRJ(dir.filePath(name));
    if (!crs) {
      result.Skipped.append(name);
      continue;
    }
    TCoordinateSystemEntry e;
    e.Name = QString::fromUtf8(proj_get_name(crs));
    if (const char* code = proj_get_id_code(crs, 0)) e.EPSG = QByteArray(code).toInt();
    e.Kind = TCoordinateSystemKind::User;
    e.File = dir.filePath(name);
    proj_destroy(crs);
    result.Systems.append(std::move(e));
  }
  return result;
}

QString CoordinateSystemName(qint32 EPSG) {
  const TCLibraryLocaleScope cLocale;
  PJ* crs = Thread().System(EPSG);
  return crs ? QString::fromUtf8(proj_get_name(crs)) : QString();
}

// Turns the area of use, given in degrees, into the system's own coordinates. The four outputs are
// written only on success.
bool CoordinateSystemExtent(qint32 EPSG, double& MinX, double& MinY, double& MaxX, double& MaxY) {
  const TCLibraryLocaleScope cLocale;
  TProjThread& t = Thread();
  PJ* crs = t.System(EPSG);
  if (!crs) return false;
  double west = 0, south = 0, east = 0, north = 0;
  if (!proj_get_area_of_use(t.Context(), crs, &west, &south, &east, &north, nullptr) || west == -1000) return false;
  // An area across the antimeridian is taken as the whole width.
  if (east < west) {
    // For example, an area from 170 to -170 becomes -180 to 180.
    west = -180;
    east = 180;
  }
  constexpr qint32 wgs84 = 4326;
  if (EPSG == wgs84) {
    MinX = west, MinY = south, MaxX = east, MaxY = north;
    return true;
  }
  // Operation normalises to longitude first, which is why west and south can be passed in this
  // order below.
  PJ* op = t.Operation(wgs84, EPSG);
  if (!op) return false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Each edge is sampled at 21 points between its corners, because an edge that is straight in
  // degrees may curve in the target system and reach its extreme between them.
  if (!proj_trans_bounds(t.Context(), op, PJ_FWD, west, south, east, north, &x1, &y1, &x2, &y2, 21)) return false;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
  MinX = x1, MinY = y1, MaxX = x2, MaxY = y2;
  return true;
}
