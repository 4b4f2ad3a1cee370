#pragma once
// The data grid: one in-memory table (and, in master-detail arrangements, its detail tables)
// shown through Qt item models, views and delegates.
//
// - TQuarloCxDataSource is the item model of one grid level. It copies nothing: every row
//   is one of the table's own records, every value is read from and written to that record.
//   A detail level shows the records whose detail key equals the key of the master record
//   it stands under, found by walking up the chain of master levels.
// - TQuarloCxTableView is the logic of one level: the column set built from the table
//   structure in two bands ("Fixed", frozen at the left, and "Main", two QTableViews on the
//   one model and selection), the editor of each column, widths, captions, the user's edit
//   unit, editing with cell, record and view validation, record operations and keys, focus,
//   selection, filters, footer summaries, cell drawing and hints, and the stored views.
// - TQuarloCxGrid is the control the screens create: the data-edit switch, navigation,
//   record commands, validation entry points, the header menu, search, the named views and
//   the events by which the owning screen takes part.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "objectmodel/TG_QuarloCxViews.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "gui/grid/LongHelpKey.h"
#include "platform/DateTime.h"
#include "tables/TG_FieldValidate.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloFrameEditControl.h"

class QMenu;
class QPainter;
class QAction;
class QLabel;
class QSplitter;
class TGClass_FieldDef;
class TGClass_Mask;
class TGClass_Record;
class TGClass_Table;
class TQuarloCxGrid;
class TQuarloCxTableView;
class TQuarloCxFooter;
class TQuarloCxChartView;

// --- enumerations ---------------------------------------------------------------------------

enum TQuarloCxValidationOption : quint8 { gcxv_ValidShowOKMessage = 1, gcxv_ValidAllRecords = 2 };
using TQuarloCxValidationOptions = quint8;
enum TEditorNavigation : quint8 { engd_GotoFirst, engd_GotoLast, engd_GotoPrev, engd_GotoNext, engd_Create };
enum TClipBoardCommand : quint8 { clpcm_Cut, clpcm_Copy, clpcm_Paste };
enum TLinkDialogType : quint8 { ldt_Parent, ldt_Child };
enum TRecordPostType : quint8 { RecordPost_Update, RecordPost_Insert };

// The filter operators of the grid's own filter; the relative date operators are those a
// date column's filter list may offer.
enum TcxFilterOperatorKind : quint8 {
  foEqual, foNotEqual, foLess, foLessEqual, foGreater, foGreaterEqual, foLike, foNotLike, foBetween, foNotBetween,
  foInList, foNotInList, foYesterday, foToday, foTomorrow, foLast7Days, foLastWeek, foLast14Days, foLastTwoWeeks,
  foLast30Days, foLastMonth, foLastYear, foInPast, foThisWeek, foThisMonth, foThisYear, foNext7Days, foNextWeek,
  foNext14Days, foNextTwoWeeks, foNext30Days, foNextMonth, foNextYear, foInFuture
};

// One condition of a view's filter: the column's field, the operator, the value (as the
// stored text) and the text the filter box shows.
struct TQuarloCxFilterCondition {
  QString FieldName;
  TcxFilterOperatorKind Operator = foEqual;
  QString Value;
  QString DisplayValue;
  bool operator==(const TQuarloCxFilterCondition&) const = default;
};
struct TQuarloCxFilterCriteria {
  QList<TQuarloCxFilterCondition> Conditions;
  bool IsEmpty() const { return Conditions.isEmpty(); }
  // The criteria as bytes and back; reading a damaged stream raises EQuarloError.
  QByteArray ToBytes() const;
  static TQuarloCxFilterCriteria FromBytes(const QByteArray& ABytes);
  // The filter box text: "FIELD = value AND ...".
  QString Caption() const;
  bool operator==(const TQuarloCxFilterCriteria&) const = default;
};
// "Hex:" with two upper-case hexadecimal digits per byte, and back (false: the text is too
// short or no hexadecimal text; the criteria stay untouched).
QString FilterToHex(const TQuarloCxFilterCriteria& ACriteria);
bool FilterFromHex(const QString& AHex, TQuarloCxFilterCriteria& ACriteria);

// The relative date operators a date column's filter list offers.
QList<TcxFilterOperatorKind> DateFilterOperators(bool ARemoveSpecialDateFilters);

// The footer display format of a summary kind over a field (with its prepared options).
QString FooterSummaryFormat(TQuarloCxSummaryKind AKind, const TGClass_FieldDef& AField);
// A time stamp as a time-stamp column shows it: short date, blank, long time, and ":zzz"
// when it has milliseconds; empty for 0.
QString TimeStampDisplayText(TDateTime AValue);

// --- events ---------------------------------------------------------------------------------

using TTable_RecordValidate =
    std::function<void(TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, const TGClass_IDList& Fields, TTG_ValidInfo&)>;
using TQuarloCxGrid_OnCellValidate = std::function<void(TQuarloCxTableView*, TGClass_Record*, int FieldIndex,
                                                        const QString& CellText, TDateTime CellDate, TTG_ValidInfo&)>;
using TTable_RecordWarning = std::function<void(TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, TTG_ValidInfo&)>;
using TTable_PostRecord = std::function<void(TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, TRecordPostType)>;
using TTable_RecordNotify = std::function<void(TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, int FieldIndex)>;
using TTable_AllowRecord = std::function<void(TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, bool& Allow)>;
using TTable_InsertRecord = std::function<void(TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, bool Duplicated)>;
using TTable_AddBarCodeRecord = std::function<void(TQuarloCxTableView*, TGClass_Table*, TGClass_Record*,
                                                   const QString& ABarCode, int& SelectFieldIndex, bool& RecordComplete)>;
