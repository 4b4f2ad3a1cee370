#pragma once
// Which objects and measuring points of a database carry some kind of detail (measurements,
// documents): an in-memory index by project GUID, object and measuring-point part of the
// whole INVID, each part read by the identifier rules of base/Codes.h (project id, the object
// number's four digits, the measuring-point part of six: record code and sub number, whose
// sub number "000" is the object itself). A project stored with a short id has its parts
// that much earlier. INVIDs that are not whole are ignored.
//
// Project ids are turned into GUIDs by the nearest owner that implements IQuarloDatabase
// (the open database); each answer is kept, an empty one too. Without such an owner no
// project id has a GUID and nothing is recorded. The index is not stored.

#include <QHash>
#include <QString>
#include <map>
#include <memory>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"

// One object of the index: whether the object itself has details and the measuring-point
// parts (InvidRecordPart) that have.
class TObjectDetailsObject {
 public:
  explicit TObjectDetailsObject(qint32 AObjectID) : FObjectID(AObjectID) {}
  qint32 ObjectID() const { return FObjectID; }
  bool IsObject() const { return FIsObject; }
  void SetIsObject(bool AValue) { FIsObject = AValue; }
  QHash<QString, qint32>& ObjectMesPoints() { return FObjectMesPoints; }
  const QHash<QString, qint32>& ObjectMesPoints() const { return FObjectMesPoints; }

 private:
  qint32 FObjectID;
  bool FIsObject = false;
  QHash<QString, qint32> FObjectMesPoints;  // values are 0
};

// One project of the index: its objects by key (project id + object number in decimal).
class TObjectDetailsProject {
 public:
  explicit TObjectDetailsProject(const QString& AProjectGUID) : FProjectGUID(AProjectGUID) {}
  QString ProjectGUID() const { return FProjectGUID; }
  std::map<QString, std::unique_ptr<TObjectDetailsObject>>& ProjectObjects() { return FProjectObjects; }
  const std::map<QString, std::unique_ptr<TObjectDetailsObject>>& ProjectObjects() const { return FProjectObjects; }

 private:
  QString FProjectGUID;
  std::map<QString, std::unique_ptr<TObjectDetailsObject>> FProjectObjects;
};

class TGClass_ObjectDetails : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectDetails, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 876;

  void InitRuntime() override;
  void FreeRuntime() override;

  bool Initialized() const { return FInitialized; }
  // Adds every INVID of the list, then marks the index initialised.
  void Initialize(const TStringList& AINVIDList);
  void AddINVID(const QString& AINVID);
  void CheckAddINVID(const QString& AINVID);
  void DeleteINVID(const QString& AINVID);
  void DeleteObject(const QString& AProjectID, qint32 AObjectID);
  void DeleteProject(const QString& AProjectID);
  bool HasINVID(const QString& AINVID);
  bool HasObject(const QString& AProjectID, qint32 AObjectID);
  bool HasObjectINVID(const QString& AProjectID, qint32 AObjectID);
  // The number of projects that have details.
  int ProjectCount() const { return int(FSearcher.size()); }

 protected:
  TGClass_ObjectDetails() = default;

 private:
  QString ProjectGUIDOf(const QString& AProjectID);
  TObjectDetailsProject* FindProject(const QString& AProjectID);
  TObjectDetailsObject* FindObject(const QString& AINVID, TObjectDetailsProject*& AProject, QString& AKey);

  bool FInitialized = false;
  std::map<QString, std::unique_ptr<TObjectDetailsProject>> FSearcher;
  QHash<QString, QString> FPrjList;
};
