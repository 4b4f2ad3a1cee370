/*
 * Holds the series of a time-line chart and calculates those derived from other series:
 * aggregations, generated curves with tolerance bands, and checked fixed lines. Each serie keeps
 * its points in a picture table with the time in column 0, the value in column 1, a curve-break
 * mark in column 4 and a sample id in column 5. Derived series read these tables and find their
 * sources by caption or by one-based position in the collection. The summary statistics then give
 * the common time span. NormiereTimeRange overwrites the times with axis fractions, so whatever
 * needs real times has to run before it.
 */
#include "graphics/dataseq/TG_TimeLineSeries.h"

#include <cmath>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.TextMacros.h"
#include "base/SysFormat.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kGraphicDocumentID = 135;

// January 1 of the current year shifted by yearOffset; with a clock in 2024, -1 gives 2023-01-01.
// The clamp keeps the year within 1 to 9999, and a date that cannot be encoded leaves 0.
TDateTime YearStart(int yearOffset) {
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  DecodeDateTime(Now(), y, m, d, h, n, s, z);
  TDateTime t = 0;
  TryEncodeDate(std::clamp(y + yearOffset, 1, 9999), 1, 1, t);
  return t;
}

// A time that cannot be decoded yields year 0, which equals neither of the marker years tested in
// CalculateSummaryStatistic.
int YearOf(TDateTime t) {
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  return DecodeDateTime(t, y, m, d, h, n, s, z) ? y : 0;
}

// The value of the statistic over the list (tsm_Diff: the first less every following).
double Combine(TStatisticMethod method, const QVector<double>& v) {
  // The list must not be empty, because its first value seeds the result. For tsm_Diff the list
  // 10, 3, 2 gives 5; a method without a case of its own returns the first value unchanged.
  double r = v.front();
  for (qsizetype i = 1; i < v.size(); ++i) {
    switch (method) {
      case tsm_Sum:
      case tsm_Mean: r += v[i]; break;
      case tsm_Diff: r -= v[i]; break;
      case tsm_Min: r = std::min(r, v[i]); break;
      case tsm_Max: r = std::max(r, v[i]); break;
      default: break;
    }
  }
  // The mean is summed like tsm_Sum and divided by the values actually passed in, so a source
  // without a value must be left out by the caller rather than passed as 0.
  return method == tsm_Mean ? r / double(v.size()) : r;
}

// The time-line chart of the serie's owner chain: its Y axes.
TGClass_QXTimeLineChart* OwningTimeLineChart(const TG_Quarlo* obj) {
  // A serie outside a time-line chart gets null here, and both callers test for it.
  return static_cast<TGClass_QXTimeLineChart*>(obj->FindParentClassChild(TGClass_QXTimeLineChart::StaticClass()));
}

}  // namespace

// --- children ------------------------------------------------------------------------------------

QString TGClass_QXTimeLineDataSource::GetUserClassName() { return ResStr(3583); }

void TGClass_QXTimeLineDataSource::TreeViewUI_CreateChildNodes() {
  // The pre-selection appears only once a data source type other than 0 is chosen.
  if (DataSourceType() != 0 && PreSelection()) TreeViewUI_AddChildClass(PreSelection());
  if (MesFrequency()) TreeViewUI_AddChildClass(MesFrequency());
}

QString TGClass_QXTimeLineCalculation::GetUserClassName() { return ResStr(1469); }

QString TGClass_QXTimeLineGraphic::GetUserClassName() { return ResStr(3167); }

void TGClass_QXTimeLineGraphic::TreeViewUI_CreateChildNodes() {
  const auto* serie = dynamic_cast<const TGClass_QXTimeLineSerie*>(ParentQuarlo);
  // The stack and label rules below need the serie itself, so a graphic under any other parent
  // falls back to the default nodes.
  if (!serie) return TG_Quarlo::TreeViewUI_CreateChildNodes();
  if (DrawCurve() && CurveSignOutLine()) TreeViewUI_AddChildClass(CurveSignOutLine());
  if (DrawBar() && BarSignOutLine()) TreeViewUI_AddChildClass(BarSignOutLine());
  if (serie->IsInStack() && StackSignOutLine()) TreeViewUI_AddChildClass(StackSignOutLine());
  if (DrawSymbols() && Symbol()) TreeViewUI_AddChildClass(Symbol());
  // Point labels belong to uncondensed data only; DoDrawLabels applies the same condition when
  // deciding whether to draw them.
  if (serie->SerieType() == qxtlsData && serie->Calculation() && serie->Calculation()->CalcType() == tlca_cData &&
      PointLabel())
    TreeViewUI_AddChildClass(PointLabel());
}

QString TGClass_QXTimeLineStackGraphic::GetUserClassName() { return ResStr(3167); }

// Together the defaults span the whole of last year and the current year: in 2024 they run from
// 2023-01-01 to 2025-01-01.
TDateTime TGClass_QXTimeLineSerieTimeRange::DefaultStart() { return YearStart(-1); }
TDateTime TGClass_QXTimeLineSerieTimeRange::DefaultEnd() { return YearStart(1); }

bool TGClass_QXTimeLineSerieTimeRange::IsOutside(TDateTime T) const {
  // Both bounds belong to the window, so a time equal to the start or the end is inside. With the
  // window switched off no time is outside.
  return UseTimeRange() && (CompareFloatNaN(T, StartAbsolute()) < 0 || CompareFloatNaN(T, EndAbsolute()) > 0);
}

QString TGClass_QXTimeLineAggregation::GetUserClassName() { return ResStr(3427); }
QString TGClass_QXTimeLineFixedLine::GetUserClassName() { return ResStr(3425); }

// --- checked fixed line ----------------------------------------------------------------------------

QString TGClass_QXTimeLineCheckedFixedLine::GetUserClassName() { return ResStr(1545); }

// Returns -1 when the link, its serie or that serie's data source is missing, which keeps this
// case apart from the valid type 0.
qint32 TGClass_QXTimeLineCheckedFixedLine::GetDestDataSourceType() const {
  const TGClass_QXTimeLineSerie* s = TimeLineSourceLink() ? TimeLineSourceLink()->GetSourceSerie() : nullptr;
  return s && s->DataSource() ? s->DataSource()->DataSourceType() : -1;
}

