#pragma once
// The chart element (element kind 43): one chart inside a graphic or layout document, drawn
// from its chart parameters in passes. The layout pass (CalcDraw) keeps margins inside the
// element frame from the extents of the labels and titles; the drawing pass builds a fresh
// chart world from the frame less the margins (hydrochemical diagrams keep their shape in
// fixed world windows, centred; XY, statistical and time-line charts stretch the unit
// square) and draws background, template and series in that world. The series tables are
// filled by the picture pass and only read here; a cell that holds no number is never turned
// into a device coordinate (every drawing step skips such a point).
//
// The drawing reads settings only: a symbol is drawn with its rotation scaling switched off
// through a copy, so no stored value changes while drawing.

#include <QList>
#include <QPoint>
#include <QPointF>
#include <memory>
#include <vector>
#include <QString>

#include "graphics/charts/Quarlo.QVTimeLineAssistant.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicServices.h"
#include "graphics/elements/TG_Legend.h"

class TGClass_DrawText;
class TGClass_DrawPolyLine;
class TGClass_GrainConfCurveAreas;
class TGClass_UserPolyLine;
class TGClass_UserSymbol;
class TGClass_AngleParam;
class TGClass_LegendMacros;
class TGClass_QXTimeLineSerie;
class TGClass_QXTimeLineSeries;
class TGClass_QuarloObject;
class TGClass_Record;
class TGClass_QXChartStiff;
class TGClass_QXChartDataSource;
class TGClass_Table;

// One visible main tick of a value axis: its position on the plot (mirrored, rounded to
// 1/10000 and shifted by the Durov options) and its label.
// One row of a curve table as the curve drawing reads it: X and Y (fields 0 and 1, no number
// as NaN) and the mark (field 4).
struct TChartCurveRow {
  double X, Y;
  qint32 Mark;
};
std::vector<TChartCurveRow> ReadChartCurveRows(const TGClass_Table* ATable);
// A cell as ReadChartCurveRows reads it, the value of the record's own readings
// (GetValueReal, GetValueInt) for every text: a plain decimal ("-12.5", "4,5") or a plain whole
// number is read without new texts, every other form the records' way.
double ChartCurveCellReal(const QString& AText);
qint32 ChartCurveCellInt(const QString& AText);

struct TAxisMainTick {
  double Position = 0;
  QString Label;
};
struct TValueAxisTicks {
  QList<TAxisMainTick> Main;
  QList<double> Sub;  // visible sub-division positions
};
// The ticks of an axis for the options AOp (bits of Tvap_DrawOption): category labels when
// given, else from the scale's drawing values (computed here). AMirror mirrors the axis for
// this call whatever its stored Spiegel says.
TValueAxisTicks ValueAxisTicks(TGClass_ValueAxisParams* A, Tvap_DrawOptions AOp, const TCategorieLabels* ALabels,
                               bool AMirror = false);
// A tick label: Decimals decimals, grouped or fixed, trailing zeros cut with CutDec.
QString AxisLabelText(const TGClass_ValueAxisParams& A, double Value);
// The record a single chart shows on page AActPage (1-based): that page's record, else the
// only record of a one-record table, else none (-1).
int SingleChartRecordIndex(int ARecordCount, int AActPage);
// A circle-chart point (x, y inside the unit circle) in device units around (ACx, ACy) with
// radius AR: mirrored as the circle draws it; false for x outside -1 .. 1 or no number.
bool CirclePointToDevice(double X, double Y, qint32 ACx, qint32 ACy, qint32 AR, QPoint& APoint);
// One time-line bar in page units: its horizontal extent (clamped into the plot unless
// complete), its top (the plot edge for a value beyond it, then open) and its base.
struct TBarBaseInfo {
  qint32 Y = 0;
  bool Closed = false;  // the base is the zero line of the left axis
};
struct TBarRect {
  qint32 Left = 0, Right = 0, Top = 0, Base = 0;
  bool ClosedTop = false, ClosedBase = false;
};
TBarBaseInfo TimeLineBarBase(TGClass_ValueAxisParams* ALeft, const TWO_System& W);
TBarRect TimeLineBar(double X, double Y, const TWO_System& W, const TBarBaseInfo& ABase, qint32 AWide, qint32 AXOffset,
                     bool AComplete);
