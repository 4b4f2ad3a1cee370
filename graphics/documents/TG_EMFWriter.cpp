/*
 * Plays a QPicture through a Qt paint device of its own and returns the drawing as the bytes of an
 * enhanced metafile. PictureToEMF sets up the scaling, QPainter passes the drawing on to the
 * engine, and the engine appends finished records to one byte array. Points are mapped by the
 * painter's transform before they are written, so the metafile itself holds no transform. The
 * engine remembers which pen, brush, font, fill mode, text colour and clip the records have
 * already set, and writes a state record when one of them changes. The header needs the final
 * record count and size, so it is built last, after the painter has finished.
 */
#include "graphics/documents/TG_EMFWriter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPixmap>
#include <QRegion>
#include <QtEndian>
#include <climits>
#include <cmath>
#include <cstring>

#include "graphics/documents/TG_PDFSettings.h"  // PlayPicture

namespace {

// Record types of the EMF format.
enum : quint32 {
  EMR_HEADER = 1,
  EMR_POLYPOLYLINE = 7,
  EMR_POLYPOLYGON = 8,
  EMR_EOF = 14,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_EXTSELECTCLIPRGN = 75,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
  EMR_EXTCREATEPEN = 95,
  EMR_ALPHABLEND = 114,
};
// Stock objects have the top bit set, so they cannot collide with the handle table's small
// indices. They need no create record, and selecting one releases an own object so that it can be
// deleted.
constexpr quint32 kStockNullBrush = 0x80000005u, kStockNullPen = 0x80000008u, kStockSystemFont = 0x8000000Du;
// The three objects of the handle table (0 is the metafile itself).
constexpr quint32 kPenHandle = 1, kBrushHandle = 2, kFontHandle = 3, kHandleCount = 4;
constexpr quint32 MM_TEXT = 1, TRANSPARENT = 1, TA_BASELINE = 24, ALTERNATE = 1, WINDING = 2, RGN_COPY = 5;
constexpr quint32 PS_GEOMETRIC = 0x00010000, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4,
                  PS_USERSTYLE = 7, PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200, PS_JOIN_BEVEL = 0x1000,
                  PS_JOIN_MITER = 0x2000;
constexpr quint32 BS_SOLID = 0, BS_HATCHED = 2;
constexpr quint32 SRCCOPY = 0x00CC0020;
// A region of more rectangles than this goes in as its bounding rectangle.
constexpr int kMaxClipRects = 20000;

// One record: its type and size first, little-endian values, padded to four bytes.
class TRecord {
 public:
  // The second word is a placeholder for the record's size, which Finish fills in at offset 4.
  explicit TRecord(quint32 AType) {
    U32(AType);
    U32(0);
  }
  TRecord& U32(quint32 V) {
    char b[4];
    qToLittleEndian(V, b);
    FBytes.append(b, 4);
    return *this;
  }
  TRecord& I32(qint32 V) { return U32(quint32(V)); }
  TRecord& U16(quint16 V) {
    char b[2];
    qToLittleEndian(V, b);
    FBytes.append(b, 2);
    return *this;
  }
  TRecord& U8(quint8 V) {
    FBytes.append(char(V));
    return *this;
  }
  TRecord& F32(float V) {
    quint32 u = 0;
    std::memcpy(&u, &V, 4);
    return U32(u);
  }
  // A RECTL: left, top, right, bottom.
  TRecord& Rect(qint32 L, qint32 T, qint32 R, qint32 B) { return I32(L).I32(T).I32(R).I32(B); }
  // Appends without padding. Later offsets stay right only if the caller pads the data or puts it
  // last.
  TRecord& Raw(const QByteArray& A) {
    FBytes.append(A);
    return *this;
  }
  void Pad() {
    while (FBytes.size() % 4) FBytes.append('\0');
  }
  qsizetype Size() const { return FBytes.size(); }
  void SetU32At(qsizetype AOffset, quint32 V) { qToLittleEndian(V, FBytes.data() + AOffset); }
  // Pads first and stores the size afterwards, because the size in a record counts its padding: 17
  // bytes become 20, and 20 is stored. It works on a copy, so the record itself is unchanged.
  QByteArray Finish() const {
    QByteArray bytes = FBytes;
    while (bytes.size() % 4) bytes.append('\0');
    qToLittleEndian(quint32(bytes.size()), bytes.data() + 4);
    return bytes;
  }

