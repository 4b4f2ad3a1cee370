#include "dictionaries/Quarlo.DictionaryClasses.h"

#include "controller/QuarloServiceClasses.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/TG_TreeNodeData.h"

void RegisterDictionaryClasses() {
  RegisterControllerClasses();
  AttachQuarloClass(TGClass_GUnitSystem::StaticClass());
  AttachQuarloClass(TGClass_GUnitSystem_Unit::StaticClass());
  AttachQuarloClass(TGClass_GUnitSystem_Units::StaticClass());
  AttachQuarloClass(TGClass_GUnitSystem_UnitsGroup::StaticClass());
  AttachQuarloClass(TGClass_GUnitSystem_UnitsGroups::StaticClass());
  AttachQuarloClass(TGClass_TreeNodeData::StaticClass());
  AttachQuarloClass(TGClass_TreeNodeDatas::StaticClass());
  AttachQuarloClass(TGClass_ParameterView::StaticClass());
  AttachQuarloClass(TGClass_ParameterViews::StaticClass());
}
