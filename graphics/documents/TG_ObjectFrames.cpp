/*
 * Binds graphic frames to their data: one kind shows a single location, the other a list of result
 * objects, and both share a base that holds the object cache, the query helper and the measurement
 * data. A bind enters through DATA_ConnectDataClass, which records database, project and object in
 * the frame's params; DATA_ConnectToDrawElements then hands the state to the member elements. In
 * the primary calculation CalcDraw opens connections and loads linked objects again from those
 * params, so the cache can be rebuilt. An embedded object is the exception, since it comes from
 * the stream stored with the frame. Storing in a layout empties the binding for the time of the
 * save and puts it back afterwards.
 */
#include "graphics/documents/TG_ObjectFrames.h"

#include <cmath>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/SysFormat.h"
#include "base/StringList.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/documents/TG_FrameDataNode.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicEditTools.h"
#include "graphics/pages/TG_PortalData.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"

namespace {

constexpr char kLocationObjectHeader[] = "Quarlo20-LOCOBJ";

// Whether the stream holds a location object: old class id (2 bytes), the identifier's
// length (2 bytes), the identifier.
bool HoldsLocationObject(const TQuarloStream& S) {
  const QByteArray& b = S.Bytes();
  // The identifier has 15 characters and starts at byte 4, so fewer than 19 bytes cannot hold it.
  // The class id and the length in front of it are not compared.
  return b.size() >= 4 + 15 && b.mid(4, 15) == QByteArray(kLocationObjectHeader);
}

// Null while there is no application instance; callers treat that like a missing database.
TGClass_Databases* ApplicationDatabases() {
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  return app ? app->GetDatabases() : nullptr;
}

// "Current: " (message 3134 with an upper-case first letter).
QString CurrentPrefix() {
  QString s = ResStr(3134);
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s + QStringLiteral(": ");
}

}  // namespace

// --- small classes -------------------------------------------------------------------------

QString TGClass_ObjectFrameLinkOptions::GetUserClassName() { return ResStr(8877); }
QString TGClass_SObjectFrameParams::GetUserClassName() { return ResStr(3141); }
QString TGClass_GQFrameQueries::GetUserClassName() { return ResStr(2991); }
// Queries that belong to an embedded layout get no node here.
void TGClass_GQFrameQueries::TreeViewUI_CreateChildNodes() {
  for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(Queries()))
    if (!q->IsInEmbeddedLayout()) TreeViewUI_AddChildClass(q);
}
QString TGClass_SObjectFrameProperties::GetUserClassName() { return ResStr(2494); }
QString TGClass_MObjectFrameParams::GetUserClassName() { return ResStr(3141); }
QString TGClass_MObjectFrameElevation::GetUserClassName() { return ResStr(4241); }
QString TGClass_MObjectFrameProperties::GetUserClassName() { return ResStr(2494); }
QString TGClass_QVC_MFrameStartElevation::GetUserClassName() { return ResStr(4241); }

void TGClass_MObjectFrameParams::InitRuntime() {
  TG_Quarlo::InitRuntime();
  CurrentSelectedObjectINVID.clear();
}

// The selected object is carried over only from a source of the same class; with another source
// the current value stays.
void TGClass_MObjectFrameParams::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* s = QuarloDynCast<TGClass_MObjectFrameParams>(Source)) CurrentSelectedObjectINVID = s->CurrentSelectedObjectINVID;
}

// Puts the properties into the form to be stored. AfterTGStore has to follow, because the
// connection type may be changed here for the time of the save.
void TGClass_SObjectFrameProperties::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  TGClass_SObjectFrameParams* params = GetFrameParams();
  // Remembered before the type is changed below, both for the restore and for the test whether an
  // object is to be embedded.
  OriginalConnectionType = params->ConnectionType();
  auto* frame = ParentAs<TGClass_SObjectFrame>(this);
  TGClass_LoadedQuarloObject* object = frame ? frame->FirstLoadedObject() : nullptr;
  const bool inLayout = frame && frame->IsInLayout();
  const bool data = OriginalConnectionType == QLSCon_Data;
  // A frame in a layout is stored without its binding, and a data frame without an object has
  // nothing to embed, so both are stored as empty. A link outside a layout keeps its type.
  if (inLayout || (data && !object)) params->SetConnectionType(QLSCon_Empty);
  // A new stream is set even when nothing is written to it, so that the object of an earlier save
  // is not stored again.
  SetBorholeData(new TQuarloStream());
  // Only a data connection embeds its object; a link is stored by its params and loaded from the
  // database later.
  if (!inLayout && data && object && object->LoadedObject) object->LoadedObject->SaveQuarloClassToStream(*BorholeData());
}

// Without this step a layout frame would stay unbound in memory after a save.
void TGClass_SObjectFrameProperties::AfterTGStore() {
  GetFrameParams()->SetConnectionType(OriginalConnectionType);
  TG_Quarlo::AfterTGStore();
}

// --- shared frame ------------------------------------------------------------------------

void TGClass_ObjectFrame::InitRuntime() {
  TGClass_GraphicGroup::InitRuntime();
  FObjectsCache = TGClass_QuarloObjectsCache::CreateRoot();
  FObjectsCache->ParentQuarlo = this;
  FFrameQueryHelper = TGClass_GQFrameQuery::CreateRoot();
  FFrameQueryHelper->ParentQuarlo = this;
  FMesData = TGClass_MesdataInvidList::CreateRoot();
  // The key belongs to the engine just replaced. Left in place, it could make the new engine pass
  // for one already prepared.
  FMesDataPrepared.clear();
}

// The helpers go in the reverse order of their creation and before the base class gives up its own
// runtime state.
void TGClass_ObjectFrame::FreeRuntime() {
  FTranslateQuarloObject.reset();
  FMesData.reset();
  FQOMQuery.reset();
  FFrameQueryHelper.reset();
  FObjectsCache.reset();
  TGClass_GraphicGroup::FreeRuntime();
}

TG_Quarlo* TGClass_ObjectFrame::GraphicOwner() const { return ParentAs<TGClass_Graphic>(const_cast<TGClass_ObjectFrame*>(this)); }

TGClass_LoadedQuarloObject* TGClass_ObjectFrame::FirstLoadedObject() const {
  // The cache exists only between InitRuntime and FreeRuntime, so a call outside that time finds
  // no object.
  if (!FObjectsCache) return nullptr;
  const QList<TGClass_LoadedQuarloObject*> objects = FObjectsCache->GetQuarloObjects()->Objects();
  return objects.isEmpty() ? nullptr : objects.first();
}

// With AOpen the list is asked to provide the database, which may open it, throw or change its
// name in the params. Without it only a database that is already open is returned, so plain
// queries such as GetDATA_Database do not open one as a side effect.
TGClass_Database* TGClass_ObjectFrame::DatabaseOf(TGClass_ProjectParams* AParams, bool AOpen) const {
  TGClass_Databases* list = ApplicationDatabases();
  if (!list || !AParams) return nullptr;
  if (AOpen) return list->DatabaseNeeded(AParams, pno_CheckChooseDatabaseName);
  TGClass_Database* db = list->FindDataBase(AParams->PrjDatabaseName());
  return db && db->IsOpen() ? db : nullptr;
}

