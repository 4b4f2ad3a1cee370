// The admin client against the stand-in peer: every command, both reply kinds, the request
// flag, and every way a peer can misbehave.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include <QTimer>

#include "adminpeer/AdminPeer.h"
#include "base/EXT_EXC.h"
#include "objectmodel/TG_StringResources.h"
#include "service/AdminReplyReader.h"
#include "service/QuarloServiceConsts.h"
#include "service/QuarloTCPClient.h"
#include "support/TestSupport.h"

namespace {
// The time-out of exchanges that are meant to time out.
constexpr int TimeOutMs = 400;
// The time-out of exchanges that are meant to succeed: they end as soon as the reply is in,
// so a long one costs nothing and a loaded machine cannot break them.
constexpr int GenerousMs = 30000;
// An exchange that is meant to time out must end far sooner than this. Without a time-out of
// its own it would wait for the system (a connect to a silent port: minutes) or for ever.
constexpr int NeverEndsMs = 30000;

// A port on 127.0.0.1 that takes connection requests without ever answering them: a
// listening socket with the smallest backlog, never accepted, whose queue is filled first.
// The system then drops every further request unanswered, as a filtering firewall does, so
// only the client's own time-out ends its wait.
class TSilentPort {
 public:
  TSilentPort() {
    FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (FListen < 0 || ::bind(FListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(FListen, 0) != 0 || ::getsockname(FListen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    FPort = ntohs(address.sin_port);
    // Fill the queue: each filler connects until one is left unanswered.
    for (int i = 0; i < 16 && !QueueFull(); ++i) {
      const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      if (filler < 0) return;
      FFillers.push_back(filler);
      if (::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS)
        return;
      pollfd wait{filler, POLLOUT, 0};
      ::poll(&wait, 1, 5000);  // a loopback handshake completes at once when it is answered
    }
  }
  ~TSilentPort() {
    for (int fd : FFillers) ::close(fd);
    if (FListen >= 0) ::close(FListen);
  }
  TSilentPort(const TSilentPort&) = delete;
  TSilentPort& operator=(const TSilentPort&) = delete;
  quint16 Port() const { return FPort; }
  // The system's own account of the listening socket: waiting connections above its backlog.
  bool QueueFull() const {
    tcp_info info{};
    socklen_t length = sizeof info;
    return FListen >= 0 && ::getsockopt(FListen, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 &&
           info.tcpi_unacked > info.tcpi_sacked;
  }

 private:
  int FListen = -1;
  quint16 FPort = 0;
  std::vector<int> FFillers;
};

// A stand-in for an object filled from a reply: it takes blobs the peer hands out and refuses
// anything else, as the class stream reader refuses a damaged stream.
struct FakeObject {
  QByteArray loaded;
  quint16 expected = 0;
  int loads = 0;
  TAdminObjectTarget Target(quint16 classID) {
    return {classID, [this](const QByteArray& stream, quint16 expectedClassID) {
              ++loads;
              if (!stream.startsWith(AdminPeerBlobMark))
                throw EQuarloError::CreateStr(QStringLiteral("not a class stream"));
              loaded = stream;
              expected = expectedClassID;
            }};
  }
};

class AdminClient : public ::testing::Test {
 protected:
  void SetUp() override {
    client.SetPort(peer.Port());
    client.SetConnectTimeout(GenerousMs);
    client.SetReadTimeout(GenerousMs);
    client.Connect();
  }

  AdminPeer peer;
  TQuarloTCPClient client;
};
}  // namespace

TEST_F(AdminClient, EveryCommandOfTheTableIsAnsweredInItsKind) {
  peer.SetHttpServerInfo(AdminPeer::Blob("info"));
  peer.QueueMessages(AdminPeer::Blob("messages"));
  QStringList sent;
  for (const TServerAdminCommand& c : ServerAdminCommands) {
    const QString word = QString::fromLatin1(c.Cmd);
    sent << word;
    if (c.CmdResultType == crt_SingleLine) {
      EXPECT_FALSE(client.SendServerCommand(word).isEmpty()) << c.Cmd;
      continue;
    }
    FakeObject object;
    const TAdminObjectTarget target = object.Target(1232);
    EXPECT_EQ(client.SendServerCommand(word, &target), QString()) << c.Cmd;
    EXPECT_TRUE(object.loaded.startsWith(AdminPeerBlobMark)) << c.Cmd;
    EXPECT_EQ(object.expected, 1232);
  }
  EXPECT_EQ(peer.Received(), sent);
}

TEST_F(AdminClient, LineCommandsCarryTheServiceState) {
  struct Step {
    const char* command;
    const char* reply;
  } steps[] = {
      {"GET_HTTPSTATE", "0"},
      {"START_HTTP", "HTTP server started."},
      {"GET_HTTPSTATE", "1"},
      {"RELOADCONFIG", "Configuration reloaded."},
      {"STOP_HTTP", "HTTP server stopped."},
      {"GET_HTTPSTATE", "0"},
      {"GET_QUARLO_INI", "/opt/quarlo/QUARLO.INI"},
      {"GET_QUARLOSERVICE_EXE", "/opt/quarlo/QuarloService"},
      {"GET_QUARLO_SERVICEVERSION", "2024.1.0"},
      {"GET_DatabaseList", "Demo,Boreholes"},
      {"STARTUPTIME", "01.03.2024 08:00:00"},
  };
  QStringList sent;
  for (const Step& s : steps) {
    EXPECT_EQ(client.SendServerCommand(QString::fromLatin1(s.command)), QString::fromLatin1(s.reply))
        << s.command;
    sent << QString::fromLatin1(s.command);
  }
  EXPECT_EQ(peer.Received(), sent);
}

TEST_F(AdminClient, LineEndingsAndTheEmptyLine) {
  peer.SetHttpRunning(true);
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("1"));
  peer.SetLfOnly(true);
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("1"));
  peer.SetDatabaseList(QString());
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_DatabaseList")), QString());
  peer.SetLfOnly(false);
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_DatabaseList")), QString());
  // A non-ASCII line from the service keeps its characters.
  peer.SetDatabaseList(QString::fromUtf8("Gr\xC3\xBCnwald,Demo"));
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_DatabaseList")),
            QString::fromUtf8("Gr\xC3\xBCnwald,Demo"));
}

TEST_F(AdminClient, ObjectRepliesOfLengthZeroMinusOneOneAndN) {
  const QString messages = QStringLiteral("GET_ServiceMessages");
  const QString history = QString::fromLatin1(Cmd_GetRequestHistory);

  // Length 0: nothing queued; the object stays as it was and nothing is loaded.
  FakeObject empty;
  const TAdminObjectTarget emptyTarget = empty.Target(1232);
  EXPECT_EQ(client.SendServerCommand(messages, &emptyTarget), QString());
  EXPECT_EQ(empty.loads, 0);

  // Length -1: nothing follows and the next exchange reads its own reply.
  peer.FailNext(AdminPeerFault::MinusOne);
  EXPECT_EQ(client.SendServerCommand(messages, &emptyTarget), QString());
  EXPECT_EQ(empty.loads, 0);
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));

  // Length 1 and a stream large enough to arrive in many pieces.
  peer.QueueRequestHistory(QByteArray("Q"));
  EXPECT_EQ(client.SendServerCommandStream(history), QByteArray("Q"));
  const QByteArray big = AdminPeer::Blob(QByteArray(3 * 1024 * 1024 + 7, 'h'));
  peer.QueueRequestHistory(big);
  FakeObject object;
  const TAdminObjectTarget target = object.Target(1686);
  EXPECT_EQ(client.SendServerCommand(history, &target), QString());
  EXPECT_EQ(object.loaded, big);
  EXPECT_EQ(object.expected, 1686);
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
}

