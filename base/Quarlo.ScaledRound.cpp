#include "base/Quarlo.ScaledRound.h"

#include <algorithm>
#include <cmath>

#include "base/SysFormat.h"

qint64 RoundScaledLimited(double Value, double Factor, qint64 Min, qint64 Max) {
  const double scaled = Value * Factor;
  if (std::isnan(scaled) || scaled <= double(Min)) return Min;
  if (scaled >= double(Max)) return Max;
  return std::clamp(Round(scaled), Min, Max);
}
