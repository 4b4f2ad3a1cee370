#include <gtest/gtest.h>

#include <stdexcept>

#include "FakeViewHandlers.h"
#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestSupport.h"

namespace {

// What the hooks of the test classes were asked, in order.
QStringList gHooks;

// A named node: property 1 is its name, property 2 its image index.
class TGClass_ViewNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ViewNode, TG_Quarlo)
 public:
  static inline bool FailOnName = false;  // GetUserClassName of a node named "bad" raises
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    if (InitProperty<TG_PropertyInt32>(2)) SetPVInt32(2, -1);
  }
  QString GetUserClassName() override {
    if (FailOnName && GetPVString(1) == "bad") throw std::runtime_error("name failed");
    return GetPVString(1);
  }
  void SetUserClassName(const QString& AName) override {
    gHooks << "SetUserClassName:" + AName;
    if (AName.isEmpty()) SetPVString(1, "unnamed");
  }
  QString GetDetails() override { return "d:" + GetPVString(1); }
  qint32 GetImageIndex() override { return GetPVInt32(2); }
  void AfterAddCollectionItem() override { gHooks << "AfterAdd:" + GetPVString(1); }
  void AfterUserAddCollectionItem() override { gHooks << "AfterUserAdd:" + GetPVString(1); }
  void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) override {
    gHooks << "AfterDuplicate:" + ASourceClass->GetUserClassName();
  }

 protected:
  TGClass_ViewNode() = default;
};

// A collection of view nodes (and nothing else) with rules for adding and deleting.
class TGClass_ViewList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ViewList, TG_Quarlo)
 public:
  QString Name = "root";
  QString GetUserClassName() override { return Name; }
  bool AddFirst = false;
  QStringList Refuse;           // names refused without message
  QStringList RefuseWithText;   // names refused with a message
  QStringList RemoveThemselves; // names that BeforeDelete takes out and frees itself
  QString FailBeforeDelete;     // a name on which BeforeDelete raises
  bool ListViewUI_AddFirst() override { return AddFirst; }
  bool EnableDeleteCollectionItem(TG_Quarlo* Item) override {
    return !Refuse.contains(Item->GetUserClassName());
  }
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override {
    const QString name = Item->GetUserClassName();
    MessageText = RefuseWithText.contains(name) ? "cannot delete " + name : QString();
    return !Refuse.contains(name) && !RefuseWithText.contains(name);
  }
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override {
    const QString name = Item->GetUserClassName();
    gHooks << "BeforeDelete:" + name;
    if (name == FailBeforeDelete) throw std::runtime_error("refused late");
    if (RemoveThemselves.contains(name)) {
      FreeI(Item);
      ItemRemoved = true;
    }
  }
  void AfterDeleteCollectionItem(qint32 ItemClassGUID) override {
    gHooks << QStringLiteral("AfterDelete:%1").arg(ItemClassGUID);
  }
  void BeforeExportQuarloClass() override { gHooks << "BeforeExport"; }
  void AfterExportQuarloClass() override { gHooks << "AfterExport"; }
  void TabList_AddListItems(TG_Quarlo*, qint32, TStrings& List) override {
    TabList_AddListItem(List, "Boreholes [BH]", 4);
    TabList_AddListItem(List, "Samples", 5);
  }

 protected:
  TGClass_ViewList() = default;
};

constexpr quint16 kNodeID = 60001;
constexpr quint16 kListID = 60002;

TG_Quarlo* AddNode(TG_Quarlo* owner, const QString& name, qint32 sortID) {
  TG_Quarlo* q = owner->AddClassToCollection(TGClass_ViewNode::StaticClass());
  q->SetPVString(1, name);
  q->SortID = sortID;
  return q;
}

QStringList Names(const TG_Quarlo* owner) {
  QStringList out;
  for (TG_Object* item : owner->Items())
    if (const TG_Quarlo* q = item->AsQuarlo()) out << q->GetPVString(1);
  return out;
}

QList<qint32> SortIDs(const TG_Quarlo* owner) {
  QList<qint32> out;
  for (TG_Object* item : owner->Items())
    if (const TG_Quarlo* q = item->AsQuarlo()) out << q->SortID;
  return out;
}

class ViewHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gHooks.clear();
    TGClass_ViewNode::FailOnName = false;
    RegisterQuarloClass(TGClass_ViewNode::StaticClass(), kNodeID);
    RegisterQuarloClass(TGClass_ViewList::StaticClass(), kListID);
    root = TGClass_ViewList::CreateRoot();
  }
  void TearDown() override { TGClass_ViewNode::FailOnName = false; }

  // root: B (SortID 2, child B1), A (SortID 1), Hidden (SortID 0)
  void BuildTree() {
    B = AddNode(root.get(), "B", 2);
    B1 = AddNode(B, "B1", 1);
    A = AddNode(root.get(), "A", 1);
    Hidden = AddNode(root.get(), "Hidden", 0);
    gHooks.clear();
  }
  // root: A, B, C, D with SortID 1..4, shown in the list
  void BuildList() {
    for (const char* n : {"A", "B", "C", "D"}) AddNode(root.get(), n, 0);
    root->SetSortIDsByOrder();
    root->ListViewUI_Build(&list);
    list.Log.clear();
    gHooks.clear();
  }

  TQuarloPtr<TGClass_ViewList> root;
  TG_Quarlo *A = nullptr, *B = nullptr, *B1 = nullptr, *Hidden = nullptr;
  FakeTreeHandler tree;
  FakeListHandler list;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Tree

TEST_F(ViewHooksTest, RootTreeBuildsDisplayedChildrenBySortIDInOneBatch) {
  BuildTree();
  EXPECT_EQ(root->TreeViewUI_AddRootClassTree(&tree), nullptr);
  EXPECT_EQ(tree.Log, (QStringList{"Begin", "Add:->root", "Add:root>A", "Add:root>B", "Add:B>B1", "End"}));
  EXPECT_EQ(tree.ChildCaptions(root->TreeViewUI_TreeNode()), (QStringList{"A", "B"}));
  EXPECT_EQ(root->TreeViewUI_ChildCount(), 2);
  EXPECT_FALSE(Hidden->TreeViewUI_HasConnection());
  ASSERT_TRUE(B1->TreeViewUI_HasConnection());
  const auto* node = FakeTreeHandler::N(B1->TreeViewUI_TreeNode());
  EXPECT_EQ(node->Data, B1);
  EXPECT_EQ(node->Details, "d:B1");
  EXPECT_EQ(tree.SelectedObjectClass(TG_Quarlo::StaticClass()), nullptr);
}

TEST_F(ViewHooksTest, AddChildNodesShowsEveryChildButNoGrandchildren) {
  BuildTree();
  root->TreeViewUI_AddRootClassNode(&tree);
  tree.Log.clear();
  root->TreeViewUI_AddChildNodes(nullptr);
  EXPECT_EQ(tree.Log, (QStringList{"Begin", "Add:root>B", "Add:root>A", "Add:root>Hidden", "End"}));
  EXPECT_FALSE(B1->TreeViewUI_HasConnection());

  // One node under a chosen parent, and one before a sibling.
  tree.Log.clear();
  root->TreeViewUI_AddChildNode(B1, B);
  TG_Quarlo* C = AddNode(root.get(), "C", 4);
  root->TreeViewUI_InsertChildNode(A, C);
  EXPECT_EQ(tree.Log, (QStringList{"Add:B>B1", "Add:root>C"}));
  EXPECT_EQ(tree.ChildCaptions(root->TreeViewUI_TreeNode()), (QStringList{"B", "C", "A", "Hidden"}));
}

TEST_F(ViewHooksTest, BatchesEndAlsoWhenAHookRaises) {
  BuildTree();
  A->SetPVString(1, "bad");
  TGClass_ViewNode::FailOnName = true;
  EXPECT_THROW(root->TreeViewUI_AddRootClassTree(&tree), std::runtime_error);
  EXPECT_EQ(tree.UpdateDepth, 0);
  ASSERT_FALSE(tree.Log.isEmpty());
  EXPECT_EQ(tree.Log.last(), "End");

  TGClass_ViewNode::FailOnName = false;
  root->TreeViewUI_AddRootClassNode(&tree);
  TGClass_ViewNode::FailOnName = true;
  tree.Log.clear();
  EXPECT_THROW(root->TreeViewUI_RefreshChildNodes(true), std::runtime_error);
  EXPECT_EQ(tree.UpdateDepth, 0);
  ASSERT_FALSE(tree.Log.isEmpty());
  EXPECT_EQ(tree.Log.last(), "End");

  EXPECT_THROW(root->ListViewUI_Build(&list), std::runtime_error);
  EXPECT_EQ(list.UpdateDepth, 0);
  ASSERT_FALSE(list.Log.isEmpty());
  EXPECT_EQ(list.Log.last(), "End");
}

