/*
 * Implements fonts and the text classes built on them: choosing a font in a device context,
 * measuring, wrapping and drawing text, and keeping text parameters, frames and their clipboard
 * handling. Sizes go from points to pixels to world units through TWO_System, and measuring runs
 * through a TTextMeasurer. DrawMultiLineText is the centre: it wraps the text with WrapLines, then
 * measures or draws line by line, either on the device context or as records of a graphic export
 * when a parent class is given. The font must already be selected in the context it is given.
 */
#include "graphics/primitives/TG_Fonts.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "platform/FontMeasures.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/SysFormat.h"
#include "graphics/primitives/TG_RtfText.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {
constexpr quint16 kMsgText = 1008;
constexpr quint16 kMsgFont = 1022;
constexpr quint16 kMsgOutline = 1030;
constexpr quint16 kMsgTextMacro = 1142;
constexpr quint16 kMsgOptions = 2253;
constexpr quint16 kMsgProperties = 2494;
constexpr quint16 kMsgColumnHeading = 3593;

// Owner classes, by identifier.
constexpr int kTextOut = 191;
constexpr int kReportGrainConfigA = 716;
constexpr int kReportGrainConfigF = 725;
constexpr int kQXChartPointLabel = 337;
constexpr int kSitePlanScene = 296;
constexpr int kQXTimeAxisText = 388;
constexpr int kGReportCellDesign = 371;
constexpr int kReportFooterLine = 912;
constexpr int kReportLaborLineText = 506;
constexpr int kGReportHeader = 486;
constexpr int kLogText = 180;
constexpr int kUserText = 407;
constexpr int kDrawVarText = 209;
constexpr int kSectionScene = 221;
constexpr int kDrawText = 166;
constexpr int kSitePlan = 299;

constexpr qint32 kNoWidthLimit = std::numeric_limits<qint32>::max();
constexpr double kDegToRad = 0.0174532925199433;

bool HasAnyParent(const TG_Quarlo* q, std::initializer_list<int> ids) {
  return std::any_of(ids.begin(), ids.end(), [q](int id) { return q->HasAsParent(id); });
}

// a * b / c rounded, halves away from zero, kept within 32 bits (base's MulDiv answers -1
// past them).
qint32 MulDivClamped(qint64 a, qint64 b, qint64 c) {
  // A zero divisor answers -1. The product is formed as a real, so it cannot overflow before the
  // division.
  if (c == 0) return -1;
  const double v = double(a) * double(b) / double(c);
  return RoundToInt32(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// Truncation towards zero of a real, clamped to the 32-bit range.
qint32 T(double v) {
  // NaN and values outside the range are dealt with before the cast, because converting them to an
  // integer is undefined. 2.7 gives 2 and -2.7 gives -2.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<qint32>::max();
  if (v <= -2147483648.0) return std::numeric_limits<qint32>::min();
  return qint32(std::trunc(v));
}

qint32 Clamp32(qint64 v) {
  return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(),
                                   std::numeric_limits<qint32>::max()));
}

// Only blanks are removed; tabs and other white space stay.
QString TrimRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
  return s.left(n);
}

QString TrimLeft(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s.at(i) == QLatin1Char(' ')) ++i;
  return s.mid(i);
}

// CR, LF and CR LF each count as one break: "a", CR LF, "b", LF gives the two lines "a" and "b",
// while two LF in a row keep an empty line between them. An empty text gives one empty line, so
// the result is never empty.
QStringList SplitLineBreaks(const QString& Text) {
  QStringList lines;
  QString current;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    const QChar c = Text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines.append(current);
      current.clear();
      if (c == QLatin1Char('\r') && i + 1 < Text.size() && Text.at(i + 1) == QLatin1Char('\n')) ++i;
    } else {
      current.append(c);
    }
  }
  // A final line break ends the last line; it starts no empty one.
  if (!current.isEmpty() || lines.isEmpty()) lines.append(current);
  return lines;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Measuring

QSize TTextMeasurer::TextExtent(const TDeviceContext& DC, const QString& Text) const {
  return DC.GetTextExtent(Text);
}

// A negative leading is ignored, so lines do not move closer together than ascent plus descent.
qint32 TTextMeasurer::LineHeight(const TDeviceContext& DC) const {
  const TFontHeights m = FontHeightsOf(DC.Font());
  return m.Ascent + m.Descent + std::max(0, m.Leading);
}

const TTextMeasurer& DeviceTextMeasurer() {
  static const TTextMeasurer measurer;
  return measurer;
}

