// The control wrappers: check states, searches, list helpers, caption panel, buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "UiTestClasses.h"
#include "base/StringList.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloImages.h"

namespace {

// root (2) > group (2) > leaves a (2), b (2); root > c (3, disabled and checked)
class TreeStateTest : public ::testing::Test {
 protected:
  // The last number of each Add is the node's state: 1 checked, 2 unchecked, 3 disabled and
  // checked, 4 disabled and unchecked. The text in brackets is the descriptor, which the search
  // and macro tests use. Both traverse flags are set, so a toggle works on the children as well as
  // on the ancestors.
  void SetUp() override {
    tree.SetShowStateImages(true);
    tree.AutoTraverse = qtto_TraverseDown | qtto_TraverseUp;
    auto* h = tree.TreeViewHandler();
    root = Item(h->Add(nullptr, nullptr, nullptr, "root", {}, 1, 2, false));
    group = Item(h->Add(nullptr, root, nullptr, "group", {}, 1, 2, false));
    a = Item(h->Add(nullptr, group, nullptr, "a [A1]", {}, 2, 2, false));
    b = Item(h->Add(nullptr, group, nullptr, "b [B1]", {}, 2, 2, false));
    c = Item(h->Add(nullptr, root, nullptr, "c", {}, 2, 3, false));
  }
  // The handler returns its nodes as untyped pointers; in this tree they are QTreeWidgetItem
  // objects.
  static QTreeWidgetItem* Item(void* p) { return static_cast<QTreeWidgetItem*>(p); }
  // The order is root, group, a, b, c, and the expected lists below follow it.
  QList<int> States() const { return {tree.ItemState(root), tree.ItemState(group), tree.ItemState(a), tree.ItemState(b), tree.ItemState(c)}; }

  TQuarloTreeView tree;
  QTreeWidgetItem *root, *group, *a, *b, *c;
};

}  // namespace

TEST_F(TreeStateTest, CheckingALeafChecksItsAncestorsAndUncheckingLooksAtSiblings) {
  int toggles = 0;
  tree.OnToggleNodeState = [&](TQuarloTreeView*, QTreeWidgetItem*) { ++toggles; };
  // a goes from 2 to 1 and takes group and root with it; its sibling b stays at 2.
  tree.ToggleNodeState(a);
  EXPECT_EQ(States(), (QList<int>{1, 1, 1, 2, 3}));
  tree.ToggleNodeState(b);
  tree.ToggleNodeState(a);  // b still checked: the group stays checked
  EXPECT_EQ(States(), (QList<int>{1, 1, 2, 1, 3}));
  tree.ToggleNodeState(b);  // no checked sibling any more: group and root uncheck
  EXPECT_EQ(States(), (QList<int>{2, 2, 2, 2, 3}));
  // One call per toggle, however many nodes change with it: the first toggle altered three nodes
  // and counts once.
  EXPECT_EQ(toggles, 4);
  // The group was unchecked, so a and b become checked with it, and root follows upward. c keeps
  // its 3, because a disabled state is not touched from above.
  tree.ToggleNodeState(group);  // downward
  EXPECT_EQ(States(), (QList<int>{1, 1, 1, 1, 3}));
  EXPECT_EQ(tree.CheckedCount(), 2);  // leaves only; c is disabled-checked (3)
  EXPECT_EQ(tree.GetStateSelectedCount(group), 2);
}

TEST_F(TreeStateTest, DisabledStatesToggleOnlyWhenAllowed) {
  // Without AllowUncheckDisabled the call leaves a disabled node as it is. With it, 3 turns into 4
  // and there is no way back.
  tree.ToggleNodeState(c);
  EXPECT_EQ(tree.ItemState(c), 3);
  tree.AllowUncheckDisabled = true;
  tree.ToggleNodeState(c);
  EXPECT_EQ(tree.ItemState(c), 4);
  tree.ToggleNodeState(c);  // 4 never becomes checked
  EXPECT_EQ(tree.ItemState(c), 4);
  // No node is accepted as well; the test only needs the call to return.
  tree.ToggleNodeState(nullptr);
}

