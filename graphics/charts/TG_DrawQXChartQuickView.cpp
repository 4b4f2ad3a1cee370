// The chart element's answers to the quick view, the property editor and the portal: which
// quick-view configurations it handles and how it copies them in and back, which formula
// parameters the parameter trees and lists offer for a chart property, and the link areas of a
// time-line chart's time axis. Everything here maps settings between objects; the chart data
// are recalculated by the picture pass.

#include "config/TG_QuarloConfig.h"
#include "graphics/elements/TG_QVSelectorList.h"
#include "config/TG_QuarloConfigSections.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_QXChartRose.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/elements/TG_ElementPortalLinks.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/pages/TG_QLLinks.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "measurements/TG_DiagParams.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "objecttypes/TG_Selectors.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {

// A null configuration counts as no match, so callers can pass theirs on unchecked. The class
// numbers are compared for equality: a configuration class with a number of its own does not match
// here, even if it derives from the one asked for.
bool IsConfig(const TG_Quarlo* AConfig, quint16 AClassID) { return AConfig && AConfig->QuarloClassRegGUID() == AClassID; }

// Same test against several class numbers. The branches that serve a left and a right axis, or an
// X and a Y axis, use it first and then ask IsConfig which of the two it is.
bool IsConfigOf(const TG_Quarlo* AConfig, std::initializer_list<quint16> AClassIDs) {
  if (!AConfig) return false;
  const quint16 id = AConfig->QuarloClassRegGUID();
  for (quint16 c : AClassIDs)
    if (c == id) return true;
  return false;
}

// The numbered properties of the configurations.
namespace axisparam {  // axis parameter: formula, user range, decimals, label
// These numbers are the property indexes handed to GetPV... and SetPV..., both when a
// configuration is filled and when it is read back. They have to agree with the configuration
// class. The same setting has different numbers in different classes: the decimals are property 5
// here and property 4 in axisrange.
constexpr int Formula = 1, UserRange = 2, UserVon = 3, UserBis = 4, Decimals = 5, AxisLabel = 6;
}
namespace axisrange {
constexpr int UserRange = 1, UserVon = 2, UserBis = 3, Decimals = 4;
}
namespace axisscale {
// FillAxisScale writes these four and QView_AssignYAxisScale reads them, for the X, Y, Schoeller
// and time-line axes alike.
constexpr int MainTick = 1, HelpTick = 2, UseMainTick = 3, Step = 4;
}
namespace assistant {
// Properties 1 to 13 are plain values. Property 14, Series, is a child object: a copy of the
// chart's time-line series that travels with the configuration.
constexpr int ShowSymbols = 1, BreakCurve = 2, BreakValue = 3, BreakTime = 4, YScale_UserRange = 5,
              YScale_UserStart = 6, YScale_UserEnd = 7, YScale_StepValue = 8, TimeScale_Auto = 9,
              TimeScale_UserStart = 10, TimeScale_UserEnd = 11, ShowGelaendehoehe = 12, ShowMaximum = 13, Series = 14;
}
// The line switch of a calculated line.
constexpr int kSpecialShowLine = 6;
// The data series the assistant edits and its two lines.
const QString kAssistantSerie = QStringLiteral("Messwertserie");
// The fixed lines are looked up by these literal legend texts, not by resource strings. A line
// whose legend text differs is not found, and its switch is then left alone in both directions.
const QString kGroundLevelLine = QStringLiteral("Gel\u00e4ndeh\u00f6he");
const QString kMaximumLine = QStringLiteral("Maximum");

// One flag decides the type of both ends of the time axis, so the assistant cannot mix an
// automatic start with an absolute end.
TTisType AssistantTimeScaleType(const TG_Quarlo* AConfig) {
  return AConfig->GetPVBoolean(assistant::TimeScale_Auto) ? tiaxt_auto : tiaxt_absolut;
}

// The data object may come wrapped in a loaded object or directly. The wrapper is tested first and
// its inner object returned; null, or an object of another class, gives null.
TGClass_QuarloObject* ObjectOf(TG_Quarlo* ALoaded) {
  if (auto* loaded = dynamic_cast<TGClass_LoadedQuarloObject*>(ALoaded)) return loaded->LoadedObject;
  return dynamic_cast<TGClass_QuarloObject*>(ALoaded);
}

// The investigation type of the object's table of that type; empty without one.
QString InvTypeOf(const TGClass_QuarloObject* AObject, qint32 ATableType) {
  // Both a missing object and a missing table end in an empty string, which the caller takes as
  // "offer nothing".
  const TGClass_TableStructure* st = AObject ? AObject->TABLES_FindDataStructure(ATableType, false) : nullptr;
  return st ? st->Description()->Tab_InvestigationType() : QString();
}

// Single option bits under short names, so that the tree calls below can combine them, as in T | D
// | N for a query structure with table and type descriptions that is limited to number fields.
constexpr TLTO_BuildFieldListOptions T = LtoBit(lbtvo_AppendTabDesc), D = LtoBit(lbtvo_AppendDatTypeDesc),
                                     N = LtoBit(lbtvo_NumberFieldsOnly), H = LtoBit(lbtvo_AddMesswerteHeader),
                                     M = LtoBit(lbtvo_AddMesswerte), I = LtoBit(lbtvo_AddInvTables),
                                     P = LtoBit(lbtvo_AddHeadTablesForPRBAndFil), S = LtoBit(lbtvo_SndForXY),
                                     A = LtoBit(lbtvo_SndAddDepth), Y = LtoBit(lbtvo_DynForXY),
                                     AH = LtoBit(lbtvo_addallheadtables), SH = LtoBit(lbtvo_addsummaryheadtable),
                                     L = LtoBit(lbtvo_locvars);

// Images of the property tree.
constexpr qint32 PR_Query = 90, PR_Parameter = 110, PR_DatTypes = 122, PR_QXChartSerie = 125;

// One entry of a macro node: the text of the macro and the string resources its caption is made
// of.
struct TTreeMacro {
  const char* Macro;
  quint16 Axis;  // 0: the word message alone
  quint16 Word;
};
// The order counts: the legend macros of a data-sequence chart pick entries 0 and 3, the long
// names of the X and the Y parameter, by index. An entry inserted before them would change what is
// offered there.
const TTreeMacro kSeriesMacros[] = {
    {"%XAXISPARAMLONG", 1279, 3712}, {"%XAXISPARAMSHORT", 1279, 3713}, {"%XAXISPARAMUNIT", 1279, 7090},
    {"%YAXISPARAMLONG", 1275, 3712}, {"%YAXISPARAMSHORT", 1275, 3713}, {"%YAXISPARAMUNIT", 1275, 7090}};
// Axis is 0 throughout, so each caption consists of the one word message.
const TTreeMacro kGrainMacros[] = {
    {"%GRAININDICATORS", 0, 5404},   {"%GRAINKeyName", 0, 5412},  {"%GRAIN_U", 0, 5405},
    {"%GRAIN_C", 0, 5411},           {"%GRAINKf_Beyer", 0, 5406}, {"%GRAINKf_BeyerLagerung", 0, 8378},
    {"%GRAINKf_Hazen", 0, 5407},     {"%GRAINKf_Seelheim", 0, 5409}, {"%GRAINKf_USBR", 0, 5408},
    {"%GRAINExNr", 0, 5319},         {"%GRAINExType", 0, 5321},   {"%GRAINExPerson", 0, 5322},
    {"%GRAINAccDate", 0, 5323},      {"%GRAINExDate", 0, 5324},   {"%GRAINComment", 0, 1825},
    {"%GRAINSoilType", 0, 1822},     {"%GRAINd10", 0, 5391},      {"%GRAINd30", 0, 5392},
    {"%GRAINd50", 0, 5602},          {"%GRAINd60", 0, 5393},      {"%GRAINd90", 0, 5603},
    {"%GRAINDg", 0, 5678},           {"%GRAINFg", 0, 5679},       {"%GRAINDs", 0, 5680},
    {"%GRAINKorngrp", 0, 5681},      {"%GRAINDIN18196", 0, 9245}};

