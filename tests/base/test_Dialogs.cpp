/*
 * Checks how message calls become requests to the dialog service, and how windows are placed on
 * monitors. In the fixture's tests a call builds a request with its texts, buttons, default and
 * position, and TFakeDialogs records it and returns a queued answer or the default button's
 * result. Button captions and resource texts come through the lookup function Table, whose
 * language a test can switch. The remaining tests need no fake: they call the calculations
 * directly, or run with no service set.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>

#include "FakeDialogs.h"
#include "base/EXT_EXC.h"
#include "support/TestSupport.h"

namespace {

// Read at each lookup, so a change applies from the next message on. It outlives a test, which is
// why SetUp resets it.
bool g_german = false;

// Stands in for the program's text resources. A number in neither table gives an empty string
// through value(), which the test of unknown numbers relies on.
QString Table(int ident) {
  static const QHash<int, QString> english = {
      {1729, "&Yes"}, {1730, "&No"}, {1651, "OK"}, {1652, "Cancel"}, {2684, "&Help"},
      {100, "Delete %s?"}, {101, "Confirmation"}};
  static const QHash<int, QString> german = {
      {1729, "&Ja"}, {1730, "&Nein"}, {1651, "OK"}, {1652, "Abbrechen"}, {2684, "&Hilfe"},
      {100, "%s löschen?"}, {101, "Bestätigung"}};
  return (g_german ? german : english).value(ident);
}

// GoogleTest builds a new fixture for each test, so the fake registers itself before SetUp, starts
// with empty logs and queues, and unregisters when the test ends.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    g_german = false;
    SetResStrLookup(Table);
  }
  TFakeDialogs Fake;
};

QStringList Captions(const TMessageDlgRequest& r) {
  QStringList captions;
  for (const TMessageDlgButton& b : r.Buttons) captions.append(b.Caption);
  return captions;
}

}  // namespace

// The index counts from 1 in the order of the button kinds: in Yes, No, Cancel the default mbNo
// gives 2.
TEST(DialogButtons, DefaultButtonBecomesItsPositionInTheSet) {
  const TMsgDlgButtons ync = MsgDlgButtons({mbYes, mbNo, mbCancel});
  struct Case {
    TMsgDlgButtons Buttons;
    TMsgDlgBtn Default;
    int Index;
  } cases[] = {
      {ync, mbCancel, 3},  {ync, mbNo, 2}, {ync, mbYes, 1},
      {ync, mbOK, 1},  // not in the set: the first button
      {MsgDlgButtons({mbOK, mbHelp}), mbHelp, 2},
      {MsgDlgButtons({mbAbort, mbRetry, mbIgnore, mbClose}), mbClose, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultButtonIndex(c.Buttons, c.Default), c.Index) << int(c.Default);
  }
}

TEST_F(Dialogs, QuestionShowsTranslatedButtonsInKindOrderWithTheDefault) {
  // Differs from the default, Cancel, so the result shows that the queued answer was returned. The
  // queue is then empty, and the German question below gets its default result.
  Fake.MessageAnswers.push_back(mrNo);
  const int answer = AskMessage("Delete?", "Confirmation", MsgDlgButtons({mbCancel, mbNo, mbYes}), mbCancel,
                                mtConfirmation);
  EXPECT_EQ(answer, mrNo);
  // ASSERT rather than EXPECT, since indexing the list below would go out of range if nothing had
  // been recorded.
  ASSERT_EQ(Fake.Messages.size(), 1);
  const TMessageDlgRequest& r = Fake.Messages[0];
  // The set was written as Cancel, No, Yes; the order of writing has no effect on the order shown.
  EXPECT_EQ(Captions(r), QStringList({"&Yes", "&No", "Cancel"}));
  EXPECT_EQ(r.DefaultIndex, 3);
  EXPECT_EQ(r.DefaultResult(), mrCancel);
  EXPECT_EQ(r.Caption, "Confirmation");
  EXPECT_EQ(r.DlgType, mtConfirmation);
  ASSERT_FALSE(r.Buttons.isEmpty());
  EXPECT_EQ(r.Buttons[0].ModalResult, mrYes);

  g_german = true;
  AskMessageRes(100, 101, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation);
  EXPECT_EQ(Captions(Fake.Messages[1]), QStringList({"&Ja", "&Nein"}));
  EXPECT_EQ(Fake.Messages[1].Caption, "Bestätigung");
}

TEST_F(Dialogs, ResourceTextsAreFormattedAndUnknownNumbersAreEmpty) {
  ShowMessageResFmt(100, {QStringLiteral("a.txt")}, 101, mtInformation);
  AskMessageResFmt(100, {QStringLiteral("b.txt")}, 101, MsgDlgButtons({mbYes, mbNo}), mbYes, mtWarning);
  // Numbers without a text still produce a message, with empty text and caption, so it counts
  // among the four.
  ShowMessageRes(4711, 4712, mtError);
  // A text that does not fit its arguments is shown as it stands, never raised.
  ShowMessageFmt("%d items", {QStringLiteral("many")}, "x", mtInformation);
  ASSERT_EQ(Fake.Messages.size(), 4);
  EXPECT_EQ(Fake.Messages[0].Text, "Delete a.txt?");
  EXPECT_EQ(Captions(Fake.Messages[0]), QStringList({"OK"}));
  EXPECT_EQ(Fake.Messages[1].Text, "Delete b.txt?");
  EXPECT_EQ(Fake.Messages[2].Text, QString());
  EXPECT_EQ(Fake.Messages[2].Caption, QString());
  EXPECT_EQ(Fake.Messages[3].Text, "%d items");
}

TEST_F(Dialogs, LongLinesAreWrappedAtSixtyColumns) {
  // 40 times "word " less the last blank is 199 characters, which needs at least four lines of 60.
  const QString words = QString("word ").repeated(40).trimmed();
  ShowMessageText(words, "c", mtInformation);
  ASSERT_EQ(Fake.Messages.size(), 1);
  const QStringList lines = Fake.Messages[0].Text.split(QRegularExpression("\r?\n"));
  EXPECT_GT(lines.size(), 2);
  // Trimming keeps a blank left at a break out of the count.
  for (const QString& line : lines) EXPECT_LE(line.trimmed().size(), 60) << line.toStdString();
}

TEST_F(Dialogs, PlacementComesFromTheActiveCentreOrTheGivenPoint) {
  ShowMessageText("m", "c", mtInformation);
  ASSERT_EQ(Fake.Messages.size(), 1);
  EXPECT_FALSE(Fake.Messages[0].CenterOnMainForm);
  // The value is the fake's initial Center, which it returns from CurrentActiveCenter.
  EXPECT_EQ(Fake.Messages[0].Point, QPoint(400, 300));
  EXPECT_EQ(Fake.Messages[0].PlaceMode, pmCenter);

  AskMessageAt("m", "c", MsgDlgButtons({mbOK}), mbOK, QPoint(10, 20), mtInformation, pmTopLeft);
  ASSERT_EQ(Fake.Messages.size(), 2);
  EXPECT_EQ(Fake.Messages[1].Point, QPoint(10, 20));
  EXPECT_EQ(Fake.Messages[1].PlaceMode, pmTopLeft);

  // No centre known, or a point with a -1: centred on the main form.
  Fake.Center = QPoint(-1, -1);
  ShowMessageText("m", "c", mtInformation);
  // One coordinate of -1 is enough to discard the whole point, even though x is a usable 50.
  ShowMessageTextAt("m", "c", mtInformation, QPoint(50, -1));
  ASSERT_EQ(Fake.Messages.size(), 4);
  EXPECT_TRUE(Fake.Messages[2].CenterOnMainForm);
  EXPECT_TRUE(Fake.Messages[3].CenterOnMainForm);
}

TEST(NoDialogs, AnswerTheDefaultButtonWithoutBlocking) {
  // Even with null set, QuarloDialogs() returns a usable service: questions get their default
  // button and file or folder dialogs report a cancel.
  SetQuarloDialogs(nullptr);
  EXPECT_EQ(AskMessage("q", "c", MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation), mrNo);
  // mbOK is not in the set, so the default falls to the first button and the answer is mrYes.
  EXPECT_EQ(AskMessage("q", "c", MsgDlgButtons({mbYes, mbNo, mbCancel}), mbOK, mtConfirmation), mrYes);
  EXPECT_EQ(ShowMessageTextAt("m", "c", mtInformation, QPoint(1, 1)), mrOk);
  EXPECT_EQ(MessageDlgCore("m", "c", mtCustom, 0, 0, 0, -1, -1, pmCenter), mrNone);
  TFileDialogRequest file;
  EXPECT_FALSE(QuarloDialogs().SaveFileName(file));
  EXPECT_FALSE(QuarloDialogs().OpenFileName(file));
  TFolderDialogRequest folder;
  EXPECT_FALSE(QuarloDialogs().SelectFolder(folder));
  EXPECT_EQ(FindModalForm(), nullptr);
  EXPECT_EQ(ActiveDialogOrMainForm(), nullptr);
}

// The window is 200 by 100, so centring subtracts 100 and 50: (500, 400) gives (400, 350). For
// (50, 40) the result is (-50, -10), which lies on no monitor and becomes the origin.
TEST(PlaceOnMonitor, PositionsAndFallsBackToTheOrigin) {
  const QList<QRect> monitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  struct Case {
    QPoint Point;
    int Mode;
    bool Result;
    QPoint Pos;
  } cases[] = {
      {{500, 400}, pmNone, false, {-7, -7}},  // untouched
      {{500, 400}, pmTopLeft, true, {500, 400}},
      {{500, 400}, pmCenter, true, {400, 350}},
      {{2500, 500}, pmCenter, true, {2400, 450}},   // on the second monitor
      {{5000, 5000}, pmCenter, true, {0, 0}},       // outside every monitor
      {{50, 40}, pmCenter, true, {0, 0}},           // centring moves it off to the left
      {{-300, 10}, 7, true, {0, 0}},                // any other mode: the point itself
  };
  for (const Case& c : cases) {
    // A start value that no placement yields shows whether the position was written; pmNone must
    // leave it alone and return false.
    QPoint pos(-7, -7);
    EXPECT_EQ(PlaceOnMonitor(c.Point, c.Mode, 200, 100, pos, monitors), c.Result);
    EXPECT_EQ(pos, c.Pos) << c.Point.x() << "," << c.Point.y() << " mode " << c.Mode;
  }
  QPoint pos;
  // With an empty monitor list no position can lie on a monitor, so the origin is used and the
  // call still succeeds.
  EXPECT_TRUE(PlaceOnMonitor({100, 100}, pmCenter, 10, 10, pos, {}));
  EXPECT_EQ(pos, QPoint(0, 0));
}
