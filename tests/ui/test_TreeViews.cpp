// The view handlers driven through the object model's own view operations.
#include <gtest/gtest.h>

#include <QPixmap>
#include <functional>
#include <memory>

#include "UiTestClasses.h"
#include "base/StringList.h"
#include "objectmodel/TG_QuarloTree.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/Quarlo.ViewImages.h"

namespace {

// "A(a1,a2),B": the captions of the control's nodes with their children.
QString Shape(QTreeWidgetItem* item) {
  // The recursion goes depth first over the items themselves, so collapsed and hidden nodes are
  // listed too. A node without children returns its bare caption. "A" therefore looks the same
  // whether it never had children or lost them, and the tests check the expand button separately.
  QString s = item->text(0);
  if (item->childCount() == 0) return s;
  QStringList children;
  for (int i = 0; i < item->childCount(); ++i) children << Shape(item->child(i));
  return s + "(" + children.join(",") + ")";
}

// An empty view gives an empty string, and several top-level nodes are joined as "R,list(A)".
// Children that load on expansion are missing from the text until the load has made their items.
QString Shape(const QTreeWidget& view) {
  QStringList out;
  for (int i = 0; i < view.topLevelItemCount(); ++i) out << Shape(view.topLevelItem(i));
  return out.join(",");
}

QStringList ListCaptions(const QTreeWidget& view) {
  QStringList out;
  for (int i = 0; i < view.topLevelItemCount(); ++i) out << view.topLevelItem(i)->text(0);
  return out;
}

// The cast is unchecked: it holds only for an object shown in a QTreeWidget. An object that was
// never added has no node to follow, so tests add it first or assert the pointer.
QTreeWidgetItem* Node(TG_Quarlo* q) { return static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode()); }

// Members are destroyed in reverse order of declaration, so the view goes before the root object
// that its nodes refer to. Keep root declared first.
class TreeHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This runs once for each test in the process, so the registration has to bear being repeated.
    RegisterUiTestClasses();
    root = TGClass_UiList::CreateRoot();
  }
  TQuarloPtr<TGClass_UiList> root;
  TQuarloTreeView tree;
};

}  // namespace

TEST_F(TreeHandlerTest, RootTreeShowsChildrenWithDataImagesAndOneBatch) {
  TG_Quarlo* a = AddUiNode(root.get(), "A");
  AddUiNode(a, "a1");
  // Property 2 of a test node supplies its image number: the 7 written here comes back from
  // ItemImage below.
  AddUiNode(root.get(), "B")->SetPVInt32(2, 7);
  root->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
  EXPECT_EQ(Shape(tree), "list(A(a1),B)");
  // A count of 0 means that each batch opened while the tree was built was also closed.
  EXPECT_EQ(tree.UpdateCount(), 0);
  EXPECT_EQ(ViewItemQuarlo(Node(a)), a);
  EXPECT_EQ(tree.ItemImage(Node(root->Items()[1]->AsQuarlo())), 7);
  EXPECT_EQ(tree.TreeViewHandler()->UITreeView, &tree);
}

TEST_F(TreeHandlerTest, InsertBeforeSiblingAppendAndSiblingWinsOverParent) {
  TG_Quarlo* a = AddUiNode(root.get(), "A");
  TG_Quarlo* c = AddUiNode(root.get(), "C");
  root->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
  TG_Quarlo* b = AddUiNode(root.get(), "B");
  // The sibling comes first and the new object second. B was created after C, so the collection
  // order is A, C, B, while the view shows B before C: the place in the view comes from the
  // sibling, not from the collection.
  root->TreeViewUI_InsertChildNode(c, b);
  EXPECT_EQ(Shape(tree), "list(A,B,C)");
  TG_Quarlo* d = AddUiNode(root.get(), "D");
  // Without a sibling the node is appended behind the existing children.
  root->TreeViewUI_AddChildNode(d, nullptr);
  EXPECT_EQ(Shape(tree), "list(A,B,C,D)");
  // Both a parent (A) and a sibling (C): the node goes before the sibling, under its parent.
  tree.TreeViewHandler()->Add(nullptr, Node(a), Node(c), "X", QString(), -1, -1, false);
  EXPECT_EQ(Shape(tree), "list(A,B,X,C,D)");
  // A root-level sibling places the new node on the root level.
  tree.TreeViewHandler()->Add(nullptr, nullptr, Node(root.get()), "R", QString(), -1, -1, false);
  // The sibling given was the root's own node, which has no parent, so R lands beside "list" on
  // the top level and not inside it.
  EXPECT_EQ(Shape(tree), "R,list(A,B,X,C,D)");
}

TEST_F(TreeHandlerTest, SelectedObjectClassFollowsTheSelectionAndClass) {
  TG_Quarlo* a = AddUiNode(root.get(), "A");
  root->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
  auto* h = tree.TreeViewHandler();
  // Nothing is selected yet, so even the base class finds no object.
  EXPECT_EQ(h->SelectedObjectClass(TG_Quarlo::StaticClass()), nullptr);
  a->TreeViewUI_SelectNode();
  EXPECT_TRUE(a->TreeViewUI_NodeIsSelected());
  EXPECT_EQ(h->SelectedObjectClass(TGClass_UiNode::StaticClass()), a);
  EXPECT_EQ(h->SelectedObjectClass(TG_Quarlo::StaticClass()), a);
  // The selected object counts for its own class and for a base class of it, as the two checks
  // before show. Asked for another class, the answer is null although a node is selected.
  EXPECT_EQ(h->SelectedObjectClass(TGClass_UiList::StaticClass()), nullptr);
  h->Select(Node(a), false);
  EXPECT_EQ(h->SelectedObjectClass(TG_Quarlo::StaticClass()), nullptr);
}

