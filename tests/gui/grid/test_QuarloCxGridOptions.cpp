// The data grid's view options: best fit of a column, the built-in header items, the
// append and insert switches, the memo editor and the user-button glyph.
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "GridTestSupport.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "gui/grid/DLG_SearchCodeDialog.h"
#include "gui/grid/QuarloCxBlobEdit.h"
#include "objectmodel/Quarlo.Declare.h"
#include "support/DialogButtons.h"
#include "tables/TG_Interfaces.h"
#include "ui/QuarloCxEdit.h"
#include "ui/QuarloEditGlyphs.h"

namespace {

// Names come in menu order. The object name is preferred because it does not depend on the
// caption; an action without one is listed by its text, so it still shows up in a comparison.
QStringList ActionNames(const QMenu& AMenu) {
  QStringList names;
  for (QAction* a : AMenu.actions()) names << (a->objectName().isEmpty() ? a->text() : a->objectName());
  return names;
}

}  // namespace

TEST_F(GridTest, ColumnBestFitMeasuresCaptionAndCells) {
  AddRecords(3);
  // The long text sits in record 1 of three, so the best fit has to look past the first row to
  // find it.
  Table->GetRecord(1)->SetValue(fNAME, QString(60, u'W'));
  MakeGrid(1400);
  const int column = Source()->ColumnOfField(fNAME);
  const int before = View()->ColumnWidth(column);
  const QFontMetrics m(View()->MainView()->font());
  View()->ColumnApplyBestFit(QStringLiteral("NAME"));
  const int after = View()->ColumnWidth(column);
  EXPECT_GT(after, before);
  EXPECT_GE(after, m.horizontalAdvance(QString(60, u'W'))) << "the longest text fits";
  // The upper bound leaves less than 40 pixels for margins, so a column that merely grew very wide
  // would not pass.
  EXPECT_LT(after, m.horizontalAdvance(QString(60, u'W')) + 40);
  // Short texts: the caption sets the width.
  View()->ColumnApplyBestFit(QStringLiteral("COUNT"));
  const int count = View()->ColumnWidth(Source()->ColumnOfField(fCOUNT));
  EXPECT_GE(count, m.horizontalAdvance(View()->ColumnCaption(Source()->ColumnOfField(fCOUNT))));
  // A field name that no column has is ignored: the NAME column keeps the width it got above.
  View()->ColumnApplyBestFit(QStringLiteral("NOSUCHFIELD"));
  EXPECT_EQ(View()->ColumnWidth(column), after);
}

TEST_F(GridTest, BuiltInHeaderItemsFollowTheSwitch) {
  AddRecords(2);
  MakeGrid();
  const int column = Source()->ColumnOfField(fNAME);
  {
    QMenu menu;
    Grid->BuildHeaderMenu(menu, View(), column);
    // The second build goes into the same menu on purpose. The exact list below would show four
    // names if the items were added again.
    Grid->BuildHeaderMenu(menu, View(), column);
    EXPECT_EQ(ActionNames(menu), QStringList({"BuiltInBestFit", "BuiltInFooter"})) << "once, also when built again";
    QAction* footer = menu.actions()[1];
    EXPECT_FALSE(footer->isChecked());
    // Triggering the action, not calling the view, proves that the menu item is wired to the
    // footer of this view.
    footer->trigger();
    EXPECT_TRUE(View()->FooterVisible());
  }
  EXPECT_TRUE(Grid->UseBuiltInPopupMenus());
  Grid->WithoutCustomization();
  EXPECT_FALSE(Grid->UseBuiltInPopupMenus());
  // A fresh menu is needed here, since the one above already held the two items. It stays empty
  // while the switch is off and is then reused to show that the items come back.
  QMenu menu;
  Grid->BuildHeaderMenu(menu, View(), column);
  EXPECT_TRUE(menu.actions().isEmpty());
  Grid->SetUseBuiltInPopupMenus(true);
  Grid->BuildHeaderMenu(menu, View(), column);
  EXPECT_EQ(menu.actions().size(), 2);
}

TEST_F(GridTest, WithoutRecordOperationStopsAppendInsertAndDelete) {
  AddRecords(2);
  MakeGrid();
  // Editing starts before the operations are switched off, so the unchanged record count below
  // comes from the switches and not from a grid that is not being edited.
  Grid->BeginDataEdit();
  Grid->WithoutRecordOperation();
  EXPECT_FALSE(View()->AllowAppending);
  EXPECT_FALSE(View()->AllowInserting);
  // Deleting is checked by its flag alone, while append and insert are also tried, first through
  // the grid's methods and then by keys.
  EXPECT_FALSE(View()->AllowDeleting());
  View()->SetFocusedQuarloRecordIndex(0);
  Grid->InsertRecord();
  Grid->AppendRecord();
  EXPECT_EQ(Table->RecordCount(), 2);
  // Down on the last row appends nothing either.
  View()->SetFocusedQuarloRecordIndex(1);
  // Index 1 is the last of the two rows, where Down could append. The keys are sent to the main
  // view, which therefore gets the focus first.
  View()->MainView()->setFocus();
  KeyClick(View()->MainView(), Qt::Key_Down);
  KeyClick(View()->MainView(), Qt::Key_Insert);
  EXPECT_EQ(Table->RecordCount(), 2);
  // Each switch alone.
  View()->AllowAppending = true;
  Grid->AppendRecord();
  EXPECT_EQ(Table->RecordCount(), 3);
  // Cancelling takes the appended record back, from 3 to 2. The count of 3 after the insert below
  // relies on this; with the appended row still there it would be 4.
  Grid->CancelDataEdit(false);
  View()->AllowAppending = false;
  View()->AllowInserting = true;
  View()->SetFocusedQuarloRecordIndex(0);
  Grid->InsertRecord();
  EXPECT_EQ(Table->RecordCount(), 3);
  // The new record takes index 0 and the focus, and the record focused before moves down to index
  // 1.
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 0) << "inserted before the focused record";
}

