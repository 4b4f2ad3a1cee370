/*
 * Turns collected values into drawing data for two-sided Stiff rows, a histogram, a boxplot and a
 * circle chart. Histogram and boxplot share one cycle: ClearElementPictures() opens a run,
 * AddToResultTable() collects values, and Calculate() sorts them, fills the results and closes the
 * run, so a further call does nothing until the next clear. Too few values add a message to
 * Protokoll and leave the run open. The Stiff chart works in steps instead: PrepareResultTable()
 * positions and copies the rows, then NormiereResultTables() scales them in place. Axis presets
 * are applied only to configurations that are new, not to loaded ones.
 */
#include "graphics/charts/TG_QXChartStatistics.h"

#include <algorithm>
#include <cmath>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "graphics/reportmodel/Quarlo.DataTypeCodes.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"

namespace {

constexpr quint16 kMsgTooFewValues = 10478;

// True only if the child neither exists nor is waiting in the loader. Callers ask before
// InitDeclaredProperties(), so the answer describes the state before the declared children are set
// up.
bool IsNewChild(const TG_Quarlo& Owner, int Ident) {
  return !Owner.GetChildObject(Ident) && !Owner.LoaderHasClass(quint8(Ident));
}

// The category-axis preset of a new configuration: the axis runs 0 .. AEnd.
void PresetAxis(TGClass_ValueAxisParams* A, double AEnd, quint8 AHaupt, quint8 ADecimals) {
  if (!A) return;
  // Comes first so that the explicit settings below have the last word.
  A->PrepareForCharts();
  A->SetCutDec(true);
  A->SetUserRange(true);
  A->SetLogScale(false);
  A->SetUserVon(0);
  A->SetUserBis(AEnd);
  A->SetAnzahlHaupt(AHaupt);
  A->SetAnzahlTeil(0);
  A->SetDecimals(ADecimals);
}

// Copies column 0 only, as text; empty or non-numeric cells come along and are dropped later by
// SortedValues().
void AppendAll(TGClass_Table* ATarget, const TGClass_Table* ASource) {
  if (!ATarget || !ASource) return;
  for (int i = 0; i < ASource->RecordCount(); ++i) {
    const TGClass_Record* r = ASource->GetRecord(i);
    if (r) ATarget->AppendRecord()->SetValue(0, r->GetValue(0));
  }
}

// The numbers of column 0 in ascending order (cells without a number left out).
QList<double> SortedValues(TGClass_Table* ATable) {
  QList<double> out;
  if (!ATable) return out;
  ATable->SortBySingleField(0, u'N');
  for (int i = 0; i < ATable->RecordCount(); ++i) {
    const double v = ATable->GetRecord(i)->GetValueReal(0);
    if (std::isfinite(v)) out.append(v);
  }
  // The callers take the first and last element as minimum and maximum and walk the list in order,
  // so the numbers themselves are sorted, whatever order the table gave. The table passed in stays
  // reordered as a side effect.
  std::sort(out.begin(), out.end());
  return out;
}

// Widens the loaded time stamps and lets the time-axis range give the final window.
void UpdateStamps(TDateTime& AMin, TDateTime& AMax, TGClass_QXTimeAxisRange* ARange, TDateTime AStart, TDateTime AEnd,
                  TDateTime& AFinalStart, TDateTime& AFinalEnd) {
  if (AStart < AMin) AMin = AStart;
  if (AEnd > AMax) AMax = AEnd;
  // Without a time-axis range the final window is simply the whole span known so far.
  AFinalStart = AMin;
  AFinalEnd = AMax;
  if (ARange) ARange->FinalStartEnd(AMin, AMax, AFinalStart, AFinalEnd);
}

}  // namespace

// --- Stiff -----------------------------------------------------------------------------------------

void TGClass_QXChartStiff::InitProperties() {
  TG_Quarlo::InitProperties();
  // The answer is kept until AfterInitClass(), because the axes to be preset are reached only
  // after the declared properties are set up.
  FWasInitialized = IsNewChild(*this, 1);
  InitDeclaredProperties();
}

