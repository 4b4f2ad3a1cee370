#include "tables/TG_Table.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "tables/TG_Selection.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_Records = 5210;
}

TGClass_Record* TGClass_TableData::Record(int Index) const { return QuarloCast<TGClass_Record>(At(Index)->AsQuarlo()); }

void TGClass_TableData::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FRecordIDs = std::make_unique<TStringList>();
  FRecordIDs->SetCaseSensitive(true);
  FRecordIDs->SetDuplicates(dupIgnore);
  FRecordIDs->SetSorted(true);
  DuplRecIDsLoaded = false;
  WasUpdateC = false;
  WasDeleted = false;
}

void TGClass_TableData::FreeRuntime() {
  FRecordIDs.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_TableData::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* source = QuarloDynCast<TGClass_TableData>(Source);
  if (!source || source == this) return;
  DuplRecIDsLoaded = source->DuplRecIDsLoaded;
  FRecordIDs->Clear();
  FRecordIDs->AddStrings(*source->FRecordIDs);
}

// --- adding and removing rows

TGClass_Record* TGClass_TableData::AppendRecord() {
  return QuarloCast<TGClass_Record>(AddClassToCollection(TGClass_Record::StaticClass()));
}

TGClass_Record* TGClass_TableData::AppendRecord(qint32 ARecordID, bool ARecordUpdated) {
  TGClass_Record* record = AppendRecord();
  record->RecordID = ARecordID;
  if (ARecordUpdated) record->SetRecordState(trst_update);
  return record;
}

TGClass_Record* TGClass_TableData::InsertRecord(int InsertIndex) {
  TGClass_Record* record = AppendRecord();
  MoveItem(Count() - 1, InsertIndex);
  SetSortIDsByOrder();
  return record;
}

void TGClass_TableData::AppendRecords(const TGClass_TableData& Source) {
  const int n = Source.Count();
  for (int i = 0; i < n; ++i) AppendRecord()->AssignClass(Source.Record(i));
}

void TGClass_TableData::AppendRecords(const TGClass_TableData& Source, void* AQuarloTag) {
  const int n = Source.Count();
  for (int i = 0; i < n; ++i) {
    TGClass_Record* record = AppendRecord();
    record->AssignClass(Source.Record(i));
    record->QuarloTag = AQuarloTag;
  }
}

namespace {
bool ValueInColumn(const TGClass_TableData& Data, int FieldIndex, const QString& Value) {
  return Data.FindRecordIndexByFieldValue(FieldIndex, Value) >= 0;
}
}  // namespace

void TGClass_TableData::RemoveRecordsByContent(const TGClass_TableData& SelectionTableData, int FieldIndex,
                                               int SelectionFieldIndex) {
  if (FieldIndex == -1 || SelectionFieldIndex == -1) return;
  for (int i = Count() - 1; i >= 0; --i)
    if (!ValueInColumn(SelectionTableData, SelectionFieldIndex, Record(i)->GetValue(FieldIndex))) DeleteRecord(i);
}

void TGClass_TableData::DeleteRecordsByFieldValue(int FieldIndex, const QString& Value) {
  for (int i = Count() - 1; i >= 0; --i)
    if (SameText(Record(i)->GetValue(FieldIndex), Value)) DeleteRecord(i);
}

// --- finding rows

int TGClass_TableData::FindRecordIndexByFieldValue(int AFieldIndex, const QString& AValue) const {
  for (int i = 0; i < Count(); ++i)
    if (Record(i)->GetValue(AFieldIndex) == AValue) return i;
  return -1;
}

int TGClass_TableData::FindRecordIndexByFieldValue(int AFieldIndex, qint32 AValue) const {
  for (int i = 0; i < Count(); ++i)
    if (Record(i)->GetValueInt(AFieldIndex) == AValue) return i;
  return -1;
}

int TGClass_TableData::FindRecordIndexBySameFieldValue(int FieldIndex, const QString& Value) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Record(i)->GetValue(FieldIndex), Value)) return i;
  return -1;
}

