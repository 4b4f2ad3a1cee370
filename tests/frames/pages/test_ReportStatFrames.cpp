// The blank-value option of a statistics report loaded from its saved form: which radio button
// shows each display of missing values, when "Add missing time intervals" is offered, and that
// hiding missing values unchecks and clears it.
#include <gtest/gtest.h>

#include "ReportFrameTestSupport.h"
#include "frames/pages/FRM_ReportStatBlankDataOption.h"
#include "frames/pages/FRM_ReportStatParam.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace report_frames_test;

namespace {

// Option() reaches the stored settings and Frame() builds a frame on them. The cases write the
// model first and build the frame afterwards, because the controls take their state when the frame
// is filled. Host collects the change codes that the frame posts.
class ReportStatFrames : public ReportFrameTest {
 protected:
  TGClass_ReportStatBlankDataOption* Option() const { return Report()->ReportStat()->BlankDataOption(); }
  std::unique_ptr<TGFRM_ReportStatBlankDataOption> Frame() {
    return MakeReportFrame<TGFRM_ReportStatBlankDataOption>(Option(), "TGFRM_ReportStatBlankDataOption", Host);
  }
  // The time period belongs to the statistics and the key to the report's data source. The
  // interval box depends on both, so they are set together.
  void Periodic(TMESTimePeriod Period, const char* Source) {
    Report()->ReportStat()->SetTimePeriod(Period);
    Report()->ReportDataSource()->SetDataSource(QString::fromLatin1(Source));
  }
};

TEST_F(ReportStatFrames, EachDisplayOfMissingValuesChecksItsButton) {
  const struct {
    TNoDataDisplayType Stored;
    const char* Button;
  } cases[] = {{repStat_ShowZero, "RB1"}, {repStat_ShowEmpty, "RB2"}, {repStat_DontShow, "RB3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Button);
    Option()->SetShowZeroCounter(c.Stored);
    auto frame = Frame();
    ASSERT_TRUE(frame);
    // The button is looked up by object name so that the table can list it as text. A wrong name
    // or class gives null, hence the check before it is used.
    auto* rb = frame->findChild<TQuarloRadioButton*>(QLatin1String(c.Button));
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isChecked());
  }
}

// The last three rows each differ from the first in one value (no period, another source, hidden
// missing values), so each condition is shown to disable the box by itself.
TEST_F(ReportStatFrames, MissingIntervalsOfferedOnlyForPeriodicMeasurementStatistics) {
  const struct {
    TMESTimePeriod Period;
    const char* Source;
    TNoDataDisplayType Display;
    bool Enabled;
  } cases[] = {
      {repStat_monthly, "->SMPREP", repStat_ShowEmpty, true},
      {repStat_annually, "->INVREP", repStat_ShowZero, true},
      {repStat_none, "->SMPREP", repStat_ShowEmpty, false},
      {repStat_monthly, "->UTQREP", repStat_ShowEmpty, false},
      {repStat_monthly, "->SMPREP", repStat_DontShow, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Source << ' ' << int(c.Period) << ' ' << int(c.Display));
    Periodic(c.Period, c.Source);
    Option()->SetShowZeroCounter(c.Display);
    // The option is stored as on in each row. An unchecked box in the last three rows therefore
    // comes from the frame's own decision and not from an option that was off.
    Option()->SetBlankStatistikData(repStat_InsertBlankData);
    // Taken after the model is set up and before the frame exists. Where the box is shown
    // unchecked, the stored option must still be on, so the bytes have to match.
    const QByteArray before = Report()->SaveQuarloClassToBytes();
    auto frame = Frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->CB1->isEnabled(), c.Enabled);
    EXPECT_EQ(frame->CB1->isChecked(), c.Enabled);
    EXPECT_EQ(Report()->SaveQuarloClassToBytes(), before);  // filling stores nothing
  }
}

