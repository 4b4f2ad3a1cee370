// The sorting of a table view: the sorted columns in their sort order, the records in the
// order those columns give, the rows shown in that order and the header click that sorts.
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

#include "gui/grid/QuarloCxGrid.h"

namespace {

// One record's key in one sorted column: a number for numeric, date and time columns, else
// the display text (compared without regard to case); an empty value comes first.
struct TSortKey {
  bool Empty = true;
  bool Numeric = false;
  double Number = 0;
  QString Text;
};

int CompareKeys(const TSortKey& A, const TSortKey& B) {
  if (A.Empty || B.Empty) return A.Empty == B.Empty ? 0 : (A.Empty ? -1 : 1);
  if (A.Numeric && B.Numeric) return A.Number < B.Number ? -1 : (A.Number > B.Number ? 1 : 0);
  return A.Text.compare(B.Text, Qt::CaseInsensitive);
}

bool NumericType(TVAL_VType AType) {
  return AType == VRangeV || AType == VRealV || AType == VPxDate || AType == VPxDateTime || AType == VPxTime;
}

}  // namespace

bool TQuarloCxHeaderPressWatch::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::MouseButtonPress) Modifiers = static_cast<QMouseEvent*>(AEvent)->modifiers();
  return QObject::eventFilter(AWatched, AEvent);
}

QList<int> TQuarloCxTableView::SortedColumns() const {
  QList<int> columns;
  for (auto it = FSortOrders.cbegin(); it != FSortOrders.cend(); ++it)
    if (it.value() != gcx_soNone && it.key() >= 0 && it.key() < ColumnCount()) columns << it.key();
  std::stable_sort(columns.begin(), columns.end(), [this](int a, int b) {
    const int ia = FSortIndexes.value(a, 0), ib = FSortIndexes.value(b, 0);
    return ia != ib ? ia < ib : a < b;
  });
  return columns;
}

void TQuarloCxTableView::SetColumnSorting(const QString& AFieldName, TQuarloCxSortOrder AOrder) {
  SetColumnSortingAt(ColumnOfFieldName(AFieldName), AOrder, true);
}

void TQuarloCxTableView::SetColumnSortingAt(int AColumn, TQuarloCxSortOrder AOrder, bool AFirst) {
  if (AColumn < 0 || AColumn >= ColumnCount()) return;
  QList<int> columns = SortedColumns();
  columns.removeAll(AColumn);
  if (AOrder != gcx_soNone) {
    if (AFirst) columns.prepend(AColumn);
    else columns.append(AColumn);
  }
  FSortOrders.remove(AColumn);
  FSortIndexes.remove(AColumn);
  if (AOrder != gcx_soNone) FSortOrders[AColumn] = AOrder;
  for (int i = 0; i < columns.size(); ++i) FSortIndexes[columns[i]] = i;
  for (int c = 0; c < ColumnCount(); ++c)
    if (!columns.contains(c)) FSortIndexes.remove(c);
  SortingChanged();
}

void TQuarloCxTableView::ClearSorting() {
  FSortOrders.clear();
  FSortIndexes.clear();
}

void TQuarloCxTableView::HeaderClicked(int AColumn, Qt::KeyboardModifiers AModifiers) {
  if (!FDataSource || AColumn < 0 || AColumn >= ColumnCount()) return;
  const Qt::KeyboardModifiers mods = AModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const TQuarloCxSortOrder now = ColumnSortOrder(AColumn);
  // Ctrl takes the column out of the sorting; Shift adds it behind the sorted columns (or
  // turns its order); a plain click sorts by this column alone, ascending first.
  if (mods == Qt::ControlModifier) {
    SetColumnSortingAt(AColumn, gcx_soNone, false);
    return;
  }
  const TQuarloCxSortOrder next = now == gcx_soAscending ? gcx_soDescending : gcx_soAscending;
  if (mods == Qt::ShiftModifier) {
    if (now != gcx_soNone) {
      FSortOrders[AColumn] = next;
      SortingChanged();
    } else {
      SetColumnSortingAt(AColumn, next, false);
    }
    return;
  }
  FSortOrders.clear();
  FSortIndexes.clear();
  SetColumnSortingAt(AColumn, next, true);
}

QList<int> TQuarloCxTableView::SortedRecords() const {
  QList<int> records;
  if (!FDataSource) return records;
  const int count = FDataSource->RecordCount();
  records.reserve(count);
  for (int r = 0; r < count; ++r) records << r;
  const QList<int> columns = SortedColumns();
  if (columns.isEmpty()) return records;
  // The keys are read once per record and column.
  std::vector<std::vector<TSortKey>> keys(size_t(count), std::vector<TSortKey>(size_t(columns.size())));
  for (int r = 0; r < count; ++r) {
    TGClass_Record* record = FDataSource->GetRecordHandle(r);
    for (int k = 0; k < columns.size(); ++k) {
      const int field = FDataSource->FieldIndexOfColumn(columns[k]);
      TSortKey& key = keys[size_t(r)][size_t(k)];
      const QVariant value = FDataSource->GetValue(record, field);
      if (!value.isValid() || value.isNull()) continue;
      key.Empty = false;
      key.Numeric = NumericType(FDataSource->FieldVType(field));
      if (key.Numeric) key.Number = value.toDouble();
      else key.Text = FDataSource->GetDisplayText(record, field);
    }
  }
  std::stable_sort(records.begin(), records.end(), [&](int a, int b) {
    for (int k = 0; k < columns.size(); ++k) {
      const int c = CompareKeys(keys[size_t(a)][size_t(k)], keys[size_t(b)][size_t(k)]);
      if (c != 0) return ColumnSortOrder(columns[k]) == gcx_soDescending ? c > 0 : c < 0;
    }
    return false;
  });
  return records;
}

void TQuarloCxTableView::ApplyRowOrder() {
  if (!FDataSource || FGroupLayout) return;
  const QList<int> order = SortedRecords();
  FRowsSorted = !SortedColumns().isEmpty();
  for (QHeaderView* header : {FMainView->verticalHeader(), FFixedView->verticalHeader()})
    for (int p = 0; p < order.size() && p < header->count(); ++p)
      if (header->logicalIndex(p) != order[p]) header->moveSection(header->visualIndex(order[p]), p);
  ShowSortIndicator();
}

void TQuarloCxTableView::ShowSortIndicator() {
  const QList<int> columns = SortedColumns();
  for (TQuarloCxBandView* view : {FFixedView, FMainView}) {
    QHeaderView* header = view->horizontalHeader();
    const bool here = !columns.isEmpty() && ViewOfColumn(columns.first()) == view;
    header->setSortIndicatorShown(here);
    if (here) {
      header->setSortIndicator(columns.first(), ColumnSortOrder(columns.first()) == gcx_soDescending ? Qt::DescendingOrder
                                                                                                      : Qt::AscendingOrder);
      // The indicator takes room beside the caption: the sorted column keeps its caption whole.
      if (header->sectionSize(columns.first()) < header->sectionSizeHint(columns.first()))
        header->resizeSection(columns.first(), header->sectionSizeHint(columns.first()));
    }
  }
}

void TQuarloCxTableView::SortingChanged() {
  if (FInBuildColumns) return;
  TGClass_Record* focused = FocusedQuarloRecord();
  const int column = FocusedColumn();
  ApplyFilter();
  // The focused record stays focused where it now stands.
  if (focused) SetCurrent(FDataSource->IndexOfRecord(focused), column < 0 ? 0 : column);
}
