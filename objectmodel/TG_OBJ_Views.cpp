// How an object shows itself and its child objects in tree and list views, through the
// view handlers only.
#include <QPoint>
#include <algorithm>
#include <exception>
#include <memory>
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
  explicit TViewUpdate(Handler* AHandler) : FHandler(AHandler), FUncaught(std::uncaught_exceptions()) {
    if (FHandler) FHandler->BeginUpdate();
  }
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

QList<TG_Quarlo*> ChildObjects(const QList<TG_Object*>& items) {
  QList<TG_Quarlo*> children;
  for (TG_Object* item : items)
    if (TG_Quarlo* q = item->AsQuarlo()) children.append(q);
  return children;
}

}  // namespace

int TG_QuarloSortIDComparer::operator()(const TG_Quarlo* Left, const TG_Quarlo* Right) const {
  return Left->SortID < Right->SortID ? -1 : (Left->SortID > Right->SortID ? 1 : 0);
}

// ---------------------------------------------------------------------------------------
// Tree: adding nodes

qint32 TG_Quarlo::TreeViewUI_ChildCount() const {
  return TreeViewUI_HasConnection() ? FTreeViewHandler->ChildCount(FTreeNodeUI) : 0;
}

void TG_Quarlo::TreeViewUI_AddClass(TGE_CustomTreeViewHandler* TreeViewHandler, void* ParentNode,
                                    void* SiblingNode) {
  FTreeViewHandler = TreeViewHandler;
  if (!TreeViewHandler) {
    FTreeNodeUI = nullptr;
    return;
  }
  FTreeNodeUI = TreeViewHandler->Add(this, ParentNode, SiblingNode, GetUserClassName(), GetDetails(),
                                     GetImageIndex(), StateIndex, TreeViewUI_NodeHasChildren());
}

TG_Quarlo* TG_Quarlo::TreeViewUI_AddRootClassTree(TGE_CustomTreeViewHandler* TreeViewHandler) {
  FTreeViewHandler = TreeViewHandler;
  {
    TViewUpdate<TGE_CustomTreeViewHandler> update(TreeViewHandler);
    TreeViewUI_AddClass(TreeViewHandler, nullptr, nullptr);
    TreeViewUI_CreateChildNodes();
  }
  return TreeViewUI_DefaultClass();
}

void TG_Quarlo::TreeViewUI_AddRootClassNode(TGE_CustomTreeViewHandler* TreeViewHandler) {
  FTreeViewHandler = TreeViewHandler;
  TViewUpdate<TGE_CustomTreeViewHandler> update(TreeViewHandler);
  TreeViewUI_AddClass(TreeViewHandler, nullptr, nullptr);
}

void TG_Quarlo::TreeViewUI_AddChildClass(TG_Quarlo* ChildClass) {
  if (!ChildClass || !TreeViewUI_HasConnection()) return;
  ChildClass->TreeViewUI_AddClass(FTreeViewHandler, FTreeNodeUI, nullptr);
  ChildClass->TreeViewUI_CreateChildNodes();
}

void TG_Quarlo::TreeViewUI_AddChildNode(TG_Quarlo* ChildClass, TG_Quarlo* ViewParent) {
  if (!ChildClass || !TreeViewUI_HasConnection()) return;
  void* parentNode = ViewParent ? ViewParent->FTreeNodeUI : FTreeNodeUI;
  if (parentNode) ChildClass->TreeViewUI_AddClass(FTreeViewHandler, parentNode, nullptr);
}

void TG_Quarlo::TreeViewUI_InsertChildNode(TG_Quarlo* SiblingClass, TG_Quarlo* ChildClass) {
  if (!ChildClass || !TreeViewUI_HasConnection()) return;
  void* siblingNode =
      SiblingClass && SiblingClass->TreeViewUI_HasConnection() ? SiblingClass->FTreeNodeUI : nullptr;
  ChildClass->TreeViewUI_AddClass(FTreeViewHandler, FTreeNodeUI, siblingNode);
}

void TG_Quarlo::TreeViewUI_AddChildNodes(TG_Quarlo*) {
  if (FItems.isEmpty() || !TreeViewUI_HasConnection()) return;
  TViewUpdate<TGE_CustomTreeViewHandler> update(FTreeViewHandler);
  for (TG_Quarlo* child : ChildObjects(FItems))
    child->TreeViewUI_AddClass(FTreeViewHandler, FTreeNodeUI, nullptr);
}

