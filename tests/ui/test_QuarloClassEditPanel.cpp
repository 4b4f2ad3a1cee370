// The class edit panel and its frame handler: building, showing frames, leaving nodes,
// read-only mode, collection commands; the frame dialog and the form bases.
#include <gtest/gtest.h>

#include "support/DialogButtons.h"
#include "AppMessageReceiver.h"

#include <QSplitter>
#include <QApplication>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "FrameTestSupport.h"
#include "base/FakeDialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/KeyTyping.h"
#include "ui/UiTestSupport.h"
#include "objectmodel/TG_ClassPreviewOptions.h"
#include "ui/FRM_DLG_Frame.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Q3BForm.h"
#include "ui/QuarloClassEditPanel.h"

namespace {

// A group without a frame of its own: the panel shows its children's frames.
class TGClass_UiGroup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UiGroup, TG_Quarlo)
 public:
  QString GetUserClassName() override { return "group"; }
  TG_Quarlo* TreeViewUI_DefaultClass() override { return Default; }
  // Null unless a test sets it, and then the building of the tree picks no child by default. It
  // only points at the object and does not own it.
  TG_Quarlo* Default = nullptr;

 protected:
  TGClass_UiGroup() = default;
};

// A child without a frame.
class TGClass_UiPlain : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UiPlain, TG_Quarlo)
 public:
  QString GetUserClassName() override { return "plain"; }

 protected:
  TGClass_UiPlain() = default;
};

// A frame whose button rebuilds the frames of its own node and then goes on working.
class TRebuildingFrame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  // qobject_cast to this class works through its own Q_OBJECT, which in a source file needs the
  // moc include near the end.
  explicit TRebuildingFrame(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
    TQuarloPanel* panel = MakeFramePanel(200, 30);
    Button = new QPushButton("rebuild", panel);
    connect(Button, &QPushButton::clicked, this, [this] {
      // Replaces the frames of the node while this very click is still on the stack, so the old
      // frame may only be scheduled for deletion. The two lines after it touch the old frame on
      // purpose.
      ParentFrameHandler()->ReCreatePropertyFrame();
      Clicks += 1;  // this frame is still alive here
      setToolTip("after");
    });
  }
  QPushButton* Button;
  int Clicks = 0;
};

class TGClass_UiRebuild : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UiRebuild, TG_Quarlo)
 public:
  QString GetUserClassName() override { return "rebuild"; }

 protected:
  TGClass_UiRebuild() = default;
};

// A node edited through the frame's dialog button (code 201).
class TDialogFrame : public TTestNodeFrame {
 public:
  // 201 comes back as the LParam of the message posted when the dialog is accepted, in place of
  // the codes of the single edits.
  explicit TDialogFrame(QWidget* AOwner) : TTestNodeFrame(AOwner) { ExecAsDialogMsg = 201; }
};

// Needs a class of its own because frames are bound by exact class; as a plain TGClass_UiNode it
// would get TTestNodeFrame without the dialog code.
class TGClass_UiDialogNode : public TGClass_UiNode {
  QUARLO_CLASS(TGClass_UiDialogNode, TGClass_UiNode)
 protected:
  TGClass_UiDialogNode() = default;
};

// A list with a preview: records how it was asked to draw and paints its rectangle red.
class TGClass_UiPreview : public TGClass_UiList {
  QUARLO_CLASS(TGClass_UiPreview, TGClass_UiList)
 public:
  bool HasClassEditPreview() override { return true; }
  void DrawClassEditPreview(QPainter* DrawDC, const QRect& DestinationRectangle,
                            const TTG_ClassPreviewOptions& Options) override {
    // Counted so that a test can compare before and after, and so tell a repaint from an idle
    // event loop.
    ++Draws;
    LastOptions = Options;
    LastRect = DestinationRectangle;
    // Leaves a margin of two pixels, so the corner (0, 0) still shows the background of the box
    // while the middle is red.
    DrawDC->fillRect(DestinationRectangle.adjusted(2, 2, -2, -2), Qt::red);
  }
  int Draws = 0;
  TTG_ClassPreviewOptions LastOptions;
  QRect LastRect;

 protected:
  TGClass_UiPreview() = default;
};

// A node whose table lists hold two data sources; without a frame-info handler when NoInfo.
class TGClass_UiTables : public TGClass_UiNode {
  QUARLO_CLASS(TGClass_UiTables, TGClass_UiNode)
 public:
  // When set, the object offers no handler to ask for list entries, and an entry has to end up
  // empty.
  bool NoInfo = false;
  QList<qint32> AskedFor;
  TG_Quarlo* GetFrameInfoHandler() override { return NoInfo ? nullptr : this; }
  void TabList_AddListItems(TG_Quarlo*, qint32 PropID, TStrings& List) override {
    AskedFor << PropID;
    // The number goes with the text and becomes the picture index: looking up "Samples" yields 13.
    TabList_AddListItem(List, "Boreholes", 12);
    TabList_AddListItem(List, "Samples", 13);
  }

 protected:
  TGClass_UiTables() = default;
};

