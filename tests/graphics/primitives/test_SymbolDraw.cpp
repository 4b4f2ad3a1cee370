// Drawing graphic symbols into world rectangles: library symbols from their commands,
// rotated and fitted, and the built-in families through their own drawings.
#include <gtest/gtest.h>

#include <algorithm>

#include "SymbolDrawTestSupport.h"
#include "base/EXT_EXC.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_KonsSample.h"
#include "graphics/primitives/TG_SymbolDraw.h"

namespace {
// One joined string lets a single comparison check the shapes, their number and their order.
QString Joined(const QStringList& l) { return l.join(QLatin1Char(';')); }

// A device context whose rectangles fail.
class TFailingDC : public TRecordingDC {
 public:
  // The failure comes from inside the drawing, after the symbol drawer has been entered, so it
  // tests the clean-up on the way out as well as the catching.
  void Rectangle(qint32, qint32, qint32, qint32) override {
    throw EQuarloError::CreateStr(QStringLiteral("device lost"));
  }
};
}  // namespace

// The expected factors equal 1 / (|cos| + |sin|), the scale at which a turned square still fits
// its upright box: at 45 degrees 1 / 1.41421 = 0.70711, at 30 degrees 1 / (0.86603 + 0.5) =
// 0.73205.
TEST_F(SymbolDrawTest, FitFactorAndEllipseSegments) {
  const double pi = 3.14159265358979;
  const struct {
    double degrees, factor;
  } factors[] = {{0, 1}, {90, 1}, {45, 0.70710678}, {135, 0.70710678}, {30, 0.73205081}};
  for (const auto& f : factors)
    EXPECT_NEAR(RotatedSymbolFitFactor(f.degrees * pi / 180), f.factor, 1e-6) << f.degrees;
  const struct {
    qint32 w, h;
    int n;
  } segments[] = {{1000, 10, 200}, {50, 50, 20}, {10, 1000, 200}, {5000, 1, 500}, {0, 0, 20}};
  // The expected counts fit a fifth of the longer side, held between 20 and 500: 1000 gives 200,
  // 50 would give 10 and is raised to 20, 5000 would give 1000 and is cut to 500.
  for (const auto& s : segments) EXPECT_EQ(RotatedEllipseSegments(s.w, s.h), s.n) << s.w << "x" << s.h;
}

TEST_F(SymbolDrawTest, LibrarySymbolMappedIntoTheRectangle) {
  TRecordingDC dc;
  // The last four numbers are left, top, width and height. Symbol radius 40 would be 80 across and
  // 40 down, and the smaller is used: about the centre (1100, 2050) the ellipse runs from 1060 to
  // 1140 and 2010 to 2090. Right and bottom are passed one higher because GDI leaves that edge
  // out.
  DrawSymbolToWorld(&dc, nullptr, Symbol(QStringLiteral("TSYM"), 3).get(), Page, 0, 1000, 2000, 200, 100);
  // Transparent fill (a new symbol): no background. Rectangle 0..100 on 1000..1200 x
  // 2000..2100; the circle's radius is the smaller of both directions.
  EXPECT_EQ(Joined(dc.Shapes()), QStringLiteral("Rectangle 1000 2000 1201 2101;Ellipse 1060 2010 1141 2091"));
  // Outline pass: the outline pen, a hollow brush; both put back afterwards.
  EXPECT_EQ(dc.Pen(), TGdiPen());
  EXPECT_EQ(dc.Brush(), TGdiBrush());
}

// Left plus width is 2147484600, above the 32-bit limit of 2147483647, and top plus the negative
// height falls below the lower limit in the same way. A wrapped sum would land at the other end of
// the range and miss the bounds below.
TEST_F(SymbolDrawTest, RectanglesAtTheEdgeOfTheCoordinateRangeAreClamped) {
  TRecordingDC dc;
  DrawSymbolToWorld(&dc, nullptr, Symbol(QStringLiteral("TSYM"), 7, 450).get(), Page, 0, 2147483600,
                    -2147483600, 1000, -1000);
  const QStringList shapes = dc.Shapes();
  ASSERT_FALSE(shapes.isEmpty());
  for (const QPoint& p : CallPoints(shapes[0])) {
    EXPECT_GE(p.x(), 2147483600 - 300) << shapes[0].toStdString();
    EXPECT_LE(p.y(), -2147483600 + 300) << shapes[0].toStdString();
  }
}

