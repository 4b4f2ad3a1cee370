#pragma once
// The client of the service's admin port: one TCP connection to 127.0.0.1, one command word
// at a time, each answered by one text line or one length-prefixed class stream.
//
// Every exchange has a time-out. After any fault of the transport or the protocol the
// connection is aborted, so that the next exchange never reads the leftovers of a broken one
// and the owner's next tick sees it unconnected and connects again.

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

  std::unique_ptr<QTcpSocket> FSocket;
  QString FHost = QStringLiteral("127.0.0.1");
  quint16 FPort = 9099;
  int FConnectTimeout = 3000;
  int FReadTimeout = 10000;
  // One exchange at a time; an atomic, since the asynchronous call releases it on its worker.
  std::atomic<bool> FInRequest{false};
  std::unique_ptr<QThread> FAsyncThread;
};