// Five nodes n1 to n5 under one list, and a panel linked to the receiver but not yet connected to
// any object. Tests connect a root themselves, because edit options and defaults often have to be
// set first. The fake dialogs answer questions that would otherwise wait for a user.
class ClassEditPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiTestClasses();
    RegisterQuarloClass(TGClass_UiGroup::StaticClass(), 60110);
    RegisterQuarloClass(TGClass_UiPlain::StaticClass(), 60111);
    RegisterQuarloClass(TGClass_UiRebuild::StaticClass(), 60112);
    RegisterQuarloClass(TGClass_UiDialogNode::StaticClass(), 60113);
    RegisterQuarloClass(TGClass_UiPreview::StaticClass(), 60114);
    RegisterQuarloClass(TGClass_UiTables::StaticClass(), 60115);
    static bool registered = false;
    // The frame registry is shared by the whole process and outlives the fixture, while SetUp runs
    // for each test. The flag keeps the bindings to one registration.
    if (!registered) {
      registered = true;
      QuarloFrameClasses().Register<TTestNodeFrame>(TGClass_UiNode::StaticClass());
      QuarloFrameClasses().Register<TTestListFrame>(TGClass_UiList::StaticClass());
      QuarloFrameClasses().Register<TRebuildingFrame>(TGClass_UiRebuild::StaticClass());
      QuarloFrameClasses().Register<TDialogFrame>(TGClass_UiDialogNode::StaticClass());
    }
    // Static members, so a test that leaves Invalid set would otherwise block node changes in the
    // tests after it.
    TTestNodeFrame::Invalid = false;
    TTestNodeFrame::InvalidShown = 0;
    RunPostedEvents();
    root = TGClass_UiList::CreateRoot();
    for (const char* n : {"n1", "n2", "n3", "n4", "n5"}) AddUiNode(root.get(), n);
    panel = std::make_unique<TQuarloClassEditPanel>();
    panel->resize(700, 400);
    // The handler belongs to the panel, so the receiver can be given it only now.
    receiver.Handler = panel->FrameHandler();
    panel->InitLink(&receiver, QuarloPropertyChangeMessage(), true);
  }
  void TearDown() override {
    // Cleared before the panel goes, so that messages delivered by the last RunPostedEvents find
    // no pointer to a destroyed handler.
    receiver.Handler = nullptr;
    panel.reset();
    RunPostedEvents();
  }
  // Zero-based: Item(0) is "n1". After an insertion or deletion the same index may name another
  // object.
  TG_Quarlo* Item(int i) const { return root->Items()[i]->AsQuarlo(); }
  TQuarloFrameHandler* Handler() const { return panel->FrameHandler(); }
  QStringList FrameCaptions() const {
    QStringList out;
    for (const auto& p : Handler()->ActivePropertyFrames()) out << p->Caption();
    return out;
  }
  // Goes by object names, which do not change with the language, and leaves out separators. An
  // action's visible flag can be read without the menu being open.
  QStringList VisibleMenuItems() const {
    QStringList out;
    for (QAction* a : Handler()->TreePopupMenu()->actions())
      if (a->isVisible() && !a->isSeparator()) out << a->objectName();
    return out;
  }

  TQuarloPtr<TGClass_UiList> root;
  TQuarloPtr<TGClass_UiGroup> group;  // roots outlive the panel that shows them
  TQuarloPtr<TG_Quarlo> other;
  TQuarloPtr<TGClass_UiPreview> preview;
  std::unique_ptr<TQuarloClassEditPanel> panel;
  TMessageReceiver receiver;
  TFakeDialogs dialogs;
};

}  // namespace

TEST_F(ClassEditPanelTest, BuildingPostsOneNodeMessageAfterTheDefaultFramesExist) {
  panel->InitClassConnection(root.get());
  EXPECT_TRUE(receiver.Received.isEmpty());
  // The frames are there before any event has run, so whoever receives the node message can
  // already use them.
  EXPECT_EQ(FrameCaptions(), QStringList{"list"});  // the first node: no default object
  RunPostedEvents();
  EXPECT_EQ(receiver.WParams(), QList<quint32>{PCM_NodeChanged});
  EXPECT_TRUE(panel->PropertyTV->topLevelItem(0)->isExpanded());
  // The same root again: nothing is rebuilt; nil clears without a message.
  panel->InitClassConnection(root.get());
  // The count of one below covers the whole test: neither connecting the same root again nor
  // clearing adds a message.
  panel->ClearClassConnection();
  RunPostedEvents();
  EXPECT_EQ(receiver.Received.size(), 1);
  EXPECT_EQ(panel->PropertyTV->topLevelItemCount(), 0);
  EXPECT_TRUE(Handler()->ActivePropertyFrames().isEmpty());
  // Clearing also unlinks the objects from the tree, which matters because the root lives on after
  // it.
  EXPECT_FALSE(root->TreeViewUI_HasConnection());
}

TEST_F(ClassEditPanelTest, TheDefaultObjectIsSelectedAfterBuilding) {
  group = TGClass_UiGroup::CreateRoot();
  TG_Quarlo* a = AddUiNode(group.get(), "a");
  // Set before connecting, since the default object is asked for while the tree is built.
  group->Default = a;
  panel->InitClassConnection(group.get());
  EXPECT_EQ(Handler()->FrameSelectedClass(), a);
  EXPECT_EQ(FrameCaptions(), QStringList{"a"});
}

TEST_F(ClassEditPanelTest, ANodeWithoutFrameShowsItsChildrensFramesInOrder) {
  group = TGClass_UiGroup::CreateRoot();
  AddUiNode(group.get(), "first");
  // The plain child sits in the middle and contributes no frame, so the other two have to close up
  // in their original order.
  group->AddClassToCollection(TGClass_UiPlain::StaticClass());
  AddUiNode(group.get(), "second");
  panel->InitClassConnection(group.get());
  EXPECT_EQ(FrameCaptions(), (QStringList{"first", "second"}));
  const auto& panels = Handler()->ActivePropertyFrames();
  ASSERT_EQ(panels.size(), 2);
  panel->show();
  // Positions mean something only after the panel has been shown and laid out.
  QApplication::processEvents();
  EXPECT_LT(panels[0]->y(), panels[1]->y());
  // The widest design width among the frames shown: both are node frames of 280.
  EXPECT_EQ(Handler()->MaxDesignWidth, 280);
}

