// The controller's main window against the admin test peer: the first synchronisation, the
// poll, the toolbar, reconnecting and every fault mode of the peer. Timer ticks are called
// directly; the peer's command log shows the order of the exchanges.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <QToolBar>
#include <QToolButton>

#include "CaptionFit.h"
#include "adminpeer/AdminPeer.h"
#include "DemoWindowSupport.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "base/FakeDialogs.h"
#include "ground/analysis/TG_KelvorRunData.h"
#include "ui/Quarlo.WindowMessages.h"
#include "service/QuarloCoreStart.h"
#include "service/QuarloServiceClasses.h"
#include "controller/ControllerPicture.h"
#include "controller/FRM_HTTP_QVCs.h"
#include "controller/FRM_HTTP_Snippet.h"
#include "controller/QuarloServiceController_U.h"
#include "service/QuarloTCPClient.h"
#include "controller/ServiceControllerInfo.h"
#include "controller/ServiceControllerStatusPanel.h"
#include "controller/ServiceFrames.h"
#include "service/TG_HTTP_Server.h"
#include "config/TG_QuarloConfig.h"
#include "service/TG_QuarloService.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"

namespace {
// Exchanges meant to succeed end as soon as their reply is in, so a long time-out costs
// nothing; the short one ends the exchanges a silent peer never answers.
constexpr int GenerousMs = 30000;
constexpr int SilentPeerMs = 300;

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    RegisterLegacyStreamClasses();  // as the program registers them at start
    LoadAllStringResources();
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
    // The core finds no system library here: its start fails and is reported in the memo.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Prog/BIN")));
    SetQuarloCommandLine({folder + QStringLiteral("Prog/BIN/prog")});
  }
  void TearDown() override {
    window.reset();
    FreeStringResources();
  }

  // The window, its files in the test folder, talking to the peer's port.
  TQuarloServiceController_Main& Open(bool show = true) {
    window = std::make_unique<TQuarloServiceController_Main>(folder);
    window->SetAdminPort(peer.Port());
    window->AdminClient()->SetReadTimeout(GenerousMs);
    window->AdminClient()->SetConnectTimeout(GenerousMs);
    if (show) {
      window->FormShow();
      window->StatusTimer->stop();  // ticks are called by the test
    }
    return *window;
  }
  // The command words the peer received since the last call.
  QStringList NewCommands() {
    const QStringList all = peer.Received();
    const QStringList fresh = all.mid(seen);
    seen = int(all.size());
    return fresh;
  }
  QStringList MemoLines() const {
    return window->Memo_ServerMessages->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  TGClass_HTTP_ServerConfig* Config() const { return QuarloServiceInstance()->GetHTTP_Server()->ServerConfig(); }

  TUserLanguageScope language{gstr_english};
  TFakeDialogs dialogs;
  QTemporaryDir dir;
  QString folder;
  AdminPeer peer;
  int seen = 0;
  std::unique_ptr<TQuarloServiceController_Main> window;
};

const QStringList FirstSync = {"GET_QUARLOSERVICE_EXE", "GET_QUARLO_INI", "GET_QUARLO_SERVICEVERSION",
                               "GET_DatabaseList", "GET_HTTPSTATE"};
const QStringList Poll = {"GET_ServiceMessages", "GET_RequestHistory"};

TEST_F(MainWindow, FirstSynchronisationReadsTheServiceOnceInOrder) {
  peer.SetDatabaseList(QStringLiteral("Demo,\"Bore holes\""));
  auto& w = Open();
  EXPECT_EQ(NewCommands(), FirstSync);
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  EXPECT_EQ(w.StatusTimer->interval(), StatusTimerInterval);
  EXPECT_FALSE(w.ReconnectNeeded());
  EXPECT_EQ(QuarloServiceInstance()->MyExeName(), QStringLiteral("/opt/quarlo/QuarloService"));
  EXPECT_EQ(QuarloServiceInstance()->DatabaseList()->Count(), 2);
  const QStringList memo = MemoLines();
  EXPECT_TRUE(memo.contains(QStringLiteral("Reading config from /opt/quarlo/QUARLO.INI")));
  EXPECT_TRUE(memo.contains(ResStr(19208)));
  EXPECT_TRUE(memo.contains(QStringLiteral("Server Version: 2024.1.0")));
  EXPECT_GT(w.FClassEditPanel->PropertyTV->topLevelItemCount(), 0);
  EXPECT_TRUE(w.Panel_Main->isEnabled());
  EXPECT_EQ(w.FStatusPanel->RunningStateText(), ResStr(10043));
  EXPECT_EQ(w.FStatusPanel->RestartText(), ResStr(10044));
  EXPECT_TRUE(w.TBtn_Run->isEnabled());
  EXPECT_FALSE(w.TBtn_Stop->isEnabled());
  EXPECT_FALSE(w.TBtn_Restart->isEnabled());
  EXPECT_FALSE(w.TBtn_Save->isEnabled());

  // Later ticks only poll.
  w.StatusTimerTimer();
  EXPECT_EQ(NewCommands(), Poll);
}

TEST_F(MainWindow, UnreachableServiceRetriesAndALateConnectSynchronises) {
  peer.SetRefusing(true);
  auto& w = Open();
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Text, ResStr(10040));
  EXPECT_EQ(MemoLines(), QStringList{ResStr(10040)});
  EXPECT_EQ(w.FStatusPanel->RunningStateText(), ResStr(10049));
  EXPECT_EQ(w.FStatusPanel->LogFileImage(), 4);
  EXPECT_EQ(w.StatusTimer->interval(), StatusTimerFirstInterval);
  EXPECT_FALSE(w.Panel_Main->isEnabled());
  // Run, Stop and Restart follow the server state as last seen (stopped); Run given now
  // reports that the service cannot be reached, and sends nothing.
  EXPECT_TRUE(w.TBtn_Run->isEnabled());
  for (QAction* a : {w.TBtn_Stop, w.TBtn_Restart, w.TBtn_Help}) EXPECT_FALSE(a->isEnabled());
  EXPECT_FALSE(w.TBtn_Language->isEnabled());
  w.TBtn_Run->trigger();
  ASSERT_EQ(dialogs.Messages.size(), 2);
  EXPECT_EQ(dialogs.Messages[1].Text.simplified(), ResStr(10037).simplified());  // the box wraps its lines
  EXPECT_TRUE(NewCommands().isEmpty());
  dialogs.Messages.removeLast();
  w.Memo_ServerMessages->clear();

  w.StatusTimerTimer();
  EXPECT_EQ(dialogs.Messages.size(), 1);  // the box comes once
  EXPECT_EQ(MemoLines(), QStringList{ResStr(10040)});
  EXPECT_TRUE(NewCommands().isEmpty());

  peer.SetRefusing(false);
  w.StatusTimerTimer();  // finds no connection, connects at its end
  w.StatusTimerTimer();  // synchronises
  EXPECT_EQ(NewCommands(), FirstSync + Poll);
  EXPECT_EQ(w.StatusTimer->interval(), StatusTimerInterval);
  EXPECT_GT(w.FClassEditPanel->PropertyTV->topLevelItemCount(), 0);
  EXPECT_TRUE(w.Panel_Main->isEnabled());
  EXPECT_TRUE(w.TBtn_Help->isEnabled());
  EXPECT_TRUE(w.TBtn_Language->isEnabled());
  EXPECT_TRUE(w.TBtn_Run->isEnabled());
  EXPECT_EQ(w.FStatusPanel->RunningStateText(), ResStr(10043));
}

