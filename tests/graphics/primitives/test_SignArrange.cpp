// Where the signs of a composed sign go in one fill cell: the placement list with its
// arrangement codes, the rows and position tables of each code, the raster of wide signs and
// the shift of the help signs in narrow columns.
#include <gtest/gtest.h>

#include "SignFillTestSupport.h"

namespace {

using SignArrangeTest = SignFillTest;

// Keeps the points alone, in drawing order, for checks where part, scale and the test flag of a
// draw do not matter.
QVector<QPoint> Offsets(const QVector<TSignDraw>& Draws) {
  QVector<QPoint> out;
  for (const TSignDraw& d : Draws) out.append(d.Offset);
  return out;
}

TEST_F(SignArrangeTest, PlacementListsAndCodes) {
  const struct {
    const char* what;
    TDrawSign sign;
    // Pairs of sign number and arrangement code in the expected order, which need not be that of
    // the input: in the case of dot, cross and dash the cross moves to the end. An empty list
    // means that the combination has no arrangement.
    QVector<TSignPlacement> main;
  } cases[] = {
      {"one sign", MainSigns({{tsDot, 1}}), {{tsDot, 0}}},
      {"quantities 2 and 4", MainSigns({{tsDot, 2}, {tsDash, 4}}), {{tsDot, 5}, {tsDash, 6}}},
      {"quantities 4 and 2", MainSigns({{tsDot, 4}, {tsDash, 2}}), {{tsDot, 6}, {tsDash, 5}}},
      {"quantities 3 and 4", MainSigns({{tsDot, 3}, {tsDash, 4}}), {{tsDot, 7}, {tsDash, 8}}},
      {"quantities 1 and 1", MainSigns({{tsDot, 1}, {tsDash, 1}}), {}},
      {"1 and 1 with a Sgn1B", MainSigns({{tsDot, 1}, {tsCross, 1}}), {{tsDot, 0}, {tsCross, 0}}},
      {"quantity 0", MainSigns({{tsDot, 0}, {tsDash, 2}}), {}},
      {"quantity 5", MainSigns({{tsDot, 2}, {tsDash, 5}}), {}},
      {"a missing number", MainSigns({{tsDot, 2}, {77, 2}}), {}},
      {"Sgn1A q3 and Sgn12a q3", MainSigns({{tsHalf, 3}, {tsDot, 3}}), {{tsHalf, 3}, {tsDot, 4}}},
      {"Sgn4 and Sgn12a at 2 and 4", MainSigns({{tsMarl, 2}, {tsDot, 4}}), {{tsMarl, 1}, {tsDot, 2}}},
      {"two of three collected become 3", MainSigns({{tsDot, 1}, {tsCross, 1}, {tsDash, 2}}),
       {{tsDot, 7}, {tsDash, 8}, {tsCross, 0}}},
      {"three of four collected become 3, 4, 4",
       MainSigns({{tsDot, 1}, {tsDash, 1}, {tsCross, 1}, {tsPair, 1}}),
       {{tsDot, 7}, {tsDash, 11}, {tsPair, 12}, {tsCross, 0}}},
      {"three with a quantity of neither 3 nor 4", MainSigns({{tsDot, 3}, {tsDash, 4}, {tsPair, 1}}),
       {{tsDot, 7}, {tsDash, 11}}},
      {"four signs, family B", MainSigns({{tsDot, 1}, {tsDash, 1}, {tsPair, 1}, {tsTriple, 1}}),
       {{tsDot, 14}, {tsDash, 11}, {tsPair, 15}, {tsTriple, 12}}},
      {"four signs, family A", MainSigns({{tsDot, 1}, {tsDash, 1}, {tsMarl, 1}, {tsTriple, 1}}),
       {{tsDot, 13}, {tsDash, 9}, {tsMarl, 10}, {tsTriple, 2}}},
  };
  for (const auto& c : cases) {
    // The code follows the quantity and not the place in the list: quantities 2 and 4 give codes 5
    // and 6, and swapped they give 6 and 5. One unusable entry, such as quantity 0 or 5 or a
    // number missing from the library, empties the whole main list.
    const TSignArrangement a = BuildSignArrangement(*Lib(), c.sign);
    EXPECT_EQ(a.Main, c.main) << c.what;
  }
}

TEST_F(SignArrangeTest, PositionsOfTheCodes) {
  // One Sgn12a: rows B1 to B4, twelve positions of the PB table.
  QVector<QPoint> all;
  // Table positions count from 1, so the loop runs from 1 to 12.
  for (int i = 1; i <= 12; ++i) all.append(SignPositionB(0, i));
  QVector<QPoint> got = Offsets(SignPlacementDraws(Sgn12a, 0, 0));
  ASSERT_EQ(got.size(), 12);
  // Both lists are sorted by x and then y, so only the set of positions is fixed here, not the
  // order in which the rows are drawn.
  std::sort(got.begin(), got.end(), [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
  std::sort(all.begin(), all.end(), [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
  EXPECT_EQ(got, all);

  // Codes that share a cell divide its positions: 5 and 6, used for quantities 2 and 4, draw 9 + 3
  // = 12. A code that a type does not have, such as 18, -1 or 5 for Sgn4, gives an empty list.
  const struct {
    TSgnDrawType type;
    qint32 code;
    int count;
  } counts[] = {{Sgn12a, 5, 9},  {Sgn12a, 6, 3},  {Sgn12a, 3, 6},  {Sgn12a, 4, 6},  {Sgn12a, 16, 6},
                {Sgn12a, 17, 3}, {Sgn12b, 0, 12}, {Sgn12c, 1, 9},  {Sgn4, 0, 4},    {Sgn4, 1, 3},
                {Sgn4, 5, 0},    {Sgn1A, 0, 1},   {Sgn1A, 1, 3},   {Sgn1A, 6, 0},   {Sgn1B, 9, 1},
                {SgnWB, 3, 1},   {SgnNull, 0, 0}, {SgnAddA, 0, 0}, {Sgn12a, 18, 0}, {Sgn12a, -1, 0}};
  for (const auto& c : counts)
    EXPECT_EQ(SignPlacementDraws(c.type, c.code, 0).size(), c.count) << int(c.type) << " code " << c.code;

  // Sgn12b row A2: part 1 at PA 6, part 2 at PA 2 and 10.
  const QVector<TSignDraw> a2 = SignPlacementDraws(Sgn12b, 9, 0);
  // Here the order counts too. Parts are numbered from 0 in a draw, so part 1 is 0 and part 2 is
  // 1.
  ASSERT_EQ(a2.size(), 3);
  EXPECT_EQ(a2[0], (TSignDraw{0, QPoint(64, 15), 1.0, true}));
  EXPECT_EQ(a2[1], (TSignDraw{1, QPoint(72, 37), 1.0, true}));
  EXPECT_EQ(a2[2], (TSignDraw{1, QPoint(85, 8), 1.0, true}));
  // Sgn1A code 3: half size at (0,0) and (50,50), tested per command.
  EXPECT_EQ(SignPlacementDraws(Sgn1A, 3, 0),
            (QVector<TSignDraw>{{0, QPoint(0, 0), 0.5, false}, {0, QPoint(50, 50), 0.5, false}}));
  // Sgn4 code 4 at (75,25) and (25,75).
  EXPECT_EQ(Offsets(SignPlacementDraws(Sgn4, 4, 0)), (QVector<QPoint>{{75, 25}, {25, 75}}));
  // Help sign row C1 shifted 40 to the left.
  EXPECT_EQ(Offsets(SignPlacementDraws(Sgn12a, 17, 0, 40)), (QVector<QPoint>{{29, 15}, {45, 46}, {29, 92}}));
}

TEST_F(SignArrangeTest, TablesFollowTheNumberOfAdditionalSigns) {
  // Rows B take the table of AddSignC; values outside 1..4 take the table for none.
  EXPECT_EQ(SignPositionB(0, 2), QPoint(75, 36));
  // The same position moves with the number of additional signs: position 2 is at (75, 36) with
  // none and at (75, 38) with two. The count 7 is outside the range and gives the first point
  // again.
  EXPECT_EQ(SignPositionB(2, 2), QPoint(75, 38));
  EXPECT_EQ(SignPositionB(4, 6), QPoint(90, 71));
  EXPECT_EQ(SignPositionB(7, 2), QPoint(75, 36));
  // Rows B have twelve positions; a number past them gives a null point.
  EXPECT_EQ(SignPositionB(2, 13), QPoint());
  // Two additional signs: positions 1-2 and 3-4 of the table for two; part 2 of an AddB sign
  // at the second position.
  EXPECT_EQ(AddSignDraws(SgnAddA, 1, 2),
            (QVector<TSignDraw>{{0, QPoint(90, 19), 1.0, true}, {0, QPoint(37, 66), 1.0, true}}));
  // The second argument is the place among the additional signs and the third their number. An
  // AddA sign draws part 0 at both of its points, an AddB sign part 0 at the first and part 1 at
  // the second.
  EXPECT_EQ(AddSignDraws(SgnAddB, 2, 2),
            (QVector<TSignDraw>{{0, QPoint(40, 15), 1.0, true}, {1, QPoint(85, 59), 1.0, true}}));
  EXPECT_EQ(SignPositionX(9, 8), QPoint(27, 69));
  // A fifth place does not exist even with four signs, so nothing is drawn.
  EXPECT_TRUE(AddSignDraws(SgnAddA, 5, 4).isEmpty());

  TDrawSign s = MainSigns({{tsDot, 1}});
  s.AddSign = {tsAddA, tsAddB, 0, 0};
  s.AddSignC = 2;
  const TSignArrangement a = BuildSignArrangement(*Lib(), s);
  EXPECT_EQ(a.Add, (QVector<qint32>{tsAddA, tsAddB}));
  // The count is passed on with the arrangement because the position tables are chosen by it.
  EXPECT_EQ(a.AddSignC, 2);
}

TEST_F(SignArrangeTest, HelpSignAndInvalidMainListsKeepHelpAndAdditionalSigns) {
  const struct {
    qint32 number;
    quint8 quantity;
    // Quantity 1 gives code 16 and quantity 2 code 17. No value means that no help sign is drawn:
    // for quantity 3, for the Sgn1A sign, and for the numbers 99 and 0.
    std::optional<TSignPlacement> sub;
  } cases[] = {{tsDot, 1, TSignPlacement{tsDot, 16}},
               {tsPair, 2, TSignPlacement{tsPair, 17}},
               {tsTriple, 2, TSignPlacement{tsTriple, 17}},
               {tsDot, 3, std::nullopt},
               {tsHalf, 1, std::nullopt},
               {99, 1, std::nullopt},
               {0, 1, std::nullopt}};
  for (const auto& c : cases) {
    // Quantity 5 makes the main list invalid on purpose. The help sign and the additional sign
    // must come through all the same, as they are worked out independently of it.
    TDrawSign s = MainSigns({{tsDot, 5}});
    s.SubSign = {c.number, c.quantity};
    s.AddSign = {tsAddA, 0, 0, 0};
    s.AddSignC = 1;
    const TSignArrangement a = BuildSignArrangement(*Lib(), s);
    EXPECT_TRUE(a.Main.isEmpty());
    EXPECT_EQ(a.Sub, c.sub) << c.number << " q" << int(c.quantity);
    EXPECT_EQ(a.Add.size(), 1);
  }
}

TEST_F(SignArrangeTest, RasterOfWideSigns) {
  const struct {
    TDrawSign sign;
    qint32 h, v;
    quint8 mainC;
  } cases[] = {
      {MainSigns({{tsWide, 3}, {tsDot, 2}}), 200, 150, 1},
      {MainSigns({{tsDot, 2}, {tsWide, 2}}), 200, 150, 1},
      {MainSigns({{tsDot, 2}, {tsDash, 4}}), 100, 100, 2},
      // the walk stops at a missing number before the wide sign
      {MainSigns({{77, 2}, {tsWide, 2}}), 100, 100, 2},
  };
  for (const auto& c : cases) {
    // A copy is needed because GetSignRaster changes the sign it is given: a wide sign is moved to
    // the first place and becomes the only main sign. The raster starts at 0, so both values must
    // be written by the call even when no wide sign is found.
    TDrawSign s = c.sign;
    qint32 h = 0, v = 0;
    GetSignRaster(*Lib(), s, h, v);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(v, c.v);
    EXPECT_EQ(s.MainSignC, c.mainC);
    // In the second case the wide sign comes after the dot, so this shows that it really takes the
    // first entry and the count is not merely cut to 1.
    if (c.h == 200) {
      EXPECT_EQ(s.MainSign[0].Index, tsWide);
    }
  }
}

TEST(SignArrangeShift, HelpSignsMoveLeftInNarrowColumns) {
  // Below a width of 100 the pairs follow 90 minus the width, at most 60: 80 gives 10, 50 gives
  // 40, and 20 would give 70 but stays at 60. Between 90 and 100 the shift is negative, so 95
  // gives -5, a move to the right. From 100 on there is none.
  const std::pair<qint32, qint32> cases[] = {{100, 0}, {250, 0}, {80, 10}, {50, 40}, {20, 60},
                                             {0, 60},  {95, -5}, {99, -9}};
  for (auto [wide, shift] : cases) EXPECT_EQ(SubSignShift(wide), shift) << wide;
}

}  // namespace
