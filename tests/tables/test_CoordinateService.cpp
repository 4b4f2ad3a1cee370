// The coordinate service: the request address (off by default, HTTPS only, URL-encoded,
// "." as separator), the reply's first bracketed list, and failures as the calculation's
// error with NaN coordinates; one request goes to a test server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>
#include <cmath>
#include <thread>

#include "TableTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/EXT_INIT.h"
#include "config/Quarlo_HTTPHelper.h"
#include "platform/Registry.h"
#include "tables/Quarlo.CoordinateService.h"

namespace {
// The notices shown, as the user would read them.
class TShownNotices : public TNoDialogs {
 public:
  QList<TMessageDlgRequest> Shown;
  int MessageDlg(const TMessageDlgRequest& request) override {
    Shown << request;
    return TNoDialogs::MessageDlg(request);
  }
};

// Fixture that redirects dialogs, user settings and language, so a test depends neither on the
// machine nor on a person at the screen.
class CoordinateService : public ::testing::Test {
 protected:
  // The dialog system is given the address of this member. TearDown has to take it out again
  // before the fixture is destroyed.
  TShownNotices Notices;
  void SetUp() override {
    LoadAllStringResources();
    // Notices and errors are compared with their English wording, so the language is fixed after
    // the string resources are loaded.
    UserLanguage = gstr_english;
    SetQuarloDialogs(&Notices);
    // The user's settings of this test, never those of the machine.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  // Undoes each global change of the tests. The request function matters most, as some tests
  // install lambdas that refer to their own local variables. Resetting the settings also drops the
  // ones given by the program, so that the stored ones count again in the next test.
  void TearDown() override {
    SetQuarloDialogs(nullptr);
    SetCoordinateServiceGet({});
    ResetCoordinateServiceSettings();
    SetUserRegistry(nullptr);
  }
  // Takes the JSON text back out of the address. Fully decoding it removes the percent encoding,
  // so the tests can compare plain text.
  static QString DataOf(const QString& AURL) {
    return QUrlQuery(QUrl(AURL)).queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded);
  }
};
}  // namespace

TEST_F(CoordinateService, TheRequestAddress) {
  TCoordinateServiceSettings s;
  QString error;
  // Default settings have the service turned off. The refusal shows as an empty address together
  // with a filled error text.
  EXPECT_TRUE(CoordinateServiceURL(s, 4326, 25832, 7.1, 51.2, error).isEmpty()) << "off by default";
  EXPECT_FALSE(error.isEmpty());
  s.Enabled = true;
  const struct Case {
    const char* Host;
    const char* Base;  // nullptr: refused
  } hosts[] = {
      {"gis.example.org", "https://gis.example.org"},
      {"https://gis.example.org:8443", "https://gis.example.org:8443"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://localhost:9", "http://localhost:9"},
      {"http://gis.example.org", nullptr},
      {"ftp://gis.example.org", nullptr},
      {"https://user@gis.example.org", nullptr},
      {"https://gis.example.org/other?x=1", nullptr},
      {"", nullptr},
  };
  for (const auto& h : hosts) {
    s.Host = QString::fromLatin1(h.Host);
    // Cleared for each host, since a refused one leaves its text behind and would make the check
    // of the next refusal pass by itself.
    error.clear();
    const QString url = CoordinateServiceURL(s, 4326, 25832, 7.1, 51.2, error);
    if (!h.Base) {
      EXPECT_TRUE(url.isEmpty()) << h.Host;
      EXPECT_FALSE(error.isEmpty()) << h.Host;
      continue;
    }
    EXPECT_TRUE(url.startsWith(QString::fromLatin1(h.Base) + QStringLiteral("/grs/rest/geocoding/geometry/transform.json?data=")))
        << qPrintable(url);
  }
  s.Host = QStringLiteral("gis.example.org");
  // The numbers must look the same under each locale: a "." for the decimals and no thousands
  // separator. A decimal comma would turn the two coordinates into more than two list elements.
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    const QString url = CoordinateServiceURL(s, 31467, 4326, 3500000.25, -5.5, error);
    // Braces, quotes and blanks of the JSON must not stand in the address as they are. The checks
    // below therefore work on the decoded data.
    EXPECT_FALSE(url.contains(u'{') || url.contains(u'"') || url.contains(u' ')) << "URL-encoded: " << qPrintable(url);
    const QString data = DataOf(url);
    EXPECT_TRUE(data.contains(QStringLiteral("\"coordinates\":[3500000.25,-5.5]"))) << l.Name << qPrintable(data);
    EXPECT_TRUE(data.contains(QStringLiteral("\"name\":\"EPSG:31467\"")));
    EXPECT_TRUE(data.contains(QStringLiteral("\"targetCrs\":\"EPSG:4326\"")));
  }
}

