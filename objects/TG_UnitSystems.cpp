/*
 * Keeps the list of unit systems, the predefined ones in front and the user ones behind them, and
 * loads, saves, exports and imports the user ones. The two kinds are told apart by position, so
 * the predefined entries must stay in front. A GUID ties a system to the measurement data types,
 * the object type definitions and the geotechnical mappings, and duplicating or deleting a system
 * is passed on to those present. GlobalUnitSystemsHolder reads the user file on first use and then
 * has the predefined systems added; a save takes them out for the write.
 */
#include "objects/TG_UnitSystems.h"

#include <QFileInfo>

#include "base/Codes.h"
#include "base/ProcessState.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"

namespace {

constexpr quint16 QX_CopyOf = 2362;
constexpr quint16 QX_EntryMayNotBeEmpty = 7993;
constexpr quint16 QX_UnitSystemsName = 8385;
constexpr quint16 QX_MetricName = 8600;
constexpr quint16 QX_USCustomaryName = 8617;
constexpr quint16 QX_UnitSystemName = 8621;
constexpr quint16 QX_DatabaseUnitsName = 8774;

// Not owned: the reset below only drops the pointer, and it may be null whenever a system is
// duplicated or deleted.
IQuarloGeotechnicalUnitMappings* gGeotechnicalMappings = nullptr;
// Made on first use, after the class registry, so that it is freed before the registry.
TQuarloPtr<TGClass_UnitSystemsHolder>& HolderSlot() {
  static TQuarloPtr<TGClass_UnitSystemsHolder> holder;
  return holder;
}

const bool gUnitSystemsReset = RegisterProcessStateReset("unit systems", [] {
  HolderSlot().reset();
  gGeotechnicalMappings = nullptr;
});

TGClass_UnitSystem* InsertPredefined(TGClass_UnitSystems* AList, const QString& AGUID, quint16 AName) {
  auto* system = static_cast<TGClass_UnitSystem*>(AList->InsertClassToCollection(0, TGClass_UnitSystem::StaticClass()));
  system->SetGUID(AGUID);
  system->Name()->SetupFromResource(AName);
  system->SetCreatedBy(QStringLiteral("Quarlo"));
  return system;
}

}  // namespace

void SetGeotechnicalUnitMappings(IQuarloGeotechnicalUnitMappings* AMappings) { gGeotechnicalMappings = AMappings; }
IQuarloGeotechnicalUnitMappings* GeotechnicalUnitMappings() { return gGeotechnicalMappings; }

// --- one unit system ----------------------------------------------------------------------

QString TGClass_UnitSystem::CurrentName() const { return Name()->GetUIString(UserLanguage); }

bool TGClass_UnitSystem::IsPredefinedUnitSystem() const {
  const auto* owner = dynamic_cast<const TGClass_UnitSystems*>(ParentQuarlo);
  return owner && owner->IsPredefinedUnitSystem(GUID());
}

// A system counts as mapped when the system measurement description or the system object type
// definitions refer to its GUID; either of them may be absent.
bool TGClass_UnitSystem::IsMapped() const {
  if (TGClass_MeasurementDescription* description = SystemMeasurementDescriptionObject())
    if (IsMapped(description)) return true;
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  return definitions && definitions->HasUnitSystem(GUID());
}

bool TGClass_UnitSystem::IsMapped(TGClass_MeasurementDescription* AMeasurementDescription) const {
  return AMeasurementDescription && AMeasurementDescription->DataTypes()->HasUnitSystem(GUID());
}

bool TGClass_UnitSystem::IsMapped(const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions,
                                  const QStringList& AObjectTypeList) const {
  return AObjectTypeDefinitions && AObjectTypeDefinitions->HasUnitSystem(AObjectTypeList, GUID());
}

QString TGClass_UnitSystem::GetUserClassName() {
  const QString name = CurrentName();
  return name.isEmpty() ? ResStr(QX_UnitSystemName) : name;
}

