/*
 * Explains one serie by several others with a regression. Rows of the master serie go into a work
 * table, each source merges its values into it, every source is fitted singly, and then one
 * regression runs over all sources together. CalcRegression drives these steps, which share the
 * work table and FStartDateTime and depend on their order. Problems are collected in a warning
 * list that can also write log files. Results go to the owning serie's pictures, the confidence
 * bands, the links' coefficients and the stored statistics, which the text methods read later.
 */
#include "graphics/dataseq/TG_TimeLineRegression.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.IOUtils.h"
#include "base/SysFormat.h"
#include "graphics/dataseq/Ext_Regression.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kGraphicDocumentID = 135;
constexpr quint16 kMsgNearSingular = 19918;

// These columns are looked up by name, while other steps read the work table by position, so both
// names and order must be kept.
const QString kDatum = QStringLiteral("DATUM");
const QString kSmpID = QStringLiteral("SMPID");

void AddNumericField(TGClass_Table* t, const QString& name) {
  t->TableStructureInstance()->FieldDefs()->AddField(name, QStringLiteral("N"), 20, 0);
}

// Empties records and fields, so each run can build its layout afresh and no columns of an earlier
// set of sources remain.
void ResetStructure(TGClass_Table* t) {
  t->ClearRecords();
  TGClass_FieldDefs* f = t->TableStructureInstance()->FieldDefs();
  while (f->Count() > 0) f->FreeObject(f->CollectionItemClass(f->Count() - 1));
}

// A new empty file; false when the name exists already or cannot be created.
bool CreateExclusively(const QString& name) {
  // NewOnly makes test and creation one step: the open fails when the file is there. The QFile
  // closes on return, so lines can later be appended by name.
  QFile f(name);
  return f.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

QString DateTimeText(TDateTime t) { return FormatDateTime(QStringLiteral("c"), t); }

}  // namespace

// NaN stands for "no value". FTValues keeps its length here; CalcMultiRegression empties it as
// well.
void TRegresionTextResultValues::Clear() {
  FRSquare = FRSquareAdj = FFStatistic = FPValue = kNaN;
  std::fill(FTValues.begin(), FTValues.end(), kNaN);
}

// --- warning list ------------------------------------------------------------------------------

QList<TGClass_RegressionWarning*> TGClass_RegressionWarningList::Warnings() const {
  return ItemsOf<TGClass_RegressionWarning>(this).ToList();
}

// Starts a run with an empty list and no log names. The write methods test for an empty name, so
// after an early return they write no files.
void TGClass_RegressionWarningList::InitNewCalulation(TGClass_RegressionLogOptions* o) {
  for (TGClass_RegressionWarning* w : Warnings()) FreeObject(w);
  FWarningsLogName.clear();
  FMatchLogName.clear();
  FInputLogName.clear();
  FInvolveLogName.clear();
  if (!o || !o->CanLog() || o->LogFileName.isEmpty()) return;
  // The stem names this calculation alone: a second calculation within the same
  // millisecond gets a counter, and no file of another calculation is ever written over.
  const QStringList suffixes{QStringLiteral("_Warnings.txt"), QStringLiteral("_MergeResults.txt"),
                             QStringLiteral("_InputValues.csv"), QStringLiteral("_InvolvedMeasures.txt")};
  QString stem = o->LogFileName;
  // Counts from 2 until all four names are free, so the files of one run share a stem. If
  // run_InputValues.csv exists, "run #2" is tried, then "run #3"; the counter follows the original
  // name because LogFileName is not changed until the loop ends.
  for (int n = 2;; ++n) {
    bool free = true;
    for (const QString& s : suffixes) free = free && !QFileInfo::exists(stem + s);
    if (free) break;
    stem = o->LogFileName + QStringLiteral(" #") + QString::number(n);
  }
  o->LogFileName = stem;
  if (o->LogWarnings()) {
    FWarningsLogName = stem + suffixes[0];
    // A file that cannot be created turns this log off, and the calculation goes on.
    if (!CreateExclusively(FWarningsLogName)) FWarningsLogName.clear();
  }
  if (o->LogMissingInfluencingParam() || o->LogMergedInfluencingParams()) {
    FMatchLogName = stem + suffixes[1];
    if (!CreateExclusively(FMatchLogName)) FMatchLogName.clear();
  }
  if (o->LogUsedInputValues()) {
    // These two are just named here; the files are written when the finished tables are saved.
    FInputLogName = stem + suffixes[2];
    FInvolveLogName = stem + suffixes[3];
  }
}