TEST_F(TreeHandlerTest, MoveToModes) {
  struct Case {
    const char* source;
    const char* dest;  // nullptr: no destination
    TQuarloNodeAttachMode mode;
    const char* shape;
  };
  // The start is always A(a,b,c),B(x). The add, add-first and insert modes take the destination as
  // a sibling: c to b gives A(c,a,b) with qnaAddFirst and A(a,c,b) with qnaInsert, just before b.
  // The two child modes take it as the parent: a to B gives B(x,a) or B(a,x). Without a
  // destination the move is on the top level, where qnaInsert puts B first and qnaAdd puts A last.
  const Case cases[] = {
      {"c", "a", qnaAdd, "A(a,b,c),B(x)"},  // unchanged: already last sibling
      {"a", "c", qnaAdd, "A(b,c,a),B(x)"},
      {"c", "b", qnaAddFirst, "A(c,a,b),B(x)"},
      {"c", "b", qnaInsert, "A(a,c,b),B(x)"},
      {"a", "B", qnaAddChild, "A(b,c),B(x,a)"},
      {"a", "B", qnaAddChildFirst, "A(b,c),B(a,x)"},
      {"x", "b", TQuarloNodeAttachMode(9), "A(a,x,b,c),B"},  // unknown modes insert
      {"B", nullptr, qnaInsert, "B(x),A(a,b,c)"},
      {"A", nullptr, qnaAdd, "B(x),A(a,b,c)"},
      {"A", "b", qnaAddChild, "A(a,b,c),B(x)"},  // below itself: refused
      {"A", "A", qnaInsert, "A(a,b,c),B(x)"},    // onto itself: refused
  };
  // A move changes both the view and the order of its nodes, so each case builds its own view and
  // objects and does not depend on the cases before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 -> %2 mode %3").arg(c.source).arg(c.dest ? c.dest : "-").arg(int(c.mode)).toStdString());
    TQuarloTreeView view;
    auto top = TGClass_UiList::CreateRoot();
    TG_Quarlo* A = AddUiNode(top.get(), "A");
    TG_Quarlo* B = AddUiNode(top.get(), "B");
    QHash<QString, TG_Quarlo*> byName{{"A", A}, {"B", B}};
    for (const char* n : {"a", "b", "c"}) byName.insert(n, AddUiNode(A, n));
    byName.insert("x", AddUiNode(B, "x"));
    // A and B are added as two separate trees and their common owner is not shown. Both are thus
    // top-level nodes, which the cases without a destination rely on.
    A->TreeViewUI_AddRootClassTree(view.TreeViewHandler());
    B->TreeViewUI_AddRootClassTree(view.TreeViewHandler());
    // Qt keeps the expanded state in the view and not in the item, so an item taken out of the
    // tree loses it. Expanding B before the move lets the last check see that the move restores
    // it, also when B itself is the node moved.
    byName["B"]->TreeViewUI_ExpandNode(false);
    byName[c.source]->TreeViewUI_MoveTo(c.dest ? byName[c.dest] : nullptr, c.mode);
    EXPECT_EQ(Shape(view), QString(c.shape));
    EXPECT_TRUE(Node(byName["B"])->isExpanded());  // a move keeps expanded nodes expanded
  }
}

TEST_F(TreeHandlerTest, LazyChildrenLoadOnTheFirstExpansionOnly) {
  auto lazy = TGClass_UiLazy::CreateRoot();
  lazy->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
  QTreeWidgetItem* node = Node(lazy.get());
  // The button is shown although there are no child items yet. Without it the user would have
  // nothing to click to start the load.
  EXPECT_EQ(node->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  EXPECT_EQ(node->childCount(), 0);
  tree.expandItem(node);  // as the user does
  EXPECT_EQ(Shape(tree), "lazy(x,y)");
  EXPECT_TRUE(node->isExpanded());
  tree.collapseItem(node);
  // The node was loaded and then collapsed, so this second expansion comes by another path and
  // must find the children already there. The counter staying at 1 proves it.
  lazy->TreeViewUI_ExpandNode(false);  // through the handler
  EXPECT_EQ(TGClass_UiLazy::Loads, 1);
  EXPECT_EQ(tree.UpdateCount(), 0);
}

TEST_F(TreeHandlerTest, AFailedLazyLoadLeavesTheNodeCollapsedWithItsButton) {
  auto lazy = TGClass_UiLazy::CreateRoot();
  lazy->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
  // The flag is set after the node was added, so it is the expansion that meets the failure and
  // not the building of the tree.
  TGClass_UiLazy::FailLoad = true;
  QStringList shown;
  // The callback holds a reference to the local list, so the bridge is reset below before that
  // list goes out of scope.
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& e) { shown << e.what(); });
  tree.expandItem(Node(lazy.get()));  // the user's expansion reports the failure
  EXPECT_EQ(shown, QStringList{"load failed"});
  // That this throws also shows that a failed load is not remembered as done: the second expansion
  // tries to load again.
  EXPECT_THROW(lazy->TreeViewUI_ExpandNode(false), std::runtime_error);  // the program's passes it on
  QuarloUIBridge().Reset();
  QTreeWidgetItem* node = Node(lazy.get());
  EXPECT_FALSE(node->isExpanded());
  // The button stays, so the node can be expanded again after the failure.
  EXPECT_EQ(node->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  EXPECT_EQ(tree.UpdateCount(), 0);  // every batch ended
}

