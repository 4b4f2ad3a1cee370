/*
 * Fits curves to points by least squares and turns the result into a curve table, bands and chart
 * texts. A CalcFit_ method goes through RunFit, which collects the points from the input table on
 * the first call and then runs the matching TCurveFit method. That method expresses its model as
 * basis columns, which FitColumns hands to LeastSquaresQR. The coefficients stay in the
 * calculator, where Evaluate, CalcFitResultTable and the text methods read them, so a fit has to
 * run first.
 */
#include "graphics/dataseq/Ext_CurveFit.h"

#include <cmath>
#include <functional>
#include <limits>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "graphics/dataseq/Ext_Regression.h"
#include "graphics/dataseq/TG_CurveVisualResults.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr quint16 kMsgTooFewPoints = 19911;
constexpr quint16 kMsgXZero = 19912;
constexpr quint16 kMsgXNotPositive = 19913;
constexpr quint16 kMsgYNotPositive = 19914;
constexpr quint16 kMsgSingular = 19915;
constexpr quint16 kMsgNoErrorDOF = 19916;

// Being noreturn, it lets the fits check their preconditions one after another without else
// branches. The fit's name goes into the message as its argument.
[[noreturn]] void Raise(quint16 msg, const char* fit) {
  throw EQuarloError::CreateResFmt(msg, {QString::fromLatin1(fit)});
}

// For 1, 2, 3 about their mean 2 this gives 1 + 0 + 1 = 2.
double SumSquaresAbout(const std::vector<double>& v, double m) {
  double s = 0;
  for (double x : v) s += (x - m) * (x - m);
  return s;
}

double Mean(const std::vector<double>& v) {
  // Without this, an empty list would divide 0 by 0 and return NaN.
  if (v.empty()) return 0;
  double s = 0;
  for (double x : v) s += x;
  return s / double(v.size());
}

// Sign text and absolute value of a later coefficient.
QString SignedTerm(double c) { return (c < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + FloatToStrGeneralDot(std::fabs(c)); }

// A number text, or empty for a value that is none.
QString NumberText(double v) { return std::isfinite(v) ? FloatToStrGeneralDot(v) : QString(); }

}  // namespace

// --- the fitter --------------------------------------------------------------------------------

void TCurveFit::Init() {
  FX.clear();
  FY.clear();
}

void TCurveFit::EnterStatValue(double x, double y) {
  FX.push_back(x);
  FY.push_back(y);
}

double TCurveFit::MeanX() const { return Mean(FX); }
double TCurveFit::MeanY() const { return Mean(FY); }

// The divisor is n - 1, the sample form: y values 1, 2, 3 give sqrt(2 / 2) = 1.
double TCurveFit::StdDevY() const {
  if (NumData() < 3) return 0;
  return std::sqrt(SumSquaresAbout(FY, MeanY()) / (NumData() - 1));
}

double TCurveFit::CorrCoeff() const {
  if (NumData() < 3) return 0;
  const double mx = MeanX(), my = MeanY();
  double sxy = 0;
  for (int i = 0; i < NumData(); ++i) sxy += (FX[size_t(i)] - mx) * (FY[size_t(i)] - my);
  const double d = std::sqrt(SumSquaresAbout(FX, mx) * SumSquaresAbout(FY, my));
  // The denominator is 0 when all x or all y are equal; the result is then 0 instead of NaN.
  return d > 0 ? sxy / d : 0;
}