TEST_F(AdminClient, ACallDuringACallReturnsEmptyAndSendsNothing) {
  peer.QueueMessages(AdminPeer::Blob("m"));
  QString inner = QStringLiteral("untouched");
  QByteArray innerStream = "untouched";
  TAdminObjectTarget target{1232, [&](const QByteArray&, quint16) {
                              EXPECT_TRUE(client.InRequest());
                              inner = client.SendServerCommand(QStringLiteral("GET_HTTPSTATE"));
                              innerStream = client.SendServerCommandStream(QStringLiteral("GET_ServiceMessages"));
                            }};
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_ServiceMessages"), &target), QString());
  EXPECT_EQ(inner, QString());
  EXPECT_TRUE(innerStream.isEmpty());
  EXPECT_FALSE(client.InRequest());
  EXPECT_EQ(peer.Received(), QStringList{QStringLiteral("GET_ServiceMessages")});
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
}

TEST_F(AdminClient, AnUnconnectedClientRaises10037AndStaysUsable) {
  TQuarloTCPClient fresh;
  fresh.SetPort(peer.Port());
  fresh.SetReadTimeout(GenerousMs);
  EXPECT_EQ(ErrorOf([&] { fresh.SendServerCommand(QStringLiteral("GET_HTTPSTATE")); }),
            QSM_NotConnected);
  EXPECT_EQ(ErrorOf([&] { fresh.SendServerCommandStream(QStringLiteral("GET_ServiceMessages")); }),
            QSM_NotConnected);
  EXPECT_FALSE(fresh.InRequest());
  fresh.Connect();
  EXPECT_EQ(fresh.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
}

TEST_F(AdminClient, ACommandThatIsNoPlainWordIsNotSent) {
  for (const QString& bad : {QStringLiteral("GET_HTTPSTATE\r\nSTOP_HTTP"), QString(),
                             QStringLiteral("START HTTP"), QString::fromUtf8("GET_\xC3\xA4")})
    EXPECT_EQ(ErrorOf([&] { client.SendServerCommand(bad); }), QSM_BadCommand);
  EXPECT_FALSE(client.InRequest());
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
  EXPECT_EQ(peer.Received(), QStringList{QStringLiteral("GET_HTTPSTATE")});
}

namespace {
// Every way the peer can misbehave ends the exchange with its error by the client's time-out,
// and after a reconnect the next exchange works; for a client in either wait mode.
void ExpectEveryFaultEndsInTime(TQuarloTCPClient& client, AdminPeer& peer) {
  struct Case {
    const char* name;
    AdminPeerFault fault;
    bool object;
    quint16 error;
  } cases[] = {
      {"close at once", AdminPeerFault::CloseAtOnce, false, QSM_ConnectionClosed},
      {"close inside the length", AdminPeerFault::CloseInsideLength, true, QSM_ConnectionClosed},
      {"close inside the stream", AdminPeerFault::CloseInsideStream, true, QSM_ConnectionClosed},
      {"largest length", AdminPeerFault::HugeLength, true, QSM_BadObjectLength},
      {"-1 followed by bytes", AdminPeerFault::MinusOneThenBytes, true, QSM_UnexpectedReply},
      {"garbage stream", AdminPeerFault::GarbageStream, true, QSM_ObjectNotLoaded},
      {"over-long line", AdminPeerFault::LongLine, false, QSM_LineTooLong},
      {"a line where an object belongs", AdminPeerFault::LineForObject, true, QSM_BadObjectLength},
      {"never answers", AdminPeerFault::NeverAnswer, false, QSM_ReplyTimeOut},
      {"never answers an object", AdminPeerFault::NeverAnswer, true, QSM_ReplyTimeOut},
      {"answers too slowly", AdminPeerFault::AnswerSlowly, false, QSM_ReplyTimeOut},
  };
  peer.SetSlowDelayMs(TimeOutMs / 2);  // four pieces take twice the time-out
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer.FailNext(c.fault);
    FakeObject object;
    const TAdminObjectTarget target = object.Target(1232);
    client.SetReadTimeout(TimeOutMs);
    QElapsedTimer clock;
    clock.start();
    const quint16 error = ErrorOf([&] {
      client.SendServerCommand(QStringLiteral("GET_ServiceMessages"), c.object ? &target : nullptr);
    });
    EXPECT_EQ(error, c.error);
    EXPECT_LT(clock.elapsed(), NeverEndsMs);  // ended by its own time-out, not by waiting on
    EXPECT_FALSE(client.InRequest());
    EXPECT_FALSE(client.Connected());  // aborted: the next tick connects again
    EXPECT_TRUE(object.loaded.isEmpty());

    client.SetReadTimeout(GenerousMs);
    client.Connect();
    EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
  }
}
}  // namespace

