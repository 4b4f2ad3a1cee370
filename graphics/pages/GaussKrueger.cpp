/*
 * Projects geographic positions onto Gauss-Krueger strips and back with power series in a complex
 * variable, and carries Gauss-Krueger coordinates from one ellipsoid to the other in nine numbered
 * steps. The strip change and the map sheet number both build on GaussKruegerToGeographic, while
 * the datum change does its own inverse and forward projection with separate ellipsoid tables. The
 * Bessel routines take their ellipsoid from the header's constants, the datum change from kBessel,
 * whose flattening differs in the last digits. Angles are degrees at the interfaces of the Bessel
 * routines, but radians and arc seconds inside the datum change.
 */
#include "graphics/pages/GaussKrueger.h"

#include <cmath>
#include <complex>
#include <limits>

#include "base/NumberText.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"

using namespace GaussKrueger;

namespace {

using TComplex = std::complex<double>;

constexpr double kBesselF = 1.0 / BesselInverseFlattening;

// Truncation toward zero of a value that must become an integer. A value that is not a
// number, or one outside the 32-bit range, cannot be one: EInvalidOp. Every integer the
// routines make from a real goes through here or through Round.
qint64 TruncChecked(double Value) {
  // The comparison is negated on purpose of NaN: every comparison with NaN is false, so the
  // negation throws, where a plain >= test would let it through. Both ends are excluded, so
  // -2147483648 throws too.
  if (!(std::fabs(Value) < 2147483648.0)) throw EInvalidOp();
  return qint64(std::trunc(Value));
}

// The strip number of an easting (its millions), truncated toward zero.
qint64 StripOfEasting(double R) { return TruncChecked(R * 1e-6); }

// Brings an angle (degrees) into 0 to 360 by one step, as the routines do.
double WrapOnce360(double Degrees) {
  // Only one turn is added or taken: -10 becomes 350, but 725 becomes 365 and stays outside the
  // range. Exactly 360 stays 360.
  if (Degrees < 0) return Degrees + 360;
  if (Degrees > 360) return Degrees - 360;
  return Degrees;
}

// --- the ellipsoids of the datum change ---------------------------------------------------

struct TDatumEllipsoid {
  // C[k - 1] belongs to sin(2 * k * latitude). The coefficients are stored for the form arc =
  // ArcSecond * latitude - sum, so the footpoint iteration adds the sum and the forward projection
  // in step 9 subtracts it.
  double A;                  // semi-major axis, metres
  double F;                  // flattening
  double ArcSecond;          // length of one arc second of meridian, metres
  double C[4];               // sine coefficients of the meridian arc, metres
  double SecondEccentricity;  // e'
  double PolarRadius;        // c, metres
};

constexpr TDatumEllipsoid kKrassowsky{6378245.0,
                                      1.0 / 298.3,
                                      30.8707947452,
                                      {16036.4802218, -16.8280532821, 0.0219719037597, -3.05617251645e-5},
                                      0.0820885218206,
                                      6399698.90178};
constexpr TDatumEllipsoid kBessel{6377397.155,
                                  1.0 / 299.15281285,
                                  30.8668387788,
                                  {15988.638485, -16.72994049, 0.0217814440327, -3.02118574051e-5},
                                  0.0819708411452,
                                  6398786.84807};

// The fundamental point (arc seconds).
constexpr double kPhi0 = 188575;
// The two values are 52 deg 22' 55" north and 13 deg 4' 2" east. They are multiplied by
// RadiansPerArcSecond before use.
constexpr double kLambda0 = 47042;
// The rotation parameters, Krassowsky to Bessel (arc seconds for the first three).
constexpr double kRotation[4] = {-2.1, 3.65, -0.4, 0};

constexpr int kIterationLimit = 200;

// A double holds the results exactly here: the series go up to i = 8, which gives 40320. Below 2
// the result is 1.
double Factorial(int i) {
  double f = 1;
  for (int k = 2; k <= i; ++k) f *= k;
  return f;
}

// Solves the arc formula for the latitude by fixed-point iteration: the sine terms are taken at
// the last latitude, and the sum is divided by the length of an arc second. Latitudes are arc
// seconds throughout and become radians only inside the sine.
double FootpointOn(const TDatumEllipsoid& E, double H, int* Steps) {
  // Without this check a NaN would never meet the tolerance and would run to the iteration limit,
  // returning NaN.
  if (!std::isfinite(H)) throw EInvalidOp();
  constexpr double rho = RadiansPerArcSecond;
  double phi = 180000;  // 50 degrees
  int steps = 0;
  for (;;) {
    double sum = H;
    for (int k = 1; k <= 4; ++k) sum += E.C[k - 1] * std::sin(2 * k * phi * rho);
    const double next = sum / E.ArcSecond;
    ++steps;
    const double diff = std::fabs(next - phi);
    phi = next;
    // The step shrinks about two hundredfold each time: a finite northing ends in a few
    // steps; the limit only guards against a value that never settles.
    if (diff < FootpointTolerance || steps >= kIterationLimit) break;
  }
  // The count includes the last round, which only confirmed that the value had settled.
  if (Steps) *Steps = steps;
  return phi;
}

}  // namespace

