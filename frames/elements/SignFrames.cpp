// The sign family of element frames: the composition of a fill sign and the reduced form of
// one vector sign with its colours.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_SignFrames.h"
#include "graphics/primitives/TG_Sign.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

const TElementFrameEntry kSignFrames[] = {
    {"TGFRM_MergedSign", &FrameClassOf<TGFRM_MergedSign>, &KeyOf<TGClass_MergedSign>},
    // A graphic sign of a layer query, a log-layer query or a legend range answers this key.
    {"TGFRM_SimpleVectorSign", &FrameClassOf<TGFRM_SimpleVectorSign>, &KeyOf<TGFrame_SimpleVectorSign>},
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
