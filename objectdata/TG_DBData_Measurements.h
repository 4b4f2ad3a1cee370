#pragma once
// The measurement data of one measuring point (an INVID) and the writing of measurement
// records into a project database: the storage layout of a data type's records, the single
// record writer, complex (master and detail) data types, copying and model conversion, bulk
// writing and the recalculation and validation of records. The database is never kept; every
// operation is given the open project database. User-interface thread only.

#include <functional>
#include <vector>

#include "objectdata/TG_DBData_DataTypes.h"
#include "tables/TG_MacroParser.h"

class TGClass_Database;
class TQXODatabase;
class TQXO_DF_TabDef;
class TQXO_DF_DataRecord;
class TQXO_DF_ExecuteCommand;
class TMesValueExtensionItems;
class TGClass_FieldDefs;

// The direction of a data-model conversion.
enum TMESDataModelConversion : quint8 { mdmc_toLDM = 0, mdmc_toSDM = 1 };
// The options of copying objects (as the project database declares them).
using TAddObjectOptions = quint32;

class TGClass_DBData_Measurements : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DBData_Measurements, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1103;

  // --- the data of a measuring point, the record writer, project deletion, complex data types
  // (TG_DBData_Measurements.cpp, TG_DBData_MeasurementsComplex.cpp)
  QUARLO_PROPERTIES((String, 1, MesdataDataINVID),
                    (Child, 2, DBData_DataTypes, TGClass_DBData_DataTypes))

 public:
  void InitRuntime() override;
  void FreeRuntime() override;

  // Run-time members: the data types whose records were recalculated and saved (sorted,
  // duplicates ignored), the actions the formulas reported, and copies of the formulas
  // evaluated with their results.
  TStringList* CalculatedDataTypes() const { return FCalculatedDataTypes.get(); }
  TStringList* FormulaActions() const { return FFormulaActions.get(); }
  TGClass_CalcFormulas* CalcFormulasResults() const { return FCalcFormulasResults.get(); }

  // The owner's answers to the formula parsers this object prepares; unset they give the
  // empty text or nothing.
  using TMacroParser_OnGetQuarloObjectDescriptor = std::function<QString(TG_Quarlo* Sender, const QString& INVID)>;
  using TMacroParser_OnGetQuarloObject =
      std::function<class TGClass_QuarloObject*(TG_Quarlo* Sender, const QString& INVID)>;
  using TMacroParser_OnGetOriginalRecord =
      std::function<TGClass_Record*(TG_Quarlo* Sender, TGClass_Record* CurrentMesRecord)>;
  using TMacroParser_OnGetDataTypeData = std::function<TGClass_DBData_DataType*(
      TG_Quarlo* Sender, const QString& ParserDataTypeDescriptor, const QString& RelatedDataTypeDescriptor)>;
  TMacroParser_OnGetQuarloObjectDescriptor OnGetQuarloObjectDescriptor;
  TMacroParser_OnGetQuarloObject OnGetQuarloObject;
  TMacroParser_OnGetOriginalRecord OnGetOriginalRecord;
  TMacroParser_OnGetDataTypeData OnGetDataTypeData;

  // The save options of a record: the bit numbers of the formula parser's TMESSaveOption
  // (msop_WithOutMESREGUpdate, msop_NewSMPID, msop_KeepSMPID), named here as well.
  using enum TMESSaveOption;
  using TMESSaveOptions = ::TMESSaveOptions;
  static constexpr TMESSaveOptions MESSaveOption(quint8 ABit) { return TMESSaveOptions(1u << ABit); }
  // The options of writing a master record with its details (bit values).
  using TMESInsertDetailRecordOptions = quint8;
  static constexpr TMESInsertDetailRecordOptions midro_ClearGuid = 1;
  static constexpr TMESInsertDetailRecordOptions midro_WithoutRootRecord = 2;
  static constexpr TMESInsertDetailRecordOptions midro_AddToMesdataDataType = 4;
  static constexpr TMESInsertDetailRecordOptions midro_ShowProgress = 8;

  // --- the storage layout of a data type's records
  // "QUARLO_MES_" + ADescriptor, the descriptor checked as part of a table name (30041).
  static QString MesPhysicalTableName(const QString& ADescriptor);
  // The direct sub data types of a data type: each group in order, each group's data types in
  // order.
  static QList<TGClass_MeasurementDataType*> DirectSubDataTypes(const TGClass_MeasurementDataType& ADataType);
  // The tables of the data type's current data model, in the order of every delete:
  // TAB01 and TAB02 (small model) or VAL01, TXT01 and DAT01 (large model).
  static QStringList MesDataModelTables(const TGClass_MeasurementDataType& ADataType);
  // One parameter table: its descriptor, the field type letters whose values it takes and
  // whether its rows carry the value itself (else only the extension values).
  struct TMesParameterTable {
    QString Descriptor;
    QString FieldTypes;
    bool WithValues = false;
  };
  // TAB02 ("NCM", without values), or VAL01 ("N"), TXT01 ("CM") and DAT01 ("D") with values.
  static QList<TMesParameterTable> MesParameterTables(const TGClass_MeasurementDataType& ADataType);
  // The registry columns a record command writes: the columns of the database's registry
  // structure named in the system definition of MESREG, with PARSMPID and QUARLOGUID when the
  // data type needs the extension, in the order of the database's structure. SMPDATE is a
  // time stamp for a data type with time stamps. The database's own structure is not changed.
  static TQXO_DF_TabDef MesRegistryColumns(const TGClass_Database& ADatabase,
                                           const TGClass_MeasurementDataType& ADataType);
  // The registry row of a record for those columns (matched by name).
  static void BuildMESREGRecord(const TQXO_DF_TabDef& AColumns, const TGClass_MeasurementDataType& ADataType,
                                const TGClass_Record& ARecord, TQXO_DF_DataRecord& ARow);
  // What each of those columns takes, matched by name once for many rows: a field index of
  // the record, RegistryDataType for the data type's descriptor, -1 for nothing.
  static constexpr int RegistryDataType = -2;
  static std::vector<int> MESREGSources(const TQXO_DF_TabDef& AColumns);
  static void BuildMESREGRecord(const std::vector<int>& ASources, const TGClass_MeasurementDataType& ADataType,
                                const TGClass_Record& ARecord, TQXO_DF_DataRecord& ARow);
  // The same row appended to flat rows of those columns: the values point into ARecord and
  // to ADescriptor (the data type's descriptor), which stay unchanged until the rows are
  // executed.
  static void BuildMESREGRecord(const std::vector<int>& ASources, const QString& ADescriptor,
                                const TGClass_Record& ARecord, TQXO_DF_FlatRows& ARows);
  // A refusal of a statement because a table or row has too many or too wide columns: the
  // general refusal "80004005", MariaDB 1117 and 1118, PostgreSQL 54011, SQLite's "too many
  // columns".
  static bool IsTooManyColumnsError(const EQuarloError& AError);

  // --- the record writer
  // One more than the highest SMPID of the registry, 1 for an empty registry (no lock).
  static qint32 GetNextFreeSMPID(TGClass_Database& ADatabase);
  // The lock under which new SMPIDs are taken: on PostgreSQL a table lock of the registry
  // that its transaction holds to the end, on MariaDB a named lock of the database (released
  // by Commit or the destructor) with the highest SMPID read as a locking read, so that it
  // waits for a registry row written but not yet committed by another connection. The lock
  // opens a transaction of its own when none is open (on every server) and commits it in
  // Commit (the destructor rolls back one not committed); inside the caller's transaction it
  // opens none. Other servers take no lock. The wait for another connection's lock ends after
  // 120 seconds with an error on both servers.
  class TSMPIDLock {
   public:
    explicit TSMPIDLock(TQXODatabase& ALink);
    // The lock, and ANextFree as NextFreeSMPID gives it (on PostgreSQL in the lock's round trip).
    TSMPIDLock(TQXODatabase& ALink, qint32& ANextFree);
    ~TSMPIDLock();
    TSMPIDLock(const TSMPIDLock&) = delete;
    TSMPIDLock& operator=(const TSMPIDLock&) = delete;
    qint32 NextFreeSMPID();
    void Commit();
    // Whether the lock opened the transaction it commits (and otherwise rolls back).
    bool OwnsTransaction() const { return FOwnTransaction; }

   private:
    void Take(qint32* ANextFree);
    void Release();
    TQXODatabase& FLink;
    QString FLockName;
    bool FOwnTransaction = false;
    bool FNamedLock = false;
  };
  // Adds the delete of every row of that SMPID from "MES_" + ADescriptor; the SMPID is an
  // integer literal.
  static void AddDeleteBySMPIDCommand(TGClass_Database& ADatabase, TQXO_DF_ExecuteCommandSet& ACommandSet,
                                      const QString& ADescriptor, qint32 ASMPID);
  // The registry command of a record (insert, update or delete by SMPID).
  static TQXO_DF_ExecuteCommand* AddMESREGCommand(TGClass_Database& ADatabase, TQXO_DF_ExecuteCommandSet& ACommandSet,
                                                  const TGClass_MeasurementDataType& ADataType,
                                                  const TGClass_Record& ARecord, TExeCmdAction ACmdAction);
  // An insert command for the parameter table ATableDescriptor (no rows yet), its columns
  // those of the database's structure; AItems takes the table's column mapping.
  static TQXO_DF_ExecuteCommand* AddParameterRowsCommand(TGClass_Database& ADatabase,
                                                         TQXO_DF_ExecuteCommandSet& ACommandSet,
                                                         const QString& ATableDescriptor,
                                                         TMesValueExtensionItems& AItems);
  // Appends the parameter rows of one record to an insert command: each stored value from
  // field 8 on, not empty, whose field definition in ATable's structure has a type letter of
  // AFieldTypes; without AWithValues only values with at least one extension value written.
  static void AppendParameterRows(TQXO_DF_ExecuteCommand& ACommand, const TGClass_MeasurementDataType& ADataType,
                                  const TGClass_Table& ATable, const TGClass_Record& ARecord,
                                  const QString& AFieldTypes, bool AWithValues, const TMesValueExtensionItems& AItems);
  // What the parameter rows take of each field of a structure, worked out once a field for
  // many records: whether its values go to the table (a type letter of AFieldTypes) and its
  // parameter descriptor.
  class TParameterColumns {
   public:
    TParameterColumns(const TGClass_MeasurementDataType& ADataType, const TGClass_FieldDefs* ADefs,
                      const QString& AFieldTypes);
    // The parameter descriptor of the field; nullptr when its values do not go to the table.
    const QString* ParamDesc(int AFieldIndex);

   private:
    const TGClass_MeasurementDataType& FDataType;
    const TGClass_FieldDefs* FDefs;
    QString FFieldTypes;
    std::vector<qint8> FState;  // 0 not yet seen, 1 taken, 2 not taken
    std::vector<QString> FDescs;
  };
  static void AppendParameterRows(TQXO_DF_ExecuteCommand& ACommand, TParameterColumns& AColumns,
                                  const TGClass_Record& ARecord, bool AWithValues, const TMesValueExtensionItems& AItems);
  // The same rows appended to flat rows of the table's columns: the values point into
  // ARecord and AColumns (extension values are kept by the rows), which stay unchanged until
  // the rows are executed.
  static void AppendParameterRows(TQXO_DF_FlatRows& ARows, TParameterColumns& AColumns, const TGClass_Record& ARecord,
                                  bool AWithValues, const TMesValueExtensionItems& AItems);
  // Inserts, updates or deletes one record in the registry and the tables of its data
  // model, in one command set. An insert takes the next free SMPID under the SMPID lock
  // unless msop_KeepSMPID is set; an update with msop_WithOutMESREGUpdate leaves the registry
  // row. A written record ends in state trst_read with its SMPID and GUID as stored; after a
  // failure it keeps its values and state. A refusal for too many columns gets the detail
  // 5166, category 6 and help 8627.
  void MesRecordAction(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                       TGClass_Record& ARecord, TExeCmdAction ACmdAction, TMESSaveOptions ASaveOptions);

  // --- project deletion
  // Deletes every measurement of the project: the rows whose INVID begins with the project
  // id (a quoted LIKE pattern whose "_", "%" and "!" are escaped, so that they match only
  // themselves) from the tables of every data type and from the registry, then the project
  // from the objects with measurements. An empty project id is a logic error.
  void DeleteProject(TGClass_Database& ADatabase, const QString& AProjectID);

  // --- complex (master and detail) data types
  bool COMPLEX_DataTypeLoaded(const TGClass_MeasurementDataType& ARootDataType) const;
  // True when a member could not be loaded; false for a data type without sub data types.
  bool COMPLEX_LoadSubDataTypes(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ARootDataType,
                                const QStringList& AINVIDs, TMESLoadOptions AMESLoadOptions);
  bool COMPLEX_LoadSubDataTypes(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ARootDataType,
                                const QString& AINVID, TMESLoadOptions AMESLoadOptions);
  void COMPLEX_UnloadSubDataTypes(const TGClass_MeasurementDataType& ARootDataType);
  void COMPLEX_UnloadComplexDataType(const TGClass_MeasurementDataType& ARootDataType, bool ARemoveInfoLoader);
  // The first record of the parent's loaded table whose SMPID has the text AMasterRecordKey.
  TGClass_Record* COMPLEX_GetMasterRecord(const TGClass_MeasurementDataType& AParentDataType,
                                          const QString& AMasterRecordKey) const;
  QString COMPLEX_GetMasterRecordINVID(const TGClass_MeasurementDataType& ADetailDataType,
                                       const TGClass_Record& ADetailRecord) const;
  void COMPLEX_CollectSubDataTypeRecords(const TGClass_MeasurementDataType& ARootDataType,
                                         const QList<TGClass_Record*>& ARootDataTypeRecords,
                                         TComplexDataTypeRecordReferences& AReferences);
  void COMPLEX_CollectSubDataTypeRecords(const TGClass_MeasurementDataType& ARootDataType,
                                         TGClass_Record* ARootDataTypeRecord,
                                         TComplexDataTypeRecordReferences& AReferences);
  // Writes copies of the master record and its collected details under new SMPIDs (F + N
  // down to F, F the next free SMPID and N the collected count), all taken under one SMPID
  // lock; the source records stay as they are. Outside a transaction of the caller the
  // copies are written in one transaction of their own: after a failure none is stored, and
  // none stays in the loaded tables either.
  void COMPLEX_InsertComplexDataTypeRecords(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ARootDataType,
                                            const TGClass_Record& ARootDataTypeRecord,
                                            const TComplexDataTypeRecordReferences& AReferences,
                                            const QString& ADestinationINVID,
                                            TMESInsertDetailRecordOptions AOptions, qint32 APostedRootSMPId);
  // --- end of the record writer and complex data types

  // --- calculation, validation and read-only conditions
  // (TG_DBData_MeasurementsCalc.cpp) The formulas and rules always come from the system
  // measurement description, where the data type is looked up by its descriptor among all
  // data types and sub data types; the data type given prepares the parser (its descriptor,
  // the lab condition, the database's user name, measurement description and object type
  // definitions, the four events above) and finds the loaded records. Every operation makes
  // its own parser and frees it, also after an error. Errors of saving pass on unchanged
  // (apart from the mapping of MesRecordAction); records saved before stay saved.
  //
  // Checks the record against the data type's enabled error rules, empty values left out;
  // the messages of the failed rules go into AValidInfo. Nothing without such rules.
  void ValidateRecordContent(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                             TGClass_Record& AValidateRecord, TTG_ValidInfo& AValidInfo);
  // Whether one of the data type's enabled read-only rules holds for the record (false
  // without a data type or record). The rules are evaluated once: the answer stays on the
  // record (RecordReadOnlyType) until its owner resets it to rroyt_NotCalculated. An
  // evaluation that fails leaves it not calculated and passes the error on.
  bool RecordHasReadOnlyCondition(TGClass_Database& ADatabase, const TGClass_MeasurementDataType* ADataType,
                                  TGClass_Record* AGRecord);
  // True at the first read-only record of the references (items and records in order).
  bool DetailRecordHasReadOnlyCondition(TGClass_Database& ADatabase,
                                        const TComplexDataTypeRecordReferences& ASubDataTypeReferences);
  // Evaluates the data type's calculation formulas (AFormulasType false) or the formulas of
  // its code-scan configuration (true) on the record; AFieldIndex is the field just edited
  // or -1. AOnRecordDuplicate runs the formulas made for duplicates, AOnMasterRecordImport
  // leaves the sub data types out. The actions and copies of the evaluated formulas are
  // appended to FormulaActions and CalcFormulasResults. The record is not saved.
  void COMPLEX_CalculateSingleRecord(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                     TGClass_Record& ARecord, int AFieldIndex, bool AFormulasType,
                                     bool AOnRecordDuplicate, bool AOnMasterRecordImport);
  // Recalculates the loaded detail records one level below the master (sub data types in
  // group order, records in table order, read-only records left out), saves each that
  // changed, notes its data type in CalculatedDataTypes and descends below it. The registry
  // row is written only where a formula wrote SMPNAME, SMPDATE or SMPTIME. Returns the
  // number of changed and saved records of this level.
  int COMPLEX_CalculateDetailRecords(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& AMasterDataType,
                                     TGClass_Record& AMasterRecord);
  // Recalculates the loaded master record of that key (of the detail data type's parent),
  // saves it when it changed and goes on upwards from it; a read-only master or one that
  // does not change ends the walk.
  void COMPLEX_CalculateMasterRecords(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADetailDataType,
                                      const QString& AMasterRecordKey);
  // The details below the record (saved), then the record itself (not saved), then the
  // masters above it (saved).
  void COMPLEX_CalculateComplexRecord(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                      TGClass_Record& ARecord, int AFieldIndex, bool AFormulasType);
  // Fills a new record from a scanned code: the code into the configured code field, the
  // code-scan formulas evaluated for it, the masters above recalculated. Without code-scan
  // support nothing changes and the out parameters keep their values.
  void COMPLEX_NewCodeScanRecord(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                 TGClass_Record& ARecord, const QString& ACodeScan, int& SelectFieldIndex,
                                 bool& RecordComplete);
  // --- end of calculation and validation

  // --- copying and converting, bulk writing, calculation and validation
  // (TG_DBData_MeasurementsCopy.cpp, TG_DBData_MeasurementsBulk.cpp, TG_DBData_MeasurementsCalc.cpp)

  // Batch sizes of the bulk writer: records per batch with array execution (small and large
  // data model) and without it.
  static constexpr int BulkBatchArraySDM = 500;
  static constexpr int BulkBatchArrayLDM = 100;
  static constexpr int BulkBatchSingle = 10;
  // Writes every record of MesTable (the complete-table layout of the data type, in its
  // target data model) in batches, one prepared insert per table. With msop_NewSMPID the
  // records get the SMPIDs F .. F + n - 1 from the next free one and their registry rows;
  // while they are written a reservation row holds F + n (for two records or more). Without
  // it the records keep their SMPIDs and no registry row is written. Empty GUIDs of a data
  // type with GUIDs are filled. The records change in place (SMPID, GUID). Progress and
  // cancel go through the progress window (caption ActionCaption); a cancel ends the run
  // after the current batch is written. A batch the server refuses for too many or too wide
  // columns raises again with the detail 5166 (category 6, help 8627).
  void InsertMesTableData(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& DataType,
                          TGClass_Table& MesTable, quint16 ActionCaption, TMESSaveOptions SaveOptions);
  // The same for records whose fields AFieldDefs describes (the records are not owned; they
  // change in place as the table's would).
  void InsertMesRecords(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& DataType,
                        const TGClass_FieldDefs* AFieldDefs, const std::vector<TGClass_Record*>& ARecords,
                        quint16 ActionCaption, TMESSaveOptions SaveOptions);
  // For diagnostics and tests: the record count of every batch the bulk writer sends, and
  // the SMPID range it has taken (AFirst, and ALast the reservation row's), called while it
  // holds the lock of new SMPIDs. That lock is the record writer's: on PostgreSQL a table
  // lock of the registry held to the end of its transaction, on MariaDB a named lock of the
  // database with a locking read of the highest SMPID.
  std::function<void(int)> OnBulkBatchWritten;
  std::function<void(qint32 AFirst, qint32 ALast)> OnSMPIDRangeReserved;

  // Copies every measurement of one object (its INVIDs: project, object number, any six
  // characters) to another object, in the same database or another one, under the caller's
  // transaction of the destination. The copies get new SMPIDs; an INVID's project id and object
  // number become the destination's, the six characters after them stay (a project stored with
  // a shorter id has them that much further to the front); within one database GUIDs are new,
  // into another one they stay and values and dates take the destination's units and time
  // stamps. A complex master is written with its details under one lock of new SMPIDs (as the
  // complex writer does), a simple data type through the bulk writer.
  void COMPLEX_CopyObjectMeasurements(TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase,
                                      const QString& SourceObjectType, const QString& SourceProjectID,
                                      const QString& DestinationProjectID, qint32 SourceObjectID,
                                      qint32 DestinationObjectID, const QStringList* ObjectTypes,
                                      TAddObjectOptions AOptions);
  // The same for several objects of one source project into another database, each
  // (source number, destination number) in turn: per data type one load of the records of
  // all of them and one write through the bulk writer, the records in the objects' order, so
  // that they get the SMPIDs, INVIDs, GUIDs and values the copy of each object in turn gives
  // them. False, with nothing written, where that copy must do it: a copy within one
  // database, complex data types, a data type the destination lacks (with
  // MeasurementOption_SkipEmptyDataTypes), records of more than one data type (object by
  // object their SMPIDs alternate between the types), a cancel.
  bool COMPLEX_CopySetMeasurements(TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase,
                                   const QString& SourceObjectType, const QString& SourceProjectID,
                                   const QString& DestinationProjectID, const QList<QPair<qint32, qint32>>& AObjects,
                                   TAddObjectOptions AOptions);
  // Between two SQLite files the copy of a set stores the value rows of a large-model data
  // type by one INSERT ... SELECT from the source file, attached to the destination's
  // connection, where that stores what the load and the bulk writer store (the checks are
  // those of TG_DBData_MeasurementsCopy.cpp; otherwise the records go through the writer as
  // before). The file stays attached until the transaction ends: this detaches it once the
  // destination is outside a transaction (nothing when none is attached).
  static void DetachCopySource(TGClass_Database& ADestinationDatabase);
  // Off: every set goes through the load and the bulk writer (the tests compare both ways).
  static void SetStatementCopyEnabled(bool AEnabled);
  // Detaches the copy's source when it goes out of scope (declared before the transaction
  // of the copy, so that it runs after that has ended); a failure there is not raised.
  class TCopySourceScope {
   public:
    explicit TCopySourceScope(TGClass_Database& ADestination) : FDestination(ADestination) {}
    ~TCopySourceScope();
    TCopySourceScope(const TCopySourceScope&) = delete;
    TCopySourceScope& operator=(const TCopySourceScope&) = delete;

   private:
    TGClass_Database& FDestination;
  };
  // Moves the data type's records to the other data model with its tables and definition
  // row; false when it is in that model already, when the small model cannot hold its
  // columns (message 7985, no table made), when it has no records or the run was cancelled
  // (message 5159; the new tables are dropped). A failure of loading, writing or the
  // definition row drops the new tables and raises with the detail 6046 (category 11).
  bool ConvertDataModel(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                        TMESDataModelConversion AConversionDirection);
  // --- end of copying, bulk writing and calculation

 protected:
  TGClass_DBData_Measurements() = default;

  // --- private parts of the record writer and complex data types
  void WriteParameterTable(TGClass_Database& ADatabase, TQXO_DF_ExecuteCommandSet& ASet,
                           const TGClass_MeasurementDataType& ADataType, const TGClass_Record& ARecord,
                           const TMesParameterTable& ATable, TExeCmdAction ACmdAction, qint32 ASMPID);
  void CollectSubDataTypeLevel(const TGClass_MeasurementDataType& ADataType, const QList<TGClass_Record*>& AMasters,
                               TComplexDataTypeRecordReferences& AReferences);
  struct TComplexInsert;
  void InsertDetails(TComplexInsert& AInsert, const TGClass_MeasurementDataType& ADataType, qint32 AOldMaster,
                     qint32 ANewMaster);
  std::unique_ptr<TStringList> FCalculatedDataTypes;
  std::unique_ptr<TStringList> FFormulaActions;
  TQuarloPtr<TGClass_CalcFormulas> FCalcFormulasResults;
  // --- end of private parts of the record writer and complex data types
  // --- private parts of copying, bulk writing and calculation
  void CopyConvertLoadedTables(const TGClass_MeasurementDataType& ASource, const TGClass_MeasurementDataType& ADest);
  static TQuarloPtr<TGClass_Table> CopyConvertedTable(const TGClass_MeasurementDataType& ASource,
                                                      const TGClass_MeasurementDataType& ADest,
                                                      TGClass_Table& ALoaded);
  // --- end of private parts of copying, bulk writing and calculation
};
