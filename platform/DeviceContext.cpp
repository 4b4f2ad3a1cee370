#include "platform/DeviceContext.h"
#include "platform/FontMeasures.h"

#include <QBitmap>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLine>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------------------------------
// Values

QColor ColorRefToQColor(TColorRef c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

TColorRef QColorToColorRef(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

TGdiPen CreatePenIndirect(quint32 Style, qint32 Width, TColorRef Color) {
  TGdiPen pen;
  pen.Style = Style & PS_STYLE_MASK;
  pen.Width = std::max<qint32>(Width, 0);
  pen.Color = Color;
  return pen;
}

TGdiPen ExtCreatePen(quint32 Style, qint32 Width, TColorRef Color, const QVector<qint32>& Dashes) {
  TGdiPen pen;
  pen.Style = Style;
  pen.Width = std::max<qint32>(Width, 0);
  pen.Color = Color;
  if ((Style & PS_STYLE_MASK) == PS_USERSTYLE) pen.Dashes = Dashes;
  return pen;
}

TGdiBrush CreateSolidBrushValue(TColorRef Color) {
  TGdiBrush brush;
  brush.Style = BS_SOLID;
  brush.Color = Color;
  return brush;
}

TGdiBrush CreateHollowBrushValue() {
  TGdiBrush brush;
  brush.Style = BS_NULL;
  brush.Color = 0;
  return brush;
}

TGdiBrush CreateHatchBrushValue(quint32 Hatch, TColorRef Color) {
  TGdiBrush brush;
  brush.Style = BS_HATCHED;
  brush.Hatch = Hatch;
  brush.Color = Color;
  return brush;
}

TGdiBrush CreatePatternBrushValue(const QImage& Pattern) {
  TGdiBrush brush;
  brush.Style = BS_PATTERN;
  brush.Color = 0;
  brush.Pattern = Pattern.convertToFormat(QImage::Format_Mono);
  return brush;
}

QString MapFontFamily(const QString& FaceName) {
  const QString face = FaceName.trimmed().toLower();
  if (face.isEmpty() || face == QLatin1String("arial") || face == QLatin1String("helvetica") ||
      face == QLatin1String("ms sans serif") || face == QLatin1String("tahoma") ||
      face == QLatin1String("segoe ui"))
    return QStringLiteral("Liberation Sans");
  if (face == QLatin1String("times new roman") || face == QLatin1String("times"))
    return QStringLiteral("Liberation Serif");
  if (face == QLatin1String("courier new") || face == QLatin1String("courier"))
    return QStringLiteral("Liberation Mono");
  return FaceName;
}

QFont ToQFont(const TGdiFont& Font) {
  QFont font(MapFontFamily(Font.FaceName));
  // At 96 pixels per inch one device unit is one pixel. A cell height includes the internal
  // leading; the character height is what Qt calls the pixel size.
  qint32 height = Font.Height == 0 ? -16 : Font.Height;
  if (height < 0) {
    font.setPixelSize(std::max(1, -height));
  } else {
    QFont probe(font);
    probe.setPixelSize(std::max(1, height));
    const QFontMetrics m(probe);
    const int cell = m.ascent() + m.descent();
    const int size = cell > 0 ? int(std::lround(double(height) * height / cell)) : height;
    font.setPixelSize(std::max(1, size));
  }
  font.setWeight(QFont::Weight(std::clamp(Font.Weight, 1, 1000)));
  font.setItalic(Font.Italic);
  font.setUnderline(Font.Underline);
  font.setStrikeOut(Font.StrikeOut);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

QPen ToQPen(const TGdiPen& Pen) {
  if (Pen.IsNull()) return QPen(Qt::NoPen);
  QPen pen(ColorRefToQColor(Pen.Color));
  const int width = std::max(Pen.Width, 0);
  pen.setWidth(width <= 1 ? 0 : width);  // width 0 is Qt's one-pixel cosmetic pen
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  const qreal unit = std::max(width, 1);
  switch (Pen.BaseStyle()) {
    case PS_DASH:
    case PS_DOT:
    case PS_DASHDOT:
    case PS_DASHDOTDOT: {
      // Simple pens wider than one unit draw solid lines; thin ones use the device's own
      // patterns in pixels.
      if (width > 1 && !Pen.IsGeometric()) break;
      // Thin pens: the device's patterns in pixels; geometric pens: in pen widths.
      static const QVector<qreal> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
          dashDotDot{9, 3, 3, 3, 3, 3};
      static const QVector<qreal> wDash{3, 1}, wDot{1, 1}, wDashDot{3, 1, 1, 1},
          wDashDotDot{3, 1, 1, 1, 1, 1};
      const bool thin = width <= 1;
      const quint32 s = Pen.BaseStyle();
      const QVector<qreal>& scaled = s == PS_DASH  ? (thin ? dash : wDash)
                                     : s == PS_DOT ? (thin ? dot : wDot)
                                     : s == PS_DASHDOT ? (thin ? dashDot : wDashDot)
                                                       : (thin ? dashDotDot : wDashDotDot);
      pen.setCapStyle(Qt::FlatCap);
      pen.setDashPattern(scaled);
      break;
    }
    case PS_USERSTYLE: {
      QVector<qreal> pattern;
      for (qint32 v : Pen.Dashes) pattern.append(std::max<qreal>(v, 0) / unit);
      if (pattern.size() % 2) pattern.append(pattern.last());
      bool any = false;
      for (qreal v : pattern) any = any || v > 0;
      if (!pattern.isEmpty() && any) {
        // Round caps would lengthen every dash by one pen width.
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(pattern);
      }
      break;
    }
    default:
      break;
  }
  return pen;
}

namespace {
constexpr int kLinePixelLimit = 1 << 16;
}  // namespace

namespace {
// Hands each pixel of LinePixels(From, To) to Take, in order.
template <class TTake>
void WalkLinePixels(const QPoint& From, const QPoint& To, TTake&& Take) {
  qint64 x = From.x(), y = From.y();
  const qint64 x1 = To.x(), y1 = To.y();
  const qint64 dx = std::llabs(x1 - x), dy = -std::llabs(y1 - y);
  const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
  qint64 err = dx + dy;
  // A line longer than any device is cut: nothing beyond this many pixels can be seen.
  qint64 left = kLinePixelLimit;
  while (!(x == x1 && y == y1) && left-- > 0) {
    Take(QPoint(int(x), int(y)));
    const qint64 e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Appends the pixels of LinePixels(From, To) to Pixels.
template <class TPoints>
void AppendLinePixels(const QPoint& From, const QPoint& To, TPoints& Pixels) {
  WalkLinePixels(From, To, [&](const QPoint& P) { Pixels.push_back(P); });
}
}  // namespace

QVector<QPoint> LinePixels(const QPoint& From, const QPoint& To) {
  QVector<QPoint> pixels;
  AppendLinePixels(From, To, pixels);
  return pixels;
}

// ---------------------------------------------------------------------------------------
// State

TGdiPen TDeviceContext::SelectPen(const TGdiPen& Pen) {
  TGdiPen old = FPen;
  FPen = Pen;
  StateChanged("SelectPen");
  return old;
}

TGdiBrush TDeviceContext::SelectBrush(const TGdiBrush& Brush) {
  TGdiBrush old = FBrush;
  FBrush = Brush;
  StateChanged("SelectBrush");
  return old;
}

TGdiFont TDeviceContext::SelectFont(const TGdiFont& Font) {
  TGdiFont old = FFont;
  FFont = Font;
  StateChanged("SelectFont");
  return old;
}

TColorRef TDeviceContext::SetTextColor(TColorRef Color) {
  const TColorRef old = FTextColor;
  FTextColor = Color;
  StateChanged("SetTextColor");
  return old;
}

TColorRef TDeviceContext::SetBkColor(TColorRef Color) {
  const TColorRef old = FBkColor;
  FBkColor = Color;
  StateChanged("SetBkColor");
  return old;
}

int TDeviceContext::SetBkMode(int Mode) {
  const int old = FBkMode;
  if (Mode == TRANSPARENT || Mode == OPAQUE) FBkMode = Mode;
  StateChanged("SetBkMode");
  return old;
}

quint32 TDeviceContext::SetTextAlign(quint32 Align) {
  const quint32 old = FTextAlign;
  FTextAlign = Align;
  StateChanged("SetTextAlign");
  return old;
}

int TDeviceContext::SetROP2(int Rop) {
  const int old = FRop2;
  FRop2 = Rop;
  StateChanged("SetROP2");
  return old;
}

QPoint TDeviceContext::MoveTo(qint32 X, qint32 Y) {
  const QPoint old = FPosition;
  FPosition = QPoint(X, Y);
  StateChanged("MoveTo");
  return old;
}

void TDeviceContext::SelectClipRegion(const std::optional<QRegion>& Region) {
  FClip = Region;
  StateChanged("SelectClipRegion");
}

void TDeviceContext::LineTo(qint32 X, qint32 Y) {
  const QPoint from = FPosition;
  FPosition = QPoint(X, Y);
  DoLine(from, FPosition);
}

// ---------------------------------------------------------------------------------------
// Measurements kept per thread

namespace {

struct TGdiFontHash {
  size_t operator()(const TGdiFont& f) const noexcept {
    return qHashMulti(0, f.FaceName, f.Height, f.Escapement, f.Weight, f.Italic, f.Underline, f.StrikeOut);
  }
};

struct TFontMeasures {
  explicit TFontMeasures(const TGdiFont& Gdi) : Font(ToQFont(Gdi)), Metrics(Font) {
    Heights = {Metrics.ascent(), Metrics.descent(), Metrics.leading()};
  }
  QFont Font;
  QFontMetrics Metrics;
  TFontHeights Heights;
  QHash<QString, int> Widths;
};

// Bounds of what a thread keeps; beyond them it starts afresh.
constexpr size_t kMaxKeptFonts = 64;
constexpr qsizetype kMaxKeptWidths = 400000;

std::atomic<quint64> gFontsGeneration{1};
std::atomic<qint64> gMeasurementsTaken{0};

struct TFontMeasuresCache {
  quint64 Generation = 0;
  qsizetype WidthCount = 0;
  std::unordered_map<TGdiFont, std::unique_ptr<TFontMeasures>, TGdiFontHash> Fonts;
  void Clear() {
    Fonts.clear();
    WidthCount = 0;
  }
};
thread_local TFontMeasuresCache tFontMeasures;

// A change of the application's fonts (a font added or removed) can change any measurement;
// a new application object is watched anew. The fonts of the thread that ends the
// application are let go before it.
std::atomic<QCoreApplication*> gWatchedApplication{nullptr};

void WatchApplicationFonts() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || gWatchedApplication.load(std::memory_order_acquire) == app) return;
  static std::mutex watching;
  const std::lock_guard lock(watching);
  if (gWatchedApplication.load() == app) return;
  auto* gui = qobject_cast<QGuiApplication*>(app);
  if (!gui) return;
  gFontsGeneration.fetch_add(1);
  QObject::connect(gui, &QGuiApplication::fontDatabaseChanged, [] { gFontsGeneration.fetch_add(1); });
  QObject::connect(gui, &QObject::destroyed, [] {
    gWatchedApplication.store(nullptr);
    gFontsGeneration.fetch_add(1);
    tFontMeasures.Clear();
  });
  gWatchedApplication.store(app, std::memory_order_release);
}

TFontMeasures& MeasuresOf(const TGdiFont& Font) {
  WatchApplicationFonts();
  TFontMeasuresCache& cache = tFontMeasures;
  const quint64 generation = gFontsGeneration.load(std::memory_order_acquire);
  if (cache.Generation != generation) {
    cache.Clear();
    cache.Generation = generation;
  }
  auto found = cache.Fonts.find(Font);
  if (found != cache.Fonts.end()) return *found->second;
  if (cache.Fonts.size() >= kMaxKeptFonts) cache.Clear();
  gMeasurementsTaken.fetch_add(1, std::memory_order_relaxed);
  return *cache.Fonts.emplace(Font, std::make_unique<TFontMeasures>(Font)).first->second;
}

int WidthOf(TFontMeasures& Measures, const QString& Text) {
  auto found = Measures.Widths.constFind(Text);
  if (found != Measures.Widths.constEnd()) return *found;
  TFontMeasuresCache& cache = tFontMeasures;
  if (cache.WidthCount >= kMaxKeptWidths) {
    for (auto& entry : cache.Fonts) entry.second->Widths.clear();
    cache.WidthCount = 0;
  }
  gMeasurementsTaken.fetch_add(1, std::memory_order_relaxed);
  const int width = Measures.Metrics.horizontalAdvance(Text);
  Measures.Widths.insert(Text, width);
  ++cache.WidthCount;
  return width;
}

}  // namespace

qint64 FontMeasurementsTaken() { return gMeasurementsTaken.load(); }

void ForgetFontMeasurements() { gFontsGeneration.fetch_add(1); }

quint64 FontMeasuresGeneration() {
  WatchApplicationFonts();
  return gFontsGeneration.load(std::memory_order_acquire);
}

QSize TDeviceContext::GetTextExtent(const QString& Text) const {
  TFontMeasures& m = MeasuresOf(FFont);
  return QSize(WidthOf(m, Text), m.Heights.Ascent + m.Heights.Descent);
}

TFontHeights FontHeightsOf(const TGdiFont& Font) { return MeasuresOf(Font).Heights; }

// ---------------------------------------------------------------------------------------
// Painter

namespace {
// Coordinates beyond this are cut before they reach the painter, whose own coordinates are
// limited; nothing so far out can be seen on any device.
constexpr qint32 PaintLimit = 1 << 24;
int Cut(qint32 v) { return std::clamp(v, -PaintLimit, PaintLimit); }
// A transform that moves every pixel by whole pixels: a filled span covers the pixels its
// points would.
bool KeepsPixelsInPlace(const QTransform& T) {
  if (T.type() == QTransform::TxNone) return true;
  return T.type() == QTransform::TxTranslate && T.dx() == std::floor(T.dx()) && T.dy() == std::floor(T.dy());
}
QRect BoxRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, int Shrink) {
  const int l = Cut(std::min(Left, Right)), r = Cut(std::max(Left, Right));
  const int t = Cut(std::min(Top, Bottom)), b = Cut(std::max(Top, Bottom));
  return QRect(l, t, std::max(0, r - l - Shrink), std::max(0, b - t - Shrink));
}

// Qt's angles (degrees, counter-clockwise) are parametric on the ellipse: the point of angle a
// is centre + (rx cos a, -ry sin a). A radial point's ray is converted to that angle.
qreal ParametricAngle(const QRectF& box, qreal x, qreal y) {
  const QPointF c = box.center();
  const qreal rx = std::max<qreal>(box.width() / 2, 0.5), ry = std::max<qreal>(box.height() / 2, 0.5);
  const qreal a = std::atan2(-(y - c.y()) / ry, (x - c.x()) / rx) * 180.0 / std::numbers::pi;
  return a < 0 ? a + 360 : a;
}
}  // namespace

namespace {
// What an ellipse's pixels depend on besides its place: its box's size, a thin pen's colour
// (or none) and a solid brush's colour (or none).
struct TEllipseStampKey {
  int Width = 0, Height = 0;
  bool PenNull = false, BrushNull = false;
  TColorRef PenColor = 0, BrushColor = 0;
  bool operator==(const TEllipseStampKey&) const = default;
};
struct TEllipseStampHash {
  size_t operator()(const TEllipseStampKey& K) const {
    return qHashMulti(0, K.Width, K.Height, K.PenNull, K.BrushNull, K.PenColor, K.BrushColor);
  }
};
// The margin around a stamp's box: a thin pen inks at most one pixel beyond it.
constexpr int kStampMargin = 2;
constexpr int kStampSizeLimit = 256;
// Bounds of the pictures a thread keeps; beyond either it starts afresh.
constexpr size_t kStampLimit = 512;
constexpr qint64 kStampBytesLimit = qint64(16) << 20;

// The pictures of ellipses drawn on this thread, one per look and size, kept from one context
// to the next (a page is drawn by a new context each time). A picture depends on its key
// alone, so what is kept never changes what is drawn.
struct TEllipseStamps {
  std::unordered_map<TEllipseStampKey, QImage, TEllipseStampHash> Ellipses;
  qint64 Bytes = 0;
};
thread_local TEllipseStamps tEllipseStamps;
}  // namespace

TPainterDC::TPainterDC(QPaintDevice& Device)
    : FOwnPainter(std::make_unique<QPainter>(&Device)), FPainter(FOwnPainter.get()) {
  FPainter->setRenderHint(QPainter::Antialiasing, false);
  FPainter->setRenderHint(QPainter::TextAntialiasing, false);
}

TPainterDC::TPainterDC(QPainter& Painter) : FPainter(&Painter) {
  FPainter->setRenderHint(QPainter::Antialiasing, false);
  FPainter->setRenderHint(QPainter::TextAntialiasing, false);
}

TPainterDC::~TPainterDC() {
  // A painter handed in goes back in the context's background mode, as every call left it.
  if (!FOwnPainter && FApplied && FPainter->isActive())
    FPainter->setBackgroundMode(BkMode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
  if (FOwnPainter && FOwnPainter->isActive()) FOwnPainter->end();
}

QPainter& TPainterDC::Painter() {
  // A call may have drawn in the transparent mode where no background could show: the
  // painter is handed on in the context's own mode, as every call set it before.
  if (FApplied) FPainter->setBackgroundMode(BkMode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
  FApplied.reset();
  return *FPainter;
}

int TPainterDC::LogPixels() const {
  const QPaintDevice* device = FPainter->device();
  return device ? device->logicalDpiY() : 96;
}

bool TPainterDC::IsRaster() const {
  const QPaintEngine* engine = FPainter->paintEngine();
  return engine && engine->type() == QPaintEngine::Raster;
}

namespace {
// Whether a chain of lines is stroked as one path with the painter's pen: on the PDF engine
// (PDF writer, printer), where a solid opaque pen of round caps and joins inks the same as
// the chain's segments drawn one by one. Not on recorded pictures: they may be played back
// on raster devices, whose lines follow pixel rules.
bool StrokesAsOnePath(const QPainter& Painter) {
  const QPaintEngine* engine = Painter.paintEngine();
  const QPen& pen = Painter.pen();
  return engine && engine->type() == QPaintEngine::Pdf && pen.style() == Qt::SolidLine &&
         pen.capStyle() == Qt::RoundCap && pen.joinStyle() == Qt::RoundJoin && pen.color().alpha() == 255 &&
         Painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Whether B lies strictly between A and C on one level or upright line: a path through A, B
// and C covers what the path through A and C covers, filled or stroked with round joins.
bool PassesStraightThrough(const QPoint& A, const QPoint& B, const QPoint& C) {
  if (A.y() == B.y() && B.y() == C.y()) return (A.x() < B.x() && B.x() < C.x()) || (A.x() > B.x() && B.x() > C.x());
  if (A.x() == B.x() && B.x() == C.x()) return (A.y() < B.y() && B.y() < C.y()) || (A.y() > B.y() && B.y() > C.y());
  return false;
}

// Appends P to the path Path, replacing its last point when that point lies straight
// between the one before and P (on a vector device, that point changes nothing drawn).
void AppendPathPoint(QPolygon& Path, const QPoint& P) {
  const qsizetype n = Path.size();
  if (n >= 2 && PassesStraightThrough(Path[n - 2], Path[n - 1], P))
    Path[n - 1] = P;
  else
    Path.append(P);
}

// Where a point drawn by the painter sets its device pixel to the pen's colour and nothing
// else: a picture of 32-bit pixels, the painter's pen opaque, copied over (no raster
// operation, full opacity), no clip and a transform by whole pixels. Those pixels are then
// written straight into the picture's memory, the one the painter writes to; pixels outside
// the picture are left out, as the painter leaves them out.
struct TDirectPixels {
  uchar* Bits = nullptr;
  qsizetype Stride = 0;  // bytes a row
  int Width = 0, Height = 0;
  int Dx = 0, Dy = 0;  // the transform's move
  quint32 Value = 0;
  void Set(const QPoint& P) const {
    const int x = P.x() + Dx, y = P.y() + Dy;
    if (unsigned(x) < unsigned(Width) && unsigned(y) < unsigned(Height))
      reinterpret_cast<quint32*>(Bits + y * Stride)[x] = Value;
  }
};

std::optional<TDirectPixels> DirectPixelsOf(const QPainter& Painter) {
  QPaintDevice* device = Painter.device();
  if (!device || device->devType() != QInternal::Image || Painter.hasClipping()) return std::nullopt;
  if (Painter.compositionMode() != QPainter::CompositionMode_SourceOver || Painter.opacity() != 1.0)
    return std::nullopt;
  const QPen& pen = Painter.pen();
  if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255)
    return std::nullopt;
  const QTransform& t = Painter.deviceTransform();
  if (!KeepsPixelsInPlace(t)) return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return std::nullopt;
  TDirectPixels d;
  // The painter writes into the picture's memory as it is, shared or not; so do these
  // pixels (bits() would detach a shared picture from the memory the painter writes).
  d.Bits = const_cast<uchar*>(image->constBits());
  if (!d.Bits) return std::nullopt;
  d.Stride = image->bytesPerLine();
  d.Width = image->width();
  d.Height = image->height();
  d.Dx = int(t.dx());
  d.Dy = int(t.dy());
  d.Value = pen.color().rgba();
  return d;
}

// Draws the pixels Pixels in the painter's state where they cannot be written straight into
// a picture's memory (the polyline writes those itself): each run of at least kSpanPixels
// pixels that follow each other along a row or a column is filled as one span (the pixels
// it covers, each once), the others are drawn as points.
constexpr qsizetype kSpanPixels = 6;
void DrawPixelRuns(QPainter& Painter, std::vector<QPoint>& Pixels) {
  const qsizetype n = qsizetype(Pixels.size());
  const QColor color = Painter.pen().color();
  qsizetype kept = 0;
  for (qsizetype i = 0; i < n;) {
    const QPoint a = Pixels[size_t(i)];
    qsizetype j = i + 1;
    if (j < n) {
      const QPoint step = Pixels[size_t(j)] - a;
      if (std::abs(step.x()) + std::abs(step.y()) == 1)
        while (j < n && Pixels[size_t(j)] - Pixels[size_t(j) - 1] == step) ++j;
    }
    if (j - i >= kSpanPixels) {
      const QPoint b = Pixels[size_t(j) - 1];
      Painter.fillRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))),
                       color);
    } else {
      for (qsizetype k = i; k < j; ++k) Pixels[size_t(kept++)] = Pixels[size_t(k)];
    }
    i = j;
  }
  if (kept > 0) Painter.drawPoints(Pixels.data(), int(kept));
}
}  // namespace