// The warning goes into the list whether or not a log file is in use, so ErrorText does not depend
// on the log options.
void TGClass_RegressionWarningList::AddError(TRegressionWarningType AErrorType, const QString& ADescription) {
  auto* w = AddItemOf<TGClass_RegressionWarning>(this);
  w->SetErrorType(AErrorType);
  w->SetDescription(ADescription);
  if (!FWarningsLogName.isEmpty()) AppendLineToFile(FWarningsLogName, ADescription);
}

void TGClass_RegressionWarningList::AddPreProcessMessage(const QString& AMessage) {
  if (!FMatchLogName.isEmpty()) AppendLineToFile(FMatchLogName, AMessage);
}

void TGClass_RegressionWarningList::LogInputValues(const TGClass_Table* ATable) {
  if (!FInputLogName.isEmpty() && ATable) ATable->SaveToSimpleCSV(FInputLogName, meh_Shortname, QString());
}

void TGClass_RegressionWarningList::LogInvolvedMeasures(const TGClass_Table* ATable) {
  if (FInvolveLogName.isEmpty() || !ATable) return;
  // A copy whose first field, the time stamp, is written as date and time.
  TQuarloPtr<TGClass_Table> copy = TGClass_Table::CreateRoot();
  // The copy needs the fields of the source before rows can be appended by structure.
  copy->TableStructureInstance()->AssignClass(ATable->GetTableStructure());
  copy->AppendTableByStructure(ATable);
  // The values are converted while the field is still numeric; the change of its type has to come
  // after. The table passed in keeps its numbers.
  copy->GetTableData()->TransformFieldValues(0, vtt_RealToDateTime);
  // The field holds date-time texts now, which the file writes as they are.
  if (TGClass_FieldDefs* fields = copy->GetTableStructure()->FieldDefs(); fields->Count() > 0)
    fields->Field(0)->SetField_Type(QStringLiteral("S"));
  copy->SaveToSimpleCSV(FInvolveLogName, meh_Shortname, QString());
}

QString TGClass_RegressionWarningList::ErrorText() const {
  QString s;
  // Each description ends with a line break, the last one too; an empty list gives an empty
  // string.
  for (const TGClass_RegressionWarning* w : Warnings()) s += w->Description() + QStringLiteral("\r\n");
  return s;
}

// --- the regression ----------------------------------------------------------------------------

void TGClass_QXTimeLineRegression::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // FPairResults is not made here: CalcRegression creates it from a system structure when it is
  // first needed.
  FRegrWorkTable = TGClass_Table::CreateRoot();
  FReportTable = TGClass_Table::CreateRoot();
  FRegressionLOG = TGClass_RegressionWarningList::CreateRuntime(this);
  FRegrResult_KonstCoeff = kNaN;
  FStartDateTime = kNaN;
}

void TGClass_QXTimeLineRegression::FreeRuntime() {
  // The objects of this class go before the base part is freed, the reverse of the order in
  // InitRuntime.
  FRegression.reset();
  FRegrWorkTable.reset();
  FReportTable.reset();
  FPairResults.reset();
  FRegressionLOG.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_QXTimeLineRegression::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8653);
  if (RegressionMasterSource()) RegressionMasterSource()->SetHelpClassID(8657);
}

QString TGClass_QXTimeLineRegression::GetUserClassName() { return ResStr(8538); }

void TGClass_QXTimeLineRegression::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* c : std::initializer_list<TG_Quarlo*>{RegressionMasterSource(), RegressionSources(),
                                                        CurveVisualResults(), RegressionTextResults()})
    if (c) TreeViewUI_AddChildClass(c);
  // The log options get a node just while the detail protocol is on.
  if (UseDetailProtocol() && RegressionLogOptions()) TreeViewUI_AddChildClass(RegressionLogOptions());
}

// Gives null when the regression does not sit below a serie, so test the result.
TGClass_QXTimeLineSerie* TGClass_QXTimeLineRegression::OwningSerie() const {
  return static_cast<TGClass_QXTimeLineSerie*>(GetParentClass(TGClass_QXTimeLineSerie::StaticClass()));
}

