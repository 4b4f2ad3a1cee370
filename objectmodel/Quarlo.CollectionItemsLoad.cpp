#include "objectmodel/Quarlo.CollectionItemsLoad.h"

void LoadCollectionItems(TG_Quarlo* owner, TG_QuarloClass itemClass) {
  TG_QuarloLoaded* loaded = owner->LoadedQuarlo();
  if (!loaded) return;
  const QList<TG_Object*> loadedItems = loaded->Items();
  for (TG_Object* item : loadedItems) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q || q->Ident() != 0 || !q->InheritsFrom(TG_QuarloLoaded::StaticClass())) continue;
    auto* node = static_cast<TG_QuarloLoaded*>(q);
    TG_QuarloClass cls = itemClass ? itemClass : QuarloClassRegistry().GetQuarloClass(node->LoadedQuarloClassID);
    TQuarloPtr<TG_Quarlo> obj;
    if (cls) {
      obj = cls->CreateLoaded(node, owner);
    } else if (QuarloClassRegistry().EntryByGUID(node->LoadedQuarloClassID)) {
      auto opaque = TG_QuarloLoaded::CreateRoot();
      opaque->AssignClass(node);
      opaque->LoadedQuarloClassID = node->LoadedQuarloClassID;
      opaque->ParentQuarlo = owner;
      obj = std::move(opaque);
    } else {
      continue;  // a class unknown to the identifier tables is skipped
    }
    obj->SetIdent(0);
    owner->ReInsertObject(obj.release());
  }
  RenumberCollectionItems(owner);
}

QList<TG_Quarlo*> CollectionItems(const TG_Quarlo* owner) {
  QList<TG_Quarlo*> items;
  for (TG_Object* item : owner->Items())
    if (TG_Quarlo* q = item->AsQuarlo(); q && q->Ident() == 0) items.append(q);
  return items;
}

TG_Quarlo* AddCollectionItem(TG_Quarlo* owner, TG_QuarloClass itemClass) {
  TQuarloPtr<TG_Quarlo> obj = itemClass->CreateChild(owner);
  obj->SetIdent(0);
  obj->SortID = int(CollectionItems(owner).size()) + 1;
  TG_Quarlo* raw = obj.get();
  owner->ReInsertObject(obj.release());
  return raw;
}

void RenumberCollectionItems(TG_Quarlo* owner) {
  qint32 i = 0;
  for (TG_Quarlo* item : CollectionItems(owner)) item->SortID = ++i;
}

void FreeCollectionItem(TG_Quarlo* owner, TG_Quarlo* item) {
  owner->FreeI(item);
  RenumberCollectionItems(owner);
}
