/*
 * Solves linear least squares by a column-pivoted QR decomposition and derives the usual
 * statistics, with distribution functions from Boost and quantiles found by bisection.
 * CreateCustomRegression computes coefficients, predictions and the factor G, or marks the
 * regression near singular. The accessors then build their statistics on first use; prediction,
 * parameter and variance tables all start from ResidualStatistic, which gives null for degenerate
 * data. LeastSquaresQR is the short path for callers that need just the coefficients.
 */
#include "graphics/dataseq/Ext_Regression.h"

#include <Eigen/Dense>
#include <Eigen/QR>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <functional>
#include <limits>

#include "base/EXT_EXC.h"

namespace {

constexpr quint16 kMsgNoResidualStatistics = 19910;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Eigen::MatrixXd;
using Eigen::VectorXd;

// A view on the matrix's own memory, valid while m lives and is not resized. Eigen's MatrixXd is
// column-major, so TRegMatrix has to store its data column by column.
Eigen::Map<const MatrixXd> AsEigen(const TRegMatrix& m) { return {m.Data(), m.Rows(), m.Cols()}; }
Eigen::Map<const VectorXd> AsEigen(const TRegVector& v) { return {v.data(), Eigen::Index(v.size())}; }

// Compensated (Kahan) summation.
class TKahanSum {
 public:
  // FC carries what rounding cut off, and the next call gives it back. Adding 1 to 1e16 leaves the
  // sum unchanged but sets FC to -1; the next 1 is then added as 2, which does register. The steps
  // look algebraically redundant, so they must not be simplified or compiled with reassociation.
  void Add(double v) {
    const double y = v - FC;
    const double t = FSum + y;
    FC = (t - FSum) - y;
    FSum = t;
  }
  double Sum() const { return FSum; }

 private:
  double FSum = 0, FC = 0;
};

// The decomposition's tolerance for a column that adds nothing: relative to the largest
// diagonal element of R, as LAPACK's rank-revealing solvers choose it.
double RankThreshold(int rows, int cols) { return std::numeric_limits<double>::epsilon() * std::max(rows, cols); }

// The argument at which Cdf reaches p, by bracketing from [lo, hi] and bisection.
double Bisect(const std::function<double(double)>& Cdf, double p, double lo, double hi, bool lowerBoundFixed) {
  // Probabilities of 0 and 1, values outside that range and NaN have no finite answer here and
  // give 0.
  if (!(p > 0 && p < 1)) return 0;
  // Doubles the upper end until it encloses p. For the normal distribution and p = 0.975, Cdf(1)
  // is 0.841, so hi becomes 2, where 0.977 is enough.
  for (int i = 0; i < 2000 && Cdf(hi) < p; ++i) hi *= 2;
  // Doubling moves the lower end down just because callers start it below zero; distributions that
  // begin at 0 keep it fixed.
  if (!lowerBoundFixed)
    for (int i = 0; i < 2000 && Cdf(lo) > p; ++i) lo *= 2;
  double mid = 0.5 * (lo + hi);
  for (int i = 0; i < 400; ++i) {
    mid = 0.5 * (lo + hi);
    const double f = Cdf(mid);
    // Closeness in probability counts only after more than 60 halvings, since in a flat tail a
    // tiny difference in probability can still mean a large one in the argument.
    if (std::fabs(f - p) < 1e-8 && i > 60) break;
    if (f < p)
      lo = mid;
    else
      hi = mid;
    // The width limit is relative for large arguments and absolute below 1, about the spacing of
    // doubles; halving further would gain nothing.
    if (hi - lo <= std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(mid))) break;
  }
  return mid;
}

// Answers infinities and NaN itself, because Boost may throw for such arguments. Bisect relies on
// this when doubling has driven an end to infinity.
template <class Dist>
double SafeCdf(const Dist& d, double x) {
  if (std::isnan(x)) return kNaN;
  if (x == std::numeric_limits<double>::infinity()) return 1;
  if (x == -std::numeric_limits<double>::infinity()) return 0;
  return boost::math::cdf(d, x);
}

}  // namespace