// Prepares the measurement description once for each pair of database and unit system. Without an
// engine or an open database nothing happens, and a later call tries again.
void TGClass_ObjectFrame::DATA_CheckPrepareGroupMessData() {
  auto* engine = QuarloDynCast<TGClass_MesdataInvidList>(FMesData.get());
  TGClass_Database* db = DATA_Database();
  if (!engine || !db) return;
  const QString unitSystem = INFO_UnitSystem();
  // The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" would otherwise give
  // the same key.
  const QString key = db->DatabaseName() + QChar(u'\n') + unitSystem;
  if (key == FMesDataPrepared && engine->MesDescription()) return;
  engine->InitalizeMeasurementDescription(db->MeasurementDescription(), unitSystem);
  // Stored only after the engine is set up, so an exception on the way does not leave the new key
  // behind.
  FMesDataPrepared = key;
}

// The key is cleared with the data so that the next DATA_CheckPrepareGroupMessData sets the engine
// up again, even for the same database.
void TGClass_ObjectFrame::DATA_UnloadMesData() {
  if (auto* engine = QuarloDynCast<TGClass_MesdataInvidList>(FMesData.get())) engine->UnloadData();
  FMesDataPrepared.clear();
}

// The frame keeps a query object of its own, assigned from the given one, and does not hold the
// caller's pointer. Null or another class leaves the frame without a source query.
void TGClass_ObjectFrame::SetQOMQuery(TG_Quarlo* AQuery) {
  FQOMQuery.reset();
  if (auto* q = QuarloDynCast<TGClass_GQSingleQuery>(AQuery)) {
    FQOMQuery = TGClass_GQSingleQuery::CreateRoot();
    FQOMQuery->AssignClass(q);
  }
}

// Results and external table structures go each time; the parameters go only on request. Callers
// derive that request from the absence of fco_KeepFrameQueryParams.
void TGClass_ObjectFrame::ClearFrameQueryResults(bool ClearFrameQueryParams) {
  FrameQueries()->ClearLoadedResults();
  FFrameQueryHelper->ClearExternalTableStrucs();
  if (ClearFrameQueryParams) FrameQueries()->ClearParams();
}

// Binds the frame to a whole database or project. Nodes that the link options refuse, or of
// another kind, return false before DATA_Clear, so the existing binding stays.
bool TGClass_ObjectFrame::DATA_CheckConnectQOMDB(TG_Quarlo* ANode, bool ClearFrameQueryParams) {
  auto* node = dynamic_cast<IQuarloFrameDataNode*>(ANode);
  if (!node) return false;
  TGClass_ProjectParams* params = node->FrameNodeProjectParams();
  switch (node->FrameNodeKind()) {
    case fdn_Database: {
      if (!LinkOptions()->LinkDatabase()) return false;
      // The objects, cache and source query of an earlier binding go.
      DATA_Clear(ClearFrameQueryParams);
      auto* own = static_cast<TGClass_ProjectParams*>(GetDATA_ProjectParams());
      own->ClearProperties();
      if (params) own->SetPrjDatabaseName(params->PrjDatabaseName());
      // Only a database that is already open marks the frame as connected. For a closed one the
      // name is kept and the answer is still true.
      if (DatabaseOf(own, false)) SetDATA_DatabaseConnected(true);
      return true;
    }
    case fdn_Project: {
      if (!LinkOptions()->LinkProject() || !params) return false;
      DATA_Clear(ClearFrameQueryParams);
      auto* own = static_cast<TGClass_ProjectParams*>(GetDATA_ProjectParams());
      own->AssignClass(params);
      // The project is opened in its database (errors of the database pass on); a node of a
      // database the list does not know has nothing to open.
      if (TGClass_Databases* list = ApplicationDatabases(); list && list->FindDataBase(own->PrjDatabaseName()))
        list->DatabaseProjectNeeded(own, 0);
      SetDATA_ProjectConnected(true);
      return true;
    }
    default:
      return false;
  }
}

// Binds and redraws in one step. Null data means unbind: the frame is cleared and the answer is
// false. The elements are recalculated after a failed bind too, so they do not go on showing the
// data from before.
bool TGClass_ObjectFrame::DATA_ConnectDataClassCalc(TG_Quarlo* ADataClass, TG_Quarlo* AQOMSingleQuery,
                                                   quint8 AConnectOptions) {
  bool result = false;
  if (ADataClass)
    result = DATA_ConnectDataClass(ADataClass, AQOMSingleQuery, AConnectOptions);
  else
    DATA_Clear(!(AConnectOptions & fco_KeepFrameQueryParams));
  DATA_ConnectAndCalcDrawElements();
  return result;
}

void TGClass_ObjectFrame::DATA_ConnectAndCalcDrawElements() {
  DATA_ConnectToDrawElements();
  // The group's calculation: the master is elected anew for the new objects (and with it the
  // frame's depth), the stretched members take the frame's height and the members follow the
  // master. The elements measure with their own context.
  CalcDraw(static_cast<TDeviceContext*>(nullptr));
}

// Both DATA_Clear methods call this last, when cache and params are already empty, so the members
// are set up for a frame without data.
void TGClass_ObjectFrame::DATA_ResetGroupCalculation() {
  FMaxYBaseOffset = 0;
  ResetStartOnDataSequence();
  SetGroupElementParams();
}

// Needs an open database, since GetDATA_Database returns no other, and at least one frame query to
// take the values.
void TGClass_ObjectFrame::DATA_PortalParamsToFrameQueries(TQO_PortalData* APortalData) {
  auto* db = dynamic_cast<TGClass_Database*>(GetDATA_Database());
  if (!APortalData || !db || FrameQueries()->Count() == 0) return;
  FFrameQueryHelper->SetFrameQueriesParams(db, FrameQueries(), &APortalData->PortalQueries);
}

// Follows DATA_CheckConnectQOMDB: once the frame is connected to a database or project, its first
// frame query may supply the objects. A frame without queries keeps the plain connection.
void TGClass_ObjectFrame::DATA_CheckExecuteMasterFrameQuery() {
  if (!GetDATA_DatabaseConnected() && !GetDATA_ProjectConnected()) return;
  if (FrameQueries()->Count() == 0) return;
  if (TGClass_Database* db = DATA_Database()) DATA_ExecuteMasterFrameQuery(db, nullptr);
}

