// The grid's settings that take effect through its controls: a header click sorts the rows
// (and a stored view brings the sorting back), Ctrl+End and Ctrl+Home from an open editor,
// the memo editor that edits and saves, the data row height that follows the font, and the
// dictionary lists that take no wheel or no typed text where their field says so.
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QWheelEvent>

#include "GridTestSupport.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "gui/grid/QuarloCxBlobEdit.h"
#include "objectmodel/TG_QuarloCxViews.h"
#include "tables/TG_FieldValidate.h"
#include "ui/QuarloCxEdit.h"

namespace {

// The names of the records in the order the main band shows them (hidden rows left out).
QStringList ShownNames(TQuarloCxTableView* AView, int AField) {
  // Sorting is read off the vertical header: v is a place on the screen, logicalIndex(v) the row
  // that stands there, and the record is asked for by that row. Asking for the rows 0, 1, 2
  // directly would give the table's order, however the grid is sorted.
  QStringList names;
  QHeaderView* header = AView->MainView()->verticalHeader();
  for (int v = 0; v < header->count(); ++v) {
    const int row = header->logicalIndex(v);
    if (AView->MainView()->isRowHidden(row)) continue;
    names << AView->QuarloCxDataSource()->GetRecordHandle(row)->GetValue(AField);
  }
  return names;
}

// A click on the header of a column, as the mouse gives it: a press and a release.
void ClickHeader(TQuarloCxTableView* AView, int AColumn, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
  // A column can stand in either band, so the header comes from the view that shows the column.
  // The point is in the coordinates of the header's viewport, which is also the widget that gets
  // the events.
  QHeaderView* header = AView->ViewOfColumn(AColumn)->horizontalHeader();
  // The middle of the section, since a press near its edge would be taken by QHeaderView as the
  // start of a resize.
  const QPointF at(header->sectionViewportPosition(AColumn) + header->sectionSize(AColumn) / 2, header->height() / 2);
  const QPointF global = QPointF(header->viewport()->mapToGlobal(at.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, AModifiers);
  QApplication::sendEvent(header->viewport(), &press);
  // The last two arguments are the button that changed and the buttons still held: at the release
  // the left button is the cause and none is down any more.
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, AModifiers);
  QApplication::sendEvent(header->viewport(), &release);
  QApplication::processEvents();
}

// A wheel turn over a widget, one notch up or down.
void TurnWheel(QWidget* AWidget, int ANotches) {
  const QPointF at(AWidget->width() / 2.0, AWidget->height() / 2.0);
  // Qt counts the angle in eighths of a degree, 120 for one notch. A positive value turns the
  // wheel up, which in a combo box means towards the previous entry.
  QWheelEvent wheel(at, AWidget->mapToGlobal(at), QPoint(), QPoint(0, 120 * ANotches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(AWidget, &wheel);
}

class GridSortTest : public GridTest {
 protected:
  // Pairs the lists by index, so ACounts needs at least as many entries as ANames. The keys become
  // P0, P1 and so on in the order given, which is the table's order the tests fall back on.
  void AddNamed(const QStringList& ANames, const QList<int>& ACounts) {
    for (int i = 0; i < ANames.size(); ++i)
      AddRecord(QStringLiteral("P%1").arg(i), ANames[i])->SetValue(fCOUNT, QString::number(ACounts[i]));
  }
};

}  // namespace

TEST_F(GridSortTest, AHeaderClickSortsTheRowsAndTurnsTheOrder) {
  // The values tell the possible orders apart. Compared with letter case, "Charlie" would come
  // before "alpha"; compared as text, the counts would run 10, 100, 9, 9 instead of 9, 9, 10, 100.
  AddNamed({"beta", "Charlie", "alpha", "delta"}, {10, 9, 100, 9});
  MakeGrid();
  const int name = Source()->ColumnOfField(fNAME);
  const int count = Source()->ColumnOfField(fCOUNT);
  ASSERT_EQ(ShownNames(View(), fNAME), QStringList({"beta", "Charlie", "alpha", "delta"}));
  ClickHeader(View(), name);
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"alpha", "beta", "Charlie", "delta"})) << "letter case aside";
  EXPECT_EQ(View()->ColumnSortOrder(name), gcx_soAscending);
  EXPECT_EQ(View()->MainView()->horizontalHeader()->sortIndicatorSection(), name);
  // A second click on the same header turns ascending into descending.
  ClickHeader(View(), name);
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"delta", "Charlie", "beta", "alpha"}));
  // Numbers sort as numbers; equal numbers keep their order, or follow the next sorted column.
  ClickHeader(View(), count);
  EXPECT_EQ(View()->ColumnSortOrder(name), gcx_soNone) << "a plain click sorts by one column";
  // Charlie and delta both have 9 and stand in the table's order, rows 1 and 3, although the
  // sorting by name just before showed delta first. Then follow beta with 10 and alpha with 100.
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"Charlie", "delta", "beta", "alpha"}));
  // The first Shift click adds the name behind the count, ascending; the second turns it to
  // descending. That reaches just the tie at 9, where delta now comes before Charlie.
  ClickHeader(View(), name, Qt::ShiftModifier);
  ClickHeader(View(), name, Qt::ShiftModifier);
  EXPECT_EQ(View()->ColumnSortIndex(count), 0);
  EXPECT_EQ(View()->ColumnSortIndex(name), 1);
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"delta", "Charlie", "beta", "alpha"}));
  // A Ctrl click takes its column out of the sorting and leaves the others. The name stays in
  // descending order, which by itself gives the same list as before; the next Ctrl click removes
  // the name too, and the table's order returns.
  ClickHeader(View(), count, Qt::ControlModifier);
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"delta", "Charlie", "beta", "alpha"})) << "by the name alone";
  ClickHeader(View(), name, Qt::ControlModifier);
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"beta", "Charlie", "alpha", "delta"})) << "the table's order again";
  // Down walks the rows as they are shown; the table keeps its own order.
  View()->SetColumnSorting(QStringLiteral("NAME"), gcx_soAscending);
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"alpha", "beta", "Charlie", "delta"}));
  // Sorting moves rows in the view and leaves the records where they are, so record indexes keep
  // their meaning: 0 is still beta.
  EXPECT_EQ(Table->GetRecord(0)->GetValue(fNAME), QStringLiteral("beta"));
  // The index counts in the table's order: 2 is alpha, shown first. Down must reach beta, which is
  // record 0, so a step to index 3 (delta) would show that the key walks the table instead of the
  // view. Ctrl+End and Ctrl+Home go by the shown order as well.
  View()->SetFocusedQuarloRecordIndex(2);  // alpha
  View()->MainView()->setFocus();
  KeyClick(View()->MainView(), Qt::Key_Down);
  EXPECT_EQ(View()->FocusedQuarloRecord()->GetValue(fNAME), QStringLiteral("beta"));
  KeyClick(View()->MainView(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(View()->FocusedQuarloRecord()->GetValue(fNAME), QStringLiteral("delta"));
  KeyClick(View()->MainView(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(View()->FocusedQuarloRecord()->GetValue(fNAME), QStringLiteral("alpha"));
  // A filter hides rows and keeps the order of the others.
  View()->SetFilter(QStringLiteral("NAME"), foNotEqual, QStringLiteral("beta"), QStringLiteral("beta"));
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"alpha", "Charlie", "delta"}));
  View()->ClearFilter();
  SaveTestPicture(*Grid, QStringLiteral("grid_sorted_by_name_en"));
  UserLanguage = gstr_german;
  View()->LanguageChanged();
  SaveTestPicture(*Grid, QStringLiteral("grid_sorted_by_name_de"));
}

