/*
 * Turns the values of a serie into extra lines drawn with it: levels taken from statistics or from
 * a macro text, and fitted curves held as a table of points. The collection loops over its lines,
 * and lines whose type does not fit a calculation are skipped. Order matters: macros have to be
 * expanded before their minimum and maximum are asked for or their values are normalised, and
 * trends have to be fitted before NormiereTrendLine scales the fitted tables. Legend texts are
 * filled from statistics that the caller has already worked out.
 */
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"

#include <cmath>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "graphics/dataseq/Ext_CurveFit.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/reportmodel/Quarlo.LocalizedTexts.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"

namespace {

// Class ids for HasAsParent and GetParentClass. Help page, range wording and tree nodes depend on
// whether the line sits below class 313.
constexpr int kChartSerieID = 313;
constexpr int kTimeLineSerieID = 379;

// Column 0 is scaled by the X axis and column 1 by the Y axis. A null axis leaves its column alone
// and a null table ends the call, so optional band tables can be passed without a check.
void ApplyNormalisation(TGClass_ValueAxisParams* x, TGClass_ValueAxisParams* y, TGClass_Table* t) {
  if (!t) return;
  if (x) x->NormiereWerte(t, 0, 0);
  if (y) y->NormiereWerte(t, 1, 0);
}

}  // namespace

void TGClass_QXTimeLineSpecial::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // The ids 4 and 5 are paired here with the same string children that the accessors below use;
  // the pairs must stay alike in all these places.
  UpgradeLocalizedProperty(*this, 4, Macro_LocalizeStrings());
  UpgradeLocalizedProperty(*this, 5, LegendText_LocalizeStrings());
}

void TGClass_QXTimeLineSpecial::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // Lines that never fit a curve get this table too; for them it just stays empty.
  FCalcResultPictures = TGClass_Table::CreateRoot();
}

void TGClass_QXTimeLineSpecial::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(HasAsParent(kChartSerieID) ? 10349 : 711);
}

QString TGClass_QXTimeLineSpecial::Macro() const { return GetLocalizedProperty(*this, 4, Macro_LocalizeStrings()); }
void TGClass_QXTimeLineSpecial::SetMacro(const QString& Value) {
  SetLocalizedProperty(*this, 4, Macro_LocalizeStrings(), Value);
}
QString TGClass_QXTimeLineSpecial::LegendText() const {
  return GetLocalizedProperty(*this, 5, LegendText_LocalizeStrings());
}
void TGClass_QXTimeLineSpecial::SetLegendText(const QString& Value) {
  SetLocalizedProperty(*this, 5, LegendText_LocalizeStrings(), Value);
}

QString TGClass_QXTimeLineSpecial::GetUserClassName() {
  // Indexed by the value of TtlsLine, so the order must follow the enum: tlsl_median is 4 and
  // takes 6150. A new line type needs its own entry and a higher limit in the next line, which
  // otherwise maps it to entry 10.
  static const quint16 kNames[] = {6152, 6149, 6148, 3437, 6150, 1425, 1428, 1430, 1431, 1432, 4849};
  const int type = std::min<int>(SLineType(), 10);
  QString name = ResStr(kNames[type]);
  // The value of a macro line comes from its text and not from a time range, so it gets no range
  // suffix.
  if (SLineType() == tlsl_macro) return name;
  // tlslo_full gives 3421; tlslo_show gives 1148 below a chart serie and 3420 elsewhere.
  const quint16 range = CalcTimeRange() == tlslo_full ? 3421 : HasAsParent(kChartSerieID) ? 1148 : 3420;
  return name + QStringLiteral(" (") + ResStr(range) + u')';
}

void TGClass_QXTimeLineSpecial::TreeViewUI_CreateChildNodes() {
  const auto* serie = static_cast<const TGClass_QXTimeLineSerie*>(GetParentClass(kTimeLineSerieID));
  if (SLineType() == tlsl_macro && serie && serie->SerieType() == qxtlsData && Macro_LocalizeStrings())
    TreeViewUI_AddChildClass(Macro_LocalizeStrings());
  if (LegendText_LocalizeStrings()) TreeViewUI_AddChildClass(LegendText_LocalizeStrings());
  if (IsTrendLine() && HasAsParent(kChartSerieID)) {
    if (CurveVisualResults()) TreeViewUI_AddChildClass(CurveVisualResults());
    if (RegressionTextResults()) TreeViewUI_AddChildClass(RegressionTextResults());
  }
}

