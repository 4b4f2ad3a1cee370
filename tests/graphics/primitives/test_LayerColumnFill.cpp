// The layer column of a borehole log: how each layer-sign type divides the layer rectangle
// into areas, what one area draws on a device (background, edges, signs; vector signs or
// tiles of the cell picture) and what it writes into an export group.
#include <gtest/gtest.h>

#include <QImage>

#include "SignFillTestSupport.h"
#include "graphics/primitives/TG_LayerColumnFill.h"
#include "platform/DeviceContext.h"

namespace {

// The default colours are yellow behind a red sign, because a TColorRef keeps red in its lowest
// byte: 0x00FFFF is red plus green, 0x0000FF is red alone. Percent and Start stay 0 unless a case
// concerns shares.
TCodeSignRef Entry(qint32 Number, quint8 Quantity, TColorRef Back = 0x00FFFF, TColorRef Sign = 0x0000FF,
                   quint8 Percent = 0, quint8 Start = 0) {
  TCodeSignRef e;
  e.Index = Number;
  e.Quantity = Quantity;
  e.BackColor = Back;
  e.SignColor = Sign;
  e.Percent = Percent;
  e.StartPercent = Start;
  return e;
}

// Reset must come before the loops, as each entry goes to the place its counter names and the
// counter then moves on. Both lists have to fit the arrays of TLayerSign.
TLayerSign Layer(std::initializer_list<TCodeSignRef> Main, std::initializer_list<TCodeSignRef> Sub = {}) {
  TLayerSign s;
  s.Reset();
  for (const TCodeSignRef& e : Main) s.MainSigns[s.MainSignsC++] = e;
  for (const TCodeSignRef& e : Sub) s.SubSigns[s.SubSignsC++] = e;
  return s;
}

// Writes each area as left-right, its signs and the column width, so that a whole division
// compares as one string: "50-100 2q2 sub3q1 c50" is the right half with sign 2 in quantity 2,
// help sign 3 in quantity 1 and columns of 50. Top and bottom are left out, and no areas give an
// empty string.
QString AreasText(const QVector<TLayerArea>& areas) {
  QStringList out;
  for (const TLayerArea& a : areas) {
    QString signs;
    for (int i = 0; i < a.Sign.MainSignC; ++i)
      signs += QStringLiteral("%1q%2 ").arg(a.Sign.MainSign[i].Index).arg(a.Sign.MainSign[i].Quantity);
    // Index 0 means that the area has no help sign.
    if (a.Sign.SubSign.Index) signs += QStringLiteral("sub%1q%2 ").arg(a.Sign.SubSign.Index).arg(a.Sign.SubSign.Quantity);
    out << QStringLiteral("%1-%2 %3c%4").arg(a.Rect.Left).arg(a.Rect.Right).arg(signs).arg(a.ColumnWidth);
  }
  return out.join(QStringLiteral("; "));
}

// The rectangle is 100 wide, so shares in percent read directly as x positions. For dlogst_nen the
// help signs' quantities are percentages: 10 and 20 sum to 30, which limit 30 admits (the main
// sign ends at 70), while limit 25 leaves just the 10. For dlogst_mainprozent the shares are
// relative: 30 of 30 + 90 is a quarter, hence the border at 25. Three equal columns are 33 wide
// each and end at 99.
TEST(LayerSignAreas, EachTypeDividesTheRectangle) {
  const TIntRect op{0, 0, 100, 50};
  const struct {
    const char* what;
    TLayerSign sign;
    TLayerSignType type;
    qint32 breakProz;
    const char* areas;
  } cases[] = {
      {"merge 5 and 2 splits into halves",
       Layer({Entry(tsDot, 5), Entry(tsDash, 2)}, {Entry(tsPair, 20)}), dlogst_merge, 0,
       "0-50 1q1 c100; 50-100 2q2 sub3q1 c50"},
      {"auto without a split keeps all and takes the help sign",
       Layer({Entry(tsDot, 2), Entry(tsDash, 4)}, {Entry(tsPair, 12)}), dlogst_auto, 0,
       "0-100 1q2 2q4 sub3q2 c100"},
      {"nen 10 and 20 percent with limit 25",
       Layer({Entry(tsDot, 1)}, {Entry(tsDash, 10), Entry(tsPair, 20)}), dlogst_nen, 25,
       "0-90 1q1 c100; 90-100 2q1 c100"},
      {"nen 10 and 20 percent with limit 30",
       Layer({Entry(tsDot, 1)}, {Entry(tsDash, 10), Entry(tsPair, 20)}), dlogst_nen, 30,
       "0-70 1q1 c100; 70-80 2q1 c100; 80-100 3q1 c100"},
      {"nen without help signs", Layer({Entry(tsDot, 1)}), dlogst_nen, 25, "0-100 1q1 c100"},
      {"maincols with three signs",
       Layer({Entry(tsDot, 2), Entry(tsDash, 3), Entry(tsPair, 4)}), dlogst_maincols, 0,
       "0-33 1q1 c100; 33-66 2q1 c100; 66-99 3q1 c100"},
      {"maincols without main signs", Layer({}), dlogst_maincols, 0, "0-100 c100"},
      {"firstmainprozent 20 to 60",
       Layer({Entry(tsDot, 1, 0x00FFFF, 0x0000FF, 60, 20)}), dlogst_firstmainprozent, 0,
       "20-60 1q1 c100"},
      {"firstmainprozent without a share", Layer({Entry(tsDot, 1)}), dlogst_firstmainprozent, 0, ""},
      {"mainprozent 30 and 90",
       Layer({Entry(tsDot, 1, 0, 0, 30), Entry(tsDash, 1, 0, 0, 90)}), dlogst_mainprozent, 0,
       "0-25 1q1 c100; 25-100 2q1 c100"},
      {"mainprozent with shares summing to 0",
       Layer({Entry(tsDot, 1), Entry(tsDash, 1)}), dlogst_mainprozent, 0, ""},
      {"an unknown type", Layer({Entry(tsDot, 1)}), TLayerSignType(9), 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AreasText(LayerSignAreas(op, c.sign, c.type, true, c.breakProz)), QString::fromLatin1(c.areas)) << c.what;

  // Starts as false, so the true checked below can come from the call alone. The same sign yields
  // no area in the table above; this flag tells the caller that the left edge is still wanted.
  bool leftEdgeOnly = false;
  LayerSignAreas(op, Layer({Entry(tsDot, 1)}), dlogst_firstmainprozent, true, 0, &leftEdgeOnly);
  EXPECT_TRUE(leftEdgeOnly);
}

TEST(LayerSignAreas, ColoursAreTheEntriesOwnOrBlackOnWhite) {
  const TLayerSign sign = Layer({Entry(tsDot, 2, 0x00FF00, 0x0000FF), Entry(tsDash, 3, 0xFF0000, 0x00FFFF)});
  const QVector<TLayerArea> coloured = LayerSignAreas({0, 0, 100, 50}, sign, dlogst_maincols, true, 0);
  // Stops the test before the indexing below if the division did not yield two areas.
  ASSERT_EQ(coloured.size(), 2);
  EXPECT_EQ(coloured[0].Sign.BackColor, 0x00FF00u);
  EXPECT_EQ(coloured[1].Sign.BackColor, 0xFF0000u);
  EXPECT_EQ(coloured[1].Sign.SignColor, 0x00FFFFu);
  // With the colour flag false the entries' own colours must not show through in either area.
  for (const TLayerArea& a : LayerSignAreas({0, 0, 100, 50}, sign, dlogst_maincols, false, 0)) {
    EXPECT_EQ(a.Sign.BackColor, 0xFFFFFFu);
    EXPECT_EQ(a.Sign.SignColor, 0u);
  }
}

class LayerColumnTest : public SignFillTest {
 protected:
  // The base class is set up first. New lines have style 1, so both edge lines draw until a test
  // sets their style to 0.
  void SetUp() override {
    SignFillTest::SetUp();
    rand = TGClass_Line::CreateRoot();
    grenze = TGClass_Line::CreateRoot();
  }
  // Passes the recording device even when a group is given, which lets the export test prove that
  // the device stays untouched. The 3 and "B1" come back as layer and name in the group's record.
  void Draw(const TLayerSign& sign, TLayerSignType type, bool bitmap, bool transparent,
            TG_Quarlo* group = nullptr, const TIntRect& op = {0, 0, 300, 200}) {
    Reg.DINFillRect(&dc, group, page, 3, QStringLiteral("B1"), bitmap, op, QStringLiteral("TEST"),
                    sign, 1, rand.get(), grenze.get(), true, transparent, false, type, 25);
  }
  // One world unit is one device unit here, so the expected device calls can be read as world
  // coordinates.
  const TWO_System page = TWO_System::CreatePage(1000, 1000);
  TRecordingDC dc;
  TQuarloPtr<TGClass_Line> rand, grenze;
};

TEST_F(LayerColumnTest, VectorFillPaintsBackgroundEdgesAndSigns) {
  Draw(Layer({Entry(tsDot, 1, 0x00FFFF)}), dlogst_merge, false, false);
  const QStringList shapes = dc.Shapes();
  ASSERT_GE(shapes.size(), 1);
  // One plain fill of the background in its colour (solid brush, yellow).
  EXPECT_EQ(shapes[0], QStringLiteral("FillRect 0 0 300 200 0 0 65535"));
  // Four edges, then 6 cells of 12 dots.
  EXPECT_EQ(dc.Segments().size(), 4);
  // A cell is 100 units square, so 300 by 200 holds 3 by 2 cells, and 6 times 12 dots give 72
  // ellipses.
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("Ellipse")}).size(), 72);
  // Raster operation 10 is R2_NOTXORPEN, which belongs to the mixed background; an opaque fill
  // must not switch to it.
  EXPECT_FALSE(dc.Calls.contains(QStringLiteral("SetROP2 10")));

  // Transparent: a white background is not painted; a coloured one is mixed.
  const struct {
    TColorRef back;
    bool polygon, notxor;
  } cases[] = {{0xFFFFFF, false, false}, {0x00FFFF, true, true}};
  for (const auto& c : cases) {
    dc.Clear();
    Draw(Layer({Entry(tsDot, 1, c.back)}), dlogst_merge, false, true);
    // The mixed background is recorded as a polygon, unlike the FillRect of the opaque fill, so
    // the two ways can be told apart by call name.
    EXPECT_EQ(!dc.CallsNamed({QStringLiteral("Polygon")}).isEmpty(), c.polygon) << c.back;
    EXPECT_EQ(dc.Calls.contains(QStringLiteral("SetROP2 10")), c.notxor) << c.back;
    // After mixing, the device must be back at plain copying, or whatever is drawn next would be
    // combined with the ground too.
    if (c.notxor) {
      EXPECT_EQ(dc.ROP2(), R2_COPYPEN);
    }
  }

  // Edge lines of style 0 are left out.
  dc.Clear();
  rand->SetStyle(0);
  grenze->SetStyle(0);
  Draw(Layer({Entry(tsDot, 1)}), dlogst_merge, false, false);
  EXPECT_TRUE(dc.Segments().isEmpty());
}

