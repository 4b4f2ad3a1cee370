// The one guard of the window handlers (ui/QuarloConnect.h): an error raised by a handler
// that a real click starts is shown in the error box, and the window goes on working.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <stdexcept>

#include "base/EXT_EXC.h"
#include "base/FakeDialogs.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloGuardedCalls.h"
#include "ui/UiTestSupport.h"

namespace {

// A shown window with one button and one check box.
class TGuardWindow : public QDialog {
 public:
  TGuardWindow() {
    auto* layout = new QVBoxLayout(this);
    Button = new QPushButton(QStringLiteral("Load"), this);
    Check = new QCheckBox(QStringLiteral("Option"), this);
    layout->addWidget(Button);
    layout->addWidget(Check, 0, Qt::AlignLeft);  // its own width: the click hits its text
    resize(240, 90);
    show();
  }
  void Count() { ++Counted; }
  void CountChecked(bool AChecked) { Checked << AChecked; }
  QPushButton* Button;
  QCheckBox* Check;
  int Counted = 0;
  QList<bool> Checked;
};

class HandlerGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
  }
  TFakeDialogs FDialogs;
};

EQuarloError DamagedFileError() {
  try {
    throw EQuarloError::CreateResFmt(1629, {QStringLiteral("/tmp/cut.qps")});
  } catch (const std::exception& e) {
    try {
      ReRaiseWithDetailRes(e, 2, 1686, {QStringLiteral("/tmp/cut.qps")});
    } catch (const EQuarloError& layered) {
      return layered;
    }
  }
  return EQuarloError::CreateStr(QString());
}

struct TFailureCase {
  const char* What;
  std::function<void()> Raise;
  QStringList Lines;  // the lines of the box, oldest first
};

TEST_F(HandlerGuard, AnErrorOfAClickedHandlerIsShownInTheErrorBoxAndTheNextClickWorks) {
  const TFailureCase cases[] = {
      {"the system's error with its detail lines", [] { throw DamagedFileError(); },
       {ResStr(1629).replace(QStringLiteral("%s"), QStringLiteral("/tmp/cut.qps")),
        ResStr(1686).replace(QStringLiteral("%s"), QStringLiteral("/tmp/cut.qps"))}},
      {"another standard exception as its plain text", [] { throw std::runtime_error("disk gone"); },
       {QStringLiteral("disk gone")}},
      {"anything else as the unknown error", [] { throw 42; }, {ResStr(19507)}},
  };
  for (const TFailureCase& c : cases) {
    SCOPED_TRACE(c.What);
    FDialogs.Messages.clear();
    TGuardWindow window;
    int runs = 0;
    QuarloConnect(window.Button, &QPushButton::clicked, &window, [&] {
      if (++runs == 1) c.Raise();
    });
    ClickAsUser(window.Button);
    ASSERT_EQ(FDialogs.Messages.size(), 1);
    EXPECT_EQ(FDialogs.Messages[0].DlgType, mtError);
    EXPECT_EQ(FDialogs.Messages[0].Text.split(QStringLiteral("\r\n")), c.Lines) << FDialogs.Messages[0].Text.toStdString();
    EXPECT_TRUE(window.isVisible());
    ClickAsUser(window.Button);  // the program went on: the next click runs the handler
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(FDialogs.Messages.size(), 1);
  }
}