TEST_F(TreeStateTest, SpaceKeyTogglesTheSelectedNode) {
  tree.setCurrentItem(b);
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  // sendEvent delivers the key at once and does not take ownership, so the event can live on the
  // stack and the tree needs neither focus nor a visible window.
  QApplication::sendEvent(&tree, &space);
  EXPECT_EQ(tree.ItemState(b), 1);
}

TEST_F(TreeStateTest, SearchesByCaptionDescriptorAndData) {
  // With the last flag set, "GR" is enough to find "group", and case is ignored. The next two
  // calls clear that flag, and then a part of the caption no longer matches.
  EXPECT_EQ(tree.FindNodeByCaption("GR", false, true), group);
  EXPECT_EQ(tree.FindNodeByCaption("GR", false, false), nullptr);
  EXPECT_EQ(tree.FindNodeByCaption("gro", true, false), nullptr);
  EXPECT_EQ(tree.FindChildNodeByCaption(group, "b", false), b);
  EXPECT_EQ(tree.FindChildNodeByCaption(nullptr, "b", false), nullptr);
  // The last argument leaves the starting node out of the search. a has no other sibling of that
  // name, so the result is null; with false a finds itself.
  EXPECT_EQ(tree.FindSiblingNodeByCaption(a, "a", false, true), nullptr);
  EXPECT_EQ(tree.FindSiblingNodeByCaption(a, "a", false, false), a);
  EXPECT_EQ(tree.SearchNode(qso_Descriptor, nullptr, nullptr, nullptr, "B1"), b);
  // SearchChildsOnly stops at the direct children of root. b lies one level deeper, below group,
  // and is not found.
  EXPECT_EQ(tree.SearchNode(qso_Descriptor | qso_SearchChildsOnly, root, nullptr, nullptr, "B1"), nullptr);
  EXPECT_EQ(tree.GetFullItemName(b, u'/'), "root/group/b [B1]");
  int payload = 0;
  tree.TreeViewHandler()->SetNodeUntypedData(c, &payload);
  // The search also selects the node it finds, as the next check shows.
  EXPECT_EQ(tree.SearchNodeByData(&payload), c);
  EXPECT_EQ(tree.SelectedNode(), c);
}

TEST_F(TreeStateTest, MacroParameterGoesToTheCaret) {
  QLineEdit edit("ab");
  edit.setCursorPosition(1);
  tree.setCurrentItem(b);
  // The descriptor of b is put between two dollar signs at the caret: "$B1$" goes in after the
  // "a", and the caret moves from 1 to 1 + 4 = 5, behind the inserted text.
  tree.AddSelectedMacroParameter(&edit);
  EXPECT_EQ(edit.text(), "a$B1$b");
  EXPECT_EQ(edit.cursorPosition(), 5);
  tree.setCurrentItem(group);  // not a leaf: nothing
  tree.AddSelectedMacroParameter(&edit);
  EXPECT_EQ(edit.text(), "a$B1$b");
}

TEST_F(TreeStateTest, AVetoedSelectionChangeIsRolledBack) {
  // Selected before the handlers are set, so this change is neither asked about nor recorded.
  tree.setCurrentItem(a);
  QList<QTreeWidgetItem*> changes;
  tree.OnChanging = [&](QTreeWidgetItem*, QTreeWidgetItem* to) { return to != c; };
  tree.OnChange = [&](QTreeWidgetItem* node) { changes << node; };
  // The handler refuses c. The tree returns to a, and neither the attempt nor the return is
  // reported through OnChange; the list at the end holds just b.
  tree.setCurrentItem(c);
  EXPECT_EQ(tree.SelectedNode(), a);
  tree.setCurrentItem(b);
  EXPECT_EQ(tree.SelectedNode(), b);
  EXPECT_EQ(changes, QList<QTreeWidgetItem*>{b});
}

