#pragma once
// The in-memory table as far as its records need it: the structure (its own, child 1), the
// ordered record collection (child 2), an object attached to the table (child 3, of any
// class) and the table's own descriptor (4). Records find their fields through the nearest
// table above them.

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "base/StringList.h"
#include "database/QXO_CORE.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"
#include "tables/TG_TableComputeTypes.h"  // value conversion, statistics, text files

class TGClass_FieldDefs;
class TGClass_Table;
class TGClass_TableData;
struct TTG_ValidInfo;

// Options of the field content lists.
enum TSVO_TableFieldContentListOption : quint8 { tfclo_distinct = 0, tfclo_trim = 1, tfclo_ignoreempty = 2 };
using TSVO_TableFieldContentListOptions = quint8;
constexpr TSVO_TableFieldContentListOptions ContentListBit(TSVO_TableFieldContentListOption o) {
  return TSVO_TableFieldContentListOptions(1u << o);
}
enum TSVO_CopyContentOption : quint8 { tcopyco_EmptyValuesOnly = 0 };
using TSVO_CopyContentOptions = quint8;
enum TValueTransformType : quint8 { vtt_RealToDateTime = 0 };
using TRecordEvent = std::function<void(TGClass_Record* ARecord)>;

// Messages of the selection of rows.
inline constexpr quint16 QX_MakeQuery = 2370;             // Make query
inline constexpr quint16 QX_LogicalConditionError = 3291;  // Logical condition error
inline constexpr quint16 QX_ReducedTo = 3292;             // reduced to
inline constexpr quint16 QX_DataRecordOf = 3293;          // Data record %d of %d