// What the event loop runs later (a timer's single shot, a queued call) is guarded as a
// handler is: its error in the error box, the next call runs.
TEST_F(HandlerGuard, AnErrorOfACallRunLaterIsShownInTheErrorBoxAndTheNextCallRuns) {
  const TFailureCase c{"the system's error", [] { throw EQuarloError::CreateRes(7255); }, {ResStr(7255)}};
  struct TLater {
    const char* What;
    std::function<void(QObject*, std::function<void()>)> Schedule;
  };
  const TLater forms[] = {
      {"a single shot", [](QObject* AContext, std::function<void()> AAction) { QuarloSingleShot(0, AContext, AAction); }},
      {"a queued call",
       [](QObject* AContext, std::function<void()> AAction) {
         QuarloInvokeMethod(AContext, AAction, Qt::QueuedConnection);
       }},
  };
  for (const TLater& form : forms) {
    SCOPED_TRACE(form.What);
    FDialogs.Messages.clear();
    TGuardWindow window;
    int runs = 0;
    for (int k = 0; k < 2; ++k)
      form.Schedule(&window, [&] {
        if (++runs == 1) c.Raise();
      });
    QElapsedTimer waited;
    waited.start();
    while (runs < 2 && waited.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(FDialogs.Messages.size(), 1);
    EXPECT_EQ(FDialogs.Messages[0].DlgType, mtError);
    EXPECT_EQ(FDialogs.Messages[0].Text.split(QStringLiteral("\r\n")), c.Lines);
    EXPECT_TRUE(window.isVisible());
  }
}

TEST_F(HandlerGuard, TheProgramsErrorDisplayTakesTheErrorWhenInstalled) {
  QStringList shown;
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& e) { shown << ExceptionMessage(e); });
  TGuardWindow window;
  SaveTestPicture(window, QStringLiteral("HandlerGuard_Window"));
  QuarloConnect(window.Button, &QPushButton::clicked, &window, [] { throw EQuarloError::CreateRes(7255); });
  ClickAsUser(window.Button);
  EXPECT_EQ(shown, QStringList{ResStr(7255)});
  EXPECT_TRUE(FDialogs.Messages.isEmpty());
  // A display that fails itself: the failure is logged, nothing leaves the handler.
  QuarloUIBridge().SetUIOnShowException([](const std::exception&) { throw std::runtime_error("display gone"); });
  ClickAsUser(window.Button);
  EXPECT_TRUE(window.isVisible());
}

TEST_F(HandlerGuard, TheHandlerFormsOfConnect) {
  TGuardWindow window;
  QList<bool> taken;
  int noArgs = 0;
  // A functor taking no argument, one taking the first, a member function, a signal, the
  // three-argument form and a queued connection.
  QuarloConnect(window.Check, &QCheckBox::clicked, &window, [&] { ++noArgs; });
  QuarloConnect(window.Check, &QCheckBox::clicked, &window, [&](bool AChecked) { taken << AChecked; });
  QuarloConnect(window.Check, &QCheckBox::clicked, &window, &TGuardWindow::CountChecked);
  QuarloConnect(window.Button, &QPushButton::clicked, &window, &TGuardWindow::Count);
  QuarloConnect(window.Check, &QCheckBox::toggled, window.Button, &QPushButton::clicked);
  int threeArgs = 0, queued = 0;
  QuarloConnect(window.Button, &QPushButton::pressed, [&] { ++threeArgs; });
  QuarloConnect(window.Button, &QPushButton::released, &window, [&] { ++queued; }, Qt::QueuedConnection);
  ClickAsUser(window.Check);
  EXPECT_EQ(noArgs, 1);
  EXPECT_EQ(taken, QList<bool>{true});
  EXPECT_EQ(window.Checked, QList<bool>{true});
  EXPECT_EQ(window.Counted, 1);  // the toggled check box emitted the button's clicked
  ClickAsUser(window.Button);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.Counted, 2);
  EXPECT_EQ(threeArgs, 1);
  EXPECT_EQ(queued, 1);
  // A member handler that raises is guarded as a functor is.
  QuarloConnect(window.Button, &QPushButton::clicked, &window, &QDialog::reject);
  struct TRaisingWindow : QDialog {
    void reject() override { throw EQuarloError::CreateRes(7255); }
  } raising;
  raising.show();
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &raising);
  cancel->show();
  QuarloConnect(cancel, &QPushButton::clicked, &raising, &QDialog::reject);
  ClickAsUser(cancel);
  ASSERT_EQ(FDialogs.Messages.size(), 1);
  EXPECT_EQ(FDialogs.Messages[0].Text, ResStr(7255));
}

}  // namespace
