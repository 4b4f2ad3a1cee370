#pragma once
// The objects cache of graphics, reports and calculations: loaded location objects, each
// wrapped with quick access to what graphics ask for most, and the sharing of their
// object-type definitions through the nearest owner that keeps a definitions cache
// (IQuarloObjectTypeDefinitionsCache). User-interface thread only.

#include <QHash>
#include <QString>
#include <functional>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objecttypes/TG_ObjectTypeDefinitionsCache.h"
#include "objecttypes/TG_ObjectTypeServices.h"

class TGClass_Database;
class TGClass_ObjectTypeDefinitions;
class TGClass_ProjectParams;
class TGClass_QuarloObject;

// Loads an object's stored data from the database (the object data access): project and
// object number, the tables to load (none: all) and to skip, whether parameter views are
// removed, the unit system. Raises when loading fails.
struct TQuarloObjectLoadRequest {
  QString ProjectID;
  qint32 ObjectID = 0;
  TLTO_TabSet LoadTables, SkipTables;
  bool RemoveParameterViews = false;
  QString UnitSystem;
};
using TQuarloObjectLoader =
    std::function<void(TGClass_Database& ADatabase, TGClass_QuarloObject& AObject, const TQuarloObjectLoadRequest&)>;
// A loader in place of the object data access (a test's double); an empty one restores it.
void SetQuarloObjectLoader(TQuarloObjectLoader ALoader);

class TGClass_LoadedQuarloObject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LoadedQuarloObject, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1002;
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 97; }
  qint32 GetLanguageID() override;

  QString ObjectDescriptor() const;
  double Elevation() const;
  QString ObjectINVID() const;
  QString ObjectPrjID() const;
  TGClass_ObjectTypeDefinitions* QuarloObjectDefinitions() const;
  // The general-data value of the field prefixed with the descriptor and ":"; false without
  // an object or for an empty value.
  bool BuildLinkIdent(const QString& AFieldName, QString& AIdent) const;

  bool LinkFounded() const { return FLinkFounded; }
  void SetLinkFounded(bool AValue) { FLinkFounded = AValue; }
  // The wrapped object; owned while HoldQuarloObjectInstance is true.
  TGClass_QuarloObject* LoadedObject = nullptr;
  bool HoldQuarloObjectInstance = true;

 protected:
  TGClass_LoadedQuarloObject() = default;

 private:
  bool FLinkFounded = false;
};

class TGClass_LoadedQuarloObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LoadedQuarloObjects, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_LoadedQuarloObject))
 public:
  static constexpr quint16 ClassID = 1003;
  void InitRuntime() override;
  void FreeRuntime() override;

  QList<TGClass_LoadedQuarloObject*> Objects() const;
  // By project identifier (characters 1 to 6) and object number (7 to 10); none for a
  // missing, invalid or zero number.
  TGClass_LoadedQuarloObject* FindLQuarloObject(const QString& SVObjectID) const;
  // The first item whose object has that project identifier (exactly) and number.
  TGClass_LoadedQuarloObject* FindLQuarloObject(const QString& PRJID, qint64 LOCID) const;
  void RemoveQuarloObject(const QString& PRJID, qint64 LOCID);
  // The link idents of the items not yet paired; the first item of an ident wins.
  void BuildIdentDictionary(const QString& AFieldName);
  const QHash<QString, TGClass_LoadedQuarloObject*>& IdentDictionary() const { return FIdentDictionary; }
  // Each wrapped object's definitions-cache GUID, as they come.
  void GetObjectTypeDefinitionsGUIDs(TStrings& AList) const;

 protected:
  TGClass_LoadedQuarloObjects() = default;

 private:
  QHash<QString, TGClass_LoadedQuarloObject*> FIdentDictionary;
};

class TGClass_QuarloObjectsCache : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloObjectsCache, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QuarloObjects, TGClass_LoadedQuarloObjects),
                    (Child, 2, ObjectTypeDefinitionsCache, TGClass_ObjectTypeDefinitionsCache))
 public:
  static constexpr quint16 ClassID = 1450;

  TGClass_LoadedQuarloObjects* GetQuarloObjects() const { return QuarloObjects(); }
  TGClass_ObjectTypeDefinitionsCache* GetObjectTypeDefinitionsCache() const { return ObjectTypeDefinitionsCache(); }

  // Frees every loaded object (and the objects it holds) and the own definitions cache; the
  // owner's shared definitions cache is emptied too.
  void ClearCache();
  // Loads the object for a graphic (data-sequence data skipped, parameter views removed) and
  // adds it; a failure frees the object and is passed on.
  TGClass_LoadedQuarloObject* LoadQuarloObjectToGraphic(TG_Quarlo* AParentGraphic, TGClass_Database& ADatabase,
                                                         const TGClass_ProjectParams& AProjectParams, qint32 AObjectID,
                                                         const QString& AUnitSystem);
  // Adds the object with its project information and class data prepared for drawing, its
  // definitions shared. The item owns the object.
  TGClass_LoadedQuarloObject* AddLoadedGraphicQuarloObject(TGClass_Database& ADatabase, TGClass_QuarloObject* AQuarloObject,
                                                           const QString& AUnitSystem);
  TGClass_LoadedQuarloObject* AddObjectFrameEmbeddedQuarloObject(TGClass_QuarloObject* AQuarloObject);
  TGClass_LoadedQuarloObject* AddRuntimeFrameQuarloObject(TGClass_QuarloObject* AQuarloObject);
  // With Option_UseDefinitionsCache the definitions are shared with this cache as holder.
  TGClass_LoadedQuarloObject* AddDatabaseQuarloObject(TGClass_QuarloObject* AQuarloObject,
                                                      TObjectTypeDefinitionsCacheOptions ACacheOptions);
  void CacheFrameEmbeddedObjectTypeDefinitions(TGClass_QuarloObject& AQuarloObject);
  // The cached object of that object identifier, else loaded once and kept (owned by the
  // cache); nullptr for an identifier without a number.
  TGClass_QuarloObject* FormelQuarloObjectNeeded(TGClass_Database& Database, const QString& SVObjectID,
                                                 const TLTO_TabSet& LoadTabs);

 protected:
  TGClass_QuarloObjectsCache() = default;

 private:
  TGClass_LoadedQuarloObject* Wrap(TGClass_QuarloObject* AQuarloObject);
  IQuarloObjectTypeDefinitionsCache* OwnerDefinitionsCache() const;
  void CacheObjectTypeDefinitions(TGClass_QuarloObject& AQuarloObject, TG_Quarlo* AHolder,
                                  TObjectTypeDefinitionsCacheOptions ACacheOptions);
};
