// How an object shows itself and its child objects in tree and list views, through the
// view handlers only.
#include <QPoint>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Quarlo.StringLists.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_OBJ.h"

namespace {

constexpr int kMsgDelete = 1086;  // "Delete"

// BeginUpdate now, EndUpdate when the scope ends, also when an exception passes (an
// EndUpdate failing then is dropped so that the first exception goes on).
template <class Handler>
class TViewUpdate {
 public:
  // Keeps how many exceptions were already in flight. A guard built while another exception
  // unwinds starts at 1, and on a normal exit still sees 1, so an EndUpdate failure is passed on;
  // only a count above the starting one means this very scope is being left by an exception. If
  // BeginUpdate throws, the destructor does not run and EndUpdate is not called.
  explicit TViewUpdate(Handler* AHandler) : FHandler(AHandler), FUncaught(std::uncaught_exceptions()) {
    if (FHandler) FHandler->BeginUpdate();
  }
  // A destructor is noexcept unless told otherwise; without noexcept(false) an exception from
  // EndUpdate on the normal path would end the process.
  ~TViewUpdate() noexcept(false) {
    if (!FHandler) return;
    if (std::uncaught_exceptions() > FUncaught) {
      try {
        FHandler->EndUpdate();
      } catch (...) {
      }
    } else {
      FHandler->EndUpdate();
    }
  }
  TViewUpdate(const TViewUpdate&) = delete;
  TViewUpdate& operator=(const TViewUpdate&) = delete;

 private:
  Handler* FHandler;
  int FUncaught;
};

// Picks the items for which AsQuarlo gives an object and skips the property values. The result is
// a list of its own, so a caller can go through it while FItems changes; the pointers in it are
// not owned.
QList<TG_Quarlo*> ChildObjects(const TQuarloItemList& items) {
  QList<TG_Quarlo*> children;
  for (TG_Object* item : items)
    if (TG_Quarlo* q = item->AsQuarlo()) children.append(q);
  return children;
}

}  // namespace

// The view links of the objects that have them (see the end of this file).
namespace {

// The objects' link blocks by object address: open addressing with linear probing in one
// array (a look-up touches one slot, not a list node of its own), a power of two of slots;
// a slot given up holds kGone until the array is laid out anew.
class TViewLinkMap {
 public:
  // The object's block; nullptr when it has none.
  TQuarloViewLinks* Find(const TG_Quarlo* AKey) const {
    // Also covers the map before its first array: FSlots is then empty and FShift is 64, a shift
    // that Home must not carry out on a 64-bit value.
    if (FLive == 0) return nullptr;
    // The probe ends because Slot keeps at least a quarter of the slots empty. The mask wraps the
    // index from the last slot to the first.
    for (std::size_t i = Home(AKey);; i = (i + 1) & FMask) {
      const TSlot& slot = FSlots[i];
      if (slot.Key == AKey) return slot.Links.get();
      // Only an empty slot ends the search. A given-up slot is not null and is passed over, since
      // the key may have been placed behind it.
      if (!slot.Key) return nullptr;
    }
  }
  // The object's slot, made empty when it has none.
  std::unique_ptr<TQuarloViewLinks>& Slot(const TG_Quarlo* AKey) {
    // Keeps used slots, given-up ones included, to three quarters. With 16 slots a call at FUsed
    // 11 gives 48 > 48 and stays, one at 12 gives 52 > 48 and lays out anew. The first call finds
    // no array (4 > 0) and so creates it. The test comes before the search, so asking for a key
    // already present can move the slots too.
    if ((FUsed + 1) * 4 > FSlots.size() * 3) Rehash();
    std::size_t free = std::size_t(-1);
    for (std::size_t i = Home(AKey);; i = (i + 1) & FMask) {
      TSlot& slot = FSlots[i];
      if (slot.Key == AKey) return slot.Links;
      if (slot.Key == Gone()) {
        // The first given-up slot is remembered for reuse, but the search goes on to an empty
        // slot: the key may still stand further along, and stopping here would enter it twice.
        if (free == std::size_t(-1)) free = i;
        continue;
      }
      if (slot.Key) continue;
      if (free == std::size_t(-1)) {
        free = i;
        // Counted only when an empty slot is taken; a reused given-up slot is already part of
        // FUsed.
        ++FUsed;
      }
      break;
    }
    TSlot& slot = FSlots[free];
    slot.Key = AKey;
    ++FLive;
    // For a new key the pointer is null and the caller has to fill it. The reference holds only
    // until a later call of Slot lays the array out anew; the block it points to keeps its
    // address.
    return slot.Links;
  }
  // Takes the object's block out of the map (nullptr when it had none).
  std::unique_ptr<TQuarloViewLinks> Take(const TG_Quarlo* AKey) {
    if (FLive == 0) return nullptr;
    for (std::size_t i = Home(AKey);; i = (i + 1) & FMask) {
      TSlot& slot = FSlots[i];
      if (slot.Key == AKey) {
        // Marking the slot empty instead would cut the probe chain, and keys placed behind it
        // could no longer be found. FUsed therefore stays as it is until Rehash.
        slot.Key = Gone();
        --FLive;
        // The move leaves a null pointer in the slot, so a later reuse by Slot starts without a
        // block.
        return std::move(slot.Links);
      }
      if (!slot.Key) return nullptr;
    }
  }

