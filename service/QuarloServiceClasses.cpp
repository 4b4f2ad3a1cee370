/*
 * Brings the class registry to the state the service needs at start-up: first the classes of the
 * other program areas, then the service's own identifiers and classes. RegisterControllerClasses
 * drives this and runs its body only when its once-guard says it is due. The service's own part
 * comes from two tables, one pairing class names with identifiers and one listing class objects
 * with an optional form. Either table can also be reached on its own, without passing the guard.
 */
#include "service/QuarloServiceClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "config/Quarlo.ConfigClasses.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/publication/PublicationClasses.h"
#include "gis/GISClasses.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/printing/GraphicPrintingClasses.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "measurements/MeasurementClasses.h"
#include "ground/analysis/AnalysisClasses.h"
#include "objectdata/ObjectDataClasses.h"
#include "objects/ObjectClasses.h"
#include "project/ProjectClasses.h"
#include "queries/QueryClasses.h"
#include "service/TG_HTTP_Datapool.h"
#include "service/TG_HTTP_HTMLBuilder.h"
#include "service/TG_HTTP_RequestHistory.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_HTTP_ServerErrorStack.h"
#include "service/TG_MessageStack.h"
#include "service/TG_PermissionToken.h"
#include "project/TG_QuarloDataset.h"
#include "service/TG_QuarloService.h"
#include "service/TG_StructureDefinition.h"
#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "tables/Quarlo.TableClasses.h"

namespace {

// The array takes its length from the included rows, so a new row needs no count changed here. At
// least one row must remain, because an array of unknown size cannot be initialised from an empty
// list.
const TQuarloClassIDRow ServiceClassIDs[] = {
#include "service/QuarloServiceClassIDs.inc"
};

}  // namespace

// The committed identifier table of the service classes.
void RegisterQuarloServiceClassIDs() {
  // Each name is read as Latin-1, one character per byte, so a name with UTF-8 letters outside
  // ASCII would be registered under a different spelling.
  for (const TQuarloClassIDRow& row : ServiceClassIDs)
    RegisterQuarloClassName(QString::fromLatin1(row.ClassName), row.ClassID);
}

const QList<TQuarloClassRow>& ControllerClassTable() {
  // Built on the first call and not at program load, so the StaticClass() calls do not depend on
  // the order in which static objects of other source files are initialised. Rows without a second
  // value leave the form at its default.
  static const QList<TQuarloClassRow> rows{
      {TGClass_MessageStack::StaticClass()},
      {TGClass_HTTP_RequestHistoryItem::StaticClass()},
      {TGClass_HTTP_RequestHistoryItems::StaticClass()},
      {TGClass_HTTP_RequestHistory::StaticClass()},
      {TGClass_HTTPServerError::StaticClass()},
      {TGClass_HTTPServerErrors::StaticClass()},
      {TGClass_HTTP_ServerErrorStack::StaticClass()},
      {TGClass_QuarloService::StaticClass()},
      {TGClass_HTTP_Server::StaticClass()},
      {TGClass_HTTP_ServerConfig::StaticClass()},
      {TGClass_HTTP_Datapools::StaticClass()},
      {TGClass_HTTP_Datapool::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloConfigWebLayouts::StaticClass()},
      {TGClass_QuarloConfigWebLayout::StaticClass(), QuarloJSONForm},
      {TGClass_CSV_OutputSettings::StaticClass()},
      {TGClass_HTTP_ResourceConfiguration::StaticClass()},
      {TGClass_HTTP_WebApps::StaticClass()},
      {TGClass_HTTP_WebApp::StaticClass()},
      {TGClass_HTTP_Admin::StaticClass()},
      {TGClass_HTTP_Endpoints::StaticClass()},
      {TGClass_HTTP_Endpoint_GetData::StaticClass()},
      {TGClass_HTTP_Endpoint_SetData::StaticClass()},
      {TGClass_HTTP_Endpoint_NewData::StaticClass()},
      {TGClass_HTTP_Templates::StaticClass()},
      {TGClass_HTTP_QVCs::StaticClass()},
      {TGClass_HTTP_UserSnippets::StaticClass()},
      {TGClass_HTTP_UserSnippet::StaticClass()},
      {TGClass_HTTP_DataPublisher::StaticClass()},
      {TGClass_HTTP_DataPublications::StaticClass()},
      {TGClass_HTTP_HTMLBuilder::StaticClass()},
      {TGClass_Permission_Datapool::StaticClass(), QuarloJSONForm},
      {TGClass_Permission_Datapools::StaticClass(), QuarloJSONForm},
      {TGClass_Permission_WebApp::StaticClass(), QuarloJSONForm},
      {TGClass_Permission_WebApps::StaticClass(), QuarloJSONForm},
      {TGClass_Permission_Token::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloDataset::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloDatasets::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloDataContainer::StaticClass(), QuarloJSONForm},
      {TGClass_SystemDataActionResult::StaticClass(), QuarloJSONForm},
      {TGClass_StructureDefinition::StaticClass(), QuarloJSONForm},
  };
  // The reference stays valid until the static list is destroyed at program exit; callers share
  // this one list.
  return rows;
}

void RegisterControllerClasses() {
  // The routine's own address is the key that tells this registration from others. The guard is a
  // named local, so it lives until the routine returns, across all the calls below.
  const TQuarloRegistrationOnce once(&RegisterControllerClasses);
  // A call that is not due leaves here, before any of the tables is touched.
  if (!once.Due()) return;
  RegisterConfigClasses();
  RegisterTableClasses();
  RegisterGISClasses();  // runs the graphic documents' registration first
  RegisterGraphicPrintingClasses();  // the cross-section exports above the map
  RegisterGroundDescriptionClasses();
  RegisterConversionClasses();
  RegisterMeasurementClasses();
  RegisterProjectClasses();
  RegisterObjectClasses();
  RegisterQueryClasses();
  RegisterAnalysisClasses();
  RegisterObjectDataClasses();
  RegisterImportClasses();
  RegisterPublicationClasses();
  // Names and identifiers go in ahead of the class table that follows, and after the other areas'
  // registrations.
  RegisterQuarloServiceClassIDs();
  RegisterQuarloClassTable(ControllerClassTable());
}