// Two sorted columns sort in the order they were chosen, not in the order they stand: by
// the count first (chosen first, standing second), then by the name; a stored view brings
// that order back.
TEST_F(GridSortTest, TwoSortedColumnsSortInTheOrderTheyWereChosen) {
  // Count before name gives beta (1), Charlie (1), alpha (2). Name before count would give alpha,
  // beta, Charlie, so the list shows which column led.
  AddNamed({"alpha", "beta", "Charlie"}, {2, 1, 1});
  MakeGrid();
  const int name = Source()->ColumnOfField(fNAME), count = Source()->ColumnOfField(fCOUNT);
  // If the count stood first, the order of choice and the order of the columns would be the same
  // and the test could not tell them apart.
  ASSERT_LT(name, count) << "the name stands before the count";
  ClickHeader(View(), count);
  ClickHeader(View(), name, Qt::ShiftModifier);
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"beta", "Charlie", "alpha"}));
  TQuarloPtr<TGClass_QuarloCxView> stored = TGClass_QuarloCxView::CreateRoot();
  View()->StoreViewState(*stored);
  // The sorting is cleared between storing and applying, and the check below sees the table's
  // order. What comes back afterwards can thus come from the stored view alone.
  View()->ResetViewState();
  ASSERT_EQ(ShownNames(View(), fNAME), QStringList({"alpha", "beta", "Charlie"}));
  View()->ApplyViewState(*stored);
  EXPECT_EQ(View()->ColumnSortIndex(count), 0);
  EXPECT_EQ(View()->ColumnSortIndex(name), 1);
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"beta", "Charlie", "alpha"}));
}

