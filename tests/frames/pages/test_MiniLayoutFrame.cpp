// The mini graphic frame: the layout file (a change of letter case is none), the placement
// corner, the delayed rebuild after the track bars, and the outline of the images.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <QSlider>
#include <QToolButton>

#include "base/EXT_EXC.h"
#include "base/FakeDialogs.h"
#include "frames/pages/FRM_EGIS_MiniLayout.h"
#include "frames/pages/MapFrameTestSupport.h"
#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "gis/layout/TG_EGIS_MiniLayout.h"
#include "graphics/primitives/TG_Line.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "ui/Quarlo.EditControls.h"

using namespace map_frames_test;

namespace {

// Codes the frame posts to its host. The tests compare the whole of Host.Codes(), so the number
// and order of the posts count as well as their values.
constexpr qint64 PCC_Redraw = 307, PCC_Rebuild = 311;

// Mini is the edited object and Host collects what the frame posts. Both are members, so they
// outlive the frame that a test holds as a local.
class MiniLayoutFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareMapFrameTests();
    Mini = TGClass_EGIS_MiniLayout::CreateRoot();
    // A fatal failure in SetUp skips the test body, so the tests may use GetOutLine() without a
    // null check of their own.
    ASSERT_NE(Mini->GetOutLine(), nullptr);
  }
  void TearDown() override { RunPosted(); }
  // A value that the frame must show from the start is set on Mini before this call, as the layout
  // name and the outline width are below.
  std::unique_ptr<TGFRM_EGIS_MiniLayout> Frame() {
    return MakeMapFrame<TGFRM_EGIS_MiniLayout>(Mini.get(), "TGFRM_EGIS_MiniLayout", Host);
  }
  TQuarloPtr<TGClass_EGIS_MiniLayout> Mini;
  TFrameHost Host;
};

TEST_F(MiniLayoutFrame, ALayoutNameDifferingOnlyInCaseStoresNothing) {
  Mini->SetFileName(QStringLiteral("/data/layouts/Piper.qlo"));
  auto frame = Frame();
  EXPECT_EQ(frame->BtnEdit_LayoutFile->text(), QStringLiteral("/data/layouts/Piper.qlo"));
  // Setting the text is enough to run the change handling; no separate apply step follows.
  // FileNameHint() must keep the old spelling.
  frame->BtnEdit_LayoutFile->setText(QStringLiteral("/data/layouts/PIPER.QLO"));
  EXPECT_EQ(Mini->FileNameHint(), QStringLiteral("/data/layouts/Piper.qlo"));
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->BtnEdit_LayoutFile->setText(QStringLiteral("/data/layouts/Durov.qlo"));
  EXPECT_EQ(Mini->FileName(), QStringLiteral("/data/layouts/Durov.qlo"));
  EXPECT_EQ(frame->BtnEdit_LayoutFile->toolTip(), Mini->FileNameHint());
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Rebuild});
}

TEST_F(MiniLayoutFrame, ThePlacementCornerIsTheDefaultButton) {
  auto frame = Frame();
  EXPECT_TRUE(frame->PlacementButtons[0]->isDefault());
  frame->PlacementButtons[8]->click();
  EXPECT_EQ(Mini->GetPlacementCorner(), pc_BottomRight);
  EXPECT_TRUE(frame->PlacementButtons[8]->isDefault());
  EXPECT_FALSE(frame->PlacementButtons[0]->isDefault());
  // Host is not cleared after the corner click, so the list below holds the posts of both clicks.
  frame->CB_Active->click();
  EXPECT_FALSE(Mini->Active());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_Redraw, PCC_Rebuild}));
}

// Every step of a drag is stored; the costly rebuild waits for the last one.
TEST_F(MiniLayoutFrame, ADragRebuildsOnceAfterTheLastStep) {
  auto frame = Frame();
  // Eleven steps, 250 down to 200. The loop never returns to the event loop, so the timer cannot
  // fire by itself between them.
  for (int v = 250; v >= 200; v -= 5) frame->TrackBar_Transparacy->setValue(v);
  EXPECT_EQ(Mini->Alpha(), 200);
  EXPECT_TRUE(frame->Timer_RefreshTransparacy.isActive());
  EXPECT_EQ(frame->Timer_RefreshTransparacy.interval(), 250);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // A direct call leaves the timer running unless the handler stops it, so the inactive timer
  // below is the handler's own work.
  frame->Timer_RefreshTransparacyTimer();  // the timer fires
  EXPECT_FALSE(frame->Timer_RefreshTransparacy.isActive());
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Redraw});
  Host.Clear();
  // Unlike the transparency, the overlap waits 1000 instead of 250 milliseconds and ends in a
  // rebuild, not a redraw.
  for (int v = 60; v >= 40; v -= 10) frame->TrackBar_Overlapping->setValue(v);
  EXPECT_EQ(Mini->OverlapValue(), 40);
  EXPECT_EQ(frame->Timer_RefreshOverlapping.interval(), 1000);
  frame->Timer_RefreshOverlappingTimer();
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Rebuild});
}

