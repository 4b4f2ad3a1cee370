#pragma once
// The published list of object type versions on the update server (the root of the file
// downloaded by the online check) and the pending object type updates found from it.

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objecttypes/TG_ObjectType.h"

class TGClass_ObjectTypeDefinitions;
class TStringList;

// One published object type with the file name of its package on the update server.
class TGClass_OnlineObjectTypeVersion : public TG_Quarlo {
  QUARLO_CLASS(TGClass_OnlineObjectTypeVersion, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, URLFile),
                    (Child, 2, ObjectType, TGClass_ObjectType))
 public:
  static constexpr quint16 ClassID = 1396;
  TGClass_ObjectType* GetObjectType() const { return ObjectType(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 171; }

 protected:
  TGClass_OnlineObjectTypeVersion() = default;
};

class TGClass_OnlineObjectTypeVersions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_OnlineObjectTypeVersions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_OnlineObjectTypeVersion))
 public:
  static constexpr quint16 ClassID = 1397;

  TGClass_OnlineObjectTypeVersion* Entry(int AIndex) const;
  // Appends an entry whose object type has that descriptor.
  TGClass_OnlineObjectTypeVersion* AddEntry(const QString& ADescriptor, const QString& AURLFile);
  // The first entry whose object type has ADescriptor (without regard to case); nullptr.
  TGClass_OnlineObjectTypeVersion* GetByDescriptor(const QString& ADescriptor) const;
  // The version of that entry's object type; empty without an entry.
  QString GetVersionStr(const QString& ADescriptor) const;
  QString GetURLFile(const QString& ADescriptor) const;
  // Each entry's descriptor into AList when AList does not hold it yet (without regard to
  // case), else into ADuplicates. Neither list is cleared first.
  void GetDescriptors(QStringList& AList, QStringList& ADuplicates) const;

  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_OnlineObjectTypeVersions() = default;
};

// The root object of the published file.
class TGClass_OnlineObjectTypeVersionsHolder : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_OnlineObjectTypeVersionsHolder, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, OnlineObjectTypeVersions, TGClass_OnlineObjectTypeVersions))
 public:
  static constexpr quint16 ClassID = 1398;
  TGClass_OnlineObjectTypeVersions* GetOnlineObjectTypeVersions() const { return OnlineObjectTypeVersions(); }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // Refuses (1633) a stream of another identifier before reading anything of it.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;

 protected:
  TGClass_OnlineObjectTypeVersionsHolder() = default;
};

// One pending update: a copy of the installed object type, a copy of the newer one and the
// package file. Not stored.
class TGClass_ObjectTypeUpdate : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypeUpdate, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SourceObjectType, TGClass_ObjectType),
                    (Child, 2, DestObjectType, TGClass_ObjectType),
                    (String, 3, URLFile))
 public:
  TGClass_ObjectType* GetSourceObjectType() const { return SourceObjectType(); }
  TGClass_ObjectType* GetDestObjectType() const { return DestObjectType(); }
  // Whether the step from the installed version to the newer type passes a version set
  // marked et_Error.
  bool HasError() const;

  // Run-time members (not stored, copied by AssignRuntime).
  bool WasUpdated = false;
  bool NeedSndConvert = false;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override;

 protected:
  TGClass_ObjectTypeUpdate() = default;
};

// One row of the built-in table of critical object types.
struct TCriticalObjectType {
  QString Descriptor;
  QString Version;
  QString URLFile;
};
// The three rows (descriptor, "1.0.0", package file). Their descriptors and package names
// belong to the object type packages; until those name them the rows are placeholders.
const QList<TCriticalObjectType>& CriticalObjectTypes();
// Test seam: other rows for the check (empty list: back to the built-in rows).
void SetCriticalObjectTypesForTest(const QList<TCriticalObjectType>& ARows);

class TGClass_ObjectTypeUpdates : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypeUpdates, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ObjectTypeUpdate))
 public:
  TGClass_ObjectTypeUpdate* Update(int AIndex) const;
  TGClass_ObjectTypeUpdate* AddUpdate(const TGClass_ObjectType* ASource, const TGClass_ObjectType* ADest,
                                      const QString& AURLFile);
  TGClass_ObjectTypeUpdate* FindBySourceDescriptor(const QString& ADescriptor) const;
  // Appends an update for each critical object type installed in ADefinitions (the system
  // definitions when nullptr) that is older than its row's version; true when UpdateList
  // is not empty afterwards. UpdateList is cleared first, the updates are not.
  bool CheckCriticalObjectTypes(const TGClass_ObjectTypeDefinitions* ADefinitions = nullptr);
  // Whether any update's newer object type has a version set marked et_Error.
  bool HasError() const;
  // Raises AddDownloadUpdate with this list as sender when it is assigned.
  void FireAddDownloadUpdate();

  // Run-time members.
  QStringList UpdateList;
  bool ForceUpdate = false;
  std::function<void(TGClass_ObjectTypeUpdates* ASender)> AddDownloadUpdate;
  // The abort request of the online check. It is read by the check's worker while the
  // user interface sets it, so it is atomic; it is a member of the check (shared).
  bool AbortDownload() const;
  void SetAbortDownload(bool AValue);
  std::shared_ptr<std::atomic_bool> AbortFlag() const { return FAbort; }

  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_ObjectTypeUpdates() = default;

 private:
  std::shared_ptr<std::atomic_bool> FAbort = std::make_shared<std::atomic_bool>(false);
};

// The system updates list (nullptr before the core start creates it).
TGClass_ObjectTypeUpdates* SystemObjectTypeUpdates();
void SetSystemObjectTypeUpdates(TQuarloPtr<TGClass_ObjectTypeUpdates> AUpdates);
