// The object types of a set of definitions as a collection: its caption and image, its
// collection frame (with a search panel), deletions asked of the owning definitions, and the
// bulk changes applied to every object type when tables or dictionaries are renamed or
// removed.
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectType.h"

namespace {
constexpr quint16 kMsgObjectTypes = 1982;
constexpr int kDynamicUnitsBit = 6;
}  // namespace

// Applied to all types of the collection. AKeepOldReference decides whether the new descriptor is
// added and the old one stays, or the new one takes the old one's place.
void TGClass_ObjectTypes::SetTableDescs(const QString& AOldDesc, const QString& ANewDesc, bool AKeepOldReference) {
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(this)) {
    if (AKeepOldReference)
      t->AddCoreTableDescriptor(ANewDesc);
    else
      t->ReplaceCoreTableDescriptor(AOldDesc, ANewDesc);
  }
}

void TGClass_ObjectTypes::ChangeDictionaryItemDescriptor(const QString& AOldDesc, const QString& ANewDesc) {
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(this)) {
    TGClass_StringList* dictionaries = t->ObjectTypeDictionaries();
    if (!dictionaries) continue;
    const qsizetype i = dictionaries->IndexOfString(AOldDesc, true);
    // Written at the index where the old descriptor was found, so the order of the list is kept.
    // Types without a list or without the old descriptor are left as they are.
    if (i >= 0) dictionaries->SetString(i, ANewDesc);
  }
}

// Clears option bit 6 on each type and leaves the other options alone.
void TGClass_ObjectTypes::RemoveDynamicUnits() {
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(this)) t->SetOption(kDynamicUnitsBit, false);
}

// The lists are emptied, not freed, so pointers to them stay valid; a type without a list is
// skipped.
void TGClass_ObjectTypes::RemoveAllOTDictionaries() {
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(this))
    if (TGClass_StringList* l = t->ObjectTypeDictionaries()) l->SetText(QString());
}

void TGClass_ObjectTypes::RemoveCoreTableNames() {
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(this))
    if (TGClass_StringList* l = t->CoreTableNames()) l->SetText(QString());
}

QString TGClass_ObjectTypes::GetUserClassName() { return ResStr(kMsgObjectTypes); }

void TGClass_ObjectTypes::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_ObjectTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base class fills the options first, so that the two settings below are not overwritten by
  // it.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_ObjectType::StaticClass();
  CollectionOptions.CollectionFrameOption = tcfb_SearchPanel;
}

// The decision lies with the definitions above this collection, which can also set the message
// text. A collection without such a parent allows the deletion.
bool TGClass_ObjectTypes::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  if (TG_Quarlo* owner = GetParentClass(int(QuarloClassID_ObjectTypeDefinitions)))
    return owner->CanDeleteCollectionItem(Item, MessageText);
  return true;
}

// Without owning definitions ItemRemoved keeps the value the caller gave it.
void TGClass_ObjectTypes::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  if (TG_Quarlo* owner = GetParentClass(int(QuarloClassID_ObjectTypeDefinitions)))
    owner->BeforeDeleteCollectionItem(Item, ItemRemoved);
}

// Passes on only the class identifier, not the item.
void TGClass_ObjectTypes::AfterDeleteCollectionItem(qint32 ItemClassGUID) {
  if (TG_Quarlo* owner = GetParentClass(int(QuarloClassID_ObjectTypeDefinitions)))
    owner->AfterDeleteCollectionItem(ItemClassGUID);
}
