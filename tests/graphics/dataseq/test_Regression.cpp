// The least-squares engine and the curve fits: the reference datasets with certified
// results (ill-conditioned ones among them) to their digits, degenerate input tested first,
// the classified chi-square test, the quantiles, and the curve-fit calculator's fits, bands
// and texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <map>

#include "graphics/dataseq/Ext_CurveFit.h"
#include "graphics/dataseq/Ext_Regression.h"
#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "graphics/dataseq/TG_CurveVisualResults.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/TG_Record.h"

namespace {

// A reference dataset: its design (a polynomial in x or plain columns, the constant last),
// its certified values (the constant first, as the tables give them).
struct TReferenceSet {
  TRegMatrix X;
  TRegVector y;
  std::vector<double> B, SE;
  // The defaults switch checks off: with a deviation of 0 the standard errors are not compared,
  // and F stays NaN, and so uncompared, unless the file has an fstat line.
  double ResidualSD = 0, RSquared = 0, F = std::nan("");
};

// Reads one dataset: lines with a keyword first, then, after the line "data", one observation per
// line. Blank lines and those starting with # are passed over in both parts.
TReferenceSet ReadReferenceSet(const QString& name) {
  QFile f(FixturePath(QStringLiteral("graphics/dataseq/strd/") + name + QStringLiteral(".dat")));
  // EXPECT and not ASSERT, because ASSERT can only return from a function without a result.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  QTextStream in(&f);
  TReferenceSet set;
  int polynomial = 0, columns = 0;
  bool data = false;
  std::vector<std::vector<double>> rows;
  while (!in.atEnd()) {
    const QStringList w = in.readLine().split(u' ', Qt::SkipEmptyParts);
    if (w.isEmpty() || w[0].startsWith(u'#')) continue;
    // Tested before the keywords: once "data" has been read, every further line is taken as
    // numbers.
    if (data) {
      std::vector<double> r;
      for (const QString& s : w) r.push_back(s.toDouble());
      rows.push_back(r);
    } else if (w[0] == u"polynomial") {
      polynomial = w[1].toInt();
    } else if (w[0] == u"columns") {
      columns = w[1].toInt();
    } else if (w[0].startsWith(u'B')) {
      set.B.push_back(w[1].toDouble());
      set.SE.push_back(w[2].toDouble());
    } else if (w[0] == u"residualsd") {
      set.ResidualSD = w[1].toDouble();
    } else if (w[0] == u"rsquared") {
      set.RSquared = w[1].toDouble();
    } else if (w[0] == u"fstat") {
      set.F = w[1].toDouble();
    } else if (w[0] == u"data") {
      data = true;
    }
  }
  // The constant adds one column to the count. A polynomial of degree 5 gives p = 6: the powers 1
  // to 5 of x, then the ones.
  const int p = (polynomial ? polynomial : columns) + 1;
  set.X.Resize(int(rows.size()), p);
  for (int i = 0; i < int(rows.size()); ++i) {
    // The first number of a row is the response and the rest are the predictors. A polynomial uses
    // only the second number and builds its powers from it.
    set.y.push_back(rows[size_t(i)][0]);
    for (int j = 0; j < p - 1; ++j)
      set.X.At(i, j) = polynomial ? std::pow(rows[size_t(i)][1], j + 1) : rows[size_t(i)][size_t(j + 1)];
    set.X.At(i, p - 1) = 1;
  }
  return set;
}

// Digits in which a computed value agrees with the certified one (the log relative error).
double Digits(double computed, double certified) {
  // Equal values are settled first, since the logarithm of an error of 0 is not finite. They count
  // as 15 digits, about what a double holds.
  if (computed == certified) return 15;
  // The error is relative except where the certified value is 0, which can't be divided by. For
  // example, 2.002 against 2 has an error of 0.001 and so agrees to 3 digits.
  const double err = certified == 0 ? std::fabs(computed) : std::fabs(computed - certified) / std::fabs(certified);
  return std::min(15.0, -std::log10(err));
}

struct TReferenceCase {
  const char* Name;
  double CoeffDigits;  // coefficients and their standard errors
  double FitDigits;    // R² and F
};

class ReferenceDatasets : public ::testing::TestWithParam<TReferenceCase> {};

// The fit solves the design by pivoted QR: on ill-conditioned data (Longley, the Wampler
// polynomials) the normal equations keep about half the digits; the decomposition keeps what
// the certified values ask.
TEST_P(ReferenceDatasets, CertifiedValuesToTheirDigits) {
  const TReferenceCase c = GetParam();
  TReferenceSet set = ReadReferenceSet(QString::fromLatin1(c.Name));
  auto r = TRegression::CreateCustomRegression(set.X, set.y, true);
  ASSERT_FALSE(r->NearSingular());
  const int p = r->NrOfVariables();
  ASSERT_EQ(int(set.B.size()), p);
  EXPECT_EQ(r->NrOfFreeVariables(), p - 1);
  // Certified tables list the constant first; the design holds it last.
  const auto certified = [&](const std::vector<double>& v, int j) { return v[size_t((j + 1) % p)]; };
  // The index is shifted by one in a circle to match the two orders: with p = 3, the design
  // columns 0, 1 and 2 take the table entries 1, 2 and 0.
  for (int j = 0; j < p; ++j)
    EXPECT_GE(Digits(r->Coefficients()[size_t(j)], certified(set.B, j)), c.CoeffDigits) << "coefficient " << j;
  TRegression_ResidualStats* rs = r->ResidualStatistic();
  ASSERT_NE(rs, nullptr);
  EXPECT_GE(Digits(rs->R_Squared(), set.RSquared), c.FitDigits);
  // An exact fit has a certified deviation of 0. What is computed for it is mere rounding noise,
  // for which a number of agreeing digits means nothing, so these datasets are checked by their
  // coefficients and R² only.
  if (set.ResidualSD > 0) {
    EXPECT_GE(Digits(std::sqrt(rs->EstimatedVariance()), set.ResidualSD), c.CoeffDigits);
    TRegression_ParameterTable* pt = r->ParameterTable();
    ASSERT_NE(pt, nullptr);
    for (int j = 0; j < p; ++j)
      EXPECT_GE(Digits(pt->StandardErrors[size_t(j)], certified(set.SE, j)), c.CoeffDigits) << "standard error " << j;
  }
  if (!std::isnan(set.F)) {
    ASSERT_NE(r->AnovaTable(), nullptr);
    EXPECT_GE(Digits(r->AnovaTable()->FStatistic(), set.F), c.FitDigits);
  }
}

// The name does double duty as the fixture's file name and as the last part of the test's name, so
// it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Certified, ReferenceDatasets,
                         ::testing::Values(TReferenceCase{"Norris", 9, 9}, TReferenceCase{"Longley", 9, 9},
                                           TReferenceCase{"Wampler1", 8, 9}, TReferenceCase{"Wampler2", 8, 9},
                                           TReferenceCase{"Wampler3", 8, 9}, TReferenceCase{"Wampler4", 8, 9},
                                           TReferenceCase{"Wampler5", 7, 8}),
                         [](const ::testing::TestParamInfo<TReferenceCase>& i) { return std::string(i.param.Name); });