// Finds the frame's objects in one of three ways, tried in this order: the ids that come with the
// request, the first frame query when it defines destination fields, and otherwise just a
// connection to the database.
void TGClass_ObjectFrame::DATA_ExecuteMasterFrameQuery(TGClass_Database* DataBase, TQO_PortalData* PortalData) {
  if (!DataBase) return;
  TQuarloPtr<TGClass_GQQuery> query = TGClass_GQQuery::CreateRoot();
  const std::vector<std::unique_ptr<TQO_PortalQuery>>* portalQueries = PortalData ? &PortalData->PortalQueries : nullptr;
  if (FFrameQueryHelper) FFrameQueryHelper->SetFrameQueriesParams(DataBase, FrameQueries(), portalQueries);
  TGClass_GQSingleQuery* first = FrameQueries()->Count() > 0 ? FrameQueries()->Query(0) : nullptr;
  if (PortalData && !PortalData->ObjectIDs.isEmpty()) {
    // The ids come with the request: a malformed one is refused as the system's error.
    try {
      // A single-object frame takes only the first id: of A, B and C it shows A, while the
      // multi-object frame gets all three.
      if (QuarloDynCast<TGClass_SObjectFrame>(this)) {
        query->MakeResultFromObjectID(DataBase->DatabaseName(), PortalData->ObjectIDs.first(), true);
      } else {
        const TStringList ids(PortalData->ObjectIDs);
        query->MakeResultFromObjectIDs(DataBase->DatabaseName(), ids);
      }
    } catch (const std::runtime_error& e) {
      throw EQuarloError::CreateStr(QString::fromStdString(e.what()));
    }
    // Connecting clears the frame first. The keep flag saves the query parameters set above, which
    // would otherwise be lost before the frame queries use them.
    DATA_ConnectDataClass(query->QueryResult(), nullptr, fco_KeepFrameQueryParams);
  } else if (first && first->TemplateDef()->Dest_Fields_Defined()) {
    // The definition decides the kind of result: with the project and location fields defined the
    // query yields locations, otherwise measuring points.
    query->SetQueryResultType(first->TemplateDef()->Dest_PRJIDLOCID_Defined() ? gqqrt_loc : gqqrt_mes);
    // The query runs on a copy inside the temporary query, so the frame's own list is not
    // executed. The copy is in another list and therefore gets its parameters set once more.
    TGClass_GQSingleQuery* copy = query->SingleQueries()->AddQuery();
    copy->AssignClass(first);
    if (FFrameQueryHelper) FFrameQueryHelper->SetFrameQueriesParams(DataBase, query->SingleQueries(), portalQueries);
    DataBase->QUERY_Execute(query.get(), nullptr, tsqps_DisableDialog, QString(), 0);
    // The result belongs to the temporary query and goes with it at the end of this method, so the
    // frame must take over what it needs during this call. No source query is passed.
    DATA_ConnectDataClass(query->QueryResult(), nullptr, fco_KeepFrameQueryParams);
  } else if (auto* params = static_cast<TGClass_ProjectParams*>(GetDATA_ProjectParams())) {
    params->SetPrjDatabaseName(DataBase->DatabaseName());
    if (DataBase->IsOpen()) SetDATA_DatabaseConnected(true);
  }
}

void TGClass_ObjectFrame::CheckLegendCalcDraw() {
  for (TGClass_GraphicElementar* m : Members()) m->CheckLegendCalcDraw();
}

// A connected project answers first, then the project of the first loaded object. With neither the
// text is empty.
void TGClass_ObjectFrame::GetDATA_ProjectID(QString& AText) {
  AText.clear();
  if (GetDATA_ProjectConnected()) {
    if (auto* params = static_cast<TGClass_ProjectParams*>(GetDATA_ProjectParams())) AText = params->GetPrjID();
  } else if (TGClass_LoadedQuarloObject* first = FirstLoadedObject(); first && first->LoadedObject) {
    AText = first->LoadedObject->ProjectID();
  }
}

void TGClass_ObjectFrame::GetDATA_ObjectIDs(TStringList& AList) { (void)AList; }

// Created at the first request and kept until FreeRuntime, so repeated calls give the same object.
TG_Quarlo* TGClass_ObjectFrame::DATA_GetDBQuarloObject() {
  if (!FTranslateQuarloObject) {
    FTranslateQuarloObject = TGClass_LoadedQuarloObject::CreateRoot();
    FTranslateQuarloObject->ParentQuarlo = this;
    FTranslateQuarloObject->LoadedObject = TGClass_QuarloObject::TranslateSysVars_Create().release();
    // After release() no smart pointer here owns the instance, hence the true.
    // DATA_ConnectDSCalcObject sets false for an object it takes as a plain pointer from its
    // caller.
    FTranslateQuarloObject->HoldQuarloObjectInstance = true;
  }
  return FTranslateQuarloObject.get();
}

void TGClass_ObjectFrame::DATA_AddQueryDataSources(TStringList& AList) { FrameQueries()->GetFrameQueryDataSources(AList); }

// The reserved name is compared without regard to case and before the frame queries are searched.
// It gives null when the frame has no source query.
TG_Quarlo* TGClass_ObjectFrame::DATA_GetSourceQuery(const QString& ASourceName) {
  // "->UTQREP" names the query the frame's objects came from; "-> " and a name, a frame query.
  if (ASourceName.compare(QLatin1String("->UTQREP"), Qt::CaseInsensitive) == 0) return FQOMQuery.get();
  return FrameQueries()->FindByGraphicDataSourceName(ASourceName);
}

void TGClass_SObjectFrame::InitHelp() {
  SetHelpClassID(2472);
  GetBasic()->SetHelpClassID(2474);
  FrameProperties()->SetHelpClassID(2476);
  FrameParams()->SetHelpClassID(2490);
  GroupObjects()->SetHelpClassID(2491);
}

void TGClass_MObjectFrame::InitHelp() {
  SetHelpClassID(2479);
  GetBasic()->SetHelpClassID(2481);
  FrameProperties()->SetHelpClassID(2483);
  FrameProperties()->GetFrameElevation()->SetHelpClassID(7212);
  FrameParams()->SetHelpClassID(2514);
  GroupObjects()->SetHelpClassID(2516);
}

TG_Quarlo* TGClass_ObjectFrame::DATA_TryLoadLocation(const QString& APrjID, qint32 ALocID) {
  if (TGClass_LoadedQuarloObject* found = FObjectsCache->GetQuarloObjects()->FindLQuarloObject(APrjID, ALocID))
    return found;
  // Not loaded yet: from the frame's database into the graphic's cache.
  auto* db = dynamic_cast<TGClass_Database*>(GetDATA_Database());
  // GetDATA_Database gives only an open database; this lookup does not open one, so with a closed
  // database an object that is not cached stays unfound.
  if (!db) return nullptr;
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjID(APrjID);
  params->SetPrjDatabaseName(db->DatabaseName());
  try {
    return FObjectsCache->LoadQuarloObjectToGraphic(GraphicOwner(), *db, *params, ALocID, INFO_UnitSystem());
  } catch (const std::exception& e) {
    // In the primary calculation one object that fails must not stop the whole drawing, so the
    // error is noted on the graphic and the object counts as missing. Outside it the caller gets
    // the exception.
    if (!InPrimaryCalc()) throw;
    INFO_AddGraphicException(e);
    return nullptr;
  }
}

// Looks at the direct items only and does not go down into groups. The frames keep the order of
// the list, and a null list gives an empty one.
QList<TGClass_ObjectFrame*> TopLevelObjectFrames(TGClass_GraphicObjects* AObjects) {
  QList<TGClass_ObjectFrame*> out;
  if (!AObjects) return out;
  for (TG_Quarlo* item : ItemsOf<TG_Quarlo>(AObjects))
    if (auto* f = QuarloDynCast<TGClass_ObjectFrame>(item)) out.append(f);
  return out;
}

// --- single-object frame -----------------------------------------------------------------

void TGClass_SObjectFrame::AfterInitClass() {
  TGClass_ObjectFrame::AfterInitClass();
  GetBasic()->SetIdentKind(QLOT_SObjectFrame);
  GroupObjects()->SortID = 3;
  LoadEmbeddedObject();
}