TGClass_Record* TGClass_TableData::FindRecordByFieldValue(int AFieldIndex, const QString& AValue) const {
  const int i = FindRecordIndexByFieldValue(AFieldIndex, AValue);
  return i < 0 ? nullptr : Record(i);
}

TGClass_Record* TGClass_TableData::FindRecordByFieldValue(int FieldIndex, double Value) const {
  for (int i = 0; i < Count(); ++i) {
    bool ok = false;
    const double v = Record(i)->GetValueReal(FieldIndex, ok);
    if (ok && v == Value) return Record(i);
  }
  return nullptr;
}

TGClass_Record* TGClass_TableData::FindRecordByFieldValue(int FieldIndex, const QString& Value, int StartRow,
                                                          int EndRow) const {
  const int from = StartRow == -1 ? 0 : std::max(StartRow, 0);
  const int to = EndRow == -1 ? Count() - 1 : std::min(EndRow, Count() - 1);
  for (int i = from; i <= to; ++i)
    if (Record(i)->GetValue(FieldIndex) == Value) return Record(i);
  return nullptr;
}

TGClass_Record* TGClass_TableData::FindSelectedRecordByFieldValue(int FieldIndex, const QString& Value) const {
  for (int i = 0; i < Count(); ++i)
    if (Record(i)->RecordSelected && Record(i)->GetValue(FieldIndex) == Value) return Record(i);
  return nullptr;
}

TGClass_Record* TGClass_TableData::FindRecordByOrBeforeDate(int FieldIndex, TDateTime BasisDate) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (Record(i)->GetValueDate(FieldIndex) <= BasisDate) return Record(i);
  return nullptr;
}

int TGClass_TableData::CountThisFieldValue(int FieldIndex, const QString& AValue) const {
  int n = 0;
  for (int i = 0; i < Count(); ++i)
    if (Record(i)->GetValue(FieldIndex) == AValue) ++n;
  return n;
}

// --- field-wise operations

void TGClass_TableData::GetMinMaxValue(int Column, double& MinValue, double& MaxValue) const {
  if (Count() == 0) return;
  bool ok = false;
  const double first = Record(0)->GetValueReal(Column, ok);
  if (ok && first < MinValue) MinValue = first;
  const double last = Record(Count() - 1)->GetValueReal(Column, ok);
  if (ok && last > MaxValue) MaxValue = last;
}

void TGClass_TableData::SetFieldContent(int Column, const QString& NewContent) {
  for (int i = 0; i < Count(); ++i) Record(i)->SetValue(Column, NewContent);
}

void TGClass_TableData::CopyFieldValues(int SourceFieldIndex, int DestinationFieldIndex) {
  for (int i = 0; i < Count(); ++i) Record(i)->SetValue(DestinationFieldIndex, Record(i)->GetValue(SourceFieldIndex));
}

void TGClass_TableData::CopyFieldContent(int ASourceIndex, int ADestinationIndex,
                                         TSVO_CopyContentOptions CopyContentOptions) {
  const bool emptyOnly = CopyContentOptions & (1u << tcopyco_EmptyValuesOnly);
  for (int i = 0; i < Count(); ++i) {
    TGClass_Record* r = Record(i);
    if (emptyOnly && !r->GetValueEmpty(ADestinationIndex)) continue;
    r->SetValue(ADestinationIndex, r->GetValue(ASourceIndex));
  }
}

void TGClass_TableData::TransformFieldValues(int AFieldIndex, TValueTransformType ATransformType) {
  if (ATransformType != vtt_RealToDateTime) return;
  for (int i = 0; i < Count(); ++i) {
    TGClass_Record* r = Record(i);
    bool ok = false;
    const double v = r->GetValueReal(AFieldIndex, ok);
    r->SetValue(AFieldIndex, ok && v != 0 ? DateTimeToStoredText(v) : QString());
  }
}

