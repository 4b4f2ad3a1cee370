#pragma once
// Equations of a statistical line along depth (x a depth, y a value): the abstract equation,
// the straight line fitted by least squares to a table of (x, y) records, and the
// transformation built from two fitted lines. Their coefficients live only at run time.

#include <QString>
#include <QStringList>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"

class TGClass_Table;

class TGClass_Math_EquationElementar : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Math_EquationElementar, TG_Quarlo)
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  qint32 GetImageIndex() override { return 58; }

  virtual void DetermineEquationFromValueTab(const TGClass_Table* ATable) { (void)ATable; }
  virtual double GetY(double AXVal) const;
  virtual QString GetEquationString() const { return {}; }
  // GetY plus APercentVal per cent of the fitted value span.
  double GetTolerantY(double AXVal, double APercentVal) const;
  double YMin() const { return FYMin; }
  double YMax() const { return FYMax; }
  TGClass_Table* ValueTab() const { return FValueTab.get(); }
  const QStringList& ErrorStack() const { return FErrorStack; }

 protected:
  TGClass_Math_EquationElementar() = default;
  TQuarloPtr<TGClass_Table> FValueTab;
  double FYMin = 0;
  double FYMax = 0;
  QStringList FErrorStack;
};

class TGClass_Math_EquationLinear : public TGClass_Math_EquationElementar {
  QUARLO_CLASS(TGClass_Math_EquationLinear, TGClass_Math_EquationElementar)
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  // Least squares over the records (x field 0, y field 1). No record, a value that is no
  // number or all x equal leave m and n NaN (the fit is undefined), with a line in the error
  // stack.
  void DetermineEquationFromValueTab(const TGClass_Table* ATable) override;
  double GetY(double AXVal) const override;
  QString GetEquationString() const override;
  double m() const { return FM; }
  double n() const { return FN; }

 protected:
  TGClass_Math_EquationLinear() = default;

 private:
  double FM = 0;
  double FN = 0;
};

class TGClass_Math_EquationTransform : public TGClass_Math_EquationElementar {
  QUARLO_CLASS(TGClass_Math_EquationTransform, TGClass_Math_EquationElementar)
 public:
  void InitRuntime() override;
  void DetermineEquation(const TGClass_Table* AFirstTable, const TGClass_Table* ASecondTable);
  double GetY(double AXVal) const override;

 protected:
  TGClass_Math_EquationTransform() = default;

 private:
  double FA1 = 0, FB1 = 0, FA2 = 0, FB2 = 0;
};