QBrush TPainterDC::ToQBrush(const TGdiBrush& Brush) const {
  switch (Brush.Style) {
    case BS_SOLID:
      return QBrush(ColorRefToQColor(Brush.Color));
    case BS_HATCHED: {
      Qt::BrushStyle style = Qt::HorPattern;
      switch (Brush.Hatch) {
        case HS_VERTICAL: style = Qt::VerPattern; break;
        case HS_FDIAGONAL: style = Qt::FDiagPattern; break;
        case HS_BDIAGONAL: style = Qt::BDiagPattern; break;
        case HS_CROSS: style = Qt::CrossPattern; break;
        case HS_DIAGCROSS: style = Qt::DiagCrossPattern; break;
        default: break;
      }
      return QBrush(ColorRefToQColor(Brush.Color), style);
    }
    case BS_PATTERN:
      if (!Brush.Pattern.isNull()) {
        QBrush brush(ColorRefToQColor(TextColor()), QBitmap::fromImage(Brush.Pattern));
        return brush;
      }
      return QBrush(Qt::NoBrush);
    default:
      return QBrush(Qt::NoBrush);
  }
}

namespace {
// Whether a pen draws without gaps (solid, inside-frame or none): the background mode shows
// nowhere in its lines.
bool PenHasNoGaps(const TGdiPen& Pen) {
  const quint32 style = Pen.BaseStyle();
  return style == PS_SOLID || style == PS_INSIDEFRAME || style == PS_NULL;
}
// Whether a brush fills without gaps or not at all (solid or hollow).
bool BrushHasNoGaps(const TGdiBrush& Brush) { return Brush.Style == BS_SOLID || Brush.Style == BS_NULL; }
}  // namespace

