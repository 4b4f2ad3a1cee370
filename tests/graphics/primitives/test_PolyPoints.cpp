// Point lists: list operations, drawing, extents and regions, where a new point goes,
// splines and Bezier smoothing, value lookups, ungenerate text and GIS exchange.
#include <limits>
#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "PrimitivesTestSupport.h"
#include "base/FormatSettings.h"
#include "base/StringList.h"
#include "graphics/primitives/TG_PolyPoints.h"

namespace {
// Builds a list in the order given. AddSimplePoint takes integer coordinates, so tests that need
// real coordinates or the Unstetig flag set them on the points afterwards. The returned pointer
// owns the list; in calls like Points({...})->Draw(...) the list lives until the end of that
// statement, so nothing may keep a raw pointer into it.
TQuarloPtr<TGClass_PolyPoints> Points(std::initializer_list<QPoint> points) {
  auto list = TGClass_PolyPoints::CreateRoot();
  for (const QPoint& p : points) list->AddSimplePoint(p);
  return list;
}

// Prints the integer coordinates as "x,y" pairs separated by blanks, so one string comparison
// checks count, order and values. Real coordinates and flags don't appear here and need checks of
// their own.
QString Text(const TGClass_PolyPoints& list) {
  QStringList parts;
  for (int i = 0; i < list.Count(); ++i)
    parts << QStringLiteral("%1,%2").arg(list.PointAt(i)->X()).arg(list.PointAt(i)->Y());
  return parts.join(QLatin1Char(' '));
}
}  // namespace

using PolyPoints = PrimitivesTest;

TEST_F(PolyPoints, ListOperations) {
  auto list = TGClass_PolyPoints::CreateRoot();
  EXPECT_NE(list->AddPointCheckPrevDuplicate(1, 2, 0.5, 0.25, false), nullptr);
  // The duplicate check compares integer coordinates with the last point: different real values
  // (9, 9) and a different flag don't make the point new. The null result tells the caller that
  // nothing was added.
  EXPECT_EQ(list->AddPointCheckPrevDuplicate(1, 2, 9, 9, true), nullptr) << "same as the last point";
  list->AddSimplePoint(3, 4);
  EXPECT_NE(list->AddSimplePointCheckPrevDuplicate(1, 2), nullptr) << "equal to an earlier point only";
  list->AddSimplePointFirst(-1, -1, true);
  // Inserts before the point now at index 2. The list was -1,-1 1,2 3,4 1,2, so 7,7 lands between
  // 1,2 and 3,4.
  list->AddPointAt(2, 7, 7, 0, 0, false);
  EXPECT_EQ(Text(*list), QStringLiteral("-1,-1 1,2 7,7 3,4 1,2"));
  EXPECT_TRUE(list->PointAt(0)->Unstetig());
  EXPECT_EQ(list->PointAt(1)->RX(), 0.5);
  EXPECT_THROW(list->PointAt(5), std::out_of_range);
  // With five points, index 9 lies beyond the end; the insert throws instead of appending.
  EXPECT_THROW(list->AddPointAt(9, 0, 0, 0, 0, false), std::out_of_range);
  EXPECT_EQ(list->HasPoint(7, 7), list->PointAt(2));
  EXPECT_EQ(list->HasPoint(8, 8), nullptr);

  // The new X is the old Y, and the new Y is 2 * 10 minus the old X: 1,2 becomes 2,19 and -1,-1
  // becomes -1,21.
  list->SwitchXY(10);
  EXPECT_EQ(Text(*list), QStringLiteral("-1,21 2,19 7,13 4,17 2,19"));

  EXPECT_FALSE(list->HasAbsoluteCoords());
  list->PointAt(1)->SetRY(8.5);
  list->SetAbsoluteCoords(true);
  EXPECT_TRUE(list->HasAbsoluteCoords());
  // XAxis still gives the 0.5 set when the point was added: SwitchXY exchanged the integer
  // coordinates but left the real X alone.
  EXPECT_EQ(list->PointAt(1)->XAxis(), 0.5);
  EXPECT_EQ(list->PointAt(1)->YAxis(), 8.5);
  list->SetAbsoluteCoords(false);
  EXPECT_FALSE(list->HasAbsoluteCoords());
}