// Fits the curve of this line, with X in column 0 and Y in column 1, and leaves the texts in
// TrendLineInfo and the points in FCalcResultPictures. Other line types and a null table change
// nothing.
void TGClass_QXTimeLineSpecial::CalculateTrends(TGClass_Table* SourcePictures, double AMinXVal, double AMaxXVal,
                                                bool ReSortX) {
  if (!IsTrendLine() || !SourcePictures) return;
  TQuarloPtr<TG_Quarlo> copy;
  TGClass_Table* values = SourcePictures;
  if (ReSortX) {
    // The sort works on a copy, so the caller's rows keep their order. The pointer is declared
    // outside this block so that the sorted table still exists while calc uses it.
    copy = SourcePictures->CreateRootClassCopy();
    values = static_cast<TGClass_Table*>(copy.get());
    values->SortBySingleField(0, u'N');
  }
  TCurveFitCalculator calc(values, 0, 1, CalcTimeRange() == tlslo_show, AMinXVal, AMaxXVal);
  try {
    switch (SLineType()) {
      case tlsl_TrendExponentiell: calc.CalcFit_ExponentialWithNegValues(); break;
      case tlsl_TrendLogarithmisch: calc.CalcFit_Log(); break;
      case tlsl_TrendPolynomisch2: calc.CalcFit_Parabol(); break;
      case tlsl_TrendPolynomisch3: calc.CalcFit_Polynom(3); break;
      // Just tlsl_TrendLinear arrives here: the first check lets types 5 to 9 through, and the
      // other four have a case of their own.
      default: calc.CalcFit_Linear(); break;
    }
    TrendLineInfo.Formula = calc.Text_Formula();
    TrendLineInfo.CorrCoeff = calc.Text_CorrCoeff();
    TrendLineInfo.FitQuality = calc.Text_FitQuality();
    TrendLineInfo.FStatistic = calc.Text_FStatistic();
    calc.CalcFitResultTable(FCalcResultPictures.get(), CurveVisualResults());
  } catch (const EQuarloError&) {
    // A trend that cannot be fitted keeps what it had: the chart goes on.
  }
}

void TGClass_QXTimeLineSpecial::CalculateLegendText(const TGClass_Table* SourcePictures,
                                                    const TSummaryStatisticResults& Full,
                                                    const TSummaryStatisticResults& Range) {
  // Trend lines have their texts in TrendLineInfo instead. On this return LegendMakroText keeps
  // what it had.
  if (!SourcePictures || SourcePictures->RecordCount() == 0 || IsTrendLine()) return;
  const TSummaryStatisticResults& s = CalcTimeRange() == tlslo_show ? Range : Full;
  double v = -1;
  switch (SLineType()) {
    case tlsl_min: v = s.Res_Min; break;
    case tlsl_mean: v = s.Res_Mean; break;
    case tlsl_max: v = s.Res_Max; break;
    case tlsl_median: v = s.Res_Median; break;
    case tlsl_weightedAvarage: v = s.Res_WeightedAvarage; break;
    case tlsl_macro:
      // A macro that gave no number leaves v at its start value, and the method ends before it
      // touches LegendMakroText.
      if (MacroValueOK) v = MacroValue;
      break;
    default: break;
  }
  if (v == -1) return;
  // LegendText() returns a temporary, so the stored template keeps its placeholder for the next
  // calculation. With v = 4 the template "Mean: $%TRENDFORMULA$" becomes "Mean: 4".
  LegendMakroText = LegendText().replace(QStringLiteral("$%TRENDFORMULA$"), FloatToStrGeneral(v), Qt::CaseInsensitive);
}

// Curve and bands go through the same two axes, so they stay aligned with each other. The tables
// must have been filled by CalculateTrends before.
void TGClass_QXTimeLineSpecial::NormiereTrendLine(TGClass_ValueAxisParams* AX, TGClass_ValueAxisParams* AY) {
  ApplyNormalisation(AX, AY, FCalcResultPictures.get());
  if (!CurveVisualResults()) return;
  for (TGClass_CurveVisualResult* r : CurveVisualResults()->Results()) {
    ApplyNormalisation(AX, AY, r->HighBandPics());
    ApplyNormalisation(AX, AY, r->LowBandPics());
  }
}

