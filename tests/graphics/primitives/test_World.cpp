// The world coordinate system: conversions, fitting, the drawing calls it makes on a device
// context, the free range and scale routines, draw options and the graphic editor options.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "base/EXT_INIT.h"
#include "graphics/primitives/GraphicOptionsSettings.h"
#include "graphics/primitives/World.h"
#include "platform/Registry.h"
#include "support/MagickColours.h"
#include "support/TestPictureFolder.h"

namespace {
// Puts the four edges into one text in the order left, top, right, bottom, so that a single
// comparison covers them all and a failure prints the whole rectangle.
QString Rect(const TIntRect& r) {
  return QStringLiteral("%1 %2 %3 %4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}
}  // namespace

TEST(World, PageSystemMapsWorldOntoDeviceOneToOne) {
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  EXPECT_EQ(page.WorldXS, 1);
  EXPECT_EQ(page.WorldYS, 1);
  EXPECT_EQ(page.ConWX(1050.4), 1050);
  EXPECT_EQ(page.ConWY(2970), 2970);
  EXPECT_EQ(Rect(page.ViewPortRectangle()), QStringLiteral("0 0 2100 2970"));
  EXPECT_EQ(page.ConXW(7), 7.0);
  EXPECT_EQ(page.ConWS(10), 10);
  // This is a global and not a member: creating the page above set it to the world length of two
  // device units, here 2 times 1.
  EXPECT_EQ(WorldPixelTolerance, 2);
}

TEST(World, ConversionsRoundTiesToEven) {
  // On a page with a scale of 1 the world value reaches the rounding unchanged, so the table shows
  // the rounding alone. Exact halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, while
  // 2.5000001 is no tie and goes up to 3.
  const TWO_System page = TWO_System::CreatePage(100, 100);
  struct Case {
    double world;
    qint32 device;
  };
  for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{0.5, 0}, Case{1.5, 2},
                        Case{2.5000001, 3}}) {
    EXPECT_EQ(page.ConWX(c.world), c.device) << c.world;
    EXPECT_EQ(page.ConWY(c.world), c.device) << c.world;
  }
}

TEST(World, RealsBeyondTheDeviceRangeAreClampedBeforeConversion) {
  const TWO_System page = TWO_System::CreatePage(100, 100);
  // Converting a double that does not fit into an integer is undefined in C++, so the limit has to
  // be applied while the value is still a double. NaN compares false with every limit and needs
  // its own result, which is 0.
  EXPECT_EQ(page.ConWX(1e300), std::numeric_limits<qint32>::max());
  EXPECT_EQ(page.ConWX(-1e300), std::numeric_limits<qint32>::min());
  EXPECT_EQ(page.ConWY(std::numeric_limits<double>::infinity()), std::numeric_limits<qint32>::max());
  EXPECT_EQ(page.ConWX(std::nan("")), 0);
  EXPECT_EQ(page.ConWS(1e12), 2147483647) << "saturates";
  // The fraction is rounded away before the range matters: .4 rounds down to the largest 32-bit
  // value and needs no clamping.
  EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
  EXPECT_EQ(RoundToInt32(-3.5), -4);
}