// Needs a graphic document with an ext config; without one the answer is false even when the
// detail protocol is on. With one, either the parameter RegressionEvents set to 1 or the detail
// protocol is enough.
bool TGClass_QXTimeLineRegression::UseRegressionEvents() const {
  TG_Quarlo* doc = GetParentClass(kGraphicDocumentID);
  auto* config = doc ? static_cast<TGClass_GraphicExtConfig*>(doc->FindClass(TGClass_GraphicExtConfig::StaticClass()))
                     : nullptr;
  if (!config) return false;
  const bool flag = config->GraphicExtParameters() &&
                    config->GraphicExtParameters()->GetValue(QStringLiteral("RegressionEvents")).compare(
                        QStringLiteral("1"), Qt::CaseInsensitive) == 0;
  return flag || UseDetailProtocol();
}

// Passes the owner's time range, both the switch and the limits, to each source serie so that the
// sources cover the owner's period. Links without a serie are skipped.
void TGClass_QXTimeLineRegression::SetDependentSeriesTimeRanges() {
  TGClass_QXTimeLineSerie* owner = OwningSerie();
  if (!owner || !RegressionSources()) return;
  for (TGClass_TimeLineSourceLink* link : RegressionSources()->Links()) {
    TGClass_QXTimeLineSerie* s = link->GetSourceSerie();
    if (!s || !owner->TimeRange()) continue;
    s->UseRegressionTimeRange = owner->TimeRange()->UseTimeRange();
    s->RegressionTimeRange()->AssignClass(owner->TimeRange());
  }
}

// Resets the constant, the statistics, the bands, the texts and the coefficients of the links.
// FRegression stays, so the text methods can still tell whether it had residual statistics.
void TGClass_QXTimeLineRegression::ClearGraphicResults() {
  FRegrResult_KonstCoeff = kNaN;
  FRegrTextResultValues.Clear();
  if (CurveVisualResults()) CurveVisualResults()->ClearDisplays();
  if (RegressionTextResults())
    for (TGClass_RegressionTextResult* t : RegressionTextResults()->Results()) t->ClearDisplay();
  if (RegressionSources())
    for (TGClass_TimeLineSourceLink* l : RegressionSources()->Links()) l->ClearFitCurveCoeff();
}

QString TGClass_QXTimeLineRegression::RegressionFormula() const {
  return RegressionSources() ? RegressionSources()->GetRegressionFormula(FRegrResult_KonstCoeff) : QStringLiteral("NaN");
}

namespace {
// A statistic's text, or message 10106 when the last calculation had no residual
// statistics to take it from.
QString StatisticText(quint16 nameMsg, double value, bool unavailable) {
  if (unavailable && !std::isfinite(value)) return ResStrFmt(10106, {ResStr(nameMsg)});
  return ResStr(nameMsg) + QStringLiteral(" = ") + FloatToStrGeneralDot(value);
}
}  // namespace

// The flag is true when a calculation was made but left no residual statistics. Before the first
// calculation FRegression is null, the flag is false and the stored value is printed as it stands.
QString TGClass_QXTimeLineRegression::RSquare() const {
  return StatisticText(8573, FRegrTextResultValues.FRSquare, FRegression && !FRegression->ResidualStatistic());
}
QString TGClass_QXTimeLineRegression::RSquareAdj() const {
  return StatisticText(8578, FRegrTextResultValues.FRSquareAdj, FRegression && !FRegression->ResidualStatistic());
}
// F and p value come from the ANOVA table, so that table is tested here and not the residual
// statistics.
QString TGClass_QXTimeLineRegression::FStatistic() const {
  return StatisticText(8545, FRegrTextResultValues.FFStatistic, FRegression && !FRegression->AnovaTable());
}
QString TGClass_QXTimeLineRegression::PValue() const {
  return StatisticText(3382, FRegrTextResultValues.FPValue, FRegression && !FRegression->AnovaTable());
}

QString TGClass_QXTimeLineRegression::TValues() const {
  if (!RegressionSources() || RegressionSources()->Count() == 0) return ResStr(2893);
  if (FRegression && !FRegression->ResidualStatistic()) return ResStrFmt(10106, {ResStr(10081)});
  QString s;
  // Numbering starts at 1, so the first entry reads T(x1)=.
  for (size_t i = 0; i < FRegrTextResultValues.FTValues.size(); ++i)
    s += QStringLiteral("T(x") + QString::number(i + 1) + QStringLiteral(")=") +
         FloatToStrExponent(FRegrTextResultValues.FTValues[i]) + u' ';
  return s;
}