TEST_F(MainWindow, RunStopAndRestartFollowTheServer) {
  auto& w = Open();
  NewCommands();
  w.TBtn_RunClick();
  EXPECT_EQ(NewCommands(), (QStringList{"START_HTTP", "GET_HTTPSTATE"}));
  EXPECT_EQ(w.FStatusPanel->RunningStateText(), ResStr(10042));
  EXPECT_FALSE(w.TBtn_Run->isEnabled());
  EXPECT_TRUE(w.TBtn_Stop->isEnabled());
  EXPECT_TRUE(w.TBtn_Restart->isEnabled());
  EXPECT_TRUE(MemoLines().contains(QStringLiteral("HTTP server started.")));

  w.HandlePropertyChange(306);
  EXPECT_EQ(w.FStatusPanel->RestartText(), ResStr(10045));
  EXPECT_TRUE(w.TBtn_Save->isEnabled());
  w.TBtn_RestartClick();
  EXPECT_EQ(NewCommands(), (QStringList{"STOP_HTTP", "GET_HTTPSTATE", "START_HTTP", "GET_HTTPSTATE"}));
  EXPECT_EQ(w.FStatusPanel->RestartText(), ResStr(10044));
  EXPECT_FALSE(w.TBtn_Save->isEnabled());
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("QuarloService.cfg")));

  w.TBtn_StopClick();
  EXPECT_EQ(NewCommands(), (QStringList{"STOP_HTTP", "GET_HTTPSTATE"}));
  EXPECT_EQ(w.FStatusPanel->RunningStateText(), ResStr(10043));
  EXPECT_TRUE(w.TBtn_Run->isEnabled());
  EXPECT_FALSE(w.TBtn_Stop->isEnabled());
}

TEST_F(MainWindow, SaveReloadsTheServiceOnlyWhileItRuns) {
  auto& w = Open();
  NewCommands();
  w.HandlePropertyChange(1);
  EXPECT_EQ(w.FStatusPanel->RestartText(), ResStr(10044));  // only some codes need a restart
  w.TBtn_SaveClick();
  EXPECT_TRUE(NewCommands().isEmpty());
  EXPECT_FALSE(w.SettingsChanged());

  w.TBtn_RunClick();
  NewCommands();
  w.HandlePropertyChange(330);
  EXPECT_EQ(w.FStatusPanel->RestartText(), ResStr(10045));
  w.TBtn_SaveClick();
  EXPECT_EQ(NewCommands(), (QStringList{"RELOADCONFIG"} + Poll));
  EXPECT_TRUE(MemoLines().contains(QStringLiteral("Configuration reloaded.")));
}

TEST_F(MainWindow, PollAddsMessagesAndUpdatesRequestsByHashCode) {
  auto& w = Open();
  peer.AddServiceMessages({QStringLiteral("first line"), QStringLiteral("second line")});
  peer.StartRequest(11, QStringLiteral("GetMap"), QStringLiteral("layer=1"), 45000.5);
  peer.StartRequest(22, QStringLiteral("GetData"), QStringLiteral("id=7"), 45000.5);
  w.StatusTimerTimer();
  const QStringList memo = MemoLines();
  ASSERT_GE(memo.size(), 2);
  EXPECT_EQ(memo.mid(memo.size() - 2), (QStringList{"first line", "second line"}));
  ASSERT_EQ(w.FRequestTreeList->topLevelItemCount(), 2);
  EXPECT_EQ(w.FRequestTreeList->topLevelItem(0)->text(2), QStringLiteral("GetMap"));
  EXPECT_EQ(w.FRequestTreeList->topLevelItem(0)->text(1), QStringLiteral("0"));

  peer.FinishRequest(11, 45000.5 + 1.25 / 86400);
  peer.StartRequest(33, QStringLiteral("GetLegend"), QString(), 45000.6);
  w.StatusTimerTimer();
  ASSERT_EQ(w.FRequestTreeList->topLevelItemCount(), 3);
  EXPECT_EQ(w.FRequestTreeList->topLevelItem(0)->text(1), QStringLiteral("1250"));
  EXPECT_EQ(w.FRequestTreeList->topLevelItem(2)->text(2), QStringLiteral("GetLegend"));
}

TEST_F(MainWindow, RequestListAndMemoStayBounded) {
  auto& w = Open();
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < MaxRequestRows / 2 + 1; ++i)
      peer.StartRequest(round * 100000 + i, QStringLiteral("R%1").arg(i), QString(), 45000.5);
    w.StatusTimerTimer();
  }
  EXPECT_EQ(w.FRequestTreeList->topLevelItemCount(), MaxRequestRows);
  // The newest request is kept.
  EXPECT_EQ(w.FRequestTreeList->topLevelItem(MaxRequestRows - 1)->text(4),
            QString::number(100000 + MaxRequestRows / 2));
  QStringList lines;
  for (int i = 0; i < MaxMemoLines + 10; ++i) lines << QString::number(i);
  peer.AddServiceMessages(lines);
  w.StatusTimerTimer();
  EXPECT_LE(w.Memo_ServerMessages->document()->blockCount(), MaxMemoLines);
  EXPECT_EQ(MemoLines().last(), QString::number(MaxMemoLines + 9));
}

