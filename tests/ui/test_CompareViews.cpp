/*
 * Compares two small object trees and checks the result in the tree view, in the class comparison
 * dialog and in the property dialog. The fixture builds a destination (left) and a source (right)
 * afresh for each test. View tests run the comparison themselves and connect the first item of the
 * left result to a view. Dialog tests first install a modal runner that plays the user's part,
 * then start the dialog, whose outcome is the result the runner returns. What the dialogs did to
 * the destination is read back as text, so the runner has to be in place before a dialog is
 * executed.
 */
#include <gtest/gtest.h>

#include "base/FakeDialogs.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/TG_OBJ.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "ui/KeyTyping.h"
#include "ui/Dlg_CompareClasses.h"
#include "ui/Quarlo.CompareViews.h"
#include "ui/QuarloHelp.h"
#include "ui/QuarloModalRun.h"
#include "ui/UiTestSupport.h"

// An item paired by its name (1); 2 a value.
class TGClass_UiCmpItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UiCmpItem, TG_Quarlo)
 public:
  // The base class registers its properties first; 1 and 2 are the indexes that Add and Names use
  // to write and read an item.
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
  }
  QString GetUserClassName() override { return GetPVString(1); }
  // The value takes no part in the identity: c=1 on the left and c=9 on the right become one pair
  // with different properties, not one extra and one missing element.
  bool CollectionCompareItemID(QString& ID) override {
    ID = GetPVString(1);
    return true;
  }

 protected:
  TGClass_UiCmpItem() = default;
};

// A named group of items (order does not matter).
class TGClass_UiCmpGroup : public TGClass_UiCmpItem {
  QUARLO_CLASS(TGClass_UiCmpGroup, TGClass_UiCmpItem)
 public:
  // The base fills in its options first, so the two assignments win. Since a group is itself
  // derived from the item class, a group can hold plain items and further groups side by side, as
  // the root does.
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override {
    TGClass_UiCmpItem::GetCollectionClassInfo(CollectionOptions);
    CollectionOptions.CollectionClass = TGClass_UiCmpItem::StaticClass();
    CollectionOptions.OrderImportant = false;
  }

 protected:
  TGClass_UiCmpGroup() = default;
};

