#pragma once
// The least-squares engine of the time lines: an ordinary multiple linear regression of a
// response on a design matrix, with residual statistics, a classified chi-square test of the
// residuals, prediction variances and bands, a parameter table and an analysis of variance;
// and the distribution functions and quantiles those need.
//
// The fit solves the design matrix itself by a Householder QR decomposition with column
// pivoting, never the normal equations, so ill-conditioned data keep their digits; a design
// whose numerical rank is below its column count is NearSingular and gets no coefficients.
// Degenerate input (no residual degree of freedom, one observation, a constant response) is
// found by its counts and values before any division: the residual statistics are then
// unavailable, and everything that needs them says so.
//
// All matrix work of the system's regressions and curve fits lives in Ext_Regression.cpp.
// Vectors here are 0-based.

#include <QString>
#include <memory>
#include <vector>

using TRegVector = std::vector<double>;

// A dense matrix, stored column by column.
class TRegMatrix {
 public:
  TRegMatrix() = default;
  TRegMatrix(int ARows, int ACols) { Resize(ARows, ACols); }
  void Resize(int ARows, int ACols);
  int Rows() const { return FRows; }
  int Cols() const { return FCols; }
  double& At(int ARow, int ACol) { return FData[size_t(ACol) * size_t(FRows) + size_t(ARow)]; }
  double At(int ARow, int ACol) const { return FData[size_t(ACol) * size_t(FRows) + size_t(ARow)]; }
  const double* Data() const { return FData.data(); }

 private:
  int FRows = 0, FCols = 0;
  std::vector<double> FData;
};

// Least squares of y on the columns of X by pivoted QR: the coefficients, or false (and b
// empty) when the numerical rank is below the column count.
bool LeastSquaresQR(const TRegMatrix& X, const TRegVector& y, TRegVector& b);

// Distribution functions and their quantiles. A quantile is found by bracketing and
// bisection until the distribution function at it lies within 1e-8 of the probability; a
// probability outside (0, 1) or fewer than 1 degree of freedom gives 0.
double NormalCDF(double z);
double StudentTCDF(double t, double dof);
double FisherFCDF(double f, double dof1, double dof2);
double ChiSquareCDF(double x, double dof);
double NormalQuantile(double p);
double StudentTQuantile(double p, double dof);
double FisherFQuantile(double p, double dof1, double dof2);
double ChiSquareQuantile(double p, double dof);

class TRegression;
class TRegression_ResidualStats;

struct TBinRecord {
  double Left = 0, Center = 0, Right = 0;
};

class TRegression_ClassifiedChiSquareStats {
 public:
  // Nothing for fewer than 1 class or a residual standard deviation of 0.
  static std::unique_ptr<TRegression_ClassifiedChiSquareStats> CreateFromResidualStats(
      const TRegression_ResidualStats& AStats, int ABinCount);
  int BinCount() const { return FBinCount; }
  double BinWidth() const { return FBinWidth; }
  const std::vector<int>& ErrorBins() const { return FErrorBins; }
  const TRegVector& DistriBins() const { return FDistriBins; }
  double ChiSquare() const { return FChiSquare; }
  // Class AIndex, 1-based.
  TBinRecord GetBinRecord(int AIndex) const;
  // The chi-square quantile at 1 - alpha with BinCount - 3 degrees of freedom (mean and
  // deviation estimated), at least 1.
  double CalcCriticalChiSquare(double AAlpha) const;

 private:
  int FBinCount = 0;
  double FBinWidth = 0, FBinsMin = 0, FBinsMax = 0, FChiSquare = 0;
  std::vector<int> FErrorBins;
  TRegVector FDistriBins;
};

class TRegression_ResidualStats {
 public:
  // Nothing for degenerate input (see the file comment).
  static std::unique_ptr<TRegression_ResidualStats> CreateFromRegression(const TRegression& ARegression);
  const TRegVector& Residuals() const { return FResiduals; }
  double Mean() const { return FMean; }
  double Variance() const { return FVariance; }
  double StdDev() const { return FStdDev; }
  double Min() const { return FMin; }
  double Max() const { return FMax; }
  double SS_Err() const { return FSS_Err; }
  double EstimatedVariance() const { return FEstimatedVariance; }
  double SS_total() const { return FSS_total; }
  double SS_Resid() const { return FSS_Resid; }
  double SS_Estim() const { return FSS_Estim; }
  double R_Squared() const { return FR_Squared; }
  double Corrected_R_Squared() const { return FCorrected_R_Squared; }
  // Element (i, j) of the covariance matrix of the coefficients, s² (XᵀX)⁻¹.
  double CovarMat(int i, int j) const;
  int NrOfVariables() const { return FNrOfVariables; }