// Discards the old contents: all elements are zero afterwards. Negative sizes count as 0, and the
// product is formed in size_t so that it cannot overflow int.
void TRegMatrix::Resize(int ARows, int ACols) {
  FRows = std::max(ARows, 0);
  FCols = std::max(ACols, 0);
  FData.assign(size_t(FRows) * size_t(FCols), 0.0);
}

// --- distributions ---------------------------------------------------------------------------

double NormalCDF(double z) { return SafeCdf(boost::math::normal(), z); }

double StudentTCDF(double t, double dof) {
  // The negated test also catches a NaN degree of freedom.
  if (!(dof > 0)) return kNaN;
  return SafeCdf(boost::math::students_t(dof), t);
}

double FisherFCDF(double f, double dof1, double dof2) {
  if (!(dof1 > 0 && dof2 > 0)) return kNaN;
  // The distribution has no mass below 0, and Boost does not accept a negative argument.
  if (f <= 0) return 0;
  return SafeCdf(boost::math::fisher_f(dof1, dof2), f);
}

double ChiSquareCDF(double x, double dof) {
  if (!(dof > 0)) return kNaN;
  if (x <= 0) return 0;
  return SafeCdf(boost::math::chi_squared(dof), x);
}

double NormalQuantile(double p) { return Bisect(NormalCDF, p, -1, 1, false); }

// The result is signed: p below 0.5 gives a negative t. With less than one degree of freedom it
// returns 0, where StudentTCDF gives NaN only from 0 downwards.
double StudentTQuantile(double p, double dof) {
  if (dof < 1) return 0;
  return Bisect([dof](double t) { return StudentTCDF(t, dof); }, p, -1, 1, false);
}

double FisherFQuantile(double p, double dof1, double dof2) {
  if (dof1 < 1 || dof2 < 1) return 0;
  // F values start at 0, so the lower end of the bracket is fixed there.
  return Bisect([=](double f) { return FisherFCDF(f, dof1, dof2); }, p, 0, 1, true);
}

double ChiSquareQuantile(double p, double dof) {
  if (dof < 1) return 0;
  return Bisect([dof](double x) { return ChiSquareCDF(x, dof); }, p, 0, 1, true);
}

// --- least squares -----------------------------------------------------------------------------

struct TRegression::TDecomposition {
  // G = R⁻ᵀ Pᵀ, so that (XᵀX)⁻¹ = Gᵀ G and the leverage of a row x is |G x|².
  MatrixXd G;
};

bool LeastSquaresQR(const TRegMatrix& X, const TRegVector& y, TRegVector& b) {
  // b is emptied first, so it holds no coefficients whenever the result is false.
  b.clear();
  if (X.Rows() == 0 || X.Cols() == 0 || int(y.size()) != X.Rows()) return false;
  Eigen::ColPivHouseholderQR<MatrixXd> qr(AsEigen(X));
  // The threshold has to be set before rank() is asked, since the rank is counted against it.
  qr.setThreshold(RankThreshold(X.Rows(), X.Cols()));
  // With dependent columns the solution is not unique, so none is returned.
  if (qr.rank() < X.Cols()) return false;
  const VectorXd s = qr.solve(AsEigen(y));
  if (!s.allFinite()) return false;
  b.assign(s.data(), s.data() + s.size());
  return true;
}

TRegression::~TRegression() = default;