 private:
  // Key has three states: null for never used since the last layout, Gone() for given up,
  // otherwise the address of a live object.
  struct TSlot {
    const TG_Quarlo* Key = nullptr;
    std::unique_ptr<TQuarloViewLinks> Links;
  };
  // Address 1 is no aligned object address, so it cannot clash with a real key. It is compared
  // only, never dereferenced.
  static const TG_Quarlo* Gone() { return reinterpret_cast<const TG_Quarlo*>(std::uintptr_t(1)); }
  // Addresses share their low bits through alignment, so the index comes from the top bits of the
  // product. With 16 slots FShift is 60, which leaves four bits, 0 to 15. Valid only once Rehash
  // has set FShift below 64.
  std::size_t Home(const TG_Quarlo* AKey) const {
    return std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(AKey)) * 0x9E3779B97F4A7C15ull) >> FShift);
  }
  // Lays the live blocks out anew, in the smallest array they fill at most a quarter of.
  void Rehash() {
    // Sized by live keys, not used slots, so the array can grow, stay or shrink. 12 used and 12
    // live need 48 and get 64 slots; 12 used but 2 live need 8 and stay at 16, which just clears
    // out the given-up slots.
    std::size_t size = 16;
    while (size < FLive * 4) size *= 2;
    std::vector<TSlot> old;
    old.swap(FSlots);
    FSlots.resize(size);
    FMask = size - 1;
    // The shift keeps as many top bits as the size has: 16 slots give 64 - 4 = 60. It must be set
    // before the Home calls below.
    FShift = 64 - std::countr_zero(size);
    // Given-up slots are not carried over, so from here used and live are the same number.
    FUsed = FLive;
    for (TSlot& slot : old) {
      if (!slot.Key || slot.Key == Gone()) continue;
      // The keys are distinct and the new array holds no given-up slots, so the first empty slot
      // will do without comparing keys. Only the pointers move; the blocks stay where they are in
      // memory.
      std::size_t i = Home(slot.Key);
      while (FSlots[i].Key) i = (i + 1) & FMask;
      FSlots[i].Key = slot.Key;
      FSlots[i].Links = std::move(slot.Links);
    }
  }

  // Empty until the first call of Slot, then a power of two of at least 16, as the mask and the
  // shift require.
  std::vector<TSlot> FSlots;
  std::size_t FMask = 0;
  int FShift = 64;
  std::size_t FUsed = 0;  // slots not empty (live or given up)
  // Slots with a real key. At 0 Find and Take return without probing, and Rehash sizes the array
  // by it.
  std::size_t FLive = 0;
};

// The one mutex guards both the map and the spare blocks; neither locks by itself, so every use
// has to hold it. It is not recursive: code holding it must not call a method that takes it again.
struct TViewLinkTable {
  std::mutex Lock;
  TViewLinkMap Links;
  // Empty blocks given back, for the next objects shown (a refreshed query node gives back
  // and takes thousands at once); at most kKeptFree of them.
  std::vector<std::unique_ptr<TQuarloViewLinks>> Free;
  static constexpr std::size_t kKeptFree = 16384;

  // Under the lock: a block for a new object.
  std::unique_ptr<TQuarloViewLinks> NewBlock() {
    if (Free.empty()) return std::make_unique<TQuarloViewLinks>();
    std::unique_ptr<TQuarloViewLinks> block = std::move(Free.back());
    Free.pop_back();
    return block;
  }
  // Under the lock: keeps a block without a comparison record for later, empty.
  void GiveBack(std::unique_ptr<TQuarloViewLinks> ABlock) {
    // When the store is full the block is not kept, and the parameter's destructor frees it.
    if (Free.size() >= kKeptFree) return;
    *ABlock = TQuarloViewLinks();
    Free.push_back(std::move(ABlock));
  }
};

// Never destroyed: objects freed during the process's own shutdown still find it.
TViewLinkTable& ViewLinkTable() {
  // The initialisation of a local static runs once even when threads race to it. As only a pointer
  // is static, no destructor takes the table down at exit.
  static TViewLinkTable* table = new TViewLinkTable();
  return *table;
}

}  // namespace

// Gives -1, 0 or 1 by comparing, not by subtracting, so far-apart values cannot overflow: 3
// against 7 gives -1.
int TG_QuarloSortIDComparer::operator()(const TG_Quarlo* Left, const TG_Quarlo* Right) const {
  return Left->SortID < Right->SortID ? -1 : (Left->SortID > Right->SortID ? 1 : 0);
}

// ---------------------------------------------------------------------------------------
// Tree: adding nodes

qint32 TG_Quarlo::TreeViewUI_ChildCount() const {
  return TreeViewUI_HasConnection() ? TreeViewUI_Handler()->ChildCount(TreeViewUI_TreeNode()) : 0;
}