// For {1279, 3712} the caption is message 1279, a blank and message 3712; for {0, 5404} it is
// message 5404 alone.
QString MacroCaption(const TTreeMacro& AMacro) {
  return AMacro.Axis ? ResStr(AMacro.Axis) + u' ' + ResStr(AMacro.Word) : ResStr(AMacro.Word);
}

// The series-parameter node "CALCPARS" with the given macros.
void AddMacroNode(TGClass_QuarloTree* ATree, quint16 ACaption, const TTreeMacro* AFirst, const TTreeMacro* ALast) {
  // The node is added without a parent and the macros are then hung below it, so it has to exist
  // before the loop starts.
  TGClass_QuarloTreeNode* node =
      ATree->AddNameDescriptorNode(nullptr, ResStr(ACaption), QStringLiteral("CALCPARS"), PR_QXChartSerie, nullptr);
  // ALast points behind the last macro, which suits std::begin and std::end of a table. An empty
  // range would leave a node without entries.
  for (const TTreeMacro* m = AFirst; m != ALast; ++m)
    ATree->AddNameDescriptorNode(node, MacroCaption(*m), QString::fromLatin1(m->Macro), PR_Parameter, nullptr);
}

// Works in two modes. With a list the names are collected and the result is false, so that the
// caller goes on to the next series; without one the result is true at the first hit and the
// caller can stop. AAny is set on a hit and not reset here, so it adds up over several calls.
bool PreSelectionSelectors(TGClass_PreSelection* APre, TStringList* AList, bool& AAny) {
  if (!APre || !APre->HasQVSelectors(AList)) return false;
  AAny = true;
  return !AList;  // without a list the first hit answers
}

// The selectors of the point series: the pre-selection of a data source that is not a query,
// and the table selection.
bool ChartSeriesSelectors(const TGClass_QXChartSeries* ASeries, TStringList* AList) {
  // Carries the answer when a list is given, since the loop then runs to its end instead of
  // returning at a hit.
  bool any = false;
  // Without series the loop runs over an empty list, which spares a separate null check.
  for (TGClass_QXChartSerie* s : ASeries ? ASeries->Series() : QList<TGClass_QXChartSerie*>()) {
    TGClass_QXChartDataSource* d = s->DataSource();
    if (!d) continue;
    // Source type 0 is the query, whose pre-selection is left out. The return is reached in the
    // mode without a list, because PreSelectionSelectors answers false while it collects.
    if (d->DataSourceType() != 0 && PreSelectionSelectors(d->PreSelection(), AList, any)) return true;
    // The table selection is asked whatever the source type, so a series fed by a query can still
    // contribute selectors through it.
    if (d->TableSelection() && d->TableSelection()->HasQVSelector(AList)) {
      any = true;
      if (!AList) return true;
    }
  }
  return any;
}

// Hands a changed selector value to the same places that ChartSeriesSelectors searches:
// pre-selections of sources that are no query, and table selections.
bool ChartSeriesSelectorChange(const TGClass_QXChartSeries* ASeries, const QString& AName, const QString& AParam) {
  bool changed = false;
  // There is no early return on a hit. Several series can use the same selector, and those behind
  // the first one have to get the new value too.
  for (TGClass_QXChartSerie* s : ASeries ? ASeries->Series() : QList<TGClass_QXChartSerie*>()) {
    TGClass_QXChartDataSource* d = s->DataSource();
    if (!d) continue;
    if (d->DataSourceType() != 0 && d->PreSelection() && d->PreSelection()->HasChangedQVSelectors(AName, AParam))
      changed = true;
    // Asked separately from the pre-selection, not as an alternative to it, because one data
    // source can hold the selector in both places.
    if (d->TableSelection() && d->TableSelection()->HasChangedQVSelector(AName, AParam)) changed = true;
  }
  return changed;
}

// The time-line series' selectors: the pre-selections of their data sources that are no
// query.
bool TimeLineSelectors(const TGClass_QXTimeLineSeries* ASeries, TStringList* AList) {
  bool any = false;
  for (TGClass_QXTimeLineSerie* s : ASeries ? ASeries->Series() : QList<TGClass_QXTimeLineSerie*>()) {
    // For a series that is not a data series the source stays null, and the series is skipped by
    // the test below.
    TGClass_QXTimeLineDataSource* d = s->SerieType() == qxtlsData ? s->DataSource() : nullptr;
    if (d && d->DataSourceType() != 0 && PreSelectionSelectors(d->PreSelection(), AList, any)) return true;
  }
  return any;
}

// The counterpart of TimeLineSelectors for a changed value, with the same choice of series. It
// runs through to the last series, so that a selector shared by two of them reaches both.
bool TimeLineSelectorChange(const TGClass_QXTimeLineSeries* ASeries, const QString& AName, const QString& AParam) {
  bool changed = false;
  for (TGClass_QXTimeLineSerie* s : ASeries ? ASeries->Series() : QList<TGClass_QXTimeLineSerie*>()) {
    TGClass_QXTimeLineDataSource* d = s->SerieType() == qxtlsData ? s->DataSource() : nullptr;
    if (d && d->DataSourceType() != 0 && d->PreSelection() && d->PreSelection()->HasChangedQVSelectors(AName, AParam))
      changed = true;
  }
  return changed;
}

// The property numbers come in as arguments because two kinds of configuration carry the same
// settings at different places: the user range flag is property 2 of an axis parameter and
// property 1 of an axis range. Callers have to pass the numbers of one namespace, matching the
// class of AConfig.
void SetAxisRangeFrom(TGClass_ValueAxisParams* AAxis, const TG_Quarlo* AConfig, int ARange, int AVon, int ABis,
                      int ADecimals) {
  AAxis->SetDecimals(AConfig->GetPVByte(ADecimals));
  AAxis->SetUserRange(AConfig->GetPVBoolean(ARange));
  AAxis->SetUserVon(AConfig->GetPVReal(AVon));
  AAxis->SetUserBis(AConfig->GetPVReal(ABis));
}

// The reverse of SetAxisRangeFrom with the same argument order. Filling and then assigning with
// the same numbers gives the axis back its own values, which QView_PrepareConfigClass relies on.
void FillAxisRange(TG_Quarlo* AConfig, const TGClass_ValueAxisParams* AAxis, int ARange, int AVon, int ABis,
                   int ADecimals) {
  AConfig->SetPVByte(ADecimals, AAxis->Decimals());
  AConfig->SetPVBoolean(ARange, AAxis->UserRange());
  AConfig->SetPVReal(AVon, AAxis->UserVon());
  AConfig->SetPVReal(ABis, AAxis->UserBis());
}

// Must use the same properties as QView_AssignYAxisScale. A setting added to one of the two and
// not to the other would be lost on the way through the quick view.
void FillAxisScale(TG_Quarlo* AConfig, const TGClass_ValueAxisParams* AAxis) {
  AConfig->SetPVByte(axisscale::MainTick, AAxis->AnzahlHaupt());
  AConfig->SetPVByte(axisscale::HelpTick, AAxis->AnzahlTeil());
  AConfig->SetPVBoolean(axisscale::UseMainTick, AAxis->UseAnzahlHaupt());
  AConfig->SetPVReal(axisscale::Step, AAxis->Step());
}

}  // namespace

// False while the configuration or its special functions are not there. QView_IAmQVClassHandler
// asks this, and since filling and changing a configuration both go through that method first,
// this one switch closes the assistant in both directions.
bool ChartTimeLineAssistantEnabled() {
  const TGClass_QuarloConfig* c = QuarloConfig();
  return c && c->ConfigSpecialFunctions() && c->ConfigSpecialFunctions()->CustomerSwitch(cs_CustomerI);
}

// --- the chart's axes as the configurations see them ------------------------------------------

namespace {

// A short-lived view of the chart's axes. The pointers are not owned, and those that do not belong
// to the present chart type stay null, so a null test also answers whether the chart has such an
// axis. The methods below build a fresh one for each call instead of keeping it.
struct TChartAxes {
  TGClass_QXChart* Chart = nullptr;
  TGClass_QXTimeLineChart* TimeLine = nullptr;
  TGClass_QXTimeAxisRange* TimeRange = nullptr;
  TGClass_QXTimeAxisScale* TimeScale = nullptr;
  TGClass_QXTimeLineYAxis* Left = nullptr;
  TGClass_QXTimeLineYAxis* Right = nullptr;
  TGClass_QXChartAxis* X = nullptr;
  TGClass_QXChartAxis* Y = nullptr;
  TGClass_ValueAxisParams* SchoellerY = nullptr;

