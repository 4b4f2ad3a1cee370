// Curve areas, bands and colour bands: the shapes a curve table gives inside a chart range
// (base line at the left edge), the options that mirror, swap, cut and map them, and drawing
// through the temporary polyline onto a raster page (pictures curve-areas.png and
// color-bands.png).
#include <QDir>
#include <QImage>
#include <QPainter>
#include <random>

#include "ElementTestSupport.h"
#include "graphics/elements/TG_CurveArea.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "support/TestPictureFolder.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using namespace elementtest;

namespace {

// One record of a curve table in the shorthand the cases use. The order of the members matters,
// since the cases fill them by position: {100, 100, 0, 300} is X, Y, Kind 0 and X2 300, so a band
// has to spell out the 0 before its second x.
struct TRec {
  qint32 X, Y;
  qint32 Kind = 0;  // 1 or 2: a break
  // The second side of a band at the same Y. Curve and colour band cases leave it at 0.
  qint32 X2 = 0;
  TColorRef Color = 0;
};
constexpr qint32 B = 1;  // a break record

// Turns shapes into one line of text, so that a case can state its whole expected result: "A"
// starts an area polygon, "O" an open outline, and " | " separates shapes in the order they were
// made. No shapes give an empty string. The colour of a shape is not in the text, so a test that
// cares about it has to compare Color itself.
QString ShapesText(const TCurveAreaShapes& Shapes) {
  QStringList parts;
  for (const TCurveAreaShape& s : Shapes) {
    QStringList pts;
    for (const QPoint& p : s.Points) pts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    parts << (s.Area ? QStringLiteral("A ") : QStringLiteral("O ")) + pts.join(QLatin1Char(' '));
  }
  return parts.join(QStringLiteral(" | "));
}

// Gives the tests below the same records in both forms the functions accept, a table and a point
// table, so that the two overloads can be held against the same expected text. The pen and brush
// styles are set up for each test and freed again in the reverse order, because drawing with a
// sign outline relies on them.
class CurveArea : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    RegisterTableClasses();
    InitStdPenStyles();
    InitStdBrushStyles();
  }
  void TearDown() override {
    FreeStdBrushStyles();
    FreeStdPenStyles();
  }
  // Builds a table with eight integer fields. Their names carry no meaning, so the cafld_
  // constants have to address them by number, and a new constant of 8 or more would need more
  // fields here. The caller owns the table; a call with cao_Logarithmic shortens it, which is why
  // the cases build a new one for each check.
  static TQuarloPtr<TGClass_Table> Table(std::initializer_list<TRec> Recs) {
    TQuarloPtr<TGClass_Table> t = TGClass_Table::CreateRoot();
    for (int i = 0; i < 8; ++i) t->TableStructure()->FieldDefs()->AddIntFieldDef(QStringLiteral("F%1").arg(i));
    for (const TRec& r : Recs) {
      TGClass_Record* rec = t->AppendRecord();
      rec->SetValueInt(cafld_X, r.X);
      rec->SetValueInt(cafld_Y, r.Y);
      rec->SetValueInt(cafld_X2, r.X2);
      rec->SetValueInt(cafld_Kind, r.Kind);
      rec->SetValueInt(cafld_Color, qint32(r.Color));
    }
    return t;
  }
  // The same records as a point table of plain numbers.
  static TCurveAreaPoints Points(std::initializer_list<TRec> Recs) {
    TCurveAreaPoints points;
    // A point takes X2 before Kind while TRec has them the other way round, so the members are
    // named one by one here instead of being copied in order.
    for (const TRec& r : Recs) points.push_back({r.X, r.Y, r.X2, r.Kind, r.Color});
    return points;
  }
  // With this range the base line lies at x 0 and the right edge at x 1000, which makes the
  // mirrored numbers easy to check: x 100 becomes 900.
  static constexpr TIntRect kRange{0, 0, 1000, 1000};
};

// The flags set the bits 1, 2, 4 up to 64 in the order of the arguments. The two alternating
// patterns, 85 and 42, would change if two neighbouring arguments were exchanged.
TEST_F(CurveArea, OptionsByte) {
  EXPECT_EQ(MakeCurveAreaOptions(false, false, false, false, false, false, false), 0);
  EXPECT_EQ(MakeCurveAreaOptions(true, false, true, false, true, false, true), 1 + 4 + 16 + 64);
  EXPECT_EQ(MakeCurveAreaOptions(false, true, false, true, false, true, false), 2 + 8 + 32);
}

