#pragma once
// A persistent tree of named nodes: the tree, its node collections and the nodes. Node texts
// and the structure are persistent; images, attached data, extra objects and attribute
// lines are run-time members.
//
// Sibling positions are kept equal to SortID - 1 by every operation that adds, moves or
// deletes nodes.

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <memory>
#include <optional>

#include "base/StringList.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_OBJ.h"

class QIODevice;
class TGClass_QuarloTreeNode;
class TGClass_QuarloTreeNodes;

enum TQuarloNodeSearchOption : quint8 {
  qns_SearchInChilds = 0,
  qns_SearchRecursive = 1,
  qnc_NodeName = 2,
  qnc_Attribute = 3,
};

class TQuarloNodeSearchOptions {
 public:
  constexpr TQuarloNodeSearchOptions() = default;
  constexpr TQuarloNodeSearchOptions(std::initializer_list<TQuarloNodeSearchOption> options) {
    for (TQuarloNodeSearchOption o : options) FBits = quint8(FBits | (1u << o));
  }
  constexpr bool Contains(TQuarloNodeSearchOption o) const { return FBits & (1u << o); }

 private:
  quint8 FBits = 0;
};

// Leaves of a tree in depth-first order. Use as `for (auto* n : tree->LeafNodes())` or with
// GetEnumerator/MoveNext/Current.
class TLeafNodeEnumerator {
 public:
  explicit TLeafNodeEnumerator(TGClass_QuarloTreeNodes* nodes) : FQuarloTreeNodes(nodes) {}
  bool MoveNext();
  TGClass_QuarloTreeNode* Current() const { return FCurrentQuarloTreeNode; }

 private:
  TGClass_QuarloTreeNodes* FQuarloTreeNodes;
  TGClass_QuarloTreeNode* FCurrentQuarloTreeNode = nullptr;
};

// Every node below a node in depth-first order, the node itself excluded.
class TSubTreeNodeEnumerator {
 public:
  explicit TSubTreeNodeEnumerator(TGClass_QuarloTreeNode* parent) : FQuarloParentTreeNode(parent) {}
  bool MoveNext();
  TGClass_QuarloTreeNode* Current() const { return FCurrentQuarloTreeNode; }

 private:
  TGClass_QuarloTreeNode* FQuarloParentTreeNode;
  TGClass_QuarloTreeNode* FCurrentQuarloTreeNode = nullptr;
};

// Range-for over an enumerator (the default-made iterator is the end).
template <class E>
class TNodeIterator {
 public:
  TNodeIterator() = default;
  explicit TNodeIterator(E e) : FEnum(e) { Advance(); }
  TGClass_QuarloTreeNode* operator*() const { return FEnum->Current(); }
  TNodeIterator& operator++() {
    Advance();
    return *this;
  }
  bool operator!=(const TNodeIterator& other) const { return FEnum.has_value() != other.FEnum.has_value(); }

 private:
  void Advance() {
    if (FEnum && !FEnum->MoveNext()) FEnum.reset();
  }
  std::optional<E> FEnum;
};

class TLeafNodes {
 public:
  explicit TLeafNodes(TGClass_QuarloTree* tree) : FTree(tree) {}
  TLeafNodeEnumerator GetEnumerator() const;
  TNodeIterator<TLeafNodeEnumerator> begin() const { return TNodeIterator(GetEnumerator()); }
  TNodeIterator<TLeafNodeEnumerator> end() const { return {}; }

 private:
  TGClass_QuarloTree* FTree;
};

class TSubTreeNodes {
 public:
  explicit TSubTreeNodes(TGClass_QuarloTreeNode* parent) : FQuarloParentTreeNode(parent) {}
  TSubTreeNodeEnumerator GetEnumerator() const { return TSubTreeNodeEnumerator(FQuarloParentTreeNode); }
  TNodeIterator<TSubTreeNodeEnumerator> begin() const { return TNodeIterator(GetEnumerator()); }
  TNodeIterator<TSubTreeNodeEnumerator> end() const { return {}; }

 private:
  TGClass_QuarloTreeNode* FQuarloParentTreeNode;
};

// The node collection of a tree or of a node.
class TGClass_QuarloTreeNodes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloTreeNodes, TG_Quarlo)
  friend class TGClass_QuarloTreeNode;

 public:
  void InitProperties() override;

  int Count() const;
  TGClass_QuarloTreeNode* Node(int index) const;  // nullptr outside 0..Count-1
  int IndexOfNode(const TGClass_QuarloTreeNode* node) const;
  TGClass_QuarloTreeNode* GetFirstNode() const { return Node(0); }
  // ParentNode's Items, or with nullptr the Items of the tree that owns this collection;
  // nullptr (nothing added) when there is no such tree.
  TGClass_QuarloTreeNode* AddChild(TGClass_QuarloTreeNode* ParentNode, const QString& AText);
  TGClass_QuarloTreeNode* AddNodeMode(TGClass_QuarloTreeNode* Destination, const QString& AText,
                                      TQuarloNodeAttachMode Mode);
  TGClass_QuarloTreeNode* GetIndexNode(int AIndex) const;
  // The tree above this collection, nullptr when none.
  TGClass_QuarloTree* OwnerTree() const;

 protected:
  TGClass_QuarloTreeNodes() = default;

 private:
  // Appends a new node (SortID = its position).
  TGClass_QuarloTreeNode* AppendNewNode();
  // Takes an owned node into the list at index (Count: append).
  void InsertNodeAt(TGClass_QuarloTreeNode* node, int index);
  // Removes without freeing.
  void TakeNode(TGClass_QuarloTreeNode* node);
  void MoveNode(int curIndex, int newIndex);
  void RenumberSortIDs();
};

