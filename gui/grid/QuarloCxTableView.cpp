// One grid level: creation, columns, widths, captions, units, editing and validation,
// record operations and keys.
#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include "base/Clock.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Dialogs.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "gui/grid/DLG_BaseEdit_Sep3Quarlo.h"
#include "gui/grid/Dlg_SelectUserEditUnit.h"
#include "gui/grid/FieldDefUnitChoice.h"
#include "gui/grid/QuarloCxGrid.h"
#include "gui/grid/QuarloCxChart.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Interfaces.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "ui/DLG_InputName.h"
#include "ui/QuarloCxEdit.h"
#include "ui/Quarlo.WindowMessages.h"

namespace {
// Runs one grid level on two band views that share one data source and one selection, the fixed
// columns in the left band and the others in the right. Initialize makes the data source, and
// BuildColumns then sets up columns, captions and widths. An entry goes from the cell editor
// through ValidateEditValue into the record, and PostEdit or CancelEdit ends the edit that
// FEditRecord, FEditInserting and FEditModified describe. A failed check leaves its reason in
// FValidInfo; cell and post errors are shown later, when a posted message reaches the message
// handler. ReleaseView lets the data source go again.
constexpr TDateTime kErrorGuardDays = 500.0 / 86400000.0;

QString Quoted(const QString& S) { return QLatin1Char('\'') + S + QLatin1Char('\''); }

// A date, time stamp (date, blank, time) or time entered in the user's format.
bool ParseCellDate(const QString& AText, TVAL_VType AType, TDateTime& AValue) {
  const QString text = AText.trimmed();
  const TFormatSettings& format = FormatSettings();
  if (AType == VPxTime) return TryStrToTime(text, AValue, format);
  if (AType == VPxDateTime) {
    const qsizetype blank = text.indexOf(u' ');
    // The two halves are read into locals, so AValue is not assigned from a time stamp whose time
    // part fails. With "01.02.2024 13:45" the blank is at 10: the first ten characters are the
    // date, the rest is the time.
    TDateTime date = 0, time = 0;
    // A time stamp entered without a blank is taken as a date alone.
    if (blank < 0) return TryStrToDate(text, AValue, format);
    if (!TryStrToDate(text.left(blank), date, format) || !TryStrToTime(text.mid(blank + 1).trimmed(), time, format))
      return false;
    AValue = CombineDateTime(date, time);
    return true;
  }
  return TryStrToDate(text, AValue, format);
}
}  // namespace

// --- the message handler -----------------------------------------------------------------------

TQuarloCxMessageHandler::TQuarloCxMessageHandler(QWidget* AParent) : QWidget(AParent) {
  setFixedSize(0, 0);
  hide();
}

// LParam 1 comes from a refused cell entry, 2 from PostEdit. ErrorRecord and ErrorField are read
// when the message arrives, not when it is posted, so the poster sets them first. The message
// counts as handled even when the guard time keeps the error from being shown.
bool TQuarloCxMessageHandler::event(QEvent* e) {
  if (e->type() == AppMessage()) {
    auto* message = static_cast<TQuarloWindowMessage*>(e);
    if (message->WParam() == AM_GridValidationError && QuarloCxView) {
      if (message->LParam() == 2) {
        QuarloCxView->ShowCellError(ErrorRecord, ErrorField);
      } else if (message->LParam() == 1 && !QuarloCxView->ErrorGuardActive()) {
        // A failed cell entry: shown unless an error was shown within the guard time.
        QuarloCxView->ShowValidError();
      }
      return true;
    }
  }
  return QWidget::event(e);
}

// --- creation ------------------------------------------------------------------------------

TQuarloCxTableView::TQuarloCxTableView(TQuarloCxGrid* AParentGrid, TQuarloCxTableView* AMasterView)
    : QObject(AParentGrid),
      FParentGrid(AParentGrid),
      FMasterView(AMasterView),
      FFieldList(TGClass_IDList::CreateRoot()),
      FValidInfo(std::make_unique<TTG_ValidInfo>()),
      FQuarloCxUserView(TGClass_QuarloCxUserView::CreateRoot()) {
  FWidget = new QWidget(AParentGrid);
  FWidgetAlive = FWidget;
  auto* layout = new QGridLayout(FWidget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FFixedView = new TQuarloCxBandView(this, FWidget);
  FMainView = new TQuarloCxBandView(this, FWidget);
  FFooter = new TQuarloCxFooter(this, FWidget);
  layout->addWidget(FFixedView, 0, 0);
  layout->addWidget(FMainView, 0, 1);
  layout->addWidget(FFooter, 1, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  FFooter->hide();
  FFixedView->setObjectName(QStringLiteral("Fixed"));
  FMainView->setObjectName(QStringLiteral("Main"));
  FFixedView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FFixedView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FFixedView->hide();
  // The two bands scroll each other. This does not run in circles, because a scroll bar emits
  // valueChanged only when its value really changes.
  QuarloConnect(FMainView->verticalScrollBar(), &QScrollBar::valueChanged, FFixedView->verticalScrollBar(),
          &QScrollBar::setValue);
  QuarloConnect(FFixedView->verticalScrollBar(), &QScrollBar::valueChanged, FMainView->verticalScrollBar(),
          &QScrollBar::setValue);
  // One delegate per band: an editor's signals reach only the band it stands in.
  FDelegate = new TQuarloCxItemDelegate(this);
  FFixedDelegate = new TQuarloCxItemDelegate(this);
  FMainView->setItemDelegate(FDelegate);
  FFixedView->setItemDelegate(FFixedDelegate);
  for (TQuarloCxBandView* view : {FFixedView, FMainView}) {
    view->setShowGrid(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setMouseTracking(true);
    view->verticalHeader()->setMinimumSectionSize(20);
    view->verticalHeader()->setDefaultSectionSize(DataRowHeight());
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setFixedWidth(14);  // the row indicator
    // The popup is created after this loop; the lambda reads the member when the menu is asked
    // for, by which time it exists.
    QuarloConnect(view->verticalHeader(), &QHeaderView::customContextMenuRequested, this, [this, view](QPoint p) {
      FGridIndicatorPopup->popup(view->verticalHeader()->mapToGlobal(p));
    });
    view->horizontalHeader()->setSectionsMovable(true);
    view->horizontalHeader()->setSectionsClickable(true);
    // A moved column: the row chart shows the columns in their new order.
    QuarloConnect(view->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
      if (!FInBuildColumns) FParentGrid->BuildRowChart();
    });
    // A click on a header sorts by its column (a drag moves the column and sorts nothing).
    auto* watch = new TQuarloCxHeaderPressWatch(view->horizontalHeader());
    // The sectionClicked signal carries no modifier keys. The watch notes them at the mouse press,
    // which arrives at the header's viewport, and the click handler reads them from there.
    view->horizontalHeader()->viewport()->installEventFilter(watch);
    QuarloConnect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
                  [this, watch](int AColumn) { HeaderClicked(AColumn, watch->Modifiers); });
    view->horizontalHeader()->setHighlightSections(false);
    view->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    QuarloConnect(view->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this, view](QPoint p) {
      QMenu menu;
      FParentGrid->BuildHeaderMenu(menu, this, view->horizontalHeader()->logicalIndexAt(p));
      menu.exec(view->horizontalHeader()->mapToGlobal(p));
    });
    QuarloConnect(view->horizontalHeader(), &QHeaderView::sectionResized, FFooter, qOverload<>(&QWidget::update));
    QuarloConnect(view->horizontalScrollBar(), &QScrollBar::valueChanged, FFooter, qOverload<>(&QWidget::update));
  }
  FGridIndicatorPopup = new QMenu(FWidget);
  FGridIndicatorMenuShowAll = FGridIndicatorPopup->addAction(ResStr(6029), this, &TQuarloCxTableView::ShowAllColumns);
  FGridIndicatorMenuShowAll->setObjectName(QStringLiteral("QuarloMenuShowAllColumns"));
  FGridIndicatorMenuHideAll = FGridIndicatorPopup->addAction(ResStr(6028), this, &TQuarloCxTableView::HideAllColumns);
  FGridIndicatorMenuHideAll->setObjectName(QStringLiteral("QuarloMenuHideAllColumns"));
  FGridGroupRowPopup = new QMenu(FWidget);
  // The index and caption are those PrepareGroupRowMenu kept, so it has to run before this popup
  // is shown.
  FGridGroupRowMenuCreateGroup = FGridGroupRowPopup->addAction(ResStr(6099), this, [this] {
    if (FParentGrid->GGrid_OnGroupRowCreateObjectGroup && FGridGroupRowIndex >= 0)
      FParentGrid->GGrid_OnGroupRowCreateObjectGroup(this, QuarloTable(), FGridGroupRowIndex, FGridGroupRowCaption);
  });
  FGridGroupRowMenuCreateGroup->setObjectName(QStringLiteral("QuarloMenuCreateObjectGroup"));
  FMessageHandler = new TQuarloCxMessageHandler(AParentGrid);
  FMessageHandler->QuarloCxView = this;
  FGroupByBoxVisible = !IsDetail();
}

