#pragma once
// One project database in its least form: its name, its connection (the physical link),
// its project list and its cache of needed projects, the run-time lists that the project
// list and the projects use (user rights, table structures, database-wide definition items),
// the physical link's creation and opening, the projects that are needed and closed, and new
// project identifiers.
//
// The database opens itself (QuarloOpen: system tables, version limit, object types,
// measurement types, data sequences, units, layer-query tables; INIT_OpenPhysicalLink also
// reads the project list and prepares the project manager). The stored queries and the
// the open tests the document tables itself; the stored queries come through SetDatabaseOpenParts; the queries of a project
// (loaded when it is opened, added when an object type is installed) come through
// SetDatabaseOpenHooks. Without them a needed project keeps the parameters it was given.

#include <initializer_list>
#include <QHash>
#include <QEvent>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

#include "database/QXO_BASE.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "objecttypes/TG_OnlineOTVersions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "project/QuarloProjectManagerTools.h"
#include "project/Quarlo.ObjectDatabase.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_DocumentStructure.h"
#include "project/TG_ObjectRegistry.h"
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
class TGClass_CopyGUIDsDiffs;

// The statement that copies the project GUIDs of the project-manager table AManager into the
// column ProjectGUID of the object registry ARegistry (both names as they go into SQL) for
// that provider: a joined UPDATE for Access and MySQL/MariaDB, MERGE for Oracle and
// Firebird, UPDATE ... FROM for the others.
QString ProjectGUIDCopyStatement(TQXO_ProviderType AProvider, const QString& ARegistry, const QString& AManager);
// Refuses (EQuarloError) a WHERE condition of the project list that holds ";" or a comment
// mark ("--", "/*", "*/", "#") outside its string literals and quoted names, or leaves a
// literal open, so that it stays a condition of one SELECT; inside a literal any text stands.
// Literals and names are read as the server of AProvider quotes (PostgreSQL's E'...' and
// dollar quotes, the bracketed names of SQL Server, Access and SQLite); a mark that may open
// a quoting the check does not read (Oracle's q'...', and for an unknown server any "[",
// "$" or backslash) is refused.
void CheckProjectListWhere(const QString& AWhere, TQXO_ProviderType AProvider = ProviderType_Unknown);
// The highest database version this program opens.
inline constexpr qint32 HighestDatabaseVersion = 10;
// The WHERE condition of the project list holds ";" or a comment mark.
inline constexpr quint16 QX_ProjectListWhereRefused = 30690;
// A system structure that the program does not hold was asked for.
inline constexpr quint16 QX_SystemStructureUnknown = 30691;
// SYS_SYSINFO has no column GCLASSDATA for the stored project structure.
inline constexpr quint16 QX_SysInfoWithoutClassData = 30692;

// What a database asks of the query work above it.
struct TDatabaseOpenHooks {
  // Loads the standard and stored queries of a project that was just added to the
  // database's projects cache; an error removes it from the cache again and is passed on.
  std::function<void(TGClass_Database& ADatabase, TGClass_DatabaseProject& AProject)> OpenProject;
  // Adds to the project's queries the location query of an object type just installed in
  // the database and a measuring-point query for each of its investigation types.
  std::function<void(TGClass_Database& ADatabase, TGClass_DatabaseProject& AProject, const QString& AObjectTypeDesc,
                     const QStringList& AInvTypes)>
      AddObjectTypeQueries;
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

// Options of copying objects between databases (bit values, in the order of the set).
using TAddObjectOptions = quint32;
inline constexpr TAddObjectOptions ObjectOption_RemoveLink = 1u << 0;
inline constexpr TAddObjectOptions ObjectOption_UseObjectID = 1u << 1;
inline constexpr TAddObjectOptions DocumentOption_HandleDocuments = 1u << 2;
inline constexpr TAddObjectOptions DocumentOption_Synchronize = 1u << 3;
inline constexpr TAddObjectOptions DocumentOption_Update = 1u << 4;
inline constexpr TAddObjectOptions DocumentOption_AddNew = 1u << 5;
inline constexpr TAddObjectOptions MeasurementOption_HandleMeasurements = 1u << 6;
inline constexpr TAddObjectOptions MeasurementOption_AddMissingDataTypes = 1u << 7;
inline constexpr TAddObjectOptions MeasurementOption_AddMissingMesParameters = 1u << 8;
inline constexpr TAddObjectOptions MeasurementOption_SkipEmptyDataTypes = 1u << 9;

// Options of OBJECTTYPE_Register (bit values).
using TObjectTypeRegisterOptions = quint32;
inline constexpr TObjectTypeRegisterOptions otrop_MustExist = 0x1;
inline constexpr TObjectTypeRegisterOptions otrop_WithoutLoadingDictionaries = 0x2;
inline constexpr TObjectTypeRegisterOptions otrop_LoadTabsDictionaries = 0x4;

// A column name that reaches DDL is refused when it is no SQL name (30041) or a word that
// one of the servers reserves (QX_ReservedColumnName: object types and data types move
// between databases on different servers); checked before any DDL runs. The system's list
// of reserved field names stays advisory: stored object types use some of its words.
inline constexpr quint16 QX_ReservedColumnName = 5148;
bool IsReservedColumnName(const QString& AName);
void CheckDDLColumnName(const QString& AName);

// The error of a failed object-type version check of an open (category
// EC_DBObjectTypeVersion) carries the version messages it came from: the error display
// passes them to the UI bridge's version handler instead of showing the plain text.
class EDBObjectTypeVersionError : public EQuarloError {
 public:
  EDBObjectTypeVersionError(const EQuarloError& AError, std::shared_ptr<TGClass_ObjectTypeVersionOptionSets> ASets)
      : EQuarloError(AError), FVersionSets(std::move(ASets)) {}
  TGClass_ObjectTypeVersionOptionSets* VersionSets() const { return FVersionSets.get(); }

