#pragma once
// Values shown scaled down (centimetres of 1/100 cm, millimetres of 1/10 mm, degrees of
// 1/10 degree) and stored as integers again: one rounding routine for all of them.
#include <QtGlobal>
#include <limits>

// round(Value x Factor), halves to even, limited to [Min, Max]; a NaN gives Min. Never
// wraps or raises, so that a typed value outside the stored type is held at its bound.
qint64 RoundScaledLimited(double Value, double Factor, qint64 Min, qint64 Max);

// The same limited to the range of the stored integer type T.
template <class T>
T RoundScaled(double Value, double Factor) {
  return T(RoundScaledLimited(Value, Factor, qint64(std::numeric_limits<T>::min()),
                              qint64(std::numeric_limits<T>::max())));
}