// Rebuilds the embedded object from the stored stream. An empty stream leaves the cache alone,
// while any other content clears it first, even if it turns out not to be a location object.
void TGClass_SObjectFrame::LoadEmbeddedObject() {
  TQuarloStream* s = FrameProperties()->GetBorholeData();
  if (!s || s->Size() == 0) return;
  FObjectsCache->ClearCache();
  if (!HoldsLocationObject(*s)) return;
  // The object looks up through the frame: a document being read hands its frames to the
  // document it is read for, so the graphic of the moment of reading may be gone later.
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Graphic_Create(this);
  try {
    // Reads through a second stream over the same bytes, so the position of the stored stream is
    // not moved. The header checked above is still part of what is read.
    TQuarloStream in(s->Bytes());
    object->LoadQuarloClassFromStream(in);
  } catch (const EQuarloError&) {
    return;  // a damaged embedded object: the frame has none
  }
  // Up to here the smart pointer owns the object, so a failed read frees it; from here on the
  // cache has it.
  FObjectsCache->AddObjectFrameEmbeddedQuarloObject(object.release());
}

// Replaces the cached object, and null only empties the cache. The object is handed over as in
// LoadEmbeddedObject. The connection type is not touched, so the caller has to set it to match.
void TGClass_SObjectFrame::SetEmbeddedObject(TGClass_QuarloObject* AQuarloObject) {
  FObjectsCache->ClearCache();
  if (AQuarloObject) FObjectsCache->AddObjectFrameEmbeddedQuarloObject(AQuarloObject);
}

// Shows a location in a preview through a new object built from its ids, definitions and
// descriptor, so the given object does not enter the cache. The cache is emptied first, so a false
// answer leaves the frame without an object.
bool TGClass_SObjectFrame::LayerPreview_Bind(TG_Quarlo* AQuarloObject) {
  FObjectsCache->ClearCache();
  auto* location = dynamic_cast<TGClass_QuarloObject*>(AQuarloObject);
  if (!location) return false;
  TQuarloPtr<TGClass_QuarloObject> copy = TGClass_QuarloObject::Graphic_Create(GraphicOwner());
  try {
    copy->RUNTIME_Initialisation(location->ProjectID(), location->ObjectID(), location->QuarloObjectDefinitions(),
                                 location->ObjectDescriptor());
  } catch (const std::exception&) {
    FObjectsCache->ClearCache();
    return false;
  }
  FObjectsCache->AddRuntimeFrameQuarloObject(copy.release());
  // The data type makes later calculations use the cached object; as a link the frame would clear
  // it and load from a database.
  SetConnectionType(QLSCon_Data);
  DATA_ConnectToDrawElements();
  return true;
}

QString TGClass_SObjectFrame::GetUserClassName() {
  const QString name = GetBasic()->ElementName();
  return name.isEmpty() ? ResStr(1032) : name;
}

QString TGClass_SObjectFrame::GetObjName() {
  if (ConnectionType() == QLSCon_Empty) return ResStr(1032);
  return ResStr(1032) + u' ' + FrameParams()->GetProjectParams()->GetPrjID();
}

// The measuring point counts only while an object is loaded, so the icon and the first identifier
// do not refer to a point without its location.
QString TGClass_SObjectFrame::MesPointINVID() const {
  return !FrameParams()->INVID().isEmpty() && FirstLoadedObject() ? FrameParams()->INVID() : QString();
}

qint32 TGClass_SObjectFrame::GetIconImageIndex() {
  const bool mes = !MesPointINVID().isEmpty();
  switch (ConnectionType()) {
    case QLSCon_Data: return mes ? 98 : 97;
    case QLSCon_Link: return mes ? 250 : 249;
    case QLSCon_Project: return 330;
    case QLSCon_Database: return 147;
    default: return 247;
  }
}

// An empty frame has no database, even if its params still carry a name; a closed database gives
// null as well.
TG_Quarlo* TGClass_SObjectFrame::GetDATA_Database() {
  if (ConnectionType() == QLSCon_Empty) return nullptr;
  return DatabaseOf(FrameParams()->GetProjectParams(), false);
}

// The measuring point goes before its location, and GetDATA_ObjectIDs lists only the one chosen
// here.
void TGClass_SObjectFrame::GetDATA_FirstObjectINVID(QString& AText) {
  AText = MesPointINVID();
  if (AText.isEmpty())
    if (TGClass_LoadedQuarloObject* o = FirstLoadedObject()) AText = o->ObjectINVID();
}

void TGClass_SObjectFrame::GetDATA_ObjectIDs(TStringList& AList) {
  QString id;
  GetDATA_FirstObjectINVID(id);
  if (!id.isEmpty()) AList.Add(id);
}

// The index is ignored because the frame shows one object. Without a loaded object the type is
// location and both identifiers are empty.
void TGClass_SObjectFrame::GetDATA_ObjectInfo(qint32 AIndex, qint32& AObjectType, QString& AINVID,
                                             QString& AMesPointINVID) {
  (void)AIndex;
  AObjectType = tmofot_location;
  AINVID.clear();
  AMesPointINVID.clear();
  TGClass_LoadedQuarloObject* o = FirstLoadedObject();
  if (!o) return;
  if (!FrameParams()->INVID().isEmpty()) {
    AObjectType = tmofot_mespoint;
    AINVID = AMesPointINVID = FrameParams()->INVID();
  } else {
    AINVID = o->ObjectINVID();
  }
}

QString TGClass_SObjectFrame::DATA_GetObjectName(qint32 AIndex) {
  (void)AIndex;
  TGClass_LoadedQuarloObject* o = FirstLoadedObject();
  return o && o->LoadedObject ? o->LoadedObject->GENDATA_GetLongName() : ResStr(1059);
}

QString TGClass_SObjectFrame::DATA_GetMessPointNameHint(qint32 ADataSourceType, qint32 AObjectIndex,
                                                        qint32 AMesPointIndex) {
  (void)AObjectIndex;
  TGClass_LoadedQuarloObject* o = FirstLoadedObject();
  const QString name = o && o->LoadedObject
                           ? o->LoadedObject->INVID_GetLongNameByDataSourcePosition(ADataSourceType, AMesPointIndex)
                           : QString();
  return CurrentPrefix() + (name.isEmpty() ? ResStr(1059) : name);
}

// Loads one location and records it as the frame's link. A database unknown to the list gives
// false before anything is changed; errors of the load pass on to the caller.
bool TGClass_SObjectFrame::BindLocation(TGClass_ProjectParams* AParams, qint32 ALocationID) {
  TGClass_Databases* list = ApplicationDatabases();
  TGClass_Database* db = list && AParams ? list->FindDataBase(AParams->PrjDatabaseName()) : nullptr;
  if (!db) return false;
  FrameParams()->GetProjectParams()->AssignClass(AParams);
  // Loading comes before the change of type, so if it throws after a DATA_Clear the frame is still
  // marked empty and not as a link.
  FObjectsCache->LoadQuarloObjectToGraphic(GraphicOwner(), *db, *AParams, ALocationID, INFO_UnitSystem());
  SetConnectionType(QLSCon_Link);
  FrameParams()->SetLocationID(qint16(ALocationID));
  return true;
}

