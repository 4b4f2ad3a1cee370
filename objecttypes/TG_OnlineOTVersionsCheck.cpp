/*
 * Downloads the archive of published versions, unpacks and loads it, and compares it with a
 * snapshot of the object types. The constructor takes the snapshot and creates the context object;
 * Run then does the slow work and touches the updates list only through calls queued to that
 * context. Those calls run when the constructing thread's event loop gets to them, so the list may
 * still be unchanged when Run returns. Address, download and archive are all checked before the
 * first call is queued.
 */
#include "objecttypes/TG_OnlineOTVersionsCheck.h"

#include <QHostAddress>
#include <QObject>
#include <QUrl>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Zip.h"
#include "config/Quarlo_HTTPHelper.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_OnlineOTVersions.h"

namespace {
constexpr quint16 QX_HttpsOnly = 30661;
constexpr quint16 QX_VersionsNotFetched = 30662;
constexpr int kTimeoutMs = 60000;

TOnlineObjectTypeCheck::TGet& TestGet() {
  static TOnlineObjectTypeCheck::TGet get;
  return get;
}
// A process reset removes the substitute fetch, so later checks use the HTTP client again.
const bool kReset = RegisterProcessStateReset("OnlineObjectTypeCheck", [] { TestGet() = nullptr; });

bool IsLoopbackHost(const QString& AHost) {
  if (AHost.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(AHost);
  return !address.isNull() && address.isLoopback();
}

TQuarloPtr<TGClass_ObjectType> CopyOf(const TGClass_ObjectType* AType) {
  // The result is never null: a null AType gives a newly created, unassigned object type.
  TQuarloPtr<TGClass_ObjectType> copy = TGClass_ObjectType::CreateRoot();
  if (AType) copy->AssignClass(const_cast<TGClass_ObjectType*>(AType));
  return copy;
}
}  // namespace

void TOnlineObjectTypeCheck::SetGetForTest(TGet AGet) { TestGet() = std::move(AGet); }

QString TOnlineObjectTypeCheck::VersionsFileURL(const QString& AServerURL) {
  // Trailing slashes go first, so "base" and "base//" both lead to
  // "base/objecttypes/10/ObjectTypeVersions.zip".
  QString base = AServerURL;
  while (base.endsWith(u'/')) base.chop(1);
  return base + QStringLiteral("/objecttypes/10/ObjectTypeVersions.zip");
}

void TOnlineObjectTypeCheck::CheckDownloadURL(const QString& AURL) {
  // Strict mode makes malformed text invalid instead of letting QUrl repair it into some other
  // address.
  const QUrl url(AURL, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  const bool https = scheme == QLatin1String("https") && !url.host().isEmpty();
  const bool localHttp = scheme == QLatin1String("http") && IsLoopbackHost(url.host());
  if (!url.isValid() || !(https || localHttp)) throw EQuarloError::CreateResFmt(QX_HttpsOnly, {AURL});
}

TQuarloPtr<TGClass_OnlineObjectTypeVersionsHolder> TOnlineObjectTypeCheck::ReadVersionsArchive(QByteArray AArchive,
                                                                                               qint64 ALimit) {
  // AArchive is a by-value copy, so unpacking in place leaves the caller's bytes alone. It has to
  // come before the stream is made, which is meant to read the unpacked data.
  UnzipStreamInPlace(AArchive, ALimit);
  TQuarloStream stream(AArchive);
  TQuarloPtr<TGClass_OnlineObjectTypeVersionsHolder> holder = TGClass_OnlineObjectTypeVersionsHolder::CreateRoot();
  holder->LoadQuarloClassFromStream(stream);
  return holder;
}

TOnlineObjectTypeCheck::TOnlineObjectTypeCheck(TGClass_ObjectTypeUpdates* AUpdates, TOnlineCheckMode AMode,
                                               const TGClass_ObjectTypeDefinitions* ADefinitions,
                                               const QString& AServerURL)
    : FUpdates(AUpdates),
      FMode(AMode),
      FURL(VersionsFileURL(AServerURL.isEmpty() ? UnitFileServer() : AServerURL)),
      FUnpackLimit(std::min(ZipExtractLimit(), MaxUnpackedSize)),
      FAbort(AUpdates ? AUpdates->AbortFlag() : std::make_shared<std::atomic_bool>(false)),
      FContext(std::make_unique<QObject>()) {
  // Without a list the snapshot stays empty, and the check has an abort flag of its own so that
  // FAbort is never null.
  if (!FUpdates) return;
  if (FMode == TOnlineCheckMode::Search) {
    FUpdates->FreeAll();
    const TGClass_ObjectTypeDefinitions* definitions = ADefinitions ? ADefinitions : SystemObjectTypeDefinitions();
    const TGClass_ObjectTypes* types = definitions ? definitions->GetObjectTypes() : nullptr;
    if (types)
      for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(types))
        FSnapshot.push_back({t->Descriptor(), t->GetVersionStr(), CopyOf(t)});
  } else {
    // No copy of the installed type is made, because refresh mode looks only at the descriptor. An
    // update without a source still adds an entry and so counts in Run's answer.
    for (TGClass_ObjectTypeUpdate* u : ItemsOf<TGClass_ObjectTypeUpdate>(FUpdates)) {
      const TGClass_ObjectType* source = u->SourceObjectType();
      FSnapshot.push_back({source ? source->Descriptor() : QString(), source ? source->GetVersionStr() : QString(),
                           nullptr});
    }
  }
}

// Defined here, where QObject is a complete type, as the unique_ptr member needs it for deletion.
TOnlineObjectTypeCheck::~TOnlineObjectTypeCheck() = default;

void TOnlineObjectTypeCheck::Post(std::function<void()> ACall) {
  // Queued even when the caller is already on the context's thread, so the calls keep their order
  // and none runs inside Run.
  QMetaObject::invokeMethod(FContext.get(), std::move(ACall), Qt::QueuedConnection);
}

bool TOnlineObjectTypeCheck::Run() {
  CheckDownloadURL(FURL);
  QByteArray body;
  QString error;
  bool ok = false;
  if (TestGet()) {
    ok = TestGet()(FURL, body, MaxDownloadSize);
  } else {
    TQuarloHTTPHelper client;
    client.SetMaxDownloadSize(MaxDownloadSize);
    client.SetTransferTimeout(kTimeoutMs);
    client.OnError = [&error](const QString& AMsg) { error = AMsg; };
    ok = client.GetBytes(FURL, body);
  }
  // A substitute fetch sets no error text, so its failure is reported with the address.
  if (!ok) throw EQuarloError::CreateResFmt(QX_VersionsNotFetched, {error.isEmpty() ? FURL : error});
  TQuarloPtr<TGClass_OnlineObjectTypeVersionsHolder> holder = ReadVersionsArchive(body, FUnpackLimit);
  const TGClass_OnlineObjectTypeVersions* online = holder->GetOnlineObjectTypeVersions();
  // The queued calls capture this local pointer and not the check itself.
  TGClass_ObjectTypeUpdates* updates = FUpdates;
  if (!updates || !online) return false;

  if (FMode == TOnlineCheckMode::Refresh) {
    // Each pending update gets a copy of its published object type, by the descriptor
    // taken at the start.
    for (const TSnapshotEntry& entry : FSnapshot) {
      TGClass_OnlineObjectTypeVersion* published = online->GetByDescriptor(entry.Descriptor);
      if (!published || !published->GetObjectType()) continue;
      // std::function needs a copyable callable, so a shared_ptr carries the copy into the queued
      // call.
      auto dest = std::make_shared<TQuarloPtr<TGClass_ObjectType>>(CopyOf(published->GetObjectType()));
      const QString descriptor = entry.Descriptor;
      Post([updates, descriptor, dest] {
        // The update is looked up again when the call runs, since the list may have changed by
        // then; one that is gone is skipped.
        if (TGClass_ObjectTypeUpdate* u = updates->FindBySourceDescriptor(descriptor))
          if (u->DestObjectType()) u->DestObjectType()->AssignClass(dest->get());
      });
    }
    return !FSnapshot.empty();
  }

  int found = 0;
  for (TSnapshotEntry& entry : FSnapshot) {
    if (FAbort->load()) {
      // Queued behind the additions already posted, so it removes those as well.
      Post([updates] { updates->FreeAll(); });
      return false;
    }
    TGClass_OnlineObjectTypeVersion* published = online->GetByDescriptor(entry.Descriptor);
    if (!published || !published->GetObjectType()) continue;
    const bool older = entry.Installed->VersionIsLower(published->GetObjectType()->GetVersionStr());
    // Moves the snapshot's copy away, so the comparison above must come first and Run cannot be
    // repeated.
    auto installed = std::make_shared<TQuarloPtr<TGClass_ObjectType>>(std::move(entry.Installed));
    auto dest = std::make_shared<TQuarloPtr<TGClass_ObjectType>>(older ? CopyOf(published->GetObjectType()) : nullptr);
    const QString urlFile = published->URLFile();
    if (older) ++found;
    Post([updates, older, installed, dest, urlFile] {
      if (older) updates->AddUpdate(installed->get(), dest->get(), urlFile);
      // Raised for each installed type that has a published counterpart, whether or not an update
      // was added.
      updates->FireAddDownloadUpdate();
    });
  }
  // Counted here because the additions may still be waiting in the queue.
  return found > 0;
}