void TGClass_UnitSystem::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// Gives the copy a GUID of its own and has the data types, definitions and mappings copy what they
// keep for the source's GUID to the new one. The old GUID has to be read before SetGUID overwrites
// it.
void TGClass_UnitSystem::AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) {
  TG_Quarlo::AfterUserDuplicateCollectionItem(ASourceClass);
  // The copy still carries its source's GUID here.
  const QString oldGUID = GUID();
  const QString newGUID = NewGuidText();
  for (int l = gstr_german; l <= gstr_last; ++l) {
    const auto language = TResourceLanguage(l);
    const QString text = Name()->GetString(language);
    // A language without a name stays empty instead of getting the bare prefix; the prefix is
    // taken in the language of the name it precedes.
    if (!text.isEmpty()) Name()->SetString(language, ResStrLang(QX_CopyOf, language) + u' ' + text);
  }
  if (TGClass_MeasurementDescription* description = SystemMeasurementDescriptionObject())
    description->DataTypes()->CopyUnitSystem(oldGUID, newGUID);
  if (TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions())
    definitions->CopyUnitSystem(oldGUID, newGUID);
  if (gGeotechnicalMappings) gGeotechnicalMappings->CopyUnitSystem(oldGUID, newGUID);
  SetGUID(newGUID);
}

// Only an empty CreatedBy makes a system invalid; the name is not checked. InsertPredefined
// therefore fills CreatedBy in.
bool TGClass_UnitSystem::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  if (!CreatedBy().isEmpty()) return true;
  ValidInfo.IsValid = false;
  ValidInfo.InvalidClass = this;
  ValidInfo.ErrorMessage = ResStr(QX_EntryMayNotBeEmpty);
  return false;
}

// --- the list -------------------------------------------------------------------------------

TGClass_UnitSystem* TGClass_UnitSystems::UnitSystemAt(int AIndex) const {
  const QList<TGClass_UnitSystem*> items = ItemsOf<TGClass_UnitSystem>(this).ToList();
  return AIndex >= 0 && AIndex < items.size() ? items[AIndex] : nullptr;
}

void TGClass_UnitSystems::GetAsList(TStrings& AList, bool) const {
  for (TGClass_UnitSystem* system : ItemsOf<TGClass_UnitSystem>(this))
    AList.AddObject(system->Name()->GetString(UserLanguage), system);
}

// Each insert goes to the front, so the order ends up reversed: database units at 0, metric at 1,
// US customary at 2, then whatever the list held before. The database units are the entry with the
// empty GUID.
void TGClass_UnitSystems::AddPredefinedUnitSystems() {
  InsertPredefined(this, USCustomaryUnitSystemGUID, QX_USCustomaryName);
  InsertPredefined(this, MetricUnitSystemGUID, QX_MetricName);
  InsertPredefined(this, QString(), QX_DatabaseUnitsName);
}

// Looks at the leading entries only, so the answer holds only while the predefined systems are in
// the list. After DonePreDefinedUnitSystems a user system at the front would count as predefined.
bool TGClass_UnitSystems::IsPredefinedUnitSystem(const QString& aguid) const {
  const QList<TGClass_UnitSystem*> items = ItemsOf<TGClass_UnitSystem>(this).ToList();
  for (int i = 0; i < PredefinedUnitSystemCount && i < items.size(); ++i)
    if (items[i]->GUID() == aguid) return true;
  return false;
}

TGClass_UnitSystem* TGClass_UnitSystems::FindUnitSystem(const QString& aguid) const {
  for (TGClass_UnitSystem* system : ItemsOf<TGClass_UnitSystem>(this))
    if (system->GUID() == aguid) return system;
  return nullptr;
}

int TGClass_UnitSystems::GetIndex(const QString& aguid) const {
  const QList<TGClass_UnitSystem*> items = ItemsOf<TGClass_UnitSystem>(this).ToList();
  for (int i = 0; i < items.size(); ++i)
    if (items[i]->GUID() == aguid) return i;
  return -1;
}

// An index out of range gives an empty string, which is also the GUID of the database units; check
// the index first where the difference matters.
QString TGClass_UnitSystems::GetUnitGUID(int AIndex) const {
  const TGClass_UnitSystem* system = UnitSystemAt(AIndex);
  return system ? system->GUID() : QString();
}