TEST_F(ReportStatFrames, DoNotDisplayUnchecksAndClearsMissingIntervals) {
  Periodic(repStat_monthly, "->SMPREP");
  Option()->SetShowZeroCounter(repStat_ShowEmpty);
  Option()->SetBlankStatistikData(repStat_InsertBlankData);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  ASSERT_TRUE(frame->CB1->isChecked());
  frame->RB3->click();
  EXPECT_EQ(Option()->ShowZeroCounter(), repStat_DontShow);
  EXPECT_FALSE(frame->CB1->isEnabled());
  EXPECT_FALSE(frame->CB1->isChecked());
  EXPECT_EQ(Option()->BlankStatistikData(), repStat_NoBlankData);
  // The click changes two stored values, the display and the interval option. The test therefore
  // fixes which code is posted, but not how often.
  EXPECT_FALSE(Host.Codes().isEmpty());
  for (qint64 code : Host.Codes()) EXPECT_EQ(code, 203);
  Host.Clear();
  // Returning to a visible display enables the box again but does not bring back the interval
  // option cleared by RB3. The user has to check it anew.
  frame->RB1->click();
  EXPECT_EQ(Option()->ShowZeroCounter(), repStat_ShowZero);
  EXPECT_TRUE(frame->CB1->isEnabled());
  EXPECT_FALSE(frame->CB1->isChecked());
  EXPECT_EQ(Option()->BlankStatistikData(), repStat_NoBlankData);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  frame->CB1->click();
  EXPECT_EQ(Option()->BlankStatistikData(), repStat_InsertBlankData);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

class ReportStatParamFrame : public ReportFrameTest {
 protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    TGClass_ReportStatParams* params = Report()->ReportStat()->ManuellParams();
    // The first manual parameter is reused and one is added when the list is empty, so Param
    // points to a parameter of the report in either case.
    Param = params->Params().isEmpty() ? params->AddParam() : params->Params().value(0);
    Param->SetParameterName(QStringLiteral("WAS:ARS"));
  }
  std::unique_ptr<TGFRM_ReportStatParam> Frame() {
    return MakeReportFrame<TGFRM_ReportStatParam>(Param, "TGFRM_ReportStatParam", Host);
  }
  TGClass_ReportStatParam* Param = nullptr;
};

TEST_F(ReportStatParamFrame, AParameterAdmittingNegativesDisablesTheDetectionLimit) {
  for (bool negative : {false, true}) {
    SCOPED_TRACE(negative);
    // Set before the frame is built, since the three detection limit controls get their enabled
    // state during filling.
    Param->FldAllowNegative = negative;
    auto frame = Frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Check_UseDetectionLimitFactor->isEnabled(), !negative);
    EXPECT_EQ(frame->Edit_DetectionLimitFactor->isEnabled(), !negative);
    EXPECT_EQ(frame->LB_Factor->isEnabled(), !negative);
  }
}

TEST_F(ReportStatParamFrame, TheKeyInTheLastBracketsIsStoredTrimmed) {
  auto frame = Frame();
  ASSERT_TRUE(frame);
  // The last bracket pair holds " WAS:PB ", which is stored without its blanks as "WAS:PB"; the
  // earlier "[x]" is passed over.
  frame->EDParam->setText(QStringLiteral("Lead [x]  [ WAS:PB ]"));
  EXPECT_EQ(Param->ParameterName(), QStringLiteral("WAS:PB"));
  EXPECT_FALSE(Host.Codes().isEmpty());
  for (qint64 code : Host.Codes()) EXPECT_EQ(code, 203);
  Host.Clear();
  frame->Check_UseDetectionLimitFactor->click();
  // The box's starting state is not set here, so the model is compared with the box after the
  // click and not with a fixed value.
  EXPECT_EQ(Param->UseDetectionLimitFactor(), frame->Check_UseDetectionLimitFactor->isChecked());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

TEST_F(ReportStatParamFrame, NoDataSourceTellsTheUserAndChangesNothing) {
  auto frame = Frame();
  ASSERT_TRUE(frame);
  ExpectDataSourceAskedFor(Report(), Host, [&] { frame->EDParamButtonClick(); });
}

}  // namespace
