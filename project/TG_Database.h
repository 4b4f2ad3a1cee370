#pragma once
// One project database in its least form: its name, its connection (the physical link),
// its project list and its cache of needed projects, the run-time lists that the project
// list and the projects use (user rights, table structures, database-wide definition items),
// the physical link's creation and opening, the projects that are needed and closed, and new
// project identifiers.
//
// What the database does after its connection opened (system tables, object types,
// measurement types, project list) and how it opens a project belong to the project
// database work above: both run through the hooks set with SetDatabaseOpenHooks. Without
// them an opened database keeps its project list as it is and a needed project keeps the
// parameters it was given.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

#include "database/QXO_BASE.h"
#include "objectmodel/Quarlo.Declare.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "project/QuarloProjectManagerTools.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ObjectDetails.h"
#include "project/TG_PrjDefItems.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "tables/TG_UserRights.h"

class TGClass_Database;
class TGClass_FieldDefs;
class TGClass_Dictionary;
class TGClass_DictionaryRegistrationItem;
class TGClass_MeasurementDataType;
class TGClass_MeasurementDescription;
class TGClass_ObjectTypeDefinitions;

// The statement that copies the project GUIDs of the project-manager table AManager into the
// column ProjectGUID of the object registry ARegistry (both names as they go into SQL) for
// that provider: a joined UPDATE for Access and MySQL/MariaDB, MERGE for Oracle and
// Firebird, UPDATE ... FROM for the others.
QString ProjectGUIDCopyStatement(TQXO_ProviderType AProvider, const QString& ARegistry, const QString& AManager);
// Refuses (EQuarloError) a WHERE condition of the project list that holds ";" or a comment
// mark ("--", "/*", "*/", "#"), so that it stays a condition of one SELECT.
void CheckProjectListWhere(const QString& AWhere);
// The highest database version this program opens.
inline constexpr qint32 HighestDatabaseVersion = 10;
// The WHERE condition of the project list holds ";" or a comment mark.
inline constexpr quint16 QX_ProjectListWhereRefused = 30690;
// A system structure that the program does not hold was asked for.
inline constexpr quint16 QX_SystemStructureUnknown = 30691;
// SYS_SYSINFO has no column GCLASSDATA for the stored project structure.
inline constexpr quint16 QX_SysInfoWithoutClassData = 30692;

// What a database asks of the work above it.
struct TDatabaseOpenHooks {
  // Runs after the connection opened; an error closes the database again and is passed on.
  std::function<void(TGClass_Database& ADatabase)> AfterOpen;
  // Opens a project that was just added to the database's projects cache; an error removes
  // it from the cache again and is passed on.
  std::function<void(TGClass_Database& ADatabase, TGClass_DatabaseProject& AProject)> OpenProject;
};
void SetDatabaseOpenHooks(TDatabaseOpenHooks AHooks);
const TDatabaseOpenHooks& DatabaseOpenHooks();

// What the objects of a database (its object details) ask of it.
class IQuarloDatabase {
 public:
  static constexpr const char* IID = "{A3F1C2D4-7B65-4E0A-9C1E-5D2B8E401066}";
  virtual ~IQuarloDatabase() = default;
  // The GUID of the listed project that answers to APrjID; empty when none.
  virtual QString GetProjectGUIDByPrjID(const QString& APrjID) = 0;
};

// The identifier that PRJMAN_GeneratePrjID gives when it cannot compute one.
inline constexpr const char* FallbackProjectID = "030164";
// A six-character project identifier: the whole seconds from 1 January 2005 to ANow in
// base 35 ("0" to "9", "A" to "Y"), least significant digit first, cut to six characters
// or padded with "0" on the right; FallbackProjectID for a moment before 2005 or one that
// is no number.
QString ProjectIDFromMoment(TDateTime ANow);

