#include "base/Quarlo.Text.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"

namespace {

constexpr quint16 QX_UnableToOpenFile = 1686;
constexpr quint16 QX_FileNotCreated = 1709;

inline QChar AsciiUpper(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}
inline QChar AsciiLower(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 32)) : c;
}
inline bool IsBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

int ClampHigh(int high, qsizetype size) {
  return int(std::min<qsizetype>(high, size - 1));
}

// The text upper-cased in the user's locale, each code point on its own, with the
// position in the source text of every unit of the copy. A match in the copy is used only
// when it starts and ends on the boundary of an original character.
struct TUpperMap {
  QString upper;
  std::vector<qsizetype> origin;  // origin[i]: original index of upper[i]; plus one end entry

  explicit TUpperMap(const QString& text) {
    const QLocale locale;
    upper.reserve(text.size());
    origin.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size();) {
      const qsizetype n =
          (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
      const QString up = locale.toUpper(text.mid(i, n));
      upper += up;
      origin.insert(origin.end(), up.size(), i);
      i += n;
    }
    origin.push_back(text.size());
  }
  bool IsBoundary(qsizetype p) const {
    return p == 0 || p == upper.size() || origin[p] != origin[p - 1];
  }
  // First match of the (upper-cased) part at or after upper position from that lies on
  // character boundaries; the source text's start and end, or false.
  bool Find(const QString& upperPart, qsizetype from, qsizetype& start, qsizetype& end,
            qsizetype& upperEnd) const {
    for (qsizetype p = upper.indexOf(upperPart, from); p >= 0; p = upper.indexOf(upperPart, p + 1)) {
      const qsizetype e = p + upperPart.size();
      if (!IsBoundary(p) || !IsBoundary(e)) continue;
      start = origin[p];
      end = origin[e];
      upperEnd = e;
      return true;
    }
    return false;
  }
};

QString UpperPartForSearch(const QString& part) { return TUpperMap(part).upper; }

}  // namespace

// --- case rules ---------------------------------------------------------------------

QString UpperCase(const QString& text) {
  QString r = text;
  for (QChar& c : r) c = AsciiUpper(c);
  return r;
}

QString LowerCase(const QString& text) {
  QString r = text;
  for (QChar& c : r) c = AsciiLower(c);
  return r;
}

int CompareText(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const int d = int(AsciiUpper(a[i]).unicode()) - int(AsciiUpper(b[i]).unicode());
    if (d != 0) return d;
  }
  return int(a.size() - b.size() > 0) - int(a.size() - b.size() < 0);
}

bool SameText(QStringView a, QStringView b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

QString AnsiUpperCase(const QString& text) { return QLocale().toUpper(text); }
QString AnsiLowerCase(const QString& text) { return QLocale().toLower(text); }

int AnsiCompareText(QStringView a, QStringView b) {
  // Plain ASCII compares without building copies.
  const qsizetype n = std::min(a.size(), b.size());
  qsizetype i = 0;
  for (; i < n; ++i) {
    const QChar ca = a[i], cb = b[i];
    if (ca.unicode() >= 0x80 || cb.unicode() >= 0x80 || ca == u'i' || cb == u'i') break;
    const int d = int(AsciiUpper(ca).unicode()) - int(AsciiUpper(cb).unicode());
    if (d != 0) return d;
  }
  if (i == n) return int(a.size() - b.size() > 0) - int(a.size() - b.size() < 0);
  const QLocale locale;
  const QString ua = locale.toUpper(a.mid(i).toString());
  const QString ub = locale.toUpper(b.mid(i).toString());
  return QString::compare(ua, ub, Qt::CaseSensitive);
}

bool AnsiSameText(QStringView a, QStringView b) { return AnsiCompareText(a, b) == 0; }

QString Trim(const QString& text) { return TrimLeft(TrimRight(text)); }

QString TrimLeft(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && IsBlankOrControl(text.at(i))) ++i;
  return text.mid(i);
}

QString TrimRight(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && IsBlankOrControl(text.at(n - 1))) --n;
  return text.left(n);
}

// --- characters and case ------------------------------------------------------------

