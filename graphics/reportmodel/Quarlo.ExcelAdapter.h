#pragma once
// The bridge between the system's tables and a spreadsheet document (TExcelAdapter): an
// in-memory workbook of sheets whose cells carry a value, a value type, a number format
// and a horizontal alignment. A table is written into a sheet and a sheet read back into a
// table; the workbook is saved as an .xlsx file (through libxlsxwriter) or as delimited text
// (.csv, the active sheet), and read from .xlsx files by a reader of its own.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/DateTime.h"

class TGClass_Table;
class TStringList;

// Message numbers.
inline constexpr quint16 QX_SheetCaption = 8368;        // "Sheet%d"
inline constexpr quint16 QX_SpreadsheetNotWritten = 19940;  // "The spreadsheet file %s could not be written: %s"
inline constexpr quint16 QX_SpreadsheetUnreadable = 19941;  // "The spreadsheet file %s cannot be read: %s"

// The value types of a cell, numbered as the spreadsheet cell types are.
enum TSpreadSheetCellDataType : quint8 { cdtBlank = 0, cdtString = 3, cdtFloat = 4, cdtDateTime = 5 };
enum TSpreadSheetHorAlign : quint8 { ssahGeneral = 0, ssahLeft = 1, ssahCenter = 2, ssahRight = 3 };

// Whether a number format shows a date or time, and whether it shows a time only.
bool IsDateTimeFormatCode(const QString& Code);
bool IsTimeFormatCode(const QString& Code);

struct TSpreadSheetCell {
  TSpreadSheetCellDataType DataType = cdtBlank;
  QString Text;       // cdtString
  double Value = 0;   // cdtFloat, cdtDateTime (days since 30 December 1899)
  QString FormatCode;  // empty: general
  TSpreadSheetHorAlign HorAlign = ssahGeneral;

  bool IsEmpty() const { return DataType == cdtBlank; }
  bool IsDateTimeFormat() const { return IsDateTimeFormatCode(FormatCode); }
  bool IsTimeFormat() const { return IsTimeFormatCode(FormatCode); }
  void SetText(const QString& AText) { DataType = cdtString, Text = AText; }
  void SetFloat(double AValue) { DataType = cdtFloat, Value = AValue, Text.clear(); }
  void SetDateTime(TDateTime AValue) { DataType = cdtDateTime, Value = AValue, Text.clear(); }
  // The value as text: a string as it stands, a number in the shortest form with ".", a
  // date-time as the locale's date (and time when it has one).
  QString AsText() const;
};

// One sheet: cells by (row, column), counted from 0.
class TSpreadSheetSheet {
 public:
  static constexpr int MaxRows = 1048576;
  static constexpr int MaxColumns = 16384;

  QString Caption;
  int RowCount() const { return FRowCount; }
  int ColumnCount() const { return FColumnCount; }
  // nullptr when the cell does not exist.
  const TSpreadSheetCell* Cell(int ARow, int ACol) const;
  // Creates the cell when missing; a position outside the sheet's limits raises.
  TSpreadSheetCell& CreateCell(int ARow, int ACol);
  // A column exists once one of its cells does.
  bool ColumnExists(int ACol) const { return ACol >= 0 && ACol < FColumnCells.size() && FColumnCells[ACol] > 0; }
  qsizetype CellCount() const { return FCellCount; }
  // Column widths in characters (0: the default width).
  QList<double> ColumnWidths;
  // Every cell, row by row, each row from the left.
  template <class F>
  void ForEachCell(F&& f) const {
    for (size_t r = 0; r < FRows.size(); ++r)
      for (size_t i = 0; i < FRows[r].Cols.size(); ++i) f(int(r), FRows[r].Cols[i], FRows[r].Cells[i]);
  }

 private:
  // The cells of a row by ascending column.
  struct TRow {
    std::vector<int> Cols;
    std::vector<TSpreadSheetCell> Cells;
  };
  std::vector<TRow> FRows;
  qsizetype FCellCount = 0;
  QList<int> FColumnCells;
  int FRowCount = 0;
  int FColumnCount = 0;
};

