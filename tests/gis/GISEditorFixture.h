#pragma once
// A viewer with the four working layers of the drawing manager in EPSG 25832: the visible
// extent 0..1000 in both axes on a view of 1000 x 1000 pixels at 96 dpi, so one pixel is one
// map unit and the view pixel (x, y) is the map point (x, 1000 - y).
#include <QPointF>
#include <memory>

#include "gis/editor/EGIS_DrawingManager.h"
#include "gis/kit/GISKit.h"

struct TGISEditorViewer {
  TGISViewer Viewer;

  explicit TGISEditorViewer(bool AWithLayers = true) {
    Viewer.SetEPSG(25832);
    Viewer.SetViewSize(1000, 1000, 96);
    Viewer.SetVisibleExtent({0, 0, 1000, 1000});
    if (!AWithLayers) return;
    for (const QString& name : {GKLayerAuxiliary, GKLayerKnotPoints, GKLayerMiddlePoints, GKLayerLine}) {
      auto layer = std::make_shared<TGISLayerVector>();
      layer->Name = name;
      layer->EPSG = 25832;
      Viewer.Add(layer);
    }
  }
  TGISLayerVector& Layer(const QString& name) { return *std::dynamic_pointer_cast<TGISLayerVector>(Viewer.Get(name)); }
  static QPointF View(const QPointF& map) { return QPointF(map.x(), 1000 - map.y()); }
};

inline QList<QPointF> GKVertices(const TMarkerPointsList& list) {
  QList<QPointF> out;
  for (const TGISShape& s : list) out.append(s.Parts.value(0).value(0));
  return out;
}
