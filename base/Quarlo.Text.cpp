/*
 * Compares, trims, cuts, encloses, replaces, wraps, converts and pattern-matches texts, handing
 * results back as new values. Two case rules run side by side: CompareText and its relatives
 * change only the letters a to z, while the Ansi routines and the case-insensitive searches follow
 * the user's locale. Where such a match must be placed in the source text, TUpperMap translates
 * positions. Files pass as bytes through ReadTextFileBytes and WriteTextFileBytes, with decoding
 * or encoding and CR LF line ends applied around them. The shared state is g_textSteps, a step
 * counter for each thread that WrapTextLines and WildcardMatch reset when they start.
 */
#include "base/Quarlo.Text.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.FileWriter.h"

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
// Takes in TAB, CR, LF and the blank, but not the no-break space (U+00A0), which trimming
// therefore keeps.
inline bool IsBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

// high is the last index to use, not a count. A value past the end is cut back to the last
// element, and an empty list gives -1, so that the callers' loops do not run.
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
      // A surrogate pair is converted as one character; its halves have no upper case of their
      // own.
      const qsizetype n =
          (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
      const QString up = locale.toUpper(text.mid(i, n));
      upper += up;
      // One character can grow: "ß" becomes "SS", and both units get the index of the "ß".
      origin.insert(origin.end(), up.size(), i);
      i += n;
    }
    // The extra entry lets a match that ends at the end of the copy be translated to the end of
    // the source.
    origin.push_back(text.size());
  }
  // Two neighbouring units with the same origin belong to one source character. In the "SS" made
  // from "ß", positions 0 and 2 are boundaries and 1 is not.
  bool IsBoundary(qsizetype p) const {
    return p == 0 || p == upper.size() || origin[p] != origin[p - 1];
  }
  // First match of the (upper-cased) part at or after upper position from that lies on
  // character boundaries; the source text's start and end, or false.
  bool Find(const QString& upperPart, qsizetype from, qsizetype& start, qsizetype& end,
            qsizetype& upperEnd) const {
    for (qsizetype p = upper.indexOf(upperPart, from); p >= 0; p = upper.indexOf(upperPart, p + 1)) {
      const qsizetype e = p + upperPart.size();
      // A match that cuts through a character is passed over and the search goes on one unit
      // further: "S" is not found in "ß", but "SS" is, and covers the whole character.
      if (!IsBoundary(p) || !IsBoundary(e)) continue;
      start = origin[p];
      end = origin[e];
      upperEnd = e;
      return true;
    }
    return false;
  }
};

// The part goes through the same character-by-character conversion as the text, so that both sides
// are spelled alike.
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
    // The result is a difference of character codes, so only its sign has a meaning: "a" against
    // "c" gives -2.
    const int d = int(AsciiUpper(a[i]).unicode()) - int(AsciiUpper(b[i]).unicode());
    if (d != 0) return d;
  }
  // When one text begins with the other, the shorter comes first. The lengths are reduced to -1, 0
  // or 1, so that a large difference is not cut off on its way to int.
  return int(a.size() - b.size() > 0) - int(a.size() - b.size() < 0);
}

// Texts of different length are settled without reading a letter, which is right because this case
// rule never changes the length.
bool SameText(QStringView a, QStringView b) {
  // An equal text (the usual answer of a look-up by name) needs no letter-by-letter comparison.
  return a.size() == b.size() && (a == b || CompareText(a, b) == 0);
}

// The result can be longer than the text ("ß" gives "SS"), so a position in it must not be used in
// the source.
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
  // Everything before i has already compared equal, so only the rest is converted.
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
// An empty text gives the null character, as FirstChar does.
QChar LastChar(const QString& text) { return text.isEmpty() ? QChar() : text.back(); }
// Changes only a to z; UpperFirstChar also changes letters such as "ä".
QChar FirstCharUpper(const QString& text) { return AsciiUpper(FirstChar(text)); }