bool TGClass_SObjectFrame::DATA_ConnectDataClass(TG_Quarlo* ADataClass, TG_Quarlo* AQOMSingleQuery,
                                                 quint8 AConnectOptions) {
  // A node the link options refuse leaves the frame as it was: only a drop that binds
  // clears it first.
  if (auto* node = dynamic_cast<IQuarloFrameDataNode*>(ADataClass)) {
    const TFrameDataNodeKind kind = node->FrameNodeKind();
    if (kind == fdn_Database || kind == fdn_Project) {
      const bool allowed = kind == fdn_Database ? LinkOptions()->LinkDatabase()
                                                : LinkOptions()->LinkProject() && node->FrameNodeProjectParams();
      if (!allowed) return false;
      // The call clears the old binding itself. The query that follows needs the connection made
      // here and may replace it with a link to the object it finds.
      DATA_CheckConnectQOMDB(ADataClass, !(AConnectOptions & fco_KeepFrameQueryParams));
      DATA_CheckExecuteMasterFrameQuery();
      return true;
    }
    // Other kinds of node, and object nodes without project params, are refused here, before the
    // clear below.
    if ((kind != fdn_Object && kind != fdn_MesPoint) || !node->FrameNodeProjectParams()) return false;
    DATA_Clear(!(AConnectOptions & fco_KeepFrameQueryParams));
    if (kind == fdn_MesPoint) FrameParams()->SetINVID(node->FrameNodeINVID());
    SetQOMQuery(node->FrameNodeParentSingleQuery());
    // The identifier is set aside and written again after the bind, so the measuring point holds
    // whatever BindLocation does to the params.
    const QString invid = FrameParams()->INVID();
    const bool bound = BindLocation(node->FrameNodeProjectParams(), node->FrameNodeLocationID());
    if (bound) FrameParams()->SetINVID(invid);
    return bound;
  }
  // From here the data is not a node, and the frame is cleared before it is examined: null or
  // unsuitable data gives false and leaves the frame empty.
  DATA_Clear(!(AConnectOptions & fco_KeepFrameQueryParams));
  TGClass_GQResult* result = QuarloDynCast<TGClass_GQResult>(ADataClass);
  TGClass_GQResultObject* object = nullptr;
  if (result) {
    // Of a whole result only the first object is shown. A single result object is accepted too,
    // but needs its parent result, because the project params that name the database are listed
    // there.
    object = result->Objects()->Object(0);
  } else if ((object = QuarloDynCast<TGClass_GQResultObject>(ADataClass))) {
    result = ParentAs<TGClass_GQResult>(object);
  }
  if (!result || !object) return false;
  TGClass_ProjectParams* params = result->Projects()->FindProjectParams(object->PRJID());
  if (!params) return false;
  qint32 location = 0;
  // An object whose location number cannot be read counts as not bindable, and the error does not
  // reach the caller.
  try {
    location = object->LocationID();
  } catch (const EQuarloError&) {
    return false;
  }
  if (!BindLocation(params, location)) return false;
  if (object->ObjectType() == tmofot_mespoint) FrameParams()->SetINVID(object->INVID());
  if (AQOMSingleQuery) SetQOMQuery(AQOMSingleQuery);
  return true;
}

// Takes away the binding, its objects and the source query. The definitions of the frame queries
// stay; only their results go, and their parameters on request.
void TGClass_SObjectFrame::DATA_Clear(bool ClearFrameQueryParams) {
  FrameParams()->GetProjectParams()->ClearProperties();
  SetConnectionType(QLSCon_Empty);
  FrameParams()->SetINVID(QString());
  FObjectsCache->ClearCache();
  DATA_UnloadMesData();
  FQOMQuery.reset();
  ClearFrameQueryResults(ClearFrameQueryParams);
  DATA_ResetGroupCalculation();
}

// Hands the current data to the members. The measurement description is prepared before the
// members get their parameters, and the greatest offset is worked out after them. The multi-object
// frame keeps the same order.
void TGClass_SObjectFrame::DATA_ConnectToDrawElements() {
  FMaxYBaseOffset = 0;
  ResetStartOnDataSequence();
  CALC_CheckScaleField();
  DATA_CheckPrepareGroupMessData();
  SetGroupElementParams();
  CALC_MaxYBaseOffset();
  // A frame bound to a whole database shows the layout's geothermal search, when it has one.
  if (ConnectionType() == QLSCon_Database)
    if (auto* graphic = dynamic_cast<TGClass_Graphic*>(GraphicOwner())) graphic->VIRA_CalculateGeothermicFrame();
}

// Loads the linked location again; a location number of 0 means there is none to load.
void TGClass_SObjectFrame::DATA_ObjectsChanged() {
  FObjectsCache->ClearCache();
  try {
    if (FrameParams()->LocationID() != 0) {
      TGClass_Databases* list = ApplicationDatabases();
      TGClass_ProjectParams* params = FrameParams()->GetProjectParams();
      if (TGClass_Database* db = list ? list->DataBaseNeed(params->PrjDatabaseName()) : nullptr)
        FObjectsCache->LoadQuarloObjectToGraphic(GraphicOwner(), *db, *params, FrameParams()->LocationID(),
                                                 INFO_UnitSystem());
    }
  } catch (...) {
    // The cache is already empty at this point, so the elements are recalculated without data
    // before the error goes on to the caller. Otherwise they would still show the object that was
    // dropped.
    DATA_ConnectAndCalcDrawElements();
    throw;
  }
  DATA_ConnectAndCalcDrawElements();
}

// Only a link loads its object again. For the other types the cache is left alone, which matters
// for an embedded object that has no database to come back from.
void TGClass_SObjectFrame::DATA_Refresh(bool ClearFrameQueryParams) {
  DATA_UnloadMesData();
  FrameQueries()->ClearLoadedResults();
  if (ClearFrameQueryParams) FrameQueries()->ClearParams();
  DOCUMENTS_ClearDocumentsCache();
  if (ConnectionType() == QLSCon_Link)
    DATA_ObjectsChanged();
  else
    DATA_ConnectAndCalcDrawElements();
}

// Restores the frame's data from its params in the primary calculation; in other passes it only
// goes on to the element's own drawing. Load errors are noted on the graphic, and the members are
// connected all the same.
void TGClass_SObjectFrame::CalcDraw() {
  if (InPrimaryCalc()) {
    // A frame in a layout shows no object of its own. With the type empty, the switch below loads
    // nothing.
    if (IsInLayout()) SetConnectionType(QLSCon_Empty);
    switch (ConnectionType()) {
      case QLSCon_Data:
        if (TGClass_LoadedQuarloObject* o = FirstLoadedObject()) {
          try {
            if (o->LoadedObject) {
              // The definitions that came with the embedded object are cached first, before the
              // object is prepared and its dictionaries are loaded.
              FObjectsCache->CacheFrameEmbeddedObjectTypeDefinitions(*o->LoadedObject);
              o->LoadedObject->RUNTIME_Prepare();
              if (const TGClass_ObjectTypeDefinitions* defs = o->LoadedObject->QuarloObjectDefinitions())
                defs->LoadObjectTypeDictionaries(o->LoadedObject->ObjectDescriptor(), dilopt_CheckObjectTypeInstalled,
                                                 TLTO_TabSet(), TLTO_TabSet(), nullptr);
            }
          } catch (const std::exception& e) {
            INFO_AddGraphicException(e);
          }
        } else {
          // A data connection without an object cannot be filled from anywhere, so the frame
          // becomes empty.
          SetConnectionType(QLSCon_Empty);
        }
        break;
      case QLSCon_Link:
        // Emptied before the load, so that after an error the frame shows no object instead of an
        // outdated one.
        FObjectsCache->ClearCache();
        try {
          TGClass_ProjectParams* params = FrameParams()->GetProjectParams();
          TGClass_Database* db = DatabaseOf(params, true);
          // Opening can leave another database name in the params. The graphic is told, since the
          // stored link no longer matches.
          if (params->DatabaseNameChanged) SetGraphBad();
          if (db)
            FObjectsCache->LoadQuarloObjectToGraphic(GraphicOwner(), *db, *params, FrameParams()->LocationID(),
                                                     INFO_UnitSystem());
        } catch (const std::exception& e) {
          INFO_AddGraphicException(e);
        }
        break;
      case QLSCon_Project:
      case QLSCon_Database:
        FObjectsCache->ClearCache();
        DATA_TryOpenDataConnection(FrameParams()->GetProjectParams());
        break;
      default:
        break;
    }
    DATA_ConnectToDrawElements();
  }
  // The call names the elementary class and not the direct base, so a CalcDraw of the frame or
  // group class in between does not run here.
  TGClass_GraphicElementar::CalcDraw();
}