// The number of columns is taken from the first row, so there must be at least one row and all
// rows need the same length.
TRegMatrix Design(std::initializer_list<std::initializer_list<double>> rows) {
  TRegMatrix m(int(rows.size()), int(rows.begin()->size()));
  int i = 0;
  for (const auto& r : rows) {
    int j = 0;
    for (double v : r) m.At(i, j++) = v;
    ++i;
  }
  return m;
}

class RegressionEngine : public ::testing::Test {
 protected:
  void SetUp() override { LoadAllStringResources(); }
};

// Degenerate input is decided by its counts and values, before any division: each case has
// no residual statistics, and what needs them says so.
TEST_F(RegressionEngine, DegenerateInputHasNoResidualStatistics) {
  // The first two cases have as many observations as coefficients, which leaves 0 degrees of
  // freedom for the residual variance. The third has 4 - 2 = 2 of them, but its response doesn't
  // vary, so R² would be 0 divided by 0.
  struct TCase {
    const char* Name;
    TRegMatrix X;
    TRegVector y;
  } cases[] = {
      {"n = p: two observations, slope and constant", Design({{1, 1}, {2, 1}}), {3, 5}},
      {"one observation", Design({{1}}), {4}},
      {"constant response", Design({{1, 1}, {2, 1}, {3, 1}, {4, 1}}), {7, 7, 7, 7}},
  };
  for (TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto r = TRegression::CreateCustomRegression(c.X, c.y, true);
    ASSERT_FALSE(r->NearSingular());
    EXPECT_FALSE(r->ResidualStatisticAvail());
    EXPECT_EQ(r->AnovaTable(), nullptr);
    // The ways of refusing differ: the table of variance is simply null, while these two calls
    // raise an error, which ErrorOf turns into a number other than 0.
    EXPECT_NE(ErrorOf([&] { r->PredictionStatistic(); }), 0);
    EXPECT_NE(ErrorOf([&] { r->ParameterTable(); }), 0);
  }
  // The exact fit of n = p still has its coefficients.
  auto exact = TRegression::CreateCustomRegression(Design({{1, 1}, {2, 1}}), {3, 5}, true);
  // The line through (1, 3) and (2, 5) has the slope 2 and the constant 1. The constant comes
  // second, as its column does in the design.
  EXPECT_NEAR(exact->Coefficients()[0], 2, 1e-12);
  EXPECT_NEAR(exact->Coefficients()[1], 1, 1e-12);
}

