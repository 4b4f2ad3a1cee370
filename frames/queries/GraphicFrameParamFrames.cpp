// The frames of the graphic object frames and the multiple selection: the common elevation,
// the object list and the object link of a multi-object frame, the multiple selection, its
// group operations and its anchors, the named collection (of a comparison-list group and a data-type group),
// the single-object frame's settings.
#include "frames/queries/DataTypeFrames.h"
#include "frames/queries/DataTypeFramesTable.h"
#include "frames/queries/FRM_MObjectFrame.h"
#include "frames/queries/FRM_MultiSelection.h"
#include "frames/queries/FRM_NamedCollection.h"
#include "frames/queries/FRM_SObjectFrame.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "tables/TG_CompList.h"

namespace {
const TDataTypeFrameRow kRows[] = {
    {"TGFRM_MObjectFrameElevation", &FrameClassOf<TGFRM_MObjectFrameElevation>,
     &KeyClassOf<TGClass_MObjectFrameElevation>},
    {"TGFRM_MObjectFrameParams", &FrameClassOf<TGFRM_MObjectFrameParams>, &KeyClassOf<TGClass_MObjectFrameParams>},
    {"TGFRM_MObjectFrameLink", &FrameClassOf<TGFRM_MObjectFrameLink>, &KeyClassOf<TGClass_GraphicObjectLink>},
    {"TGFRM_MultiSelection", &FrameClassOf<TGFRM_MultiSelection>, &KeyClassOf<TGClass_MultiSelectedObjects>},
    {"TGFRM_MultiSelectionGroup", &FrameClassOf<TGFRM_MultiSelectionGroup>, &KeyClassOf<TGClass_MultiObjectsGrp>},
    {"TGFRM_MultiSelectionAnchors", &FrameClassOf<TGFRM_MultiSelectionAnchors>,
     &KeyClassOf<TGClass_MultiAnchorsGrp>},
    {"TGFRM_NamedCollection", &FrameClassOf<TGFRM_NamedCollection>, &KeyClassOf<TGClass_MeasurementDataTypeGroup>},
    {"TGFRM_SObjectFrame", &FrameClassOf<TGFRM_SObjectFrame>, &KeyClassOf<TGClass_SObjectFrameParams>},
};
}  // namespace

const TDataTypeFrameRow* GraphicFrameParamFrameRows(qsizetype& Count) {
  Count = qsizetype(std::size(kRows));
  return kRows;
}

void RegisterGraphicFrameParamFrames(TQuarloFrameClasses& Registry) {
  RegisterDataTypeFrameRows(Registry, kRows, qsizetype(std::size(kRows)));
  Registry.Register<TGFRM_NamedCollection>(TGClass_CompListGroup::StaticClass());
}