// The result is negative, which in GDI asks for the height of the characters without internal
// leading. 10 points give 960 / 72 = 13.33, so -13.
qint32 PointsToFontHeight(qint32 Points) { return -MulDivClamped(Points, 96, 72); }

// ---------------------------------------------------------------------------------------
// TGClass_Font

void TGClass_Font::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  CheckFontCharSet();
}

QString TGClass_Font::GetUserClassName() {
  QString name = ResStr(kMsgFont);
  if (const auto* textOut = QuarloDynCast<TGClass_TextOut>(GetParentClass(kTextOut)))
    if (textOut->TextParams() && textOut->TextParams()->AsRTF()) name = ResStr(kMsgOptions);
  // This test comes last, so a column heading wins over the title for RTF options.
  if ((HasAsParent(kReportGrainConfigA) && Ident() == 14) ||
      (HasAsParent(kReportGrainConfigF) && Ident() == 9))
    name = ResStr(kMsgColumnHeading);
  return name;
}

qint32 TGClass_Font::GetImageIndex() { return 26; }
quint16 TGClass_Font::GetClassChangeMsg() { return 202; }

TG_QuarloClass TGClass_Font::GetFrameClass(TG_Quarlo* ReferenzType) {
  // The first matching owner decides, so the order of these tests matters. The enclosing text
  // output is looked at only when none of the listed owners is found, and its RTF setting then
  // chooses the frame.
  if (HasAnyParent(this, {kQXChartPointLabel, kSitePlanScene})) return TGFrame_FontBasicOpaque::StaticClass();
  if (HasAsParent(kQXTimeAxisText)) return TGFrame_FontBasicAngleHorAlign::StaticClass();
  if (HasAnyParent(this, {kGReportCellDesign, kReportFooterLine, kReportLaborLineText}))
    return TGFrame_FontBasicSpecialAlign::StaticClass();
  if (HasAnyParent(this, {kGReportHeader, kLogText, kUserText})) return TGFrame_Font::StaticClass();
  const auto* textOut = QuarloDynCast<TGClass_TextOut>(GetParentClass(kTextOut));
  if (!textOut) return TG_Quarlo::GetFrameClass(ReferenzType);
  if (textOut->TextParams() && textOut->TextParams()->AsRTF()) return TGFrame_FontRTFOptions::StaticClass();
  return TGFrame_Font::StaticClass();
}

void TGClass_Font::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // The measurer is no stored property; without this line a copied font could measure differently
  // from its source.
  if (const auto* font = QuarloDynCast<TGClass_Font>(Source)) TextMeasurer = font->TextMeasurer;
}

TFontStyles TGClass_Font::FontStyle() const {
  return TFontStyles((FontBold() ? 1 << fsbBold : 0) | (FontItalic() ? 1 << fsbItalic : 0) |
                     (FontUnderline() ? 1 << fsbUnderline : 0) |
                     (FontStrikeOut() ? 1 << fsbStrikeOut : 0));
}

// The inverse of FontStyle: all four flags are overwritten, so a bit missing in Value switches its
// style off.
void TGClass_Font::SetFontStyle(TFontStyles Value) {
  SetFontBold(Value & (1 << fsbBold));
  SetFontItalic(Value & (1 << fsbItalic));
  SetFontUnderline(Value & (1 << fsbUnderline));
  SetFontStrikeOut(Value & (1 << fsbStrikeOut));
}

// The angle is in tenths of a degree. Multiples of 90 degrees up to the full turn are not oblique:
// 450 is, 900 and 3600 are not.
bool TGClass_Font::IstSchraeg() const {
  const quint16 a = FontAngle();
  return a != 0 && a != 900 && a != 1800 && a != 2700 && a != 3600;
}

bool TGClass_Font::IstSenkrecht() const { return FontAngle() == 900 || FontAngle() == 2700; }

TGdiFont TGClass_Font::MakeGdiFont(const TWO_System* World, bool UseFontAngle) const {
  TGdiFont font;
  font.FaceName = FontName().left(MaxFaceNameLength);
  qint32 h = PointsToFontHeight(FontSize());
  // The pixel height taken as a world length: 2.7 page units per pixel at 96 pixels per inch.
  if (World) h = World->ConWS(h * 2.7);
  // Heights of -1, 0 and 1 become -2, so a strongly reduced scale still gives a tiny font. A
  // height of 0 would make GDI choose its default size.
  if (std::abs(qint64(h)) < 2) h = -2;
  font.Height = h;
  font.Weight = FontBold() ? 700 : 400;
  font.Italic = FontItalic();
  font.Underline = FontUnderline();
  font.StrikeOut = FontStrikeOut();
  font.Escapement = UseFontAngle ? FontAngle() : 0;
  return font;
}

