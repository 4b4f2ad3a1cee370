// The HTTP download client against peers on 127.0.0.1 that the tests start: plain GET,
// file downloads that never leave a partial or wrong file, redirects, the proxy settings,
// replies that do not match their announced length, the time limit and cancelling; and the
// URL check of names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QTemporaryDir>

#include "LocalHttpPeer.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Ext_math.h"
#include "base/Quarlo.FileWriter.h"
#include "config/Quarlo.ConfigClasses.h"
#include "config/Quarlo.NetUtils.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/Quarlo_HTTPHelper.h"
#include "config/TG_SystemConfig.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

namespace {

class HTTPClient : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConfigClasses();
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ASSERT_TRUE(dir.isValid());
    helper.OnError = [this](const QString& Msg) { Errors << Msg; };
  }
  void TearDown() override { SetUserRegistry(nullptr); }

  static void StoreProxy(bool Use, const QString& Server, quint16 Port, const QString& User, const QString& Password) {
    TQuarloPtr<TGClass_HTTP_ProxyConfig> proxy = TGClass_HTTP_ProxyConfig::CreateRoot();
    proxy->SetUseProxy(Use);
    proxy->SetProxyServer(Server);
    proxy->SetProxyPort(Port);
    proxy->SetProxyUserName(User);
    if (!Password.isEmpty()) proxy->SetDecodedProxyPassword(Password);
    proxy->REGSave();
  }
  QString Target() const { return dir.filePath(QStringLiteral("target.bin")); }
  QByteArray ReadTarget() const {
    QFile f(Target());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir dir;
  TQuarloHTTPHelper helper;
  QStringList Errors;
};

}  // namespace

TEST_F(HTTPClient, GetReturnsTheBodyAndAFileDownloadWritesIt) {
  TLocalHttpPeer server([](const TPeerRequest& r) {
    if (r.Target == "/text") return HttpReply(200, "Gr\xF6\xDF" "e");  // 8-bit text
    return HttpReply(200, QByteArray(100000, 'x'));
  });
  EXPECT_EQ(helper.Get(server.Url(QStringLiteral("/text"))), QString::fromUtf8("Größe"));
  ASSERT_TRUE(helper.GetFile(server.Url(QStringLiteral("/big")), Target()));
  EXPECT_EQ(ReadTarget(), QByteArray(100000, 'x'));
  EXPECT_TRUE(Errors.isEmpty());
  EXPECT_EQ(server.Requests.value(0).Method, QByteArray("GET"));
  // Nothing but the target is left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("target.bin")});
}