namespace {

// Least squares of ty on the basis columns f(tx, k), k = 0..count-1; FitQual the coefficient
// of determination (1 for a constant response).
bool FitColumns(const std::vector<double>& tx, const std::vector<double>& ty, int count,
                const std::function<double(double, int)>& f, std::vector<double>& c, double& FitQual) {
  // One row per point and one column per basis function, so c[k] ends up as the factor of f(x, k).
  TRegMatrix X(int(tx.size()), count);
  for (int i = 0; i < int(tx.size()); ++i)
    for (int k = 0; k < count; ++k) X.At(i, k) = f(tx[size_t(i)], k);
  // Fails when the columns depend on each other, for example a line through points that share one
  // x. The coefficients become zeros of the expected count, and FitQual keeps what the caller put
  // in, which is 0 in the fits below.
  if (!LeastSquaresQR(X, ty, c)) {
    c.assign(size_t(count), 0.0);
    return false;
  }
  // The quality is measured on ty as passed in, so a fit that transforms y gets the quality of the
  // transformed values.
  const double my = Mean(ty);
  double ssRes = 0;
  for (int i = 0; i < int(tx.size()); ++i) {
    double yh = 0;
    for (int k = 0; k < count; ++k) yh += c[size_t(k)] * X.At(i, k);
    ssRes += (ty[size_t(i)] - yh) * (ty[size_t(i)] - yh);
  }
  const double ssTot = SumSquaresAbout(ty, my);
  // A residual sum of 2 against a total of 10 gives 0.8. The test avoids dividing by 0 when the
  // response is constant.
  FitQual = ssTot > 0 ? 1 - ssRes / ssTot : 1;
  return true;
}

// Basis 1, x, x², ... in ascending order, which is why coefficient 0 is the constant term in the
// fits that use it.
double Power(double x, int k) { return k == 0 ? 1 : std::pow(x, k); }

}  // namespace

void TCurveFit::CalcLinFit(double& k, double& d, double& FitQual) const {
  // The outputs are cleared before anything can raise, so a caller that catches the error finds
  // zeros and not old values.
  k = d = FitQual = 0;
  if (NumData() < 2) Raise(kMsgTooFewPoints, "CalcLinFit");
  std::vector<double> c;
  if (!FitColumns(FX, FY, 2, Power, c, FitQual)) Raise(kMsgSingular, "CalcLinFit");
  // Points (0, 1), (1, 3), (2, 5) give d = 1, k = 2 and a quality of 1.
  d = c[0];
  k = c[1];
}

void TCurveFit::CalcParabolFit(double& k0, double& k1, double& k2, double& FitQual) const {
  k0 = k1 = k2 = FitQual = 0;
  if (NumData() < 3) Raise(kMsgTooFewPoints, "CalcParabolFit");
  std::vector<double> c;
  if (!FitColumns(FX, FY, 3, Power, c, FitQual)) Raise(kMsgSingular, "CalcParabolFit");
  k0 = c[0];
  k1 = c[1];
  k2 = c[2];
}

// Unlike the other fits, dependent columns do not raise here: NearSingular is set, and the
// coefficients and the quality are 0. Too few points still raise.
void TCurveFit::CalcPolyFit(int nOrder, std::vector<double>& Coeffs, double& FitQual, bool& NearSingular) const {
  // The order is limited first because the coefficient count and the minimum number of points
  // follow from it; order 0 is fitted as a line with two coefficients.
  nOrder = std::clamp(nOrder, 1, kMaxPolynomGrade);
  Coeffs.assign(size_t(nOrder + 1), 0.0);
  FitQual = 0;
  NearSingular = false;
  if (NumData() < nOrder + 1) Raise(kMsgTooFewPoints, "CalcPolyFit");
  NearSingular = !FitColumns(FX, FY, nOrder + 1, Power, Coeffs, FitQual);
}

// y = k0 + k1 / x is linear in its coefficients, so replacing x by 1 / x in the second column is
// enough. An x of 0 must be refused before the columns are built.
void TCurveFit::CalcHyperbolFit(double& k0, double& k1, double& FitQual) const {
  k0 = k1 = FitQual = 0;
  if (NumData() < 3) Raise(kMsgTooFewPoints, "CalcHyperbolFit");
  for (double x : FX)
    if (x == 0) Raise(kMsgXZero, "CalcHyperbolFit");
  std::vector<double> c;
  if (!FitColumns(FX, FY, 2, [](double x, int k) { return k == 0 ? 1 : 1 / x; }, c, FitQual))
    Raise(kMsgSingular, "CalcHyperbolFit");
  k0 = c[0];
  k1 = c[1];
}