// Makes one node for this object and links both. The handler is set first, so the texts and the
// image index are asked for with the new handler in place. A null handler clears both links and
// adds nothing; a node held before is not deleted from its view here.
void TG_Quarlo::TreeViewUI_AddClass(TGE_CustomTreeViewHandler* TreeViewHandler, void* ParentNode,
                                    void* SiblingNode) {
  SetTreeViewUI_Handler(TreeViewHandler);
  if (!TreeViewHandler) {
    SetTreeViewUI_TreeNode(nullptr);
    return;
  }
  SetTreeViewUI_TreeNode(TreeViewHandler->Add(this, ParentNode, SiblingNode, GetUserClassName(),
                                               GetDetails(), GetImageIndex(), StateIndex,
                                               TreeViewUI_NodeHasChildren()));
}

TG_Quarlo* TG_Quarlo::TreeViewUI_AddRootClassTree(TGE_CustomTreeViewHandler* TreeViewHandler) {
  SetTreeViewUI_Handler(TreeViewHandler);
  {
    // The inner scope makes EndUpdate run before TreeViewUI_DefaultClass is asked, so that call
    // meets a view no longer held in this update.
    TViewUpdate<TGE_CustomTreeViewHandler> update(TreeViewHandler);
    TreeViewUI_AddClass(TreeViewHandler, nullptr, nullptr);
    TreeViewUI_CreateChildNodes();
  }
  return TreeViewUI_DefaultClass();
}

// Adds the root's own node only; TreeViewUI_AddRootClassTree also builds everything below it.
void TG_Quarlo::TreeViewUI_AddRootClassNode(TGE_CustomTreeViewHandler* TreeViewHandler) {
  SetTreeViewUI_Handler(TreeViewHandler);
  TViewUpdate<TGE_CustomTreeViewHandler> update(TreeViewHandler);
  TreeViewUI_AddClass(TreeViewHandler, nullptr, nullptr);
}

void TG_Quarlo::TreeViewUI_AddChildClass(TG_Quarlo* ChildClass) {
  if (!ChildClass || !TreeViewUI_HasConnection()) return;
  // The child has to get its node first: TreeViewUI_CreateChildNodes comes back here for each
  // grandchild and adds nothing under an object without a connection. In this way the two methods
  // build the whole subtree, depth first.
  ChildClass->TreeViewUI_AddClass(TreeViewUI_Handler(), TreeViewUI_TreeNode(), nullptr);
  ChildClass->TreeViewUI_CreateChildNodes();
}

void TG_Quarlo::TreeViewUI_AddChildNode(TG_Quarlo* ChildClass, TG_Quarlo* ViewParent) {
  if (!ChildClass || !TreeViewUI_HasConnection()) return;
  // ViewParent lets the child appear under another object's node than its owner's. The handler is
  // still this object's, so ViewParent must be shown in the same tree. A ViewParent without a node
  // adds nothing; it does not fall back to the own node.
  void* parentNode = ViewParent ? ViewParent->TreeViewUI_TreeNode() : TreeViewUI_TreeNode();
  if (parentNode) ChildClass->TreeViewUI_AddClass(TreeViewUI_Handler(), parentNode, nullptr);
}

void TG_Quarlo::TreeViewUI_InsertChildNode(TG_Quarlo* SiblingClass, TG_Quarlo* ChildClass) {
  if (!ChildClass || !TreeViewUI_HasConnection()) return;
  // A sibling that is not shown counts as none, and the child is then added as
  // TreeViewUI_AddChildClass would add it, though without its own children.
  void* siblingNode =
      SiblingClass && SiblingClass->TreeViewUI_HasConnection() ? SiblingClass->TreeViewUI_TreeNode() : nullptr;
  ChildClass->TreeViewUI_AddClass(TreeViewUI_Handler(), TreeViewUI_TreeNode(), siblingNode);
}

void TG_Quarlo::TreeViewUI_AddChildNodes(TG_Quarlo*) {
  if (FItems.isEmpty() || !TreeViewUI_HasConnection()) return;
  // One level only, in item order and with SortID 0 included, unlike TreeViewUI_CreateChildNodes,
  // which sorts, filters and goes down the tree.
  TViewUpdate<TGE_CustomTreeViewHandler> update(TreeViewUI_Handler());
  for (TG_Quarlo* child : ChildObjects(FItems))
    child->TreeViewUI_AddClass(TreeViewUI_Handler(), TreeViewUI_TreeNode(), nullptr);
}

void TG_Quarlo::TreeViewUI_CreateChildNodes() {
  // SortID 0 keeps an object, and with it all below it, out of the tree.
  QList<TG_Quarlo*> shown;
  for (TG_Quarlo* child : ChildObjects(FItems))
    if (child->SortID != 0) shown.append(child);
  const TG_QuarloSortIDComparer comparer;
  // Stable, so children with equal SortID keep their item order: SortIDs 2, 0, 1, 2 show the third
  // item, then the first, then the fourth.
  std::stable_sort(shown.begin(), shown.end(),
                   [&](const TG_Quarlo* a, const TG_Quarlo* b) { return comparer(a, b) < 0; });
  for (TG_Quarlo* child : shown) TreeViewUI_AddChildClass(child);
}

// ---------------------------------------------------------------------------------------
// Tree: removing nodes and connections

void TG_Quarlo::TreeViewUI_RemoveChildNode(TG_Quarlo* ChildClass) {
  if (!ChildClass) return;
  if (ChildClass->TreeViewUI_HasConnection()) {
    // The node is deleted while the child still knows it; then the links of the child and of
    // everything below it are cleared, before the object itself goes.
    ChildClass->TreeViewUI_Handler()->Delete(ChildClass->TreeViewUI_TreeNode());
    ChildClass->TreeViewUI_ClearConnection();
  }
  // Done for a child that is not shown as well.
  FreeI(ChildClass);
}

