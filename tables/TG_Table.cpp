/*
 * Holds the rows of a table and the operations on them: appending, finding, counting, copying,
 * selecting and deleting. TGClass_TableData keeps the row collection, the list of loaded record
 * IDs and the bookkeeping of rows lent between tables; TGClass_Table adds the structure, its own
 * or one provided by its owner, and turns field names into the field indexes the row methods work
 * with. Inserted and updated rows are told apart by the record state and the ID list together.
 * Deleting goes through FreeItemOrReturn or returns the lent rows first, so that a lent row is
 * freed by its lender alone.
 */
#include "tables/TG_Table.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/SignRecords.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableShared.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "tables/TG_Selection.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.ItemRelease.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_Records = 5210;

// Asks the processor for a record's value block (AndTexts: and for the values' texts, once
// the block is there); nothing is read that the record does not hold.
void PrefetchRecordValues(const TGClass_Record* ARecord, bool AndTexts) {
  if (!ARecord) return;
  const auto values = ARecord->MEMValues().List();
  if (values.isEmpty()) return;
  if (!AndTexts) {
    // The block may lie across two cache lines.
    __builtin_prefetch(*values.begin());
    // The last byte of the block: one value past the last one, less one byte. The address is only
    // a hint to the processor, nothing is read through it here.
    __builtin_prefetch(reinterpret_cast<const char*>(values[values.size() - 1] + 1) - 1);
    return;
  }
  // This reads the value objects to get at their text pointers, so it pays only after an earlier
  // call without AndTexts has fetched the block; MakeSelection makes the two calls four and two
  // rows ahead.
  for (const TMEMClass_RecordValue* v : values) __builtin_prefetch(v->Value.constData());
}

// Asks the processor for the record's item list and its first item (the state property):
// what the record's release reads beside its values.
void PrefetchRecordItems(const TGClass_Record* ARecord, bool AndFirstItem) {
  if (!ARecord || ARecord->Items().isEmpty()) return;
  if (!AndFirstItem) {
    __builtin_prefetch(ARecord->Items().cbegin());
    return;
  }
  __builtin_prefetch(ARecord->Items().first());
}
}  // namespace

// Index must be that of an existing row; TGClass_Table::FindRecord is the form that gives nullptr
// for an index outside the rows.
TGClass_Record* TGClass_TableData::Record(int Index) const { return QuarloCast<TGClass_Record>(At(Index)->AsQuarlo()); }

// The ID list is sorted as text and drops duplicates silently. RecordIDs_Create relies on that to
// notice double IDs by the count, and RecordIDs_RecordIdInList searches with Find, which needs the
// sorting.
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

// --- lent rows

void TGClass_TableData::AddLentRecord(TGClass_Record* ARecord) {
  if (!ARecord) return;
  auto* lender = QuarloDynCast<TGClass_TableData>(ARecord->ParentQuarlo);
  if (!lender || lender == this) throw std::logic_error("IERR: a lent record must belong to another table");
  // FLender is a single link, so the lent rows of a table come from one lender at a time:
  // borrowing from table B while rows of A are held gives A's rows back first.
  if (FLender && FLender != lender) ReturnLentRecords();
  if (!FLender) {
    FLender = lender;
    // The loan is recorded on both sides, so whichever table is cleared or freed first can undo
    // it.
    lender->FBorrowers.append(this);
  }
  FLentRecords.insert(ARecord);
  Insert(ARecord);
}

// Called by the lender when it frees a single row. Only rows entered in FLentRecords are dropped,
// and FLender stays set even when the last of them goes.
void TGClass_TableData::ForgetLentRecord(const TG_Object* AItem) {
  // Only pointer identities: the lent row may already be gone.
  if (!FLentRecords.remove(AItem)) return;
  const int i = IndexOf(AItem);
  if (i >= 0) AtDelete(i);
}

void TGClass_TableData::ReturnLentRecords() {
  // A table whose last lent row was forgotten still stands in the lender's FBorrowers, so an empty
  // FLentRecords alone is no reason to stop here.
  if (FLentRecords.isEmpty() && !FLender) return;
  // The list is emptied without freeing anything, then the table's own rows go back in their old
  // order.
  const QList<TG_Object*> items = DeleteAll();
  for (TG_Object* item : items)
    if (!FLentRecords.contains(item)) Insert(item);
  FLentRecords.clear();
  if (FLender) FLender->FBorrowers.removeAll(this);
  FLender = nullptr;
}

void TGClass_TableData::ReclaimLentRecords() {
  // ReturnLentRecords takes the borrower out of FBorrowers, so the loop has to run over a copy.
  const QList<TGClass_TableData*> borrowers = FBorrowers;
  for (TGClass_TableData* borrower : borrowers) borrower->ReturnLentRecords();
  FBorrowers.clear();
}

void TGClass_TableData::ReclaimLentRecord(const TG_Object* AItem) {
  if (FBorrowers.isEmpty()) return;
  // ForgetLentRecord does not change FBorrowers, so here the list itself can be walked.
  for (TGClass_TableData* borrower : FBorrowers) borrower->ForgetLentRecord(AItem);
}

