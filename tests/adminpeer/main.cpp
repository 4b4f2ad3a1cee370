// QuarloAdminPeer [port] [--demo] [--hang] [--quarlo-ini FILE]: answers the admin port on 127.0.0.1 (default 9099)
// until stopped, for running the controller where no service is installed. With --demo the
// HTTP server runs and a few service messages and requests are there to be shown; with --hang
// it accepts connections and answers no command, as a hung service; --quarlo-ini names the
// service's QUARLO.INI the peer reports.
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "adminpeer/AdminPeer.h"
#include "service/QuarloServiceClasses.h"
#include "platform/DateTime.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bool ok = true;
  bool demo = false;
  bool hang = false;
  QString quarloIni;
  quint16 port = 9099;
  for (int i = 1; i < argc && ok; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QStringLiteral("--demo"))
      demo = true;
    else if (arg == QStringLiteral("--hang"))
      hang = true;
    else if (arg == QStringLiteral("--quarlo-ini") && i + 1 < argc)
      quarloIni = QString::fromLocal8Bit(argv[++i]);
    else
      port = arg.toUShort(&ok);
  }
  if (!ok) {
    std::fprintf(stderr, "usage: QuarloAdminPeer [port] [--demo] [--hang] [--quarlo-ini FILE]\n");
    return 2;
  }
  RegisterControllerClasses();
  AdminPeerState state;
  state.Hung = hang;
  if (!quarloIni.isEmpty()) state.QuarloIni = quarloIni;
  if (demo) {
    state.HttpRunning = true;
    state.MessageStack = TGClass_MessageStack::CreateRoot();
    state.MessageStack->AddItems({QStringLiteral("QuarloService started."), QStringLiteral("HTTP server started.")});
    state.History = TGClass_HTTP_RequestHistory::CreateRoot();
    const TDateTime now = QDateTimeToDateTime(QDateTime::currentDateTime());
    const struct {
      qint32 hash;
      const char* name;
      const char* params;
      double ageSeconds, durationSeconds;
    } requests[] = {{101, "GetMap", "layer=Boreholes&bbox=3400000,5600000,3410000,5610000", 40, 0.8},
                    {102, "GetData", "dataset=Demo&object=B1", 25, 0.2},
                    {103, "GetCapabilities", "", 5, -1}};
    for (const auto& r : requests) {
      TGClass_HTTP_RequestHistoryItem* item = state.History->HTTP_RequestHistoryItems()->AddItem();
      item->SetHashCode(r.hash);
      item->SetRequestName(QString::fromLatin1(r.name));
      item->SetParamInfo(QString::fromLatin1(r.params));
      item->SetStartTime(now - r.ageSeconds / 86400.0);
      if (r.durationSeconds >= 0) item->SetFinishTime(now - (r.ageSeconds - r.durationSeconds) / 86400.0);
    }
  }
  AdminPeerServer server(state);
  if (!server.Listen(port)) {
    std::fprintf(stderr, "QuarloAdminPeer: cannot listen on 127.0.0.1:%u\n", unsigned(port));
    return 1;
  }
  std::printf("QuarloAdminPeer listening on 127.0.0.1:%u\n", unsigned(server.Port()));
  std::fflush(stdout);
  return app.exec();
}
