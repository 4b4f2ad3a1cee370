#pragma once
// The report definition: where a report's rows come from (the data source with its route,
// pre-selection, post-selection and line removal), which kind of report it is, its columns,
// header, footers and layout, and the settings of each calculated kind. It answers questions
// about its own kind, collects the names a query must deliver and prepares the run-time
// column widths; it computes nothing from data. The report parameters hold one definition
// for the report-table element.

#include <QString>
#include <QStringList>

#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "graphics/reportmodel/TG_ReportFooter.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objecttypes/TG_Selectors.h"

class TStringList;
class TGClass_Report;
class TGClass_QuarloObject;

enum TGrfReportType : quint8 { grfrp_basic = 0, grfrp_calculated = 1 };
enum TGrfCalcReportType : quint8 {
  grfcrp_unknown = 0,
  grfcrp_ListCompare,
  grfcrp_Statistic,
  grfcrp_YearStatistic,
  grfcrp_Labor,
  grfcrp_Plausi,
  grfcrp_GrainF,
  grfcrp_GrainA,
  grfcrp_GrainMain,
  grfcrp_GrainFPre,
};
enum TSampleQXConnect : quint8 { sgdc_all = 0, sgdc_top = 1 };

// The message naming each calculated kind, in list order.
quint16 CalcReportTypeMessage(TGrfCalcReportType AType);

// The tree node "Line options" of a data source; never stored.
class TGClass_ReportLineOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportLineOptions, TG_Quarlo)
 public:
  void InitHelp() override;
  QString GetUserClassName() override { return ResStr(4602); }
  qint32 GetImageIndex() override { return 206; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_ReportLineOptions() = default;
};

class TGClass_ReportDataSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportDataSource, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Plain(String), 1, DataSource),
                        (String, 2, INVArtenField),
                        (String, 3, INVArten),
                        (Bool, 4, INVArtenExcl),
                        (Bool, 5, RemoveEmptyLines),
                        (Byte, 6, EmptyCheckCol),
                        (Child, 7, PreSelection, TGClass_PreSelection),
                        (Child, 8, TableSelection, TGClass_TableSelection),
                        (Bool, 9, UseDistinctInQuery, true),
                        (Bool, 10, RemoveDuplicateLines),
                        (Bool, 11, RemoveEmptyMeasurementLines),
                        (String, 12, ObjectIDQuery),
                        (Bool, 13, UseSequenceObjectIDs),
                        (Word16, 14, MFrameObjIndex),
                        (Enum, 15, SampleQXConnect, TSampleQXConnect, sgdc_all),
                        (Bool, 16, PageBreakOnNewObject),
                        (Bool, 17, InterpretSymbolValues, true),
                        (String, 18, AdditionalSortField),
                        (Bool, 19, AdditionalSortFieldSortUp, true),
                        (Bool, 20, RemoveLinesDistinct))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // A report whose columns all removed repeated entries removes duplicate rows instead.
  void AfterInitClass() override;
  QString GetUserClassName() override { return ResStr(3141); }
  qint32 GetImageIndex() override { return 25; }
  quint16 GetClassChangeMsg() override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  // What the definition tree shows below this object, in order.
  QList<TG_Quarlo*> TreeChildren() const;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  // The text as stored.
  QString FullDataSource() const { return GetPVString(1); }
  // "->SMPREP" for a stored "->SMPREP:" and a ground-description type, else as stored.
  QString DataSource() const;
  void SetDataSource(const QString& Value) { SetPVString(1, Value); }
  bool HasMessReportDesc() const;
  bool HasQueryReportDesc() const;
  // The owning report is a statistic by its calculated kind (the family is not asked).
  bool IsReportStatistic() const;
  bool IsReportBaseAndQueryStatistic() const;
  bool IsReportYearStatistic() const;
  bool CanUseObjectIDQuery() const;
  void CheckRefreshStatisticNodes();
  void GetUsedDatTypes(QStringList& List) const;
  void GetSummarySelectorList(TStringList& List) const;
  TGClass_Report* OwningReport() const;

  // run-time
  TQuarloPtr<TGClass_ReportLineOptions> ReportLineOptions;
  bool NewPropertyRemoveDuplicateLines = false;

 protected:
  TGClass_ReportDataSource() = default;
};

class TGClass_ReportLayout : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportLayout, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, TopMargin, 20),
                    (Word16, 2, BottomMargin, 20),
                    (Word16, 3, LeftMargin, 20),
                    (Word16, 4, RightMargin, 20),
                    (Child, 5, Boundaries, TGClass_Line, 1),
                    (Child, 6, HorLines, TGClass_Line, 2),
                    (Child, 7, VerLines, TGClass_Line, 3),
                    (Bool, 8, SinglePageContinue),
                    (Child, 9, BackGround, TGClass_GraphicSign))
 public:
  QString GetUserClassName() override { return ResStr(3167); }
  qint32 GetImageIndex() override { return 27; }
  quint16 GetClassChangeMsg() override { return 202; }
  void TreeViewUI_CreateChildNodes() override;
  // What the definition tree shows below this object, in order.
  QList<TG_Quarlo*> TreeChildren() const;
  // A given library name becomes the background's; then that sign library is loaded.
  void LoadSgnSymTabs(const QString& ChangeQUARDEF);

 protected:
  TGClass_ReportLayout() = default;
};