namespace {

// Creates the item inside the owner and fetches it back as the last entry of the owner's items, so
// it relies on new items being appended. A group keeps value 0 unless one is given, which is why
// Names prints "same=0(...)".
TG_Quarlo* Add(TG_Quarlo* owner, TG_QuarloClass cls, const QString& name, qint32 value = 0) {
  owner->InitQuarloClass(cls, 0, qint32(owner->ItemCount() + 1));
  TG_Quarlo* item = owner->Items().last()->AsQuarlo();
  item->SetPVString(1, name);
  item->SetPVInt32(2, value);
  return item;
}

// Lists the children of q recursively as name=value, with a node's own children in parentheses,
// for example "changed=0(c=9)". The root passed in is not part of the text, and entries that are
// no TG_Quarlo are skipped.
QStringList Names(const TG_Quarlo* q) {
  QStringList out;
  for (const TG_Object* item : q->Items()) {
    if (const TG_Quarlo* c = item->AsQuarlo()) {
      QString line = c->GetPVString(1) + QLatin1Char('=') + QString::number(c->GetPVInt32(2));
      const QStringList children = Names(c);
      if (!children.isEmpty()) line += QLatin1Char('(') + children.join(u',') + QLatin1Char(')');
      out.append(line);
    }
  }
  return out;
}

// Destination (left) and source (right):
//   same:    a=1, b=2                     (all the same)
//   changed: c=1 | c=9                    (properties differ)
//   extra:   only left: x                 (new in the destination)
//   missing: only right: y                (missing in the destination)
// A left click on a node's first column, posted and delivered by the event loop.
void ClickAsUserOn(QTreeWidget* tree, QTreeWidgetItem* item) {
  // The node has to be scrolled into the viewport first, because the rectangle below is taken in
  // viewport coordinates and the click is aimed at its centre.
  tree->scrollToItem(item);
  const QPoint at = tree->visualItemRect(item).center();
  QWidget* viewport = tree->viewport();
  const QPointF global = QPointF(viewport->mapToGlobal(at));
  // The event queue takes ownership of posted events and deletes them, so they must be created
  // with new. The release carries NoButton as its button state, since the left button is no longer
  // down at that moment.
  QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  // Delivers both events before returning, so a caller can check the selection right away.
  QCoreApplication::processEvents();
}

class CompareViewTest : public ::testing::Test {
 protected:
  // The expected dialog texts are English, so the language is set here. Both roots have the same
  // name and therefore the same identity.
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
    left = TGClass_UiCmpGroup::StaticClass()->CreateRoot();
    right = TGClass_UiCmpGroup::StaticClass()->CreateRoot();
    left->SetPVString(1, QStringLiteral("root"));
    right->SetPVString(1, QStringLiteral("root"));
    for (TG_Quarlo* side : {left.get(), right.get()}) {
      TG_Quarlo* same = Add(side, TGClass_UiCmpGroup::StaticClass(), QStringLiteral("same"));
      Add(same, TGClass_UiCmpItem::StaticClass(), QStringLiteral("a"), 1);
      Add(same, TGClass_UiCmpItem::StaticClass(), QStringLiteral("b"), 2);
      TG_Quarlo* changed = Add(side, TGClass_UiCmpGroup::StaticClass(), QStringLiteral("changed"));
      // The one place where the two sides differ inside a shared group: c is 1 in the destination
      // and 9 in the source.
      Add(changed, TGClass_UiCmpItem::StaticClass(), QStringLiteral("c"), side == left.get() ? 1 : 9);
    }
    // Added after the shared groups, so x and y come last in the expected lists.
    Add(left.get(), TGClass_UiCmpItem::StaticClass(), QStringLiteral("x"), 5);
    Add(right.get(), TGClass_UiCmpItem::StaticClass(), QStringLiteral("y"), 6);
  }
  // The runners capture variables of the test by reference, so none may stay installed once the
  // test body has ended.
  void TearDown() override { SetQuarloModalRunner(nullptr); }

  // Installs a runner that is called in place of the modal loop. Action works on the dialog as a
  // user would, and the button it presses decides the result: ButtonOK makes Execute return true,
  // ButtonCancel false. A dialog of another class is rejected without running Action.
  void OnDialog(std::function<void(TDlg_CompareClasses&)> Action) {
    SetQuarloModalRunner([Action](QDialog& d) {
      auto* dialog = dynamic_cast<TDlg_CompareClasses*>(&d);
      if (!dialog) return int(QDialog::Rejected);
      Action(*dialog);
      return dialog->result();
    });
  }
  // Runs the dialog with left as destination and right as source. "Target" turns up again in the
  // question asked before deleting, and 7 is the help topic that the F1 test expects.
  bool Execute(TClassCompareDisplay mode = ccmpstd_All, bool readOnly = false) {
    return ExecuteCompareClasses(left.get(), right.get(), QStringLiteral("Compare"), QStringLiteral("Main"),
                                 QStringLiteral("Hint"), QStringLiteral("Target"), QStringLiteral("Source"), 7, mode,
                                 readOnly);
  }
  static QTreeWidgetItem* Node(TQuarloClassCompareView* v, const QString& name) {
    return v->TreeList()->FindNode(name, 0, stst_CaseSensitive);
  }
  // Collects the names of the nodes a filter leaves visible, in tree order. A node's isHidden
  // tells only about the node itself, so the parents are walked as well: a child below a hidden
  // group does not count. Collapsed branches do count, because collapsing does not set the hidden
  // flag.
  static QStringList Shown(TQuarloClassCompareView* v) {
    QStringList out;
    for (QTreeWidgetItem* n : AllViewItems(v->TreeList())) {
      bool shown = !n->isHidden();
      for (QTreeWidgetItem* p = n->parent(); p && shown; p = p->parent()) shown = !p->isHidden();
      if (shown) out.append(ViewItemQuarlo(n)->UserClassName());
    }
    return out;
  }