TEST_F(TreeHandlerTest, RemovingChildNodesKeepsTheButtonAndRefreshRebuilds) {
  TG_Quarlo* a = AddUiNode(root.get(), "A");
  AddUiNode(a, "a1");
  root->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
  a->TreeViewUI_RemoveChildNodes();
  EXPECT_EQ(Node(a)->childCount(), 0);
  EXPECT_EQ(Node(a)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  // The removal takes the child objects out of the collection as well as their items out of the
  // view.
  EXPECT_EQ(a->ItemCount(), 0);
  // The new object is at first in the collection only. The refresh builds the child nodes again
  // from the collection and, called with true, leaves the node expanded.
  AddUiNode(a, "a2");
  a->TreeViewUI_RefreshChildNodes(true);
  EXPECT_EQ(Shape(tree), "list(A(a2))");
  EXPECT_TRUE(Node(a)->isExpanded());
}

TEST_F(TreeHandlerTest, RefreshNodeNamesRewritesEveryObjectNodeOnly) {
  TG_Quarlo* a = AddUiNode(root.get(), "A");
  root->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
  tree.TreeViewHandler()->Add(nullptr, nullptr, nullptr, "plain", QString(), -1, -1, false);
  // Property 1 is the name a test node shows, while the root shows its Name field. The refresh has
  // to ask both objects, and it leaves the node "plain" alone because that one has no object to
  // ask.
  a->SetPVString(1, "A2");
  root->Name = "renamed";
  root->TreeViewUI_RefreshNodeNames();
  EXPECT_EQ(Shape(tree), "renamed(A2),plain");
}

TEST_F(TreeHandlerTest, StateIndexesGoBackIntoTheObjects) {
  tree.SetShowStateImages(true);
  TG_Quarlo* a = AddUiNode(root.get(), "A");
  TG_Quarlo* b = AddUiNode(root.get(), "B");
  a->StateIndex = 2;
  root->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
  EXPECT_EQ(tree.ItemState(Node(a)), 2);
  // The toggle turns state 2 into 1 on the node. TreeViewUI_GetStateIndexes then copies the states
  // from the nodes back to the objects, which is where the 1 is read.
  tree.ToggleNodeState(Node(a));
  root->TreeViewUI_GetStateIndexes();
  EXPECT_EQ(a->StateIndex, 1);
  EXPECT_EQ(b->StateIndex, -1);  // no state image: not read back
}

// A run of nodes added at once gives the control exactly the nodes that adding each child
// on its own gives: text, data, image, state image, expand button, order, the child's own
// connection, and the same picture.
TEST_F(TreeHandlerTest, ARunOfChildNodesLooksLikeAddingEachOnItsOwn) {
  struct TCase {
    const char* Name;
    qint32 Image;
    qint32 State;
    bool Button;
  };
  // The rows mix the special values: -1 stands for no image or no state, while 0 is a real image
  // number, and the expand button is on for two rows and off for two.
  const TCase cases[] = {{"first", 4, 1, false}, {"second", -1, -1, true}, {"third", 0, 2, false},
                         {"fourth", 9, 3, true}};
  auto build = [&](TQuarloTreeView& view, TGClass_UiList& list, bool asRun) {
    view.SetShowStateImages(true);
    // This adds the root's node without its children, so that the children made below enter the
    // view by one of the two ways compared.
    list.TreeViewUI_AddRootClassNode(view.TreeViewHandler());
    QList<TG_Quarlo*> children;
    for (const TCase& c : cases) {
      TG_Quarlo* q = AddUiNode(&list, c.Name);
      q->SetPVInt32(2, c.Image);
      // Image, state and button flag are written before the node is made, because the node takes
      // its values from the object at that moment.
      q->StateIndex = c.State;
      q->SetPVInt32(3, c.Button ? 1 : 0);
      children.append(q);
    }
    if (asRun) {
      static_cast<TGE_ItemViewTreeHandler*>(view.TreeViewHandler())->AddChildNodes(list.TreeViewUI_TreeNode(), children);
    } else {
      for (TG_Quarlo* q : children) list.TreeViewUI_AddChildNode(q, nullptr);
    }
    // Expanding all nodes brings the children into view; otherwise the two pictures compared at
    // the end would show the root line alone.
    view.expandAll();
    return children;
  };
  auto single = TGClass_UiList::CreateRoot();
  TQuarloTreeView singleView;
  const QList<TG_Quarlo*> singles = build(singleView, *single, false);
  int insertions = 0;
  TQuarloTreeView runView;
  // The connection is made before the tree is built, so the insertion of the root node is counted
  // as well.
  QObject::connect(runView.model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
  const QList<TG_Quarlo*> runs = build(runView, *root, true);
  // Four children added one by one would signal four insertions after the root's, five in all. A
  // run signals one for all of them.
  EXPECT_EQ(insertions, 2);  // the root node, then the whole run
  EXPECT_EQ(Shape(runView), Shape(singleView));
  for (int i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(cases[i].Name);
    QTreeWidgetItem* a = Node(singles[i]);
    QTreeWidgetItem* b = Node(runs[i]);
    ASSERT_TRUE(b);
    EXPECT_EQ(runs[i]->TreeViewUI_Handler(), runView.TreeViewHandler());
    EXPECT_EQ(ViewItemQuarlo(b), runs[i]);
    EXPECT_EQ(b->parent(), Node(root.get()));
    EXPECT_EQ(runView.ItemImage(b), singleView.ItemImage(a));
    EXPECT_EQ(runView.ItemState(b), singleView.ItemState(a));
    EXPECT_EQ(b->childIndicatorPolicy(), a->childIndicatorPolicy());
    EXPECT_EQ(b->icon(0).isNull(), a->icon(0).isNull());
  }
  // Both views need the same size, or the pictures would differ whatever the nodes look like.
  singleView.resize(240, 160);
  runView.resize(240, 160);
  EXPECT_EQ(runView.grab().toImage(), singleView.grab().toImage());
  EXPECT_FALSE(SaveTestPicture(runView, QStringLiteral("tree_child_run")).isEmpty());
}

TEST_F(TreeHandlerTest, ARunWithAFailingChildAddsNothingAndPassesTheFailure) {
  root->TreeViewUI_AddRootClassNode(tree.TreeViewHandler());
  // The failing child stands second, so the run has already dealt with A when the exception comes.
  // The checks below require that A gets neither a node nor a link to the handler.
  QList<TG_Quarlo*> children{AddUiNode(root.get(), "A"), AddUiNode(root.get(), "fails")};
  auto* handler = static_cast<TGE_ItemViewTreeHandler*>(tree.TreeViewHandler());
  EXPECT_THROW(handler->AddChildNodes(root->TreeViewUI_TreeNode(), children), std::runtime_error);
  EXPECT_EQ(Node(root.get())->childCount(), 0);
  for (TG_Quarlo* q : children) EXPECT_EQ(q->TreeViewUI_Handler(), nullptr);
  // Root level without a parent node.
  TG_Quarlo* b = AddUiNode(root.get(), "B");
  // With a null parent the run goes to the top level, behind the existing root node.
  handler->AddChildNodes(nullptr, {b});
  EXPECT_EQ(Shape(tree), "list,B");
  EXPECT_EQ(ViewItemQuarlo(tree.topLevelItem(1)), b);
}

// ---------------------------------------------------------------------------------------
// List handler (list view)

namespace {

// The list is built once from the objects A, B and C, so rows 0 to 2 match the collection when a
// test starts. The view is declared last and thus destroyed before the objects it shows.
class ListHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiTestClasses();
    root = TGClass_UiList::CreateRoot();
    for (const char* n : {"A", "B", "C"}) AddUiNode(root.get(), n);
    root->ListViewUI_Build(list.ListViewHandler());
  }
  TQuarloPtr<TGClass_UiList> root;
  TQuarloListView list;
};

}  // namespace

