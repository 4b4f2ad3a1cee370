// The one conversion of points between EPSG codes below the GIS layer: it converts without
// the GIS classes registered, easting first, single points and arrays alike, in any thread.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "graphics/pages/TG_CoordinateSystems.h"

namespace {

// cs2cs -f %.6f EPSG:31467 EPSG:25832 of "5500000 3500000" (northing first there).
constexpr double kEast25832 = 499924.831621, kNorth25832 = 5498239.538937;

// The arguments go in as easting, then northing, the reverse of the order in the cs2cs call above,
// and the results come back the same way: x near 499925, y near 5498240. Swapping either pair
// would miss by millions of metres, while the tolerance is one millimetre.
TEST(CoordinateSystems, ConvertsEastingFirstWithoutTheGISLayer) {
  double x = 0, y = 0;
  ASSERT_TRUE(ConvertCoordinates2D(31467, 25832, 3500000.0, 5500000.0, x, y));
  EXPECT_NEAR(x, kEast25832, 1e-3);
  EXPECT_NEAR(y, kNorth25832, 1e-3);
  EXPECT_TRUE(CoordinateSystemKnown(31467));
  EXPECT_TRUE(CoordinateSystemGeographic(4326));
  EXPECT_FALSE(CoordinateSystemGeographic(25832));
  EXPECT_EQ(GetCoordinateUnitNameByEPSG(25832), QStringLiteral("m"));
  // QString() also compares equal to an empty string, so this accepts a null or an empty name for
  // an unknown code.
  EXPECT_EQ(GetCoordinateUnitNameByEPSG(999999), QString());
}

TEST(CoordinateSystems, ImpossibleConversionsLeaveTheOutputs) {
  struct TCase {
    const char* Name;
    qint32 Source, Target;
    double X, Y;
    bool Result;
  };
  // Equal codes succeed even though 999999 is unknown, so equality has to be settled before any
  // lookup of the code. In the last row the latitude is Y: 95 lies beyond 90 degrees.
  const TCase cases[] = {
      {"equal unknown codes copy", 999999, 999999, 1.5, 2.5, true},
      {"target 0", 31467, 0, 3500000, 5500000, false},
      {"source 0", 0, 25832, 3500000, 5500000, false},
      {"unknown source", 999999, 25832, 3500000, 5500000, false},
      {"point beyond the pole", 4326, 3857, 9, 95, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // No row has -7 or -8 as input, so finding them afterwards proves the outputs were not
    // written. A successful row is expected to return its input, which fits only a copy; a row
    // with a real conversion would need expected values of its own.
    double x = -7, y = -8;
    EXPECT_EQ(ConvertCoordinates2D(c.Source, c.Target, c.X, c.Y, x, y), c.Result);
    EXPECT_EQ(x, c.Result ? c.X : -7);
    EXPECT_EQ(y, c.Result ? c.Y : -8);
  }
  // Code 0 means there is nothing to convert, so false here does not promise that a conversion
  // would succeed: from 0 to 25832 it fails in the table above.
  EXPECT_FALSE(NeedsEPSGConversion(0, 25832));
  EXPECT_FALSE(NeedsEPSGConversion(25832, 25832));
  EXPECT_TRUE(NeedsEPSGConversion(25832, 4326));
}

TEST(CoordinateSystems, TheBatchFormEqualsSinglePoints) {
  std::vector<double> x, y;
  for (int i = 0; i < 100; ++i) {
    x.push_back(3400000.0 + i * 1234.5);
    y.push_back(5400000.0 + i * 2345.25);
  }
  // The batch form overwrites its arrays, so it works on copies, and x and y stay as input for the
  // single calls.
  std::vector<double> bx = x, by = y;
  ASSERT_TRUE(ConvertCoordinates2DBatch(31467, 25832, bx.data(), by.data(), qsizetype(bx.size())));
  for (size_t i = 0; i < x.size(); ++i) {
    double sx = 0, sy = 0;
    ASSERT_TRUE(ConvertCoordinates2D(31467, 25832, x[i], y[i], sx, sy));
    // The comparison is exact: both forms have to give the same bits, not merely close values.
    EXPECT_EQ(bx[i], sx);
    EXPECT_EQ(by[i], sy);
  }
  std::vector<double> ux = x, uy = y;
  EXPECT_FALSE(ConvertCoordinates2DBatch(31467, 999999, ux.data(), uy.data(), qsizetype(ux.size())));
  EXPECT_EQ(ux, x) << "an unknown code changes nothing";
  // The failed call left ux and uy as they were, so they serve again for equal codes, where
  // success must change nothing either.
  EXPECT_TRUE(ConvertCoordinates2DBatch(31467, 31467, ux.data(), uy.data(), qsizetype(ux.size())));
  EXPECT_EQ(ux, x);
  double px[] = {9.0, 9.0}, py[] = {50.0, 95.0};
  // One bad point does not fail the batch, whereas the single form returns false for it. A caller
  // has to look for NaN in the arrays.
  ASSERT_TRUE(ConvertCoordinates2DBatch(4326, 3857, px, py, 2));
  EXPECT_TRUE(std::isfinite(px[0]));
  EXPECT_TRUE(std::isnan(px[1]) && std::isnan(py[1])) << "a point beyond the pole becomes NaN alone";
}

TEST(CoordinateSystems, EveryThreadConvertsWithItsOwnTransformations) {
  std::vector<double> results(8 * 2);
  std::vector<std::thread> threads;
  // t is captured by value because the loop goes on changing it. Each thread writes only its own
  // two elements, thread 3 for example 6 and 7, so the vector needs no lock as long as it is not
  // resized.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &results] {
      for (int i = 0; i < 200; ++i)
        ConvertCoordinates2D(31467, 25832, 3500000.0, 5500000.0, results[size_t(t) * 2], results[size_t(t) * 2 + 1]);
      // Other threads may still be converting at this moment; clearing here must not disturb their
      // results.
      ClearCoordinateCache();
    });
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < 8; ++t) {
    EXPECT_NEAR(results[size_t(t) * 2], kEast25832, 1e-3);
    EXPECT_NEAR(results[size_t(t) * 2 + 1], kNorth25832, 1e-3);
  }
}

