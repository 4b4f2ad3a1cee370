// Numeric, rounding and plane-geometry routines of Ext_math.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/SysErrors.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"

namespace {
// Bit numbers outside 0 to 31 are stopped here because shifting a 32-bit value by a negative
// count, or by 32 or more, is undefined. With such an n, IsBitSet answers false and the functions
// that change a bit give value back as it was.
bool ValidBit(int n) { return n >= 0 && n <= 31; }
bool Equal(double a, double b) { return CompareFloatNaN(a, b) == 0; }
}  // namespace

// ---------------------------------------------------------------------------------------
// Bits

bool IsByteBitSet(qint32 value, int n) { return n >= 0 && n <= 7 && (quint32(value) >> n) & 1u; }
bool IsBitSet(qint32 value, int n) { return ValidBit(n) && (quint32(value) >> n) & 1u; }
// The work is done on quint32 so that bit 31, the sign bit, is handled like the others.
qint32 SetBit(qint32 value, int n) { return ValidBit(n) ? qint32(quint32(value) | (1u << n)) : value; }
qint32 ClearBit(qint32 value, int n) { return ValidBit(n) ? qint32(quint32(value) & ~(1u << n)) : value; }
qint32 CopyBit(qint32 value, qint32 source, int n) {
  return IsBitSet(source, n) ? SetBit(value, n) : ClearBit(value, n);
}
qint32 LowNibble(qint32 value) { return value & 15; }

// Position 1 replaces the highest byte of value, position 4 the lowest, and the result is put
// together in reverse byte order: 0x11223344 with position 1 and 0xAA gives 0x443322AA. A position
// outside 1 to 4 returns value as it is, without the reversal.
qint32 SetPackedByte(qint32 value, int position, quint8 b) {
  if (position < 1 || position > 4) return value;
  quint8 m[4];
  for (int i = 0; i < 4; ++i) m[i] = quint8(quint32(value) >> (8 * i));
  m[4 - position] = b;
  return qint32(quint32(m[3]) | quint32(m[2]) << 8 | quint32(m[1]) << 16 | quint32(m[0]) << 24);
}

// ---------------------------------------------------------------------------------------
// Numbers

double MaxFloat(double a, double b) { return a > b ? a : b; }
// A comparison with NaN is false, so b is the answer then: MinFloat(NaN, 1) is 1, but MinFloat(1,
// NaN) is NaN. MaxFloat behaves the same way.
double MinFloat(double a, double b) { return a < b ? a : b; }
qint32 MaxInt(qint32 a, qint32 b) { return a > b ? a : b; }

// The product is formed in 64 bits, which hold the product of any two 32-bit factors. The sign is
// split off so that adding half the divisor rounds halves away from zero: 7 * 1 / 2 gives (7 + 1)
// / 2 = 4, and -7 * 1 / 2 gives -4. A caller cannot tell the error value -1 from a true result of
// -1.
qint32 MulDiv(qint32 A, qint32 B, qint32 C) {
  if (C == 0) return -1;
  const qint64 product = qint64(A) * qint64(B);
  const bool negative = (product < 0) != (C < 0);
  const qint64 p = product < 0 ? -product : product;
  const qint64 c = C < 0 ? -qint64(C) : qint64(C);
  qint64 result = (p + c / 2) / c;
  if (negative) result = -result;
  if (result > std::numeric_limits<qint32>::max() || result < std::numeric_limits<qint32>::min()) return -1;
  return qint32(result);
}
qint32 MinInt(qint32 a, qint32 b) { return a < b ? a : b; }
// Adding half the gap to the smaller value avoids the sum a + b, which would overflow for two
// values near the largest double.
double MidValue(double a, double b) {
  const double lo = std::min(a, b);
  return lo + (std::max(a, b) - lo) / 2;
}
// The weights are added as doubles, so two large ones cannot overflow qint32. Weights that add up
// to 0 give NaN.
double WeightedMean2(double a, qint32 wa, double b, qint32 wb) {
  const double w = double(wa) + double(wb);
  if (w == 0) return std::numeric_limits<double>::quiet_NaN();
  return (a * wa + b * wb) / w;
}
// Zero counts as positive, so the answer is 1 or -1 but not 0; in SignOfFloat a NaN gives 1 as
// well.
int SignOfInt(qint64 v) { return v < 0 ? -1 : 1; }
int SignOfFloat(double v) { return v < 0 ? -1 : 1; }
double CosDeg(double x) { return std::cos(x * 0.0174532925199433); }
double Log10OrZero(double x) { return x <= 0 || std::isnan(x) ? 0 : std::log(x) / 2.30258509299405; }
double Power10(double x) { return std::exp(x * 2.30258509299405); }
void SwapInts(qint32& a, qint32& b) { std::swap(a, b); }