void TGClass_QXChartStiff::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FResultTableRight = TGClass_Table::CreateRoot();
  FResultTableLeft = TGClass_Table::CreateRoot();
  Protokoll.clear();
}

void TGClass_QXChartStiff::FreeRuntime() {
  TG_Quarlo::FreeRuntime();
  FResultTableRight.reset();
  FResultTableLeft.reset();
}

void TGClass_QXChartStiff::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (!FWasInitialized) return;
  // Cleared before the presets, so a second call cannot overwrite axis settings changed in the
  // meantime.
  FWasInitialized = false;
  // The x axis runs from 0 to 5 with 5 main divisions, one per unit. The y axis only spreads the
  // rows over 0 to 1 and is not drawn.
  PresetAxis(XAxisParams(), 5, 5, 1);
  PresetAxis(YAxisParams(), 1, 0, 1);
  if (YAxisParams()) YAxisParams()->SetDrawAxis(false);
  if (SignOutLine()) SignOutLine()->SetBrushSign(1, 32896);
}

QString TGClass_QXChartStiff::GetUserClassName() { return ResStr(8737); }

// Spreads the rows evenly from top to bottom and writes the position into the parameters
// themselves, where the labels and the result tables pick it up. With 3 rows the raw positions are
// 0.75, 0.5 and 0.25, so the first row lies on top and none touches the edge.
void TGClass_QXChartStiff::CalcRowPositions() {
  if (!ChartParamsLists()) return;
  const QList<TGClass_ChartParamsList*> rows = ChartParamsLists()->Rows();
  const int n = int(rows.size());
  TGClass_ValueAxisParams* y = YAxisParams();
  for (int i = 0; i < n; ++i) {
    const double raw = double(n - i) / double(n + 1);
    const double pos = y ? y->NormiereEinzelWert(raw) : raw;
    const QList<TGClass_SingleChartParam*> params =
        rows[i]->SingleChartParams() ? rows[i]->SingleChartParams()->Params() : QList<TGClass_SingleChartParam*>();
    // Both parameters of a row get the same height, so the left and right values face each other.
    if (params.size() > 1) params[1]->m_PercentValue = pos;
    if (!params.isEmpty()) params[0]->m_PercentValue = params.size() > 1 ? params[1]->m_PercentValue : pos;
  }
}

// ASide is 0 for the left and 1 for the right parameter. The labels of the y axis are replaced, so
// it carries one side at a time and the call has to be repeated for the other. Rows without a
// parameter on that side get no label.
void TGClass_QXChartStiff::PrepareCategoriesLabels(int ASide) {
  TGClass_ValueAxisParams* y = YAxisParams();
  if (!y) return;
  y->CategorieLabels.Clear();
  CalcRowPositions();
  if (!ChartParamsLists()) return;
  for (TGClass_ChartParamsList* row : ChartParamsLists()->Rows()) {
    const QList<TGClass_SingleChartParam*> params =
        row->SingleChartParams() ? row->SingleChartParams()->Params() : QList<TGClass_SingleChartParam*>();
    if (params.size() > ASide) y->CategorieLabels.AddLabel(params[ASide]->m_PercentValue, params[ASide]->Title());
  }
}

// The positions must be calculated before the rows are copied, because column 1 takes
// m_PercentValue as it stands. Column 0 takes the measured value; parameter 0 goes to the left
// table and parameter 1 to the right.
void TGClass_QXChartStiff::PrepareResultTable() {
  ClearResultTable();
  CalcRowPositions();
  if (!ChartParamsLists()) return;
  for (TGClass_ChartParamsList* row : ChartParamsLists()->Rows()) {
    const QList<TGClass_SingleChartParam*> params =
        row->SingleChartParams() ? row->SingleChartParams()->Params() : QList<TGClass_SingleChartParam*>();
    const auto add = [](TGClass_Table* t, const TGClass_SingleChartParam* p) {
      TGClass_Record* r = t->AppendRecord();
      r->SetValueRealOrNAN(0, p->m_Value, 6);
      r->SetValueRealOrNAN(1, p->m_PercentValue, 6);
    };
    if (params.size() > 0) add(FResultTableLeft.get(), params[0]);
    if (params.size() > 1) add(FResultTableRight.get(), params[1]);
  }
}

