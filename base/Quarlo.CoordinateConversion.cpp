#include "base/Quarlo.CoordinateConversion.h"

#include <cmath>

#include "base/SysFormat.h"

namespace {

// One product, rounded on its own: a fused multiply-add would give other last bits, and a
// coordinate that lies on a rounding tie would then be stored differently.
double Product(double a, double b) {
  volatile double p = a * b;
  return p;
}

// Ties to even at ADigits decimals. Not-a-number, infinities and values too large to hold
// a digit there stay as they are.
double RoundEven(double AValue, int ADigits) {
  if (!std::isfinite(AValue) || std::fabs(AValue) >= 1e15) return AValue;
  return RoundTo(AValue, -ADigits);
}

}  // namespace

void ConvertGK3ToUTM32(double X, double Y, double& AEasting, double& ANorthing) {
  if (X > 3000000.0) X -= 3000000.0;
  const double easting = Product(X, 0.999602387) + 85.099 + Product(Y, 0.000007001);
  const double northing = Product(Y, 0.99960273) + 428.115 - Product(X, 0.000007223);
  AEasting = RoundEven(easting, 3);
  ANorthing = RoundEven(northing, 3);
}

void ConvertUTM32ToGK3(double E, double N, double& AEasting, double& ANorthing) {
  const double easting = Product(E, 1.000397771) - 85.127 - Product(N, 0.000007007) + 3000000.0;
  const double northing = Product(N, 1.000397428) - 428.287 + Product(E, 0.000007229);
  AEasting = RoundEven(easting, 2);
  ANorthing = RoundEven(northing, 2);
}
