/*
 * Converts numbers to text and back and rounds them. Output starts in DecimalDigits, which turns a
 * double into decimal digits and an exponent; RoundDigitsHalfUp shortens those digits, and
 * FloatToStrF or ApplySection lays them out with the separators of the given settings. Format
 * reads a percent-style pattern and sends its floating-point arguments to FloatToStrF, while
 * FormatFloat works from a picture of placeholders. TryStrToFloat reads text back without raising
 * an error. Round and RoundTo work on the binary value and follow another rule for halves than the
 * text functions.
 */
#include "base/SysFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <limits>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <charconv>

#include "base/EXT_EXC.h"
#include "base/SysErrors.h"
#include "base/SysFormatRead.h"

// An unsigned value above the signed range wraps to a negative one. A floating-point or text
// argument gives 0, so callers test the kind first.
qint64 TVarRec::AsInt64() const {
  if (auto p = std::get_if<qint64>(&v_)) return *p;
  if (auto p = std::get_if<quint64>(&v_)) return qint64(*p);
  if (auto p = std::get_if<bool>(&v_)) return *p ? 1 : 0;
  return 0;
}

quint64 TVarRec::AsUInt64() const {
  if (auto p = std::get_if<quint64>(&v_)) return *p;
  // A negative number wraps: -1 becomes 18446744073709551615.
  return quint64(AsInt64());
}

double TVarRec::AsDouble() const {
  if (auto p = std::get_if<double>(&v_)) return *p;
  // Unsigned values are converted directly, because the way through AsInt64 would make large ones
  // negative.
  if (auto p = std::get_if<quint64>(&v_)) return double(*p);
  return double(AsInt64());
}


namespace {

// The decimal digits of a value, at most 17 significant ones and one carried by rounding,
// kept in place (numbers are written often: no allocation for their digits).
class TDigitText {
 public:
  qsizetype size() const { return FCount; }
  bool isEmpty() const { return FCount == 0; }
  char& operator[](qsizetype i) { return FChars[i]; }
  char operator[](qsizetype i) const { return FChars[i]; }
  void clear() { FCount = 0; }
  void append(char c) {
    // A character beyond the buffer is dropped without notice.
    if (FCount < qsizetype(sizeof FChars)) FChars[FCount++] = c;
  }
  void prepend(char c) {
    // When the buffer is full the last digit gives way, so the move below stays inside FChars.
    if (FCount >= qsizetype(sizeof FChars)) FCount = sizeof FChars - 1;
    std::memmove(FChars + 1, FChars, size_t(FCount));
    FChars[0] = c;
    ++FCount;
  }
  // The clamp lets callers pass a negative count, which empties the text.
  void truncate(qsizetype n) { FCount = std::clamp<qsizetype>(n, 0, FCount); }
  void chop(qsizetype n) { truncate(FCount - n); }
  bool endsWith(char c) const { return FCount > 0 && FChars[FCount - 1] == c; }
  const char* data() const { return FChars; }
  operator QString() const { return QString::fromLatin1(FChars, FCount); }

 private:
  char FChars[24];
  qsizetype FCount = 0;
};

// The decimal digits of a value rounded to `precision` significant digits:
// value = 0.d1d2d3... * 10^exponent (the float record convention).
struct TFloatDigits {
  bool negative = false;
  TDigitText digits;  // without trailing zeros; empty for zero
  // 123.45 is held as digits 12345 with exponent 3, and 0.00123 as digits 123 with exponent -2.
  int exponent = 0;
};

TFloatDigits DecimalDigits(double value, int precision) {
  TFloatDigits r;
  r.negative = std::signbit(value);
  // Negative zero returns with the sign set and no digits, so callers check for digits before they
  // write a minus.
  if (value == 0) return r;
  // std::to_chars never reads the process locale: the point is always ".".
  char buf[128];
  // Scientific form has one digit before the point, so precision - 1 places after it give the
  // wanted number of significant digits. The sign is kept apart in r.negative.
  const std::to_chars_result done = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                                  std::chars_format::scientific, std::max(0, precision - 1));
  // buf: d.ddddde[+-]xx
  const char* p = buf;
  while (p < done.ptr && *p != 'e') {
    if (*p != '.') r.digits.append(*p);
    ++p;
  }
  int exp10 = 0;
  if (p < done.ptr) {
    const char* e = p + 1;
    if (e < done.ptr && *e == '+') ++e;  // from_chars takes a sign only when it is "-"
    std::from_chars(e, done.ptr, exp10);
  }
  while (r.digits.endsWith('0')) r.digits.chop(1);
  // The text has the form d.ddd while the record means 0.ddd, hence one more: 1.23e-03 gives
  // exponent -2.
  r.exponent = exp10 + 1;
  return r;
}

