#pragma once
// The device context every graphic routine draws through.
//
// A device context keeps the drawing state of the system's graphic code: the selected pen,
// brush and font, text and background colours, background mode, text alignment word, raster
// operation, current position and clip region. Coordinates are integer device units. The
// drawing calls follow these rules, which the graphic code relies on:
// - A bounding box (Rectangle, Ellipse, RoundRect, Arc, Chord, Pie) covers the pixels from
//   Left to Right - 1 and Top to Bottom - 1: the right and bottom edges are left out. Without
//   a pen the filled area is one pixel narrower and lower still.
// - LineTo draws from the current position up to, but not including, the end point, and
//   moves the current position there. Polyline is a chain of such lines.
// - Polygons are filled with the odd-even rule.
// - Arcs, chords and pies run counter-clockwise from the ray through the first radial point
//   to the ray through the second one (y grows downwards, as on the screen).
// - TextOut places the text by the alignment word: horizontally at the left, centre or
//   right of the text; vertically at the top of the text cell, its base line or its bottom.
//
// Pens, brushes and fonts are plain values: "creating" one makes a value, selecting it
// returns the one selected before, and nothing has to be deleted.
//
// TPainterDC draws with QPainter on any paint device: QImage (screen, bitmaps, tests),
// QPicture (recorded pages), QPdfWriter and QPrinter. TRecordingDC draws nothing and logs
// every call as one text line, so tests can check exact placements without pixels.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

class QPainter;
class QPaintDevice;
class QPen;
class QBrush;
class QFont;

// A colour value $00BBGGRR: red in the low byte.
using TColorRef = quint32;
inline constexpr TColorRef RGBColor(int r, int g, int b) {
  return TColorRef(r & 0xFF) | (TColorRef(g & 0xFF) << 8) | (TColorRef(b & 0xFF) << 16);
}
inline constexpr int GetRValue(TColorRef c) { return int(c & 0xFF); }
inline constexpr int GetGValue(TColorRef c) { return int((c >> 8) & 0xFF); }
inline constexpr int GetBValue(TColorRef c) { return int((c >> 16) & 0xFF); }
QColor ColorRefToQColor(TColorRef c);
TColorRef QColorToColorRef(const QColor& c);

// Pen styles (low four bits) and the geometric flag.
enum : quint32 {
  PS_SOLID = 0,
  PS_DASH = 1,
  PS_DOT = 2,
  PS_DASHDOT = 3,
  PS_DASHDOTDOT = 4,
  PS_NULL = 5,
  PS_INSIDEFRAME = 6,
  PS_USERSTYLE = 7,
  PS_STYLE_MASK = 0x0000000F,
  PS_GEOMETRIC = 0x00010000,
};

// A pen. Width is in device units; 0 and 1 give the thinnest line. A geometric pen of user
// style carries its dash pattern (dash, gap, dash, gap ...) in device units.
struct TGdiPen {
  quint32 Style = PS_SOLID;
  qint32 Width = 0;
  TColorRef Color = 0;
  QVector<qint32> Dashes;

  quint32 BaseStyle() const { return Style & PS_STYLE_MASK; }
  bool IsNull() const { return BaseStyle() == PS_NULL; }
  bool IsGeometric() const { return (Style & PS_GEOMETRIC) != 0; }
  bool operator==(const TGdiPen&) const = default;
};

// A simple pen from a pen description (both width components set to Width).
TGdiPen CreatePenIndirect(quint32 Style, qint32 Width, TColorRef Color);
// A geometric pen; Dashes only for PS_USERSTYLE.
TGdiPen ExtCreatePen(quint32 Style, qint32 Width, TColorRef Color, const QVector<qint32>& Dashes);

// Brush styles and hatch styles.
enum : quint32 { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3 };
enum : quint32 {
  HS_HORIZONTAL = 0,
  HS_VERTICAL = 1,
  HS_FDIAGONAL = 2,  // "\"
  HS_BDIAGONAL = 3,  // "/"
  HS_CROSS = 4,
  HS_DIAGCROSS = 5,
};

// A brush. A pattern brush holds a monochrome picture (QImage::Format_Mono): its 1 bits are
// drawn in the text colour, its 0 bits in the background colour (opaque background mode).
// Hatch gaps show the background colour in opaque background mode.
struct TGdiBrush {
  quint32 Style = BS_SOLID;
  quint32 Hatch = 0;
  TColorRef Color = 0xFFFFFF;
  QImage Pattern;

  bool IsHollow() const { return Style == BS_NULL; }
  bool operator==(const TGdiBrush& o) const {
    return Style == o.Style && Hatch == o.Hatch && Color == o.Color && Pattern == o.Pattern;
  }
};

TGdiBrush CreateSolidBrushValue(TColorRef Color);
TGdiBrush CreateHollowBrushValue();
TGdiBrush CreateHatchBrushValue(quint32 Hatch, TColorRef Color);
TGdiBrush CreatePatternBrushValue(const QImage& Pattern);

