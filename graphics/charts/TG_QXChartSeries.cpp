/*
 * Manages the point series of a chart: their run-time tables, statistics, labels, help numbers and
 * tree nodes. A series owns the table of its plotted points, and the calculations read or rewrite
 * columns of that table, so they belong after the points have been filled in and before
 * ClearPictures() replaces them. The collection mostly passes a call on to each series in turn,
 * but for legends and trends it also fixes the order of the steps. What a series or its data
 * source shows depends on the chart type, which is looked up through the owning chart parameters.
 */
#include "graphics/charts/TG_QXChartSeries.h"

#include <cmath>

#include "graphics/charts/TG_QXChart.h"
#include "graphics/reportmodel/Quarlo.DataTypeCodes.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Null when the object hangs under no chart parameters; callers have to cope with that.
const TGClass_QXChartParams* OwningParams(const TG_Quarlo* q) { return ParentAs<TGClass_QXChartParams>(q); }

}  // namespace

// --- data source -------------------------------------------------------------------------

QString TGClass_QXChartDataSource::GetUserClassName() { return ResStr(3141); }

void TGClass_QXChartDataSource::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(648);
  if (PreSelection()) PreSelection()->SetHelpClassID(650);
  if (TableSelection()) TableSelection()->SetHelpClassID(656);
}

// A data source without owning chart parameters counts as not being in a grain chart.
bool TGClass_QXChartDataSource::SerieInGrainChart() const {
  const TGClass_QXChartParams* params = OwningParams(this);
  return params && params->ChartType() == qxtGrain;
}

// In a grain chart the separate frame key selects another editing frame for the same data source;
// elsewhere the base class decides.
TG_QuarloClass TGClass_QXChartDataSource::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (SerieInGrainChart()) return TGFrame_DataScourceGrain::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// A grain chart shows neither the pre-selection nor the table selection, in line with the
// different frame chosen by GetFrameClass().
void TGClass_QXChartDataSource::TreeViewUI_CreateChildNodes() {
  if (SerieInGrainChart()) return;
  if (PreSelection()) TreeViewUI_AddChildClass(PreSelection());
  if (TableSelection()) TreeViewUI_AddChildClass(TableSelection());
}

QString TGClass_QXChartXYSeriesParameters::GetUserClassName() { return ResStr(3050); }

// --- one series ---------------------------------------------------------------------------

void TGClass_QXChartSerie::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FPictures = TGClass_Table::CreateRoot();
  FGrainCurveAreas = TGClass_GrainConfCurveAreas::CreateRoot();
  FullStatisticResults = TSummaryStatisticResults();
  RangeStatisticResults = TSummaryStatisticResults();
  // Zero is also what the min/max calculation reports when a column holds no finite cell.
  DataMinValue = DataMaxValue = 0;
}

// After this Pictures() and GrainCurveAreas() return null until InitRuntime() runs again, and most
// calculations here use Pictures() without a check.
void TGClass_QXChartSerie::FreeRuntime() {
  FPictures.reset();
  FGrainCurveAreas.reset();
  TG_Quarlo::FreeRuntime();
}

// Children are optional at each level, so a nested help number is set only once its parent is
// known to exist.
void TGClass_QXChartSerie::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(629);
  if (TGClass_QXChartDataSource* d = DataSource()) {
    d->SetHelpClassID(648);
    if (d->PreSelection()) {
      d->PreSelection()->SetHelpClassID(650);
      if (d->PreSelection()->Selectors()) d->PreSelection()->Selectors()->SetHelpClassID(652);
    }
    if (d->TableSelection()) d->TableSelection()->SetHelpClassID(656);
  }
  if (XYSeriesParameters()) XYSeriesParameters()->SetHelpClassID(8760);
  if (TGClass_DataSeqSymbol* s = Symbol()) {
    s->SetHelpClassID(658);
    if (TGClass_GraphicSymbol* g = s->Symbol()) {
      if (g->SymbolDefs()) g->SymbolDefs()->SetHelpClassID(662);
      if (g->SignOutLine()) g->SignOutLine()->SetHelpClassID(664);
    }
  }
  if (TGClass_QXChartPointLabel* l = PointLabel()) {
    l->SetHelpClassID(660);
    if (l->Font()) l->Font()->SetHelpClassID(665);
    if (l->TickLine()) l->TickLine()->SetHelpClassID(667);
  }
  if (CalculatedLines()) CalculatedLines()->SetHelpClassID(709);
  if (LegendMacros()) LegendMacros()->SetHelpClassID(2778);
}

