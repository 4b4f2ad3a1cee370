/*
 * Keeps the values of one table row as texts in the run-time list FMEMValues and converts them to
 * and from numbers, dates and times at each call. Typed getters read through the text getter
 * GetValue, and typed setters end in SetValue or AddRecordValue, so range checks and the treatment
 * of empty texts sit in few places. Lookups by field name climb to the owning table and its
 * structure and answer -1 or nullptr when there is none. For storing, the list is copied into a
 * child object that is freed again afterwards; loading copies that child back into the list.
 * Whole-record operations that may drop entries by position walk the list backwards.
 */
#include "tables/TG_Record.h"

#include <cmath>
#include <optional>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "tables/TG_Table.h"

namespace {
constexpr quint8 kStoredValues = 1;
// The header reads this child slot with a literal 3 in RecordClassData, so both places must change
// together.
constexpr quint8 kClassData = 3;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// NaN needs its own test because it compares unequal to 0; both mean that there is no date.
bool NoDateValue(TDateTime v) { return std::isnan(v) || v == 0; }

// The general real text: at most 12 significant digits with "."; an exponent form is
// written out in plain digits.
QString GeneralRealText(double v) { return FloatToStrGeneralDot(v); }

// Hours, minutes or seconds not all zero (milliseconds alone do not count).
bool HasTimeOfDay(TDateTime v) {
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  // A value that cannot be decoded counts as having no time, so the two-field timestamp setter
  // then empties the time field.
  if (!DecodeDateTime(v, y, m, d, h, n, s, z)) return false;
  return h != 0 || n != 0 || s != 0;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Enumerator

bool TRecordValueEnumerator::MoveNext() {
  // The index starts at -1, so MoveNext has to run before the first Current. Count is read again
  // on each call, and removing an entry at or before the current position makes the next one be
  // skipped.
  ++FValueIndex;
  return FValueIndex < FRecord->MEMValues().Count();
}

// The text is copied, but the extension pointer leads into the record and must not outlive the
// value it belongs to.
TReadGRecValue TRecordValueEnumerator::Current() const {
  const TMEMClass_RecordValue* v = FRecord->MEMValues().At(FValueIndex);
  return TReadGRecValue{v->FieldIndex, v->Value, v->MesValExt()};
}

// ---------------------------------------------------------------------------------------
// Class operations

void TGClass_Record::InitProperties() {
  TG_Quarlo::InitProperties();
  // The stored values are read by AfterTGLoad and freed by AfterInitClass: a record that is
  // not loaded from a source holding them would only make an empty child and free it again.
  if (LoaderHasClass(kStoredValues)) InitQuarloClass(TGClass_RecordValues::StaticClass(), kStoredValues);
  InitDeclaredProperties();
  // Attached class data is not declared by the record; a stored one is kept as read, so
  // that nothing a stream carries is lost.
  if (LoadedQuarlo() && LoadedQuarlo()->GetChildObject(kClassData)) InitVariantQuarloClass(kClassData);
}

// RecordState is not reset here because it is a declared property, not a run-time member.
void TGClass_Record::InitRuntime() {
  TG_Quarlo::InitRuntime();
  RecordID = 0;
  RecordSelected = false;
  RecordLockType = rlockt_None;
  RecordReadOnlyType = rroyt_NotCalculated;
  QuarloTag = nullptr;
  FMEMValues.FreeAll();
}

void TGClass_Record::FreeRuntime() {
  FMEMValues.FreeAll();
  TG_Quarlo::FreeRuntime();
}

void TGClass_Record::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  FreeObject(kStoredValues);
}

void TGClass_Record::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* source = QuarloDynCast<TGClass_Record>(Source);
  // A source of another class contributes only what the base class copies. Assigning a record to
  // itself stops here, before the value list would be assigned from itself. QuarloTag is not taken
  // over.
  if (!source || source == this) return;
  RecordID = source->RecordID;
  SetRecordState(source->RecordState());
  RecordSelected = source->RecordSelected;
  RecordLockType = source->RecordLockType;
  RecordReadOnlyType = source->RecordReadOnlyType;
  FMEMValues.AssignClass(source->FMEMValues);
}

