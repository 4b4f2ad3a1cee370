#include "base/Ext_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/NumberText.h"

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Student quantiles by degrees of freedom (rows 3 .. 20, then 25, 30, 40, 60).
struct TStudentRow {
  int dof;
  TAlphaResults t;
};
const TStudentRow kStudent[] = {
    {3, {1.25, 1.64, 2.35, 3.18, 3.45, 4.54}},  {4, {1.19, 1.53, 2.13, 2.78, 3.02, 3.75}},
    {5, {1.16, 1.48, 2.01, 2.57, 2.74, 3.36}},  {6, {1.13, 1.44, 1.94, 2.45, 2.63, 3.14}},
    {7, {1.12, 1.41, 1.90, 2.37, 2.54, 3.00}},  {8, {1.11, 1.40, 1.86, 2.31, 2.49, 2.90}},
    {9, {1.10, 1.38, 1.83, 2.26, 2.44, 2.82}},  {10, {1.10, 1.37, 1.81, 2.23, 2.40, 2.76}},
    {11, {1.09, 1.36, 1.80, 2.20, 2.36, 2.72}}, {12, {1.08, 1.36, 1.78, 2.18, 2.33, 2.68}},
    {13, {1.08, 1.35, 1.77, 2.16, 2.30, 2.65}}, {14, {1.08, 1.34, 1.76, 2.15, 2.28, 2.62}},
    {15, {1.07, 1.34, 1.75, 2.13, 2.27, 2.60}}, {16, {1.07, 1.34, 1.75, 2.12, 2.26, 2.58}},
    {17, {1.07, 1.33, 1.74, 2.11, 2.25, 2.57}}, {18, {1.07, 1.33, 1.73, 2.10, 2.24, 2.55}},
    {19, {1.07, 1.33, 1.73, 2.09, 2.23, 2.54}}, {20, {1.06, 1.32, 1.72, 2.09, 2.22, 2.53}},
    {25, {1.06, 1.32, 1.71, 2.06, 2.19, 2.49}}, {30, {1.05, 1.31, 1.70, 2.04, 2.17, 2.46}},
    {40, {1.05, 1.30, 1.68, 2.02, 2.14, 2.42}}, {60, {1.05, 1.30, 1.67, 2.00, 2.12, 2.39}},
};

// Outlier criterion by number of values, 3 .. 50.
const double kGostCriterion[48] = {
    1.41, 1.71, 1.92, 2.07, 2.18, 2.27, 2.35, 2.41, 2.47, 2.52, 2.56, 2.60, 2.64, 2.67, 2.70, 2.73,
    2.75, 2.78, 2.80, 2.82, 2.84, 2.86, 2.88, 2.90, 2.91, 2.93, 2.94, 2.96, 2.97, 2.98, 3.00, 3.01,
    3.02, 3.03, 3.04, 3.05, 3.06, 3.07, 3.08, 3.09, 3.10, 3.11, 3.12, 3.13, 3.14, 3.14, 3.15, 3.16};

const TAlphaResults& StudentRow(int n) {
  int dof;
  if (n <= 4) dof = 3;
  else if (n <= 21) dof = n - 1;
  else if (n <= 25) dof = 20;
  else if (n <= 30) dof = 25;
  else if (n <= 40) dof = 30;
  else if (n <= 60) dof = 40;
  else dof = 60;
  for (const TStudentRow& r : kStudent)
    if (r.dof == dof) return r.t;
  return kStudent[0].t;
}

void AlphaPass(int n, double mean, double v, TAlphaResults& pAlpha, TAlphaResults& yg,
               TAlphaResults& groundX) {
  const TAlphaResults& t = StudentRow(n);
  for (int k = 0; k < 6; ++k) {
    pAlpha[k] = t[k] * v / std::sqrt(double(n));
    yg[k] = 1 / (1 + pAlpha[k]);
    groundX[k] = mean / yg[k];
  }
}

double KahanSum(const TQX_ValueArray& values) {
  double sum = 0;
  double c = 0;
  for (double x : values) {
    const double y = x - c;
    const double t = sum + y;
    c = (t - sum) - y;
    sum = t;
  }
  return sum;
}

struct TBasic {
  double min = 0, max = 0, sum = 0, mean = 0, median = 0, stdDev = 0, variance = 0, coefficient = 0;
};

// Minimum, maximum and sum; false when a value is not finite.
bool BasicRange(const TQX_ValueArray& values, TBasic& b) {
  b.min = values[0];
  b.max = values[0];
  for (double x : values) {
    b.min = std::min(b.min, x);
    b.max = std::max(b.max, x);
  }
  b.sum = KahanSum(values);
  return std::isfinite(b.min) && std::isfinite(b.max);
}