QString TGClass_QXTimeLineRegression::ValStatistics() const {
  const int n = FRegrWorkTable ? FRegrWorkTable->RecordCount() : 0;
  if (n == 0) return QString::number(n);
  // Relies on MakeRelativeTime having turned DATUM into offsets: the end of the period is the
  // start plus the offset of the last row.
  const double last = FRegrWorkTable->GetRecord(n - 1)->GetValueReal(kDatum);
  return ResStrFmt(10164, {DateTimeText(FStartDateTime), DateTimeText(FStartDateTime + last), QString::number(n)});
}

// The result -1 means that there is no master serie or that it has no data source.
qint32 TGClass_QXTimeLineRegression::DestDataSourceType() const {
  const TGClass_QXTimeLineSerie* s = RegressionMasterSource() ? RegressionMasterSource()->GetSourceSerie() : nullptr;
  if (!s || !s->DataSource()) return -1;
  return s->DataSource()->DataSourceType();
}

// Sets the layout that later steps read by position: 0 the time, 1 the master's value, 2 the id,
// with the sources attached after them. The master's column bears its user class name, by which
// CalcMultiRegression finds it again.
void TGClass_QXTimeLineRegression::PrepareWorkTable() {
  ResetStructure(FRegrWorkTable.get());
  AddNumericField(FRegrWorkTable.get(), kDatum);
  AddNumericField(FRegrWorkTable.get(), RegressionMasterSource()->GetUserClassName());
  RegressionMasterSource()->RegrTableFieldIndex = 1;
  AddNumericField(FRegrWorkTable.get(), kSmpID);
  RegressionSources()->AttachSourceStructuresToTable(FRegrWorkTable.get());
}

// Differs from the work table by the column ZeitDiff, so the log can show the absolute time and
// the offset side by side.
void TGClass_QXTimeLineRegression::PrepareReportTable() {
  ResetStructure(FReportTable.get());
  AddNumericField(FReportTable.get(), kDatum);
  AddNumericField(FReportTable.get(), QStringLiteral("ZeitDiff"));
  AddNumericField(FReportTable.get(), RegressionMasterSource()->GetUserClassName());
  AddNumericField(FReportTable.get(), kSmpID);
  for (TGClass_TimeLineSourceLink* link : RegressionSources()->Links())
    AddNumericField(FReportTable.get(), link->GetUserClassName());
}

// Copies time and value of the master's usable rows. These rows are the frame into which the
// sources are merged, so a row dropped here is missing from the whole regression.
void TGClass_QXTimeLineRegression::FillWorkTableFromMaster(const TGClass_Table* pics) {
  FRegrWorkTable->ClearRecords();
  const bool carry = UseRegressionEvents();
  const TGClass_QXTimeLineSerie* owner = OwningSerie();
  const TGClass_QXTimeLineSerieTimeRange* window = owner ? owner->TimeRange() : nullptr;
  for (int r = 0; r < pics->RecordCount(); ++r) {
    const TGClass_Record* rec = pics->GetRecord(r);
    TDateTime t = 0;
    QString problem;
    if (!RegressionMasterSource()->UsableRowTime(rec, window, t, problem)) {
      // A row can be left out silently; it is logged as a source data error just when
      // UsableRowTime gives a reason.
      if (!problem.isEmpty()) FRegressionLOG->AddError(ret_SourceData, problem);
      continue;
    }
    TGClass_Record* row = FRegrWorkTable->AppendRecord();
    row->SetValueReal(0, t);
    row->SetValueReal(1, rec->GetValueReal(1));
    // Column 5 of the master's pictures is the id that the events report later. It is copied just
    // when events are in use.
    if (carry) row->SetValueInt(2, qint32(rec->GetValueReal(5)));
  }
}

QString TGClass_QXTimeLineRegression::RecordText(const TGClass_Record* r) const {
  return DateTimeText(r->GetValueReal(0)) + u'/' + FloatToStrGeneral(r->GetValueReal(1));
}

// Reached through the link's callback during the merge. Log and event are independent: the first
// depends on the options, the second on a handler being set.
void TGClass_QXTimeLineRegression::DoMissingInfluencingParam(TGClass_Record* r, const QString& name) {
  if (RegressionLogOptions() && RegressionLogOptions()->LogMissingInfluencingParam())
    FRegressionLOG->AddPreProcessMessage(ResStrFmt(8135, {RecordText(r), name}));
  if (OnMissingInfluencingParamEvent) OnMissingInfluencingParamEvent(qint32(r->GetValueReal(2)), name);
}

