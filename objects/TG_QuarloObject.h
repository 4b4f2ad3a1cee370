#pragma once
// One loaded location of a project database (a borehole, well, measuring point or any other
// object type): its identity, its own copy of the object-type definitions (or a shared one
// from a definitions cache up the owner chain), its data tables and the temporary category
// tables of its versioned data. The operations are grouped by prefix: RUNTIME_ (life cycle),
// TABLES_ (table look-up, creation and content), CATTABS_/TTABS_/WELL_ (category tables and
// versions), GENDATA_ (general data) and INVID_ (inventory identifiers).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <bitset>
#include <cmath>
#include <functional>
#include <memory>

#include "base/SignRecords.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"
#include "graphics/primitives/TG_Fonts.h"
#include "ground/description/TG_KelvorLocation.h"
#include "ground/description/TG_UGL_Model.h"
#include "ground/description/TG_UGL_ObjectInterfaces.h"
#include "objects/TG_GroundwaterPictures.h"
#include "objects/TG_TranslateCOREProducer.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "objecttypes/TG_Tables.h"
#include "project/Quarlo.ObjectDatabase.h"
#include "tables/TG_Interfaces.h"
#include "tables/TG_Table.h"

class TWBO_GAnteile;
class TSVO_SEPFltr;
struct TLayerDepthSelector;

class TGClass_IDList;
class TGClass_DynamicMeasurementData;
class TGClass_QuarloTree;
class TGClass_QuarloTreeNode;
class QPainter;
class QRect;

enum TCategorieTableType : quint8 {
  CatT_Piezometer = 0,
  CatT_DataSequence = 1,
  CatT_LayerDescription = 2,
  CatT_Pumpingtest = 3,
  CatT_SaveWellDesign = 4,
};
inline constexpr int CategorieTableTypeCount = 5;

enum TObjectLinkType : quint8 { ltNotLinked = 0, ltLocLinked = 1, ltPrbLinked = 2, ltFilLinked = 3 };

enum TObjectLoadOption : quint8 {
  oblopt_LockMeasurementPoints = 0,
  oblopt_LoadTabsDictionaries = 1,
  oblopt_RemoveParameterViews = 2,
  oblopt_NoRegisterDictionaries = 3,
  oblopt_WithoutGeneralDataDefaults = 4,
};
enum TPJO_SaveLOCOption : quint8 { slo_CalcUpdateFlags = 0, slo_History = 1, slo_ExtractDSBlobs = 2 };

struct TCategorieTableDef {
  qint32 MasterTableType;
  const char* MasterTableIDField;
  qint32 DetailTableType;  // -1: none
  const char* DetailTableIDField;
  const char* DetailTablePrefix;
  qint32 ConfirmDeleteText;
  qint32 ConfirmDeleteTitle;
};
extern const std::array<TCategorieTableDef, CategorieTableTypeCount> CategorieTableDefs;

// Table types 26 to 32: the well-design version tables.
bool IsWellVersionTableType(qint32 ATableType);

// Messages of the object.
inline constexpr quint16 QX_ObjectNotOpened = 2014;  // The object could not be opened.
inline constexpr quint16 QX_ObjectNotSaved = 2017;   // The object could not be saved.

// The internal-error markers of the definitions look-up.
inline constexpr const char* IERR_NoDefinitionsCache = "IERR: TGClass_QuarloObject.QuarloObjectDefinitions (no cache)";
inline constexpr const char* IERR_DefinitionsNotCached =
    "IERR: TGClass_QuarloObject.QuarloObjectDefinitions (not cached)";
inline constexpr const char* IERR_UpdateRecordFromGrid = "IERR: TGClass_QuarloObject.GENDATA_UpdateRecordFromGrid";

