/*
 * Fetches one web address per call and delivers the body to a stream, a byte array, a string, a
 * file or an unzipped folder. Every variant ends in the Get that takes a stream: it makes a
 * network manager and a reply for that one request, waits in a local event loop, then decides from
 * flags, status and byte count whether the body counts. Abort only sets a flag, which the running
 * Get checks as data or progress arrives. Get reports a failure to OnError, except a cancelled
 * one, and calls OnWorkEnd last.
 */
#include "config/Quarlo_HTTPHelper.h"

#include <QAuthenticator>
#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.Zip.h"
#include "config/TG_SystemConfig.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Text ids for ResStr and ResStrFmt. QSM_CheckProxy serves the network errors without a message of
// their own and gets the QSM_UserSettings text inserted.
constexpr quint16 QSM_TransferError = 3015;
constexpr quint16 QSM_CheckProxy = 5444;
constexpr quint16 QSM_UserSettings = 5451;
constexpr quint16 QSM_NotFetchable = 19301;
constexpr quint16 QSM_HTTPStatus = 19302;
constexpr quint16 QSM_BadLength = 19303;
constexpr quint16 QSM_TooManyRedirects = 19304;
constexpr quint16 QSM_TimedOut = 19305;
constexpr quint16 QSM_FileNotWritten = 19306;
constexpr quint16 QSM_Cancelled = 19307;
constexpr quint16 QSM_TooLarge = 19308;

// The address as messages show it: never with the user name and password it may carry.
QString ShownURL(const QString& URL) {
  const QUrl url(URL);
  return url.isValid() ? url.toDisplayString(QUrl::RemoveUserInfo) : URL;
}

// Three paragraphs: the address, the general transfer text and the specific cause.
QString ErrorText(const QString& URL, const QString& Detail) {
  const QString crlf2 = QStringLiteral("\r\n\r\n");
  return ShownURL(URL) + crlf2 + ResStr(QSM_TransferError) + crlf2 + Detail;
}

struct TReplyDeleter {
  void operator()(QNetworkReply* Reply) const { delete Reply; }
};

}  // namespace

TQuarloHTTPHelper::TQuarloHTTPHelper() = default;
TQuarloHTTPHelper::~TQuarloHTTPHelper() = default;