TEST_F(MainWindow, ErrorListReloadsOnANewFileDateNewestOnTop) {
  auto& w = Open();
  Config()->SetLogFileFolder(folder);
  const QString log = folder + QStringLiteral("QuarloService.log");
  auto put = [&](const QByteArray& bytes, TDateTime date) {
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    SetFileDateTime(log, date);
  };
  put("01.03.2024 08:04:05:006|1|first|http://h/a\r\n01.03.2024 08:04:06:000|2|second|\r\n", 45000.25);
  w.StatusTimerTimer();
  ASSERT_EQ(w.FErrorTreeList->topLevelItemCount(), 2);
  EXPECT_EQ(w.FErrorTreeList->topLevelItem(0)->text(2), QStringLiteral("second"));
  EXPECT_EQ(w.FErrorTreeList->topLevelItem(1)->text(3), QStringLiteral("http://h/a"));

  // The same date: not read again.
  put("01.03.2024 08:04:07:000|3|third|\r\n", 45000.25);
  w.StatusTimerTimer();
  EXPECT_EQ(w.FErrorTreeList->topLevelItemCount(), 2);
  put("01.03.2024 08:04:07:000|3|third|\r\n", 45000.5);
  w.StatusTimerTimer();
  ASSERT_EQ(w.FErrorTreeList->topLevelItemCount(), 1);
  EXPECT_EQ(w.FErrorTreeList->topLevelItem(0)->text(2), QStringLiteral("third"));

  // The context menu's Delete: on the requests tab it does nothing; on the error list it
  // deletes the log file at once and reloads the list, which is then empty, also when there
  // is no file to delete; on the messages tab it clears the memo.
  ASSERT_TRUE(w.PageControl1->actions().contains(w.Popup_Delete));
  w.PageControl1->setCurrentIndex(1);
  w.Popup_Delete->trigger();
  EXPECT_TRUE(QFile::exists(log));
  EXPECT_EQ(w.FErrorTreeList->topLevelItemCount(), 1);
  w.PageControl1->setCurrentIndex(2);
  w.Popup_Delete->trigger();
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  EXPECT_FALSE(QFile::exists(log));
  EXPECT_EQ(w.FErrorTreeList->topLevelItemCount(), 0);
  put("01.03.2024 08:04:08:000|1|fourth|\r\n", 45001.0);
  w.StatusTimerTimer();
  ASSERT_EQ(w.FErrorTreeList->topLevelItemCount(), 1);
  ASSERT_TRUE(QFile::remove(log));
  w.Popup_Delete->trigger();
  EXPECT_EQ(w.FErrorTreeList->topLevelItemCount(), 0);
  ASSERT_FALSE(MemoLines().isEmpty());
  w.PageControl1->setCurrentIndex(0);
  w.Popup_Delete->trigger();
  EXPECT_TRUE(MemoLines().isEmpty());
}

TEST_F(MainWindow, APeerRestartResynchronisesWithoutReadingTheConfigurationAgain) {
  auto& w = Open();
  NewCommands();
  ASSERT_TRUE(peer.Restart());
  w.StatusTimerTimer();
  EXPECT_TRUE(w.ReconnectNeeded());
  EXPECT_EQ(w.FStatusPanel->RunningStateText(), ResStr(10049));
  EXPECT_TRUE(w.TBtn_Run->isEnabled());  // the server state as last seen
  EXPECT_FALSE(w.TBtn_Stop->isEnabled());
  w.StatusTimerTimer();
  EXPECT_EQ(NewCommands(), (QStringList{"GET_QUARLOSERVICE_EXE", "GET_HTTPSTATE"} + Poll));
  EXPECT_FALSE(w.ReconnectNeeded());
  EXPECT_TRUE(w.TBtn_Help->isEnabled());
  EXPECT_TRUE(w.TBtn_Run->isEnabled());
}

// Every way the peer can misbehave leaves a window that reports it and reconnects.
TEST_F(MainWindow, EveryPeerFaultEndsInAReconnect) {
  const AdminPeerFault faults[] = {
      AdminPeerFault::CloseAtOnce,   AdminPeerFault::CloseInsideLength, AdminPeerFault::CloseInsideStream,
      AdminPeerFault::HugeLength,    AdminPeerFault::MinusOneThenBytes, AdminPeerFault::GarbageStream,
      AdminPeerFault::LongLine,      AdminPeerFault::LineForObject,     AdminPeerFault::NeverAnswer,
  };
  auto& w = Open();
  w.AdminClient()->SetReadTimeout(SilentPeerMs);
  for (AdminPeerFault fault : faults) {
    SCOPED_TRACE(int(fault));
    w.Memo_ServerMessages->clear();
    peer.FailNext(fault);
    w.StatusTimerTimer();
    // The fault is reported, or the client dropped the connection (or both).
    EXPECT_TRUE(!MemoLines().isEmpty() || w.ReconnectNeeded());
    for (int tick = 0; tick < 3 && (w.ReconnectNeeded() || !w.AdminClient()->Connected()); ++tick) w.StatusTimerTimer();
    EXPECT_TRUE(w.AdminClient()->Connected());
    EXPECT_FALSE(w.ReconnectNeeded());
    NewCommands();
    w.StatusTimerTimer();
    EXPECT_EQ(NewCommands(), Poll);
  }
}

// Notes the longest time between two paintings of a widget.
class TPaintWatch : public QObject {
 public:
  explicit TPaintWatch(QWidget& Widget) : FWidget(Widget) { Widget.installEventFilter(this); }
  ~TPaintWatch() override { FWidget.removeEventFilter(this); }
  QElapsedTimer Clock;
  qint64 Last = 0;
  qint64 Longest = 0;
  int Paintings = 0;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == &FWidget && Event->type() == QEvent::Paint && Clock.isValid()) {
      const qint64 now = Clock.elapsed();
      Longest = std::max(Longest, now - Last);
      Last = now;
      ++Paintings;
    }
    return false;
  }

 private:
  QWidget& FWidget;
};

// What the window shows, sampled every 10 ms while it waits for the service.
struct TWaitSigns {
  bool Sign = false;        // the note in the status strip, in its words
  bool Greyed = false;      // the toolbar cannot be used
  bool WaitCursor = false;  // the window's cursor
  QString Picture;          // the window's picture while it waits is saved under this name
  void Sample(TQuarloServiceController_Main& w) {
    if (!w.ShowsWaitingForService()) return;
    if (!Picture.isEmpty()) {
      EXPECT_FALSE(SaveTestPicture(w, Picture).isEmpty());
      Picture.clear();
    }
    Sign = Sign || (w.FStatusPanel->WaitingForService() && w.FStatusPanel->WaitingText() == ResStr(19214));
    Greyed = Greyed || !w.ToolBar1->isEnabled();
    WaitCursor = WaitCursor || w.cursor().shape() == Qt::WaitCursor;
  }
};