QString TGClass_QXChartSerie::GetUserClassName() { return UserCaption().isEmpty() ? ResStr(1746) : UserCaption(); }

// Offers only the children that matter for the chart type; without owning chart parameters the
// type is unknown and no node is added.
void TGClass_QXChartSerie::TreeViewUI_CreateChildNodes() {
  const TGClass_QXChartParams* params = OwningParams(this);
  if (!params) return;
  const TCTO_DiagrammTyp t = params->ChartType();
  const auto add = [this](TG_Quarlo* q) {
    if (q) TreeViewUI_AddChildClass(q);
  };
  add(DataSource());
  if (t == qxtXY) add(XYSeriesParameters());
  add(Symbol());
  if (t == qxtXY) {
    add(QXChartLineConnection());
    add(CalculatedLines());
  } else if (t == qxtCircle) {
    add(QXChartLineConnection());
  } else if ((t == qxtGrain || t == qxtSchoeller) && QXChartLineConnection()) {
    // These two types show the line itself as the node, not the connection object around it.
    add(QXChartLineConnection()->Line());
  }
  if (t != qxtGrain && t != qxtSchoeller) add(PointLabel());
  add(LegendMacros());
}

// The table is replaced, not emptied, so a pointer fetched earlier through Pictures() must not be
// kept across this call. The legend texts are reset with it because they describe the old points.
void TGClass_QXChartSerie::ClearPictures() {
  FPictures = TGClass_Table::CreateRoot();
  if (LegendMacros()) LegendMacros()->ResetLegendTexts();
}

namespace {

// Minimum and maximum of the finite cells of the columns; 0 and 0 without one.
void MinMaxOfColumns(const TGClass_Table* T, int AFirst, int ACount, int AStep, double& AMin, double& AMax) {
  // Set before the first return, so the caller gets defined values even for a null table.
  AMin = AMax = 0;
  if (!T) return;
  // Marks whether a finite cell has been seen. Without it the starting 0 would take part: cells 5
  // and 8 would give a minimum of 0, not 5.
  bool any = false;
  for (int i = 0; i < T->RecordCount(); ++i) {
    const TGClass_Record* r = T->GetRecord(i);
    for (int c = 0; c < ACount; ++c) {
      const double v = r->GetValueReal(AFirst + c * AStep);
      if (!std::isfinite(v)) continue;
      if (!any || v < AMin) AMin = v;
      if (!any || v > AMax) AMax = v;
      any = true;
    }
  }
}

}  // namespace

void TGClass_QXChartSerie::CalculateDataMinMax(int AColumn) { MinMaxOfColumns(Pictures(), AColumn, 1, 1, DataMinValue, DataMaxValue); }

// Reads every second column: AColumn 1 with 3 parameters covers columns 1, 3 and 5. A negative
// count is treated as 0 and gives 0 for both ends.
void TGClass_QXChartSerie::CalculateDataMinMaxSchoeller(int AColumn, int AParamCount) {
  MinMaxOfColumns(Pictures(), AColumn, std::max(AParamCount, 0), 2, DataMinValue, DataMaxValue);
}

// Overwrites column 0 with the running number, so the first record gets 1 and the third 3;
// whatever x value stood there is lost.
void TGClass_QXChartSerie::CalculateXRecordCategories() {
  for (int i = 0; i < Pictures()->RecordCount(); ++i) Pictures()->GetRecord(i)->SetValueReal(0, i + 1, 0);
}

// Takes the position from column 0 and the text from column 7. The empty labels at 0 and 1 frame
// the list, so column 0 has to be scaled to that range beforehand.
void TGClass_QXChartSerie::CalculateCategorieLabels(TGClass_ValueAxisParams* Axis) const {
  if (!Axis) return;
  Axis->CategorieLabels.Clear();
  Axis->CategorieLabels.AddLabel(0, QString());
  for (int i = 0; i < Pictures()->RecordCount(); ++i) {
    const TGClass_Record* r = Pictures()->GetRecord(i);
    Axis->CategorieLabels.AddLabel(r->GetValueReal(0), r->GetValue(7));
  }
  Axis->CategorieLabels.AddLabel(1, QString());
}

void TGClass_QXChartSerie::CalculateSummaryStatistic() {
  // The call needs somewhere to put the x range; only the statistic itself is kept.
  double minX = 0, maxX = 0;
  Pictures()->CalculateParameterStatistic(0, 1, FullStatisticResults, minX, maxX);
}