TEST_F(SymbolDrawTest, MissingNumberDrawsTheFirstSymbolAndUnloadedLibrariesNothing) {
  TRecordingDC first, missing;
  DrawSymbolToWorld(&first, nullptr, Symbol(QStringLiteral("TSYM"), 3).get(), Page, 0, 0, 0, 100, 100);
  // The lower-case name finds the same library. Comparing all calls, not just the shapes, shows
  // that pens and brushes match those of symbol 3 too.
  DrawSymbolToWorld(&missing, nullptr, Symbol(QStringLiteral("tsym"), 99).get(), Page, 0, 0, 0, 100, 100);
  EXPECT_FALSE(first.Shapes().isEmpty());
  EXPECT_EQ(missing.Calls, first.Calls);

  for (const char* tab : {"NOPE", "../TSYM", ""}) {
    TQuarloPtr<TGClass_GraphicSymbol> s = Symbol(QString::fromLatin1(tab), 3);
    s->SignOutLine()->Sign()->Colors()->SetTransparent(false);  // would paint a background
    TRecordingDC dc;
    DrawSymbolToWorld(&dc, nullptr, s.get(), Page, 0, 0, 0, 100, 100);
    EXPECT_TRUE(dc.Calls.isEmpty()) << tab;
  }
  TRecordingDC none;
  DrawSymbolToWorld(&none, nullptr, nullptr, Page, 0, 0, 0, 100, 100);
  EXPECT_TRUE(none.Calls.isEmpty());
}

// The order matters: the background must come first, or it would cover the symbol, and the outline
// pass follows the fill pass.
TEST_F(SymbolDrawTest, OpaqueFillPaintsAWhiteBackgroundFirst) {
  TQuarloPtr<TGClass_GraphicSymbol> s = Symbol(QStringLiteral("TSYM"), 7);
  s->SignOutLine()->Sign()->Colors()->SetTransparent(false);
  s->SignOutLine()->Sign()->Colors()->SetSignColor(0x00FF00);
  TRecordingDC dc;
  DrawSymbolToWorld(&dc, nullptr, s.get(), Page, 0, 100, 100, 100, 100);
  const QStringList shapes = dc.Shapes();
  ASSERT_EQ(shapes.size(), 3);
  // The background fills the whole target rectangle, while the triangle below keeps to 10 to 90 of
  // the symbol's 100 units, here 110 to 190.
  EXPECT_EQ(shapes[0], QStringLiteral("Rectangle 100 100 201 201"));
  EXPECT_EQ(shapes[1], QStringLiteral("Polygon 150 110 190 190 110 190")) << "fill pass, force-filled";
  EXPECT_EQ(shapes[2], QStringLiteral("LineTo 190 190")) << "then the outline line";
  // The start of the line is looked up in Calls, because Shapes lists the LineTo but not the
  // MoveTo.
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("MoveTo 110 110")));
  // The background is white without an outline; the fill pass uses the symbol's colour.
  const QStringList brushes = dc.CallsNamed({QStringLiteral("SelectBrush")});
  ASSERT_GE(brushes.size(), 2);
  // The recorded colours are decimal: 16777215 is 0xFFFFFF, and 65280 below is the sign colour
  // 0x00FF00.
  EXPECT_EQ(brushes[0], QStringLiteral("SelectBrush 0 0 16777215"));
  EXPECT_EQ(brushes[2], QStringLiteral("SelectBrush 0 0 65280"));
  // Pen style 5 is PS_NULL, which draws no outline.
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SelectPen 5 0 0")));
}

TEST_F(SymbolDrawTest, RotatedRectangleBecomesADiamondInTheBoxOnlyWhenScaled) {
  const struct {
    bool scale;
    bool inside;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    TRecordingDC dc;
    DrawSymbolToWorld(&dc, nullptr, Symbol(QStringLiteral("TSYM"), 3, 450, c.scale).get(), Page, 0, 1000,
                      1000, 100, 100);
    const QStringList shapes = dc.Shapes();
    ASSERT_EQ(shapes.size(), 2) << c.scale;
    const QPolygon diamond = CallPoints(shapes[0]);
    // A turned rectangle can no longer be a Rectangle call, so it arrives as four corners plus the
    // first one again to close it.
    ASSERT_EQ(diamond.size(), 5) << shapes[0].toStdString();
    EXPECT_EQ(diamond.first(), diamond.last());
    const QRect bounds = diamond.boundingRect();
    // QRect counts its last pixel in, so a size of 101 covers 1000 to 1100, the full target box.
    const QRect box(1000, 1000, 101, 101);
    EXPECT_EQ(box.contains(bounds), c.inside) << shapes[0].toStdString();
    if (c.scale) {
      // The corners land on the middles of the box's edges.
      EXPECT_EQ(diamond, QPolygon({{1050, 1000}, {1100, 1050}, {1050, 1100}, {1000, 1050}, {1050, 1000}}))
          << shapes[0].toStdString();
    } else {
      // Without scaling the corner lies half a diagonal from the centre: 1050 - 70.7 is about 979,
      // well above the box's top edge at 1000.
      EXPECT_LT(bounds.top(), 1000 - 15);
    }
    // The circle shrinks by the fit factor either way: round(40 * 0.7071) = 28.
    EXPECT_EQ(shapes[1], QStringLiteral("Ellipse 1022 1022 1079 1079")) << c.scale;
  }
}