TEST(World, FittingShrinksTheViewportOfTheLimitingDirection) {
  // One case of a world fitted into 100 by 100 device units: the world's far corner, the kind of
  // fit, the viewport expected afterwards and the two scales.
  struct Case {
    double x2w, y1w;
    FitType fit;
    qint32 vx1, vy1, vx2, vy2;
    double xs, ys;
  };
  // World (0, y1w)-(x2w, 0) onto (0, 100)-(100, 0).
  const Case cases[] = {
      {1000, 500, Center, 0, 75, 100, 25, 10, 10},
      {1000, 500, LeftLower, 0, 50, 100, 0, 10, 10},
      {1000, 500, RightUpper, 0, 100, 100, 50, 10, 10},
      {1000, 500, UnFit, 0, 100, 100, 0, 10, 10},
      {500, 1000, Center, 25, 100, 75, 0, 10, 10},
      {500, 1000, LeftLower, 0, 100, 50, 0, 10, 10},
      {500, 1000, RightUpper, 50, 100, 100, 0, 10, 10},
  };
  // With a world of 1000 by 500 the scales would be 10 and 5. The larger one wins for both
  // directions, so the height needs only 500 / 10 = 50 units: 25 to 75 when centred, 0 to 50 for
  // LeftLower, 50 to 100 for RightUpper. UnFit leaves the viewport whole but still takes the
  // common scale of 10.
  for (const Case& c : cases) {
    const TWO_System w(0, c.y1w, c.x2w, 0, 0, 100, 100, 0, true, c.fit);
    EXPECT_EQ(w.WorldVX1, c.vx1) << c.x2w << " " << int(c.fit);
    EXPECT_EQ(w.WorldVY1, c.vy1) << c.x2w << " " << int(c.fit);
    EXPECT_EQ(w.WorldVX2, c.vx2) << c.x2w << " " << int(c.fit);
    EXPECT_EQ(w.WorldVY2, c.vy2) << c.x2w << " " << int(c.fit);
    EXPECT_EQ(w.WorldXS, c.xs);
    EXPECT_EQ(w.WorldYS, c.ys);
  }
  const TWO_System center(0, 500, 1000, 0, 0, 100, 100, 0, true, Center);
  // The centred viewport starts at 25, so world 500 lands on 25 + 500 / 10 = 75 and world 0 on 25.
  EXPECT_EQ(center.ConWY(500), 75);
  EXPECT_EQ(center.ConWY(0), 25);
  EXPECT_EQ(WorldPixelTolerance, 20) << "two device units in world units";
  // With the flag false the kind of fit has no effect: each direction keeps its own scale, and 500
  // / 100 gives 5 for y.
  const TWO_System unfitted(0, 500, 1000, 0, 0, 100, 100, 0, false, Center);
  EXPECT_EQ(unfitted.WorldYS, 5);
}

// Every setup leaves the world length of two device units, rounded (0 taken as 2), for the
// extents of lines and polylines; a mirrored world leaves its length.
TEST(World, TwoDeviceUnitsOfTheLastSetupAreLeftForTheExtents) {
  struct Case {
    double x2w;
    qint32 tolerance, wide;
  };
  // The viewport is 210 wide, so 2100 gives 10 units per pixel and a tolerance of 20. 63 gives
  // 0.6, rounded to 1; 42 gives 0.4, which rounds to 0 and is taken as 2. The mirrored -630 gives
  // -6, and only TwoPixelWorldWide drops the sign.
  for (const Case& c : {Case{2100, 20, 20}, Case{63, 1, 1}, Case{42, 2, 2}, Case{-630, -6, 6}}) {
    // Nothing is read from the object itself; constructing it is what sets the two globals checked
    // below.
    const TWO_System w(0, 297, c.x2w, 0, 0, 297, 210, 0, false, UnFit);
    EXPECT_EQ(WorldPixelTolerance, c.tolerance) << c.x2w;
    EXPECT_EQ(TwoPixelWorldWide, c.wide) << c.x2w;
  }
}

TEST(World, DegenerateWindowsAndViewportsAreWidened) {
  // Here the viewport has no width and the world no height. The second x is moved up by one, from
  // 10 to 11, and the second y down by one, from 5 to 4, so that no scale is divided by zero or
  // becomes zero.
  const TWO_System w(0, 5, 10, 5, 10, 0, 10, 20, false, UnFit);
  EXPECT_EQ(w.WorldVX2, 11);
  EXPECT_EQ(w.WorldY2, 4);
  const TWO_System v(3, 3, 3, 7, 0, 7, 50, 7, false, UnFit);
  EXPECT_EQ(v.WorldX2, 4);
  EXPECT_EQ(v.WorldVY2, 6);
  EXPECT_TRUE(std::isfinite(v.WorldXS) && std::isfinite(v.WorldYS));
  // Adding one to the largest 32-bit value would overflow, so the test asks only that the two
  // edges differ, not which of them moved.
  const TWO_System edge(0, 1, 1, 0, 2147483647, 0, 2147483647, 1, false, UnFit);
  EXPECT_NE(edge.WorldVX1, edge.WorldVX2) << "no overflow at the largest device value";
}

