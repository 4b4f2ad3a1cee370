// The tree list control: prepared forms, tree building, queries, expansion and filtering.
#include <gtest/gtest.h>

#include "UiTestClasses.h"
#include "objectmodel/TG_QuarloTree.h"
#include "support/TestSupport.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"

#include <QPainter>

namespace {

// Reads a fixed number of cells, and a cell without text comes back as an empty string, so the
// result can be compared with a list that spells out its empty columns.
QStringList Row(const QTreeWidgetItem* n, int columns) {
  QStringList out;
  for (int c = 0; c < columns; ++c) out << n->text(c);
  return out;
}

}  // namespace

TEST(CxTreeList, ColumnsByNameAndIndex) {
  TQuarloCxTreeList list;
  list.AddColumn("Name");
  list.AddColumn("CAS", 40);
  EXPECT_EQ(list.IndexOfColumnName("CAS"), 1);
  // The lookup is case sensitive, and a name that is not found gives -1.
  EXPECT_EQ(list.IndexOfColumnName("cas"), -1);
  // With columns 0 and 1 present, -1 and 2 are the nearest indexes outside the range. Both calls
  // must do nothing; writing header text past the end would make Qt add a column, which the column
  // count below would show.
  list.ChangeColumnName(-1, QString("x"));
  list.ChangeColumnName(2, QString("x"));
  EXPECT_EQ(list.headerItem()->text(0), "Name");
  EXPECT_EQ(list.headerItem()->text(1), "CAS");
  EXPECT_EQ(list.columnCount(), 2);
  EXPECT_EQ(list.columnWidth(1), 40);
}

TEST(CxTreeList, SelectedNeedsExactlyOneNode) {
  TQuarloCxTreeList list;
  list.AddColumn("Name");
  list.AddColumn("Desc");
  list.ListViewHandler()->AddDescItem("a", "A", nullptr);
  list.ListViewHandler()->AddDescItem("b", "B", nullptr);
  list.topLevelItem(0)->setSelected(true);
  EXPECT_EQ(list.SelectedDescriptor(), "A");
  // This adds to the selection instead of replacing it. With two nodes selected there is no single
  // answer, so the node is null and the descriptor empty.
  list.topLevelItem(1)->setSelected(true);
  EXPECT_EQ(list.Selected(), nullptr);
  EXPECT_EQ(list.SelectedDescriptor(), "");
}

TEST(CxTreeList, TreeNodeTextsSplitByTheBuildOptions) {
  struct Case {
    QString text;
    TQuarloTreeBuildOptions options;
    QStringList columns;
  };
  // By default the last bracket is the descriptor: "A [x] B [y]" gives "A [x] B" and "y". With
  // qtbo_DescFirstDelimiter the name ends at the first bracket, while the descriptor is still "y",
  // so "[x] B" shows in neither cell. The CAS option splits the bracket's content at the bar;
  // without it the bar stays in the descriptor. In the tab form only the first tab divides. With
  // no options the text stays whole.
  const Case cases[] = {
      {"Lead [Pb|7439-92-1]", {qtbo_NameDescriptor, qtbo_CASNumber}, {"Lead", "Pb", "7439-92-1"}},
      {"Lead [Pb|7439-92-1]", {qtbo_NameDescriptor}, {"Lead", "Pb|7439-92-1", ""}},
      {"Lead [Pb]", {qtbo_NameDescriptor, qtbo_CASNumber}, {"Lead", "Pb", ""}},
      {"A [x] B [y]", {qtbo_NameDescriptor}, {"A [x] B", "y", ""}},
      {"A [x] B [y]", {qtbo_NameDescriptor, qtbo_DescFirstDelimiter}, {"A", "y", ""}},
      {"Name\tDesc\tMore", {qtbo_NameDescriptor, qtbo_DescTab}, {"Name", "Desc\tMore", ""}},
      {"Only a name ", {qtbo_NameDescriptor}, {"Only a name", "", ""}},
      {"Plain [x]", {}, {"Plain [x]", "", ""}},
  };
  for (const Case& c : cases) {
    auto tree = TGClass_QuarloTree::CreateRoot();
    TGClass_QuarloTreeNode* node = tree->AddNameNode(nullptr, c.text, -1, nullptr);
    TQuarloCxTreeList list;
    // Three columns, so that name, descriptor and CAS number each have a cell even when a case
    // leaves some of them empty.
    for (const char* n : {"a", "b", "c"}) list.AddColumn(n);
    QTreeWidgetItem* item = list.AddQuarloTreeNode(node, nullptr, c.options);
    EXPECT_EQ(Row(item, 3), c.columns) << c.text.toStdString();
  }
}

