// Geometry texts from outside that the geometry editor reads: WKT, EWKT and GeoJSON set as
// the drawing's text in each of the four modes. Each gives vertices or none, never a crash, a
// hang or a huge allocation; what the drawing writes back reads again. The first byte chooses
// the mode (point, multipoint, line, polygon) and whether the text is written back as WKT,
// EWKT or GeoJSON.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QString>

#include "gis/editor/EGIS_DrawingManager.h"
#include "gis/editor/EGIS_GeometryEditorModel.h"
#include "gis/kit/GISKit.h"

namespace {

TGISViewer& Viewer() {
  static TGISViewer viewer = [] {
    TGISViewer v;
    v.SetEPSG(25832);
    v.SetViewSize(400, 300, 96);
    v.SetVisibleExtent({0, 0, 400, 300});
    for (const QString& name : {GKLayerAuxiliary, GKLayerKnotPoints, GKLayerMiddlePoints, GKLayerLine}) {
      auto layer = std::make_shared<TGISLayerVector>();
      layer->Name = name;
      layer->EPSG = 25832;
      v.Add(layer);
    }
    return v;
  }();
  return viewer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 64 * 1024) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  static const TGISShapeType modes[] = {TGISShapeType::Point, TGISShapeType::MultiPoint, TGISShapeType::Arc,
                                        TGISShapeType::Polygon};
  TGISViewer& viewer = Viewer();
  viewer.SetVisibleExtent({0, 0, 400, 300});
  TDrawingManager dm(&viewer);
  dm.SetShapeModeWorker(modes[data[0] & 3]);
  (void)GetGeometryMode(text, GeometryBit(gmLine) | GeometryBit(gmPolygon));
  dm.SetWKT(text);
  dm.SetGeometryFormat(TGeometryFormat((data[0] >> 2) % 3));
  const QString back = dm.WKT();
  const qsizetype vertices = dm.MarkerPointsList().size();
  if (!back.isEmpty()) {
    dm.SetWKT(back);
    // What was written reads back with as many vertices. (A polygon's ring is closed when
    // written, so a vertex list that repeats its first vertex at the end reads back shorter.)
    if ((data[0] & 3) != 3 && dm.MarkerPointsList().size() != vertices) std::abort();
  }
  if (vertices > 0) {
    (void)dm.HitThePoint(10, 10);
    dm.DoRedraw(QPointF(5, 5), wrInsertPoint);
  }
  dm.ClearLayer();
  return 0;
}