using TQuarloCxGrid_DuplicateRecordEvent =
    std::function<void(TQuarloCxTableView*, TGClass_Record* Duplicate, TGClass_Record* Source, bool WithDetails)>;
using TTable_AfterDeleteRecord = std::function<void(TQuarloCxTableView*, TGClass_Table*)>;
using TTable_DeleteRecords = std::function<bool(TQuarloCxTableView*, TGClass_Table*)>;
using TQuarloCxGrid_AllowRowEvent = std::function<void(TQuarloCxTableView*, TGClass_Record*, bool& Allow)>;
using TTable_AllowCell = std::function<void(TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, int FieldIndex, bool& Allow)>;
using TTable_FieldContentChanged =
    std::function<void(TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, int FieldIndex, const TGClass_IDList& Calculated,
                       TGClass_IDList& DictionaryRefresh, QString& CalculationMessage)>;
using TQuarloCxGrid_RowEvent = std::function<void(TQuarloCxTableView*, TGClass_Record*)>;
using TQuarloCxGrid_OnDefineLink =
    std::function<bool(TQuarloCxTableView*, TLinkDialogType, QString& AInv, QString& AInvT)>;
using TQuarloCxGrid_OnUserBtnContent =
    std::function<bool(TQuarloCxTableView*, TGClass_Record*, int FieldIndex, QString& Content)>;
using TQuarloCxGrid_CellColorEvent =
    std::function<bool(TQuarloCxTableView*, TGClass_Record*, TGClass_FieldDef*, int FieldIndex, QColor& AColor)>;
using TQuarloCxGrid_CellDrawOptions =
    std::function<void(TQuarloCxTableView*, TGClass_Record*, TGClass_FieldDef*, int FieldIndex, bool IsOddRow,
                       QColor& Background, QColor& Text, QString& FontName, QFont& FontStyle)>;
using TQuarloCxGrid_CellHintEvent = std::function<void(TQuarloCxTableView*, TGClass_Record*, int FieldIndex, QString& Hint)>;
using TQuarloCxGrid_OnSearchColumnEvent = std::function<void(TQuarloCxTableView*)>;
using TQuarloCxGrid_CellClickEvent = std::function<void(TQuarloCxTableView*, TGClass_Record*, int FieldIndex, QRect CellRect)>;
using TTable_DictionaryRestriction = std::function<bool(TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, int FieldIndex,
                                                        TDictionaryQueryRestriction&)>;
using TTable_GroupRowCreateObjectGroup =
    std::function<void(TQuarloCxTableView*, TGClass_Table*, int GroupIndex, const QString& GroupCaption)>;

// One data group of a grouped view: the rows (filtered ones left out) whose grouped columns
// up to its level hold its values; the groups stand in tree order, each group before its
// subgroups, in the order their first row has in the table.
struct TQuarloCxDataGroup {
  int Level = 0;
  int Parent = -1;
  int Column = -1;  // the grouped column of this level
  QString Text;     // "caption : value"
  QList<int> Rows;
};

// The shift keys held at the last mouse press on a header (the header's click signal names
// only the column).
class TQuarloCxHeaderPressWatch : public QObject {
 public:
  using QObject::QObject;
  Qt::KeyboardModifiers Modifiers;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
};

// --- the data source ------------------------------------------------------------------------

class TQuarloCxDataSource;

// One step of the master chain.
struct TMasterRelation {
  int RecordIndex = -1;
  int ParentRecordIndex = -1;
  QString Key;
  TQuarloCxDataSource* MasterDataSource = nullptr;
  TQuarloCxDataSource* DetailDataSource = nullptr;
};

class TQuarloCxDataSource : public QAbstractTableModel {
  Q_OBJECT
 public:
  TQuarloCxDataSource(TGClass_Table* ATable, int AMasterKeyIndex, int ADetailKeyIndex, QObject* AParent = nullptr);

  TGClass_Table* QuarloTable() const { return FQuarloTable; }
  bool HasQXODataSource() const { return false; }
  int MasterKeyIndex() const { return FMasterKeyIndex; }
  int DetailKeyIndex() const { return FDetailKeyIndex; }
  // The next value write is ignored once.
  bool FSkipSetValue = false;

  // The master level and the row of it this level stands under (-1: none).
  void SetMaster(TQuarloCxDataSource* AMaster) { FMaster = AMaster; }
  TQuarloCxDataSource* Master() const { return FMaster; }
  void SetMasterRecordIndex(int AIndex);
  int MasterRecordIndex() const { return FMasterRecordIndex; }
  // The key the rows of this level carry; empty for a top level.
  QString MasterKey() const;

  // The field index of each column.
  void SetFieldList(const QList<int>& AFields);
  const QList<int>& FieldList() const { return FFields; }
  int FieldIndexOfColumn(int AColumn) const { return AColumn >= 0 && AColumn < FFields.size() ? FFields[AColumn] : -1; }
  int ColumnOfField(int AFieldIndex) const { return FFields.indexOf(AFieldIndex); }
  TGClass_FieldDef* FieldDefOfColumn(int AColumn) const;

  int RecordCount() const;
  TGClass_Record* GetRecordHandle(int ARecordIndex) const;
  int IndexOfRecord(const TGClass_Record* ARecord) const;
  // Null for no record or an empty stored text, else by validation type.
  QVariant GetValue(TGClass_Record* ARecord, int AFieldIndex) const;
  void SetValue(TGClass_Record* ARecord, int AFieldIndex, const QVariant& AValue);
  QString GetDisplayText(TGClass_Record* ARecord, int AFieldIndex) const;
  TGClass_Record* AppendRecord();
  TGClass_Record* InsertRecord(TGClass_Record* ABefore);
  void DeleteRecord(TGClass_Record* ARecord);
  // The records changed as a whole.
  void DataChanged();