TQuarloCxTableView::~TQuarloCxTableView() {
  // The band views go with the grid's splitter, which may be gone already.
  if (FWidgetAlive) {
    // The views let go of the model here because the data source is destroyed with the members,
    // after this body has run.
    FFixedView->setModel(nullptr);
    FMainView->setModel(nullptr);
  }
}

TGClass_Table* TQuarloCxTableView::QuarloTable() const { return FDataSource ? FDataSource->QuarloTable() : nullptr; }

TGClass_FieldDef* TQuarloCxTableView::FieldDef(int AFieldIndex) const {
  TGClass_Table* table = QuarloTable();
  return table && AFieldIndex >= 0 ? table->TableStructure()->FieldDefs()->Field(AFieldIndex) : nullptr;
}

void TQuarloCxTableView::Initialize(TGClass_Table* ATable, int AMasterKeyIndex, int ADetailKeyIndex,
                                    bool MustPrepareValidationOptions) {
  // Assigning the new data source below destroys the old one, so both views have to drop it first.
  FFixedView->setModel(nullptr);
  FMainView->setModel(nullptr);
  FDataSource = std::make_unique<TQuarloCxDataSource>(ATable, AMasterKeyIndex, ADetailKeyIndex);
  FDataSource->TableView = this;
  if (FMasterView) FDataSource->SetMaster(FMasterView->QuarloCxDataSource());
  int fixedCols = 0;
  // Fills the field list and the number of fixed columns from the table. BuildColumns reads both,
  // so this has to come before it.
  ATable->EDIT_PrepareGridFields(*FFieldList, fixedCols);
  FFixedEditCols = fixedCols;
  if (MustPrepareValidationOptions) ATable->TableStructure()->PrepareValidationOptions();
  // The field checks ask the owner for the dictionary restriction of the record.
  ATable->OnGetExtendedValidationInfo = [self = QPointer<TQuarloCxTableView>(this)](
                                            TGClass_Table* table, TGClass_Record* record, TTG_ValidInfo& info) {
    // The table keeps this callback, not the view, hence the test of the guarded pointer: once the
    // view is gone it is null and the check runs without a restriction from the owner. ReleaseView
    // also takes the callback out of the table.
    if (self && self->FParentGrid->GGrid_OnDictionaryRestriction)
      self->FParentGrid->GGrid_OnDictionaryRestriction(self, table, record, info.InFieldIndex,
                                                       *info.InFieldDictionaryRestriction);
  };
  if (SystemInputMaskRegistration()) FGridMask = SystemInputMaskRegistration()->TryLoadGridMask(ATable->TableDescriptor());
  BuildColumns();
  if (FMasterView) FMasterView->SyncDetails();
}

int TQuarloCxTableView::ColumnCount() const { return FDataSource ? FDataSource->columnCount() : 0; }
bool TQuarloCxTableView::FixedBandVisible() const { return FFixedEditCols > 0; }

// Both views hold all columns under the same logical numbers and hide those of the other band. The
// columns 0 to FFixedEditCols - 1 belong to the fixed band; any other number, -1 included, gives
// the main view.
TQuarloCxBandView* TQuarloCxTableView::ViewOfColumn(int AColumn) const {
  return AColumn >= 0 && AColumn < FFixedEditCols ? FFixedView : FMainView;
}

void TQuarloCxTableView::BuildColumns() {
  // While the flag is set, a moved section builds no row chart and SortingChanged returns at once.
  // The column settings cleared below are keyed by column number and would mean other columns
  // after the new field list.
  FInBuildColumns = true;
  FGroupIndexes.clear();
  FGroupLayout = false;  // a new data source holds no group rows
  FGroupRowPasses.clear();
  FGroupKeys.clear();
  FSortOrders.clear();
  FSortIndexes.clear();
  FRowsSorted = false;
  QList<int> fields;
  for (int i = 0; i < FFieldList->Count(); ++i) {
    const int field = int(FFieldList->GetID(i));
    TGClass_FieldDef* def = FieldDef(field);
    if (!def) continue;
    if (!def->ValidateOptions) QuarloTable()->TableStructure()->PrepareFieldValidationOptions(def);
    fields << field;
  }
  // Ids without a field definition were skipped above, so fewer columns may be left than the table
  // named as fixed: three fixed columns with two remaining fields become two.
  FFixedEditCols = qMin(FFixedEditCols, int(fields.size()));
  FDataSource->SetFieldList(fields);
  FItalicHeaders = QList<bool>(fields.size(), false);
  FFixedView->setModel(FDataSource.get());
  FMainView->setModel(FDataSource.get());
  // The group rows follow the records: a reset, an insert or a delete rebuilds them, after
  // the band views took the change in.
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(FDataSource.get(), signal, this, &TQuarloCxTableView::GroupRowsFollowRecords, Qt::UniqueConnection);
  // Qt calls the receivers of a signal in the order they were connected, so these connections have
  // to stay behind the setModel calls. The unique connection keeps a second BuildColumns on the
  // same data source from doubling them.
  connect(FDataSource.get(), &QAbstractItemModel::modelReset, this, &TQuarloCxTableView::GroupRowsFollowRecords,
          Qt::UniqueConnection);
  // One selection model gives both bands the same current cell and the same selected rows.
  // setModel gives a view a new selection model of its own, so the sharing has to be set up after
  // both calls.
  FFixedView->setSelectionModel(FMainView->selectionModel());
  QuarloConnect(FMainView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            // A change of row is reported before the change of column. A new row also reports the
            // column, even if that stayed the same, because the focused cell is another one.
            if (current.row() != previous.row()) FocusedRowChanged(previous.row(), current.row());
            if (current.column() != previous.column() || current.row() != previous.row())
              FocusedColumnChanged(previous.column(), current.column(), current.row());
          });
  QuarloConnect(FDataSource.get(), &QAbstractItemModel::modelReset, FFooter, qOverload<>(&QWidget::update));
  QuarloConnect(FDataSource.get(), &QAbstractItemModel::dataChanged, FFooter, [this] {
    CalculateSummaries();
    FFooter->update();
  });
  for (int c = 0; c < fields.size(); ++c) {
    // Each band hides the columns of the other, so a column is visible in one band at most.
    FFixedView->setColumnHidden(c, c >= FFixedEditCols);
    FMainView->setColumnHidden(c, c < FFixedEditCols);
  }
  // Two bands: "Fixed" only with fixed columns; the row indicator stands in the first band.
  FFixedView->setVisible(FFixedEditCols > 0);
  FMainView->verticalHeader()->setVisible(FFixedEditCols == 0);
  // The captions come before the widths, because InitializeColWidths measures ColumnCaption to
  // keep each header readable.
  ApplyHeaderCaptions(false, false);
  SetHeaderStyles();
  InitializeColWidths();
  ApplyDataRowHeight();
  FInBuildColumns = false;
  LoadUserView();
  SetDataEditMode(FDataEditMode);
}

// The data row height: what the font of the views needs (its line height with the cell's
// margins and the grid line), at least 20 pixels.
int TQuarloCxTableView::DataRowHeight() const {
  return qMax(20, QFontMetrics(FMainView->font()).height() + 6);
}

void TQuarloCxTableView::ApplyDataRowHeight() {
  if (!FFixedView || !FMainView) return;  // while the views are made
  const int height = DataRowHeight();
  for (TQuarloCxBandView* view : {FFixedView, FMainView}) view->verticalHeader()->setDefaultSectionSize(height);
}

int TQuarloCxTableView::ColumnWidth(int AColumn) const { return ViewOfColumn(AColumn)->columnWidth(AColumn); }

void TQuarloCxTableView::SetColumnWidth(int AColumn, int AWidth) {
  ViewOfColumn(AColumn)->setColumnWidth(AColumn, AWidth);
  if (ViewOfColumn(AColumn) == FFixedView) {
    // The fixed band has no stretch of its own; it is made exactly as wide as its content. With a
    // row indicator of 14, a frame of 1 and visible columns of 80 and 50 pixels that is 14 + 2 +
    // 130 = 146.
    int width = FFixedView->verticalHeader()->width() + 2 * FFixedView->frameWidth();
    for (int c = 0; c < FFixedEditCols; ++c)
      if (!FFixedView->isColumnHidden(c)) width += FFixedView->columnWidth(c);
    FFixedView->setFixedWidth(width);
  }
}

bool TQuarloCxTableView::ColumnVisible(int AColumn) const { return !ViewOfColumn(AColumn)->isColumnHidden(AColumn); }

void TQuarloCxTableView::SetColumnVisibleAt(int AColumn, bool AVisible) {
  if (AColumn < 0 || AColumn >= ColumnCount()) return;
  ViewOfColumn(AColumn)->setColumnHidden(AColumn, !AVisible);
  if (ViewOfColumn(AColumn) == FFixedView) SetColumnWidth(AColumn, ColumnWidth(AColumn));
  FFooter->update();
}

