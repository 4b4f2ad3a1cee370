/*
 * Turns numbers into texts and texts into numbers. Writers ending in Dot build the form with ".",
 * and their local counterparts swap in the locale separator afterwards. TextToFloatOrNaN answers
 * NaN for an unreadable text, and TextToFloatValid, TryTextToFloat and IsNumberText read validity
 * off that NaN. For user-defined formats, ParseNumberFormat turns a format text into option bits,
 * widths and a factor, which FormatNumberText then applies to a number text. No state is kept
 * here, but the process-wide format settings steer the local forms.
 */
#include "base/NumberText.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>

#include "base/Ext_math.h"
#include "base/SignRecords.h"
#include "base/SysErrors.h"
#include "base/SysFormatRead.h"
#include "base/SysFormat.h"

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Mantissa trailing zeros removed, one digit kept after the point: "1.2300E+3" -> "1.23E+3".
QString TrimMantissa(const QString& s) {
  const qsizetype e = s.indexOf(u'E');
  if (e < 0) return s;
  QString mantissa = s.left(e);
  const qsizetype dot = mantissa.indexOf(u'.');
  if (dot < 0) {
    // A mantissa without a point gets one, so "5E+3" becomes "5.0E+3" and the exponent form has a
    // decimal in either case.
    mantissa += QStringLiteral(".0");
  } else {
    while (mantissa.size() > dot + 2 && mantissa.endsWith(u'0')) mantissa.chop(1);
  }
  return mantissa + s.mid(e);
}

// Exact comparison is enough for these whole numbers. NaN equals none of them, so an unreadable
// text is no marker.
bool IsNoValueMarkerValue(double v) { return v == -99 || v == -88 || v == -77 || v == -66; }
}  // namespace

QString FloatToStrDot(double value) { return FloatToStr(value, DotFormatSettings()); }
QString FloatToStrLocal(double value) { return DotToDecimalSeparator(FloatToStrDot(value)); }

QString FloatToStrGeneralDot(double value) {
  return ExpandExponent(FloatToStrF(value, TFloatFormat::ffGeneral, 12, 0, DotFormatSettings()));
}
QString FloatToStrGeneral(double value) { return DotToDecimalSeparator(FloatToStrGeneralDot(value)); }

QString FloatToStrFixedDot(double value, int digits) {
  // The limits keep the digit count in range whatever the caller passes; a negative count means no
  // decimals.
  digits = std::clamp(digits, 0, 18);
  return FloatToStrF(RoundToDigits(value, digits), TFloatFormat::ffFixed, 15, digits,
                     DotFormatSettings());
}
QString FloatToStrFixedDotAllDigits(double value, int digits) {
  // NaN and infinity take the ordinary path too; only finite values from 1e15 on need the full
  // digit output.
  if (std::fabs(value) < 1e15 || !std::isfinite(value)) return FloatToStrFixedDot(value, digits);
  return QString::number(value, 'f', std::clamp(digits, 0, 18));
}
QString FloatToStrFixed(double value, int digits) {
  return DotToDecimalSeparator(FloatToStrFixedDot(value, digits));
}

QString FloatToStrExponentDot(double value) {
  return TrimMantissa(FloatToStrF(value, TFloatFormat::ffExponent, 15, 0, DotFormatSettings()));
}
QString FloatToStrExponent(double value) { return DotToDecimalSeparator(FloatToStrExponentDot(value)); }

// Uses the process-wide settings directly, so the result carries their thousand and decimal
// separators and is for display, not for storing.
QString FloatToStrGrouped(double value, int digits) {
  return FloatToStrF(value, TFloatFormat::ffNumber, 15, std::clamp(digits, 0, 18), FormatSettings());
}