TEST(CxTreeList, StateIndexesDisableNodesAndGroupsFollowTheirLeaves) {
  auto tree = TGClass_QuarloTree::CreateRoot();
  int payload = 5;
  TGClass_QuarloTreeNode* g1 = tree->AddNameNode(nullptr, "g1", 4, nullptr);
  // State indexes 3 and 4 both disable a leaf, and -1 leaves it enabled. The group g1 gets no
  // state index here, yet it must end up disabled because neither of its leaves is enabled.
  tree->AddNameNode(g1, "off1", -1, nullptr)->StateIndex = 3;
  tree->AddNameNode(g1, "off2", -1, nullptr)->StateIndex = 4;
  TGClass_QuarloTreeNode* g2 = tree->AddNameNode(nullptr, "g2", -1, nullptr);
  g2->StateIndex = 4;  // disabled itself, but one leaf is enabled
  tree->AddNameNode(g2, "on", -1, &payload)->StateIndex = -1;
  TQuarloCxTreeList list;
  list.AddColumn("Name");
  list.BuildFromQuarloTree(tree.get(), {qtbo_CheckGroup});
  QTreeWidgetItem* n1 = list.topLevelItem(0);
  QTreeWidgetItem* n2 = list.topLevelItem(1);
  EXPECT_FALSE(list.NodeEnabled(n1->child(0)));
  EXPECT_FALSE(list.NodeEnabled(n1->child(1)));
  EXPECT_FALSE(list.NodeEnabled(n1));
  EXPECT_TRUE(list.NodeEnabled(n2));
  EXPECT_TRUE(list.NodeEnabled(n2->child(0)));
  // The image index is the 4 given to AddNameNode for g1, and it is kept although the node is
  // disabled.
  EXPECT_EQ(list.ItemImage(n1), 4);
  EXPECT_EQ(ViewItemData(n2->child(0)), &payload);  // the node's data, not the tree node
  EXPECT_TRUE(n2->child(0)->data(0, Qt::CheckStateRole).isValid());  // children of a group have boxes
  // Building must close each update it opens, or the count would stay above zero.
  EXPECT_EQ(list.UpdateCount(), 0);
}

TEST(CxTreeList, CheckedCountCountsLeavesAndGroupsWithoutVisibleChildren) {
  TQuarloCxTreeList list;
  list.AddColumn("Name");
  QTreeWidgetItem* group = list.AddCheckItem(nullptr, 1084, -1, true);
  QTreeWidgetItem* leaf = list.AddCheckItem(group, 1086, -1, true);
  list.AddCheckItem(group, 1086, -1, false);
  // Of the three nodes only the checked leaf counts: the group is left out and the second leaf is
  // unchecked.
  EXPECT_EQ(list.CheckedCount(), 1);  // the checked group has visible children
  EXPECT_TRUE(list.HasCheckedLeaf());
  leaf->setHidden(true);
  group->child(1)->setHidden(true);
  // One for the group, whose children are both hidden, plus one for the checked leaf.
  EXPECT_EQ(list.CheckedCount(), 2);  // now the group counts, and the hidden leaf still does
  list.SetChecked(leaf, false);
  EXPECT_EQ(list.CheckedCount(), 1);
  // Checking a node does not select it.
  EXPECT_EQ(list.Selected(), nullptr);
}