class TGClass_QuarloTreeNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloTreeNode, TG_Quarlo)

 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override { return Text(); }
  qint32 GetImageIndex() override { return FNodeImage; }

  TGClass_QuarloTreeNodes* Items() const;  // the child nodes
  QString Text() const { return GetPVString(2); }
  void SetText(const QString& value) { SetPVString(2, value); }
  void* Data() const { return FData; }
  void SetData(void* value) { FData = value; }
  qint32 NodeImage() const { return FNodeImage; }
  void SetNodeImage(qint32 value) { FNodeImage = value; }
  TG_Quarlo* ExtData() const { return FExtData.get(); }
  // An owned copy of source (nullptr frees the one held).
  void SetExtDataCopy(TG_Quarlo* source);
  const TSubTreeNodes& SubTreeNodes() const { return *FSubTreeNodes; }

  std::unique_ptr<TStringList> Attributes;  // Name=Value lines, made by AttributesNeeded
  void AttributesNeeded();

  TGClass_QuarloTreeNode* ParentNode() const;
  TGClass_QuarloTreeNode* GetFirstChild() const;
  TGClass_QuarloTreeNode* GetLastChild() const;
  TGClass_QuarloTreeNode* GetNextChild(TGClass_QuarloTreeNode* Node) const;
  TGClass_QuarloTreeNode* GetPrevChild(TGClass_QuarloTreeNode* Node) const;
  TGClass_QuarloTreeNode* GetNextSibling() const;
  TGClass_QuarloTreeNode* GetPrevSibling() const;
  TGClass_QuarloTreeNode* GetNext() const;
  TGClass_QuarloTreeNode* GetPrev() const;
  // A move onto the node itself or below it is silently refused.
  void MoveTo(TGClass_QuarloTreeNode* Destination, TQuarloNodeAttachMode Mode);
  bool HasAsParent(const TGClass_QuarloTreeNode* Node) const;
  int TotalChildCount() const;
  int ChildLevels() const;
  int Level() const;
  bool HasChildren() const;
  // Frees the node with its subtree; do not use it afterwards.
  void Delete();
  int GetIndex() const;
  // The collection that holds this node (nullptr for a node outside any).
  TGClass_QuarloTreeNodes* OwnerNodes() const;
  TGClass_QuarloTree* OwnerTree() const;

 protected:
  TGClass_QuarloTreeNode() = default;

 private:
  std::unique_ptr<TSubTreeNodes> FSubTreeNodes;
  void* FData = nullptr;
  qint32 FNodeImage = -1;
  TQuarloPtr<TG_Quarlo> FExtData;
};

class TGClass_QuarloTree : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloTree, TG_Quarlo)

 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;

  TGClass_QuarloTreeNodes* Items() const;
  TGClass_QuarloTreeNode* RootNode() const;
  const TLeafNodes& LeafNodes() const { return *FLeafNodes; }

  TGClass_QuarloTreeNode* AddNameNode(TGClass_QuarloTreeNode* ParentNode, const QString& Name,
                                      qint32 AImageIndex, void* NodeData);
  TGClass_QuarloTreeNode* AddNameDescriptorNode(TGClass_QuarloTreeNode* ParentNode,
                                                const QString& Name, const QString& Desc,
                                                qint32 AImageIndex, void* NodeData);
  TGClass_QuarloTreeNode* AddNameDescriptorNode(TGClass_QuarloTreeNode* ParentNode, int NameResID,
                                                const QString& Desc, qint32 AImageIndex,
                                                void* NodeData);
  TGClass_QuarloTreeNode* AddNameDescriptorNodeExt(TGClass_QuarloTreeNode* ParentNode,
                                                   const QString& AName, const QString& ADesc,
                                                   qint32 AImageIndex, void* NodeData,
                                                   TG_Quarlo* AExtData);
  TGClass_QuarloTreeNode* FindNode(TGClass_QuarloTreeNode* StartNode,
                                   TQuarloNodeSearchOptions SearchOptions,
                                   const QString& CompareValue) const;
  // As FindNode; a plain std::runtime_error "Node "<value>" not found." instead of nullptr.
  TGClass_QuarloTreeNode* CheckFindNode(TGClass_QuarloTreeNode* StartNode,
                                        TQuarloNodeSearchOptions SearchOptions,
                                        const QString& CompareValue) const;

  // Any XML document: one node per element (its name), "Text=" and attribute lines in the
  // node's attributes. A malformed document or one nested deeper than MaxXMLDepth raises
  // EQuarloError; the tree is emptied first and holds what was read before the failure.
  static constexpr int MaxXMLDepth = 256;
  void LoadXMLStream(QIODevice& S);
  void LoadXMLText(const QByteArray& XMLText);
  // As LoadXMLStream; any failure raises 1632 ("Unable to open file %s.") above its lines.
  void LoadXMLFile(const QString& FileName);

 protected:
  TGClass_QuarloTree() = default;

 private:
  std::unique_ptr<TLeafNodes> FLeafNodes;
};