  explicit TChartAxes(const TGClass_DrawQXChart& AElement) {
    Chart = AElement.QXChart();
    // An element without a chart leaves all pointers null, and the methods then find nothing to
    // assign.
    if (!Chart) return;
    switch (Chart->ChartType()) {
      case qxtTimeLine:
        TimeLine = Chart->TimeLineChart();
        // A time-line chart without a time axis keeps TimeRange and TimeScale null but still gets
        // its Y axes, so the two groups have to be checked separately.
        if (TimeLine && TimeLine->TimeAxis()) {
          TimeRange = TimeLine->TimeAxis()->AxisRange();
          TimeScale = TimeLine->TimeAxis()->AxisScale();
        }
        if (TimeLine) Left = TimeLine->LeftYAxis(), Right = TimeLine->RightYAxis();
        break;
      case qxtXY:
        if (Chart->XYChart()) X = Chart->XYChart()->XAxis(), Y = Chart->XYChart()->YAxis();
        break;
      case qxtSchoeller:
        // The Schoeller chart hands out its axis parameters directly, without an axis object
        // around them. That is why SchoellerY has another type than X and Y.
        if (Chart->SchoellerChart()) SchoellerY = Chart->SchoellerChart()->ValueAxisParamsY();
        break;
      default: break;
    }
  }
  // True picks the right axis. For chart types other than the time line the result is null on both
  // sides.
  TGClass_QXTimeLineYAxis* Side(bool ARight) const { return ARight ? Right : Left; }
};

// Null passes through, so a lookup such as AxisParamsOf(a.Y) can be handed straight to an assign
// method, which then does nothing. The overload below does the same for the other axis class.
TGClass_ValueAxisParams* AxisParamsOf(TGClass_QXChartAxis* AAxis) { return AAxis ? AAxis->AxisParams() : nullptr; }
TGClass_ValueAxisParams* AxisParamsOf(TGClass_QXTimeLineYAxis* AAxis) { return AAxis ? AAxis->AxisParams() : nullptr; }

}  // namespace

// --- which configurations the chart handles ------------------------------------------------

TG_Quarlo* TGClass_DrawQXChart::QView_IAmQVClassHandler(TG_Quarlo* Config) {
  // Answers this when the chart can handle the configuration in its present state, otherwise null.
  // QView_DoPropChange and QView_PrepareConfigClass ask here first and build on the answer, so
  // loosening a condition here can take away a check they count on.
  if (!Config) return nullptr;
  const TChartAxes a(*this);
  const TCTO_DiagrammTyp type = ChartType();
  if (type == qxtTimeLine) {
    // Accepted without looking at the axes; whoever works with these configurations has to check
    // for a missing axis.
    if (IsConfigOf(Config, {kQVC_TimeLineLeftAxisParam, kQVC_TimeLineRightAxisParam})) return this;
    if (a.TimeRange) {
      // The start type decides between the two range configurations. An absolute start with an end
      // of "now" takes the absolute range, a relative start takes the relative one, and an
      // absolute start with a relative end takes neither. Past this block both range
      // configurations imply that TimeRange is not null.
      const bool relativeStart = a.TimeRange->StartType() == tiaxt_relativ;
      if (IsConfig(Config, kQVC_TimeLineAxisRange) && !relativeStart && a.TimeRange->EndType() != tiaxt_relativ)
        return this;
      if (IsConfig(Config, kQVC_TimeLineStartRelative) && relativeStart) return this;
    }
    if (IsConfig(Config, kQVC_TimeLineTimeAxisScale)) return this;
    // The scale of a Y axis is offered while that axis draws its ticks. Left and right are judged
    // separately.
    if (IsConfig(Config, kQVC_TimeLineYAxisScaleLeft) && a.Left && a.Left->DrawTicks()) return this;
    if (IsConfig(Config, kQVC_TimeLineYAxisScaleRight) && a.Right && a.Right->DrawTicks()) return this;
    if (IsConfig(Config, kQVC_TimeLine_Wizzard) && ChartTimeLineAssistantEnabled()) return this;
  }
  // The return settles the five listed classes for an XY chart. For a categories chart
  // kQVC_YAxisScale is refused here and does not get to the next test, which would accept it.
  if (type == qxtXY &&
      IsConfigOf(Config, {kQVC_XAxisParam, kQVC_YAxisParam, kQVC_XAxisScale, kQVC_YAxisScale, kQVC_XAxisRange}))
    return QXChart()->IsXYCategoriesChart() ? nullptr : this;
  // For a Schoeller chart these two are the axis configurations it takes, as it has no X axis in
  // TChartAxes.
  if ((type == qxtXY || type == qxtSchoeller) && IsConfigOf(Config, {kQVC_YAxisRange, kQVC_YAxisScale})) return this;
  // Called with null, the selector search stops at the first hit and just answers yes or no.
  if (IsConfig(Config, kQVC_SelectionSelElement)) return QView_HasQVSelectors(nullptr) ? this : nullptr;
  return nullptr;
}

// --- selectors ------------------------------------------------------------------------------------

bool TGClass_DrawQXChart::QView_HasQVSelectors(TG_Quarlo* List) {
  TGClass_QXChart* c = QXChart();
  if (!c) return false;
  // List may be null or of another class. Then list stays null as well, and the helpers below run
  // in their yes-or-no mode without collecting names.
  auto* names = QuarloDynCast<TGClass_StringList>(List);
  TStringList found;
  TStringList* list = names ? &found : nullptr;
  bool has = false;
  switch (ChartType()) {
    case qxtTimeLine: has = TimeLineSelectors(TimeLineSeries(), list); break;
    case qxtSingleCharts: {
      // The single charts share one data source. Its pre-selection is asked whatever the source
      // type, unlike in the series loops above.
      TGClass_QXChartDataSource* d = c->SingleCharts() ? c->SingleCharts()->QXChartDataSource() : nullptr;
      has = d && d->PreSelection() && d->PreSelection()->HasQVSelectors(list);
      break;
    }
    case qxtRose: {
      // A rose chart brings its own data source, so the chart series are not searched here.
      auto* rose = QuarloDynCast<TGClass_QXChartRose>(c->RoseChart());
      TGClass_QXChartDataSource* d = rose ? rose->DataSource() : nullptr;
      has = d && d->PreSelection() && d->PreSelection()->HasQVSelectors(list);
      break;
    }
    default: has = ChartSeriesSelectors(QXChartParams()->Series(), list); break;
  }
  // The names are gathered in a local list first and handed over in one step, whichever chart type
  // found them.
  TGClass_QVSelectorList::AddFound(List, found);
  return has;
}

// Passes the new value of a selector to the data sources of the chart and tells whether one of
// them took it up. The picture is not recalculated here.
bool TGClass_DrawQXChart::QView_SelectorParamChange(const QString& SelectorName, const QString& SelectorParam) {
  TGClass_QXChart* c = QXChart();
  if (!c) return false;
  switch (ChartType()) {
    case qxtTimeLine: return TimeLineSelectorChange(TimeLineSeries(), SelectorName, SelectorParam);
    case qxtSingleCharts: {
      TGClass_QXChartDataSource* d = c->SingleCharts() ? c->SingleCharts()->QXChartDataSource() : nullptr;
      return d && d->PreSelection() && d->PreSelection()->HasChangedQVSelectors(SelectorName, SelectorParam);
    }
    default:
      // Rose charts included: the chart series take the value.
      return ChartSeriesSelectorChange(QXChartParams()->Series(), SelectorName, SelectorParam);
  }
}

// --- assignments: configuration -> chart ------------------------------------------------------

