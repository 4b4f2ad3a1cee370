#include "objects/TG_QuarloObject.h"

#include "objects/TG_GenDataContent.h"
#include "objects/TG_LegacyLocationObject.h"
#include "objects/TG_QuarloObjectTypeOf.h"
#include "objects/TG_SharedObjectTypeScope.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <typeinfo>
#include <stdexcept>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_ObjectTypeDefinitionsCache.h"

const std::array<TCategorieTableDef, CategorieTableTypeCount> CategorieTableDefs{{
    {6, "TOURID", 6, "TOURID", "ABRT", 5172, 5623},
    {10, "SNDID", 11, "SNDID", "SOND", 5172, 2176},
    {18, "INTV", 19, "INTV", "SV_V", 2309, 2307},
    {22, "SUBID", 23, "SUBID", "HNMT", 2765, 2766},
    {26, "INTV", -1, "INTV", "", 5172, 5623},
}};

bool IsWellVersionTableType(qint32 ATableType) { return ATableType >= 26 && ATableType <= 32; }

namespace {
constexpr quint16 QX_ObjectNumberOutsideIdentifier = 30980;  // "The object number %s does not fit ..."
}  // namespace

QString FormatObjectNumber(qint64 ANumber) {
  // The identifier layout has four places for the object number: a longer number would
  // shift every later position of the identifier.
  if (ANumber < 0 || ANumber > 9999)
    throw EQuarloError::CreateResFmt(QX_ObjectNumberOutsideIdentifier, {QString::number(ANumber)});
  return PadLeft(QString::number(ANumber), u'0', 4);
}

// ---------------------------------------------------------------------------------------
// Construction

TQuarloPtr<TGClass_QuarloObject> TGClass_QuarloObject::Database_Create(TG_Quarlo* AParentDatabase) {
  return CreateRuntime(AParentDatabase);
}

TQuarloPtr<TGClass_QuarloObject> TGClass_QuarloObject::Graphic_Create(TG_Quarlo* AParentGraphic) {
  return CreateRuntime(AParentGraphic);
}

TQuarloPtr<TGClass_QuarloObject> TGClass_QuarloObject::Empty_Create() { return CreateRoot(); }

TQuarloPtr<TGClass_QuarloObject> TGClass_QuarloObject::TranslateSysVars_Create() {
  TQuarloPtr<TGClass_QuarloObject> object = CreateRoot();
  TQuarloPtr<TGClass_ObjectTypeDefinitions> definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* type = definitions->ObjectTypes()->AddObjectType(QStringLiteral("%SYSLTPG"));
  type->SetDisplayNamePlain(QStringLiteral("%SYSLTPG"));
  type->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("%SYSLTPG"));
  type->SetOptions(1);
  type->ObjectTypeVars()->AddRuntimeObjectTypeVars();
  object->RUNTIME_Initialisation(definitions.get(), QStringLiteral("%SYSLTPG"));
  return object;
}

void TGClass_QuarloObject::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FObjectTypeDefinitionsCacheHolder = nullptr;
  FSharedDefinitions.reset();
  FDefinitionsReadBefore.reset();
  FSharedDefinitionsItemIndex = -1;
  FSharedDefinitionsWithDatabase = false;
  FEditDesignProfileTable.reset();
  for (auto& list : FCategorieTables) list.reset();
  CreateDate.clear();
  LocRegOptions = 0;
  DataSeqDataLoaded = LocRegUpdate = LastLayerDepthChecked = false;
  QOMClassName.clear();
  LoadSingleTableDescriptor.clear();
  LoadedTableTypes.reset();
  AnyDataChangeDetected = false;
}

void TGClass_QuarloObject::FreeRuntime() {
  // The category tables and the design-profile table may keep only their descriptor and
  // ask the object for their structure: they go first.
  for (auto& list : FCategorieTables) list.reset();
  FEditDesignProfileTable.reset();
  UGL_ReleaseGroundDescriptions();
  TG_Quarlo::FreeRuntime();
  FSharedDefinitions.reset();
  FDefinitionsReadBefore.reset();
}

// ---------------------------------------------------------------------------------------
// Identity and definitions

TGClass_ObjectTypeDefinitions* TGClass_QuarloObject::QuarloObjectDefinitionsInstance() const {
  return static_cast<TGClass_ObjectTypeDefinitions*>(GetChildObject(2));
}