// digit is a power of ten: 1234 with digit 2 gives ceil(12.34) * 100 = 1300, and 1.234 with digit
// -2 gives ceil(123.4) / 100 = 1.24. Up means towards plus infinity, so -1250 with digit 2 becomes
// -1200. Input that is not finite, a digit beyond 37 either way, or a scaled value outside the
// 64-bit integer range raises EInvalidOp.
double RoundUpTo(double x, int digit) {
  if (!std::isfinite(x) || digit < -37 || digit > 37) throw EInvalidOp();
  const double factor = std::pow(10.0, std::abs(digit));
  const double scaled = digit < 0 ? std::ceil(x * factor) : std::ceil(x / factor);
  if (std::fabs(scaled) >= 9223372036854775808.0) throw EInvalidOp();
  return digit < 0 ? scaled / factor : scaled * factor;
}

TComplex MakeComplex(double re, double im) { return {re, im}; }
TComplex ComplexAdd(const TComplex& a, const TComplex& b) { return {a.Re + b.Re, a.Im + b.Im}; }
TComplex ComplexMul(const TComplex& a, const TComplex& b) {
  return {a.Re * b.Re - a.Im * b.Im, a.Re * b.Im + a.Im * b.Re};
}
TComplex ComplexScale(const TComplex& a, double r) { return ComplexMul(a, {r, 0}); }

// ---------------------------------------------------------------------------------------
// Intervals and limits

bool IntervalOverlap(double a1, double a2, double b1, double b2, double& lo, double& hi) {
  // An empty b overlaps nothing. Both intervals are expected with their smaller end first; lo and
  // hi are written only when the answer is true.
  if (Equal(b1, b2)) return false;
  // Intervals that merely touch do not overlap: 0..1 and 1..2 fail all three tests. An a of zero
  // length does count, even at an end of b, and then lo equals hi.
  const bool overlap = (a1 >= b1 && a1 < b2) || (a2 > b1 && a2 <= b2) || (a1 <= b1 && a2 >= b2);
  if (!overlap) return false;
  lo = std::max(a1, b1);
  hi = std::min(a2, b2);
  return true;
}

bool IntervalsOverlap(double a1, double a2, double b1, double b2) {
  double lo, hi;
  return IntervalOverlap(a1, a2, b1, b2, lo, hi);
}

bool InHalfOpenInterval(double v, double lo, double hi) {
  // The lower end is normally excluded, but 0 belongs to the interval that starts at 0. For a v of
  // 0, hi is not looked at, and an interval such as -1..1 answers false.
  if (Equal(v, 0)) return Equal(lo, 0);
  return lo < v && v <= hi;
}

// The operator texts are set whatever the result, and stay empty for an inclusive limit. A NaN
// value fails both comparisons and so counts as outside.
bool CheckLimits(double value, double lo, double hi, bool loExclusive, bool hiExclusive,
                 QString& loOp, QString& hiOp) {
  loOp = loExclusive ? QStringLiteral(">") : QString();
  hiOp = hiExclusive ? QStringLiteral("<") : QString();
  const bool aboveLo = loExclusive ? value > lo : value >= lo;
  const bool belowHi = hiExclusive ? value < hi : value <= hi;
  return !(aboveLo && belowHi);
}

// ---------------------------------------------------------------------------------------
// Points and rectangles