// Reports that count source values were merged into one mean for row r. The log line adds the
// comment to the name, while the event gets the bare name.
void TGClass_QXTimeLineRegression::DoMergedInfluencingParams(TGClass_Record* r, const QString& name, int count,
                                                             const QString& comment, double mean) {
  if (RegressionLogOptions() && RegressionLogOptions()->LogMergedInfluencingParams())
    FRegressionLOG->AddPreProcessMessage(ResStrFmt(
        8139, {RecordText(r), QString::number(count), name + QStringLiteral(" (") + comment + u')', FloatToStrGeneralDot(mean)}));
  if (OnMergedInfluencingParamValuesEvent) OnMergedInfluencingParamValuesEvent(qint32(r->GetValueReal(2)), name, mean, count);
}

void TGClass_QXTimeLineRegression::MergeSourceSeries() {
  for (TGClass_TimeLineSourceLink* link : RegressionSources()->Links()) {
    if (!link->GetSourceSerie()) {
      FRegressionLOG->AddError(ret_SourceSerie, ResStrFmt(8556, {link->GetUserClassName()}));
      continue;
    }
    // The callbacks capture this and are wanted for the merge alone. They are reset after the
    // catch block, so they are also gone when the merge has thrown an EQuarloError.
    link->OnMissingParam = [this](TGClass_Record* r, const QString& n) { DoMissingInfluencingParam(r, n); };
    link->OnMergedParam = [this](TGClass_Record* r, const QString& n, int c, const QString& cm, double m) {
      DoMergedInfluencingParams(r, n, c, cm, m);
    };
    try {
      link->Merge2Series(FRegrWorkTable.get());
    } catch (const EQuarloError& e) {
      // A source row whose time is no date: that source gives nothing, the chart goes on.
      FRegressionLOG->AddError(ret_SourceData, e.Message());
      FRegrWorkTable->ClearRecords();
    }
    link->OnMissingParam = nullptr;
    link->OnMergedParam = nullptr;
  }
}

void TGClass_QXTimeLineRegression::MakeRelativeTime(TGClass_Table* t, const QString& src, const QString& dst) {
  if (t->RecordCount() < 2) return;
  const int s = t->FindFieldIndex(src), d = t->FindFieldIndex(dst);
  if (s < 0 || d < 0) return;
  // Saved before the loop, because src and dst may be the same column and row 0 then becomes 0
  // itself.
  FStartDateTime = t->GetRecord(0)->GetValueReal(s);
  for (int r = 0; r < t->RecordCount(); ++r) {
    TGClass_Record* rec = t->GetRecord(r);
    rec->SetValueReal(d, rec->GetValueReal(s) - FStartDateTime);
  }
}

// Must run while the work table still holds absolute times, since the log writes the first column
// as date and time. The report table is rebuilt first, so rows of an earlier log are gone.
void TGClass_QXTimeLineRegression::LogInvolvedValues() {
  PrepareReportTable();
  FReportTable->AppendTableByStructure(FRegrWorkTable.get());
  MakeRelativeTime(FReportTable.get(), kDatum, QStringLiteral("ZeitDiff"));
  FRegressionLOG->LogInvolvedMeasures(FReportTable.get());
}