// Compares each usable row of the source serie with the fixed value and lets the value events
// fire. No points are written: the serie's own table is merely emptied, and the line's horizontal
// extent comes from NormiereTimeRange.
void TGClass_QXTimeLineCheckedFixedLine::CalcCheckedFixedLine() {
  IQuarloQXTimeLineSeries* series = nullptr;
  if (!ParentSupports(series) || !TimeLineSourceLink()) return;
  TGClass_QXTimeLineSerie* source =
      series->SERIES_GetSerieByTypeAndCaption(qxtlsData, TimeLineSourceLink()->GetUserClassName());
  auto* owner = dynamic_cast<TGClass_QXTimeLineSerie*>(ParentQuarlo);
  if (!source || !owner || !source->Pictures()) return;
  // Without a fixed line object the source values are compared with 0.
  const double fixed = owner->FixedLine() ? owner->FixedLine()->FixedValue() : 0;
  const TGClass_QXTimeLineSerieTimeRange* window = owner->TimeRange();
  owner->ClearPictures();
  auto* collection = dynamic_cast<TGClass_QXTimeLineSeries*>(series);
  const TGClass_Table* pics = source->Pictures();
  for (int r = 0; r < pics->RecordCount(); ++r) {
    const TGClass_Record* rec = pics->GetRecord(r);
    TDateTime t = 0;
    QString problem;
    // A row can be refused with or without a problem text. Only refusals with a text become
    // warnings; either way the remaining rows are still checked.
    if (!TimeLineSourceLink()->UsableRowTime(rec, window, t, problem)) {
      if (collection && !problem.isEmpty()) collection->SourceDataWarnings.append(problem);
      continue;
    }
    const double v = rec->GetValueReal(1);
    const qint32 smp = qint32(rec->GetValueRealZero(5));
    // Sample id 0 stands for a row without a sample, and such a row fires no event.
    if (smp != 0 && MesValueEvents()) MesValueEvents()->CheckAndFireEvents(v, fixed, smp, OnValueCheckEvent);
  }
}

// --- generator -------------------------------------------------------------------------------

void TGClass_QXTimeLineGenerator::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FWorkTable = TGClass_Table::CreateRoot();
  // -1 means that no date column is known yet; CalcGeneratorLines produces no points while it
  // stays so.
  FFieldIndex_Date = -1;
  FStartDateTime = kNaN;
}

