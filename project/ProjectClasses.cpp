/*
 * Pairs the classes of the project area with the JSON form in one table and hands that table to
 * the class registration. The registration function asks a guard first, and a call that is not due
 * returns without touching anything. A call that is due registers the measurement classes, then
 * the rows of this table. The table can also be read on its own, without registering anything.
 */
#include "project/ProjectClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "measurements/MeasurementClasses.h"
#include "project/TG_DatabaseAction.h"
#include "project/TG_DocumentStructure.h"
#include "project/TG_Databases.h"
#include "project/TG_ObjectDetails.h"
#include "project/TG_PluginContainer.h"


// The rows are built on the first call, so each StaticClass() runs then and not during static
// initialization. Later calls return the same list, and the reference stays valid until the
// program ends.
const QList<TQuarloClassRow>& ProjectClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_ProjectParams::StaticClass(), QuarloJSONForm},
      {TGClass_ProjectList::StaticClass(), QuarloJSONForm},
      {TGClass_DatabaseProjects::StaticClass(), QuarloJSONForm},
      {TGClass_PrjDefItem::StaticClass(), QuarloJSONForm},
      {TGClass_PrjDefItems::StaticClass(), QuarloJSONForm},
      {TGClass_DatabaseProject::StaticClass(), QuarloJSONForm},
      {TGClass_DatabaseProjectsCache::StaticClass(), QuarloJSONForm},
      {TGClass_Database::StaticClass(), QuarloJSONForm},
      {TGClass_Databases::StaticClass(), QuarloJSONForm},
      {TGClass_SystemConfiguration::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloApplication::StaticClass(), QuarloJSONForm},
      // Plug-ins and database actions.
      {TGClass_PluginContainer::StaticClass(), QuarloJSONForm},
      {TGClass_DatabaseAction::StaticClass(), QuarloJSONForm},
      {TGClass_DatabaseActions::StaticClass(), QuarloJSONForm},
      {TGClass_DatabaseAction_ADC_Optimize::StaticClass(), QuarloJSONForm},
      {TGClass_DatabaseAction_QueryGroupRestrictionView::StaticClass(), QuarloJSONForm},
      {TGClass_DatabaseSettingsList::StaticClass(), QuarloJSONForm},
      // The index of objects with details.
      {TGClass_ObjectDetails::StaticClass(), QuarloJSONForm},
      // The folder trees of documents and the identifier changes of a document copy.
      {TGClass_DocumentStructureNode::StaticClass(), QuarloJSONForm},
      {TGClass_DocumentStructureNodes::StaticClass(), QuarloJSONForm},
      {TGClass_DocumentStructure::StaticClass(), QuarloJSONForm},
      {TGClass_DocumentLinksChangeInfo::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterProjectClasses() {
  // The guard is given this function's own address and is a named local, so it lives until the
  // function returns, through both registrations below.
  const TQuarloRegistrationOnce once(&RegisterProjectClasses);
  if (!once.Due()) return;
  RegisterMeasurementClasses();
  RegisterQuarloClassTable(ProjectClassTable());
}
