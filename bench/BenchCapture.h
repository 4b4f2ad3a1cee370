#pragma once
// The plain QPainter peer of a drawing: the shapes and texts an element hands to its device
// context, taken once (outside the timed passes) as QPainter values (pens, brushes, fonts,
// device points, the texts' final places), and drawn again by a bare QPainter loop. The loop
// does what a hand-written QPainter program drawing the same page would do: set the pen,
// brush, font and clip where they change and draw each shape, with no layout, no property
// look-up and no measuring (right- and centre-aligned texts were placed when taken).
#include <QBitmap>
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/DeviceContext.h"

namespace bench_capture {

struct TShape {
  enum TKind { Line, Polyline, Polygon, Rect, FilledBox, Ellipse, Fill, Text, Arc, Chord, Pie } Kind = Line;
  QPen Pen;
  QBrush Brush;
  bool Opaque = false;  // opaque background mode (hatches, patterns, text cells)
  QColor Background;
  std::optional<QRegion> Clip;
  QPolygon Points;  // Line: two points; Polyline, Polygon
  QRect Box;        // Rect, FilledBox, Ellipse, Fill, Arc, Chord, Pie; Text: the opaque cell (unrotated frame)
  int StartAngle = 0, SpanAngle = 0;  // Arc, Chord, Pie: sixteenths of a degree, counterclockwise
  QFont Font;
  double Rotation = 0;  // degrees, clockwise as QPainter turns
  QPoint At;            // Text: the reference point (rotated texts turn about it)
  QPoint Baseline;      // Text: the base line's start, in the text's own frame about At
  QString String;
};

// Takes every drawing call as a shape; draws nothing. The raster operation is not taken (the
// elements measured with it use none): a page that uses it differs from its loop's, which the
// picture check reports. An arc's, chord's or pie's ends are taken as the angles of their
// points seen from the box's middle on the box's circle (the ellipse stretched to a circle).
class TCaptureDC : public TDeviceContext {
 public:
  std::vector<TShape> Shapes;
  int Pixels = 96;  // the pixels per inch of the device the shapes are for
  int LogPixels() const override { return Pixels; }

  void Rectangle(qint32 L, qint32 T, qint32 R, qint32 B) override {
    TShape s = Start(Pen().IsNull() ? TShape::FilledBox : TShape::Rect, true);
    s.Box = QRect(QPoint(L, T), QPoint(R - 2, B - 2));
    Shapes.push_back(std::move(s));
  }
  void Ellipse(qint32 L, qint32 T, qint32 R, qint32 B) override {
    TShape s = Start(TShape::Ellipse, true);
    s.Box = QRect(QPoint(L, T), QPoint(R - 2, B - 2));
    Shapes.push_back(std::move(s));
  }
  void RoundRect(qint32 L, qint32 T, qint32 R, qint32 B, qint32, qint32) override { Rectangle(L, T, R, B); }
  void Polygon(const QPolygon& Points) override {
    if (Points.size() < 2) return;
    TShape s = Start(TShape::Polygon, true);
    s.Points = Points;
    Shapes.push_back(std::move(s));
  }
  void Polyline(const QPolygon& Points) override {
    if (Points.size() < 2 || Pen().IsNull()) return;
    TShape s = Start(TShape::Polyline, false);
    s.Points = Points;
    Shapes.push_back(std::move(s));
  }
  void Arc(qint32 L, qint32 T, qint32 R, qint32 B, qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) override {
    if (!Pen().IsNull()) TakeArc(TShape::Arc, L, T, R, B, X3, Y3, X4, Y4);
  }
  void Chord(qint32 L, qint32 T, qint32 R, qint32 B, qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) override {
    TakeArc(TShape::Chord, L, T, R, B, X3, Y3, X4, Y4);
  }
  void Pie(qint32 L, qint32 T, qint32 R, qint32 B, qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) override {
    TakeArc(TShape::Pie, L, T, R, B, X3, Y3, X4, Y4);
  }
  void FillRect(qint32 L, qint32 T, qint32 R, qint32 B, const TGdiBrush& Brush) override {
    TShape s = Start(TShape::Fill, false);
    s.Pen = QPen(Qt::NoPen);
    s.Brush = ToBrush(Brush);
    s.Box = QRect(QPoint(L, T), QPoint(R - 1, B - 1));
    Shapes.push_back(std::move(s));
  }
  void TextOut(qint32 X, qint32 Y, const QString& Text) override {
    if (Text.isEmpty()) return;
    TShape s = Start(TShape::Text, false);
    s.Font = ToQFont(Font());
    const QFontMetrics m(s.Font);
    const int width = m.horizontalAdvance(Text), ascent = m.ascent(), descent = m.descent();
    int dx = 0, baseline = ascent;
    if ((TextAlign() & TA_HORZ_MASK) == TA_RIGHT) dx = -width;
    if ((TextAlign() & TA_HORZ_MASK) == TA_CENTER) dx = -width / 2;
    if ((TextAlign() & TA_VERT_MASK) == TA_BASELINE) baseline = 0;
    if ((TextAlign() & TA_VERT_MASK) == TA_BOTTOM) baseline = -descent;
    s.Pen = QPen(ColorRefToQColor(TextColor()));
    s.Rotation = -Font().Escapement / 10.0;
    s.At = QPoint(X, Y);
    s.Baseline = QPoint(dx, baseline);
    s.Box = QRect(dx, baseline - ascent, width, ascent + descent);
    s.String = Text;
    Shapes.push_back(std::move(s));
  }