// A node with neither a frame of its own nor children with one shows the hint to choose
// another node; a narrow frame area keeps the frames at their design width and scrolls, and
// the tree's texts stand whole and scroll too.
TEST_F(ClassEditPanelTest, ANodeWithoutAnyFrameShowsTheHintAndNarrowAreasScroll) {
  group = TGClass_UiGroup::CreateRoot();
  TG_Quarlo* node = AddUiNode(group.get(), "a node whose name is far longer than the tree is wide");
  TG_Quarlo* plain = group->AddClassToCollection(TGClass_UiPlain::StaticClass());
  panel->resize(360, 300);
  // 360 for the panel less 160 for the tree leaves at most 200 for the frames, well below their
  // 280, so they have to scroll.
  panel->SetPropertyPanelWidth(160);
  panel->show();
  panel->InitClassConnection(group.get());
  plain->TreeViewUI_SelectNode();
  QApplication::processEvents();
  EXPECT_TRUE(Handler()->Frames().isEmpty());
  // Searched for anew at each call, because the label comes and goes with the selection; a pointer
  // kept from before would dangle.
  auto hintOf = [&] {
    return panel->FrameBox->Content()->findChild<QLabel*>("LBNoFrameHint", Qt::FindDirectChildrenOnly);
  };
  QLabel* hint = hintOf();
  ASSERT_NE(hint, nullptr) << "a blank frame area";
  EXPECT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->text(), ResStr(3044));
  node->TreeViewUI_SelectNode();
  QApplication::processEvents();
  EXPECT_EQ(hintOf(), nullptr) << "the hint goes where frames show";
  ASSERT_EQ(Handler()->Frames().size(), 1);
  TQ3PropertyFrame* frame = Handler()->Frames().first();
  EXPECT_LT(panel->FrameBox->viewport()->width(), 280);
  // Both halves count: the frame keeps its 280, and the scroll bar has a range by which the hidden
  // part can be reached.
  EXPECT_GE(frame->width(), 280) << "the frame is cut to the area";
  EXPECT_GT(panel->FrameBox->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling";
  const QTreeWidgetItem* item = panel->PropertyTV->currentItem();
  ASSERT_NE(item, nullptr);
  // The column must hold the whole text. If it were only as wide as the tree, the name would be
  // cut and there would be nothing to scroll.
  EXPECT_GE(panel->PropertyTV->columnWidth(0), panel->PropertyTV->fontMetrics().horizontalAdvance(item->text(0)));
  EXPECT_GT(panel->PropertyTV->horizontalScrollBar()->maximum(), 0) << "the node text is cut";
  EXPECT_FALSE(SaveTestPicture(*panel, "ui_class_edit_panel_narrow").isEmpty());
  plain->TreeViewUI_SelectNode();
  QApplication::processEvents();
  EXPECT_FALSE(SaveTestPicture(*panel, "ui_class_edit_panel_hint").isEmpty());
}

TEST_F(ClassEditPanelTest, SelectingANodeRebuildsItsFramesAndReports) {
  panel->InitClassConnection(root.get());
  RunPostedEvents();
  // Drops the message from building, so the counts below begin with the selection.
  receiver.Received.clear();
  Item(1)->TreeViewUI_SelectNode();
  // The frames are exchanged during the selection itself; only the report of it waits in the
  // queue.
  EXPECT_EQ(FrameCaptions(), QStringList{"n2"});
  auto* frame = qobject_cast<TTestNodeFrame*>(Handler()->Frames().first());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->EDName->text(), "n2");
  TypeText(frame->EDName, "x");
  RunPostedEvents();
  // Order matters here: the node change is queued first, then the edit, so a receiver knows the
  // node before it hears of a change in it.
  ASSERT_EQ(receiver.Received.size(), 2);
  EXPECT_EQ(receiver.Received[0].WParam, PCM_NodeChanged);
  EXPECT_EQ(receiver.Received[1].WParam, PCM_ObjectChanged);
  EXPECT_EQ(receiver.Received[1].LParam, 331);
  EXPECT_EQ(receiver.Received[1].Sender, Item(1));
  EXPECT_EQ(Item(1)->GetPVString(1), "n2x");
}

TEST_F(ClassEditPanelTest, AnInvalidFrameBlocksLeavingTheNodeUnlessCheckedOnOK) {
  panel->InitClassConnection(root.get());
  Item(0)->TreeViewUI_SelectNode();
  // Makes the node frames report themselves invalid whatever they contain; it is read when the
  // node is about to be left.
  TTestNodeFrame::Invalid = true;
  Item(1)->TreeViewUI_SelectNode();
  // The refusal has to undo the selection in full: n1 stays selected, its frame stays up, and the
  // reason is shown once.
  EXPECT_EQ(Handler()->FrameSelectedClass(), Item(0));  // rolled back
  EXPECT_EQ(FrameCaptions(), QStringList{"n1"});
  EXPECT_EQ(TTestNodeFrame::InvalidShown, 1);
  // Invalid is still set, but with this option the check no longer runs on leaving a node, so the
  // same selection now goes through.
  panel->PrepareEditOptions(EditOptionBit(trpop_CheckValidOKOnly));
  Item(1)->TreeViewUI_SelectNode();
  EXPECT_EQ(Handler()->FrameSelectedClass(), Item(1));
}