 private:
  std::shared_ptr<TGClass_ObjectTypeVersionOptionSets> FVersionSets;
};
// For the error display: when AError carries version messages and the UI bridge has its
// version handler, the handler gets them and the result is true (nothing else to show).
bool ShowObjectTypeVersionOfError(const std::exception& AError);

// The application command of the main form (wParam 85: a database's object types need an
// update; its name is under "ObjectTypeUpdatesDB" in the registry section "System").
inline constexpr quint32 AM_ObjectTypeUpdatesDB = 85;
QEvent::Type DatabaseApplicationCommandEvent();
class TDatabaseApplicationCommand : public QEvent {
 public:
  TDatabaseApplicationCommand(quint32 AWParam, qint32 ALParam)
      : QEvent(DatabaseApplicationCommandEvent()), WParam(AWParam), LParam(ALParam) {}
  quint32 WParam;
  qint32 LParam;
};

// A test seam of the open: what loads the database-wide stored queries. Unset, the open
// calls QUERY_LoadDatabaseQueries.
struct TDatabaseOpenParts {
  std::function<void(TGClass_Database&)> LoadDatabaseQueries;
};
void SetDatabaseOpenParts(TDatabaseOpenParts AParts);

// The runner of object queries (TGClass_Database::QUERY_Execute). The query library lies
// above this one and sets it at its registration (RegisterQueryClasses); an empty one
// resets it (between tests). AGQQuery is the query object (class 416).
using TQueryExecuteRunner =
    std::function<void(TGClass_Database& ADatabase, TG_Quarlo* AGQQuery, TGClass_ProjectParams* ProjectParams,
                       quint8 ParamsSourceOptions, const QString& AUnitSystem, quint8 ConvertValuesOptions)>;
void SetQueryExecuteRunner(TQueryExecuteRunner ARunner);
// The query library is not registered: queries cannot run.
inline constexpr quint16 QX_QueryLibraryNotRegistered = 19713;

// Options of preparing a document for display (bit values).
using TADC_PrepareOptions = quint8;
inline constexpr TADC_PrepareOptions AdcPo_RaiseException = 1;
inline constexpr TADC_PrepareOptions AdcPo_GraphicDisplay = 2;
inline constexpr TADC_PrepareOptions AdcPo_WithOutGraphicFirstCalc = 4;
inline constexpr TADC_PrepareOptions AdcPo_WithoutUnLoad = 8;
// Prepared graphics (135) and maps (684) lie above this library: created through the class
// registry by identifier, or through the factory a test installs (an empty one restores the
// registry).
void SetPreparedDocumentFactory(std::function<TQuarloPtr<TG_Quarlo>(quint16 AClassID)> AFactory);
// A new prepared graphic or map through that factory (or the registry).
TQuarloPtr<TG_Quarlo> SetPreparedDocumentFactoryCreate(quint16 AClassID);
// The private folder (0700) of this process's temporary document copies, created on first
// use; a test may name its own (empty: the private one).
QString DocumentTempFolder();
void SetDocumentTempFolder(const QString& AFolder);
// The name of a new temporary copy of a document of that type inside AFolder: a new
// temporary base name, " (" + 2355 + " " + 2891 + ")", "." + the type, every character that
// is no valid file-name character replaced; a name that would be no plain file name (too
// long, empty type) is refused (1632).
QString DocumentTempCopyName(const QString& AFolder, const QString& AType);
// Types that outside applications are started for without asking first.
bool IsDocumentViewerType(const QString& AType);

// The storage rules of a document type.
struct TADCAddObjectInfo {
  bool CanAdd = false;
  bool CanStoreInDB = false;
  bool CanStoreLink = false;
  bool FavouredLink = false;
  TADCZipOption ZipOption = zo_Userdefined;
  QString Descriptors;
  bool EditDocument = false;
  qint32 MaxDBSize = 0;  // KiB; 0: no limit
};

class TGClass_Database : public TG_Quarlo, public IQuarloDatabase, public IQuarloObjectDatabase {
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
  // the core configuration asks for the geotechnical project dialog), or forced by
  // ForceExtendedProjectManager. A project table that carries the extended columns alone does
  // not switch it: one program-wide switch, whatever a database holds.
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
  // Whether the project manager holds a row of that id; true for a database without one
  // (nothing to match there).
  bool PRJMAN_ProjectRegistered(const QString& PrjID);
  // The checks of a project's name and author as PRJMAN_PrepareProjectParams makes them
  // (messages 2007 or 5296, 2008 in ErrorMsg); the id is not looked at.
  bool PRJMAN_CheckProjectTexts(const QString& AName, const QString& AAutor, QString& ErrorMsg) const;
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

  // --- what its loaded objects ask of the database (TG_DatabaseObjectInterface.cpp)
  // The connection's object owner; empty without a link or when the connection names none.
  QString ConnectionObjectOwnerName() override;
  // The registered structure "LOCREG" has that field (letter case ignored); false without it.
  bool LocRegHasField(const QString& AFieldName) override;
  bool ProjectIsReadOnly(const QString& AProjectID) override { return PROJECT_IsReadOnly(AProjectID); }
  // "PRJ_ID = ?" with the project id appended to ABindings; empty (nothing appended) for an
  // empty project id.
  QString ProjectCondition(const QString& AProjectID, QVariantList& ABindings) override;
  // The table name (without the "QUARLO_" prefix) and the field name must be SQL names
  // (EQuarloError otherwise, before any statement runs); the values stay bound. Errors of the
  // statement (a missing table or field, a closed link) reach the caller as EQuarloError.
  qint64 CountTableRows(const QString& ATableName, const QString& AWhere, const QVariantList& ABindings) override;
  QVariant SelectSingleValue(const QString& ATableName, const QString& AFieldName, const QString& AWhere,
                             const QVariantList& ABindings) override;
  // The connection's location-edit procedure as configured; empty without a link.
  QString LocationEditProcedure() override;
  bool CanDeleteObjects(const QString& AProjectID) override { return PROJECT_CanDeleteObjects(AProjectID); }
  // --- end of what its loaded objects ask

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
  // Reloads every database dictionary of the database's definitions and measurement
  // description that was read from another database.
  void DICTIONARY_RefreshExternalDBDictionaries();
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
  // The full open: false at once when the link is open already. Opens the Access file
  // AMDBFileName when given, else the configured database; an empty database gets its
  // system tables (version 9) and nothing else; a database without SYS_LOCTYPES answers
  // false and stays open; otherwise the system tables are checked, the version limited,
  // the object types and measurement types loaded, with ACheckObjectTypes their versions
  // checked and updates detected, the data sequences checked, the units maintained, the
  // stored queries read and the layer-query and document tables tested. Any error after
  // the physical open closes the database and is passed on.
  bool QuarloOpen(bool SkipLogin, const QString& AMDBFileName, bool ACheckObjectTypes);
  // Opens for the object-type update: never stops at version problems; fills
  // ObjectTypeUpdates and leaves the database open.
  void QuarloOpenObjectTypeUpdate(bool ASkipLogin, const QString& AMDBFileName);
  // A database with location rows and no project-manager rows is marked as the
  // unsupported unique-location-id format on its link.
  void CheckUniqueLocationID(bool AIsEmptyDatabase);
  // The object types of this database for which the system library holds a newer version
  // (found by the open), and the version messages of the open.
  TGClass_ObjectTypeUpdates* ObjectTypeUpdates() const { return FObjectTypeUpdates.get(); }
  TGClass_ObjectTypeVersionOptionSets* ObjectTypeVersionSets() const { return FObjectTypeVersionSets.get(); }
  // The object types installed on behalf of data-type dictionaries.
  QStringList& DatDictObjectTypes() { return FDatDictObjectTypes; }
  // The version messages of the object types for opening; true when none is an error
  // (messages without an error go to the UI bridge's version handler).
  bool OPEN_CheckObjectTypeVersions();
  // Fills ObjectTypeUpdates; true when an update passes an error since the database's version.
  bool OPEN_CheckObjectTypeUpdates();

  // One table of a set of system tables tested or created together: its name before the
  // prefix, its system structure, and the structure whose fields are appended to it (none:
  // nullptr).
  struct TSystemTableSpec {
    const char* Table;
    const char* Structure;
    const char* Extension = nullptr;
  };
  // Tests or creates the tables in one DDL command set, in the given order, each with
  // ctopt_RaiseException (and ctopt_AppendExtendedFields where an extension is named), then
  // registers each structure with the fields its command found or made. A DDL error is
  // passed on.
  void STRUCTURE_PrepareSystemTableSet(TDDLAction DDLAction, std::initializer_list<TSystemTableSpec> ATables);
  // The layer-query tables at open: tested unless IsEmptyOneTableDB; every error swallowed.
  void LAYERQUERIES_CheckTables(bool IsEmptyOneTableDB);
  // Tests or creates QLQ_EXECUTE, QLQ_RESDESC and QLQ_LAYER and registers their structures;
  // HasLayerQueryTables becomes true. A DDL error leaves the flag and is passed on.
  void LAYERQUERIES_PrepareTables(TDDLAction DDLAction);

