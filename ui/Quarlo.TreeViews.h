#pragma once
// The view handlers on the system's item controls, and the item control base they share.
//
// Every tree and list control of the system (TQuarloTreeView, TQuarloListView in
// ui/Quarlo.Controls.h, TQuarloCxTreeList in ui/QuarloCxTreeList.h) is a TQuarloItemView: a
// QTreeWidget whose items carry a data reference, an image number and a state image number.
// A node or item handle handed to the object model is the QTreeWidgetItem itself.
//
// Ownership: an item holds a link to its data and never owns it. Deleting items, clearing a
// control or destroying it never frees a model object.

#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "objectmodel/Quarlo.UIBridge.h"

class TG_Object;
class TG_Quarlo;
class TQuarloTreeView;
class TQuarloListView;
class TQuarloCxTreeList;

// ---------------------------------------------------------------------------------------
// Item data

// What an item's data reference is: nothing, a model object (TG_Object: an object or a
// property value) or an untyped reference the control never looks into.
enum class TViewDataKind : quint8 { None = 0, Object = 1, Untyped = 2 };

void SetViewItemObject(QTreeWidgetItem* Item, TG_Object* Data);
void SetViewItemUntyped(QTreeWidgetItem* Item, void* Data);
void ClearViewItemData(QTreeWidgetItem* Item);
void* ViewItemData(const QTreeWidgetItem* Item);        // any kind; nullptr for none
TG_Object* ViewItemObject(const QTreeWidgetItem* Item); // only model objects
TG_Quarlo* ViewItemQuarlo(const QTreeWidgetItem* Item); // only persistent objects

// Every item of the widget, parents before children, expanded or not.
QList<QTreeWidgetItem*> AllViewItems(const QTreeWidget* View);

// ---------------------------------------------------------------------------------------
// The item control base

class TQuarloItemView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TQuarloItemView(QWidget* Parent = nullptr);
  ~TQuarloItemView() override;

  // A new, empty item of this control (its kind decides how the items sort).
  virtual QTreeWidgetItem* CreateItem() const { return new QTreeWidgetItem(); }

  // Batches nest; the control repaints once when the outer batch ends.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // Image number of the shared property image list; -1 shows none.
  void SetItemImage(QTreeWidgetItem* Item, qint32 Index);
  qint32 ItemImage(const QTreeWidgetItem* Item) const;
  // State image number (see ui/Quarlo.ViewImages.h); -1 when none was set.
  void SetItemState(QTreeWidgetItem* Item, qint32 Index);
  qint32 ItemState(const QTreeWidgetItem* Item) const;
  // Whether state images are drawn before the nodes (the control has a state image list).
  bool ShowStateImages() const { return FShowStateImages; }
  void SetShowStateImages(bool Value);
  // The item whose state image lies under the viewport point, nullptr when none.
  QTreeWidgetItem* StateImageItemAt(const QPoint& ViewportPos) const;

  // True while the handlers rearrange items: selection changes then reach no listener.
  bool InternalChange() const { return FInternalChange > 0; }

  // Lazy children: asks the node's object whether it may expand (the object may load its
  // children now). Nodes without a persistent object always may. Failures pass on.
  bool AllowExpanding(QTreeWidgetItem* Item);
  // Expands (and with Recurse every node below) through AllowExpanding; a refused node stays
  // collapsed and is not descended into.
  void ExpandItem(QTreeWidgetItem* Item, bool Recurse);
  void CollapseItem(QTreeWidgetItem* Item, bool Recurse);

  // Deletes Item (with its subtree), or only its children. The selection changes that the
  // removal causes are not offered for a veto; when the current node was removed, the view
  // reports the new current node through CurrentNodeRemoved afterwards.
  // Inside a batch the tree view keeps the children of Item as spares instead, when none of
  // them is current or selected, has children or was changed beyond the handlers' own
  // values: they lose their data at once, count as removed (SpareChildCount), and the next
  // run of new children of Item (AddChildRun) takes them over in place; spares nobody took
  // are deleted when the outer batch ends, or before any other removal.
  void RemoveItem(QTreeWidgetItem* Item, bool ChildrenOnly);
  // How many of Item's children are spares (they stand first among them); 0 for any other item.
  int SpareChildCount(const QTreeWidgetItem* Item) const;
  // Deletes the spare children now, as RemoveItem would have without keeping them.
  void DropSpareChildren();

  // A node of a run as the handlers show it.
  struct TRunNode {
    TG_Object* Data;
    QString Name;
    qint32 Image;
    qint32 State;
    bool HasChildren;
  };
  // A new item for the node, not yet in the control.
  QTreeWidgetItem* MakeItem(const TRunNode& Node);
  // Appends the nodes as the last children of Parent (root level without) in one insertion
  // and returns their items in order. Spare children of Parent are given the nodes' values in
  // place of new items, when they are still as they were kept; the items then look and
  // answer the same as new ones, and the control is told of the change once.
  QList<QTreeWidgetItem*> AddChildRun(QTreeWidgetItem* Parent, const std::vector<TRunNode>& Nodes);

 protected:
  virtual void CurrentNodeRemoved() {}

 public:

 protected:
  friend class TViewInternalChange;
  int FInternalChange = 0;

 private:
  bool SelectionBelow(const QTreeWidgetItem* Item) const;
  bool KeepChildrenAsSpares(QTreeWidgetItem* Item);
  bool SparesUnchanged(const QTreeWidgetItem* Parent) const;

  int FUpdateCount = 0;
  bool FShowStateImages = false;
  // The item whose first FSpareCount children are spares (see RemoveItem).
  QPersistentModelIndex FSpareParent;
  int FSpareCount = 0;
};