// --- the Bessel routines -------------------------------------------------------------------

double GaussKrueger::BesselMeridianArc(double Latitude) {
  // A series in n, the difference of the semi-axes over their sum, cut off after the fourth power.
  // The result is 0 at the equator and negative for southern latitudes.
  const double a = BesselA;
  const double b = a - a * kBesselF;
  const double n = (a - b) / (a + b);
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n;
  const double A = 1 + n2 / 4 + n4 / 64;
  const double B = 1.5 * (n - n3 / 8);
  const double C = 15.0 / 16.0 * (n2 - n4 / 4);
  const double D = 35.0 / 48.0 * n3;
  const double E = 315.0 / 512.0 * n4;
  const double phi = Latitude;
  return a / (1 + n) *
         (A * phi - B * std::sin(2 * phi) + C * std::sin(4 * phi) - D * std::sin(6 * phi) + E * std::sin(8 * phi));
}

// Picks the strip and its meridian, then sums a series in the longitude difference. With OwnStrip,
// longitude 13.4 gives Round(4.47) = 4, so the meridian is 12 and the false easting 4,500,000.
void GeographicToGaussKrueger(double Latitude, double Longitude, double CentralMeridian, double& R,
                              double& H) {
  const double a = BesselA;
  const double f = kBesselF;
  const double e2 = 2 * f - f * f;
  const double lon = WrapOnce360(Longitude);
  qint64 strip = 0;
  double meridian = CentralMeridian;
  // The marker is compared before any wrapping, because WrapOnce360 would turn 1000 into 640. A
  // meridian passed in should be a multiple of 3: the strip number is rounded from it, and the
  // inverse rebuilds the meridian as 3 * strip.
  if (CentralMeridian != OwnStrip) {
    meridian = WrapOnce360(CentralMeridian);
    strip = Round(meridian / 3);
  } else {
    strip = Round(lon / 3);
    meridian = 3.0 * double(strip);
  }
  const double falseEasting = double(Round(double(strip) * 1000000.0 + 500000.0));

  const double phi = Latitude / DegreesPerRadian;
  double l = lon - meridian;
  // Meridian and longitude can lie on either side of the 0/360 seam: longitude -1 was wrapped to
  // 359, and against meridian 0 the difference of 359 must become -1 again.
  if (l > 300) l -= 360;
  if (l < -300) l += 360;
  l /= DegreesPerRadian;

  const double s = std::sin(phi), c = std::cos(phi), t = std::tan(phi);
  const double N = a / std::sqrt(1 - e2 * s * s);
  const double ep2 = e2 / (1 - e2);
  const double eta2 = ep2 * c * c;
  const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
  const double c2 = c * c, c3 = c2 * c, c4 = c3 * c, c5 = c4 * c, c6 = c5 * c, c7 = c6 * c;
  // The minus signs cancel the sign changes from the powers of i: z squared is -l * l, so the
  // second coefficient still adds to the northing.
  const double coef[7] = {
      N * c,
      -N / 2 * c2 * t,
      -N / 6 * c3 * (1 - t2 + eta2),
      N / 24 * c4 * t * (5 - t2 + 9 * eta2 + 4 * eta2 * eta2),
      N / 120 * c5 * (5 - 18 * t2 + t4 + eta2 * (14 - 58 * t2)),
      -N / 720 * c6 * t * (61 - 58 * t2 + t4 + eta2 * (270 - 330 * t2)),
      -N / 5040 * c7 * (61 - 479 * t2 + 179 * t4 - t6),
  };
  // z is purely imaginary, so even powers are real and feed the northing, odd powers are imaginary
  // and feed the easting. One loop thus sums both series.
  const TComplex z(0, l);
  TComplex power = z;
  TComplex w(0, 0);
  for (double k : coef) {
    w += k * power;
    power *= z;
  }
  H = BesselMeridianArc(phi) + w.real();
  R = w.imag() + falseEasting;
}