TEST_F(ListHandlerTest, AddFirstExchangesWithTheFirstItem) {
  root->AddFirst = true;
  TG_Quarlo* added = root->ListViewUI_AddItem(TGClass_UiNode::StaticClass(), -1, nullptr);
  ASSERT_NE(added, nullptr);
  // The new object is first appended, giving A, B, C, new, and then changes places with the first
  // one. That is why A ends up last instead of moving down by one. The sort numbers follow the new
  // order and run from 1 to 4 again.
  EXPECT_EQ(UiNames(root.get()), (QStringList{"new", "B", "C", "A"}));
  EXPECT_EQ(UiSortIDs(root.get()), (QList<qint32>{1, 2, 3, 4}));
  EXPECT_EQ(ListCaptions(list).first(), "new");
  EXPECT_TRUE(added->ListViewUI_ItemIsSelected());
}

TEST_F(ListHandlerTest, InsertAtAnIndexAndAppend) {
  root->ListViewUI_AddItem(TGClass_UiNode::StaticClass(), 1, nullptr);
  EXPECT_EQ(ListCaptions(list), (QStringList{"A", "new", "B", "C"}));
  TG_Quarlo* last = root->ListViewUI_AddItem(TGClass_UiNode::StaticClass(), -1, nullptr);
  last->SetPVString(1, "Z");
  EXPECT_EQ(list.ListViewHandler()->GetItemsCount(), 5);
  // One object was inserted in the middle and one appended, and the numbers still run without a
  // gap in collection order.
  EXPECT_EQ(UiSortIDs(root.get()), (QList<qint32>{1, 2, 3, 4, 5}));
}

