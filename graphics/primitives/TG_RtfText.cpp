/*
 * Loads RTF or plain text into a QTextDocument, searches and edits it, measures and draws it, and
 * writes it back as RTF. LoadRtfTextInto picks the reader. TQuarloRTF keeps the document and a
 * caret, which a load resets and ReplaceText puts behind its insertion, so that ReplaceAll can go
 * on from there. PerformRender replaces the content with its own string and lays it out in twips,
 * while its callers give and get tenths of a millimetre.
 */
#include "graphics/primitives/TG_RtfText.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "base/SignRecords.h"
#include "platform/DeviceContext.h"
#include "graphics/primitives/QuarloRtf.h"

namespace {
constexpr int kTwipsPerInch = 1440;
constexpr int kTenthMmPerInch = 254;

// a * b / c rounded, halves away from zero, kept within 32 bits; 0 for c = 0 (base's MulDiv
// answers -1 for both).
qint32 MulDivClamped(qint64 a, qint64 b, qint64 c) {
  // The clamp comes before the cast because converting an out-of-range double to qint32 is
  // undefined. A page 2100 tenths of a millimetre wide gives 2100 * 1440 / 254 = 11905.51, so
  // 11906 twips.
  if (c == 0) return 0;
  const double v = double(a) * double(b) / double(c);
  const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
  return qint32(std::clamp(r, -2147483648.0, 2147483647.0));
}

// A paint device of 1440 dots per inch: the layout of a document on it is in twips.
QPaintDevice& TwipsDevice() {
  // Built once and kept for the program's life, as layouts hold a pointer to it. 1440 / 0.0254
  // rounds to 56693 dots per metre, which Qt reads back as 1440 dpi.
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(kTwipsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
}  // namespace

void LoadRtfTextInto(const QString& Value, QTextDocument* Doc) {
  // Clearing first means that an empty Value leaves an empty document, not the previous text.
  Doc->clear();
  if (Value.isEmpty()) return;
  if (IsRtfText(Value))
    ReadRtfInto(RtfStringToBytes(Value), Doc);
  else
    Doc->setPlainText(Value);
}

TQuarloRTF::TQuarloRTF() : FDocument(std::make_unique<QTextDocument>()) {
  // Qt's default margin would inset the text and add to the measured height.
  FDocument->setDocumentMargin(0);
}

TQuarloRTF::~TQuarloRTF() = default;

QString TQuarloRTF::RTFString() const { return RtfBytesToString(WriteRtfFrom(FDocument.get())); }

void TQuarloRTF::SetRTFString(const QString& Value) {
  LoadRtfTextInto(Value, FDocument.get());
  FCaret = 0;
}

QString TQuarloRTF::PlainText() const {
  QString text = FDocument->toPlainText();
  // Makes offsets into this text differ from document positions after the first paragraph;
  // FlatText is the one to index by.
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

void TQuarloRTF::SetPlainText(const QString& Value) {
  FDocument->setPlainText(Value);
  FCaret = 0;
}

QString TQuarloRTF::FlatText() const {
  // Each separator is swapped for a single character, so an index here is also a QTextCursor
  // position; ReplaceText depends on that.
  QString text = FDocument->toRawText();
  for (QChar& c : text)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n'))
      c = QLatin1Char('\r');
  return text;
}

qint32 TQuarloRTF::FindText(const QString& SearchStr, qint32 StartPos, qint32 Length,
                            TRtfSearchTypes Options) const {
  if (SearchStr.isEmpty()) return -1;
  const QString text = FlatText();
  const qint64 start = std::max<qint64>(0, StartPos);
  // The window is [start, end). A negative StartPos still counts towards the end: StartPos -2 with
  // Length 5 searches positions 0 to 2.
  const qint64 end = std::min<qint64>(text.size(), qint64(StartPos) + std::max<qint64>(0, Length));
  const Qt::CaseSensitivity cs = Options & st_MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (qint64 from = start; from < end;) {
    const qsizetype p = text.indexOf(SearchStr, from, cs);
    // A match must lie wholly inside the window; later ones would end further right still, so the
    // search can stop.
    if (p < 0 || p + SearchStr.size() > end) return -1;
    const bool wordStart = p == 0 || !IsWordChar(text.at(p - 1));
    // Word limits are judged on the whole text, so a neighbour just outside the window still
    // counts.
    const bool wordEnd = p + SearchStr.size() >= text.size() || !IsWordChar(text.at(p + SearchStr.size()));
    if (!(Options & st_WholeWord) || (wordStart && wordEnd)) return qint32(p);
    from = p + 1;
  }
  return -1;
}

qint32 TQuarloRTF::FindText(const QString& SearchStr, qint32 StartPos, TRtfSearchTypes Options) const {
  return FindText(SearchStr, StartPos, qint32(FlatText().size()), Options);
}

qint32 TQuarloRTF::ReplaceText(const QString& SearchStr, const QString& ReplaceStr, qint32 StartPos,
                               qint32 Length, TRtfSearchTypes Options) {
  const qint32 p = FindText(SearchStr, StartPos, Length, Options);
  // Without a match, text and caret stay as they were.
  if (p < 0) return p;
  QTextCursor cursor(FDocument.get());
  cursor.setPosition(p);
  cursor.setPosition(p + qint32(SearchStr.size()), QTextCursor::KeepAnchor);
  cursor.insertText(ReplaceStr);
  FCaret = p + qint32(ReplaceStr.size());
  return p;
}

void TQuarloRTF::ReplaceAll(const QString& SearchStr, const QString& ReplaceStr) {
  if (SearchStr.isEmpty()) return;
  // Every round searches the whole text from its start. A replacement that holds what is
  // searched would be found again without end; then, and after a bound of rounds that no
  // shrinking or merely rearranging replacement reaches, the search goes on after the last
  // replacement, which always ends.
  bool fromCaret = ReplaceStr.contains(SearchStr, Qt::CaseInsensitive);
  // Starting over also catches matches that a replacement creates: removing "ab" from "aabb"
  // leaves "ab", which the next round removes. For those 4 characters the bound is 32 rounds.
  const qint64 roundsFromStart = 4 * qint64(FlatText().size()) + 16;
  qint32 from = 0;
  for (qint64 round = 0;; ++round) {
    if (!fromCaret && round >= roundsFromStart) fromCaret = true;
    const qint32 length = qint32(FlatText().size()) - from;
    if (length <= 0 || ReplaceText(SearchStr, ReplaceStr, from, length, 0) < 0) break;
    from = fromCaret ? FCaret : 0;
  }
}

QString TQuarloRTF::GetTextRange(qint32 StartPos, qint32 EndPos) const {
  // The pair 0, -1 means the whole text, with CR LF line ends. Other ranges exclude EndPos and
  // have a single CR per break: 2, 5 gives positions 2 to 4.
  if (StartPos == 0 && EndPos == -1) return PlainText();
  if (StartPos < 0 || StartPos >= EndPos) return QString();
  return FlatText().mid(StartPos, qint64(EndPos) - StartPos);
}

void TQuarloRTF::PerformRender(const TDeviceContext* DC, const QString& ARTFString,
                               bool RenderTransparent, QPicture* RenderTarget, bool ToScreen,
                               TIntRect& ExtRect) {
  Q_UNUSED(RenderTransparent);  // nothing paints a background: the text is always transparent
  if (ARTFString.isEmpty()) {
    ExtRect = TIntRect{};
    return;
  }
  SetRTFString(ARTFString);
  // On entry Right and Bottom are the page size; on return Bottom is the used height and Right is
  // unchanged.
  const qint32 pageWidth = std::max(0, MulDivClamped(ExtRect.Right, kTwipsPerInch, kTenthMmPerInch));
  const qint32 pageHeight = std::max(0, MulDivClamped(ExtRect.Bottom, kTwipsPerInch, kTenthMmPerInch));
  FLayoutWidth = pageWidth;
  // The device must be set before the lines are measured, since font sizes in points become layout
  // units through its dpi.
  FDocument->documentLayout()->setPaintDevice(&TwipsDevice());
  FDocument->setTextWidth(pageWidth);

  // The used rectangle: the lines that fit into the page height, at least the first one.
  double usedBottom = 0;
  bool first = true;
  for (QTextBlock block = FDocument->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    const QRectF box = FDocument->documentLayout()->blockBoundingRect(block);
    for (int i = 0; layout && i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const double bottom = box.top() + line.y() + line.height();
      // With a page height of 400 and lines of 240 twips, the second line would end at 480, so
      // usedBottom stays 240 and ExtRect.Bottom becomes 42.
      if (!first && bottom > pageHeight) break;
      usedBottom = std::max(usedBottom, bottom);
      first = false;
    }
  }
  const qint32 usedBottomTwips = qint32(std::ceil(usedBottom));
  ExtRect.Bottom = MulDivClamped(usedBottomTwips, kTenthMmPerInch, kTwipsPerInch);

  if (RenderTarget) {
    int xres = DC ? DC->LogPixels() : 96;
    int yres = xres;
    if (ToScreen && ReadAppliedDpi() > 96) {
      // Only a resolution of 96 is scaled down: at an applied dpi of 120 it becomes 96 * 96 / 120,
      // rounded to 77.
      if (xres == 96) xres = MulDivClamped(96, 96, ReadAppliedDpi());
      if (yres == 96) yres = MulDivClamped(96, 96, ReadAppliedDpi());
    }
    const QRect bounds(0, 0, MulDivClamped(pageWidth, xres, kTwipsPerInch), MulDivClamped(usedBottomTwips, yres, kTwipsPerInch));
    QPainter painter(RenderTarget);
    // The document is laid out in twips, so the painter scales it to the target's pixels; bounds
    // is converted by the same ratio.
    painter.scale(double(xres) / kTwipsPerInch, double(yres) / kTwipsPerInch);
    FDocument->drawContents(&painter, QRectF(0, 0, pageWidth, usedBottomTwips));
    painter.end();
    RenderTarget->setBoundingRect(bounds);
  }
}

// ---------------------------------------------------------------------------------------

QString RTFToPlainText(const QString& Value, bool RemoveLineFeeds) {
  TQuarloRTF rtf;
  rtf.SetRTFString(Value);
  QString text = rtf.PlainText();
  // Only the LF of each CR LF goes, so the CR still separates the lines.
  if (RemoveLineFeeds) text.remove(QLatin1Char('\n'));
  return text;
}

QString PlainTextToRTF(const QString& RTF, const QString& Line) {
  TQuarloRTF rtf;
  rtf.SetRTFString(RTF);
  QTextCursor cursor(rtf.Document());
  cursor.movePosition(QTextCursor::NextCharacter);
  // After one step the cursor reports the format of the first character. It is copied before the
  // clear, which would otherwise lose it, and then applied to the whole of Line.
  const QTextCharFormat format = cursor.charFormat();
  rtf.Document()->clear();
  QTextCursor(rtf.Document()).insertText(Line, format);
  return rtf.RTFString();
}
