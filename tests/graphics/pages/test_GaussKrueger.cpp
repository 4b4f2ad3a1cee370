// Gauss-Krueger routines: strips, the inverse, strip changes, TK 25 sheet numbers, the datum
// change, values that cannot become integers, and the projection checked against PROJ's
// cs2cs over a grid of points of the 3-degree zones 2 to 5.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "base/EXT_EXC.h"
#include "graphics/pages/GaussKrueger.h"
#include "support/TestSupport.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Metres of a difference of geographic degrees at a latitude (a sphere is enough for 1 mm).
double GroundDistance(double lat1, double lon1, double lat2, double lon2) {
  constexpr double metresPerDegree = 6371000.0 * 3.14159265358979323846 / 180.0;
  const double dy = (lat1 - lat2) * metresPerDegree;
  const double dx = (lon1 - lon2) * metresPerDegree * std::cos(lat1 * 3.14159265358979323846 / 180.0);
  return std::hypot(dx, dy);
}

TEST(GaussKrueger, PointTakesTheStripOfItsLongitude) {
  double R = 0, H = 0;
  GeographicToGaussKrueger(52.5, 13.4, GaussKrueger::OwnStrip, R, H);
  // round(13.4 / 3) = 4, central meridian 12 degrees.
  EXPECT_GT(R, 4500000);
  EXPECT_LT(R, 4600000);
  // PROJ (cs2cs 9.1.1, EPSG:4314 to EPSG:31468) gives 5819301.8057, 4595060.2569.
  EXPECT_NEAR(R, 4595060.2569, 0.001);
  EXPECT_NEAR(H, 5819301.8057, 0.001);
  // The same with the central meridian given.
  double R12 = 0, H12 = 0;
  GeographicToGaussKrueger(52.5, 13.4, 12, R12, H12);
  EXPECT_EQ(R12, R);
  EXPECT_EQ(H12, H);
}

TEST(GaussKrueger, NegativeLongitudeCountsFromThreeSixty) {
  double R = 0, H = 0, R359 = 0, H359 = 0;
  GeographicToGaussKrueger(50, -1, GaussKrueger::OwnStrip, R, H);
  GeographicToGaussKrueger(50, 359, GaussKrueger::OwnStrip, R359, H359);
  EXPECT_EQ(std::trunc(R / 1e6), 120);  // round(359 / 3) = 120, central meridian 360
  EXPECT_EQ(R, R359);
  EXPECT_EQ(H, H359);
  EXPECT_LT(R, 120500000);  // one degree west of the central meridian
  double lat = 0, lon = 0;
  GaussKruegerToGeographic(R, H, lat, lon);
  EXPECT_NEAR(lat, 50, 1e-9);
  EXPECT_NEAR(lon, 359, 1e-9);
}

TEST(GaussKrueger, InverseGivesThePointBack) {
  struct TCase {
    double Lat, Lon, Meridian;
  };
  for (const TCase& c : std::vector<TCase>{{52.5, 13.4, 12}, {47.3, 7.6, 9}, {54.9, 8.2, 6}, {50.1, 16.4, 15}}) {
    double R = 0, H = 0, lat = 0, lon = 0;
    GeographicToGaussKrueger(c.Lat, c.Lon, c.Meridian, R, H);
    GaussKruegerToGeographic(R, H, lat, lon);
    EXPECT_LT(GroundDistance(lat, lon, c.Lat, c.Lon), 0.001) << c.Lat << " " << c.Lon;
  }
}

// The strip of an easting is truncated toward zero: west of the origin (a negative easting,
// strip 0) the inverse keeps central meridian 0 and gives the point back.
TEST(GaussKrueger, StripOfANegativeEastingIsTruncatedTowardZero) {
  double R = 0, H = 0;
  GeographicToGaussKrueger(45, -7.5, 0, R, H);  // 352.5, 7.5 degrees west of meridian 0
  ASSERT_LT(R, 0);
  ASSERT_GT(R, -1000000);
  double lat = 0, lon = 0;
  GaussKruegerToGeographic(R, H, lat, lon);
  EXPECT_NEAR(lat, 45, 1e-6);  // the series, 7.5 degrees off its meridian: within 2 cm
  EXPECT_NEAR(lon, 352.5, 1e-6);
  // Rounding down instead would take strip -1 (central meridian -3): 4.5 degrees off.
  double R2 = 0, H2 = 0;
  ChangeGaussKruegerStrip(R, H, 0, R2, H2);
  EXPECT_EQ(R2, R);
  EXPECT_EQ(H2, H);
}