// Expands around an approximate latitude instead of iterating for the footpoint. For R = 4,594,736
// the strip is 4, the meridian 12 and y 94,736.
void GaussKruegerToGeographic(double R, double H, double& Latitude, double& Longitude) {
  const double a = BesselA;
  const double f = kBesselF;
  const qint64 strip = StripOfEasting(R);
  const double meridian = 3.0 * double(strip);
  const double y = R - double(strip) * 1000000.0 - 500000.0;

  // A rough latitude from a fixed length per degree is enough, because the northing it leaves over
  // goes into the real part of z and is corrected by the series.
  const double phiDeg = H / 111121.0;
  const double phi = phiDeg / DegreesPerRadian;
  const TComplex z(H - BesselMeridianArc(phi), y);

  const double e2 = 2 * f - f * f;
  const double s = std::sin(phi), c = std::cos(phi), t = std::tan(phi);
  const double N = a / std::sqrt(1 - e2 * s * s);
  const double ep2 = e2 / (1 - e2);
  const double eta2 = ep2 * c * c;
  const double eta4 = eta2 * eta2;
  const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
  const double N2 = N * N, N3 = N2 * N, N4 = N3 * N, N5 = N4 * N, N6 = N5 * N, N7 = N6 * N;
  const double coef[7] = {
      1 / (N * c),
      t / (2 * N2 * c),
      (1 + 2 * t2 + eta2) / (6 * N3 * c),
      t * (5 + 6 * t2 + eta2 - 4 * eta4) / (24 * N4 * c),
      (5 + 28 * t2 + 24 * t4 + eta2 * (6 + 8 * t2)) / (120 * N5 * c),
      t * (61 + 180 * t2 + 120 * t4 + eta2 * (46 + 48 * t2)) / (720 * N6 * c),
      (61 + 662 * t2 + 1320 * t4 + 720 * t6) / (5040 * N7 * c),
  };
  TComplex power = z;
  TComplex w(0, 0);
  for (double k : coef) {
    w += k * power;
    power *= z;
  }
  // The real part is a difference in isometric latitude, not in latitude itself. The polynomial k1
  // to k4 converts it before it is added to phiDeg.
  const double q = w.real();
  const double c2 = c * c, c3 = c2 * c, c4 = c3 * c;
  const double k1 = c * (1 + eta2);
  const double k2 = -0.5 * c2 * t * (1 + 4 * eta2 + 3 * eta4);
  const double k3 = -c3 * (1 - t2 + eta2 * (5 - 13 * t2) + eta4 * (7 - 27 * t2)) / 6;
  const double k4 = c4 * t * (5 - t2 + eta2 * (56 - 40 * t2)) / 24;
  Latitude = phiDeg + (k1 * q + k2 * q * q + k3 * q * q * q + k4 * q * q * q * q) * DegreesPerRadian;
  double lon = meridian + w.imag() * DegreesPerRadian;
  // Strip 0 with a negative y gives a longitude just below 0, and strip 120 with a positive y one
  // above 360.
  if (lon > 360) lon -= 360;
  if (lon < 0) lon += 360;
  Longitude = lon;
}

