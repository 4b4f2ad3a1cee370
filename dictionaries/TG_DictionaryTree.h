#pragma once
// The class tree of a dictionary: class nodes (a name and a class key) with code nodes below
// them that name codes of the dictionary by their text.

#include "dictionaries/TG_Dictionary.h"

enum TDictTreeNodeType : quint8 { dicttn_class = 0, dicttn_code = 1 };


class TGClass_DictionaryTreeNodes;

class TGClass_DictionaryTreeNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryTreeNode, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, NodeType, TDictTreeNodeType, dicttn_code),
                    (String, 2, NodeName),
                    (String, 3, NodeData),
                    (Child, 4, ChildNodes, TGClass_DictionaryTreeNodes),
                    (String, 5, NodeCategories))
 public:
  static constexpr quint16 ClassID = 586;

  // Appends a child node.
  TGClass_DictionaryTreeNode* AddNode(TDictTreeNodeType AType, const QString& AName, const QString& AData = {});
  bool NodeHasInputCategory(const QString& AInputCategory) const;
  // The names of the enclosing tree nodes, the nearest first.
  void GetParentNodeNameList(TStringList& AList) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  // All its child nodes.
  void TreeViewUI_CreateChildNodes() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_DictionaryTreeNode() = default;
};

class TGClass_DictionaryTreeNodes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryTreeNodes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictionaryTreeNode, TCollectionFrameOptions::fromInt(9)))
 public:
  static constexpr quint16 ClassID = 587;
  int NodeCount() const { return Count(); }
  TGClass_DictionaryTreeNode* Node(int Index) const;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_DictionaryTreeNodes() = default;
};

class TGClass_DictionaryTree : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryTree, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 588;
  TGClass_DictionaryTreeNode* RootNode() const;
  TGClass_DictionaryTreeNode* GetTreeClassEntryByClassData(const QString& AClassData) const;
  void CodeChanged(const QString& AOldCode, const QString& ANewCode);

  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_DictionaryTree() = default;
};