TEST_F(ViewHooksTest, RefreshRebuildsChildNodesAndLeavesNoStaleLinks) {
  BuildTree();
  root->TreeViewUI_AddRootClassTree(&tree);
  tree.Log.clear();
  A->SortID = 0;  // A is no longer displayed
  root->TreeViewUI_RefreshChildNodes(true);
  EXPECT_EQ(tree.Log, (QStringList{"Begin", "DeleteChildren:root", "Add:root>B", "Add:B>B1",
                                   "Expand:root:0", "End"}));
  EXPECT_FALSE(A->TreeViewUI_HasConnection());

  // Rebuilding from a descendant goes to the nearest owner of the class.
  tree.Log.clear();
  B1->TreeViewUI_RebuildParentClass(kListID);
  EXPECT_EQ(tree.Log.mid(0, 2), (QStringList{"Begin", "DeleteChildren:root"}));

  // The child nodes go, the children stay and forget their nodes.
  tree.Log.clear();
  root->TreeViewUI_DeleteChildNodes();
  EXPECT_EQ(tree.Log, (QStringList{"DeleteChildren:root"}));
  EXPECT_EQ(Names(root.get()), (QStringList{"B", "A", "Hidden"}));
  EXPECT_FALSE(B->TreeViewUI_HasConnection());
  EXPECT_FALSE(B1->TreeViewUI_HasConnection());
}

TEST_F(ViewHooksTest, RemovingNodesAndChildren) {
  BuildTree();
  root->TreeViewUI_AddRootClassTree(&tree);

  tree.Log.clear();
  root->TreeViewUI_RemoveChildNode(A);
  root->TreeViewUI_RemoveChildNode(Hidden);  // no node: only freed
  EXPECT_EQ(tree.Log, (QStringList{"Delete:A"}));
  EXPECT_EQ(Names(root.get()), (QStringList{"B"}));

  tree.Log.clear();
  B->TreeViewUI_RemoveClass();
  EXPECT_EQ(tree.Log, (QStringList{"Delete:B"}));
  EXPECT_FALSE(B->TreeViewUI_HasConnection());
  EXPECT_FALSE(B1->TreeViewUI_HasConnection());

  // Back to the unloaded state: no items, no child nodes, an expand button.
  root->TreeViewUI_AddChildClass(B);
  tree.Log.clear();
  root->TreeViewUI_RemoveChildNodes();
  EXPECT_EQ(tree.Log, (QStringList{"DeleteChildren:root", "SetHasChildren:root=1"}));
  EXPECT_EQ(root->ItemCount(), 0);
  EXPECT_EQ(root->TreeViewUI_ChildCount(), 0);
  EXPECT_TRUE(FakeTreeHandler::N(root->TreeViewUI_TreeNode())->HasChildren);
}

TEST_F(ViewHooksTest, OwnNodeOperationsReachTheHandler) {
  BuildTree();
  root->TreeViewUI_AddRootClassTree(&tree);
  tree.Log.clear();
  A->SetPVString(1, "A2");
  A->SetPVInt32(2, 7);
  A->TreeViewUI_RefreshNodeName();
  A->TreeViewUI_RefreshImage();
  A->TreeViewUI_ReSelectNode();
  A->TreeViewUI_CollapseNode(true);
  A->AfterInitEditor();
  A->TreeViewUI_SetHasChildren(false);
  A->TreeViewUI_MoveTo(B, qnaAddChildFirst);
  A->TreeViewUI_RefreshNodeNames();
  EXPECT_EQ(tree.Log, (QStringList{"SetCaption:A=A2", "SetImageIndex:A2=7", "Select:A2:0", "Select:A2:1",
                                   "Collapse:A2:1", "Expand:A2:0", "SetHasChildren:A2=0", "MoveTo:A2>B:4",
                                   "RefreshNodeNames"}));
  EXPECT_TRUE(A->TreeViewUI_NodeIsSelected());
  EXPECT_TRUE(A->TreeViewUI_NodeIsExpanded());
  EXPECT_EQ(A->TreeViewUI_SelectedObjectClass(TGClass_ViewNode::StaticClass()), A);
  EXPECT_EQ(A->TreeViewUI_SelectedObjectClass(TGClass_ViewList::StaticClass()), nullptr);
  EXPECT_EQ(Hidden->TreeViewUI_FindVisibleClass(), root.get());
  EXPECT_EQ(B1->TreeViewUI_FindVisibleClass(), B1);
}

