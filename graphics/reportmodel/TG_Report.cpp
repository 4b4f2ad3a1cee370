/*
 * Answers what a report definition consists of and which of its parts apply, mostly from two
 * stored values, the family in property 1 and the calculated kind in property 5. The data source's
 * text works as a route: the predicates compare it with fixed strings to tell measurement, query
 * and sequence reports apart. Questions travel both ways, since the report asks its children while
 * the data source and the layout look up to the owning report for its kind. On loading,
 * InitProperties first notes which properties are new, and later steps use that note to carry
 * older definitions over.
 */
#include "graphics/reportmodel/TG_Report.h"

#include <cmath>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "graphics/primitives/TG_SignLib.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"

namespace {

// DataSource() also looks for this text with a colon appended and folds that form into this one,
// so comparisons need to know only the short form.
const QLatin1String kSampleRoute("->SMPREP");
// TGClass_Report::IsReportQOMQuery() in the header spells out the same text, so the two must stay
// equal.
const QLatin1String kQOMRoute("->UTQREP");

// Relies on the four grain kinds standing side by side in the enum, as values 6 to 9. A kind
// inserted between them would count as grain, and one appended after grfcrp_GrainFPre would not.
bool IsGrainKind(quint8 AType) { return AType >= grfcrp_GrainF && AType <= grfcrp_GrainFPre; }

}  // namespace

// The table is indexed by the enum's number, so its entries must keep the enum's order:
// grfcrp_Labor is 4 and gives 3681. A value of 10 or more, as a damaged byte might hold, falls
// back to 3343, the message of grfcrp_unknown.
quint16 CalcReportTypeMessage(TGrfCalcReportType AType) {
  static constexpr quint16 messages[] = {3343, 6186, 6687, 3495, 3681, 5767, 5794, 5795, 5389, 5695};
  return quint8(AType) < std::size(messages) ? messages[AType] : 3343;
}

// --- line options ------------------------------------------------------------------------------

void TGClass_ReportLineOptions::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(758);
}

void TGClass_ReportLineOptions::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  (void)ClipboardClass;
  NoClipboardFormat(ClipboardInfo);
}

// --- data source -------------------------------------------------------------------------------

void TGClass_ReportDataSource::InitProperties() {
  TG_Quarlo::InitProperties();
  // Asked before the declared properties are set up, so that the answer describes the definition
  // as it arrived. AfterInitClass() reads the flag.
  NewPropertyRemoveDuplicateLines = IsNewReportItem(*this, 10);
  InitDeclaredProperties();
}

void TGClass_ReportDataSource::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The node is not among the declared properties, so it has to be made here for each run-time
  // set-up.
  ReportLineOptions = TGClass_ReportLineOptions::CreateChild(this);
}

void TGClass_ReportDataSource::FreeRuntime() {
  // Goes before the base class frees its own run-time state, the reverse of the order in
  // InitRuntime().
  ReportLineOptions.reset();
  TG_Quarlo::FreeRuntime();
}

// Carries the setting over only if property 10 was new; a definition that already has it leaves at
// once, so the stored choice is not overwritten. The columns' flags are cleared before the row
// flag is set, which keeps the two kinds of removal from both being on. The columns are reached
// through the owning report, and without a report or columns nothing changes.
void TGClass_ReportDataSource::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (!NewPropertyRemoveDuplicateLines) return;
  TGClass_Report* report = OwningReport();
  TGClass_ReportCols* cols = report ? report->ReportCols() : nullptr;
  if (!cols || !cols->RemoveDuplicateEntrysOnAllCols()) return;
  cols->DisableDuplicateEntrysOnAllCols();
  SetRemoveDuplicateLines(true);
}

void TGClass_ReportDataSource::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* child : TreeChildren()) TreeViewUI_AddChildClass(child);
}

// The order of the appends is the order in the tree. A year statistic shows no nodes here, and the
// line options are left out while the source carries compare information.
QList<TG_Quarlo*> TGClass_ReportDataSource::TreeChildren() const {
  QList<TG_Quarlo*> children;
  if (IsReportYearStatistic()) return children;
  if (ReportLineOptions && !Compare_HasCompareInfo(this)) children.append(ReportLineOptions.get());
  if (TGClass_PreSelection* pre = PreSelection()) {
    // With a measurement route the whole pre-selection becomes one node. With other sources only
    // its selectors appear, directly below the data source, so one tree level is skipped.
    if (HasMessReportDesc())
      children.append(pre);
    else if (pre->Selectors())
      children.append(pre->Selectors());
  }
  if (TableSelection()) children.append(TableSelection());
  return children;
}

