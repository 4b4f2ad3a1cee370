/*
 * Shows the entries of a list as rows of a temporary table in a grid and keeps the two in step by
 * position: row i of FTable stands for entry i. The add, edit, delete, move and import methods
 * change the list first, then LoadTable builds table and grid anew and FocusRow or SetupEdits
 * brings the controls up to date. Cell edits travel the other way through WriteTableBack, which
 * also runs before an export or a move. The second frame edits a single entry, which may belong to
 * the list, merely point at it as its parent, or be a copy without an owner; its validity check
 * depends on which of these it is.
 */
#include "gui/exchange/FRM_CompList.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/Quarlo.Dialogs.h"
#include "base/SysFormat.h"
#include "gui/exchange/FRM_CalcFormula.h"
#include "gui/grid/Dlg_SelectUserEditUnit.h"
#include "gui/grid/QuarloCxGrid.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_CompList.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Dlg_Properties.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
constexpr quint16 QX_ListName = 6960, QX_Stand = 6963, QX_Short = 6967, QX_Import = 6510, QX_Export = 6446,
                  QX_AddHint = 4197, QX_DeleteHint = 4200, QX_UpHint = 3227, QX_DownHint = 3228,
                  QX_EditCaption = 6943, QX_FileFilter = 7379, QX_ImportAsk = 7381, QX_ListManager = 6921,
                  QX_Long = 6956, QX_FieldName = 6947, QX_Value = 6969, QX_Unit = 6968, QX_Decimals = 7086,
                  QX_ListError = 6926, QX_InvalidValue = 6927, QX_NameUsed = 6930, QX_InvalidName = 6931,
                  QX_UnknownName = 6932, QX_DataField = 5896, QX_ParameterName = 7093, QX_Parameter = 7085;
// Reported for a new list name and also after an entry is added or a list is imported.
constexpr quint16 kNameChange = 208;
constexpr int kImagePlus = 154, kImageDelete = 93, kImageUp = 597, kImageDown = 162;
// Import and export read and write the folder under this one key, so a folder chosen in one is
// offered by the other.
const QString kFolderKey = QStringLiteral("MeasurementCompareLists");

// Holds the replaceable entry dialog. While the function is empty, AddEntry and EditEntry open the
// property dialog instead; the reference lets SetEntryDialog assign to it.
std::function<bool(TGClass_CompListField&)>& EntryDialog() {
  static std::function<bool(TGClass_CompListField&)> dialog;
  return dialog;
}
// Works like EntryDialog: while it is empty, ButtonFieldClick falls back to
// SelectMakroSimpleParameter.
std::function<QString(TGClass_MeasurementDataType&)>& FieldChooser() {
  static std::function<QString(TGClass_MeasurementDataType&)> chooser;
  return chooser;
}

// The row form of an entry (see TGClass_CompListField::CollectionItemToRecord).
void BuildEntryStructure(TGClass_Table& ATable) {
  // The order of the fields matters, since LoadTable addresses them by index: it fills field 0 and
  // shows 0, 1, 2, 3 and 5.
  TGClass_FieldDefs* fields = ATable.TableStructure()->FieldDefs();
  fields->Clear();
  // Read-only because LoadTable derives this text from the field name through the data type.
  fields->AddField(QStringLiteral("FIELDLONG"), QStringLiteral("C"), 128, 0, ResStr(QX_Long))->SetIsReadOnly(true);
  fields->AddField(QStringLiteral("FIELDNAME"), QStringLiteral("C"), 20, 0, ResStr(QX_FieldName));
  fields->AddField(QStringLiteral("VALUE"), QStringLiteral("N"), 20, 6, ResStr(QX_Value));
  fields->AddField(QStringLiteral("UNIT"), QStringLiteral("C"), 40, 0, ResStr(QX_Unit));
  // Takes index 4, which keeps DECIMALS at 5; the grid does not show it.
  fields->AddField(QStringLiteral("RESERVED"), QStringLiteral("C"), 1, 0, QString());
  fields->AddField(QStringLiteral("DECIMALS"), QStringLiteral("N"), 4, 0, ResStr(QX_Decimals));
}

