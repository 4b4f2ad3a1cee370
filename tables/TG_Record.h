#pragma once
// One row of an in-memory table: every value is kept as its stored text by field index (the
// position of the field in the table structure's field definitions), optionally with a
// measurement value extension. The record converts between texts and numbers, dates and
// times in fixed stored forms that never depend on the user's locale, finds its fields
// through the nearest table above it, and offers the whole-record operations of editors,
// loaders, imports and synchronisation; besides, the measurement operations (values below
// the detection limit, special codes, work status, change protocol), the state of a record
// in a measurement import, captions, compare identifiers and matching.
//
// Rules every operation keeps: at most one entry per field index through SetValue,
// ValueNeeded and CopyValue (AddValue and the AddRecordValue family append without looking,
// for loaders that fill a fresh record once); every lookup takes the first entry of an
// index; the list keeps insertion order; field index -1 is no field (setters ignore it,
// getters answer the empty text); setting the empty text removes the value.

#include <QString>
#include <QStringList>
#include <array>

#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.Declare.h"
#include "base/Quarlo.SQLText.h"
#include "objectmodel/TG_OBJ.h"
#include "platform/DeviceContext.h"
#include "tables/TG_Interfaces.h"
#include "tables/TG_RecordValues.h"

class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_IDList;
class TGClass_Table;
class TGClass_TableStructure;
class TQXO_DF_DataRecord;
class TQXO_DF_ExecuteCommand;
class TGClass_Record;

enum TRecordState : quint8 { trst_read = 0, trst_update = 1, trst_new = 2, trst_delete = 3 };
enum TRecordLockType : quint8 { rlockt_None = 0, rlockt_HasMeasurements = 1, rlockt_HasDocuments = 2 };
enum TRecordReadOnlyType : quint8 {
  rroyt_NotCalculated = 0,
  rroyt_ReadOnlyConditionTrue = 1,
  rroyt_ReadOnlyConditionFalse = 2,
};

// What the value enumerator hands out; ValueExt is the value's own extension, not a copy.
struct TReadGRecValue {
  qint32 FieldIndex = -1;
  QString Value;
  TMEMClass_MesValueExtension* ValueExt = nullptr;
};

class TRecordValueEnumerator {
 public:
  explicit TRecordValueEnumerator(const TGClass_Record* ARecord) : FRecord(ARecord) {}
  bool MoveNext();
  TReadGRecValue Current() const;

 private:
  const TGClass_Record* FRecord;
  qsizetype FValueIndex = -1;
};

// The frame class a record reports; no behaviour of its own.
class TGFrame_SingleRecordView : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_SingleRecordView, TG_Quarlo)
 protected:
  TGFrame_SingleRecordView() = default;
};

// Interpretation options of measured values: bit n for the member of ordinal n.
enum TSVO_InterpretationType : quint8 {
  tsvo_DoInterpret = 0,
  tsvo_Make8899ToNull = 1,
  tsvo_KeepNWG = 2,
  tsvo_AddEmptyMesDS = 3,
  tsvo_ReplaceDecimalDelimiter = 4,
  tsvo_ReformatDecimals = 5,
  tsvo_AppendExtMesData = 6,
  tsvo_MakeLayerSelection = 7,
  tsvo_NWGToNull = 8,
  tsvo_SampleGroundDescriptionAtTop = 9,
  tsvo_TranslateSpecialStyleSheets = 10,
  tsvo_BuildSMPDATTIM = 11,
};
using TSVO_InterpretationTypes = quint32;
constexpr TSVO_InterpretationTypes InterpretationBit(TSVO_InterpretationType t) {
  return TSVO_InterpretationTypes(1u) << t;
}

// Texts of the special measurement codes and the change protocol.
inline constexpr quint16 QX_MesSpecialResult = 5497;  // X
inline constexpr quint16 QX_MesNotTested = 6771;      // n.t.
inline constexpr quint16 QX_MesNotDetectable = 6773;  // n.d.
inline constexpr quint16 QX_MesNotAnalysed = 6774;    // n.a.
inline constexpr quint16 QX_MesValueReplaced = 6178;  // %s by %s replaced (%s/%s)
inline constexpr quint16 QX_MesValueInserted = 6179;  // %s inserted (%s/%s)

