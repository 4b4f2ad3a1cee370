// The data grid over an in-memory table: data source, columns, editing and validation,
// record operations and keys, drawing, footers, filters and stored views, offscreen with
// typed keys.
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidgetItem>

#include "GridTestSupport.h"
#include "base/SpellCheckSwitch.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/UnitTestSystem.h"
#include "gui/grid/FieldDefUnitChoice.h"
#include "objecttypes/TG_Mask.h"
#include "tables/TG_MesValueExtension.h"
#include "ui/DLG_InputName.h"
#include "ui/QuarloCxEdit.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"
#include "ui/Quarlo.EditControls.h"
#include "support/DialogButtons.h"

namespace {

// Counts the entries that contain APart, not the occurrences: a message that holds the text twice
// still adds 1. The comparison is case-sensitive, and an empty APart would match every entry. The
// tests below pass it the collected message texts to tell "shown once" from "shown again".
int Count(const QStringList& AList, const QString& APart) {
  int n = 0;
  for (const QString& s : AList) n += s.contains(APart) ? 1 : 0;
  return n;
}

}  // namespace

// --- grid control -------------------------------------------------------------------------------

TEST_F(GridTest, EditSwitchValidationAndSearch) {
  AddRecords(3);
  MakeGrid();
  // Outside data editing the view is valid whatever the records hold.
  Grid->GGrid_OnRecordValidate = [](auto*, auto*, auto*, const TGClass_IDList&, TTG_ValidInfo& info) {
    // The handler refuses whatever record it is given, so the true result of ViewValidMessage
    // below can't come from a record that happens to be valid. It shows that the handler's verdict
    // has no effect outside data editing.
    info.IsValid = false;
    info.ErrorMessage = QStringLiteral("never valid");
  };
  EXPECT_TRUE(Grid->ViewValidMessage(0));
  // Dropping the current index makes the focused row -1. The assertion secures that starting
  // point: if row 0 still had the focus, the check after BeginDataEdit would pass without the grid
  // having moved anything.
  View()->MainView()->selectionModel()->clearCurrentIndex();
  ASSERT_EQ(Grid->FocusedQuarloRecordIndex(), -1);
  Grid->BeginDataEdit();
  EXPECT_TRUE(Grid->DataEditMode());
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 0) << "a grid with rows and no focused row focuses the first";
  // Row 2 is chosen so that a repeated "focus the first row" step would be visible: if the second
  // BeginDataEdit ran the entry logic again, the index could fall back to 0.
  Grid->SetFocusedQuarloRecordIndex(2);
  Grid->BeginDataEdit();
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 2) << "the second switch changes nothing";
  Grid->Navigate(engd_Create);
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 2);

  // A text found nowhere: 8833 with the text, the focus stays.
  View()->SetFocusedFieldIndex(fNAME);
  // The runner takes the place of the modal loop and has to be installed before the call that
  // opens the dialog. Its return value is the dialog's result, so ClickOK must come first. The
  // cast to a reference throws if some other dialog is opened, which makes the dialog's type part
  // of the test.
  SetQuarloModalRunner([](QDialog& d) {
    auto& dialog = dynamic_cast<TDlgGetName&>(d);
    dialog.ED_Name->setText(QStringLiteral("nowhere"));
    ClickOK(dialog);
    return d.result();
  });
  Grid->Search_Start();
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 2);
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  // simplified() turns line breaks and runs of blanks into single spaces, so the wording is
  // compared but not the layout of the message.
  EXPECT_EQ(Dialogs.Messages[0].Text.simplified(), QStringLiteral("The term 'nowhere' was not found (anymore)!"));
  EXPECT_EQ(Dialogs.Messages[0].Caption, QStringLiteral("Search for"));
  // A text found: its record is focused; the search ignores case.
  SetQuarloModalRunner([](QDialog& d) {
    auto& dialog = dynamic_cast<TDlgGetName&>(d);
    dialog.ED_Name->setText(QStringLiteral("name 1"));
    ClickOK(dialog);
    return d.result();
  });
  // The focus is still on row 2 and the hit "Name 1" lies above it in row 1, so a search that ran
  // only downwards from the focused row would miss it. The message count staying at 1 afterwards
  // shows that a successful search reports nothing.
  Grid->Search_Start();
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 1);
  EXPECT_EQ(Dialogs.Messages.size(), 1);
}

// The view keeps the configuration its owner hands over and frees it (the leak check of the
// test run finds one that stays behind); a second one replaces the first.
TEST_F(GridTest, TheViewOwnsTheConfigurationHandedOver) {
  MakeGrid();
  EXPECT_EQ(View()->ViewConfiguration(), nullptr);
  TQuarloPtr<TG_Quarlo> first = TG_Quarlo::CreateRoot(), second = TG_Quarlo::CreateRoot();
  // The address is taken before the move, because afterwards the local pointer has given up its
  // object. Only this address is compared later; the first configuration is not touched again once
  // the second has been handed over.
  TG_Quarlo* kept = second.get();
  View()->SetViewConfiguration(std::move(first));
  View()->SetViewConfiguration(std::move(second));
  EXPECT_EQ(View()->ViewConfiguration(), kept);
  // The grid is deleted while its view still holds the second configuration, so freeing that
  // object is left to the view. Grid is shared with the fixture, so it is set to null rather than
  // left pointing at the deleted widget.
  delete Grid;
  Grid = nullptr;
}

// BeginDataEdit is never called here, so the view's own option is the one thing that changes
// between the two deletions. The first call leaves all three records in place without an answer
// being queued; the second one needs mrYes queued beforehand. With row 1 (P1) gone, P2 moves up to
// index 1.
TEST_F(GridTest, DeleteRecordOutsideEditModeWhenTheViewAllowsDeleting) {
  AddRecords(3);
  MakeGrid();
  Grid->SetFocusedQuarloRecordIndex(1);
  Grid->DeleteRecord();
  EXPECT_EQ(Table->RecordCount(), 3) << "neither edit mode nor the view's deleting option";
  View()->SetAllowDeleting(true);
  Dialogs.MessageAnswers = {mrYes};
  Grid->DeleteRecord();
  EXPECT_EQ(Table->RecordCount(), 2);
  EXPECT_EQ(Table->GetRecord(1)->GetValue(fINVID), QStringLiteral("P2"));
}

// --- data source ---------------------------------------------------------------------------------

TEST_F(GridTest, DataSourceValuesNullAndUnits) {
  // The unit system is global, not part of the grid or the table. It has to be in place before the
  // values are read in another unit, and the last line of the test takes it away again so that
  // later tests don't start with it.
  SetGlobalUnitSystem(MakeTestUnitSystem());
  TGClass_Record* r = AddRecord(QStringLiteral("P1"), QString());
  Fields()->Field(fDEPTH)->SetField_Unit(QStringLiteral("m"));
  r->SetValue(fDEPTH, QStringLiteral("1.5"));
  r->SetValue(fCOUNT, QStringLiteral("7"));
  MakeGrid();
  TQuarloCxDataSource* s = Source();
  EXPECT_TRUE(s->GetValue(r, fNAME).isNull()) << "an empty stored text reads Null";
  EXPECT_EQ(s->GetValue(r, fCOUNT), QVariant(7));
  // The state is put back to "read" first. Creating and filling the record above may already have
  // marked it, and then trst_update below would say nothing about the write of Null.
  r->SetRecordState(trst_read);
  s->SetValue(r, fINVID, QVariant());
  EXPECT_EQ(r->GetValue(fINVID), QString());
  EXPECT_EQ(r->RecordState(), trst_update) << "writing Null still marks the record updated";
  // A real field shown in a user edit unit converts both ways.
  TGClass_FieldDef* depth = Fields()->Field(fDEPTH);
  depth->UserEditUnitSymbol = QStringLiteral("cm");
  // The record keeps its value in the field's unit, here m, while the data source speaks the edit
  // unit cm. Reading gives 1.5 m * 100 = 150, and writing 25 stores 25 / 100 = 0.25. Code that
  // reads the record directly therefore sees metres whatever the column shows.
  EXPECT_DOUBLE_EQ(s->GetValue(r, fDEPTH).toDouble(), 150.0);
  s->SetValue(r, fDEPTH, 25.0);
  EXPECT_DOUBLE_EQ(r->GetValueReal(fDEPTH), 0.25);
  // A write right after an editor wrote the record is skipped once.
  s->FSkipSetValue = true;
  // The skip flag works for a single write. This one is dropped and clears the flag, which the
  // next SetValue proves by reaching the record without the test resetting anything.
  s->SetValue(r, fNAME, QStringLiteral("skipped"));
  EXPECT_EQ(r->GetValue(fNAME), QString());
  s->SetValue(r, fNAME, QStringLiteral("written"));
  EXPECT_EQ(r->GetValue(fNAME), QStringLiteral("written"));
  EXPECT_EQ(s->InsertRecord(nullptr), nullptr);
  SetGlobalUnitSystem({});
}

// The detail view shows the rows whose MASTER field equals the INVID of the focused master row. Of
// the three detail rows two belong to P1, and the third, for P2, has no master here and must stay
// out. The second master row has an empty key, which must not be taken as "no restriction".
TEST_F(GridTest, DetailLevelFollowsTheMasterKey) {
  AddRecord(QStringLiteral("P1"), QStringLiteral("one"));
  AddRecord(QString(), QStringLiteral("no key"));
  auto details = TGClass_Table::CreateRoot();
  details->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("MASTER"), 20, QStringLiteral("Master"));
  details->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("VALUE"), 20, QStringLiteral("Value"));
  for (const char* m : {"P1", "P1", "P2"}) {
    TGClass_Record* d = details->AppendRecord();
    d->SetValue(0, QString::fromLatin1(m));
    d->SetValue(1, QStringLiteral("value %1").arg(details->RecordCount()));
  }
  MakeGrid();
  TQuarloCxTableView* detail = Grid->AddDetailLevel();
  // The second and third argument pair the key fields: INVID of the master table with field 0
  // (MASTER) of the detail table. The detail table is owned by this test, not passed over, so it
  // has to outlive its use by the grid.
  detail->Initialize(details.get(), fINVID, 0, true);
  Grid->SetFocusedQuarloRecordIndex(0);
  EXPECT_EQ(detail->QuarloCxDataSource()->rowCount(), 2);
  EXPECT_EQ(detail->MasterRecordKey(), QStringLiteral("P1"));
  Grid->SetFocusedQuarloRecordIndex(1);
  EXPECT_EQ(detail->QuarloCxDataSource()->rowCount(), 0) << "an empty master key has no rows";
  // Asking for row 0 of an empty detail gives a null handle, so callers have to check the handle
  // before they use the record.
  EXPECT_EQ(detail->QuarloCxDataSource()->GetRecordHandle(0), nullptr);
  // A new detail row carries the master's key.
  Grid->SetFocusedQuarloRecordIndex(0);
  Grid->BeginDataEdit();
  // AppendRecord works on the focused table view, so the detail has to get the focus first;
  // otherwise the new row would go into the master table. The master row P1 was focused before
  // that, because its key is what the new detail row receives. The test never writes field 0 of
  // the new record itself.
  Grid->SetFocusedQuarloTableView(detail);
  Grid->AppendRecord();
  EXPECT_EQ(details->RecordCount(), 4);
  EXPECT_EQ(details->GetRecord(3)->GetValue(0), QStringLiteral("P1"));
  Grid->GotoFirst();
  Grid->SetFocusedQuarloTableView(View());
  Grid->resize(700, 420);
  const QString picture = SaveTestPicture(*Grid, QStringLiteral("grid_master_detail"));
  // The picture is not compared with a reference. The check is that SaveTestPicture returned a
  // non-empty text.
  EXPECT_FALSE(picture.isEmpty());
}

