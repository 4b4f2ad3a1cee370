#pragma once
// The measurement data of one measuring point (an INVID) and the writing of measurement
// records into a project database: the storage layout of a data type's records, the single
// record writer, complex (master and detail) data types, copying and model conversion, bulk
// writing and the recalculation and validation of records. The database is never kept; every
// operation is given the open project database. User-interface thread only.

#include <functional>

#include "objectdata/TG_DBData_DataTypes.h"
#include "tables/TG_MacroParser.h"

class TGClass_Database;
class TQXODatabase;
class TQXO_DF_TabDef;
class TQXO_DF_DataRecord;
class TQXO_DF_ExecuteCommand;
class TMesValueExtensionItems;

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
  // --- end of the record writer and complex data types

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
  // For diagnostics and tests: the record count of every batch the bulk writer sends, and
  // the SMPID range it has taken (AFirst, and ALast the reservation row's), called while it
  // holds the lock of new SMPIDs. That lock is the record writer's: on PostgreSQL a table
  // lock of the registry held to the end of its transaction, on MariaDB a named lock of the
  // database with a locking read of the highest SMPID.
  std::function<void(int)> OnBulkBatchWritten;
  std::function<void(qint32 AFirst, qint32 ALast)> OnSMPIDRangeReserved;

  // Copies every measurement of one object (its INVIDs: project, object number, any six
  // characters) to another object, in the same database or another one, under the caller's
  // transaction of the destination. The copies get new SMPIDs; INVID characters 1 to 10 are
  // the destination's, 11 to 16 stay; within one database GUIDs are new, into another one
  // they stay and values and dates take the destination's units and time stamps.
  void COMPLEX_CopyObjectMeasurements(TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase,
                                      const QString& SourceObjectType, const QString& SourceProjectID,
                                      const QString& DestinationProjectID, qint32 SourceObjectID,
                                      qint32 DestinationObjectID, const QStringList* ObjectTypes,
                                      TAddObjectOptions AOptions);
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
  // --- end of private parts of the record writer and complex data types
  // --- private parts of copying, bulk writing and calculation
  // The bulk run: with AWriteRegistry and without msop_NewSMPID the registry rows are
  // written with the records' own SMPIDs (one record of a complex copy).
  void BulkWrite(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& DataType, TGClass_Table& MesTable,
                 quint16 ActionCaption, TMESSaveOptions SaveOptions, bool AWriteRegistry, bool AShowProgress);
  // The registry row of a record in the columns of ADefs (by name).
  static void BulkRegistryRow(const TGClass_MeasurementDataType& DataType, const TGClass_Record& ARecord,
                              const TQXO_DF_TabDef& ADefs, TQXO_DF_DataRecord& ARow);
  // The parameter rows of one record (field types AFieldTypes; without AWithValues only
  // values that carry extension values) appended to ACommand.
  static void BulkAppendParameterRows(TQXO_DF_ExecuteCommand& ACommand, const TGClass_MeasurementDataType& DataType,
                                      const TGClass_Record& ARecord, const QString& AFieldTypes, bool AWithValues,
                                      const TMesValueExtensionItems& AItems);
  // Seams to the record writer's and the complex family's operations of this class: the
  // loaded data types of this point, the next free SMPID, and loading, collecting and
  // writing a complex master with its details under new SMPIDs.
  TGClass_DBData_DataTypes& CopyDataTypes();
  static qint32 CopyNextFreeSMPID(TGClass_Database& ADatabase);
  bool CopyLoadComplex(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ARoot, const QString& AINVID,
                       TMESLoadOptions AOptions);
  void CopyCollectComplex(const TGClass_MeasurementDataType& ARoot, TGClass_Record& AMaster,
                          TComplexDataTypeRecordReferences& ARefs);
  void CopyInsertComplex(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ARoot,
                         const TGClass_Record& AMaster, const TComplexDataTypeRecordReferences& ARefs,
                         const QString& ADestinationINVID, bool AClearGuid);
  void CopyInsertDetails(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& AType,
                         const TComplexDataTypeRecordReferences& ARefs, qint32 AOldMaster, qint32 ANewMaster,
                         const QString& ADestinationINVID, bool AClearGuid, qint32& ANext);
  void CopyWriteOne(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& AType, const TGClass_Record& ASource,
                    qint32 ASMPID, const QString* AParSMPID, const QString& ADestinationINVID, bool AClearGuid);
  // Members of a complex: the root, then every sub data type depth-first.
  static QList<const TGClass_MeasurementDataType*> CopyComplexMembers(const TGClass_MeasurementDataType& ARoot);
  void CopyConvertLoadedTables(const TGClass_MeasurementDataType& ASource, const TGClass_MeasurementDataType& ADest);
  static TQuarloPtr<TGClass_Table> CopyConvertedTable(const TGClass_MeasurementDataType& ASource,
                                                      const TGClass_MeasurementDataType& ADest,
                                                      TGClass_Table& ALoaded);
  TQuarloPtr<TGClass_DBData_DataTypes> FCopyDataTypes;
  // --- end of private parts of copying, bulk writing and calculation
};
