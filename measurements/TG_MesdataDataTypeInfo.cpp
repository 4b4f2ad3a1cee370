/*
 * Splits the date range of the samples into intervals, counts samples per interval and answers a
 * ruler's questions about them. PrepareIntervals must run first; counts then come from a loaded
 * table, or step by step through PrepareIntervalLoad, the time stamps in IntervalDates and
 * FinishIntervalLoad. Counting skips intervals marked Loaded, so marking has to follow counting.
 * In time-range mode an IntervalPosition above zero means that counting is unfinished. Separate
 * running averages of memory and time per record feed the load estimates.
 */
#include "measurements/TG_MesdataDataTypeInfo.h"

#include <cmath>

#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
constexpr quint16 QX_Records = 5210;
constexpr double MinuteLength = 1.0 / 1440.0;
constexpr qint64 MSecPerDay = 86400000;
constexpr qint64 MSecPerMinute = 60000;

// A TDateTime counts days, so 0.5 becomes 43200000. Whole milliseconds absorb the small errors of
// floating-point day fractions.
qint64 ToMSec(TDateTime Value) { return qint64(std::llround(Value * double(MSecPerDay))); }
// Rounds towards minus infinity for a positive B, where plain division rounds towards zero: -1 by
// 60000 gives -1, not 0. Dates before day zero thus still round down.
qint64 FloorDiv(qint64 A, qint64 B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }
// Round to the nearest integer, halves to even.
qint64 RoundEven(double Value) { return qint64(std::nearbyint(Value)); }
}  // namespace

// Drops the seconds and does not round to the nearest minute: 10:15:59 becomes 10:15:00.
TDateTime TGClass_MesdataDataTypeInfo::RoundToMinute(TDateTime Value) {
  return double(FloorDiv(ToMSec(Value), MSecPerMinute) * MSecPerMinute) / double(MSecPerDay);
}

TDateTime TGClass_MesdataDataTypeInfo::LowerLimit(TDateTime Value) const {
  if (UseTimeStamp) return RoundToMinute(Value);
  return double(FloorDiv(ToMSec(Value), MSecPerDay));
}

// A value already on a boundary still moves up a full unit, 10:15:00 to 10:16:00 or day 100 to day
// 101. The latest sample therefore lies inside the last interval, whose end is exclusive.
TDateTime TGClass_MesdataDataTypeInfo::UpperLimit(TDateTime Value) const {
  if (UseTimeStamp) return RoundToMinute(Value) + MinuteLength;
  return double(FloorDiv(ToMSec(Value), MSecPerDay) + 1);
}

// Appends to Intervals and does not clear it. Needs the statistics dates and UseTimeStamp to be
// set beforehand.
void TGClass_MesdataDataTypeInfo::PrepareIntervals() {
  RulerMinDate = LowerLimit(StatRecordMinDate);
  RulerMaxDate = UpperLimit(StatRecordMaxDate);
  const qint32 count = IntervalCount();
  if (count < 1) {
    IntervalPosition = 0;
    return;
  }
  // Ten days in 1000 intervals give 14.4 minutes each, which counts as rounded. The ends then fall
  // on 0:14, 0:28, 0:43 and so on; each is computed from RulerMinDate, so rounding errors do not
  // add up.
  const double length = RulerTimeRange() / count;
  // Compared in milliseconds so that a length of exactly one minute counts as rounded.
  IntervalRounded = std::llround(length * double(MSecPerDay)) >= MSecPerMinute;
  Intervals.reserve(Intervals.size() + size_t(count));
  for (qint32 i = 0; i < count; ++i) {
    TMesdataDataTypeInterval interval;
    if (i == 0)
      interval.IntervalStart = RulerMinDate;
    else if (IntervalRounded)
      interval.IntervalStart = Intervals.back().IntervalEnd;
    else
      interval.IntervalStart = RulerMinDate + i * length;
    // The last end is set outright, so rounding leaves no gap before RulerMaxDate.
    if (i == count - 1) {
      interval.IntervalEnd = RulerMaxDate;
    } else if (IntervalRounded) {
      interval.IntervalEnd = RoundToMinute(RulerMinDate + (i + 1) * length);
      // A length a fraction of a millisecond under a minute still counts as rounded, and rounding
      // down can then put the end on the start. The extra minute prevents an empty interval.
      if (ToMSec(interval.IntervalEnd) == ToMSec(interval.IntervalStart)) interval.IntervalEnd += MinuteLength;
    } else {
      interval.IntervalEnd = interval.IntervalStart + length;
    }
    Intervals.push_back(interval);
  }
  IntervalPosition = count;
}

