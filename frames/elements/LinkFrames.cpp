// The portal link family of element frames: a link and its type, and a conditional link.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_QLLinkFrames.h"
#include "graphics/pages/TG_QLLinks.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

const TElementFrameEntry kLinkFrames[] = {
    {"TGFRM_QLLink", &FrameClassOf<TGFRM_QLLink>, &KeyOf<TGClass_QLLink>},
    {"TGFRM_QLConditionLink", &FrameClassOf<TGFRM_QLConditionLink>, &KeyOf<TGClass_QLConditionLink>},
};
}  // namespace

const TElementFrameEntry* LinkFrames(qsizetype& Count) {
  Count = qsizetype(std::size(kLinkFrames));
  return kLinkFrames;
}

void RegisterLinkFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TElementFrameEntry* rows = LinkFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
