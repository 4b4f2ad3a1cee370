// The mask choice dialog: one row per mask line (name and descriptor), the mask last used
// selected, OK only with a row, the descriptor handed back; the input category shown above
// the list when there is one.
#include <gtest/gtest.h>

#include <functional>

#include "base/StringList.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/DLG_SelectInputMask.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"
#include "ui/UiTestSupport.h"
#include "support/DialogButtons.h"

namespace {

// Holds the mask lines and runs the dialog on them, with the caption fixed to "General data".
class SelectInputMaskDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
    // Four forms of a line: a name with a descriptor, a name containing a comma, a descriptor
    // without a name, and a line without brackets. Their order is the order of the rows, and the
    // tests address rows by number.
    for (const char* line : {"Boreholes general [BH_GEN]", "Boreholes, short form [BH_SHORT]", "[BARE]", "NOBRACKETS"})
      Lines.Add(QLatin1String(line));
  }
  void TearDown() override { SetQuarloModalRunner(nullptr); }
  // Runs the dialog with Drive acting in it; the result and the descriptor handed back.
  bool Run(const QString& Category, const QString& Current, const std::function<void(TDlg_SelectInputMask&)>& Drive,
           QString& Descriptor) {
    // The references stay valid because the runner is called within Run; TearDown removes it
    // before the next test.
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dialog = dynamic_cast<TDlg_SelectInputMask&>(d);
      dialog.show();
      Drive(dialog);
      // If Drive leaves the dialog open it is cancelled here, so Run answers false and an empty
      // descriptor.
      if (dialog.isVisible()) ClickCancel(dialog);  // the user closes it
      return dialog.result();
    });
    // Cancel must clear this text; an empty start value could not show that.
    Descriptor = QStringLiteral("must be overwritten");
    return ExecuteSelectInputMaskDialog(Lines, QStringLiteral("General data"), Category, Current, Descriptor);
  }
  TStringList Lines;
};

TEST_F(SelectInputMaskDialog, RowsNamesAndDescriptorsWithTheLastMaskSelected) {
  QString descriptor;
  // "bh_short" is given in lower case. It must select row 1 and come back as BH_SHORT, the
  // spelling of the line and not that of the caller.
  EXPECT_TRUE(Run(QString(), QStringLiteral("bh_short"), [](TDlg_SelectInputMask& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("General data"));
    // An empty category hides the label although the dialog itself is shown.
    EXPECT_FALSE(d.LB_InputCategory->isVisible());
    const struct {
      const char *name, *descriptor;
    } rows[] = {{"Boreholes general", "BH_GEN"},
                {"Boreholes, short form", "BH_SHORT"},
                {"BARE", "BARE"},               // no name: the descriptor shows
                {"NOBRACKETS", "NOBRACKETS"}};  // no brackets: the line is the descriptor
    // Stops before rows are read that might not exist; the loop below relies on four.
    ASSERT_EQ(d.ListView->Count(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(d.ListView->Item(i)->text(0), QLatin1String(rows[i].name)) << i;
      EXPECT_EQ(d.ListView->Item(i)->text(1), QLatin1String(rows[i].descriptor)) << i;
    }
    EXPECT_EQ(d.SelectedDescriptor(), QStringLiteral("BH_SHORT")) << "the last mask, without regard to case";
    EXPECT_TRUE(d.ButtonOk->isEnabled());
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("DLG_SelectInputMask")).isEmpty());
    d.ButtonOk->click();
  }, descriptor));
  EXPECT_EQ(descriptor, QStringLiteral("BH_SHORT"));
}

TEST_F(SelectInputMaskDialog, OKNeedsARowAndCancelHandsBackNothing) {
  QString descriptor;
  EXPECT_FALSE(Run(QString(), QStringLiteral("GONE"), [](TDlg_SelectInputMask& d) {
    // GONE occurs in no line, so there is no fallback to the first row and OK starts disabled.
    EXPECT_TRUE(d.SelectedDescriptor().isEmpty()) << "a last mask not in the list selects nothing";
    EXPECT_FALSE(d.ButtonOk->isEnabled());
    d.ButtonOk->click();
    EXPECT_TRUE(d.isVisible()) << "OK without a row does not close";
    // Selecting by code is enough to enable OK; no mouse click is involved.
    d.ListView->Item(0)->setSelected(true);
    EXPECT_TRUE(d.ButtonOk->isEnabled());
    d.ButtonCancel->click();
  }, descriptor));
  // Row 0 was selected when Cancel was pressed, yet its descriptor must not come through.
  EXPECT_TRUE(descriptor.isEmpty());

  EXPECT_TRUE(Run(QString(), QString(), [](TDlg_SelectInputMask& d) {
    // The signal in the next line is emitted by hand and selects nothing itself, unlike a real
    // double-click, so the row is selected first.
    d.ListView->Item(2)->setSelected(true);
    emit d.ListView->itemDoubleClicked(d.ListView->Item(2), 0);
  }, descriptor));
  // Row 2 is the line "[BARE]"; the descriptor comes back without its brackets.
  EXPECT_EQ(descriptor, QStringLiteral("BARE")) << "a double click chooses";
}

TEST_F(SelectInputMaskDialog, TheInputCategoryShowsAboveTheList) {
  QString descriptor;
  Run(QStringLiteral("Drilling, first visit"), QString(), [](TDlg_SelectInputMask& d) {
    // Holds only because Run has already shown the dialog; a label in a hidden window is not
    // visible.
    EXPECT_TRUE(d.LB_InputCategory->isVisible());
    EXPECT_EQ(d.LB_InputCategory->text(), QStringLiteral("Drilling, first visit"));
    // The two rectangles are relative to their parents, so the comparison means something only
    // while label and list share one.
    EXPECT_LT(d.LB_InputCategory->geometry().bottom(), d.ListView->geometry().top());
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("DLG_SelectInputMask_Category")).isEmpty());
  }, descriptor);
}

}  // namespace