TEST_F(TreeStateTest, PictureOfATreeWithStateImages) {
  // Expanded so that the leaves and their state images are in the picture too.
  tree.FullExpand();
  tree.resize(240, 140);
  tree.setCurrentItem(b);
  EXPECT_FALSE(SaveTestPicture(tree, "ui_tree_state_images").isEmpty());
}

// ---------------------------------------------------------------------------------------
// List view

namespace {

// Fills the first three columns of a new row; the caption goes into column 0.
QTreeWidgetItem* AddRow(TQuarloListView& list, const QString& caption, const QString& sub1, const QString& sub2) {
  QTreeWidgetItem* item = list.AddSimpleItem(caption);
  item->setText(1, sub1);
  item->setText(2, sub2);
  return item;
}

}  // namespace

TEST(ListView, CompareNameIDSortsColumnsAsIntegers) {
  struct Case {
    int column;
    QStringList values;  // text of that column for the rows r0, r1, r2
    QStringList order;
  };
  // The sort is ascending by number. In the first case 10, 9 and "x" become 10, 9 and 0, so the
  // order is r2, r1, r0; sorted as text, "10" would come first. In the second, "abc" counts as 0
  // and lies between -1 and 3.
  const Case cases[] = {
      {2, {"10", "9", "x"}, {"r2", "r1", "r0"}},  // no integer counts as 0
      {2, {"3", "abc", "-1"}, {"r2", "r1", "r0"}},
      {1, {"5", "5", "1"}, {"r2", "r0", "r1"}},  // equal keys keep their order
      {0, {}, {"r0", "r1", "r2"}},
  };
  for (const Case& c : cases) {
    // A new list for each case, so the order left by one sort cannot influence the next.
    TQuarloListView list;
    list.setColumnCount(3);
    for (int i = 0; i < 3; ++i) {
      QTreeWidgetItem* row = AddRow(list, QString("r%1").arg(i), {}, {});
      // The case for column 0 has no values, since that column holds the row names; the condition
      // keeps its empty list from being indexed.
      if (c.column > 0) row->setText(c.column, c.values[i]);
    }
    list.ExecuteCompareID(c.column);
    QStringList order;
    for (int i = 0; i < list.Count(); ++i) order << list.Item(i)->text(0);
    EXPECT_EQ(order, c.order) << "column " << c.column;
  }
}

TEST(ListView, SelectionIndexesAndDragDestination) {
  TQuarloListView list;
  for (int i = 0; i < 5; ++i) list.AddSimpleItem(QString("i%1").arg(i));
  list.resize(200, 300);
  // The rows need a laid-out list, because their rectangles are used as drop positions below.
  list.show();
  EXPECT_EQ(list.GetFirstSelectedIndex(), -1);
  EXPECT_EQ(list.GetItemsDownIndex(), -1);
  list.Item(1)->setSelected(true);
  list.Item(2)->setSelected(true);
  EXPECT_EQ(list.GetFirstSelectedIndex(), 1);
  EXPECT_EQ(list.GetLastSelectedIndex(), 2);
  // The search starts behind the last selected item: item 0 is not selected either, but the answer
  // is 3.
  EXPECT_EQ(list.GetFirstUnSelectedIndex(), 3);
  list.Item(4)->setSelected(true);
  EXPECT_EQ(list.GetFirstUnSelectedIndex(), -1);  // the last item is selected
  const QPoint third = list.visualItemRect(list.Item(2)).center();
  const QPoint last = list.visualItemRect(list.Item(4)).center();
  // A position over a row gives the index of that row. Over the last row the answer is 5, the
  // number of items, so a drop there goes behind it. The point at y = 290 is below the five rows
  // and gives -1.
  EXPECT_EQ(list.GetDragDropDestinationIndex(third.x(), third.y()), 2);
  EXPECT_EQ(list.GetDragDropDestinationIndex(last.x(), last.y()), 5);
  EXPECT_EQ(list.GetDragDropDestinationIndex(5, 290), -1);
  list.UnSelectAll();
  EXPECT_EQ(list.GetFirstSelected(), nullptr);
}

