// The grid control: data-edit switch, navigation, record commands, validation entry points,
// header menu, search, named views and the fan-out to every level.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "gui/grid/QuarloCxGrid.h"
#include "gui/grid/QuarloCxChart.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "ui/DLG_InputName.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxEdit.h"

// The splitter stacks the levels vertically. The top-level view is created with a null master,
// becomes the focused view at once and is the root from which AllTableViews walks, so it has to
// exist before any other method runs.
TQuarloCxGrid::TQuarloCxGrid(QWidget* AOwner) : QWidget(AOwner) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FSplitter = new QSplitter(Qt::Vertical, this);
  layout->addWidget(FSplitter);
  FQuarloTableView = new TQuarloCxTableView(this, nullptr);
  FSplitter->addWidget(FQuarloTableView->Widget());
  FFocusedView = FQuarloTableView;
}

// The views are told of the closing while they and their widgets still exist; the child widgets go
// later, in the QWidget destructor. The drop-down is not created here, so its connection to this
// grid is cut explicitly.
TQuarloCxGrid::~TQuarloCxGrid() {
  for (TQuarloCxTableView* view : AllTableViews()) view->SetGridClosing();
  if (FViewSettingsDropDown) disconnect(FDropDownConnection);
  FColumnChartView = nullptr;
  FRowChartView = nullptr;
}

// A null master means the top-level view. Adding the new view to the master's FDetails is what
// makes it reachable through AllTableViews, and so through every fan-out call. It takes over the
// current edit mode, so a level added during editing matches the others.
TQuarloCxTableView* TQuarloCxGrid::AddDetailLevel(TQuarloCxTableView* AMaster) {
  TQuarloCxTableView* master = AMaster ? AMaster : FQuarloTableView;
  auto* detail = new TQuarloCxTableView(this, master);
  master->FDetails << detail;
  FSplitter->addWidget(detail->Widget());
  detail->SetDataEditMode(FDataEditMode);
  return detail;
}

// Lists the views depth first, each master ahead of its details: a top view A with details B and
// D, where B has a detail C, gives A, B, C, D. The result is a separate list, so callers loop over
// a snapshot.
QList<TQuarloCxTableView*> TQuarloCxGrid::AllTableViews() const {
  QList<TQuarloCxTableView*> result;
  // A std::function instead of auto, because the lambda has to call itself by name.
  std::function<void(TQuarloCxTableView*)> walk = [&](TQuarloCxTableView* view) {
    result << view;
    for (TQuarloCxTableView* detail : view->Details()) walk(detail);
  };
  walk(FQuarloTableView);
  return result;
}

// A null view is accepted and leaves the grid without a focused view; the forwarding methods then
// answer null, -1, false or an empty string, or do nothing.
void TQuarloCxGrid::SetFocusedQuarloTableView(TQuarloCxTableView* AView) {
  if (AView == FFocusedView) return;
  TQuarloCxTableView* old = FFocusedView;
  // The switch comes before the post, so calls into the grid made while posting already see the
  // new view, and a failed post can't hold the focus back.
  FFocusedView = AView;
  // A detail view that loses the focus posts its pending edit; errors are shown, focus moves on.
  if (FDataEditMode && old && old->IsDetail() && old->EditModified()) {
    try {
      old->PostEdit();
    } catch (const std::exception& e) {
      ShowMessageText(QString::fromUtf8(e.what()), ResStr(2787), mtError);
    }
  }
  if (AView) AView->FocusedRowChanged(-1, AView->FocusedQuarloRecordIndex());
  // The column chart follows the focused level: it gets the new view as its data source first and
  // is then rebuilt from it. The row chart is left alone here.
  if (FColumnChartView && AView) {
    FColumnChartView->SetDataController(AView);
    FColumnChartView->BuildGraph();
  }
}

// Only connects the chart to the focused view's data; drawing waits for BuildColumnChart or the
// next change of focus, data or unit system.
void TQuarloCxGrid::SetColumnChartView(TQuarloCxChartView* AView) {
  FColumnChartView = AView;
  if (AView && FFocusedView) AView->SetDataController(FFocusedView);
}

TQuarloCxChartView* TQuarloCxGrid::ColumnChartView() const { return FColumnChartView.data(); }
TQuarloCxChartView* TQuarloCxGrid::RowChartView() const { return FRowChartView.data(); }
void TQuarloCxGrid::SetRowChartView(TQuarloCxChartView* AView) { FRowChartView = AView; }

