/*
 * Ties each chart type to its name number, its configuration object, its tree nodes and its axes.
 * The chart object holds a configuration per type, and CurrentConfiguration picks the one that
 * matches ChartType(). The parameter object owns the wider view: it lists the chart, series and
 * design as tree parts, answers questions about series data, and loads the sign and symbol
 * libraries used by the design. Its polyline methods convert points through the axes of the
 * current chart, so their results depend on the chart type at the time of the call.
 */
#include "graphics/charts/TG_QXChart.h"

#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

// The order here is independent of the switches below, which cover the same 14 types. A new type
// needs an entry here, in ChartTypeNameMsg and in CurrentConfiguration. The size is fixed: an
// extra entry without raising 14 fails to compile, while raising it without adding an entry leaves
// a trailing element of value 0.
const TCTO_DiagrammTyp OfferedChartTypes[14] = {qxtTimeLine,    qxtXY,     qxtTri,      qxtPiper,    qxtDurovN,
                                                qxtDurov,       qxtGeneseBbg, qxtSingleCharts, qxtGrain, qxtSchoeller,
                                                qxtCircle,      qxtStiff,  qxtBoxplot,  qxtHistogram};

// A result of 0 means the type has no name number, so callers can use it as a "not found" mark.
quint16 ChartTypeNameMsg(TCTO_DiagrammTyp AType) {
  switch (AType) {
    case qxtTri: return 6643;
    case qxtXY: return 7548;
    case qxtTimeLine: return 6209;
    case qxtGeneseBbg: return 3738;
    case qxtPiper: return 6776;
    case qxtDurov: return 3737;
    case qxtSingleCharts: return 5753;
    case qxtGrain: return 5394;
    case qxtSchoeller: return 5610;
    case qxtCircle: return 3976;
    case qxtStiff: return 8737;
    case qxtBoxplot: return 10458;
    case qxtHistogram: return 10459;
    case qxtDurovN: return 10480;
    default: return 0;
  }
}

// --- the chart ---------------------------------------------------------------------------------

QString TGClass_QXChart::GetUserClassName() { return ResStr(6434); }

// The result can be null for two reasons: the type is not listed, or the getter for a listed type
// returns null. Callers have to check it in both cases.
TG_Quarlo* TGClass_QXChart::CurrentConfiguration() const {
  switch (ChartType()) {
    case qxtTri: return Triangle();
    case qxtXY: return XYChart();
    case qxtTimeLine: return TimeLineChart();
    case qxtGeneseBbg: return GeneseChart();
    case qxtPiper: return PiperChart();
    case qxtDurov: return DurovChart();
    case qxtSingleCharts: return SingleCharts();
    case qxtGrain: return GrainChart();
    case qxtSchoeller: return SchoellerChart();
    case qxtCircle: return CircleChart();
    case qxtStiff: return StiffChart();
    case qxtBoxplot: return Boxplot();
    case qxtHistogram: return Histogram();
    case qxtDurovN: return DurovN();
    default: return nullptr;
  }
}

// Needs a TGClass_QXChartParams as parent, because the chart template is held there. Without that
// parent or a current configuration no nodes are added.
void TGClass_QXChart::TreeViewUI_CreateChildNodes() {
  const TGClass_QXChartParams* params = ParentAs<TGClass_QXChartParams>(this);
  if (!params) return;
  TG_Quarlo* config = CurrentConfiguration();
  if (!config) return;
  TreeViewUI_AddChildClass(config);
  // Single charts stop here: they get their configuration node but no template node.
  if (ChartType() == qxtSingleCharts || !params->ChartTemplate()) return;
  // The template's node goes under the configuration's node.
  if (TreeViewUI_HasConnection() && config->TreeViewUI_HasConnection()) {
    // The configuration must already have been added, since its tree node serves as the parent of
    // the template's node. The template's own children follow only after it has been attached.
    params->ChartTemplate()->TreeViewUI_AddClass(TreeViewUI_Handler(), config->TreeViewUI_TreeNode(), nullptr);
    params->ChartTemplate()->TreeViewUI_CreateChildNodes();
  }
}

bool TGClass_QXChart::IsDataSeqXYChart() const {
  return ChartType() == qxtXY && XYChart() && XYChart()->UseDataSequenceData();
}

bool TGClass_QXChart::IsDynamicMeasurementDataXYChart() const {
  return ChartType() == qxtXY && XYChart() && XYChart()->UseDynamicMeasurementData();
}

// Every link from chart to axis to parameter may be null, and a gap at any of them counts as "no
// categories".
bool TGClass_QXChart::IsXYCategoriesChart() const {
  if (ChartType() != qxtXY || !XYChart() || !XYChart()->XAxis()) return false;
  const TGClass_QXChartParameter* p = XYChart()->XAxis()->ChartParameter();
  return p && p->RecordsBuildXCategories();
}