TEST(CxTreeList, ExpandedNodesGoOutAndComeBack) {
  auto tree = TGClass_QuarloTree::CreateRoot();
  TGClass_QuarloTreeNode* a = tree->AddNameNode(nullptr, "A", -1, nullptr);
  TGClass_QuarloTreeNode* a1 = tree->AddNameNode(a, "A1", -1, nullptr);
  tree->AddNameNode(a1, "leaf", -1, nullptr);
  TGClass_QuarloTreeNode* b = tree->AddNameNode(nullptr, "B", -1, nullptr);
  tree->AddNameNode(b, "B1", -1, nullptr);
  TQuarloCxTreeList list;
  list.AddColumn("Name");
  list.BuildFromQuarloTree(tree.get(), {});
  list.topLevelItem(0)->setExpanded(true);
  list.topLevelItem(0)->child(0)->setExpanded(true);
  QStringList saved;
  list.GetExpandedNodes(saved);
  // The texts are listed parent before child. B is missing because it was never expanded.
  EXPECT_EQ(saved, (QStringList{"A", "A1"}));
  // Rebuilding replaces the items, so the expansion is lost and has to be restored by text.
  list.BuildFromQuarloTree(tree.get(), {});
  // A text that matches no node is skipped without stopping the rest. A comes before A1 because A
  // must be open before the search can get to A1.
  list.SetExpandedNodes({"nothing", "A", "A1", "leaf"});
  EXPECT_TRUE(list.topLevelItem(0)->isExpanded());
  EXPECT_TRUE(list.topLevelItem(0)->child(0)->isExpanded());
  EXPECT_FALSE(list.topLevelItem(1)->isExpanded());
  // A1 lies under a collapsed node: the search does not reach it.
  list.BuildFromQuarloTree(tree.get(), {});
  list.SetExpandedNodes({"A1"});
  EXPECT_FALSE(list.topLevelItem(0)->child(0)->isExpanded());
}

TEST(CxTreeList, VisibleNodesByClassAndTextThenUselessParentsGo) {
  RegisterUiTestClasses();
  auto root = TGClass_UiList::CreateRoot();
  TG_Quarlo* lead = AddUiNode(root.get(), "Lead");
  TG_Quarlo* zinc = AddUiNode(root.get(), "Zinc");
  TQuarloCxTreeList list;
  list.AddColumn("Name");
  QTreeWidgetItem* metals = list.AddListBoxText("Metals");
  QTreeWidgetItem* leadNode = list.AddChildQuarloClass(metals, lead, {1});
  list.AddChildQuarloClass(metals, zinc, {1});
  QTreeWidgetItem* chain = list.AddListBoxText("Empty");
  chain->addChild(new QTreeWidgetItem(QStringList{"deeper"}));
  chain->child(0)->addChild(new QTreeWidgetItem(QStringList{"deepest"}));
  chain->child(0)->child(0)->addChild(new QTreeWidgetItem(QStringList{"hidden leaf"}));
  chain->child(0)->child(0)->child(0)->setHidden(true);

  // The match ignores case and may lie inside the text: "EA" is found in "Lead" but not in "Zinc".
  // The parent "Metals" stays visible for the sake of its matching child.
  list.SetVisibleNodes("EA", kUiNodeID, {0});
  EXPECT_FALSE(leadNode->isHidden());
  EXPECT_TRUE(metals->child(1)->isHidden());
  EXPECT_FALSE(metals->isHidden());
  list.SetVisibleNodes("", kUiNodeID, {0});
  EXPECT_FALSE(metals->child(1)->isHidden());
  EXPECT_FALSE(chain->isHidden());  // an empty search shows everything again

  // Hidden a second time, since the empty search has just shown it again.
  chain->child(0)->child(0)->child(0)->setHidden(true);
  // Hiding has to work upwards from the bottom: "deepest" has only a hidden leaf, which leaves
  // "deeper" without a visible child, and then "Empty" as well. "Metals" keeps its visible
  // children and stays.
  list.RemoveUselessParents();
  EXPECT_TRUE(chain->isHidden());
  EXPECT_TRUE(chain->child(0)->isHidden());
  EXPECT_FALSE(metals->isHidden());
  EXPECT_EQ(list.FindNode("zinc", 0, stst_IgnoreCase), metals->child(1));
  EXPECT_EQ(list.FindNode("zinc", 0, stst_CaseSensitive), nullptr);
}