void TQuarloCxGrid::BuildColumnChart() {
  if (FColumnChartView) FColumnChartView->BuildGraph();
}
void TQuarloCxGrid::BuildRowChart() {
  if (FRowChartView) FRowChartView->BuildGraph();
}

TGClass_Record* TQuarloCxGrid::FocusedQuarloRecord() const {
  return FFocusedView ? FFocusedView->FocusedQuarloRecord() : nullptr;
}
int TQuarloCxGrid::FocusedQuarloRecordIndex() const { return FFocusedView ? FFocusedView->FocusedQuarloRecordIndex() : -1; }
void TQuarloCxGrid::SetFocusedQuarloRecordIndex(int AIndex) {
  if (FFocusedView) FFocusedView->SetFocusedQuarloRecordIndex(AIndex);
}
int TQuarloCxGrid::FocusedFieldIndex() const { return FFocusedView ? FFocusedView->FocusedFieldIndex() : -1; }
TGClass_FieldDef* TQuarloCxGrid::FocusedField() const { return FFocusedView ? FFocusedView->FocusedField() : nullptr; }

void TQuarloCxGrid::AlignClientMargins(int ALeft, int ATop, int ARight, int ABottom) {
  layout()->setContentsMargins(ALeft, ATop, ARight, ABottom);
}

// Works on both bands of the top-level view, fixed and main, as each has its own header. Clearing
// FUseBuiltInPopupMenus stops BuildHeaderMenu from adding Best Fit and Footer; its other items
// depend on ShowQuarloMenus instead.
void TQuarloCxGrid::WithoutCustomization() {
  for (TQuarloCxBandView* view : {FQuarloTableView->FixedView(), FQuarloTableView->MainView()}) {
    view->horizontalHeader()->setSectionsMovable(false);
    view->horizontalHeader()->setContextMenuPolicy(Qt::NoContextMenu);
  }
  FQuarloTableView->SetGroupByBoxVisible(false);
  FUseBuiltInPopupMenus = false;
}

void TQuarloCxGrid::WithoutRecordOperation() {
  FQuarloTableView->SetAllowDeleting(false);
  FQuarloTableView->AllowAppending = false;
  FQuarloTableView->AllowInserting = false;
  FQuarloTableView->MainView()->viewport()->update();
}

// --- data editing ------------------------------------------------------------------------------

void TQuarloCxGrid::BeginDataEdit() {
  if (FDataEditMode) return;
  FDataEditMode = true;
  for (TQuarloCxTableView* view : AllTableViews()) view->SetDataEditMode(true);
  if (FFocusedView && FFocusedView->QuarloCxDataSource() && FFocusedView->QuarloCxDataSource()->rowCount() > 0 &&
      !FFocusedView->FocusedQuarloRecord())
    GotoFirst();
}

void TQuarloCxGrid::EndDataEdit() {
  if (!FDataEditMode) return;
  // Has to run while FDataEditMode is still set, since PostDataEdit returns at once without it. If
  // posting throws, the lines below are skipped and the grid stays in edit mode.
  PostDataEdit();
  FDataEditMode = false;
  for (TQuarloCxTableView* view : AllTableViews()) {
    // An open editor sits inside one of the two bands. That band takes the keyboard focus before
    // the view leaves edit mode, so the focus doesn't rest on an editor of a view that is no
    // longer being edited.
    for (TQuarloCxBandView* band : {view->FixedView(), view->MainView()})
      if (QWidget* editor = view->ActiveEditor(); editor && band->isAncestorOf(editor)) band->setFocus();
    view->SetDataEditMode(false);
  }
}

// Works in two stages: a visible editor first hands its text to the row through the delegate, then
// the row is posted. In the reverse order the text still in the editor would miss the post. Only
// the focused view is posted.
void TQuarloCxGrid::PostDataEdit() {
  if (!FDataEditMode || !FFocusedView) return;
  if (QWidget* editor = FFocusedView->ActiveEditor(); editor && editor->isVisible()) FFocusedView->FDelegate->CommitEditor(editor);
  FFocusedView->PostEdit();
}

