// Reshaping tables: appending tables, mapping records onto other field definitions, removing
// and clearing columns, the time stamp from a date and a time column, lists of field values
// and the renumbering of identifiers.
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Codes.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"

namespace {
constexpr quint16 QX_Timestamp = 5186;

// For each field of Source the index of the same-named field of Destination, or -1.
QList<qint32> FieldMap(const TGClass_FieldDefs* Source, const TGClass_FieldDefs* Destination) {
  QList<qint32> map;
  const int n = Source ? Source->Count() : 0;
  map.reserve(n);
  for (int i = 0; i < n; ++i)
    map.append(Destination ? Destination->FindFieldIndex(Source->Field(i)->Field_Name()) : -1);
  return map;
}

TQuarloPtr<TGClass_FieldDefs> CopyOfFields(const TGClass_FieldDefs* Source, const QSet<int>& Skip) {
  auto copy = TGClass_FieldDefs::CreateRoot();
  for (int i = 0; i < Source->Count(); ++i)
    if (!Skip.contains(i)) copy->AddClassCopyToCollection(Source->Field(i));
  return copy;
}

void ReplaceFieldDefs(TGClass_TableStructure* Structure, TQuarloPtr<TGClass_FieldDefs> Fields) {
  Structure->SetObject(2, Fields.release());
}
}  // namespace

bool TGClass_Table::AppendTable(TGClass_Table* ATable, bool ADoStructureCheck) {
  if (!ATable) return false;
  if (ADoStructureCheck) {
    TGClass_TableStructure* own = GetTableStructure();
    TGClass_TableStructure* other = ATable->GetTableStructure();
    if (!own->Compare_ClassIdenticalWith(other) || !other->Compare_ClassIdenticalWith(own)) return false;
  }
  for (int i = 0; i < ATable->RecordCount(); ++i) AddRecord(ATable->GetRecord(i));
  return true;
}

void TGClass_Table::AppendTableByStructure(const TGClass_Table* ASourceTable) {
  if (!ASourceTable) return;
  const QList<qint32> map = FieldMap(ASourceTable->GetTableStructure()->FieldDefs(), GetTableStructure()->FieldDefs());
  for (int i = 0; i < ASourceTable->RecordCount(); ++i) {
    const TGClass_Record* source = ASourceTable->GetRecord(i);
    if (source->IsEmpty()) continue;
    TGClass_Record* record = AppendRecord();
    TRecordValueEnumerator values = source->GetEnumerator();
    while (values.MoveNext()) {
      const TReadGRecValue v = values.Current();
      const qint32 to = v.FieldIndex >= 0 && v.FieldIndex < map.size() ? map[v.FieldIndex] : -1;
      if (to >= 0) record->AddValue(to, v.Value, v.ValueExt);
    }
  }
}

void TGClass_Table::MapToStructure(const TGClass_FieldDefs* ADestinationFieldDefs) {
  const QList<qint32> map = FieldMap(GetTableStructure()->FieldDefs(), ADestinationFieldDefs);
  for (int i = 0; i < RecordCount(); ++i) GetRecord(i)->MapValues(map);
}

void TGClass_Table::RemoveFields(const QList<int>& AFields) {
  TGClass_TableStructure* structure = GetTableStructure();
  TQuarloPtr<TGClass_FieldDefs> copy =
      CopyOfFields(structure->FieldDefs(), QSet<int>(AFields.begin(), AFields.end()));
  MapToStructure(copy.get());
  ReplaceFieldDefs(structure, std::move(copy));
}

void TGClass_Table::RemoveColumn(int AFieldIndex) {
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  if (!fields || AFieldIndex < 0 || AFieldIndex >= fields->Count()) return;
  fields->AtFree(AFieldIndex);
  fields->RenumberFieldCnt();
  for (int i = 0; i < RecordCount(); ++i) GetRecord(i)->RemoveColumn(AFieldIndex);
}

void TGClass_Table::ClearColumn(int AFieldIndex) {
  for (int i = 0; i < RecordCount(); ++i) GetRecord(i)->ClearColumn(AFieldIndex);
}

bool TGClass_Table::IsEmptyColumn(int AFieldIndex) const {
  for (int i = 0; i < RecordCount(); ++i)
    if (!GetRecord(i)->GetValueEmpty(AFieldIndex)) return false;
  return true;
}