TEST_F(GridTest, AReadOnlyMemoColumnOpensAReadOnlyBlobEditor) {
  TGClass_FieldDef* def = Fields()->AddMemoFieldDef(QStringLiteral("NOTE"), QStringLiteral("Note"));
  TGClass_Record* r = AddRecord(QStringLiteral("P1"), QStringLiteral("One"));
  // A new field definition goes to the end of the list, so the memo has the last index.
  const int note = Fields()->Count() - 1;
  r->SetValue(note, QStringLiteral("first line\nsecond line"));
  MakeGrid();
  ASSERT_NE(def->ValidateOptions, nullptr);
  // The flag is set after the grid was built but before the cell's editor is opened, so the editor
  // has to take it from the field definition when it opens.
  def->ValidateOptions->SetValidateFieldIsReadOnly(true);
  Grid->BeginDataEdit();
  auto* blob = qobject_cast<TQuarloCxBlobEdit*>(EditCell(0, note));
  ASSERT_NE(blob, nullptr);
  EXPECT_TRUE(blob->isReadOnly());
  // The one-line editor shows the line break as a blank, while BlobText() keeps the real value.
  // Code that needs the value must use BlobText(), or the break is lost.
  EXPECT_EQ(blob->text(), QStringLiteral("first line second line"));
  EXPECT_EQ(blob->BlobText(), QStringLiteral("first line\nsecond line"));
  KeyClick(blob, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  EXPECT_EQ(blob->BlobText(), QStringLiteral("first line\nsecond line")) << "typing is refused";
  // F2 opens the drop-down even though the editor is read-only, so a long memo can still be read
  // in full; its text box is read-only as well.
  KeyClick(blob, Qt::Key_F2);
  ASSERT_NE(blob->Popup(), nullptr);
  ASSERT_NE(blob->PopupText(), nullptr);
  EXPECT_EQ(blob->PopupText()->toPlainText(), QStringLiteral("first line\nsecond line"));
  EXPECT_TRUE(blob->PopupText()->isReadOnly());
  SaveTestPicture(*blob->Popup(), QStringLiteral("grid_memo_drop_down"));
  blob->Popup()->close();
  // Lets events queued by the closing drop-down run before the next key is sent to the editor.
  QApplication::processEvents();
  // Leaving the cell writes nothing.
  KeyClick(blob, Qt::Key_Tab);
  // The line break is the telling part: had the editor written back its displayed text, the value
  // would now be "first line second line". The record must not be marked as changed either.
  EXPECT_EQ(r->GetValue(note), QStringLiteral("first line\nsecond line"));
  EXPECT_NE(r->RecordState(), trst_update);
}

TEST_F(GridTest, UserButtonShowsTheGlyphNamedInItsDictionaryEntry) {
  TGClass_FieldDef* user = Fields()->AddTextFieldDef(QStringLiteral("USERBTN"), 20, QStringLiteral("User"));
  // The glyph name is what follows the "@" in the dictionary entry: "@BTNCALC" gives "BTNCALC",
  // and a bare "@" gives a user button without a picture.
  user->SetField_Dic(QStringLiteral("@BTNCALC"));
  TGClass_FieldDef* plain = Fields()->AddTextFieldDef(QStringLiteral("USERPLAIN"), 20, QStringLiteral("Plain"));
  plain->SetField_Dic(QStringLiteral("@"));
  AddRecord(QStringLiteral("P1"), QStringLiteral("One"));
  // Two fields were added, so USERBTN is the last but one and USERPLAIN is fUser + 1. Another
  // field added after them would shift this index.
  const int fUser = Fields()->Count() - 2;
  MakeGrid();
  ASSERT_EQ(Source()->FieldVType(fUser), VUserBtn);
  Grid->BeginDataEdit();
  auto* button = qobject_cast<TQuarloPxButtonEdit*>(EditCell(0, fUser));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Button()->property("quarloGlyph").toString(), QStringLiteral("BTNCALC"));
  // QIcon has no comparison of its own, so both icons are drawn at the same size and converted to
  // one image format; the images can then be compared pixel by pixel.
  EXPECT_EQ(button->Button()->icon().pixmap(15, 15).toImage().convertToFormat(QImage::Format_ARGB32),
            EditGlyph(QStringLiteral("BTNCALC")).pixmap(15, 15).toImage().convertToFormat(QImage::Format_ARGB32));
  auto* second = qobject_cast<TQuarloPxButtonEdit*>(EditCell(0, fUser + 1));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->Button()->icon().isNull()) << "no name after an \"@\": no glyph";
}