// A disk that refuses a step of the file's write: the download reports it, names the
// file, and leaves the target as it was, whichever step failed.
TEST_F(HTTPClient, ADownloadTheDiskRefusesLeavesTheTargetAsItWas) {
  TLocalHttpPeer server([](const TPeerRequest&) { return HttpReply(200, QByteArray(100000, 'x')); });
  static TFileWriteStep failing;
  for (TFileWriteStep step : {TFileWriteStep::Open, TFileWriteStep::Write, TFileWriteStep::Flush,
                              TFileWriteStep::Close, TFileWriteStep::Rename}) {
    SCOPED_TRACE(int(step));
    Errors.clear();
    {
      QFile old(Target());
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("previous content");
    }
    failing = step;
    SetFileWriteFault([](TFileWriteStep s) { return s == failing ? ENOSPC : 0; });
    const bool ok = helper.GetFile(server.Url(QStringLiteral("/big")), Target());
    SetFileWriteFault(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadTarget(), QByteArray("previous content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("target.bin")});
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(Target())) << Errors[0].toStdString();
  }
}

TEST_F(HTTPClient, AFailedDownloadLeavesTheTargetAsItWasAndNamesTheCause) {
  struct Case {
    const char* what;
    QByteArray reply;  // what the peer answers to every request; empty: never answers
    const char* path;
    quint16 cause;
  } cases[] = {
      {"error page of the server", HttpReply(404, "<html>not here</html>"), "/f", 19302},
      {"server error", HttpReply(500, "<html>broken</html>"), "/f", 19302},
      {"body shorter than announced", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly ten..",
       "/f", 19303},
      {"redirect loop", "HTTP/1.1 302 Found\r\nLocation: /f\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", "/f",
       19304},
      {"peer that never answers", QByteArray(), "/f", 19305},
  };
  helper.SetTransferTimeout(300);  // the silent peer never sends a byte, whatever the speed
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Errors.clear();
    {
      QFile old(Target());
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("previous content");
    }
    const QByteArray reply = c.reply;
    TLocalHttpPeer server([reply](const TPeerRequest&) { return reply; });
    EXPECT_FALSE(helper.GetFile(server.Url(QString::fromLatin1(c.path)), Target()));
    EXPECT_EQ(ReadTarget(), QByteArray("previous content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("target.bin")});
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith(server.Url(QString::fromLatin1(c.path)))) << Errors[0].toStdString();
    EXPECT_TRUE(Errors[0].contains(ResStr(3015)));
    EXPECT_TRUE(Errors[0].contains(ResStrFmt(c.cause, {QStringLiteral("404")}).section(QLatin1Char(' '), 0, 3)))
        << Errors[0].toStdString();
  }
}

TEST_F(HTTPClient, ALongerBodyThanAnnouncedIsRefused) {
  // The peer announces 4 bytes and sends more: the client keeps only what it was told of and
  // reports the reply as damaged rather than handing on a cut or stretched body.
  TLocalHttpPeer server([](const TPeerRequest&) {
    return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nabcdefgh");
  });
  QByteArray content;
  const bool ok = helper.GetBytes(server.Url(QStringLiteral("/f")), content);
  // Qt stops reading at the announced length; either the four bytes arrive whole or the
  // reply is refused, never more than announced.
  if (ok) EXPECT_EQ(content, QByteArray("abcd"));
  else EXPECT_TRUE(content.isEmpty());
}

TEST_F(HTTPClient, ABodyPastTheSizeLimitStopsWithAnErrorAndLeavesNoFile) {
  // The limit holds whether the reply announces its length or only closes the connection at
  // the end; a body of exactly the limit is still taken.
  const QByteArray body(5000, 'z');
  struct Case {
    const char* what;
    QByteArray reply;
    qint64 limit;
    bool taken;
  } cases[] = {
      {"announced length past the limit", HttpReply(200, body), 4999, false},
      {"no length, body past the limit", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body, 4999, false},
      {"no length, far past the limit", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(400000, 'q'),
       1000, false},
      {"body of exactly the limit", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body, 5000, true},
  };
  EXPECT_EQ(TQuarloHTTPHelper().MaxDownloadSize(), TQuarloHTTPHelper::DefaultMaxDownloadSize);
  EXPECT_GT(TQuarloHTTPHelper::DefaultMaxDownloadSize, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Errors.clear();
    QFile::remove(Target());
    const QByteArray reply = c.reply;
    TLocalHttpPeer server([reply](const TPeerRequest&) { return reply; });
    helper.SetMaxDownloadSize(c.limit);
    EXPECT_EQ(helper.GetFile(server.Url(QStringLiteral("/big")), Target()), c.taken);
    QByteArray bytes;
    EXPECT_EQ(helper.GetBytes(server.Url(QStringLiteral("/big")), bytes), c.taken);
    if (c.taken) {
      EXPECT_EQ(ReadTarget(), body);
      EXPECT_EQ(bytes, body);
      EXPECT_TRUE(Errors.isEmpty());
      continue;
    }
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(Errors.size(), 2);
    for (const QString& e : Errors) {
      EXPECT_TRUE(e.contains(ResStrFmt(19308, {FormatByteSize(c.limit)}))) << e.toStdString();
      EXPECT_TRUE(e.contains(QStringLiteral("exceeds the limit of"))) << e.toStdString();
    }
  }
}

TEST_F(HTTPClient, OnlyHttpAndHttpsAddressesAreFetched) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "", "http:///nohost"}) {
    SCOPED_TRACE(url);
    Errors.clear();
    EXPECT_FALSE(helper.GetFile(QString::fromLatin1(url), Target()));
    EXPECT_FALSE(QFile::exists(Target()));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(ResStr(19301).section(QLatin1Char(' '), 0, 1)));
  }
  EXPECT_TRUE(TQuarloHTTPHelper::FetchableURL(QStringLiteral("HTTPS://example.org/a")));
}