 protected:
  void DoLine(const QPoint& From, const QPoint& To) override {
    if (Pen().IsNull() || From == To) return;
    TShape s = Start(TShape::Line, false);
    s.Points = QPolygon{From, To};
    Shapes.push_back(std::move(s));
  }

 private:
  void TakeArc(TShape::TKind Kind, qint32 L, qint32 T, qint32 R, qint32 B, qint32 X3, qint32 Y3, qint32 X4,
               qint32 Y4) {
    TShape s = Start(Kind, Kind != TShape::Arc);
    s.Box = QRect(QPoint(L, T), QPoint(R - 2, B - 2));
    const QPointF c = QRectF(s.Box).center();
    const double rx = std::max(0.5, s.Box.width() / 2.0), ry = std::max(0.5, s.Box.height() / 2.0);
    auto angle = [&](qint32 x, qint32 y) {
      double a = std::atan2(-(y - c.y()) / ry, (x - c.x()) / rx) * 180 / M_PI;
      return a < 0 ? a + 360 : a;
    };
    const double from = angle(X3, Y3);
    double span = angle(X4, Y4) - from;
    if (span <= 0) span += 360;
    s.StartAngle = int(std::lround(from * 16));
    s.SpanAngle = int(std::lround(span * 16));
    Shapes.push_back(std::move(s));
  }
  QBrush ToBrush(const TGdiBrush& Brush) const {
    if (Brush.Style == BS_SOLID) return QBrush(ColorRefToQColor(Brush.Color));
    if (Brush.Style == BS_HATCHED) {
      Qt::BrushStyle style = Qt::HorPattern;
      if (Brush.Hatch == HS_VERTICAL) style = Qt::VerPattern;
      if (Brush.Hatch == HS_FDIAGONAL) style = Qt::FDiagPattern;
      if (Brush.Hatch == HS_BDIAGONAL) style = Qt::BDiagPattern;
      if (Brush.Hatch == HS_CROSS) style = Qt::CrossPattern;
      if (Brush.Hatch == HS_DIAGCROSS) style = Qt::DiagCrossPattern;
      return QBrush(ColorRefToQColor(Brush.Color), style);
    }
    if (Brush.Style == BS_PATTERN && !Brush.Pattern.isNull())
      return QBrush(ColorRefToQColor(TextColor()), QBitmap::fromImage(Brush.Pattern));
    return QBrush(Qt::NoBrush);
  }
  TShape Start(TShape::TKind Kind, bool WithBrush) const {
    TShape s;
    s.Kind = Kind;
    if (Pen().IsNull()) {
      s.Pen = QPen(Qt::NoPen);
    } else {
      s.Pen = ToQPen(Pen());
      s.Pen.setCapStyle(Qt::FlatCap);
    }
    s.Brush = WithBrush ? ToBrush(this->Brush()) : QBrush(Qt::NoBrush);
    s.Opaque = BkMode() == OPAQUE;
    s.Background = ColorRefToQColor(BkColor());
    s.Clip = ClipRegion();
    return s;
  }
};

// The shapes drawn on Painter, each state set only where it changes.
inline void DrawShapes(QPainter& P, const std::vector<TShape>& Shapes) {
  const std::optional<QRegion>* clip = nullptr;
  for (const TShape& s : Shapes) {
    if (!clip || *clip != s.Clip) {
      if (s.Clip)
        P.setClipRegion(*s.Clip);
      else
        P.setClipping(false);
      clip = &s.Clip;
    }
    if (P.pen() != s.Pen) P.setPen(s.Pen);
    if (P.brush() != s.Brush) P.setBrush(s.Brush);
    const Qt::BGMode mode = s.Opaque ? Qt::OpaqueMode : Qt::TransparentMode;
    if (P.backgroundMode() != mode) P.setBackgroundMode(mode);
    if (s.Opaque && P.background().color() != s.Background) P.setBackground(s.Background);
    switch (s.Kind) {
      case TShape::Line: P.drawLine(s.Points[0], s.Points[1]); break;
      case TShape::Polyline: P.drawPolyline(s.Points); break;
      case TShape::Polygon: P.drawPolygon(s.Points, Qt::OddEvenFill); break;
      case TShape::Rect: P.drawRect(s.Box); break;
      case TShape::FilledBox: P.fillRect(s.Box, s.Brush); break;
      case TShape::Ellipse: P.drawEllipse(s.Box); break;
      case TShape::Fill: P.fillRect(s.Box, s.Brush); break;
      case TShape::Arc: P.drawArc(s.Box, s.StartAngle, s.SpanAngle); break;
      case TShape::Chord: P.drawChord(s.Box, s.StartAngle, s.SpanAngle); break;
      case TShape::Pie: P.drawPie(s.Box, s.StartAngle, s.SpanAngle); break;
      case TShape::Text:
        if (P.font() != s.Font) P.setFont(s.Font);
        if (s.Rotation != 0) {
          P.save();
          P.translate(s.At);
          P.rotate(s.Rotation);
          if (s.Opaque) P.fillRect(s.Box, s.Background);
          P.drawText(s.Baseline, s.String);
          P.restore();
        } else {
          if (s.Opaque) P.fillRect(s.Box.translated(s.At), s.Background);
          P.drawText(s.At + s.Baseline, s.String);
        }
        break;
    }
  }
}

}  // namespace bench_capture
