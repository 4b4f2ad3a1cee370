// The chart family of element frames: the chart type and presentation of the chart element,
// its series with their data sources, point labels, connection lines and own formulas, the
// chart parameters, the Schoeller axes and the measurement frequency, the design points and
// user elements of the chart design, and the label options with their vertical alignment.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_ChartDesignFrames.h"
#include "frames/elements/FRM_QXChartFrames.h"
#include "frames/elements/FRM_QXChartParameterFrames.h"
#include "frames/elements/FRM_QXChartSeriesFrames.h"
#include "frames/elements/FRM_TextDrawOptionFrames.h"
#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/charts/TG_QXChartSeries.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_RegressionSettings.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"

namespace {
// Lists the frames of the chart family and passes them to the frame registry. Each row ties a
// frame name to one function giving the frame class and another giving the class of the element it
// edits. ChartFrames is the only access to the table, and RegisterChartFrames uses it too, so a
// new row reaches both without further changes.
template <class T>
TG_QuarloClass KeyOf() {
  // Wraps StaticClass in a plain function whose address fits into a row, so building the table
  // does not call StaticClass yet.
  return T::StaticClass();
}

// Frame names are not unique: TGFRM_QXChartParameter stands in five rows with five different
// element classes, so a name alone does not identify a row. Two rows, the box plot options and the
// vertical alignment, have a null key function, which must be tested before it is called. The
// names are literals and do not follow when a frame class is renamed.
const TElementFrameEntry kChartFrames[] = {
    {"TGFRM_QXChart", &FrameClassOf<TGFRM_QXChart>, &KeyOf<TGClass_QXChart>},
    {"TGFRM_QXChartDesign", &FrameClassOf<TGFRM_QXChartDesign>, &KeyOf<TGClass_QXChartDesign>},
    {"TGFRM_QXChartTemplate", &FrameClassOf<TGFRM_QXChartTemplate>, &KeyOf<TGClass_QXChartTemplate>},
    {"TGFRM_QXChartTemplateSingleCharts", &FrameClassOf<TGFRM_QXChartTemplateSingleCharts>,
     &KeyOf<TGClass_QXChartTemplateSingleCharts>},
    {"TGFRM_QXSingleCharts", &FrameClassOf<TGFRM_QXSingleCharts>, &KeyOf<TGClass_QXSingleCharts>},
    {"TGFRM_QXChartSerie", &FrameClassOf<TGFRM_QXChartSerie>, &KeyOf<TGClass_QXChartSerie>},
    {"TGFRM_QXChartDataSource", &FrameClassOf<TGFRM_QXChartDataSource>, &KeyOf<TGClass_QXChartDataSource>},
    {"TGFRM_QXChartPointLabel", &FrameClassOf<TGFRM_QXChartPointLabel>, &KeyOf<TGClass_QXChartPointLabel>},
    {"TGFRM_QXChartLineConnection", &FrameClassOf<TGFRM_QXChartLineConnection>,
     &KeyOf<TGClass_QXChartLineConnection>},
    {"TGFRM_QXChartXYSeriesParameters", &FrameClassOf<TGFRM_QXChartXYSeriesParameters>,
     &KeyOf<TGClass_QXChartXYSeriesParameters>},
    // The parameter frame edits the parameter of the axis, circle axis, histogram and box plot too.
    {"TGFRM_QXChartParameter", &FrameClassOf<TGFRM_QXChartParameter>, &KeyOf<TGClass_QXChartParameter>},
    {"TGFRM_QXChartParameter", &FrameClassOf<TGFRM_QXChartParameter>, &KeyOf<TGClass_QXChartAxis>},
    {"TGFRM_QXChartParameter", &FrameClassOf<TGFRM_QXChartParameter>, &KeyOf<TGClass_QXChartAxisCircle>},
    {"TGFRM_QXChartParameter", &FrameClassOf<TGFRM_QXChartParameter>, &KeyOf<TGClass_QXChartHistogram>},
    {"TGFRM_QXChartParameter", &FrameClassOf<TGFRM_QXChartParameter>, &KeyOf<TGClass_QXChartBoxplot>},
    {"TGfrm_ChartParameterOptions_Boxplot", &FrameClassOf<TGfrm_ChartParameterOptions_Boxplot>, nullptr},
    {"TGFRM_QXChartSchoeller", &FrameClassOf<TGFRM_QXChartSchoeller>, &KeyOf<TGClass_QXChartSchoeller>},
    {"TGFRM_QXMesFrequency", &FrameClassOf<TGFRM_QXMesFrequency>, &KeyOf<TGClass_QXMesFrequency>},
    {"TGFRM_PolyPointR01", &FrameClassOf<TGFRM_PolyPointR01>, &KeyOf<TGClass_PolyPoint>},
    {"TGFRM_UserPolyline", &FrameClassOf<TGFRM_UserPolyline>, &KeyOf<TGClass_UserPolyLine>},
    {"TGFRM_UserSymbol", &FrameClassOf<TGFRM_UserSymbol>, &KeyOf<TGClass_UserSymbol>},
    {"TGFRM_UserText", &FrameClassOf<TGFRM_UserText>, &KeyOf<TGClass_UserText>},
    {"TGFRM_TextDrawOption", &FrameClassOf<TGFRM_TextDrawOption>, &KeyOf<TGClass_TextDrawOption>},
    {"TGFRM_FontVertAlign", &FrameClassOf<TGFRM_FontVertAlign>, nullptr},
};
}  // namespace

// The returned rows are static: they stay valid for the whole run and must not be freed.
const TElementFrameEntry* ChartFrames(qsizetype& Count) {
  // Taken from the array itself, so it follows the table, at present 24 rows including those
  // without an element class.
  Count = qsizetype(std::size(kChartFrames));
  return kChartFrames;
}

void RegisterChartFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  // This call also fills the count, so it has to come before the registration that reads it.
  const TElementFrameEntry* rows = ChartFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
