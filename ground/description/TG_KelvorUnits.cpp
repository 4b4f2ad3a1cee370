/*
 * Implements the unit and unit system catalogue, the helpers for comma-separated lists and the
 * pointer to the unit configuration in use. The collections are searched by GUID: FindUnit serves
 * GetUnitSymbol, and FindUnitSystem serves the copying of the systems that a GUID list names.
 * Names are built from such copies, and GUID lists are read back from property 1 of the items, so
 * a selection can go from text to objects and back. The configuration pointer is shared by the
 * whole process and does not own its target.
 */
#include "ground/description/TG_KelvorUnits.h"

#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 QX_NotDefined = 3469;
constexpr quint16 QX_MeasurementUnits = 4583;
constexpr quint16 QX_UnitConfiguration = 4584;
constexpr quint16 QX_MeasurementUnitSystems = 4587;

TGClass_Kelvor_UnitConfig* gUnitConfig = nullptr;
// The constant exists for the side effect of its initializer, which registers the reset at program
// start. The reset clears the pointer without deleting the configuration.
const bool gUnitConfigReset =
    RegisterProcessStateReset("Kelvor unit configuration", [] { gUnitConfig = nullptr; });

}  // namespace

// For example " a, ,b" gives "a" and "b". An empty text splits into one empty part, which is
// dropped, so the result is an empty list.
QStringList KelvorListItems(const QString& AList) {
  QStringList items;
  for (const QString& part : AList.split(u','))
    if (const QString item = part.trimmed(); !item.isEmpty()) items << item;
  return items;
}

// Joining "A" and then "B" to an empty result gives "A" and then "A,B". The trailing "," left by
// an empty later item does no harm to KelvorListItems, which drops the empty part.
void KelvorJoinListItem(QString& AResult, const QString& AItem) {
  AResult = (AResult.isEmpty() ? QString() : AResult + u',') + AItem;
}

// The list's items are trimmed but AItem is compared as passed, so an AItem with surrounding
// blanks finds no match.
bool KelvorListHasItem(const QString& AList, const QString& AItem) {
  for (const QString& item : KelvorListItems(AList))
    if (SameText(item, AItem)) return true;
  return false;
}

TGClass_Kelvor_UnitConfig* KelvorGlobalUnitConfig() { return gUnitConfig; }
void SetKelvorGlobalUnitConfig(TGClass_Kelvor_UnitConfig* AConfig) { gUnitConfig = AConfig; }
TGClass_Kelvor_Units* KelvorGlobalUnits() { return gUnitConfig ? gUnitConfig->KelvorUnits() : nullptr; }

// --- units -------------------------------------------------------------------------------

QString TGClass_Kelvor_Unit::GetUserClassName() {
  const QString name = LongName().isEmpty() ? ResStr(QX_NotDefined) : LongName();
  const QString symbol = ShortName().isEmpty() ? QStringLiteral("???") : ShortName();
  return name + QStringLiteral(" [") + symbol + u']';
}

void TGClass_Kelvor_Unit::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_Unit::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // Replaces the GUID the item had before, so that an added unit is not confused with another one:
  // FindUnit stops at the first match and would hide the second.
  SetGUID(NewGuidText());
}

QString TGClass_Kelvor_Units::GetUserClassName() { return ResStr(QX_MeasurementUnits); }

void TGClass_Kelvor_Units::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_Units::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.CheckUniqueProperty = 1;
}

// The comparison respects case, unlike KelvorListHasItem: a GUID written in other letter case
// counts as a list member there but is not found here.
TGClass_Kelvor_Unit* TGClass_Kelvor_Units::FindUnit(const QString& AUnitGUID) const {
  for (TGClass_Kelvor_Unit* unit : ItemsOf<TGClass_Kelvor_Unit>(this))
    if (unit->GUID() == AUnitGUID) return unit;
  return nullptr;
}

QString TGClass_Kelvor_Units::GetUnitSymbol(const QString& AUnitSystemGUID) const {
  const TGClass_Kelvor_Unit* unit = FindUnit(AUnitSystemGUID);
  return unit ? unit->ShortName() : QString();
}