// Rounds decimal digits half up so that `keep` digits remain (rounding the
// decimal text, not the binary value: 2.345 with two decimals gives 2.35).
void RoundDigitsHalfUp(TFloatDigits& d, int keep) {
  // With no digit beyond the kept ones there is nothing to round.
  if (keep >= d.digits.size()) return;
  // The first digit lies more than one place below the last kept one, so the value is under half a
  // unit and becomes zero: 0.04 without decimals has exponent -1 and so keep -1.
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  // Only the first dropped digit decides. A keep of 0 is valid too: 0.6 without decimals drops its
  // 6, carries and becomes 1.
  const bool up = d.digits[keep] >= '5';
  d.digits.truncate(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      // The carry ran through all kept digits: 9.996 with two decimals keeps 999, which turns to
      // 000, gets a 1 in front and exponent 2, and so reads 10.00.
      d.digits.prepend('1');
      d.exponent += 1;
    } else {
      d.digits[i] = char(d.digits[i] + 1);
    }
  }
  while (d.digits.endsWith('0')) d.digits.chop(1);
}

// Digits of a value with `precision` significant digits, rounded half up to `decimals`
// places after the decimal point (for the fixed formats).
TFloatDigits FixedDigits(double value, int decimals, int precision) {
  // The precision decides what counts as a half: 1.005 is 1.00500000000000 with 15 digits and
  // rounds to 1.01, but 1.0049999999999999 with 17 and rounds to 1.00.
  TFloatDigits d = DecimalDigits(value, std::clamp(precision, 1, 17));
  // The exponent is the number of digits before the point, so adding the decimals gives the digits
  // to keep: 1234.567 with two decimals keeps 6 and becomes 1234.57.
  RoundDigitsHalfUp(d, d.exponent + decimals);
  // A value rounded away to zero must not keep the exponent of its lost digits.
  if (d.digits.isEmpty()) d.exponent = 0;
  return d;
}

// Pads with zeros but does not cut: 5 with three digits and a plus sign gives E+005, and -7 with
// none gives E-7.
QString Exponent(int exp, int minDigits, bool plusSign) {
  QString s = QStringLiteral("E");
  if (exp < 0) {
    s += u'-';
    exp = -exp;
  } else if (plusSign) {
    s += u'+';
  }
  QString n = QString::number(exp);
  while (n.size() < minDigits) n.prepend(u'0');
  return s + n;
}

QString GroupThousands(const QString& intDigits, QChar sep) {
  if (sep.isNull()) return intDigits;
  QString out;
  const int n = intDigits.size();
  for (int i = 0; i < n; ++i) {
    // A separator goes in wherever the digits still to come are a multiple of three, so 1234567 is
    // split before the 2 and before the 5.
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += intDigits[i];
  }
  return out;
}

// The fixed text of digits already rounded to `decimals` places.
QString FixedTextOfDigits(const TFloatDigits& d, int decimals, bool thousands, const TFormatSettings& fs) {
  const qsizetype n = d.digits.size();
  QString intPart;
  if (d.exponent > 0) {
    intPart.reserve(d.exponent);
    // Trailing zeros were removed from the digits and are put back here: digits 12 with exponent 4
    // give 1200.
    for (int i = 0; i < d.exponent; ++i) intPart += QLatin1Char(i < n ? d.digits[i] : '0');
  } else {
    intPart = QStringLiteral("0");
  }
  if (thousands) intPart = GroupThousands(intPart, fs.ThousandSeparator);
  QString s;
  s.reserve(intPart.size() + decimals + 2);
  // A negative value that rounds to zero is written without a minus: -0.001 with two decimals is
  // 0.00.
  if (d.negative && !d.digits.isEmpty()) s += u'-';
  s += intPart;
  if (decimals > 0) {
    s += fs.DecimalSeparator;
    // Place k after the point is digit (exponent + k); places before the first digit are 0.
    for (int k = 0; k < decimals; ++k) {
      // For 0.05 the exponent is -1, so the first place has index -1 and gets a 0, and the second
      // has index 0 and gets the 5.
      const qsizetype at = qsizetype(d.exponent) + k;
      s += QLatin1Char(at >= 0 && at < n ? d.digits[at] : '0');
    }
  }
  return s;
}