void TGClass_QXChartStiff::ClearResultTable() {
  FResultTableRight = TGClass_Table::CreateRoot();
  FResultTableLeft = TGClass_Table::CreateRoot();
}

double TGClass_QXChartStiff::GetMaxXValue() const {
  if (!FResultTableRight || FResultTableRight->RecordCount() == 0) return 0;
  // Starting at minus infinity lets negative values win as well; a start at 0 would hide them. If
  // no finite value turns up, the last line returns 0.
  double m = -INFINITY;
  for (int i = 0; i < FResultTableRight->RecordCount(); ++i) {
    const double r = FResultTableRight->GetRecord(i)->GetValueReal(0);
    if (std::isfinite(r)) m = std::max(m, r);
    if (FResultTableLeft && i < FResultTableLeft->RecordCount()) {
      const double l = FResultTableLeft->GetRecord(i)->GetValueReal(0);
      if (std::isfinite(l)) m = std::max(m, l);
    }
  }
  return std::isfinite(m) ? m : 0;
}

// Replaces the values in column 0 by axis positions, so it may run only once after
// PrepareResultTable(), and a maximum wanted in measured units has to be read through
// GetMaxXValue() before. Without an x axis both tables keep their values.
void TGClass_QXChartStiff::NormiereResultTables() {
  TGClass_ValueAxisParams* x = XAxisParams();
  if (!x) return;
  x->NormiereWerte(FResultTableRight.get(), 0, 0);
  if (!FResultTableLeft) return;
  const double scale = x->GetOutHorScale01();
  for (int i = 0; i < FResultTableLeft->RecordCount(); ++i) {
    TGClass_Record* r = FResultTableLeft->GetRecord(i);
    const double v = x->NormiereWert(scale, r->GetValueReal(0));
    // The left half always runs mirrored: from the stored direction turned once.
    r->SetValueRealOrNAN(0, x->Spiegel() ? v : 1 - v, 6);
  }
}

// --- histogram -----------------------------------------------------------------------------------

QString TGClass_XAxisHistogram::GetUserClassName() { return ResStr(1279); }
// Unlike the y axis, this one does not offer its axis parameters as a node; Calculate() writes
// their range and divisions itself.
void TGClass_XAxisHistogram::TreeViewUI_CreateChildNodes() {
  if (QXChartAxis() && QXChartAxis()->ChartParameter() && QXChartAxis()->ChartParameter()->Title_LocalizeStrings())
    TreeViewUI_AddChildClass(QXChartAxis()->ChartParameter()->Title_LocalizeStrings());
}
QString TGClass_YAxisHistogram::GetUserClassName() { return ResStr(1275); }
void TGClass_YAxisHistogram::TreeViewUI_CreateChildNodes() {
  if (QXChartAxis() && QXChartAxis()->ChartParameter() && QXChartAxis()->ChartParameter()->Title_LocalizeStrings())
    TreeViewUI_AddChildClass(QXChartAxis()->ChartParameter()->Title_LocalizeStrings());
  if (AxisParams()) TreeViewUI_AddChildClass(AxisParams());
}

void TGClass_QXChartHistogram::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FResultTable = TGClass_Table::CreateRoot();
  ClearElementPictures();
}

void TGClass_QXChartHistogram::FreeRuntime() {
  TG_Quarlo::FreeRuntime();
  FIntervalTables.clear();
  FResultTable.reset();
}

QString TGClass_QXChartHistogram::GetUserClassName() { return ResStr(10459); }

void TGClass_QXChartHistogram::GetUsedDatTypes(QStringList& List) const {
  List.clear();
  if (QXChartParameter()) QXChartParameter()->GetUsedDatTypes(List);
}

void TGClass_QXChartHistogram::AddToResultTable(const TGClass_Table* ATable, quint8 ADigits) {
  // The coarsest source decides: tables with 3 and then 1 decimals leave 1. The start value 255 is
  // above real digit counts, so the first table sets the number.
  FDigitsData = std::min(FDigitsData, ADigits);
  AppendAll(FResultTable.get(), ATable);
}