void TGClass_TableData::CheckTransformMeasurementTimeStamp(bool SourceTimeStamp, bool DestinationTimeStamp) {
  if (SourceTimeStamp == DestinationTimeStamp) return;
  for (int i = 0; i < Count(); ++i) {
    TGClass_Record* r = Record(i);
    const TDateTime value = r->GetValueTimeStamp(4, 5);
    if (DestinationTimeStamp) {
      r->SetValue(4, value != 0 ? DateTimeToStoredText(value) : QString());
      r->SetValue(5, QString());
    } else {
      r->SetValueTimeStamp(4, 5, value);
    }
  }
}

void TGClass_TableData::RecordIDs_ToValues(int FieldIndex) {
  for (int i = 0; i < Count(); ++i) Record(i)->SetValueInt(FieldIndex, Record(i)->RecordID);
}

void TGClass_TableData::WorkAllRecords(const TRecordEvent& ATargetProc) {
  if (!ATargetProc) return;
  for (int i = 0; i < Count(); ++i) ATargetProc(Record(i));
}

// --- content lists

namespace {
void RowRange(int Count, int StartRow, int EndRow, int& From, int& To) {
  From = StartRow == -1 ? 0 : std::max(StartRow, 0);
  To = EndRow == -1 ? Count - 1 : std::min(EndRow, Count - 1);
}
}  // namespace

int TGClass_TableData::GetFieldContentList(int FldNr, TStringList& List, TSVO_TableFieldContentListOptions ListOptions,
                                           int StartRow, int EndRow) const {
  int from = 0, to = -1, added = 0;
  RowRange(Count(), StartRow, EndRow, from, to);
  for (int i = from; i <= to; ++i) {
    QString value = Record(i)->GetValue(FldNr);
    if (ListOptions & ContentListBit(tfclo_trim)) value = Trim(value);
    if ((ListOptions & ContentListBit(tfclo_ignoreempty)) && value.isEmpty()) continue;
    if ((ListOptions & ContentListBit(tfclo_distinct)) && List.IndexOf(value) >= 0) continue;
    List.Add(value);
    ++added;
  }
  return added;
}

QString TGClass_TableData::GetFieldContentText(int FldNr, TSVO_TableFieldContentListOptions ListOptions, int StartRow,
                                               int EndRow) const {
  TStringList list;
  list.SetCaseSensitive(false);
  GetFieldContentList(FldNr, list, ListOptions, StartRow, EndRow);
  return list.Text();
}

int TGClass_TableData::GetSelectedFieldContentList(int FldNr, TStringList& List, bool Distinct) const {
  int selected = 0;
  for (int i = 0; i < Count(); ++i) {
    if (!Record(i)->RecordSelected) continue;
    ++selected;
    const QString value = Record(i)->GetValue(FldNr);
    if (Distinct && List.IndexOf(value) >= 0) continue;
    List.Add(value);
  }
  return selected;
}

QString TGClass_TableData::GetRealContentList(int FieldIndex, int Decimals) const {
  QStringList parts;
  const double scale = std::pow(10.0, Decimals);
  for (int i = 0; i < Count(); ++i) {
    const double v = Record(i)->GetValueReal(FieldIndex);
    const double rounded = std::round(v * scale) / scale;  // half away from zero
    parts.append(QString::number(rounded, 'g', 12));
  }
  return parts.join(u',');
}

int TGClass_TableData::GetMaxFieldContentLen(int FieldIndex) const {
  int len = 0;
  for (int i = 0; i < Count(); ++i) len = std::max(len, Record(i)->GetValueLen(FieldIndex));
  return len;
}

// --- selection flags

void TGClass_TableData::SelectAll() {
  for (int i = 0; i < Count(); ++i) Record(i)->RecordSelected = true;
}

void TGClass_TableData::UnSelectAll() {
  for (int i = 0; i < Count(); ++i) Record(i)->RecordSelected = false;
}

int TGClass_TableData::SelectedCount() const {
  int n = 0;
  for (int i = 0; i < Count(); ++i) n += Record(i)->RecordSelected ? 1 : 0;
  return n;
}