int TPainterDC::PaintedBkMode(TBackground Background) const {
  if (BkMode() != OPAQUE) return TRANSPARENT;
  // Vector devices and recorded pictures keep the mode as it is.
  if (!IsRaster()) return OPAQUE;
  // The background shows only in the gaps of dashed pens, hatches and patterns (and behind
  // texts); where there are none, the painter's transparent mode inks the same pixels on
  // Qt's faster paths (a test compares both ways for lines, rectangles, rounded rectangles
  // and polygons; ellipses and arcs, which Qt draws otherwise in that mode, keep the mode).
  switch (Background) {
    case TBackground::None: return TRANSPARENT;
    case TBackground::Always: return OPAQUE;
    case TBackground::Pen: return PenHasNoGaps(Pen()) ? TRANSPARENT : OPAQUE;
    case TBackground::PenAndBrush: return PenHasNoGaps(Pen()) && BrushHasNoGaps(Brush()) ? TRANSPARENT : OPAQUE;
  }
  return OPAQUE;
}

bool TPainterDC::StateStillApplied(bool WithBrush, bool ByEllipse, int PaintedMode) const {
  if (!FApplied) return false;
  const TAppliedState& a = *FApplied;
  // A painter handed in may have been changed by its owner since the last call; only a run
  // of ellipses keeps its state there.
  if (!FOwnPainter && !(ByEllipse && a.ByEllipse)) return false;
  return a.WithBrush == WithBrush && a.Pen == Pen() && (!WithBrush || a.Brush == Brush()) && a.BkMode == PaintedMode &&
         a.BkColor == BkColor() && a.TextColor == TextColor() && a.Rop == ROP2() && a.Clip == ClipRegion();
}