TEST(ListView, DescriptorItems) {
  TQuarloListView list;
  TStringList lines;
  int data = 0;
  // The last pair of brackets is split off as the descriptor and goes into column 1, so "Two [a]
  // pairs [b]" keeps "[a]" in its caption. A line without brackets gets an empty descriptor and
  // loses its trailing spaces. The object of a line becomes the data of its row.
  lines.AddObject("Depth [DEPTH]", &data);
  lines.AddObject("Plain line  ", nullptr);
  lines.AddObject("Two [a] pairs [b]", nullptr);
  list.AddDescItems(lines);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(0)->text(0), "Depth");
  EXPECT_EQ(list.Item(0)->text(1), "DEPTH");
  EXPECT_EQ(ViewItemData(list.Item(0)), &data);
  EXPECT_EQ(list.Item(1)->text(0), "Plain line");
  EXPECT_EQ(list.Item(1)->text(1), "");
  EXPECT_EQ(list.Item(2)->text(0), "Two [a] pairs");
  EXPECT_EQ(list.FindItemByDesc("b"), list.Item(2));
  // The flag makes the comparison ignore case; without it "depth" does not match "Depth" and the
  // result is empty.
  EXPECT_EQ(list.GetItemDescByCaption("depth", true), "DEPTH");
  EXPECT_EQ(list.GetItemDescByCaption("depth", false), "");
  list.TrySelectItemByDesc("nothing");  // falls back to the first item
  EXPECT_EQ(list.SelectedName(), "Depth");
  QString desc;
  EXPECT_TRUE(list.SelectedDesc(desc));
  EXPECT_EQ(desc, "DEPTH");
  EXPECT_EQ(list.FindItemByData(&data, false, false), list.Item(0));
}

TEST(ListView, CheckBoxes) {
  TQuarloListView list;
  list.AddSimpleItem("a");
  list.AddSimpleItem("b");
  EXPECT_EQ(list.CheckedCount(), 0);
  list.CheckAllItems();
  EXPECT_EQ(list.CheckedCount(), 2);
  // Once the check boxes are switched off nothing counts as checked, although both rows were
  // checked just before.
  list.SetCheckboxes(false);
  EXPECT_EQ(list.CheckedCount(), 0);
}

// ---------------------------------------------------------------------------------------
// Small controls

TEST(CaptionPanel, CentredAndTooWideCaptions) {
  TQuarloCaptionPanel panel;
  panel.resize(100, 40);
  panel.SetCaption("Abc");
  QRect r = panel.CaptionLabel()->GetRect();
  // The rectangle starts at 0 and QRect::right is the last pixel inside, so right() + 1 is the
  // text width. Half of what remains of the 100 pixels lies to the left of the label.
  EXPECT_EQ(panel.CaptionLabel()->x(), (100 - (r.right() + 1)) / 2);
  panel.SetCaption("A caption much wider than the panel itself");
  r = panel.CaptionLabel()->GetRect();
  // The width depends on the font in use, so the test first makes sure that this caption really
  // does not fit.
  ASSERT_GT(r.right() + 1, 100);
  EXPECT_EQ(panel.CaptionLabel()->width(), r.right() + 1 - 4);
  panel.SetHAlignment(taLeftJustify);
  // The offset is measured from the side the caption is aligned to: x is 11 on the left, and on
  // the right 11 pixels stay free behind the text.
  panel.SetHTextOffset(11);
  EXPECT_EQ(panel.CaptionLabel()->x(), 11);
  panel.SetHAlignment(taRightJustify);
  panel.SetCaption("Abc");
  r = panel.CaptionLabel()->GetRect();
  EXPECT_EQ(panel.CaptionLabel()->x(), 100 - (r.right() + 1) - 11);
}

