/*
 * Both handlers hand out plain pointers to their own nodes or items as the opaque handles of the
 * view interface. FStore owns these and never gives one up, so a handle stays usable after a
 * delete or clear, until the handler itself is destroyed. What the view would show is kept apart
 * from that, in Roots and Children for the tree and in Items for the list. Calls that change the
 * view mostly leave a text line in Log, in call order, while several plain queries and setters
 * leave none.
 */
#pragma once
// Tree and list view handlers without a control: they keep their nodes and items in memory
// and record every call, so tests can check what the model asked of a view.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_OBJ.h"

class FakeTreeHandler : public TGE_CustomTreeViewHandler {
 public:
  // Data is borrowed from the model and may be null. Parent is null for a root, which is how
  // Delete knows to look in Roots.
  struct Node {
    TG_Quarlo* Data = nullptr;
    Node* Parent = nullptr;
    QList<Node*> Children;
    QString Caption, Details;
    qint32 Image = -1, State = -1;
    bool HasChildren = false, Expanded = false, Selected = false;
  };

  QStringList Log;
  QList<Node*> Roots;
  // Rises and falls with BeginUpdate and EndUpdate, so it is back at 0 once the calls are
  // balanced.
  int UpdateDepth = 0;
  // The answer GetStateIndex gives for whichever node is asked; it is independent of the State
  // stored by Add.
  qint32 StateAnswer = -1;

  static Node* N(void* node) { return static_cast<Node*>(node); }
  // A null handle reads as "-", so adding a root A with children logs "Add:->A+".
  static QString Name(void* node) { return node ? N(node)->Caption : QStringLiteral("-"); }
  // Captions of the children of node (the roots for nullptr), in order.
  QStringList ChildCaptions(void* node) const {
    QStringList out;
    for (Node* c : node ? N(node)->Children : Roots) out << c->Caption;
    return out;
  }

