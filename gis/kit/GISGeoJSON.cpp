// GeoJSON geometries through the format library's geometry reader and writer; the shapes go
// in and out as WKB, so the geometry library's rules for parts and rings apply to both.
#include "gis/kit/GISGeoJSON.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <ogr_api.h>

#include <QByteArray>
#include <cmath>

#include "base/Quarlo.CNumericLocale.h"
#include "gis/kit/GISGeo.h"

namespace {

// Turns a shape into GeoJSON text and back, with WKB as the bridge both ways. Each direction holds
// a locale scope for its whole run and silences the library's error messages, so a failure shows
// only as empty text or nullopt. Geometry handles are raw here and are destroyed by hand before
// the later returns.
struct TQuietErrors {
  TQuietErrors() { CPLPushErrorHandler(CPLQuietErrorHandler); }
  ~TQuietErrors() { CPLPopErrorHandler(); }
};

bool Finite(const TGISShape& s) {
  for (const QVector<QPointF>& part : s.Parts)
    for (const QPointF& p : part)
      if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
  return true;
}

}  // namespace

QString GISShapeToGeoJSON(const TGISShape& Shape) {
  const TCLibraryLocaleScope cLocale;
  const QByteArray wkb = GISShapeToWKB(Shape);
  if (wkb.isEmpty()) return {};
  TQuietErrors quiet;
  OGRGeometryH g = nullptr;
  if (OGR_G_CreateFromWkb(wkb.constData(), nullptr, &g, int(wkb.size())) != OGRERR_NONE || !g) return {};
  char* text = OGR_G_ExportToJson(g);
  // The exported text is an allocation of its own, so the geometry can go first; the text must be
  // released with CPLFree.
  OGR_G_DestroyGeometry(g);
  if (!text) return {};
  const QString out = QString::fromUtf8(text);
  CPLFree(text);
  return out;
}

std::optional<TGISShape> GISShapeFromGeoJSON(const QString& Text) {
  const TCLibraryLocaleScope cLocale;
  const QByteArray utf8 = Text.trimmed().toUtf8();
  // A geometry is a JSON object, so blank text and arrays are turned away before parsing.
  if (!utf8.startsWith('{')) return std::nullopt;
  TQuietErrors quiet;
  OGRGeometryH g = OGR_G_CreateGeometryFromJson(utf8.constData());
  if (!g) return std::nullopt;
  // Must precede WkbSize, so that buffer and export both speak of the 2D geometry.
  OGR_G_FlattenTo2D(g);
  QByteArray wkb(OGR_G_WkbSize(g), '\0');
  const bool ok = !wkb.isEmpty() &&
                  OGR_G_ExportToIsoWkb(g, wkbNDR, reinterpret_cast<unsigned char*>(wkb.data())) == OGRERR_NONE;
  OGR_G_DestroyGeometry(g);
  if (!ok) return std::nullopt;
  std::optional<TGISShape> shape = GISShapeFromWKB(wkb);
  if (shape && !Finite(*shape)) return std::nullopt;
  return shape;
}