void TGClass_TableData::UnselectRecordsByContent(const TGClass_TableData& SelectionTableData, int FieldIndex,
                                                 int SelectionFieldIndex) {
  if (FieldIndex == -1 || SelectionFieldIndex == -1) return;
  for (int i = 0; i < Count(); ++i)
    if (!ValueInColumn(SelectionTableData, SelectionFieldIndex, Record(i)->GetValue(FieldIndex)))
      Record(i)->RecordSelected = false;
}

// --- record states and the loaded ID list

void TGClass_TableData::ResetUpdateFlags() {
  for (int i = 0; i < Count(); ++i) Record(i)->SetRecordState(trst_read);
}

void TGClass_TableData::RecordIDs_Create() {
  FRecordIDs->Clear();
  for (int i = 0; i < Count(); ++i) FRecordIDs->Add(QString::number(Record(i)->RecordID));
  if (FRecordIDs->Count() < Count()) {
    DuplRecIDsLoaded = true;
    FRecordIDs->Clear();
    RecordIDs_RecountIDs();
  }
}

void TGClass_TableData::RecordIDs_RecountIDs() {
  for (int i = 0; i < Count(); ++i) Record(i)->RecordID = i + 1;
}

qint32 TGClass_TableData::RecordIDs_GetFreeRecordID() const {
  if (Count() == 0) return 1;
  std::vector<qint32> ids;
  ids.reserve(size_t(Count()));
  for (int i = 0; i < Count(); ++i) ids.push_back(Record(i)->RecordID);
  std::sort(ids.begin(), ids.end());
  qint64 previous = 0;
  for (const qint32 id : ids) {
    if (qint64(id) > previous + 1) return qint32(previous + 1);
    previous = id;
  }
  return ids.back() + 1;
}

bool TGClass_TableData::RecordIDs_RecordExists(qint32 ID) const {
  for (int i = 0; i < Count(); ++i)
    if (Record(i)->RecordID == ID) return true;
  return false;
}

bool TGClass_TableData::RecordIDs_RecordIdInList(qint32 ID) const {
  int index = 0;
  return FRecordIDs->Find(QString::number(ID), index);
}

bool TGClass_TableData::RecordIDs_RecordWasUpdated(const TGClass_Record* ARecord) const {
  return ARecord && ARecord->RecordState() == trst_update && RecordIDs_RecordIdInList(ARecord->RecordID);
}

bool TGClass_TableData::RecordIDs_RecordWasInserted(const TGClass_Record* ARecord) const {
  return ARecord && ARecord->RecordState() == trst_update && !RecordIDs_RecordIdInList(ARecord->RecordID);
}

bool TGClass_TableData::RecordIDs_HasUpdatedRecords() const {
  for (int i = 0; i < Count(); ++i)
    if (RecordIDs_RecordWasUpdated(Record(i))) return true;
  return false;
}

bool TGClass_TableData::RecordIDs_HasInsertedRecords() const {
  for (int i = 0; i < Count(); ++i)
    if (RecordIDs_RecordWasInserted(Record(i))) return true;
  return false;
}

bool TGClass_TableData::RecordIDs_HasDeletedRecords() const {
  QSet<qint32> present;
  for (int i = 0; i < Count(); ++i) present.insert(Record(i)->RecordID);
  for (int i = 0; i < FRecordIDs->Count(); ++i) {
    bool ok = false;
    const qint32 id = (*FRecordIDs)[i].toInt(&ok);
    if (!ok || !present.contains(id)) return true;
  }
  return false;
}

bool TGClass_TableData::RecordIDs_HasDelUpdIns() const {
  return RecordIDs_HasDeletedRecords() || RecordIDs_HasUpdatedRecords() || RecordIDs_HasInsertedRecords();
}

void TGClass_TableData::RecordIDs_SetAllRecordsAsUpdated() {
  for (int i = 0; i < Count(); ++i) Record(i)->SetRecordState(trst_update);
  WasUpdateC = true;
}

