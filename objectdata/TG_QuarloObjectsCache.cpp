// The objects cache: loaded objects, their look-up, and the sharing of their definitions.
#include "objectdata/TG_QuarloObjectsCache.h"

#include <algorithm>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_LinkIdents.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_QuarloObjectTypeOf.h"
#include "project/TG_Database.h"

namespace {

TQuarloObjectLoader& Loader() {
  static TQuarloObjectLoader loader;
  return loader;
}

// The data-sequence data tables are loaded on demand.
constexpr int DataSequenceTableType = 11;

// Through the object data access, unless a test has put a loader of its own in place.
void Load(TGClass_Database& ADatabase, TGClass_QuarloObject& AObject, const TQuarloObjectLoadRequest& ARequest) {
  if (Loader()) {
    Loader()(ADatabase, AObject, ARequest);
    return;
  }
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  TObjectLoadOptionSet options = 0;
  if (ARequest.RemoveParameterViews) options |= TObjectLoadOptionSet(1u << oblopt_bit_RemoveParameterViews);
  access->OBJECT_LoadData(ADatabase, AObject, ARequest.ProjectID, ARequest.ObjectID, ARequest.LoadTables,
                          ARequest.SkipTables, options, ARequest.UnitSystem);
}

}  // namespace

void SetQuarloObjectLoader(TQuarloObjectLoader ALoader) { Loader() = std::move(ALoader); }

// --- one loaded object --------------------------------------------------------------------------

void TGClass_LoadedQuarloObject::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FLinkFounded = false;
  LoadedObject = nullptr;
  HoldQuarloObjectInstance = true;
}

void TGClass_LoadedQuarloObject::FreeRuntime() {
  if (HoldQuarloObjectInstance && LoadedObject) LoadedObject->Free();
  LoadedObject = nullptr;
  TG_Quarlo::FreeRuntime();
}

QString TGClass_LoadedQuarloObject::GetUserClassName() {
  if (!LoadedObject) return QString();
  return LoadedObject->QOMClassName.isEmpty() ? LoadedObject->GENDATA_GetLongName() : LoadedObject->QOMClassName;
}

qint32 TGClass_LoadedQuarloObject::GetLanguageID() {
  return LoadedObject ? LoadedObject->GetLanguageID() : TG_Quarlo::GetLanguageID();
}

QString TGClass_LoadedQuarloObject::ObjectDescriptor() const {
  return LoadedObject ? LoadedObject->ObjectDescriptor() : QString();
}

double TGClass_LoadedQuarloObject::Elevation() const { return LoadedObject ? LoadedObject->GENDATA_GetElevation() : 0; }

QString TGClass_LoadedQuarloObject::ObjectINVID() const {
  return LoadedObject ? LoadedObject->INVID_GetLocationINVID() : QString();
}

QString TGClass_LoadedQuarloObject::ObjectPrjID() const {
  return LoadedObject ? LoadedObject->Params()->ProjectID() : QString();
}

TGClass_ObjectTypeDefinitions* TGClass_LoadedQuarloObject::QuarloObjectDefinitions() const {
  return LoadedObject ? LoadedObject->QuarloObjectDefinitions() : nullptr;
}

bool TGClass_LoadedQuarloObject::BuildLinkIdent(const QString& AFieldName, QString& AIdent) const {
  return TLinkIdents().Build(*this, AFieldName, AIdent);
}

bool TLinkIdents::Build(const TGClass_LoadedQuarloObject& AItem, const QString& AFieldName, QString& AIdent) {
  AIdent.clear();
  TGClass_QuarloObject* object = AItem.LoadedObject;
  if (!object) return false;
  // The object's general-data structures, as GenDataStructures gives them.
  const TGClass_ObjectTypeDefinitions* definitions = object->QuarloObjectDefinitions();
  const QString type = TypeDescriptorOf(*definitions);
  auto entry = std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& AEntry) {
    return AEntry.Definitions == definitions && AEntry.Type == type;
  });
  if (entry == FEntries.end()) {
    FEntries.push_back({definitions, type,
                        type.isEmpty() ? QList<TGClass_TableStructure*>()
                                       : definitions->ObjectTypeDataStructures(type, 1)});
    entry = FEntries.end() - 1;
  }
  const QString value = object->GENDATA_GetFieldContent(AFieldName, entry->Structures);
  if (value.isEmpty()) return false;
  AIdent = object->ObjectDescriptor() + u':' + value;
  return true;
}

// --- the list of loaded objects ----------------------------------------------------------------

void TGClass_LoadedQuarloObjects::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FIdentDictionary.clear();
}