qint32 TGClass_MesdataDataTypeInfo::CountDateIntoIntervals(TDateTime ADate) {
  qint32 result = -1;
  const qint32 last = qMin(IntervalEnd, qint32(Intervals.size()) - 1);
  // The clamped bounds make this loop harmless for an empty list or an out-of-range window. A date
  // on a boundary belongs to the later interval.
  for (qint32 i = qMax(IntervalStart, 0); i <= last; ++i) {
    TMesdataDataTypeInterval& interval = Intervals[size_t(i)];
    if (!interval.Loaded && interval.IntervalStart <= ADate && ADate < interval.IntervalEnd) {
      ++interval.RecordCount;
      result = i;
    }
  }
  return result;
}

// Intervals without samples are marked too, which sets a counted zero apart from a count still to
// come.
void TGClass_MesdataDataTypeInfo::MarkIntervalsLoaded() {
  const qint32 last = qMin(IntervalEnd, qint32(Intervals.size()) - 1);
  for (qint32 i = qMax(IntervalStart, 0); i <= last; ++i) Intervals[size_t(i)].Loaded = true;
}

void TGClass_MesdataDataTypeInfo::CountTable(const TGClass_Table& ATable) {
  for (int r = 0; r < ATable.RecordCount(); ++r) CountDateIntoIntervals(ATable.GetRecord(r)->GetValueTimeStamp(4, 5));
}

void TGClass_MesdataDataTypeInfo::AssignLoadedDataInfo(const TGClass_Table& ATable) {
  IntervalStart = 0;
  IntervalEnd = qint32(Intervals.size()) - 1;
  if (LoadMode == dtlm_timerange) {
    for (qint32 i = IntervalEnd; i >= 0; --i) {
      TMesdataDataTypeInterval& interval = Intervals[size_t(i)];
      if (interval.IntervalStart <= FLoadMinDate && FLoadMinDate < interval.IntervalEnd) {
        IntervalStart = i;
        // Moves the boundary to the load start, so the loaded interval does not claim time that
        // was not read. With [10,12) and [12,14) and a load from 13, the intervals become [10,13)
        // and [13,14), and counting starts at the second.
        if (FLoadMinDate > interval.IntervalStart) {
          interval.IntervalStart = FLoadMinDate;
          if (i > 0) Intervals[size_t(i - 1)].IntervalEnd = FLoadMinDate;
        }
        break;
      }
    }
  }
  CountTable(ATable);
  MarkIntervalsLoaded();
  // The intervals before this index remain to be counted; 0 means there are none.
  IntervalPosition = IntervalStart;
}

void TGClass_MesdataDataTypeInfo::AssignRulerRangeLoadedDataInfo(const TGClass_Table& ATable) {
  if (LoadMode != dtlm_timerange || IntervalCountFinished()) return;
  IntervalStart = 0;
  IntervalEnd = qint32(Intervals.size()) - 1;
  CountTable(ATable);
  bool all = true;
  for (TMesdataDataTypeInterval& interval : Intervals) {
    if (!interval.Loaded && interval.IntersectInterval(RulerRangeMinDate, RulerRangeMaxDate)) interval.Loaded = true;
    all = all && interval.Loaded;
  }
  // The frequency classes depend on the largest count, so they wait until every interval is
  // loaded. Position 0 then reports the counting as finished.
  if (all) {
    SetRecordRanges();
    IntervalPosition = 0;
  }
  DrawIntervals();
}