// Returns an object in every case; a caller checks NearSingular before using coefficients or
// predictions, which stay empty for unusable input.
std::unique_ptr<TRegression> TRegression::CreateCustomRegression(const TRegMatrix& ADesignMatrix,
                                                                 const TRegVector& AResponse, bool AConstantTerm) {
  std::unique_ptr<TRegression> r(new TRegression);
  r->FDesignMatrix = ADesignMatrix;
  r->FConstantTerm = AConstantTerm;
  const int n = ADesignMatrix.Rows(), p = ADesignMatrix.Cols();
  // Non-finite entries are refused up front, as a single NaN would spread through the whole
  // decomposition.
  if (n == 0 || p == 0 || int(AResponse.size()) != n || !AsEigen(ADesignMatrix).allFinite() ||
      !AsEigen(AResponse).allFinite()) {
    r->FNearSingular = true;
    return r;
  }
  Eigen::ColPivHouseholderQR<MatrixXd> qr(AsEigen(ADesignMatrix));
  qr.setThreshold(RankThreshold(n, p));
  r->FRank = int(qr.rank());
  if (r->FRank < p) {
    r->FNearSingular = true;
    return r;
  }
  r->FResponse = AResponse;
  const VectorXd b = qr.solve(AsEigen(AResponse));
  r->FCoefficients.assign(b.data(), b.data() + p);
  r->FPrediction.assign(size_t(n), 0.0);
  for (int i = 0; i < n; ++i) {
    double s = 0;
    for (int j = 0; j < p; ++j) s += ADesignMatrix.At(i, j) * r->FCoefficients[size_t(j)];
    r->FPrediction[size_t(i)] = s;
  }
  // The matrix returned by Eigen keeps its Householder vectors below the diagonal, so the upper
  // triangle has to be cut out.
  const MatrixXd R = qr.matrixR().topLeftCorner(p, p).triangularView<Eigen::Upper>();
  const MatrixXd Rinv = R.triangularView<Eigen::Upper>().solve(MatrixXd::Identity(p, p));
  r->FQR = std::make_unique<TDecomposition>();
  // The decomposition reorders the columns; the permutation brings G back to the order of the
  // design matrix, so that column j belongs to variable j.
  r->FQR->G = Rinv.transpose() * qr.colsPermutation().transpose();
  return r;
}

// Element (i, j) of (XᵀX)⁻¹, read as the product of two columns of G without forming the whole
// inverse.
double TRegression::SysTTimesSysInv(int i, int j) const {
  if (!FQR) return kNaN;
  return FQR->G.col(i).dot(FQR->G.col(j));
}

// ARow counts from 0 and must lie inside the design matrix. The leverages of all rows add up to
// the number of variables.
double TRegression::RowLeverage(int ARow) const {
  if (!FQR) return kNaN;
  VectorXd x(NrOfVariables());
  for (int j = 0; j < NrOfVariables(); ++j) x[j] = FDesignMatrix.At(ARow, j);
  return (FQR->G * x).squaredNorm();
}

// Built on first use and owned by the regression. A null result is not remembered, so degenerate
// data is examined again on the next call.
TRegression_ResidualStats* TRegression::ResidualStatistic() {
  if (!FResidualStatistic) FResidualStatistic = TRegression_ResidualStats::CreateFromRegression(*this);
  return FResidualStatistic.get();
}

TRegression_PredictionStats* TRegression::PredictionStatistic() {
  if (!FPredictionStatistic) FPredictionStatistic = TRegression_PredictionStats::CreateFromRegression(*this);
  return FPredictionStatistic.get();
}

TRegression_ParameterTable* TRegression::ParameterTable() {
  if (!FParameterTable) FParameterTable = TRegression_ParameterTable::CreateFromRegression(*this);
  return FParameterTable.get();
}

TRegression_ANOVA* TRegression::AnovaTable() {
  if (!FAnovaTable) FAnovaTable = TRegression_ANOVA::CreateFromRegression(*this);
  return FAnovaTable.get();
}

// --- residual statistics ---------------------------------------------------------------------