TEST_F(CoordinateService, TheReply) {
  const struct Case {
    const char* Reply;
    double X, Y;
  } cases[] = {
      {"{\"geometry\":{\"coordinates\":[7.1, 51.2]},\"x\":[1,2]}", 7.1, 51.2},
      {"[ 3 ,4 ] [5,6]", 3, 4},
      {"[7.1]", 7.1, NAN},
      {"[a,b]", NAN, NAN},
      {"no list", NAN, NAN},
      {"[1,2", NAN, NAN},
  };
  for (const auto& c : cases) {
    // Starting at 0 shows that the parser itself writes NaN when it finds no number.
    double x = 0, y = 0;
    ParseCoordinateServiceReply(QString::fromLatin1(c.Reply), x, y);
    // NaN is not equal to itself, so an expected NaN needs a test of its own instead of a
    // comparison.
    if (std::isnan(c.X)) EXPECT_TRUE(std::isnan(x)) << c.Reply; else EXPECT_DOUBLE_EQ(x, c.X) << c.Reply;
    if (std::isnan(c.Y)) EXPECT_TRUE(std::isnan(y)) << c.Reply; else EXPECT_DOUBLE_EQ(y, c.Y) << c.Reply;
  }
}

TEST_F(CoordinateService, FailuresBecomeTheCalculationsError) {
  double x = 0, y = 0;
  QString error;
  // Neither the program nor the empty settings store has turned the service on. The coordinates
  // become NaN even though no request is made, so the old zeros cannot be taken for a result.
  EXPECT_FALSE(TransformCoordinatesByService(4326, 25832, 1, 2, x, y, error)) << "turned off";
  EXPECT_TRUE(std::isnan(x) && std::isnan(y));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Transform coordinates: ")));
  SetCoordinateServiceSettings({true, QStringLiteral("gis.example.org")});
  // The service is turned on and has a host, but no request function is installed. That ends as an
  // ordinary failure too.
  EXPECT_FALSE(TransformCoordinatesByService(4326, 25832, 1, 2, x, y, error)) << "no client";
  const struct Case {
    const char* What;
    TCoordinateServiceGet Get;
  } cases[] = {
      {"the request raises", [](const QString&) -> QString { throw EQuarloError::CreateStr(QStringLiteral("timeout")); }},
      {"an empty reply", [](const QString&) { return QString(); }},
      {"no coordinates", [](const QString&) { return QStringLiteral("{\"error\":\"bad crs\"}"); }},
  };
  for (const Case& c : cases) {
    SetCoordinateServiceGet(c.Get);
    // Coordinates, error text and notices are reset for each case. Otherwise the NaN values of the
    // case before would satisfy the checks.
    x = y = 0;
    error.clear();
    Notices.Shown.clear();
    EXPECT_FALSE(TransformCoordinatesByService(4326, 25832, 1, 2, x, y, error)) << c.What;
    EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << c.What;
    EXPECT_FALSE(error.isEmpty()) << c.What;
    // A failed request and an empty answer tell the user; an answer without coordinates does not.
    const bool told = std::string(c.What) != "no coordinates";
    ASSERT_EQ(Notices.Shown.size(), told ? 1 : 0) << c.What;
    if (told) {
      EXPECT_EQ(Notices.Shown[0].Caption, QStringLiteral("Transform coordinates")) << c.What;
      // simplified() turns line breaks and runs of blanks into single blanks, so the check does
      // not depend on how the notice is laid out.
      EXPECT_TRUE(Notices.Shown[0].Text.simplified().startsWith(QStringLiteral("The coordinate service returned no results.")))
          << qPrintable(Notices.Shown[0].Text);
    }
  }
}