void TG_Quarlo::TreeViewUI_CreateChildNodes() {
  QList<TG_Quarlo*> shown;
  for (TG_Quarlo* child : ChildObjects(FItems))
    if (child->SortID != 0) shown.append(child);
  const TG_QuarloSortIDComparer comparer;
  std::stable_sort(shown.begin(), shown.end(),
                   [&](const TG_Quarlo* a, const TG_Quarlo* b) { return comparer(a, b) < 0; });
  for (TG_Quarlo* child : shown) TreeViewUI_AddChildClass(child);
}

// ---------------------------------------------------------------------------------------
// Tree: removing nodes and connections

void TG_Quarlo::TreeViewUI_RemoveChildNode(TG_Quarlo* ChildClass) {
  if (!ChildClass) return;
  if (ChildClass->TreeViewUI_HasConnection()) {
    ChildClass->FTreeViewHandler->Delete(ChildClass->FTreeNodeUI);
    ChildClass->TreeViewUI_ClearConnection();
  }
  FreeI(ChildClass);
}

void TG_Quarlo::TreeViewUI_RemoveChildNodes() {
  if (TreeViewUI_HasConnection()) {
    TreeViewUI_ClearChildsConnection();
    FTreeViewHandler->DeleteChildren(FTreeNodeUI);
    FTreeViewHandler->SetHasChildren(FTreeNodeUI, true);
  }
  FreeAll();
}

void TG_Quarlo::TreeViewUI_DeleteChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  // The children keep no link to a node that is gone.
  TreeViewUI_ClearChildsConnection();
  FTreeViewHandler->DeleteChildren(FTreeNodeUI);
}

void TG_Quarlo::TreeViewUI_RemoveClass() {
  if (!TreeViewUI_HasConnection()) return;
  FTreeViewHandler->Delete(FTreeNodeUI);
  TreeViewUI_ClearConnection();
}

void TG_Quarlo::TreeViewUI_ClearConnection() {
  FTreeNodeUI = nullptr;
  FTreeViewHandler = nullptr;
  TreeViewUI_ClearChildsConnection();
}

void TG_Quarlo::TreeViewUI_ClearChildsConnection() {
  for (TG_Quarlo* child : ChildObjects(FItems)) child->TreeViewUI_ClearConnection();
}

void TG_Quarlo::TreeViewUI_RefreshChildNodes(bool WithExpand) {
  if (!TreeViewUI_HasConnection()) return;
  TViewUpdate<TGE_CustomTreeViewHandler> update(FTreeViewHandler);
  // Children that do not come back (an override may add fewer) keep no stale node link.
  TreeViewUI_ClearChildsConnection();
  FTreeViewHandler->DeleteChildren(FTreeNodeUI);
  TreeViewUI_CreateChildNodes();
  if (WithExpand) TreeViewUI_ExpandNode(false);
}

// ---------------------------------------------------------------------------------------
// Tree: the own node

void TG_Quarlo::TreeViewUI_SelectNode() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->Select(FTreeNodeUI, true);
}

void TG_Quarlo::TreeViewUI_ReSelectNode() {
  if (!TreeViewUI_HasConnection()) return;
  FTreeViewHandler->Select(FTreeNodeUI, false);
  FTreeViewHandler->Select(FTreeNodeUI, true);
}

bool TG_Quarlo::TreeViewUI_NodeIsSelected() {
  return TreeViewUI_HasConnection() && FTreeViewHandler->IsSelected(FTreeNodeUI);
}

bool TG_Quarlo::TreeViewUI_NodeIsExpanded() {
  return TreeViewUI_HasConnection() && FTreeViewHandler->IsExpanded(FTreeNodeUI);
}

void TG_Quarlo::TreeViewUI_ExpandNode(bool Recurse) {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->Expand(FTreeNodeUI, Recurse);
}

void TG_Quarlo::TreeViewUI_CollapseNode(bool Recurse) {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->Collapse(FTreeNodeUI, Recurse);
}

void TG_Quarlo::TreeViewUI_AsTopItem() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->AsTopItem(FTreeNodeUI);
}