TEST(Buttons, SpeedButtonTakesImagePairsAndOkCancelReports) {
  TQuarloSpeedButton button;
  // Images come in pairs, enabled and disabled: index n stands for 2n and 2n + 1, so 5 gives 10
  // and 11.
  button.SetImageIndex(5);
  EXPECT_EQ(button.EnabledImageIndex(), 10);
  EXPECT_EQ(button.DisabledImageIndex(), 11);
  int clicks = 0;
  // The first two numbers are the position and 77 is the tag; the button comes out 24 by 24
  // pixels.
  button.QuarloSetup(3, 4, 0, 77, 1086, 2, [&] { ++clicks; });
  EXPECT_EQ(button.geometry(), QRect(3, 4, 24, 24));
  EXPECT_EQ(button.Tag(), 77);
  button.click();
  EXPECT_EQ(clicks, 1);

  TQuarloOkCancelPanel bar;
  QStringList events;
  bar.OnOkClicked = [&] { events << "ok"; };
  bar.OkButton()->click();
  bar.CancelButton()->click();  // no handler: nothing
  bar.SetOkButtonEnabled(false);
  EXPECT_FALSE(bar.OkButtonEnabled());
  // The single entry is from the OK click; the Cancel click had no handler to call, and disabling
  // OK reported nothing.
  EXPECT_EQ(events, QStringList{"ok"});
}

TEST(PopupMenu, ItemsByTag) {
  TQuarloPopupMenu menu;
  int clicked = 0;
  // After the text come the checked and the enabled state, the handler and the tag. The tag gives
  // the object name, "M2" for 2, and is also how EnabledStatePopupItem finds its item. A separator
  // can stand in between without disturbing this.
  menu.AddPopupItem("one", false, true, [&] { ++clicked; }, 1, -1);
  menu.AddSeparatorLine();
  QAction* two = menu.AddPopupItem("two", false, true, nullptr, 2, -1);
  EXPECT_EQ(two->objectName(), "M2");
  EXPECT_FALSE(menu.HasCheckedItems());
  menu.AddPopupItem("three", true, true, nullptr, 3, -1);
  EXPECT_TRUE(menu.HasCheckedItems());
  menu.EnabledStatePopupItem(2, false);
  EXPECT_FALSE(two->isEnabled());
  menu.actions().first()->trigger();
  EXPECT_EQ(clicked, 1);
  // This helper uses the name as given, without building one from a tag.
  QAction* named = AddNamedMenuItem(&menu, "PopX", "x", nullptr);
  EXPECT_EQ(named->objectName(), "PopX");
}

// ---------------------------------------------------------------------------------------
// Page control, image, group box, draw grid, list box, bevel, transparent panel

TEST(PageControl, PagesByIndexAndTheFontSize) {
  TQuarloPageControl pages;
  EXPECT_EQ(pages.GetQuarloPage(0), nullptr);
  TQuarloTabSheet* first = pages.AddPage("First");
  TQuarloTabSheet* second = pages.AddPage("Second");
  // The plain widget counts as a page but is no TQuarloTabSheet, so index 2 gives null, the same
  // answer as for an index out of range.
  pages.addTab(new QWidget, "plain");  // a page of another kind
  EXPECT_EQ(pages.count(), 3);
  EXPECT_EQ(pages.GetQuarloPage(0), first);
  EXPECT_EQ(pages.GetQuarloPage(1), second);
  EXPECT_EQ(pages.GetQuarloPage(2), nullptr);
  EXPECT_EQ(pages.GetQuarloPage(-1), nullptr);
  EXPECT_EQ(pages.tabText(1), "Second");
  // QTabWidget keeps its pages in an inner stacked widget, so the page control is the parent of
  // the parent.
  EXPECT_EQ(first->parentWidget()->parentWidget(), &pages);  // placed on the page control
  QFont f = pages.font();
  // FontSize is compared with the size in pixels, so the font is set in pixels here and not in
  // points.
  f.setPixelSize(17);
  pages.setFont(f);
  EXPECT_EQ(pages.FontSize(), 17);
}