void TGClass_QXChartHistogram::UpdateTimeStamps(TDateTime AStart, TDateTime AEnd, TDateTime& AFinalRangeStart,
                                                TDateTime& AFinalRangeEnd) {
  UpdateStamps(FMinTimeStamp, FMaxTimeStamp, QXTimeAxisRange(), AStart, AEnd, AFinalRangeStart, AFinalRangeEnd);
}

// Opens a new run. Values added after a finished Calculate() have no effect on the classes until
// this is called, and it drops the values collected before.
void TGClass_QXChartHistogram::ClearElementPictures() {
  FResultTable = TGClass_Table::CreateRoot();
  FIntervalTables.clear();
  FDigitsData = 255;
  FMinTimeStamp = FMaxTimeStamp = 0;
  FMaxCount = 0;
  Protokoll.clear();
  FElementPicturesCleared = true;
}

// Forms equal classes over the collected values and stores them both as interval tables and as the
// range and divisions of the x axis. The interval type decides which of width and count is given
// and which is derived. Each refusal returns with the run still open, so a corrected setting can
// be calculated without collecting the values again.
void TGClass_QXChartHistogram::Calculate() {
  if (!FElementPicturesCleared) return;
  TGClass_XAxisHistogram* xa = XAxisHistogram();
  TGClass_ValueAxisParams* x = xa ? xa->AxisParams() : nullptr;
  TGClass_ValueAxisParams* y = YAxisHistogram() ? YAxisHistogram()->AxisParams() : nullptr;
  if (!xa || !x || !y) return;
  if (!y->UserRange()) {
    y->ResetGesamtMinMax();
    y->SetGesamtMinMax(0, 0, false);
  }
  if (xa->IntervalType() == QXHis_Auto) {
    // An automatic axis is set back to an empty range first, so a run that ends early does not
    // keep the classes of the previous one.
    x->SetUserRange(true);
    x->SetUserVon(0);
    x->SetUserBis(0);
    x->SetUseAnzahlHaupt(false);
    x->SetAnzahlTeil(0);
    x->SetStep(0);
  }
  const QList<double> v = SortedValues(FResultTable.get());
  const int n = int(v.size());
  if (n <= 2) {
    Protokoll += ResStrFmt(kMsgTooFewValues, {n});
    return;
  }
  // 255 means that no table has reported its decimals; the stored setting is then kept.
  if (xa->IntervalType() == QXHis_Auto && FDigitsData != 255) xa->SetSigDecimals(FDigitsData);
  const int d = xa->SigDecimals();
  const double mn = v.first(), mx = v.last();
  // Rounding the width to d decimals can make it too small by half a unit of the last place, and
  // the classes would then end before the maximum. The surcharge is larger than that: 1 for d = 0,
  // 0.2 for d = 1, 0.03 for d = 2.
  const double widen = (d + 1) / std::pow(10.0, d);
  double W = xa->IntervalWidth();
  qint64 C = xa->IntervalCount();
  switch (xa->IntervalType()) {
    case QXHis_Width:
      // A width that is no positive number forms no classes.
      if (!(W > 0) || !std::isfinite(W)) {
        Protokoll += ResStrFmt(20240, {FloatToStrFixed(W, d)});
        return;
      }
      // The extra class is needed when the range is an exact multiple of the width: 0 to 10 in
      // steps of 2.5 gives 5 classes, because the upper bound of a class does not belong to it and
      // 10 would otherwise have no place.
      C = qint64(std::trunc((mx - mn) / W)) + 1;
      break;
    case QXHis_Count:
      if (C <= 0) {
        Protokoll += ResStrFmt(20241, {qint32(C)});
        return;
      }
      W = widen + RoundToDigits((mx - mn) / double(C), d);
      break;
    default:
      // The count follows the square root of the number of values, with at least 3 classes. For 50
      // values from 0 to 10 with one decimal that is 7 classes, and the width is 1.4 + 0.2 = 1.6.
      C = std::max<qint64>(std::llround(std::sqrt(double(n))), 3);
      W = widen + RoundToDigits((mx - mn) / double(C), d);
      break;
  }
  // The class count is stored as a byte: a width that asks for more classes is refused.
  if (C > 255) {
    // The count is held in 64 bits and cut to the 32-bit range only for the message text.
    Protokoll += ResStrFmt(20242, {qint32(std::min<qint64>(C, INT32_MAX)), 255});
    return;
  }
  // The classes together are wider than the data, and the surplus is split evenly between both
  // ends. Values from 0 to 10 with a width of 3 need 4 classes, 12 in all, so m is 1 and the axis
  // runs from -1 to 11.
  const double m = (W * double(C) - (mx - mn)) / 2;
  x->SetUserRange(true);
  x->SetUserVon(RoundToDigits(mn - m, d));
  x->SetUserBis(RoundToDigits(mx + m, d));
  x->SetUseAnzahlHaupt(true);
  x->SetAnzahlHaupt(quint8(C));
  x->SetAnzahlTeil(0);
  x->StepValue = W;
  x->RoundToRange = qint8(-d);
  FIntervalTables.clear();
  for (qint64 i = 0; i < C; ++i) FIntervalTables.push_back(TGClass_Table::CreateRoot());
  const double von = x->UserVon();
  int k = 0;
  FMaxCount = 0;
  // One index runs through the sorted values, so each value is placed once. With classes from -1
  // in steps of 3 the first bound is 2, and a value of exactly 2 goes to the second class.
  for (qint64 c = 0; c < C && k < n; ++c) {
    const double upper = von + W * double(c + 1);
    TGClass_Table* t = FIntervalTables[c].get();
    while (k < n && v[k] < upper) t->AppendRecord()->SetValueReal(0, v[k++], 10);
    FMaxCount = std::max(FMaxCount, t->RecordCount());
  }
  // A user-defined y range is left alone; otherwise the axis has to reach the fullest class, which
  // is known only now.
  if (!y->UserRange()) y->SetGesamtMinMax(0, FMaxCount, true);
  // Closes the run, so repeated calls keep this result until ClearElementPictures().
  FElementPicturesCleared = false;
}