bool TQuarloHTTPHelper::FetchableURL(const QString& URL) {
  const QUrl url(URL, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QNetworkProxy TQuarloHTTPHelper::ConfiguredProxy() {
  TQuarloPtr<TGClass_HTTP_ProxyConfig> config = TGClass_HTTP_ProxyConfig::CreateRoot();
  config->REGRestore();
  // NoProxy is stated explicitly, so that an application-wide proxy does not step in.
  if (!config->UseProxy()) return QNetworkProxy(QNetworkProxy::NoProxy);
  const QString password = config->ProxyPassword().isEmpty() ? QString() : config->GetDecodedProxyPassword();
  return QNetworkProxy(QNetworkProxy::HttpProxy, config->ProxyServer(), config->ProxyPort(), config->ProxyUserName(),
                       password);
}

bool TQuarloHTTPHelper::Get(const QString& URL, QIODevice* ContentStream) {
  // Cleared at the start, so an Abort called before Get does not stop this request.
  FUserAbort = false;
  FLastHTTPStatus = 0;
  QString failure;
  auto fail = [&](const QString& Detail) {
    if (failure.isEmpty()) failure = Detail;
  };

  if (!FetchableURL(URL)) {
    fail(ResStrFmt(QSM_NotFetchable, {ShownURL(URL)}));
  } else {
    QNetworkAccessManager manager;
    const QNetworkProxy proxy = ConfiguredProxy();
    manager.setProxy(proxy);
    // The proxy's credentials are offered once; a proxy that refuses them fails the request.
    bool proxyCredentialsOffered = false;
    QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired,
                     [&](const QNetworkProxy&, QAuthenticator* Authenticator) {
                       if (proxyCredentialsOffered) return;
                       proxyCredentialsOffered = true;
                       Authenticator->setUser(proxy.user());
                       Authenticator->setPassword(proxy.password());
                     });
    QNetworkRequest request{QUrl(URL)};
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(FMaxRedirects);
    if (FTransferTimeout > 0) request.setTransferTimeout(FTransferTimeout);
    // The manager owns its replies as child objects. Declared after the manager, the reply is
    // deleted first and leaves that list, so it is not deleted twice.
    std::unique_ptr<QNetworkReply, TReplyDeleter> reply(manager.get(request));
    QNetworkReply* r = reply.get();

    qint64 received = 0;
    bool tooLong = false;
    bool tooLarge = false;
    bool writeFailed = false;
    bool aborted = false;
    // After a redirect the reply can carry the redirect's headers joined with the final
    // answer's ("Content-Length: 0, 7"): the last value is the final answer's.
    auto announcedLength = [r]() -> qint64 {
      const QByteArray raw = r->rawHeader("Content-Length");
      if (raw.isEmpty()) return -1;
      bool ok = false;
      // For "0, 7" the comma is at 1, so mid(2) leaves " 7", read as 7. Without a comma
      // lastIndexOf gives -1 and mid(0) takes the whole value. A missing or unreadable length
      // gives -1, which turns the length checks off.
      const qint64 v = raw.mid(raw.lastIndexOf(',') + 1).trimmed().toLongLong(&ok);
      return ok && v >= 0 ? v : -1;
    };
    auto statusOK = [r] {
      const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      return status >= 200 && status < 300;
    };
    // Runs at readyRead, at a progress event after an Abort, and once more after the loop. Each
    // stop sets aborted before calling abort(), because abort() emits signals at once; the flag
    // makes nested and later calls return without touching the stream.
    auto takeData = [&] {
      if (aborted || !r->isOpen()) return;
      if (FUserAbort) {
        aborted = true;
        r->abort();
        return;
      }
      const qint64 announced = announcedLength();
      // Can stop an oversized body before any of it is written. The status test keeps a large
      // error page from being reported by its size instead of its status.
      if (FMaxDownloadSize > 0 && announced > FMaxDownloadSize && statusOK()) {
        tooLarge = true;
        aborted = true;
        r->abort();
        return;
      }
      // Reading comes before the status test, so an error page is taken out of the reply and
      // dropped, and received does not count it.
      const QByteArray chunk = r->readAll();
      if (chunk.isEmpty() || !statusOK()) return;  // an error page is never content
      received += chunk.size();
      // Catches a body that announced no length. With a limit of 100, pieces of 60 and 50 bytes
      // leave 60 in the stream and stop at 110.
      if (FMaxDownloadSize > 0 && received > FMaxDownloadSize) {
        tooLarge = true;
        aborted = true;
        r->abort();
        return;
      }
      // The announced length is trusted only once the reply has finished: after a redirect,
      // the bytes of the new answer can arrive while the headers still show the redirect's
      // length (0), so a body would be taken for too long. The final check compares the whole
      // body with the final answer's length.
      if (r->isFinished() && announced >= 0 && received > announced) {
        tooLong = true;
        aborted = true;
        r->abort();
        return;
      }
      // Without a stream the body is only counted. A short write is a failure as well.
      if (ContentStream && ContentStream->write(chunk) != chunk.size()) {
        writeFailed = true;
        aborted = true;
        r->abort();
      }
    };
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::readyRead, takeData);
    QObject::connect(r, &QNetworkReply::downloadProgress, [&](qint64 Read, qint64 Total) {
      if (FUserAbort) {
        takeData();
        return;
      }
      if (OnWork && statusOK()) OnWork(Read, Total);
    });
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not wake the loop. User input stays queued while the
    // loop runs, so an Abort has to come from code that still gets called, such as an OnWork
    // handler.
    if (!r->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Takes what is still buffered; the reply has finished now, so the announced-length test in
    // takeData applies.
    takeData();

    const QNetworkReply::NetworkError error = r->error();
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) FLastHTTPStatus = status.toInt();
    const qint64 announced = announcedLength();
    // The order matters. The abort() calls in takeData leave OperationCanceledError behind, so
    // their flags are tested before the time limit. The status comes before the general error
    // because Qt reports a 404 as an error too, and the message should give the number. An Abort
    // set after the last byte still fails the request.
    if (FUserAbort) {
      fail(ResStr(QSM_Cancelled));
    } else if (writeFailed) {
      fail(ResStrFmt(QSM_FileNotWritten, {ContentStream ? ContentStream->objectName() : QString()}));
    } else if (tooLarge) {
      fail(ResStrFmt(QSM_TooLarge, {FormatByteSize(FMaxDownloadSize)}));
    } else if (tooLong) {
      fail(ResStr(QSM_BadLength));
    } else if (error == QNetworkReply::TooManyRedirectsError) {
      fail(ResStr(QSM_TooManyRedirects));
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
      fail(ResStr(QSM_TimedOut));  // the only cancelling besides the user's is the time limit
    } else if (status.isValid() && !statusOK()) {
      fail(ResStrFmt(QSM_HTTPStatus, {QString::number(status.toInt())}));
    } else if ((error == QNetworkReply::NoError || error == QNetworkReply::RemoteHostClosedError) && announced >= 0 &&
               received != announced) {
      // 100 bytes announced and 80 received end here, also when the server closed the connection
      // early.
      fail(ResStr(QSM_BadLength));
    } else if (error != QNetworkReply::NoError) {
      fail(ResStrFmt(QSM_CheckProxy, {ResStr(QSM_UserSettings)}));
    } else if (!status.isValid()) {
      fail(ResStrFmt(QSM_HTTPStatus, {QString()}));
    }
  }

  // Done after a failure too, when the stream may hold part of a body.
  if (ContentStream && ContentStream->isOpen() && !ContentStream->isSequential()) ContentStream->seek(0);
  const bool ok = failure.isEmpty();
  if (!ok && !FUserAbort && OnError) OnError(ErrorText(URL, failure));
  // Called after success, failure and cancelling, but behind OnError: an OnError that throws skips
  // it.
  if (OnWorkEnd) OnWorkEnd(FUserAbort);
  return ok;
}