TEST(GaussKrueger, ChangeIntoTheOwnStripCopiesTheInput) {
  double R2 = 0, H2 = 0;
  // A value that a conversion to geographic and back would not give exactly.
  const double R = 4595060.256912345, H = 5819301.805712345;
  ChangeGaussKruegerStrip(R, H, 12, R2, H2);
  EXPECT_EQ(R2, R);
  EXPECT_EQ(H2, H);
  // Into the neighbour strip and back: the same point within a millimetre.
  double R3 = 0, H3 = 0, R4 = 0, H4 = 0;
  ChangeGaussKruegerStrip(R, H, 15, R3, H3);
  EXPECT_EQ(std::trunc(R3 / 1e6), 5);
  EXPECT_LT(R3, 5500000);
  ChangeGaussKruegerStrip(R3, H3, 12, R4, H4);
  EXPECT_NEAR(R4, R, 0.001);
  EXPECT_NEAR(H4, H, 0.001);
}

TEST(GaussKrueger, MapSheetNumbers) {
  struct TCase {
    double Lat, Lon;
    qint32 Sheet;
    const char* Text;
  };
  const std::vector<TCase> cases{
      {52.5, 13.4, 3446, "3446"},   // the corner of its sheet
      {52.55, 13.45, 3446, "3446"},  // inside the same sheet
      {55.85, 5.9, 101, "0101"},     // the first column of the second row
      {48.137, 11.575, 7835, "7835"},
      // South of the equator: minutes -15 give -15 div 6 = -2 (toward zero), not -3.
      {-12.25, 5.9, 68101, "68101"},
  };
  for (const TCase& c : cases) {
    double R = 0, H = 0;
    GeographicToGaussKrueger(c.Lat, c.Lon, GaussKrueger::OwnStrip, R, H);
    EXPECT_EQ(GaussKruegerToMapSheetNumber(R, H), c.Sheet) << c.Lat << " " << c.Lon;
    EXPECT_EQ(MapSheetNumberText(R, H), QString::fromLatin1(c.Text));
  }
}

// No real becomes an integer unchecked: where one has to (strip numbers, degrees and
// minutes), a value that is not a number or too large is an EInvalidOp.
TEST(GaussKrueger, ValuesThatCannotBecomeIntegersRaise) {
  double a = 0, b = 0;
  EXPECT_THROW(GeographicToGaussKrueger(52, kNaN, GaussKrueger::OwnStrip, a, b), EQuarloError);
  EXPECT_THROW(GeographicToGaussKrueger(52, 13, kNaN, a, b), EQuarloError);
  EXPECT_THROW(GeographicToGaussKrueger(52, 1e300, GaussKrueger::OwnStrip, a, b), EQuarloError);
  EXPECT_THROW(GaussKruegerToGeographic(kNaN, 5800000, a, b), EQuarloError);
  EXPECT_THROW(GaussKruegerToGeographic(1e300, 5800000, a, b), EQuarloError);
  EXPECT_THROW(GaussKruegerToGeographic(-kInf, 5800000, a, b), EQuarloError);
  EXPECT_THROW(ChangeGaussKruegerStrip(kNaN, 5800000, 12, a, b), EQuarloError);
  EXPECT_THROW(GaussKruegerToMapSheetNumber(4500000, kNaN), EQuarloError);
  EXPECT_THROW(GaussKruegerToMapSheetNumber(4500000, 1e18), EQuarloError);
  EXPECT_THROW(TransformDatumKrassowskyBessel(false, 3, 3, kNaN, 5800000, a, b), EQuarloError);
  EXPECT_THROW(TransformDatumKrassowskyBessel(false, 3, 3, 4500000, kNaN, a, b), EQuarloError);
  EXPECT_THROW(TransformDatumKrassowskyBessel(true, 6, 6, 4500000, kInf, a, b), EQuarloError);
  // A latitude that is not a number becomes no integer: numbers come back, no error.
  EXPECT_NO_THROW(GeographicToGaussKrueger(kNaN, 13, GaussKrueger::OwnStrip, a, b));
  EXPECT_TRUE(std::isnan(b));
}