void TG_Quarlo::TreeViewUI_SetStateIndex(qint32 Idx) {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->SetStateIndex(FTreeNodeUI, Idx);
}

void TG_Quarlo::TreeViewUI_SetHasChildren(bool Value) {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->SetHasChildren(FTreeNodeUI, Value);
}

void TG_Quarlo::TreeViewUI_RefreshNodeNames() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->RefreshNodeNames();
}

void TG_Quarlo::TreeViewUI_RefreshDetailTexts() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->RefreshDetailTexts();
}

void TG_Quarlo::TreeViewUI_RefreshNodeName() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->SetCaption(FTreeNodeUI, GetUserClassName());
}

void TG_Quarlo::TreeViewUI_RefreshImage() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->SetImageIndex(FTreeNodeUI, GetImageIndex());
}

void TG_Quarlo::TreeViewUI_RefreshDetailText() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->SetDetailText(FTreeNodeUI, GetDetails());
}

void TG_Quarlo::TreeViewUI_BeginUpdate() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->BeginUpdate();
}

void TG_Quarlo::TreeViewUI_EndUpdate() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->EndUpdate();
}

void TG_Quarlo::TreeViewUI_RebuildParentClass(qint32 QuarloClassGUID) {
  if (!TreeViewUI_HasConnection()) return;
  if (TG_Quarlo* owner = GetParentClass(QuarloClassGUID)) owner->TreeViewUI_RefreshChildNodes(true);
}

void TG_Quarlo::TreeViewUI_GetStateIndexes() {
  if (StateIndex != -1 && TreeViewUI_HasConnection())
    StateIndex = FTreeViewHandler->GetStateIndex(FTreeNodeUI);
  for (TG_Quarlo* child : ChildObjects(FItems)) child->TreeViewUI_GetStateIndexes();
}

TG_Quarlo* TG_Quarlo::TreeViewUI_FindVisibleClass() {
  for (TG_Quarlo* q = this; q; q = q->ParentQuarlo)
    if (q->TreeViewUI_HasConnection()) return q;
  return nullptr;
}

TG_Quarlo* TG_Quarlo::TreeViewUI_SelectedObjectClass(TG_QuarloClass ObjectClass) {
  return TreeViewUI_HasConnection() ? FTreeViewHandler->SelectedObjectClass(ObjectClass) : nullptr;
}

void TG_Quarlo::TreeViewUI_MoveTo(TG_Quarlo* Destination, TQuarloNodeAttachMode Mode) {
  if (!TreeViewUI_HasConnection()) return;
  FTreeViewHandler->MoveTo(FTreeNodeUI, Destination ? Destination->FTreeNodeUI : nullptr, Mode);
}

QPoint TG_Quarlo::TreeViewUI_ScreenPosition() {
  return TreeViewUI_HasConnection() ? FTreeViewHandler->ScreenPosition(FTreeNodeUI) : QPoint(0, 0);
}

void TG_Quarlo::AfterInitEditor() { TreeViewUI_ExpandNode(false); }

// ---------------------------------------------------------------------------------------
// List: building

void TG_Quarlo::ListViewUI_ClearConnection() {
  FListViewHandler = nullptr;
  FListItemUI = nullptr;
}

void TG_Quarlo::ListViewUI_AddListItem(TGE_CustomListViewHandler* ListViewHandler, qint32 InsertIndex) {
  FListViewHandler = ListViewHandler;
  if (!ListViewHandler) {
    FListItemUI = nullptr;
    return;
  }
  FListItemUI =
      ListViewHandler->Add(this, InsertIndex, GetUserClassName(), GetDetails(), GetImageIndex());
}

void TG_Quarlo::ListViewUI_Build(TGE_CustomListViewHandler* ListViewHandler) {
  FListViewHandler = ListViewHandler;
  if (!ListViewHandler) return;
  TViewUpdate<TGE_CustomListViewHandler> update(ListViewHandler);
  ListViewHandler->Clear();
  TQuarloPtr<TG_Quarlo> container = TG_Quarlo::CreateRoot();
  TQuarloBorrowedItems borrowed(container.get());
  ListViewUI_AddClasses(container.get());
  const QList<TG_Object*> entries = container->Items();
  for (TG_Object* entry : entries) {
    if (TG_Quarlo* q = entry->AsQuarlo()) {
      q->ListViewUI_AddListItem(ListViewHandler, -1);
    } else if (TG_Property* p = entry->AsProperty()) {
      ListViewHandler->Add(p, -1, p->GetVariantValue().AsString(), QString(), -1);
    }
  }
}