TEST_F(ClassEditPanelTest, ReadOnlyModeOffersOnlyExpandAndCollapse) {
  // Given before connecting, so that the frames are created disabled from the start.
  panel->PrepareEditOptions(EditOptionBit(tprop_ShowDisabled));
  panel->InitClassConnection(root.get());
  auto* frame = qobject_cast<TTestListFrame*>(Handler()->Frames().first());
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->EDInfo->isEnabled());
  // Opening the menu decides which commands are visible, so it has to be called before the items
  // are read.
  Handler()->TreePopupMenuPopup();
  EXPECT_EQ(VisibleMenuItems(), (QStringList{"PopCmdExpand", "PopCmdCollapse"}));
  Item(2)->TreeViewUI_SelectNode();
  auto* nodeFrame = qobject_cast<TTestNodeFrame*>(Handler()->Frames().first());
  EXPECT_FALSE(nodeFrame->EDName->isEnabled());
  EXPECT_EQ(nodeFrame->EDName->text(), "n3");  // filled after it was disabled
  EXPECT_TRUE(nodeFrame->CheckFrameValid(true));
}

TEST_F(ClassEditPanelTest, EditModeMenuFollowsTheClipboardInfo) {
  panel->InitClassConnection(root.get());
  Item(2)->TreeViewUI_SelectNode();
  Handler()->TreePopupMenuPopup();
  // Nothing has been copied, so no command for pasting is among the visible ones.
  EXPECT_EQ(VisibleMenuItems(), (QStringList{"PopCmdCopy", "PopCmdInsertNew", "PopCmdAddNew", "PopCmdDelete"}));
  QAction* insert = Handler()->TreePopupMenu()->findChild<QAction*>("PopCmdInsertNew");
  // The caption names the selected node: string 5902 with "n3" put in.
  EXPECT_EQ(insert->text(), ResStrFmt(5902, {QString("n3")}));
}

// The new item takes index 2, the place of the selected one, and pushes n3 to index 3. The sort
// numbers are dealt out again without a gap, from 1 to 6.
TEST_F(ClassEditPanelTest, InsertNewOnTheThirdOfFiveItems) {
  panel->InitClassConnection(root.get());
  TG_Quarlo* third = Item(2);
  third->TreeViewUI_SelectNode();
  RunPostedEvents();
  receiver.Received.clear();
  Handler()->ExecuteCollectionCommand(tclpo_InsertNewElement);
  EXPECT_EQ(UiNames(root.get()), (QStringList{"n1", "n2", "", "n3", "n4", "n5"}));
  EXPECT_EQ(UiSortIDs(root.get()), (QList<qint32>{1, 2, 3, 4, 5, 6}));
  // The same object as before, moved and not replaced, so pointers to it stay valid.
  EXPECT_EQ(Item(3), third);
  EXPECT_EQ(Handler()->FrameSelectedClass(), Item(2));  // the new item is selected
  RunPostedEvents();
  // The new selection posts a node message as well; only the object changes are counted here.
  QList<TReceivedMessage> changes;
  for (const auto& m : receiver.Received)
    if (m.WParam == PCM_ObjectChanged) changes << m;
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0].LParam, 331);
  EXPECT_EQ(panel->PropertyTV->topLevelItem(0)->childCount(), 6);
}

TEST_F(ClassEditPanelTest, AddingBesideAnInvalidItemAddsNothing) {
  panel->InitClassConnection(root.get());
  // Here the object itself fails its check because of its name, unlike the static Invalid switch,
  // which belongs to the frame.
  Item(1)->SetPVString(1, "bad");
  Item(1)->TreeViewUI_SelectNode();
  Handler()->ExecuteCollectionCommand(tclpo_AddNewElement);
  // Refused before anything is created: still five items, and one message saying why.
  EXPECT_EQ(root->ItemCount(), 5);
  ASSERT_EQ(dialogs.Messages.size(), 1);
}

TEST_F(ClassEditPanelTest, TheDeleteQuestionDefaultsToNo) {
  panel->InitClassConnection(root.get());
  Item(3)->TreeViewUI_SelectNode();
  // The scripted answer stands in for the user's click; No has to leave all five items alone.
  dialogs.MessageAnswers = {ButtonModalResult(mbNo)};
  Handler()->ExecuteCollectionCommand(tclpo_DeleteElement);
  EXPECT_EQ(root->ItemCount(), 5);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  // The default is what a hasty Enter would choose, so for a deletion it must be No.
  EXPECT_EQ(dialogs.Messages[0].DefaultResult(), ButtonModalResult(mbNo));
  dialogs.MessageAnswers = {ButtonModalResult(mbYes)};
  Handler()->ExecuteCollectionCommand(tclpo_DeleteElement);
  EXPECT_EQ(UiNames(root.get()), (QStringList{"n1", "n2", "n3", "n5"}));
  // The selected object is gone, so the selection moves up to its parent and no frame stays bound
  // to a deleted node.
  EXPECT_EQ(Handler()->FrameSelectedClass(), root.get());
  EXPECT_EQ(panel->PropertyTV->topLevelItem(0)->childCount(), 4);
}

TEST_F(ClassEditPanelTest, RightButtonSelectsFirstAndOpensTheMenuOnTheSelectedNode) {
  panel->InitClassConnection(root.get());
  QTreeWidgetItem* node = static_cast<QTreeWidgetItem*>(Item(1)->TreeViewUI_TreeNode());
  // The first press only selects, which may still be refused by an invalid frame. The menu opens
  // on a press on the node that is already selected, so its commands act on that node.
  Handler()->TreeViewMouseDown(node, QPoint(10, 10));
  EXPECT_EQ(Handler()->FrameSelectedClass(), Item(1));
  EXPECT_FALSE(Handler()->TreePopupMenu()->isVisible());
  Handler()->TreeViewMouseDown(node, QPoint(10, 10));
  EXPECT_TRUE(Handler()->TreePopupMenu()->isVisible());
  // An open popup grabs mouse and keyboard, so it is closed here and not left to the next test.
  Handler()->TreePopupMenu()->hide();
}