void TGClass_LoadedQuarloObjects::FreeRuntime() {
  FIdentDictionary.clear();
  TG_Quarlo::FreeRuntime();
}

QList<TGClass_LoadedQuarloObject*> TGClass_LoadedQuarloObjects::Objects() const {
  return ItemsOf<TGClass_LoadedQuarloObject>(this).ToList();
}

TGClass_LoadedQuarloObject* TGClass_LoadedQuarloObjects::FindLQuarloObject(const QString& SVObjectID) const {
  QString project;
  qint32 number = 0;
  if (!SplitPrefixedNumber(SVObjectID, project, number)) return nullptr;
  return FindLQuarloObject(project, number);
}

TGClass_LoadedQuarloObject* TGClass_LoadedQuarloObjects::FindLQuarloObject(const QString& PRJID, qint64 LOCID) const {
  for (TGClass_LoadedQuarloObject* item : Objects())
    if (item->LoadedObject && item->LoadedObject->Params()->ProjectID() == PRJID &&
        qint64(item->LoadedObject->ObjectID()) == LOCID)
      return item;
  return nullptr;
}

void TGClass_LoadedQuarloObjects::RemoveQuarloObject(const QString& PRJID, qint64 LOCID) {
  if (TGClass_LoadedQuarloObject* item = FindLQuarloObject(PRJID, LOCID)) {
    // The dictionary must not point at a freed item.
    for (auto it = FIdentDictionary.begin(); it != FIdentDictionary.end();)
      it = it.value() == item ? FIdentDictionary.erase(it) : std::next(it);
    FreeCollectionItem(item);
  }
}

void TGClass_LoadedQuarloObjects::BuildIdentDictionary(const QString& AFieldName) {
  FIdentDictionary.clear();
  TLinkIdents idents;
  for (TGClass_LoadedQuarloObject* item : Objects()) {
    QString ident;
    if (item->LinkFounded() || !idents.Build(*item, AFieldName, ident)) continue;
    if (!FIdentDictionary.contains(ident)) FIdentDictionary.insert(ident, item);
  }
}

void TGClass_LoadedQuarloObjects::GetObjectTypeDefinitionsGUIDs(TStrings& AList) const {
  for (const TGClass_LoadedQuarloObject* item : Objects())
    if (item->LoadedObject) AList.Add(item->LoadedObject->Params()->ObjectTypeDefinitionsCacheGUID());
}

// --- the cache ----------------------------------------------------------------------------------

IQuarloObjectTypeDefinitionsCache* TGClass_QuarloObjectsCache::OwnerDefinitionsCache() const {
  IQuarloObjectTypeDefinitionsCache* cache = nullptr;
  ParentSupports(cache);
  return cache;
}

TGClass_LoadedQuarloObject* TGClass_QuarloObjectsCache::Wrap(TGClass_QuarloObject* AQuarloObject) {
  auto* item = AddItemOf<TGClass_LoadedQuarloObject>(QuarloObjects());
  item->LoadedObject = AQuarloObject;
  return item;
}

void TGClass_QuarloObjectsCache::CacheObjectTypeDefinitions(TGClass_QuarloObject& AQuarloObject, TG_Quarlo* AHolder,
                                                            TObjectTypeDefinitionsCacheOptions ACacheOptions) {
  IQuarloObjectTypeDefinitionsCache* shared = OwnerDefinitionsCache();
  if (!shared) return;
  QString guid;
  // An owner that keeps no copy leaves the object its own definitions.
  if (!shared->AddDifferentObjectTypeDefinitions(AQuarloObject.QuarloObjectDefinitions(), ACacheOptions, guid)) return;
  AQuarloObject.Params()->SetObjectTypeDefinitionsCacheGUID(guid);
  AQuarloObject.SetObjectTypeDefinitionsCacheHolder(AHolder);
  AQuarloObject.ClearObjectTypeDefinitionsInstance();
  AQuarloObject.CacheDataTableStructures();
}

void TGClass_QuarloObjectsCache::ClearCache() {
  QuarloObjects()->FreeAll();
  ObjectTypeDefinitionsCache()->FreeAll();
  if (IQuarloObjectTypeDefinitionsCache* shared = OwnerDefinitionsCache()) shared->ClearObjectTypeDefinitionsCache();
}

