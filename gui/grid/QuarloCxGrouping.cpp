// The grouping of a table view: grouped columns, the data groups that follow from their
// display texts, the records of a group and the group-row menu.
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <functional>

#include "gui/grid/QuarloCxGrid.h"
#include "tables/TG_FieldDefs.h"

// Turns the group indexes of the columns into a flat list of data groups and lays the rows of both
// band views out under them. DataGroups splits the sorted, unfiltered records level by level;
// RebuildGroupRows hands that list to the data source, moves the rows into group order and hides
// what is filtered out or stands under a collapsed group. Group rows follow the records in the
// model, so group g is row RecordCount() + g. Callers name a group by its place in the list, which
// can change with the data, while the collapsed state is kept under a key made of the group texts.
void TQuarloCxTableView::SetColumnGroupIndex(const QString& AFieldName, int AGroupIndex) {
  const int c = ColumnOfFieldName(AFieldName);
  if (c < 0) return;
  if (AGroupIndex < 0) FGroupIndexes.remove(c);
  else FGroupIndexes[c] = AGroupIndex;
  RebuildGroupRows();
}

// The group indexes need not be consecutive, and columns with the same index go by column number:
// indexes 5:0, 3:1 and 2:1 give the columns 5, 2, 3. The position in this result is the level of
// the group.
QList<int> TQuarloCxTableView::GroupedColumns() const {
  QList<int> columns;
  for (auto it = FGroupIndexes.cbegin(); it != FGroupIndexes.cend(); ++it)
    if (it.value() >= 0 && it.key() < ColumnCount()) columns << it.key();
  std::stable_sort(columns.begin(), columns.end(), [this](int a, int b) {
    return FGroupIndexes.value(a) != FGroupIndexes.value(b) ? FGroupIndexes.value(a) < FGroupIndexes.value(b) : a < b;
  });
  return columns;
}

// A group stands directly before its subgroups, so a parent's index is smaller than those of its
// children. With two grouped columns and the rows A/x, B/x, A/y the list is A (parent -1), x (0),
// y (0), B (-1), x (3). RebuildGroupRows depends on this order.
QList<TQuarloCxDataGroup> TQuarloCxTableView::DataGroups() const {
  QList<TQuarloCxDataGroup> groups;
  const QList<int> grouped = GroupedColumns();
  if (!FDataSource || grouped.isEmpty()) return groups;
  // The records in their sorted order: the groups follow their first records, and the
  // records of a group keep that order.
  QList<int> rows;
  for (int r : SortedRecords())
    if (!RowFiltered(r)) rows << r;
  // Splits the rows of a parent group by the column of the next level, in the order of their
  // first rows, and descends into each new group before its next sibling.
  std::function<void(const QList<int>&, int, int)> split = [&](const QList<int>& parentRows, int level, int parent) {
    if (level >= grouped.size()) return;
    const int column = grouped[level];
    const int field = FDataSource->FieldIndexOfColumn(column);
    QStringList values;
    QList<QList<int>> members;
    for (int r : parentRows) {
      const QString text = FDataSource->GetDisplayText(FDataSource->GetRecordHandle(r), field);
      // Rows with the same text are gathered even when they are not neighbours. The comparison
      // heeds case, unlike the sorting, so "abc" and "ABC" make two groups.
      int i = int(values.indexOf(text));
      if (i < 0) {
        values << text;
        members.append(QList<int>());
        i = int(values.size()) - 1;
      }
      members[i] << r;
    }
    for (int i = 0; i < values.size(); ++i) {
      TQuarloCxDataGroup group;
      group.Level = level;
      group.Parent = parent;
      group.Column = column;
      group.Text = ColumnCaption(column) + QStringLiteral(" : ") + values[i];
      group.Rows = members[i];
      groups << group;
      split(members[i], level + 1, int(groups.size()) - 1);
    }
  };
  split(rows, 0, -1);
  return groups;
}

// Adds to the list without clearing it, and the result counts what the list held before as well. A
// parent group's Rows include the records of its subgroups, so any level can be asked for.
int TQuarloCxTableView::GetGroupRecords(int AGroupIndex, QList<TGClass_Record*>& AGroupRecords) const {
  const QList<TQuarloCxDataGroup> groups = DataGroups();
  if (AGroupIndex >= 0 && AGroupIndex < groups.size())
    for (int r : groups[AGroupIndex].Rows)
      if (TGClass_Record* record = FDataSource->GetRecordHandle(r); record && !AGroupRecords.contains(record))
        AGroupRecords << record;
  return int(AGroupRecords.size());
}

