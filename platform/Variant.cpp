/*
 * Converts a typed value to integers, floating point, dates, booleans, text and bytes, and
 * compares two such values. Each As method switches on FType and reads the member that type uses:
 * FData.u for unsigned integers, FData.i for signed ones, FData.d for doubles and dates, FText and
 * FBytes for the rest. Strings go through the Parse helpers, which do not depend on the system's
 * locale, and doubles through the Round helpers. What cannot be converted ends in EVariantError,
 * which names the source and target types.
 */
#include "platform/Variant.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <limits>

namespace {

bool IsAsciiBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Keeps the half-open range from a to b; a text of blanks only comes out empty. Other Unicode
// spaces, such as the no-break space, are not trimmed.
QString TrimBlanks(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && IsAsciiBlank(s[a])) ++a;
  while (b > a && IsAsciiBlank(s[b - 1])) --b;
  return s.mid(a, b - a);
}

// Letters A to Z only, whatever the locale.
bool SameTextAZ(const QString& a, const char* b) {
  const QByteArray bb(b);
  if (a.size() != bb.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a[i].unicode();
    char16_t y = char16_t(bb[i]);
    if (x >= u'a' && x <= u'z') x = char16_t(x - 32);
    if (y >= u'a' && y <= u'z') y = char16_t(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Accepts one optional sign and digits: " +12 " gives 12, while a lone "-" and "1.0" are refused.
// A number beyond 64 bits, such as 9223372036854775808, fails in toLongLong, and callers may then
// try another reading.
bool ParseInt64(const QString& text, qint64& out) {
  const QString s = TrimBlanks(text);
  if (s.isEmpty()) return false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c.unicode() >= u'0' && c.unicode() <= u'9') continue;
    if (i == 0 && (c == u'-' || c == u'+') && s.size() > 1) continue;
    return false;
  }
  bool ok = false;
  out = s.toLongLong(&ok, 10);
  return ok;
}

// A minus sign is refused even before 0; callers hand such text to ParseInt64 instead. Only one
// plus is removed, so "++5" fails at the second.
bool ParseUInt64(const QString& text, quint64& out) {
  QString s = TrimBlanks(text);
  if (s.startsWith(u'+')) s.remove(0, 1);
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c.unicode() < u'0' || c.unicode() > u'9') return false;
  bool ok = false;
  out = s.toULongLong(&ok, 10);
  return ok;
}

// The pattern decides the form before any conversion: "5.", ".5" and "1e3" pass, while "1,5" and
// hexadecimal do not. An empty text matches nothing and is refused.
bool ParseDouble(const QString& text, double& out) {
  static const QRegularExpression kNumber(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  const QString s = TrimBlanks(text);
  if (kNumber.match(s).hasMatch()) {
    bool ok = false;
    out = QLocale::c().toDouble(s, &ok);
    if (ok) return true;
    // Beyond the range of a double: refused rather than read as infinity.
    return false;
  }
  // These are the spellings VarFloatToStr writes, so such values can be read back from their text.
  // They are matched in any letter case; "+INF" is not among them.
  if (SameTextAZ(s, "NAN")) { out = std::numeric_limits<double>::quiet_NaN(); return true; }
  if (SameTextAZ(s, "INF")) { out = std::numeric_limits<double>::infinity(); return true; }
  if (SameTextAZ(s, "-INF")) { out = -std::numeric_limits<double>::infinity(); return true; }
  return false;
}

// Rounds halves to the even neighbour; false when the result does not fit 64 bits.
bool RoundToInt64(double v, qint64& out) {
  if (!std::isfinite(v)) return false;
  const double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
  // The limits are -2^63 and 2^63, both exact as doubles. The largest qint64, 2^63 - 1, is not, so
  // the upper test has to exclude 2^63 itself with >=.
  if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return false;
  out = qint64(r);
  return true;
}

bool RoundToUInt64(double v, quint64& out) {
  if (!std::isfinite(v)) return false;
  const double r = std::nearbyint(v);
  // Handles 0 up to just below 2^64. For -0.4 the rounded value is -0.0, which passes r >= 0 and
  // gives 0.
  if (r >= 0 && r < 18446744073709551616.0) {
    out = quint64(r);
    return true;
  }
  // Reached by negative values and by those of 2^64 or more. RoundToInt64 refuses the large ones;
  // -1.0 becomes 18446744073709551615.
  qint64 s = 0;
  if (!RoundToInt64(v, s)) return false;
  out = quint64(s);  // a negative value keeps its low bits
  return true;
}

bool ParseDateTime(const QString& text, TDateTime& out) {
  static const QRegularExpression kDate(QStringLiteral(
      "^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?)?$"));
  const QString s = TrimBlanks(text);
  const auto m = kDate.match(s);
  if (m.hasMatch()) {
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Text shaped like a date but naming no real day, such as 2023-02-30, fails here and is not
    // tried as a number.
    if (!d.isValid()) return false;
    QTime t(0, 0);
    if (m.capturedLength(4) > 0) {
      // The fraction is padded on the right, so .5 means 500 ms and .05 means 50 ms. A missing
      // fraction becomes 000, and missing seconds convert to 0.
      QString ms = m.captured(7);
      while (ms.size() < 3) ms.append(u'0');
      t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms.toInt());
      if (!t.isValid()) return false;
    }
    out = QDateTimeToDateTime(QDateTime(d, t));
    return true;
  }
  // Anything else is read as a plain number in the day count a TDateTime holds; NAN and INF parse
  // as numbers but are no dates.
  return ParseDouble(s, out) && std::isfinite(out);
}

}  // namespace

