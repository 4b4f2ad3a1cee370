/*
 * Holds the configuration's classes as one static table and hands it to the class registration at
 * start-up. RegisterConfigClasses first asks a once-guard keyed by its own address, then runs the
 * object model's registration and passes the table on. A class of the configuration reaches the
 * registration through its row here, so a new class needs its header and a row.
 */
#include "config/Quarlo.ConfigClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "config/TG_DatabaseSettingsDocuments.h"
#include "config/TG_MethodRestrictions.h"
#include "config/TG_PluginConfiguration.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "config/TG_SystemConfig.h"
#include "config/TG_TranslationTypes.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TQuarloClassRow>& ConfigClassTable() {
  // Built on the first call, so the StaticClass() calls run then and not during the program's
  // static initialisation. Later calls return a reference to the same list. A row without a second
  // value keeps that field's default; QuarloJSONForm is given just for the classes that have a
  // JSON form.
  static const QList<TQuarloClassRow> rows{
      {TGClass_QuarloConfig::StaticClass()},
      {TGClass_QuarloConfigSystem::StaticClass()},
      {TGClass_QuarloConfigDatabase::StaticClass()},
      {TGClass_QuarloConfigSpecialFunctions::StaticClass()},
      {TGClass_QuarloConfigDictionaryEdit::StaticClass()},
      {TGClass_QuarloConfigInputCategories::StaticClass()},
      {TGClass_DataseqCalculation::StaticClass()},
      {TGClass_DataseqCalculations::StaticClass()},
      {TGClass_TranslationType::StaticClass()},
      {TGClass_TranslationTypes::StaticClass()},
      {TGClass_DatabaseSettingsDocType::StaticClass()},
      {TGClass_DatabaseSettingsDocTypes::StaticClass()},
      {TGClass_DatabaseSettingsDocuments::StaticClass()},
      {TGClass_HTTP_ProxyConfig::StaticClass()},
      {TGClass_User_Config::StaticClass()},
      {TGClass_SystemConfig::StaticClass()},
      {TGClass_UpdateAction::StaticClass()},
      {TGClass_UpdateActions::StaticClass()},
      {TGClass_BuildUpdate::StaticClass()},
      {TGClass_BuildUpdates::StaticClass()},
      {TGClass_Update::StaticClass()},
      {TGClass_Updates::StaticClass()},
      {TGClass_User::StaticClass(), QuarloJSONForm},
      {TGClass_UserRef::StaticClass(), QuarloJSONForm},
      {TGClass_UserList::StaticClass()},
      {TGClass_UserGroup::StaticClass(), QuarloJSONForm},
      {TGClass_Users::StaticClass()},
      {TGClass_UserGroups::StaticClass()},
      {TGClass_UsersAndGroups::StaticClass(), QuarloJSONForm},
      {TGClass_UserRestrictions::StaticClass(), QuarloJSONForm},
      {TGClass_MethodRestriction::StaticClass(), QuarloJSONForm},
      {TGClass_MethodRestrictions::StaticClass(), QuarloJSONForm},
      {TGClass_MethodRestrictionConfig::StaticClass(), QuarloJSONForm},
      {TGClass_PluginNode::StaticClass(), QuarloJSONForm},
      {TGClass_PluginConfiguration::StaticClass(), QuarloJSONForm},
      {TGClass_PluginConfigurations::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterConfigClasses() {
  const TQuarloRegistrationOnce once(&RegisterConfigClasses);
  // A repeated call leaves here, before either registration below is reached.
  if (!once.Due()) return;
  // The object model comes first, so its classes are registered before the configuration's rows
  // are handed over.
  RegisterObjectModelClasses();
  RegisterQuarloClassTable(ConfigClassTable());
}