// Each header keeps its own visual order, and the columns of the other band are sorted out by
// their number. The result holds hidden columns too, so callers that want a visible one test
// ColumnVisible. With two fixed columns and column 4 dragged to the front of the main band it is
// 0, 1, 4, 2, 3.
QList<int> TQuarloCxTableView::ColumnOrder() const {
  QList<int> order;
  QHeaderView* fixed = FFixedView->horizontalHeader();
  QHeaderView* main = FMainView->horizontalHeader();
  QList<int> fixedCols, mainCols;
  for (int v = 0; v < ColumnCount(); ++v) {
    const int f = fixed->logicalIndex(v);
    if (f >= 0 && f < FFixedEditCols) fixedCols << f;
    const int m = main->logicalIndex(v);
    if (m >= FFixedEditCols) mainCols << m;
  }
  return fixedCols + mainCols;
}

void TQuarloCxTableView::MoveColumn(int AColumn, int AVisualPosition) {
  QHeaderView* header = ViewOfColumn(AColumn)->horizontalHeader();
  const int from = header->visualIndex(AColumn);
  int to = AVisualPosition;
  // The position counts within the band, but the main header also holds the hidden fixed columns
  // in front. With two fixed columns, position 0 becomes visual index 2; the bound below catches
  // positions past either end.
  if (ViewOfColumn(AColumn) == FMainView) to += FFixedEditCols;
  to = qBound(0, to, ColumnCount() - 1);
  if (from >= 0 && from != to) header->moveSection(from, to);
}

QString TQuarloCxTableView::ColumnCaption(int AColumn) const {
  return FDataSource && AColumn >= 0 && AColumn < FDataSource->Captions.size() ? FDataSource->Captions[AColumn] : QString();
}

TVAL_VType TQuarloCxTableView::ColumnVType(int AColumn) const {
  return FDataSource ? FDataSource->FieldVType(FDataSource->FieldIndexOfColumn(AColumn)) : VNoV;
}

// The first column whose definition answers to the name wins. Callers have to test for -1, which
// also comes back when there is no data source.
int TQuarloCxTableView::ColumnOfFieldName(const QString& AFieldName) const {
  for (int c = 0; c < ColumnCount(); ++c)
    if (TGClass_FieldDef* def = FDataSource->FieldDefOfColumn(c); def && def->IsField(AFieldName)) return c;
  return -1;
}

// --- widths and captions -------------------------------------------------------------------------

void TQuarloCxTableView::WidenColumnsToCaptions() {
  for (int c = 0; c < ColumnCount(); ++c)
    SetColumnWidth(c, std::max(ColumnWidth(c), ViewOfColumn(c)->horizontalHeader()->sectionSizeHint(c)));
}

void TQuarloCxTableView::InitializeColWidths() {
  TGClass_Table* table = QuarloTable();
  if (!table) return;
  const QFontMetrics metrics(FMainView->font());
  const int scrollBar = FMainView->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int client = FParentGrid->contentsRect().width() - scrollBar;
  const bool type12 = table->TableStructure()->Description()->Tab_Type() == 12;
  for (int c = 0; c < ColumnCount(); ++c) {
    TGClass_FieldDef* field = FDataSource->FieldDefOfColumn(c);
    if (!field) continue;
    if (type12 && (field->IsField(QStringLiteral("INVIDT")) || field->IsField(QStringLiteral("LNKINVIDT")))) {
      SetColumnWidth(c, client / 9 * 4);
      break;
    }
    const QChar type = field->Field_TypeC();
    const TVAL_InpFldType input = field->DictionaryInputType();
    // Counts characters, not pixels; the font turns it into a width at the end of the loop. A
    // number with two display decimals gets 12 characters, or 12 flat when it is edited with an
    // exponent, and short numbers of up to four get one more.
    int n = 0;
    if (type == u'N') {
      if (field->IsDouble())
        n = field->EditExponent() ? 12 : field->GetNumericDisplayDecimals(FieldAllowUserEditUnit, CurrentUnitSystemName()) + 10;
      else
        n = field->Field_Len();
      if (n <= 4) ++n;
    } else if (input == TVQK_Single || input == TVQK_SingleNorm || input == TVQK_Multi || input == TVKK_NoEditC) {
      n = field->DefaultTextColWidth();
      if (n < 1) n = 60;
    } else if (type == u'C' || type == u'M' || type == u'@') {
      // Without a default width a length below 80 is used as it is and a longer one is cut to 60:
      // 40 stays 40, 200 becomes 60. With a default width the smaller of the two counts, except
      // for type M, which takes the default.
      const int len = field->Field_Len();
      const int defaultWidth = field->DefaultTextColWidth();
      if (defaultWidth < 1)
        n = len < 80 ? len : 60;
      else
        n = (len < defaultWidth && type != u'M') ? len : defaultWidth;
      if (field->Field_Name().compare(QStringLiteral("WEMSG"), Qt::CaseInsensitive) == 0) n = 250;
    } else if (type == u'D' || type == u'S') {
      // A date gets 11 characters with a dot as separator and 12 with another one; a time stamp
      // adds 8, which makes 19 or 20.
      n = FormatSettings().DateSeparator == u'.' ? 11 : 12;
      if (type == u'S') n += 8;
    } else {
      n = field->Field_Len();
      if (n == 0) n = 20;
    }
    int width = metrics.horizontalAdvance(QString(n, u'8'));
    if (type == u'D' || type == u'S') width += 17;
    // The caption with its margin can widen the column. The limit to the client width comes last
    // and so wins over a long caption.
    width = qMax(width, metrics.horizontalAdvance(ColumnCaption(c)) + 37);
    width = qMin(width, client);
    SetColumnWidth(c, width);
  }
}

void TQuarloCxTableView::ApplyHeaderCaptions(bool AShortNames, bool AUnits) {
  if (!FDataSource) return;
  for (int c = 0; c < ColumnCount(); ++c) {
    TGClass_FieldDef* field = FDataSource->FieldDefOfColumn(c);
    QString caption;
    if (field) {
      // The short name has priority over the localized one, and the localized one falls back to
      // the plain long name when it is empty.
      if (AShortNames) {
        caption = field->Field_Name();
      } else if (FParentGrid->UseLocalizeStrings) {
        caption = field->Field_LocalizedLong();
        if (caption.isEmpty()) caption = field->Field_Long();
      } else {
        caption = field->Field_Long();
      }
      if (AUnits) {
        caption = field->CheckAddFieldUnit(caption, FieldAllowUserEditUnit, CurrentUnitSystemName(),
                                           BuildLocalizeDataInputString, gstr_automatic);
      } else {
        // Without units everything from the first bracket on is cut off: "Depth [m]" becomes
        // "Depth".
        const qsizetype open = caption.indexOf(u'[');
        if (open >= 0) caption = caption.left(open).trimmed();
      }
    }
    FDataSource->Captions[c] = caption;
  }
  // The captions are written straight into the data source, so the headers learn of the change
  // through this signal. The lower bound keeps the last section at 0 when there are no columns.
  emit FDataSource->headerDataChanged(Qt::Horizontal, 0, qMax(0, ColumnCount() - 1));
  // The row chart names its values as the headers name their columns.
  if (TQuarloCxChartView* chart = FParentGrid->RowChartView()) {
    chart->SetParameterShortNames(AShortNames);
    chart->BuildGraph();
  }
}

void TQuarloCxTableView::RefreshHeaderNames() {
  TGClass_QuarloCxView* view = FQuarloCxUserView->ViewNeeded();
  ApplyHeaderCaptions(view->ShortNamesInHeader(), view->FieldUnitsInHeader());
}

bool TQuarloCxTableView::HeaderShortNames() { return FQuarloCxUserView->ViewNeeded()->ShortNamesInHeader(); }
bool TQuarloCxTableView::HeaderUnits() { return FQuarloCxUserView->ViewNeeded()->FieldUnitsInHeader(); }

void TQuarloCxTableView::SetHeaderShortNames(bool AValue) {
  FQuarloCxUserView->ViewNeeded()->SetShortNamesInHeader(AValue);
  RefreshHeaderNames();
  CopyHeaderFlagsToStoredViews();
}

void TQuarloCxTableView::SetHeaderUnits(bool AValue) {
  FQuarloCxUserView->ViewNeeded()->SetFieldUnitsInHeader(AValue);
  RefreshHeaderNames();
  CopyHeaderFlagsToStoredViews();
}