// A system file whose names are written in capitals, as some programs write them, means
// what it means in any other spelling on every system locale: the coordinate library folds
// names through the C library, which on a Turkish system folds "I" to a dotless "ı".
TEST(CoordinateSystems, SystemFilesInCapitalsKeepTheirParameters) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The ASSERT macros return from the lambda only, so it has to return void, and the test itself
  // goes on after a failed write.
  auto write = [&](const char* file, bool capitals, int code) {
    QByteArray text =
        R"(PROJCS["Local",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],)"
        R"(PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
        R"(PARAMETER["latitude_of_origin",0],PARAMETER["central_meridian",9],PARAMETER["scale_factor",1],)"
        R"(PARAMETER["false_easting",1000],PARAMETER["false_northing",0],UNIT["metre",1],AUTHORITY["EPSG","CODE"]])";
    text.replace("CODE", QByteArray::number(code));
    if (capitals) text = text.toUpper();
    QFile f(dir.filePath(QString::fromLatin1(file)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(text), text.size());
  };
  // The file names do not contain the codes; 990011 and 990012 stand only in the AUTHORITY entry
  // of each text.
  write("a_capitals.prj", true, 990011);
  write("b_as_usual.prj", false, 990012);
  const QString folder = dir.path();
  SetCoordinatePRJFolderProvider([folder] { return folder; });
  auto convert = [](qint32 code, double lon, double lat) {
    // Without this a definition cached by an earlier call could answer instead of the file.
    ClearCoordinateCache();
    double x = -1, y = -1;
    EXPECT_TRUE(ConvertCoordinates2D(4326, code, lon, lat, x, y)) << code;
    return std::pair(x, y);
  };
  const auto origin = convert(990011, 9.0, 0.0);
  EXPECT_NEAR(origin.first, 1000.0, 1e-6) << "the false easting of the central meridian";
  EXPECT_NEAR(origin.second, 0.0, 1e-6);
  // A point off the origin is needed as well: at 9 degrees east on the equator a wrong scale
  // factor would not show.
  const auto usual = convert(990012, 10.0, 1.0);
  const auto capitals = convert(990011, 10.0, 1.0);
  EXPECT_NEAR(capitals.first, usual.first, 1e-6);
  EXPECT_NEAR(capitals.second, usual.second, 1e-6);
  // The unit's symbol, whatever case the file writes its name in.
  ClearCoordinateCache();
  EXPECT_EQ(GetCoordinateUnitNameByEPSG(990012), QStringLiteral("m"));
  EXPECT_EQ(GetCoordinateUnitNameByEPSG(990011), QStringLiteral("m"));
  // The provider outlives the test, but its folder is deleted with dir. Removing it and emptying
  // the cache keeps later tests from meeting these two systems.
  SetCoordinatePRJFolderProvider(nullptr);
  ClearCoordinateCache();
}

}  // namespace
