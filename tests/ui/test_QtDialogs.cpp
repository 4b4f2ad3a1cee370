/*
 * Checks that dialog requests turn into the right Qt widgets, captions, positions and answers.
 * Several tests install a capturing service, let AskMessage build a request, and construct a
 * TQuarloMessageBox from it without entering a modal loop. Two others install the Qt service
 * itself to check which windows it finds and where a message without a point is placed. The save
 * dialog does run modally and is driven from inside its loop by queued timer steps. The installed
 * service and the bridge's main form are shared by the whole process, so the tests that set them
 * put null back before their local objects go.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/QuarloHelp.h"
#include "ui/QuarloQtDialogs.h"
#include "support/DialogButtons.h"
#include "ui/UiTestSupport.h"
#include "ui/KeyTyping.h"

namespace {

// Records the request the base routines build, as the real service would receive it.
class TCapture : public TNoDialogs {
 public:
  // Installs itself for its own lifetime, so a test needs just a local variable. The destructor
  // takes the pointer out again before the object is gone.
  TCapture() { SetQuarloDialogs(this); }
  ~TCapture() override { SetQuarloDialogs(nullptr); }
  // Answers with the default button at once and shows nothing, so AskMessage returns without
  // waiting for a user.
  int MessageDlg(const TMessageDlgRequest& request) override {
    Last = request;
    return request.DefaultResult();
  }
  // A copy of the latest request; the next call overwrites it, so a box has to be built before
  // asking again.
  TMessageDlgRequest Last;
};

QStringList Captions(const TQuarloMessageBox& box) {
  QStringList result;
  for (QPushButton* b : box.Buttons()) result.append(b->text());
  return result;
}

// One-based position of the default button, 0 when there is none: for Yes and No with mbNo as
// default it returns 2.
int DefaultButton(const TQuarloMessageBox& box) {
  for (int i = 0; i < box.Buttons().size(); ++i)
    if (box.Buttons()[i]->isDefault()) return i + 1;
  return 0;
}

}  // namespace

TEST(QtDialogs, MessageBoxesKeepButtonsOrderAndCaptionsInBothLanguages) {
  PrepareUi();
  struct Case {
    TMsgDlgButtons buttons;
    TMsgDlgBtn defaultButton;
    QStringList english, german;
    int defaultIndex;
  };
  // The empty lists of the Abort, Retry, Ignore row mean that no literal captions are checked for
  // it, only agreement with the request.
  const Case cases[] = {
      {MsgDlgButtons({mbYes, mbNo}), mbNo, {"&Yes", "&No"}, {"&Ja", "&Nein"}, 2},
      {MsgDlgButtons({mbYes, mbNo, mbCancel}), mbYes, {"&Yes", "&No", "Cancel"}, {"&Ja", "&Nein", "Abbrechen"}, 1},
      {MsgDlgButtons({mbOK, mbCancel}), mbCancel, {"OK", "Cancel"}, {"OK", "Abbrechen"}, 2},
      {MsgDlgButtons({mbAbort, mbRetry, mbIgnore}), mbRetry, {}, {}, 2},
      {MsgDlgButtons({mbClose}), mbClose, {"Close"}, {"Schließen"}, 1},
  };
  TCapture capture;
  for (const Case& c : cases) {
    for (TResourceLanguage language : {gstr_english, gstr_german}) {
      // Has to cover both AskMessage, which fills in the request's captions, and the box, along
      // with the ResStr lookup below. All three must see the same language.
      TUserLanguageScope scope(language);
      AskMessage(QStringLiteral("Question?"), QStringLiteral("Caption"), c.buttons, c.defaultButton, mtConfirmation);
      TQuarloMessageBox box(capture.Last);
      const QStringList expected = language == gstr_english ? c.english : c.german;
      QStringList fromTables;
      // Close is the one button whose shown caption is compared with string 2730 and not with the
      // caption in the request.
      for (const TMessageDlgButton& b : capture.Last.Buttons)
        fromTables.append(b.Kind == mbClose ? ResStr(2730) : b.Caption);
      // The shown captions are the request's, in the request's (kind) order.
      EXPECT_EQ(Captions(box), fromTables);
      if (!expected.isEmpty()) {
        EXPECT_EQ(Captions(box), expected);
      }
      EXPECT_EQ(DefaultButton(box), c.defaultIndex);
      EXPECT_EQ(box.windowTitle(), QStringLiteral("Caption"));
      EXPECT_EQ(box.TextLabel()->text(), QStringLiteral("Question?"));
    }
  }
}

TEST(QtDialogs, ButtonsAndEscapeAnswerTheirModalResults) {
  PrepareUi();
  TCapture capture;
  struct Case {
    TMsgDlgButtons buttons;
    int escape;
  };
  // Escape answers Cancel where there is one, No for Yes and No, and OK for a lone OK. Abort,
  // Retry, Ignore has no answer for it, which is mrNone.
  const Case cases[] = {
      {MsgDlgButtons({mbYes, mbNo, mbCancel}), mrCancel},
      {MsgDlgButtons({mbYes, mbNo}), mrNo},
      {MsgDlgButtons({mbOK}), mrOk},
      {MsgDlgButtons({mbAbort, mbRetry, mbIgnore}), mrNone},
  };
  for (const Case& c : cases) {
    AskMessage(QStringLiteral("?"), QString(), c.buttons, mbYes, mtWarning);
    TQuarloMessageBox box(capture.Last);
    EXPECT_EQ(box.EscapeResult(), c.escape);
    // -1 marks "not answered". A box without an escape answer has to leave it standing, which a
    // start value of 0 could not tell apart from a result.
    box.setResult(-1);
    PressEscape(box);
    EXPECT_EQ(box.result(), c.escape == mrNone ? -1 : c.escape);
    for (int i = 0; i < box.Buttons().size(); ++i) {
      // A click sets the result even though the box is not running, so one box can be asked about
      // its buttons in turn.
      box.Buttons()[i]->click();
      EXPECT_EQ(box.result(), capture.Last.Buttons[i].ModalResult);
    }
  }
}

TEST(QtDialogs, HelpButtonRequestsTheTopicAndStaysOpen) {
  PrepareUi();
  int topic = 0;
  SetHelpTopicHandler([&](int id) { topic = id; });
  TMessageDlgRequest r;
  r.Text = QStringLiteral("With help");
  r.HelpCtx = 4711;
  // The request is written out by hand, so the Help button sits at a known place, index 1, next to
  // a plain OK.
  r.Buttons = {{mbOK, QStringLiteral("OK"), mrOk}, {mbHelp, QStringLiteral("&Help"), mrHelp}};
  TQuarloMessageBox box(r);
  box.setResult(-1);
  box.Buttons()[1]->click();
  // Still the marker: the Help button ends nothing, unlike the other buttons, which set a result.
  EXPECT_EQ(box.result(), -1);
  EXPECT_EQ(topic, 0);  // posted, not called
  QCoreApplication::processEvents();
  EXPECT_EQ(topic, 4711);
}

TEST(QtDialogs, HelpRequestWithoutHandlerDoesNothing) {
  RequestHelpTopic(12);
  QCoreApplication::processEvents();
  SUCCEED();
}

TEST(QtDialogs, PictureOfEachKind) {
  PrepareUi();
  // Fixes the language, so that the captions in the saved pictures do not depend on the user's
  // setting.
  TUserLanguageScope english(gstr_english);
  TCapture capture;
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    const char* name;
  };
  const Case cases[] = {
      {mtWarning, MsgDlgButtons({mbYes, mbNo}), "message_warning"},
      {mtError, MsgDlgButtons({mbOK}), "message_error"},
      {mtInformation, MsgDlgButtons({mbOK}), "message_information"},
      {mtConfirmation, MsgDlgButtons({mbYes, mbNo, mbCancel}), "message_confirmation"},
      {mtCustom, MsgDlgButtons({mbAbort, mbRetry, mbIgnore}), "message_custom"},
  };
  for (const Case& c : cases) {
    AskMessage(QStringLiteral("Do you really want to discard the changes and abort?"), QStringLiteral("Confirmation"),
               c.buttons, mbYes, c.type);
    TQuarloMessageBox box(capture.Last);
    // mtCustom has no picture, so its box must lack the "Image" label altogether and not merely
    // show an empty one.
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("Image")) != nullptr, c.type != mtCustom) << c.name;
    EXPECT_FALSE(SaveTestPicture(box, QString::fromLatin1(c.name)).isEmpty());
  }
}

TEST(QtDialogs, PlacementFollowsTheRequest) {
  PrepareUi();
  TMessageDlgRequest r;
  r.Text = QStringLiteral("Placed");
  r.Buttons = {{mbOK, QStringLiteral("OK"), mrOk}};
  r.Point = QPoint(300, 200);
  r.PlaceMode = pmTopLeft;
  TQuarloMessageBox topLeft(r);
  topLeft.PlaceByRequest();
  EXPECT_EQ(topLeft.pos(), QPoint(300, 200));
  r.PlaceMode = pmCenter;
  TQuarloMessageBox centred(r);
  centred.PlaceByRequest();
  // The frame size is used, title bar and borders included, because pos() is the corner of the
  // frame. For a frame of 200 by 100 the expected corner is (200, 150).
  const QSize size = centred.frameGeometry().size();
  EXPECT_EQ(centred.pos(), QPoint(300 - size.width() / 2, 200 - size.height() / 2));
  // A point far off the screen is pulled back until the box can be seen, here to (0, 0).
  r.Point = QPoint(-5000, -5000);
  r.PlaceMode = pmTopLeft;
  TQuarloMessageBox offScreen(r);
  offScreen.PlaceByRequest();
  EXPECT_EQ(offScreen.pos(), QPoint(0, 0));
}

// The part before the bar is the name; the patterns after it go into brackets, with semicolons
// turned into blanks. An entry without a bar passes unchanged.
TEST(QtDialogs, FileFiltersInQtForm) {
  EXPECT_EQ(QtNameFilters({QStringLiteral("Text files|*.txt;*.csv"), QStringLiteral("All|*.*"),
                           QStringLiteral("plain")}),
            QStringList({QStringLiteral("Text files (*.txt *.csv)"), QStringLiteral("All (*.*)"),
                         QStringLiteral("plain")}));
}

TEST(QtDialogs, ServiceFindsMainAndModalWindows) {
  TQtDialogs dialogs;
  EXPECT_EQ(dialogs.MainWindow(), nullptr);
  EXPECT_EQ(dialogs.ModalWindow(), nullptr);
  QWidget main;
  main.resize(200, 100);
  main.move(100, 100);
  main.show();
  // A widget has a window handle only once its native window exists, so main is shown before this.
  QuarloUIBridge().SetApplicationMainForm(main.windowHandle());
  SetQuarloDialogs(&dialogs);
  EXPECT_EQ(dialogs.MainWindow(), main.windowHandle());
  const QRect frame = main.windowHandle()->frameGeometry();
  // Computed from left and width because QRect::center() rounds differently: for left 100 and
  // width 200 it gives 199, while this gives 200.
  EXPECT_EQ(dialogs.CurrentActiveCenter(), QPoint(frame.left() + frame.width() / 2, frame.top() + frame.height() / 2));
  SetQuarloDialogs(nullptr);
  QuarloUIBridge().SetApplicationMainForm(nullptr);
}

// A message asked without a point is centred on the centre of the user-interface bridge: the
// main form's centre, or the point the host's callback answers. A modal dialog open elsewhere
// does not move it.
TEST(QtDialogs, MessagesWithoutAPointAreCentredOnTheBridgeCentre) {
  PrepareUi();
  // Derived from TQtDialogs and not from TCapture: only the message call is replaced, and the
  // other answers remain those of the Qt service.
  struct TCaptureQt : TQtDialogs {
    TMessageDlgRequest Last;
    int MessageDlg(const TMessageDlgRequest& request) override {
      Last = request;
      return request.DefaultResult();
    }
  } dialogs;
  QWidget main;
  // The odd width pins the rounding: 801 / 2 is 400, the half pixel being dropped.
  main.resize(801, 300);
  main.move(100, 50);
  main.show();
  QuarloUIBridge().SetApplicationMainForm(main.windowHandle());
  QDialog other;
  other.resize(200, 120);
  other.move(600, 500);
  other.setModal(true);
  other.show();
  SetQuarloDialogs(&dialogs);
  // Without this check the test could pass just because the second dialog had not been noticed as
  // modal.
  ASSERT_EQ(FindModalForm(), other.windowHandle()) << "the open dialog is the modal one";
  const QRect frame = main.windowHandle()->frameGeometry();
  const QPoint mainCentre(frame.left() + frame.width() / 2, frame.top() + frame.height() / 2);
  ShowMessageText(QStringLiteral("Note"), QStringLiteral("Caption"), mtInformation);
  EXPECT_FALSE(dialogs.Last.CenterOnMainForm);
  EXPECT_EQ(dialogs.Last.Point, mainCentre);
  // From here the callback's point wins over the centre of the main form, which is still set.
  QuarloUIBridge().SetUIOnGetCurrentActiveCenter([] { return QPoint(333, 222); });
  AskMessage(QStringLiteral("Question?"), QStringLiteral("Caption"), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation);
  EXPECT_EQ(dialogs.Last.Point, QPoint(333, 222));
  QuarloUIBridge().SetUIOnGetCurrentActiveCenter(nullptr);
  other.hide();
  SetQuarloDialogs(nullptr);
  QuarloUIBridge().SetApplicationMainForm(nullptr);
}

// The system's save dialog, driven by its user: he picks a file type in the dialog's type box
// and types a name without extension. The name gets the picked type's extension, so the
// mismatch warning does not show and the dialog does not open again.
TEST(QtDialogs, SaveDialogTakesTheExtensionOfThePickedFileType) {
  PrepareUi();
  InstallQtDialogs();
  struct Case {
    int typeDowns;
    const char* expected;
  };
  const Case cases[] = {{0, "report.txt"}, {1, "report.csv"}};
  for (const Case& c : cases) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int fileDialogs = 0;
    int warnings = 0;
    bool pictured = false;
    // Declared before it is assigned, because the lambda queues itself again through this
    // variable.
    std::function<void()> drive;
    // Every step is queued against this guard: it goes before the state the steps use, and
    // takes with it whatever step is still pending.
    auto guard = std::make_unique<QObject>();
    QObject* context = guard.get();
    drive = [&, context] {
      // The modal loop blocks the test body, so each step finds out afresh which dialog is up: a
      // warning box, the file dialog, or neither yet, in which case it looks again after 10 ms.
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<TQuarloMessageBox*>(modal)) {
        ++warnings;
        box->Buttons().constFirst()->click();
        QTimer::singleShot(0, context, drive);
        return;
      }
      auto* files = qobject_cast<QFileDialog*>(modal);
      if (!files) {
        QTimer::singleShot(10, context, drive);
        return;
      }
      auto* box = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      // These are the object names inside Qt's own widget dialog. If they are missing the dialog
      // has to be rejected, or SaveFileDialog would never return and the test would hang.
      if (!box || !types || !name) {
        ADD_FAILURE() << "not the file dialog of the widgets";
        files->reject();
        return;
      }
      if (++fileDialogs > 1) {  // shown again after a warning: give up
        ButtonOfRole(*box, QDialogButtonBox::RejectRole)->click();
        return;
      }
      EXPECT_EQ(types->currentIndex(), 0);
      // On a closed combo box each Down moves the choice by one entry: none keeps the text type,
      // one picks the comma-separated type.
      for (int i = 0; i < c.typeDowns; ++i) PressKey(types, Qt::Key_Down);
      EXPECT_EQ(types->currentIndex(), c.typeDowns);
      name->setFocus();
      name->clear();
      TypeKeys(name, QStringLiteral("report"));
      if (!pictured) pictured = !SaveTestPicture(*files, QStringLiteral("SaveFileDialog")).isEmpty();
      ButtonOfRole(*box, QDialogButtonBox::AcceptRole)->click();
      QTimer::singleShot(0, context, drive);  // a warning may follow
    };
    // Used both ways: it goes in as the start folder, with its closing slash, and comes back as
    // the chosen file.
    QString fileName = dir.path() + QStringLiteral("/");
    // Must be queued before the call below, which returns only when the dialog has closed.
    QTimer::singleShot(0, context, drive);
    const bool confirmed = SaveFileDialog({QStringLiteral("Text files|*.txt"), QStringLiteral("Comma separated|*.csv")},
                                          fileName, QString(), false);
    guard.reset();
    EXPECT_TRUE(confirmed) << c.expected;
    EXPECT_EQ(warnings, 0) << c.expected;
    EXPECT_EQ(fileDialogs, 1) << c.expected;
    // The conversion to std::string matters: it makes this a comparison of characters and not of
    // two pointers.
    EXPECT_EQ(QFileInfo(fileName).fileName().toStdString(), c.expected);
    EXPECT_TRUE(pictured);
  }
  SetQuarloDialogs(nullptr);
}
