#pragma once
// The configuration and the engine of the import of measurement data from one outside
// source table into a project database: the data source, the measuring-point links and the
// parameter links, the options, the search index of existing records, the conversion of the
// older import definition and the parameter ini that sets up a whole import without dialog.
// The build of the import data and its execution stand in TG_GMesImportBuild.cpp.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/StringList.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_GUIDCopy.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

class TGClass_Database;
class TGClass_GMesImportRecordInfo;
class TGClass_GQQuery;
class TGClass_MeasurementDataType;
class TGClass_ObjectTypeDefinitions;
class TGClass_QuarloObject;
class TGClass_MesImport;
class TAffineConstant;

// Message numbers.
inline constexpr quint16 QX_MesImportConfiguration = 3219;    // "Configuration"
inline constexpr quint16 QX_MesPointAssignment = 6509;        // "Measurement point assignment"
inline constexpr quint16 QX_ParameterLinks = 8888;            // "Parameter links"
inline constexpr quint16 QX_ImportCaption = 2303;             // "Import"
inline constexpr quint16 QX_MeasurementPoint = 6681;          // "Measurement point"
inline constexpr quint16 QX_DataSource = 3141;                // "Data source"
inline constexpr quint16 QX_ParameterCaption = 3050;          // "Parameter"
inline constexpr quint16 QX_DatabaseFieldName = 3470;         // "Database field name"
inline constexpr quint16 QX_DatabaseUnit = 8628;              // "Database unit"
inline constexpr quint16 QX_FactorCaption = 6461;             // "Factor"
inline constexpr quint16 QX_UnitCaption = 7182;               // "Unit"
inline constexpr quint16 QX_DataTypeUnknownQuoted = 6852;     // "The data type '%s' is unknown!"
inline constexpr quint16 QX_DataTypeIsReadOnly = 6197;        // "The datatype is read only."
inline constexpr quint16 QX_ImportTypeNotSupported = 7882;    // "The import type %s is not supported."
inline constexpr quint16 QX_ImportFileMissing = 3692;         // "The file %s does not exist."
inline constexpr quint16 QX_ImportSamplesCaption = 6125;      // "Import samples"
inline constexpr quint16 QX_ImportGenDataCaption = 4143;      // "Import general data"
inline constexpr quint16 QX_UpdateGenDataCaption = 4034;      // "Update general data"
inline constexpr quint16 QX_ImportMesDataCaption = 7125;      // "Import measurement data"
// System messages of the import (20110-20139).
inline constexpr quint16 QX_ImportParamsPasswordInIni = 20110;  // "The parameter file %s holds a password ..."
inline constexpr quint16 QX_ImportCSVUnreadable = 20111;        // "The file %s cannot be read: %s"
inline constexpr quint16 QX_ImportRolledBack = 20112;           // "The import was undone: %s"
inline constexpr quint16 QX_ImportCommandFileUnreadable = 20113;  // "The import definition %s cannot be read: %s"
// "Not written: the import was cancelled before the data records of this measuring point ..."
inline constexpr quint16 QX_ImportCancelledPointNotWritten = 20756;

enum TGMesImportFormat : quint8 { gmipfo_sdm, gmipfo_ldm, gmipfo_octoware };
enum TGMesImportRecordSearchBy : quint8 { gmirsb_SmpDate, gmirsb_SmpName, gmirsb_SmpID };
enum TGMesImportRecordUpdateType : quint8 { gmirup_Replace, gmirup_Extend, gmirup_Ignore };
enum TGMesImportMode : quint8 {
  GMesImport_Undefined,
  GMesImportMesData_MesData,
  GMesImportMesData_Samples,
  GMesImportGenData_NewObjects,
  GMesImportGenData_UpdateObjects
};
enum TGMesImportLoadConfig : quint8 { gmilcfg_DataSource, gmilcfg_MesPointLinks, gmilcfg_ParameterLinks, gmilcfg_Options };
using TGMesImportLoadConfigs = quint8;  // bits 1 << TGMesImportLoadConfig
inline constexpr TGMesImportLoadConfigs AllGMesImportLoadConfigs = 0x0F;