TEST_F(GridTest, ADetailRowWhosePostRaisesOnLeavingTheDetailIsCancelled) {
  AddRecord(QStringLiteral("P1"), QStringLiteral("one"));
  auto details = TGClass_Table::CreateRoot();
  details->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("MASTER"), 20, QStringLiteral("Master"));
  details->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("VALUE"), 20, QStringLiteral("Value"));
  // The third field gives Tab a cell to move to within the same row. The edit happens in field 1;
  // on the last cell of an edited last row Tab would start a new row, as the Tab test further down
  // shows for the main view, and the row would be left too early.
  details->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("NOTE"), 20, QStringLiteral("Note"));
  TGClass_Record* d = details->AppendRecord();
  d->SetValue(0, QStringLiteral("P1"));
  d->SetValue(1, QStringLiteral("old"));
  MakeGrid();
  TQuarloCxTableView* detail = Grid->AddDetailLevel();
  detail->Initialize(details.get(), fINVID, 0, true);
  Grid->SetFocusedQuarloRecordIndex(0);
  // The handler raises for the detail view alone, so a post of the master view would still pass.
  // The exception stands for an owner that cannot store the row.
  Grid->GGrid_OnRecordPost = [detail](TQuarloCxTableView* AView, auto*, auto*, auto) {
    if (AView == detail) throw EQuarloError::CreateStr(QStringLiteral("The detail row cannot be posted."));
  };
  Grid->BeginDataEdit();
  // A click into the detail band focuses it; its value cell is edited and taken over (Tab).
  auto click = [](TQuarloCxBandView* ABand, const QModelIndex& AIndex) {
    const QPoint at = ABand->visualRect(AIndex).center();
    // A click needs both halves, press and release, with the position in viewport coordinates and
    // again in global ones. The press lists the left button as held down, while the release lists
    // no button, since it is already up by then. sendEvent delivers at once; processEvents
    // afterwards handles what the click has queued.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), ABand->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ABand->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), ABand->viewport()->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ABand->viewport(), &release);
    QApplication::processEvents();
  };
  TQuarloCxBandView* band = detail->MainView();
  const QModelIndex cell = detail->QuarloCxDataSource()->index(0, 1);
  click(band, cell);
  // The test stops here if the click did not move the focus to the detail. Otherwise the following
  // keys would edit some other view and the later failures would mislead.
  ASSERT_EQ(Grid->FocusedQuarloTableView(), detail);
  band->setCurrentIndex(cell);
  band->edit(cell);
  QApplication::processEvents();
  QWidget* editor = detail->ActiveEditor();
  ASSERT_NE(editor, nullptr);
  // Tab takes the typed text over into the row but does not post the row, so EditModified is true
  // afterwards. That pending change is what the click into the master band tries to post.
  KeyClicks(editor, QStringLiteral("x"));
  KeyClick(editor, Qt::Key_Tab);
  ASSERT_TRUE(detail->EditModified());
  // A click into the master band: the detail's post raises, the error shows, the focus moves on
  // and the detail row's edit is cancelled.
  click(View()->MainView(), Source()->index(0, 1));
  EXPECT_EQ(Grid->FocusedQuarloTableView(), View());
  // Comparing the whole list also proves that the error is shown once and that no second message
  // comes from cancelling the edit.
  EXPECT_EQ(MessageTexts(), QStringList({"The detail row cannot be posted."}));
  EXPECT_FALSE(detail->EditModified()) << "the edit of the view that lost the focus is cancelled";
}

// --- columns and headers ---------------------------------------------------------------------------

TEST_F(GridTest, BandsAndOwnerFieldList) {
  MakeGrid();
  EXPECT_FALSE(View()->FixedBandVisible());
  EXPECT_TRUE(View()->FixedView()->isHidden()) << "no \"Fixed\" band without fixed columns";
  EXPECT_EQ(View()->ColumnCount(), 6) << "an empty field list gives every field";
  // The grid is built again by hand because the fixed-column mark and the field list have to be
  // there before Initialize reads them; MakeGrid leaves no room for filling the list in between.
  delete Grid;
  Grid = nullptr;
  Fields()->Field(fNAME)->SetIsLastFixedCol(true);
  Grid = new TQuarloCxGrid();
  Grid->resize(900, 300);
  Grid->show();
  // The list decides the column order, so field 1 becomes column 0 and field 0 column 1. NAME
  // carries the mark of the last fixed column and now stands first, which gives one fixed column.
  // In plain field order INVID and NAME would both be fixed, giving two.
  View()->FieldList().AddID(1);
  View()->FieldList().AddID(0);
  View()->Initialize(Table.get(), true);
  ASSERT_EQ(View()->ColumnCount(), 2);
  EXPECT_EQ(Source()->FieldIndexOfColumn(0), 1);
  EXPECT_EQ(Source()->FieldIndexOfColumn(1), 0);
  EXPECT_EQ(View()->FixedEditCols(), 1);
  EXPECT_TRUE(View()->FixedView()->isVisibleTo(Grid));
  // Both bands show the same data source and split its columns by hiding: column 0 is visible in
  // the fixed band and hidden in the main one. Column numbers are therefore the same in either
  // band.
  EXPECT_FALSE(View()->FixedView()->isColumnHidden(0));
  EXPECT_TRUE(View()->MainView()->isColumnHidden(0));
}

TEST_F(GridTest, ColumnWidthsByType) {
  Fields()->Field(fDEPTH)->SetField_Long(QString());
  // A one-letter caption keeps the caption's share of the width small, so that the width by field
  // type can decide. At 30 pixels the digits are also wide compared with the fixed 37 pixels added
  // to a caption.
  for (int f : {fCOUNT, fSMPDATE, fSTAMP}) Fields()->Field(f)->SetField_Long(QStringLiteral("X"));
  Grid = new TQuarloCxGrid();
  QFont big = Grid->font();
  big.setPixelSize(30);
  Grid->setFont(big);
  Grid->resize(2400, 300);
  Grid->show();
  View()->Initialize(Table.get(), true);
  // The metrics are taken from the main band after Initialize, since that font is the one the
  // widths are measured with. The qMax in each expectation keeps it right for fonts where the
  // caption turns out wider than the digits.
  const QFontMetrics m(View()->MainView()->font());
  const int caption = m.horizontalAdvance(QStringLiteral("X")) + 37;
  auto eights = [&m](int n) { return m.horizontalAdvance(QString(n, u'8')); };
  // Widths are counted in digits "8". The integer field has length 3 and gets one more, 3 + 1 = 4.
  // A date with '.' separators has 10 characters and gets 11 eights plus 17 pixels, and a time
  // stamp such as "05.03.2024 14:07:09" gets 19 eights plus 17.
  EXPECT_EQ(View()->ColumnWidth(Source()->ColumnOfField(fCOUNT)), qMax(eights(4), caption)) << "length 3 is 4 eights";
  EXPECT_EQ(View()->ColumnWidth(Source()->ColumnOfField(fSMPDATE)), qMax(eights(11) + 17, caption)) << "'.' separator";
  EXPECT_EQ(View()->ColumnWidth(Source()->ColumnOfField(fSTAMP)), qMax(eights(19) + 17, caption));
  // Another date separator: 12 characters.
  TFormatSettings slash = TFormatSettings::German();
  slash.DateSeparator = u'/';
  SetFormatSettings(slash);
  // The new separator reaches the columns through this call, which works the widths out again; the
  // settings therefore have to be changed before it.
  View()->InitializeColWidths();
  EXPECT_EQ(View()->ColumnWidth(Source()->ColumnOfField(fSMPDATE)), qMax(eights(12) + 17, caption));
}

TEST_F(GridTest, LinkColumnOfTableType12TakesFourNinths) {
  // The fixture's table is replaced before the grid exists. Fields() then refers to the new table,
  // so the three fields are added to it and not to the old one.
  Table = TGClass_Table::CreateRoot();
  Table->TableStructure()->Description()->SetTab_Type(12);
  Fields()->AddTextFieldDef(QStringLiteral("NAME"), 10, QStringLiteral("Name"));
  Fields()->AddTextFieldDef(QStringLiteral("INVIDT"), 40, QStringLiteral("Object"));
  Fields()->AddTextFieldDef(QStringLiteral("OTHER"), 10, QStringLiteral("Other"));
  MakeGrid(937, 300);
  const int scrollBar = View()->MainView()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The order of the integer operations matters: divide by 9 first, then multiply by 4. For a
  // usable width of 921 pixels that is 102 * 4 = 408, while 921 * 4 / 9 would give 409. The
  // expectation has to round the same way as the view.
  EXPECT_EQ(View()->ColumnWidth(1), (Grid->contentsRect().width() - scrollBar) / 9 * 4);
  EXPECT_EQ(View()->ColumnWidth(2), View()->MainView()->horizontalHeader()->defaultSectionSize())
      << "the columns after it keep their default width";
}

TEST_F(GridTest, HeaderCaptionsShortNamesAndUnits) {
  SetGlobalUnitSystem(MakeTestUnitSystem());
  Fields()->Field(fDEPTH)->SetField_Unit(QStringLiteral("m"));
  MakeGrid();
  const int depth = Source()->ColumnOfField(fDEPTH);
  View()->SetHeaderUnits(false);
  EXPECT_EQ(View()->ColumnCaption(depth), QStringLiteral("Depth")) << "units off cut at \"[\", trimmed";
  View()->SetHeaderUnits(true);
  EXPECT_EQ(View()->ColumnCaption(depth), QStringLiteral("Depth [m]"));
  View()->SetHeaderShortNames(true);
  EXPECT_EQ(View()->ColumnCaption(depth), QStringLiteral("DEPTH [m]"));
  // The header cell is painted from headerData, so the data source has to deliver the same caption
  // that the view computes.
  EXPECT_EQ(Source()->headerData(depth, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("DEPTH [m]"));
  // A user edit unit: the caption shows it, the header is italic.
  Fields()->Field(fDEPTH)->UserEditUnitSymbol = QStringLiteral("cm");
  View()->SetHeaderShortNames(false);
  // The edit unit was assigned directly to the field definition. This call makes the view work out
  // the header styles again, so the italic font can be checked afterwards.
  View()->SetHeaderStyles();
  EXPECT_EQ(View()->ColumnCaption(depth), QStringLiteral("Depth [cm]"));
  EXPECT_TRUE(Source()->headerData(depth, Qt::Horizontal, Qt::FontRole).value<QFont>().italic());
  SetGlobalUnitSystem({});
}

TEST_F(GridTest, UnitChoiceOfAColumn) {
  // A unit the unit system does not know: the two-part message and no dialog.
  Fields()->Field(fDEPTH)->SetField_Unit(QStringLiteral("m"));
  // No unit system has been set at this point, so even a common unit like "m" is unknown. That is
  // what sends the first SelectUserEditUnit into the message instead of the dialog.
  MakeGrid();
  bool dialogShown = false;
  SetQuarloModalRunner([&](QDialog&) {
    dialogShown = true;
    return int(QDialog::Rejected);
  });
  View()->SelectUserEditUnit(Source()->ColumnOfField(fDEPTH));
  EXPECT_FALSE(dialogShown);
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Text.simplified(),
            QStringLiteral("For the column 'Depth [m]' with the unit 'm', no further units are available The unit 'm' is "
                           "not defined in the unit system."));
  // Known: the dialog runs for the field; its choice changes the caption.
  SetGlobalUnitSystem(MakeTestUnitSystem());
  SetQuarloModalRunner([&](QDialog& d) {
    dialogShown = true;
    auto& dialog = dynamic_cast<TDlgSelectUserEditUnit&>(d);
    // The symbol of a unit stands in column 1 of the tree, so the entry is found by its text there
    // and not by a position that depends on the unit system. dialogShown is still false from the
    // first half, so this run alone can set it.
    for (int i = 0; i < dialog.UnitsTree->topLevelItemCount(); ++i)
      if (dialog.UnitsTree->topLevelItem(i)->text(1) == QStringLiteral("cm")) dialog.UnitsTree->topLevelItem(i)->setSelected(true);
    ClickOK(dialog);
    return d.result();
  });
  // Units have to be switched on in the header, or the caption would be cut before the bracket and
  // the new unit could not be seen in it.
  View()->SetHeaderUnits(true);
  View()->SelectUserEditUnit(Source()->ColumnOfField(fDEPTH));
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(Fields()->Field(fDEPTH)->UserEditUnitSymbol, QStringLiteral("cm"));
  EXPECT_EQ(View()->ColumnCaption(Source()->ColumnOfField(fDEPTH)), QStringLiteral("Depth [cm]"));
  SetGlobalUnitSystem({});
}