// Rewrites "1.5E-3" as "0.0015". A text without an exponent, or one that cannot be read with ".",
// comes back unchanged.
QString ExpandExponent(const QString& text) {
  if (!text.contains(u'E') && !text.contains(u'e')) return text;
  const TFormatSettings& dot = DotFormatSettings();
  double v = 0;
  if (!TryStrToFloat(text, v, dot)) return text;
  QString s = FloatToStrF(v, TFloatFormat::ffFixed, 15, 18, dot);
  if (s.contains(u'E')) return s;  // beyond the fixed digits
  // Zeros are cut only behind a point; without this test "1000" would shrink to "1".
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  // A tiny negative value can lose all its digits in the 18 decimals and end as "-0".
  if (s == QStringLiteral("-0")) s = QStringLiteral("0");
  return s;
}
QString ExpandExponentLocal(const QString& text) { return DotToDecimalSeparator(ExpandExponent(text)); }

// Cuts the zeros between the last significant decimal and the exponent: "2.500E+3" gives "2.5E+3",
// "3.00" gives "3". When detecting, a single "." wins over a single ",", so "1,234.50" gives
// "1,234.5". A text with no decimal mark, or with several of the given one, is returned as it is.
QString TrimDecimalZeros(const QString& text, QChar decimalChar) {
  QChar dec = decimalChar;
  if (dec.isNull() || dec == u' ') {
    if (text.count(u'.') == 1) dec = u'.';
    else if (text.count(u',') == 1) dec = u',';
    else return text;
  } else if (text.count(dec) != 1) {
    return text;
  }
  const qsizetype p = text.indexOf(dec);
  qsizetype e = text.indexOf(u'E', p);
  const qsizetype e2 = text.indexOf(u'e', p);
  // Takes whichever exponent letter comes first; -1 remains when there is neither.
  if (e < 0 || (e2 >= 0 && e2 < e)) e = e2;
  QString number = e < 0 ? text : text.left(e);
  const QString exponent = e < 0 ? QString() : text.mid(e);
  while (number.size() > p + 1 && number.endsWith(u'0')) number.chop(1);
  // Nothing is left behind the decimal mark, so the mark goes as well.
  if (number.size() == p + 1) number.chop(1);
  return number + exponent;
}

// The width counts the minus sign: -5 with width 4 gives "-005". A number longer than the width is
// not cut.
QString IntToStrZeroPad(qint64 value, int width) {
  const bool neg = value < 0;
  // Negating as unsigned also works for the lowest qint64, whose positive value would not fit the
  // signed type.
  QString digits = QString::number(neg ? -quint64(value) : quint64(value));
  const int target = neg ? width - 1 : width;
  if (digits.size() < target) digits.prepend(QString(target - digits.size(), u'0'));
  return neg ? u'-' + digits : digits;
}

// Zero and negative values add nothing to the text.
QString AppendPositiveInt(const QString& text, qint64 value) {
  return value > 0 ? text + QString::number(value) : text;
}

QString BoolTo01(bool flag) { return flag ? QStringLiteral("1") : QStringLiteral("0"); }

// The lowest byte is written first, so 0x123456 gives "#563412". Bits above the third byte are
// ignored.
QString ColorToHtmlColor(quint32 color) {
  auto hex = [](quint32 b) { return QStringLiteral("%1").arg(b & 0xFF, 2, 16, QChar(u'0')).toUpper(); };
  return u'#' + hex(color) + hex(color >> 8) + hex(color >> 16);
}

QString DotToDecimalSeparator(const QString& text) {
  QString s = text;
  return s.replace(u'.', FormatSettings().DecimalSeparator);
}

// Replaces every locale decimal separator but leaves thousand separators in, so the text must be
// ungrouped: with German settings "1.234,5" would become "1.234.5".
QString DecimalSeparatorToDot(const QString& text) {
  QString s = text;
  return s.replace(FormatSettings().DecimalSeparator, u'.');
}

// ---------------------------------------------------------------------------------------
// Readers

double TextToFloatOrNaN(const QString& text) {
  // Read as with every "," replaced by ".", without the copy; the point is "." whatever the
  // settings (the stored form), so they are not asked.
  double v = 0;
  if (!TryStrToFloat(QStringView(text), v, u'.', true)) return kNaN;
  return v;
}