// Groups form one flat list in which each parent is followed by its subgroups, and a group's
// number is its position there. The five records give seven groups: 0 is B1, 1 and 2 are its Sand
// and Kies, 3 is B2 with 4 below it, and 5 is B3 with 6 below it.
TEST_F(GridTest, DataGroupsTheirRecordsCaptionsAndMenu) {
  for (const auto& [invid, name] : std::vector<std::pair<const char*, const char*>>{
           {"B1", "Sand"}, {"B2", "Kies"}, {"B1", "Kies"}, {"B1", "Sand"}, {"B3", "Ton"}})
    AddRecord(QString::fromLatin1(invid), QString::fromLatin1(name));
  MakeGrid();
  EXPECT_TRUE(View()->DataGroups().isEmpty()) << "no groups without grouped columns";
  View()->SetColumnGroupIndex(QStringLiteral("INVID"), 0);
  View()->SetColumnGroupIndex(QStringLiteral("NAME"), 1);
  const QList<TQuarloCxDataGroup> groups = View()->DataGroups();
  QStringList texts;
  for (const TQuarloCxDataGroup& g : groups) texts << QStringLiteral("%1:%2").arg(g.Level).arg(g.Text);
  // Groups stand in the order in which their values first occur, not by alphabet: within B1, Sand
  // comes before Kies because record 0 has Sand and record 2 has Kies.
  EXPECT_EQ(texts, QStringList({"0:Object : B1", "1:Name : Sand", "1:Name : Kies", "0:Object : B2", "1:Name : Kies",
                                "0:Object : B3", "1:Name : Ton"}));
  QList<TGClass_Record*> records;
  // The result is the length of the list after the call, not the number of records added, and the
  // list is not cleared first. That is why the same list is passed on to the calls below.
  EXPECT_EQ(View()->GetGroupRecords(0, records), 3);
  // The records of a parent group come in table order, 0, 2, 3, and not subgroup by subgroup,
  // which would be 0, 3, 2.
  EXPECT_EQ(records, QList<TGClass_Record*>({Table->GetRecord(0), Table->GetRecord(2), Table->GetRecord(3)}));
  EXPECT_EQ(View()->GetGroupRecords(1, records), 3) << "a record already in the list is not added twice";
  // Group 4 is Kies below B2 and holds record 1 alone, which is new to the list: 3 + 1 = 4.
  EXPECT_EQ(View()->GetGroupRecords(4, records), 4);
  // The caption of a subgroup starts with that of its parent, so Kies below B1 can be told from
  // Kies below B2.
  EXPECT_EQ(View()->GroupRowCaption(2), QStringLiteral("Object : B1 Name : Kies"));
  // A filter leaves its rows out of the groups.
  View()->SetFilter(QStringLiteral("NAME"), foNotEqual, QStringLiteral("Ton"), QStringLiteral("Ton"));
  // Without Ton the group B3 has no rows left, so both it and its subgroup go: 7 - 2 = 5.
  EXPECT_EQ(View()->DataGroups().size(), 5);
  View()->ClearFilter();
  // The group-row menu raises its event with the group and its caption.
  EXPECT_FALSE(View()->PrepareGroupRowMenu(2)) << "no menu without the event";
  int eventGroup = -1;
  QString eventCaption;
  // The handler holds references to local variables of this test, so the event must not be raised
  // once the test body has ended.
  Grid->GGrid_OnGroupRowCreateObjectGroup = [&](TQuarloCxTableView*, TGClass_Table* table, int group, const QString& caption) {
    EXPECT_EQ(table, Table.get());
    eventGroup = group;
    eventCaption = caption;
  };
  // With a handler set, the same call now builds the menu. Group 2 is used again so that the
  // number and caption passed on can be compared with those above.
  ASSERT_TRUE(View()->PrepareGroupRowMenu(2));
  ASSERT_EQ(View()->GroupRowMenu()->actions().size(), 1);
  QAction* create = View()->GroupRowMenu()->actions().first();
  EXPECT_EQ(create->objectName(), QStringLiteral("QuarloMenuCreateObjectGroup"));
  EXPECT_EQ(create->text(), QStringLiteral("Create object group"));
  create->trigger();
  EXPECT_EQ(eventGroup, 2);
  EXPECT_EQ(eventCaption, QStringLiteral("Object : B1 Name : Kies"));
}