// y = k0 + k1 ln x, again linear in the coefficients.
void TCurveFit::CalcLogFit(double& k0, double& k1, double& FitQual) const {
  k0 = k1 = FitQual = 0;
  if (NumData() < 3) Raise(kMsgTooFewPoints, "CalcLogFit");
  for (double x : FX)
    if (!(x > 0)) Raise(kMsgXNotPositive, "CalcLogFit");
  std::vector<double> c;
  if (!FitColumns(FX, FY, 2, [](double x, int k) { return k == 0 ? 1 : std::log(x); }, c, FitQual))
    Raise(kMsgSingular, "CalcLogFit");
  k0 = c[0];
  k1 = c[1];
}

void TCurveFit::CalcExponentialFit(double& k0, double& k1, double& FitQual) const {
  k0 = k1 = FitQual = 0;
  if (NumData() < 3) Raise(kMsgTooFewPoints, "CalcExponentialFit");
  std::vector<double> ly;
  for (double y : FY) {
    if (!(y > 0)) Raise(kMsgYNotPositive, "CalcExponentialFit");
    ly.push_back(std::log(y));
  }
  std::vector<double> c;
  if (!FitColumns(FX, ly, 2, Power, c, FitQual)) Raise(kMsgSingular, "CalcExponentialFit");
  // The line was fitted to ln y = ln k0 + k1 x, so its constant goes back through exp. Values 2,
  // 2e, 2e² at x = 0, 1, 2 give k0 = 2 and k1 = 1. FitQual describes the fit of ln y, not of y.
  k0 = std::exp(c[0]);
  k1 = c[1];
}

void TCurveFit::CalcAnovaReg(int, bool, int& dfreg, int& dfres, int& dftotal, double& sse, double& ssr, double& sst,
                             double& mse, double& msr, double& F) const {
  // The line uses one degree of freedom for its slope and one for its constant: 5 points give 1 +
  // 3 = 4.
  dfreg = 1;
  dfres = NumData() - 2;
  dftotal = NumData() - 1;
  sse = ssr = sst = mse = msr = F = 0;
  // Has to precede the division by dfres further down; it refuses fewer than three points.
  if (dfres < 1) Raise(kMsgNoErrorDOF, "CalcAnovaReg");
  double k = 0, d = 0, q = 0;
  CalcLinFit(k, d, q);
  for (int i = 0; i < NumData(); ++i) {
    const double e = FY[size_t(i)] - (k * FX[size_t(i)] + d);
    sse += e * e;
  }
  sst = SumSquaresAbout(FY, MeanY());
  // The part explained by the line is taken as the remainder, so ssr + sse equals sst up to
  // rounding.
  ssr = sst - sse;
  mse = sse / dfres;
  msr = ssr / dfreg;
  // Points exactly on the line leave no error; F is then infinite, and Text_FStatistic prints
  // nothing for it.
  F = mse > 0 ? msr / mse : std::numeric_limits<double>::infinity();
}

// --- the calculator ----------------------------------------------------------------------------

TCurveFitCalculator::TCurveFitCalculator(TGClass_Table* ATable, int AFieldIndexX, int AFieldIndexY, bool UseXRange,
                                         double XStart, double XEnd)
    : FFitQuality(kNaN), FInputTable(ATable), FFieldIdx_X(AFieldIndexX), FFieldIdx_Y(AFieldIndexY),
      FUseXRange(UseXRange), FXStart(XStart), FXEnd(XEnd), FFStat(kNaN), FRedidSqrSum(kNaN), FStdErrSum(kNaN) {
  FCurveFit.Init();
}

// NaN for an index outside the list, so Evaluate yields NaN while no fit has been run.
double TCurveFitCalculator::GetResultCoeff(int AIndex) const {
  return AIndex >= 0 && AIndex < int(FResultCoeffs.size()) ? FResultCoeffs[size_t(AIndex)] : kNaN;
}

