/*
 * Turns what the grid shows into a sheet in memory and has it written as a workbook, XML, HTML or
 * text file. The export methods of the table view all end in RunExport, which picks one of two
 * paths. A grid without shown detail levels goes through TQuarloCxExport, which gives numbers and
 * dates as values. A grid with them goes through TSpreadSheetExport, which writes display texts
 * and moves the detail level from master row to master row. The first path reports failure by
 * exceptions, the second mostly by returning false, and ExecuteExportView turns false into an
 * error for the user.
 */
#include "gui/grid/QuarloCxExport.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Shell.h"
#include "gui/grid/QuarloCxGrid.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"

namespace {

// The grid's updates stop for the export and resume also after an error.
class TGridUpdateGuard {
 public:
  // The former state is kept rather than assumed, because guards nest: RunExport holds one while
  // FillSheet makes another on the same grid. The inner one finds updates off and leaves them off,
  // and the outer one turns them on again.
  explicit TGridUpdateGuard(QWidget* AGrid) : FGrid(AGrid), FWasEnabled(AGrid && AGrid->updatesEnabled()) {
    if (FGrid) FGrid->setUpdatesEnabled(false);
  }
  ~TGridUpdateGuard() {
    if (FGrid) FGrid->setUpdatesEnabled(FWasEnabled);
  }

 private:
  QWidget* FGrid;
  bool FWasEnabled;
};

// Text is also the result for any value not listed, so a new export type needs its own case here.
TSheetFormat FormatOfType(TQuarloCxExportType AType) {
  switch (AType) {
    case gcxe_XLSX: return TSheetFormat::XLSX;
    case gcxe_XLS: return TSheetFormat::XLS;
    case gcxe_XML: return TSheetFormat::XML;
    case gcxe_HTML: return TSheetFormat::HTML;
    default: return TSheetFormat::Text;
  }
}

// Model column numbers in visual order. Position i in this list is the sheet column, so headers
// and rows must both be built from it to stay aligned.
QList<int> VisibleColumns(TQuarloCxTableView* AView) {
  QList<int> columns;
  for (int c : AView->ColumnOrder())
    if (AView->ColumnVisible(c)) columns << c;
  return columns;
}

// The decimals a number's display text shows.
int DisplayDecimals(const QString& AText) {
  // Counts the digits after the last decimal separator and stops at the first other character.
  // With a comma as separator, "1.234,50" gives 2, "12,5 %" gives 1 and "17" gives 0.
  const int at = int(AText.lastIndexOf(FormatSettings().DecimalSeparator));
  if (at < 0) return 0;
  int n = 0;
  for (int i = at + 1; i < AText.size() && AText[i].isDigit(); ++i) ++n;
  return n;
}

// The file's format by the extension of its name.
bool SheetFormatOfFileName(const QString& AFileName, TSheetFormat& AFormat) {
  // On an unknown extension AFormat keeps the caller's value, which ExportToExcel uses as its
  // default.
  TQuarloCxExportType type;
  if (!ExportTypeOfFileName(AFileName, type)) return false;
  AFormat = FormatOfType(type);
  return true;
}

// The condition must match the one by which FillSheet picks its detail level; otherwise a grid
// sent to the master-detail export could come out without its details.
bool ShowsDetailLevels(TQuarloCxGrid* AGrid) {
  TQuarloCxTableView* root = AGrid ? AGrid->QuarloRootLevelView() : nullptr;
  if (!root) return false;
  for (TQuarloCxTableView* detail : root->Details())
    if (detail->QuarloCxDataSource() && !detail->Widget()->isHidden()) return true;
  return false;
}

}  // namespace

// --- filters and types -------------------------------------------------------------------------

void AddExportFilters(QStringList& AFilters) {
  AFilters << ResStr(8844) << ResStr(4704) << ResStr(8845) << ResStr(8846) << ResStr(8847);
}

bool ExportTypeOfFileName(const QString& AFileName, TQuarloCxExportType& AType) {
  // Only the part after the last dot counts: "stock.2.xlsx" gives XLSX, and a name without a dot
  // gives an empty text and so false. AType is then left unset.
  const QString ext = QFileInfo(AFileName).suffix().toUpper();
  if (ext == QLatin1String("XLSX")) AType = gcxe_XLSX;
  else if (ext == QLatin1String("XLS")) AType = gcxe_XLS;
  else if (ext == QLatin1String("XML")) AType = gcxe_XML;
  else if (ext == QLatin1String("HTML")) AType = gcxe_HTML;
  else if (ext == QLatin1String("TXT")) AType = gcxe_Text;
  else return false;
  return true;
}

