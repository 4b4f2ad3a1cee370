/*
 * Holds the class table of the data-sequence and time-line model and feeds it to the class
 * registry at start-up. RegisterGraphicDataSeqClasses is the entry point: behind a run-once guard
 * it first registers the report model this folder builds on, then its own table, and last attaches
 * the property-frame keys. The table and the key list are plain data without logic, so a new class
 * becomes known through a new row, not through new code. The two lists are kept apart because they
 * go through different calls: rows through RegisterQuarloClassTable, keys one by one through
 * AttachQuarloClass.
 */
#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_MathEquations.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/reportmodel/GraphicReportModelClasses.h"

// A class of this folder that is missing here is not registered by RegisterGraphicDataSeqClasses,
// so a new model class needs its own row. Property-frame classes do not belong here; they go into
// GraphicDataSeqFrameKeyClasses.
const QList<TQuarloClassRow>& GraphicDataSeqClassTable() {
  // The list is a function-local static, so it is built on the first call, when the StaticClass
  // calls run, and not during static initialisation of the program. Later calls return the same
  // list. The three TGClass_Math_Equation rows name only the class and leave the rest of the row
  // at its default, while the other rows also give QuarloJSONForm; keep that difference when rows
  // are moved or copied.
  static const QList<TQuarloClassRow> rows{
      {TGClass_ExtValueAxisRange::StaticClass(), QuarloJSONForm},
      {TGClass_ValueAxisParams::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqParam::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqCurveLegend::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqCurve::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqTable::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqPeakValues::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqLink::StaticClass(), QuarloJSONForm},
      {TGClass_SimpleSegmentDef::StaticClass(), QuarloJSONForm},
      {TGClass_ColoredSegmentDef::StaticClass(), QuarloJSONForm},
      {TGClass_SegmentDef::StaticClass(), QuarloJSONForm},
      {TGClass_AngleParam::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqGraphic::StaticClass(), QuarloJSONForm},
      {TGClass_ValueAxisText::StaticClass(), QuarloJSONForm},
      {TGClass_ChartParameterOptions_Boxplot::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartParameter::StaticClass(), QuarloJSONForm},
      {TGClass_TickLine::StaticClass(), QuarloJSONForm},
      {TGClass_Axis::StaticClass(), QuarloJSONForm},
      {TGClass_AxisGraphic::StaticClass(), QuarloJSONForm},
      {TGClass_ValueAxis::StaticClass(), QuarloJSONForm},
      {TGClass_DepthAxisParams::StaticClass(), QuarloJSONForm},
      {TGClass_DepthAxisText::StaticClass(), QuarloJSONForm},
      {TGClass_DepthAxis::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqGridLines::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqGrid::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqCaption::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqLayout::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqSeriesOptions::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqSeriesExtOptions::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqSerie::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqSeries::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqDrawSeries::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeq::StaticClass(), QuarloJSONForm},
      {TGClass_Math_EquationElementar::StaticClass()},
      {TGClass_Math_EquationLinear::StaticClass()},
      {TGClass_Math_EquationTransform::StaticClass()},
      {TGClass_QXChartAxis::StaticClass(), QuarloJSONForm},
      {TGClass_SchoellerChartParam::StaticClass(), QuarloJSONForm},
      {TGClass_SchoellerChartParams::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartSchoeller::StaticClass(), QuarloJSONForm},
      {TGClass_SingleChartParam::StaticClass(), QuarloJSONForm},
      {TGClass_SingleChartParams::StaticClass(), QuarloJSONForm},
      {TGClass_ChartParamsList::StaticClass(), QuarloJSONForm},
      {TGClass_ChartParamsLists::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartPointLabel::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartLineConnection::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeAxisRange::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeAxisScale::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeAxisText::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineAxis::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineYAxis::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineChart::StaticClass(), QuarloJSONForm},
      {TGClass_RegressionTTestSettings::StaticClass(), QuarloJSONForm},
      {TGClass_RegressionChiTestSettings::StaticClass(), QuarloJSONForm},
      {TGClass_RegressionFTestSettings::StaticClass(), QuarloJSONForm},
      {TGClass_Regression_ExcludeTimeSlot::StaticClass(), QuarloJSONForm},
      {TGClass_Regression_ExcludeTimeSlots::StaticClass(), QuarloJSONForm},
      {TGClass_Regression_ExcludeSettings::StaticClass(), QuarloJSONForm},
      {TGClass_QXMesFrequency::StaticClass(), QuarloJSONForm},
      {TGClass_EventFieldAction::StaticClass(), QuarloJSONForm},
      {TGClass_EventFieldActions::StaticClass(), QuarloJSONForm},
      {TGClass_RegressionMesValueEvent::StaticClass(), QuarloJSONForm},
      {TGClass_RegressionMesValueEvents::StaticClass(), QuarloJSONForm},
      {TGClass_CurveVisualResult::StaticClass(), QuarloJSONForm},
      {TGClass_CurveVisualResults::StaticClass(), QuarloJSONForm},
      {TGClass_RegressionTextResult::StaticClass(), QuarloJSONForm},
      {TGClass_RegressionTextResults::StaticClass(), QuarloJSONForm},
      {TGClass_SDL_Matrix::StaticClass(), QuarloJSONForm},
      {TGClass_SDL_Vector::StaticClass(), QuarloJSONForm},
      {TGClass_TimeLineSourceLink::StaticClass(), QuarloJSONForm},
      {TGClass_TimeLineSourceLinks::StaticClass(), QuarloJSONForm},
      {TGClass_RegressionWarning::StaticClass(), QuarloJSONForm},
      {TGClass_RegressionWarningList::StaticClass(), QuarloJSONForm},
      {TGClass_RegressionLogOptions::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineRegression::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineSpecial::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineSpecials::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineDataSource::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineCalculation::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineGraphic::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineStackGraphic::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineSerieTimeRange::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineAggregation::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineFixedLine::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineCheckedFixedLine::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineGenerator::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineSerie::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineSeries::StaticClass(), QuarloJSONForm},
      {TGClass_QXTimeLineDrawSeries::StaticClass(), QuarloJSONForm},
  };
  // Returning a reference is valid because the static list lives until the program ends; callers
  // need no copy.
  return rows;
}