TEST_F(RegressionEngine, AZeroOrDependentColumnIsNearSingular) {
  auto zero = TRegression::CreateCustomRegression(Design({{0, 1}, {0, 1}, {0, 1}}), {1, 2, 3}, true);
  EXPECT_TRUE(zero->NearSingular());
  // A singular design gives no coefficients at all, so a caller has to ask NearSingular before
  // reading them by index.
  EXPECT_TRUE(zero->Coefficients().empty());
  EXPECT_FALSE(zero->ResidualStatisticAvail());
  // The second column is twice the first, so only two of the three columns are independent and the
  // rank can't reach 3.
  auto collinear = TRegression::CreateCustomRegression(Design({{1, 2, 1}, {2, 4, 1}, {3, 6, 1}, {4, 8, 1}}),
                                                       {1, 2, 4, 3}, true);
  EXPECT_TRUE(collinear->NearSingular());
  EXPECT_LT(collinear->Rank(), 3);
}

TEST_F(RegressionEngine, ChiSquareClassesAndCriticalValues) {
  // Residuals symmetric about 0: y = x + e with e alternating.
  TRegMatrix X(12, 2);
  TRegVector y;
  // The errors come in pairs of opposite sign, so they add up to 0.
  const double e[12] = {0.5, -0.5, 1.2, -1.2, 0.1, -0.1, 2.0, -2.0, 0.7, -0.7, 0.3, -0.3};
  for (int i = 0; i < 12; ++i) {
    X.At(i, 0) = i;
    X.At(i, 1) = 1;
    y.push_back(i + e[i]);
  }
  auto r = TRegression::CreateCustomRegression(X, y, true);
  TRegression_ResidualStats* rs = r->ResidualStatistic();
  ASSERT_NE(rs, nullptr);
  auto chi = rs->CreateChiSquareStats(5);
  ASSERT_NE(chi, nullptr);
  double expected = 0;
  int observed = 0;
  for (int k = 0; k < 5; ++k) {
    // The expected counts must add up to all 12 observations, so the outer classes have to include
    // the tails of the distribution. The observed counts show that each residual falls into
    // exactly one class.
    expected += chi->DistriBins()[size_t(k)];
    observed += chi->ErrorBins()[size_t(k)];
  }
  EXPECT_NEAR(expected, 12, 1e-9);
  EXPECT_EQ(observed, 12);
  EXPECT_EQ(rs->CreateChiSquareStats(0), nullptr);
  EXPECT_NEAR(chi->GetBinRecord(1).Right, chi->GetBinRecord(2).Left, 1e-12);

  // 12 observations less 2 coefficients leave 10 degrees of freedom. Two-sided, the 0.05 is split
  // between both ends, which leads to the 0.975 quantile; one-sided, it is the 0.95 quantile.
  EXPECT_NEAR(rs->CalcCriticalTTwoSided(0.05), StudentTQuantile(0.975, 10), 1e-12);
  EXPECT_NEAR(StudentTQuantile(0.975, 10), 2.2281388519649, 1e-6);
  EXPECT_NEAR(rs->CalcCriticalTOneSided(0.05), 1.8124611228107, 1e-6);
  // This function takes the level 0.95 and not the error 0.05. With one numerator degree of
  // freedom, F is the square of the two-sided t: 2.2281² = 4.9646.
  EXPECT_NEAR(r->AnovaTable()->CalcCriticalFValue(0.95), 4.9646027437307, 1e-6);  // F(1, 10)
  // With a constant in the design the residuals add up to 0, so no mean different from 0 is found,
  // and the answer is false.
  EXPECT_FALSE(rs->TestMeanZero(0.05));

  // Prediction bands: one per row, the single prediction wider than the mean prediction.
  TRegVector mean, single;
  r->PredictionStatistic()->CalcMeanPredictionConfidenceBand(0.95, mean);
  r->PredictionStatistic()->CalcSinglePredictionConfidenceBand(0.95, single);
  ASSERT_EQ(single.size(), 12u);
  // The single prediction adds the scatter of one new observation to the uncertainty of the mean,
  // so it must be wider in every row.
  for (size_t i = 0; i < 12; ++i) EXPECT_GT(single[i], mean[i]);
}

