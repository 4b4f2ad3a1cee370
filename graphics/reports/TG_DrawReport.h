#pragma once
// The report-table element (element kind 45): a report definition (TGClass_ReportParams with
// its TGClass_Report) turned, with the data of the objects of the enclosing frame, into a
// laid-out table. Generation runs in two stages: a grid report is filled column by column from
// a table through the measurement-data engine, then laid out into lines and cells, with the
// top and bottom footers of basic and statistic reports.

#include <QString>
#include <QStringList>
#include <memory>

#include "graphics/elements/Quarlo.MacroParameterSource.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicServices.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/reportmodel/TG_GReport.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "tables/TG_Record.h"

class TExcelAdapter;
class TGClass_GrainMain;
class TGClass_DrawRectangle;
class TGClass_DrawText;
class TGClass_GraphicPage;
class TGClass_Table;
class TGClass_QuarloObject;
class TLTO_CalculatedLocTypeVars;

// One line of a table page as it is drawn: its index in the table, its box, and the boxes of
// its cells (cells of empty columns left out), in world units with the alignment offsets.
struct TReportCellBox {
  qint32 Cell = 0;
  TIntRect Box{};
};
struct TReportLineBox {
  qint32 Line = 0;
  TIntRect Box{};
  QList<TReportCellBox> Cells;
};

// One field of an AGS data row: the text in double quotes, each quote doubled. A text the
// definition already wrote as quoted fields (one, or several joined by ",") stays as it is.
QString AGSQuotedField(const QString& AText);
// The AGS rows of one table line: its cells as quoted fields joined by ","; a carriage
// return in a cell ends the row there and the rest of the cell opens the next row; leading
// empty cells add no field; pieces are trimmed, line feeds inside a piece become blanks,
// rows without fields are dropped.
void AGSLineRows(const QStringList& ACellTexts, TStringList& AList);

// The identifiers of an object-identifier query grouped by location, in their order: an
// identifier counts with at least 6 characters (its project key) and a nonzero number in its
// characters 7 to 10; a group runs while the first 10 characters stay the same.
QList<QStringList> GroupIdentifiersByLocation(const QStringList& AIdentifiers);

