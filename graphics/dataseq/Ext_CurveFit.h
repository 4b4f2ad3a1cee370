#pragma once
// Curve fits through the (x, y) points of a table: a line, a parabola, a polynomial, a
// hyperbola, a logarithm, an exponential, or a line through ln y; the fitted curve as a
// table, the confining bands of each visual result around it, and the texts a chart prints
// beside a trend line (formula, correlation coefficient, fit quality, F value).
//
// TCurveFit is the point collector and least-squares fitter; its fits raise EQuarloError
// with a text naming the fit for too few points or points the model cannot take.
// TCurveFitCalculator catches that error: its formula text is then the error's text, and
// its other texts are empty rather than a number that is not one.

#include <QString>
#include <vector>

#include "graphics/dataseq/TG_TimeLineTypes.h"

class TGClass_Table;
class TGClass_CurveVisualResults;

class TCurveFit {
 public:
  void Init();
  void EnterStatValue(double x, double y);
  int NumData() const { return int(FX.size()); }
  // Point i, 1-based; 0 outside 1..NumData.
  double GetDataX(int i) const { return i >= 1 && i <= NumData() ? FX[size_t(i - 1)] : 0; }
  double GetDataY(int i) const { return i >= 1 && i <= NumData() ? FY[size_t(i - 1)] : 0; }
  double MeanX() const;
  double MeanY() const;
  // Both 0 for fewer than 3 points.
  double StdDevY() const;
  double CorrCoeff() const;

  // y = k x + d.
  void CalcLinFit(double& k, double& d, double& FitQual) const;
  void CalcParabolFit(double& k0, double& k1, double& k2, double& FitQual) const;
  // Coeffs receives c0 .. c(nOrder).
  void CalcPolyFit(int nOrder, std::vector<double>& Coeffs, double& FitQual, bool& NearSingular) const;
  void CalcHyperbolFit(double& k0, double& k1, double& FitQual) const;
  void CalcLogFit(double& k0, double& k1, double& FitQual) const;
  // y = k0 e^(k1 x), fitted as a line through ln y; points with y <= 0 raise.
  void CalcExponentialFit(double& k0, double& k1, double& FitQual) const;
  // The analysis of variance of the straight line through the points (one variable and a
  // constant): raises when no error degree of freedom is left.
  void CalcAnovaReg(int NumVars, bool IncludeConst, int& dfreg, int& dfres, int& dftotal, double& sse, double& ssr,
                    double& sst, double& mse, double& msr, double& F) const;

 private:
  // Least squares on the basis functions of x; the coefficient of determination of y.
  bool FitBasis(const std::vector<double (*)(double, int)>& basis, const char* name, int minPoints,
                std::vector<double>& c, double& FitQual, bool raiseSingular) const;
  std::vector<double> FX, FY;
};

class TCurveFitCalculator {
 public:
  TCurveFitCalculator(TGClass_Table* ATable, int AFieldIndexX, int AFieldIndexY, bool UseXRange, double XStart,
                      double XEnd);

  double GetResultCoeff(int AIndex) const;
  double FitQuality() const { return FFitQuality; }
  int CoeffCount() const { return FCoeffCount; }
  TCurveFitType FitType() const { return FFitType; }
  bool FitError() const { return FFitError; }
  const QString& FitErrorMsg() const { return FFitErrorMsg; }
  double RedidSqrSum() const { return FRedidSqrSum; }
  double StdErrSum() const { return FStdErrSum; }
  double FStat() const { return FFStat; }
  const TCurveFit& CurveFit() const { return FCurveFit; }

  void CalcFit_Linear();
  void CalcFit_Parabol();
  void CalcFit_Hyperbol();
  void CalcFit_Log();
  void CalcFit_Exponential();
  void CalcFit_ExponentialWithNegValues();
  void CalcFit_Polynom(int AGrade);

  // ŷ(x) of the last fit; NaN for a type without an evaluation.
  double Evaluate(double x) const;
  // The curve into ATable (field 0 x, field 1 ŷ) and the band tables of every visual result.
  void CalcFitResultTable(TGClass_Table* ATable, TGClass_CurveVisualResults* AVisualResults);

  QString Text_Formula() const;
  QString Text_CorrCoeff() const;
  QString Text_FitQuality() const;
  QString Text_FStatistic() const;

 private:
  template <class Fit>
  void RunFit(TCurveFitType AType, int ACoeffCount, Fit&& AFit);
  void CollectData();
  TCurveFit FCurveFit;
  bool FHasData = false;
  std::vector<double> FResultCoeffs;
  double FFitQuality;
  int FCoeffCount = 0;
  TCurveFitType FFitType = cft_LinearFit;
  TGClass_Table* FInputTable;
  int FFieldIdx_X, FFieldIdx_Y;
  bool FUseXRange;
  double FXStart, FXEnd;
  bool FFitError = false;
  QString FFitErrorMsg;
  int Fdfreg = 0, Fdfres = 0, Fdftotal = 0;
  double FSSE = 0, FSSR = 0, FSST = 0, FMSE = 0, FMSR = 0, FFStat;
  double FRedidSqrSum, FStdErrSum;
};