QString TQuarloCxTableView::GroupRowCaption(int AGroupIndex) const {
  const QList<TQuarloCxDataGroup> groups = DataGroups();
  QStringList texts;
  for (int g = AGroupIndex; g >= 0 && g < groups.size(); g = groups[g].Parent) texts.prepend(groups[g].Text);
  return texts.join(QLatin1Char(' '));
}

// Keeps the index and the caption for the menu action, which runs later and hands both to the
// owner. False means that there is no menu to show, and the kept values stay as they were.
bool TQuarloCxTableView::PrepareGroupRowMenu(int AGroupIndex) {
  if (!FParentGrid->GGrid_OnGroupRowCreateObjectGroup || AGroupIndex < 0 || AGroupIndex >= DataGroups().size()) return false;
  FGridGroupRowIndex = AGroupIndex;
  FGridGroupRowCaption = GroupRowCaption(AGroupIndex);
  return true;
}

// --- the group rows ------------------------------------------------------------------------------------

void TQuarloCxTableView::RebuildGroupRows() {
  // The flag stops a call that comes back here while rows are being set and moved. Each way out
  // below has to reset it, or the groups would not be laid out again.
  if (!FDataSource || FInGroupLayout) return;
  FInGroupLayout = true;
  const QList<int> grouped = GroupedColumns();
  const QList<QHeaderView*> headers = {FMainView->verticalHeader(), FFixedView->verticalHeader()};
  if (grouped.isEmpty()) {
    const bool wasShown = FGroupLayout;
    FGroupLayout = false;
    FGroupRowPasses.clear();
    FGroupKeys.clear();
    FDataSource->SetGroupRows({});
    if (wasShown) {
      // The rows go back into the table's order (a sorting orders them again afterwards).
      FRowsSorted = false;
      const int rows = FDataSource->rowCount();
      for (QHeaderView* header : headers)
        for (int p = 0; p < rows; ++p)
          if (header->logicalIndex(p) != p) header->moveSection(header->visualIndex(p), p);
      HideFilteredRows();
    }
    FInGroupLayout = false;
    return;
  }
  FGroupLayout = true;
  const int records = FDataSource->RecordCount();
  const bool filtering = FFilterActive || FParentGrid->GGrid_OnFilterRecord;
  FGroupRowPasses = QList<bool>(records, true);
  if (filtering)
    for (int r = 0; r < records; ++r) FGroupRowPasses[r] = RecordPassesFilter(FDataSource->GetRecordHandle(r));
  const QList<TQuarloCxDataGroup> groups = DataGroups();
  FDataSource->SetGroupRows(groups);
  const int rows = FDataSource->rowCount();
  // The order the rows are shown in: each group row, then its subgroups or (at the deepest
  // level) its records; the filtered records last, hidden.
  QList<int> order;
  order.reserve(rows);
  std::vector<char> shown(size_t(rows), 0);
  std::vector<char> open(size_t(groups.size()), 0);
  FGroupKeys.clear();
  const int deepest = int(grouped.size()) - 1;
  // Parents come before their children, so the key, shown and open entries of the parent are
  // already set when a child reads them.
  for (int g = 0; g < groups.size(); ++g) {
    const TQuarloCxDataGroup& group = groups[g];
    // The key joins the texts from the top level down, so the same text under two parents
    // collapses separately, and a collapsed group is found again after its index has changed.
    const QString key = group.Parent >= 0 ? FGroupKeys[group.Parent] + QChar(0x1F) + group.Text : group.Text;
    FGroupKeys << key;
    const bool visible = group.Parent < 0 || (shown[size_t(records + group.Parent)] && open[size_t(group.Parent)]);
    open[size_t(g)] = !FCollapsedGroups.contains(key);
    order << records + g;
    shown[size_t(records + g)] = visible;
    // The parents' Rows hold the same records; listing them at each level would put a record into
    // the order more than once.
    if (group.Level == deepest)
      for (int r : group.Rows) {
        order << r;
        shown[size_t(r)] = visible && open[size_t(g)];
      }
  }
  for (int r = 0; r < records; ++r)
    if (!FGroupRowPasses[r]) order << r;
  // Positions are filled from the top. The row wanted at p still stands at or behind p, so moving
  // it up leaves the finished positions before p alone.
  for (QHeaderView* header : headers)
    for (int p = 0; p < order.size() && p < rows; ++p)
      if (header->logicalIndex(p) != order[p]) header->moveSection(header->visualIndex(order[p]), p);
  for (QTableView* view : {static_cast<QTableView*>(FMainView), static_cast<QTableView*>(FFixedView)})
    for (int r = 0; r < rows; ++r)
      if (view->isRowHidden(r) != !shown[size_t(r)]) view->setRowHidden(r, !shown[size_t(r)]);
  FInGroupLayout = false;
}