void TGClass_QXTimeLineGenerator::FreeRuntime() {
  FWorkTable.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_QXTimeLineGenerator::GetUserClassName() { return ResStr(1545); }

void TGClass_QXTimeLineGenerator::GetAllRegressionSeriesNames(QStringList& AList) const {
  AList.clear();
  IQuarloQXTimeLineSeries* series = nullptr;
  if (ParentSupports(series)) series->SERIES_GetNamesByType(qxtlsRegression, AList);
}

void TGClass_QXTimeLineGenerator::GetAllDataSeriesNames(QStringList& AList) const {
  AList.clear();
  IQuarloQXTimeLineSeries* series = nullptr;
  if (ParentSupports(series)) series->SERIES_GetNamesByType(qxtlsData, AList);
}

// Copies the sources, constant coefficient, master source and time condensation of a regression
// serie, so that the generator can reproduce its curve independently of later changes there.
void TGClass_QXTimeLineGenerator::AssignFromRegression(const QString& ARegressionName) {
  IQuarloQXTimeLineSeries* series = nullptr;
  if (!ParentSupports(series) || !GeneratorSources()) return;
  // The old links are freed before the name is looked up. An unknown regression name therefore
  // leaves the generator without sources, while its constant and master source keep their values.
  for (TGClass_TimeLineSourceLink* l : GeneratorSources()->Links()) GeneratorSources()->FreeObject(l);
  TGClass_QXTimeLineRegression* regression = series->SERIES_GetRegression(ARegressionName);
  if (!regression) return;
  if (regression->RegressionSources()) GeneratorSources()->AssignClass(regression->RegressionSources());
  // The regression's constant starts as NaN, so assigning from a regression that has not been
  // calculated passes NaN on to the generator.
  SetConstCoefficient(regression->RegrResult_KonstCoeff());
  if (regression->RegressionMasterSource() && GeneratorMasterSource())
    GeneratorMasterSource()->AssignClass(regression->RegressionMasterSource());
  auto* own = dynamic_cast<TGClass_QXTimeLineSerie*>(ParentQuarlo);
  auto* regSerie = dynamic_cast<TGClass_QXTimeLineSerie*>(regression->ParentQuarlo);
  if (own && regSerie && own->Calculation() && regSerie->Calculation())
    own->Calculation()->AssignClass(regSerie->Calculation());
}

QString TGClass_QXTimeLineGenerator::GetGeneratorFormula() const {
  return GeneratorSources() ? GeneratorSources()->GetRegressionFormula(ConstCoefficient()) : QStringLiteral("NaN");
}

qint32 TGClass_QXTimeLineGenerator::GetDestDataSourceType() const {
  const TGClass_QXTimeLineSerie* s = GeneratorMasterSource() ? GeneratorMasterSource()->GetSourceSerie() : nullptr;
  return s && s->DataSource() ? s->DataSource()->DataSourceType() : -1;
}

// Builds a work table from the master serie's rows, merges every source into it, evaluates the
// generator formula row by row and writes the results as this serie's points. Bands and events are
// produced in the same pass, because they need the master's measured value and sample id from the
// same row.
void TGClass_QXTimeLineGenerator::CalcGeneratorLines() {
  IQuarloQXTimeLineSeries* series = nullptr;
  if (!ParentSupports(series) || !GeneratorMasterSource() || !GeneratorSources()) return;
  TGClass_QXTimeLineSerie* master =
      series->SERIES_GetSerieByTypeAndCaption(qxtlsData, GeneratorMasterSource()->GetUserClassName());
  if (!master || !master->Pictures()) return;
  auto* collection = dynamic_cast<TGClass_QXTimeLineSeries*>(series);
  TGClass_Table* work = FWorkTable.get();
  work->ClearRecords();
  TGClass_FieldDefs* fields = work->TableStructureInstance()->FieldDefs();
  while (fields->Count() > 0) fields->FreeObject(fields->CollectionItemClass(fields->Count() - 1));
  // The three fixed columns must come first and in this order, since rows are filled below by the
  // positions 0, 1 and 2. The sources attach their own columns behind them.
  fields->AddField(QStringLiteral("DATUM"), QStringLiteral("N"), 20, 0);
  fields->AddField(GeneratorMasterSource()->GetUserClassName(), QStringLiteral("N"), 20, 0);
  fields->AddField(QStringLiteral("SMPID"), QStringLiteral("N"), 20, 0);
  FFieldIndex_Date = work->FindFieldIndex(QStringLiteral("DATUM"));
  GeneratorSources()->AttachSourceStructuresToTable(work);

  auto* owner = dynamic_cast<TGClass_QXTimeLineSerie*>(ParentQuarlo);
  const TGClass_QXTimeLineSerieTimeRange* window = owner ? owner->TimeRange() : nullptr;
  const TGClass_Table* pics = master->Pictures();
  for (int r = 0; r < pics->RecordCount(); ++r) {
    const TGClass_Record* rec = pics->GetRecord(r);
    TDateTime t = 0;
    QString problem;
    // The window limits the master rows only at this point; the sources are merged onto whatever
    // rows remain.
    if (!GeneratorMasterSource()->UsableRowTime(rec, window, t, problem)) {
      if (collection && !problem.isEmpty()) collection->SourceDataWarnings.append(problem);
      continue;
    }
    TGClass_Record* row = work->AppendRecord();
    row->SetValueReal(0, t);
    row->SetValueReal(1, rec->GetValueReal(1));
    row->SetValueInt(2, qint32(rec->GetValueRealZero(5)));
  }
  for (TGClass_TimeLineSourceLink* link : GeneratorSources()->Links()) {
    // A source that cannot be merged becomes a warning, and the other sources are still merged.
    // Without the catch one bad link would end the whole calculation.
    try {
      link->Merge2Series(work);
    } catch (const EQuarloError& e) {
      if (collection) collection->SourceDataWarnings.append(e.Message());
    }
  }
  // The times are counted from the first row; a single row is its own origin, so that its
  // point keeps its time.
  if (work->RecordCount() > 0) {
    // The shift comes after the merge, so the merge still sees absolute times. Rows at 45000.25
    // and 45001.25 become 0 and 1, and the start is kept for converting them back.
    FStartDateTime = work->GetRecord(0)->GetValueReal(0);
    for (int r = 0; r < work->RecordCount(); ++r)
      work->GetRecord(r)->SetValueReal(0, work->GetRecord(r)->GetValueReal(0) - FStartDateTime);
  }
  // Input values are prepared on the merged table with relative times, before any formula value is
  // calculated from it.
  GeneratorSources()->DoPrepareInputValues(work);
  if (FFieldIndex_Date == -1 || !owner) return;
  // The old points are dropped only after all input has been read, directly before the new ones
  // are written.
  owner->ClearPictures();
  if (CurveVisualResults()) CurveVisualResults()->ClearDisplays();
  for (int i = 0; i < work->RecordCount(); ++i) {
    const TGClass_Record* row = work->GetRecord(i);
    // Adding the start again restores the absolute time: relative 1 with start 45000.25 becomes
    // 45001.25. The formula below, in contrast, reads the relative time from the row.
    const TDateTime t = row->GetValueReal(FFieldIndex_Date) + FStartDateTime;
    const double c = GeneratorSources()->GetGeneratorValue(row, FFieldIndex_Date, ConstCoefficient());
    TGClass_Record* point = owner->Pictures()->AppendRecord();
    point->SetValueReal(0, t, 8);
    point->SetValueRealOrNAN(1, c, 6);
    if (!CurveVisualResults()) continue;
    for (TGClass_CurveVisualResult* vr : CurveVisualResults()->Results()) {
      // Of the visual results, only shown tolerance bands are calculated here; other calculation
      // modes leave their tables empty.
      if (!vr->ShowLine() || vr->CalculationMode() != clm_ToleranceBand) continue;
      // A limit that is not shown stays NaN and is passed on together with its show flag, so the
      // event check can tell it from a real limit.
      double high = kNaN, low = kNaN;
      if (vr->ShowHighBand()) {
        // The band has a constant distance from the curve: a calculated value of 10 with level 2
        // gives limits 12 and 8.
        high = c + vr->LevelValue();
        TGClass_Record* b = vr->TABLE_HighBand()->AppendRecord();
        b->SetValueReal(0, t, 8);
        b->SetValueRealOrNAN(1, high, 6);
      }
      if (vr->ShowLowBand()) {
        low = c - vr->LevelValue();
        TGClass_Record* b = vr->TABLE_LowBand()->AppendRecord();
        b->SetValueReal(0, t, 8);
        b->SetValueRealOrNAN(1, low, 6);
      }
      if (vr->MesValueEvents() && vr->MesValueEvents()->Count() > 0)
        vr->MesValueEvents()->CheckAndFireEvents(row->GetValueReal(1), high, low, qint32(row->GetValueRealZero(2)),
                                                 vr->ShowHighBand(), vr->ShowLowBand(), OnToleranceCheckEvent);
    }
  }
}

// --- the serie -------------------------------------------------------------------------------

void TGClass_QXTimeLineSerie::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FPictures = TGClass_Table::CreateRoot();
  SpecialMacros = TGClass_LegendMacros::CreateRoot();
  FullStatisticResults = TSummaryStatisticResults();
  FullStatisticResults.StatisticOptions = tsumsto_WeightedAvarage | tsumsto_NormiereWeightedAvarage;
  RangeStatisticResults = TSummaryStatisticResults();
  RangeStatisticResults.StatisticOptions = tsumsto_WeightedAvarage;
  UseRegressionTimeRange = false;
  // Runtime-only window beside the stored TimeRange; ActiveTimeRange picks between the two through
  // UseRegressionTimeRange, so a regression can impose its window without altering the stored
  // settings.
  FRegressionTimeRange = TGClass_QXTimeLineSerieTimeRange::CreateRuntime(this);
}

void TGClass_QXTimeLineSerie::FreeRuntime() {
  FPictures.reset();
  SpecialMacros.reset();
  FRegressionTimeRange.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_QXTimeLineSerie::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(475);
  // Optional children may be null, so the helper skips them and the assignments below need no test
  // of their own.
  const auto help = [](TG_Quarlo* o, qint32 id) {
    if (o) o->SetHelpClassID(id);
  };
  // A fill and outline with its sign, the sign's definitions and colours, and its outline.
  const auto signHelp = [&help](TGClass_SignOutLine* o, qint32 id, qint32 sign, qint32 defs, qint32 colors,
                                qint32 outline) {
    if (!o) return;
    help(o, id);
    if (TGClass_GraphicSign* s = o->Sign()) {
      help(s, sign);
      help(s->SignDefs(), defs);
      help(s->Colors(), colors);
    }
    help(o->OutLine(), outline);
  };
  if (DataSource()) {
    help(DataSource(), 523);
    if (TGClass_PreSelection* p = DataSource()->PreSelection()) {
      help(p, 525);
      help(p->Selectors(), 527);
    }
    help(DataSource()->MesFrequency(), 5797);
  }
  help(Calculation(), 707);
  if (TGClass_QXTimeLineGraphic* g = Graphic()) {
    help(g, 533);
    signHelp(g->CurveSignOutLine(), 539, 713, 715, 717, 719);
    signHelp(g->BarSignOutLine(), 2631, 2632, 2633, 2634, 2635);
    signHelp(g->StackSignOutLine(), 5485, 5487, 5489, 5491, 5493);
    if (TGClass_DataSeqSymbol* sym = g->Symbol()) {
      help(sym, 2636);
      if (sym->Symbol()) {
        help(sym->Symbol()->SymbolDefs(), 2637);
        help(sym->Symbol()->SignOutLine(), 2638);
      }
    }
    if (TGClass_QXChartPointLabel* label = g->PointLabel()) {
      help(label, 535);
      help(label->Font(), 540);
      help(label->TickLine(), 542);
    }
  }
  help(CalculatedLines(), 709);
  help(Aggregation(), 2639);
  help(StackGraphic(), 5498);
  help(FixedLine(), 2640);
  help(LegendMacros(), 2779);
}