// --- boxplot -------------------------------------------------------------------------------------

QString TGClass_XAxisBoxplot::GetUserClassName() { return ResStr(1279); }
void TGClass_XAxisBoxplot::TreeViewUI_CreateChildNodes() {
  if (QXChartAxis() && QXChartAxis()->ChartParameter() && QXChartAxis()->ChartParameter()->Title_LocalizeStrings())
    TreeViewUI_AddChildClass(QXChartAxis()->ChartParameter()->Title_LocalizeStrings());
}
QString TGClass_YAxisBoxplot::GetUserClassName() { return ResStr(1275); }
void TGClass_YAxisBoxplot::TreeViewUI_CreateChildNodes() {
  if (QXChartAxis() && QXChartAxis()->ChartParameter() && QXChartAxis()->ChartParameter()->Title_LocalizeStrings())
    TreeViewUI_AddChildClass(QXChartAxis()->ChartParameter()->Title_LocalizeStrings());
  if (AxisParams()) TreeViewUI_AddChildClass(AxisParams());
}

QString TGClass_QXChartParameters::GetUserClassName() { return ResStr(5209); }
void TGClass_QXChartParameters::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.HintRes = 5209;
  CollectionOptions.MinItemCount = 0;
}
QList<TGClass_QXChartParameter*> TGClass_QXChartParameters::Params() const { return ItemsOf<TGClass_QXChartParameter>(this).ToList(); }
TGClass_QXChartParameter* TGClass_QXChartParameters::AddParam() { return AddItemOf<TGClass_QXChartParameter>(this); }

void TGClass_QXChartBoxplot::InitProperties() {
  TG_Quarlo::InitProperties();
  FWasInitialized = IsNewChild(*this, 2);
  InitDeclaredProperties();
}

void TGClass_QXChartBoxplot::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ClearElementPictures();
}

void TGClass_QXChartBoxplot::FreeRuntime() {
  TG_Quarlo::FreeRuntime();
  FResultTable.reset();
}

// The axis preset is for new configurations only, but the check for an empty parameter list
// applies to loaded ones too: tree and data-type codes work on the first parameter.
void TGClass_QXChartBoxplot::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (FWasInitialized) {
    FWasInitialized = false;
    PresetAxis(XAxisParams(), 1, 0, 0);
  }
  if (QXChartParameters() && QXChartParameters()->ItemCount() == 0) QXChartParameters()->AddParam();
}

