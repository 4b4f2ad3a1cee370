#pragma once
// Entries of parameter trees: builders collect them in a TGClass_TreeNodeDatas list, sort
// it, and add the entries to a tree in one pass; each tree node keeps a copy of its entry.

#include "objectmodel/Quarlo.Declare.h"

class TGClass_QuarloTree;
class TGClass_QuarloTreeNode;

class TGClass_TreeNodeData : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TreeNodeData, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (String, 2, Descriptor),
                    (String, 3, MesUnit),
                    (String, 4, SymbolCAS),
                    (Int32, 5, ImageIndex))
 public:
  static constexpr quint16 ClassID = 1142;

  // The field definition the entry stands for (not owned, not stored, not copied).
  void* FieldDef() const { return FFieldDef; }
  void SetFieldDef(void* Value) { FFieldDef = Value; }

  // One node under AParentNode: "Name   [Descriptor]" (the name alone without descriptor),
  // the image, the field definition as node data and a copy of the entry as extra data.
  TGClass_QuarloTreeNode* AddToTree(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode);

  TVariant GetSortValue() override;

 protected:
  TGClass_TreeNodeData() = default;

 private:
  void* FFieldDef = nullptr;
};

class TStringList;

class TGClass_TreeNodeDatas : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TreeNodeDatas, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_TreeNodeData, TCollectionFrameOptions::fromInt(1)))
 public:
  static constexpr quint16 ClassID = 1143;

  TGClass_TreeNodeData* Item(int Index) const;
  TGClass_TreeNodeData* AddFieldItem(const QString& AName, const QString& ADescriptor,
                                     const QString& AMesUnit, qint32 AImageIndex, void* AFieldDef);
  // One entry per line "Name [Descriptor]" (no unit, no field definition).
  void AddNameDescList(const TStringList& AList, qint32 AImageIndex);
  void AddToTree(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode);

  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_TreeNodeDatas() = default;
};
