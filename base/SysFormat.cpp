#include "base/SysFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <QRegularExpression>

qint64 TVarRec::AsInt64() const {
  if (auto p = std::get_if<qint64>(&v_)) return *p;
  if (auto p = std::get_if<quint64>(&v_)) return qint64(*p);
  if (auto p = std::get_if<bool>(&v_)) return *p ? 1 : 0;
  return 0;
}

quint64 TVarRec::AsUInt64() const {
  if (auto p = std::get_if<quint64>(&v_)) return *p;
  return quint64(AsInt64());
}

double TVarRec::AsDouble() const {
  if (auto p = std::get_if<double>(&v_)) return *p;
  if (auto p = std::get_if<quint64>(&v_)) return double(*p);
  return double(AsInt64());
}

EFormatError::EFormatError(QString format)
    : format_(std::move(format)),
      what_(QByteArray("Format '") + format_.toUtf8() + "' invalid or incompatible with argument") {}

namespace {

// The decimal digits of a value rounded to `precision` significant digits:
// value = 0.d1d2d3... * 10^exponent (the original's float record convention).
struct TFloatDigits {
  bool negative = false;
  QByteArray digits;  // without trailing zeros; empty for zero
  int exponent = 0;
};

TFloatDigits DecimalDigits(double value, int precision) {
  TFloatDigits r;
  r.negative = std::signbit(value);
  if (value == 0) return r;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
  // buf: d.ddddde[+-]xx
  const char* p = buf;
  QByteArray digits;
  while (*p && *p != 'e') {
    if (*p != '.') digits.append(*p);
    ++p;
  }
  const int exp10 = std::atoi(p + 1);
  while (!digits.isEmpty() && digits.endsWith('0')) digits.chop(1);
  r.digits = digits;
  r.exponent = exp10 + 1;
  return r;
}

// Digits rounded to `decimals` places after the decimal point (for the fixed formats).
TFloatDigits FixedDigits(double value, int decimals) {
  TFloatDigits r;
  r.negative = std::signbit(value);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(value));
  QByteArray text(buf);
  const int dot = text.indexOf('.');
  QByteArray intPart = dot < 0 ? text : text.left(dot);
  QByteArray frac = dot < 0 ? QByteArray() : text.mid(dot + 1);
  int lead = 0;
  while (lead < intPart.size() && intPart[lead] == '0') ++lead;
  intPart = intPart.mid(lead);
  QByteArray all = intPart + frac;
  r.exponent = intPart.size();
  if (intPart.isEmpty()) {
    int z = 0;
    while (z < all.size() && all[z] == '0') ++z;
    all = all.mid(z);
    r.exponent = -z;
  }
  while (!all.isEmpty() && all.endsWith('0')) all.chop(1);
  r.digits = all;
  return r;
}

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
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += intDigits[i];
  }
  return out;
}

QString FixedText(double value, int decimals, bool thousands, const TFormatSettings& fs) {
  const TFloatDigits d = FixedDigits(value, decimals);
  QString digits = QString::fromLatin1(d.digits);
  QString intPart;
  QString frac;
  if (d.exponent > 0) {
    intPart = digits.left(d.exponent);
    while (intPart.size() < d.exponent) intPart += u'0';
    frac = digits.mid(d.exponent);
  } else {
    intPart = QStringLiteral("0");
    frac = QString(-d.exponent, u'0') + digits;
  }
  while (frac.size() < decimals) frac += u'0';
  frac.truncate(decimals);
  if (thousands) intPart = GroupThousands(intPart, fs.ThousandSeparator);
  QString s = intPart;
  if (decimals > 0) s += fs.DecimalSeparator + frac;
  if (d.negative && !d.digits.isEmpty()) s.prepend(u'-');
  return s;
}

}  // namespace

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& fs) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  precision = std::clamp(precision, 1, 18);
  const TFloatDigits d = DecimalDigits(value, std::min(precision, 17));
  switch (format) {
    case TFloatFormat::ffGeneral: {
      if (d.digits.isEmpty()) return QStringLiteral("0");
      QString digitsText = QString::fromLatin1(d.digits);
      QString s;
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
      QString digitsText = QString::fromLatin1(d.digits);
      while (digitsText.size() < precision) digitsText += u'0';
      QString s = digitsText.left(1);
      if (precision > 1) s += fs.DecimalSeparator + digitsText.mid(1, precision - 1);
      s += Exponent(d.digits.isEmpty() ? 0 : d.exponent - 1, std::clamp(digits, 0, 4), true);
      return d.negative && !d.digits.isEmpty() ? u'-' + s : s;
    }
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
      if (d.exponent > precision)  // too large for fixed notation
        return FloatToStrF(value, TFloatFormat::ffGeneral, precision, 0, fs);
      digits = std::clamp(digits, 0, 18);
      if (format != TFloatFormat::ffCurrency)
        return FixedText(value, digits, format == TFloatFormat::ffNumber, fs);
      QString amount = FixedText(std::fabs(value), digits, true, fs);
      const QString& cur = fs.CurrencyString;
      QString s;
      switch (fs.CurrencyFormat) {
        case 0: s = cur + amount; break;
        case 1: s = amount + cur; break;
        case 2: s = cur + u' ' + amount; break;
        default: s = amount + u' ' + cur; break;
      }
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
  return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, settings);
}