// The key columns of the four object-type system tables, as read (rows in any order), and
// the names of LOCTYPES and LOCTABTY as they appear in messages.
struct TObjectTypeSystemTableValues {
  QString LOCTYPESName, LOCTABTYName;
  QStringList LOCTYPES_GEN_DESC, LOCTABTY_TAB_DESC, LOCTABS_GEN_DESC, LOCTABS_TAB_DESC, LOCSTRS_TAB_DESC;
};
// Raises 1904 for a doubled GEN_DESC of LOCTYPES or TAB_DESC of LOCTABTY, 1905 for an object
// type of LOCTABS missing in LOCTYPES (or the reverse), 1906 for a table missing between
// LOCTABTY, LOCTABS and LOCSTRS, in that order; values compared with regard to case.
void CheckObjectTypeSystemTableValues(const TObjectTypeSystemTableValues& AValues);

class TGClass_Database : public TG_Quarlo, public IQuarloDatabase {
  QUARLO_CLASS(TGClass_Database, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DatabaseName), (Child, 3, ProjectList, TGClass_ProjectList),
                    (Child, 4, DatabaseProjectsCache, TGClass_DatabaseProjectsCache))
 public:
  static constexpr quint16 ClassID = 1066;

  TGClass_ProjectList* GetProjectList() const { return ProjectList(); }
  TGClass_DatabaseProjectsCache* GetDatabaseProjectsCache() const { return DatabaseProjectsCache(); }

  // The physical link; nullptr until INIT_CreatePhysicalLink.
  TQXOBASDatabase* QXODatabase() const { return FQXODatabase.get(); }
  // The name was taken twice and the connection got the suffix " [1]".
  bool DuplicateName = false;
  // Shown in the navigation tree (true after creation).
  bool QOMVisible() const { return FQOMVisible; }
  void SetQOMVisible(bool AValue) { FQOMVisible = AValue; }
  TGClass_TableStructures* DatabaseStructures() const { return FDatabaseStructures.get(); }
  TGClass_PrjDefItems* DatabaseQueries() const { return FDatabaseQueries.get(); }
  TGClass_UserRights* UserRights() const { return FUserRights.get(); }
  // The object-type definitions and the measurement description of this database (run-time
  // objects, empty until the open loads them).
  TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions() const { return FObjectTypeDefinitions.get(); }
  TGClass_MeasurementDescription* MeasurementDescription() const { return FMeasurementDescription.get(); }
  // The last save of an object failed.
  bool LastSaveObjectFailed() const { return FLastSaveObjectFailed; }
  void SetLastSaveObjectFailed(bool AValue) { FLastSaveObjectFailed = AValue; }
  // The document tables and the layer-query tables exist (set by the open).
  bool HasDocumentTables() const { return FHasDocumentTables; }
  bool HasLayerQueryTables() const { return FHasLayerQueryTables; }

  // Creates the physical link of that type for the connection settings of that name, and
  // takes the name as property 1. A link that exists already is closed and replaced.
  void INIT_CreatePhysicalLink(TQXO_DataBaseType ADatabaseType, const QString& ADatabaseName);
  // True at once when the link is open; otherwise user name and password go into the
  // connection settings, the link opens (without login dialog with ASkipLogin), the
  // initialisation after opening runs, and the result says whether the link is open.
  // Without a link: false.
  bool INIT_OpenPhysicalLink(const QString& AUserName, const QString& APassword, bool ASkipLogin);
  // With the stored settings and the login dialog allowed.
  bool INIT_OpenPhysicalLink();
  // Closes the link and renews the run-time lists; the project list and the cached
  // projects stay.
  void QuarloClose();
  bool IsOpen() const { return FQXODatabase && FQXODatabase->IsOpen(); }

  // --- system information, table names, SQL and file texts (TG_DatabaseSysInfo.cpp)
  TGClass_Table* SysInfo() const { return FSysInfo.get(); }
  bool IsInitializedSysInfo() const { return FIsInitializedSysInfo; }
  // 1 once the SYS_SYSINFO structure is prepared, the stored version after the version
  // check, the new version after a write; 0 before any of these.
  qint32 CheckedDBVersion() const { return FCheckedDBVersion; }
  qint32 MESREGField_PARSMPID() const { return FMESREGField_PARSMPID; }
  qint32 MESREGField_QUARLOGUID() const { return FMESREGField_QUARLOGUID; }
  qint32 LOCTYPESField_GENVERS() const { return FLOCTYPESField_GENVERS; }
  TQuarloProjectManager* ProjectManager() const { return FProjectManager.get(); }

  // The schema-qualified, prefixed physical name of a logical table name.
  QString SQL_GetTableName(const QString& InTabName) const;
  // One column's values: TabField is table "." field (without a dot both are empty), the
  // table Pool + table with the prefix, the project condition of APrjID joined with Clausel
  // (SQL text the caller answers for), ordered by the field.
  void SQL_GetValueList(const QString& APrjID, const QString& Pool, const QString& TabField, const QString& Clausel,
                        bool Distinct, TStringList& ValueList);
  // Every "$%DBROOT$" (any letter case) replaced by DBRootFolder.
  QString FILE_CheckDBRoot(const QString& AFileName) const;
  // The folder of a file database (without trailing delimiter); empty for a server.
  QString DBRootFolder() const;
  bool TABLE_SetStructureFromDatabaseStructure(const QString& ADescriptor, TGClass_Table& ATable) const;
  // A new table with a copy of the system structure; nullptr when there is none.
  TQuarloPtr<TGClass_Table> TABLE_CreateFromSystemStructure(const QString& ADescriptor) const;
  // Whether the physical table exists: the cache of known names first (letter case
  // ignored), then the database's table list, which replaces the cache.
  bool TABLE_Exists(const QString& TableName);
  // Drops the table and removes its name from the cache.
  void TABLE_DropInDB(const QString& APrefixTableName);
  // The names in the table-name cache (a copy).
  QStringList TableNameCache() const;
  // Raises the stored database version to Version (a lower or equal version writes nothing).
  void SYSINFO_WriteDBVersion(qint32 Version);
  // Stores the field definitions in the SYS_SYSINFO row of type 3 (column GCLASSDATA).
  void SYSINFO_WriteProjectStructureExt(const TGClass_FieldDefs* AFieldDefs);
  // Checks SYS_SYSINFO and reads its rows; every error is ignored.
  void SYSINFO_Read();
  // The version row into CheckedDBVersion; above HighestDatabaseVersion an EQuarloError.
  void SYSINFO_CheckDBVersion();

  // --- structure check and update (TG_DatabaseStructure.cpp)
  // No structure "LOCREG" is registered (the check has not found the object registry).
  bool INFO_IsEmptyDatabase() const;
  // An empty database gets all system tables.
  void STRUCTURE_PrepareDatabase();
  void STRUCTURE_CheckSystemTables(bool Create);
  void STRUCTURE_CheckSystemTable(const QString& Pool, const QString& TabName, TDDLAction DDLAction,
                                  TCheckTableOptions Options, const QString& CombinationIndexDefs);
  void STRUCTURE_CreateMESREG();
  // Widens the text columns of ATable that are physically shorter than Structure defines;
  // every error is rolled back and goes no further. APhysicalFields get the new lengths.
  void STRUCTURE_WidenTextFields(const TGClass_TableStructure& Structure, const QString& ATable,
                                 TQXO_DF_TabDef& APhysicalFields, const QStringList& AIndexDefs);
  void STRUCTURE_AddProjectManagerGUID();
  // Fills LOC_LOCREG.ProjectGUID from LOCPRMGR; every error is rolled back and goes no further.
  void STRUCTURE_CopyProjectGUIDs();
  void MEASUREMENTS_ReadMESREGFieldIndexes();
  void OBJECTTYPE_FindLOCTYPESVersionField();
  // Each LOCPRMGR row with an empty QUARLOGUID gets a new GUID.
  void TABLE_SetMissingGUIDs();

  // --- project-manager table and project identifiers (TG_DatabasePrjMan.cpp)
  // The extended project manager: configured (the dictionary "Q1GEOZON" is registered and
  // the core configuration asks for the geotechnical project dialog), forced by
  // ForceExtendedProjectManager, or found (the registered structure "PRJMGR" has its fields).
  bool HasBRASKEProjectManager() const;
  bool ForceExtendedProjectManager = false;
  void PRJMAN_Prepare();
  bool PRJMAN_CheckTable();
  void PRJMAN_ExtendTableBraskE(TGClass_TableStructure& AStructure);
  // The record of one project's row: PRJ_ID only for a delete; fields by column name.
  void PRJMAN_ProjectRecord(TExeCmdAction ACmdAction, const TGClass_ProjectParams& AProjectParams,
                            const TGClass_FieldDefs& AFields, TQXO_DF_DataRecord& ARecord) const;
  void PRJMAN_HandleProjectParams(TExeCmdAction ACmdAction, const TGClass_ProjectParams& AProjectParams);
  bool PRJMAN_PrepareProjectParams(TGClass_ProjectParams& ProjectParams, const QString& AID, const QString& AName,
                                   const QString& AAutor, const QString& AAlias, const QString& AReport,
                                   const QString& ATitle, const QString& AClient, const QString& AGeoPos,
                                   const QString& ARQZZClient, const QString& ARQZZContractor,
                                   const QString& ARQZZLTP, QString& ErrorMsg);
  bool PRJMAN_PrjIdExists(const QString& PrjID);
  void PRJMAN_PrjIdExist(const QString& PrjID);

  // --- the project list (TG_DatabasePrjMan.cpp)
  void PRJMAN_ReadProjectList(TGClass_ProjectList& AProjectList, bool IgnoreDBProp, bool IgnoreConfigWhere);
  // All projects (settings and condition ignored) shown in the list view.
  void PRJMAN_FillProjectListView(TGE_CustomListViewHandler* ListViewHandler);
  QString PRJMAN_GetProjectListSource();
  void PRJMAN_ReadProjectManagerTable(TGClass_ProjectList& AProjectList, bool IgnoreConfigWhere);
  void PRJMAN_AddProjectIDsByGUID(TGClass_ProjectList& AProjectList);
  bool PRJMAN_GetShowProjectList() const;
  qint32 PRJMAN_GetOrder() const;
  qint32 PRJMAN_GetCaption() const;
  QString PRJMAN_GetWhere() const;
  QString PRJMAN_GetVisDef() const;
  QString PRJMAN_GetQOMNodeText(const TGClass_ProjectParams& ProjectParams) const;

  // The cached project that answers to the parameters' identifier; otherwise a new cached
  // project with a copy of the parameters (database name: this database), opened; empty
  // additional parameters of AProjectParams take the opened project's; the UI bridge's
  // project notification gets the opened identifier. A failure while opening removes the
  // new project and is passed on.
  TGClass_DatabaseProject* PROJECT_Needed(TGClass_ProjectParams* AProjectParams);
  void PROJECT_Close(const QString& ProjectID);
  void PROJECT_CloseAll();
  QString PRJMAN_GeneratePrjID() const;

  QString GetProjectGUIDByPrjID(const QString& APrjID) override;

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  QString GetClassKey() override { return DatabaseName(); }

  // --- object types in the system tables (TG_DatabaseObjectTypes.cpp)
  // The distinct object types of the object registry, of the project when AProjectID is set.
  void OBJECTTYPE_GetObjectTypes(TStringList& AObjectTypesList, const QString& AProjectID);
  // SYS_LOCTYPES has a row of that descriptor.
  bool OBJECTTYPE_IsRegisteredInSystemTables(const QString& ADescriptor);
  TObjectTypeSystemTableValues OBJECTTYPE_ReadSystemTableValues();
  // The consistency of the four tables; an error gets the detail 1907.
  void OBJECTTYPE_CheckSystemTables();
  // With a version: GEN_OPT, GEN_VERS and GEN_NAME of the row; without: GEN_OPT only.
  void OBJECTTYPE_UpdateLOCTYPES(const QString& ADescriptor, quint32 AOptValue, const QString& AVersionStr,
                                 const QString& AName);
  // OPT_PARAM of the object AINVID in the object registry.
  void OBJECTTYPE_UpdateLOCREG(const QString& AINVID, qint32 AOptValue);
  // One SYS_LOCTABS row (when LOCTABS is registered); an error gets the detail 5247.
  void OBJECTTYPE_InsertLOCTABS(const QString& AObjectTypeDesc, const QString& ATabDesc);
  // Deletes (delete, update) and inserts (insert, update; when LOCTABTY is registered) the
  // SYS_LOCTABTY row of the table, both in one transaction; an insert error gets the detail 5247.
  void OBJECTTYPE_LOCTABTY(TExeCmdAction ACmdAction, const TGClass_TableStructure& ANewTableStructure);
  // One SYS_LOCSTRS row of table ATableDesc (when LOCSTRS is registered), FIELD_CNT counted
  // from 1; a field name that is no SQL name is refused (30041) before anything is written;
  // an insert error gets the detail 5247.
  void OBJECTTYPE_InsertLOCSTRS(const QString& ATableDesc, const TGClass_FieldDef& ANewFieldDef);

  // --- dictionaries of the database (TG_DatabaseDictionaries.cpp)
  // The SQL condition of a database dictionary item's row condition (given by the query
  // layer; empty: none). Without the hook an item with a stored condition reads no rows.
  using TDictionaryConditionHook = std::function<QString(const TGClass_DictionaryRegistrationItem&)>;
  static void SetDictionaryConditionHook(TDictionaryConditionHook AHook);
  // Reads the codes of the item's table (code, long [, norm] columns, the item's condition)
  // into ADictionary and records in the item this database's name and the outcome; a
  // failure raises nothing: the dictionary stays empty and the item holds message 1745 with
  // the reason.
  void DICTIONARY_FillFromDatabase(TGClass_DictionaryRegistrationItem& AItem, TGClass_Dictionary& ADictionary);
  // The loaded dictionary of that descriptor (from whatever database); else, for a database
  // dictionary item, a new one read from this database, sorted and loaded even when its fill
  // failed; nullptr for no item or an item that is no database dictionary.
  TGClass_Dictionary* DICTIONARY_LoadDatabaseDictionary(const QString& ADescriptor);
  // A loaded dictionary DicDesc is unloaded; a new one filled from any table of this
  // database is loaded (unsorted) and returned.
  TGClass_Dictionary* DICTIONARY_CreateInMemDatabaseDictionary(const QString& DicDesc, const QString& DicName,
                                                               qint32 Trc, const QString& Dic_ExtTab,
                                                               const QString& Dic_ExtTabCode,
                                                               const QString& Dic_ExtTabLong,
                                                               const QString& Dic_ExtTabNorm);
  // Database dictionaries are moved out of the list and loaded from this database, the rest
  // from the system library; a failure raises unless dilopt_IgnoreException.
  void DICTIONARY_LoadDictionaries(QStringList& ADictionariesList, TDictionaryLoadOptions AOptions);
  TGClass_Dictionary* DICTIONARY_LoadDictionary(const QString& ADescriptor, TDictionaryLoadOptions AOptions);
  // Unloads and reloads each listed database dictionary from this database.
  void DICTIONARY_RefreshDBDictionaries(const QStringList& ADictionaryList);
  void DICTIONARY_CheckReLoadDBObjectTypeDictionaries(const QString& ADescriptor);
  // Reloads every database dictionary of ADictionaries (the dictionaries of the database's
  // definitions and measurement description) that was read from another database.
  void DICTIONARY_RefreshExternalDBDictionaries(const QStringList& ADictionaries);
  // "RQZZDICL", "RQZZDICO", "RQZZLTP": loaded (errors ignored) when not read from this
  // database; a loaded one stays as it is.
  void DICTIONARY_CheckLoadRQZZDictionaries();
  // Once per data type (DicsLoaded): loads the dictionaries of its complex list; the ones
  // that fail are added to AFailed (once each).
  void DICTIONARY_LoadOneDataTypeDictionaries(TGClass_MeasurementDataType& ADataType, QStringList& AFailed);
  // The dictionaries of every data type of the description; failures together as 7527 (the
  // descriptors joined by ","), handed to the UI bridge's exception handler when there is one.
  void DICTIONARY_LoadDataTypesDictionaries(TGClass_MeasurementDescription& ADescription);

  // --- the open and close of the database, object types (TG_DatabaseOpen.cpp)

  // --- measurement data types in the system tables (TG_DatabaseMeasurements.cpp)
  // Rebuilds MeasurementDescription from the measurement system tables.
  void MEASUREMENTS_LoadSystemData();

  // --- object registry and projects (TG_DatabaseObjectRegistry.cpp)
  // True when no data-sequence table holds a duplicate registration; the findings go into
  // AErrorList.
  bool OBJECT_CheckDataSequences(TStringList& AErrorList);

  // --- states and rights, object details, layer-query tables and lookups (TG_DatabaseStates.cpp,
  // TG_DatabaseLookups.cpp)
  // The bits of the connection's StatusFlag (0 without a link): 0 read only, 1 queries only,
  // 2 existing data edited only, 3 no project copy, 4 no data-type manager, 5 no project
  // creation or deletion, 6 user rights needed.
  bool INFO_StateIsReadOnly() const;
  bool INFO_StateQueriesOnly() const;
  bool INFO_StateEditExistingDataOnly() const;
  bool INFO_StateAllowCopyProject() const;
  bool INFO_StateAllowDataTypeManager() const;
  bool INFO_StateProjectCreateDelete() const;
  bool INFO_StateNeedUserRights() const;
  bool INFO_ObjectDataReadOnly() const;
  bool INFO_DocumentsReadOnly() const;
  bool INFO_AllowAddObject() const;
  bool INFO_AllowDeleteObject() const;
  bool INFO_AllowDuplicateObject() const;
  bool INFO_AllowProjectCreate() const;
  bool INFO_AllowProjectDelete() const;
  // The connection's location editor is that one (letter case ignored).
  bool INFO_LocEditSABIS() const;
  bool INFO_LocEditLRLP() const;
  bool INFO_LocEditRAVO() const;
  // The rights on one project, found in the project list by any of its ids; a project that
  // is not listed has no options of its own.
  bool PROJECT_IsReadOnly(const QString& AProjectID) const;
  bool PROJECT_CanExportObjects(const QString& AProjectID) const;
  bool PROJECT_CanAddObjects(const QString& AProjectID) const;
  bool PROJECT_CanImportObjects(const QString& AProjectID) const;
  bool PROJECT_CanDeleteObjects(const QString& AProjectID) const;
  bool PROJECT_CanEditMesData(const QString& AProjectID) const;
  bool PROJECT_CanEditDocuments(const QString& AProjectID) const;
  bool PROJECT_CanEditQueries(const QString& AProjectID) const;
  // Replaces the enhanced parameters by the columns (the second to the last, trailing blanks
  // removed) of the first row that the workflow-management procedure gives for the project's
  // alias, through a link of its own that is closed in every case; errors carry 4137 with the
  // alias, no row 4138. The procedure name must be an SQL name; the alias is bound.
  void PROJECT_GetHOLT_WXP_Info(TGClass_ProjectParams& ProjectParams);
  // The call of the workflow-management procedure in that dialect with the bound ":ALIAS":
  // SQL Server (and any other) "exec", PostgreSQL and Firebird a SELECT of the function's
  // rows, Oracle a SELECT of a table function, MySQL/MariaDB CALL with the session variable
  // @QUARLO_WXP_ALIAS that a bound SET fills first; 30041 for a name that is no SQL name.
  static QString PROJECT_WorkflowStatement(TQXO_ProviderType AProvider, const QString& AProcedure);
  // The error as an EQuarloError whose lines show the connection string as "*****" and
  // every other password item masked.
  static EQuarloError PROJECT_WorkflowErrorMasked(const std::exception& e, const QString& AConnectionString);

  // The indexes of the objects with measurements and with documents (run-time objects).
  TGClass_ObjectDetails* ObjectDetailsMeasurements() const { return FObjectDetailsMeasurements.get(); }
  TGClass_ObjectDetails* ObjectDetailsDocuments() const { return FObjectDetailsDocuments.get(); }
  // Deletes every measurement row of the object (INVID of the project id and the object
  // number in four digits) in the tables of the data types its object type uses and in
  // MES_MESREG, and drops the object from the measurement details.
  void MEASUREMENTS_DeleteObject(const QString& AProjectID, qint32 AObjectID);

  // All rows of QLQ_EXECUTE into ADestTable when it takes the structure "QLQEXEC".
  void LAYERQUERIES_GetExecutedQueries(TGClass_Table& ADestTable);
  // One execution out of QLQ_EXECUTE, QLQ_RESDESC and QLQ_LAYER, in one command set.
  void LAYERQUERIES_DeleteExecutedQuery(qint32 QLQ_ID);
  // The results of the object's newest execution, matched by position to the records of
  // AResultTable (behind its defined fields: QLQ_ID, OP_NAME, RES_VALUE) when their counts
  // agree; nothing when a table is missing or ALOCID is no integer.
  void TABLES_QLQLayers(TGClass_Table* AResultTable, const QString& ALOCID, const QString& APRJID);
  // The terrain height at X, Y through the configured template (two decimals); codes below
  // -2000 come back with ErrorMessage filled.
  double SABIS_GetHoehe(const QString& X, const QString& Y, QString& ErrorMessage);
  // The municipality district at X, Y; 9137 when none is found.
  QString SABIS_GetGemarkung(const QString& X, const QString& Y);
  // The object registry holds an object kept in imperial units (OPT_PARAM 4-7, 12-15).
  bool HasImperialObjects();
  // Deletes the object's rows of the data-sequence table LOC_ + ASndDataTableDesc.
  void DATASEQ_DeleteSndData(const QString& ASndDataTableDesc, const QString& APrjID, qint32 ALocID);
  // The INVIDs of the filters of the objects of type "ENISO002".
  void GetENISO0002FilData(TStringList& AInvIDList);
  // Shown in the object manager for the current user: QOMVisible, and with the user
  // restrictions of the connection enabled, the current user among the allowed ones.
  bool GetQOMVisible() const;

 protected:
  TGClass_Database() = default;

 private:
  void INIT_CreateRuntimeObjects();
  void INIT_FreeRuntimeObjects();
  void INIT_AfterOpen();

  void SYSINFO_PrepareTable();
  void SYSINFO_Create();
  // The registered structure "PRJMGR" or nullptr.
  TGClass_TableStructure* ProjectManagerStructure() const;
  bool TableNameCacheHas(const QString& ATableName) const;
  // The link, which must be open (EQuarloError otherwise).
  TQXOBASDatabase& Link() const;

  std::unique_ptr<TQXOBASDatabase> FQXODatabase;
  bool FQOMVisible = true;
  TQuarloPtr<TGClass_Table> FSysInfo;
  bool FIsInitializedSysInfo = false;
  qint32 FCheckedDBVersion = 0;
  qint32 FMESREGField_PARSMPID = -1;
  qint32 FMESREGField_QUARLOGUID = -1;
  qint32 FLOCTYPESField_GENVERS = -1;
  std::unique_ptr<TQuarloProjectManager> FProjectManager;
  // Physical table names known to exist, as the database reported them.
  QStringList FTableNameCache;
  mutable std::mutex FTableNameCacheLock;
  TQuarloPtr<TGClass_TableStructures> FDatabaseStructures;
  TQuarloPtr<TGClass_PrjDefItems> FDatabaseQueries;
  TQuarloPtr<TGClass_UserRights> FUserRights;
  // (members of the open and close)

  // (members of the measurement data types)

  // (members of the object registry and projects)

  // (members of states and rights, object details, layer queries and lookups)
  TQuarloPtr<TGClass_ObjectDetails> FObjectDetailsMeasurements;
  TQuarloPtr<TGClass_ObjectDetails> FObjectDetailsDocuments;
  // The project parameters of that id in the project list; nullptr when none.
  TGClass_ProjectParams* StateProjectParams(const QString& AProjectID) const;
  bool StateBit(int ABit) const;

  TQuarloPtr<TGClass_ObjectTypeDefinitions> FObjectTypeDefinitions;
  TQuarloPtr<TGClass_MeasurementDescription> FMeasurementDescription;
  bool FLastSaveObjectFailed = false;

 protected:
  bool FHasDocumentTables = false;
  bool FHasLayerQueryTables = false;
};
