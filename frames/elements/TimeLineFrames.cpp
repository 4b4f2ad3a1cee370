// The chart-axis and time-line family of element frames: the scale of a chart's value axis,
// the labels of a Stiff chart's X axis, the parameter of an XY chart's X axis, the time
// ranges of time-line, Stiff, box-plot and histogram charts, the divisions and labels of a
// time-line chart's time axis, its axes, its series with their data source, aggregation,
// calculation, regression protocol, drawing, batch and default line, and the calculated lines
// of the series.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_ChartAxisFrames.h"
#include "frames/elements/FRM_TimeAxisFrames.h"
#include "frames/elements/FRM_TimeLineAxisFrames.h"
#include "frames/elements/FRM_TimeLineDataFrames.h"
#include "frames/elements/FRM_TimeLineSerieFrames.h"
#include "frames/elements/FRM_TimeRangeFrames.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

const TElementFrameEntry kTimeLineFrames[] = {
    {"TGFRM_QXChartAxisScale", &FrameClassOf<TGFRM_QXChartAxisScale>, &KeyOf<TGFrame_QXChartAxisScale>},
    {"TGFRM_QXStiffChartXAxisParameter", &FrameClassOf<TGFRM_QXStiffChartXAxisParameter>,
     &KeyOf<TGFrame_StiffChartXAxis>},
    {"TGFRM_QXXYChartXAxisParameter", &FrameClassOf<TGFRM_QXXYChartXAxisParameter>, &KeyOf<TGFrame_XYChartXAxis>},
    {"TGFRM_QXStiffTimeRange", &FrameClassOf<TGFRM_QXStiffTimeRange>, &KeyOf<TGFrame_StiffTimeRange>},
    {"TGFRM_QXTimeRangeAxisSum", &FrameClassOf<TGFRM_QXTimeRangeAxisSum>, &KeyOf<TGFrame_TimeRangeAxisSum>},
    {"TGFRM_QXTimeAxisRange", &FrameClassOf<TGFRM_QXTimeAxisRange>, &KeyOf<TGClass_QXTimeAxisRange>},
    {"TGFRM_QXTimeAxisScale", &FrameClassOf<TGFRM_QXTimeAxisScale>, &KeyOf<TGClass_QXTimeAxisScale>},
    {"TGFRM_QXTimeAxisText", &FrameClassOf<TGFRM_QXTimeAxisText>, &KeyOf<TGClass_QXTimeAxisText>},
    {"TGFRM_QXTimeLineAxis", &FrameClassOf<TGFRM_QXTimeLineAxis>, &KeyOf<TGClass_QXTimeLineAxis>},
    {"TGFRM_QXTimeLineYAxis", &FrameClassOf<TGFRM_QXTimeLineYAxis>, &KeyOf<TGClass_QXTimeLineYAxis>},
    {"TGFRM_QXTimeLineSpecial", &FrameClassOf<TGFRM_QXTimeLineSpecial>, &KeyOf<TGClass_QXTimeLineSpecial>},
    {"TGFRM_QXTimeLineSerie", &FrameClassOf<TGFRM_QXTimeLineSerie>, &KeyOf<TGClass_QXTimeLineSerie>},
    {"TGFRM_QXTimeLineGraphic", &FrameClassOf<TGFRM_QXTimeLineGraphic>, &KeyOf<TGClass_QXTimeLineGraphic>},
    {"TGFRM_QXTimeLineStackGraphic", &FrameClassOf<TGFRM_QXTimeLineStackGraphic>,
     &KeyOf<TGClass_QXTimeLineStackGraphic>},
    {"TGFRM_QXTimeLineFixedLine", &FrameClassOf<TGFRM_QXTimeLineFixedLine>, &KeyOf<TGClass_QXTimeLineFixedLine>},
    {"TGFRM_QXTimeLineDataSource", &FrameClassOf<TGFRM_QXTimeLineDataSource>, &KeyOf<TGClass_QXTimeLineDataSource>},
    {"TGFRM_QXTimeLineAggregation", &FrameClassOf<TGFRM_QXTimeLineAggregation>,
     &KeyOf<TGClass_QXTimeLineAggregation>},
    {"TGFRM_QXTimeLineCalculation", &FrameClassOf<TGFRM_QXTimeLineCalculation>,
     &KeyOf<TGClass_QXTimeLineCalculation>},
    {"TGFRM_QXTimeLineRegression", &FrameClassOf<TGFRM_QXTimeLineRegression>, &KeyOf<TGClass_QXTimeLineRegression>},
};
}  // namespace

const TElementFrameEntry* TimeLineFrames(qsizetype& Count) {
  Count = qsizetype(std::size(kTimeLineFrames));
  return kTimeLineFrames;
}

void RegisterTimeLineFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TElementFrameEntry* rows = TimeLineFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