  // The object types of SYS_LOCTYPES, SYS_LOCTABS, SYS_LOCTABTY and SYS_LOCSTRS (names
  // APathRoot + table) into ObjectTypeDefinitions; an error gets the detail 1907.
  void OBJECTTYPE_LoadSystemData(const QString& APathRoot, bool ACallFromLTPCreator);
  void OBJECTTYPE_LoadAllSystemData();
  // True when the object type was not yet in the definitions: it is written into the
  // system tables from ASourceObjectTypeDefinitions (the system library when nullptr) and
  // added; then its dictionaries are loaded unless otrop_WithoutLoadingDictionaries.
  bool OBJECTTYPE_Register(const QString& AObjectTypeDesc, const TGClass_ObjectTypeDefinitions* ASourceObjectTypeDefinitions,
                           TObjectTypeRegisterOptions AObjectTypeRegisterOptions, const TLTO_TabSet& ALoadTabs,
                           const TLTO_TabSet& ASkipTabs);
  // The object type into the four tables in one transaction; tables already in
  // SYS_LOCTABTY get only their SYS_LOCTABS row. Column names must be SQL names that no
  // server reserves (checked before anything is written).
  void OBJECTTYPE_WriteSystemTables(const QString& AObjectTypeDesc, TGClass_ObjectTypeDefinitions& ASource);
  void OBJECTTYPE_CheckObjectTypeLOCTables(const QString& ObjectTypeDesc);
  void OBJECTTYPE_CheckObjectTypeADCTables(const QString& ObjectTypeDesc);
  // Checks or creates the data, default-value and history tables of the object type; a
  // default-value table that does not match is recreated when the user says yes (never
  // without dialogs).
  void OBJECTTYPE_CheckPhysicalTables(const QString& AObjectTypeDesc, const QString& APrefix, bool AWithPrjID);
  // The dictionaries of an object type's tables; its database dictionaries from here.
  void DICTIONARY_LoadObjectTypeDictionaries(const QString& AObjectTypeDesc, TDictionaryLoadOptions AOptions,
                                             const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs);
  // Copies missing field units from the system library: every data-type field, the first
  // field of each object-type table per open.
  void STRUCTURE_CompleteFieldUnits();
  // The dynamic units of the object types become units of the unit system; their field rows
  // and options are written back.
  void STRUCTURE_ConvertDynamicUnits();

  // --- measurement data types in the system tables (TG_DatabaseMeasurements.cpp)
  // Rebuilds MeasurementDescription from the measurement system tables (one read of
  // INVTYPES, INVTABS, DATTYPES, STFGRP, MESSTRS and, when present, DATRELAT); every error
  // gets the detail 6864 (EC_DataStructureError).
  void MEASUREMENTS_LoadSystemData();
  // Moves the sub data types named by the type-3 rows of SYS_DATRELAT (read as RELATIONID,
  // PARENTID, SORTID, RELAT_TYP, RELAT_NAME, DAT_TYPE, QUARLOGUID) into their groups.
  void MEASUREMENTS_ReadDataTypeRelations(const TQXOTable& ARelations);
  // DATRELAT is registered, or the table exists and is checked into the structures now.
  bool MEASUREMENTS_HasDATRELAT();
  // Removes every structure of table type 17 (the data-type tables).
  void MEASUREMENTS_RemoveDataTypeStructures();
  // Removes the structures of type 17 that name no table of a data type of the description.
  void MEASUREMENTS_RemoveUselessStructures();
  // The writers of the system tables: each call is one transaction; descriptors and names
  // are bound; a LIKE on a descriptor matches "_" and "%" of it as plain characters.
  void MEASUREMENTS_INVTYPESTABS(TExeCmdAction CmdAction, const QString& DataTypeDescriptor);
  void MEASUREMENTS_DATTYPES(TExeCmdAction CmdAction, const TGClass_MeasurementDataType& DataType);
  void MEASUREMENTS_STFGRP(TExeCmdAction CmdAction, const TGClass_MeasurementDataType& DataType);
  // Parameter field names must be SQL names and no reserved word of this server (30041,
  // 5148) before anything is written.
  void MEASUREMENTS_MESSTRS(TExeCmdAction CmdAction, TGClass_MeasurementDataType& DataType);
  // The row of ANewFieldDef (by TAB_DESC and FIELD_NAME); a failure gets the detail 5247 and
  // leaves AOldFieldDef as it was, else AOldFieldDef takes over the new definition.
  void MEASUREMENTS_MESSTRS_FIELDUPDATE(TGClass_MeasurementDataType& ADataType, TGClass_FieldDef* AOldFieldDef,
                                        const TGClass_FieldDef& ANewFieldDef);
  void MEASUREMENTS_MESSTRS_FIELDUPDATE(TGClass_MeasurementDataType& ADataType, const TGClass_FieldDef& AFieldDef);
  void MEASUREMENTS_DATRELAT(TExeCmdAction CmdAction, TGClass_MeasurementDataType& DataType);
  // The field rows of an object-type table, PRJ_ID first; field names checked as for MESSTRS.
  void OBJECTTYPE_LOCSTRS(TExeCmdAction ACmdAction, const TGClass_TableStructure& ATableStructure);
  bool MEASUREMENTS_DataBaseNeedMESREGExtension(const TGClass_MeasurementDataType& DataType) const;
  void MEASUREMENTS_DataTypeCheckMESREGExtension(const TGClass_MeasurementDataType& DataType);
  bool MEASUREMENTS_MESREGHasTimeStamp() const;
  void MEASUREMENTS_CheckTimeStampVersion(TGClass_MeasurementDataType& DataType);
  // Checks (or creates) the tables of the data type once per load; raises on failure.
  void MEASUREMENTS_CheckDataTypeStructures(const TGClass_MeasurementDataType& DataType);
  void MEASUREMENTS_SystemMeasurementDescriptionChanged();
  // The investigation types the object type offers for editing (samples also per code type).
  void MEASUREMENTS_GetInvTypes(const QString& ObjectTypeDesc, TGClass_MESEditInvTypes& MESEditInvTypes);

  // --- data-type table maintenance, first part (TG_DatabaseMeasurementTables.cpp)
  // The option of MEASUREMENTS_AddDataTypeToDatabase: test an SDM data type against the
  // server's column limit first.
  static constexpr quint8 madtop_AskLDM = 1u << 0;
  // Creates the data type's tables; on failure the tables this call created are dropped
  // again (MariaDB commits each CREATE at once).
  void MEASUREMENTS_CreateDataTypeTables(const TGClass_MeasurementDataType& DataType);
  // False when the user declines the switch of a too-wide SDM data type to the LDM.
  bool MEASUREMENTS_CheckSDMTableSize(TGClass_MeasurementDataType& DataType);
  // Tables and system rows of one data type; a failure of the rows undoes them and the
  // tables; every error gets the detail 7350.
  bool MEASUREMENTS_AddDataTypeToDatabase(TGClass_MeasurementDataType& DataType, quint8 Options);
  void MEASUREMENTS_DeleteDataTypeTables(const TGClass_MeasurementDataType& DataType);
  // A root data type with its sub data types: tables, sample-registry rows, system rows.
  void MEASUREMENTS_DeleteDataType(TGClass_MeasurementDataType& DataType);
  // SDM: the columns go; LDM: the values of the parameters go; the system rows follow.
  void MEASUREMENTS_DropDataTypeFields(TGClass_MeasurementDataType& DataType, const TGClass_FieldDefs& DropFields);
  // Adds the source's parameters this database's data type of that descriptor lacks (only
  // ASelectedFields when given): SDM columns first (the ones added are dropped again when
  // one fails), then the system rows; names are checked before any DDL.
  void MEASUREMENTS_ExtendDataType(TGClass_MeasurementDataType& SourceDataType, const TGClass_FieldDefs* SelectedFields);
  // A copy of a root data type of another description with its sub data types: each gets
  // its tables and rows, then the tree; a failure takes back all of it (tables, rows, the
  // root in the description) and is passed on; false when one is declined.
  bool MEASUREMENTS_ROOT_AddDataType(TGClass_MeasurementDataType& SourceDataType, quint8 Options,
                                     const QStringList& ValidInvTypes, const QStringList* SelectedFields);