QString TGClass_QXTimeLineSerie::GetUserClassName() { return UserCaption().isEmpty() ? ResStr(3554) : UserCaption(); }

// Offers only the children that matter for the serie type. A stack aggregation shows its stack
// graphic in place of calculation, graphic and lines.
void TGClass_QXTimeLineSerie::TreeViewUI_CreateChildNodes() {
  QList<TG_Quarlo*> shown;
  switch (SerieType()) {
    case qxtlsData: shown = {DataSource(), Calculation(), Graphic(), CalculatedLines(), LegendMacros()}; break;
    case qxtlsAggregation:
      if (Aggregation() && Aggregation()->StatisticType() == tsm_Stack)
        shown = {Aggregation(), StackGraphic()};
      else
        shown = {Aggregation(), Calculation(), Graphic(), CalculatedLines(), LegendMacros()};
      break;
    case qxtlsFixedLine: shown = {FixedLine(), LegendMacros()}; break;
    case qxtlsRegression: shown = {Regression(), Calculation(), Graphic(), LegendMacros()}; break;
    case qxtlsGenerator: shown = {Generator(), Calculation(), Graphic(), LegendMacros()}; break;
    case qxtlsCheckedFixedLine:
      if (CheckedFixedLine()) shown = {CheckedFixedLine()->TimeLineSourceLink(), CheckedFixedLine()->MesValueEvents()};
      shown += {FixedLine(), LegendMacros()};
      break;
  }
  // Children that do not exist were put into the list as null and are dropped here.
  for (TG_Quarlo* c : shown)
    if (c) TreeViewUI_AddChildClass(c);
}

// One-based position in the collection. A serie outside a collection, or not found in it, gets 0,
// because indexOf returns -1 and 1 is added.
int TGClass_QXTimeLineSerie::SerieNumber() const {
  const auto* series = dynamic_cast<const TGClass_QXTimeLineSeries*>(ParentQuarlo);
  return series ? int(series->Series().indexOf(const_cast<TGClass_QXTimeLineSerie*>(this))) + 1 : 0;
}

// Replaces the table instead of emptying it, so a pointer taken earlier from Pictures() no longer
// refers to this serie's table and has to be fetched again.
void TGClass_QXTimeLineSerie::ClearPictures() { FPictures = TGClass_Table::CreateRoot(); }

TGClass_QXTimeLineSerieTimeRange* TGClass_QXTimeLineSerie::ActiveTimeRange() const {
  return UseRegressionTimeRange ? FRegressionTimeRange.get() : TimeRange();
}

// Adds to the list without clearing it and skips codes already present, so the collection can call
// it for one serie after another with the same list.
void TGClass_QXTimeLineSerie::GetUsedDatTypes(QStringList& AList) const {
  if (SerieType() != qxtlsData || !DataSource()) return;
  QStringList codes;
  ListDollarMacroTableCodes(DataSource()->Formula(), codes);
  for (const QString& c : codes)
    if (!AList.contains(c)) AList.append(c);
}

// Turns the formula's macros into table field names. ABC:VALUE yields ABC.VALUE and, because its
// prefix has three characters, also ABC.SMPDATE and ABC.SMPTIME. The formula is upper-cased first
// so that spellings differing in case count as one field.
void TGClass_QXTimeLineSerie::GetUsedFieldNames(QStringList& AList) const {
  if (SerieType() != qxtlsData || !DataSource()) return;
  QStringList macros;
  ListDollarMacros(DataSource()->Formula().toUpper(), macros);
  const auto add = [&](const QString& s) {
    if (!AList.contains(s)) AList.append(s);
  };
  for (const QString& m : macros) {
    add(QString(m).replace(u':', u'.'));
    const qsizetype colon = m.indexOf(u':');
    // Only a colon at index 3 marks a three-character table code; other macros get no date and
    // time fields.
    if (colon == 3) {
      add(m.left(3) + QStringLiteral(".SMPDATE"));
      add(m.left(3) + QStringLiteral(".SMPTIME"));
    }
  }
}

// The two time stamps are passed by reference from serie to serie, so that they end up spanning
// all of them.
void TGClass_QXTimeLineSerie::CalculateSummaryStatistic(TDateTime& MinTimeStamp, TDateTime& MaxTimeStamp) {
  FPictures->CalculateParameterStatistic(0, 1, FullStatisticResults, MinTimeStamp, MaxTimeStamp);
}

int TGClass_QXTimeLineSerie::CalculateShowRangeStatistic(bool UseNormValues) {
  return FPictures->CalculateRangeStatistic(0, 1, RangeStatisticResults, UseNormValues);
}

void TGClass_QXTimeLineSerie::NormiereStatistic(TGClass_ValueAxisParams* AValueAxisParams) {
  if (!AValueAxisParams) return;
  AValueAxisParams->NormiereStatisticResults(FullStatisticResults);
  AValueAxisParams->NormiereStatisticResults(RangeStatisticResults);
  if (CalculatedLines()) CalculatedLines()->NormiereMacros(AValueAxisParams);
}