// Marks a rearrangement by the program for the length of a scope.
class TViewInternalChange {
 public:
  explicit TViewInternalChange(TQuarloItemView* View) : FView(View) { ++FView->FInternalChange; }
  ~TViewInternalChange() { --FView->FInternalChange; }
  TViewInternalChange(const TViewInternalChange&) = delete;
  TViewInternalChange& operator=(const TViewInternalChange&) = delete;

 private:
  TQuarloItemView* FView;
};

// BeginUpdate now, EndUpdate at the end of the scope (also when an exception passes).
class TViewBatch {
 public:
  explicit TViewBatch(TQuarloItemView* View) : FView(View) { FView->BeginUpdate(); }
  ~TViewBatch() { FView->EndUpdate(); }
  TViewBatch(const TViewBatch&) = delete;
  TViewBatch& operator=(const TViewBatch&) = delete;

 private:
  TQuarloItemView* FView;
};

// ---------------------------------------------------------------------------------------
// Tree handlers

// What the two tree handlers share: the node operations on a TQuarloItemView.
class TGE_ItemViewTreeHandler : public TGE_CustomTreeViewHandler {
 public:
  explicit TGE_ItemViewTreeHandler(TQuarloItemView* View);
  TQuarloItemView* View() const { return FView; }

  void BeginUpdate() override;
  void EndUpdate() override;
  void Clear() override;
  void Delete(void* Node) override;
  void DeleteChildren(void* Node) override;
  qint32 ChildCount(void* Node) override;
  void Expand(void* Node, bool Recurse) override;
  void Collapse(void* Node, bool Recurse) override;
  void Select(void* Node, bool Value) override;
  bool IsSelected(void* Node) override;
  bool IsExpanded(void* Node) override;
  void SetCaption(void* Node, const QString& Caption) override;
  void SetNodeData(void* Node, TG_Quarlo* Data) override;
  void SetImageIndex(void* Node, qint32 Idx) override;
  void SetHasChildren(void* Node, bool Value) override;
  void RefreshNodeNames() override;
  void RefreshDetailTexts() override;

  // A node's data that is no model object (the generic tree's node data).
  void SetNodeUntypedData(void* Node, void* Data);

  // A run of new nodes: each child gets the node its own TreeViewUI_AddClass would give it
  // (handler, name, image, state image, expand button), appended in list order as the last
  // children of ParentNode (root level without), and the control takes the whole run in one
  // insertion instead of node by node. The detail text, which these controls do not show,
  // is not asked. When a child fails, no node of the run is added and the failure passes.
  void AddChildNodes(void* ParentNode, const QList<TG_Quarlo*>& Children);

 protected:
  QTreeWidgetItem* NewItem(TG_Quarlo* QuarloClass, const QString& Name, qint32 ImageIndex,
                           qint32 StateIndex, bool HasChildren);

 private:
  TQuarloItemView* FView;
};

// The tree view of the wrappers (TQuarloTreeView).
class TGE_ComCtrlTreeViewHandler : public TGE_ItemViewTreeHandler {
 public:
  explicit TGE_ComCtrlTreeViewHandler(TQuarloTreeView* Tree);
  TQuarloTreeView* Tree() const;