double PointDistance(const QPoint& p, const QPoint& q) {
  const double dx = double(p.x()) - q.x();
  const double dy = double(p.y()) - q.y();
  return std::sqrt(dx * dx + dy * dy);
}

bool RectInsideRect(const TIntRect& r, const TIntRect& o) {
  TIntRect i{std::max(r.Left, o.Left), std::max(r.Top, o.Top), std::min(r.Right, o.Right),
             std::min(r.Bottom, o.Bottom)};
  // An empty intersection becomes the all-zero rectangle. An all-zero r therefore counts as inside
  // any other, while an empty r elsewhere, such as 5, 5, 5, 5, does not.
  if (i.Left >= i.Right || i.Top >= i.Bottom) i = TIntRect();
  return i == r;
}

// The tolerance applies to each axis by itself, so the accepted area is a square and not a circle.
// The differences are taken in 64 bits because two distant qint32 coordinates could overflow.
bool PointNearPoint(const QPoint& p, const QPoint& q, qint32 tol) {
  const qint64 dx = qint64(p.x()) - q.x();
  const qint64 dy = qint64(p.y()) - q.y();
  return dx >= -qint64(tol) && dx <= tol && dy >= -qint64(tol) && dy <= tol;
}

// The previous content of r is part of the union, so a fresh all-zero TIntRect pulls the origin
// into the result. The two points may come in any order.
void UnionRectPoints(qint32 x1, qint32 y1, qint32 x2, qint32 y2, TIntRect& r) {
  r.Left = std::min({r.Left, x1, x2});
  r.Top = std::min({r.Top, y1, y2});
  r.Right = std::max({r.Right, x1, x2});
  r.Bottom = std::max({r.Bottom, y1, y2});
}

void UnionRectRect(qint32 l, qint32 t, qint32 r2, qint32 b, TIntRect& r) {
  r.Left = std::min(r.Left, l);
  r.Top = std::min(r.Top, t);
  r.Right = std::max(r.Right, r2);
  r.Bottom = std::max(r.Bottom, b);
}

void UnionRectCircle(qint32 x, qint32 y, qint32 radius, TIntRect& r) {
  UnionRectRect(x - radius, y - radius, x + radius, y + radius, r);
}

void RotateTranslatePoint(double x, double y, double dx, double dy, double angleDeg, double& rx,
                          double& ry) {
  if (SameValue(angleDeg, 0)) {
    rx = x;
    ry = y;
    return;
  }
  // The turn is about the origin and comes before the shift: (1, 0) turned by 90 degrees and
  // shifted by (10, 0) gives about (10, 1). x and y are passed by value, so rx and ry may be the
  // caller's same variables.
  const double a = angleDeg * M_PI / 180;
  rx = x * std::cos(a) - y * std::sin(a) + dx;
  ry = x * std::sin(a) + y * std::cos(a) + dy;
}

// ---------------------------------------------------------------------------------------
// Lines

namespace {
// The corners may come in any order and the edges count as inside. There is no tolerance, so the
// callers take a coordinate straight from the input where they can.
bool InBox(double x, double y, double x1, double y1, double x2, double y2) {
  return x >= std::min(x1, x2) && x <= std::max(x1, x2) && y >= std::min(y1, y2) && y <= std::max(y1, y2);
}
}  // namespace

// The foot is found on the endless line and written even when the answer is false; the result
// tells whether it lies within the segment. For (0, 0)-(4, 4) and the point (0, 4), the lines y =
// x and y = -x + 4 meet at (2, 2). Horizontal lines go first because their slope of 0 has no
// inverse.
bool PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py,
                       double& fx, double& fy) {
  if (y1 == y2) {
    fx = px;
    fy = y1;
  } else if (x1 == x2) {
    fx = x1;
    fy = py;
  } else {
    const double s = (y2 - y1) / (x2 - x1);
    const double b1 = y1 - s * x1;
    const double s2 = -1 / s;
    const double b2 = py - s2 * px;
    fx = (b2 - b1) / (s - s2);
    fy = s * fx + b1;
  }
  return InBox(fx, fy, x1, y1, x2, y2);
}

