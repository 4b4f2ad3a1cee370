/*
 * Lists the classes of the unit system, the dictionaries and the dictionary registration in one
 * static table and hands it to the object model's registration. RegisterDictionaryClasses first
 * asks a guard bound to its own address whether the work is still due, then runs the
 * configuration's registration and passes the table on. DictionaryClassTable can also be read
 * alone, which registers nothing.
 */
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "config/Quarlo.ConfigClasses.h"
#include "dictionaries/TG_DictionaryParams.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_DictionaryTree.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/TG_TreeNodeData.h"

const QList<TQuarloClassRow>& DictionaryClassTable() {
  // Built on the first call; later calls return a reference to the same list. A row that names
  // only the class leaves the other members of TQuarloClassRow at their defaults. QuarloJSONForm
  // is set row by row: TGClass_ParameterView has it, its collection TGClass_ParameterViews has
  // not.
  static const QList<TQuarloClassRow> rows{
      {TGClass_GUnitSystem::StaticClass()},
      {TGClass_GUnitSystem_Unit::StaticClass()},
      {TGClass_GUnitSystem_Units::StaticClass()},
      {TGClass_GUnitSystem_UnitsGroup::StaticClass()},
      {TGClass_GUnitSystem_UnitsGroups::StaticClass()},
      {TGClass_TreeNodeData::StaticClass()},
      {TGClass_TreeNodeDatas::StaticClass()},
      {TGClass_ParameterView::StaticClass(), QuarloJSONForm},
      {TGClass_ParameterViews::StaticClass()},
      {TGClass_Dictionary::StaticClass()},
      {TGClass_DictionaryDescription::StaticClass()},
      {TGClass_DictionaryCodes::StaticClass()},
      {TGClass_DictionaryCode::StaticClass()},
      {TGClass_DictionaryCodeDefs::StaticClass()},
      {TGClass_DictionaryCodeDef::StaticClass()},
      {TGClass_DictionaryCodeSign::StaticClass()},
      {TGClass_DictionaryCodeGraphic::StaticClass()},
      {TGClass_DictionaryCodeGrammar::StaticClass()},
      {TGClass_DictionaryCodeTypes::StaticClass()},
      {TGClass_DictionaryParams::StaticClass()},
      {TGClass_DictionaryParam::StaticClass()},
      {TGClass_DictionaryParamDefs::StaticClass()},
      {TGClass_DictionaryParamDef::StaticClass()},
      {TGClass_DictionaryTypeParams::StaticClass()},
      {TGClass_DictionaryTypeParam::StaticClass()},
      {TGClass_DictionaryTree::StaticClass()},
      {TGClass_DictionaryTreeNode::StaticClass()},
      {TGClass_DictionaryTreeNodes::StaticClass()},
      {TGClass_DRI_DBOption::StaticClass(), QuarloJSONForm},
      {TGClass_DRIL_LinkInfo::StaticClass(), QuarloJSONForm},
      {TGClass_DictionaryRegistrationItemLocal::StaticClass(), QuarloJSONForm},
      {TGClass_DictionaryRegistrationItem::StaticClass(), QuarloJSONForm},
      {TGClass_DictionaryRegistrationItems::StaticClass(), QuarloJSONForm},
      {TGClass_DictionaryRegistration::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterDictionaryClasses() {
  const TQuarloRegistrationOnce once(&RegisterDictionaryClasses);
  // When the guard is not due, the configuration's registration is skipped along with the table.
  if (!once.Due()) return;
  RegisterConfigClasses();
  RegisterQuarloClassTable(DictionaryClassTable());
}