QString TGClass_UnitSystems::GetUserClassName() { return ResStr(QX_UnitSystemsName); }

void TGClass_UnitSystems::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_UnitSystems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_SpecialButtonSet;
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Duplicate | tcfbtn_Delete;
  CollectionOptions.CollectionClass = TGClass_UnitSystem::StaticClass();
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

// Refuses the database units, whose GUID is empty; the metric and US customary systems can be
// duplicated.
bool TGClass_UnitSystems::BeforeUserDuplicateCollectionItem(TG_Quarlo* AItem) {
  const auto* system = dynamic_cast<const TGClass_UnitSystem*>(AItem);
  return system && !system->GUID().isEmpty();
}

// A user system can be deleted even while it is in use: IsMapped is not asked, and
// BeforeDeleteCollectionItem removes its mappings.
bool TGClass_UnitSystems::EnableDeleteCollectionItem(TG_Quarlo* Item) {
  const auto* system = dynamic_cast<const TGClass_UnitSystem*>(Item);
  return system && !IsPredefinedUnitSystem(system->GUID());
}

bool TGClass_UnitSystems::CanDeleteCollectionItem(TG_Quarlo* Item, QString&) { return EnableDeleteCollectionItem(Item); }

// Counterpart of AfterUserDuplicateCollectionItem: whatever copies data for a new GUID there has
// to drop it here, or entries for a deleted system remain.
void TGClass_UnitSystems::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  TG_Quarlo::BeforeDeleteCollectionItem(Item, ItemRemoved);
  const auto* system = dynamic_cast<const TGClass_UnitSystem*>(Item);
  if (!system) return;
  const QString guid = system->GUID();
  if (TGClass_MeasurementDescription* description = SystemMeasurementDescriptionObject())
    description->DataTypes()->RemoveUnitSystem(guid);
  if (TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions()) definitions->RemoveUnitSystem(guid);
  if (gGeotechnicalMappings) gGeotechnicalMappings->RemoveUnitSystem(guid);
}

// --- the holder and its file ----------------------------------------------------------------

TSTMIdf TGClass_UnitSystemsHolder::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"QUARLO-USERUNITSYSTEM");
}

void TGClass_UnitSystemsHolder::DonePreDefinedUnitSystems() {
  TGClass_UnitSystems* list = UnitSystems();
  // The removal below goes by position. Without this check, a second call before the predefined
  // systems are back would take out user systems.
  if (list->UnitSystemCount() < PredefinedUnitSystemCount || !list->IsPredefinedUnitSystem(QString()))
    RaiseInternalError("TGClass_UnitSystemsHolder.DonePreDefinedUnitSystems");
  // Counts down so that a removal does not shift the indexes still to come.
  for (int i = PredefinedUnitSystemCount - 1; i >= 0; --i) list->FreeCollectionItem(list->UnitSystemAt(i));
}

// Empty only for an unknown GUID; a known system without a name gives the general class name
// through GetUserClassName.
QString TGClass_UnitSystemsHolder::GetUnitSystemName(const QString& AUnitSystem) const {
  TGClass_UnitSystem* system = UnitSystems()->FindUnitSystem(AUnitSystem);
  return system ? system->GetUserClassName() : QString();
}

// Merges into an existing file: its systems are kept, and one with the same GUID is not updated.
// The result is true when the file holds at least one system afterwards, even if this call added
// none; with no system at all nothing is written.
template <typename TUsed>
bool TGClass_UnitSystemsHolder::ExportUsed(const QString& AFileName, TUsed AUsed) {
  TQuarloPtr<TGClass_UnitSystemsHolder> local = TGClass_UnitSystemsHolder::CreateRoot();
  if (QFileInfo::exists(AFileName)) local->LoadQuarloClassFromFile(AFileName, true);
  TGClass_UnitSystems* target = local->UnitSystems();
  const QList<TGClass_UnitSystem*> own = ItemsOf<TGClass_UnitSystem>(UnitSystems()).ToList();
  // Skips the predefined systems by position, so this holder must have them in its list here, or
  // user systems would be left out.
  for (int i = PredefinedUnitSystemCount; i < own.size(); ++i)
    if (!target->FindUnitSystem(own[i]->GUID()) && AUsed(own[i])) target->AddClassCopyToCollection(own[i]);
  if (target->UnitSystemCount() == 0) return false;
  local->SaveQuarloClassToFile(AFileName);
  return true;
}

