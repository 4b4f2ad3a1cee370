// The data-sequence family of element frames: how the series share the element, the break of
// all curves, the title, drawing type and curve of a serie, the data parameter and symbol angle of a serie,
// how a serie writes its values, peaks, symbols and links, the grid and title of the element, the bands
// of a curve fit, the divisions and labels of its depth axis, the axis, drawing and labels of a depth scale, and the diagram parameter and dictionary link frames.
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/elements/ElementFrames.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "frames/elements/FRM_DataSeqFrames.h"
#include "frames/elements/FRM_DataSeqSeriesFrames.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "frames/elements/FRM_DepthAxisFrames.h"
#include "frames/elements/FRM_DiagParamFrames.h"
#include "frames/elements/FRM_CurveVisualResultFrame.h"
#include "frames/elements/FRM_DataSeqValueFrames.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "measurements/TG_DiagParams.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

const TElementFrameEntry kDataSeqFrames[] = {
    {"TGFRM_DataSeqDrawSeries", &FrameClassOf<TGFRM_DataSeqDrawSeries>, &KeyOf<TGClass_DataSeqDrawSeries>},
    {"TGFRM_DataSeqSeriesExtOptions", &FrameClassOf<TGFRM_DataSeqSeriesExtOptions>,
     &KeyOf<TGClass_DataSeqSeriesExtOptions>},
    {"TGFRM_DataSeqSerie", &FrameClassOf<TGFRM_DataSeqSerie>, &KeyOf<TGClass_DataSeqSerie>},
    {"TGFRM_DataSeqGraphic", &FrameClassOf<TGFRM_DataSeqGraphic>, &KeyOf<TGClass_DataSeqGraphic>},
    {"TGFRM_DataSeqCurve", &FrameClassOf<TGFRM_DataSeqCurve>, &KeyOf<TGClass_DataSeqCurve>},
    {"TGFRM_DataSeqTable", &FrameClassOf<TGFRM_DataSeqTable>, &KeyOf<TGClass_DataSeqTable>},
    {"TGFRM_DataSeqSingleValues", &FrameClassOf<TGFRM_DataSeqSingleValues>, &KeyOf<TGFrame_DataSeqSingleValues>},
    {"TGFRM_DataSeqPeakValues", &FrameClassOf<TGFRM_DataSeqPeakValues>, &KeyOf<TGClass_DataSeqPeakValues>},
    {"TGFRM_DataSeqSymbol", &FrameClassOf<TGFRM_DataSeqSymbol>, &KeyOf<TGClass_DataSeqSymbol>},
    {"TGFRM_DataSeqLink", &FrameClassOf<TGFRM_DataSeqLink>, &KeyOf<TGClass_DataSeqLink>},
    {"TGFRM_DataSeqGrid", &FrameClassOf<TGFRM_DataSeqGrid>, &KeyOf<TGClass_DataSeqGrid>},
    {"TGFRM_DataSeqCaption", &FrameClassOf<TGFRM_DataSeqCaption>, &KeyOf<TGClass_DataSeqCaption>},
    {"TGFRM_CurveVisualResult", &FrameClassOf<TGFRM_CurveVisualResult>, &KeyOf<TGClass_CurveVisualResult>},
    {"TGFRM_DataSeqParam", &FrameClassOf<TGFRM_DataSeqParam>, &KeyOf<TGClass_DataSeqParam>},
    {"TGfrm_DataSeqAngleParam", &FrameClassOf<TGfrm_DataSeqAngleParam>, &KeyOf<TGFrame_DataSeqAngleParam>},
    {"TGFRM_DepthAxisParams", &FrameClassOf<TGFRM_DepthAxisParams>, &KeyOf<TGClass_DepthAxisParams>},
    {"TGFRM_DepthAxisText", &FrameClassOf<TGFRM_DepthAxisText>, &KeyOf<TGClass_DepthAxisText>},
    {"TGFRM_DepthScaleAxis", &FrameClassOf<TGFRM_DepthScaleAxis>, &KeyOf<TGClass_DepthScaleAxis>},
    {"TGFRM_DepthScaleGraphic", &FrameClassOf<TGFRM_DepthScaleGraphic>, &KeyOf<TGClass_DepthScaleGraphic>},
    {"TGFRM_DepthScaleText", &FrameClassOf<TGFRM_DepthScaleText>, &KeyOf<TGClass_DepthScaleText>},
    {"TGFRM_DiagParam", &FrameClassOf<TGFRM_DiagParam>, &KeyOf<TGClass_DiagParam>},
    {"TGFRM_DRIL_LinkInfo", &FrameClassOf<TGFRM_DRIL_LinkInfo>, &KeyOf<TGClass_DRIL_LinkInfo>},
};
}  // namespace

const TElementFrameEntry* DataSeqFrames(qsizetype& Count) {
  Count = qsizetype(std::size(kDataSeqFrames));
  return kDataSeqFrames;
}

void RegisterDataSeqFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TElementFrameEntry* rows = DataSeqFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