// Fills the child that is written out from FMEMValues. Comparisons run it too, through
// Compare_BeforeCompare, so each call needs its AfterTGStore to free the child again.
void TGClass_Record::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  auto* stored = ChildAs<TGClass_RecordValues>(this, kStoredValues);
  if (!stored) {
    InitQuarloClass(TGClass_RecordValues::StaticClass(), kStoredValues);
    stored = ChildAs<TGClass_RecordValues>(this, kStoredValues);
  }
  // The child may be left from an earlier call; without emptying it, the values would be appended
  // a second time.
  stored->FreeAll();
  for (const TMEMClass_RecordValue* v : FMEMValues.List()) {
    TGClass_RecordValue* item = stored->AddValue(v->FieldIndex, v->Value);
    // Only a value that has an extension gets one in the child, so a plain value is not stored
    // with an empty one.
    if (const TMEMClass_MesValueExtension* ext = v->MesValExt()) item->MesValueExtensionNeed()->AssignMEM2ClassItems(*ext);
  }
}

void TGClass_Record::AfterTGStore() {
  // Only the copy made for storing goes; the values in FMEMValues stay usable.
  FreeObject(kStoredValues);
  TG_Quarlo::AfterTGStore();
}

void TGClass_Record::AfterTGLoad() {
  TG_Quarlo::AfterTGLoad();
  // AddValue appends without looking for an existing entry, so the list must be empty or a second
  // load would leave duplicates.
  FMEMValues.FreeAll();
  if (auto* stored = ChildAs<TGClass_RecordValues>(this, kStoredValues))
    for (int i = 0; i < stored->Count(); ++i)
      if (TGClass_RecordValue* item = stored->Value(i)) AddValue(item->FieldIndex(), item->Value());
}

TG_QuarloClass TGClass_Record::GetFrameClass(TG_Quarlo*) { return TGFrame_SingleRecordView::StaticClass(); }

void TGClass_Record::SetRecordClassData(TG_Quarlo* AClassData) {
  // Null detaches and frees the present object and leaves the slot empty.
  if (!AClassData) {
    FreeObject(kClassData);
    return;
  }
  SetObject(kClassData, AClassData);
}

// ---------------------------------------------------------------------------------------
// Table

TGClass_Table* TGClass_Record::OwnerTable() const { return ParentAs<TGClass_Table>(this); }

// Null without a table above the record; FindFieldDef and HasFieldDef pass this on as nullptr.
TGClass_TableStructure* TGClass_Record::TableStructure() const {
  TGClass_Table* table = OwnerTable();
  return table ? table->GetTableStructure() : nullptr;
}

int TGClass_Record::RecordIndex() const {
  TGClass_Table* table = OwnerTable();
  return table ? table->TableData()->IndexOf(this) : -1;
}

int TGClass_Record::MainLayerRecordIndex() const {
  TGClass_Table* table = OwnerTable();
  return table ? table->FindMainRecord(*this) : -1;
}

int TGClass_Record::FindFieldIndex(const QString& FieldName) const {
  TGClass_Table* table = OwnerTable();
  return table ? table->FindFieldIndex(FieldName) : -1;
}

TGClass_FieldDef* TGClass_Record::FindFieldDef(const QString& FieldName) const {
  TGClass_TableStructure* structure = TableStructure();
  TGClass_FieldDefs* fields = structure ? structure->FieldDefs() : nullptr;
  return fields ? fields->FindFieldDef(FieldName) : nullptr;
}

TGClass_FieldDef* TGClass_Record::HasFieldDef(int FieldIndex) const {
  TGClass_TableStructure* structure = TableStructure();
  TGClass_FieldDefs* fields = structure ? structure->FieldDefs() : nullptr;
  return fields ? fields->Field(FieldIndex) : nullptr;
}

