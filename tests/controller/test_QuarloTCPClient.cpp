// The admin client against the stand-in peer: every command, both reply kinds, the request
// flag, and every way a peer can misbehave.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

#include "adminpeer/AdminPeer.h"
#include "base/EXT_EXC.h"
#include "controller/AdminReplyReader.h"
#include "controller/QuarloServiceConsts.h"
#include "controller/QuarloTCPClient.h"
#include "support/TestSupport.h"

namespace {
// Each test drives one client over a live connection to a peer that records the commands it
// receives and can be told to spoil its next answer. The fixture connects before the test body
// runs, so a test starts with an open connection and then shares its state from step to step. An
// exchange that breaks off drops the connection, and Connect has to be called before the client
// can be used again. Asynchronous calls also need the event loop of the calling thread to run, or
// their reply is not delivered.
constexpr int TimeOutMs = 400;

// A stand-in for an object filled from a reply: it takes blobs the peer hands out and refuses
// anything else, as the class stream reader refuses a damaged stream.
struct FakeObject {
  QByteArray loaded;
  quint16 expected = 0;
  int loads = 0;
  // The returned loader holds a pointer to this object, so the object must stay in place and
  // outlive each request that uses the target.
  TAdminObjectTarget Target(quint16 classID) {
    return {classID, [this](const QByteArray& stream, quint16 expectedClassID) {
              // Counted before the check, so a refused stream counts as a load too, while loaded
              // and expected change only for an accepted one.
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
    // Port and time-outs are set before Connect, which needs the port and is itself bound by the
    // connect time-out.
    client.SetPort(peer.Port());
    client.SetConnectTimeout(TimeOutMs);
    client.SetReadTimeout(TimeOutMs);
    client.Connect();
  }

  // Declared before the client and so destroyed after it: the client never outlives the peer it
  // talks to.
  AdminPeer peer;
  TQuarloTCPClient client;
};
}  // namespace

TEST_F(AdminClient, EveryCommandOfTheTableIsAnsweredInItsKind) {
  // The object commands need something to hand out here: with nothing queued the reply has length
  // 0, no load happens and the check of the blob mark fails.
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
    // A new object for each command, so a blob loaded by an earlier one cannot satisfy the checks.
    FakeObject object;
    const TAdminObjectTarget target = object.Target(1232);
    // An object command delivers its data through the target alone; the returned string stays
    // empty.
    EXPECT_EQ(client.SendServerCommand(word, &target), QString()) << c.Cmd;
    EXPECT_TRUE(object.loaded.startsWith(AdminPeerBlobMark)) << c.Cmd;
    EXPECT_EQ(object.expected, 1232);
  }
  EXPECT_EQ(peer.Received(), sent);
}

TEST_F(AdminClient, LineCommandsCarryTheServiceState) {
  // The steps build on each other: the state reads 0, then 1 after START_HTTP, and 0 again after
  // STOP_HTTP, so their order matters.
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
  // An empty line is a valid answer and comes back as an empty string, the same value as for a
  // call turned away during another request.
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
  // The stream call returns the bytes as they came, without a loader, so a single byte that lacks
  // the blob mark is accepted here.
  EXPECT_EQ(client.SendServerCommandStream(history), QByteArray("Q"));
  // The payload alone is 3 * 1024 * 1024 + 7 = 3145735 bytes.
  const QByteArray big = AdminPeer::Blob(QByteArray(3 * 1024 * 1024 + 7, 'h'));
  client.SetReadTimeout(5000);  // room for a loaded machine: this is about pieces, not time
  peer.QueueRequestHistory(big);
  FakeObject object;
  const TAdminObjectTarget target = object.Target(1686);
  EXPECT_EQ(client.SendServerCommand(history, &target), QString());
  EXPECT_EQ(object.loaded, big);
  EXPECT_EQ(object.expected, 1686);
  // A right answer here shows that exactly the announced length was consumed; leftover bytes would
  // be read as this reply.
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
}

TEST_F(AdminClient, ACallDuringACallReturnsEmptyAndSendsNothing) {
  peer.QueueMessages(AdminPeer::Blob("m"));
  // Not empty at the start, so that an empty value afterwards proves the nested call returned.
  QString inner = QStringLiteral("untouched");
  QByteArray innerStream = "untouched";
  // The loader runs while the outer exchange still holds the request flag, which makes it a place
  // to call the client again from the same thread.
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
  fresh.SetReadTimeout(TimeOutMs);
  EXPECT_EQ(ErrorOf([&] { fresh.SendServerCommand(QStringLiteral("GET_HTTPSTATE")); }),
            QSM_NotConnected);
  // The second call must raise as well: had the first error left the request flag set, this one
  // would return empty without an error.
  EXPECT_EQ(ErrorOf([&] { fresh.SendServerCommandStream(QStringLiteral("GET_ServiceMessages")); }),
            QSM_NotConnected);
  EXPECT_FALSE(fresh.InRequest());
  fresh.Connect();
  EXPECT_EQ(fresh.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
}

TEST_F(AdminClient, ACommandThatIsNoPlainWordIsNotSent) {
  // A line break would smuggle in a second command, and the others are an empty word, one with a
  // space and one with a non-ASCII letter. They are refused before anything is sent, so the
  // connection survives and no new Connect is needed.
  for (const QString& bad : {QStringLiteral("GET_HTTPSTATE\r\nSTOP_HTTP"), QString(),
                             QStringLiteral("START HTTP"), QString::fromUtf8("GET_\xC3\xA4")})
    EXPECT_EQ(ErrorOf([&] { client.SendServerCommand(bad); }), QSM_BadCommand);
  EXPECT_FALSE(client.InRequest());
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
  EXPECT_EQ(peer.Received(), QStringList{QStringLiteral("GET_HTTPSTATE")});
}

TEST_F(AdminClient, EveryFaultEndsInAnErrorInTimeAndTheNextExchangeWorksAfterReconnect) {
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
  // At 200 ms a piece each gap stays below the 400 ms limit, but four pieces take 800 ms. The case
  // passes only if the limit covers the whole reply and does not start again with each piece.
  peer.SetSlowDelayMs(TimeOutMs / 2);  // four pieces take twice the time-out
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer.FailNext(c.fault);
    FakeObject object;
    const TAdminObjectTarget target = object.Target(1232);
    QElapsedTimer clock;
    clock.start();
    const quint16 error = ErrorOf([&] {
      // The target selects how the reply is read: with one, as a length and a stream; without one,
      // as a line, even though the command is the same.
      client.SendServerCommand(QStringLiteral("GET_ServiceMessages"), c.object ? &target : nullptr);
    });
    EXPECT_EQ(error, c.error);
    EXPECT_LT(clock.elapsed(), TimeOutMs + 1000);
    EXPECT_FALSE(client.InRequest());
    EXPECT_FALSE(client.Connected());  // aborted: the next tick connects again
    // Holds for the garbage stream too, because the loader throws before it stores anything.
    EXPECT_TRUE(object.loaded.isEmpty());

    client.Connect();
    EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
  }
}

TEST_F(AdminClient, ASlowAnswerWithinTheTimeOutArrivesWhole) {
  client.SetReadTimeout(2000);
  // Four pieces at 40 ms need about 160 ms, far inside the 2000 ms allowed.
  peer.SetSlowDelayMs(40);
  peer.QueueMessages(AdminPeer::Blob(QByteArray(1000, 'm')));
  peer.FailNext(AdminPeerFault::AnswerSlowly);
  EXPECT_EQ(client.SendServerCommandStream(QStringLiteral("GET_ServiceMessages")),
            AdminPeer::Blob(QByteArray(1000, 'm')));
  peer.FailNext(AdminPeerFault::AnswerSlowly);
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_QUARLO_SERVICEVERSION")),
            QStringLiteral("2024.1.0"));
}

