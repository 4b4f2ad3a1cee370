// The system data's frames: plausibility rules, object types, ground-description standards.
#include "frames/queries/DataTypeFrames.h"
#include "frames/queries/DataTypeFramesTable.h"
#include "frames/queries/FRM_ObjectTypeSystem.h"
#include "frames/queries/FRM_Plausibility.h"
#include "frames/queries/FRM_UGL_Conf.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_ConfItems.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "tables/TG_Plausibility.h"

namespace {
const TDataTypeFrameRow kRows[] = {
    {"TGFRM_Plausibility", &FrameClassOf<TGFRM_Plausibility>, &KeyClassOf<TGClass_Plausibility>},
    {"TGFRM_PlausiCalculator", &FrameClassOf<TGFRM_PlausiCalculator>, &KeyClassOf<TGClass_PlausiCalculator>},
    // An object type names this key class for its frame.
    {"TGfrm_ObjectTypeSystem", &FrameClassOf<TGfrm_ObjectTypeSystem>, &KeyClassOf<TGFrame_ObjectTypeSystem>},
    {"TGFRM_ObjectTypeVersionOptionSet", &FrameClassOf<TGFRM_ObjectTypeVersionOptionSet>,
     &KeyClassOf<TGClass_ObjectTypeVersionOptionSet>},
    {"TGFRM_UGL_Conf_Standard", &FrameClassOf<TGFRM_UGL_Conf_Standard>, &KeyClassOf<TGClass_UGL_Conf_Standard>},
    {"TGFRM_UGL_Conf_Property", &FrameClassOf<TGFRM_UGL_Conf_Property>, &KeyClassOf<TGClass_UGL_Conf_Property>},
    {"TGFRM_UGL_Conf_PropertyLink", &FrameClassOf<TGFRM_UGL_Conf_PropertyLink>,
     &KeyClassOf<TGClass_UGL_Conf_PropertyLink>},
    {"TGFRM_UGL_Conf_GroundType", &FrameClassOf<TGFRM_UGL_Conf_GroundType>, &KeyClassOf<TGClass_UGL_Conf_GroundType>},
};
}  // namespace

const TDataTypeFrameRow* SystemDataFrameRows(qsizetype& Count) {
  Count = qsizetype(std::size(kRows));
  return kRows;
}

void RegisterSystemDataFrames(TQuarloFrameClasses& Registry) {
  RegisterDataTypeFrameRows(Registry, kRows, qsizetype(std::size(kRows)));
}
