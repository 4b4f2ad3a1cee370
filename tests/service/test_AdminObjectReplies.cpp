// Object replies end to end: the peer writes its message stack and request history with the
// class stream writer, the client reads them into fresh objects of the expected class, and
// every reply that is not such a stream is refused without touching the object.
#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include "adminpeer/AdminPeer.h"
#include "base/EXT_EXC.h"
#include "service/AdminObjectLoader.h"
#include "service/AdminReplyReader.h"
#include "service/QuarloServiceClasses.h"
#include "service/QuarloServiceConsts.h"
#include "service/QuarloTCPClient.h"
#include "service/TG_HTTP_RequestHistory.h"
#include "service/TG_MessageStack.h"
#include "support/TestSupport.h"

namespace {
// Every exchange here is meant to succeed and ends as soon as its reply is in: the time-out
// only has to be long enough that no loaded machine reaches it.
constexpr int TimeOutMs = 30000;
const QString Messages = QStringLiteral("GET_ServiceMessages");
const QString History = QString::fromLatin1(Cmd_GetRequestHistory);

TDateTime Stamp(int h, int mi, int s, int ms) {
  return QDate(1899, 12, 30).daysTo(QDate(2024, 3, 1)) +
         QTime(h, mi, s, ms).msecsSinceStartOfDay() / 86400000.0;
}

class AdminObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    client.SetPort(peer.Port());
    client.SetConnectTimeout(TimeOutMs);
    client.SetReadTimeout(TimeOutMs);
    client.Connect();
  }

  // One poll of the message stack into a fresh object, as the controller does it.
  QStringList PollMessages() {
    auto stack = TGClass_MessageStack::CreateRoot();
    const TAdminObjectTarget target = AdminObjectTarget(*stack);
    EXPECT_EQ(client.SendServerCommand(Messages, &target), QString());
    EXPECT_FALSE(stack->Transmitted());
    return stack->MessageLines();
  }

  TQuarloPtr<TGClass_HTTP_RequestHistory> PollHistory() {
    auto history = TGClass_HTTP_RequestHistory::CreateRoot();
    const TAdminObjectTarget target = AdminObjectTarget(*history);
    EXPECT_EQ(client.SendServerCommand(History, &target), QString());
    return history;
  }

  AdminPeer peer;
  TQuarloTCPClient client;
};

QList<TGClass_HTTP_RequestHistoryItem*> Items(const TGClass_HTTP_RequestHistory& h) {
  return h.HTTP_RequestHistoryItems()->HistoryItems();
}
}  // namespace