std::unique_ptr<TRegression_ResidualStats> TRegression_ResidualStats::CreateFromRegression(
    const TRegression& ARegression) {
  const int n = ARegression.NrOfObservations(), p = ARegression.NrOfVariables();
  // Degenerate input, decided before any division: no coefficients, fewer than two
  // observations, no residual degree of freedom.
  if (ARegression.NearSingular() || n < 2 || n - p < 1) return nullptr;
  const TRegVector& y = ARegression.Response();
  const TRegVector& yh = ARegression.Prediction();
  auto s = std::unique_ptr<TRegression_ResidualStats>(new TRegression_ResidualStats);
  // A plain pointer back to the regression: CovarMat follows it, so the statistics must not
  // outlive that object.
  s->FOwningRegression = &ARegression;
  s->FResiduals.resize(size_t(n));
  TKahanSum sumE, sumY;
  for (int i = 0; i < n; ++i) {
    s->FResiduals[size_t(i)] = y[size_t(i)] - yh[size_t(i)];
    sumE.Add(s->FResiduals[size_t(i)]);
    sumY.Add(y[size_t(i)]);
  }
  // Near 0 when the design matrix contains a constant column; without one it can differ from 0.
  s->FMean = sumE.Sum() / n;
  TKahanSum var, ssTot, ssRes, ssEst;
  const double yMean = sumY.Sum() / n;
  s->FMin = s->FMax = s->FResiduals[0];
  double ssErr = 0;
  for (int i = 0; i < n; ++i) {
    const double e = s->FResiduals[size_t(i)];
    var.Add((e - s->FMean) * (e - s->FMean));
    s->FMin = std::min(s->FMin, e);
    s->FMax = std::max(s->FMax, e);
    ssErr += e * e;
    ssTot.Add((y[size_t(i)] - yMean) * (y[size_t(i)] - yMean));
    ssRes.Add((y[size_t(i)] - yh[size_t(i)]) * (y[size_t(i)] - yh[size_t(i)]));
    ssEst.Add((yh[size_t(i)] - yMean) * (yh[size_t(i)] - yMean));
  }
  // A constant response explains nothing: R² has no value.
  if (!(ssTot.Sum() > 0)) return nullptr;
  // Spread about the mean residual, divided by n - 1; the error variance below divides by n - p
  // instead. With 10 observations and 2 variables the divisors are 9 and 8.
  s->FVariance = var.Sum() / (n - 1);
  s->FStdDev = std::sqrt(s->FVariance);
  s->FNrOfVariables = p;
  s->FSS_Err = ssErr;
  s->FEstimatedVariance = ssErr / (n - p);
  s->FSS_total = ssTot.Sum();
  s->FSS_Resid = ssRes.Sum();
  s->FSS_Estim = ssEst.Sum();
  s->FR_Squared = 1 - s->FSS_Resid / s->FSS_total;
  // Charges for extra variables: with sums 2 and 10, n = 10 and p = 2, R² is 0.8 and the corrected
  // value is 1 - 0.25 / 1.111 = 0.775.
  s->FCorrected_R_Squared = 1 - (s->FSS_Resid / (n - p)) / (s->FSS_total / (n - 1));
  return s;
}

// The diagonal elements are the variances of the coefficients; the parameter table takes its
// standard errors from them.
double TRegression_ResidualStats::CovarMat(int i, int j) const {
  return FEstimatedVariance * FOwningRegression->SysTTimesSysInv(i, j);
}

double TRegression_ResidualStats::CalcCriticalTOneSided(double AAlpha) const {
  return StudentTQuantile(1 - AAlpha, double(FResiduals.size()) - FNrOfVariables);
}

// Half of AAlpha goes to each tail: 0.05 looks up 0.975 here and 0.95 in the one-sided form.
double TRegression_ResidualStats::CalcCriticalTTwoSided(double AAlpha) const {
  return StudentTQuantile(1 - AAlpha / 2, double(FResiduals.size()) - FNrOfVariables);
}

// With 16 residuals, mean 0.5 and standard deviation 1, testing against 0 gives 4 * 0.5 / 1 = 2.
double TRegression_ResidualStats::CalcTTestValue(double AAssumedMean) const {
  if (!(FStdDev > 0)) return kNaN;
  return std::sqrt(double(FResiduals.size())) * (FMean - AAssumedMean) / FStdDev;
}

// True means that the mean differs significantly from zero. A NaN test value compares false.
bool TRegression_ResidualStats::TestMeanZero(double AAlpha) const {
  return std::fabs(CalcTTestValue(0)) > CalcCriticalTTwoSided(AAlpha);
}

// --- classified chi-square -----------------------------------------------------------------------