// Only the form with the colon is shortened: "->SMPREP:ABC" gives "->SMPREP", while "->SMPREPX"
// comes back unchanged. The part behind the colon is lost here, so code that needs it must call
// FullDataSource().
QString TGClass_ReportDataSource::DataSource() const {
  const QString text = FullDataSource();
  if (text.startsWith(kSampleRoute + u':')) return kSampleRoute;
  return text;
}

// The routes must match in full and in letter case. A suffix is accepted only after "->SMPREP:",
// because DataSource() has already cut it off.
bool TGClass_ReportDataSource::HasMessReportDesc() const {
  const QString text = DataSource();
  return text == kSampleRoute || text == QLatin1String("->FILREP") || text == QLatin1String("->LOCREP") ||
         text == QLatin1String("->INVREP");
}

// The second test includes the blank after the arrow, which is what separates "-> X", a query,
// from routes such as "->FILREP".
bool TGClass_ReportDataSource::HasQueryReportDesc() const {
  const QString text = DataSource();
  return text == kQOMRoute || text.startsWith(QLatin1String("-> "));
}

// Gives null when there is no report above this object, because dynamic_cast passes null through.
// Callers have to test the result.
TGClass_Report* TGClass_ReportDataSource::OwningReport() const {
  return dynamic_cast<TGClass_Report*>(GetParentClass(TGClass_Report::StaticClass()));
}

// Differs from the method of the same name in TGClass_Report: a basic report that still holds the
// statistic kind gives true here and false there.
bool TGClass_ReportDataSource::IsReportStatistic() const {
  const TGClass_Report* report = OwningReport();
  return report && report->CalcReportType() == grfcrp_Statistic;
}

// The empty text needs its own test, since HasMessReportDesc() is false for it as well.
bool TGClass_ReportDataSource::IsReportBaseAndQueryStatistic() const {
  return IsReportStatistic() && !HasMessReportDesc() && !DataSource().isEmpty();
}

// Hands the question to the report, so the family counts here, unlike in IsReportStatistic().
bool TGClass_ReportDataSource::IsReportYearStatistic() const {
  const TGClass_Report* report = OwningReport();
  return report && report->IsReportYearStatistic();
}

bool TGClass_ReportDataSource::CanUseObjectIDQuery() const {
  const TGClass_Report* report = OwningReport();
  return report && report->IsBasic() && !HasQueryReportDesc();
}

void TGClass_ReportDataSource::CheckRefreshStatisticNodes() {
  TGClass_Report* report = OwningReport();
  if (report && report->CalcReportType() == grfcrp_Statistic && report->ReportStat())
    report->ReportStat()->TreeViewUI_RefreshChildNodes(true);
}

void TGClass_ReportDataSource::GetUsedDatTypes(QStringList& List) const {
  if (TableSelection()) TableSelection()->GetUsedDatTypes(List);
}

// The table selection's expression goes in ahead of the pre-selectors, and an empty expression
// adds no entry.
void TGClass_ReportDataSource::GetSummarySelectorList(TStringList& List) const {
  if (TableSelection() && !TableSelection()->Expression().isEmpty()) List.Add(TableSelection()->Expression());
  if (PreSelection()) PreSelection()->AddSelectorsToList(List);
}

// --- layout ------------------------------------------------------------------------------------

void TGClass_ReportLayout::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* child : TreeChildren()) TreeViewUI_AddChildClass(child);
}

QList<TG_Quarlo*> TGClass_ReportLayout::TreeChildren() const {
  QList<TG_Quarlo*> children;
  const auto* report = dynamic_cast<const TGClass_Report*>(GetParentClass(TGClass_Report::StaticClass()));
  if (!report) return children;
  // The family is tested too, so a basic report with a left-over main grain kind still shows its
  // horizontal and vertical lines.
  const bool grainMain = report->IsCalculated() && report->CalcReportType() == grfcrp_GrainMain;
  children << BackGround() << Boundaries();
  if (!grainMain) children << HorLines() << VerLines();
  // Parts that do not exist are appended as null above and taken out in one sweep, which keeps the
  // order of the rest.
  children.removeAll(nullptr);
  return children;
}