// The ordered, owning collection of the records of one table. Fields are addressed by their
// index in the owning table's field definitions (-1: no field). Beside the rows it keeps the
// record IDs of the rows as loaded, against which inserted, updated and deleted rows are
// told apart.
class TGClass_TableData : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableData, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Record))
 public:
  static constexpr quint16 ClassID = 334;

  // Run-time members.
  bool DuplRecIDsLoaded = false;
  bool WasUpdateC = false;
  bool WasDeleted = false;
  // The IDs (decimal texts) of the rows as loaded: sorted, each once, case-sensitive.
  const TStringList& RecordIDs() const { return *FRecordIDs; }

  int RecordCount() const { return Count(); }
  // Raises the list-index error outside the list.
  TGClass_Record* Record(int Index) const;

  // Adding and removing rows.
  TGClass_Record* AppendRecord();
  TGClass_Record* AppendRecord(qint32 ARecordID, bool ARecordUpdated);
  TGClass_Record* InsertRecord(int InsertIndex);
  // Deletes and frees the row; a lent row is only taken out of the list.
  void DeleteRecord(int Index);
  // Frees the own rows and gives lent rows back (takes them out without freeing).
  void ClearRecords();
  void AppendRecords(const TGClass_TableData& Source);
  void AppendRecords(const TGClass_TableData& Source, void* AQuarloTag);
  void RemoveRecordsByContent(const TGClass_TableData& SelectionTableData, int FieldIndex, int SelectionFieldIndex);
  void DeleteRecordsByFieldValue(int FieldIndex, const QString& Value);

  // Finding rows: the first hit from the first row.
  // The first row whose value is exactly AValue; -1 when none.
  int FindRecordIndexByFieldValue(int AFieldIndex, const QString& AValue) const;
  int FindRecordIndexByFieldValue(int AFieldIndex, qint32 AValue) const;
  int FindRecordIndexBySameFieldValue(int FieldIndex, const QString& Value) const;
  TGClass_Record* FindRecordByFieldValue(int AFieldIndex, const QString& AValue) const;
  TGClass_Record* FindRecordByFieldValue(int FieldIndex, double Value) const;
  TGClass_Record* FindRecordByFieldValue(int FieldIndex, const QString& Value, int StartRow, int EndRow) const;
  TGClass_Record* FindSelectedRecordByFieldValue(int FieldIndex, const QString& Value) const;
  // From the last row backwards: the first row whose date is at or before BasisDate.
  TGClass_Record* FindRecordByOrBeforeDate(int FieldIndex, TDateTime BasisDate) const;
  int CountThisFieldValue(int FieldIndex, const QString& AValue) const;

  // Field-wise operations over all rows.
  // Reads only the first row (for MinValue) and the last row (for MaxValue).
  void GetMinMaxValue(int Column, double& MinValue, double& MaxValue) const;
  void SetFieldContent(int Column, const QString& NewContent);
  void CopyFieldValues(int SourceFieldIndex, int DestinationFieldIndex);
  void CopyFieldContent(int ASourceIndex, int ADestinationIndex, TSVO_CopyContentOptions CopyContentOptions);
  void TransformFieldValues(int AFieldIndex, TValueTransformType ATransformType);
  void CheckTransformMeasurementTimeStamp(bool SourceTimeStamp, bool DestinationTimeStamp);
  void RecordIDs_ToValues(int FieldIndex);
  void WorkAllRecords(const TRecordEvent& ATargetProc);

  // Lists and texts of field contents; StartRow -1 means 0, EndRow -1 the last row.
  int GetFieldContentList(int FldNr, TStringList& List, TSVO_TableFieldContentListOptions ListOptions,
                          int StartRow = -1, int EndRow = -1) const;
  QString GetFieldContentText(int FldNr, TSVO_TableFieldContentListOptions ListOptions, int StartRow = -1,
                              int EndRow = -1) const;
  // The number of selected rows, whether or not their value was added.
  int GetSelectedFieldContentList(int FldNr, TStringList& List, bool Distinct) const;
  QString GetRealContentList(int FieldIndex, int Decimals) const;
  int GetMaxFieldContentLen(int FieldIndex) const;

  // Selection flags.
  void SelectAll();
  void UnSelectAll();
  int SelectedCount() const;
  void UnselectRecordsByContent(const TGClass_TableData& SelectionTableData, int FieldIndex, int SelectionFieldIndex);

  // Record states and the loaded ID list.
  void ResetUpdateFlags();
  void RecordIDs_Create();
  void RecordIDs_RecountIDs();
  qint32 RecordIDs_GetFreeRecordID() const;
  bool RecordIDs_RecordExists(qint32 ID) const;
  bool RecordIDs_RecordIdInList(qint32 ID) const;
  bool RecordIDs_RecordWasUpdated(const TGClass_Record* ARecord) const;
  bool RecordIDs_RecordWasInserted(const TGClass_Record* ARecord) const;
  bool RecordIDs_HasUpdatedRecords() const;
  bool RecordIDs_HasInsertedRecords() const;
  bool RecordIDs_HasDeletedRecords() const;
  bool RecordIDs_HasDelUpdIns() const;
  void RecordIDs_SetAllRecordsAsUpdated();
  void RecordIDs_SetAllRecordsAsNewInserted();

  // Layer rows.
  qint32 LAYER_GetFreeLayerID(int LayerIDFld) const;
  qint32 LAYER_GetFreeLayerCntr(qint32 LayerID, int LayerIDFld, int LayerCntFld) const;
  bool HasUsedMesINV() const;

  // The exchange with the command data records of the database layer.
  // Empties the list and adds one command data record per row, in order.
  void AssignDataToQXO(TQXO_DF_DataRecords& AQXO_DF_DataRecords) const;
  // Without AppendData the rows are cleared first; one row per command data record.
  void AssignDataFromQXO(const TQXO_DF_DataRecords& AQXO_DF_DataRecords, bool AppendData);

  // "%FIRST" (+ offset) or "%LAST" (- offset) as a row index; -1 for any other text.
  int CalculateFirstLastRecordIndex(const QString& Selection) const;
  // Keeps the rows that satisfy ASelection and deletes the others; a bad condition raises
  // the "Logical condition error" text with the selection (and the reduced condition).
  void MakeSelection(const TGClass_FieldDefs* FieldDefs, const QString& ASelection, QChar MultiJoker,
                     QChar SingleJoker);

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 505; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;

  // --- lent rows
  // Rows of another table's data listed here without being owned: the lender keeps
  // owning them and frees them. A lender that frees a lent row, clears its rows or is
  // freed takes its rows back from every borrower first, so a borrower never holds a
  // freed row; a borrower that is cleared or freed only takes them out of its list.
  // Either of the two may therefore be freed first.
  void AddLentRecord(TGClass_Record* ARecord);
  bool IsLentRecord(const TG_Object* AItem) const { return FLentRecords.contains(AItem); }
  int LentRecordCount() const { return int(FLentRecords.size()); }
  // Takes every lent row out of the list (without freeing) and leaves the lender.
  void ReturnLentRecords();
  void Free() noexcept override;

 protected:
  TGClass_TableData() = default;

 private:
  std::unique_ptr<TStringList> FRecordIDs;
  // Non-owning: the rows lent to this list, the one lender, the borrowers of own rows.
  QSet<const TG_Object*> FLentRecords;
  TGClass_TableData* FLender = nullptr;
  QList<TGClass_TableData*> FBorrowers;
  void ForgetLentRecord(const TG_Object* AItem);
  void ReclaimLentRecords();
  void ReclaimLentRecord(const TG_Object* AItem);
  void FreeItemOrReturn(TG_Object* AItem);
};

