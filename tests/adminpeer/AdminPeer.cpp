#include "adminpeer/AdminPeer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
QByteArray LengthPrefix(qint32 length) {
  const quint32 raw = static_cast<quint32>(length);
  QByteArray bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = char((raw >> (8 * i)) & 0xFF);
  return bytes;
}

QByteArray ObjectReply(const QByteArray& blob) { return LengthPrefix(qint32(blob.size())) + blob; }

// The service's messages as a class stream; they count as sent from then on.
QByteArray MessagesReply(AdminPeerState& state) {
  if (!state.MessageStack || state.MessageStack->MessageLines().isEmpty()) return LengthPrefix(0);
  const QByteArray reply = AdminPeer::ObjectReply(*state.MessageStack);
  state.MessageStack->SetTransmitted(true);
  return reply;
}

// The request history as a class stream; the finished requests are dropped once sent.
QByteArray HistoryReply(AdminPeerState& state) {
  if (!state.History || state.History->HTTP_RequestHistoryItems()->HistoryItems().isEmpty())
    return LengthPrefix(0);
  const QByteArray reply = AdminPeer::ObjectReply(*state.History);
  state.History->SetTransmitted(true);
  return reply;
}

QByteArray LineReply(const QString& text, bool lfOnly) {
  return text.toUtf8() + (lfOnly ? "\n" : "\r\n");
}

QByteArray TakeFront(std::deque<QByteArray>& queue) {
  if (queue.empty()) return {};
  QByteArray blob = std::move(queue.front());
  queue.pop_front();
  return blob;
}
}  // namespace

AdminPeerServer::AdminPeerServer(AdminPeerState& state, QObject* parent)
    : QObject(parent), FState(state) {}

AdminPeerServer::~AdminPeerServer() { DropConnections(); }

bool AdminPeerServer::Listen(quint16 port) {
  FServer = std::make_unique<QTcpServer>();
  QObject::connect(FServer.get(), &QTcpServer::newConnection, this, [this] { Accept(); });
  if (!FServer->listen(QHostAddress::LocalHost, port)) return false;
  FPort = FServer->serverPort();
  return true;
}

void AdminPeerServer::DropConnections() {
  if (!FServer) return;
  for (QTcpSocket* socket : FServer->findChildren<QTcpSocket*>()) {
    socket->abort();
    socket->deleteLater();
  }
}

void AdminPeerServer::SetRefusing(bool refusing) {
  if (refusing) {
    DropConnections();
    FServer->close();
    return;
  }
  if (!FServer->isListening()) FServer->listen(QHostAddress::LocalHost, FPort);
}

bool AdminPeerServer::Restart() {
  DropConnections();
  FServer->close();
  return FServer->listen(QHostAddress::LocalHost, FPort);
}

void AdminPeerServer::Accept() {
  while (QTcpSocket* socket = FServer->nextPendingConnection()) {
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      // Complete lines are commands; a partial line waits in the socket for its LF.
      while (socket->canReadLine()) {
        QByteArray line = socket->readLine();
        line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        Handle(socket, line);
        if (socket->state() != QAbstractSocket::ConnectedState) return;
      }
    });
  }
}

QByteArray AdminPeerServer::Reply(const QString& command, bool lfOnly) {
  // Called with FState.Lock held.
  auto line = [lfOnly](const QString& text) { return LineReply(text, lfOnly); };
  if (command == QLatin1String("STARTUPTIME")) return line(FState.StartupTime);
  if (command == QLatin1String("START_HTTP")) {
    FState.HttpRunning = true;
    return line(QStringLiteral("HTTP server started."));
  }
  if (command == QLatin1String("STOP_HTTP")) {
    FState.HttpRunning = false;
    return line(QStringLiteral("HTTP server stopped."));
  }
  if (command == QLatin1String("RELOADCONFIG")) return line(QStringLiteral("Configuration reloaded."));
  if (command == QLatin1String("GET_HTTPSTATE")) return line(FState.HttpRunning ? "1" : "0");
  if (command == QLatin1String("GET_QUARLO_INI")) return line(FState.QuarloIni);
  if (command == QLatin1String("GET_QUARLOSERVICE_EXE")) return line(FState.ServiceExe);
  if (command == QLatin1String("GET_QUARLO_SERVICEVERSION")) return line(FState.ServiceVersion);
  if (command == QLatin1String("GET_DatabaseList")) return line(FState.DatabaseList);
  if (command == QLatin1String("GET_HTTPSERVERINFOOBJECT")) return ObjectReply(FState.HttpServerInfo);
  if (command == QLatin1String("GET_ServiceMessages"))
    return FState.Messages.empty() ? MessagesReply(FState) : ObjectReply(TakeFront(FState.Messages));
  if (command == QLatin1String("GET_RequestHistory"))
    return FState.RequestHistory.empty() ? HistoryReply(FState)
                                         : ObjectReply(TakeFront(FState.RequestHistory));
  return line(QStringLiteral("Unknown command: ") + command);
}