void TGClass_ReportLayout::LoadSgnSymTabs(const QString& ChangeQUARDEF) {
  TGClass_MergedSign* defs = BackGround() ? BackGround()->SignDefs() : nullptr;
  if (!defs) return;
  // An empty key keeps the stored library name and just loads it. A given key stays in the
  // definition even if the load below throws.
  if (!ChangeQUARDEF.isEmpty()) defs->SetSignTab(ChangeQUARDEF);
  try {
    if (TSGN_SgnReg* reg = SignRegistry()) reg->LoadSignLib(defs->SignTab(), true);
  } catch (const std::exception&) {
    // a missing sign library leaves the background empty
  }
}

// --- report definition -------------------------------------------------------------------------

void TGClass_Report::InitProperties() {
  TG_Quarlo::InitProperties();
  // Both questions must come before InitDeclaredProperties(), while the definition is still as it
  // arrived. Columns without a header mark an older definition. A report just created has no
  // columns yet either, so storedCols is false and its header setting stays at the default.
  const bool storedCols = !IsNewReportItem(*this, 2);
  const bool newHeader = IsNewReportItem(*this, 10);
  InitDeclaredProperties();
  TGClass_GReportHeader* header = ReportHeader();
  if (!header) return;
  // stored before the column header existed
  if (storedCols && newHeader) header->SetDrawHeader(false);
  // a grain-size report never draws the column header
  if (IsGrainKind(GetPVByte(5))) header->SetDrawHeader(false);
}

void TGClass_Report::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* child : TreeChildren()) TreeViewUI_AddChildClass(child);
}

// The family is decided first, then the kind. Missing children are skipped by the helper, and a
// family or kind outside the known values gives an empty list instead of an error.
QList<TG_Quarlo*> TGClass_Report::TreeChildren() const {
  QList<TG_Quarlo*> children;
  auto add = [&children](TG_Quarlo* child) {
    if (child) children.append(child);
  };
  const quint8 family = GetPVByte(1);
  if (family == grfrp_basic) {
    add(ReportDataSource());
    // Basic reports show the column definition object, while the calculated kinds with columns
    // show ReportCols() itself.
    add(ReportColsDef());
    add(ReportHeader());
    add(ReportTopFooter());
    add(ReportBottomFooter());
    add(ReportLayout());
    return children;
  }
  if (family != grfrp_calculated) return children;
  switch (GetPVByte(5)) {
    case grfcrp_ListCompare:
    case grfcrp_Statistic:
    case grfcrp_Plausi: {
      const quint8 kind = GetPVByte(5);
      add(ReportDataSource());
      // The casts give the branches of the conditional one common pointer type, because the three
      // children have different classes.
      add(kind == grfcrp_ListCompare ? static_cast<TG_Quarlo*>(ListComparison())
          : kind == grfcrp_Statistic ? static_cast<TG_Quarlo*>(ReportStat())
                                     : static_cast<TG_Quarlo*>(PlausiCalculator()));
      add(ReportCols());
      add(ReportHeader());
      // Of the three kinds sharing this branch, only the statistic has footers in its tree.
      if (kind == grfcrp_Statistic) {
        add(ReportTopFooter());
        add(ReportBottomFooter());
      }
      add(ReportLayout());
      return children;
    }
    case grfcrp_YearStatistic:
      add(ReportDataSource());
      add(ReportYearStat());
      add(ReportLayout());
      return children;
    case grfcrp_Labor:
      add(ReportDataSource());
      add(ReportLabor());
      add(ReportCols());
      add(ReportHeader());
      add(ReportLayout());
      return children;
    // The four grain kinds show no data source, columns or header, just their own configuration
    // and the layout.
    case grfcrp_GrainF:
      add(ReportGrainConfigF());
      add(ReportLayout());
      return children;
    case grfcrp_GrainA:
      add(ReportGrainConfigA());
      add(ReportLayout());
      return children;
    case grfcrp_GrainMain:
      add(ReportGrainConfigMain());
      add(ReportLayout());
      return children;
    case grfcrp_GrainFPre:
      add(ReportGrainConfigFPre());
      add(ReportLayout());
      return children;
    default:
      return children;  // no kind chosen: nothing to show
  }
}

// Without a data source the text is empty, so the route tests built on it simply answer false.
QString TGClass_Report::DataSourceText() const {
  return ReportDataSource() ? ReportDataSource()->DataSource() : QString();
}

bool TGClass_Report::IsReportGesamtStatistic() const {
  return IsReportStatistic() && ReportStat() && ReportStat()->MergeAllMFrameObjects();
}