TEST_F(ClassEditPanelTest, AFrameThatRebuildsItsOwnNodeSurvivesItsHandler) {
  other = TGClass_UiRebuild::CreateRoot();
  panel->InitClassConnection(other.get());
  // A QPointer turns null when its object is deleted, so the end of the frame can be watched
  // without touching freed memory.
  QPointer<TRebuildingFrame> frame = qobject_cast<TRebuildingFrame*>(Handler()->Frames().first());
  ASSERT_TRUE(frame);
  frame->Button->click();
  EXPECT_TRUE(frame);  // freed from the event loop, not inside its own handler
  EXPECT_EQ(frame->Clicks, 1);
  RunPostedEvents();
  // Outside a running event loop Qt holds deferred deletions back from ordinary event processing,
  // so they have to be sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(frame);
  EXPECT_EQ(Handler()->Frames().size(), 1);
}

TEST_F(ClassEditPanelTest, FramesSelectNodesThroughAPostedMessage) {
  panel->InitClassConnection(root.get());
  Item(0)->TreeViewUI_SelectNode();
  TQ3PropertyFrame* frame = Handler()->Frames().first();
  // With true as second argument the request also arrives as a double click on the node.
  frame->SelectTVNode(Item(4), true);
  // Selecting at once would replace the frames in the middle of a call made by one of them.
  // Through the queue, the frame's own code has finished first.
  EXPECT_EQ(Handler()->FrameSelectedClass(), Item(0));
  RunPostedEvents();
  EXPECT_EQ(Handler()->FrameSelectedClass(), Item(4));
  EXPECT_TRUE(receiver.WParams().contains(PCM_NodeDblClick));
}

TEST_F(ClassEditPanelTest, StateImagesGoBackIntoTheObjects) {
  panel->PrepareEditOptions(EditOptionBit(tprop_ShowStateImages));
  // Set before connecting, since the tree takes its pictures from the objects when it is built.
  Item(0)->StateIndex = 2;
  panel->InitClassConnection(root.get());
  panel->PropertyTV->ToggleNodeState(static_cast<QTreeWidgetItem*>(Item(0)->TreeViewUI_TreeNode()));
  // Toggling changes the tree alone; this call copies the states back. For Item(0) that turns the
  // stored 2 into 1.
  panel->GetStateIndexes();
  EXPECT_EQ(Item(0)->StateIndex, 1);
}

TEST_F(ClassEditPanelTest, PictureOfThePanel) {
  panel->PrepareEditOptions(EditOptionBit(tprop_ShowStateImages));
  // Gives the states 2, 1, 2, 1, 2, so both pictures appear in the one image.
  for (int i = 0; i < 5; ++i) Item(i)->StateIndex = i % 2 ? 1 : 2;
  panel->InitClassConnection(root.get());
  Item(1)->TreeViewUI_SelectNode();
  panel->show();
  QApplication::processEvents();
  EXPECT_FALSE(SaveTestPicture(*panel, "ui_class_edit_panel").isEmpty());
}

TEST_F(ClassEditPanelTest, ThePreviewShowsTheRootsEditPreview) {
  preview = TGClass_UiPreview::CreateRoot();
  AddUiNode(preview.get(), "p1");
  panel->InitClassConnection(root.get());  // no preview: the box stays hidden
  EXPECT_FALSE(panel->PreviewVisible());
  panel->InitClassConnection(preview.get());
  ASSERT_TRUE(panel->PreviewVisible());
  EXPECT_EQ(Handler()->ClassEditPreview, panel->PreviewBox);
  panel->show();
  // grab() paints the box at once, which is what calls the preview's drawing routine and fills
  // Draws, LastOptions and LastRect.
  const QImage picture = panel->PreviewBox->grab().toImage();
  ASSERT_GT(preview->Draws, 0);
  EXPECT_TRUE(preview->LastOptions.Contains(tgcpro_EditPreview));
  EXPECT_FALSE(preview->LastOptions.Contains(tgcpro_Graphic));
  EXPECT_EQ(preview->LastRect, panel->PreviewBox->rect());
  const QPoint middle = panel->PreviewBox->rect().center();
  EXPECT_EQ(picture.pixelColor(middle), QColor(Qt::red));
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));  // the box itself is white

  // An edit in a frame repaints the preview.
  preview->Items()[0]->AsQuarlo()->TreeViewUI_SelectNode();
  // value(0) gives null for an empty list, where first() would not be allowed, so a missing frame
  // fails the check below in an orderly way.
  auto* frame = qobject_cast<TTestNodeFrame*>(Handler()->Frames().value(0));
  ASSERT_NE(frame, nullptr);
  QApplication::processEvents();
  // Taken after pending repaints have been worked off. The second round without a new draw shows
  // that the later increase comes from the typing.
  const int before = preview->Draws;
  QApplication::processEvents();
  EXPECT_EQ(preview->Draws, before);  // nothing repaints by itself
  TypeKeys(frame->EDName, "x");
  QApplication::processEvents();
  EXPECT_GT(preview->Draws, before);
  panel->ClearClassConnection();
}