void AdminPeerServer::Handle(QTcpSocket* socket, const QByteArray& command) {
  AdminPeerFault fault;
  QByteArray reply;
  int slowDelay;
  {
    std::lock_guard<std::mutex> lock(FState.Lock);
    const QString word = QString::fromLatin1(command);
    FState.Received.append(word);
    fault = FState.Hung ? AdminPeerFault::NeverAnswer : FState.NextFault;
    if (!FState.Hung) FState.NextFault = AdminPeerFault::None;
    slowDelay = FState.SlowDelayMs;
    reply = Reply(word, FState.LfOnly);
  }

  switch (fault) {
    case AdminPeerFault::None:
      socket->write(reply);
      return;
    case AdminPeerFault::CloseAtOnce:
      socket->disconnectFromHost();
      return;
    case AdminPeerFault::CloseInsideLength:
      socket->write(LengthPrefix(100).left(2));
      socket->disconnectFromHost();
      return;
    case AdminPeerFault::CloseInsideStream:
      socket->write(LengthPrefix(100) + QByteArray(10, 'q'));
      socket->disconnectFromHost();
      return;
    case AdminPeerFault::HugeLength:
      socket->write(LengthPrefix(0x7FFFFFFF));
      return;
    case AdminPeerFault::MinusOne:
      socket->write(LengthPrefix(-1));
      return;
    case AdminPeerFault::MinusOneThenBytes:
      socket->write(LengthPrefix(-1) + "stray bytes\r\n");
      return;
    case AdminPeerFault::GarbageStream:
      socket->write(ObjectReply(QByteArray("\xDE\xAD\xBE\xEF garbage", 12)));
      return;
    case AdminPeerFault::LongLine:
      socket->write(QByteArray(20000, 'x') + "\r\n");
      return;
    case AdminPeerFault::LineForObject:
      socket->write("HTTP server started.\r\n");
      return;
    case AdminPeerFault::NeverAnswer:
      return;
    case AdminPeerFault::AnswerSlowly: {
      const qsizetype piece = (reply.size() + 3) / 4;
      QPointer<QTcpSocket> target(socket);
      for (int i = 0; i * piece < reply.size(); ++i)
        QTimer::singleShot(slowDelay * (i + 1), socket, [target, bytes = reply.mid(i * piece, piece)] {
          if (target) target->write(bytes);
        });
      return;
    }
  }
}

AdminPeer::AdminPeer(quint16 port) {
  FServer = new AdminPeerServer(FState);
  FServer->moveToThread(&FThread);
  FThread.start();
  bool ok = false;
  QMetaObject::invokeMethod(FServer, [&] { ok = FServer->Listen(port); FPort = FServer->Port(); },
                            Qt::BlockingQueuedConnection);
  if (!ok) qWarning("admin peer: cannot listen on port %u", unsigned(port));
}

AdminPeer::~AdminPeer() {
  QMetaObject::invokeMethod(FServer, [this] { delete FServer; }, Qt::BlockingQueuedConnection);
  FThread.quit();
  FThread.wait();
}

void AdminPeer::SetHttpRunning(bool running) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  FState.HttpRunning = running;
}

bool AdminPeer::HttpRunning() {
  std::lock_guard<std::mutex> lock(FState.Lock);
  return FState.HttpRunning;
}

void AdminPeer::SetDatabaseList(const QString& list) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  FState.DatabaseList = list;
}

void AdminPeer::SetHttpServerInfo(const QByteArray& blob) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  FState.HttpServerInfo = blob;
}

void AdminPeer::QueueMessages(const QByteArray& blob) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  FState.Messages.push_back(blob);
}

void AdminPeer::QueueRequestHistory(const QByteArray& blob) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  FState.RequestHistory.push_back(blob);
}

void AdminPeer::AddServiceMessages(const QStringList& lines) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  if (!FState.MessageStack) FState.MessageStack = TGClass_MessageStack::CreateRoot();
  FState.MessageStack->AddItems(lines);
}

void AdminPeer::StartRequest(qint32 hashCode, const QString& requestName,
                             const QString& paramInfo, TDateTime startTime) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  if (!FState.History) FState.History = TGClass_HTTP_RequestHistory::CreateRoot();
  TGClass_HTTP_RequestHistoryItem* item = FState.History->HTTP_RequestHistoryItems()->AddItem();
  item->SetHashCode(hashCode);
  item->SetRequestName(requestName);
  item->SetParamInfo(paramInfo);
  item->SetStartTime(startTime);
}

void AdminPeer::FinishRequest(qint32 hashCode, TDateTime finishTime) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  if (!FState.History) return;
  for (TGClass_HTTP_RequestHistoryItem* item : FState.History->HTTP_RequestHistoryItems()->HistoryItems())
    if (item->HashCode() == hashCode) item->SetFinishTime(finishTime);
}

QByteArray AdminPeer::ObjectReply(TG_Quarlo& object) {
  const QByteArray stream = object.SaveQuarloClassToBytes();
  return LengthPrefix(qint32(stream.size())) + stream;
}

void AdminPeer::FailNext(AdminPeerFault fault) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  FState.NextFault = fault;
}

void AdminPeer::SetLfOnly(bool lfOnly) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  FState.LfOnly = lfOnly;
}

void AdminPeer::SetHung(bool hung) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  FState.Hung = hung;
}

void AdminPeer::SetSlowDelayMs(int ms) {
  std::lock_guard<std::mutex> lock(FState.Lock);
  FState.SlowDelayMs = ms;
}

QStringList AdminPeer::Received() {
  std::lock_guard<std::mutex> lock(FState.Lock);
  return FState.Received;
}

void AdminPeer::SetRefusing(bool refusing) {
  QMetaObject::invokeMethod(FServer, [&] { FServer->SetRefusing(refusing); },
                            Qt::BlockingQueuedConnection);
}

bool AdminPeer::Restart() {
  bool ok = false;
  QMetaObject::invokeMethod(FServer, [&] { ok = FServer->Restart(); }, Qt::BlockingQueuedConnection);
  return ok;
}

QByteArray AdminPeer::Blob(const QByteArray& content) {
  return QByteArray(AdminPeerBlobMark) + content;
}
