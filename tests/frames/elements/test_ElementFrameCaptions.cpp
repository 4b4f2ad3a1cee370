// Every frame of the element frame families shows its captions whole in English and in
// German: each label, check box and radio button caption is measured with the control's own
// font metrics against the room the frame gives it (less what its parent cuts off).
// Pictures of the two frames whose German captions were cut.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <memory>

#include "ElementFrameTestSupport.h"
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_LayerFrames.h"
#include "support/CaptionFit.h"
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

// The room a control shows of itself: its width, less what its parent cuts off at the right.
int ShownWidth(const QWidget& AControl) {
  const QWidget* parent = AControl.parentWidget();
  const int right = parent ? std::min(AControl.geometry().right(), parent->rect().right()) : AControl.geometry().right();
  return right - AControl.x() + 1;
}

// The labels, check boxes and radio buttons of a frame whose caption needs more room than the
// frame gives it: a label's text measured with its font metrics, a box's indicator and text as
// its style lays them out (its size hint, from the same metrics).
QStringList CutCaptionsOf(QWidget& ARoot) {
  ARoot.ensurePolished();
  QStringList cut;
  const auto shown = [&ARoot](const QWidget* AWidget) { return AWidget->isVisibleTo(&ARoot) && AWidget->width() > 0; };
  for (QLabel* label : ARoot.findChildren<QLabel*>()) {
    if (!shown(label) || label->text().isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
      continue;
    if (label->wordWrap()) {
      if (label->height() < label->heightForWidth(label->width()))
        cut << QStringLiteral("text \"%1\" (%2 of %3 pixels high)").arg(label->text()).arg(label->height()).arg(label->heightForWidth(label->width()));
      continue;
    }
    const int room = std::min(label->contentsRect().width(), ShownWidth(*label)) - 2 * label->margin() - std::max(0, label->indent());
    const int needed = caption_fit::TextWidth(*label, label->text());
    if (needed > room) cut << QStringLiteral("label \"%1\" (%2 of %3 pixels)").arg(label->text()).arg(room).arg(needed);
  }
  for (QAbstractButton* box : ARoot.findChildren<QAbstractButton*>()) {
    if (!shown(box) || box->text().isEmpty() || !(qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box))) continue;
    const int room = ShownWidth(*box);
    const int needed = box->sizeHint().width();
    if (needed > room)
      cut << QStringLiteral("box \"%1\" (%2 of %3 pixels)").arg(caption_fit::Plain(box->text())).arg(room).arg(needed);
  }
  return cut;
}

// The cut captions of a frame made bare (as the help shows it), at its design width.
QStringList CutCaptionsOf(TQ3PropertyFrameClass AFrame) {
  std::unique_ptr<TQ3PropertyFrame> frame(AFrame->Create(nullptr));
  frame->resize(std::max(frame->width(), frame->DesignWidth()), frame->height());
  frame->AdjustToFramePanel();
  return CutCaptionsOf(*frame);
}

TEST_F(ElementFrameCaptions, EveryFrameShowsItsCaptionsWholeInEnglishAndGerman) {
  int frames = 0;
  for (const TResourceLanguage language : {gstr_english, gstr_german}) {
    UserLanguage = language;
    QStringList cut;
    for (TFamily family : kFamilies) {
      qsizetype count = 0;
      const TElementFrameEntry* rows = family(count);
      for (qsizetype i = 0; i < count; ++i) {
        ++frames;
        for (const QString& c : CutCaptionsOf(rows[i].FrameClass()))
          cut << QLatin1String(rows[i].Name) + QStringLiteral(": ") + c;
      }
    }
    EXPECT_TRUE(cut.isEmpty()) << (language == gstr_german ? "German" : "English") << ":\n"
                               << cut.join(u'\n').toStdString();
  }
  EXPECT_GT(frames, 200) << "every family";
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
    EXPECT_TRUE(CutCaptionsOf(layer).isEmpty()) << CutCaptionsOf(layer).join(u'\n').toStdString();
    EXPECT_FALSE(SaveTestPicture(layer, QStringLiteral("TGFRM_OtherLayer_") + QLatin1String(suffix)).isEmpty());
    TGFRM_FontBasic font(nullptr);
    font.AdjustToFramePanel();
    EXPECT_EQ(font.BStrikeOut->text(), ResStr(3049));
    EXPECT_GE(font.BStrikeOut->width(), font.BStrikeOut->sizeHint().width());
    EXPECT_LE(font.BStrikeOut->geometry().right(), font.PVFrame->x()) << "beside the preview, not under it";
    EXPECT_TRUE(CutCaptionsOf(font).isEmpty()) << CutCaptionsOf(font).join(u'\n').toStdString();
    EXPECT_FALSE(SaveTestPicture(font, QStringLiteral("TGFRM_FontBasic_") + QLatin1String(suffix)).isEmpty());
  }
}

}  // namespace