// The in-memory dictionary of the measuring points that may be linked.
inline const QString MesPointDictionaryDesc = QStringLiteral("%IMDIMD");

// The program-wide error code of an automated run (6: the database could not be opened).
qint32 AutomationErrorCode();
void SetAutomationErrorCode(qint32 ACode);

// The locale's date pattern written with DD, MM and YYYY ("DD.MM.YYYY").
QString DefaultImportDateFormat();

class TGClass_GMesImportDataSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GMesImportDataSource, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, TableName), (Bool, 2, FirstLineHeader, true),
                    (String, 3, DateFormat, DefaultImportDateFormat()),
                    (Enum, 4, ImportFormat, TGMesImportFormat, gmipfo_sdm),
                    (Child, 5, OptionsLDM, TGClass_GMesImportDataSourceLDM))
 public:
  static constexpr quint16 ClassID = 1155;

 protected:
  TGClass_GMesImportDataSource() = default;
};

// The measuring-point links: column 0 the database's measuring point, column 1 the value of
// the source's link column, an unstructured column 2 the cached object-type descriptor.
class TGClass_GMesImportMesPointLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GMesImportMesPointLink, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, LinkField), (Child, 2, LinkItems, TGClass_Table),
                    (String, 3, GenDataField, QStringLiteral("LONGNAME")))
 public:
  static constexpr quint16 ClassID = 1156;

  // The distinct trimmed link values of the source (sorted, letter case ignored).
  TStringList DataSourceItems;
  QStringList INVIDs;

  // Lines "identifier" TAB "display name" (a line without TAB is a whole identifier).
  void SetupMesPoints(const QStringList& AMesPointNames);
  void SetupColumnWidths();
  void SetupDataSourceItems(const TGClass_Table* AImportData);
  void AddLink(const QString& AMesPointQuarlo, const QString& AMesPointDataSource);
  bool HasMesPointQuarlo(const QString& AValue) const;
  bool HasMesPointDataSource(const QString& AValue) const;
  QString GetINVID(const QString& AMesPointDataSource) const;
  bool IsValidLink(const TGClass_Record& ARecord) const;
  bool DeleteInvalid();
  bool AutoLink();
  QString ImportLinks(const QStringList& ALinks, bool AQuarloLeft);
  void PrepareAddedLinks(const QString& ALinkField);
  int LinkCount() const { return LinkItems()->RecordCount(); }
  QString LinkValue(int ARow, int AColumn) const;

  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 250; }

 protected:
  TGClass_GMesImportMesPointLink() = default;
};

// The parameter links: columns long name, database field, source column, database unit,
// factor (text with "."), source unit.
class TGClass_GMesImportParameterLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GMesImportParameterLink, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DataObjectTypeDesc), (Child, 2, LinkItems, TGClass_Table))
 public:
  static constexpr quint16 ClassID = 1157;

  // The source column names, each with its field definition (not owned) where known.
  QStringList DataSourceItems;
  QList<const TGClass_FieldDef*> DataSourceFieldDefs;
  TQuarloPtr<TGClass_FieldDefs> DataObjectTypeFields;

  void SetDataSourceItems(const QStringList& ANames, const TGClass_FieldDefs* AFieldDefs);
  void SetupDataTypeFields(const TGClass_MeasurementDataType* ADataType, bool AAddExtMesParamFields);
  // The fields of the object type's general-data tables (each name once, without
  // "QUARLOGUID"), then CheckLinks and CheckDataSourceUnits. Without definitions or type the
  // list is empty.
  void SetupObjectTypeFields(const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions,
                             const QString& AObjectTypeDesc);
  // The sample table's fields a row may fill ("#" + name in ASupportedSmpFields; not INVID,
  // PRJ_ID, LOCID, RECID) appended as "#" + name.
  void AddSampleTableFields(const TGClass_TableStructure* ASampleTableStructure, const QStringList& ASupportedSmpFields);
  bool HasDatabaseParameter(const QString& AParameter) const;
  bool HasParameterDataSource(const QString& AValue) const;
  QString GetDatabaseFieldName(const QString& AParameterDataSource) const;
  QString GetDataSourceFieldName(const QString& ADatabaseParameter) const;
  // The database field and, where the values change, the converter (the caller owns it).
  QString GetDatabaseFieldInfo(const QString& AParameterDataSource, std::unique_ptr<TAffineConstant>& AConverter) const;
  bool ParameterUCSConvertable(const TGClass_Record& ARecord, std::unique_ptr<TAffineConstant>& AAffineConstant) const;
  void CheckDataSourceUnits();
  void CheckDataSourceUnit(TGClass_Record& ARecord);
  void AddLink(const TGClass_FieldDef& ADataTypeField, const QString& AParameterDataSource, const QString& AFactor);
  void AddLink(const QString& AParameterDestination, const QString& AParameterDataSource, const QString& AFactor);
  void CheckLinks();
  void ImportLinks(const QStringList& ALinks);
  bool IsValidLink(const TGClass_Record& ARecord) const;
  bool DeleteInvalid();
  bool AutoLink();
  void PrepareDataTypeLinks(const TGClass_MeasurementDataType& ADataType);
  int LinkCount() const { return LinkItems()->RecordCount(); }
  QString LinkValue(int ARow, int AColumn) const;

  void InitRuntime() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }

 protected:
  TGClass_GMesImportParameterLink() = default;
};