TEST_F(PolyPoints, PointDefaultsStreamingAndCaption) {
  auto list = Points({{1, 2}});
  list->PointAt(0)->SetRX(1.5);
  list->PointAt(0)->SetRY(-2);
  list->PointAt(0)->SetUnstetig(true);
  // The point was made from integers; setting RX and RY is what the copy must show as UseX and
  // UseY. Flag and real values have to survive the stream along with them.
  auto back = StreamedCopy(list.get());
  ASSERT_EQ(back->Count(), 1);
  EXPECT_TRUE(back->PointAt(0)->UseX() && back->PointAt(0)->UseY());
  EXPECT_TRUE(back->PointAt(0)->Unstetig());
  EXPECT_EQ(back->PointAt(0)->RX(), 1.5);

  // The caption is formatted when it is asked for, with the settings in force at that moment. The
  // same point therefore gives "1.500000" here and "1,500000" after the switch to German.
  SetFormatSettings(TFormatSettings::English());
  EXPECT_EQ(back->PointAt(0)->UserClassName(), QStringLiteral("Point (1.500000  -2.000000)"));
  SetFormatSettings(TFormatSettings::German());
  UserLanguage = gstr_german;
  EXPECT_EQ(back->PointAt(0)->UserClassName(), QStringLiteral("Punkt (1,500000  -2,000000)"));
  EXPECT_EQ(back->UserClassName(), QStringLiteral("Polygonpunkte"));
}

TEST_F(PolyPoints, DrawNeedsTwoPoints) {
  const TWO_System page = TWO_System::CreatePage(100, 100);
  TRecordingDC dc;
  // A single point makes no line, so no call may reach the device at all, not even an empty
  // polyline.
  Points({{5, 5}})->Draw(dc, page, false);
  EXPECT_TRUE(dc.Shapes().isEmpty());
  Points({{5, 5}, {9, 9}})->Draw(dc, page, false);
  // The last argument chooses the shape: true gives a Polygon, which needs no repeated first
  // point, false an open Polyline.
  Points({{1, 1}, {9, 1}, {5, 5}})->Draw(dc, page, true);
  EXPECT_EQ(dc.Shapes().join(QLatin1Char(';')), QStringLiteral("Polyline 5 5 9 9;Polygon 1 1 9 1 5 5"));
}

// Every point is mapped as the world maps it, also where X or Y repeats the one before, comes
// back after a change, or is 0 at the first point (an offset world maps 0 elsewhere).
TEST_F(PolyPoints, DevicePointsOfRepeatedCoordinates) {
  const TWO_System shifted(0, 1000, 2000, 0, 37, 511, 1000, 11, false, UnFit);
  // Covers repeats of both coordinates, of X alone and of Y alone, values that return after a
  // change (0 and 700 in X, 0 in Y), and a step where both change. A mapping that reuses the
  // previous result wrongly would differ at one of these.
  const QPolygon page({{0, 0}, {0, 0}, {0, 400}, {700, 400}, {0, 400}, {700, 0}, {700, 0}, {-5, 999}, {0, 0}});
  QPolygon expected;
  for (const QPoint& p : page) expected << QPoint(shifted.ConWX(p.x()), shifted.ConWY(p.y()));
  // Guards the test itself: if this world mapped 0,0 to 0,0, a remembered value that merely starts
  // at 0 would go unnoticed.
  ASSERT_NE(expected.first(), QPoint(0, 0));
  EXPECT_EQ(PagePointsToDevice(page, shifted), expected);
  auto list = TGClass_PolyPoints::CreateRoot();
  for (const QPoint& p : page) list->AddSimplePoint(p);
  EXPECT_EQ(list->DevicePoints(shifted), expected);
}