 private:
  QByteArray FBytes;
};

// Red goes into the lowest byte, the reverse of QRgb, and alpha is dropped. Red 255, green 128,
// blue 0 gives 0x000080FF.
quint32 ColorRef(const QColor& C) {
  const QRgb rgb = C.rgb();
  return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

// Rounds to a whole device unit; NaN and infinity become 0. The limits are half the integer range
// so that the difference of two results, such as an image's right edge minus its left, still fits:
// 1073741823 - (-1073741824) is exactly INT_MAX.
qint32 Clamp32(double V) {
  if (!std::isfinite(V)) return 0;
  return qint32(std::clamp(std::round(V), double(INT_MIN / 2), double(INT_MAX / 2)));
}

// The pen as the metafile sees it, in device units. Equal keys mean that the pen already created
// can be reused; a default-constructed key stands for no pen.
struct TPenKey {
  bool Null = true;
  quint32 Style = 0, Width = 0, Color = 0;
  QVector<quint32> Dashes;
  bool operator==(const TPenKey&) const = default;
};

// The same for the brush: compared to avoid creating it again, and null by default.
struct TBrushKey {
  bool Null = true;
  quint32 Style = 0, Color = 0, Hatch = 0;
  bool operator==(const TBrushKey&) const = default;
};

struct TFontKey {
  qint32 Height = 0, Escapement = 0, Weight = 400;
  bool Italic = false, Underline = false, StrikeOut = false;
  QString Face;
  bool operator==(const TFontKey&) const = default;
};

class TEMFEngine : public QPaintEngine {
 public:
  // These records open every metafile and are counted like the others. ALTERNATE must agree with
  // the initial FWinding of false, otherwise FillMode would skip a change that is needed.
  TEMFEngine(QSize AFrame, double APixelScale)
      : QPaintEngine(Features()), FFrame(AFrame), FPixelScale(APixelScale) {
    Add(TRecord(EMR_SETMAPMODE).U32(MM_TEXT));
    Add(TRecord(EMR_SETBKMODE).U32(TRANSPARENT));
    Add(TRecord(EMR_SETTEXTALIGN).U32(TA_BASELINE));
    Add(TRecord(EMR_SETPOLYFILLMODE).U32(ALTERNATE));
  }

  bool begin(QPaintDevice*) override {
    setActive(true);
    return true;
  }
  bool end() override {
    setActive(false);
    return true;
  }
  Type type() const override { return QPaintEngine::User; }

  // Only a clip change is noted here, and SyncClip writes it at the next drawing call. Pen, brush
  // and transform need no flag because the drawing methods read them from the state each time.
  void updateState(const QPaintEngineState& AState) override {
    if (AState.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) FClipDirty = true;
  }

  using QPaintEngine::drawEllipse;
  using QPaintEngine::drawLines;
  using QPaintEngine::drawPoints;
  using QPaintEngine::drawPolygon;
  using QPaintEngine::drawRects;

  void drawPath(const QPainterPath& APath) override {
    SyncClip();
    // Curves are flattened after the transform, so the segments suit the device units and not the
    // smaller logical ones.
    const QList<QPolygonF> polygons = APath.toSubpathPolygons(state->transform());
    Shapes(polygons, APath.fillRule() == Qt::WindingFill, true);
  }

  void drawPolygon(const QPointF* APoints, int ACount, PolygonDrawMode AMode) override {
    if (ACount <= 0) return;
    SyncClip();
    QPolygonF polygon = state->transform().map(QPolygonF(QList<QPointF>(APoints, APoints + ACount)));
    if (AMode == PolylineMode) {
      Stroke({polygon});
      return;
    }
    // The outline is written as a polyline, which does not close itself, so the first point is
    // repeated at the end.
    if (polygon.first() != polygon.last()) polygon.append(polygon.first());
    Shapes({polygon}, AMode == WindingMode, true);
  }

  void drawRects(const QRectF* ARects, int ACount) override {
    SyncClip();
    QList<QPolygonF> polygons;
    for (int i = 0; i < ACount; ++i) {
      // A polygon made from a rectangle already repeats its first corner, so the outline closes.
      // Mapping the corners, not the rectangle, keeps rotated rectangles right.
      QPolygonF p = state->transform().map(QPolygonF(ARects[i]));
      polygons.append(p);
    }
    Shapes(polygons, false, true);
  }

  void drawLines(const QLineF* ALines, int ACount) override {
    SyncClip();
    QList<QPolygonF> lines;
    for (int i = 0; i < ACount; ++i)
      lines.append(QPolygonF{state->transform().map(ALines[i].p1()), state->transform().map(ALines[i].p2())});
    Stroke(lines);
  }

  void drawEllipse(const QRectF& ARect) override {
    QPainterPath path;
    path.addEllipse(ARect);
    drawPath(path);
  }

  // A point is a square of the pen's width in the pen's colour.
  void drawPoints(const QPointF* APoints, int ACount) override {
    const QPen& pen = state->pen();
    if (pen.style() == Qt::NoPen || pen.color().alpha() == 0) return;
    SyncClip();
    const double w = std::max(PenWidth(pen), 1.0);
    QList<QPolygonF> squares;
    for (int i = 0; i < ACount; ++i) {
      const QPointF c = state->transform().map(APoints[i]);
      squares.append(QPolygonF(QRectF(c.x() - w / 2, c.y() - w / 2, w, w)));
    }
    // The null pen keeps the squares from growing by an outline. The fill mode is left as it is,
    // since a plain square fills alike in both modes.
    UsePen(TPenKey{});
    UseBrush(TBrushKey{false, BS_SOLID, ColorRef(pen.color()), 0});
    Poly(EMR_POLYPOLYGON, squares);
  }

  void drawPixmap(const QRectF& ARect, const QPixmap& APixmap, const QRectF& ASource) override {
    drawImage(ARect, APixmap.toImage(), ASource, Qt::AutoColor);
  }

  void drawImage(const QRectF& ARect, const QImage& AImage, const QRectF& ASource, Qt::ImageConversionFlags) override {
    // The source is widened to whole pixels and then cut to the image, so the copy below holds no
    // pixels from outside it.
    const QRect src = ASource.toAlignedRect().intersected(AImage.rect());
    if (src.isEmpty()) return;
    SyncClip();
    const QRectF d = state->transform().mapRect(ARect);
    const qint32 x = Clamp32(d.left()), y = Clamp32(d.top());
    // The size comes from the rounded edges, not from a rounded width, so adjoining images meet
    // without a gap: edges 10.4 and 20.6 give x 10 and width 11, and a neighbour starting at 20.6
    // starts at 21.
    const qint32 cx = Clamp32(d.right()) - x, cy = Clamp32(d.bottom()) - y;
    if (cx <= 0 || cy <= 0) return;
    QImage part = AImage.copy(src).convertToFormat(QImage::Format_ARGB32);
    // One pixel that is not fully opaque decides for the blending record. Opaque images take the
    // simpler stretch record, which ignores alpha.
    bool opaque = true;
    for (int row = 0; row < part.height() && opaque; ++row) {
      const QRgb* line = reinterpret_cast<const QRgb*>(part.constScanLine(row));
      for (int col = 0; col < part.width(); ++col)
        if (qAlpha(line[col]) != 255) {
          opaque = false;
          break;
        }
    }
    // The blending record expects colours already multiplied by their alpha.
    if (!opaque) part = part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The bitmap of the record: a 32-bit DIB, bottom row first (BGRA is QImage's byte order).
    const qint32 w = part.width(), h = part.height();
    QByteArray bmi;
    {
      TRecord header(0);  // only its value writers are used
      header.U32(40).I32(w).I32(h).U16(1).U16(32).U32(0).U32(quint32(w) * quint32(h) * 4).I32(0).I32(0).U32(0).U32(0);
      // Cuts off the record type and size, leaving the 40 bytes of the bitmap header.
      bmi = header.Finish().mid(8);
    }
    QByteArray bits;
    bits.reserve(qsizetype(w) * h * 4);
    // The positive height in the header means bottom row first. At four bytes a pixel the rows
    // need no padding.
    for (int row = h - 1; row >= 0; --row) {
      const QRgb* line = reinterpret_cast<const QRgb*>(part.constScanLine(row));
      for (int col = 0; col < w; ++col) {
        const QRgb p = line[col];
        bits.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p))).append(char(qAlpha(p)));
      }
    }
    if (opaque) {
      // The fixed part of this record is 80 bytes, so the bitmap header starts at 80 and the
      // pixels at 80 + 40 = 120. The bounds include their last unit, hence the - 1. A field added
      // or removed here shifts both offsets.
      TRecord r(EMR_STRETCHDIBITS);
      r.Rect(x, y, x + cx - 1, y + cy - 1).I32(x).I32(y).I32(0).I32(0).I32(w).I32(h);
      r.U32(80).U32(quint32(bmi.size())).U32(80 + quint32(bmi.size())).U32(quint32(bits.size()));
      r.U32(0).U32(SRCCOPY).I32(cx).I32(cy).Raw(bmi).Raw(bits);
      Add(r);
    } else {
      // The fixed part is 108 bytes here, so the pixels start at 148. The six floats are an
      // identity transform for the source.
      TRecord r(EMR_ALPHABLEND);
      r.Rect(x, y, x + cx - 1, y + cy - 1).I32(x).I32(y).I32(cx).I32(cy);
      r.U8(0).U8(0).U8(255).U8(1);  // source over, constant alpha 255, the pixels' own alpha
      r.I32(0).I32(0).F32(1).F32(0).F32(0).F32(1).F32(0).F32(0).U32(0).U32(0);
      r.U32(108).U32(quint32(bmi.size())).U32(108 + quint32(bmi.size())).U32(quint32(bits.size()));
      r.I32(w).I32(h).Raw(bmi).Raw(bits);
      Add(r);
    }
  }