// Gives up a row already taken out of the list, or about to be. A borrowed row is merely struck
// from FLentRecords; an own row is first withdrawn from the tables that borrowed it, so that none
// of them keeps a pointer to freed memory.
void TGClass_TableData::FreeItemOrReturn(TG_Object* AItem) {
  if (FLentRecords.remove(AItem)) return;  // the lender frees it
  ReclaimLentRecord(AItem);
  AItem->Free();
}

void TGClass_TableData::DeleteRecord(int Index) {
  TG_Object* item = At(Index);
  // The entry leaves the list before the object is freed, so no dead pointer is left behind.
  AtDelete(Index);
  FreeItemOrReturn(item);
}

void TGClass_TableData::ClearRecords() {
  // Borrowed rows must be out of the list before FreeAll, which would otherwise free rows of the
  // lender. Own rows are called back from their borrowers, which would otherwise keep pointers to
  // freed rows.
  ReturnLentRecords();
  ReclaimLentRecords();
  FreeAll();
}

void TGClass_TableData::Free() noexcept {
  // The same two steps as in ClearRecords have to be done before the base class frees the items.
  ReturnLentRecords();
  ReclaimLentRecords();
  TG_Quarlo::Free();
}

void TGClass_TableData::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* source = QuarloDynCast<TGClass_TableData>(Source);
  if (!source || source == this) return;
  // The ID list goes along, so that the copy tells inserted, updated and deleted rows from the
  // same starting point as its source.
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
  // Only rows in state trst_update count as updated or inserted in the RecordIDs_ tests.
  if (ARecordUpdated) record->SetRecordState(trst_update);
  return record;
}

TGClass_Record* TGClass_TableData::InsertRecord(int InsertIndex) {
  TGClass_Record* record = AppendRecord();
  // The new row is moved from the end to its place, which shifts the rows from InsertIndex on by
  // one; the sort IDs are then set to the new order.
  MoveItem(Count() - 1, InsertIndex);
  SetSortIDsByOrder();
  return record;
}

void TGClass_TableData::AppendRecords(const TGClass_TableData& Source) {
  // The count is taken before the loop, so a table appended to itself grows from three rows to six
  // and not without end.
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
// An exact match with letter case significant, found by scanning Data from the top. The callers
// ask once per row, so their cost grows with the product of both row counts.
bool ValueInColumn(const TGClass_TableData& Data, int FieldIndex, const QString& Value) {
  return Data.FindRecordIndexByFieldValue(FieldIndex, Value) >= 0;
}
}  // namespace

// Keeps the rows whose value occurs in the column of the selection table and deletes the others,
// so an empty selection table deletes all rows. An index of -1 on either side leaves the table as
// it is.
void TGClass_TableData::RemoveRecordsByContent(const TGClass_TableData& SelectionTableData, int FieldIndex,
                                               int SelectionFieldIndex) {
  if (FieldIndex == -1 || SelectionFieldIndex == -1) return;
  // Backwards, because DeleteRecord moves the later rows up: going forwards, the row after a
  // deleted one would be missed.
  for (int i = Count() - 1; i >= 0; --i)
    if (!ValueInColumn(SelectionTableData, SelectionFieldIndex, Record(i)->GetValue(FieldIndex))) DeleteRecord(i);
}

// Letter case is ignored here, unlike in RemoveRecordsByContent.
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
    // The numbers are compared exactly, without a tolerance, and rows for which ok comes back
    // false are passed over.
    const double v = Record(i)->GetValueReal(FieldIndex, ok);
    if (ok && v == Value) return Record(i);
  }
  return nullptr;
}

TGClass_Record* TGClass_TableData::FindRecordByFieldValue(int FieldIndex, const QString& Value, int StartRow,
                                                          int EndRow) const {
  // -1 leaves an end open, other values are cut to the existing rows, and both ends are included:
  // with 10 rows, StartRow 2 and EndRow 99 search rows 2 to 9. A range that is empty after that
  // gives nullptr.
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

// Goes from the last row upwards and takes the first hit. That is the latest date not after
// BasisDate only when the rows stand in ascending date order.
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
  // Widens the caller's range, so MinValue and MaxValue must be set beforehand. Only the first and
  // the last row are read, which finds the extremes of a column in ascending order: starting from
  // 5 and 5, a column running from 2.5 to 9 gives 2.5 and 9.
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
    // The option looks at the destination: a filled one is kept, while an empty source value is
    // still copied.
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
    // 0 stands for no date here, so it becomes an empty text, as does a value that cannot be read
    // as a number.
    r->SetValue(AFieldIndex, ok && v != 0 ? DateTimeToStoredText(v) : QString());
  }
}

