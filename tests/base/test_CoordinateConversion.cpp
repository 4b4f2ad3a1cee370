// The conversion between Gauss-Krueger zone 3 and UTM zone 32 north: the fixed formulas,
// the zone prefix, the rounding to three and two decimals with ties to even, and values
// that are no numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Quarlo.CoordinateConversion.h"

namespace {

struct TCase {
  double InX, InY;
  double OutX, OutY;
  const char* What;
};

TEST(CoordinateConversion, GaussKruegerToUTMUsesTheFormulasAndRoundsToThreeDecimalsTiesToEven) {
  const TCase cases[] = {
      // 499924.0979 and 5398279.2455 (a tie whose kept digit is odd: up)
      {3500000, 5400000, 499924.098, 5398279.246, "a point of zone 3"},
      {500000, 5400000, 499924.098, 5398279.246, "the same easting without its zone prefix"},
      // 449943.6285 is a tie whose kept digit is even: it stays down, half-up would give .629
      {3450000, 5350000, 449943.628, 5348299.47, "a tie rounds to even"},
      {0, 0, 85.099, 428.115, "the constant terms alone"},
  };
  for (const TCase& c : cases) {
    double e = -1, n = -1;
    ConvertGK3ToUTM32(c.InX, c.InY, e, n);
    EXPECT_EQ(e, c.OutX) << c.What;
    EXPECT_EQ(n, c.OutY) << c.What;
  }
}

TEST(CoordinateConversion, UTMToGaussKruegerAddsTheZonePrefixAndRoundsToTwoDecimalsTiesToEven) {
  const TCase cases[] = {
      {499924.098, 5398279.246, 3500000.0, 5400000.0, "the way back of the point of zone 3"},
      // 3480067.685 is a tie whose kept digit is even: half-up would give .69
      {480000, 5440000, 3480067.68, 5441737.19, "a tie rounds to even"},
      {0, 0, 2999914.87, -428.29, "the constant terms alone"},
  };
  for (const TCase& c : cases) {
    double e = -1, n = -1;
    ConvertUTM32ToGK3(c.InX, c.InY, e, n);
    EXPECT_EQ(e, c.OutX) << c.What;
    EXPECT_EQ(n, c.OutY) << c.What;
  }
}

TEST(CoordinateConversion, ValuesThatAreNoNumbersOrTooLargeDoNotFail) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double e = 0, n = 0;
  ConvertGK3ToUTM32(nan, 5400000, e, n);
  EXPECT_TRUE(std::isnan(e));
  EXPECT_TRUE(std::isnan(n));
  ConvertUTM32ToGK3(1e300, 0, e, n);
  EXPECT_EQ(e, 1e300 * 1.000397771);  // too large to carry decimals: not rounded, no failure
  ConvertUTM32ToGK3(std::numeric_limits<double>::infinity(), 0, e, n);
  EXPECT_TRUE(std::isinf(e));
}

}  // namespace
