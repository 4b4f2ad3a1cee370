// Points and geometries between EPSG codes, checked against the coordinate library's own
// command-line tools, and the EPSG areas of use.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "gis/GISClasses.h"
#include "gis/kit/GISGeo.h"
#include "gis/tools/EGISFormatConverter.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "objectmodel/TG_StringResources.h"
#include "base/StringList.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "support/TestSupport.h"
#include "tests/gis/GISFixtures.h"

namespace {

// A point in the axis order the converter itself uses. The nine samples are each converted to the
// four other systems of the five tested, which makes 36 conversions.
struct TSample {
  qint32 Code;
  double X, Y;  // easting first
};

// Points inside each system's area.
const TSample kSamples[] = {
    {31467, 3500000.0, 5500000.0}, {31467, 3421337.25, 5791234.5}, {31468, 4468000.0, 5333000.0},
    {25832, 500000.0, 5500000.0},  {25832, 691234.125, 5987654.0}, {4326, 9.5, 51.25},
    {4326, 7.75, 48.125},          {3857, 1057535.0, 6621293.0},   {3857, 1200000.5, 7000000.25}};

// This decides between degrees and metres for the tolerance. Of the codes passed to Tolerance,
// 4326 is the one in degrees; 4258 is compared elsewhere with a limit written out there.
bool Geographic(qint32 code) { return code == 4326; }

// The tolerance of one millimetre in the target's units.
double Tolerance(qint32 code) { return Geographic(code) ? 1e-8 : 1e-3; }

// cs2cs takes and gives the systems' own axis order: northing first for 31467 and 4326.
bool NorthingFirst(qint32 code) { return code == 31467 || code == 31468 || code == 4326 || code == 4258; }

// Converts one point with the command-line tool and hands it back easting first, whatever order
// the systems use. The point goes through a file in a temporary folder that disappears when the
// function returns.
QPointF Cs2cs(qint32 from, qint32 to, QPointF p) {
  QTemporaryDir dir;
  const QString input = dir.filePath("in.txt");
  // For 31467 the point (3500000, 5500000) is written as "5500000 3500000"; 25832 and 3857 go in
  // unchanged.
  const QPointF in = NorthingFirst(from) ? QPointF(p.y(), p.x()) : p;
  WriteGISFile(input, QStringLiteral("%1 %2\n").arg(in.x(), 0, 'f', 10).arg(in.y(), 0, 'f', 10).toUtf8());
  // Ten decimals keep the printed degrees finer than the 1e-8 limit they are compared with; fewer
  // would let the tool's rounding decide the result.
  const QString out = QString::fromUtf8(RunGISTool(
      "cs2cs", {"-f", "%.10f", QStringLiteral("EPSG:%1").arg(from), QStringLiteral("EPSG:%1").arg(to), input}));
  // Tabs and the line end collapse to single blanks, so the first two parts are the coordinates; a
  // height printed after them is ignored.
  const QStringList parts = out.simplified().split(u' ');
  // Without two numbers the result is NaN, and since a comparison with NaN is false, EXPECT_NEAR
  // fails instead of accepting a missing answer.
  if (parts.size() < 2) return {NAN, NAN};
  const QPointF r(parts[0].toDouble(), parts[1].toDouble());
  return NorthingFirst(to) ? QPointF(r.y(), r.x()) : r;
}

// A second opinion from another tool, which takes and gives easting first for these systems. That
// is why no axes are swapped here, unlike in Cs2cs, and a mistaken swap there would show as a
// disagreement between the two.
QPointF GdalTransform(qint32 from, qint32 to, QPointF p) {
  QProcess proc;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C");
  proc.setProcessEnvironment(env);
  proc.start("gdaltransform", {"-output_xy", "-s_srs", QStringLiteral("EPSG:%1").arg(from), "-t_srs",
                               QStringLiteral("EPSG:%1").arg(to)});
  proc.waitForStarted();
  proc.write(QStringLiteral("%1 %2\n").arg(p.x(), 0, 'f', 10).arg(p.y(), 0, 'f', 10).toUtf8());
  // The tool reads points until its input ends. Without closing the channel it would keep waiting,
  // and the call below would run into its 60 second limit.
  proc.closeWriteChannel();
  proc.waitForFinished(60000);
  const QStringList parts = QString::fromUtf8(proc.readAllStandardOutput()).simplified().split(u' ');
  if (parts.size() < 2) return {NAN, NAN};
  return {parts[0].toDouble(), parts[1].toDouble()};
}

// The folder provider and the coordinate cache are shared by the whole process, so they are reset
// after each test. This also holds when an ASSERT leaves a test early, before its own reset is
// reached.
class GISConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
  void TearDown() override {
    SetCoordinatePRJFolderProvider(nullptr);
    ClearCoordinateCache();
  }
};