TEST(World, ConversionsOfRectanglesAndExtents) {
  // The larger y belongs to the larger device y on both sides, so nothing is flipped here and each
  // conversion is a plain division or multiplication by 10.
  const TWO_System w(0, 1000, 1000, 0, 0, 100, 100, 0, false, UnFit);  // 10 units per pixel
  EXPECT_EQ(Rect(w.ConWRect({100, 900, 500, 100})), QStringLiteral("10 90 50 10"));
  EXPECT_EQ(Rect(w.ConRectWI({10, 10, 50, 90})), QStringLiteral("100 100 500 900"));
  EXPECT_EQ(w.ConWGisExt(0, 0, 1000, 1000), (TGIS_Extent{0, 0, 100, 100}));
  EXPECT_EQ(w.ConToW(3), 30);
}

TEST(World, CalulateWorldPixFindsTheWorldValueSomePixelsAway) {
  const TWO_System w(0, 0, 1000, 1000, 0, 0, 100, 100, false, UnFit);  // 10 units per pixel
  EXPECT_EQ(w.CalulateWorldPix(500, 0, 0), 500);
  EXPECT_EQ(w.ConWX(w.CalulateWorldPix(500, 3, 0)), 53);
  // World 500 is pixel 50, and the target is pixel 53. 525 gives 52.5, a tie that goes to the even
  // 52, so 526 is the first value to arrive.
  EXPECT_EQ(w.CalulateWorldPix(500, 3, 0), 526) << "the first value that lands on the pixel";
  EXPECT_EQ(w.CalulateWorldPix(500, -2, 1), 485) << "48.5 rounds to 48";
  TIntRect r{100, 100, 200, 200};
  // Each edge moves by one pixel and stops at the first world value that rounds there. 100 goes
  // down to 94, because 95 gives 9.5 and rounds back to 10; 200 goes up to 206, because 205 gives
  // 20.5 and rounds to 20.
  w.InflateRect(r, -1, -1, 1, 1);
  EXPECT_EQ(Rect(r), QStringLiteral("94 94 206 206"));
  // A negative scale is not searched: the value comes back unchanged instead of looping.
  const TWO_System flipped(0, 1000, 1000, 0, 0, 0, 100, 100, false, UnFit);
  // World y runs from 1000 to 0 while device y runs from 0 to 100, so this scale is -10. Stepping
  // the world value upwards would lead away from the wanted pixel.
  EXPECT_EQ(flipped.CalulateWorldPix(500, 4, 1), 500);
}

TEST(World, DrawingCallsConvertPointsAndWidenBoundingBoxes) {
  const TWO_System w(0, 0, 1000, 1000, 0, 0, 100, 100, false, UnFit);
  TRecordingDC dc;
  // Bounding boxes get one unit added on the right and at the bottom, since a device context
  // leaves those edges out: 300 becomes 31 and 400 becomes 41. The corner sizes of the round
  // rectangle and the end points of the arcs are converted without it.
  w.Rectangle(dc, 100, 200, 300, 400);
  w.Ellipse(dc, 100, 200, 300, 400);
  w.RoundRectangle(dc, 100, 200, 300, 400, 50, 30);
  w.Arc(dc, 0, 0, 100, 100, 100, 50, 50, 0);
  w.Chord(dc, 0, 0, 100, 100, 100, 50, 50, 0);
  w.Pie(dc, 0, 0, 100, 100, 100, 50, 50, 0);
  w.Circle(dc, 500, 500, 30);
  // A radius of 2 is only a fifth of a pixel and would round to nothing; the circle still gets a
  // box from 49 to 51 and stays visible.
  w.Circle(dc, 500, 500, 2);
  w.Rectangle(dc, TIntRect{0, 0, 10, 10});
  EXPECT_EQ(dc.Calls, QStringList({
                          QStringLiteral("Rectangle 10 20 31 41"),
                          QStringLiteral("Ellipse 10 20 31 41"),
                          QStringLiteral("RoundRect 10 20 31 41 5 3"),
                          QStringLiteral("Arc 0 0 11 11 10 5 5 0"),
                          QStringLiteral("Chord 0 0 11 11 10 5 5 0"),
                          QStringLiteral("Pie 0 0 11 11 10 5 5 0"),
                          QStringLiteral("Ellipse 47 47 54 54"),
                          QStringLiteral("Ellipse 49 49 51 51"),
                          QStringLiteral("Rectangle 0 0 2 2"),
                      }));
}