QString FixedText(double value, int decimals, int precision, bool thousands,
                  const TFormatSettings& fs) {
  return FixedTextOfDigits(FixedDigits(value, decimals, precision), decimals, thousands, fs);
}

}  // namespace

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& fs) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  precision = std::clamp(precision, 1, 18);
  // Digits are taken to 17 places at most, which is enough to tell any two doubles apart. A
  // precision of 18 still counts in the size limits below.
  const TFloatDigits d = DecimalDigits(value, std::min(precision, 17));
  switch (format) {
    case TFloatFormat::ffGeneral: {
      if (d.digits.isEmpty()) return QStringLiteral("0");
      QString digitsText = QString(d.digits);
      QString s;
      // Plain notation holds from 0.0001 (exponent -3) up to as many integer digits as the
      // precision. With 15 digits 0.00001 becomes 1E-5 and 1e15 becomes 1E15.
      if (d.exponent > precision || d.exponent < -3) {
        s = digitsText.left(1);
        if (digitsText.size() > 1) s += fs.DecimalSeparator + digitsText.mid(1);
        s += Exponent(d.exponent - 1, std::clamp(digits, 0, 4), false);
      } else if (d.exponent <= 0) {
        s = QStringLiteral("0") + fs.DecimalSeparator + QString(-d.exponent, u'0') + digitsText;
      } else {
        QString intPart = digitsText.left(d.exponent);
        while (intPart.size() < d.exponent) intPart += u'0';
        s = intPart;
        if (digitsText.size() > d.exponent) s += fs.DecimalSeparator + digitsText.mid(d.exponent);
      }
      return d.negative ? u'-' + s : s;
    }
    case TFloatFormat::ffExponent: {
      // The exponent form shows as many digits as the precision asks for: 1234.5 with precision 5
      // and three exponent digits is 1.2345E+003.
      QString digitsText = QString(d.digits);
      while (digitsText.size() < precision) digitsText += u'0';
      QString s = digitsText.left(1);
      if (precision > 1) s += fs.DecimalSeparator + digitsText.mid(1, precision - 1);
      // Zero has no digits and an exponent of 0, so subtracting one would wrongly show E-001.
      s += Exponent(d.digits.isEmpty() ? 0 : d.exponent - 1, std::clamp(digits, 0, 4), true);
      return d.negative && !d.digits.isEmpty() ? u'-' + s : s;
    }
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
      // The call ends after one step, because the general form with the same precision then writes
      // an exponent.
      if (d.exponent > precision)  // too large for fixed notation
        return FloatToStrF(value, TFloatFormat::ffGeneral, precision, 0, fs);
      digits = std::clamp(digits, 0, 18);
      if (format != TFloatFormat::ffCurrency) {
        // The digits above carry the same precision: rounded to the places, not read again.
        TFloatDigits fixed = d;
        RoundDigitsHalfUp(fixed, fixed.exponent + digits);
        if (fixed.digits.isEmpty()) fixed.exponent = 0;
        return FixedTextOfDigits(fixed, digits, format == TFloatFormat::ffNumber, fs);
      }
      // The amount is made from the absolute value, so the minus can go in front of the currency
      // text and not between it and the number.
      QString amount = FixedText(std::fabs(value), digits, precision, true, fs);
      const QString& cur = fs.CurrencyString;
      QString s;
      switch (fs.CurrencyFormat) {
        case 0: s = cur + amount; break;
        case 1: s = amount + cur; break;
        case 2: s = cur + u' ' + amount; break;
        default: s = amount + u' ' + cur; break;
      }
      // The minus depends on the digits shown, so a small negative amount that reads as zero gets
      // none.
      const bool negative = value < 0 && amount.contains(QRegularExpression(QStringLiteral("[1-9]")));
      return negative ? u'-' + s : s;
    }
  }
  return {};
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStr(double value, const TFormatSettings& settings) {
  // Fifteen digits hide binary noise: the sum of 0.1 and 0.2 reads 0.3.
  return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, settings);
}