void ChangeGaussKruegerStrip(double R, double H, double CentralMeridian, double& R2, double& H2) {
  // The exact comparison works because small multiples of 3 have no rounding error in a double.
  // OwnStrip is no multiple of 3, so it always takes the way through geographic coordinates and
  // ends in the strip nearest to the point.
  if (CentralMeridian == 3.0 * double(StripOfEasting(R))) {
    R2 = R;
    H2 = H;
    return;
  }
  double latitude = 0, longitude = 0;
  GaussKruegerToGeographic(R, H, latitude, longitude);
  GeographicToGaussKrueger(latitude, longitude, CentralMeridian, R2, H2);
}

// For latitude 52.52 and longitude 13.4, the minutes are 31 and 24, so the sheet is 55866 - 100 *
// (520 + 5) + (78 + 2) = 3446.
qint32 GaussKruegerToMapSheetNumber(double R, double H) {
  double latitude = 0, longitude = 0;
  GaussKruegerToGeographic(R, H, latitude, longitude);
  const qint64 deg = TruncChecked(latitude);
  const qint64 min = TruncChecked((latitude - double(deg)) * 60);
  const qint64 ldeg = TruncChecked(longitude);
  const qint64 lmin = TruncChecked((longitude - double(ldeg)) * 60);
  // Integer division rounds toward zero, south and west of the origin too.
  const qint64 sheet = 55866 - 100 * (10 * deg + min / 6) + (6 * ldeg + lmin / 10);
  // The sum is formed in 64 bits, where degrees within the 32-bit range cannot overflow it, and is
  // checked before narrowing.
  if (sheet < std::numeric_limits<qint32>::min() || sheet > std::numeric_limits<qint32>::max()) throw EInvalidOp();
  return qint32(sheet);
}

QString MapSheetNumberText(double R, double H) { return IntToStrZeroPad(GaussKruegerToMapSheetNumber(R, H), 4); }

// --- the datum change ------------------------------------------------------------------------

double GaussKrueger::FootpointLatitude(double H, bool Krassowsky, int* Steps) {
  return FootpointOn(Krassowsky ? kKrassowsky : kBessel, H, Steps);
}