  void drawTextItem(const QPointF& APoint, const QTextItem& AItem) override {
    const QString text = AItem.text();
    if (text.isEmpty()) return;
    const QPen& pen = state->pen();
    if (pen.style() == Qt::NoPen || pen.color().alpha() == 0) return;
    SyncClip();
    const QTransform& t = state->transform();
    const QFont font = AItem.font();
    // A font sized in points reports no pixel size and is converted at the 96 dpi that the device
    // reports: 12 points give 16 pixels.
    const double px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    // The lengths of the mapped unit vectors give the vertical and horizontal scale even when the
    // text is rotated.
    const double vs = std::hypot(t.m21(), t.m22()), hs = std::hypot(t.m11(), t.m12());
    TFontKey key;
    // A negative height asks for the character height without the internal leading, which matches
    // Qt's pixel size. At least 1 is kept because 0 would select a default height.
    key.Height = -std::max(1, Clamp32(px * vs));
    // Tenths of a degree, counted anticlockwise. Qt's angles run clockwise on a downward y axis,
    // hence the minus: a painter rotated by 90 degrees gives -900.
    key.Escapement = Clamp32(-std::atan2(t.m12(), t.m11()) * 1800 / M_PI);
    key.Weight = std::clamp(int(font.weight()), 1, 1000);
    key.Italic = font.italic();
    key.Underline = font.underline();
    key.StrikeOut = font.strikeOut();
    // The face field holds 32 characters, and the last one must remain zero.
    key.Face = font.family().left(31);
    UseFont(key);
    const quint32 color = ColorRef(pen.color());
    // The flag is needed besides the value, because FTextColor starts at 0, which is also black.
    if (!FTextColorSet || FTextColor != color) {
      Add(TRecord(EMR_SETTEXTCOLOR).U32(color));
      FTextColor = color;
      FTextColorSet = true;
    }
    // The advance of each character, rounded on the running position so that they add up.
    const QFontMetricsF metrics(font);
    // Advances of 3.4 units make running ends of 3.4, 6.8 and 10.2, which round to 3, 7 and 10, so
    // the entries are 3, 4 and 3. Rounding each one alone would give 9 in total. The second half
    // of a surrogate pair keeps 0, as its pair is measured as one character.
    QVector<qint32> dx(text.size(), 0);
    double run = 0;
    qint32 placed = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) continue;
      const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      run += metrics.horizontalAdvance(text.mid(i, n)) * hs;
      dx[i] = Clamp32(run) - placed;
      placed += dx[i];
    }
    const QPointF at = t.map(APoint);
    // The running width is already scaled, so it is divided by the scale before mapRect applies it
    // again. The lower limit avoids a division by zero.
    const QRectF box = t.mapRect(QRectF(APoint.x(), APoint.y() - metrics.ascent(), run / std::max(hs, 1e-9),
                                        metrics.ascent() + metrics.descent()));
    TRecord r(EMR_EXTTEXTOUTW);
    r.Rect(Clamp32(box.left()), Clamp32(box.top()), Clamp32(box.right()), Clamp32(box.bottom()));
    r.U32(1).F32(0).F32(0);  // compatible mode, no scales
    // The fixed part of the record is 76 bytes, and the characters follow it. The advances start
    // at the next multiple of four: three characters take 6 bytes, padded to 8, so offDx is 84.
    // The Pad call below must agree with this sum.
    const quint32 offString = 76, stringBytes = quint32(text.size()) * 2;
    const quint32 offDx = offString + ((stringBytes + 3) / 4) * 4;
    r.I32(Clamp32(at.x())).I32(Clamp32(at.y())).U32(quint32(text.size())).U32(offString).U32(0);
    r.Rect(0, 0, -1, -1).U32(offDx);
    for (const QChar c : text) r.U16(c.unicode());
    r.Pad();
    for (qint32 d : dx) r.I32(d);
    Add(r);
  }

  // Puts the header before the collected records and the end record after them. It changes nothing
  // in the engine, so it reflects whatever has been drawn up to the call.
  QByteArray Bytes() const {
    const qint32 w = std::max(0, FFrame.width()), h = std::max(0, FFrame.height());
    const QString description = QStringLiteral("Quarlo") + QChar(0) + QChar(0);
    TRecord header(EMR_HEADER);
    header.Rect(0, 0, std::max(0, w - 1), std::max(0, h - 1));  // bounds, device units (0.01 mm)
    header.Rect(0, 0, std::max(0, w - 1), std::max(0, h - 1));  // frame, 0.01 mm
    header.U32(0x464D4520).U32(0x00010000);
    const qsizetype bytesAt = header.Size();
    // The record count includes the header and the end record, which do not pass through Add,
    // hence the + 2. The size is a placeholder, filled in below once all parts are complete.
    header.U32(0).U32(quint32(FCount + 2)).U16(quint16(kHandleCount)).U16(0);
    // The description starts at 108, right after the fixed header fields. Its length is counted in
    // characters and includes the two closing zeros.
    header.U32(quint32(description.size())).U32(108).U32(0);
    // The three sizes must describe the same device, since together they give the size of a unit:
    // 21000 units are 210 mm and 210000 micrometres.
    header.I32(std::max(1, w)).I32(std::max(1, h));              // the reference device in pixels
    header.I32(std::max(1, w / 100)).I32(std::max(1, h / 100));  // and in millimetres
    header.U32(0).U32(0).U32(0);                                 // no pixel format, no OpenGL
    header.I32(std::max(1, w) * 10).I32(std::max(1, h) * 10);    // and in micrometres
    for (const QChar c : description) header.U16(c.unicode());
    const TRecord eof = [] {
      TRecord r(EMR_EOF);
      // There is no palette. The last field repeats the record's size of 20, as the format
      // requires.
      r.U32(0).U32(16).U32(20);
      return r;
    }();
    QByteArray head = header.Finish();
    QByteArray end = eof.Finish();
    qToLittleEndian(quint32(head.size() + FRecords.size() + end.size()), head.data() + bytesAt);
    return head + FRecords + end;
  }

 private:
  // Static because it is evaluated for the base class constructor, before the engine's own members
  // exist.
  static PaintEngineFeatures Features() {
    // What the format cannot carry the painter draws into bitmaps itself.
    return PaintEngineFeatures(AllFeatures) &
           ~PaintEngineFeatures(LinearGradientFill | RadialGradientFill | ConicalGradientFill | AlphaBlend |
                                PorterDuff | BlendModes | ConstantOpacity | MaskedBrush | ObjectBoundingModeGradients |
                                RasterOpModes);
  }

  // Drawing and state records must go through here, as the header's record count relies on FCount
  // matching FRecords.
  void Add(const TRecord& ARecord) {
    FRecords.append(ARecord.Finish());
    ++FCount;
  }

  // The pen width in device units. A cosmetic or zero-width pen ignores the painter's transform
  // and takes the fixed pixel scale. Other pens take the mean scale, the root of the determinant:
  // width 2 under scales 3 and 12 gives 2 * 6 = 12.
  double PenWidth(const QPen& APen) const {
    if (APen.isCosmetic() || APen.widthF() <= 0) return std::max(APen.widthF(), 1.0) * FPixelScale;
    const QTransform& t = state->transform();
    return APen.widthF() * std::sqrt(std::abs(t.determinant()));
  }

  // A pen that would leave no mark becomes the null key, so callers need only one test.
  TPenKey PenKeyOf(const QPen& APen) const {
    if (APen.style() == Qt::NoPen || APen.brush().style() == Qt::NoBrush || APen.color().alpha() == 0) return {};
    TPenKey key;
    key.Null = false;
    const double w = PenWidth(APen);
    key.Width = quint32(std::max(1, Clamp32(w)));
    key.Color = ColorRef(APen.color());
    quint32 style = PS_GEOMETRIC;
    switch (APen.capStyle()) {
      case Qt::FlatCap: style |= PS_ENDCAP_FLAT; break;
      case Qt::SquareCap: style |= PS_ENDCAP_SQUARE; break;
      // Round caps, like round joins and solid lines below, are the zero values of the format and
      // add no bits.
      default: break;
    }
    switch (APen.joinStyle()) {
      case Qt::MiterJoin:
      case Qt::SvgMiterJoin: style |= PS_JOIN_MITER; break;
      case Qt::BevelJoin: style |= PS_JOIN_BEVEL; break;
      default: break;
    }
    switch (APen.style()) {
      case Qt::DashLine: style |= PS_DASH; break;
      case Qt::DotLine: style |= PS_DOT; break;
      case Qt::DashDotLine: style |= PS_DASHDOT; break;
      case Qt::DashDotDotLine: style |= PS_DASHDOTDOT; break;
      case Qt::CustomDashLine:
        style |= PS_USERSTYLE;
        // Qt gives dash lengths in multiples of the pen width, while the record wants units: 3 at
        // a width of 25 is 75. No dash or gap may fall to 0.
        for (qreal d : APen.dashPattern()) key.Dashes.append(quint32(std::max(1, Clamp32(d * w))));
        break;
      default: break;
    }
    key.Style = style;
    return key;
  }

  // No brush and a fully transparent colour give the null key. The six line patterns keep their
  // hatch; other styles become a solid fill.
  TBrushKey BrushKeyOf(const QBrush& ABrush) const {
    TBrushKey key;
    switch (ABrush.style()) {
      case Qt::NoBrush: return key;
      case Qt::HorPattern: key.Hatch = 0; break;
      case Qt::VerPattern: key.Hatch = 1; break;
      case Qt::FDiagPattern: key.Hatch = 2; break;
      case Qt::BDiagPattern: key.Hatch = 3; break;
      case Qt::CrossPattern: key.Hatch = 4; break;
      case Qt::DiagCrossPattern: key.Hatch = 5; break;
      default: break;
    }
    QColor color = ABrush.color();
    // A gradient brush is reduced to the colour of its first stop.
    if (ABrush.gradient() && !ABrush.gradient()->stops().isEmpty()) color = ABrush.gradient()->stops().first().second;
    if (color.alpha() == 0) return key;
    key.Null = false;
    const Qt::BrushStyle s = ABrush.style();
    // The range test relies on Qt numbering the six line patterns consecutively.
    key.Style = s >= Qt::HorPattern && s <= Qt::DiagCrossPattern ? BS_HATCHED : BS_SOLID;
    key.Color = ColorRef(color);
    return key;
  }

  // Makes the pen current, writing only the records needed. One handle serves all pens, so a new
  // key replaces the old pen. Choosing the null pen keeps the created one, so alternating fills
  // and outlines with the same pen costs only select records.
  void UsePen(const TPenKey& AKey) {
    if (AKey.Null) {
      // At the start neither flag is set, and the null pen must still be selected, because a
      // metafile begins with a visible black pen.
      if (FPenSelected || !FNullPenSelected) Add(TRecord(EMR_SELECTOBJECT).U32(kStockNullPen));
      FPenSelected = false;
      FNullPenSelected = true;
      return;
    }
    if (!FPenMade || !(FPen == AKey)) {
      if (FPenMade) {
        // An object must not be deleted while it is selected, so the stock pen takes its place
        // first.
        if (FPenSelected) Add(TRecord(EMR_SELECTOBJECT).U32(kStockNullPen));
        Add(TRecord(EMR_DELETEOBJECT).U32(kPenHandle));
        FPenSelected = false;
      }
      TRecord r(EMR_EXTCREATEPEN);
      // The four zeros after the handle are the offsets and sizes of a bitmap pattern, which these
      // pens do not have.
      r.U32(kPenHandle).U32(0).U32(0).U32(0).U32(0);
      r.U32(AKey.Style).U32(AKey.Width).U32(BS_SOLID).U32(AKey.Color).U32(0).U32(quint32(AKey.Dashes.size()));
      for (quint32 d : AKey.Dashes) r.U32(d);
      Add(r);
      FPen = AKey;
      FPenMade = true;
    }
    if (!FPenSelected) Add(TRecord(EMR_SELECTOBJECT).U32(kPenHandle));
    FPenSelected = true;
    FNullPenSelected = false;
  }

  // Works like UsePen, with its own handle and flags.
  void UseBrush(const TBrushKey& AKey) {
    if (AKey.Null) {
      if (FBrushSelected || !FNullBrushSelected) Add(TRecord(EMR_SELECTOBJECT).U32(kStockNullBrush));
      FBrushSelected = false;
      FNullBrushSelected = true;
      return;
    }
    if (!FBrushMade || !(FBrush == AKey)) {
      if (FBrushMade) {
        if (FBrushSelected) Add(TRecord(EMR_SELECTOBJECT).U32(kStockNullBrush));
        Add(TRecord(EMR_DELETEOBJECT).U32(kBrushHandle));
        FBrushSelected = false;
      }
      Add(TRecord(EMR_CREATEBRUSHINDIRECT).U32(kBrushHandle).U32(AKey.Style).U32(AKey.Color).U32(AKey.Hatch));
      FBrush = AKey;
      FBrushMade = true;
    }
    if (!FBrushSelected) Add(TRecord(EMR_SELECTOBJECT).U32(kBrushHandle));
    FBrushSelected = true;
    FNullBrushSelected = false;
  }

  // There is no null font, so once made the font stays selected until another replaces it. The
  // system font is selected first so that the old one can be deleted.
  void UseFont(const TFontKey& AKey) {
    if (FFontMade && FFont == AKey) return;
    if (FFontMade) {
      Add(TRecord(EMR_SELECTOBJECT).U32(kStockSystemFont));
      Add(TRecord(EMR_DELETEOBJECT).U32(kFontHandle));
    }
    TRecord r(EMR_EXTCREATEFONTINDIRECTW);
    // The angle is written twice, once for the text line and once for the single characters, so
    // that both turn together.
    r.U32(kFontHandle).I32(AKey.Height).I32(0).I32(AKey.Escapement).I32(AKey.Escapement).I32(AKey.Weight);
    r.U8(AKey.Italic).U8(AKey.Underline).U8(AKey.StrikeOut).U8(1 /* default character set */);
    r.U8(0).U8(0).U8(0).U8(0);
    for (int i = 0; i < 32; ++i) r.U16(i < AKey.Face.size() ? AKey.Face[i].unicode() : 0);
    Add(r);
    Add(TRecord(EMR_SELECTOBJECT).U32(kFontHandle));
    FFont = AKey;
    FFontMade = true;
  }

  void FillMode(bool AWinding) {
    if (FWinding == AWinding) return;
    Add(TRecord(EMR_SETPOLYFILLMODE).U32(AWinding ? WINDING : ALTERNATE));
    FWinding = AWinding;
  }

  // Polygons (filled, outlined with their closing side) or polylines, one record.
  void Poly(quint32 AType, const QList<QPolygonF>& AParts) {
    QList<QPolygon> parts;
    quint32 total = 0;
    QRect bounds;
    for (const QPolygonF& p : AParts) {
      // A part with fewer than two points draws nothing and is left out, so the counts below cover
      // only the parts kept. If none remain, no record is written.
      if (p.size() < 2) continue;
      QPolygon q;
      q.reserve(p.size());
      for (const QPointF& pt : p) q.append(QPoint(Clamp32(pt.x()), Clamp32(pt.y())));
      bounds = bounds.united(q.boundingRect());
      total += quint32(q.size());
      parts.append(q);
    }
    if (parts.isEmpty()) return;
    TRecord r(AType);
    r.Rect(bounds.left(), bounds.top(), bounds.right(), bounds.bottom());
    r.U32(quint32(parts.size())).U32(total);
    // The format wants the point counts of all parts first and then all points. Two closed
    // triangles give 2 parts, 8 points, the counts 4 and 4, and then eight pairs.
    for (const QPolygon& q : parts) r.U32(quint32(q.size()));
    for (const QPolygon& q : parts)
      for (const QPoint& pt : q) r.I32(pt.x()).I32(pt.y());
    Add(r);
  }

  void Stroke(const QList<QPolygonF>& ALines) {
    const TPenKey pen = PenKeyOf(state->pen());
    if (pen.Null) return;
    UsePen(pen);
    Poly(EMR_POLYPOLYLINE, ALines);
  }

  // The areas filled with the brush (no outline), then their outlines with the pen.
  void Shapes(const QList<QPolygonF>& APolygons, bool AWinding, bool AOutline) {
    const TBrushKey brush = BrushKeyOf(state->brush());
    if (!brush.Null) {
      // The fill record would otherwise draw an outline with the current pen, and would also close
      // open paths. Stroke draws the outline afterwards as polylines, which leave open paths open.
      UsePen(TPenKey{});
      UseBrush(brush);
      FillMode(AWinding);
      Poly(EMR_POLYPOLYGON, APolygons);
    }
    if (AOutline) Stroke(APolygons);
  }

  // Brings the metafile's clip up to date. Drawing methods call it before they write, otherwise
  // their records would be cut by an earlier clip.
  void SyncClip() {
    if (!FClipDirty) return;
    FClipDirty = false;
    QPainter* p = painter();
    const bool on = p && p->hasClipping();
    QRegion region;
    if (on) {
      // The painter returns its clip in logical coordinates, whereas the region record needs
      // device units.
      const QPainterPath device = state->transform().map(p->clipPath());
      region = QRegion(device.toFillPolygon().toPolygon(), device.fillRule());
      if (region.rectCount() > kMaxClipRects) region = QRegion(region.boundingRect());
    }
    // Covers the usual start too: the dirty flag is set, but without a clip nothing differs and no
    // record is written.
    if (on == FClipOn && region == FClip) return;
    FClipOn = on;
    FClip = region;
    TRecord r(EMR_EXTSELECTCLIPRGN);
    if (!on) {
      // A region size of 0 with the copy mode removes the clip.
      r.U32(0).U32(RGN_COPY);
    } else {
      const quint32 count = quint32(region.rectCount());
      const QRect b = region.boundingRect();
      // The region data has a 32-byte header and 16 bytes for each rectangle, so three rectangles
      // take 80 bytes.
      r.U32(32 + count * 16).U32(RGN_COPY);
      r.U32(32).U32(1).U32(count).U32(count * 16).Rect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
      // Right and bottom lie just outside the rectangle here. QRect::right() would be one short:
      // left 10 and width 5 must give 15, not 14.
      for (const QRect& q : region) r.Rect(q.left(), q.top(), q.left() + q.width(), q.top() + q.height());
    }
    Add(r);
  }

  QSize FFrame;
  double FPixelScale;
  QByteArray FRecords;
  qint32 FCount = 0;
  TPenKey FPen;
  TBrushKey FBrush;
  TFontKey FFont;
  // At most one of the two selected flags is set for a pen, and likewise for a brush. Both are
  // false until the first selection.
  bool FPenMade = false, FPenSelected = false, FNullPenSelected = false;
  bool FBrushMade = false, FBrushSelected = false, FNullBrushSelected = false;
  bool FFontMade = false;
  bool FWinding = false;
  bool FTextColorSet = false;
  quint32 FTextColor = 0;
  bool FClipDirty = true, FClipOn = false;
  QRegion FClip;
};