TEST(World, AnstrichDrawsOneSegmentPerPointAfterTheFirst) {
  const TWO_System page = TWO_System::CreatePage(100, 100);
  // Four points are passed whatever the count says, so the count chooses how many are used. Counts
  // above four are held at four points: 9 draws three segments, just as 4 does.
  for (const auto& [c, segments] : {std::pair{2, 1}, {3, 2}, {4, 3}, {9, 3}}) {
    TRecordingDC dc;
    page.Anstrich(dc, c, 0, 0, 10, 0, 10, 10, 0, 10);
    EXPECT_EQ(dc.Segments().size(), segments) << c;
  }
}

TEST(World, RectangleEdgesAndWorldPageDrawTheirStrokesInOrder) {
  const TWO_System page = TWO_System::CreatePage(100, 100);
  TRecordingDC edges;
  // Each corner gets two strokes 3 units long. The line goes one unit further than that, to 14
  // instead of 13, because LineTo does not draw its end point.
  page.RectangleEdges(edges, 10, 10, 50, 40, 3);
  EXPECT_EQ(edges.Calls.join(QLatin1Char(';')),
            QStringLiteral("MoveTo 10 13;LineTo 10 10;LineTo 14 10;"
                           "MoveTo 47 10;LineTo 50 10;LineTo 50 14;"
                           "MoveTo 50 37;LineTo 50 40;LineTo 46 40;"
                           "MoveTo 13 40;LineTo 10 40;LineTo 10 36"));

  // The scale is 1, so the recorded numbers are the page's own. The closed frame comes first, then
  // two lines for the shadow on the right at 20 and 21 and two below at 30 and 31, both starting a
  // little in from the corner.
  const TWO_System small(0, 30, 20, 0, 0, 30, 20, 0, false, UnFit);
  TRecordingDC frame;
  small.DrawWorldPage(frame);
  EXPECT_EQ(frame.Calls.join(QLatin1Char(';')),
            QStringLiteral("MoveTo 0 0;LineTo 20 0;LineTo 20 30;LineTo 0 30;LineTo 0 0;"
                           "MoveTo 20 1;LineTo 20 30;MoveTo 21 1;LineTo 21 30;"
                           "MoveTo 1 30;LineTo 22 30;MoveTo 2 31;LineTo 22 31"));
}

TEST(World, TrianglesAndQuadrilateralsByOrientation) {
  const TWO_System page = TWO_System::CreatePage(200, 200);
  // The orientation says on which side of the apex the base lies: 1 towards smaller y, 2 towards
  // smaller x, 3 towards larger y and 4 towards larger x. The value 0 is treated like 4.
  struct Case {
    qint32 orient;
    const char* corners;
  };
  // Apex (100, 100), half base 20, height 30.
  for (const Case& c : {Case{1, "100 100 120 70 80 70"}, Case{2, "100 100 70 80 70 120"},
                        Case{3, "100 100 120 130 80 130"}, Case{4, "100 100 130 80 130 120"},
                        Case{0, "100 100 130 80 130 120"}}) {
    TRecordingDC filled, open;
    // A polygon is closed by the device context, so the filled shape needs three points. A
    // polyline is not, so the open shape repeats the apex as a fourth.
    page.Dreieck(filled, 100, 100, 20, 30, c.orient, true);
    page.Dreieck(open, 100, 100, 20, 30, c.orient, false);
    EXPECT_EQ(filled.Calls, QStringList(QStringLiteral("Polygon ") + QLatin1String(c.corners)));
    EXPECT_EQ(open.Calls, QStringList(QStringLiteral("Polyline ") + QLatin1String(c.corners) +
                                      QStringLiteral(" 100 100")));
  }
  TRecordingDC half, quad;
  // Half a triangle has its right angle below the tip in the list of points: from (10, 50) it goes
  // to (10 + 20, 50 - 30), then to (10, 20).
  page.HalfDreieck(half, 10, 50, 20, 30, true);
  page.Viereck(quad, 0, 0, 10, 0, 10, 10, 0, 10, false);
  EXPECT_EQ(half.Calls, QStringList(QStringLiteral("Polygon 10 50 30 20 10 20")));
  EXPECT_EQ(quad.Calls, QStringList(QStringLiteral("Polyline 0 0 10 0 10 10 0 10 0 0")));
}