// Mean, sample deviation (0 for one value), median, variance, coefficient. False when a
// result cannot be computed (overflow or a value that is no number).
bool BasicMoments(const TQX_ValueArray& values, TBasic& b) {
  const int n = int(values.size());
  b.mean = b.sum / n;
  if (!std::isfinite(b.mean)) return false;
  double squares = 0;
  for (double x : values) squares += (x - b.mean) * (x - b.mean);
  b.variance = n > 1 ? squares / (n - 1) : 0;
  b.stdDev = std::sqrt(b.variance);
  b.median = MedianOfValues(values);
  if (!std::isfinite(b.variance) || !std::isfinite(b.median)) return false;
  b.coefficient = CompareFloatNaN(b.mean, 0) != 0 ? b.stdDev / b.mean : 0;
  return std::isfinite(b.coefficient);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Summary statistics

void TSummaryStatisticResults::ResetValues() {
  const TSummaryStatisticOptions options = StatisticOptions;
  *this = TSummaryStatisticResults();
  StatisticOptions = options;
}

QString TSummaryStatisticResults::GetCalculatedValue(const QString& op) const {
  const QString o = op.toUpper();
  if (o == QLatin1String("MIN")) return FloatToStrGeneralDot(Res_Min);
  if (o == QLatin1String("MAX")) return FloatToStrGeneralDot(Res_Max);
  if (o == QLatin1String("SUM")) return FloatToStrGeneralDot(Res_Sum);
  if (o == QLatin1String("COUNT")) return FloatToStrGeneralDot(Res_Count);
  if (o == QLatin1String("MEAN")) return FloatToStrGeneralDot(Res_Mean);
  if (o == QLatin1String("STDDEV")) return FloatToStrGeneralDot(Res_StdDev);
  if (o == QLatin1String("VARIANCE")) return FloatToStrGeneralDot(Res_Variance);
  if (o == QLatin1String("VARIANCECOEFF")) return FloatToStrGeneralDot(Res_VarianceCoefficient);
  return {};
}

int CompareFloatNaN(double a, double b, double epsilon) {
  const bool na = std::isnan(a);
  const bool nb = std::isnan(b);
  if (na && nb) return 0;
  if (na) return -1;
  if (nb) return 1;
  const double tol = epsilon != 0 ? epsilon : std::max(1e-12, 1e-12 * std::min(std::fabs(a), std::fabs(b)));
  if (std::fabs(a - b) <= tol) return 0;
  return a < b ? -1 : 1;
}

void CalculateSummaryStatistic(const TQX_ValueArray& values, TSummaryStatisticResults& r) {
  const int n = int(values.size());
  if (n == 0) return;
  TBasic b;
  r.Res_Count = n;
  const bool finite = BasicRange(values, b);
  r.Res_Min = b.min;
  r.Res_Max = b.max;
  r.Res_Sum = b.sum;
  if (!finite || !BasicMoments(values, b)) {
    r.HasException = true;
    return;
  }
  r.Res_Mean = b.mean;
  r.Res_StdDev = b.stdDev;
  r.Res_Median = b.median;
  if (n > 1) {
    r.Res_Variance = b.variance;
    r.Res_VarianceCoefficient = b.coefficient;
    if (r.StatisticOptions & tsumsto_alphastatistic)
      AlphaPass(n, r.Res_Mean, r.Res_VarianceCoefficient, r.Res_PAlpha, r.Res_Yg, r.Res_GroundX);
  }

  if (r.StatisticOptions & tsumsto_WeightedAvarage) {
    if (r.StatisticOptions & tsumsto_NormiereWeightedAvarage) NormalizeValues(r.WeightedAvarageX, n);
    if (r.WeightedAvarageX.size() < n) {
      r.HasException = true;  // no X position for every value
    } else {
      r.Res_WeightedAvarage = WeightedAverageByX(values, r.WeightedAvarageX, n);
      if (!std::isfinite(r.Res_WeightedAvarage)) r.HasException = true;
    }
  }

  if (!(r.StatisticOptions & tsumsto_confidence_gost)) return;
  if (n <= 2) {
    r.ResConf_Count = r.Res_Count;
    r.ResConf_Min = r.Res_Min;
    r.ResConf_Max = r.Res_Max;
    r.ResConf_Sum = r.Res_Sum;
    r.ResConf_Mean = r.Res_Mean;
    r.ResConf_Median = r.Res_Median;
    r.ResConf_StdDev = r.Res_StdDev;
    r.ResConf_Variance = r.Res_Variance;
    r.ResConf_VarianceCoefficient = r.Res_VarianceCoefficient;
    r.ResConf_PAlpha = r.Res_PAlpha;
    r.ResConf_Yg = r.Res_Yg;
    r.ResConf_GroundX = r.Res_GroundX;
    return;
  }
  const double nu = n > 50 ? 3.16 : kGostCriterion[n - 3];
  TQX_ValueArray kept;
  for (int i = 0; i < n; ++i) {
    if (std::fabs(r.Res_Mean - values[i]) > nu * r.Res_StdDev) r.RemovedConfidenceValues.append(i);
    else kept.append(values[i]);
  }
  r.ResConf_Count = int(kept.size());
  if (kept.isEmpty()) return;
  TBasic c;
  BasicRange(kept, c);
  r.ResConf_Min = c.min;
  r.ResConf_Max = c.max;
  r.ResConf_Sum = c.sum;
  if (!BasicMoments(kept, c)) {
    r.HasException = true;
    return;
  }
  r.ResConf_Mean = c.mean;
  r.ResConf_StdDev = c.stdDev;
  r.ResConf_Median = c.median;
  r.ResConf_Variance = c.variance;
  r.ResConf_VarianceCoefficient = c.coefficient;
  AlphaPass(int(kept.size()), c.mean, c.coefficient, r.ResConf_PAlpha, r.ResConf_Yg, r.ResConf_GroundX);
}

double MinValueWithIndex(const TQX_ValueArray& values, int& index) {
  index = -1;
  if (values.isEmpty()) return kNaN;
  index = 0;
  // NaN-aware order: a NaN is below every number, so the answer does not depend on where
  // a NaN stands; a later value equal within the tolerance does not replace the first.
  for (int i = 1; i < values.size(); ++i)
    if (CompareFloatNaN(values[i], values[index]) < 0) index = i;
  return values[index];
}

double MaxValueWithIndex(const TQX_ValueArray& values, int& index) {
  index = -1;
  if (values.isEmpty()) return kNaN;
  index = 0;
  for (int i = 1; i < values.size(); ++i)
    if (CompareFloatNaN(values[i], values[index]) > 0) index = i;
  return values[index];
}

int CountEqualValues(const TQX_ValueArray& values, double x) {
  return int(std::count_if(values.begin(), values.end(),
                           [x](double v) { return CompareFloatNaN(v, x) == 0; }));
}

double MedianOfValues(const TQX_ValueArray& values) {
  // The median is taken over the numbers only: a NaN is no value (the real-number
  // collection refuses it), so {1, NaN, 3} gives 2 and {NaN} gives 0.
  TQX_ValueArray copy;
  copy.reserve(values.size());
  for (double v : values)
    if (!std::isnan(v)) copy.append(v);
  return copy.isEmpty() ? 0 : MedianSorted(copy, int(copy.size()) - 1);
}

double MedianSorted(TQX_ValueArray& values, int high) {
  high = std::min(high, int(values.size()) - 1);
  if (high < 0) return 0;
  std::sort(values.begin(), values.begin() + high + 1,
            [](double a, double b) { return std::isnan(a) ? !std::isnan(b) : a < b; });
  const int n = high + 1;
  if (n % 2 == 1) return values[n / 2];
  return (values[n / 2 - 1] + values[n / 2]) / 2;
}

void NormalizeValues(TQX_ValueArray& x, int n) {
  n = std::min(n, int(x.size()));
  if (n <= 1) return;
  const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
  const double mn = *lo;
  const double mx = *hi;
  if (mn == mx) return;
  for (int i = 0; i < n; ++i) x[i] = (x[i] - mn) / (mx - mn);
}

double WeightedAverageByX(const TQX_ValueArray& v, const TQX_ValueArray& x, int n) {
  n = std::min({n, int(v.size()), int(x.size())});
  if (n <= 0) return 0;
  if (n == 1) return v[0];
  if (n == 2) return (v[0] + v[1]) / 2;
  if (x[n - 1] == x[0]) return KahanSum(v.mid(0, n)) / n;
  const auto [lo, hi] = std::minmax_element(v.begin(), v.begin() + n);
  if (*lo == *hi) return *lo;
  double s = 0;
  for (int i = 0; i < n - 1; ++i) s += (v[i] + v[i + 1]) / 2 * (x[i + 1] - x[i]);
  return s / (x[n - 1] - x[0]);
}
