/*
 * Keeps tables in an owned list and finds them by a descriptor that is worked out anew at each
 * lookup, with no index kept beside the list. Search and removal both compare through
 * SafeTableDescriptor, so they agree on which table comes first under a name. The listing of
 * descriptors reads the structures alone.
 */
#include "objecttypes/TG_Tables.h"

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"

QString SafeTableDescriptor(const TGClass_Table& ATable) {
  const QString own = ATable.DataDescriptor();
  if (!own.isEmpty()) return own;
  TGClass_TableStructure* structure = ATable.TableStructureInstance();
  return structure ? structure->StructureDescriptor() : QString();
}

TGClass_Table* TGClass_Tables::Table(int Index) const { return ItemAs<TGClass_Table>(this, Index); }

// Existing descriptors are not checked: a second table of the same name is appended, but lookup by
// name keeps answering the first.
TGClass_Table* TGClass_Tables::AddTable(const QString& ADescriptor) {
  auto* table = AddItemOf<TGClass_Table>(this);
  if (TGClass_TableStructure* structure = table->TableStructureInstance())
    structure->Description()->SetTab_Desc(ADescriptor);
  return table;
}

TGClass_Table* TGClass_Tables::FindTableByDescriptor(const QString& Descriptor) const {
  for (TGClass_Table* t : ItemsOf<TGClass_Table>(this))
    if (SameText(SafeTableDescriptor(*t), Descriptor)) return t;
  return nullptr;
}

void TGClass_Tables::GetTableDescriptors(QStringList& AList) const {
  for (TGClass_Table* t : ItemsOf<TGClass_Table>(this))
    if (TGClass_TableStructure* structure = t->TableStructureInstance()) AList << structure->StructureDescriptor();
}

void TGClass_Tables::DeleteTableByDescriptor(const QString& Descriptor) {
  for (int i = 0; i < Count(); ++i) {
    TGClass_Table* t = Table(i);
    if (t && SameText(SafeTableDescriptor(*t), Descriptor)) {
      // AtFree shifts the later positions, so the loop ends here; a further table with the same
      // descriptor stays.
      AtFree(i);
      return;
    }
  }
}

void TGClass_Tables::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_Table::StaticClass();
  CollectionOptions.OrderImportant = false;
}

void TGClass_Tables::TreeViewUI_CreateChildNodes() {
  for (TGClass_Table* t : ItemsOf<TGClass_Table>(this)) TreeViewUI_AddChildNode(t, nullptr);
}