QChar FirstChar(const QString& text) { return text.isEmpty() ? QChar() : text.front(); }
QChar LastChar(const QString& text) { return text.isEmpty() ? QChar() : text.back(); }
QChar FirstCharUpper(const QString& text) { return AsciiUpper(FirstChar(text)); }

QString UpperFirstChar(const QString& text) {
  if (text.isEmpty()) return {};
  QString r = text;
  r[0] = r[0].toUpper();
  return r;
}

QString LowerFirstChar(const QString& text) {
  if (text.isEmpty()) return {};
  QString r = text;
  r[0] = r[0].toLower();
  return r;
}

bool ContainsTextIgnoreCase(const QString& part, const QString& text) {
  if (part.isEmpty()) return false;
  return AnsiUpperCase(text).contains(AnsiUpperCase(part));
}

bool CharInList(QChar c, QStringView chars, int high) {
  const int last = ClampHigh(high, chars.size());
  for (int i = 0; i <= last; ++i)
    if (chars[i] == c) return true;
  return false;
}

bool IntInList(int value, std::span<const int> values, int high) {
  const int last = ClampHigh(high, qsizetype(values.size()));
  for (int i = 0; i <= last; ++i)
    if (values[i] == value) return true;
  return false;
}

bool AllCharsInList(const QString& text, QStringView chars, int high) {
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), [&](QChar c) { return CharInList(c, chars, high); });
}

int CountChar(const QString& text, QChar c) { return int(text.count(c)); }

int CountText(const QString& text, const QString& part, bool ignoreCase) {
  if (text.isEmpty() || part.isEmpty()) return 0;
  const QString t = ignoreCase ? AnsiUpperCase(text) : text;
  const QString p = ignoreCase ? AnsiUpperCase(part) : part;
  int count = 0;
  for (qsizetype i = t.indexOf(p); i >= 0; i = t.indexOf(p, i + p.size())) ++count;
  return count;
}

int CompareTextPrefix(const QString& a, const QString& b, int n) {
  if (n < 0) n = 0;
  return CompareText(QStringView(a).left(n), QStringView(b).left(n));
}

// --- building texts -----------------------------------------------------------------

QString RepeatChar(QChar c, int n) { return n <= 0 ? QString() : QString(n, c); }

QString PadLeft(const QString& text, QChar fill, int length) {
  if (text.size() >= length) return text;
  return QString(length - text.size(), fill) + text;
}

QString LeftStr(const QString& text, int n) { return n <= 0 ? QString() : text.left(n); }

QString Ellipsis(const QString& text, int n) {
  if (text.size() <= std::max(n, 0)) return text;
  return LeftStr(text, n) + QStringLiteral("...");
}

QString AppendCharIfMissing(const QString& text, QChar c) {
  return (!text.isEmpty() && text.back() == c) ? text : text + c;
}

QString AppendIfNotEmpty(const QString& text, const QString& suffix) {
  return text.isEmpty() ? QString() : text + suffix;
}

QString AddWithSeparator(const QString& text, const QString& separator, const QString& item) {
  return text.isEmpty() ? item : text + separator + item;
}

QString AppendColonBlank(const QString& text) { return text + QStringLiteral(": "); }

QString AppendBracketed(const QString& text, const QString& extra) {
  return extra.isEmpty() ? text : text + QStringLiteral(" [") + extra + u']';
}

QString AppendBracketedWide(const QString& text, const QString& extra) {
  return extra.isEmpty() ? text : text + QStringLiteral("   [") + extra + u']';
}

QString EncloseWith(const QString& text, QChar open, QChar close, bool onlyMissing) {
  if (!onlyMissing) return open + text + close;
  // A single character that is both the open and the close character counts as the
  // open one only, so "$" becomes "$$" rather than staying unenclosed.
  const bool hasOpen = !text.isEmpty() && text.front() == open;
  const bool hasClose = !text.isEmpty() && text.back() == close && !(text.size() == 1 && hasOpen);
  return (hasOpen ? QString() : QString(open)) + text + (hasClose ? QString() : QString(close));
}

QString EncloseInParentheses(const QString& text, bool onlyMissing) {
  return EncloseWith(text, u'(', u')', onlyMissing);
}
QString EncloseInBrackets(const QString& text, bool onlyMissing) {
  return EncloseWith(text, u'[', u']', onlyMissing);
}
QString EncloseInDollars(const QString& text, bool onlyMissing) {
  return EncloseWith(text, u'$', u'$', onlyMissing);
}