IQuarloObjectTypeDefinitionsCache* TGClass_QuarloObject::GetDefinitionsCache() const {
  // The start itself, else the nearest owner whose type implements the cache, as
  // ParentSupports finds it. The cast is tried only where the type implements the cache (known
  // per type): a failing cast walks the whole class hierarchy. The last few casts of this
  // thread are kept with the object's address and dynamic type, since an object of one type
  // at one address always casts to the same pointer (the database object that holds the
  // cache is asked many times per load, those of two databases in turn).
  struct TKeptCast {
    const TG_Quarlo* Object = nullptr;
    const std::type_info* Type = nullptr;
    IQuarloObjectTypeDefinitionsCache* Cache = nullptr;
  };
  thread_local std::array<TKeptCast, 4> kept;
  thread_local size_t next = 0;
  const auto castOf = [](const TG_Quarlo& AObject) -> IQuarloObjectTypeDefinitionsCache* {
    if (!TypeImplements<IQuarloObjectTypeDefinitionsCache>(AObject)) return nullptr;
    const std::type_info* type = &typeid(AObject);
    for (const TKeptCast& k : kept)
      if (k.Object == &AObject && k.Type == type) return k.Cache;
    auto* cache = dynamic_cast<IQuarloObjectTypeDefinitionsCache*>(const_cast<TG_Quarlo*>(&AObject));
    if (cache) {
      kept[next] = {&AObject, type, cache};
      next = (next + 1) % kept.size();
    }
    return cache;
  };
  const TG_Quarlo* start = FObjectTypeDefinitionsCacheHolder ? FObjectTypeDefinitionsCacheHolder : this;
  if (IQuarloObjectTypeDefinitionsCache* own = castOf(*start)) return own;
  for (const TG_Quarlo* owner = start->ParentQuarlo; owner; owner = owner->ParentQuarlo)
    if (IQuarloObjectTypeDefinitionsCache* cache = castOf(*owner)) return cache;
  return nullptr;
}

namespace {
TGClass_ObjectTypeDefinitions* CachedDefinitionsOf(const TGClass_QuarloObject& AObject) {
  IQuarloObjectTypeDefinitionsCache* cache = AObject.GetDefinitionsCache();
  if (!cache) throw std::logic_error(IERR_NoDefinitionsCache);
  TGClass_ObjectTypeDefinitions* cached =
      cache->FindObjectTypeDefinitions(AObject.Params()->ObjectTypeDefinitionsCacheGUID());
  if (!cached) throw std::logic_error(IERR_DefinitionsNotCached);
  return cached;
}
}  // namespace

TGClass_ObjectTypeDefinitions* TGClass_QuarloObject::QuarloObjectDefinitions() const {
  if (TGClass_ObjectTypeDefinitions* own = QuarloObjectDefinitionsInstance()) return own;
  // Definitions that may be changed: never the common copy, the object's own copy of it.
  if (FSharedDefinitions) return const_cast<TGClass_QuarloObject*>(this)->OwnCopyOfSharedDefinitions();
  return CachedDefinitionsOf(*this);
}

const TGClass_ObjectTypeDefinitions* TGClass_QuarloObject::ReadObjectDefinitions() const {
  if (const TGClass_ObjectTypeDefinitions* own = QuarloObjectDefinitionsInstance()) return own;
  if (FSharedDefinitions) return FSharedDefinitions.get();
  return CachedDefinitionsOf(*this);
}

TGClass_ObjectType* TGClass_QuarloObject::ObjectType() const {
  return FirstObjectTypeOf(*QuarloObjectDefinitions());
}

const TGClass_ObjectType* TGClass_QuarloObject::ReadObjectType() const {
  return FirstObjectTypeOf(*ReadObjectDefinitions());
}

TGClass_ObjectTypeDefinitions* TGClass_QuarloObject::OwnCopyOfSharedDefinitions() {
  std::shared_ptr<TGClass_ObjectTypeDefinitions> shared = std::move(FSharedDefinitions);
  TQuarloPtr<TGClass_ObjectTypeDefinitions> copy = TGClass_ObjectTypeDefinitions::CreateRoot();
  copy->AssignClass(shared.get());
  // The run-time structures of the well versions as the common copy holds them.
  const QString type = TypeDescriptorOf(*copy);
  if (!type.isEmpty()) copy->Well_PrepareVersions(type, FSharedDefinitionsWithDatabase);
  TGClass_ObjectTypeDefinitions* own = copy.get();
  SetObject(2, copy.release());
  // Back at the place the definitions had among the items (the class stream writes the items
  // in order): those that stood behind it go behind it again.
  if (FSharedDefinitionsItemIndex >= 0) {
    QList<TG_Object*> behind;
    for (qsizetype i = FSharedDefinitionsItemIndex; i < ItemCount(); ++i)
      if (Items()[i] != own) behind.append(Items()[i]);
    for (TG_Object* item : behind) ReInsertObject(DeleteChildObject(item));
  }
  FSharedDefinitionsItemIndex = -1;
  FDefinitionsReadBefore = std::move(shared);
  return own;
}