TEST_F(AdminClient, EveryFaultEndsInAnErrorInTimeAndTheNextExchangeWorksAfterReconnect) {
  ExpectEveryFaultEndsInTime(client, peer);
}

TEST_F(AdminClient, ASlowAnswerWithinTheTimeOutArrivesWhole) {
  peer.SetSlowDelayMs(40);  // within the generous time-out of the fixture
  peer.QueueMessages(AdminPeer::Blob(QByteArray(1000, 'm')));
  peer.FailNext(AdminPeerFault::AnswerSlowly);
  EXPECT_EQ(client.SendServerCommandStream(QStringLiteral("GET_ServiceMessages")),
            AdminPeer::Blob(QByteArray(1000, 'm')));
  peer.FailNext(AdminPeerFault::AnswerSlowly);
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_QUARLO_SERVICEVERSION")),
            QStringLiteral("2024.1.0"));
}

TEST_F(AdminClient, ARefusingPeerFailsTheConnectInTime) {
  client.Disconnect();
  peer.SetRefusing(true);
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(ErrorOf([&] { client.Connect(); }), QSM_NotConnected);
  EXPECT_LT(clock.elapsed(), NeverEndsMs);
  EXPECT_FALSE(client.Connected());
  peer.SetRefusing(false);
  client.Connect();
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
}