// Drops the focused view's pending edit. Ending edit mode is done here and not through
// EndDataEdit, because that would post first.
void TQuarloCxGrid::CancelDataEdit(bool AEndEditMode) {
  if (!FDataEditMode) return;
  if (FFocusedView) FFocusedView->CancelEdit();
  if (AEndEditMode) {
    FDataEditMode = false;
    for (TQuarloCxTableView* view : AllTableViews()) view->SetDataEditMode(false);
  }
}

// --- navigation and records --------------------------------------------------------------------------

void TQuarloCxGrid::GotoFirst() {
  if (FFocusedView && FFocusedView->GroupRowsShown()) {
    // While group rows are shown, row 0 need not be a data row, so NextDataRow looks for one,
    // starting ahead of the first row. The qMax turns a missing column (-1) into column 0.
    FFocusedView->SetCurrent(FFocusedView->NextDataRow(-1, 1), qMax(0, FFocusedView->FocusedColumn()));
    return;
  }
  if (FFocusedView && FFocusedView->QuarloCxDataSource() && FFocusedView->QuarloCxDataSource()->rowCount() > 0)
    FFocusedView->SetCurrent(0, qMax(0, FFocusedView->FocusedColumn()));
}
void TQuarloCxGrid::GotoLast() {
  if (FFocusedView && FFocusedView->GroupRowsShown()) {
    FFocusedView->SetCurrent(FFocusedView->NextDataRow(-1, -1), qMax(0, FFocusedView->FocusedColumn()));
    return;
  }
  if (FFocusedView && FFocusedView->QuarloCxDataSource())
    FFocusedView->SetCurrent(FFocusedView->QuarloCxDataSource()->rowCount() - 1, qMax(0, FFocusedView->FocusedColumn()));
}
// Stays put when there is no earlier row: with group rows a negative result from NextDataRow is
// ignored, without them an index of 0 or -1 fails the test. From row 3 the plain path goes to row
// 2.
void TQuarloCxGrid::GotoPrev() {
  if (FFocusedView && FFocusedView->GroupRowsShown()) {
    if (const int row = FFocusedView->NextDataRow(FFocusedView->FocusedQuarloRecordIndex(), -1); row >= 0)
      FFocusedView->SetCurrent(row, qMax(0, FFocusedView->FocusedColumn()));
    return;
  }
  if (FFocusedView && FFocusedView->FocusedQuarloRecordIndex() > 0)
    FFocusedView->SetCurrent(FFocusedView->FocusedQuarloRecordIndex() - 1, qMax(0, FFocusedView->FocusedColumn()));
}
void TQuarloCxGrid::GotoNext() {
  if (FFocusedView && FFocusedView->GroupRowsShown()) {
    if (const int row = FFocusedView->NextDataRow(FFocusedView->FocusedQuarloRecordIndex(), 1); row >= 0)
      FFocusedView->SetCurrent(row, qMax(0, FFocusedView->FocusedColumn()));
    return;
  }
  // With no focused record the index is -1, so the step leads to row 0.
  if (FFocusedView) FFocusedView->SetCurrent(FFocusedView->FocusedQuarloRecordIndex() + 1, qMax(0, FFocusedView->FocusedColumn()));
}

void TQuarloCxGrid::Navigate(TEditorNavigation ANavigation) {
  switch (ANavigation) {
    case engd_GotoFirst: GotoFirst(); break;
    case engd_GotoLast: GotoLast(); break;
    case engd_GotoPrev: GotoPrev(); break;
    case engd_GotoNext: GotoNext(); break;
    // Creating a record is not a movement, so this value is accepted and ignored here.
    case engd_Create: break;
  }
}

void TQuarloCxGrid::InsertRecord() {
  if (!FFocusedView) return;
  // Set before the call, so the view already sees the flag while it inserts.
  FFocusedView->FInsertingRecord = true;
  FFocusedView->InsertRecordAtFocus(true);
}

void TQuarloCxGrid::AppendRecord() {
  if (FDataEditMode && FFocusedView) FFocusedView->AppendNewRecord();
}

void TQuarloCxGrid::AppendBarCodeRecord(const QString& ABarCode) {
  if (FDataEditMode && FFocusedView) FFocusedView->AppendBarCode(ABarCode);
}

void TQuarloCxGrid::DuplicateRecord() {
  if (FDataEditMode && FFocusedView) FFocusedView->DuplicateCommand();
}