QString FileFilter() { return ResStr(QX_FileFilter) + QStringLiteral(" (*.txt)|*.txt"); }
}  // namespace

// ---------------------------------------------------------------------------------------
// TGFRM_CompList

void TGFRM_CompList::SetEntryDialog(std::function<bool(TGClass_CompListField&)> ADialog) {
  EntryDialog() = std::move(ADialog);
}

TGFRM_CompList::TGFRM_CompList(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(520, 360);
  QWidget* p = FramePanel;
  lbl_ListName = FrameLabel(p, QStringLiteral("lbl_ListName"), ResStrColon(QX_ListName), 8, 10);
  tbx_ListName = FrameControl<TQuarloEdit>(p, QStringLiteral("tbx_ListName"), 130, 6, 250, 22);
  btn_Import = FrameControl<TQuarloButton>(p, QStringLiteral("btn_Import"), 390, 6, 122, 24);
  btn_Import->setText(ResStr(QX_Import));
  lbl_Stand = FrameLabel(p, QStringLiteral("lbl_Stand"), ResStrColon(QX_Stand), 8, 38);
  tbx_Stand = FrameControl<TQuarloEdit>(p, QStringLiteral("tbx_Stand"), 130, 34, 250, 22);
  btn_Export = FrameControl<TQuarloButton>(p, QStringLiteral("btn_Export"), 390, 34, 122, 24);
  btn_Export->setText(ResStr(QX_Export));
  lbl_Short = FrameLabel(p, QStringLiteral("lbl_Short"), ResStrColon(QX_Short), 8, 66);
  tbx_Short = FrameControl<TQuarloEdit>(p, QStringLiteral("tbx_Short"), 130, 62, 250, 22);
  GridPanel = FrameControl<QWidget>(p, QStringLiteral("GridPanel"), 0, 90, 520, 236);
  auto* gridLayout = new QVBoxLayout(GridPanel);
  gridLayout->setContentsMargins(6, 6, 0, 0);
  // Button points at the frame's member pointer, so the loop below can create each button and
  // store it in its member. The X values advance by 28: a width of 26 and a gap of 2.
  struct TButton {
    TQuarloSpeedButton** Button;
    const char* Name;
    int Image;
    quint16 Hint;
    int X;
  };
  for (const TButton& b : {TButton{&btn_Add, "btn_Add", kImagePlus, QX_AddHint, 8},
                           TButton{&btn_Delete, "btn_Delete", kImageDelete, QX_DeleteHint, 36},
                           TButton{&btn_Up, "btn_Up", kImageUp, QX_UpHint, 64},
                           TButton{&btn_Down, "btn_Down", kImageDown, QX_DownHint, 92}}) {
    *b.Button = FrameControl<TQuarloSpeedButton>(p, QString::fromLatin1(b.Name), b.X, 330, 26, 26);
    (*b.Button)->SetImageIndex(b.Image);
    (*b.Button)->setToolTip(ResStr(b.Hint));
    (*b.Button)->setFocusPolicy(Qt::StrongFocus);
  }
  // Read once for these controls. UpdateButtons asks again for the four row buttons and combines
  // the answer with the focused row.
  const bool edit = MesEditSystemEditAllowed();
  for (QWidget* w : std::initializer_list<QWidget*>{btn_Import, btn_Export, tbx_ListName, btn_Add, btn_Delete, btn_Up, btn_Down})
    w->setEnabled(edit);
  // These two edits become read-only instead of disabled, so their text can still be selected and
  // copied.
  tbx_Short->setReadOnly(!edit);
  tbx_Stand->setReadOnly(!edit);

  QuarloConnect(tbx_ListName, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !List()) return;
    List()->SetListName(tbx_ListName->text());
    RefreshClassName();
    PropertyChange(kNameChange);
  });
  // The short text and the one below are stored without a PropertyChange; the list name reports
  // one.
  QuarloConnect(tbx_Short, &QLineEdit::textChanged, this, [this] {
    if (!InSetup() && List()) List()->SetShort(tbx_Short->text());
  });
  QuarloConnect(tbx_Stand, &QLineEdit::textChanged, this, [this] {
    if (!InSetup() && List()) List()->SetStand(tbx_Stand->text());
  });
  QuarloConnect(btn_Add, &QToolButton::clicked, this, &TGFRM_CompList::AddEntry);
  QuarloConnect(btn_Delete, &QToolButton::clicked, this, &TGFRM_CompList::DeleteEntry);
  QuarloConnect(btn_Up, &QToolButton::clicked, this, [this] { MoveEntry(-1); });
  QuarloConnect(btn_Down, &QToolButton::clicked, this, [this] { MoveEntry(1); });
  QuarloConnect(btn_Export, &QPushButton::clicked, this, &TGFRM_CompList::ExportList);
  QuarloConnect(btn_Import, &QPushButton::clicked, this, &TGFRM_CompList::ImportList);
}