// A font. Height < 0 is the character height in device units, Height > 0 the cell height,
// 0 a default of 16 units. Escapement in tenths of a degree, counter-clockwise.
struct TGdiFont {
  QString FaceName = QStringLiteral("Arial");
  qint32 Height = -16;
  qint32 Escapement = 0;
  qint32 Weight = 400;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  bool operator==(const TGdiFont&) const = default;
};

// The installed family that stands in for a face name (Arial, Times New Roman and Courier
// New map to the metric-compatible Liberation families).
QString MapFontFamily(const QString& FaceName);
// The Qt font of a GDI font at 96 pixels per inch.
QFont ToQFont(const TGdiFont& Font);
// The Qt pen of a GDI pen. Qt counts dash lengths in pen widths: a user-style pattern in
// device units is divided by the pen width (at least 1).
QPen ToQPen(const TGdiPen& Pen);

// Background modes, text alignment bits, raster operations.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : quint32 {
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
  TA_HORZ_MASK = 6,
  TA_VERT_MASK = 24,
};
enum : int { R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_COPYPEN = 13 };

// The smallest and largest device coordinate the drawing code hands to a device context.
inline constexpr qint32 DeviceCoordMin = -2147483647 - 1;
inline constexpr qint32 DeviceCoordMax = 2147483647;

class TDeviceContext {
 public:
  virtual ~TDeviceContext() = default;
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;

  // --- state; each setter returns the previous value
  TGdiPen SelectPen(const TGdiPen& Pen);
  TGdiBrush SelectBrush(const TGdiBrush& Brush);
  TGdiFont SelectFont(const TGdiFont& Font);
  const TGdiPen& Pen() const { return FPen; }
  const TGdiBrush& Brush() const { return FBrush; }
  const TGdiFont& Font() const { return FFont; }
  TColorRef SetTextColor(TColorRef Color);
  TColorRef TextColor() const { return FTextColor; }
  TColorRef SetBkColor(TColorRef Color);
  TColorRef BkColor() const { return FBkColor; }
  int SetBkMode(int Mode);
  int BkMode() const { return FBkMode; }
  quint32 SetTextAlign(quint32 Align);
  quint32 TextAlign() const { return FTextAlign; }
  int SetROP2(int Rop);
  int ROP2() const { return FRop2; }
  // Moves the current position; returns the previous one.
  QPoint MoveTo(qint32 X, qint32 Y);
  QPoint CurrentPosition() const { return FPosition; }
  // Limits drawing to Region; nullopt removes the limit.
  void SelectClipRegion(const std::optional<QRegion>& Region);
  const std::optional<QRegion>& ClipRegion() const { return FClip; }

  // --- drawing
  void LineTo(qint32 X, qint32 Y);
  virtual void Rectangle(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) = 0;
  virtual void Ellipse(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) = 0;
  virtual void RoundRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 Width,
                         qint32 Height) = 0;
  virtual void Polygon(const QPolygon& Points) = 0;
  // Lines through the points; the current position is not used and does not change.
  virtual void Polyline(const QPolygon& Points) = 0;
  virtual void Arc(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3,
                   qint32 X4, qint32 Y4) = 0;
  virtual void Chord(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3,
                     qint32 X4, qint32 Y4) = 0;
  virtual void Pie(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3,
                   qint32 X4, qint32 Y4) = 0;
  // Fills Left..Right - 1, Top..Bottom - 1 with Brush; no outline.
  virtual void FillRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom,
                        const TGdiBrush& Brush) = 0;
  virtual void TextOut(qint32 X, qint32 Y, const QString& Text) = 0;
  // The size of Text in the selected font, measured at 96 pixels per inch.
  QSize GetTextExtent(const QString& Text) const;
  // Pixels per inch of the device.
  virtual int LogPixels() const { return 96; }

 protected:
  TDeviceContext() = default;
  virtual void DoLine(const QPoint& From, const QPoint& To) = 0;
  virtual void StateChanged(const char* /*What*/) {}

 private:
  TGdiPen FPen;
  TGdiBrush FBrush;
  TGdiFont FFont;
  TColorRef FTextColor = 0;
  TColorRef FBkColor = 0xFFFFFF;
  int FBkMode = OPAQUE;
  quint32 FTextAlign = TA_LEFT | TA_TOP;
  int FRop2 = R2_COPYPEN;
  QPoint FPosition;
  std::optional<QRegion> FClip;
};

// Draws with QPainter on a paint device. Antialiasing stays off so that the pixel rules hold
// on raster devices; on vector devices (PDF, printer, recorded pictures) lines end at their
// end points.
class TPainterDC : public TDeviceContext {
 public:
  // Begins painting on Device (which must outlive this object); painting ends with it.
  explicit TPainterDC(QPaintDevice& Device);
  // Draws with a painter that is already active (its state is changed).
  explicit TPainterDC(QPainter& Painter);
  ~TPainterDC() override;