bool TGClass_UnitSystemsHolder::ExportUsedUnitSystems(TGClass_MeasurementDescription* AMeasurementDescription,
                                                      const QString& AFileName) {
  return ExportUsed(AFileName, [&](const TGClass_UnitSystem* s) { return s->IsMapped(AMeasurementDescription); });
}

bool TGClass_UnitSystemsHolder::ExportUsedUnitSystems(const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions,
                                                      const QStringList& AObjectTypeList, const QString& AFileName) {
  return ExportUsed(AFileName,
                    [&](const TGClass_UnitSystem* s) { return s->IsMapped(AObjectTypeDefinitions, AObjectTypeList); });
}

void TGClass_UnitSystemsHolder::ImportUnitSystems(const QString& ASourceFile, const QString& ATargetFile) {
  if (!QFileInfo::exists(ASourceFile)) return;
  TQuarloPtr<TGClass_UnitSystemsHolder> local = TGClass_UnitSystemsHolder::CreateRoot();
  local->LoadQuarloClassFromFile(ASourceFile, true);
  bool added = false;
  for (TGClass_UnitSystem* system : ItemsOf<TGClass_UnitSystem>(local->UnitSystems())) {
    // The search runs against the growing list, so a GUID that occurs twice in the source is added
    // once. A system already present keeps its own data.
    if (UnitSystems()->FindUnitSystem(system->GUID())) continue;
    UnitSystems()->AddClassCopyToCollection(system);
    added = true;
  }
  // The target file receives all user systems of this holder, not just the imported ones, and
  // stays untouched when nothing was added.
  if (added) SaveUserUnitSystems(ATargetFile);
}

void TGClass_UnitSystemsHolder::SaveUserUnitSystems(const QString& AFileName) {
  // The file holds the user systems only: the predefined ones are taken out for the write
  // and put back afterwards, also when the write fails.
  DonePreDefinedUnitSystems();
  // The removal stands before the try block on purpose: if its check raises, nothing has been
  // taken out, and adding the predefined systems again would double them.
  try {
    SaveQuarloClassToFile(AFileName);
  } catch (...) {
    InitPreDefinedUnitSystems();
    throw;
  }
  InitPreDefinedUnitSystems();
}

QString TGClass_UnitSystemsHolder::GetUserClassName() { return ResStr(QX_UnitSystemsName); }

// --- the global holder ----------------------------------------------------------------------

TGClass_UnitSystemsHolder* GlobalUnitSystemsHolder() {
  TQuarloPtr<TGClass_UnitSystemsHolder>& slot = HolderSlot();
  if (slot) return slot.get();
  // Built in a local pointer and stored only when complete, so a load that throws leaves the slot
  // empty and the next call starts again.
  TQuarloPtr<TGClass_UnitSystemsHolder> holder = TGClass_UnitSystemsHolder::CreateRoot();
  const QString folder = SystemLibraryFolder();
  const QString file = folder.isEmpty() ? QString() : folder + QLatin1String(UserUnitSystemsFileName);
  if (!file.isEmpty() && QFileInfo::exists(file)) holder->LoadQuarloClassFromFile(file, true);
  // Has to follow the load: the file holds user systems only, and the predefined ones belong in
  // front of them.
  holder->InitPreDefinedUnitSystems();
  slot = std::move(holder);
  return slot.get();
}

void FreeGlobalUnitSystemsHolder() { HolderSlot().reset(); }

bool UnitSystemKnown(const QString& AUnitSystem) {
  return GlobalUnitSystemsHolder()->UnitSystems()->FindUnitSystem(AUnitSystem) != nullptr;
}