void TCurveFitCalculator::CollectData() {
  FFitError = false;
  // Set before reading, so the points are gathered once per calculator even if the analysis at the
  // end raises; later fits use the same points.
  FHasData = true;
  // With no table there are no points, and the fit that follows raises for too few of them.
  if (!FInputTable) return;
  FInputTable->SortBySingleField(0, u'N');
  for (int r = 0; r < FInputTable->RecordCount(); ++r) {
    const TGClass_Record* rec = FInputTable->GetRecord(r);
    const double x = rec->GetValueReal(FFieldIdx_X);
    double y = rec->GetValueReal(FFieldIdx_Y);
    if (std::isnan(x) || std::isnan(y)) continue;
    // Both ends of the range are included.
    if (FUseXRange && (x < FXStart || x > FXEnd)) continue;
    if (FFitType == cft_LogFit2) y = std::exp(y);
    // For this type the collector stores ln y, and points without a logarithm are left out,
    // whereas CalcExponentialFit raises for them.
    if (FFitType == cft_Exponential2) {
      if (y <= 0) continue;
      y = std::log(y);
    }
    FCurveFit.EnterStatValue(x, y);
  }
  // The straight-line analysis runs whatever curve is being fitted. It raises for one or two
  // points, or when all x are equal, and RunFit then reports that error before the fit itself
  // starts.
  if (FCurveFit.NumData() > 0)
    FCurveFit.CalcAnovaReg(1, true, Fdfreg, Fdfres, Fdftotal, FSSE, FSSR, FSST, FMSE, FMSR, FFStat);
}

// Common frame of the fits: it records type and coefficient count, makes sure the points are there
// and runs AFit. An EQuarloError becomes FFitError and its message; other exceptions pass through
// to the caller.
template <class Fit>
void TCurveFitCalculator::RunFit(TCurveFitType AType, int ACoeffCount, Fit&& AFit) {
  FResultCoeffs.clear();
  FCoeffCount = ACoeffCount;
  // Must be set before CollectData, which reads the type to decide how y is stored.
  FFitType = AType;
  // The callbacks bind references to single elements, so the list needs its full size before AFit
  // runs.
  FResultCoeffs.assign(size_t(ACoeffCount), 0.0);
  try {
    if (!FHasData) CollectData();
    AFit();
  } catch (const EQuarloError& e) {
    FFitError = true;
    FFitErrorMsg = e.Message();
  }
}

void TCurveFitCalculator::CalcFit_Linear() {
  // CalcLinFit returns the slope first; the swapped indices keep the calculator's order, with the
  // constant at 0 and the factor of x at 1.
  RunFit(cft_LinearFit, 2, [this] { FCurveFit.CalcLinFit(FResultCoeffs[1], FResultCoeffs[0], FFitQuality); });
}

void TCurveFitCalculator::CalcFit_Parabol() {
  RunFit(cft_ParabolFit, 3, [this] {
    FCurveFit.CalcParabolFit(FResultCoeffs[0], FResultCoeffs[1], FResultCoeffs[2], FFitQuality);
  });
}

void TCurveFitCalculator::CalcFit_Polynom(int AGrade) {
  // Limited in the same way as in CalcPolyFit, so that FCoeffCount agrees with the number of
  // coefficients returned.
  AGrade = std::clamp(AGrade, 1, kMaxPolynomGrade);
  RunFit(cft_PolyFit, AGrade + 1, [this, AGrade] {
    bool singular = false;
    FCurveFit.CalcPolyFit(AGrade, FResultCoeffs, FFitQuality, singular);
  });
}

void TCurveFitCalculator::CalcFit_Hyperbol() {
  RunFit(cft_HyperbolFit, 2, [this] { FCurveFit.CalcHyperbolFit(FResultCoeffs[0], FResultCoeffs[1], FFitQuality); });
}

void TCurveFitCalculator::CalcFit_Log() {
  RunFit(cft_LogFit, 2, [this] { FCurveFit.CalcLogFit(FResultCoeffs[0], FResultCoeffs[1], FFitQuality); });
}

void TCurveFitCalculator::CalcFit_Exponential() {
  RunFit(cft_Exponential, 2,
         [this] { FCurveFit.CalcExponentialFit(FResultCoeffs[0], FResultCoeffs[1], FFitQuality); });
}

void TCurveFitCalculator::CalcFit_ExponentialWithNegValues() {
  // A plain line fit; the exponential nature comes from the type, which makes CollectData store ln
  // y and Evaluate apply exp.
  RunFit(cft_Exponential2, 2, [this] { FCurveFit.CalcLinFit(FResultCoeffs[1], FResultCoeffs[0], FFitQuality); });
}