TGFRM_CompList::~TGFRM_CompList() {
  // The grid has to go before the table its view was initialized with. Left to its parent widget,
  // it would be destroyed after the FTable member.
  ReleaseGrid();
  FTable.reset();
}

void TGFRM_CompList::ReleaseGrid() {
  if (!QuarloCxGrid) return;
  // The views are released before the grid is deleted, and the pointer is cleared because
  // FocusedRow, FocusRow and others test it for null.
  QuarloCxGrid->ReleaseViews();
  delete QuarloCxGrid;
  QuarloCxGrid = nullptr;
}

TGClass_CompList* TGFRM_CompList::List() const { return QuarloDynCast<TGClass_CompList>(FPropQuarlo); }

void TGFRM_CompList::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // The data type is searched for among the owners of the list. Without one, adding, importing and
  // exporting do nothing, and the Add button stays disabled.
  FMeasurementDataType = AProperty ? ParentAs<TGClass_MeasurementDataType>(AProperty) : nullptr;
  FAllowAdd = FMeasurementDataType != nullptr;
  // Must follow the base call and the lookup above, since LoadTable reads both the property object
  // and the data type.
  LoadTable();
}

// Builds table and grid from scratch, so anything still only in the old rows is lost; callers that
// need it run WriteTableBack first. The focus is lost as well and is set again by the caller
// through FocusRow.
void TGFRM_CompList::LoadTable() {
  const TFrameSetup setup(FInSetup);
  // The old grid goes first, because the next line replaces the table it displays.
  ReleaseGrid();
  FTable = TGClass_Table::CreateRoot();
  BuildEntryStructure(*FTable);
  if (TGClass_CompList* list = List())
    for (int i = 0; i < list->CompListFields()->Count(); ++i) {
      TGClass_CompListField* entry = list->CompListFields()->Field(i);
      TGClass_Record* record = FTable->AppendRecord();
      entry->CollectionItemToRecord(record);
      // Overwrites column 0 after the entry has filled the row. Without a data type the column
      // keeps what the entry wrote.
      if (FMeasurementDataType)
        record->SetValue(0, FMeasurementDataType->MESPARAM_DATTYPE_GetFieldLongDisplay(entry->FieldName()));
    }
  QuarloCxGrid = TQuarloCxGrid::CreateQuarlo(GridPanel);
  QuarloCxGrid->setObjectName(QStringLiteral("QuarloCxGrid"));
  GridPanel->layout()->addWidget(QuarloCxGrid);
  QuarloCxGrid->ShowDuplicateDialog = false;
  QuarloCxGrid->WithoutCustomization();
  QuarloCxGrid->GGrid_OnFieldContentChanged = [this](TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, int,
                                                     const TGClass_IDList&, TGClass_IDList&, QString&) {
    if (InSetup()) return;
    // Writes back all rows and not just the changed one, which is harmless for the rest as they
    // mirror their entries.
    WriteTableBack();
    if (MesEditSystemEditAllowed()) UpdateButtons();
  };
  // A row inserted or appended in the grid runs the Add action: the entry dialog, and the new
  // entry in the list. The grid's own bare row is refused (it would be no entry of the list);
  // the action runs after the grid's key handling, since it builds the grid anew.
  QuarloCxGrid->GGrid_OnBeforeInsertRecord = [this](TQuarloCxTableView*, TGClass_Table*, TGClass_Record*,
                                                    bool& AAllow) {
    AAllow = false;
    if (!InSetup()) QuarloInvokeMethod(this, [this] { AddEntry(); }, Qt::QueuedConnection);
  };
  // A row deleted in the grid takes its entry along, so that the rows and the entries stay
  // one to one.
  QuarloCxGrid->GGrid_OnBeforeDeleteRecord = [this](TQuarloCxTableView*, TGClass_Table*, TGClass_Record* ARecord,
                                                    bool& AAllow) {
    // Finds the row by comparing record pointers. A record that is not in the table leaves row at
    // -1, and the deletion is refused.
    TGClass_CompList* list = List();
    int row = -1;
    for (int i = 0; FTable && i < FTable->RecordCount(); ++i)
      if (FTable->GetRecord(i) == ARecord) row = i;
    // The row must also have an entry: with 3 entries, row 3 is refused because 3 < 3 fails. The
    // entry is freed here, before the grid drops its row, so no LoadTable is needed.
    AAllow = list && MesEditSystemEditAllowed() && row >= 0 && row < list->CompListFields()->Count();
    if (AAllow) list->CompListFields()->AtFree(row);
  };
  QuarloCxGrid->GGrid_OnAfterDeleteRecord = [this](TQuarloCxTableView*, TGClass_Table*) { UpdateButtons(); };
  TQuarloCxTableView* view = QuarloCxGrid->QuarloRootLevelView();
  view->FieldList().Clear();
  for (int f : {0, 1, 2, 3, 5}) view->FieldList().AddID(f);
  view->Initialize(FTable.get(), true);
  view->MainView()->horizontalHeader()->setStretchLastSection(true);
  // The view's row number is used directly as the entry's index, so the view has to show the rows
  // in table order.
  QuarloConnect(view->MainView(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& AIndex) {
    if (!InSetup()) EditEntry(AIndex.row());
  });
  // Connected after Initialize because a Qt view gets a new selection model whenever a model is
  // set, and a connection to the old one would no longer report.
  QuarloConnect(view->MainView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { UpdateButtons(); });
  QuarloCxGrid->setEnabled(MesEditSystemEditAllowed());
  QuarloCxGrid->BeginDataEdit();
  QuarloCxGrid->show();
  UpdateButtons();
}