std::unique_ptr<TRegression_ClassifiedChiSquareStats> TRegression_ClassifiedChiSquareStats::CreateFromResidualStats(
    const TRegression_ResidualStats& rs, int ABinCount) {
  if (ABinCount < 1 || !(rs.StdDev() > 0)) return nullptr;
  auto c = std::unique_ptr<TRegression_ClassifiedChiSquareStats>(new TRegression_ClassifiedChiSquareStats);
  const int B = ABinCount;
  const double n = double(rs.Residuals().size());
  c->FBinCount = B;
  // With a negative minimum and a positive maximum the factor moves both ends slightly outwards:
  // -2 becomes -2.002 and 3 becomes 3.003.
  c->FBinsMin = rs.Min() * 1.001;
  c->FBinsMax = rs.Max() * 1.001;
  c->FBinWidth = (c->FBinsMax - c->FBinsMin) / B;
  if (!(c->FBinWidth > 0)) return nullptr;
  c->FErrorBins.assign(size_t(B), 0);
  c->FDistriBins.assign(size_t(B), 0.0);
  const double w = c->FBinWidth;
  auto phi = [&](double v) { return NormalCDF((v - rs.Mean()) / rs.StdDev()); };
  // Expected counts of the inner bins, k counting from 1; the two outer bins follow separately.
  for (int k = 2; k <= B - 1; ++k)
    c->FDistriBins[size_t(k - 1)] = n * (phi(c->FBinsMin + k * w) - phi(c->FBinsMin + (k - 1) * w));
  // The first bin takes the whole lower tail and the last one the whole upper tail, so with two or
  // more bins the expected counts add up to n.
  c->FDistriBins[0] = n * phi(c->FBinsMin + w);
  c->FDistriBins[size_t(B - 1)] = n * (1 - phi(c->FBinsMin + (B - 1) * w));
  for (double e : rs.Residuals()) {
    // With a lower end of -2 and width 0.5, a residual of 0.3 gives trunc(4.6) + 1 = bin 5, which
    // spans 0 to 0.5. The limits are applied while the value is still a double, before the cast.
    const double pos = std::trunc((e - c->FBinsMin) / w) + 1;
    const int k = pos < 1 ? 1 : pos > B ? B : int(pos);
    ++c->FErrorBins[size_t(k - 1)];
  }
  double chi = 0;
  for (int k = 0; k < B; ++k) {
    const double ex = c->FDistriBins[size_t(k)];
    // A bin with an expected count of 0 is passed over, as it would divide by zero.
    if (ex != 0) chi += (ex - c->FErrorBins[size_t(k)]) * (ex - c->FErrorBins[size_t(k)]) / ex;
  }
  c->FChiSquare = chi;
  return c;
}

// k counts from 1, and the result is lower end, middle and upper end: with a minimum of -2 and
// width 0.5, bin 5 gives 0, 0.25 and 0.5.
TBinRecord TRegression_ClassifiedChiSquareStats::GetBinRecord(int k) const {
  return {FBinsMin + (k - 1) * FBinWidth, FBinsMin + (k - 0.5) * FBinWidth, FBinsMin + k * FBinWidth};
}

double TRegression_ClassifiedChiSquareStats::CalcCriticalChiSquare(double AAlpha) const {
  // Three degrees of freedom go to the total count, the mean and the standard deviation: 8 bins
  // leave 5. At least 1 is kept, because the quantile gives 0 below that.
  return ChiSquareQuantile(1 - AAlpha, std::max(1, FBinCount - 3));
}

// --- prediction statistics, parameter table, analysis of variance ------------------------------

std::unique_ptr<TRegression_PredictionStats> TRegression_PredictionStats::CreateFromRegression(
    TRegression& ARegression) {
  const TRegression_ResidualStats* rs = ARegression.ResidualStatistic();
  // These statistics cannot exist without an error variance, so degenerate data raises here,
  // whereas the residual accessor returns null.
  if (!rs) throw EQuarloError::CreateRes(kMsgNoResidualStatistics);
  auto s = std::unique_ptr<TRegression_PredictionStats>(new TRegression_PredictionStats);
  const int n = ARegression.NrOfObservations();
  s->FResidualDOF = n - ARegression.NrOfVariables();
  const double s2 = rs->EstimatedVariance();
  for (TRegVector* v : {&s->MeanPredictionVariances, &s->MeanPredictionErrors, &s->SinglePredictionVariances,
                        &s->SinglePredictionErrors})
    v->resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    // Variance of the fitted mean at row i. With s2 = 4 and leverage 0.25 it is 1; a single new
    // observation adds s2 and has 5, so its error is about 2.24.
    const double mv = s2 * ARegression.RowLeverage(i);
    s->MeanPredictionVariances[size_t(i)] = mv;
    s->MeanPredictionErrors[size_t(i)] = std::sqrt(mv);
    s->SinglePredictionVariances[size_t(i)] = mv + s2;
    s->SinglePredictionErrors[size_t(i)] = std::sqrt(mv + s2);
  }
  return s;
}