// --- unit systems ------------------------------------------------------------------------

QString TGClass_Kelvor_UnitSystem::GetUserClassName() {
  return Name().isEmpty() ? ResStr(QX_NotDefined) : Name();
}

void TGClass_Kelvor_UnitSystem::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_UnitSystem::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SetGUID(NewGuidText());
}

QString TGClass_Kelvor_UnitSystems::GetUserClassName() { return ResStr(QX_MeasurementUnitSystems); }

void TGClass_Kelvor_UnitSystems::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_UnitSystems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.CheckUniqueProperty = 1;
}

TGClass_Kelvor_UnitSystem* TGClass_Kelvor_UnitSystems::FindUnitSystem(const QString& AGUID) const {
  for (TGClass_Kelvor_UnitSystem* system : ItemsOf<TGClass_Kelvor_UnitSystem>(this))
    if (system->GUID() == AGUID) return system;
  return nullptr;
}

void TGClass_Kelvor_UnitSystems::GetValidUnitSystems(TStrings& List, quint8 ValidFor) const {
  List.BeginUpdate();
  try {
    for (TGClass_Kelvor_UnitSystem* system : ItemsOf<TGClass_Kelvor_UnitSystem>(this)) {
      bool valid = false;
      switch (ValidFor) {
        case 1: valid = system->ValidForGroundmass(); break;
        case 2: valid = system->ValidForFoundation(); break;
        case 3: valid = system->ValidForAnalysis(); break;
        default: break;
      }
      // The entry carries a pointer to this collection's own item, not a copy, so it must not be
      // used after that item is gone.
      if (valid) List.AddObject(system->GetUserClassName(), system);
    }
  } catch (...) {
    // Balances BeginUpdate when an entry fails, so the list does not stay in its updating state;
    // entries added before the failure remain.
    List.EndUpdate();
    throw;
  }
  List.EndUpdate();
}

void TGClass_Kelvor_UnitSystems::GetKelvorUnitSystems(TG_Quarlo* Items) const {
  if (!Items) return;
  for (TGClass_Kelvor_UnitSystem* system : ItemsOf<TGClass_Kelvor_UnitSystem>(this))
    Items->AddClassCopyToCollection(system);
}

void TGClass_Kelvor_UnitSystems::GetKelvorUnitSystems(const QString& UnitSystemGUIDs,
                                                      TG_Quarlo* Items) const {
  if (!Items) return;
  for (const QString& guid : KelvorListItems(UnitSystemGUIDs))
    if (TGClass_Kelvor_UnitSystem* system = FindUnitSystem(guid)) Items->AddClassCopyToCollection(system);
}

// The names follow the order of the GUID list, and a GUID listed twice gives its name twice. A
// system without a name follows the joining rule: the names "" and "B" give "B", while "A" and ""
// give "A,".
QString TGClass_Kelvor_UnitSystems::GetKelvorUnitSystemsNames(const QString& UnitSystemGUIDs) const {
  auto copies = TGClass_QuarloCollection::CreateRoot();
  GetKelvorUnitSystems(UnitSystemGUIDs, copies.get());
  QString result;
  for (TGClass_Kelvor_UnitSystem* system : ItemsOf<TGClass_Kelvor_UnitSystem>(copies.get()))
    KelvorJoinListItem(result, system->Name());
  return result;
}

// Reads property 1 by number, which is the GUID in both units and unit systems, so renumbering the
// properties would break this. A null Item gives an empty text, and null entries are skipped.
QString TGClass_Kelvor_UnitSystems::GetKelvorUnitSystemsGUIDs(const TG_Quarlo* Item) {
  QString result;
  if (!Item) return result;
  for (int i = 0; i < Item->Count(); ++i)
    if (TG_Quarlo* q = Item->CollectionItemClass(i)) KelvorJoinListItem(result, q->GetPVString(1));
  return result;
}

// --- the unit configuration -------------------------------------------------------------

QString TGClass_Kelvor_UnitConfig::GetUserClassName() { return ResStr(QX_UnitConfiguration); }

void TGClass_Kelvor_UnitConfig::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}
