#pragma once
// The data-type info beside loaded measurement data: statistics of the samples in the
// database, the date range actually loaded, the division of the whole date range into equal
// time intervals with their sample counts, and averages of memory and time per loaded record.
// The interval-statistics loader fills the statistics and the counts step by step; a ruler
// draws the intervals through the colour, hint and count queries here.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "platform/DateTime.h"

class TGClass_Table;

enum TDataTypeLoadMode : quint8 { dtlm_all = 0, dtlm_timerange = 1 };

// One time interval [IntervalStart, IntervalEnd).
struct TMesdataDataTypeInterval {
  bool Loaded = false;
  TDateTime IntervalStart = 0;
  TDateTime IntervalEnd = 0;
  qint32 RecordCount = 0;
  quint8 RecordRange = 0;  // frequency class 0 to 3
  TDateTime IntervalRange() const { return IntervalEnd - IntervalStart; }
  bool IntersectInterval(TDateTime AStart, TDateTime AEnd) const {
    return !(AEnd < IntervalStart || AStart >= IntervalEnd);
  }
};

class TGClass_MesdataDataTypeInfo : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesdataDataTypeInfo, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, RecordLoadMax, 5000),
                    (Int16, 2, IntervalCount, 1000),
                    (Int16, 3, IntervalSteps, 10))
 public:
  // Colours as stored (0x00BBGGRR).
  static constexpr quint32 ColorNone = 0xFFFFFF;
  static constexpr quint32 ColorNotLoaded = 0x4696F7;
  static constexpr quint32 ColorClass1 = 0xE4CCB8;
  static constexpr quint32 ColorClass2 = 0xD7B395;
  static constexpr quint32 ColorClass3 = 0xBD814F;

  // The limit rules: with time stamps a lower limit is rounded down to the minute and an
  // upper limit to the minute plus one minute; without, the day start and the next day start.
  static TDateTime RoundToMinute(TDateTime Value);
  TDateTime LowerLimit(TDateTime Value) const;
  TDateTime UpperLimit(TDateTime Value) const;

  bool UseTimeStamp = false;
  QStringList IDs;
  qint32 StatRecordCount = 0;
  TDateTime StatRecordMinDate = 2147483647.0;
  TDateTime StatRecordMaxDate = -2147483647.0;
  TDataTypeLoadMode LoadMode = dtlm_all;
  TDateTime LoadMinDate() const { return FLoadMinDate; }
  TDateTime LoadMaxDate() const { return FLoadMaxDate; }
  void SetLoadMinDate(TDateTime Value) { FLoadMinDate = LowerLimit(Value); }
  void SetLoadMaxDate(TDateTime Value) { FLoadMaxDate = UpperLimit(Value); }
  void ILoadMinDate(TDateTime Value) { FLoadMinDate = Value; }
  void ILoadMaxDate(TDateTime Value) { FLoadMaxDate = Value; }

  std::vector<TMesdataDataTypeInterval> Intervals;
  // The sample time stamps read by one background step; empty between steps.
  std::vector<TDateTime> IntervalDates;
  qint32 IntervalStart = 0;
  qint32 IntervalEnd = 0;
  qint32 IntervalPosition = 0;
  TDateTime IntervalCountMinDate = 0;
  TDateTime IntervalCountMaxDate = 0;
  qint32 IntervalCountCount = 0;
  bool IntervalRounded = false;
  bool UserIntervalChecked = false;
  bool UserIntervalAssigned = false;
  TDateTime UserIntervalMin = 0;
  TDateTime UserIntervalMax = 0;
  TDateTime RulerMinDate = 0;
  TDateTime RulerMaxDate = 0;
  TDateTime RulerRangeMinDate = 0;
  TDateTime RulerRangeMaxDate = 0;
  bool RulerRangeMaxDateSet = false;
  std::function<void()> OnDrawIntervals;
  TDateTime StartLoadTime = 0;
  TDateTime EndLoadTime = 0;
  quint32 StartFreeMem = 0;
  quint32 StartUsedMem = 0;
  quint32 EndUsedMem = 0;
  bool ReadInfosStarted = false;
  bool BuildMesFrequency = true;
  double RecMemAverage = 0;
  double RecMSecAverage = 0;
  qint32 RecAverageCount = 0;

  TDateTime StatDataRange() const { return StatRecordMaxDate - StatRecordMinDate; }
  qint32 IntervalRange() const { return IntervalSteps() > 0 ? IntervalCount() / IntervalSteps() : IntervalCount(); }
  TDateTime IntervalCountRange() const { return IntervalCountMaxDate - IntervalCountMinDate; }
  TDateTime RulerTimeRange() const { return RulerMaxDate - RulerMinDate; }
  bool IntervalCountFinished() const { return LoadMode != dtlm_timerange || IntervalPosition < 1; }

  void PrepareIntervals();
  // Counts the loaded records (SMPDATE field 4, SMPTIME field 5) into the load range's intervals.
  void AssignLoadedDataInfo(const TGClass_Table& ATable);
  void AssignRulerRangeLoadedDataInfo(const TGClass_Table& ATable);
  void PrepareIntervalLoad(qint32 AStart, qint32 AEnd);
  void FinishIntervalLoad();
  void CalculateIntervalRecordRanges();
  // The interval under a ruler position; -1 for none.
  qint32 IntervalAtPosition(qint32 Position, qint32 Width) const;
  quint32 GetIntervalColor(qint32 Position, qint32 Width) const;
  QString GetIntervalHint(qint32 Position, qint32 Width) const;
  qint32 GetIntervalRecordCount(TDateTime AStart, TDateTime AEnd) const;
  qint32 GetRecordMemoryPercent(qint32 ARecordCount) const;
  double GetRecordTimeSeconds(qint32 ARecordCount) const;
  void CalculateRecordStatistic(qint32 ARecordCount);
  void AdjustLoadMode();
  bool SameLoadInterval(TDateTime AMinDate, TDateTime AMaxDate) const;

  // The intervals from IntervalStart to IntervalEnd not yet loaded that hold ADate count it;
  // the last such index, -1 when none.
  qint32 CountDateIntoIntervals(TDateTime ADate);
  void MarkIntervalsLoaded();

 protected:
  TGClass_MesdataDataTypeInfo() = default;

 private:
  void CountTable(const TGClass_Table& ATable);
  void SetRecordRanges();
  void DrawIntervals() {
    if (OnDrawIntervals) OnDrawIntervals();
  }
  TDateTime FLoadMinDate = 0;
  TDateTime FLoadMaxDate = 0;
};