void TG_Quarlo::TreeViewUI_RemoveChildNodes() {
  if (TreeViewUI_HasConnection()) {
    // The links are cleared while the children still exist, since the walk needs the items that
    // FreeAll removes below.
    TreeViewUI_ClearChildsConnection();
    TreeViewUI_Handler()->DeleteChildren(TreeViewUI_TreeNode());
    // The node stays marked as having children although its child nodes are gone.
    TreeViewUI_Handler()->SetHasChildren(TreeViewUI_TreeNode(), true);
  }
  // Runs without a connection too: the items go whether or not they were shown.
  FreeAll();
}

void TG_Quarlo::TreeViewUI_DeleteChildNodes() {
  // Removes view nodes only; the objects in FItems stay, unlike in TreeViewUI_RemoveChildNodes.
  if (!TreeViewUI_HasConnection()) return;
  // The children keep no link to a node that is gone.
  TreeViewUI_ClearChildsConnection();
  TreeViewUI_Handler()->DeleteChildren(TreeViewUI_TreeNode());
}

void TG_Quarlo::TreeViewUI_RemoveClass() {
  if (!TreeViewUI_HasConnection()) return;
  // The node must be deleted before the connection is cleared, as the clearing drops both the
  // handler and the node needed here. The object itself stays.
  TreeViewUI_Handler()->Delete(TreeViewUI_TreeNode());
  TreeViewUI_ClearConnection();
}

void TG_Quarlo::TreeViewUI_ClearConnection() {
  // One look-up for both links; a block that held only them goes with them (a shown query
  // node clears thousands of result nodes at once, and their release then looks up nothing).
  if (FFlags & kItemHasViewLinks) {
    TViewLinkTable& table = ViewLinkTable();
    // Held for this block only. The walk over the children below takes the same mutex once per
    // shown child, so holding it until then would lock the thread against itself.
    std::lock_guard<std::mutex> lock(table.Lock);
    if (TQuarloViewLinks* links = table.Links.Find(this)) {
      links->TreeNodeUI = nullptr;
      links->TreeViewHandler = nullptr;
      // The list links and the comparison record share the block; while one of them is set, the
      // block and the flag both stay.
      if (!links->ListViewHandler && !links->ListItemUI && !links->QuarloCompare) {
        table.GiveBack(table.Links.Take(this));
        // The flag has to go with the block. ViewLinksNeeded trusts it: left set, it would hand
        // out the nullptr of a failed look-up instead of making a new block.
        FFlags &= quint8(~kItemHasViewLinks);
      }
    }
  }
  // Also runs when this object has no links, because objects below it may have some. It calls back
  // here for each child and so covers the whole subtree.
  TreeViewUI_ClearChildsConnection();
}

void TG_Quarlo::TreeViewUI_ClearChildsConnection() {
  // Clearing a link changes no item list: the items are walked in place.
  for (TG_Object* item : FItems)
    if (TG_Quarlo* q = item->AsQuarlo()) q->TreeViewUI_ClearConnection();
}

void TG_Quarlo::TreeViewUI_RefreshChildNodes(bool WithExpand) {
  if (!TreeViewUI_HasConnection()) return;
  // The guard keeps its own handler pointer, so EndUpdate reaches the view that got BeginUpdate
  // even if the links change in between.
  TViewUpdate<TGE_CustomTreeViewHandler> update(TreeViewUI_Handler());
  // Children that do not come back (an override may add fewer) keep no stale node link.
  TreeViewUI_ClearChildsConnection();
  TreeViewUI_Handler()->DeleteChildren(TreeViewUI_TreeNode());
  TreeViewUI_CreateChildNodes();
  // Comes last, as the child nodes have to exist before the node is expanded.
  if (WithExpand) TreeViewUI_ExpandNode(false);
}

// ---------------------------------------------------------------------------------------
// Tree: the own node

void TG_Quarlo::TreeViewUI_SelectNode() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->Select(TreeViewUI_TreeNode(), true);
}

void TG_Quarlo::TreeViewUI_ReSelectNode() {
  if (!TreeViewUI_HasConnection()) return;
  // Deselecting first makes the view go through a real change of selection even when the node is
  // already selected.
  TreeViewUI_Handler()->Select(TreeViewUI_TreeNode(), false);
  TreeViewUI_Handler()->Select(TreeViewUI_TreeNode(), true);
}

bool TG_Quarlo::TreeViewUI_NodeIsSelected() {
  return TreeViewUI_HasConnection() && TreeViewUI_Handler()->IsSelected(TreeViewUI_TreeNode());
}

bool TG_Quarlo::TreeViewUI_NodeIsExpanded() {
  return TreeViewUI_HasConnection() && TreeViewUI_Handler()->IsExpanded(TreeViewUI_TreeNode());
}

void TG_Quarlo::TreeViewUI_ExpandNode(bool Recurse) {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->Expand(TreeViewUI_TreeNode(), Recurse);
}

