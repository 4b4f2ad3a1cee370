/*
 * Checks the name input dialog and the duplicate record dialog by calling their entry functions
 * while a modal runner plays the user. For names, the runner types a list of texts and presses OK
 * after each until the dialog accepts, and a fake message service collects the warnings raised on
 * the way. The tests then compare the result, the in-out name, the changed flag and the collected
 * messages. The duplicate record tests install runners of their own and reuse just the set-up.
 */
#include <gtest/gtest.h>

#include <QGroupBox>

#include "base/FakeDialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/DLG_InputName.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"
#include "ui/UiTestSupport.h"

namespace {

// String resource number passed as the caption; in English it must read "Search for".
constexpr quint16 kSearchFor = 1693;

class InputNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
  }
  // Removes the runner, which holds a pointer to this fixture and must not be called after the
  // fixture is gone.
  void TearDown() override { SetQuarloModalRunner(nullptr); }

  // Types each text in turn and presses OK, as long as the dialog stays open; the answer is
  // the dialog's result. Records what the edit showed when the dialog opened.
  void TypeAndConfirm(QStringList texts, const QString& picture = QString()) {
    // The texts and the picture name are copied, since the runner is called after this method has
    // returned. The fixture itself is reached through this.
    SetQuarloModalRunner([this, texts, picture](QDialog& d) {
      auto& dialog = dynamic_cast<TDlgGetName&>(d);
      // Read before anything is typed, because setText below replaces both the text and the
      // selection.
      shownText = dialog.ED_Name->text();
      shownSelected = dialog.ED_Name->selectedText();
      maxLength = dialog.ED_Name->maxLength();
      caption = dialog.windowTitle();
      if (!picture.isEmpty()) SaveTestPicture(dialog, picture);
      for (const QString& text : texts) {
        // A null string stands for Cancel, an empty one for "clear the field and press OK". Hence
        // QString() and QString("") in the cases are not interchangeable.
        if (text.isNull()) {
          dialog.ButtonCancel->click();
          break;
        }
        dialog.ED_Name->setText(text);
        dialog.ButtonOK->click();
        // A refused name leaves the dialog open and the next text is tried. Once accepted, further
        // texts must not go into a closed dialog.
        if (dialog.result() == QDialog::Accepted) break;
      }
      return dialog.result();
    });
  }

  // Receives the warnings in place of real message boxes, which would wait for a user.
  TFakeDialogs dialogs;
  QString shownText, shownSelected, caption;
  int maxLength = 0;
};

TEST_F(InputNameTest, ShowsTheNameSelectedWithCaptionAndLength) {
  TypeAndConfirm({QStringLiteral("old")}, QStringLiteral("DLG_InputName"));
  QString name = QStringLiteral("old");
  // OK on an unchanged name still answers true; whether the name changed is reported by the longer
  // entry function only.
  EXPECT_TRUE(ExecuteInputNameDialogSimple(kSearchFor, name, false, false, 255));
  EXPECT_EQ(shownText, QStringLiteral("old"));
  EXPECT_EQ(shownSelected, QStringLiteral("old"));
  EXPECT_EQ(caption, QStringLiteral("Search for"));
  EXPECT_EQ(maxLength, 255);
}

// One row of the table: the options of the call, what the user types, and what must come out.
struct NameCase {
  const char* what;
  bool required, getNewName;
  QStringList typed;  // typed in turn; OK after each while the dialog stays open
  bool accepted;
  const char* nameAfter;
  // Counts only when the dialog is accepted; otherwise the flag must keep its earlier value.
  bool changed;
  // In order of appearance: 1643 for a missing name, 1644 for a name already in the list.
  QList<int> messages;  // message texts shown, by number
};

