/*
 * Turns the measured values of a data sequence serie into statistic lines: minimum, maximum, mean,
 * linear trend or a trend with tolerance. CalculateDataSeqStatistic gathers the serie's value
 * tables, sorts them by depth and passes them to CalculateTable, either as one table or as one
 * table per unit text. CalculateTable replaces the measured records in place by the few points
 * that draw the line, and adds the equation text that GetLegendText later prints. Messages about
 * tables too small for a line collect in the Protokoll of the owning options object.
 */
#include "graphics/dataseqelement/TG_DataSeqStatistic.h"

#include <algorithm>
#include <cmath>

#include "base/VarRec.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_MathEquations.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// The display message of a method of the method table; 0 for a method without an entry.
quint16 MethodMessage(TDataSeqStatisticMethod M) {
  // Also decides which methods can be calculated: CalculateTable leaves the values as they are
  // when this gives 0, so a new method needs an entry here.
  switch (M) {
    case stm_min: return 6152;
    case stm_max: return 6148;
    case stm_mean: return 6149;
    case lin_trend: return 1425;
    case lin_toleranceBound: return 4954;
    default: return 0;
  }
}

// The records of ATable sorted ascending by the number in field AField (stable), as a new table.
TQuarloPtr<TGClass_Table> SortedCopy(const TGClass_Table& ATable, int AField) {
  QList<const TGClass_Record*> rows;
  for (int i = 0; i < ATable.RecordCount(); ++i) rows << ATable.GetRecord(i);
  std::stable_sort(rows.begin(), rows.end(), [AField](const TGClass_Record* a, const TGClass_Record* b) {
    return a->GetValueReal(AField) < b->GetValueReal(AField);
  });
  TQuarloPtr<TGClass_Table> out = TGClass_Table::CreateRoot();
  for (const TGClass_Record* r : rows) out->AddRecord(r);
  return out;
}

// Fields 0 and 1 take depth and value, field 4 the mark that ends a line. The 15 digits keep the
// tiny depth offset of end points: 1234.5000001 would shrink to 1234.5 with the default six
// digits.
void AppendPoint(TGClass_Table& ATable, double ADepth, double AValue, bool ABreak) {
  TGClass_Record* r = ATable.AppendRecord();
  r->SetValue(0, QString::number(ADepth, 'g', 15));
  r->SetValue(1, QString::number(AValue, 'g', 15));
  if (ABreak) r->SetValue(4, QStringLiteral("1"));
}

