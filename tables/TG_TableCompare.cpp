// Comparison lists and identifier checks of tables: a record classified by the lists of a
// group, the exceedances of a record's values, and the records whose global identifiers meet
// between two tables.
#include <cmath>

#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "tables/TG_CompList.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_GUIDCopy.h"
#include "tables/TG_Table.h"

namespace {
// Returned in place of a list name when a value cannot be brought to the unit of a limit, so
// callers of the classification must tell this text apart from real list names.
const QString kUnitError = QStringLiteral("Unit Error");
}

// Finds the highest list whose limit a value of the record exceeds and returns the name of the
// next one, the first list the record still fits into. The lists must be ordered from the lowest
// limits to the highest. With limits 10, 50 and 100 for one field, a value of 60 passes the first
// two and gives the name of the third; 200 passes all three and gives that name with a leading
// ">". An empty result means that no positive value had an entry in the lists compared.
QString TGClass_Table::LISTCOMPARE_ClassificateRecord(const TGClass_CompListGroup* ACompListGroup,
                                                      const TGClass_Record* ARecord) const {
  if (!ACompListGroup || !ARecord) return {};
  const TGClass_CompLists* lists = ACompListGroup->CompLists();
  const int n = lists->Count();
  if (n == 0) return {};
  const TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  int level = -1;
  bool met = false;
  TRecordValueEnumerator values(ARecord);
  // The level is shared by all values and only rises, so once the last list is exceeded no further
  // value can change the result and the loop ends.
  while (values.MoveNext() && level < n - 1) {
    const TReadGRecValue item = values.Current();
    bool valid = false;
    const double v = TextToFloatValid(item.Value, valid);
    const TGClass_FieldDef* field = fields->Field(item.FieldIndex);
    // Written as a negated comparison so that NaN is skipped along with zero and negative numbers.
    if (!valid || !(v > 0) || !field) continue;
    // Starts above the level already reached, because lower lists cannot raise it. A list without
    // an entry for the field is passed over, not taken as a limit that holds.
    for (int li = level + 1; li < n; ++li) {
      const TGClass_CompListField* entry = lists->List(li)->FIELD_Get(field->Field_Name());
      if (!entry) continue;
      met = true;
      double compare = 0;
      // One failed conversion ends the whole classification, whatever level earlier values had
      // reached.
      if (!ACompListGroup->LISTCOMPARE_TryGetRecordCompareValue(v, field, entry, compare)) return kUnitError;
      // A value equal to the limit still fits the list. The break relies on rising limits: if this
      // one holds, the higher ones are taken to hold too.
      if (!(compare > entry->Value())) break;
      level = li;
    }
  }
  if (!met) return {};
  if (level == n - 1) return u'>' + lists->List(level)->ShortOrName();
  return lists->List(level + 1)->ShortOrName();
}

bool TGClass_Table::LISTCOMPARE_CalculateField(const TGClass_CompListGroup* ACompListGroup,
                                               const TGClass_Record* ARecord, const TGClass_FieldDef* AField,
                                               int AFieldIndex, const TGClass_CompListField* CompListField,
                                               TGClass_Record* CompareResult) const {
  // Returns true only for a real exceedance; missing arguments, an empty or non-numeric value and
  // a failed unit conversion all give false. The result record is written only on success.
  if (!ACompListGroup || !ARecord || !AField || !CompListField) return false;
  const QString text = ARecord->GetValue(AFieldIndex);
  if (text.isEmpty()) return false;
  bool valid = false;
  const double v = TextToFloatValid(text, valid);
  if (!valid) return false;
  double compare = 0;
  if (!ACompListGroup->LISTCOMPARE_TryGetRecordCompareValue(v, AField, CompListField, compare)) return false;
  const double limit = CompListField->Value();
  // The test for a positive limit also protects the two divisions by it further down.
  if (!(limit > 0 && compare > limit)) return false;
  if (CompareResult) {
    // Values are stored by position, so the result table must have its columns in this order. For
    // a limit of 30 and a compared value of 40, column 5 gets the ratio 1.3333 and column 6 the
    // excess of 33.33 percent.
    CompareResult->SetValue(0, AField->Field_Name());
    CompareResult->SetValue(1, AField->Field_Long());
    CompareResult->SetValue(2, FloatToStrGeneralDot(limit));
    CompareResult->SetValue(3, CompListField->FieldUnitSymbol());
    CompareResult->SetValue(4, FloatToStrGeneralDot(compare));
    CompareResult->SetValue(5, FloatToStrGeneralDot(RoundTo(compare / limit, -4)));
    CompareResult->SetValue(6, FloatToStrGeneralDot(RoundTo((compare - limit) * 100 / limit, -2)));
    // Here the record ID holds the index of the field in the compared record, which leads from a
    // result row back to its column.
    CompareResult->RecordID = AFieldIndex;
  }
  return true;
}