// A hung service: the poll timer runs as in the program while the window is asked to repaint
// every 10 ms, and the longest stretch between two of its paintings is measured. The window
// paints throughout the waits and shows that it waits; ticks do not pile up behind a wait,
// and the time-out's message stays in the memo. When the service answers again the window
// synchronises, and the sign is gone.
TEST_F(MainWindow, AHungServiceLeavesTheWindowPaintingAndShowsTheWait) {
  constexpr int TimeOutMs = 1000;
  auto& w = Open();
  w.show();
  w.SetLanguage(gstr_german);
  w.AdminClient()->SetReadTimeout(TimeOutMs);
  w.Memo_ServerMessages->clear();
  NewCommands();
  peer.SetHung(true);
  w.StatusTimer->setInterval(20);
  w.StatusTimer->start();
  TPaintWatch watch(w);
  TWaitSigns signs;
  signs.Picture = QStringLiteral("controller-waiting-de");
  QTimer heartbeat;  // asks for a painting every 10 ms; the painting comes when events are processed
  heartbeat.setInterval(10);
  QObject::connect(&heartbeat, &QTimer::timeout, &w, [&] {
    w.update();
    signs.Sample(w);
  });
  heartbeat.start();
  watch.Clock.start();
  while (watch.Clock.elapsed() < 4 * TimeOutMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  heartbeat.stop();
  w.StatusTimer->stop();
  const qint64 longest = std::max(watch.Longest, watch.Clock.elapsed() - watch.Last);
  std::printf("longest stretch without painting: %lld ms in %d paintings (time-out %d ms)\n",
              static_cast<long long>(longest), watch.Paintings, TimeOutMs);
  EXPECT_LT(longest, TimeOutMs / 2);
  EXPECT_GT(watch.Paintings, 20);
  EXPECT_TRUE(signs.Sign);
  EXPECT_TRUE(signs.Greyed);
  EXPECT_TRUE(signs.WaitCursor);
  EXPECT_TRUE(w.Memo_ServerMessages->toPlainText().contains(ResStr(19001))) << w.Memo_ServerMessages->toPlainText().toStdString();
  // One exchange at a time: every command went out after the one before it had timed out, at
  // most one per time-out (and the reconnect in between).
  EXPECT_LE(NewCommands().size(), 4);

  peer.SetHung(false);
  for (int tick = 0; tick < 3 && (w.ReconnectNeeded() || !w.AdminClient()->Connected()); ++tick) w.StatusTimerTimer();
  EXPECT_TRUE(w.AdminClient()->Connected());
  EXPECT_FALSE(w.ReconnectNeeded());
  EXPECT_FALSE(w.ShowsWaitingForService());
  EXPECT_FALSE(w.FStatusPanel->WaitingForService());
  EXPECT_TRUE(w.ToolBar1->isEnabled());
  EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
}

// A command and a close asked for while the window waits for a slow reply are held, not
// lost: the command runs when the call is over, after the call's own exchanges, and then
// the window closes. A tick that comes during a command's wait is skipped, and the timer
// goes on afterwards.
TEST_F(MainWindow, ACommandAndACloseDuringAWaitRunWhenItIsOver) {
  auto& w = Open();
  w.show();
  NewCommands();
  peer.SetSlowDelayMs(2 * WaitSignDelay / 3);  // four pieces: well past the waiting sign's delay
  peer.FailNext(AdminPeerFault::AnswerSlowly);
  bool inCall = false, runSentDuringTheWait = true, openDuringTheWait = false;
  TWaitSigns signs;
  signs.Picture = QStringLiteral("controller-waiting-en");
  QTimer sampler;
  sampler.setInterval(10);
  QObject::connect(&sampler, &QTimer::timeout, &w, [&] { signs.Sample(w); });
  sampler.start();
  QTimer::singleShot(WaitSignDelay / 2, &w, [&] {
    inCall = w.InServiceCall();
    w.TBtn_Run->trigger();
    w.close();
    w.StatusTimerTimer();  // re-entrant: skipped
    openDuringTheWait = w.isVisible();
    runSentDuringTheWait = peer.Received().contains(QStringLiteral("START_HTTP"));
  });
  w.StatusTimerTimer();
  EXPECT_TRUE(inCall);
  EXPECT_TRUE(openDuringTheWait);
  EXPECT_FALSE(runSentDuringTheWait);
  EXPECT_TRUE(signs.Sign);
  EXPECT_TRUE(w.isVisible());  // the close waits for the held command
  for (int i = 0; i < 100 && w.isVisible(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  sampler.stop();
  EXPECT_EQ(NewCommands(), Poll + QStringList({"START_HTTP", "GET_HTTPSTATE"}));
  EXPECT_TRUE(peer.HttpRunning());
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(dialogs.Messages.isEmpty());
}

// The admin client's status texts go to the memo: the connection made, made again after the
// service restarted (the memo starts afresh for it), and closed with the window; a refused
// attempt adds nothing beside message 10040 (UnreachableServiceRetries...).
TEST_F(MainWindow, TheClientsStatusTextsAreAddedToTheMemo) {
  auto& w = Open();
  EXPECT_EQ(MemoLines().value(0), ResStr(19215));
  ASSERT_TRUE(peer.Restart());
  w.StatusTimerTimer();  // notices the lost connection and connects again at its end
  EXPECT_EQ(MemoLines(), QStringList{ResStr(19215)});
  w.StatusTimerTimer();
  EXPECT_FALSE(w.ReconnectNeeded());
  w.Memo_ServerMessages->clear();
  w.close();
  EXPECT_EQ(MemoLines(), (QStringList{ResStr(19216), ResStr(19217)}));
}

// A service hung when the window opens: the first synchronisation waits one time-out while
// the window paints, and its message stays in the memo.
TEST_F(MainWindow, AServiceHungAtTheStartIsWaitedForOnce) {
  constexpr int TimeOutMs = 1000;
  peer.SetHung(true);
  window = std::make_unique<TQuarloServiceController_Main>(folder);
  window->SetAdminPort(peer.Port());
  window->AdminClient()->SetReadTimeout(TimeOutMs);
  window->show();
  TPaintWatch watch(*window);
  QTimer heartbeat;
  heartbeat.setInterval(10);
  QObject::connect(&heartbeat, &QTimer::timeout, window.get(), [&] { window->update(); });
  heartbeat.start();
  QElapsedTimer clock;
  clock.start();
  watch.Clock.start();
  window->FormShow();
  const qint64 waited = clock.elapsed();
  heartbeat.stop();
  window->StatusTimer->stop();
  EXPECT_GE(waited, TimeOutMs);
  EXPECT_LT(waited, TimeOutMs * 3 / 2);
  std::printf("first synchronisation waited %lld ms; longest stretch without painting: %lld ms in %d paintings\n",
              static_cast<long long>(waited), static_cast<long long>(watch.Longest), watch.Paintings);
  EXPECT_LT(watch.Longest, TimeOutMs / 2);
  EXPECT_GT(watch.Paintings, 10);
  EXPECT_TRUE(window->Memo_ServerMessages->toPlainText().contains(ResStr(19001)))
      << window->Memo_ServerMessages->toPlainText().toStdString();
}

// A damaged configuration file: reported once, the service is polled and its server's real
// state shown, the tree says the file could not be read, and a save leaves the file as it was.
TEST_F(MainWindow, ADamagedConfigurationIsReportedOnceAndThePollGoesOn) {
  const QString cfg = folder + QStringLiteral("QuarloService.cfg");
  const QByteArray damaged("\x01\x02 this is no configuration \xFF\xFE", 30);
  {
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
  }
  peer.SetHttpRunning(true);
  auto& w = Open();
  const QStringList afterOpen = MemoLines();
  EXPECT_EQ(NewCommands(), FirstSync);
  for (int tick = 0; tick < 3; ++tick) {
    w.StatusTimerTimer();
    EXPECT_EQ(NewCommands(), Poll);
  }
  const QString note = ResStrFmt(1686, {QDir::toNativeSeparators(cfg)});
  // The report came with the first synchronisation, and the ticks repeated nothing.
  EXPECT_TRUE(afterOpen.join(QLatin1Char('\n')).contains(cfg)) << afterOpen.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(MemoLines(), afterOpen);
  EXPECT_FALSE(w.ReconnectNeeded());
  EXPECT_EQ(w.StatusTimer->interval(), StatusTimerInterval);
  EXPECT_EQ(w.FStatusPanel->RunningStateText(), ResStr(10042));
  ASSERT_GT(w.FClassEditPanel->PropertyTV->topLevelItemCount(), 0);
  EXPECT_TRUE(w.FClassEditPanel->PropertyTV->topLevelItem(0)->text(0).contains(note));
  // The status strip says that the file is damaged and will not be saved over, also after
  // an edit that needs a restart.
  EXPECT_EQ(w.FStatusPanel->RestartText(), ResStr(19560));
  EXPECT_EQ(w.FStatusPanel->RestartImage(), 420);

  w.HandlePropertyChange(306);
  EXPECT_EQ(w.FStatusPanel->RestartText(), ResStr(19560));
  EXPECT_ANY_THROW(w.TBtn_SaveClick());
  QFile f(cfg);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), damaged);
}

// A save whose write fails says that the file could not be written, and why, in its error
// box; the file on the disk stays as it was.
TEST_F(MainWindow, AFailedSaveSaysTheWriteFailedAndWhy) {
  auto& w = Open();
  const QString cfg = folder + QStringLiteral("QuarloService.cfg");
  w.HandlePropertyChange(331);
  ASSERT_TRUE(w.TBtn_Save->isEnabled());
  dialogs.Messages.clear();
  SetFileWriteFault([](TFileWriteStep step) { return step == TFileWriteStep::Write ? ENOSPC : 0; });
  w.TBtn_Save->trigger();
  SetFileWriteFault(nullptr);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  // The box wraps its text: compared with single blanks.
  const QString text = dialogs.Messages[0].Text.simplified();
  EXPECT_TRUE(text.startsWith(ResStrFmt(19306, {QDir::toNativeSeparators(cfg)}).simplified())) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << text.toStdString();
  EXPECT_FALSE(text.contains(ResStrFmt(1686, {cfg}).simplified())) << text.toStdString();
  EXPECT_FALSE(QFile::exists(cfg));
  EXPECT_TRUE(w.SettingsChanged());
}

// The picture of a machine without a display is taken after the first synchronisation and
// one poll: it shows the service's messages and requests, not only the connection.
TEST_F(MainWindow, ThePictureWaitsForTheFirstSynchronisationAndAPoll) {
  peer.SetHttpRunning(true);
  peer.AddServiceMessages({QStringLiteral("QuarloService started.")});
  peer.StartRequest(7, QStringLiteral("GetMap"), QStringLiteral("layer=Boreholes"), 45000.5);
  window = std::make_unique<TQuarloServiceController_Main>(folder);
  window->SetAdminPort(peer.Port());
  window->AdminClient()->SetReadTimeout(GenerousMs);
  window->resize(900, 700);
  window->show();  // queues the first synchronisation, as the program's start does
  // Written into a folder of this run's own (the locale runs of this test run side by side),
  // then copied to the pictures folder to be looked at.
  QTemporaryDir own;
  ASSERT_TRUE(own.isValid());
  const QString picture = own.filePath(QStringLiteral("controller-offscreen.png"));
  const QString info = own.filePath(QStringLiteral("controller-offscreen-info.png"));
  std::optional<bool> saved;
  QStringList commandsAtPicture, memoAtPicture;
  int requestsAtPicture = -1;
  SaveControllerPictures(*window, picture, info, [&](bool ok) {
    saved = ok;
    commandsAtPicture = peer.Received();
    memoAtPicture = MemoLines();
    requestsAtPicture = window->FRequestTreeList->topLevelItemCount();
  });
  QElapsedTimer clock;
  clock.start();
  while (!saved && clock.elapsed() < GenerousMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(*saved);
  EXPECT_TRUE(QFile::exists(picture));
  EXPECT_TRUE(QFile::exists(info));
  QDir().mkpath(TestPictureFolder());
  for (const QString& file : {picture, info}) {
    const QString shown = TestPictureFolder() + u'/' + QFileInfo(file).fileName();
    QFile::remove(shown);
    QFile::copy(file, shown);
  }
  // The first synchronisation, then a poll, then the version for the information box.
  EXPECT_EQ(commandsAtPicture.mid(0, FirstSync.size()), FirstSync);
  EXPECT_TRUE(commandsAtPicture.mid(FirstSync.size()).contains(QStringLiteral("GET_RequestHistory")))
      << commandsAtPicture.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(memoAtPicture.contains(QStringLiteral("Server Version: 2024.1.0"))) << memoAtPicture.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(memoAtPicture.contains(QStringLiteral("QuarloService started.")));
  EXPECT_EQ(requestsAtPicture, 1);
  window->hide();
}

// The templates and the published data show their children in the tree, so the quick
// settings, the user snippets and the publications can be reached, and choosing a snippet or
// a quick-setting panel shows its HTML editor.
TEST_F(MainWindow, TemplatesAndPublishedDataShowTheirChildren) {
  RegisterServiceFrames(QuarloFrameClasses());  // as the program does at start
  {
    auto templates = TGClass_HTTP_Templates::CreateRoot();
    auto* snippet = static_cast<TGClass_HTTP_UserSnippet*>(
        templates->HTTP_UserSnippets()->AddClassToCollection(TGClass_HTTP_UserSnippet::StaticClass()));
    snippet->Setid(QStringLiteral("footer"));
    snippet->SetContent(QStringLiteral("<p class=\"footer\">Quarlo</p>"));
    templates->SaveQuarloClassToFile(folder + QStringLiteral("QuarloService.templates"));
  }
  auto& w = Open();
  w.show();
  QTreeWidget* tree = w.FClassEditPanel->PropertyTV;
  std::function<QTreeWidgetItem*(QTreeWidgetItem*, TG_Quarlo*)> find = [&](QTreeWidgetItem* item,
                                                                          TG_Quarlo* object) -> QTreeWidgetItem* {
    item->setExpanded(true);
    if (item == static_cast<QTreeWidgetItem*>(object->TreeViewUI_TreeNode())) return item;
    for (int i = 0; i < item->childCount(); ++i)
      if (QTreeWidgetItem* found = find(item->child(i), object)) return found;
    return nullptr;
  };
  TGClass_HTTP_Templates* templates = Config()->GetTemplates();
  ASSERT_EQ(templates->HTTP_UserSnippets()->ItemCount(), 1);
  const struct {
    const char* what;
    TG_Quarlo* object;
    int children;
  } nodes[] = {{"templates", templates, 2},
               {"published data", Config()->GetDataPublisher(), 1},
               {"quick settings", templates->HTTP_QVCs(), 6},
               {"user snippets", templates->HTTP_UserSnippets(), 1}};
  for (const auto& n : nodes) {
    SCOPED_TRACE(n.what);
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem* item = find(tree->topLevelItem(0), n.object);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->childCount(), n.children);
  }
  // The HTML editors of a snippet and of a quick-setting panel.
  auto* snippet = templates->HTTP_UserSnippets()->Items()[0]->AsQuarlo();
  TG_Quarlo* panel = templates->HTTP_QVCs()->QVC_ScaleParamsVerScale();
  const struct {
    const char* picture;
    TG_Quarlo* object;
    std::function<bool(QWidget*)> isEditor;
  } editors[] = {
      {"controller-snippet", snippet, [](QWidget* f) { return dynamic_cast<TGFRM_HTTP_Snippet*>(f) != nullptr; }},
      {"controller-quicksetting", panel, [](QWidget* f) { return dynamic_cast<TGFRM_QVC_Elementar*>(f) != nullptr; }},
  };
  for (const auto& e : editors) {
    SCOPED_TRACE(e.picture);
    QTreeWidgetItem* item = find(tree->topLevelItem(0), e.object);
    ASSERT_NE(item, nullptr);
    tree->setCurrentItem(item);
    QCoreApplication::processEvents();
    bool shown = false;
    for (QWidget* child : w.FClassEditPanel->findChildren<QWidget*>())
      if (e.isEditor(child) && child->isVisible()) shown = true;
    EXPECT_TRUE(shown);
    EXPECT_FALSE(SaveTestPicture(w, QString::fromLatin1(e.picture)).isEmpty());
  }
}

// The demonstration configuration that the run script gives a new user: the core starts with
// its small system library, no folder or log file is reported missing, the users and groups
// are in the tree, and the window speaks English (the server's language of the configuration,
// as the README's first picture shows it), also where it started in German.
TEST_F(MainWindow, TheDemonstrationConfigurationStartsTheCore) {
  const QString demo = CopyDemoConfiguration(folder);
  ASSERT_FALSE(HasFailure());
  SetQuarloCommandLine({folder + QStringLiteral("Prog/BIN/prog"), QStringLiteral("-af") + demo});
  UserLanguage = gstr_german;
  window = std::make_unique<TQuarloServiceController_Main>(demo);
  window->SetAdminPort(peer.Port());
  window->AdminClient()->SetReadTimeout(GenerousMs);
  window->FormShow();
  window->StatusTimer->stop();
  EXPECT_EQ(UserLanguage, gstr_english);
  EXPECT_EQ(window->PageControl1->tabText(0), QStringLiteral("Messages"));
  const QString memo = window->Memo_ServerMessages->toPlainText();
  EXPECT_FALSE(QuarloServiceInstance()->CoreStartFailed()) << QuarloServiceInstance()->CoreStartError().toStdString();
  EXPECT_FALSE(memo.contains(QStringLiteral("SYSLIB"))) << memo.toStdString();
  EXPECT_EQ(window->FStatusPanel->LogFileImage(), 486);
  ASSERT_NE(UsersAndGroupsInstance(), nullptr);
  EXPECT_TRUE(UsersAndGroupsInstance()->TreeViewUI_HasConnection());
  // It holds no built-in password: the web administration and the web logins stay shut until
  // the user sets passwords.
  TGClass_HTTP_Admin* admin = QuarloServiceInstance()->GetHTTP_Server()->ServerConfig()->Admin();
  EXPECT_TRUE(admin->AdminPassword().isEmpty());
  EXPECT_FALSE(admin->AdminLoginAllowed(admin->AdminUserName(), QString()));
  ASSERT_FALSE(UsersAndGroupsInstance()->Users()->UserItems().isEmpty());
  for (const TGClass_User* user : UsersAndGroupsInstance()->Users()->UserItems())
    EXPECT_TRUE(user->WebPassword().isEmpty()) << user->DesktopLogin().toStdString();
  window.reset();  // stops the core
}

TEST_F(MainWindow, ClosingWithUnsavedEditsAlwaysAsks) {
  struct TCase {
    bool connected;
    int answer;
    bool closes;
    bool saved;
  };
  const TCase cases[] = {
      {true, mrCancel, false, false}, {true, mrNo, true, false}, {true, mrYes, true, true},
      {false, mrCancel, false, false}, {false, mrYes, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.connected << " " << c.answer);
    QFile::remove(folder + QStringLiteral("QuarloService.cfg"));
    peer.SetRefusing(!c.connected);
    auto& w = Open();
    dialogs.Messages.clear();
    EXPECT_TRUE(w.FormCloseQuery());  // nothing edited: no question
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    w.HandlePropertyChange(1);
    dialogs.MessageAnswers = {c.answer};
    EXPECT_EQ(w.FormCloseQuery(), c.closes);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(1685));
    EXPECT_EQ(QFile::exists(folder + QStringLiteral("QuarloService.cfg")), c.saved);
    window.reset();
    peer.SetRefusing(false);
  }
}