TGClass_LoadedQuarloObject* TGClass_QuarloObjectsCache::LoadQuarloObjectToGraphic(
    TG_Quarlo* AParentGraphic, TGClass_Database& ADatabase, const TGClass_ProjectParams& AProjectParams,
    qint32 AObjectID, const QString& AUnitSystem) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Graphic_Create(AParentGraphic);
  TQuarloObjectLoadRequest request;
  request.ProjectID = AProjectParams.GetPrjID();
  request.ObjectID = AObjectID;
  request.SkipTables.set(DataSequenceTableType);
  request.RemoveParameterViews = true;
  request.UnitSystem = AUnitSystem;
  Load(ADatabase, *object, request);
  if (TGClass_DatabaseProject* project = ADatabase.GetDatabaseProjectsCache()->FindProject(request.ProjectID)) {
    TGClass_ProjectParams* params = project->ProjectParams();
    params->SetPrjName(AProjectParams.PrjName());
    params->SetPrjAlias(AProjectParams.PrjAlias());
    params->SetPrjAuthor(AProjectParams.PrjAuthor());
    params->SetPrjCreateDate(AProjectParams.PrjCreateDate());
  }
  return AddLoadedGraphicQuarloObject(ADatabase, object.release(), AUnitSystem);
}

TGClass_LoadedQuarloObject* TGClass_QuarloObjectsCache::AddLoadedGraphicQuarloObject(TGClass_Database& ADatabase,
                                                                                     TGClass_QuarloObject* AQuarloObject,
                                                                                     const QString& AUnitSystem) {
  TGClass_LoadedQuarloObject* item = Wrap(AQuarloObject);
  try {
    TQuarloPtr<TGClass_QuarloObjectGraphics> graphics = TGClass_QuarloObjectGraphics::CreateRoot();
    graphics->GENDATA_AddProjectInfo(*AQuarloObject, ADatabase);
    graphics->CLASSDATA_PrepareForGraphic(*AQuarloObject, ADatabase, AUnitSystem);
    CacheObjectTypeDefinitions(*AQuarloObject, nullptr, CacheOptionBit(Option_UseDefinitionsCache));
  } catch (...) {
    // An object not ready for drawing stays out of the cache: its item goes, and with it the
    // object, which the cache took over.
    QuarloObjects()->FreeCollectionItem(item);
    throw;
  }
  return item;
}

TGClass_LoadedQuarloObject* TGClass_QuarloObjectsCache::AddObjectFrameEmbeddedQuarloObject(
    TGClass_QuarloObject* AQuarloObject) {
  return Wrap(AQuarloObject);
}

TGClass_LoadedQuarloObject* TGClass_QuarloObjectsCache::AddRuntimeFrameQuarloObject(TGClass_QuarloObject* AQuarloObject) {
  return Wrap(AQuarloObject);
}

TGClass_LoadedQuarloObject* TGClass_QuarloObjectsCache::AddDatabaseQuarloObject(
    TGClass_QuarloObject* AQuarloObject, TObjectTypeDefinitionsCacheOptions ACacheOptions) {
  TGClass_LoadedQuarloObject* item = Wrap(AQuarloObject);
  if (ACacheOptions & CacheOptionBit(Option_UseDefinitionsCache))
    CacheObjectTypeDefinitions(*AQuarloObject, this, ACacheOptions);
  return item;
}

void TGClass_QuarloObjectsCache::CacheFrameEmbeddedObjectTypeDefinitions(TGClass_QuarloObject& AQuarloObject) {
  const TGClass_ObjectTypeDefinitions* own = AQuarloObject.QuarloObjectDefinitionsInstance();
  if (own && own->HasObjectTypes()) {
    CacheObjectTypeDefinitions(AQuarloObject, nullptr, CacheOptionBit(Option_UseDefinitionsCache));
    return;
  }
  IQuarloObjectTypeDefinitionsCache* shared = OwnerDefinitionsCache();
  if (!shared || !shared->FindObjectTypeDefinitions(AQuarloObject.Params()->ObjectTypeDefinitionsCacheGUID())) return;
  AQuarloObject.ClearObjectTypeDefinitionsInstance();
  AQuarloObject.CacheDataTableStructures();
}

TGClass_QuarloObject* TGClass_QuarloObjectsCache::FormelQuarloObjectNeeded(TGClass_Database& Database,
                                                                          const QString& SVObjectID,
                                                                          const TLTO_TabSet& LoadTabs) {
  if (TGClass_LoadedQuarloObject* item = QuarloObjects()->FindLQuarloObject(SVObjectID)) return item->LoadedObject;
  QString project;
  qint32 number = 0;
  if (!SplitPrefixedNumber(SVObjectID, project, number)) return nullptr;
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&Database);
  TQuarloObjectLoadRequest request;
  request.ProjectID = project;
  request.ObjectID = number;
  request.LoadTables = LoadTabs;
  request.SkipTables.set(DataSequenceTableType);
  Load(Database, *object, request);
  TGClass_QuarloObject* result = object.get();
  AddDatabaseQuarloObject(object.release(), 0);
  return result;
}
