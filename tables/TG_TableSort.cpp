// Sorting the records of a table in place by one or two fields. The records are moved as
// references (the data list is emptied without freeing and refilled); the sort keys of each
// record are read once from its texts before the sort.
#include <cmath>
#include <vector>

#include "base/StoredDates.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"

namespace {

// The sort key of one record on one field, by the type letter.
struct TSortKey {
  enum TKind : quint8 { Text, Day, Number, Equal };
  TKind Kind = Equal;
  QString TextValue;
  double Value = 0;  // the day (whole days) or the number; NaN for no number
};

TSortKey::TKind KindOf(QChar Type) {
  switch (Type.unicode()) {
    case u'C':
    case u'M': return TSortKey::Text;
    case u'D': return TSortKey::Day;
    case u'N': return TSortKey::Number;
    default: return TSortKey::Equal;
  }
}

TSortKey KeyOf(const TGClass_Record* R, int Field, TSortKey::TKind Kind) {
  TSortKey key;
  key.Kind = Kind;
  switch (Kind) {
    case TSortKey::Text: key.TextValue = R->GetValue(Field); break;
    case TSortKey::Day: key.Value = std::trunc(StoredDateToDate(R->GetValue(Field))); break;
    case TSortKey::Number: key.Value = R->GetValueReal(Field); break;
    case TSortKey::Equal: break;
  }
  return key;
}

// Equal within the default relative tolerance of the run-time library.
bool SameNumber(double A, double B) {
  const double epsilon = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
  return std::fabs(A - B) <= epsilon;
}

int CompareKeys(const TSortKey& A, const TSortKey& B) {
  switch (A.Kind) {
    case TSortKey::Text: {
      const int c = A.TextValue.compare(B.TextValue, Qt::CaseSensitive);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case TSortKey::Day: return A.Value < B.Value ? -1 : (A.Value > B.Value ? 1 : 0);
    case TSortKey::Number: {
      const bool na = std::isnan(A.Value), nb = std::isnan(B.Value);
      if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
      if (SameNumber(A.Value, B.Value)) return 0;
      return A.Value < B.Value ? -1 : 1;
    }
    case TSortKey::Equal: return 0;
  }
  return 0;
}

int CompareSortIDs(const TGClass_Record* A, const TGClass_Record* B) {
  return A->SortID < B->SortID ? -1 : (A->SortID > B->SortID ? 1 : 0);
}

struct TSortItem {
  TGClass_Record* Record;
  TSortKey Key1;
  TSortKey Key2;
};

// The in-place quicksort (middle pivot, tracked by index): it stays inside the list for
// any comparison that answers 0 for an item compared with itself.
template <class Compare>
void QuickSort(std::vector<TSortItem>& List, qsizetype L, qsizetype R, const Compare& Cmp) {
  while (L < R) {
    qsizetype i = L, j = R, p = L + (R - L) / 2;
    do {
      while (Cmp(List[size_t(i)], List[size_t(p)]) < 0) ++i;
      while (Cmp(List[size_t(j)], List[size_t(p)]) > 0) --j;
      if (i <= j) {
        if (i != j) std::swap(List[size_t(i)], List[size_t(j)]);
        if (p == i) p = j;
        else if (p == j) p = i;
        ++i;
        --j;
      }
    } while (i <= j);
    // The smaller part first by recursion, the larger in the loop: the depth stays small.
    if (j - L < R - i) {
      if (L < j) QuickSort(List, L, j, Cmp);
      L = i;
    } else {
      if (i < R) QuickSort(List, i, R, Cmp);
      R = j;
    }
  }
}

int FieldThenSortID(const TSortKey& A, const TSortKey& B, const TGClass_Record* RA, const TGClass_Record* RB) {
  const int c = CompareKeys(A, B);
  return c != 0 ? c : CompareSortIDs(RA, RB);
}

std::vector<TSortItem> ItemsOf(const QList<TGClass_Record*>& Records, int Field1, QChar Type1, int Field2,
                               QChar Type2) {
  std::vector<TSortItem> items;
  items.reserve(size_t(Records.size()));
  const TSortKey::TKind k1 = KindOf(Type1), k2 = KindOf(Type2);
  for (TGClass_Record* r : Records)
    items.push_back({r, KeyOf(r, Field1, k1), Field2 >= 0 ? KeyOf(r, Field2, k2) : TSortKey()});
  return items;
}

}  // namespace

int CompareRecordsByField(const TGClass_Record* A, const TGClass_Record* B, int FieldIndex, QChar FieldType) {
  const TSortKey::TKind kind = KindOf(FieldType);
  return FieldThenSortID(KeyOf(A, FieldIndex, kind), KeyOf(B, FieldIndex, kind), A, B);
}

void TSortTableData::SortUp() {
  std::vector<TSortItem> items = ItemsOf(FItems, SortFieldNr, SortFieldType, -1, QChar());
  if (items.size() > 1)
    QuickSort(items, 0, qsizetype(items.size()) - 1, [](const TSortItem& A, const TSortItem& B) {
      return FieldThenSortID(A.Key1, B.Key1, A.Record, B.Record);
    });
  for (size_t i = 0; i < items.size(); ++i) FItems[qsizetype(i)] = items[i].Record;
}

void TSortTableData2::SortUp() {
  std::vector<TSortItem> items = ItemsOf(FItems, SortFieldNr1, SortFieldType1, SortFieldNr2, SortFieldType2);
  const bool second = SortFieldNr2 != -1;
  const bool up2 = SortField2SortUp;
  if (items.size() > 1)
    QuickSort(items, 0, qsizetype(items.size()) - 1, [second, up2](const TSortItem& A, const TSortItem& B) {
      const int c = FieldThenSortID(A.Key1, B.Key1, A.Record, B.Record);
      if (c != 0 || !second) return c;
      const int c2 = FieldThenSortID(A.Key2, B.Key2, A.Record, B.Record);
      return up2 ? c2 : -c2;
    });
  for (size_t i = 0; i < items.size(); ++i) FItems[qsizetype(i)] = items[i].Record;
}

namespace {
QChar TypeLetter(const TGClass_FieldDefs* Fields, int Index) {
  const TGClass_FieldDef* f = Fields ? Fields->Field(Index) : nullptr;
  const QString type = f ? f->Field_Type() : QString();
  return type.isEmpty() ? QChar() : type.at(0);
}

// Empties the data without freeing and appends the records back in the given order.
void Refill(TGClass_TableData* Data, const QList<TGClass_Record*>& Order, bool Reverse) {
  Data->DeleteAll();
  const qsizetype n = Order.size();
  for (qsizetype i = 0; i < n; ++i) Data->Insert(Order[Reverse ? n - 1 - i : i]);
}
}  // namespace

void TGClass_Table::SortBySingleField(int AFieldIndex, QChar AFldType) {
  TGClass_TableData* data = TableData();
  if (data->RecordCount() == 0) return;
  TSortTableData sort;
  sort.SortFieldNr = AFieldIndex;
  sort.SortFieldType = AFldType;
  for (int i = 0; i < data->RecordCount(); ++i) sort.Add(data->Record(i));
  sort.SortUp();
  Refill(data, sort.List(), false);
  for (int i = 0; i < data->RecordCount(); ++i) data->Record(i)->SortID = i + 1;
}

void TGClass_Table::SortByField(int AFieldNr1, int AFieldNr2, bool ADownSort1, bool ADownSort2) {
  TGClass_TableData* data = TableData();
  if (data->RecordCount() == 0) return;
  const TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  if (AFieldNr1 < 0 || !fields || AFieldNr1 >= fields->Count()) return;
  TSortTableData2 sort;
  sort.SortFieldNr1 = AFieldNr1;
  sort.SortFieldType1 = TypeLetter(fields, AFieldNr1);
  sort.SortFieldNr2 = AFieldNr2;
  if (AFieldNr2 != -1) {
    sort.SortFieldType2 = TypeLetter(fields, AFieldNr2);
    sort.SortField2SortUp = !ADownSort2;
  }
  for (int i = 0; i < data->RecordCount(); ++i) sort.Add(data->Record(i));
  sort.SortUp();
  Refill(data, sort.List(), ADownSort1);
}