void TPainterDC::ApplyState(bool WithBrush, bool ByEllipse, bool NoPen, std::optional<TBackground> Background) {
  const int mode = PaintedBkMode(Background.value_or(WithBrush ? TBackground::PenAndBrush : TBackground::Pen));
  if (StateStillApplied(WithBrush, ByEllipse, mode)) {
    FApplied->ByEllipse = ByEllipse;
    if (FApplied->PenCleared != NoPen) {
      FPainter->setPen(NoPen ? QPen(Qt::NoPen) : ToQPen(Pen()));
      FApplied->PenCleared = NoPen;
    }
    return;
  }
  FApplied.reset();
  FPainter->setPen(NoPen ? QPen(Qt::NoPen) : ToQPen(Pen()));
  FPainter->setBrush(WithBrush ? ToQBrush(Brush()) : QBrush(Qt::NoBrush));
  FPainter->setBackgroundMode(mode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
  FPainter->setBackground(QBrush(ColorRefToQColor(BkColor())));
  if (IsRaster()) {
    switch (ROP2()) {
      case R2_NOTXORPEN:
        FPainter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
      case R2_XORPEN:
        FPainter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
      case R2_NOT:
        FPainter->setCompositionMode(QPainter::RasterOp_NotDestination);
        break;
      default:
        FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
  }
  if (ClipRegion())
    FPainter->setClipRegion(*ClipRegion());
  else
    FPainter->setClipping(false);
  FApplied = TAppliedState{Pen(), WithBrush ? Brush() : TGdiBrush(), WithBrush, ByEllipse, NoPen, mode, BkColor(),
                           TextColor(), ROP2(), ClipRegion()};
}

void TPainterDC::StateChanged(const char*) {}

void TPainterDC::DoLine(const QPoint& From, const QPoint& To) {
  if (Pen().IsNull() || From == To) return;
  ApplyState(false);
  DrawAppliedLine(From, To);
}

void TPainterDC::DrawAppliedLine(const QPoint& From, const QPoint& To) {
  const QPoint a(Cut(From.x()), Cut(From.y())), b(Cut(To.x()), Cut(To.y()));
  const bool thin = Pen().Width <= 1;
  if (thin && IsRaster()) {
    // The end point is left out.
    const quint32 style = Pen().BaseStyle();
    if ((style == PS_SOLID || style == PS_INSIDEFRAME) && (a.x() == b.x() || a.y() == b.y()) &&
        KeepsPixelsInPlace(FPainter->deviceTransform())) {
      // A level or upright line is the span of the pixels LinePixels gives, filled at once.
      const int n = std::min(std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())), kLinePixelLimit);
      QRect span;
      if (a.y() == b.y())
        span = b.x() > a.x() ? QRect(a.x(), a.y(), n, 1) : QRect(a.x() - n + 1, a.y(), n, 1);
      else
        span = b.y() > a.y() ? QRect(a.x(), a.y(), 1, n) : QRect(a.x(), a.y() - n + 1, 1, n);
      FPainter->fillRect(span, FPainter->pen().color());
      return;
    }
    if (style == PS_SOLID || style == PS_INSIDEFRAME) {
      if (const std::optional<TDirectPixels> direct = DirectPixelsOf(*FPainter)) {
        WalkLinePixels(a, b, [&](const QPoint& P) { direct->Set(P); });
        return;
      }
    }
    const QVector<QPoint> pixels = LinePixels(a, b);
    if (pixels.isEmpty()) return;
    if (style == PS_SOLID || style == PS_INSIDEFRAME)
      FPainter->drawPoints(pixels.constData(), int(pixels.size()));
    else
      FPainter->drawLine(a, pixels.last());
    return;
  }
  FPainter->drawLine(a, b);
}

