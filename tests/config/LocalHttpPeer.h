#pragma once
// A small HTTP peer on 127.0.0.1 for the download client's tests: it reads one request per
// connection, answers it with the bytes its answer function gives (nothing: it never
// answers) and closes the connection. As a proxy it forwards the request to the origin
// named in the request line and passes the origin's reply back.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>

struct TPeerRequest {
  QByteArray Method;
  QByteArray Target;
  QMap<QByteArray, QByteArray> Headers;  // names in lower case
};

// A complete reply with its length announced and the connection closed after it.
inline QByteArray HttpReply(int Status, const QByteArray& Body, const QByteArray& ExtraHeaders = QByteArray()) {
  return "HTTP/1.1 " + QByteArray::number(Status) + " X\r\nContent-Length: " + QByteArray::number(Body.size()) +
         "\r\nConnection: close\r\n" + ExtraHeaders + "\r\n" + Body;
}

class TLocalHttpPeer : public QObject {
 public:
  using TAnswer = std::function<QByteArray(const TPeerRequest&)>;

  explicit TLocalHttpPeer(TAnswer Answer, bool AsProxy = false) : FAnswer(std::move(Answer)), FAsProxy(AsProxy) {
    FServer.listen(QHostAddress::LocalHost, 0);
    connect(&FServer, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = FServer.nextPendingConnection()) Serve(socket);
    });
  }
  quint16 Port() const { return FServer.serverPort(); }
  QString Url(const QString& Path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(Path);
  }
  QList<TPeerRequest> Requests;

 private:
  void Serve(QTcpSocket* Socket) {
    auto* buffer = new QByteArray;
    connect(Socket, &QObject::destroyed, [buffer] { delete buffer; });
    connect(Socket, &QTcpSocket::disconnected, Socket, &QObject::deleteLater);
    connect(Socket, &QTcpSocket::readyRead, this, [this, Socket, buffer] {
      buffer->append(Socket->readAll());
      const qsizetype end = buffer->indexOf("\r\n\r\n");
      if (end < 0) return;
      TPeerRequest request;
      const QList<QByteArray> lines = buffer->left(end).split('\n');
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      request.Method = first.value(0);
      request.Target = first.value(1);
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) request.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
      }
      buffer->clear();
      Requests << request;
      const QByteArray answer = FAnswer(request);
      if (!answer.isEmpty()) {
        Socket->write(answer);
        Socket->disconnectFromHost();
        return;
      }
      if (FAsProxy) Forward(Socket, request);
      // Otherwise the peer keeps silent.
    });
  }

  // Passes the request to its origin in origin form and the reply back.
  void Forward(QTcpSocket* Client, const TPeerRequest& Request) {
    const QUrl target(QString::fromLatin1(Request.Target));
    auto* origin = new QTcpSocket(Client);
    connect(origin, &QTcpSocket::connected, origin, [origin, target, Request] {
      QByteArray out = Request.Method + ' ' + target.path(QUrl::FullyEncoded).toLatin1() + " HTTP/1.1\r\nHost: " +
                       target.host().toLatin1() + "\r\nConnection: close\r\n\r\n";
      origin->write(out);
    });
    connect(origin, &QTcpSocket::readyRead, Client, [origin, Client] { Client->write(origin->readAll()); });
    connect(origin, &QTcpSocket::disconnected, Client, [origin, Client] {
      Client->write(origin->readAll());
      Client->disconnectFromHost();
    });
    origin->connectToHost(target.host(), quint16(target.port()));
  }

  QTcpServer FServer;
  TAnswer FAnswer;
  bool FAsProxy;
};