TEST_F(AdminClient, APeerRestartedOnTheSamePortIsReachedAgain) {
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("START_HTTP")), QStringLiteral("HTTP server started."));
  ASSERT_TRUE(peer.Restart());
  // The dropped connection shows either as unconnected or as a failed exchange, never as a
  // reply read from the wrong place.
  if (client.Connected()) {
    EXPECT_EQ(ErrorOf([&] { client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")); }),
              QSM_ConnectionClosed);
  }
  EXPECT_FALSE(client.Connected());
  client.Connect();
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("1"));
}

TEST_F(AdminClient, APortThatNeverAnswersFailsTheConnectByItsTimeOut) {
  TSilentPort silent;
  ASSERT_NE(silent.Port(), 0);
  ASSERT_TRUE(silent.QueueFull()) << "the queue of the silent port could not be filled";
  TQuarloTCPClient lost;
  lost.SetPort(silent.Port());
  lost.SetConnectTimeout(TimeOutMs);
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(ErrorOf([&] { lost.Connect(); }), QSM_NotConnected);
  // The system gives up on an unanswered connection request only after minutes: an end
  // this early is the client's own time-out.
  EXPECT_LT(clock.elapsed(), NeverEndsMs);
  EXPECT_FALSE(lost.Connected());
  // The client connects to a peer that answers afterwards.
  lost.SetPort(peer.Port());
  lost.SetConnectTimeout(GenerousMs);
  lost.SetReadTimeout(GenerousMs);
  lost.Connect();
  EXPECT_EQ(lost.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
}

namespace {
// Runs the event loop of this thread until done() or the time is up; the time only keeps a
// lost reply from holding the test for ever.
bool WaitFor(const std::function<bool()>& done, int ms = GenerousMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return done();
}
}  // namespace

TEST_F(AdminClient, TheAsynchronousCallHandsItsReplyToThisThread) {
  QString reply;
  QThread* calledOn = nullptr;
  int calls = 0;
  client.SendServerCommandAsync(QStringLiteral("START_HTTP"), [&](const QString& result) {
    reply = result;
    calledOn = QThread::currentThread();
    ++calls;
  });
  ASSERT_TRUE(WaitFor([&] { return calls == 1; }));
  EXPECT_EQ(reply, QStringLiteral("HTTP server started."));
  EXPECT_EQ(calledOn, QThread::currentThread());
  // The connection is back with this thread for blocking calls.
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("1"));

  // With an object, the object is loaded before the reply arrives.
  peer.QueueMessages(AdminPeer::Blob("async"));
  FakeObject object;
  const TAdminObjectTarget target = object.Target(1232);
  client.SendServerCommandAsync(QStringLiteral("GET_ServiceMessages"),
                                [&](const QString& result) {
                                  reply = result;
                                  ++calls;
                                },
                                &target);
  ASSERT_TRUE(WaitFor([&] { return calls == 2; }));
  EXPECT_EQ(reply, QString());
  EXPECT_EQ(object.loaded, AdminPeer::Blob("async"));
}