// An area is the curve closed along the base line, so a point is added on the left edge at the
// height of its first and last point. Where a segment crosses an edge, the crossing is
// interpolated: from 500,100 to 1500,300 the right edge at 1000 is reached half way, at y 200. On
// the way back from 1500,500 to 500,700 it is y 600, and between the two the area follows the edge
// while the outline pauses.
TEST_F(CurveArea, CurveShapes) {
  struct TCase {
    const char* name;
    TIntRect range;
    // The braces create arrays that live as long as the cases array, because it is initialised
    // directly. Copying a TCase into a container that outlives the array would leave this list
    // pointing at freed records.
    std::initializer_list<TRec> recs;
    // For the swapped case the mirror works on Y first: 100 becomes 900 in the height of 1000.
    // Then the point turns around the left edge at 100, so x 200 becomes y 2 * 100 - 200 = 0, and
    // 200,100 ends at 900,0. The base line itself lands on y 100.
    quint8 options;
    // Areas and outlines are listed in the order the function returns them. An outline can come
    // between two areas or after both, so the order is part of what is checked.
    const char* want;
  } cases[] = {
      {"one record draws nothing", kRange, {{100, 100}}, 0, ""},
      {"inside, outline through the points only",
       kRange,
       {{100, 100}, {300, 400}, {200, 700}},
       0,
       "A 0,100 100,100 300,400 200,700 0,700 | O 100,100 300,400 200,700"},
      {"inside, bit 4: the outline along the base line too",
       kRange,
       {{100, 100}, {300, 400}, {200, 700}},
       cao_OutlineBase,
       "A 0,100 100,100 300,400 200,700 0,700 | O 0,100 100,100 300,400 200,700 0,700"},
      {"leaving to the left closes the area, the return starts a new one",
       {100, 0, 1000, 1000},
       {{300, 100}, {-100, 300}, {300, 500}},
       0,
       "A 100,100 300,100 100,200 | O 300,100 100,200 | A 100,400 300,500 100,500 | O 100,400 300,500"},
      {"beyond the right edge the area runs along it, the outline is interrupted",
       kRange,
       {{500, 100}, {1500, 300}, {1500, 500}, {500, 700}},
       0,
       "A 0,100 500,100 1000,200 1000,500 1000,600 500,700 0,700 | O 500,100 1000,200 | O 1000,600 500,700"},
      {"out beyond the right edge and back twice: one area, the outline in three pieces",
       kRange,
       {{500, 100}, {1500, 200}, {500, 300}, {1500, 400}, {500, 500}},
       cao_OutlineBase,
       "A 0,100 500,100 1000,150 1000,250 500,300 1000,350 1000,450 500,500 0,500 | O 0,100 500,100 1000,150 | "
       "O 1000,250 500,300 1000,350 | O 1000,450 500,500 0,500"},
      {"a break splits area and outline",
       kRange,
       {{100, 100}, {200, 200}, {300, 300, B}, {400, 400}, {500, 500}},
       0,
       "A 0,100 100,100 200,200 0,200 | O 100,100 200,200 | A 0,400 400,400 500,500 0,500 | O 400,400 500,500"},
      {"bit 16: the segment to the break is still drawn",
       kRange,
       {{100, 100}, {200, 200}, {300, 300, B}, {400, 400}, {500, 500}},
       cao_DrawToBreak,
       "A 0,100 100,100 200,200 300,300 0,300 | O 100,100 200,200 300,300 | A 0,400 400,400 500,500 0,500 | "
       "O 400,400 500,500"},
      {"touching the base line between two points: two polygons",
       kRange,
       {{100, 100}, {0, 200}, {0, 300}, {100, 400}},
       0,
       "A 0,100 100,100 0,200 | A 0,300 100,400 0,400 | O 100,100 0,200 0,300 100,400"},
      {"a first record right of the range",
       kRange,
       {{1500, 100}, {500, 300}},
       0,
       "A 0,100 1000,100 1000,200 500,300 0,300 | O 1000,200 500,300"},
      {"a curve wholly left of the range draws nothing", kRange, {{-100, 100}, {-200, 300}}, 0, ""},
      {"bit 1 mirrors X: the base line is the right edge",
       kRange,
       {{100, 100}, {200, 200}},
       cao_MirrorFirst,
       "A 1000,100 900,100 800,200 1000,200 | O 900,100 800,200"},
      {"bit 2 mirrors Y",
       kRange,
       {{100, 100}, {200, 200}},
       cao_MirrorSecond,
       "A 0,900 100,900 200,800 0,800 | O 100,900 200,800"},
      {"bit 8 swaps around the left edge; bit 1 then mirrors Y",
       {100, 0, 1000, 1000},
       {{200, 100}, {300, 200}},
       cao_SwapXY | cao_MirrorFirst,
       "A 900,100 900,0 800,-100 800,100 | O 900,0 800,-100"},
      {"bits 32 and 64: no area",
       kRange,
       {{100, 100}, {200, 200}},
       cao_NoArea,
       "O 100,100 200,200"},
      {"bit 64 alone: no area", kRange, {{100, 100}, {200, 200}}, cao_NoArea2, "O 100,100 200,200"},
      {"a break on the place of the point before still ends the piece there",
       kRange,
       {{100, 100}, {200, 200}, {200, 200, B}, {400, 400}, {500, 500}},
       cao_OutlineBase,
       "A 0,100 100,100 200,200 0,200 | O 0,100 100,100 200,200 0,200 | A 0,400 400,400 500,500 0,500 | "
       "O 0,400 400,400 500,500 0,500"},
      {"after a break the point on the same place starts the curve again",
       kRange,
       {{100, 100}, {200, 200, B}, {200, 200}, {300, 300}},
       0,
       "A 0,100 100,100 0,100 | A 0,200 200,200 300,300 0,300 | O 200,200 300,300"},
  };
  // Each case runs three times: as a table, as a point table, and as a point table with repeated
  // points. All three must give the same text.
  for (const TCase& c : cases) {
    auto t = Table(c.recs);
    EXPECT_EQ(ShapesText(TableCurveAreaShapes(c.range, t.get(), true, true, c.options)), QString::fromLatin1(c.want))
        << c.name;
    EXPECT_EQ(ShapesText(TableCurveAreaShapes(c.range, Points(c.recs), true, true, c.options)),
              QString::fromLatin1(c.want))
        << c.name << " (point table)";
    // Every point inside the range that is no break given twice in a row (long curves repeat
    // their page units from point to point): the same shapes.
    if (c.recs.size() < 2) continue;
    // A case with fewer than two records was left out above, since its doubled form would have two
    // points and the rule that one record draws nothing would no longer apply to it.
    TCurveAreaPoints twice;
    for (const TCurveAreaPoint& p : Points(c.recs)) {
      twice.push_back(p);
      // The edges count as inside, so points exactly on the base line are doubled too. Breaks are
      // not: the comparison with B is enough here because no case uses kind 2.
      if (p.Kind != B && p.X >= c.range.Left && p.X <= c.range.Right) twice.push_back(p);
    }
    EXPECT_EQ(ShapesText(TableCurveAreaShapes(c.range, twice, true, true, c.options)), QString::fromLatin1(c.want))
        << c.name << " (inside points twice)";
  }
  // Without a fill only the outline, without an outline line only the area.
  auto t = Table({{100, 100}, {200, 200}});
  // The two flags after the table ask for the area and for the outline, in that order. They are
  // separate from the option bits, which can suppress the area as well.
  EXPECT_EQ(ShapesText(TableCurveAreaShapes(kRange, t.get(), false, true, 0)), QStringLiteral("O 100,100 200,200"));
  EXPECT_EQ(ShapesText(TableCurveAreaShapes(kRange, t.get(), true, false, 0)),
            QStringLiteral("A 0,100 100,100 200,200 0,200"));
  EXPECT_EQ(ShapesText(TableCurveAreaShapes(kRange, t.get(), false, false, 0)), QString());
  // A null table and an empty point table are valid input and give no shapes.
  EXPECT_TRUE(TableCurveAreaShapes(kRange, nullptr, true, true, 0).empty());
  EXPECT_TRUE(TableCurveAreaShapes(kRange, TCurveAreaPoints{}, true, true, 0).empty());
  EXPECT_EQ(ShapesText(TableCurveAreaShapes(kRange, Points({{100, 100}, {200, 200}}), false, true, 0)),
            QStringLiteral("O 100,100 200,200"));
}