// Without settings given by the program, a request takes the ones the user stored.
TEST_F(CoordinateService, TheStoredSettingsTurnTheServiceOn) {
  QStringList asked;
  // The function notes each address it is asked for. It refers to the local list, so it must not
  // be called once this test has ended.
  SetCoordinateServiceGet([&](const QString& AURL) {
    asked << AURL;
    return QStringLiteral("[7.1,51.2]");
  });
  double x = 0, y = 0;
  QString error;
  EXPECT_FALSE(TransformCoordinatesByService(4326, 25832, 1, 2, x, y, error)) << "nothing stored: off";
  EXPECT_TRUE(asked.isEmpty());
  RegWriteString(QStringLiteral("System"), QStringLiteral("CoordinateService"), QStringLiteral("Host"),
                 QStringLiteral("gis.example.org"));
  EXPECT_FALSE(TransformCoordinatesByService(4326, 25832, 1, 2, x, y, error)) << "a host, not turned on";
  // The stored value takes effect with the very next request: having found the service off twice
  // before does not keep it off.
  RegWriteBool(QStringLiteral("System"), QStringLiteral("CoordinateService"), QStringLiteral("Enabled"), true);
  EXPECT_TRUE(TransformCoordinatesByService(4326, 25832, 1, 2, x, y, error)) << qPrintable(error);
  // A single address was asked for, so the two refused calls ended before the request function was
  // reached.
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(QStringLiteral("https://gis.example.org/grs/rest/geocoding/geometry/transform.json?data=")))
      << qPrintable(asked[0]);
  EXPECT_DOUBLE_EQ(x, 7.1);
  EXPECT_DOUBLE_EQ(y, 51.2);
  // Settings the program gives win over the stored ones.
  SetCoordinateServiceSettings({});
  EXPECT_FALSE(TransformCoordinatesByService(4326, 25832, 1, 2, x, y, error));
  EXPECT_EQ(asked.size(), 1);
}

TEST_F(CoordinateService, ARequestToATestServer) {
  // A one-shot HTTP server on the loopback address, in a thread of its own.
  std::atomic<quint16> port{0};
  QByteArray request;
  // The listener and its socket are created and used inside this thread, as Qt objects belong to
  // the thread that creates them.
  std::thread server([&] {
    QTcpServer listener;
    // Port 0 lets the system choose a free one, so the test does not collide with other programs.
    if (!listener.listen(QHostAddress::LocalHost, 0)) return;
    port = listener.serverPort();
    if (!listener.waitForNewConnection(10000)) return;
    QTcpSocket* socket = listener.nextPendingConnection();
    while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(10000)) request += socket->readAll();
    // The second list checks once more, through the whole path, that the first one is used.
    const QByteArray body = "{\"type\":\"Point\",\"coordinates\":[7.1,51.2]} [9,9]";
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->waitForBytesWritten(10000);
    socket->disconnectFromHost();
    // The connection may already be closed at this point, and Qt does not allow waiting for a
    // disconnect on an unconnected socket.
    if (socket->state() != QAbstractSocket::UnconnectedState) socket->waitForDisconnected(10000);
  });
  // Waits for the port in steps of 5 ms, 1000 times at most, which is about 5 seconds.
  for (int i = 0; i < 1000 && port == 0; ++i) QThread::msleep(5);
  ASSERT_NE(port.load(), 0);
  SetCoordinateServiceSettings({true, QStringLiteral("http://127.0.0.1:%1").arg(port.load())});
  // Here the real HTTP client does the work. Its failure is raised as an exception, which the
  // service turns into the error text.
  SetCoordinateServiceGet([](const QString& AURL) {
    TQuarloHTTPHelper client;
    QByteArray body;
    if (!client.GetBytes(AURL, body)) throw EQuarloError::CreateStr(QStringLiteral("request failed"));
    return QString::fromUtf8(body);
  });
  // With German settings a number formatted by locale would be sent as "3,5", which the last check
  // would notice.
  SetFormatSettings(TFormatSettings::German());
  double x = 0, y = 0;
  QString error;
  EXPECT_TRUE(TransformCoordinatesByService(4326, 25832, 3.5, 50.25, x, y, error)) << qPrintable(error);
  // The server thread fills the request buffer, so it is read only after the thread has been
  // joined.
  server.join();
  EXPECT_DOUBLE_EQ(x, 7.1);
  EXPECT_DOUBLE_EQ(y, 51.2);
  const QString line = QString::fromLatin1(request.left(request.indexOf("\r\n")));
  EXPECT_TRUE(line.startsWith(QStringLiteral("GET /grs/rest/geocoding/geometry/transform.json?data="))) << qPrintable(line);
  // The first line has the form "GET address HTTP/1.1". Section 1 between the blanks is the
  // address, whose data parameter is then decoded.
  const QString data = QUrlQuery(QUrl(line.section(u' ', 1, 1))).queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded);
  EXPECT_TRUE(data.contains(QStringLiteral("[3.5,50.25]"))) << "sent with \".\": " << qPrintable(data);
}