class TGClass_DrawReport : public TGClass_GraphicElementar,
                           public IQuarloReportResults,
                           public IQuarloMesProgramParameters,
                           public IQuarloMacroParameterSource {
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
  // An edited setting: one under a cell design, the year statistic, a grain-size
  // configuration, a lab text or a footer line generates the table again; any other (or
  // none) refreshes the table's column defaults and header before the element's own step.
  void PropertyChangeRedraw(TG_Quarlo* Sender) override;
  void PropertyChangeCalcDraw(TDeviceContext* CalcDC, TG_Quarlo* Sender) override;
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
  void LoadSgnSymTabs(const QString& ChangeQUARDEF) override;

  // The lines of a table page (counted from 1, as CheckDrawReport maps it) with the boxes of
  // their cells, as drawing, hit test and portal link areas all use them.
  QList<TReportLineBox> PageCellBoxes(qint32 MappedPage) const;
  // The table line under the mouse for a basic report on a layer table: RightIParam the line
  // index + 1, RightRect its box, RightDParam the data source descriptor.
  void GetRightInfo(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, TQL_RightInfo& RightInfo) override;

  // --- exports
  // The data source the AGS exports read and extend.
  virtual QString AGS_GetDataSource() const;
  virtual void AGS_SetDataSource(const QString& ADataSource);
  // Appends the AGS lines: while ColumnCount is 0 the heading block of the first column's
  // title (its pieces at carriage returns; ColumnCount the item count of the second piece),
  // then one quoted row per table line (AGSLineRows). Nothing without a laid-out table.
  virtual void IntExportToAGS(TStringList& List, qint32& ColumnCount);
  bool CanExportToExcel() override { return CalcOK && HasPict(); }
  // The table into the sheet from StartRow on (titles in row 0 when StartRow is 0); the row
  // after the last one written, StartRow when nothing can be exported.
  qint32 ExportToSpreadsheet(TExcelAdapter& Adapter, qint32 SheetIndex, qint32 StartRow);

  // --- portal, legend, macros, quick view
  // One link area per linked cell of the active page, at the cell's drawn box: the request
  // (its values encoded where the link was expanded) and the cell text as hint.
  void PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* LinkMapItems) override;
  // Every line's cell texts joined by the list separator, lines joined by line breaks.
  QString PORTAL_RenderText() override;
  // Basic reports: one entry per titled column (empty columns only with ShowAlways).
  void LEGEND_FinalCalculation() override;
  using TGClass_GraphicElementar::INFO_AddMacroParameters;
  // A list comparison: variable 40 its list group, 41 its list name, each when not yet set.
  void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) override;
  // --- editing: message 2715 as hint; the data sources of a basic report (automatic, the
  // piezometers ABRT0001 to ABRT0009 of an object type with a table of type 6, the
  // object-manager query); the row-number macro for column texts, the cell-text macro for
  // conditional cell designs and condition links, the grain-size macro groups for the summary
  // line, the data source's fields and the selectors' object-type tables, and for a lab report
  // the comparison lists (its line texts: the investigation type only).
  QString TabList_GetInfoHint(qint32 PropID) override;
  void TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 PropID, TStrings& List) override;
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;
  // The fields of the data source's table: the data-sequence summary, a data sequence, a
  // dynamic measurement table or an object table (bit 0 added to AAddTableOptions), followed
  // by the general data when AAddStammOverMes is set (with the table descriptors prefixed
  // when AAppendStammTabDesc is set). Nothing without object type definitions.
  void AddFinalDescParameters(TGClass_QuarloTree* ATree, quint32 AAddTableOptions, bool AAddStammOverMes,
                              bool AAppendStammTabDesc);
  bool QView_HasQVSelectors(TG_Quarlo* List) override;
  bool QView_SelectorParamChange(const QString& SelectorName, const QString& SelectorParam) override;
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config) override;
  bool QView_PrepareConfigClass(TG_Quarlo* Config) override;
  void QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) override;

  // The report definition (ReportParams.Report); nullptr without one.
  TGClass_Report* Report() const { return ReportParams() ? ReportParams()->Report() : nullptr; }
  // Replaces every column by one column per macro, its text the macro.
  void DATA_DefineCols(const QStringList& Macros);

  // --- IQuarloMesProgramParameters: the automatic parameters of the report's statistic,
  // lab report and list comparison. With a program name the fields of that measurement
  // program of the data type in the system's measurement description; without one the
  // parameters of the data type in the element's measurement description (AWithKeys: also
  // the sample name, date and time where the type uses them). Empty without a data type.
  void GetMesProgramParameterNames(const QString& ADatType, const QString& AMesProgName, QStringList& AList,
                                   bool AWithKeys) override;

  // --- IQuarloReportResults: the data source and the columns (DATA_DefineCols) of the
  // definition; the laid-out table's lines as field texts in column order, a cell's carriage
  // return ending its row there and the rest of the cell opening the next one (rows without
  // fields left out); the lines into a table, field by field. Nothing without a table. The
  // column captions are the export titles of the definition's columns.
  void Report_SetDataSource(const QString& ADataSourceDesc) override { AGS_SetDataSource(ADataSourceDesc); }
  void Report_DefineCols(const QStringList& AMacros) override { DATA_DefineCols(AMacros); }
  QList<QStringList> Report_GetContentRows() override;
  QStringList Report_GetColumnCaptions() override;
  void Report_GetContentTable(TGClass_Table* ATable) override;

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

  // The element lies in a multi-object frame.
  virtual bool InMultiObjectFrame() const { return INFO_IsPartOfMFrame(); }
  // One generation pass: the grid reports of the data routes laid out into the table.
  virtual void GenerationPass();
  // The grid report of the frame's objects: each object (only the one at MFrameObjIndex when
  // set) with its measuring points ("->INVREP": the object's own INVID when it has none) or
  // the location groups of the object-identifier query; a page break between objects with
  // rows when PageBreakOnNewObject is set.
  virtual TQuarloPtr<TGClass_GReport> CollectFrameGReport();
  // The grid report of one object: the table route for table reports, else the measurement
  // route (basic reports over the summary table, list comparisons, statistics).
  virtual TQuarloPtr<TGClass_GReport> BuildObjectGReport(TGClass_QuarloObject* AObject, const QStringList& AINVIDList);
  TQuarloPtr<TGClass_GReport> BuildTableRouteGReport(TGClass_QuarloObject* AObject, const QStringList& AINVIDList);
  TQuarloPtr<TGClass_GReport> BuildMeasurementGReport(TGClass_QuarloObject* AObject, const QStringList& AINVIDList);
  // The texts of field 0 of the object-identifier query's result for the frame object;
  // empty when the data source has no such query.
  virtual QStringList FrameObjectIdentifiers(qint32 AObjectType, const QString& AINVID);
  // The loaded result of a frame query for one object (DATA_FrameQueryResultNeeded).
  virtual TG_Quarlo* FrameQueryResult(TG_Quarlo* AQuery, qint32 AObjectType, const QString& AINVID,
                                      const TStringList* AOptionalFields, bool ADistinct);
  // The query of the data source among the frame queries: "-> " + name names it, "->UTQREP"
  // is the object-manager query; nullptr for other data sources or without such a query.
  TG_Quarlo* ReportSourceQuery();
  // The frame query's result for an object (type and INVID) read into AResult with the data
  // source's pre-selection and table selection and AOptions; false without a result.
  virtual bool ReadFrameQueryResult(TG_Quarlo* AQuery, qint32 AObjectType, const QString& AINVID,
                                    const TStringList* AOptionalFields, bool ADistinct,
                                    TSVO_InterpretationTypes AOptions, TGClass_Table& AResult);
  // The query report over all frame objects: one query result, for the element's data object.
  TQuarloPtr<TGClass_GReport> BuildQueryGReport();
  // The merged statistics of a multi-object frame: over the summary rows of every frame
  // object, or over their tables (or the query's result for all of them).
  TQuarloPtr<TGClass_GReport> BuildMergedMeasurementStatistic();
  TQuarloPtr<TGClass_GReport> BuildMergedTableStatistic();
  // The year statistic of the first frame object's measuring points, or of all frame objects.
  TQuarloPtr<TGClass_GraphicDrawReport> BuildYearStatisticOfObject(const QStringList& AINVIDList);
  TQuarloPtr<TGClass_GraphicDrawReport> BuildYearStatisticOfFrame();
  // The grain-size table of the measuring points (possibly without lines).
  TQuarloPtr<TGClass_GraphicDrawReport> BuildGrainReport(const QStringList& AINVIDList, qint32 ACalcReportType,
                                                         qint32 AGrainResultIndex);
  // The grain analysis of a measuring point (the engine's, from the loaded "G78" records).
  virtual TQuarloPtr<TGClass_GrainMain> GrainAnalysis(const QString& AINVID, qint32 AGrainResultIndex);
  // The data table of a statistic on a table data source for AObject: the data-sequence table
  // or the object's table, else a new empty table of that structure held in AOwned.
  TGClass_Table* StatisticDataTable(TGClass_QuarloObject* AObject, TQuarloPtr<TGClass_Table>& AOwned);
  // The measurement and query route for an object given by type and INVID.
  TQuarloPtr<TGClass_GReport> BuildQueryRouteGReport(TGClass_QuarloObject* AObject, qint32 AObjectType,
                                                     const QString& AINVID, const QStringList& AINVIDList);
  // The cells of object-document picture columns keep their document name only when the
  // cell's object has a document of that name (the cache reads an object's documents once).
  void CheckDocumentCells();
  // Whether the object (project, INVID) has a document named AName in the graphic's document
  // cache, its documents read from the database when the cache does not hold them yet.
  virtual bool ObjectHasDocument(const QString& APrjID, const QString& AINVID, const QString& AName);
  // The object's grid reports appended to ACombined (AppendGReport).
  void CollectObjectReports(TGClass_QuarloObject* AObject, qint32 AObjectType, const QString& AINVID,
                            QStringList& AINVIDList, TQuarloPtr<TGClass_GReport>& ACombined);
  // AGrid becomes ACombined, or its lines are appended (after a page break when asked).
  void AppendGReport(TQuarloPtr<TGClass_GReport>& ACombined, TQuarloPtr<TGClass_GReport> AGrid);

 private:
  // Drawing of one cell: the design's background (narrowed by a device pixel), the text at
  // the anchor of its alignment, a bar code (or its text when it cannot be encoded).
  void DrawCellBackground(TDeviceContext* DrawDC, TG_Quarlo* Block, const TWO_System& World,
                          const TQL_DrawOptions& DrawOpt, TGClass_DrawRectangle& Rectangle,
                          const TGClass_GReportCell& Cell, const TIntRect& Box);
  void DrawCellText(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt, TGClass_DrawText& Text, const TGClass_GReportCell& Cell,
                    int Column, const TIntRect& Box, qint32 LineHeight, const TIntRect& Margin);
  void DrawAlignedText(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                       const TQL_DrawOptions& DrawOpt, TGClass_DrawText& Text, const TGClass_GReportCell& Cell,
                       int Column, const TIntRect& Box, qint32 LineHeight, const TIntRect& Margin,
                       const QString& AText);
  void DrawPictureCell(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                       const TQL_DrawOptions& DrawOpt, TGClass_DrawText& Text, const TGClass_GReportCell& Cell,
                       int Column, const TIntRect& Box, const TIntRect& Margin);

  TQuarloPtr<TGClass_GraphicDrawReport> FGraphicDrawReport;
  // Whether the edited object needs a new table (RegeneratesTable), else the table's copy of
  // the definition's columns and header is refreshed (RefreshTableSettings).
  static bool RegeneratesTable(TG_Quarlo* Sender);
  void RefreshTableSettings();
  std::unique_ptr<TFlexPages> FFlexPages;
  TQuarloPtr<TGClass_LegendItems> FLegendItems;
  bool FColWidthPrepared = false;
  // The type and INVID of the frame object whose reports are being collected.
  qint32 FActObjectType = 0;
  QString FActObjectINVID;
};