TEST(Distributions, QuantilesOutsideTheirDomainAreZero) {
  EXPECT_EQ(StudentTQuantile(0.95, 0), 0);
  EXPECT_EQ(FisherFQuantile(0.95, 0, 5), 0);
  EXPECT_EQ(ChiSquareQuantile(0.95, 0), 0);
  // At the probabilities 0 and 1 the true quantile is infinite. The function answers 0 there, so a
  // caller can't tell this from the true quantile 0 at 0.5.
  EXPECT_EQ(NormalQuantile(0), 0);
  EXPECT_EQ(NormalQuantile(1), 0);
  EXPECT_NEAR(NormalQuantile(0.975), 1.959963984540054, 1e-6);
  // With 2 degrees of freedom the value can be checked by hand: -2 ln(0.05) = 5.9915.
  EXPECT_NEAR(ChiSquareQuantile(0.95, 2), 5.991464547107979, 1e-6);
}

// --- curve fits --------------------------------------------------------------------------------

class CurveFits : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGraphicDataSeqClasses();
    table = TGClass_Table::CreateRoot();
  }
  void Points(std::initializer_list<std::pair<double, double>> pts) {
    // The table is emptied first, so one test can load several sets of points in turn. Each set
    // gets its own calculator.
    table->ClearRecords();
    for (auto [x, y] : pts) {
      TGClass_Record* r = table->AppendRecord();
      r->SetValueReal(0, x);
      r->SetValueReal(1, y);
    }
  }
  TQuarloPtr<TGClass_Table> table;
};

