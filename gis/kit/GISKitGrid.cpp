// Gridding and grid files through the format library (its headers stay in gis/kit/).
#include "gis/kit/GISKitGrid.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <cpl_error.h>
#include <gdal.h>
#include <gdal_alg.h>
#include <gdal_utils.h>
#include <cpl_vsi.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QAtomicInteger>
#include <QDir>
#include <QMap>
#include <cfenv>
#include <QFileInfo>
#include <atomic>
#include <cmath>
#include <cstring>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CNumericLocale.h"
#include "gis/kit/GISGeo.h"

namespace {

// The function-local static makes registration run once even when several pool threads arrive
// together: the language makes the later ones wait until the first has finished. It has to come
// before any driver is looked up by name, as the lookup finds registered drivers only.
void EnsureGDAL() {
  static const bool registered = [] {
    GDALAllRegister();
    return true;
  }();
  (void)registered;
}

// The format library's messages of one operation on this thread, kept instead of printed.
class TGridErrors {
 public:
  // The library keeps a stack of handlers per thread, so an object must be destroyed on the thread
  // that made it, and nested ones in reverse order. The handler holds this object's address, which
  // is why copying is deleted.
  TGridErrors() { CPLPushErrorHandlerEx(&TGridErrors::Handler, this); }
  ~TGridErrors() { CPLPopErrorHandler(); }
  TGridErrors(const TGridErrors&) = delete;
  TGridErrors& operator=(const TGridErrors&) = delete;
  QStringList Lines;

 private:
  // Warnings and debug messages are dropped; only failures and worse are kept, and no more than
  // the first 20, so a run that fails on thousands of cells doesn't build an endless list.
  static void CPL_STDCALL Handler(CPLErr cls, CPLErrorNum, const char* msg) {
    auto* self = static_cast<TGridErrors*>(CPLGetErrorHandlerUserData());
    if (self && cls >= CE_Failure && self->Lines.size() < 20) self->Lines.append(QString::fromUtf8(msg ? msg : ""));
  }
};

// Lives on the stack of the function that starts a computation and points to the caller's
// callback, so it must outlast the library call. Stopped tells a cancelled run from a failed one,
// as the library reports an error for both.
struct TProgressState {
  const TGISGridProgress* Progress;
  std::atomic<bool> Stopped{false};
};

// An empty callback never stops the run. Once the callback has answered false it isn't asked
// again: the remaining calls return FALSE straight away until the library gives up.
int CPL_STDCALL ProgressThunk(double fraction, const char*, void* arg) {
  auto* state = static_cast<TProgressState*>(arg);
  if (state->Stopped) return FALSE;
  if (*state->Progress && !(*state->Progress)(fraction)) {
    state->Stopped = true;
    return FALSE;
  }
  return TRUE;
}

// Closes the dataset on every way out of a scope. Keep one closer per handle, as a copy would
// close the same dataset twice. Closers run in reverse order of declaration, so declare a dataset
// before whatever depends on it.
struct TDatasetCloser {
  GDALDatasetH ds;
  ~TDatasetCloser() {
    if (ds) GDALClose(ds);
  }
};

// Looks at the last suffix only and ignores case: "a.b.GRD" gives the Surfer driver. An unknown
// suffix gives nullptr, which the caller has to turn into an error.
const char* DriverForGridPath(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == u"grd") return "GS7BG";
  if (ext == u"tif" || ext == u"tiff") return "GTiff";
  if (ext == u"asc") return "AAIGrid";
  if (ext == u"png") return "PNG";
  return nullptr;
}

// The caller owns the result and must destroy it. A code of zero or below, or one the library
// can't resolve, gives nullptr, which the callers take as "no coordinate system".
OGRSpatialReferenceH SpatialReference(qint32 epsg) {
  if (epsg <= 0) return nullptr;
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  if (OSRImportFromEPSG(srs, epsg) != OGRERR_NONE) {
    OSRDestroySpatialReference(srs);
    return nullptr;
  }
  // Fixes the order as x (longitude) before y (latitude). Without it EPSG:4326, for one, would
  // follow its authority's order of latitude first, and coordinates would be swapped.
  OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
  return srs;
}

// Band 1 of a grid as a memory dataset (north up, its no-data value); nullptr when the grid
// has no cells.
GDALDatasetH MemoryGrid(const TGISLayerPixel& grid, const QVector<double>* cells = nullptr) {
  // Cells may hold further bands after the first; only the first Width * Height values are needed
  // here, so a longer array is accepted and a shorter one refused before the library reads past
  // its end.
  if (grid.Width <= 0 || grid.Height <= 0 || grid.BandCount < 1 ||
      grid.Cells.size() < qsizetype(grid.Width) * grid.Height)
    return nullptr;
  GDALDriverH memDriver = GDALGetDriverByName("MEM");
  GDALDatasetH mem = memDriver ? GDALCreate(memDriver, "", grid.Width, grid.Height, 1, GDT_Float64, nullptr) : nullptr;
  if (!mem) return nullptr;
  const double dx = (grid.Extent.XMax - grid.Extent.XMin) / grid.Width;
  const double dy = (grid.Extent.YMax - grid.Extent.YMin) / grid.Height;
  // The origin is the upper left corner and the row step is negative. An extent of 0 to 100 by 0
  // to 50 with 10 x 5 cells gives dx = dy = 10: row 0 runs from y = 50 down to 40, the last row
  // ends at 0.
  double gt[6] = {grid.Extent.XMin, dx, 0, grid.Extent.YMax, 0, -dy};
  GDALSetGeoTransform(mem, gt);
  if (OGRSpatialReferenceH srs = SpatialReference(grid.EPSG)) {
    char* wkt = nullptr;
    if (OSRExportToWkt(srs, &wkt) == OGRERR_NONE) GDALSetProjection(mem, wkt);
    CPLFree(wkt);
    OSRDestroySpatialReference(srs);
  }
  GDALRasterBandH band = GDALGetRasterBand(mem, 1);
  if (!grid.HasNoData.isEmpty() && grid.HasNoData[0]) GDALSetRasterNoDataValue(band, grid.NoData[0]);
  // Replacement cells must have the layout of the grid's first band and at least as many values,
  // as their size isn't checked. Position, coordinate system and no-data value still come from the
  // grid.
  const double* data = cells ? cells->constData() : grid.Cells.constData();
  // The library has one buffer parameter for reading and writing, hence the const_cast; with
  // GF_Write the buffer is only read. The two zeros at the end mean values packed without gaps.
  if (GDALRasterIO(band, GF_Write, 0, 0, grid.Width, grid.Height, const_cast<double*>(data), grid.Width, grid.Height,
                   GDT_Float64, 0, 0) != CE_None) {
    GDALClose(mem);
    return nullptr;
  }
  return mem;
}