void TQuarloCxGrid::DeleteRecord() {
  // Either condition is enough: edit mode, or the view's own permission to delete when the grid is
  // not being edited.
  if (FFocusedView && (FDataEditMode || FFocusedView->AllowDeleting())) FFocusedView->DeleteCommand();
}

bool TQuarloCxGrid::State_CanAddRecord(bool AShowFilterMessage) {
  return FFocusedView && FFocusedView->State_CanAddRecord(AShowFilterMessage);
}
bool TQuarloCxGrid::State_CanDeleteRecord() { return FFocusedView && FFocusedView->State_CanDeleteRecord(); }
bool TQuarloCxGrid::State_CanEditCell(TGClass_Record* ARecord, int AFieldIndex) {
  return FFocusedView && FFocusedView->State_CanEditCell(ARecord, AFieldIndex);
}
// Changes can sit in two places: in the row, once an editor has committed, or still in a visible
// editor. Both are checked, so text that was typed but not yet committed counts as modified too.
bool TQuarloCxGrid::State_EditModified() const {
  if (!FFocusedView) return false;
  QWidget* editor = FFocusedView->ActiveEditor();
  return FFocusedView->EditModified() || (editor && editor->isVisible() && FFocusedView->FDelegate->EditorModified(editor));
}

void TQuarloCxGrid::State_SetEditModified() {
  if (!FFocusedView) return;
  TGClass_Record* record = FFocusedView->FocusedQuarloRecord();
  if (!record) return;
  // The open editor keeps its text as the row's edit value; the row counts as modified.
  FFocusedView->MarkEditModified(record);
}

// Calls may be nested; only the outermost pair switches painting. Begin, Begin, End, End takes the
// counter through 1, 2, 1, 0: painting stops at the first call and resumes at the last. Each
// BeginUpdate needs its EndUpdate, or the top-level bands stay frozen.
void TQuarloCxGrid::BeginUpdate() {
  if (FUpdateCount++ > 0) return;
  for (TQuarloCxBandView* band : {FQuarloTableView->FixedView(), FQuarloTableView->MainView()}) band->setUpdatesEnabled(false);
}

void TQuarloCxGrid::EndUpdate() {
  // The test for 0 comes first, so a surplus EndUpdate can't push the counter below zero and upset
  // the next pair.
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  for (TQuarloCxBandView* band : {FQuarloTableView->FixedView(), FQuarloTableView->MainView()}) band->setUpdatesEnabled(true);
}

// --- validation --------------------------------------------------------------------------------------

bool TQuarloCxGrid::ViewValidMessage(TQuarloCxValidationOptions AOptions) {
  if (!FDataEditMode || !FFocusedView) return true;
  if (!FFocusedView->ValidateView(AOptions)) {
    TTG_ValidInfo& info = FFocusedView->ValidInfo();
    // The cast gives null when the recorded object is not a record, so ShowCellError can receive a
    // null record here.
    FFocusedView->ShowCellError(dynamic_cast<TGClass_Record*>(info.InvalidClass), info.InFieldIndex);
    return false;
  }
  if (AOptions & gcxv_ValidShowOKMessage) ShowMessageText(ResStr(1642), ResStr(1635), mtInformation);
  return true;
}

// The result has the opposite sense to ViewValidMessage: true means that validation failed.
// Nothing is displayed from here, and outside edit mode the answer is false.
bool TQuarloCxGrid::HasValidMessage(TQuarloCxValidationOptions AOptions) {
  return FDataEditMode && FFocusedView && !FFocusedView->ValidateView(AOptions);
}

void TQuarloCxGrid::ShowValidMessage() {
  if (FDataEditMode && FFocusedView) FFocusedView->ShowValidError();
}

// --- editing support ---------------------------------------------------------------------------------

void TQuarloCxGrid::SEP3Tree() {
  if (!FDataEditMode || !FFocusedView) return;
  // Acts only while the open editor is a button edit; with another editor, or none, the cast gives
  // null and the call does nothing.
  if (auto* editor = qobject_cast<TQuarloPxButtonEdit*>(FFocusedView->ActiveEditor())) FFocusedView->LayerCodeTree(editor);
}