// lo and hi limit y, not x: the segment is treated as an endless line, and x may lie beyond its
// ends. A vertical segment answers false and leaves y untouched.
bool SegmentYAtX(double x1, double y1, double x2, double y2, double x, double lo, double hi,
                 double& y) {
  if (y1 == y2) {
    y = y1;
  } else if (x1 == x2) {
    return false;
  } else {
    y = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
  }
  return y >= std::min(lo, hi) && y <= std::max(lo, hi);
}

TFloatPoint LineIntersection(const TFloatPoint& p1, const TFloatPoint& p2, const TFloatPoint& p3,
                             const TFloatPoint& p4) {
  const bool v1 = p1.X == p2.X;
  const bool v2 = p3.X == p4.X;
  if (v1 && v2) throw EQuarloError::CreateRes(6082);
  if (v1 || v2) {
    // With one vertical line, x is known and the other line is evaluated there; its own slope is
    // finite because both being vertical was ruled out above.
    const TFloatPoint& a = v1 ? p3 : p1;  // the other line
    const TFloatPoint& b = v1 ? p4 : p2;
    const double x = v1 ? p1.X : p3.X;
    const double s = (b.Y - a.Y) / (b.X - a.X);
    return {x, a.Y + s * (x - a.X)};
  }
  const double s1 = (p2.Y - p1.Y) / (p2.X - p1.X);
  const double s2 = (p4.Y - p3.Y) / (p4.X - p3.X);
  // Slopes are compared exactly, and lines that coincide raise the error just like separate
  // parallel ones.
  if (s1 == s2) throw EQuarloError::CreateRes(6082);
  const double b1 = p1.Y - s1 * p1.X;
  const double b2 = p3.Y - s2 * p3.X;
  const double x = (b1 - b2) / (s2 - s1);
  return {x, s1 * x + b1};
}

bool SegmentIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4, double& x, double& y) {
  const bool v1 = x1 == x2;
  const bool v2 = x3 == x4;
  const bool h1 = y1 == y2;
  const bool h2 = y3 == y4;
  // Parallel segments answer false without writing x and y, even when they lie on top of each
  // other. This test also keeps the divisors in the branches below from being 0.
  if ((v1 && v2) || (h1 && h2)) return false;
  if (v1) {
    x = x1;
    y = h2 ? y3 : y3 + (x - x3) * (y4 - y3) / (x4 - x3);
  } else if (v2) {
    x = x3;
    y = h1 ? y1 : y1 + (x - x1) * (y2 - y1) / (x2 - x1);
  } else if (h1) {
    y = y1;
    x = x3 + (y - y3) * (x4 - x3) / (y4 - y3);
  } else if (h2) {
    y = y3;
    x = x1 + (y - y1) * (x2 - x1) / (y2 - y1);
  } else {
    const double s1 = (y2 - y1) / (x2 - x1);
    const double s2 = (y4 - y3) / (x4 - x3);
    if (s1 == s2) return false;
    const double b1 = y1 - s1 * x1;
    const double b2 = y3 - s2 * x3;
    x = (b1 - b2) / (s2 - s1);
    y = s1 * x + b1;
  }
  // The point so far belongs to the endless lines; it must lie in the boxes of both segments. x
  // and y hold it even when the answer is false.
  return InBox(x, y, x1, y1, x2, y2) && InBox(x, y, x3, y3, x4, y4);
}

// ---------------------------------------------------------------------------------------
// Axis scales

qint8 DecimalsForValue(double x) {
  if (!std::isfinite(x)) return 1;
  const QString s = QString::number(x, 'f', 8);
  const qsizetype p = s.indexOf(u'.');
  if (p < 0) return 1;
  // From 1 upwards the count of integer digits decides: 250 has three, which gives 2. Below 1 the
  // zeros after the point count: 0.05 has one, which gives -2.
  if (x >= 1) return qint8(std::clamp<qsizetype>(p - 1, -128, 127));
  qsizetype zeros = 0;
  while (p + 1 + zeros < s.size() && s[p + 1 + zeros] == u'0') ++zeros;
  return qint8(std::clamp<qsizetype>(-1 - zeros, -128, 127));
}