QString FloatToStr(double value) { return FloatToStr(value, FormatSettings()); }

QString Format(const QString& format, const TVarRecs& args) {
  return Format(format, args, FormatSettings());
}

QString Format(const QString& format, const TVarRecs& args, const TFormatSettings& fs) {
  QString out;
  out.reserve(format.size() + 16);
  qsizetype argIndex = 0;
  const qsizetype n = format.size();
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
        const TVarRec& a = nextArg();
        if (!a.IsInteger()) throw fail();
        return int(a.AsInt64());
      }
      int v = -1;
      while (i < n && format[i].isDigit() && format[i].unicode() < 128) {
        v = (v < 0 ? 0 : v) * 10 + (format[i].unicode() - '0');
        if (v > 100000) throw fail();
        ++i;
      }
      return v;
    };
    int number = readNumber();
    if (i < n && format[i] == u':') {
      ++i;
      if (number < 0) number = 0;
      argIndex = number;
      number = -1;
    }
    bool leftAlign = false;
    if (number < 0 && i < n && format[i] == u'-') {
      leftAlign = true;
      ++i;
    }
    int width = number >= 0 ? number : readNumber();
    int prec = -1;
    if (i < n && format[i] == u'.') {
      ++i;
      prec = readNumber();
      if (prec < 0) prec = 0;
    }
    if (i >= n) throw fail();
    const char16_t type = format[i].toUpper().unicode();
    const TVarRec& a = nextArg();
    QString s;
    switch (type) {
      case u'D': {
        if (!a.IsInteger()) throw fail();
        const bool neg = !a.IsUnsigned() && a.AsInt64() < 0;
        QString digits = a.IsUnsigned() ? QString::number(a.AsUInt64())
                                        : QString::number(neg ? -(quint64)a.AsInt64() : (quint64)a.AsInt64());
        while (prec > 0 && digits.size() < prec) digits.prepend(u'0');
        s = neg ? u'-' + digits : digits;
        break;
      }
      case u'U': {
        if (!a.IsInteger()) throw fail();
        quint64 v = a.AsUInt64();
        if (!a.IsUnsigned() && a.AsInt64() < 0 && a.AsInt64() >= std::numeric_limits<qint32>::min())
          v = quint32(qint32(a.AsInt64()));
        s = QString::number(v);
        while (prec > 0 && s.size() < prec) s.prepend(u'0');
        break;
      }
      case u'X': {
        if (!a.IsInteger()) throw fail();
        quint64 v = a.AsUInt64();
        if (!a.IsUnsigned() && a.AsInt64() < 0 && a.AsInt64() >= std::numeric_limits<qint32>::min())
          v = quint32(qint32(a.AsInt64()));
        s = QString::number(v, 16).toUpper();
        while (prec > 0 && s.size() < prec) s.prepend(u'0');
        break;
      }
      case u'E':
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
        if (prec >= 0 && s.size() > prec) s.truncate(prec);
        break;
      default:
        throw fail();
    }
    if (width > s.size()) {
      const QString pad(width - s.size(), u' ');
      s = leftAlign ? s + pad : pad + s;
    }
    out += s;
  }
  return out;
}
