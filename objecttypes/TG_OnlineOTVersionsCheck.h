#pragma once
// The online check of the object types: it fetches the published versions from the update
// server and either refreshes the newer object types of the pending updates (refresh mode)
// or finds the installed object types that have a newer published version (search mode).
//
// The check may run outside the user-interface thread. Everything it reads of the object
// types is a snapshot (a copy of each installed object type, with its descriptor and
// version) taken on the thread that constructs it, so the user interface may change the
// definitions meanwhile; it polls the list's atomic abort flag before each object type; and
// every change of the updates list, the AddDownloadUpdate notification included, runs as a
// queued call on the constructing thread. The updates list must outlive the check; calls
// still queued when the check is destroyed are dropped.
//
// The download: an https address with the certificate verified by the shared client (plain
// http only for a loopback host: a local mirror or a test), a 2xx status, a body of at most
// MaxDownloadSize bytes, and only the archive's first entry unpacked, under the smaller of
// the shared extraction limit and MaxUnpackedSize.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "objectmodel/TG_OBJ.h"

class QObject;
class TGClass_ObjectType;
class TGClass_ObjectTypeDefinitions;
class TGClass_ObjectTypeUpdates;
class TGClass_OnlineObjectTypeVersionsHolder;

enum class TOnlineCheckMode : quint8 { Refresh = 0, Search = 1 };

class TOnlineObjectTypeCheck {
 public:
  static constexpr qint64 MaxDownloadSize = qint64(16) * 1024 * 1024;
  static constexpr qint64 MaxUnpackedSize = qint64(64) * 1024 * 1024;

  // Takes the snapshot of ADefinitions (the system definitions when nullptr) and of the
  // updates' installed object types; in search mode it clears AUpdates first. AServerURL is
  // the update server's base address (the shared update server when empty).
  TOnlineObjectTypeCheck(TGClass_ObjectTypeUpdates* AUpdates, TOnlineCheckMode AMode,
                         const TGClass_ObjectTypeDefinitions* ADefinitions = nullptr,
                         const QString& AServerURL = QString());
  ~TOnlineObjectTypeCheck();
  TOnlineObjectTypeCheck(const TOnlineObjectTypeCheck&) = delete;
  TOnlineObjectTypeCheck& operator=(const TOnlineObjectTypeCheck&) = delete;

  // Downloads, reads and compares; on any thread, once. The answer: whether the updates
  // list holds an update (false after an abort). A failed download, a refused address or a
  // damaged archive raise EQuarloError and change nothing.
  bool Run();

  QString VersionsURL() const { return FURL; }
  // Server base address + "/objecttypes/10/ObjectTypeVersions.zip".
  static QString VersionsFileURL(const QString& AServerURL);
  // Refuses (EQuarloError 30010) an address that is not https, or http to a loopback host.
  static void CheckDownloadURL(const QString& AURL);
  // The published list from the downloaded archive: its first entry only, unpacked under
  // ALimit, with the stream identifier checked.
  static TQuarloPtr<TGClass_OnlineObjectTypeVersionsHolder> ReadVersionsArchive(QByteArray AArchive, qint64 ALimit);

  // The body fetch (test seam): true with the whole body in ABody.
  using TGet = std::function<bool(const QString& AURL, QByteArray& ABody, qint64 AMaxSize)>;
  static void SetGetForTest(TGet AGet);

 private:
  struct TSnapshotEntry {
    QString Descriptor;
    QString Version;
    TQuarloPtr<TGClass_ObjectType> Installed;  // a copy made on the constructing thread
  };
  void Post(std::function<void()> ACall);

  TGClass_ObjectTypeUpdates* FUpdates;
  TOnlineCheckMode FMode;
  QString FURL;
  qint64 FUnpackLimit;
  std::shared_ptr<std::atomic_bool> FAbort;
  std::vector<TSnapshotEntry> FSnapshot;
  std::unique_ptr<QObject> FContext;  // lives on the constructing thread
};