// The unchecked chain on the right relies on IsXYCategoriesChart having proved that chart, axis
// and parameter exist. Keep that call first, as && skips the rest when it is false.
bool TGClass_QXChart::IsXYCategoriesDistanceChart() const {
  return IsXYCategoriesChart() && !XYChart()->XAxis()->ChartParameter()->DistanceFormula().isEmpty();
}

// --- the chart parameters ---------------------------------------------------------------------

QString TGClass_QXChartParams::GetUserClassName() { return ResStr(2494); }

// The list order is the order of the child nodes: chart, then series, then design. Null parts are
// dropped, so the list holds only usable pointers.
QList<TG_Quarlo*> TGClass_QXChartParams::TreeParts() const {
  QList<TG_Quarlo*> parts;
  auto add = [&parts](TG_Quarlo* APart) {
    if (APart) parts << APart;
  };
  add(QXChart());
  switch (ChartType()) {
    case qxtTimeLine:
      // Time line charts keep their series in a separate container, so Series() is not used for
      // them.
      if (TimeLineDrawSeries()) add(TimeLineDrawSeries()->Series());
      break;
    case qxtTri:
    case qxtXY:
    case qxtGeneseBbg:
    case qxtPiper:
    case qxtDurov:
    case qxtGrain:
    case qxtSchoeller:
    case qxtCircle:
    case qxtDurovN:
      add(Series());
      break;
    // Single charts, Stiff, boxplot and histogram end up here and show no series node. A Stiff
    // chart, for example, lists just the chart and the design.
    default: break;
  }
  add(ChartDesign());
  return parts;
}

void TGClass_QXChartParams::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* part : TreeParts()) TreeViewUI_AddChildClass(part);
}

// For the listed types the answer ignores ReferenzType; the remaining types leave the choice to
// the base class.
TG_QuarloClass TGClass_QXChartParams::GetFrameClass(TG_Quarlo* ReferenzType) {
  switch (ChartType()) {
    case qxtGeneseBbg:
    case qxtPiper:
    case qxtDurov:
    case qxtSchoeller:
    case qxtStiff:
    case qxtBoxplot:
    case qxtHistogram:
    case qxtDurovN: return TGHint_Protokoll::StaticClass();
    default: return TG_Quarlo::GetFrameClass(ReferenzType);
  }
}

// Accepts a series itself or any object below one: the cast is tried first, then the search
// through the parents. A chart series without a data source does not end the search, as the time
// line series is tried next. 0 means that no data source was found.
quint8 TGClass_QXChartParams::GetSerieDataSourceType(const TG_Quarlo* ChildClass) const {
  if (!ChildClass) return 0;
  const TGClass_QXChartSerie* serie = QuarloDynCast<TGClass_QXChartSerie>(ChildClass);
  if (!serie) serie = ParentAs<TGClass_QXChartSerie>(ChildClass);
  if (serie && serie->DataSource()) return serie->DataSource()->DataSourceType();
  const TGClass_QXTimeLineSerie* tl = QuarloDynCast<TGClass_QXTimeLineSerie>(ChildClass);
  if (!tl) tl = ParentAs<TGClass_QXTimeLineSerie>(ChildClass);
  if (tl && tl->DataSource()) return tl->DataSource()->DataSourceType();
  return 0;
}

// Only the first series decides the name; later series with other queries are not looked at.
// Without a series or a data source the result is an empty string.
QString TGClass_QXChartParams::GetFrameQueryName() const {
  if (!Series()) return QString();
  const QList<TGClass_QXChartSerie*> series = Series()->Series();
  if (series.isEmpty() || !series.first()->DataSource()) return QString();
  return series.first()->DataSource()->QueryName();
}

void TGClass_QXChartParams::LoadSgnSymTabs(const QString& ChangeQUARDEF) {
  TGClass_QXChartDesign* design = ChartDesign();
  if (!design) return;
  // The fill signs of the polylines take a changed library name; symbols keep theirs.
  if (design->UserPolyLines())
    for (TGClass_UserPolyLine* poly : design->UserPolyLines()->PolyLines()) {
      TGClass_SignOutLine* so = poly->SignOutLine();
      TGClass_MergedSign* defs = so && so->Sign() ? so->Sign()->SignDefs() : nullptr;
      if (!defs) continue;
      // The new name has to be set before the load below, which reads it back through SignTab().
      // An empty ChangeQUARDEF keeps each polyline's own library and just loads it.
      if (!ChangeQUARDEF.isEmpty()) defs->SetSignTab(ChangeQUARDEF);
      if (TSGN_SgnReg* reg = SignRegistry()) reg->LoadSignLib(defs->SignTab(), true);
    }
  if (design->UserSymbols())
    for (TGClass_UserSymbol* symbol : design->UserSymbols()->Symbols()) {
      TGClass_SingleSymbol* defs = symbol->Symbol() ? symbol->Symbol()->SymbolDefs() : nullptr;
      if (defs)
        if (TSGN_SymReg* reg = SymbolRegistry()) reg->LoadSymbolLib(defs->SymbTab(), true);
    }
}