// The whisker caps of a boxplot: AWhiskerWidth percent of the box (0.2 .. 0.8).
void BoxplotWhiskerCaps(int AWhiskerWidth, double& X1, double& X2);

// Text alignment words of the templates (the font's alignment word, low byte).
enum : quint16 {
  kAlignLeftTop = 0,
  kAlignRightTop = 2,
  kAlignCentreTop = 6,
  kAlignLeftBottom = 8,
  kAlignRightBottom = 10,
  kAlignCentreBottom = 14
};

class TGClass_MesdataInvidList;
class IMesdataObject;
class IMesdataQueryResult;

// What the picture pass of a chart asks of the frame it stands in: the measurement-data
// engine, the objects of the frame with their investigation points and the frame query. By
// default the element's own data slots answer (TElementChartDataFrame); tests give a double.
class IQuarloChartDataFrame {
 public:
  virtual ~IQuarloChartDataFrame() = default;
  virtual TGClass_MesdataInvidList* ChartMesData() = 0;
  // The number of objects of a multi-object frame; 0 outside one.
  virtual qint32 ChartObjectCount() = 0;
  // The object of that index (-1: the element's own); nullptr when none is loaded.
  virtual IMesdataObject* ChartObject(qint32 AIndex) = 0;
  virtual QString ChartObjectName(qint32 AIndex) = 0;
  virtual QString ChartDatabaseName() = 0;
  // The investigation points of that kind of the object, filtered by investigation kinds.
  virtual QStringList ChartINVIDList(qint32 AIndex, qint32 AINVIDType, const QString& AINVArten,
                                     const QString& AINVArtenField, bool AINVArtenExcl) = 0;
  // The result of the source query for the object; nullptr without the query.
  virtual IMesdataQueryResult* ChartFrameQuery(qint32 AIndex, const QString& AQueryName) = 0;
  // Makes sure the named data sequences of the object are loaded (and added to its data table
  // with AAddToDataTable); nothing by default.
  virtual void ChartLoadDataSequences(qint32 AIndex, const QStringList& ANames, bool AAddToDataTable) {
    (void)AIndex, (void)ANames, (void)AAddToDataTable;
  }
};

// A user area of a chart design: its name and its points in chart coordinates.
struct TChartUserArea {
  QString Name;
  QList<QPointF> Points;
};
// The name of the first area whose region (points scaled by 1000, even-odd rule) holds the
// point (x, y) scaled by 1000 and rounded; an area of fewer than three points holds nothing.
QString ChartAreaClassification(const QList<TChartUserArea>& AAreas, double X, double Y);

// The quick-view configurations a chart handles, by class identifier (their classes belong to
// the document library above; the chart reads and writes their numbered properties).
enum : quint16 {
  kQVC_TimeLineStartRelative = 448,
  kQVC_TimeLineAxisRange = 476,
  kQVC_XAxisParam = 479,
  kQVC_YAxisParam = 480,
  kQVC_TimeLineLeftAxisParam = 482,
  kQVC_TimeLineRightAxisParam = 489,
  kQVC_SelectionSelElement = 500,
  kQVC_XAxisRange = 594,
  kQVC_YAxisRange = 595,
  kQVC_TimeLine_Wizzard = 680,
  kQVC_XAxisScale = 1059,
  kQVC_YAxisScale = 1060,
  kQVC_TimeLineYAxisScaleLeft = 1251,
  kQVC_TimeLineYAxisScaleRight = 1252,
  kQVC_TimeLineTimeAxisScale = 1253
};
// Whether the core configuration switches the time-line assistant of the quick view on (the
// customer switch the quick-view group reads too); off without a core configuration.
bool ChartTimeLineAssistantEnabled();

