// The group rows of the data grid: their place above their records, opening and closing a
// group, the cursor keys and navigation passing them by, the selection and the group-row
// menu, the filter and new records, and the picture of a grouped grid.
#include <QMenu>

#include "GridTestSupport.h"

namespace {

// Group numbers used in these tests follow the tree from top to bottom: 0 is B1, 1 and 2 are its
// Sand and Kies, 3 is B2 with 4 below it, 5 is B3 with 6 below it. Changing the five records or
// their order shifts these numbers and the expected lists.
class GridGroupsTest : public GridTest {
 protected:
  // B1 Sand, B2 Kies, B1 Kies, B1 Sand, B3 Ton, grouped by object, then by name.
  void MakeGroupedGrid() {
    for (const auto& [invid, name] : std::vector<std::pair<const char*, const char*>>{
             {"B1", "Sand"}, {"B2", "Kies"}, {"B1", "Kies"}, {"B1", "Sand"}, {"B3", "Ton"}})
      AddRecord(QString::fromLatin1(invid), QString::fromLatin1(name));
    MakeGrid();
    // Index 0 is the outer level and 1 the inner one; -1 takes a column out of the grouping again.
    View()->SetColumnGroupIndex(QStringLiteral("INVID"), 0);
    View()->SetColumnGroupIndex(QStringLiteral("NAME"), 1);
    QApplication::processEvents();
  }
  // The rows as the main band shows them, top down: a group row by its text, a record row
  // as "r<record index>".
  QStringList ShownRows(TQuarloCxBandView* ABand = nullptr) const {
    TQuarloCxBandView* band = ABand ? ABand : View()->MainView();
    const QHeaderView* header = band->verticalHeader();
    QStringList rows;
    // The model keeps the records first and the group rows behind them, so v counts places on the
    // screen and the header turns each into a model row. Walking the model rows directly would
    // list r0 to r4 first and then the groups.
    for (int v = 0; v < Source()->rowCount(); ++v) {
      const int r = header->logicalIndex(v);
      // Rows of closed groups and filtered rows are still in the model, merely hidden, so
      // rowCount() alone doesn't tell what is shown.
      if (band->isRowHidden(r)) continue;
      const int g = Source()->GroupOfRow(r);
      rows << (g >= 0 ? Source()->GroupRows()[g].Text : QStringLiteral("r%1").arg(r));
    }
    return rows;
  }
  // The result depends on the current record count: with five records group 0 is row 5, with six
  // it is row 6. Work it out anew after adding or removing a record.
  int GroupRow(int AGroup) const { return Source()->RecordCount() + AGroup; }
  void ClickRow(int ARow, Qt::MouseButton AButton = Qt::LeftButton) {
    TQuarloCxBandView* band = View()->MainView();
    // A hidden row has no usable rectangle, so the row to click must be showing at the time.
    const QPoint point = band->visualRect(Source()->index(ARow, 1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), band->viewport()->mapToGlobal(QPointF(point)), AButton,
                      AButton, Qt::NoModifier);
    // sendEvent returns after the event is handled, so a test can check the outcome right after
    // ClickRow without running the event loop.
    QApplication::sendEvent(band->viewport(), &press);
    // At a release the button is already up, hence NoButton for the buttons still held.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), band->viewport()->mapToGlobal(QPointF(point)),
                        AButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(band->viewport(), &release);
  }
};

// Groups stand in the order of their first record, not by alphabet: under B1, Sand comes before
// Kies because r0 comes before r2. Kies appears twice, since an inner group belongs to its outer
// group.
const QStringList AllGroupedRows = {"Object : B1", "Name : Sand", "r0", "r3", "Name : Kies", "r2", "Object : B2",
                                    "Name : Kies", "r1", "Object : B3", "Name : Ton", "r4"};

}  // namespace

