/*
 * Manages the list of identifier differences: adding, looking up by index or identifier, and
 * copying the runtime flag along with an item.
 */
#include "tables/TG_GUIDCopy.h"

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"

void TGClass_CopyGUIDsDiff::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // IsEqualGUID is not a declared property, so it is copied by hand; a source of another class
  // leaves it unchanged.
  if (auto* source = QuarloDynCast<TGClass_CopyGUIDsDiff>(Source)) IsEqualGUID = source->IsEqualGUID;
}

TGClass_CopyGUIDsDiff* TGClass_CopyGUIDsDiffs::Diff(int AIndex) const {
  // An index out of range gives nullptr, so callers must check.
  return AIndex >= 0 && AIndex < Count() ? ItemAs<TGClass_CopyGUIDsDiff>(this, AIndex) : nullptr;
}

TGClass_CopyGUIDsDiff* TGClass_CopyGUIDsDiffs::AddDiff() { return AddItemOf<TGClass_CopyGUIDsDiff>(this); }

TGClass_CopyGUIDsDiff* TGClass_CopyGUIDsDiffs::FindGUID(const QString& AGUID) const {
  for (TGClass_CopyGUIDsDiff* d : ItemsOf<TGClass_CopyGUIDsDiff>(this))
    if (d->GUID() == AGUID) return d;
  return nullptr;
}

void TGClass_CopyGUIDsDiffs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_CopyGUIDsDiff::StaticClass();
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions(tcfb_allbuttons);
  CollectionOptions.MinItemCount = 0;
}