void TGClass_TableData::RecordIDs_SetAllRecordsAsNewInserted() {
  RecordIDs_SetAllRecordsAsUpdated();
  FRecordIDs->Clear();
}

// --- layer rows

qint32 TGClass_TableData::LAYER_GetFreeLayerID(int LayerIDFld) const {
  qint32 highest = -1;
  for (int i = 0; i < Count(); ++i) highest = std::max(highest, Record(i)->GetValueInt(LayerIDFld));
  return highest + 1;
}

qint32 TGClass_TableData::LAYER_GetFreeLayerCntr(qint32 LayerID, int LayerIDFld, int LayerCntFld) const {
  qint32 highest = -1;
  for (int i = 0; i < Count(); ++i)
    if (Record(i)->GetValueInt(LayerIDFld) == LayerID) highest = std::max(highest, Record(i)->GetValueInt(LayerCntFld));
  return highest + 1;
}

bool TGClass_TableData::HasUsedMesINV() const {
  for (int i = 0; i < Count(); ++i)
    if (Record(i)->RecordLockType == rlockt_HasMeasurements) return true;
  return false;
}

// --- command data records

void TGClass_TableData::AssignDataToQXO(TQXO_DF_DataRecords& AQXO_DF_DataRecords) const {
  AQXO_DF_DataRecords.clear();
  for (int i = 0; i < Count(); ++i) {
    auto record = std::make_unique<TQXO_DF_DataRecord>();
    Record(i)->AssignToDFRecord(*record);
    AQXO_DF_DataRecords.push_back(std::move(record));
  }
}

void TGClass_TableData::AssignDataFromQXO(const TQXO_DF_DataRecords& AQXO_DF_DataRecords, bool AppendData) {
  if (!AppendData) ClearRecords();
  for (const auto& record : AQXO_DF_DataRecords)
    if (record) AppendRecord()->AssignFromDFRecord(*record);
}

// --- selecting rows

namespace {
bool StartsWithText(const QString& Text, const char* Prefix) {
  return Text.startsWith(QLatin1String(Prefix), Qt::CaseInsensitive);
}
}  // namespace

int TGClass_TableData::CalculateFirstLastRecordIndex(const QString& Selection) const {
  int result = -1;
  int offset = 0;
  if (StartsWithText(Selection, "%FIRST")) {
    result = 0;
    if (const qsizetype plus = Selection.indexOf(u'+'); plus >= 0) {
      bool ok = false;
      const int v = Trim(Selection.mid(plus + 1)).toInt(&ok);
      if (ok) offset = v;
    }
    result += offset;
  }
  if (StartsWithText(Selection, "%LAST")) {
    result = Count() - 1;
    if (const qsizetype minus = Selection.indexOf(u'-'); minus >= 0) {
      bool ok = false;
      const int v = Trim(Selection.mid(minus + 1)).toInt(&ok);
      if (ok) offset = v;
    }
    result -= offset;
  }
  return result;
}