// Pairs rows and entries by index and stops at the shorter side: with 5 rows and 4 entries, rows 0
// to 3 are written.
void TGFRM_CompList::WriteTableBack() {
  TGClass_CompList* list = List();
  if (!list || !FTable) return;
  for (int i = 0; i < FTable->RecordCount() && i < list->CompListFields()->Count(); ++i)
    list->CompListFields()->Field(i)->CollectionItemFromRecord(FTable->GetRecord(i));
}

// Gives -1 without a grid, which the callers treat as no focused row.
int TGFRM_CompList::FocusedRow() const { return QuarloCxGrid ? QuarloCxGrid->FocusedQuarloRecordIndex() : -1; }

void TGFRM_CompList::FocusRow(int ARow) {
  // A negative row arrives after the last entry was deleted; the focus is then left alone, but the
  // buttons are still updated.
  if (QuarloCxGrid && ARow >= 0) QuarloCxGrid->SetFocusedQuarloRecordIndex(ARow);
  UpdateButtons();
}

// With 3 rows, row 0 allows Down but not Up, and row 2 allows Up but not Down, since 2 + 1 < 3
// fails. Down tests row >= 0 as well, because an unfocused grid gives -1 and -1 + 1 < 3 would
// otherwise enable it.
void TGFRM_CompList::UpdateButtons() {
  const int row = FocusedRow();
  const int count = FTable ? FTable->RecordCount() : 0;
  const bool edit = MesEditSystemEditAllowed();
  btn_Add->setEnabled(edit && FAllowAdd);
  btn_Delete->setEnabled(edit && row >= 0 && row < count);
  btn_Up->setEnabled(edit && row > 0 && row < count);
  btn_Down->setEnabled(edit && row >= 0 && row + 1 < count);
}