class TGClass_GMesImportOptionsValidation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GMesImportOptionsValidation, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 2, CutText, false), (Bool, 3, IgnorePlausibilityErrors, false),
                    (Bool, 4, UseAutoDate, false), (DateTime, 5, AutoDate, NowDateTime()),
                    (Bool, 6, UseAutoName, false), (String, 7, AutoName), (Bool, 8, DetailProtocol, false),
                    (Bool, 9, CalcRecordChanges, false))
 public:
  static constexpr quint16 ClassID = 1162;
  bool CalcRecordChangesEnabled = false;
  std::function<void()> OnOptionsValidationChanged;

 protected:
  TGClass_GMesImportOptionsValidation() = default;
  static TDateTime NowDateTime();
};

class TGClass_GMesImportOptionsRecords : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GMesImportOptionsRecords, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, AddRecords, true), (Bool, 2, UpdateRecords, false),
                    (Enum, 3, SearchBy, TGMesImportRecordSearchBy, gmirsb_SmpDate),
                    (Enum, 4, UpdateType, TGMesImportRecordUpdateType, gmirup_Replace))
 public:
  static constexpr quint16 ClassID = 1163;

 protected:
  TGClass_GMesImportOptionsRecords() = default;
};

class TGClass_GMesImportOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GMesImportOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Validation, TGClass_GMesImportOptionsValidation),
                    (Child, 2, Records, TGClass_GMesImportOptionsRecords))
 public:
  static constexpr quint16 ClassID = 1158;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 374; }

 protected:
  TGClass_GMesImportOptions() = default;
};

class TGClass_StringSearchID : public TG_Quarlo {
  QUARLO_CLASS(TGClass_StringSearchID, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SearchString), (Int32, 2, StringID))
 public:
  static constexpr quint16 ClassID = 1164;

 protected:
  TGClass_StringSearchID() = default;
};

// Keys of existing records, sorted by SearchString (letter case significant) after loading
// and after SortIndex.
class TGClass_StringSearchIDs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_StringSearchIDs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_StringSearchID))
 public:
  static constexpr quint16 ClassID = 1165;
  void AddStringID(const QString& ASearchString, qint32 AStringID);
  void SortIndex();
  qint32 FindStringID(const QString& ASearchString) const;
  qint32 FindPrevID(const QString& ASearchString) const;
  qint32 FindNextID(const QString& ASearchString) const;
  void AfterTGLoad() override;

 protected:
  TGClass_StringSearchIDs() = default;

 private:
  int FindIndex(const QString& ASearchString) const;
};