void TPainterDC::Rectangle(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  ApplyState(true);
  if (Pen().IsNull()) {
    FPainter->setPen(Qt::NoPen);
    FPainter->fillRect(BoxRect(Left, Top, Right, Bottom, 1), FPainter->brush());
    return;
  }
  FPainter->drawRect(BoxRect(Left, Top, Right, Bottom, 1));
}

bool TPainterDC::StampsEllipse(const QRect& Box) {
  // In the opaque mode Qt strokes an ellipse as a general path, the same pixels at every
  // whole-pixel place (a test compares both ways at every size up to 64 and places across a
  // page): a thin solid pen (or none) with a solid brush (or none) is drawn once per size and
  // look into a picture of its own, which is then copied to each place inside the device (a
  // clip cuts both alike). Hatches and patterns
  // follow the device's origin, wide pens and other raster operations are drawn directly.
  if (Box.width() > kStampSizeLimit || Box.height() > kStampSizeLimit || Box.isEmpty()) return false;
  if (ROP2() != R2_COPYPEN || FPainter->backgroundMode() != Qt::OpaqueMode || !IsRaster()) return false;
  const TGdiPen& pen = Pen();
  const TGdiBrush& brush = Brush();
  const bool penNull = pen.IsNull();
  if (!penNull && (pen.Width > 1 || !PenHasNoGaps(pen))) return false;
  if (!BrushHasNoGaps(brush) || FPainter->testRenderHint(QPainter::Antialiasing)) return false;
  const QTransform& t = FPainter->deviceTransform();
  if (!KeepsPixelsInPlace(t)) return false;
  // Qt cuts a stroke at the device's edges otherwise than the copy is cut there: only a
  // stamp wholly inside the device is copied.
  const QPaintDevice* device = FPainter->device();
  const QRect onDevice = Box.adjusted(-kStampMargin, -kStampMargin, kStampMargin + 1, kStampMargin + 1)
                             .translated(int(t.dx()), int(t.dy()));
  if (!device || !QRect(0, 0, device->width(), device->height()).contains(onDevice)) return false;
  TEllipseStamps& stamps = tEllipseStamps;
  const TEllipseStampKey key{Box.width(), Box.height(), penNull, brush.IsHollow(), penNull ? 0 : pen.Color,
                             brush.IsHollow() ? 0 : brush.Color};
  auto it = stamps.Ellipses.find(key);
  if (it == stamps.Ellipses.end()) {
    if (stamps.Ellipses.size() >= kStampLimit || stamps.Bytes >= kStampBytesLimit) {
      stamps.Ellipses.clear();
      stamps.Bytes = 0;
    }
    QImage stamp(Box.width() + 2 * kStampMargin + 1, Box.height() + 2 * kStampMargin + 1,
                 QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    {
      QPainter p(&stamp);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(FPainter->pen());
      p.setBrush(FPainter->brush());
      p.setBackgroundMode(Qt::OpaqueMode);
      p.setBackground(FPainter->background());
      p.drawEllipse(QRect(kStampMargin, kStampMargin, Box.width(), Box.height()));
    }
    stamps.Bytes += stamp.sizeInBytes();
    it = stamps.Ellipses.emplace(key, std::move(stamp)).first;
  }
  FPainter->drawImage(QPoint(Box.x() - kStampMargin, Box.y() - kStampMargin), it->second);
  return true;
}

void TPainterDC::Ellipse(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  // An ellipse keeps the context's background mode: Qt inks other pixels for an ellipse in
  // its transparent mode.
  ApplyState(true, true, false, TBackground::Always);
  const QRect box = BoxRect(Left, Top, Right, Bottom, 1);
  if (StampsEllipse(box)) return;
  FPainter->drawEllipse(box);
}

void TPainterDC::RoundRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 Width,
                           qint32 Height) {
  ApplyState(true);
  FPainter->drawRoundedRect(BoxRect(Left, Top, Right, Bottom, 1), std::abs(Cut(Width)) / 2.0,
                            std::abs(Cut(Height)) / 2.0, Qt::AbsoluteSize);
}