  TQuarloPtr<TG_Quarlo> left, right;
  // Answers are queued in MessageAnswers before the step that asks; the questions asked are
  // collected in Messages. Each test has its own fixture object and starts with both empty.
  TFakeDialogs dialogs;
};

TEST_F(CompareViewTest, FiltersHideLeavesAndThenTheirGroupsUpward) {
  auto l = TGClass_QuarloCompareResult::CreateRoot();
  auto r = TGClass_QuarloCompareResult::CreateRoot();
  Compare_CompareClasses(left.get(), right.get(), l.get(), r.get());
  // Declared after l and r, so it is destroyed before the result trees whose items its nodes refer
  // to.
  TQuarloClassCompareView view;
  view.resize(600, 300);
  view.InitClassConnection(l->Items().first()->AsQuarlo());
  view.Expand();
  // Both sides have seven elements. Six of them pair up, and x and y are added to these, which
  // gives eight nodes in the merged tree; y is listed although the destination lacks it.
  const QStringList all = Shown(&view);
  EXPECT_EQ(all.size(), 8) << all.join(u' ').toStdString();  // root, same, a, b, changed, c, x, y
  struct Case {
    TClassCompareDisplay display;
    QStringList shown;
  };
  // The New filter covers both directions, x from the destination and y from the source. A group
  // remains only as the path to a shown child, so "changed" goes when c is hidden. The last case
  // lifts the filter and must bring back the complete list.
  const Case cases[] = {
      {ccmpstd_Diffs, {QStringLiteral("root"), QStringLiteral("changed"), QStringLiteral("c")}},
      {ccmpstd_New, {QStringLiteral("root"), QStringLiteral("x"), QStringLiteral("y")}},
      {ccmpstd_AllDiffs,
       {QStringLiteral("root"), QStringLiteral("changed"), QStringLiteral("c"), QStringLiteral("x"), QStringLiteral("y")}},
      {ccmpstd_All, all},
  };
  int selectionChanges = 0;
  view.OnSelectionChanged = [&] { ++selectionChanges; };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.display));
    // Everything is selected first so that the filter change has a selection to clear. The counter
    // is reset afterwards, because selectAll reports changes of its own.
    view.TreeList()->selectAll();
    selectionChanges = 0;
    view.SetClassCompareDisplay(c.display);
    EXPECT_EQ(Shown(&view), c.shown);
    EXPECT_TRUE(view.TreeList()->selectedItems().isEmpty());
    // Only the fact of a notification is required, not how many there are.
    EXPECT_GE(selectionChanges, 1);
  }
  // The group "same" stays hidden under a filter only because none of its children shows:
  // its own state (children different) passes "all differences" when a child differs.
  view.SetClassCompareDisplay(ccmpstd_Diffs);
  EXPECT_TRUE(Node(&view, QStringLiteral("same"))->isHidden());
  EXPECT_FALSE(Node(&view, QStringLiteral("root"))->isHidden());

  // Tool states follow the tree.
  view.SetClassCompareDisplay(ccmpstd_All);
  EXPECT_TRUE(view.ToolEnabled(5));   // something to synchronise
  EXPECT_TRUE(view.ToolEnabled(7));   // something to delete
  EXPECT_FALSE(view.ToolEnabled(4));  // nothing selected
  Node(&view, QStringLiteral("x"))->setSelected(true);
  EXPECT_TRUE(view.ToolEnabled(6));
  // A tag without a tool counts as disabled.
  EXPECT_FALSE(view.ToolEnabled(99));

  // The strips, their tools and the look of the cells.
  view.SetShowHeaderPanel(true);
  view.SetShowToolsPanel(true);
  view.SetHeaderCaption(QStringLiteral("Header"));
  view.SetToolCaption(ccmpst_SameClass, QStringLiteral("Tools"));
  view.SetLeftCaption(QStringLiteral("Target"));
  view.SetRightCaption(QStringLiteral("Source"));
  QList<int> executed, clicked;
  // Every tool used is reported to OnToolClick, but only 5 reaches OnExecuteUpdate: 3 and 2 are
  // filters that the view applies by itself.
  view.OnExecuteUpdate = [&](QObject*, int tag) { executed.append(tag); };
  view.OnToolClick = [&](QObject*, int tag) { clicked.append(tag); };
  view.UseTool(3);
  EXPECT_EQ(view.ClassCompareDisplay(), ccmpstd_AllDiffs);
  view.UseTool(2);
  EXPECT_EQ(view.ClassCompareDisplay(), ccmpstd_All);
  view.UseTool(5);
  EXPECT_EQ(executed, QList<int>{5});
  EXPECT_EQ(clicked, (QList<int>{3, 2, 5}));
  // Tools left out of the list are hidden. The view has not been shown yet, so isVisible would be
  // false for every button; isVisibleTo asks whether the button would show together with the view.
  view.SetToolsVisibility({2, 3, 4});
  EXPECT_TRUE(view.ToolButton(4)->isVisibleTo(&view));
  EXPECT_FALSE(view.ToolButton(7)->isVisibleTo(&view));
  // Brings back the tools hidden above, so that the picture below includes them.
  view.SetToolsVisibility({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // x exists only in the destination and is drawn in bold dark blue.
  const auto look = view.CellLook(Node(&view, QStringLiteral("x")), 0);
  EXPECT_TRUE(look.Bold);
  EXPECT_EQ(look.TextColor, QColor(0, 0, 0x80));
  EXPECT_EQ(view.CellLook(Node(&view, QStringLiteral("c")), 2).Text, QStringLiteral("c"));
  view.show();
  SaveTestPicture(view, QStringLiteral("CompareView"));
  view.ClearClassConnection();
  EXPECT_EQ(view.TreeList()->topLevelItemCount(), 0);
}

// The two filter buttons of the header are one group: one of them is always down, and
// clicking the one that is down leaves it down and the filter as it was.
TEST_F(CompareViewTest, FilterButtonsKeepOneDown) {
  // No comparison is connected here: the buttons and the filter have to work on an empty view too.
  TQuarloClassCompareView view;
  view.resize(600, 300);
  view.SetShowHeaderPanel(true);
  view.show();
  TQuarloSpeedButton* all = view.ToolButton(2);
  TQuarloSpeedButton* diffs = view.ToolButton(3);
  struct Step {
    TQuarloSpeedButton* click;
    bool allDown, diffsDown;
    TClassCompareDisplay display;
  };
  // The third step clicks the button that is already down. An ordinary toggle would go up there
  // and leave neither filter chosen.
  const Step steps[] = {
      {all, true, false, ccmpstd_All},
      {diffs, false, true, ccmpstd_AllDiffs},
      {diffs, false, true, ccmpstd_AllDiffs},
      {all, true, false, ccmpstd_All},
  };
  int step = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(step++);
    ClickAsUser(s.click);
    EXPECT_EQ(all->isChecked(), s.allDown);
    EXPECT_EQ(diffs->isChecked(), s.diffsDown);
    EXPECT_EQ(view.ClassCompareDisplay(), s.display);
  }
}