// A long list is mapped through one table per axis over its band of coordinates; every point
// still lands where the world maps it: in worlds of odd scales (ties, a flipped axis), in a
// band with negative coordinates, and in a list too wide for a table.
TEST_F(PolyPoints, DevicePointsOfLongLists) {
  const TWO_System shifted(0, 1000, 2000, 0, 37, 511, 1000, 11, false, UnFit);
  const TWO_System flipped(-300, -50, 900, 700, 800, 20, 5, 610, false, UnFit);
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  // X jumps about within X0 - 50 to X0 + 50, because the remainder by 101 is 0 to 100, while Y
  // rises by one every three points. With 400, 100, 300 the points fill X 350 to 450 and Y 100 to
  // 199: many points over few distinct coordinates.
  const auto curve = [](qint32 X0, qint32 Y0, int N) {
    QPolygon p;
    for (int i = 0; i < N; ++i) p << QPoint(X0 + (i * 37) % 101 - 50, Y0 + i / 3);
    return p;
  };
  QPolygon wide = curve(0, 0, 80);
  // One outlier among 80 points stretches both axes to about two thousand million units, so a
  // table with an entry per coordinate is out of the question and the points must be mapped
  // another way.
  wide[40] = QPoint(2000000000, -2000000000);
  const struct {
    const char* Name;
    QPolygon Page;
  } cases[] = {
      {"narrow band", curve(400, 100, 300)},
      {"negative band", curve(-120, -90, 200)},
      {"one column", QPolygon(QList<QPoint>(70, QPoint(-7, 333)))},
      {"too wide", wide},
  };
  for (const TWO_System* world : {&shifted, &flipped, &page}) {
    for (const auto& c : cases) {
      QPolygon expected;
      // The expectation maps point by point through ConWX and ConWY, the plain path that the
      // faster one has to match exactly, rounding included.
      for (const QPoint& p : c.Page) expected << QPoint(world->ConWX(p.x()), world->ConWY(p.y()));
      EXPECT_EQ(PagePointsToDevice(c.Page, *world), expected) << c.Name;
      TRecordingDC dc;
      // Drawing must use the same mapping as PagePointsToDevice, so its recorded shape is compared
      // with a polyline of the expected device points.
      DrawPagePoints(dc, *world, c.Page, false);
      TRecordingDC each;
      each.Polyline(expected);
      EXPECT_EQ(dc.Shapes(), each.Shapes()) << c.Name;
    }
  }
}

TEST_F(PolyPoints, Extents) {
  // Starts with ones so that the empty list below is seen to reset the rectangle instead of
  // leaving it untouched.
  TIntRect r{1, 1, 1, 1};
  Points({})->CalculateExtention(r);
  EXPECT_EQ(r, TIntRect());
  // Smallest and largest coordinates are taken per axis, without a margin: X from -2 to 5 and Y
  // from -3 to 8, though no single point has both minima.
  Points({{5, -3}, {-2, 8}, {4, 4}})->CalculateExtention(r);
  EXPECT_EQ(r, (TIntRect{-2, -3, 5, 8}));
  // The smoothed curve of a peak reaches at least its points.
  Points({{0, 0}, {10, 20}, {20, 0}})->CalculateExtentionExt(false, tgpdt_spline, 4, r);
  EXPECT_EQ(r.Left, 0);
  EXPECT_EQ(r.Right, 20);
  EXPECT_GE(r.Bottom, 20);
}