TEST(Image, ShowsAPictureOfAList) {
  // PropertyImages is a global list, and it has to be created before it is used.
  CreateGlobalImages();
  TQuarloImage image;
  image.SetImageFromImageList(PropertyImages, 5);
  EXPECT_EQ(image.ImageIndex(), 5);
  // Pixmaps have no comparison by content, so both are turned into images first.
  EXPECT_EQ(image.pixmap().toImage(), PropertyImages->Pixmap(5).toImage());
  // The two values just outside the range: one before the first picture and one past the last.
  // Both empty the control and set its index to -1.
  for (int bad : {-1, PropertyImages->Count()}) {
    image.SetImageFromImageList(PropertyImages, bad);
    EXPECT_EQ(image.ImageIndex(), -1) << bad;
    EXPECT_TRUE(image.pixmap().isNull()) << bad;
  }
  // A valid picture is set first, so that the null list is seen to remove it.
  image.SetImageFromImageList(PropertyImages, 6);
  image.SetImageFromImageList(nullptr, 6);
  EXPECT_TRUE(image.pixmap().isNull());
}

TEST(ContainerControls, PictureOfThePageControlWithTheOtherWrappers) {
  CreateGlobalImages();
  // The form owns the widgets created below through their parents and deletes them when it goes
  // out of scope.
  QWidget form;
  form.resize(360, 240);
  auto* pages = new TQuarloPageControl(&form);
  pages->setGeometry(8, 8, 344, 224);
  TQuarloTabSheet* page = pages->AddPage("Properties");
  pages->AddPage("Table");
  auto* group = new TQuarloGroupBox(page);
  group->setTitle("Group");
  group->setGeometry(8, 8, 160, 90);
  // The top at 8 plus the height of 90 gives 98.
  EXPECT_EQ(group->BottomEnd(), 98);
  auto* image = new TQuarloImage(group);
  image->setGeometry(12, 24, 16, 16);
  image->SetImageFromImageList(PropertyImages, 33);
  auto* list = new TQuarloListBox(group);
  list->setGeometry(36, 24, 110, 56);
  list->addItems({"Sand", "Gravel"});
  auto* bevel = new TQuarloBevel(page);
  bevel->setGeometry(176, 8, 150, 90);
  auto* glass = new TQuarloTransparentPanel(page);
  // Lies 4 pixels inside the bevel and is created after it, so it is stacked above it; the picture
  // shows whether the bevel can be seen through it.
  glass->setGeometry(180, 12, 142, 82);
  auto* grid = new TQuarloDrawGrid(page);
  grid->setGeometry(8, 106, 318, 80);
  grid->setRowCount(3);
  grid->setColumnCount(4);
  EXPECT_FALSE(SaveTestPicture(form, "ui_page_control_and_wrappers").isEmpty());
}