// The background of a row: alternating by visible row, a selected row its own colour, and a
// row that the view marks with a background of its own keeps that one also when selected.
TEST_F(CompareViewTest, RowBackgroundSelectionAndMarkedRows) {
  // Adds a background to the states of one node and leaves the rest to the base class. The object
  // is tested for null before its name is read.
  class TMarkingView : public TQuarloClassCompareView {
   public:
    TNodeStates NodeStates(TG_Quarlo* AObject) const override {
      TNodeStates states = TQuarloClassCompareView::NodeStates(AObject);
      if (AObject && AObject->UserClassName() == QLatin1String("x")) {
        states.Background = true;
        states.BackgroundColor = QColor(0xEA, 0xF1, 0xDD);
      }
      return states;
    }
  };
  auto l = TGClass_QuarloCompareResult::CreateRoot();
  auto r = TGClass_QuarloCompareResult::CreateRoot();
  Compare_CompareClasses(left.get(), right.get(), l.get(), r.get());
  TMarkingView view;
  view.resize(600, 300);
  view.InitClassConnection(l->Items().first()->AsQuarlo());
  view.Expand();
  view.show();
  // The marked colour must equal the one TMarkingView sets.
  const QColor selected(0xD8, 0xDC, 0xED), marked(0xEA, 0xF1, 0xDD);
  QTreeWidgetItem* a = Node(&view, QStringLiteral("a"));
  QTreeWidgetItem* x = Node(&view, QStringLiteral("x"));
  // Rows count from the top of the expanded tree: root is row 0 and white, "same" is row 1 and
  // grey. x is row 6 and would be white by that count, but its own mark goes first.
  EXPECT_EQ(view.CellLook(Node(&view, QStringLiteral("root")), 0).Background, QColor(Qt::white));
  EXPECT_EQ(view.CellLook(Node(&view, QStringLiteral("same")), 0).Background, QColor(0xF4, 0xF4, 0xF4));
  EXPECT_EQ(view.CellLook(x, 0).Background, marked);
  ClickAsUserOn(view.TreeList(), a);
  EXPECT_TRUE(a->isSelected());
  // The selection colour has to cover the three columns of the row, not just the one that was
  // clicked.
  for (int column = 0; column < 3; ++column) EXPECT_EQ(view.CellLook(a, column).Background, selected) << column;
  ClickAsUserOn(view.TreeList(), x);
  EXPECT_TRUE(x->isSelected());
  for (int column = 0; column < 3; ++column) EXPECT_EQ(view.CellLook(x, column).Background, marked) << column;
}