TEST_F(ListHandlerTest, VetoedDeleteDeletesNothingAndShowsTheReason) {
  root->RefuseWithText = QStringList{"B"};
  QStringList warnings;
  // The handler is global to the views and refers to the local list, so it is taken out again
  // right after the delete, before any check.
  SetViewWarningHandler([&](const QString& msg, const QString&) { warnings << msg; });
  list.Item(1)->setSelected(true);
  EXPECT_FALSE(root->ListViewUI_DeleteItems());
  SetViewWarningHandler(nullptr);
  EXPECT_EQ(UiNames(root.get()), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(ListCaptions(list), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(warnings, QStringList{"cannot delete B"});
}

TEST_F(ListHandlerTest, DeletingSelectedItemsTakesOutOnlyTheAllowedOnes) {
  // A is refused without a text. The call still returns true because C can go, unlike the refusal
  // with a text in the test before, where the call returns false and nothing is deleted.
  root->Refuse = QStringList{"A"};
  list.Item(0)->setSelected(true);
  list.Item(2)->setSelected(true);
  EXPECT_TRUE(root->ListViewUI_DeleteItems());
  EXPECT_EQ(UiNames(root.get()), (QStringList{"A", "B"}));
  EXPECT_EQ(ListCaptions(list), (QStringList{"A", "B"}));
  EXPECT_EQ(UiSortIDs(root.get()), (QList<qint32>{1, 2}));
}

TEST_F(ListHandlerTest, DeleteItemsNeverFreesTheObjects) {
  QList<TG_Quarlo*> objects;
  // The object pointers are collected before any row goes, because afterwards the rows can no
  // longer lead to them.
  for (TG_Object* o : root->Items()) objects << o->AsQuarlo();
  list.ListViewHandler()->DeleteItems({list.Item(0), list.Item(2)});
  EXPECT_EQ(ListCaptions(list), QStringList{"B"});
  // Still owned by the collection and alive (the sanitizer would see a use after free).
  EXPECT_EQ(UiNames(root.get()), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(objects[2]->GetUserClassName(), "C");
  list.clear();
  EXPECT_EQ(objects[0]->GetUserClassName(), "A");
}

TEST_F(ListHandlerTest, MovingSelectedItemsDown) {
  list.Item(0)->setSelected(true);
  // Row 0 is selected, so the place one step down is row 1. Moving there turns A, B, C into B, A,
  // C, and the selection travels with A to row 1.
  EXPECT_EQ(list.GetItemsDownIndex(), 1);
  EXPECT_TRUE(root->ListViewUI_DownItems(list.GetItemsDownIndex()));
  EXPECT_EQ(UiNames(root.get()), (QStringList{"B", "A", "C"}));
  EXPECT_EQ(ListCaptions(list), (QStringList{"B", "A", "C"}));
  EXPECT_TRUE(list.Item(1)->isSelected());
  QList<qint32> moved;
  // A now stands in row 1 and is selected, so row 1 cannot be the destination of the selected
  // rows.
  EXPECT_FALSE(list.ListViewHandler()->GetMovedItems(1, moved));  // destination selected
  EXPECT_FALSE(root->ListViewUI_UpItems(0));
}

TEST_F(ListHandlerTest, BuildDescShowsTheTextInTheSecondColumn) {
  root->ListViewUI_BuildDesc(list.ListViewHandler(), 1, "b");
  // The text "b" finds the object B, so upper and lower case do not matter. The three rows built
  // in SetUp are replaced and not added to.
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(0)->text(0), "B");
  EXPECT_EQ(list.Item(0)->text(1), "B");
}

// ---------------------------------------------------------------------------------------
// The tree list's handlers

TEST(DevExHandlers, ListAppendsWhateverTheIndexAndSkipsHiddenSelections) {
  RegisterUiTestClasses();
  auto root = TGClass_UiList::CreateRoot();
  TQuarloCxTreeList treeList;
  treeList.AddColumn("Name");
  treeList.AddColumn("Text");
  auto* h = treeList.ListViewHandler();
  TG_Quarlo* a = AddUiNode(root.get(), "A");
  TG_Quarlo* b = AddUiNode(root.get(), "B");
  h->Add(a, -1, "A", QString(), -1);
  // Index 0 asks for the first place, but this handler appends, so B stays behind A.
  void* itemB = h->Add(b, 0, "B", QString(), -1);
  EXPECT_EQ(ListCaptions(treeList), (QStringList{"A", "B"}));
  // The two texts go to columns 0 and 1, so "first" replaces the caption "B" given when the row
  // was added.
  h->AddSubItems(itemB, "first", "second");
  EXPECT_EQ(treeList.topLevelItem(1)->text(0), "first");
  EXPECT_EQ(treeList.topLevelItem(1)->text(1), "second");
  treeList.topLevelItem(0)->setSelected(true);
  treeList.topLevelItem(1)->setSelected(true);
  // Hiding a row does not take it out of Qt's selection. The handler itself has to leave A out, so
  // that the user does not act on a row he cannot see.
  treeList.topLevelItem(0)->setHidden(true);
  QList<TG_Object*> selected;
  h->GetSelectedClasses(selected);
  EXPECT_EQ(selected, QList<TG_Object*>{b});
  EXPECT_FALSE(h->IsVisible(treeList.topLevelItem(0)));
  QList<qint32> moved;
  EXPECT_FALSE(h->GetMovedItems(0, moved));
}

TEST(DevExHandlers, TreeAppendsIgnoringTheSiblingAndSelectsNothing) {
  RegisterUiTestClasses();
  auto root = TGClass_UiList::CreateRoot();
  TG_Quarlo* a = AddUiNode(root.get(), "A");
  TQuarloCxTreeList treeList;
  treeList.AddColumn("Name");
  // The handler works on the tree list through a pointer, so it is declared after it and is
  // destroyed first.
  TGE_DevExTreeViewHandler h(&treeList);
  void* first = h.Add(root.get(), nullptr, nullptr, "first", QString(), -1, -1, false);
  // The node "first" is passed as the sibling. The tree view's handler would place the new node
  // before it, whereas this one appends.
  h.Add(a, nullptr, first, "second", QString(), -1, -1, false);
  EXPECT_EQ(Shape(treeList), "first,second");
  // The call has no effect here, so the query for the selected object still finds nothing.
  h.Select(treeList.topLevelItem(1), true);
  EXPECT_EQ(h.SelectedObjectClass(TG_Quarlo::StaticClass()), nullptr);
  EXPECT_EQ(h.GetStateIndex(first), -1);
  EXPECT_EQ(h.ScreenPosition(first), QPoint(0, 0));
}

// The tree view keeps an item's data reference, image and state numbers and picture in the
// item itself. Set, changed, cleared and copied they answer as the values of a plain item
// (the tree list's) do, and the control hears of the same changes.
TEST(TreeViewItems, AnswerAndChangeAsPlainItemsDo) {
  RegisterUiTestClasses();
  auto root = TGClass_UiList::CreateRoot();
  TG_Quarlo* a = AddUiNode(root.get(), "A");
  TG_Quarlo* b = AddUiNode(root.get(), "B");
  int payload = 0;
  TQuarloTreeView tree;
  TQuarloCxTreeList treeList;
  treeList.AddColumn("Name");
  TGE_DevExTreeViewHandler listHandler(&treeList);
  struct TSide {
    TQuarloItemView* View;
    QTreeWidgetItem* Item;
    int Changes;
  };
  TSide sides[] = {{&tree, nullptr, 0}, {&treeList, nullptr, 0}};
  for (TSide& side : sides) {
    side.View->SetShowStateImages(true);
    // The two handlers have different classes, and the cast gives both branches of the condition
    // one common type.
    TGE_CustomTreeViewHandler* h =
        side.View == &tree ? static_cast<TGE_CustomTreeViewHandler*>(tree.TreeViewHandler()) : &listHandler;
    side.Item = static_cast<QTreeWidgetItem*>(h->Add(a, nullptr, nullptr, "A", QString(), 4, 2, true));
    // The connection is made after the item was added, so the count starts with the first step.
    // The lambda refers to the array element itself, which is why the loop variable must be a
    // reference.
    QObject::connect(side.View, &QTreeWidget::itemChanged, [&side] { ++side.Changes; });
  }
  struct TStep {
    const char* Name;
    std::function<void(TQuarloItemView&, QTreeWidgetItem*)> Do;
  };
  // The steps build on each other: each one starts from the item as the step before left it, so
  // their order matters. A step that sets the value already there shows whether both items report,
  // or do not report, a change in the same way.
  const TStep steps[] = {
      {"as made", [](TQuarloItemView&, QTreeWidgetItem*) {}},
      {"another object", [&](TQuarloItemView&, QTreeWidgetItem* i) { SetViewItemObject(i, b); }},
      {"the same object", [&](TQuarloItemView&, QTreeWidgetItem* i) { SetViewItemObject(i, b); }},
      {"untyped data", [&](TQuarloItemView&, QTreeWidgetItem* i) { SetViewItemUntyped(i, &payload); }},
      {"no data", [](TQuarloItemView&, QTreeWidgetItem* i) { ClearViewItemData(i); }},
      {"another image", [](TQuarloItemView& v, QTreeWidgetItem* i) { v.SetItemImage(i, 7); }},
      {"no image", [](TQuarloItemView& v, QTreeWidgetItem* i) { v.SetItemImage(i, -1); }},
      {"another state", [](TQuarloItemView& v, QTreeWidgetItem* i) { v.SetItemState(i, 3); }},
      {"the same state", [](TQuarloItemView& v, QTreeWidgetItem* i) { v.SetItemState(i, 3); }},
      // Values of another type than the tree view item keeps in its fields.
      {"a number as its text", [](TQuarloItemView&, QTreeWidgetItem* i) { i->setData(0, Qt::DisplayRole, 42); }},
      {"a text again", [](TQuarloItemView&, QTreeWidgetItem* i) { i->setText(0, "again"); }},
      {"a picture as its icon",
       [](TQuarloItemView&, QTreeWidgetItem* i) {
         QPixmap picture(16, 16);
         picture.fill(Qt::red);
         i->setData(0, Qt::DecorationRole, picture);
       }},
      {"a text as its image number",
       [](TQuarloItemView&, QTreeWidgetItem* i) { i->setData(0, Qt::UserRole + 103, QStringLiteral("6")); }},
      {"an icon of its own", [](TQuarloItemView&, QTreeWidgetItem* i) { i->setIcon(0, QuarloPropertyImage(5)); }},
      {"a text in column 0", [](TQuarloItemView&, QTreeWidgetItem* i) { i->setText(0, "renamed"); }},
      {"the same text", [](TQuarloItemView&, QTreeWidgetItem* i) { i->setText(0, "renamed"); }},
      {"an edited text", [](TQuarloItemView&, QTreeWidgetItem* i) { i->setData(0, Qt::EditRole, "edited"); }},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    for (TSide& side : sides) step.Do(*side.View, side.Item);
    const TSide& f = sides[0];
    const TSide& p = sides[1];
    EXPECT_EQ(ViewItemData(f.Item), ViewItemData(p.Item));
    EXPECT_EQ(ViewItemObject(f.Item), ViewItemObject(p.Item));
    EXPECT_EQ(f.View->ItemImage(f.Item), p.View->ItemImage(p.Item));
    EXPECT_EQ(f.View->ItemState(f.Item), p.View->ItemState(p.Item));
    // Each view makes its own icon objects, so the pictures are compared by their pixels.
    EXPECT_EQ(f.Item->icon(0).pixmap(16).toImage(), p.Item->icon(0).pixmap(16).toImage());
    EXPECT_EQ(f.Item->icon(0).isNull(), p.Item->icon(0).isNull());
    EXPECT_EQ(f.Item->text(0), p.Item->text(0));
    EXPECT_EQ(f.Item->data(0, Qt::EditRole), p.Item->data(0, Qt::EditRole));
    for (int role : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::UserRole) + 103}) {
      // The type is compared apart from the value, so that a number kept as a text, such as "6",
      // must come back as a text from both items.
      EXPECT_EQ(f.Item->data(0, role).metaType(), p.Item->data(0, role).metaType()) << role;
      // Icons have no equality of their own in Qt, so values holding them cannot be compared this
      // way. The picture was compared by pixels above.
      if (role != Qt::DecorationRole) {
        EXPECT_EQ(f.Item->data(0, role), p.Item->data(0, role)) << role;
      }
    }
    EXPECT_EQ(f.Item->columnCount(), p.Item->columnCount());
    EXPECT_EQ(f.Changes, p.Changes);
  }
  // A copy (with a child) takes the fields along.
  tree.TreeViewHandler()->Add(b, sides[0].Item, nullptr, "B", QString(), 9, 1, false);
  // A step above cleared the item's data, so the item gets an object again for the copy to take
  // along.
  SetViewItemObject(sides[0].Item, a);
  // The clone belongs to no tree, so the pointer here owns it together with its copied child. With
  // no view behind it, it has to answer image and state from its own fields.
  std::unique_ptr<QTreeWidgetItem> copy(sides[0].Item->clone());
  EXPECT_EQ(ViewItemObject(copy.get()), a);
  EXPECT_EQ(copy->text(0), "edited");
  EXPECT_EQ(tree.ItemState(copy.get()), 3);
  // An equal cache key means that the copy shares the icon and did not draw it anew.
  EXPECT_EQ(copy->icon(0).cacheKey(), sides[0].Item->icon(0).cacheKey());
  ASSERT_EQ(copy->childCount(), 1);
  EXPECT_EQ(ViewItemObject(copy->child(0)), b);
  EXPECT_EQ(tree.ItemImage(copy->child(0)), 9);
  EXPECT_EQ(tree.ItemState(copy->child(0)), 1);
}