  void BeginUpdate() override {
    ++UpdateDepth;
    Log << "Begin";
  }
  void EndUpdate() override {
    --UpdateDepth;
    Log << "End";
  }
  // Only the list of roots is emptied; the nodes live on in FStore.
  void Clear() override {
    Log << "Clear";
    Roots.clear();
  }
  void* Add(TG_Quarlo* QuarloClass, void* ParentNode, void* SiblingNode, const QString& Name,
            const QString& Details, qint32 ImageIndex, qint32 StateIndex, bool HasChildren) override {
    auto node = std::make_unique<Node>();
    node->Data = QuarloClass;
    node->Parent = N(ParentNode);
    node->Caption = Name;
    node->Details = Details;
    node->Image = ImageIndex;
    node->State = StateIndex;
    node->HasChildren = HasChildren;
    QList<Node*>& siblings = ParentNode ? N(ParentNode)->Children : Roots;
    // The new node goes in front of SiblingNode: with children A and C, adding B with sibling C
    // gives A, B, C. No sibling, or one that is not under this parent, gives -1 and the node is
    // appended.
    const qsizetype at = SiblingNode ? siblings.indexOf(N(SiblingNode)) : -1;
    if (at >= 0)
      siblings.insert(at, node.get());
    else
      siblings.append(node.get());
    // The parameter Name hides the static function, hence this->Name. All three texts are filled
    // in by one arg call, so a "%1" inside a caption is not replaced in turn.
    Log << QStringLiteral("Add:%1>%2%3").arg(this->Name(ParentNode), Name, HasChildren ? "+" : "");
    FStore.push_back(std::move(node));
    // The local pointer is empty after the move, so the handle is read back from the store. Growth
    // of the vector moves the owners, not the nodes, so earlier handles keep their addresses.
    return FStore.back().get();
  }
  void Delete(void* Node) override {
    Log << "Delete:" + Name(Node);
    // The parameter Node hides the struct of that name, so the type has to be qualified.
    QList<FakeTreeHandler::Node*>& siblings = N(Node)->Parent ? N(Node)->Parent->Children : Roots;
    siblings.removeAll(N(Node));
  }
  void DeleteChildren(void* Node) override {
    Log << "DeleteChildren:" + Name(Node);
    // Detaches the children without touching the HasChildren flag, which changes only through
    // SetHasChildren.
    N(Node)->Children.clear();
  }
  qint32 ChildCount(void* Node) override { return qint32(N(Node)->Children.size()); }
  void Expand(void* Node, bool Recurse) override {
    // Recurse is logged as 1 or 0, but just this node's flag changes, not those of its children.
    Log << QStringLiteral("Expand:%1:%2").arg(Name(Node)).arg(Recurse);
    N(Node)->Expanded = true;
  }
  void Collapse(void* Node, bool Recurse) override {
    Log << QStringLiteral("Collapse:%1:%2").arg(Name(Node)).arg(Recurse);
    N(Node)->Expanded = false;
  }
  void Select(void* Node, bool Value) override {
    Log << QStringLiteral("Select:%1:%2").arg(Name(Node)).arg(Value);
    N(Node)->Selected = Value;
  }
  TG_Quarlo* SelectedObjectClass(TG_QuarloClass ObjectClass) override {
    // Goes through the nodes in the order they were added, not in tree order; with several matches
    // the earliest added one wins.
    for (const auto& n : FStore)
      if (n->Selected && n->Data && n->Data->InheritsFrom(ObjectClass)) return n->Data;
    return nullptr;
  }
  bool IsSelected(void* Node) override { return N(Node)->Selected; }
  bool IsExpanded(void* Node) override { return N(Node)->Expanded; }
  void SetCaption(void* Node, const QString& Caption) override {
    // Logged before the change, so the line shows both captions: "SetCaption:Old=New".
    Log << QStringLiteral("SetCaption:%1=%2").arg(Name(Node), Caption);
    N(Node)->Caption = Caption;
  }
  void SetNodeData(void* Node, TG_Quarlo* Data) override { N(Node)->Data = Data; }
  void SetImageIndex(void* Node, qint32 Idx) override {
    Log << QStringLiteral("SetImageIndex:%1=%2").arg(Name(Node)).arg(Idx);
    N(Node)->Image = Idx;
  }
  void SetHasChildren(void* Node, bool Value) override {
    Log << QStringLiteral("SetHasChildren:%1=%2").arg(Name(Node)).arg(Value);
    N(Node)->HasChildren = Value;
  }
  qint32 GetStateIndex(void* Node) override {
    Log << "GetStateIndex:" + Name(Node);
    return StateAnswer;
  }
  // Records the request only; the nodes stay where they are, and Mode appears as its number.
  void MoveTo(void* Source, void* Destination, TQuarloNodeAttachMode Mode) override {
    Log << QStringLiteral("MoveTo:%1>%2:%3").arg(Name(Source), Name(Destination)).arg(int(Mode));
  }
  void RefreshNodeNames() override { Log << "RefreshNodeNames"; }
  void RefreshDetailTexts() override { Log << "RefreshDetailTexts"; }

 private:
  std::vector<std::unique_ptr<Node>> FStore;
};

class FakeListHandler : public TGE_CustomListViewHandler {
 public:
  struct Item {
    TG_Object* Data = nullptr;
    QString Caption, Details, Sub1, Sub2;
    qint32 Image = -1;
    bool Selected = false, Visible = true;
  };

  QStringList Log;
  QList<Item*> Items;  // in list order
  int UpdateDepth = 0;

  static Item* I(void* item) { return static_cast<Item*>(item); }
  QStringList Captions() const {
    QStringList out;
    for (Item* i : Items) out << i->Caption;
    return out;
  }
  // Sets the flags directly, leaving no log line, and keeps earlier selections. Each position must
  // be a valid index into Items.
  void SelectAt(std::initializer_list<int> positions) {
    for (int p : positions) Items[p]->Selected = true;
  }