TEST(World, SelectionPointsOnlyAtTheChosenCorners) {
  const TWO_System page = TWO_System::CreatePage(100, 100);
  TRecordingDC dc;
  // The corners are chosen by a bit mask with one bit for each src_ value. Each handle reaches 2
  // units to either side of its corner plus the extra unit for the right and bottom edges, so the
  // corner (30, 20) gives 28 18 33 23.
  page.DrawSelectionPoints(dc, {10, 20, 30, 40}, 2,
                           (1u << src_TopRight) | (1u << src_BottomLeft));
  EXPECT_EQ(dc.Calls, QStringList({QStringLiteral("Rectangle 28 18 33 23"),
                                   QStringLiteral("Rectangle 8 38 13 43")}));
}

TEST(World, CheckRectGDIRangeRaisesTheDivisor) {
  struct Case {
    TIntRect r;
    qint32 before, after;
  };
  // The divisor must bring each coordinate below 32000 in size. 64000 / 2 is still 32000, so 3 is
  // needed; 31999 fits as it is. A divisor that is already large enough, such as 5, is never
  // lowered. The smallest 32-bit value has no positive counterpart in 32 bits, yet it must give
  // 67109.
  for (const Case& c : {Case{{0, 0, 64000, 10}, 1, 3}, Case{{-31999, 0, 31999, 31999}, 1, 1},
                        Case{{0, -32000, 0, 0}, 1, 2}, Case{{0, 0, 64000, 0}, 5, 5},
                        Case{{std::numeric_limits<qint32>::min(), 0, 0, 0}, 1, 67109}}) {
    qint32 divisor = c.before;
    CheckRectGDIRange(c.r, divisor);
    EXPECT_EQ(divisor, c.after) << Rect(c.r).toStdString();
  }
}

TEST(World, FitRectangleKeepsTheAspect) {
  TIntRect r{0, 0, 100, 100};
  // The height is passed before the width. A width of 100 then needs a height of 50, and the spare
  // 50 is split evenly above and below.
  FitRectCentered(50, 100, r);  // a picture twice as wide as high
  EXPECT_EQ(Rect(r), QStringLiteral("0 25 100 75"));
  TIntRect lower{0, 0, 100, 100};
  FitRectViaWorldSystem(50, 100, LeftLower, lower);
  EXPECT_EQ(Rect(lower), QStringLiteral("0 0 100 50"));

  double x1, x2, y1, y2;
  // The page is twice as wide as high, so 100 units across call for 50 upwards. The y range grows
  // about its middle, 5, by 25 each way to -20 and 30; the range that already fills the page stays
  // as it is.
  EXPECT_TRUE(FitWorldRangeToAspect(0, 100, 0, 10, 200, 100, x1, x2, y1, y2));
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(x2, 100);
  EXPECT_EQ(y1, -20);
  EXPECT_EQ(y2, 30);
  EXPECT_TRUE(FitWorldRangeToAspect(0, 10, 0, 100, 100, 100, x1, x2, y1, y2));
  EXPECT_EQ(x1, -45);
  EXPECT_EQ(x2, 55);
  // An empty x range has no aspect to fit, so the call reports false, but the outputs still
  // receive the ranges passed in and can be used.
  EXPECT_FALSE(FitWorldRangeToAspect(5, 5, 0, 100, 100, 100, x1, x2, y1, y2));
  EXPECT_EQ(x1, 5);
  EXPECT_EQ(y2, 100);
}

