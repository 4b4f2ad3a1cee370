#pragma once
// The comparison of stored objects (locations) of a destination database with objects of a
// source database: the two object lists, their pairing by key fields or by hand, and the
// compare tree of the places where a pair differs (general data and layer data tables).
// Destination and source may be the same database. User-interface thread only.
//
// The lists are filled from navigation nodes seen through the narrow IQuarloCompareNode (an
// object node or an object-query node of a database); objects are read through
// TCompareDataAccess, the object data access unless a test puts its own in place.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "exchange/conversion/TG_QuarloCompareElements.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeServices.h"

class TGClass_Database;
class TGClass_LoadedQuarloObject;
class TGClass_QuarloObject;
class TGClass_Record;
class TGClass_Table;
class TGClass_TableStructure;
enum TQuarloFieldType : quint8;

// One pair of things to compare: objects, records, layer versions or ground descriptions.
// The sides are not owned.
struct TCollectionSyncItem {
  QString FCompareIdent;
  QString FDisplayName;
  TG_Quarlo* FDestinationItem = nullptr;
  TG_Quarlo* FSourceItem = nullptr;
  double FRealSortValue = 0;
};

// NaN sorts first; values within max(1e-12, 1e-12 x the smaller magnitude) are equal.
class TCollectionSyncItemComparer {
 public:
  int Compare(const TCollectionSyncItem* ALeft, const TCollectionSyncItem* ARight) const;
};

class TCollectionSyncItems : public TQuarloObjectCollectionBase<TCollectionSyncItem> {
 public:
  TCollectionSyncItem* Append(const QString& ACompareIdent, const QString& ADisplayName, TG_Quarlo* ADestination,
                              TG_Quarlo* ASource, double ASortValue = 0);
  void ReSort();
  // Every item has both sides (True for an empty list).
  bool SameItemCount() const;
  // The first item with exactly that ident; nullptr when none.
  TCollectionSyncItem* FindItemByCompareIdent(const QString& ACompareIdent) const;
};

// One part of a record key.
struct TCompareItem {
  qint32 FFieldIndex = -1;
  TQuarloFieldType FFieldType;
};
using TCompareItems = QList<TCompareItem>;

enum TAddObjectsTarget : quint8 { aot_Destination, aot_Source };

// What the comparison needs of a navigation node: its database, its kind, and the object it
// stands for or the results of its executed query.
enum TCompareNodeKind : quint8 { cnk_Other, cnk_Object, cnk_ObjectQuery };
struct TCompareQueryObject {
  QString VisName;
  QString PRJID;
  qint32 LocationID = 0;
};
class IQuarloCompareNode {
 public:
  virtual ~IQuarloCompareNode() = default;
  virtual TGClass_Database* GetDatabase() const = 0;
  virtual TCompareNodeKind CompareNodeKind() const = 0;
  // An object node: its name, project and object number.
  virtual QString NodeName() const = 0;
  virtual QString PRJ_ID() const = 0;
  virtual qint32 LOC_ID() const = 0;
  // An object-query node: whether its query is there and executed, and its result objects.
  virtual bool QueryExecuted() const = 0;
  virtual QList<TCompareQueryObject> QueryObjects() const = 0;
};

// How objects are read: the object type of a stored object and the loading of one with the
// given table types. The defaults use the database's object registry and the object data
// access.
struct TCompareDataAccess {
  std::function<QString(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID)> ObjectType;
  std::function<void(TGClass_Database& ADatabase, TGClass_DBData_Object& AAccess, TGClass_QuarloObject& AObject,
                     const QString& AProjectID, qint32 AObjectID, const TLTO_TabSet& ATables)>
      Load;
  // Saves the destination object (one transaction, the object data access's save).
  std::function<void(TGClass_Database& ADatabase, TGClass_DBData_Object& AAccess, TGClass_QuarloObject& AObject)>
      Save;
};

// What an update would write: one line per record and field, "table: record id: field:
// old -> new", "table: record id: added" or "table: record id: deleted", in table order.
struct TCompareDryRun {
  QStringList Lines;
};
// Replaces the data access (a test's double); an empty member keeps the default.
void SetCompareDataAccess(TCompareDataAccess AAccess);
const TCompareDataAccess& CompareDataAccess();

// Record keys and the fields never compared.
TCompareItems BuildRecordKeyItems(const TGClass_TableStructure& AStructure, bool ASubLayerMode);
QString BuildRecordKey(const TGClass_Record& ARecord, const TCompareItems& AKeyItems);
// -1 unless the table type is 2 or 19; else "DEPTHTO" (with components) or "DEPTH".
int GetDepthFieldIndex(const TGClass_TableStructure& AStructure);
QString BuildDepthTextMacro(const TGClass_TableStructure& AStructure);
QList<int> BuildExcludedFields(const TGClass_TableStructure& AStructure, bool ASubLayerMode);
bool SameRecordValues(const TGClass_Record* ARecordA, const TGClass_Record* ARecordB,
                      const TGClass_TableStructure& AStructure, const QList<int>& AExcluded);