// Goes from the source strip to latitude and longitude on S, shifts and rotates them about the
// fundamental point, and projects the result on T.
void TransformDatumKrassowskyBessel(bool ToKrassowsky, qint32 SourceStripWidth, qint32 TargetStripWidth,
                                    double R, double H, double& R2, double& H2) {
  constexpr double rho = RadiansPerArcSecond;
  const TDatumEllipsoid& S = ToKrassowsky ? kBessel : kKrassowsky;
  const TDatumEllipsoid& T = ToKrassowsky ? kKrassowsky : kBessel;
  double p[4];
  // The opposite direction negates the parameters. The corrections are linear in them, so a trip
  // there and back comes close to the start without meeting it exactly.
  for (int j = 0; j < 4; ++j) p[j] = ToKrassowsky ? -kRotation[j] : kRotation[j];

  // 1. The source strip.
  const qint64 k = StripOfEasting(R);
  const double y = R - double(k) * 1e6 - 500000;
  // Strip 5 has its meridian at 54000 arc seconds (15 degrees) with width 3, and at 97200 (27
  // degrees) with width 6.
  const double L0 = SourceStripWidth == 3 ? double(k) * 10800 : double(k) * 21600 - 10800;

  // 2. Means and differences of the two ellipsoids.
  const double am = (S.A + T.A) / 2;
  // The differences below are target minus source, so they change sign with the direction while
  // the means stay the same.
  const double fm = (S.F + T.F) / 2;
  const double em2 = 2 * fm - fm * fm;
  const double da = T.A - S.A;
  const double df = T.F - S.F;
  const double eT2 = 2 * T.F - T.F * T.F;

  // 3. At the fundamental point.
  const double phi0 = kPhi0 * rho;
  const double sin0 = std::sin(phi0), cos0 = std::cos(phi0);
  const double w0 = 1 - em2 * sin0 * sin0;
  const double Nm0 = am / std::sqrt(w0);
  const double NT0 = T.A / std::sqrt(1 - eT2 * sin0 * sin0);
  // D and E are the values that the matching terms of step 6 take at the fundamental point;
  // subtracting them there makes the shift zero at that point.
  const double D = Nm0 * sin0;
  const double E = sin0 * (am / std::pow(w0, 1.5) + Nm0);
  const double G = (1 - fm) * df * (am / std::pow(w0, 1.5)) * sin0 * sin0 + Nm0 * da / am;
  const double F = (1 - eT2) / (1 - eT2 * sin0 * sin0);
  const double Q1 = NT0 * cos0;
  const double Q2 = NT0 * (1 - eT2) * sin0;

  // 4. The footpoint latitude on the source ellipsoid.
  const double phif = FootpointOn(S, H, nullptr) * rho;

  // 5. Geographic coordinates on the source ellipsoid.
  double phi = 0, lambda = 0;
  {
    const double t = std::tan(phif);
    const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double ec = S.SecondEccentricity * std::cos(phif);
    const double eta2 = ec * ec, eta4 = eta2 * eta2;
    const double N = S.PolarRadius / std::sqrt(1 + eta2);
    const double u = y / N;
    // Element 0 is a filler, so that the index equals the power of u and the number of its
    // factorial.
    const double d[9] = {0,
                         1,
                         -(1 + eta2),
                         -(1 + 2 * t2 + eta2),
                         5 + 3 * t2 + 6 * eta2 - 6 * eta2 * t2 - 3 * eta4 - 9 * eta4 * t2,
                         5 + 28 * t2 + 24 * t4 + 6 * eta2 + 8 * eta2 * t2,
                         -(61 + 90 * t2 + 45 * t4 + 107 * eta2 - 162 * eta2 * t2 - 45 * eta2 * t4),
                         -(61 + 662 * t2 + 1320 * t4 + 720 * t6),
                         1385 + 3633 * t2 + 4095 * t4 + 1575 * t6};
    double even = 0, odd = 0;
    for (int i = 1; i <= 8; ++i) {
      const double term = std::pow(u, i) / Factorial(i) * d[i];
      // Even powers correct the latitude, odd powers give the distance in longitude from the
      // strip's meridian.
      if (i % 2 == 0)
        even += term;
      else
        odd += term;
    }
    phi = phif + t * even;
    lambda = L0 * rho + odd / std::cos(phif);
  }

  // 6. The change of ellipsoid about the fundamental point.
  const double lambda0 = kLambda0 * rho;
  double phi1 = 0, lambda1 = 0;
  {
    const double dl = lambda - lambda0;
    const double sp = std::sin(phi), cp = std::cos(phi);
    const double S1 = 1 - em2 * sp * sp;
    const double Nm = am / std::sqrt(S1);
    const double Mm = Nm * (1 - em2) / S1;
    // With phi = phi0 and dl = 0, X and both sine and cosine terms vanish, so the fundamental
    // point keeps its coordinates.
    const double X = (Nm * sp - D) * em2 * da / am + (1 - fm) * df * (sp * (Mm / (1 - em2) + Nm) - E);
    phi1 = phi + ((sin0 * cp - cos0 * sp * std::cos(dl)) * G + cp * X) / Mm;
    lambda1 = lambda - cos0 / cp * std::sin(dl) / Nm * G;
  }

  // 7. The rotation.
  double phi2 = 0, lambda2 = 0;
  {
    const double sp = std::sin(phi1), cp = std::cos(phi1), tp = std::tan(phi1);
    const double Z = 1 - eT2 * sp * sp;
    const double NT = T.A / std::sqrt(Z);
    const double MT = NT * (1 - eT2) / Z;
    const double K = NT * eT2 * sp * cp;
    const double c = NT * Z * rho / (MT * (1 - eT2));
    const double dl1 = lambda1 - lambda0;
    const double sdl = std::sin(dl1), cdl = std::cos(dl1);
    // The first three factors carry rho because their parameters are arc seconds; the fourth
    // parameter is no angle and has none.
    const double m1[4] = {-sdl * cos0 * c, cdl * c * F * F, -sdl * sin0 * c, (Q1 * sp * cdl - Q2 * cp - K) / MT};
    const double m2[4] = {(tp * cos0 * cdl - sin0) * rho, tp * sdl * rho * F * F, (tp * sin0 * cdl + cos0) * rho,
                          Q1 * sdl / (NT * cp)};
    phi2 = phi1;
    lambda2 = lambda1;
    for (int j = 0; j < 4; ++j) {
      phi2 += m1[j] * p[j];
      lambda2 += m2[j] * p[j];
    }
  }

  // 8. The target strip.
  const double lambdaSec = lambda2 / rho;
  qint64 strip = 0;
  double L0t = 0;
  if (TargetStripWidth == 3) {
    // Adding half a strip before truncating picks the nearest meridian: 13.4 degrees are 48240 arc
    // seconds, which gives strip 4. In 6-degree strips the same longitude gives strip 3 with its
    // meridian at 15 degrees.
    strip = TruncChecked((lambdaSec + 5400) / 10800);
    L0t = double(strip) * 10800;
  } else {
    strip = TruncChecked((lambdaSec + 21600) / 21600);
    L0t = double(strip) * 21600 - 10800;
  }

  // 9. Gauss-Krueger coordinates on the target ellipsoid.
  {
    double arc = phi2 / rho * T.ArcSecond;
    for (int k2 = 1; k2 <= 4; ++k2) arc -= T.C[k2 - 1] * std::sin(2 * k2 * phi2);
    const double t = std::tan(phi2);
    const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double ec = T.SecondEccentricity * std::cos(phi2);
    const double eta2 = ec * ec, eta4 = eta2 * eta2;
    const double N = T.PolarRadius / std::sqrt(1 + eta2);
    // The cosine is already part of l, which is why the factors in g hold no powers of it.
    const double l = (lambdaSec - L0t) * std::cos(phi2) * rho;
    const double g[9] = {0,
                         1,
                         1,
                         1 - t2 + eta2,
                         5 - t2 + 9 * eta2 + 4 * eta4,
                         5 - 18 * t2 + t4 + 14 * eta2 - 58 * eta2 * t2,
                         61 - 58 * t2 + t4 + 270 * eta2 - 330 * eta2 * t2,
                         61 - 479 * t2 + 179 * t4 - t6,
                         1385 - 3111 * t2 + 543 * t4 - t6};
    double even = 0, odd = 0;
    for (int i = 1; i <= 8; ++i) {
      const double term = std::pow(l, i) / Factorial(i) * g[i];
      if (i % 2 == 0)
        even += term;
      else
        odd += term;
    }
    // The even sum lengthens the meridian arc, the odd sum is the distance from the meridian, to
    // which the false easting and the strip number in the millions are added.
    H2 = arc + N * t * even;
    R2 = N * odd + 500000 + double(strip) * 1e6;
  }
}