// Looks for a round step with which aCount steps cover the range. For 0 to 97 and a count of 4,
// the raw step 24.25 rounds to 20; 4 * 20 is below 97, so 97 / 3 is tried and rounds to 30, which
// is enough. An invalid range leaves step and decimals at 1.
void NiceAxisStep(double aMin, double aMax, int aCount, double& step, int& decimals) {
  step = 1;
  decimals = 1;
  if (!(aMin <= aMax) || !std::isfinite(aMin) || !std::isfinite(aMax)) return;
  if (aCount < 1) aCount = 1;
  const double r = aMax - aMin;
  step = r / aCount;
  if (aCount > 1 && step * aCount != r) step = r / (aCount - 1);
  auto roundTo = [&](double v, int d, double fallback) {
    try {
      return RoundTo(v, d);
    } catch (const EQuarloError&) {
      return fallback;  // a value that cannot be rounded keeps its last step
    }
  };
  decimals = DecimalsForValue(step);
  step = roundTo(step, decimals, step);
  // A range of zero width ends here with step 0, which StepIndexRange answers with an empty index
  // range.
  if (step == 0) return;
  // Rounding may have made the step too small, so the range is divided by ever fewer intervals
  // until aCount steps reach across it.
  for (int e = 1; step * aCount < r && aCount - e >= 1; ++e)
    step = roundTo(r / (aCount - e), decimals, step);
  if (step * aCount < r) step = roundTo(r / aCount + 1, decimals, step);
  const double g = roundTo(aMin, decimals, aMin);
  // The step finally becomes the distance from the rounded minimum to the first rounded mark above
  // it. If no mark rises above it, the step found so far stays.
  for (int h = 1; h <= 1000; ++h) {
    const double d = roundTo(aMin + h * step, decimals, aMin) - g;
    if (d > 0) {
      step = d;
      decimals = DecimalsForValue(d);
      return;
    }
  }
}

// The candidates run upwards, so the first that reaches x is the smallest: 23 gives 50. Anything
// up to 0.001, negatives included, gives 0.001, and a value above 5e16 comes back unchanged.
double NiceScaleValue(double x) {
  for (int k = -3; k < 17; ++k) {
    for (double m : {1.0, 2.0, 5.0}) {
      const double v = m * std::pow(10.0, k);
      if (v >= x) return v;
    }
  }
  return x;
}

// The indexes are those multiples of step that lie in the range: 3 to 17 with step 5 gives 1 to 3,
// for 5, 10 and 15. The preset 0 and -1 make a loop from first to last run zero times.
void StepIndexRange(double aMin, double aMax, double step, qint64& first, qint64& last) {
  first = 0;
  last = -1;
  if (step == 0 || !std::isfinite(aMin / step) || !std::isfinite(aMax / step)) return;
  const double f = std::ceil(aMin / step);
  const double l = std::floor(aMax / step);
  // The bound lies just below 2^63, beyond which the conversion to qint64 would be undefined.
  if (std::fabs(f) >= 9.2e18 || std::fabs(l) >= 9.2e18) return;
  first = qint64(f);
  last = qint64(l);
}

// Rounds down to a multiple of the step: 1987 with step 20 gives 1980. Steps not listed leave the
// year alone.
quint16 RoundToScaleStep(quint16 year, int step) {
  switch (step) {
    case 2: case 5: case 10: case 20: case 50: case 100:
      return quint16(year - year % step);
    default:
      return year;
  }
}

// ---------------------------------------------------------------------------------------
// Rounding and number texts