bool TGClass_Table::LISTCOMPARE_CalculateField(const TGClass_CompListGroup* ACompListGroup,
                                               const TGClass_Record* ARecord, const TGClass_FieldDef* AField,
                                               int AFieldIndex, const TGClass_CompListField* CompListField) const {
  return LISTCOMPARE_CalculateField(ACompListGroup, ARecord, AField, AFieldIndex, CompListField, nullptr);
}

void TGClass_Table::LISTCOMPARE_CalculateRecord(const TGClass_CompListGroup* ACompListGroup,
                                                const TGClass_CompList* ACompList, const TGClass_Record* ARecord,
                                                const TGClass_FieldDefs* ARecordFieldDefs,
                                                const QStringList& ACalculateFields) {
  // Called on the table that collects the results: it gains one row for each named field that
  // exceeds its limit in the given list. Names unknown to the list or to the record's fields are
  // skipped.
  if (!ACompList || !ARecordFieldDefs) return;
  for (const QString& name : ACalculateFields) {
    const TGClass_CompListField* entry = ACompList->FIELD_Get(name);
    int index = -1;
    const TGClass_FieldDef* field = ARecordFieldDefs->FindFieldDef(name, index);
    if (!entry || !field) continue;
    // The row is appended first so that the calculation can fill it in place. Without an
    // exceedance it is removed again, and as the newest row it is the last one.
    TGClass_Record* result = AppendRecord();
    if (!LISTCOMPARE_CalculateField(ACompListGroup, ARecord, field, index, entry, result))
      DeleteRecord(RecordCount() - 1);
  }
}

// Returns true when no identifier occurs in both tables, and also when there is no source table or
// no name column common to both, as nothing is compared then. Matches are appended to ADiffs if it
// is given.
bool TGClass_Table::QuarloGUIDSOK(const TGClass_Table* ASourceTable, TGClass_CopyGUIDsDiffs* ADiffs) const {
  if (!ASourceTable) return true;
  const auto both = [&](const QString& AName) {
    return FindFieldIndex(AName) >= 0 && ASourceTable->FindFieldIndex(AName) >= 0;
  };
  QString nameField;
  quint8 typeObject = 0;
  if (both(QStringLiteral("LONGNAME"))) {
    nameField = QStringLiteral("LONGNAME");
    typeObject = 1;
  } else if (both(QStringLiteral("PRJ_NAME"))) {
    nameField = QStringLiteral("PRJ_NAME");
  } else {
    return true;
  }
  const QString guidField = QStringLiteral("QUARLOGUID");
  const int ownGuid = FindFieldIndex(guidField), ownName = FindFieldIndex(nameField);
  const int srcGuid = ASourceTable->FindFieldIndex(guidField), srcName = ASourceTable->FindFieldIndex(nameField);
  auto diffs = TGClass_CopyGUIDsDiffs::CreateRoot();
  for (int r = 0; r < RecordCount(); ++r) {
    const QString guid = GetRecord(r)->GetValue(ownGuid);
    // Rows without an identifier are left out on both sides; otherwise empty ones would count as a
    // match.
    if (guid.isEmpty()) continue;
    TGClass_CopyGUIDsDiff* d = diffs->AddDiff();
    d->SetGUID(guid);
    d->SetDestName(GetRecord(r)->GetValue(ownName));
    d->SetTypeObject(typeObject);
  }
  for (int r = 0; r < ASourceTable->RecordCount(); ++r) {
    const QString guid = ASourceTable->GetRecord(r)->GetValue(srcGuid);
    if (guid.isEmpty()) continue;
    if (TGClass_CopyGUIDsDiff* d = diffs->FindGUID(guid)) {
      // If an identifier repeats in the source table, the name from its last row stays, and the
      // entry still counts once.
      d->SetSourceName(ASourceTable->GetRecord(r)->GetValue(srcName));
      d->IsEqualGUID = true;
    }
  }
  int marked = 0;
  for (int i = 0; i < diffs->Count(); ++i) {
    const TGClass_CopyGUIDsDiff* d = diffs->Diff(i);
    if (!d->IsEqualGUID) continue;
    ++marked;
    // The count goes on without a list to fill, since the return value depends on it.
    if (!ADiffs) continue;
    TGClass_CopyGUIDsDiff* copy = ADiffs->AddDiff();
    copy->SetTypeObject(d->TypeObject());
    copy->SetGUID(d->GUID());
    copy->SetSourceName(d->SourceName());
    copy->SetDestName(d->DestName());
    copy->IsEqualGUID = true;
  }
  return marked == 0;
}