QString FloatToStr(double value) { return FloatToStr(value, FormatSettings()); }

QString Format(const QString& format, const TVarRecs& args) {
  return Format(format, args, FormatSettings());
}

// Reads each placeholder in a fixed order: percent sign, index with a colon, minus, width, point
// with precision, type letter. An unknown letter, a missing argument or one of the wrong kind
// throws an EFormatError built from the whole format. Arguments left over are ignored.
QString Format(const QString& format, const TVarRecs& args, const TFormatSettings& fs) {
  QString out;
  out.reserve(format.size() + 16);
  qsizetype argIndex = 0;
  const qsizetype n = format.size();
  // Only builds the error; the throw stands at the place of use, so the compiler knows that the
  // path ends there.
  auto fail = [&]() -> EFormatError { return EFormatError(format); };
  auto nextArg = [&]() -> const TVarRec& {
    if (argIndex >= args.size()) throw fail();
    return args[argIndex++];
  };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = format[i];
    if (c != u'%') {
      out += c;
      continue;
    }
    if (++i >= n) throw fail();
    if (format[i] == u'%') {
      out += u'%';
      continue;
    }
    // Reads a number or "*"; -1 when neither stands here.
    auto readNumber = [&]() -> int {
      if (i < n && format[i] == u'*') {
        ++i;
        // The star uses up an argument, so the value to be written is the one after it.
        const TVarRec& a = nextArg();
        if (!a.IsInteger()) throw fail();
        return int(a.AsInt64());
      }
      int v = -1;
      while (i < n && format[i].isDigit() && format[i].unicode() < 128) {
        v = (v < 0 ? 0 : v) * 10 + (format[i].unicode() - '0');
        // The limit keeps the multiplication far from int overflow and bounds the padding a format
        // can ask for.
        if (v > 100000) throw fail();
        ++i;
      }
      return v;
    };
    int number = readNumber();
    if (i < n && format[i] == u':') {
      ++i;
      if (number < 0) number = 0;
      // The index also moves the running position: after %0:s a plain %s takes argument 1. A colon
      // without a number counts as index 0.
      argIndex = number;
      number = -1;
    }
    bool leftAlign = false;
    // A minus is looked for only while no width has been read; after an index, number was set back
    // to -1 for this reason.
    if (number < 0 && i < n && format[i] == u'-') {
      leftAlign = true;
      ++i;
    }
    // A number that no colon followed was already the width.
    int width = number >= 0 ? number : readNumber();
    int prec = -1;
    if (i < n && format[i] == u'.') {
      ++i;
      prec = readNumber();
      // A point without digits means precision 0 and not the default.
      if (prec < 0) prec = 0;
    }
    if (i >= n) throw fail();
    char16_t type = format[i].unicode();
    if (type >= u'a' && type <= u'z') type = char16_t(type - 32);  // a to z only
    const TVarRec& a = nextArg();
    QString s;
    switch (type) {
      case u'D': {
        if (!a.IsInteger()) throw fail();
        const bool neg = !a.IsUnsigned() && a.AsInt64() < 0;
        // The sign is removed in unsigned arithmetic, because the smallest qint64 has no positive
        // counterpart. The precision adds zeros after the sign: %.4d of -7 gives -0007.
        QString digits = a.IsUnsigned() ? QString::number(a.AsUInt64())
                                        : QString::number(neg ? -(quint64)a.AsInt64() : (quint64)a.AsInt64());
        while (prec > 0 && digits.size() < prec) digits.prepend(u'0');
        s = neg ? u'-' + digits : digits;
        break;
      }
      case u'U': {
        if (!a.IsInteger()) throw fail();
        quint64 v = a.AsUInt64();
        // Negative values that fit 32 bits are shown as 32-bit numbers: -1 gives 4294967295 and
        // not the 64-bit value. Smaller ones keep all 64 bits.
        if (!a.IsUnsigned() && a.AsInt64() < 0 && a.AsInt64() >= std::numeric_limits<qint32>::min())
          v = quint32(qint32(a.AsInt64()));
        s = QString::number(v);
        while (prec > 0 && s.size() < prec) s.prepend(u'0');
        break;
      }
      case u'X': {
        if (!a.IsInteger()) throw fail();
        quint64 v = a.AsUInt64();
        // The same 32-bit rule as for U, so -1 gives FFFFFFFF.
        if (!a.IsUnsigned() && a.AsInt64() < 0 && a.AsInt64() >= std::numeric_limits<qint32>::min())
          v = quint32(qint32(a.AsInt64()));
        s = QString::number(v, 16).toUpper();
        while (prec > 0 && s.size() < prec) s.prepend(u'0');
        break;
      }
      case u'E':
        // Integers are accepted here and in the other floating-point types, since AsDouble
        // converts them.
        if (a.IsString() || a.IsBoolean()) throw fail();
        s = FloatToStrF(a.AsDouble(), TFloatFormat::ffExponent, prec < 0 ? 15 : prec, 3, fs);
        break;
      case u'F':
        if (a.IsString() || a.IsBoolean()) throw fail();
        s = FloatToStrF(a.AsDouble(), TFloatFormat::ffFixed, 18, prec < 0 ? 2 : prec, fs);
        break;
      case u'G':
        if (a.IsString() || a.IsBoolean()) throw fail();
        s = FloatToStrF(a.AsDouble(), TFloatFormat::ffGeneral, prec < 0 ? 15 : prec, 0, fs);
        break;
      case u'N':
        if (a.IsString() || a.IsBoolean()) throw fail();
        s = FloatToStrF(a.AsDouble(), TFloatFormat::ffNumber, 18, prec < 0 ? 2 : prec, fs);
        break;
      case u'M':
        if (a.IsString() || a.IsBoolean()) throw fail();
        s = FloatToStrF(a.AsDouble(), TFloatFormat::ffCurrency, 18,
                        prec < 0 ? fs.CurrencyDecimals : prec, fs);
        break;
      case u'P':
        if (!a.IsInteger()) throw fail();
        s = QStringLiteral("%1").arg(a.AsUInt64(), 16, 16, QChar(u'0')).toUpper();
        break;
      case u'S':
        if (a.IsString()) {
          s = a.AsString();
        } else if (a.IsInteger()) {
          s = a.IsUnsigned() ? QString::number(a.AsUInt64()) : QString::number(a.AsInt64());
        } else if (a.IsFloat()) {
          s = FloatToStr(a.AsDouble(), fs);
        } else {
          throw fail();
        }
        // The cut applies to numbers as well: %.2s of 1234 gives 12.
        if (prec >= 0 && s.size() > prec) s.truncate(prec);
        break;
      default:
        throw fail();
    }
    // The width is a minimum; longer text is not shortened.
    if (width > s.size()) {
      const QString pad(width - s.size(), u' ');
      s = leftAlign ? s + pad : pad + s;
    }
    out += s;
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// FormatFloat

namespace {

// One section of a picture and what a first pass learns from it, so that ApplySection knows the
// digit counts before it writes. The picture #,##0.0# has four integer placeholders with at least
// one digit, two decimal ones with at least one digit, and grouping.
struct TPatternSection {
  QString text;
  int intPlaceholders = 0;
  int minIntDigits = 0;
  int fracPlaceholders = 0;
  int minFracDigits = 0;
  bool thousands = false;
  bool scientific = false;
  bool expPlus = false;
  int expDigits = 0;
};

QStringList SplitSections(const QString& format) {
  QStringList sections;
  QString current;
  QChar quote;
  for (QChar c : format) {
    // A semicolon inside quotes does not split. The quotes stay in the section, because both later
    // passes need them to recognise literal text.
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (c == u';') {
      sections << current;
      current.clear();
      continue;
    }
    current += c;
  }
  // The last section is added even when it is empty, so the result has at least one entry.
  sections << current;
  return sections;
}

TPatternSection AnalyseSection(const QString& text) {
  TPatternSection sec;
  sec.text = text;
  QChar quote;
  bool afterPoint = false;
  int firstIntZero = -1;
  int lastFracZero = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!quote.isNull()) {
      // Placeholders and marks inside quotes are plain text and are not counted.
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (c == u'0' || c == u'#') {
      if (afterPoint) {
        if (c == u'0') lastFracZero = sec.fracPlaceholders;
        ++sec.fracPlaceholders;
      } else {
        if (c == u'0' && firstIntZero < 0) firstIntZero = sec.intPlaceholders;
        ++sec.intPlaceholders;
      }
    } else if (c == u'.' && !afterPoint) {
      afterPoint = true;
    } else if (c == u',' && !afterPoint) {
      sec.thousands = true;
    } else if ((c == u'E' || c == u'e') && i + 1 < text.size() &&
               (text[i + 1] == u'+' || text[i + 1] == u'-')) {
      sec.scientific = true;
      sec.expPlus = text[i + 1] == u'+';
      qsizetype j = i + 2;
      while (j < text.size() && text[j] == u'0') ++j;
      // Zeros after the sign set the least number of exponent digits, four at most. The loop stops
      // here, so placeholders after the exponent do not count.
      sec.expDigits = std::min<int>(int(j - i - 2), 4);
      break;
    }
  }
  // From the first 0 up to the point every placeholder demands a digit: #0## demands three. After
  // the point it is every placeholder up to the last 0.
  sec.minIntDigits = firstIntZero < 0 ? 0 : sec.intPlaceholders - firstIntZero;
  sec.minFracDigits = lastFracZero + 1;
  return sec;
}

QString ApplySection(const TPatternSection& sec, double absValue, bool& allZero,
                     const TFormatSettings& fs) {
  QString intDigits;
  QString fracDigits;
  int exponent = 0;
  if (sec.scientific) {
    const int intP = std::max(1, sec.intPlaceholders);
    TFloatDigits d = DecimalDigits(absValue, 15);
    // The integer placeholders set how many digits stand before the point: 12345 with 0.00E+00
    // keeps 123, and the exponent is 5 - 1, which gives 1.23E+04.
    RoundDigitsHalfUp(d, intP + sec.fracPlaceholders);
    QString digits = QString(d.digits);
    // Zero has no digits and keeps the exponent 0.
    if (!digits.isEmpty()) exponent = d.exponent - intP;
    while (digits.size() < intP + sec.fracPlaceholders) digits += u'0';
    intDigits = digits.left(intP);
    fracDigits = digits.mid(intP);
    int lead = 0;
    while (lead < intDigits.size() - std::max(1, sec.minIntDigits) && intDigits[lead] == u'0') ++lead;
    intDigits = intDigits.mid(lead);
  } else {
    const TFloatDigits d = FixedDigits(absValue, sec.fracPlaceholders, 15);
    const QString digits = QString(d.digits);
    if (d.exponent > 0) {
      intDigits = digits.left(d.exponent);
      while (intDigits.size() < d.exponent) intDigits += u'0';
      fracDigits = digits.mid(d.exponent);
    } else {
      // Below 1 the integer part stays empty unless the picture demands a digit, so 0.5 with #.00
      // gives .50.
      fracDigits = QString(-d.exponent, u'0') + digits;
    }
    while (fracDigits.size() < sec.fracPlaceholders) fracDigits += u'0';
    fracDigits.truncate(sec.fracPlaceholders);
  }
  // Tested before optional zeros are trimmed, on the rounded digits; FormatFloat uses it to leave
  // out the minus.
  allZero = !QString(intDigits + fracDigits).contains(QRegularExpression(QStringLiteral("[1-9]")));
  while (intDigits.size() < sec.minIntDigits) intDigits.prepend(u'0');
  while (fracDigits.size() > sec.minFracDigits && fracDigits.endsWith(u'0')) fracDigits.chop(1);

  QString out;
  const int L = int(intDigits.size());
  auto emitInt = [&](int i) {
    out += intDigits[i];
    // The separator follows a digit when a multiple of three digits is still to come, wherever the
    // comma stood in the picture.
    const int right = L - 1 - i;
    if (sec.thousands && right > 0 && right % 3 == 0) out += fs.ThousandSeparator;
  };
  int intK = 0;
  int fracK = 0;
  bool afterPoint = false;
  QChar quote;
  const QString& t = sec.text;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      else out += c;
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (c == u'0' || c == u'#') {
      if (afterPoint) {
        if (fracK < fracDigits.size()) out += fracDigits[fracK];
        ++fracK;
        continue;
      }
      if (intK == 0) {
        // Digits for which there are no placeholders are written at the first one, so none is
        // lost: 12345 with a single 0 writes 1234 here and the 5 below.
        for (int j = 0; j < L - sec.intPlaceholders; ++j) emitInt(j);
      }
      // Placeholders line up with the digits from the right. With ### and the value 7 the
      // positions are -2, -1 and 0, so only the last one writes.
      const int pos = intK - (sec.intPlaceholders - L);
      if (pos >= 0) emitInt(pos);
      ++intK;
    } else if (c == u'.' && !afterPoint) {
      afterPoint = true;
      if (intK == 0) {  // no integer placeholders: the integer digits stand before the point
        for (int j = 0; j < L; ++j) emitInt(j);
        intK = -1;
      }
      // The separator goes away with the last decimal: 3 with 0.## gives 3.
      if (!fracDigits.isEmpty()) out += fs.DecimalSeparator;
    } else if (c == u',' && !afterPoint) {
      // grouping is marked, not copied
    } else if (sec.scientific && (c == u'E' || c == u'e') && i + 1 < t.size() &&
               (t[i + 1] == u'+' || t[i + 1] == u'-')) {
      out += c;
      // A negative exponent shows its minus with either sign in the picture; the plus appears only
      // when the picture has one.
      if (exponent < 0) out += u'-';
      else if (sec.expPlus) out += u'+';
      QString e = QString::number(std::abs(exponent));
      while (e.size() < sec.expDigits) e.prepend(u'0');
      out += e;
      // Steps over the sign and the zeros of the picture, which the padded exponent has already
      // covered.
      i += 1;
      while (i + 1 < t.size() && t[i + 1] == u'0') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

QString FormatFloat(const QString& format, double value, const TFormatSettings& fs) {
  if (std::isnan(value) || std::isinf(value) || format.isEmpty())
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, fs);
  const QStringList sections = SplitSections(format);
  QString chosen = sections[0];
  bool writeMinus = value < 0;
  // The second section has to show the sign in its own way: -5 with 0;(0) gives (5). When it is
  // empty the first section is used with a minus.
  if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
    chosen = sections[1];
    // The third section is for a value of exactly zero; one that merely rounds to zero stays with
    // its own section.
    writeMinus = false;
  } else if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty()) {
    chosen = sections[2];
  }
  if (chosen.isEmpty()) return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, fs);
  const TPatternSection sec = AnalyseSection(chosen);
  if (!sec.scientific && std::fabs(value) >= 1e18)  // beyond the fixed digits: general form
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, fs);
  bool allZero = false;
  const QString s = ApplySection(sec, std::fabs(value), allZero, fs);
  // No minus before digits that are all zero: -0.001 with 0.00 gives 0.00.
  return writeMinus && !allZero ? u'-' + s : s;
}