TEST_F(ClassEditPanelTest, TableListEntriesShowTextHintAndLegend) {
  PrepareUi();  // the program's image list
  TTestNodeFrame frame(nullptr);
  TQuarloButtonEdit edit;
  TQuarloImage legend;
  struct Case {
    const char* entry;
    const char* text;
    int image;
  };
  // An entry is a number, a tab and a text. Only the first tab divides, so "7\ta\tb" gives picture
  // 7 and the text "a\tb". Without a valid number the picture is -1, but a text behind the tab is
  // still shown.
  const Case cases[] = {
      {"12\tBoreholes", "Boreholes", 12}, {"Boreholes", "Boreholes", -1}, {"x\tBoreholes", "Boreholes", -1},
      {"\tBoreholes", "Boreholes", -1},   {"", "", -1},                     {"7\ta\tb", "a\tb", 7},
  };
  for (const Case& c : cases) {
    frame.SetTableListEntry(QString::fromUtf8(c.entry), &edit, &legend);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.text)) << c.entry;
    EXPECT_EQ(edit.toolTip(), QString::fromUtf8(c.text)) << c.entry;
    EXPECT_EQ(legend.ImageIndex(), c.image) << c.entry;
  }
  // The legend is optional; with null just the edit is filled.
  frame.SetTableListEntry("3\tno legend", &edit, nullptr);
  EXPECT_EQ(edit.text(), "no legend");

  // Built by the object's frame-info handler for the property asked.
  TQuarloPtr<TGClass_UiTables> node = TGClass_UiTables::CreateRoot();
  frame.SetPropertyClassObject(node.get(), nullptr);
  // 5 is the property asked for and 7 the fallback picture. "Samples" is listed with 13, so the
  // fallback is not used.
  frame.SetupTableListEntry("Samples", 7, &edit, &legend, 5, tselt_ByName);
  EXPECT_EQ(edit.text(), "Samples");
  EXPECT_EQ(legend.ImageIndex(), 13);
  EXPECT_EQ(node->AskedFor, QList<qint32>{5});
  frame.SetupTableListEntry("Wells", 7, &edit, &legend, 5, 0);  // not listed: in brackets, default image
  EXPECT_EQ(edit.text(), "[Wells]");
  EXPECT_EQ(legend.ImageIndex(), 7);
  // With nobody to ask, the entry is emptied and gets picture -1, and not the bracketed name with
  // fallback 7 as above.
  node->NoInfo = true;
  frame.SetupTableListEntry("Samples", 7, &edit, &legend, 5, tselt_ByName);
  EXPECT_EQ(edit.text(), "");
  EXPECT_EQ(legend.ImageIndex(), -1);
  EXPECT_TRUE(receiver.Received.isEmpty());  // filling an entry reports nothing
}

TEST_F(ClassEditPanelTest, TheDialogButtonEditsThroughTheFrameDialog) {
  TG_Quarlo* node = root->AddClassToCollection(TGClass_UiDialogNode::StaticClass());
  node->SetPVString(1, "d");
  panel->InitClassConnection(root.get());
  node->TreeViewUI_SelectNode();
  RunPostedEvents();
  receiver.Received.clear();
  // Found by its object name, since the button belongs to the panel around the frame and not to
  // the frame itself.
  auto* button = Handler()->ActivePropertyFrames().first()->findChild<QToolButton*>("PropExecAsDialogBt");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  bool hiddenWhileOpen = false;
  // Takes the place of the modal run: the function plays the user while the dialog exists, and its
  // return value counts as the way the dialog was closed.
  SetFrameDialogRunner([&](TFRM_DLG_Frame& dialog) {
    hiddenWhileOpen = button->isHidden();
    dialog.show();
    TypeText(qobject_cast<TTestNodeFrame*>(dialog.DlgFrame())->EDName, "2");
    return int(QDialog::Accepted);
  });
  button->click();
  // Taken out right after use, because the function refers to local variables of this test.
  SetFrameDialogRunner(nullptr);
  EXPECT_TRUE(hiddenWhileOpen);
  EXPECT_FALSE(button->isHidden());
  EXPECT_EQ(node->GetPVString(1), "d2");
  // The frame in the panel is filled again after the dialog, or it would still show "d" beside a
  // node that holds "d2".
  EXPECT_EQ(qobject_cast<TTestNodeFrame*>(Handler()->Frames().first())->EDName->text(), "d2");
  RunPostedEvents();
  // One message for the whole dialog: the typing inside it does not post its usual 331, and only
  // the acceptance is reported, with 201.
  ASSERT_EQ(receiver.Received.size(), 1);
  EXPECT_EQ(receiver.Received[0].WParam, PCM_ObjectChanged);
  EXPECT_EQ(receiver.Received[0].LParam, 201);
  panel->SetEditMode(false);
  EXPECT_FALSE(button->isEnabled());
}

TEST_F(ClassEditPanelTest, EveryRegisteredFrameOpensInHelpModeWithoutAnObject) {
  for (const auto& binding : QuarloFrameClasses().Items()) {
    // Created without a parent, so the unique_ptr is its sole owner.
    std::unique_ptr<TQ3PropertyFrame> frame(binding.TheFrame->Create(nullptr));
    // Has to come before SetupEdits, which otherwise would expect an object to read from; none is
    // bound here.
    frame->SetHelpCtrlClassMode(true);
    frame->SetupEdits();
    EXPECT_FALSE(frame->InSetup());
    EXPECT_GT(frame->DesignWidth(), 0) << binding.TheFrame->Name;
  }
}

// ---------------------------------------------------------------------------------------
// The frame dialog