void TGClass_TableData::CheckTransformMeasurementTimeStamp(bool SourceTimeStamp, bool DestinationTimeStamp) {
  if (SourceTimeStamp == DestinationTimeStamp) return;
  for (int i = 0; i < Count(); ++i) {
    TGClass_Record* r = Record(i);
    // The moment is read from fields 4 and 5 together before either is written. Joining puts it
    // whole into field 4 and empties field 5; splitting writes both fields from it.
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
  // Count() is read anew in each round, so rows the handler appends are visited too.
  for (int i = 0; i < Count(); ++i) ATargetProc(Record(i));
}

// --- content lists

namespace {
// -1 means an open end, as in FindRecordByFieldValue with a row range. For an empty table To
// becomes -1, so the loop of the caller does not run.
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
    // The order of the three steps matters: once trimmed, a value of blanks counts as empty and "
    // Sand" equals "Sand". tfclo_distinct then looks through all of List, including entries the
    // caller had in it before.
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
  // With tfclo_distinct, "Sand" and "SAND" are then one value, and the spelling met first is kept.
  list.SetCaseSensitive(false);
  GetFieldContentList(FldNr, list, ListOptions, StartRow, EndRow);
  return list.Text();
}

// Returns the number of selected rows, not of entries added: three selected rows with the values
// A, A and B give 3 with Distinct, though an empty List receives only two entries.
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
    // With Decimals 1, 2.25 is scaled to 22.5, rounded to 23 and written as 2.3. QString::number
    // always writes a decimal point, so the commas between the parts stay unambiguous.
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

// Clears flags and never sets one, so several calls in a row narrow the same selection. An empty
// selection table clears them all.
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

// Takes down the IDs of the present rows; the later tests for inserted, updated and deleted rows
// compare with this list.
void TGClass_TableData::RecordIDs_Create() {
  FRecordIDs->Clear();
  for (int i = 0; i < Count(); ++i) FRecordIDs->Add(QString::number(Record(i)->RecordID));
  // The list drops duplicates, so fewer entries than rows means a double ID: 3, 3, 5 gives two
  // entries for three rows. The rows are then numbered 1, 2, 3 and the list stays empty, which
  // makes each row in state trst_update count as inserted and none as deleted.
  if (FRecordIDs->Count() < Count()) {
    DuplRecIDsLoaded = true;
    FRecordIDs->Clear();
    RecordIDs_RecountIDs();
  }
}

void TGClass_TableData::RecordIDs_RecountIDs() {
  for (int i = 0; i < Count(); ++i) Record(i)->RecordID = i + 1;
}

// Gives the lowest unused ID, so gaps left by deleted rows are filled: 1, 2, 4 gives 3, and 1, 2,
// 3 gives 4.
qint32 TGClass_TableData::RecordIDs_GetFreeRecordID() const {
  if (Count() == 0) return 1;
  std::vector<qint32> ids;
  ids.reserve(size_t(Count()));
  for (int i = 0; i < Count(); ++i) ids.push_back(Record(i)->RecordID);
  std::sort(ids.begin(), ids.end());
  qint64 previous = 0;
  for (const qint32 id : ids) {
    // Calculated in 64 bits, where adding 1 to the highest possible ID cannot overflow.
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

// Asks the list taken down by RecordIDs_Create, whereas RecordIDs_RecordExists asks the present
// rows.
bool TGClass_TableData::RecordIDs_RecordIdInList(qint32 ID) const {
  int index = 0;
  return FRecordIDs->Find(QString::number(ID), index);
}

// State trst_update covers changed and new rows alike. What separates them is the ID list: a
// listed ID means updated, an unlisted one inserted.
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
  // The present IDs go into a hash set, so one pass over the rows and one over the list are
  // enough. A listed ID that no row carries any more means a deleted row; rows with new IDs play
  // no part.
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
  // With the list empty, each row in state trst_update counts as inserted and none as deleted.
  FRecordIDs->Clear();
}

// --- layer rows

qint32 TGClass_TableData::LAYER_GetFreeLayerID(int LayerIDFld) const {
  // Starting at -1 makes 0 the first ID of an empty table. Gaps are not filled, unlike in
  // RecordIDs_GetFreeRecordID: 0, 1, 4 gives 5.
  qint32 highest = -1;
  for (int i = 0; i < Count(); ++i) highest = std::max(highest, Record(i)->GetValueInt(LayerIDFld));
  return highest + 1;
}

qint32 TGClass_TableData::LAYER_GetFreeLayerCntr(qint32 LayerID, int LayerIDFld, int LayerCntFld) const {
  // Rows of other layers are passed over, so a layer without rows gets 0, the counter by which
  // TGClass_Table::FindMainRecord knows a main record.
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
  // The result may lie outside the rows, and it is -1 for a text with neither word, so the caller
  // has to check it. "%FIRST+2" gives 2 and "%LAST-1" with 10 rows gives 8; an offset that is not
  // a whole number counts as 0.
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
  // An empty condition leaves all rows in the table.
  if (ASelection.isEmpty() || Count() == 0) return;
  IQuarloProgress* progress = GAction;
  if (progress) progress->Start(QX_MakeQuery, Count() + 1, qxaOpt_AllowCancel);
  QString reduced;
  // What became of each row: kept (or not tested), failed and still to be released, or
  // failed and released at its test. The list is mended in one pass at the end (deleting
  // the rows one by one would move the rest of the list each time), also after a cancel or
  // an error, which keep the rows not tested.
  enum : char { kKept = 0, kFailed = 1, kReleased = 2 };
  std::vector<char> fate;
  // A failing row is released right after its test, while its record, value block and texts
  // are still in the cache, when nothing but the test can look at the table in between: no
  // progress is shown (its display may let other code run), and the record holds no object
  // of its own that its release would free. Its entry in the list is not read again.
  const bool releaseAtTest = !progress;
  // Builds the list anew from fate, with the kept rows in their old order. When no row failed, the
  // list is not touched at all.
  const auto mendList = [&] {
    if (std::find_if(fate.begin(), fate.end(), [](char f) { return f != kKept; }) == fate.end()) return;
    const QList<TG_Object*> items = DeleteAll();
    // Room is made for the kept rows alone: of 1000 rows with 990 failed or released, 10 places.
    ReserveItems(items.size() - qsizetype(std::count_if(fate.begin(), fate.end(), [](char f) { return f != kKept; })));
    const qsizetype tested = qsizetype(fate.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
      const char f = i < tested ? fate[size_t(i)] : char(kKept);
      // The pointer of a released row is dead by now and may only be skipped, not followed.
      if (f == kReleased) continue;
      if (f == kFailed) {
        // The rows of a large table are no longer in the cache when they are freed: the
        // next failing ones are fetched while this one is freed.
        for (qsizetype k = i + 1; k < std::min(items.size(), i + 5); ++k)
          if (fate[size_t(k)] == kFailed) {
            __builtin_prefetch(items[k]);
            break;
          }
        FreeItemOrReturn(items[i]);
      } else {
        Insert(items[i]);
      }
    }
    // An emptied fate makes a further call return at once.
    fate.clear();
  };
  try {
    if (StartsWithText(ASelection, "%FIRST") || StartsWithText(ASelection, "%LAST")) {
      const int index = CalculateFirstLastRecordIndex(ASelection);
      TQuarloPtr<TG_Quarlo> copy;
      // The chosen row has to be copied before ClearRecords frees it; the copy then fills a new
      // row. An index outside the table leaves copy null, and the table ends up empty.
      if (index >= 0 && index < Count()) copy = Record(index)->CreateRootClassCopy();
      ClearRecords();
      if (copy) AppendRecord()->AssignClass(copy.get());
    } else {
      TSelectionOperands operands;
      const QString prepared = PrepareSelection(FieldDefs, quardft_Text, ASelection, operands);
      const int count = Count();
      fate.assign(size_t(count), kKept);
      // The releases of the rows freed in the loop are given back together.
      const TQuarloItemReleaseScope releases;
      // The records of the next rows, each looked up once: the record is fetched eight rows
      // ahead of its test, its item list six, its value block four, its state property
      // three and its texts two (what the test and the release read).
      constexpr int kAhead = 8;
      // A ring in which record n has slot n % 8. Records are entered six rows ahead, so a slot is
      // overwritten only after its old record was tested: at row 4, record 10 goes into slot 2,
      // whose record 2 was tested two rows before.
      TGClass_Record* ahead[kAhead] = {};
      for (int j = 0; j < std::min(count, 6); ++j) ahead[j] = Record(j);
      for (int i = 0; i < count; ++i) {
        if (i + 8 < count) {
          // Both cache lines a record may lie across.
          const char* record = reinterpret_cast<const char*>(At(i + 8));
          __builtin_prefetch(record);
          __builtin_prefetch(record + sizeof(TGClass_Record) - 1);
        }
        if (i + 6 < count) {
          TGClass_Record* next = Record(i + 6);
          ahead[(i + 6) % kAhead] = next;
          if (releaseAtTest) PrefetchRecordItems(next, false);
        }
        if (i + 4 < count) PrefetchRecordValues(ahead[(i + 4) % kAhead], false);
        if (releaseAtTest && i + 3 < count) PrefetchRecordItems(ahead[(i + 3) % kAhead], true);
        if (i + 2 < count) PrefetchRecordValues(ahead[(i + 2) % kAhead], true);
        if (progress) {
          progress->SetActionTxtInc(ResStrFmt(QX_DataRecordOf, {i + 1, count}));
          // The entries of fate not reached stay kKept, while the rows that failed so far are
          // still removed by mendList.
          if (ActionCancelRequested) break;
        }
        bool incomplete = false;
        TGClass_Record* record = ahead[i % kAhead];
        // The last argument has reduced filled only when the evaluation raises, so the error below
        // can show the condition of the row concerned without building it for the others.
        if (!EvaluatePreparedSelection(prepared, operands, record, QString(), reduced, false, false, incomplete,
                                       MultiJoker, SingleJoker, true)) {
          // (A record without items beyond its state property has no object of its own.)
          if (releaseAtTest && (record->ItemCount() <= 1 || !record->RecordClassData())) {
            // Marked before the release, so that mendList will not follow this pointer whatever
            // happens afterwards.
            fate[size_t(i)] = kReleased;
            FreeItemOrReturn(record);
          } else {
            fate[size_t(i)] = kFailed;
          }
        }
      }
      // Called while releases is still alive, so the rows freed here are given back together with
      // those freed in the loop.
      mendList();
    }
  } catch (...) {
    // The list has to be mended before the error goes on, or the entries of released rows would
    // stay in it as dead pointers. The error raised below takes the place of the caught one and
    // names the selection.
    mendList();
    if (progress) progress->Stop();
    RaiseSelectionError(ASelection, reduced);
  }
  if (progress) progress->Stop();
}

void RaiseSelectionError(const QString& Selection, const QString& Reduced) {
  QString text = ResStr(QX_LogicalConditionError) + QStringLiteral(":\n\n") + Selection;
  // Reduced is empty when the error came before any row was evaluated, as in PrepareSelection;
  // that part of the message is then left out.
  if (!Reduced.isEmpty()) text += QStringLiteral("\n\n") + ResStr(QX_ReducedTo) + QStringLiteral(":\n\n") + Reduced;
  throw EQuarloError::CreateStr(text);
}

QString TGClass_TableData::GetUserClassName() { return ResStr(QX_Records); }

void TGClass_TableData::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_Record::StaticClass();
  CollectionOptions.OrderImportant = false;
}

// ---------------------------------------------------------------------------------------

namespace {
// Set by CreateSharedStructureTable for the one table it makes: that table's InitProperties
// declares no structure instance (child 1) and clears the flag.
thread_local bool tNextTableWithoutOwnStructure = false;
}  // namespace

void TGClass_Table::InitProperties() {
  TG_Quarlo::InitProperties();
  // The exchange clears the flag before any property is made, so a table created while this one is
  // being set up gets a structure of its own again.
  if (std::exchange(tNextTableWithoutOwnStructure, false)) {
    for (const TQuarloPropertyDecl& row : QuarloDeclaredProperties())
      if (row.Role != TQuarloPropertyDecl::Child || row.Ident != 1) QuarloInitDeclared(*this, {&row, 1});
  } else {
    InitDeclaredProperties();
  }
  InitVariantQuarloClass(3);
}

TQuarloPtr<TGClass_Table> CreateSharedStructureTable(TG_Quarlo* AOwner, const QString& ADescriptor) {
  struct TReset {
    // InitProperties normally clears the flag. The guard does it when the creation raises before
    // that, so that no later table of this thread goes without a structure by mistake.
    ~TReset() { tNextTableWithoutOwnStructure = false; }
  } reset;
  tNextTableWithoutOwnStructure = true;
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRuntime(AOwner);
  // GetTableStructure passes this descriptor to the owner, so it has to be set before anyone asks
  // for the structure.
  table->SetDataDescriptor(ADescriptor);
  return table;
}

TGClass_TableStructure* TGClass_Table::GetTableStructure() const {
  // A table's own structure goes first; a table without one asks its owner, naming itself by
  // DataDescriptor. When neither has one this raises, so the result is never nullptr and callers
  // use it unchecked.
  if (TGClass_TableStructure* own = TableStructureInstance()) return own;
  CheckCalculationOwnerLink();
  IQuarloObject* owner = nullptr;
  if (ParentSupports(owner))
    if (TGClass_TableStructure* provided = owner->GetTableStructure_Intf(DataDescriptor()))
      return provided;
  throw std::logic_error("IERR: TGClass_Table.GetTableStructure");
}

bool TGClass_Table::EmptyTableClassData() const {
  TG_Quarlo* data = TableClassData();
  // Only an object of exactly the base class TG_Quarlo counts as empty; a derived class, or no
  // object at all, gives false.
  return data && data->ClassType() == TG_Quarlo::StaticClass();
}

QString TGClass_Table::StructureDescriptor() const { return GetTableStructure()->StructureDescriptor(); }

QString TGClass_Table::TableDescriptor() const {
  const QString own = DataDescriptor();
  // The structure is asked only when the table has no descriptor of its own, since that needs a
  // structure and raises without one.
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
  // With rows written as layer/counter, 7/0, 7/1, 9/0, 9/1, the component 9/1 gives main index 1:
  // 7/0 is main record 0 and 9/0, the first of layer 9, is main record 1. A layer without a main
  // record gives -1.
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

TG_QuarloClass TGClass_Table::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (Compare_HasCompareInfo(this)) return TGFrame_TableCompareView::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// ---------------------------------------------------------------------------------------
// The table core

namespace {
// The structures of the system tables, built on first use and kept for the process.
const TGClass_SystemStructures& SystemStructureRegistry() {
  // The registry is released from its smart pointer and not freed, so it can be used until the
  // process ends. The local static has it created once, even when several threads arrive together.
  static TGClass_SystemStructures* registry = TGClass_SystemStructures::CreateRoot().release();
  return *registry;
}

bool TextContainsNoCase(const QString& Text, const QString& Part) {
  return Text.contains(Part, Qt::CaseInsensitive);
}
}  // namespace

TQuarloPtr<TGClass_Table> TGClass_Table::CreateFromSystemStructure(const QString& ADescriptor) {
  auto table = TGClass_Table::CreateRoot();
  // The table receives a copy, so changes to its structure do not reach the registry. For an
  // unknown descriptor the structure stays as it was created.
  if (TGClass_TableStructure* system = SystemStructureRegistry().GetSystemStructure(ADescriptor))
    table->TableStructureInstance()->AssignClass(system);
  return table;
}

void TGClass_Table::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FRecords = std::make_unique<TTable_Records>(this);
}

void TGClass_Table::FreeRuntime() {
  // Tables that borrowed our owner lose the link; our own borrowed link is given back.
  const QList<TGClass_Table*> copies = FCalculationCopies;
  for (TGClass_Table* copy : copies) copy->ReleaseCalculationOwner();
  FCalculationCopies.clear();
  // Striking this table from the source's list keeps the source from calling
  // ReleaseCalculationOwner on it once it is gone.
  if (FCalculationSource) {
    FCalculationSource->FCalculationCopies.removeAll(this);
    FCalculationSource = nullptr;
    ParentQuarlo = nullptr;
  }
  FRecords.reset();
  TG_Quarlo::FreeRuntime();
}

// Called by the source table while that is being freed. It does not touch the source's
// FCalculationCopies, which the source clears itself.
void TGClass_Table::ReleaseCalculationOwner() {
  if (!FCalculationSource) return;
  FCalculationSource = nullptr;
  ParentQuarlo = nullptr;
}

void TGClass_Table::CheckCalculationOwnerLink() const {
#ifndef NDEBUG
  // The borrowed owner link must still be the owner of the source table: the source is
  // alive (it releases the link when it is freed), so its owner chain is too.
  if (!FCalculationSource) return;
  if (FCalculationSource->ParentQuarlo != ParentQuarlo)
    throw std::logic_error("IERR: TGClass_Table: the borrowed owner link no longer is the source's owner");
#endif
}

int TGClass_Table::GetFieldDefsCount_Intf() const {
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  return fields ? fields->Count() : 0;
}

IQuarloFieldDefs* TGClass_Table::GetFieldDefs_Intf() { return GetTableStructure()->FieldDefs(); }

IQuarloRecord* TGClass_Table::AppendRecord_Intf(qint32 ARecordID) {
  TGClass_Record* record = AppendRecord();
  record->RecordID = ARecordID;
  return record;
}

IQuarloRecord* TGClass_Table::FindRecordByFieldValue(int AFieldIndex, const QString& AValue) {
  const int index = TableData()->FindRecordIndexByFieldValue(AFieldIndex, AValue);
  return index < 0 ? nullptr : GetRecord(index);
}

TGClass_Record* TGClass_Table::GetRecord(const QString& AFieldName, const QString& AValue) const {
  const int field = FindFieldIndex(AFieldName);
  if (field < 0) return nullptr;
  return TableData()->FindRecordByFieldValue(field, AValue);
}

QString TGClass_Table::GetRecordFieldData(int ARecordIndex, int AFieldIndex) const {
  TGClass_Record* record = FindRecord(ARecordIndex);
  return record ? record->GetValue(AFieldIndex) : QString();
}

void TGClass_Table::ChangeRecordFieldData(int ARecordIndex, int AFieldIndex, const QString& ANewValue) {
  TGClass_Record* record = FindRecord(ARecordIndex);
  if (!record) return;
  record->SetValue(AFieldIndex, ANewValue);
  // This state is what RecordIDs_RecordWasUpdated and RecordIDs_RecordWasInserted look for.
  record->SetRecordState(trst_update);
}

TGClass_Record* TGClass_Table::AddRecord(const TGClass_Record* ASourceRecord) {
  TGClass_Record* record = AppendRecord();
  if (ASourceRecord) record->AssignClass(const_cast<TGClass_Record*>(ASourceRecord));
  return record;
}

// --- object records

TGClass_Record* TGClass_Table::AppendObjectRecord() {
  // The free ID is found before the row is added, so that the new row's own RecordID takes no part
  // in the search.
  const qint32 id = TableData()->RecordIDs_GetFreeRecordID();
  TGClass_Record* record = AppendRecord();
  SetDefaultValues(record);
  record->RecordID = id;
  record->SetRecordState(trst_update);
  return record;
}

TGClass_Record* TGClass_Table::InsertObjectRecord(int AInsertIndex) {
  const qint32 id = TableData()->RecordIDs_GetFreeRecordID();
  TGClass_Record* record = TableData()->InsertRecord(AInsertIndex);
  record->RecordID = id;
  record->SetRecordState(trst_update);
  SetDefaultValues(record);
  return record;
}

bool TGClass_Table::ObjectRecordNeeded(int ARecordIndex, bool ADoInsert) {
  const int n = RecordCount();
  if (ARecordIndex <= n - 1) {
    // The row exists: an insertion only when asked for, at a real position.
    if (ADoInsert && ARecordIndex >= 0) {
      InsertObjectRecord(ARecordIndex);
      return true;
    }
    return false;
  }
  // Fills up to the wanted index: with 3 rows, index 5 appends rows 3, 4 and 5. ADoInsert makes no
  // difference past the end.
  for (int i = n; i <= ARecordIndex; ++i) AppendObjectRecord();
  return true;
}

// Gives the empty fields from index 2 on the defaults of their definitions; filled fields are
// kept. The result tells whether a field treated here also exists by name in the LOCREG system
// structure, its extension fields included.
bool TGClass_Table::SetDefaultValues(TGClass_Record* ADestinationRecord) {
  if (!ADestinationRecord) return false;
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  if (!fields) return false;
  std::unique_ptr<TGClass_TableStructure, void (*)(TGClass_TableStructure*)> locreg(nullptr,
                                                                                  [](TGClass_TableStructure* s) {
                                                                                    if (s) s->Free();
                                                                                  });
  bool registerField = false;
  for (int i = 2; i < fields->Count(); ++i) {
    TGClass_FieldDef* field = fields->Field(i);
    const QString def = field->Field_Def();
    if (def.isEmpty() || !ADestinationRecord->GetValueEmpty(i)) continue;
    static const QString now = QStringLiteral("$%NOW$");
    if (TextContainsNoCase(def, now)) {
      QString expression = def;
      // The present moment goes in as a number with a decimal point, so a default can calculate
      // with it, as in "$%NOW$+1". When the formula cannot be calculated, the field stays empty.
      expression.replace(now, FloatToStrFixedDot(Now(), 8), Qt::CaseInsensitive);
      double value = 0;
      if (CalculateFormelValue(expression, value)) ADestinationRecord->SetValueDate(i, value);
    } else if (def.compare(QLatin1String("$%WSUSERNAME$"), Qt::CaseInsensitive) == 0) {
      ADestinationRecord->SetValue(i, GetWindowsUserName());
    } else if (def.compare(QLatin1String("$%ReadOnlyAfterCreate$"), Qt::CaseInsensitive) == 0) {
      // A marker, not a value.
    } else {
      ADestinationRecord->SetValue(i, def);
    }
    // One hit settles the result, so the search ends with it, and the LOCREG structure is built
    // only when a first field gets here. A field counts even when nothing was written to it, as
    // with the marker above.
    if (!registerField) {
      if (!locreg) {
        locreg.reset(TGClass_TableStructure::CreateRoot().release());
        SystemStructureRegistry().GetSystemStructureWithExt(QStringLiteral("LOCREG"), *locreg);
      }
      TGClass_FieldDefs* locregFields = locreg->FieldDefs();
      if (locregFields && locregFields->FindFieldIndex(field->Field_Name()) >= 0) registerField = true;
    }
  }
  return registerField;
}

void TGClass_Table::DeleteLastEmptyRecords() {
  for (int i = RecordCount() - 1; i >= 0; --i) {
    // Stops at the last filled row, so empty rows between filled ones stay.
    if (!GetRecord(i)->IsEmpty()) break;
    DeleteRecord(i);
  }
}

bool TGClass_Table::RecordEmpty(const TGClass_Record* ARecord) const {
  if (!ARecord) return true;
  TGClass_TableStructure* structure = GetTableStructure();
  const quint16 type = structure->TableType();
  // The leading fields are not looked at, so a row in which nothing else is filled counts as
  // empty. The test starts at index 2, at 3 for the listed table types, and with layer components
  // not before GetDepthToFldNr.
  int first = (type == 10 || type == 11 || type == 18 || type == 22 || type == 23) ? 3 : 2;
  if (structure->LayerHasComponents()) first = std::max(first, structure->GetDepthToFldNr());
  const bool lgr2svst = TableDescriptor().compare(QLatin1String("LGR2SVST"), Qt::CaseInsensitive) == 0;
  TGClass_FieldDefs* fields = structure->FieldDefs();
  const int count = fields ? fields->Count() : 0;
  for (int i = std::max(first, 0); i < count; ++i) {
    if (lgr2svst && (i == 7 || i == 8)) continue;
    if (!ARecord->GetValueEmpty(i)) return false;
  }
  return true;
}

// --- counting

int TGClass_Table::GetRecordCountByField(const QString& AFieldName) const {
  const int field = FindFieldIndex(AFieldName);
  if (field < 0) return 0;
  int n = 0;
  for (int i = 0; i < RecordCount(); ++i) n += GetRecord(i)->GetValueEmpty(field) ? 0 : 1;
  return n;
}

int TGClass_Table::GetTypeDependedRecordCount(qint32 ALayerID) const {
  TGClass_TableStructure* structure = GetTableStructure();
  if (!structure->LayerHasComponents()) return RecordCount();
  const int idField = structure->GetDepthLayerIDFld();
  const int cntField = structure->GetDepthLayerCntFld();
  int n = 0;
  for (int i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* r = GetRecord(i);
    // -1 asks for the main records, whose counter is 0; another ID asks for the components of that
    // layer without its main record. For the rows 7/0, 7/1, 9/0, 9/1 (layer/counter), -1 gives 2
    // and 9 gives 1.
    if (ALayerID == -1) n += r->GetValueInt(cntField) == 0 ? 1 : 0;
    else n += (r->GetValueInt(idField) == ALayerID && r->GetValueInt(cntField) != 0) ? 1 : 0;
  }
  return n;
}

TGClass_Record* TGClass_Table::FindTypeDependedRecord(int AIndex) const {
  TGClass_TableStructure* structure = GetTableStructure();
  if (!structure->LayerHasComponents()) return FindRecord(AIndex);
  if (AIndex < 0) return nullptr;
  const int cntField = structure->GetDepthLayerCntFld();
  // AIndex counts main records only, the same counting FindMainRecord returns: in the rows 7/0,
  // 7/1, 9/0, index 1 gives the third row.
  int main = -1;
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    if (r->GetValueInt(cntField) != 0) continue;
    if (++main == AIndex) return r;
  }
  return nullptr;
}