// Redirects the stored link when a document moves to another database or project. Empty and data
// frames have no link and are left out. Without a source or target project id only the database
// name changes.
void TGClass_SObjectFrame::ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) {
  auto* info = QuarloDynCast<TGClass_DocumentLinksChangeInfo>(ChangeInfo);
  const TQL_SFrameConType type = ConnectionType();
  if (!info || (type != QLSCon_Link && type != QLSCon_Project && type != QLSCon_Database)) return;
  TGClass_ProjectParams* params = FrameParams()->GetProjectParams();
  if (info->SrcProjectID().isEmpty() || info->DstProjectID().isEmpty()) {
    params->SetPrjDatabaseName(info->DstDatabasename());
    return;
  }
  if (params->GetPrjID() != info->SrcProjectID()) return;
  if (TGClass_Databases* list = ApplicationDatabases()) {
    list->ChangeProjectParams(info->DstDatabasename(), info->DstProjectID(), params);
  } else {
    params->SetPrjDatabaseName(info->DstDatabasename());
    params->SetPrjID(info->DstProjectID());
  }
  // The identifier begins with project and location, so it has to change together with the params
  // or it would still point at the old place.
  const QString invid = FrameParams()->INVID();
  // A source id of -1 means that no particular object moves. If this frame's location does move,
  // target project XYZ and object 7 give XYZ0007 plus the old record part. In the other case only
  // the project part is exchanged.
  if (info->SrcObjectID() != -1 && info->SrcObjectID() == FrameParams()->LocationID()) {
    FrameParams()->SetLocationID(qint16(info->DstObjectID()));
    if (!invid.isEmpty())
      FrameParams()->SetINVID(info->DstProjectID() + QStringLiteral("%1").arg(info->DstObjectID(), 4, 10, QChar(u'0')) +
                              InvidRecordPart(invid));
  } else if (!invid.isEmpty()) {
    FrameParams()->SetINVID(info->DstProjectID() + InvidAfterProject(invid));
  }
}

// Links the frame to an object the caller already has, without loading it. The params are filled
// as for a normal link, so a later primary calculation can load the same location from the
// database.
void TGClass_SObjectFrame::DATA_ConnectDSCalcObject(const QString& ADatabaseName, TGClass_QuarloObject* AQuarloObject) {
  DATA_Clear(true);
  SetConnectionType(QLSCon_Link);
  FrameParams()->GetProjectParams()->SetPrjDatabaseName(ADatabaseName);
  if (AQuarloObject) {
    FrameParams()->GetProjectParams()->SetPrjID(AQuarloObject->ProjectID());
    FrameParams()->SetLocationID(qint16(AQuarloObject->ObjectID()));
    TGClass_LoadedQuarloObject* item = FObjectsCache->AddDatabaseQuarloObject(AQuarloObject, 0);
    item->HoldQuarloObjectInstance = false;
  }
  DATA_ConnectAndCalcDrawElements();
}

// Only a link counts: an embedded object with the same project and location gives false.
bool TGClass_SObjectFrame::DATA_HasConnectedObject(const QString& AProjectID, qint32 AObjectID) {
  return ConnectionType() == QLSCon_Link && FrameParams()->GetProjectParams()->GetPrjID() == AProjectID &&
         FrameParams()->LocationID() == AObjectID;
}

// Elevation and paper position come from the frame's master element. Without a loaded object or a
// master the answer is false and the outputs keep their values.
bool TGClass_SObjectFrame::DATA_GetElevationInfo(double& Elevation, qint32& PaperYStart) {
  TGClass_GraphicElementar* master = FirstLoadedObject() ? CALC_GetFrameMaster() : nullptr;
  if (!master) return false;
  Elevation = master->DATA_GetElevation();
  PaperYStart = master->GetBasic()->BeginPY();
  return true;
}

// Answers from the params alone, so an object need not be loaded. A project id is enough for true.
bool TGClass_SObjectFrame::DATA_GetSectionLocation(QString& AProjectID, qint32& ALocationID) {
  AProjectID = FrameParams()->GetProjectParams()->GetPrjID();
  ALocationID = FrameParams()->LocationID();
  return !AProjectID.isEmpty();
}

// --- multi-object frame ------------------------------------------------------------------

void TGClass_MObjectFrame::AfterInitClass() {
  TGClass_ObjectFrame::AfterInitClass();
  GetBasic()->SetIdentKind(QLOT_MObjectFrame);
  GroupObjects()->SortID = 3;
}

QString TGClass_MObjectFrame::GetUserClassName() {
  const QString name = GetBasic()->ElementName();
  return name.isEmpty() ? ResStr(2998) : name;
}

QString TGClass_MObjectFrame::GetObjName() { return ResStr(2998); }

// Objects go before the connection type: only locations give 126, only measuring points 158, a
// mixture 240. The type decides when the list is empty.
qint32 TGClass_MObjectFrame::GetIconImageIndex() {
  TGClass_GQResultObjects* objects = FrameElements()->Objects();
  if (objects->Count() > 0) return objects->OnlyLocations() ? 126 : objects->OnlyMesPoints() ? 158 : 240;
  return ConnectionType() == QLMCon_Project ? 330 : ConnectionType() == QLMCon_Database ? 147 : 248;
}

// In a layout the frame is stored without objects and project. The params are copied aside before
// anything is cleared, because AfterTGStore restores them from that copy.
void TGClass_MObjectFrame::BeforeTGStore() {
  TGClass_ObjectFrame::BeforeTGStore();
  if (!IsInLayout()) return;
  OriginalFrameParams = TGClass_MObjectFrameParams::CreateRoot();
  OriginalFrameParams->AssignClass(FrameParams());
  FrameElements()->Clear();
  FrameParams()->GetProjectParams()->ClearProperties();
  FrameParams()->SetConnectionType(QLMCon_ResultObjects);
}

void TGClass_MObjectFrame::AfterTGStore() {
  // The copy exists only after a save in a layout, so its presence tells whether there is anything
  // to restore. It is dropped afterwards so that a later save does not bring back old params.
  if (OriginalFrameParams) {
    FrameParams()->AssignClass(OriginalFrameParams.get());
    OriginalFrameParams.reset();
  }
  TGClass_ObjectFrame::AfterTGStore();
}

// Result objects can come from several projects, so the database is that of the first loaded
// object. As long as none is loaded, such a frame has no database.
TG_Quarlo* TGClass_MObjectFrame::GetDATA_Database() {
  TGClass_ProjectParams* params = nullptr;
  if (ConnectionType() != QLMCon_ResultObjects) {
    params = FrameParams()->GetProjectParams();
  } else if (TGClass_LoadedQuarloObject* o = FirstLoadedObject()) {
    params = FrameElements()->Projects()->FindProjectParams(o->ObjectPrjID());
  }
  return DatabaseOf(params, false);
}