TEST_F(ClassEditPanelTest, FrameDialogEditsACopy) {
  TG_Quarlo* node = Item(0);
  struct Case {
    int result;
    bool confirmed;
    QString name;
  };
  // Rejected comes first on purpose. It leaves "n1" in place, which the runner expects at the
  // start of both rounds; after Accepted the name would be "n1 edited".
  for (const Case& c : {Case{QDialog::Rejected, false, "n1"}, Case{QDialog::Accepted, true, "n1 edited"}}) {
    SetFrameDialogRunner([&](TFRM_DLG_Frame& dialog) {
      dialog.show();  // fills the frame from the copy
      auto* frame = qobject_cast<TTestNodeFrame*>(dialog.DlgFrame());
      EXPECT_EQ(frame->EDName->text(), "n1");
      TypeText(frame->EDName, " edited");
      EXPECT_EQ(node->GetPVString(1), "n1");  // only the copy changed so far
      // The frame in the dialog works on the copy, so a message sent from it would announce a
      // change the node does not have yet.
      EXPECT_FALSE(frame->PostPropertyChange);
      return c.result;
    });
    EXPECT_EQ(ExecuteFrameDialog(node, QPoint(10, 10), 300, fdoShowHint, "caption"), c.confirmed);
    EXPECT_EQ(node->GetPVString(1), c.name);
  }
  SetFrameDialogRunner(nullptr);
  RunPostedEvents();
  EXPECT_TRUE(receiver.Received.isEmpty());
  auto plain = TGClass_UiPlain::CreateRoot();
  // No frame is bound to the plain class, so the answer is false and no dialog is opened.
  EXPECT_FALSE(ExecuteFrameDialog(plain.get(), QPoint(), 300, 0, QString()));  // no frame class
}