// The state is stored, reset and applied again. The checks after the reset matter: without them
// the final ones would also pass if ApplyViewState did nothing.
TEST_F(GridTest, GroupAndSortIndexesGoWithTheStoredView) {
  AddRecords(3);
  MakeGrid();
  View()->SetColumnGroupIndex(QStringLiteral("NAME"), 0);
  View()->SetColumnSorting(QStringLiteral("COUNT"), gcx_soDescending);
  TQuarloPtr<TGClass_QuarloCxView> stored = TGClass_QuarloCxView::CreateRoot();
  View()->StoreViewState(*stored);
  const int name = Source()->ColumnOfField(fNAME), count = Source()->ColumnOfField(fCOUNT);
  View()->ResetViewState();
  // An index of -1 means that the column is not grouped; 0 is the first grouping level.
  EXPECT_EQ(View()->ColumnGroupIndex(name), -1);
  EXPECT_EQ(View()->ColumnSortOrder(count), gcx_soNone);
  View()->ApplyViewState(*stored);
  EXPECT_EQ(View()->ColumnGroupIndex(name), 0);
  EXPECT_EQ(View()->ColumnSortOrder(count), gcx_soDescending);
  // COUNT is the first sorted column although NAME is grouped, so a grouped column takes no place
  // in the sort indexes.
  EXPECT_EQ(View()->ColumnSortIndex(count), 0);
  EXPECT_EQ(View()->ColumnGroupIndex(count), -1);
  // The grouping works again and is not just recorded: three records with different names give
  // three groups.
  EXPECT_EQ(View()->DataGroups().size(), 3);
}

// --- dictionary combos --------------------------------------------------------------------------

namespace {

// Adds an in-memory dictionary of soils and a field SOIL that uses it. A test that needs another
// input type must set it before MakeGrid(), as the tests below do.
class DictionaryComboTest : public GridTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, because Fields() is needed below to add the SOIL field.
    GridTest::SetUp();
    Registration = CreateDictionaryRegistrationRoot();
    // Each entry is the code, a tab and the long text. Records store the code, the grid shows the
    // long text.
    const QStringList items{QStringLiteral("G\tKies"), QStringLiteral("S\tSand"), QStringLiteral("U\tSchluff")};
    Registration->CreateInMemDic(QStringLiteral("%IMDSOIL"), QStringLiteral("Soils"), 1, &items);
    TGClass_FieldDef* soil = Fields()->AddTextFieldDef(QStringLiteral("SOIL"), 10, QStringLiteral("Soil"));
    soil->SetField_Dic(QStringLiteral("%IMDSOIL"));
    soil->SetDictionaryInputType(TVKK_NoEditC);
    Soil = Fields()->Count() - 1;
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the base fixture first, then the dictionaries.
    GridTest::TearDown();
    FreeDictionaryRegistrationRoot();
  }
  // Not owned here; the pointer is valid until FreeDictionaryRegistrationRoot() runs.
  TGClass_DictionaryRegistration* Registration = nullptr;
  // Index of the SOIL field, which is also the last field after SetUp. Tests that add fields count
  // on from it.
  int Soil = -1;
};

}  // namespace

TEST_F(DictionaryComboTest, TheComboListsTheLongTextsAndWritesTheCode) {
  AddRecord(QStringLiteral("P1"), QStringLiteral("one"));
  MakeGrid();
  ASSERT_EQ(Source()->FieldVType(Soil), VDictComboV);
  Grid->BeginDataEdit();
  auto* combo = qobject_cast<TQuarloPxComboBox*>(EditCell(0, Soil));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Items(), QStringList({"", "Kies", "Sand", "Schluff"})) << "an empty entry clears the value";
  // Setting the index alone is not expected to write the record; Tab leaves the cell, and the code
  // is looked for after that.
  combo->setCurrentIndex(combo->findText(QStringLiteral("Sand")));
  KeyClick(combo, Qt::Key_Tab);
  EXPECT_EQ(Table->GetRecord(0)->GetValue(Soil), QStringLiteral("S")) << "the code of the chosen text";
  EXPECT_EQ(Source()->GetDisplayText(Table->GetRecord(0), Soil), QStringLiteral("Sand"));
}