  // --- data-type table maintenance, second part (TG_DatabaseMeasurementTypes.cpp)
  // Brings this database's complex data type of that descriptor up to the system's: the
  // root's missing parameters, then (in one transaction) the missing sub data types and the
  // missing parameters of the others, and the relations. A sub data type the system lacks
  // raises 10574; any later failure raises 10575 after what the call created or added there
  // (tables, columns, rows, the tree in memory) is taken back, also where the server commits
  // each CREATE and ALTER at once.
  void MEASUREMENTS_ExtendDataTypeCOMPLEX(const QString& ARootSourceDataTypeDesc);
  // The sub data types of a system data type for this database's data type of that
  // descriptor, which has none yet.
  void MEASUREMENTS_COMPLEX_AddSubDataTypes(TGClass_MeasurementDataType& SystemDataType, const QStringList& ValidInvTypes);
  // The system data types of the library object type that this database lacks.
  void MEASUREMENTS_AddObjectTypeSystemDataTypes(const QString& AObjectTypeDescriptor);
  // The automatic data types of the object type and of each object type linked to it.
  void MEASUREMENTS_AddLinkedObjectTypesMesProgDataTypes(const QString& AObjectTypeDesc);
  // The data types of the object type with the option AutoCreate (whole) or a standard
  // measurement programme (its fields), that this database lacks.
  void MEASUREMENTS_AddObjectTypeMesProgDataTypes(const QString& AObjectTypeDescriptor);
  // The root data types the object types use in ASourceDatabase, merged into this database.
  void MEASUREMENTS_ExtendObjectsDataTypes(const QStringList& ObjectTypes, TGClass_Database& SourceDatabase,
                                           TAddObjectOptions AddObjectOptions);
  void MEASUREMENTS_ExtendObjectsDataTypes(const QString& ObjectType, TGClass_Database& SourceDatabase,
                                           TAddObjectOptions AddObjectOptions);
  // Merges a root data type of another description into this database's of that descriptor
  // (missing sub data types by group GUID, missing parameters of sub data types, of the root
  // only with MeasurementOption_AddMissingMesParameters) or adds it whole (only with
  // MeasurementOption_AddMissingDataTypes and without MeasurementOption_SkipEmptyDataTypes).
  void MEASUREMENTS_ExtendDataTypeFromSource(TGClass_MeasurementDataType& SourceDataType,
                                             const QStringList& ValidInvTypes, TAddObjectOptions AddObjectOptions);
  // The data types of the object types of the project AProjectID in ASourceDatabase.
  void MEASUREMENTS_AddDataTypes(TGClass_Database& SourceDatabase, const QString& AProjectID);
  // (TG_DatabaseObjectTypes.cpp) The system data types of a library object type: missing
  // root data types and sub data types are added; a data type of this database gets the
  // library's missing parameters (SDM: columns added or widened first, the ones added dropped
  // again on failure) and keeps its own. 10483 when roots and sub data types would mix.
  void OBJECTTYPE_UpdateSystemDataTypes(TGClass_ObjectType& ASysObjectType);

  // --- measurement data queries and removal (TG_DatabaseMeasurementData.cpp)
  // The load option of the sample-registry condition: the IDs are sample IDs.
  static constexpr quint8 mlopt_LoadSMPIds = 1u << 1;
  bool MEASUREMENTS_DataTypeExist(const QString& DataTypeDesc);
  int MEASUREMENTS_CountFieldValues(const TGClass_MeasurementDataType& DataType, const QString& FieldName);
  int MEASUREMENTS_CountRecords(const TGClass_MeasurementDataType& DataType);
  int MEASUREMENTS_CountRecords(const QString& DataTypeDesc, const QString& InvTypeDesc);
  // The prefixed name ("QUARLO_MES_" + table) of the table that holds the parameter.
  QString MEASUREMENTS_GetParamTableName(const TGClass_MeasurementDataType& DataType,
                                         const TGClass_FieldDef& FieldDef) const;
  // The condition on MES_MESREG (text values as literals of this connection); empty for no IDs.
  QString MEASUREMENTS_GetIDConditionMESREG(const QStringList& IDs, const QString& DataTypeDescriptor,
                                            quint8 MESLoadOptions) const;
  void MEASUREMENTS_CMD_LDMMapping(const QString& LDMTabName, TMesValueExtensionItems& ExtensionItems) const;
  TGClass_TableStructure* MEASUREMENTS_GetExtMesValStructure(const TGClass_MeasurementDataType& DataType,
                                                             QChar FieldType) const;
  // Where is a complete condition of the caller, used unchanged.
  void MEASUREMENTS_ROOT_DeleteData(TGClass_MeasurementDataType& RootDataType, const QString& Where);
  void MEASUREMENTS_DeleteMESREGData(const QString& Where);
  TQXO_DF_ExecuteCommand* MEASUREMENTS_CMD_DELETEWHERE(TQXO_DF_ExecuteCommandSet& ExecuteCommandSet,
                                                       const QString& TableName, const QString& Where) const;
  // One command set; the INVIDs are bound.
  void MEASUREMENTS_ChangeINVID(const QString& AObjectTypeDesc, const QString& AOldINVID, const QString& ANewINVID);

  // --- object registry and projects (TG_DatabaseObjectRegistry*.cpp, TG_DatabaseProjects*.cpp)
  // The rows of a statement run on ALink with values bound to its "?" in order; a failure is
  // an EQuarloError (EC_QXO_Error) with the statement as detail.
  struct TBoundRows {
    QStringList Columns;
    QList<QVariantList> Rows;
  };
  static TBoundRows SelectBound(TQXODatabase& ALink, const QString& ASQL, const QVariantList& AValues);
  // The cache of the object registry rows (a run-time object).
  TGClass_ObjectRegistry* ObjectRegistry() const { return FObjectRegistry.get(); }
  // The key under which the objects of the project APrjID are cached and read: the listed
  // project's GUID, or, for a project without one (not listed, or listed without a GUID),
  // the project id itself, so that an empty GUID never selects the objects of other projects.
  QString OBJECT_RegistryProjectKey(const QString& APrjID) const;
  // The cached item of the object; a project not yet cached is read in bulk first, an object
  // still missing is read singly and added. A missing row raises 2025 with the number.
  TObjectLOCRegistryItem* OBJECT_LOCRegistryItemNeeded(const QString& AProjectID, qint32 AObjectID);
  // nullptr, without any database access, when characters 7 to 10 are no number other than 0.
  TObjectLOCRegistryItem* OBJECT_LOCRegistryItemNeeded(const QString& AINVID);
  // The object-type descriptor of the object; empty when there is no item (or no INVID).
  QString OBJECT_GetObjectTypeDesc(const QString& AProjectID, qint32 AObjectID);
  QString OBJECT_GetObjectTypeDesc(const QString& AINVID);
  // One registry row into LOCRegistry (cleared first): selected by ASelectINVID when given,
  // else by project id and number; 2025 with AObjectID when there is none.
  void OBJECT_ReadLOCREG(const QString& AProjectID, qint32 AObjectID, TObjectLOCRegistry& LOCRegistry,
                         const QString& ASelectINVID);
  // The distinct rows of the table "QUARLO_" + REGTableName of the object (or of the INVID
  // SelectINVID when given) into DestinationTable.
  void OBJECT_ReadREGTable(const QString& REGTableName, TGClass_Table& DestinationTable, const QString& AProjectID,
                           qint32 AObjectID, TReadTableContentOptions ReadTableContentOptions,
                           const QString& SelectINVID);
  // Every registry row of the project (one statement) into the cache; rows whose INVID holds
  // no object number are skipped.
  void OBJECT_ReadProjectLOCREG(const QString& APrjID);
  // The distinct QUARLOGUID values of every main general-data table, added with the value 0
  // unless present already.
  void OBJECT_GetHeadTabGUIDs(QHash<QString, quint8>& AGUIDList);
  // Another object (INVID differs) stands at exactly these coordinates; its LONGNAME.
  bool OBJECT_HasDuplicateCoordinates(const QString& INVID, double XCoord, double YCoord, QString& ALongName);
  // One more than the highest archive number (taken as an integer) of the other objects of
  // that map sheet and archive section; 1 when there is none.
  qint32 OBJECT_GetNextARNUM(const QString& AObjectDescriptor, const QString& INVID, const QString& TK25,
                             const QString& ARFACHExt);
  // Another object of that map sheet and section holds the archive number (as a number).
  bool OBJECT_HasARNUM(const QString& AObjectDescriptor, const QString& INVID, const QString& TK25,
                       const QString& ARFACHExt, const QString& ARNUM);
  // Another object holds that number and running number (the running number as a number).
  bool OBJECT_HasENWNR(const QString& AObjectDescriptor, const QString& INVID, const QString& ENWNR,
                       const QString& LFDENWNR);
  // True when no GUID of ASourceDB (of the project APRJID when given) exists in this
  // database; ADiffs gets one entry per GUID found in both.
  bool OBJECT_QuarloGUIDSOK(TGClass_Database& ASourceDB, TGClass_CopyGUIDsDiffs& ADiffs, const QString& APRJID);
  // The text of the data sequence (its zipped SNDDATA unpacked); empty when there is none.
  QString OBJECT_ReadDataSequenceBlob(const QString& PrjID, qint32 QuarloObjectID, qint32 DataSequenceID,
                                      const QString& RegTableDesc);
  // True when no data-sequence table holds more than one row of one project id, object
  // number and data-sequence number; three lines per such group (project, object, data
  // sequence) go into AErrorList.
  bool OBJECT_CheckDataSequences(TStringList& AErrorList);
  // Merges each group of such rows into one row (largest SNDDATA, first non-blank values,
  // RECID the data-sequence number, a blank name "SNDNAME" + number); each group is deleted
  // and written again in one transaction of its own; on Microsoft Access the file is copied
  // to DataSequenceRepairBackupName first, and running progress displays are stopped.
  void OBJECT_RepairDataSequences();
  // Registers AObjectTypeDesc and then the object types linked to it (as the system
  // definitions link them), each from ASourceObjectTypeDefinitions when they hold it, else
  // from the system definitions (also when ASourceObjectTypeDefinitions is nullptr). A
  // document description is registered without options and gets its ADC tables; every other
  // type goes through OBJECT_RegisterObjectType with AProjectID, the options and tab sets.
  void OBJECT_PrepareLinkedObjectTypes(const QString& AObjectTypeDesc,
                                       const TGClass_ObjectTypeDefinitions* ASourceObjectTypeDefinitions,
                                       const QString& AProjectID, TObjectTypeRegisterOptions ObjectTypeRegisterOptions,
                                       const TLTO_TabSet& LoadTabs, const TLTO_TabSet& SkipTabs);
  // OBJECTTYPE_Register; a type newly installed gives the project ProjectID (when given) its
  // location and measuring-point queries (AddObjectTypeQueries hook). Then the type's LOC
  // tables are checked, and its investigation types (system definitions) are offered to the
  // measurement description; a change rewrites the investigation-type tables.
  void OBJECT_RegisterObjectType(const QString& ObjectTypeDesc,
                                 const TGClass_ObjectTypeDefinitions* ASourceObjectTypeDefinitions,
                                 const QString& ProjectID, TObjectTypeRegisterOptions AObjectTypeRegisterOptions,
                                 const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs);