// --- enumeration of the records of a table, filtered by version and details id

class TTable_RecordEnumerator {
 public:
  TTable_RecordEnumerator(const TGClass_Table* ATable, qint32 AVersionID, qint32 ADetailsID);
  bool MoveNext();
  TGClass_Record* Current() const;

 private:
  const TGClass_Table* FTable;
  qint32 FVersionID;
  qint32 FVersionIDFieldIndex = -1;
  qint32 FDetailsID;
  qint32 FDetailsIDFieldIndex = -1;
  int FRecordIndex = -1;
};

// The table's one reusable source of filtered enumerations (-1: no filter value given).
class TTable_Records {
 public:
  explicit TTable_Records(const TGClass_Table* ATable) : FTable(ATable) {}
  qint32 FVersionID = -1;
  qint32 FDetailsID = -1;
  TTable_RecordEnumerator GetEnumerator() const { return TTable_RecordEnumerator(FTable, FVersionID, FDetailsID); }

  // Range-for: for (TGClass_Record* r : Table->Records(3)) ...
  class Iterator {
   public:
    Iterator(TTable_RecordEnumerator E, bool AtEnd) : FE(E), FAtEnd(AtEnd) {
      if (!FAtEnd) ++*this;
    }
    TGClass_Record* operator*() const { return FE.Current(); }
    Iterator& operator++() {
      FAtEnd = !FE.MoveNext();
      return *this;
    }
    bool operator!=(const Iterator& O) const { return FAtEnd != O.FAtEnd; }

   private:
    TTable_RecordEnumerator FE;
    bool FAtEnd;
  };
  Iterator begin() const { return Iterator(GetEnumerator(), false); }
  Iterator end() const { return Iterator(GetEnumerator(), true); }

 private:
  const TGClass_Table* FTable;
};

using TTable_GetExtendedValidationInfo =
    std::function<void(TGClass_Table* Table, TGClass_Record* GRecord, TTG_ValidInfo& ValidInfo)>;

// --- sort collections: non-owning lists of the records of a table while it is sorted

class TSortTableData : public TQuarloObjectCollectionBase<TGClass_Record> {
 public:
  ~TSortTableData() override { DeleteAll(); }
  int SortFieldNr = -1;
  QChar SortFieldType;
  void SortUp();
};

class TSortTableData2 : public TQuarloObjectCollectionBase<TGClass_Record> {
 public:
  ~TSortTableData2() override { DeleteAll(); }
  int SortFieldNr1 = -1;
  QChar SortFieldType1;
  int SortFieldNr2 = -1;
  QChar SortFieldType2;
  bool SortField2SortUp = true;
  void SortUp();
};

// The comparison of two records on one field by a type letter ('C' and 'M' text, 'D' date,
// 'N' number, any other: equal), with the sort number as the tie-break.
int CompareRecordsByField(const TGClass_Record* A, const TGClass_Record* B, int FieldIndex, QChar FieldType);

// The key of the comparison view of a table in the frame registry (no members of its own).
class TGFrame_TableCompareView : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_TableCompareView, TG_Quarlo)
 protected:
  TGFrame_TableCompareView() = default;
};

// The fields of a table structure a layer's top and bottom are read from, looked up by name
// (`TGClass_Table::LayerDepthFields`); valid while the structure's fields and description
// stay as they are. From, LayerID and LayerCnt are -1 for a table without components.
struct TLayerDepthFields {
  bool Components = false;
  int From = -1, To = -1, LayerID = -1, LayerCnt = -1;
};

// The layer record read last, its index in the table data and its depth field's value, for
// a reader of plain layers in order, which reads it again as the record above the next layer
// (`GetLayerTopBottom`): valid while the table's records and their values stay as they are.
struct TLayerDepthMemo {
  const TGClass_TableData* Data = nullptr;
  const TGClass_Record* Record = nullptr;
  int Index = -1;
  double Depth = 0;
};