class TGClass_Report : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Report, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Enum, 1, ReportType, TGrfReportType, grfrp_basic),
                        (Child, 2, ReportCols, TGClass_ReportCols),
                        (Child, 3, ReportLayout, TGClass_ReportLayout),
                        (Child, 4, ReportDataSource, TGClass_ReportDataSource),
                        (Enum, 5, CalcReportType, TGrfCalcReportType, grfcrp_unknown),
                        (Child, 6, ListComparison, TGClass_ListComparison),
                        (Child, 7, ReportStat, TGClass_ReportStat),
                        (Child, 8, ReportYearStat, TGClass_ReportYearStat),
                        (String, 9, PluginName),
                        (Child, 10, ReportHeader, TGClass_GReportHeader),
                        (Child, 11, ReportLabor, TGClass_ReportLabor),
                        (Child, 12, PlausiCalculator, TGClass_PlausiCalculator),
                        (Child, 13, ReportGrainConfigA, TGClass_ReportGrainConfigA),
                        (Child, 14, ReportGrainConfigF, TGClass_ReportGrainConfigF),
                        (Child, 15, ReportGrainConfigMain, TGClass_ReportGrainConfigMain),
                        (Child, 16, ReportBottomFooter, TGClass_ReportFooter),
                        (Child, 17, ReportTopFooter, TGClass_ReportFooter),
                        (Child, 18, ReportGrainConfigFPre, TGClass_ReportGrainConfigF),
                        (Child, 19, ReportColsDef, TGClass_ReportColsDef))
 public:
  static constexpr quint16 ClassID = 249;
  // Declares 1 to 19; a report stored before headers existed, and every grain-size report,
  // draws no column header.
  void InitProperties() override;
  QString GetUserClassName() override { return ResStr(3220); }
  qint32 GetImageIndex() override { return 70; }
  quint16 GetClassChangeMsg() override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  // What the definition tree shows below this object, in order.
  QList<TG_Quarlo*> TreeChildren() const;

  bool IsBasic() const { return ReportType() == grfrp_basic; }
  bool IsCalculated() const { return ReportType() == grfrp_calculated; }
  // The data source's text ("->SMPREP:" routes as "->SMPREP"); empty without one.
  QString DataSourceText() const;

  bool IsListComparison() const { return IsCalculated() && CalcReportType() == grfcrp_ListCompare; }
  bool IsReportStatistic() const { return IsCalculated() && CalcReportType() == grfcrp_Statistic; }
  bool IsReportGesamtStatistic() const;
  bool UseMergedMFrameStatistic() const { return IsReportGesamtStatistic(); }
  bool IsReportYearStatistic() const { return IsCalculated() && CalcReportType() == grfcrp_YearStatistic; }
  bool IsReportGrain() const;
  bool IsLaborReport() const { return IsCalculated() && CalcReportType() == grfcrp_Labor; }
  bool IsLaborReportMultiAnalyses() const;
  bool IsPlausiReport() const { return IsCalculated() && CalcReportType() == grfcrp_Plausi; }
  bool IsMessReport() const;
  bool IsBasicMessReport() const;
  bool CanUseLayerSelections() const;
  bool IsReportQuery() const;
  bool IsReportQOMQuery() const { return DataSourceText() == QLatin1String("->UTQREP"); }
  bool IsSVDataReport() const;
  bool IsDataSequenceReport() const { return DataSourceText().startsWith(QLatin1String(">DS:")); }
  bool IsDataSequenceSummaryReport() const;
  bool HandleDataSequences() const { return IsDataSequenceReport() || IsDataSequenceSummaryReport(); }
  bool IsDynamicMeasurementReport() const { return DataSourceText().startsWith(QLatin1String(">DYM:")); }
  bool HasFooters() const;

  // False, after telling the user to choose a data source first, when there is none.
  bool HasSelectedDataSource() const;
  QString GetReportDataSourceSequenceName() const;
  // The sequence name; one beginning with "$" is a text macro expanded against the object's
  // general data.
  QString GetDataSequenceName(TGClass_QuarloObject* QuarloObject) const;
  void GetUsedDatTypes(QStringList& List) const;
  void AddQueryFieldNames(QStringList& List) const;
  // The data type and measurement program of the calculated child; false (outputs as they
  // were) for a report without one.
  bool GetMesProgram(QString& DatType, QString& MesProgName, bool& WithDatTypeSelect) const;
  bool SetMesProgram(const QString& DatType, const QString& MesProgName);
  // The run-time width of every column: stored, or scaled to the fixed report width.
  void PrepareColWide();

 protected:
  TGClass_Report() = default;
};

class TGClass_ReportParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportParams, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Report, TGClass_Report, 1))
 public:
  QString GetUserClassName() override { return ResStr(2494); }
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 203; }
  // The columns', layout's, header's and lab-report lines' sign libraries, in that order.
  void LoadSgnSymTabs(const QString& ChangeQUARDEF);

 protected:
  TGClass_ReportParams() = default;
};