void TGClass_MObjectFrame::GetDATA_FirstObjectINVID(QString& AText) {
  TGClass_GQResultObject* o = FrameElements()->Objects()->Object(0);
  AText = o ? o->ObjectIdent() : QString();
}

void TGClass_MObjectFrame::GetDATA_ObjectIDs(TStringList& AList) { FrameElements()->Objects()->GetObjectIDs(AList); }

void TGClass_MObjectFrame::GetDATA_ObjectInfo(qint32 AIndex, qint32& AObjectType, QString& AINVID,
                                             QString& AMesPointINVID) {
  AObjectType = tmofot_location;
  AINVID.clear();
  AMesPointINVID.clear();
  // The object is loaded if need be. A result that is not null also proves that the list has an
  // entry at this index, so the entry is used below without a check.
  TGClass_LoadedQuarloObject* loaded = DATA_NeedFrameObject(AIndex);
  if (!loaded) return;
  TGClass_GQResultObject* o = FrameElements()->Objects()->Object(AIndex);
  AObjectType = o->ObjectType();
  if (o->ObjectType() == tmofot_mespoint)
    AINVID = AMesPointINVID = o->ObjectIdent();
  else
    AINVID = loaded->ObjectINVID();
}

// Numbers here start at 1, with 0 kept for a text of its own: 3 reads entry 2 of the list.
// GetDATA_ObjectInfo, in contrast, counts from 0.
QString TGClass_MObjectFrame::DATA_GetObjectName(qint32 AIndex) {
  if (AIndex == 0) return ResStr(3317);
  TGClass_GQResultObject* o = AIndex > 0 ? FrameElements()->Objects()->Object(AIndex - 1) : nullptr;
  return o ? o->VisName() : ResStr(1059);
}

QString TGClass_MObjectFrame::DATA_GetMessPointNameHint(qint32 ADataSourceType, qint32 AObjectIndex,
                                                        qint32 AMesPointIndex) {
  TGClass_GQResultObject* o = AObjectIndex > 0 ? FrameElements()->Objects()->Object(AObjectIndex - 1) : nullptr;
  if (!o) return CurrentPrefix() + ResStr(1059);
  QString text = CurrentPrefix() + o->VisName();
  // Only looks in the cache and loads nothing for a hint. If the object is not there, the text
  // ends after its name.
  TGClass_LoadedQuarloObject* loaded = FObjectsCache->GetQuarloObjects()->FindLQuarloObject(o->ObjectIdent());
  if (loaded && loaded->LoadedObject)
    text += QStringLiteral(" - ") +
            loaded->LoadedObject->INVID_GetLongNameByDataSourcePosition(ADataSourceType, AMesPointIndex);
  return text;
}

// Gives the object at a zero-based index, from the cache or loaded on demand. An index outside the
// list, a missing project or no database gives null.
TGClass_LoadedQuarloObject* TGClass_MObjectFrame::DATA_NeedFrameObject(qint32 AIndex) {
  TGClass_GQResultObject* o = FrameElements()->Objects()->Object(AIndex);
  if (AIndex < 0 || !o) return nullptr;
  if (TGClass_LoadedQuarloObject* found = FObjectsCache->GetQuarloObjects()->FindLQuarloObject(o->ObjectIdent()))
    return found;
  TGClass_ProjectParams* params = FrameElements()->Projects()->FindProjectParams(o->PRJID());
  if (!params) return nullptr;
  try {
    TGClass_Database* db = DatabaseOf(params, true);
    if (params->DatabaseNameChanged) SetGraphBad();
    if (!db) return nullptr;
    return FObjectsCache->LoadQuarloObjectToGraphic(GraphicOwner(), *db, *params, o->LocationID(), INFO_UnitSystem());
  } catch (const std::exception& e) {
    // Errors stop the caller only outside the primary calculation; inside it they are noted and
    // the other objects can still be shown.
    if (!InPrimaryCalc()) throw;
    INFO_AddGraphicException(e);
    return nullptr;
  }
}

// Finds the highest elevation among the objects the members use, loading them as needed. True
// means only that alignment applies; whether a value was found is kept in ElevationFound.
bool TGClass_MObjectFrame::CalcFrameElevation(double& Elevation) {
  Elevation = 0;
  ElevationFound = false;
  const qint32 count = FrameElements()->Objects()->Count();
  if (count == 0 || !FrameElevation()->AlignElevation()) return false;
  TStringList used;
  for (TGClass_GraphicElementar* m : Members()) m->MFrameGetUsedObjects(used);
  QList<qint32> indexes;
  bool all = false;
  for (int i = 0; i < used.Count(); ++i) {
    bool ok = false;
    const qint32 n = used.Strings(i).toInt(&ok);
    if (!ok) continue;
    if (n == 0) all = true;
    // The members name objects from 1 on, with 0 for all of them, while the list counts from 0:
    // "2" and "5" become 1 and 4. Text that is not a number is skipped.
    indexes.append(n - 1);
  }
  if (all) {
    // The list is built anew, which also removes the -1 that came from the 0 and any repeated
    // entries. With four objects it becomes 0 to 3.
    indexes.clear();
    for (qint32 i = 0; i < count; ++i) indexes.append(i);
  }
  // The start lies far below real elevations, so that negative ones count too: of -12.5 and -3 the
  // result is -3. Starting at 0 would miss both.
  Elevation = -1.7e38;
  for (qint32 i : indexes) {
    TGClass_LoadedQuarloObject* o = DATA_NeedFrameObject(i);
    if (o && o->Elevation() > Elevation) {
      Elevation = o->Elevation();
      ElevationFound = true;
    }
  }
  if (!ElevationFound) Elevation = 0;
  return true;
}

// A start elevation set by the user goes before the calculated one and needs no loaded object.
// Otherwise the value of the last DATA_ConnectToDrawElements is used, and the answer is false if
// no elevation was found.
bool TGClass_MObjectFrame::DATA_MFrameUseElevation(double& AMaxElevation) {
  TGClass_MObjectFrameElevation* e = FrameElevation();
  if (!e->AlignElevation()) return false;
  if (e->UserStartElevation()) {
    AMaxElevation = e->StartElevation();
    return true;
  }
  AMaxElevation = MaxElevation;
  return ElevationFound;
}

bool TGClass_MObjectFrame::CheckFrameElevationChange() {
  double elevation = 0;
  if (!CalcFrameElevation(elevation)) return false;
  // Compared with a tolerance, so rounding alone does not start a recalculation.
  // DATA_ObjectsChanged stores the new value in MaxElevation, and the next call finds no change.
  if (SameValue(elevation, MaxElevation)) return false;
  DATA_ObjectsChanged();
  return true;
}