TEST_F(AdminObjects, ServiceMessagesArriveOnceEach) {
  peer.AddServiceMessages({QStringLiteral("HTTP server started."), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e")});
  EXPECT_EQ(PollMessages(), QStringList({QStringLiteral("HTTP server started."),
                                         QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e")}));
  EXPECT_EQ(PollMessages(), QStringList());  // sent messages are dropped: length 0
  peer.AddServiceMessages({QStringLiteral("third")});
  EXPECT_EQ(PollMessages(), QStringList{QStringLiteral("third")});
  EXPECT_EQ(peer.Received(), QStringList({Messages, Messages, Messages}));
}

TEST_F(AdminObjects, RequestHistoryResendsARunningRequestUntilItHasFinished) {
  peer.StartRequest(11, QStringLiteral("GET /portal/image"), QStringLiteral("PageNumber=2"),
                    Stamp(8, 0, 0, 0));
  peer.StartRequest(-7, QStringLiteral("GET /portal/report"), QString(), Stamp(8, 0, 1, 0));
  peer.FinishRequest(11, Stamp(8, 0, 1, 500));

  auto first = PollHistory();
  ASSERT_EQ(Items(*first).size(), 2);
  const TGClass_HTTP_RequestHistoryItem* done = Items(*first)[0];
  EXPECT_EQ(done->HashCode(), 11);
  EXPECT_EQ(done->RequestName(), QStringLiteral("GET /portal/image"));
  EXPECT_EQ(done->ParamInfo(), QStringLiteral("PageNumber=2"));
  EXPECT_EQ(done->StartTime(), Stamp(8, 0, 0, 0));
  EXPECT_EQ(done->Duration(), 1500);
  EXPECT_FALSE(done->Running());
  const TGClass_HTTP_RequestHistoryItem* running = Items(*first)[1];
  EXPECT_EQ(running->HashCode(), -7);
  EXPECT_EQ(running->FinishTime(), 0);
  EXPECT_EQ(running->Duration(), 0);
  EXPECT_TRUE(running->Running());
  EXPECT_FALSE(first->Transmitted());

  auto second = PollHistory();  // the finished request was dropped after the first poll
  ASSERT_EQ(Items(*second).size(), 1);
  EXPECT_EQ(Items(*second)[0]->HashCode(), -7);

  peer.FinishRequest(-7, Stamp(8, 0, 3, 250));
  auto third = PollHistory();
  ASSERT_EQ(Items(*third).size(), 1);
  EXPECT_EQ(Items(*third)[0]->Duration(), 2250);

  EXPECT_TRUE(Items(*PollHistory()).isEmpty());  // nothing left: length 0
}

TEST_F(AdminObjects, LengthsZeroAndMinusOneLeaveTheObjectAsItWas) {
  auto stack = TGClass_MessageStack::CreateRoot();
  stack->AddString(QStringLiteral("kept"));
  const TAdminObjectTarget target = AdminObjectTarget(*stack);

  EXPECT_EQ(client.SendServerCommand(Messages, &target), QString());  // nothing to send: 0
  peer.FailNext(AdminPeerFault::MinusOne);
  EXPECT_EQ(client.SendServerCommand(Messages, &target), QString());
  EXPECT_EQ(stack->MessageLines(), QStringList{QStringLiteral("kept")});
  // The next exchange starts right after the four bytes.
  peer.AddServiceMessages({QStringLiteral("new")});
  EXPECT_EQ(client.SendServerCommand(Messages, &target), QString());
  EXPECT_EQ(stack->MessageLines(), QStringList{QStringLiteral("new")});  // replaced, not added
}

TEST_F(AdminObjects, RepliesThatAreNoStreamOfTheExpectedClassAreRefused) {
  auto other = TGClass_HTTP_RequestHistory::CreateRoot();
  other->HTTP_RequestHistoryItems()->AddItem();
  auto sent = TGClass_MessageStack::CreateRoot();
  sent->AddItems({QStringLiteral("a"), QStringLiteral("b")});
  const QByteArray good = sent->SaveQuarloClassToBytes();

  struct Case {
    const char* name;
    QByteArray blob;  // empty: the peer's garbage stream
    quint16 error;
  } cases[] = {
      {"garbage", {}, QSM_ObjectNotLoaded},
      {"one byte", QByteArray(1, '\x01'), QSM_ObjectNotLoaded},
      {"another class", other->SaveQuarloClassToBytes(), QSM_WrongObjectClass},
      {"cut short", good.left(good.size() - 3), QSM_ObjectNotLoaded},
      {"a byte too many", good + '\0', QSM_ObjectNotLoaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.blob.isEmpty())
      peer.FailNext(AdminPeerFault::GarbageStream);
    else
      peer.QueueMessages(c.blob);
    auto stack = TGClass_MessageStack::CreateRoot();
    stack->AddString(QStringLiteral("before"));
    const TAdminObjectTarget target = AdminObjectTarget(*stack);
    EXPECT_EQ(ErrorOf([&] { client.SendServerCommand(Messages, &target); }), c.error);
    EXPECT_EQ(stack->MessageLines(), QStringList{QStringLiteral("before")});
    EXPECT_FALSE(client.Connected());  // aborted as for any protocol fault

    client.Connect();
    EXPECT_EQ(client.SendServerCommand(QStringLiteral("GET_HTTPSTATE")), QStringLiteral("0"));
  }
  // The sound stream after all that still loads.
  peer.QueueMessages(good);
  EXPECT_EQ(PollMessages(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(AdminObjects, TheLoaderNamesTheClassItFound) {
  auto history = TGClass_HTTP_RequestHistory::CreateRoot();
  auto stack = TGClass_MessageStack::CreateRoot();
  EXPECT_EQ(ClassStreamRootClassID(history->SaveQuarloClassToBytes(), *stack), 1686);
  EXPECT_EQ(AdminObjectTarget(*stack).ExpectedClassID, 1232);
  EXPECT_EQ(ErrorOf([&] { LoadAdminObjectReply(history->SaveQuarloClassToBytes(), 1232, *stack); }),
            QSM_WrongObjectClass);
}
