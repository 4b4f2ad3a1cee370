#pragma once
// The in-memory cache of the object registry rows of an open project database: per project
// GUID the items of its objects (number, INVID, object type, creation date, option flags),
// so that the type and the rights of an object are known without a query. Not stored; the
// database fills it per project and removes entries when objects or projects are deleted.

#include <QString>
#include <memory>
#include <unordered_map>

#include "objectmodel/Quarlo.Declare.h"

// The record of one row of the object registry LOC_LOCREG.
struct TObjectLOCRegistry {
  QString PRJ_ID;
  qint32 LOCID = 0;
  QString LOCTYPE;
  QString INVID;
  qint32 OPT_PARAM = 0;
  double XCOORD = 0;
  double YCOORD = 0;
  double ZCOORDB = 0;
  double ZCOORDE = 0;
  QString SHORTNAME;
  QString LONGNAME;
  QString CREADATE;
  QString ProjectGUID;
  qint32 EPSG = 0;

  // Every text but ProjectGUID emptied, every number 0; ProjectGUID keeps its value.
  void Clear();
  // XCOORD or YCOORD is not 0 (a value that is no number counts as not 0).
  bool HasCoordinates() const;
};

// One cached registry row.
class TObjectLOCRegistryItem {
 public:
  TObjectLOCRegistryItem(qint32 AObjectID, const QString& AINVID, const QString& AObjectType,
                         const QString& ACreaDate, qint32 AObjectOpt)
      : FObjectID(AObjectID), FINVID(AINVID), FObjectType(AObjectType), FCreaDate(ACreaDate),
        FObjectOpt(AObjectOpt) {}
  qint32 ObjectID() const { return FObjectID; }
  const QString& INVID() const { return FINVID; }
  const QString& ObjectType() const { return FObjectType; }
  const QString& CreaDate() const { return FCreaDate; }
  qint32 ObjectOpt() const { return FObjectOpt; }
  // Bit 0 of the options.
  bool ObjectReadOnly() const { return (FObjectOpt & 1) != 0; }
  // Bit 1 of the options.
  bool ObjectNoDelete() const { return (FObjectOpt & 2) != 0; }
  bool CanDeleteObject() const { return !ObjectReadOnly() && !ObjectNoDelete(); }

 private:
  qint32 FObjectID;
  QString FINVID;
  QString FObjectType;
  QString FCreaDate;
  qint32 FObjectOpt;
};

// The cached items of one project, by item key (project id followed by the object number).
class TObjectLOCRegistryProject {
 public:
  using TItems = std::unordered_map<QString, std::unique_ptr<TObjectLOCRegistryItem>>;
  const QString& ProjectGUID() const { return FProjectGUID; }
  void SetProjectGUID(const QString& AValue) { FProjectGUID = AValue; }
  TItems& ProjectObjects() { return FProjectObjects; }
  const TItems& ProjectObjects() const { return FProjectObjects; }

 private:
  QString FProjectGUID;
  TItems FProjectObjects;
};

// An item with that key exists already in its project; the cache keeps the existing one.
inline constexpr quint16 QX_ObjectRegistryDuplicateItem = 30720;

// The cache. Keys compare exactly (letter case counts). Items handed out stay valid until
// the next delete of that object or project.
class TGClass_ObjectRegistry : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectRegistry, TG_Quarlo)
 public:
  // The item key of an object: the project id followed by the number in decimal.
  static QString ItemKey(const QString& AProjectID, qint32 AObjectID);

  TObjectLOCRegistryItem* FindObjectLOCRegistryItem(const QString& AProjectGUID, const QString& AProjectID,
                                                    qint32 AObjectID) const;
  // Characters 1 to 6 of the INVID are the project id, 7 to 10 the object number; none when
  // those are no number.
  TObjectLOCRegistryItem* FindObjectLOCRegistryItem(const QString& AProjectGUID, const QString& AINVID) const;
  // A new item of the record's project (created when missing); a key that exists already
  // raises QX_ObjectRegistryDuplicateItem and keeps the cached item.
  TObjectLOCRegistryItem* AddObjectLOCRegistryItem(TObjectLOCRegistry ALOCRegistry);
  // Removes the item; a project left without items is removed too.
  void DeleteLOCRegistryItem(const QString& AProjectGUID, const QString& AProjectID, qint32 AObjectID);
  bool HasProject(const QString& AProjectGUID) const;
  void DeleteProject(const QString& AProjectGUID);
  // The number of cached projects.
  int ProjectCount() const { return FSearcher ? int(FSearcher->size()) : 0; }

  void InitRuntime() override;
  void FreeRuntime() override;

 protected:
  TGClass_ObjectRegistry() = default;

 private:
  using TSearcher = std::unordered_map<QString, std::unique_ptr<TObjectLOCRegistryProject>>;
  TObjectLOCRegistryProject* Project(const QString& AProjectGUID) const;
  std::unique_ptr<TSearcher> FSearcher;
};