TEST_F(GridTest, FieldDefinitionUnitChoiceInTheDialog) {
  CreateGlobalImages();
  SetGlobalUnitSystem(MakeTestUnitSystem());
  TGClass_FieldDef* depth = Fields()->Field(fDEPTH);
  depth->SetField_Unit(QStringLiteral("m"));
  depth->SetField_Fmt(QStringLiteral("10.2"));
  auto* views = depth->ParameterViews();
  ASSERT_NE(views, nullptr);
  views->AddView(QStringLiteral("cm"))->SetViewDecimals(1);
  TFieldDefUnitChoice choice(*depth);
  EXPECT_EQ(choice.FieldLongName(), depth->Field_LocalizedLong());
  // The starting decimals come from the field's format, 2 for "10.2". A parameter view has its own
  // number, here 1 for cm, which the choice returns for that unit. For km there is no view, so the
  // lookup returns false.
  EXPECT_EQ(choice.StartDecimals(), 2);
  // Starting at -1, which is no sensible result, proves that the 1 read below was written by the
  // call.
  int decimals = -1;
  EXPECT_TRUE(choice.ParameterViewDecimals(QStringLiteral("cm"), decimals));
  EXPECT_EQ(decimals, 1);
  EXPECT_FALSE(choice.ParameterViewDecimals(QStringLiteral("km"), decimals));
  // One run of the dialog: the unit picked, the name of the active unit system, and the symbol and
  // decimals then expected in the field definition. Picking cm takes the 1 decimal of its
  // parameter view. Picking the field's own unit m gives an empty symbol and 0 decimals with no
  // unit system, but with "US" active it stores m with the 2 decimals of the format.
  struct Case {
    const char* pick;
    const char* unitSystem;
    const char* symbol;
    int decimals;
  };
  // The own unit clears the edit unit only while no unit system is active.
  for (const Case& c : {Case{"cm", "", "cm", 1}, Case{"m", "", "", 0}, Case{"m", "US", "m", 2}}) {
    // A marker that no case expects. Without it the empty symbol of the second case could be a
    // leftover and not something the dialog wrote.
    depth->UserEditUnitSymbol = QStringLiteral("untouched");
    SetCurrentUnitSystemName(QString::fromLatin1(c.unitSystem));
    QString title;
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dialog = dynamic_cast<TDlgSelectUserEditUnit&>(d);
      title = dialog.windowTitle();
      for (int i = 0; i < dialog.UnitsTree->topLevelItemCount(); ++i)
        if (dialog.UnitsTree->topLevelItem(i)->text(1) == QString::fromLatin1(c.pick))
          dialog.UnitsTree->topLevelItem(i)->setSelected(true);
      // The picture has to be taken inside the runner and before OK, while the dialog is still
      // open. It is made for one of the three cases.
      if (QByteArray(c.pick) == "m" && QByteArray(c.unitSystem).isEmpty())
        SaveTestPicture(dialog, QStringLiteral("grid_unit_choice_field_definition"));
      ClickOK(dialog);
      return d.result();
    });
    // The function returns true in the second case too, where it clears the edit unit. True means
    // that a choice was made, not that an edit unit is set now.
    EXPECT_TRUE(ExecuteSelectUserEditUnitDialog(*depth)) << c.pick << c.unitSystem;
    EXPECT_EQ(depth->UserEditUnitSymbol, QString::fromLatin1(c.symbol)) << c.pick << c.unitSystem;
    EXPECT_EQ(depth->UserEditUnitDecimals, c.decimals) << c.pick << c.unitSystem;
    EXPECT_TRUE(title.endsWith(depth->Field_LocalizedLong()));
  }
  // The name of the active unit system is global as well and is still "US" after the last case, so
  // it is emptied before the unit system itself is removed.
  SetCurrentUnitSystemName(QString());
  SetGlobalUnitSystem({});
}

// --- editing and validation --------------------------------------------------------------------------

TEST_F(GridTest, ImpossibleDateGivesTheThreePartMessageAndKeepsTheValue) {
  TGClass_Record* r = AddRecord(QStringLiteral("P1"), QStringLiteral("one"));
  r->SetValueDate(fSMPDATE, GridDateTime(2024, 3, 5));
  MakeGrid();
  Grid->BeginDataEdit();
  QWidget* editor = EditCell(0, fSMPDATE);
  ASSERT_NE(qobject_cast<TQuarloCxDateEdit*>(editor), nullptr);
  auto* edit = qobject_cast<QLineEdit*>(editor);
  // Selecting everything first makes the typed text replace the old date. Without it the digits
  // would be inserted into the existing content.
  edit->selectAll();
  KeyClicks(edit, QStringLiteral("31.02.2024"));
  KeyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(r->GetValueDate(fSMPDATE), GridDateTime(2024, 3, 5)) << "the record keeps its old value";
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  // Here the line breaks are part of what is tested: field, content, an empty line, then the
  // reason. Only the kind of line end is evened out, so the parts cannot run together unnoticed as
  // they could with simplified().
  EXPECT_EQ(QString(Dialogs.Messages[0].Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
            QStringLiteral("Data field: Sample date\nContent: 31.02.2024\n\nThe date 31.02.2024 is invalid!"));
  EXPECT_EQ(Dialogs.Messages[0].Caption, QStringLiteral("Input control"));
  EXPECT_EQ(Dialogs.Messages[0].DlgType, mtError);
  // A real date is taken over.
  edit->selectAll();
  // The same editor pointer is used again, since the refused date left the editor open. 29
  // February exists in 2024, a leap year, so the check must look at the year as well and not just
  // at the length of the month.
  KeyClicks(edit, QStringLiteral("29.02.2024"));
  KeyClick(edit, Qt::Key_Return);
  EXPECT_EQ(r->GetValueDate(fSMPDATE), GridDateTime(2024, 2, 29));
}

TEST_F(GridTest, AnEditorLeftByMovingTheFocusWritesItsOwnCell) {
  AddRecords(2);
  MakeGrid();
  Grid->BeginDataEdit();
  auto* edit = qobject_cast<QLineEdit*>(EditCell(0, fNAME));
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  KeyClicks(edit, QStringLiteral("typed"));
  View()->SetFocusedQuarloRecordIndex(1);  // as a click on another row: the editor is committed after the move
  QApplication::processEvents();
  // Both rows are checked because the text could land in either. By the time the editor is
  // committed the focus is already on row 1, so the write has to go by the cell the editor was
  // opened for. Going by the focused cell would put "typed" into row 1.
  EXPECT_EQ(Table->GetRecord(0)->GetValue(fNAME), QStringLiteral("typed"));
  EXPECT_EQ(Table->GetRecord(1)->GetValue(fNAME), QStringLiteral("Name 1"));
}

TEST_F(GridTest, LeavingAnInvalidCellReturnsToItAndValidMovesAreReported) {
  AddRecords(2);
  // Row 1 gets its empty name before the field becomes required, so the table holds an invalid
  // value that nobody typed. The move that leaves this cell is the one under test.
  Table->GetRecord(1)->SetValue(fNAME, QString());
  Fields()->Field(fNAME)->SetIsRequired(true);
  MakeGrid();
  QList<int> items, records;
  Grid->GGrid_OnFocusedItemChanged = [&](auto*, auto*, auto*, int field) { items << field; };
  Grid->GGrid_OnFocusedRecordChanged = [&](auto*, auto*, TGClass_Record* r, int) { records << r->RecordIndex(); };
  Grid->BeginDataEdit();
  EditCell(0, fNAME);
  // Opening the editor moves the focus and is reported as well. The lists are emptied so that the
  // comparisons below see the following moves alone.
  records.clear();
  items.clear();
  QTableView* band = View()->MainView();
  // The first move stays in row 0 and reports the new field; the second keeps the column and
  // reports the new record. Both leave valid cells, which is the counterpart to the refused move
  // at the end.
  band->setCurrentIndex(Source()->index(0, Source()->ColumnOfField(fCOUNT)));
  EXPECT_EQ(items, QList<int>{fCOUNT});
  band->setCurrentIndex(Source()->index(1, Source()->ColumnOfField(fCOUNT)));
  EXPECT_EQ(records, QList<int>{1});
  band->setCurrentIndex(Source()->index(1, Source()->ColumnOfField(fNAME)));
  items.clear();
  // Entering the empty required cell is allowed; leaving it is not. The view goes back to NAME and
  // does not report the move to DEPTH, so an owner never hears of a field that did not keep the
  // focus.
  band->setCurrentIndex(Source()->index(1, Source()->ColumnOfField(fDEPTH)));
  EXPECT_TRUE(items.isEmpty()) << "the empty required cell was left";
  EXPECT_EQ(Grid->FocusedFieldIndex(), fNAME) << "the column left is focused again";
  ASSERT_FALSE(Dialogs.Messages.isEmpty());
  EXPECT_EQ(Dialogs.Messages.last().Caption, QStringLiteral("Input control"));
}

TEST_F(GridTest, EmptyGridText) {
  MakeGrid();
  EXPECT_EQ(View()->EmptyGridText(), QStringLiteral("<No data to display>"));
  Grid->BeginDataEdit();
  EXPECT_EQ(View()->EmptyGridText(), QStringLiteral("<No data to display>\nUse the key INS to add a new record."));
}

TEST_F(GridTest, TwoFailuresWithinTheGuardTimeShowOnce) {
  AddRecord(QStringLiteral("P1"), QStringLiteral("one"));
  MakeGrid();
  // The clock handed over reads this variable by reference, so time stands still until the test
  // moves it. The lambda refers to a local variable and is meant for use within this test.
  TDateTime now = GridDateTime(2024, 1, 1, 12);
  SetNowClock([&now] { return now; });
  Grid->GGrid_OnCellValidate = [](auto*, auto*, int, const QString&, TDateTime, TTG_ValidInfo& info) {
    info.IsValid = false;
    info.ErrorMessage = QStringLiteral("refused");
  };
  Grid->BeginDataEdit();
  auto type = [this](const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(EditCell(0, fNAME));
    // In a lambda ASSERT_NE returns from the lambda alone, and for that the lambda must return
    // nothing. After a failure here the outer test goes on with its next line.
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    KeyClicks(edit, text);
    KeyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  };
  type(QStringLiteral("a"));
  // TDateTime counts days, and a day has 86,400,000 ms, so this adds 300 ms. The failure at 0 ms
  // is shown, the one at 300 ms is held back, and the one at 600 ms is shown again. That last one
  // comes just 300 ms after the suppressed failure, so the time runs from the last message
  // displayed and a suppressed failure does not extend it.
  now += 300.0 / 86400000.0;
  type(QStringLiteral("b"));
  EXPECT_EQ(Count(MessageTexts(), QStringLiteral("refused")), 1);
  now += 300.0 / 86400000.0;  // 600 ms after the first display
  type(QStringLiteral("c"));
  EXPECT_EQ(Count(MessageTexts(), QStringLiteral("refused")), 2);
  EXPECT_EQ(Table->GetRecord(0)->GetValue(fNAME), QStringLiteral("one"));
}

TEST_F(GridTest, RecordWarningShowsButPostsAndAnInvalidRecordStays) {
  AddRecords(2);
  MakeGrid();
  QList<TRecordPostType> posts;
  Grid->GGrid_OnRecordPost = [&](auto*, auto*, auto*, TRecordPostType t) { posts << t; };
  Grid->GGrid_OnRecordWarning = [](auto*, auto*, TGClass_Record* r, TTG_ValidInfo& info) {
    // The warning uses the same info type as the validation and signals itself with IsValid =
    // false too. The difference lies in the event: a refusal here shows a message and lets the
    // post go on.
    if (r->GetValue(1) == QStringLiteral("warn")) {
      info.IsValid = false;
      info.ErrorMessage = QStringLiteral("just a warning");
    }
  };
  Grid->GGrid_OnRecordValidate = [](auto*, auto*, TGClass_Record* r, const TGClass_IDList&, TTG_ValidInfo& info) {
    if (r->GetValue(1) == QStringLiteral("bad")) {
      info.IsValid = false;
      // The field named here is where the focus goes when the record is refused. The check after
      // the Up key relies on it.
      info.InFieldIndex = 1;
      info.ErrorMessage = QStringLiteral("bad record");
    }
  };
  Grid->BeginDataEdit();
  auto* edit = qobject_cast<QLineEdit*>(EditCell(0, fNAME));
  edit->selectAll();
  KeyClicks(edit, QStringLiteral("warn"));
  // Down leaves the row, and leaving it is what takes the text over, checks the record and posts
  // it. One update is expected, and the focus arrives in row 1 despite the warning.
  KeyClick(edit, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(posts, QList<TRecordPostType>{RecordPost_Update}) << "the record is posted";
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].DlgType, mtWarning);
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 1) << "the warning does not move the focus";
  // An invalid record is not posted: the focus goes back to it and its field.
  edit = qobject_cast<QLineEdit*>(EditCell(1, fNAME));
  edit->selectAll();
  KeyClicks(edit, QStringLiteral("bad"));
  // Up tries to leave row 1 while it holds "bad". The number of posts stays at 1, the one from the
  // first row, and the focus index stays 1 as well.
  KeyClick(edit, Qt::Key_Up);
  QApplication::processEvents();
  EXPECT_EQ(posts.size(), 1);
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 1);
  EXPECT_EQ(Grid->FocusedFieldIndex(), fNAME);
  EXPECT_EQ(Count(MessageTexts(), QStringLiteral("bad record")), 1);
}

