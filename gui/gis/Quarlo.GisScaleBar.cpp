/*
 * Draws a map scale bar whose length is worked out afresh from the viewer's units per pixel at
 * every paint. The bar and its caption both go through BarLength, so they agree, and a length of 0
 * leaves the control empty.
 */
#include "gui/gis/Quarlo.GisScaleBar.h"

#include <QPainter>
#include <cmath>

#include "gis/kit/GISKit.h"
#include "gui/gis/Quarlo.GisViewer.h"

TQuarlo_GisScaleBar::TQuarlo_GisScaleBar(QWidget* AOwner) : QWidget(AOwner) {
  setAttribute(Qt::WA_TranslucentBackground);
}

double TQuarlo_GisScaleBar::BarLength(double& APixels) const {
  APixels = 0;
  const TGISViewer* v = FViewer ? FViewer->Viewer() : nullptr;
  const double upp = v ? v->UnitsPerPixel() : 0;
  // The negated test also turns away NaN, which would pass upp <= 0.
  if (!(upp > 0) || !std::isfinite(upp)) return 0;
  const double perUnit = FUnits == 9002 ? 0.3048 : 1.0;
  const double room = std::max(10, width() - 20);
  const double most = room * upp / perUnit;
  // At width 220 and 2 m per pixel, room is 200 and most is 400, so power is 100; 500 is too long,
  // 200 fits, drawn 100 pixels wide.
  const double power = std::pow(10.0, std::floor(std::log10(most)));
  double length = power;
  for (double f : {5.0, 2.0, 1.0})
    if (f * power <= most) {
      length = f * power;
      break;
    }
  APixels = length * perUnit / upp;
  return length;
}

QString TQuarlo_GisScaleBar::BarText() const {
  double px = 0;
  const double length = BarLength(px);
  if (!(length > 0)) return {};
  if (FUnits == 9002) return QString::number(length, 'g', 12) + QStringLiteral(" ft");
  if (length >= 1000) return QString::number(length / 1000, 'g', 12) + QStringLiteral(" km");
  return QString::number(length, 'g', 12) + QStringLiteral(" m");
}

void TQuarlo_GisScaleBar::paintEvent(QPaintEvent*) {
  double px = 0;
  if (!(BarLength(px) > 0)) return;
  QPainter p(this);
  p.fillRect(QRectF(8, 2, px + 4, 6), Qt::white);
  p.fillRect(QRectF(10, 3, px, 4), Qt::black);
  p.setPen(Qt::black);
  p.drawText(QRectF(10, 8, width() - 10, height() - 8), Qt::AlignLeft | Qt::AlignTop, BarText());
}