void TGClass_DrawQXChart::QView_AssignTimeLineAxisRange(TG_Quarlo* Config) {
  // Needs a time-line chart with a time axis; otherwise nothing changes.
  const TChartAxes a(*this);
  if (!Config || !a.TimeRange) return;
  // The types are set together with the dates, since the configuration knows absolute dates only.
  // A chart that ended at "now" has a fixed end date afterwards.
  a.TimeRange->SetStartType(tiaxt_absolut);
  a.TimeRange->SetStartAbsolute(Config->GetPVTDateTime(1));
  a.TimeRange->SetEndType(tiaxt_absolut);
  a.TimeRange->SetEndAbsolute(Config->GetPVTDateTime(2));
}

// Property 1 goes to AnzahlHaupt and property 2 to AnzahlTeil, the same places from which
// QView_PrepareConfigClass fills them.
void TGClass_DrawQXChart::QView_AssignTimeLineTimeAxisScale(TG_Quarlo* Config) {
  const TChartAxes a(*this);
  if (!Config || !a.TimeScale) return;
  a.TimeScale->SetAnzahlHaupt(Config->GetPVByte(1));
  a.TimeScale->SetAnzahlTeil(Config->GetPVByte(2));
}

// Property 1 is the unit and property 2 the count of the relative start. The count is 32 bits wide
// in the configuration and its low byte is stored: 200 stays 200, while 300 would arrive as 44.
void TGClass_DrawQXChart::QView_AssignTimeLineStartRelative(TG_Quarlo* Config) {
  const TChartAxes a(*this);
  if (!Config || !a.TimeRange) return;
  a.TimeRange->SetStartType(tiaxt_relativ);
  a.TimeRange->SetStartRelativeType(TTimeRange(Config->GetPVByte(1)));
  // The chart keeps the count in a byte.
  a.TimeRange->SetStartRelative(quint8(Config->GetPVWord32(2)));
  // The configuration carries nothing but unit and count, so rounding and an end at "now" are
  // fixed here. With the relative start set, QView_IAmQVClassHandler goes on accepting this
  // configuration and refuses the absolute range.
  a.TimeRange->SetStartRelativeRound(true);
  a.TimeRange->SetEndType(tiaxt_now);
}

namespace {

void AssignAxisParam(TGClass_QXChartAxis* AAxis, const TG_Quarlo* AConfig) {
  TGClass_ValueAxisParams* v = AxisParamsOf(AAxis);
  // The order of the tests matters: v is null for a missing axis, so AAxis is not dereferenced in
  // that case. If one of the parts is missing nothing is assigned at all, rather than a range
  // without its formula.
  if (!AConfig || !v || !AAxis->ChartParameter()) return;
  // Formula and label belong to the chart parameter, range and decimals to the axis parameters, so
  // both objects have to be written for one configuration.
  AAxis->ChartParameter()->SetFormula(AConfig->GetPVString(axisparam::Formula));
  SetAxisRangeFrom(v, AConfig, axisparam::UserRange, axisparam::UserVon, axisparam::UserBis, axisparam::Decimals);
  AAxis->ChartParameter()->SetTitle(AConfig->GetPVString(axisparam::AxisLabel));
}

}  // namespace

// X is null unless the chart is an XY chart, and AssignAxisParam then returns at once. The
// temporary TChartAxes ends with the statement, but the axis it points to belongs to the chart.
void TGClass_DrawQXChart::QView_AssignXAxisParam(TG_Quarlo* Config) { AssignAxisParam(TChartAxes(*this).X, Config); }
void TGClass_DrawQXChart::QView_AssignYAxisParam(TG_Quarlo* Config) { AssignAxisParam(TChartAxes(*this).Y, Config); }

void TGClass_DrawQXChart::QView_AssignXAxisRange(TG_Quarlo* Config) {
  // The range of the X axis has the same layout as that of the Y axis, so the Y method does the
  // work on the X parameters.
  QView_AssignYAxisRange(AxisParamsOf(TChartAxes(*this).X), Config);
}

// The axis comes as an argument, which lets one method serve the X axis, the Y axis and the
// Schoeller axis. A null axis is accepted and ignored.
void TGClass_DrawQXChart::QView_AssignYAxisRange(TGClass_ValueAxisParams* AValueAxisParams, TG_Quarlo* YAXisRange) {
  if (!AValueAxisParams || !YAXisRange) return;
  SetAxisRangeFrom(AValueAxisParams, YAXisRange, axisrange::UserRange, axisrange::UserVon, axisrange::UserBis,
                   axisrange::Decimals);
}

void TGClass_DrawQXChart::QView_AssignXAxisScale(TG_Quarlo* Config) {
  QView_AssignYAxisScale(AxisParamsOf(TChartAxes(*this).X), Config);
}

// Used for both time-line Y axes too, not just for XY and Schoeller charts. As with the range, a
// null axis means that there is nothing to do.
void TGClass_DrawQXChart::QView_AssignYAxisScale(TGClass_ValueAxisParams* AValueAxisParams, TG_Quarlo* AYAXisScale) {
  if (!AValueAxisParams || !AYAXisScale) return;
  AValueAxisParams->SetAnzahlHaupt(AYAXisScale->GetPVByte(axisscale::MainTick));
  AValueAxisParams->SetAnzahlTeil(AYAXisScale->GetPVByte(axisscale::HelpTick));
  AValueAxisParams->SetUseAnzahlHaupt(AYAXisScale->GetPVBoolean(axisscale::UseMainTick));
  AValueAxisParams->SetStep(AYAXisScale->GetPVReal(axisscale::Step));
}

// Transfers the assistant's Y scale and time scale. The two halves are independent: a chart
// without a left axis still gets its time range, and the other way round.
void TGClass_DrawQXChart::QView_AssignTimeLine_Wizzard(TG_Quarlo* Config) {
  const TChartAxes a(*this);
  if (!Config) return;
  if (TGClass_ValueAxisParams* left = AxisParamsOf(a.Left)) {
    const bool userRange = Config->GetPVBoolean(assistant::YScale_UserRange);
    // The assistant has no property for the decimals, so they are set to two places.
    left->SetDecimals(2);
    // A user range and the fixed number of main ticks exclude each other here: with
    // YScale_UserRange set, UseAnzahlHaupt is switched off, and without it on again.
    left->SetUseAnzahlHaupt(!userRange);
    left->StepValue = Config->GetPVReal(assistant::YScale_StepValue);
    left->SetUserRange(userRange);
    left->SetUserVon(Config->GetPVReal(assistant::YScale_UserStart));
    left->SetUserBis(Config->GetPVReal(assistant::YScale_UserEnd));
  }
  if (a.TimeRange) {
    const TTisType t = AssistantTimeScaleType(Config);
    a.TimeRange->SetStartType(t);
    a.TimeRange->SetEndType(t);
    // The dates are stored for the automatic scale too; the type set above decides which of the
    // two applies.
    a.TimeRange->SetStartAbsolute(Config->GetPVTDateTime(assistant::TimeScale_UserStart));
    a.TimeRange->SetEndAbsolute(Config->GetPVTDateTime(assistant::TimeScale_UserEnd));
  }
}

// --- a changed configuration -------------------------------------------------------------------