// The previous state of the context is kept in members of this font, so each call needs its
// ReleaseFont on the same context before the next SelectFont; a nested call would overwrite the
// saved values.
void TGClass_Font::SelectFont(const TWO_System* World, TDeviceContext& DC, bool OpaqueRect,
                              bool UseFontAngle) {
  OldDCFont = DC.SelectFont(MakeGdiFont(World, UseFontAngle));
  OldDCTextColor = DC.SetTextColor(FontColor());
  if (OpaqueRect || Transparent()) {
    OldDCBKMode = DC.SetBkMode(TRANSPARENT);
    // The flag tells ReleaseFont whether a background colour was saved. In this branch none is
    // touched, and restoring one would set a stale value.
    UseBKColor = false;
  } else {
    OldDCBKMode = DC.SetBkMode(OPAQUE);
    OldDCBKColor = DC.SetBkColor(BackColor());
    UseBKColor = true;
  }
  DC.SetTextAlign(TextAlign());
}

void TGClass_Font::ReleaseFont(TDeviceContext& DC) {
  DC.SelectFont(OldDCFont);
  DC.SetTextColor(OldDCTextColor);
  DC.SetBkMode(OldDCBKMode);
  if (UseBKColor) DC.SetBkColor(OldDCBKColor);
  UseBKColor = false;
}

qint32 TGClass_Font::GetDCLineHigh(TDeviceContext& DC) const { return Measurer().LineHeight(DC); }

qint32 TGClass_Font::GetLineHighPixels(const TWO_System& World) {
  // Measuring needs no painter: the metrics of a font are those at 96 pixels per inch.
  TRecordingDC renderContext;
  TFontSelection selection(*this, &World, renderContext, false, false);
  return GetDCLineHigh(renderContext);
}

qint32 TGClass_Font::GetLineHighWorld(const TWO_System& World) {
  return RoundToInt32(World.ConToW(GetLineHighPixels(World)));
}

void TGClass_Font::GetDCTextExtend(const TWO_System& World, TDeviceContext& DC,
                                   const QString& AText, qint32& XWide, qint32& YWide) const {
  // An empty text measures 0 by 0. Any other text gets at least 1 in both directions, even when
  // the conversion to world units rounds to 0, so it does not vanish from later layout.
  XWide = 0;
  YWide = 0;
  if (AText.isEmpty()) return;
  const QSize size = Measurer().TextExtent(DC, AText);
  XWide = RoundToInt32(World.ConToW(size.width()));
  YWide = RoundToInt32(World.ConToW(size.height()));
  XWide = std::max(XWide, 1);
  YWide = std::max(YWide, 1);
}

void TGClass_Font::GetTextExtend(const TWO_System& World, const QString& AText, qint32& XWide,
                                 qint32& YWide) {
  TRecordingDC renderContext;
  TFontSelection selection(*this, &World, renderContext, false, true);
  GetDCTextExtend(World, renderContext, AText, XWide, YWide);
}

void TGClass_Font::GetTextExtendAngle(const TWO_System& World, const QString& AText,
                                      qint32& XWide, qint32& YWide) {
  GetTextExtend(World, AText, XWide, YWide);
  // Unrotated text keeps its plain size. A rotated one gets the box around its corners, which
  // includes the margin CalcAnglePoly adds: 97 by 17 at 900 becomes 20 by 100.
  if (FontAngle() == 0) return;
  TQLBT_TextPol poly;
  TIntRect ext;
  CalcAnglePoly(XWide, YWide, 0, 0, poly, ext);
  XWide = Clamp32(qint64(ext.Right) - ext.Left);
  YWide = Clamp32(qint64(ext.Bottom) - ext.Top);
}

// XWide and YWide are read as well as written: they only grow. The caller sets them before the
// first of several texts and then holds the largest width and height, which may come from
// different texts.
void TGClass_Font::GetMaxTextExtend(const TWO_System& World, const QString& AText, qint32& XWide,
                                    qint32& YWide) {
  qint32 x = 0, y = 0;
  GetTextExtend(World, AText, x, y);
  XWide = std::max(XWide, x);
  YWide = std::max(YWide, y);
}

