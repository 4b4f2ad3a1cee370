#pragma once
// The loaded measurement data of one data type: the records of a list of measuring points
// (INVIDs) or samples (SMPIDs) read from the project database as one flat table. Every
// record holds the eight registry fields (INVID, INVTYPE, SMPID, SMPNAME, SMPDATE, SMPTIME,
// PARSMPID, QUARLOGUID) and then one field per parameter of the data type.
//
// The registry "MES_MESREG" is read first, then the value tables of the data type, both in
// batches of 100 IDs; the values are attached to their registry records through a map of
// SMPIDs to record positions and a map of parameter identifiers to field indexes. With
// several IDs the records come out grouped in the order of the ID list.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "objectdata/TG_MesdataDataTypeInfoLoader.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "platform/DateTime.h"
#include "tables/TG_Table.h"

class TGClass_Database;
class TGClass_Selectors;
class TGClass_MeasurementDataType;
class TGClass_Record;

class TQXOTable;
class TMesValueExtensionItems;

// The load options of measurement data (bit n is 1 shl n).
constexpr quint8 mlopt_LoadExtMesVal = 1u << 0;
constexpr quint8 mlopt_LoadSMPIds = 1u << 1;
constexpr quint8 mlopt_InterpreteNumeric = 1u << 2;
constexpr quint8 mlopt_SortByDepth = 1u << 3;
constexpr quint8 mlopt_IntervalChanged = 1u << 7;
using TMESLoadOptions = quint8;

// The depth of the top of a sample (INVZBEG of the sample's record in the samples table of its
// location object). Without one installed, a load reads the location objects with only their
// samples table through a temporary objects cache (TMesdataObjectsCacheSampleDepths).
class IMesdataSampleDepths {
 public:
  virtual ~IMesdataSampleDepths() = default;
  // False when the object, its sample table or the sample's record is missing.
  virtual bool SampleTopDepth(const QString& AINVID, double& ATop) = 0;
};

class TGClass_QuarloObjectsCache;

// The sample depths from the location objects of a database, each object loaded once into
// an objects cache of its own with only its samples table (table type 9). An object the
// registry does not hold has no sample depths (asked once); errors of the reads pass on.
class TMesdataObjectsCacheSampleDepths : public IMesdataSampleDepths {
 public:
  static constexpr int SampleTableType = 9;
  explicit TMesdataObjectsCacheSampleDepths(TGClass_Database& ADatabase);
  ~TMesdataObjectsCacheSampleDepths() override;
  bool SampleTopDepth(const QString& AINVID, double& ATop) override;
  TGClass_QuarloObjectsCache* Cache() const { return FCache.get(); }

 private:
  bool ObjectRegistered(const QString& AProjectID, qint32 AObjectID);

  TGClass_Database& FDatabase;
  TQuarloPtr<TGClass_QuarloObjectsCache> FCache;
  QHash<QString, bool> FRegistered;  // project id and object number: in the registry
};