void TGClass_DrawQXChart::QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) {
  (void)TheAction;
  // A configuration the chart does not handle changes nothing and triggers no picture pass. The
  // branches below therefore deal with accepted classes only, but a missing axis can still occur.
  if (!Config || QView_IAmQVClassHandler(Config) != this) return;
  const TChartAxes a(*this);
  TGClass_QXTimeLineSeries* series = TimeLineSeries();
  if (IsConfig(Config, kQVC_TimeLineAxisRange)) {
    QView_AssignTimeLineAxisRange(Config);
  } else if (IsConfig(Config, kQVC_TimeLineStartRelative)) {
    QView_AssignTimeLineStartRelative(Config);
  } else if (IsConfig(Config, kQVC_TimeLineTimeAxisScale)) {
    QView_AssignTimeLineTimeAxisScale(Config);
  } else if (IsConfigOf(Config, {kQVC_TimeLineLeftAxisParam, kQVC_TimeLineRightAxisParam})) {
    const bool right = IsConfig(Config, kQVC_TimeLineRightAxisParam);
    // The formula belongs to the series drawn on that side and not to the axis, hence the separate
    // call with the axis assignment.
    if (series) series->SetFormula(right ? tlca_aRight : tlca_aLeft, Config->GetPVString(axisparam::Formula));
    if (TGClass_QXTimeLineYAxis* axis = a.Side(right)) {
      if (axis->AxisParams())
        SetAxisRangeFrom(axis->AxisParams(), Config, axisparam::UserRange, axisparam::UserVon, axisparam::UserBis,
                         axisparam::Decimals);
      // The title lies on the axis itself, so it is set even when the axis has no parameters.
      axis->SetTitle(Config->GetPVString(axisparam::AxisLabel));
    }
  } else if (IsConfigOf(Config, {kQVC_TimeLineYAxisScaleLeft, kQVC_TimeLineYAxisScaleRight})) {
    // Without the axis Side gives null, which passes through AxisParamsOf, and the assign method
    // leaves everything as it is.
    QView_AssignYAxisScale(AxisParamsOf(a.Side(IsConfig(Config, kQVC_TimeLineYAxisScaleRight))), Config);
  } else if (IsConfig(Config, kQVC_TimeLine_Wizzard)) {
    // The edited series come back first, because the settings that follow are written into the
    // chart's series.
    if (auto* copy = QuarloDynCast<TGClass_QXTimeLineSeries>(Config->GetChildObject(assistant::Series));
        copy && QXChartParams()->TimeLineDrawSeries()) {
      // The chart gets a copy of its own, and release() hands that copy over to the draw series.
      // The configuration keeps its child object, so further editing there does not reach the
      // chart before the next change is reported.
      QXChartParams()->TimeLineDrawSeries()->SetObject(1, copy->CreateRootClassCopy().release());
      // The pointer fetched at the start belongs to the series just replaced. It has to be fetched
      // again before anything is written through it.
      series = TimeLineSeries();
    }
    if (series) series->ShowSymbols(Config->GetPVBoolean(assistant::ShowSymbols));
    if (TGClass_ValueAxisParams* left = AxisParamsOf(a.Left)) {
      const bool userRange = Config->GetPVBoolean(assistant::YScale_UserRange);
      left->SetDecimals(2);
      left->SetUseAnzahlHaupt(!userRange);
      left->SetUserRange(userRange);
      left->SetStep(Config->GetPVReal(assistant::YScale_StepValue));
      left->SetUserVon(Config->GetPVReal(assistant::YScale_UserStart));
      left->SetUserBis(Config->GetPVReal(assistant::YScale_UserEnd));
    }
    if (a.TimeRange) {
      const TTisType t = AssistantTimeScaleType(Config);
      a.TimeRange->SetStartType(t);
      a.TimeRange->SetEndType(t);
      a.TimeRange->SetStartAbsolute(Config->GetPVTDateTime(assistant::TimeScale_UserStart));
      a.TimeRange->SetEndAbsolute(Config->GetPVTDateTime(assistant::TimeScale_UserEnd));
    }
    if (series) {
      // Switch, value and time unit of the curve break go to the series as a whole, while
      // QView_PrepareConfigClass reads them from the graphic of the one assistant series.
      series->BreakCurves(Config->GetPVBoolean(assistant::BreakCurve), Config->GetPVWord32(assistant::BreakValue),
                          TTimeRange(Config->GetPVByte(assistant::BreakTime)));
      // Both fixed lines are looked for inside the assistant's data series. If the series or a
      // line is missing, that switch has no effect and the rest still applies.
      if (TGClass_QXTimeLineSerie* s = series->SERIES_GetSerieByTypeAndCaption(qxtlsData, kAssistantSerie)) {
        if (TGClass_QXTimeLineSpecial* l = s->GetFixedLineByLegendText(kGroundLevelLine))
          l->SetPVBoolean(kSpecialShowLine, Config->GetPVBoolean(assistant::ShowGelaendehoehe));
        if (TGClass_QXTimeLineSpecial* l = s->GetFixedLineByLegendText(kMaximumLine))
          l->SetPVBoolean(kSpecialShowLine, Config->GetPVBoolean(assistant::ShowMaximum));
      }
    }
    // Writes the axis and time settings from the same configuration once more and also sets
    // StepValue, which the block above does not touch directly.
    QView_AssignTimeLine_Wizzard(Config);
    // Has to come before the display below: the picture pass recalculates the chart data, and the
    // totals and the step shown to the user are read after it.
    CreateElementPicturesCalcDrawDC();
    TGClass_ValueAxisParams* left = AxisParamsOf(a.Left);
    // The totals go back to configurations that implement the display interface; for others the
    // cast gives null and the step is skipped.
    if (auto* display = dynamic_cast<IQuarloQVTimeLineAssistant*>(Config); display && left)
      display->QVC_SetYScaleDisplay(left->GesamtMin, left->GesamtMax(), left->StepValue);
    // The picture has been made above, so the common pass at the end of the method is not run a
    // second time.
    return;
  } else if (ChartType() == qxtXY && IsConfig(Config, kQVC_XAxisParam)) {
    QView_AssignXAxisParam(Config);
  } else if (ChartType() == qxtXY && IsConfig(Config, kQVC_YAxisParam)) {
    QView_AssignYAxisParam(Config);
  } else if (ChartType() == qxtXY && IsConfig(Config, kQVC_XAxisScale)) {
    QView_AssignXAxisScale(Config);
  } else if (ChartType() == qxtXY && IsConfig(Config, kQVC_XAxisRange)) {
    QView_AssignXAxisRange(Config);
  } else if (IsConfigOf(Config, {kQVC_YAxisScale, kQVC_YAxisRange})) {
    // The two Y configurations are shared by XY and Schoeller charts, so the chart type picks the
    // axis.
    TGClass_ValueAxisParams* axis = ChartType() == qxtXY ? AxisParamsOf(a.Y) : a.SchoellerY;
    if (IsConfig(Config, kQVC_YAxisScale))
      QView_AssignYAxisScale(axis, Config);
    else
      QView_AssignYAxisRange(axis, Config);
  } else {
    return;  // the selection: the document hands it over as a selector change
  }
  // One picture pass for the branches that fall through to here, after their settings are
  // complete.
  CreateElementPicturesCalcDrawDC();
}

// --- preparing a configuration: chart -> configuration ------------------------------------------