QString VarTypeName(TVarType type) {
  switch (type) {
    case TVarType::varEmpty: return QStringLiteral("Empty");
    case TVarType::varNull: return QStringLiteral("Null");
    case TVarType::varBoolean: return QStringLiteral("Boolean");
    case TVarType::varByte: return QStringLiteral("Byte");
    case TVarType::varSmallint: return QStringLiteral("SmallInt");
    case TVarType::varInteger: return QStringLiteral("Integer");
    case TVarType::varWord: return QStringLiteral("Word");
    case TVarType::varLongWord: return QStringLiteral("LongWord");
    case TVarType::varUInt64: return QStringLiteral("UInt64");
    case TVarType::varInt64: return QStringLiteral("Int64");
    case TVarType::varDouble: return QStringLiteral("Double");
    case TVarType::varDate: return QStringLiteral("Date");
    case TVarType::varString: return QStringLiteral("String");
    case TVarType::varByteArray: return QStringLiteral("Array Byte");
  }
  // With no default in the switch, compilers can warn when a new type lacks a name. Only a value
  // outside the listed ones gets here.
  return QStringLiteral("Unknown");
}

// Null to Int64 reads "Could not convert variant of type (Null) into type (Int64)".
EVariantError::EVariantError(TVarType from, TVarType to) : FFrom(from), FTo(to) {
  FWhat = QStringLiteral("Could not convert variant of type (%1) into type (%2)")
              .arg(VarTypeName(from), VarTypeName(to))
              .toUtf8();
}

TVariant TVariant::Null() {
  TVariant v;
  v.FType = TVarType::varNull;
  return v;
}

TVariant TVariant::FromByteArray(const QByteArray& value) {
  TVariant v;
  v.FType = TVarType::varByteArray;
  v.FBytes = value;
  return v;
}

// Only Empty turns into an empty array. Strings are not converted, since that would need a choice
// of encoding, and fail as Null does.
QByteArray TVariant::AsByteArray() const {
  if (FType == TVarType::varByteArray) return FBytes;
  if (FType == TVarType::varEmpty) return {};
  throw EVariantError(FType, TVarType::varByteArray);
}

// The constructor stores the number as for a double; only the type tag sets a date apart, which is
// why AsDouble reads both alike.
TVariant TVariant::FromDateTime(TDateTime value) {
  TVariant v(value);
  v.FType = TVarType::varDate;
  return v;
}

// Boolean counts as ordinal, a date does not.
bool TVariant::IsOrdinal() const {
  switch (FType) {
    case TVarType::varBoolean:
    case TVarType::varByte:
    case TVarType::varSmallint:
    case TVarType::varInteger:
    case TVarType::varWord:
    case TVarType::varLongWord:
    case TVarType::varUInt64:
    case TVarType::varInt64: return true;
    default: return false;
  }
}

qint64 TVariant::AsInt64() const {
  switch (FType) {
    case TVarType::varEmpty: return 0;
    // True is -1, all bits set, in every numeric conversion here.
    case TVarType::varBoolean: return FData.b ? -1 : 0;
    case TVarType::varByte:
    case TVarType::varWord:
    case TVarType::varLongWord:
    case TVarType::varUInt64: return qint64(FData.u);  // low 64 bits
    case TVarType::varSmallint:
    case TVarType::varInteger:
    case TVarType::varInt64: return FData.i;
    case TVarType::varDouble:
    case TVarType::varDate: {
      qint64 r = 0;
      if (RoundToInt64(FData.d, r)) return r;
      break;
    }
    case TVarType::varString: {
      qint64 r = 0;
      // Exact readings come before the one through double, which holds whole numbers exactly only
      // up to 2^53: 9007199254740993 would otherwise come back as 9007199254740992.
      // "18446744073709551615" passes as unsigned and gives -1, "2.5" goes through double and
      // gives 2, and "1e20" fits nowhere and throws.
      if (ParseInt64(FText, r)) return r;
      quint64 u = 0;
      if (ParseUInt64(FText, u)) return qint64(u);
      double d = 0;
      if (ParseDouble(FText, d) && RoundToInt64(d, r)) return r;
      break;
    }
    case TVarType::varNull:
    case TVarType::varByteArray: break;
  }
  throw EVariantError(FType, TVarType::varInt64);
}

