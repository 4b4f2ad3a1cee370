// The frames of the graphic document: the page, its paper formats, the drawing layers, the
// selectors, the unit systems, the additional properties and the elements of a group.
#include "frames/pages/FRM_GraphicExtConfig.h"
#include "frames/pages/FRM_GraphicLayoutOverviewConfig.h"
#include "frames/pages/FRM_GraphicSelector.h"
#include "frames/pages/FRM_GroupElements.h"
#include "frames/pages/FRM_Graphic_PaperSizes.h"
#include "frames/pages/FRM_Layers.h"
#include "frames/pages/FRM_PageParams.h"
#include "frames/pages/FRM_PaperSize.h"
#include "frames/pages/PageFrames.h"
#include "frames/pages/frm_GraphicUnitSystems.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/pages/TG_GraphicUnitSystems.h"
#include "graphics/pages/TG_Layers.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "objecttypes/TG_Selectors.h"

namespace {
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
};
}  // namespace

const TElementFrameEntry* DocumentFrames(qsizetype& Count) {
  Count = qsizetype(std::size(kDocumentFrames));
  return kDocumentFrames;
}

void RegisterDocumentFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TElementFrameEntry* rows = DocumentFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