QString FormatFloat(const QString& format, double value) {
  return FormatFloat(format, value, FormatSettings());
}

bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& fs) {
  return TryStrToFloat(QStringView(text), value, fs.DecimalSeparator, false);
}

// On failure the function returns false and leaves value untouched. It checks the whole text by
// hand first, so that only plain digits, one separator and an exponent reach the conversion.
bool TryStrToFloat(QStringView text, double& value, QChar decimalSeparator, bool commaAsPoint) {
  // A text whose first and last characters are visible ASCII (no space of any kind) is its own
  // trimmed text: a stored number nearly always is, and is read without the trimming call.
  const auto visibleAscii = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; };
  const QStringView t =
      !text.isEmpty() && visibleAscii(text.front()) && visibleAscii(text.back()) ? text : text.trimmed();
  qsizetype i = 0;
  const qsizetype n = t.size();
  bool negative = false;
  if (i < n && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
  const qsizetype start = i;  // the number after its sign
  int mantissaDigits = 0;
  auto isDigit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
  quint64 mantissa = 0;  // the digits as a whole number while there are at most 15 of them
  int fractionDigits = 0;
  while (isDigit(i)) {
    // Digits after the fifteenth are counted but not added, which keeps the number exact; the
    // count then sends the text down the general path.
    if (mantissaDigits < 15) mantissa = mantissa * 10 + quint64(t[i].unicode() - u'0');
    ++i;
    ++mantissaDigits;
  }
  // The comma is turned into a point before the comparison, so commaAsPoint has an effect only
  // when the decimal separator is a point.
  const QChar separator = i < n && commaAsPoint && t[i] == u',' ? QChar(u'.') : (i < n ? t[i] : QChar());
  qsizetype point = -1;  // where the decimal separator stands
  if (i < n && separator == decimalSeparator) {
    point = i++;
    while (isDigit(i)) {
      if (mantissaDigits < 15) {
        mantissa = mantissa * 10 + quint64(t[i].unicode() - u'0');
        ++fractionDigits;
      }
      ++i;
      ++mantissaDigits;
    }
  }
  // One digit on either side of the separator is enough: ".5" and "5." pass, while an empty text,
  // a lone sign or a lone separator fails.
  if (mantissaDigits == 0) return false;
  bool negativeExponent = false;
  const bool hasExponent = i < n && (t[i] == u'E' || t[i] == u'e');
  if (hasExponent) {
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) negativeExponent = t[i++] == u'-';
    if (!isDigit(i)) return false;
    while (isDigit(i)) ++i;
  }
  // Characters left over make the text invalid, which includes thousands separators.
  if (i != n) return false;
  // A plain decimal of at most 15 digits (a depth, a share) is its whole digits divided by a
  // power of ten: both are exact doubles and the division rounds once, so the value is the
  // one from_chars reads, without its general path.
  if (!hasExponent && mantissaDigits <= 15) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // "-12.50" has the whole digits 1250 and two decimals, so 1250 / 100 gives 12.5 and then
    // -12.5.
    value = negative ? -(double(mantissa) / kPowers[fractionDigits]) : double(mantissa) / kPowers[fractionDigits];
    return true;
  }
  // The general reader gets the number's characters (all of them checked above: digits, the
  // separator as ".", the exponent mark and its sign), written out only on this path.
  QVarLengthArray<char, 64> plain;  // number texts are short: no allocation for them
  plain.reserve(n - start);
  // Copying starts after the sign, because from_chars does not accept a plus.
  for (qsizetype k = start; k < n; ++k) plain.append(k == point ? '.' : char(t[k].unicode()));
  double v = 0;
  const auto [ptr, ec] = std::from_chars(plain.constData(), plain.constData() + plain.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports too large and too small with the same code, so the sign of the exponent
    // decides: 1E999 is refused and 1E-999 reads as 0.
    if (!negativeExponent) return false;
    v = 0;  // underflow
  } else if (ec != std::errc() || ptr != plain.constData() + plain.size()) {
    return false;
  }
  value = negative ? -v : v;
  return true;
}