// In tables of type 17 the header flags hold for every stored view of the same table.
void TQuarloCxTableView::CopyHeaderFlagsToStoredViews() {
  TGClass_Table* table = QuarloTable();
  if (!table || table->TableStructure()->Description()->Tab_Type() != 17) return;
  const QString path = QStringLiteral("ChildWindows\\MesEdit\\") + table->TableDescriptor();
  const QString section = QStringLiteral("ViewSettings");
  QStringList names;
  try {
    RegReadSection(path, section, names);
  } catch (...) {
    // If the list of stored views cannot be read, the copying ends quietly; the current view
    // already has its new flags.
    return;
  }
  const bool shortNames = HeaderShortNames();
  const bool units = HeaderUnits();
  for (const QString& name : names) {
    try {
      // Each stored user view is loaded whole, given the two flags and written back under its own
      // name, so the rest of what it stores goes back with it.
      TQuarloPtr<TGClass_QuarloCxUserView> user = TGClass_QuarloCxUserView::CreateRoot();
      if (!user->LoadQuarloClassFromStreamRegistry(path, section, name)) continue;
      TGClass_QuarloCxView* automatic = user->FindView(QString());
      if (!automatic) continue;
      automatic->SetShortNamesInHeader(shortNames);
      automatic->SetFieldUnitsInHeader(units);
      user->SaveQuarloClassToStreamRegistry(path, section, name);
    } catch (...) {
      // One damaged value does not stop the others.
    }
  }
}

void TQuarloCxTableView::SetHeaderStyles() {
  for (int c = 0; c < ColumnCount(); ++c) {
    // Without a data source ColumnCount is 0, so the loop does not reach this access. A header is
    // italic when the field has an edit unit chosen by the user.
    TGClass_FieldDef* field = FDataSource->FieldDefOfColumn(c);
    if (c < FItalicHeaders.size()) FItalicHeaders[c] = field && !field->UserEditUnitSymbol.isEmpty();
  }
  if (FDataSource) emit FDataSource->headerDataChanged(Qt::Horizontal, 0, qMax(0, ColumnCount() - 1));
}

bool TQuarloCxTableView::ColumnHeaderItalic(int AColumn) const {
  return AColumn >= 0 && AColumn < FItalicHeaders.size() && FItalicHeaders[AColumn];
}

void TQuarloCxTableView::UnitSystemChanged() {
  // The table's structure takes in the new units first, because the captions, the header styles
  // and the cell values refreshed below are all derived from it.
  if (TGClass_Table* table = QuarloTable()) table->TableStructure()->UnitSystemChanged();
  RefreshHeaderNames();
  SetHeaderStyles();
  SpellCheckChanged();
  DataChanged();
}

void TQuarloCxTableView::SelectUserEditUnit(int AColumnIndex) {
  TGClass_FieldDef* field = FDataSource ? FDataSource->FieldDefOfColumn(AColumnIndex) : nullptr;
  if (!field) return;
  const QString unit = field->Field_Unit();
  // A unit the unit system does not know has no alternatives to choose from, so the user gets a
  // message in place of the dialog.
  if (!GlobalUnitSystem() || !GlobalUnitSystem()->UnitExist(unit)) {
    ShowMessageText(ResStrFmt(6007, {Quoted(field->Field_LocalizedLong()), Quoted(unit)}) + QStringLiteral("\n\n") +
                        ResStrFmt(6009, {Quoted(unit)}),
                    ResStr(6317), mtInformation);
    return;
  }
  TFieldDefUnitChoice choice(*field);
  if (ExecuteSelectUserEditUnitDialog(choice)) UnitSystemChanged();
}

void TQuarloCxTableView::SpellCheckChanged() {
  // The editors are made per edit; each new editor takes the current switch. The one that is
  // open takes it here.
  if (QWidget* editor = ActiveEditor()) {
    const bool on = ColumnSpellChecked(FocusedColumn());
    const TG_EditSpellCheck check = [self = QPointer<TQuarloCxTableView>(this)](QWidget* sender,
                                                                            TQuarloEditSpellChecker* checker) {
      if (self) self->EditorSpellCheck(sender, checker);
    };
    if (auto* numeric = qobject_cast<TQuarloCxNumericEdit*>(editor)) numeric->SpellCheckChanged(on, check);
    else if (auto* button = qobject_cast<TQuarloPxButtonEdit*>(editor)) button->SpellCheckChanged(on, check);
    else if (auto* combo = qobject_cast<TQuarloPxComboBox*>(editor)) combo->SpellCheckChanged(on, check);
  }
  FMainView->viewport()->update();
  FFixedView->viewport()->update();
}

void TQuarloCxTableView::LanguageChanged() {
  FGridIndicatorMenuShowAll->setText(ResStr(6029));
  FGridIndicatorMenuHideAll->setText(ResStr(6028));
  FGridGroupRowMenuCreateGroup->setText(ResStr(6099));
  RefreshHeaderNames();
  for (int c = 0; c < ColumnCount(); ++c) RefreshDictionaryItems(FocusedQuarloRecord(), c, false);
  FMainView->viewport()->update();
  FFixedView->viewport()->update();
}

void TQuarloCxTableView::DataChanged() {
  if (!FDataSource) return;
  // The focus is remembered as a row number, not as a record pointer, since the reload may replace
  // the records. It is restored if the row still exists: with row 7 focused and 5 records left, no
  // cell is set here.
  const int column = FocusedColumn();
  const int row = FocusedQuarloRecordIndex();
  FIgnoreFocusChange = true;
  FDataSource->DataChanged();
  ApplyFilter();
  CalculateSummaries();
  if (row >= 0 && row < FDataSource->RecordCount()) SetCurrent(row, column < 0 ? 0 : column);
  FIgnoreFocusChange = false;
  FFooter->update();
  SyncDetails();
}

void TQuarloCxTableView::GetGridFieldNames(QStringList& AList) const {
  for (int c = 0; c < ColumnCount(); ++c)
    if (TGClass_FieldDef* def = FDataSource->FieldDefOfColumn(c)) AList << def->Field_Name();
}

void TQuarloCxTableView::SetColumnVisible(const QString& AFieldName, bool AVisible) {
  SetColumnVisibleAt(ColumnOfFieldName(AFieldName), AVisible);
}

bool TQuarloCxTableView::IsColumnVisible(const QString& AFieldName) const {
  const int c = ColumnOfFieldName(AFieldName);
  return c >= 0 && ColumnVisible(c);
}

void TQuarloCxTableView::ColumnApplyBestFit(const QString& AFieldName) {
  const int c = ColumnOfFieldName(AFieldName);
  if (c < 0) return;
  TQuarloCxBandView* view = ViewOfColumn(c);
  // The caption and the texts of the cells, as the header and the delegate measure them.
  const int width = qMax(view->horizontalHeader()->sectionSizeHint(c), view->CellsWidthHint(c));
  SetColumnWidth(c, width);
  FFooter->update();
}

// Columns are matched by field name, so the two views may show them in another order. A column the
// source does not have keeps its width.
void TQuarloCxTableView::AssignColumnWidth(const TQuarloCxTableView& ASource) {
  for (int c = 0; c < ColumnCount(); ++c) {
    TGClass_FieldDef* def = FDataSource->FieldDefOfColumn(c);
    if (!def) continue;
    const int source = ASource.ColumnOfFieldName(def->Field_Name());
    if (source >= 0) SetColumnWidth(c, ASource.ColumnWidth(source));
  }
}

void TQuarloCxTableView::ReleaseView() {
  if (!FDataSource) return;
  // Cancelling the edit and saving the user view both need the data source, so they come first.
  // The views then drop the model before the data source is released.
  CancelEdit();
  SaveUserView();
  if (TGClass_Table* table = QuarloTable()) table->OnGetExtendedValidationInfo = nullptr;
  FInBuildColumns = true;
  FFixedView->setModel(nullptr);
  FMainView->setModel(nullptr);
  FDataSource.reset();
  FGroupLayout = false;
  FGroupRowPasses.clear();
  FGroupKeys.clear();
  FInBuildColumns = false;
}

// --- editing and validation ----------------------------------------------------------------------

QString TQuarloCxTableView::EmptyGridText() const {
  QString text = ResStrAngled(4717);
  if (FDataEditMode) text += QLatin1Char('\n') + ResStr(5162);
  return text;
}

void TQuarloCxTableView::SetDataEditMode(bool AValue) {
  // The mode is stored and turned into edit triggers for both bands. In edit mode a cell opens its
  // editor as soon as it becomes current, not just on a double click or a key. BuildColumns calls
  // this again with the stored value.
  FDataEditMode = AValue;
  const auto triggers = AValue ? QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::SelectedClicked
                               : QAbstractItemView::NoEditTriggers;
  for (TQuarloCxBandView* view : {FFixedView, FMainView}) {
    view->setEditTriggers(triggers);
    view->viewport()->update();
  }
}

bool TQuarloCxTableView::State_CanEditCell(TGClass_Record* ARecord, int AFieldIndex) {
  if (!FDataEditMode || !QuarloTable()) return false;
  // The table answers first, and the owner's handler gets that answer and may turn it either way.
  // Without a record the handler is not asked and the table's answer stands.
  bool allow = QuarloTable()->EDIT_CanEditField(AFieldIndex);
  if (ARecord && FParentGrid->GGrid_OnCanEditCell)
    FParentGrid->GGrid_OnCanEditCell(this, QuarloTable(), ARecord, AFieldIndex, allow);
  return allow;
}

