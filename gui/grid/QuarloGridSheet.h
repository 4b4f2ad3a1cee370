#pragma once
// A sheet of cells as the grid's exports write it, and the writers of its five file
// formats: XLSX (libxlsxwriter), XLS (a small writer of this system: the compound file and
// the workbook records a sheet needs), XML, HTML and text. Every file goes through the
// checked file writer: a failure leaves no half-written file and an existing file as it was.
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QMap>
#include <QString>

enum class TSheetCellKind : quint8 { Empty, Text, Number, Date, DateTime };

struct TSheetCell {
  TSheetCellKind Kind = TSheetCellKind::Empty;
  QString Text;       // the display text (every kind has one; the text formats write it)
  double Number = 0;  // Number, Date, DateTime: the value (dates as day numbers from 30.12.1899)
  int Decimals = -1;  // Number: the decimals of its display format (-1: general)
  bool Header = false;  // the header style: background grey (192, 192, 192), thin borders
  bool IsEmpty() const { return Kind == TSheetCellKind::Empty; }
};

struct TSheetMerge {
  int Row = 0;
  int FirstColumn = 0;
  int LastColumn = 0;
};

class TGridSheet {
 public:
  // The cell, made (with the rows and cells before it) when missing.
  TSheetCell& Cell(int ARow, int AColumn);
  // nullptr when the sheet has no such cell.
  const TSheetCell* CellAt(int ARow, int AColumn) const;
  void SetText(int ARow, int AColumn, const QString& AText, bool AHeader = false);
  int RowCount() const { return int(FRows.size()); }
  int ColumnCount() const;
  int CellCount(int ARow) const { return ARow >= 0 && ARow < RowCount() ? int(FRows[ARow].size()) : 0; }
  // Moves every cell, width and merge from AColumn on one column to the right.
  void InsertColumn(int AColumn);
  QMap<int, double> ColumnWidths;  // in characters
  QList<TSheetMerge> Merges;

 private:
  QList<QList<TSheetCell>> FRows;
};

enum class TSheetFormat : quint8 { XLSX, XLS, XML, HTML, Text };

// The bytes of the formats written in memory.
QByteArray SheetToXLS(const TGridSheet& ASheet);
QByteArray SheetToXML(const TGridSheet& ASheet);
QByteArray SheetToHTML(const TGridSheet& ASheet, const QString& ATitle);
QByteArray SheetToText(const TGridSheet& ASheet, QChar ASeparator);
// Writes the sheet to the file in the format; raises EQuarloError on failure.
void WriteGridSheet(const TGridSheet& ASheet, const QString& AFileName, TSheetFormat AFormat, QChar ASeparator = u'\t');
