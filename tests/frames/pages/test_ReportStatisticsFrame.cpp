// The statistics frame on a report loaded from its saved form: the placeholder of all
// parameters, manual parameters keeping the automatic settings, the multi-object option
// withdrawn by "No summary" (and only shown off while filling), the time classification and
// the data type from the table chooser.
#include <gtest/gtest.h>

#include "ReportFrameTestSupport.h"
#include "base/Quarlo.Dialogs.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_ReportStat.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace report_frames_test;

namespace {

// SetUp gives the report a measurement source before a frame is built. Frame() takes the
// statistics as an argument because one test shows those of a report nested in a multi-object
// frame; the others pass Stat().
class ReportStatisticsFrame : public ReportFrameTest {
 protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    Report()->ReportDataSource()->SetDataSource(QStringLiteral("->SMPREP"));
  }
  std::unique_ptr<TGFRM_ReportStat> Frame(TGClass_ReportStat* Stat) {
    return MakeReportFrame<TGFRM_ReportStat>(Stat, "TGFRM_ReportStat", Host);
  }
  TGClass_ReportStat* Stat() const { return Report()->ReportStat(); }
  // Puts the statistics into automatic mode with data type WAS. An empty Program is the stored
  // form of "all parameters", which the frame shows as its placeholder.
  void Automatic(const char* Program) {
    Stat()->SetParameterSourceType(pms_Auto);
    Stat()->SetDatType(QStringLiteral("WAS"));
    Stat()->SetParameterSource(QString::fromLatin1(Program));
  }
  // Every code posted since the last look is 203, and there is one at least.
  void Expect203() {
    const QList<qint64> codes = Host.Codes();
    EXPECT_FALSE(codes.isEmpty());
    for (qint64 code : codes) EXPECT_EQ(code, 203);
    // Emptied so that the next call sees new codes alone. Otherwise a step that posts nothing
    // would pass on the codes of the step before.
    Host.Clear();
  }
  // A member, so that it lives through the whole test body, including the frame built there. The
  // table chooser test also ties it to Element.
  const TSystemDescription Description;
};

TEST_F(ReportStatisticsFrame, ThePlaceholderStoresAllParametersAndAnEmptySourceSelectsIt) {
  Automatic("");
  auto frame = Frame(Stat());
  ASSERT_TRUE(frame);
  const QString all = u'<' + ResStr(6367) + u'>';
  EXPECT_EQ(frame->AllParamsPlaceHolder, all);
  EXPECT_EQ(ComboItems(*frame->Cbx_Messprogramm), (QStringList{all, QStringLiteral("Anions"), QStringLiteral("Metals")}));
  EXPECT_EQ(frame->Cbx_Messprogramm->currentText(), all);
  // Index 0 is the placeholder, 1 is Anions and 2 is Metals. Choosing 1 stores the entry's text,
  // while going back to 0 stores an empty string and not the caption in angle brackets.
  frame->Cbx_Messprogramm->setCurrentIndex(1);
  EXPECT_EQ(Stat()->ParameterSource(), QStringLiteral("Anions"));
  Expect203();
  frame->Cbx_Messprogramm->setCurrentIndex(0);
  EXPECT_EQ(Stat()->ParameterSource(), QString());
  Expect203();
  // The frame was already filled when it was made, so this second filling must replace the
  // entries: three again, not six. The empty source must also find its way back to index 0.
  frame->SetupEdits();
  EXPECT_EQ(frame->Cbx_Messprogramm->count(), 3) << "each entry once after a second setup";
  EXPECT_EQ(frame->Cbx_Messprogramm->currentIndex(), 0);
}

TEST_F(ReportStatisticsFrame, ManualParametersKeepTheDataTypeAndProgram) {
  Automatic("Metals");
  auto frame = Frame(Stat());
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RB7_Auto->isChecked());
  EXPECT_TRUE(frame->Edit_DatType->isEnabled());
  EXPECT_EQ(frame->Cbx_Messprogramm->currentText(), QStringLiteral("Metals"));
  // Manual mode disables the data type and program fields but leaves their stored values alone.
  // That is why RB7_Auto can show "Metals" again further down without the user choosing it.
  frame->RB6->click();
  EXPECT_EQ(Stat()->ParameterSourceType(), pms_Manuell);
  EXPECT_FALSE(frame->Edit_DatType->isEnabled());
  EXPECT_FALSE(frame->Cbx_Messprogramm->isEnabled());
  EXPECT_EQ(Stat()->DatType(), QStringLiteral("WAS"));
  EXPECT_EQ(Stat()->ParameterSource(), QStringLiteral("Metals"));
  Expect203();
  frame->RB7_Auto->click();
  EXPECT_EQ(Stat()->ParameterSourceType(), pms_Auto);
  EXPECT_TRUE(frame->Cbx_Messprogramm->isEnabled());
  EXPECT_EQ(frame->Cbx_Messprogramm->currentText(), QStringLiteral("Metals"));
  EXPECT_EQ(Stat()->ParameterSource(), QStringLiteral("Metals"));
  Expect203();
}