// Covers the cases that need no transformation or cannot have one. The outputs start with values
// no conversion here would give, so an untouched output can be told from a written one.
TEST_F(GISConversion, EqualCodesCopyThePointAndCodeZeroLeavesTheOutputs) {
  TEGISFormatConverter c;
  double x = -1, y = -1, z = 7;
  // A code no system has still copies between equal codes.
  EXPECT_TRUE(c.CoordConvert2D(999999, 999999, 3500000.5, 5500000.25, x, y));
  // Exact comparison is right here: the values are copied, and their fractions .5 and .25 are
  // exact in binary.
  EXPECT_EQ(x, 3500000.5);
  EXPECT_EQ(y, 5500000.25);
  EXPECT_TRUE(c.CoordConvert3D(31467, 31467, 1, 2, 3, x, y, z));
  EXPECT_EQ(z, 7) << "Z is not touched for equal codes";
  // The 3D call has just written 1 and 2, so the marks are set again before the failing calls.
  x = y = -1;
  EXPECT_FALSE(c.CoordConvert2D(31467, 0, 3500000, 5500000, x, y));
  EXPECT_FALSE(c.CoordConvert2D(0, 25832, 3500000, 5500000, x, y));
  EXPECT_FALSE(c.CoordConvert2D(999999, 25832, 3500000, 5500000, x, y));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);

  // Geometry text follows another rule than points. A target code of 0 gives the text back
  // unchanged, where the point call reports false; an unknown code or unreadable text gives an
  // empty string.
  const QString wkt = QStringLiteral("LINESTRING (1 2, 3 4)");
  EXPECT_EQ(c.CoordConvertGeometry(wkt, 31467, 0), wkt);
  EXPECT_EQ(c.CoordConvertGeometry(wkt, 25832, 25832), wkt);
  EXPECT_EQ(c.CoordConvertGeometry(wkt, 999999, 25832), QString());
  EXPECT_EQ(c.CoordConvertGeometry(QStringLiteral("no geometry"), 31467, 25832), QString());

  EXPECT_FALSE(EPSGConversionNeeded(0, 25832));
  EXPECT_FALSE(EPSGConversionNeeded(25832, 25832));
  EXPECT_TRUE(EPSGConversionNeeded(25832, 4326));
}

// Two independent tools must agree with the converter, so an axis order misread in one helper does
// not pass unnoticed.
TEST_F(GISConversion, PointsMatchTheLibrarysToolsWithinAMillimetre) {
  TEGISFormatConverter c;
  for (const TSample& s : kSamples)
    for (qint32 target : {31467, 31468, 25832, 4326, 3857}) {
      // Equal codes are a plain copy, which has its own test.
      if (target == s.Code) continue;
      SCOPED_TRACE(QStringLiteral("%1 -> %2 (%3, %4)").arg(s.Code).arg(target).arg(s.X).arg(s.Y).toStdString());
      double x = NAN, y = NAN;
      ASSERT_TRUE(c.CoordConvert2D(s.Code, target, s.X, s.Y, x, y));
      const QPointF tool = Cs2cs(s.Code, target, {s.X, s.Y});
      EXPECT_NEAR(x, tool.x(), Tolerance(target));
      EXPECT_NEAR(y, tool.y(), Tolerance(target));
      const QPointF gdal = GdalTransform(s.Code, target, {s.X, s.Y});
      EXPECT_NEAR(x, gdal.x(), Tolerance(target));
      EXPECT_NEAR(y, gdal.y(), Tolerance(target));
      // The pages' routine is the same conversion, with or without the GIS classes.
      double px = NAN, py = NAN;
      // Both routines must give identical bits, so these comparisons allow no tolerance; a
      // difference would mean the pages and the map compute positions in different ways.
      ASSERT_TRUE(ConvertCoordinates2D(s.Code, target, s.X, s.Y, px, py));
      EXPECT_EQ(px, x);
      EXPECT_EQ(py, y);
    }
}

