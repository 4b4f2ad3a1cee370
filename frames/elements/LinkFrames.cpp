// The portal link family of element frames: a link and its type, a conditional link, and the
// targets of the link types.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_QLLinkFrames.h"
#include "frames/elements/FRM_QLLinkTargetFrames.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/pages/TG_QLLinks.h"

namespace {
// Gives each class a plain function of the same signature, so the table can hold its address.
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

// Each row joins a frame name, a function for the frame class and one for the key class of the
// property it edits. Holding functions rather than results means StaticClass is not called while
// the table is initialised. The three conditional link frames have different key classes, which
// keeps their rows distinct.
const TElementFrameEntry kLinkFrames[] = {
    {"TGFRM_QLLink", &FrameClassOf<TGFRM_QLLink>, &KeyOf<TGClass_QLLink>},
    {"TGFRM_QLConditionLink", &FrameClassOf<TGFRM_QLConditionLink>, &KeyOf<TGClass_QLConditionLink>},
    // A conditional link below a map layout, and below a time-line axis or a picture element.
    {"TGFRM_QLConditionLink_Simple", &FrameClassOf<TGFRM_QLConditionLink_Simple>,
     &KeyOf<TGFrame_QLConditionLink_Simple>},
    {"TGFRM_QLConditionLink_NameOnly", &FrameClassOf<TGFRM_QLConditionLink_NameOnly>,
     &KeyOf<TGFrame_QLConditionLink_NameOnly>},
    {"TGFRM_QLGetPortalPage", &FrameClassOf<TGFRM_QLGetPortalPage>, &KeyOf<TGClass_QLGetPortalPage>},
    {"TGFRM_QLGoToPage", &FrameClassOf<TGFRM_QLGoToPage>, &KeyOf<TGClass_QLGoToPage>},
    {"TGFRM_QLGetPortalReport", &FrameClassOf<TGFRM_QLGetPortalReport>, &KeyOf<TGClass_QLGetPortalReport>},
    {"TGFRM_QLQuery", &FrameClassOf<TGFRM_QLQuery>, &KeyOf<TGClass_QLQuery>},
    {"TGFRM_QLQLSetting", &FrameClassOf<TGFRM_QLQLSetting>, &KeyOf<TGClass_QLQLSetting>},
    {"TGFRM_QLGoToURL", &FrameClassOf<TGFRM_QLGoToURL>, &KeyOf<TGClass_QLGoToURL>},
    {"TGFRM_QLShowDocument", &FrameClassOf<TGFRM_QLShowDocument>, &KeyOf<TGClass_QLShowDocument>},
    {"TGFRM_QLObjectID", &FrameClassOf<TGFRM_QLObjectID>, &KeyOf<TGClass_QLObjectID>},
    {"TGFRM_QLQueryParam", &FrameClassOf<TGFRM_QLQueryParam>, &KeyOf<TGClass_QLQueryParam>},
    {"TGFRM_QLQLSettingParam", &FrameClassOf<TGFRM_QLQLSettingParam>, &KeyOf<TGClass_QLQLSettingParam>},
};
}  // namespace

const TElementFrameEntry* LinkFrames(qsizetype& Count) {
  // Counted from the array, so a new row needs no other change here. The returned pointer refers
  // to the static table and must not be freed.
  Count = qsizetype(std::size(kLinkFrames));
  return kLinkFrames;
}

void RegisterLinkFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  // Kept as its own statement: LinkFrames fills count, and inside one call the order in which
  // arguments are evaluated would not guarantee that it is set before being read.
  const TElementFrameEntry* rows = LinkFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