// Pairs the records of the two tables (destination records in order, each with the first
// unmarked source record of the same key; then the source records left) into APairs.
void PairRecords(TGClass_Table& ADestination, TGClass_Table& ASource, const TCompareItems& AKeyItems,
                 const QString& ATextMacro, int ADepthField, TCollectionSyncItems& APairs);
// Without a pair list it stops at the first difference.
bool CompareTableRecords(TGClass_Table& ADestination, TGClass_Table& ASource, bool ASubLayerMode,
                         const QString& ATextMacro, TCollectionSyncItems* APairs);
// A layer table with components: main layers (counter 0) pair by "DEPTHTO", the components
// of each main-layer pair by "LAYERCNTR". With an element the record elements are built below
// it (main layers, and their sub-layers below them); without one only equality is answered.
bool CompareLayerTables(TGClass_QuarloObject& ADestObject, TGClass_QuarloObject& ASourceObject,
                        TGClass_Table& ADestination, TGClass_Table& ASource, TGClass_QuarloCompareElement* AElement);
TGClass_QuarloCompareElementRecord* AddRecordElement(const TCollectionSyncItem& APair,
                                                     const TGClass_TableStructure& AStructure,
                                                     const QList<int>& AExcluded, TGClass_QuarloCompareElement* AParent);