TEST_F(PolyPoints, SplinesThroughTheirPoints) {
  auto result = TGClass_PolyPoints::CreateRoot();
  // Two steps per segment give 2 * 2 + 1 = 5 points: each segment adds its steps and the start
  // point comes once.
  ASSERT_TRUE(Points({{0, 0}, {10, 10}, {20, 20}})->Spline_NeedPoly(false, 2, result.get(), tgpdt_spline));
  EXPECT_EQ(Text(*result), QStringLiteral("0,0 5,5 10,10 15,15 20,20")) << "collinear stays on the line";

  auto five = Points({{0, 0}, {10, 20}, {20, 0}, {30, 20}, {40, 0}});
  // Empties the result between runs, so that the counts and indexes below belong to the next call
  // alone.
  result->FreeAll();
  ASSERT_TRUE(five->Spline_NeedPoly(false, 4, result.get(), tgpdt_spline));
  ASSERT_EQ(result->Count(), 17);
  // With 4 steps per segment, input point k sits at index 4 * k of the 17 results: the spline
  // passes through its points instead of merely near them.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(result->PointAt(4 * k)->Point(), five->PointAt(k)->Point()) << k;
  EXPECT_EQ(five->SplineMatrix(), nullptr) << "released after use";

  result->FreeAll();
  auto square = Points({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  // A closed curve has one more segment, back to the start: 4 * 2 + 1 = 9 points, the last
  // repeating the first.
  ASSERT_TRUE(square->Spline_NeedPoly(true, 2, result.get(), tgpdt_spline));
  ASSERT_EQ(result->Count(), 9);
  EXPECT_EQ(result->PointAt(0)->Point(), QPoint(0, 0));
  EXPECT_EQ(result->PointAt(8)->Point(), QPoint(0, 0));
  EXPECT_EQ(result->PointAt(2)->Point(), QPoint(100, 0));

  result->FreeAll();
  // Two points are too few for a spline. The false result with an empty list is the signal to use
  // the points themselves, as the DrawExt test shows.
  EXPECT_FALSE(Points({{0, 0}, {5, 5}})->Spline_NeedPoly(false, 4, result.get(), tgpdt_spline));
  EXPECT_EQ(result->Count(), 0);
}

TEST_F(PolyPoints, DiscontinuousPointStartsANewSplineAndAppearsTwice) {
  auto five = Points({{0, 0}, {10, 20}, {20, 0}, {30, 20}, {40, 0}});
  five->PointAt(2)->SetUnstetig(true);
  auto result = TGClass_PolyPoints::CreateRoot();
  ASSERT_TRUE(five->Spline_NeedPoly(false, 2, result.get(), tgpdt_spline));
  // The break at index 2 splits the input into points 0 to 2 and 2 to 4. Each part gives 2 * 2 + 1
  // = 5 points, so the break point ends the first part at index 4 and starts the second at index
  // 5.
  ASSERT_EQ(result->Count(), 10);
  EXPECT_EQ(result->PointAt(4)->Point(), QPoint(20, 0));
  EXPECT_EQ(result->PointAt(5)->Point(), QPoint(20, 0));
  EXPECT_EQ(result->PointAt(9)->Point(), QPoint(40, 0));
  // Two-point parts are copied as they are.
  auto bent = Points({{0, 0}, {10, 0}, {10, 10}});
  // Both parts now have two points, too few to smooth. The steps value has no effect, and here the
  // break point appears once, not twice.
  bent->PointAt(1)->SetUnstetig(true);
  result->FreeAll();
  ASSERT_TRUE(bent->Spline_NeedPoly(false, 4, result.get(), tgpdt_spline));
  EXPECT_EQ(Text(*result), QStringLiteral("0,0 10,0 10,10"));
}

TEST_F(PolyPoints, BezierSmoothing) {
  auto points = Points({{0, 0}, {10, 0}, {10, 0}, {20, 5}});
  auto result = TGClass_PolyPoints::CreateRoot();
  // One step per segment yields just the segment ends, and the repeated 10,0 in the input
  // collapses to one point.
  BezierSmooth(points.get(), 50, result.get(), 0);
  EXPECT_EQ(Text(*result), QStringLiteral("0,0 10,0 20,5")) << "Steps 0 is Steps 1, no duplicates";

  result->FreeAll();
  auto five = Points({{0, 0}, {10, 20}, {20, 0}, {30, 20}, {40, 0}});
  ASSERT_TRUE(five->Spline_NeedPoly(false, 4, result.get(), tgpdt_bezier));
  ASSERT_EQ(result->Count(), 17);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(result->PointAt(4 * k)->Point(), five->PointAt(k)->Point());
  // The curve stays between the outer points in x.
  TIntRect r;
  result->CalculateExtention(r);
  EXPECT_EQ(r.Left, 0);
  EXPECT_EQ(r.Right, 40);
}

TEST_F(PolyPoints, DrawExtFallsBackToThePoints) {
  const TWO_System page = TWO_System::CreatePage(100, 100);
  TRecordingDC dc;
  Points({{0, 0}, {10, 10}})->DrawExt(dc, page, tgpdt_spline, false, 4);
  Points({{0, 0}, {10, 10}, {20, 20}})->DrawExt(dc, page, tgpdt_spline, false, 2);
  // Three points would be enough for a curve, but type 9 is not a known one: nothing is drawn,
  // which is why two shapes are expected from three calls.
  Points({{0, 0}, {10, 10}, {20, 20}})->DrawExt(dc, page, TQuarloPolyCurveType(9), false, 2);
  EXPECT_EQ(dc.Shapes().join(QLatin1Char(';')),
            QStringLiteral("Polyline 0 0 10 10;Polyline 0 0 5 5 10 10 15 15 20 20"));
}

TEST_F(PolyPoints, ValueLookupAlongACurve) {
  auto values = Points({{0, 0}, {100, 50}, {200, 100}});
  struct Case {
    double x;
    double y;
  };
  // With two decimals, 1.5 stands for 150 in the list; halfway between 100 and 200 the Y is 75,
  // returned as 0.75. 2.01 lies past the last point and gives 0, so a result of 0 can mean "no
  // value" as well as a real zero, as at x = 0.
  for (const Case& c : {Case{1.5, 0.75}, Case{0.5, 0.25}, Case{2.0, 1.0}, Case{2.01, 0}, Case{0, 0}})
    EXPECT_EQ(values->GetValueY(c.x, values.get(), 0, 2, 10), c.y) << c.x;
  EXPECT_EQ(values->GetValueY(1.5, values.get(), 7, 2, 10), 0) << "unknown interpolation";

  // Two decimals: 166.5 rounds to even.
  auto grain = Points({{0, 0}, {333, 100}});
  EXPECT_EQ(grain->GetValueX(0.5, grain.get(), 0, 2, 10), 1.66);
  auto shifted = Points({{50, 10}, {150, 20}});
  EXPECT_EQ(shifted->GetValueX(0.05, shifted.get(), 0, 2, 10), 0) << "below the first value";

  auto twins = Points({{0, 0}, {100, 10}, {100, 20}, {200, 30}});
  // Two points with the same X would leave a segment of zero width, so the lookup moves the second
  // one on by one. It does so in the list passed in: a lookup can change its points.
  twins->GetValueY(1, twins.get(), 0, 2, 10);
  EXPECT_EQ(twins->PointAt(2)->X(), 101) << "the list keeps the separation";
  // Twins at the top of the integer range stay twins instead of overflowing.
  constexpr qint32 top = std::numeric_limits<qint32>::max();
  auto topTwins = Points({{0, 0}, {top, 10}, {top, 20}});
  EXPECT_EQ(topTwins->GetValueY(1, topTwins.get(), 0, 2, 10), 0.0);
  EXPECT_EQ(topTwins->PointAt(2)->X(), top);

  // Spline and Bezier lookups go through the points.
  auto curve = Points({{0, 0}, {100, 40}, {200, 100}, {300, 120}});
  EXPECT_EQ(curve->GetValueY(1, curve.get(), 1, 2, 10), 0.4);
  // Between points the curve needn't follow the straight line, whose middle is (40 + 100) / 2 =
  // 70, or 0.7; hence the tolerance, while the value at a point above is exact.
  EXPECT_NEAR(curve->GetValueY(1.5, curve.get(), 1, 2, 10), 0.7, 0.1);
  EXPECT_NEAR(curve->GetValueY(1.5, curve.get(), 2, 2, 10), 0.7, 0.1);
  EXPECT_EQ(Points({})->GetValueY(1, nullptr, 0, 2, 10), 0);
}

// The Bezier look-ups find the value at a fraction of a segment of the smoothed curve:
// along a straight rising or falling line the curve stays on the line.
TEST_F(PolyPoints, BezierLookupsAlongStraightLines) {
  auto rising = Points({{0, 0}, {100, 100}, {200, 200}, {300, 300}});
  auto falling = Points({{0, 300}, {100, 200}, {200, 100}, {300, 0}});
  struct Case {
    TGClass_PolyPoints* points;
    // The whole part counts segments from 1 and the fraction is the way along it: 2.25 is a
    // quarter into the second segment, X 125 on the rising line.
    double tn;
    double x;  // expected X at the Y of that fraction (BezierPointX)
    double y;  // expected Y at the X of that fraction (BezierPointY)
  };
  for (const Case& c : {Case{rising.get(), 1.5, 50, 50}, Case{rising.get(), 2.25, 125, 125},
                        Case{falling.get(), 1.5, 50, 250}, Case{falling.get(), 2.5, 150, 150}}) {
    SCOPED_TRACE(c.tn);
    // Starts at -1, far outside the tolerance of the expected values, so a call that returns true
    // without writing a result fails.
    double x = -1, y = -1;
    ASSERT_TRUE(c.points->BezierPointX(c.tn, x, false, 10));
    ASSERT_TRUE(c.points->BezierPointY(c.tn, y, false, 10));
    EXPECT_NEAR(x, c.x, 1.5);
    EXPECT_NEAR(y, c.y, 1.5);
  }
  // Outside the curve, or no number: no value, the result untouched.
  for (double tn : {0.5, 0.0, 4.0, 9.0, std::nan("")}) {
    SCOPED_TRACE(tn);
    double v = 7;
    EXPECT_FALSE(rising->BezierPointX(tn, v, false, 10));
    EXPECT_FALSE(rising->BezierPointY(tn, v, false, 10));
    EXPECT_EQ(v, 7);
  }
}

TEST_F(PolyPoints, DrawRegions) {
  const TWO_System world(0, 0, 1000, 1000, 0, 0, 100, 100, false, UnFit);
  qint32 shade = 0;
  // Three outcomes must be told apart: no value for an empty list, a value holding an empty
  // polygon for two points, and a real polygon from three points on. The shade is set even when
  // there is no value.
  EXPECT_FALSE(Points({})->GetDrawRegion(QLDT_Screen, world, shade).has_value());
  EXPECT_EQ(shade, 1);
  const auto two = Points({{0, 0}, {10, 10}})->GetDrawRegion(QLDT_Screen, world, shade);
  ASSERT_TRUE(two.has_value());
  EXPECT_TRUE(two->isEmpty());

  auto far = Points({{0, 0}, {70000, 0}, {70000, 10}});
  // On the printer the coordinates come out divided by the returned shade: 70000 / 3 = 23333 and
  // 10 / 3 = 3. On the screen the same points go through the world, which scales by a tenth, to
  // 7000 and 1, and the shade returns to 1.
  const auto printed = far->GetDrawRegion(QLDT_Printer, world, shade);
  EXPECT_EQ(shade, 3);
  ASSERT_TRUE(printed.has_value());
  EXPECT_EQ(*printed, QPolygon({QPoint(0, 0), QPoint(23333, 0), QPoint(23333, 3)}));
  const auto screen = far->GetDrawRegion(QLDT_Screen, world, shade);
  EXPECT_EQ(shade, 1);
  EXPECT_EQ(*screen, QPolygon({QPoint(0, 0), QPoint(7000, 0), QPoint(7000, 1)}));
  // Three points on one spot enclose nothing and give no value, unlike the two-point list above.
  EXPECT_FALSE(Points({{5, 5}, {5, 5}, {5, 5}})->GetDrawRegion(QLDT_HTML, world, shade).has_value());

  const auto smooth = Points({{0, 0}, {500, 0}, {500, 500}})->GetDrawRegionExt(QLDT_Screen, world, tgpdt_spline, 4, shade);
  ASSERT_TRUE(smooth.has_value());
  EXPECT_GT(smooth->size(), 3);
}

TEST_F(PolyPoints, PolyRegionOfRealCoordinates) {
  auto area = TGClass_PolyPoints::CreateRoot();
  // The integer coordinates are all 0, so a region that contains anything must come from the real
  // ones.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) area->AddPoint(0, 0, x, y, false);
  EXPECT_FALSE(area->PolyRegion1000Contains(0.5, 0.5)) << "none before it is made";
  // The region is made on request and kept until it is freed. Before that, the containment query
  // answers false instead of building it.
  area->CreatePolyRegion1000();
  EXPECT_TRUE(area->PolyRegion1000Contains(0.5, 0.5));
  EXPECT_TRUE(area->PolyRegion1000Contains(0.0004, 0.5));
  EXPECT_FALSE(area->PolyRegion1000Contains(1.5, 0.5));
  area->FreePolyRegion1000();
  EXPECT_FALSE(area->PolyRegion1000().has_value());
  auto line = TGClass_PolyPoints::CreateRoot();
  line->AddPoint(0, 0, 0, 0, false);
  line->AddPoint(0, 0, 1, 1, false);
  line->CreatePolyRegion1000();
  EXPECT_FALSE(line->PolyRegion1000().has_value());
}

TEST_F(PolyPoints, WhereANewPointGoes) {
  auto path = Points({{0, 0}, {10, 0}, {10, 10}, {20, 10}});
  // The result is the index at which to insert. The perpendicular from 12,5 meets the segment from
  // 10,0 to 10,10 at 10,5, so the new point goes between indexes 1 and 2.
  EXPECT_EQ(path->FindBestAddPolyPoint(12, 5), 2) << "beside the middle of the second segment";
  EXPECT_EQ(path->FindBestAddPolyPoint(5, 1), 1);
  // No perpendicular from -5,-5 falls within a segment, hence -1. FindBestAddPolyPoint then goes
  // by the nearest point, and still answers 1 and 3 at the ends: the new point goes inside the
  // path, never before the first or after the last point here.
  EXPECT_EQ(path->FindBestVerticalIntersection(-5, -5), -1);
  EXPECT_EQ(path->FindBestAddPolyPoint(-5, -5), 1) << "nearest the first point";
  EXPECT_EQ(path->FindBestAddPolyPoint(30, 20), 3) << "nearest the last point";
  EXPECT_EQ(Points({{1, 1}})->FindBestVerticalIntersection(0, 0), -1);
  EXPECT_EQ(Points({})->FindBestAddPolyPoint(0, 0), 1);
}

TEST_F(PolyPoints, UngenerateTextOfAClosedTriangle) {
  auto triangle = Points({{0, 0}, {10, 0}, {5, 8}});
  TStringList list;
  triangle->AddToUngenerate(list, 7, false, true);
  EXPECT_EQ(list.Text(), QStringLiteral("7\r\n0.00000 0.00000\r\n10.00000 0.00000\r\n5.00000 8.00000\r\n"
                                        "0.00000 0.00000\r\nEND\r\n"));
  // Only this point gets real coordinates. The file below is written from the real ones, so the
  // second point, 10,0 as integers, appears as 0.00000 0.00000.
  triangle->PointAt(2)->SetRX(1234.5);
  triangle->PointAt(2)->SetRY(-0.125);
  SetFormatSettings(TFormatSettings::German());  // the text keeps its "."
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("triangle.gen"));
  triangle->SaveToUngenerate(file, true, true);
  QFile f(file);
  // Opened without text translation, so the "\r\n" line ends are compared byte for byte. The saved
  // file has a second END, closing the file after the one that closes the shape.
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("1\r\n0.00000 0.00000\r\n0.00000 0.00000\r\n1234.50000 -0.12500\r\n"
                                    "0.00000 0.00000\r\nEND\r\nEND\r\n"));
}