TEST_F(MainWindow, LanguageSwitchAndTheServersLanguage) {
  {
    // A stored configuration in German: the window turns German after the first sync.
    auto stored = TGClass_QuarloService::CreateRoot();
    stored->SetConfigFolder(folder);
    stored->GetHTTP_Server()->ServerConfig()->SetServerLanguageID(gstr_german);
    stored->SaveAllConfig();
  }
  auto& w = Open();
  EXPECT_EQ(UserLanguage, gstr_german);
  EXPECT_EQ(w.PageControl1->tabText(0), QStringLiteral("Meldungen"));
  EXPECT_FALSE(w.SettingsChanged());

  w.SetLanguage(gstr_german);  // already active: nothing
  EXPECT_FALSE(w.SettingsChanged());
  w.SetLanguage(gstr_english);
  EXPECT_EQ(UserLanguage, gstr_english);
  EXPECT_EQ(w.PageControl1->tabText(2), QStringLiteral("Errorlist"));
  EXPECT_EQ(Config()->ServerLanguageID(), gstr_english);
  EXPECT_TRUE(w.SettingsChanged());
  EXPECT_EQ(w.FStatusPanel->RestartText(), ResStr(10045));
  EXPECT_GT(w.FClassEditPanel->PropertyTV->topLevelItemCount(), 0);
}