void TGClass_Font::CalcAnglePoly(qint32 CalcRWideX, qint32 CalcRWideY, qint32 MidX, qint32 MidY,
                                 TQLBT_TextPol& AnglePoly, TIntRect& NewExtR) const {
  // The rectangle, enlarged by 3 in both directions, is turned about its centre (MidX, MidY),
  // counter-clockwise where y runs downwards. At angle 0 the corners are top left, top right,
  // bottom right and bottom left. For 97 by 17 at 900 about (0, 0) the half sizes are 50 and 10,
  // and the corners are (-10, 50), (-10, -50), (10, -50) and (10, 50).
  const double a = FontAngle() / 10.0 * kDegToRad;
  const double c = std::cos(a), s = std::sin(a);
  const double hx = (double(CalcRWideX) + 3) / 2, hy = (double(CalcRWideY) + 3) / 2;
  const qint64 xc = T(hx * c), xs = T(hx * s), yc = T(hy * c), ys = T(hy * s);
  auto pt = [](qint64 x, qint64 y) { return QPoint(Clamp32(x), Clamp32(y)); };
  AnglePoly[0] = pt(MidX - xc - ys, MidY + xs - yc);
  AnglePoly[1] = pt(MidX + xc - ys, MidY - xs - yc);
  AnglePoly[2] = pt(MidX + xc + ys, MidY + yc - xs);
  AnglePoly[3] = pt(MidX + ys - xc, MidY + xs + yc);
  // The box starts at the first corner, not at zero, so it does not stretch to the origin when the
  // text lies far from it.
  NewExtR = {AnglePoly[0].x(), AnglePoly[0].y(), AnglePoly[0].x(), AnglePoly[0].y()};
  for (const QPoint& p : AnglePoly) {
    NewExtR.Left = std::min(NewExtR.Left, p.x());
    NewExtR.Top = std::min(NewExtR.Top, p.y());
    NewExtR.Right = std::max(NewExtR.Right, p.x());
    NewExtR.Bottom = std::max(NewExtR.Bottom, p.y());
  }
}

// Name, size, styles and text colour stay. PasteFontOrClass calls this on request after a font has
// been pasted.
void TGClass_Font::ResetSimpleFontParams() {
  SetFontAngle(0);
  SetTextAlign(0);
  SetTransparent(true);
  SetBackColor(0xFFFFFF);
}

// AfterInitClass calls this, so a stored character set does not outlast the loading of a font.
void TGClass_Font::CheckFontCharSet() { SetFontCharSet(1); }

void TGClass_Font::CheckCyrillicProperty(TG_Quarlo* CheckClass, quint8 PropertyIdent) {
  if (CheckClass && StreamStringMode() != 3 && FontCharSet() == 204)
    CheckClass->PropertyValue2Cyrillic(PropertyIdent);
}

void TGClass_Font::GetHTMLFontStyle(QString& StartTag, QString& EndTag) const {
  StartTag.clear();
  EndTag.clear();
  // End tags are put in front of the earlier ones, so the tags nest properly: bold and underline
  // give <b><u> and </u></b>.
  auto tag = [&](bool on, const char* name) {
    if (!on) return;
    StartTag += QStringLiteral("<%1>").arg(QLatin1String(name));
    EndTag.prepend(QStringLiteral("</%1>").arg(QLatin1String(name)));
  };
  tag(FontBold(), "b");
  tag(FontItalic(), "i");
  tag(FontUnderline(), "u");
  tag(FontStrikeOut(), "s");
}

void TGClass_Font::GetFontParams(QFont& AFont) const {
  AFont.setFamily(FontName());
  // Qt accepts only point sizes above 0.
  AFont.setPointSize(std::max<int>(1, FontSize()));
  AFont.setBold(FontBold());
  AFont.setItalic(FontItalic());
  AFont.setUnderline(FontUnderline());
  AFont.setStrikeOut(FontStrikeOut());
}

void TGClass_Font::DrawText(TDeviceContext& DC, qint32 X, qint32 Y, const QString& DText) const {
  if (!DText.isEmpty()) DC.TextOut(X, Y, DText);
}

void TGClass_Font::DrawAlignedText(TDeviceContext* DC, const TWO_System& World,
                                   TG_Quarlo* ParentClass, quint8 ALayer, qint32 X, qint32 Y,
                                   const QString& AText) {
  // The export record takes X and Y as given, in world units; only drawing on the device converts
  // them. With neither a parent class nor a context nothing happens.
  if (ParentClass) {
    GRFIO_AddText(ParentClass, ALayer, X, Y, AText);
  } else if (DC) {
    TFontSelection selection(*this, &World, *DC, false, false);
    DC->TextOut(World.ConWX(X), World.ConWY(Y), AText);
  }
}