void TPainterDC::Polygon(const QPolygon& Points) {
  if (Points.size() < 2) return;
  ApplyState(true);
  QPolygon cut;
  cut.reserve(Points.size());
  // A point between two others on their level or upright line changes no area and, on the
  // PDF engine, no outline of round joins; a repeated point changes no area. Such points are
  // left out where that holds: on the PDF engine, and on a raster device without antialiasing
  // for an area without an outline.
  const QPaintEngine* engine = FPainter->paintEngine();
  const bool noPen = FPainter->pen().style() == Qt::NoPen;
  const bool pdf = engine && engine->type() == QPaintEngine::Pdf && (noPen || StrokesAsOnePath(*FPainter));
  const bool raster = noPen && IsRaster() && !FPainter->testRenderHint(QPainter::Antialiasing);
  for (const QPoint& p : Points) {
    const QPoint c(Cut(p.x()), Cut(p.y()));
    if (noPen && (pdf || raster) && !cut.isEmpty() && cut.constLast() == c) continue;
    if (pdf || raster)
      AppendPathPoint(cut, c);
    else
      cut.append(c);
  }
  FPainter->drawPolygon(cut, Qt::OddEvenFill);
}

void TPainterDC::Polyline(const QPolygon& Points) {
  // Segment by segment as lines are drawn, the state set once before the first that draws
  // (nothing changes it between them).
  if (Pen().IsNull()) return;
  const quint32 style = Pen().BaseStyle();
  const bool pixelWalk = Pen().Width <= 1 && (style == PS_SOLID || style == PS_INSIDEFRAME);
  enum class TKind { Lines, Pixels, Path };
  std::optional<TKind> kind;  // set with the state, at the first segment that draws
  std::vector<QPoint> pixels;
  std::optional<TDirectPixels> direct;  // where the pixels are written straight into a picture
  QPolygon path;
  bool opaqueBack = false;  // the painter's opaque background mode is given back at the end
  const auto flush = [&] {
    if (!pixels.empty()) DrawPixelRuns(*FPainter, pixels);
    pixels.clear();
  };
  for (qsizetype i = 1; i < Points.size(); ++i) {
    if (Points[i - 1] == Points[i]) continue;
    if (!kind) {
      ApplyState(false);
      const bool inPlace = pixelWalk && IsRaster() && KeepsPixelsInPlace(FPainter->deviceTransform());
      kind = inPlace ? TKind::Pixels : StrokesAsOnePath(*FPainter) ? TKind::Path : TKind::Lines;
      if (*kind == TKind::Path) path.reserve(Points.size() - i + 1);
      // A solid pen leaves no gaps for the background to show through: its pixels are drawn
      // in the painter's transparent mode, whose points Qt draws on its fast path.
      if (*kind == TKind::Pixels && FPainter->backgroundMode() == Qt::OpaqueMode) {
        FPainter->setBackgroundMode(Qt::TransparentMode);
        opaqueBack = true;
      }
      if (*kind == TKind::Pixels) direct = DirectPixelsOf(*FPainter);
    }
    if (*kind == TKind::Lines) {
      DrawAppliedLine(Points[i - 1], Points[i]);
      continue;
    }
    if (*kind == TKind::Path) {
      // The drawn segments in a row, as one path: on a vector device a solid pen of round
      // caps and joins strokes the chain as it strokes its segments one by one.
      if (path.isEmpty()) path.append(QPoint(Cut(Points[i - 1].x()), Cut(Points[i - 1].y())));
      AppendPathPoint(path, QPoint(Cut(Points[i].x()), Cut(Points[i].y())));
      continue;
    }
    // A thin solid line on a raster device whose transform keeps pixels in place: the pixels
    // of its segments are drawn together, in order (a level or upright span inks what its
    // pixels drawn one by one ink).
    const QPoint a(Cut(Points[i - 1].x()), Cut(Points[i - 1].y())), b(Cut(Points[i].x()), Cut(Points[i].y()));
    if (direct) {
      WalkLinePixels(a, b, [&](const QPoint& P) { direct->Set(P); });
      continue;
    }
    AppendLinePixels(a, b, pixels);
    if (pixels.size() >= 8192) flush();
  }
  flush();
  if (opaqueBack) FPainter->setBackgroundMode(Qt::OpaqueMode);
  if (path.size() >= 2) FPainter->drawPolyline(path);
}