// A row holds its 16-pixel image and its text whole: the accents of a capital (the dots of
// "Ü") stand inside the row.
TEST_F(CompareViewTest, ARowHoldsItsImageAndTheAccentsOfItsText) {
  auto l = TGClass_QuarloCompareResult::CreateRoot();
  auto r = TGClass_QuarloCompareResult::CreateRoot();
  Compare_CompareClasses(left.get(), right.get(), l.get(), r.get());
  TQuarloClassCompareView view;
  view.resize(600, 300);
  view.InitClassConnection(l->Items().first()->AsQuarlo());
  view.Expand();
  view.show();
  // Lets the pending layout of the shown view finish before the row is measured.
  QCoreApplication::processEvents();
  QTreeWidgetItem* a = Node(&view, QStringLiteral("a"));
  ASSERT_NE(a, nullptr);
  const int height = view.TreeList()->visualItemRect(a).height();
  // The image needs its 16 pixels plus 2 above and 2 below, so 20 is the least height; the text
  // below gets the same margins.
  EXPECT_GE(height, 2 + 16 + 2);
  const QFontMetrics metrics(view.TreeList()->font());
  EXPECT_GE(height, 2 + metrics.boundingRect(QStringLiteral("Übersetzungen")).height() + 2);
}

TEST_F(CompareViewTest, CancelAfterASynchronisationRestoresTheDestination) {
  // The state is kept as text, so comparing it later does not depend on item objects that may have
  // been replaced in between.
  const QStringList before = Names(left.get());
  OnDialog([](TDlg_CompareClasses& d) {
    d.SyncAll();
    EXPECT_TRUE(d.UserAction);
    d.show();
    SaveTestPicture(d, QStringLiteral("Dlg_CompareClasses"));
    d.ButtonCancel->click();
  });
  EXPECT_FALSE(Execute());
  EXPECT_EQ(Names(left.get()), before);

  // OK keeps what was synchronised: "c" takes 9, "y" arrives, "x" stays.
  OnDialog([](TDlg_CompareClasses& d) {
    d.SyncAll();
    d.ButtonOK->click();
  });
  EXPECT_TRUE(Execute());
  EXPECT_EQ(Names(left.get()).join(u' '), QStringLiteral("same=0(a=1,b=2) changed=0(c=9) x=5 y=6"));
}

