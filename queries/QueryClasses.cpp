#include "queries/QueryClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"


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
#include "queries/TG_SVQ_LayerQueries.h"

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
      // The layer queries (identifiers 747 to 769, 851 to 861, 869 to 871 and 1079).
      {TGClass_SVQ_SearchDef::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Clausel::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_ClauselTreePos::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_ClauselTransition::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_ClauselAttributes::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Clausels::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Layer::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_LayerSearch::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_GroundWater::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_ResultParams::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Layers::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Paket::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_PaketThickness::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_PaketGeneral::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Stockwerk::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Pakete::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_FolgeDepth::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Folge::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Folgen::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Calculation::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Calculations::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Operation::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Classifications::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Definitions::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Execute::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_LayerQuery::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Generalisations::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_ProfileTypes::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Geothermic::StaticClass(), QuarloJSONForm},
      {TGClass_SVQ_Geothermics::StaticClass(), QuarloJSONForm},
      {TGClass_LogLayerQueryGeothermic::StaticClass(), QuarloJSONForm},
      {TGClass_RangeLegendItem::StaticClass(), QuarloJSONForm},
      {TGClass_RangeLegendItems::StaticClass(), QuarloJSONForm},
      {TGClass_VIRAGeothermic::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterQueryClasses() {
  // The hooks are set by every call (tests reset them apart from the classes); the
  // classes once until the registry is emptied.
  // The project database runs its queries and loads its stored and standard queries here.
  InstallDatabaseQueryHooks();
  // The location object's layer syntax check asks the layer query registry.
  InstallLayerQuerySyntaxCheck();
  // The "%QLQ" macro of the location object's parser asks the layer query registry.
  InstallLayerQueryMacro();
  // The AGS legend of a ground description is classified by the layer query registry.
  InstallAGSLegendClassifier();
  const TQuarloRegistrationOnce once(&RegisterQueryClasses);
  if (!once.Due()) return;
  RegisterDatabaseClasses();
  RegisterProjectClasses();
  RegisterObjectClasses();
  RegisterQuarloClassTable(QueryClassTable());
  // The map-layer configuration of a query belongs to the map, not built yet: known by its
  // identifier, so that a stored one stays the node it was read as and is written back.
  RegisterQuarloClassName(QStringLiteral("TGClass_EGIS_LayerConfig"), 770);
}