  // The painter, in the context's background mode; whoever changes its state through it
  // leaves the next drawing call to set the whole state again.
  QPainter& Painter();
  int LogPixels() const override;

  void Rectangle(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) override;
  void Ellipse(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) override;
  void RoundRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 Width,
                 qint32 Height) override;
  void Polygon(const QPolygon& Points) override;
  void Polyline(const QPolygon& Points) override;
  void Arc(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3, qint32 X4,
           qint32 Y4) override;
  void Chord(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3,
             qint32 X4, qint32 Y4) override;
  void Pie(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3, qint32 X4,
           qint32 Y4) override;
  void FillRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom,
                const TGdiBrush& Brush) override;
  void TextOut(qint32 X, qint32 Y, const QString& Text) override;

 protected:
  void DoLine(const QPoint& From, const QPoint& To) override;
  void StateChanged(const char* What) override;

 private:
  enum class TArcKind { Arc, Chord, Pie };
  // What of a drawing call could show the background: nothing, the pen's gaps, the gaps of
  // the pen and the brush, or always (texts, the gaps of a brush handed to the call).
  enum class TBackground { None, Pen, PenAndBrush, Always };
  // The background mode set on the painter for a call: the context's, or transparent where
  // nothing of the call could show the background.
  int PaintedBkMode(TBackground Background) const;
  // Sets the context's state on the painter (without the brush unless WithBrush; with no pen
  // when NoPen), unless the painter still has it. Background defaults to the pen's gaps, with
  // those of the brush when WithBrush.
  void ApplyState(bool WithBrush, bool ByEllipse = false, bool NoPen = false,
                  std::optional<TBackground> Background = std::nullopt);
  // A line From -> To (not one point) with the state already applied.
  void DrawAppliedLine(const QPoint& From, const QPoint& To);
  void DrawArcKind(TArcKind Kind, qint32 Left, qint32 Top, qint32 Right, qint32 Bottom,
                   qint32 X3, qint32 Y3, qint32 X4, qint32 Y4);
  bool IsRaster() const;
  QBrush ToQBrush(const TGdiBrush& Brush) const;

  std::unique_ptr<QPainter> FOwnPainter;
  QPainter* FPainter = nullptr;
  // The state the last drawing call set on the painter, while nothing else has set any: a
  // call of the same state sets none. On a painter handed in, whose owner may change it
  // between calls, only a run of ellipses (the symbols of a curve) keeps it.
  struct TAppliedState {
    TGdiPen Pen;
    TGdiBrush Brush;
    bool WithBrush = false;
    bool ByEllipse = false;
    bool PenCleared = false;
    int BkMode = 0;
    TColorRef BkColor = 0;
    TColorRef TextColor = 0;
    int Rop = 0;
    std::optional<QRegion> Clip;
  };
  bool StateStillApplied(bool WithBrush, bool ByEllipse, int PaintedMode) const;
  std::optional<TAppliedState> FApplied;
  // Copies the picture of an ellipse of Box's size and the context's look to Box where that
  // inks the pixels drawing it would (made at its first use); false where it does not.
  bool StampsEllipse(const QRect& Box);
};

// Logs every drawing call and state change as one line, e.g. "MoveTo 1 2", "LineTo 5 2",
// "Rectangle 0 0 11 11", "Polygon 0 0 10 0 5 5", "Arc l t r b x3 y3 x4 y4",
// "TextOut 10 20 text", "SelectPen style width color [dashes]", "SelectBrush style hatch
// color", "SetBkMode 1", "SetTextColor 255", "SetROP2 10".
class TRecordingDC : public TDeviceContext {
 public:
  TRecordingDC() = default;
  QStringList Calls;
  // The calls whose first word is one of Names.
  QStringList CallsNamed(const QStringList& Names) const;
  // The drawn calls only (no state changes, no MoveTo).
  QStringList Shapes() const;
  // Every straight segment drawn by LineTo or Polyline, in order.
  QList<QLine> Segments() const;
  void Clear() { Calls.clear(); }

  void Rectangle(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) override;
  void Ellipse(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) override;
  void RoundRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 Width,
                 qint32 Height) override;
  void Polygon(const QPolygon& Points) override;
  void Polyline(const QPolygon& Points) override;
  void Arc(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3, qint32 X4,
           qint32 Y4) override;
  void Chord(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3,
             qint32 X4, qint32 Y4) override;
  void Pie(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 X3, qint32 Y3, qint32 X4,
           qint32 Y4) override;
  void FillRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom,
                const TGdiBrush& Brush) override;
  void TextOut(qint32 X, qint32 Y, const QString& Text) override;

 protected:
  void DoLine(const QPoint& From, const QPoint& To) override;
  void StateChanged(const char* What) override;
};

// The pixels of a line from From up to, not including, To (Bresenham); empty when they
// coincide.
QVector<QPoint> LinePixels(const QPoint& From, const QPoint& To);