void TGFRM_CompList::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_CompList* list = List();
  if (!list) return;
  {
    // The block ends the guard once the three edits are filled.
    const TFrameSetup setup(FInSetup);
    tbx_ListName->setText(list->ListName());
    tbx_Short->setText(list->Short());
    tbx_Stand->setText(list->Stand());
  }
  // The grid text turns red when the compare frame is shown and the lists differ in their entries;
  // an empty style sheet takes the colour back.
  const bool differs = ShowCompareFrame() && Compare_GetCompareState(list) == ccmpst_SameClassChildsDifferent;
  if (QuarloCxGrid) QuarloCxGrid->setStyleSheet(differs ? QStringLiteral("color: #ff0000;") : QString());
  UpdateButtons();
}

void TGFRM_CompList::AddEntry() {
  TGClass_CompList* list = List();
  if (!list || !FMeasurementDataType || !MesEditSystemEditAllowed()) return;
  TQuarloPtr<TGClass_CompListField> entry = TGClass_CompListField::CreateRoot();
  // The temporary entry points at the list's collection without being part of it. Through this
  // parent the entry frame finds the data type and can check the name against the existing
  // entries.
  entry->ParentQuarlo = list->CompListFields();
  const bool confirmed =
      EntryDialog() ? EntryDialog()(*entry)
                    : EditInPropertyDialog(entry.get(), ResStr(QX_EditCaption), nullptr, GetCenterPos(), 2, 0, 306, 164, -1);
  if (!confirmed) return;
  // AddField makes the list's own entry from the values, so the temporary one is detached again.
  // Decimals are not among the arguments and are set separately.
  entry->ParentQuarlo = nullptr;
  TGClass_CompListField* added = list->CompListFields()->AddField(entry->FieldName(), entry->Value(),
                                                                   entry->FieldUnitSymbol());
  added->SetDecimals(entry->Decimals());
  LoadTable();
  // The new entry is expected at the end: with 4 entries the focus goes to row 3.
  FocusRow(FTable->RecordCount() - 1);
  PropertyChange(kNameChange);
}

void TGFRM_CompList::EditEntry(int ARow) {
  TGClass_CompList* list = List();
  if (!list || !MesEditSystemEditAllowed()) return;
  TGClass_CompListField* entry = list->CompListFields()->Field(ARow);
  if (!entry) return;
  // The dialog works on a copy, so cancelling leaves the entry in the list untouched.
  TQuarloPtr<TGClass_CompListField> copy = TGClass_CompListField::CreateRoot();
  copy->AssignClass(entry);  // a copy without an owner: its name is not checked against the list
  const bool confirmed =
      EntryDialog() ? EntryDialog()(*copy)
                    : EditInPropertyDialog(copy.get(), ResStr(QX_EditCaption), nullptr, GetCenterPos(), 2, 0, 306, 164, -1);
  if (!confirmed) return;
  entry->AssignClass(copy.get());
  entry->CollectionItemToRecord(FTable->GetRecord(ARow));
  LoadTable();
  FocusRow(ARow);
}