class TGClass_QuarloObject : public TG_Quarlo, public IQuarloStream, public IQuarloObject, public IKelvorLocationObject,
                             public IKelvorAnalysisOwner, public IUGLObjectHost {
  QUARLO_CLASS(TGClass_QuarloObject, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Params, TGClass_QuarloObjectParams),
                    (Plain(Child), 2, QuarloObjectDefinitions, TGClass_ObjectTypeDefinitions),
                    (Child, 3, DataTables, TGClass_Tables))
 public:
  static constexpr quint16 ClassID = 569;

  // ---- constructors
  static TQuarloPtr<TGClass_QuarloObject> Database_Create(TG_Quarlo* AParentDatabase);
  static TQuarloPtr<TGClass_QuarloObject> Graphic_Create(TG_Quarlo* AParentGraphic);
  static TQuarloPtr<TGClass_QuarloObject> Empty_Create();
  static TQuarloPtr<TGClass_QuarloObject> TranslateSysVars_Create();

  // ---- run-time state (not stored)
  QString QOMClassName;
  std::bitset<256> LoadedTableTypes;
  QString LoadSingleTableDescriptor;
  qint32 LoadSingleTableRecordID = 0;
  bool AnyDataChangeDetected = false;
  QString CreateDate;
  qint32 LocRegOptions = 0;
  bool DataSeqDataLoaded = false;
  bool LocRegUpdate = false;
  bool LastLayerDepthChecked = false;
  QString REM_LoadTK25, REM_LoadARFACHExt, REM_LoadARNUM;
  double REM_CurrentXCoord = 0, REM_CurrentYCoord = 0, REM_CurrentZCoordB = 0;
  bool REM_SABIS_CalcGemError = false;

  // ---- identity and definitions
  // The own definitions (child 2), else those of the definitions cache found from the cache
  // holder (or the object) up the owner chain; a plain exception with IERR_NoDefinitionsCache
  // when no cache is reachable, with IERR_DefinitionsNotCached when the cache has none.
  //
  // An object initialised from a type of a database's definitions (RUNTIME_Initialisation)
  // reads one copy of that type in common with the other objects of the type, database and
  // defaults (outside a TSharedObjectTypeScope): it holds no definitions of its own until
  // these accessors, which hand out definitions that may be changed, give it its own copy of
  // the common one. What only reads takes ReadObjectDefinitions / ReadObjectType, which never
  // copy.
  TGClass_ObjectTypeDefinitions* QuarloObjectDefinitions() const;
  TGClass_ObjectTypeDefinitions* QuarloObjectDefinitionsInstance() const;
  const TGClass_ObjectTypeDefinitions* ReadObjectDefinitions() const;
  const TGClass_ObjectType* ReadObjectType() const;
  // Whether the object reads the common copy of its type (no definitions of its own yet).
  bool SharesObjectDefinitions() const { return FSharedDefinitions != nullptr; }
  void ClearObjectTypeDefinitionsInstance() {
    FreeObject(2);
    FSharedDefinitions.reset();
  }
  // Where the search for a definitions cache starts instead of the object (not owned).
  void SetObjectTypeDefinitionsCacheHolder(TG_Quarlo* Value) { FObjectTypeDefinitionsCacheHolder = Value; }
  IQuarloObjectTypeDefinitionsCache* GetDefinitionsCache() const;
  TGClass_ObjectType* ObjectType() const;
  QString ObjectDescriptor() const;
  QString ObjectTypeNameIPLocalized() const;
  QString ObjectTypeNameUILocalized() const;
  quint32 ObjectID() const { return Params()->LocationID(); }
  QString ProjectID() const { return Params()->ProjectID(); }
  bool ObjectReadOnly() const { return (LocRegOptions & 1) != 0; }
  bool IsSEP3() const;
  TObjectLinkType ObjectLinkType() const;
  QList<TGClass_TableStructure*> ObjectTypeCoreStructures(qint32 ATableStructureType) const;
  QList<TGClass_TableStructure*> ObjectTypeDataStructures(qint32 ATableStructureType) const;
  TGClass_TableStructure* OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(const QString& ATableDescriptor,
                                                                         const QString& ATableDisplayName,
                                                                         quint16 ATableType, quint16 ATableLanguage,
                                                                         quint32 ATableOptions);
  // The shared structure of that descriptor when the object uses a definitions cache.
  TGClass_TableStructure* FindCachedDataStructure(const QString& AStructureDescriptor) const;
  // The structure of a table: its own, else the shared one of its descriptor.
  TGClass_TableStructure* TableStructureOf(const TGClass_Table* ATable) const;

  // The owning database (nearest owner implementing IQuarloObjectDatabase), or nullptr.
  IQuarloObjectDatabase* GetDatabase() const;
  bool HasDatabase() const { return GetDatabase() != nullptr; }
  // The connection's owner name, else the account name upper-cased; empty without database.
  QString GetObjectOwnerName() const;

  // IQuarloObject
  TGClass_TableStructure* GetTableStructure_Intf(const QString& ATableDescriptor) override {
    return FindCachedDataStructure(ATableDescriptor);
  }
  // IQuarloStream
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  qint32 GetLanguageID() override;

  // ---- life cycle
  void RUNTIME_InitialisationLoadFromProject(const QString& AProjectGUID, const QString& AProjectID, quint32 AObjectID,
                                             const TGClass_ObjectTypeDefinitions* SourceOTD,
                                             const QString& ObjectTypeDesc, const QString& ACreateDate,
                                             qint32 ALocRegOptions);
  void RUNTIME_InitialisationNewInProject(const QString& AProjectGUID, const QString& AProjectID, quint32 AObjectID,
                                          const TGClass_ObjectTypeDefinitions* SourceOTD,
                                          const QString& ObjectTypeDesc);
  void RUNTIME_Initialisation(const QString& PrjID, quint32 LocID, const TGClass_ObjectTypeDefinitions* SourceOTD,
                              const QString& ObjectTypeDesc);
  void RUNTIME_Initialisation(const TGClass_ObjectTypeDefinitions* SourceOTD, const QString& ObjectTypeDesc);
  void RUNTIME_Prepare();
  void RUNTIME_PrepareTempTables();
  void RUNTIME_PrepareAfterCreate();
  void RUNTIME_SpecialInitsAfterLoad();
  void RUNTIME_PrepareClassObjects(bool ACreateCopy);
  // The run-time table that edits the design profiles of data sequences ("$DPSTRUC").
  TGClass_Table* EditDesignProfileTable() const { return FEditDesignProfileTable.get(); }
  void DATASEQ_PrepareEditDesignProfileTable();

  // ---- table look-up and creation
  TGClass_TableStructure* TABLES_FindDataStructure(const QString& AStructureDescriptor) const;
  TGClass_TableStructure* TABLES_FindDataStructure(qint32 ATableType, bool AIgnoreUnvisible) const;
  QString TABLES_FindDataStructureDesc(qint32 ATableType, bool AIgnoreUnvisible) const;
  bool TABLES_HasDataStructure(qint32 ATableType, bool AIgnoreUnvisible) const {
    return TABLES_FindDataStructure(ATableType, AIgnoreUnvisible) != nullptr;
  }
  bool TABLES_HasDataStructure(const QString& AStructureDescriptor) const {
    return TABLES_FindDataStructure(AStructureDescriptor) != nullptr;
  }
  qint32 TABLES_FindDataStructureType(const QString& AStructureDescriptor) const;
  TGClass_TableStructure* TABLES_FindGenDataStructure() const { return TABLES_FindDataStructure(1, false); }
  bool TABLES_TableIsClassData(const QString& TabDesc) const;
  bool TABLES_HasStructuresWithTableClassData() const;
  QString TABLES_GetFieldDictDesc(const QString& TableDescriptor, int FldNr) const;
  QString TABLES_GetLongTabNameIPLocalized(const QString& TableDescriptor) const;

  TGClass_Table* TABLES_FindTable(const QString& TableDescriptor) const;
  TGClass_Table* TABLES_FindTableByType(qint32 ATableType) const;
  TGClass_Table* TABLES_FindWellTableByType(qint32 ATableType) const;
  int TABLES_GetRecordCount(const QString& ATableDescriptor) const;
  int TABLES_GetRecordCount(qint32 ATableType) const;
  bool TABLES_HasDataInSepzTable(quint8 WhatTab) const;
  TGClass_Table* TABLES_TableNeeded(const QString& TableDescriptor);
  TGClass_Table* TABLES_TableNeeded(qint32 TabType);
  TGClass_Table* TABLES_CreateObjectTable(const TGClass_TableStructure* TableStructure);
  TGClass_Table* TABLES_CreateObjectTable(const QString& TableDescriptor);
  // The caller owns the result.
  TQuarloPtr<TGClass_Table> TABLES_CreateEmptyObjectTable(const QString& TableDescriptor);
  void TABLES_CreateSpezialTables(qint32 ATableType);
  void TABLES_DeleteTable(const QString& TableDescriptor);
  void TABLES_DeleteSpezialTabs(qint32 ATableType);
  void TABLES_RemoveEmptyTables();
  double TABLES_GetMaxTableDepth(const TGClass_Table* Table) const;
  double TABLES_GetMaxTableDepth(const QString& TableDescriptor) const;
  double TABLES_GetMaxTableDepth(qint32 TableType) const;
  TG_Quarlo* TABLES_FindTableClassData(const QString& TabDesc, quint16 QuarloClassGUID) const;
  TG_Quarlo* TABLES_FindTableClassData(quint16 QuarloClassGUID, QString& TabDesc) const;
  QString TABLES_GetDataTableDescriptorFromDisplayDataSource(const QString& ADataSourceDescriptor) const;
  TG_Quarlo* TABLES_FindTableClassData(qint32 TableType, quint16 QuarloClassGUID, QString& ATabDesc) const;
  TGClass_Record* TABLES_GetRecord(const QString& TableDescriptor, int RecordNr, qint32 LayerID) const;
  int TABLES_GetTypeDependedRecordCount(const QString& TableDescriptor, qint32 LayerID) const;
  // The table's display name; ADataSourceDescriptor its descriptor, or "SV_V" + the
  // interpretation group for the layer versions of "S3SCHDAT" that have a group text.
  QString TABLES_GetDisplayName(const TGClass_Table* ATable, bool AProvideSEP3ERST,
                                QString& ADataSourceDescriptor) const;
  void TABLES_SetGridFldIndexes(const TGClass_TableStructure* TableStructure, TGClass_IDList* FldIndexes) const;
  void TABLES_SetGridFldIndexes(const QString& TableDesc, TGClass_IDList* FldIndexes) const;
  TGClass_TableStructure* TABLES_FindMacroTable(const QString& Macro, const QString& PredefinedINVID,
                                                QString& ATabName, int& RecordNo, QString& ListDelimiter) const;

  // ---- table content
  void TABLES_BeforeDuplicateObject();
  void TABLES_ClearData();
  void TABLES_ResetUpdateFlags();
  void TABLES_SetAllUpdStatus();
  void TABLES_CheckSetLocRegUpdate(const QString& FieldName);
  bool TABLES_CalculateUpdated();
  void TABLES_RecodeInputCodes();
  bool TABLES_ReplaceCodes(const TGClass_TableStructure* TabDef, int FieldNr, const QString& OldInh,
                           const QString& ToSearch, const QString& ToReplace, QString& NewFieldData) const;
  // Refuses (EQuarloError) an object number above 9999 or a counter above 999.
  QString TABLES_GetNewInvID(const TGClass_Table* Table, int InvFieldNr) const;
  QString TABLES_GetNewInvID(const TGClass_Table* Table) const;
  bool TABLES_GetInvIdByRecId(quint8 SpezTab, qint32 RecID, QString& ResInvID) const;
  void TABLES_DeleteLastEmptyRecord(const QString& TableDesc, qint32 LayerID);
  bool TABLES_RecordWasInserted(const QString& TableDesc, int RecordIndex) const;
  void TABLES_AssignGENDATA(TGClass_QuarloObject* SourceObject);
  void TABLES_AssignDataByFieldName(TGClass_QuarloObject* SourceObject, const QString& STabDesc,
                                    const QString& DTabDesc, const QStringList* ChangeList);
  void TABLES_AssignClassData(TGClass_QuarloObject* SourceObject);
  void TABLES_AssignMapObjectType(TGClass_QuarloObject* SourceObject, bool ClearSourceTableData);
  void TABLES_CreateDummyRecordWithData();

  // ---- category tables and versions
  static qint32 CATTABS_GetTableVersion(const QString& Descriptor);
  static QString CATTABS_GetTableDescriptor(TCategorieTableType ACategorie, qint32 ID);
  QString CATTABS_GetMasterTableDescriptor(TCategorieTableType ACategorie) const;
  TGClass_Table* CATTABS_FindMasterTable(TCategorieTableType ACategorie) const;
  TGClass_Table* CATTABS_MasterTableNeeded(TCategorieTableType ACategorie);
  TGClass_Record* CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategorie, qint32 AVersion,
                                                   int& AVersionRecordIndex) const;
  TGClass_Record* CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategorie, qint32 AVersion) const;
  qint32 CATTABS_GetNewVersionNumber(TCategorieTableType ACategorie);
  QString CATTABS_GetNewVersionDescriptor(TCategorieTableType ACategorie);
  TGClass_Table* CATTABS_VersionNeeded(TCategorieTableType ACategorie, qint32 AVersion, int& AVersionRecordIndex);
  qint32 CATTABS_DeleteVersion(TCategorieTableType ACategorie, qint32 AVersion);
  qint32 CATTABS_GetFirstVersion(TCategorieTableType ACategorie) const;
  TGClass_Table* CATTABS_CheckPrepareDetailTable(TCategorieTableType ACategorie, qint32 AVersionID);
  static bool CATTABS_GetCategorieTableType(qint32 AMasterTableType, TCategorieTableType& AResult);
  bool CATTABS_GetCategorieTableType(const QString& AMasterTableDescriptor, TCategorieTableType& AResult) const;
  TGClass_Table* CATTABS_GetDetailTabByRegisterRecord(qint32 AMasterTableType, const TGClass_Record* AMasterRecord) const;
  bool CATTABS_DetailTabEmpty(qint32 AMasterTableType, const TGClass_Record* AMasterRecord) const;
  // The kind's category tables (not owned; empty when the list is absent).
  QList<TGClass_Table*> CATTABS_CategorieTables(TCategorieTableType ACategorie) const;

  void TTABS_CreateTempTableSet(TCategorieTableType ACategorie);
  void TTABS_RemoveTempTables(TCategorieTableType ACategorie);
  TGClass_Table* TTABS_TempTablesAt(TCategorieTableType ACategorie, int AIndex) const;
  TGClass_Table* TTABS_FindTempTable(TCategorieTableType ACategorie, qint32 Id) const;
  TGClass_Table* TTABS_FindTempTable(TCategorieTableType ACategorie, const QString& Descriptor) const;
  TGClass_Table* TTABS_AddTempTable(TCategorieTableType ACategorie, qint32 aid, const QString& AName);
  // Takes ATable out of the kind's list without freeing it (the caller owns it afterwards).
  TQuarloPtr<TGClass_Table> TTABS_DeleteTempTableReference(TCategorieTableType ACategorie, TGClass_Table* ATable);
  void TTABS_UpdateSummaryTable(TCategorieTableType ACategorie);
  bool TTABS_HasLayerTab(QString& OutTabDesc) const;

  bool WELL_HasVersions() const;
  void WELL_AddVersionNames(QStringList& List) const;
  qint32 WELL_GetVersionByName(const QString& VersionName) const;
  qint32 WELL_GetVersionByRecordCnt(int ARecordNumber) const;
  QString WELL_GetVersionNameByDesc(const QString& Descriptor) const;
  void WELL_SelectVersion(qint32 AVersion);
  void WELL_SelectVersionTable(qint32 AVersion, qint32 AVersionTableType, qint32 AWorkTableType);
  void WELL_UpdateDataFromVersion(qint32 AVersionID, qint32 ASBActTabType);
  bool WELL_UpdateRecordFromVersionRegister(const QString& AVersion, TGClass_Record* ARecord,
                                            const TGClass_FieldDefs* AFieldDefs) const;
  // A copy of SourceTable (owned by the caller) whose records lose their INTV value and
  // whose later values move down by one field.
  TQuarloPtr<TGClass_Table> WELL_CreateFILREGTable(const TGClass_Table* SourceTable) const;
  QString WELL_GetStmTabDesc() const;
  QString WELL_GetFILTabDesc() const;
  qint32 WELL_GetFILTabType() const { return WELL_HasVersions() ? 31 : 8; }

  // ---- as the location of the geotechnical objects it carries as class data
  QString KelvorGeneralData(const QString& AFieldName) override;
  void SetKelvorGeneralData(const QString& AFieldName, const QString& AValue) override;
  bool KelvorHasGeneralDataField(const QString& AFieldName) override;
  TGClass_Table* KelvorGeneralTable(const QString& ATableDescriptor) override;
  void KelvorSetCoords(TGClass_Table* ATable) override;
  void KelvorClassDataChanged() override { GENDATA_SetQuarloClassTableUpdated(); }
  QString KelvorProjectID() override { return ProjectID(); }
  // ---- as the owner of the geotechnical analysis it carries: its object type's descriptor
  QString KelvorObjectTypeDescriptor() override { return ObjectDescriptor(); }
  // ---- as the owner of the ground descriptions it carries as class data
  QList<TSampleRecord> SampleRecords(const QStringList& ASampleTypes) override;
  void MarkTableChanged(const QString& ATableDescriptor) override;
  TGClass_FieldDef* UGL_DepthFieldDef(const TGClass_Table* ATable, const QString& AFieldName) override;
  QString UGL_TranslateRecordData(const QString& AMacro, qint32 ALanguage, TGClass_Record& ARecord,
                                  TGClass_TableStructure& AStructure) override;
  // The preparation changes the structure it finds: one of the object's own definitions (an
  // object that reads the common copy of its type takes its own copy first).
  TGClass_TableStructure* UGL_FindDataStructure(const QString& ADescriptor) override {
    QuarloObjectDefinitions();
    return TABLES_FindDataStructure(ADescriptor);
  }
  TGClass_Table* UGL_FindTable(const QString& ADescriptor) override { return TABLES_FindTable(ADescriptor); }
  TGClass_Table* UGL_TableNeeded(const QString& ADescriptor) override { return TABLES_TableNeeded(ADescriptor); }
  TGClass_TableStructure* UGL_TableStructureOf(const TGClass_Table* ATable) override { return TableStructureOf(ATable); }
  TGClass_TableStructure* UGL_AddGraphicStructure(const QString& ADescriptor, const QString& ADisplayName,
                                                  quint16 ATableType, quint16 ALanguage, quint32 AOptions) override {
    return OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(ADescriptor, ADisplayName, ATableType, ALanguage, AOptions);
  }
  QString UGL_SampleStructureDescriptor() override { return TABLES_FindDataStructureDesc(9, false); }
  // The ground description kept as class data of the table learns this object as its owner
  // (nothing for other class data); the release forgets every one this object announced.
  void UGL_ConnectGroundDescription(TGClass_Table* ATable);
  void UGL_ReleaseGroundDescriptions();
 private:
  QList<TG_Quarlo*> FHostedGroundDescriptions;
 public:

  // ---- general data
  TGClass_Record* GENDATA_FindRecord(const QString& ATableDescriptor, TGClass_Table** ATable = nullptr);
  QString GENDATA_GetFieldContent(const QString& FieldName);
  // The same over the general-data structures AStructures (GenDataStructures, looked up once
  // for several fields).
  QString GENDATA_GetFieldContent(const QString& FieldName, const QList<TGClass_TableStructure*>& AStructures);
  qint32 GENDATA_GetFieldContentInteger(const QString& FieldName);
  double GENDATA_GetFieldContentReal(const QString& FieldName);
  // The content as a stored date-time (0 when empty or no date).
  double GENDATA_GetFieldContentDateTime(const QString& FieldName);
  bool GENDATA_HasFieldContent(const QString& FieldName, const QString& Content);
  bool GENDATA_HasSameFieldContent(const QString& FieldName, const QString& Content);
  void GENDATA_SetFieldContent(const QString& FieldName, const QString& NewContent, bool DoOverride,
                               bool OnlyInChangedRecords);
  void GENDATA_SetFieldContentReal(const QString& FieldName, double Value, bool DoOverride);
  void GENDATA_SetFieldContentInteger(const QString& FieldName, qint32 Value, bool DoOverride);
  TGClass_FieldDef* GENDATA_FindField(const QString& FieldName, TGClass_TableStructure** AStructure = nullptr) const;
  bool GENDATA_HasField(const QString& FieldName) const { return GENDATA_FindField(FieldName) != nullptr; }
  QString GENDATA_GetLongName() { return GENDATA_GetFieldContent(QStringLiteral("LONGNAME")); }
  QString GENDATA_GetShortName() { return GENDATA_GetFieldContent(QStringLiteral("SHORTNAME")); }
  void GENDATA_SetLongName(const QString& NewName);
  double GENDATA_GetX() { return GENDATA_GetFieldContentReal(QStringLiteral("XCOORD")); }
  double GENDATA_GetY() { return GENDATA_GetFieldContentReal(QStringLiteral("YCOORD")); }
  double GENDATA_GetElevation() { return GENDATA_GetFieldContentReal(QStringLiteral("ZCOORDB")); }
  double GENDATA_GetEndDepth() { return GENDATA_GetFieldContentReal(QStringLiteral("ZCOORDE")); }
  qint32 GENDATA_GetEPSG() { return GENDATA_GetFieldContentInteger(QStringLiteral("EPSG")); }
  bool GENDATA_HasCoordinates();
  void GENDATA_BuildRecord(const TGClass_Table* ATable, TGClass_Record* GenDataRecord);
  void GENDATA_UpdateRecord(const TGClass_Table* ATable, const TGClass_Record* ARecord, bool DoOverride);
  void GENDATA_UpdateRecord(const TGClass_Record* ARecord, const TGClass_Table* ATable, const TGClass_IDList* AFields);
  void GENDATA_UpdateRecordFromGrid(TG_Quarlo* AGridRecord, TG_Quarlo* AGridTable, TG_Quarlo* AFieldsIDList) override;
  bool GENDATA_IsQuarloClass(QString* ATableDescriptor = nullptr) const;
  void GENDATA_BuildTableStructure(TGClass_TableStructure& AStructure) const;
  void GENDATA_SetQuarloClassTableUpdated();
  void GENDATA_SetDefaults(const TGClass_ObjectTypeDefinitions* Source);
  TGClass_Table* GENDATA_GetQuarloClassTable() const;
  bool GENDATA_WasChanged() const;
  bool GENDATA_HasUnvisibleTable() const;
  bool GENDATA_MainTableAllowInsertRecord() const;
  bool GENDATA_ObjectReadOnly() const;
  bool GENDATA_ReadOnly() const;
  qint32 GENDATA_GetSitePlanSymbol(const QString& FieldName, QString& SymbolDescription, qint32& SymbolOrder);
  static qint32 GENDATA_CHECK_GETTK25PRJID(const QString& aprjid);
  bool GENDATA_CHECK_TK25PRJID(const QString& aprjid);
  bool GENDATA_CHECK_HLUGARNUM(const QString& STMTabName, bool ExcludeLOCID);

  // ---- inventory identifiers
  QString INVID_GetLocationInvType() const;
  QString INVID_GetTableInvType(qint32 ATableType) const;
  QString INVID_GetLocationINVID() const;
  QString INVID_GetINVIDByDataSourcePosition(qint32 ADataSourceType, int APosition) const;
  QString INVID_GetLongName(const QString& ainvid);
  QString INVID_GetLongNameByDataSourcePosition(qint32 ADataSourceType, int APosition);
  void INVID_GetInvIDList(int AWhatInvs, QStringList& AInvIDList);
  // Appends the INVIDs of one kind (1 the object, 8 filters, 9 samples, 31 versioned
  // filters), filtered by the investigation kinds AINVArten (comma-separated) read from
  // AINVArtenField; AINVArtenExcl inverts the filter.
  void INVID_PrepareINVIDs(qint32 AINVIDType, const QString& AFrameINVID, const QString& AINVArten,
                           const QString& AINVArtenField, bool AINVArtenExcl, QStringList& AINVIDList);
  // Refuses (EQuarloError) an object number above 9999.
  static QString INVID_ChangeObject(const QString& ainvid, const QString& ANewPRJID, qint64 ANewLOCID);
  QString INVID_ChangeObject(const QString& ainvid) const;
  void INVID_ListChangeObject(QStringList& AINVIDs, const QString& ANewPRJID, qint64 ANewLOCID) const;
  void INVID_ChangeTableINVID(qint32 ASpezTab, const QString& ANewPRJID, const QString& ANewINVT, qint64 ANewLOCID);
  void INVID_ChangeASBINVID(const QString& ANewPRJID, qint64 ANewLOCID);
  void INVID_ChangePRBINVID(const QString& ANewPRJID, qint64 ANewLOCID);
  void INVID_ChangeINVID(const QString& ANewPRJID, qint64 ANewLOCID);
  void INVID_ChangeLinks(const QString& ANewPrjID, qint64 ANewLocID);
  qint32 TRC_GetPRBDrvNumb();
  qint32 TRC_GetDrvNumb(const QString& TabDesc);

  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void BeforeTGStore() override;
  void Compare_BeforeCompare() override;
  QString GetUserClassName() override { return QStringLiteral("Location object"); }
  qint32 GetImageIndex() override { return 100; }

  // ---- wells, filters and well versions; table lists, unit systems and module links;
  // ---- class data of the tables, measuring-point field lists
  bool WELL_HasDesignTables(bool AIgnoreUnvisible) const;
  QString WELL_FindWellDesignTableDesc() const;
  bool WELL_HasData(bool& HasLockedINV) const;
  bool WELL_VersionHasMeasurements() const;
  // The filter of that INVID (table type 31, else 8); FilTabDef is the filter structure
  // whenever the filter table exists.
  bool WELL_FindFilterByInvID(const QString& SearchInvID, TGClass_Record*& AnFilDS,
                              TGClass_TableStructure*& FilTabDef) const;
  bool WELL_CanAssignData(const QString& ASourceObjectType) const;
  void WELL_AssignData(TGClass_QuarloObject* SourceObject);
  // Keeps the filter register in step with the installation elements of RTDesc; true when
  // it changed anything. Without the dictionary of the element codes nothing changes.
  bool WELL_CheckINVIDs(const QString& RTDesc);
  bool WELL_CheckFilters(TGClass_QuarloObject* ImportObject);
  qint32 WELL_CopyVersion(qint32 ACurrentVersion);
  qint32 WELL_DeleteVersion(qint32 AIntV);
  qint32 TRC_GetASBDrvNumb();

  void HNM_AddTableNames(TStrings& List) const;
  void HNM_AddTableNamesLV(TStrings& List) const;
  void UNITSYSTEM_ConvertValues(const QString& AUnitSystem);
  void UNITSYSTEM_PrepareGraphicStructure(const QString& AUnitSystem);
  void CacheDataTableStructures();
  void IMPORT_AssignObjectTypeVersions(TGClass_QuarloObject* ADestinationObject,
                                       const TGClass_ObjectTypeDefinitions* ADestinationDefinitions,
                                       bool ClearSourceTableData);
  bool KELVOR_IsResultObject();
  void KELVOR_SetCoords(const TGClass_Table* SourceTable);
  QString KELVOR_ConfigVersion() const;
  // The ground description held as class data of a table (nullptr: none).
  IQuarloObjectGroundDescription* UGL_GroundDescription() const;
  bool UGL_Borehole_InvalidConfigFile() const;
  void UGL_AddDescriptionTypesListToSamples(TStrings& AList, const QString& AMesKennung) const;
  // The dynamic measurement data (class data 897 of a table of type 37), nullptr: none.
  TGClass_DynamicMeasurementData* DYNMESDATA_Data() const;
  // A node per dynamic table (image 71; only the one of DataTableDesc when given) with its
  // fields under it, prefixed with the ">DYM:" descriptor for option bit 13.
  void DYNMESDATA_BuildParameters(TGClass_QuarloTree* Tree, TGClass_QuarloTreeNode* ParentNode,
                                  TLTO_BuildFieldListOptions BuildFieldListOptions, const QString& DataTableDesc) const;
  void DYNMESDATA_AddTableNames(TStrings& List) const;
  TGClass_Table* DYNMESDATA_FindTable(const QString& DataTableDesc) const;
  // The field of the object's location-registry row; unassigned without a database. Only
  // fields of the registry's structure are read (EQuarloError for any other name).
  QVariant LOCREG_GetFieldContent(const QString& AField_Name) const;
  void TreeViewUI_CreateChildNodes() override;

  // The layer data behind a data source: a borehole ground description, or the table
  // itself for a table without class data (nullptr: none).
  TG_Quarlo* TABLES_FindLayerDataClass(const QString& ADataSource) const;
  void TABLES_AddQuarloDrawClasses(TStrings& List) const;
  bool TABLES_DrawQuarloClass(const QString& Source, QPainter* DrawDC, const QRect& DestinationRectangle) const;
  QString TABLES_GetINVTabFieldNames(qint32 InvTabType, QStringList& List, TLTO_BuildFieldListOptions BuildFieldListOptions,
                                     int StartField) const;
  // The INVIDs of one kind whose records satisfy AOptionalSelection (empty: all).
  void INVID_PrepareINVIDs(qint32 AINVIDType, const QString& AFrameINVID, const QString& AINVArten,
                           const QString& AINVArtenField, bool AINVArtenExcl, const QString& AOptionalSelection,
                           QStringList& AINVIDList);

 protected:
  TGClass_QuarloObject() = default;

 private:
  TG_Quarlo* FObjectTypeDefinitionsCacheHolder = nullptr;  // not owned
  // The common copy of the type while the object reads it (never changed through it), and
  // the one it read before its own copy was made: kept while the object lives, so that
  // structures found in it before stay valid.
  std::shared_ptr<TGClass_ObjectTypeDefinitions> FSharedDefinitions;
  std::shared_ptr<TGClass_ObjectTypeDefinitions> FDefinitionsReadBefore;
  // Where the own definitions stood among the items before the common copy was taken (-1:
  // none), so that the own copy made later takes that place again; and whether the common copy
  // was prepared for an object with a database.
  qsizetype FSharedDefinitionsItemIndex = -1;
  bool FSharedDefinitionsWithDatabase = false;
  TGClass_ObjectTypeDefinitions* OwnCopyOfSharedDefinitions();
  bool TakeSharedObjectType(const TGClass_ObjectTypeDefinitions& ASource, const QString& AObjectTypeDesc);
  TQuarloPtr<TGClass_Table> FEditDesignProfileTable;
  // The category tables of each kind: owned by the object; nullptr until created.
  std::array<TQuarloPtr<TGClass_Tables>, CategorieTableTypeCount> FCategorieTables;

  void CopyObjectType(const TGClass_ObjectTypeDefinitions* SourceOTD, const QString& ObjectTypeDesc);
  QList<TGClass_TableStructure*> GenDataStructures() const { return ObjectTypeDataStructures(1); }
  void CreateTableClassData(TGClass_Table* ATable, const TGClass_TableStructure* AStructure);
  TGClass_Table* FindLoadedTable(const QString& ADescriptor) const;

  // ---- macro text translation, parser messages and regional edit rules
 public:
  // What the object-type variable step of a "%" macro is asked: the macro's parts and the
  // call's context. DepthWritten is the expansion's flag that drops the leading commas of
  // the next non-empty prefix.
  struct TTranslateVariableRequest {
    QString Name, Format, Prefix, Suffix;
    TGClass_Record* Record = nullptr;
    TGClass_TableStructure* Structure = nullptr;
    TLTO_CalculatedLocTypeVars* ValueList = nullptr;
    qint32 Language = 0;
    QString UnitSystem, Invid;
    TSVO_TransOpts Options = 0;
    TQuarloFieldType* CalcVarType = nullptr;
    bool* DepthWritten = nullptr;
  };
  // The variable step: true with the output when the variable resolves; false: the macro is
  // read as a field reference. Empty: the object's own step (TRANSLATE_ResolveVariable).
  std::function<bool(TTranslateVariableRequest& ARequest, QString& AOutput)> VariableStepHook;
  // The unit symbol of the value field of a data-sequence record; empty: the field's own.
  std::function<QString(const TGClass_Record* ARecord, const TGClass_FieldDef* AField, const QString& AUnitSystem)>
      DataSequenceUnitHook;
  // The messages of the object's parsers (published as OnParserMessage).
  std::function<void(TGClass_QuarloObject* Sender, const QString& AMessage)> OnParserMessage;

  // Macro texts expanded against a record of a structure, or the general data. Language 0:
  // the object's own. Nothing raises.
  QString TRANSLATE_RecordData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                               TGClass_Record* TranslateRecord, TGClass_TableStructure* TableStructure,
                               TLTO_CalculatedLocTypeVars* TheValueList, TQuarloFieldType& ACalcVarType,
                               const QString& AnInvid, TSVO_TransOpts TransOpts);
  QString TRANSLATE_RecordData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                               TGClass_Record* TranslateRecord, TGClass_TableStructure* TableStructure,
                               TLTO_CalculatedLocTypeVars* TheValueList, TSVO_TransOpts TransOpts);
  QString TRANSLATE_RecordData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                               TGClass_Record* TranslateRecord, TGClass_TableStructure* TableStructure,
                               TSVO_TransOpts TransOpts);
  QString TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                                TLTO_CalculatedLocTypeVars* TheValueList, TQuarloFieldType& CalcVarType,
                                const QString& AnInvid, TSVO_TransOpts TransOpts);
  QString TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                                TSVO_TransOpts TransOpts);
  QString TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                                TLTO_CalculatedLocTypeVars* TheValueList, TSVO_TransOpts TransOpts);
  QString Translate_GeneralData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                                const QString& AnInvid, TLTO_CalculatedLocTypeVars* TheValueList,
                                TSVO_TransOpts TransOpts);
  // The tag handler of the translation's producers ("ParamExt", "MesUnit").
  void TRANSLATE_OnMacroText(TQuarloTranslateCOREProducer* Sender, const QString& TagString,
                             const QStringList& TagParams, QString& ReplaceText);
  void FireParserMessage(const QString& AMessage);

  bool RUNTIME_LocEditSABIS() const;
  bool RUNTIME_LocEditSABIS_SEP3() const;
  bool RUNTIME_CanDeleteFromDatabase() const;
  // At most one warning after an edit was saved; true when one was shown.
  bool RUNTIME_SpecialWarningAfterEditAfterSave();
  // Macro expanded against the general data with today (value 11) and the time of day (12).
  QString RUNTIME_CalcSimpleMacros(const QString& Macro);

 private:
  QString TRANSLATE_ExpandMacros(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                                 TGClass_Record* TranslateRecord, TGClass_TableStructure* TableStructure,
                                 TLTO_CalculatedLocTypeVars* TheValueList, TQuarloFieldType& ACalcVarType,
                                 const QString& AnInvid, TSVO_TransOpts TransOpts);

  // ---- layer tables and layer records
 public:
  static bool LAYERS_IsLayerTableType(qint32 ATableType) { return ATableType == 2 || ATableType == 19 || ATableType == 40; }
  QString LAYERS_FindTableDesc(const QString& APreviousTable) const;
  QString LAYERS_GetDINFormDesc() const;
  bool LAYERS_IsDINFormularTabDesc(const QString& ADesc) const;
  QString LAYERS_GetSEPTabDesc() const;
  // The layer table a graphic uses when none is configured: the first non-empty main table,
  // else the first non-empty layer table; empty when none.
  QString LAYERS_AutoFindTable() const;
  void LAYERS_AddTableNames(TStrings& AList, bool AAddUGLDescriptionTypes) const;
  void LAYERS_AddTableNamesLV(TStrings& AList, bool AAddUGLDescriptionTypes) const;
  void LAYERS_GetLayerBegEnd(const QString& TableDescriptor, const TGClass_Record* LayerRecord, double& DepthFrom,
                             double& DepthTo) const;
  // The depth range of the main layer ActLayerId (the first begins at 0) and the value of
  // its field ExtFld (empty ExtFld: empty result).
  QString LAYERS_GetMainFromTo(const TGClass_Table* Table, qint32 ActLayerId, const QString& ExtFld,
                               double& DepthFrom, double& DepthTo) const;
  QString LAYERS_GetMainFromTo(const QString& TableDesc, qint32 ActLayerId, const QString& ExtFld, double& DepthFrom,
                               double& DepthTo) const;
  // The (main) layer whose interval top < ADepth <= bottom holds ADepth; depth 0 belongs to
  // a layer beginning at 0. nullptr: none.
  TGClass_Record* LAYERS_GetRecordByDepth(const QString& TabDesc, double ADepth) const;
  int LAYERS_GetLayerRecordPointers(const QString& TabDesc, bool WithSubs, QList<TGClass_Record*>& ResultRecords) const;
  static int LAYERS_GetLayerComponents(const TGClass_Table* LayerTab, int LayerIDFld, qint32 LayerID, int LayerCntFld,
                                       QList<TGClass_Record*>& Comps);
  // Smallest and greatest depth of the components of one main layer; false (1.7E38,
  // -1.7E38) when there is none.
  bool LAYERS_GetSubMinMax(const QString& TabDesc, qint32 ActLayerId, double& MinDepth, double& MaxDepth) const;
  bool LAYERS_CheckLastDepth(const QString& TabDesc);
  // Makes sure a record exists at ARecordIndex (among the components of ALayerID, or the
  // main layers for -1); true when one was created.
  bool LAYERS_RecordNeeded(const QString& ATabDesc, int ARecordIndex, qint32 ALayerID, bool ADoInsert);
  void LAYERS_DeleteRecord(const QString& TabDesc, int RecordIndex, qint32 LayerID);
  // Long names of the dictionary fields after the depth-to field used for the sign level
  // (0: levels 1 to 3 in turn), joined by carriage returns.
  QString LAYERS_GetSignLevelFieldNames(const QString& TabDesc, int WhatSignUse) const;
  // The default text macro of a log column (WhatText 0, 1, 2: marker "R", "C", "T").
  QString LAYERS_GetDefaultMacro(const QString& TableDesc, const QString& DataSourceDesc, qint32 TranslateLanguage,
                                 int WhatText);

  // Whether the edited depth of ValidateRecord fits between its neighbours, within the
  // drilled end depth and, for a component, within its main layer; sets ValidInfo only on
  // failure. AStoredRecord is the table's record an edit copy stands for (nullptr: the
  // record itself); nothing is checked for a record outside a table.
  void Edit_ValidateLayerDepths(const TGClass_TableStructure* ValidateStructure, const TGClass_Record* ValidateRecord,
                                const TGClass_IDList* Fields, TTG_ValidInfo& ValidInfo,
                                const TGClass_Record* AStoredRecord = nullptr);

  // Layer-description versions: the register (table type 18) and one table per version.
  int LAYERS_GetSVVersionCount() const;
  QString LAYERS_GetSVDescByVersionName(const QString& SVVersionName) const;
  QString LAYERS_GetVersionNameBySVDesc(const QString& Descriptor) const;
  bool LAYERS_SEP3SchichtVersionIsERST(qint32 AVersion) const;
  bool LAYERS_TableHasIntKlassen(qint32 AnSvzID) const;
  void LAYERS_SetIntGruppe(qint32 AnSvzID, const QString& AnIntGrp);
  TGClass_Record* LAYERS_FindLayerVersionMasterRecord(const QString& ADisplayDataSourceDesc,
                                                      QString& ALayerVersionDesc) const;
  TGClass_Record* LAYERS_FindLayerVersionMasterRecord(const QString& ADisplayDataSourceDesc) const;
  // A copy of version ActVersion with a new number (-1: failure).
  qint32 LAYERS_CopyVersion(qint32 ActVersion, int& VersionRecordIndex);
  // A new empty version whose register record comes from AVersionDesc of the source.
  QString LAYERS_AddSourceVersion(TGClass_QuarloObject* ASourceQuarloObject, const QString& AVersionDesc);
  // 0 failure, 1 the version of that code was replaced, 2 it was added.
  qint32 LAYERS_LLUR_AssignVersion(TGClass_QuarloObject* SourceQuarloObject, const QString& AVersionCode,
                                   bool ACopyLayers);
  void LAYERS_RemoveVersions(const TStrings& ARemoveLayerVersions);
  // The version with the greatest value in register field 6 (the first of equals).
  QString LAYERS_GetBestLGRB2() const;

  // Record and object formulas: GUIDs, the built-in rules, then the formulas the object type
  // configures for the table. AEditRecord nullptr: every record of the table.
  void TABLES_CalculateRecordFormulas(TGClass_Table* AEditTable, TGClass_Record* AEditRecord, int AFieldIndex,
                                      TGClass_IDList* ACalculatedFields,
                                      TFormulaCalculationOptions AFormulaCalculationOptions);
  // The general data and every other data table except class-data tables.
  void TABLES_CalculateObjectFormulas(TFormulaCalculationOptions FormulaCalculationOptions);
  // The name written as the person recording an edit.
  QString RecorderName() const;
  void TABLES_CalculateHardCodedRecordFormulas(TGClass_Table* EditTable, TGClass_Record* EditRecord,
                                               TGClass_IDList* CalculatedFields,
                                               TFormulaCalculationOptions FormulaCalculationOptions);

  // Macro variables: the variable step of the macro expansion (the step the object uses
  // when VariableStepHook is empty). False: no variable of a handled type of that name.
  bool TRANSLATE_ResolveVariable(TTranslateVariableRequest& ARequest, QString& AOutput);
  // The default description of a layer record from the configured layer-description
  // macro, written into field GDescNr (-1: nothing happens, empty result).
  QString TRANSLATE_GenerateDescription(TGClass_Record* TranslateRecord, TGClass_TableStructure* TableStructure,
                                        int GDescNr, qint32 ActLayerID);
  void TRANSLATE_BuildParameters(const QString& TabDesc, TGClass_QuarloTree* Tree, TGClass_QuarloTreeNode* ParentNode,
                                 bool AddLocVars) const;

 private:
  TGClass_Record* LAYERS_CreateLayerRecord(TGClass_Table* ATable, const QString& ATabDesc, qint32 ALayerID,
                                           int APosition);

  // ---- data sequences: the register (table type 10) and one "SOND" + 4-digit category table
  // per sequence (table type 11: depth field 3, value field 4)
 public:
  enum TSVO_SndListType : quint8 { sndlt_pcpt = 0, sndlt_dp = 1, sndlt_qxs = 2, sndlt_all = 3 };
  static QString DATASEQ_DescriptorOf(qint32 ANumber);
  // Names compared without regard to case; an empty name or no register: false.
  bool DATASEQ_IsRegistered(const QString& DSName, QString* SeriesDesc = nullptr) const;
  bool DATASEQ_Register(const QString& ADesc, const QString& AName);
  bool DATASEQ_CheckRegister(const QString& ADesc, const QString& AName);
  void DATASEQ_SetPardescTypeGUID(const QString& ASNDName, const TGClass_TableStructure* AStructure,
                                  TGClass_Record* ARecord) const;
  TGClass_Record* DATASEQ_ReturnSndRegRecord(const QString& TabDesc) const;
  TGClass_Table* DATASEQ_GetTable(const QString& TabDesc) const;
  TGClass_Table* DATASEQ_GetTable(qint32 ANumber) const;
  TGClass_Table* DATASEQ_FindTableByName(const QString& ASondiName) const;
  // Registers AName under ADesc every time (callers that must not duplicate names check first).
  TGClass_Table* DATASEQ_CreateDataTable(const QString& ADesc, const QString& AName);
  // EQuarloError 2081 when the name is registered.
  TGClass_Table* DATASEQ_CreateNew(const QString& AName);
  TGClass_Table* DATASEQ_TableNeeded(const QString& SndName);
  void DATASEQ_RenameSndTable(const QString& ALTDesc, const QString& ALTName);
  void DATASEQ_DeleteSndTable(const QString& ALTDesc);
  // Deletes the sequences whose loaded table has no record, or one with empty depth and value.
  void DATASEQ_DeleteEmptySndTables();
  void DATASEQ_RemoveAll();
  void DATASEQ_UnloadData();
  QString DATASEQ_GetFirstName() const;
  int DATASEQ_GetStrucSNDNAMELength() const;
  QString DATASEQ_GetNamesDictionary() const;
  bool DATASEQ_HasBlobs() const;
  // depth TAB value CR LF per record with a depth, in table order.
  static QString DATASEQ_CreateSndBlobString(const TGClass_Table* TheTab);
  // The first record at exactly LG with a value, else the last at LG; an empty depth matches NaN.
  static TGClass_Record* DATASEQ_GetRecordByLG(const TGClass_Table* Table, double LG);
  QString DATASEQ_GetTypeGUIDByDesc(const QString& DSDescriptor) const;
  QString DATASEQ_GetTypeGUID(const QString& ASimpleSNDNAME) const;
  static QString DATASEQ_MakeSimpleSNDNAME(const QString& asndname);
  TGClass_FieldDef* DATASEQ_FindSystemValueFieldDef(const QString& ATypeGUID) const;
  QString DATASEQ_GetSystemValueFieldUnit(const QString& ADSDescriptor, const QString& AUnitSystem) const;
  QString DATASEQ_FindDataSequenceTypeDisplayName(TSVO_SndListType SndListType, const QString& DSName) const;
  bool DATASEQ_HasDataSequenceType(TSVO_SndListType SndListType, const QString& DSName) const;
  QString DATASEQ_GetZodezedParamDescription(const QString& SndDesc) const;
  QString DATASEQ_GetZodezedParamDescriptionHeader(const QString& SndDesc) const;
  QString DATASEQ_GetZodezedParamDescriptionStatusLine(const QString& SndDesc) const;
  QString DATASEQ_SetZodezedParamDescription(const QString& SndDesc, const QString& Description);
  // True when the register or data structure is not editable, or a read-only rule of the
  // register's plausibilities holds for the sequence's register record.
  bool DATASEQ_IsReadOnly(const QString& ADescriptor) const;
  void DATASEQ_AddNames(TStrings& AList, bool AWithTabs, bool ANamesOnly, bool AReduceNames,
                        TSVO_SndListType ASndListType) const;
  void DATASEQ_AddTableNamesLV(TStrings& List) const;
  // The unit symbol of the type value field of the sequence a data record (type 11) belongs to.
  QString DATASEQ_UnitOfRecord(const TGClass_Record* ARecord, const QString& AUnitSystem) const;
  // The data-sequence types of the object's type: those of the system's object-type
  // definitions, else those of the object's own copy; nullptr when neither has any.
  TGClass_DataSequenceTypesHolder* DATASEQ_TypesHolder() const;

  // ---- samples: the sample registry (table type 9), INVID field 2, depth field 4
  // Copies of the samples with Von < depth <= Bis, of the given types ("KP, SP"; exact
  // match) when any; nullptr when none. The caller owns the table.
  TQuarloPtr<TGClass_Table> SAMPLES_CreateSampleList(double Von, double Bis, const QString& SampleTypes) const;
  // The samples within the depth interval of a layer record.
  TQuarloPtr<TGClass_Table> SAMPLES_CreateSampleList(const QString& Desc, int RecordIndex, qint32 LayerID) const;
  bool SAMPLES_FindSampleByInvID(const QString& SearchInvID, TGClass_Record*& AnPRBDS,
                                 TGClass_TableStructure*& SampleTabDef) const;
  QString SAMPLES_CreateDefaultTranslation() const;
  bool SAMPLES_GetSampleCondition(const QString& invid, TGClass_Record*& SampleRecord, int& SMPCONDField,
                                  qint32& SMPCONDValue) const;

 private:
  TGClass_Table* DATASEQ_RegisterTable() const;
  TGClass_TableStructure* DATASEQ_RegisterStructure() const;
  QString DATASEQ_NewDescriptor() const;
  static qint32 DATASEQ_SndTypeOf(TSVO_SndListType AKind);

  // ---- sign parts and layer texts of one layer record
 public:
  // The sign parts and consistency signs of field FieldNr (signs and norm texts of
  // AnLangDrv, long texts of ATextTRC); codes inside parentheses add nothing.
  void LAYERS_CalulateFieldSignParts(const TGClass_Record* LayerRecord, const TGClass_TableStructure* LayerStructure,
                                     int FieldNr, TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz,
                                     const QString& DictionaryDesc, qint32 AnLangDrv, qint32 ATextTRC) const;
  // The fields of sign level WhatSignUse (0: levels 1 to 3 until one gives sign parts).
  void LAYERS_CalulateRecordSignParts(const TGClass_Record* LayerRecord, const TGClass_TableStructure* LayerStructure,
                                      qint32 ATrcDrv, qint32 ATextTRC, int WhatSignUse, TWBO_GAnteile& GAnteile,
                                      TConsistencyRefs& Konsistenz) const;
  QString LAYERS_CalculateRecordNormText(const TGClass_Record* LayerRecord, const TGClass_TableStructure* LayerStructure,
                                         qint32 TranslateLanguage, int WhatSignUse, bool MainComponentsOnly,
                                         bool LongText) const;
  // The codes of code group SonderCode: WhatText 0 norm texts, 1 codes, 2 long texts.
  QString LAYERS_CalculateRecordSpecialText(const TGClass_Record* LayerRecord,
                                            const TGClass_TableStructure* LayerStructure, qint32 ATrcDrv,
                                            int SonderCode, int WhatText) const;
  // What 34: the soil types, else the features of a "DABOSCHV" record.
  QString LAYERS_CalcDABOTextDS(const TGClass_Record* LayerRecord, const QString& TabDesc, int What,
                                qint32 ATrcDrv) const;
  static void LAYERS_GetDABOSchichtInfo(const TGClass_Record* ARecord, const TGClass_TableStructure* Structure,
                                        bool& IsDABOW, bool& IsDABOK, bool& IsDABOABF, bool& HasRegStrat);
  // "S", TAB, then each of the first two codes of ChronoStrat with ",", the quality
  // character and a TAB.
  QString LAYERS_GetDABORegStratClassData(const QString& ChronoStrat, const QString& ChronoDic, int& CodeCount,
                                          bool& AlterOK);
 private:
  void MainComponentFields(TGClass_Table* ATable, TGClass_Record* ARecord, TGClass_IDList* ACalculated) const;

  // ==== groundwater pictures, layer-query info, data-sequence parameters, design profiles,
  // ==== summary tables, formula sequences and data-sequence imports
 public:
  // Appends the groundwater pictures of the data source (a table, or a general-data field
  // name between two "$"); true when pictures were found.
  bool GWATER_CalculatePictures(const QString& ADataSource, TSVO_GWaterPics& GWPics, qint32& DetectedDrawType);
  // The depth of the first picture of type 1, else of type 4; false (GW 0) when none.
  bool GWATER_GetHighestValue(const QString& GWTab, double& GW);
  // The row of GWaterAutoCalculations of the object type; -1 when none.
  qint32 GWATER_FindAutoCalculation() const;
  void GWATER_AddTableNames(TStrings& AList) const;

  TQuarloObjectLayerQueryInfo SVQ_GetLayerQueryInfo(const QString& LayerTableDesc);
  void SVQ_GroundDescriptionPrepareTable(const QString& ADataSource, TGClass_Table* ALayerTable);
  // One text per layer picture, expanded from ATXFormel against its query record (empty
  // without one); true when AResTxte is not empty afterwards.
  bool SVQ_CalcQLQTexte(const QString& ATXFormel, const TSVO_LayerPics* ALayerPics, TSVO_LayerTexts& AResTxte);

  // Grids of sequences: the depth field with the data structure's units; from field 4 on
  // numbers with the units of the type's value field (edit form: texts first).
  void DATASEQ_PrepareUnitSystemStructure(TGClass_Table* ATable, const QString& ATypeGUID) const;
  void DATASEQ_PrepareEditStructure(TGClass_Table* ATable, const QString& DSDescriptor) const;
  void DATASEQ_BuildParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode,
                               TLTO_BuildFieldListOptions ABuildFieldListOptions, const QString& AUnitSystem) const;
  void DATASEQ_BuildSampleParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode,
                                     QString& APrbInvTypeDesc) const;
  void DATASEQ_BuildLayerParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode) const;
  void TABLES_AddTableNamesImages(TStringList& AList, const TLTO_TabSet& ATabs) const;
  void TABLES_AddFieldNames(const QString& TableDescriptor, TGClass_QuarloTree* Tree, TGClass_QuarloTreeNode* ParentNode,
                            TLTO_BuildFieldListOptions BuildFieldListOptions, const QString& Prefix) const;
  void TABLES_AddFieldNames(qint32 TableType, TGClass_QuarloTree* Tree, TGClass_QuarloTreeNode* ParentNode,
                            TLTO_BuildFieldListOptions BuildFieldListOptions, const QString& Prefix) const;
  // Design profiles ("_DPBE:", "_DPLE:", "_DPHE:" + name), summary tables and formula
  // sequences ("$target[format]$=expression" over "$>DS:name$" macros).
  enum TSVO_DesignProfilType : quint8 { dpt_user = 0, dpt_singleLayer = 1, dpt_doubleLayer = 2, dpt_rename = 3 };
  void DATASEQ_PrepareDesignProfileTable(const QString& ProfilName);
  void DATASEQ_CreateDesignProfile(const QString& ProfilName, TSVO_DesignProfilType DesignProfilType);
  void DATASEQ_DeleteDesignProfile(const QString& ProfilName);
  void DATASEQ_RenameDesignProfile(const QString& AProfilName);
  // The caller owns the summary tables.
  TQuarloPtr<TGClass_Table> DATASEQ_CreateSummaryTable(const QStringList& ASndNames, const QString& AUnitsystem) const;
  TQuarloPtr<TGClass_Table> DATASEQ_CreateSummaryTable(bool AWithData, const QString& AUnitsystem) const;
  void DATASEQ_FillSummaryTable(const QStringList& SndNames, TGClass_Table* SummaryTable) const;
  static void DATASEQ_AddSNDToSummaryTable(const TGClass_Table* OriginalTable, TGClass_Table* SummaryTable,
                                           int SummaryFldIndex);
  void DATASEQ_CalculateFormula(const QString& Formula);
  // The fields of the design-profile edit table over the data structure (11): its first four
  // fields, then "BE", "LE" and "HE" as copies of its value field.
  void DATASEQ_BuildDesignProfileFields(TGClass_FieldDefs* AFields) const;

  // Imports of data sequences from text files: the ROST soundings for the filter "ROSTSOND",
  // else column and ZODEZED files. Errors of a text import carry the detail 2082.
  void DATASEQ_Import(TGClass_DataSeqImportFilter* ImportFilter);
  void DATASEQ_PrepareImport(TGClass_DataSeqImportFilter* ImportFilter);
  void DATASEQ_ImportASCII(TGClass_DataSeqImportFilter* ImpFilter);
  void DATASEQ_ImportROST(TGClass_DataSeqImportFilter* ImpFilter);
  bool DATASEQ_CanChangeRostBasis() const;
  void DATASEQ_ChangeRostBasis(double NewBasis);
  // The keywords of a ZODEZED header: the format's own, and the one of the external sounding
  // viewer whose exports follow the same scheme, recognised by their exact header line.
  static constexpr const char* DATASEQ_ZodezedKeyword = "ZODEZED";
  static constexpr const char* DATASEQ_ZodezedViewerKeyword = "SONDVIEW";
  static constexpr const char* DATASEQ_ZodezedViewerHeaderLine = "SONDVIEW sounding export, ZODEZED layout";

  // The record's cached read-only type; the read-only rules of its structure's
  // plausibilities are evaluated once and the answer stored in the record.
  TRecordReadOnlyType RECORD_CalculateReadOnlyCondition(TGClass_Record* ARecord) const;

 private:
  bool GWATER_RunCalculation(TGWaterCalculation AKind, const QString& ATable, TSVO_GWaterPics& GWPics);
  void GWATER_AddGeneralDataLevels(TSVO_GWaterPics& GWPics);
  void GWATER_AddGeneralDataLevel(qint32 AType, const QString& ADepthField, const QString& ADateField,
                                  TSVO_GWaterPics& GWPics);
  void GWATER_AddRecordLevel(qint32 AType, const TGClass_Record* ARecord, const QString& ADepthField,
                             const QString& ADateField, TSVO_GWaterPics& GWPics);
  void GWATER_CalcLayerCodeLevels(const QString& ATable, TSVO_GWaterPics& GWPics);
  bool GWATER_CalcGWTable(const QString& ATable, bool AAlternate, TSVO_GWaterPics& GWPics);
  bool GWATER_CalcOENORM(const QString& ATable, TSVO_GWaterPics& GWPics);
  bool GWATER_CalcDrillWaterlevels(const QString& ATable, TSVO_GWaterPics& GWPics);
  bool GWATER_CalcGWTYPE(const QString& ATable, TSVO_GWaterPics& GWPics);
  bool GWATER_CalcDrillRecordLevels(const QString& ATable, TSVO_GWaterPics& GWPics);
  bool GWATER_CalcWaterStartLevels(const QString& ATable, TSVO_GWaterPics& GWPics);
  bool GWATER_CalcAquiferLevels(const QString& ATable, TSVO_GWaterPics& GWPics);
  bool GWATER_CalcEntryLevels(TSVO_GWaterPics& GWPics);
  bool GWATER_CalcStaticLevels(TSVO_GWaterPics& GWPics);
  bool GWATER_CalcEntryEndLevels(TSVO_GWaterPics& GWPics);
  bool GWATER_CalcGWGeneralLevels(TSVO_GWaterPics& GWPics);

  // The state of one text import: the filter, the thinning window, the depth decimals.
  struct TDataSeqImportRun {
    TGClass_DataSeqImportFilter* Filter = nullptr;
    int Window = 0;
    int DepthDecimals = 2;
    QChar DecimalChar = u'.';
  };
  TDataSeqImportRun DATASEQ_StartImportRun(TGClass_DataSeqImportFilter* AFilter);
  static bool DATASEQ_ParseImportNumber(const TDataSeqImportRun& ARun, const QString& AToken, double& AValue,
                                        QString& AValueText);
  static void DATASEQ_WriteImportRow(const TDataSeqImportRun& ARun, TGClass_DataSeqImportSerie* ASerie, double ADepth,
                                     double AValue, const QString& AValueText, bool AGapRow);
  static double DATASEQ_WriteGapRow(const TDataSeqImportRun& ARun, TGClass_DataSeqImportSerie* ASerie, double AStep);
  static void DATASEQ_FlushImportWindow(const TDataSeqImportRun& ARun, TGClass_DataSeqImportSerie* ASerie);
  static void DATASEQ_ProcessImportLine(const TDataSeqImportRun& ARun, const QString& ADepthText,
                                        const QStringList& AColumns);
  void DATASEQ_ImportColumns(TGClass_DataSeqImportFilter* AFilter);
  void DATASEQ_ImportZodezed(TGClass_DataSeqImportFilter* AFilter);
  void DATASEQ_FinishImport();
  static QString DATASEQ_RostBalanceName(bool APlus, double ABaseLine);
  static void DATASEQ_AppendRostRow(TGClass_Table* ATable, const QString& ADepth, double AValue);

  // ---- layer full text and syntax check, SEP1 records, depth selection, layer preview,
  // ---- search and replace (objects/TG_QuarloObjectLayerFullText.cpp, TG_QuarloObjectSEP1.cpp,
  // ---- TG_QuarloObjectLayerSelection.cpp)
 public:
  // One line per layer ("/" between the values from the depth-to field on) and one per
  // component ("  >" from the depth-from field on, "-" between its two depths); each line
  // carries its record as its object. MaxFields -1: up to the last field, else that many
  // fields from the depth-to field. MainTabDef and SubTabDef (both or neither) receive the
  // fields of a main and of a component line.
  void LAYERS_CreateFullText(const QString& TabDesc, TStrings& TheText, int MaxFields, bool ForSEPExport, QChar DecSep,
                             bool& HasComponents, TGClass_TableStructure* MainTabDef,
                             TGClass_TableStructure* SubTabDef) const;
  void LAYERS_CreateFullTextEditor(const QString& TabDesc, TStrings& TheText, QChar DecSep, bool& HasComponents,
                                   TGClass_TableStructure* MainTabDef, TGClass_TableStructure* SubTabDef) const;
  void LAYERS_CreateFullTextSEPExport(const QString& TabDesc, TStrings& TheText) const;
  // Writes edited lines back into a table without components; records beyond the lines go.
  void LAYERS_UpdateFullText(const QString& TabDesc, const TStrings& TheText);
  // Writes lines with component lines back (a layer table or a layer-version table); the
  // objects of TheText are records of the table or nullptr. MemoLines (may be nullptr) is
  // the editor's list: line i is linked to the record written from line i.
  void LAYERS_UpdateFullTextComponents(const QString& TabDesc, const TGClass_TableStructure* MainTabDef,
                                       const TGClass_TableStructure* SubTabDef, const TStrings& TheText,
                                       TStrings* MemoLines);
  // The index of a record with an invalid value, -1 when all are valid. Without ErrorLog the
  // first; with ErrorLog the last, and one line per error is added. Nothing raises.
  int LAYERS_CheckSyntax(TGClass_Table* ALayerTable, TStrings* ErrorLog);

  // SEP1: result 0 done, 1 no general-data structure, 2 the text ended before the filter's
  // last header line (import) or no filter for the object type (export), 3 no SEP1 layer
  // structure (or "LGR2SVST" could not be made). The export raises EQuarloError 30731 for a
  // text of more than 900 layer lines (the line counter has three digits).
  qint32 IMPORT_ReadSEP1(const TStrings& sep1, const TSVO_SEPFltr* ImpFltr);
  void IMPORT_RecodeSEPRecord(TGClass_Record* ARecord, const TGClass_TableStructure* TabDef) const;
  qint32 EXPORT_WriteSEPToStrings(TStrings& ResultStrings);
  // The same through a file of Windows-1252 text (lines end with CR LF on writing; CR LF or
  // LF on reading). A file that cannot be read or written raises EQuarloError; a failed
  // export writes nothing.
  qint32 IMPORT_ReadSEP1File(const QString& AFileName, const TSVO_SEPFltr* ImpFltr);
  qint32 EXPORT_WriteSEPToFile(const QString& AFileName);

  // Depth selection over the selectors of a pre-selection (objects/TG_LayerDepthSelection.h).
  TGClass_TableStructure* LAYERS_IsDepthSelector(const TLayerDepthSelector& ASelector, QString& UsedTable) const;
  bool LAYERS_HasDepthSelection(const QList<TLayerDepthSelector>* PreSelection) const;
  bool LAYERS_CheckDepthSelection(const QList<TLayerDepthSelector>* PreSelection, double BottomDepth) const;
  // Ground units of the ground-description borehole of GroundUnitField ("$TAB.FIELD$") into
  // field 2 of ADataTable's records (depth in field 0); the layers of each unit once into
  // ADepthTable.
  void LAYERS_AddGroundUnitData(TGClass_Table* ADataTable, TGClass_Table* ADepthTable,
                                const QString& GroundUnitField) const;
  void LAYERS_UGL_GetMinMaxDepth(double& ATop, double& ABottom) const;
  // This (preview) object gets layer RecordIndex of the source object, scaled to LayerHeight.
  void LAYERS_LayerPreview_Change(const TGClass_QuarloObject* SourceQuarloObject, const QString& DataTableDescriptor,
                                  const QString& DrawTableDescriptor, TG_Quarlo* UGL_Layers, int RecordIndex,
                                  double LayerHeight);
  // The number of records changed; WasReadOnly when the table or field may not be edited.
  int TABLES_SearchAndReplace(const QString& ATab, const QString& FieldName, const QString& ToSearch,
                              const QString& ToReplace, bool& WasReadOnly, bool WithWildCard);
  void TABLES_InsertLink(qint32 LnkType, const QString& AInv, const QString& AInvT);
};

// Four digits with leading zeros; EQuarloError for a number outside 0..9999.
QString FormatObjectNumber(qint64 ANumber);
