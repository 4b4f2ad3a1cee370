// Every frame of the element frame families shows its captions whole in English and in
// German (measured as support/FrameCaptionFit.h does for every library's frames).
// Pictures of the two frames whose German captions were cut.
#include <gtest/gtest.h>

#include <memory>

#include "ElementFrameTestSupport.h"
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_LayerFrames.h"
#include "support/FrameCaptionFit.h"
#include "ui/Q3BFrame.h"

namespace {
using namespace element_frames_test;

class ElementFrameCaptions : public ::testing::Test {
 protected:
  void SetUp() override { PrepareElementFrameTests(); }
  void TearDown() override { UserLanguage = gstr_english; }
};

using TFamily = const TElementFrameEntry* (*)(qsizetype& Count);
const TFamily kFamilies[] = {&ElementBaseFrames, &DataSeqFrames, &ChartFrames,       &TimeLineFrames, &GrainFrames,
                             &ColumnFrames,      &LogFrames,     &PictureTextFrames, &SignFrames,     &LinkFrames};

using caption_fit::CutLabelCaptions;

TEST_F(ElementFrameCaptions, EveryFrameShowsItsCaptionsWholeInEnglishAndGerman) {
  std::vector<caption_fit::TCaptionSubject> frames;
  for (TFamily family : kFamilies) {
    qsizetype count = 0;
    const TElementFrameEntry* rows = family(count);
    for (qsizetype i = 0; i < count; ++i)
      frames.push_back(caption_fit::FrameSubject(QLatin1String(rows[i].Name), rows[i].FrameClass()));
  }
  EXPECT_GT(frames.size(), 100u) << "every family";
  const QStringList cut = caption_fit::CutCaptionsInEnglishAndGerman(frames);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// The two captions seen cut under German: the layer button of the element basics and the
// strike-out box of the font frame.
TEST_F(ElementFrameCaptions, TheLayerButtonAndTheStrikeOutBoxFitTheirGermanTexts) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TGFRM_OtherLayer layer(nullptr);
    layer.AdjustToFramePanel();
    EXPECT_EQ(layer.BTOtherLayer->text(), ResStr(1609) + QStringLiteral("..."));
    EXPECT_GE(layer.BTOtherLayer->width(), layer.BTOtherLayer->sizeHint().width());
    EXPECT_LE(layer.BTOtherLayer->geometry().right(), layer.FramePanel->rect().right());
    EXPECT_TRUE(CutLabelCaptions(layer).isEmpty()) << CutLabelCaptions(layer).join(u'\n').toStdString();
    EXPECT_FALSE(SaveTestPicture(layer, QStringLiteral("TGFRM_OtherLayer_") + QLatin1String(suffix)).isEmpty());
    TGFRM_FontBasic font(nullptr);
    font.AdjustToFramePanel();
    EXPECT_EQ(font.BStrikeOut->text(), ResStr(3049));
    EXPECT_GE(font.BStrikeOut->width(), font.BStrikeOut->sizeHint().width());
    EXPECT_LE(font.BStrikeOut->geometry().right(), font.PVFrame->x()) << "beside the preview, not under it";
    EXPECT_TRUE(CutLabelCaptions(font).isEmpty()) << CutLabelCaptions(font).join(u'\n').toStdString();
    EXPECT_FALSE(SaveTestPicture(font, QStringLiteral("TGFRM_FontBasic_") + QLatin1String(suffix)).isEmpty());
  }
}

}  // namespace