void TGFRM_CompList::DeleteEntry() {
  TGClass_CompList* list = List();
  const int row = FocusedRow();
  if (!list || row < 0 || row >= FTable->RecordCount() || !MesEditSystemEditAllowed()) return;
  list->CompListFields()->AtFree(row);
  LoadTable();
  // Keeps the focus at the same position or on the new last row. Deleting row 2 of 3 leaves 2 rows
  // and gives min(2, 1) = 1; deleting the sole row gives min(0, -1) = -1, which FocusRow skips.
  FocusRow(std::min(row, FTable->RecordCount() - 1));
}

void TGFRM_CompList::MoveEntry(int ADelta) {
  TGClass_CompList* list = List();
  const int row = FocusedRow();
  const int target = row + ADelta;
  // Stops at both ends: row 0 moved up gives target -1, and the last row moved down gives a target
  // equal to the count.
  if (!list || row < 0 || target < 0 || target >= list->CompListFields()->Count() || !MesEditSystemEditAllowed()) return;
  // Must come before the exchange. Afterwards the rows would be in the old order and would
  // overwrite the swapped entries; LoadTable then discards them.
  WriteTableBack();
  list->CompListFields()->Exchange(row, target);
  LoadTable();
  FocusRow(target);
}

void TGFRM_CompList::ExportList() {
  TGClass_CompList* list = List();
  if (!list || !FMeasurementDataType) return;
  TFileDialogRequest request;
  request.Filters << FileFilter();
  request.InitialDir = RegReadString(QStringLiteral("Folders"), QString(), kFolderKey, QString());
  request.DefaultExt = QStringLiteral("txt");
  if (!QuarloDialogs().SaveFileName(request)) return;
  // The folder is remembered only once a file name has been confirmed.
  RegWriteString(QStringLiteral("Folders"), QString(), kFolderKey, QFileInfo(request.FileName).absolutePath());
  // The file is written from the list and not from the grid, so the rows are stored in the entries
  // first.
  WriteTableBack();
  FMeasurementDataType->COMPLIST_ExportToFile(request.FileName, *list);
}