// --- lookups

TGClass_Record* TGClass_Table::FindRecordByINVID(const QString& ASearchINVID) const {
  int index = -1;
  return FindRecordByINVID(ASearchINVID, index);
}

// AIndex is -1 whenever the result is nullptr, whether the field or the value is missing.
TGClass_Record* TGClass_Table::FindRecordByINVID(const QString& ASearchINVID, int& AIndex) const {
  AIndex = -1;
  const int field = FindFieldIndex(QStringLiteral("INVID"));
  if (field < 0) return nullptr;
  AIndex = TableData()->FindRecordIndexByFieldValue(field, ASearchINVID);
  return AIndex < 0 ? nullptr : GetRecord(AIndex);
}

TGClass_Record* TGClass_Table::FindRecordByRecordID(qint32 ARecordID) const {
  // RecordID is independent of the row's place in the table; if an ID occurs twice, the first row
  // is returned.
  for (int i = 0; i < RecordCount(); ++i)
    if (GetRecord(i)->RecordID == ARecordID) return GetRecord(i);
  return nullptr;
}

TGClass_Record* TGClass_Table::FindRecordByString(const QString& ASearchValue, const QString& AFieldName) const {
  const int field = FindFieldIndex(AFieldName);
  return field < 0 ? nullptr : TableData()->FindRecordByFieldValue(field, ASearchValue);
}