  // The group rows of a grouped view stand after the records (rows RecordCount() ..
  // rowCount() - 1, one per data group, in the groups' order); the band views put each in
  // its place above its records. Without grouped columns there are none.
  void SetGroupRows(const QList<TQuarloCxDataGroup>& AGroups);
  int GroupRowCount() const { return int(FGroupRows.size()); }
  const QList<TQuarloCxDataGroup>& GroupRows() const { return FGroupRows; }
  // The data group a row shows (-1: a record row).
  int GroupOfRow(int ARow) const {
    if (FGroupRows.isEmpty() || ARow < 0) return -1;
    const int g = ARow - RecordCount();
    return g >= 0 && g < FGroupRows.size() ? g : -1;
  }
  bool IsGroupRow(int ARow) const { return GroupOfRow(ARow) >= 0; }

  // The validation type of a field (its options prepared when missing).
  TVAL_VType FieldVType(int AFieldIndex) const;

  // QAbstractTableModel. The display role gives the display text, the edit role the edit
  // text; flags ask the owning table view for the edit right.
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  TQuarloCxTableView* TableView = nullptr;  // not owned
  QStringList Captions;                     // the header caption of each column

 private:
  void SetDetailKey(TGClass_Record* ARecord);
  TGClass_Table* FQuarloTable;
  int FMasterKeyIndex;
  int FDetailKeyIndex;
  TQuarloCxDataSource* FMaster = nullptr;
  int FMasterRecordIndex = -1;
  QList<int> FFields;
  QList<TQuarloCxDataGroup> FGroupRows;
};

// --- table view -----------------------------------------------------------------------------

// One of the two band views of a level.
class TQuarloCxBandView : public QTableView {
  Q_OBJECT
 public:
  TQuarloCxBandView(TQuarloCxTableView* AOwner, QWidget* AParent);
  TQuarloCxTableView* Owner() const { return FOwner; }
  QRect CellRect(const QModelIndex& AIndex) const { return visualRect(AIndex); }
  // The width the cells of a column need.
  int CellsWidthHint(int AColumn) const { return sizeHintForColumn(AColumn); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

 private:
  TQuarloCxTableView* FOwner;
};

// The editors and the drawing of the cells.
class TQuarloCxItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TQuarloCxItemDelegate(TQuarloCxTableView* AOwner);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  // The editor's text as the validation takes it.
  static QString EditorText(QWidget* AEditor);
  static void SetEditorText(QWidget* AEditor, const QString& AText);
  bool EditorModified(QWidget* AEditor) const;
  // Validates and takes over the editor's value; false when it was refused.
  bool CommitEditor(QWidget* AEditor) const;
  // Why the last commit failed: the editor stays open.
  mutable bool LastCommitFailed = false;
  // The cell an editor edits (the focus may have moved on when it is committed).
  QModelIndex EditorIndex(QWidget* AEditor) const;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  TQuarloCxTableView* FOwner;
};

// The hidden receiver of the deferred error display (application message, wParam 75).
class TQuarloCxMessageHandler : public QWidget {
  Q_OBJECT
 public:
  explicit TQuarloCxMessageHandler(QWidget* AParent);
  TQuarloCxTableView* QuarloCxView = nullptr;
  TGClass_Record* ErrorRecord = nullptr;
  int ErrorField = -1;

 protected:
  bool event(QEvent* e) override;
};
inline constexpr quint32 AM_GridValidationError = 75;

// A footer summary of one column.
struct TQuarloCxFooterSummary {
  int FieldIndex = -1;
  TQuarloCxSummaryKind Kind = gcx_skNone;
  QString Format;  // the display format, set after each calculation
};

class TQuarloCxTableView : public QObject {
  Q_OBJECT
 public:
  TQuarloCxTableView(TQuarloCxGrid* AParentGrid, TQuarloCxTableView* AMasterView);
  ~TQuarloCxTableView() override;

  TQuarloCxGrid* ParentGrid() const { return FParentGrid; }
  TQuarloCxTableView* MasterView() const { return FMasterView; }
  bool IsDetail() const { return FMasterView != nullptr; }
  bool IsMaster() const { return !FDetails.isEmpty(); }
  const QList<TQuarloCxTableView*>& Details() const { return FDetails; }
  QWidget* Widget() const { return FWidget; }
  TQuarloCxBandView* FixedView() const { return FFixedView; }
  TQuarloCxBandView* MainView() const { return FMainView; }
  TQuarloCxFooter* Footer() const { return FFooter; }
  TQuarloCxDataSource* QuarloCxDataSource() const { return FDataSource.get(); }
  TGClass_Table* QuarloTable() const;
  TGClass_FieldDef* FieldDef(int AFieldIndex) const;

