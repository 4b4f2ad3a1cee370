#pragma once
// The preview window of a map generator: the viewer window over the generator's preview
// viewer. The right mouse button pans while it is held (the previous mode comes back when it
// is released); a left click picks the cutting polygon of a clipping generator. A change of
// size is handed to the generator.
#include <QPointF>

#include "gui/gis/Quarlo.GisViewer.h"

class TGClass_EGIS_GeneratorAbstract;

class TQuarlo_GisGeneratorPreview : public TQuarlo_GisViewerWnd {
  Q_OBJECT
 public:
  enum TPreviewMode { pm_Select, pm_Drag };
  explicit TQuarlo_GisGeneratorPreview(QWidget* AOwner = nullptr);
  // Shows the generator's preview viewer (not owned; nullptr for none).
  void SetGenerator(TGClass_EGIS_GeneratorAbstract* AGenerator);
  TPreviewMode Mode() const { return FMode; }

 protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TGClass_EGIS_GeneratorAbstract* FGenerator = nullptr;
  TPreviewMode FMode = pm_Select;
  TPreviewMode FOldMode = pm_Select;
  QPointF FDragFrom;
};