  // A new empty project in the cache (database name: this database), with that id.
  TGClass_DatabaseProject* PROJECT_Add();
  TGClass_DatabaseProject* PROJECT_Add(const QString& ProjectID);
  // Loads the project's standard and stored queries (through the OpenProject hook of the
  // query work above; none without it) and, when the database has its object registry and
  // the project is not cached yet, its registry rows; an error is passed on with 1996 (the
  // tables are opened by another user) or 1995.
  void PROJECT_Open(TGClass_DatabaseProject& Project);
  // The listed project's parameters (or only the id) needed.
  TGClass_DatabaseProject* PROJECT_Needed(const QString& ProjectID);
  void PROJECT_Close(TGClass_DatabaseProject* DatabaseProject);
  // Registers a new project (a generated id when PrjID is empty) in LOCPRMGR and in the
  // project list; an error is passed on with 1990.
  void PROJECT_Create(TGClass_ProjectParams& ProjectParams);
  QString PROJECT_ProjectGUID(const QString& APrjID) const;
  // LOCID, LOCTYPE, LONGNAME and PRJ_ID of the objects of the project (found by its registry
  // key), ordered by LOCID.
  void PROJECT_GetLocationList(const QString& APrjID, TGClass_Table& ALocationList);
  // (the workflow call of a project: PROJECT_GetHOLT_WXP_Info below)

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

  // --- object details and information queries (TG_DatabaseInfo.cpp)
  // Every value that reaches a statement of this family is bound; the statements keep the
  // conditions' shape with "?" in place of the value.
  // The count of AField in the prefixed table ATableName (logical name) under the condition
  // ACondition (SQL text with "?" for each of AValues, in order) is above 0.
  bool INFO_HasRecords(const QString& ATableName, const QString& AField, const QString& ACondition,
                       const QVariantList& AValues);
  // The LIKE pattern of the INVIDs of one location: the project id, the location id in four
  // digits and six single-character wildcards ("AB12CD" and 7: "AB12CD0007______").
  QString INFO_LocationINVIDPattern(const QString& APRJID, qint32 ALocID) const;
  // Measurements (MES_MESREG) of the location or the measuring point: false, without any
  // statement, while the database has no measurement data type.
  bool INFO_LocationHasINV(const QString& APRJID, qint32 ALocID);
  bool INFO_MesPointHasINV(const QString& AINVID);
  // Documents (ADC_ADCLINK) of the location, the measuring point, the project or the whole
  // database ("DATABASE"): false, without any statement, before the document tables exist.
  bool INFO_LocationHasADC(const QString& APRJID, qint32 ALocID);
  bool INFO_MesPointHasADC(const QString& AINVID);
  bool INFO_ProjektHasADC(const QString& APRJID);
  bool INFO_DataBaseHasADC();
  // A core table of the object type of one of the table types has a row of the location.
  bool INFO_LocationHasDataByTabTypes(const QString& APRJID, const QString& AObjectTypeDescriptor, qint32 ALocID,
                                      const TLTO_TabSet& ATabTypes);
  // The INVIDs with measurements of the location, its filters and its samples (AList
  // emptied first); their number.
  int INFO_ObjectDetailsINVIDs(const QString& AProjectID, qint32 AObjectID, TStringList& AList);
  // The distinct INVIDs with measurements of the location whose registry type is ARegTyp.
  int INFO_ObjectDetailsINVIDsByRegTyp(const QString& AProjectID, qint32 AObjectID, TStringList& AList,
                                       const QString& ARegTyp);
  // The distinct INVIDs of the location that have documents.
  int INFO_ObjectDetailsADCIDs(const QString& AProjectID, qint32 AObjectID, TStringList& AList);
  // With measurement details shown and measurement data types present: the object's entry of
  // the measurement details is read again.
  void INFO_RefreshObjectMeasurementDetails(const QString& AProjectID, qint32 AObjectID);
  // Fills each of the two details indexes once; an error leaves that one uninitialised.
  void INFO_PrepareObjectDetails();
  // "DetailsInObjectManager" of the database's settings (true when it cannot be read).
  bool INFO_DetailsInObjectManager() const;
  // "Username" (object owner of the connection), "WORKSTATIONLOGIN" (the account the program
  // runs under, from the operating system), "ADOConnectionHas" (the connection string), then
  // the object-type and the data-type conditions; stops at the first that fails.
  bool INFO_CheckConfigConditions(const TGClass_StringList& Conditions);
  // Runs the object query AGQQuery on this database and fills its result (through the
  // runner the query library set; without one, EQuarloError QX_QueryLibraryNotRegistered).
  void QUERY_Execute(TG_Quarlo* AGQQuery, TGClass_ProjectParams* ProjectParams, quint8 ParamsSourceOptions,
                     const QString& AUnitSystem, quint8 ConvertValuesOptions);