// A turned ellipse becomes a closed line with one point more than it has segments, as the first
// point is repeated: 200 segments give 201 points and the minimum of 20 gives 21.
TEST_F(SymbolDrawTest, RotatedEllipseSegmentsFollowTheSize) {
  const struct {
    qint32 size;
    int points;
  } cases[] = {{1000, 201}, {50, 21}};
  for (const auto& c : cases) {
    TRecordingDC dc;
    DrawSymbolToWorld(&dc, nullptr, Symbol(QStringLiteral("TSYM"), 5, 300).get(), Page, 0, 0, 0, c.size,
                      c.size);
    const QStringList shapes = dc.Shapes();
    ASSERT_EQ(shapes.size(), 1);
    const QPolygon p = CallPoints(shapes[0]);
    EXPECT_EQ(p.size(), c.points) << c.size;
    EXPECT_EQ(p.first(), p.last());
  }
  // Unrotated it stays one ellipse.
  TRecordingDC plain;
  DrawSymbolToWorld(&plain, nullptr, Symbol(QStringLiteral("TSYM"), 5).get(), Page, 0, 0, 0, 1000, 1000);
  EXPECT_EQ(Joined(plain.Shapes()), QStringLiteral("Ellipse 0 250 1001 751"));
}

TEST_F(SymbolDrawTest, RotatedPieKeepsTheAxesOfItsBox) {
  TRecordingDC dc;
  DrawSymbolToWorld(&dc, nullptr, Symbol(QStringLiteral("TSYM"), 9, 900).get(), Page, 0, 0, 0, 100, 100);
  const QStringList pies = dc.CallsNamed({QStringLiteral("Pie")});
  ASSERT_EQ(pies.size(), 1);
  // The first four numbers are the box of the pie, the other four its two radial points.
  const QList<qint32> n = CallNumbers(pies[0]);
  // At 90 degrees the factor is 1: the box stays where it was, the radial points turn.
  EXPECT_EQ(n.mid(0, 4), QList<qint32>({10, 10, 91, 91}));
  EXPECT_EQ(n.mid(4), QList<qint32>({50, 90, 50, 10})) << pies[0].toStdString();
}

TEST_F(SymbolDrawTest, GroundwaterSymbolsDrawTheirSignAtTheTableOffset) {
  const struct {
    quint16 number;
    quint8 standard, type;
    qint32 dx, dy;
  } cases[] = {{4, 0, 2, 0, 0}, {11, 0, 7, -20, -30}, {5, 4, 2, 20, 0}, {21, 0, 19, 0, 0}};
  // The direct call names standard and type, the symbol just its number, and both must lead to the
  // same drawing.
  for (const auto& c : cases) {
    TQuarloPtr<TGClass_GraphicSymbol> s = Symbol(QStringLiteral("$Groundwater"), c.number);
    TRecordingDC viaSymbol, direct;
    DrawSymbolToWorld(&viaSymbol, nullptr, s.get(), Page, 0, 200, 300, 100, 80);
    // The sign sits at the centre of the rectangle, 200 + 100 / 2 = 250 and 300 + 80 / 2 = 340,
    // moved by the row's offset and 15 down. For symbol 11 that is x = 230 and y = 340 - 30 + 15 =
    // 325.
    s->SignOutLine()->DrawGW(&direct, nullptr, Page, 0, c.standard, c.type, 250 + c.dx, 340 + c.dy + 15, true);
    // Without this check two empty recordings would count as equal.
    EXPECT_FALSE(direct.Shapes().isEmpty()) << c.number;
    EXPECT_EQ(viaSymbol.Calls, direct.Calls) << c.number;
  }
  TRecordingDC none;
  // Number 22 draws nothing, where a library symbol with a missing number would fall back to the
  // first one.
  DrawSymbolToWorld(&none, nullptr, Symbol(QStringLiteral("$Groundwater"), 22).get(), Page, 0, 0, 0, 100, 100);
  EXPECT_TRUE(none.Calls.isEmpty());
}