void TG_Quarlo::TreeViewUI_CollapseNode(bool Recurse) {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->Collapse(TreeViewUI_TreeNode(), Recurse);
}

void TG_Quarlo::TreeViewUI_AsTopItem() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->AsTopItem(TreeViewUI_TreeNode());
}

// Changes the view only. The StateIndex field keeps its value until TreeViewUI_GetStateIndexes
// reads the view back.
void TG_Quarlo::TreeViewUI_SetStateIndex(qint32 Idx) {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->SetStateIndex(TreeViewUI_TreeNode(), Idx);
}

void TG_Quarlo::TreeViewUI_SetHasChildren(bool Value) {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->SetHasChildren(TreeViewUI_TreeNode(), Value);
}

// Addresses the whole view, not this node; TreeViewUI_RefreshNodeName renews the one caption.
void TG_Quarlo::TreeViewUI_RefreshNodeNames() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->RefreshNodeNames();
}

void TG_Quarlo::TreeViewUI_RefreshDetailTexts() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->RefreshDetailTexts();
}

void TG_Quarlo::TreeViewUI_RefreshNodeName() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->SetCaption(TreeViewUI_TreeNode(), GetUserClassName());
}

void TG_Quarlo::TreeViewUI_RefreshImage() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->SetImageIndex(TreeViewUI_TreeNode(), GetImageIndex());
}

void TG_Quarlo::TreeViewUI_RefreshDetailText() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->SetDetailText(TreeViewUI_TreeNode(), GetDetails());
}

void TG_Quarlo::TreeViewUI_BeginUpdate() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->BeginUpdate();
}

void TG_Quarlo::TreeViewUI_EndUpdate() {
  if (TreeViewUI_HasConnection()) TreeViewUI_Handler()->EndUpdate();
}

void TG_Quarlo::TreeViewUI_RebuildParentClass(qint32 QuarloClassGUID) {
  if (!TreeViewUI_HasConnection()) return;
  // The refresh clears the links of everything below the found parent, this object included when
  // it lies there, so a node pointer taken before this call must not be used after it. A parent
  // that is not shown is left alone by TreeViewUI_RefreshChildNodes.
  if (TG_Quarlo* owner = GetParentClass(QuarloClassGUID)) owner->TreeViewUI_RefreshChildNodes(true);
}

void TG_Quarlo::TreeViewUI_GetStateIndexes() {
  // StateIndex -1 marks an object whose state is not read back. The children are visited all the
  // same, also below an object that is not shown.
  if (StateIndex != -1 && TreeViewUI_HasConnection())
    StateIndex = TreeViewUI_Handler()->GetStateIndex(TreeViewUI_TreeNode());
  for (TG_Quarlo* child : ChildObjects(FItems)) child->TreeViewUI_GetStateIndexes();
}

// Starts with the object itself and climbs to the nearest shown ancestor; nullptr when none is
// shown.
TG_Quarlo* TG_Quarlo::TreeViewUI_FindVisibleClass() {
  for (TG_Quarlo* q = this; q; q = q->ParentQuarlo)
    if (q->TreeViewUI_HasConnection()) return q;
  return nullptr;
}

TG_Quarlo* TG_Quarlo::TreeViewUI_SelectedObjectClass(TG_QuarloClass ObjectClass) {
  return TreeViewUI_HasConnection() ? TreeViewUI_Handler()->SelectedObjectClass(ObjectClass) : nullptr;
}

void TG_Quarlo::TreeViewUI_MoveTo(TG_Quarlo* Destination, TQuarloNodeAttachMode Mode) {
  if (!TreeViewUI_HasConnection()) return;
  // Moves the node in the view only; FItems and SortID are not touched here. Without a
  // Destination, or with one that has no node, the handler gets a null target.
  TreeViewUI_Handler()->MoveTo(TreeViewUI_TreeNode(), Destination ? Destination->TreeViewUI_TreeNode() : nullptr, Mode);
}

QPoint TG_Quarlo::TreeViewUI_ScreenPosition() {
  return TreeViewUI_HasConnection() ? TreeViewUI_Handler()->ScreenPosition(TreeViewUI_TreeNode()) : QPoint(0, 0);
}

void TG_Quarlo::AfterInitEditor() { TreeViewUI_ExpandNode(false); }

// ---------------------------------------------------------------------------------------
// List: building

void TG_Quarlo::ListViewUI_ClearConnection() {
  // Clears this object's list links only; unlike the tree counterpart it does not go down to the
  // children.
  SetListViewUI_Handler(nullptr);
  SetListViewUI_ListItem(nullptr);
}

void TG_Quarlo::ListViewUI_AddListItem(TGE_CustomListViewHandler* ListViewHandler, qint32 InsertIndex) {
  SetListViewUI_Handler(ListViewHandler);
  if (!ListViewHandler) {
    SetListViewUI_ListItem(nullptr);
    return;
  }
  // InsertIndex goes to the handler unchanged; the callers here pass -1 for an entry that has no
  // particular position.
  SetListViewUI_ListItem(
      ListViewHandler->Add(this, InsertIndex, GetUserClassName(), GetDetails(), GetImageIndex()));
}

