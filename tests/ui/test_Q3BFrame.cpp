// The frame base and its binding kit, the property-change message and the frame registry.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "FrameTestSupport.h"
#include "base/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

// Sends the press alone, with no release and no text. That is enough for keys such as Up and Tab,
// which act on the press, and the widget has handled it by the time this returns.
void PressKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

// Handler and receiver point at each other, and the frame is bound to both the node and the
// handler. What the frame reports lands in receiver.Received only once RunPostedEvents has run.
class FrameKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiTestClasses();
    // Drains what an earlier test may have left queued, so that Received holds this test's
    // messages only.
    RunPostedEvents();
    root = TGClass_UiList::CreateRoot();
    node = AddUiNode(root.get(), "alpha");
    node->SetPVInt32(3, 9099);
    handler.MsgHandler = &receiver;
    handler.MsgIdent = QuarloPropertyChangeMessage();
    receiver.Handler = &handler;
    frame = new TTestNodeFrame(nullptr);
    frame->SetPropertyClassObject(node, &handler);
    // Comes after the binding, because the controls are filled from the bound object.
    frame->SetupEdits();
  }
  void TearDown() override {
    // The frame goes while the node and handler it was bound to still exist; the fixture's members
    // are destroyed only after TearDown returns.
    delete frame;
    RunPostedEvents();
  }
  TQuarloPtr<TGClass_UiList> root;
  TG_Quarlo* node = nullptr;
  TQuarloFrameHandler handler;
  TMessageReceiver receiver;
  TTestNodeFrame* frame = nullptr;
};

}  // namespace

TEST_F(FrameKitTest, SetupFillsTheControlsAndPostsNothing) {
  EXPECT_FALSE(frame->InSetup());
  EXPECT_EQ(frame->EDName->text(), "alpha");
  EXPECT_EQ(frame->SENumber->value(), 9099);
  EXPECT_FALSE(frame->CBFlag->isChecked());
  RunPostedEvents();
  EXPECT_TRUE(receiver.Received.isEmpty());
  // "Tag" carries the property id of the control: 1 here, the id under which the name is read with
  // GetPVString(1).
  EXPECT_EQ(frame->EDName->property("Tag").toInt(), 1);
}

// Each row edits as a user would, then checks the stored value, the silence before the queue runs,
// and the single message after it. The number control reports 330, the other three 331.
TEST_F(FrameKitTest, UserEditsWriteBackAndPostTheirCode) {
  struct Case {
    const char* action;
    std::function<void(TTestNodeFrame*)> edit;
    std::function<QString(TG_Quarlo*)> stored;
    QString expected;
    qint32 code;
  };
  // The rows share one node and run in order: Up turns 9099 into 9100, and the last row overwrites
  // that same property 3 with 2. Its setCurrentIndex writes nothing by itself, so activated is
  // emitted by hand, as a user's choice would do.
  const Case cases[] = {
      {"type into the name", [](TTestNodeFrame* f) { TypeText(f->EDName, "x"); },
       [](TG_Quarlo* o) { return o->GetPVString(1); }, "alphax", 331},
      {"step the number up", [](TTestNodeFrame* f) { PressKey(f->SENumber, Qt::Key_Up); },
       [](TG_Quarlo* o) { return QString::number(o->GetPVInt32(3)); }, "9100", 330},
      {"click the flag", [](TTestNodeFrame* f) { f->CBFlag->click(); },
       [](TG_Quarlo* o) { return QString::number(o->GetPVByte(4)); }, "1", 331},
      {"choose an item", [](TTestNodeFrame* f) { f->CBKind->setCurrentIndex(2); emit f->CBKind->activated(2); },
       [](TG_Quarlo* o) { return QString::number(o->GetPVInt32(3)); }, "2", 331},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    receiver.Received.clear();
    // Refills the controls from the node, so that a row starts from stored values and not from
    // what the row before left on screen.
    frame->SetupEdits();
    c.edit(frame);
    EXPECT_EQ(c.stored(node), c.expected);
    EXPECT_TRUE(receiver.Received.isEmpty());  // posted, not sent
    RunPostedEvents();
    ASSERT_EQ(receiver.Received.size(), 1);
    EXPECT_EQ(receiver.Received[0].WParam, PCM_ObjectChanged);
    EXPECT_EQ(receiver.Received[0].LParam, c.code);
    EXPECT_EQ(receiver.Received[0].Sender, node);
  }
}