void TGClass_MesdataDataTypeInfo::PrepareIntervalLoad(qint32 AStart, qint32 AEnd) {
  const qint32 last = qint32(Intervals.size()) - 1;
  // An index outside the list selects that end of it: with 1000 intervals, 990 to 1005 becomes 990
  // to 999, and -1 to -1 becomes the whole list.
  IntervalStart = (AStart < 0 || AStart > last) ? 0 : AStart;
  IntervalEnd = (AEnd < 0 || AEnd > last) ? last : AEnd;
  if (last >= 0) {
    // Both ends by the limit rule: the read may take dates past the last interval (a minute
    // or a day), which the counting, bound to these intervals, leaves out.
    IntervalCountMinDate = LowerLimit(Intervals[size_t(IntervalStart)].IntervalStart);
    IntervalCountMaxDate = UpperLimit(Intervals[size_t(IntervalEnd)].IntervalEnd);
  }
  IntervalDates.clear();
}

void TGClass_MesdataDataTypeInfo::FinishIntervalLoad() {
  // Must come before the marking, since loaded intervals no longer accept dates.
  for (TDateTime stamp : IntervalDates) CountDateIntoIntervals(stamp);
  MarkIntervalsLoaded();
  IntervalDates.clear();
  IntervalDates.shrink_to_fit();
  DrawIntervals();
}

void TGClass_MesdataDataTypeInfo::SetRecordRanges() {
  qint32 m = 0;
  for (const TMesdataDataTypeInterval& interval : Intervals) m = qMax(m, interval.RecordCount);
  // With a maximum of 10, t is 3: counts 1 to 3 get class 1, 4 to 6 class 2 and 7 or more class 3.
  // With a maximum below 3, t is 0 and every interval with samples gets class 3.
  const qint32 t = m / 3;
  for (TMesdataDataTypeInterval& interval : Intervals) {
    quint8 range = 0;
    if (interval.RecordCount > 0) ++range;
    if (interval.RecordCount > t) ++range;
    if (interval.RecordCount > 2 * t) ++range;
    interval.RecordRange = range;
  }
}

void TGClass_MesdataDataTypeInfo::CalculateIntervalRecordRanges() {
  SetRecordRanges();
  DrawIntervals();
}

qint32 TGClass_MesdataDataTypeInfo::IntervalAtPosition(qint32 Position, qint32 Width) const {
  if (Intervals.empty()) return -1;
  const qint32 count = qint32(Intervals.size());
  // With 1000 intervals on a width of 500, position 250 gives index 500. Position 500 gives 1000,
  // which the clamp below turns into 999.
  qint64 index = Width >= 1 ? RoundEven(double(Position) * count / Width) : 0;
  if (index > count - 1) index = count - 1;
  if (index < 0) index = 0;
  return qint32(index);
}

quint32 TGClass_MesdataDataTypeInfo::GetIntervalColor(qint32 Position, qint32 Width) const {
  const qint32 index = IntervalAtPosition(Position, Width);
  if (index < 0) return ColorNone;
  const TMesdataDataTypeInterval& interval = Intervals[size_t(index)];
  // Tested before the count, because an interval not yet loaded may also hold zero records.
  if (!interval.Loaded) return ColorNotLoaded;
  if (interval.RecordCount == 0) return ColorNone;
  // Until counting has finished the classes are not final, so intervals with records share one
  // colour.
  if (IntervalCountFinished() && BuildMesFrequency) {
    if (interval.RecordRange == 1) return ColorClass1;
    if (interval.RecordRange == 2) return ColorClass2;
    return ColorClass3;
  }
  return ColorClass2;
}

QString TGClass_MesdataDataTypeInfo::GetIntervalHint(qint32 Position, qint32 Width) const {
  const qint32 index = IntervalAtPosition(Position, Width);
  if (index < 0) return QString();
  const TMesdataDataTypeInterval& interval = Intervals[size_t(index)];
  if (!interval.Loaded) return QString();
  // Rounded intervals have their inner boundaries on whole minutes; shorter ones need the long
  // time format to show seconds.
  const QString format = IntervalRounded ? QStringLiteral("ddddd t") : QStringLiteral("ddddd tt");
  return FormatDateTime(format, interval.IntervalStart) + QStringLiteral(" - ") +
         FormatDateTime(format, interval.IntervalEnd) + u'\n' + ResStr(QX_Records) + QStringLiteral(": ") +
         QString::number(interval.RecordCount);
}