// Joins checks on geometry text, geographic targets, reading of WKT, unit symbols and the list of
// codes.
TEST_F(GISConversion, GeometriesAndGeographicSystems) {
  TEGISFormatConverter c;
  const QString out = c.CoordConvertGeometry(QStringLiteral("LINESTRING (3500000 5500000, 3421337.25 5791234.5)"),
                                             31467, 25832);
  // The pattern has no exponent letter. A number such as 1e5 would be found as two pieces, and a Z
  // value would add matches, so the count of four also checks the form of the text.
  static const QRegularExpression numbers(QStringLiteral("[-0-9.]+"));
  QList<double> values;
  for (auto it = numbers.globalMatch(out); it.hasNext();) values.append(it.next().captured(0).toDouble());
  ASSERT_EQ(values.size(), 4) << out.toStdString();
  double x = 0, y = 0;
  // The second vertex is converted alone; it must match the third and fourth number of the text,
  // with room for the trip through decimal digits.
  c.CoordConvert2D(31467, 25832, 3421337.25, 5791234.5, x, y);
  EXPECT_NEAR(values[2], x, 1e-6);
  EXPECT_NEAR(values[3], y, 1e-6);
  EXPECT_TRUE(out.startsWith("LINESTRING")) << out.toStdString();

  // 25832's own geographic system is ETRS89, within centimetres of WGS 84; both easting first.
  double lon = 0, lat = 0, lon84 = 0, lat84 = 0;
  // The same projected point is asked for in two geographic systems; the last argument is the code
  // the point is given in.
  ASSERT_TRUE(c.Coord2SystemCoord(DCS_GeoCS, 500000, 5500000, lon, lat, 25832));
  ASSERT_TRUE(c.Coord2SystemCoord(DSC_WGS84, 500000, 5500000, lon84, lat84, 25832));
  const QPointF etrs = Cs2cs(25832, 4258, {500000, 5500000});
  EXPECT_NEAR(lon, etrs.x(), 1e-8);
  EXPECT_NEAR(lat, etrs.y(), 1e-8);
  // 1e-5 degrees is about one metre on the ground, enough for the small offset between the two
  // systems but not for swapped axes or a wrong zone.
  EXPECT_NEAR(lon84, lon, 1e-5);
  EXPECT_NEAR(lat84, lat, 1e-5);
  // One variable serves both outputs: with source code 0 the call must fail before writing either
  // of them.
  double keep = 5;
  EXPECT_FALSE(c.Coord2SystemCoord(DSC_WGS84, 1, 2, keep, keep, 0));
  EXPECT_EQ(keep, 5);

  // For this 4 by 2 rectangle the middle of the box and the centroid coincide at (2, 1).
  const QPointF centre = c.WKTPointToPointF(QStringLiteral("POLYGON ((0 0, 4 0, 4 2, 0 2, 0 0))"));
  EXPECT_EQ(centre, QPointF(2, 1));
  // Unreadable text throws here, while CoordConvertGeometry answers the same kind of input with an
  // empty string.
  EXPECT_THROW(c.WKTPointToPointF(QStringLiteral("POINT (1")), EQuarloError);
  // A coordinate beyond the reals is no geometry (the geometry library's topology fails on it).
  const QString infinite = QStringLiteral("POLYGON ((0 0, 888E8018 5, 10 10, 0 10, 0 0), (2 2, 3 2, 3 4, 2 2))");
  EXPECT_FALSE(GISShapeFromWKT(infinite).has_value());
  EXPECT_EQ(c.CoordConvertGeometry(infinite, 31467, 25832), QString());
  EXPECT_THROW(c.WKTPointToPointF(infinite), EQuarloError);
  // So is one beyond 1e15 in size, where the topology fails as well; numbers of many digits
  // are written whole and read back to the same value.
  EXPECT_FALSE(GISShapeFromWKT(QStringLiteral("POINT (6.6666666666666666e194 0.1)")).has_value());
  // The value has 17 significant digits and lies below the 1e15 limit, so it must be accepted and
  // come back digit for digit.
  const std::optional<TGISShape> far = GISShapeFromWKT(QStringLiteral("POINT (123456789012.34567 0.1)"));
  ASSERT_TRUE(far.has_value());
  EXPECT_EQ(GISShapeToWKT(*far), QStringLiteral("POINT (123456789012.34567 0.1)"));
  EXPECT_EQ(GISShapeToWKT(*GISShapeFromWKT(QStringLiteral("POLYGON Z ((0 0 1, 1 0 1, 1 1 1, 0 0 1))"))),
            QStringLiteral("POLYGON ((0 0, 1 0, 1 1, 0 0))"))
      << "shapes carry no Z";

  EXPECT_EQ(GetEPSGUnitSymbol(25832), QStringLiteral("m"));
  EXPECT_EQ(GetEPSGUnitSymbol(4326), QStringLiteral("\u00B0"));
  EXPECT_EQ(GetEPSGUnitSymbol(0), QString());
  QList<qint32> codes;
  CollectEPSGCodes(codes);
  // The codes must be present before their places are compared: indexOf gives -1 for a missing
  // one, and a missing 4326 would then pass as being first.
  ASSERT_TRUE(codes.contains(4326) && codes.contains(25832) && codes.contains(31467));
  EXPECT_LT(codes.indexOf(4326), codes.indexOf(25832)) << "geographic systems come first";
}