// --- one export --------------------------------------------------------------------------------

TQuarloCxExport::TQuarloCxExport(const QString& AFileName, TQuarloCxExportType AType, TQuarloCxTableView* AView,
                                 TQuarloCxGrid* AGrid)
    : FFileName(AFileName), FType(AType), FView(AView), FGrid(AGrid), FExcelExport(AType == gcxe_XLSX || AType == gcxe_XLS) {}

// Starts from the display text and raises the kind to a number or date only where the field type
// allows it. The text stays in the cell in each case. Null values and other field types keep the
// kind Text, or Empty when nothing is displayed.
TSheetCell TQuarloCxExport::CellValue(int ARow, int AColumn) const {
  TSheetCell cell;
  TQuarloCxDataSource* source = FView->QuarloCxDataSource();
  TGClass_Record* record = source->GetRecordHandle(ARow);
  const int field = source->FieldIndexOfColumn(AColumn);
  cell.Text = source->GetDisplayText(record, field);
  cell.Kind = cell.Text.isEmpty() ? TSheetCellKind::Empty : TSheetCellKind::Text;
  const QVariant value = source->GetValue(record, field);
  if (!UseNativeFormat || value.isNull()) return cell;
  switch (source->FieldVType(field)) {
    case VRangeV:
    case VRealV:
      cell.Kind = TSheetCellKind::Number;
      cell.Number = value.toDouble();
      // The file shows as many decimals as the grid does, while Number keeps the full value.
      cell.Decimals = DisplayDecimals(cell.Text);
      break;
    case VPxDate:
    case VPxDateTime:
      cell.Number = value.toDouble();
      // Workbooks hold no dates before their zero date: such a date goes as its text.
      if (!(FExcelExport && cell.Number < 0))
        cell.Kind = source->FieldVType(field) == VPxDate ? TSheetCellKind::Date : TSheetCellKind::DateTime;
      break;
    default: break;
  }
  return cell;
}

TGridSheet TQuarloCxExport::BuildSheet() const {
  TGridSheet sheet;
  const QList<int> columns = VisibleColumns(FView);
  TQuarloCxDataSource* source = FView->QuarloCxDataSource();
  const QFontMetrics metrics(FView->MainView()->font());
  // Column widths go to the sheet in characters, not pixels: 140 pixels at 7 pixels per digit give
  // 20. The lower bound of 1 prevents a division by zero.
  const int charWidth = qMax(1, metrics.horizontalAdvance(QLatin1Char('0')));
  for (int i = 0; i < columns.size(); ++i) {
    sheet.SetText(0, i, FView->ColumnCaption(columns[i]));
    sheet.ColumnWidths.insert(i, qMax(1.0, double(FView->ColumnWidth(columns[i])) / charWidth));
  }
  QList<int> selected;
  if (!SaveAll)
    for (const QModelIndex& index : FView->MainView()->selectionModel()->selectedRows()) selected << index.row();
  int row = 1;
  // Here r is the row in the model and row the next free sheet row below the captions. Only
  // written records advance row, so skipped ones leave no gaps.
  for (int r = 0; r < source->rowCount(); ++r) {
    if (FView->RowFiltered(r) || (!SaveAll && !selected.contains(r))) continue;
    for (int i = 0; i < columns.size(); ++i) sheet.Cell(row, i) = CellValue(r, columns[i]);
    ++row;
  }
  return sheet;
}

void TQuarloCxExport::DoExport() {
  // Must come before BuildSheet, which uses the view and its data source unchecked.
  if (!FView || !FView->QuarloCxDataSource()) throw EQuarloError::CreateStr(QStringLiteral("The grid has no view to export."));
  if (FFileName.isEmpty()) throw EQuarloError::CreateRes(31059);  // "The export has no file name."
  WriteGridSheet(BuildSheet(), FFileName, FormatOfType(FType), Separator);
}

// --- the table view's export operations ----------------------------------------------------------

