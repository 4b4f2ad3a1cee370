// The cell design and column-heading frames of a report loaded from its saved form: the
// change codes, the kinds of condition with the controls they enable, the condition through
// the macro editor (trimmed on OK, kept on Cancel) and the heading switches.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ReportFrameTestSupport.h"
#include "support/FocusEntryTesting.h"
#include "base/Quarlo.Dialogs.h"
#include "frames/pages/FRM_GReportCellDesign.h"
#include "graphics/reportmodel/TG_ReportCells.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace report_frames_test;

namespace {

// Gives the tests the first cell design of the report's first column, adding a column or a design
// where the loaded report has none. Frames are built over Design and post their change codes to
// Host, so a test puts its values into Design first and then builds the frame that shows them. A
// null Design is a fatal failure in SetUp, after which GoogleTest does not run the test body.
class ReportCellDesignFrames : public ReportFrameTest {
 protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    TGClass_ReportCols* cols = Report()->ReportCols();
    if (cols->ColumnCount() == 0) cols->AddColumn();
    TGClass_GReportCellDesigns* designs = cols->Column(0)->CellDesigns();
    Design = designs->Count() > 0 ? QuarloDynCast<TGClass_GReportCellDesign>(designs->At(0)) : designs->AddDesign();
    ASSERT_NE(Design, nullptr);
  }
  std::unique_ptr<TGFRM_GReportCellDesign> Frame() {
    return MakeReportFrame<TGFRM_GReportCellDesign>(Design, "TGFRM_GReportCellDesign", Host);
  }
  TGClass_GReportCellDesign* Design = nullptr;
};

// Runs through the stored kinds of condition with a new frame for each, then clicks and types in
// one last frame to see what is written back.
TEST_F(ReportCellDesignFrames, TheKindOfConditionEnablesItsControlsAndOtherValuesShowTheConfidence) {
  struct TCase {
    quint8 Stored;
    const char* Checked;
    bool Memo, Format;
  };
  // The byte 7 has no kind of its own: it shows as RBCondConf, just as 2 does, yet must still read
  // back as 7. Only kind 1 enables both the memo and the format buttons.
  for (const TCase& c : {TCase{0, "RBConditionRecord", true, false}, TCase{1, "RBCondResult", true, true},
                         TCase{2, "RBCondConf", false, false}, TCase{7, "RBCondConf", false, false}}) {
    SCOPED_TRACE(int(c.Stored));
    // Writes the kind as a plain byte, so that a number such as 7 can be stored too.
    Design->SetPVByte(2, c.Stored);
    Design->SetCondition(QStringLiteral("$Z$>1"));
    auto frame = Frame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->findChild<QRadioButton*>(QLatin1String(c.Checked))->isChecked());
    EXPECT_EQ(frame->TextMemo->isEnabled(), c.Memo);
    EXPECT_EQ(frame->RBDate->isEnabled(), c.Format);
    EXPECT_EQ(frame->TextMemo->toPlainText(), QStringLiteral("$Z$>1")) << "the stored macro is kept";
    EXPECT_EQ(Design->GetPVByte(2), c.Stored) << "filling writes nothing";
  }
  // The design still holds 7 from the last case, so RBDate starts disabled here. The kind is
  // therefore clicked before the format: click() does nothing on a disabled Qt button.
  auto frame = Frame();
  frame->RBCondResult->click();
  EXPECT_EQ(Design->CellConditionType(), tcd_resultcondition);
  frame->RBTimeStamp->click();
  EXPECT_EQ(Design->CellTextFormat(), 8);
  frame->EDName->setText(QStringLiteral("High  "));
  EXPECT_EQ(Design->CellDesignName(), QStringLiteral("High"));
  // The list is exact: one 203 for the kind, one 203 for the format, then a single 293 for the
  // name, whose trailing blanks are dropped.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 293}));
}

TEST_F(ReportCellDesignFrames, TheEditorsConditionComesBackTrimmedAndCancelKeepsTheStoredOne) {
  Design->SetCellConditionType(tcd_recordcondition);
  Design->SetCondition(QStringLiteral("$A$=1"));
  auto frame = Frame();
  ASSERT_TRUE(frame);
  struct TCase {
    bool Ok;
    const char* Stored;
  };
  // Cancel has to come first. OK overwrites the stored condition, and a Cancel after it would no
  // longer find "$A$=1".
  for (const TCase& c : {TCase{false, "$A$=1"}, TCase{true, "$ZCOORDE$>100"}}) {
    SCOPED_TRACE(c.Ok);
    int shown = 0;
    // Answers the dialog that opens while this object is in scope. The count shows that one call
    // opens one editor.
    TModalAnswer answer([&](QDialog& d) {
      ++shown;
      // A cast to a reference throws std::bad_cast when some other dialog opens, so a wrong dialog
      // cannot pass unnoticed.
      auto& dlg = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
      dlg.Makro->setPlainText(QStringLiteral("  $ZCOORDE$>100 "));
      if (c.Ok) ClickOK(dlg);
      else ClickCancel(d);
      return d.result();
    });
    // Called directly, without a focus event, so the dialog has been answered by the time the call
    // returns.
    frame->TextMemoEnter();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Design->Condition(), QLatin1String(c.Stored));
    EXPECT_EQ(frame->TextMemo->toPlainText(), QLatin1String(c.Stored));
    EXPECT_EQ(Host.Codes(), c.Ok ? QList<qint64>{203} : QList<qint64>{});
    // The host outlives the pass, so its codes are dropped here to let the next case see only its
    // own.
    Host.Clear();
  }
}

// Clicking or tabbing into the condition opens the macro editor, after the focus event; the
// focus coming back to the memo from the closed editor (or any other program move) opens none,
// so the editor does not open itself again when it closes over the memo.
TEST_F(ReportCellDesignFrames, EnteringTheConditionOpensTheEditorOnlyOnTheUsersMove) {
  Design->SetCellConditionType(tcd_recordcondition);
  Design->SetCondition(QStringLiteral("$A$=1"));
  auto frame = Frame();
  ASSERT_TRUE(frame);
  // Every editor opened here is cancelled, which is why the condition and the empty code list
  // below must be unchanged.
  quarlo_test::ExpectDialogOnUsersFocusOnly(frame->TextMemo, [](QDialog& d) {
    EXPECT_NE(dynamic_cast<TGFRM_DLG_EditMakro*>(&d), nullptr);
    return ClickCancel(d);
  });
  EXPECT_EQ(Design->Condition(), QStringLiteral("$A$=1"));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(ReportCellDesignFrames, TheHeadingSwitchesPost202AndDisableNothing) {
  TGClass_GReportHeader* h = Report()->ReportHeader();
  auto frame = MakeReportFrame<TGFRM_GReportHeader>(h, "TGFRM_GReportHeader", Host);
  ASSERT_TRUE(frame);
  // The values come from the loaded report, so they are read before the clicks and the checks ask
  // for their opposite instead of a fixed state.
  const bool draw = h->DrawHeader(), repeat = h->RepeatHeader(), empty = h->HeaderWithoutData();
  frame->CBDraw->click();
  frame->CBRepeat->click();
  frame->CBWithoutData->click();
  EXPECT_EQ(h->DrawHeader(), !draw);
  EXPECT_EQ(h->RepeatHeader(), !repeat);
  EXPECT_EQ(h->HeaderWithoutData(), !empty);
  EXPECT_TRUE(frame->CBRepeat->isEnabled());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 202}));
}

}  // namespace
