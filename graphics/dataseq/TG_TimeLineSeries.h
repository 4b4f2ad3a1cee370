/*
 * Declares the object tree behind a time-line chart: a collection of series, each holding its
 * settings in child objects and its result rows in a table. Settings come in through the numbered
 * properties, the calculation methods work on the tables, and the normalising and legend methods
 * follow on from them. Source links name a serie by its caption instead of holding a pointer, so a
 * generator or check looks its source up at the moment of use. The order of the series therefore
 * matters: a calculated serie can read only the rows its source already holds.
 */
#pragma once
// The series of a time-line chart. Each serie is one curve, bar row, stack or horizontal
// line; its kind decides where its points come from: measured values of one investigation
// point, a combination of other series at equal time stamps (aggregation), a constant (fixed
// line), a regression over other series, a polynomial generator fed by other series, or a
// constant checked against a measured serie. Every serie carries all of its possible
// settings as numbered children, whatever its kind, and at run time a result table (field 0
// time, 1 value, 2 label, 4 break mark, 5 sample identifier).
//
// The chart's layout pass loads the data series, then aggregates, regresses, generates and
// checks in collection order, then normalises every table to the time axis. A result row
// whose time is no date-time is skipped with a warning (SourceDataWarnings) instead of
// stopping the chart.

#include <QHash>
#include <QString>
#include <QStringList>

#include "base/Ext_math.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_CurveVisualResults.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineSourceLinks.h"
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"
#include "graphics/dataseq/TG_TimeLineTypes.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_Selectors.h"
#include "tables/TG_Table.h"

enum Ttlca_axis : quint8 { tlca_aLeft = 0, tlca_aRight = 1 };
enum Ttlca_calc : quint8 { tlca_cData = 0, tlca_CStatistic = 1 };
// The position fixes each value here, qxtsPercent being 0 and qxtsBar 4, and StackGraphicType
// holds such a value. Add new kinds at the end, or a value already held comes to mean another
// kind.
enum TQXTimeLineStackGraphicType : quint8 { qxtsPercent, qxtsPercentTrend, qxtsStack, qxtsStackTrend, qxtsBar };
enum Ttlaopt : quint8 { tlago_EqualTimeStamp = 0, tlago_AllValues = 1 };
// These values are bit positions, not masks. Sorting by time together with sample identifiers is
// (1 << 1) | (1 << 2) = 6; combining the bare values gives 1 | 2 = 3, which asks for null-to-zero
// and sorting instead.
enum TTimeLineCalculationOption : quint8 {
  tlcop_NULLNumericToZero = 0,
  tlcop_SortResultByTime = 1,
  tlcop_AddSMPIDs = 2,
  tlcop_AddNULLValuePoints = 3,
};
using TTimeLineCalculationOptions = quint8;  // bit n for value n
enum TQXTimeLineGeneratorType : quint8 { tlgt_Polynom = 0 };

// The number in a property entry is the key its value is held under, as the source link shows when
// it reads its grade with GetPVByte(6). Documents bring in values under these numbers, so a new
// property needs a free one, and renumbering an old one would make existing documents fill the
// wrong setting. MFrameObjIndex counts from 1: the links turn 3 into object index 2 and treat 0 as
// no object.
class TGClass_QXTimeLineDataSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineDataSource, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, DataSourceType, 8),
                    (Word16, 2, INVObjIndex, 1),
                    (Word16, 3, MFrameObjIndex, 1),
                    (String, 4, Formula),
                    (Child, 5, PreSelection, TGClass_PreSelection),
                    (String, 6, QueryName, QStringLiteral("->UTQREP")),
                    (Child, 7, MesFrequency, TGClass_QXMesFrequency),
                    (Bool, 8, NULLNumericToZero))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_QXTimeLineDataSource() = default;
};

// StatisticType, TimeRangeType and TimePosType have defaults even while CalcType is tlca_cData, so
// finding them set says nothing about whether a statistic is wanted; CalcType has to be tested
// first.
class TGClass_QXTimeLineCalculation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineCalculation, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, AxisType, Ttlca_axis, tlca_aLeft),
                    (Enum, 2, CalcType, Ttlca_calc, tlca_cData),
                    (Enum, 3, StatisticType, TStatisticMethod, tsm_Mean),
                    (Enum, 4, TimeRangeType, TTimeRange, tiaxrt_months),
                    (Enum, 5, TimePosType, TTimeRangePos, tiaxp_middle))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 46; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_QXTimeLineCalculation() = default;
};