// The server's language is the window's when the first show synchronises; a service that
// is reached only by a later tick leaves the window in its language.
TEST_F(MainWindow, TheServersLanguageIsTakenByTheFirstShowsSynchronisationOnly) {
  {
    auto stored = TGClass_QuarloService::CreateRoot();
    stored->SetConfigFolder(folder);
    stored->GetHTTP_Server()->ServerConfig()->SetServerLanguageID(gstr_german);
    stored->SaveAllConfig();
  }
  peer.SetRefusing(true);
  auto& w = Open();
  EXPECT_EQ(UserLanguage, gstr_english);
  peer.SetRefusing(false);
  w.StatusTimerTimer();  // finds no connection, connects at its end
  w.StatusTimerTimer();  // synchronises and reads the configuration
  EXPECT_EQ(NewCommands(), FirstSync + Poll);
  EXPECT_EQ(Config()->ServerLanguageID(), gstr_german);
  EXPECT_EQ(UserLanguage, gstr_english);
  EXPECT_EQ(w.PageControl1->tabText(0), QStringLiteral("Messages"));
  EXPECT_TRUE(w.English1->isChecked());
  EXPECT_FALSE(w.SettingsChanged());
  // Chosen in the menu, German is an edit of the server's language like any other.
  w.Deutsch1->trigger();
  EXPECT_EQ(w.PageControl1->tabText(0), QStringLiteral("Meldungen"));
  EXPECT_TRUE(w.SettingsChanged());
}

