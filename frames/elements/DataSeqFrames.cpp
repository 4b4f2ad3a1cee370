// The data-sequence family of element frames: the data parameter and symbol angle of a serie,
// the divisions and labels of its depth axis, the axis, drawing and labels of a depth scale, and the diagram parameter and dictionary link frames.
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/elements/ElementFrames.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "frames/elements/FRM_DataSeqFrames.h"
#include "frames/elements/FRM_DepthAxisFrames.h"
#include "frames/elements/FRM_DiagParamFrames.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "measurements/TG_DiagParams.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

const TElementFrameEntry kDataSeqFrames[] = {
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
