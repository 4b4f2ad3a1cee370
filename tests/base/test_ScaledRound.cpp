#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Quarlo.ScaledRound.h"

// A scaled value stored as an integer: rounded, halves to even, and held at the bounds of
// the stored type instead of wrapping round or raising.
TEST(RoundScaled, RoundsAndLimitsToTheStoredType) {
  struct Row {
    double Value, Factor;
    qint64 Min, Max, Stored;
  };
  const Row rows[] = {
      {2.5, 10, 0, 255, 25},   {0.125, 100, 0, 255, 12}, {0.135, 100, -1000, 1000, 14},
      {45.5, 10, 0, 65535, 455}, {300, 1, 0, 255, 255},  {-3, 1, 0, 255, 0},
      {1e300, 100, -2147483648LL, 2147483647LL, 2147483647LL},
      {-1e300, 100, -2147483648LL, 2147483647LL, -2147483648LL},
      {std::nan(""), 100, 0, 255, 0},
      {std::numeric_limits<double>::infinity(), 1, 0, 255, 255},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Value);
    EXPECT_EQ(RoundScaledLimited(r.Value, r.Factor, r.Min, r.Max), r.Stored);
  }
  EXPECT_EQ(RoundScaled<quint8>(25.6, 10), 255);
  EXPECT_EQ(RoundScaled<quint16>(6553.6, 10), 65535);
  EXPECT_EQ(RoundScaled<qint32>(-2e7, 1000), std::numeric_limits<qint32>::min());
  EXPECT_EQ(RoundScaled<qint32>(12.345, 100), 1234);  // 1234.5 to even (in binary just below)
}