  // Binding and the column set.
  void Initialize(TGClass_Table* ATable, int AMasterKeyIndex, int ADetailKeyIndex, bool MustPrepareValidationOptions);
  void Initialize(TGClass_Table* ATable, bool MustPrepareValidationOptions) { Initialize(ATable, -1, -1, MustPrepareValidationOptions); }
  void ReleaseView();
  TGClass_IDList& FieldList() { return *FFieldList; }
  // A configuration object the owner hands over; the view owns it and frees it with itself
  // (or when another one is handed over).
  TG_Quarlo* ViewConfiguration() const { return FViewConfiguration.get(); }
  void SetViewConfiguration(TQuarloPtr<TG_Quarlo> AValue) { FViewConfiguration = std::move(AValue); }
  int FixedEditCols() const { return FFixedEditCols; }
  void SetFixedEditCols(int AValue) { FFixedEditCols = AValue; }
  bool FixedBandVisible() const;
  int ColumnCount() const;
  // The view that shows a model column.
  TQuarloCxBandView* ViewOfColumn(int AColumn) const;
  int ColumnWidth(int AColumn) const;
  void SetColumnWidth(int AColumn, int AWidth);
  bool ColumnVisible(int AColumn) const;
  void SetColumnVisibleAt(int AColumn, bool AVisible);
  // The columns in their visual order, visible or not.
  QList<int> ColumnOrder() const;
  void MoveColumn(int AColumn, int AVisualPosition);
  QString ColumnCaption(int AColumn) const;
  TVAL_VType ColumnVType(int AColumn) const;

  void InitializeColWidths();
  // Each column at least as wide as its header asks for: its caption and the room of a sort mark.
  void WidenColumnsToCaptions();
  void RefreshHeaderNames();
  bool HeaderShortNames();
  void SetHeaderShortNames(bool AValue);
  bool HeaderUnits();
  void SetHeaderUnits(bool AValue);
  void ApplyHeaderCaptions(bool AShortNames, bool AUnits);
  void SetHeaderStyles();
  bool ColumnHeaderItalic(int AColumn) const;
  void UnitSystemChanged();
  void SelectUserEditUnit(int AColumnIndex);
  void SpellCheckChanged();
  void LanguageChanged();
  void DataChanged();
  void GetGridFieldNames(QStringList& AList) const;
  void SetColumnVisible(const QString& AFieldName, bool AVisible);
  bool IsColumnVisible(const QString& AFieldName) const;
  // The column's width fitted to its caption and its cells' texts (a name that matches no
  // column does nothing).
  void ColumnApplyBestFit(const QString& AFieldName);
  void SetColumnSorting(const QString& AFieldName, TQuarloCxSortOrder AOrder);
  // Grouping: the column's place among the grouped columns (-1: not grouped). The data
  // groups follow from the grouped columns' display texts.
  void SetColumnGroupIndex(const QString& AFieldName, int AGroupIndex);
  int ColumnGroupIndex(int AColumn) const { return FGroupIndexes.value(AColumn, -1); }
  // The grouped columns in their group order.
  QList<int> GroupedColumns() const;
  QList<TQuarloCxDataGroup> DataGroups() const;
  // Adds the records of data group AGroupIndex (each once); the list's count.
  int GetGroupRecords(int AGroupIndex, QList<TGClass_Record*>& AGroupRecords) const;
  // The texts of the group row and of every enclosing group row, outermost first, joined by blanks.
  QString GroupRowCaption(int AGroupIndex) const;
  // The group-row menu at a group row (only when the grid has GGrid_OnGroupRowCreateObjectGroup).
  QMenu* GroupRowMenu() const { return FGridGroupRowPopup; }
  bool PrepareGroupRowMenu(int AGroupIndex);
  int GridGroupRowIndex() const { return FGridGroupRowIndex; }
  // The group rows the views show: rebuilt from the grouped columns, the filter and the
  // records (the filter, a reset of the records, an insert or delete and a posted edit
  // rebuild them). A collapsed group hides its records and subgroups; groups start expanded
  // and keep their state over rebuilds by their texts.
  void RebuildGroupRows();
  bool GroupRowsShown() const { return FGroupLayout; }
  bool GroupExpanded(int AGroupIndex) const;
  void SetGroupExpanded(int AGroupIndex, bool AExpanded);
  // Draws a group row across a band (the texts only in the leftmost visible band).
  void PaintGroupRow(QPainter& APainter, const QRect& ARect, int AGroupIndex, bool AWithText, bool ASelected = false) const;
  // The data row next to ARow in the order the rows are shown, passing group rows and
  // hidden rows (ARow -1: from the start for AStep 1, from the end for AStep -1; -1: none).
  int NextDataRow(int ARow, int AStep) const;
  // The sort order and index of a column (index 0 sorts first). The rows are shown in the
  // order the sorted columns give; the table keeps its own record order.
  TQuarloCxSortOrder ColumnSortOrder(int AColumn) const { return FSortOrders.value(AColumn, gcx_soNone); }
  int ColumnSortIndex(int AColumn) const { return FSortIndexes.value(AColumn, -1); }
  // The sorted columns by their sort index.
  QList<int> SortedColumns() const;
  // Sorts by the column, in front of (AFirst) or behind the other sorted columns;
  // gcx_soNone takes it out of the sorting.
  void SetColumnSortingAt(int AColumn, TQuarloCxSortOrder AOrder, bool AFirst);
  // A click on a column header: plain sorts by that column alone (ascending, then turning the
  // order), Shift adds it to the sorting, Ctrl takes it out.
  void HeaderClicked(int AColumn, Qt::KeyboardModifiers AModifiers);
  // The records in the order the sorted columns give (equal keys keep the table's order).
  QList<int> SortedRecords() const;
  bool RowsSorted() const { return FRowsSorted; }
  void AssignColumnWidth(const TQuarloCxTableView& ASource);
  int ColumnOfFieldName(const QString& AFieldName) const;
  // The height of a data row (set when the columns are built and when the font changes).
  int DataRowHeight() const;
  void ApplyDataRowHeight();