QString UpperFirstChar(const QString& text) {
  if (text.isEmpty()) return {};
  QString r = text;
  // Converts one unit to one unit, so the length never changes and a leading "ß" stays as it is.
  r[0] = r[0].toUpper();
  return r;
}

QString LowerFirstChar(const QString& text) {
  if (text.isEmpty()) return {};
  QString r = text;
  r[0] = r[0].toLower();
  return r;
}

// The part comes first and the text second. An empty part counts as not found, although QString
// would find it in any text. Only yes or no is needed, so there is no mapping back: "s" is found
// in "ß" here, which TUpperMap would refuse.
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
  // Without this line an empty text would pass, since all_of is true for an empty range.
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), [&](QChar c) { return CharInList(c, chars, high); });
}

int CountChar(const QString& text, QChar c) { return int(text.count(c)); }

int CountText(const QString& text, const QString& part, bool ignoreCase) {
  if (text.isEmpty() || part.isEmpty()) return 0;
  const QString t = ignoreCase ? AnsiUpperCase(text) : text;
  const QString p = ignoreCase ? AnsiUpperCase(part) : part;
  int count = 0;
  // Goes on behind the whole match, so matches do not overlap: "aa" is counted twice in "aaaa".
  for (qsizetype i = t.indexOf(p); i >= 0; i = t.indexOf(p, i + p.size())) ++count;
  return count;
}

int CompareTextPrefix(const QString& a, const QString& b, int n) {
  if (n < 0) n = 0;
  // A text shorter than n is compared with all it has, so "ab" and "abc" differ for n = 3 and are
  // equal for n = 2.
  return CompareText(QStringView(a).left(n), QStringView(b).left(n));
}

// --- building texts -----------------------------------------------------------------

QString RepeatChar(QChar c, int n) { return n <= 0 ? QString() : QString(n, c); }

QString PadLeft(const QString& text, QChar fill, int length) {
  if (text.size() >= length) return text;
  return QString(length - text.size(), fill) + text;
}

// The test is needed for negative numbers, for which QString::left would return the whole text.
QString LeftStr(const QString& text, int n) { return n <= 0 ? QString() : text.left(n); }

// The three dots come on top of n: "Sandstone" with n = 4 becomes "Sand...", seven characters. A
// text of exactly n characters stays unchanged.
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

// Only an empty text suppresses the separator; an empty item still gets one, so "a" with ", " and
// an empty item gives "a, ".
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

// With onlyMissing, just the first and last characters are looked at, not whether they form a
// pair: "(a" becomes "(a)", while "(a)(b)" counts as enclosed already.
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
  // Tests for empty again because the line above may have taken the only character. At most one
  // character goes from each end.
  if (!r.isEmpty() && r.back() == c) r.chop(1);
  return r;
}

QString StripQuotes(const QString& text) {
  // Single quotes are taken off first, then double ones: '"a"' loses both kinds, while "'a'" keeps
  // its single quotes.
  return StripEnclosingChar(StripEnclosingChar(text, u'\''), u'"');
}

// --- parts of a text ----------------------------------------------------------------

QString CopyBeforeChar(const QString& text, QChar c, bool allWhenMissing) {
  const qsizetype p = text.indexOf(c);
  if (p < 0) return allWhenMissing ? text : QString();
  return text.left(p);
}

// Cut at dots, "a.b.c" gives "a.b" here and "a" from CopyBeforeChar; the two After routines give
// "c" for the last dot and "b.c" for the first.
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
  // Needed because indexOf finds an empty part at position 0.
  if (part.isEmpty()) return false;
  if (caseSensitive) {
    start = text.indexOf(part);
    // Has no meaning when nothing was found; callers use both positions only after a true result.
    end = start + part.size();
    return start >= 0;
  }
  qsizetype upperEnd = 0;
  // The positions come back in terms of the source: "STRASSE" in "Straße 5" gives start 0 and end
  // 6, although the match is seven units long in the upper-cased copy.
  return TUpperMap(text).Find(UpperPartForSearch(part), 0, start, end, upperEnd);
}
}  // namespace