void TGClass_QuarloObject::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // A copy of an object that reads the common copy of its type reads it too.
  auto* source = QuarloDynCast<TGClass_QuarloObject>(Source);
  if (!source || !source->FSharedDefinitions || QuarloObjectDefinitionsInstance()) return;
  FSharedDefinitions = source->FSharedDefinitions;
  FSharedDefinitionsWithDatabase = source->FSharedDefinitionsWithDatabase;
  FSharedDefinitionsItemIndex = source->FSharedDefinitionsItemIndex;
}

// What is stored or compared holds the definitions as an object of its own: the own copy.
void TGClass_QuarloObject::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  if (FSharedDefinitions) OwnCopyOfSharedDefinitions();
}

void TGClass_QuarloObject::Compare_BeforeCompare() {
  TG_Quarlo::Compare_BeforeCompare();
  if (FSharedDefinitions) OwnCopyOfSharedDefinitions();
}

QString TGClass_QuarloObject::ObjectDescriptor() const {
  const TGClass_ObjectType* type = ReadObjectType();
  return type ? type->Descriptor() : QString();
}

QString TGClass_QuarloObject::ObjectTypeNameIPLocalized() const {
  const TGClass_ObjectType* type = ReadObjectType();
  return type ? type->GetDisplayNameIPLocalized() : QString();
}

QString TGClass_QuarloObject::ObjectTypeNameUILocalized() const {
  const TGClass_ObjectType* type = ReadObjectType();
  return type ? type->GetDisplayNameCLDefault() : QString();
}

bool TGClass_QuarloObject::IsSEP3() const { return SameText(ObjectDescriptor(), u"ABDBSEP3"); }

TObjectLinkType TGClass_QuarloObject::ObjectLinkType() const {
  const TGClass_ObjectTypeDefinitions* definitions = ReadObjectDefinitions();
  const QString type = TypeDescriptorOf(*definitions);
  if (type.isEmpty()) return ltNotLinked;
  if (!definitions->ObjectTypeDataStructures(type, 12).isEmpty()) return ltLocLinked;
  if (!definitions->ObjectTypeDataStructures(type, 14).isEmpty()) return ltPrbLinked;
  return ltNotLinked;
}

// The structures are those of the definitions the object reads (as TABLES_FindDataStructure
// finds them): what changes one takes the object's own copy first (QuarloObjectDefinitions).
QList<TGClass_TableStructure*> TGClass_QuarloObject::ObjectTypeCoreStructures(qint32 ATableStructureType) const {
  const TGClass_ObjectTypeDefinitions* definitions = ReadObjectDefinitions();
  const QString type = TypeDescriptorOf(*definitions);
  if (type.isEmpty()) return {};
  return definitions->ObjectTypeCoreStructures(type, ATableStructureType);
}

QList<TGClass_TableStructure*> TGClass_QuarloObject::ObjectTypeDataStructures(qint32 ATableStructureType) const {
  const TGClass_ObjectTypeDefinitions* definitions = ReadObjectDefinitions();
  const QString type = TypeDescriptorOf(*definitions);
  if (type.isEmpty()) return {};
  return definitions->ObjectTypeDataStructures(type, ATableStructureType);
}

TGClass_TableStructure* TGClass_QuarloObject::OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
    const QString& ATableDescriptor, const QString& ATableDisplayName, quint16 ATableType, quint16 ATableLanguage,
    quint32 ATableOptions) {
  return QuarloObjectDefinitions()->AddStructure_PrepareForGraphic(ObjectDescriptor(), ATableDescriptor,
                                                                   ATableDisplayName, ATableType, ATableLanguage,
                                                                   ATableOptions);
}