double RoundWithMode(double x, int digits, double epsilon, int mode) {
  if (!std::isfinite(x)) return x;
  const double f = std::pow(10.0, std::abs(digits));
  const double v = digits >= 0 ? x * f : x / f;
  const double t = digits >= 0 ? std::fabs(epsilon * x) * f : std::fabs(epsilon * x) / f;
  const double g = t - 0.5;
  const double sign = x < 0 ? -1 : 1;
  const double av = std::fabs(v);
  double i;
  switch (mode) {
    // Modes 1 to 5 round to the nearest and differ on halves: to even, up, down, towards zero,
    // away from zero. Mode 1 keeps the lower candidate if it is even and otherwise takes the
    // upper.
    case 1:
      i = std::nearbyint(v - t);
      if (std::fmod(i, 2) != 0) i = std::nearbyint(v + t);
      break;
    case 2: i = std::nearbyint(v + t); break;
    case 3: i = std::nearbyint(v - t); break;
    case 4: i = sign * std::nearbyint(av - t); break;
    case 5: i = sign * std::nearbyint(av + t); break;
    // Modes 6 to 9 shift by nearly a half and so become floor, ceiling, towards zero and away from
    // zero. They need a positive epsilon: with 0, mode 6 turns a whole 3 into 2.5, which nearbyint
    // takes to the even 2.
    case 6: i = std::nearbyint(v + g); break;
    case 7: i = std::nearbyint(v - g); break;
    case 8: i = sign * std::nearbyint(av + g); break;
    case 9: i = sign * std::nearbyint(av - g); break;
    default: i = std::nearbyint(v); break;
  }
  return digits >= 0 ? i / f : i * f;
}

bool IsNanOrInfinite(double x) { return !std::isfinite(x); }

double RoundToDigits(double x, int digits) {
  if (IsNanOrInfinite(x) || CompareFloatNaN(x, 0) == 0) return x;
  // Scaling a value near the largest double by 10^digits (or rounding it up) overflows: such
  // a value has no digit there to round, and is given back as it is.
  const double rounded = RoundWithMode(x, digits, 1e-15, 5);
  return std::isfinite(rounded) ? rounded : x;
}

QString RoundedFloatToStrDot(double x, int digits) { return FloatToStrDot(RoundToDigits(x, digits)); }
QString RoundedFloatToStrDot2(double x, int digits) { return RoundedFloatToStrDot(x, digits); }

// Empty text stays empty instead of being read as a number. A NaN from the reading passes through
// the rounding unchanged.
QString RoundNumberText(const QString& text, int digits) {
  if (text.isEmpty()) return {};
  return RoundedFloatToStrDot(TextToFloatOrNaN(text), digits);
}

QString RoundNumberTextLocal(const QString& text, int digits) {
  return DotToDecimalSeparator(RoundNumberText(text, digits));
}

// The comparison is strict, so 1024 is still shown in Bytes and 1025 is the first size in KB. A
// negative size stays in Bytes, and the largest qint64 ends at EB.
QString FormatByteSize(qint64 size) {
  static const char* const units[] = {"Bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
  int e = 0;
  while (e < 8 && double(size) > std::pow(1024.0, e + 1)) ++e;
  return FormatFloat(QStringLiteral("###0.##"), double(size) / std::pow(1024.0, e)) + u' ' +
         QString::fromLatin1(units[e]);
}

// ---------------------------------------------------------------------------------------
// Coordinates

void GaussKruegerToUtm32(double x, double y, double& ux, double& uy) {
  // x is accepted with or without the leading 3000000; Utm32ToGaussKrueger always returns it with
  // it. The point 3500000, 5500000 gives about 499924.798, 5498239.52, and the way back yields
  // 3500000.00 for x.
  const double xs = x > 3000000 ? x - 3000000 : x;
  ux = RoundTo(xs * 0.999602387 + 85.099 + y * 7.001e-6, -3);
  uy = RoundTo(y * 0.99960273 + 428.115 - xs * 7.223e-6, -3);
}

void Utm32ToGaussKrueger(double x, double y, double& gx, double& gy) {
  gx = RoundTo(x * 1.000397771 - 85.127 - y * 7.007e-6 + 3000000, -2);
  gy = RoundTo(y * 1.000397428 - 428.287 + x * 7.229e-6, -2);
}
