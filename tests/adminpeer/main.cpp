// QuarloAdminPeer [port]: answers the admin port on 127.0.0.1 (default 9099) until stopped,
// for running the controller where no service is installed.
#include <QCoreApplication>
#include <cstdio>

#include "adminpeer/AdminPeer.h"
#include "controller/QuarloServiceClasses.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bool ok = true;
  const quint16 port = argc > 1 ? QString::fromLocal8Bit(argv[1]).toUShort(&ok) : 9099;
  if (!ok) {
    std::fprintf(stderr, "usage: QuarloAdminPeer [port]\n");
    return 2;
  }
  RegisterControllerClasses();
  AdminPeerState state;
  AdminPeerServer server(state);
  if (!server.Listen(port)) {
    std::fprintf(stderr, "QuarloAdminPeer: cannot listen on 127.0.0.1:%u\n", unsigned(port));
    return 1;
  }
  std::printf("QuarloAdminPeer listening on 127.0.0.1:%u\n", unsigned(server.Port()));
  std::fflush(stdout);
  return app.exec();
}