// Under a German interface the window's own memo lines and the request times are German from
// the first line on, written by the language's own format whatever the process locale is;
// the service's own texts stay as they came. Switching the language writes them again.
TEST_F(MainWindow, TheMemoAndTheTimesFollowTheInterfaceLanguage) {
  {
    auto stored = TGClass_QuarloService::CreateRoot();
    stored->SetConfigFolder(folder);
    stored->GetHTTP_Server()->ServerConfig()->SetServerLanguageID(gstr_german);
    stored->SaveAllConfig();
  }
  peer.AddServiceMessages({QStringLiteral("QuarloService started.")});
  peer.StartRequest(7, QStringLiteral("GetMap"), QStringLiteral("layer=Boreholes"), 45000.5);
  auto& w = Open();
  w.StatusTimerTimer();
  ASSERT_EQ(UserLanguage, gstr_german);
  const QStringList german = MemoLines();
  ASSERT_GE(german.size(), 3) << german.join(QLatin1Char('\n')).toStdString();
  const auto startsWith = [](const QStringList& ALines, const QString& AStart) {
    return std::any_of(ALines.begin(), ALines.end(), [&](const QString& l) { return l.startsWith(AStart); });
  };
  EXPECT_EQ(german.value(0), QStringLiteral("Verbunden."));
  EXPECT_TRUE(startsWith(german, QStringLiteral("Konfiguration wird gelesen aus"))) << german.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(startsWith(german, QStringLiteral("Reading config")));
  EXPECT_FALSE(german.contains(QStringLiteral("Connected.")));
  EXPECT_TRUE(german.contains(QStringLiteral("QuarloService started.")));
  ASSERT_EQ(w.FRequestTreeList->topLevelItemCount(), 1);
  EXPECT_EQ(w.FRequestTreeList->topLevelItem(0)->text(0), QStringLiteral("15.03.2023 12:00:00"));

  w.SetLanguage(gstr_english);
  const QStringList english = MemoLines();
  EXPECT_EQ(english.size(), german.size());
  EXPECT_EQ(english.value(0), QStringLiteral("Connected."));
  EXPECT_TRUE(startsWith(english, QStringLiteral("Reading config from"))) << english.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(startsWith(english, QStringLiteral("Konfiguration")));
  EXPECT_TRUE(english.contains(QStringLiteral("QuarloService started.")));
  EXPECT_EQ(w.FRequestTreeList->topLevelItem(0)->text(0), QStringLiteral("3/15/2023 12:00:00 PM"));
}

// The language menu marks the active language; the switch keeps the tree as the user opened
// it; every switch, also the one back to the stored language, is an edit of the server's
// language: it is to be saved and the server to restart, until Save.
TEST_F(MainWindow, TheLanguageMenuMarksTheLanguageAndEverySwitchIsToBeSaved) {
  peer.SetHttpRunning(true);
  auto& w = Open();
  w.StatusTimerTimer();
  ASSERT_EQ(UserLanguage, gstr_english);
  EXPECT_TRUE(w.English1->isCheckable() && w.English1->isChecked());
  EXPECT_FALSE(w.Deutsch1->isChecked());
  const QString restartBefore = w.FStatusPanel->RestartText();

  QTreeWidget* tree = w.FClassEditPanel->PropertyTV;
  ASSERT_GT(tree->topLevelItemCount(), 0);
  // Open the deepest node with children and choose its last child.
  QTreeWidgetItem* deep = nullptr;
  std::function<void(QTreeWidgetItem*)> open = [&](QTreeWidgetItem* AItem) {
    AItem->setExpanded(true);
    for (int i = 0; i < AItem->childCount(); ++i)
      if (AItem->child(i)->childCount() > 0 || AItem->child(i)->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) {
        open(AItem->child(i));
        return;
      }
    deep = AItem;
  };
  open(tree->topLevelItem(0));
  ASSERT_NE(deep, nullptr);
  ASSERT_GT(deep->childCount(), 0);
  tree->setCurrentItem(deep->child(deep->childCount() - 1));
  const auto path = [](QTreeWidgetItem* AItem) {
    QList<int> p;
    for (QTreeWidgetItem* i = AItem; i; i = i->parent())
      p.prepend(i->parent() ? i->parent()->indexOfChild(i) : i->treeWidget()->indexOfTopLevelItem(i));
    return p;
  };
  const QList<int> deepPath = path(deep);
  const QList<int> currentPath = path(tree->currentItem());
  QStringList openBefore;
  for (QTreeWidgetItem* item : AllItems(tree))
    if (item->isExpanded()) openBefore << QString::number(path(item).size());

  w.SetLanguage(gstr_german);
  EXPECT_TRUE(w.Deutsch1->isChecked());
  EXPECT_FALSE(w.English1->isChecked());
  EXPECT_TRUE(w.SettingsChanged());
  EXPECT_TRUE(w.TBtn_Save->isEnabled());
  EXPECT_EQ(w.FStatusPanel->RestartText(), ResStr(10045));
  QStringList openAfter;
  for (QTreeWidgetItem* item : AllItems(tree))
    if (item->isExpanded()) openAfter << QString::number(path(item).size());
  EXPECT_EQ(openAfter, openBefore);
  ASSERT_NE(tree->currentItem(), nullptr);
  EXPECT_EQ(path(tree->currentItem()), currentPath);
  QTreeWidgetItem* again = tree->topLevelItem(deepPath.first());
  for (qsizetype i = 1; again && i < deepPath.size(); ++i) again = again->child(deepPath[i]);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isExpanded());

  // Back through the language menu: still an edit to save, with a restart due.
  w.English1->trigger();
  EXPECT_EQ(UserLanguage, gstr_english);
  EXPECT_TRUE(w.English1->isChecked());
  EXPECT_TRUE(w.SettingsChanged());
  EXPECT_TRUE(w.TBtn_Save->isEnabled());
  EXPECT_NE(w.FStatusPanel->RestartText(), restartBefore);
  EXPECT_EQ(w.FStatusPanel->RestartText(), ResStr(10045));
  EXPECT_EQ(Config()->ServerLanguageID(), gstr_english);

  // Save writes it and has the running service read it again; the restart stays due.
  NewCommands();
  w.TBtn_Save->trigger();
  EXPECT_FALSE(w.SettingsChanged());
  EXPECT_FALSE(w.TBtn_Save->isEnabled());
  EXPECT_EQ(NewCommands().value(0), QStringLiteral("RELOADCONFIG"));
  EXPECT_EQ(w.FStatusPanel->RestartText(), ResStr(10045));

  // An edit beside the language stays to be saved after the way there and back.
  w.Deutsch1->trigger();
  w.HandlePropertyChange(1);
  w.English1->trigger();
  EXPECT_TRUE(w.SettingsChanged());
  EXPECT_TRUE(w.TBtn_Save->isEnabled());
}