// ---------------------------------------------------------------------------------------
// The generic tree in a tree control

TEST(ItemsToTreeView, NodesCarryTheTreeNodeOrItsData) {
  auto tree = TGClass_QuarloTree::CreateRoot();
  int payloadA = 1, payloadB = 2;
  TGClass_QuarloTreeNode* a = tree->AddNameNode(nullptr, "A", 3, &payloadA);
  tree->AddNameDescriptorNode(a, "A1", "m", -1, nullptr);
  TGClass_QuarloTreeNode* b = tree->AddNameNode(nullptr, "B", -1, &payloadB);
  TQuarloTreeView view;
  view.TreeViewHandler()->Add(nullptr, nullptr, nullptr, "old", QString(), -1, -1, false);

  // With true the items carry the generic tree's own nodes, so item 0 leads back to a. With false,
  // further down, they carry the data pointers given when the nodes were made. Both calls replace
  // what the view held, including "old".
  ItemsToTreeView(tree.get(), view.TreeViewHandler(), true);
  EXPECT_EQ(Shape(view), "A(A1   [m]),B");
  EXPECT_EQ(tree->TreeViewUI_Handler(), view.TreeViewHandler());
  EXPECT_EQ(ViewItemQuarlo(view.topLevelItem(0)), a);
  EXPECT_EQ(view.ItemImage(view.topLevelItem(0)), 3);
  EXPECT_EQ(view.UpdateCount(), 0);

  ItemsToTreeView(tree.get(), view.TreeViewHandler(), false);
  EXPECT_EQ(Shape(view), "A(A1   [m]),B");
  EXPECT_EQ(ViewItemData(view.topLevelItem(1)), &payloadB);
  EXPECT_EQ(ViewItemQuarlo(view.topLevelItem(1)), nullptr);  // untyped data is never taken for an object
  EXPECT_EQ(ViewItemData(view.topLevelItem(0)->child(0)), nullptr);
  // The item of B carries just the payload's address, yet the tree node still knows its item: the
  // link from node to item does not depend on what the item carries.
  EXPECT_TRUE(b->TreeViewUI_HasConnection());
}