// Qt's line edits, check boxes and combo boxes signal changes made by code too. A binding hooked
// to those signals would write to the node here, and filling the controls would count as editing.
TEST_F(FrameKitTest, ProgrammaticChangesWriteAndPostNothing) {
  frame->EDName->setText("changed by code");
  frame->SENumber->setValue(1);
  frame->CBFlag->setChecked(true);
  frame->CBKind->setCurrentIndex(1);
  RunPostedEvents();
  EXPECT_TRUE(receiver.Received.isEmpty());
  EXPECT_EQ(node->GetPVString(1), "alpha");
  EXPECT_EQ(node->GetPVInt32(3), 9099);
  EXPECT_FALSE(node->GetPVBoolean(4));
}

TEST_F(FrameKitTest, WithoutHandlerOrWithPostingOffTheEditStillWritesButPostsNothing) {
  frame->PostPropertyChange = false;
  frame->CBFlag->click();
  // The node stays bound and only the handler goes. The controls are not refilled, so the edit
  // still shows "alpha" and typing y stores "alphay".
  frame->SetPropertyClassObject(node, nullptr);
  frame->PostPropertyChange = true;
  TypeText(frame->EDName, "y");
  RunPostedEvents();
  EXPECT_TRUE(receiver.Received.isEmpty());
  EXPECT_TRUE(node->GetPVBoolean(4));
  EXPECT_EQ(node->GetPVString(1), "alphay");
}

TEST_F(FrameKitTest, ChangeCodesAbove255ArriveUnchanged) {
  // 65535 would arrive as 255 if the code were squeezed through one byte on its way.
  frame->PropertyChange(65535);
  RunPostedEvents();
  ASSERT_EQ(receiver.Received.size(), 1);
  EXPECT_EQ(receiver.Received[0].LParam, 65535);
}

// Keyboard focus needs a shown, active window, so the otherwise parentless frame is put into one
// for this test.
TEST_F(FrameKitTest, TabDoesNotLeaveTheFrameControl) {
  QWidget window;
  frame->setParent(&window);
  // Gives Tab somewhere to go: without a second focusable widget the focus could stay put for lack
  // of a target.
  auto* outside = new QLineEdit(&window);
  outside->move(0, 100);
  window.show();
  QApplication::setActiveWindow(&window);
  frame->EDName->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), frame->EDName);
  PressKey(frame->EDName, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), frame->EDName);
  // Takes the frame out before the window is destroyed. As a child it would be deleted with the
  // window and then a second time in TearDown.
  frame->setParent(nullptr);
}

TEST_F(FrameKitTest, EditModeDisablesInputsButNotLabels) {
  frame->SetFrameEditMode(false);
  EXPECT_FALSE(frame->EDName->isEnabled());
  EXPECT_FALSE(frame->SENumber->isEnabled());
  EXPECT_FALSE(frame->CBFlag->isEnabled());
  // Qt disables the children of a disabled widget, so the inputs have to be switched one by one.
  // Disabling the panel would grey the labels as well.
  EXPECT_TRUE(frame->FindFramePanel()->isEnabled());
  EXPECT_TRUE(frame->FindFramePanel()->findChild<TQuarloLabel*>()->isEnabled());
  frame->SetFrameEditMode(true);
  EXPECT_TRUE(frame->EDName->isEnabled());
}