bool TGClass_DrawQXChart::QView_PrepareConfigClass(TG_Quarlo* Config) {
  // Fills the configuration with the chart's present values and, in most branches, assigns it
  // straight back so that the chart is in the state the configuration describes. A false result
  // does not mean an untouched configuration: the assistant and the XY and Schoeller axes are
  // filled and still answer false.
  if (!Config || QView_IAmQVClassHandler(Config) != this) return false;
  const TChartAxes a(*this);
  if (IsConfig(Config, kQVC_TimeLineStartRelative)) {
    // TimeRange needs no null check in this branch and the next, because the handler test above
    // accepts these two classes only when it is there.
    Config->SetPVByte(1, quint8(a.TimeRange->StartRelativeType()));
    Config->SetPVWord32(2, a.TimeRange->StartRelative());
    // Not a mere repetition of the values: assigning also turns on the rounding and sets the end
    // of the chart to "now".
    QView_AssignTimeLineStartRelative(Config);
    return true;
  }
  if (IsConfig(Config, kQVC_TimeLineAxisRange)) {
    Config->SetPVTDateTime(1, a.TimeRange->StartAbsolute());
    Config->SetPVTDateTime(2, a.TimeRange->EndAbsolute());
    // Assigning back makes both ends absolute. If the chart ended at "now", its stored absolute
    // end date takes effect from here on.
    QView_AssignTimeLineAxisRange(Config);
    return true;
  }
  if (IsConfig(Config, kQVC_TimeLineTimeAxisScale)) {
    // The handler test accepts the scale without looking for the time axis, so the check is made
    // here.
    if (!a.TimeScale) return false;
    Config->SetPVByte(1, a.TimeScale->AnzahlHaupt());
    Config->SetPVByte(2, a.TimeScale->AnzahlTeil());
    QView_AssignTimeLineTimeAxisScale(Config);
    return true;
  }
  if (IsConfigOf(Config, {kQVC_TimeLineLeftAxisParam, kQVC_TimeLineRightAxisParam})) {
    const bool right = IsConfig(Config, kQVC_TimeLineRightAxisParam);
    TGClass_QXTimeLineSeries* series = TimeLineSeries();
    const QString formula = series ? series->FindFormula(right ? tlca_aRight : tlca_aLeft) : QString();
    TGClass_QXTimeLineYAxis* axis = a.Side(right);
    // Tested before the first property is written: with no formula for that side, or no axis, the
    // configuration stays as it came.
    if (formula.isEmpty() || !axis || !axis->AxisParams()) return false;
    Config->SetPVString(axisparam::Formula, formula);
    FillAxisRange(Config, axis->AxisParams(), axisparam::UserRange, axisparam::UserVon, axisparam::UserBis,
                  axisparam::Decimals);
    Config->SetPVString(axisparam::AxisLabel, axis->Title());
    return true;
  }
  if (IsConfigOf(Config, {kQVC_TimeLineYAxisScaleLeft, kQVC_TimeLineYAxisScaleRight})) {
    TGClass_ValueAxisParams* axis = AxisParamsOf(a.Side(IsConfig(Config, kQVC_TimeLineYAxisScaleRight)));
    if (!axis) return false;
    FillAxisScale(Config, axis);
    QView_AssignYAxisScale(axis, Config);
    return true;
  }
  if (IsConfig(Config, kQVC_TimeLine_Wizzard)) {
    // The assistant starts with the automatic time scale, whatever the chart has. The chart's
    // absolute dates are filled in below all the same, as starting values for a user range.
    Config->SetPVBoolean(assistant::TimeScale_Auto, true);
    if (TGClass_ValueAxisParams* left = AxisParamsOf(a.Left)) {
      Config->SetPVBoolean(assistant::YScale_UserRange, left->UserRange());
      Config->SetPVReal(assistant::YScale_StepValue, left->StepValue);
      Config->SetPVReal(assistant::YScale_UserStart, left->UserVon());
      Config->SetPVReal(assistant::YScale_UserEnd, left->UserBis());
      // Shows the totals the chart holds at this moment. No picture pass runs here, unlike after a
      // change.
      if (auto* display = dynamic_cast<IQuarloQVTimeLineAssistant*>(Config))
        display->QVC_SetYScaleDisplay(left->GesamtMin, left->GesamtMax(), left->StepValue);
    }
    if (a.TimeRange) {
      Config->SetPVTDateTime(assistant::TimeScale_UserStart, a.TimeRange->StartAbsolute());
      Config->SetPVTDateTime(assistant::TimeScale_UserEnd, a.TimeRange->EndAbsolute());
    }
    TGClass_QXTimeLineSeries* series = TimeLineSeries();
    if (TGClass_QXTimeLineSerie* s = series ? series->SERIES_GetSerieByTypeAndCaption(qxtlsData, kAssistantSerie) : nullptr) {
      // The switches come from the graphic of the assistant's own series. Without that series, or
      // without its graphic, the properties keep what the configuration brought along.
      if (TGClass_QXTimeLineGraphic* g = s->Graphic()) {
        Config->SetPVBoolean(assistant::ShowSymbols, g->DrawSymbols());
        Config->SetPVBoolean(assistant::BreakCurve, g->BreakCurve());
        Config->SetPVWord32(assistant::BreakValue, g->BreakCurveValue());
        Config->SetPVByte(assistant::BreakTime, quint8(g->BreakCurveTime()));
      }
      if (TGClass_QXTimeLineSpecial* l = s->GetFixedLineByLegendText(kGroundLevelLine))
        Config->SetPVBoolean(assistant::ShowGelaendehoehe, l->ShowLine());
      if (TGClass_QXTimeLineSpecial* l = s->GetFixedLineByLegendText(kMaximumLine))
        Config->SetPVBoolean(assistant::ShowMaximum, l->ShowLine());
    }
    // The assistant edits a copy that the configuration takes over, so the chart's series stay as
    // they are until QView_DoPropChange copies the edited ones back.
    if (series) Config->SetObject(assistant::Series, series->CreateRootClassCopy().release());
    return false;
  }
  if (ChartType() == qxtXY && IsConfigOf(Config, {kQVC_XAxisParam, kQVC_YAxisParam})) {
    TGClass_QXChartAxis* axis = IsConfig(Config, kQVC_XAxisParam) ? a.X : a.Y;
    // AxisParamsOf covers a missing axis too, so the second test can use the pointer.
    if (!AxisParamsOf(axis) || !axis->ChartParameter()) return false;
    Config->SetPVString(axisparam::Formula, axis->ChartParameter()->Formula());
    FillAxisRange(Config, axis->AxisParams(), axisparam::UserRange, axisparam::UserVon, axisparam::UserBis,
                  axisparam::Decimals);
    Config->SetPVString(axisparam::AxisLabel, axis->ChartParameter()->Title());
    AssignAxisParam(axis, Config);
    return false;
  }
  TGClass_ValueAxisParams* axis = nullptr;
  // What is left are the scale and range configurations and the selection. The X classes take the
  // X axis, the rest the Y axis, and a Schoeller chart has its single one.
  if (ChartType() == qxtXY)
    axis = AxisParamsOf(IsConfigOf(Config, {kQVC_XAxisScale, kQVC_XAxisRange}) ? a.X : a.Y);
  else if (ChartType() == qxtSchoeller)
    axis = a.SchoellerY;
  if (!axis) return false;
  // The selection configuration of an XY chart also gets this far. It matches neither test and
  // leaves without being filled.
  if (IsConfigOf(Config, {kQVC_XAxisScale, kQVC_YAxisScale})) {
    FillAxisScale(Config, axis);
    QView_AssignYAxisScale(axis, Config);
  } else if (IsConfigOf(Config, {kQVC_XAxisRange, kQVC_YAxisRange})) {
    FillAxisRange(Config, axis, axisrange::UserRange, axisrange::UserVon, axisrange::UserBis, axisrange::Decimals);
    QView_AssignYAxisRange(axis, Config);
  }
  return false;
}

// --- parameter trees and lists ----------------------------------------------------------------

QString TGClass_DrawQXChart::TabList_GetInfoHint(qint32 PropID) {
  (void)PropID;
  // The same message for every property; BuildParameterTree gives it out as well.
  return ResStr(2715);
}

void TGClass_DrawQXChart::TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 PropID, TStrings& List) {
  (void)PropID;
  // What is offered depends on the class of the edited object. For a class not tested below the
  // list stays unchanged.
  if (!PropQuarlo) return;
  if (QuarloDynCast<TGClass_Selector>(PropQuarlo)) {
    // The bracketed entry stands first, before the data types and the table names of the object.
    TabList_AddListItem(List, u'(' + ResStr(3325) + u')', PR_DatTypes);
    // Description and object are fetched independently, so the list can hold the one group without
    // the other.
    if (TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription()) {
      QStringList types;
      description->GUI_BuildDataTypesList(
          QString(), types, DataTypeListOpt(datatlopt_ComplexDataTypes) | DataTypeListOpt(datatlopt_AddImage));
      for (const QString& t : types) List.Add(t);
    }
    if (TGClass_QuarloObject* object = ObjectOf(DATA_GetObject())) object->LAYERS_AddTableNamesLV(List, true);
  } else if (QuarloDynCast<TGClass_QXChartDataSource>(PropQuarlo) ||
             QuarloDynCast<TGClass_QXTimeLineDataSource>(PropQuarlo)) {
    // The entry for the query comes first and is written with its suffix as part of the text; the
    // names of the query data sources follow.
    TabList_AddListItem(List, ResStr(5884) + QStringLiteral(" [->UTQREP]"), PR_Query);
    TStringList queries;
    DATA_AddQueryDataSources(queries);
    List.AddStrings(queries);
  } else if (QuarloDynCast<TGClass_QLQLSetting>(PropQuarlo)) {
    // A quick setting of a link: the quick-view configurations of the link's destination layout.
    PORTAL_AddLayoutQVCNames(*this, PropQuarlo, List);
  }
}