TEST_F(GridSortTest, AStoredViewBringsItsSortingBack) {
  AddNamed({"beta", "Charlie", "alpha"}, {1, 2, 3});
  MakeGrid();
  // Both grids of this test get this name; it is what links the second grid to the view the first
  // one left.
  const QString settings = QStringLiteral("ChildWindows\\GridSortTest|ViewSettings|Table");
  View()->ViewSettingsName = settings;
  ClickHeader(View(), Source()->ColumnOfField(fNAME));
  ClickHeader(View(), Source()->ColumnOfField(fNAME));
  ASSERT_EQ(ShownNames(View(), fNAME), QStringList({"Charlie", "beta", "alpha"}));
  // The view is released while the grid still exists. The fixture's pointer is cleared after the
  // delete, and then MakeGrid builds a second grid over the same table.
  View()->ReleaseView();
  delete Grid;
  Grid = nullptr;
  MakeGrid();
  // The new grid starts in the table's order. The name has to be set before LoadUserView, which
  // looks for the settings under it.
  ASSERT_EQ(ShownNames(View(), fNAME), QStringList({"beta", "Charlie", "alpha"}));
  View()->ViewSettingsName = settings;
  View()->LoadUserView();
  Grid->InitializeViewSettings();
  // Two clicks on the first grid left the name descending, so the direction has to come back along
  // with the column.
  EXPECT_EQ(View()->ColumnSortOrder(Source()->ColumnOfField(fNAME)), gcx_soDescending);
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"Charlie", "beta", "alpha"}));
  // A reload of the records keeps the order.
  View()->DataChanged();
  EXPECT_EQ(ShownNames(View(), fNAME), QStringList({"Charlie", "beta", "alpha"}));
}

