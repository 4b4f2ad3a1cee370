// Investigation types and their collection.
#include "measurements/TG_InvTypes.h"

#include "base/Quarlo.Text.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

// --- one investigation type --------------------------------------------------------------

QString TGClass_MeasurementInvType::DisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return InvTypeName();
}
QString TGClass_MeasurementInvType::DisplayNameIPLocalized() {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  return names ? names->BuildIPString(ResourceLanguage(), DisplayNameCLDefault()) : DisplayNameCLDefault();
}
TMesPointRegType TGClass_MeasurementInvType::GetRegTyp() const {
  // Options is read here as a plain number, not as a set of bits: 2 gives the second registry
  // kind, while 5 (1 + 4) gives mprt_Unknown. A flag added to the same value would therefore lose
  // the registry kind.
  const quint32 o = Options();
  return o >= 1 && o <= 3 ? TMesPointRegType(o) : mprt_Unknown;
}
bool TGClass_MeasurementInvType::HasDataType(const QString& ADataTypeDesc) const {
  // A missing list counts as an empty one, so callers need not test DataTypes() first.
  return !ADataTypeDesc.isEmpty() && DataTypes() && DataTypes()->HasString(ADataTypeDesc, false);
}
QStringList TGClass_MeasurementInvType::DataTypeList() const {
  QStringList list;
  if (const TGClass_StringList* d = DataTypes())
    for (qsizetype i = 0; i < d->Count(); ++i) list << d->GetString(i);
  return list;
}
void TGClass_MeasurementInvType::AddDataType(const QString& ADataTypeDesc) {
  // No duplicate test is made at this level; CheckComplexDataTypes and UpdateInvTypes ask
  // HasDataType before they call.
  if (DataTypes()) DataTypes()->AddString(ADataTypeDesc);
}
TGClass_MeasurementDescription* TGClass_MeasurementInvType::OwnerDescription() const {
  return ParentAs<TGClass_MeasurementDescription>(this);
}
void TGClass_MeasurementInvType::RemoveUselessDataTypes() {
  TGClass_MeasurementDescription* description = OwnerDescription();
  TGClass_StringList* list = DataTypes();
  // Without an owning description there is nothing to compare with, so the list stays as it is
  // instead of being emptied.
  if (!description || !list) return;
  // Runs from the end because AtFree closes the gap. With three entries, removing index 1 moves
  // the last one down to 1, which has been tested already; going upwards would skip it.
  for (qsizetype i = list->Count() - 1; i >= 0; --i)
    if (!description->DATATYPE_COMPLEX_FindDataType(list->GetString(i))) list->AtFree(int(i));
}
void TGClass_MeasurementInvType::ChangesToTableStructure(const QString& AOldDescriptor) {
  // Descriptor() is passed as the new name, so the rename must have been done before this call and
  // the caller must have kept the old descriptor.
  if (TGClass_MeasurementDescription* description = OwnerDescription())
    description->INVTYPES_ChangesToTableStructures(AOldDescriptor, Descriptor());
}
void TGClass_MeasurementInvType::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // An older object with only a plain name gets it as its localised name.
  const QString name = DisplayNameCLDefault();
  // Only an empty list is filled, so existing translations are never overwritten. With the list
  // empty, DisplayNameCLDefault has returned InvTypeName, which is the text that goes in.
  if (!name.isEmpty() && DisplayName_LocalizeStrings() && DisplayName_LocalizeStrings()->Count() == 0)
    DisplayName_LocalizeStrings()->SetupNew(name);
}
QString TGClass_MeasurementInvType::GetUserClassName() {
  const QString name = DisplayNameCLDefault();
  // A type with neither a localised nor a plain name shows a resource text instead of an empty
  // caption.
  return name.isEmpty() ? ResStr(3982) : name;
}
qint32 TGClass_MeasurementInvType::GetImageIndex() {
  // The choice goes through GetRegTyp, so an Options value outside 1 to 3 ends in the default
  // image.
  switch (GetRegTyp()) {
    case mprt_LocReg: return 97;
    case mprt_FilReg: return 41;
    case mprt_PrbReg: return 77;
    default: return 420;
  }
}
qint32 TGClass_MeasurementInvType::GetLanguageID() {
  TGClass_MeasurementDescription* description = OwnerDescription();
  return description ? description->GetChildClassLanguageID(this) : -1;
}