void TG_Quarlo::ListViewUI_BuildDesc(TGE_CustomListViewHandler* ListViewHandler, qint32 PropID,
                                     const QString& SearchString) {
  FListViewHandler = ListViewHandler;
  if (!ListViewHandler) return;
  TViewUpdate<TGE_CustomListViewHandler> update(ListViewHandler);
  ListViewHandler->Clear();
  for (TG_Quarlo* child : ChildObjects(FItems)) {
    const QString text = child->GetPVVariant(PropID).AsString();
    if (!SearchString.isEmpty() && !ContainsTextIgnoreCase(SearchString, text)) continue;
    child->ListViewUI_AddListItem(ListViewHandler, -1);
    ListViewHandler->AddSubItems(child->FListItemUI, text, QString());
  }
}

// ---------------------------------------------------------------------------------------
// List: the own item

void TG_Quarlo::ListViewUI_SetImageIndex(qint32 Idx) {
  if (ListViewUI_HasConnection()) FListViewHandler->SetImageIndex(FListItemUI, Idx);
}

qint32 TG_Quarlo::ListViewUI_GetImageIndex() {
  return ListViewUI_HasConnection() ? FListViewHandler->GetImageIndex(FListItemUI) : 0;
}

bool TG_Quarlo::ListViewUI_ItemIsSelected() {
  return ListViewUI_HasConnection() && FListViewHandler->IsSelected(FListItemUI);
}

bool TG_Quarlo::ListViewUI_ItemIsVisible() {
  return ListViewUI_HasConnection() && FListViewHandler->IsVisible(FListItemUI);
}

void TG_Quarlo::ListViewUI_SelectItem() {
  if (ListViewUI_HasConnection()) FListViewHandler->Select(FListItemUI, true);
}

void TG_Quarlo::ListViewUI_AsTopItem() {
  if (ListViewUI_HasConnection()) FListViewHandler->AsTopItem(FListItemUI);
}

// ---------------------------------------------------------------------------------------
// List: the collection's entries

bool TG_Quarlo::ListViewUI_MoveItems(qint32 DestinationIdx) {
  TGE_CustomListViewHandler* handler = FListViewHandler;
  if (!handler) return false;
  QList<qint32> moved;
  if (!handler->GetMovedItems(DestinationIdx, moved)) return false;
  int movedIdx = 0;
  if (!ExchangeList(DestinationIdx, moved, movedIdx)) return false;
  SetSortIDsByOrder();
  ListViewUI_Build(handler);
  handler->SelectMovedItems(movedIdx, moved);
  return true;
}

bool TG_Quarlo::ListViewUI_UpItems(qint32 FirstSelectedIndex) {
  return FirstSelectedIndex >= 1 && ListViewUI_MoveItems(FirstSelectedIndex - 1);
}

bool TG_Quarlo::ListViewUI_DownItems(qint32 FirstUnselectedIndex) {
  return FirstUnselectedIndex != -1 && ListViewUI_MoveItems(FirstUnselectedIndex + 1);
}

bool TG_Quarlo::ListViewUI_DragItems(qint32 DragDropDestinationIndex) {
  return DragDropDestinationIndex != -1 && ListViewUI_MoveItems(DragDropDestinationIndex);
}

TG_Quarlo* TG_Quarlo::ListViewUI_AddItem(TG_QuarloClass QuarloClass, qint32 InsertIndex,
                                         TG_Quarlo* SourceInstance) {
  TGE_CustomListViewHandler* handler = FListViewHandler;
  if (!handler || !QuarloClass) return nullptr;
  if (InsertIndex != -1) CheckItemIndex(InsertIndex, FItems.size());
  InitQuarloClass(QuarloClass, 0);
  TG_Quarlo* item = FItems.last()->AsQuarlo();
  if (SourceInstance) item->AssignClass(SourceInstance);
  if (item->GetUserClassName().isEmpty()) item->SetUserClassName(QString());
  qint32 listPos = -1;
  if (InsertIndex != -1) {
    MoveItem(Count() - 1, InsertIndex);
    listPos = InsertIndex;
  } else if (ListViewUI_AddFirst()) {
    Exchange(Count() - 1, 0);
    listPos = 0;
  }
  SetSortIDsByOrder();
  item->ListViewUI_AddListItem(handler, listPos);
  item->AfterAddCollectionItem();
  item->AfterNewUserCollectionItem();
  handler->UnSelectAll();
  item->ListViewUI_SelectItem();
  return item;
}