// OK is the compare dialog's default button: Enter in the compare view closes it with OK
// and keeps what was synchronised.
TEST_F(CompareViewTest, EnterInTheViewClosesWithOK) {
  OnDialog([](TDlg_CompareClasses& d) {
    d.show();
    d.SyncAll();
    QWidget* tree = d.CompareView->TreeList();
    tree->setFocus();
    // No button is clicked here. If the tree kept the Enter key to itself, the dialog's result
    // would stay Rejected and Execute would return false.
    PressKey(tree, Qt::Key_Return, QStringLiteral("\r"));
  });
  EXPECT_TRUE(Execute());
  EXPECT_EQ(Names(left.get()).join(u' '), QStringLiteral("same=0(a=1,b=2) changed=0(c=9) x=5 y=6"));
}

// F1 asks for the dialog's help topic, as its Help button does.
TEST_F(CompareViewTest, F1AndHelpAskForTheDialogsTopic) {
  QList<int> topics;
  SetHelpTopicHandler([&](int id) { topics.append(id); });
  OnDialog([](TDlg_CompareClasses& d) {
    d.show();
    QWidget* tree = d.CompareView->TreeList();
    tree->setFocus();
    PressKey(tree, Qt::Key_F1);
    // Lets whatever the key has queued run before the button is clicked, so that the two requests
    // arrive one after the other.
    QCoreApplication::processEvents();
    ClickAsUser(d.ButtonHelp);
    QCoreApplication::processEvents();
    d.ButtonCancel->click();
  });
  Execute();
  // TearDown resets only the modal runner, so this handler, which refers to the local list, is
  // removed here.
  SetHelpTopicHandler(nullptr);
  // One entry comes from F1 and one from the button, both with the topic passed in by Execute.
  EXPECT_EQ(topics, (QList<int>{7, 7}));
}

TEST_F(CompareViewTest, CancelWithoutActionLeavesTheDestinationAlone) {
  const QStringList before = Names(left.get());
  OnDialog([](TDlg_CompareClasses& d) {
    // Changing the filter and folding the tree only alter the view, so they must not count as a
    // user action.
    d.BTView_New->click();
    d.CompareView->Collapse();
    d.CompareView->Expand();
    EXPECT_FALSE(d.UserAction);
    d.ButtonCancel->click();
  });
  EXPECT_FALSE(Execute());
  EXPECT_EQ(Names(left.get()), before);
}

TEST_F(CompareViewTest, ReadOnlyKeepsTheActionsDisabled) {
  OnDialog([](TDlg_CompareClasses& d) {
    // With everything selected, a disabled button cannot be explained by an empty selection.
    d.CompareView->TreeList()->selectAll();
    for (TQuarloSpeedButton* b : {d.BT_SyncSelected, d.BT_SyncAll, d.BT_DeleteSelected, d.BT_DeleteAll})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(d.BT_Expand->isEnabled());
    d.ButtonCancel->click();
  });
  Execute(ccmpstd_All, true);
  // The same selection without the read-only flag: the buttons are enabled now, which shows that
  // the flag made the difference above.
  OnDialog([](TDlg_CompareClasses& d) {
    d.CompareView->TreeList()->selectAll();
    EXPECT_TRUE(d.BT_SyncSelected->isEnabled());
    EXPECT_TRUE(d.BT_DeleteAll->isEnabled());
    d.ButtonCancel->click();
  });
  Execute(ccmpstd_All, false);
}

