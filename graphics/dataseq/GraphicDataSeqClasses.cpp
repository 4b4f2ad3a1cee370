#include "graphics/dataseq/GraphicDataSeqClasses.h"

#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/reportmodel/GraphicReportModelClasses.h"

const QList<TQuarloClassRow>& GraphicDataSeqClassTable() {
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
  };
  return rows;
}

void RegisterGraphicDataSeqClasses() {
  RegisterGraphicReportModelClasses();
  RegisterQuarloClassTable(GraphicDataSeqClassTable());
}