  qint32 GetItemsCount() override { return qint32(Items.size()); }
  void BeginUpdate() override {
    ++UpdateDepth;
    Log << "Begin";
  }
  void EndUpdate() override {
    --UpdateDepth;
    Log << "End";
  }
  void* Add(TG_Object* QuarloClass, qint32 InsertIndex, const QString& Name, const QString& Details,
            qint32 ImageIndex) override {
    auto item = std::make_unique<Item>();
    item->Data = QuarloClass;
    item->Caption = Name;
    item->Details = Details;
    item->Image = ImageIndex;
    // -1 appends; any other index must lie between 0 and the current item count. The log keeps the
    // index as passed, so an appended X reads "Add:X@-1".
    if (InsertIndex == -1)
      Items.append(item.get());
    else
      Items.insert(InsertIndex, item.get());
    Log << QStringLiteral("Add:%1@%2").arg(Name).arg(InsertIndex);
    FStore.push_back(std::move(item));
    return FStore.back().get();
  }
  void AddSubItems(void* Item, const QString& S1, const QString& S2) override {
    I(Item)->Sub1 = S1;
    I(Item)->Sub2 = S2;
  }
  void SetImageIndex(void* Item, qint32 Idx) override { I(Item)->Image = Idx; }
  qint32 GetImageIndex(void* Item) override { return I(Item)->Image; }
  void Clear() override {
    Log << "Clear";
    Items.clear();
  }
  bool IsSelected(void* Item) override { return I(Item)->Selected; }
  void Select(void* Item, bool Value) override {
    Log << QStringLiteral("Select:%1:%2").arg(I(Item)->Caption).arg(Value);
    I(Item)->Selected = Value;
  }
  void GetSelectedClasses(QList<TG_Object*>& Classes) override {
    for (Item* i : Items)
      if (i->Selected) Classes.append(i->Data);
  }
  bool IsVisible(void* Item) override { return I(Item)->Visible; }
  void DeleteItems(const QList<void*>& List) override {
    // The update bracket is logged too: deleting A and B gives Begin, DeleteItem:A, DeleteItem:B,
    // End.
    BeginUpdate();
    // All items lose their data before the first one leaves the list, so none being deleted still
    // points into the model.
    for (void* p : List) I(p)->Data = nullptr;
    for (void* p : List) {
      Log << "DeleteItem:" + I(p)->Caption;
      Items.removeAll(I(p));
    }
    EndUpdate();
  }
  void UnSelectAll() override {
    Log << "UnSelectAll";
    for (Item* i : Items) i->Selected = false;
  }
  // Collects the selected positions in ascending order. MovedItems is appended to, so the caller
  // passes it in empty.
  bool GetMovedItems(qint32 DestinationIndex, QList<qint32>& MovedItems) override {
    for (qsizetype k = 0; k < Items.size(); ++k) {
      if (!Items[k]->Selected) continue;
      // A selected item at the destination refuses the whole move: with 1 and 3 selected and
      // destination 3, position 1 is already in the list but the answer is false.
      if (k == DestinationIndex) return false;
      MovedItems.append(qint32(k));
    }
    return !MovedItems.isEmpty();
  }
  void SelectMovedItems(qint32 DestinationIndex, const QList<qint32>& MovedItems) override {
    Log << QStringLiteral("SelectMoved:%1x%2").arg(DestinationIndex).arg(MovedItems.size());
    // Selects as many rows from the destination on as were moved, stopping at the end of the list:
    // destination 3 with four moved items in a list of five selects 3 and 4.
    for (qsizetype k = 0; k < MovedItems.size() && DestinationIndex + k < Items.size(); ++k)
      Items[DestinationIndex + k]->Selected = true;
  }
  void AddDescItem(const QString& AName, const QString& ADescriptor, void* AData) override {
    // AData must have started out as a TG_Object pointer, since the cast from void* checks
    // nothing. The call goes through Add, so it is logged like any appended item.
    Item* i = static_cast<Item*>(Add(static_cast<TG_Object*>(AData), -1, AName, QString(), -1));
    i->Sub1 = ADescriptor;
  }

 private:
  std::vector<std::unique_ptr<Item>> FStore;
};
