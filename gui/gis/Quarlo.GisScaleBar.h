#pragma once
// The scale bar over a viewer window: a bar of a round length (1, 2 or 5 times a power of
// ten) that fits the control, with the length in the chosen unit beneath it.
#include <QPointer>
#include <QWidget>

class TQuarlo_GisViewerWnd;

class TQuarlo_GisScaleBar : public QWidget {
  Q_OBJECT
 public:
  explicit TQuarlo_GisScaleBar(QWidget* AOwner = nullptr);
  void SetViewerWnd(TQuarlo_GisViewerWnd* AViewer) { FViewer = AViewer; update(); }
  // The EPSG code of the length unit (904201 and 9001 metres, 9002 feet).
  qint32 Units() const { return FUnits; }
  void SetUnits(qint32 Value) { FUnits = Value; update(); }
  // The bar's length in units and its text; 0 and empty without a viewer or a scale.
  double BarLength(double& APixels) const;
  QString BarText() const;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  QPointer<TQuarlo_GisViewerWnd> FViewer;
  qint32 FUnits = 904201;
};