void TRegression_PredictionStats::CalcMeanPredictionConfidenceBand(double c, TRegVector& ABands) const {
  const double t = StudentTQuantile((c + 1) / 2, FResidualDOF);
  ABands.resize(MeanPredictionErrors.size());
  for (size_t i = 0; i < ABands.size(); ++i) ABands[i] = MeanPredictionErrors[i] * t;
}

void TRegression_PredictionStats::CalcSinglePredictionConfidenceBand(double c, TRegVector& ABands) const {
  const double t = StudentTQuantile((c + 1) / 2, FResidualDOF);
  ABands.resize(SinglePredictionErrors.size());
  for (size_t i = 0; i < ABands.size(); ++i) ABands[i] = SinglePredictionErrors[i] * t;
}

std::unique_ptr<TRegression_ParameterTable> TRegression_ParameterTable::CreateFromRegression(
    TRegression& ARegression) {
  const TRegression_ResidualStats* rs = ARegression.ResidualStatistic();
  if (!rs) throw EQuarloError::CreateRes(kMsgNoResidualStatistics);
  auto t = std::unique_ptr<TRegression_ParameterTable>(new TRegression_ParameterTable);
  const int p = ARegression.NrOfVariables();
  const double dof = ARegression.NrOfObservations() - p;
  for (int j = 0; j < p; ++j) {
    const double b = ARegression.Coefficients()[size_t(j)];
    const double se = std::sqrt(rs->CovarMat(j, j));
    // A standard error of 0 leaves the t value undefined; the NaN carries over to the p-value.
    const double ts = se > 0 ? b / se : kNaN;
    t->Estimates.push_back(b);
    t->StandardErrors.push_back(se);
    t->TStatistics.push_back(ts);
    // Two-sided, hence the absolute value and the factor 2: t = 0 gives 2 * (1 - 0.5) = 1.
    t->PValues.push_back(std::isnan(ts) ? kNaN : 2 * (1 - StudentTCDF(std::fabs(ts), dof)));
  }
  return t;
}

std::unique_ptr<TRegression_ANOVA> TRegression_ANOVA::CreateFromRegression(TRegression& ARegression) {
  const TRegression_ResidualStats* rs = ARegression.ResidualStatistic();
  // A single variable leaves the model no degree of freedom, so there is no table; unlike the two
  // tables above, this one answers degenerate data with null.
  if (!rs || ARegression.NrOfVariables() < 2) return nullptr;
  auto a = std::unique_ptr<TRegression_ANOVA>(new TRegression_ANOVA);
  a->SumOfSquare_Model = rs->SS_Estim();
  a->SumOfSquare_Errors = rs->SS_Resid();
  a->SumOfSquare_Total = rs->SS_total();
  // One variable is counted as the constant term: 10 observations with 3 variables give 2 + 7 = 9.
  a->DOF_Model = ARegression.NrOfVariables() - 1;
  a->DOF_Errors = ARegression.NrOfObservations() - ARegression.NrOfVariables();
  a->DOF_Total = ARegression.NrOfObservations() - 1;
  return a;
}

// The upper tail: the probability of an F at least this large when the model explains nothing.
double TRegression_ANOVA::PValue() const { return 1 - FisherFCDF(FStatistic(), DOF_Model, DOF_Errors); }

// AProbability is the cumulative probability, so a 5 percent test passes 0.95, unlike the methods
// that take AAlpha.
double TRegression_ANOVA::CalcCriticalFValue(double AProbability) const {
  return FisherFQuantile(AProbability, DOF_Model, DOF_Errors);
}