void TGClass_Table::AddValuesToAllRecords(const TGClass_Record& ASource, int ASourceCount, int AStartIndex,
                                          bool ACopyExtMesData) {
  for (int i = 0; i < RecordCount(); ++i) GetRecord(i)->AddValues(ASource, ASourceCount, AStartIndex, ACopyExtMesData);
}

void TGClass_Table::BuildSMPDATTIM() {
  TGClass_TableStructure* structure = GetTableStructure();
  TGClass_FieldDefs* fields = structure->FieldDefs();
  if (!fields) return;
  QStringList prefixes{QString()};
  QStringList tables;
  fields->GetTableNames(tables);
  for (const QString& t : tables) prefixes.append(t + u':');
  int dateField = -1, timeField = -1;
  QString prefix;
  for (const QString& p : prefixes) {
    dateField = fields->FindFieldIndex(p + QStringLiteral("SMPDATE"));
    timeField = fields->FindFieldIndex(p + QStringLiteral("SMPTIME"));
    if (dateField >= 0 && timeField >= 0) {
      prefix = p;
      break;
    }
  }
  if (dateField < 0 || timeField < 0) return;
  fields->AddField(prefix + QStringLiteral("SMPDATTIM"), QStringLiteral("S"), 20, 10, 0, 0, QX_Timestamp);
  const int stampField = fields->Count() - 1;
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    const TDateTime stamp = r->GetValueTimeStamp(dateField, timeField);
    r->SetValue(stampField, stamp != 0 ? DateTimeToStoredText(stamp) : QString());
  }
  // The new field at the date field's place, without the date and the time field.
  auto copy = TGClass_FieldDefs::CreateRoot();
  for (int i = 0; i < fields->Count(); ++i) {
    if (i == timeField || i == stampField) continue;
    copy->AddClassCopyToCollection(fields->Field(i == dateField ? stampField : i));
  }
  MapToStructure(copy.get());
  ReplaceFieldDefs(structure, std::move(copy));
}

void TGClass_Table::ConvertXLSDates() {
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  if (!fields) return;
  for (int f = 0; f < fields->Count(); ++f) {
    TGClass_FieldDef* field = fields->Field(f);
    if (field->IsTimeStampField()) {
      for (int i = 0; i < RecordCount(); ++i) {
        TGClass_Record* r = GetRecord(i);
        if (r->GetValueEmpty(f)) continue;
        const TDateTime stamp = r->GetValueTimeStamp(f);
        if (stamp == std::trunc(stamp)) r->SetValue(f, DateToStoredText(stamp));
      }
      field->SetField_Type(QStringLiteral("C"));
    } else if (field->IsDateField()) {
      field->SetField_Type(QStringLiteral("C"));
    }
  }
}

// --- field-value lists

void TGClass_Table::FieldValuesToStrings(int AFieldIndex, QStringList& AList, quint8 AListOptions) const {
  for (int i = 0; i < RecordCount(); ++i) {
    QString v = GetRecord(i)->GetValue(AFieldIndex);
    if (AListOptions & 0x2) v = Trim(v);
    if ((AListOptions & 0x4) && v.isEmpty()) continue;
    AList.append(v);
  }
}

QString TGClass_Table::FieldValuesToString(int AFieldIndex, QChar ADelimiter) const {
  QStringList parts;
  for (int i = 0; i < RecordCount(); ++i) parts.append(GetRecord(i)->GetValue(AFieldIndex));
  return parts.join(ADelimiter);
}

QString TGClass_Table::FieldValuesToString(int AFieldIndex, int ADecimals, QChar ADelimiter) const {
  QStringList parts;
  for (int i = 0; i < RecordCount(); ++i) {
    bool ok = false;
    const double v = GetRecord(i)->GetValueReal(AFieldIndex, ok);
    parts.append(ok ? FloatToStrFixedDot(v, ADecimals) : GetRecord(i)->GetValue(AFieldIndex));
  }
  return parts.join(ADelimiter);
}

int TGClass_Table::GetFieldValueCount(int AFieldNr) const {
  int n = 0;
  for (int i = 0; i < RecordCount(); ++i) n += GetRecord(i)->GetValueEmpty(AFieldNr) ? 0 : 1;
  return n;
}