void TGClass_QXChartParams::SetTimeLineYAxisScaleForStackPercent(bool AGetOldScale) {
  if (ChartType() == qxtTimeLine && QXChart()->TimeLineChart())
    QXChart()->TimeLineChart()->SetYAxisScaleForStackPercent(AGetOldScale);
}

// Only XY and grain charts have an X axis for design points. Null for the other types tells the
// conversion methods below that there is no scale in this direction.
TGClass_ValueAxisParams* TGClass_QXChartParams::GetDesignAxisParamsX() const {
  const TGClass_QXChart* c = QXChart();
  if (!c) return nullptr;
  const TGClass_QXChartAxis* a = nullptr;
  if (ChartType() == qxtXY && c->XYChart()) a = c->XYChart()->XAxis();
  if (ChartType() == qxtGrain && c->GrainChart()) a = c->GrainChart()->XAxis();
  return a ? a->AxisParams() : nullptr;
}

TGClass_ValueAxisParams* TGClass_QXChartParams::GetDesignAxisParamsY() const {
  const TGClass_QXChart* c = QXChart();
  if (!c) return nullptr;
  // A time line chart supplies its left Y axis here although GetDesignAxisParamsX returns null for
  // it, so its points can be converted in Y only.
  if (ChartType() == qxtTimeLine)
    return c->TimeLineChart() && c->TimeLineChart()->LeftYAxis() ? c->TimeLineChart()->LeftYAxis()->AxisParams() : nullptr;
  const TGClass_QXChartAxis* a = nullptr;
  if (ChartType() == qxtXY && c->XYChart()) a = c->XYChart()->YAxis();
  if (ChartType() == qxtGrain && c->GrainChart()) a = c->GrainChart()->YAxis();
  return a ? a->AxisParams() : nullptr;
}

// The 0 returned without an axis looks the same as a real 0. On a time line chart
// GetDesignPolyPointX(5) gives 0, not 5, whereas the Y counterpart still uses the left axis.
double TGClass_QXChartParams::GetDesignPolyPointX(double arx) const {
  TGClass_ValueAxisParams* a = GetDesignAxisParamsX();
  return a ? a->ReNormiereEinzelWert(arx) : 0;
}
double TGClass_QXChartParams::GetDesignPolyPointY(double ary) const {
  TGClass_ValueAxisParams* a = GetDesignAxisParamsY();
  return a ? a->ReNormiereEinzelWert(ary) : 0;
}
double TGClass_QXChartParams::GetDesignPolyPointNormX(double arx) const {
  TGClass_ValueAxisParams* a = GetDesignAxisParamsX();
  return a ? a->NormiereEinzelWert(arx) : 0;
}
double TGClass_QXChartParams::GetDesignPolyPointNormY(double ary) const {
  TGClass_ValueAxisParams* a = GetDesignAxisParamsY();
  return a ? a->NormiereEinzelWert(ary) : 0;
}

// Changes the given points in place, each direction on its own. Unlike the single value methods, a
// missing axis leaves that coordinate as it was: a Piper chart changes nothing, a time line chart
// only Y.
void TGClass_QXChartParams::NormierePolyPoints(TGClass_PolyPoints* APolyPoints) const {
  if (!APolyPoints) return;
  if (TGClass_ValueAxisParams* x = GetDesignAxisParamsX()) x->NormierePolyPointsX(APolyPoints);
  if (TGClass_ValueAxisParams* y = GetDesignAxisParamsY()) y->NormierePolyPointsY(APolyPoints);
}

// Counterpart of NormierePolyPoints that picks the same axes, so the chart type must not change
// between the two calls if the points are to return to their former scale.
void TGClass_QXChartParams::ReNormierePolyPoints(TGClass_PolyPoints* APolyPoints) const {
  if (!APolyPoints) return;
  if (TGClass_ValueAxisParams* x = GetDesignAxisParamsX()) x->ReNormierePolyPointsX(APolyPoints);
  if (TGClass_ValueAxisParams* y = GetDesignAxisParamsY()) y->ReNormierePolyPointsY(APolyPoints);
}

void TGClass_QXChartParams::CheckNormierePolyPoints(TGClass_PolyPoints* APolyPoints) const {
  if (!APolyPoints) return;
  if (TGClass_ValueAxisParams* x = GetDesignAxisParamsX()) x->CheckNormierePolyPointsX(APolyPoints);
  if (TGClass_ValueAxisParams* y = GetDesignAxisParamsY()) y->CheckNormierePolyPointsY(APolyPoints);
}