TEST_F(LayerColumnTest, FirstMainPercentWithoutShareDrawsTheLeftEdgeOnly) {
  Draw(Layer({Entry(tsDot, 1)}), dlogst_firstmainprozent, false, false);
  // Comparing the complete list of shapes also shows that neither background, signs nor the other
  // three edges were drawn.
  EXPECT_EQ(dc.Shapes().join(u';'), QStringLiteral("LineTo 0 200"));
}

TEST_F(LayerColumnTest, BitmapFillCopiesTilesInsideTheRectangle) {
  const struct {
    bool transparent;
    const char* rop;
  } cases[] = {{false, "CC0020"}, {true, "8800C6"}};
  // CC0020 is SRCCOPY and 8800C6 is SRCAND, under which the white of a tile leaves the ground
  // visible. The rectangle is 250 wide, so the third tile, from 200 to 300, sticks out by 50 and
  // needs a clip while the tiles are copied; that clip must be gone afterwards.
  for (const auto& c : cases) {
    dc.Clear();
    Draw(Layer({Entry(tsDot, 1)}), dlogst_merge, true, c.transparent, nullptr, {0, 0, 250, 100});
    const QStringList tiles = dc.CallsNamed({QStringLiteral("BitBlt")});
    EXPECT_EQ(tiles.join(u';'), QStringLiteral("BitBlt 0 0 100 100 %1;BitBlt 100 0 100 100 %1;BitBlt 200 0 100 100 %1")
                                    .arg(QString::fromLatin1(c.rop)));
    EXPECT_FALSE(dc.ClipRegion().has_value());
    EXPECT_EQ(dc.Segments().size(), 4);
  }
}