TEST_F(SymbolDrawTest, ConsistencyAndSampleSymbolsUseTheirDrawings) {
  // Consistency code 21 in a box 57 high: long blocks around the box's middle, 30 wide.
  TRecordingDC kons;
  // The box runs from y = 100 to 157 and its middle in x is 50, so blocks 30 wide reach from 35 to
  // 65. Three blocks 15 high with gaps of 5 start at 100, 120 and 140.
  DrawSymbolToWorld(&kons, nullptr, Symbol(QStringLiteral("$Consistency"), 21).get(), Page, 0, 0, 100, 100, 57);
  EXPECT_EQ(Joined(kons.Shapes()),
            QStringLiteral("Rectangle 35 100 66 116;Rectangle 35 120 66 136;Rectangle 35 140 66 156"));

  // Sample type 18 through the symbol and drawn directly.
  TQuarloPtr<TGClass_GraphicSymbol> s = Symbol(QStringLiteral("$Sampletypes"), 18);
  TRecordingDC viaSymbol, direct;
  DrawSymbolToWorld(&viaSymbol, nullptr, s.get(), Page, 0, 10, 20, 40, 60);
  // TIntRect takes edges, not sizes: left 10 plus width 40 gives 50, and top 20 plus height 60
  // gives 80.
  DrawSample(&direct, nullptr, Page, 0, false, TSVO_SamplePic(0, 0, TDrawSign{}, 18, 0, {}, {}, 0),
             s->SignOutLine()->OutLine(), TIntRect{10, 20, 50, 80}, QString(), QString(), true);
  EXPECT_EQ(Joined(viaSymbol.Shapes()), QStringLiteral("Rectangle 10 20 51 81;LineTo 50 80"));
  EXPECT_EQ(viaSymbol.Shapes(), direct.Shapes());
}

TEST_F(SymbolDrawTest, ExportGroupReceivesTheShapesAndTheDeviceNothing) {
  TQuarloPtr<TGClass_GrfExpGroup> group = TGClass_GrfExpGroup::CreateRoot();
  TQuarloPtr<TGClass_GraphicSymbol> s = Symbol(QStringLiteral("TSYM"), 7, 450);
  s->SignOutLine()->Sign()->Colors()->SetTransparent(false);
  TRecordingDC dc;
  DrawSymbolToWorld(&dc, group.get(), s.get(), Page, 3, 0, 0, 100, 100);
  // Once an export group is passed, the shapes go there instead, so the device must see no call at
  // all, not even a pen or brush change.
  EXPECT_TRUE(dc.Calls.isEmpty());
  // Background hatch and outline, the filled triangle's hatch and outline, the line.
  EXPECT_EQ(group->Elements()->Count(), 5);
}

TEST_F(SymbolDrawTest, FailuresAreSwallowedLoggedAndLeaveTheDeviceAsItWas) {
  TQuarloPtr<TGClass_GraphicSymbol> s = Symbol(QStringLiteral("TSYM"), 3);
  TFailingDC dc;
  // The pen and brush differ from the defaults, so the checks below can tell a restored state from
  // a merely reset one.
  const TGdiPen pen = CreatePenIndirect(PS_DOT, 1, 0x123456);
  const TGdiBrush brush = CreateSolidBrushValue(0x654321);
  dc.SelectPen(pen);
  dc.SelectBrush(brush);
  // The capture has to exist before the drawing starts, or the logged failure would not reach it.
  TDrawLogCapture log;
  EXPECT_NO_THROW(DrawSymbolToWorld(&dc, nullptr, s.get(), Page, 0, 0, 0, 100, 100));
  EXPECT_EQ(dc.Pen(), pen);
  EXPECT_EQ(dc.Brush(), brush);
  // Exactly one message is expected: the failure is neither lost nor reported twice.
  ASSERT_EQ(log.Messages.size(), 1);
  EXPECT_TRUE(log.Messages[0].contains(QStringLiteral("device lost"))) << log.Messages[0].toStdString();
}
