// The column definition frames of a report loaded from its saved form: manual or automatic
// columns, the fixed width in tenths, the table's place that
// posts only when it changes, and the automatic definition's headings and formats.
#include <gtest/gtest.h>

#include "ReportFrameTestSupport.h"
#include "base/FormatSettings.h"
#include "frames/pages/FRM_ReportColsDef.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"

using namespace report_frames_test;

namespace {

// Runs the column definition of the loaded report through its frames. Def() asks the report anew
// on each call, so it reads what a frame has just written, and Frame() builds a frame that posts
// its change codes to Host. A test sets the definition first, since the frame takes its state from
// it when it is built.
class ReportColsDefFrames : public ReportFrameTest {
 protected:
  TGClass_ReportColsDef* Def() const { return Report()->ReportColsDef(); }
  std::unique_ptr<TGFRM_ReportColsDef> Frame() {
    return MakeReportFrame<TGFRM_ReportColsDef>(Def(), "TGFRM_ReportColsDef", Host);
  }
};

TEST_F(ReportColsDefFrames, ManualAndAutomaticColumnsSwapTheDefinitionsChild) {
  // Sets a known start, so that both clicks below are real changes and give exactly two codes.
  Def()->SetColumDefinitionType(rcdft_Manually);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RB_Man->isChecked());
  frame->RB_Data->click();
  EXPECT_EQ(Def()->ColumDefinitionType(), rcdft_DataSource);
  frame->RB_Man->click();
  EXPECT_EQ(Def()->ColumDefinitionType(), rcdft_Manually);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
}

TEST_F(ReportColsDefFrames, AnAlignmentButtonAlreadyDownPostsNothing) {
  Def()->SetReportHorizontalAlign(rha_Center);
  Def()->SetReportVerticalAlign(rva_Bottom);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->btn_AlignCenterHorizontal->isChecked());
  EXPECT_TRUE(frame->btn_AlignBottom->isChecked());
  // Both buttons were down when the frame was built, so these clicks change nothing and must not
  // post.
  frame->btn_AlignCenterHorizontal->click();
  frame->btn_AlignBottom->click();
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->btn_AlignRight->click();
  EXPECT_EQ(Def()->ReportHorizontalAlign(), rha_Right);
  EXPECT_FALSE(frame->btn_AlignCenterHorizontal->isChecked());
  frame->btn_AlignTop->click();
  EXPECT_EQ(Def()->ReportVerticalAlign(), rva_Top);
  // The two directions are independent: moving the table to the top leaves it at the right. Within
  // one direction the buttons exclude each other, as the released centre button shows.
  EXPECT_EQ(Def()->ReportHorizontalAlign(), rha_Right);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202}));
}

TEST_F(ReportColsDefFrames, FixedWidthInTenthsDisabledWhileNotFixed) {
  Def()->SetUseReportWidthFixed(false);
  // Stored while the fixed width is off: filling the disabled edit must leave this 1000 as it is.
  Def()->SetReportWidthFixed(1000);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->tbx_ReportWidthFixed->isEnabled());
  EXPECT_EQ(Def()->ReportWidthFixed(), 1000);
  frame->cbx_UseReportWidthFixed->click();
  EXPECT_TRUE(Def()->UseReportWidthFixed());
  EXPECT_TRUE(frame->tbx_ReportWidthFixed->isEnabled());
  struct TCase {
    const char* Typed;
    qint32 Stored;
  };
  // Typed values are multiplied by ten and held between 10 and 5000: 180.5 gives 1805, 180.25
  // gives 1802 as the half tenth is not rounded up, 9999 stops at 5000 and 0 is raised to 10.
  for (const TCase& c : {TCase{"180.5", 1805}, TCase{"180.25", 1802}, TCase{"9999", 5000}, TCase{"0", 10}}) {
    SCOPED_TRACE(c.Typed);
    Type(frame->tbx_ReportWidthFixed, Localized(c.Typed));
    EXPECT_EQ(Def()->ReportWidthFixed(), c.Stored);
  }
  // The code posted depends on footer lines: 203 with them, 202 without. The five 203 below, one
  // for the switch and four for the widths, need this to hold.
  ASSERT_TRUE(Report()->HasFooters()) << "the saved report has footer lines";
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203, 203}));
  Host.Clear();
  // Empties both footers while the frame stays open, so the 202 codes that follow show that the
  // choice is made at the time of the change, not when the frame was built. Each AtFree(0)
  // shortens the list, hence the loop on the count.
  for (TGClass_ReportFooter* f : {Report()->ReportTopFooter(), Report()->ReportBottomFooter()})
    while (f->FooterLines()->Count() > 0) f->FooterLines()->AtFree(0);
  Type(frame->tbx_ReportWidthFixed, QStringLiteral("20"));
  frame->cbx_UseReportWidthFixed->click();
  EXPECT_FALSE(frame->tbx_ReportWidthFixed->isEnabled());
  EXPECT_EQ(Def()->ReportWidthFixed(), 200) << "switching the fixed width off keeps the width";
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202})) << "without footer lines";
}

TEST_F(ReportColsDefFrames, AutomaticDefinitionStoresFormatsAsTypedAndKeepsTheTableNameSwitch) {
  TGClass_ReportColsAutoDef* a = Def()->ReportColsAutoDef();
  a->SetAutoDefHeaderType(rpcadh_Short);
  // Switched on first, to show that the long headings only disable the check box and do not clear
  // the stored switch.
  a->SetRemoveTableNames(true);
  auto frame = MakeReportFrame<TGFRM_ReportColsAutoDef>(a, "TGFRM_ReportColsAutoDef", Host);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->CBRemobeTableNames->isEnabled());
  frame->RBLong->click();
  EXPECT_EQ(a->AutoDefHeaderType(), rpcadh_Long);
  EXPECT_FALSE(frame->CBRemobeTableNames->isEnabled());
  EXPECT_TRUE(a->RemoveTableNames());
  struct TCase {
    TQuarloEdit* Edit;
    // Reads the matching format back from the definition, so that one loop serves all four edits.
    std::function<QString()> Stored;
  };
  for (const TCase& c : {TCase{frame->EDText, [a] { return a->StringFormat(); }},
                         TCase{frame->EDZahl, [a] { return a->NumericFormat(); }},
                         TCase{frame->EDDate, [a] { return a->DateFormat(); }},
                         TCase{frame->EDDateTime, [a] { return a->DateTimeFormat(); }}}) {
    SCOPED_TRACE(c.Edit->objectName().toStdString());
    // Blanks at the ends, blanks alone and an empty text must all come back untrimmed. QString
    // compares null and empty as equal, so the last case does not tell those two apart.
    for (const QString& typed : {QStringLiteral(" :F2 "), QStringLiteral("  "), QString()}) {
      c.Edit->setText(typed);
      EXPECT_EQ(c.Stored(), typed);
    }
  }
}

}  // namespace