TEST(World, RoundScaleToPixelStepRoundsToWhatThePageCanShow) {
  struct Case {
    double x;
    qint32 pixels;
    double scale;
  };
  // The scale is x divided by the pixels, times 10000: 100 over 1000 pixels gives 1000. For 1234
  // this would be 12340, and the result is rounded to 12300. With no pixels, or a negative number
  // of them, the result is 0 and nothing is divided.
  for (const Case& c : {Case{100, 1000, 1000}, Case{100, 100, 10000}, Case{1234, 1000, 12300},
                        Case{5, 0, 0}, Case{5, -1, 0}, Case{100, 1, 1000000}}) {
    EXPECT_EQ(RoundScaleToPixelStep(c.x, c.pixels), c.scale) << c.x << " " << c.pixels;
  }
}

TEST(World, DrawOptionsStartValues) {
  TQL_DrawOptions o;
  // Both fields are given other values first, so the checks below show that InitDrawOptions
  // overwrites an options record that has been used before.
  o.OutDest = QLDT_HTML;
  o.ClipRect = {1, 2, 3, 4};
  InitDrawOptions(7, o);
  EXPECT_EQ(o.ActLayer, 7);
  EXPECT_EQ(o.OutDest, QLDT_Screen);
  EXPECT_EQ(o.OnlyLayer, -1);
  EXPECT_TRUE(o.NoDataScreen && !o.NoDataOther && o.DrawGroup && o.DrawEmptyFrames && o.UsePrj);
  EXPECT_FALSE(o.OnlyPolys || o.PolyKnoten || o.DrawOnlySelected || o.DrawAsFaks);
  EXPECT_EQ(o.ClipRect, TIntRect());

  struct Case {
    TQL_DestType dest;
    bool screen, other, shown;
  };
  // The two flags are opposite in every case, so reading the wrong one would turn the result
  // round. The screen follows NoDataScreen; printer and HTML output follow NoDataOther.
  for (const Case& c : {Case{QLDT_Screen, true, false, true}, Case{QLDT_Screen, false, true, false},
                        Case{QLDT_Printer, true, false, false}, Case{QLDT_HTML, false, true, true}}) {
    o.OutDest = c.dest;
    o.NoDataScreen = c.screen;
    o.NoDataOther = c.other;
    EXPECT_EQ(ShowNoDataFrame(o), c.shown) << int(c.dest);
  }
}

