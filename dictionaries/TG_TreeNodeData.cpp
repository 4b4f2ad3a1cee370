/*
 * Collects name and descriptor entries and turns them into tree nodes. Entries come from
 * AddFieldItem, which AddNameDescList also uses for its text lines, and AddToTree then walks the
 * list in its current order, so sorting has to happen before it.
 */
#include "dictionaries/TG_TreeNodeData.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_QuarloTree.h"

// Name and descriptor are joined without a separator, so "ab" with "c" and "a" with "bc" sort as
// equal.
TVariant TGClass_TreeNodeData::GetSortValue() { return TVariant(Name() + Descriptor()); }

TGClass_QuarloTreeNode* TGClass_TreeNodeData::AddToTree(TGClass_QuarloTree* ATree,
                                                        TGClass_QuarloTreeNode* AParentNode) {
  if (!ATree) return nullptr;
  return ATree->AddNameDescriptorNodeExt(AParentNode, Name(), Descriptor(), ImageIndex(), FFieldDef, this);
}

TGClass_TreeNodeData* TGClass_TreeNodeDatas::Item(int Index) const {
  TG_Quarlo* item = CollectionItemClass(Index);
  return QuarloDynCast<TGClass_TreeNodeData>(item);
}

void TGClass_TreeNodeDatas::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // Lowered after the base call, which would otherwise have the last word on the minimum.
  CollectionOptions.MinItemCount = 0;
}

TGClass_TreeNodeData* TGClass_TreeNodeDatas::AddFieldItem(const QString& AName, const QString& ADescriptor,
                                                          const QString& AMesUnit, qint32 AImageIndex,
                                                          void* AFieldDef) {
  auto* item = AddItemOf<TGClass_TreeNodeData>(this);
  item->SetName(AName);
  item->SetDescriptor(ADescriptor);
  item->SetMesUnit(AMesUnit);
  item->SetImageIndex(AImageIndex);
  item->SetFieldDef(AFieldDef);
  return item;
}

void TGClass_TreeNodeDatas::AddNameDescList(const TStringList& AList, qint32 AImageIndex) {
  for (int i = 0; i < AList.Count(); ++i) {
    const QString& line = AList[i];
    // "Sand [S]" gives the name "Sand", the blank before the bracket trimmed, and the descriptor
    // "S".
    const QString name = TrimRight(TextBeforeChar(line, u'[', true));
    const QString descriptor = ExtractLastBracketed(line, u'[', u']');
    AddFieldItem(name, descriptor, QString(), AImageIndex, nullptr);
  }
}

void TGClass_TreeNodeDatas::AddToTree(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode) {
  for (int i = 0; i < Count(); ++i)
    if (TGClass_TreeNodeData* item = Item(i)) item->AddToTree(ATree, AParentNode);
}