void TGFRM_CompList::ImportList() {
  TGClass_CompList* list = List();
  if (!list || !FMeasurementDataType) return;
  // Any answer other than Yes ends the import before the list is touched.
  if (AskMessageRes(QX_ImportAsk, QX_ListManager, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes) return;
  TFileDialogRequest request;
  request.Filters << FileFilter();
  request.InitialDir = RegReadString(QStringLiteral("Folders"), QString(), kFolderKey, QString());
  if (!QuarloDialogs().OpenFileName(request)) return;
  RegWriteString(QStringLiteral("Folders"), QString(), kFolderKey, QFileInfo(request.FileName).absolutePath());
  FMeasurementDataType->COMPLIST_ImportFromFile(request.FileName, *list);
  // LoadTable renews the rows, SetupEdits the name and the other two texts. As SetupEdits runs
  // under the guard, the name handler does nothing, and the refresh and the change report have to
  // follow explicitly.
  LoadTable();
  SetupEdits();
  RefreshClassName();
  PropertyChange(kNameChange);
}

// Accepts the list in every case; the call serves to bring pending input into the entries. The
// open cell editor is posted first, as WriteTableBack reads the records and would miss text still
// being typed.
bool TGFRM_CompList::FrameIsValid(bool) {
  if (QuarloCxGrid) QuarloCxGrid->PostDataEdit();
  WriteTableBack();
  return true;
}

// ---------------------------------------------------------------------------------------
// TGfrm_CompListField

void TGfrm_CompListField::SetFieldChooser(std::function<QString(TGClass_MeasurementDataType&)> AChooser) {
  FieldChooser() = std::move(AChooser);
}

TGfrm_CompListField::TGfrm_CompListField(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(300, 150);
  QWidget* p = FramePanel;
  lbl_Long = FrameLabel(p, QStringLiteral("lbl_Long"), ResStrColon(QX_Long), 8, 10);
  tbx_Long = FrameControl<TQuarloEdit>(p, QStringLiteral("tbx_Long"), 110, 6, 182, 22);
  tbx_Long->setReadOnly(true);
  lbl_FieldName = FrameLabel(p, QStringLiteral("lbl_FieldName"), ResStrColon(QX_FieldName), 8, 38);
  tbx_FieldName = FrameControl<TQuarloEdit>(p, QStringLiteral("tbx_FieldName"), 110, 34, 156, 22);
  btn_FieldName = FrameControl<QToolButton>(p, QStringLiteral("btn_FieldName"), 270, 34, 22, 22);
  btn_FieldName->setText(QStringLiteral("…"));
  btn_FieldName->setFocusPolicy(Qt::StrongFocus);
  lbl_Value = FrameLabel(p, QStringLiteral("lbl_Value"), ResStrColon(QX_Value), 8, 66);
  tbx_Value = FrameControl<TQuarloEdit>(p, QStringLiteral("tbx_Value"), 110, 62, 182, 22);
  lbl_Decimals = FrameLabel(p, QStringLiteral("lbl_Decimals"), ResStrColon(QX_Decimals), 8, 94);
  se_Decimals = FrameControl<QSpinBox>(p, QStringLiteral("se_Decimals"), 110, 90, 70, 22);
  // Allows -1, which SetupEdits treats as 0 when it formats the value.
  se_Decimals->setRange(-1, 15);
  lbl_Unit = FrameLabel(p, QStringLiteral("lbl_Unit"), ResStrColon(QX_Unit), 8, 122);
  tbx_Unit = FrameControl<TQuarloEdit>(p, QStringLiteral("tbx_Unit"), 110, 118, 156, 22);
  btn_Unit = FrameControl<QToolButton>(p, QStringLiteral("btn_Unit"), 270, 118, 22, 22);
  btn_Unit->setText(QStringLiteral("…"));
  btn_Unit->setFocusPolicy(Qt::StrongFocus);
  // textEdited reports typing but not setText. The name is stored trimmed and in capitals, so " ph
  // " becomes "PH", while the edit keeps the text as typed.
  QuarloConnect(tbx_FieldName, &QLineEdit::textEdited, this, [this] {
    if (!InSetup() && Entry()) Entry()->SetFieldName(tbx_FieldName->text().trimmed().toUpper());
  });
  QuarloConnect(tbx_Value, &QLineEdit::textEdited, this, [this] {
    // Text that cannot be read as a number brings a message and leaves the entry's previous value
    // in place.
    if (InSetup() || !Entry()) return;
    double value = 0;
    if (TryStrToFloat(tbx_Value->text(), value, FormatSettings())) Entry()->SetValue(value);
    else ShowMessageRes(QX_InvalidValue, QX_ListError, mtError);
  });
  // Unlike textEdited, valueChanged also fires when code sets the number, so here the InSetup()
  // test keeps loading from writing back.
  QuarloConnect(se_Decimals, &QSpinBox::valueChanged, this, [this](int AValue) {
    if (!InSetup() && Entry()) Entry()->SetDecimals(AValue);
  });
  QuarloConnect(tbx_Unit, &QLineEdit::textEdited, this, [this] {
    if (!InSetup() && Entry()) Entry()->SetFieldUnitSymbol(tbx_Unit->text());
  });
  QuarloConnect(btn_FieldName, &QToolButton::clicked, this, &TGfrm_CompListField::ButtonFieldClick);
  QuarloConnect(btn_Unit, &QToolButton::clicked, this, &TGfrm_CompListField::ButtonUnitClick);
}

TGClass_CompListField* TGfrm_CompListField::Entry() const { return QuarloDynCast<TGClass_CompListField>(FPropQuarlo); }

// Null for an entry without an owner, such as the copy made by EditEntry. The long name is then
// empty, and the field button does nothing.
TGClass_MeasurementDataType* TGfrm_CompListField::DataType() const {
  return FPropQuarlo ? ParentAs<TGClass_MeasurementDataType>(FPropQuarlo) : nullptr;
}

void TGfrm_CompListField::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_CompListField* e = Entry();
  if (!e) return;
  const TFrameSetup setup(FInSetup);
  TGClass_MeasurementDataType* type = DataType();
  tbx_Long->setText(type ? type->MESPARAM_DATTYPE_GetFieldLongDisplay(e->FieldName()) : QString());
  tbx_FieldName->setText(e->FieldName());
  // Negative decimals count as 0: an entry with -1 shows its value without decimal places, one
  // with 2 shows two.
  tbx_Value->setText(FloatToStrFixedDot(e->Value(), std::max(0, int(e->Decimals()))));
  se_Decimals->setValue(e->Decimals());
  tbx_Unit->setText(e->FieldUnitSymbol());
}