TGClass_TableStructure* TGClass_QuarloObject::TableStructureOf(const TGClass_Table* ATable) const {
  if (!ATable) return nullptr;
  if (TGClass_TableStructure* own = ATable->TableStructureInstance()) return own;
  return FindCachedDataStructure(ATable->DataDescriptor());
}

IQuarloObjectDatabase* TGClass_QuarloObject::GetDatabase() const {
  IQuarloObjectDatabase* database = nullptr;
  ParentSupports(database);
  return database;
}

QString TGClass_QuarloObject::GetObjectOwnerName() const {
  IQuarloObjectDatabase* database = GetDatabase();
  if (!database) return QString();
  const QString owner = database->ConnectionObjectOwnerName();
  return owner.isEmpty() ? CurrentAccountName().toUpper() : owner;
}

qint32 TGClass_QuarloObject::GetLanguageID() {
  TGClass_TableStructure* general = TABLES_FindGenDataStructure();
  return general ? qint32(general->Description()->Tab_Language()) : 0;
}

// ---------------------------------------------------------------------------------------
// Stream

TSTMIdf TGClass_QuarloObject::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 2000;
  return SharedStmIdf(u"Quarlo20-LOCOBJ");
}

void TGClass_QuarloObject::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  S.SetPosition(0);
  if (version.VHi >= 1) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    if (TGClass_ObjectTypeDefinitions* own = QuarloObjectDefinitionsInstance()) own->CheckObjectTypeStructures();
    return;
  }
  // The legacy stream model: one legacy location object, read with 8-bit texts and
  // converted; the text mode of the reader is back at 3 when this ends, whatever happens.
  TStreamStringModeScope legacyTexts(0);
  std::unique_ptr<TSObject> legacy = GetSObject(S);
  const auto* location = dynamic_cast<const TSVO_LOCOBJ*>(legacy.get());
  if (!location) RaiseStreamReadError();
  AssignLegacyLocationObject(*location, *this, false);
}

// ---------------------------------------------------------------------------------------
// Life cycle

// --- definitions shared while a scope lives -----------------------------------------------

namespace {
thread_local TSharedObjectTypeScope* CurrentSharedScope = nullptr;

IQuarloObjectTypeDefinitionsCache* CacheFromHolder(TG_Quarlo* AHolder) {
  if (auto* own = dynamic_cast<IQuarloObjectTypeDefinitionsCache*>(AHolder)) return own;
  IQuarloObjectTypeDefinitionsCache* cache = nullptr;
  AHolder->ParentSupports(cache);
  return cache;
}
}  // namespace

TSharedObjectTypeScope::TSharedObjectTypeScope() : FOuter(CurrentSharedScope) { CurrentSharedScope = this; }
TSharedObjectTypeScope::~TSharedObjectTypeScope() { CurrentSharedScope = FOuter; }
TSharedObjectTypeScope* TSharedObjectTypeScope::Current() { return CurrentSharedScope; }

namespace {
// The definitions of one type of ASource as an object initialised from it holds them: the type,
// its core structures each once, in the state of definitions just loaded (run-time variables,
// negative values allowed, structure updates and formulas prepared) with the well versions'
// structures.
std::shared_ptr<TGClass_ObjectTypeDefinitions> SharedCopyOfType(const TGClass_ObjectTypeDefinitions& ASource,
                                                                const TGClass_ObjectType& AType, bool AWithDatabase) {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> copy = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* type = copy->ObjectTypes()->AddObjectType(AType.Descriptor());
  type->AssignClass(const_cast<TGClass_ObjectType*>(&AType));
  for (int i = 0; i < AType.CoreTableNames()->Count(); ++i) {
    const QString name = AType.CoreTableNames()->GetString(i);
    TGClass_TableStructure* structure = ASource.FindDefinitionsCoreStructure(name);
    if (!structure || copy->HasDefinitionsCoreStructure(name)) continue;
    copy->AddCoreTableStructure(name)->AssignClass(structure);
  }
  copy->AfterInitClass();
  copy->Well_PrepareVersions(AType.Descriptor(), AWithDatabase);
  return std::shared_ptr<TGClass_ObjectTypeDefinitions>(
      copy.release(), [](TGClass_ObjectTypeDefinitions* p) { TQuarloPtr<TGClass_ObjectTypeDefinitions> drop(p); });
}
}  // namespace