// Fits the master against one source at a time and stores the key figures of each fit. A source
// that fails is logged and the next one is tried.
void TGClass_QXTimeLineRegression::CalcPairFits() {
  FPairResults->ClearRecords();
  const QList<TGClass_TimeLineSourceLink*> links = RegressionSources()->Links();
  for (int i = 0; i < links.size(); ++i) {
    TGClass_TimeLineSourceLink* link = links[i];
    const TGClass_QXTimeLineSerie* serie = link->GetSourceSerie();
    if (!serie) {
      FRegressionLOG->AddError(ret_SourceSerie, ResStrFmt(8556, {link->GetUserClassName()}));
      continue;
    }
    TCurveFit fit;
    fit.Init();
    for (int r = 0; r < FRegrWorkTable->RecordCount(); ++r) {
      const TGClass_Record* rec = FRegrWorkTable->GetRecord(r);
      // Column 1 is the master's value; the link knows the column of its own values.
      fit.EnterStatValue(rec->GetValueReal(1), rec->GetValueReal(link->RegrTableFieldIndex));
    }
    try {
      int dfreg = 0, dfres = 0, dftotal = 0;
      double sse = 0, ssr = 0, sst = 0, mse = 0, msr = 0, F = 0;
      fit.CalcAnovaReg(1, true, dfreg, dfres, dftotal, sse, ssr, sst, mse, msr, F);
      double quality = 0;
      TCurveFitType type = cft_LinearFit;
      link->FitCurve_DoCalculate(fit, quality, type);
      // The row is added after the calculations, so a fit that throws leaves no half-filled row
      // behind.
      TGClass_Record* row = FPairResults->AppendRecord();
      // REGRID is the position of the link and not a running row number: if the second of three
      // links fails, the rows carry 0 and 2.
      row->SetValueInt(QStringLiteral("REGRID"), i);
      if (serie->DataSource()) {
        row->SetValueInt(QStringLiteral("MFRMOBJIDX"), serie->DataSource()->MFrameObjIndex());
        row->SetValue(QStringLiteral("MACROPAR"), serie->DataSource()->Formula());
      }
      row->SetValueInt(QStringLiteral("FITCURVE"), type);
      row->SetValueReal(QStringLiteral("CORRCOEF"), RoundTo(fit.CorrCoeff(), -4), 4);
      row->SetValueReal(QStringLiteral("SSE"), RoundTo(sse, -4), 4);
      // An infinite or NaN F is not written. The other figures are rounded to four decimals, so
      // 0.98764 is stored as 0.9876.
      if (std::isfinite(F)) row->SetValueReal(QStringLiteral("FSTAT"), RoundTo(F, -4), 4);
      row->SetValueReal(QStringLiteral("FITVALUE"), RoundTo(quality, -4), 4);
    } catch (const EQuarloError& e) {
      FRegressionLOG->AddError(ret_SourceData, link->GetUserClassName() + QStringLiteral(": ") + e.Message());
    }
  }
}

// Builds the band around the predicted curve for the level set in vr. Row i of the work table,
// prediction i and band width i belong together, so no rows may be added or removed between the
// regression and this call. FRegression must be set.
void TGClass_QXTimeLineRegression::CalcConfidenceBands(TGClass_CurveVisualResult* vr) {
  const int datum = FRegrWorkTable->FindFieldIndex(kDatum);
  if (datum < 0) return;
  vr->ClearDisplay();
  // Without residual statistics there is no band; the display was cleared just before and stays
  // empty.
  TRegression_PredictionStats* ps = FRegression->ResidualStatistic() ? FRegression->PredictionStatistic() : nullptr;
  if (!ps) return;
  TRegVector bands;
  ps->CalcSinglePredictionConfidenceBand(vr->LevelValue(), bands);
  const bool hasEvent = vr->MesValueEvents() && vr->MesValueEvents()->Count() > 0;
  double hi = kNaN, lo = kNaN;
  const TRegVector& yh = FRegression->Prediction();
  for (int i = 0; i < FRegrWorkTable->RecordCount(); ++i) {
    const TGClass_Record* rec = FRegrWorkTable->GetRecord(i);
    // The work table holds offsets by now, so the start is added to get the date for the X axis.
    const double x = rec->GetValueReal(datum) + FStartDateTime;
    if (vr->ShowHighBand()) {
      // The width is added here and taken off for the low band: a prediction of 10 with a width of
      // 1.5 gives 11.5 and 8.5. A band that is not shown leaves hi or lo at NaN.
      hi = yh[size_t(i)] + bands[size_t(i)];
      TGClass_Record* b = vr->TABLE_HighBand()->AppendRecord();
      b->SetValueReal(0, x, 8);
      b->SetValueReal(1, hi);
    }
    if (vr->ShowLowBand()) {
      lo = yh[size_t(i)] - bands[size_t(i)];
      TGClass_Record* b = vr->TABLE_LowBand()->AppendRecord();
      b->SetValueReal(0, x, 8);
      b->SetValueReal(1, lo);
    }
    // With an empty event list the check gets NaN and -1 in place of the master's value and its
    // id.
    if (vr->MesValueEvents())
      vr->MesValueEvents()->CheckAndFireEvents(hasEvent ? rec->GetValueReal(1) : kNaN, hi, lo,
                                               hasEvent ? qint32(rec->GetValueReal(2)) : -1, vr->ShowHighBand(),
                                               vr->ShowLowBand(), OnConfidenceCheck);
  }
}

