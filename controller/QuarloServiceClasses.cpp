/*
 * Makes the service classes known to the object model in two steps: first their names with fixed
 * identifiers, then the class descriptions themselves. The two come from separate tables, an
 * included list of identifiers and the list built in ControllerClassTable, and no code here
 * compares them. RegisterControllerClasses is the entry that runs everything in order, starting
 * with the libraries these classes build on. A class added to the program therefore needs its
 * header and a row in the class table here, and its identifier in the included list.
 */
#include "controller/QuarloServiceClasses.h"

#include "controller/TG_DatabaseSettingsDocuments.h"
#include "controller/TG_GraphicExtConfig.h"
#include "controller/TG_HTTP_Datapool.h"
#include "controller/TG_HTTP_HTMLBuilder.h"
#include "controller/TG_HTTP_RequestHistory.h"
#include "controller/TG_HTTP_Server.h"
#include "controller/TG_LinkMapItems.h"
#include "controller/TG_PermissionToken.h"
#include "controller/TG_PluginConfiguration.h"
#include "controller/TG_QVC_Selectors.h"
#include "controller/TG_QuarloDataset.h"
#include "controller/TG_QuarloService.h"
#include "controller/TG_StructureDefinition.h"
#include "controller/TG_UsersAndGroups.h"
#include "controller/TG_HTTP_ServerErrorStack.h"
#include "controller/TG_MessageStack.h"
#include "controller/TG_MethodRestrictions.h"
#include "controller/TG_QuarloConfig.h"
#include "controller/TG_QuarloConfigSections.h"
#include "controller/TG_SystemConfig.h"
#include "controller/TG_TranslationTypes.h"
#include "graphics/primitives/GraphicPrimitiveClasses.h"
#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "tables/TG_FieldDefs.h"

namespace {

// The included text lands inside the braces of this array, so it may hold only initializer rows,
// each with a class name and its identifier, and comments. A declaration or an include there would
// not compile. The array has internal linkage and is read by the loop below alone.
const TQuarloClassIDRow ServiceClassIDs[] = {
#include "controller/QuarloServiceClassIDs.inc"
};

}  // namespace

// The committed identifier table of the service classes.
void RegisterQuarloServiceClassIDs() {
  // Names are converted as Latin-1, so they should stay plain ASCII to match the names used
  // elsewhere. The loop takes its length from the array, so a new row needs no change here.
  for (const TQuarloClassIDRow& row : ServiceClassIDs)
    RegisterQuarloClassName(QString::fromLatin1(row.ClassName), row.ClassID);
}

// Gives the class rows by reference to a list that lives until the program ends, so callers may
// keep the reference. Calling this only reads the table; nothing is registered until the list is
// passed to RegisterQuarloClassTable.
const QList<TQuarloClassRow>& ControllerClassTable() {
  // A local static is built on the first call, once, even if several threads arrive together. The
  // StaticClass calls therefore run when the table is first wanted and do not depend on the order
  // in which global objects of different source files are initialized. A row naming QuarloJSONForm
  // sets the second field; the others leave it at its default. The choice is made row by row and
  // does not follow from a list and its items: TGClass_UserGroup has the form while
  // TGClass_UserGroups does not, yet TGClass_Permission_Datapool and TGClass_Permission_Datapools
  // both have it.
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
      {TGClass_Permission_Datapool::StaticClass(), QuarloJSONForm},
      {TGClass_Permission_Datapools::StaticClass(), QuarloJSONForm},
      {TGClass_Permission_WebApp::StaticClass(), QuarloJSONForm},
      {TGClass_Permission_WebApps::StaticClass(), QuarloJSONForm},
      {TGClass_Permission_Token::StaticClass(), QuarloJSONForm},
      {TGClass_QVC_Elementar::StaticClass()},
      {TGClass_QVC_ScaleParamsVerScale::StaticClass()},
      {TGClass_QVC_ScaleParamsHorScale::StaticClass()},
      {TGClass_QVC_DataSeqRangeSelElement::StaticClass()},
      {TGClass_QVC_TimeLineStartRelative::StaticClass()},
      {TGClass_QVC_TimeLineAxisRange::StaticClass()},
      {TGClass_QVC_SelectionSelElement::StaticClass()},
      {TGClass_MethodRestriction::StaticClass(), QuarloJSONForm},
      {TGClass_MethodRestrictions::StaticClass(), QuarloJSONForm},
      {TGClass_MethodRestrictionConfig::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloDataset::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloDatasets::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloDataContainer::StaticClass(), QuarloJSONForm},
      {TGClass_SystemDataActionResult::StaticClass(), QuarloJSONForm},
      {TGClass_PluginNode::StaticClass(), QuarloJSONForm},
      {TGClass_PluginConfiguration::StaticClass(), QuarloJSONForm},
      {TGClass_PluginConfigurations::StaticClass(), QuarloJSONForm},
      {TGClass_StructureDefinition::StaticClass(), QuarloJSONForm},
      {TGClass_WebCacheConfig::StaticClass(), QuarloJSONForm},
      {TGClass_QLGraphicWebConfig::StaticClass(), QuarloJSONForm},
      {TGClass_QLGraphicPortalConfig::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicExtConfig::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicLayoutOverviewConfig::StaticClass(), QuarloJSONForm},
      {TGClass_EmbeddedLayoutLayer::StaticClass(), QuarloJSONForm},
      {TGClass_EmbeddedLayout::StaticClass(), QuarloJSONForm},
      {TGClass_EmbeddedLayouts::StaticClass(), QuarloJSONForm},
      {TGClass_EmbeddedLayoutsConfig::StaticClass(), QuarloJSONForm},
      {TGClass_LinkMapItem::StaticClass(), QuarloJSONForm},
      {TGClass_LinkMapItems::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterControllerClasses() {
  // The object model, the tables and the graphic primitives come first, so that their classes are
  // registered by the time the service classes follow. Keep this order when another library is
  // added.
  RegisterObjectModelClasses();
  RegisterTableClasses();
  RegisterGraphicPrimitiveClasses();
  // Identifiers are entered by name before the class table is handed over, so they are already on
  // record when the classes themselves are registered.
  RegisterQuarloServiceClassIDs();
  RegisterQuarloClassTable(ControllerClassTable());
}