bool TQuarloCxTableView::GroupExpanded(int AGroupIndex) const {
  return AGroupIndex >= 0 && AGroupIndex < FGroupKeys.size() && !FCollapsedGroups.contains(FGroupKeys[AGroupIndex]);
}

void TQuarloCxTableView::SetGroupExpanded(int AGroupIndex, bool AExpanded) {
  if (AGroupIndex < 0 || AGroupIndex >= FGroupKeys.size() || GroupExpanded(AGroupIndex) == AExpanded) return;
  if (AExpanded) FCollapsedGroups.remove(FGroupKeys[AGroupIndex]);
  else FCollapsedGroups.insert(FGroupKeys[AGroupIndex]);
  RebuildGroupRows();
}

void TQuarloCxTableView::PaintGroupRow(QPainter& APainter, const QRect& ARect, int AGroupIndex, bool AWithText,
                                       bool ASelected) const {
  if (!FDataSource || AGroupIndex < 0 || AGroupIndex >= FDataSource->GroupRowCount()) return;
  const TQuarloCxDataGroup& group = FDataSource->GroupRows()[AGroupIndex];
  APainter.save();
  APainter.fillRect(ARect, ASelected ? QColor(0xC4, 0xD4, 0xEC) : QColor(0xE4, 0xE9, 0xF0));
  APainter.setPen(QColor(0xB4, 0xBE, 0xCC));
  APainter.drawLine(ARect.bottomLeft(), ARect.bottomRight());
  if (AWithText) {
    // The expand button (a box with "-" when open, "+" when collapsed), indented by level.
    const int left = ARect.left() + 4 + group.Level * 16;
    const QRect box(left, ARect.top() + (ARect.height() - 9) / 2, 9, 9);
    APainter.fillRect(box, Qt::white);
    APainter.setPen(QColor(0x80, 0x80, 0x80));
    APainter.drawRect(box);
    APainter.setPen(Qt::black);
    const int cy = box.top() + 4;
    const int cx = box.left() + 4;
    APainter.drawLine(box.left() + 2, cy, box.right() - 2, cy);
    if (!GroupExpanded(AGroupIndex)) APainter.drawLine(cx, box.top() + 2, cx, box.bottom() - 2);
    QFont font = APainter.font();
    font.setBold(true);
    APainter.setFont(font);
    const QRect textRect(box.right() + 7, ARect.top(), ARect.right() - box.right() - 9, ARect.height());
    APainter.drawText(textRect, int(Qt::AlignLeft | Qt::AlignVCenter),
                      APainter.fontMetrics().elidedText(group.Text, Qt::ElideRight, textRect.width()));
  }
  APainter.restore();
}

// Takes and returns model rows but steps in the order shown. A row outside the range starts before
// the first or behind the last row, depending on the step: -1 with step 1 finds the first record,
// -1 with step -1 the last. The result is -1 when nothing is left in that direction.
int TQuarloCxTableView::NextDataRow(int ARow, int AStep) const {
  if (!FDataSource || AStep == 0) return -1;
  const int rows = FDataSource->rowCount();
  // Ungrouped and unsorted, the model order is the order shown, so the filter test is enough;
  // otherwise the header's visual positions count, and group rows and hidden records are passed
  // over.
  if (!FGroupLayout && !FRowsSorted) {
    const int start = ARow < 0 || ARow >= rows ? (AStep > 0 ? -1 : rows) : ARow;
    for (int r = start + AStep; r >= 0 && r < rows; r += AStep)
      if (!RowFiltered(r)) return r;
    return -1;
  }
  const QHeaderView* header = FMainView->verticalHeader();
  const int start = ARow < 0 || ARow >= rows ? (AStep > 0 ? -1 : rows) : header->visualIndex(ARow);
  for (int v = start + AStep; v >= 0 && v < rows; v += AStep) {
    const int r = header->logicalIndex(v);
    if (!FDataSource->IsGroupRow(r) && !FMainView->isRowHidden(r)) return r;
  }
  return -1;
}