void TGClass_Font::GRFIO_AddText(TG_Quarlo* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1,
                                 const QString& TheText) {
  TGClass_GrfExpElements* elements = GrfExpElementsOf(AGRFIOClass);
  if (!elements) return;
  TGClass_GrfExpText* record = AddItemOf<TGClass_GrfExpText>(elements);
  record->Font()->AssignClass(this);
  record->SetText(TheText);
  record->GrfExpBaseInfo()->SetLayer(Layer);
  // The points of a record are a flat list of numbers, so x has to be added before y.
  record->GrfExpBaseInfo()->Points()->AddPoint(X1);
  record->GrfExpBaseInfo()->Points()->AddPoint(Y1);
}

// ---------------------------------------------------------------------------------------
// Multi-line text

QStringList TGClass_Font::WrapLines(const TDeviceContext& DC, const QString& Text,
                                    qint64 MaxW) const {
  const TTextMeasurer& measurer = Measurer();
  // Trailing blanks do not count, so a blank at the break cannot push a line over the limit.
  auto width = [&](const QString& s) -> qint64 { return measurer.TextExtent(DC, TrimRight(s)).width(); };
  QStringList lines = SplitLineBreaks(Text);
  if (MaxW == kNoWidthLimit) return lines;
  // The list grows while it is walked: the rest of a cut line is inserted as the next one and is
  // tested and cut in turn. With 10 units a character and a limit of 50, "aa bb cc" is cut at the
  // second blank into "aa bb" and "cc". Each cut consumes at least one blank, so the loop ends.
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines.at(i);
    if (!line.contains(QLatin1Char(' ')) || width(line) <= MaxW) continue;
    // The cumulative prefixes end at the blanks of the line: the first word, the first two
    // words joined by their blank, and so on, the whole line last.
    QList<qsizetype> ends;
    for (qsizetype p = line.indexOf(QLatin1Char(' ')); p >= 0; p = line.indexOf(QLatin1Char(' '), p + 1))
      ends.append(p);
    // The longest prefix short of the whole line that fits; the widths grow with the
    // prefixes, so a halving search finds what a walk from the longest one down would.
    qsizetype lo = 1, hi = ends.size() - 1, best = 0;
    while (lo <= hi) {
      const qsizetype mid = (lo + hi) / 2;
      if (width(line.left(ends.at(mid))) <= MaxW) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    // If not even two words fit, best is still 0 and the first word stands alone, however wide it
    // is. Words are not broken.
    const qsizetype prefixLength = ends.at(best);
    lines[i] = line.left(prefixLength);
    const QString rest = TrimLeft(line.mid(prefixLength + 1));
    // A rest of nothing but blanks starts no new line.
    if (!rest.isEmpty()) lines.insert(i + 1, rest);
  }
  return lines;
}

