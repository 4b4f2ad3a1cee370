#pragma once
// The HTTP download client with its progress shown in the shared progress window: every
// request runs inside a progress step (or inside the operation already running), shows the
// bytes read, and ends a failed request in an EQuarloError naming the address and the
// cause, not in a false result.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "config/Quarlo_HTTPHelper.h"

class QIODevice;

class TQuarloHTTP {
 public:
  TQuarloHTTP();
  ~TQuarloHTTP();
  TQuarloHTTP(const TQuarloHTTP&) = delete;
  TQuarloHTTP& operator=(const TQuarloHTTP&) = delete;

  TQuarloHTTPHelper& Helper() { return *FHTTPHelper; }

  bool Get(quint16 GActionCaption, const QString& URL, QIODevice* ContentStream);
  QString Get(quint16 GActionCaption, const QString& URL);
  bool GetFile(quint16 GActionCaption, const QString& URL, const QString& FileName);
  // Under the caption "Connecting", without byte progress.
  QString GetSilent(const QString& URL);
  // Without the progress window and without byte progress.
  bool GetSilent(quint16 GActionCaption, const QString& URL, QIODevice* ContentStream);
  // The reply read as a JSON object; false for a reply that is no JSON object.
  bool GetJSONObject(quint16 GActionCaption, const QString& URL, QJsonObject& AJSONObject);
  bool DownloadAndUnzip(quint16 GActionCaption, const QString& URL, const QString& Path, bool ReplaceSpecialChars);
  // Cancels: the progress window's cancel flag (which the zip extraction honours) and the
  // transfer under way.
  void Abort();

  // The progress window's lower caption for ReadCount of ContentLength bytes.
  static QString WorkCaption(qint64 ReadCount, qint64 ContentLength);

 private:
  void HandleWork(qint64 ReadCount, qint64 ContentLength);
  void HandleWorkEnd(bool UserAbort);
  [[noreturn]] static void HandleError(const QString& Msg);
  // Runs Transfer inside a progress step of its own, or inside the running operation.
  template <class F>
  bool InProgressWindow(quint16 GActionCaption, F Transfer);
  // Runs Transfer with the byte-progress event removed, restoring it also on an error.
  template <class F>
  auto WithoutByteProgress(F Transfer);

  std::unique_ptr<TQuarloHTTPHelper> FHTTPHelper;
  bool FSubAction = false;
};

// The program's client; made at first use. Its Abort is what the progress window's web
// cancel button and its closing call.
TQuarloHTTP& QuarloHTTPInstance();