TEST_F(GridTest, AMemoCellIsEditedInItsDropDownAndSaved) {
  Fields()->AddMemoFieldDef(QStringLiteral("NOTE"), QStringLiteral("Note"));
  TGClass_Record* r = AddRecord(QStringLiteral("P1"), QStringLiteral("One"));
  // The memo field was added last, so its index is the count less one.
  const int note = Fields()->Count() - 1;
  r->SetValue(note, QStringLiteral("first line\nsecond line"));
  MakeGrid();
  Grid->BeginDataEdit();
  auto* blob = qobject_cast<TQuarloCxBlobEdit*>(EditCell(0, note));
  ASSERT_NE(blob, nullptr);
  // F2 opens the drop-down, whose text editor is there for as long as the popup is open.
  KeyClick(blob, Qt::Key_F2);
  ASSERT_NE(blob->PopupText(), nullptr);
  EXPECT_FALSE(blob->PopupText()->isReadOnly());
  QPlainTextEdit* text = blob->PopupText();
  // With the caret at the end, Return starts a new line behind "second line". Plain Return belongs
  // to the text here; Ctrl+Return below takes the text over and closes the drop-down.
  text->moveCursor(QTextCursor::End);
  KeyClick(text, Qt::Key_Return);
  KeyClicks(text, QStringLiteral("third"));
  SaveTestPicture(*blob->Popup(), QStringLiteral("grid_memo_edited"));
  KeyClick(text, Qt::Key_Return, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(blob->Popup(), nullptr);
  // The editor holds two forms of the text: BlobText with its line breaks, and the one line in the
  // cell, where a space stands for each break.
  EXPECT_EQ(blob->BlobText(), QStringLiteral("first line\nsecond line\nthird"));
  EXPECT_EQ(blob->text(), QStringLiteral("first line second line third"));
  // Tab leaves the cell, and after it the record has the text with its line breaks and is marked
  // as changed.
  KeyClick(blob, Qt::Key_Tab);
  EXPECT_EQ(r->GetValue(note), QStringLiteral("first line\nsecond line\nthird"));
  EXPECT_EQ(r->RecordState(), trst_update);
  // Escape in the drop-down leaves the text as it was.
  blob = qobject_cast<TQuarloCxBlobEdit*>(EditCell(0, note));
  ASSERT_NE(blob, nullptr);
  KeyClick(blob, Qt::Key_F2);
  ASSERT_NE(blob->PopupText(), nullptr);
  KeyClicks(blob->PopupText(), QStringLiteral("xyz"));
  KeyClick(blob->PopupText(), Qt::Key_Escape);
  QApplication::processEvents();
  // The typed "xyz" is dropped with the popup, and the text taken over earlier stays.
  EXPECT_EQ(blob->BlobText(), QStringLiteral("first line\nsecond line\nthird"));
}

TEST_F(GridTest, AMemoWithoutLineBreaksIsTypedInTheCellInTheFieldsLetterCase) {
  TGClass_FieldDef* def = Fields()->AddMemoFieldDef(QStringLiteral("NOTE"), QStringLiteral("Note"));
  const int note = Fields()->Count() - 1;
  AddRecord(QStringLiteral("P1"), QStringLiteral("One"));
  MakeGrid();
  // The field's options have to exist before a letter case can be set on them, and both happen
  // before the cell's editor is opened.
  Table->TableStructure()->PrepareFieldValidationOptions(def);
  ASSERT_NE(def->ValidateOptions, nullptr);
  def->ValidateOptions->SetInputCharCase(miechc_Uppercase);
  Grid->BeginDataEdit();
  auto* blob = qobject_cast<TQuarloCxBlobEdit*>(EditCell(0, note));
  ASSERT_NE(blob, nullptr);
  // The new record's memo is empty and so has no line break; the cell itself then takes the
  // typing, without the drop-down. "clay" turns to capitals while it is typed, before Tab saves
  // it.
  EXPECT_FALSE(blob->isReadOnly());
  KeyClicks(blob, QStringLiteral("clay"));
  EXPECT_EQ(blob->BlobText(), QStringLiteral("CLAY"));
  KeyClick(blob, Qt::Key_Tab);
  EXPECT_EQ(Table->GetRecord(0)->GetValue(note), QStringLiteral("CLAY"));
}

TEST_F(GridTest, TheDataRowsGrowWithTheFont) {
  AddRecords(2);
  MakeGrid();
  EXPECT_GE(View()->MainView()->rowHeight(0), 20);
  QFont big = Grid->font();
  big.setPixelSize(40);
  Grid->setFont(big);
  QApplication::processEvents();
  // The rows must follow a font set after the grid was built; with 40 pixels the text no longer
  // fits into a row of 20.
  EXPECT_GE(View()->MainView()->rowHeight(0), QFontMetrics(big).height());
  // The fixed band and the main band show the same records side by side, so their rows need the
  // same height or they would drift apart.
  EXPECT_EQ(View()->FixedView()->verticalHeader()->defaultSectionSize(), View()->MainView()->rowHeight(0));
  SaveTestPicture(*Grid, QStringLiteral("grid_large_font"));
}

// --- the dictionary lists ------------------------------------------------------------------------

namespace {

// Adds a dictionary of three entries that fields can name as their list. Each entry is a code and
// a long text with a tab between them: a field may hold "B2" while its editor shows "Bohrung 2".
class GridListTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Registration = CreateDictionaryRegistrationRoot();
    const QStringList items{QStringLiteral("B1\tBohrung 1"), QStringLiteral("B2\tBohrung 2"),
                            QStringLiteral("B3\tBohrung 3")};
    Registration->CreateInMemDic(QStringLiteral("%IMDOBJ"), QStringLiteral("Objects"), 1, &items);
  }
  // Goes in the reverse order of SetUp: the base fixture is taken down first, and the dictionary
  // registration that its fields refer to goes last.
  void TearDown() override {
    GridTest::TearDown();
    FreeDictionaryRegistrationRoot();
  }
  // Turns a plain field into a list field; AInput decides whether text can be typed and whether
  // the code or the long text is stored. The tests call it before MakeGrid.
  void ListField(int AField, TVAL_InpFldType AInput) {
    Fields()->Field(AField)->SetField_Dic(QStringLiteral("%IMDOBJ"));
    Fields()->Field(AField)->SetDictionaryInputType(AInput);
  }
  // Not deleted through this pointer: FreeDictionaryRegistrationRoot ends its life in TearDown.
  TGClass_DictionaryRegistration* Registration = nullptr;
};

}  // namespace