// Curve, bars and symbols are independent flags and can be combined; only the curve is on by
// default. The break distance is kept as a count and a unit, 1 and days at first, and must be read
// through GetBreakTimeDiff, since the bare count means nothing without its unit.
class TGClass_QXTimeLineGraphic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawCurve, true),
                    (Child, 2, CurveSignOutLine, TGClass_SignOutLine),
                    (Bool, 3, BreakCurve),
                    (Word32, 4, BreakCurveValue, 1),
                    (Enum, 5, BreakCurveTime, TTimeRange, tiaxrt_days),
                    (Bool, 6, DrawBar),
                    (Child, 7, BarSignOutLine, TGClass_SignOutLine),
                    (Word16, 8, BarWide, 50),
                    (Bool, 9, BarBreakOnly),
                    (Bool, 10, DrawSymbols),
                    (Child, 11, Symbol, TGClass_DataSeqSymbol),
                    (Bool, 12, SymbolsBreakOnly),
                    (Child, 13, PointLabel, TGClass_QXChartPointLabel),
                    (Bool, 14, BarComplete),
                    (Child, 15, StackSignOutLine, TGClass_SignOutLine),
                    (Bool, 16, ShowInLegend, true),
                    (Bool, 17, DrawStair),
                    (Bool, 18, DrawToEndOfChart),
                    (Bool, 19, BreakCurveNULLValues),
                    (Int32, 20, BarXOffset))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 141; }
  quint16 GetClassChangeMsg() override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  // The break distance in days.
  double GetBreakTimeDiff() const { return BreakCurveValue() * TimeRangeUnitDays(BreakCurveTime()); }
  // Point labels, stairs and the stack do not count here: a graphic with only DrawStair set is
  // reported as not visible. A new drawing flag that should show on its own has to be added to
  // this test.
  bool IsVisible() const { return DrawCurve() || DrawBar() || DrawSymbols(); }

 protected:
  TGClass_QXTimeLineGraphic() = default;
};

// DrawStack is true from the start and every serie carries this child, so the flag alone does not
// show that a serie is drawn as a stack.
class TGClass_QXTimeLineStackGraphic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineStackGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawStack, true),
                    (Word16, 2, StackWide, 50),
                    (Enum, 3, StackGraphicType, TQXTimeLineStackGraphicType, qxtsPercent),
                    (Bool, 4, StackComplete),
                    (Int32, 5, BarSpacing),
                    (Int32, 6, BarWidth, 30))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 141; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_QXTimeLineStackGraphic() = default;
};

// An optional time window with both limits included. While UseTimeRange is off the two dates are
// kept but have no effect. If the start is later than the end, each date-time lies outside and no
// row passes.
class TGClass_QXTimeLineSerieTimeRange : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineSerieTimeRange, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseTimeRange),
                    (DateTime, 2, StartAbsolute, DefaultStart()),
                    (DateTime, 3, EndAbsolute, DefaultEnd()))
 public:
  // 1 January of the year before and after the current year, by the clock.
  static TDateTime DefaultStart();
  // Together with DefaultStart this spans the whole of last year and this year. Both follow the
  // clock, so the defaults move on by a year at each new year.
  static TDateTime DefaultEnd();
  // The window is in use and T lies outside it (an equal time is inside).
  bool IsOutside(TDateTime T) const;

 protected:
  TGClass_QXTimeLineSerieTimeRange() = default;
};

class TGClass_QXTimeLineAggregation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineAggregation, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SourceSeries, TGClass_IDList),
                    (Enum, 2, StatisticType, TStatisticMethod, tsm_Mean),
                    (Enum, 3, AggregationType, Ttlaopt, tlago_EqualTimeStamp))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_QXTimeLineAggregation() = default;
};

class TGClass_QXTimeLineFixedLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineFixedLine, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, AxisType, Ttlca_axis, tlca_aLeft),
                    (Real, 2, FixedValue, 0),
                    (Child, 3, Line, TGClass_Line),
                    (Bool, 4, ShowLine, true),
                    (Bool, 5, ShowInLegend, true))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 87; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_QXTimeLineFixedLine() = default;
};

// Compares a measured serie with a constant. The source link hangs directly below this object and
// not in a links collection, so the link regards itself as a master source. The class has no
// property for the constant itself.
class TGClass_QXTimeLineCheckedFixedLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineCheckedFixedLine, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, TimeLineSourceLink, TGClass_TimeLineSourceLink, 1),
                    (Child, 2, MesValueEvents, TGClass_RegressionMesValueEvents, 2))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 515; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // Fires the value events for the source serie's rows against the fixed value.
  void CalcCheckedFixedLine();
  qint32 GetDestDataSourceType() const;
  // Has to be set before CalcCheckedFixedLine is called, because the events are fired during that
  // call.
  TValueCheckEvent OnValueCheckEvent;

 protected:
  TGClass_QXTimeLineCheckedFixedLine() = default;
};