class TExcelAdapter {
 public:
  // One sheet, active, called message 8368 with 1.
  TExcelAdapter();

  // Reads an .xlsx file (its sheets, shared strings, number formats, alignments and cells)
  // in place of the workbook; a damaged or unreadable file raises EQuarloError 19941 and
  // leaves the workbook as it was.
  void LoadFromFile(const QString& AFileName);
  void LoadFromBytes(const QByteArray& ABytes, const QString& AName = QString());
  // Writes the workbook: ".csv" the active sheet as delimited text, anything else as .xlsx
  // (a name ending ".xls" is written as ".xlsx", which is what can be written). The file is
  // written beside its place and renamed into it. Returns the name written; raises
  // EQuarloError 19940 when it could not be written.
  QString SaveToFile(const QString& AFileName);

  int SheetCount() const { return int(FSheets.size()); }
  TSpreadSheetSheet& Sheet(int AIndex) { return FSheets[AIndex]; }
  const TSpreadSheetSheet& Sheet(int AIndex) const { return FSheets[AIndex]; }
  int ActiveSheetIndex() const { return FActive; }
  TSpreadSheetSheet& ActiveSheet() { return FSheets[FActive]; }
  const TSpreadSheetSheet& ActiveSheet() const { return FSheets[FActive]; }

  // Appends sheets ("Sheet<n>") until AWorkSheetIndex exists, then makes it active.
  void SetActiveWorksheet(int AWorkSheetIndex);
  // The first 31 characters, each of / \ [ ] * ? : as a blank; a caption another sheet
  // already has is not taken.
  void SetActiveWorkSheetCaption(const QString& ACaption);
  // Every existing column of the active sheet as wide as its widest text.
  void ApplyBestFit();
  // Appends the table to the active sheet below what ConnectTable wrote before; a header
  // row (AHeaderType 1 name, 2 name with unit, 3 long name, 4 long name with unit, other
  // non-zero values the long name) only into an empty sheet.
  void ConnectTable(TGClass_Table* ATable, int AHeaderType, const QString& AUnitSystem);
  // Reads the sheet called ASheet (any case; else the active one) into the table's fields
  // "Col001" ... and records.
  void SheetToTable(const QString& ASheet, bool AFirstLineHeader, TGClass_Table* ATable);
  // The captions of all sheets, sorted without case and without duplicates; the last sheet
  // stays active.
  void GetSheets(TStringList& AList);
  // The first row from 0 whose text in AColumn equals AValue, up to the first empty text;
  // -1 when none.
  int FindStrValue(int AColumn, const QString& AValue) const;
  // The cell's text, trimmed; empty outside the sheet and for missing or empty cells.
  QString GetValue(int ARow, int ACol) const;

  // Opens the file that this adapter wrote last, with its program, when the name is that
  // file's, it ends ".xlsx" or ".csv" and the desktop knows a program for it. False (and
  // nothing opened) otherwise.
  bool CheckShowExcelFile(const QString& AFileName) const;
  QString LastWrittenFile() const { return FLastWritten; }

  qint32 FRowIndex = 0;  // the next row ConnectTable writes

 private:
  void WriteXlsx(const QString& AFileName) const;
  void WriteCsv(const QString& AFileName) const;

  QList<TSpreadSheetSheet> FSheets;
  int FActive = 0;
  QString FLastWritten;
};

// The alignment of a report alignment: 1 centre, 2 right, anything else left.
TSpreadSheetHorAlign SpreadsheetHorAlign(quint8 AAlign);

// The workbook reader (the one every load uses): the sheets of an .xlsx archive. Raises
// EQuarloError 19941 with a short reason for anything it cannot read.
QList<TSpreadSheetSheet> ReadXlsxWorkbook(const QByteArray& ABytes, const QString& AName);