class TGClass_GMesImport : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_GMesImport, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DataSource, TGClass_GMesImportDataSource),
                    (Child, 2, MesPointLink, TGClass_GMesImportMesPointLink),
                    (Child, 3, ParameterLink, TGClass_GMesImportParameterLink),
                    (Child, 4, Options, TGClass_GMesImportOptions), (String, 5, DestinationMesPoint))
 public:
  static constexpr quint16 ClassID = 1150;

  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  void InitRuntime() override;
  void FreeRuntime() override;

  TGClass_GMesImportOptionsValidation* Validation() const { return Options()->Validation(); }
  TGClass_GMesImportOptionsRecords* Records() const { return Options()->Records(); }
  TGClass_GMesImportDataSourceLDM* OptionsLDM() const { return DataSource()->OptionsLDM(); }

  TGMesImportMode ImportMode = GMesImport_Undefined;
  QString CurrentProjectID;
  TGMesImportLoadConfigs LoadConfigs = AllGMesImportLoadConfigs;
  qint32 PARSMPID = 0;
  qint32 CountNewRecords = 0, CountUpdateRecords = 0, CountKeepRecords = 0, CountNoImportRecords = 0;
  TQuarloPtr<TGClass_Table> ImportData;
  QStringList ImportProtocol;
  std::function<void(int ADoneCount, int ACount)> OnPreviewProgress;
  TGClass_Database* Database() const { return FDatabase; }
  TGClass_StringSearchIDs* SearchIndex() const { return FSearchIndex.get(); }
  // The measurement model through which the build validates, calculates and protocols the
  // records; its four events answer from this import (the objects cache, the measuring
  // points' object types, the existing records, the loaded data of other data types).
  TGClass_DBData_Measurements* DBDataMeasurements() const { return FDBData_Measurements.get(); }

  quint16 MethodCaptionID() const;
  QString ParamsImportFile() const { return FParamsImportFile; }
  QString ParamsImportTable() const { return FParamsImportTable; }
  QString ParamsImpRepFile() const { return FParamsImpRepFile; }
  bool ParamsFirstLineHeader() const { return FParamsFirstLineHeader; }

  // Takes an older definition over; existing links are kept.
  void AssignDefinitions(const TGClass_MesImport& AMesImport);
  // Sets the import up from the parameter ini text (see the format in the class's source).
  // ADatabase: the target; when null, the database named in the text is opened and returned.
  // AParamsFileName: the file the text came from, for the check of its permissions (may be
  // empty). Errors are appended to AErrorMessages; an empty list is success.
  void InitializeFromParams(TGClass_Database*& ADatabase, const QString& AParams, QStringList& AErrorMessages,
                            const QString& AParamsFileName = QString());

  // Link operations of the general-data update.
  bool HasDuplicateObjectTypeLinkItems(const TGClass_Table* AImportTable) const;
  // QueryContent: the general data of the queried objects (set by the general-data import).
  TQuarloPtr<TGClass_Table> QueryContent;
  void BuildObjectTypeLinkPreview(const TGClass_Table* AImportTable);
  QString GetMesPointObjectTypeDesc(const QString& AINVID);

  // --- build and execution (TG_GMesImportBuild.cpp)
  void BuildDataTypeImportData(TGClass_Database& ADataBase, TGClass_Table* AImportTable);
  bool ExecuteDataTypeImportData(TGClass_Table* AImportTable);
  void ProtocolPreview(TGClass_Table* AImportTable);
  // Copies the measurements of ASourceObject (its own measuring points, its filters' and its
  // samples') into ADestinationObject of the other database; the caller sets mode and
  // options, the links are added to those present.
  void AddDataToArchive(TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase,
                        TGClass_QuarloObject& ASourceObject, TGClass_QuarloObject& ADestinationObject);
  // One converted value for the destination field (see ConvertImportValue in the build).
  QString ConvertImportValue(const TGClass_FieldDef& ADestination, const TGClass_FieldDef* ASource,
                             const QString& AValue, const TAffineConstant* AConverter) const;

  // --- the samples mode (TG_GMesImportSamples.cpp): the sample table of the objects (set by
  // the caller) and the "#" names of its fields that a row may fill.
  TQuarloPtr<TGClass_TableStructure> SampleTableStructure;
  QStringList SupportedSmpFields;
  void PrepareSampleDataStructure(TGClass_Database& ADataBase, const QString& AObjectTypeDesc);

  // --- the general-data import of objects (TG_GMesImportGenData.cpp)
  // The general data of the editable queried objects of the import's object type, built
  // once (values outside the structure: 4711 the project, 4712 the object number).
  void CheckBuildQueryContent(TGClass_Database& ADataBase, TGClass_GQQuery* AGQQuery);
  void BuildObjectTypeImportData(TGClass_Database& ADataBase, TGClass_Table* AImportTable);
  // False when cancelled. AResultGroup (may be null) receives the new objects.
  bool ExecuteObjectTypeImportData(TGClass_Table* AImportTable, TGClass_GQQuery* AResultGroup);
  const TGClass_ObjectTypeDefinitions* GetImportObjectTypeDefinitions() const;

 protected:
  TGClass_GMesImport() = default;

 private:
  struct TImportDestination {
    int FieldIndex = -1;
    std::unique_ptr<TAffineConstant> Converter;
    // The converted texts of a date field's source texts, for the build that owns the
    // destination: a file repeats one date on the rows of all its measuring points.
    mutable QHash<QString, QString> DateTexts;
  };
  using TImportDestinations = std::vector<TImportDestination>;
  // One destination per source column; true when a column reaches a field that AIsLinked accepts.
  bool PrepareDestinations(const TGClass_Table& AImportTable, TImportDestinations& ADestinations,
                           const std::function<bool(const QString&)>& AIsLinked) const;
  void TransferRecordValues(TGClass_Record& ARecord, TGClass_GMesImportRecordInfo& AInfo, TGClass_Record& ARow,
                            const TGClass_FieldDefs& ASourceFields, const TImportDestinations& ADestinations) const;
  TGClass_MeasurementDataType* FindImportDataType() const;
  void ProtocolHeader();
  // ANotWritten: a record to import that a cancel left unwritten.
  void ProtocolRecord(const TGClass_Table* AImportTable, int ARecordIndex, int AFirstProtocolColumn,
                      int AProtocolColumnCount, bool ANotWritten = false);
  void ProtocolFinal(bool ACancelled);
  void AddPreviewStateFields();
  void RemovePreviewStateFields();
  void SetRecordImportStates();
  void LoadExistingMeasurements(const TGClass_MeasurementDataType& ADataType, const TGClass_Table& AImportTable);
  QString BuildSearchKey(const TGClass_MeasurementDataType& ADataType, const QString& AINVID,
                         const TGClass_Record& ARow) const;
  QString RecordSearchKey(const TGClass_MeasurementDataType& ADataType, const TGClass_Record& ARecord) const;
  bool PrepareSearchFields(const TGClass_MeasurementDataType& ADataType, const TGClass_Table& AImportTable);

  // The formulas and the record change protocol of the build, and the answers to the
  // measurement model's events.
  void CalculateRecordFormulas(const TGClass_MeasurementDataType& ADataType);
  void ProtocolRecordChanges(const TGClass_MeasurementDataType& ADataType);
  TGClass_Record* OriginalRecord(const TGClass_Record* ARecord) const;
  TGClass_DBData_DataType* FormulaDataTypeData(const QString& ADescriptor);
  void ResetMeasurementsModel();
  TQuarloPtr<TGClass_DBData_Measurements> FDBData_Measurements;
  QString FCurrentFormulaRecINVID;

  // The samples mode.
  void PrepareSampleFields();
  TGClass_QuarloObject* SampleObject(const QString& AINVID);
  bool SampleRecordMatches(const TGClass_Record& ARecord, const TGClass_Record& ASample) const;
  void MatchExistingSamples();
  bool ExecuteSamples(TGClass_MeasurementDataType& ADataType, TGClass_Table* AImportTable, int AColumns);
  std::map<QString, TQuarloPtr<TG_Quarlo>> FSampleObjects;  // objects by their first 10 characters
  int FSmpINVZBEG = -1, FSmpINVZEND = -1, FSmpINVNAME = -1;

  TGClass_Database* FDatabase = nullptr;
  TQuarloPtr<TGClass_StringSearchIDs> FSearchIndex;
  TQuarloPtr<TGClass_Table> FExisting;  // loaded existing records of the data type
  int FSearchDate = -1, FSearchTime = -1, FSearchName = -1, FSearchSmpID = -1;
  QString FParamsImportFile, FParamsImportTable, FParamsImpRepFile;
  bool FParamsFirstLineHeader = false;
};