namespace {

// Exports the grid's focused view if there is one, and AView only otherwise. The simple export
// returns true or raises; false can come only from the master-detail path.
bool RunExport(TQuarloCxTableView* AView, const QString& AFileName, TQuarloCxExportType AType, bool AExpand) {
  TQuarloCxGrid* grid = AView->ParentGrid();
  TQuarloCxTableView* view = grid->FocusedQuarloTableView() ? grid->FocusedQuarloTableView() : AView;
  TGridUpdateGuard updates(grid);
  // The editors are made per cell from the column's field, so an export changes none of them;
  // an open editor keeps its text.
  if (ShowsDetailLevels(grid)) {
    // AType is not passed on: the master-detail export takes its format from the extension of the
    // file name.
    TSpreadSheetExport spreadSheet(grid);
    return spreadSheet.ExportToExcel(AFileName);
  }
  TQuarloCxExport exporter(AFileName, AType, view, grid);
  exporter.SaveAll = true;
  exporter.Expand = AExpand;
  exporter.UseNativeFormat = true;
  exporter.Separator = FormatSettings().ListSeparator;
  exporter.DoExport();
  return true;
}

}  // namespace

bool TQuarloCxTableView::ExportViewToXLSX(const QString& AFileName, bool AExpand) { return RunExport(this, AFileName, gcxe_XLSX, AExpand); }
bool TQuarloCxTableView::ExportViewToXLS(const QString& AFileName, bool AExpand) { return RunExport(this, AFileName, gcxe_XLS, AExpand); }
bool TQuarloCxTableView::ExportViewToXML(const QString& AFileName, bool AExpand) { return RunExport(this, AFileName, gcxe_XML, AExpand); }
bool TQuarloCxTableView::ExportViewToHTML(const QString& AFileName, bool AExpand) { return RunExport(this, AFileName, gcxe_HTML, AExpand); }
bool TQuarloCxTableView::ExportViewToText(const QString& AFileName, bool AExpand) { return RunExport(this, AFileName, gcxe_Text, AExpand); }

bool TQuarloCxTableView::ExportView(const QString& AFileName, bool AExpand) {
  TQuarloCxExportType type;
  if (!ExportTypeOfFileName(AFileName, type)) return false;
  return RunExport(this, AFileName, type, AExpand);
}

void TQuarloCxTableView::ExecuteExportView(const QString& AFileSaveRegKey) {
  QStringList filters;
  AddExportFilters(filters);
  QString fileName;
  // A cancelled dialog ends the command without a message.
  if (!SaveFileDialog(filters, fileName, AFileSaveRegKey, false)) return;
  struct TProgressGuard {
    TProgressGuard() {
      if (GAction) {
        GAction->Start(quint16(2438), 1);
        GAction->SetActionTxtInc(ResStr(2438) + QStringLiteral("..."));
      }
    }
    ~TProgressGuard() {
      if (GAction) GAction->Stop();
    }
  };
  bool written = false;
  {
    // The inner block closes the progress display before the error or the question appears, and
    // the guard stops it also when the export raises.
    TProgressGuard progress;
    written = ExportView(fileName, true);
  }
  // A name whose extension names no format, or a master-detail workbook that could not be
  // saved, wrote nothing: that is said, and no file is offered to open.
  if (!written)
    throw EQuarloError::CreateResFmt(31291, EC_IOError, {QDir::toNativeSeparators(fileName)});  // "The grid was not exported to the file %s."
  if (AskMessage(ResStr(8848), ResStr(2438), MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) == mrYes)
    ShellOpen(fileName);
}

// --- the master-detail export ----------------------------------------------------------------------

TSpreadSheetExport::TSpreadSheetExport(TQuarloCxGrid* ACxGrid, TGridSheet* ASheet)
    : FCxGrid(ACxGrid), FGridExist(ACxGrid != nullptr), FSheet(ASheet ? ASheet : &FOwnSheet) {}

// A caption that is not empty marks its cell as a header. FillSheet finds the detail headers by
// this mark, so dropping it would lose the "-" markers.
void TSpreadSheetExport::WriteHeader(int ARow, TQuarloCxTableView* AView) {
  const QList<int> columns = VisibleColumns(AView);
  for (int i = 0; i < columns.size(); ++i) {
    const QString caption = AView->ColumnCaption(columns[i]);
    FSheet->SetText(ARow, i, caption, !caption.isEmpty());
  }
}