  // Editing and validation.
  void SetDataEditMode(bool AValue);
  bool DataEditMode() const { return FDataEditMode; }
  QString EmptyGridText() const;
  bool State_CanEditCell(TGClass_Record* ARecord, int AFieldIndex);
  // The core of the cell validation; true when the value was taken over.
  bool ValidateEditValue(TGClass_Record* ARecord, int AFieldIndex, const QString& AValue);
  // The editor's validation: on success the data source skips its next write; on failure
  // the error is shown after the editor closed, unless one was shown within 500 ms.
  bool CellEditorValidate(TGClass_Record* ARecord, int AFieldIndex, const QString& AValue);
  // A number editor's text that is no number of its kind (its settings' IsDisplayValueValid
  // said no): refused as a validation error naming the field and the text (message 30043),
  // shown as CellEditorValidate shows its errors; always false.
  bool CellEditorRefuseNumber(TGClass_Record* ARecord, int AFieldIndex, const QString& AValue);
  // The grid is being destroyed: an editor committed now shows no message.
  bool GridClosing() const { return FGridClosing; }
  void SetGridClosing() { FGridClosing = true; }
  bool ValidateRecord(TGClass_Record* ARecord);
  bool ValidateCell(TGClass_Record* ARecord, int AFieldIndex);
  bool RecordInvalid(TGClass_Record* ARecord, int AFieldIndex);
  bool ValidateView(TQuarloCxValidationOptions AFlags);
  void ShowValidError();
  void ShowCellError(TGClass_Record* ARecord, int AFieldIndex);
  bool ErrorGuardActive() const;
  TTG_ValidInfo& ValidInfo() { return *FValidInfo; }
  TQuarloCxMessageHandler* MessageHandler() const { return FMessageHandler; }

  // The row being edited (a new row is inserting until it is posted or cancelled).
  TGClass_Record* EditRecord() const { return FEditRecord; }
  bool EditInserting() const { return FEditRecord && FEditInserting; }
  bool EditModified() const { return FEditRecord && FEditModified; }
  void MarkEditModified(TGClass_Record* ARecord);
  // A record of a general-data table (type 1) whose owner is a loaded object: the object
  // takes the listed changed fields into its general data.
  void HandChangesToOwner(TGClass_Record* ARecord, TGClass_IDList& AChangedFields);
  // Posts the pending edit (record validation first); false when it was refused.
  bool PostEdit();
  void CancelEdit();

  // Record operations.
  bool State_CanAddRecord(bool AShowFilterMessage);
  bool State_CanDeleteRecord();
  bool AllowDeleting() const { return FAllowDeleting; }
  // Appending (also by moving past the last row) and inserting; both on unless switched off.
  bool AllowAppending = true;
  bool AllowInserting = true;
  void SetAllowDeleting(bool AValue) { FAllowDeleting = AValue; }
  bool InsertRecordAtFocus(bool AKeyInsert);
  bool AppendNewRecord();
  void DeleteCommand();
  bool DeleteSelectedRecords();
  void DuplicateCommand();
  void AppendBarCode(const QString& ABarCode);
  void FocusFirstVisibleColumn();
  // The key handler of the grid and of the editors; true when the key was swallowed.
  bool HandleKey(int AKey, Qt::KeyboardModifiers AModifiers, int AColumn, bool AInEditor);
  bool UntouchedNewRow() const;

  // Focus, selection, filters.
  int FocusedQuarloRecordIndex() const;
  void SetFocusedQuarloRecordIndex(int AIndex);
  TGClass_Record* FocusedQuarloRecord() const;
  int FocusedColumn() const;
  int FocusedFieldIndex() const;
  void SetFocusedFieldIndex(int AFieldIndex);
  TGClass_FieldDef* FocusedField() const;
  QString MasterRecordKey() const;
  TGClass_Record* GetPreviousQuarloRecord(TGClass_Record* ARecord) const;
  int GetSelectedRecords(QList<TGClass_Record*>& ASelected) const;
  int SetSelectedRecordsFlag();
  int GetFilteredRecords(QList<TGClass_Record*>& AFiltered) const;
  bool MultiSelect() const;
  void SetMultiSelect(bool AValue);
  void SetFilter(const QString& AFieldName, TcxFilterOperatorKind AOperator, const QString& AValue,
                 const QString& ADisplayValue);
  void ClearFilter();
  void ApplyFilter();
  bool FilterActive() const { return FFilterActive; }
  void SetFilterActive(bool AValue);
  const TQuarloCxFilterCriteria& Filter() const { return FFilter; }
  QList<TQuarloCxFilterCriteria>& MRUFilters() { return FMRUFilters; }
  bool State_HasActiveFilter() const;
  QString ActiveFilterCaption() const;
  bool RecordPassesFilter(TGClass_Record* ARecord);
  bool RowFiltered(int ARow) const;
  QList<TcxFilterOperatorKind> ColumnDateFilterOperators(int AColumn) const;
  bool RemoveSpecialDateFilters = false;

  // Footer.
  bool FooterVisible() const;
  void SetFooterVisible(bool AValue);
  QList<TQuarloCxFooterSummary>& FooterSummaries() { return FSummaries; }
  void AddFooterSummary(int AFieldIndex, TQuarloCxSummaryKind AKind);
  // Calculates the summaries and their formats; the text of the column's summary.
  void CalculateSummaries();
  QString FooterText(int AColumn) const;
  bool GroupByBoxVisible() const { return FGroupByBoxVisible; }
  void SetGroupByBoxVisible(bool AValue) { FGroupByBoxVisible = AValue; }