// Computes a curve from the rows of other series. The sources in child 2 sit in a links
// collection, while the master in child 5 hangs directly below the generator; a link tells its
// role from that position alone, so moving one changes the role. ConstCoefficient starts as NaN,
// which the links' GetGeneratorValue takes for "no constant term", whereas 0 would be a real
// constant.
class TGClass_QXTimeLineGenerator : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineGenerator, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, GeneratorType, TQXTimeLineGeneratorType, tlgt_Polynom),
                    (Child, 2, GeneratorSources, TGClass_TimeLineSourceLinks, 2),
                    (Real, 3, ConstCoefficient, std::numeric_limits<double>::quiet_NaN()),
                    (Child, 5, GeneratorMasterSource, TGClass_TimeLineSourceLink, 1),
                    (Child, 6, CurveVisualResults, TGClass_CurveVisualResults, 3))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 514; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void GetAllRegressionSeriesNames(QStringList& AList) const;
  void GetAllDataSeriesNames(QStringList& AList) const;
  void AssignFromRegression(const QString& ARegressionName);
  void CalcGeneratorLines();
  QString GetGeneratorFormula() const;
  qint32 GetDestDataSourceType() const;
  // Lends the table out: FWorkTable keeps it, so callers must neither delete the pointer nor hold
  // it beyond FreeRuntime. It is null while there is no table.
  TGClass_Table* WorkTable() const { return FWorkTable.get(); }

  TValueCheckEvent OnToleranceCheckEvent;
  TMissingInfluencingParamEvent OnMissingInfluencingParamEvent;
  TMergedInfluencingParamValuesEvent OnMergedInfluencingParamValuesEvent;

 protected:
  TGClass_QXTimeLineGenerator() = default;

 private:
  TQuarloPtr<TGClass_Table> FWorkTable;
  // -1 stands for a field not found yet, as 0 is a valid field index.
  int FFieldIndex_Date = -1;
  // NaN stands for "no start known". It compares unequal to everything, itself included, so test
  // it with std::isnan and not with ==.
  TDateTime FStartDateTime = std::numeric_limits<double>::quiet_NaN();
};

// One serie with its settings and its result table. UserCaption is more than a label: source links
// find the serie by an exact match on it. Renaming a serie without changing the links cuts them
// off, and where two series share a caption the links reach the first one in the collection.
class TGClass_QXTimeLineSerie : public TG_Quarlo, public IQuarloQXTimeLineSerie {
  QUARLO_CLASS(TGClass_QXTimeLineSerie, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, UserCaption),
                    (Enum, 2, SerieType, TQXTimeLineSerieType, qxtlsData),
                    (Child, 3, DataSource, TGClass_QXTimeLineDataSource),
                    (Child, 4, Calculation, TGClass_QXTimeLineCalculation),
                    (Child, 5, Graphic, TGClass_QXTimeLineGraphic),
                    (Child, 6, CalculatedLines, TGClass_QXTimeLineSpecials),
                    (Child, 7, FixedLine, TGClass_QXTimeLineFixedLine),
                    (Child, 8, Aggregation, TGClass_QXTimeLineAggregation),
                    (Child, 9, LegendMacros, TGClass_LegendMacros),
                    (Child, 10, StackGraphic, TGClass_QXTimeLineStackGraphic),
                    (Child, 11, TimeRange, TGClass_QXTimeLineSerieTimeRange),
                    (Child, 12, Regression, TGClass_QXTimeLineRegression),
                    (Child, 13, Generator, TGClass_QXTimeLineGenerator),
                    (Child, 14, CheckedFixedLine, TGClass_QXTimeLineCheckedFixedLine))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 125; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void TreeViewUI_CreateChildNodes() override;
  TQXTimeLineSerieType GetSerieType_Intf() override { return SerieType(); }

  // 1-based position in the collection; 0 without one.
  int SerieNumber() const;
  // May be null, not merely empty, so callers check the pointer before reading rows, as the links'
  // Merge2Series does.
  TGClass_Table* Pictures() const { return FPictures.get(); }
  void ClearPictures();
  // Treats a missing table and a table without rows alike, so callers need no null check of their
  // own.
  bool HasPictures() const { return FPictures && FPictures->RecordCount() > 0; }
  // The window in force: the regression's while UseRegressionTimeRange, else child 11.
  TGClass_QXTimeLineSerieTimeRange* ActiveTimeRange() const;
  // Switches the window without touching child 11, so the dates set in the document are still
  // there when the flag is turned off again.
  bool UseRegressionTimeRange = false;
  TGClass_QXTimeLineSerieTimeRange* RegressionTimeRange() const { return FRegressionTimeRange.get(); }

  void GetUsedDatTypes(QStringList& AList) const;
  void GetUsedFieldNames(QStringList& AList) const;
  // Both stamps are passed by reference, so the call can change the caller's variables; give them
  // a defined value beforehand.
  void CalculateSummaryStatistic(TDateTime& MinTimeStamp, TDateTime& MaxTimeStamp);
  int CalculateShowRangeStatistic(bool UseNormValues);
  void NormiereStatistic(TGClass_ValueAxisParams* AValueAxisParams);
  void NormiereTimeRange(TGClass_QXTimeAxisRange* TimeAxisRange, TDateTime FullMinTimeStamp,
                         TDateTime FullMaxTimeStamp);
  bool DoDrawLabels() const;
  void CheckMesFrequency();
  void CheckLineBreakNULL();
  void CheckCalcStatistic();
  QString GetMasterLegendText() const;
  QString GetFixedLineLegendText() const;
  TGClass_QXTimeLineSpecial* GetFixedLineByLegendText(const QString& AText) const;
  bool IsInStack() const;
  bool IsBar() const;
  bool IsRegressionMasterSource() const;
  void PrepareSpecialMacros();
  void ExtValueAxisRangeFromMacros();
  bool GetNeedSMPIds() const;

  TQuarloPtr<TGClass_LegendMacros> SpecialMacros;
  TSummaryStatisticResults FullStatisticResults;
  TSummaryStatisticResults RangeStatisticResults;
  qint32 ConvertIDIndex = 0;

 protected:
  TGClass_QXTimeLineSerie() = default;

 private:
  TQuarloPtr<TGClass_Table> FPictures;
  TQuarloPtr<TGClass_QXTimeLineSerieTimeRange> FRegressionTimeRange;
};