class TGClass_DrawQXChart : public TGClass_GraphicElementar, public IQuarloTimeAxisChart, public IQuarloChartSeries {
  QUARLO_CLASS(TGClass_DrawQXChart, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, QXChartParams, TGClass_QXChartParams, 3))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  // The element name, else "Measurement value graphic".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 114; }
  QString GetObjName() override;
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  void GetProtokoll(TStringList& AProtocol) override;
  TIntRect CalculateScreenRefreshRectangle() override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw() override;
  bool POSITION_CanChangeAxisLength() override;
  void POSITION_GetAxisLenghts(qint32& XAxisLength, qint32& YAxisLength) override;
  void POSITION_SetAxisLenghts(qint32 XAxisLength, qint32 YAxisLength) override;
  qint32 CALC_GetPageCount() override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  void IntDrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                       const TQL_DrawOptions& DrawOpt) override;
  void DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName, TStringList& List) override;
  // What the time axis of a time-line chart asks of its chart: the series' time range (false
  // while no serie gave a time), the element's layer and the template's lines.
  bool TimeAxisChart_DataTimes(TDateTime& MinTimeStamp, TDateTime& MaxTimeStamp) override;
  quint8 TimeAxisChart_Layer() override { return Layer(); }
  TGClass_Line* TimeAxisChart_ContourLine() override;
  TGClass_Line* TimeAxisChart_MainDivisionsLine() override;
  TGClass_Line* TimeAxisChart_HelpDivisionsLine() override;
  bool TimeAxisChart_PortalEnabled() override { return PortalEnabled(); }

  TGClass_QXChart* QXChart() const { return QXChartParams() ? QXChartParams()->QXChart() : nullptr; }
  TCTO_DiagrammTyp ChartType() const { return QXChart() ? QXChart()->ChartType() : qxtUnknown; }
  quint8 Layer() const { return Basic() ? Basic()->Layer() : 0; }

  // A new chart world for the current type; false (World untouched) for a type without one.
  bool CreateChartWorld(TWO_System& AChartWorld) const;

  // --- the templates of the hydrochemical diagrams
  void DrawTriangleTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void DrawPiperTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                         const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void DrawDurovTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                         const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void DrawGeneseTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void DrawDurovNTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt, TGClass_QXChartDurovN* ADurovN,
                          TG_Quarlo* AParentClass);
  // The parameter titles of the extended Durov diagram, in the template's parameter font.
  void DrawDurovNTitles(TDeviceContext* ADrawDC, TG_Quarlo* B, const TWO_System& AWorld, const TWO_System& AChartWorld,
                        const TQL_DrawOptions& ADrawOpt, TGClass_QXChartDurovN* ADurovN);
  void DrawDurovN(TDeviceContext* ADrawDC, const TWO_System& AWorld, const TWO_System& AChartWorld,
                  TG_Quarlo* AParentClass, const TQL_DrawOptions& ADrawOpt);

  // --- axes and frames of the unit-square charts
  void DrawValueAxis(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld, const TWO_System& AChartWorld,
                     TGClass_ValueAxisParams* AAxisParams, Tvap_DrawOptions AVapOp, const QString& AAxisTitle,
                     const TQL_DrawOptions& ADrawOpt, const TCategorieLabels* AOptionalLables, quint16 AOptionalFontAngle,
                     bool AMirror = false);
  void DrawXYAchsen(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld, const TWO_System& AChartWorld,
                    const TQL_DrawOptions& ADrawOpt, TGClass_QXChartAxis* AXAxis, TGClass_QXChartAxis* AYAxis);
  void DrawHistogramTemplate(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                             const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void DrawBoxplotTemplate(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                           const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void DrawSchoellerTemplate(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                             const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  // The world of one Stiff half: 0 .. 1 from the centre line outwards once normalised (the
  // left half through a mirrored mapping).
  bool CreateStiffWorld(bool ALeft, TWO_System& AWorld) const;
  void DrawStiffTemplate(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                         const TQL_DrawOptions& ADrawOpt, bool ALeft);
  // The outline of one half with the Stiff fill, in that half's world.
  void DrawStiffPolygon(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                        const TQL_DrawOptions& ADrawOpt, bool ALeft);
  void DrawTimeLineTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  // The time axis computes and draws itself; then its title below the plot.
  void DrawTimeLineAxis(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                        const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void DrawTimeLineContour(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                           const TWO_System& AChartWorld);
  void DrawHistogram(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld, const TWO_System& AChartWorld,
                     const TQL_DrawOptions& ADrawOpt, TGClass_QXChartHistogram* AHistogram);
  void DrawBoxplot(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld, const TWO_System& AChartWorld,
                   const TQL_DrawOptions& ADrawOpt, TGClass_QXChartBoxplot* ABoxplot);
  // One record of the single charts as bars or as a pie (parameters of angle 0 leave no
  // piece), and the pie's outline circle.
  void IntDrawBar(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld, const TQL_DrawOptions& ADrawOpt,
                  TGClass_QXSingleCharts* ASingleChart);
  void IntDrawPie(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld, const TQL_DrawOptions& ADrawOpt,
                  TGClass_QXSingleCharts* ASingleChart);
  void DrawPieTemplate(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld);
  // The circle chart: outline and segment points, then range labels, help circles, segment
  // lines and the series' symbols and connections.
  void DrawCircleTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, TGClass_QXChartCircle* ACircle);
  void IntDrawCircleChart(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt, TGClass_QXChartCircle* ACircle);
  // --- the time-line series, in passes (see TG_DrawQXChartTimeLine.cpp)
  // The series of the time-line configuration in collection order (empty without one).
  QList<TGClass_QXTimeLineSerie*> TimeLineSeriesList() const;
  void IntDrawTimeLineSeries(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, TG_Quarlo* AExpBlockTemplate,
                             const TWO_System& AWorld, const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void IntDrawBalken(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld, const TWO_System& AChartWorld,
                     const TQL_DrawOptions& ADrawOpt, TGClass_QXTimeLineSerie* ASerie, TGClass_ValueAxisParams* ALeftYAxis);
  void IntDrawStack(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld, const TWO_System& AChartWorld,
                    const TQL_DrawOptions& ADrawOpt, TGClass_QXTimeLineSerie* ASerie);
  // A trend stack: the areas of each source between neighbouring time steps.
  void IntDrawStackFull(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                        const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt, TGClass_QXTimeLineSerie* ASerie);
  // ARows: the serie's pictures as ReadChartCurveRows reads them, or nothing (read here).
  void IntDrawTimeLineSymbols(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                              const TWO_System& AChartWorld, TGClass_QXTimeLineSerie* ASerie,
                              const std::vector<TChartCurveRow>* ARows = nullptr);
  // The layout-pass calculation of histogram and boxplot (once per data load).
  void CalculateStatistics();

  // --- the series
  void IntDrawChartSeries(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void IntDrawSeriesPoints(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                           const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void IntDrawSeriesLables(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                           const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void IntDrawPoints(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                     const TWO_System& AChartWorld, const TGClass_Table* APictures, int AXIndex, int AYIndex,
                     TGClass_DataSeqSymbol* ASymbol);
  // The same for chart positions already read (AXIndex and AYIndex name their columns for
  // the range rule).
  void IntDrawPointList(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                        const TWO_System& AChartWorld, const QList<QPointF>& APoints, int AXIndex, int AYIndex,
                        TGClass_DataSeqSymbol* ASymbol);
  void IntDrawConnectPoints(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt, const TGClass_Table* APictures,
                            int AXIndex, int AYIndex, TGClass_QXChartLineConnection* ALineConnection);
  void IntDrawPointLabels(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TGClass_Table* APictures, int AXIndex, int AYIndex,
                          int ATextIndex, TGClass_DataSeqSymbol* ASymbol, TGClass_QXChartPointLabel* APointLabel,
                          const TQL_DrawOptions& ADrawOpt, bool ADrawSymbol);
  void IntDrawSchoellerSeries(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                              const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  // A curve table (columns 0, 1; break mark in 4: 1 ends the curve after the row, 2 the row
  // stands alone) as a line.
  // A curve table (chart-world X, Y and the break mark in field 4) as its line and the area
  // down to the chart's bottom, filled with the sign of ASignOutLine: as steps with
  // ADrawStair, continued to the right edge with ADrawToChartEnd; ATimeAxis (or nothing) gives
  // a logarithmic time scale.
  void IntDrawCurve(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld, const TWO_System& AChartWorld,
                    const TQL_DrawOptions& ADrawOpt, const TGClass_Table* APictures, TGClass_SignOutLine* ASignOutLine,
                    bool ADrawStair, bool ADrawToChartEnd, bool ASpiegelX, bool ASpiegelY,
                    TGClass_QXTimeLineAxis* ATimeAxis, const std::vector<TChartCurveRow>* ARows = nullptr);
  // The same with a line only (a temporary sign outline without fill).
  void IntDrawCurveLine(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                        const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt, const TGClass_Table* APictures,
                        TGClass_Line* ALine, bool ASpiegelX);
  void IntDrawSymbols(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                      const TWO_System& AChartWorld, const TGClass_Table* APictures, TGClass_DataSeqSymbol* ASymbol);
  void IntDrawHorizontalLine(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                             const TWO_System& AChartWorld, double ASMinSTamp, double ASMaxSTamp, double AValue,
                             TGClass_Line* ALine);
  void IntDrawLineSpecials(TGClass_QXTimeLineSpecials* ALineSpecials, TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock,
                           const TWO_System& AWorld, const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                           const TSummaryStatisticResults& AFullStatisticResults,
                           const TSummaryStatisticResults& ARangeStatisticResults);
  void IntDrawVisResultsTables(TGClass_CurveVisualResults* AVisResults, TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock,
                               const TWO_System& AWorld, const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void IntDrawRegressionTexts(TGClass_RegressionTextResults* ARegressionTextResults, TDeviceContext* ADrawDC,
                              TG_Quarlo* AExpBlock, const TWO_System& AWorld, const TWO_System& AChartWorld,
                              const TQL_DrawOptions& ADrawOpt);

  // --- the design overlays (TG_DrawQXChartDesign.cpp): the user polylines with the grain
  // bands, the user symbols (both under the template) and the user texts (above the series).
  void DrawChartDesignPolys(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void DrawChartDesignTexts(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  void DrawChartDesignSymbols(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                              const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt);
  // The chart-world position (NX, NY) of a design position, converted from axis units when
  // AAbsCoords is set and the chart allows it; false when AClip is set and the position lies
  // outside 0 .. 1 (or is no number).
  bool CheckUserElement(double AX, double AY, bool AAbsCoords, bool AClip, double& NX, double& NY) const;
  // The band of a grain curve-area list: the upper bounds forwards, the lower backwards.
  void MakePolyLine(TGClass_GrainConfCurveAreas* ACurveAreas, TGClass_UserPolyLine* APolyLine) const;
  // The outline of one Stiff half: a point on the axis (x = 1 when mirrored, else 0) at the
  // first row's height, every row of the left (mirrored) or the right table, and a point on
  // the axis at the last row's height; the right table's count sets the rows.
  void MakeStiffOutline(bool AMirrored, TGClass_UserPolyLine* APolyLine) const;
  // The symbol element's rectangle of a user symbol: left and top its centre, width and
  // height the absolute page sizes; false when it is not drawn.
  bool UserSymbolRect(TGClass_UserSymbol* ASymbol, const TWO_System& AChartWorld, TIntRect& R) const;
  // One user polyline through ATemp (its sign outline, points, clipping); the pieces drawn.
  int DrawUserPolyLine(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                       const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt, TGClass_DrawPolyLine* ATemp,
                       TGClass_UserPolyLine* APolyLine);

  // --- the margins of the last layout pass (page units)
  qint32 FChartXOffset = 0;
  qint32 FChartYOffset = 0;
  qint32 FTimeLineYTopYOffset = 0;
  qint32 FXAxParamTextAbst = 0;
  qint32 FLYAxParamTextAbst = 0;
  qint32 FRYAxParamTextAbst = 0;
  TGClass_LegendItems* LegendItems() const { return FLegendItems.get(); }

  // --- the picture pass (TG_DrawQXChartPictures.cpp): the data types of the chart type are
  // loaded for the element's object or every object of its multi-object frame, the series
  // builders fill the series tables, the final calculation normalises them and the legend
  // items are rebuilt. A cancelled load keeps what was loaded and says so in the problem text.
  void CreateElementPictures() override;
  // The legend items of the last picture pass, which a legend element linked to the chart
  // draws.
  TG_Quarlo* LEGEND_GetItems() override { return FLegendItems.get(); }
  void ClearElementPictures() override;
  bool HasPictures() const;
  // The data types the chart type needs; false when the chart loads nothing.
  bool CollectDataTypes(QStringList& ATypes) const;
  void LoadSerieData(qint32 AObjectIndex, const QStringList& ADatTypes, TGClass_QXChartSerie* ASerie,
                     TGClass_QXChartDataSource* ADataSource);
  void FinalChartCalculation(TGClass_ValueAxisParams* AValueAxisParamsX, TGClass_ValueAxisParams* AValueAxisParamsY);
  // The radial range over column 0 of every series, then each table turned into circle
  // coordinates by the angle parameter.
  void FinalCircleCalculation(TGClass_ValueAxisParams* AValueAxisParamsX, TGClass_AngleParam* AAngleParam);
  // The Stiff X range 0 .. GetMaxXValue without a user range, both result tables normalised.
  void FinalStiffCalculation(TGClass_QXChartStiff& AStiff);
  // Time lines: the data series' loads (each from its frame object's INVObjIndex-th
  // investigation point or the frame query), then aggregations, regressions, generators and
  // checked fixed lines; the final calculation normalises times and both Y axes.
  // Grain charts: each series the grain curve of the sample of its SampleNumber.
  void LoadGrainData();
  void LoadTimeLineData();
  void LoadTimeLineSerieData(TGClass_QXTimeLineSerie* ASerie, qint32 AObjectIndex);
  void FinalTimeLineCalculation();
  TGClass_QXTimeLineSeries* TimeLineSeries() const;
  // The data source of single charts, Stiff charts, boxplots and histograms; nullptr for
  // the chart types whose series carry their own.
  TGClass_QXChartDataSource* ConfigurationDataSource() const;
  // The legend items of the chart's series by chart type: time lines with their stacks,
  // calculated lines, curve results and fixed lines; single charts one per parameter for the
  // active page; the point charts one per series with records; none for Stiff, boxplot,
  // histogram and rose charts. User texts named "%LEG:S=n,L=m" get line m of series n.
  void LEGEND_FinalCalculation() override;
  void CalcUserTextsLegends(qint32 ASerieNr, const TGClass_LegendMacros* ALegendMacros);
  // A data-sequence XY chart colours the data-sequence pictures from its series ASerieNr
  // (0-based) through its design; false (nothing done) for other charts or another number.
  using TGClass_GraphicElementar::CalculateLegend;
  bool CalculateLegend(qint32 ASerieNr, SV_GraphicPics::TSVO_DataSeqPics* ASONPics);
  bool INFO_NeedLegendReCalc() override { return ChartType() == qxtSingleCharts; }
  void CheckLegendCalcDraw() override;
  // The user area of a Piper or Durov chart's design that holds the record's plot point: the
  // name of the first polyline whose region (x 1000) holds it; empty for other chart types,
  // without an engine, without a point or outside every area.
  QString CALC_AreaClassification(const TGClass_Record& ARecord);
  // A data-sequence XY chart with user areas writes its first series into the object's
  // data-sequence table named like the element; false when it wrote nothing
  // (IQuarloChartSeries).
  bool CalculateDataSequence(TGClass_QuarloObject* AQuarloObject) override;
  // The frame of the picture pass: the one set, else the element's own data slots.
  void SetChartDataFrame(IQuarloChartDataFrame* AFrame) { FChartDataFrame = AFrame; }
  IQuarloChartDataFrame* ChartDataFrame();
  // The problems of the last picture pass (selections, a cancel), one a line.
  QString PictureProblems;

  // --- quick view (TG_DrawQXChartQuickView.cpp): the configurations the chart handles, by
  // chart type; preparing fills a configuration from the chart, a change writes it back and
  // recalculates the chart. A configuration of another class changes nothing.
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config) override;
  bool QView_PrepareConfigClass(TG_Quarlo* Config) override;
  void QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) override;
  // The selectors of the time-line series, of the single charts' or the rose chart's data
  // source, else of the chart series; List (a string list) gets their names when given.
  bool QView_HasQVSelectors(TG_Quarlo* List) override;
  bool QView_SelectorParamChange(const QString& SelectorName, const QString& SelectorParam) override;
  void QView_AssignTimeLineAxisRange(TG_Quarlo* Config);
  void QView_AssignTimeLineTimeAxisScale(TG_Quarlo* Config);
  void QView_AssignTimeLineStartRelative(TG_Quarlo* Config);
  void QView_AssignXAxisParam(TG_Quarlo* Config);
  void QView_AssignYAxisParam(TG_Quarlo* Config);
  void QView_AssignXAxisRange(TG_Quarlo* Config);
  void QView_AssignYAxisRange(TGClass_ValueAxisParams* AValueAxisParams, TG_Quarlo* YAXisRange);
  void QView_AssignXAxisScale(TG_Quarlo* Config);
  void QView_AssignYAxisScale(TGClass_ValueAxisParams* AValueAxisParams, TG_Quarlo* AYAXisScale);
  void QView_AssignTimeLine_Wizzard(TG_Quarlo* Config);
  // --- the property editor's parameter tree and lists (message 2715 as the hint)
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;
  void TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 PropID, TStrings& List) override;
  QString TabList_GetInfoHint(qint32 PropID) override;
  // The link areas of a time-line chart's time axis labels, when the axis has condition links
  // and the frame objects; nothing else.
  void PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* LinkMapItems) override;
  bool IsTimeLineBarChart() const;
  // A change of the sign and symbol tables goes on to the chart parameters (the libraries of
  // the design's polylines and symbols).
  void LoadSgnSymTabs(const QString& ChangeQUARDEF) override;

 protected:
  TGClass_DrawQXChart() = default;

 private:
  void CalcAxisMargins(const TWO_System& APage, double AXVon, double AXBis, int AXDec, double AYVon, double AYBis,
                       int AYDec, const QString& AXTitle, const QString& AYTitle, bool AZeroMargin);
  void CalcTimeLineMargins(const TWO_System& APage);
  void DrawBackground(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld, const TQL_DrawOptions& ADrawOpt);
  // One template line in chart-world coordinates.
  void WorldLine(TDeviceContext* DC, TG_Quarlo* Block, const TWO_System& World, const TWO_System& Chart, TGClass_Line* Line,
                 double X1, double Y1, double X2, double Y2) const;
  // One text at a chart-world point with a temporary text element.
  void WorldText(TDeviceContext* DC, TG_Quarlo* Block, const TWO_System& World, const TWO_System& Chart,
                 const TQL_DrawOptions& DrawOpt, TGClass_Font* Font, double X, double Y, const QString& Text,
                 quint16 Align) const;
  // The nine division families of a template: each j = 1 .. 9 with the 50 % line as main.
  template <class F>
  void Divisions(TDeviceContext* DC, TG_Quarlo* Block, const TWO_System& World, const TWO_System& Chart, F Family) const;

  void LegendTimeLine(TGClass_LegendItems& AItems);
  TQuarloPtr<TGClass_LegendItems> FLegendItems;
  IQuarloChartDataFrame* FChartDataFrame = nullptr;
  std::unique_ptr<IQuarloChartDataFrame> FOwnDataFrame;

 public:
  // The engine of the element itself where its frame holds none: made on first use with the
  // measurement description of the element's database, freed with the element's run-time.
  TGClass_MesdataInvidList* OwnMesData();

 private:
  TQuarloPtr<TGClass_MesdataInvidList> FOwnMesData;
};
