#include "service/QuarloTCPClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <limits>
#include <optional>

#include "base/EXT_EXC.h"
#include "objectmodel/TG_StringResources.h"
#include "service/AdminReplyReader.h"

namespace {
// Releases the request flag on every way out of an exchange.
class TRequestGuard {
 public:
  explicit TRequestGuard(std::atomic<bool>& flag) : FFlag(flag) {}
  ~TRequestGuard() { FFlag.store(false); }
  TRequestGuard(const TRequestGuard&) = delete;
  TRequestGuard& operator=(const TRequestGuard&) = delete;

 private:
  std::atomic<bool>& FFlag;
};

// Command words are plain printable ASCII: anything else could split into two requests.
bool IsCommandWord(const QString& command) {
  if (command.isEmpty()) return false;
  for (QChar c : command)
    if (c.unicode() < 0x21 || c.unicode() > 0x7E) return false;
  return true;
}

EQuarloError AdminError(quint16 ident, const QString& detail) {
  EQuarloError e = EQuarloError::CreateRes(ident, EC_IOError);
  if (!detail.isEmpty()) e.AddError(detail);
  return e;
}

int RemainingMs(const QDeadlineTimer& deadline) {
  const qint64 ms = deadline.remainingTime();
  if (ms < 0) return std::numeric_limits<int>::max();
  return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

// Status texts of the connection.
constexpr quint16 QSM_StatusConnected = 19215;
constexpr quint16 QSM_StatusDisconnecting = 19216;
constexpr quint16 QSM_StatusDisconnected = 19217;
}  // namespace

TQuarloTCPClient::TQuarloTCPClient(QObject* parent)
    : QObject(parent), FSocket(std::make_unique<QTcpSocket>()) {
  // Queued to this thread when the socket is on the asynchronous call's worker.
  connect(FSocket.get(), &QAbstractSocket::stateChanged, this,
          [this](QAbstractSocket::SocketState state) { ReportState(int(state)); });
}

void TQuarloTCPClient::ReportState(int state) {
  // Only what an established connection goes through: a refused attempt reports nothing,
  // its failure is the caller's to tell.
  quint16 text = 0;
  switch (QAbstractSocket::SocketState(state)) {
    case QAbstractSocket::ConnectedState:
      if (FReportedConnected) return;
      FReportedConnected = true;
      text = QSM_StatusConnected;
      break;
    case QAbstractSocket::ClosingState:
      // Told by Disconnect only: a close by the service passes here on its way out too.
      return;
    case QAbstractSocket::UnconnectedState:
      if (!FReportedConnected) return;
      FReportedConnected = false;
      text = QSM_StatusDisconnected;
      break;
    default:
      return;
  }
  if (FOnStatus) FOnStatus(ResStr(text));
}

bool TQuarloTCPClient::WaitsWithEvents() const {
  return FWaitMode == TAdminWaitMode::ProcessEvents && QCoreApplication::instance() &&
         QThread::currentThread() == thread();
}

template <typename... Signals>
void TQuarloTCPClient::WaitWithEvents(int ms, Signals... wakeSignals) {
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  (connect(FSocket.get(), wakeSignals, &loop, &QEventLoop::quit), ...);
  connect(FSocket.get(), &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);
  connect(FSocket.get(), &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
  timer.start(ms);
  ++FWaitDepth;
  struct TDepth {
    int& Depth;
    ~TDepth() { --Depth; }
  } depth{FWaitDepth};
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

TQuarloTCPClient::~TQuarloTCPClient() {
  WaitForAsync();
  // The socket outlives this object's members: it must tell no one when it closes.
  FSocket->disconnect(this);
  FSocket->abort();
}

void TQuarloTCPClient::WaitForAsync() {
  if (!FAsyncThread) return;
  FAsyncThread->wait();
  FAsyncThread.reset();
}

void TQuarloTCPClient::Connect() {
  if (InRequest()) return;
  if (Connected()) return;
  FSocket->abort();
  FSocket->connectToHost(FHost, FPort);
  if (WaitsWithEvents()) {
    const QDeadlineTimer deadline(FConnectTimeout);
    while (FSocket->state() != QAbstractSocket::UnconnectedState &&
           FSocket->state() != QAbstractSocket::ConnectedState && !deadline.hasExpired())
      WaitWithEvents(RemainingMs(deadline), &QAbstractSocket::connected);
    if (FSocket->state() == QAbstractSocket::ConnectedState) return;
  } else if (FSocket->waitForConnected(FConnectTimeout)) {
    return;
  }
  const QString detail =
      FHost + u':' + QString::number(FPort) + QStringLiteral(": ") + FSocket->errorString();
  FSocket->abort();
  throw AdminError(QSM_NotConnected, detail);
}

void TQuarloTCPClient::Disconnect() {
  WaitForAsync();
  if (FReportedConnected && FOnStatus) FOnStatus(ResStr(QSM_StatusDisconnecting));
  FSocket->abort();
}

bool TQuarloTCPClient::Connected() {
  if (InRequest()) return true;  // the exchange in progress has the socket
  if (FSocket->state() != QAbstractSocket::ConnectedState) return false;
  // Lets the socket see a close by the service that happened between two exchanges.
  if (FSocket->bytesAvailable() == 0) FSocket->waitForReadyRead(0);
  return FSocket->state() == QAbstractSocket::ConnectedState;
}

bool TQuarloTCPClient::ClaimRequest() {
  bool expected = false;
  return FInRequest.compare_exchange_strong(expected, true);
}

void TQuarloTCPClient::CheckConnected() {
  if (FSocket->state() == QAbstractSocket::ConnectedState) return;
  FInRequest.store(false);
  throw AdminError(QSM_NotConnected, QString());
}

QString TQuarloTCPClient::SendServerCommand(const QString& command,
                                            const TAdminObjectTarget* target) {
  if (!ClaimRequest()) return {};
  CheckConnected();
  TRequestGuard guard(FInRequest);
  return Exchange(command, target != nullptr, target, nullptr);
}

QByteArray TQuarloTCPClient::SendServerCommandStream(const QString& command) {
  if (!ClaimRequest()) return {};
  CheckConnected();
  TRequestGuard guard(FInRequest);
  QByteArray stream;
  Exchange(command, true, nullptr, &stream);
  return stream;
}

QString TQuarloTCPClient::Exchange(const QString& command, bool object,
                                   const TAdminObjectTarget* target, QByteArray* stream) {
  if (!IsCommandWord(command)) throw AdminError(QSM_BadCommand, QString());
  try {
    const QDeadlineTimer deadline(FReadTimeout);
    TAdminReplyReader::TWaiter waiter;
    if (WaitsWithEvents())
      waiter = [this](int ms) {
        WaitWithEvents(ms, &QIODevice::readyRead);
        return FSocket->bytesAvailable() > 0;
      };
    TAdminReplyReader reader(*FSocket, deadline, command, waiter);

    // Nothing may be waiting before a request: that would be a reply nobody asked for, or
    // the service closing the connection.
    if (FSocket->bytesAvailable() == 0) FSocket->waitForReadyRead(0);
    if (FSocket->state() != QAbstractSocket::ConnectedState)
      throw AdminError(QSM_ConnectionClosed, command);
    reader.ExpectEnd();

    FSocket->write(command.toLatin1() + "\r\n");
    while (FSocket->bytesToWrite() > 0) {
      if (deadline.hasExpired()) throw AdminError(QSM_ReplyTimeOut, command);
      bool written = false;
      if (waiter) {
        WaitWithEvents(RemainingMs(deadline), &QIODevice::bytesWritten);
        written = FSocket->bytesToWrite() == 0;
      } else {
        written = FSocket->waitForBytesWritten(RemainingMs(deadline));
      }
      if (!written && FSocket->state() != QAbstractSocket::ConnectedState)
        throw AdminError(QSM_ConnectionClosed, command + QStringLiteral(": ") + FSocket->errorString());
    }

    if (!object) {
      QString line = reader.ReadLine();
      reader.ExpectEnd();
      return line;
    }
    QByteArray bytes = reader.ReadObject();
    reader.ExpectEnd();
    if (target && target->Load && !bytes.isEmpty()) {
      try {
        target->Load(bytes, target->ExpectedClassID);
      } catch (const EQuarloError& e) {
        // An object of another class is its own error; any other failure to load is
        // reported as a reply that does not load, with the cause as detail lines.
        if (e.QXError() == QSM_WrongObjectClass) {
          EQuarloError err = EQuarloError::CreateE(e);
          err.SetErrorCategorie(EC_IOError);
          err.AddError(command);
          throw err;
        }
        EQuarloError err = AdminError(QSM_ObjectNotLoaded, command);
        QStringList lines;
        ErrorLinesToStrings(e, lines);
        for (const QString& line : lines) err.AddError(line);
        throw err;
      } catch (const std::exception& e) {
        EQuarloError err = AdminError(QSM_ObjectNotLoaded, command);
        QStringList lines;
        ErrorLinesToStrings(e, lines);
        for (const QString& line : lines) err.AddError(line);
        throw err;
      }
    }
    if (stream) *stream = std::move(bytes);
    return {};
  } catch (...) {
    FSocket->abort();
    throw;
  }
}

void TQuarloTCPClient::SendServerCommandAsync(const QString& command,
                                              TServerResponseProcedure responseProcedure,
                                              const TAdminObjectTarget* target) {
  if (!ClaimRequest()) return;
  WaitForAsync();  // a finished worker may still be on its way out
  if (FSocket->state() != QAbstractSocket::ConnectedState) {
    FInRequest.store(false);
    return;  // as a failed exchange: no reply
  }
  const bool object = target != nullptr;
  std::optional<TAdminObjectTarget> ownTarget;
  if (target) ownTarget = *target;
  QThread* home = thread();

  // The socket belongs to one thread at a time: it moves to the worker for the exchange and
  // back before the request flag is released.
  FAsyncThread.reset(QThread::create([this, command, object, ownTarget, home,
                                      responseProcedure = std::move(responseProcedure)] {
    QString result;
    bool ok = false;
    try {
      result = Exchange(command, object, ownTarget ? &*ownTarget : nullptr, nullptr);
      ok = true;
    } catch (...) {
      // The connection was aborted; the owner sees it unconnected on its next tick.
    }
    FSocket->moveToThread(home);
    FInRequest.store(false);
    if (ok && responseProcedure)
      QMetaObject::invokeMethod(this, [responseProcedure, result] { responseProcedure(result); },
                                Qt::QueuedConnection);
  }));
  FSocket->moveToThread(FAsyncThread.get());
  FAsyncThread->start();
}