TEST_F(AdminClient, AFailedAsynchronousCallGivesNoReplyAndFreesTheClient) {
  int calls = 0;
  peer.FailNext(AdminPeerFault::NeverAnswer);
  client.SetReadTimeout(TimeOutMs);
  client.SendServerCommandAsync(QStringLiteral("GET_HTTPSTATE"), [&](const QString&) { ++calls; });
  // While it runs, other calls are turned away.
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QString());
  ASSERT_TRUE(WaitFor([&] { return !client.InRequest(); }));
  WaitFor([] { return false; }, 50);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(client.Connected());
  client.SetReadTimeout(GenerousMs);
  client.Connect();
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
  EXPECT_EQ(peer.Received(), (QStringList{QStringLiteral("GET_HTTPSTATE"), QStringLiteral("GET_HTTPSTATE")}));
}

namespace {
// A client that waits in a local event loop, as the controller's window uses it.
class AdminClientWithEvents : public AdminClient {
 protected:
  void SetUp() override {
    client.SetWaitMode(TAdminWaitMode::ProcessEvents);
    AdminClient::SetUp();
  }
};

// Counts the ticks of a 5-ms timer of this thread.
struct TTicks {
  QTimer Timer;
  int Count = 0;
  TTicks() {
    Timer.setInterval(5);
    QObject::connect(&Timer, &QTimer::timeout, [this] { ++Count; });
    Timer.start();
  }
};
}  // namespace