TEST_F(GridGroupsTest, GroupRowsStandAboveTheirRecordsInTreeOrderAndGoWithTheLastGroupedColumn) {
  for (const auto& [invid, name] : std::vector<std::pair<const char*, const char*>>{
           {"B1", "Sand"}, {"B2", "Kies"}, {"B1", "Kies"}, {"B1", "Sand"}, {"B3", "Ton"}})
    AddRecord(QString::fromLatin1(invid), QString::fromLatin1(name));
  MakeGrid();
  EXPECT_EQ(Source()->rowCount(), 5) << "no group rows without grouped columns";
  EXPECT_FALSE(View()->GroupRowsShown());
  View()->SetColumnGroupIndex(QStringLiteral("INVID"), 0);
  View()->SetColumnGroupIndex(QStringLiteral("NAME"), 1);
  // Seven group rows: three objects, and four names counted within their object (two in B1, one
  // each in B2 and B3).
  EXPECT_EQ(Source()->rowCount(), 5 + 7);
  EXPECT_EQ(ShownRows(), AllGroupedRows);
  EXPECT_EQ(ShownRows(View()->FixedView()), AllGroupedRows) << "both bands show the rows in one order";
  // A group row holds no record: no value and no edit, even in data-edit mode; it can be selected.
  const QModelIndex group = Source()->index(GroupRow(0), 1);
  EXPECT_EQ(Source()->GetRecordHandle(GroupRow(0)), nullptr);
  Grid->BeginDataEdit();
  EXPECT_FALSE(Source()->flags(group) & Qt::ItemIsEditable);
  EXPECT_TRUE(Source()->flags(group) & Qt::ItemIsSelectable);
  Grid->EndDataEdit();
  EXPECT_FALSE(Source()->setData(group, QStringLiteral("X"), Qt::EditRole));
  EXPECT_EQ(Source()->data(Source()->index(GroupRow(0), 0), Qt::DisplayRole).toString(), QStringLiteral("Object : B1"));
  // Ungrouping the last column brings the rows back into the table's order.
  View()->SetColumnGroupIndex(QStringLiteral("NAME"), -1);
  EXPECT_EQ(ShownRows(), QStringList({"Object : B1", "r0", "r2", "r3", "Object : B2", "r1", "Object : B3", "r4"}));
  View()->SetColumnGroupIndex(QStringLiteral("INVID"), -1);
  EXPECT_EQ(Source()->rowCount(), 5);
  EXPECT_EQ(ShownRows(), QStringList({"r0", "r1", "r2", "r3", "r4"}));
  EXPECT_FALSE(View()->GroupRowsShown());
}

TEST_F(GridGroupsTest, AClickOnAGroupRowClosesAndOpensItAndTheStateOutlivesARebuild) {
  MakeGroupedGrid();
  // Record 1 lies in B2, outside the group closed next, so its row stays visible and the focus has
  // no reason to move.
  View()->SetFocusedQuarloRecordIndex(1);
  ClickRow(GroupRow(0));
  EXPECT_FALSE(View()->GroupExpanded(0));
  EXPECT_TRUE(View()->GroupExpanded(3));
  // Closing the outer group hides its inner group rows too, not just its records.
  EXPECT_EQ(ShownRows(), QStringList({"Object : B1", "Object : B2", "Name : Kies", "r1", "Object : B3", "Name : Ton", "r4"}));
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 1) << "a click on a group row leaves the focus on its record";
  // A closed inner group stays closed while its outer group is closed and opened.
  ClickRow(GroupRow(0));
  View()->SetGroupExpanded(1, false);
  // The closed Sand group keeps its own row; only r0 and r3 disappear.
  EXPECT_EQ(ShownRows().mid(0, 4), QStringList({"Object : B1", "Name : Sand", "Name : Kies", "r2"}));
  View()->SetFilter(QStringLiteral("NAME"), foNotEqual, QStringLiteral("Ton"), QStringLiteral("Ton"));
  EXPECT_FALSE(View()->GroupExpanded(1)) << "a rebuild by the filter keeps the closed group";
  // With r4 filtered out, B3 and its Ton group have no record left and lose their rows as well.
  EXPECT_EQ(ShownRows(), QStringList({"Object : B1", "Name : Sand", "Name : Kies", "r2", "Object : B2", "Name : Kies", "r1"}));
  EXPECT_TRUE(View()->RowFiltered(4));
  EXPECT_FALSE(View()->RowFiltered(0)) << "a record in a closed group is not filtered";
  QList<TGClass_Record*> filtered;
  // r0 to r3 count, although r0 and r3 are hidden in the closed Sand group; only r4 fails the
  // filter.
  EXPECT_EQ(View()->GetFilteredRecords(filtered), 4);
}

TEST_F(GridGroupsTest, CursorKeysAndNavigationMoveOverTheDataRowsInTheShownOrder) {
  MakeGroupedGrid();
  // The shown order of the records is 0, 3, 2, 1, 4, and each step below follows it rather than
  // the record index.
  View()->SetFocusedQuarloRecordIndex(3);
  View()->MainView()->setFocus();
  KeyClick(View()->MainView(), Qt::Key_Down);
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 2) << "down from the last Sand record passes the Kies group row";
  KeyClick(View()->MainView(), Qt::Key_Down);
  // This step passes two group rows at once, B2 and its Kies.
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 1);
  KeyClick(View()->MainView(), Qt::Key_Up);
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 2);
  KeyClick(View()->MainView(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 4);
  KeyClick(View()->MainView(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 0);
  Grid->GotoLast();
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 4);
  Grid->GotoPrev();
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 1);
  Grid->GotoFirst();
  Grid->GotoNext();
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 3);
  // A closed group's records are passed as well.
  View()->SetGroupExpanded(3, false);
  Grid->GotoNext();
  Grid->GotoNext();
  // From r3 the first step reaches r2, and the second skips r1 in the closed B2 and lands on r4.
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 4);
  KeyClick(View()->MainView(), Qt::Key_PageUp);
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 0) << "a page up ends on the first data row, not on its group row";
  View()->SetFocusedQuarloRecordIndex(GroupRow(0));
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 0) << "a group row takes no focus";
}