void TG_Quarlo::ListViewUI_Build(TGE_CustomListViewHandler* ListViewHandler) {
  // Kept on the collection itself, because the move, add and delete methods below find their list
  // through it. A null handler disconnects the collection and leaves the list's content as it is.
  SetListViewUI_Handler(ListViewHandler);
  if (!ListViewHandler) return;
  TViewUpdate<TGE_CustomListViewHandler> update(ListViewHandler);
  ListViewHandler->Clear();
  TQuarloPtr<TG_Quarlo> container = TG_Quarlo::CreateRoot();
  // Declared after the container and so destroyed before it, while the container still exists.
  TQuarloBorrowedItems borrowed(container.get());
  ListViewUI_AddClasses(container.get());
  // A list of its own, so the loop does not depend on the container's list staying unchanged while
  // entries are added.
  const QList<TG_Object*> entries = container->Items();
  for (TG_Object* entry : entries) {
    if (TG_Quarlo* q = entry->AsQuarlo()) {
      q->ListViewUI_AddListItem(ListViewHandler, -1);
    } else if (TG_Property* p = entry->AsProperty()) {
      // A property becomes a plain line showing its value, with no detail text and image index -1.
      // The returned item is not stored, so such a line has no link back from its property.
      ListViewHandler->Add(p, -1, p->GetVariantValue().AsString(), QString(), -1);
    }
  }
}

void TG_Quarlo::ListViewUI_BuildDesc(TGE_CustomListViewHandler* ListViewHandler, qint32 PropID,
                                     const QString& SearchString) {
  SetListViewUI_Handler(ListViewHandler);
  if (!ListViewHandler) return;
  TViewUpdate<TGE_CustomListViewHandler> update(ListViewHandler);
  ListViewHandler->Clear();
  for (TG_Quarlo* child : ChildObjects(FItems)) {
    const QString text = child->GetPVVariant(PropID).AsString();
    // An empty search text lets every child through; otherwise the child's value of PropID
    // decides.
    if (!SearchString.isEmpty() && !ContainsTextIgnoreCase(SearchString, text)) continue;
    child->ListViewUI_AddListItem(ListViewHandler, -1);
    // Needs the list item that the line before has just stored in the child.
    ListViewHandler->AddSubItems(child->ListViewUI_ListItem(), text, QString());
  }
}

// ---------------------------------------------------------------------------------------
// List: the own item

void TG_Quarlo::ListViewUI_SetImageIndex(qint32 Idx) {
  if (ListViewUI_HasConnection()) ListViewUI_Handler()->SetImageIndex(ListViewUI_ListItem(), Idx);
}

qint32 TG_Quarlo::ListViewUI_GetImageIndex() {
  return ListViewUI_HasConnection() ? ListViewUI_Handler()->GetImageIndex(ListViewUI_ListItem()) : 0;
}

bool TG_Quarlo::ListViewUI_ItemIsSelected() {
  return ListViewUI_HasConnection() && ListViewUI_Handler()->IsSelected(ListViewUI_ListItem());
}

bool TG_Quarlo::ListViewUI_ItemIsVisible() {
  return ListViewUI_HasConnection() && ListViewUI_Handler()->IsVisible(ListViewUI_ListItem());
}

void TG_Quarlo::ListViewUI_SelectItem() {
  if (ListViewUI_HasConnection()) ListViewUI_Handler()->Select(ListViewUI_ListItem(), true);
}

void TG_Quarlo::ListViewUI_AsTopItem() {
  if (ListViewUI_HasConnection()) ListViewUI_Handler()->AsTopItem(ListViewUI_ListItem());
}

// ---------------------------------------------------------------------------------------
// List: the collection's entries

bool TG_Quarlo::ListViewUI_MoveItems(qint32 DestinationIdx) {
  TGE_CustomListViewHandler* handler = ListViewUI_Handler();
  if (!handler) return false;
  QList<qint32> moved;
  if (!handler->GetMovedItems(DestinationIdx, moved)) return false;
  int movedIdx = 0;
  if (!ExchangeList(DestinationIdx, moved, movedIdx)) return false;
  // The SortIDs follow the new item order; otherwise the sorted tree would still show the old one.
  SetSortIDsByOrder();
  // The rebuild clears the list and makes new entries, so the selection has to be set again
  // afterwards from the moved indexes.
  ListViewUI_Build(handler);
  handler->SelectMovedItems(movedIdx, moved);
  return true;
}

bool TG_Quarlo::ListViewUI_UpItems(qint32 FirstSelectedIndex) {
  // Index 0 is already at the top and -1 means no selection; both give false. First selected index
  // 3 moves to destination 2.
  return FirstSelectedIndex >= 1 && ListViewUI_MoveItems(FirstSelectedIndex - 1);
}

bool TG_Quarlo::ListViewUI_DownItems(qint32 FirstUnselectedIndex) {
  // -1 means there is no unselected entry to move past. Otherwise the destination lies one behind
  // it: index 4 gives 5.
  return FirstUnselectedIndex != -1 && ListViewUI_MoveItems(FirstUnselectedIndex + 1);
}

bool TG_Quarlo::ListViewUI_DragItems(qint32 DragDropDestinationIndex) {
  return DragDropDestinationIndex != -1 && ListViewUI_MoveItems(DragDropDestinationIndex);
}