void TGfrm_CompListField::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // The guard keeps the sample values out of a connected entry; the spin box would otherwise store
  // its 4.
  const TFrameSetup setup(FInSetup);
  tbx_Long->setText(ResStr(QX_ParameterName));
  tbx_FieldName->setText(ResStr(QX_Parameter).toUpper());
  tbx_Value->setText(FloatToStrFixedDot(1.5, 4));
  tbx_Unit->setText(QStringLiteral("mg/l"));
  se_Decimals->setValue(4);
}

void TGfrm_CompListField::ButtonFieldClick() {
  TGClass_CompListField* e = Entry();
  TGClass_MeasurementDataType* type = DataType();
  if (!e || !type) return;
  const QString name = FieldChooser() ? FieldChooser()(*type)
                                      : SelectMakroSimpleParameter(type, 1, ResStr(QX_DataField), GetCenterPos());
  // A name the data type does not know gives no field, and the entry stays as it was.
  if (TGClass_FieldDef* field = type->MESPARAM_DATTYPE_FindFieldDef(name)) {
    // Decimals, name and unit are taken from the field together, while the entry's value is not
    // converted. SetupEdits then shows them along with the new long name.
    e->SetDecimals(field->Field_FmtDecimals());
    e->SetFieldName(field->Field_Name());
    e->SetFieldUnitSymbol(field->Field_Unit());
    SetupEdits();
  }
}

void TGfrm_CompListField::ButtonUnitClick() {
  TGClass_CompListField* e = Entry();
  if (!e) return;
  // The units convertible from the entry's unit; OK stores unit and decimals.
  if (ExecuteSelectCompListFieldUnitDialog(*e)) SetupEdits();
}

bool TGfrm_CompListField::FrameIsValid(bool) {
  TGClass_CompListField* e = Entry();
  if (!e) return true;
  // Returns false so that each check can report, move the focus to the name and leave in one
  // statement.
  auto refuse = [this](quint16 AMessage) {
    ShowMessageRes(AMessage, QX_ListError, mtError);
    tbx_FieldName->setFocus();
    return false;
  };
  // Checked before the owner is looked at, so a copy without an owner needs a name too.
  if (e->FieldName().trimmed().isEmpty()) return refuse(QX_InvalidName);
  auto* fields = QuarloDynCast<TGClass_CompListFields>(e->ParentQuarlo);
  TGClass_MeasurementDataType* type = DataType();
  if (!fields || !type) return true;  // a copy without an owner
  for (int i = 0; i < fields->Count(); ++i) {
    TGClass_CompListField* other = fields->Field(i);
    // Skips the entry itself, which would otherwise clash with its own name. An entry being added
    // is not in the collection yet and is compared with all of them; case is ignored, so "ph"
    // clashes with "PH".
    if (other != e && other->FieldName().compare(e->FieldName(), Qt::CaseInsensitive) == 0)
      return refuse(QX_NameUsed);
  }
  // Comes last, so a name that is both used and unknown is reported as used.
  if (!type->MESPARAM_DATTYPE_FindFieldDef(e->FieldName())) return refuse(QX_UnknownName);
  return true;
}
