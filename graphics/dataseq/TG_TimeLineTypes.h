#pragma once
// The shared types of the time-line series: the serie kinds, the curve-fit kinds, the value
// checks and their event, the time-unit steps, and the interface by which the children of a
// serie find the other series of their chart.

#include <QString>
#include <QStringList>
#include <functional>
#include <limits>

#include "platform/DateTime.h"
#include "tables/TG_TableComputeTypes.h"

class TGClass_QXTimeLineSerie;
class TGClass_QXTimeLineRegression;

enum TQXTimeLineSerieType : quint8 {
  qxtlsData = 0,
  qxtlsAggregation = 1,
  qxtlsFixedLine = 2,
  qxtlsRegression = 3,
  qxtlsGenerator = 4,
  qxtlsCheckedFixedLine = 5,
};
using TQXTimeLineSerieTypeSet = quint8;  // bit (1 << kind)
constexpr TQXTimeLineSerieTypeSet SerieTypeBit(TQXTimeLineSerieType t) { return TQXTimeLineSerieTypeSet(1u << t); }

enum TCurveFitType : quint8 {
  cft_LinearFit = 0,
  cft_ParabolFit = 1,
  cft_PolyFit = 2,
  cft_HyperbolFit = 3,
  cft_LogFit = 4,
  cft_Exponential = 5,
  cft_LogFit2 = 6,
  cft_Exponential2 = 7,
};

// The highest polynomial grade a curve fit keeps: its coefficient array has 10 entries.
constexpr int kMaxPolynomGrade = 9;

enum TValueCheckType : quint8 { cvt_ToLow = 0, cvt_ToHigh = 1, cvt_GoodVal = 2 };

// A fired value check: the kind, the sample tested, the data type of the event and its
// name=value lines (one list reused for every event of a check: copy what you keep).
using TValueCheckEvent =
    std::function<void(TValueCheckType AViolationType, qint32 ASMPID, const QString& ADatTypDesc,
                       const QStringList& AValueList)>;
// A row of the regression or generator without an influencing value, and one whose value is
// a mean of several.
using TMissingInfluencingParamEvent = std::function<void(qint32 ASMPID, const QString& ASourceName)>;
using TMergedInfluencingParamValuesEvent =
    std::function<void(qint32 ASMPID, const QString& ASourceName, double AMeanValue, int ACount)>;

// The length of one unit in days: minutes 1/1440, hours 1/24, days 1, years 365.25, every
// other unit 30.4375.
double TimeRangeUnitDays(TTimeRange AUnit);
// T moved by N units: minutes, hours and days by their length, months and years by calendar
// months (the day cut to the month's length); any other unit leaves T as it is.
TDateTime MoveTimeByUnits(TDateTime T, TTimeRange AUnit, qint64 N);
// The time of a result row as a date-time; a text that is no number raises EQuarloError.
TDateTime RowDateTime(const QString& AText);

// What the children of a serie ask their chart's serie collection.
class IQuarloQXTimeLineSeries {
 public:
  static constexpr const char* IID = "{51C3E0BB-1C49-4B73-BF46-593FB4B0DA6B}";
  virtual ~IQuarloQXTimeLineSeries() = default;
  virtual void SERIES_GetNamesByType(TQXTimeLineSerieType AType, QStringList& AList) = 0;
  virtual void SERIES_GetNamesByTypes(TQXTimeLineSerieTypeSet ATypeSet, QStringList& AList) = 0;
  virtual TGClass_QXTimeLineSerie* SERIES_GetSerieByTypeAndCaption(TQXTimeLineSerieType AType,
                                                                   const QString& ACaption) = 0;
  virtual TGClass_QXTimeLineRegression* SERIES_GetRegression(const QString& ACaption) = 0;
};

class IQuarloQXTimeLineSerie {
 public:
  static constexpr const char* IID = "{3AEF8976-1A1E-480F-99AB-CB13274C8E97}";
  virtual ~IQuarloQXTimeLineSerie() = default;
  virtual TQXTimeLineSerieType GetSerieType_Intf() = 0;
};