double TCurveFitCalculator::Evaluate(double x) const {
  const auto c = [this](int i) { return GetResultCoeff(i); };
  switch (FFitType) {
    case cft_LinearFit: return c(0) + c(1) * x;
    case cft_ParabolFit: return c(0) + c(1) * x + c(2) * x * x;
    case cft_PolyFit: {
      double s = 0;
      // Horner's scheme from the highest power down: 1 + 2x + 3x² at x = 2 runs 3, then 3 * 2 + 2
      // = 8, then 8 * 2 + 1 = 17.
      for (int k = FCoeffCount - 1; k >= 0; --k) s = s * x + c(k);
      return s;
    }
    case cft_HyperbolFit: return c(0) + c(1) / x;
    case cft_LogFit: return c(0) + c(1) * std::log(x);
    case cft_Exponential: return c(0) * std::exp(c(1) * x);
    // Here c(0) is still a logarithm and stays inside exp, whereas CalcExponentialFit has already
    // converted its constant for the case above.
    case cft_Exponential2: return std::exp(c(0) + c(1) * x);
    default: return kNaN;
  }
}

void TCurveFitCalculator::CalcFitResultTable(TGClass_Table* ATable, TGClass_CurveVisualResults* AVisualResults) {
  if (!ATable) return;
  // The table is emptied even when no points were collected, so no earlier curve remains.
  ATable->ClearRecords();
  const int N = FCurveFit.NumData();
  if (N == 0) return;
  const double mx = FCurveFit.MeanX();
  double sxx = 0, ssRes = 0;
  // The curve gets one record per collected point, at that point's x, in collection order.
  // GetDataX and GetDataY count from 1.
  for (int i = 1; i <= N; ++i) {
    const double x = FCurveFit.GetDataX(i);
    const double yh = Evaluate(x);
    TGClass_Record* rec = ATable->AppendRecord();
    rec->SetValueReal(0, x, 8);
    rec->SetValueRealOrNAN(1, yh, 8);
    // A point without a curve value keeps its record but stays out of both sums.
    if (!std::isnan(yh)) {
      sxx += (x - mx) * (x - mx);
      ssRes += (FCurveFit.GetDataY(i) - yh) * (FCurveFit.GetDataY(i) - yh);
    }
  }
  // Despite the member's name this is built from x: the root of the summed squared distances from
  // the mean x.
  FRedidSqrSum = std::sqrt(sxx);
  // Fewer than 3 points leave no degree of freedom for the error: no band that needs it.
  FStdErrSum = N > 2 ? std::sqrt(ssRes / (N - 2)) : kNaN;
  if (!AVisualResults) return;
  // Fewer than 3 points leave the bands without a standard error: none is drawn, and no band
  // of an earlier calculation stays.
  if (N < 3) {
    AVisualResults->ClearDisplays();
    return;
  }
  for (TGClass_CurveVisualResult* vr : AVisualResults->Results()) {
    const double L = vr->LevelValue();
    const double t = N > 2 ? StudentTQuantile(L, N - 2) : kNaN;
    std::function<double(double)> h;
    switch (vr->CalculationMode()) {
      case clm_ConfidenceVelmor: {
        // Two-sided: a level of 0.95 asks for the quantile at 0.975, about 1.96. The half-width is
        // the same at every x.
        const double z = NormalQuantile(1 - (1 - L) / 2);
        const double hv = z * FCurveFit.StdDevY() / std::sqrt(double(N));
        h = [hv](double) { return hv; };
        break;
      }
      case clm_ConfidenceBand:
        // Narrowest at the mean x, where the root is sqrt(1 / N), and wider towards both ends.
        h = [=, this](double x) { return t * FStdErrSum * std::sqrt((x - mx) * (x - mx) / sxx + 1.0 / N); };
        break;
      case clm_PredictionBand:
        // The added 1 stands for the scatter of a single observation. With 4 points the root at
        // the mean x is sqrt(1.25), about 1.12, against 0.5 for the confidence band.
        h = [=, this](double x) { return t * FStdErrSum * std::sqrt((x - mx) * (x - mx) / sxx + 1.0 / N + 1); };
        break;
      default: h = [](double) { return 0.0; };
    }
    // A null pointer marks a side that is not shown; its table is neither cleared nor filled.
    TGClass_Table* hi = vr->ShowHighBand() ? vr->TABLE_HighBand() : nullptr;
    TGClass_Table* lo = vr->ShowLowBand() ? vr->TABLE_LowBand() : nullptr;
    if (hi) hi->ClearRecords();
    if (lo) lo->ClearRecords();
    for (int r = 0; r < ATable->RecordCount(); ++r) {
      const double x = ATable->GetRecord(r)->GetValueReal(0);
      const double y = ATable->GetRecord(r)->GetValueReal(1);
      const double hw = h(x);
      // A half-width that is not finite, as when all x are equal and sxx is 0, yields no band
      // record instead of a false one.
      if (!std::isfinite(hw) || std::isnan(y)) continue;
      if (hi) {
        TGClass_Record* rec = hi->AppendRecord();
        rec->SetValueReal(0, x, 8);
        rec->SetValueReal(1, y + hw, 8);
      }
      if (lo) {
        TGClass_Record* rec = lo->AppendRecord();
        rec->SetValueReal(0, x, 8);
        rec->SetValueReal(1, y - hw, 8);
      }
    }
  }
}