bool TGClass_DrawQXChart::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                                             QString& InfoHint) {
  // The hint is set before the checks, so the caller gets it even when no parameters can be
  // offered. The result is true on all paths and says nothing about whether the tree was filled.
  InfoHint = ResStr(2715);
  if (!PropQuarlo || !Tree) return true;
  TGClass_QuarloObject* object = ObjectOf(DATA_GetObject());
  TGClass_QXChart* chart = QXChart();
  if (!object || !chart) return true;
  TGClass_ObjectTypeDefinitions* defs = object->QuarloObjectDefinitions();
  const QString ltp = object->ObjectDescriptor();
  TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  const TCTO_DiagrammTyp type = ChartType();
  const bool xy = type == qxtXY;

  // The small helpers from here on each add one group of parameters and swallow their own missing
  // input, such as no measurement description or an empty query name. The branches below can thus
  // combine them without checks.
  const auto complex = [&](const QString& AInvType, TLTO_BuildFieldListOptions AOptions) {
    if (description) description->GUI_COMPLEX_BuildParameters(Tree, nullptr, AInvType, QString(), AOptions);
  };
  // Goes from the table type to the investigation type of the object's table. An object without
  // such a table adds nothing; calling the helper above with an empty type would instead ask
  // without naming one.
  const auto tableTypeComplex = [&](qint32 ATableType, TLTO_BuildFieldListOptions AOptions) {
    const QString invType = InvTypeOf(object, ATableType);
    if (!invType.isEmpty()) complex(invType, AOptions);
  };
  const auto queryStructures = [&](const QString& AName, TLTO_BuildFieldListOptions AOptions) {
    if (!AName.isEmpty()) AddQueryTemplateStructures(AName, Tree, AOptions);
  };
  const auto objectTypeParameters = [&](const QString& ATable, qint32 AV1, qint32 AV2, TLTO_BuildFieldListOptions AOpt) {
    if (defs) defs->BuildObjectTypeParameters(Tree, nullptr, ltp, ATable, AV1, AV2, AOpt);
  };
  const auto dataSeqParameters = [&] { object->DATASEQ_BuildParameters(Tree, nullptr, S | A, INFO_UnitSystem()); };
  const auto dynamicParameters = [&](TLTO_BuildFieldListOptions AOptions) {
    object->DYNMESDATA_BuildParameters(Tree, nullptr, AOptions, QString());
  };
  // The chart series that owns the edited object and its query structures.
  TGClass_QXChartSerie* chartSerie = ParentAs<TGClass_QXChartSerie>(PropQuarlo);
  // Reaches the query through the series that owns the edited object, so nothing is added for an
  // object outside a chart series.
  const auto seriesQueryStructures = [&] {
    if (chartSerie && chartSerie->DataSource()) queryStructures(chartSerie->DataSource()->QueryName(), T | D);
  };
  // The edited object can be the time-line series itself or lie somewhere below it; the parent
  // search is the fallback.
  TGClass_QXTimeLineSerie* timeLineSerie = QuarloDynCast<TGClass_QXTimeLineSerie>(PropQuarlo);
  if (!timeLineSerie) timeLineSerie = ParentAs<TGClass_QXTimeLineSerie>(PropQuarlo);
  // A time-line data series: measurement-type parameters of its source type, or the query
  // structures of its query for the frame query (type 0).
  const auto timeLineSource = [&](const TGClass_QXTimeLineSerie* ASerie, TLTO_BuildFieldListOptions AOptions) {
    const TGClass_QXTimeLineDataSource* d = ASerie ? ASerie->DataSource() : nullptr;
    if (!d) return;
    if (d->DataSourceType() == 0)
      queryStructures(d->QueryName(), T | D);
    else
      BuildInvTypeParameters(Tree, d->DataSourceType(), AOptions);
  };
  const auto seriesMacros = [&] { AddMacroNode(Tree, 3598, std::begin(kSeriesMacros), std::end(kSeriesMacros)); };
  const QString frameQuery = QXChartParams()->GetFrameQueryName();
  // Two kinds of object are recognised below by class number instead of by type.
  const quint16 id = PropQuarlo->QuarloClassRegGUID();

  // The first matching branch wins. An object whose class derives from one tested earlier ends up
  // in that earlier branch, so the order of the tests is part of the result.
  if (auto* selector = QuarloDynCast<TGClass_Selector>(PropQuarlo)) {
    const QString selection = selector->SelectionObject();
    if (description) description->GUI_BuildSelectorParameters(Tree, nullptr, selection);
    // Object-type parameters are added when the selector does not choose a data type. If the
    // object's ground description has a structure, the selection is first translated through it;
    // otherwise it is used as it stands.
    if (!selector->IsDataTypeSelection() && defs)
      objectTypeParameters(
          defs->GroundDescription_HasObjectStructure() ? defs->GroundDescription_GetSelection(selection) : selection,
          -1, -1, 1u);
  } else if (QuarloDynCast<TGClass_QXChartParameter>(PropQuarlo) || QuarloDynCast<TGClass_SingleChartParam>(PropQuarlo) ||
             QuarloDynCast<TGClass_SchoellerChartParam>(PropQuarlo) || IsConfigOf(PropQuarlo, {kQVC_XAxisParam, kQVC_YAxisParam}) ||
             id == 1151 /* the circle axis */ || QuarloDynCast<TGClass_AngleParam>(PropQuarlo) ||
             QuarloDynCast<TGClass_ValueParam>(PropQuarlo) || QuarloDynCast<TGClass_QXChartXYSeriesParameters>(PropQuarlo)) {
    // A category label may be text, so its query structures are offered without the number
    // restriction N. The other parameters handled here are plotted as values and get number fields
    // from the query.
    if (QuarloDynCast<TGClass_QXChartParameter>(PropQuarlo) && PropID == 6) {  // the category label
      complex(QString(), D | H);
      queryStructures(frameQuery, T | D);
    } else {
      complex(QString(), D);
      queryStructures(frameQuery, T | D | N);
    }
    // XY charts can also draw data sequences and dynamic measurements, so their parameters come on
    // top of the measured ones.
    if (xy) {
      dataSeqParameters();
      dynamicParameters(N | Y);
    }
  } else if (id == 392) {  // a time-line calculated line
    objectTypeParameters(QString(), -1, -1, AH);
  } else if (QuarloDynCast<TGClass_DiagParam>(PropQuarlo)) {
    complex(QString(), D);
    queryStructures(frameQuery, T | D | N);
  } else if (auto* source = QuarloDynCast<TGClass_QXTimeLineDataSource>(PropQuarlo)) {
    // Type 0 means the source reads a query, so the fields come from that query's structure;
    // another type names a table of the object.
    if (source->DataSourceType() == 0)
      queryStructures(source->QueryName(), T | D | N);
    else
      tableTypeComplex(source->DataSourceType(), D | N);
  } else if (auto* regression = QuarloDynCast<TGClass_QXTimeLineRegression>(PropQuarlo)) {
    tableTypeComplex(regression->DestDataSourceType(), D);
  } else if (auto* generator = QuarloDynCast<TGClass_QXTimeLineGenerator>(PropQuarlo)) {
    tableTypeComplex(generator->GetDestDataSourceType(), D);
  } else if (auto* checked = QuarloDynCast<TGClass_QXTimeLineCheckedFixedLine>(PropQuarlo)) {
    tableTypeComplex(checked->GetDestDataSourceType(), D);
  } else if (IsConfigOf(PropQuarlo, {kQVC_TimeLineLeftAxisParam, kQVC_TimeLineRightAxisParam})) {
    const TGClass_QXTimeLineDrawSeries* draw = QXChartParams()->TimeLineDrawSeries();
    // The configuration does not lie below a series, so the source type is looked up by the side
    // of the axis. Without draw series it is taken as 0 and the query name is empty, which adds
    // nothing.
    const quint8 sourceType =
        draw ? draw->FindDataSourceType(IsConfig(PropQuarlo, kQVC_TimeLineRightAxisParam) ? tlca_aRight : tlca_aLeft) : 0;
    if (sourceType == 0)
      queryStructures(draw ? draw->GetFrameQueryName() : QString(), T | D | N);
    else
      tableTypeComplex(sourceType, D | N);
  } else if (QuarloDynCast<TGClass_QXChartPointLabel>(PropQuarlo)) {
    // The offer follows the kind of data behind the chart. The two special XY kinds are tested
    // first, as the last branch would treat them like ordinary measurement series.
    if (chart->IsDataSeqXYChart()) {
      dataSeqParameters();
      objectTypeParameters(QString(), -1, -1, AH | SH | T);
    } else if (chart->IsDynamicMeasurementDataXYChart()) {
      dynamicParameters(Y);
      objectTypeParameters(QString(), -1, -1, AH | SH | T);
    } else if (type == qxtTimeLine) {
      timeLineSource(timeLineSerie, I | P | M | H);
    } else {
      BuildInvTypeParameters(Tree, QXChartParams()->GetSerieDataSourceType(PropQuarlo), I | P | M | H);
      seriesQueryStructures();
    }
  } else if (QuarloDynCast<TGClass_LegendMacro>(PropQuarlo)) {
    if (chart->IsDataSeqXYChart()) {
      objectTypeParameters(QString(), -1, -1, AH | SH | T);
      // Just the long names of the X and the Y parameter, entries 0 and 3 of the table, copied
      // into an array because AddMacroNode takes a continuous range.
      static const TTreeMacro longNames[] = {kSeriesMacros[0], kSeriesMacros[3]};
      AddMacroNode(Tree, 3598, std::begin(longNames), std::end(longNames));
    } else if (chart->IsDynamicMeasurementDataXYChart()) {
      objectTypeParameters(QString(), -1, -1, AH | SH | T);
      dynamicParameters(Y);
      seriesMacros();
    } else if (type == qxtTimeLine) {
      const TQXTimeLineSerieType serieType = timeLineSerie ? timeLineSerie->SerieType() : qxtlsData;
      // A fixed line has no measurements behind it, so its one macro is the value of the line. A
      // macro that lies in no time-line series gets nothing at all here.
      if (timeLineSerie && (serieType == qxtlsFixedLine || serieType == qxtlsCheckedFixedLine)) {
        static const TTreeMacro fixedLine[] = {{"%FIXEDLINEVALUE", 0, 3426}};
        AddMacroNode(Tree, 3598, std::begin(fixedLine), std::end(fixedLine));
      } else if (timeLineSerie && serieType == qxtlsData) {
        timeLineSource(timeLineSerie, I | P);
        AddMesParam(Tree);
      }
    } else {
      BuildInvTypeParameters(Tree, QXChartParams()->GetSerieDataSourceType(PropQuarlo), I | P | M | H);
      seriesQueryStructures();
      // The macro node depends on the chart type; types not named here end with the measurement
      // and query parameters added above.
      if (xy)
        seriesMacros();
      else if (type == qxtGrain)
        AddMacroNode(Tree, 3598, std::begin(kGrainMacros), std::end(kGrainMacros));
      else if (type == qxtCircle)
        AddMesParam(Tree);
    }
  } else if (auto* range = QuarloDynCast<TGClass_ExtValueAxisRange>(PropQuarlo)) {
    // The range refers to its series by number. If the number finds no series, or one that is not
    // a data series, there is nothing to offer.
    TGClass_QXTimeLineSeries* series = TimeLineSeries();
    TGClass_QXTimeLineSerie* s = series ? series->SerieByNumber(range->RangeDataSerie()) : nullptr;
    if (s && s->SerieType() == qxtlsData) timeLineSource(s, I | P);
  } else if (QuarloDynCast<TGClass_TableSelection>(PropQuarlo)) {
    BuildInvTypeParameters(Tree, QXChartParams()->GetSerieDataSourceType(PropQuarlo), M | H);
    seriesQueryStructures();
    if (xy) dynamicParameters(Y);
  } else if (QuarloDynCast<TGClass_QXChartLineConnection>(PropQuarlo)) {
    complex(QString(), D | H);
    seriesQueryStructures();
    if (xy) dynamicParameters(Y);
  } else if (QuarloDynCast<TGClass_QLGetPortalPage>(PropQuarlo) || QuarloDynCast<TGClass_QLGetPortalData>(PropQuarlo)) {
    PORTAL_AddPortalInformation(*this, Tree, 1);  // the layouts
  } else if (auto* report = QuarloDynCast<TGClass_QLGetPortalReport>(PropQuarlo)) {
    if (PropID == 1)
      PORTAL_AddPortalInformation(*this, Tree, 2);  // the layout lists
    else
      report->AddReportNames(Tree);
  } else if (QuarloDynCast<TGClass_QLQuery>(PropQuarlo)) {
    PORTAL_AddLayoutQueryNames(*this, PropQuarlo, Tree);  // the queries of the destination layout
  } else if (QuarloDynCast<TGClass_QLQueryParam>(PropQuarlo) || QuarloDynCast<TGClass_QLQLSettingParam>(PropQuarlo) ||
             QuarloDynCast<TGClass_QLGoToURL>(PropQuarlo) || QuarloDynCast<TGClass_QLLink>(PropQuarlo) ||
             QuarloDynCast<TGClass_QLShowDocument>(PropQuarlo)) {
    // Links get the object-type parameters together with the local variables; this is the one
    // branch that asks for L.
    objectTypeParameters(QString(), 3, 26, L);
  }
  return true;
}

