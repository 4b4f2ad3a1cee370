// The frames of the graphic document: the page, its paper formats, the drawing layers, the
// selectors, the unit systems, the additional properties,
// the elements of a group, the quick settings, the scales, the value axes and
// the chart parameters.
#include "frames/pages/FRM_GraphicExtConfig.h"
#include "frames/pages/FRM_GraphicLayoutOverviewConfig.h"
#include "frames/pages/FRM_GraphicSelector.h"
#include "frames/pages/FRM_GroupElements.h"
#include "frames/pages/FRM_Graphic_PaperSizes.h"
#include "frames/pages/FRM_Layers.h"
#include "frames/pages/FRM_PageParams.h"
#include "frames/pages/FRM_PaperSize.h"
#include "frames/pages/FRM_QVC_AxisParamBase.h"
#include "frames/pages/FRM_QVC_AxisRangeBase.h"
#include "frames/pages/FRM_QVC_AxisScale.h"
#include "frames/pages/FRM_QVC_DataSeqRangeSelElement.h"
#include "frames/pages/FRM_QVC_Layers.h"
#include "frames/pages/FRM_QVC_ListComparison.h"
#include "frames/pages/FRM_QVC_MesProgram.h"
#include "frames/pages/FRM_QVC_ScaleParamsHorScale.h"
#include "frames/pages/FRM_QVC_ScaleParamsVerScale.h"
#include "frames/pages/FRM_QVC_TimeLineAxisRange.h"
#include "frames/pages/FRM_QVC_TimeLineTimeAxisScale.h"
#include "frames/pages/FRM_QVC_PrintPageStartNumber.h"
#include "frames/pages/FRM_QVC_SelectionSelElement.h"
#include "frames/pages/FRM_QVC_TextSelElement.h"
#include "frames/pages/FRM_ScaleBar.h"
#include "frames/pages/FRM_SchoellerChartParam.h"
#include "frames/pages/FRM_SingleChartParam.h"
#include "frames/pages/FRM_ScaleParams.h"
#include "frames/pages/FRM_ValueAxis.h"
#include "frames/pages/FRM_ValueAxisParams.h"
#include "frames/pages/FRM_ValueAxisText.h"
#include "frames/pages/FRM_RegressionTextResult.h"
#include "frames/pages/PageFrames.h"
#include "frames/pages/frm_GraphicUnitSystems.h"
#include "frames/pages/frm_XAxisHistogram.h"
#include "frames/pages/frm_qvc_siteplanscale.h"
#include "frames/pages/frm_qvc_timelinestartrelative.h"
#include "graphics/documents/TG_QVC_AxisSelectors.h"
#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_CurveVisualResults.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/pages/TG_GraphicUnitSystems.h"
#include "graphics/pages/TG_Layers.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "objecttypes/TG_Selectors.h"