// Labels next to masked edits take the edit's font and colour; the class alignment takes the
// first of left, centre and right that is set and leaves the vertical alignment alone.
TEST(Label, MaskEditStylesAndTheClassAlignment) {
  TQuarloLabel label;
  label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label.SetMaskEditStyles(QStringLiteral("DejaVu Sans Mono"), 13, QColor(0x80, 0, 0));
  EXPECT_EQ(label.font().family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(label.font().pointSize(), 13);
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
  // The cases run one after the other on the same label. The last one sets none of the three and
  // therefore keeps the right alignment from the case before.
  const struct {
    bool left, center, right;
    Qt::Alignment horizontal;
  } cases[] = {{true, true, true, Qt::AlignLeft},
               {false, true, true, Qt::AlignHCenter},
               {false, false, true, Qt::AlignRight},
               {false, false, false, Qt::AlignRight}};
  for (const auto& c : cases) {
    label.SetFontClassAlignment(c.left, c.center, c.right);
    EXPECT_EQ(label.alignment(), c.horizontal | Qt::AlignVCenter) << c.left << c.center << c.right;
  }
}

// Aligned panels and buttons: the top ones from the top down, the bottom ones from the bottom
// up, then left and right, the client one in the rest; all again after a resize and when
// one is hidden.
TEST(Panel, AlignedWithMarginsTextWidthAndItsPicture) {
  CreateGlobalImages();
  QWidget form;
  form.resize(300, 200);
  auto* top = new TQuarloPanel(&form);
  top->SetPanelStyle(qps_Raised);
  // The margins are given as left, top, right and bottom, followed by the height. This panel takes
  // 3 + 30 + 5 = 38 pixels from the top of the form.
  top->AlignMarginsHeight(alTop, 2, 3, 4, 5, 30);
  auto* bottom = new TQuarloPanel(&form);
  bottom->SetPanelStyle(qps_Single);
  bottom->AlignMarginsHeightColor(alBottom, 0, 0, 0, 0, 20, QColor(0xE0, 0xF0, 0xFF));
  auto* button = new TQuarloSpeedButton(&form);
  button->SetImageIndex(3);
  button->AlignMargins(alLeft, 1, 1, 1, 1);
  auto* client = new TQuarloPanel(&form);
  client->SetPanelStyle(qps_Lowered);
  client->AlignMargins(alClient, 6, 6, 6, 6);
  EXPECT_EQ(QuarloAlignOf(client), alClient);
  EXPECT_EQ(QuarloAlignMarginsOf(top), QMargins(2, 3, 4, 5));

  // The width is 300 less the margins of 2 and 4, which gives 294.
  EXPECT_EQ(top->geometry(), QRect(2, 3, 294, 30));
  EXPECT_EQ(bottom->geometry(), QRect(0, 180, 300, 20));
  EXPECT_EQ(bottom->palette().color(QPalette::Window), QColor(0xE0, 0xF0, 0xFF));
  // The button starts at 38 + 1 = 39 and ends one pixel above the bottom panel at 180, so its
  // height is 180 - 38 - 2 = 140. Its width of 24 is its own.
  EXPECT_EQ(button->geometry(), QRect(1, 39, 24, 140));   // below the top one and its margins
  // On the left the button and its margins take 26 pixels, so x is 26 + 6 = 32 and the width 300 -
  // 26 - 12 = 262. The height is 180 - 38 - 12 = 130.
  EXPECT_EQ(client->geometry(), QRect(32, 44, 262, 130));  // the rest, less its margins
  form.show();  // a hidden window gets its resize when it is shown
  form.resize(400, 250);
  EXPECT_EQ(top->geometry(), QRect(2, 3, 394, 30));
  EXPECT_EQ(client->geometry(), QRect(32, 44, 362, 180));
  // A hidden panel gives up its space and its margins: the client moves up from 44 to 6 and grows
  // by 38 to 218. Showing the panel again restores the earlier layout.
  top->hide();
  EXPECT_EQ(client->geometry(), QRect(32, 6, 362, 218));
  top->show();
  EXPECT_EQ(client->geometry(), QRect(32, 44, 362, 180));

  auto* caption = new TQuarloLabel(client);
  caption->setText(QStringLiteral("Aligned panels"));
  caption->move(8, 8);
  caption->adjustSize();
  // The form is already visible, and a child added later stays hidden until it is shown itself.
  caption->show();
  EXPECT_EQ(client->TextWidth(QStringLiteral("Aligned panels")),
            QFontMetrics(client->font()).horizontalAdvance(QStringLiteral("Aligned panels")));
  EXPECT_GT(client->TextWidth(QStringLiteral("WW")), client->TextWidth(QStringLiteral("W")));
  EXPECT_EQ(client->TextWidth(QString()), 0);

  const QImage image = bottom->GetImage();
  EXPECT_EQ(image.size(), bottom->size());
  // Taken in the middle of the panel, away from the border that its style draws.
  EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(0xE0, 0xF0, 0xFF));
  const QImage withChildren = client->GetImage();
  EXPECT_EQ(withChildren.size(), client->size());
  // Looks for one dark pixel within the label's rectangle, since the exact shape of the letters
  // depends on the font. Both loops end as soon as one is found.
  bool textDrawn = false;
  for (int x = 8; x < 8 + caption->width() && !textDrawn; ++x)
    for (int y = 8; y < 8 + caption->height() && !textDrawn; ++y)
      textDrawn = withChildren.pixelColor(x, y).lightness() < 100;
  EXPECT_TRUE(textDrawn) << "the child label is in the picture";
  EXPECT_FALSE(SaveTestPicture(form, QStringLiteral("ui_aligned_panels")).isEmpty());
}