  // Before SiblingNode (under its parent) when given; else last child of ParentNode; else
  // last root-level node.
  void* Add(TG_Quarlo* QuarloClass, void* ParentNode, void* SiblingNode, const QString& Name,
            const QString& Details, qint32 ImageIndex, qint32 StateIndex, bool HasChildren) override;
  TG_Quarlo* SelectedObjectClass(TG_QuarloClass ObjectClass) override;
  void SetStateIndex(void* Node, qint32 Idx) override;
  qint32 GetStateIndex(void* Node) override;
  void AsTopItem(void* Node) override;
  // Moving a node onto itself or below itself does nothing. Without a destination the node
  // goes to the root level (first for the positional modes, last otherwise).
  void MoveTo(void* Source, void* Destination, TQuarloNodeAttachMode Mode) override;
  QPoint ScreenPosition(void* Node) override;
};

// The tree list used as a tree: appends only, no state images, no moving.
class TGE_DevExTreeViewHandler : public TGE_ItemViewTreeHandler {
 public:
  explicit TGE_DevExTreeViewHandler(TQuarloCxTreeList* TreeList);

  // Last child of ParentNode, or last root-level node; SiblingNode is not used.
  void* Add(TG_Quarlo* QuarloClass, void* ParentNode, void* SiblingNode, const QString& Name,
            const QString& Details, qint32 ImageIndex, qint32 StateIndex, bool HasChildren) override;
  TG_Quarlo* SelectedObjectClass(TG_QuarloClass) override { return nullptr; }
  void MoveTo(void*, void*, TQuarloNodeAttachMode) override {}
};

// ---------------------------------------------------------------------------------------
// List handlers

class TGE_ItemViewListHandler : public TGE_CustomListViewHandler {
 public:
  explicit TGE_ItemViewListHandler(TQuarloItemView* View);
  TQuarloItemView* View() const { return FView; }

  qint32 GetItemsCount() override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void SetImageIndex(void* Item, qint32 Idx) override;
  qint32 GetImageIndex(void* Item) override;
  void Clear() override;
  bool IsSelected(void* Item) override;
  void Select(void* Item, bool Value) override;
  void DeleteItems(const QList<void*>& Items) override;
  void AddDescItem(const QString& AName, const QString& ADescriptor, void* AData) override;

 protected:
  QTreeWidgetItem* NewItem(TG_Object* QuarloClass, const QString& Name, qint32 ImageIndex);

 private:
  TQuarloItemView* FView;
};

// The list view of the wrappers (TQuarloListView): items in list order, no filter.
class TGE_ComCtrlListViewHandler : public TGE_ItemViewListHandler {
 public:
  explicit TGE_ComCtrlListViewHandler(TQuarloListView* List);

  // InsertIndex -1 (or past the end) appends.
  void* Add(TG_Object* QuarloClass, qint32 InsertIndex, const QString& Name, const QString& Details,
            qint32 ImageIndex) override;
  // S1 into the next free column, then S2 when not empty.
  void AddSubItems(void* Item, const QString& S1, const QString& S2) override;
  void GetSelectedClasses(QList<TG_Object*>& Classes) override;  // in item order
  bool IsVisible(void*) override { return true; }
  void UnSelectAll() override;
  bool GetMovedItems(qint32 DestinationIndex, QList<qint32>& MovedItems) override;
  void SelectMovedItems(qint32 DestinationIndex, const QList<qint32>& MovedItems) override;
  void AsTopItem(void* Item) override;
};

// The tree list used as a list: top-level nodes, a filter can hide them.
class TGE_DevExListViewHandler : public TGE_ItemViewListHandler {
 public:
  explicit TGE_DevExListViewHandler(TQuarloCxTreeList* TreeList);

  // Always appends a top-level node (InsertIndex is not used).
  void* Add(TG_Object* QuarloClass, qint32 InsertIndex, const QString& Name, const QString& Details,
            qint32 ImageIndex) override;
  // Column 0 := S1, column 1 := S2 when not empty.
  void AddSubItems(void* Item, const QString& S1, const QString& S2) override;
  // In selection order; hidden nodes are left out.
  void GetSelectedClasses(QList<TG_Object*>& Classes) override;
  bool IsVisible(void* Item) override;
  void UnSelectAll() override;
  bool GetMovedItems(qint32, QList<qint32>&) override { return false; }
  void SelectMovedItems(qint32, const QList<qint32>&) override {}
};

// ---------------------------------------------------------------------------------------
// The generic tree in a tree control

class TGClass_QuarloTree;

// The tree remembers the handler; inside one batch the control is cleared and every node of
// the tree is added in order (each through its own TreeViewUI_AddClass, so it knows its
// node). A node's data is the tree node itself with TreeNodeClassData, else the tree node's
// untyped Data.
void ItemsToTreeView(TGClass_QuarloTree* Tree, TGE_ItemViewTreeHandler* TreeViewHandler, bool TreeNodeClassData);