bool TGClass_Report::IsReportGrain() const { return IsCalculated() && IsGrainKind(GetPVByte(5)); }

bool TGClass_Report::IsLaborReportMultiAnalyses() const {
  return IsLaborReport() && ReportLabor() && ReportLabor()->UsesMultiAnalyses();
}

// A calculated report counts here whatever its source is; a basic one counts only through its
// route.
bool TGClass_Report::IsMessReport() const { return IsCalculated() || CanUseLayerSelections(); }

bool TGClass_Report::IsBasicMessReport() const { return IsBasic() && CanUseLayerSelections(); }

bool TGClass_Report::CanUseLayerSelections() const {
  return ReportDataSource() && ReportDataSource()->HasMessReportDesc();
}

bool TGClass_Report::IsReportQuery() const { return ReportDataSource() && ReportDataSource()->HasQueryReportDesc(); }

// This is the remainder among basic reports: an empty source or a sequence route also lands here,
// as it is neither a measurement nor a query route.
bool TGClass_Report::IsSVDataReport() const { return IsBasic() && !CanUseLayerSelections() && !IsReportQuery(); }

// The whole text must match, in any letter case.
bool TGClass_Report::IsDataSequenceSummaryReport() const {
  return IsBasic() && DataSourceText().compare(QLatin1String("%DSSUMTAB"), Qt::CaseInsensitive) == 0;
}

// A footer that exists but has no lines does not count.
bool TGClass_Report::HasFooters() const {
  for (const TGClass_ReportFooter* footer : {ReportBottomFooter(), ReportTopFooter()})
    if (footer && footer->FooterLines() && !footer->FooterLines()->Lines().isEmpty()) return true;
  return false;
}

bool TGClass_Report::HasSelectedDataSource() const {
  if (!DataSourceText().isEmpty()) return true;
  ShowMessageRes(3729, 3730, mtInformation);
  return false;
}

QString TGClass_Report::GetReportDataSourceSequenceName() const {
  if (!IsDataSequenceReport()) return QString();
  const QString text = DataSourceText();
  const qsizetype at = text.indexOf(QLatin1String(">DS:"), 0, Qt::CaseInsensitive);
  // Skips the four characters of the prefix: ">DS:ABC" gives "ABC", and ">DS:" alone gives an
  // empty name.
  return at < 0 ? QString() : text.mid(at + 4);
}

QString TGClass_Report::GetDataSequenceName(TGClass_QuarloObject* QuarloObject) const {
  const QString name = GetReportDataSourceSequenceName();
  // Without an object a macro name comes back unexpanded, still with its "$".
  if (!QuarloObject || !name.startsWith(u'$')) return name;
  // language 0 and no unit system: the current ones
  return QuarloObject->TRANSLATE_GeneralData(name, 0, QString(), TSVO_TransOpts(0));
}

// Adds to the list without clearing it. The data source's types come first for either family, then
// those of the columns or of the child belonging to the kind. Grain kinds and an unset kind add
// nothing of their own.
void TGClass_Report::GetUsedDatTypes(QStringList& List) const {
  if (ReportDataSource()) ReportDataSource()->GetUsedDatTypes(List);
  if (IsBasic()) {
    if (ReportCols()) ReportCols()->GetUsedDatTypes(List);
    return;
  }
  if (!IsCalculated()) return;
  switch (GetPVByte(5)) {
    case grfcrp_ListCompare:
      // the comparison base's data type, also when it is empty
      List.append(ListComparison() && ListComparison()->Base() ? ListComparison()->Base()->DataType() : QString());
      return;
    case grfcrp_Statistic:
      if (ReportStat()) ReportStat()->AddUsedDataTypes(List);
      return;
    case grfcrp_YearStatistic:
      if (ReportYearStat()) ReportYearStat()->GetUsedDatTypes(List);
      return;
    case grfcrp_Labor:
      if (ReportLabor()) ReportLabor()->GetUsedDatTypes(List);
      return;
    case grfcrp_Plausi:
      if (PlausiCalculator() && PlausiCalculator()->Plausibilities())
        PlausiCalculator()->Plausibilities()->GetUsedDataTypes(List);
      return;
    default:
      return;
  }
}

// The columns contribute for basic and statistic reports, the statistic child for its own kind,
// and the table selection for any report that has one. A new part that reads query fields has to
// be added here so that its names are collected.
void TGClass_Report::AddQueryFieldNames(QStringList& List) const {
  if ((IsBasic() || IsReportStatistic()) && ReportCols()) ReportCols()->AddQueryFieldNames(List);
  if (IsReportStatistic() && ReportStat()) ReportStat()->AddQueryFieldNames(List);
  if (ReportDataSource() && ReportDataSource()->TableSelection())
    ReportDataSource()->TableSelection()->AddQueryFieldNames(List);
}