TEST_F(MainWindow, ServerStateNotifiesEachTimeItIsSet) {
  THTTPControllerStatus status;
  QStringList calls;
  status.ObserveRunning([&](bool v) { calls << QStringLiteral("running %1").arg(v); });
  status.ObserveStopped([&](bool v) { calls << QStringLiteral("stopped %1").arg(v); });
  status.SetRunning(false);
  status.SetRunning(false);
  EXPECT_EQ(calls, (QStringList{"running 0", "stopped 1", "running 0", "stopped 1"}));
}

TEST_F(MainWindow, PicturesInEnglishAndGerman) {
  RegisterServiceFrames(QuarloFrameClasses());  // as the program does at start
  peer.SetHttpRunning(true);
  peer.AddServiceMessages({QStringLiteral("QuarloService started."), QStringLiteral("HTTP server started.")});
  peer.StartRequest(7, QStringLiteral("GetMap"), QStringLiteral("layer=Boreholes"), 45000.5);
  auto& w = Open();
  w.StatusTimerTimer();
  w.resize(900, 700);
  w.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(SaveTestPicture(w, QStringLiteral("controller-en")).isEmpty());
  w.SetLanguage(gstr_german);
  w.StatusTimerTimer();
  QCoreApplication::processEvents();
  EXPECT_FALSE(SaveTestPicture(w, QStringLiteral("controller-de")).isEmpty());
  // The longer German texts of the status strip are not cut off.
  for (QLabel* label : w.FStatusPanel->findChildren<QLabel*>())
    if (!label->text().isEmpty()) {
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
  w.hide();
}

// The request list and the error list in both languages: pictures, and no column caption cut
// off.
TEST_F(MainWindow, RequestListShowsItsColumnCaptionsWhole) {
  peer.StartRequest(7, QStringLiteral("GetMap"), QStringLiteral("layer=Boreholes&bbox=3400000,5600000"), 45000.5);
  peer.StartRequest(8, QStringLiteral("GetCapabilities"), QString(), 45000.6);
  auto& w = Open();
  w.StatusTimerTimer();
  w.resize(900, 700);
  w.show();
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    const QString suffix = language == gstr_german ? QStringLiteral("de") : QStringLiteral("en");
    SCOPED_TRACE(suffix.toStdString());
    w.SetLanguage(language);
    for (int tab : {1, 2}) {
      w.PageControl1->setCurrentIndex(tab);
      QCoreApplication::processEvents();
      ExpectNoCaptionCutOff(*w.PageControl1->currentWidget());
    }
    w.PageControl1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveTestPicture(w, QStringLiteral("controller-requests-") + suffix).isEmpty());
  }
  w.hide();
}

// The information box: the versions and the connection, read when the box opens.
TEST_F(MainWindow, InformationBoxShowsVersionsAndConnection) {
  struct Shown {
    QString controller, server, connected;
    QSize size;
    QPoint centre;
  };
  QList<Shown> shown;
  SetQuarloModalRunner([&](QDialog& d) {
    auto& box = dynamic_cast<TAbout&>(d);
    shown.append({box.LB_ControllerVersion->text(), box.LB_ServerVersion->text(), box.LB_Connected->text(),
                  box.size(), box.frameGeometry().center()});
    if (shown.size() == 1) { EXPECT_FALSE(SaveTestPicture(box, QStringLiteral("controller-info")).isEmpty()); }
    return int(QDialog::Accepted);
  });
  QCoreApplication::setApplicationVersion(QStringLiteral("3.1.4.1"));
  auto& w = Open();
  // The box is centred on the window, wherever the window is.
  w.setGeometry(QRect(QPoint(90, 40), QSize(650, 650)));
  NewCommands();
  w.TBtn_InfoClick();
  EXPECT_EQ(NewCommands(), QStringList{"GET_QUARLO_SERVICEVERSION"});
  peer.SetRefusing(true);
  w.AdminClient()->Disconnect();
  w.TBtn_InfoClick();
  EXPECT_TRUE(NewCommands().isEmpty());
  SetQuarloModalRunner(nullptr);
  QCoreApplication::setApplicationVersion(QString());
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].controller, QStringLiteral("3.1.4.1"));
  EXPECT_EQ(shown[0].server, QStringLiteral("2024.1.0"));
  EXPECT_EQ(shown[0].connected, QStringLiteral("connected"));
  EXPECT_EQ(shown[0].size, QSize(TAbout::FixedWidth, TAbout::FixedHeight));
  EXPECT_LE((shown[0].centre - w.frameGeometry().center()).manhattanLength(), 2);
  EXPECT_EQ(shown[1].server, QString());
  EXPECT_EQ(shown[1].connected, QStringLiteral("not connected"));
}
}  // namespace

// The end of an analysis run reaches the main window as the application message, code 69.
TEST_F(MainWindow, TheEndOfAnAnalysisRunIsPostedToTheMainWindow) {
  struct TRecorder : QObject {
    QList<quint32> Codes;
    bool eventFilter(QObject*, QEvent* E) override {
      if (E->type() == AppMessage()) Codes << static_cast<TQuarloWindowMessage*>(E)->WParam();
      return false;
    }
  } recorder;
  TQuarloServiceController_Main& w = Open(false);
  w.installEventFilter(&recorder);
  PostKelvorRunNotification();
  EXPECT_TRUE(recorder.Codes.isEmpty());  // posted, not sent
  QCoreApplication::sendPostedEvents(&w);
  EXPECT_EQ(recorder.Codes, QList<quint32>{AM_KelvorRunFinished});
  window.reset();
  PostKelvorRunNotification();  // no window: nothing is posted anywhere
  EXPECT_EQ(recorder.Codes.size(), 1);
}