void TQuarloCxGrid::DoClipCmd(TClipBoardCommand ACmd) {
  if (!FDataEditMode || !FFocusedView) return;
  QWidget* editor = FFocusedView->ActiveEditor();
  auto* edit = qobject_cast<QLineEdit*>(editor);
  // A combo editor (dictionary combo columns) edits through its own line.
  if (auto* combo = qobject_cast<QComboBox*>(editor); combo && !edit) edit = combo->lineEdit();
  // Also reached for a combo that can't be typed into, as its lineEdit() is null; the command is
  // then ignored.
  if (!edit) return;
  switch (ACmd) {
    case clpcm_Cut: edit->cut(); break;
    case clpcm_Copy: edit->copy(); break;
    case clpcm_Paste: edit->paste(); break;
  }
}

QString TQuarloCxGrid::GetEditShortHelp() const { return FFocusedView ? FFocusedView->GetEditShortHelp() : QString(); }

// --- search -----------------------------------------------------------------------------------------

void TQuarloCxGrid::Search_Start() {
  // The dialog works on a copy, so cancelling keeps the previous search text for Search_Next.
  QString text = FSearchString;
  if (!ExecuteInputNameDialogSimple(1693, text, false, false, 255)) return;
  FSearchString = text;
  SearchFrom(0);
}

// Continues behind the focused row: index 4 starts at 5, and no focus (-1) starts at 0.
void TQuarloCxGrid::Search_Next() { SearchFrom(FQuarloTableView->FocusedQuarloRecordIndex() + 1); }

// Searches one column, the focused field of the top-level view, and ignores case. It runs to the
// end of the table without wrapping round, and the message appears only if nothing matched.
// Without a table or a focused field it returns silently.
void TQuarloCxGrid::SearchFrom(int ARecordIndex) {
  TQuarloCxTableView* view = FQuarloTableView;
  TGClass_Table* table = view->QuarloTable();
  const int field = view->FocusedFieldIndex();
  if (!table || field < 0) return;
  for (int i = qMax(0, ARecordIndex); i < table->RecordCount(); ++i) {
    TGClass_Record* record = table->FindRecord(i);
    const QString value = record ? record->GetValue(field) : QString();
    if (!value.isEmpty() && value.contains(FSearchString, Qt::CaseInsensitive)) {
      // The loop counts records in the table, while SetCurrent needs a row of the view, so the
      // record is looked up in the data source to get its row.
      const int row = view->QuarloCxDataSource()->IndexOfRecord(record);
      if (row >= 0) view->SetCurrent(row, view->FocusedColumn());
      return;
    }
  }
  ShowMessageText(ResStrFmt(8833, {FSearchString}), ResStr(1693), mtInformation);
}

// --- fan-out ----------------------------------------------------------------------------------------

void TQuarloCxGrid::LanguageChanged() {
  for (TQuarloCxTableView* view : AllTableViews()) view->LanguageChanged();
  // The list is refilled because its items hold copies of the captions from GUIViewName; the
  // selection survives, as it is found again by ViewName.
  FillViewSettingsDropDown();
  if (FColumnChartView) FColumnChartView->LanguageChanged();
  if (FRowChartView) FRowChartView->LanguageChanged();
}
void TQuarloCxGrid::SpellCheckChanged() {
  for (TQuarloCxTableView* view : AllTableViews()) view->SpellCheckChanged();
}
void TQuarloCxGrid::UnitSystemChanged() {
  for (TQuarloCxTableView* view : AllTableViews()) view->UnitSystemChanged();
  // Comes after the views have changed over, so that the chart is rebuilt from their new state.
  // DataChanged keeps the same order.
  BuildColumnChart();
}
void TQuarloCxGrid::RefreshHeaderNames() {
  for (TQuarloCxTableView* view : AllTableViews()) view->RefreshHeaderNames();
}
void TQuarloCxGrid::DataChanged() {
  for (TQuarloCxTableView* view : AllTableViews()) view->DataChanged();
  BuildColumnChart();
  BuildRowChart();
}
void TQuarloCxGrid::ReleaseViews() {
  for (TQuarloCxTableView* view : AllTableViews()) view->ReleaseView();
}

// --- header menu -------------------------------------------------------------------------------------

