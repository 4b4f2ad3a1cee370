// The sign family of element frames: the composition of a fill sign, the reduced form of one
// vector sign with its colours, the colours of a fill sign, the choice of one symbol, and the
// legend frames of symbol sizes and of value ranges with their signs.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_LegendFrames.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "frames/elements/FRM_SignColorFrames.h"
#include "frames/elements/FRM_SignFrames.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_Symbol.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

const TElementFrameEntry kSignFrames[] = {
    {"TGFRM_MergedSign", &FrameClassOf<TGFRM_MergedSign>, &KeyOf<TGClass_MergedSign>},
    // A graphic sign of a layer query, a log-layer query or a legend range answers this key.
    {"TGFRM_SimpleVectorSign", &FrameClassOf<TGFRM_SimpleVectorSign>, &KeyOf<TGFrame_SimpleVectorSign>},
    {"TGFRM_SignColors", &FrameClassOf<TGFRM_SignColors>, &KeyOf<TGClass_SignColors>},
    {"TGFRM_SingleSymbol", &FrameClassOf<TGFRM_SingleSymbol>, &KeyOf<TGClass_SingleSymbol>},
    {"TGFRM_LegendOptions", &FrameClassOf<TGFRM_LegendOptions>, &KeyOf<TGClass_LegendOptions>},
    {"TGFRM_LegendItemStructure", &FrameClassOf<TGFRM_LegendItemStructure>, &KeyOf<TGClass_LegendItemStructure>},
    {"TGFRM_RangeLegendItem", &FrameClassOf<TGFRM_RangeLegendItem>, &KeyOf<TGClass_RangeLegendItem>},
    {"TGFRM_LegendMacro", &FrameClassOf<TGFRM_LegendMacro>, &KeyOf<TGClass_LegendMacro>},
};
}  // namespace

const TElementFrameEntry* SignFrames(qsizetype& Count) {
  Count = qsizetype(std::size(kSignFrames));
  return kSignFrames;
}

void RegisterSignFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TElementFrameEntry* rows = SignFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
