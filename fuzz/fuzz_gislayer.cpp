// Layer bytes from outside: a shapefile (its three files), a GeoJSON file or a GeoTIFF read
// through the format library's in-memory files give a layer or the layer error, never a
// crash, a hang or an allocation of what a size field claims. The first byte chooses the
// reader: 0 a shapefile, whose next two 16-bit lengths (little-endian) cut the rest into
// ".shp", ".shx" and ".dbf"; 1 GeoJSON; anything else a GeoTIFF. A polygon read records for
// each of its rings whether it is a hole, and every shape read goes out as WKT and WKB again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>

#include "base/EXT_EXC.h"
#include "gis/kit/GISGeo.h"
#include "gis/kit/GISKit.h"

namespace {

void Check(const EQuarloError& e) {
  if (e.QXError() != QX_GISLayerNotCreated || e.Errors().isEmpty()) {
    std::fprintf(stderr, "unexpected error %d\n", int(e.QXError()));
    std::abort();
  }
}

void CheckShapes(const TGISLayerVector& layer) {
  for (const TGISShape& s : layer.Shapes) {
    if (s.Values.size() != layer.Fields.size()) std::abort();
    const qsizetype holes = s.ShapeType == TGISShapeType::Polygon ? s.Parts.size() : 0;
    if (s.PartIsHole.size() != holes) std::abort();
    (void)GISShapeToWKT(s);
    (void)GISShapeToWKB(s);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  try {
    if (data[0] == 0) {
      if (bytes.size() < 4) return 0;
      const auto u16 = [&](int at) { return qsizetype(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8)); };
      const QByteArray rest = bytes.mid(4);
      const qsizetype shp = std::min(u16(0), rest.size());
      const qsizetype shx = std::min(u16(2), rest.size() - shp);
      auto layer = TGISLayerVector::OpenFromBytes(
          "f.shp", rest.left(shp), {{"f.shx", rest.mid(shp, shx)}, {"f.dbf", rest.mid(shp + shx)}}, "Fuzz");
      CheckShapes(*layer);
    } else if (data[0] == 1) {
      auto layer = TGISLayerVector::OpenFromBytes("f.geojson", bytes, {}, "Fuzz");
      CheckShapes(*layer);
    } else {
      auto layer = TGISLayerPixel::OpenFromBytes("f.tif", bytes, "Fuzz");
      if (layer->Cells.size() != qsizetype(layer->Width) * layer->Height * layer->BandCount) std::abort();
      layer->ToImage();
    }
  } catch (const EQuarloError& e) {
    Check(e);
  }
  return 0;
}