QString QuoteWith(const QString& text, QChar c) { return c + text + c; }
QString DoubleQuoted(const QString& text) { return QuoteWith(text, u'"'); }

QString StripEnclosingChar(const QString& text, QChar c) {
  QString r = text;
  if (!r.isEmpty() && r.front() == c) r.remove(0, 1);
  if (!r.isEmpty() && r.back() == c) r.chop(1);
  return r;
}

QString StripQuotes(const QString& text) {
  return StripEnclosingChar(StripEnclosingChar(text, u'\''), u'"');
}

// --- parts of a text ----------------------------------------------------------------

QString CopyBeforeChar(const QString& text, QChar c, bool allWhenMissing) {
  const qsizetype p = text.indexOf(c);
  if (p < 0) return allWhenMissing ? text : QString();
  return text.left(p);
}

QString CopyBeforeLastChar(const QString& text, QChar c, bool allWhenMissing) {
  const qsizetype p = text.lastIndexOf(c);
  if (p < 0) return allWhenMissing ? text : QString();
  return text.left(p);
}

QString CopyAfterChar(const QString& text, QChar c, bool allWhenMissing) {
  const qsizetype p = text.indexOf(c);
  if (p < 0) return allWhenMissing ? text : QString();
  return text.mid(p + 1);
}

QString CopyAfterLastChar(const QString& text, QChar c, bool allWhenMissing) {
  const qsizetype p = text.lastIndexOf(c);
  if (p < 0) return allWhenMissing ? text : QString();
  return text.mid(p + 1);
}

namespace {
// Start and end in text of the first occurrence of part, or false.
bool FindPart(const QString& text, const QString& part, bool caseSensitive, qsizetype& start,
              qsizetype& end) {
  if (part.isEmpty()) return false;
  if (caseSensitive) {
    start = text.indexOf(part);
    end = start + part.size();
    return start >= 0;
  }
  qsizetype upperEnd = 0;
  return TUpperMap(text).Find(UpperPartForSearch(part), 0, start, end, upperEnd);
}
}  // namespace

QString CopyBeforeText(const QString& text, const QString& part, bool caseSensitive) {
  qsizetype start = 0, end = 0;
  if (!FindPart(text, part, caseSensitive, start, end)) return {};
  return TrimRight(text.left(start));
}

QString CopyAfterText(const QString& text, const QString& part, bool caseSensitive) {
  qsizetype start = 0, end = 0;
  if (!FindPart(text, part, caseSensitive, start, end)) return text;
  return text.mid(end);
}

QString TextAfterLastDot(const QString& text) { return CopyAfterLastChar(text, u'.', true); }

QString TextBeforeChar(const QString& text, QChar c, bool first) {
  qsizetype p = first ? text.indexOf(c) : text.lastIndexOf(c);
  if (p < 0) p = first ? text.indexOf(u'\t') : text.lastIndexOf(u'\t');
  return TrimRight(p < 0 ? text : text.left(p));
}

QString TextBeforeLastBracket(const QString& text) {
  const qsizetype p = text.lastIndexOf(u'[');
  if (p <= 0) return text;
  return TrimRight(text.left(p));
}

QString ExtractBetween(const QString& text, const QString& startTag, const QString& endTag,
                       bool trimWhenNoStart, bool includeTags) {
  const qsizetype s = startTag.isEmpty() ? -1 : text.indexOf(startTag);
  if (s < 0) return trimWhenNoStart ? Trim(text) : QString();
  // The end tag is looked for after the start tag, also when the tags are included, so
  // that equal start and end tags ("$x$") enclose the text between them.
  const qsizetype afterStart = s + startTag.size();
  const qsizetype e = endTag.isEmpty() ? -1 : text.indexOf(endTag, afterStart);
  if (e < 0) return {};
  if (includeTags) return Trim(text.mid(s, e + endTag.size() - s));
  return Trim(text.mid(afterStart, e - afterStart));
}