void TGClass_QXChartSerie::CalculateShowRangeStatistic(bool AUseNormValues) {
  Pictures()->CalculateRangeStatistic(0, 1, RangeStatisticResults, AUseNormValues);
}

// Both results go through the same axis, so the full and the range statistic stay comparable in
// one scale.
void TGClass_QXChartSerie::NormiereStatistic(TGClass_ValueAxisParams* AValueAxisParams) {
  if (!AValueAxisParams) return;
  AValueAxisParams->NormiereStatisticResults(FullStatisticResults);
  AValueAxisParams->NormiereStatisticResults(RangeStatisticResults);
}

// Adds to AList without clearing it, which lets the collection gather the codes of several series
// in one list.
void TGClass_QXChartSerie::GetUsedDatTypes(QStringList& AList) const {
  if (!XYSeriesParameters()) return;
  AddDataTypeCodes(XYSeriesParameters()->XFormula(), AList);
  AddDataTypeCodes(XYSeriesParameters()->YFormula(), AList);
}

// --- the collection -----------------------------------------------------------------------

QString TGClass_QXChartSeries::GetUserClassName() { return ResStr(3553); }

void TGClass_QXChartSeries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3101;
  CollectionOptions.MinItemCount = 0;
}

QList<TGClass_QXChartSerie*> TGClass_QXChartSeries::Series() const { return ItemsOf<TGClass_QXChartSerie>(this).ToList(); }

// With an empty caption UserCaption stays as it is, and GetUserClassName() falls back to the
// general name while it is empty.
TGClass_QXChartSerie* TGClass_QXChartSeries::AddSerie(const QString& ACaption) {
  TGClass_QXChartSerie* s = AddItemOf<TGClass_QXChartSerie>(this);
  if (!ACaption.isEmpty()) s->SetUserCaption(ACaption);
  return s;
}

void TGClass_QXChartSeries::ClearPictures() {
  for (TGClass_QXChartSerie* s : Series()) s->ClearPictures();
}

bool TGClass_QXChartSeries::HasPictures() const {
  for (const TGClass_QXChartSerie* s : Series())
    if (s->Pictures()->RecordCount() > 0) return true;
  return false;
}

// Renames and lists in one pass. With OldName "A" and NewName "B" a series on "-> A" is switched
// to "-> B", and List receives the new name because it is filled after the change. An empty
// OldName only lists, and two series on one query give two entries.
void TGClass_QXChartSeries::DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName, QStringList* List) {
  const QString prefix = QStringLiteral("-> ");
  for (TGClass_QXChartSerie* s : Series()) {
    TGClass_QXChartDataSource* d = s->DataSource();
    if (!d || !d->QueryName().startsWith(prefix)) continue;
    if (!OldName.isEmpty() && d->QueryName() == prefix + OldName) d->SetQueryName(prefix + NewName);
    if (List) List->append(d->QueryName());
  }
}

void TGClass_QXChartSeries::SetGrainDefaults() {
  for (TGClass_QXChartSerie* s : Series())
    if (s->DataSource()) s->DataSource()->SetDataSourceType(9);
}

void TGClass_QXChartSeries::CalculateSummaryStatistic() {
  for (TGClass_QXChartSerie* s : Series()) s->CalculateSummaryStatistic();
}

// Reads FullStatisticResults, so CalculateSummaryStatistic() has to run first. The range statistic
// is refreshed here, but only for a series whose lines use a user-defined time range.
void TGClass_QXChartSeries::CalculateChartSpecialsLegendText() {
  for (TGClass_QXChartSerie* s : Series()) {
    TGClass_QXTimeLineSpecials* lines = s->CalculatedLines();
    if (!lines) continue;
    if (lines->HasTimeRangeUser()) s->CalculateShowRangeStatistic(false);
    lines->CalculateLegendsText(s->Pictures(), s->FullStatisticResults, s->RangeStatisticResults);
  }
}

void TGClass_QXChartSeries::CalculateTrendStatistics() {
  for (TGClass_QXChartSerie* s : Series()) {
    // The trends need the x range of the current points, so it is calculated first; this
    // overwrites DataMinValue and DataMaxValue of the series.
    s->CalculateDataMinMax(0);
    if (s->CalculatedLines()) s->CalculatedLines()->CalculateTrends(s->Pictures(), s->DataMinValue, s->DataMaxValue, true);
  }
}

void TGClass_QXChartSeries::GetUsedDatTypes(QStringList& List) const {
  for (const TGClass_QXChartSerie* s : Series()) s->GetUsedDatTypes(List);
}
