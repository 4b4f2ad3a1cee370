/*
 * Opens the property dialog on a list with three nodes and checks its buttons, size, questions and
 * what is left of the edits after closing. Each test passes Edit a function that stands in for the
 * modal loop: it acts as the user on the dialog and returns the dialog's result, from which
 * EditInPropertyDialog makes its bool. Edits reach the object while the dialog is open, so
 * cancelling has to restore the earlier state, unless the dialog runs without a backup. Message
 * boxes go to TFakeDialogs, which records them and replies with the answers a test has set
 * beforehand.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "FrameTestSupport.h"
#include "base/FakeDialogs.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/Dlg_Properties.h"
#include "ui/QuarloModalRun.h"
#include "ui/UiTestSupport.h"

namespace {

// A list that can warn before OK (as every object does, it answers true for no warning).
class TGClass_WarnList : public TGClass_UiList {
  QUARLO_CLASS(TGClass_WarnList, TGClass_UiList)
 public:
  // Static, so a test can switch the warning on without reaching for the instance; SetUp switches
  // it off again because the value would last into the next test.
  static inline bool Warn = false;
  bool CheckClassWarning(QString& Caption, QString& Message) override {
    if (!Warn) return true;
    Caption = QStringLiteral("Check");
    Message = QStringLiteral("Keep editing?");
    return false;
  }

 protected:
  TGClass_WarnList() = default;
};

class PropertyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
    RegisterUiTestClasses();
    RegisterQuarloClass(TGClass_WarnList::StaticClass(), 60221);
    // The frame registry outlasts a single test while SetUp runs before each one, so the frame is
    // registered only if it is not there yet.
    if (!QuarloFrameClasses().FindClassType(TGClass_UiNode::StaticClass()))
      QuarloFrameClasses().Register<TTestNodeFrame>(TGClass_UiNode::StaticClass());
    TGClass_WarnList::Warn = false;
    root = TGClass_WarnList::CreateRoot();
    for (const char* n : {"a", "b", "c"}) AddUiNode(root.get(), QString::fromLatin1(n));
    root->GetChildObject(0);
  }
  // Looks the child up anew at each call, so it follows the list when children are added or
  // restored.
  TG_Quarlo* Node(int i) const { return root->Items()[i]->AsQuarlo(); }
  // With the default width of -1 the height of 300 is not used either: the dialog opens at 553 by
  // 436, while a width of 400 gives 400 by 300.
  bool Edit(TPropertyEditOptions options, std::function<int(TDlg_TGProp&)> run, TG_Quarlo* select = nullptr,
            int width = -1) {
    // The cast to a reference throws if a dialog of another type is run, so the test cannot go on
    // with the wrong one.
    SetQuarloModalRunner([run](QDialog& d) { return run(dynamic_cast<TDlg_TGProp&>(d)); });
    return EditInPropertyDialog(root.get(), QString(), select, QPoint(100, 100), ewpt_TopLeft, options, width, 300,
                                150);
  }
  // Closed as the user closes it: by its Cancel (or Close) button, by Escape where it has none.
  static int Close(TDlg_TGProp& d) {
    if (d.ButtonCancel->isVisibleTo(&d)) {
      d.ButtonCancel->click();
    } else {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      // sendEvent delivers at once, so the result is already set when it is read below.
      QCoreApplication::sendEvent(&d, &escape);
    }
    return d.result();
  }

  TFakeDialogs dialogs;
  TQuarloPtr<TG_Quarlo> root;
};

// Asks only whether the widget itself is hidden within its parent, which works although most tests
// never show the dialog.
bool Shown(QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

}  // namespace

TEST_F(PropertyDialogTest, ButtonsByOptions) {
  struct Case {
    const char* name;
    TPropertyEditOptions options;
    bool ok;
    const char* okCaption;
    bool cancel;
    const char* cancelCaption;
    int helpLeft;
    bool top;
  };
  // Without an OK button Help moves 98 pixels to the right, from 260 to 358, and Cancel reads
  // Close. Quick settings bring OK back even when read-only. A missing Cancel button does not move
  // Help.
  const Case cases[] = {
      {"plain", 0, true, "OK", true, "Cancel", 260, true},
      {"read-only", EditOptionBit(tprop_ShowDisabled), false, "OK", true, "Close", 358, true},
      {"read-only quick", EditOptionBit(tprop_ShowDisabled) | EditOptionBit(trpop_QuickSettings), true, "OK", true,
       "Cancel", 260, true},
      {"save", EditOptionBit(tprop_ShowSaveButton), true, "Save", true, "Cancel", 260, true},
      {"no backup", EditOptionBit(trpop_EditWithoutBackup), false, "OK", true, "Close", 358, true},
      {"no top", EditOptionBit(trpop_RemoveTopPanel), true, "OK", true, "Cancel", 260, false},
      {"no cancel", EditOptionBit(trpop_NoCancelButton), true, "OK", false, "Cancel", 260, true},
  };
  // Without a help identifier the Help button is hidden, and its position could not be checked.
  root->SetHelpClassID(12);
  for (const Case& c : cases) {
    Edit(c.options, [&](TDlg_TGProp& d) {
      EXPECT_EQ(Shown(d.ButtonOK), c.ok) << c.name;
      EXPECT_EQ(d.ButtonOK->text(), QString::fromLatin1(c.okCaption)) << c.name;
      EXPECT_EQ(Shown(d.ButtonCancel), c.cancel) << c.name;
      EXPECT_EQ(d.ButtonCancel->text(), QString::fromLatin1(c.cancelCaption)) << c.name;
      EXPECT_TRUE(Shown(d.ButtonHelp)) << c.name;
      EXPECT_EQ(d.ButtonHelp->x(), c.helpLeft) << c.name;
      EXPECT_EQ(Shown(d.TopPanel), c.top) << c.name;
      // The header names the edited object (its user class name, as the caption does).
      EXPECT_EQ(d.LBProps->text(), QStringLiteral("Properties: list"));
      return Close(d);
    });
  }
}

TEST_F(PropertyDialogTest, SizeCaptionAndHelp) {
  Edit(0, [](TDlg_TGProp& d) {
    EXPECT_EQ(d.size(), QSize(553, 436));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("list"));  // the user class name
    EXPECT_FALSE(Shown(d.ButtonHelp));                  // help identifier -1
    EXPECT_EQ(d.pos(), QPoint(100, 100));
    return Close(d);
  });
  Edit(0, [](TDlg_TGProp& d) {
    EXPECT_EQ(d.size(), QSize(400, 300));
    return Close(d);
  }, nullptr, 400);
}

TEST_F(PropertyDialogTest, CancelRestoresEveryValueAndChild) {
  // A separate copy taken before the edits, against which the restored object is compared at the
  // end.
  const TQuarloPtr<TG_Quarlo> before = root->CreateCopy();
  const bool ok = Edit(0, [&](TDlg_TGProp& d) {
    // The frame of node b is shown; the user renames b there.
    RunPostedEvents();
    TTestNodeFrame* frame = nullptr;
    // Several nodes may have a frame, so the right one is found by the object it edits.
    for (TTestNodeFrame* f : d.findChildren<TTestNodeFrame*>())
      if (f->GetPropertyClassObject() == Node(1)) frame = f;
    EXPECT_NE(frame, nullptr);
    // The fatal ASSERT macros need a function returning void, and this lambda returns the dialog
    // result, so a missing frame is guarded against by hand.
    if (frame) {
      EXPECT_FALSE(frame->InSetup());
      // Selecting first lets the typed text replace the old name instead of adding to it.
      frame->EDName->selectAll();
      TypeText(frame->EDName, QStringLiteral("renamed"));
    }
    // The typed name is in the node before any button is pressed, so Cancel has something to undo.
    EXPECT_EQ(Node(1)->GetPVString(1), QStringLiteral("renamed"));
    // Changes elsewhere in the object: a new child and a number.
    AddUiNode(root.get(), QStringLiteral("d"));
    Node(0)->SetPVInt32(3, 77);
    return Close(d);
  }, Node(1));
  EXPECT_FALSE(ok);
  EXPECT_EQ(UiNames(root.get()), QStringList({"a", "b", "c"}));
  EXPECT_EQ(Node(0)->GetPVInt32(3), 0);
  EXPECT_TRUE(root->Compare_ClassIdenticalWith(before.get()));
  // Nothing points into the closed dialog.
  EXPECT_FALSE(root->TreeViewUI_HasConnection());
  for (TG_Object* item : root->Items()) EXPECT_FALSE(item->AsQuarlo()->TreeViewUI_HasConnection());
}

TEST_F(PropertyDialogTest, OKKeepsTheChangesAndAsksNothingWithoutAWarning) {
  const bool ok = Edit(0, [&](TDlg_TGProp& d) {
    AddUiNode(root.get(), QStringLiteral("d"));
    d.ButtonOK->click();
    return d.result();
  });
  EXPECT_TRUE(ok);
  EXPECT_TRUE(dialogs.Messages.isEmpty()) << "a question without a warning";
  EXPECT_EQ(UiNames(root.get()), QStringList({"a", "b", "c", "d"}));
}

TEST_F(PropertyDialogTest, WithoutBackupClosingKeepsTheChanges) {
  const bool ok = Edit(EditOptionBit(trpop_EditWithoutBackup), [&](TDlg_TGProp& d) {
    AddUiNode(root.get(), QStringLiteral("d"));
    return Close(d);
  });
  // The result tells how the dialog was closed, not whether the object changed: it is false here
  // although the new child stays.
  EXPECT_FALSE(ok);
  EXPECT_EQ(UiNames(root.get()), QStringList({"a", "b", "c", "d"}));
}

TEST_F(PropertyDialogTest, ConfirmAbortAsksOnlyAfterAChange) {
  Edit(EditOptionBit(trpop_ConfirmAbort), [&](TDlg_TGProp& d) { return Close(d); });
  EXPECT_TRUE(dialogs.Messages.isEmpty());

  Edit(EditOptionBit(trpop_ConfirmAbort), [&](TDlg_TGProp& d) {
    AddUiNode(root.get(), QStringLiteral("d"));
    // A marker that is neither accepted (1) nor rejected (0). If it is still there after the
    // click, the dialog was not closed.
    d.setResult(-1);
    dialogs.MessageAnswers = {mrNo};
    d.ButtonCancel->click();
    EXPECT_EQ(d.result(), -1);  // No: the dialog stays open
    dialogs.MessageAnswers = {mrYes};
    d.ButtonCancel->click();
    return d.result();
  });
  ASSERT_EQ(dialogs.Messages.size(), 2);
  EXPECT_EQ(dialogs.Messages[0].Text, ResStr(8318));
  EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(1732));
  EXPECT_EQ(dialogs.Messages[0].DefaultResult(), mrYes);
  // Yes confirmed the abort, so the added child is gone again.
  EXPECT_EQ(UiNames(root.get()), QStringList({"a", "b", "c"}));
}

TEST_F(PropertyDialogTest, ClassWarningYesKeepsEditing) {
  TGClass_WarnList::Warn = true;
  const bool ok = Edit(0, [&](TDlg_TGProp& d) {
    d.setResult(-1);
    // The warning asks whether to keep editing, so Yes leaves the dialog open and No lets OK go
    // through.
    dialogs.MessageAnswers = {mrYes};
    d.ButtonOK->click();
    EXPECT_EQ(d.result(), -1);
    dialogs.MessageAnswers = {mrNo};
    d.ButtonOK->click();
    return d.result();
  });
  EXPECT_TRUE(ok);
  ASSERT_EQ(dialogs.Messages.size(), 2);
  EXPECT_EQ(dialogs.Messages[0].Caption, QStringLiteral("Check"));
  EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("Keep editing?"));
  EXPECT_EQ(dialogs.Messages[0].DlgType, mtWarning);
  EXPECT_EQ(dialogs.Messages[0].DefaultResult(), mrYes);
}

TEST_F(PropertyDialogTest, Picture) {
  root->SetHelpClassID(3);
  Edit(0, [](TDlg_TGProp& d) {
    d.show();
    // Lets the pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("property_dialog")).isEmpty());
    return Close(d);
  }, Node(1));
}
