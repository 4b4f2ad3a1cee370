// The layout settings of an annual statistics report loaded from its saved form: the order of
// minimum and maximum shown again after a setup, the basic cell width in tenths held at the
// spin's limits, and the captions without trailing blanks.
#include <gtest/gtest.h>

#include "ReportFrameTestSupport.h"
#include "frames/pages/FRM_ReportYearStatConfig.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace report_frames_test;

namespace {

class ReportYearStatFrames : public ReportFrameTest {
 protected:
  TGClass_ReportYearStatConfig* Config() const { return Report()->ReportYearStat()->Config(); }
  std::unique_ptr<TGFRM_ReportYearStatConfig> Frame() {
    return MakeReportFrame<TGFRM_ReportYearStatConfig>(Config(), "TGFRM_ReportYearStatConfig", Host);
  }
};

TEST_F(ReportYearStatFrames, MaximumFirstIsStoredAndShownAgain) {
  Config()->SetSwitchMinMax(false);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RBMinMax->isChecked());
  frame->RBMaxMin->click();
  EXPECT_TRUE(Config()->SwitchMinMax());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  auto again = Frame();
  EXPECT_TRUE(again->RBMaxMin->isChecked());
  again->RBMinMax->click();
  EXPECT_FALSE(Config()->SwitchMinMax());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

TEST_F(ReportYearStatFrames, BasicCellWidthInTenthsAndCaptionsWithoutTrailingBlanks) {
  auto frame = Frame();
  ASSERT_TRUE(frame);
  struct TCase {
    const char* Typed;
    quint16 Stored;
  };
  for (const TCase& c : {TCase{"13.5", 135}, TCase{"99", 500}, TCase{"1", 20}, TCase{"2.25", 22}}) {
    SCOPED_TRACE(c.Typed);
    Type(frame->EDBasicWide, Localized(c.Typed));
    EXPECT_EQ(Config()->BasicCellWide(), c.Stored);
  }
  Config()->SetBasicCellWide(135);
  frame->SetupEdits();
  EXPECT_DOUBLE_EQ(frame->EDBasicWide->Value(), 13.5);
  frame->EDMinCaption->setText(QStringLiteral(" Low  "));
  EXPECT_EQ(Config()->MinCaption(), QStringLiteral(" Low"));
  frame->EDH2->setText(QStringLiteral("2nd half "));
  EXPECT_EQ(Config()->Half2Caption(), QStringLiteral("2nd half"));
  Type(frame->EDDecimals, QStringLiteral("12"));
  EXPECT_EQ(Config()->Decimals(), 8);
  EXPECT_EQ(Host.Codes().size(), 7);
}

}  // namespace