TEST_F(DictionaryComboTest, TheClipboardCommandsWorkOnTheComboEditor) {
  Fields()->Field(Soil)->SetDictionaryInputType(TVKK_EditK);  // a list whose entries may be edited
  AddRecord(QStringLiteral("P1"), QStringLiteral("one"));
  MakeGrid();
  Grid->BeginDataEdit();
  auto* combo = qobject_cast<TQuarloPxComboBox*>(EditCell(0, Soil));
  ASSERT_NE(combo, nullptr);
  // Qt gives a combo box a line edit only when it is editable, so this also shows that the input
  // type took effect.
  ASSERT_NE(combo->lineEdit(), nullptr);
  combo->lineEdit()->setText(QStringLiteral("Sand"));
  combo->lineEdit()->selectAll();
  // Emptied first, so that the text found afterwards can only come from the copy command.
  QApplication::clipboard()->clear();
  Grid->DoClipCmd(clpcm_Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Sand"));
  // Cut works on the selection made above, which the copy command must have left in place. Paste
  // then puts the same text back.
  Grid->DoClipCmd(clpcm_Cut);
  EXPECT_EQ(combo->currentText(), QString());
  Grid->DoClipCmd(clpcm_Paste);
  EXPECT_EQ(combo->currentText(), QStringLiteral("Sand"));
}

TEST_F(DictionaryComboTest, TheRestrictionEventNarrowsTheListPerRecord) {
  AddRecord(QStringLiteral("P1"), QStringLiteral("coarse"));
  AddRecord(QStringLiteral("P2"), QStringLiteral("fine"));
  MakeGrid();
  Grid->GGrid_OnDictionaryRestriction = [](TQuarloCxTableView*, TGClass_Table*, TGClass_Record* record, int,
                                           TDictionaryQueryRestriction& restriction) {
    // Field 1 holds the name, so the record "fine" gets codes starting with "U", which is Schluff,
    // and the other record those starting with "G", which is Kies. The empty entry is not subject
    // to the restriction.
    restriction.CodeStartsWith = record->GetValue(1) == QStringLiteral("fine") ? QStringLiteral("U") : QStringLiteral("G");
    return true;
  };
  Grid->BeginDataEdit();
  View()->SetFocusedQuarloRecordIndex(1);
  auto* fine = qobject_cast<TQuarloPxComboBox*>(EditCell(1, Soil));
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->Items(), QStringList({"", "Schluff"}));
  // Up leaves the editor of row 1 for row 0. The list is then checked there, so a list kept from
  // the previous record would be noticed.
  KeyClick(fine, Qt::Key_Up);
  auto* coarse = qobject_cast<TQuarloPxComboBox*>(EditCell(0, Soil));
  ASSERT_NE(coarse, nullptr);
  EXPECT_EQ(coarse->Items(), QStringList({"", "Kies"}));
}

// --- the grid mask's help -----------------------------------------------------------------------

namespace {
// The grid mask "GRIDMASK" of the table "SAMPLES", written into AFolder and registered: its field NAME
// carries a long help text and, when given, a short one.
void RegisterGridMaskWithHelp(const QTemporaryDir& AFolder, const QString& AShortHelp) {
  // Leaves a system-wide mask registration behind, which the calling test must free with
  // FreeSystemInputMaskRegistration(). AFolder must outlive the use of the mask, since
  // QTemporaryDir deletes its folder when it is destroyed.
  RegisterObjectTypeClasses();
  TGClass_InputMaskRegistration* registration = CreateSystemInputMaskRegistration();
  // The slash is needed because the file name below is simply appended to MaskFolder.
  registration->MaskFolder = AFolder.path() + QLatin1Char('/');
  auto mask = TGClass_Mask::CreateRoot();
  mask->SetDescriptor(QStringLiteral("GRIDMASK"));
  auto* edit = AddItemOf<TGClass_MaskItem_Edit>(mask->MaskPages()->AddPage()->MaskItems());
  edit->SetFieldName(QStringLiteral("NAME"));
  // Without a short text no string is set at all, so a test can have a field with long help alone.
  if (!AShortHelp.isEmpty()) edit->GetShortHelpLocalizeStrings()->SetString(gstr_english, AShortHelp);
  edit->GetLongHelpLocalizeStrings()->SetString(gstr_english, QStringLiteral("Names are unique within a borehole."));
  mask->SaveQuarloClassToFile(registration->MaskFolder + QStringLiteral("GRIDMASK.QBM"));
  registration->AddRegistrationItem(QStringLiteral("GRIDMASK"), QStringLiteral("Grid"), qmaskt_GridData);
  // This ties the mask to the table's name. A test must give its table the description "SAMPLES"
  // before it makes the grid, or the grid finds no mask.
  registration->AddToMaskLists(QStringLiteral("SAMPLES"), QStringLiteral("GRIDMASK"));
}
}  // namespace

TEST_F(GridTest, TheGridMaskGivesShortAndLongHelp) {
  QTemporaryDir dir;
  RegisterGridMaskWithHelp(dir, QStringLiteral("The sample's name"));
  Table->TableStructure()->Description()->SetTab_Desc(QStringLiteral("SAMPLES"));
  AddRecords(1);
  MakeGrid();
  ASSERT_NE(View()->GridMask(), nullptr);
  View()->SetFocusedQuarloRecordIndex(0);
  View()->SetFocusedFieldIndex(fNAME);
  EXPECT_EQ(Grid->GetEditShortHelp(), QStringLiteral("The sample's name"));
  View()->ShowFieldLongHelp();
  // Messages are recorded by the test fixture, so the count tells whether help was shown; it must
  // still be 1 after the field without help.
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Text, QStringLiteral("Names are unique within a borehole."));
  EXPECT_EQ(Dialogs.Messages[0].Caption, QStringLiteral("Name"));
  // A field without an item in the mask has no help.
  View()->SetFocusedFieldIndex(fCOUNT);
  EXPECT_EQ(Grid->GetEditShortHelp(), QString());
  View()->ShowFieldLongHelp();
  EXPECT_EQ(Dialogs.Messages.size(), 1);
  // The grid goes before the registration its mask comes from is freed. The pointer is cleared so
  // that nothing uses the deleted grid afterwards.
  delete Grid;
  Grid = nullptr;
  FreeSystemInputMaskRegistration();
}