void TGClass_QXTimeLineRegression::CalcTextResultValue(TGClass_RegressionTextResult* tr) {
  // Set first, so a text type without a case below, a missing ANOVA table or a chi-square test
  // that cannot be made ends as NaN.
  tr->SetBufferedValue(kNaN);
  TRegression_ResidualStats* rs = FRegression ? FRegression->ResidualStatistic() : nullptr;
  if (!rs) {
    FRegressionLOG->AddError(ret_NoResidualStatAvail, ResStrFmt(10106, {tr->GetUserClassName()}));
    return;
  }
  switch (tr->TextType()) {
    case rrtt_ChiSquare: {
      // When the settings child is missing, defaults apply: 5 bins here, 0.05 two-sided for the
      // critical T and 0.95 for the critical F.
      const int bins = tr->ChiTestSettings() ? tr->ChiTestSettings()->BinCount() : 5;
      if (auto chi = rs->CreateChiSquareStats(bins)) tr->SetBufferedValue(chi->ChiSquare());
      break;
    }
    case rrtt_CriticalT: {
      const TGClass_RegressionTTestSettings* t = tr->TTestSettings();
      const double a = t ? t->Signifikanz() : 0.05;
      const int cut = t ? t->CuttingType() : Calc_TwoSided;
      // A cutting type that is neither one-sided nor two-sided gives NaN.
      tr->SetBufferedValue(cut == Calc_OneSided ? rs->CalcCriticalTOneSided(a)
                           : cut == Calc_TwoSided ? rs->CalcCriticalTTwoSided(a)
                                                  : kNaN);
      break;
    }
    case rrtt_CriticalF:
      if (TRegression_ANOVA* anova = FRegression->AnovaTable())
        tr->SetBufferedValue(anova->CalcCriticalFValue(tr->FTestSettings() ? tr->FTestSettings()->Probability() : 0.95));
      break;
    default: break;
  }
}

// Runs the regression over all sources at once and hands the results to the serie, bands, links
// and texts. The work table must be merged and its times relative, as the start is added again for
// the pictures.
void TGClass_QXTimeLineRegression::CalcMultiRegression() {
  QStringList names;
  // The names follow the order of the links, and the coefficients are given back to the links in
  // that same order further down.
  for (TGClass_TimeLineSourceLink* link : RegressionSources()->Links()) names.append(link->GetUserClassName());
  TQuarloPtr<TGClass_SDL_Matrix> matrix = TGClass_SDL_Matrix::CreateRoot();
  TQuarloPtr<TGClass_SDL_Vector> vector = TGClass_SDL_Vector::CreateRoot();
  matrix->InitFromTable(FRegrWorkTable.get(), names, true);
  vector->InitFromTable(FRegrWorkTable.get(), RegressionMasterSource()->GetUserClassName());
  FRegression = TRegression::CreateCustomRegression(*matrix->Matrix(), vector->Vector() ? *vector->Vector() : TRegVector(),
                                                    true);
  FRegrTextResultValues.Clear();
  // Clear keeps the number of T values; emptying the list drops those of a run with other sources.
  FRegrTextResultValues.FTValues.clear();
  // Near singular means that the sources depend on each other too closely for usable coefficients.
  // Pictures, bands and coefficients are then left as they are and a warning is added, but the
  // statistics below are still read.
  if (!FRegression->NearSingular()) {
    if (TGClass_QXTimeLineSerie* owner = OwningSerie()) {
      TGClass_Table* pics = owner->Pictures();
      const int datum = FRegrWorkTable->FindFieldIndex(kDatum);
      if (pics && datum >= 0) {
        // The owning serie shows the predicted curve: its former rows are replaced by one
        // prediction for each row of the work table.
        pics->ClearRecords();
        for (int i = 0; i < FRegrWorkTable->RecordCount(); ++i) {
          TGClass_Record* rec = pics->AppendRecord();
          rec->SetValueReal(0, FRegrWorkTable->GetRecord(i)->GetValueReal(datum) + FStartDateTime, 8);
          rec->SetValueReal(1, FRegression->Prediction()[size_t(i)]);
        }
      }
    }
    if (CurveVisualResults())
      for (TGClass_CurveVisualResult* vr : CurveVisualResults()->Results()) CalcConfidenceBands(vr);
    const QList<TGClass_TimeLineSourceLink*> links = RegressionSources()->Links();
    // Coefficients come in link order with the constant last. With two links, 0 and 1 go to the
    // links and back() is the constant.
    for (int i = 0; i < links.size(); ++i) links[i]->SetMultiLineRegrCoeff(FRegression->Coefficients()[size_t(i)]);
    FRegrResult_KonstCoeff = FRegression->Coefficients().back();
  } else {
    FRegressionLOG->AddError(ret_SourceData, ResStr(kMsgNearSingular));
  }
  if (TRegression_ResidualStats* rs = FRegression->ResidualStatistic()) {
    FRegrTextResultValues.FRSquare = rs->R_Squared();
    FRegrTextResultValues.FRSquareAdj = rs->Corrected_R_Squared();
    // The ANOVA table can be missing although there are residual statistics; F and p value then
    // stay NaN.
    if (TRegression_ANOVA* anova = FRegression->AnovaTable()) {
      FRegrTextResultValues.FFStatistic = anova->FStatistic();
      FRegrTextResultValues.FPValue = anova->PValue();
    }
    FRegrTextResultValues.FTValues = FRegression->ParameterTable()->TStatistics;
  }
  // Comes after the near singular case too, because CalcTextResultValue checks by itself which
  // statistics exist.
  if (RegressionTextResults())
    for (TGClass_RegressionTextResult* tr : RegressionTextResults()->Results()) CalcTextResultValue(tr);
}