// Checks the extent of a code and whether a point, given in that code's own coordinates, lies
// inside it.
TEST_F(GISConversion, AreasOfUse) {
  TEGISFormatConverter c;
  const auto& table = c.EPSGBoundings();
  EXPECT_GT(table.size(), 6000);
  const TGIS_Extent world = c.EPSGBoundings_GetExtent(4326);
  EXPECT_EQ(world, (TGIS_Extent{-180, -90, 180, 90}));
  // Four times -1 stands for a code without an area.
  EXPECT_EQ(c.EPSGBoundings_GetExtent(12345678), (TGIS_Extent{-1, -1, -1, -1}));

  struct TCase {
    double X, Y;
    qint32 Code;
    bool Valid;
  };
  double inX = 0, inY = 0, outX = 0, outY = 0, eastX = 0, eastY = 0, westX = 0, westY = 0;
  // Zone 32 runs from 6 to 12 degrees east, so 9 degrees gives the inner point and 2 degrees the
  // outer one.
  c.CoordConvert2D(4326, 25832, 9.0, 50.0, inX, inY);
  c.CoordConvert2D(4326, 25832, 2.0, 50.0, outX, outY);
  // PDC Mercator (3832) covers the Pacific across the 180 degree meridian.
  c.CoordConvert2D(4326, 3832, 179.5, 10.0, eastX, eastY);
  // Going east, -170 is 190 degrees, past the meridian where the sign changes. A plain test of
  // west <= x <= east would lose one side of such an area.
  c.CoordConvert2D(4326, 3832, -170.0, 10.0, westX, westY);
  double atlanticX = 0, atlanticY = 0;
  c.CoordConvert2D(4326, 3832, -30.0, 10.0, atlanticX, atlanticY);
  const TCase cases[] = {
      {180, 90, 4326, true},       {-180, -90, 4326, true},         {180.000001, 0, 4326, false},
      {inX, inY, 25832, true},     {outX, outY, 25832, false},      {0, 0, 0, false},
      {10, 50, 4296, false},       {0, 0, 4296, false},
      // A code without an area validates nothing, not even the stand-in point.
      {-1, -1, 12345678, false},   {eastX, eastY, 3832, true},      {westX, westY, 3832, true},
      {atlanticX, atlanticY, 3832, false}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 in %3").arg(t.X).arg(t.Y).arg(t.Code).toStdString());
    EXPECT_EQ(c.EPSGBoundings_ValidatePoint(t.X, t.Y, t.Code), t.Valid);
    // The 4326 points of the table lie on the border or just beyond it, and 4296 has a row of its
    // own; both codes are put to the polygon test after the loop.
    if (t.Code != 4296 && t.Code != 4326) {  // the polygon table gives the same answers inside
      EXPECT_EQ(c.EPSGBoundings_ValidatePointInPolygon(t.X, t.Y, t.Code), t.Valid);
    }
  }
  EXPECT_TRUE(c.EPSGBoundings_ValidatePointInPolygon(9.0, 50.0, 4326));
  EXPECT_FALSE(c.EPSGBoundings_ValidatePointInPolygon(10, 50, 4296));
}