  // --- stored queries and groups: the rows of SYS_PRJDEFS (TG_DatabaseQueries.cpp). A row is
  // a project's definition or, under the pseudo project "DBDEF", one of the whole database;
  // its OBJ_ID is unique over the table, its OBJ_DATA the query object (class 416) as a
  // class stream. Each write (the row and its blob) is one transaction: a failure leaves
  // the rows as they were.
  // Appends the definitions of APRJ_ID that meet AExtClausel (a condition of the caller's
  // own, empty for all) in name order, each with its query object ("QLQEXEC" rows without
  // one; a query that cannot be read leaves its item without one). Nothing on a database
  // that is no FireDAC database.
  void QUERY_LoadInfo(const QString& APRJ_ID, const QString& AExtClausel, TGClass_PrjDefItems* ADestPrjDef);
  // Loads the item's query object from its row when the stored stream carries the
  // identifier of ASTMIdf; a failure raises 2343.
  void QUERY_LoadData(const QString& APRJ_ID, TGClass_PrjDefItem* APrjDefItem, const TSTMIdf& ASTMIdf);
  // Inserts, updates or deletes the item's row under the project ABedingung (delete: the
  // item is freed from AFromPrjDefs when it is there). Failures raise 2344, 2345 or 2349.
  void QUERY_HandleData(TExeCmdAction ACmdAction, const QString& ABedingung, TGClass_PrjDefItem* APrjDefItem,
                        TGClass_PrjDefItems* AFromPrjDefs);
  // The statement of that action as QUERY_HandleData sends it (lines joined by CR LF).
  QString QUERY_HandleDataSQL(TExeCmdAction ACmdAction, const QString& ABedingung, qint32 AObjIdent) const;
  // A new empty query or group (execute kind 1) for locations or measuring points (result
  // kind 1) stored under APool and appended to ADestination; an empty name becomes "New
  // query" or "New group". Failures raise 2347 or 2346 and leave ADestination as it was.
  TGClass_PrjDefItem* QUERY_AddQuery(quint8 AExecuteType, quint8 AResultType, const QString& AName,
                                     const QString& APool, TGClass_PrjDefItems* ADestination);
  // A copy of AQuery (an object query) stored the same way.
  TGClass_PrjDefItem* QUERY_AddQuery(TG_Quarlo* AQuery, const QString& APool, TGClass_PrjDefItems* ADestination);
  TGClass_PrjDefItem* QUERY_AddDatabaseQuery(quint8 AExecuteType, quint8 AResultType, const QString& AName);
  qint32 QUERY_GetFirstFreeID();
  // The database-wide definitions copied into ADestinationDatabase.
  void QUERY_CopyDatabaseDEFs(TGClass_Database* ADestinationDatabase);
  // The query and group definitions of APrjDefItems copied from ASourcePRJID of this database
  // to ADestPRJID of ADestinationDatabase, until the user cancels. Into another database a
  // row keeps its OBJ_ID (one taken there fails with 2344); inside this one it gets a new one.
  void QUERY_CopyDEFs(TGClass_PrjDefItems* APrjDefItems, TGClass_Database* ADestinationDatabase,
                      const QString& ASourcePRJID, const QString& ADestPRJID);
  // At the open: the database-wide definitions into DatabaseQueries, errors ignored.
  void QUERY_LoadDatabaseQueries();
  // The parameter block of a plug-in module, as an ini text with the sections "Params" and
  // "Objects". The block carries the connection string and the stored password for the
  // plug-in only: the database's logger never gets it and no message of this family shows
  // it (INFO_PluginParamsForDisplay masks it).
  void INFO_GetPluginParams(TStringList& Params, const TStringList& ObjectIDs, const QString& PluginModul);
  // The block's lines as they may be shown or logged: every password item masked.
  static QStringList INFO_PluginParamsForDisplay(const TStringList& AParams);
  // --- end of the object details and information queries

  // --- object-type structure update (TG_DatabaseStructureUpdate.cpp)
  // What must follow an update (bits): the data sequences of the type's objects are to be
  // stored as blobs.
  using TAfterDBObjectTypeUpdateActions = quint8;
  static constexpr TAfterDBObjectTypeUpdateActions aou_sndblob = 1u << 0;
  // The object maintenance that follows an update (load one object, change it, save it):
  // filled by the object data access above; until then each call does nothing.
  struct TStructureObjectMaintenance {
    std::function<void(TGClass_Database&, const QString& AProjectID, qint32 AObjectID)> CalculateFormulas;
    std::function<void(TGClass_Database&, const QString& AProjectID, qint32 AObjectID)> ConvertSndToBlob;
  };
  static void SetStructureObjectMaintenance(TStructureObjectMaintenance AMaintenance);
  static const TStructureObjectMaintenance& StructureObjectMaintenance();
  // Checks the physical tables of the object type when this database knows it and its
  // structure differs from the system library's newer version (document descriptions: the
  // ADC tables, the others the LOC tables).
  void STRUCTURE_CheckObjectTypeTables(const QString& AObjectTypeDescriptor);
  // Brings the tables and system-table rows of the object type to the system library's
  // version: database version 9 first; nothing more when either side lacks the type; then
  // new tables as system rows only (their physical tables come with the next check), new
  // fields into the data, default-value and history tables (a column that exists is kept),
  // changed fields altered where the field definitions allow it, else only on a column
  // without values (otherwise an EQuarloError of 8604, 7019, 10503 and 8645 joined), the
  // rows of LOCTABTY, LOCSTRS, the investigation types, missing document GUIDs, LOCTYPES and
  // the system data types. Class-data tables get new columns, never an ALTER. SQLite, which
  // cannot change a column and keeps any value in any column, gets no ALTER of a column.
  // Column names are checked before they reach DDL; no transaction spans the update. The
  // definitions in memory are not reloaded (new fields are appended to them), and a second
  // run writes none of the system rows of new tables twice.
  void STRUCTURE_DoUpdate(const QString& AObjectTypeDescriptor);
  // The estimated seconds of the update: per counted field (missing and named QUARLOGUID or
  // with a default, or with AIncludeFormulas holding a formula) one per full thousand rows
  // of a data table of more than ten rows without blob columns; two per distinct location of
  // the sounding data when the sounding registry gains a blob field or becomes the main
  // table (then aou_sndblob is added to ARequiredActions); one per system data type. Each
  // data table is counted once, whatever the number of its counted fields.
  qint32 STRUCTURE_CheckEffort(const QString& AObjectTypeDescriptor, bool AIncludeFormulas,
                               TAfterDBObjectTypeUpdateActions& ARequiredActions);
  // The statements of an allowed change of the field F of the database structure DBS in the
  // dialect of ADialect, in the order the update sends them: default-value table, history
  // table, data table (not for class data).
  static QStringList STRUCTURE_ModifyFieldStatements(const TQXODatabase& ADialect, const TGClass_TableStructure& DBS,
                                                     const TGClass_FieldDef& F);
  // The data sequences of the objects of every object type of this database that uses the
  // library's sounding registry of AObjectTypeDescriptor are stored as blobs (registry rows
  // in INVID order, one progress step each); false when the user cancelled. The caller's
  // transaction, if any, is the caller's to end.
  bool STRUCTURE_ConvertDataSequences(const QString& AObjectTypeDescriptor);
  // The formulas of every object whose type has formulas are calculated and saved, in one
  // transaction; a cancel or an error rolls it back and gives false (the error is not passed
  // on).
  bool STRUCTURE_CalculateFormulas();
  // Every row of APrefixTableName whose QUARLOGUID is empty gets a new GUID (one bound
  // update per row, keyed by IdFieldName); false when the structure ADescriptor is not
  // registered or has no QUARLOGUID, or no row changed.
  bool TABLE_SetMissingGUIDs(const QString& APrefixTableName, const QString& ADescriptor, const QString& IdFieldName);
  // The same for the document data QUARLO_ADC_ADCDATA, keyed by ADC_ID.
  bool DOCUMENTS_SetMissingGUIDs();
  // --- end of the structure update

