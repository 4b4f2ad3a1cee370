/*
 * Keeps a collection in which each item pairs a GUID with its own copy of a set of definitions.
 * Adding compares the source with the items in turn and hands back the first match, or else a
 * fresh copy; the GUID it reports is the key that a later find takes. The pruning methods free the
 * items whose GUID is not in the given list, so pointers handed out for those items must no longer
 * be used.
 */
#include "objecttypes/TG_ObjectTypeDefinitionsCache.h"

#include "base/Codes.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"

TGClass_ObjectTypeDefinitionsCacheItem* TGClass_ObjectTypeDefinitionsCache::Item(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? ItemAs<TGClass_ObjectTypeDefinitionsCacheItem>(this, AIndex) : nullptr;
}

TGClass_ObjectTypeDefinitions* TGClass_ObjectTypeDefinitionsCache::AddDifferentObjectTypeDefinitions(
    TGClass_ObjectTypeDefinitions* ASourceDefinition, TObjectTypeDefinitionsCacheOptions, QString& AResultGUID) {
  AResultGUID.clear();
  if (!ASourceDefinition) return nullptr;
  for (TGClass_ObjectTypeDefinitionsCacheItem* item : ItemsOf<TGClass_ObjectTypeDefinitionsCacheItem>(this)) {
    TGClass_ObjectTypeDefinitions* cached = item->Definitions();
    if (cached == ASourceDefinition) {  // already the cached copy
      AResultGUID = item->GUID();
      return cached;
    }
    // Both ways; the definitions take their run-time variables out for the comparison.
    if (cached && cached->Compare_ClassIdenticalWith(ASourceDefinition)) {
      AResultGUID = item->GUID();
      return cached;
    }
  }
  auto* item = QuarloDynCast<TGClass_ObjectTypeDefinitionsCacheItem>(
      AddClassToCollection(TGClass_ObjectTypeDefinitionsCacheItem::StaticClass()));
  // The source is copied into the item's own child object, so the caller keeps its object and gets
  // a pointer to a different one.
  item->Definitions()->AssignClass(ASourceDefinition);
  item->SetGUID(NewGuidText());
  AResultGUID = item->GUID();
  return item->Definitions();
}

TGClass_ObjectTypeDefinitions* TGClass_ObjectTypeDefinitionsCache::FindObjectTypeDefinitions(const QString& AGUID) const {
  if (AGUID.isEmpty()) return nullptr;
  for (TGClass_ObjectTypeDefinitionsCacheItem* item : ItemsOf<TGClass_ObjectTypeDefinitionsCacheItem>(this))
    if (item->GUID() == AGUID) return item->Definitions();
  return nullptr;
}

void TGClass_ObjectTypeDefinitionsCache::RemoveUselessObjectTypeDefinitions(const TStringList& AUsedGUIDsList) {
  // Runs from the last index down because freeing moves later items forward: after item 2 of 4 is
  // freed, the old item 3 sits at 2 and has already been checked.
  for (int i = Count() - 1; i >= 0; --i) {
    TGClass_ObjectTypeDefinitionsCacheItem* item = Item(i);
    if (!item || AUsedGUIDsList.IndexOf(item->GUID()) < 0) AtFree(i);
  }
}

void TGClass_ObjectTypeDefinitionsCache::RemoveUselessObjectTypeDefinitions(const QStringList& AUsedGUIDsList) {
  for (int i = Count() - 1; i >= 0; --i) {
    TGClass_ObjectTypeDefinitionsCacheItem* item = Item(i);
    if (!item || !AUsedGUIDsList.contains(item->GUID())) AtFree(i);
  }
}

void TGClass_ObjectTypeDefinitionsCache::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base call comes first so that it cannot replace the item class set below.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_ObjectTypeDefinitionsCacheItem::StaticClass();
}