TEST(GaussKrueger, DatumChangeTakesTheCentralMeridianOfTheStripWidth) {
  // A point on the central meridian of strip digit 5 (y = 0).
  const double R = 5500000, H = 5800000;
  struct TCase {
    qint32 Source, Target;
    double Easting;  // where the point lands, within 2 km
  };
  // Source width 6: meridian 6 * 5 - 3 = 27 degrees, the centre of 3-degree strip 9 and of
  // 6-degree strip 5. Source width 3: meridian 3 * 5 = 15 degrees, the centre of 3-degree
  // strip 5 and of 6-degree strip 3.
  for (const TCase& c : std::vector<TCase>{{6, 3, 9500000}, {6, 6, 5500000}, {3, 3, 5500000}, {3, 6, 3500000}}) {
    double R2 = 0, H2 = 0;
    TransformDatumKrassowskyBessel(false, c.Source, c.Target, R, H, R2, H2);
    EXPECT_NEAR(R2, c.Easting, 2000) << c.Source << " to " << c.Target;
    EXPECT_NEAR(H2, H, 2000) << c.Source << " to " << c.Target;
  }
  // Any width other than 3 means 6.
  double R6 = 0, H6 = 0, R0 = 0, H0 = 0;
  TransformDatumKrassowskyBessel(false, 6, 6, R, H, R6, H6);
  TransformDatumKrassowskyBessel(false, 0, 7, R, H, R0, H0);
  EXPECT_EQ(R0, R6);
  EXPECT_EQ(H0, H6);
}

TEST(GaussKrueger, DatumChangeThereAndBack) {
  struct TCase {
    double R, H;
    qint32 Width;
  };
  for (const TCase& c : std::vector<TCase>{{4595060.26, 5819301.81, 3}, {3412345.6, 5654321.0, 3}, {2567890.1, 6012345.6, 6}}) {
    double R2 = 0, H2 = 0, R3 = 0, H3 = 0;
    TransformDatumKrassowskyBessel(false, c.Width, c.Width, c.R, c.H, R2, H2);
    // The two systems differ: the point moves, by less than a kilometre.
    EXPECT_GT(std::hypot(R2 - c.R, H2 - c.H), 1);
    EXPECT_LT(std::hypot(R2 - c.R, H2 - c.H), 1000);
    TransformDatumKrassowskyBessel(true, c.Width, c.Width, R2, H2, R3, H3);
    EXPECT_NEAR(R3, c.R, 0.05);
    EXPECT_NEAR(H3, c.H, 0.05);
  }
}

TEST(GaussKrueger, FootpointIterationEndsBelowAMicroArcSecond) {
  for (const bool krassowsky : {false, true}) {
    for (const double H : {0.0, 5300000.0, 5819301.8, 6100000.0, -2000000.0}) {
      int steps = 0;
      const double phi = GaussKrueger::FootpointLatitude(H, krassowsky, &steps);
      EXPECT_GE(steps, 2);
      EXPECT_LT(steps, 20);
      // One more step moves it by far less than the tolerance: the iteration went on until
      // two values differed by less than 1e-6 arc seconds (each step shrinks the change
      // about two hundredfold).
      const double arcSecond = krassowsky ? 30.8707947452 : 30.8668387788;
      const double c1 = krassowsky ? 16036.4802218 : 15988.638485;
      const double c2 = krassowsky ? -16.8280532821 : -16.72994049;
      const double c3 = krassowsky ? 0.0219719037597 : 0.0217814440327;
      const double c4 = krassowsky ? -3.05617251645e-5 : -3.02118574051e-5;
      const double r = phi * GaussKrueger::RadiansPerArcSecond;
      const double next =
          (H + c1 * std::sin(2 * r) + c2 * std::sin(4 * r) + c3 * std::sin(6 * r) + c4 * std::sin(8 * r)) / arcSecond;
      EXPECT_LT(std::fabs(next - phi), 1e-8) << H;
    }
  }
}

// The routines keep their intermediate values local: threads converting at once get the
// results of one thread alone.
TEST(GaussKrueger, RoutinesAreReentrant) {
  std::vector<std::pair<double, double>> expected;
  for (int i = 0; i < 200; ++i) {
    double R = 0, H = 0;
    GeographicToGaussKrueger(47.5 + i * 0.03, 6 + i * 0.04, GaussKrueger::OwnStrip, R, H);
    expected.emplace_back(R, H);
  }
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round)
        for (int i = 0; i < 200; ++i) {
          double R = 0, H = 0, lat = 0, lon = 0;
          GeographicToGaussKrueger(47.5 + i * 0.03, 6 + i * 0.04, GaussKrueger::OwnStrip, R, H);
          GaussKruegerToGeographic(R, H, lat, lon);
          if (R != expected[i].first || H != expected[i].second) ++mismatches[t];
        }
    });
  for (std::thread& th : threads) th.join();
  for (int m : mismatches) EXPECT_EQ(m, 0);
}