TEST_F(AdminClient, ARefusingPeerFailsTheConnectInTime) {
  // The fixture has already connected, so that connection must go before a refused one can be
  // tried.
  client.Disconnect();
  peer.SetRefusing(true);
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(ErrorOf([&] { client.Connect(); }), QSM_NotConnected);
  EXPECT_LT(clock.elapsed(), TimeOutMs + 1000);
  EXPECT_FALSE(client.Connected());
  peer.SetRefusing(false);
  client.Connect();
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
}

TEST_F(AdminClient, APeerRestartedOnTheSamePortIsReachedAgain) {
  // Starting HTTP first makes the state differ from its initial 0, so the 1 read at the end shows
  // that the peer kept it through the restart.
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

namespace {
// Runs the event loop of this thread until done() or the time is up.
bool WaitFor(const std::function<bool()>& done, int ms = 2000) {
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
  // Object, target and the captured locals must live until the callback has run, which the wait
  // below ensures.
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
  client.SendServerCommandAsync(QStringLiteral("GET_HTTPSTATE"), [&](const QString&) { ++calls; });
  // While it runs, other calls are turned away.
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QString());
  // A failed call never runs its callback, so the cleared request flag is the sign that it has
  // ended.
  ASSERT_TRUE(WaitFor([&] { return !client.InRequest(); }));
  // The condition is never true, so this runs the event loop for the full 50 ms and gives a late
  // callback the chance to show up.
  WaitFor([] { return false; }, 50);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(client.Connected());
  client.Connect();
  EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
  // Two entries for three calls: the unanswered one and the last one; the call turned away never
  // reached the peer.
  EXPECT_EQ(peer.Received(), (QStringList{QStringLiteral("GET_HTTPSTATE"), QStringLiteral("GET_HTTPSTATE")}));
}