TG_Quarlo* TG_Quarlo::ListViewUI_DuplicateItem(TG_Quarlo* SourceClass, bool SelectDuplicatedItem) {
  TGE_CustomListViewHandler* handler = FListViewHandler;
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
    item->SortID = Count();
  }
  item->ListViewUI_AddListItem(handler, listPos);
  item->AfterAddCollectionItem();
  item->AfterNewUserCollectionItem();
  item->AfterUserDuplicateCollectionItem(SourceClass);
  if (SelectDuplicatedItem) {
    handler->UnSelectAll();
    item->ListViewUI_SelectItem();
  }
  return item;
}

bool TG_Quarlo::ListViewUI_EnableDeleteItems() {
  if (!FListViewHandler) return false;
  QList<TG_Object*> selected;
  FListViewHandler->GetSelectedClasses(selected);
  for (TG_Object* entry : selected) {
    TG_Quarlo* q = entry ? entry->AsQuarlo() : nullptr;
    if (q && !EnableDeleteCollectionItem(q)) return false;
  }
  return true;
}

bool TG_Quarlo::ListViewUI_DeleteItems() {
  TGE_CustomListViewHandler* handler = FListViewHandler;
  if (!handler) return false;
  QList<TG_Object*> selected;
  handler->GetSelectedClasses(selected);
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
        continue;
      }
      if (firstClassID == 0) {
        // An object whose class has no identifier is still deleted.
        const TG_ClassRegistryEntry* reg = QuarloClassRegistry().EntryByName(q->ClassName());
        firstClassID = reg ? reg->QuarloClassGUID : 0;
      }
      if (q->FListItemUI) deletedItems.append(q->FListItemUI);
      q->TreeViewUI_ClearConnection();
      q->ListViewUI_ClearConnection();
      ++count;
      const int index = IndexOf(q);
      if (index >= 0) {
        bool removed = false;
        BeforeDeleteCollectionItem(q, removed);
        if (!removed) {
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
    SetSortIDsByOrder();
    AfterDeleteCollectionItem(firstClassID);
  }
  return count > 0;
}

void TG_Quarlo::ListViewUI_ExportItems() {
  if (!FListViewHandler) return;
  QList<TG_Object*> selected;
  FListViewHandler->GetSelectedClasses(selected);
  BeforeExportQuarloClass();
  for (TG_Object* entry : selected)
    if (TG_Quarlo* q = entry ? entry->AsQuarlo() : nullptr) q->ExportQuarloClass();
  AfterExportQuarloClass();
}

// ---------------------------------------------------------------------------------------
// Tab lists

void TG_Quarlo::TabList_AddListItem(TStrings& List, const QString& ACaption, qint32 AImageIndex) {
  List.Add(QString::number(AImageIndex) + u'\t' + ACaption);
}

qint32 TG_Quarlo::TabList_BuildList(TG_Quarlo* PropQuarlo, qint32 PropID, qint32 DefaultImageIndex,
                                    TSelectTableOptions SelectTableOptions, TStrings* List,
                                    const QString& DataSource, QString& FullDataSourceName) {
  FullDataSourceName.clear();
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

  qint32 index = 0;
  if (!DataSource.isEmpty()) {
    if (SelectTableOptions & tselt_ByName) {
      index = IndexOfTabText(*work, DataSource);
    } else {
      index = IndexOfBracketedText(*work, DataSource);
      if (index < 0) {
        TabList_AddListItem(*work, u'[' + DataSource + u']', DefaultImageIndex);
        index = work->Count() - 1;
      }
    }
  }
  if (index >= 0 && index < work->Count()) FullDataSourceName = (*work)[index];
  return index;
}
