#pragma once
// The report-table element (element kind 45): a report definition (TGClass_ReportParams with
// its TGClass_Report) turned, with the data of the objects of the enclosing frame, into a
// laid-out table. Generation runs in two stages: a grid report is filled column by column from
// a table through the measurement-data engine, then laid out into lines and cells, with the
// top and bottom footers of basic and statistic reports.

#include <QString>
#include <QStringList>
#include <memory>

#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/reportmodel/TG_GReport.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"
#include "graphics/reportmodel/TG_Report.h"

class TGClass_Table;
class TGClass_QuarloObject;

class TGClass_DrawReport : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawReport, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, ReportParams, TGClass_ReportParams, 2))
 public:
  static constexpr quint16 ClassID = 250;

  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  // The element name, else "Report".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 71; }
  QString GetObjName() override;
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  // The frame objects' problem first; then, with a database and a failed layout, 1191/1576
  // for too many pages or 2719 when no table was made.
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  bool LanguageChangedNeedsDATARefresh() override;
  // The investigation kind (table type) of the data source's measuring points.
  qint32 GetDataSourceType() override;
  // The investigation type of the data source: 9 samples, 8 filters, else 1.
  qint32 GetDataSourceInvType();
  bool DisableMFrameObjektListWork() override;
  bool IsMergeAllMFrameObjectsStatistic();
  void CreateElementPictures() override;
  // The layout: column widths, header and line heights, pages, the element's width and the
  // alignment offsets; CalcOK unless more than 1000 pages are needed (CalcError 4).
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw(TDeviceContext* CalcDC) override;
  void CalcDraw() override { CalcDrawCanvas(); }
  bool KeepInSectionBreakOff() override { return CalcOK; }
  // The element's width, no depth range; whether the table can be drawn.
  using TGClass_GraphicElementar::GetMinElWide;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  // The element's extent, shifted right by the horizontal alignment offset.
  void SetExtention() override;
  bool CanDrawReport() const { return CalcOK && FGraphicDrawReport; }
  // The table page drawn on the graphic's active page: that page, or the only page of a
  // one-page table when the layout continues it on every page; false when none.
  bool CheckDrawReport(qint32& DrawPage);
  // The y below the last line of the table page (YPos when the page maps to none).
  qint32 GetPagePictEnd(qint32 PageNumber);
  // The active page's part of the table: header band, line texts, grid lines and frame.
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  bool HasPict() override { return FGraphicDrawReport && FGraphicDrawReport->LineCount() > 0; }
  qint32 CALC_GetPageCount() override { return FFlexPages ? FFlexPages->PageCount : 1; }
  TFlexPages* CALC_GetFlexPages() override { return FFlexPages.get(); }
  TG_Quarlo* LEGEND_GetItems() override { return FLegendItems.get(); }
  void DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName, TStringList& List) override;
  void LoadSgnSymTabs(const QString& ChangeQUARDEF);

  // The report definition (ReportParams.Report); nullptr without one.
  TGClass_Report* Report() const { return ReportParams() ? ReportParams()->Report() : nullptr; }
  // Replaces every column by one column per macro, its text the macro.
  void DATA_DefineCols(const QStringList& Macros);

  // A grid report built from ATable for AObject (the caller owns it); nullptr without a table,
  // for an empty table without class data of its own, or without the measurement-data engine
  // or the scale parameters.
  TQuarloPtr<TGClass_GReport> BuildGReportFromTable(TGClass_QuarloObject* AObject, TGClass_Table* ATable,
                                                   quint8 ATranslateLanguage, const QStringList& AINVIDList);
  // Lays the grid report out into the element's table, with the footers of basic and
  // statistic reports; nothing without a grid report.
  void LayoutGReport(TGClass_GReport* AGReport);

  TGClass_GraphicDrawReport* GraphicDrawReport() const { return FGraphicDrawReport.get(); }
  TGClass_LegendItems* LegendItems() const { return FLegendItems.get(); }

  // run-time
  qint32 HorizontalAlignOffset = 0;
  qint32 VerticalAlignOffset = 0;

 protected:
  TGClass_DrawReport() = default;

  // One generation pass: the grid reports of the data routes laid out into the table.
  virtual void GenerationPass();
  // The grid report of the frame's objects (the table route of each object).
  virtual TQuarloPtr<TGClass_GReport> CollectFrameGReport();

 private:
  TQuarloPtr<TGClass_GraphicDrawReport> FGraphicDrawReport;
  std::unique_ptr<TFlexPages> FFlexPages;
  TQuarloPtr<TGClass_LegendItems> FLegendItems;
  bool FColWidthPrepared = false;
};