QString ExtractLastBracketed(const QString& text, QChar open, QChar close) {
  const qsizetype last = text.lastIndexOf(close);
  if (last < 0) return {};
  int depth = 1;
  for (qsizetype i = last - 1; i >= 0; --i) {
    const QChar c = text.at(i);
    if (c == open) {
      if (depth == 1) return text.mid(i + 1, last - i - 1);
      --depth;
    } else if (c == close) {
      ++depth;
    }
  }
  return text.left(last);
}

int ExtractLastBracketedInt(const QString& text, QChar open, QChar close) {
  if (text.isEmpty()) return -1;
  bool ok = false;
  const int v = ExtractLastBracketed(text, open, close).toInt(&ok);
  return ok ? v : -1;
}

int ExtractBracketContent(const QString& text, QString& content, QChar open, QChar close) {
  content.clear();
  if (open == close) {
    const qsizetype s = text.indexOf(open);
    const qsizetype e = s < 0 ? -1 : text.indexOf(close, s + 1);
    if (e < 0) return -1;
    content = text.mid(s + 1, e - s - 1);
    return int(s + 1);
  }
  // One pass: the outermost matched pair that opens first.
  std::vector<qsizetype> opens;
  qsizetype bestOpen = -1, bestClose = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == open) {
      opens.push_back(i);
    } else if (c == close && !opens.empty()) {
      const qsizetype o = opens.back();
      opens.pop_back();
      if (bestOpen < 0 || o < bestOpen) {
        bestOpen = o;
        bestClose = i;
      }
    }
  }
  if (bestOpen < 0) return -1;
  content = text.mid(bestOpen + 1, bestClose - bestOpen - 1);
  return int(bestOpen + 1);
}

QString RemoveLeadingText(const QString& text, const QString& prefix) {
  if (prefix.isEmpty() || text.size() < prefix.size()) return text;
  if (CompareText(QStringView(text).left(prefix.size()), prefix) != 0) return text;
  return text.mid(prefix.size());
}

// --- replacing and removing ---------------------------------------------------------

QString ReplaceChar(const QString& text, QChar oldChar, QChar newChar) {
  QString r = text;
  return r.replace(oldChar, newChar);
}

QString ReplaceCharsWith(const QString& text, QStringView chars, int high, QChar newChar) {
  QString r = text;
  for (QChar& c : r)
    if (CharInList(c, chars, high)) c = newChar;
  return r;
}

QString ReplaceAll(const QString& text, const QString& oldPart, const QString& newPart) {
  if (oldPart.isEmpty()) return text;
  QString r = text;
  return r.replace(oldPart, newPart, Qt::CaseSensitive);
}

QString ReplaceFirst(const QString& text, const QString& oldPart, const QString& newPart) {
  const qsizetype p = oldPart.isEmpty() ? -1 : text.indexOf(oldPart);
  if (p < 0) return text;
  QString r = text;
  return r.replace(p, oldPart.size(), newPart);
}

QString ReplaceAllIgnoreCase(const QString& text, const QString& oldPart, const QString& newPart) {
  if (oldPart.isEmpty() || text.isEmpty()) return text;
  const TUpperMap map(text);
  const QString upperOld = UpperPartForSearch(oldPart);
  QString r;
  qsizetype copied = 0, from = 0, start = 0, end = 0, upperEnd = 0;
  while (map.Find(upperOld, from, start, end, upperEnd)) {
    r += QStringView(text).mid(copied, start - copied);
    r += newPart;
    copied = end;
    from = upperEnd;
  }
  r += QStringView(text).mid(copied);
  return r;
}

QString RemovePunctuationChars(const QString& text, QStringView chars) {
  static constexpr char16_t punctuation[] = u",;-+():";
  QString r = text;
  for (QChar c : chars)
    if (std::char_traits<char16_t>::find(punctuation, 7, c.unicode())) r.remove(c);
  return r;
}

QString RemoveControlChars(const QString& text) {
  QString r;
  r.reserve(text.size());
  for (QChar c : text)
    if (c.unicode() >= 0x20) r += c;
  return r;
}