  // Drawing and hints.
  struct TCellLook {
    QColor Background;
    QColor Text;
    QString FontName;
    QFont Font;
    bool HasFrame = false;
    QColor FrameColor;
    bool HasCross = false;
    QColor CrossColor;
    bool CommentMarker = false;
  };
  TCellLook CellLook(int ARow, int AColumn, bool ASelected, const QFont& ABaseFont);
  QString CellHint(int ARow, int AColumn, QPoint AInCell, QRect ACell) const;
  bool HandleExtMesValComments = false;
  bool HandleExtMesValText = false;
  QMenu* IndicatorMenu() const { return FGridIndicatorPopup; }
  void ShowAllColumns();
  void HideAllColumns();

  // Special editors.
  void DictionaryButtonClick(QWidget* AEditor);
  void LinkButtonClick(QWidget* AEditor);
  void UserButtonClick(QWidget* AEditor);
  void LayerCodeTree(QWidget* AEditor);
  void ImmediateChange(QWidget* AEditor);
  QString GetEditShortHelp() const;
  void ShowFieldLongHelp();
  void RefreshDictionaryItems(TGClass_Record* ARecord, int AColumn, bool AUseRestrictionEvent);
  // The spell check of an editor's content (the editors' callback) and of a cell's display
  // text; true when the checker holds marks.
  void EditorSpellCheck(QWidget* AEditor, TQuarloEditSpellChecker* AChecker);
  bool CellSpellCheck(int ARow, int AColumn, TQuarloEditSpellChecker& AChecker);
  bool ColumnSpellChecked(int AColumn) const;
  QStringList ColumnComboItems(int AColumn) const { return FComboItems.value(AColumn); }
  TGClass_Mask* GridMask() const { return FGridMask; }
  QWidget* ActiveEditor() const;
  void SetActiveEditor(QWidget* AEditor) { FActiveEditor = AEditor; }

  // Exports of the grid's focused view with all its records (a grid whose first level shows
  // detail levels goes to the master-detail export whatever the format); false when no
  // file was written. Errors of the writing are raised.
  bool ExportViewToXLSX(const QString& AFileName, bool AExpand);
  bool ExportViewToXLS(const QString& AFileName, bool AExpand);
  bool ExportViewToXML(const QString& AFileName, bool AExpand);
  bool ExportViewToHTML(const QString& AFileName, bool AExpand);
  bool ExportViewToText(const QString& AFileName, bool AExpand);
  // By the extension (".XLSX", ".XLS", ".XML", ".HTML", ".TXT", without case); any other
  // exports nothing.
  bool ExportView(const QString& AFileName, bool AExpand);
  // The save dialog, the progress window, the export and the offer to open the file.
  void ExecuteExportView(const QString& AFileSaveRegKey);

  // Stored views.
  QString ViewSettingsName;
  bool ViewSettingsUsable(QString& APath, QString& ASection, QString& AValueName) const;
  TGClass_QuarloCxUserView* QuarloCxUserView() const { return FQuarloCxUserView.get(); }
  void StoreViewState(TGClass_QuarloCxView& AView);
  void ApplyViewState(TGClass_QuarloCxView& AView);
  void ResetViewState();
  void LoadUserView();
  void SaveUserView();
  void ApplyCurrentView(const QString& AViewName);
  void CopyHeaderFlagsToStoredViews();

  // Set by owners: the bookkeeping flags of record operations.
  bool UseFieldNamesForColumnNames = true;
  TGClass_Record* DuplicateRecordSource() const { return FDuplicateRecordSource; }

  // Called by the band views.
  void FocusedRowChanged(int APreviousRow, int ACurrentRow);
  void FocusedColumnChanged(int APreviousColumn, int ACurrentColumn, int ARow);
  void BandViewFocused();
  void SyncDetails();
  bool InBuildColumns() const { return FInBuildColumns; }
  // The position of a row among the rows the filter shows (-1: filtered out or none).
  int DataRowIndexOfRow(int ARow) const;

 private:
  // Inserts at the focused record (or appends) / appends a new record and starts editing it.
  bool NewRecordAt(bool AAppend, bool AKeyInsert);
  friend class TQuarloCxItemDelegate;
  friend class TQuarloCxGrid;
  void BuildColumns();
  void PrepareColumn(int AColumn);
  bool AskDelete(int ACount);
  bool SingleRecordDeleteCheck(TGClass_Record* ARecord);
  void NewRecordCreated(TGClass_Record* ARecord);
  void SetCurrent(int ARow, int AColumn);
  int NextVisibleColumn(int AColumn, int AStep) const;