TEST_F(LayerColumnTest, ExportGroupHoldsOneGroupPerLayer) {
  auto parent = TGClass_GrfExpGroup::CreateRoot();
  TLayerSign sign = Layer({Entry(tsHalf, 1, 0x00FFFF)});
  Draw(sign, dlogst_merge, false, false, parent.get(), {0, 0, 100, 100});
  EXPECT_TRUE(dc.Calls.isEmpty());
  // The order is part of the expectation: background, left, right, top and bottom edge, then the
  // two records of the sign, its middle line at 50 and its square from 10 to 40.
  EXPECT_EQ(GroupRecords(parent.get()).join(u'\n'),
            QStringLiteral("group 0,0,100,100 3 B1\n"
                           "  hatch 0,0,100,0,100,100,0,100\n"
                           "  out 0,0,0,100\n"
                           "  out 100,0,100,100\n"
                           "  out 0,0,100,0\n"
                           "  out 0,100,100,100\n"
                           "  out 0,50,100,50\n"
                           "  out 10,10,40,10,40,40,10,40"));
  // The bitmap fill writes the same vector records into a group.
  auto second = TGClass_GrfExpGroup::CreateRoot();
  Draw(sign, dlogst_merge, true, false, second.get(), {0, 0, 100, 100});
  EXPECT_EQ(GroupRecords(second.get()), GroupRecords(parent.get()));
}

TEST_F(LayerColumnTest, LargeCoordinatesAreDividedIntoRegionUnits) {
  // 100,000 world units are beyond the device range: the region divisor is 4.
  Draw(Layer({Entry(tsDot, 1)}), dlogst_merge, false, false, nullptr, {0, 0, 100000, 400});
  // The figures describe the latest fill, so they are read straight after drawing. Cells of 100
  // units make 100,000 / 100 = 1000 columns and 400 / 100 = 4 rows, with no remainder and
  // therefore no partial cell.
  const TSignFillStats& s = LastSignFillStats();
  EXPECT_EQ(s.Columns, 1000);
  EXPECT_EQ(s.Rows, 4);
  EXPECT_EQ(s.PartialCells, 0);
}

}  // namespace