TEST_F(GridTest, ViewValidationWithAllRecords) {
  AddRecords(4);
  Table->GetRecord(2)->SetValue(fNAME, QStringLiteral("bad"));
  Table->GetRecord(3)->SetValue(fNAME, QStringLiteral("bad"));
  MakeGrid();
  Grid->GGrid_OnRecordValidate = [](auto*, auto*, TGClass_Record* r, const TGClass_IDList&, TTG_ValidInfo& info) {
    if (r->GetValue(1) == QStringLiteral("bad")) info.IsValid = false;
  };
  Grid->BeginDataEdit();
  Grid->SetFocusedQuarloRecordIndex(0);
  // With row 0 focused and without the flag for all records, just the focused record counts. The
  // result is true although rows 2 and 3 are bad, and the flag given asks for a message in the
  // good case as well.
  EXPECT_TRUE(Grid->ViewValidMessage(gcxv_ValidShowOKMessage));
  EXPECT_EQ(Count(MessageTexts(), QStringLiteral("No syntax errors found.")), 1);
  // With two bad records in the table this returns true, the opposite sense of ViewValidMessage,
  // which returns false below for the same flag while a bad record remains. Keep the two apart
  // when using either in a condition.
  EXPECT_TRUE(Grid->HasValidMessage(gcxv_ValidAllRecords));
  Grid->SetFocusedQuarloRecordIndex(3);
  EXPECT_FALSE(Grid->ViewValidMessage(0)) << "the focused record itself";
  // Row 3 is repaired so that it no longer fails as the focused record. Row 2 is then the one bad
  // record left, and the check of all records moves the focus there from row 3.
  Table->GetRecord(3)->SetValue(fNAME, QStringLiteral("good"));
  EXPECT_FALSE(Grid->ViewValidMessage(gcxv_ValidAllRecords));
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 2) << "the first invalid record other than the focused one";
}

// --- record operations and keys ------------------------------------------------------------------------

TEST_F(GridTest, InsertUnderAFilterShows4738) {
  AddRecords(3);
  MakeGrid();
  Grid->BeginDataEdit();
  // The value and its display text are passed separately; here both are "Name 1". The field is
  // given by its name, not by its index or caption.
  View()->SetFilter(QStringLiteral("NAME"), foEqual, QStringLiteral("Name 1"), QStringLiteral("Name 1"));
  EXPECT_EQ(View()->ActiveFilterCaption(), QStringLiteral("NAME = Name 1"));
  QList<TGClass_Record*> filtered;
  EXPECT_EQ(View()->GetFilteredRecords(filtered), 1);
  KeyClick(View()->MainView(), Qt::Key_Insert);
  // The filter hides two of the three rows, and a new empty row would not match it either. The key
  // is therefore answered with a message and the table stays as it is.
  EXPECT_EQ(Table->RecordCount(), 3);
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Caption, QStringLiteral("Add record"));
  EXPECT_TRUE(Dialogs.Messages[0].Text.simplified().startsWith(QStringLiteral("Records can not be added until a filter")));
  View()->ClearFilter();
  EXPECT_EQ(View()->ActiveFilterCaption(), QString());
  Grid->SetFocusedQuarloRecordIndex(1);
  KeyClick(View()->MainView(), Qt::Key_Insert);
  EXPECT_EQ(Table->RecordCount(), 4);
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 1) << "inserted before the focused row";
  EXPECT_TRUE(View()->UntouchedNewRow());
  // Deleting the new, unposted row asks for one record.
  Dialogs.MessageAnswers = {mrYes};
  // The new row counts as a record in the table before it has been posted, so deleting it asks the
  // usual question and takes the count from 4 back to 3.
  KeyClick(View()->MainView(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Table->RecordCount(), 3);
  EXPECT_EQ(Count(MessageTexts(), QStringLiteral("You are about to delete 1 record(s).")), 1);
}

// A second Insert while the row the first one made is still untouched drops that row and
// inserts a new one before the row that has the focus then (the dropped row was the focused
// record the insert went before: it was read after it had been freed).
TEST_F(GridTest, ASecondInsertReplacesTheUntouchedNewRow) {
  AddRecords(3);
  MakeGrid();
  Grid->BeginDataEdit();
  Grid->SetFocusedQuarloRecordIndex(1);
  KeyClick(View()->MainView(), Qt::Key_Insert);
  ASSERT_EQ(Table->RecordCount(), 4);
  ASSERT_TRUE(View()->UntouchedNewRow());
  KeyClick(View()->MainView(), Qt::Key_Insert);
  ASSERT_EQ(Table->RecordCount(), 4) << "the untouched row dropped, one new row in its place";
  EXPECT_TRUE(View()->UntouchedNewRow());
  // The position of the new row is read from the grid instead of being fixed, since dropping the
  // first new row may have moved the focus. Leaving that row out, the names must be the three
  // original ones in their order, so no stored record was lost in place of the untouched one.
  const int focused = Grid->FocusedQuarloRecordIndex();
  QStringList names;
  for (int r = 0; r < Table->RecordCount(); ++r)
    if (r != focused) names << Table->GetRecord(r)->GetValue(fNAME);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Name 0"), QStringLiteral("Name 1"), QStringLiteral("Name 2")}));
  EXPECT_EQ(Table->GetRecord(focused)->GetValue(fNAME), QString());
}

TEST_F(GridTest, DeletingFiveSelectedRowsAsksOnceAndStopsAtMeasurements) {
  AddRecords(6);
  // The lock sits on the third of the five rows to be deleted. Rows before it and after it can
  // then show where the deletion stops.
  Table->GetRecord(3)->RecordLockType = rlockt_HasMeasurements;
  MakeGrid();
  View()->SetMultiSelect(true);
  Grid->BeginDataEdit();
  // The two corners cover rows 1 to 5 over all columns, and the Rows flag makes them whole
  // selected rows.
  QItemSelection selection(Source()->index(1, 0), Source()->index(5, Source()->columnCount() - 1));
  View()->MainView()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Dialogs.MessageAnswers = {mrYes};
  Grid->DeleteRecord();
  const QStringList texts = MessageTexts();
  EXPECT_EQ(Count(texts, QStringLiteral("You are about to delete 5 record(s).")), 1);
  EXPECT_EQ(Count(texts, QStringLiteral("You are about to delete")), 1) << "asked once";
  EXPECT_EQ(Count(texts, QStringLiteral("associated records (Measurement values) exist.")), 1);
  // P1 and P2 go, P3 is refused because of its measurements, and P4 and P5 are not tried any more:
  // 6 - 2 = 4. What was deleted before the stop stays deleted; nothing is rolled back.
  EXPECT_EQ(Table->RecordCount(), 4) << "P1 and P2 deleted, P3 kept and the deletion stopped";
  EXPECT_EQ(Table->GetRecord(1)->GetValue(fINVID), QStringLiteral("P3"));
  EXPECT_EQ(Table->GetRecord(2)->GetValue(fINVID), QStringLiteral("P4"));
  EXPECT_TRUE(View()->MainView()->selectionModel()->selectedRows().isEmpty());
  // The next deletion asks again.
  Dialogs.Messages.clear();
  // The selection is empty now, so the deletion applies to the focused row alone and the question
  // names 1 record. Row 3 is P5 in the shortened table and has no lock, so it is the answer No
  // that keeps it.
  Grid->SetFocusedQuarloRecordIndex(3);
  Dialogs.MessageAnswers = {mrNo};
  Grid->DeleteRecord();
  EXPECT_EQ(Count(MessageTexts(), QStringLiteral("You are about to delete 1 record(s).")), 1);
  EXPECT_EQ(Table->RecordCount(), 4);
}