TEST_F(ClassEditPanelTest, FrameDialogWithChecksKeepsAnInvalidEditOpen) {
  TG_Quarlo* node = Item(0);
  SetFrameDialogRunner([&](TFRM_DLG_Frame& dialog) {
    dialog.show();
    auto* frame = qobject_cast<TTestNodeFrame*>(dialog.DlgFrame());
    // Clearing by code reaches no object; the typing that follows writes exactly "bad", the name
    // the check refuses.
    frame->EDName->clear();
    TypeText(frame->EDName, "bad");
    ClickOK(dialog);
    EXPECT_EQ(dialog.result(), 0);  // still open
    // The refused OK has to tell the user why, and once only.
    EXPECT_EQ(dialogs.Messages.size(), 1);
    SaveTestPicture(dialog, "ui_frame_dialog");
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(ExecuteFrameDialog(node, QPoint(10, 10), 300, fdoCheckValid | fdoShowHint, "caption"));
  SetFrameDialogRunner(nullptr);
  // The copy held "bad" to the end; cancelling drops it and the node never saw it.
  EXPECT_EQ(node->GetPVString(1), "n1");
}

// ---------------------------------------------------------------------------------------
// Form bases

namespace {

class THelpForm : public TQuarloSubForm {
 public:
  // -1 stands for "no topic of its own"; the form then asks for topic 56, as the first row below
  // shows.
  int HelpID = -1;
  int GetHelpID() override { return HelpID; }
};

}  // namespace

TEST(FormBases, F1AskForHelpAndAltF1TogglesIt) {
  TAppMessageReceiver mainForm;
  mainForm.winId();  // makes its window
  // Help requests go to the main form's window, so it must be known to the bridge before a key is
  // sent.
  QuarloUIBridge().SetApplicationMainForm(mainForm.windowHandle());
  THelpForm form;
  struct Case {
    Qt::KeyboardModifiers modifiers;
    int helpID;
    QList<QPair<quint32, qint32>> expected;
  };
  // Alt turns the request into a toggle, for which the topic is not used: 0 is sent and not 1234.
  // With Ctrl the key is left alone.
  const Case cases[] = {
      {Qt::NoModifier, -1, {{AM_HelpTopic, 56}}},
      {Qt::NoModifier, 1234, {{AM_HelpTopic, 1234}}},
      {Qt::AltModifier, 1234, {{AM_ToggleHelp, 0}}},
      {Qt::ControlModifier, 1234, {}},
  };
  for (const Case& c : cases) {
    mainForm.Received.clear();
    form.HelpID = c.helpID;
    // Sent straight to the form, so the test does not depend on focus or on a visible window.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, c.modifiers);
    QApplication::sendEvent(&form, &f1);
    EXPECT_TRUE(mainForm.Received.isEmpty());  // posted
    RunPostedEvents();
    EXPECT_EQ(mainForm.Received, c.expected) << int(c.modifiers);
  }
  // The bridge would otherwise keep the window of a main form that ends with this test.
  QuarloUIBridge().Reset();
}

TEST(FormBases, ToolDialogShowsOnlyWhatItHid) {
  TQuarloToolDlg dialog;
  // Nothing has been hidden by HideMe yet, so this must not open a dialog the user never had open.
  dialog.ShowMe();
  EXPECT_FALSE(dialog.isVisible());
  dialog.show();
  dialog.HideMe();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.ParentFormVisible());
  dialog.ShowMe();
  EXPECT_TRUE(dialog.isVisible());
}

TEST(FormBases, MethodFormKeepsItsNodeWhenBoundToIt) {
  struct TMethod : TQuarloMethodForm {
    QStringList Log;
    // The answer to loading a node; false plays a node that the method cannot handle.
    bool Accept = true;
    bool LoadQOMClass(void*) override {
      Log << "load";
      return Accept;
    }
    void ClearMethodControls() override { Log << "clear"; }
    void InitMethodForm() override { Log << "init"; }
  } form;
  form.Initialize();
  // The form's own set-up runs before the controls are cleared, so clearing can rely on them.
  EXPECT_EQ(form.Log, (QStringList{"init", "clear"}));
  // The form only compares and passes on the pointers, so the addresses of two numbers will do as
  // nodes.
  int a = 0, b = 0;
  form.MShowType = CWS_Modal;
  EXPECT_TRUE(form.TreeViewChange(&a));
  EXPECT_TRUE(form.HandleQOMObjectOnBringToFront);  // hidden: shown when brought to front
  // A modal form stays bound to the node it was opened for, so another node is refused and the
  // first is still its own.
  EXPECT_FALSE(form.TreeViewChange(&b));
  EXPECT_TRUE(form.HandleThisQOMClass(&a));
  form.MShowType = CWS_NoModal;
  form.Accept = false;
  // A form that is not modal does try the new node. Loading fails, and the controls are then
  // cleared, so they do not go on showing the old one.
  EXPECT_FALSE(form.TreeViewChange(&b));
  EXPECT_EQ(form.Log.last(), "clear");
}

// The hooks every method form has: what the base answers, the show and hide hooks called
// before the form shows and hides, the wheel handed to the form first, and the close rule of
// a modal form.
TEST(FormBases, MethodFormHooksAndTheCloseRuleOfAModalForm) {
  struct TMethod : TQuarloMethodForm {
    QStringList Log;
    // The answer of CanDestroyMethod. While it is false, a modal form cannot be closed by any of
    // the three ways tried below.
    bool MayClose = false;
    bool UseWheel = false;
    bool CanDestroyMethod() override {
      Log << "ask";
      return MayClose;
    }
    void SubFormsShow() override { Log << "show"; }
    void SubFormsHide() override { Log << "hide"; }
    void HandleMouseWheelDown(Qt::KeyboardModifiers, QPoint, bool& Handled) override {
      Log << "down";
      Handled = UseWheel;
    }
    void HandleMouseWheelUp(Qt::KeyboardModifiers, QPoint, bool& Handled) override {
      Log << "up";
      Handled = UseWheel;
    }
  };
  {
    TQuarloMethodForm plain;
    // Set to true beforehand, so that the base has to write false itself; leaving the variable
    // alone would fail the check.
    bool handled = true;
    plain.HandleMouseWheelDown(Qt::NoModifier, {}, handled);
    EXPECT_FALSE(handled);
    handled = true;
    plain.HandleMouseWheelUp(Qt::NoModifier, {}, handled);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(plain.CanShowNoModalMethod());
    EXPECT_FALSE(plain.IsExclusiveMethod());
    EXPECT_EQ(plain.GetControlStatus(7), 0);
    // These four are called just to show that the base versions do without a node, without
    // parameters and without an edit control.
    plain.Action_EditEnd(true);
    plain.HandleObjDataChange(1);
    plain.AssignStartParams(nullptr);
    plain.SetFocusToEditElement();
  }

  TMethod form;
  form.MShowType = CWS_Modal;
  form.show();
  EXPECT_EQ(form.Log, (QStringList{"show"}));
  form.Log.clear();
  // A modal form stays open while CanDestroyMethod refuses: closing, OK and Cancel alike.
  EXPECT_FALSE(form.close());
  form.accept();
  form.reject();
  EXPECT_TRUE(form.isVisible());
  // One question for each attempt, and no "hide": the hook must not run for a form that stays
  // open.
  EXPECT_EQ(form.Log, (QStringList{"ask", "ask", "ask"}));
  form.Log.clear();
  form.MayClose = true;
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Log, (QStringList{"ask", "hide"}));  // asked once
  // A form shown otherwise closes without asking.
  form.Log.clear();
  form.MayClose = false;
  form.MShowType = CWS_NoModal;
  form.show();
  form.Log.clear();
  EXPECT_TRUE(form.close());
  // No "ask" in the log: the refusal set above counts for modal forms only.
  EXPECT_EQ(form.Log, (QStringList{"hide"}));

  // The wheel goes to the form's handlers first; an unused turn goes on to the dialog.
  for (const bool use : {false, true}) {
    form.Log.clear();
    form.UseWheel = use;
    // 120 units are one notch of a usual wheel, negative meaning towards the user. The form is
    // hidden at this point, which is no hindrance because the event is sent to it directly.
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &down);
    // The accepted flag follows what the handler answered. An unused turn has to stay unaccepted
    // so that it can travel on.
    EXPECT_EQ(down.isAccepted(), use);
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &up);
    EXPECT_EQ(form.Log, (QStringList{"down", "up"}));
  }
  // The picture: a modal method form with its caption and the OK/Cancel bar.
  form.resize(260, 120);
  form.setWindowTitle(QStringLiteral("Method"));
  auto* text = new TQuarloLabel(&form);
  text->setText(QStringLiteral("Closes only when the method allows it."));
  text->move(10, 12);
  text->adjustSize();
  QuarloAlignWithMargins(new TQuarloOkCancelPanel(&form), alBottom, 0, 0, 0, 0);
  form.MShowType = CWS_Modal;
  // The form is modal again, so without this the close at the end would be refused.
  form.MayClose = true;
  form.show();
  EXPECT_FALSE(SaveTestPicture(form, QStringLiteral("MethodForm")).isEmpty());
  form.close();
}

#include "test_QuarloClassEditPanel.moc"

TEST_F(ClassEditPanelTest, TheTreeHidesWithItsSplitterAndThePreviewTakesHalfThePanelsHeight) {
  panel->show();
  panel->SetClassTreeVisible(false);
  EXPECT_TRUE(panel->PropertyPanel->isHidden());
  EXPECT_TRUE(panel->PropertyTV->isHidden());
  // Handle 1 is the bar between the first two widgets of a QSplitter; handle 0 is always hidden
  // and would prove nothing.
  EXPECT_TRUE(panel->Splitter->handle(1)->isHidden()) << "no splitter bar beside no tree";
  EXPECT_FALSE(panel->FramePanel->isHidden());
  panel->SetClassTreeVisible(true);
  EXPECT_FALSE(panel->PropertyTV->isHidden());
  EXPECT_FALSE(panel->Splitter->handle(1)->isHidden());
  // The preview has to be visible before the height is set, as only then does it get its share:
  // half of 300 is 150.
  panel->SetPreviewVisible(true);
  panel->SetPropertyPanelHeight(300);
  EXPECT_EQ(panel->PropertyPanel->height(), 300);
  EXPECT_EQ(panel->PreviewPanel->height(), 150);
}