// With bit 128 the last record holds the axis maximum V and is removed; area and outline map
// y logarithmically (the area follows its outline). V of 1 or less (log10 V = 0 would divide
// by zero) maps linearly.
TEST_F(CurveArea, LogarithmicValueAxis) {
  struct TCase {
    qint32 v;
    const char* want;
  } cases[] = {
      {100, "A 0,500 200,500 300,500 0,500 | O 200,500 300,500"},
      {10, "A 0,0 200,0 300,0 0,0 | O 200,0 300,0"},
      {1, "A 0,100 200,100 300,100 0,100 | O 200,100 300,100"},
      {0, "A 0,100 200,100 300,100 0,100 | O 200,100 300,100"},
      {-5, "A 0,100 200,100 300,100 0,100 | O 200,100 300,100"},
  };
  for (const TCase& c : cases) {
    // V travels in the Y of an extra last record, whose X is not part of the curve. The table is
    // built inside the loop because the call takes that record away; a second call on the same
    // table would take the point 300,100 for the axis maximum.
    auto t = Table({{200, 100}, {300, 100}, {0, c.v}});
    EXPECT_EQ(ShapesText(TableCurveAreaShapes(kRange, t.get(), true, true, cao_Logarithmic)),
              QString::fromLatin1(c.want))
        << "V = " << c.v;
    EXPECT_EQ(t->RecordCount(), 2) << "the caller's table loses its last record";
    // A point table is given V beside its points.
    EXPECT_EQ(ShapesText(TableCurveAreaShapes(kRange, Points({{200, 100}, {300, 100}}), true, true, cao_Logarithmic,
                                              c.v)),
              QString::fromLatin1(c.want))
        << "V = " << c.v << " (point table)";
  }
  // Without the option V is not used.
  EXPECT_EQ(ShapesText(TableCurveAreaShapes(kRange, Points({{200, 100}, {300, 100}}), false, true, 0, 100)),
            QStringLiteral("O 200,100 300,100"));
  // A range without height maps linearly too.
  auto flat = Table({{200, 100}, {300, 100}, {0, 100}});
  // Top and bottom are both 100 here, so the share of the height would be a division by zero.
  EXPECT_EQ(ShapesText(TableCurveAreaShapes({0, 100, 1000, 100}, flat.get(), false, true, cao_Logarithmic)),
            QStringLiteral("O 200,100 300,100"));
  // A value at or above the top counts as log 0: drawn at the top.
  auto top = Table({{200, 0}, {300, 0}, {0, 100}});
  EXPECT_EQ(ShapesText(TableCurveAreaShapes(kRange, top.get(), false, true, cao_Logarithmic)),
            QStringLiteral("O 200,0 300,0"));
}