// --- against PROJ ----------------------------------------------------------------------------

struct TGridPoint {
  double Lat, Lon;
  int Zone;
};

// Runs cs2cs from EPSG:4314 (geographic on Bessel, latitude first) to the 3-degree zone's
// EPSG code (northing first); one line of northing and easting per point.
bool RunCs2cs(const QString& program, int zone, const std::vector<TGridPoint>& points,
              std::vector<std::pair<double, double>>& out, QString& error) {
  QByteArray input;
  for (const TGridPoint& p : points)
    input += QByteArray::number(p.Lat, 'f', 10) + ' ' + QByteArray::number(p.Lon, 'f', 10) + '\n';
  QProcess proc;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  proc.setProcessEnvironment(env);
  proc.start(program, {QStringLiteral("-f"), QStringLiteral("%.6f"), QStringLiteral("EPSG:4314"),
                       QStringLiteral("EPSG:%1").arg(31464 + zone)});
  if (!proc.waitForStarted(30000)) {
    error = QStringLiteral("cs2cs did not start");
    return false;
  }
  proc.write(input);
  proc.closeWriteChannel();
  if (!proc.waitForFinished(120000) || proc.exitCode() != 0) {
    error = QString::fromUtf8(proc.readAllStandardError());
    return false;
  }
  const QList<QByteArray> lines = proc.readAllStandardOutput().split('\n');
  for (const QByteArray& line : lines) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 2) continue;
    bool ok1 = false, ok2 = false;
    const double north = fields[0].toDouble(&ok1);
    const double east = fields[1].toDouble(&ok2);
    if (!ok1 || !ok2) {
      error = QStringLiteral("cs2cs line: ") + QString::fromLatin1(line);
      return false;
    }
    out.emplace_back(north, east);
  }
  if (out.size() != points.size()) {
    error = QStringLiteral("cs2cs gave %1 lines for %2 points").arg(out.size()).arg(points.size());
    return false;
  }
  return true;
}

TEST(GaussKrueger, ProjectionAgreesWithProjCs2cs) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("cs2cs"));
  if (program.isEmpty()) GTEST_SKIP() << "cs2cs (Debian package proj-bin) is not installed";
  int compared = 0;
  double worstForward = 0, worstInverse = 0;
  for (int zone = 2; zone <= 5; ++zone) {
    // 15 latitudes from 47.2 to 55.04 N, 5 longitudes across the zone (meridian +- 1.5).
    std::vector<TGridPoint> points;
    for (int i = 0; i < 15; ++i)
      for (int j = 0; j < 5; ++j) points.push_back({47.2 + i * 0.56, 3.0 * zone - 1.5 + j * 0.75, zone});
    std::vector<std::pair<double, double>> proj;
    QString error;
    ASSERT_TRUE(RunCs2cs(program, zone, points, proj, error)) << error.toStdString();
    for (size_t k = 0; k < points.size(); ++k) {
      const TGridPoint& p = points[k];
      const double north = proj[k].first, east = proj[k].second;
      double R = 0, H = 0;
      GeographicToGaussKrueger(p.Lat, p.Lon, 3.0 * zone, R, H);
      const double forward = std::hypot(R - east, H - north);
      EXPECT_LT(forward, 0.001) << p.Lat << " " << p.Lon << ": " << R << " " << H << " PROJ " << east << " " << north;
      double lat = 0, lon = 0;
      GaussKruegerToGeographic(east, north, lat, lon);
      const double inverse = GroundDistance(lat, lon, p.Lat, p.Lon);
      EXPECT_LT(inverse, 0.001) << p.Lat << " " << p.Lon << ": " << lat << " " << lon;
      worstForward = std::max(worstForward, forward);
      worstInverse = std::max(worstInverse, inverse);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 300);
  RecordProperty("worst_forward_m", QString::number(worstForward, 'g', 3).toStdString());
  RecordProperty("worst_inverse_m", QString::number(worstInverse, 'g', 3).toStdString());
  std::printf("cs2cs: %d points, worst forward %.3g m, worst inverse %.3g m\n", compared, worstForward, worstInverse);
}

}  // namespace