TGClass_Record* TGClass_Table::FindRecordByInteger(qint32 ASearchValue, const QString& AFieldName) const {
  int index = -1;
  return FindRecordByInteger(ASearchValue, AFieldName, index);
}

TGClass_Record* TGClass_Table::FindRecordByInteger(qint32 ASearchValue, const QString& AFieldName,
                                                   int& ARecordIndex) const {
  ARecordIndex = -1;
  const int field = FindFieldIndex(AFieldName);
  if (field < 0) return nullptr;
  ARecordIndex = TableData()->FindRecordIndexByFieldValue(field, ASearchValue);
  return ARecordIndex < 0 ? nullptr : GetRecord(ARecordIndex);
}

// --- enumeration

TTable_Records& TGClass_Table::Records() { return Records(-1, -1); }
TTable_Records& TGClass_Table::Records(qint32 AVersionID) { return Records(AVersionID, -1); }
TTable_Records& TGClass_Table::Records(qint32 AVersionID, qint32 ADetailsID) {
  // A table has a single TTable_Records, so each call replaces the IDs set by the call before,
  // also for a reference still held from it.
  FRecords->FVersionID = AVersionID;
  FRecords->FDetailsID = ADetailsID;
  return *FRecords;
}

TTable_RecordEnumerator::TTable_RecordEnumerator(const TGClass_Table* ATable, qint32 AVersionID, qint32 ADetailsID)
    : FTable(ATable), FVersionID(AVersionID), FDetailsID(ADetailsID) {
  // The table type decides which fields filter: TOURID for type 6, INTV for 27, 28 and 30, both
  // for 29. A field the structure lacks gives -1, and MoveNext then does not filter by it.
  const quint16 type = FTable->GetTableStructure()->TableType();
  if (type == 6) FDetailsIDFieldIndex = FTable->FindFieldIndex(QStringLiteral("TOURID"));
  if (type == 27 || type == 28 || type == 30) FVersionIDFieldIndex = FTable->FindFieldIndex(QStringLiteral("INTV"));
  if (type == 29) {
    FVersionIDFieldIndex = FTable->FindFieldIndex(QStringLiteral("INTV"));
    FDetailsIDFieldIndex = FTable->FindFieldIndex(QStringLiteral("TOURID"));
  }
}