// A vector file in the format library's memory file system, read back into a layer.
class TMemoryVector {
 public:
  // The counter gives each object its own path, because the memory file system is shared by the
  // whole process and two computations running at once would otherwise overwrite each other's
  // file.
  TMemoryVector() {
    static QAtomicInteger<quint64> counter;
    FPath = QStringLiteral("/vsimem/quarlo_grid_%1/out.fgb").arg(counter.fetchAndAddRelaxed(1)).toUtf8();
  }
  // The dataset is still open here when a run ended before ReadInto. It's closed before the file
  // is removed, as closing may still write to it.
  ~TMemoryVector() {
    if (FDataset) GDALClose(FDataset);
    VSIUnlink(FPath.constData());
  }
  TMemoryVector(const TMemoryVector&) = delete;
  TMemoryVector& operator=(const TMemoryVector&) = delete;

  // Call once, before ReadInto. The returned layer belongs to the dataset and is valid only until
  // that is closed; nullptr means that the driver, the file or the layer couldn't be had.
  OGRLayerH Create(qint32 epsg, OGRwkbGeometryType type, const QString& field) {
    GDALDriverH driver = GDALGetDriverByName("FlatGeobuf");
    FDataset = driver ? GDALCreate(driver, FPath.constData(), 0, 0, 0, GDT_Unknown, nullptr) : nullptr;
    if (!FDataset) return nullptr;
    OGRSpatialReferenceH srs = SpatialReference(epsg);
    // With a spatial index the format stores its features sorted by position. Without one they
    // stay in the order they were written, so the polygons' order by first occurrence survives the
    // round trip.
    char** options = CSLSetNameValue(nullptr, "SPATIAL_INDEX", "NO");
    OGRLayerH layer = GDALDatasetCreateLayer(FDataset, "out", srs, type, options);
    CSLDestroy(options);
    if (srs) OSRDestroySpatialReference(srs);
    // The value field is the only one and so has index 0, which both the contour options and the
    // polygon features rely on.
    if (layer && !field.isEmpty()) {
      OGRFieldDefnH defn = OGR_Fld_Create(field.toUtf8().constData(), OFTReal);
      OGR_L_CreateField(layer, defn, TRUE);
      OGR_Fld_Destroy(defn);
    }
    return layer;
  }
  // Closes the file and reads it into the layer (its fields and shapes).
  void ReadInto(TGISLayerVector& target, qint32 epsg) {
    // The file is complete only after closing, so this must come before Open. Clearing the handle
    // keeps the destructor from closing it again.
    GDALClose(FDataset);
    FDataset = nullptr;
    // Open can throw, which the callers catch as EQuarloError. The target's members are assigned
    // only after it has succeeded, so a failed read leaves them as they were.
    std::unique_ptr<TGISLayerVector> read = TGISLayerVector::Open(QString::fromUtf8(FPath), target.Caption);
    target.Fields = read->Fields;
    target.Shapes = read->Shapes;
    target.Extent = read->Extent;
    target.EPSG = epsg;
  }

 private:
  QByteArray FPath;
  GDALDatasetH FDataset = nullptr;
};

}  // namespace

// Scales, rounds to a whole number and scales back. With 2 decimals 0.125 becomes 12.5, then 12,
// then 0.12, while 0.375 becomes 37.5, then 38, then 0.38. NaN and infinities come back unchanged.
double GISRoundDecimals(double Value, qint32 Decimals) {
  if (!std::isfinite(Value)) return Value;
  // Decimals outside 0 to 15 are brought to the nearest limit, so a negative count rounds to whole
  // numbers and not to tens.
  const double scale = std::pow(10.0, std::clamp(Decimals, 0, 15));
  const double scaled = Value * scale;
  // From 2^53 on a double has no fractional part left, so there is nothing to round; the same test
  // catches a product that overflowed to infinity.
  if (!std::isfinite(scaled) || std::abs(scaled) >= 9007199254740992.0) return Value;
  // nearbyint follows the thread's current rounding mode. It's set to nearest (halves to even) for
  // this one call and put back, so neither the caller's mode nor this result is affected by the
  // other.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(scaled);
  std::fesetround(mode);
  return rounded / scale;
}