qint64 Round(double value) {
  if (!std::isfinite(value)) throw EInvalidOp();
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4,
  // unlike the half-up rule of the text functions.
  const double r = std::nearbyint(value);
  // The bounds differ on purpose: -2^63 fits a qint64 and 2^63 does not. The conversion of a value
  // outside the range would be undefined.
  if (r >= 9223372036854775808.0 || r < -9223372036854775808.0) throw EInvalidOp();
  return qint64(r);
}

bool TryRoundToInt32(double value, qint32& result) {
  if (!std::isfinite(value)) return false;
  const double r = std::nearbyint(value);
  // The range is tested after rounding, so 2147483647.4 still fits and 2147483647.5 does not. The
  // result is written only on success.
  if (r > 2147483647.0 || r < -2147483648.0) return false;
  result = qint32(r);
  return true;
}

// The digit is a power of ten: RoundTo(1234, 2) gives 1200, and RoundTo(0.125, -2) scales to 12.5,
// rounds to the even 12 and gives 0.12. The scaled value must fit a qint64, or Round throws.
double RoundTo(double value, int digit) {
  if (!std::isfinite(value) || digit < -37 || digit > 37) throw EInvalidOp();
  if (digit < 0) {
    // Negative digits multiply by 100 where a division by 0.01 would bring in a factor that no
    // double holds exactly.
    const double factor = std::pow(10.0, -digit);
    return double(Round(value * factor)) / factor;
  }
  const double factor = std::pow(10.0, digit);
  return double(Round(value / factor)) * factor;
}

bool SameValue(double a, double b, double epsilon) {
  // An epsilon of 0 asks for a tolerance that grows with the smaller magnitude, but not below
  // 1e-12: around 1000000 it is about 0.000001.
  if (epsilon == 0) epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
  return a > b ? (a - b) <= epsilon : (b - a) <= epsilon;
}
