#pragma once
// The in-memory table as far as its records need it: the structure (its own, child 1), the
// ordered record collection (child 2), an object attached to the table (child 3, of any
// class) and the table's own descriptor (4). Records find their fields through the nearest
// table above them.

#include <QString>
#include <functional>
#include <memory>

#include "base/StringList.h"
#include "database/QXO_CORE.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

class TGClass_FieldDefs;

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
  void DeleteRecord(int Index) { AtFree(Index); }
  void ClearRecords() { FreeAll(); }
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

 protected:
  TGClass_TableData() = default;

 private:
  std::unique_ptr<TStringList> FRecordIDs;
};

class TGClass_Table : public TG_Quarlo {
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
  void DeleteRecord(int AIndex) { TableData()->DeleteRecord(AIndex); }
  void ClearRecords() { TableData()->ClearRecords(); }
  // In a layer table with components the main index (counted over the main records, whose
  // layer counter is 0) of the main record of ARecord's layer, -1 when none; otherwise the
  // record's own index.
  int FindMainRecord(const TGClass_Record& ARecord) const;

  void InitProperties() override;
  QString GetUserClassName() override { return DisplayName(); }
  qint32 GetImageIndex() override;
  QString GetClassKey() override { return TableDescriptor(); }
  bool GetDisplayCompareFrame() override { return true; }
  bool CollectionCompareItemID(QString& ID) override;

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
  // Called by the core check before the dictionary, list and range checks.
  std::function<void(TGClass_Table* ATable, TGClass_Record* ARecord, TTG_ValidInfo& AValidInfo)>
      OnGetExtendedValidationInfo;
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

 protected:
  TGClass_Table() = default;
};
