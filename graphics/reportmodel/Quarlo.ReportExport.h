#pragma once
// The export of a laid-out report table: into a sheet of a spreadsheet (one table line per
// sheet row, numbers and dates typed by their column) and as delimited text lines. The
// report-table element hands in its table and its report's columns.

#include <QChar>

class TExcelAdapter;
class TGClass_GraphicDrawReport;
class TGClass_ReportCols;
class TStringList;

// The export title of each column: its name; else its final heading (the plain text of a
// rich-text heading); else its text macro without "$". Empty titles are left out.
void ExportColumnTitles(const TGClass_ReportCols* Cols, TStringList& List);
// The row after the last one written; the start row when there is no table.
qint32 ExportReportToSpreadsheet(const TGClass_GraphicDrawReport* Table, const TGClass_ReportCols* Cols,
                                 TExcelAdapter& Adapter, qint32 SheetIndex, qint32 StartRow);
// The titles into row 0 when StartRow is 0, then every line; the row after the last one, -1
// without a table.
qint32 WriteReportTableToSheet(const TGClass_GraphicDrawReport* Table, qint32 SheetIndex, qint32 StartRow,
                               TExcelAdapter& Adapter, const TStringList& Titles);
// A title line (the non-empty titles joined by the delimiter), then the table's lines.
void ExportReportSeparated(const TGClass_GraphicDrawReport* Table, const TGClass_ReportCols* Cols, TStringList& List,
                           QChar Delimiter);