// Checks an entered text and writes it into the record when it passes. False leaves the reason in
// FValidInfo and is returned before anything is written. True is also the answer when there is no
// record or field, or when the cell may not be edited; in those cases nothing is written.
bool TQuarloCxTableView::ValidateEditValue(TGClass_Record* ARecord, int AFieldIndex, const QString& AValue) {
  TGClass_Table* table = QuarloTable();
  TGClass_FieldDef* field = FieldDef(AFieldIndex);
  if (!table || !ARecord || !field) return true;
  if (!State_CanEditCell(ARecord, AFieldIndex)) return true;
  TTG_ValidInfo& info = *FValidInfo;
  info.Clear();
  QString text = AValue;
  TDateTime date = 0;
  if (!field->ValidateOptions) table->TableStructure()->PrepareFieldValidationOptions(field);
  const TVAL_VType vtype = field->ValidateOptions ? field->ValidateOptions->ValidateType() : VNoV;
  if (field->ValidateOptions && field->ValidateOptions->IsCxDateValidation() && !text.trimmed().isEmpty()) {
    bool ok = false;
    // Dates are read here in the user's format before the table's own check, and the parsed value
    // goes along to the owner's check and to the writing. An empty text skips this step and leaves
    // the date at 0.
    ok = ParseCellDate(text, vtype, date);
    if (!ok) {
      info.IsValid = false;
      info.InvalidClass = ARecord;
      info.InFieldIndex = AFieldIndex;
      const QString name = FParentGrid->UseLocalizeStrings ? field->Field_LocalizedLong() : field->Field_Long();
      info.ErrorMessage = ResStrColon(5896) + QLatin1Char(' ') + name + QLatin1Char('\n') + ResStrColon(4716) +
                          QLatin1Char(' ') + text + QStringLiteral("\n\n") + ResStrFmt(1645, {text});
      return false;
    }
    // A date that parses to 0 counts as no date and is treated like an empty entry from here on.
    if (date == 0) text.clear();
  }
  table->TableStructure()->PrepareValidationInfo(AFieldIndex, info);
  // The check works on a copy because it may change the text. If it leaves the copy empty, the
  // entered text is put back, so the owner's check and the writing do not lose it.
  QString text2 = text;
  // The switch leaves out both the table's and the owner's check; an unreadable date has been
  // refused above all the same.
  if (!FIgnoreValidImmediateChange) {
    table->Edit_ValidateFieldContent(ARecord, info, text2);
    if (!info.IsValid) {
      info.InvalidClass = ARecord;
      return false;
    }
    if (text2.isEmpty()) text2 = text;
    if (FParentGrid->GGrid_OnCellValidate) {
      FParentGrid->GGrid_OnCellValidate(this, ARecord, AFieldIndex, text2, date, info);
      if (!info.IsValid) {
        info.InvalidClass = ARecord;
        return false;
      }
    }
  }
  // Taken over: written, recalculated, reported.
  TQuarloPtr<TGClass_IDList> updated = TGClass_IDList::CreateRoot();
  // The value is written first; then the owner object gets the changed fields, and only then are
  // the dependent fields recalculated, since that calculation starts from the new content.
  table->Edit_ContentFromControl(ARecord, AFieldIndex, text2, date, updated.get());
  HandChangesToOwner(ARecord, *updated);
  TQuarloPtr<TGClass_IDList> calculated = TGClass_IDList::CreateRoot();
  table->Edit_FieldContentChanged(ARecord, AFieldIndex, *calculated);
  ARecord->RecordReadOnlyType = rroyt_NotCalculated;
  if (FParentGrid->GGrid_OnFieldContentChanged) {
    TQuarloPtr<TGClass_IDList> refresh = TGClass_IDList::CreateRoot();
    QString message;
    FParentGrid->GGrid_OnFieldContentChanged(this, table, ARecord, AFieldIndex, *calculated, *refresh, message);
    // The owner names the fields whose choice lists depend on the changed one. The ids are field
    // numbers, so they are turned into columns, and fields that are not shown are skipped.
    for (int i = 0; i < refresh->Count(); ++i) {
      const int column = FDataSource->ColumnOfField(int(refresh->GetID(i)));
      if (column >= 0) RefreshDictionaryItems(ARecord, column, true);
    }
    if (!message.isEmpty()) ShowMessageText(message, ResStr(3876), mtInformation);
  }
  // From here on the record has something to post. Without the mark PostEdit would pass over a new
  // row as untouched.
  MarkEditModified(ARecord);
  info.Clear();
  // Member access, no call: an editor may be committed while the grid is being destroyed.
  for (TQuarloCxChartView* chart : {FParentGrid->FColumnChartView.data(), FParentGrid->FRowChartView.data()})
    if (chart) chart->RecordValueCange(ARecord, field, AFieldIndex);
  return true;
}

bool TQuarloCxTableView::CellEditorValidate(TGClass_Record* ARecord, int AFieldIndex, const QString& AValue) {
  TGClass_Record* record = ARecord;
  const int field = AFieldIndex;
  if (!record || field < 0) return true;
  if (ValidateEditValue(record, field, AValue)) {
    // The value is already in the record at this point, because ValidateEditValue writes it itself
    // when the check passes.
    FDataSource->FSkipSetValue = true;
    return true;
  }
  FMessageHandler->QuarloCxView = this;
  // The error is posted, not shown here, so the dialog opens from the event loop after the editor
  // has finished with this call.
  PostQuarloMessage(FMessageHandler, AppMessage(), AM_GridValidationError, 1);
  return false;
}

// For an entry that cannot be read as a number. It fills FValidInfo itself without asking the
// table, uses the same message path as CellEditorValidate and returns false in each case, so the
// editor can hand the result on.
bool TQuarloCxTableView::CellEditorRefuseNumber(TGClass_Record* ARecord, int AFieldIndex, const QString& AValue) {
  TTG_ValidInfo& info = *FValidInfo;
  info.Clear();
  info.IsValid = false;
  info.InvalidClass = ARecord;
  info.InFieldIndex = AFieldIndex;
  TGClass_FieldDef* field = FieldDef(AFieldIndex);
  const QString name =
      !field ? QString() : (FParentGrid->UseLocalizeStrings ? field->Field_LocalizedLong() : field->Field_Long());
  info.ErrorMessage = ResStrColon(5896) + QLatin1Char(' ') + name + QLatin1Char('\n') + ResStrColon(4716) +
                      QLatin1Char(' ') + AValue + QStringLiteral("\n\n") + ResStrFmt(30043, {AValue});
  FMessageHandler->QuarloCxView = this;
  PostQuarloMessage(FMessageHandler, AppMessage(), AM_GridValidationError, 1);
  return false;
}

bool TQuarloCxTableView::ErrorGuardActive() const { return FErrorGuardSet && Now() < FErrorGuardUntil; }

void TQuarloCxTableView::ShowValidError() {
  TTG_ValidInfo& info = *FValidInfo;
  if (info.InLayerValidType != rt_standard) {
    ShowLayerCodeError(info);
  } else {
    const QModelIndex current = FMainView->currentIndex();
    // Without a current cell the column is -1, which gives the main view; the empty rectangle then
    // leads to the plain message that is not placed at a cell.
    TQuarloCxBandView* view = ViewOfColumn(current.column());
    const QRect cell = current.isValid() ? view->CellRect(current) : QRect();
    const TMsgDlgType type = info.IsWarning ? mtWarning : mtError;
    if (!cell.isValid() || !view->isVisible()) {
      ShowMessageText(info.ErrorMessage, ResStr(1635), type);
    } else {
      // The message stands five pixels right of and below the cell's corner, so the refused entry
      // stays readable.
      const QPoint corner = view->viewport()->mapToGlobal(cell.bottomRight()) + QPoint(5, 5);
      ShowMessageTextAt(info.ErrorMessage, ResStr(1635), type, corner);
    }
  }
  // The guard time begins after the message call has returned. TDateTime counts in days, so 500 /
  // 86400000 is half a second; a cell error that arrives within it is dropped by the message
  // handler.
  FErrorGuardSet = true;
  FErrorGuardUntil = Now() + kErrorGuardDays;
}