bool TGClass_QuarloObject::TakeSharedObjectType(const TGClass_ObjectTypeDefinitions& ASource,
                                                const QString& AObjectTypeDesc) {
  TGClass_ObjectType* type = ASource.FindObjectType(AObjectTypeDesc, false);
  if (!type) return false;
  const bool withDatabase = HasDatabase();
  TGClass_ObjectType::TSharedLoadCopy& entry = type->SharedLoadCopies[withDatabase ? 1 : 0];
  std::shared_ptr<TGClass_ObjectTypeDefinitions> shared;
  if (entry.Generation == ASource.ShareGeneration() && entry.DefaultsID == type->LastLoadedDefaultsID)
    shared = entry.Copy;
  if (!shared) {
    shared = SharedCopyOfType(ASource, *type, withDatabase);
    entry.Copy = shared;
    entry.DefaultsID = type->LastLoadedDefaultsID;
    entry.Generation = ASource.ShareGeneration();
  }
  const qsizetype index = Items().indexOf(GetChildObject(2));
  ClearObjectTypeDefinitionsInstance();
  FSharedDefinitions = std::move(shared);
  FSharedDefinitionsItemIndex = index;
  FSharedDefinitionsWithDatabase = withDatabase;
  return true;
}

void TGClass_QuarloObject::CopyObjectType(const TGClass_ObjectTypeDefinitions* SourceOTD,
                                          const QString& ObjectTypeDesc) {
  if (FSharedDefinitions) FDefinitionsReadBefore = std::move(FSharedDefinitions);
  // Within a scope: the shared copy of these definitions, when one is cached.
  TSharedObjectTypeScope* scope = TSharedObjectTypeScope::Current();
  IQuarloObjectTypeDefinitionsCache* shared = nullptr;
  QString sharedKey;
  if (scope && scope->Holder() && SourceOTD)
    if (const TGClass_ObjectType* type = SourceOTD->FindObjectType(ObjectTypeDesc, false))
      if ((shared = CacheFromHolder(scope->Holder()))) {
        sharedKey = QString::number(quintptr(SourceOTD)) + u'|' + QString::number(quintptr(scope->Holder())) +
                    u'|' + ObjectTypeDesc + u'|' + type->LastLoadedDefaultsID;
        const QString guid = scope->SharedGUIDs().value(sharedKey);
        if (!guid.isEmpty() && shared->FindObjectTypeDefinitions(guid)) {
          ClearObjectTypeDefinitionsInstance();
          Params()->SetObjectTypeDefinitionsCacheGUID(guid);
          SetObjectTypeDefinitionsCacheHolder(scope->Holder());
          return;
        }
      }
  // Else the common copy of the type.
  if (!scope && SourceOTD && TakeSharedObjectType(*SourceOTD, ObjectTypeDesc)) return;
  TGClass_ObjectTypeDefinitions* own = QuarloObjectDefinitionsInstance();
  if (!own) {
    SetObject(2, TGClass_ObjectTypeDefinitions::CreateRoot().release());
    own = QuarloObjectDefinitionsInstance();
  }
  own->ObjectTypes()->FreeAll();
  own->GetJSONExportCoreStructures()->FreeAll();
  if (!SourceOTD) return;
  TGClass_ObjectType* source = SourceOTD->FindObjectType(ObjectTypeDesc, false);
  if (!source) return;
  TGClass_ObjectType* copy = own->ObjectTypes()->AddObjectType(source->Descriptor());
  copy->AssignClass(source);
  // The structures the type needs: its core tables, each once.
  for (int i = 0; i < source->CoreTableNames()->Count(); ++i) {
    const QString name = source->CoreTableNames()->GetString(i);
    TGClass_TableStructure* structure = SourceOTD->FindDefinitionsCoreStructure(name);
    if (!structure || own->HasDefinitionsCoreStructure(name)) continue;
    own->AddCoreTableStructure(name)->AssignClass(structure);
  }
  // The copy in the state of definitions just loaded: run-time variables, negative values
  // allowed, structure updates and formulas prepared.
  own->AfterInitClass();
  // Within a scope the copy goes to the cache (or an identical cached one is taken) and is
  // shared from then on.
  if (!shared) return;
  QString guid;
  if (!shared->AddDifferentObjectTypeDefinitions(own, CacheOptionBit(Option_UseDefinitionsCache), guid) ||
      guid.isEmpty())
    return;
  scope->SharedGUIDs().insert(sharedKey, guid);
  ClearObjectTypeDefinitionsInstance();
  Params()->SetObjectTypeDefinitionsCacheGUID(guid);
  SetObjectTypeDefinitionsCacheHolder(scope->Holder());
}