// The long-help key follows LongHelpShortCut of the settings, in the grid and in its editors.
TEST_F(GridTest, TheLongHelpKeyOfTheSettingsShowsTheGridMasksHelp) {
  QTemporaryDir dir;
  RegisterGridMaskWithHelp(dir, QString());
  Table->TableStructure()->Description()->SetTab_Desc(QStringLiteral("SAMPLES"));
  AddRecords(1);
  // The key is a global setting, so it is put back by a destructor: a failing ASSERT leaves the
  // test early and would skip a plain assignment at the end.
  struct TKeyGuard {
    // Read when the guard is created, so the guard must stand before the assignment below.
    quint16 Before = LongHelpShortCutKey;
    ~TKeyGuard() { LongHelpShortCutKey = Before; }
  } guard;
  LongHelpShortCutKey = 0x7A;  // "LongHelpShortCut=F11"
  MakeGrid();
  Grid->BeginDataEdit();
  QLineEdit* editor = qobject_cast<QLineEdit*>(EditCell(0, fNAME));
  ASSERT_NE(editor, nullptr);
  KeyClick(editor, Qt::Key_F1, Qt::ControlModifier);
  EXPECT_TRUE(Dialogs.Messages.isEmpty()) << "Ctrl+F1 is not the long-help key here";
  KeyClick(editor, Qt::Key_F11, Qt::ControlModifier);
  ASSERT_EQ(Dialogs.Messages.size(), 1) << "Ctrl+F11 in the editor";
  EXPECT_EQ(Dialogs.Messages[0].Text, QStringLiteral("Names are unique within a borehole."));
  SaveTestPicture(*Grid, QStringLiteral("grid_long_help_key"));
  // Editing ends so that the next keys are handled by the grid itself and not by a cell editor.
  Grid->EndDataEdit();
  View()->SetFocusedFieldIndex(fNAME);
  // Keys go to the widget that shows the NAME column, which need not be the main view.
  QWidget* band = View()->ViewOfColumn(Source()->ColumnOfField(fNAME));
  KeyClick(band, Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(Dialogs.Messages.size(), 1);
  KeyClick(band, Qt::Key_F11, Qt::ControlModifier);
  EXPECT_EQ(Dialogs.Messages.size(), 2) << "Ctrl+F11 on the grid";
  delete Grid;
  Grid = nullptr;
  FreeSystemInputMaskRegistration();
}

// --- the dictionary button and the loaded object of general data --------------------------------

namespace {

// The loaded object that owns the records of a general-data grid: keeps what it was handed.
class TGridOwnerDouble : public TG_Quarlo, public IQuarloObject {
  QUARLO_CLASS(TGridOwnerDouble, TG_Quarlo)
 public:
  // The pointers are kept just for comparison and are not owned.
  struct THanded {
    TG_Quarlo* Record;
    TG_Quarlo* Table;
    QList<int> Fields;
  };
  QList<THanded> Handed;
  TGClass_TableStructure* GetTableStructure_Intf(const QString&) override { return nullptr; }
  void GENDATA_UpdateRecordFromGrid(TG_Quarlo* ARecord, TG_Quarlo* ATable, TG_Quarlo* AFields) override {
    QList<int> fields;
    // The field list arrives as a general object. One of another type, or null, gives an empty
    // list of fields here, which the tests would notice. The indexes are copied, so the caller's
    // list is not needed after the call.
    auto* list = dynamic_cast<TGClass_IDList*>(AFields);
    for (int i = 0; list && i < list->Count(); ++i) fields << int(list->GetID(i));
    Handed.append({ARecord, ATable, fields});
  }

 protected:
  TGridOwnerDouble() = default;
};

QStringList ListLines(const QListWidget& AList) {
  QStringList lines;
  for (int i = 0; i < AList.count(); ++i) lines << AList.item(i)->text();
  return lines;
}

class DictionaryButtonTest : public DictionaryComboTest {
 protected:
  // The record's object as the loader of general data leaves it: a table of type 1 whose
  // record carries its object.
  void MakeGeneralData(TGClass_Record* ARecord) {
    Table->TableStructure()->Description()->SetTab_Type(1);
    // The tag is set from a plain pointer. Owner belongs to the fixture and so outlives the test
    // body that uses the record.
    ARecord->QuarloTag = Owner.get();
  }
  TQuarloPtr<TGridOwnerDouble> Owner = TGridOwnerDouble::CreateRoot();
};

}  // namespace

TEST_F(DictionaryButtonTest, TheButtonOpensTheSearchAndTheChosenTextIsTakenWhenTheEditorIsLeft) {
  Fields()->Field(Soil)->SetDictionaryInputType(TVQK_Single);
  TGClass_Record* r = AddRecord(QStringLiteral("P1"), QStringLiteral("one"));
  r->SetValue(Soil, QStringLiteral("G"));
  // Set after the value, so that the record counts as unchanged and a later trst_update can only
  // come from the grid.
  r->SetRecordState(trst_read);
  MakeGrid();
  ASSERT_EQ(Source()->FieldVType(Soil), VDictV);
  QList<int> restricted;
  Grid->GGrid_OnDictionaryRestriction = [&](TQuarloCxTableView*, TGClass_Table*, TGClass_Record* record, int field,
                                            TDictionaryQueryRestriction&) {
    // A call for another record leaves -1 in the list, so the comparison below checks the record,
    // the field and the number of calls together.
    restricted << (record == r ? field : -1);
    return true;
  };
  Grid->BeginDataEdit();
  auto* button = qobject_cast<TQuarloPxButtonEdit*>(EditCell(0, Soil));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Kies"));
  int opened = 0;
  // The runner takes the place of the modal loop: it gets the dialog, acts as the user and returns
  // the result. The cast to a reference throws if some other dialog is opened.
  SetQuarloModalRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<TDlgSearchCode&>(dialog);
    ++opened;
    EXPECT_EQ(d.TheCodes, QStringLiteral("G")) << "the stored value is the search's start";
    EXPECT_EQ(ListLines(*d.LBKlar), QStringList({"Kies", "Sand", "Schluff"}));
    d.SetListIndexByCode(QStringLiteral("S"));
    SaveTestPicture(d, QStringLiteral("grid_dictionary_button_search"));
    return ClickOK(d);
  });
  button->Button()->click();
  ASSERT_EQ(opened, 1) << "the dictionary button opens the dictionary search";
  EXPECT_EQ(restricted, QList<int>{Soil}) << "the grid's restriction event is asked for the record and field";
  EXPECT_EQ(button->text(), QStringLiteral("Sand"));
  EXPECT_EQ(r->GetValue(Soil), QStringLiteral("G")) << "a single choice waits until the editor is left";
  EXPECT_EQ(r->RecordState(), trst_read);
  SaveTestPicture(*Grid, QStringLiteral("grid_dictionary_button_chosen"));
  // Return leaves the editor. The text "Sand" is looked up in the dictionary, and its code "S" is
  // stored.
  KeyClick(button, Qt::Key_Return);
  EXPECT_EQ(r->GetValue(Soil), QStringLiteral("S")) << "the chosen text is validated into its code";

  // F2 in the editor opens the search as well; Cancel changes nothing.
  button = qobject_cast<TQuarloPxButtonEdit*>(EditCell(0, Soil));
  // The editor is fetched again, because Return has ended the previous one.
  ASSERT_NE(button, nullptr);
  SetQuarloModalRunner([&](QDialog& dialog) {
    ++opened;
    auto& d = dynamic_cast<TDlgSearchCode&>(dialog);
    d.SetListIndexByCode(QStringLiteral("U"));
    return ClickCancel(d);
  });
  KeyClick(button, Qt::Key_F2);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(button->text(), QStringLiteral("Sand"));
  // After Cancel the editor must not count as modified, or leaving it would validate and write a
  // value nobody chose.
  EXPECT_FALSE(button->isModified());
  EXPECT_EQ(r->GetValue(Soil), QStringLiteral("S"));
}