class TGClass_QuarloCompareProcessing : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCompareProcessing, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, CompareObjects, TGClass_QuarloCompareObjects))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;

  TGClass_Database* DestinationDatabase() const { return FDestinationDatabase; }
  void SetDestinationDatabase(TGClass_Database* Value) { FDestinationDatabase = Value; }
  TGClass_Database* SourceDatabase() const { return FSourceDatabase; }
  void SetSourceDatabase(TGClass_Database* Value) { FSourceDatabase = Value; }
  TGClass_DBData_Object* DestinationDBData_Object() const { return FDestinationDBData_Object.get(); }
  TGClass_DBData_Object* SourceDBData_Object() const { return FSourceDBData_Object.get(); }
  const QStringList& LoadObjectsMessages() const { return FLoadObjectsMessages; }
  TCollectionSyncItems& SyncObjects() { return *FSyncObjects; }
  // The loaded objects of one side's list, in order.
  QList<TGClass_LoadedQuarloObject*> ListObjects(TAddObjectsTarget ATarget) const;

  void AddObjectsFromQOM(const IQuarloCompareNode& AQOMElementar, TAddObjectsTarget ATarget);
  // Removes the given objects of one side's list (those the list view has selected); an
  // emptied list clears the side's cache and database. Pairs holding them are dropped too.
  void RemoveSelectedQOMObjects(TAddObjectsTarget ATarget, const QList<TGClass_LoadedQuarloObject*>& ASelected);
  // Pairs by "QUARLOGUID" (only between two databases), "BID", "LONGNAME", "SHORTNAME".
  // Once paired, a destination object leaves the pass (it is never paired twice).
  bool AutoConnectObjects();
  TCollectionSyncItem* ManualConnectObjects(TGClass_LoadedQuarloObject* ADestinationLoadedObject,
                                            TGClass_LoadedQuarloObject* ASourceLoadedObject);
  // Rebuilds the compare tree from all pairs; a cancel keeps the compare objects done.
  void AddCompareObjects();
  void AddCompareObject(const QString& ADestinationObjectName, TGClass_QuarloObject& ADestinationObject,
                        const QString& ASourceObjectName, TGClass_QuarloObject& ASourceObject);

  // The details of an element: the record elements of a table, the value elements of a
  // record. The element itself; nullptr for other elements.
  TG_Quarlo* PrepareElementDetails(TGClass_QuarloCompareObject* AQuarloCompareObject,
                                   TGClass_QuarloCompareElement* AQuarloCompareElement);
  void CloseRecordCompareView(TGClass_QuarloCompareElementRecord* AQuarloCompareRecord);
  // Frees the objects and compare results of an open class detail view.
  void CloseClassCompareView() { ClearClassDetails(); }
  TGClass_QuarloCompareResult* CompareDestinationClass() const { return FCompareDestinationClass.get(); }
  TGClass_QuarloCompareResult* CompareSourceClass() const { return FCompareSourceClass.get(); }
  // Applies the listed elements' actions to a fresh copy of the destination object and saves
  // it in one transaction. A failure or a cancel saves nothing and leaves every element of
  // the compare object with the state, action and record ids it had. With ADryRun nothing
  // is saved either: the lines list what the save would write, and the elements stay.
  void UpdateCompareObject(TGClass_QuarloCompareObject* AQuarloCompareObject,
                           const TQuarloCompareElementList& AUpdateElements, TCompareDryRun* ADryRun = nullptr);
  void UpdateCompareElement(TGClass_QuarloCompareElement* ACompareElement);
  void AfterUpdateRecords(TGClass_QuarloCompareElementTable* AQuarloCompareTable);

 protected:
  TGClass_QuarloCompareProcessing() = default;

 private:
  void AddListObject(TAddObjectsTarget ATarget, const QString& AName, const QString& AProjectID, qint32 AObjectID);
  // The objects of both lists by project and object id, taken from the lists at the start of
  // each adding pass and kept up to date by the pass (look-ups by key instead of list walks).
  void IndexListedObjects();
  // What an adding pass found for an object type: its name and why it is refused (none, not
  // supported, other definitions). Asked once per type and pass.
  struct TTypeCheck {
    QString TypeName;
    quint16 Refusal = 0;
  };
  void CompareGeneralData(TGClass_QuarloObject& ADest, TGClass_QuarloObject& ASource, TGClass_QuarloCompareObject& AObj);
  void BuildLayerDataElements(TGClass_QuarloObject& ADest, TGClass_QuarloObject& ASource,
                              TGClass_QuarloCompareObject& AObj);
  TGClass_QuarloCompareElementTable* CompareTableElement(TGClass_QuarloObject& ADest, TGClass_QuarloObject& ASource,
                                                         const QString& AKey, qint16 ATableType,
                                                         TGClass_QuarloCompareElement* AParent);
  struct TPair {
    TQuarloPtr<TGClass_QuarloObject> Dest, Source;
  };
  // The two objects of a compare object with those table types; with a table element only
  // its table on each side (and only the record of its load record id, when not 0).
  TPair LoadComparePair(TGClass_QuarloCompareObject& AObj, TLTO_TabSet ATables,
                        const TGClass_QuarloCompareElementTable* ARestrictTo = nullptr);
  void FindOrCreateTables(TGClass_QuarloCompareElementTable& AElement, TPair& APair, TGClass_Table*& ADest,
                          TGClass_Table*& ASource);
  void FindRecordPair(TGClass_QuarloCompareElementRecord& AElement, TPair& APair, TGClass_Table& ADestTable,
                      TGClass_Table& ASourceTable, TCompareElementAction AAction, TGClass_Record*& ADest,
                      TGClass_Record*& ASource);
  void FillRecordValueElements(TGClass_QuarloCompareElementRecord& AElement, TGClass_Table& ATable,
                               TGClass_Record* ADest, TGClass_Record* ASource);
  void UpdateRecordValues(TGClass_QuarloCompareElementRecord& AElement, TGClass_Table& ATable, TGClass_Record* ADest,
                          TGClass_Record* ASource);
  void UpdateRecordElement(TGClass_QuarloCompareElementRecord& AElement, TPair& APair);
  // Records of layer-description versions: a version the destination lacks is added from the
  // source first (its master record with a new version number), a deleted master record
  // empties its version table, a sub-layer's missing main layer is copied first. True when
  // the element needs no further update.
  bool PrepareLayerVersionUpdate(TGClass_QuarloCompareElementRecord& AElement, TPair& APair);
  void UpdateGeneralData(TGClass_QuarloCompareElementRecord& AElement, TPair& APair);
  void UpdateTableElement(TGClass_QuarloCompareElementTable& AElement, TPair& APair);
  void UpdateClassElement(TGClass_QuarloCompareElementClass& AElement, TPair& APair);
  // The two ground descriptions of a class element's table (internal errors H and I).
  void LoadClassDataPair(TGClass_QuarloCompareElementClass& AElement, TPair& APair, TG_Quarlo*& ADest,
                         TG_Quarlo*& ASource);
  void ClearClassDetails();
  void LoadObject(TAddObjectsTarget ATarget, TGClass_QuarloObject& AObject, const QString& AProjectID,
                  qint32 AObjectID, const TLTO_TabSet& ATables);

  TGClass_Database* FDestinationDatabase = nullptr;
  TGClass_Database* FSourceDatabase = nullptr;
  TQuarloPtr<TGClass_DBData_Object> FDestinationDBData_Object;
  TQuarloPtr<TGClass_DBData_Object> FSourceDBData_Object;
  QStringList FLoadObjectsMessages;
  QSet<QString> FListedDestination, FListedSource;
  QHash<QString, TTypeCheck> FTypeChecks;
  // Within AddCompareObjects: the general data's comparison table, its structure built once
  // for the shared definitions (by their cache GUID) and the type of the destination objects.
  struct TGeneralDataTable {
    QString Key;
    TQuarloPtr<TGClass_Table> Table;
    QList<int> Excluded;
  };
  std::unique_ptr<TGeneralDataTable> FGeneralDataTable;
  std::unique_ptr<TCollectionSyncItems> FSyncObjects;
  QList<TGClass_QuarloCompareElement*> FFreeAfterSave;  // children of updated tables
  TQuarloPtr<TGClass_QuarloObject> FDetailDestinationQuarloClass, FDetailSourceQuarloClass;
  TQuarloPtr<TGClass_QuarloCompareResult> FCompareDestinationClass, FCompareSourceClass;
};