  TQuarloCxGrid* FParentGrid;
  TQuarloCxTableView* FMasterView;
  QList<TQuarloCxTableView*> FDetails;
  QWidget* FWidget;
  QPointer<QWidget> FWidgetAlive;
  TQuarloCxBandView* FFixedView = nullptr;
  TQuarloCxBandView* FMainView = nullptr;
  TQuarloCxFooter* FFooter;
  TQuarloCxItemDelegate* FDelegate;
  QMenu* FGridIndicatorPopup;
  QAction* FGridIndicatorMenuShowAll;
  QAction* FGridIndicatorMenuHideAll;
  std::unique_ptr<TQuarloCxDataSource> FDataSource;
  TQuarloPtr<TGClass_IDList> FFieldList;
  std::unique_ptr<TTG_ValidInfo> FValidInfo;
  TQuarloCxMessageHandler* FMessageHandler;
  TQuarloPtr<TGClass_QuarloCxUserView> FQuarloCxUserView;
  TGClass_Mask* FGridMask = nullptr;
  TQuarloPtr<TG_Quarlo> FViewConfiguration;
  int FFixedEditCols = 0;
  bool FGridClosing = false;
  bool FDataEditMode = false;
  bool FAllowDeleting = false;
  bool FInBuildColumns = false;
  bool FInsertingRecord = false;
  bool FSkipSenselessRowChangeAfterAppend = false;
  bool FSkipFocusedItemChangedOnNewRecord = false;
  bool FIgnoreValidImmediateChange = false;
  bool FIgnoreFocusChange = false;
  bool FDeleteLoopStart = true;
  int FDeleteSelected = 0;
  int FDeleteDeleted = 0;
  TDateTime FErrorGuardUntil = 0;
  bool FErrorGuardSet = false;
  TGClass_Record* FDuplicateRecordSource = nullptr;
  bool FBarCodeNewRecord = false;
  int FBarCodeFocusField = -1;
  bool FBarCodeRecordComplete = false;
  QString FBarCodeContent;
  TGClass_Record* FEditRecord = nullptr;
  bool FEditInserting = false;
  bool FEditModified = false;
  TQuarloCxFilterCriteria FFilter;
  bool FFilterActive = false;
  QList<TQuarloCxFilterCriteria> FMRUFilters;
  QList<TQuarloCxFooterSummary> FSummaries;
  QList<QString> FSummaryTexts;
  bool FGroupByBoxVisible = true;
  QHash<int, QStringList> FComboItems;
  QHash<int, int> FGroupIndexes;
  QHash<int, TQuarloCxSortOrder> FSortOrders;
  QHash<int, int> FSortIndexes;
  // The rows shown in the sorted order (without group rows): moves the band views' rows.
  void ApplyRowOrder();
  void ShowSortIndicator();
  void SortingChanged();
  void ClearSorting();
  bool FRowsSorted = false;
  // The group-row layer: on while columns are grouped; which records pass the filter then
  // (their rows may also be hidden by a collapsed group), the collapsed groups by their
  // texts from the outermost down, and the key of each group row.
  void HideFilteredRows();
  void GroupRowsFollowRecords() {
    // A unique connection: guarded here. A new row being edited stays where it was put.
    if (FGroupLayout) QuarloGuarded([this] { RebuildGroupRows(); });
    else if (FRowsSorted && !FEditRecord && !FIgnoreFocusChange) QuarloGuarded([this] { ApplyRowOrder(); });
  }
  bool FGroupLayout = false;
  bool FInGroupLayout = false;
  QList<bool> FGroupRowPasses;
  QSet<QString> FCollapsedGroups;
  QStringList FGroupKeys;
  QMenu* FGridGroupRowPopup = nullptr;
  QAction* FGridGroupRowMenuCreateGroup = nullptr;
  int FGridGroupRowIndex = -1;
  QString FGridGroupRowCaption;
  QPointer<QWidget> FActiveEditor;
  QList<bool> FItalicHeaders;
  // The cell of each open editor (the two bands' delegates share it).
  QHash<const QWidget*, QPersistentModelIndex> FEditorIndexes;
  TQuarloCxItemDelegate* FFixedDelegate;
};

// The footer row under a band view: one summary text per visible column.
class TQuarloCxFooter : public QWidget {
  Q_OBJECT
 public:
  TQuarloCxFooter(TQuarloCxTableView* AOwner, QWidget* AParent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TQuarloCxTableView* FOwner;
};

// --- the grid -------------------------------------------------------------------------------

class TQuarloCxGrid : public QWidget, public IQuarloFrameEditControl {
  Q_OBJECT
 public:
  explicit TQuarloCxGrid(QWidget* AOwner = nullptr);
  ~TQuarloCxGrid() override;
  static TQuarloCxGrid* CreateQuarlo(QWidget* AOwner) { return new TQuarloCxGrid(AOwner); }

  TQuarloCxTableView* QuarloRootLevelView() const { return FQuarloTableView; }
  // A detail level under AMaster (the root when nullptr), shown below it.
  TQuarloCxTableView* AddDetailLevel(TQuarloCxTableView* AMaster = nullptr);
  // Every table view of every level, depth first.
  QList<TQuarloCxTableView*> AllTableViews() const;
  TQuarloCxTableView* FocusedQuarloTableView() const { return FFocusedView; }
  void SetFocusedQuarloTableView(TQuarloCxTableView* AView);
  TGClass_Record* FocusedQuarloRecord() const;
  int FocusedQuarloRecordIndex() const;
  void SetFocusedQuarloRecordIndex(int AIndex);
  int FocusedFieldIndex() const;
  TGClass_FieldDef* FocusedField() const;

  void AlignClientMargins(int ALeft, int ATop, int ARight, int ABottom);
  void WithoutCustomization();
  void WithoutRecordOperation();

  // Data editing.
  bool DataEditMode() const { return FDataEditMode; }
  // Inside a property frame: the frame's edit mode, and its cancel drops the pending edit.
  void SetFrameEditMode(bool AEditMode) override { AEditMode ? BeginDataEdit() : EndDataEdit(); }
  void CancelFrameEditMode() override { CancelDataEdit(false); }
  void BeginDataEdit();
  void EndDataEdit();
  void PostDataEdit();
  void CancelDataEdit(bool AEndEditMode);

  // Navigation and records.
  void GotoFirst();
  void GotoLast();
  void GotoPrev();
  void GotoNext();
  void Navigate(TEditorNavigation ANavigation);
  void InsertRecord();
  void AppendRecord();
  void AppendBarCodeRecord(const QString& ABarCode);
  void DuplicateRecord();
  void DeleteRecord();
  bool State_CanAddRecord(bool AShowFilterMessage);
  bool State_CanDeleteRecord();
  bool State_CanEditCell(TGClass_Record* ARecord, int AFieldIndex);
  bool State_EditModified() const;
  // Marks the focused row modified with the focused cell's current edit value, so that it is
  // posted when left.
  void State_SetEditModified();
  // An update of the root table view: its painting waits until the update ends.
  void BeginUpdate();
  void EndUpdate();