  // --- documents of the database (TG_DatabaseDocuments.cpp)
  // Every value of a condition is bound; each write of several rows runs in one transaction
  // (or a savepoint inside the caller's) and a failure leaves the rows as they were.
  bool DOCUMENTS_CanUse() const;
  TGClass_DatabaseSettingsDocuments* DOCUMENTS_GetObjectTypeDefs() const;
  // The entry of the type is found with regard to case; an unregistered type may be stored
  // and linked, is editable, has no zip rule and 4096 KiB ("SHP" only linked; "ECW", "IMG",
  // "DNG", "CSV" favoured as links). With documents disabled only CanAdd and FavouredLink
  // are set (false).
  void DOCUMENTS_GetTypeInfo(const QString& AType, TADCAddObjectInfo& AddInfo) const;
  // KiB; 0 (no limit) with documents disabled.
  qint32 DOCUMENTS_MaxDocumentSize(const QString& AType) const;
  TStringList* DOCUMENTS_GetDefaultTree(TADC_TreeEntryType LinkType) const;
  // Tests or creates the four document tables and registers their structures; the alias
  // list is rebuilt. Nothing while HasDocumentTables; a DDL error is passed on.
  void DOCUMENTS_CheckOrCreateDatabaseTables(TDDLAction DDLAction);
  // The test at open: every error swallowed.
  void DOCUMENTS_CheckTables(bool IsEmptyOneTableDB);
  void DOCUMENTS_GetAliasNames();
  // The rows of ADC_ADCALIAS into the table (ordered by ALIAS_ID; further columns extend
  // its structure).
  void DOCUMENTS_ReadAliasNames(TGClass_Table& AliasTab);
  TADCAliasNames* DocumentAliasNames();
  QString DOCUMENTS_GetDocumentFileName(const QString& AFileName);
  QString DOCUMENTS_GetAliasFileName(const QString& AFileName);
  void DOCUMENTS_AddAliasNames(const TADCAliasNames& AliasNames);
  // Writes (insert, update), deletes or reads (select) the folder tree of the owner; a
  // tree that cannot be read is empty and not new.
  void DOCUMENTS_HandleStructure(TExeCmdAction CmdAction, TGClass_DocumentsOfObject& ADocumentsOfObject);
  // 2886 for no data, with the detail 2859; ADC_DATA is none after any failure.
  void DOCUMENTS_ReadDocumentData(TGClass_DocumentItem& ADocumentItem, bool DoUnZip);
  void DOCUMENTS_LoadDocumentDescription(TGClass_DocumentItem& ADocumentItem);
  // A row of the columns of DOCUMENTS_DataColumns into the item.
  void DOCUMENTS_DocumentItemFromRow(TGClass_DocumentItem& AItem, const QVariantList& ARow, const QString& AProjectID,
                                     const QString& AINVID);
  QString DOCUMENTS_DataColumns(const QString& APrefix) const;
  // 2132 when there is no row of that identifier.
  // The data rows of the ADC_IDs already in the table (each record's first value, bound),
  // or every row when it holds none; the blob column stays empty.
  void DOCUMENTS_ReadADCDataByIDs(TGClass_Table& DestTable);
  // The data rows of the listed ADC_IDs appended to the table; nothing for an empty list.
  void DOCUMENTS_ReadADCData(TGClass_Table& ADCDataTable, const QList<qint32>& AIDList);
  TQuarloPtr<TGClass_DocumentItem> DOCUMENTS_ReadDocumentItem(qint32 ADC_ID);
  void DOCUMENTS_ReadDocumentItems(const QList<qint32>& AIDList, TGClass_DocumentItems& ADocumentItems);
  void DOCUMENTS_ReadDocumentItemsOfObject(TGClass_DocumentsOfObject& DocumentsOfObject);
  void DOCUMENTS_ReadDocumentsOfObject(TGClass_DocumentsOfObject& DocumentsOfObject);
  void DOCUMENTS_InitializeDocumentStructure(TGClass_DocumentsOfObject& DocumentsOfObject);
  // ACondition holds "?" for each of AValues.
  int DOCUMENTS_ReadDocumentIDs(const QString& ACondition, const QVariantList& AValues, QList<qint32>& AValueList);
  // Data row, bytes (AddData), link row and description row in one transaction; ADC_ID is
  // MAX + 1 (1 for an empty table), taken inside it and taken anew on a unique-key error.
  void DOCUMENTS_AddDocument(TGClass_DocumentItem& ADocumentItem, bool AddData);
  // Adds the document's rows and runs AAlsoInTransaction (the new ADC_ID set) in the same
  // transaction: a failure of either leaves neither.
  void DOCUMENTS_AddDocument(TGClass_DocumentItem& ADocumentItem, bool AddData,
                             const std::function<void()>& AAlsoInTransaction) {
    DOCUMENTS_AddDocumentRows(ADocumentItem, AddData, AAlsoInTransaction);
  }
  void DOCUMENTS_AddPhoto(TGClass_DocumentsOfObject& ADocumentsOfObject, TGClass_DocumentStructureNode* ParentFolder,
                          const QString& PhotoName, const TQuarloStream& PhotoData);
  TQuarloPtr<TGClass_DocumentItem> DOCUMENTS_InsertLink(TGClass_DocumentsOfObject& AParentFolder,
                                                        const QString& AInputName, const QString& ADocDescriptor,
                                                        bool IsWebLink);
  // Replaces the stored bytes (zipped when the item is) under the size limit of its type;
  // above it, or after a failure, the user is asked whether to save the data as a file.
  bool DOCUMENTS_UpdateDocumentData(TGClass_DocumentItem& ADocumentItem, const TQuarloStream& NewData,
                                    TDateTime NewDate);
  void DOCUMENTS_HandleDocumentData(TExeCmdAction CmdAction, TGClass_DocumentItem& ADocumentItem, bool AddData);
  // Writes ADC_DATA and reads it back; a difference raises 2872; every error gets 2873.
  void DOCUMENTS_WriteDocumentData(TGClass_DocumentItem& ADocumentItem);
  void DOCUMENTS_HandleDocumentLink(TExeCmdAction CmdAction, TGClass_DocumentItem& ADocumentItem);
  void DOCUMENTS_HandleDescription(TExeCmdAction CmdAction, TGClass_DocumentItem& ADocumentItem);
  void DOCUMENTS_ChangeDocumentsLinks(const QList<qint32>& ADocumentIDList, TGClass_DocumentsOfObject& SourceDocumentsOfObject,
                                      TGClass_DocumentsOfObject& DestDocumentsOfObject);
  void DOCUMENTS_DeleteDocument(TGClass_DocumentItem& ADocumentItem);
  // AObjectID -1: every document of the project (its objects and measuring points too) and
  // all their trees.
  void DOCUMENTS_DeleteDocumentsOfObject(const QString& AProjectID, qint32 AObjectID);
  bool DOCUMENTS_AllowOnNode(TADCObjectNode Node) const;
  bool DOCUMENTS_ShowDocumentsOnNode(TADCObjectNode Node);
  bool DOCUMENTS_CheckDocumentRefresh();
  void DOCUMENTS_ReadChildLinkKeys(TADC_TreeEntryType ParentType, const QString& AProjectID, qint32 AObjectID,
                                   QStringList& AValueList);
  void DOCUMENTS_GetChildDocumentsList(TADC_TreeEntryType ParentType, const QString& PRJID, qint32 LOCID,
                                       bool ParentReadOnly, TGClass_DocumentLinks& ADocumentLinks);
  // Every child of a database, project or location node, with or without documents.
  void DOCUMENTS_GetAllDocumentsList(TADC_TreeEntryType ParentType, const QString& PRJID, qint32 LOCID,
                                     bool ParentReadOnly, TGClass_DocumentLinks& ADocumentLinks);
  void DOCUMENTS_CheckAlreadyInserted(TGClass_DocumentsOfObject* DocumentsOfObject, const QStringList& AInList,
                                      QStringList& AResultList, QStringList& AAlreadyInList);
  qint32 DOCUMENTS_CheckAlreadyInsertedFile(TGClass_DocumentsOfObject& DocumentsOfObject, const QString& AFileName);
  // The map name is bound; 1370 for none, 10143 for more than one.
  qint32 DOCUMENTS_GetADCIDByMapName(const QString& AMapName);
  void DOCUMENTS_GetLinkedDocumentFileNames(QStringList& FileList, bool ShortPath);
  void DOCUMENTS_LoadBoreholeImageDescriptions(TGClass_DocumentItems& ADocumentItems, const QString& AUnitSystem);
  // --- copying documents (TG_DatabaseDocuments.cpp)
  // The documents of one scope (AProjectID empty: the database; AObjectID -1: the project's
  // own; else the object with its measuring points) into DestinationDatabase, in one
  // transaction there; graphics see the identifiers copied before them, maps and trees the
  // whole map. With DocumentOption_Synchronize only newer documents are updated
  // (DocumentOption_Update) and missing ones added (DocumentOption_AddNew).
  void DOCUMENTS_CopyADCs(TGClass_Database& DestinationDatabase, const QString& SProjectID, const QString& DProjectID,
                          qint32 SObjectID, qint32 DObjectID, TAddObjectOptions AOptions);
  void DOCUMENTS_CopyDataBaseADCs(TGClass_Database& DestinationDatabase);
  int DOCUMENTS_ReadDocumentLinks(const QString& AProjectID, qint32 AObjectID, TGClass_DocumentLinks& ALinks);
  void DOCUMENTS_ReadScopeDocuments(const QString& AProjectID, qint32 AObjectID, TGClass_DocumentLinks& ALinks,
                                    QList<QVariantList>& ARows, TGClass_DocumentsOfObjects& AObjects, bool AWithItems);
  QString DOCUMENTS_ScopeCondition(const QString& AProjectID, qint32 AObjectID, QVariantList& AValues) const;
  // --- preparation and display (TG_DatabaseDocumentsDisplay.cpp)
  // Never raises without AdcPo_RaiseException: the error lines (newest first, ending in 2859)
  // become the item's information text.
  void DOCUMENTS_ADCPrepare(TGClass_DocumentItem& ADocumentItem, TADC_PrepareOptions PrepareOptions);
  void DOCUMENTS_PrepareDocumentItemsData(TGClass_DocumentItems& ADocumentItems, TADC_PrepareOptions PrepareOptions);
  // A file an outside application can open: the linked file (1632 when missing or not below
  // an alias root) or a temporary copy in the private folder; every error gets 2885.
  QString DOCUMENTS_ADCPrepareOLE(TGClass_DocumentItem& ADocumentItem, bool RememberTempFile);
  // Types outside the viewer list ask first (19600).
  void DOCUMENTS_DisplayDocument(TGClass_DocumentItem* ADocumentItem);
  // By number: only a document of LinkObjectID, of its project (when listed) or of the
  // database. 1370 when nothing is found.
  QString DOCUMENTS_ShowDocument(const QString& LinkObjectID, const QString& DocumentName, bool BuildPortalParams);
  void DOCUMENTS_SaveAs(TGClass_DocumentItem& DocumentItem, const QString& AFileName);
  void DOCUMENTS_GetEGISDocInfo(TGClass_DocumentItem& DocumentItem, QString& ADisplayOption);
  void DOCUMENTS_SetEGISDocInfo(TGClass_DocumentItem& DocumentItem, const QString& ADisplayOption);
  bool DOCUMENTS_IsBelowAliasRoot(const QString& APhysicalName);
  // Test seams: sees every write statement of the documents (a throw makes it fail), and
  // the identifier an insert is about to take.
  std::function<void(const QString&)> FDocumentStatementHook;
  std::function<void(qint32)> FDocumentBeforeInsertHook;
  // --- end of the documents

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
  TQuarloPtr<TGClass_ObjectTypeUpdates> FObjectTypeUpdates;
  TQuarloPtr<TGClass_ObjectTypeVersionOptionSets> FObjectTypeVersionSets;
  QStringList FDatDictObjectTypes;
  // Raises the error of a failed object-type version check (EC_DBObjectTypeVersion, the
  // version sets marked on it).
  [[noreturn]] void OPEN_RaiseObjectTypeVersionError();
  // Empties the table-name cache.
  void ForgetTableNames();
  // Rewrites the SYS_LOCSTRS rows of the table (project-id field first) in one transaction.
  void OBJECTTYPE_RewriteLOCSTRS(TGClass_TableStructure& S);

