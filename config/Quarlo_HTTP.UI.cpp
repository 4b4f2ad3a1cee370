/*
 * Runs HTTP transfers through TQuarloHTTPHelper and shows them in the shared GAction progress
 * window. The Get variants wrap a transfer in InProgressWindow, while the helper's callbacks
 * update the bar and turn errors into exceptions. JSON and ZIP downloads collect the reply in
 * memory before using it. Scope guards restore the window and the callbacks even when a transfer
 * throws.
 */
#include "config/Quarlo_HTTP.UI.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonParseError>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.Zip.h"
#include "objectmodel/TG_StringResources.h"
#include "base/Quarlo.Progress.h"

namespace {
constexpr quint16 QSM_Connecting = 3937;
constexpr quint16 QSM_SendingData = 3016;
constexpr quint16 QSM_RequestProcessing = 3017;
constexpr quint16 QSM_InternetConnection = 5445;
constexpr quint16 QSM_Of = 5449;

// Calls Done when the scope ends, however it ends.
template <class F>
struct TFinally {
  F Done;
  ~TFinally() { Done(); }
};
template <class F>
TFinally(F) -> TFinally<F>;
}  // namespace

TQuarloHTTP::TQuarloHTTP() : FHTTPHelper(std::make_unique<TQuarloHTTPHelper>()) {
  // The handlers capture this, so the object must stay at its address while they are set; the
  // destructor detaches them before the helper goes.
  FHTTPHelper->OnWork = [this](qint64 ReadCount, qint64 ContentLength) { HandleWork(ReadCount, ContentLength); };
  FHTTPHelper->OnWorkEnd = [this](bool UserAbort) { HandleWorkEnd(UserAbort); };
  FHTTPHelper->OnError = [](const QString& Msg) { HandleError(Msg); };
}

TQuarloHTTP::~TQuarloHTTP() {
  FHTTPHelper->OnWork = nullptr;
  FHTTPHelper->OnWorkEnd = nullptr;
  FHTTPHelper->OnError = nullptr;
}

QString TQuarloHTTP::WorkCaption(qint64 ReadCount, qint64 ContentLength) {
  return FormatByteSize(ReadCount) + QLatin1Char(' ') + ResStr(QSM_Of) + QLatin1Char(' ') +
         FormatByteSize(ContentLength);
}

void TQuarloHTTP::HandleWork(qint64 ReadCount, qint64 ContentLength) {
  if (!GAction) return;
  // The bar counts in 32 bits: large transfers are shown in kilobytes.
  const bool large = ContentLength > 0x7FFFFFFF || ReadCount > 0x7FFFFFFF;
  // One switch scales both numbers, so their ratio holds: a 3 GiB transfer (3221225472 bytes) gets
  // the maximum 3145728. Testing ReadCount as well keeps its cast in range when ContentLength is
  // small.
  GAction->SetWebBarMax(qint32(large ? ContentLength / 1024 : ContentLength));
  GAction->SetLBCCaption(WorkCaption(ReadCount, ContentLength));
  GAction->SetWebBarPosition(qint32(large ? ReadCount / 1024 : ReadCount));
}

void TQuarloHTTP::HandleWorkEnd(bool) {
  if (!GAction) return;
  GAction->SetWebBarMax(0);
  GAction->SetWebBarLabelCaption(ResStr(QSM_RequestProcessing));
}

// The exception leaves the helper's callback, so a caller of a transfer must expect a throw as
// well as a false result.
void TQuarloHTTP::HandleError(const QString& Msg) { throw EQuarloError::CreateStr(Msg); }

template <class F>
bool TQuarloHTTP::InProgressWindow(quint16 GActionCaption, F Transfer) {
  // Notes whether this call opened the window. Only then may it be closed at the end; a window
  // that was already visible belongs to an outer action and stays open.
  FSubAction = false;
  if (GAction) {
    GAction->SetWebBarPosition(0);
    if (GAction->WindowVisible()) {
      GAction->CheckShowHandCancel(false);
    } else {
      GAction->Start(GActionCaption, 2);
      GAction->SetWebStandAlone();
      GAction->SetLBCCaption(QString());
      GAction->SetActionRes(GActionCaption);
      FSubAction = true;
    }
    GAction->SetWebBarLabelCaption(ResStr(QSM_SendingData));
    // A provisional range until HandleWork sets the real size.
    GAction->SetWebBarMax(2);
    GAction->SetActionRes(QSM_InternetConnection);
  }
  // Set up before the transfer so that the window also closes when HandleError throws. GAction is
  // tested again at that moment instead of being assumed from the start.
  TFinally stop{[this] {
    if (FSubAction && GAction) {
      GAction->Stop();
      GAction->ResetWebStandAlone();
    }
    FSubAction = false;
  }};
  return Transfer();
}