TEST_F(InputNameTest, ChecksOfTheEnteredName) {
  const QString kRequired = QStringLiteral("A name must be entered.");
  const QString kExists = QStringLiteral("This name already exists.");
  // Each case starts from the name "old". In "blank required name refused" the empty text raises
  // 1643 and keeps the dialog open, then "x" is accepted, which leaves one message and the name
  // "x".
  const NameCase cases[] = {
      {"new name is taken, trailing blanks dropped", false, false, {QStringLiteral("fresh  ")}, true, "fresh", true, {}},
      {"blank required name refused", true, false, {QString(""), QStringLiteral("x")}, true, "x", true, {1643}},
      {"only blanks counts as blank", true, false, {QStringLiteral("   "), QString()}, false, "old", false, {1643}},
      {"blank allowed when not required", false, false, {QString("")}, true, "", true, {}},
      {"duplicate refused", false, false, {QStringLiteral("taken"), QStringLiteral("other")}, true, "other", true,
       {1644}},
      {"unchanged name closes without duplicate check", false, false, {QStringLiteral("old")}, true, "old", false, {}},
      {"unchanged listed name refused when a new one is asked", false, true, {QStringLiteral("old"), QString()},
       false, "old", false, {1644}},
      {"duplicate check is exact", false, false, {QStringLiteral("TAKEN")}, true, "TAKEN", true, {}},
      {"leading blanks are kept", false, false, {QStringLiteral(" lead")}, true, " lead", true, {}},
  };
  // The starting name is in the list as well, so keeping "old" passes or fails purely by
  // getNewName.
  const TQuarloNameList list({QStringLiteral("old"), QStringLiteral("taken")});
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages pile up across cases, and the count below is meant for one case.
    dialogs.Messages.clear();
    TypeAndConfirm(c.typed);
    QString name = QStringLiteral("old");
    bool changed = !c.changed;  // a value the call must overwrite after OK
    const bool before = changed;
    const bool ok = ExecuteInputNameDialog(kSearchFor, name, &list, c.required, c.getNewName, 40, changed);
    EXPECT_EQ(ok, c.accepted);
    EXPECT_EQ(name, QString::fromUtf8(c.nameAfter));
    // After Cancel the flag must still have the value it went in with.
    EXPECT_EQ(changed, c.accepted ? c.changed : before);
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(dialogs.Messages.size(), c.messages.size());
    for (int i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(dialogs.Messages[i].Text, c.messages[i] == 1643 ? kRequired : kExists);
      EXPECT_EQ(dialogs.Messages[i].Caption, QStringLiteral("Input control"));
      EXPECT_EQ(dialogs.Messages[i].DlgType, mtWarning);
    }
  }
}

TEST_F(InputNameTest, CancelLeavesNameAndFlagUntouched) {
  TypeAndConfirm({QString()});
  QString name = QStringLiteral("keep");
  bool changed = true;
  // Cancel works even with a required name and a null list; neither check may hold the dialog
  // open.
  EXPECT_FALSE(ExecuteInputNameDialog(kSearchFor, name, nullptr, true, true, 40, changed));
  EXPECT_EQ(name, QStringLiteral("keep"));
  EXPECT_TRUE(changed);
}

// Adds nothing; it takes over the set-up and groups the tests under their own name.
class DuplicateRecordTest : public InputNameTest {};

TEST_F(DuplicateRecordTest, DefaultsAndAnswers) {
  struct Case {
    bool next, details;
    // Expected answers: choosing "next" gives asLast false, and include follows the details box.
    bool asLast, include;
  } cases[] = {{false, true, true, true}, {true, false, false, false}};
  for (const Case& c : cases) {
    SetQuarloModalRunner([&c](QDialog& d) {
      auto& dialog = dynamic_cast<TDlg_Edit_DuplicateRecord&>(d);
      EXPECT_TRUE(dialog.RBLast->isChecked());
      EXPECT_TRUE(dialog.CBDetails->isChecked());
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Duplicate record"));
      if (c.next) dialog.RBNext->setChecked(true);
      dialog.CBDetails->setChecked(c.details);
      SaveTestPicture(dialog, QStringLiteral("DLG_DuplicateRecord"));
      dialog.ButtonOK->click();
      return dialog.result();
    });
    // Both start as the opposite of the expected answer, so a value that is not written shows up.
    bool asLast = !c.asLast, include = !c.include;
    EXPECT_TRUE(ExecuteDuplicateRecordDialog(true, asLast, include));
    EXPECT_EQ(asLast, c.asLast);
    EXPECT_EQ(include, c.include);
  }
}

TEST_F(DuplicateRecordTest, WithoutDetailsTheCheckBoxHidesAndTheFormShrinks) {
  // A dialog that is built but not run serves as the measure, as its details box is still in
  // place.
  TDlg_Edit_DuplicateRecord full;
  const int fullHeight = full.height(), fullGroup = full.GB->height();
  // The form loses the height of the box plus a gap of 5: a box 17 high would make both form and
  // group 22 lower.
  const int shrink = full.CBDetails->height() + 5;
  int height = 0, group = 0;
  // Starts as true so that the later check fails if the runner is not called.
  bool shown = true;
  SetQuarloModalRunner([&](QDialog& d) {
    auto& dialog = dynamic_cast<TDlg_Edit_DuplicateRecord&>(d);
    height = dialog.height();
    group = dialog.GB->height();
    // The dialog is not shown here, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the box itself was hidden.
    shown = dialog.CBDetails->isVisibleTo(&dialog);
    SaveTestPicture(dialog, QStringLiteral("DLG_DuplicateRecord_NoDetails"));
    dialog.ButtonCancel->click();
    return dialog.result();
  });
  bool asLast = false, include = false;
  EXPECT_FALSE(ExecuteDuplicateRecordDialog(false, asLast, include));
  EXPECT_FALSE(shown);
  EXPECT_EQ(height, fullHeight - shrink);
  EXPECT_EQ(group, fullGroup - shrink);
  EXPECT_FALSE(asLast);
}

}  // namespace