TEST_F(GridGroupsTest, SelectionHoldsRecordsOnlyAndTheRightButtonOpensTheGroupRowMenu) {
  MakeGroupedGrid();
  View()->SetMultiSelect(true);
  View()->MainView()->selectAll();
  QList<TGClass_Record*> selected;
  // selectAll also takes in the seven group rows, yet each record is returned once.
  EXPECT_EQ(View()->GetSelectedRecords(selected), 5);
  // A selected group row gives its group's records; one of them selected as well counts once.
  QItemSelectionModel* selection = View()->MainView()->selectionModel();
  const auto selectRow = [&](int ARow) {
    selection->select(Source()->index(ARow, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };
  selection->clearSelection();
  selectRow(GroupRow(2));
  selectRow(2);
  selected.clear();
  EXPECT_EQ(View()->GetSelectedRecords(selected), 1);
  EXPECT_EQ(selected, QList<TGClass_Record*>({Table->GetRecord(2)}));
  selection->clearSelection();
  selectRow(GroupRow(0));
  selectRow(4);
  selected.clear();
  // Group 0 is an outer group and gives the records of both its inner groups, 0, 2 and 3; r4 is
  // the fourth.
  EXPECT_EQ(View()->GetSelectedRecords(selected), 4);
  // The record selected by itself comes first, then the group's records in table order, 0, 2, 3,
  // not in the shown order 0, 3, 2.
  EXPECT_EQ(selected, QList<TGClass_Record*>({Table->GetRecord(4), Table->GetRecord(0), Table->GetRecord(2), Table->GetRecord(3)}));
  ClickRow(GroupRow(2), Qt::RightButton);
  EXPECT_FALSE(View()->GroupRowMenu()->isVisible()) << "no menu without the event";
  QString caption;
  Grid->GGrid_OnGroupRowCreateObjectGroup = [&](TQuarloCxTableView*, TGClass_Table*, int, const QString& ACaption) {
    caption = ACaption;
  };
  ClickRow(GroupRow(2), Qt::RightButton);
  // The menu has to open without blocking: a modal exec() would keep ClickRow from returning here.
  EXPECT_TRUE(View()->GroupRowMenu()->isVisible());
  EXPECT_EQ(View()->GridGroupRowIndex(), 2);
  EXPECT_TRUE(View()->GroupExpanded(2)) << "the right button does not close the group";
  View()->GroupRowMenu()->hide();
  // The action runs after the menu is hidden, so the clicked group must still be remembered then.
  // Its caption joins the outer and the inner group text.
  View()->GroupRowMenu()->actions().first()->trigger();
  EXPECT_EQ(caption, QStringLiteral("Object : B1 Name : Kies"));
}

TEST_F(GridGroupsTest, NewDeletedAndPostedRecordsRebuildTheGroups) {
  MakeGroupedGrid();
  Grid->BeginDataEdit();
  Grid->AppendRecord();
  QApplication::processEvents();
  ASSERT_EQ(Source()->RecordCount(), 6);
  // The first twelve rows are the old tree. The new record takes model row 5, which was group 0's
  // row until now.
  EXPECT_EQ(ShownRows().mid(12), QStringList({"Object : ", "Name : ", "r5"})) << "the new record under empty groups";
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 5);
  Grid->CancelDataEdit(false);
  EXPECT_EQ(Source()->RecordCount(), 5) << "cancelling the new record removes it";
  EXPECT_EQ(ShownRows(), AllGroupedRows);
  // A posted change moves its record into its new group.
  Table->GetRecord(4)->SetValue(fINVID, QStringLiteral("B2"));
  // The value was set on the record itself, past the grid's editor, so the view is told of the
  // change before PostEdit.
  View()->MarkEditModified(Table->GetRecord(4));
  EXPECT_TRUE(View()->PostEdit());
  // B3 goes with its only record, and Ton becomes a second inner group of B2, behind Kies because
  // r1 comes before r4.
  EXPECT_EQ(ShownRows(), QStringList({"Object : B1", "Name : Sand", "r0", "r3", "Name : Kies", "r2", "Object : B2",
                                      "Name : Kies", "r1", "Name : Ton", "r4"}));
  Grid->EndDataEdit();
}

TEST_F(GridGroupsTest, PictureOfAGroupedGrid) {
  MakeGroupedGrid();
  for (int r = 0; r < Table->RecordCount(); ++r) {
    Table->GetRecord(r)->SetValue(fCOUNT, QString::number(r + 1));
    // Only %1 is replaced and the .25 stays as text: record 3 gets 6.25.
    Table->GetRecord(r)->SetValue(fDEPTH, QStringLiteral("%1.25").arg(r * 2));
  }
  // The picture brings together a closed group (B2), a focused record inside an open one (r3) and
  // a selected group row (B3).
  View()->SetGroupExpanded(3, false);
  View()->SetFocusedQuarloRecordIndex(3);
  View()->MainView()->selectionModel()->select(Source()->index(GroupRow(5), 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
  Grid->resize(760, 330);
  QApplication::processEvents();
  // Only a non-empty result is checked; the look of the picture isn't compared here.
  EXPECT_FALSE(SaveTestPicture(*Grid, QStringLiteral("grid_groups")).isEmpty());
}
