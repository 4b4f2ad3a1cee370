// Feeds bytes to the admin reply reader as a service would send them: through a connected
// local socket, so that the reader's waits and its deadline run as in the client. The first
// byte picks, bit by bit, whether each following reply is read as a line or as an object
// stream; the second whether the sending side closes the connection after its bytes (the
// reader sees the end) or keeps it open (the reader runs into its deadline).
#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/EXT_EXC.h"
#include "service/AdminReplyReader.h"

namespace {
constexpr int kDeadlineMs = 20;

QTcpServer& Server() {
  static QTcpServer* server = [] {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "fuzz_adminreply";
      static char* argv[] = {name, nullptr};
      new QCoreApplication(argc, argv);  // kept for the whole run
    }
    auto* s = new QTcpServer();  // kept for the whole run
    if (!s->listen(QHostAddress::LocalHost, 0)) std::abort();
    return s;
  }();
  return *server;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const unsigned kinds = data[0];
  const bool closeAfter = (data[1] & 1) != 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

  QTcpServer& server = Server();
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, server.serverPort());
  if (!client.waitForConnected(5000) || !server.waitForNewConnection(5000)) std::abort();
  std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
  if (!peer) std::abort();
  if (!bytes.isEmpty()) {
    peer->write(bytes);
    while (peer->bytesToWrite() > 0) {
      if (!peer->waitForBytesWritten(5000)) std::abort();
    }
  }
  if (closeAfter) peer->disconnectFromHost();

  TAdminReplyReader reader(client, QDeadlineTimer(kDeadlineMs), QStringLiteral("FUZZ"));
  try {
    for (int i = 0; i < 8; ++i) {
      if (kinds & (1u << i)) {
        const QByteArray stream = reader.ReadObject();
        if (stream.size() > AdminMaxObjectReplySize || stream.size() > bytes.size()) std::abort();
      } else {
        const QString line = reader.ReadLine();
        if (line.size() > AdminMaxLineLength) std::abort();
      }
    }
    reader.ExpectEnd();
  } catch (const EQuarloError& e) {
    // Only the failures of an exchange may come out of it.
    switch (e.QXError()) {
      case QSM_ReplyTimeOut:
      case QSM_ConnectionClosed:
      case QSM_LineTooLong:
      case QSM_BadObjectLength:
      case QSM_UnexpectedReply:
        break;
      default:
        std::fprintf(stderr, "unexpected error %d\n", int(e.QXError()));
        std::abort();
    }
  }
  client.abort();
  peer->abort();
  return 0;
}