// On failure the result is NaN as well as valid being false. TryTextToFloat passes that NaN on, so
// its caller's value is overwritten even when it answers false.
double TextToFloatValid(const QString& text, bool& valid) {
  const double v = TextToFloatOrNaN(text);
  valid = !std::isnan(v);
  return v;
}

bool TryTextToFloat(const QString& text, double& value) {
  bool valid = false;
  value = TextToFloatValid(text, valid);
  return valid;
}

bool IsNumberText(const QString& text) {
  bool valid = false;
  TextToFloatValid(text, valid);
  return valid;
}

// Judges by the process-wide settings, so the answer for one text can change with the language
// switch, unlike that of IsNumberText.
bool IsFloatText(const QString& text) {
  double v = 0;
  return TryStrToFloat(text, v, FormatSettings());
}

double StrToFloatStrict(const QString& text) {
  double v = 0;
  if (!TryStrToFloat(text, v, DotFormatSettings())) throw EConvertError::InvalidFloat(text);
  return v;
}

// Reads blanks, a sign, an optional "$", "x" or "0x" prefix and then digits up to the end; a
// trailing blank makes it fail. value is written only on success, which lets StrToIntOrZero and
// others preset it.
bool TryStrToIntText(const QString& text, qint32& value) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int base = 10;
  if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix alone, such as "-" or "$", is no number, nor is an empty text.
  if (i >= n) return false;
  quint64 acc = 0;
  for (; i < n; ++i) {
    const QChar c = text[i];
    int d;
    if (IsAsciiDigit(c)) d = c.unicode() - '0';
    else if (base == 16 && c >= u'A' && c <= u'F') d = c.unicode() - 'A' + 10;
    else if (base == 16 && c >= u'a' && c <= u'f') d = c.unicode() - 'a' + 10;
    else return false;
    acc = acc * base + d;
    // Checked after each digit, so acc stays within 32 bits and the next multiplication cannot
    // overflow 64.
    if (acc > 0xFFFFFFFFull) return false;
  }
  if (base == 10) {
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    if (acc > (negative ? 2147483648ull : 2147483647ull)) return false;
    // Negated in 64 bits because 2147483648 does not fit a qint32.
    value = negative ? qint32(-qint64(acc)) : qint32(acc);
    return true;
  }
  // Hexadecimal texts fill the 32 bits ($FFFFFFFF is -1), as stored colours rely on.
  const qint32 v = qint32(quint32(acc));
  // Unsigned negation avoids signed overflow for "-$80000000"; "-$FFFFFFFF" gives 1.
  value = negative ? qint32(0u - quint32(v)) : v;
  return true;
}

// An unreadable text and "0" give the same answer; use TryStrToIntText where the difference
// matters.
qint32 StrToIntOrZero(const QString& text) {
  qint32 v = 0;
  return TryStrToIntText(text, v) ? v : 0;
}

bool IsIntegerText(const QString& text) {
  qint32 v = 0;
  return TryStrToIntText(text, v);
}

// Takes "$" as the only prefix, so "0x1F" gives 0, as do an empty text and "$" alone. "FFFFFFFF"
// gives -1.
qint32 HexTextToInt(const QString& text) {
  QString t = text;
  if (t.startsWith(u'$')) t.remove(0, 1);
  quint32 acc = 0;
  for (QChar c : t) {
    int d;
    if (IsAsciiDigit(c)) d = c.unicode() - '0';
    else if (c >= u'A' && c <= u'F') d = c.unicode() - 'A' + 10;
    else if (c >= u'a' && c <= u'f') d = c.unicode() - 'a' + 10;
    else return 0;  // no hexadecimal text
    acc = acc * 16 + quint32(d);
  }
  return qint32(acc);
}