// Estimates the count by assuming that records are spread evenly within an interval. For 100
// records in [0,10) and a range of 2 to 5, it takes off 20 and 50 and returns 30. One touched
// interval that is not loaded makes the whole result unknown, returned as -1.
qint32 TGClass_MesdataDataTypeInfo::GetIntervalRecordCount(TDateTime AStart, TDateTime AEnd) const {
  if (AStart >= AEnd) return 0;
  qint32 result = 0;
  for (const TMesdataDataTypeInterval& interval : Intervals) {
    // Intervals are half-open: a range that ends where an interval starts does not reach it.
    if (!(AStart < interval.IntervalEnd && AEnd > interval.IntervalStart)) continue;
    if (!interval.Loaded) return -1;
    const double length = interval.IntervalRange();
    if (length <= 0) continue;
    qint32 count = interval.RecordCount;
    if (interval.IntervalStart < AStart && AStart <= interval.IntervalEnd)
      count -= qint32(RoundEven(interval.RecordCount * (AStart - interval.IntervalStart) / length));
    if (interval.IntervalStart < AEnd && AEnd <= interval.IntervalEnd)
      count -= qint32(RoundEven(interval.RecordCount * (interval.IntervalEnd - AEnd) / length));
    result += count;
  }
  return result;
}

qint32 TGClass_MesdataDataTypeInfo::GetRecordMemoryPercent(qint32 ARecordCount) const {
  // Without a measured free memory the estimate is the whole of it.
  if (StartFreeMem == 0) return ARecordCount > 0 && RecMemAverage > 0 ? 100 : 0;
  const qint64 percent = RoundEven(double(ARecordCount) * RecMemAverage * 100.0 / double(StartFreeMem));
  // Capped before the narrowing, so a huge estimate cannot overflow the result.
  return qint32(qMin<qint64>(percent, 100));
}

double TGClass_MesdataDataTypeInfo::GetRecordTimeSeconds(qint32 ARecordCount) const {
  return RecMSecAverage * ARecordCount / 1000.0;
}

void TGClass_MesdataDataTypeInfo::CalculateRecordStatistic(qint32 ARecordCount) {
  if (ARecordCount < 1) return;
  // Measurements taken while interval counting is still under way do not enter the averages.
  if (ReadInfosStarted && !IntervalCountFinished()) return;
  // Converted before subtracting, as the unsigned difference would wrap if used memory had
  // dropped. Such a run gives a negative value and is discarded below, together with its time.
  const double bytes = (double(EndUsedMem) - double(StartUsedMem)) / ARecordCount;
  if (bytes < 1) return;
  const double msec = double(ToMSec(EndLoadTime) - ToMSec(StartLoadTime)) / ARecordCount;
  if (RecAverageCount == 0) {
    RecMemAverage = bytes;
    RecMSecAverage = msec;
    RecAverageCount = ARecordCount;
    return;
  }
  const double total = double(RecAverageCount) + ARecordCount;
  // Weighted by record count: 100 records at 2000 and 300 at 1000 average 1250.
  RecMemAverage = (RecMemAverage * RecAverageCount + bytes * ARecordCount) / total;
  if (msec > 0) RecMSecAverage = (RecMSecAverage * RecAverageCount + msec * ARecordCount) / total;
  RecAverageCount += ARecordCount;
}

void TGClass_MesdataDataTypeInfo::AdjustLoadMode() {
  // The upper test is strict because the load end is exclusive: a latest sample exactly on it
  // would not be covered.
  LoadMode = (FLoadMinDate <= StatRecordMinDate && FLoadMaxDate > StatRecordMaxDate) ? dtlm_all : dtlm_timerange;
}

bool TGClass_MesdataDataTypeInfo::SameLoadInterval(TDateTime AMinDate, TDateTime AMaxDate) const {
  // Compares the dates exactly, so a caller has to pass values that went through the same rounding
  // as the ruler range.
  return LoadMode == dtlm_timerange && RulerRangeMinDate == AMinDate && RulerRangeMaxDate == AMaxDate;
}
