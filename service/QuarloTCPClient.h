#pragma once
// The client of the service's admin port: one TCP connection to 127.0.0.1, one command word
// at a time, each answered by one text line or one length-prefixed class stream.
//
// Every exchange has a time-out. After any fault of the transport or the protocol the
// connection is aborted, so that the next exchange never reads the leftovers of a broken one
// and the owner's next tick sees it unconnected and connects again.
//
// A call on the client's own thread either blocks the thread while it waits (the default) or,
// in TAdminWaitMode::ProcessEvents, waits in a local event loop: timers, painting and posted
// events go on, the user's input waits in the window system's queue until the call is over.
// The bytes on the wire and the order of the exchanges are the same in both modes.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QTcpSocket;
class QThread;

// What an object reply is read into: the class the stream must hold at its root, and the
// routine that loads the stream into the caller's object. The routine raises an EQuarloError
// when the stream is damaged or its root is not of the expected class.
struct TAdminObjectTarget {
  quint16 ExpectedClassID = 0;
  std::function<void(const QByteArray& stream, quint16 expectedClassID)> Load;
};

// Receives the reply of an asynchronous call on the client's own thread. The object, when
// one was given, has been loaded by then.
using TServerResponseProcedure = std::function<void(const QString& resultString)>;

// Receives the status texts of the connection (connected, disconnecting, disconnected) on
// the client's own thread.
using TClientStatusProcedure = std::function<void(const QString& statusText)>;

enum class TAdminWaitMode { Block, ProcessEvents };

class TQuarloTCPClient : public QObject {
 public:
  explicit TQuarloTCPClient(QObject* parent = nullptr);
  ~TQuarloTCPClient() override;

  const QString& Host() const { return FHost; }
  void SetHost(const QString& host) { FHost = host; }
  quint16 Port() const { return FPort; }
  void SetPort(quint16 port) { FPort = port; }
  // Milliseconds allowed for connecting, and for one whole exchange.
  int ConnectTimeout() const { return FConnectTimeout; }
  void SetConnectTimeout(int ms) { FConnectTimeout = ms; }
  int ReadTimeout() const { return FReadTimeout; }
  void SetReadTimeout(int ms) { FReadTimeout = ms; }
  TAdminWaitMode WaitMode() const { return FWaitMode; }
  void SetWaitMode(TAdminWaitMode mode) { FWaitMode = mode; }
  void SetOnStatus(TClientStatusProcedure procedure) { FOnStatus = std::move(procedure); }
  // True while a call of this thread waits in its local event loop; anything run from that
  // loop that would call the client again has to wait for the call to end.
  bool Waiting() const { return FWaitDepth > 0; }

  // Raises the not-connected error when the service cannot be reached in time.
  void Connect();
  void Disconnect();
  // Also notices a connection that the service has closed since the last exchange.
  bool Connected();
  bool InRequest() const { return FInRequest.load(); }

  // Sends one command. Without a target the reply is a line, which is returned. With a
  // target the reply is an object stream, loaded through the target when its length is
  // positive; the result is then "". While another call is in progress: "" and nothing sent.
  QString SendServerCommand(const QString& command, const TAdminObjectTarget* target = nullptr);
  // Sends one command whose reply is an object stream and returns the stream's bytes
  // (empty for a length of 0 or below, and while another call is in progress).
  QByteArray SendServerCommandStream(const QString& command);
  // Returns at once; the exchange runs on a worker thread, and responseProcedure is then
  // called on this client's thread. A failed exchange does not call it.
  void SendServerCommandAsync(const QString& command, TServerResponseProcedure responseProcedure,
                              const TAdminObjectTarget* target = nullptr);

 private:
  bool ClaimRequest();
  void CheckConnected();
  QString Exchange(const QString& command, bool object, const TAdminObjectTarget* target,
                   QByteArray* stream);
  void WaitForAsync();
  // Whether the calling thread waits in a local event loop (else it blocks).
  bool WaitsWithEvents() const;
  // Runs the local event loop until the socket emits one of the signals, loses its
  // connection, or ms have passed.
  template <typename... Signals>
  void WaitWithEvents(int ms, Signals... wakeSignals);
  void ReportState(int state);

  std::unique_ptr<QTcpSocket> FSocket;
  QString FHost = QStringLiteral("127.0.0.1");
  quint16 FPort = 9099;
  int FConnectTimeout = 3000;
  int FReadTimeout = 10000;
  // One exchange at a time; an atomic, since the asynchronous call releases it on its worker.
  std::atomic<bool> FInRequest{false};
  std::unique_ptr<QThread> FAsyncThread;
  TAdminWaitMode FWaitMode = TAdminWaitMode::Block;
  TClientStatusProcedure FOnStatus;
  int FWaitDepth = 0;
  bool FReportedConnected = false;
};