QString SpaceAfterCommaSemicolon(const QString& text) {
  QString r;
  r.reserve(text.size() + text.size() / 4);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    r += c;
    if (c != u',' && c != u';') continue;
    if (i + 1 >= text.size()) continue;
    const QChar next = text.at(i + 1);
    if (next == u' ') continue;
    if (i > 0 && text.at(i - 1).isDigit() && next.isDigit()) continue;
    r += u' ';
  }
  return r;
}

QString TrimLeftChar(const QString& text, QChar c) {
  qsizetype i = 0;
  while (i < text.size() && text.at(i) == c) ++i;
  return text.mid(i);
}

QString TrimRightChar(const QString& text, QChar c) {
  qsizetype n = text.size();
  while (n > 0 && text.at(n - 1) == c) --n;
  return text.left(n);
}

QString TrimLeftChars(const QString& text, QStringView chars, int high) {
  qsizetype i = 0;
  while (i < text.size() && CharInList(text.at(i), chars, high)) ++i;
  return text.mid(i);
}

QString TrimRightChars(const QString& text, QStringView chars, int high) {
  qsizetype n = text.size();
  while (n > 0 && CharInList(text.at(n - 1), chars, high)) --n;
  return text.left(n);
}

QString ReplaceUmlautTable(const QString& text) {
  static const struct {
    const char16_t* from;
    const char16_t* to;
  } table[] = {
      {u"&", u"&amp;"},   {u"Ä", u"&Auml;"}, {u"ä", u"&auml;"}, {u"Ö", u"&Ouml;"},
      {u"ö", u"&ouml;"},  {u"Ü", u"&Uuml;"}, {u"ü", u"&uuml;"}, {u"ß", u"&#223;"},
      {u"<", u"&lt;"},    {u">", u"&gt;"},   {u"\"", u"&quot;"}, {u"'", u"&apos;"},
  };
  QString r = text;
  for (const auto& row : table)
    r.replace(QString::fromUtf16(row.from), QString::fromUtf16(row.to), Qt::CaseSensitive);
  return r;
}

QString MakeAsciiName(const QString& text) {
  QString r;
  r.reserve(text.size() + 8);
  for (QChar c : text) {
    switch (c.unicode()) {
      case u' ': r += u'_'; break;
      case u'ä': case u'Ä': r += QStringLiteral("ae"); break;
      case u'ö': case u'Ö': r += QStringLiteral("oe"); break;
      case u'ü': case u'Ü': r += QStringLiteral("ue"); break;
      case u'ß': r += QStringLiteral("ss"); break;
      case u'é': case u'É': case u'è': case u'È': r += u'e'; break;
      default: r += c;
    }
  }
  return r;
}

// --- conversions, files and matching ------------------------------------------------

QStringList SplitTextLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}

namespace {
QString WrapOneLine(const QString& line, int column) {
  QStringList out;
  QString rest = line;
  while (rest.size() > column) {
    // The last break opportunity within the column: after a blank, hyphen or TAB.
    qsizetype cut = -1;
    for (qsizetype i = std::min<qsizetype>(column, rest.size() - 1); i > 0; --i) {
      const QChar c = rest.at(i - 1);
      if (c == u' ' || c == u'-' || c == u'\t') {
        cut = i;
        break;
      }
    }
    if (cut < 0) {
      // No break before the column: break at the next opportunity after it, or keep the
      // word whole when there is none.
      for (qsizetype i = column; i < rest.size(); ++i) {
        const QChar c = rest.at(i);
        if (c == u' ' || c == u'-' || c == u'\t') {
          cut = i + 1;
          break;
        }
      }
      if (cut < 0 || cut >= rest.size()) break;
    }
    out.append(TrimRightChar(rest.left(cut), u' '));
    rest = TrimLeftChar(rest.mid(cut), u' ');
  }
  out.append(rest);
  return out.join(QStringLiteral("\r\n"));
}
}  // namespace

QString WrapTextLines(const QString& text, int column) {
  const QStringList lines = SplitTextLines(text);
  if (column <= 0) return lines.join(QStringLiteral("\r\n"));
  QStringList wrapped;
  for (const QString& line : lines) wrapped.append(WrapOneLine(line, column));
  return wrapped.join(QStringLiteral("\r\n"));
}