  // Here the argument is the significance level alpha, for example 0.05.
  double CalcCriticalTOneSided(double AAlpha) const;
  double CalcCriticalTTwoSided(double AAlpha) const;
  double CalcTTestValue(double AAssumedMean) const;
  bool TestMeanZero(double AAlpha) const;
  std::unique_ptr<TRegression_ClassifiedChiSquareStats> CreateChiSquareStats(int ABinNum) const {
    return TRegression_ClassifiedChiSquareStats::CreateFromResidualStats(*this, ABinNum);
  }

 private:
  const TRegression* FOwningRegression = nullptr;
  TRegVector FResiduals;
  double FMean = 0, FVariance = 0, FStdDev = 0, FMin = 0, FMax = 0, FSS_Err = 0, FEstimatedVariance = 0,
         FSS_total = 0, FSS_Resid = 0, FSS_Estim = 0, FR_Squared = 0, FCorrected_R_Squared = 0;
  int FNrOfVariables = 0;
};

class TRegression_PredictionStats {
 public:
  // Raises EQuarloError when the regression has no residual statistics.
  static std::unique_ptr<TRegression_PredictionStats> CreateFromRegression(TRegression& ARegression);
  TRegVector MeanPredictionVariances, MeanPredictionErrors, SinglePredictionVariances, SinglePredictionErrors;
  // Here the argument is a confidence level, for example 0.95; one half-width per row.
  void CalcMeanPredictionConfidenceBand(double AConfidenceLevel, TRegVector& ABands) const;
  void CalcSinglePredictionConfidenceBand(double AConfidenceLevel, TRegVector& ABands) const;

 private:
  int FResidualDOF = 0;
};

class TRegression_ParameterTable {
 public:
  // Raises EQuarloError when the regression has no residual statistics.
  static std::unique_ptr<TRegression_ParameterTable> CreateFromRegression(TRegression& ARegression);
  TRegVector Estimates, StandardErrors, TStatistics, PValues;
};

class TRegression_ANOVA {
 public:
  // Nothing without residual statistics or without a free variable (DOF_Model 0).
  static std::unique_ptr<TRegression_ANOVA> CreateFromRegression(TRegression& ARegression);
  int DOF_Model = 0, DOF_Errors = 0, DOF_Total = 0;
  double SumOfSquare_Model = 0, SumOfSquare_Errors = 0, SumOfSquare_Total = 0;
  double MeanSquare_Model() const { return SumOfSquare_Model / DOF_Model; }
  double MeanSquare_Errors() const { return SumOfSquare_Errors / DOF_Errors; }
  double MeanSquare_Total() const { return SumOfSquare_Total / DOF_Total; }
  double FStatistic() const { return MeanSquare_Model() / MeanSquare_Errors(); }
  double PValue() const;
  double CalcCriticalFValue(double AProbability) const;
};

class TRegression {
 public:
  ~TRegression();
  // Always a new regression; test NearSingular before reading the coefficients. The design
  // matrix is copied into the decomposition.
  static std::unique_ptr<TRegression> CreateCustomRegression(const TRegMatrix& ADesignMatrix, const TRegVector& AResponse,
                                                             bool AConstantTerm);

  const TRegMatrix& DesignMatrix() const { return FDesignMatrix; }
  const TRegVector& Response() const { return FResponse; }
  bool ConstantTerm() const { return FConstantTerm; }
  int NrOfObservations() const { return FDesignMatrix.Rows(); }
  int NrOfVariables() const { return FDesignMatrix.Cols(); }
  int NrOfFreeVariables() const { return FConstantTerm ? NrOfVariables() - 1 : NrOfVariables(); }
  // The numerical rank of the design matrix found by the decomposition.
  int Rank() const { return FRank; }
  bool NearSingular() const { return FNearSingular; }
  const TRegVector& Coefficients() const { return FCoefficients; }
  const TRegVector& Prediction() const { return FPrediction; }
  // Element (i, j) of (XᵀX)⁻¹, from the decomposition.
  double SysTTimesSysInv(int i, int j) const;
  // xᵀ (XᵀX)⁻¹ x for row i of the design matrix.
  double RowLeverage(int ARow) const;

  // Computed on first read; nothing while the computation yields nothing.
  TRegression_ResidualStats* ResidualStatistic();
  bool ResidualStatisticAvail() { return ResidualStatistic() != nullptr; }
  TRegression_PredictionStats* PredictionStatistic();
  TRegression_ParameterTable* ParameterTable();
  TRegression_ANOVA* AnovaTable();

 private:
  TRegression() = default;
  struct TDecomposition;
  TRegMatrix FDesignMatrix;
  TRegVector FResponse, FCoefficients, FPrediction;
  bool FConstantTerm = false;
  bool FNearSingular = false;
  int FRank = 0;
  std::unique_ptr<TDecomposition> FQR;
  std::unique_ptr<TRegression_ResidualStats> FResidualStatistic;
  std::unique_ptr<TRegression_PredictionStats> FPredictionStatistic;
  std::unique_ptr<TRegression_ParameterTable> FParameterTable;
  std::unique_ptr<TRegression_ANOVA> FAnovaTable;
};