// Splits "12abc" into 12 and "abc". Signs and blanks are not accepted in front, and without a
// leading digit, or above the qint32 range, both outputs stay untouched.
bool SplitLeadingInt(const QString& text, qint32& value, QString& rest) {
  qsizetype i = 0;
  qint64 acc = 0;
  while (i < text.size() && IsAsciiDigit(text[i])) {
    acc = acc * 10 + (text[i].unicode() - '0');
    // Tested at every digit so that a long run of digits cannot overflow the 64-bit sum.
    if (acc > std::numeric_limits<qint32>::max()) return false;
    ++i;
  }
  if (i == 0) return false;
  value = qint32(acc);
  rest = text.mid(i);
  return true;
}

// Counts decimals without trailing zeros: "1.2500" has 2. Only "." is taken as the decimal mark.
int DecimalPlacesOfText(const QString& text) {
  const qsizetype p = text.indexOf(u'.');
  if (p < 0) return 0;
  QString frac = text.mid(p + 1);
  while (frac.endsWith(u'0')) frac.chop(1);
  return int(frac.size());
}

// Counts characters, so a sign belongs to the integer width: "-12.50" gives 3 and 2. Trailing
// zeros count here.
void NumberTextWidths(const QString& text, int& intWidth, int& decWidth) {
  const qsizetype p = text.indexOf(u'.');
  if (p < 0) {
    intWidth = int(text.size());
    decWidth = 0;
    return;
  }
  intWidth = int(p);
  decWidth = int(text.size() - p - 1);
}

// Splits at the first "-": "5-10" sets both bounds, "5-" and "5" only from, and "-10" means up to
// 10, not minus ten. An empty text succeeds with neither flag set. The order of the bounds is not
// checked.
bool ParseNumberRange(const QString& text, double& from, double& to, bool& hasFrom, bool& hasTo) {
  from = 0;
  to = 0;
  hasFrom = false;
  hasTo = false;
  const qsizetype p = text.indexOf(u'-');
  const QString a = (p < 0 ? text : text.left(p)).trimmed();
  const QString b = p < 0 ? QString() : text.mid(p + 1).trimmed();
  if (!a.isEmpty()) {
    from = TextToFloatOrNaN(a);
    if (std::isnan(from)) return false;
    hasFrom = true;
  }
  if (!b.isEmpty()) {
    to = TextToFloatOrNaN(b);
    if (std::isnan(to)) return false;
    hasTo = true;
  }
  return true;
}

// Clears all tokens first, so none of an earlier call remain. The tokens are cut out only, not
// checked as numbers.
int SplitNumberTokens(const QString& text, QChar decimalChar, TNumberTokens& tokens,
                      bool useListSeparator) {
  for (QString& t : tokens) t.clear();
  int count = 0;
  if (useListSeparator) {
    const QStringList pieces = text.split(FormatSettings().ListSeparator);
    // Empty pieces are stored too, so each token keeps the position of its column.
    for (const QString& p : pieces) {
      if (count >= int(tokens.size())) break;
      tokens[count++] = p.trimmed();
    }
    return count;
  }
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const QChar c = text[i];
    // Until the first token is found, any other character ends the scan, so a line starting with a
    // word yields 0 tokens. Later, foreign characters are skipped: "10;20 m 30" gives three
    // tokens.
    if (count == 0 && !(c == u'-' || c == u'+' || IsAsciiDigit(c) || c == u';' ||
                        c == decimalChar || c == u' ' || c == u'\t'))
      break;
    if (c == u'-' || IsAsciiDigit(c) || c == decimalChar) {
      qsizetype k = i + 1;
      // Signs and the capitals "D" and "E" continue a token, which keeps "2E+3" whole but also
      // makes "12-34" one token.
      while (k < n && (text[k] == u'-' || text[k] == u'+' || text[k] == u'D' || text[k] == u'E' ||
                       IsAsciiDigit(text[k]) || text[k] == decimalChar))
        ++k;
      tokens[count++] = text.mid(i, k - i);
      if (count >= int(tokens.size())) break;
      i = k;
    }
    ++i;  // the character that ended the token, or that starts none
  }
  return count;
}

// ---------------------------------------------------------------------------------------
// Comparisons

