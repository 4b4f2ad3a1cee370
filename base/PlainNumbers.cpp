/*
 * Checks a short text character by character while copying it into a stack buffer, then has
 * std::from_chars convert the buffer. Both readers share the check and differ in whether a
 * fraction is allowed; the output is written only on success.
 */
#include "base/PlainNumbers.h"

#include <charconv>
#include <cmath>

namespace {
constexpr qsizetype kPlainMax = 40;

// The plain number's characters in ABuf ("," as "."), its length, or -1 when AText is not
// plain (a fraction only where AFraction allows it).
qsizetype PlainNumberChars(const QString& AText, bool AFraction, char (&ABuf)[kPlainMax]) {
  const qsizetype n = AText.size();
  if (n == 0 || n > kPlainMax) return -1;
  const QChar* c = AText.constData();
  const auto digit = [c](qsizetype k) { return c[k] >= QLatin1Char('0') && c[k] <= QLatin1Char('9'); };
  qsizetype i = 0;
  if (c[0] == QLatin1Char('-')) ABuf[i++] = '-';
  const qsizetype intStart = i;
  while (i < n && digit(i)) ABuf[i] = char(c[i].unicode()), ++i;
  // At least one digit must precede the decimal mark, so "-" and ".5" are not plain.
  if (i == intStart) return -1;
  if (i == n) return n;
  if (!AFraction || (c[i] != QLatin1Char('.') && c[i] != QLatin1Char(','))) return -1;
  ABuf[i++] = '.';
  const qsizetype fracStart = i;
  while (i < n && digit(i)) ABuf[i] = char(c[i].unicode()), ++i;
  // "12." fails for want of a decimal digit, "1.2.3" for the characters left over.
  return i == fracStart || i < n ? -1 : n;
}
}  // namespace

bool PlainDecimalOf(const QString& AText, double& AValue) {
  char buf[kPlainMax];
  const qsizetype n = PlainNumberChars(AText, true, buf);
  if (n <= 0) return false;
  double v = 0;
  const std::from_chars_result r = std::from_chars(buf, buf + n, v);
  if (r.ec != std::errc() || r.ptr != buf + n || !std::isfinite(v)) return false;
  AValue = v;
  return true;
}

bool PlainIntegerOf(const QString& AText, qint32& AValue) {
  char buf[kPlainMax];
  const qsizetype n = PlainNumberChars(AText, false, buf);
  if (n <= 0) return false;
  qint32 v = 0;
  const std::from_chars_result r = std::from_chars(buf, buf + n, v);
  // The check limits form, not size: "2147483648" passes it and is refused here as out of range.
  if (r.ec != std::errc() || r.ptr != buf + n) return false;
  AValue = v;
  return true;
}