// True only if the field is known, has a dictionary and holds a non-empty value; an empty value is
// never looked up as a code.
bool TGClass_Record::GetValueHasCodeType(const QString& FieldName, quint32 CodeTypeNumber) const {
  TGClass_FieldDef* field = FindFieldDef(FieldName);
  if (!field) return false;
  TGClass_Dictionary* dictionary = DICT_GetDictionary(*field);
  if (!dictionary) return false;
  const QString value = GetValue(FindFieldIndex(FieldName));
  return !value.isEmpty() && dictionary->TYPES_CodeHasType(value, CodeTypeNumber);
}

// ---------------------------------------------------------------------------------------
// Getters

QString TGClass_Record::GetValue(int AFieldIndex) const {
  // The range has to be checked before the cast: as quint16, -1 would become 65535 and 65536 would
  // become 0, and another field's value would be returned.
  if (AFieldIndex < 0 || AFieldIndex > 0xFFFF) return {};
  const TMEMClass_RecordValue* v = FMEMValues.GetRecordValue(quint16(AFieldIndex));
  return v ? v->Value : QString();
}

QString TGClass_Record::GetValue(int AFieldIndex, bool& ABelowDetectionLimit) const {
  // Reset first, so that the early returns also leave the flag defined.
  ABelowDetectionLimit = false;
  if (AFieldIndex < 0 || AFieldIndex > 0xFFFF) return {};
  const TMEMClass_RecordValue* v = FMEMValues.GetRecordValue(quint16(AFieldIndex));
  if (!v) return {};
  // The sign lives in the extension and not in the text: a value "0.5" marked "<" returns "0.5"
  // with the flag set.
  ABelowDetectionLimit = v->MesValExt() && v->MesValExt()->MesChar() == QStringLiteral("<");
  return v->Value;
}

// Only a whole decimal number within 32 bits is accepted: " 42 " gives 42, while "12.5" and
// "3000000000" give 0. The result therefore cannot tell a stored 0 from a missing or unreadable
// value.
qint32 TGClass_Record::GetValueInt(int AFieldIndex) const {
  bool ok = false;
  const qint32 value = GetValue(AFieldIndex).trimmed().toInt(&ok, 10);
  return ok ? value : 0;
}

double TGClass_Record::GetValueReal(int AFieldIndex) const { return TextToFloatOrNaN(GetValue(AFieldIndex)); }

double TGClass_Record::GetValueReal(int FieldIndex, bool& ValueOK) const {
  const double v = GetValueReal(FieldIndex);
  // Only NaN counts as not OK; an infinite value would pass.
  ValueOK = !std::isnan(v);
  return v;
}

double TGClass_Record::GetValueReal(int AFieldIndex, int ASignifikant, bool& AValueOK) const {
  const double v = GetValueReal(AFieldIndex, AValueOK);
  if (!AValueOK) return kNaN;
  if (!std::isfinite(v)) return v;
  // Rounds to significant digits by way of text: 1234.5 with 2 digits becomes "1.2e+03" and is
  // read back as 1200. The digit count is limited to 1 to 17.
  return QString::number(v, 'g', std::clamp(ASignifikant, 1, 17)).toDouble();
}

// The type of the second argument picks the overload: an int asks for rounding, a bool variable
// receives the success flag.
double TGClass_Record::GetValueReal(int FieldIndex, int RoundToDecimals) const {
  const double v = GetValueReal(FieldIndex);
  if (!std::isfinite(v)) return v;
  return RoundToDigits(v, RoundToDecimals);
}

double TGClass_Record::GetValueRealZero(int AFieldIndex) const {
  const double v = GetValueReal(AFieldIndex);
  return std::isnan(v) ? 0 : v;
}