// Holds the series and answers lookups among them. A source link climbs its parents until one
// supports IQuarloQXTimeLineSeries and then casts that to this class; without the interface here,
// links would find no source at all.
class TGClass_QXTimeLineSeries : public TG_Quarlo, public IQuarloQXTimeLineSeries {
  QUARLO_CLASS(TGClass_QXTimeLineSeries, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QXTimeLineSerie))
 public:
  QList<TGClass_QXTimeLineSerie*> Series() const;
  TGClass_QXTimeLineSerie* AddSerie(TQXTimeLineSerieType AType, const QString& ACaption);
  // Numbers count from 1, as in SerieNumber, so the first serie is number 1 although its list
  // index is 0. Number 0 means "in no collection" and names no serie.
  TGClass_QXTimeLineSerie* SerieByNumber(int ANumber) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  void SERIES_GetNamesByType(TQXTimeLineSerieType AType, QStringList& AList) override;
  void SERIES_GetNamesByTypes(TQXTimeLineSerieTypeSet ATypeSet, QStringList& AList) override;
  TGClass_QXTimeLineSerie* SERIES_GetSerieByTypeAndCaption(TQXTimeLineSerieType AType,
                                                           const QString& ACaption) override;
  TGClass_QXTimeLineRegression* SERIES_GetRegression(const QString& ACaption) override;

  void CalcAggregation(TGClass_QXTimeLineSerie* AggSerie);
  void CalculateSummaryStatistic();
  void CalculateTimeLineSpecialsLegendText();
  void ClearPictures();
  bool HasPictures() const;
  void GetUsedDatTypes(QStringList& AList) const;
  QString FindFormula(Ttlca_axis Axis) const;
  void SetFormula(Ttlca_axis Axis, const QString& AFormula);
  void ShowSymbols(bool AFlag);
  void BreakCurves(bool AFlag, quint32 ABreakValue, TTimeRange ABreakTime);
  void DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName, QStringList* List);
  bool HasBar() const;

  // 0 is an ordinary point in time for a TDateTime, so unlike the generator's NaN start it cannot
  // be told apart from a real stamp. Do not read either field as a result before the statistic has
  // run.
  TDateTime MinTimeStamp = 0;
  TDateTime MaxTimeStamp = 0;
  // Rows skipped for a time that is no date-time, one text each.
  QStringList SourceDataWarnings;

 protected:
  TGClass_QXTimeLineSeries() = default;
};

// Wraps the collection as its single child, so that a chart part can hold its series under one
// property number. GetSeries returns that child itself, and changes made through it act on the
// document.
class TGClass_QXTimeLineDrawSeries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineDrawSeries, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Series, TGClass_QXTimeLineSeries, 1))
 public:
  TGClass_QXTimeLineSeries* GetSeries() const { return Series(); }
  quint8 FindDataSourceType(Ttlca_axis Axis) const;
  QString GetFrameQueryName() const;

 protected:
  TGClass_QXTimeLineDrawSeries() = default;
};