// What was saved is read back; a value not stored keeps its own, undo limits outside the
// dialog's ranges take the dialog's values.
TEST(World, LoadGraphicOptionsReadsWhatWasSaved) {
  // The settings go to a store held in memory, so the test neither reads nor changes the settings
  // of the user who runs it.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  const QString key = QStringLiteral("ChildWindows\\GRFMAIN");
  GraphicOptions() = TGraphicOptions();
  LoadGraphicOptions();
  EXPECT_EQ(GraphicOptions().UndoStepCount, 6) << "nothing stored";
  EXPECT_EQ(GraphicOptions().UndoStepMemory, 5120000);
  // A reference to the shared options, not a copy: what is set through it is what
  // SaveGraphicOptions writes, and what is loaded shows up in it.
  TGraphicOptions& o = GraphicOptions();
  o.UndoStepCount = 20;
  o.UndoStepMemory = 100 * 1024;
  o.MarkerWide = 7;
  o.Scale = 2.5;
  o.AutoSignScale = false;
  o.UseScale = true;
  o.ShowAlignLines = false;
  o.PropertyAlign = 1;
  o.SectionToolColor = 0x123456;
  SaveGraphicOptions();
  // The defaults are put back before loading, so each value found afterwards must have come from
  // the store.
  o = TGraphicOptions();
  LoadGraphicOptions();
  EXPECT_EQ(o.UndoStepCount, 20);
  EXPECT_EQ(o.UndoStepMemory, 100 * 1024);
  EXPECT_EQ(o.MarkerWide, 7);
  // Not a stored setting: loading derives it as MarkerWide + 1, here 7 + 1.
  EXPECT_EQ(o.MarkerWide1, 8);
  EXPECT_DOUBLE_EQ(o.Scale, 2.5);
  EXPECT_FALSE(o.AutoSignScale);
  EXPECT_TRUE(o.UseScale);
  EXPECT_FALSE(o.ShowAlignLines);
  EXPECT_EQ(o.PropertyAlign, 1);
  EXPECT_EQ(o.SectionToolColor, TColorRef(0x123456));
  // Steps are stored one lower than they are used, so 19 loads as 20 and -1 as 0. Stored values
  // outside -1 to 19 give 11. Memory is stored in kilobytes and used in bytes; outside 100 to
  // 500000 it becomes 5000 KB. A scale with a comma, a negative one or plain text is not taken,
  // and the current 2.5 stays.
  const struct {
    qint32 Steps, Kb, WantSteps, WantBytes;
    const char* Scale;
    double WantScale;
  } cases[] = {{-1, 100, 0, 100 * 1024, "0,5", 2.5},
               {20, 500000, 11, 500000 * 1024, "-1", 2.5},
               {19, 99, 20, 5000 * 1024, "0.75", 0.75},
               {-2, 500001, 11, 5000 * 1024, "x", 2.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Steps);
    // A rejected scale leaves the current value in place, so 2.5 has to be restored after the case
    // that loads 0.75.
    o.Scale = 2.5;
    RegWriteInteger(key, QStringLiteral("Graphic"), QStringLiteral("UndoStepCount"), c.Steps);
    RegWriteInteger(key, QStringLiteral("Graphic"), QStringLiteral("UndoStepMemory"), c.Kb);
    RegWriteString(key, QStringLiteral("WMFEMF"), QStringLiteral("Scale"), QLatin1String(c.Scale));
    LoadGraphicOptions();
    EXPECT_EQ(o.UndoStepCount, c.WantSteps);
    EXPECT_EQ(o.UndoStepMemory, c.WantBytes);
    EXPECT_DOUBLE_EQ(o.Scale, c.WantScale);
  }
  // The options are shared by the whole program. The next test changes only Scale and expects
  // defaults everywhere else, so they are put back here.
  o = TGraphicOptions();
}

TEST(World, SaveGraphicOptionsWritesTheDefaultsToTheSettingsStore) {
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  GraphicOptions().Scale = 1.25;
  SaveGraphicOptions();
  const QString key = QStringLiteral("ChildWindows\\GRFMAIN");
  auto integer = [&](const char* section, const char* ident) {
    // -999 is none of the expected values, so a missing entry cannot pass for a stored one.
    return RegReadInteger(key, QLatin1String(section), QLatin1String(ident), -999);
  };
  // A new option set holds 6 steps and 5120000 bytes; the store gets 6 - 1 = 5 and 5120000 / 1024
  // = 5000.
  EXPECT_EQ(integer("Graphic", "UndoStepCount"), 5);
  EXPECT_EQ(integer("Graphic", "UndoStepMemory"), 5000);
  EXPECT_EQ(integer("Graphic", "MarkerWide"), 3);
  EXPECT_EQ(RegReadString(key, QStringLiteral("WMFEMF"), QStringLiteral("Scale"), {}),
            QStringLiteral("1.25"));
  EXPECT_EQ(integer("Graphic", "AutoSignScale"), 1);
  EXPECT_EQ(integer("WMFEMF", "UseScale"), 0);
  EXPECT_EQ(integer("WMFEMF", "WMFToClipBoard"), 1);
  EXPECT_EQ(integer("Graphic", "ShowFrameIcons"), 1);
  EXPECT_EQ(integer("Graphic", "ShowAlignLines"), 1);
  EXPECT_EQ(integer("Graphic", "PropertyAlign"), 0);
  EXPECT_EQ(integer("Graphic", "DefaultSelectionColor"), 0xC0C0C0);
  EXPECT_EQ(integer("Graphic", "FixedSelectionColor"), 0x50A7FF);
  EXPECT_EQ(integer("Graphic", "AnchorPointColor"), 0x0000FF);
  EXPECT_EQ(integer("Graphic", "MarkerWide1"), -999) << "the companion value is not stored";
  SetUserRegistry(nullptr);
}