TEST_F(CompareViewTest, DeletingAsksFirstAndOnlyWhenThereIsSomething) {
  // Under the "different elements" filter no node in state "new" shows: nothing is asked.
  OnDialog([this](TDlg_CompareClasses& d) {
    d.BTView_Diffs->click();
    d.DeleteAll();
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_FALSE(d.UserAction);
    // Shown again: asked, and No changes nothing.
    d.BTView_All->click();
    // The answer has to be queued before DeleteAll, which asks its question and takes the answer
    // within the call.
    dialogs.MessageAnswers.push_back(mrNo);
    d.DeleteAll();
    // A failing ASSERT leaves only this lambda. No button is pressed then, so Execute returns
    // false and the check after it fails too.
    ASSERT_EQ(dialogs.Messages.size(), 1);
    // Only x is counted. y is also a one-sided element, but there is nothing of it in the target
    // to remove.
    EXPECT_TRUE(dialogs.Messages.first().Text.contains(QStringLiteral("1 Element(s) from 'Target' will be removed.")));
    EXPECT_FALSE(d.UserAction);
    dialogs.MessageAnswers.push_back(mrYes);
    d.DeleteAll();
    EXPECT_TRUE(d.UserAction);
    d.ButtonOK->click();
  });
  EXPECT_TRUE(Execute());
  EXPECT_FALSE(Names(left.get()).join(u' ').contains(QStringLiteral("x=")));
}

TEST_F(CompareViewTest, SynchroniseAllTakesOnlyWhatTheTreeShows) {
  // Filter "additional elements": the changed "c" is hidden, so only "y" is added.
  OnDialog([](TDlg_CompareClasses& d) {
    d.SyncAll();
    d.ButtonOK->click();
  });
  EXPECT_TRUE(Execute(ccmpstd_New));
  EXPECT_EQ(Names(left.get()).join(u' '), QStringLiteral("same=0(a=1,b=2) changed=0(c=1) x=5 y=6"));
  // A collapsed branch is left out as well.
  OnDialog([](TDlg_CompareClasses& d) {
    // The first run has already added y, so c is the only thing left to synchronise. Folding its
    // group keeps c at 1, and the expected text is the same as before.
    d.CompareView->TreeList()->FindNode(QStringLiteral("changed"), 0, stst_CaseSensitive)->setExpanded(false);
    d.SyncAll();
    d.ButtonOK->click();
  });
  EXPECT_TRUE(Execute(ccmpstd_All));
  EXPECT_EQ(Names(left.get()).join(u' '), QStringLiteral("same=0(a=1,b=2) changed=0(c=1) x=5 y=6"));
}