// Converts the times in column 0 to fractions of the time axis, in place, and sets break marks
// where the distance between points is too large. It must run once per calculation: a second run
// would take the fractions for times.
void TGClass_QXTimeLineSerie::NormiereTimeRange(TGClass_QXTimeAxisRange* TimeAxisRange, TDateTime FullMin,
                                                TDateTime FullMax) {
  const bool fixed = SerieType() == qxtlsFixedLine || SerieType() == qxtlsCheckedFixedLine;
  // Fixed lines have no points and need only their extent, so an empty table ends the method for
  // the other types alone.
  if (!TimeAxisRange || (!fixed && FPictures->RecordCount() == 0)) return;
  const double scale = TimeAxisRange->GetOutHorScale(FullMin, FullMax);
  // Written as a negation so that a NaN scale is rejected together with zero and negative ones,
  // before anything is divided by it.
  if (!(scale > 0)) return;
  TDateTime start = 0, end = 0;
  TimeAxisRange->FinalStartEnd(FullMin, FullMax, start, end);
  if (fixed) {
    const TGClass_QXTimeLineSerieTimeRange* w = TimeRange();
    if (w && w->UseTimeRange()) {
      // The start is held between 0 and 1, so a window beginning before the axis starts at its
      // left edge. With axis start 100 and scale 50, a window start of 125 gives 0.5.
      FullStatisticResults.NSerieMinX = std::max(0.0, (w->StartAbsolute() - start) / scale);
      FullStatisticResults.NSerieMaxX = (w->EndAbsolute() - start) / scale;
      if (FullStatisticResults.NSerieMinX > 1) FullStatisticResults.NSerieMinX = 1;
    } else {
      // Without a window the line runs across the whole axis.
      FullStatisticResults.NSerieMinX = 0;
      FullStatisticResults.NSerieMaxX = 1;
    }
    return;
  }
  const double d = Graphic() ? Graphic()->GetBreakTimeDiff() : 1;
  const bool breaks = Graphic() && Graphic()->BreakCurve();
  const int n = FPictures->RecordCount();
  std::vector<double> times(static_cast<size_t>(n));
  // Column 0 is overwritten in the loop below, so the original times are copied first; gaps are
  // then measured in full times and not in rounded fractions.
  for (int i = 0; i < n; ++i) times[size_t(i)] = FPictures->GetRecord(i)->GetValueReal(0);
  // Starts larger than the permitted gap, so the first point counts as having a gap before it.
  double gPrev = d + 1;
  for (int i = 0; i < n; ++i) {
    TGClass_Record* rec = FPictures->GetRecord(i);
    const double t = times[size_t(i)];
    // Rounded to four decimals: with start 100 and scale 30, the time 110 becomes 0.3333.
    rec->SetValueReal(0, double(Round((t - start) / scale * 10000)) / 10000, 6);
    if (!breaks) continue;
    if (i < n - 1) {
      const double g = times[size_t(i + 1)] - t;
      // Mark 1 breaks the curve after this point; mark 2 means a gap on both sides, an isolated
      // point. With a limit of 2, the times 0, 5, 6 give the first point 2, the second no new mark
      // and the last 1.
      if (g > d) rec->SetValueInt(4, gPrev > d ? 2 : 1);
      gPrev = g;
    } else if (n > 1) {
      // The last point ends the curve in any case and needs only the gap before it. A serie of a
      // single point gets no mark.
      rec->SetValueInt(4, gPrev > d ? 2 : 1);
    }
  }
  // The extent comes from the statistic's unconverted times, since column 0 already holds
  // fractions here.
  FullStatisticResults.NSerieMinX = (FullStatisticResults.SerieMinX - start) / scale;
  FullStatisticResults.NSerieMaxX = (FullStatisticResults.SerieMaxX - start) / scale;
  // The bands are converted with the same start and scale as the curve; otherwise they would no
  // longer lie over it.
  if (SerieType() == qxtlsRegression && Regression() && Regression()->CurveVisualResults())
    Regression()->CurveVisualResults()->NormiereDisplayXResults(start, scale);
  if (SerieType() == qxtlsGenerator && Generator() && Generator()->CurveVisualResults())
    Generator()->CurveVisualResults()->NormiereDisplayXResults(start, scale);
}

bool TGClass_QXTimeLineSerie::DoDrawLabels() const {
  return SerieType() == qxtlsData && Calculation() && Calculation()->CalcType() == tlca_cData && Graphic() &&
         Graphic()->PointLabel() && Graphic()->PointLabel()->GetPVByte(1) != 0;
}

void TGClass_QXTimeLineSerie::CheckMesFrequency() {
  const TGClass_QXMesFrequency* f = DataSource() ? DataSource()->MesFrequency() : nullptr;
  if (!f || !f->CheckMesFrequency()) return;
  FPictures->SelectByMesFrequency(0, f->StartGreaterEqual(), f->GetStartBreakValue(), f->StopLessEqual(),
                                  f->GetStopBreakValue());
}

// Removes rows without a value and marks the row before them, so the curve is interrupted instead
// of drawn across the hole. The values 3, empty, empty, 5 leave 3 with mark 1, and 5.
void TGClass_QXTimeLineSerie::CheckLineBreakNULL() {
  int i = 0;
  while (i < FPictures->RecordCount()) {
    if (!FPictures->GetRecord(i)->GetValue(1).isEmpty()) {
      ++i;
      continue;
    }
    // Empty rows at the very beginning have no predecessor and are deleted without a mark.
    if (i > 0) FPictures->GetRecord(i - 1)->SetValueInt(4, 1);
    // The index stays where it is because the next row moves into the deleted one's place.
    FPictures->DeleteRecord(i);
  }
}

// Condenses the points to one statistic per time range, for example a mean per period. Raw data
// (tlca_cData) and aggregation series keep their points as they are.
void TGClass_QXTimeLineSerie::CheckCalcStatistic() {
  if (SerieType() == qxtlsAggregation || !Calculation() || Calculation()->CalcType() == tlca_cData) return;
  // The result needs a table of its own, since the current points are read while it is being
  // filled; it takes their place afterwards.
  TQuarloPtr<TGClass_Table> result = TGClass_Table::CreateRoot();
  const TStatisticMethod m = Calculation()->StatisticType();
  // The statistic expects a set of methods, so the single chosen method is passed as one bit.
  FPictures->CalculateTimeStatistic(TStatisticMethods(1u << m), Calculation()->TimeRangeType(),
                                    Calculation()->TimePosType(), 0, result.get(), 0, 1, 1, 1, 1, -1, 1, -1, 1);
  FPictures = std::move(result);
}

// Data series give their legend text and fixed lines get their value inserted; the other types
// hand out the unresolved macro text.
QString TGClass_QXTimeLineSerie::GetMasterLegendText() const {
  if (!LegendMacros()) return {};
  switch (SerieType()) {
    case qxtlsData: return LegendMacros()->GetMasterLegendText();
    case qxtlsFixedLine:
    case qxtlsCheckedFixedLine: return GetFixedLineLegendText();
    default: return LegendMacros()->GetMasterLegendMacro();
  }
}