class TGClass_Table : public TG_Quarlo, public IQuarloTable {
  QUARLO_CLASS(TGClass_Table, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, TableStructureInstance, TGClass_TableStructure),
                        (Child, 2, TableData, TGClass_TableData),
                        (String, 4, DataDescriptor))
 public:
  static constexpr quint16 ClassID = 335;

  // The table's own structure. A table without one raises: no owner that provides
  // structures exists yet.
  TGClass_TableStructure* GetTableStructure() const;
  TGClass_TableStructure* TableStructure() const { return GetTableStructure(); }
  void ClearTableStructureInstance() { FreeObject(1); }
  TG_Quarlo* TableClassData() const { return GetChildObject(3); }
  void SetTableClassData(TG_Quarlo* AClassData) { SetObject(3, AClassData); }
  bool EmptyTableClassData() const;

  QString StructureDescriptor() const;
  QString TableDescriptor() const;
  QString DisplayName() const;
  int FindFieldIndex(const QString& FieldName) const;

  int RecordCount() const { return TableData()->RecordCount(); }
  TGClass_Record* GetRecord(int AIndex) const { return TableData()->Record(AIndex); }
  TGClass_Record* FindRecord(int AIndex) const;
  TGClass_Record* AppendRecord() { return TableData()->AppendRecord(); }
  void DeleteRecord(int AIndex) override { TableData()->DeleteRecord(AIndex); }
  void ClearRecords() override { TableData()->ClearRecords(); }
  // In a layer table with components the main index (counted over the main records, whose
  // layer counter is 0) of the main record of ARecord's layer, -1 when none; otherwise the
  // record's own index.
  int FindMainRecord(const TGClass_Record& ARecord) const;

  // ======== The table core: structure, records, object records, counts, lookups ========
  // (tables/TG_Table.cpp)

  // A table whose own structure is a copy of the system structure of that descriptor (an
  // empty structure when the registry has none).
  static TQuarloPtr<TGClass_Table> CreateFromSystemStructure(const QString& ADescriptor);
  TGClass_TableData* GetTableData() const { return TableData(); }
  TG_Quarlo* GetTableClassData() const { return TableClassData(); }
  int GetFieldDefsCount_Intf() const;

  // IQuarloTable
  IQuarloRecord* AppendRecord_Intf(qint32 ARecordID) override;
  IQuarloRecord* GetRecord_Intf(int AIndex) override { return GetRecord(AIndex); }
  int GetRecordCount() const override { return RecordCount(); }
  IQuarloRecord* FindRecordByFieldValue(int AFieldIndex, const QString& AValue) override;
  IQuarloFieldDefs* GetFieldDefs_Intf() override;

  // Records by position and by value.
  TGClass_Record* GetRecord(const QString& AFieldName, const QString& AValue) const;
  QString GetRecordFieldData(int ARecordIndex, int AFieldIndex) const;
  void ChangeRecordFieldData(int ARecordIndex, int AFieldIndex, const QString& ANewValue);
  TGClass_Record* AddRecord(const TGClass_Record* ASourceRecord);

  // Object records: the next free record id, state update and the field defaults.
  TGClass_Record* AppendObjectRecord();
  TGClass_Record* InsertObjectRecord(int AInsertIndex);
  bool ObjectRecordNeeded(int ARecordIndex, bool ADoInsert);
  // True when a field that got its default also exists in the location register.
  bool SetDefaultValues(TGClass_Record* ADestinationRecord);
  void DeleteLastEmptyRecords();
  bool RecordEmpty(const TGClass_Record* ARecord) const;
  bool RecordEmpty(int AIndex) const { return RecordEmpty(FindRecord(AIndex)); }

  // Counting a layer with its components once.
  int GetRecordCountByField(const QString& AFieldName) const;
  int GetTypeDependedRecordCount(qint32 ALayerID) const;
  TGClass_Record* FindTypeDependedRecord(int AIndex) const;

  // Lookups (nullptr, -1 when nothing matches or a named field is unknown).
  TGClass_Record* FindRecordByINVID(const QString& ASearchINVID) const;
  TGClass_Record* FindRecordByINVID(const QString& ASearchINVID, int& AIndex) const;
  TGClass_Record* FindRecordByRecordID(qint32 ARecordID) const;
  TGClass_Record* FindRecordByString(const QString& ASearchValue, const QString& AFieldName) const;
  TGClass_Record* FindRecordByInteger(qint32 ASearchValue, const QString& AFieldName) const;
  TGClass_Record* FindRecordByInteger(qint32 ASearchValue, const QString& AFieldName, int& ARecordIndex) const;

  // Filtered enumeration: sets the filters of the table's one TTable_Records object.
  TTable_Records& Records();
  TTable_Records& Records(qint32 AVersionID);
  TTable_Records& Records(qint32 AVersionID, qint32 ADetailsID);

  // Called by the field validation before the dictionary, list and range checks, so that
  // the owner can add checks of its own to one field's validation.
  TTable_GetExtendedValidationInfo OnGetExtendedValidationInfo;

  void InitRuntime() override;
  void FreeRuntime() override;
  void TreeViewUI_CreateChildNodes() override;

  // ======== Layer and detail records (tables/TG_TableLayers.cpp) ========
  TGClass_Record* CreateLayerRecord(qint32 ALayerID, int APosition);
  void DeleteObjectRecord(TGClass_Record* ARecord);
  TGClass_Record* FindRecord(int AIndex, qint32 ALayerID, int ALayerIDFld, int ALayerCntFld) const;
  TGClass_Record* FindMainRecord(qint32 ALayerID, int ALayerIDFld, int ALayerCntFld, int& AIndex) const;
  TGClass_Record* FindMainRecord(const TGClass_Record* AGRecord, int& AMainIndex) const;
  bool FindLayerRecord(int ARecordIndex, int ALayerIDFld, int ALayerCntFld, qint32& ALayerID, int& AMainDS,
                       int& ASubDS) const;
  TGClass_Record* FindPreviousMainRecord(qint32 ALayerID, int ALayerIDFld, int ALayerCntFld) const;
  void GetLayerTopBottom(const TGClass_Record* ALayerRecord, double& ADepthFrom, double& ADepthTo,
                         bool& ATopCalculated, bool& ABottomCalculated) const;
  void GetLayerTopBottom(const TGClass_Record* ALayerRecord, double& ADepthFrom, double& ADepthTo) const;
  // The fields a layer's top and bottom are read from, looked up once.
  TLayerDepthFields LayerDepthFields() const;
  // As above with the depth fields given (LayerDepthFields of this table) and the record's
  // index in the table data as a hint: a hint that does not name the record (-1, records
  // inserted, deleted or moved since) is replaced by the record's searched index. With a
  // memo, the record above is the memo's when it names the index above, a depth of the
  // memo's record is taken from it, and the memo names ALayerRecord after (plain layers).
  void GetLayerTopBottom(const TGClass_Record* ALayerRecord, int AIndexHint, const TLayerDepthFields& AFields,
                         double& ADepthFrom, double& ADepthTo, bool& ATopCalculated, bool& ABottomCalculated,
                         TLayerDepthMemo* AMemo = nullptr) const;
  bool CheckLayerRecordRange(const TGClass_Record* ALayerRecord, int I, bool IsNullBased, bool IsDepthNumb,
                             int DepthFromFld, int DepthToFld, double& ADepthFrom, double& ADepthTo) const;
  int DetailRecordCount(int ADetailKeyIndex, const QString& AMasterKey) const;
  TGClass_Record* FindDetailRecord(int ARecordIndex, int ADetailKeyIndex, const QString& AMasterKey) const;
  int GetDetailRecordIndex(const TGClass_Record* ADetailARecord, int ADetailKeyIndex, const QString& AMasterKey) const;

  // ======== Record sorting (tables/TG_TableSort.cpp) ========
  void SortBySingleField(int AFieldIndex, QChar AFldType);
  void SortByField(int AFieldNr1, int AFieldNr2, bool ADownSort1, bool ADownSort2);

  // ======== Columns, structure mapping and field values (tables/TG_TableColumns.cpp) ========
  bool AppendTable(TGClass_Table* ATable, bool ADoStructureCheck);
  void AppendTableByStructure(const TGClass_Table* ASourceTable);
  void MapToStructure(const TGClass_FieldDefs* ADestinationFieldDefs);
  void RemoveFields(const QList<int>& AFields);
  void RemoveColumn(int AFieldIndex);
  void ClearColumn(int AFieldIndex);
  bool IsEmptyColumn(int AFieldIndex) const;
  void AddValuesToAllRecords(const TGClass_Record& ASource, int ASourceCount, int AStartIndex, bool ACopyExtMesData);
  void BuildSMPDATTIM();
  void ConvertXLSDates();
  // AListOptions: bit 1 trims each value, bit 2 leaves empty values out.
  void FieldValuesToStrings(int AFieldIndex, QStringList& AList, quint8 AListOptions) const;
  QString FieldValuesToString(int AFieldIndex, QChar ADelimiter) const;
  QString FieldValuesToString(int AFieldIndex, int ADecimals, QChar ADelimiter) const;
  int GetFieldValueCount(int AFieldNr) const;
  bool HasFieldValue(int AFieldNr, const QString& AValue) const;
  void GetFieldsWithContent(QStringList& AFieldList, int ParameterStart) const;
  void GetUsedFieldsValue(QStringList& AFieldList, const QString& AValue, int AParameterStart) const;
  QString GetFieldContentByFieldContent(const QString& AResult, const QString& AField, double AContent) const;
  int GetFieldContentList(const QString& AFieldName, TStringList& AList, TSVO_TableFieldContentListOptions AListOptions,
                          int AStartRow = -1, int AEndRow = -1) const;
  QString GetFieldContentText(const QString& AFieldName, TSVO_TableFieldContentListOptions AListOptions,
                              int AStartRow = -1, int AEndRow = -1) const;
  int GetMaxFieldContentLen(const QString& AFieldName) const;
  void ChangeINVID(const QString& ANewProjectID, qint32 ANewObjectID);
  qint32 GetFreeID(const QString& AGroupField, const QString& AGroupValue, const QString& AIDField,
                   const TGClass_Record* AExcludeRecord, bool AUseGap) const;

  // ======== Selections and calculation input (tables/TG_TableSelect.cpp) ========
  void MakeSelection(const QString& ASelection, QChar AMultiJoker, QChar ASingleJoker);
  void TryMakeSelection(const QString& ASelection, QChar AMultiJoker, QChar ASingleJoker);
  // ADstTable lists the matching records of this table without owning them (lent rows).
  void GetSelection(const QString& ASelection, TGClass_Table* ADstTable, QChar AMultiJoker, QChar ASingleJoker);
  void RemoveRecordsNotInINVIDList(const QStringList* AINVIDList, const QString& ALocationINVID);
  // The table becomes a copy of ASourceTable and borrows its owner link (non-owning): the
  // link is released when the source table is freed and, in debug builds, checked at each
  // use to still be the source's owner.
  void PrepareDataForCalulation(TGClass_Table* ASourceTable, const QStringList* AINVIDList,
                                const QString& ALocationINVID, const QStringList& ASelectors);
  void PrepareDataForCalulation(TGClass_Table* ASourceTable, const QStringList& ASelectors);
  TGClass_Table* CalculationSource() const { return FCalculationSource; }

 private:
  std::unique_ptr<TTable_Records> FRecords;
  TGClass_Table* FCalculationSource = nullptr;   // non-owning, see PrepareDataForCalulation
  QList<TGClass_Table*> FCalculationCopies;      // non-owning: tables that borrow our owner
  void ReleaseCalculationOwner();
  void CheckCalculationOwnerLink() const;
  // ======== end of the table core ========

 public:
  // ======== Value conversion, statistics, series, text files, laboratory transforms and
  // comparison lists (tables/TG_TableConvert.cpp, TG_TableStatistics.cpp, TG_TableSeries.cpp,
  // TG_TableText.cpp, TG_TableLab.cpp, TG_TableCompare.cpp) ========
  // Values are read with "," or "." and written with "." unless an option says otherwise.
  void UNITSYSTEM_ConvertValues(const QString& AUnitSystem, TConvertValuesOptions AConvertValuesOptions);
  void UNITSYSTEM_ConvertSourceValues(TGClass_Table* ASourceTable) const;
  void MakeInterpretation(TSVO_InterpretationTypes AWhatToDo);
  void MakeMesLoadInterpretation();
  // Recodes through the recoder installed by the object types (SetInputCodeRecoder); none
  // installed: nothing changes.
  void RecodeInputCodes();
  void CalculateSimpleParamFormel(const QString& AFormel, int AParamField);

  void CalculateTimeStatistic(TStatisticMethods AStatisticMethods, TTimeRange ATimeRange, TTimeRangePos ATimeRangePos,
                              int AStartMonth, TGClass_Table* AResultTable, int ADateField, int AValueField,
                              int AResultFieldMean, int AResultFieldSum, int AResultFieldMin, int AResultFieldMinDate,
                              int AResultFieldMax, int AResultFieldMaxDate, int AResultFieldMedian) const;
  void CalculateParameterStatistic(int ATimeXFieldIndex, int AStatisticFieldIndex,
                                   TSummaryStatisticResults& AStatisticResults, double& AGlobalTimeXMin,
                                   double& AGlobalTimeXMax) const;
  int CalculateRangeStatistic(int ATimeXFieldIndex, int AStatisticFieldIndex,
                              TSummaryStatisticResults& AStatisticResults, bool AUseNormValues) const;
  void CalculateFieldStatistic(int AFieldIndex, bool AAllowNegativeValue, TSummaryStatisticResults& AStatisticResults,
                               const TGClass_Record* AExcludeRecord) const;
  double CalculatePercentil(int AFieldIndex, double APercent) const;
  QString CalculateStatisticMacro(const TGClass_FieldDef* AFieldDef, int AFieldIndex, const QString& AStatisticName,
                                  const QString& AOptionalFormat, const TGClass_Record* AExcludeRecord) const;
  void Normiere(int AColumnIndex, double& AUsedScale, double& AMinVal);
  void Normiere(int AColumnIndex);

  void FindMultipleMesRecords(TStringList& AList, TStringList& ANameList, bool AUseSmpName) const;
  void GetMultipleMesRecords(const QString& AListEntry, QList<TGClass_Record*>& ARecords) const;
  void FindBoundRecords(TDateTime ASearchDateTime, const QString& AINVID, TGClass_Record*& ABeforeRecord,
                        TGClass_Record*& AExactRecord, TGClass_Record*& AAfterRecord) const;
  void SelectByMesFrequency(int ADateField, bool AGreaterEqual, double AStartValue, bool ALessEqual,
                            double AStopValue);
  void CalculateCurvePoints(const TWO_System& AWorld, TGClass_Table* ACurvePoints, bool ADrawStair,
                            bool ADrawToChartEnd) const;
  void AddDataSequenceBlobString(qint32 ASNDID, const QString& ABlobString);

  void ReadFromASCII(const TStringList& AASCIIData, QChar ADelimiter, bool AHasHeader);
  void ReadFromASCII(const QString& AFileName, QChar ADelimiter, bool AHasHeader);
  // A value that holds the delimiter, a double quote or a line break is quoted (doubled
  // quotes inside); with ";" the "." becomes "," only in numeric fields.
  void CreateASCII(TStringList& ADestination, QChar ADelimiter, TExportHeaderType AHeaderType,
                   const QString& AUnitSystem) const;
  void SaveToSimpleCSV(const QString& AFileName, TExportHeaderType AHeaderType, const QString& AUnitSystem) const;
  void SaveMaximaMatrix(const QString& AFileName) const;
  // The lines SaveMaximaMatrix writes.
  void CreateMaximaMatrix(TStringList& ADestination) const;
  // The table descriptor, then CreateASCII with ';' and the field names, written to a new
  // file created exclusively in the temporary folder; answers the file's name. 5642 when no
  // file can be created there, 1709 with the name when the text does not reach it.
  QString DebugTable() const;

  bool TransformLDMTable(const TGClass_Table* ASourceTable, const TGClass_GMesImportDataSourceLDM* AOptions);
  bool TransformOctowareTable(const QString& AFileName);
  bool TransformOctowareLines(const TStringList& ALines);

  QString LISTCOMPARE_ClassificateRecord(const TGClass_CompListGroup* ACompListGroup, const TGClass_Record* ARecord) const;
  bool LISTCOMPARE_CalculateField(const TGClass_CompListGroup* ACompListGroup, const TGClass_Record* ARecord,
                                  const TGClass_FieldDef* AField, int AFieldIndex,
                                  const TGClass_CompListField* CompListField, TGClass_Record* CompareResult) const;
  bool LISTCOMPARE_CalculateField(const TGClass_CompListGroup* ACompListGroup, const TGClass_Record* ARecord,
                                  const TGClass_FieldDef* AField, int AFieldIndex,
                                  const TGClass_CompListField* CompListField) const;
  void LISTCOMPARE_CalculateRecord(const TGClass_CompListGroup* ACompListGroup, const TGClass_CompList* ACompList,
                                   const TGClass_Record* ARecord, const TGClass_FieldDefs* ARecordFieldDefs,
                                   const QStringList& ACalculateFields);
  bool QuarloGUIDSOK(const TGClass_Table* ASourceTable, TGClass_CopyGUIDsDiffs* ADiffs) const;
  // ======== end of value conversion ... comparison lists ========

 public:
  void InitProperties() override;
  QString GetUserClassName() override { return DisplayName(); }
  qint32 GetImageIndex() override;
  QString GetClassKey() override { return TableDescriptor(); }
  bool GetDisplayCompareFrame() override { return true; }
  bool CollectionCompareItemID(QString& ID) override;
  // The comparison view (TGFrame_TableCompareView) for a table that carries comparison
  // information, else the inherited frame.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  // --- Field validation, record editing and collections as tables -------------------------
  // (tables/TG_TableValidate.cpp, TG_TableEdit.cpp, TG_TableCollections.cpp)
  // Field validation: results go into AValidInfo, nothing raises (an exception of the event
  // or of the dictionary check passes through). Edit mode takes the caller's text and empties
  // AEditContent (a dictionary check may write a corrected content back); the stored-content
  // mode checks the record's value of InFieldIndex.
  void Edit_ValidateFieldContent(TGClass_Record* AValidateRecord, TTG_ValidInfo& AValidInfo, QString& AEditContent);
  void Edit_ValidateStaticFieldContent(TGClass_Record* AValidateRecord, TTG_ValidInfo& AValidInfo);
  // The listed fields in list order, up to the first invalid one.
  void EDIT_ValidateStaticRecordContent(TGClass_Record* AValidateRecord, const TGClass_IDList& AFields,
                                        TTG_ValidInfo& AValidInfo);
  // Every field (but AIgnoreFields) of every record to import; invalid ones are noted in the
  // record's import information.
  void EDIT_ValidateImportData(const TGClass_IDList* AIgnoreFields);
  void Edit_SpellFieldContent(class TQuarloEditSpellChecker& AEditSpellChecker, TTG_ValidInfo& AValidInfo);
  bool Edit_ValidDuplicateDepths(TGClass_Record* AValidateRecord, TTG_ValidInfo& AValidInfo,
                                 const QString& ACurrentDepth);
  // Set by the input-mask editor while it changes its page: no required-entry check.
  static inline bool SuppressRequiredCheck = false;

  // Record editing between stored values and edit controls.
  QString Edit_ContentToEditControl(TGClass_Record* AEditRecord, int AFieldIndex);
  QString Edit_ContentToDisplayControl(TGClass_Record* AEditRecord, int AFieldIndex);
  // True when the record changed; the field is then added (once) to AUpdateFields.
  bool Edit_ContentFromControl(TGClass_Record* AEditRecord, int AFieldIndex, const QString& AEditContent,
                               TDateTime AEditDateTime, TGClass_IDList* AUpdateFields);
  void Edit_FieldContentChanged(TGClass_Record* AEditRecord, int AFieldIndex, TGClass_IDList& ACalculatedFields);
  void Edit_BeforeInsertRecord(TGClass_Record* ACurrentRecord);
  QString Edit_GetNewQ1TestID(TGClass_Record* AEditRecord);
  void Edit_AfterRecordDuplicate(TGClass_Record* AEditRecord);
  void Edit_AfterRecordsDuplicate();
  void BeforeDuplicateObject();
  void EDIT_PrepareGridFields(TGClass_IDList& AGridFields, int& AFixedCols);
  bool EDIT_CanEditField(int AFieldIndex);
  // Update flags for the database layer.
  void STATE_ResetUpdateFlags(bool AHasASBVersions, bool ADataSeqHasBlobs);
  void STATE_SetFullUpdateFlags();
  bool STATE_CalculateUpdated();
  bool Edit_ReplaceTableContentInDB();

  // Collections as tables: one record per item, column k holding property AProperties[k].
  // A property of a kind without a text form raises "TG_Table: PropertyType undefined".
  void CollectionClassToTable(TG_Quarlo* ACollection, const std::vector<int>& AProperties);
  void CollectionTableToClass(TG_Quarlo* ACollection, const std::vector<int>& AProperties);
  // --- end of field validation, record editing and collections as tables ------------------

  // ======== Dictionary tables (tables/TG_TableDictionary.cpp) ========
  // Fills ADictionary from the records: field 0 the code, 1 the long text, 2 the norm text
  // (only with AReadNorm), each without trailing blanks; records without code or long text
  // are passed over. A code met twice raises 1740; a long text met twice becomes
  // long + " [" + code + "]", and when that text was met too 1742 is raised.
  void DICTIONARY_FillFromTable(TGClass_Dictionary* ADictionary, bool AReadNorm) const;
  // The run-time dictionary of a database dictionary item, made from this table's records
  // (the rows of the item's source) and added to the registration's loaded dictionaries; a
  // dictionary of that descriptor already loaded is returned as it is. nullptr without a
  // registration, without an item of that descriptor or when the item is no database
  // dictionary. The code and long-text fields are required (else no code is read). Only the
  // records that satisfy the item's row condition (its where tree, "%" and "_" as wildcards)
  // give codes; a stored condition that is no where tree raises 30383 instead of taking every
  // row.
  TGClass_Dictionary* DICTIONARY_LoadDatabaseDictionary(const QString& ADictionaryDescriptor) const;
  // Refreshes the codes of ADictionary from the records (field indexes; -1: no such field)
  // and answers the codes deleted because no record holds them. Unknown input categories
  // are listed in AErrors (when given), duplicates and missing long texts raise (1740, 1737).
  QStringList Dictionary_RefreshCodes(TGClass_Dictionary* ADictionary, int ACodeTextIdx, int ALongTextIdx,
                                      int ANormTextIdx, int ACategoriesIdx, quint32 ADefaultCodeBaseOptions,
                                      const QString& AInputCategoriesCodes, bool ASEP3, TStringList* AErrors);
  // Appends the edit fields of a dictionary to this table's structure and one record per
  // code, parameter and type parameter; each record's tag is its dictionary object.
  void Dictionary_BuildTable(TGClass_Dictionary* ADictionary, bool AForDictionaryEdit);
  // ======== end of dictionary tables ========

 protected:
  TGClass_Table() = default;
};