// Both readable files define the same code and differ in their false easting, so the resulting x
// tells which file was used.
TEST_F(GISConversion, PRJFilesOfTheConfigurationFolderStandInForUnknownCodes) {
  QTemporaryDir dir;
  auto prj = [](double falseEasting) {
    return QStringLiteral(
               "PROJCS[\"Local %1\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
               "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
               "PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",9],PARAMETER[\"scale_factor\",1],"
               "PARAMETER[\"false_easting\",%1],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1],"
               "AUTHORITY[\"EPSG\",\"990001\"]]")
        .arg(falseEasting)
        .toUtf8();
  };
  // The later name is written first and has an upper-case ending, so neither the order of creation
  // nor the case of the ending can explain the result.
  WriteGISFile(dir.filePath("b_second.PRJ"), prj(2000));
  WriteGISFile(dir.filePath("a_first.prj"), prj(1000));
  // This file sorts before the other two and cannot be read; it must be passed over without ending
  // the search.
  WriteGISFile(dir.filePath("0_broken.prj"), "PROJCS[");
  const QString folder = dir.path();
  SetCoordinatePRJFolderProvider([folder] { return folder; });
  // Emptied so that the code is looked up again with the new folder in place.
  ClearCoordinateCache();
  TEGISFormatConverter c;
  double x = 0, y = 0;
  // The point lies on the central meridian at the equator, where the projection gives (0, 0); what
  // remains is the false easting, 1000 from a_first.prj or 2000 from b_second.PRJ.
  ASSERT_TRUE(c.CoordConvert2D(4326, 990001, 9.0, 0.0, x, y));
  EXPECT_NEAR(x, 1000.0, 1e-6) << "the first file in name order wins";
  EXPECT_NEAR(y, 0.0, 1e-6);
  EXPECT_EQ(GetEPSGUnitSymbol(990001), QStringLiteral("m"));
  EXPECT_EQ(CoordinatePRJSystemNames(folder), (QStringList{"Local 1000", "Local 2000"}));
  SetCoordinatePRJFolderProvider(nullptr);
  // Without emptying the cache, the system read before could still answer for a folder that is no
  // longer set.
  ClearCoordinateCache();
  EXPECT_FALSE(c.CoordConvert2D(4326, 990001, 9.0, 0.0, x, y));
}

}  // namespace

// The geothermal search's point, given in one system and searched in another, is converted by
// the coordinate library the map model installs at its start.
TEST_F(GISConversion, TheGeothermalSearchPointIsConvertedToTheSearchSystem) {
  // The converter is taken away first, so that the one at work below comes from the registration
  // that follows.
  SetVIRACoordinateConverter({});
  RegisterGISClasses();
  auto vira = TGClass_VIRAGeothermic::CreateRoot();
  TStringList parameters;
  for (const char* line : {"SearchX=3500000", "SearchY=5500000", "SourceEPSG=31467", "DestEPSG=25832"})
    parameters.Add(QString::fromLatin1(line));
  vira->InitParameters(parameters);
  const QPointF expected = Cs2cs(31467, 25832, {3500000.0, 5500000.0});
  // A tool that gave no answer stops the test here, before NaN is used as the expected value.
  ASSERT_FALSE(std::isnan(expected.x()));
  EXPECT_NEAR(vira->SearchX(), expected.x(), Tolerance(25832));
  EXPECT_NEAR(vira->SearchY(), expected.y(), Tolerance(25832));
  // A code the library does not know leaves the point as given.
  parameters.Clear();
  // The same point with an unknown target: the search keeps its coordinates, still in the source
  // system, instead of ending up at 0/0.
  for (const char* line : {"SearchX=3500000", "SearchY=5500000", "SourceEPSG=31467", "DestEPSG=999999"})
    parameters.Add(QString::fromLatin1(line));
  vira->InitParameters(parameters);
  EXPECT_DOUBLE_EQ(vira->SearchX(), 3500000.0);
  EXPECT_DOUBLE_EQ(vira->SearchY(), 5500000.0);
}
