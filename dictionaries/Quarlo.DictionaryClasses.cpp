#include "dictionaries/Quarlo.DictionaryClasses.h"

#include "controller/QuarloServiceClasses.h"
#include "dictionaries/TG_DictionaryParams.h"
#include "dictionaries/TG_DictionaryTree.h"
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
  for (TG_QuarloClass cls :
       {TGClass_Dictionary::StaticClass(), TGClass_DictionaryDescription::StaticClass(),
        TGClass_DictionaryCodes::StaticClass(), TGClass_DictionaryCode::StaticClass(),
        TGClass_DictionaryCodeDefs::StaticClass(), TGClass_DictionaryCodeDef::StaticClass(),
        TGClass_DictionaryCodeSign::StaticClass(), TGClass_DictionaryCodeGraphic::StaticClass(),
        TGClass_DictionaryCodeGrammar::StaticClass(), TGClass_DictionaryCodeTypes::StaticClass(),
        TGClass_DictionaryParams::StaticClass(), TGClass_DictionaryParam::StaticClass(),
        TGClass_DictionaryParamDefs::StaticClass(), TGClass_DictionaryParamDef::StaticClass(),
        TGClass_DictionaryTypeParams::StaticClass(), TGClass_DictionaryTypeParam::StaticClass(),
        TGClass_DictionaryTree::StaticClass(), TGClass_DictionaryTreeNode::StaticClass(),
        TGClass_DictionaryTreeNodes::StaticClass()})
    AttachQuarloClass(cls);
}