// The order of the steps is guard, base model, own table, frame keys. Callers do not have to
// register the report model themselves beforehand.
void RegisterGraphicDataSeqClasses() {
  // The function passes its own address as the key of the guard, so the guard belongs to this
  // registration alone. A function copied from this one must pass its own address, or the two
  // would share one key.
  const TQuarloRegistrationOnce once(&RegisterGraphicDataSeqClasses);
  // The test comes before any registration, so a repeated call leaves at once and adds neither the
  // rows nor the keys a second time.
  if (!once.Due()) return;
  // The report-model classes go first, so that they are already registered when the rows of this
  // folder follow.
  RegisterGraphicReportModelClasses();
  RegisterQuarloClassTable(GraphicDataSeqClassTable());
  // The keys of property frames, found by name like the bound classes; never stored.
  for (TG_QuarloClass key : GraphicDataSeqFrameKeyClasses()) AttachQuarloClass(key);
}

// The list is built anew and returned by value on each call, unlike the class table. The loop in
// RegisterGraphicDataSeqClasses may still iterate over the result directly, because a range-based
// for keeps the temporary alive until the loop ends.
QList<TG_QuarloClass> GraphicDataSeqFrameKeyClasses() {
  // A frame class that a GetFrameClass method of this folder returns needs an entry here to be
  // attached; TGClass_QXChartAxis, for one, returns TGFrame_XYChartXAxis and
  // TGFrame_StiffChartXAxis.
  return {TGFrame_DataSeqAngleParam::StaticClass(), TGFrame_DataSeqSingleValues::StaticClass(),
          TGFrame_XYChartXAxis::StaticClass(),      TGFrame_StiffChartXAxis::StaticClass(),
          TGFrame_StiffTimeRange::StaticClass(),    TGFrame_TimeRangeAxisSum::StaticClass(),
          TGFrame_QXChartAxisScale::StaticClass(),  TGFrame_ValueAxisRange::StaticClass(),
          TGFrame_DataSeqValueAxisEachSerie::StaticClass()};
}