void TSpreadSheetExport::WriteRow(int ARow, TQuarloCxTableView* AView, int ARecordRow) {
  const QList<int> columns = VisibleColumns(AView);
  TQuarloCxDataSource* source = AView->QuarloCxDataSource();
  TGClass_Record* record = source->GetRecordHandle(ARecordRow);
  for (int i = 0; i < columns.size(); ++i)
    FSheet->SetText(ARow, i, source->GetDisplayText(record, source->FieldIndexOfColumn(columns[i])));
}

// Writes the master header once, then each unfiltered master row followed by its detail block, and
// adds the marker column last.
bool TSpreadSheetExport::FillSheet() {
  if (!FGridExist) return false;
  TQuarloCxTableView* master = FCxGrid->QuarloRootLevelView();
  if (!master || !master->QuarloCxDataSource()) return false;
  TQuarloCxDataSource* source = master->QuarloCxDataSource();
  TQuarloCxTableView* detail = nullptr;
  // Only the first detail level that is bound and not hidden is exported.
  for (TQuarloCxTableView* d : master->Details())
    if (d->QuarloCxDataSource() && !d->Widget()->isHidden()) {
      detail = d;
      break;
    }
  TGridUpdateGuard updates(FCxGrid);
  // The detail level is walked under each master row and returned to the focused one.
  struct TRestore {
    TQuarloCxTableView* Master;
    // Declared after the update guard, this runs before it on leaving, so the details return to
    // the focused master row while the grid's updates are still off.
    ~TRestore() { Master->SyncDetails(); }
  } restore{master};
  // The last sheet row used. If the first master has two detail rows, its header goes to row 0,
  // the master to 1, the detail header to 2, the details to 3 and 4, and the next master to 5.
  int r = -1;
  bool headerWritten = false;
  for (int row = 0; row < source->rowCount(); ++row) {
    if (master->RowFiltered(row)) continue;
    ++r;
    if (!headerWritten) {
      WriteHeader(r, master);
      headerWritten = true;
      ++r;
    }
    WriteRow(r, master, row);
    ++r;
    if (!detail) continue;
    // The master row must be set before filtering and counting, since it decides which records the
    // detail level holds.
    detail->QuarloCxDataSource()->SetMasterRecordIndex(row);
    detail->ApplyFilter();
    TQuarloCxDataSource* details = detail->QuarloCxDataSource();
    QList<int> rows;
    for (int d = 0; d < details->rowCount(); ++d)
      if (!detail->RowFiltered(d)) rows << d;
    // A master row without detail rows has no detail view: one empty row follows it.
    if (rows.isEmpty()) continue;
    WriteHeader(r, detail);
    for (int d : rows) {
      ++r;
      WriteRow(r, detail, d);
    }
  }
  // Shifts everything one column to the right, so the first visible column is at index 1 from here
  // on.
  FSheet->InsertColumn(0);
  // The marker column: "-" beside each master row above a detail header.
  for (int i = 1; i < FSheet->RowCount(); ++i) {
    const TSheetCell* cell = FSheet->CellAt(i, 1);
    if (cell && cell->Header) FSheet->SetText(i - 1, 0, QStringLiteral("-"));
  }
  FSheet->Cell(0, 0).Header = true;
  if (FSheet->CellAt(0, 1)) {
    // The merged cell shows the first caption (a merged range shows its first cell only).
    FSheet->SetText(0, 0, FSheet->CellAt(0, 1)->Text, true);
    FSheet->SetText(0, 1, QString(), true);
    FSheet->Merges << TSheetMerge{0, 0, 1};
  }
  FSheet->ColumnWidths.insert(0, 20);
  return true;
}

bool TSpreadSheetExport::ExportToExcel(const QString& AFileName) {
  if (AFileName.isEmpty()) return false;
  if (!FillSheet()) return false;
  // Stays in force when the extension names no known format.
  TSheetFormat format = TSheetFormat::XLSX;
  SheetFormatOfFileName(AFileName, format);
  // Only EQuarloError from the writing becomes false; errors raised while the sheet is filled
  // reach the caller.
  try {
    WriteGridSheet(*FSheet, AFileName, format, FormatSettings().ListSeparator);
  } catch (const EQuarloError&) {
    return false;
  }
  return true;
}
