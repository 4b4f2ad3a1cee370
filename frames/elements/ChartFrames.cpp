// The chart family of element frames: the chart type and presentation of the chart element,
// its series with their data sources, point labels, connection lines and own formulas, the
// chart parameters, the Schoeller axes and the measurement frequency, the design points and
// user elements of the chart design, and the label options with their vertical alignment.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_QXChartFrames.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartConfigs.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

const TElementFrameEntry kChartFrames[] = {
    {"TGFRM_QXChart", &FrameClassOf<TGFRM_QXChart>, &KeyOf<TGClass_QXChart>},
    {"TGFRM_QXChartDesign", &FrameClassOf<TGFRM_QXChartDesign>, &KeyOf<TGClass_QXChartDesign>},
    {"TGFRM_QXChartTemplate", &FrameClassOf<TGFRM_QXChartTemplate>, &KeyOf<TGClass_QXChartTemplate>},
    {"TGFRM_QXChartTemplateSingleCharts", &FrameClassOf<TGFRM_QXChartTemplateSingleCharts>,
     &KeyOf<TGClass_QXChartTemplateSingleCharts>},
    {"TGFRM_QXSingleCharts", &FrameClassOf<TGFRM_QXSingleCharts>, &KeyOf<TGClass_QXSingleCharts>},
};
}  // namespace

const TElementFrameEntry* ChartFrames(qsizetype& Count) {
  Count = qsizetype(std::size(kChartFrames));
  return kChartFrames;
}

void RegisterChartFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TElementFrameEntry* rows = ChartFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