// Works on the stored text without a detour through double, so the digits appear as they were
// stored.
QString TGClass_Record::GetValueRealDisplay(int FieldIndex) const { return DotToDecimalSeparator(GetValue(FieldIndex)); }

TDateTime TGClass_Record::GetValueDate(int FieldIndex) const {
  const QString text = GetValue(FieldIndex);
  // 0 stands for no date, matching SetValueDate, which removes the value for 0.
  return text.isEmpty() ? 0 : StoredDateToDate(text);
}

QString TGClass_Record::GetValueDateDisplay(int FieldIndex) const {
  const QString text = GetValue(FieldIndex);
  return text.isEmpty() ? QString() : StoredDateToLocaleText(text);
}

TDateTime TGClass_Record::GetValueTimeStamp(int FieldIndex) const { return StoredTextToDateTime(GetValue(FieldIndex)); }

TDateTime TGClass_Record::GetValueTimeStamp(int DateFieldIndex, int TimeFieldIndex) const {
  const TDateTime value = GetValueTimeStamp(DateFieldIndex);
  // A time already held by the date field wins. The time field is read only when that time is
  // midnight to the second, and -1 says that there is no time field.
  if (TimeFieldIndex == -1 || HasTimeOfDay(value)) return value;
  return AddTimeText(value, GetValue(TimeFieldIndex));
}

TDateTime TGClass_Record::GetValueTime(int FieldIndex) const {
  const QString text = GetValue(FieldIndex);
  if (text.isEmpty()) return 0;
  // An unreadable time becomes 0, the same answer as for a missing value or midnight.
  // GetValueTimeStamp, by contrast, lets the conversion error through.
  try {
    return StoredTextToTime(text);
  } catch (const EConvertError&) {
    return 0;
  }
}

// Never creates anything: null means that either the value or its extension is missing.
TMEMClass_MesValueExtension* TGClass_Record::GetValueExtRead(int FieldIndex) const {
  if (FieldIndex < 0 || FieldIndex > 0xFFFF) return nullptr;
  const TMEMClass_RecordValue* v = FMEMValues.GetRecordValue(quint16(FieldIndex));
  return v ? v->MesValExt() : nullptr;
}

TMEMClass_MesValueExtension* TGClass_Record::GetValueExtWrite(int FieldIndex) {
  if (FieldIndex < 0 || FieldIndex > 0xFFFF) return nullptr;
  TMEMClass_RecordValue* v = FMEMValues.GetRecordValue(quint16(FieldIndex));
  // Creates a missing extension but not a missing value, so the text has to be set before its
  // extension can be written.
  return v ? v->MesValueExtensionNeed() : nullptr;
}

void TGClass_Record::ValueExtClear(int FieldIndex) {
  if (FieldIndex < 0 || FieldIndex > 0xFFFF) return;
  // Drops the extension only; the text stays.
  if (TMEMClass_RecordValue* v = FMEMValues.GetRecordValue(quint16(FieldIndex))) v->MesValueExtensionClear();
}

// ---------------------------------------------------------------------------------------
// Setters

void TGClass_Record::SetValue(int AFieldIndex, const QString& AValue) {
  if (AFieldIndex < 0 || AFieldIndex > 0xFFFF) return;
  const auto index = quint16(AFieldIndex);
  // A new text replaces the old one and keeps the entry's extension. An empty text frees the whole
  // entry, extension included, so v must not be used after that.
  if (TMEMClass_RecordValue* v = FMEMValues.GetRecordValue(index)) {
    if (AValue.isEmpty())
      FMEMValues.FreeItem(v);
    else
      v->Value = AValue;
    return;
  }
  if (AValue.isEmpty()) return;
  // The lookup above found no entry for this index, which is what keeps SetValue from creating
  // duplicates.
  TMEMClass_RecordValue* v = FMEMValues.AppendRecordValue();
  v->FieldIndex = index;
  v->Value = AValue;
}

