#pragma once
// A stand-in for the service's admin port: a small TCP server on 127.0.0.1 that answers every
// command word from its own state, logs the words it receives and can misbehave on request.
//
// AdminPeerServer is a plain QObject that lives in whichever thread runs its event loop (the
// QuarloAdminPeer program runs it in its main thread). AdminPeer runs one in a thread of its
// own, so that a blocking client in the test's thread can talk to it.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <deque>
#include <memory>
#include <mutex>

#include "service/TG_HTTP_RequestHistory.h"
#include "service/TG_MessageStack.h"

class QTcpServer;
class QTcpSocket;

// How the next reply goes wrong (once; the reply after it is sound again).
enum class AdminPeerFault {
  None,
  CloseAtOnce,        // close the connection without a reply
  CloseInsideLength,  // two bytes of a length, then close
  CloseInsideStream,  // a length of 100 and ten bytes, then close
  HugeLength,         // the length 0x7FFFFFFF and nothing after it
  MinusOne,           // the length -1, nothing after it
  MinusOneThenBytes,  // the length -1 followed by stray bytes
  GarbageStream,      // a well-framed stream of bytes that are no class stream
  LongLine,           // a line of 20,000 bytes
  LineForObject,      // a text line, whatever the command
  NeverAnswer,        // keep the connection and stay silent
  AnswerSlowly,       // the sound reply in four pieces, SlowDelayMs apart
};

// Leading bytes of the blobs the peer hands out as objects in tests; the garbage stream lacks
// them, so that a test's loader can tell one from the other.
inline constexpr char AdminPeerBlobMark[] = "QSTM";

struct AdminPeerState {
  std::mutex Lock;
  bool HttpRunning = false;
  QString StartupTime = QStringLiteral("01.03.2024 08:00:00");
  QString QuarloIni = QStringLiteral("/opt/quarlo/QUARLO.INI");
  QString ServiceExe = QStringLiteral("/opt/quarlo/QuarloService");
  QString ServiceVersion = QStringLiteral("2024.1.0");
  QString DatabaseList = QStringLiteral("Demo,Boreholes");
  QByteArray HttpServerInfo;
  // Raw replies for faults and framing tests: a queued blob is sent in place of the object.
  std::deque<QByteArray> Messages;        // one blob per "GET_ServiceMessages"
  std::deque<QByteArray> RequestHistory;  // one blob per "GET_RequestHistory"
  // The service's own objects, sent as class streams and then marked transmitted. An empty
  // message stack or history is answered with the length 0.
  TQuarloPtr<TGClass_MessageStack> MessageStack;
  TQuarloPtr<TGClass_HTTP_RequestHistory> History;
  QStringList Received;                   // every command word, in order
  AdminPeerFault NextFault = AdminPeerFault::None;
  bool Hung = false;  // every command goes unanswered, as by a hung service
  bool LfOnly = false;
  int SlowDelayMs = 50;
};

class AdminPeerServer : public QObject {
 public:
  explicit AdminPeerServer(AdminPeerState& state, QObject* parent = nullptr);
  ~AdminPeerServer() override;

  // Listens on 127.0.0.1; port 0 takes a free one. Returns false when the port is taken.
  bool Listen(quint16 port);
  quint16 Port() const { return FPort; }
  // Stops listening (connections are refused) and drops open connections, or listens again.
  void SetRefusing(bool refusing);
  // Drops every connection and listens again on the same port.
  bool Restart();

 private:
  void Accept();
  void Handle(QTcpSocket* socket, const QByteArray& command);
  QByteArray Reply(const QString& command, bool lfOnly);
  void DropConnections();

  AdminPeerState& FState;
  std::unique_ptr<QTcpServer> FServer;
  quint16 FPort = 0;
};

class AdminPeer {
 public:
  explicit AdminPeer(quint16 port = 0);
  ~AdminPeer();
  AdminPeer(const AdminPeer&) = delete;
  AdminPeer& operator=(const AdminPeer&) = delete;

  quint16 Port() const { return FPort; }

  void SetHttpRunning(bool running);
  bool HttpRunning();
  void SetDatabaseList(const QString& list);
  void SetHttpServerInfo(const QByteArray& blob);
  void QueueMessages(const QByteArray& blob);
  void QueueRequestHistory(const QByteArray& blob);
  // The service's state behind the object replies.
  void AddServiceMessages(const QStringList& lines);
  void StartRequest(qint32 hashCode, const QString& requestName, const QString& paramInfo,
                    TDateTime startTime);
  void FinishRequest(qint32 hashCode, TDateTime finishTime);
  void FailNext(AdminPeerFault fault);
  void SetLfOnly(bool lfOnly);
  void SetSlowDelayMs(int ms);
  // While hung, the peer keeps every connection and answers no command at all.
  void SetHung(bool hung);
  QStringList Received();

  void SetRefusing(bool refusing);
  bool Restart();

  // The class stream of an object, framed as the object reply carries it.
  static QByteArray ObjectReply(TG_Quarlo& object);
  // A blob as the peer hands out objects: AdminPeerBlobMark, then content.
  static QByteArray Blob(const QByteArray& content);

 private:
  AdminPeerState FState;
  QThread FThread;
  AdminPeerServer* FServer = nullptr;  // lives in FThread
  quint16 FPort = 0;
};