// The same words go out and the same replies come back in both wait modes; only a client
// that waits with events lets the thread's timers run meanwhile.
TEST(AdminClientWaits, OnlyAClientThatWaitsWithEventsLetsTheThreadRunMeanwhile) {
  const struct {
    const char* name;
    TAdminWaitMode mode;
    bool ticks;
  } cases[] = {{"blocking", TAdminWaitMode::Block, false}, {"with events", TAdminWaitMode::ProcessEvents, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdminPeer peer;
    peer.SetSlowDelayMs(60);  // four pieces: about a quarter of a second
    TQuarloTCPClient client;
    client.SetWaitMode(c.mode);
    client.SetPort(peer.Port());
    client.SetConnectTimeout(GenerousMs);
    client.SetReadTimeout(GenerousMs);
    client.Connect();
    peer.QueueMessages(AdminPeer::Blob(QByteArray(1000, 'm')));
    peer.FailNext(AdminPeerFault::AnswerSlowly);
    TTicks ticks;
    EXPECT_EQ(client.SendServerCommandStream(QStringLiteral("GET_ServiceMessages")),
              AdminPeer::Blob(QByteArray(1000, 'm')));
    const int duringTheStream = ticks.Count;
    peer.FailNext(AdminPeerFault::AnswerSlowly);
    EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_QUARLO_SERVICEVERSION")), QStringLiteral("2024.1.0"));
    EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
    EXPECT_EQ(peer.Received(), (QStringList{QStringLiteral("GET_ServiceMessages"),
                                            QStringLiteral("GET_QUARLO_SERVICEVERSION"),
                                            QStringLiteral("GET_HTTPSTATE")}));
    if (c.ticks) {
      EXPECT_GT(duringTheStream, 5);
      EXPECT_GT(ticks.Count, 10);
    } else {
      EXPECT_EQ(ticks.Count, 0);
    }
    EXPECT_FALSE(client.Waiting());
  }
}

TEST_F(AdminClientWithEvents, EveryFaultEndsInAnErrorInTimeAndTheNextExchangeWorksAfterReconnect) {
  TTicks ticks;
  ExpectEveryFaultEndsInTime(client, peer);
  EXPECT_GT(ticks.Count, 0);
}

TEST_F(AdminClientWithEvents, EveryCommandOfTheTableIsAnsweredInItsKind) {
  QStringList sent;
  for (const TServerAdminCommand& c : ServerAdminCommands) {
    const QString word = QString::fromLatin1(c.Cmd);
    sent << word;
    if (c.CmdResultType == crt_SingleLine)
      EXPECT_FALSE(client.SendServerCommand(word).isEmpty()) << c.Cmd;
    else
      client.SendServerCommandStream(word);
  }
  EXPECT_EQ(peer.Received(), sent);
}

// Something run from the wait that calls the client again gets nothing and sends nothing;
// the call in progress ends as usual.
TEST_F(AdminClientWithEvents, ACallFromInsideTheWaitReturnsEmptyAndSendsNothing) {
  peer.SetSlowDelayMs(50);
  peer.FailNext(AdminPeerFault::AnswerSlowly);
  bool waiting = false;
  QString inner = QStringLiteral("not called");
  QTimer::singleShot(20, [&] {
    waiting = client.Waiting();
    inner = client.SendServerCommand(QStringLiteral("GET_HTTPSTATE"));
  });
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("START_HTTP")), QStringLiteral("HTTP server started."));
  EXPECT_TRUE(waiting);
  EXPECT_EQ(inner, QString());
  EXPECT_EQ(peer.Received(), QStringList{QStringLiteral("START_HTTP")});
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("1"));
}

TEST_F(AdminClientWithEvents, APortThatNeverAnswersFailsTheConnectByItsTimeOutWhileTheThreadRuns) {
  TSilentPort silent;
  ASSERT_NE(silent.Port(), 0);
  ASSERT_TRUE(silent.QueueFull()) << "the queue of the silent port could not be filled";
  TQuarloTCPClient lost;
  lost.SetWaitMode(TAdminWaitMode::ProcessEvents);
  lost.SetPort(silent.Port());
  lost.SetConnectTimeout(TimeOutMs);
  TTicks ticks;
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(ErrorOf([&] { lost.Connect(); }), QSM_NotConnected);
  EXPECT_GE(clock.elapsed(), TimeOutMs - 50);
  EXPECT_LT(clock.elapsed(), NeverEndsMs);
  EXPECT_GT(ticks.Count, 5);
  EXPECT_FALSE(lost.Connected());
}

// The status texts of the connection: made, closed by the owner, lost by a fault; a refused
// attempt tells nothing (its failure is the caller's to tell).
TEST_F(AdminClient, StatusTextsTellOfTheConnection) {
  LoadAllStringResources();
  QStringList texts;
  client.SetOnStatus([&](const QString& text) { texts << text; });
  client.Disconnect();
  EXPECT_EQ(texts, (QStringList{ResStr(19216), ResStr(19217)}));
  texts.clear();
  peer.SetRefusing(true);
  EXPECT_EQ(ErrorOf([&] { client.Connect(); }), QSM_NotConnected);
  EXPECT_TRUE(texts.isEmpty());
  peer.SetRefusing(false);
  client.Connect();
  EXPECT_EQ(texts, QStringList{ResStr(19215)});
  texts.clear();
  peer.FailNext(AdminPeerFault::CloseAtOnce);
  EXPECT_EQ(ErrorOf([&] { client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")); }), QSM_ConnectionClosed);
  EXPECT_EQ(texts, QStringList{ResStr(19217)});
  FreeStringResources();
}