bool TGClass_Record::SetValueCheckUpdate(int FieldIndex, const QString& Value) {
  // Compares the exact texts, so "1.0" against "1.00" is a change although the numbers are equal.
  if (GetValue(FieldIndex) == Value) return false;
  SetValue(FieldIndex, Value);
  SetRecordState(trst_update);
  return true;
}

bool TGClass_Record::ChangeValue(int FieldIndex, const QString& NewValue, bool Overwrite) {
  // Without Overwrite only empty fields are filled. The result tells that the value was set, not
  // that it differs from the earlier one.
  if (!Overwrite && !GetValueEmpty(FieldIndex)) return false;
  SetValue(FieldIndex, NewValue);
  return true;
}

void TGClass_Record::SetValueInt(int AFieldIndex, qint32 AValue) { SetValue(AFieldIndex, QString::number(AValue)); }

// With at most 12 significant digits, binary noise disappears: 0.1 + 0.2 is stored as "0.3".
void TGClass_Record::SetValueReal(int AFieldIndex, double AValue) { SetValue(AFieldIndex, GeneralRealText(AValue)); }

void TGClass_Record::SetValueReal(int FieldIndex, double Value, int Decimals) {
  SetValue(FieldIndex, FloatToStrFixedDot(Value, Decimals));
}

void TGClass_Record::SetValueReal(int FieldIndex, double Value, int Decimals, QChar DecSeparator) {
  SetValue(FieldIndex, FloatToStrFixedDot(Value, Decimals).replace(u'.', DecSeparator));
}

void TGClass_Record::SetValueRealOrNAN(int AFieldIndex, double AValue, int ADecimals) {
  // NaN removes the value, so that no text for it reaches the record.
  if (std::isnan(AValue))
    SetValue(AFieldIndex, QString());
  else
    SetValueReal(AFieldIndex, AValue, ADecimals);
}

void TGClass_Record::SetValueDate(int FieldIndex, TDateTime Value) {
  SetValue(FieldIndex, NoDateValue(Value) ? QString() : DateToStoredText(Value));
}

void TGClass_Record::SetValueTime(int FieldIndex, TDateTime Value) {
  // Unlike for dates, 0 is a real value here, namely midnight, and is stored; only NaN removes the
  // entry.
  SetValue(FieldIndex, std::isnan(Value) ? QString() : TimeToStoredTextHM(Value));
}

void TGClass_Record::SetValueTimeStamp(int AFieldIndex, TDateTime AValue) {
  SetValue(AFieldIndex, NoDateValue(AValue) ? QString() : DateTimeToStoredTextMs(AValue));
}

void TGClass_Record::SetValueTimeStamp(int DateFieldIndex, int TimeFieldIndex, TDateTime Value) {
  SetValueDate(DateFieldIndex, Value);
  // Midnight empties the time field, which also clears a time left from an earlier value. With a
  // time field of -1 both branches write nothing.
  if (HasTimeOfDay(Value))
    SetValueTime(TimeFieldIndex, Value);
  else
    SetValue(TimeFieldIndex, QString());
}

TMEMClass_RecordValue* TGClass_Record::ValueNeeded(int FieldIndex) {
  if (FieldIndex < 0 || FieldIndex > 0xFFFF) return nullptr;
  // Use the pointer before the next value is added, since adding may move the entries.
  return FMEMValues.RecordValueNeeded(quint16(FieldIndex));
}

void TGClass_Record::AddValue(int FieldIndex, const QString& Value) { AddValue(FieldIndex, Value, nullptr); }

void TGClass_Record::AddValue(int FieldIndex, const QString& Value, const TMEMClass_MesValueExtension* ValueExt) {
  if (Value.isEmpty() || FieldIndex < 0 || FieldIndex > 0xFFFF) return;
  TMEMClass_RecordValue* v = FMEMValues.AppendRecordValue();
  v->FieldIndex = quint16(FieldIndex);
  v->Value = Value;
  // The extension is copied, so the caller keeps its own.
  if (ValueExt) *v->MesValueExtensionNeed() = *ValueExt;
}

