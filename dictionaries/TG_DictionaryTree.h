#pragma once
// The class tree of a dictionary: class nodes (a name and a class key) with code nodes below
// them that name codes of the dictionary by their text.

#include "dictionaries/TG_Dictionary.h"

enum TDictTreeNodeType : quint8 { dicttn_class = 0, dicttn_code = 1 };

class TGClass_DictionaryTreeNodes;

class TGClass_DictionaryTreeNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryTreeNode, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 586;
  TDictTreeNodeType NodeType() const { return TDictTreeNodeType(GetPVByte(1)); }
  void SetNodeType(TDictTreeNodeType V) { SetPVByte(1, V); }
  QString NodeName() const { return GetPVString(2); }
  void SetNodeName(const QString& V) { SetPVString(2, V); }
  QString NodeData() const { return GetPVString(3); }
  void SetNodeData(const QString& V) { SetPVString(3, V); }
  TGClass_DictionaryTreeNodes* ChildNodes() const;
  QString NodeCategories() const { return GetPVString(5); }
  void SetNodeCategories(const QString& V) { SetPVString(5, V); }

  // Appends a child node.
  TGClass_DictionaryTreeNode* AddNode(TDictTreeNodeType AType, const QString& AName, const QString& AData = {});
  bool NodeHasInputCategory(const QString& AInputCategory) const;
  // The names of the enclosing tree nodes, the nearest first.
  void GetParentNodeNameList(TStringList& AList) const;

  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_DictionaryTreeNode() = default;
};

class TGClass_DictionaryTreeNodes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryTreeNodes, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 587;
  int NodeCount() const { return Count(); }
  TGClass_DictionaryTreeNode* Node(int Index) const;
  void InitProperties() override;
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