QString CopyBeforeText(const QString& text, const QString& part, bool caseSensitive) {
  qsizetype start = 0, end = 0;
  // A missing part gives an empty text here, whereas CopyAfterText returns the whole text.
  if (!FindPart(text, part, caseSensitive, start, end)) return {};
  return TrimRight(text.left(start));
}

QString CopyAfterText(const QString& text, const QString& part, bool caseSensitive) {
  qsizetype start = 0, end = 0;
  if (!FindPart(text, part, caseSensitive, start, end)) return text;
  // Blanks after the part are kept: "Depth: 12" cut after "Depth:" gives " 12".
  return text.mid(end);
}

QString TextAfterLastDot(const QString& text) { return CopyAfterLastChar(text, u'.', true); }

QString TextBeforeChar(const QString& text, QChar c, bool first) {
  qsizetype p = first ? text.indexOf(c) : text.lastIndexOf(c);
  // A line without the character is cut at a TAB instead, and without either it is returned whole:
  // "Sand [12]" and "Sand<TAB>12" both give "Sand" for an opening bracket.
  if (p < 0) p = first ? text.indexOf(u'\t') : text.lastIndexOf(u'\t');
  return TrimRight(p < 0 ? text : text.left(p));
}

QString TextBeforeLastBracket(const QString& text) {
  const qsizetype p = text.lastIndexOf(u'[');
  // A text whose last bracket stands at the very start is kept whole, so "[12]" does not become
  // empty.
  if (p <= 0) return text;
  return TrimRight(text.left(p));
}

QString ExtractBetween(const QString& text, const QString& startTag, const QString& endTag,
                       bool trimWhenNoStart, bool includeTags) {
  // An empty start tag counts as missing and so falls under trimWhenNoStart.
  const qsizetype s = startTag.isEmpty() ? -1 : text.indexOf(startTag);
  if (s < 0) return trimWhenNoStart ? Trim(text) : QString();
  // The end tag is looked for after the start tag, also when the tags are included, so
  // that equal start and end tags ("$x$") enclose the text between them.
  const qsizetype afterStart = s + startTag.size();
  const qsizetype e = endTag.isEmpty() ? -1 : text.indexOf(endTag, afterStart);
  // A start tag without an end tag gives an empty text, whatever trimWhenNoStart says.
  if (e < 0) return {};
  if (includeTags) return Trim(text.mid(s, e + endTag.size() - s));
  return Trim(text.mid(afterStart, e - afterStart));
}

QString ExtractLastBracketed(const QString& text, QChar open, QChar close) {
  const qsizetype last = text.lastIndexOf(close);
  if (last < 0) return {};
  // Walks back from the last closing character and counts nested pairs: in "a [b [c]]" the inner
  // pair raises the depth to 2 and lowers it again, so the result is "b [c]" and not "c".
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
  // With no matching open character, everything before the last closing one is returned: "12]"
  // gives "12".
  return text.left(last);
}

// Text in the brackets that is not a number gives -1, the same as a real -1.
int ExtractLastBracketedInt(const QString& text, QChar open, QChar close) {
  if (text.isEmpty()) return -1;
  bool ok = false;
  const int v = ExtractLastBracketed(text, open, close).toInt(&ok);
  return ok ? v : -1;
}

