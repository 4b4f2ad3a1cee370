#pragma once
// The grid report: the intermediate result of every report generation, filled column by
// column (grid column i belongs to report column i, one cell per output line), then cleaned:
// empty and repeated lines removed, repeated entries blanked so that runs look merged, row
// lines taken over from another column, and columns to be hidden flagged.

#include <QString>

#include "graphics/reportmodel/TG_ReportCells.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_GReportColumn : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReportColumn, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Cells, TGClass_GReportCells))
 protected:
  TGClass_GReportColumn() = default;
};

class TGClass_GReportColumns : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReportColumns, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GReportColumn))
 public:
  TGClass_GReportColumn* Column(int Index) const { return ItemAs<TGClass_GReportColumn>(this, Index); }
  TGClass_GReportColumn* AddColumn() { return AddItemOf<TGClass_GReportColumn>(this); }
  // Frees cell ALine of every column; a column without that line raises the index error.
  void DeleteLine(int ALine);

 protected:
  TGClass_GReportColumns() = default;
};

class TGClass_GReport : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReport, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Columns, TGClass_GReportColumns))
 public:
  int ColumnCount() const { return Columns() ? Columns()->Count() : 0; }
  TGClass_GReportCells* ColumnCells(int ACol) const;
  // The cells of the first column; 0 without columns.
  qint32 LineCount() const;
  TGClass_GReportCell* GetCell(int ACol, int ARow) const;
  QString GetCellText(int ACol, int ARow) const;
  // Every column has the same number of cells (true without columns).
  bool IsSimpleGrid() const;
  void DeleteEmptyLines(const TGClass_ReportCols* ReportCols, int CheckEmptyBegCol);
  void CheckRemoveLines(const TGClass_ReportCols* AReportCols, bool ARemoveDuplicateLines, bool ARemoveEmptyLines,
                        int AEmptyCheckCol, bool ARemoveLinesDistinct);
  void CheckRemoveColumns(TGClass_ReportCols* ReportCols);
  void AddReport(TGClass_GReport* AReport);
  // A page-break line: rpct_NewPage in column 0, rpct_Null in the others.
  void AddNewPage();

  // The key of a line: the texts of its visible columns joined without a separator (so
  // "a"+"bc" and "ab"+"c" are one key).
  QString LineKey(const TGClass_ReportCols* ReportCols, int ALine) const;
  bool IsEmptyLine(const TGClass_ReportCols* ReportCols, int ALine, int ABegCol) const;

 protected:
  TGClass_GReport() = default;
};