TEST_F(CurveFits, LinearFitAndItsTexts) {
  Points({{1, 1}, {2, 3}, {3, 5}});
  // x is read from column 0 and y from column 1. With false the two limits at the end are not
  // applied, so the zeros don't restrict x.
  TCurveFitCalculator calc(table.get(), 0, 1, false, 0, 0);
  calc.CalcFit_Linear();
  EXPECT_NEAR(calc.GetResultCoeff(1), 2, 1e-12);
  EXPECT_NEAR(calc.GetResultCoeff(0), -1, 1e-12);
  EXPECT_NEAR(calc.FitQuality(), 1, 1e-12);
  // A negative constant is written as a subtraction and not as "+ -1", and whole numbers appear
  // without decimals.
  EXPECT_EQ(calc.Text_Formula(), u"y = 2x - 1");
  EXPECT_EQ(calc.Text_FitQuality(), u"Fit = 1");

  Points({{1, 5}, {2, 2.5}, {3, 0}, {4, -2.5}});
  TCurveFitCalculator down(table.get(), 0, 1, false, 0, 0);
  down.CalcFit_Linear();
  EXPECT_EQ(down.Text_Formula(), u"y = -2.5x + 7.5");
}

TEST_F(CurveFits, ExponentialOnLnYLeavesOutNonPositiveValuesAndXRangeLimits) {
  // The usable points lie on y = e^x. The values -3 and 0 have no logarithm, so 3 of the 5 points
  // remain, and ln y = x has the slope 1.
  Points({{0, 1}, {1, std::exp(1.0)}, {2, -3}, {3, std::exp(3.0)}, {4, 0}});
  TCurveFitCalculator calc(table.get(), 0, 1, false, 0, 0);
  calc.CalcFit_ExponentialWithNegValues();
  EXPECT_EQ(calc.CurveFit().NumData(), 3);
  EXPECT_NEAR(calc.GetResultCoeff(1), 1, 1e-12);
  auto result = TGClass_Table::CreateRoot();
  calc.CalcFitResultTable(result.get(), nullptr);
  ASSERT_EQ(result->RecordCount(), 3);
  // The result table has rows for the used points only, so its third record belongs to x = 3 and
  // not to the left out x = 2.
  EXPECT_NEAR(result->GetRecord(2)->GetValueReal(1), std::exp(3.0), 1e-6);

  Points({{1, 1}, {2, 2}, {3, 3}, {4, 40}, {5, 50}});
  // The limits 1 and 3 are themselves included, which leaves three points on y = x. With 40 and 50
  // taken in, the slope would be far from 1.
  TCurveFitCalculator ranged(table.get(), 0, 1, true, 1, 3);
  ranged.CalcFit_Linear();
  EXPECT_EQ(ranged.CurveFit().NumData(), 3);
  EXPECT_NEAR(ranged.GetResultCoeff(1), 1, 1e-12);
}