void TQuarloCxGrid::BuildHeaderMenu(QMenu& AMenu, TQuarloCxTableView* AView, int AColumn) {
  TGClass_FieldDef* field = AView && AView->QuarloCxDataSource() ? AView->QuarloCxDataSource()->FieldDefOfColumn(AColumn) : nullptr;
  auto find = [&AMenu](const QString& name) -> QAction* {
    for (QAction* action : AMenu.actions())
      if (action->objectName() == name) return action;
    return nullptr;
  };
  // The built-in items below the grid's own ones: best fit of the column, the footer.
  if (FUseBuiltInPopupMenus && AView && field && !find(QStringLiteral("BuiltInBestFit"))) {
    const QString fieldName = field->Field_Name();
    QAction* bestFit = AMenu.addAction(QStringLiteral("Best Fit"), &AMenu, [AView, fieldName] { AView->ColumnApplyBestFit(fieldName); });
    bestFit->setObjectName(QStringLiteral("BuiltInBestFit"));
    QAction* footer = AMenu.addAction(QStringLiteral("Footer"), &AMenu, [AView](bool on) { AView->SetFooterVisible(on); });
    footer->setObjectName(QStringLiteral("BuiltInFooter"));
    footer->setCheckable(true);
    footer->setChecked(AView->FooterVisible());
  }
  TQuarloCxTableView* focused = FFocusedView ? FFocusedView : AView;
  if (!ShowQuarloMenus || !focused || !focused->QuarloTable()) return;
  TGClass_QuarloCxView* stored = focused->QuarloCxUserView()->ViewNeeded();
  if (!stored) return;
  // Each new action goes above the ones already there, so the menu reads in reverse order of
  // creation: unit choice, names, units, search, separator, then the earlier items. On an empty
  // menu the null position simply appends.
  auto insertTop = [&AMenu](QAction* action) {
    QList<QAction*> actions = AMenu.actions();
    AMenu.insertAction(actions.isEmpty() ? nullptr : actions.first(), action);
  };
  auto make = [&](const QString& name, const QString& caption, std::function<void()> handler) {
    QAction* action = new QAction(caption, &AMenu);
    action->setObjectName(name);
    // The menu is the receiver, so the connection ends with it.
    QuarloConnect(action, &QAction::triggered, &AMenu, handler);
    insertTop(action);
    return action;
  };
  QAction* units = find(QStringLiteral("QuarloMenuUnits"));
  QAction* names = find(QStringLiteral("QuarloMenuLongShort"));
  QAction* unitChoice = find(QStringLiteral("QuarloMenuUCS"));
  // The units item marks a menu that has been through here before. If it is missing, the whole
  // group is created; otherwise only the texts are renewed, since the captions can change between
  // two openings.
  if (!units) {
    QAction* separator = new QAction(QStringLiteral("-"), &AMenu);
    separator->setSeparator(true);
    separator->setObjectName(QStringLiteral("QuarloSeparator"));
    insertTop(separator);
    // The search item exists only if a handler is installed, so its later lookup can come back
    // empty.
    if (GGrid_OnSearchColumnEvent)
      make(QStringLiteral("QuarloMenuSearchCol"), ResStr(6463) + QStringLiteral("..."),
           [this, focused] { GGrid_OnSearchColumnEvent(focused); });
    units = make(QStringLiteral("QuarloMenuUnits"), stored->HeaderUnitsMenuCaption(),
                 [focused] { focused->SetHeaderUnits(!focused->HeaderUnits()); });
    names = make(QStringLiteral("QuarloMenuLongShort"), stored->HeaderNamesMenuCaption(),
                 [focused] { focused->SetHeaderShortNames(!focused->HeaderShortNames()); });
    // Created with an empty handler because the real one depends on the column and is connected
    // further down on every call.
    if (AllowUserEditUnit)
      unitChoice = make(QStringLiteral("QuarloMenuUCS"), ResStr(6317) + QStringLiteral("..."), [] {});
  } else {
    units->setText(stored->HeaderUnitsMenuCaption());
    if (names) names->setText(stored->HeaderNamesMenuCaption());
    if (unitChoice) unitChoice->setText(ResStr(6317) + QStringLiteral("..."));
    if (QAction* search = find(QStringLiteral("QuarloMenuSearchCol"))) search->setText(ResStr(6463) + QStringLiteral("..."));
  }
  if (AllowUserEditUnit && unitChoice) {
    // Choosing a unit makes sense only for a floating-point field that has one; for other columns
    // the item is hidden but stays in the menu.
    unitChoice->setVisible(field && field->IsDouble() && !field->Field_Unit().isEmpty());
    unitChoice->setData(AColumn);
    // Removes the handler of the previous call. Without this, opening the menu on column 2 and
    // then on column 5 would leave both connected, and one click would ask for a unit twice.
    unitChoice->disconnect(&AMenu);
    QuarloConnect(unitChoice, &QAction::triggered, &AMenu, [focused, AColumn] { focused->SelectUserEditUnit(AColumn); });
  }
}