// --- the portal's link map and the time axis ---------------------------------------------------

bool TGClass_DrawQXChart::CalculateLegend(qint32 ASerieNr, SV_GraphicPics::TSVO_DataSeqPics* ASONPics) {
  // Serves data-sequence XY charts and returns false for others or when a part is missing, before
  // ASONPics is touched.
  TGClass_QXChartParams* p = QXChartParams();
  if (!ASONPics || !p || !QXChart() || !QXChart()->IsDataSeqXYChart() || !p->ChartDesign() || !p->Series()) return false;
  const QList<TGClass_QXChartSerie*> series = p->Series()->Series();
  // The number is an index from 0: with three series 0, 1 and 2 are valid, and 3 or -1 gives
  // false.
  if (ASerieNr < 0 || ASerieNr >= series.size()) return false;
  return p->ChartDesign()->CalculateLegend(series[ASerieNr], ASONPics);
}

void TGClass_DrawQXChart::LoadSgnSymTabs(const QString& ChangeQUARDEF) {
  if (QXChartParams()) QXChartParams()->LoadSgnSymTabs(ChangeQUARDEF);
}

bool TGClass_DrawQXChart::IsTimeLineBarChart() const {
  // TimeLineSeries is checked as well, so a time-line chart that has no series yet answers false.
  return ChartType() == qxtTimeLine && TimeLineSeries() && TimeLineSeries()->HasBar();
}

// Collects the link areas of the time axis into LinkMapItems. Other chart types have no such axis
// here and leave the items unchanged.
void TGClass_DrawQXChart::PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* LinkMapItems) {
  const TChartAxes a(*this);
  auto* items = QuarloDynCast<TGClass_LinkMapItems>(LinkMapItems);
  TGClass_QXTimeLineAxis* axis = a.TimeLine ? a.TimeLine->TimeAxis() : nullptr;
  // The axis needs at least one condition link; otherwise the chart world and the object numbers
  // below are not worked out at all.
  if (!items || !axis || !axis->GetConditionLinks() || axis->GetConditionLinks()->Links().isEmpty()) return;
  // CreateChartWorld works on a copy, because the axis call at the end needs both the element's
  // world and the chart's.
  TWO_System chartWorld = World;
  if (!CreateChartWorld(chartWorld)) return;
  TStringList ids;
  // The areas are made for the object numbers of the data; with none the map stays without entries
  // from this chart.
  GetDATA_ObjectIDs(ids);
  if (ids.Count() == 0) return;
  QStringList objectIDs;
  // Copies the numbers in their order into the list type that the axis takes.
  for (int i = 0; i < ids.Count(); ++i) objectIDs << ids[i];
  axis->HandleCalcAndDraw(nullptr, this, World, chartWorld, TQL_DrawOptions(), items, objectIDs);
}