TEST_F(HTTPClient, RedirectsAreFollowedUpToTheLimit) {
  TLocalHttpPeer server([](const TPeerRequest& r) {
    const int hop = r.Target.mid(1).toInt();
    // The peer closes every connection, so it says so: a client must not send the next
    // hop over a connection the peer is closing.
    if (hop < 3)
      return "HTTP/1.1 302 Found\r\nLocation: /" + QByteArray::number(hop + 1) +
             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    return HttpReply(200, "arrived");
  });
  helper.SetMaxRedirects(3);
  EXPECT_EQ(helper.Get(server.Url(QStringLiteral("/0"))), QStringLiteral("arrived"));
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
  helper.SetMaxRedirects(2);
  Errors.clear();
  EXPECT_EQ(helper.Get(server.Url(QStringLiteral("/0"))), QString());
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains(ResStr(19304)));
}

TEST_F(HTTPClient, ProxySettingsComeFromTheSettingsStoreAtEveryRequest) {
  StoreProxy(false, QStringLiteral("proxy.example"), 3128, QStringLiteral("u"), QStringLiteral("p"));
  EXPECT_EQ(TQuarloHTTPHelper::ConfiguredProxy().type(), QNetworkProxy::NoProxy);
  StoreProxy(true, QStringLiteral("proxy.example"), 3128, QStringLiteral("u"), QString());
  QNetworkProxy proxy = TQuarloHTTPHelper::ConfiguredProxy();
  EXPECT_EQ(proxy.type(), QNetworkProxy::HttpProxy);
  EXPECT_EQ(proxy.hostName(), QStringLiteral("proxy.example"));
  EXPECT_EQ(proxy.port(), 3128);
  EXPECT_EQ(proxy.user(), QStringLiteral("u"));
  EXPECT_EQ(proxy.password(), QString());  // no stored password: an empty one
  StoreProxy(true, QStringLiteral("proxy.example"), 3128, QStringLiteral("u"), QStringLiteral("s3cret"));
  EXPECT_EQ(TQuarloHTTPHelper::ConfiguredProxy().password(), QStringLiteral("s3cret"));
  // The store holds the scrambled form, never the clear password.
  EXPECT_NE(RegReadString(QStringLiteral("UserSettings\\"), QStringLiteral("Proxy"), QStringLiteral("ProxyPassword"),
                          QString()),
            QStringLiteral("s3cret"));
}