TEST_F(ViewHooksTest, StateIndexesAreReadOnlyForObjectsThatHaveOne) {
  BuildTree();
  A->StateIndex = 1;
  B1->StateIndex = 2;
  Hidden->StateIndex = 3;  // no node: unchanged
  root->TreeViewUI_AddRootClassTree(&tree);
  tree.Log.clear();
  tree.StateAnswer = 9;
  root->TreeViewUI_GetStateIndexes();
  EXPECT_EQ(tree.Log, (QStringList{"GetStateIndex:B1", "GetStateIndex:A"}));
  EXPECT_EQ(A->StateIndex, 9);
  EXPECT_EQ(B1->StateIndex, 9);
  EXPECT_EQ(B->StateIndex, -1);
  EXPECT_EQ(Hidden->StateIndex, 3);
}

TEST_F(ViewHooksTest, UnconnectedObjectsAskNothingAndAnswerNeutrally) {
  BuildTree();
  // A handler without a node is no connection either.
  A->SetTreeViewUI_Handler(&tree);
  A->SetListViewUI_Handler(&list);
  for (TG_Quarlo* q : {static_cast<TG_Quarlo*>(root.get()), A}) {
    EXPECT_FALSE(q->TreeViewUI_HasConnection());
    EXPECT_EQ(q->TreeViewUI_ChildCount(), 0);
    EXPECT_FALSE(q->TreeViewUI_NodeIsSelected());
    EXPECT_FALSE(q->TreeViewUI_NodeIsExpanded());
    EXPECT_EQ(q->TreeViewUI_SelectedObjectClass(TG_Quarlo::StaticClass()), nullptr);
    EXPECT_EQ(q->TreeViewUI_ScreenPosition(), QPoint(0, 0));
    EXPECT_EQ(q->TreeViewUI_FindVisibleClass(), nullptr);
    q->TreeViewUI_RefreshNodeName();
    q->TreeViewUI_RefreshImage();
    q->TreeViewUI_RefreshDetailText();
    q->TreeViewUI_SelectNode();
    q->TreeViewUI_SetStateIndex(2);
    q->TreeViewUI_RefreshChildNodes(true);
    q->TreeViewUI_AddChildNodes(nullptr);
    q->TreeViewUI_BeginUpdate();
    q->TreeViewUI_EndUpdate();
    q->AfterInitEditor();
    EXPECT_EQ(q->ListViewUI_GetImageIndex(), 0);
    EXPECT_FALSE(q->ListViewUI_ItemIsSelected());
    EXPECT_FALSE(q->ListViewUI_ItemIsVisible());
    q->ListViewUI_SelectItem();
  }
  EXPECT_TRUE(tree.Log.isEmpty());
  EXPECT_TRUE(list.Log.isEmpty());

  // Without a list handler the collection operations change nothing.
  EXPECT_FALSE(root->ListViewUI_MoveItems(0));
  EXPECT_EQ(root->ListViewUI_AddItem(TGClass_ViewNode::StaticClass(), -1, nullptr), nullptr);
  EXPECT_EQ(root->ListViewUI_DuplicateItem(A, true), nullptr);
  EXPECT_FALSE(root->ListViewUI_EnableDeleteItems());
  EXPECT_FALSE(root->ListViewUI_DeleteItems());
  root->ListViewUI_ExportItems();
  EXPECT_EQ(Names(root.get()), (QStringList{"B", "A", "Hidden"}));
  EXPECT_TRUE(gHooks.isEmpty());
}

// ---------------------------------------------------------------------------------------
// List

TEST_F(ViewHooksTest, ListShowsDisplayedChildrenAndPropertyLines) {
  BuildTree();
  root->ListViewUI_Build(&list);
  EXPECT_EQ(list.Log, (QStringList{"Begin", "Clear", "Add:B@-1", "Add:A@-1", "End"}));
  EXPECT_TRUE(A->ListViewUI_HasConnection());
  EXPECT_FALSE(Hidden->ListViewUI_HasConnection());
  EXPECT_EQ(Names(root.get()), (QStringList{"B", "A", "Hidden"}));  // the container borrowed them

  // A string list offers its values as plain lines.
  auto strings = TGClass_StringList::CreateRoot();
  strings->AddString("one");
  strings->AddString("two");
  FakeListHandler lines;
  strings->ListViewUI_Build(&lines);
  EXPECT_EQ(lines.Captions(), (QStringList{"one", "two"}));
  EXPECT_EQ(strings->Count(), 2);
}