int ExtractBracketContent(const QString& text, QString& content, QChar open, QChar close) {
  content.clear();
  // Equal characters cannot be told apart as opening or closing, so the first two occurrences form
  // the pair.
  if (open == close) {
    const qsizetype s = text.indexOf(open);
    const qsizetype e = s < 0 ? -1 : text.indexOf(close, s + 1);
    if (e < 0) return -1;
    content = text.mid(s + 1, e - s - 1);
    // The result is the index in text where the content begins. For "()" it is 1 with empty
    // content, so success must be judged by the result and not by the content.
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
      // Inner pairs close first, so a later pair that opens further left replaces them: "(a(b))"
      // first records "b" and then "a(b)". An open character that is never closed does not count:
      // "(a (b) c" gives "b".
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
  // This comparison never changes lengths, so the prefix's own size is the number of characters to
  // cut from the text.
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
  // An empty part would otherwise be found at 0, and newPart would be put in front of the text.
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
  // Two positions move on together: copied counts in the source, from in the upper-cased copy.
  // Replacing "strasse" by "Weg" in "Straße, STRASSE" sets copied to 6 and from to 7 after the
  // first match and gives "Weg, Weg".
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
  // Only characters in both this list and chars are removed: with chars ",x" the commas go and
  // every x stays.
  static constexpr char16_t punctuation[] = u",;-+():";
  QString r = text;
  for (QChar c : chars)
    if (std::char_traits<char16_t>::find(punctuation, 7, c.unicode())) r.remove(c);
  return r;
}

// Line breaks and TABs are control characters too, so a text of several lines becomes one line
// with nothing between its parts.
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
    // Leaves a separator between two digits alone, so "1,5" stays while "a,b" becomes "a, b" and
    // "1,x" becomes "1, x".
    if (i > 0 && text.at(i - 1).isDigit() && next.isDigit()) continue;
    r += u' ';
  }
  return r;
}

// Takes off every leading c, where StripEnclosingChar takes one at most.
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
  // The ampersand must be the first row: the later rows write ampersands of their own, which would
  // be replaced again, turning "<" into "&amp;lt;" instead of "&lt;".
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

// Capitals in the table become small letters too, so "Ä" gives "ae". Characters outside the table
// are copied unchanged, whether they are ASCII or not.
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
    // Steps over the LF of a CR LF pair, which would otherwise count as another, empty line.
    if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  // A break at the very end starts no further line: "a", CR LF, CR LF, "b", CR LF gives a, an
  // empty line and b.
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}

namespace {
// Kept for each thread, so calls on different threads do not disturb each other's count.
thread_local qint64 g_textSteps = 0;

bool IsBreakAfter(QChar c) { return c == u' ' || c == u'-' || c == u'\t'; }

// Cuts one line at the last break opportunity (after a blank, hyphen or TAB) within the
// column, or at the next one after it when there is none before; a word longer than the
// column stays whole. Works on positions, never on copies of the rest, and every character
// is looked at a bounded number of times: the time grows linearly with the line.
void WrapOneLine(QStringView line, int column, QStringList& out) {
  qsizetype start = 0;
  while (line.size() - start > column) {
    const qsizetype rest = line.size() - start;
    qsizetype cut = -1;
    // i is the number of characters taken, so the break character itself must lie within the
    // column: "Sand and clay" at column 8 is cut after the first blank and gives "Sand" and "and
    // clay".
    for (qsizetype i = std::min<qsizetype>(column, rest - 1); i > 0; --i) {
      ++g_textSteps;
      if (IsBreakAfter(line[start + i - 1])) {
        cut = i;
        break;
      }
    }
    if (cut < 0) {
      for (qsizetype i = column; i < rest; ++i) {
        ++g_textSteps;
        if (IsBreakAfter(line[start + i])) {
          cut = i + 1;
          break;
        }
      }
      // A break character that ends the line leaves nothing for a next one, so the rest stays in
      // one piece.
      if (cut < 0 || cut >= rest) break;
    }
    qsizetype end = start + cut;
    while (end > start && line[end - 1] == u' ') --end;
    out.append(line.mid(start, end - start).toString());
    // Moves on by the whole cut, not to end, so blanks dropped from this line do not turn up in
    // the next. Hyphens and TABs stay at the end of the line they close.
    start += cut;
    while (start < line.size() && line[start] == u' ') {
      ++g_textSteps;
      ++start;
    }
  }
  // Runs for every line, also an empty one, so blank lines of the text survive the wrapping.
  out.append(line.mid(start).toString());
}
}  // namespace

