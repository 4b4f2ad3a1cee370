/*
 * Scans part of a grid through GDAL and reports the smallest and largest usable value. The
 * rectangle is first turned into a window of columns and rows, which is then read one row at a
 * time, so memory holds a single row however large the grid is. A file that cannot be read raises
 * an error, while a window without usable values returns false and leaves both results untouched.
 */
#include "gis/kit/GISKitTiles.h"

#include <gdal.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CNumericLocale.h"

namespace {
void EnsureGDAL() {
  static const bool registered = [] {
    GDALAllRegister();
    return true;
  }();
  (void)registered;
}
}  // namespace

bool GISGridValueRange(const QString& AFileName, const TGIS_Extent& AExtent, double AMissing, quint16 AUnreadable,
                       double& AMin, double& AMax) {
  const TCLibraryLocaleScope cLocale;
  EnsureGDAL();
  // Clears GDAL's stored error, so that the message quoted below does not come from an earlier
  // call.
  CPLErrorReset();
  GDALDatasetH ds = GDALOpen(AFileName.toUtf8().constData(), GA_ReadOnly);
  if (!ds || GDALGetRasterCount(ds) < 1) {
    if (ds) GDALClose(ds);
    throw EQuarloError::CreateResFmt(AUnreadable, {AFileName, QString::fromUtf8(CPLGetLastErrorMsg())});
  }
  // Closes the dataset on the early return and on the throws below as well.
  std::unique_ptr<void, void (*)(void*)> guard(ds, [](void* d) { GDALClose(GDALDatasetH(d)); });
  double gt[6];
  if (GDALGetGeoTransform(ds, gt) != CE_None || gt[2] != 0 || gt[4] != 0 || gt[1] <= 0 || gt[5] >= 0)
    throw EQuarloError::CreateResFmt(AUnreadable, {AFileName, QStringLiteral("no north-up georeference")});
  const int w = GDALGetRasterXSize(ds), h = GDALGetRasterYSize(ds);
  // The cells whose centres lie inside the rectangle.
  const int c0 = std::max(0, int(std::ceil((AExtent.XMin - gt[0]) / gt[1] - 0.5)));
  // With a left edge of 100 and cells 10 wide, XMin 112 gives ceil(0.7) = 1 and XMax 134 gives
  // floor(2.9) = 2: the centres 115 and 125.
  const int c1 = std::min(w - 1, int(std::floor((AExtent.XMax - gt[0]) / gt[1] - 0.5)));
  // gt[5] is negative, so YMax yields the first row and YMin the last.
  const int r0 = std::max(0, int(std::ceil((AExtent.YMax - gt[3]) / gt[5] - 0.5)));
  const int r1 = std::min(h - 1, int(std::floor((AExtent.YMin - gt[3]) / gt[5] - 0.5)));
  if (c0 > c1 || r0 > r1) return false;
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  int hasNoData = 0;
  const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
  const int cols = c1 - c0 + 1;
  std::vector<double> row(static_cast<size_t>(cols));
  bool any = false;
  for (int r = r0; r <= r1; ++r) {
    if (GDALRasterIO(band, GF_Read, c0, r, cols, 1, row.data(), cols, 1, GDT_Float64, 0, 0) != CE_None)
      throw EQuarloError::CreateResFmt(AUnreadable, {AFileName, QString::fromUtf8(CPLGetLastErrorMsg())});
    for (double v : row) {
      if (!std::isfinite(v) || v == AMissing || (hasNoData && v == noData)) continue;
      // The first usable value sets both results, so what the caller passed in has no influence.
      if (!any || v < AMin) AMin = v;
      if (!any || v > AMax) AMax = v;
      any = true;
    }
  }
  return any;
}