TEST_F(ViewHooksTest, DescListFiltersByPropertyTextIgnoringCase) {
  BuildTree();
  B1->SetPVString(1, "x");
  root->ListViewUI_BuildDesc(&list, 1, "iDD");
  ASSERT_EQ(list.Captions(), (QStringList{"Hidden"}));  // SortID 0 is no obstacle here
  EXPECT_EQ(list.Items[0]->Sub1, "Hidden");
  root->ListViewUI_BuildDesc(&list, 2, "");
  ASSERT_EQ(list.Captions(), (QStringList{"B", "A", "Hidden"}));
  EXPECT_EQ(list.Items[0]->Sub1, "-1");
  EXPECT_EQ(list.UpdateDepth, 0);
}

TEST_F(ViewHooksTest, MovingSelectedItemsReordersRenumbersAndReselects) {
  BuildList();
  list.SelectAt({2, 3});
  EXPECT_TRUE(root->ListViewUI_UpItems(2));  // before B
  EXPECT_EQ(Names(root.get()), (QStringList{"A", "C", "D", "B"}));
  EXPECT_EQ(SortIDs(root.get()), (QList<qint32>{1, 2, 3, 4}));
  ASSERT_EQ(list.Captions(), (QStringList{"A", "C", "D", "B"}));
  ASSERT_FALSE(list.Log.isEmpty());
  EXPECT_EQ(list.Log.last(), "SelectMoved:1x2");
  EXPECT_TRUE(list.Items[1]->Selected && list.Items[2]->Selected);

  // Refusals move nothing.
  EXPECT_FALSE(root->ListViewUI_UpItems(0));
  EXPECT_FALSE(root->ListViewUI_DownItems(-1));
  EXPECT_FALSE(root->ListViewUI_DragItems(-1));
  EXPECT_FALSE(root->ListViewUI_MoveItems(1));  // the destination is selected itself
  list.UnSelectAll();
  EXPECT_FALSE(root->ListViewUI_MoveItems(0));  // nothing selected
  EXPECT_EQ(Names(root.get()), (QStringList{"A", "C", "D", "B"}));
}