// Two points leave the analysis of variance no degree of freedom: the formula is the fit's
// error text, and no other text shows a number that is none.
TEST_F(CurveFits, TwoPointsGiveTheErrorTextAndNoInfiniteOrNaNText) {
  Points({{1, 1}, {2, 3}});
  TCurveFitCalculator calc(table.get(), 0, 1, false, 0, 0);
  calc.CalcFit_Linear();
  EXPECT_TRUE(calc.FitError());
  EXPECT_FALSE(calc.Text_Formula().isEmpty());
  for (const QString& t : {calc.Text_Formula(), calc.Text_CorrCoeff(), calc.Text_FitQuality(), calc.Text_FStatistic()}) {
    EXPECT_FALSE(t.contains(u"NAN", Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_FALSE(t.contains(u"INF", Qt::CaseInsensitive)) << t.toStdString();
  }
  Points({{1, 1}});
  TCurveFitCalculator one(table.get(), 0, 1, false, 0, 0);
  one.CalcFit_Parabol();
  EXPECT_TRUE(one.FitError());
}

TEST_F(CurveFits, PredictionBandIsWiderThanConfidenceBand) {
  Points({{1, 1.2}, {2, 1.9}, {3, 3.2}, {4, 3.8}, {5, 5.1}, {6, 6.3}});
  auto bands = TGClass_CurveVisualResults::CreateRoot();
  TGClass_CurveVisualResult* conf = bands->AddResult();
  TGClass_CurveVisualResult* pred = bands->AddResult();
  // The first result keeps its defaults, a confidence band at the level 0.95. Only the second has
  // its mode changed.
  EXPECT_EQ(conf->CalculationMode(), clm_ConfidenceBand);
  EXPECT_DOUBLE_EQ(conf->LevelValue(), 0.95);
  pred->SetCalculationMode(clm_PredictionBand);
  TCurveFitCalculator calc(table.get(), 0, 1, false, 0, 0);
  calc.CalcFit_Linear();
  auto curve = TGClass_Table::CreateRoot();
  // One call fills the curve and the tables of both bands, so the fit has to be calculated before
  // it.
  calc.CalcFitResultTable(curve.get(), bands.get());
  ASSERT_EQ(conf->TABLE_HighBand()->RecordCount(), 6);
  double narrowest = 1e9;
  int at = -1;
  for (int i = 0; i < 6; ++i) {
    // The half width of a band is its upper edge less the fitted curve. Both tables are read with
    // the same row number, so they must hold the same x in each row.
    const double wc = conf->TABLE_HighBand()->GetRecord(i)->GetValueReal(1) - curve->GetRecord(i)->GetValueReal(1);
    const double wp = pred->TABLE_HighBand()->GetRecord(i)->GetValueReal(1) - curve->GetRecord(i)->GetValueReal(1);
    EXPECT_GT(wp, wc);
    if (wc < narrowest) narrowest = wc, at = i;
  }
  // A band is narrowest at the mean of x. 3.5 lies halfway between x = 3 (row 2) and x = 4 (row
  // 3), so rounding decides which of the two wins.
  EXPECT_TRUE(at == 2 || at == 3);  // x̄ = 3.5
  // Only the high band: the low table is never made.
  conf->SetLevelType(tlt_HighBand);
  EXPECT_EQ(conf->TABLE_LowBand(), conf->LowBandPics());
}

// Fewer than 3 points give no band of any mode, and bands of an earlier calculation go.
TEST_F(CurveFits, BandsNeedThreePoints) {
  auto bands = TGClass_CurveVisualResults::CreateRoot();
  for (TCalculationMode mode : {clm_ConfidenceVelmor, clm_ConfidenceBand, clm_PredictionBand}) {
    TGClass_CurveVisualResult* vr = bands->AddResult();
    vr->SetCalculationMode(mode);
  }
  auto curve = TGClass_Table::CreateRoot();
  Points({{1, 1.2}, {2, 1.9}, {3, 3.2}, {4, 3.8}});
  TCurveFitCalculator four(table.get(), 0, 1, false, 0, 0);
  four.CalcFit_Linear();
  four.CalcFitResultTable(curve.get(), bands.get());
  // Proves that every band was filled. Without this, the zeros expected below could also come from
  // bands that had never been calculated.
  for (TGClass_CurveVisualResult* vr : bands->Results()) ASSERT_EQ(vr->TABLE_HighBand()->RecordCount(), 4);

  Points({{1, 1}, {2, 3}});
  TCurveFitCalculator two(table.get(), 0, 1, false, 0, 0);
  two.CalcFit_Linear();
  // The same bands are passed in again, so this call has to empty the 4 rows left in each of them
  // and not merely skip the calculation.
  two.CalcFitResultTable(curve.get(), bands.get());
  for (TGClass_CurveVisualResult* vr : bands->Results()) {
    SCOPED_TRACE(int(vr->CalculationMode()));
    EXPECT_EQ(vr->TABLE_HighBand()->RecordCount(), 0);
    EXPECT_EQ(vr->TABLE_LowBand()->RecordCount(), 0);
  }
}

// The collection's sort orders the bands by their level.
TEST_F(CurveFits, BandsSortByLevel) {
  auto bands = TGClass_CurveVisualResults::CreateRoot();
  // The levels are added out of order, so that the ascending result can only come from the sort.
  for (double level : {0.99, 0.8, 0.95}) bands->AddResult()->SetLevelValue(level);
  bands->SortUp(false);
  QList<double> levels;
  for (TGClass_CurveVisualResult* vr : bands->Results()) levels.append(vr->LevelValue());
  EXPECT_EQ(levels, (QList<double>{0.8, 0.95, 0.99}));
}

}  // namespace