QString TGClass_QXTimeLineSerie::GetFixedLineLegendText() const {
  QString text = LegendMacros() ? LegendMacros()->GetMasterLegendMacro() : QString();
  const QString value = FloatToStrGeneral(FixedLine() ? FixedLine()->FixedValue() : 0);
  // The placeholder is matched regardless of case. Without a fixed line object the value inserted
  // is 0.
  text.replace(QStringLiteral("$%FIXEDLINEVALUE$"), value, Qt::CaseInsensitive);
  text.remove(u'\n');
  return text;
}

// The first line with exactly this text wins, so lines with equal texts cannot be told apart here.
TGClass_QXTimeLineSpecial* TGClass_QXTimeLineSerie::GetFixedLineByLegendText(const QString& AText) const {
  if (!CalculatedLines()) return nullptr;
  for (TGClass_QXTimeLineSpecial* l : CalculatedLines()->Lines())
    if (l->LegendText() == AText) return l;
  return nullptr;
}

// Stacks refer to their sources by one-based number, not by pointer, so reordering the series
// changes which serie a stored number means.
bool TGClass_QXTimeLineSerie::IsInStack() const {
  const auto* series = dynamic_cast<const TGClass_QXTimeLineSeries*>(ParentQuarlo);
  if (!series) return false;
  const int number = SerieNumber();
  for (const TGClass_QXTimeLineSerie* s : series->Series())
    if (s->Aggregation() && s->Aggregation()->StatisticType() == tsm_Stack && s->Aggregation()->SourceSeries() &&
        s->Aggregation()->SourceSeries()->HasID(quint32(number)))
      return true;
  return false;
}

bool TGClass_QXTimeLineSerie::IsBar() const {
  return Aggregation() && Aggregation()->StatisticType() == tsm_Stack && StackGraphic() &&
         StackGraphic()->StackGraphicType() == qxtsBar;
}

// Compares the resolved serie objects instead of captions, so two series with the same caption are
// not confused by this test.
bool TGClass_QXTimeLineSerie::IsRegressionMasterSource() const {
  const auto* series = dynamic_cast<const TGClass_QXTimeLineSeries*>(ParentQuarlo);
  if (!series) return false;
  for (const TGClass_QXTimeLineSerie* s : series->Series())
    if (s->SerieType() == qxtlsRegression && s->Regression() && s->Regression()->RegressionMasterSource() &&
        s->Regression()->RegressionMasterSource()->GetSourceSerie() == this)
      return true;
  return false;
}

// Rebuilds the labels for the value axes whose range follows this serie. Their texts have to be
// evaluated before ExtValueAxisRangeFromMacros reads them back.
void TGClass_QXTimeLineSerie::PrepareSpecialMacros() {
  for (TGClass_LegendMacro* m : SpecialMacros->Labels()) SpecialMacros->FreeObject(m);
  TGClass_QXTimeLineChart* chart = OwningTimeLineChart(this);
  if (!chart) return;
  const int number = SerieNumber();
  for (TGClass_QXTimeLineYAxis* axis : {chart->GetLeftYAxis(), chart->GetRightYAxis()}) {
    TGClass_ExtValueAxisRange* r =
        axis && axis->GetAxisParams() ? axis->GetAxisParams()->GetExtValueAxisRange() : nullptr;
    if (!r || !r->RangeData() || r->RangeDataSerie() != number) continue;
    // Both labels are added even if only one bound uses a macro, because the texts are read back
    // by position and the lower one has to stay second.
    SpecialMacros->AddLabel(r->UpperRangeMacro());
    SpecialMacros->AddLabel(r->LowerRangeMacro());
  }
}

void TGClass_QXTimeLineSerie::ExtValueAxisRangeFromMacros() {
  TGClass_QXTimeLineChart* chart = OwningTimeLineChart(this);
  if (!chart) return;
  const int number = SerieNumber();
  const QList<TGClass_LegendMacro*> items = SpecialMacros->Labels();
  for (TGClass_QXTimeLineYAxis* axis : {chart->GetLeftYAxis(), chart->GetRightYAxis()}) {
    TGClass_ExtValueAxisRange* r =
        axis && axis->GetAxisParams() ? axis->GetAxisParams()->GetExtValueAxisRange() : nullptr;
    if (!r || !r->RangeData() || r->RangeDataSerie() != number) continue;
    // Only these two range types take their bound from a macro text; bounds of other types are
    // left untouched.
    const auto fromMacro = [](TRangeDataType t) { return t == trdt_MacroAbsolut || t == trdt_MacroMax; };
    // The size test covers a label list that was not prepared. The OK flag reports whether the
    // text was a valid number.
    if (fromMacro(r->UpperRangeDataType()) && items.size() > 0)
      r->UpperRange = TextToFloatValid(items[0]->LegendText, r->UpperRangeOK);
    if (fromMacro(r->LowerRangeDataType()) && items.size() > 1)
      r->LowerRange = TextToFloatValid(items[1]->LegendText, r->LowerRangeOK);
  }
}

// Sample ids are needed only when the graphic's parameter RegressionEvents is "1"; a missing
// document, configuration or parameter list counts as no.
bool TGClass_QXTimeLineSerie::GetNeedSMPIds() const {
  TG_Quarlo* doc = GetParentClass(kGraphicDocumentID);
  auto* config = doc ? static_cast<TGClass_GraphicExtConfig*>(doc->FindClass(TGClass_GraphicExtConfig::StaticClass()))
                     : nullptr;
  return config && config->GraphicExtParameters() &&
         config->GraphicExtParameters()->GetValue(QStringLiteral("RegressionEvents"))
                 .compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0;
}

// --- the collection --------------------------------------------------------------------------------

QList<TGClass_QXTimeLineSerie*> TGClass_QXTimeLineSeries::Series() const {
  return ItemsOf<TGClass_QXTimeLineSerie>(this).ToList();
}

TGClass_QXTimeLineSerie* TGClass_QXTimeLineSeries::AddSerie(TQXTimeLineSerieType AType, const QString& ACaption) {
  auto* s = AddItemOf<TGClass_QXTimeLineSerie>(this);
  s->SetSerieType(AType);
  s->SetUserCaption(ACaption);
  return s;
}

// Counterpart of SerieNumber: numbers start at 1, and 0 or a number past the end gives null, so
// stored ids of removed series do no harm.
TGClass_QXTimeLineSerie* TGClass_QXTimeLineSeries::SerieByNumber(int ANumber) const {
  const QList<TGClass_QXTimeLineSerie*> all = Series();
  return ANumber >= 1 && ANumber <= all.size() ? all[ANumber - 1] : nullptr;
}

