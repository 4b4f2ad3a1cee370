/*
 * Pins down the numeric routines with worked figures: sample statistics, NaN-aware comparison,
 * rounding, axis scales, plane geometry, bit and byte helpers, coordinate conversion and MulDiv.
 * CalculateSummaryStatistic takes its switches from the options in the result object, writes its
 * figures back there and reports bad input through HasException. The free functions instead return
 * a value, fill reference arguments or throw EQuarloError. The checks of localized texts depend on
 * the format settings put in force just before them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/FormatSettings.h"
#include "support/TestSupport.h"

TEST(SummaryStatistic, BasicFigures) {
  TSummaryStatisticResults r;
  CalculateSummaryStatistic({2, 4, 4, 4, 5, 5, 7, 9}, r);
  EXPECT_FALSE(r.HasException);
  EXPECT_EQ(r.Res_Count, 8);
  EXPECT_EQ(r.Res_Min, 2);
  EXPECT_EQ(r.Res_Max, 9);
  EXPECT_EQ(r.Res_Sum, 40);
  EXPECT_EQ(r.Res_Mean, 5);
  EXPECT_EQ(r.Res_Median, 4.5);
  // The squared deviations from 5 add up to 9+1+1+1+0+0+4+16 = 32, divided by n - 1 = 7 as for a
  // sample.
  EXPECT_DOUBLE_EQ(r.Res_Variance, 32.0 / 7);
  EXPECT_DOUBLE_EQ(r.Res_StdDev, std::sqrt(32.0 / 7));
  EXPECT_DOUBLE_EQ(r.Res_VarianceCoefficient, std::sqrt(32.0 / 7) / 5);
  // Figures are looked up by name without regard to case; an unknown name gives an empty string,
  // not an error.
  EXPECT_EQ(r.GetCalculatedValue(QStringLiteral("mean")), QStringLiteral("5"));
  EXPECT_EQ(r.GetCalculatedValue(QStringLiteral("COUNT")), QStringLiteral("8"));
  EXPECT_EQ(r.GetCalculatedValue(QStringLiteral("AVG")), QString());
  // Letters a to z only: a dotless i is no "I".
  EXPECT_EQ(r.GetCalculatedValue(QString::fromUtf8("m\u0131n")), QString());
}

TEST(SummaryStatistic, SingleValueHasNoSpread) {
  TSummaryStatisticResults r;
  r.StatisticOptions = tsumsto_alphastatistic;
  CalculateSummaryStatistic({7}, r);
  EXPECT_EQ(r.Res_Mean, 7);
  EXPECT_EQ(r.Res_Median, 7);
  EXPECT_EQ(r.Res_StdDev, 0);  // a sample deviation of one value is no spread, not the value
  EXPECT_EQ(r.Res_Variance, 0);
  EXPECT_EQ(r.Res_VarianceCoefficient, 0);
  EXPECT_EQ(r.Res_PAlpha[talpha95], 0);
  TSummaryStatisticResults empty;
  CalculateSummaryStatistic({}, empty);
  EXPECT_EQ(empty.Res_Count, 0);
}

TEST(SummaryStatistic, OutlierPassRemovesTheFarValue) {
  TSummaryStatisticResults r;
  r.StatisticOptions = tsumsto_confidence_gost;
  CalculateSummaryStatistic({10, 10, 10, 10, 10, 10, 10, 10, 10, 100}, r);
  // The mean is (9 * 10 + 100) / 10 = 19. The squared deviations add up to 9 * 81 + 6561 = 7290,
  // and the root of 7290 / 9 = 810 is about 28.46.
  EXPECT_EQ(r.Res_Mean, 19);
  EXPECT_NEAR(r.Res_StdDev, 28.46, 0.01);
  // The list holds positions in the input, counted from 0, not the removed values: 9 is where the
  // 100 stands.
  EXPECT_EQ(r.RemovedConfidenceValues, QVector<qint32>({9}));
  EXPECT_EQ(r.ResConf_Count, 9);
  EXPECT_EQ(r.ResConf_Mean, 10);
  EXPECT_EQ(r.ResConf_StdDev, 0);
  EXPECT_EQ(r.ResConf_VarianceCoefficient, 0);
  EXPECT_FALSE(r.HasException);
  r.ResetValues();
  EXPECT_TRUE(r.RemovedConfidenceValues.isEmpty());
  // A reset clears the results but keeps the options, so the object can go straight into the next
  // calculation.
  EXPECT_EQ(r.StatisticOptions, tsumsto_confidence_gost);
  // First after last marks an empty date range.
  EXPECT_GT(r.FirstValueDate, r.LastValueDate);
  // Two values: the confidence results are copies.
  CalculateSummaryStatistic({1, 3}, r);
  EXPECT_EQ(r.ResConf_Count, 2);
  EXPECT_EQ(r.ResConf_Mean, 2);
}

TEST(SummaryStatistic, AlphaPassFigures) {
  // Ten values with mean 20 and coefficient of variation 0.1.
  TQX_ValueArray v;
  // With this d the squares add up to 10 * 4 * 0.9 = 36, and 36 / 9 = 4 gives a deviation of 2; 2
  // / 20 is the coefficient 0.1.
  const double d = 2 * std::sqrt(9.0 / 10);  // deviation that gives a sample deviation of 2
  for (int i = 0; i < 5; ++i) v << 20 - d << 20 + d;
  TSummaryStatisticResults r;
  r.StatisticOptions = tsumsto_alphastatistic;
  CalculateSummaryStatistic(v, r);
  EXPECT_NEAR(r.Res_VarianceCoefficient, 0.1, 1e-12);
  // The three figures hang together: 1 / 1.0579 is about 0.945 and 20 * 1.0579 about 21.16, so a
  // change to the first shows in the other two.
  EXPECT_NEAR(r.Res_PAlpha[talpha95], 0.0579, 5e-5);
  EXPECT_NEAR(r.Res_Yg[talpha95], 0.9453, 5e-5);
  EXPECT_NEAR(r.Res_GroundX[talpha95], 21.157, 5e-4);
}

TEST(SummaryStatistic, NonFiniteValuesReportAnException) {
  TSummaryStatisticResults r;
  CalculateSummaryStatistic({1, std::nan(""), 3}, r);
  EXPECT_TRUE(r.HasException);
  TSummaryStatisticResults o;
  // Each value is finite, but their sum of 2e308 exceeds the largest double. The count is still
  // filled in.
  CalculateSummaryStatistic({1e308, 1e308}, o);
  EXPECT_TRUE(o.HasException);
  EXPECT_EQ(o.Res_Count, 2);
}

TEST(SummaryStatistic, WeightedAverage) {
  // The average is the area under the line through the points, divided by the X extent: (1+3)/2 *
  // 1 + (3+5)/2 * 2 = 10, over 3.
  EXPECT_DOUBLE_EQ(WeightedAverageByX({1, 3, 5}, {0, 1, 3}, 3), 10.0 / 3);
  EXPECT_EQ(WeightedAverageByX({1, 3, 5}, {2, 1, 2}, 3), 3);  // no X extent: the mean
  EXPECT_EQ(WeightedAverageByX({4, 4, 4}, {0, 1, 3}, 3), 4);
  EXPECT_EQ(WeightedAverageByX({1, 3}, {0, 9}, 2), 2);
  EXPECT_EQ(WeightedAverageByX({1, 3, 5}, {0, 1}, 3), 2);  // fewer X than values: only those
  TSummaryStatisticResults r;
  r.StatisticOptions = tsumsto_WeightedAvarage | tsumsto_NormiereWeightedAvarage;
  r.WeightedAvarageX = {10, 20, 40};
  CalculateSummaryStatistic({1, 3, 5}, r);
  // Normalizing overwrites the caller's X values with their place between 0 and 1, here (20 - 10)
  // / 30 = 1/3 for the middle one. Such scaling leaves the average unchanged.
  EXPECT_EQ(r.WeightedAvarageX, TQX_ValueArray({0, 1.0 / 3, 1}));
  EXPECT_DOUBLE_EQ(r.Res_WeightedAvarage, 10.0 / 3);
  TSummaryStatisticResults missing;
  // The option without any X values is reported as a failed calculation.
  missing.StatisticOptions = tsumsto_WeightedAvarage;
  CalculateSummaryStatistic({1, 3, 5}, missing);
  EXPECT_TRUE(missing.HasException);
}

TEST(ArrayStatistics, ExtremesMediansAndCounts) {
  int index = 0;
  EXPECT_EQ(MinValueWithIndex({3, 1, 2, 1}, index), 1);
  // Among equal extremes the first index wins: 1 stands at 1 and 3, and the 3 below at 0 and 2.
  EXPECT_EQ(index, 1);
  EXPECT_EQ(MaxValueWithIndex({3, 1, 3}, index), 3);
  EXPECT_EQ(index, 0);
  // An empty array has no extreme: the value is NaN and the index -1, so callers must test one of
  // them before using the index.
  EXPECT_TRUE(std::isnan(MaxValueWithIndex({}, index)));
  EXPECT_EQ(index, -1);
  // The comparison has a tolerance, so 1 + 1e-13 counts as a 1.
  EXPECT_EQ(CountEqualValues({1, 1 + 1e-13, 2}, 1), 2);
  EXPECT_EQ(MedianOfValues({}), 0);
  EXPECT_EQ(MedianOfValues({3, 1, 2}), 2);
  EXPECT_EQ(MedianOfValues({4, 1, 3, 2}), 2.5);
  TQX_ValueArray a{5, 1, 4, 9};
  // The caller's array is sorted in place. With 2 passed, the result is the lower of the two
  // middle values, not their mean of 4.5.
  EXPECT_EQ(MedianSorted(a, 2), 4);
  EXPECT_EQ(a, TQX_ValueArray({1, 4, 5, 9}));
}

// A NaN sorts below every number (as CompareFloatNaN orders it): the extremes and their
// indexes must not depend on where the NaN stands; the median ignores it.
TEST(ArrayStatistics, NaNDoesNotDependOnPosition) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    TQX_ValueArray values;
    int minIndex;
    int maxIndex;
    // There is no field for the expected minimum, as each row holds a NaN and that is the smallest
    // value. With two NaNs the first one gives the index.
    double max;
  };
  const Case cases[] = {
      {{nan, 1, 2}, 0, 2, 2},
      {{1, nan, 2}, 1, 2, 2},
      {{1, 2, nan}, 2, 1, 2},
      {{2, nan, 1, nan}, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<double>(c.values.begin(), c.values.end())));
    // Neither a valid index nor the -1 of an empty array, so an index left unset would show.
    int index = -5;
    EXPECT_TRUE(std::isnan(MinValueWithIndex(c.values, index)));
    EXPECT_EQ(index, c.minIndex);
    EXPECT_EQ(MaxValueWithIndex(c.values, index), c.max);
    EXPECT_EQ(index, c.maxIndex);
  }
  // The NaN is dropped before the middle is taken: 1 and 3 remain and give 2. If nothing remains,
  // the result is 0 as for an empty array.
  EXPECT_EQ(MedianOfValues({1, nan, 3}), 2);
  EXPECT_EQ(MedianOfValues({nan, 4, 1, nan, 3, 2}), 2.5);
  EXPECT_EQ(MedianOfValues({nan}), 0);
}

TEST(CompareFloatNaN, ToleranceAndNaN) {
  // The tolerance grows with the size of the numbers: a difference of 1 vanishes at 1e15, while
  // near zero 2e-12 already counts.
  EXPECT_EQ(CompareFloatNaN(1e15, 1e15 + 1), 0);
  EXPECT_EQ(CompareFloatNaN(0, 1e-13), 0);
  EXPECT_EQ(CompareFloatNaN(0, 2e-12), -1);
  // Unlike the == operator, a NaN equals a NaN here and sorts below numbers, which gives sorting a
  // consistent order.
  EXPECT_EQ(CompareFloatNaN(std::nan(""), std::nan("")), 0);
  EXPECT_EQ(CompareFloatNaN(std::nan(""), 1), -1);
  EXPECT_EQ(CompareFloatNaN(1, std::nan("")), 1);
  EXPECT_EQ(CompareFloatNaN(1, 1.05, 0.1), 0);
}

TEST(Rounding, ModesAndDigits) {
  EXPECT_EQ(RoundToDigits(2.345, 2), 2.35);
  // Ties go away from zero on both sides.
  EXPECT_EQ(RoundToDigits(-2.345, 2), -2.35);
  EXPECT_EQ(RoundToDigits(2.5, 0), 3);
  // A value this close to zero comes back as it is instead of becoming 0.
  EXPECT_EQ(RoundToDigits(1e-13, 2), 1e-13);
  EXPECT_TRUE(std::isnan(RoundToDigits(std::nan(""), 2)));
  // Negative digits round to the left of the decimal point: -2 means hundreds.
  EXPECT_EQ(RoundToDigits(1250, -2), 1300);
  // Where scaling or rounding would overflow, the value comes back as it is.
  const double largest = std::numeric_limits<double>::max();
  // 1e304 times 1e5 would be 1e309, 1.797e308 rounded to whole 1e308 would be 2e308, and ten to
  // the power of 400 is no finite double.
  const std::pair<double, int> beyond[] = {{1e304, 5},        {-1.7e308, 2}, {largest, 0},
                                           {-largest, 3},      {1.797e308, -308}, {2.5, 400}};
  for (const auto& [x, digits] : beyond) {
    SCOPED_TRACE(testing::Message() << x << " to " << digits);
    EXPECT_EQ(RoundToDigits(x, digits), x);
  }
  // Only just too large: the scaled value of 1.8e308 lies slightly above the largest double.
  EXPECT_EQ(RoundToDigits(1.8e303, 5), 1.8e303);
  struct Case {
    double x;
    // Modes 6 to 9 act on fractions other than ties too: 6 takes 2.7 to 2 and -2.2 to -3, 8 takes
    // -2.7 to -2, and 9 takes -2.2 to -3.
    int mode;
    double expected;
  } cases[] = {
      {2.5, 1, 2},  {3.5, 1, 4},  {2.5, 2, 3},   {2.5, 3, 2},  {-2.5, 4, -2}, {-2.5, 5, -3},
      {2.7, 6, 2},  {2.2, 7, 3},  {-2.7, 8, -2}, {-2.2, 9, -3}, {2.5, 0, 2},  {-2.2, 6, -3},
      // Negative ties: mode 2 goes upward (toward plus infinity), mode 3 downward, mode 4
      // toward zero, mode 5 away from it, mode 1 to the even neighbour.
      {-2.5, 2, -2}, {-3.5, 2, -3}, {-0.5, 2, 0},  {-2.5, 3, -3}, {-3.5, 3, -4}, {-3.5, 4, -3},
      {-3.5, 5, -4}, {-2.5, 1, -2}, {-3.5, 1, -4}, {3.5, 2, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundWithMode(c.x, 0, 1e-15, c.mode), c.expected) << c.x << " mode " << c.mode;
  EXPECT_EQ(RoundWithMode(-0.125, 2, 1e-15, 2), -0.12);  // a tie two decimals down
  EXPECT_EQ(RoundWithMode(-125, -1, 1e-15, 2), -120);
  // The second argument has the opposite sign to that of RoundToDigits: -2 means hundredths, and 2
  // means hundreds, so 1201 goes up to 1300.
  EXPECT_EQ(RoundUpTo(2.301, -2), 2.31);
  EXPECT_EQ(RoundUpTo(1201, 2), 1300);
  // A NaN raises an error here, whereas RoundToDigits hands it back.
  EXPECT_THROW(RoundUpTo(std::nan(""), 0), EQuarloError);
  EXPECT_EQ(RoundNumberText(QStringLiteral("2,345"), 2), QStringLiteral("2.35"));
  EXPECT_EQ(RoundNumberText(QString(), 2), QString());
  EXPECT_TRUE(IsNanOrInfinite(HUGE_VAL));
  EXPECT_FALSE(IsNanOrInfinite(0));
}

TEST(Rounding, ByteSizesUnderBothLocales) {
  SetFormatSettings(TFormatSettings::English());
  // Exactly 1024 still counts as bytes; the division by 1024 starts above it.
  EXPECT_EQ(FormatByteSize(1024), QStringLiteral("1024 Bytes"));
  EXPECT_EQ(FormatByteSize(1536), QStringLiteral("1.5 KB"));
  // The LL is needed: 3 * 2^30 is 3221225472, too large for a 32-bit int.
  EXPECT_EQ(FormatByteSize(3LL << 30), QStringLiteral("3 GB"));
  SetFormatSettings(TFormatSettings::German());
  EXPECT_EQ(FormatByteSize(1536), QStringLiteral("1,5 KB"));
  // The input has a point although the settings are German; only the output follows them.
  EXPECT_EQ(RoundNumberTextLocal(QStringLiteral("2.345"), 2), QStringLiteral("2,35"));
}

TEST(AxisScales, StepsAndDecimals) {
  // The result is the power of ten of the leading digit: 25 gives 1, and 0.05 gives -2.
  EXPECT_EQ(DecimalsForValue(25), 1);
  EXPECT_EQ(DecimalsForValue(5), 0);
  EXPECT_EQ(DecimalsForValue(0.05), -2);
  EXPECT_EQ(DecimalsForValue(0.5), -1);
  EXPECT_EQ(NiceScaleValue(0.03), 0.05);
  EXPECT_EQ(NiceScaleValue(7), 10);
  EXPECT_EQ(NiceScaleValue(1e30), 1e30);
  qint64 first = 0, last = 0;
  StepIndexRange(-2.5, 7.5, 1, first, last);
  // The indexes are those of the multiples of the step inside the range, so -2.5 moves inward to
  // -2 and 7.5 to 7.
  EXPECT_EQ(first, -2);
  EXPECT_EQ(last, 7);
  StepIndexRange(0, 1, 0, first, last);
  // A zero step gives a last index below the first, so a loop from first to last does not run.
  EXPECT_LT(last, first);
  EXPECT_EQ(RoundToScaleStep(1987, 20), 1980);
  EXPECT_EQ(RoundToScaleStep(1987, 5), 1985);
  EXPECT_EQ(RoundToScaleStep(1987, 3), 1987);
  double step = 0;
  int decimals = 0;
  NiceAxisStep(0, 100, 10, step, decimals);
  EXPECT_EQ(step, 10);
  NiceAxisStep(0, 1, 4, step, decimals);
  // 1 / 4 = 0.25 is taken up to 0.3, so four steps still cover the range.
  EXPECT_EQ(step, 0.3);
  // Degenerate input ends, with the defaults or a usable step.
  for (auto [lo, hi, n] : {std::tuple{5.0, 1.0, 4}, {0.0, 0.0, 4}, {0.0, 1.0, 0}, {0.0, std::nan(""), 4},
                           {1e300, 1.7e308, 3}}) {
    NiceAxisStep(lo, hi, n, step, decimals);
    EXPECT_FALSE(std::isnan(step));
  }
}

TEST(Geometry, LinesAndSegments) {
  const TFloatPoint p = LineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0});
  EXPECT_EQ(p.X, 1);
  EXPECT_EQ(p.Y, 1);
  // The first line is vertical and has no slope; the second is y = x + 1, which gives 4 at x = 3.
  const TFloatPoint v = LineIntersection({3, 0}, {3, 5}, {0, 1}, {1, 2});
  EXPECT_EQ(v.X, 3);
  EXPECT_EQ(v.Y, 4);
  // Two lines of slope 1, then two vertical ones: both kinds of parallel must raise the same
  // error.
  for (auto lines : {std::array<TFloatPoint, 4>{{{0, 0}, {1, 1}, {0, 1}, {1, 2}}},
                     std::array<TFloatPoint, 4>{{{1, 0}, {1, 1}, {2, 0}, {2, 5}}}}) {
    try {
      LineIntersection(lines[0], lines[1], lines[2], lines[3]);
      FAIL() << "parallel lines intersect";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 6082);
    }
  }
  double x = 0, y = 0;
  EXPECT_TRUE(SegmentIntersection(0, 0, 2, 2, 0, 2, 2, 0, x, y));
  EXPECT_TRUE(SegmentIntersection(1, -1, 1, 1, 0, 0, 2, 0, x, y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  // The lines cross at (1, 1), but the second segment starts at x = 2.
  EXPECT_FALSE(SegmentIntersection(0, 0, 1, 1, 2, 0, 3, -1, x, y));  // lines meet outside
  EXPECT_FALSE(SegmentIntersection(0, 0, 1, 1, 0, 1, 1, 2, x, y));   // parallel
  EXPECT_TRUE(PerpendicularFoot(0, 0, 4, 4, 0, 4, x, y));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
  // The foot would lie at x = 5, beyond the segment's end at 1.
  EXPECT_FALSE(PerpendicularFoot(0, 0, 1, 0, 5, 3, x, y));
  EXPECT_TRUE(SegmentYAtX(0, 0, 2, 4, 1, 0, 5, y));
  EXPECT_EQ(y, 2);
  // A vertical segment has no single Y at its X.
  EXPECT_FALSE(SegmentYAtX(1, 0, 1, 4, 1, 0, 5, y));
  double rx = 0, ry = 0;
  RotateTranslatePoint(1, 0, 10, 0, 90, rx, ry);
  // Rotation comes first: (1, 0) turns to (0, 1) and then moves by 10 to (10, 1). Moving first
  // would give (0, 11).
  EXPECT_NEAR(rx, 10, 1e-12);
  EXPECT_NEAR(ry, 1, 1e-12);
}

TEST(Geometry, IntervalsPointsAndRects) {
  double lo = 0, hi = 0;
  EXPECT_TRUE(IntervalOverlap(1, 5, 3, 8, lo, hi));
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 5);
  // An interval of no length overlaps nothing, even when it lies inside the other.
  EXPECT_FALSE(IntervalsOverlap(1, 5, 3, 3));
  EXPECT_FALSE(IntervalsOverlap(1, 2, 3, 8));
  EXPECT_TRUE(IntervalsOverlap(0, 10, 3, 8));
  EXPECT_TRUE(InHalfOpenInterval(0, 0, 5));
  EXPECT_FALSE(InHalfOpenInterval(0, -1, 5));
  EXPECT_TRUE(InHalfOpenInterval(5, 0, 5));
  QString loOp, hiOp;
  EXPECT_TRUE(CheckLimits(5, 5, 10, true, false, loOp, hiOp));
  EXPECT_EQ(loOp, QStringLiteral(">"));
  EXPECT_EQ(hiOp, QString());
  EXPECT_FALSE(CheckLimits(10, 5, 10, false, false, loOp, hiOp));
  // Nearness is tested per axis: both differences are 2, although the straight distance is about
  // 2.83.
  EXPECT_TRUE(PointNearPoint({3, 3}, {1, 1}, 2));
  EXPECT_FALSE(PointNearPoint({4, 3}, {1, 1}, 2));
  EXPECT_EQ(PointDistance({0, 0}, {3, 4}), 5);
  EXPECT_TRUE(RectInsideRect({1, 1, 2, 2}, {0, 0, 5, 5}));
  EXPECT_FALSE(RectInsideRect({1, 1, 7, 2}, {0, 0, 5, 5}));
  TIntRect r{0, 0, 1, 1};
  UnionRectCircle(10, 10, 2, r);
  // The rectangle only grows: the circle spans 8 to 12, so the lower corner stays at 0.
  EXPECT_EQ(r, (TIntRect{0, 0, 12, 12}));
  UnionRectPoints(-1, 5, 3, -2, r);
  EXPECT_EQ(r, (TIntRect{-1, -2, 12, 12}));
}

TEST(Numbers, BitsAndSmallRoutines) {
  EXPECT_TRUE(IsBitSet(0x80000000, 31));
  EXPECT_FALSE(IsBitSet(-1, 32));  // bit numbers beyond 31 are never set
  // Only bits 0 to 7 count, although bit 8 is set in the argument.
  EXPECT_FALSE(IsByteBitSet(0x100, 8));
  EXPECT_EQ(SetBit(0, 31), qint32(0x80000000));
  EXPECT_EQ(SetBit(5, 40), 5);
  EXPECT_EQ(ClearBit(7, 1), 5);
  EXPECT_EQ(CopyBit(0, 4, 2), 4);
  EXPECT_EQ(LowNibble(0x3F), 15);
  // Positions 1 to 4 also reverse the byte order: 0x04030201 turns into 0x01020304, then position
  // 1 replaces the lowest byte and 4 the highest. An invalid position returns the input
  // unreversed.
  EXPECT_EQ(SetPackedByte(0x04030201, 1, 0xAA), qint32(0x01020300 | 0xAA) );
  EXPECT_EQ(SetPackedByte(0x04030201, 4, 0xAA), qint32(0xAA020304));
  EXPECT_EQ(SetPackedByte(0x04030201, 5, 0xAA), 0x04030201);
  EXPECT_EQ(MidValue(10, 2), 6);
  EXPECT_EQ(WeightedMean2(1, 1, 4, 2), 3);
  // The weights add up to 0, so there is no mean.
  EXPECT_TRUE(std::isnan(WeightedMean2(1, 1, 4, -1)));
  EXPECT_EQ(SignOfInt(0), 1);
  EXPECT_EQ(SignOfFloat(-0.1), -1);
  EXPECT_EQ(Log10OrZero(-1), 0);
  EXPECT_NEAR(Log10OrZero(1000), 3, 1e-12);
  EXPECT_NEAR(Power10(2), 100, 1e-10);
  EXPECT_NEAR(CosDeg(60), 0.5, 1e-12);
  // The product is (3 - 8) + (4 + 6)i = -5 + 10i, doubled by the scaling.
  const TComplex c = ComplexScale(ComplexMul(MakeComplex(1, 2), MakeComplex(3, 4)), 2);
  EXPECT_EQ(c.Re, -10);
  EXPECT_EQ(c.Im, 20);
}

// Expected values worked out by hand from the transformation's coefficients (exact decimal
// arithmetic, then rounded to 0.001 and 0.01), not by the routines themselves.
TEST(Coordinates, GaussKruegerAndUtm) {
  const struct {
    double x, y, ux, uy;
  } toUtm[] = {
      {3512345.6, 5432109.8, 512265.014, 5430376.200},  // zone 3: 3000000 taken off
      {412345.6, 5432109.8, 412304.775, 5430376.922},   // no zone prefix
  };
  for (const auto& c : toUtm) {
    double ux = 0, uy = 0;
    GaussKruegerToUtm32(c.x, c.y, ux, uy);
    // The tolerance lies far below the rounding step of 0.001, so the result must really come back
    // rounded.
    EXPECT_NEAR(ux, c.ux, 1e-6) << c.x;
    EXPECT_NEAR(uy, c.uy, 1e-6) << c.x;
  }
  const struct {
    double x, y, gx, gy;
  } toGK[] = {
      {499924.798, 5498239.519, 3500000.00, 5500000.00},
      {512345.678, 5432109.876, 3512426.28, 5433844.17},
  };
  for (const auto& c : toGK) {
    double gx = 0, gy = 0;
    Utm32ToGaussKrueger(c.x, c.y, gx, gy);
    EXPECT_NEAR(gx, c.gx, 1e-6) << c.x;
    EXPECT_NEAR(gy, c.gy, 1e-6) << c.x;
  }
  double ux = 0, uy = 0;
  EXPECT_THROW(GaussKruegerToUtm32(std::nan(""), 0, ux, uy), EQuarloError);
}

TEST(MulDiv, RoundsAndReportsOverflow) {
  EXPECT_EQ(MulDiv(20, 1000, 10), 2000);
  EXPECT_EQ(MulDiv(100, 2000, 1000), 200);
  // Halves go away from zero: 2.5 becomes 3, and -2.5 becomes -3.
  EXPECT_EQ(MulDiv(5, 1, 2), 3);
  EXPECT_EQ(MulDiv(-5, 1, 2), -3);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  // 4000000000 does not fit into 32 bits. The -1 for failure looks the same as a true result of
  // -1, so callers cannot tell them apart by the value.
  EXPECT_EQ(MulDiv(2000000000, 2, 1), -1);
}
