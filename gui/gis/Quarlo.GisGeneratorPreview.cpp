/*
 * Right-button events shift the viewer's visible extent, and a left click goes to a clipping
 * generator. The press stores the old mode and the drag start, moves shift the extent step by
 * step, and the release restores the mode. Without a viewer, moves and left clicks change nothing.
 */
#include "gui/gis/Quarlo.GisGeneratorPreview.h"

#include <QMouseEvent>

#include "gis/generators/TG_EGIS_Generator.h"
#include "gis/generators/TG_EGIS_GridGenerators.h"
#include "gis/kit/GISKit.h"

TQuarlo_GisGeneratorPreview::TQuarlo_GisGeneratorPreview(QWidget* AOwner) : TQuarlo_GisViewerWnd(AOwner) {}

void TQuarlo_GisGeneratorPreview::SetGenerator(TGClass_EGIS_GeneratorAbstract* AGenerator) {
  FGenerator = AGenerator;
  SetViewer(AGenerator ? AGenerator->PreviewGIS() : nullptr);
  SetInvertMouseWheel(AGenerator && AGenerator->PreviewInvertMouseWheel());
}

void TQuarlo_GisGeneratorPreview::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::RightButton) {
    FOldMode = FMode;
    FMode = pm_Drag;
    FDragFrom = Event->position();
    return;
  }
  if (Event->button() == Qt::LeftButton && FMode == pm_Select && Viewer())
    if (auto* clipping = dynamic_cast<TGClass_EGIS_Clipping*>(FGenerator))
      if (clipping->PickAt(Viewer()->ViewToMap(Event->position()))) update();
}

void TQuarlo_GisGeneratorPreview::mouseMoveEvent(QMouseEvent* Event) {
  if (FMode != pm_Drag || !Viewer() || !(Event->buttons() & Qt::RightButton)) return;
  // The map point under the mouse follows it.
  const QPointF from = Viewer()->ViewToMap(FDragFrom), to = Viewer()->ViewToMap(Event->position());
  const TGIS_Extent e = Viewer()->VisibleExtent();
  // Dragging from map x 10 to 14 gives dx -4, so an extent of 0 to 100 becomes -4 to 96.
  const double dx = from.x() - to.x(), dy = from.y() - to.y();
  Viewer()->SetVisibleExtent({e.XMin + dx, e.YMin + dy, e.XMax + dx, e.YMax + dy});
  // The next move must start here: the extent has already shifted, so measuring from the first
  // press would add the earlier steps again.
  FDragFrom = Event->position();
  update();
}

void TQuarlo_GisGeneratorPreview::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::RightButton) FMode = FOldMode;
}

void TQuarlo_GisGeneratorPreview::resizeEvent(QResizeEvent* Event) {
  TQuarlo_GisViewerWnd::resizeEvent(Event);
  if (FGenerator) FGenerator->DoResizeUI();
}