  // Validation.
  bool ViewValidMessage(TQuarloCxValidationOptions AOptions);
  bool HasValidMessage(TQuarloCxValidationOptions AOptions);
  void ShowValidMessage();

  // Editing support.
  void SEP3Tree();
  void DoClipCmd(TClipBoardCommand ACmd);
  QString GetEditShortHelp() const;

  // Search over the focused column of the root table.
  void Search_Start();
  void Search_Next();
  void SearchFrom(int ARecordIndex);
  QString SearchString() const { return FSearchString; }

  // Fan-out. Spell checking follows the system-wide SpellCheckEnabled (on at start);
  // SpellCheckChanged brings the open editors up to date after it was switched.
  void LanguageChanged();
  void SpellCheckChanged();
  void UnitSystemChanged();
  void RefreshHeaderNames();
  void DataChanged();
  void ReleaseViews();

  // The column-header menu of a column: the grid's own items on top of the built-in ones.
  void BuildHeaderMenu(QMenu& AMenu, TQuarloCxTableView* AView, int AColumn);

  // Named views.
  void SetViewSettingsDropDown(TQuarloCBDropDownList* ADropDown);
  TQuarloCBDropDownList* ViewSettingsDropDown() const { return FViewSettingsDropDown; }
  void InitializeViewSettings();
  void RestoreDefaultViewSettings();
  QString CurrentViewSettingsName() const;
  void FillViewSettingsDropDown();
  void ViewSettingsDropDownChanged();

  bool UseLocalizeStrings = false;
  bool ShowDuplicateDialog = true;
  bool ShowRecordWarnings = true;
  bool ShowQuarloMenus = false;
  bool AllowUserEditUnit = false;

  // The charts that follow the grid (not owned): the column chart gets the focused view's
  // records, the row chart the focused record.
  TQuarloCxChartView* ColumnChartView() const;
  void SetColumnChartView(TQuarloCxChartView* AView);
  TQuarloCxChartView* RowChartView() const;
  void SetRowChartView(TQuarloCxChartView* AView);
  void BuildColumnChart();
  void BuildRowChart();
  // The built-in items of the column-header menu (best fit, footer); the grid's own items
  // stay.
  bool UseBuiltInPopupMenus() const { return FUseBuiltInPopupMenus; }
  void SetUseBuiltInPopupMenus(bool AValue) { FUseBuiltInPopupMenus = AValue; }

  TTable_RecordValidate GGrid_OnRecordValidate;
  TQuarloCxGrid_OnCellValidate GGrid_OnCellValidate;
  TTable_RecordWarning GGrid_OnRecordWarning;
  TTable_PostRecord GGrid_OnRecordPost;
  TTable_RecordNotify GGrid_OnFocusedRecordChanged;
  TTable_RecordNotify GGrid_OnFocusedItemChanged;
  TTable_AllowRecord GGrid_OnBeforeInsertRecord;
  TTable_InsertRecord GGrid_OnAfterInsertRecord;
  TTable_AddBarCodeRecord GGrid_OnAddBarCodeRecord;
  TQuarloCxGrid_DuplicateRecordEvent GGrid_OnAfterDuplicateRecord;
  TTable_AllowRecord GGrid_OnBeforeDeleteRecord;
  TTable_AfterDeleteRecord GGrid_OnAfterDeleteRecord;
  TTable_DeleteRecords GGrid_OnDeleteRecords;
  TQuarloCxGrid_AllowRowEvent GGrid_OnFilterRecord;
  TTable_AllowCell GGrid_OnCanEditCell;
  TTable_FieldContentChanged GGrid_OnFieldContentChanged;
  TQuarloCxGrid_RowEvent GGrid_OnRecordCancel;
  TQuarloCxGrid_OnDefineLink GGrid_OnDefineLink;
  TQuarloCxGrid_OnUserBtnContent GGrid_OnUserBtnContent;
  TQuarloCxGrid_CellColorEvent GGrid_OnCellFrameColor;
  TQuarloCxGrid_CellColorEvent GGrid_OnCellXColor;
  TQuarloCxGrid_CellDrawOptions GGrid_OnCellDrawOptions;
  TQuarloCxGrid_CellHintEvent GGrid_OnCellHint;
  TQuarloCxGrid_OnSearchColumnEvent GGrid_OnSearchColumnEvent;
  TQuarloCxGrid_CellClickEvent GGrid_OnCellClick;
  TQuarloCxGrid_CellClickEvent GGrid_OnCellDblClick;
  TTable_DictionaryRestriction GGrid_OnDictionaryRestriction;
  TTable_GroupRowCreateObjectGroup GGrid_OnGroupRowCreateObjectGroup;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  friend class TQuarloCxTableView;
  QSplitter* FSplitter;
  TQuarloCxTableView* FQuarloTableView;
  TQuarloCxTableView* FFocusedView;
  bool FDataEditMode = false;
  bool FUseBuiltInPopupMenus = true;
  int FUpdateCount = 0;
  QPointer<TQuarloCxChartView> FColumnChartView;
  QPointer<TQuarloCxChartView> FRowChartView;
  QString FSearchString;
  QPointer<TQuarloCBDropDownList> FViewSettingsDropDown;
  QMetaObject::Connection FDropDownConnection;
};