bool TQuarloHTTPHelper::GetBytes(const QString& URL, QByteArray& Content) {
  Content.clear();
  QBuffer buffer(&Content);
  buffer.open(QIODevice::WriteOnly);
  const bool ok = Get(URL, &buffer);
  buffer.close();
  // Drops the pieces written before the failure.
  if (!ok) Content.clear();
  return ok;
}

QString TQuarloHTTPHelper::Get(const QString& URL) {
  QByteArray content;
  // A failure and an empty body both give an empty string; OnError and UserAbort tell them apart.
  GetBytes(URL, content);
  return AnsiCodePageToUnicode(content, SystemCodePage());
}

namespace {

// A write-only device over the checked file writer: the body goes piece by piece into a new
// file beside the target, which Commit puts in its place only when every write, the flush to
// the disk and the close succeeded. Dropped without Commit, it leaves the target as it was.
class TCheckedFileDevice final : public QIODevice {
 public:
  explicit TCheckedFileDevice(const QString& FileName) : FWriter(FileName) {
    // Get reads this name for its message about a file that could not be written.
    setObjectName(FileName);
    open(QIODevice::WriteOnly);
  }
  void Commit() { FWriter.Commit(); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* Data, qint64 Count) override {
    // The writer throws, while a QIODevice reports failure as -1. Get sees a count that differs
    // from the piece's size and stops the transfer.
    try {
      FWriter.Write(Data, Count);
      return Count;
    } catch (const EQuarloError&) {
      return -1;
    }
  }

 private:
  TCheckedFileWriter FWriter;
};

}  // namespace

bool TQuarloHTTPHelper::GetFile(const QString& URL, const QString& FileName) {
  std::unique_ptr<TCheckedFileDevice> file;
  try {
    // Made before the request, so a file that cannot be created fails without any network traffic.
    file = std::make_unique<TCheckedFileDevice>(FileName);
  } catch (const EQuarloError&) {
    if (OnError) OnError(ErrorText(URL, ResStrFmt(QSM_FileNotWritten, {FileName})));
    return false;
  }
  if (!Get(URL, file.get())) return false;
  // Commit waits until Get has accepted the whole body. OnWorkEnd has already run by then, so an
  // error here reaches OnError after it.
  try {
    file->Commit();
  } catch (const EQuarloError& E) {
    if (OnError) OnError(ErrorText(URL, E.Message()));
    return false;
  }
  return true;
}

bool TQuarloHTTPHelper::DownloadAndUnzip(const QString& URL, const QString& Path, bool ReplaceSpecialChars) {
  QByteArray content;
  // The archive is held in memory whole, bounded by FMaxDownloadSize (64 MB by default). Path is
  // not touched unless the download succeeded.
  if (!GetBytes(ReplaceSpecialChars ? MakeAsciiName(URL) : URL, content)) return false;
  UnzipStreamToFolder(content, Path, 0);
  return true;
}