// The reference device: pixels of 0.01 mm, drawn on at 96 pixels per inch of logical size.
class TEMFDevice : public QPaintDevice {
 public:
  TEMFDevice(QSize AFrame, double APixelScale) : FFrame(AFrame), FEngine(AFrame, APixelScale) {}
  ~TEMFDevice() override = default;
  QPaintEngine* paintEngine() const override { return &FEngine; }
  const TEMFEngine& Engine() const { return FEngine; }

 protected:
  // Sizes come from the frame and are at least 1. The reported 96 dpi does not follow from them:
  // it governs how point sizes turn into pixels, and drawTextItem uses the same figure.
  int metric(PaintDeviceMetric AMetric) const override {
    switch (AMetric) {
      case PdmWidth: return std::max(1, FFrame.width());
      case PdmHeight: return std::max(1, FFrame.height());
      case PdmWidthMM: return std::max(1, FFrame.width() / 100);
      case PdmHeightMM: return std::max(1, FFrame.height() / 100);
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      default: return QPaintDevice::metric(AMetric);
    }
  }

 private:
  QSize FFrame;
  // Mutable because Qt asks for the engine through a const method but needs to change it.
  mutable TEMFEngine FEngine;
};

}  // namespace

// Stretches the picture's bounding rectangle to the frame, given in units of 0.01 mm. If either is
// empty nothing is played, and the result is a metafile with only its setup records.
QByteArray PictureToEMF(const QPicture& APicture, QSize AFrameSize) {
  const QRect bounds = APicture.boundingRect();
  const bool drawn = AFrameSize.width() > 0 && AFrameSize.height() > 0 && bounds.width() > 0 && bounds.height() > 0;
  const double sx = drawn ? double(AFrameSize.width()) / bounds.width() : 1;
  const double sy = drawn ? double(AFrameSize.height()) / bounds.height() : 1;
  // Cosmetic pens use the mean of both scales, so that one picture pixel keeps its width in the
  // finer units.
  TEMFDevice device(AFrameSize, std::sqrt(sx * sy));
  if (drawn) {
    QPainter painter(&device);
    // The painter applies the later call first: a point is moved by the picture's corner and then
    // scaled. With a left edge of 10 and a scale of 2, x 15 becomes 10.
    painter.scale(sx, sy);
    painter.translate(-bounds.topLeft());
    PlayPicture(painter, APicture);
  }
  return device.Engine().Bytes();
}