// --- the collection ----------------------------------------------------------------------

TGClass_MeasurementInvType* TGClass_MeasurementInvTypes::InvType(int Index) const {
  // An index outside the collection gives nullptr rather than an access beyond its end.
  return Index >= 0 && Index < Count() ? ItemAs<TGClass_MeasurementInvType>(this, Index) : nullptr;
}
TGClass_MeasurementInvType* TGClass_MeasurementInvTypes::AddInvType(const QString& ADescriptor,
                                                                    TMesPointRegType ARegType) {
  // An existing entry with the same descriptor is not looked for; a second one would stay hidden
  // behind the first in FindInvType. The registry kind is stored as the number that GetRegTyp
  // reads back.
  auto* t = AddItemOf<TGClass_MeasurementInvType>(this);
  t->SetDescriptor(ADescriptor);
  t->SetOptions(quint32(ARegType));
  return t;
}
TGClass_MeasurementInvType* TGClass_MeasurementInvTypes::FindInvType(const QString& ADescriptor) const {
  // The first match in collection order wins. GetInvTypeName, GetRegType and the other lookups by
  // descriptor all rest on this search and so ignore case too.
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(this))
    if (SameText(t->Descriptor(), ADescriptor)) return t;
  return nullptr;
}
QString TGClass_MeasurementInvTypes::GetInvTypeName(const QString& ADescriptor) const {
  const TGClass_MeasurementInvType* t = FindInvType(ADescriptor);
  // An unknown descriptor gives an empty string, the same result as a type that has no name.
  return t ? t->DisplayNameCLDefault() : QString();
}
TMesPointRegType TGClass_MeasurementInvTypes::GetRegType(const QString& ADescriptor) const {
  const TGClass_MeasurementInvType* t = FindInvType(ADescriptor);
  return t ? t->GetRegTyp() : mprt_Unknown;
}
qint32 TGClass_MeasurementInvTypes::GetRegTabType(const QString& ADescriptor, bool AIsWellVersion) const {
  switch (GetRegType(ADescriptor)) {
    case mprt_LocReg: return 1;
    case mprt_FilReg: return AIsWellVersion ? 31 : 8;
    case mprt_PrbReg: return 9;
    default: return 0;
  }
}
bool TGClass_MeasurementInvTypes::InvTypeHasDataType(const QString& AInvTypeDesc, const QString& ADataTypeDesc) const {
  const TGClass_MeasurementInvType* t = FindInvType(AInvTypeDesc);
  return t && t->HasDataType(ADataTypeDesc);
}
bool TGClass_MeasurementInvTypes::HasDataType(const QString& ADataTypeDesc) const {
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(this))
    if (t->HasDataType(ADataTypeDesc)) return true;
  return false;
}
void TGClass_MeasurementInvTypes::INVTYPES_GetDescListForDatTyp(const QString& ADatTyp, QStringList& AInvTypList) const {
  // Appends in collection order and does not clear the list, so a caller can gather the results of
  // several calls.
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(this))
    if (t->HasDataType(ADatTyp)) AInvTypList << t->Descriptor();
}
void TGClass_MeasurementInvTypes::INVTYPES_GetDatTypesForInvTypes(const QStringList& AInvTypList,
                                                                  QStringList& ADatTypList) const {
  // Builds a union in order of first appearance: types with A, B and B, C give A, B, C. Entries
  // already in ADatTypList stay and count as present; unknown investigation types are passed over.
  for (const QString& inv : AInvTypList)
    if (const TGClass_MeasurementInvType* t = FindInvType(inv))
      for (const QString& d : t->DataTypeList())
        if (!ADatTypList.contains(d)) ADatTypList << d;
}
void TGClass_MeasurementInvTypes::API_GetDataTypesForInvType(const QString& AInvTyp, QStringList& ADatTypList,
                                                             TMesPointRegType ARegTyp) const {
  ADatTypList.clear();
  const TGClass_MeasurementInvType* t = FindInvType(AInvTyp);
  if (t && (ARegTyp == mprt_Unknown || ARegTyp == t->GetRegTyp())) ADatTypList = t->DataTypeList();
}
void TGClass_MeasurementInvTypes::CheckComplexDataTypes(const QString& ARootDesc, const QStringList& ADescriptors) {
  // Where the root data type may be recorded, the listed data types must be allowed as well. Types
  // without the root stay untouched, and descriptors already present are not added twice.
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(this))
    if (t->HasDataType(ARootDesc))
      for (const QString& d : ADescriptors)
        if (!t->HasDataType(d)) t->AddDataType(d);
}
void TGClass_MeasurementInvTypes::UpdateInvTypes(const QString& ADataTypeDesc, const TGClass_MeasurementInvTypes& ASource,
                                                 const QStringList&) {
  // Carries over the source types that allow the given data type: a missing one is copied, an
  // existing one only gains the data type.
  for (TGClass_MeasurementInvType* s : ItemsOf<TGClass_MeasurementInvType>(&ASource)) {
    if (!s->HasDataType(ADataTypeDesc)) continue;
    TGClass_MeasurementInvType* own = nullptr;
    // Descriptors are compared exactly here, unlike in FindInvType, so two that differ in case
    // count as different types.
    for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(this))
      if (t->Descriptor() == s->Descriptor()) {
        own = t;
        break;
      }
    // The copy brings the whole data type list of its source, including descriptors that the
    // description owning this collection may not know; the clean-up at the end of the loop drops
    // those.
    if (!own) own = QuarloDynCast<TGClass_MeasurementInvType>(AddClassCopyToCollection(s));
    if (!own) continue;
    if (!own->HasDataType(ADataTypeDesc)) own->AddDataType(ADataTypeDesc);
    // This also drops ADataTypeDesc itself if the owning description does not know it yet, so the
    // data type has to be in the description before this method runs.
    own->RemoveUselessDataTypes();
  }
}
// A type whose list becomes empty here stays in the collection until RemoveUselessInvTypes or
// CheckRelations runs.
void TGClass_MeasurementInvTypes::DataTypeDeleted(const QStringList& ADescriptors) {
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(this))
    if (TGClass_StringList* list = t->DataTypes())
      for (const QString& d : ADescriptors) list->DeleteString(d, true);
}
bool TGClass_MeasurementInvTypes::AddPossibleInvTypes(const QStringList& AInvTypes) {
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  // The system description is the only source of copies; without it nothing is added.
  if (!system || !system->InvTypes()) return false;
  bool kept = false;
  for (const QString& desc : AInvTypes) {
    TGClass_MeasurementInvType* s = system->InvTypes()->FindInvType(desc);
    // Types unknown to the system and types already present are skipped, and neither counts
    // towards the result.
    if (!s || FindInvType(desc)) continue;
    auto* added = QuarloDynCast<TGClass_MeasurementInvType>(AddClassCopyToCollection(s));
    if (!added) continue;
    // Has to follow the insertion, since the copy finds its owning description through its parent.
    added->RemoveUselessDataTypes();
    // True as soon as one added type keeps a data type. If the system type allows A and B and this
    // description knows only B, the copy keeps B and the result is true. A copy left with none
    // stays in the collection all the same.
    kept = kept || (added->DataTypes() && added->DataTypes()->Count() > 0);
  }
  return kept;
}
void TGClass_MeasurementInvTypes::RemoveUselessInvTypes() {
  // Counts down because freeing an item shortens the collection and moves the later ones.
  for (int i = Count() - 1; i >= 0; --i)
    if (TGClass_MeasurementInvType* t = InvType(i); t && (!t->DataTypes() || t->DataTypes()->Count() == 0))
      FreeCollectionItem(t);
}
void TGClass_MeasurementInvTypes::RemoveUselessDataTypes() {
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(this)) t->RemoveUselessDataTypes();
}
void TGClass_MeasurementInvTypes::CheckRelations() {
  // The order matters: a type whose only data type no longer exists is emptied by the first step
  // and removed by the second. The other way round it would survive as an empty type.
  RemoveUselessDataTypes();
  RemoveUselessInvTypes();
}
QString TGClass_MeasurementInvTypes::GetUserClassName() { return ResStr(8730); }
void TGClass_MeasurementInvTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base goes first so that the settings below are not overwritten by its own.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_MeasurementInvType::StaticClass();
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1024);
}