void TQuarloCxTableView::ShowCellError(TGClass_Record* ARecord, int AFieldIndex) {
  // Moving the focus can run other checks that overwrite FValidInfo, so the text is kept here and
  // put back before it is shown.
  const QString message = FValidInfo->ErrorMessage;
  FIgnoreFocusChange = true;
  // A null record leaves the row as it is and a field of -1 leaves the column. PostEdit uses this
  // pair for warnings, which are shown without moving the focus.
  if (ARecord) {
    const int row = FDataSource->IndexOfRecord(ARecord);
    if (row >= 0) SetCurrent(row, qMax(0, FocusedColumn()));
  }
  if (AFieldIndex != -1) {
    const int column = FDataSource->ColumnOfField(AFieldIndex);
    if (column >= 0) {
      // The column is made visible before it gets the focus, so the user sees the cell the message
      // speaks of.
      SetColumnVisibleAt(column, true);
      SetCurrent(qMax(0, FocusedQuarloRecordIndex()), column);
    }
  }
  FIgnoreFocusChange = false;
  FValidInfo->ErrorMessage = message;
  ShowValidError();
}

bool TQuarloCxTableView::ValidateRecord(TGClass_Record* ARecord) {
  if (!ARecord) return true;
  TTG_ValidInfo& info = *FValidInfo;
  info.Clear();
  info.InLayerValidType = rt_standard;
  info.InvalidClass = ARecord;
  TQuarloPtr<TGClass_IDList> fields = TGClass_IDList::CreateRoot();
  for (int field : FDataSource->FieldList())
    if (State_CanEditCell(ARecord, field)) fields->AddID(quint32(field));
  QuarloTable()->EDIT_ValidateStaticRecordContent(ARecord, *fields, info);
  if (!info.IsValid) {
    info.InvalidClass = ARecord;
    return false;
  }
  if (FParentGrid->GGrid_OnRecordValidate) {
    // The owner's check starts from a cleared info, and its verdict is the result. It runs only
    // after the table's own check has passed.
    info.Clear();
    FParentGrid->GGrid_OnRecordValidate(this, QuarloTable(), ARecord, *fields, info);
    info.InvalidClass = ARecord;
    return info.IsValid;
  }
  return true;
}

bool TQuarloCxTableView::ValidateCell(TGClass_Record* ARecord, int AFieldIndex) {
  if (!State_CanEditCell(ARecord, AFieldIndex)) return true;
  TTG_ValidInfo& info = *FValidInfo;
  info.Clear();
  QuarloTable()->TableStructure()->PrepareValidationInfo(AFieldIndex, info);
  QuarloTable()->Edit_ValidateStaticFieldContent(ARecord, info);
  info.InvalidClass = ARecord;
  return info.IsValid;
}

// A field of -1 checks the whole record, any other number that one cell. Outside edit mode no
// record counts as invalid, so PostEdit is not held up by old data there.
bool TQuarloCxTableView::RecordInvalid(TGClass_Record* ARecord, int AFieldIndex) {
  if (!FDataEditMode || !ARecord) return false;
  if (AFieldIndex != -1) return !ValidateCell(ARecord, AFieldIndex);
  return !ValidateRecord(ARecord);
}

bool TQuarloCxTableView::ValidateView(TQuarloCxValidationOptions AFlags) {
  TTG_ValidInfo& info = *FValidInfo;
  info.Clear();
  if (!FDataEditMode) return true;
  if (TGClass_Record* record = FocusedQuarloRecord()) {
    const int field = FocusedFieldIndex();
    if (field >= 0) QuarloTable()->TableStructure()->PrepareValidationInfo(field, info);
    info.InvalidClass = record;
    // A modified editor still holds its text outside the record. It is committed first, because
    // the record check below reads the record and would miss the entry.
    if (QWidget* editor = ActiveEditor(); editor && FDelegate->EditorModified(editor)) {
      if (!FDelegate->CommitEditor(editor)) return false;
    }
    if (RecordInvalid(record, -1)) return false;
  }
  if (AFlags & gcxv_ValidAllRecords) {
    info.Clear();
    TGClass_Record* focused = FocusedQuarloRecord();
    QList<TGClass_Record*> filtered;
    GetFilteredRecords(filtered);
    for (TGClass_Record* record : filtered) {
      // The focused record has been checked above, together with its open editor.
      if (record == focused) continue;
      if (!ValidateRecord(record)) {
        info.InvalidClass = record;
        return false;
      }
    }
  }
  return true;
}

// Turns a Windows virtual key code into a Qt key. 112 to 135 are F1 to F24, so 114 becomes F3;
// digits and capital letters have the same code in both. Any other setting gives F1.
int LongHelpKey() {
  const int vk = LongHelpShortCutKey;
  if (vk >= 112 && vk <= 135) return Qt::Key_F1 + (vk - 112);
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
  return Qt::Key_F1;
}

void TQuarloCxTableView::HandChangesToOwner(TGClass_Record* ARecord, TGClass_IDList& AChangedFields) {
  TGClass_Table* table = QuarloTable();
  if (!ARecord || !ARecord->QuarloTag || AChangedFields.Count() == 0 || !table) return;
  if (table->TableStructure()->Description()->Tab_Type() != 1) return;
  // The records of a general-data table carry their object as tag.
  auto* owner = dynamic_cast<IQuarloObject*>(static_cast<TG_Quarlo*>(ARecord->QuarloTag));
  if (owner) owner->GENDATA_UpdateRecordFromGrid(ARecord, table, &AChangedFields);
}

void TQuarloCxTableView::MarkEditModified(TGClass_Record* ARecord) {
  // An edit of another record begins as a plain update. A new row is already in FEditRecord when
  // its first value arrives, so its insert flag survives and it is later posted as an insert.
  if (FEditRecord != ARecord) {
    FEditRecord = ARecord;
    FEditInserting = false;
  }
  FEditModified = true;
}

// True means that the caller may go on, not that something was posted. An untouched new row
// returns true and stays in FEditRecord; NewRecordAt tests for that and cancels it. False means an
// invalid record: in the focused view its edit stays open for correction.
bool TQuarloCxTableView::PostEdit() {
  if (!FEditRecord) return true;
  TGClass_Record* record = FEditRecord;
  if (!FEditModified && FEditInserting) return true;
  FMessageHandler->QuarloCxView = this;
  const bool focusedView = FParentGrid->FocusedQuarloTableView() == this;
  // What raises while a view that lost the focus posts cancels that view's edit before it goes on.
  try {
    if (RecordInvalid(record, -1)) {
      // The jump to the faulty cell is kept for the view that has the focus. Another view reports
      // the message without a target, so it does not move its own focus.
      FMessageHandler->ErrorRecord = focusedView ? record : nullptr;
      FMessageHandler->ErrorField = focusedView ? FValidInfo->InFieldIndex : -1;
      PostQuarloMessage(FMessageHandler, AppMessage(), AM_GridValidationError, 2);
      if (!focusedView) CancelEdit();
      return false;
    }
    if (FParentGrid->ShowRecordWarnings && FParentGrid->GGrid_OnRecordWarning) {
      TTG_ValidInfo& info = *FValidInfo;
      info.Clear();
      info.InLayerValidType = rt_standard;
      info.InvalidClass = record;
      FParentGrid->GGrid_OnRecordWarning(this, QuarloTable(), record, info);
      // A warning is shown but does not stop the posting: the code goes on to the owner's post
      // handler.
      if (!info.IsValid) {
        info.IsWarning = true;
        FMessageHandler->ErrorRecord = nullptr;
        FMessageHandler->ErrorField = -1;
        PostQuarloMessage(FMessageHandler, AppMessage(), AM_GridValidationError, 2);
      }
    }
    if (FParentGrid->GGrid_OnRecordPost)
      FParentGrid->GGrid_OnRecordPost(this, QuarloTable(), record, FEditInserting ? RecordPost_Insert : RecordPost_Update);
  } catch (...) {
    if (!focusedView) CancelEdit();
    throw;
  }
  // The edit ends only after the owner's handler has returned. If the handler throws, the focused
  // view keeps its edit open and the user can try again.
  FEditRecord = nullptr;
  FEditInserting = false;
  FEditModified = false;
  // The post handler may have changed values of the row: the column chart is built anew.
  FParentGrid->BuildColumnChart();
  if (FGroupLayout) RebuildGroupRows();  // a posted value may move the record to another group
  return true;
}

void TQuarloCxTableView::CancelEdit() {
  if (!FEditRecord) return;
  TGClass_Record* record = FEditRecord;
  const bool inserted = FEditInserting;
  // The edit state is cleared before the row is deleted and the owner is called, so a call that
  // comes back here finds no edit and returns at once.
  FEditRecord = nullptr;
  FEditInserting = false;
  FEditModified = false;
  // A new row is removed again. For an existing record nothing is put back here; restoring typed
  // values is left to the owner's cancel handler.
  if (inserted) {
    FIgnoreFocusChange = true;
    FDataSource->DeleteRecord(record);
    FIgnoreFocusChange = false;
    if (FParentGrid->GGrid_OnAfterDeleteRecord) FParentGrid->GGrid_OnAfterDeleteRecord(this, QuarloTable());
    FParentGrid->BuildColumnChart();
  }
  if (FParentGrid->GGrid_OnRecordCancel) {
    if (TGClass_Record* focused = FocusedQuarloRecord()) {
      focused->RecordReadOnlyType = rroyt_NotCalculated;
      FParentGrid->GGrid_OnRecordCancel(this, focused);
    }
  }
  // The charts took the row's values as they were typed: they show the row as it stands again.
  if (!inserted) {
    FParentGrid->BuildColumnChart();
    FParentGrid->BuildRowChart();
  }
}