// Works from the first band's stored minimum and maximum, not from the cells, so these must be up
// to date. When it returns false, Interval and Base keep their old values.
bool GISGridContourInterval(const TGISLayerPixel& Grid, double& Interval, double& Base) {
  if (Grid.Minimum.isEmpty() || Grid.Maximum.isEmpty()) return false;
  const double lo = Grid.Minimum[0], hi = Grid.Maximum[0];
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return false;
  const double raw = (hi - lo) / 10;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / power;
  // f lies between 1 and 10, and the limits pick the nearest round step. A range of 3 to 47 gives
  // raw = 4.4, power = 1 and f = 4.4, so Interval = 5; a raw value of 0.82 has f = 8.2 and gives
  // 10 * 0.1 = 1.
  Interval = (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * power;
  // floor goes downwards for negative values too: a minimum of 3 with an interval of 5 gives 0, a
  // minimum of -3 gives -5. Base is thus never above the minimum, apart from floating-point
  // rounding.
  Base = std::floor(lo / Interval) * Interval;
  return true;
}

// Copies the grid to a memory dataset, lets the generator write its lines to a memory vector file
// and reads that back into Lines. Lines is touched only in that last step, so a cancelled run or a
// failed one leaves its shapes alone.
TGISGridOutcome GISGridContours(const TGISLayerPixel& Grid, double Interval, double Base, const QString& ValueField,
                                TGISLayerVector& Lines, const TGISGridProgress& Progress) {
  const TCLibraryLocaleScope cLocale;
  EnsureGDAL();
  TGISGridOutcome outcome;
  TGridErrors errors;
  // Written as !(Interval > 0) so that NaN is refused as well, which Interval <= 0 would let
  // through.
  if (!(Interval > 0) || !std::isfinite(Interval) || !std::isfinite(Base)) {
    outcome.Reasons << QStringLiteral("the line spacing is not a positive number");
    return outcome;
  }
  // Keeps a tiny spacing from flooding memory with lines: a range of 0 to 1000 at 0.001 would give
  // 1000000 levels and is refused. A grid without finite statistics skips this test.
  if (Grid.Minimum.size() && std::isfinite(Grid.Minimum[0]) && std::isfinite(Grid.Maximum[0]) &&
      (Grid.Maximum[0] - Grid.Minimum[0]) / Interval > 100000) {
    outcome.Reasons << QStringLiteral("the line spacing gives more than 100000 levels");
    return outcome;
  }
  GDALDatasetH mem = MemoryGrid(Grid);
  if (!mem) {
    outcome.Reasons << QStringLiteral("the grid has no cells");
    return outcome;
  }
  TDatasetCloser closeMem{mem};
  TMemoryVector out;
  OGRLayerH layer = out.Create(Grid.EPSG, wkbLineString, ValueField);
  if (!layer) {
    outcome.Reasons = errors.Lines;
    outcome.Reasons.prepend(QStringLiteral("no layer for the lines"));
    return outcome;
  }
  GDALRasterBandH band = GDALGetRasterBand(mem, 1);
  char** options = nullptr;
  // 17 significant digits bring a double back exactly from text, so the levels don't shift through
  // the option strings.
  options = CSLSetNameValue(options, "LEVEL_INTERVAL", QByteArray::number(Interval, 'g', 17).constData());
  options = CSLSetNameValue(options, "LEVEL_BASE", QByteArray::number(Base, 'g', 17).constData());
  if (!ValueField.isEmpty()) options = CSLSetNameValue(options, "ELEV_FIELD", "0");
  // The generator is told the no-data value by option. Without it the no-data cells would count as
  // heights, and lines would crowd around every gap.
  int hasNoData = 0;
  const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
  if (hasNoData) options = CSLSetNameValue(options, "NODATA", QByteArray::number(noData, 'g', 17).constData());
  TProgressState state{&Progress};
  const CPLErr result = GDALContourGenerateEx(band, layer, options, &ProgressThunk, &state);
  CSLDestroy(options);
  // Has to be asked before the result code, as a stopped run also returns an error and would be
  // reported as a failure.
  if (state.Stopped) {
    outcome.Cancelled = true;
    return outcome;
  }
  if (result != CE_None) {
    outcome.Reasons = errors.Lines;
    if (outcome.Reasons.isEmpty()) outcome.Reasons << QStringLiteral("contouring failed");
    return outcome;
  }
  try {
    out.ReadInto(Lines, Grid.EPSG);
  } catch (const EQuarloError& e) {
    outcome.Reasons = e.Errors();
    return outcome;
  }
  outcome.Done = true;
  return outcome;
}

// Rounds the cells, traces areas of equal value into a scratch layer, then simplifies and, without
// SplitShapes, merges them into a file that is read back into Polygons. Polygons changes only in
// that last step.
TGISGridOutcome GISGridPolygons(const TGISLayerPixel& Grid, qint32 Decimals, double Tolerance, bool IgnoreNoData,
                                bool SplitShapes, const QString& ValueField, TGISLayerVector& Polygons,
                                const TGISGridProgress& Progress) {
  const TCLibraryLocaleScope cLocale;
  EnsureGDAL();
  TGISGridOutcome outcome;
  TGridErrors errors;
  if (Grid.Width <= 0 || Grid.Height <= 0 || Grid.Cells.size() < qsizetype(Grid.Width) * Grid.Height) {
    outcome.Reasons << QStringLiteral("the grid has no cells");
    return outcome;
  }
  const bool hasNoData = !Grid.HasNoData.isEmpty() && Grid.HasNoData[0];
  const double noData = hasNoData ? Grid.NoData[0] : 0;
  QVector<double> quantised(qsizetype(Grid.Width) * Grid.Height);
  for (qsizetype i = 0; i < quantised.size(); ++i) {
    const double v = Grid.Cells[i];
    // The no-data value must stay exactly as it is or the band no longer recognises it: -9999.25
    // rounded to one decimal would become -9999.2 and turn into an ordinary value.
    quantised[i] = (hasNoData && v == noData) || !std::isfinite(v) ? v : GISRoundDecimals(v, Decimals);
  }
  GDALDatasetH mem = MemoryGrid(Grid, &quantised);
  if (!mem) {
    outcome.Reasons << QStringLiteral("the grid has no cells");
    return outcome;
  }
  TDatasetCloser closeMem{mem};
  GDALRasterBandH band = GDALGetRasterBand(mem, 1);
  // With its no-data value removed from the band, these cells count like all others and form areas
  // of their own.
  if (!IgnoreNoData && hasNoData) GDALDeleteRasterNoDataValue(band);
  GDALDriverH memVector = GDALGetDriverByName("Memory");
  GDALDatasetH scratch = memVector ? GDALCreate(memVector, "", 0, 0, 0, GDT_Unknown, nullptr) : nullptr;
  if (!scratch) {
    outcome.Reasons << QStringLiteral("no memory layer");
    return outcome;
  }
  TDatasetCloser closeScratch{scratch};
  OGRLayerH raw = GDALDatasetCreateLayer(scratch, "raw", nullptr, wkbPolygon, nullptr);
  OGRFieldDefnH defn = OGR_Fld_Create("value", OFTReal);
  OGR_L_CreateField(raw, defn, TRUE);
  OGR_Fld_Destroy(defn);
  // The mask is zero on no-data cells, which keeps them out of the polygons. A null mask lets
  // every cell take part.
  GDALRasterBandH mask = IgnoreNoData && hasNoData ? GDALGetMaskBand(band) : nullptr;
  TProgressState state{&Progress};
  const CPLErr result = GDALFPolygonize(band, mask, raw, 0, nullptr, &ProgressThunk, &state);
  if (state.Stopped) {
    outcome.Cancelled = true;
    return outcome;
  }
  if (result != CE_None) {
    outcome.Reasons = errors.Lines;
    if (outcome.Reasons.isEmpty()) outcome.Reasons << QStringLiteral("polygonising failed");
    return outcome;
  }
  TMemoryVector out;
  const QString field = ValueField.isEmpty() ? QStringLiteral("value") : ValueField;
  OGRLayerH layer = out.Create(Grid.EPSG, SplitShapes ? wkbPolygon : wkbMultiPolygon, field);
  if (!layer) {
    outcome.Reasons = errors.Lines;
    outcome.Reasons.prepend(QStringLiteral("no layer for the polygons"));
    return outcome;
  }
  // The areas by value (in the order the values first occur) unless each stays its own shape.
  QList<double> order;
  // Owns the collected geometries until they are handed to their features below. A map iterates
  // sorted by key, so the order of first occurrence is kept in the separate list.
  QMap<double, OGRGeometryH> merged;
  bool stored = true;
  OGR_L_ResetReading(raw);
  while (OGRFeatureH f = OGR_L_GetNextFeature(raw)) {
    // The polygoniser works in single precision, so 0.1 comes back as about 0.1000000015. Rounding
    // again restores 0.1, both as the value to store and as the key that brings equal areas
    // together.
    const double value = GISRoundDecimals(OGR_F_GetFieldAsDouble(f, 0), Decimals);
    // Takes the geometry out of the feature so that it outlives it. From here each path has to
    // destroy g or pass it on.
    OGRGeometryH g = OGR_F_StealGeometry(f);
    OGR_F_Destroy(f);
    if (!g) continue;
    // NaN compares false with everything, itself included, so it would upset the map's ordering as
    // a key. Areas of NaN cells are left out.
    if (std::isnan(value)) {
      OGR_G_DestroyGeometry(g);
      continue;
    }
    // A simplification that fails or leaves nothing is discarded and the original outline kept, so
    // small areas don't vanish with a large tolerance.
    if (Tolerance > 0) {
      OGRGeometryH simple = OGR_G_SimplifyPreserveTopology(g, Tolerance);
      if (simple && !OGR_G_IsEmpty(simple)) {
        OGR_G_DestroyGeometry(g);
        g = simple;
      } else if (simple) {
        OGR_G_DestroyGeometry(simple);
      }
    }
    if (SplitShapes) {
      OGRFeatureH nf = OGR_F_Create(OGR_L_GetLayerDefn(layer));
      OGR_F_SetFieldDouble(nf, 0, value);
      // The feature takes over the geometry here, so it's freed with the feature and must not be
      // destroyed separately.
      OGR_F_SetGeometryDirectly(nf, g);
      // The call stands left of && so that it still runs after an earlier failure; stored, once
      // false, stays false.
      stored = OGR_L_CreateFeature(layer, nf) == OGRERR_NONE && stored;
      OGR_F_Destroy(nf);
      continue;
    }
    if (!merged.contains(value)) {
      merged.insert(value, OGR_G_CreateGeometry(wkbMultiPolygon));
      order.append(value);
    }
    // The collection takes over g. Two separate areas of value 5 end up as two parts of the one
    // shape for 5.
    OGR_G_AddGeometryDirectly(merged[value], g);
  }
  for (double value : order) {
    OGRFeatureH nf = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldDouble(nf, 0, value);
    // Ownership moves from the map to the feature, so the map's pointers are dead once the feature
    // is destroyed.
    OGR_F_SetGeometryDirectly(nf, merged[value]);
    stored = OGR_L_CreateFeature(layer, nf) == OGRERR_NONE && stored;
    OGR_F_Destroy(nf);
  }
  // An area the memory layer did not take would be missing from the result.
  if (!stored) {
    outcome.Reasons = errors.Lines;
    outcome.Reasons.prepend(QStringLiteral("the polygons could not be stored"));
    return outcome;
  }
  try {
    out.ReadInto(Polygons, Grid.EPSG);
  } catch (const EQuarloError& e) {
    outcome.Reasons = e.Errors();
    return outcome;
  }
  outcome.Done = true;
  return outcome;
}

// Cells is emptied first and filled only after the library has succeeded, so on a failure or a
// cancel the caller gets an empty array and no half-computed grid.
TGISGridOutcome GISGridInverseDistance(const QVector<TGISGridPoint>& Points, const TGIS_Extent& Extent, qint32 Width,
                                       qint32 Height, double Power, QVector<double>& Cells,
                                       const TGISGridProgress& Progress) {
  const TCLibraryLocaleScope cLocale;
  EnsureGDAL();
  TGISGridOutcome outcome;
  Cells.clear();
  // The product is formed in 64 bits, as two valid 32-bit sizes can overflow when multiplied:
  // 100000 x 100000 is already beyond 32 bits.
  if (Width <= 0 || Height <= 0 || qint64(Width) * Height > TGISLayerPixel::MaxCells) {
    outcome.Reasons << QStringLiteral("a grid of %1 x %2 cells cannot be made").arg(Width).arg(Height);
    return outcome;
  }
  if (Points.isEmpty()) {
    outcome.Reasons << QStringLiteral("no points to grid");
    return outcome;
  }
  // The negated comparisons also refuse an extent with NaN in it.
  if (!(Extent.XMax > Extent.XMin) || !(Extent.YMax > Extent.YMin)) {
    outcome.Reasons << QStringLiteral("the grid's extent has no area");
    return outcome;
  }
  // The library wants the coordinates as three separate arrays, which have to stay in place until
  // it returns.
  QVector<double> xs(Points.size()), ys(Points.size()), zs(Points.size());
  for (qsizetype i = 0; i < Points.size(); ++i) xs[i] = Points[i].X, ys[i] = Points[i].Y, zs[i] = Points[i].Z;
  TGridErrors errors;
  // The settings of gdal_grid's "invdist" with only the power given.
  GDALGridInverseDistanceToAPowerOptions options{};
  // The library uses this size to check which layout of the structure it was given, so it must be
  // set before the call.
  options.nSizeOfStructure = sizeof(options);
  options.dfPower = Power;
  options.dfSmoothing = 0;
  options.dfAnisotropyRatio = 1;
  options.dfAnisotropyAngle = 0;
  // A radius of zero means no search ellipse: every point counts for every cell, so the time grows
  // with points times cells.
  options.dfRadius1 = options.dfRadius2 = options.dfAngle = 0;
  options.nMaxPoints = options.nMinPoints = 0;
  options.dfNoDataValue = 0;
  QVector<double> bottomUp(qsizetype(Width) * Height);
  TProgressState state{&Progress};
  const CPLErr result =
      GDALGridCreate(GGA_InverseDistanceToAPower, &options, GUInt32(Points.size()), xs.constData(), ys.constData(), zs.constData(),
                     Extent.XMin, Extent.XMax, Extent.YMin, Extent.YMax, GUInt32(Width), GUInt32(Height),
                     GDT_Float64, bottomUp.data(), &ProgressThunk, &state);
  if (state.Stopped) {
    outcome.Cancelled = true;
    return outcome;
  }
  if (result != CE_None) {
    outcome.Reasons = errors.Lines;
    if (outcome.Reasons.isEmpty()) outcome.Reasons << QStringLiteral("gridding failed");
    return outcome;
  }
  // The library fills the rows from the south; the grids here start at the top.
  Cells.resize(bottomUp.size());
  // Copies whole rows in reverse order. With Height = 3, row 0 comes from library row 2, row 1
  // stays in the middle and row 2 comes from library row 0.
  for (qint32 row = 0; row < Height; ++row)
    std::copy_n(bottomUp.constData() + qsizetype(Height - 1 - row) * Width, Width, Cells.data() + qsizetype(row) * Width);
  outcome.Done = true;
  return outcome;
}

void GISWriteGridFile(const TGISLayerPixel& Grid, const QString& Path, const TGIS_Extent& Extent) {
  const TCLibraryLocaleScope cLocale;
  EnsureGDAL();
  TGridErrors errors;
  // Puts the reason before the library's own lines. The code after each call relies on it not
  // returning: the cell size below, for instance, divides by a Width that was checked just before.
  auto fail = [&](const QString& reason) {
    QStringList lines = errors.Lines;
    lines.prepend(reason);
    GISRaiseWriteError(Path, !Grid.Caption.isEmpty() ? Grid.Caption : Grid.Name, lines);
  };
  const char* driverName = DriverForGridPath(Path);
  GDALDriverH driver = driverName ? GDALGetDriverByName(driverName) : nullptr;
  if (!driver) fail(QStringLiteral("no grid format for this file name"));
  if (Grid.Width <= 0 || Grid.Height <= 0 || Grid.BandCount < 1 ||
      Grid.Cells.size() < qsizetype(Grid.Width) * Grid.Height)
    fail(QStringLiteral("the grid has no cells"));
  // The window of whole cells inside the extent.
  const double dx = (Grid.Extent.XMax - Grid.Extent.XMin) / Grid.Width;
  const double dy = (Grid.Extent.YMax - Grid.Extent.YMin) / Grid.Height;
  qint32 c0 = 0, c1 = Grid.Width, r0 = 0, r1 = Grid.Height;
  // An extent without area leaves the window at the whole grid.
  const bool cut = Extent.XMax > Extent.XMin && Extent.YMax > Extent.YMin && dx > 0 && dy > 0;
  if (cut) {
    // Limits the value while it's still a double, because converting one beyond the 32-bit range,
    // as a far-off extent gives, is undefined.
    auto clampTo = [](double v, qint32 hi) { return qint32(std::clamp(v, 0.0, double(hi))); };
    // Cells that the extent covers only partly are kept. With cells 10 wide from 0, an extent from
    // 15 to 42 gives c0 = floor(1.5) = 1 and c1 = ceil(4.2) = 5, so columns 1 to 4. The 1e-9
    // absorbs rounding noise: 2.9999999999 counts as 3 and adds no extra column.
    c0 = clampTo(std::floor((Extent.XMin - Grid.Extent.XMin) / dx + 1e-9), Grid.Width);
    c1 = clampTo(std::ceil((Extent.XMax - Grid.Extent.XMin) / dx - 1e-9), Grid.Width);
    // Rows count from the top, so the extent's YMax gives the first row and its YMin the end.
    r0 = clampTo(std::floor((Grid.Extent.YMax - Extent.YMax) / dy + 1e-9), Grid.Height);
    r1 = clampTo(std::ceil((Grid.Extent.YMax - Extent.YMin) / dy - 1e-9), Grid.Height);
  }
  // An extent beside the grid has both its limits clamped to the same edge, which leaves an empty
  // window.
  if (c1 <= c0 || r1 <= r0) fail(QStringLiteral("the extent holds no cell of the grid"));
  const qint32 w = c1 - c0, h = r1 - r0;
  // A colour layer keeps all its bands as bytes; a grid its first band as values.
  const bool colour = !Grid.IsGrid && Grid.BandCount > 1 &&
                      Grid.Cells.size() >= qsizetype(Grid.Width) * Grid.Height * Grid.BandCount;
  const qint32 bands = colour ? Grid.BandCount : 1;
  GDALDriverH memDriver = GDALGetDriverByName("MEM");
  GDALDatasetH mem = memDriver ? GDALCreate(memDriver, "", w, h, bands, colour ? GDT_Byte : GDT_Float64, nullptr)
                               : nullptr;
  if (!mem) fail(QStringLiteral("no memory grid"));
  TDatasetCloser closeMem{mem};
  // The origin moves to the window's corner: with c0 = 1 and dx = 10 it lies 10 to the right of
  // the grid's. The cell size stays the same.
  double gt[6] = {Grid.Extent.XMin + c0 * dx, dx, 0, Grid.Extent.YMax - r0 * dy, 0, -dy};
  GDALSetGeoTransform(mem, gt);
  if (Grid.EPSG > 0) {
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    if (OSRImportFromEPSG(srs, Grid.EPSG) == OGRERR_NONE) {
      char* wkt = nullptr;
      if (OSRExportToWkt(srs, &wkt) == OGRERR_NONE) GDALSetProjection(mem, wkt);
      CPLFree(wkt);
    }
    OSRDestroySpatialReference(srs);
  }
  for (qint32 b = 0; b < bands; ++b) {
    GDALRasterBandH band = GDALGetRasterBand(mem, b + 1);
    if (!colour && !Grid.HasNoData.isEmpty() && Grid.HasNoData[0]) GDALSetRasterNoDataValue(band, Grid.NoData[0]);
    if (colour && Grid.AlphaBand == b + 1) GDALSetRasterColorInterpretation(band, GCI_AlphaBand);
    // The bands lie one after the other, each Width * Height values long, so band b starts at b
    // times that. The window is then copied row by row out of the full-width rows.
    const double* plane = Grid.Cells.constData() + qsizetype(b) * Grid.Width * Grid.Height;
    QVector<double> window(qsizetype(w) * h);
    for (qint32 r = 0; r < h; ++r)
      std::copy_n(plane + qsizetype(r0 + r) * Grid.Width + c0, w, window.data() + qsizetype(r) * w);
    if (colour)
      for (double& v : window) v = std::clamp(std::round(v), 0.0, 255.0);
    // The buffer is Float64 for both kinds of layer; the library converts to bytes where the band
    // holds bytes.
    if (GDALRasterIO(band, GF_Write, 0, 0, w, h, window.data(), w, h, GDT_Float64, 0, 0) != CE_None)
      fail(QStringLiteral("the grid could not be filled"));
  }
  // Refused before the folder is made or a file is created, so this failure leaves nothing on
  // disk.
  if (!colour && std::strcmp(driverName, "PNG") == 0)
    fail(QStringLiteral("a grid of values is no picture"));
  QDir().mkpath(QFileInfo(Path).absolutePath());
  const QByteArray native = Path.toUtf8();
  // A picture carries its position in a world file beside it.
  char** createOptions = std::strcmp(driverName, "PNG") == 0 ? CSLSetNameValue(nullptr, "WORLDFILE", "YES") : nullptr;
  // FALSE asks for a non-strict copy: the driver may adapt what its format can't hold exactly
  // instead of refusing.
  GDALDatasetH out = GDALCreateCopy(driver, native.constData(), mem, FALSE, createOptions, nullptr, nullptr);
  CSLDestroy(createOptions);
  const bool ok = out != nullptr;
  // Closing writes out what is still buffered, so an error such as a full disk may show up only
  // now. That is why the collected messages are looked at afterwards.
  if (out) GDALClose(out);
  // A dataset handle alone doesn't prove success. Any failure message collected since the start of
  // this call also counts, and what was written is then removed.
  if (!ok || !errors.Lines.isEmpty()) {
    if (QFileInfo::exists(Path)) GDALDeleteDataset(driver, native.constData());
    fail(QStringLiteral("the grid could not be written"));
  }
}

// Writes the rings to a memory file, because the warp takes its cut line as a file name, warps the
// grid against it into a new memory dataset and copies that into Out with fresh statistics.
TGISGridOutcome GISCutGrid(const TGISLayerPixel& Grid, const QVector<QVector<QPointF>>& Rings, TGISLayerPixel& Out) {
  const TCLibraryLocaleScope cLocale;
  EnsureGDAL();
  TGISGridOutcome outcome;
  TGridErrors errors;
  if (Rings.isEmpty() || Rings[0].size() < 3) {
    outcome.Reasons << QStringLiteral("the cutting polygon has no area");
    return outcome;
  }
  GDALDatasetH src = MemoryGrid(Grid);
  if (!src) {
    outcome.Reasons << QStringLiteral("the grid has no cells");
    return outcome;
  }
  TDatasetCloser closeSrc{src};
  // The cut line as a file of the memory file system.
  static QAtomicInteger<quint64> counter;
  const QByteArray cutPath = QStringLiteral("/vsimem/quarlo_cut_%1.geojson").arg(counter.fetchAndAddRelaxed(1)).toUtf8();
  // Removes the file on every return. It stands outside the block that writes the file, as the
  // warp further down still has to read it.
  struct TUnlink {
    QByteArray path;
    ~TUnlink() { VSIUnlink(path.constData()); }
  } unlinkCut{cutPath};
  {
    GDALDriverH driver = GDALGetDriverByName("GeoJSON");
    GDALDatasetH cut = driver ? GDALCreate(driver, cutPath.constData(), 0, 0, 0, GDT_Unknown, nullptr) : nullptr;
    if (!cut) {
      outcome.Reasons = errors.Lines;
      outcome.Reasons.prepend(QStringLiteral("no cut line file"));
      return outcome;
    }
    // Closes the file at the end of this block, so that the cut line is completely written before
    // the warp opens it.
    TDatasetCloser closeCut{cut};
    OGRSpatialReferenceH srs = SpatialReference(Grid.EPSG);
    OGRLayerH layer = GDALDatasetCreateLayer(cut, "cut", srs, wkbPolygon, nullptr);
    if (srs) OSRDestroySpatialReference(srs);
    OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
    for (const QVector<QPointF>& ring : Rings) {
      OGRGeometryH r = OGR_G_CreateGeometry(wkbLinearRing);
      for (const QPointF& p : ring) OGR_G_AddPoint_2D(r, p.x(), p.y());
      // A ring may come open or closed; the first point is repeated only where the last one
      // differs, so 3 corners become 4 points.
      if (!ring.isEmpty() && ring.first() != ring.last()) OGR_G_AddPoint_2D(r, ring.first().x(), ring.first().y());
      OGR_G_AddGeometryDirectly(polygon, r);
    }
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetGeometryDirectly(f, polygon);
    const bool stored = OGR_L_CreateFeature(layer, f) == OGRERR_NONE;
    OGR_F_Destroy(f);
    if (!stored) {
      outcome.Reasons = errors.Lines;
      outcome.Reasons.prepend(QStringLiteral("no cut line file"));
      return outcome;
    }
  }
  const bool hasNoData = !Grid.HasNoData.isEmpty() && Grid.HasNoData[0];
  // Cells outside the polygon need some value to mark them, so a grid without a no-data value gets
  // -1e30.
  const double noData = hasNoData ? Grid.NoData[0] : -1e30;
  const QByteArray noDataText = QByteArray::number(noData, 'g', 17);
  // Nearest-neighbour resampling takes over cell values unmixed, so no-data never blends into a
  // neighbour. The 17 digits of the no-data text bring back the same double, which the exact
  // comparison below needs.
  QList<QByteArray> args{"-of", "MEM", "-cutline", cutPath, "-crop_to_cutline", "-dstnodata", noDataText, "-r", "near"};
  std::vector<char*> argv;
  // The pointers lead into the byte arrays of args, so args must not be changed or destroyed
  // before the options have been parsed. The list has to end with a null pointer.
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  GDALWarpAppOptions* options = GDALWarpAppOptionsNew(argv.data(), nullptr);
  if (!options) {
    outcome.Reasons = errors.Lines;
    return outcome;
  }
  int usageError = 0;
  GDALDatasetH dst = GDALWarp("", nullptr, 1, &src, options, &usageError);
  GDALWarpAppOptionsFree(options);
  if (!dst) {
    outcome.Reasons = errors.Lines;
    if (outcome.Reasons.isEmpty()) outcome.Reasons << QStringLiteral("the grid could not be cut");
    return outcome;
  }
  TDatasetCloser closeDst{dst};
  const qint32 w = GDALGetRasterXSize(dst), h = GDALGetRasterYSize(dst);
  double gt[6];
  if (w <= 0 || h <= 0 || GDALGetGeoTransform(dst, gt) != CE_None) {
    outcome.Reasons << QStringLiteral("the cut grid has no cells");
    return outcome;
  }
  // Out keeps its old content until here, so a failed cut doesn't lose it.
  Out = TGISLayerPixel();
  Out.Width = w;
  Out.Height = h;
  Out.BandCount = 1;
  Out.IsGrid = true;
  Out.EPSG = Grid.EPSG;
  // The vertical step gt[5] is negative, so the bottom is the top plus h steps: 50 + (-10) * 5 =
  // 0.
  Out.Extent = {gt[0], gt[3] + gt[5] * h, gt[0] + gt[1] * w, gt[3]};
  Out.Cells.resize(qsizetype(w) * h);
  if (GDALRasterIO(GDALGetRasterBand(dst, 1), GF_Read, 0, 0, w, h, Out.Cells.data(), w, h, GDT_Float64, 0, 0) !=
      CE_None) {
    outcome.Reasons = errors.Lines;
    return outcome;
  }
  Out.HasNoData = {true};
  Out.NoData = {noData};
  // NaN stands for "no value yet". If every cell is no-data both stay NaN, which
  // GISGridContourInterval answers with false.
  double lo = NAN, hi = NAN;
  for (double v : Out.Cells) {
    if (!std::isfinite(v) || v == noData) continue;
    if (std::isnan(lo) || v < lo) lo = v;
    if (std::isnan(hi) || v > hi) hi = v;
  }
  Out.Minimum = {lo};
  Out.Maximum = {hi};
  outcome.Done = true;
  return outcome;
}

// Opens the service, warps the wanted window into memory and builds the layer in a local result.
// Out is replaced only at the very end, so a failure or a cancel leaves it unchanged.
TGISGridOutcome GISRenderWebService(const QString& Description, const TGIS_Extent& Extent, qint32 EPSG, qint32 Width,
                                    qint32 Height, TGISLayerPixel& Out, const TGISGridProgress& Progress) {
  const TCLibraryLocaleScope cLocale;
  EnsureGDAL();
  TGISGridOutcome outcome;
  TGridErrors errors;
  // The library's lines come first here and the reason last; an empty reason adds no line.
  auto failed = [&](const QString& reason) {
    outcome.Reasons = errors.Lines;
    if (!reason.isEmpty()) outcome.Reasons.append(reason);
    return outcome;
  };
  if (!(Extent.XMax > Extent.XMin && Extent.YMax > Extent.YMin)) return failed(QStringLiteral("the extent has no area"));
  if (Width <= 0 || Height <= 0) return failed(QStringLiteral("the picture has no size"));
  const QByteArray native = Description.toUtf8();
  GDALDatasetH src = GDALOpenEx(native.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (!src) return failed(QStringLiteral("the service could not be opened"));
  TDatasetCloser closeSrc{src};
  const qint32 bands = GDALGetRasterCount(src);
  if (bands <= 0) return failed(QStringLiteral("the service has no bands"));
  // Can only be tested after opening, as the number of bands comes from the service.
  if (qint64(Width) * Height * bands > TGISLayerPixel::MaxCells) return failed(QStringLiteral("too many cells"));
  // Extent and size together fix the cell size, so the picture covers exactly the window asked
  // for, even where its cells aren't square.
  QList<QByteArray> args{"-of", "MEM", "-r", "bilinear", "-te", QByteArray::number(Extent.XMin, 'g', 17),
                         QByteArray::number(Extent.YMin, 'g', 17), QByteArray::number(Extent.XMax, 'g', 17),
                         QByteArray::number(Extent.YMax, 'g', 17), "-ts", QByteArray::number(Width),
                         QByteArray::number(Height)};
  // Without a target system the warp stays in the service's own, and the extent is then read in
  // that system too.
  if (EPSG > 0) args << "-t_srs" << "EPSG:" + QByteArray::number(EPSG);
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  GDALWarpAppOptions* options = GDALWarpAppOptionsNew(argv.data(), nullptr);
  if (!options) return failed(QString());
  TProgressState state{&Progress};
  GDALWarpAppOptionsSetProgress(options, &ProgressThunk, &state);
  int usageError = 0;
  GDALDatasetH dst = GDALWarp("", nullptr, 1, &src, options, &usageError);
  GDALWarpAppOptionsFree(options);
  if (state.Stopped) {
    if (dst) GDALClose(dst);
    outcome.Cancelled = true;
    return outcome;
  }
  // A tile that could not be fetched fails the drawing, even where the warp went on.
  if (!dst || !errors.Lines.isEmpty()) {
    if (dst) GDALClose(dst);
    return failed(QStringLiteral("the service could not be drawn"));
  }
  TDatasetCloser closeDst{dst};
  TGISLayerPixel result;
  result.Width = GDALGetRasterXSize(dst);
  result.Height = GDALGetRasterYSize(dst);
  result.BandCount = GDALGetRasterCount(dst);
  result.Extent = Extent;
  result.EPSG = EPSG;
  // Without a given system, the code is looked for in the service's own description. It stays 0
  // when no code can be identified.
  if (EPSG <= 0)
    if (const char* wkt = GDALGetProjectionRef(src); wkt && *wkt) {
      OGRSpatialReferenceH srs = OSRNewSpatialReference(wkt);
      if (srs) {
        OSRAutoIdentifyEPSG(srs);
        const char* code = OSRGetAuthorityCode(srs, nullptr);
        result.EPSG = code ? QByteArray(code).toInt() : 0;
        OSRDestroySpatialReference(srs);
      }
    }
  const qsizetype plane = qsizetype(result.Width) * result.Height;
  // Bands are stored one after the other, so band b, counted from 1, is read to the offset plane *
  // (b - 1).
  result.Cells.resize(plane * result.BandCount);
  for (qint32 b = 1; b <= result.BandCount; ++b) {
    GDALRasterBandH band = GDALGetRasterBand(dst, b);
    if (GDALGetRasterColorInterpretation(GDALGetRasterBand(src, b)) == GCI_AlphaBand) result.AlphaBand = b;
    if (GDALRasterIO(band, GF_Read, 0, 0, result.Width, result.Height, result.Cells.data() + plane * (b - 1),
                     result.Width, result.Height, GDT_Float64, 0, 0) != CE_None)
      return failed(QStringLiteral("the picture could not be read"));
  }
  result.HasNoData = QVector<bool>(result.BandCount, false);
  result.NoData = QVector<double>(result.BandCount, 0);
  result.Minimum = QVector<double>(result.BandCount, 0);
  // Minimum and maximum are the fixed range of a byte, 0 to 255, and aren't measured from the
  // cells.
  result.Maximum = QVector<double>(result.BandCount, 255);
  result.IsGrid = false;
  // Out is replaced as a whole, so the caller's name, caption and path are carried over first.
  result.Name = Out.Name;
  result.Caption = Out.Caption;
  result.Path = Out.Path;
  Out = std::move(result);
  outcome.Done = true;
  return outcome;
}