// Keeps an empty text as an entry, where AddValue skips it. Such a record is not IsEmpty, although
// GetValueEmpty is true for the field.
void TGClass_Record::AddRecordValue(int AFieldIndex, const QString& Value) {
  if (AFieldIndex < 0 || AFieldIndex > 0xFFFF) return;
  TMEMClass_RecordValue* v = FMEMValues.AppendRecordValue();
  v->FieldIndex = quint16(AFieldIndex);
  v->Value = Value;
}

void TGClass_Record::AddRecordValueInt(int AFieldIndex, qint32 Value) {
  AddRecordValue(AFieldIndex, QString::number(Value));
}
void TGClass_Record::AddRecordValueReal(int AFieldIndex, double Value) { AddRecordValue(AFieldIndex, GeneralRealText(Value)); }
// Expects a real date: 0 and NaN are not turned into a removed value as in SetValueDate.
void TGClass_Record::AddRecordValueDate(int AFieldIndex, TDateTime Value) {
  AddRecordValue(AFieldIndex, DateToStoredText(Value));
}
void TGClass_Record::AddRecordValueDateTime(int AFieldIndex, TDateTime Value) {
  AddRecordValue(AFieldIndex, DateTimeToStoredTextMs(Value));
}

// ---------------------------------------------------------------------------------------
// Whole-record operations

void TGClass_Record::AddValues(const TGClass_Record& ARecord, int SourceCount, int StartIndex, bool CopyExtMesData) {
  for (int k = 0; k < SourceCount; ++k) {
    // Source fields 0 to SourceCount - 1 land at StartIndex and up: a count of 3 and a start of 10
    // write fields 10, 11 and 12. An empty source value removes the one at the destination.
    SetValue(StartIndex + k, ARecord.GetValue(k));
    if (!CopyExtMesData) continue;
    const TMEMClass_MesValueExtension* ext = ARecord.GetValueExtRead(k);
    if (!ext) continue;
    // Has to follow SetValue, because GetValueExtWrite finds only values that already exist.
    if (TMEMClass_MesValueExtension* own = GetValueExtWrite(StartIndex + k)) *own = *ext;
  }
}

void TGClass_Record::AddValuesByName(const TGClass_Record& Source, const TGClass_FieldDefs& SourceFields) {
  TGClass_TableStructure* structure = TableStructure();
  TGClass_FieldDefs* fields = structure ? structure->FieldDefs() : nullptr;
  if (!fields) return;
  for (int i = 0; i < fields->Count(); ++i) {
    // The position in this record's own structure is the destination index. A field the source
    // does not know is left alone, while one it knows but holds empty is cleared here.
    const int source = SourceFields.FindFieldIndex(fields->Field(i)->Field_Name());
    if (source >= 0) SetValue(i, Source.GetValue(source));
  }
}

void TGClass_Record::CopyValue(const TGClass_Record& SourceRecord, int SourceIndex, int DestinationIndex) {
  const TMEMClass_RecordValue* source =
      SourceIndex >= 0 && SourceIndex <= 0xFFFF ? SourceRecord.FMEMValues.GetRecordValue(quint16(SourceIndex)) : nullptr;
  // A missing source value, or a source index out of range, clears the destination.
  if (!source) {
    SetValue(DestinationIndex, QString());
    return;
  }
  // Taken before the destination is made: adding a value to this record may move the
  // values of the block (the source may be this record).
  const QString value = source->Value;
  std::optional<TMEMClass_MesValueExtension> ext;
  if (const TMEMClass_MesValueExtension* e = source->MesValExt()) ext = *e;
  TMEMClass_RecordValue* destination = ValueNeeded(DestinationIndex);
  if (!destination) return;
  destination->Value = value;
  if (ext) *destination->MesValueExtensionNeed() = *ext;
}