TEST_F(ReportStatisticsFrame, NoSummaryClearsTheMultiObjectOptionInsideAMultiObjectFrame) {
  // The option depends on where the report stands, so the report is taken from an element in the
  // group of a multi-object frame. mframe stays in scope for as long as the frame under test uses
  // that report.
  auto mframe = TGClass_MObjectFrame::CreateRoot();
  auto* inner = AddItemOf<TGClass_ReportTestElement>(mframe->GroupObjects());
  TGClass_ReportStat* stat = inner->Report()->ReportStat();
  stat->SetMergeMethod(repStat_MergeINVsOfLocation);
  stat->SetMergeAllMFrameObjects(true);
  auto frame = Frame(stat);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RB5->isChecked());
  EXPECT_TRUE(frame->CB1->isEnabled());
  EXPECT_TRUE(frame->CB1->isChecked());
  frame->RB4->click();
  EXPECT_EQ(stat->MergeMethod(), repStat_NoMerge);
  EXPECT_FALSE(frame->CB1->isEnabled());
  EXPECT_FALSE(frame->CB1->isChecked());
  EXPECT_FALSE(stat->MergeAllMFrameObjects());
  Expect203();
  // Choosing a summary again offers the option but leaves it off: RB4 has cleared the stored
  // value, and it is set only when the user clicks CB1.
  frame->RB5->click();
  EXPECT_TRUE(frame->CB1->isEnabled());
  EXPECT_FALSE(frame->CB1->isChecked());
  EXPECT_FALSE(stat->MergeAllMFrameObjects());
  Expect203();
  frame->CB1->click();
  EXPECT_TRUE(stat->MergeAllMFrameObjects());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

// Outside a multi-object frame the option is not offered: filling the frame clears it in the
// model at once (without a change code), so that what the box shows is what the report reads.
TEST_F(ReportStatisticsFrame, OutsideAMultiObjectFrameFillingClearsTheOption) {
  // The same two values as in the test before, but on a report outside a multi-object frame, so
  // its place alone makes the difference.
  Stat()->SetMergeMethod(repStat_MergeINVsOfLocation);
  Stat()->SetMergeAllMFrameObjects(true);
  auto frame = Frame(Stat());
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->CB1->isEnabled());
  EXPECT_FALSE(frame->CB1->isChecked());
  EXPECT_FALSE(Stat()->MergeAllMFrameObjects()) << "filling clears the option that is not offered";
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->RB4->click();
  EXPECT_FALSE(Stat()->MergeAllMFrameObjects());
  Expect203();
}

TEST_F(ReportStatisticsFrame, EachTimeClassificationShowsAndStoresItsButton) {
  const struct {
    TMESTimePeriod Period;
    const char* Button;
  } cases[] = {{repStat_none, "RB1"}, {repStat_monthly, "RB2"}, {repStat_annually, "RB3"}, {repStat_MonthYear, "rbt_MonthYear"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Button);
    Stat()->SetTimePeriod(c.Period);
    auto frame = Frame(Stat());
    ASSERT_TRUE(frame);
    auto* rb = frame->findChild<TQuarloRadioButton*>(QLatin1String(c.Button));
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isChecked());
    // The model is moved away from the tested period, to monthly for "none" and to none for the
    // others, so the match afterwards must come from the click. The button is already checked, so
    // the click has to store without a change of its check state.
    Stat()->SetTimePeriod(c.Period == repStat_none ? repStat_monthly : repStat_none);
    rb->click();
    EXPECT_EQ(Stat()->TimePeriod(), c.Period);
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    Host.Clear();
  }
}

TEST_F(ReportStatisticsFrame, TheDataTypeComesFromTheTableChooserAndRenewsTheProgramList) {
  Description.HeldBy(*Element);
  Automatic("Metals");
  auto frame = Frame(Stat());
  ASSERT_TRUE(frame);
  int shown = 0;
  // Installed before the button is clicked, because the click returns only when the chooser has
  // been closed; the answer has to work inside that call.
  TModalAnswer answer([&](QDialog& d) {
    ++shown;
    // A cast to a reference throws when some other dialog comes up, so a wrong dialog cannot be
    // answered by mistake.
    auto& dlg = dynamic_cast<TGFRM_DLG_SelectTable&>(d);
    EXPECT_EQ(dlg.windowTitle(), ResStr(3141));
    EXPECT_TRUE(PickTableEntry(dlg, QStringLiteral("Soil  [SOL]")));
    ClickOK(dlg);
    return d.result();
  });
  frame->Edit_DatType->Button()->click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Stat()->DatType(), QStringLiteral("SOL"));
  // The list for SOL holds the placeholder alone, yet "Metals" stays stored. If refilling the
  // combo box were treated as a user's choice, the source would be overwritten with an empty
  // string here.
  EXPECT_EQ(ComboItems(*frame->Cbx_Messprogramm), QStringList{frame->AllParamsPlaceHolder});
  EXPECT_EQ(Stat()->ParameterSource(), QStringLiteral("Metals")) << "the list's renewal stores nothing";
  Expect203();
}

}  // namespace