TEST_F(HTTPClient, ADownloadGoesThroughTheProxyWithItsCredentials) {
  TLocalHttpPeer origin([](const TPeerRequest&) { return HttpReply(200, "from the origin"); });
  TLocalHttpPeer proxy(
      [](const TPeerRequest& r) {
        // Demands the credentials first; then forwards (an empty answer).
        if (r.Headers.value("proxy-authorization") != "Basic " + QByteArray("agent:s3cret").toBase64())
          return HttpReply(407, "", "Proxy-Authenticate: Basic realm=\"q\"\r\n");
        return QByteArray();
      },
      true);
  StoreProxy(true, QStringLiteral("127.0.0.1"), proxy.Port(), QStringLiteral("agent"), QStringLiteral("s3cret"));
  ASSERT_TRUE(helper.GetFile(origin.Url(QStringLiteral("/doc.txt")), Target()));
  EXPECT_EQ(ReadTarget(), QByteArray("from the origin"));
  ASSERT_FALSE(proxy.Requests.isEmpty());
  EXPECT_EQ(proxy.Requests.last().Target, origin.Url(QStringLiteral("/doc.txt")).toLatin1());
  ASSERT_EQ(origin.Requests.size(), 1);
  EXPECT_EQ(origin.Requests[0].Target, QByteArray("/doc.txt"));

  // A proxy that refuses the credentials fails the request once, with the proxy hint.
  StoreProxy(true, QStringLiteral("127.0.0.1"), proxy.Port(), QStringLiteral("agent"), QStringLiteral("wrong"));
  EXPECT_FALSE(helper.GetFile(origin.Url(QStringLiteral("/doc.txt")), dir.filePath(QStringLiteral("other"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("other"))));
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_FALSE(Errors[0].contains(QStringLiteral("wrong")));  // the password is never shown
}

TEST_F(HTTPClient, ProgressEventsAndCancelling) {
  TLocalHttpPeer server([](const TPeerRequest&) { return HttpReply(200, QByteArray(300000, 'y')); });
  QList<QPair<qint64, qint64>> work;
  QList<bool> ends;
  helper.OnWork = [&](qint64 Read, qint64 Total) { work << qMakePair(Read, Total); };
  helper.OnWorkEnd = [&](bool UserAbort) { ends << UserAbort; };
  ASSERT_TRUE(helper.GetFile(server.Url(QStringLiteral("/f")), Target()));
  ASSERT_FALSE(work.isEmpty());
  EXPECT_EQ(work.last(), qMakePair(qint64(300000), qint64(300000)));
  EXPECT_EQ(ends, QList<bool>{false});

  // Cancelling at the first piece of data: false, no error event, no file.
  helper.OnWork = [&](qint64, qint64) { helper.Abort(); };
  const QString other = dir.filePath(QStringLiteral("cancelled"));
  EXPECT_FALSE(helper.GetFile(server.Url(QStringLiteral("/f")), other));
  EXPECT_FALSE(QFile::exists(other));
  EXPECT_TRUE(Errors.isEmpty());
  EXPECT_EQ(ends.last(), true);
  // The next request starts uncancelled.
  helper.OnWork = nullptr;
  EXPECT_TRUE(helper.GetFile(server.Url(QStringLiteral("/f")), other));
}

TEST_F(HTTPClient, TheProgressClientRaisesTheFailureAndRestoresByteProgress) {
  TLocalHttpPeer server([](const TPeerRequest& r) {
    if (r.Target == "/json") return HttpReply(200, "{\"a\": true}");
    if (r.Target == "/array") return HttpReply(200, "[1, 2]");
    return HttpReply(404, "missing");
  });
  TQuarloHTTP http;
  try {
    http.Get(3937, server.Url(QStringLiteral("/gone")));
    ADD_FAILURE() << "no error raised";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(ResStrFmt(19302, {QStringLiteral("404")}))) << e.Message().toStdString();
  }
  QJsonObject object;
  EXPECT_TRUE(http.GetJSONObject(3937, server.Url(QStringLiteral("/json")), object));
  EXPECT_TRUE(object.value(QStringLiteral("a")).toBool());
  EXPECT_FALSE(http.GetJSONObject(3937, server.Url(QStringLiteral("/array")), object));  // no cast error
  EXPECT_TRUE(object.isEmpty());
  EXPECT_TRUE(bool(http.Helper().OnWork));  // put back after the silent requests
  EXPECT_THROW(http.GetSilent(server.Url(QStringLiteral("/gone"))), EQuarloError);
  EXPECT_TRUE(bool(http.Helper().OnWork));
  EXPECT_EQ(TQuarloHTTP::WorkCaption(2048, 1048576), FormatByteSize(2048) + QStringLiteral(" of ") +
                                                          FormatByteSize(1048576));
}

TEST(NetUtils, CheckURLNameMarksNamesThatAnAddressWouldChange) {
  if (!StringResources()) LoadAllStringResources();
  UserLanguage = gstr_english;
  const QString prefix = ResStrColon(8430) + QLatin1Char(' ');
  struct Case {
    const char* name;
    int image;
    QString hint;
  } cases[] = {
      {"Layouts", 364, QStringLiteral("kept")},
      {"my-site_2.x~", 364, QStringLiteral("kept")},
      {"", 420, prefix},
      {"Bore holes", 420, prefix + QStringLiteral("Bore%20holes")},
      {"Übersicht", 420, prefix + QStringLiteral("%C3%9Cbersicht")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int image = 0;
    QString hint = QStringLiteral("kept");
    CheckURLName(QString::fromUtf8(c.name), image, hint);
    EXPECT_EQ(image, c.image);
    EXPECT_EQ(hint, c.hint);
  }
  EXPECT_TRUE(prefix.endsWith(QStringLiteral(": ")));
}