TEST_F(GridListTest, TheWheelOverTheObjectListChangesNothing) {
  ListField(fINVID, TVKK_NoEditC);
  ListField(fNAME, TVKK_NoEditC);
  AddRecord(QStringLiteral("B2"), QStringLiteral("B2"));
  MakeGrid();
  Grid->BeginDataEdit();
  auto* invid = qobject_cast<TQuarloPxComboBox*>(EditCell(0, fINVID));
  ASSERT_NE(invid, nullptr);
  ASSERT_EQ(invid->currentText(), QStringLiteral("Bohrung 2"));
  // The turns do not cancel out. From the middle entry a working wheel would go to Bohrung 1, back
  // to Bohrung 2 and on to Bohrung 3, so an unchanged text means that no turn was taken.
  TurnWheel(invid, 1);
  TurnWheel(invid, -1);
  TurnWheel(invid, -1);
  EXPECT_EQ(invid->currentText(), QStringLiteral("Bohrung 2"));
  KeyClick(invid, Qt::Key_Tab);
  EXPECT_EQ(Table->GetRecord(0)->GetValue(fINVID), QStringLiteral("B2"));
  // Another list field keeps its wheel.
  auto* other = qobject_cast<TQuarloPxComboBox*>(EditCell(0, fNAME));
  ASSERT_NE(other, nullptr);
  // Here one notch down does move the list, from B2 to B3, and Tab stores the code of the new
  // entry.
  TurnWheel(other, -1);
  EXPECT_EQ(other->currentText(), QStringLiteral("Bohrung 3"));
  KeyClick(other, Qt::Key_Tab);
  EXPECT_EQ(Table->GetRecord(0)->GetValue(fNAME), QStringLiteral("B3"));
}

// The keys go to the grid's key handler from every editor, also from a list that would take
// them for its own entries.
TEST_F(GridListTest, CtrlEndAndCtrlHomeFromAnOpenEditorFocusTheLastAndFirstRecord) {
  ListField(fNAME, TVKK_NoEditC);
  for (int i = 0; i < 5; ++i) AddRecord(QStringLiteral("P%1").arg(i), QStringLiteral("B2"));
  MakeGrid();
  Grid->BeginDataEdit();
  // Record 2 of 0 to 4 lies between the ends, so both the jump to 4 and a key without effect can
  // be seen.
  QWidget* editor = EditCell(2, fNAME);
  ASSERT_NE(qobject_cast<TQuarloPxComboBox*>(editor), nullptr);
  KeyClick(editor, Qt::Key_End, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 4);
  EXPECT_EQ(View()->FocusedFieldIndex(), int(fNAME));
  // A combo box uses End for its own last entry. Had the list taken the key, the record would now
  // hold B3.
  EXPECT_EQ(Table->GetRecord(2)->GetValue(fNAME), QStringLiteral("B2")) << "the list kept its entry";
  // Opening the cell in record 3 moves away from the last record; Home would pick B1 if it reached
  // the list.
  editor = EditCell(3, fNAME);
  ASSERT_NE(editor, nullptr);
  KeyClick(editor, Qt::Key_Home, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 0);
  EXPECT_EQ(Table->GetRecord(3)->GetValue(fNAME), QStringLiteral("B2"));
  // Without Ctrl the keys stay with a text editor's caret.
  auto* line = qobject_cast<QLineEdit*>(EditCell(1, fINVID));
  ASSERT_NE(line, nullptr);
  line->setCursorPosition(0);
  KeyClick(line, Qt::Key_End);
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 1);
  EXPECT_EQ(line->cursorPosition(), line->text().size());
}

TEST_F(GridListTest, OnlyAnEditableListTakesTypedText) {
  // The C input stores the code of the chosen entry, the two K inputs its long text; EditK alone
  // lets the user type.
  const struct {
    TVAL_InpFldType Input;
    bool Typed;
    const char* Stored;  // the code, or the long text
  } cases[] = {{TVKK_NoEditC, false, "B3"}, {TVKK_NoEditK, false, "Bohrung 3"}, {TVKK_EditK, true, "Bohrung 3"}};
  for (const auto& c : cases) {
    ListField(fNAME, c.Input);
    // The same field serves all the cases, so the options left from the one before are dropped.
    Fields()->Field(fNAME)->ValidateOptions.reset();
    Table->AppendRecord();
    MakeGrid();
    Grid->BeginDataEdit();
    auto* combo = qobject_cast<TQuarloPxComboBox*>(EditCell(0, fNAME));
    ASSERT_NE(combo, nullptr) << int(c.Input);
    EXPECT_EQ(combo->isEditable(), c.Typed) << int(c.Input);
    // A QComboBox has a line edit just while it is editable, so this checks the same rule from the
    // widget's side.
    EXPECT_EQ(combo->lineEdit() != nullptr, c.Typed) << int(c.Input);
    // A choice from the list is taken either way.
    combo->setCurrentIndex(combo->findText(QStringLiteral("Bohrung 3")));
    KeyClick(combo, Qt::Key_Tab);
    EXPECT_EQ(Table->GetRecord(0)->GetValue(fNAME), QLatin1String(c.Stored)) << int(c.Input);
    // The grid goes before the record it shows. Without the delete of the record, row 0 of the
    // next round would still hold this round's value.
    delete Grid;
    Grid = nullptr;
    Table->DeleteRecord(0);
  }
}