// --- record operations ----------------------------------------------------------------------------

bool TQuarloCxTableView::State_CanAddRecord(bool AShowFilterMessage) {
  // The parameter switches the filter test itself, not just its message. The Down key asks with
  // false, so a filter does not stop it there; AppendNewRecord then asks with true, and the user
  // gets the message.
  if (AShowFilterMessage && State_HasActiveFilter()) {
    ShowMessageText(ResStr(4738), ResStr(4737), mtInformation);
    return false;
  }
  TGClass_Table* table = QuarloTable();
  return FParentGrid->DataEditMode() && table && !table->TableStructure()->HasTableOption(4) &&
         !table->TableStructure()->HasTableOption(7);
}

bool TQuarloCxTableView::State_CanDeleteRecord() {
  TGClass_Table* table = QuarloTable();
  if (!table) return false;
  TGClass_TableDescription* description = table->TableStructure()->Description();
  // FAllowDeleting replaces the grid's edit mode, not the table's own permissions, which both have
  // to hold.
  return (FParentGrid->DataEditMode() || FAllowDeleting) && description->AllowEdit() && description->AllowDeleteRecord();
}

void TQuarloCxTableView::NewRecordCreated(TGClass_Record* ARecord) {
  TGClass_Table* table = QuarloTable();
  // The copied values and the table's follow-up come first, so the owner's insert handler already
  // sees the complete duplicate. The bar code handler runs last and can overwrite what the others
  // filled in.
  if (FDuplicateRecordSource) {
    ARecord->AssignValues(*FDuplicateRecordSource);
    table->Edit_AfterRecordDuplicate(ARecord);
  }
  if (FParentGrid->GGrid_OnAfterInsertRecord)
    FParentGrid->GGrid_OnAfterInsertRecord(this, table, ARecord, FDuplicateRecordSource != nullptr);
  if (FBarCodeNewRecord && FParentGrid->GGrid_OnAddBarCodeRecord) {
    // Both answers are reset before the call, so a handler that sets neither leaves "no field" and
    // "not complete" for AppendBarCode to read.
    FBarCodeFocusField = -1;
    FBarCodeRecordComplete = false;
    FParentGrid->GGrid_OnAddBarCodeRecord(this, table, ARecord, FBarCodeContent, FBarCodeFocusField,
                                          FBarCodeRecordComplete);
  }
  ARecord->RecordReadOnlyType = rroyt_NotCalculated;
}

bool TQuarloCxTableView::InsertRecordAtFocus(bool AKeyInsert) {
  return NewRecordAt(false, FInsertingRecord || AKeyInsert);
}

bool TQuarloCxTableView::AppendNewRecord() { return NewRecordAt(true, false); }

// Makes a new record and leaves it focused as an untouched insert. The tests and the owner's veto
// come first, then the post of the running edit; if one of them refuses, no record is created and
// the result is false.
bool TQuarloCxTableView::NewRecordAt(bool AAppend, bool AKeyInsert) {
  FInsertingRecord = false;
  if (!FDataSource || !(AAppend ? AllowAppending : AllowInserting)) return false;
  if (!State_CanAddRecord(true)) return false;
  TGClass_Record* current = FocusedQuarloRecord();
  bool allow = true;
  if (FParentGrid->GGrid_OnBeforeInsertRecord) FParentGrid->GGrid_OnBeforeInsertRecord(this, QuarloTable(), current, allow);
  if (!allow) return false;
  if (!PostEdit()) return false;
  if (FEditRecord) {
    // An untouched new row is dropped by the cancel: the new one goes before the row that
    // has the focus then.
    CancelEdit();
    current = FocusedQuarloRecord();
  }
  FSkipSenselessRowChangeAfterAppend = !AKeyInsert;
  QuarloTable()->Edit_BeforeInsertRecord(current);
  // An inserted record keeps the focused column; an appended one starts at the first.
  const int column = AAppend ? 0 : FocusedColumn();
  FIgnoreFocusChange = true;
  // The new record goes in front of the focused one. With no focused record an insert becomes an
  // append.
  TGClass_Record* record = current && !AAppend ? FDataSource->InsertRecord(current) : FDataSource->AppendRecord();
  FIgnoreFocusChange = false;
  if (!record) return false;
  NewRecordCreated(record);
  // The edit begins only after the record has been filled, and it begins as unmodified: until a
  // value is entered, Up drops the row and PostEdit passes over it.
  FEditRecord = record;
  FEditInserting = true;
  FEditModified = false;
  FSkipFocusedItemChangedOnNewRecord = column > 0;
  ApplyFilter();
  // The row is looked up from the record, not counted, because the new record need not stand at
  // the end.
  SetCurrent(FDataSource->IndexOfRecord(record), qMax(0, column));
  FocusFirstVisibleColumn();
  FSkipSenselessRowChangeAfterAppend = false;
  FSkipFocusedItemChangedOnNewRecord = false;
  return true;
}

bool TQuarloCxTableView::AskDelete(int ACount) {
  const QString text = ResStrFmt(4746, {ACount}) + QStringLiteral("\n\n") + ResStr(4747);
  return AskMessage(text, ResStr(4748), MsgDlgButtons({mbYes, mbNo}), mbNo, mtWarning) == mrYes;
}

bool TQuarloCxTableView::SingleRecordDeleteCheck(TGClass_Record* ARecord) {
  // A locked record is refused with the reason before the owner is asked.
  if (ARecord->RecordLockType != rlockt_None) {
    const QString what = ResStr(ARecord->RecordLockType == rlockt_HasMeasurements ? 2441 : 2857);
    ShowMessageText(ResStrFmt(2682, {what}), ResStr(2159), mtInformation);
    return false;
  }
  bool allow = true;
  if (FParentGrid->GGrid_OnBeforeDeleteRecord) FParentGrid->GGrid_OnBeforeDeleteRecord(this, QuarloTable(), ARecord, allow);
  return allow;
}

void TQuarloCxTableView::DeleteCommand() {
  if (!State_CanDeleteRecord() || !FDataSource) return;
  // A row still being inserted is deleted here even when the owner has a delete handler of its
  // own; otherwise that handler takes over the whole deletion.
  if (EditInserting() || !FParentGrid->GGrid_OnDeleteRecords) {
    // The rows are deleted one by one; a selection of several is confirmed once.
    QList<TGClass_Record*> selected;
    GetSelectedRecords(selected);
    if (selected.isEmpty())
      if (TGClass_Record* focused = FocusedQuarloRecord()) selected << focused;
    bool deletedAny = false;
    for (TGClass_Record* record : selected) {
      int n = 1;
      bool abort = false;
      if (!State_CanDeleteRecord()) {
        abort = true;
      } else if (record == FEditRecord && FEditInserting) {
        // A new row has its own question and is not counted in the selection. Its edit state is
        // cleared before the deletion, so the deletion cannot lead to a second cancel.
        if (!AskDelete(1)) break;
        FEditRecord = nullptr;
        FEditInserting = false;
        FEditModified = false;
      } else {
        // The question is asked on the first row of a run. With three rows selected it asks for 3
        // and clears the flag; the next two rows skip it, and the third deletion sets it again.
        // With one row the flag stays set throughout.
        if (FDeleteLoopStart) {
          FDeleteSelected = int(selected.size());
          FDeleteDeleted = 0;
          if (FDeleteSelected > 1) FDeleteLoopStart = false;
          if (!AskDelete(FDeleteSelected)) abort = true;
        }
        n = FDeleteSelected;
        if (!abort && !SingleRecordDeleteCheck(record)) abort = true;
      }
      // An abort ends the run at this row. Rows deleted before it stay deleted, and the refresh
      // below still runs for them.
      if (abort) {
        if (n > 1) FMainView->clearSelection();
        FDeleteLoopStart = true;
        break;
      }
      if (n > 1 && ++FDeleteDeleted >= n) FDeleteLoopStart = true;
      if (record == FEditRecord) {
        FEditRecord = nullptr;
        FEditModified = false;
      }
      FIgnoreFocusChange = true;
      FDataSource->DeleteRecord(record);
      FIgnoreFocusChange = false;
      deletedAny = true;
    }
    if (deletedAny) {
      if (FParentGrid->GGrid_OnAfterDeleteRecord) FParentGrid->GGrid_OnAfterDeleteRecord(this, QuarloTable());
      FParentGrid->BuildColumnChart();
      ApplyFilter();
      CalculateSummaries();
      FFooter->update();
    }
    FDeleteLoopStart = true;
    return;
  }
  // The owner deletes on its own here, so the view cannot know which rows are gone and reads the
  // data anew.
  if (FParentGrid->GGrid_OnDeleteRecords(this, QuarloTable())) {
    DataChanged();
    FMainView->clearSelection();
  }
}