qint64 LastTextRoutineSteps() { return g_textSteps; }

QString WrapTextLines(const QString& text, int column) {
  g_textSteps = 0;
  const QStringList lines = SplitTextLines(text);
  // Without a column nothing is wrapped, but the line breaks still become CR LF and a last one is
  // dropped.
  if (column <= 0) return lines.join(QStringLiteral("\r\n"));
  QStringList wrapped;
  for (const QString& line : lines) WrapOneLine(line, column, wrapped);
  return wrapped.join(QStringLiteral("\r\n"));
}

QString DecodeTextBytes(const QByteArray& bytes, int fallbackCodePage) {
  // The mark is taken off here: a second one after it is a character of the text, which the
  // decoder must not drop as a mark again.
  const auto keep = QStringConverter::Flag::ConvertInitialBom;
  // A mark at the start decides the encoding; fallbackCodePage matters only for bytes without one.
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return QStringDecoder(QStringConverter::Utf8, keep).decode(bytes.mid(3));
  if (bytes.startsWith("\xFF\xFE"))
    return QStringDecoder(QStringConverter::Utf16LE, keep).decode(bytes.mid(2));
  if (bytes.startsWith("\xFE\xFF"))
    return QStringDecoder(QStringConverter::Utf16BE, keep).decode(bytes.mid(2));
  if (fallbackCodePage == CP_UTF8) return QStringDecoder(QStringConverter::Utf8, keep).decode(bytes);
  return AnsiCodePageToUnicode(bytes, fallbackCodePage);
}

QByteArray ReadTextFileBytes(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EQuarloError::CreateResFmt(QX_UnableToOpenFile, EC_IOError, {fileName});
  QByteArray bytes = file.readAll();
  // readAll returns what it has read so far when reading fails, so the error must be asked for
  // separately or a cut-off file would pass as complete.
  if (file.error() != QFileDevice::NoError)
    throw EQuarloError::CreateResFmt(QX_UnableToOpenFile, EC_IOError, {fileName});
  return bytes;
}

void WriteTextFileBytes(const QString& fileName, const QByteArray& bytes) {
  WriteWholeFile(fileName, bytes, {.ErrorIdent = QX_FileNotCreated});
}

namespace {
// Ends every line, also the last: "a" becomes "a" with CR LF, and an empty text stays empty.
// Applying it twice changes nothing more, so loading and saving do not add lines.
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
  // The mark in front lets DecodeTextBytes recognise the encoding, so LoadTextFromFile reads such
  // a file correctly too.
  WriteTextFileBytes(fileName, QByteArray("\xEF\xBB\xBF") + LinesWithCrLf(text).toUtf8());
}

bool MatchesMask(const QString& text, const QString& mask, bool caseSensitive) {
  return WildcardMatch(text, mask, u'*', u'?', caseSensitive);
}