QString TCurveFitCalculator::Text_Formula() const {
  // The error text takes the formula's place, so a chart shows why there is no curve.
  if (FFitError) return FFitErrorMsg;
  const auto c = [this](int i) { return GetResultCoeff(i); };
  const QString y = QStringLiteral("y = ");
  switch (FFitType) {
    case cft_LinearFit: return y + FloatToStrGeneralDot(c(1)) + u'x' + SignedTerm(c(0));
    case cft_ParabolFit:
      return y + FloatToStrGeneralDot(c(2)) + QStringLiteral("x²") + SignedTerm(c(1)) + u'x' + SignedTerm(c(0));
    case cft_PolyFit: {
      const int g = FCoeffCount - 1;
      // Grade 1 is printed as a line, because the general form below would write c(1) twice, once
      // as x^1 and once as x.
      if (g < 2) return y + FloatToStrGeneralDot(c(1)) + u'x' + SignedTerm(c(0));
      QString s = y + FloatToStrGeneralDot(c(g)) + QStringLiteral("x^") + QString::number(g);
      // Grade 3 prints x^3 before the loop, x^2 inside it, and the x term and constant after it.
      for (int k = g - 1; k >= 2; --k) s += SignedTerm(c(k)) + QStringLiteral("x^") + QString::number(k);
      return s + SignedTerm(c(1)) + u'x' + SignedTerm(c(0));
    }
    case cft_HyperbolFit: return y + FloatToStrGeneralDot(c(1)) + QStringLiteral("/x") + SignedTerm(c(0));
    case cft_LogFit: return y + FloatToStrGeneralDot(c(1)) + QStringLiteral(" * ln(x)") + SignedTerm(c(0));
    case cft_Exponential: return y + FloatToStrGeneralDot(c(0)) + QStringLiteral(" e^") + FloatToStrGeneralDot(c(1)) + u'x';
    default: return {};
  }
}

// The coefficient measures the linear relation of the collected points, whichever curve was
// fitted.
QString TCurveFitCalculator::Text_CorrCoeff() const {
  if (FFitError) return {};
  return ResStr(8467) + QStringLiteral(" = ") + NumberText(FCurveFit.CorrCoeff());
}

QString TCurveFitCalculator::Text_FitQuality() const {
  // The quality starts as NaN, so no text appears before a fit has succeeded.
  if (FFitError || !std::isfinite(FFitQuality)) return {};
  return QStringLiteral("Fit = ") + NumberText(FFitQuality);
}

// F comes from the straight-line analysis in CollectData, also when another curve was fitted.
QString TCurveFitCalculator::Text_FStatistic() const {
  if (FFitError || !std::isfinite(FFStat)) return {};
  return ResStr(8545) + QStringLiteral(" = ") + NumberText(FFStat);
}