// The track bars tell their position: a step by the keyboard shows in the tool tip.
TEST_F(MiniLayoutFrame, TheTrackBarsShowTheirPositionInTheirToolTip) {
  auto frame = Frame();
  for (QSlider* bar : {frame->TrackBar_Transparacy, frame->TrackBar_Overlapping}) {
    bar->setFocus();
    const int before = bar->value();
    // At its minimum the slider could not go further down, so the key is chosen to be sure of a
    // change of value.
    QKeyEvent press(QEvent::KeyPress, bar->value() > bar->minimum() ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
    // Without a real step the tool tip could match merely because it was set earlier.
    ASSERT_NE(bar->value(), before);
    EXPECT_EQ(bar->toolTip(), QString::number(bar->value())) << bar->objectName().toStdString();
  }
}

TEST_F(MiniLayoutFrame, AThinnerOutlineRebuildsAWiderOneRedraws) {
  Mini->SetDrawOutLine(true);
  Mini->GetOutLine()->SetWidth(2);  // 3 pixels
  auto frame = Frame();
  EXPECT_EQ(frame->EdWidthPixel->IntValue(), 3);
  EXPECT_TRUE(frame->ColorBox->isEnabled());
  // The box shows one pixel more than Width() holds: typing 2 stores 1, and typing 3 stores 2
  // again.
  Type(frame->EdWidthPixel, QStringLiteral("2"));
  EXPECT_EQ(Mini->GetOutLine()->Width(), 1);
  Type(frame->EdWidthPixel, QStringLiteral("3"));
  EXPECT_EQ(Mini->GetOutLine()->Width(), 2);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_Rebuild, PCC_Redraw}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_MiniLayout")).isEmpty());
}

TEST_F(MiniLayoutFrame, DrawFrameOffDisablesTheOutlineAndPostsTwice) {
  // Set before the frame is made, so the box starts checked and the first click switches the
  // outline off.
  Mini->SetDrawOutLine(true);
  auto frame = Frame();
  frame->Check_DrawBorder->click();
  EXPECT_FALSE(Mini->DrawOutLine());
  EXPECT_FALSE(frame->ColorBox->isEnabled());
  EXPECT_FALSE(frame->EdWidthPixel->isEnabled());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_Rebuild, PCC_Rebuild}));
  // Cleared so that switching on is judged alone: its first post is a redraw, where switching off
  // posted a rebuild.
  Host.Clear();
  frame->Check_DrawBorder->click();
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_Redraw, PCC_Rebuild}));
}

TEST_F(MiniLayoutFrame, HelpPicture) {
  // No mini graphic is attached here; the values checked below are there with help mode alone.
  TGFRM_EGIS_MiniLayout frame(nullptr);
  frame.SetHelpCtrlClassMode(true);
  EXPECT_EQ(frame.TrackBar_Transparacy->value(), 200);
  EXPECT_TRUE(frame.PlacementButtons[0]->isDefault());
  EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("TGFRM_EGIS_MiniLayout_Help")).isEmpty());
}

}  // namespace

// The layout file's button clicked as a user does while the file dialog fails: the error box,
// the mini graphic as it was, and the next click chooses the file.
TEST_F(MiniLayoutFrame, AFailingFileChoiceReachesTheErrorBoxAndTheNextClickWorks) {
  TFakeDialogs dialogs;
  Mini->SetFileName(QStringLiteral("/data/layouts/Piper.qlo"));
  auto frame = Frame();
  frame->show();
  auto* button = frame->BtnEdit_LayoutFile->findChild<QToolButton*>(QStringLiteral("Button"));
  ASSERT_NE(button, nullptr);
  // Taken after the frame is built, so the comparison below covers only what the failing click
  // does to the saved form.
  const QByteArray model = Mini->SaveQuarloClassToBytes();
  // The exception is thrown from within the file dialog call, so it has to pass through the
  // button's click handling before it is shown.
  dialogs.OnFileDialog = [] { throw EQuarloError::CreateResFmt(1686, {QStringLiteral("/data/layouts")}); };
  ClickAsUser(button);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].DlgType, mtError);
  // Both texts are simplified, so line breaks and repeated spaces in the box do not matter.
  EXPECT_EQ(dialogs.Messages[0].Text.simplified(), ResStrFmt(1686, {QStringLiteral("/data/layouts")}).simplified());
  EXPECT_EQ(Mini->SaveQuarloClassToBytes(), model);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_TRUE(frame->isVisible());
  // The throwing hook must go first, otherwise the second click would fail again instead of taking
  // the queued answer.
  dialogs.OnFileDialog = nullptr;
  dialogs.FileAnswers = {QStringLiteral("/data/layouts/Durov.qlo")};
  ClickAsUser(button);
  // Still the one message of the first click; the successful choice adds none.
  EXPECT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(Mini->FileName(), QStringLiteral("/data/layouts/Durov.qlo"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Rebuild});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("ClickedHandlerErrors_MiniLayout")).isEmpty());
}