// Runs the whole calculation. The checks for sources, master and row count each add a warning and
// return, so the caller finds the reason in the warning list and not in an exception.
void TGClass_QXTimeLineRegression::CalcRegression() {
  TGClass_RegressionLogOptions* log = RegressionLogOptions();
  // The log name has to be settled first, because InitNewCalulation builds the file names from it.
  if (log) log->CheckGenerateLogFileName(UseDetailProtocol());
  FRegressionLOG->InitNewCalulation(log);
  if (!RegressionSources() || RegressionSources()->Count() == 0) {
    FRegressionLOG->AddError(ret_SourceData, ResStr(8558));
    return;
  }
  const TGClass_QXTimeLineSerie* master = RegressionMasterSource()->GetSourceSerie();
  if (!master) {
    FRegressionLOG->AddError(ret_SourceSerie, ResStrFmt(8556, {RegressionMasterSource()->GetUserClassName()}));
    return;
  }
  QString missing;
  // On failure the name that comes back in missing goes into the message.
  if (!RegressionSources()->SourcesOK(missing)) {
    FRegressionLOG->AddError(ret_SourceSerie, ResStrFmt(8556, {missing}));
    return;
  }
  // The layout must stand before the master's rows are filled in, and these must be there before
  // the sources are merged.
  PrepareWorkTable();
  PrepareReportTable();
  FillWorkTableFromMaster(master->Pictures());
  MergeSourceSeries();
  const int rows = FRegrWorkTable->RecordCount();
  if (rows == 0) {
    FRegressionLOG->AddError(ret_SourceData, ResStr(8557));
    return;
  }
  // One or two rows are too few and get a message with their number; three rows are the least that
  // go on.
  if (rows <= 2) {
    FRegressionLOG->AddError(ret_SourceData, ResStrFmt(10109, {QString::number(rows)}));
    return;
  }
  if (log && log->CanLogInputValues()) LogInvolvedValues();
  // From here on DATUM holds offsets from FStartDateTime, so the log of the involved values had to
  // be written before.
  MakeRelativeTime(FRegrWorkTable.get(), kDatum, kDatum);
  IQuarloObjectFrame* frame = nullptr;
  // Without an object frame that has a database the run ends here, with no pair fits and no
  // regression.
  if (!ParentSupports(frame) || !frame->GetDATA_Database()) return;
  // Created once and kept; CalcPairFits clears the records on each run.
  if (!FPairResults) FPairResults = TGClass_Table::CreateFromSystemStructure(QStringLiteral("REGRPAIR"));
  // The pair fits read the merged values before DoPrepareInputValues gets the table, and the
  // regression over all sources runs after it. Swapping the calls would change what the pair fits
  // see.
  CalcPairFits();
  RegressionSources()->DoPrepareInputValues(FRegrWorkTable.get());
  CalcMultiRegression();
}