TEST_F(GridTest, TabAndShiftTabAtTheEnds) {
  AddRecords(2);
  MakeGrid();
  Grid->BeginDataEdit();
  // Shift+Tab on the first cell of the first row does nothing.
  QWidget* editor = EditCell(0, fINVID);
  KeyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 0);
  EXPECT_EQ(Grid->FocusedFieldIndex(), fINVID);
  // Tab moves through the columns; on the last cell of an edited last row it starts a new row.
  editor = EditCell(1, fSMPDATE);
  // SMPDATE is the column before the last, so this Tab stays in the row and opens the editor of
  // STAMP. That editor is fetched from the view because the grid opened it, not the test.
  KeyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(Grid->FocusedFieldIndex(), fSTAMP);
  auto* edit = qobject_cast<QLineEdit*>(View()->ActiveEditor());
  ASSERT_NE(edit, nullptr);
  KeyClicks(edit, QStringLiteral("05.03.2024 10:00:00"));
  // The typed time stamp makes this an edited last row. Tab on its last cell takes the value over
  // and appends row 2, and record 1 must hold the time stamp although the focus has already moved
  // on.
  KeyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(Table->RecordCount(), 3);
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 2);
  EXPECT_EQ(Grid->FocusedFieldIndex(), fINVID) << "the new row's first cell";
  EXPECT_EQ(Table->GetRecord(1)->GetValueTimeStamp(fSTAMP), GridDateTime(2024, 3, 5, 10));
  // On the untouched new row Tab on the last cell does nothing.
  editor = EditCell(2, fSTAMP);
  // Nothing has been typed in row 2, so neither Tab nor Down may leave it or add another row.
  // Without this rule holding the key down would pile up empty records.
  KeyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(Table->RecordCount(), 3);
  EXPECT_EQ(Grid->FocusedQuarloRecordIndex(), 2);
  KeyClick(View()->ActiveEditor(), Qt::Key_Down);
  EXPECT_EQ(Table->RecordCount(), 3) << "Down on an untouched new row is swallowed";
}

TEST_F(GridTest, MarkingTheFocusedRowModifiedPostsItOnLeaving) {
  AddRecords(2);
  MakeGrid();
  QList<TGClass_Record*> posted;
  Grid->GGrid_OnRecordPost = [&posted](auto*, auto*, TGClass_Record* ARecord, auto) { posted << ARecord; };
  Grid->BeginDataEdit();
  QWidget* editor = EditCell(0, fNAME);
  ASSERT_NE(editor, nullptr);
  // Opening an editor does not count as a change. Leaving the row now would give no reason to
  // post, so the post below is owed to the mark alone.
  EXPECT_FALSE(Grid->State_EditModified());
  // The owner changed the record behind the grid's back and marks the row modified.
  Grid->State_SetEditModified();
  EXPECT_TRUE(Grid->State_EditModified());
  KeyClick(View()->ActiveEditor(), Qt::Key_Down);
  EXPECT_EQ(posted, QList<TGClass_Record*>({Table->GetRecord(0)})) << "the marked row is posted when left";
  // The post takes the mark away again, so the row is not posted a second time when it is next
  // left.
  EXPECT_FALSE(Grid->State_EditModified());
  // An update of the root view holds its painting until it ends.
  Grid->BeginUpdate();
  EXPECT_FALSE(View()->MainView()->updatesEnabled());
  Grid->EndUpdate();
  EXPECT_TRUE(View()->MainView()->updatesEnabled());
}