bool SameNumberText(const QString& a, const QString& b) {
  return CompareFloatNaN(TextToFloatOrNaN(a), TextToFloatOrNaN(b)) == 0;
}

bool NumberTextEquals(const QString& text, double value) {
  return CompareFloatNaN(TextToFloatOrNaN(text), value) == 0;
}

// Two empty texts are the same, but an empty text never equals "0". Non-empty texts must both read
// as numbers with ".", so even two identical words answer false.
bool SameNumberTextOrEmpty(const QString& a, const QString& b) {
  if (a.isEmpty() && b.isEmpty()) return true;
  if (a.isEmpty() || b.isEmpty()) return false;
  const TFormatSettings& dot = DotFormatSettings();
  double x = 0;
  double y = 0;
  if (!TryStrToFloat(a, x, dot) || !TryStrToFloat(b, y, dot)) return false;
  return CompareFloatNaN(x, y) == 0;
}

bool IsNoValueMarkerNumber(const QString& text) { return IsNoValueMarkerValue(TextToFloatOrNaN(text)); }

namespace {
bool CompareByOperator(double a, double b, const QString& op) {
  const int c = CompareFloatNaN(a, b);
  if (op == QStringLiteral(">=")) return c >= 0;
  if (op == QStringLiteral("<=")) return c <= 0;
  if (op == QStringLiteral("<>")) return c != 0;
  if (op == QStringLiteral(">")) return c > 0;
  if (op == QStringLiteral("<")) return c < 0;
  if (op == QStringLiteral("=")) return c == 0;
  return false;
}
}  // namespace

// An unreadable side answers false for every operator, "<>" included.
bool CompareNumberTexts(const QString& a, const QString& b, const QString& op) {
  const double x = TextToFloatOrNaN(a);
  const double y = TextToFloatOrNaN(b);
  if (std::isnan(x) || std::isnan(y)) return false;
  return CompareByOperator(x, y, op);
}