// --- named views ------------------------------------------------------------------------------------

void TQuarloCxGrid::SetViewSettingsDropDown(TQuarloCBDropDownList* ADropDown) {
  // Needed here even though filling disconnects too: with a null drop-down
  // FillViewSettingsDropDown returns before it gets that far, and the old control would stay
  // connected.
  if (FViewSettingsDropDown) disconnect(FDropDownConnection);
  FViewSettingsDropDown = ADropDown;
  FillViewSettingsDropDown();
}

// The top-level view keeps the current name on behalf of all levels; an empty name means that no
// named view is chosen.
QString TQuarloCxGrid::CurrentViewSettingsName() const { return FQuarloTableView->QuarloCxUserView()->LastView(); }

void TQuarloCxGrid::InitializeViewSettings() {
  FillViewSettingsDropDown();
  const QString name = CurrentViewSettingsName();
  for (TQuarloCxTableView* view : AllTableViews()) view->ApplyCurrentView(name);
}

void TQuarloCxGrid::RestoreDefaultViewSettings() {
  // The name is cleared before the list is refilled, because the refill takes its selection from
  // it.
  FQuarloTableView->QuarloCxUserView()->SetLastView(QString());
  for (TQuarloCxTableView* view : AllTableViews()) view->ResetViewState();
  FillViewSettingsDropDown();
}

void TQuarloCxGrid::FillViewSettingsDropDown() {
  if (!FViewSettingsDropDown) return;
  // Clearing, adding items and setting the index all change the current index of the combo. With
  // the handler still connected, a mere refill would apply a view; it is connected again only once
  // the selection stands.
  disconnect(FDropDownConnection);
  FViewSettingsDropDown->clear();
  TGClass_QuarloCxUserView* user = FQuarloTableView->QuarloCxUserView();
  TGClass_QuarloCxViews* views = user->Views();
  // Stays -1 if no name matches or there are no views, which leaves the drop-down without a
  // selection. With views A, B and C and the current name "b", the result is 1, as case is
  // ignored.
  int current = -1;
  const QString currentName = CurrentViewSettingsName();
  for (int i = 0; views && i < views->Count(); ++i) {
    TGClass_QuarloCxView* view = views->View(i);
    // The user sees GUIViewName, while ViewName travels along as item data and is what
    // ViewSettingsDropDownChanged reads back.
    FViewSettingsDropDown->addItem(view->GUIViewName(), view->ViewName());
    if (view->ViewName().compare(currentName, Qt::CaseInsensitive) == 0) current = i;
  }
  FViewSettingsDropDown->setCurrentIndex(current);
  FDropDownConnection = QuarloConnect(FViewSettingsDropDown, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                [this] { ViewSettingsDropDownChanged(); });
}

void TQuarloCxGrid::ViewSettingsDropDownChanged() {
  if (!FViewSettingsDropDown || FViewSettingsDropDown->currentIndex() < 0) return;
  // An empty name means the levels still show their default layout. It is stored in each level's
  // default view before the chosen view replaces it, so this has to happen ahead of SetLastView,
  // after which the name is no longer empty.
  if (CurrentViewSettingsName().isEmpty())
    for (TQuarloCxTableView* view : AllTableViews()) view->StoreViewState(*view->QuarloCxUserView()->DefaultViewNeeded());
  const QString name = FViewSettingsDropDown->currentData().toString();
  FQuarloTableView->QuarloCxUserView()->SetLastView(name);
  // Every level gets the same name and applies its own settings under it.
  for (TQuarloCxTableView* view : AllTableViews()) view->ApplyCurrentView(name);
}

bool TQuarloCxGrid::eventFilter(QObject* o, QEvent* e) { return QWidget::eventFilter(o, e); }
