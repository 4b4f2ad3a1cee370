#pragma once
// The object data access of a project database: loads one location object with all or some
// of its tables, the data-sequence values stored as blobs, the class data stored as blobs
// and the geometry rows, and keeps a shared cache of object-type definitions for the objects
// it hands out. Holds no per-object state; one instance can serve several databases.
// User-interface thread only.

#include <QString>
#include <QStringList>
#include <functional>

#include "database/QXO_CORE.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objects/Quarlo.ObjectLoadSave.h"
#include "objecttypes/TG_ObjectTypeDefinitionsCache.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "tables/TG_Interfaces.h"

class TGClass_Database;
class TGClass_ProjectParams;
class TQXODatabase;
class TGClass_QuarloObject;
class TGClass_QuarloObjectsCache;
class TGClass_TableStructure;
class TGClass_Table;
class TGClass_Record;
class TGClass_FieldDefs;
class TGClass_ProjectParams;

// Load options (bits).
enum TObjectLoadOptionBit : quint8 {
  oblopt_bit_LockMeasurementPoints = 0,
  oblopt_bit_LoadTabsDictionaries = 1,
  oblopt_bit_RemoveParameterViews = 2,
  oblopt_bit_NoRegisterDictionaries = 3,
  oblopt_bit_WithoutGeneralDataDefaults = 4,
};
using TObjectLoadOptionSet = quint8;

inline constexpr quint16 QX_LoadObject = 2364;         // Load object
inline constexpr quint16 QX_DataSequences = 2171;      // Data sequences
inline constexpr quint16 QX_ObjectCouldNotOpen = 2014;  // The object could not be opened.
inline constexpr quint16 QX_UnitSystemUnknown = 8713;  // Unknown unit system %s. ...
inline constexpr quint16 QX_ObjectTypeNotDefined = 1928;  // The object type %s is not defined in the system.

class TGClass_DBData_Object : public TG_Quarlo, public IQuarloObjectTypeDefinitionsCache {
  QUARLO_CLASS(TGClass_DBData_Object, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1340;
  void InitRuntime() override;
  void FreeRuntime() override;

  // IQuarloObjectTypeDefinitionsCache: forwards to the own cache (nothing without one).
  void ClearObjectTypeDefinitionsCache() override;
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(TGClass_ObjectTypeDefinitions* ASourceDefinition,
                                                                   quint8 ACacheOptions, QString& AResultGUID) override;
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) override;

  // Creates the definitions cache and the objects cache (run-time children).
  void InitQuarloObjectsCache();
  TGClass_QuarloObjectsCache* QuarloObjectsCache() const { return FQuarloObjectsCache.get(); }
  TGClass_ObjectTypeDefinitionsCache* ObjectTypeDefinitionsCache() const { return FObjectTypeDefinitionsCache.get(); }