void TGClass_Record::ValuesOffsetFieldIndex(int Offset) {
  // The caller must keep the shifted indexes within 0 to 65535, because the cast wraps: index 2
  // with offset -3 would become 65535.
  for (TMEMClass_RecordValue* v : FMEMValues.List()) v->FieldIndex = quint16(v->FieldIndex + Offset);
}

void TGClass_Record::ClearColumn(int AFieldIndex) { SetValue(AFieldIndex, QString()); }

// Removes the field and closes the gap, unlike ClearColumn, which leaves the other indexes alone.
// With values at 2, 3 and 5, removing 3 leaves values at 2 and 4.
void TGClass_Record::RemoveColumn(int AFieldIndex) {
  if (AFieldIndex < 0) return;
  // Walking backwards keeps the positions still to be visited valid after AtFree.
  for (qsizetype i = FMEMValues.Count() - 1; i >= 0; --i) {
    TMEMClass_RecordValue* v = FMEMValues.At(i);
    if (v->FieldIndex == AFieldIndex)
      FMEMValues.AtFree(i);
    else if (v->FieldIndex > AFieldIndex)
      --v->FieldIndex;
  }
}

// Frees the fields from AStartField on; no index has to move, as none remain above. 0 or less
// empties the record.
void TGClass_Record::RemoveColumns(int AStartField) {
  for (qsizetype i = FMEMValues.Count() - 1; i >= 0; --i)
    if (FMEMValues.At(i)->FieldIndex >= AStartField) FMEMValues.AtFree(i);
}

void TGClass_Record::MapValues(const QList<qint32>& DestinationFields) {
  for (qsizetype i = FMEMValues.Count() - 1; i >= 0; --i) {
    TMEMClass_RecordValue* v = FMEMValues.At(i);
    // The list is addressed by old index and holds the new one. With {2, -1, 0}, field 0 becomes
    // 2, field 1 is dropped, field 2 becomes 0, and field 3 is dropped as it lies past the end.
    // Each entry is mapped once, so swaps work. A target named twice would leave two entries for
    // one index, of which lookups see only the first.
    const qint32 mapped = v->FieldIndex < DestinationFields.size() ? DestinationFields[v->FieldIndex] : -1;
    if (mapped < 0 || mapped > 0xFFFF)
      FMEMValues.AtFree(i);
    else
      v->FieldIndex = quint16(mapped);
  }
}

bool TGClass_Record::CompareRecordValues_Intf(const IQuarloRecord* ARecord_Intf, int AStartIndex, int AEndIndex) const {
  // Both ends are included, and an end before the start compares nothing and gives true. Without
  // another record, the range must be empty here to be equal.
  for (int i = AStartIndex; i <= AEndIndex; ++i) {
    const QString other = ARecord_Intf ? ARecord_Intf->GetValue(i) : QString();
    if (GetValue(i) != other) return false;
  }
  return true;
}

void TGClass_Record::Compare_GetDifferentFields(const TGClass_Record& ARecord, TQuarloIntegerCollection& ADiffList) const {
  // Goes through this record's entries only, so a field filled solely in ARecord is not reported.
  // AnsiCompareText ignores case, so "abc" and "ABC" count as equal here, but not in
  // CompareRecordValues_Intf.
  for (const TMEMClass_RecordValue* v : FMEMValues.List()) {
    const TMEMClass_RecordValue* other = ARecord.FMEMValues.GetRecordValue(v->FieldIndex);
    if (!other || AnsiCompareText(other->Value, v->Value) != 0) ADiffList.Add(v->FieldIndex);
  }
}