QList<TGClass_QXTimeLineSpecial*> TGClass_QXTimeLineSpecials::Lines() const {
  return ItemsOf<TGClass_QXTimeLineSpecial>(this).ToList();
}

TGClass_QXTimeLineSpecial* TGClass_QXTimeLineSpecials::AddLine(TtlsLine AType) {
  auto* l = AddItemOf<TGClass_QXTimeLineSpecial>(this);
  l->SetSLineType(AType);
  return l;
}

QString TGClass_QXTimeLineSpecials::GetUserClassName() { return ResStr(3416); }

void TGClass_QXTimeLineSpecials::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  o.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  o.PropsMsg = 203;
  o.HintRes = 3256;
  o.MinItemCount = 0;
}

// Without AExpand the macro text itself is read as a number, so a macro that is just "12" still
// gives 12.
void TGClass_QXTimeLineSpecials::CalculateMacros(const std::function<QString(const QString&)>& AExpand) {
  for (TGClass_QXTimeLineSpecial* l : Lines()) {
    if (l->SLineType() != tlsl_macro) continue;
    const QString text = AExpand ? AExpand(l->Macro()) : l->Macro();
    bool ok = false;
    const double v = TextToFloatValid(text, ok);
    // A failed text overwrites the number of an earlier run with NaN; the flag set next is what
    // the other methods test.
    l->MacroValue = ok ? v : std::numeric_limits<double>::quiet_NaN();
    l->MacroValueOK = ok;
  }
}

// Needs the flags set by CalculateMacros. Lines without a number keep their former NMacroValue.
void TGClass_QXTimeLineSpecials::NormiereMacros(TGClass_ValueAxisParams* AValueAxisParams) {
  if (!AValueAxisParams) return;
  for (TGClass_QXTimeLineSpecial* l : Lines())
    if (l->SLineType() == tlsl_macro && l->MacroValueOK) l->NMacroValue = AValueAxisParams->NormiereEinzelWert(l->MacroValue);
}

// The bounds start reversed, so the first line found sets both: lines at 3 and 8 give 3 and 8.
// With no matching line the result is false and the reversed bounds stay in AMin and AMax, so test
// the result before using them.
bool TGClass_QXTimeLineSpecials::GesamtMacroMinMax(double& AMin, double& AMax) const {
  AMin = 1.7e38;
  AMax = -1.7e38;
  bool any = false;
  for (const TGClass_QXTimeLineSpecial* l : Lines()) {
    // Hidden lines are left out, so they do not widen the range.
    if (l->SLineType() != tlsl_macro || !l->MacroValueOK || !l->ShowLine()) continue;
    AMin = std::min(AMin, l->MacroValue);
    AMax = std::max(AMax, l->MacroValue);
    any = true;
  }
  return any;
}

// With ReSortX each trend line sorts a copy of its own, so the cost grows with the number of trend
// lines.
void TGClass_QXTimeLineSpecials::CalculateTrends(TGClass_Table* SourcePictures, double AMinXVal, double AMaxXVal,
                                                 bool ReSortX) {
  for (TGClass_QXTimeLineSpecial* l : Lines()) l->CalculateTrends(SourcePictures, AMinXVal, AMaxXVal, ReSortX);
}

void TGClass_QXTimeLineSpecials::NormiereTrendLines(TGClass_ValueAxisParams* AX, TGClass_ValueAxisParams* AY) {
  for (TGClass_QXTimeLineSpecial* l : Lines()) l->NormiereTrendLine(AX, AY);
}

void TGClass_QXTimeLineSpecials::CalculateLegendsText(const TGClass_Table* SourcePictures,
                                                      const TSummaryStatisticResults& Full,
                                                      const TSummaryStatisticResults& Range) {
  for (TGClass_QXTimeLineSpecial* l : Lines()) l->CalculateLegendText(SourcePictures, Full, Range);
}

// One line with tlslo_show is enough, whatever its type or visibility. As this is the default
// range, a newly added line counts; an empty collection gives false.
bool TGClass_QXTimeLineSpecials::HasTimeRangeUser() const {
  for (const TGClass_QXTimeLineSpecial* l : Lines())
    if (l->CalcTimeRange() == tlslo_show) return true;
  return false;
}