bool TQuarloCxTableView::DeleteSelectedRecords() {
  QList<TGClass_Record*> selected;
  GetSelectedRecords(selected);
  if (selected.isEmpty() || !AskDelete(int(selected.size()))) return false;
  for (TGClass_Record* record : selected) {
    if (record == FEditRecord) FEditRecord = nullptr;
    // The records are freed in the table's data, past the data source. The views have to be
    // refreshed afterwards, as DeleteCommand does with DataChanged when the owner's delete handler
    // returns true.
    QuarloTable()->GetTableData()->FreeI(record);
  }
  return true;
}

void TQuarloCxTableView::DuplicateCommand() {
  if (!FParentGrid->DataEditMode() || !State_CanAddRecord(true)) return;
  TGClass_Record* source = FocusedQuarloRecord();
  if (!source) return;
  FDuplicateRecordSource = source;
  // Clears the source on each way out, including an exception. NewRecordCreated takes a set source
  // as the sign of a duplicate, so a pointer left behind would fill the next ordinary new record
  // with old values.
  struct TClear {
    TGClass_Record*& Ref;
    ~TClear() { Ref = nullptr; }
  } clear{FDuplicateRecordSource};
  // A faulty record is not copied; its first error is shown at its cell.
  if (RecordInvalid(source, -1)) {
    ShowCellError(source, FValidInfo->InFieldIndex);
    return;
  }
  bool asLast = true, details = false;
  if (FParentGrid->ShowDuplicateDialog && !ExecuteDuplicateRecordDialog(IsMaster(), asLast, details)) return;
  const int row = FDataSource->IndexOfRecord(source);
  TGClass_Record* next = FDataSource->GetRecordHandle(row + 1);
  if (asLast || !next) {
    AppendNewRecord();
  } else {
    // Records are inserted in front of the focused row, so the focus moves to the row behind the
    // source first. With the source in row 4, row 5 is focused and the copy takes its place.
    SetCurrent(row + 1, qMax(0, FocusedColumn()));
    InsertRecordAtFocus(true);
  }
  // The copy was filled by code, not typed, so it is marked by hand; PostEdit would otherwise take
  // it for an untouched row and not post it.
  FEditModified = true;
  PostEdit();
  if (FParentGrid->GGrid_OnAfterDuplicateRecord)
    FParentGrid->GGrid_OnAfterDuplicateRecord(this, FocusedQuarloRecord(), source, details);
}

void TQuarloCxTableView::AppendBarCode(const QString& ABarCode) {
  if (!FParentGrid->GGrid_OnAddBarCodeRecord) return;
  // AppendNewRecord reaches NewRecordCreated, which reads the flag and the content. The flag is
  // taken back on failure too, or a later record made by hand would be treated as scanned.
  FBarCodeNewRecord = true;
  FBarCodeContent = ABarCode;
  bool appended = false;
  try {
    appended = AppendNewRecord();
  } catch (...) {
    FBarCodeNewRecord = false;
    throw;
  }
  FBarCodeNewRecord = false;
  if (!appended) return;
  if (FBarCodeFocusField == -1)
    FocusFirstVisibleColumn();
  else
    SetFocusedFieldIndex(FBarCodeFocusField);
  if (FBarCodeRecordComplete) {
    // A record the owner calls complete is posted at once, so the next code can follow without a
    // key press; the mark is needed because no value was typed.
    FEditModified = true;
    PostEdit();
  }
}

void TQuarloCxTableView::FocusFirstVisibleColumn() {
  const QList<int> order = ColumnOrder();
  for (int c : order) {
    // Goes by the order shown, so after a column has been moved this is the leftmost visible one,
    // not column 0. If all columns are hidden the focus stays.
    if (!ColumnVisible(c)) continue;
    if (FocusedColumn() != c) SetFocusedFieldIndex(FDataSource->FieldIndexOfColumn(c));
    return;
  }
}

int TQuarloCxTableView::NextVisibleColumn(int AColumn, int AStep) const {
  const QList<int> order = ColumnOrder();
  // An unknown column gives -1, so a step of 1 begins at the first position: NextVisibleColumn(-1,
  // 1) is the first visible column. At either end the result is -1.
  qsizetype pos = order.indexOf(AColumn);
  for (pos += AStep; pos >= 0 && pos < order.size(); pos += AStep)
    if (ColumnVisible(order[pos])) return order[pos];
  return -1;
}

bool TQuarloCxTableView::UntouchedNewRow() const { return FEditRecord && FEditInserting && !FEditModified; }

// True means the key is used up, false leaves it to the caller. Most cases want the exact
// modifiers, so a combination not named here falls through. Moves start from AColumn, the column
// the caller passes in.
bool TQuarloCxTableView::HandleKey(int AKey, Qt::KeyboardModifiers AModifiers, int AColumn, bool AInEditor) {
  const Qt::KeyboardModifiers mods = AModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool plain = mods == Qt::NoModifier;
  const bool ctrl = mods == Qt::ControlModifier;
  const int row = FocusedQuarloRecordIndex();
  if (ctrl && AKey == LongHelpKey()) {
    ShowFieldLongHelp();
    return true;
  }
  auto nextRow = [&](int from, int step) { return NextDataRow(from, step); };
  auto moveDown = [&]() {
    // An untouched new row is not left downwards, which would only pile up empty rows.
    if (UntouchedNewRow()) return;
    const int next = nextRow(row, 1);
    if (next >= 0) {
      SetCurrent(next, AColumn);
    } else if (FDataEditMode && State_CanAddRecord(false)) {
      // Behind the last record a new one is added, but only if the current edit could be posted;
      // otherwise the focus stays on the faulty row.
      if (PostEdit()) AppendNewRecord();
    }
  };
  switch (AKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      const bool back = AKey == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
      if (!back && !plain) return false;
      if (back) {
        const int previous = NextVisibleColumn(AColumn, -1);
        if (previous >= 0) {
          SetCurrent(row, previous);
        } else {
          const int up = nextRow(row, -1);
          // Shift+Tab in the first cell is still used up, so the focus does not leave the grid.
          if (up < 0) return true;  // first cell of the first row
          const QList<int> order = ColumnOrder();
          int last = -1;
          for (int c : order)
            if (ColumnVisible(c)) last = c;
          SetCurrent(up, last);
        }
        return true;
      }
      const int next = NextVisibleColumn(AColumn, 1);
      if (next >= 0) {
        SetCurrent(row, next);
        return true;
      }
      // Tab in the last visible column of the last row acts like Down and then goes to the first
      // visible column, so entering can go on without the mouse.
      if (nextRow(row, 1) < 0) {
        if (UntouchedNewRow()) return true;
        moveDown();
        FocusFirstVisibleColumn();
        return true;
      }
      SetCurrent(nextRow(row, 1), NextVisibleColumn(-1, 1) >= 0 ? ColumnOrder().value(0) : 0);
      FocusFirstVisibleColumn();
      return true;
    }
    case Qt::Key_Down:
      if (!plain) return false;
      moveDown();
      return true;
    case Qt::Key_Up:
      if (!plain) return false;
      // Up drops an untouched new row; the cancel deletes it, and no further step is made.
      if (UntouchedNewRow()) {
        CancelEdit();
        return true;
      }
      if (nextRow(row, -1) >= 0) SetCurrent(nextRow(row, -1), AColumn);
      return true;
    case Qt::Key_Insert:
      if (!plain) return false;
      FInsertingRecord = true;
      InsertRecordAtFocus(true);
      return true;
    case Qt::Key_Delete:
      if (!ctrl) return false;
      DeleteCommand();
      return true;
    case Qt::Key_End:
    case Qt::Key_Home: {
      // The last / first record as the rows are shown (sorted, grouped, filtered), also
      // from an open editor.
      if (!ctrl) return false;
      // A start row of -1 lies outside the range, so NextDataRow begins at the end the step points
      // away from: -1 finds the last record shown, 1 the first.
      const int target = NextDataRow(-1, AKey == Qt::Key_End ? -1 : 1);
      if (target >= 0) SetCurrent(target, AColumn);
      return true;
    }
    case Qt::Key_A:
      if (!ctrl) return false;
      if (TQuarloCxTableView* focused = FParentGrid->FocusedQuarloTableView()) focused->FMainView->selectAll();
      return true;
    case Qt::Key_D:
      if (!ctrl) return false;
      DuplicateCommand();
      return true;
    case Qt::Key_F3:
      if (!plain) return false;
      FParentGrid->ViewValidMessage(gcxv_ValidShowOKMessage);
      return true;
    case Qt::Key_Escape:
      // With an editor open, Escape is left to the editor; the record's edit is cancelled by an
      // Escape pressed outside one.
      if (!plain || AInEditor) return false;
      CancelEdit();
      return true;
    default: return false;
  }
}