// At most one branch applies, as the kinds exclude each other. WithDatTypeSelect is set before the
// child is asked, so it has changed even when the child then answers false.
bool TGClass_Report::GetMesProgram(QString& DatType, QString& MesProgName, bool& WithDatTypeSelect) const {
  if (IsLaborReport() && ReportLabor()) {
    WithDatTypeSelect = true;
    return ReportLabor()->GetMesProgram(DatType, MesProgName);
  }
  if (IsListComparison() && ListComparison() && ListComparison()->Base()) {
    WithDatTypeSelect = false;
    return ListComparison()->Base()->GetMesProgram(DatType, MesProgName);
  }
  if (IsReportStatistic() && ReportStat()) {
    WithDatTypeSelect = true;
    return ReportStat()->GetMesProgram(DatType, MesProgName);
  }
  return false;
}

// Tests the kinds in the same order as GetMesProgram(). For a list comparison DatType is ignored,
// in line with the false that GetMesProgram() puts into WithDatTypeSelect, and the result is true
// as soon as a base exists.
bool TGClass_Report::SetMesProgram(const QString& DatType, const QString& MesProgName) {
  if (IsLaborReport() && ReportLabor()) return ReportLabor()->SetMesProgram(DatType, MesProgName);
  if (IsListComparison() && ListComparison() && ListComparison()->Base()) {
    ListComparison()->Base()->SetParameterSource(MesProgName);
    return true;
  }
  if (IsReportStatistic() && ReportStat()) return ReportStat()->SetMesProgram(DatType, MesProgName);
  return false;
}

// Writes only the run-time width and leaves the stored one alone, so it can run again after a
// change without scaling twice.
void TGClass_Report::PrepareColWide() {
  TGClass_ReportCols* cols = ReportCols();
  if (!cols) return;
  const TGClass_ReportColsDef* def = ReportColsDef();
  if (!def || !def->UseReportWidthFixed()) {
    for (TGClass_ReportCol* col : cols->Columns())
      if (col->ColParams()) col->ColParams()->ColumnWidthDynamic = col->ColParams()->ColumnWidth();
    return;
  }
  // Each column gets its share of the fixed width. With a fixed width of 1000 and a sum of 600,
  // columns of 100, 200 and 300 become 167, 333 and 500. Rounding is done per column, so the total
  // can miss the target slightly: three equal columns come to 333 each, 999 in all.
  const qint32 sum = cols->GetSumColWidth(0);
  for (TGClass_ReportCol* col : cols->Columns()) {
    TGClass_ReportColParams* params = col->ColParams();
    if (!params) continue;
    // A sum of zero would mean dividing by zero and converting a value that is no number to an
    // integer, so the width is set to 0 instead.
    if (sum == 0) {
      params->ColumnWidthDynamic = 0;
      continue;
    }
    // Widened to 64 bits before multiplying, so that a large product does not overflow 32 bits.
    // When the quotient is a half, 2.5 becomes 2 and 3.5 becomes 4.
    const qint64 product = qint64(def->ReportWidthFixed()) * params->ColumnWidth();
    // halves to even, as the default rounding mode does
    params->ColumnWidthDynamic = qint32(std::nearbyint(double(product) / double(sum)));
  }
}

// --- report parameters -------------------------------------------------------------------------

void TGClass_ReportParams::LoadSgnSymTabs(const QString& ChangeQUARDEF) {
  TGClass_Report* report = Report();
  if (!report) return;
  // The same key, which may be empty, goes to each part that exists; a missing part does not stop
  // the ones after it.
  if (report->ReportCols()) report->ReportCols()->LoadSgnSymTabs(ChangeQUARDEF);
  if (report->ReportLayout()) report->ReportLayout()->LoadSgnSymTabs(ChangeQUARDEF);
  if (report->ReportHeader()) report->ReportHeader()->LoadSgnSymTabs(ChangeQUARDEF);
  // The lab lines are loaded whenever they exist, without asking whether the report is of the lab
  // kind.
  if (report->ReportLabor() && report->ReportLabor()->LaborLines())
    report->ReportLabor()->LaborLines()->LoadSgnSymTabs(ChangeQUARDEF);
}
