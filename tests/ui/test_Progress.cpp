/*
 * Drives the progress window TGAction through short, long, nested, captured and cancelled runs and
 * reads the outcome from its widgets and from global flags. Time comes from a manual clock, so a
 * delay passes only when a test advances it, and the window notices that only at a later call that
 * processes events. Runs are counted as levels: each Start needs a Stop, or one StopAll for them
 * together, and normally only the outermost level owns the bar. The cancel flag, the running flag,
 * the window token and the wait cursor count live outside the window, so what a test leaves in
 * them can reach the next one.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QToolButton>
#include <QWidget>

#include "base/SignRecords.h"
#include "base/Quarlo.Zip.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/QXAction.h"
#include "ui/UiTestSupport.h"

namespace {

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    // The expected texts are English, and one test leaves the language on German, so it is set
    // anew for each test.
    UserLanguage = gstr_english;
    action = std::make_unique<TGAction>();
    // Widths and heights below are given in pixels at 96 dpi.
    action->SetPixelsPerInch(96);
  }
  void TearDown() override { action.reset(); }
  // Declared before the window, so it is already in place when SetUp creates the window and is
  // destroyed after it.
  TManualClock clock;
  std::unique_ptr<TGAction> action;
};

}  // namespace

TEST_F(ProgressTest, ShortRunNeverShowsTheWindowUnlessForced) {
  // 100 steps in 300 ms.
  action->Start(QStringLiteral("Short"), 100);
  for (int i = 0; i < 100; ++i) {
    // 100 steps of 3 ms make 300 ms, which stays below the 500 ms after which a run becomes
    // visible.
    clock.AdvanceMs(3);
    action->SetActionTxtInc(QString::number(i));
    ASSERT_FALSE(action->isVisible()) << i;
  }
  action->Stop();
  EXPECT_FALSE(action->isVisible());
  EXPECT_FALSE(action->Started());

  // Forcing skips the delay: the window is visible although the clock has not moved since Start.
  action->Start(QStringLiteral("Forced"), 100, qxaOpt_ForceShow);
  EXPECT_TRUE(action->isVisible());
  action->Stop();
  EXPECT_FALSE(action->isVisible());
}

TEST_F(ProgressTest, LongerRunShowsAfterTheDelayAtTheNextStep) {
  action->Start(QStringLiteral("Long"), 10);
  // The limit is 500 ms: the step at 499 shows nothing, and the step after one more millisecond
  // does.
  clock.AdvanceMs(499);
  action->IncProgressPosition();
  EXPECT_FALSE(action->isVisible());
  clock.AdvanceMs(1);
  EXPECT_FALSE(action->isVisible());  // timers fire only while the run processes events
  action->IncProgressPosition();
  EXPECT_TRUE(action->isVisible());
  EXPECT_TRUE(action->Started());
  action->Stop();
  EXPECT_FALSE(action->isVisible());
  EXPECT_EQ(action->UsageCnt(), 0);
  EXPECT_FALSE(ActionRunning);
}

TEST_F(ProgressTest, NestedStartKeepsTheOuterBarAndCaption) {
  action->Start(QStringLiteral("Outer"), 50);
  action->SetPosition(7);
  // The window itself stays hidden in this test, so isVisible would be false for every child.
  // isVisibleTo asks whether the child would show if the window did.
  EXPECT_FALSE(action->Bullet2->isVisibleTo(action.get()));
  action->Start(QStringLiteral("Inner"), 3);
  EXPECT_EQ(action->UsageCnt(), 2);
  EXPECT_TRUE(action->Bullet2->isVisibleTo(action.get()));
  EXPECT_EQ(action->AL1->text(), QStringLiteral("Outer"));
  EXPECT_EQ(action->AL2->text(), QStringLiteral("Inner"));
  EXPECT_EQ(action->windowTitle(), QStringLiteral("Outer"));
  // The inner Start asked for 3 steps, but the bar stays at 7 of 50, as the outer run left it.
  EXPECT_EQ(action->PF1->maximum(), 50);
  EXPECT_EQ(action->PF1->value(), 7);
  // The inner level does not own the bar.
  EXPECT_EQ(action->Max(), 0);
  // Max and Position answer for the current level, not for the widget: both are 0 here while PF1
  // still stands at 7 of 50.
  EXPECT_EQ(action->Position(), 0);
  // Both calls come from a level that does not own the bar and are dropped, so inner code may
  // report progress without disturbing the outer run.
  action->SetPosition(2);
  action->IncProgressPosition();
  EXPECT_EQ(action->PF1->value(), 7);
  action->SetActionTxt(QStringLiteral("inner step"));
  EXPECT_EQ(action->AL2->text(), QStringLiteral("inner step"));
  // Level 3 writes nothing.
  action->Start(QStringLiteral("Third"), 5);
  action->SetActionTxt(QStringLiteral("third step"));
  EXPECT_EQ(action->AL1->text(), QStringLiteral("Outer"));
  EXPECT_EQ(action->AL2->text(), QStringLiteral("inner step"));
  action->Stop();
  action->Stop();
  EXPECT_FALSE(action->Bullet2->isVisibleTo(action.get()));
  // Back on level 1, the outer run finds its own maximum and position again without having set
  // them anew.
  EXPECT_EQ(action->Max(), 50);
  EXPECT_EQ(action->Position(), 7);
  action->Stop();
}

TEST_F(ProgressTest, CapturedLevelDrivesTheBarUntilReleased) {
  action->Start(QStringLiteral("Outer"), 50);
  action->SetPosition(4);
  action->StartCaptureMain(QStringLiteral("Captured"), 20);
  // The result is the number of the level that holds the bar, 2 here, and 0 once nobody has
  // captured it.
  EXPECT_EQ(action->MainCaptured(), 2);
  EXPECT_EQ(action->PF1->maximum(), 20);
  EXPECT_EQ(action->PF1->value(), 0);
  EXPECT_EQ(action->AL2->text(), QStringLiteral("Captured"));
  // Writes the text and moves the bar one step in the same call, from 0 to 1.
  action->SetActionTxtInc(QStringLiteral("one"));
  EXPECT_EQ(action->Position(), 1);
  EXPECT_EQ(action->AL2->text(), QStringLiteral("one"));
  // A third level captured writes the second line too.
  action->StartCaptureMain(QStringLiteral("Deep"), 9);
  action->SetActionTxt(QStringLiteral("deep step"));
  EXPECT_EQ(action->AL2->text(), QStringLiteral("deep step"));
  EXPECT_EQ(action->PF1->maximum(), 9);
  // Captures nest, so two starts need two releases. Each one also ends its level, which is why a
  // single Stop is enough at the end of the test.
  action->StopCaptureMain();
  action->StopCaptureMain();
  EXPECT_EQ(action->MainCaptured(), 0);
  // 30 is cut to 9, the maximum set by the deepest capture, so the outer run has to set its own
  // maximum of 50 again before it goes on.
  action->SetPosition(30);
  EXPECT_EQ(action->Position(), 9);  // the bar keeps the maximum the capture left
  action->SetMax(50);
  action->SetPosition(30);
  EXPECT_EQ(action->PF1->value(), 30);
  action->Stop();
}

TEST_F(ProgressTest, CancelSetsTheFlagAndOnlyTheNextTopLevelStartClearsIt) {
  action->Start(QStringLiteral("Run"), 10, qxaOpt_AllowCancel | qxaOpt_ForceShow);
  EXPECT_TRUE(action->BTCancel->isVisibleTo(action.get()));
  EXPECT_FALSE(ActionCancelRequested);
  action->BTCancel->click();
  EXPECT_TRUE(ActionCancelRequested);
  action->Start(QStringLiteral("Nested"), 3);
  // A nested Start must leave a pending request alone, or the outer loop would never see that the
  // user cancelled.
  EXPECT_TRUE(ActionCancelRequested);
  action->Stop();
  action->Stop();
  // The flag outlives the last Stop, so the caller can still ask afterwards whether the run was
  // cancelled.
  EXPECT_TRUE(ActionCancelRequested);
  action->Start(QStringLiteral("Next"), 3);
  EXPECT_FALSE(ActionCancelRequested);
  // Closing the window cancels too.
  action->close();
  EXPECT_TRUE(ActionCancelRequested);
  action->Stop();
}

TEST_F(ProgressTest, WebCancelAbortsTheTransfer) {
  int aborted = 0;
  // The callback counts its calls, so the test can tell that the web button and the closing of the
  // window each reach it once.
  SetActionWebAbort([&] {
    ++aborted;
    ActionCancelRequested = true;
  });
  action->Start(QStringLiteral("Transfer"), 2, qxaOpt_AllowCancel | qxaOpt_ForceShow);
  action->SetWebStandAlone();
  action->SetWebBarMax(1000);
  action->SetWebBarPosition(250);
  action->SetLBCCaption(QStringLiteral("250 of 1000"));
  EXPECT_EQ(action->WebBarMax(), 1000);
  EXPECT_EQ(action->PBar->value(), 250);
  // The standalone web face takes the place of the standard panel until ResetWebStandAlone brings
  // that back.
  EXPECT_FALSE(action->StdPanel->isVisibleTo(action.get()));
  SaveTestPicture(*action, QStringLiteral("progress_web"));
  action->BtWebCancel->click();
  EXPECT_EQ(aborted, 1);
  action->close();  // the web face is shown: closing aborts as well
  EXPECT_EQ(aborted, 2);
  action->ResetWebStandAlone();
  EXPECT_TRUE(action->StdPanel->isVisibleTo(action.get()));
  action->Stop();
}

TEST_F(ProgressTest, RemainingTimeTexts) {
  struct Case {
    qint32 seconds;
    const char* english;
    const char* german;
  };
  // Up to 60 seconds the value is rounded up to a multiple of 5, so 7 gives 10. Between one and
  // five minutes the seconds part stays within 5 to 55: 119 leaves 59 and gives 55. From five
  // minutes on only minutes count, rounded up, so 301 gives 6. From an hour on the remainder is
  // cut: 86399 gives 23 hours 59 minutes.
  const Case cases[] = {
      {-5, "Calculation...", "Berechnung..."},
      {0, "Calculation...", "Berechnung..."},
      {1, "5 Seconds", "5 Sekunden"},
      {7, "10 Seconds", "10 Sekunden"},
      {60, "60 Seconds", "60 Sekunden"},
      {61, "1 Minute 5 Seconds", "1 Minute 5 Sekunden"},
      {119, "1 Minute 55 Seconds", "1 Minute 55 Sekunden"},
      // Below five minutes the seconds are always added, at least 5 (the estimate rounds up).
      {120, "2 Minutes 5 Seconds", "2 Minuten 5 Sekunden"},
      {180, "3 Minutes 5 Seconds", "3 Minuten 5 Sekunden"},
      {181, "3 Minutes 5 Seconds", "3 Minuten 5 Sekunden"},
      {299, "4 Minutes 55 Seconds", "4 Minuten 55 Sekunden"},
      {300, "5 Minutes", "5 Minuten"},
      {301, "6 Minutes", "6 Minuten"},
      {3600, "1 Hour", "1 Stunde"},
      {3660, "1 Hour 1 Minute", "1 Stunde 1 Minute"},
      {7320, "2 Hours 2 Minutes", "2 Stunden 2 Minuten"},
      {86399, "23 Hours 59 Minutes", "23 Stunden 59 Minuten"},
      {90000, "1 Day 1 Hour", "1 Tag 1 Stunde"},
      {172800, "2 Days", "2 Tage"},
      {180000, "2 Days 2 Hours", "2 Tage 2 Stunden"},
  };
  for (const Case& c : cases) {
    {
      // The inner block ends the English scope before the German one begins, so the two do not
      // overlap.
      TUserLanguageScope english(gstr_english);
      EXPECT_EQ(action->RemainingTimeText(c.seconds), QString::fromUtf8(c.english)) << c.seconds;
    }
    TUserLanguageScope german(gstr_german);
    EXPECT_EQ(action->RemainingTimeText(c.seconds), QString::fromUtf8(c.german)) << c.seconds;
  }
}

TEST_F(ProgressTest, RemainingTimeLineAfterFiveSeconds) {
  action->Start(QStringLiteral("Estimate"), 100);
  const int initial = action->height();
  EXPECT_EQ(initial, action->InitialHeight());
  EXPECT_EQ(action->LBProcessTime->text(), QStringLiteral("Remaining time:  Calculation..."));
  // The line appears after 5000 ms: at 4999 it is still hidden, one millisecond later the next
  // step brings it up.
  clock.AdvanceMs(4999);
  action->IncProgressPosition();
  EXPECT_FALSE(action->PNProcessTime->isVisibleTo(action.get()));
  clock.AdvanceMs(1);
  action->IncProgressPosition();  // position 2 after 5 s: 250 s in all, 245 left
  EXPECT_TRUE(action->PNProcessTime->isVisibleTo(action.get()));
  // The window grows by 32 pixels for the extra line, and Stop takes them back.
  EXPECT_EQ(action->height(), initial + 32);
  // 245 seconds are 4 minutes and 5 seconds, already a multiple of 5.
  EXPECT_EQ(action->LBProcessTime->text(), QStringLiteral("Remaining time:  4 Minutes 5 Seconds"));
  // Position 10 of 100 after 20 seconds: 2000 per mille, 200 in all, 180 left.
  clock.AdvanceSeconds(15);
  action->SetPosition(10);
  EXPECT_EQ(action->EstimateRemainingSeconds(), 180);
  // 180 seconds are exactly 3 minutes, but below five minutes the text carries at least 5 seconds.
  EXPECT_EQ(action->LBProcessTime->text(), QStringLiteral("Remaining time:  3 Minutes 5 Seconds"));
  // The next tick comes 5 seconds later, not at every step.
  clock.AdvanceSeconds(4);
  // At 24 seconds half is done, which would change the text, yet the tick is due only at 25.
  action->SetPosition(50);
  EXPECT_EQ(action->LBProcessTime->text(), QStringLiteral("Remaining time:  3 Minutes 5 Seconds"));
  clock.AdvanceSeconds(1);
  action->SetPosition(50);  // 25 s for half: 25 s left
  EXPECT_EQ(action->LBProcessTime->text(), QStringLiteral("Remaining time:  25 Seconds"));
  SaveTestPicture(*action, QStringLiteral("progress_remaining_time"));
  action->Stop();
  EXPECT_EQ(action->height(), initial);
  EXPECT_FALSE(action->PNProcessTime->isVisibleTo(action.get()));
}

TEST_F(ProgressTest, EstimateWithoutPositionIsNone) {
  action->Start(QStringLiteral("Estimate"), 100);
  clock.AdvanceSeconds(6);
  // Without a position there is nothing to divide by, so the result is 0, which the text shows as
  // a calculation still going on.
  EXPECT_EQ(action->EstimateRemainingSeconds(), 0);
  action->SetMax(100);  // processes events: the tick finds no position
  EXPECT_TRUE(action->PNProcessTime->isVisibleTo(action.get()));
  EXPECT_EQ(action->LBProcessTime->text(), QStringLiteral("Remaining time:  Calculation..."));
  // A total beyond 32 bits gives no estimate either.
  action->SetMax(2000000000);
  // 6 seconds for 1 step of 2000000000 would make 12000000000 seconds in all, more than a qint32
  // can hold.
  action->SetPosition(1);
  EXPECT_EQ(action->EstimateRemainingSeconds(), 0);
  // At the end nothing is left.
  action->SetMax(3);
  action->SetPosition(3);
  EXPECT_EQ(action->EstimateRemainingSeconds(), 0);
  action->Stop();
}

TEST_F(ProgressTest, StopsBeyondTheStartsStayAtZero) {
  // Counted relative to the start, so cursors set elsewhere do not matter.
  const qint32 cursors = WaitCursorCount();
  action->StopAll();  // at level 0 still one Stop
  EXPECT_EQ(action->UsageCnt(), 0);
  EXPECT_EQ(WaitCursorCount(), cursors);
  action->Start(QStringLiteral("A"), 1);
  action->Start(QStringLiteral("B"), 1);
  action->Start(QStringLiteral("C"), 1);
  // Three levels set one wait cursor between them, so StopAll has just one to take back.
  EXPECT_EQ(WaitCursorCount(), cursors + 1);
  action->StopAll();
  EXPECT_EQ(action->UsageCnt(), 0);
  EXPECT_FALSE(ActionRunning);
  EXPECT_EQ(WaitCursorCount(), cursors);
  // A surplus Stop must not take the level below 0 or remove a cursor that this window never set.
  action->Stop();
  EXPECT_EQ(WaitCursorCount(), cursors);
}

TEST_F(ProgressTest, WidthsByCancelAndResolution) {
  struct Case {
    int dpi;
    bool cancel;
    int width;
  };
  // The cancel button costs 60 pixels at 96 dpi, and both widths grow with the resolution: 410 *
  // 144 / 96 = 615 and 350 * 144 / 96 = 525.
  const Case cases[] = {{96, true, 410}, {96, false, 350}, {144, true, 615}, {144, false, 525}};
  for (const Case& c : cases) {
    action->SetPixelsPerInch(c.dpi);
    action->CheckShowHandCancel(c.cancel);
    EXPECT_EQ(action->width(), c.width) << c.dpi << " " << c.cancel;
    EXPECT_EQ(action->BTCancel->isVisibleTo(action.get()), c.cancel);
  }
  action->SetPixelsPerInch(96);
  // Start works out the width from its options: without qxaOpt_AllowCancel the narrow form is
  // used.
  action->Start(QStringLiteral("No cancel"), 1);
  EXPECT_EQ(action->width(), 350);
  action->Stop();
}

TEST_F(ProgressTest, ClaimedWindowCountsLevelsButWritesNothing) {
  QString token;
  // The claimer receives a token and has to hand the same one back to release the window.
  ActionWindowToken(true, token);
  ASSERT_FALSE(token.isEmpty());
  EXPECT_TRUE(ActionTokenClaimed);
  QString second;
  ActionWindowToken(true, second);  // a second claimer gets nothing
  EXPECT_TRUE(second.isEmpty());
  ActionWindowToken(false, second);  // and its release does nothing
  EXPECT_TRUE(ActionTokenClaimed);

  // A claim outweighs even a forced show, but the level and the running flag are still kept, so
  // Start and Stop must stay paired.
  action->Start(QStringLiteral("Hidden"), 10, qxaOpt_ForceShow);
  EXPECT_TRUE(ActionRunning);
  EXPECT_EQ(action->UsageCnt(), 1);
  EXPECT_FALSE(action->isVisible());
  action->SetActionTxt(QStringLiteral("text"));
  action->SetPosition(5);
  action->SetWebBarMax(10);
  EXPECT_TRUE(action->AL1->text().isEmpty());
  EXPECT_EQ(action->PF1->value(), 0);
  EXPECT_EQ(action->WebBarMax(), 0);
  // Ten seconds are well past the delay for showing the window, which must stay hidden all the
  // same.
  clock.AdvanceSeconds(10);
  action->IncProgressPosition();
  EXPECT_FALSE(action->isVisible());
  action->Stop();
  EXPECT_FALSE(ActionRunning);

  // The claim is global, so without this release later runs in the same process would stay hidden
  // too.
  ActionWindowToken(false, token);
  EXPECT_FALSE(ActionTokenClaimed);
  EXPECT_EQ(ActionToken, token);  // kept after the release
}

TEST_F(ProgressTest, ZipRoutinesReachTheWindow) {
  // The zip routine is given no window; it reaches this one through the global pointer.
  ASSERT_EQ(GAction, action.get());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath(QStringLiteral("a.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("payload");
  // Closing writes the buffered bytes out before the file is packed.
  file.close();
  ZipFileList({file.fileName()}, dir.path(), dir.filePath(QStringLiteral("a.zip")), zfShowProgress);
  // The run is already over, so the title it left behind is the evidence that the window was used.
  EXPECT_EQ(action->windowTitle(), ResStr(QX_ZipPackingFiles));
  EXPECT_EQ(action->UsageCnt(), 0);
  EXPECT_FALSE(ActionRunning);
}

TEST_F(ProgressTest, CaptionsFollowTheLanguage) {
  action->LocalizeCaptions();
  EXPECT_EQ(action->windowTitle(), QStringLiteral("Just a moment..."));
  EXPECT_EQ(action->LBStop->text(), QStringLiteral("Cancel"));
  UserLanguage = gstr_german;
  action->LocalizeCaptions();
  EXPECT_EQ(action->LBStop->text(), QStringLiteral("Abbrechen"));
  EXPECT_EQ(action->BtWebCancel->text(), QStringLiteral("Abbrechen"));
}

TEST_F(ProgressTest, PictureOfTwoLevels) {
  action->Start(QStringLiteral("Copying the project"), 10, qxaOpt_AllowCancel | qxaOpt_ForceShow);
  action->SetPosition(6);
  action->Start(QStringLiteral("Reading the boreholes"), 3);
  action->SetActionTxt(QStringLiteral("Borehole B 12"));
  EXPECT_FALSE(SaveTestPicture(*action, QStringLiteral("progress_two_levels")).isEmpty());
  // Ends both open levels in one call.
  action->StopAll();
}
