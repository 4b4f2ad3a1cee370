// The footer frames of a report loaded from its saved form: the one-based grouping column, the
// row type with its formula note, the probability alpha list and the name through its dialog.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ReportFrameTestSupport.h"
#include "support/FocusEntryTesting.h"
#include "base/Quarlo.Dialogs.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_ReportFooter.h"
#include "graphics/reportmodel/TG_ReportFooter.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

#include <cmath>

using namespace report_frames_test;

namespace {

// Fixture for the footer frames. The tests share the report of the base fixture, and Host gathers
// the change codes the frames post, so a test can compare the whole list of codes at its end.
class ReportFooterFrames : public ReportFrameTest {
 protected:
  TGClass_ReportFooter* Footer() const { return Report()->ReportBottomFooter(); }
  // Adds a line only when the footer has none, so a report saved without footer lines still gives
  // a line. Repeated calls return the same first line, which lets a test set a value here and read
  // it back after the frame has stored into it.
  TGClass_ReportFooterLine* Line() {
    if (Footer()->FooterLines()->Lines().isEmpty()) Footer()->FooterLines()->AddLine();
    return Footer()->FooterLines()->Lines().first();
  }
  std::unique_ptr<TGFRM_ReportFooterLine> LineFrame() {
    return MakeReportFrame<TGFRM_ReportFooterLine>(Line(), "TGFRM_ReportFooterLine", Host);
  }
};

TEST_F(ReportFooterFrames, TheGroupingColumnIsShownOneBasedAndDisabledWhileNotGrouping) {
  Footer()->SetGroupRecords(false);
  Footer()->SetGroupColumn(0);
  auto frame = MakeReportFrame<TGFRM_ReportFooter>(Footer(), "TGFRM_ReportFooter", Host);
  ASSERT_TRUE(frame);
  // The stored column counts from zero and the spin from one: stored 0 shows as 1, and 3 typed
  // below is stored as 2.
  EXPECT_EQ(frame->EDGroupCol->IntValue(), 1);
  EXPECT_FALSE(frame->EDGroupCol->isEnabled());
  frame->CBGroup->click();
  EXPECT_TRUE(frame->EDGroupCol->isEnabled());
  Type(frame->EDGroupCol, QStringLiteral("3"));
  EXPECT_EQ(Footer()->GroupColumn(), 2);
  Type(frame->EDGroupCol, QStringLiteral("999"));
  EXPECT_EQ(Footer()->GroupColumn(), 254) << "held at the spin's 255";
  frame->CBGroup->click();
  EXPECT_FALSE(frame->EDGroupCol->isEnabled());
  EXPECT_EQ(Footer()->GroupColumn(), 254);
  // Two typings and two clicks give four codes; the entry held at the limit posts one like the
  // others.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203}));
}

TEST_F(ReportFooterFrames, AStoredAlphaSelectsItsEntryOrNone) {
  struct TCase {
    double Stored;
    int Index;
  };
  // A value is selected only if the list holds it: 0.93 lies between entries and gives -1, not its
  // nearest neighbour.
  for (const TCase& c : {TCase{0.9, 1}, TCase{0.93, -1}, TCase{0.975, 3}, TCase{0.85, 0}}) {
    SCOPED_TRACE(c.Stored);
    Line()->SetProbability_Alpha(c.Stored);
    auto frame = LineFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->CBAlpha->currentIndex(), c.Index);
  }
  auto frame = LineFrame();
  frame->CBAlpha->setCurrentIndex(4);
  // QComboBox emits activated only for a user's choice, so the test emits it by hand after moving
  // the index. The single 203 at the end shows that the move and the signal together post once and
  // that the fillings in the loop posted nothing.
  emit frame->CBAlpha->activated(4);
  EXPECT_DOUBLE_EQ(Line()->Probability_Alpha(), 0.98);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

TEST_F(ReportFooterFrames, TheRowTypeShowsItsFormulaNote) {
  auto frame = LineFrame();
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->CBType->count(), 13);
  struct TCase {
    int Index;
    const char* Note;
  };
  // Type 12 stands last because the line count after the loop reads the label this pass leaves
  // behind.
  for (const TCase& c : {TCase{6, ""}, TCase{8, "-"}, TCase{5, "Xn = (1 / n) * SUM (Xi)"}, TCase{0, "-"},
                         TCase{12, "X = Xn / Yg\r\n[GOST 20522-96 (8)]"}}) {
    SCOPED_TRACE(c.Index);
    frame->CBType->setCurrentIndex(c.Index);
    emit frame->CBType->activated(c.Index);
    EXPECT_EQ(int(Line()->FooterLineType()), c.Index);
    // The standard's name in the note comes from the string resources, so the expected text gets
    // the same replacement.
    EXPECT_EQ(frame->LBH->text(), QString::fromUtf8(c.Note).replace(QLatin1String("GOST 20522-96"), ResStr(4341)));
  }
  EXPECT_EQ(frame->LBH->text().count(QLatin1String("\r\n")), 1) << "two lines";
  EXPECT_EQ(Host.Codes().size(), 5);
}

TEST_F(ReportFooterFrames, TheNameComesThroughItsDialogAndTheSpinsStore) {
  Line()->SetFooterLineName(QStringLiteral("Mean"));
  auto frame = LineFrame();
  ASSERT_TRUE(frame);
  int shown = 0;
  // The handler has to be in place before EDNameEnter, because it is what fills in and closes the
  // dialog during that call.
  TModalAnswer answer([&](QDialog& d) {
    ++shown;
    auto* edit = d.findChild<QLineEdit*>();
    EXPECT_NE(edit, nullptr);
    if (edit) {
      EXPECT_EQ(edit->text(), QStringLiteral("Mean"));
      edit->setText(QStringLiteral("Average  "));
    }
    ClickOK(d);
    return d.result();
  });
  frame->EDNameEnter();
  EXPECT_EQ(shown, 1);
  // The trailing blanks are cut: "Average  " is stored as "Average".
  EXPECT_EQ(Line()->FooterLineName(), QStringLiteral("Average"));
  // A typed 9 arrives as 8 decimals, while the join count below is stored as typed.
  Type(frame->EdDec, QStringLiteral("9"));
  EXPECT_EQ(Line()->Decimals(), 8);
  Type(frame->EDJoinCell, QStringLiteral("3"));
  EXPECT_EQ(Line()->CellJoin(), 3);
  // The starting state comes from the saved report, so the test checks the flip and not a fixed
  // value.
  const bool conf = Line()->UseConfidenceInterval();
  frame->CBConfidence->click();
  EXPECT_EQ(Line()->UseConfidenceInterval(), !conf);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203}));
}

// Clicking or tabbing into the name opens the text dialog, after the focus event; the focus
// coming back to the name from the closed dialog (or any other program move) opens none, so
// the dialog does not open itself again each time it closes.
TEST_F(ReportFooterFrames, EnteringTheNameOpensTheDialogOnlyOnTheUsersMove) {
  Line()->SetFooterLineName(QStringLiteral("Mean"));
  auto frame = LineFrame();
  ASSERT_TRUE(frame);
  quarlo_test::ExpectDialogOnUsersFocusOnly(frame->EDName);
  // The focus moves and the dialogs they open must leave the name and the list of codes untouched.
  EXPECT_EQ(Line()->FooterLineName(), QStringLiteral("Mean"));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

}  // namespace