// Binds a node or a query result, or adds a node's objects to those already shown when
// fco_AddObjects is set.
bool TGClass_MObjectFrame::DATA_ConnectDataClass(TG_Quarlo* ADataClass, TG_Quarlo* AQOMSingleQuery,
                                                 quint8 AConnectOptions) {
  const bool adding = AConnectOptions & fco_AddObjects;
  if (auto* node = dynamic_cast<IQuarloFrameDataNode*>(ADataClass)) {
    const TFrameDataNodeKind kind = node->FrameNodeKind();
    const bool dbAllowed = (kind == fdn_Database && LinkOptions()->LinkDatabase()) ||
                           (kind == fdn_Project && LinkOptions()->LinkProject() && node->FrameNodeProjectParams());
    // Unlike in the single-object frame, the clear comes before it is known whether the node has
    // any objects, so a refused node leaves the frame empty.
    if (!adding) DATA_Clear(!(AConnectOptions & fco_KeepFrameQueryParams));
    // While adding, a database or project node does not become a connection, since that would
    // clear the frame. It contributes its objects like other nodes, as it also does when the link
    // options forbid the connection.
    if (adding || !dbAllowed) {
      const bool answer = node->FrameNodeAddObjectsToQueryResult(FrameElements(), adding);
      // After adding, the objects no longer come from one query, so the earlier source query is
      // left as it is.
      if (!adding) SetQOMQuery(node->FrameNodeParentSingleQuery());
      return answer;
    }
    DATA_CheckConnectQOMDB(ADataClass, !(AConnectOptions & fco_KeepFrameQueryParams));
    DATA_CheckExecuteMasterFrameQuery();
    return true;
  }
  if (!adding) DATA_Clear(!(AConnectOptions & fco_KeepFrameQueryParams));
  auto* result = QuarloDynCast<TGClass_GQResult>(ADataClass);
  if (!result || result->Objects()->Count() == 0) return false;
  FrameElements()->AssignClass(result);
  // The list was replaced as a whole, so its index has to be told before objects are looked up in
  // it.
  FrameElements()->Objects()->IndexChanged();
  if (AQOMSingleQuery) SetQOMQuery(AQOMSingleQuery);
  return true;
}

void TGClass_MObjectFrame::DATA_Clear(bool ClearFrameQueryParams) {
  DATA_UnloadMesData();
  FObjectsCache->ClearCache();
  FrameElements()->Clear();
  FrameParams()->CurrentSelectedObjectINVID.clear();
  FQOMQuery.reset();
  ClearFrameQueryResults(ClearFrameQueryParams);
  // A cleared frame is one of result objects with an empty list; there is no separate empty type
  // as in the single-object frame.
  FrameParams()->SetConnectionType(QLMCon_ResultObjects);
  DATA_ResetGroupCalculation();
}

void TGClass_MObjectFrame::DATA_ConnectToDrawElements() {
  if (FrameElements()->Objects()->Count() > 0) {
    // The first object is loaded before the rest, because GetDATA_Database takes the database of
    // result objects from the first loaded one. Without it the measurement description below could
    // find no database.
    DATA_NeedFrameObject(0);
    double elevation = 0;
    CalcFrameElevation(elevation);
    MaxElevation = elevation;
  }
  FMaxYBaseOffset = 0;
  ResetStartOnDataSequence();
  CALC_CheckScaleField();
  DATA_CheckPrepareGroupMessData();
  SetGroupElementParams();
  CALC_MaxYBaseOffset();
}

// Keeps the cache, so objects already loaded are used again. DATA_Refresh is the way to have them
// read anew.
void TGClass_MObjectFrame::DATA_ObjectsChanged() {
  FrameElements()->DeleteUnUsedProjects();
  DATA_ConnectAndCalcDrawElements();
}

void TGClass_MObjectFrame::DATA_Refresh(bool ClearFrameQueryParams) {
  DATA_UnloadMesData();
  // The objects come back one by one through DATA_NeedFrameObject when the members are connected
  // again.
  FObjectsCache->ClearCache();
  FrameQueries()->ClearLoadedResults();
  if (ClearFrameQueryParams) FrameQueries()->ClearParams();
  DOCUMENTS_ClearDocumentsCache();
  DATA_ObjectsChanged();
}

// In a layout the frame is emptied first. An error while opening the connection is noted on the
// graphic and skips connecting the members, but the element's own calculation below still runs.
void TGClass_MObjectFrame::CalcDraw() {
  if (InPrimaryCalc()) {
    try {
      if (IsInLayout()) DATA_Clear(true);
      if (ConnectionType() == QLMCon_Project || ConnectionType() == QLMCon_Database)
        DATA_TryOpenDataConnection(FrameParams()->GetProjectParams());
      DATA_ConnectToDrawElements();
    } catch (const std::exception& e) {
      INFO_AddGraphicException(e);
    }
  }
  TGClass_GraphicElementar::CalcDraw();
}

// Moves the listed projects and objects to another database or project. Without a source or target
// project id, all listed projects just get the new database name.
void TGClass_MObjectFrame::ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) {
  auto* info = QuarloDynCast<TGClass_DocumentLinksChangeInfo>(ChangeInfo);
  if (!info) return;
  const QList<TGClass_ProjectParams*> projects = FrameElements()->Projects()->Projects();
  if (info->SrcProjectID().isEmpty() || info->DstProjectID().isEmpty()) {
    for (TGClass_ProjectParams* p : projects) p->SetPrjDatabaseName(info->DstDatabasename());
    return;
  }
  TGClass_Databases* list = ApplicationDatabases();
  for (TGClass_ProjectParams* p : projects) {
    if (p->GetPrjID() != info->SrcProjectID()) continue;
    if (list) {
      list->ChangeProjectParams(info->DstDatabasename(), info->DstProjectID(), p);
    } else {
      p->SetPrjDatabaseName(info->DstDatabasename());
      p->SetPrjID(info->DstProjectID());
    }
  }
  TGClass_GQResultObjects* objects = FrameElements()->Objects();
  for (int i = 0; i < objects->Count(); ++i) {
    TGClass_GQResultObject* o = objects->Object(i);
    // Only the project part is exchanged: with AAA moved to BBB, AAA0012 becomes BBB0012. Objects
    // of other projects keep their identifiers.
    if (o->PRJID() == info->SrcProjectID()) o->SetObjectIdent(info->DstProjectID() + InvidAfterProject(o->ObjectIdent()));
  }
  // The identifiers changed in place, so the index is renewed once after the loop and not for each
  // object.
  objects->IndexChanged();
}

// The base class is asked first. The frame takes the start elevation selector only while that
// elevation can be set, and the two methods below test the same condition.
TG_Quarlo* TGClass_MObjectFrame::QView_IAmQVClassHandler(TG_Quarlo* Config) {
  if (TG_Quarlo* h = TGClass_ObjectFrame::QView_IAmQVClassHandler(Config)) return h;
  if (QuarloDynCast<TGClass_QVC_MFrameStartElevation>(Config) && FrameElevation()->CanSetStartElevation()) return this;
  return nullptr;
}

// Fills the selector with the current start elevation before it is shown; QView_DoPropChange takes
// the changed value back.
bool TGClass_MObjectFrame::QView_PrepareConfigClass(TG_Quarlo* Config) {
  if (TGClass_ObjectFrame::QView_PrepareConfigClass(Config)) return true;
  auto* selector = QuarloDynCast<TGClass_QVC_MFrameStartElevation>(Config);
  if (!selector || !FrameElevation()->CanSetStartElevation()) return false;
  selector->SetStartElevation(FrameElevation()->StartElevation());
  return true;
}

void TGClass_MObjectFrame::QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) {
  TGClass_ObjectFrame::QView_DoPropChange(Config, TheAction);
  auto* selector = QuarloDynCast<TGClass_QVC_MFrameStartElevation>(Config);
  if (!selector || !FrameElevation()->CanSetStartElevation()) return;
  FrameElevation()->SetStartElevation(selector->StartElevation());
  // The start elevation reaches the members through DATA_MFrameUseElevation, so they have to be
  // recalculated for the new value to show.
  DATA_ObjectsChanged();
}