TG_Quarlo* TG_Quarlo::ListViewUI_AddItem(TG_QuarloClass QuarloClass, qint32 InsertIndex,
                                         TG_Quarlo* SourceInstance) {
  TGE_CustomListViewHandler* handler = ListViewUI_Handler();
  if (!handler || !QuarloClass) return nullptr;
  // Checked against the count before the new object is added, and before anything in the
  // collection changes.
  if (InsertIndex != -1) CheckItemIndex(InsertIndex, FItems.size());
  InitQuarloClass(QuarloClass, 0);
  // Relies on InitQuarloClass having appended the new object as the last item.
  TG_Quarlo* item = FItems.last()->AsQuarlo();
  if (SourceInstance) item->AssignClass(SourceInstance);
  if (item->GetUserClassName().isEmpty()) item->SetUserClassName(QString());
  qint32 listPos = -1;
  if (InsertIndex != -1) {
    // Count() - 1 is the new object's place at the end. With five items before and InsertIndex 2,
    // the item at 5 moves to 2, and the list entry is put at 2 as well.
    MoveItem(Count() - 1, InsertIndex);
    listPos = InsertIndex;
  } else if (ListViewUI_AddFirst()) {
    Exchange(Count() - 1, 0);
    listPos = 0;
  }
  // Only now is the object at its final place, so the numbering matches what the list shows.
  SetSortIDsByOrder();
  item->ListViewUI_AddListItem(handler, listPos);
  // The hooks run after the list entry exists, so an override can already work on it.
  item->AfterAddCollectionItem();
  item->AfterNewUserCollectionItem();
  // Clears the earlier selection so that the new entry ends up as the only selected one.
  handler->UnSelectAll();
  item->ListViewUI_SelectItem();
  return item;
}

TG_Quarlo* TG_Quarlo::ListViewUI_DuplicateItem(TG_Quarlo* SourceClass, bool SelectDuplicatedItem) {
  TGE_CustomListViewHandler* handler = ListViewUI_Handler();
  if (!handler || !SourceClass) return nullptr;
  InitQuarloClass(SourceClass->ClassType(), 0);
  TG_Quarlo* item = FItems.last()->AsQuarlo();
  item->AssignClass(SourceClass);
  qint32 listPos = -1;
  if (ListViewUI_AddFirst()) {
    Exchange(Count() - 1, 0);
    SetSortIDsByOrder();
    listPos = 0;
  } else {
    // Appended at the end, the copy needs only its own number. Count() already includes it: with
    // four items before, it gets 5, and the others keep theirs.
    item->SortID = Count();
  }
  item->ListViewUI_AddListItem(handler, listPos);
  item->AfterAddCollectionItem();
  item->AfterNewUserCollectionItem();
  item->AfterUserDuplicateCollectionItem(SourceClass);
  // Without the request the user's present selection stays as it was.
  if (SelectDuplicatedItem) {
    handler->UnSelectAll();
    item->ListViewUI_SelectItem();
  }
  return item;
}

bool TG_Quarlo::ListViewUI_EnableDeleteItems() {
  if (!ListViewUI_Handler()) return false;
  QList<TG_Object*> selected;
  ListViewUI_Handler()->GetSelectedClasses(selected);
  // One refused object is enough for false. Property lines do not count, and an empty selection
  // gives true.
  for (TG_Object* entry : selected) {
    TG_Quarlo* q = entry ? entry->AsQuarlo() : nullptr;
    if (q && !EnableDeleteCollectionItem(q)) return false;
  }
  return true;
}

bool TG_Quarlo::ListViewUI_DeleteItems() {
  TGE_CustomListViewHandler* handler = ListViewUI_Handler();
  if (!handler) return false;
  QList<TG_Object*> selected;
  handler->GetSelectedClasses(selected);
  // Collected here and removed from the list in one call at the end. Only the item pointers are
  // used then, as the objects may be freed by that time.
  QList<void*> deletedItems;
  int count = 0;
  qint32 firstClassID = 0;
  try {
    for (TG_Object* entry : selected) {
      TG_Quarlo* q = entry ? entry->AsQuarlo() : nullptr;
      if (!q) continue;  // plain property lines carry no item link of their own
      QString message;
      if (!CanDeleteCollectionItem(q, message)) {
        if (!message.isEmpty()) ShowViewWarning(message, BaseResStr(kMsgDelete));
        // A refusal skips just this object and the rest is still deleted. An empty message means a
        // refusal without a warning.
        continue;
      }
      if (firstClassID == 0) {
        // An object whose class has no identifier is still deleted.
        const TG_ClassRegistryEntry* reg = QuarloClassRegistry().EntryByName(q->ClassName());
        // Taken while the object still exists. As long as the result is 0, the next deleted object
        // is asked, so the first identifier other than 0 reaches AfterDeleteCollectionItem.
        firstClassID = reg ? reg->QuarloClassGUID : 0;
      }
      // Must come before ListViewUI_ClearConnection, which drops the item pointer.
      if (q->ListViewUI_ListItem()) deletedItems.append(q->ListViewUI_ListItem());
      q->TreeViewUI_ClearConnection();
      q->ListViewUI_ClearConnection();
      ++count;
      const int index = IndexOf(q);
      if (index >= 0) {
        bool removed = false;
        BeforeDeleteCollectionItem(q, removed);
        if (!removed) {
          // Looked up again because BeforeDeleteCollectionItem may have changed the collection;
          // the old index could then free another object. With removed set, the hook has dealt
          // with the object and nothing more is freed.
          const int now = IndexOf(q);
          if (now >= 0) AtFree(now);
        }
      }
    }
  } catch (...) {
    // The items of the objects freed so far must not stay in the list.
    if (!deletedItems.isEmpty()) handler->DeleteItems(deletedItems);
    throw;
  }
  handler->DeleteItems(deletedItems);
  if (count > 0) {
    // The numbers are closed up before the hook runs, so an override sees the finished collection.
    SetSortIDsByOrder();
    AfterDeleteCollectionItem(firstClassID);
  }
  return count > 0;
}