void TPainterDC::DrawArcKind(TArcKind Kind, qint32 Left, qint32 Top, qint32 Right, qint32 Bottom,
                             qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) {
  // Arcs, chords and pies keep the context's background mode, as ellipses do.
  ApplyState(Kind != TArcKind::Arc, false, false, TBackground::Always);
  const QRect box = BoxRect(Left, Top, Right, Bottom, 1);
  const qreal a3 = ParametricAngle(box, Cut(X3), Cut(Y3));
  const qreal a4 = ParametricAngle(box, Cut(X4), Cut(Y4));
  qreal span = a4 - a3;
  if (span <= 0) span += 360;
  const int start = int(std::lround(a3 * 16)), sweep = int(std::lround(span * 16));
  switch (Kind) {
    case TArcKind::Arc: FPainter->drawArc(box, start, sweep); break;
    case TArcKind::Chord: FPainter->drawChord(box, start, sweep); break;
    case TArcKind::Pie: FPainter->drawPie(box, start, sweep); break;
  }
}

void TPainterDC::Arc(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3,
                     qint32 X4, qint32 Y4) {
  if (Pen().IsNull()) return;
  DrawArcKind(TArcKind::Arc, Left, Top, Right, Bottom, X3, Y3, X4, Y4);
}

void TPainterDC::Chord(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3,
                       qint32 Y3, qint32 X4, qint32 Y4) {
  DrawArcKind(TArcKind::Chord, Left, Top, Right, Bottom, X3, Y3, X4, Y4);
}

void TPainterDC::Pie(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3,
                     qint32 X4, qint32 Y4) {
  DrawArcKind(TArcKind::Pie, Left, Top, Right, Bottom, X3, Y3, X4, Y4);
}

void TPainterDC::FillRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom,
                          const TGdiBrush& Brush) {
  ApplyState(false, false, true, BrushHasNoGaps(Brush) ? TBackground::None : TBackground::Always);
  FPainter->fillRect(BoxRect(Left, Top, Right, Bottom, 0), ToQBrush(Brush));
}

void TPainterDC::TextOut(qint32 X, qint32 Y, const QString& Text) {
  if (Text.isEmpty()) return;
  ApplyState(false, false, false, TBackground::Always);
  TFontMeasures& m = MeasuresOf(Font());
  // Setting a font makes the painter look its font engine up again.
  if (!(FPainter->font() == m.Font)) FPainter->setFont(m.Font);
  const int width = WidthOf(m, Text);
  const int ascent = m.Heights.Ascent, descent = m.Heights.Descent;
  // Offsets from the reference point in the text's own (unrotated) frame.
  int dx = 0;
  switch (TextAlign() & TA_HORZ_MASK) {
    case TA_RIGHT: dx = -width; break;
    case TA_CENTER: dx = -width / 2; break;
    default: break;
  }
  int baseline = ascent;  // TA_TOP
  switch (TextAlign() & TA_VERT_MASK) {
    case TA_BASELINE: baseline = 0; break;
    case TA_BOTTOM: baseline = -descent; break;
    default: break;
  }
  // A rotated text turns about its reference point; a level one is placed there directly,
  // and the painter gets its pen back (what draws straight on the painter uses its pen).
  const bool rotated = Font().Escapement != 0;
  int ox = 0, oy = 0;
  if (rotated) {
    FPainter->save();
    FPainter->translate(Cut(X), Cut(Y));
    FPainter->rotate(-Font().Escapement / 10.0);
  } else {
    ox = Cut(X);
    oy = Cut(Y);
  }
  if (BkMode() == OPAQUE)
    FPainter->fillRect(QRect(ox + dx, oy + baseline - ascent, width, ascent + descent),
                       ColorRefToQColor(BkColor()));
  const QPen pen = FPainter->pen();
  FPainter->setPen(ColorRefToQColor(TextColor()));
  FPainter->drawText(QPoint(ox + dx, oy + baseline), Text);
  if (rotated)
    FPainter->restore();
  else
    FPainter->setPen(pen);
}