bool TQuarloHTTP::Get(quint16 GActionCaption, const QString& URL, QIODevice* ContentStream) {
  return InProgressWindow(GActionCaption, [&] { return FHTTPHelper->Get(URL, ContentStream); });
}

QString TQuarloHTTP::Get(quint16 GActionCaption, const QString& URL) {
  QByteArray content;
  QBuffer buffer(&content);
  buffer.open(QIODevice::WriteOnly);
  Get(GActionCaption, URL, &buffer);
  // Decoded in the system code page, without consulting a charset named by the reply.
  return AnsiCodePageToUnicode(content, SystemCodePage());
}

bool TQuarloHTTP::GetFile(quint16 GActionCaption, const QString& URL, const QString& FileName) {
  return InProgressWindow(GActionCaption, [&] { return FHTTPHelper->GetFile(URL, FileName); });
}

template <class F>
auto TQuarloHTTP::WithoutByteProgress(F Transfer) {
  TQuarloHTTPHelper::TWorkProc work = std::move(FHTTPHelper->OnWork);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  FHTTPHelper->OnWork = nullptr;
  // Declared after work, so it is destroyed first and can still move the handler back, also after
  // an exception.
  TFinally restore{[this, &work] { FHTTPHelper->OnWork = std::move(work); }};
  return Transfer();
}

QString TQuarloHTTP::GetSilent(const QString& URL) {
  // Only the byte counts are silent here: Get still goes through the progress window.
  return WithoutByteProgress([&] { return Get(QSM_Connecting, URL); });
}

bool TQuarloHTTP::GetSilent(quint16, const QString& URL, QIODevice* ContentStream) {
  // Calls the helper directly, so no progress window is opened and the caption argument is
  // ignored.
  return WithoutByteProgress([&] { return FHTTPHelper->Get(URL, ContentStream); });
}

bool TQuarloHTTP::GetJSONObject(quint16 GActionCaption, const QString& URL, QJsonObject& AJSONObject) {
  // Cleared first, so each false return leaves an empty object and no remains of an earlier reply.
  AJSONObject = QJsonObject();
  QByteArray content;
  QBuffer buffer(&content);
  buffer.open(QIODevice::WriteOnly);
  if (!WithoutByteProgress([&] { return Get(GActionCaption, URL, &buffer); })) return false;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(content, &error);
  // A reply that is no JSON object (also a valid array or value) is refused, never cast.
  if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
  AJSONObject = document.object();
  return true;
}

bool TQuarloHTTP::DownloadAndUnzip(quint16 GActionCaption, const QString& URL, const QString& Path,
                                   bool ReplaceSpecialChars) {
  QByteArray content;
  QBuffer buffer(&content);
  buffer.open(QIODevice::WriteOnly);
  // The archive is held completely in memory, and nothing is unpacked into Path when the transfer
  // reports failure.
  if (!Get(GActionCaption, ReplaceSpecialChars ? MakeAsciiName(URL) : URL, &buffer)) return false;
  UnzipStreamToFolder(content, Path, 0);
  return true;
}

void TQuarloHTTP::Abort() {
  // Set before the helper is told, so code that runs during its Abort already sees the request.
  ActionCancelRequested = true;
  FHTTPHelper->Abort();
}

TQuarloHTTP& QuarloHTTPInstance() {
  // Created once, on first use, together with the abort hook. The object is not deleted, so the
  // raw pointer in the hook stays valid until the process ends.
  static TQuarloHTTP* instance = [] {
    auto* http = new TQuarloHTTP;
    SetActionWebAbort([http] { http->Abort(); });
    return http;
  }();
  return *instance;
}