TEST_F(FrameKitTest, HighlightColoursListedControlsOnly) {
  const QColor before = frame->EDName->palette().color(QPalette::Text);
  // Controls are listed by property id as text: "3" is the number, while the name has id 1 and
  // keeps its colour.
  frame->HighlightProperties({"3"});
  EXPECT_EQ(frame->SENumber->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(frame->EDName->palette().color(QPalette::Text), before);
  frame->HighlightProperties({});
}

TEST_F(FrameKitTest, LayoutFollowsTheFramePanel) {
  EXPECT_EQ(frame->DesignWidth(), 280);
  EXPECT_EQ(frame->height(), 80);
  auto* sub = TQ3PropertyFrame::CreateSubFrame<TTestListFrame>(frame, "Sub", 0, 80);
  EXPECT_EQ(sub->width(), 280);  // as wide as the parent's frame panel
  EXPECT_EQ(frame->FindPanel("FramePanel"), frame->FindFramePanel());
  // Only the parent is resized; the sub frame has to follow from 280 to 200.
  frame->SetNewWidth(200);
  EXPECT_EQ(sub->width(), 200);
  EXPECT_EQ(frame->width(), 200);
  EXPECT_EQ(frame->OwnedFrames(), QList<TQ3PropertyFrame*>{sub});
}

TEST_F(FrameKitTest, DuplicateNamesAreRefusedAndRolledBack) {
  AddUiNode(root.get(), "beta");
  TFakeDialogs dialogs;
  // The blanks are trimmed before comparing, so this collides with the sibling "beta". Refusal
  // restores "alpha" in the edit and shows one message.
  frame->EDName->setText(" beta ");
  EXPECT_FALSE(frame->CheckDuplicateName(frame->EDName, 1, false));
  EXPECT_EQ(node->GetPVString(1), "alpha");
  EXPECT_EQ(frame->EDName->text(), "alpha");
  ASSERT_EQ(dialogs.Messages.size(), 1);
  frame->EDName->setText(" gamma ");
  EXPECT_TRUE(frame->CheckDuplicateName(frame->EDName, 1, false));
  EXPECT_EQ(node->GetPVString(1), "gamma");
  frame->EDName->setText("");
  // With the last argument true an empty name is accepted.
  EXPECT_TRUE(frame->CheckDuplicateName(frame->EDName, 1, true));
}

// ---------------------------------------------------------------------------------------
// The frame class registry

namespace {

class TGHint_UiKey : public TG_Quarlo {
  QUARLO_CLASS(TGHint_UiKey, TG_Quarlo)
 protected:
  TGHint_UiKey() = default;
};

// A node class derived from the bound one, without a binding of its own.
class TGClass_UiSubNode : public TGClass_UiNode {
  QUARLO_CLASS(TGClass_UiSubNode, TGClass_UiNode)
 protected:
  TGClass_UiSubNode() = default;
};

// Chooses the hint key as its frame class.
class TGClass_UiHinted : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UiHinted, TG_Quarlo)
 public:
  // The registry looks up the class returned here, so an object can use a frame bound to a class
  // that is not its own.
  TG_QuarloClass GetFrameClass(TG_Quarlo*) override { return TGHint_UiKey::StaticClass(); }

 protected:
  TGClass_UiHinted() = default;
};

}  // namespace

// The node class is bound three times and the first binding stays in force. A derived class finds
// nothing, because lookup compares the exact class and does not climb to the base.
TEST(FrameClasses, FirstExactBindingWinsWithoutClassWalk) {
  TQuarloFrameClasses registry;
  auto node = TGClass_UiNode::CreateRoot();
  EXPECT_EQ(registry.FindClass(node.get(), nullptr), nullptr);  // empty registry
  registry.Register<TTestNodeFrame>(TGClass_UiNode::StaticClass());
  registry.Register<TTestListFrame>(TGClass_UiNode::StaticClass());
  registry.Register<TTestNodeFrame>(TGClass_UiNode::StaticClass());
  registry.Register<TTestListFrame>(TGHint_UiKey::StaticClass());
  EXPECT_EQ(registry.FindClassType(TGClass_UiNode::StaticClass()), FrameClassOf<TTestNodeFrame>());
  EXPECT_EQ(registry.FindClass(node.get(), nullptr), FrameClassOf<TTestNodeFrame>());
  auto sub = TGClass_UiSubNode::CreateRoot();
  EXPECT_EQ(registry.FindClass(sub.get(), nullptr), nullptr);
  auto hinted = TGClass_UiHinted::CreateRoot();
  // TGClass_UiHinted has no binding; the list frame is found under TGHint_UiKey, the class its
  // GetFrameClass answers.
  EXPECT_EQ(registry.FindClass(hinted.get(), nullptr), FrameClassOf<TTestListFrame>());
  EXPECT_EQ(registry.FindClass(nullptr, nullptr), nullptr);
}