bool TGClass_Table::HasFieldValue(int AFieldNr, const QString& AValue) const {
  return TableData()->FindRecordIndexByFieldValue(AFieldNr, AValue) >= 0;
}

void TGClass_Table::GetFieldsWithContent(QStringList& AFieldList, int ParameterStart) const {
  AFieldList.clear();
  const TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  if (!fields) return;
  for (int f = std::max(ParameterStart, 0); f < fields->Count(); ++f)
    if (!IsEmptyColumn(f)) AFieldList.append(fields->GetFieldName(f));
}

void TGClass_Table::GetUsedFieldsValue(QStringList& AFieldList, const QString& AValue, int AParameterStart) const {
  AFieldList.clear();
  const TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  if (!fields) return;
  for (int f = std::max(AParameterStart, 0); f < fields->Count(); ++f)
    if (HasFieldValue(f, AValue)) AFieldList.append(fields->GetFieldName(f));
}

QString TGClass_Table::GetFieldContentByFieldContent(const QString& AResult, const QString& AField,
                                                     double AContent) const {
  const int result = FindFieldIndex(AResult);
  const int field = FindFieldIndex(AField);
  if (result < 0 || field < 0) return {};
  const TGClass_Record* r = TableData()->FindRecordByFieldValue(field, AContent);
  return r ? r->GetValue(result) : QString();
}

int TGClass_Table::GetFieldContentList(const QString& AFieldName, TStringList& AList,
                                       TSVO_TableFieldContentListOptions AListOptions, int AStartRow,
                                       int AEndRow) const {
  const int field = FindFieldIndex(AFieldName);
  return field < 0 ? 0 : TableData()->GetFieldContentList(field, AList, AListOptions, AStartRow, AEndRow);
}

QString TGClass_Table::GetFieldContentText(const QString& AFieldName, TSVO_TableFieldContentListOptions AListOptions,
                                           int AStartRow, int AEndRow) const {
  const int field = FindFieldIndex(AFieldName);
  return field < 0 ? QString() : TableData()->GetFieldContentText(field, AListOptions, AStartRow, AEndRow);
}

int TGClass_Table::GetMaxFieldContentLen(const QString& AFieldName) const {
  const int field = FindFieldIndex(AFieldName);
  return field < 0 ? 0 : TableData()->GetMaxFieldContentLen(field);
}

// --- identifiers

void TGClass_Table::ChangeINVID(const QString& ANewProjectID, qint32 ANewObjectID) {
  const int field = FindFieldIndex(QStringLiteral("INVID"));
  if (field < 0) return;
  const QString object = QStringLiteral("%1").arg(ANewObjectID, 4, 10, QLatin1Char('0'));
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    // The record code and sub number follow the project id (as stored, shorter ids too) and
    // the object number.
    const QString old = r->GetValue(field);
    r->SetValue(field, ANewProjectID + object + old.mid(InvidProjectLength(old) + 4, 6));
  }
}

qint32 TGClass_Table::GetFreeID(const QString& AGroupField, const QString& AGroupValue, const QString& AIDField,
                                const TGClass_Record* AExcludeRecord, bool AUseGap) const {
  const int group = FindFieldIndex(AGroupField);
  const int idField = FindFieldIndex(AIDField);
  if (group < 0 || idField < 0) return 1;
  QSet<qint64> used;
  qint64 highest = 0;
  bool any = false;
  for (int i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* r = GetRecord(i);
    if (r == AExcludeRecord || r->GetValue(group) != AGroupValue) continue;
    QString text = r->GetValue(idField);
    if (const qsizetype dash = text.lastIndexOf(u'-'); dash >= 0) text = text.mid(dash + 1);
    bool ok = false;
    const qint32 id = text.toInt(&ok);
    if (!ok) continue;
    used.insert(id);
    highest = any ? std::max<qint64>(highest, id) : id;
    any = true;
  }
  if (!AUseGap) return any ? qint32(std::min<qint64>(highest + 1, std::numeric_limits<qint32>::max())) : 1;
  qint64 candidate = 1;
  while (used.contains(candidate)) ++candidate;
  return qint32(candidate);
}
