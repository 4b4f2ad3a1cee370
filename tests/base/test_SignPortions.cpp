// The sign portions of a layer record: order by number, merging of equal portions, empty
// portions left out, and the legend and sub-sign records of a portion.
#include <gtest/gtest.h>

#include "base/SignPortions.h"

namespace {

void Add(TWBO_GAnteile& L, const char* Code, quint8 Number, qint32 Sign1 = 1, qint32 Intensity = 5, quint8 Share = 0) {
  L.AddAnteil(QString::fromLatin1(Code), QStringLiteral("N"), QString(), QStringLiteral("long"), Intensity, false,
              Number, Share, 100, 0, Sign1, 0, 0x112233, 0xFFFFFF);
}

QString Order(const TWBO_GAnteile& L) {
  QString s;
  for (int i = 0; i < L.Count(); ++i) s += L.At(i).SignCode + QString::number(L.At(i).OriZahl) + u' ';
  return s.trimmed();
}

TEST(SignPortions, HigherNumbersFirstAndTheOlderOfEqualNumbersInFront) {
  TWBO_GAnteile l;
  Add(l, "a", 2);
  Add(l, "b", 5);
  Add(l, "c", 3);
  Add(l, "d", 5);
  EXPECT_EQ(Order(l), QStringLiteral("b5 d5 c3 a2"));
}

TEST(SignPortions, AnEqualPortionTakesAHigherNumberInPlace) {
  TWBO_GAnteile l;
  Add(l, "a", 5);
  Add(l, "b", 2, 1, 5, 20);
  Add(l, "b", 9, 1, 5, 90);
  EXPECT_EQ(Order(l), QStringLiteral("a5 b9")) << "the portion keeps its place";
  EXPECT_EQ(l.At(1).SignProz, 90);
  Add(l, "b", 4, 1, 5, 40);
  EXPECT_EQ(l.At(1).OriZahl, 9);
  EXPECT_EQ(l.At(1).SignProz, 90);
  Add(l, "b", 4, 2);
  EXPECT_EQ(Order(l), QStringLiteral("a5 b9 b4")) << "other sign numbers: a portion of its own";
  Add(l, "B", 1);
  EXPECT_EQ(l.Count(), 4) << "the code compares with letter case";
}

TEST(SignPortions, EmptyPortionsAddNothing) {
  TWBO_GAnteile l;
  Add(l, "a", 5, 1, 0);
  l.AddAnteil(QStringLiteral("b"), QString(), QString(), QString(), 10, false, 5, 0, 100, 0, 0, 0, 0, 0xFFFFFF);
  EXPECT_EQ(l.Count(), 0);
  l.AddAnteil(QStringLiteral("b"), QString(), QString(), QString(), 10, false, 5, 0, 100, 0, 0, 0, 1, 0xFFFFFF);
  EXPECT_EQ(l.Count(), 1) << "a sign colour is a sign";
}

TEST(SignPortions, LegendAndSubSignRecords) {
  const TWBO_GA g(QStringLiteral("G"), QStringLiteral("G"), QString(), QStringLiteral("gravel"), 12, true, 12, 120, 80,
                  10, 7, 8, 0x0000FF, 0x00FF00);
  TLegendSign legend;
  g.ToLegendSign(legend);
  EXPECT_EQ(legend.SignIndex1, 7);
  EXPECT_EQ(legend.SignIndex2, 8);
  EXPECT_EQ(legend.SignColor, 0x0000FFu);
  EXPECT_EQ(legend.BackColor, 0x00FF00u);
  EXPECT_EQ(legend.LegendText, QStringLiteral("gravel"));
  TCodeSignRef sub;
  g.ToSubSign(sub);
  EXPECT_EQ(sub.Index, 7);
  EXPECT_EQ(sub.Quantity, 120);
  EXPECT_EQ(sub.Percent, 80);
  EXPECT_EQ(sub.StartPercent, 10);
}

}  // namespace