// A band polygon runs up the X side from the last record to the first and then down the X2 side,
// which is why the expected texts begin with the last record. Crossings are interpolated for each
// side on its own: X2 going from 800 at y 100 to 1200 at y 300 meets the right edge at y 200, and
// going from 1300 at 500 back to 900 at 700 it meets it at 650.
TEST_F(CurveArea, BandShapes) {
  struct TCase {
    const char* name;
    std::initializer_list<TRec> recs;
    // Mirroring turns x 100 and 300 into 900 and 700, so the X side then lies to the right of the
    // X2 side while the order of the points stays the same.
    bool mirror, swap;
    const char* want;
  } cases[] = {
      {"one record", {{100, 100, 0, 300}}, false, false, ""},
      {"left side in front, right side behind",
       {{100, 100, 0, 300}, {150, 200, 0, 400}, {200, 300, 0, 500}},
       false,
       false,
       "A 200,300 150,200 100,100 300,100 400,200 500,300"},
      {"a side leaving to the right reaches the edge at the crossing",
       {{500, 100, 0, 800}, {600, 300, 0, 1200}},
       false,
       false,
       "A 600,300 500,100 800,100 1000,200 1000,300"},
      {"a side beyond the right edge runs along it and comes back at the crossing",
       {{500, 100, 0, 800}, {600, 300, 0, 1200}, {700, 500, 0, 1300}, {800, 700, 0, 900}},
       false,
       false,
       "A 800,700 700,500 600,300 500,100 800,100 1000,200 1000,300 1000,500 1000,650 900,700"},
      {"a side left of the range is clamped to the left edge",
       {{-200, 100, 0, 300}, {100, 400, 0, 300}},
       false,
       false,
       "A 100,400 0,300 0,100 300,100 300,400"},
      {"a break draws the band so far and restarts",
       {{100, 100, 0, 300}, {100, 200, 0, 300}, {0, 0, B}, {500, 500, 0, 700}, {500, 600, 0, 700}},
       false,
       false,
       "A 100,200 100,100 300,100 300,200 | A 500,600 500,500 700,500 700,600"},
      {"mirrored X", {{100, 100, 0, 300}, {100, 200, 0, 300}}, true, false, "A 900,200 900,100 700,100 700,200"},
      {"swapped around the left edge",
       {{100, 100, 0, 300}, {100, 200, 0, 300}},
       false,
       true,
       "A 200,-100 100,-100 100,-300 200,-300"},
  };
  // Both overloads are checked against the same text, since bands can come from a table or from
  // plain points.
  for (const TCase& c : cases) {
    auto t = Table(c.recs);
    EXPECT_EQ(ShapesText(TableBandAreaShapes(kRange, t.get(), c.mirror, c.swap)), QString::fromLatin1(c.want))
        << c.name;
    EXPECT_EQ(ShapesText(TableBandAreaShapes(kRange, Points(c.recs), c.mirror, c.swap)), QString::fromLatin1(c.want))
        << c.name << " (point table)";
  }
}

TEST_F(CurveArea, ColorBandShapes) {
  auto five = Table({{100, 0, 0, 0, 0x10}, {200, 100, 0, 0, 0x11}, {300, 200, 0, 0, 0x12}, {400, 300, 0, 0, 0x13},
                     {500, 400, 0, 0, 0x14}});
  // Pair mode: records 1 and 2, 3 and 4 form the bands in the colour of the odd record.
  const TCurveAreaShapes pairs = TableColorBandShapes(kRange, five.get(), false, false, true);
  // Records count from 0, so the first one, at 100,0, belongs to no band: the bands span y 100 to
  // 200 and y 300 to 400, and the gap between them stays open.
  EXPECT_EQ(ShapesText(pairs), QStringLiteral("A 0,100 200,100 300,200 0,200 | A 0,300 400,300 500,400 0,400"));
  // Stops the test before the two shapes are indexed if there are fewer. The colours are compared
  // on their own because the text above does not contain them.
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].Color, 0x11u);
  EXPECT_EQ(pairs[1].Color, 0x13u);
  const TCurveAreaShapes pointPairs =
      TableColorBandShapes(kRange,
                           Points({{100, 0, 0, 0, 0x10}, {200, 100, 0, 0, 0x11}, {300, 200, 0, 0, 0x12},
                                   {400, 300, 0, 0, 0x13}, {500, 400, 0, 0, 0x14}}),
                           false, false, true);
  EXPECT_EQ(ShapesText(pointPairs), ShapesText(pairs)) << "point table";
  ASSERT_EQ(pointPairs.size(), 2u);
  EXPECT_EQ(pointPairs[0].Color, 0x11u);
  EXPECT_EQ(pointPairs[1].Color, 0x13u);

  // In point mode a record owns the stretch from half way to the record before it up to half way
  // to the one after it. For 100, 300 and 500 the middle band therefore runs from 200,200 over
  // 300,300 to 400,400, while the first and last bands begin and end at their own points.
  struct TCase {
    const char* name;
    std::initializer_list<TRec> recs;
    bool mirror;
    // The rounding case depends on halving the difference, not the sum: from 301 to 100 the
    // difference is -201, its half is cut to -100, and 301 - 100 gives 201. Halving the sum 401
    // would give 200.
    const char* want;
  } cases[] = {
      {"point mode: half-way points to the neighbours",
       {{100, 100}, {300, 300}, {500, 500}},
       false,
       "A 0,100 100,100 200,200 0,200 | A 0,200 200,200 300,300 400,400 0,400 | A 0,400 400,400 500,500 0,500"},
      {"the half-way point is the crossing with the right edge",
       {{800, 100}, {1200, 300}},
       false,
       "A 0,100 800,100 1000,200 0,200 | A 0,200 1000,200 1000,300 0,300"},
      {"the integer midpoint rounds toward zero",
       {{301, 301}, {100, 100}},
       false,
       "A 0,301 301,301 201,201 0,201 | A 0,201 201,201 100,100 0,100"},
      {"a break draws nothing and ends and starts the neighbours at their own points",
       {{100, 100}, {0, 0, B}, {300, 300}, {500, 500}},
       false,
       "A 0,100 100,100 0,100 | A 0,300 300,300 400,400 0,400 | A 0,400 400,400 500,500 0,500"},
      {"mirrored X", {{100, 100}, {300, 300}}, true, "A 1000,100 900,100 800,200 1000,200 | A 1000,200 800,200 700,300 1000,300"},
  };
  for (const TCase& c : cases) {
    auto t = Table(c.recs);
    EXPECT_EQ(ShapesText(TableColorBandShapes(kRange, t.get(), c.mirror, false, false)), QString::fromLatin1(c.want))
        << c.name;
    EXPECT_EQ(ShapesText(TableColorBandShapes(kRange, Points(c.recs), c.mirror, false, false)),
              QString::fromLatin1(c.want))
        << c.name << " (point table)";
  }
  // A single record has no neighbour to share a stretch with, so no band is made.
  auto one = Table({{100, 100}});
  EXPECT_TRUE(TableColorBandShapes(kRange, one.get(), false, false, false).empty());
}