QString TGClass_QXTimeLineSeries::GetUserClassName() { return ResStr(3808); }

void TGClass_QXTimeLineSeries::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  o.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  o.PropsMsg = 203;
  o.HintRes = 3101;
  o.MinItemCount = 0;
}

void TGClass_QXTimeLineSeries::SERIES_GetNamesByType(TQXTimeLineSerieType AType, QStringList& AList) {
  SERIES_GetNamesByTypes(SerieTypeBit(AType), AList);
}

void TGClass_QXTimeLineSeries::SERIES_GetNamesByTypes(TQXTimeLineSerieTypeSet ATypeSet, QStringList& AList) {
  // The list is replaced, unlike in GetUsedDatTypes, which adds to it. A serie without a caption
  // appears under its default name.
  AList.clear();
  for (TGClass_QXTimeLineSerie* s : Series())
    if (ATypeSet & SerieTypeBit(s->SerieType())) AList.append(s->GetUserClassName());
}

TGClass_QXTimeLineSerie* TGClass_QXTimeLineSeries::SERIES_GetSerieByTypeAndCaption(TQXTimeLineSerieType AType,
                                                                                   const QString& ACaption) {
  // The caption must match exactly, including case; if two series of a type share one, the first
  // in the collection is returned.
  for (TGClass_QXTimeLineSerie* s : Series())
    if (s->SerieType() == AType && s->UserCaption() == ACaption) return s;
  return nullptr;
}

TGClass_QXTimeLineRegression* TGClass_QXTimeLineSeries::SERIES_GetRegression(const QString& ACaption) {
  TGClass_QXTimeLineSerie* s = SERIES_GetSerieByTypeAndCaption(qxtlsRegression, ACaption);
  return s ? s->Regression() : nullptr;
}

// Joins the source series by time stamp and writes one combined row per stamp, or one row per
// source for a stack. Rows are added to the serie's table, so it has to be empty beforehand, and
// sources that are aggregations themselves must already be calculated.
void TGClass_QXTimeLineSeries::CalcAggregation(TGClass_QXTimeLineSerie* AggSerie) {
  if (!AggSerie || !AggSerie->Aggregation() || !AggSerie->Aggregation()->SourceSeries()) return;
  const TGClass_IDList* ids = AggSerie->Aggregation()->SourceSeries();
  const TGClass_QXTimeLineSerieTimeRange* window = AggSerie->ActiveTimeRange();
  const bool windowOn = window && window->UseTimeRange();
  // Combined rows by their time-stamp text: one hash lookup per source row. Each source value
  // is read as a number once; a missing or empty value counts as no value.
  struct TCell {
    double Value = 0;
    bool OK = false;
  };
  struct TCombined {
    QString Stamp;
    QVector<TCell> Values;
  };
  QVector<TCombined> rows;
  QHash<QString, qsizetype> byStamp;
  int K = 0;
  for (qsizetype i = 0; i < ids->Count(); ++i) {
    const int n = int(ids->GetID(i));
    const TGClass_QXTimeLineSerie* src = SerieByNumber(n);
    // Numbers without a serie, the aggregation itself and unsuitable types are passed over and do
    // not count as sources.
    if (!src || src == AggSerie || (src->SerieType() != qxtlsData && src->SerieType() != qxtlsAggregation)) continue;
    // Counts accepted sources only, so skipped ones leave no empty column that would make an
    // equal-time-stamp match impossible.
    const int k = K++;
    // Stamps found so far get an empty cell for the new source; it stays without a value unless
    // this source has the same stamp.
    for (TCombined& r : rows) r.Values.resize(K);
    const TGClass_Table* pics = src->Pictures();
    if (pics && k == 0) {
      rows.reserve(pics->RecordCount());
      byStamp.reserve(pics->RecordCount());
    }
    for (int r = 0; pics && r < pics->RecordCount(); ++r) {
      const TGClass_Record* rec = pics->GetRecord(r);
      // Stamps are compared as text, so two rows join only if their times are written identically.
      const QString stamp = rec->GetValue(0);
      if (windowOn && window->IsOutside(rec->GetValueReal(0))) continue;
      auto it = byStamp.constFind(stamp);
      // An index is kept instead of a pointer because appending may move the rows in memory.
      qsizetype at = 0;
      if (it == byStamp.constEnd()) {
        at = rows.size();
        byStamp.insert(stamp, at);
        rows.append({stamp, QVector<TCell>(K)});
      } else {
        at = it.value();
      }
      const QString text = rec->GetValue(1);
      TCell& cell = rows[at].Values[k];
      // If a source has the same stamp twice, the later row replaces the earlier one, even when
      // the later one is empty.
      cell.OK = false;
      cell.Value = text.isEmpty() ? 0 : TextToFloatValid(text, cell.OK);
    }
  }
  if (K == 0) return;
  const TStatisticMethod method = AggSerie->Aggregation()->StatisticType();
  const bool equalOnly = AggSerie->Aggregation()->AggregationType() == tlago_EqualTimeStamp;
  // A stack listing itself as a source is not calculated at all, whereas the other methods simply
  // ignore the own number.
  if (method == tsm_Stack && ids->HasID(quint32(AggSerie->SerieNumber()))) return;
  const bool bars = AggSerie->StackGraphic() && AggSerie->StackGraphic()->StackGraphicType() == qxtsBar;
  TGClass_Table* out = AggSerie->Pictures();
  // The rows come in the order of their first source; they are sorted only when that is not
  // already the order of time.
  bool ascending = true;
  double last = -std::numeric_limits<double>::infinity();
  QVector<double> values;
  values.reserve(K);
  for (const TCombined& r : rows) {
    const double stamp = r.Stamp.toDouble();
    // Equal stamps keep the order intact; only a step backwards in time calls for the sort at the
    // end.
    ascending = ascending && !(stamp < last);
    last = stamp;
    values.clear();
    int m = 0;
    for (const TCell& cell : r.Values) {
      // m counts real values. A stack gets 0 for a missing one so that every source keeps its
      // layer; other methods leave it out, so a mean of 10, missing, 20 is 15.
      if (cell.OK) ++m;
      if (cell.OK)
        values.append(cell.Value);
      else if (method == tsm_Stack)
        values.append(0);
    }
    // With tlago_EqualTimeStamp a stamp counts only if every accepted source has a value there.
    if (equalOnly && m < K) continue;
    if (method != tsm_Stack) {
      if (values.isEmpty()) continue;
      TGClass_Record* rec = out->AppendRecord();
      rec->SetValue(0, r.Stamp);
      rec->SetValueReal(1, Combine(method, values), 6);
      continue;
    }
    double sum = 0;
    // Writes one row per source, in source order, all with the same stamp. The values 2, missing,
    // 4 give 2, 2, 6 as running sums, or 2, 0, 4 for bars, which hold each source's own share.
    for (double v : values) {
      sum += v;
      TGClass_Record* rec = out->AppendRecord();
      rec->SetValue(0, r.Stamp);
      rec->SetValueReal(1, bars ? v : sum, 6);
    }
  }
  if (!ascending) out->SortBySingleField(0, u'N');
}