QString TGClass_QXChartBoxplot::GetUserClassName() { return ResStr(10458); }

// Shows the first parameter directly instead of the collection that holds it.
void TGClass_QXChartBoxplot::TreeViewUI_CreateChildNodes() {
  if (QXChartDataSource()) TreeViewUI_AddChildClass(QXChartDataSource());
  if (FirstParameter()) TreeViewUI_AddChildClass(FirstParameter());
  if (QXTimeAxisRange()) TreeViewUI_AddChildClass(QXTimeAxisRange());
  if (XAXisBoxplot()) TreeViewUI_AddChildClass(XAXisBoxplot());
  if (YAXisBoxplot()) TreeViewUI_AddChildClass(YAXisBoxplot());
}

TGClass_QXChartParameter* TGClass_QXChartBoxplot::FirstParameter() const {
  if (!QXChartParameters()) return nullptr;
  const QList<TGClass_QXChartParameter*> p = QXChartParameters()->Params();
  return p.isEmpty() ? nullptr : p.first();
}

void TGClass_QXChartBoxplot::GetUsedDatTypes(QStringList& List) const {
  List.clear();
  if (FirstParameter()) FirstParameter()->GetUsedDatTypes(List);
}

void TGClass_QXChartBoxplot::AddToResultTable(const TGClass_Table* ATable) { AppendAll(FResultTable.get(), ATable); }

void TGClass_QXChartBoxplot::UpdateTimeStamps(TDateTime AStart, TDateTime AEnd, TDateTime& AFinalRangeStart,
                                              TDateTime& AFinalRangeEnd) {
  UpdateStamps(FMinTimeStamp, FMaxTimeStamp, QXTimeAxisRange(), AStart, AEnd, AFinalRangeStart, AFinalRangeEnd);
}

void TGClass_QXChartBoxplot::ClearElementPictures() {
  FResultTable = TGClass_Table::CreateRoot();
  FSymbolValues.clear();
  // The quartiles and whiskers keep their old numbers here; this flag tells whether they belong to
  // the current values.
  FCalcDone = false;
  FMinTimeStamp = FMaxTimeStamp = 0;
  Protokoll.clear();
  FElementPicturesCleared = true;
}

// Derives the quartiles, the whiskers and the values outside them from the sorted list. At least 5
// numbers are needed; with fewer, FCalcDone stays false and the run remains open.
void TGClass_QXChartBoxplot::Calculate() {
  if (!FElementPicturesCleared) return;
  const QList<double> v = SortedValues(FResultTable.get());
  const int n = int(v.size());
  if (n <= 4) {
    Protokoll += ResStrFmt(kMsgTooFewValues, {n});
    return;
  }
  FCalcDone = true;
  const auto quantile = [&](double q) {
    const int k = std::min(int(std::trunc(n * q)), n - 2);
    return (v[k] + v[k + 1]) / 2;
  };
  FQuantile25 = quantile(0.25);
  FQuantile50 = quantile(0.5);
  FQuantile75 = quantile(0.75);
  const double iqr = FQuantile75 - FQuantile25;
  // The limits lie 1.5 box heights beyond the box: quartiles of 10 and 20 give -5 and 35.
  const double low = FQuantile25 - 1.5 * iqr, high = FQuantile75 + 1.5 * iqr;
  FSymbolValues.clear();
  FWhiskerBottom = v.first();
  // Walks up from the smallest value. Those below the limit are kept as single symbols, and the
  // first one inside it ends the whisker: with a limit of -5, the values -8 and 3 give a symbol at
  // -8 and a whisker at 3.
  for (int i = 0; i < n; ++i) {
    if (CompareFloatNaN(v[i], low) >= 0) {
      FWhiskerBottom = v[i];
      break;
    }
    FSymbolValues.append(v[i]);
  }
  FWhiskerTop = v.last();
  // The same from the top down, so FSymbolValues holds the low values ascending, followed by the
  // high ones descending.
  for (int i = n - 1; i >= 0; --i) {
    if (CompareFloatNaN(v[i], high) <= 0) {
      FWhiskerTop = v[i];
      break;
    }
    FSymbolValues.append(v[i]);
  }
  if (TGClass_ValueAxisParams* y = YAxisParams(); y && !y->UserRange()) {
    y->ResetGesamtMinMax();
    // The axis includes 0 when all values are positive: 3 to 40 is shown from 0 to 40, while -2 to
    // 40 starts at -2.
    y->SetGesamtMinMax(v.first() <= 0 ? v.first() : 0, v.last(), true);
  }
  FElementPicturesCleared = false;
}