TEST_F(CompareViewTest, PropertyDialogByState) {
  auto l = TGClass_QuarloCompareResult::CreateRoot();
  auto r = TGClass_QuarloCompareResult::CreateRoot();
  // A new subtree in the destination, so that its child is in "new child".
  TG_Quarlo* extra = Add(left.get(), TGClass_UiCmpGroup::StaticClass(), QStringLiteral("extra"));
  Add(extra, TGClass_UiCmpItem::StaticClass(), QStringLiteral("inner"));
  Compare_CompareClasses(left.get(), right.get(), l.get(), r.get());
  TG_Quarlo* root = l->Items().first()->AsQuarlo();
  auto find = [&](const QString& name) -> TG_Quarlo* {
    // Searches depth first and returns the first node with that name. The lambda has to call
    // itself, so it is held in a std::function that it captures by reference.
    std::function<TG_Quarlo*(TG_Quarlo*)> walk = [&](TG_Quarlo* q) -> TG_Quarlo* {
      if (q->GetPVString(1) == name) return q;
      for (TG_Object* i : q->Items())
        if (TG_Quarlo* c = i->AsQuarlo())
          if (TG_Quarlo* f = walk(c)) return f;
      return nullptr;
    };
    return walk(root);
  };
  // Leads from a node of the left result to its partner, which the property dialog takes as its
  // second argument.
  auto counterpart = [](TG_Quarlo* q) { return q->Compare_CompareInfo()->CompareResultClass(); };
  struct Case {
    QString node;
    TComparePropertiesDlgOptions options;
    bool action;
    QString comment;
  };
  // The action needs both the option and a state it can work on: c has it with AllowSynchronize
  // and loses it without. "inner" gets none although it is new, because its parent "extra" is the
  // additional element. The comments are compared letter for letter.
  const Case cases[] = {
      {QStringLiteral("c"), CmpPropDlg_AllowSynchronize, true, QStringLiteral("The elements have differeing properties.")},
      {QStringLiteral("c"), 0, false, QStringLiteral("The elements have differeing properties.")},
      {QStringLiteral("a"), CmpPropDlg_AllowSynchronize, false, QStringLiteral("The elements are identical.")},
      {QStringLiteral("inner"), CmpPropDlg_AllowSynchronize, false,
       QStringLiteral("The parent element (extra) is additionally present in the target.")},
      {QStringLiteral("x"), CmpPropDlg_AllowSynchronize, true, QStringLiteral("The element is additionally present in the target.")},
      {QStringLiteral("y"), 0, false, QStringLiteral("The element is not present in the target.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node.toStdString() + " " + std::to_string(c.options));
    TG_Quarlo* node = find(c.node);
    ASSERT_NE(node, nullptr);
    bool action = false;
    QString comment;
    // Set directly, because OnDialog would reject this other dialog class. The values are copied
    // out while the dialog exists, for the checks after the call.
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dialog = dynamic_cast<TDlg_CompareProperties&>(d);
      // The dialog is not shown at this point, so isVisible would be false in any case; isHidden
      // tells whether the button itself was hidden.
      action = !dialog.BT_Action->isHidden();
      comment = dialog.LBComment->text();
      if (c.node == QStringLiteral("c") && c.options) {
        dialog.show();
        SaveTestPicture(dialog, QStringLiteral("Dlg_CompareProperties"));
      }
      return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ExecuteCompareProperties(node, counterpart(node), QStringLiteral("Target"), c.options));
    EXPECT_EQ(action, c.action);
    EXPECT_EQ(comment, c.comment);
  }
  // The Tab key is swallowed: the focus stays where it is.
  SetQuarloModalRunner([&](QDialog& d) {
    auto& dialog = dynamic_cast<TDlg_CompareProperties&>(d);
    dialog.show();
    // The window is activated and its events are processed first, so that the focus set next is
    // not moved again by the dialog being shown.
    dialog.activateWindow();
    QCoreApplication::processEvents();
    dialog.ButtonCancel->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(dialog.focusWidget(), dialog.ButtonCancel);
    PressKey(dialog.ButtonCancel, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(dialog.focusWidget(), dialog.ButtonCancel);
    // Shift+Tab arrives in Qt as a key of its own, Key_Backtab, and needs its own check.
    PressKey(dialog.ButtonCancel, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(dialog.focusWidget(), dialog.ButtonCancel);
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(ExecuteCompareProperties(find(QStringLiteral("c")), counterpart(find(QStringLiteral("c"))),
                                        QStringLiteral("Target"), CmpPropDlg_AllowSynchronize));
  // The action on a node that exists only in the destination asks first.
  SetQuarloModalRunner([&](QDialog& d) {
    auto& dialog = dynamic_cast<TDlg_CompareProperties&>(d);
    // After No the dialog must not be accepted, so the same button can be pressed again; Yes then
    // accepts it, and that result makes the call return true.
    dialogs.MessageAnswers.push_back(mrNo);
    dialog.BT_Action->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialogs.MessageAnswers.push_back(mrYes);
    dialog.BT_Action->click();
    return dialog.result();
  });
  EXPECT_TRUE(ExecuteCompareProperties(find(QStringLiteral("x")), counterpart(find(QStringLiteral("x"))),
                                       QStringLiteral("Target"), CmpPropDlg_AllowSynchronize));
  // Counts the questions of the whole test: the two clicks asked one each, and the dialogs opened
  // before asked none.
  EXPECT_EQ(dialogs.Messages.size(), 2);
}

}  // namespace