// ---------------------------------------------------------------------------------------
// Refreshing a node's children inside one batch

namespace {

struct TRunSpec {
  const char* Name;
  qint32 Image;
  qint32 State;
  bool Button;
};

// The list's node shown with a run of children, then refreshed: the children are removed and
// the next ones added as one run, inside one batch of the control or without any.
class TRefreshedRun {
 public:
  // OnChange is set last, so that building and expanding the first run is not counted. The root
  // node is added alone, because the children have to enter through AddChildNodes as one run.
  explicit TRefreshedRun(const std::vector<TRunSpec>& AFirst) : List(TGClass_UiList::CreateRoot()) {
    View.SetShowStateImages(true);
    View.resize(240, 200);
    List->TreeViewUI_AddRootClassNode(View.TreeViewHandler());
    Show(AFirst);
    View.expandItem(Root());
    View.OnChange = [this](QTreeWidgetItem*) { ++Changes; };
  }
  QTreeWidgetItem* Root() const { return static_cast<QTreeWidgetItem*>(List->TreeViewUI_TreeNode()); }
  // Both ways take the same two steps, and the batch around them is the one difference. Removing
  // the children also frees their objects, so Show makes new objects for the next run.
  void Refresh(const std::vector<TRunSpec>& ANext, bool AInBatch) {
    if (AInBatch) List->TreeViewUI_BeginUpdate();
    List->TreeViewUI_RemoveChildNodes();
    Show(ANext);
    if (AInBatch) List->TreeViewUI_EndUpdate();
  }

  // The list is declared before the view and so outlives it.
  TQuarloPtr<TGClass_UiList> List;
  TQuarloTreeView View;
  int Changes = 0;

 private:
  void Show(const std::vector<TRunSpec>& ANodes) {
    QList<TG_Quarlo*> children;
    for (const TRunSpec& n : ANodes) {
      TG_Quarlo* q = AddUiNode(List.get(), n.Name);
      q->SetPVInt32(2, n.Image);
      q->StateIndex = n.State;
      q->SetPVInt32(3, n.Button ? 1 : 0);
      children.append(q);
    }
    static_cast<TGE_ItemViewTreeHandler*>(View.TreeViewHandler())->AddChildNodes(List->TreeViewUI_TreeNode(), children);
  }
};

// What a child item shows and answers, as one text.
QString ItemLook(const TQuarloItemView& AView, QTreeWidgetItem* AItem) {
  // An item is "linked" when its object names this very item as its node, so the connection is
  // checked in both directions. An item without an object gives "-" and "unlinked".
  TG_Quarlo* q = ViewItemQuarlo(AItem);
  return QStringList{AItem->text(0), AItem->data(0, Qt::EditRole).toString(), q ? q->GetUserClassName() : "-",
                     q && q->TreeViewUI_TreeNode() == AItem ? "linked" : "unlinked",
                     QString::number(AView.ItemImage(AItem)), QString::number(AView.ItemState(AItem)),
                     QString::number(int(AItem->childIndicatorPolicy())), QString::number(AItem->childCount()),
                     QString::number(AItem->columnCount()), QString::number(int(AItem->flags())),
                     AItem->isExpanded() ? "expanded" : "collapsed", AItem->isHidden() ? "hidden" : "shown",
                     AItem->isSelected() ? "selected" : "-", AItem->toolTip(0)}
      .join('|');
}

}  // namespace