namespace {
// One piece of a pattern between run characters; the single character matches any one.
struct TWildSegment {
  // A view into the pattern held by WildcardMatch, which must outlive the segment.
  QStringView Chars;
  QChar Single;
  bool Matches(QChar patternChar, QChar textChar) const { return patternChar == Single || patternChar == textChar; }
  bool HasSingle() const { return Chars.contains(Single); }
};

// Does not check the length: the caller makes sure that the whole segment fits into text from at
// on.
bool MatchesAt(const TWildSegment& seg, QStringView text, qsizetype at) {
  for (qsizetype i = 0; i < seg.Chars.size(); ++i) {
    ++g_textSteps;
    if (!seg.Matches(seg.Chars[i], text[at + i])) return false;
  }
  return true;
}

// The first place at or after from where seg matches inside text[.., end), or -1: Knuth,
// Morris and Pratt for a plain piece (linear in text and piece), a bit-parallel shift-and for
// a piece with single characters (text length times piece length / 64).
qsizetype FindSegment(const TWildSegment& seg, QStringView text, qsizetype from, qsizetype end,
                      std::vector<qsizetype>& fail) {
  const qsizetype m = seg.Chars.size();
  if (end - from < m) return -1;
  // The border table works only when equality carries over from one comparison to the next. A
  // single character breaks that: it matches both a and b, which do not match each other.
  if (!seg.HasSingle()) {
    // fail[i] is the length of the longest proper beginning of the piece that also ends at i; for
    // "abab" the table is 0, 0, 1, 2.
    fail.assign(size_t(m), 0);
    for (qsizetype i = 1, k = 0; i < m; ++i) {
      while (k > 0 && seg.Chars[i] != seg.Chars[k]) {
        ++g_textSteps;
        k = fail[size_t(k - 1)];
      }
      ++g_textSteps;
      if (seg.Chars[i] == seg.Chars[k]) ++k;
      fail[size_t(i)] = k;
    }
    for (qsizetype i = from, k = 0; i < end; ++i) {
      // A mismatch shortens the matched part and never moves back in the text, which keeps the
      // search linear.
      while (k > 0 && text[i] != seg.Chars[k]) {
        ++g_textSteps;
        k = fail[size_t(k - 1)];
      }
      ++g_textSteps;
      if (text[i] == seg.Chars[k]) ++k;
      if (k == m) return i - m + 1;
    }
    return -1;
  }
  // One bit for each character of the piece, rounded up to whole words: 64 characters take one
  // word, 65 take two.
  const size_t words = size_t((m + 63) / 64);
  std::vector<quint64> any(words, 0);  // positions of single characters
  for (qsizetype i = 0; i < m; ++i) {
    if (seg.Chars[i] == seg.Single) any[size_t(i / 64)] |= quint64(1) << (i % 64);
  }
  std::vector<std::pair<char16_t, std::vector<quint64>>> masks;  // per character of the piece
  for (qsizetype i = 0; i < m; ++i) {
    const QChar c = seg.Chars[i];
    if (c == seg.Single) continue;
    auto it = std::find_if(masks.begin(), masks.end(), [&](const auto& e) { return e.first == c.unicode(); });
    if (it == masks.end()) {
      // Starts from the single-character positions, as those accept this character as well.
      masks.emplace_back(c.unicode(), any);
      it = masks.end() - 1;
    }
    it->second[size_t(i / 64)] |= quint64(1) << (i % 64);
  }
  // The text loop looks masks up by binary search, so they must be in order by character.
  std::sort(masks.begin(), masks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<quint64> state(words, 0);
  const size_t lastWord = size_t((m - 1) / 64);
  const quint64 lastBit = quint64(1) << ((m - 1) % 64);
  for (qsizetype i = from; i < end; ++i) {
    const char16_t c = text[i].unicode();
    const auto it = std::lower_bound(masks.begin(), masks.end(), c, [](const auto& e, char16_t v) { return e.first < v; });
    const std::vector<quint64>& mask = (it != masks.end() && it->first == c) ? it->second : any;
    // The 1 shifted in starts a new attempt at every text character. Bit j of state means that the
    // first j + 1 characters of the piece match up to here. For "a?b" on "axb" the masks are 3 for
    // a, 6 for b and 2 for others; state goes 1, 2, 4, and bit 2 reports a match at 0.
    quint64 carry = 1;
    for (size_t w = 0; w < words; ++w) {
      ++g_textSteps;
      // The top bit has to be saved before the shift, because it belongs in the lowest bit of the
      // next word.
      const quint64 next = state[w] >> 63;
      state[w] = ((state[w] << 1) | carry) & mask[w];
      carry = next;
    }
    if (state[lastWord] & lastBit) return i - m + 1;
  }
  return -1;
}
}  // namespace

bool WildcardMatch(const QString& text, const QString& pattern, QChar runChar, QChar singleChar,
                   bool caseSensitive) {
  g_textSteps = 0;
  const QString t = caseSensitive ? text : AnsiUpperCase(text);
  const QString p = caseSensitive ? pattern : AnsiUpperCase(pattern);
  // The pattern is cut at its run characters. The first piece must stand at the start, the
  // last at the end (unless a run character stands there); each piece between is taken at
  // its first place after the one before: a run character may take any characters, so the
  // earliest place leaves the most room for the rest.
  const bool hasRun = runChar != singleChar && p.contains(runChar);
  if (!hasRun) {
    // Without a run character each pattern character stands for exactly one of the text.
    if (t.size() != p.size()) return false;
    return MatchesAt(TWildSegment{p, singleChar}, t, 0);
  }
  const qsizetype firstRun = p.indexOf(runChar);
  const qsizetype lastRun = p.lastIndexOf(runChar);
  const TWildSegment head{QStringView(p).left(firstRun), singleChar};
  const TWildSegment tail{QStringView(p).mid(lastRun + 1), singleChar};
  qsizetype pos = head.Chars.size();
  qsizetype end = t.size() - tail.Chars.size();
  // The length test must come first: it keeps head and tail from sharing characters, so "aba" does
  // not match "ab*ba" (pos 2, end 1), and it keeps both comparisons inside the text.
  if (end < pos || !MatchesAt(head, t, 0) || !MatchesAt(tail, t, end)) return false;
  std::vector<qsizetype> work;  // reused by every piece
  qsizetype start = firstRun + 1;
  for (qsizetype i = start; i <= lastRun; ++i) {
    if (p[i] != runChar) continue;
    // Two run characters side by side leave no piece between them and act as one; FindSegment is
    // never given an empty piece.
    if (i > start) {
      const TWildSegment piece{QStringView(p).mid(start, i - start), singleChar};
      // Searches only between the last piece and the tail, so no character of the text is used
      // twice.
      const qsizetype at = FindSegment(piece, t, pos, end, work);
      if (at < 0) return false;
      pos = at + piece.Chars.size();
    }
    start = i + 1;
  }
  return true;
}

int LevenshteinDistance(const QString& a, const QString& b) {
  // The distance is the same in both directions, so the texts may be swapped to keep the single
  // row as short as possible.
  const QString& s = a.size() < b.size() ? b : a;  // longer
  const QString& t = a.size() < b.size() ? a : b;  // shorter: one row of it
  std::vector<int> row(t.size() + 1);
  // Turning an empty text into the first j characters of t takes j insertions.
  for (qsizetype j = 0; j <= t.size(); ++j) row[j] = int(j);
  for (qsizetype i = 1; i <= s.size(); ++i) {
    int diagonal = row[0];
    row[0] = int(i);
    for (qsizetype j = 1; j <= t.size(); ++j) {
      // row[j] still holds the previous row's value, which the next column needs as its diagonal,
      // so it is saved before being overwritten.
      const int above = row[j];
      const int cost = s.at(i - 1) == t.at(j - 1) ? 0 : 1;
      // The cheapest of leaving out a character, inserting one, or keeping or exchanging one:
      // "Sand" and "Hand" give 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
    }
  }
  return row[t.size()];
}

bool IsEmptyOrFoundIn(const QString& text, const QString& a, const QString& b) {
  const QString trimmed = Trim(text);
  // A blank text counts as found, so an empty search term accepts everything.
  if (trimmed.isEmpty()) return true;
  return ContainsTextIgnoreCase(trimmed, a) || ContainsTextIgnoreCase(trimmed, b);
}

quint32 HashText(const QString& text) {
  quint32 hash = 0;
  // Rotates the 32 bits left by five before mixing in the character, so the order counts: "ab"
  // gives 3138 and "ba" 3105. Upper and lower case give different values, and an empty text gives
  // 0.
  for (QChar c : text) hash = ((hash << 5) | (hash >> 27)) ^ c.unicode();
  return hash;
}
