#pragma once
// The laid-out report table: the line-major form of a report that the report-table element
// pages, draws and exports. Made from a grid report, it keeps one column default per report
// column (a copy of its parameters and font with the run-time width and hidden flag), the
// header settings and the footer lines; it measures lines and the header on a calculation
// device and hands its content out as delimited lines or as table records.

#include <QString>

#include "base/Ext_math.h"
#include "graphics/reportmodel/TG_GReport.h"
#include "graphics/reportmodel/TG_ReportFooter.h"
#include "graphics/reportmodel/TG_ReportLabor.h"

class TGClass_DrawText;
class TGClass_Table;
class TStringList;
class TWO_System;
class TDeviceContext;

class TGClass_GReportColumnDefault : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReportColumnDefault, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, ColParams, TGClass_ReportColParams),
                    (Child, 2, Font, TGClass_Font))
 protected:
  TGClass_GReportColumnDefault() = default;
};

class TGClass_GReportColumnDefaults : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReportColumnDefaults, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GReportColumnDefault))
 public:
  TGClass_GReportColumnDefault* Default(int Index) const { return ItemAs<TGClass_GReportColumnDefault>(this, Index); }
  TGClass_GReportColumnDefault* AddDefault() { return AddItemOf<TGClass_GReportColumnDefault>(this); }
  // Every default's layout width becomes its stored width.
  void PrepareColumnWidthDynamic();

 protected:
  TGClass_GReportColumnDefaults() = default;
};

class TGClass_GReportLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReportLine, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Cells, TGClass_GReportCells))
 public:
  void AssignRuntime(TG_Quarlo* Source) override;
  int CellCount() const { return Cells() ? Cells()->Count() : 0; }
  TGClass_GReportCell* Cell(int Index) const { return Cells() ? Cells()->Cell(Index) : nullptr; }
  bool IsDataLine() const { return !IsDynCaption && !InsertedDynCaption && !IsNewPageLine && !IsFooterLine; }

  // run-time
  qint32 GraphicLineHeight = 0;
  qint32 GraphicLineWidth = 0;
  bool IsNewPageLine = false;
  bool IsRepeatDynCaption = false;
  bool IsDynCaption = false;
  bool InsertedDynCaption = false;
  bool IsFooterLine = false;

 protected:
  TGClass_GReportLine() = default;
};

class TGClass_GReportLines : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReportLines, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GReportLine))
 public:
  TGClass_GReportLine* Line(int Index) const { return ItemAs<TGClass_GReportLine>(this, Index); }
  TGClass_GReportLine* AddLine() { return AddItemOf<TGClass_GReportLine>(this); }
  // A page break: one line with one rpct_NewPage cell.
  void AddNewPageCommand();

 protected:
  TGClass_GReportLines() = default;
};

class TGClass_GraphicDrawReport : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicDrawReport, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, ColumnDefaults, TGClass_GReportColumnDefaults),
                    (Child, 2, Lines, TGClass_GReportLines),
                    (Child, 3, Header, TGClass_GReportHeader))
 public:
  int LineCount() const { return Lines() ? Lines()->Count() : 0; }
  TGClass_GReportLine* Line(int Index) const { return Lines() ? Lines()->Line(Index) : nullptr; }
  TGClass_GReportColumnDefault* GetColumnDefault(int Column) const;
  void RefreshColumnDefaults(TGClass_ReportCols* ReportCols);
  void RefreshHeader(TGClass_GReportHeader* ReportHeader);
  void GenerateFromGReport(TGClass_GReport* GReport, TGClass_ReportCols* ReportCols, TGClass_GReportHeader* ReportHeader);
  // The cell design's width when set, else the column default's layout width, else 400.
  qint32 GetCellWide(int AColumnIndex, const TGClass_GReportCell* ACell) const;
  quint8 GetCellFormat(int AColumnIndex) const;
  TGClass_GReportCell* GetCell(int ACol, int ARow) const;
  QString GetCellText(int ACol, int ARow) const;
  // Height and width of the line for the calculation device; Margin: left, top, right and
  // bottom cell margins in world units.
  TGClass_GReportLine* CalculateSizeOfLine(int LineIndex, TGClass_DrawText* ACalcText, const TWO_System& World,
                                           TDeviceContext& CalcDC, const TIntRect& Margin);
  void CalculateHeaderHeight(TGClass_DrawText* ACalcText, const TWO_System& World, TDeviceContext& CalcDC,
                             const TIntRect& Margin);
  void AddFooter(TGClass_ReportFooter* ReportFooter, TGClass_ReportCols* ReportCols, bool AsFooter);
  void RemoveInsertedDynCaptions();
  void AddLines(TGClass_GReportLines* NewLines);
  // "$%ROWNUMBER$" (any case) in the cells of the data lines as 1, 2, 3 ...
  void ParseRowCountMacro();
  void GetContentSeparated(TStringList& List, QChar Delimiter, bool RemoveLineFeeds) const;
  void GetContentTable(TGClass_Table* ATable) const;

  // run-time
  qint32 HeaderHeight1 = 0;
  qint32 HeaderHeight2 = 0;

 private:
  void AddFooterLines(TGClass_ReportFooter* ReportFooter, TGClass_ReportCols* ReportCols, bool AsFooter, int S, int E);

 protected:
  TGClass_GraphicDrawReport() = default;
};