void TGClass_QXTimeLineSeries::CalculateSummaryStatistic() {
  // Minimum and maximum start reversed, at the years 9999 and 1000, so the first real time can
  // replace both and untouched values remain recognisable.
  TryEncodeDate(9999, 1, 1, MinTimeStamp);
  TryEncodeDate(1000, 1, 1, MaxTimeStamp);
  for (TGClass_QXTimeLineSerie* s : Series())
    if (s->SerieType() == qxtlsData || s->SerieType() == qxtlsAggregation)
      s->CalculateSummaryStatistic(MinTimeStamp, MaxTimeStamp);
  // If either marker year is still there, no usable time was found and both ends are replaced.
  // With a clock in 2024 the span becomes 2019-01-01 to 2029-12-31, so the axis still has a range.
  if (YearOf(MinTimeStamp) == 9999 || YearOf(MaxTimeStamp) == 1000) {
    MinTimeStamp = YearStart(-5);
    TDateTime end = YearStart(5);
    int y = YearOf(end);
    TryEncodeDate(y, 12, 31, end);
    MaxTimeStamp = end;
  }
}

void TGClass_QXTimeLineSeries::CalculateTimeLineSpecialsLegendText() {
  for (TGClass_QXTimeLineSerie* s : Series()) {
    const TQXTimeLineSerieType t = s->SerieType();
    if (t == qxtlsFixedLine || t == qxtlsCheckedFixedLine || !s->CalculatedLines()) continue;
    // The range statistic is calculated only if one of the lines uses it, and it must be ready
    // before the texts are built from it.
    if (s->CalculatedLines()->HasTimeRangeUser()) s->CalculateShowRangeStatistic(false);
    s->CalculatedLines()->CalculateLegendsText(s->Pictures(), s->FullStatisticResults, s->RangeStatisticResults);
  }
}

// Resets the results of a former calculation, warnings included. It belongs before a new one,
// since CalcAggregation adds to the existing tables.
void TGClass_QXTimeLineSeries::ClearPictures() {
  SourceDataWarnings.clear();
  for (TGClass_QXTimeLineSerie* s : Series()) {
    s->ClearPictures();
    if (s->LegendMacros()) s->LegendMacros()->ResetLegendTexts();
    if (s->Regression()) s->Regression()->ClearGraphicResults();
  }
}

bool TGClass_QXTimeLineSeries::HasPictures() const {
  for (const TGClass_QXTimeLineSerie* s : Series())
    if (s->HasPictures()) return true;
  return false;
}

void TGClass_QXTimeLineSeries::GetUsedDatTypes(QStringList& AList) const {
  for (const TGClass_QXTimeLineSerie* s : Series()) s->GetUsedDatTypes(AList);
}

QString TGClass_QXTimeLineSeries::FindFormula(Ttlca_axis Axis) const {
  // The first serie on the axis that has a data source decides, even if its formula is empty;
  // SetFormula in contrast writes to every such serie.
  for (const TGClass_QXTimeLineSerie* s : Series())
    if (s->Calculation() && s->Calculation()->AxisType() == Axis && s->DataSource()) return s->DataSource()->Formula();
  return {};
}

void TGClass_QXTimeLineSeries::SetFormula(Ttlca_axis Axis, const QString& AFormula) {
  for (TGClass_QXTimeLineSerie* s : Series())
    if (s->Calculation() && s->Calculation()->AxisType() == Axis && s->DataSource()) s->DataSource()->SetFormula(AFormula);
}

void TGClass_QXTimeLineSeries::ShowSymbols(bool AFlag) {
  for (TGClass_QXTimeLineSerie* s : Series())
    if (s->Graphic()) s->Graphic()->SetDrawSymbols(AFlag);
}

void TGClass_QXTimeLineSeries::BreakCurves(bool AFlag, quint32 ABreakValue, TTimeRange ABreakTime) {
  for (TGClass_QXTimeLineSerie* s : Series())
    if (TGClass_QXTimeLineGraphic* g = s->Graphic()) {
      g->SetBreakCurve(AFlag);
      g->SetBreakCurveValue(ABreakValue);
      g->SetBreakCurveTime(ABreakTime);
    }
}

// Keeps references to frame queries in step when a query is renamed. They carry the prefix "-> ":
// renaming A to B turns "-> A" into "-> B", while names without the prefix are left alone.
void TGClass_QXTimeLineSeries::DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName,
                                                          QStringList* List) {
  const QString prefix = QStringLiteral("-> ");
  for (TGClass_QXTimeLineSerie* s : Series()) {
    TGClass_QXTimeLineDataSource* ds = s->DataSource();
    if (!ds || !ds->QueryName().startsWith(prefix)) continue;
    // An empty old name renames nothing, so the method can also be used just to collect the names.
    if (!OldName.isEmpty() && ds->QueryName() == prefix + OldName) ds->SetQueryName(prefix + NewName);
    // Collected after the renaming, so the list holds the new names, with prefix and possibly
    // repeated.
    if (List) List->append(ds->QueryName());
  }
}

bool TGClass_QXTimeLineSeries::HasBar() const {
  for (const TGClass_QXTimeLineSerie* s : Series())
    if (s->IsBar()) return true;
  return false;
}

// The first serie on the axis with a data source decides; 0 is returned if there is none.
quint8 TGClass_QXTimeLineDrawSeries::FindDataSourceType(Ttlca_axis Axis) const {
  if (!Series()) return 0;
  for (const TGClass_QXTimeLineSerie* s : Series()->Series())
    if (s->Calculation() && s->Calculation()->AxisType() == Axis && s->DataSource()) return s->DataSource()->DataSourceType();
  return 0;
}

QString TGClass_QXTimeLineDrawSeries::GetFrameQueryName() const {
  if (!Series() || Series()->Series().isEmpty()) return {};
  // The first serie stands for the whole frame; query names of the others are not looked at.
  const TGClass_QXTimeLineSerie* s = Series()->Series().first();
  return s->DataSource() ? s->DataSource()->QueryName() : QString();
}