// --- drawing -----------------------------------------------------------------------------

class CurveAreaDrawing : public CurveArea {
 protected:
  static constexpr int kW = 640, kH = 400;
  // Returns a new white page on every call. Size, format and fill must stay the same between
  // calls, because images are compared as a whole and a page nothing was drawn on is compared with
  // a fresh one.
  QImage Page() const {
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
  }
  // Page units are pixels, y downwards.
  const TWO_System world{0, 0, double(kW), double(kH), 0, 0, kW, kH, false, UnFit};
  TQL_DrawOptions options;
  // A sign outline with a solid fill and a line of fixed width. The colours have red in the lowest
  // byte: 0x00FFC0C0 appears in the image as qRgb(0xC0, 0xC0, 0xFF).
  static TQuarloPtr<TGClass_SignOutLine> Fill(TColorRef Back, TColorRef Line) {
    auto so = TGClass_SignOutLine::CreateRoot();
    so->SetSolidSingleColor(Back);
    so->OutLine()->SetColor(Line);
    so->OutLine()->SetWidthHMM(5);
    return so;
  }
  static void Save(const QImage& image, const char* name) {
    QDir().mkpath(TestPictureFolder());
    EXPECT_TRUE(image.save(TestPictureFolder() + QStringLiteral("/%1.png").arg(QLatin1String(name))));
  }
  // Opens its own QPainter on the image. Qt allows one active painter per image, so this is called
  // after the block with the drawing context has ended.
  static void Frame(QImage& image, const TIntRect& r) {
    QPainter p(&image);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
};

TEST_F(CurveAreaDrawing, AreaAndOutlineReachThePixels) {
  QImage image = Page();
  auto so = Fill(0x00FFC0C0, 0x00000000);  // light blue fill (BGR), black outline
  auto t = Table({{20, 20}, {200, 100}, {100, 200}});
  {
    // The context lives in its own block so that it is gone before the pixels are read.
    TPainterDC dc(image);
    DrawTableCurveArea(world, &dc, nullptr, options, 0, {0, 0, 300, 300}, t.get(), so.get(), 0);
  }
  // At y 100 the curve is at x 200, so 60 lies between the base line at 0 and the curve, and 250
  // below lies beyond it.
  EXPECT_EQ(image.pixel(60, 100), qRgb(0xC0, 0xC0, 0xFF)) << "inside the area";
  EXPECT_EQ(image.pixel(250, 100), qRgb(255, 255, 255)) << "right of the curve";
  // The first segment runs from 20,20 to 200,100, and its middle is exactly 110,60.
  EXPECT_EQ(image.pixel(110, 60), qRgb(0, 0, 0)) << "on the outline";
  QImage fromPoints = Page();
  {
    TPainterDC dc(fromPoints);
    DrawTableCurveArea(world, &dc, nullptr, options, 0, {0, 0, 300, 300}, Points({{20, 20}, {200, 100}, {100, 200}}),
                       so.get(), 0);
  }
  EXPECT_EQ(fromPoints, image) << "the point table draws the same pixels";

  // An empty sign (no fill) and no area for the band; a table of one record draws nothing.
  QImage blank = Page();
  auto empty = TGClass_SignOutLine::CreateRoot();
  // Sign number 0 means no fill and line style 0 no outline, so nothing is left to draw even for a
  // curve with enough points.
  empty->Sign()->SignDefs()->MainSign(1)->SetIndex(0);
  empty->OutLine()->SetStyle(0);
  auto band = Table({{20, 20, 0, 200}, {20, 200, 0, 200}});
  auto single = Table({{20, 20}});
  {
    TPainterDC dc(blank);
    DrawTableCurveArea(world, &dc, nullptr, options, 0, {0, 0, 300, 300}, t.get(), empty.get(), 0);
    DrawTableBandArea(world, &dc, nullptr, options, false, false, false, 0, {0, 0, 300, 300}, band.get(), empty.get());
    // Uses the sign outline that has a fill, so it is the third flag, not an empty sign, that
    // keeps the band off the page.
    DrawTableBandArea(world, &dc, nullptr, options, false, false, true, 0, {0, 0, 300, 300}, band.get(), so.get());
    DrawTableCurveArea(world, &dc, nullptr, options, 0, {0, 0, 300, 300}, single.get(), so.get(), 0);
    DrawTableColorBands(world, &dc, nullptr, options, false, false, false, 0, {0, 0, 300, 300}, single.get());
    DrawTableCurveArea(world, &dc, nullptr, options, 0, {0, 0, 300, 300}, Points({{20, 20}}), so.get(), 0);
    DrawTableBandArea(world, &dc, nullptr, options, false, false, false, 0, {0, 0, 300, 300},
                      Points({{20, 20, 0, 200}, {20, 200, 0, 200}}), empty.get());
    DrawTableColorBands(world, &dc, nullptr, options, false, false, false, 0, {0, 0, 300, 300}, Points({{20, 20}}));
  }
  // Compares the whole page, so a single stray pixel from any of the calls above would fail.
  EXPECT_EQ(blank, Page());

  // The band with a fill, and colour bands in the colour of their records.
  QImage bands = Page();
  auto colored = Table({{450, 200, 0, 0, 0xFF0000}, {450, 300, 0, 0, 0xFF0000}});
  {
    TPainterDC dc(bands);
    DrawTableBandArea(world, &dc, nullptr, options, false, false, false, 0, {0, 0, 300, 300}, band.get(), so.get());
    DrawTableColorBands(world, &dc, nullptr, options, false, false, false, 0, {400, 0, 600, 400}, colored.get());
  }
  EXPECT_EQ(bands.pixel(100, 100), qRgb(0xC0, 0xC0, 0xFF)) << "inside the band";
  // The band starts at its own side at x 20 and not at the base line at x 0, unlike a curve area.
  EXPECT_EQ(bands.pixel(10, 100), qRgb(255, 255, 255)) << "left of the band";
  // The base line is at x 400 and the records at x 450, and the second record's band covers y 250
  // to 300, half way from the first, so this pixel lies inside it.
  EXPECT_EQ(bands.pixel(420, 270), qRgb(0, 0, 255)) << "blue band of records of colour 0xFF0000";
  QImage bandsFromPoints = Page();
  {
    TPainterDC dc(bandsFromPoints);
    DrawTableBandArea(world, &dc, nullptr, options, false, false, false, 0, {0, 0, 300, 300},
                      Points({{20, 20, 0, 200}, {20, 200, 0, 200}}), so.get());
    DrawTableColorBands(world, &dc, nullptr, options, false, false, false, 0, {400, 0, 600, 400},
                        Points({{450, 200, 0, 0, 0xFF0000}, {450, 300, 0, 0, 0xFF0000}}));
  }
  EXPECT_EQ(bandsFromPoints, bands) << "the point tables draw the same pixels";
}

// Points handed on in blocks as they are made draw what the point table of the same curve
// draws, whatever the block size, with the room of the curves before reused.
TEST_F(CurveAreaDrawing, CurveFedInBlocksDrawsAsItsPointTable) {
  struct TCase {
    const char* name;
    std::initializer_list<TRec> recs;
  } cases[] = {
      {"inside", {{100, 100}, {300, 150}, {200, 300}, {250, 380}}},
      {"out to the left and back", {{300, 20}, {-100, 120}, {300, 220}, {310, 230}}},
      {"beyond the right edge and back", {{200, 20}, {900, 100}, {900, 200}, {200, 300}}},
      {"breaks, repeated places", {{100, 20}, {100, 20}, {200, 90}, {250, 150, B}, {150, 200}, {150, 200}, {300, 380}}},
      {"a first point right of the range, the last left of it", {{700, 30}, {200, 150}, {-50, 300}}},
      {"one point", {{100, 100}}},
      {"a break alone", {{100, 100, B}}},
  };
  auto so = Fill(0x00FFC0C0, 0x00000000);
  // Narrower than most cases, so that curves leave on both sides. The segment from 300,20 to
  // -100,120 meets the left edge at 40 after 260 of 400 units, at y 85.
  const TIntRect range{40, 10, 500, 390};
  // Shared by all feeds of the test and handed over by pointer, so it must outlive them. A feed
  // that relied on empty buffers would show leftovers of the curve before.
  TCurveAreaBuffers buffers;
  for (const quint8 opts : {quint8(0), quint8(cao_OutlineBase | cao_DrawToBreak), quint8(cao_MirrorFirst)})
    for (const TCase& c : cases) {
      const TCurveAreaPoints points = Points(c.recs);
      QImage want = Page();
      {
        TPainterDC dc(want);
        DrawTableCurveArea(world, &dc, nullptr, options, 0, range, points, so.get(), opts);
      }
      // Blocks of one put a block border between any two points, so crossings, breaks and repeated
      // places have to be carried over from one call to the next. With three, the seven points of
      // the longest case arrive as 3, 3 and 1.
      for (const size_t block : {size_t(1), size_t(3)}) {
        QImage got = Page();
        {
          TPainterDC dc(got);
          // Range, sign outline and options are fixed before the first point, since the feed works
          // on points as they arrive. Drawing comes after the last block.
          TCurveAreaFeed feed(range, so.get(), opts, &buffers);
          feed.Reserve(points.size());
          for (size_t i = 0; i < points.size(); i += block)
            feed.Add(points.data() + i, std::min(block, points.size() - i));
          feed.Draw(world, &dc, nullptr, options, 0);
        }
        EXPECT_EQ(got, want) << c.name << ", options " << int(opts) << ", blocks of " << block;
      }
    }
}

// A curve whose outline is made as device points while its points come draws the calls of
// the same curve drawn through its polyline element: the same pens, state changes, call kinds
// and device points, over many page-to-device scales and offsets, dashed and transparent
// outlines, signs of both kinds and curves that leave the range and break.
TEST_F(CurveAreaDrawing, OutlineOnDeviceDrawsTheCallsOfItsElement) {
  // A page window and the device window it is mapped onto. The values cover equal, shrunk,
  // enlarged, flipped and shifted mappings, because rounding to device points must come out the
  // same in both ways of drawing.
  struct TWorld {
    double X1W, Y1W, X2W, Y2W;
    qint32 X1V, Y1V, X2V, Y2V;
  } worlds[] = {
      {0, 0, 640, 400, 0, 0, 640, 400},          // page units are pixels
      {0, 0, 21000, 29700, 0, 0, 794, 1123},     // tenths of a millimetre at 96 dpi
      {-1234.5, 777, 9000, -300, 13, -7, 2480, 3507},  // moved, y upwards, 300 dpi
      {17, 3, 353, 1901, -40, 900, 1300, 11},   // enlarged, y upwards, moved device
      {0.25, 0.75, 333.3, 211.1, 5, 5, 1000, 700},
      {0, 0, 1e6, 1e6, 0, 0, 997, 1009},        // shrunk far: many points on one pixel
  };
  // Kind 0 is a solid fill with a plain line, kind 1 a dashed line of width 0 with a transparent
  // sign, kind 2 a vector sign with a dotted line. They differ in the pens and state changes the
  // context receives.
  const auto signOf = [](int Kind) {
    auto so = Fill(0x00FFC0C0, 0x000000FF);
    if (Kind == 1) {
      so->OutLine()->SetVclPenStyle(psDash);
      so->OutLine()->SetWidthHMM(0);
      so->Sign()->Colors()->SetTransparent(true);
    } else if (Kind == 2) {
      so->Sign()->SignDefs()->SetSignType(FTQL_Vector);
      so->OutLine()->SetVclPenStyle(psDot);
    }
    return so;
  };
  // A fixed seed makes a failing curve come back on the next run; the C++ standard defines the
  // numbers this generator gives.
  std::mt19937 random(232);
  // Both ends are included: pick(0, 40) has 41 results, so about one point in 41 becomes a break
  // below. It uses the raw generator output instead of a standard distribution, whose results may
  // differ between libraries.
  const auto pick = [&](qint32 From, qint32 To) { return From + qint32(random() % quint32(To - From + 1)); };
  // A range of a usual width, and one too wide for a table of its device x.
  const TIntRect ranges[] = {{pick(-100, 100), 10, pick(200, 900), 30000}, {-5, 10, 1 << 21, 30000}};
  for (const TIntRect& range : ranges)
    for (int kind = 0; kind < 3; ++kind)
      for (const TWorld& w : worlds)
        for (const quint8 opts : {quint8(0), quint8(cao_OutlineBase | cao_DrawToBreak), quint8(cao_MirrorFirst),
                                  quint8(cao_MirrorSecond | cao_NoArea)}) {
          auto so = signOf(kind);
          const TWO_System world{w.X1W, w.Y1W, w.X2W, w.Y2W, w.X1V, w.Y1V, w.X2V, w.Y2V, false, UnFit};
          TCurveAreaPoints points;
          qint32 y = pick(-50, 50);
          for (int i = 0; i < 600; ++i) {
            y += pick(0, 60);
            // Members in braces are evaluated from left to right, so the two picks happen in a
            // fixed order and the sequence stays the same with any compiler. As separate function
            // arguments their order would be open.
            points.push_back({pick(-300, 1200), y, 0, pick(0, 40) == 0 ? 1 : 0, 0});
            if (pick(0, 9) == 0) points.push_back(points.back());
          }
          TRecordingDC want;
          DrawTableCurveArea(world, &want, nullptr, options, 0, range, points, so.get(), opts);
          TRecordingDC got;
          {
            TCurveAreaFeed feed(range, so.get(), opts);
            // Has to come before the first Add, and with the same world and context that Draw is
            // given later, since the device points are computed as the page points arrive.
            ASSERT_TRUE(feed.OutlineOnDevice(world, &got, nullptr));
            for (size_t i = 0; i < points.size(); i += 97)
              feed.Add(points.data() + i, std::min<size_t>(97, points.size() - i));
            feed.Draw(world, &got, nullptr, options, 0);
          }
          // Without this check two empty call lists would count as equal, and the comparison below
          // would prove nothing.
          ASSERT_FALSE(want.CallsNamed({QStringLiteral("Polyline")}).isEmpty());
          // The pointer differences give the index of the range and the world in their arrays,
          // which is enough to find the failing combination.
          EXPECT_EQ(got.Calls, want.Calls) << "range " << (&range - ranges) << ", sign kind " << kind << ", world "
                                           << (&w - worlds) << ", options " << int(opts);
        }

  // The pixels of a dashed transparent outline over its area on a raster page.
  auto dashed = signOf(1);
  const TCurveAreaPoints points = Points({{100, 20}, {700, 90}, {200, 150, B}, {150, 200}, {300, 380}});
  QImage want = Page(), got = Page();
  {
    TPainterDC dc(want);
    DrawTableCurveArea(world, &dc, nullptr, options, 0, {40, 10, 500, 390}, points, dashed.get(), 0);
  }
  {
    TPainterDC dc(got);
    TCurveAreaFeed feed({40, 10, 500, 390}, dashed.get(), 0);
    ASSERT_TRUE(feed.OutlineOnDevice(world, &dc, nullptr));
    feed.Add(points.data(), points.size());
    feed.Draw(world, &dc, nullptr, options, 0);
  }
  EXPECT_EQ(got, want);
}

// Where the outline is not a plain polyline of the context the feed keeps the element's path.
TEST_F(CurveAreaDrawing, OutlineOnDeviceRefused) {
  auto so = Fill(0x00FFC0C0, 0x00000000);
  auto noLine = Fill(0x00FFC0C0, 0x00000000);
  noLine->OutLine()->SetStyle(0);
  // An empty table serves as the export group; for the refusal it matters that the argument is not
  // null.
  auto group = Table({});
  TRecordingDC dc;
  const TIntRect range{0, 0, 300, 300};
  // Each check builds its own feed, so the answer of one cannot influence the next.
  EXPECT_FALSE(TCurveAreaFeed(range, so.get(), 0).OutlineOnDevice(world, &dc, group.get())) << "an export group";
  EXPECT_FALSE(TCurveAreaFeed(range, so.get(), 0).OutlineOnDevice(world, nullptr, nullptr)) << "no context";
  EXPECT_FALSE(TCurveAreaFeed(range, so.get(), cao_SwapXY).OutlineOnDevice(world, &dc, nullptr)) << "swapped";
  EXPECT_FALSE(TCurveAreaFeed(range, noLine.get(), 0).OutlineOnDevice(world, &dc, nullptr)) << "no outline";
  EXPECT_FALSE(TCurveAreaFeed(range, nullptr, 0).OutlineOnDevice(world, &dc, nullptr)) << "no sign outline";
  TCurveAreaFeed late(range, so.get(), 0);
  const TCurveAreaPoint first{10, 10, 0, 0, 0};
  // One point is enough to refuse the switch, because that point has already been taken in without
  // a device position.
  late.Add(&first, 1);
  EXPECT_FALSE(late.OutlineOnDevice(world, &dc, nullptr)) << "after the first point";
}

// Writes pictures for a person to look at. No pixel is checked, so the test fails only if a file
// cannot be saved.
TEST_F(CurveAreaDrawing, Pictures) {
  // curve-areas.png: the cases of the shape tests in one chart range each (the last: a
  // logarithmic axis).
  QImage image(1000, 560, QImage::Format_RGB32);
  image.fill(Qt::white);
  const TWO_System w{0, 0, 1000.0, 560.0, 0, 0, 1000, 560, false, UnFit};
  auto so = Fill(0x00F0C080, 0x00602000);
  struct TPanel {
    TIntRect range;
    std::initializer_list<TRec> recs;
    quint8 options;
  } panels[] = {
      {{20, 20, 220, 260}, {{60, 30}, {160, 120}, {120, 240}}, 0},
      {{260, 20, 460, 260}, {{320, 30}, {420, 120}, {380, 240}}, cao_OutlineBase},
      {{500, 20, 700, 260}, {{560, 30}, {440, 120}, {600, 240}}, 0},
      {{740, 20, 940, 260}, {{800, 30}, {1000, 90}, {1000, 170}, {820, 240}}, 0},
      {{20, 300, 220, 540}, {{60, 310}, {120, 380}, {160, 420, B}, {100, 460}, {160, 530}}, 0},
      {{260, 300, 460, 540}, {{300, 310}, {360, 380}, {400, 420, B}, {340, 460}, {400, 530}}, cao_DrawToBreak},
      {{500, 300, 700, 540}, {{580, 310}, {500, 400}, {500, 440}, {600, 530}}, 0},
      {{740, 300, 940, 540}, {{800, 324}, {900, 380}, {860, 460}, {820, 530}, {0, 100}}, cao_Logarithmic},
  };
  {
    TPainterDC dc(image);
    for (const TPanel& p : panels) {
      // A new table for each panel. In the last one the record {0, 100} is the axis maximum and
      // not a point, and the drawing call removes it.
      auto t = Table(p.recs);
      DrawTableCurveArea(w, &dc, nullptr, options, 0, p.range, t.get(), so.get(), p.options);
    }
  }
  for (const TPanel& p : panels) Frame(image, p.range);
  Save(image, "curve-areas");

  // color-bands.png: point mode (left) and pair mode (right) over the same records, a band
  // between two columns below.
  QImage bands(1000, 560, QImage::Format_RGB32);
  bands.fill(Qt::white);
  auto colored = Table({{120, 40, 0, 0, 0x0000FF},
                        {300, 100, 0, 0, 0x00A5FF},
                        {200, 160, 0, 0, 0x00FFFF},
                        {380, 220, 0, 0, 0x00C000},
                        {600, 250, 0, 0, 0xFF8000},
                        {260, 280, 0, 0, 0xC00080}});
  // The same numbers as the table above, but kept apart because the loop below changes its records
  // in place.
  auto paired = Table({{120, 40, 0, 0, 0x0000FF},
                       {300, 100, 0, 0, 0x00A5FF},
                       {200, 160, 0, 0, 0x00FFFF},
                       {380, 220, 0, 0, 0x00C000},
                       {600, 250, 0, 0, 0xFF8000},
                       {260, 280, 0, 0, 0xC00080}});
  auto band = Table({{60, 320, 0, 200}, {120, 380, 0, 320}, {30, 440, 0, 420}, {100, 520, 0, 300}});
  {
    TPainterDC dc(bands);
    DrawTableColorBands(w, &dc, nullptr, options, false, false, false, 0, {20, 20, 460, 300}, colored.get());
    // Moves the curve by 500, the distance between the two chart ranges (20 to 520), so that both
    // halves of the picture show the same curve in the two modes.
    for (int i = 0; i < paired->RecordCount(); ++i)
      paired->GetRecord(i)->SetValueInt(cafld_X, paired->GetRecord(i)->GetValueInt(cafld_X) + 500);
    DrawTableColorBands(w, &dc, nullptr, options, false, false, true, 0, {520, 20, 960, 300}, paired.get());
    DrawTableBandArea(w, &dc, nullptr, options, false, false, false, 0, {20, 310, 460, 540}, band.get(), so.get());
  }
  Frame(bands, {20, 20, 460, 300});
  Frame(bands, {520, 20, 960, 300});
  Frame(bands, {20, 310, 460, 540});
  Save(bands, "color-bands");
}

}  // namespace
