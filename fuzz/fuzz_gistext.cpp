// Texts from outside that the GIS layer reads: WKT geometries of table columns (parsed,
// converted between EPSG codes, turned into shapes and back, combined), attribute
// conditions of map searches and selections, and colour values of layer styles. Each gives
// a result or an EQuarloError, never a crash, a hang or a huge allocation. The first byte
// chooses the reader: 0 WKT, 1 a condition, 3 WKB geometries of the map cache, anything else
// a colour text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QString>

#include "base/EXT_EXC.h"
#include "gis/furniture/EGISHelper.h"
#include "gis/kit/GISGeo.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/tools/EGISAttributeQuery.h"

namespace {

TGISLayerVector& Layer() {
  static TGISLayerVector layer = [] {
    TGISLayerVector l;
    l.Caption = "fuzz";
    l.Fields = {{"NAME"}, {"DEPTH", TGISFieldType::Float}, {"N", TGISFieldType::Number},
                {"OK", TGISFieldType::Boolean}};
    TGISShape s;
    s.Values = {QStringLiteral("B 1"), 12.5, qint64(3), true};
    l.Shapes.append(s);
    s.Values = {QVariant(), QVariant(), QVariant(), QVariant()};
    l.Shapes.append(s);
    return l;
  }();
  return layer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 64 * 1024) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  try {
    if (data[0] == 0) {
      if (std::optional<TGISShape> shape = GISShapeFromWKT(text)) {
        const QString back = GISShapeToWKT(*shape);
        (void)GISShapeFromWKT(back);
        (void)GISBuffer(*shape, 1.0);
        (void)GISCombine(*shape, *shape, TGISCombine::Union);
        (void)GISCentroid(*shape);
      }
      (void)GISTransformWKT(text, 31467, 25832);
      (void)GISWKTCentroid(text);
    } else if (data[0] == 3) {
      const QByteArray wkb(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
      if (std::optional<TGISShape> shape = GISShapeFromWKB(wkb)) {
        const QByteArray back = GISShapeToWKB(*shape);
        if (!back.isEmpty() && !GISShapeFromWKB(back)) std::abort();  // what was written reads back
      }
    } else if (data[0] == 1) {
      const TGISAttributeQuery query(text, Layer());
      for (const TGISShape& s : Layer().Shapes) (void)query.Matches(s);
    } else {
      TImageFromColorValues parser;
      (void)parser.GetColorFrom(text);
      (void)TGClass_EGIS_LayerElementarVector::StyleColorValue(text);
    }
  } catch (const EQuarloError& e) {
    if (e.QXError() != QX_GISConditionInvalid && e.QXError() != QX_GISConditionField) {
      std::fprintf(stderr, "unexpected error %d\n", int(e.QXError()));
      std::abort();
    }
  }
  return 0;
}