qint32 TGClass_Font::DrawMultiLineText(TDeviceContext& DC, const TWO_System& World,
                                       TG_Quarlo* ParentClass, quint8 ALayer, const QString& DText,
                                       const TIntRect& ExtRect, TIntRect& ARect, bool CalcOnly,
                                       qint32 MaxLines, qint32 DrehCX, qint32 DrehCY, qint32 CXW,
                                       qint32 CYW, TGClass_Line* ZLine, qint32& DiffToStart) {
  // DiffToStart is the index of the first line to handle and comes back as the next one, or -1
  // when the text is finished. Five lines with MaxLines 2 give 0, 2, 4 and then -1. A call with -1
  // draws nothing and returns an empty rectangle, so a caller may go on calling.
  if (DiffToStart < 0 || DText.isEmpty()) {
    ARect.Right = ARect.Left;
    ARect.Bottom = ARect.Top;
    DiffToStart = -1;
    return 0;
  }
  const qint64 LH = GetDCLineHigh(DC);
  // On entry ARect.Right limits the width, and the largest 32-bit value means no limit. On return
  // it holds the width used, so the caller has to set it again before continuing a text, or the
  // lines would break elsewhere.
  const qint64 maxW = ARect.Right == kNoWidthLimit ? kNoWidthLimit : qint64(ARect.Right) - ARect.Left;
  const QStringList lines = WrapLines(DC, DText, maxW);

  double c = 1, s = 0;
  if (FontAngle() != 0) {
    c = std::cos(FontAngle() / 10.0 * kDegToRad);
    s = std::sin(FontAngle() / 10.0 * kDegToRad);
  }
  const TTextMeasurer& measurer = Measurer();
  // With bottom alignment the text is placed by its lower edge, one line height below the top of
  // the line.
  const qint64 b = TextAlignBottom() ? LH : 0;

  auto drawLine = [&](qsizetype index, qint64 X1, qint64 Y1) {
    const QString& line = lines.at(index);
    if (FontAngle() != 0) {
      // d is the distance of the line from the middle of the unrotated block, which is CXW by CYW
      // and turns about (DrehCX, DrehCY). The alignment then decides whether the anchor is the
      // start, the middle or the end of the line. Left aligned at 900 with a block of 100 by 40
      // about (0, 0), the first line has d = 20 and starts at (-20, 50), from where it runs
      // upwards.
      const double d = CYW / 2.0 - double(Y1 + b - ARect.Top);
      const qint64 e = T(d * s);
      const qint64 halfC = T(CXW / 2.0 * c), halfS = T(CXW / 2.0 * s), dc = T(d * c);
      if (TextAlignLeft()) {
        X1 = DrehCX - halfC - e;
        Y1 = halfS + DrehCY - dc;
      } else if (TextAlignCenter()) {
        X1 = DrehCX - e;
        Y1 = DrehCY - dc;
      } else {
        X1 = halfC + DrehCX - e;
        Y1 = -halfS + DrehCY - dc;
      }
    } else {
      Y1 += b;
    }
    const qint32 x = Clamp32(X1), y = Clamp32(Y1);
    if (ParentClass)
      GRFIO_AddText(ParentClass, ALayer, x, y, line);
    else
      DrawText(DC, x, y, line);
    // Separators stand only between lines. y is the lower edge of a line with bottom alignment, so
    // the last line gets none; otherwise it is the upper edge and the first gets none. Three lines
    // have two separators either way.
    const bool separatorPlace = TextAlignBottom() ? index != lines.size() - 1 : index != 0;
    if (FontAngle() == 0 && ZLine && ZLine->Style() != 0 && separatorPlace) {
      // The separator spans ExtRect, not the text. These x values are world units and are
      // converted here, while y is in device units already.
      const qint32 x1 = World.ConWX(ExtRect.Left), x2 = World.ConWX(ExtRect.Right);
      if (ParentClass)
        ZLine->GRFIO_AddLine(ParentClass, ALayer, x1, y, x2, y);
      else
        ZLine->DrawDCDevice(DC, World, x1, y, x2, y);
    }
  };

  qint64 W = 0, y = ARect.Top, n = 0;
  for (qsizetype index = DiffToStart; index < lines.size(); ++index) {
    // Set before the test of MaxLines, so that after the break it already names the first line not
    // handled.
    DiffToStart = qint32(index + 1);
    if (!CalcOnly) drawLine(index, ARect.Left, y);
    // The width is gathered while drawing too, so a pass with CalcOnly and the drawing pass return
    // the same rectangle.
    W = std::max<qint64>(W, measurer.TextExtent(DC, TrimRight(lines.at(index))).width());
    y += LH;
    ++n;
    if (MaxLines != -1 && n == MaxLines) break;
  }
  // No lines are left. A start index past the end also arrives here, with a height of 0.
  if (DiffToStart >= lines.size()) DiffToStart = -1;
  ARect.Right = Clamp32(ARect.Left + W);
  ARect.Bottom = Clamp32(y);
  return Clamp32(y - ARect.Top);
}

qint32 TGClass_Font::DrawMultiLineText(TDeviceContext& DC, const TWO_System& World,
                                       TG_Quarlo* ParentClass, quint8 ALayer, const QString& DText,
                                       const TIntRect& ExtRect, TIntRect& ARect, bool CalcOnly,
                                       qint32 DrehCX, qint32 DrehCY, qint32 CXW, qint32 CYW,
                                       TGClass_Line* ZLine) {
  // Begins at the first line and sets no limit on the lines, so the whole text is handled in one
  // call.
  qint32 diffToStart = 0;
  return DrawMultiLineText(DC, World, ParentClass, ALayer, DText, ExtRect, ARect, CalcOnly, -1,
                           DrehCX, DrehCY, CXW, CYW, ZLine, diffToStart);
}