// Places the titles evenly inside the 0 to 1 range of the x axis: a single parameter sits at 0.5,
// three at 0.25, 0.5 and 0.75.
void TGClass_QXChartBoxplot::PrepareCategoriesLabels() {
  TGClass_ValueAxisParams* x = XAxisParams();
  if (!x) return;
  x->CategorieLabels.Clear();
  const QList<TGClass_QXChartParameter*> p = QXChartParameters() ? QXChartParameters()->Params() : QList<TGClass_QXChartParameter*>();
  const int n = int(p.size());
  for (int i = 1; i <= n; ++i) x->CategorieLabels.AddLabel(double(i) / (n + 1), p[i - 1]->Title());
}

// --- circle ----------------------------------------------------------------------------------------

void TGClass_QXChartAxisCircle::InitProperties() {
  TG_Quarlo::InitProperties();
  const bool newScale = IsNewChild(*this, 2);
  InitDeclaredProperties();
  // Needs no flag kept for later, since the axis is prepared at once; a loaded axis keeps its
  // settings.
  if (newScale && AxisParams()) AxisParams()->PrepareForCharts();
}

QString TGClass_QXChartAxisCircle::GetUserClassName() { return ResStr(1246); }

QString TGClass_QXChartCircle::GetUserClassName() { return ResStr(3976); }

void TGClass_QXChartCircle::GetUsedDatTypes(QStringList& List) const {
  List.clear();
  if (QXChartAxisCircle() && QXChartAxisCircle()->ChartParameter()) QXChartAxisCircle()->ChartParameter()->GetUsedDatTypes(List);
  if (AngleParam()) AddDataTypeCodes(AngleParam()->Formula(), List);
}

// Turns the given point counter-clockwise around the origin, once per segment. With 4 segments the
// point (0, 1) gives (0, 1), (-1, 0), (0, -1) and (1, 0). The old points are cleared first, so a
// missing or empty segment definition leaves none behind.
void TGClass_QXChartCircle::CalcSegmentPoints(double AX, double AY) {
  FSegmentPoints.clear();
  const TGClass_SegmentDef* s = AngleParam() ? AngleParam()->SegmentDef() : nullptr;
  const int count = s && s->SimpleSegmentDef() ? s->SimpleSegmentDef()->SegmentCount() : 0;
  if (count <= 0) return;
  const double w = 360.0 / count;
  for (int i = 0; i < count; ++i) {
    const double a = i * w * M_PI / 180;
    FSegmentPoints.append(QPointF(AX * std::cos(a) - AY * std::sin(a), AX * std::sin(a) + AY * std::cos(a)));
  }
}

// For an index outside the calculated points X and Y stay untouched, so the result has to be
// checked before they are used.
bool TGClass_QXChartCircle::GetAngleSemgentPoint(int AIndex, double& X, double& Y) const {
  if (AIndex < 0 || AIndex >= FSegmentPoints.size()) return false;
  X = FSegmentPoints[AIndex].x();
  Y = FSegmentPoints[AIndex].y();
  return true;
}

// With 4 main divisions the radius is split into 5 steps: index 1 lies at 0.2 and index 5 at 1.
// The added 1 also keeps the divisor above zero when there is no axis.
double TGClass_QXChartCircle::GetCircleRadius(int AIndex) const {
  const TGClass_ValueAxisParams* a = QXChartAxisCircle() ? QXChartAxisCircle()->AxisParams() : nullptr;
  return double(AIndex) / ((a ? a->AnzahlHaupt() : 0) + 1);
}