quint64 TVariant::AsUInt64() const {
  switch (FType) {
    case TVarType::varDouble:
    case TVarType::varDate: {
      quint64 r = 0;
      if (RoundToUInt64(FData.d, r)) return r;
      throw EVariantError(FType, TVarType::varUInt64);
    }
    case TVarType::varString: {
      quint64 u = 0;
      // Unsigned is tried first here, so the upper half of the range stays exact. "-1" then passes
      // as signed and gives 18446744073709551615.
      if (ParseUInt64(FText, u)) return u;
      qint64 r = 0;
      if (ParseInt64(FText, r)) return quint64(r);
      double d = 0;
      if (ParseDouble(FText, d) && RoundToUInt64(d, u)) return u;
      throw EVariantError(FType, TVarType::varUInt64);
    }
    case TVarType::varNull:
    // Thrown here and not left to AsInt64, whose error would name Int64 as the target.
    case TVarType::varByteArray: throw EVariantError(FType, TVarType::varUInt64);
    // The way through qint64 keeps all 64 bits, so large unsigned values come back unchanged, and
    // True becomes 18446744073709551615.
    default: return quint64(AsInt64());
  }
}

double TVariant::AsDouble() const {
  switch (FType) {
    case TVarType::varEmpty: return 0;
    case TVarType::varBoolean: return FData.b ? -1 : 0;
    case TVarType::varByte:
    case TVarType::varWord:
    case TVarType::varLongWord:
    // Integers beyond 2^53 may be rounded to the nearest double.
    case TVarType::varUInt64: return double(FData.u);
    case TVarType::varSmallint:
    case TVarType::varInteger:
    case TVarType::varInt64: return double(FData.i);
    case TVarType::varDouble:
    case TVarType::varDate: return FData.d;
    case TVarType::varString: {
      double d = 0;
      if (ParseDouble(FText, d)) return d;
      break;
    }
    case TVarType::varNull:
    case TVarType::varByteArray: break;
  }
  throw EVariantError(FType, TVarType::varDouble);
}

TDateTime TVariant::AsDateTime() const {
  // Strings need their own path: AsDouble would refuse "2024-01-31".
  if (FType == TVarType::varString) {
    TDateTime d = 0;
    if (ParseDateTime(FText, d)) return d;
    throw EVariantError(FType, TVarType::varDate);
  }
  // Checked before AsDouble so that the error names Date, not Double. Empty passes on and gives 0.
  if (FType == TVarType::varNull || FType == TVarType::varByteArray)
    throw EVariantError(FType, TVarType::varDate);
  return AsDouble();
}

bool TVariant::AsBoolean() const {
  switch (FType) {
    case TVarType::varEmpty: return false;
    case TVarType::varBoolean: return FData.b;
    case TVarType::varByte:
    case TVarType::varWord:
    case TVarType::varLongWord:
    case TVarType::varUInt64: return FData.u != 0;
    case TVarType::varSmallint:
    case TVarType::varInteger:
    case TVarType::varInt64: return FData.i != 0;
    case TVarType::varDouble:
    case TVarType::varDate: return FData.d != 0;  // NaN is not 0
    case TVarType::varString: {
      // The words come first, then numbers: "0.0" is false, "2" and "NAN" are true. An empty
      // string or a word such as "yes" throws.
      const QString s = TrimBlanks(FText);
      if (SameTextAZ(s, "TRUE")) return true;
      if (SameTextAZ(s, "FALSE")) return false;
      double d = 0;
      if (ParseDouble(s, d)) return d != 0;
      break;
    }
    case TVarType::varNull:
    case TVarType::varByteArray: break;
  }
  throw EVariantError(FType, TVarType::varBoolean);
}