// ---------------------------------------------------------------------------------------
// Recorder

namespace {
QString Nums(std::initializer_list<qint64> values) {
  QStringList parts;
  for (qint64 v : values) parts.append(QString::number(v));
  return parts.join(QLatin1Char(' '));
}
QString PointsText(const QPolygon& Points) {
  QStringList parts;
  for (const QPoint& p : Points) parts << QString::number(p.x()) << QString::number(p.y());
  return parts.join(QLatin1Char(' '));
}
}  // namespace

QStringList TRecordingDC::CallsNamed(const QStringList& Names) const {
  QStringList out;
  for (const QString& call : Calls)
    if (Names.contains(call.section(QLatin1Char(' '), 0, 0))) out.append(call);
  return out;
}

QStringList TRecordingDC::Shapes() const {
  return CallsNamed({QStringLiteral("LineTo"), QStringLiteral("Rectangle"), QStringLiteral("Ellipse"),
                     QStringLiteral("RoundRect"), QStringLiteral("Polygon"), QStringLiteral("Polyline"),
                     QStringLiteral("Arc"), QStringLiteral("Chord"), QStringLiteral("Pie"),
                     QStringLiteral("FillRect"), QStringLiteral("TextOut")});
}

QList<QLine> TRecordingDC::Segments() const {
  QList<QLine> segments;
  QPoint position;
  for (const QString& call : Calls) {
    const QStringList w = call.split(QLatin1Char(' '));
    if ((w[0] == QLatin1String("MoveTo") || w[0] == QLatin1String("LineTo")) && w.size() >= 3) {
      const QPoint p(w[1].toInt(), w[2].toInt());
      if (w[0] == QLatin1String("LineTo")) segments.append(QLine(position, p));
      position = p;
    } else if (w[0] == QLatin1String("Polyline")) {
      for (qsizetype i = 3; i + 1 < w.size(); i += 2)
        segments.append(QLine(w[i - 2].toInt(), w[i - 1].toInt(), w[i].toInt(), w[i + 1].toInt()));
    }
  }
  return segments;
}

void TRecordingDC::DoLine(const QPoint&, const QPoint& To) {
  Calls.append(QStringLiteral("LineTo ") + Nums({To.x(), To.y()}));
}

void TRecordingDC::StateChanged(const char* What) {
  const QString name = QString::fromLatin1(What);
  if (name == QLatin1String("MoveTo")) {
    Calls.append(name + QLatin1Char(' ') + Nums({CurrentPosition().x(), CurrentPosition().y()}));
  } else if (name == QLatin1String("SelectPen")) {
    QString line = name + QLatin1Char(' ') + Nums({Pen().Style, Pen().Width, Pen().Color});
    for (qint32 d : Pen().Dashes) line += QLatin1Char(' ') + QString::number(d);
    Calls.append(line);
  } else if (name == QLatin1String("SelectBrush")) {
    Calls.append(name + QLatin1Char(' ') + Nums({Brush().Style, Brush().Hatch, Brush().Color}));
  } else if (name == QLatin1String("SelectFont")) {
    Calls.append(name + QLatin1Char(' ') + Font().FaceName + QLatin1Char(' ') +
                 Nums({Font().Height, Font().Escapement}));
  } else if (name == QLatin1String("SetTextColor")) {
    Calls.append(name + QLatin1Char(' ') + QString::number(TextColor()));
  } else if (name == QLatin1String("SetBkColor")) {
    Calls.append(name + QLatin1Char(' ') + QString::number(BkColor()));
  } else if (name == QLatin1String("SetBkMode")) {
    Calls.append(name + QLatin1Char(' ') + QString::number(BkMode()));
  } else if (name == QLatin1String("SetTextAlign")) {
    Calls.append(name + QLatin1Char(' ') + QString::number(TextAlign()));
  } else if (name == QLatin1String("SetROP2")) {
    Calls.append(name + QLatin1Char(' ') + QString::number(ROP2()));
  } else {
    Calls.append(name);
  }
}

void TRecordingDC::Rectangle(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  Calls.append(QStringLiteral("Rectangle ") + Nums({Left, Top, Right, Bottom}));
}

void TRecordingDC::Ellipse(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  Calls.append(QStringLiteral("Ellipse ") + Nums({Left, Top, Right, Bottom}));
}

void TRecordingDC::RoundRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 Width,
                             qint32 Height) {
  Calls.append(QStringLiteral("RoundRect ") + Nums({Left, Top, Right, Bottom, Width, Height}));
}

void TRecordingDC::Polygon(const QPolygon& Points) {
  Calls.append(QStringLiteral("Polygon ") + PointsText(Points));
}

void TRecordingDC::Polyline(const QPolygon& Points) {
  Calls.append(QStringLiteral("Polyline ") + PointsText(Points));
}

void TRecordingDC::Arc(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3,
                       qint32 X4, qint32 Y4) {
  Calls.append(QStringLiteral("Arc ") + Nums({Left, Top, Right, Bottom, X3, Y3, X4, Y4}));
}

void TRecordingDC::Chord(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3,
                         qint32 Y3, qint32 X4, qint32 Y4) {
  Calls.append(QStringLiteral("Chord ") + Nums({Left, Top, Right, Bottom, X3, Y3, X4, Y4}));
}

void TRecordingDC::Pie(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3,
                       qint32 X4, qint32 Y4) {
  Calls.append(QStringLiteral("Pie ") + Nums({Left, Top, Right, Bottom, X3, Y3, X4, Y4}));
}

void TRecordingDC::FillRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom,
                            const TGdiBrush& Brush) {
  Calls.append(QStringLiteral("FillRect ") +
               Nums({Left, Top, Right, Bottom, Brush.Style, Brush.Hatch, Brush.Color}));
}

void TRecordingDC::TextOut(qint32 X, qint32 Y, const QString& Text) {
  Calls.append(QStringLiteral("TextOut ") + Nums({X, Y}) + QLatin1Char(' ') + Text);
}