QString DecodeTextBytes(const QByteArray& bytes, int fallbackCodePage) {
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return QStringDecoder(QStringConverter::Utf8).decode(bytes.mid(3));
  if (bytes.startsWith("\xFF\xFE"))
    return QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
  if (bytes.startsWith("\xFE\xFF"))
    return QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2));
  if (fallbackCodePage == CP_UTF8) return QStringDecoder(QStringConverter::Utf8).decode(bytes);
  return AnsiCodePageToUnicode(bytes, fallbackCodePage);
}

QByteArray ReadTextFileBytes(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EQuarloError::CreateResFmt(QX_UnableToOpenFile, EC_IOError, {fileName});
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw EQuarloError::CreateResFmt(QX_UnableToOpenFile, EC_IOError, {fileName});
  return bytes;
}

void WriteTextFileBytes(const QString& fileName, const QByteArray& bytes) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EQuarloError::CreateResFmt(QX_FileNotCreated, EC_IOError, {fileName});
}

namespace {
QString LinesWithCrLf(const QString& text) {
  QString r;
  for (const QString& line : SplitTextLines(text)) r += line + QStringLiteral("\r\n");
  return r;
}
}  // namespace

QString LoadTextFromFile(const QString& fileName) {
  return LinesWithCrLf(DecodeTextBytes(ReadTextFileBytes(fileName), SystemCodePage()));
}

QString LoadTextFromFileUTF8(const QString& fileName) {
  return LinesWithCrLf(DecodeTextBytes(ReadTextFileBytes(fileName), CP_UTF8));
}

void SaveTextToFile(const QString& fileName, const QString& text) {
  WriteTextFileBytes(fileName, UnicodeToAnsiCodePage(LinesWithCrLf(text), SystemCodePage()));
}

void SaveTextToFileUTF8(const QString& fileName, const QString& text) {
  WriteTextFileBytes(fileName, QByteArray("\xEF\xBB\xBF") + LinesWithCrLf(text).toUtf8());
}

bool MatchesMask(const QString& text, const QString& mask, bool caseSensitive) {
  return WildcardMatch(text, mask, u'*', u'?', caseSensitive);
}

bool WildcardMatch(const QString& text, const QString& pattern, QChar runChar, QChar singleChar,
                   bool caseSensitive) {
  const QString t = caseSensitive ? text : AnsiUpperCase(text);
  const QString p = caseSensitive ? pattern : AnsiUpperCase(pattern);
  // Greedy match that, on a mismatch, returns to the last run character and lets it take
  // one more character: at most text length times pattern length steps.
  qsizetype ti = 0, pi = 0, star = -1, mark = 0;
  while (ti < t.size()) {
    if (pi < p.size() && p.at(pi) == singleChar) {
      ++ti;
      ++pi;
    } else if (pi < p.size() && p.at(pi) == runChar) {
      star = pi++;
      mark = ti;
    } else if (pi < p.size() && p.at(pi) == t.at(ti)) {
      ++ti;
      ++pi;
    } else if (star >= 0) {
      pi = star + 1;
      ti = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p.at(pi) == runChar) ++pi;
  return pi == p.size();
}

int LevenshteinDistance(const QString& a, const QString& b) {
  const QString& s = a.size() < b.size() ? b : a;  // longer
  const QString& t = a.size() < b.size() ? a : b;  // shorter: one row of it
  std::vector<int> row(t.size() + 1);
  for (qsizetype j = 0; j <= t.size(); ++j) row[j] = int(j);
  for (qsizetype i = 1; i <= s.size(); ++i) {
    int diagonal = row[0];
    row[0] = int(i);
    for (qsizetype j = 1; j <= t.size(); ++j) {
      const int above = row[j];
      const int cost = s.at(i - 1) == t.at(j - 1) ? 0 : 1;
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
    }
  }
  return row[t.size()];
}

bool IsEmptyOrFoundIn(const QString& text, const QString& a, const QString& b) {
  const QString trimmed = Trim(text);
  if (trimmed.isEmpty()) return true;
  return ContainsTextIgnoreCase(trimmed, a) || ContainsTextIgnoreCase(trimmed, b);
}

quint32 HashText(const QString& text) {
  quint32 hash = 0;
  for (QChar c : text) hash = ((hash << 5) | (hash >> 27)) ^ c.unicode();
  return hash;
}