qint32 TGClass_Font::DrawMultiLineText(TDeviceContext& DC, const TWO_System& World,
                                       const QString& DText, TIntRect& ARect, bool CalcOnly,
                                       qint32 MaxLines, qint32& DiffToStart) {
  // Without a parent class the layer is not used, and without a separator line the empty ExtRect
  // is not read. The centre and block size are placeholders that matter only for a rotated font.
  return DrawMultiLineText(DC, World, nullptr, 1, DText, TIntRect{}, ARect, CalcOnly, MaxLines, 0,
                           0, 1, 1, nullptr, DiffToStart);
}

qint32 TGClass_Font::DrawMultiLineText(TDeviceContext& DC, const TWO_System& World,
                                       const QString& DText, TIntRect& ARect, bool CalcOnly,
                                       qint32 MaxLines) {
  // The position to continue from is dropped: lines beyond MaxLines cannot be fetched through this
  // form.
  qint32 diffToStart = 0;
  return DrawMultiLineText(DC, World, DText, ARect, CalcOnly, MaxLines, diffToStart);
}

// ---------------------------------------------------------------------------------------
// TGClass_TextParams

void TGClass_TextParams::InitProperties() {
  // While the flag is set, SetText stores only the plain property and leaves the localised texts
  // alone. The local object clears the flag when the method is left, also through an exception.
  FInInitStructure = true;
  struct End {
    bool& flag;
    ~End() { flag = false; }
  } end{FInInitStructure};
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
}

void TGClass_TextParams::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  const QString stored = GetPVString(1);
  TGClass_LocalizeStrings* texts = Text_LocalizeStrings();
  // A text stored only as the single string is entered under the user's language. Localised texts
  // that exist already are not overwritten.
  if (!stored.isEmpty() && texts && texts->Count() == 0) texts->SetString(UserLanguage, stored);
}

QString TGClass_TextParams::GetUserClassName() {
  return ResStr(HasAsParent(kDrawVarText) ? kMsgTextMacro : kMsgText);
}

qint32 TGClass_TextParams::GetImageIndex() { return HasAsParent(kDrawVarText) ? 50 : 34; }
quint16 TGClass_TextParams::GetClassChangeMsg() { return 202; }