TEST_F(PolyPoints, GisShapesAndClipping) {
  auto square = Points({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  TGIS_Shape shape;
  square->GIS_AddToShape(shape);
  // Adding the same list again makes a second part instead of replacing the first, so two parts
  // come back. The null shape then adds none and leaves those two in place.
  square->GIS_AddToShape(shape);
  auto parts = TGClass_QuarloCollection::CreateRoot();
  EXPECT_EQ(TGClass_PolyPoints::GIS_GetPartsFromShape(&shape, parts.get()), 2);
  EXPECT_EQ(TGClass_PolyPoints::GIS_GetPartsFromShape(nullptr, parts.get()), 0);
  ASSERT_EQ(parts->Count(), 2);

  auto clipped = TGClass_QuarloCollection::CreateRoot();
  // The square reaches to 100 and the window starts at 50, so the common area is 50 to 100 on both
  // axes. A window wholly outside gives 0 pieces.
  EXPECT_EQ(square->GIS_Intersection({50, 50, 150, 150}, true, clipped.get()), 1);
  TIntRect r;
  static_cast<TGClass_PolyPoints*>(clipped->CollectionItemClass(0))->CalculateExtention(r);
  EXPECT_EQ(r, (TIntRect{50, 50, 100, 100}));
  EXPECT_EQ(square->GIS_Intersection({200, 200, 300, 300}, true, clipped.get()), 0);

  // The path enters the window at 0,50, leaves it at 50,100, runs outside along Y 150 and comes
  // back in at 80,100. Clipped as a line it falls into two pieces, in path order, with new points
  // where it crosses the border.
  auto zigzag = Points({{-10, 50}, {50, 50}, {50, 150}, {80, 150}, {80, 20}});
  auto lines = TGClass_QuarloCollection::CreateRoot();
  EXPECT_EQ(zigzag->GIS_Intersection({0, 0, 100, 100}, false, lines.get()), 2);
  EXPECT_EQ(Text(*static_cast<TGClass_PolyPoints*>(lines->CollectionItemClass(0))),
            QStringLiteral("0,50 50,50 50,100"));
  EXPECT_EQ(Text(*static_cast<TGClass_PolyPoints*>(lines->CollectionItemClass(1))),
            QStringLiteral("80,100 80,20"));
}

TEST(PolyPointsGauss, SolvesSmallSystemsAndRefusesSingularOnes) {
  // Puts each number into px and leaves the other three fields at 0, so the solver can be checked
  // on one set of right-hand sides.
  auto rows = [](std::initializer_list<double> values) {
    QList<TSpline_MatrixPoint> list;
    for (double v : values) list.append(TSpline_MatrixPoint{v, 0, 0, 0});
    return list;
  };
  QList<TSpline_MatrixPoint> x = rows({0, 0});
  // The matrix is passed flat, 2 * 2 values: 2a + b = 3 and a + 3b = 5 give a = 0.8 and b = 1.4.
  // The result list is already sized for both unknowns.
  ASSERT_TRUE(TGClass_PolyPoints::GaussLGS(rows({2, 1, 1, 3}), rows({3, 5}), 2, x));
  EXPECT_DOUBLE_EQ(x[0].px, 0.8);
  EXPECT_DOUBLE_EQ(x[1].px, 1.4);
  // The second row is twice the first, so there is no unique solution; the solver reports false
  // instead of dividing by zero.
  EXPECT_FALSE(TGClass_PolyPoints::GaussLGS(rows({1, 2, 2, 4}), rows({1, 2}), 2, x));
  EXPECT_FALSE(TGClass_PolyPoints::GaussLGS(rows({1}), rows({1}), 101, x));
  EXPECT_FALSE(TGClass_PolyPoints::GaussLGS(rows({1, 2}), rows({1, 2}), 2, x)) << "matrix too short";
}
