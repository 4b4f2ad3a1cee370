/*
 * Converts text between UTF-16 and 8-bit code pages through Qt's codecs. Both directions first
 * turn the page number into a codec name, which rejects an unsupported page, and both work with
 * composed (NFC) text. One process-wide page serves calls that name none; it starts as
 * Windows-1252 and goes back to it on a process state reset. For bytes from outside, a strict
 * UTF-8 check chooses between UTF-8 and the caller's page.
 */
#include "base/Quarlo.CodePages.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"

namespace {

// Holds supported pages only, because the setter refuses the rest, so a conversion with
// SystemCodePage() does not raise on account of its page.
int g_systemCodePage = CP_Western;
const bool registered =
    RegisterProcessStateReset("SystemCodePage", [] { g_systemCodePage = CP_Western; });

QByteArray CodecName(int codePage) {
  if (!IsSupportedCodePage(codePage)) RaiseInternalError("CPAGE-UNSUPPORTED");
  if (codePage == CP_UTF8) return QByteArrayLiteral("UTF-8");
  return "windows-" + QByteArray::number(codePage);
}

// Qt marks a character it cannot encode with 0x1A (SUB). A single-byte code page writes
// one byte per code point, so the byte of each code point is known.
QByteArray EncodeSingleByte(const QString& text, QStringEncoder& encoder) {
  QByteArray out = encoder.encode(text);
  if (!out.contains('\x1A')) return out;
  const auto isSurrogatePair = [&](qsizetype i) {
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
  };
  qsizetype codePoints = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++codePoints)
    if (isSurrogatePair(i)) ++i;
  // Equal counts let pos and i walk in step: "A" followed by U+4E2D in Windows-1252 gives 0x41
  // 0x1A, and the second byte becomes "?". A U+001A that stood in the text itself is kept.
  if (codePoints == out.size()) {
    qsizetype pos = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++pos) {
      if (out.at(pos) == '\x1A' && text.at(i) != QChar(0x1A)) out[pos] = '?';
      if (isSurrogatePair(i)) ++i;
    }
    return out;
  }
  // Not one byte per code point: encode each code point alone.
  QByteArray result;
  result.reserve(codePoints);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype n = isSurrogatePair(i) ? 2 : 1;
    const QString one = text.mid(i, n);
    QByteArray bytes = encoder.encode(one);
    if (bytes.isEmpty() || (bytes == "\x1A" && one.at(0) != QChar(0x1A))) bytes = "?";
    result += bytes;
    // The loop adds one more, so a surrogate pair is passed as a whole.
    i += n - 1;
  }
  return result;
}

}  // namespace

bool IsSupportedCodePage(int codePage) {
  return codePage == 874 || (codePage >= 1250 && codePage <= 1258) || codePage == CP_UTF8;
}

int SystemCodePage() { return g_systemCodePage; }

bool SetSystemCodePage(int codePage) {
  if (!IsSupportedCodePage(codePage)) return false;
  g_systemCodePage = codePage;
  return true;
}

QByteArray UnicodeToAnsiCodePage(const QString& text, int codePage) {
  // Runs before the test for empty text, so an unsupported page raises even when there is nothing
  // to convert.
  const QByteArray name = CodecName(codePage);
  if (text.isEmpty()) return {};
  // "e" plus U+0301 becomes U+00E9, one byte (0xE9) in Windows-1252; left apart, the accent would
  // come out as a separate "?".
  const QString composed = text.normalized(QString::NormalizationForm_C);
  QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
  if (!encoder.isValid()) RaiseInternalError("CPAGE-ENCODER");
  if (codePage == CP_UTF8) return encoder.encode(composed);
  return EncodeSingleByte(composed, encoder);
}

QString AnsiCodePageToUnicode(const QByteArray& text, int codePage) {
  const QByteArray name = CodecName(codePage);
  if (text.isEmpty()) return {};
  QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) RaiseInternalError("CPAGE-DECODER");
  const QString decoded = decoder.decode(text);
  // Windows-1258 stores some accents as combining marks of their own; composing joins them to
  // their letters.
  return decoded.normalized(QString::NormalizationForm_C);
}

QString AnsiToUnicodeCyrillic(const QByteArray& text, bool cyrillic) {
  return AnsiCodePageToUnicode(text, cyrillic ? CP_Cyrillic : SystemCodePage());
}

bool IsNonAsciiUtf8(QByteArrayView bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  bool nonAscii = false;
  for (qsizetype i = 0; i < n;) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    nonAscii = true;
    // The length of the sequence and the range of its second byte (RFC 3629).
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      // A second byte below 0xA0 after 0xE0 would spell a code point under U+0800, an overlong
      // form; the other three limits shut out surrogates, overlong four-byte forms and values
      // above U+10FFFF.
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The length test comes first, so that the bytes read here and below exist. A lone 0xE9 at the
    // end asks for three bytes and fails, which leaves it to the 8-bit page.
    if (n - i < length || p[i + 1] < low || p[i + 1] > high) return false;
    for (qsizetype k = 2; k < length; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += length;
  }
  return nonAscii;
}

QString OutsideTextToUnicode(const QByteArray& bytes, int codePage) {
  return DecodeTextBytes(bytes, IsNonAsciiUtf8(bytes) ? CP_UTF8 : codePage);
}