namespace {
// Wraps the static call T::StaticClass() in a plain function, so that a row of the table below can
// hold an address instead of a class value. Taking the address runs nothing: the class is asked
// for only when somebody calls through the pointer, so building the table does not depend on the
// class objects being ready. Each key class named in a row gets its own instantiation, and a
// misspelt or undeclared class fails to compile.
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

// Name, frame, and the key class the registry binds it to.
const TElementFrameEntry kDocumentFrames[] = {
    {"TGFRM_PageParams", &FrameClassOf<TGFRM_PageParams>, &KeyOf<TGClass_PageParams>},
    {"TGFRM_Graphic_PaperSizes", &FrameClassOf<TGFRM_Graphic_PaperSizes>, &KeyOf<TGFrame_Graphic_PaperSizes>},
    {"TGFRM_Layers", &FrameClassOf<TGFRM_Layers>, &KeyOf<TGClass_GraphicLayers>},
    {"TGFRM_PaperSize", &FrameClassOf<TGFRM_PaperSize>, &KeyOf<TGClass_PaperSize>},
    {"TGFRM_GraphicSelector", &FrameClassOf<TGFRM_GraphicSelector>, &KeyOf<TGFrame_GraphicSelector>},
    {"TGFRM_GraphicUnitSystems", &FrameClassOf<TGFRM_GraphicUnitSystems>, &KeyOf<TGClass_GraphicUnitSystems>},
    {"TGFRM_GraphicExtConfig", &FrameClassOf<TGFRM_GraphicExtConfig>, &KeyOf<TGClass_GraphicExtConfig>},
    {"TGFRM_GraphicLayoutOverviewConfig", &FrameClassOf<TGFRM_GraphicLayoutOverviewConfig>,
     &KeyOf<TGClass_GraphicLayoutOverviewConfig>},
    {"TGFRM_GroupElements", &FrameClassOf<TGFRM_GroupElements>, &KeyOf<TGClass_GraphicObjects>},
    // The service's own configuration binds the selection parameter's class to its frame:
    // this frame is pictured by the help only and takes no key from it.
    {"TGFRM_QVC_SelectionSelElement", &FrameClassOf<TGFRM_QVC_SelectionSelElement>, nullptr},
    {"TGFRM_QVC_DataSeqRangeSelElement", &FrameClassOf<TGFRM_QVC_DataSeqRangeSelElement>, nullptr},
    {"TGFRM_QVC_TextSelElement", &FrameClassOf<TGFRM_QVC_TextSelElement>, &KeyOf<TGClass_QVC_TextSelElement>},
    {"TGFRM_QVC_Layers", &FrameClassOf<TGFRM_QVC_Layers>, &KeyOf<TGClass_QVC_Layers>},
    {"TGFRM_QVC_ListComparison", &FrameClassOf<TGFRM_QVC_ListComparison>, &KeyOf<TGClass_QVC_ListComparison>},
    {"TGFRM_QVC_MesProgram", &FrameClassOf<TGFRM_QVC_MesProgram>, &KeyOf<TGClass_QVC_MesProgram>},
    {"TGFRM_QVC_PrintPageStartNumber", &FrameClassOf<TGFRM_QVC_PrintPageStartNumber>,
     &KeyOf<TGClass_QVC_PrintPageStartNumber>},
    {"TGFRM_QVC_AxisParamBase", &FrameClassOf<TGFRM_QVC_AxisParamBase>, &KeyOf<TGClass_QVC_XAxisParam>},
    {"TGFRM_QVC_AxisParamBase", &FrameClassOf<TGFRM_QVC_AxisParamBase>, &KeyOf<TGClass_QVC_YAxisParam>},
    {"TGFRM_QVC_AxisParamBase", &FrameClassOf<TGFRM_QVC_AxisParamBase>, &KeyOf<TGClass_QVC_TimeLineLeftAxisParam>},
    {"TGFRM_QVC_AxisParamBase", &FrameClassOf<TGFRM_QVC_AxisParamBase>, &KeyOf<TGClass_QVC_TimeLineRightAxisParam>},
    {"TGFRM_QVC_AxisRangeBase", &FrameClassOf<TGFRM_QVC_AxisRangeBase>, &KeyOf<TGClass_QVC_XAxisRange>},
    {"TGFRM_QVC_AxisRangeBase", &FrameClassOf<TGFRM_QVC_AxisRangeBase>, &KeyOf<TGClass_QVC_YAxisRange>},
    {"TGFRM_QVC_AxisScale", &FrameClassOf<TGFRM_QVC_AxisScale>, &KeyOf<TGClass_QVC_XAxisScale>},
    {"TGFRM_QVC_AxisScale", &FrameClassOf<TGFRM_QVC_AxisScale>, &KeyOf<TGClass_QVC_YAxisScale>},
    {"TGFRM_QVC_AxisScale", &FrameClassOf<TGFRM_QVC_AxisScale>, &KeyOf<TGClass_QVC_TimeLineYAxisScaleLeft>},
    {"TGFRM_QVC_AxisScale", &FrameClassOf<TGFRM_QVC_AxisScale>, &KeyOf<TGClass_QVC_TimeLineYAxisScaleRight>},
    {"TGFRM_QVC_TimeLineTimeAxisScale", &FrameClassOf<TGFRM_QVC_TimeLineTimeAxisScale>,
     &KeyOf<TGClass_QVC_TimeLineTimeAxisScale>},
    {"TGFRM_QVC_SiteplanScale", &FrameClassOf<TGFRM_QVC_SiteplanScale>, &KeyOf<TGClass_QVC_SiteplanScale>},
    {"TGFRM_ScaleParams", &FrameClassOf<TGFRM_ScaleParams>, &KeyOf<TGClass_ScaleParams>},
    {"TGFRM_ScaleBar", &FrameClassOf<TGFRM_ScaleBar>, &KeyOf<TGClass_ScaleBar>},
    {"TGFRM_ValueAxis", &FrameClassOf<TGFRM_ValueAxis>, &KeyOf<TGClass_ValueAxis>},
    {"TGFRM_ValueAxisParams", &FrameClassOf<TGFRM_ValueAxisParams>, &KeyOf<TGClass_ValueAxisParams>},
    {"TGFRM_ValueAxisParams", &FrameClassOf<TGFRM_ValueAxisParams>, &KeyOf<TGFrame_ValueAxisRange>},
    {"TGFRM_ValueAxisParams", &FrameClassOf<TGFRM_ValueAxisParams>, &KeyOf<TGFrame_DataSeqValueAxisEachSerie>},
    {"TGFRM_ValueAxisText", &FrameClassOf<TGFRM_ValueAxisText>, &KeyOf<TGClass_ValueAxisText>},
    {"TGfrm_XAxisHistogram", &FrameClassOf<TGfrm_XAxisHistogram>, &KeyOf<TGClass_XAxisHistogram>},
    {"TGFRM_SingleChartParam", &FrameClassOf<TGFRM_SingleChartParam>, &KeyOf<TGClass_SingleChartParam>},
    {"TGFRM_SchoellerChartParam", &FrameClassOf<TGFRM_SchoellerChartParam>, &KeyOf<TGClass_SchoellerChartParam>},
    {"TGFRM_RegressionTextResult", &FrameClassOf<TGFRM_RegressionTextResult>, &KeyOf<TGClass_RegressionTextResult>},
    // Bound by the service's configuration to its own frame: pictured by the help only.
    {"TGFRM_QVC_TimeLineAxisRange", &FrameClassOf<TGFRM_QVC_TimeLineAxisRange>, nullptr},
    {"TGFRM_QVC_TimeLineStartRelative", &FrameClassOf<TGFRM_QVC_TimeLineStartRelative>, nullptr},
    {"TGFRM_QVC_ScaleParamsHorScale", &FrameClassOf<TGFRM_QVC_ScaleParamsHorScale>, nullptr},
    {"TGFRM_QVC_ScaleParamsVerScale", &FrameClassOf<TGFRM_QVC_ScaleParamsVerScale>, nullptr},
};
}  // namespace

// Hands out the table for callers that want to walk the rows without registering them. The pointer
// leads into a constant array of static duration: it must not be freed and gives the same rows on
// every call. A frame name is no unique key, since a frame that serves several key classes has one
// row for each: TGFRM_QVC_AxisParamBase stands in four rows, for the X, Y, left and right time
// line axes. A search by name that stops at the first hit therefore sees only the X axis class.
const TElementFrameEntry* DocumentFrames(qsizetype& Count) {
  // Replaces whatever the caller had in Count. The length is taken from the array's type, so a new
  // row is counted without a number to maintain; it has to be taken here, because the returned
  // pointer no longer knows it. Rows whose third member is nullptr are counted as well, so a
  // caller must test that member before calling through it.
  Count = qsizetype(std::size(kDocumentFrames));
  return kDocumentFrames;
}

// Passes the rows to the shared registration helper. They come from DocumentFrames rather than
// from the array directly, so the list others can read and the list that is registered are the
// same one: a frame added to the table appears in both. Rows without a key are not filtered out
// here; they reach the helper like the others.
void RegisterDocumentFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  // Must run before count is used: it sets count, whose starting zero would offer the helper an
  // empty list.
  const TElementFrameEntry* rows = DocumentFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