// One table per distinct text of field 2 (ascending without regard to case), each with the
// records whose field 2 is that text exactly, in their order.
std::vector<TQuarloPtr<TGClass_Table>> SplitByUnit(const TGClass_Table& ATable) {
  QStringList units;
  for (int i = 0; i < ATable.RecordCount(); ++i) {
    const QString u = ATable.GetRecord(i)->GetValue(2);
    bool known = false;
    for (const QString& k : units) known = known || k.compare(u, Qt::CaseInsensitive) == 0;
    if (!known) units << u;
  }
  // CalculateDataSeqStatistic pairs depth tables and value tables by index, so both splits rely on
  // this order; "Sand" and "clay" come out as clay, Sand.
  std::sort(units.begin(), units.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  std::vector<TQuarloPtr<TGClass_Table>> out;
  for (const QString& u : units) {
    TQuarloPtr<TGClass_Table> t = TGClass_Table::CreateRoot();
    for (int i = 0; i < ATable.RecordCount(); ++i)
      if (ATable.GetRecord(i)->GetValue(2) == u) t->AddRecord(ATable.GetRecord(i));
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace

void TGClass_DataSeqStatistic::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // An empty table rather than null, so the result can be read before the first calculation.
  FMergedValueTab = TGClass_Table::CreateRoot();
  FGUResultValueTabs.clear();
  FGUDepthTabs.clear();
  FEquation = nullptr;
  FSVMinDepth = FSVMaxDepth = 0;
  FEquationStrings.clear();
}

void TGClass_DataSeqStatistic::FreeRuntime() {
  TG_Quarlo::FreeRuntime();
  FMergedValueTab.reset();
  FGUResultValueTabs.clear();
  FGUDepthTabs.clear();
  FEquationStrings.clear();
}

QString TGClass_DataSeqStatistic::GetUserClassName() {
  const quint16 m = MethodMessage(StatisticMethod());
  return ResStr(m ? m : 4902);
}

QString TGClass_DataSeqStatistic::GetLegendText() {
  // The equations come from the last calculation; before one has run, the text is the method name
  // alone.
  QString text = GetUserClassName() + QChar(13);
  for (const QString& e : FEquationStrings) text += e + QStringLiteral("\r\n");
  return text;
}

TGClass_DataSeqStatisticOptions* TGClass_DataSeqStatistic::Options() const {
  return dynamic_cast<TGClass_DataSeqStatisticOptions*>(GetParentClass(TGClass_DataSeqStatisticOptions::StaticClass()));
}

void TGClass_DataSeqStatistic::CalculateDataSeqStatistic() {
  auto* serie = dynamic_cast<TGClass_DataSeqSerie*>(GetParentClass(TGClass_DataSeqSerie::StaticClass()));
  auto* element = dynamic_cast<TGClass_DrawDataSequence*>(GetParentClass(TGClass_DrawDataSequence::StaticClass()));
  // Leaving here or at the next check keeps the results of the previous calculation.
  if (!serie || !element || !serie->SeriesData()) return;
  const TGClass_Table* first = serie->SeriesData()->GetParamValueTab(0);
  if (!first) return;
  TQuarloPtr<TGClass_Table> all = TGClass_Table::CreateRoot();
  // The first null table ends the loop, so the parameter tables have to be numbered without gaps
  // from 0.
  for (qint32 i = 0; const TGClass_Table* t = serie->SeriesData()->GetParamValueTab(i); ++i)
    for (int r = 0; r < t->RecordCount(); ++r) all->AddRecord(t->GetRecord(r));
  TQuarloPtr<TGClass_Table> merged = SortedCopy(*all, 0);
  // Old results go before the branches, since CalculateTable only appends equation texts and
  // unequal table counts below leave this table empty.
  FMergedValueTab = TGClass_Table::CreateRoot();
  FEquationStrings.clear();
  if (CombinePerGU()) {
    FGUResultValueTabs.clear();
    TQuarloPtr<TGClass_Table> depths = TGClass_Table::CreateRoot();
    // The code below relies on field 2 holding the unit text in both tables, and on fields 0 and 1
    // of the depth table holding top and bottom.
    element->AddGroundUnitData(merged.get(), depths.get(), CombineField());
    FGUDepthTabs = SplitByUnit(*depths);
    FGUResultValueTabs = SplitByUnit(*merged);
    if (FGUDepthTabs.size() == FGUResultValueTabs.size()) {
      TQuarloPtr<TGClass_Table> points = TGClass_Table::CreateRoot();
      for (size_t i = 0; i < FGUResultValueTabs.size(); ++i) {
        CalculateTable(*FGUResultValueTabs[i], FGUDepthTabs[i].get());
        for (int r = 0; r < FGUResultValueTabs[i]->RecordCount(); ++r)
          points->AddRecord(FGUResultValueTabs[i]->GetRecord(r));
      }
      // The units were worked through in alphabetical order, so their points have to be sorted by
      // depth again.
      FMergedValueTab = SortedCopy(*points, 0);
    } else if (TGClass_DataSeqStatisticOptions* o = Options()) {
      o->Protokoll << QString();
    }
    return;
  }
  FMergedValueTab = std::move(merged);
  // Must precede CalculateTable, which takes the ends of the line from these two members when it
  // gets no depth table.
  element->GetSVMinMaxDepth(FSVMinDepth, FSVMaxDepth);
  CalculateTable(*FMergedValueTab, nullptr);
}

// Works in place: AValues enters with measured records and leaves with line points. With an
// unknown method, no records or no options object it stays unchanged.
void TGClass_DataSeqStatistic::CalculateTable(TGClass_Table& AValues, TGClass_Table* ADepths) {
  const TDataSeqStatisticMethod method = StatisticMethod();
  if (MethodMessage(method) == 0 || AValues.RecordCount() == 0) return;
  // Read now because the records are cleared before the line points are written.
  const QString unit = CombinePerGU() ? AValues.GetRecord(0)->GetValue(2) : QString();
  TGClass_DataSeqStatisticOptions* options = Options();
  if (!options) return;
  // One record gives no line. It stays in the table with the end mark set, no equation text is
  // added, and the Protokoll names the serie, the unit if there is one, and the method.
  if (AValues.RecordCount() < 2) {
    AValues.GetRecord(AValues.RecordCount() - 1)->SetValue(4, QStringLiteral("1"));
    auto* serie = dynamic_cast<TGClass_DataSeqSerie*>(GetParentClass(TGClass_DataSeqSerie::StaticClass()));
    options->Protokoll << QString() << ResStrFmt(4945, {serie ? serie->GetUserClassName() : QString()});
    if (!unit.isEmpty()) options->Protokoll << ResStrFmt(4946, {unit});
    options->Protokoll << ResStrFmt(4944, {ResStr(MethodMessage(method)), AValues.RecordCount()});
    return;
  }
  TQuarloPtr<TGClass_Math_EquationLinear> eq = TGClass_Math_EquationLinear::CreateRoot();
  // The equation belongs to the local eq, so the member is set back to null before this method
  // ends.
  FEquation = eq.get();
  if (method == lin_trend || method == lin_toleranceBound) {
    eq->DetermineEquationFromValueTab(&AValues);
  } else {
    // A constant line through the minimum, maximum or mean: two points of equal value.
    double lo = 0, hi = 0, sum = 0;
    for (int i = 0; i < AValues.RecordCount(); ++i) {
      const double v = AValues.GetRecord(i)->GetValueReal(1);
      lo = i == 0 ? v : std::min(lo, v);
      hi = i == 0 ? v : std::max(hi, v);
      sum += v;
    }
    // Values 2, 4 and 9 give 2 for the minimum, 9 for the maximum and 15 / 3 = 5 for the mean.
    const double level = method == stm_min ? lo : method == stm_max ? hi : sum / AValues.RecordCount();
    TQuarloPtr<TGClass_Table> flat = TGClass_Table::CreateRoot();
    // Equal values at depths 0 and 1 give slope 0, so the same equation class serves constant
    // lines and trends.
    AppendPoint(*flat, 0, level, false);
    AppendPoint(*flat, 1, level, false);
    eq->DetermineEquationFromValueTab(flat.get());
  }
  QString text = eq->GetEquationString();
  // A tolerance of 5 adds " (+5%)"; for -5 the number brings its own sign and gives " (-5%)".
  if (method == lin_toleranceBound)
    text += (Tolerance() >= 1 ? QStringLiteral(" (+") : QStringLiteral(" (")) + QString::number(Tolerance()) +
            QStringLiteral("%)");
  if (!unit.isEmpty()) text += QStringLiteral(" [") + unit + QLatin1Char(']');
  FEquationStrings << text;
  const auto valueAt = [&](double d) {
    return method == lin_toleranceBound ? eq->GetTolerantY(d, Tolerance()) : eq->GetY(d);
  };
  // Only possible once the equation is determined, as it was fitted to these records.
  AValues.ClearRecords();
  if (ADepths) {
    TQuarloPtr<TGClass_Table> sorted = SortedCopy(*ADepths, 1);
    for (int i = 0; i < sorted->RecordCount(); ++i) {
      const double top = sorted->GetRecord(i)->GetValueReal(0), bottom = sorted->GetRecord(i)->GetValueReal(1);
      AppendPoint(AValues, top, valueAt(top), false);
      AppendPoint(AValues, bottom, valueAt(bottom), false);
      // The end mark sits on an extra point just below the bottom, with the bottom's value: a
      // range from 2 to 5 gives points at 2, 5 and 5.0000001.
      AppendPoint(AValues, bottom + 0.0000001, valueAt(bottom), true);
    }
  } else {
    AppendPoint(AValues, FSVMinDepth, valueAt(FSVMinDepth), false);
    AppendPoint(AValues, FSVMaxDepth, valueAt(FSVMaxDepth), false);
    AppendPoint(AValues, FSVMaxDepth + 0.0000001, valueAt(FSVMaxDepth), true);
  }
  FEquation = nullptr;
}

void TGClass_DataSeqStatistics::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Keeps the list at the minimum of one item that GetCollectionClassInfo declares; the new item
  // exists before the sort numbers are given.
  if (Count() == 0) AddItemOf<TGClass_DataSeqStatistic>(this);
  SetSortIDsByOrder();
}

void TGClass_DataSeqStatistics::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  o.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  o.PropsMsg = 203;
  o.MinItemCount = 1;
}

TGClass_DataSeqStatistic* TGClass_DataSeqStatistics::Statistic(qint32 Index) const {
  const QList<TGClass_DataSeqStatistic*> items = ItemsOf<TGClass_DataSeqStatistic>(this).ToList();
  // An index outside the list gives nullptr, so callers can count up until then.
  return Index >= 0 && Index < items.size() ? items[Index] : nullptr;
}

void TGClass_DataSeqStatisticOptions::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // CalculateTable only appends messages, so they add up over several calculations until the list
  // is cleared.
  Protokoll.clear();
}

QString TGClass_DataSeqStatisticOptions::GetUserClassName() { return ResStr(1469); }