void TGClass_QuarloObject::RUNTIME_InitialisationLoadFromProject(const QString& AProjectGUID,
                                                                 const QString& AProjectID, quint32 AObjectID,
                                                                 const TGClass_ObjectTypeDefinitions* SourceOTD,
                                                                 const QString& ObjectTypeDesc,
                                                                 const QString& ACreateDate, qint32 ALocRegOptions) {
  RUNTIME_Initialisation(AProjectID, AObjectID, SourceOTD, ObjectTypeDesc);
  Params()->SetProjectGUID(AProjectGUID);
  CreateDate = ACreateDate;
  LocRegOptions = ALocRegOptions;
}

void TGClass_QuarloObject::RUNTIME_InitialisationNewInProject(const QString& AProjectGUID, const QString& AProjectID,
                                                              quint32 AObjectID,
                                                              const TGClass_ObjectTypeDefinitions* SourceOTD,
                                                              const QString& ObjectTypeDesc) {
  RUNTIME_InitialisationLoadFromProject(AProjectGUID, AProjectID, AObjectID, SourceOTD, ObjectTypeDesc,
                                        FormatDateTime(QStringLiteral("yyyymmdd"), Date()), 0);
}

void TGClass_QuarloObject::RUNTIME_Initialisation(const QString& PrjID, quint32 LocID,
                                                  const TGClass_ObjectTypeDefinitions* SourceOTD,
                                                  const QString& ObjectTypeDesc) {
  Params()->SetProjectID(PrjID);
  Params()->SetLocationID(LocID);
  CopyObjectType(SourceOTD, ObjectTypeDesc);
  RUNTIME_Prepare();
  Params()->SetINVID(INVID_GetLocationINVID());
}

void TGClass_QuarloObject::RUNTIME_Initialisation(const TGClass_ObjectTypeDefinitions* SourceOTD,
                                                  const QString& ObjectTypeDesc) {
  RUNTIME_Initialisation(QStringLiteral("030164"), 9999, SourceOTD, ObjectTypeDesc);
}

void TGClass_QuarloObject::RUNTIME_Prepare() {
  // The common copy of the type holds the well versions' structures already.
  if (!FSharedDefinitions || FSharedDefinitionsWithDatabase != HasDatabase()) {
    TGClass_ObjectTypeDefinitions* definitions = QuarloObjectDefinitions();
    const QString type = TypeDescriptorOf(*definitions);
    if (!type.isEmpty()) definitions->Well_PrepareVersions(type, HasDatabase());
  }
  if (!FEditDesignProfileTable) DATASEQ_PrepareEditDesignProfileTable();
  if (!DataSequenceUnitHook)
    DataSequenceUnitHook = [this](const TGClass_Record* ARecord, const TGClass_FieldDef*, const QString& AUnitSystem) {
      return DATASEQ_UnitOfRecord(ARecord, AUnitSystem);
    };
  RUNTIME_PrepareTempTables();
}

namespace {
// A data structure of the object's type as its definitions hold it, for reading (the
// definitions are not copied).
const TGClass_TableStructure* ReadDataStructureOfType(const TGClass_QuarloObject& AObject, qint32 ATableType) {
  const TGClass_ObjectTypeDefinitions* definitions = AObject.ReadObjectDefinitions();
  const QString type = TypeDescriptorOf(*definitions);
  return type.isEmpty() ? nullptr : definitions->FindObjectTypeDataStructure(type, ATableType, false, -1);
}
}  // namespace

void TGClass_QuarloObject::DATASEQ_PrepareEditDesignProfileTable() {
  // A run-time table of its own structure "$DPSTRUC" (table type 11): over the object type's
  // data-sequence structure its first four fields and the three estimates; without one the
  // record id, the data-sequence id and the profile position.
  FEditDesignProfileTable = TGClass_Table::CreateRuntime(this);
  TGClass_TableStructure* structure = FEditDesignProfileTable->TableStructureInstance();
  structure->Description()->SetTab_Desc(QStringLiteral("$DPSTRUC"));
  structure->Description()->SetTab_Type(11);
  TGClass_FieldDefs* fields = structure->FieldDefs();
  if (ReadDataStructureOfType(*this, 11)) {
    DATASEQ_BuildDesignProfileFields(fields);
    return;
  }
  for (const char* name : {"RECID", "SNDID", "DPPOS"}) fields->AddField(QString::fromLatin1(name), QStringLiteral("N"), 10, 0);
}

