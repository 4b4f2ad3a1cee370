#pragma once
// The small HTTP download client every fetch of the system goes through: one plain GET at a
// time, with the user's proxy settings (read from the settings store at every request), an
// abort flag and three events. No user interface; Quarlo_HTTP.UI.h wires it to the progress
// window.
//
// What counts as a successful download: an http or https address, a final status of 2xx
// after at most MaxRedirects redirects, and a body exactly as long as the reply announced.
// Anything else is a failure: the error event gets a text naming the address and the cause,
// and the result is false. A file download writes through a temporary file beside the
// target, so a failed one leaves the target as it was. The body is never held whole: it goes
// piece by piece into the caller's stream (or that temporary file), and a body longer than
// MaxDownloadSize (announced or not) stops the transfer with an error.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

class QIODevice;
class QNetworkProxy;

class TQuarloHTTPHelper {
 public:
  using TWorkProc = std::function<void(qint64 ReadCount, qint64 ContentLength)>;
  using TWorkEndProc = std::function<void(bool UserAbort)>;
  using TErrorProc = std::function<void(const QString& Msg)>;

  TQuarloHTTPHelper();
  ~TQuarloHTTPHelper();
  TQuarloHTTPHelper(const TQuarloHTTPHelper&) = delete;
  TQuarloHTTPHelper& operator=(const TQuarloHTTPHelper&) = delete;

  // The body of URL written into ContentStream (positioned at its start afterwards).
  bool Get(const QString& URL, QIODevice* ContentStream);
  // The body decoded in the system's 8-bit code page; empty after a failure.
  QString Get(const QString& URL);
  // The body as bytes; false on failure (Content then holds nothing).
  bool GetBytes(const QString& URL, QByteArray& Content);
  // The body saved as FileName, replaced only by a complete successful download.
  bool GetFile(const QString& URL, const QString& FileName);
  // The zip archive at URL extracted into Path. With ReplaceSpecialChars the address first
  // loses its blanks and umlauts (MakeAsciiName).
  bool DownloadAndUnzip(const QString& URL, const QString& Path, bool ReplaceSpecialChars);
  // Stops the transfer under way at its next piece of data.
  void Abort() { FUserAbort = true; }
  bool UserAbort() const { return FUserAbort; }
  // The final HTTP status of the last request (0: none came, e.g. no connection).
  int LastHTTPStatus() const { return FLastHTTPStatus; }

  // Milliseconds a request may go without any data moving before it fails (0: no limit).
  int TransferTimeout() const { return FTransferTimeout; }
  void SetTransferTimeout(int Ms) { FTransferTimeout = Ms; }
  // The largest body taken, in bytes (0 or less: no limit). The default suits the files the
  // system fetches (unit files, zip archives of libraries, JSON replies).
  static constexpr qint64 DefaultMaxDownloadSize = qint64(64) * 1024 * 1024;
  qint64 MaxDownloadSize() const { return FMaxDownloadSize; }
  void SetMaxDownloadSize(qint64 Bytes) { FMaxDownloadSize = Bytes; }
  int MaxRedirects() const { return FMaxRedirects; }
  void SetMaxRedirects(int Value) { FMaxRedirects = Value; }

  TWorkProc OnWork;
  TWorkEndProc OnWorkEnd;
  TErrorProc OnError;

  // The proxy the settings store asks for: none unless "use proxy" is set.
  static QNetworkProxy ConfiguredProxy();
  // Whether the address is one the client fetches (http or https with a host).
  static bool FetchableURL(const QString& URL);

 private:
  bool FUserAbort = false;
  int FLastHTTPStatus = 0;
  int FTransferTimeout = 60000;
  int FMaxRedirects = 5;
  qint64 FMaxDownloadSize = DefaultMaxDownloadSize;
};