// The shapes as a painted picture, read back by ImageMagick: a box's right and bottom edges
// belong to it (one device unit is added for the device context, which leaves them out), the
// triangle opens by its orientation and the page frame has its two-unit shadow.
TEST(World, ShapesPaintedOnAPageReadBackByImageMagick) {
  // Ten world units per pixel, world y growing downwards as on a page.
  const TWO_System world(0, 600, 600, 0, 0, 60, 60, 0, false, UnFit);
  // The page covers 60 by 60 pixels. The four extra ones leave room for its shadow at 60 and 61
  // and for a probe beyond it at 62.
  QImage page(64, 64, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    // The painter lives in this block only, so painting has ended before the image is saved. The
    // old brush and pen are selected back before that.
    TPainterDC dc(page);
    const TGdiPen oldPen = dc.SelectPen(CreatePenIndirect(PS_SOLID, 1, 0x000000));
    // Red is the lowest byte of a colour value, so 0x0000FF paints red, and the probes expect 255,
    // 0, 0.
    const TGdiBrush oldBrush = dc.SelectBrush(CreateSolidBrushValue(0x0000FF));
    world.Rectangle(dc, 100, 100, 200, 200);
    world.Dreieck(dc, 400, 100, 100, 100, 3, true);
    world.Viereck(dc, 100, 300, 200, 300, 200, 400, 100, 400, false);
    world.DrawWorldPage(dc);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
  }
  QDir().mkpath(TestPictureFolder());
  // The result of this save is not checked, because the probes read the other copy written below.
  page.save(TestPictureFolder() + QStringLiteral("/WorldShapes.png"));
  // The picture read back is a file of this run's own: the locale runs go side by side.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString png = folder.filePath(QStringLiteral("shapes.png"));
  ASSERT_TRUE(page.save(png));
  struct Probe {
    int x, y;
    int r, g, b;
    const char* what;
  };
  // Probes are in pixels, a tenth of the world values: the box from 100 to 200 covers pixels 10 to
  // 20, its edges included. The triangle has its apex at (40, 10) and its base at y 20, so (40,
  // 17) is inside and (40, 7) outside.
  for (const Probe& c : {Probe{10, 15, 0, 0, 0, "left edge of the box"},
                         Probe{20, 15, 0, 0, 0, "right edge of the box"},
                         Probe{15, 20, 0, 0, 0, "bottom edge of the box"},
                         Probe{21, 15, 255, 255, 255, "beside the box"},
                         Probe{15, 15, 255, 0, 0, "inside the box"},
                         Probe{40, 17, 255, 0, 0, "inside the triangle below its apex"},
                         Probe{40, 7, 255, 255, 255, "above the apex"},
                         Probe{15, 35, 255, 255, 255, "inside the open quadrilateral"},
                         Probe{20, 35, 0, 0, 0, "right side of the quadrilateral"},
                         Probe{61, 30, 0, 0, 0, "shadow right of the page"},
                         Probe{30, 61, 0, 0, 0, "shadow below the page"},
                         Probe{62, 30, 255, 255, 255, "beyond the shadow"}}) {
    const auto colours = MagickColours(png, c.x, c.y, 0);
    // This has to stop the test on failure, since the message further down reads the first colour
    // without looking at the size again.
    ASSERT_EQ(colours.size(), 1) << c.what << ": ImageMagick's convert reads the picture";
    EXPECT_TRUE(HasColourNear(colours, c.r, c.g, c.b, 2))
        << c.what << " at " << c.x << "," << c.y << ": " << colours[0][0] << " " << colours[0][1] << " "
        << colours[0][2];
  }
}