void TG_Quarlo::ListViewUI_ExportItems() {
  if (!ListViewUI_Handler()) return;
  QList<TG_Object*> selected;
  ListViewUI_Handler()->GetSelectedClasses(selected);
  BeforeExportQuarloClass();
  for (TG_Object* entry : selected)
    if (TG_Quarlo* q = entry ? entry->AsQuarlo() : nullptr) q->ExportQuarloClass();
  AfterExportQuarloClass();
}

// ---------------------------------------------------------------------------------------
// Tab lists

void TG_Quarlo::TabList_AddListItem(TStrings& List, const QString& ACaption, qint32 AImageIndex) {
  // Image index and caption are joined by a tab: index 3 and caption Orders give 3, a tab, then
  // Orders.
  List.Add(QString::number(AImageIndex) + u'\t' + ACaption);
}

qint32 TG_Quarlo::TabList_BuildList(TG_Quarlo* PropQuarlo, qint32 PropID, qint32 DefaultImageIndex,
                                    TSelectTableOptions SelectTableOptions, TStrings* List,
                                    const QString& DataSource, QString& FullDataSourceName) {
  FullDataSourceName.clear();
  // Holds the list when the caller passes none; it is freed on return, while FullDataSourceName
  // keeps the text that was found.
  std::unique_ptr<TStringList> own;
  TStringList* work = List;
  if (!work) {
    own = std::make_unique<TStringList>();
    work = own.get();
  }
  work->BeginUpdate();
  try {
    TabList_AddListItems(PropQuarlo, PropID, *work);
  } catch (...) {
    work->EndUpdate();
    throw;
  }
  work->EndUpdate();

  // Without a DataSource the first entry is chosen. On an empty list 0 is still returned, but
  // FullDataSourceName stays empty.
  qint32 index = 0;
  if (!DataSource.isEmpty()) {
    if (SelectTableOptions & tselt_ByName) {
      // By name nothing is added: a text that is not found returns its negative index and leaves
      // FullDataSourceName empty.
      index = IndexOfTabText(*work, DataSource);
    } else {
      index = IndexOfBracketedText(*work, DataSource);
      if (index < 0) {
        // A source missing from the list is appended in brackets. With DataSource Orders, default
        // image 5 and three entries before, the new entry is 5, a tab, then [Orders], and 3 is
        // returned.
        TabList_AddListItem(*work, u'[' + DataSource + u']', DefaultImageIndex);
        index = work->Count() - 1;
      }
    }
  }
  // The range check covers both the negative index and the 0 of an empty list.
  if (index >= 0 && index < work->Count()) FullDataSourceName = (*work)[index];
  return index;
}

// ---------------------------------------------------------------------------------------
// View links: a table beside the objects that have them (defined at the top of this file)

TG_Quarlo::TViewLinks* TG_Quarlo::ViewLinks() const {
  TViewLinkTable& table = ViewLinkTable();
  // The lock covers the look-up only. The returned block is used after it is released; a new
  // layout of the map does not move it, but it ends with FreeViewLinks or a
  // TreeViewUI_ClearConnection that gives it back.
  std::lock_guard<std::mutex> lock(table.Lock);
  return table.Links.Find(this);
}

TG_Quarlo::TViewLinks* TG_Quarlo::ViewLinksNeeded() {
  // The flag shows that a block exists. Without this test the assignment below would replace the
  // block and lose its links.
  if (FFlags & kItemHasViewLinks) return ViewLinks();
  TViewLinkTable& table = ViewLinkTable();
  std::lock_guard<std::mutex> lock(table.Lock);
  std::unique_ptr<TQuarloViewLinks>& links = table.Links.Slot(this);
  links = table.NewBlock();
  // Set only once the block is in the map, so the flag never promises a block that could not be
  // made.
  FFlags |= kItemHasViewLinks;
  return links.get();
}

void TG_Quarlo::FreeViewLinks() noexcept {
  // Declared outside the locked scope so that a block with a comparison record is destroyed after
  // the mutex is released; its destruction then cannot wait on a lock this thread holds.
  std::unique_ptr<TQuarloViewLinks> links;
  {
    TViewLinkTable& table = ViewLinkTable();
    std::lock_guard<std::mutex> lock(table.Lock);
    links = table.Links.Take(this);
    // Once given back, the pointer here is null and nothing is left to destroy at the end.
    if (links && !links->QuarloCompare) table.GiveBack(std::move(links));
  }
  FFlags &= quint8(~kItemHasViewLinks);
  // A block with a comparison record goes outside the table's lock.
}
