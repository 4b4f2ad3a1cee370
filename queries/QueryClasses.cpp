#include "queries/QueryClasses.h"


#include "database/TG_DatabaseSettings.h"
#include "objects/ObjectClasses.h"
#include "project/ProjectClasses.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryDef.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_GQSingleQuery.h"

const QList<TQuarloClassRow>& QueryClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_GQTable::StaticClass(), QuarloJSONForm},
      {TGClass_GQTables::StaticClass(), QuarloJSONForm},
      {TGClass_GQSingleQuery::StaticClass(), QuarloJSONForm},
      {TGClass_GQSingleQueries::StaticClass(), QuarloJSONForm},
      {TGClass_GQQueries::StaticClass(), QuarloJSONForm},
      {TGClass_PreSelections::StaticClass(), QuarloJSONForm},
      {TGClass_GQResultObject::StaticClass(), QuarloJSONForm},
      {TGClass_GQResultObjects::StaticClass(), QuarloJSONForm},
      {TGClass_GQResult::StaticClass(), QuarloJSONForm},
      {TGClass_GQConfigSysExecute::StaticClass(), QuarloJSONForm},
      {TGClass_GQConfigQOM::StaticClass(), QuarloJSONForm},
      {TGClass_GQConfig::StaticClass(), QuarloJSONForm},
      {TGClass_FavouredLayout::StaticClass(), QuarloJSONForm},
      {TGClass_FavouredLayouts::StaticClass(), QuarloJSONForm},
      {TGClass_FavouredQueryLayouts::StaticClass(), QuarloJSONForm},
      {TGClass_GQQuery::StaticClass(), QuarloJSONForm},
      {TGClass_GQQueryDef::StaticClass(), QuarloJSONForm},
      {TGClass_GQQueryDefs::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterQueryClasses() {
  RegisterDatabaseClasses();
  RegisterProjectClasses();
  RegisterObjectClasses();
  RegisterQuarloClassTable(QueryClassTable());
  // The map-layer configuration of a query belongs to the map, not built yet: known by its
  // identifier, so that a stored one stays the node it was read as and is written back.
  RegisterQuarloClassName(QStringLiteral("TGClass_EGIS_LayerConfig"), 770);
  // The project database runs its queries and loads its stored and standard queries here.
  InstallDatabaseQueryHooks();
}