QString VarFloatToStr(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  // Also catches -0.0, which would otherwise print with a sign.
  if (value == 0) return QStringLiteral("0");
  // 15 significant digits, then the choice between fixed and exponent form.
  const QString e = QString::number(value, 'e', 14);  // "-d.dddddddddddddde+XX"
  const qsizetype ePos = e.indexOf(u'e');
  QString mant = e.left(ePos);
  const int exp = e.mid(ePos + 1).toInt();
  const bool negative = mant.startsWith(u'-');
  if (negative) mant.remove(0, 1);
  // Skips the decimal point and then drops trailing zeros: 1234.5 has the mantissa
  // 1.23450000000000, which leaves the digits 12345 with exponent 3.
  QString digits = mant.left(1) + mant.mid(2);
  while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
  QString out;
  // The exponent is taken after rounding, so 999999999999999.9 becomes 1E15. The small limit tests
  // the value itself: 0.00001 stays fixed, and 0.00000015 becomes 1.5E-7.
  if (exp >= 15 || std::fabs(value) < 0.00001) {
    out = digits.left(1);
    if (digits.size() > 1) out += u'.' + digits.mid(1);
    out += u'E' + QString::number(exp);
  } else if (exp < 0) {
    // 0.0025 has digits 25 and exponent -3, so two zeros go between the point and the digits.
    out = QStringLiteral("0.") + QString(-exp - 1, u'0') + digits;
  } else if (digits.size() <= exp + 1) {
    // All digits lie before the point and zeros fill up the rest: 1200 has digits 12 and exponent
    // 3, so two are added.
    out = digits + QString(exp + 1 - digits.size(), u'0');
  } else {
    // For 12345 with exponent 3, four digits go before the point: 1234.5.
    out = digits.left(exp + 1) + u'.' + digits.mid(exp + 1);
  }
  return negative ? u'-' + out : out;
}

QString TVariant::AsString() const {
  switch (FType) {
    case TVarType::varEmpty: return {};
    case TVarType::varBoolean: return FData.b ? QStringLiteral("True") : QStringLiteral("False");
    case TVarType::varByte:
    case TVarType::varWord:
    case TVarType::varLongWord:
    case TVarType::varUInt64: return QString::number(FData.u);
    case TVarType::varSmallint:
    case TVarType::varInteger:
    case TVarType::varInt64: return QString::number(FData.i);
    case TVarType::varDouble: return VarFloatToStr(FData.d);
    case TVarType::varDate: {
      const QDateTime dt = DateTimeToQDateTime(FData.d);
      // A number that gives no valid date is shown as a plain number instead of failing.
      if (!dt.isValid()) return VarFloatToStr(FData.d);
      // Midnight is left out, so a date with time 00:00 looks like a date alone. For four-digit
      // years ParseDateTime accepts each of the three forms written here.
      if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("yyyy-MM-dd"));
      if (dt.time().msec() != 0) return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
      return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case TVarType::varString: return FText;
    case TVarType::varNull:
    case TVarType::varByteArray: break;
  }
  throw EVariantError(FType, TVarType::varString);
}

// Compares without converting between kinds: the string "1" differs from the integer 1, and Empty
// from Null, while two Nulls are the same. The order of the tests matters, as each one rules out
// types the later conversions would throw on.
bool TVariant::SameValue(const TVariant& other) const {
  if (IsEmpty() || IsNull() || other.IsEmpty() || other.IsNull()) return FType == other.FType;
  if (IsByteArray() || other.IsByteArray())
    return IsByteArray() && other.IsByteArray() && FBytes == other.FBytes;
  if (IsString() || other.IsString()) return IsString() && other.IsString() && FText == other.FText;
  if (IsFloat() || other.IsFloat()) {
    // An integer compared with a float is turned into a double first, so above 2^53 neighbouring
    // integers can equal the same double. A Date equals a Double with the same number.
    const double a = AsDouble(), b = other.AsDouble();
    // Two NaNs count as the same value here, unlike with ==; without this a NaN would differ even
    // from its own copy.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b;
  }
  // Two ordinals: compare as 128-bit values so that UInt64 max and Int64 -1 differ.
  const bool aUnsigned = FType == TVarType::varByte || FType == TVarType::varWord ||
                         FType == TVarType::varLongWord || FType == TVarType::varUInt64;
  const bool bUnsigned = other.FType == TVarType::varByte || other.FType == TVarType::varWord ||
                         other.FType == TVarType::varLongWord || other.FType == TVarType::varUInt64;
  // Unsigned values are read directly because AsInt64 would turn the largest UInt64 into -1.
  // Boolean goes through AsInt64, so True equals Integer -1 but not Byte 255.
  const __int128 a = aUnsigned ? __int128(FData.u) : __int128(AsInt64());
  const __int128 b = bUnsigned ? __int128(other.FData.u) : __int128(other.AsInt64());
  return a == b;
}