// A refresh inside a batch gives the control exactly what the same refresh gives without one
// (where the old items are deleted before the new ones are made): items, texts, data and
// links, pictures, expand buttons, state, expansion, selection, current node and its change
// reports. Items the control holds no state in are given the new nodes' values in place.
TEST_F(TreeHandlerTest, ARefreshInABatchEndsAsARefreshWithoutOne) {
  const std::vector<TRunSpec> first{{"a", 4, 1, true}, {"b", 9, 2, false}, {"c", 4, 3, true}};
  const std::vector<TRunSpec> same{{"x", 9, 3, false}, {"y", 0, -1, true}, {"z", 4, 1, false}};
  const std::vector<TRunSpec> more{{"x", 9, 3, false}, {"y", 0, -1, true}, {"z", 4, 1, false}, {"w", 2, 2, true},
                                   {"v", 2, 4, false}};
  const std::vector<TRunSpec> fewer{{"x", 4, 1, true}, {"y", 9, 2, false}};
  // Reused tells whether the old items must be found again after the refresh in the batch. It is
  // checked where it is true; where it is false, the end result alone has to match.
  struct TCase {
    const char* Name;
    std::vector<TRunSpec> Next;
    std::function<void(TQuarloTreeView&, QTreeWidgetItem* child)> Before;  // on the second child
    bool Reused;
  };
  // Reuse needs at least as many new nodes as there were old ones: five for three keeps the old
  // items, two for three does not. It is also given up when a child is current, selected,
  // expanded, hidden or disabled, or has a tip or a child, since a new item would have none of
  // these. A current parent does not matter.
  const TCase cases[] = {
      {"as many", same, nullptr, true},
      {"more", more, nullptr, true},
      {"fewer", fewer, nullptr, false},
      {"none", {}, nullptr, false},
      {"a child current", same, [](TQuarloTreeView& v, QTreeWidgetItem* c) { v.setCurrentItem(c); }, false},
      {"a child selected only", same,
       [](TQuarloTreeView& v, QTreeWidgetItem* c) {
         // Making an item current normally selects it as well. The parent is made current first,
         // so the child ends up selected without being current.
         v.setCurrentItem(c->parent());
         c->setSelected(true);
       },
       false},
      {"the parent current", same, [](TQuarloTreeView& v, QTreeWidgetItem* c) { v.setCurrentItem(c->parent()); }, true},
      {"a child expanded", same,
       [](TQuarloTreeView&, QTreeWidgetItem* c) {
         // This child was made without a button and has no children. The button makes it count as
         // expandable, and the assertion below confirms that it did expand, as otherwise the case
         // would test nothing.
         c->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
         c->setExpanded(true);
       },
       false},
      {"a child hidden", same, [](TQuarloTreeView&, QTreeWidgetItem* c) { c->setHidden(true); }, false},
      {"a child disabled", same, [](TQuarloTreeView&, QTreeWidgetItem* c) { c->setDisabled(true); }, false},
      {"a child with a tip", same, [](TQuarloTreeView&, QTreeWidgetItem* c) { c->setToolTip(0, "tip"); }, false},
      {"a child with a child", same, [](TQuarloTreeView&, QTreeWidgetItem* c) { c->addChild(new QTreeWidgetItem()); },
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRefreshedRun batched(first), plain(first);
    QList<QTreeWidgetItem*> before;
    // The addresses are kept to be compared after the refresh. They must not be followed then,
    // since the old items may be deleted.
    for (int i = 0; i < batched.Root()->childCount(); ++i) before << batched.Root()->child(i);
    for (TRefreshedRun* r : {&batched, &plain}) {
      if (c.Before) c.Before(r->View, r->Root()->child(1));
      // The preparing step may itself change the current node, so the count is reset and covers
      // the refresh alone.
      r->Changes = 0;
    }
    if (QString(c.Name) == "a child expanded") {
      ASSERT_TRUE(batched.Root()->child(1)->isExpanded());
    }
    batched.Refresh(c.Next, true);
    plain.Refresh(c.Next, false);
    EXPECT_EQ(batched.View.UpdateCount(), 0);
    EXPECT_EQ(Shape(batched.View), Shape(plain.View));
    ASSERT_EQ(batched.Root()->childCount(), int(c.Next.size()));
    for (int i = 0; i < batched.Root()->childCount(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ItemLook(batched.View, batched.Root()->child(i)), ItemLook(plain.View, plain.Root()->child(i)));
      EXPECT_EQ(batched.Root()->child(i)->icon(0).pixmap(16).toImage(),
                plain.Root()->child(i)->icon(0).pixmap(16).toImage());
    }
    QTreeWidgetItem* current = batched.View.currentItem();
    QTreeWidgetItem* plainCurrent = plain.View.currentItem();
    // The two views hold different items, so the current nodes are compared by caption.
    EXPECT_EQ(current ? current->text(0) : "-", plainCurrent ? plainCurrent->text(0) : "-");
    EXPECT_EQ(batched.View.selectedItems().size(), plain.View.selectedItems().size());
    EXPECT_EQ(batched.Changes, plain.Changes);
    EXPECT_EQ(batched.View.grab().toImage(), plain.View.grab().toImage());
    // The quick way is not lost where it applies.
    if (c.Reused) {
      EXPECT_EQ(batched.Root()->child(0), before[0]);
    }
  }
}

// Children removed inside a batch count as gone at once, and go for good when the batch
// ends without a new run, also when their parent went before.
TEST_F(TreeHandlerTest, ChildrenRemovedInABatchAreGoneWhenNoRunTakesThem) {
  TRefreshedRun run({{"a", 4, 1, true}, {"b", 9, 2, false}});
  run.List->TreeViewUI_BeginUpdate();
  run.List->TreeViewUI_RemoveChildNodes();
  // The items are still in the control at this point, as the next check reads the first of them,
  // but the handler no longer counts them. Their link to the object is already cut, because the
  // objects are gone.
  EXPECT_EQ(run.List->TreeViewUI_ChildCount(), 0);
  EXPECT_EQ(ViewItemObject(run.Root()->child(0)), nullptr);  // no link to a freed object
  EXPECT_EQ(run.View.FindChildNodeByCaption(run.Root(), "a", true), nullptr);
  run.List->TreeViewUI_EndUpdate();
  EXPECT_EQ(run.Root()->childCount(), 0);

  // A run that fails adds nothing, and the removed children stay removed.
  TRefreshedRun failing({{"a", 4, 1, true}, {"b", 9, 2, false}});
  failing.List->TreeViewUI_BeginUpdate();
  failing.List->TreeViewUI_RemoveChildNodes();
  const QList<TG_Quarlo*> next{AddUiNode(failing.List.get(), "x"), AddUiNode(failing.List.get(), "fails")};
  EXPECT_THROW(static_cast<TGE_ItemViewTreeHandler*>(failing.View.TreeViewHandler())
                   ->AddChildNodes(failing.List->TreeViewUI_TreeNode(), next),
               std::runtime_error);
  EXPECT_EQ(failing.List->TreeViewUI_ChildCount(), 0);
  for (TG_Quarlo* q : next) EXPECT_EQ(q->TreeViewUI_Handler(), nullptr);
  // The exception did not close the batch, so it has to be ended here, and that takes out the
  // items still waiting.
  failing.List->TreeViewUI_EndUpdate();
  EXPECT_EQ(failing.Root()->childCount(), 0);

  TRefreshedRun gone({{"a", 4, 1, true}});
  gone.List->TreeViewUI_BeginUpdate();
  gone.List->TreeViewUI_RemoveChildNodes();
  QTreeWidgetItem* parent = gone.Root();
  // The list must forget its node before the node is deleted, or it would keep a dangling pointer.
  // Without the connection it can no longer reach the view, so the batch is ended on the view
  // itself.
  gone.List->TreeViewUI_ClearConnection();
  // Deleting a QTreeWidgetItem deletes its children and takes it out of the tree. The removed
  // children waiting for the end of the batch are thus gone already, and EndUpdate must not touch
  // them again.
  delete parent;  // past the handlers
  gone.View.EndUpdate();
  EXPECT_EQ(gone.View.topLevelItemCount(), 0);
  EXPECT_EQ(gone.View.UpdateCount(), 0);
}