  // Fills AQuarloObject (new and empty, created for ADatabase) with the stored object: only
  // the table types of ALoadTabs (empty: all), none of ASkipTabs. Any failure is raised
  // with the detail line "The object could not be opened."; the caller frees the object.
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const QString& AProjectID,
                       qint32 AObjectID, const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs,
                       TObjectLoadOptionSet AObjectLoadOptions, const QString& AUnitSystem);
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const QString& AProjectID,
                       qint32 AObjectID, const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs);
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const QString& AProjectID,
                       qint32 AObjectID);
  // Loads the data-sequence values of an object loaded without them, once.
  void OBJECT_CheckLoadDataSeqData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject);

  // Reads the general data of a loaded object again: for each general-data table the object
  // holds with a first record, the values of the first stored row go into that record.
  void OBJECT_RefreshGeneralDataFromDatabase(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject);

  // Reads the object's tables of pool APool ("LOC_" or "DEF_"); true when a table had rows.
  bool OBJECT_ReadTables(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const TLTO_TabSet& ALoadTabs,
                         const TLTO_TabSet& ASkipTabs, const QString& APool);

  // --- copying objects and projects (TG_DBData_ObjectCopy.cpp, TG_DBData_ProjectCopy.cpp)
  // The options of a copy (the bits of project/TG_Database.h: ObjectOption_UseObjectID ...).
  using TAddObjectOptions = quint32;
  // What the copies reach of other parts of the system: each does nothing until one is
  // installed (process-wide, not owned; nullptr: none).
  // The stored documents of an object or a project copied between databases.
  class IObjectDocumentsCopy {
   public:
    virtual ~IObjectDocumentsCopy() = default;
    // ASourceObjectID -1 with ADestinationObjectID -1: the documents of the whole project.
    virtual void DOCUMENTS_CopyADCs(TGClass_Database& ASource, TGClass_Database& ADestination,
                                    const QString& ASourceProjectID, const QString& ADestinationProjectID,
                                    qint32 ASourceObjectID, qint32 ADestinationObjectID, TAddObjectOptions AOptions) = 0;
  };
  // The stored project definitions (queries and groups) of a project: the database's own
  // (TStoredDefinitions) unless a test installs a double.
  class IProjectDefinitionsCopy {
   public:
    virtual ~IProjectDefinitionsCopy() = default;
    // The definitions of the scope (a project id) that meet the condition (empty: all).
    virtual QStringList QUERY_LoadInfo(TGClass_Database& ADatabase, const QString& AScope,
                                       const QString& ACondition) = 0;
    virtual void QUERY_CopyDEFs(TGClass_Database& ASource, const QStringList& AItems, TGClass_Database& ADestination,
                                const QString& ASourceProjectID, const QString& ADestinationProjectID) = 0;
  };
  // The measurement data of objects and projects.
  class IObjectMeasurementsCopy {
   public:
    virtual ~IObjectMeasurementsCopy() = default;
    virtual void COMPLEX_CopyObjectMeasurements(TGClass_Database& ASource, TGClass_Database& ADestination,
                                                const QString& AObjectType, const QString& ASourceProjectID,
                                                const QString& ADestinationProjectID, qint32 ASourceObjectID,
                                                qint32 ADestinationObjectID, const QStringList& ASourceObjectTypes,
                                                TAddObjectOptions AOptions) = 0;
    // Every measurement of the project; runs inside the deletion's transaction.
    virtual void DeleteProject(TGClass_Database& ADatabase, const QString& AProjectID) = 0;
  };
  // The location defaults of an object type in a project.
  class IObjectLocationDefaults {
   public:
    virtual ~IObjectLocationDefaults() = default;
    // The stored defaults of the type in the project into AObject (new, of that database).
    virtual void LOCDEF_LoadDefaults(TGClass_Database& ADatabase, const QString& AObjectType,
                                     const QString& AProjectID, TGClass_QuarloObject& AObject) = 0;
    virtual void LOCDEF_SetDefaults(TGClass_Database& ADatabase, TGClass_QuarloObject& AObject,
                                    const QString& AProjectID, bool AWithStore) = 0;
  };
  static void SetObjectDocumentsCopy(IObjectDocumentsCopy* ADocuments);
  static void SetProjectDefinitionsCopy(IProjectDefinitionsCopy* ADefinitions);
  static void SetObjectMeasurementsCopy(IObjectMeasurementsCopy* AMeasurements);
  static void SetObjectLocationDefaults(IObjectLocationDefaults* ADefaults);
  static IObjectDocumentsCopy* ObjectDocumentsCopy();
  static IProjectDefinitionsCopy* ProjectDefinitionsCopy();
  static IObjectMeasurementsCopy* ObjectMeasurementsCopy();
  static IObjectLocationDefaults* ObjectLocationDefaults();

  // Stores the loaded object under the project AProjectID of ADestination (which may change
  // to another id of the same project when AObjectID is below 1 and a free number is taken):
  // renumbered, links rewritten (or removed with ObjectOption_RemoveLink), formulas
  // calculated, registry row and every table written. A write-protected project fails with
  // 2011. A failure after the registry row removes what was stored of the object and is
  // raised with 2035 and the object's long name; an object already stored under that number
  // is never removed.
  void OBJECT_AddToProject(TGClass_Database& ADestination, TGClass_QuarloObject& AQuarloObject, QString& AProjectID,
                           qint32 AObjectID, TAddObjectOptions AOptions,
                           TFormulaCalculationOptions AFormulaCalculationOptions);
  // Copies the loaded object into the project of ADestination in one transaction (the table
  // check before it) with its documents and measurements when ASource is given; keeps the
  // object's number with ObjectOption_UseObjectID. A failure leaves nothing in ADestination
  // and is raised with 2013 and the object's class name. The result: the project id the
  // object was stored under.
  QString OBJECT_Add(TGClass_Database* ASource, TGClass_Database& ADestination, TGClass_QuarloObject& AQuarloObject,
                     const QString& ADestinationProjectID, TAddObjectOptions AOptions,
                     TFormulaCalculationOptions AFormulaCalculationOptions, const QStringList& SourceObjectTypes);

  // Copies the objects (result objects of the geotechnical module left out), then, unless
  // cancelled, the location defaults of AObjectTypes, the project definitions and the
  // documents of a project into another project of the same or another database. Copies
  // within one database get new GUIDs, into another they keep them. The first object that
  // fails ends the copy; the objects copied before stay.
  void PROJECT_Copy(TGClass_Database& ASource, TGClass_Database& ADestination, const QString& ASourceProjectID,
                    const QString& ADestinationProjectID, const QStringList& AObjectTypes,
                    const QStringList& ARemoveLayerVersions, TAddObjectOptions AOptions);
  // A new project in ADestination with the parameters of SourceProject and a copy of its
  // data (its measurement data types too with MeasurementOption_HandleMeasurements).
  void PROJECT_CopyToSendData(TGClass_Database& ASource, TGClass_Database& ADestination,
                              class TGClass_DatabaseProject& SourceProject, TAddObjectOptions AOptions);
  // Removes the project with all its data: its LOCPRMGR row, group memberships,
  // measurements, the rows of every object table (history and definition tables too), its
  // definitions, registries and documents, in one transaction. A failure leaves the project
  // as it was (LOCPRMGR row included) and is raised with 2032, its id and name.
  void PROJECT_Delete(TGClass_Database& ADatabase, const TGClass_ProjectParams& ProjectParams);

 protected:
  void PROJECT_CopyObjects(TGClass_Database& ASource, TGClass_Database& ADestination, const QString& ASourceProjectID,
                           const QString& ADestinationProjectID, const QStringList& AObjectTypes,
                           TAddObjectOptions AOptions);
  void PROJECT_CopyDefaults(TGClass_Database& ASource, TGClass_Database& ADestination, const QString& ASourceProjectID,
                            const QString& ADestinationProjectID, const QStringList& AObjectTypes);
  void PROJECT_CopyDefinitions(TGClass_Database& ASource, TGClass_Database& ADestination,
                               const QString& ASourceProjectID, const QString& ADestinationProjectID);
  // The delete commands of the project's rows in every table that exists.
  void PROJECT_DeleteTableRows(TGClass_Database& ADatabase, const TGClass_ProjectParams& ProjectParams);

 public:
  // --- end of copying objects and projects

  // --- new objects and the table writer (TG_DBData_ObjectWrite.cpp)
  // Creates a new object of the type in the project AProjectID (which may change to another or
  // a new id of the same project) and returns its number. The whole creation (number,
  // registry row, first save, geometry rows) is one transaction: a failure leaves nothing
  // stored and is raised with "The object could not be created.". A write-protected project
  // fails with 2011 before any row.
  qint32 OBJECT_New(TGClass_Database& ADatabase, const QString& AObjectTypeDesc, QString& AProjectID, bool AWithLink,
                    const QString& AInv, const QString& AInvT, bool ADoInitialInsert);
  qint32 OBJECT_New(TGClass_Database& ADatabase, const QString& AObjectTypeDesc, QString& AProjectID);
  // As OBJECT_New on a copy of AProjectID.
  qint32 OBJECT_NewToProject(TGClass_Database& ADatabase, const QString& AObjectTypeDesc, const QString& AProjectID);
  // Saves the changed tables of the object in one transaction (the table check before it);
  // a failure leaves the stored object as it was and is raised with "The object could not be
  // saved.". With slo_CalcUpdateFlags an unchanged object writes nothing. Called inside a
  // transaction of the caller, the save joins it; the caller then checks the object type's
  // tables (OBJECTTYPE_CheckObjectTypeLOCTables) before its transaction begins.
  void OBJECT_SaveData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, TPJO_SaveLOCOptions ASaveOptions);
  // Inserts, updates or deletes the object's registry row.
  void OBJECT_LOCREGCmd(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, TExeCmdAction ACmdAction);
  // Writes one record of one loaded table (not for tables that are replaced as a whole).
  void OBJECT_RecordAction(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, TGClass_Table& ATable,
                           TGClass_Record& ARecord, TExeCmdAction ACmdAction, const QString& APool);
  // One empty row (RECID 1) in every geometry table of the object's type.
  void OBJECT_InsertGeometryRows(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const QString& APool);
  // Writes the changed tables of the object to the tables of APool ("LOC_" or "DEF_"): the
  // table types of AFilter (empty: all).
  void OBJECT_WriteTables(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const TLTO_TabSet& AFilter,
                          TPJO_SaveLOCOptions ASaveOptions, const QString& APool);

  // The commands of object tables. Field 0 is LOCID (the literal object number), field 1
  // RECID (":P1"), data fields follow; PRJ_ID is a literal; blob fields are left out. AKind:
  // 0 insert, 1 update, 2 delete (of ARecordID). An update above 127 fields is split on
  // Microsoft Access (AAccessSplit). ALastField -1: the last field. The first command added.
  static TQXO_DF_ExecuteCommand* OBJECT_BuildTableCommand(const TQXODatabase& ALink, int AKind,
                                                          TQXO_DF_ExecuteCommandSet& ASet, const QString& ATableName,
                                                          const QString& AProjectID, qint32 AObjectID,
                                                          qint32 ARecordID, const TGClass_FieldDefs& AFieldDefs,
                                                          bool AAccessSplit, int ALastField);
  // The command(s) of one record with the record attached (a delete gets none).
  static void OBJECT_AddRecordCommand(const TQXODatabase& ALink, int AKind, TQXO_DF_ExecuteCommandSet& ASet,
                                      const QString& ATableName, const QString& AProjectID, qint32 AObjectID,
                                      const TGClass_Record& ARecord, const TGClass_FieldDefs& AFieldDefs,
                                      bool AAccessSplit, int ALastField);
  // Deletes of removed records, one update of the changed and one insert of the new ones.
  void OBJECT_AddTableChangeCommands(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID,
                                     const QString& ATableName, const TGClass_Table& ATable,
                                     const TGClass_FieldDefs& AFieldDefs, TQXO_DF_ExecuteCommandSet& ASet,
                                     int ALastField);
  // Deletes the object's rows of the table and inserts the records, 500 per execution.
  void OBJECT_ReplaceTableContent(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID,
                                  const QString& ATableName, const TGClass_Table& ATable,
                                  const TGClass_FieldDefs& AFieldDefs, int ALastField);

  // --- object maintenance (TG_DBData_ObjectMaintain.cpp): each loads the object, changes one
  // aspect and saves it again (or reads one value); the object is freed in every case.
  // Replaces general-data fields ("NAME=value" lines; a line without "=" changes nothing)
  // and saves with history when a value changed.
  void OBJECT_ReplaceObjectGeneralData(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID,
                                       const QStringList& AReplaces);
  // The project information of the extended project manager into the project's "Q1BORLOG"
  // objects: name, author, and report number, title, client and geographic zone where the
  // enhanced parameters hold them.
  void OBJECT_ReplaceBRASKEGeneralData(TGClass_Database& ADatabase, const TGClass_ProjectParams& AProjectParams);
  // Recalculates the formulas and saves what changed.
  void OBJECT_CalculateFormulas(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID);
  // Writes the data-sequence values of the value table into the header blobs.
  void OBJECT_ConvertSndToBlob(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID);
  // Regenerates the geological description of the ground-description class data.
  void OBJECT_CalculateGeolDesc(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID,
                                bool AOverwriteUser);
  // The general-data field "QUARLOGUID" (empty when missing).
  QString OBJECT_GetGUID(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID);

  // Test seam: called inside the creation's transaction once a number was taken for the
  // new object and before its registry row is written (a second writer can take it there).
  std::function<void(const TGClass_QuarloObject& ANewObject)> OnObjectIDTaken;
  // Test seam: called inside the save's transaction once the first history number of a
  // history table (physical name with prefix) was taken, before its rows are inserted.
  std::function<void(const QString& AHistoryTable, qint32 AFirstID)> OnHistoryIDTaken;
  // The dictionaries the last OBJECT_WriteTables collected for the refresh.
  const QStringList& LastCollectedDictionaries() const { return FCollectedDictionaries; }
  // --- end of new objects and the table writer

  // --- location defaults and BISBAY layers (TG_DBData_ObjectDefaults.cpp)
  // The defaults of a project are the general data of the pseudo object 9999 in the "DEF_"
  // tables; they become the fields' default values (Field_Def) in the database's definitions.
  static constexpr qint32 DefaultsObjectID = 9999;
  // Initialises QuarloObject (new, for ADatabase) as the defaults object of AProjectID and
  // reads its general data from the "DEF_" tables; true when a row was found. Any error
  // answers false.
  bool LOCDEF_LoadDefaults(TGClass_Database& ADatabase, const QString& AProjectID, const QString& ObjectDescriptor,
                           TGClass_QuarloObject& QuarloObject);
  // The general-data values of QuarloObject become the default values of the fields from
  // the third on of the type's general-data structures; WithStore writes them as the
  // project's defaults too (errors of the write are passed on).
  void LOCDEF_SetDefaults(TGClass_Database& ADatabase, const QString& AProjectID, TGClass_QuarloObject& QuarloObject,
                          bool WithStore);
  // The project's defaults into the database's definitions of the type, read at most once
  // per project in a row; a project without defaults gets the system library's.
  void LOCDEF_GetDefaults(TGClass_Database& ADatabase, const QString& AObjectDescriptor, const QString& AProjectID);
  // The type registered with its linked types, then LOCDEF_GetDefaults.
  void LOCDEF_NeedDefaults(TGClass_Database& ADatabase, const QString& AObjectDescriptor, const QString& AProjectID);
  // The project's name, author, report number, title, client and geographic zone stored as
  // the "Q1BORLOG" defaults of the project; every error is swallowed.
  void LOCDEF_PrepareFirstQ1BORLOGDefaults(TGClass_Database& ADatabase, const TGClass_ProjectParams& AProjectParams);
  // The first-object defaults of a new object that is the first of its project id: "Q1BORLOG"
  // with the extended project manager, the customer-system borehole types ("IBBORSND",
  // "BROBORHL", "BORSND02") with the connection's workflow project creation; nothing else.
  // Inside a transaction (the creation) a failure is raised, otherwise swallowed.
  void LOCDEF_PrepareFirstObjectDefaults(TGClass_Database& ADatabase, const QString& AObjectTypeDesc,
                                         const QString& AProjectID);

  // How OBJECT_MarkLockedINV looks at the measuring points.
  enum TPJO_LockInvMode : quint8 { lim_OnLoad = 0, lim_OnRuntime = 1 };
  // Sets the lock type of the records of the measuring-point tables (6, 29) and the sample
  // table (9): measurements before documents; with lim_OnRuntime also of the piezometer
  // category tables.
  void OBJECT_MarkLockedINV(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                            TPJO_LockInvMode ALockInvMode);

  // The statements of the BISBAY layers (the key values bound to "?"): the type rows of a
  // master key and the layer rows of a type row, for "BOBISBAY" or any other object type.
  static QString BISBAY_TypeRowsSelect(const TQXODatabase& ALink);
  static QString BISBAY_LayerRowsSelect(const TQXODatabase& ALink, bool ABOBISBAY);
  // --- end of location defaults

  // --- deletion, result objects, measuring-point names and layer versions
  // (TG_DBData_ObjectDelete.cpp, TG_DBData_ObjectKelvor.cpp, TG_DBData_ObjectMesPoints.cpp)

  // Options of OBJECT_Delete (bits).
  using TPJ_DeleteObjectOptions = quint8;
  static constexpr TPJ_DeleteObjectOptions doopt_WithoutMeasurements = 1u << 0;
  static constexpr TPJ_DeleteObjectOptions doopt_CheckRemoveObjectFromGroups = 1u << 1;

  // What the stored documents of a database do when an object goes. Until one is installed
  // a database holds no documents and nothing is deleted.
  class IObjectDocuments {
   public:
    virtual ~IObjectDocuments() = default;
    virtual bool DOCUMENTS_CanUse(TGClass_Database& ADatabase) = 0;
    virtual void DOCUMENTS_DeleteDocumentsOfObject(TGClass_Database& ADatabase, const QString& AProjectID,
                                                   qint32 AObjectID) = 0;
  };
  // One loaded object group (a stored query definition of the kind "LOCGROUP" or "MESGROUP").
  class IObjectGroup {
   public:
    virtual ~IObjectGroup() = default;
    // Removes the object (with AObjectID -1 every object of the project) from the group's
    // result objects; true when an entry was removed.
    virtual bool DeleteResultObj(const QString& AProjectID, qint32 AObjectID) = 0;
  };
  // The stored group definitions of a scope (a project id or "DBDEF"): the database's own
  // (TStoredDefinitions) unless a test installs a double.
  class IObjectGroups {
   public:
    virtual ~IObjectGroups() = default;
    // The definitions of the scope that meet the condition, in list order.
    virtual QStringList QUERY_LoadInfo(TGClass_Database& ADatabase, const QString& AScope,
                                       const QString& ACondition) = 0;
    virtual std::unique_ptr<IObjectGroup> QUERY_LoadData(TGClass_Database& ADatabase, const QString& AScope,
                                                         const QString& AItem) = 0;
    // Writes the changed definition back (an update of the stored row).
    virtual void QUERY_HandleData(TGClass_Database& ADatabase, const QString& AScope, const QString& AItem,
                                  IObjectGroup& AGroup) = 0;
  };
  // The installed documents and groups (not owned). Process-wide. Without a test double
  // the object data access uses the database's documents and stored groups.
  static void SetObjectDocuments(IObjectDocuments* ADocuments);
  static void SetObjectGroups(IObjectGroups* AGroups);
  static IObjectDocuments* ObjectDocuments();
  static IObjectGroups* ObjectGroups();

  // Deletes the object with its measurements (unless doopt_WithoutMeasurements), documents,
  // the rows of all its tables (history tables too), its registry rows and, with
  // doopt_CheckRemoveObjectFromGroups, its group memberships. An analysis ("Q1GRANLY",
  // "Q1GRPANL") lets its class data clean up first. The tables of the object type are
  // checked before, everything else runs in one transaction of the database (inside the
  // caller's when one is open), values bound; a failure leaves the stored object as it was
  // and is raised with the detail line 2029 and the object id.
  void OBJECT_Delete(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID,
                     TPJ_DeleteObjectOptions Options);
  // Removes the object (AObjectID -1: every object of the project) from the stored object
  // groups of the project (not for -1) and of the database; the failure of one group
  // definition leaves it as it was and the next one follows.
  void OBJECT_RemoveFromGroups(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID);

  // The objects of the geotechnical module: "Q1GROOPT" general data with OBJECTGUID and
  // OBJECTOPT (2: a result object).
  struct TKelvorObjectKey {
    QString ProjectID;
    qint32 ObjectID = 0;
  };
  // A GUID in the stored form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hex).
  static bool KELVOR_IsGUIDText(const QString& AGUID);
  // The keys of the objects of type Descriptor, ordered by LONGNAME: with ObjectGUID those
  // of every project with that GUID, without it those of ProjectID; only of that OBJECTOPT
  // unless KelvorObjectOpt is 0. Nothing when the database does not know the type; every
  // value bound, the GUID compared as the server compares texts.
  QList<TKelvorObjectKey> KELVOR_ReadObjectKeys(TGClass_Database& ADatabase, const QString& ProjectID,
                                                const QString& Descriptor, qint32 KelvorObjectOpt,
                                                const QString& ObjectGUID);
  // The statement of KELVOR_ReadObjectKeys for that database (with "?" for the values).
  static QString KELVOR_ReadObjectsStatement(TGClass_Database& ADatabase, bool AWithGUID, bool AWithObjectOpt);
  // The same objects as copies of their class data appended to the collection Objects,
  // each with SortID the collection's count after its append; an object without class data
  // adds nothing.
  void KELVOR_ReadObjects(TGClass_Database& ADatabase, const QString& ProjectID, const QString& Descriptor,
                          TG_Quarlo& Objects, qint32 KelvorObjectOpt, const QString& ObjectGUID);
  // The same objects loaded completely (a failed load is passed on).
  std::vector<TQuarloPtr<TGClass_QuarloObject>> KELVOR_ReadQuarloObjects(TGClass_Database& ADatabase,
                                                                         const QString& ProjectID,
                                                                         const QString& Descriptor,
                                                                         qint32 KelvorObjectOpt,
                                                                         const QString& ObjectGUID);
  // A row of "LOC_Q1GROOPT" has that OBJECTGUID (false for an empty one).
  bool KELVOR_HasResultObject(TGClass_Database& ADatabase, const QString& ResultGUID);

  // Registries of measuring points and the forms of their names.
  enum TMesPointRegType : quint8 { mprt_Unknown, mprt_LocReg, mprt_FilReg, mprt_PrbReg };
  enum TMesPointNameListType : quint8 { mponlt_dictionary, mponlt_simple };
  // The measuring points of the object (itself, its filters or its samples, of one sample
  // type unless SampleTypeNumber is 0) with their INVIDs and names. An INVID in INVIDs on
  // entry selects that one point; INVIDs gets the INVIDs listed (appended), INVIDNames
  // (cleared first) the names: short name + " : " + name (a leading digit padded to three
  // with "0") + " (" + top + " - " + bottom + unit symbol + ")"; with mponlt_dictionary
  // INVID, name and stored name separated by tabs.
  void OBJECT_ReadMesPointNames(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID,
                                TMesPointRegType InvTypeRegType, qint32 SampleTypeNumber, TStringList& INVIDs,
                                TStringList& INVIDNames, TMesPointNameListType MesPointNameListType);
  // The layer-description versions (INTGRUPPE of "S3SCHTIT") of the object, or with
  // AObjectID -1 of the project in one query, appended to AVersionList; the result is the
  // object's general-data value of AIdentFieldName (empty without it or for -1).
  QString OBJECT_ReadSEP3LayerVersions(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID,
                                       TStringList& AVersionList, const QString& AIdentFieldName);
  // --- end of deletion and result objects

 protected:
  TGClass_DBData_Object() = default;

  // --- private parts of the table writer
  qint32 OBJECT_CreateInTransaction(TGClass_Database& ADatabase, const QString& AObjectTypeDesc, QString& AProjectID,
                                    bool AWithLink, const QString& AInv, const QString& AInvT, bool ADoInitialInsert);
  void OBJECT_SaveInTransaction(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                TPJO_SaveLOCOptions ASaveOptions);
  void OBJECT_WriteRegistryRows(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                const TGClass_Table& ATable, int ATableType, const QString& ARegistryDescriptor,
                                bool AReplace, TQXO_DF_ExecuteCommandSet& ASet);
  void OBJECT_WriteHistory(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const QString& APool,
                           const QList<const TGClass_Table*>& ATables,
                           const QList<const TGClass_TableStructure*>& AStructures);
  void OBJECT_WriteDataSequenceBlobs(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                     const QString& APool);
  void OBJECT_WriteClassData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const TLTO_TabSet& AFilter,
                             const QString& APool);
  void OBJECT_WriteClassDataTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                  const TGClass_TableStructure& AStructure, const QString& APool);
  void OBJECT_ReplaceGeneralDataOfType(TGClass_Database& ADatabase, const QString& AObjectType,
                                       const QString& AProjectID, const QStringList& AReplaces);
  // Inside a save's transaction the dictionary refresh waits for the commit.
  bool FDeferDictionaryRefresh = false;
  QStringList FCollectedDictionaries;
  // --- end of private parts of the table writer
  // --- private parts of the location defaults
  // The customer-system defaults of a first object of that type; every error is swallowed.
  void LOCDEF_PrepareFirstHOLT_WXPDefaults(TGClass_Database& ADatabase, const TGClass_ProjectParams& AProjectParams,
                                           const QString& AObjectType);
  // Replaces the project's stored defaults (LOCID 9999) by the general data of the object,
  // in the "DEF_" tables of the structures that have defaults fields, in one transaction.
  void LOCDEF_StoreDefaults(TGClass_Database& ADatabase, const QString& AProjectID, TGClass_QuarloObject& QuarloObject);
  QString LOCDEF_DefaultsProjectID(TGClass_Database& ADatabase, const QString& AProjectID) const;
  // The layer description, SEP3 titles and layers of a BISBAY database (TG_DBData_Object.cpp).
  void OBJECT_ReadBISBAYLayers(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject);
  // --- end of private parts of the location defaults
  // --- private parts of deletion and result objects
  void OBJECT_DeleteInTransaction(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID,
                                  const QString& AObjectType, TPJ_DeleteObjectOptions Options);
  void OBJECT_DeleteTableRows(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID,
                              const QString& AObjectType);
  void OBJECT_DeleteRegistryRows(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID);
  void OBJECT_RemoveFromGroupsOfScope(TGClass_Database& ADatabase, const QString& AScope, const QString& AProjectID,
                                      qint32 AObjectID);
  void OBJECT_ReadSampleINVIDsOfType(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID,
                                     qint32 ASampleTypeNumber, QStringList& AResult);
  // --- end of private parts of deletion and result objects

 private:
  void OBJECT_ReadTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, TGClass_TableStructure& AStructure,
                        const QString& ACondition, const QString& APool, bool& AResult);
  void OBJECT_ReadDataSequenceBlobs(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject);
  void OBJECT_ReadClassData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const QString& APool);
  void OBJECT_ReadClassDataTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                 TGClass_TableStructure& AStructure, const QString& APool);
  void OBJECT_ReadGeometryTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                TGClass_TableStructure& AStructure, const QString& ACondition, const QString& APool);

  TQuarloPtr<TGClass_ObjectTypeDefinitionsCache> FObjectTypeDefinitionsCache;
  TQuarloPtr<TGClass_QuarloObjectsCache> FQuarloObjectsCache;
};