bool TGClass_Record::CanCombineRecord(const TGClass_Record& CombineRecord, int StartField) const {
  for (const TMEMClass_RecordValue* v : CombineRecord.FMEMValues.List()) {
    if (v->FieldIndex < StartField) continue;
    const TMEMClass_RecordValue* own = FMEMValues.GetRecordValue(v->FieldIndex);
    // Only a field present in both records with differing texts is a conflict; one missing on
    // either side can be filled.
    if (own && own->Value != v->Value) return false;
  }
  return true;
}

// Fills gaps and never overwrites: {1: "A"} combined with {1: "B", 2: "C"} becomes {1: "A", 2:
// "C"}. Conflicts pass silently, so ask CanCombineRecord first where they matter. Only texts are
// taken over, without extensions.
void TGClass_Record::CombineRecord(const TGClass_Record& CombineRecord, int StartField) {
  for (const TMEMClass_RecordValue* v : CombineRecord.FMEMValues.List())
    if (v->FieldIndex >= StartField && !FMEMValues.GetRecordValue(v->FieldIndex)) AddValue(v->FieldIndex, v->Value);
}

bool TGClass_Record::FieldsContains(const QString& SearchString, const TGClass_IDList& FieldList) const {
  for (qsizetype i = 0; i < FieldList.Count(); ++i)
    if (ContainsTextIgnoreCase(SearchString, GetValue(int(FieldList.GetID(i))))) return true;
  return false;
}

bool TGClass_Record::HasValueForFieldList(const QStringList& FieldList) const {
  for (const QString& name : FieldList) {
    const int index = FindFieldIndex(name);
    // Names the table does not know are passed over.
    if (index >= 0 && !GetValueEmpty(index)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Joined fields

QString TGClass_Record::GetValueJoinedByFieldNameToControl(const QString& FieldName) const {
  if (FieldName.isEmpty()) return {};
  // A name ending in 1 stands for a text spread over up to nine fields: "NOTE1" joins NOTE1 to
  // NOTE9. Numbers without a field add nothing.
  if (!FieldName.endsWith(u'1')) return GetValue(FindFieldIndex(FieldName));
  const QString base = FieldName.left(FieldName.size() - 1);
  QString joined;
  for (int i = 1; i <= 9; ++i) joined += GetValue(FindFieldIndex(base + QString::number(i)));
  return joined;
}

bool TGClass_Record::SetJoinedStep(const QString& AFieldName, const QString& AText, TGClass_IDList* UpdateFields) {
  const int index = FindFieldIndex(AFieldName);
  // An unknown field and an unchanged text both count as no change, so the record state and
  // UpdateFields stay untouched. UpdateFields may be null.
  if (index < 0 || GetValue(index) == AText) return false;
  SetValue(index, AText);
  SetRecordState(trst_update);
  if (UpdateFields) UpdateFields->AddNotExistingID(quint32(index));
  return true;
}

bool TGClass_Record::SetValueJoinedByFieldNameFromControl(const QString& FieldName, const QString& Value,
                                                          TGClass_IDList* UpdateFields) {
  if (FieldName.isEmpty()) return false;
  if (!FieldName.endsWith(u'1')) return SetJoinedStep(FieldName, Value, UpdateFields);
  const QString base = FieldName.left(FieldName.size() - 1);
  QString rest = Value;
  bool changed = false;
  // Runs through all nine numbers even when the text is used up, so that later fields lose their
  // old pieces. With two fields of length 10, a text of 15 characters is split into 10 and 5, and
  // a text of 8 empties the second field. Characters beyond the total length are not stored.
  for (int i = 1; i <= 9; ++i) {
    const QString name = base + QString::number(i);
    TGClass_FieldDef* field = FindFieldDef(name);
    // A missing number uses up no text; the next existing field continues where the last one
    // stopped.
    if (!field) continue;
    const int length = field->Field_Len();
    const QString part = rest.left(length);
    rest = rest.mid(part.size());
    // The call stands on the left of the || so that it still runs once changed is true; the other
    // way round, later pieces would not be written.
    changed = SetJoinedStep(name, part, UpdateFields) || changed;
  }
  return changed;
}