  // (members of the measurement data types; FDatDictObjectTypes above: the object types
  // whose data-type dictionaries are loaded, cleared by every load)
  // Refuses a parameter or field name that cannot be a column here (30041, 5148).
  void MEASUREMENTS_CheckColumnName(const QString& AName) const;
  // Merges X into this database's Y (the second part of ExtendDataTypeFromSource); AAdded
  // becomes true when a data type was created. Every data type made is listed in ACreated.
  void MEASUREMENTS_MergeDataType(TGClass_MeasurementDataType& X, TGClass_MeasurementDataType& Y,
                                  TGClass_MeasurementDescription& ASource, const QStringList& ValidInvTypes,
                                  bool AAlwaysExtend, bool& AAdded, QStringList* ACreated);

  // (members of the object registry and projects)
  TQuarloPtr<TGClass_ObjectRegistry> FObjectRegistry;
  TBoundRows OBJECT_SelectBound(const QString& ASQL, const QVariantList& AValues);
  void OBJECT_ExecBound(const QString& ASQL, const QVariantList& AValues);
  // The source of the numbering look-ups: the first general-data table of the object type
  // joined with the registry.
  QString OBJECT_NumberingSource(const QString& AObjectDescriptor);
  // AColumn as an integer in this dialect (texts that are no integer count as none).
  QString OBJECT_IntegerOf(const QString& AColumn) const;

  // (members of states and rights, object details, layer queries and lookups)
  TQuarloPtr<TGClass_ObjectDetails> FObjectDetailsMeasurements;
  TQuarloPtr<TGClass_ObjectDetails> FObjectDetailsDocuments;
  // The project parameters of that id in the project list; nullptr when none.
  TGClass_ProjectParams* StateProjectParams(const QString& AProjectID) const;
  bool StateBit(int ABit) const;

  TQuarloPtr<TGClass_ObjectTypeDefinitions> FObjectTypeDefinitions;
  TQuarloPtr<TGClass_MeasurementDescription> FMeasurementDescription;
  bool FLastSaveObjectFailed = false;
  // (members of the documents)
  std::unique_ptr<TADCAliasNames> FDocumentAliasNames;
  int FDocumentSavepoint = 0;
  void DOCUMENTS_InWriteScope(const std::function<void()>& AWork);
  void DOCUMENTS_ExecBound(const QString& ASQL, const QVariantList& AValues);
  TBoundRows DOCUMENTS_SelectBound(const QString& ASQL, const QVariantList& AValues);
  QString DOCUMENTS_Table(const QString& ALogicalName) const;
  bool DOCUMENTS_HasStructure(const QString& ADescriptor) const;
  bool DOCUMENTS_HasGUIDColumn() const;
  void DOCUMENTS_AddDocumentRows(TGClass_DocumentItem& ADocumentItem, bool AddData,
                                 const std::function<void()>& AAlsoInTransaction);
  bool DOCUMENTS_AskSaveAsFile(TGClass_DocumentItem& ADocumentItem, const TQuarloStream& NewData, quint16 AMessage);

 protected:
  bool FHasDocumentTables = false;
  bool FHasLayerQueryTables = false;
};
