// The grouping of a table view: grouped columns, the data groups that follow from their
// display texts, the records of a group and the group-row menu.
#include <QMenu>
#include <algorithm>
#include <functional>

#include "gui/grid/QuarloCxGrid.h"
#include "tables/TG_FieldDefs.h"

void TQuarloCxTableView::SetColumnGroupIndex(const QString& AFieldName, int AGroupIndex) {
  const int c = ColumnOfFieldName(AFieldName);
  if (c < 0) return;
  if (AGroupIndex < 0) FGroupIndexes.remove(c);
  else FGroupIndexes[c] = AGroupIndex;
}

QList<int> TQuarloCxTableView::GroupedColumns() const {
  QList<int> columns;
  for (auto it = FGroupIndexes.cbegin(); it != FGroupIndexes.cend(); ++it)
    if (it.value() >= 0 && it.key() < ColumnCount()) columns << it.key();
  std::stable_sort(columns.begin(), columns.end(), [this](int a, int b) {
    return FGroupIndexes.value(a) != FGroupIndexes.value(b) ? FGroupIndexes.value(a) < FGroupIndexes.value(b) : a < b;
  });
  return columns;
}

QList<TQuarloCxDataGroup> TQuarloCxTableView::DataGroups() const {
  QList<TQuarloCxDataGroup> groups;
  const QList<int> grouped = GroupedColumns();
  if (!FDataSource || grouped.isEmpty()) return groups;
  QList<int> rows;
  for (int r = 0; r < FDataSource->rowCount(); ++r)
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

bool TQuarloCxTableView::PrepareGroupRowMenu(int AGroupIndex) {
  if (!FParentGrid->GGrid_OnGroupRowCreateObjectGroup || AGroupIndex < 0 || AGroupIndex >= DataGroups().size()) return false;
  FGridGroupRowIndex = AGroupIndex;
  FGridGroupRowCaption = GroupRowCaption(AGroupIndex);
  return true;
}
