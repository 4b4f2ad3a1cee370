#pragma once
// The grid's exports: the focused table view of a grid into a workbook (XLSX, XLS), an XML
// file, an HTML page or a text file (TQuarloCxExport, chosen by the file name's extension),
// and a master-detail grid with its detail rows under each master row into a spreadsheet
// (TSpreadSheetExport). Every file is written beside its target and renamed into place.
#include <QString>
#include <QStringList>
#include <functional>

#include "gui/grid/QuarloGridSheet.h"

class TQuarloCxGrid;
class TQuarloCxTableView;

enum TQuarloCxExportType : quint8 { gcxe_XLS = 1, gcxe_HTML = 2, gcxe_XML = 3, gcxe_Text = 4, gcxe_XLSX = 8 };

class TQuarloCxExport {
 public:
  TQuarloCxExport(const QString& AFileName, TQuarloCxExportType AType, TQuarloCxTableView* AView, TQuarloCxGrid* AGrid);
  bool SaveAll = true;          // every record the view shows, not only the selected ones
  bool Expand = false;          // groups and details expanded
  bool UseNativeFormat = true;  // numbers and dates as values where the format holds them
  QChar Separator = u'\t';      // the text export's value separator
  bool ExcelExport() const { return FExcelExport; }
  // The value of one cell for the file: the display text, with numbers and dates as values;
  // for workbooks a date before the zero date is its text.
  TSheetCell CellValue(int ARow, int AColumn) const;
  // The header captions and the rows of the view's visible columns.
  TGridSheet BuildSheet() const;
  void DoExport();

 private:
  QString FFileName;
  TQuarloCxExportType FType;
  TQuarloCxTableView* FView;
  TQuarloCxGrid* FGrid;
  bool FExcelExport;
};

// The file-dialog filters of the exports, in their order.
void AddExportFilters(QStringList& AFilters);
// The export type by the file name's extension, without case; false for any other.
bool ExportTypeOfFileName(const QString& AFileName, TQuarloCxExportType& AType);

// The master-detail export.
class ISpreadSheetExport {
 public:
  virtual ~ISpreadSheetExport() = default;
  virtual bool ExportToExcel(const QString& AFileName) = 0;
};

class TSpreadSheetExport : public ISpreadSheetExport {
 public:
  // ASheet: a sheet to fill (not owned); nullptr: the exporter makes its own.
  explicit TSpreadSheetExport(TQuarloCxGrid* ACxGrid, TGridSheet* ASheet = nullptr);
  // False for an empty file name, a grid without a bound first level, and a save that
  // failed (the error is not shown); the format follows the extension (XLSX otherwise).
  bool ExportToExcel(const QString& AFileName) override;
  // Fills the sheet; false when there is nothing to export from.
  bool FillSheet();
  TGridSheet& Sheet() { return *FSheet; }

 private:
  void WriteRow(int ARow, TQuarloCxTableView* AView, int ARecordRow);
  void WriteHeader(int ARow, TQuarloCxTableView* AView);
  TQuarloCxGrid* FCxGrid;
  bool FGridExist;
  TGridSheet FOwnSheet;
  TGridSheet* FSheet;
};
