/*
 * Fits a straight line y = m * x + n to table records by least squares and evaluates it, with NaN
 * marking a line that could not be determined. The base class holds what a fit leaves behind
 * besides the coefficients: the y span and the error texts. A further class fits one line to each
 * of two tables and keeps only the four coefficients for its own GetY.
 */
#include "graphics/dataseq/TG_MathEquations.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/SysFormat.h"
#include "base/VarRec.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

void TGClass_Math_EquationElementar::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FValueTab = TGClass_Table::CreateRoot();
  FErrorStack.clear();
  FYMin = FYMax = 0;
}

void TGClass_Math_EquationElementar::FreeRuntime() {
  FValueTab.reset();
  FErrorStack.clear();
  TG_Quarlo::FreeRuntime();
}

double TGClass_Math_EquationElementar::GetY(double AXVal) const { return (void)AXVal, kNaN; }

double TGClass_Math_EquationElementar::GetTolerantY(double AXVal, double APercentVal) const {
  // The shift is the same at every x: with a span of 2 to 12 and 10 per cent it is (12 - 2) / 100
  // * 10 = 1. A negative percentage moves the line down, and a NaN from GetY stays NaN.
  return GetY(AXVal) + (FYMax - FYMin) / 100 * APercentVal;
}

void TGClass_Math_EquationLinear::InitRuntime() {
  TGClass_Math_EquationElementar::InitRuntime();
  // The members are constructed as 0, which GetY would take for a valid flat line; NaN is what
  // marks them as not fitted.
  FM = FN = kNaN;
}

QString TGClass_Math_EquationLinear::GetUserClassName() { return ResStr(4953); }

void TGClass_Math_EquationLinear::DetermineEquationFromValueTab(const TGClass_Table* ATable) {
  // Cleared before the early returns, so a failed fit cannot leave the coefficients of the
  // previous one.
  FM = FN = kNaN;
  std::vector<double> xs, ys;
  // A null table gives no rows and so ends in the same error as an empty one.
  for (int i = 0; ATable && i < ATable->RecordCount(); ++i) {
    const TGClass_Record* r = ATable->GetRecord(i);
    xs.push_back(r->GetValueReal(0));
    ys.push_back(r->GetValueReal(1));
  }
  if (xs.empty()) {
    FErrorStack << QStringLiteral("no records to fit");
    return;
  }
  FYMin = ys[0];
  FYMax = ys[0];
  double mx = 0, my = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    FYMin = std::min(FYMin, ys[i]);
    FYMax = std::max(FYMax, ys[i]);
    mx += xs[i];
    my += ys[i];
  }
  mx /= double(xs.size());
  my /= double(xs.size());
  // Sums around the means: for (1, 2) and (3, 6) the means are 2 and 4, sxy = 4 and sxx = 2, so m
  // = 2 and n = 4 - 2 * 2 = 0.
  double sxy = 0, sxx = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    sxy += (xs[i] - mx) * (ys[i] - my);
    sxx += (xs[i] - mx) * (xs[i] - mx);
  }
  // Written as a negation because a NaN sxx fails every comparison and would slip past sxx <= 0. A
  // NaN or infinite y shows up in sxy instead.
  if (!(sxx > 0) || !std::isfinite(sxy)) {
    FErrorStack << QStringLiteral("all x values are equal or not numbers: no line");
    return;
  }
  FM = sxy / sxx;
  FN = my - FM * mx;
}

double TGClass_Math_EquationLinear::GetY(double AXVal) const {
  if (std::isnan(FM) || std::isnan(FN)) return kNaN;
  return FM * AXVal + FN;
}

QString TGClass_Math_EquationLinear::GetEquationString() const {
  // A slope within 1e-12 of zero gets the text that takes n alone.
  if (SameValue(FM, 0, 1e-12)) return Format(ResStr(4989), {FN});
  return Format(ResStr(4988), {FM, FN});
}

void TGClass_Math_EquationTransform::InitRuntime() {
  TGClass_Math_EquationElementar::InitRuntime();
  FA1 = FB1 = FA2 = FB2 = kNaN;
}

void TGClass_Math_EquationTransform::DetermineEquation(const TGClass_Table* AFirstTable,
                                                       const TGClass_Table* ASecondTable) {
  auto first = TGClass_Math_EquationLinear::CreateRoot();
  auto second = TGClass_Math_EquationLinear::CreateRoot();
  first->DetermineEquationFromValueTab(AFirstTable);
  second->DetermineEquationFromValueTab(ASecondTable);
  // The two fitted lines are temporary, so their coefficients are copied out. A failed fit arrives
  // here as NaN and makes GetY return NaN.
  FA1 = first->m();
  FB1 = first->n();
  FA2 = second->m();
  FB2 = second->n();
}

double TGClass_Math_EquationTransform::GetY(double AXVal) const {
  if (std::isnan(FA1) || std::isnan(FB1) || std::isnan(FA2) || std::isnan(FB2)) return kNaN;
  const double first = FA1 * AXVal + FB1;
  return (FA2 * AXVal + FB2) / first * first;
}