TEST_F(DictionaryButtonTest, AMultipleChoiceIsWrittenAtOnceAndHandedToTheLoadedObject) {
  Fields()->Field(Soil)->SetDictionaryInputType(TVQK_Multi);
  TGClass_Record* r = AddRecord(QStringLiteral("P1"), QStringLiteral("one"));
  r->SetValue(Soil, QStringLiteral("G"));
  r->SetRecordState(trst_read);
  // Done before the grid is made, so the record already has its object when the choice is written.
  MakeGeneralData(r);
  MakeGrid();
  ASSERT_EQ(Source()->FieldVType(Soil), VDictV);
  Grid->BeginDataEdit();
  auto* button = qobject_cast<TQuarloPxButtonEdit*>(EditCell(0, Soil));
  ASSERT_NE(button, nullptr);
  SetQuarloModalRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<TDlgSearchCode&>(dialog);
    // The stored code "G" is already in the choice list when the dialog opens; the plus button
    // then adds Schluff to it.
    EXPECT_EQ(ListLines(*d.LBMultiLong), QStringList({"Kies"}));
    d.SetListIndexByCode(QStringLiteral("U"));
    d.BtPlus->click();
    SaveTestPicture(d, QStringLiteral("grid_dictionary_button_choice_list"));
    return ClickOK(d);
  });
  KeyClick(button, Qt::Key_F2);
  // Unlike the single choice, the value is in the record without leaving the editor. Codes are
  // joined by a bare comma, the texts shown in the editor by a comma and a blank.
  EXPECT_EQ(r->GetValue(Soil), QStringLiteral("G,U")) << "the codes of the choice list";
  EXPECT_EQ(r->RecordState(), trst_update);
  EXPECT_EQ(button->text(), QStringLiteral("Kies, Schluff"));
  ASSERT_EQ(Owner->Handed.size(), 1) << "the loaded object gets the changed field";
  EXPECT_EQ(Owner->Handed[0].Record, r);
  EXPECT_EQ(Owner->Handed[0].Table, Table.get());
  EXPECT_EQ(Owner->Handed[0].Fields, QList<int>{Soil});
}