class TGClass_DBData_DataType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DBData_DataType, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1101;
  static constexpr int BatchSize = 100;

  QString DataTypeDesc() const { return FDataTypeDesc; }
  bool StateLoaded = false;
  TGClass_Table* LoadedDataTypeTable() const { return FLoaded.get(); }
  TGClass_Table* CalculatedComplexTable() const { return FCalculated.get(); }
  QStringList SearchConditions;  // kept for callers
  QStringList LoadedIDs;         // kept for callers
  TGClass_MesdataDataTypeInfoLoader* DataTypeInfoLoader() const { return FInfoLoader.get(); }
  // In place of the location objects of the database (a test's double); nullptr restores them.
  void SetSampleDepths(IMesdataSampleDepths* Value) { FSampleDepths = Value; }

  void InitializeDataType(const TGClass_MeasurementDataType& ADataType, bool AAssignTableStructures);
  // Loads the records of the IDs. Each selector of ASelectors (may be nullptr), in order,
  // whose SelectionObject is blank or names this data type (letters A to Z without regard to
  // case) keeps only the loaded records its Expression selects, with the database's
  // wildcards. A selector that cannot be applied (a refused parameter, an expression that
  // does not evaluate) raises its error and leaves the holder unloaded; a selection cancelled
  // part-way ends the load as a cancelled one.
  void LoadDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType, const QStringList& AIDs,
                    TMESLoadOptions AOptions, TGClass_MesdataDataTypeInfo* AInfo = nullptr,
                    const TGClass_Selectors* ASelectors = nullptr, const QString& AUnitSystem = QString());
  void LoadDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType, const QString& AINVID,
                    TMESLoadOptions AOptions, TGClass_MesdataDataTypeInfo* AInfo = nullptr,
                    const TGClass_Selectors* ASelectors = nullptr, const QString& AUnitSystem = QString());
  // Loads the registry rows of the INVIDs alone (no values), in the order LoadDataType gives
  // their records. False, with nothing loaded, for a data type whose records are sorted by a
  // value (an offset depth or a sort field): their order needs the values.
  bool LoadRegistry(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                    const QStringList& AINVIDs);
  void UnLoadMesdataDataType(bool ARemoveInfoLoader);
  // Adds the SMPIDs of the samples of that data type whose parent sample is AParentSMPID.
  void GetChildSMPIDs(TGClass_Database& ADatabase, const QString& ADataTypeDesc, qint32 AParentSMPID,
                      QStringList& AList);
  // Reloads those samples and replaces their records (appended at the end, not re-sorted).
  void RefreshSMPIds(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                     const QStringList& ASMPIDs, TMESLoadOptions AOptions);
  // The distinct INVIDs of the loaded records in record order, added to AList.
  void GetLoadedInvidList(QStringList& AList) const;
  void InitDataTypeInfoLoader(const TGClass_MeasurementDataType& ADataType, TGClass_Database& ADatabase,
                              const QStringList& AIDs);
  // When records are loaded and the first record's field AFieldIndex holds text, loads
  // AObject from that class XML text (TG_DBData_DataTypeClassXML.cpp). The text comes from
  // a database field: a text that does not parse, nests too deep, holds a value that is not
  // of its kind or lacks the object's element raises EQuarloError 1631 and leaves AObject
  // as it was. False when nothing was loaded.
  bool QuarloClassNeeded(TG_Quarlo& AObject, int AFieldIndex) const;
  // Deletes every record stamped before AStart or at or after AEnd.
  void ReduceToRange(TDateTime AStart, TDateTime AEnd);
  bool ShowMesEditTimeLineRuler() const { return bool(FInfoLoader); }

  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;

 protected:
  TGClass_DBData_DataType() = default;

 private:
  bool LoadRecords(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType, const QStringList& AIDs,
                   TMESLoadOptions AOptions, TGClass_MesdataDataTypeInfo* AInfo);
  void LoadMESREG(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType, const QStringList& AIDs,
                  TMESLoadOptions AOptions, TGClass_MesdataDataTypeInfo* AInfo);
  void LoadValues(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType, const QStringList& AKeys,
                  TMESLoadOptions AOptions, TGClass_MesdataDataTypeInfo* AInfo);
  void MergeSDMValues(const TQXOTable& ARows);
  // With AFillExtensions the extension columns of the rows go to the value extensions.
  int MergeLDMValues(const TQXOTable& ARows, const TMesValueExtensionItems& AItems, bool AFillExtensions);
  void SortLoadedRecords(const TGClass_MeasurementDataType& ADataType, const QStringList& AKeys,
                         TMESLoadOptions AOptions);
  // The field the loaded records are sorted by (-1: none), and whether downwards.
  static int SortFieldOf(const TGClass_MeasurementDataType& ADataType, bool& ADescending);
  void GroupRecordsByIDs(const QStringList& AKeys, int AKeyField);
  void CalculateOffsetDepths(const TGClass_MeasurementDataType& ADataType);

  QString FDataTypeDesc;
  TQuarloPtr<TGClass_Table> FLoaded;
  TQuarloPtr<TGClass_Table> FCalculated;
  TQuarloPtr<TGClass_MesdataDataTypeInfoLoader> FInfoLoader;
  IMesdataSampleDepths* FSampleDepths = nullptr;
  TGClass_Database* FLoadDatabase = nullptr;  // the database of the running load (LoadRecords)
  QHash<qint32, int> FSMPIDMap;        // SMPID to record position, during a load
  QMap<qint32, int> FParamMap;         // parameter identifier to field index, during a load
  int FRunningRecord = 0;
};

// The records of one sub data type that belong to selected master records. The record list
// refers to the holder's records and owns none of them.
struct TComplexDataTypeRecords {
  const TGClass_MeasurementDataType* DataTypeReference = nullptr;
  TGClass_DBData_DataType* MesdataDataTypeReference = nullptr;
  QList<TGClass_Record*> RecordReferences;
};

// The sub data types' records of a master selection, with a summary text.
class TComplexDataTypeRecordReferences {
 public:
  QString InfoMsg;
  qint32 TotalRecordCount = 0;
  int Count() const { return int(FItems.size()); }
  TComplexDataTypeRecords* Item(int AIndex) const { return FItems[size_t(AIndex)].get(); }
  // The first entry of that descriptor (compared without regard to case); nullptr when none.
  TComplexDataTypeRecords* FindDataType(const QString& ADescriptor) const;
  // An entry for the sub data type with the records of AHolder whose PARSMPID is the SMPID
  // of one of AMasters; a positive count adds "name: count Records" and a line break to
  // InfoMsg and the count to TotalRecordCount.
  TComplexDataTypeRecords* AddSubDataType(const TGClass_MeasurementDataType& ASubDataType,
                                          TGClass_DBData_DataType& AHolder, const QList<TGClass_Record*>& AMasters);

 private:
  std::vector<std::unique_ptr<TComplexDataTypeRecords>> FItems;
};
