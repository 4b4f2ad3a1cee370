#pragma once
// Rounding to whole numbers, halves away from zero, as std::round, without its library call:
// the curve's points are placed with it a million times a drawing.

#include <QtGlobal>

#include <cmath>

// The value std::round(V) gives, for every double (signed zeros, halves, infinities and
// values that are not numbers included).
inline double RoundHalfAway(double V) {
  // From 2^52 on every double is whole; infinities and values that are not numbers stay.
  if (!(std::fabs(V) < 4503599627370496.0)) return V;
  const double whole = double(qint64(V));  // towards zero
  const double part = V - whole;           // exact below 2^52
  double r = whole;
  if (part >= 0.5)
    r += 1;
  else if (part <= -0.5)
    r -= 1;
  return std::copysign(r, V);
}