TEST(CxTreeList, ListBoxFormsFillFromCollections) {
  RegisterUiTestClasses();
  auto root = TGClass_UiList::CreateRoot();
  // Added in the order b, a, so that a list which sorted despite csoNone would be noticed.
  for (const char* n : {"b", "a"}) AddUiNode(root.get(), n);
  TQuarloCxTreeList list;
  list.PrepareAsCheckListBox(1084, csoNone);
  list.AddListBoxItems(root.get());
  ASSERT_EQ(list.topLevelItemCount(), 2);
  EXPECT_EQ(list.topLevelItem(0)->text(0), "b");
  EXPECT_TRUE(list.topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
  list.topLevelItem(1)->setSelected(true);
  EXPECT_EQ(list.SelectedObjectClass(TGClass_UiNode::StaticClass()), root->Items()[1]->AsQuarlo());
  list.BuildFromQuarloClass(root.get());
  // Still two, not four: building from the collection replaces the earlier items, whereas
  // AddListBoxItems filled an empty list.
  EXPECT_EQ(list.topLevelItemCount(), 2);
  EXPECT_EQ(list.ListViewHandler()->GetItemsCount(), 2);
}

// Sorted list boxes and descriptor lists order their texts without regard to case, whichever
// route fills them.
TEST(CxTreeList, SortedSimpleListsIgnoreCase) {
  // A case-sensitive order would put the capitals first: MPa, Pa, bar, kg.
  const QStringList expected{QStringLiteral("bar"), QStringLiteral("kg"), QStringLiteral("MPa"), QStringLiteral("Pa")};
  auto texts = [](const TQuarloCxTreeList& AList) {
    QStringList t;
    for (int i = 0; i < AList.topLevelItemCount(); ++i) t << AList.topLevelItem(i)->text(0);
    return t;
  };
  TQuarloCxTreeList box;
  box.PrepareAsListBox(1084, csoAscending);
  // The item joins the list before it has a text, so its sorted place can only be settled when the
  // text is set.
  for (const char* n : {"MPa", "kg", "Pa", "bar"}) box.AddItem()->setText(0, QString::fromLatin1(n));
  EXPECT_EQ(texts(box), expected);
  TQuarloCxTreeList descriptors;
  descriptors.PrepareAsDescriptorList(1084, 1084);
  for (const char* n : {"MPa", "kg", "Pa", "bar"})
    descriptors.ListViewHandler()->AddDescItem(QString::fromLatin1(n), QStringLiteral("d"), nullptr);
  EXPECT_EQ(texts(descriptors), expected);
}

// Custom-drawn cells draw a property image 4 pixels in and 2 down from their rectangle; an
// index outside the list draws nothing.
TEST(CxTreeList, DrawPropertyImagePlacesTheImageInTheCell) {
  // PropertyImages is used right below, so the global images have to be created first.
  CreateGlobalImages();
  const QImage reference = PropertyImages->Pixmap(423).toImage().convertToFormat(QImage::Format_ARGB32);
  // Without this check a missing image would leave both canvases white and the comparison would
  // pass without testing anything.
  ASSERT_FALSE(reference.isNull());
  // The second cell does not start at the origin, which shows that the offset is counted from the
  // cell: the image belongs at 21, 11, against 4, 2 for the first.
  for (const QRect& cell : {QRect(0, 0, 40, 20), QRect(17, 9, 30, 22)}) {
    QImage canvas(64, 40, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
      // The inner block ends the painter before the canvas is compared.
      QPainter p(&canvas);
      TQuarloCxTreeList::DrawPropertyImage(p, cell, 423);
    }
    QImage expected(64, 40, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
      QPainter p(&expected);
      p.drawImage(cell.left() + 4, cell.top() + 2, reference);
    }
    EXPECT_EQ(canvas, expected) << cell.left() << "," << cell.top();
  }
  QImage canvas(32, 32, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QImage untouched = canvas;
  {
    QPainter p(&canvas);
    TQuarloCxTreeList::DrawPropertyImage(p, canvas.rect(), -1);
    // Valid indexes run from 0 to Count() - 1, so -1 and Count() test both edges.
    TQuarloCxTreeList::DrawPropertyImage(p, canvas.rect(), PropertyImages->Count());
  }
  EXPECT_EQ(canvas, untouched);
}