TEST_F(ViewHooksTest, AddedItemsGoWhereAskedAndAreSelected) {
  BuildList();
  ASSERT_FALSE(list.Items.isEmpty());
  list.Items[0]->Selected = true;
  TG_Quarlo* n = root->ListViewUI_AddItem(TGClass_ViewNode::StaticClass(), 1, nullptr);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(Names(root.get()), (QStringList{"A", "unnamed", "B", "C", "D"}));
  EXPECT_EQ(SortIDs(root.get()), (QList<qint32>{1, 2, 3, 4, 5}));
  EXPECT_EQ(list.Log, (QStringList{"Add:unnamed@1", "UnSelectAll", "Select:unnamed:1"}));
  EXPECT_EQ(gHooks, (QStringList{"SetUserClassName:", "AfterAdd:unnamed", "AfterUserAdd:unnamed"}));
  ASSERT_FALSE(list.Items.isEmpty());
  EXPECT_FALSE(list.Items[0]->Selected);

  // A copy of a source, put first by exchange with the first item.
  root->AddFirst = true;
  TQuarloPtr<TG_Quarlo> source = TGClass_ViewNode::CreateRoot();
  source->SetPVString(1, "new");
  gHooks.clear();
  root->ListViewUI_AddItem(TGClass_ViewNode::StaticClass(), -1, source.get());
  EXPECT_EQ(Names(root.get()), (QStringList{"new", "unnamed", "B", "C", "D", "A"}));
  EXPECT_EQ(SortIDs(root.get()), (QList<qint32>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(list.Log.at(3), "Add:new@0");
  EXPECT_EQ(gHooks, (QStringList{"AfterAdd:new", "AfterUserAdd:new"}));

  // A position beyond the items changes nothing.
  EXPECT_THROW(root->ListViewUI_AddItem(TGClass_ViewNode::StaticClass(), 7, nullptr), std::out_of_range);
  EXPECT_EQ(Names(root.get()).size(), 6);
}

TEST_F(ViewHooksTest, DuplicatesAreAppendedWithTheNextSortID) {
  for (const char* n : {"A", "B", "C"}) AddNode(root.get(), n, 0);
  root->SetSortIDsByOrder();
  root->ListViewUI_Build(&list);
  list.Log.clear();
  gHooks.clear();
  TG_Quarlo* source = root->CollectionItemClass(1);
  TG_Quarlo* dup = root->ListViewUI_DuplicateItem(source, false);
  ASSERT_NE(dup, nullptr);
  EXPECT_EQ(dup->SortID, 4);
  EXPECT_EQ(dup->GetPVString(1), "B");
  EXPECT_EQ(list.Log, (QStringList{"Add:B@-1"}));
  EXPECT_EQ(gHooks, (QStringList{"AfterAdd:B", "AfterUserAdd:B", "AfterDuplicate:B"}));

  root->AddFirst = true;
  root->ListViewUI_DuplicateItem(root->CollectionItemClass(0), true);
  EXPECT_EQ(Names(root.get()), (QStringList{"A", "B", "C", "B", "A"}));
  EXPECT_EQ(SortIDs(root.get()), (QList<qint32>{1, 2, 3, 4, 5}));
  EXPECT_EQ(list.Log.mid(1), (QStringList{"Add:A@0", "UnSelectAll", "Select:A:1"}));
}

TEST_F(ViewHooksTest, DeletingAsksTheCollectionForEachSelectedItem) {
  BuildList();
  QStringList warnings;
  SetViewWarningHandler([&](const QString& msg, const QString&) { warnings << msg; });
  root->Refuse = {"A"};
  root->RefuseWithText = {"C"};
  root->RemoveThemselves = {"D"};
  list.SelectAt({0, 1, 2, 3});
  EXPECT_FALSE(root->ListViewUI_EnableDeleteItems());
  EXPECT_TRUE(root->ListViewUI_DeleteItems());
  EXPECT_EQ(warnings, (QStringList{"cannot delete C"}));
  EXPECT_EQ(gHooks, (QStringList{"BeforeDelete:B", "BeforeDelete:D", QStringLiteral("AfterDelete:%1").arg(kNodeID)}));
  EXPECT_EQ(Names(root.get()), (QStringList{"A", "C"}));
  EXPECT_EQ(SortIDs(root.get()), (QList<qint32>{1, 2}));
  EXPECT_EQ(list.Captions(), (QStringList{"A", "C"}));

  // A refusal without message shows nothing; nothing deleted gives False.
  warnings.clear();
  gHooks.clear();
  list.UnSelectAll();
  list.SelectAt({0});
  EXPECT_FALSE(root->ListViewUI_DeleteItems());
  EXPECT_TRUE(warnings.isEmpty());
  EXPECT_TRUE(gHooks.isEmpty());
}

TEST_F(ViewHooksTest, DeleteThatFailsHalfWayStillRemovesTheFreedItemsFromTheList) {
  BuildList();
  root->FailBeforeDelete = "C";
  list.SelectAt({1, 2});
  EXPECT_THROW(root->ListViewUI_DeleteItems(), std::runtime_error);
  EXPECT_EQ(Names(root.get()), (QStringList{"A", "C", "D"}));
  EXPECT_EQ(list.Captions(), (QStringList{"A", "D"}));  // B is gone, C's item went with its link
  for (FakeListHandler::Item* i : list.Items) EXPECT_NE(i->Data, nullptr);
}

TEST_F(ViewHooksTest, ExportRunsOverTheSelection) {
  BuildList();
  list.SelectAt({1});
  root->ListViewUI_ExportItems();
  EXPECT_EQ(gHooks, (QStringList{"BeforeExport", "AfterExport"}));
}

// ---------------------------------------------------------------------------------------
// Tab lists

TEST_F(ViewHooksTest, TabListFindsOrAppendsTheDataSource) {
  struct Case {
    const char* source;
    TSelectTableOptions options;
    int index;
    const char* line;
    int count;
  };
  const Case cases[] = {
      {"", 0, 0, "4\tBoreholes [BH]", 2},
      {"BH", 0, 0, "4\tBoreholes [BH]", 2},
      {"XY", 0, 2, "7\t[XY]", 3},  // not offered: appended in brackets
      {"Samples", tselt_ByName, 1, "5\tSamples", 2},
      {"XY", tselt_ByName, -1, "", 2},
  };
  for (const Case& c : cases) {
    TStringList lines;
    QString full = "stale";
    EXPECT_EQ(root->TabList_BuildList(nullptr, 1, 7, c.options, &lines, c.source, full), c.index) << c.source;
    EXPECT_EQ(full, QString::fromUtf8(c.line)) << c.source;
    EXPECT_EQ(lines.Count(), c.count) << c.source;
  }
  QString full;
  EXPECT_EQ(root->TabList_BuildList(nullptr, 1, 7, 0, nullptr, "ZZ", full), 2);
  EXPECT_EQ(full, "7\t[ZZ]");
}