bool TTable_RecordEnumerator::MoveNext() {
  // The index is moved before it is tested, so MoveNext has to return true before Current may be
  // used. A wanted ID of -1 is compared like any other value.
  while (++FRecordIndex < FTable->RecordCount()) {
    const TGClass_Record* r = FTable->GetRecord(FRecordIndex);
    if (FVersionIDFieldIndex >= 0 && r->GetValueInt(FVersionIDFieldIndex) != FVersionID) continue;
    if (FDetailsIDFieldIndex >= 0 && r->GetValueInt(FDetailsIDFieldIndex) != FDetailsID) continue;
    return true;
  }
  return false;
}

TGClass_Record* TTable_RecordEnumerator::Current() const { return FTable->GetRecord(FRecordIndex); }

void TGClass_Table::TreeViewUI_CreateChildNodes() {
  const quint16 type = GetTableStructure()->TableType();
  if (type == 1 || type == 11 || type == 36) return;
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    if (type == 10 || type == 18) {
      // For these two types the record's data object stands for the row in the tree; a record
      // without one gets no node.
      if (TG_Quarlo* data = r->RecordClassData()) TreeViewUI_AddChildNode(data, nullptr);
    } else {
      TreeViewUI_AddChildNode(r, nullptr);
    }
  }
}