void TGClass_TableData::MakeSelection(const TGClass_FieldDefs* FieldDefs, const QString& ASelection, QChar MultiJoker,
                                      QChar SingleJoker) {
  if (ASelection.isEmpty() || Count() == 0) return;
  IQuarloProgress* progress = GAction;
  if (progress) progress->Start(QX_MakeQuery, Count() + 1, qxaOpt_AllowCancel);
  QString reduced;
  // The rows that failed, removed in one pass (deleting them one by one would move the rest
  // of the list each time); also after a cancel or an error, which keep the rows not tested.
  std::vector<char> failed;
  const auto removeFailed = [&] {
    if (std::find(failed.begin(), failed.end(), 1) == failed.end()) return;
    const QList<TG_Object*> items = DeleteAll();
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (i < qsizetype(failed.size()) && failed[size_t(i)]) items[i]->Free();
      else Insert(items[i]);
    }
    failed.clear();
  };
  try {
    if (StartsWithText(ASelection, "%FIRST") || StartsWithText(ASelection, "%LAST")) {
      const int index = CalculateFirstLastRecordIndex(ASelection);
      TQuarloPtr<TG_Quarlo> copy;
      if (index >= 0 && index < Count()) copy = Record(index)->CreateRootClassCopy();
      ClearRecords();
      if (copy) AppendRecord()->AssignClass(copy.get());
    } else {
      TSelectionOperands operands;
      const QString prepared = PrepareSelection(FieldDefs, quardft_Text, ASelection, operands);
      const int count = Count();
      failed.assign(size_t(count), 0);
      for (int i = 0; i < count; ++i) {
        if (progress) {
          progress->SetActionTxtInc(ResStrFmt(QX_DataRecordOf, {i + 1, count}));
          if (ActionCancelRequested) break;
        }
        bool incomplete = false;
        if (!EvaluatePreparedSelection(prepared, operands, Record(i), QString(), reduced, false, false, incomplete,
                                       MultiJoker, SingleJoker))
          failed[size_t(i)] = 1;
      }
      removeFailed();
    }
  } catch (...) {
    removeFailed();
    if (progress) progress->Stop();
    QString text = ResStr(QX_LogicalConditionError) + QStringLiteral(":\n\n") + ASelection;
    if (!reduced.isEmpty()) text += QStringLiteral("\n\n") + ResStr(QX_ReducedTo) + QStringLiteral(":\n\n") + reduced;
    throw EQuarloError::CreateStr(text);
  }
  if (progress) progress->Stop();
}

QString TGClass_TableData::GetUserClassName() { return ResStr(QX_Records); }

void TGClass_TableData::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_Record::StaticClass();
  CollectionOptions.OrderImportant = false;
}

// ---------------------------------------------------------------------------------------

void TGClass_Table::InitProperties() {
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
  InitVariantQuarloClass(3);
}

TGClass_TableStructure* TGClass_Table::GetTableStructure() const {
  if (TGClass_TableStructure* own = TableStructureInstance()) return own;
  throw EQuarloError::CreateStr(QStringLiteral("TGClass_Table: no table structure"));
}

bool TGClass_Table::EmptyTableClassData() const {
  TG_Quarlo* data = TableClassData();
  return data && data->ClassType() == TG_Quarlo::StaticClass();
}

QString TGClass_Table::StructureDescriptor() const { return GetTableStructure()->StructureDescriptor(); }

QString TGClass_Table::TableDescriptor() const {
  const QString own = DataDescriptor();
  return own.isEmpty() ? StructureDescriptor() : own;
}

QString TGClass_Table::DisplayName() const {
  TGClass_TableDescription* description = GetTableStructure()->Description();
  const QString name = description ? description->DisplayNameCLDefault() : QString();
  return name.isEmpty() ? TableDescriptor() : name;
}

int TGClass_Table::FindFieldIndex(const QString& FieldName) const {
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  return fields ? fields->FindFieldIndex(FieldName) : -1;
}

TGClass_Record* TGClass_Table::FindRecord(int AIndex) const {
  return AIndex >= 0 && AIndex < RecordCount() ? GetRecord(AIndex) : nullptr;
}

int TGClass_Table::FindMainRecord(const TGClass_Record& ARecord) const {
  const int index = TableData()->IndexOf(&ARecord);
  if (index < 0) return -1;
  TGClass_TableStructure* structure = GetTableStructure();
  const int idField = structure->GetDepthLayerIDFld();
  const int cntField = structure->GetDepthLayerCntFld();
  if (!structure->LayerHasComponents()) return index;
  // The main records in table order, counted: the first of the record's layer gives its
  // main index.
  const qint32 layerID = ARecord.GetValueInt(idField);
  int mainIndex = -1;
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    if (r->GetValueInt(cntField) != 0) continue;
    ++mainIndex;
    if (r->GetValueInt(idField) == layerID) return mainIndex;
  }
  return -1;
}

qint32 TGClass_Table::GetImageIndex() { return GetTableStructure()->GetImageIndex(); }

bool TGClass_Table::CollectionCompareItemID(QString& ID) {
  ID = TableDescriptor();
  return true;
}