TEST_F(GridTest, DuplicateOfAnInvalidRecordCopiesNothing) {
  AddRecords(2);
  MakeGrid();
  Grid->GGrid_OnRecordValidate = [](auto*, auto*, TGClass_Record* r, const TGClass_IDList&, TTG_ValidInfo& info) {
    // Only P0 is refused, so the same key can be tried on an invalid row and then on a valid one.
    // Duplicating checks the source record first, and a refusal ends it before any copy exists: no
    // new record, no event and no remembered source.
    if (r->GetValue(0) == QStringLiteral("P0")) {
      info.IsValid = false;
      info.InFieldIndex = 1;
      info.ErrorMessage = QStringLiteral("P0 is invalid");
    }
  };
  int duplicated = 0;
  Grid->GGrid_OnAfterDuplicateRecord = [&](auto*, TGClass_Record* copy, TGClass_Record* source, bool) {
    ++duplicated;
    // The event comes when the copy already holds the source's values, so a handler may read both
    // records and change the copy.
    EXPECT_EQ(copy->GetValue(fNAME), source->GetValue(fNAME));
  };
  Grid->BeginDataEdit();
  Grid->SetFocusedQuarloRecordIndex(0);
  KeyClick(View()->MainView(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Table->RecordCount(), 2);
  EXPECT_EQ(duplicated, 0);
  EXPECT_EQ(Count(MessageTexts(), QStringLiteral("P0 is invalid")), 1);
  EXPECT_EQ(View()->DuplicateRecordSource(), nullptr);
  Grid->SetFocusedQuarloRecordIndex(1);
  KeyClick(View()->MainView(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Table->RecordCount(), 3);
  EXPECT_EQ(duplicated, 1);
  EXPECT_EQ(Table->GetRecord(2)->GetValue(fNAME), QStringLiteral("Name 1"));
}

TEST_F(GridTest, CompleteBarCodePostsAtOnce) {
  AddRecords(1);
  MakeGrid();
  QList<TRecordPostType> posts;
  Grid->GGrid_OnRecordPost = [&](auto*, auto*, auto*, TRecordPostType t) { posts << t; };
  Grid->GGrid_OnAddBarCodeRecord = [](auto*, auto*, TGClass_Record* r, const QString& code, int& focus, bool& complete) {
    // The handler fills the new record and answers through its reference arguments: which field
    // gets the focus and whether the record is complete. Codes longer than 3 characters count as
    // complete, so "4711" is posted at once and "47" is not.
    r->SetValue(1, code);
    focus = -1;
    complete = code.size() > 3;
  };
  Grid->BeginDataEdit();
  // The focus is put on DEPTH beforehand, so finding it on INVID later proves that the grid moved
  // it for the focus field -1.
  View()->SetFocusedFieldIndex(fDEPTH);
  Grid->AppendBarCodeRecord(QStringLiteral("4711"));
  EXPECT_EQ(Table->RecordCount(), 2);
  EXPECT_EQ(Table->GetRecord(1)->GetValue(fNAME), QStringLiteral("4711"));
  EXPECT_EQ(posts, QList<TRecordPostType>{RecordPost_Insert});
  // After the post no record is being edited any more. In the incomplete case below the view stays
  // in the inserting state, and the count of posts remains 1.
  EXPECT_EQ(View()->EditRecord(), nullptr);
  EXPECT_EQ(Grid->FocusedFieldIndex(), fINVID) << "focus field -1: the first visible column";
  Grid->AppendBarCodeRecord(QStringLiteral("47"));
  EXPECT_EQ(posts.size(), 1) << "an incomplete record waits";
  EXPECT_TRUE(View()->EditInserting());
}

// --- footers, display texts, filters and drawing -------------------------------------------------------

TEST_F(GridTest, FooterFormatsAndTimeStampMilliseconds) {
  TGClass_Record* a = AddRecord(QStringLiteral("P1"), QString());
  TGClass_Record* b = AddRecord(QStringLiteral("P2"), QString());
  a->SetValue(fDEPTH, QStringLiteral("-1.5"));
  b->SetValue(fDEPTH, QStringLiteral("0.25"));
  MakeGrid();
  TGClass_FieldDef* depth = Fields()->Field(fDEPTH);
  // The number of decimals in the footer follows this setting for the double field, 3 giving
  // "0.000". The integer field gets two decimals for the average, since a mean of whole numbers
  // need not be whole, and none for the maximum. A count has neither prefix nor decimals.
  depth->ValidateOptions->SetValidateFloatMaxDec(3);
  EXPECT_EQ(FooterSummaryFormat(gcx_skSum, *depth), QStringLiteral("SUM=0.000;SUM=-0.000"));
  EXPECT_EQ(FooterSummaryFormat(gcx_skAverage, *Fields()->Field(fCOUNT)), QStringLiteral("AVG=0.00;AVG=-0.00"));
  EXPECT_EQ(FooterSummaryFormat(gcx_skMax, *Fields()->Field(fCOUNT)), QStringLiteral("MAX=0;MAX=-0"));
  EXPECT_EQ(FooterSummaryFormat(gcx_skCount, *depth), QStringLiteral("0"));
  View()->SetFooterVisible(true);
  View()->AddFooterSummary(fDEPTH, gcx_skSum);
  // -1.5 + 0.25 = -1.25, shown with three decimals. The sum is negative, so the part of the format
  // after the semicolon applies, and the comma comes from the format settings, not from the format
  // text, which is written with a point.
  EXPECT_EQ(View()->FooterText(Source()->ColumnOfField(fDEPTH)), QStringLiteral("SUM=-1,250"));
  // Milliseconds of a time stamp show after the seconds, separated by a colon.
  EXPECT_EQ(TimeStampDisplayText(GridDateTime(2024, 3, 5, 14, 7, 9, 250)), QStringLiteral("05.03.2024 14:07:09:250"));
  EXPECT_EQ(TimeStampDisplayText(GridDateTime(2024, 3, 5, 14, 7, 9)), QStringLiteral("05.03.2024 14:07:09"));
  // The value 0 stands for "no time stamp" and shows as empty text, not as a date.
  EXPECT_EQ(TimeStampDisplayText(0), QString());
  a->SetValueTimeStamp(fSTAMP, GridDateTime(2024, 3, 5, 14, 7, 9, 250));
  // The cell must show the same text as the function, so the milliseconds have to survive both the
  // storing in the record and the reading back.
  EXPECT_EQ(Source()->data(Source()->index(0, Source()->ColumnOfField(fSTAMP)), Qt::DisplayRole).toString(),
            QStringLiteral("05.03.2024 14:07:09:250"));
}

TEST_F(GridTest, DateFilterListsAndRelativeDateFilters) {
  const QList<TcxFilterOperatorKind> all = DateFilterOperators(false);
  const QList<TcxFilterOperatorKind> fewer = DateFilterOperators(true);
  EXPECT_TRUE(all.contains(foToday));
  EXPECT_FALSE(fewer.contains(foToday));
  for (const auto& list : {all, fewer}) {
    EXPECT_FALSE(list.contains(foTomorrow));
    EXPECT_FALSE(list.contains(foNext7Days));
    EXPECT_TRUE(list.contains(foInPast));
    EXPECT_TRUE(list.contains(foInFuture));
  }
  // The relative filters count from the system's clock.
  SetNowClock([] { return GridDateTime(2024, 3, 6, 9); });
  // The clock stands at 6 March 2024, 09:00, and the records lie on 4, 5, 6 and 7 March at
  // midnight. The numbers expected below follow from these dates.
  for (int d : {4, 5, 6, 7}) AddRecord(QStringLiteral("D%1").arg(d), QString())->SetValueDate(fSMPDATE, GridDateTime(2024, 3, d));
  MakeGrid();
  EXPECT_EQ(View()->ColumnDateFilterOperators(Source()->ColumnOfField(fSMPDATE)), all);
  EXPECT_TRUE(View()->ColumnDateFilterOperators(Source()->ColumnOfField(fNAME)).isEmpty());
  struct Case {
    TcxFilterOperatorKind op;
    int count;
  };
  // Today finds the 6th and yesterday the 5th. "In the past" finds the 4th and 5th but not the
  // 6th, although its midnight lies before 09:00: whole days are compared, not times. "In the
  // future" finds the 7th, and "this month" finds all four.
  for (const Case& c : {Case{foToday, 1}, Case{foYesterday, 1}, Case{foInPast, 2}, Case{foInFuture, 1}, Case{foThisMonth, 4}}) {
    View()->SetFilter(QStringLiteral("SMPDATE"), c.op, QString(), QString());
    QList<TGClass_Record*> filtered;
    EXPECT_EQ(View()->GetFilteredRecords(filtered), c.count) << int(c.op);
  }
}

TEST_F(GridTest, CommentTriangleAndItsHint) {
  TGClass_Record* r = AddRecord(QStringLiteral("P1"), QStringLiteral("one"));
  r->SetValue(fDEPTH, QStringLiteral("2.5"));
  r->GetValueExtWrite(fDEPTH)->SetExtensionValue(MesExt::MesComment, QStringLiteral("estimated"));
  MakeGrid();
  const int column = Source()->ColumnOfField(fDEPTH);
  const QRect cell = View()->MainView()->CellRect(Source()->index(0, column));
  // Paints the band into an image and looks at one pixel, one in from the right edge of the cell
  // and one down from the top, where the corner mark is drawn. Widget and image coordinates agree
  // as long as the device pixel ratio is 1.
  auto redCorner = [&] {
    const QImage image = View()->MainView()->viewport()->grab().toImage();
    return image.pixelColor(cell.left() + cell.width() - 2, cell.top() + 1) == QColor(0xFF, 0, 0);
  };
  EXPECT_FALSE(redCorner()) << "comments are shown only when asked for";
  // The position passed in is relative to the cell, not to the viewport: 3 pixels from its right
  // edge and 2 from the top lie inside the mark, while (2, 2) lies in the opposite corner.
  EXPECT_EQ(View()->CellHint(0, column, QPoint(cell.width() - 3, 2), cell), QString());
  View()->HandleExtMesValComments = true;
  View()->MainView()->viewport()->update();
  EXPECT_TRUE(redCorner());
  EXPECT_EQ(View()->CellHint(0, column, QPoint(cell.width() - 3, 2), cell), QStringLiteral("estimated"));
  EXPECT_EQ(View()->CellHint(0, column, QPoint(2, 2), cell), QString()) << "away from the corner";
  // The owner's hint fills in where the cell has nothing to say itself. It is asked with the field
  // index, not the column number.
  Grid->GGrid_OnCellHint = [](auto*, auto*, int field, QString& hint) { hint = QStringLiteral("hint %1").arg(field); };
  EXPECT_EQ(View()->CellHint(0, column, QPoint(2, 2), cell), QStringLiteral("hint %1").arg(fDEPTH));
}

TEST_F(GridTest, CellColoursFramesAndCrosses) {
  AddRecords(3);
  for (int i = 0; i < 3; ++i) {
    Table->GetRecord(i)->SetValue(fCOUNT, QString::number(10 + i));
    Table->GetRecord(i)->SetValue(fDEPTH, QString::number(1.25 * (i + 1)));
    Table->GetRecord(i)->SetValueDate(fSMPDATE, GridDateTime(2024, 3, 5 + i));
    Table->GetRecord(i)->SetValueTimeStamp(fSTAMP, GridDateTime(2024, 3, 5 + i, 8, 30, 0, i * 125));
  }
  Fields()->Field(fINVID)->SetIsLastFixedCol(true);
  MakeGrid();
  const QFont font = View()->MainView()->font();
  // Even and odd rows have different backgrounds, and the fixed band has its own pair. Column 0 is
  // the fixed one here because INVID is marked as the last fixed column. With the third argument
  // true, a different colour replaces the row's own.
  EXPECT_EQ(View()->CellLook(0, 1, false, font).Background, QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(View()->CellLook(1, 1, false, font).Background, QColor(0xF4, 0xF4, 0xF4));
  EXPECT_EQ(View()->CellLook(0, 0, false, font).Background, QColor(0xFF, 0xFB, 0xF0));
  EXPECT_EQ(View()->CellLook(1, 0, false, font).Background, QColor(0xFF, 0xF5, 0xDB));
  EXPECT_EQ(View()->CellLook(1, 0, true, font).Background, QColor(0xD8, 0xDC, 0xED));
  EXPECT_NE(View()->CellLook(0, 1, false, font).Text, QColor(Qt::black)) << "grey outside data editing";
  Grid->BeginDataEdit();
  EXPECT_EQ(View()->CellLook(0, 1, false, font).Text, QColor(Qt::black));
  Grid->GGrid_OnCellFrameColor = [](auto*, TGClass_Record* r, auto*, int field, QColor& c) {
    // The colour is filled in for every cell, but the returned bool decides whether a frame is
    // drawn. Here that is field 1 of the first record; the cross handler below works the same way
    // for field 2 of any record.
    c = Qt::blue;
    return field == 1 && r->RecordIndex() == 0;
  };
  Grid->GGrid_OnCellXColor = [](auto*, auto*, auto*, int field, QColor& c) {
    c = Qt::green;
    return field == 2;
  };
  EXPECT_TRUE(View()->CellLook(0, 1, false, font).HasFrame);
  EXPECT_FALSE(View()->CellLook(1, 1, false, font).HasFrame);
  EXPECT_TRUE(View()->CellLook(1, 2, false, font).HasCross);
  View()->SetFooterVisible(true);
  View()->AddFooterSummary(fCOUNT, gcx_skCount);
  Fields()->Field(fDEPTH)->ValidateOptions->SetValidateFloatMaxDec(2);
  View()->AddFooterSummary(fDEPTH, gcx_skSum);
  // 1.25 + 2.5 + 3.75 = 7.5, shown with the two decimals set just before. The sum is positive, so
  // the first part of the format applies.
  EXPECT_EQ(View()->FooterText(Source()->ColumnOfField(fDEPTH)), QStringLiteral("SUM=7,50"));
  View()->SetFocusedQuarloRecordIndex(1);
  View()->SetFocusedFieldIndex(fNAME);
  const QString picture = SaveTestPicture(*Grid, QStringLiteral("grid_edit_mode_bands_footer"));
  EXPECT_FALSE(picture.isEmpty());
}

// --- stored views ---------------------------------------------------------------------------------------

TEST_F(GridTest, FilterHexFormRoundTrip) {
  TQuarloCxFilterCriteria criteria;
  // The display text differs from the value and contains a character outside Latin-1, so the round
  // trip also covers the text encoding and shows that the two are stored separately.
  criteria.Conditions << TQuarloCxFilterCondition{QStringLiteral("NAME"), foLike, QStringLiteral("S%"), QStringLiteral("S…")};
  const QString hex = FilterToHex(criteria);
  EXPECT_TRUE(hex.startsWith(QStringLiteral("Hex:")));
  EXPECT_EQ(hex.mid(4), hex.mid(4).toUpper());
  TQuarloCxFilterCriteria back;
  ASSERT_TRUE(FilterFromHex(hex, back));
  EXPECT_EQ(back, criteria);
  // Damaged forms leave the criteria as they were.
  for (const QString& damaged : {QStringLiteral("Hex:"), QStringLiteral("Hex:ZZ"), QStringLiteral("Hex:515"),
                                 hex.left(hex.size() - 2), QStringLiteral("Hex:51435846017FFFFFFF")}) {
    // The criteria start out filled, not empty. A reader that cleared or partly overwrote them
    // before noticing the damage would be caught by the comparison. The cases include a prefix
    // without data, characters that are no hex digits, an odd number of digits and a form with its
    // last byte cut off.
    TQuarloCxFilterCriteria kept = criteria;
    EXPECT_FALSE(FilterFromHex(damaged, kept)) << damaged.toStdString();
    EXPECT_EQ(kept, criteria);
  }
}

// Applying a view: a stored filter that cannot be read leaves the filter as it was, a view
// stored without a filter clears it, and the stored recently used filters join the list.
TEST_F(GridTest, ApplyingAViewKeepsWhatItCannotRead) {
  AddRecords(2);
  MakeGrid();
  auto empty = TGClass_QuarloCxView::CreateRoot();
  // Both views are stored before any filter is set, so neither holds one. "empty" is left that
  // way, and "view" gets its unreadable filter by hand further down.
  View()->StoreViewState(*empty);
  auto view = TGClass_QuarloCxView::CreateRoot();
  View()->StoreViewState(*view);
  View()->SetFilter(QStringLiteral("NAME"), foLike, QStringLiteral("N%"), QString());
  // Setting a filter also enters it in the list of recently used ones. It is kept to check that
  // the stored filters are added behind it.
  const TQuarloCxFilterCriteria first = View()->MRUFilters().value(0);
  ASSERT_EQ(View()->MRUFilters().size(), 1);
  TQuarloCxFilterCriteria other;
  other.Conditions << TQuarloCxFilterCondition{QStringLiteral("NAME"), foEqual, QStringLiteral("x"), QStringLiteral("x")};
  view->MRUFilters()->AddFilter()->SetFilterHex(FilterToHex(other));
  view->MRUFilters()->AddFilter()->SetFilterHex(QStringLiteral("Hex:ZZ"));
  view->Filter()->SetFilterHex(QStringLiteral("Hex:51"));
  view->SetFilterActive(true);
  View()->ApplyViewState(*view);
  EXPECT_EQ(View()->ActiveFilterCaption(), QStringLiteral("NAME like N%"));
  // Of the two stored entries the readable one joins after the existing filter, and the damaged
  // one is dropped without spoiling the rest.
  EXPECT_EQ(View()->MRUFilters(), (QList<TQuarloCxFilterCriteria>{first, other}));

  View()->ApplyViewState(*empty);
  EXPECT_EQ(View()->ActiveFilterCaption(), QString());
  // Applying the view without a filter clears the active filter but leaves the recently used ones
  // alone.
  EXPECT_EQ(View()->MRUFilters().size(), 2);
}

TEST_F(GridTest, StoredViewsApplyResetAndNamedViews) {
  AddRecords(2);
  MakeGrid();
  QString p, s, v;
  View()->ViewSettingsName = QStringLiteral("Grid| |Views");
  EXPECT_FALSE(View()->ViewSettingsUsable(p, s, v)) << "fewer than three non-empty parts";
  // The name is split at "|" into three parts and blanks around them are removed. A part made of
  // blanks alone counts as empty, which is why the name above was refused.
  View()->ViewSettingsName = QStringLiteral(" Grid | Views | Test ");
  ASSERT_TRUE(View()->ViewSettingsUsable(p, s, v));
  EXPECT_EQ(QStringList({p, s, v}), QStringList({"Grid", "Views", "Test"}));

  const int name = Source()->ColumnOfField(fNAME);
  const int invid = Source()->ColumnOfField(fINVID);
  View()->SetColumnWidth(name, 123);
  auto view = TGClass_QuarloCxView::CreateRoot();
  View()->StoreViewState(*view);
  ASSERT_EQ(view->Columns()->Count(), 6);
  // Width -1 keeps the width; "INVID" is moved first whatever the stored order says.
  view->Columns()->Column(1)->SetWidth(-1);
  // The stored order asks for NAME first and INVID fifth. INVID still ends up in front, so this
  // one column doesn't follow its stored index while the visibility of COUNT does follow the
  // stored view.
  view->Columns()->Column(0)->SetColIndex(4);
  view->Columns()->Column(1)->SetColIndex(0);
  view->Columns()->Column(2)->SetVisible(false);
  View()->ApplyViewState(*view);
  EXPECT_EQ(View()->ColumnWidth(name), 123);
  EXPECT_EQ(View()->ColumnOrder().first(), invid);
  EXPECT_FALSE(View()->ColumnVisible(Source()->ColumnOfField(fCOUNT)));
  // A stored column whose field is gone is ignored.
  view->Columns()->AddColumn()->SetFieldName(QStringLiteral("GONE"));
  View()->ApplyViewState(*view);
  // The reset brings back the column COUNT, which the applied view had hidden.
  View()->ResetViewState();
  EXPECT_TRUE(View()->ColumnVisible(Source()->ColumnOfField(fCOUNT)));

  // Leaving the automatic view for a named one saves the automatic view first.
  TQuarloCBDropDownList dropDown;
  TGClass_QuarloCxUserView* user = View()->QuarloCxUserView();
  // The automatic view has an empty name and is created first, followed by the named one. The list
  // then has two entries, with the automatic view at index 0 under its own caption.
  user->DefaultViewNeeded();
  TGClass_QuarloCxView* named = user->ViewNeeded(QStringLiteral("Narrow"));
  // The named view starts as a full copy of the current state and differs just in the width of
  // NAME. That makes 40 the sign that it was applied and 150, set later, the sign of the automatic
  // view.
  View()->StoreViewState(*named);
  named->Columns()->Column(1)->SetWidth(40);
  Grid->SetViewSettingsDropDown(&dropDown);
  ASSERT_EQ(dropDown.count(), 2);
  EXPECT_EQ(dropDown.itemText(0), QStringLiteral("<User defined view>"));
  EXPECT_EQ(dropDown.currentIndex(), 0);
  // The width is changed while the automatic view is the current one and is not saved by the test.
  // Choosing entry 1 has to store it before the named view overwrites the column with 40;
  // otherwise the 150 would be lost.
  View()->SetColumnWidth(name, 150);
  dropDown.setCurrentIndex(1);
  EXPECT_EQ(Grid->CurrentViewSettingsName(), QStringLiteral("Narrow"));
  EXPECT_EQ(View()->ColumnWidth(name), 40);
  TGClass_QuarloCxView* automatic = user->FindView(QString());
  ASSERT_NE(automatic, nullptr);
  // The stored column is looked up by its field name, as its place in the stored list is not fixed
  // by this test. The flag makes sure that the width was compared at all: a loop without a match
  // would otherwise pass.
  bool found = false;
  for (int i = 0; i < automatic->Columns()->Count(); ++i)
    if (automatic->Columns()->Column(i)->FieldName() == QStringLiteral("NAME")) {
      found = true;
      EXPECT_EQ(automatic->Columns()->Column(i)->Width(), 150);
    }
  EXPECT_TRUE(found);
  Grid->RestoreDefaultViewSettings();
  EXPECT_EQ(Grid->CurrentViewSettingsName(), QString());
  EXPECT_EQ(dropDown.currentIndex(), 0) << "the automatically saved view is selected";
  // The drop-down list is a local variable and goes away at the end of this test, while the grid
  // lives on in the fixture. The grid has to let go of it first.
  Grid->SetViewSettingsDropDown(nullptr);
}

TEST_F(GridTest, StoredViewGoesThroughTheSettingsStore) {
  AddRecords(1);
  MakeGrid();
  View()->ViewSettingsName = QStringLiteral("ChildWindows\\GridTest|ViewSettings|Table");
  View()->SetColumnWidth(Source()->ColumnOfField(fNAME), 111);
  View()->SetFilter(QStringLiteral("NAME"), foLike, QStringLiteral("N%"), QString());
  // The view is released and its grid deleted, so the second grid shares no view object with the
  // first. The width 111 and the filter can then reach it just by way of the settings store.
  View()->ReleaseView();
  delete Grid;
  Grid = nullptr;
  MakeGrid();
  View()->ViewSettingsName = QStringLiteral("ChildWindows\\GridTest|ViewSettings|Table");
  // The order counts: the name says where the stored view lies, LoadUserView reads it, and
  // InitializeViewSettings applies it to the columns and the filter. The name must be the same as
  // the one used when saving.
  View()->LoadUserView();
  Grid->InitializeViewSettings();
  EXPECT_EQ(View()->ColumnWidth(Source()->ColumnOfField(fNAME)), 111);
  EXPECT_EQ(View()->ActiveFilterCaption(), QStringLiteral("NAME like N%"));
}

TEST_F(GridTest, WithoutStoredViewsInitializingTheViewSettingsChangesNothing) {
  AddRecords(2);
  MakeGrid();
  View()->SetFilter(QStringLiteral("NAME"), foLike, QStringLiteral("N%"), QString());
  ASSERT_TRUE(View()->GroupByBoxVisible());
  const QString caption = View()->ColumnCaption(Source()->ColumnOfField(fDEPTH));
  // No view has been stored for this grid. Applying an empty view in its place would clear the
  // filter, as the test on applying views shows, so finding nothing stored must mean that nothing
  // is applied.
  Grid->InitializeViewSettings();
  EXPECT_EQ(View()->ActiveFilterCaption(), QStringLiteral("NAME like N%")) << "the filter set from code stays";
  EXPECT_TRUE(View()->GroupByBoxVisible());
  EXPECT_EQ(View()->ColumnCaption(Source()->ColumnOfField(fDEPTH)), caption);
  EXPECT_EQ(View()->QuarloCxUserView()->FindView(QString()), nullptr) << "no view is made up";
}

TEST_F(GridTest, HeaderFlagsFollowInTheStoredViewsOfTableType17) {
  Table->TableStructure()->Description()->SetTab_Type(17);
  MakeGrid();
  // The place is built from a fixed path and the descriptor of the table, and the stored views
  // below it are told apart by name. The test has to build the same path as the grid, or the
  // change of the flag would not find them.
  const QString path = QStringLiteral("ChildWindows\\MesEdit\\") + Table->TableDescriptor();
  for (const char* name : {"first", "second"}) {
    auto user = TGClass_QuarloCxUserView::CreateRoot();
    // Both stored views start with the flag off. Switching the header of the open view on must
    // then change both of them, although neither was loaded into this grid.
    user->DefaultViewNeeded()->SetShortNamesInHeader(false);
    user->SaveQuarloClassToStreamRegistry(path, QStringLiteral("ViewSettings"), QString::fromLatin1(name));
  }
  View()->SetHeaderShortNames(true);
  for (const char* name : {"first", "second"}) {
    // New objects are loaded here, so the flag that is read comes from the store and not from an
    // object still in memory.
    auto user = TGClass_QuarloCxUserView::CreateRoot();
    ASSERT_TRUE(user->LoadQuarloClassFromStreamRegistry(path, QStringLiteral("ViewSettings"), QString::fromLatin1(name)));
    ASSERT_NE(user->FindView(QString()), nullptr);
    EXPECT_TRUE(user->FindView(QString())->ShortNamesInHeader()) << name;
  }
}

// --- special editors --------------------------------------------------------------------------------------

TEST_F(GridTest, LinkButtonsWriteTheirTwoFields) {
  Table = TGClass_Table::CreateRoot();
  Table->TableStructure()->Description()->SetTab_Type(12);
  // The fields form two pairs, 0 with 1 and 2 with 3, each made of a key and its text. The buttons
  // sit on the text fields 1 and 3, and one click fills both fields of its pair.
  for (const char* n : {"INVID", "INVIDT", "LNKINVID", "LNKINVIDT"}) Fields()->AddTextFieldDef(QString::fromLatin1(n), 40);
  Table->AppendRecord();
  MakeGrid();
  QList<TLinkDialogType> asked;
  Grid->GGrid_OnDefineLink = [&](auto*, TLinkDialogType type, QString& inv, QString& invt) {
    // The handler stands in for the link dialog: it fills key and text through its reference
    // arguments and returns true to accept them. The list of requested types shows that field 1
    // asks for the parent and field 3 for the child.
    asked << type;
    inv = type == ldt_Parent ? QStringLiteral("P1") : QStringLiteral("C1");
    invt = type == ldt_Parent ? QStringLiteral("Parent one") : QStringLiteral("Child one");
    return true;
  };
  Grid->BeginDataEdit();
  TGClass_Record* r = Table->GetRecord(0);
  for (int field : {1, 3}) {
    auto* button = qobject_cast<TQuarloPxButtonEdit*>(EditCell(0, field));
    ASSERT_NE(button, nullptr) << field;
    emit button->ButtonClick();
    // The editor has to show the new text at once. If it kept its old content, closing it could
    // write that back over the linked value.
    EXPECT_EQ(button->text(), r->GetValue(field));
  }
  EXPECT_EQ(asked, (QList<TLinkDialogType>{ldt_Parent, ldt_Child}));
  EXPECT_EQ(r->GetValue(0), QStringLiteral("P1"));
  EXPECT_EQ(r->GetValue(1), QStringLiteral("Parent one"));
  EXPECT_EQ(r->GetValue(2), QStringLiteral("C1"));
  EXPECT_EQ(r->GetValue(3), QStringLiteral("Child one"));
  EXPECT_EQ(r->RecordState(), trst_update);
  // F6 on an empty button editor: 4049.
  r->SetValue(1, QString());
  auto* button = qobject_cast<TQuarloPxButtonEdit*>(EditCell(0, 1));
  ASSERT_NE(button, nullptr);
  // The text was emptied directly in the record and the editor opened again, so F6 meets an empty
  // input. The single message also shows that the two link clicks above reported nothing.
  KeyClick(button, Qt::Key_F6);
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Caption, QStringLiteral("Tree structure of the input."));
  EXPECT_EQ(Dialogs.Messages[0].Text.simplified(),
            QStringLiteral("The input field is empty or cannot be displayed in a tree structure."));
}

TEST_F(GridTest, ImmediateChangePostsEachKeystrokeAndKeepsTheCursor) {
  AddRecord(QStringLiteral("P1"), QStringLiteral("xy"));
  MakeGrid();
  Fields()->Field(fNAME)->ValidateOptions->SetValidateImmediateChangeEvent(true);
  int cellChecks = 0;
  Grid->GGrid_OnCellValidate = [&](auto*, auto*, int, const QString&, TDateTime, TTG_ValidInfo& info) {
    // The handler counts and refuses, so a call would show twice: in the counter and in a record
    // that keeps its old text.
    ++cellChecks;
    info.IsValid = false;
  };
  Grid->BeginDataEdit();
  auto* edit = qobject_cast<QLineEdit*>(EditCell(0, fNAME));
  ASSERT_NE(edit, nullptr);
  // The cursor starts between "x" and "y", so the letters go into the middle: "xy", "xay", "xaby",
  // with the cursor at 1, 2 and 3. Setting a line edit's text anew moves its cursor to the end, so
  // the position shows whether it is kept while each change is posted.
  edit->setCursorPosition(1);
  KeyClick(edit, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  EXPECT_EQ(Table->GetRecord(0)->GetValue(fNAME), QStringLiteral("xay"));
  EXPECT_EQ(edit->cursorPosition(), 2);
  KeyClick(edit, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  EXPECT_EQ(Table->GetRecord(0)->GetValue(fNAME), QStringLiteral("xaby"));
  EXPECT_EQ(edit->cursorPosition(), 3);
  EXPECT_EQ(cellChecks, 0) << "no field check and no cell event while posting each change";
}

// A number editor asks its settings whether the typed text is a number of its kind: a text
// that is none (a lone separator or sign, an exponent without digits, an integer beyond 32
// bits) is refused with a message naming the field and the text, the editor stays open with
// it and the record keeps its value; a number or the empty text is taken. A grid closed while
// its editor holds such a text keeps the record's value (it stored the text before).
TEST_F(GridTest, ANumberEditorRefusesATextThatIsNoNumberOfItsKind) {
  // The longer field leaves room for the eleven digits of 99999999999. The refusal then comes from
  // the 32-bit range, which ends at 2,147,483,647, and not from the length.
  Fields()->Field(fCOUNT)->SetField_Len(12);
  AddRecord(QStringLiteral("P1"), QStringLiteral("one"));
  Table->GetRecord(0)->SetValue(fCOUNT, QStringLiteral("7"));
  Table->GetRecord(0)->SetValue(fDEPTH, QStringLiteral("2.5"));
  MakeGrid();
  TDateTime now = GridDateTime(2024, 1, 1, 12);
  SetNowClock([&now] { return now; });
  Grid->BeginDataEdit();
  // One input: the field, the text typed and whether it should be taken. The comma is the decimal
  // separator here, so "3,5" is a number while "," alone is not, and "-2e3" is complete while "1e"
  // lacks the digits of its exponent.
  struct Case {
    int Field;
    const char* Typed;
    bool Taken;
  };
  const Case cases[] = {
      {fCOUNT, "99999999999", false}, {fCOUNT, "12", true}, {fDEPTH, ",", false}, {fDEPTH, "-", false},
      {fDEPTH, "1e", false},          {fDEPTH, "3,5", true}, {fDEPTH, "-2e3", true}, {fCOUNT, "", true},
  };
  for (const Case& c : cases) {
    now += 1.0 / 86400.0;  // each refusal a second after the last: none is held back
    // The value is read again for each case, because the accepted ones change the record. Every
    // accepted text differs from the value before it, so "not equal" is enough to prove the write.
    const QString before = Table->GetRecord(0)->GetValue(c.Field);
    auto* edit = qobject_cast<TQuarloCxNumericEdit*>(EditCell(0, c.Field));
    ASSERT_NE(edit, nullptr) << c.Typed;
    edit->selectAll();
    // Delete empties the editor before typing. The last case types nothing at all, so without this
    // key it would still hold the old number instead of the empty text.
    KeyClick(edit, Qt::Key_Delete);
    KeyClicks(edit, QLatin1String(c.Typed));
    EXPECT_EQ(edit->text(), QLatin1String(c.Typed)) << "typed as it is";
    const int messages = Dialogs.Messages.size();
    KeyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    if (c.Taken) {
      EXPECT_EQ(Dialogs.Messages.size(), messages) << c.Typed;
      EXPECT_NE(Table->GetRecord(0)->GetValue(c.Field), before) << c.Typed;
    } else {
      ASSERT_EQ(Dialogs.Messages.size(), messages + 1) << c.Typed;
      EXPECT_TRUE(Dialogs.Messages.last().Text.contains(QLatin1String(c.Typed))) << c.Typed;
      EXPECT_EQ(Table->GetRecord(0)->GetValue(c.Field), before) << c.Typed;
      EXPECT_EQ(View()->ActiveEditor(), edit) << "the editor stays open with the text";
      EXPECT_EQ(edit->text(), QLatin1String(c.Typed));
      edit->selectAll();
      // The refused text keeps the editor open, so Escape discards it before the next case opens a
      // cell. Otherwise leaving the editor would bring the same refusal into the next count of
      // messages.
      KeyClick(edit, Qt::Key_Escape);
      QApplication::processEvents();
    }
  }
  // The grid closed while its editor holds a text that is no number.
  auto* edit = qobject_cast<TQuarloCxNumericEdit*>(EditCell(0, fDEPTH));
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  KeyClicks(edit, QStringLiteral("-"));
  // The expected value is read while the editor holds the "-", just before the grid goes. The
  // table belongs to the fixture and outlives the grid, so the record can still be checked
  // afterwards.
  const QString depth = Table->GetRecord(0)->GetValue(fDEPTH);
  delete Grid;
  Grid = nullptr;
  QApplication::processEvents();
  EXPECT_EQ(Table->GetRecord(0)->GetValue(fDEPTH), depth);
}

TEST_F(GridTest, SpellCheckOfCellsAndEditors) {
  // The record takes any text, even one that is no number for the integer field. That allows a
  // cell content that the editor itself would refuse.
  AddRecord(QStringLiteral("P1"), QString())->SetValue(fCOUNT, QStringLiteral("abc"));
  AddRecord(QStringLiteral("P2"), QString())->SetValue(fCOUNT, QStringLiteral("12"));
  MakeGrid();
  // The variable holds the column of COUNT in this test; the column of DEPTH is looked up
  // separately below.
  const int depth = Source()->ColumnOfField(fCOUNT);
  TQuarloEditSpellChecker checker;
  ASSERT_TRUE(SpellCheckEnabled()) << "the system-wide switch is on at start";
  // True means that the cell is to be marked as wrong. "abc" is no number and is marked, "12" in
  // row 1 is not.
  EXPECT_TRUE(View()->CellSpellCheck(0, depth, checker)) << "no number in an integer field";
  SetSpellCheckEnabled(false);
  EXPECT_FALSE(View()->CellSpellCheck(0, depth, checker)) << "only with spell checking on";
  SetSpellCheckEnabled(true);
  EXPECT_FALSE(View()->CellSpellCheck(0, Source()->ColumnOfField(fDEPTH), checker)) << "double fields are not checked";
  EXPECT_FALSE(View()->CellSpellCheck(1, depth, checker));
  Grid->BeginDataEdit();
  auto* numeric = qobject_cast<TQuarloCxNumericEdit*>(EditCell(1, fCOUNT));
  ASSERT_NE(numeric, nullptr);
  // The callback is tested for being set, not called. Opening an editor while the switch is on has
  // to hand it over.
  EXPECT_TRUE(bool(numeric->OnEditSpellCheck())) << "the editor gets the spell-check callback";
  Grid->resize(640, 160);
  EXPECT_FALSE(SaveTestPicture(*Grid, QStringLiteral("grid_spell_check_en")).isEmpty());
  UserLanguage = gstr_german;
  // The language is a global variable that the view does not watch, so it has to be told before
  // the second picture. The variable is set back at the end for the tests that follow.
  View()->LanguageChanged();
  EXPECT_FALSE(SaveTestPicture(*Grid, QStringLiteral("grid_spell_check_de")).isEmpty());
  UserLanguage = gstr_english;
}

TEST_F(GridTest, SwitchingSpellCheckingReachesTheOpenEditor) {
  AddRecord(QStringLiteral("P1"), QString())->SetValue(fCOUNT, QStringLiteral("12"));
  MakeGrid();
  // The switch goes off before the editor is opened, so the editor starts without the callback.
  // This is the state that the later change has to reach.
  SetSpellCheckEnabled(false);
  Grid->BeginDataEdit();
  auto* numeric = qobject_cast<TQuarloCxNumericEdit*>(EditCell(0, fCOUNT));
  ASSERT_NE(numeric, nullptr);
  ASSERT_FALSE(bool(numeric->OnEditSpellCheck()));
  SetSpellCheckEnabled(true);
  // Changing the global switch alone does not touch an open editor; this call passes the new state
  // on. The editor must be the same object afterwards, since a newly opened one could lose text
  // being typed.
  Grid->SpellCheckChanged();
  ASSERT_EQ(View()->ActiveEditor(), numeric) << "the editor stays open";
  EXPECT_TRUE(bool(numeric->OnEditSpellCheck())) << "switched on: the open editor checks";
  SetSpellCheckEnabled(false);
  Grid->SpellCheckChanged();
  EXPECT_FALSE(bool(numeric->OnEditSpellCheck())) << "switched off: the open editor stops checking";
}

TEST_F(GridTest, HeaderMenuItemsOnceWithRefreshedCaptions) {
  AddRecords(1);
  Fields()->Field(fDEPTH)->SetField_Unit(QStringLiteral("m"));
  MakeGrid();
  Grid->ShowQuarloMenus = true;
  Grid->AllowUserEditUnit = true;
  Grid->GGrid_OnSearchColumnEvent = [](auto*) {};
  QMenu menu;
  // An entry that is already in the menu. The grid puts its own items and a separator in front of
  // it and the best-fit and footer items behind it.
  menu.addAction(QStringLiteral("Built in"));
  Grid->BuildHeaderMenu(menu, View(), Source()->ColumnOfField(fDEPTH));
  // The menu is built twice on the same object. The eight names expected below show that the items
  // are reused on the second call and not added again.
  Grid->BuildHeaderMenu(menu, View(), Source()->ColumnOfField(fNAME));
  QStringList names;
  for (QAction* a : menu.actions()) names << (a->objectName().isEmpty() ? a->text() : a->objectName());
  EXPECT_EQ(names, QStringList({"QuarloMenuUCS", "QuarloMenuLongShort", "QuarloMenuUnits", "QuarloMenuSearchCol",
                                "QuarloSeparator", "Built in", "BuiltInBestFit", "BuiltInFooter"}));
  QAction* ucs = menu.actions().first();
  EXPECT_FALSE(ucs->isVisible()) << "the unit item only on a double field with a unit";
  // The same action is checked through the pointer taken earlier. The last build was for NAME,
  // which hid the item; building for DEPTH, a double field with a unit, shows it again.
  Grid->BuildHeaderMenu(menu, View(), Source()->ColumnOfField(fDEPTH));
  EXPECT_TRUE(ucs->isVisible());
  QAction* units = menu.actions()[2];
  EXPECT_EQ(units->text(), QStringLiteral("Without measurement units"));
  // The caption names what a click will do, not the present state: units are on, so it offers to
  // leave them out. After the click the text changes with the next build of the menu, so
  // BuildHeaderMenu has to run before the caption is compared.
  units->trigger();
  Grid->BuildHeaderMenu(menu, View(), Source()->ColumnOfField(fDEPTH));
  EXPECT_EQ(units->text(), QStringLiteral("With measurement units"));
  EXPECT_EQ(menu.actions().size(), 8);
}