TEST_F(DictionaryButtonTest, TypedChangesOfGeneralDataReachTheLoadedObject) {
  TGClass_Record* r = AddRecord(QStringLiteral("P1"), QStringLiteral("one"));
  MakeGeneralData(r);
  MakeGrid();
  Grid->BeginDataEdit();
  auto type = [this](int AField, const QString& AText) {
    auto* edit = qobject_cast<QLineEdit*>(EditCell(0, AField));
    // A failing ASSERT returns from this lambda only; the test itself goes on with the next line.
    ASSERT_NE(edit, nullptr);
    // Everything is selected so that the typed text replaces the old value instead of being added
    // to it.
    edit->selectAll();
    KeyClicks(edit, AText);
    KeyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  };
  type(fNAME, QStringLiteral("two"));
  EXPECT_EQ(r->GetValue(fNAME), QStringLiteral("two"));
  ASSERT_EQ(Owner->Handed.size(), 1);
  EXPECT_EQ(Owner->Handed[0].Record, r);
  EXPECT_EQ(Owner->Handed[0].Table, Table.get());
  EXPECT_EQ(Owner->Handed[0].Fields, QList<int>{fNAME});
  type(fNAME, QStringLiteral("two"));
  EXPECT_EQ(Owner->Handed.size(), 1) << "an unchanged value hands nothing over";
  // Only the records of general data (table type 1) go to their object.
  Table->TableStructure()->Description()->SetTab_Type(0);
  // The record still carries its object, so the table type alone decides: the value is written,
  // but the object is not told, and the count stays at 1.
  type(fCOUNT, QStringLiteral("7"));
  EXPECT_EQ(r->GetValue(fCOUNT), QStringLiteral("7"));
  EXPECT_EQ(Owner->Handed.size(), 1);
}

TEST_F(DictionaryButtonTest, ADictionaryOfTheTablesOwnRowsIsReadAgainBeforeTheSearch) {
  // The grid's table holds the rows of the field's dictionary itself.
  Table->TableStructure()->Description()->SetTab_Desc(QStringLiteral("SOILTAB"));
  Fields()->AddTextFieldDef(QStringLiteral("CODE"), 10, QStringLiteral("Code"));
  Fields()->AddTextFieldDef(QStringLiteral("LONG"), 40, QStringLiteral("Long text"));
  // SOIL was the last field in SetUp, so the two new ones follow directly after it.
  const int code = Soil + 1, text = Soil + 2;
  TGClass_FieldDef* soil = Fields()->Field(Soil);
  soil->SetField_Dic(QStringLiteral("DBSOIL"));
  soil->SetDictionaryInputType(TVQK_Single);
  TGClass_DictionaryRegistrationItem* item =
      Registration->AddRegistrationItem(QStringLiteral("DBSOIL"), QStringLiteral("Soils"), QStringLiteral(",;"), 0, 1);
  item->SetIsDatabaseDictionary(true);
  item->SetDatabaseFieldCode(QStringLiteral("CODE"));
  item->SetDatabaseFieldLong(QStringLiteral("LONG"));
  item->InitQuarloClass(TGClass_DRI_DBOption::StaticClass(), 12);
  ASSERT_NE(item->DRI_DBOption(), nullptr);
  // Written in lower case while the table is called "SOILTAB": the names have to match regardless
  // of case for the rows to be read again.
  item->DRI_DBOption()->SetReloadTableStructureName(QStringLiteral("soiltab"));
  for (const auto& [c, t] : {std::pair{"A", "Auffüllung"}, std::pair{"K", "Kies"}}) {
    TGClass_Record* r = AddRecord(QStringLiteral("P"), QStringLiteral("n"));
    r->SetValue(code, QString::fromUtf8(c));
    r->SetValue(text, QString::fromUtf8(t));
  }
  // The first load takes the rows as they are at this point: A is Auffüllung and K is Kies.
  ASSERT_NE(Table->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBSOIL")), nullptr);
  item->Dic_DatabaseSuccLoad = true;  // as the database layer marks a dictionary it read
  // Entered since the dictionary was read.
  Table->GetRecord(1)->SetValue(code, QStringLiteral("T"));
  // The row K, Kies is now T, Ton. A search that used the dictionary as first loaded would still
  // offer Kies and would not know the code "T".
  Table->GetRecord(1)->SetValue(text, QStringLiteral("Ton"));
  MakeGrid();
  ASSERT_EQ(Source()->FieldVType(Soil), VDictV);
  Grid->BeginDataEdit();
  auto* button = qobject_cast<TQuarloPxButtonEdit*>(EditCell(0, Soil));
  ASSERT_NE(button, nullptr);
  QStringList offered;
  SetQuarloModalRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<TDlgSearchCode&>(dialog);
    // The lines are kept in a variable outside the runner, because the dialog is gone by the time
    // they are compared.
    offered = ListLines(*d.LBKlar);
    d.SetListIndexByCode(QStringLiteral("T"));
    return ClickOK(d);
  });
  button->Button()->click();
  EXPECT_EQ(offered, QStringList({"Auffüllung", "Ton"})) << "the rows as they are now";
  EXPECT_EQ(button->text(), QStringLiteral("Ton"));
}
