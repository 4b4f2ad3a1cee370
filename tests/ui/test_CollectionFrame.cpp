/*
 * Drives the collection frame, a list with buttons to add, insert, duplicate, delete and move
 * items, against a small collection whose options and hooks are static members. A test sets the
 * options, opens the frame, acts through buttons, keys, drops or the tree's menu, and then
 * compares the item names and the change codes that were posted. Changes travel as posted messages
 * through the handler to a receiver, so the event loop has to run before they can be read. Message
 * boxes are answered by the fake dialogs, and modal dialogs are handed to a function the test
 * installs with SetQuarloModalRunner, which must be in place before the click that opens one.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "base/FakeDialogs.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/GFRM_Collection.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/KeyTyping.h"
#include "ui/QuarloModalRun.h"
#include "support/DialogButtons.h"
#include "ui/UiTestSupport.h"

namespace {

// A collection of UI nodes whose description and hooks the test sets.
class TGClass_TestCollection : public TGClass_UiList {
  QUARLO_CLASS(TGClass_TestCollection, TGClass_UiList)
 public:
  // Static, so a test can set the options before an instance exists, and each instance reports the
  // same ones.
  static inline TCollectionOptions Options;
  static inline bool VetoAdd = false;
  static inline int UserDialogCalls = 0;
  static inline QStringList Samples;
  void GetCollectionClassInfo(TCollectionOptions& o) override { o = Options; }
  bool BeforeUserAddCollectionItem() override { return !VetoAdd; }
  // Returns false, meaning that nothing was added; the counter still proves that the frame came
  // here.
  bool DoUserDlgNewCollectionItems(const QPoint&) override {
    ++UserDialogCalls;
    return false;
  }
  // Puts one node per sample into the list the dialog offers. The returned text becomes the
  // dialog's caption.
  QString ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) override {
    for (const QString& s : Samples) AddUiNode(NewClasses, s);
    return QStringLiteral("Choose");
  }

 protected:
  TGClass_TestCollection() = default;
};

constexpr quint16 kTestCollectionID = 60211;
// Handed over in Options.PropsMsg and expected back as the LParam of a change message.
constexpr quint16 kPropsMsg = 77;

// Each test starts with the nodes a, b and c and default options. Open() is left to the test,
// because options such as the button set have to be chosen before the frame is built.
class CollectionFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    RegisterUiTestClasses();
    RegisterQuarloClass(TGClass_TestCollection::StaticClass(), kTestCollectionID);
    // The static members keep their values from test to test, so each one is set back here before
    // the collection is made.
    TGClass_TestCollection::Options = TCollectionOptions();
    TGClass_TestCollection::Options.CollectionClass = TGClass_UiNode::StaticClass();
    TGClass_TestCollection::Options.PropsMsg = kPropsMsg;
    TGClass_TestCollection::VetoAdd = false;
    TGClass_TestCollection::UserDialogCalls = 0;
    TGClass_TestCollection::Samples.clear();
    collection = TGClass_TestCollection::CreateRoot();
    for (const char* n : {"a", "b", "c"}) AddUiNode(collection.get(), QString::fromLatin1(n));
    handler.MsgHandler = &receiver;
    handler.MsgIdent = QuarloPropertyChangeMessage();
  }
  void TearDown() override {
    // Destroys the frame while its collection and handler are still alive, then lets pending
    // messages run while the receiver can still take them.
    frame.reset();
    RunPostedEvents();
  }
  // Builds the frame for the collection as the frame handler does.
  void Open() {
    // May be called again within a test: the new frame is built first, then the assignment
    // destroys the old one.
    frame = std::make_unique<TGFRM_Collection>(nullptr);
    frame->SetPropertyClassObject(collection.get(), &handler);
    frame->SetupEdits();
    RunPostedEvents();
  }
  void Select(std::initializer_list<int> rows) {
    // Drops the old selection first, so that exactly the given rows are selected. SetStatus() then
    // brings the enabled states of the buttons into line with it.
    frame->SeriesView->clearSelection();
    for (int r : rows) frame->SeriesView->Item(r)->setSelected(true);
    frame->SetStatus();
  }
  // Delivers the pending messages, returns their change codes and empties the receiver. A second
  // call therefore reports just what happened in between, and a call with its result ignored
  // discards earlier codes.
  QList<qint32> Codes() {
    RunPostedEvents();
    QList<qint32> out;
    for (const auto& r : receiver.Received) out << r.LParam;
    receiver.Received.clear();
    return out;
  }
  // Most tests don't show the frame, and isVisible() is false for a child of a window not on show.
  // isVisibleTo() asks whether the button would appear if its panel did.
  bool Shown(TCollectionButton b) { return frame->Button(b)->isVisibleTo(frame->PNBt); }
  // Finds the slot from the button's top edge: with tops at 10, 40, 70 and so on, a button at y =
  // 40 is in slot 1. The result is -1 when no slot has that position.
  int SlotOf(TCollectionButton b) {
    for (int s = 0; s < CollectionButtonCount; ++s)
      if (frame->ButtonTopPositions()[s] == frame->Button(b)->y()) return s;
    return -1;
  }

  TFakeDialogs dialogs;
  TQuarloPtr<TG_Quarlo> collection;
  TQuarloFrameHandler handler;
  TMessageReceiver receiver;
  // Declared last and so destroyed first, before the collection, handler and receiver it works
  // with.
  std::unique_ptr<TGFRM_Collection> frame;
};

}  // namespace

TEST_F(CollectionFrameTest, ListsTheItemsWithTheDesignSlots) {
  Open();
  EXPECT_EQ(frame->SeriesView->Count(), 3);
  EXPECT_EQ(frame->SeriesView->Item(1)->text(0), QStringLiteral("b"));
  // Slots are 30 pixels apart from a first top of 10, so slot 3 begins at 100.
  for (int s = 0; s < CollectionButtonCount; ++s) EXPECT_EQ(frame->ButtonTopPositions()[s], 10 + 30 * s);
  EXPECT_FALSE(Shown(cb_Import));
  EXPECT_FALSE(Shown(cb_Export));
  // Opening the frame fills the list without reporting a change.
  EXPECT_TRUE(Codes().isEmpty());
}

TEST_F(CollectionFrameTest, SingleItemCollectionRefusesASecondAdd) {
  TGClass_TestCollection::Options.MaxItemCount = 1;
  // The set-up's three items would already exceed the limit of 1, so the test begins with an empty
  // collection.
  collection = TGClass_TestCollection::CreateRoot();  // empty
  Open();
  EXPECT_TRUE(Shown(cb_Add));
  EXPECT_TRUE(Shown(cb_Delete));
  EXPECT_EQ(SlotOf(cb_Add), 0);
  EXPECT_EQ(SlotOf(cb_Delete), 1);
  for (TCollectionButton b : {cb_Insert, cb_Duplicate, cb_Up, cb_Down, cb_Work}) EXPECT_FALSE(Shown(b)) << b;

  // The first click takes the count from 0 to 1, which the limit still allows. The second finds
  // the collection full, so it shows a message, adds nothing and posts no code.
  frame->SB_Add->click();
  EXPECT_EQ(collection->Count(), 1);
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  EXPECT_EQ(Codes(), QList<qint32>({kPropsMsg}));
  frame->SB_Add->click();
  EXPECT_EQ(collection->Count(), 1);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  // simplified() turns line breaks into single blanks, so the comparison doesn't depend on where
  // the text was wrapped.
  EXPECT_EQ(dialogs.Messages[0].Text.simplified(), ResStrFmt(4244, {1}));  // wrapped for the box
  EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(4197));
  EXPECT_EQ(dialogs.Messages[0].DlgType, mtInformation);
  EXPECT_TRUE(Codes().isEmpty());
}

TEST_F(CollectionFrameTest, AddInsertAndDuplicatePlaceTheNewItem) {
  Open();
  TG_Quarlo* added = frame->AddNewElement(QPoint(10, 10));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(UiNames(collection.get()), QStringList({"a", "b", "c", "new"}));
  // The new item becomes the selected one.
  EXPECT_EQ(ViewItemQuarlo(frame->SeriesView->GetFirstSelected()), added);
  EXPECT_EQ(Codes(), QList<qint32>({kPropsMsg}));

  // Insert places the new item before the selected row: with b selected, it takes row 1 and b
  // moves to row 2.
  Select({1});
  frame->SB_InsertClick();
  EXPECT_EQ(UiNames(collection.get()), QStringList({"a", "new", "b", "c", "new"}));

  frame->SeriesView->clearSelection();
  frame->SB_InsertClick();  // nothing selected: appended
  EXPECT_EQ(collection->Count(), 6);
  EXPECT_EQ(UiNames(collection.get()).last(), QStringLiteral("new"));

  collection->GetChildObject(0);
  Select({0});
  // Brings the count from 6 to 7. The test checks that a second "a" exists, not where it stands.
  frame->SB_DuplicateClick();
  EXPECT_EQ(collection->Count(), 7);
  EXPECT_EQ(UiNames(collection.get()).count(QStringLiteral("a")), 2);

  // The veto is asked at the time of the action, not when the frame opens, so setting it now stops
  // Add, Insert and Duplicate alike.
  TGClass_TestCollection::VetoAdd = true;
  // Discards the codes of the inserts and the duplicate, so that the check below sees just what
  // the vetoed calls post.
  Codes();
  EXPECT_EQ(frame->AddNewElement(QPoint()), nullptr);
  frame->SB_InsertClick();
  frame->SB_DuplicateClick();
  EXPECT_EQ(collection->Count(), 7);
  EXPECT_TRUE(Codes().isEmpty());
}

TEST_F(CollectionFrameTest, InsertIgnoresTheInstanceOption) {
  TGClass_TestCollection::Options.CollectionFrameOption = tcfb_addnewclassinstance;
  TGClass_TestCollection::Samples = {QStringLiteral("sample")};
  Open();
  int runs = 0;
  // Counts the dialogs and rejects them. Had Insert asked for a sample, runs would be 1 and no
  // item would have been added.
  SetQuarloModalRunner([&](QDialog&) {
    ++runs;
    return int(QDialog::Rejected);
  });
  // Nothing is selected, so the plain item goes to the end, without a look at the sample.
  frame->SB_InsertClick();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(UiNames(collection.get()), QStringList({"a", "b", "c", "new"}));
}

TEST_F(CollectionFrameTest, AddFromASampleCopiesItsValues) {
  TGClass_TestCollection::Options.CollectionFrameOption = tcfb_addnewclassinstance;
  TGClass_TestCollection::Samples = {QStringLiteral("first"), QStringLiteral("second")};
  Open();
  SetQuarloModalRunner([](QDialog& d) {
    // The cast to a reference throws if some other dialog was opened, which fails the test at this
    // point.
    auto& dialog = dynamic_cast<TFRMDLG_NewCollectionItem&>(d);
    EXPECT_EQ(dialog.LBCaption->text(), QStringLiteral("Choose"));
    EXPECT_EQ(dialog.LVClasses->Count(), 2);
    // Row 1 is the second sample, so a frame that just took the first one would be noticed.
    dialog.LVClasses->setCurrentItem(dialog.LVClasses->Item(1));
    return ClickOK(dialog);
  });
  TG_Quarlo* added = frame->AddNewElement(QPoint(20, 20));
  ASSERT_NE(added, nullptr);
  // The added node carries the sample's text instead of the "new" that a plain add gives.
  EXPECT_EQ(added->GetPVString(1), QStringLiteral("second"));
  EXPECT_EQ(UiNames(collection.get()).last(), QStringLiteral("second"));
}

TEST_F(CollectionFrameTest, NewItemDialogWithoutSamples) {
  TFRMDLG_NewCollectionItem dialog;
  // The collection has to be set before Prepare(), which gets the samples from it. Samples is
  // empty here, so there is nothing to choose and OK stays disabled.
  dialog.TheCollection = collection.get();
  dialog.Prepare();
  EXPECT_FALSE(dialog.OkCancelPanel->OkButtonEnabled());
  // Rejected is 0, which is also the result a fresh dialog starts with. Setting -1 first makes it
  // visible whether a key changed the result.
  dialog.setResult(-1);
  PressKey(&dialog, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(dialog.result(), -1);  // Enter does nothing
  PressKey(&dialog, Qt::Key_Escape, QStringLiteral("\x1b"));
  EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
  TG_QuarloClass chosen = nullptr;
  // Returns the result the dialog already has, as if it had been closed at once. That is Rejected,
  // so the call reports that no class was chosen.
  SetQuarloModalRunner([](QDialog& d) { return d.result(); });
  EXPECT_FALSE(ExecuteNewCollectionItemDialog(collection.get(), QPoint(), chosen));
}

TEST_F(CollectionFrameTest, UserDialogThatAddsNothing) {
  TGClass_TestCollection::Options.CollectionFrameOption = tcfb_AddNewClassesUserDialog;
  Open();
  // With this option the frame leaves the adding to the collection's own dialog. The hook reports
  // false, so the frame returns null and posts no change.
  EXPECT_EQ(frame->AddNewElement(QPoint(1, 1)), nullptr);
  EXPECT_EQ(TGClass_TestCollection::UserDialogCalls, 1);
  EXPECT_EQ(collection->Count(), 3);
  EXPECT_TRUE(Codes().isEmpty());
}

TEST_F(CollectionFrameTest, DeleteAsksWithNoAsDefault) {
  Open();
  Select({1});
  // The first click is answered with No. Its codes aren't read separately, so the single code at
  // the end covers both clicks and shows that the refused one posted none.
  dialogs.MessageAnswers = {mrNo};
  frame->SB_DeleteClick();
  EXPECT_EQ(collection->Count(), 3);
  // Stops the test if no message came, because the next lines read the first entry.
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Text, ResStr(1717) + QStringLiteral("?"));
  EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(1732));
  EXPECT_EQ(dialogs.Messages[0].DefaultResult(), mrNo);
  dialogs.MessageAnswers = {mrYes};
  frame->SB_DeleteClick();
  EXPECT_EQ(UiNames(collection.get()), QStringList({"a", "c"}));
  EXPECT_EQ(Codes(), QList<qint32>({kPropsMsg}));
}

TEST_F(CollectionFrameTest, EnabledStatesFollowSelectionAndLimits) {
  // The minimum equals the item count of 3, so a delete would go below it, even with an item
  // selected.
  TGClass_TestCollection::Options.MinItemCount = 3;
  TGClass_TestCollection::Options.CollectionFrameOption = tcfb_DisableMultiSelect;
  Open();
  Select({2});
  EXPECT_FALSE(frame->SB_Delete->isEnabled());  // at the minimum
  EXPECT_FALSE(frame->SB_Down->isEnabled());    // last item of a single-select list
  EXPECT_TRUE(frame->SB_Up->isEnabled());
  EXPECT_TRUE(frame->SB_Duplicate->isEnabled());
  // Moves c from row 2 to row 1. The count is unchanged, so Delete remains disabled for the key
  // press that follows.
  frame->SB_UpClick();
  EXPECT_EQ(UiNames(collection.get()), QStringList({"a", "c", "b"}));
  // The Delete key is refused with the button disabled, Insert works.
  PressKey(frame->SeriesView, Qt::Key_Delete);
  // No message means that the key was stopped before the question was asked; the fake dialogs
  // would have recorded it.
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  PressKey(frame->SeriesView, Qt::Key_Insert);
  EXPECT_EQ(collection->Count(), 4);
}

// Without a class to create items from, existing items are still listed, but selecting one enables
// no button and an add returns null.
TEST_F(CollectionFrameTest, WithoutItemClassEveryButtonIsDisabled) {
  TGClass_TestCollection::Options.CollectionClass = nullptr;
  Open();
  EXPECT_EQ(frame->SeriesView->Count(), 3);
  Select({0});
  for (int b = 0; b < CollectionButtonCount; ++b) EXPECT_FALSE(frame->Button(TCollectionButton(b))->isEnabled()) << b;
  EXPECT_EQ(frame->AddNewElement(QPoint()), nullptr);
}

TEST_F(CollectionFrameTest, WorkDialogEditsACopy) {
  Open();
  // Runs in place of the modal loop: it works on the prepared dialog, presses a button and hands
  // back the result.
  SetQuarloModalRunner([](QDialog& d) {
    auto& dialog = dynamic_cast<TGRF_ManCollection&>(d);
    EXPECT_FALSE(dialog.CollectionFrame->DoRefresh);
    // The frame inside the dialog hides its own Work button, so the dialog can't open a further
    // one of its kind.
    EXPECT_FALSE(dialog.CollectionFrame->SB_Work->isVisibleTo(dialog.CollectionFrame->PNBt));
    EXPECT_EQ(dialog.CollectionFrame->SeriesView->Count(), 3);
    // This add reaches the dialog's copy. Cancel drops the copy, so afterwards the collection
    // still has three items and no change is posted.
    dialog.CollectionFrame->AddNewElement(QPoint());
    dialog.CollectionFrame->SeriesView->Item(0)->setSelected(true);
    dialog.CollectionFrame->SetStatus();
    ClickCancel(dialog);
    return dialog.result();
  });
  frame->SB_WorkClick();
  EXPECT_EQ(UiNames(collection.get()), QStringList({"a", "b", "c"}));
  EXPECT_EQ(frame->SeriesView->Count(), 3);
  EXPECT_TRUE(Codes().isEmpty());

  SetQuarloModalRunner([](QDialog& d) {
    auto& dialog = dynamic_cast<TGRF_ManCollection&>(d);
    dialog.CollectionFrame->AddNewElement(QPoint());
    // Enter accepts the dialog. The edited copy is then taken over into the collection and
    // reported as one change.
    PressKey(&dialog, Qt::Key_Return, QStringLiteral("\r"));
    return dialog.result();
  });
  frame->SB_WorkClick();
  EXPECT_EQ(UiNames(collection.get()), QStringList({"a", "b", "c", "new"}));
  EXPECT_EQ(frame->SeriesView->Count(), 4);
  EXPECT_EQ(Codes(), QList<qint32>({kPropsMsg}));
}

// A character typed into the work dialog's list clears its selection before the list sees
// the key; Escape typed there closes the dialog with Cancel.
TEST_F(CollectionFrameTest, WorkDialogKeysClearTheListSelectionFirst) {
  Open();
  SetQuarloModalRunner([](QDialog& d) {
    auto& dialog = dynamic_cast<TGRF_ManCollection&>(d);
    auto* list = dialog.CollectionFrame->SeriesView;
    list->Item(0)->setSelected(true);
    list->setCurrentItem(list->Item(0));
    // The typed letter removes the selection but leaves the dialog open with its starting result
    // of 0.
    PressKey(list, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(list->selectedItems().size(), 0);
    EXPECT_EQ(dialog.result(), 0);
    // Selects an item again, since the letter has just cleared the selection and Escape would
    // otherwise have nothing to clear.
    list->Item(1)->setSelected(true);
    PressKey(list, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(list->selectedItems().size(), 0);
    return dialog.result();
  });
  frame->SB_WorkClick();
  EXPECT_EQ(UiNames(collection.get()), QStringList({"a", "b", "c"}));
}

// Keys that are no characters keep the work dialog's list selection even where the window
// system gives them a text (Delete "\x7f", Tab "\t"): Delete deletes the selected item.
TEST_F(CollectionFrameTest, WorkDialogKeepsTheSelectionForKeysThatAreNoCharacters) {
  Open();
  // Prepares the Yes for the question that the Delete key brings up inside the dialog.
  dialogs.MessageAnswers = {mrYes};
  SetQuarloModalRunner([](QDialog& d) {
    auto& dialog = dynamic_cast<TGRF_ManCollection&>(d);
    auto* list = dialog.CollectionFrame->SeriesView;
    list->Item(1)->setSelected(true);
    list->setCurrentItem(list->Item(1));
    // Selecting an item directly doesn't go through Select(), so the states are updated by hand.
    // The Delete key works only while the Delete button is enabled.
    dialog.CollectionFrame->SetStatus();
    PressKey(list, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(list->selectedItems().size(), 1);
    PressKey(list, Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(list->Count(), 2);
    // Deleting b changed just the dialog's copy. OK carries the change over, which leaves a and c
    // in the collection.
    ClickOK(dialog);
    return dialog.result();
  });
  frame->SB_WorkClick();
  EXPECT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(UiNames(collection.get()), QStringList({"a", "c"}));
}

TEST_F(CollectionFrameTest, SearchSelectsTheBestMatch) {
  TGClass_TestCollection::Options.CollectionFrameOption = tcfb_SearchPanel;
  Open();
  EXPECT_TRUE(frame->PNSearch->isVisibleTo(frame->FramePanel));
  // A capital B finds the item "b" in row 1, so the search ignores case.
  frame->EdSearch->setText(QStringLiteral("B"));
  EXPECT_EQ(frame->SeriesView->GetFirstSelectedIndex(), 1);
}

// A drag is accepted when it starts in the frame's own list, the frame isn't read-only and the Up
// and Down buttons are on show. The move-and-delete set keeps those two, so it accepts drags,
// while a limit of one item removes them.
TEST_F(CollectionFrameTest, DragsAreAcceptedOnlyFromTheListWithMoveButtonsOnShow) {
  struct Case {
    const char* what;
    TCollectionFrameOptions options;
    quint16 maxItems;
    bool readOnly;
    bool fromList;
    bool accepted;
  };
  const Case cases[] = {
      {"plain", {}, 0, false, true, true},
      {"another source", {}, 0, false, false, false},
      {"read-only", {}, 0, true, true, false},
      {"buttons hidden", tcfb_hidebuttons, 0, false, true, false},
      {"single item: no Up or Down", {}, 1, false, true, false},
      {"only move and delete", tcfb_onlymovedeletebuttons, 0, false, true, true},
  };
  QWidget elsewhere;
  for (const Case& c : cases) {
    TGClass_TestCollection::Options.CollectionFrameOption = c.options;
    TGClass_TestCollection::Options.MaxItemCount = c.maxItems;
    // Options and the read-only state are set before Open(), so that each case gets a frame built
    // for it.
    handler.ShowDisabled = c.readOnly;
    Open();
    const QObject* source = c.fromList ? static_cast<QObject*>(frame->SeriesView) : &elsewhere;
    EXPECT_EQ(frame->SeriesViewDragOver(source), c.accepted) << c.what;
    // A drag without a source widget is refused in each case, even where the list's own drags are
    // accepted.
    EXPECT_FALSE(frame->SeriesViewDragOver(nullptr)) << c.what;
  }
  handler.ShowDisabled = false;
}

TEST_F(CollectionFrameTest, DropMovesTheSelectedItemsBeforeTheItemUnderTheMouse) {
  for (const char* n : {"d", "e"}) AddUiNode(collection.get(), QString::fromLatin1(n));
  Open();
  // The rows need a real layout before their rectangles can be used as drop points, so the frame
  // is shown at a fixed size.
  frame->resize(320, 310);
  frame->show();
  // Gives the middle of a row at the time of the call, so it stays right after an earlier drop has
  // reordered the list.
  const auto at = [&](int row) { return frame->SeriesView->visualItemRect(frame->SeriesView->Item(row)).center(); };

  // Dropping a on row 2, which is c, puts it directly before c: b, a, c, d, e.
  Select({0});
  EXPECT_TRUE(frame->SeriesViewDragDrop(at(2)));
  EXPECT_EQ(UiNames(collection.get()), QStringList({"b", "a", "c", "d", "e"}));
  EXPECT_EQ(Codes(), QList<qint32>({kPropsMsg}));
  EXPECT_EQ(frame->SeriesView->Count(), 5);

  // Rows 0 and 1 are now b and a. The last item is the exception to "before": the two go behind e
  // and keep their order, giving c, d, e, b, a.
  Select({0, 1});  // over the last item: to the end
  EXPECT_TRUE(frame->SeriesViewDragDrop(at(4)));
  EXPECT_EQ(UiNames(collection.get()), QStringList({"c", "d", "e", "b", "a"}));
  EXPECT_EQ(Codes(), QList<qint32>({kPropsMsg}));

  Select({0});  // over empty space: nothing moves, nothing is reported
  // The point lies 2 pixels above the lower edge of the list, below its five rows.
  EXPECT_FALSE(frame->SeriesViewDragDrop(QPoint(5, frame->SeriesView->viewport()->height() - 2)));
  EXPECT_EQ(UiNames(collection.get()), QStringList({"c", "d", "e", "b", "a"}));
  EXPECT_TRUE(Codes().isEmpty());
}

namespace {
// The test collection is shown with the collection frame in the class edit panel.
void RegisterCollectionFrame() {
  // Two tests need the registration, and it lasts for the whole run, so the flag keeps it to one.
  static bool registered = false;
  if (!registered) {
    registered = true;
    QuarloFrameClasses().Register<TGFRM_Collection>(TGClass_TestCollection::StaticClass());
  }
}
}  // namespace

TEST_F(CollectionFrameTest, TheTreesAddCommandAddsThroughTheCollectionFrame) {
  RegisterCollectionFrame();
  // Three items with a limit of 4 leave room for one add, so the second command below meets the
  // limit.
  TGClass_TestCollection::Options.MaxItemCount = 4;
  TQuarloClassEditPanel panel;
  panel.resize(700, 400);
  TMessageReceiver messages;
  messages.Handler = panel.FrameHandler();
  panel.InitLink(&messages, QuarloPropertyChangeMessage(), true);
  panel.InitClassConnection(collection.get());
  TQuarloFrameHandler* h = panel.FrameHandler();
  // While the collection itself is selected, its frame is the one on show; the command depends on
  // that frame.
  ASSERT_NE(h->FindCollectionFrame(), nullptr);
  RunPostedEvents();
  // Throws away what opening the panel posted, so that the count of change codes covers the
  // command alone.
  messages.Received.clear();

  h->ExecuteCollectionCommand(tclpo_AddNewElement);
  EXPECT_EQ(UiNames(collection.get()), QStringList({"a", "b", "c", "new"}));
  TG_Quarlo* added = collection->Items().last()->AsQuarlo();
  EXPECT_EQ(h->GetFrameSelectedClass(), added);  // the new node is selected
  RunPostedEvents();
  QList<qint32> changes;
  // Selecting the new node may send messages of other kinds, so only those that tell of a changed
  // object are counted.
  for (const TReceivedMessage& m : messages.Received)
    if (m.WParam == PCM_ObjectChanged) changes << m.LParam;
  EXPECT_EQ(changes, QList<qint32>{kPropsMsg});  // the frame's change code, once
  EXPECT_EQ(h->FindCollectionFrame(), nullptr);   // an item's frames: no collection frame

  // The frame's rules hold: at the limit it reports and adds nothing.
  collection->TreeViewUI_SelectNode();
  h->ExecuteCollectionCommand(tclpo_AddNewElement);
  EXPECT_EQ(collection->Count(), 4);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(h->GetFrameSelectedClass(), collection.get());
  // The panel lets go of the collection while both exist, and the events still waiting run before
  // panel and receiver leave scope.
  panel.ClearClassConnection();
  RunPostedEvents();
}

// "Add new ... at the end of the list" on an item of the tree goes to the collection's node
// first, so that the collection's frame adds as its Add button does: with its own choice of
// the new item (a sample, its user dialog), never a plain item of the collection's base class.
TEST_F(CollectionFrameTest, TheTreesAddCommandOnAnItemAddsThroughTheCollectionFrame) {
  RegisterCollectionFrame();
  struct TCase {
    const char* Name;
    TCollectionFrameOptions Option;
    QStringList Names;
    int UserDialogCalls;
  };
  // Samples are on offer in all three cases, but only the instance option opens the sample dialog.
  // The user dialog adds nothing, so its case ends with the three names it began with.
  const TCase cases[] = {
      {"plain", TCollectionFrameOptions(), {"a", "b", "c", "new"}, 0},
      {"from a sample", TCollectionFrameOptions(tcfb_addnewclassinstance), {"a", "b", "c", "second"}, 0},
      {"user dialog", TCollectionFrameOptions(tcfb_AddNewClassesUserDialog), {"a", "b", "c"}, 1},
  };
  TGClass_TestCollection::Samples = {QStringLiteral("first"), QStringLiteral("second")};
  int sampleDialogs = 0;
  SetQuarloModalRunner([&](QDialog& d) {
    ++sampleDialogs;
    auto& dialog = dynamic_cast<TFRMDLG_NewCollectionItem&>(d);
    dialog.LVClasses->setCurrentItem(dialog.LVClasses->Item(1));
    return ClickOK(dialog);
  });
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case adds to the collection, so the next one needs a fresh one to compare names
    // against.
    collection = TGClass_TestCollection::CreateRoot();
    for (const char* n : {"a", "b", "c"}) AddUiNode(collection.get(), QString::fromLatin1(n));
    TGClass_TestCollection::Options.CollectionFrameOption = c.Option;
    TGClass_TestCollection::UserDialogCalls = 0;
    sampleDialogs = 0;
    TQuarloClassEditPanel panel;
    panel.resize(700, 400);
    TMessageReceiver messages;
    messages.Handler = panel.FrameHandler();
    panel.InitLink(&messages, QuarloPropertyChangeMessage(), true);
    panel.InitClassConnection(collection.get());
    TQuarloFrameHandler* h = panel.FrameHandler();
    TG_Quarlo* b = collection->Items().at(1)->AsQuarlo();
    // Starts on item b, not on the collection, because the command has to find its way up from
    // there.
    b->TreeViewUI_SelectNode();
    RunPostedEvents();
    ASSERT_EQ(h->GetFrameSelectedClass(), b);
    // Lets the menu set itself up for the selected node before the entry's visibility is tested.
    h->TreePopupMenuPopup();
    QAction* add = h->TreePopupMenu()->findChild<QAction*>(QStringLiteral("PopCmdAddNew"));
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isVisible());
    add->trigger();
    RunPostedEvents();
    EXPECT_EQ(UiNames(collection.get()), c.Names);
    EXPECT_EQ(sampleDialogs, c.Option.testFlag(tcfb_addnewclassinstance) ? 1 : 0);
    EXPECT_EQ(TGClass_TestCollection::UserDialogCalls, c.UserDialogCalls);
    // The new item is selected; without one the collection stays selected.
    TG_Quarlo* expected = c.Names.size() > 3 ? collection->Items().last()->AsQuarlo() : collection.get();
    // With four expected names the last item must be selected. With three it is the collection,
    // which shows that the selection left b even though nothing was added.
    EXPECT_EQ(h->GetFrameSelectedClass(), expected);
    panel.ClearClassConnection();
    RunPostedEvents();
  }
  // The runner holds a reference to the local counter, so it is removed before the counter goes
  // out of scope.
  SetQuarloModalRunner(nullptr);
}

TEST_F(CollectionFrameTest, Pictures) {
  TGClass_TestCollection::Options.HintRes = 3256;
  Open();
  Select({1});
  frame->resize(320, 310);
  // No pixels are compared; the test just asks each save for a result that isn't empty.
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("collection_frame")).isEmpty());
  // The samples matter to the dialog alone, which reads them in Prepare(), so they can be set
  // after the frame has opened.
  TGClass_TestCollection::Samples = {QStringLiteral("Borehole"), QStringLiteral("Well")};
  TFRMDLG_NewCollectionItem dialog;
  dialog.TheCollection = collection.get();
  dialog.Prepare();
  EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("collection_new_item_dialog")).isEmpty());
}