TG_QuarloClass TGClass_TextParams::GetFrameClass(TG_Quarlo* ReferenzType) {
  // The first match decides, so a text in a site plan scene gets its own frame even if one of the
  // later owners encloses it as well.
  if (HasAsParent(kSitePlanScene)) return TGFrame_VarTextMacro::StaticClass();
  if (HasAnyParent(this, {kDrawVarText, kSectionScene})) return TGFrame_RTFVarTextMacro::StaticClass();
  if (HasAsParent(kDrawText)) return TGFrame_RTFSimpleText::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

TG_Quarlo* TGClass_TextParams::GetFrameInfoHandler() {
  // A graphic element around the text takes precedence; the site plan is only the fallback.
  if (TG_Quarlo* element = GetParentGraphicElementar()) return element;
  return GetParentClass(kSitePlan);
}

QString TGClass_TextParams::Text() const {
  // Localised texts win as soon as there is one; the plain property counts only while there are
  // none.
  const TGClass_LocalizeStrings* texts = Text_LocalizeStrings();
  if (texts && texts->Count() > 0) return texts->GetUIString(gstr_automatic);
  return GetPVString(1);
}

void TGClass_TextParams::SetText(const QString& Value) {
  // Both stores are written, so the plain property holds the text set last, whatever language it
  // was set in.
  SetPVString(1, Value);
  if (!FInInitStructure)
    if (TGClass_LocalizeStrings* texts = Text_LocalizeStrings()) texts->SetString(UserLanguage, Value);
}

QString TGClass_TextParams::PlainText() const {
  return AsRTF() ? RTFToPlainText(Text(), false) : Text();
}

void TGClass_TextParams::SetPlainText(const QString& Value) {
  // For RTF the present text is passed along with the new one, so Text() has to be read before
  // SetText replaces it.
  SetText(AsRTF() ? PlainTextToRTF(Text(), Value) : Value);
}

// Line breaks are stored as a single CR, and an edit field gets CR LF. SetUIEditText turns them
// back; without that each round trip would add another LF.
QString TGClass_TextParams::UIEditText() const {
  QString text = Text();
  text.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
  return text;
}

void TGClass_TextParams::SetUIEditText(const QString& Value) {
  qsizetype n = Value.size();
  // Blanks and line breaks at the end are cut off, so an input of nothing else is stored as an
  // empty text.
  while (n > 0 && (Value.at(n - 1) == QLatin1Char(' ') || Value.at(n - 1) == QLatin1Char('\r') ||
                   Value.at(n - 1) == QLatin1Char('\n')))
    --n;
  QString text = Value.left(n);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  SetText(text);
}

void TGClass_TextParams::PrepareTranslationParams(quint8 DefaultTRC, qint32& ResultTranslateLanguage,
                                                  TSVO_TransOpts& TransOptions) const {
  // A translation of 0 means that the text sets none of its own, and the caller's default applies.
  ResultTranslateLanguage = Translation() != 0 ? Translation() : DefaultTRC;
  // Both results are overwritten; options the caller had set before are lost.
  TransOptions = TransOptBit(to_UseChar13);
  if (IgnoreDBBackSlash()) TransOptions |= TransOptBit(to_DBBackSlashTag);
  if (ReplaceDBBackSlash()) TransOptions |= TransOptBit(to_DBFieldCharSpace);
  if (IgnoreUnknownFields()) TransOptions |= TransOptBit(to_IgnoreUnknownFields);
}

// ---------------------------------------------------------------------------------------
// TGClass_TextFrame

void TGClass_TextFrame::InitProperties() {
  TG_Quarlo::InitProperties();
  // A line is new when it is neither present nor read from a stored form.
  auto isNew = [this](int ident) {
    return GetChildObject(ident) == nullptr &&
           !(LoadedQuarlo() && LoadedQuarlo()->GetChildObject(ident));
  };
  // Both questions have to be asked before InitDeclaredProperties, after which the two lines exist
  // and could no longer be told from stored ones.
  const bool newTextLine = isNew(1);
  const bool newTextBorder = isNew(2);
  InitDeclaredProperties();
  // A new line starts with style 0, with which DrawMultiLineText draws no separator. A line that
  // was present or loaded keeps its style.
  if (newTextLine) TextLine()->SetStyle(0);
  if (newTextBorder) TextBorder()->SetStyle(0);
}

QString TGClass_TextFrame::GetUserClassName() { return ResStr(kMsgOutline); }
qint32 TGClass_TextFrame::GetImageIndex() { return 31; }
quint16 TGClass_TextFrame::GetClassChangeMsg() { return 201; }

void TGClass_TextFrame::SetMargins(quint16 Left, quint16 Top, quint16 Right, quint16 Bottom) {
  SetLeftMargin(Left);
  SetTopMargin(Top);
  SetRightMargin(Right);
  SetBottomMargin(Bottom);
}

// ---------------------------------------------------------------------------------------
// TGClass_TextOut

void TGClass_TextOut::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (Font() && TextParams()) Font()->CheckCyrillicProperty(TextParams(), 1);
}

QString TGClass_TextOut::GetUserClassName() { return ResStr(kMsgProperties); }
qint32 TGClass_TextOut::GetImageIndex() { return 33; }
quint16 TGClass_TextOut::GetClassChangeMsg() { return 203; }

// The clipboard works with the whole drawing element around this object, not with the text
// properties alone. Without such an owner the result is null, and copying and pasting do nothing
// here.
TG_Quarlo* TGClass_TextOut::CopyToClipboardClass() const {
  if (TG_Quarlo* owner = GetParentClass(kDrawText)) return owner;
  return GetParentClass(kDrawVarText);
}

void TGClass_TextOut::CopyToClipboard() {
  if (TG_Quarlo* owner = CopyToClipboardClass()) owner->CopyToClipboard();
}

void TGClass_TextOut::GetClipboardInfo(TG_QuarloClass ClipboardClass,
                                       TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  const TG_Quarlo* owner = CopyToClipboardClass();
  // The class must be exactly that of the owner; a derived class is not offered, and
  // ExecutePasteFromClipboard makes the same comparison.
  if (owner && ClipboardClass == owner->ClassType()) ClipboardInfo.ClipboardInfo.Include(tclpo_PasteClass);
}

void TGClass_TextOut::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  if (InsertOption != tclpo_PasteClass || !ClipClass) return;
  TG_Quarlo* owner = CopyToClipboardClass();
  // The paste is handed to the owner, which replaces or merges its own content; this object does
  // not take anything from ClipClass itself.
  if (owner && owner->ClassType() == ClipClass->ClassType())
    owner->ExecutePasteFromClipboard(ClipClass, InsertOption);
}