// Captions.
inline constexpr quint16 QX_DepthTo = 2791;
inline constexpr quint16 QX_BoreholeLog = 3957;
inline constexpr quint16 QX_NumberedBoreholeLog = 10110;  // %s. borehole log

enum TCombineMethod : quint8 { trec_comb_ID = 0, trec_comb_Display = 1 };

// One item of a record match: the import record's value SourceValueIndex against this
// record's value DestValueIndex, compared by the destination field's type.
struct TRecordMatchItem {
  qint32 SourceValueIndex = -1;
  qint32 DestValueIndex = -1;
  TQuarloFieldType DestFieldType = quardft_Text;
  bool MatchCaseSensitive = false;
};
using TRecordMatchItems = TQuarloObjectCollectionBase<TRecordMatchItem>;

// The fields that identify and describe a record of a table type.
struct TRecordCompareDefault {
  quint8 TableType;
  const char* IDFields;
  const char* DisplayFields;
};
extern const std::array<TRecordCompareDefault, 20> RecordCompareDefaults;

class TGClass_Record : public TG_Quarlo, public IQuarloRecord {
  QUARLO_CLASS(TGClass_Record, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Enum, 2, RecordState, TRecordState, trst_read))
 public:
  static constexpr quint16 ClassID = 333;

  // Run-time members.
  qint32 RecordID = 0;
  bool RecordSelected = false;
  TRecordLockType RecordLockType = rlockt_None;
  TRecordReadOnlyType RecordReadOnlyType = rroyt_NotCalculated;
  void* QuarloTag = nullptr;

  TMEMClass_RecordValues& MEMValues() { return FMEMValues; }
  const TMEMClass_RecordValues& MEMValues() const { return FMEMValues; }
  int ValueCount() const { return int(FMEMValues.Count()); }

  // The object attached at run time (child 3), or nullptr; setting frees an earlier one and
  // makes the record the owner of the new one.
  TG_Quarlo* RecordClassData() const { return GetChildObject(3); }
  void SetRecordClassData(TG_Quarlo* AClassData);

  // The owning table: the nearest table above in the object tree.
  TGClass_Table* OwnerTable() const;
  TGClass_TableStructure* TableStructure() const;
  int RecordIndex() const;
  int MainLayerRecordIndex() const;

  // --- value access by index
  QString GetValue(int AFieldIndex) const override;
  QString GetValue(int AFieldIndex, bool& ABelowDetectionLimit) const;
  int GetValueLen(int FieldIndex) const { return int(GetValue(FieldIndex).size()); }
  bool GetValueEmpty(int FieldIndex) const override { return GetValueLen(FieldIndex) == 0; }
  qint32 GetValueInt(int AFieldIndex) const override;
  double GetValueReal(int AFieldIndex) const override;
  double GetValueReal(int FieldIndex, bool& ValueOK) const override;
  double GetValueReal(int AFieldIndex, int ASignifikant, bool& AValueOK) const;
  double GetValueReal(int FieldIndex, int RoundToDecimals) const;
  double GetValueRealZero(int AFieldIndex) const;
  QString GetValueRealDisplay(int FieldIndex) const;
  TDateTime GetValueDate(int FieldIndex) const override;
  QString GetValueDateDisplay(int FieldIndex) const;
  // Raises the conversion error of the date-time encoding for a non-empty text whose parts
  // form no possible date and time.
  TDateTime GetValueTimeStamp(int FieldIndex) const override;
  TDateTime GetValueTimeStamp(int DateFieldIndex, int TimeFieldIndex) const override;
  TDateTime GetValueTime(int FieldIndex) const;
  TMEMClass_MesValueExtension* GetValueExtRead(int FieldIndex) const;
  TMEMClass_MesValueExtension* GetValueExtWrite(int FieldIndex);
  void ValueExtClear(int FieldIndex);

  void SetValue(int AFieldIndex, const QString& AValue) override;
  bool SetValueCheckUpdate(int FieldIndex, const QString& Value);
  bool ChangeValue(int FieldIndex, const QString& NewValue, bool Overwrite);
  void SetValueInt(int AFieldIndex, qint32 AValue) override;
  void SetValueReal(int AFieldIndex, double AValue) override;
  void SetValueReal(int FieldIndex, double Value, int Decimals) override;
  void SetValueReal(int FieldIndex, double Value, int Decimals, QChar DecSeparator);
  void SetValueRealOrNAN(int AFieldIndex, double AValue, int ADecimals);
  void SetValueDate(int FieldIndex, TDateTime Value) override;
  void SetValueTime(int FieldIndex, TDateTime Value);
  void SetValueTimeStamp(int AFieldIndex, TDateTime AValue) override;
  void SetValueTimeStamp(int DateFieldIndex, int TimeFieldIndex, TDateTime Value) override;
  // The value of the field; appended with an empty text when missing (nullptr for -1).
  TMEMClass_RecordValue* ValueNeeded(int FieldIndex);
  // Raises the list-index error outside the list.
  TMEMClass_RecordValue* GetRecordValueAt(int Index) const { return FMEMValues.At(Index); }
  void AddValue(int FieldIndex, const QString& Value);
  void AddValue(int FieldIndex, const QString& Value, const TMEMClass_MesValueExtension* ValueExt);
  void AddRecordValue(int AFieldIndex, const QString& Value) override;
  void AddRecordValueInt(int AFieldIndex, qint32 Value) override;
  void AddRecordValueReal(int AFieldIndex, double Value) override;
  void AddRecordValueDate(int AFieldIndex, TDateTime Value) override;
  void AddRecordValueDateTime(int AFieldIndex, TDateTime Value) override;
  bool IsMainLayer(int ALayerCntFldIndex) const { return GetValueInt(ALayerCntFldIndex) == 0; }

  // --- value access by name (a name the owning table does not know reads as empty or 0
  // and writes nothing)
  QString GetValue(const QString& AFieldName) const { return GetValue(FindFieldIndex(AFieldName)); }
  int GetValueLen(const QString& AFieldName) const { return GetValueLen(FindFieldIndex(AFieldName)); }
  bool GetValueEmpty(const QString& AFieldName) const override { return GetValueEmpty(FindFieldIndex(AFieldName)); }
  qint32 GetValueInt(const QString& AFieldName) const { return GetValueInt(FindFieldIndex(AFieldName)); }
  double GetValueReal(const QString& AFieldName) const override { return GetValueReal(FindFieldIndex(AFieldName)); }
  void SetValue(const QString& AFieldName, const QString& AValue) { SetValue(FindFieldIndex(AFieldName), AValue); }
  void SetValueInt(const QString& AFieldName, qint32 AValue) { SetValueInt(FindFieldIndex(AFieldName), AValue); }
  void SetValueReal(const QString& AFieldName, double Value, int Decimals) {
    SetValueReal(FindFieldIndex(AFieldName), Value, Decimals);
  }
  void SetValueDate(const QString& AFieldName, TDateTime Value) { SetValueDate(FindFieldIndex(AFieldName), Value); }

  // --- fields and table
  int FindFieldIndex(const QString& FieldName) const override;
  TGClass_FieldDef* FindFieldDef(const QString& FieldName) const;
  bool HasField(const QString& FieldName) const { return FindFieldDef(FieldName) != nullptr; }
  TGClass_FieldDef* HasFieldDef(int FieldIndex) const;
  bool GetValueHasCodeType(const QString& FieldName, quint32 CodeTypeNumber) const;
  qint32 GetRecordIndex_Intf() const override { return RecordIndex(); }

  // --- whole-record operations
  void Clear() { FMEMValues.FreeAll(); }
  bool IsEmpty() const { return FMEMValues.Count() == 0; }
  void AssignValues(const TGClass_Record& SourceRecord) { FMEMValues.AssignClass(SourceRecord.FMEMValues); }
  void AddValues(const TGClass_Record& ARecord, int SourceCount, int StartIndex, bool CopyExtMesData);
  void AddValuesByName(const TGClass_Record& Source, const TGClass_FieldDefs& SourceFields);
  void CopyValue(const TGClass_Record& SourceRecord, int SourceIndex, int DestinationIndex);
  void ValuesOffsetFieldIndex(int Offset);
  void ClearColumn(int AFieldIndex);
  void RemoveColumn(int AFieldIndex);
  void RemoveColumns(int AStartField);
  void MapValues(const QList<qint32>& DestinationFields);
  bool CompareRecordValues_Intf(const IQuarloRecord* ARecord_Intf, int AStartIndex, int AEndIndex) const override;
  void Compare_GetDifferentFields(const TGClass_Record& ARecord, TQuarloIntegerCollection& ADiffList) const;
  bool CanCombineRecord(const TGClass_Record& CombineRecord, int StartField) const;
  void CombineRecord(const TGClass_Record& CombineRecord, int StartField);
  bool FieldsContains(const QString& SearchString, const TGClass_IDList& FieldList) const;
  // Needs an owning table; false without one.
  bool HasValueForFieldList(const QStringList& FieldList) const;
  QString GetValueJoinedByFieldNameToControl(const QString& FieldName) const;
  bool SetValueJoinedByFieldNameFromControl(const QString& FieldName, const QString& Value,
                                            TGClass_IDList* UpdateFields);
  TRecordValueEnumerator GetEnumerator() const { return TRecordValueEnumerator(this); }

  // --- exchange with the database layer's command data records (extensions stay behind).
  // A record holding two entries of one field index raises the duplicate-key error.
  void AssignToDFRecord(TQXO_DF_DataRecord& Destination) const;
  void AssignFromDFRecord(const TQXO_DF_DataRecord& Source);
  TQXO_DF_DataRecord* AddDFRecord(TQXO_DF_ExecuteCommand& ExecuteCommand) const;

  // --- measurement values
  void MakeInterpretation(const TGClass_FieldDefs& FieldDefs, TSVO_InterpretationTypes WhatToDo);
  void MakeMesLoadInterpretation(const TGClass_FieldDefs& AFieldDefs);
  QString MES_GetMasterRecordKey() const;
  void MES_SetINVTYPEFromID();
  static bool MES_IsFieldSymbol(const QString& FieldContent);
  bool MES_IsFieldSymbol(int FieldIndex) const { return MES_IsFieldSymbol(GetValue(FieldIndex)); }
  static QString MES_GetSymbolString(double Value);
  QString MES_GetSymbolString(int FieldIndex) const { return MES_GetSymbolString(GetValueReal(FieldIndex)); }
  bool MES_IsLabCreated(int FieldIndex) const;
  qint32 MES_ValueCondition(int FieldIndex) const;
  qint32 MES_LowestValueCondition() const;
  void MES_ValueSetEditInfo(int FieldIndex);
  bool MES_SetValueCondition(const TGClass_IDList& Fields, int ParameterStart, qint32 Condition);
  bool MES_EditFrameColor(const TGClass_FieldDef* FieldDef, int FieldIndex, TColorRef& AColor) const;
  void MES_ChangeProtocol(const TGClass_Record* OriginalRecord, const QString& UserName);
  bool MES_HasData(int ParameterStart) const;
  void MES_MapMemoryToDatabaseRecord(TGClass_Record& SourceRecord);

  // --- measurement import state (the class data)
  bool GMesImportStateImport() const;
  void ClearInvalidValues();

  // --- captions, identifiers and matching
  void GetValuesByCompareDefaults(const TGClass_TableStructure& AStruc, TCombineMethod AMeth, QStringList& AList) const;
  // Raises the string list's index error for table type 11 with fewer than two values.
  static QString GenerateDisplayName(int ATabType, const QStringList& AFieldValues);
  bool RecordMatch(const TGClass_Record& AImportRecord, const TRecordMatchItems& ARecordMatchItems) const;
  void BuildFieldDef(TGClass_FieldDef& AFieldDef) const;

  // Class operations.
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  void AfterTGLoad() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  bool GetDisplayCompareFrame() override { return true; }
  void Compare_BeforeCompare() override { BeforeTGStore(); }
  void Compare_AfterCompare() override { AfterTGStore(); }
  bool CollectionCompareItemID(QString& ID) override;
  void TreeViewUI_CreateChildNodes() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

 protected:
  TGClass_Record() = default;

 private:
  TMEMClass_RecordValues FMEMValues;
  bool SetJoinedStep(const QString& AFieldName, const QString& AText, TGClass_IDList* UpdateFields);
};
