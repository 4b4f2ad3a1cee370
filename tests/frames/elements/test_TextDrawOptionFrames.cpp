// The label option frame of a chart and its vertical-alignment sub-frame: which alignment
// blocks the option's place and the chart's type show, the draw switch and the vertical
// alignment in the high byte of the font's alignment word; filled from the stored form it
// writes nothing.
#include <gtest/gtest.h>

#include "ElementFrameTestSupport.h"
#include "frames/elements/FRM_TextDrawOptionFrames.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/primitives/TG_Fonts.h"

using namespace element_frames_test;

namespace {

class TextDrawOptionFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    element = TGClass_DrawQXChart::CreateRoot();
  }
  TGClass_QXChartTemplate* Template() const { return element->QXChartParams()->ChartTemplate(); }
  std::unique_ptr<TGFRM_TextDrawOption> Frame(TGClass_TextDrawOption* Option) {
    return MakeRegisteredFrame<TGFRM_TextDrawOption>(Option, nullptr, "TGFRM_TextDrawOption", Host);
  }
  TQuarloPtr<TGClass_DrawQXChart> element;
  TFrameHost Host;
};

}  // namespace

// (chart type, option 1 or 2) → vertical alignment, circle settings, the frame's end.
TEST_F(TextDrawOptionFrames, SubFramesByPlaceAndChartType) {
  struct Row {
    TCTO_DiagrammTyp Type;
    int SortID;
    bool Vert, Circle;
  };
  const Row rows[] = {{qxtXY, 1, true, false},        {qxtXY, 2, false, false},    {qxtTimeLine, 1, true, false},
                      {qxtGrain, 1, true, false},     {qxtSchoeller, 1, true, false}, {qxtCircle, 1, false, true},
                      {qxtCircle, 2, false, false},   {qxtPiper, 1, false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(int(r.Type)) + " / " + std::to_string(r.SortID));
    element->QXChart()->SetChartType(r.Type);
    TGClass_TextDrawOption* option = r.SortID == 1 ? Template()->Labels() : Template()->Parameters();
    auto frame = Frame(option);
    ASSERT_TRUE(frame);
    EXPECT_EQ(!frame->AlignFrame->isHidden(), r.Vert);
    EXPECT_EQ(!frame->AngleFrame->isHidden(), r.Circle);
    EXPECT_EQ(!frame->OpaqueFrame->isHidden(), r.Circle);
    EXPECT_EQ(frame->FontFrame->GetPropertyClassObject(), option->Font());
    const int end = r.Vert ? frame->AlignFrame->BottomEnd() : r.Circle ? frame->OpaqueFrame->BottomEnd()
                                                                        : frame->FontFrame->BottomEnd();
    EXPECT_EQ(frame->FramePanel->height(), end);
    if (r.Vert || r.Circle) {
      EXPECT_FALSE(SaveTestPicture(*frame, r.Vert ? QStringLiteral("TGFRM_TextDrawOption-vertical")
                                                  : QStringLiteral("TGFRM_TextDrawOption-circle"))
                       .isEmpty());
    }
  }
}

// The stored option: filling writes nothing; the draw switch posts 202; "bottom" writes 2 into
// the high byte of font property 9 and keeps its low byte (201).
TEST_F(TextDrawOptionFrames, DrawSwitchAndVerticalAlignment) {
  element->QXChart()->SetChartType(qxtXY);
  TGClass_TextDrawOption* option = Template()->Labels();
  LoadFormFixture(*option, QStringLiteral("TGClass_TextDrawOption"));
  option->Font()->SetTextAlign(0x0106);
  const QByteArray before = option->SaveQuarloClassToBytes();
  auto frame = Frame(option);
  ASSERT_TRUE(frame);
  EXPECT_EQ(option->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_TRUE(frame->AlignFrame->RB5->isChecked());
  const bool was = option->DoDraw();
  frame->CBDoDraw->click();
  EXPECT_NE(option->DoDraw(), was);
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  const std::pair<QRadioButton*, quint16> rows[] = {
      {frame->AlignFrame->RB6, 0x0206}, {frame->AlignFrame->RB4, 0x0006}, {frame->AlignFrame->RB5, 0x0106}};
  for (const auto& [button, stored] : rows) {
    Host.Clear();
    button->click();
    EXPECT_EQ(option->Font()->GetPVWord16(9), stored) << button->objectName().toStdString();
    EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  }
  // A stored alignment outside 0 to 2 leaves the buttons as they are.
  option->Font()->SetTextAlign(0x0706);
  frame->AlignFrame->SetupEdits();
  EXPECT_TRUE(frame->AlignFrame->RB5->isChecked());
  TGFRM_TextDrawOption help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(help.CBDoDraw->isChecked());
  EXPECT_TRUE(help.AlignFrame->RB4->isChecked()) << "the mode reaches the sub-frames";
}