// Tests a condition such as "Depth <= 5" against a name and its value, ignoring case and outer
// blanks in the name. The first operator found decides; a wrong name or unreadable limit ends the
// search with false.
bool MatchesComparisonText(const QString& condition, const QString& name, double value) {
  // The two-character operators must come first, or ">=" would be found as "=" and leave ">"
  // attached to the name.
  static const char* const ops[] = {">=", "<=", "=", ">", "<"};
  for (const char* o : ops) {
    const QString op = QString::fromLatin1(o);
    const qsizetype p = condition.indexOf(op);
    if (p < 0) continue;
    if (condition.left(p).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) != 0) return false;
    bool valid = false;
    const double limit = TextToFloatValid(condition.mid(p + op.size()).trimmed(), valid);
    if (!valid) return false;
    return CompareByOperator(value, limit, op);
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Number format texts

namespace {
bool RemoveAll(QString& s, const QString& what) {
  if (!s.contains(what, Qt::CaseInsensitive)) return false;
  s.remove(what, Qt::CaseInsensitive);
  return true;
}
}  // namespace

// Takes each recognised part out of a working copy, so the order matters: "cutdec", "grd" and "DS"
// contain letters that are options by themselves. Options are added to those passed in, and
// widths, factor and significant digits keep the caller's values unless the format names them;
// only decimalChar is reset. "DS,8.3" gives decimal character ",", width 8 and 3 decimals.
void ParseNumberFormat(const QString& format, int& intWidth, int& decimals,
                       NumberFormatOptions& options, double& factor, QChar& decimalChar,
                       int& significantDigits) {
  QString s = format;
  decimalChar = QChar();
  if (RemoveAll(s, QStringLiteral("cutdec"))) options |= nfoCutDecimals;
  if (RemoveAll(s, QStringLiteral("grd"))) options |= nfoDegrees;
  const qsizetype ds = s.indexOf(QStringLiteral("DS"), 0, Qt::CaseInsensitive);
  if (ds >= 0 && ds + 3 <= s.size()) {
    decimalChar = s[ds + 2];
    // The character after "DS" goes too; left in, a "." would be taken for the point between the
    // widths.
    s.remove(ds, 3);
  }
  if (RemoveAll(s, QStringLiteral("a"))) options |= nfoReference;
  if (RemoveAll(s, QStringLiteral("p"))) options |= nfoAbsolute;
  if (RemoveAll(s, QStringLiteral("+"))) options |= nfoPlus;
  if (RemoveAll(s, QStringLiteral("d"))) options |= nfoSourceDecimals;
  if (RemoveAll(s, QStringLiteral("e"))) options |= nfoExponent;
  const QString sig = RegExMatchText(s, QStringLiteral("(?i)sig\\d{1,2}"));
  if (!sig.isEmpty()) {
    s.remove(s.indexOf(sig), sig.size());
    // "sig1" is raised to 2 and "sig20" lowered to 15.
    significantDigits = std::clamp(sig.mid(3).toInt(), 2, 15);
    options |= nfoSignificant;
  }
  // The factor is cut off before the widths are read, so in "8.2*0.001" its point and digits do
  // not disturb the 2 decimals.
  const qsizetype star = s.lastIndexOf(u'*');
  if (star >= 0) {
    factor = TextToFloatOrNaN(s.mid(star + 1));
    s.truncate(star);
  }
  const qsizetype dot = s.indexOf(u'.');
  // Without a point, neither width is set. ".3" sets the integer width to 0 and the decimals to 3.
  if (dot >= 0) {
    intWidth = StrToIntOrZero(s.left(dot));
    decimals = StrToIntOrZero(s.mid(dot + 1));
  }
}

void ParseNumberFormatOptions(const QString& format, int& decimals, NumberFormatOptions& options,
                              double& factor, QChar& decimalChar, int& significantDigits) {
  int intWidth = 0;
  ParseNumberFormat(format, intWidth, decimals, options, factor, decimalChar, significantDigits);
}

void ParseNumberFormatDefaults(const QString& format, int& intWidth, int& decimals,
                               NumberFormatOptions& options, double& factor) {
  // Start values must be set here, since the parser only adds options and leaves unnamed values
  // alone.
  intWidth = 0;
  decimals = 0;
  options = 0;
  factor = 1;
  QChar decimalChar;
  int significant = 0;
  ParseNumberFormat(format, intWidth, decimals, options, factor, decimalChar, significant);
}

// Applies reference, factor and absolute value in that order, then writes the result in one chosen
// form. An empty text, or one with a character foreign to numbers, such as a blank, is returned
// unchanged.
QString FormatNumberText(const QString& text, int decimals, NumberFormatOptions options,
                         double reference, double factor, QChar decimalChar,
                         int significantDigits) {
  QString s = text;
  if (s.isEmpty()) return s;
  for (QChar c : s) {
    if (!(IsAsciiDigit(c) || c == u'+' || c == u'-' || c == u'<' || c == u'>' || c == u'.' ||
          c == u',' || c == u'e' || c == u'E'))
      return s;
  }
  const QChar localSep = FormatSettings().DecimalSeparator;
  // Every "." first becomes the locale separator, which decimalChar then replaces if one is given.
  auto applyDecimalChar = [&](QString r) {
    r.replace(u'.', localSep);
    if (!decimalChar.isNull()) r.replace(localSep, decimalChar);
    return r;
  };
  // Degrees are a form of their own: of the other options only nfoAbsolute counts, and neither
  // reference nor factor is applied. 12.5 with 0 decimals gives 12°30'0".
  if (options & nfoDegrees) {
    double v = TextToFloatOrNaN(s);
    // The limit also keeps the conversion of the whole degrees to qint64 in range.
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return QStringLiteral("GRD Convert Error");
    if (options & nfoAbsolute) v = std::fabs(v);
    const double whole = std::trunc(v);
    // Works on magnitudes, so the minutes of -12.5 are 30, not -30.
    const double minutes = (std::fabs(v) - std::fabs(whole)) * 60;
    const double wholeMinutes = std::trunc(minutes);
    const double seconds = (minutes - wholeMinutes) * 60;
    QString r = QString::number(qint64(whole)) + u'\u00B0' + QString::number(qint64(wholeMinutes)) +
                u'\'' + FloatToStrFixedDot(seconds, decimals) + u'"';
    return applyDecimalChar(r);
  }
  QChar relation;
  // The relation sign is set aside so that the rest can be read as a number, and is put back after
  // formatting.
  if (s.startsWith(u'<') || s.startsWith(u'>')) {
    relation = s[0];
    s.remove(0, 1);
  }
  bool valid = false;
  double value = TextToFloatValid(s, valid);
  if (!valid) return s;
  qsizetype p = text.indexOf(u'.');
  if (p < 0) p = text.indexOf(u',');
  const int sourceDecimals = p < 0 ? 0 : int(text.size() - p - 1);
  const bool hasExponent = text.contains(u'e') || text.contains(u'E');
  // With reference 100 and factor 0.5, "30" becomes 70 and then 35.
  if (options & nfoReference) value = reference - value;
  if (factor != 1) value = factor * value;
  if (options & nfoAbsolute) value = std::fabs(value);
  // Kept for the significant-digits form below, which rounds once from the full value rather than
  // from a rounded one.
  const double unrounded = value;
  const TFormatSettings& dot = DotFormatSettings();
  // Callers that use no significant digits pass 0, which is raised to 1 here.
  const int sig = std::clamp(significantDigits, 1, 15);
  if (options & nfoSignificant) {
    double back = 0;
    // Rounds by writing and reading back, so that nfoSignificant also works with other forms:
    // "1234.56" with 3 digits and nfoSourceDecimals gives 1230.00.
    if (TryStrToFloat(FloatToStrF(value, TFloatFormat::ffGeneral, sig, 0, dot), back, dot)) value = back;
  }
  QString r;
  // The first match wins: an exponent in the source text or nfoExponent, then cut decimals, source
  // decimals, significant digits, and last the fixed decimals.
  if (hasExponent || (options & nfoExponent)) {
    r = FloatToStrExponentDot(value);
  } else if (options & nfoCutDecimals) {
    r = TrimDecimalZeros(FloatToStrGeneralDot(value), u' ');
  } else if (options & nfoSourceDecimals) {
    r = FloatToStrFixedDot(value, sourceDecimals);
  } else if (options & nfoSignificant) {
    r = FloatToStrF(unrounded, TFloatFormat::ffGeneral, sig, 0, dot);
  } else {
    r = FloatToStrFixedDot(value, decimals);
  }
  r = applyDecimalChar(r);
  if (!relation.isNull()) r.prepend(relation);
  // Tests the calculated value, not the source text, so a negative number turned positive by the
  // reference gets its "+".
  if ((options & nfoPlus) && value >= 0) r.prepend(u'+');
  return r;
}

// The reference is fixed at 0 and the factor at 1, so nfoReference would simply negate the value.
QString FormatNumberDecimals(const QString& text, int decimals, NumberFormatOptions options) {
  return FormatNumberText(text, decimals, options, 0, 1, QChar(), 0);
}

QString FormatNumberWidth(const QString& text, int decimals) {
  return FormatNumberText(text, decimals, 0, 0, 1, QChar(), 0);
}

QString FormatNumberByFormat(const QString& text, const QString& format, double reference) {
  // Two decimals apply when the format is empty or names none. FormatNumberIfFormat differs in
  // leaving the text alone for an empty format.
  int decimals = 2;
  NumberFormatOptions options = 0;
  double factor = 1;
  QChar decimalChar;
  int significant = 0;
  if (!format.isEmpty())
    ParseNumberFormatOptions(format, decimals, options, factor, decimalChar, significant);
  return FormatNumberText(text, decimals, options, reference, factor, decimalChar, significant);
}

QString FormatNumberIfFormat(const QString& text, const QString& format, double reference) {
  return format.isEmpty() ? text : FormatNumberByFormat(text, format, reference);
}