void TGClass_QuarloObject::RUNTIME_PrepareTempTables() {
  const auto noTableYet = [this] {
    if (DataTables()->Count() > 0) return false;
    for (const auto& list : FCategorieTables)
      if (list && list->Count() > 0) return false;
    return true;
  };
  // The table types the object type has structures of, read in one pass over them when first
  // needed: a category whose master type has no structure finds no master table (the pipe
  // strings: no installation structure), so no version is wanted and its set is emptied.
  QVarLengthArray<qint32, 32> types;
  bool typesRead = false;
  const auto hasStructureOfType = [&](qint32 ATableType) {
    if (!typesRead) {
      const TGClass_ObjectTypeDefinitions* definitions = ReadObjectDefinitions();
      const QString type = TypeDescriptorOf(*definitions);
      if (!type.isEmpty())
        for (const TGClass_TableStructure* structure : definitions->ObjectTypeDataStructures(type, -1))
          types.append(qint32(structure->TableType()));
      typesRead = true;
    }
    return std::find(types.cbegin(), types.cend(), ATableType) != types.cend();
  };
  for (TCategorieTableType kind :
       {CatT_Piezometer, CatT_DataSequence, CatT_LayerDescription, CatT_Pumpingtest, CatT_SaveWellDesign}) {
    // Before the object holds any table (a load prepares before it reads) a category finds
    // no master table, so its set stays empty: the search of the type's structures is left
    // out. The pipe strings depend on the type alone and are always prepared.
    if (noTableYet()) {
      if (kind == CatT_Piezometer)
        TTABS_CreateTempTableSet(kind);
      else if (!FCategorieTables[kind])
        FCategorieTables[kind] = TGClass_Tables::CreateRuntime(this);
      continue;
    }
    const TCategorieTableDef& def = CategorieTableDefs[kind];
    if (!hasStructureOfType(kind == CatT_Piezometer ? def.DetailTableType : def.MasterTableType)) {
      if (!FCategorieTables[kind]) FCategorieTables[kind] = TGClass_Tables::CreateRuntime(this);
      for (TGClass_Table* table : CATTABS_CategorieTables(kind)) table->ClearRecords();
      continue;
    }
    TTABS_CreateTempTableSet(kind);
  }
}

void TGClass_QuarloObject::RUNTIME_PrepareAfterCreate() {
  // A new object: its general-data records are part of the creation and are written.
  for (TGClass_TableStructure* structure : GenDataStructures()) {
    TGClass_Table* table = nullptr;
    if (TGClass_Record* record = GENDATA_FindRecord(structure->StructureDescriptor(), &table)) {
      record->SetRecordState(trst_update);
      table->TableData()->WasUpdateC = true;
    }
  }
  TABLES_CalculateObjectFormulas(FormulaOption(trecfcopt_ObjectTable) | FormulaOption(trecfcopt_ObjectCreate));
  RUNTIME_PrepareClassObjects(false);
}

void TGClass_QuarloObject::RUNTIME_PrepareClassObjects(bool ACreateCopy) {
  if (TGClass_Table* table = GENDATA_GetQuarloClassTable())
    if (TG_Quarlo* classData = table->TableClassData()) classData->GObjectClassData_AfterCreate(ACreateCopy);
}

void TGClass_QuarloObject::RUNTIME_SpecialInitsAfterLoad() {
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(DataTables())) UGL_ConnectGroundDescription(table);
  // The six values as GENDATA_GetFieldContent gives them, over the general-data structures
  // looked up once and each structure's record found once.
  const QList<TGClass_TableStructure*> structures = GenDataStructures();
  TGenDataContent general(*this, structures);
  const auto content = [&](const QString& AFieldName) { return general.Value(AFieldName); };
  REM_LoadTK25 = content(QStringLiteral("TK25"));
  REM_LoadARFACHExt = content(QStringLiteral("ARFACHEXT"));
  REM_LoadARNUM = content(QStringLiteral("ARNUM"));
  REM_CurrentXCoord = TextToFloatOrNaN(content(QStringLiteral("XCOORD")));
  REM_CurrentYCoord = TextToFloatOrNaN(content(QStringLiteral("YCOORD")));
  REM_CurrentZCoordB = TextToFloatOrNaN(content(QStringLiteral("ZCOORDB")));
  REM_SABIS_CalcGemError = false;
}
