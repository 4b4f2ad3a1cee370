// The data-type info: limit rules, the division of the ruler into intervals, counting,
// frequency classes, colours, estimated counts and the load averages.
#include <gtest/gtest.h>

#include <cmath>

#include "base/SysFormat.h"
#include "measurements/TG_MesdataDataTypeInfo.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
// Checks the calculations of the data-type info without a database: the tests set its public
// fields, call one step and read the intervals or averages back. Dates are numbers of days, so a
// minute is 1/1440, and most are compared after conversion to whole milliseconds. The usual path
// is to set the record range, let PrepareIntervals divide the ruler, and then fill counts by hand,
// from a list of dates or from a table. TenDays supplies the small ruler that the colour, hint and
// counting tests share.
constexpr double Minute = 1.0 / 1440.0;

// An invalid date is reported but does not stop the test; the function then returns 0.
TDateTime Day(int y, int m, int d) {
  TDateTime v = 0;
  EXPECT_TRUE(TryEncodeDate(y, m, d, v));
  return v;
}
// Sums of day fractions are rarely exact in binary, so rounding to milliseconds keeps tiny
// differences from failing a comparison.
qint64 MSec(TDateTime v) { return std::llround(v * 86400000.0); }

TQuarloPtr<TGClass_MesdataDataTypeInfo> Info() { return TGClass_MesdataDataTypeInfo::CreateRuntime(); }
}  // namespace

TEST(MesdataDataTypeInfo, DefaultsAndDerivedValues) {
  auto info = Info();
  EXPECT_EQ(info->RecordLoadMax(), 5000);
  EXPECT_EQ(info->IntervalCount(), 1000);
  EXPECT_EQ(info->IntervalSteps(), 10);
  // The range is the count divided by the steps: 1000 / 10 = 100.
  EXPECT_EQ(info->IntervalRange(), 100);
  EXPECT_EQ(info->LoadMode, dtlm_all);
  EXPECT_TRUE(info->IntervalCountFinished());
  // The same object counts as finished while everything is loaded, but not in time range mode with
  // the position still at 1.
  info->LoadMode = dtlm_timerange;
  info->IntervalPosition = 1;
  EXPECT_FALSE(info->IntervalCountFinished());
}

TEST(MesdataDataTypeInfo, LimitRules) {
  auto info = Info();
  const TDateTime d = Day(2024, 3, 5);
  const TDateTime t = d + (13 * 60 + 45) * Minute + 20.0 / 86400.0;  // 13:45:20
  info->SetLoadMinDate(t);
  info->SetLoadMaxDate(t);
  // In day mode the lower limit drops to the start of its day and the upper one moves to the start
  // of the next, so the whole of 5 March is covered.
  EXPECT_EQ(MSec(info->LoadMinDate()), MSec(d));
  EXPECT_EQ(MSec(info->LoadMaxDate()), MSec(d + 1));
  info->UseTimeStamp = true;
  info->SetLoadMinDate(t);
  info->SetLoadMaxDate(t);
  // With time stamps the same rule works on minutes: 13:45:20 gives 13:45 as the lower and 13:46
  // as the upper limit.
  EXPECT_EQ(MSec(info->LoadMinDate()), MSec(d + (13 * 60 + 45) * Minute));
  EXPECT_EQ(MSec(info->LoadMaxDate()), MSec(d + (13 * 60 + 46) * Minute));
  // This setter stores the value as given, seconds included, which is why the exact comparison
  // holds.
  info->ILoadMinDate(t);
  EXPECT_EQ(info->LoadMinDate(), t);
}

TEST(MesdataDataTypeInfo, ThousandDaysInDayModeGiveOneDayIntervals) {
  auto info = Info();
  const TDateTime first = Day(2020, 1, 1);
  // The fractions vanish under the limit rule: the ruler runs from the first day to first + 1000,
  // and 1000 days over 1000 intervals make one day each.
  info->StatRecordMinDate = first + 0.3;
  info->StatRecordMaxDate = first + 999 + 0.7;
  info->PrepareIntervals();
  ASSERT_EQ(info->Intervals.size(), 1000u);
  EXPECT_TRUE(info->IntervalRounded);
  EXPECT_EQ(info->IntervalPosition, 1000);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(MSec(info->Intervals[size_t(i)].IntervalStart), MSec(first + i)) << i;
    ASSERT_EQ(MSec(info->Intervals[size_t(i)].IntervalEnd), MSec(first + i + 1)) << i;
  }
}

TEST(MesdataDataTypeInfo, OneHourInDayModeRoundsToWholeMinutes) {
  auto info = Info();
  const TDateTime d = Day(2021, 6, 1);
  info->StatRecordMinDate = d + 0.5;
  info->StatRecordMaxDate = d + 0.5 + 1.0 / 24;
  info->PrepareIntervals();
  // Although the records span only 12:00 to 13:00, day mode widens the ruler to the whole day:
  // 1440 minutes over 1000 intervals, or 1.44 minutes each.
  EXPECT_EQ(MSec(info->RulerMinDate), MSec(d));
  EXPECT_EQ(MSec(info->RulerMaxDate), MSec(d + 1));
  EXPECT_EQ(MSec(info->RulerTimeRange() / info->IntervalCount()), MSec(1.44 * Minute));
  EXPECT_TRUE(info->IntervalRounded);
  ASSERT_EQ(info->Intervals.size(), 1000u);
  EXPECT_EQ(MSec(info->Intervals[0].IntervalEnd), MSec(d + Minute));   // 1.44 minutes down
  EXPECT_EQ(MSec(info->Intervals[1].IntervalEnd), MSec(d + 2 * Minute));  // 2.88
  EXPECT_EQ(MSec(info->Intervals.back().IntervalEnd), MSec(d + 1));
  // Rounded bounds must still form an unbroken chain without empty intervals. That works because a
  // step of 1.44 minutes always passes at least one whole minute.
  for (size_t i = 0; i < info->Intervals.size(); ++i) {
    const auto& iv = info->Intervals[i];
    ASSERT_EQ(MSec(iv.IntervalStart) % 60000, 0) << i;
    ASSERT_EQ(MSec(iv.IntervalEnd) % 60000, 0) << i;
    ASSERT_GT(MSec(iv.IntervalEnd), MSec(iv.IntervalStart)) << i;
    if (i > 0) { ASSERT_EQ(MSec(iv.IntervalStart), MSec(info->Intervals[i - 1].IntervalEnd)) << i; }
  }
}

TEST(MesdataDataTypeInfo, ShortRangeWithTimeStampsIsNotRounded) {
  auto info = Info();
  info->UseTimeStamp = true;
  const TDateTime d = Day(2021, 6, 1);
  info->StatRecordMinDate = d;
  info->StatRecordMaxDate = d + 9 * Minute;  // ruler of ten minutes, 1000 intervals
  info->PrepareIntervals();
  // An interval here lasts 0.01 minute, or 0.6 seconds. Rounding to whole minutes would make most
  // of them empty, so the bounds stay as calculated.
  EXPECT_FALSE(info->IntervalRounded);
  EXPECT_NEAR(info->Intervals[5].IntervalStart, d + 5 * 0.01 * Minute, 1e-12);
  EXPECT_EQ(MSec(info->Intervals.back().IntervalEnd), MSec(d + 10 * Minute));
}

namespace {
// Ten one-day intervals from 1 January 2022, all counted.
TQuarloPtr<TGClass_MesdataDataTypeInfo> TenDays(std::initializer_list<int> Counts) {
  auto info = Info();
  info->SetIntervalCount(10);
  // Ten intervals in two steps give five intervals per step.
  info->SetIntervalSteps(2);
  info->StatRecordMinDate = Day(2022, 1, 1);
  // The upper limit moves on to 11 January, which makes ten whole days; interval i then covers the
  // day i after 1 January.
  info->StatRecordMaxDate = Day(2022, 1, 10);
  info->PrepareIntervals();
  size_t i = 0;
  // The counts fill the intervals from the first one on, and the rest stay unloaded. No more than
  // ten may be given, since the index is not checked.
  for (int c : Counts) {
    info->Intervals[i].RecordCount = c;
    info->Intervals[i].Loaded = true;
    ++i;
  }
  return info;
}
}  // namespace

TEST(MesdataDataTypeInfo, FrequencyClassesAndColours) {
  auto equal = TenDays({6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
  equal->CalculateIntervalRecordRanges();
  // With equal counts each interval holds the maximum, so all get the top class: 6 lies above two
  // thirds of 6.
  for (const auto& iv : equal->Intervals) EXPECT_EQ(iv.RecordRange, 3);

  auto info = TenDays({0, 1, 3, 4, 6, 7, 9});  // m 9, t 3; intervals 7 to 9 not loaded
  int draws = 0;
  info->OnDrawIntervals = [&draws] { ++draws; };
  info->CalculateIntervalRecordRanges();
  EXPECT_EQ(draws, 1);
  // The bounds belong to the lower class: with a third of 3, counts 1 to 3 give class 1, 4 to 6
  // class 2 and 7 to 9 class 3; 0 stays class 0.
  const quint8 classes[] = {0, 1, 1, 2, 2, 3, 3};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(info->Intervals[i].RecordRange, classes[i]) << i;

  // The ruler is 100 pixels wide: interval i lies under position 10 i.
  struct Case {
    // Position 30 lies on interval 3, whose count of 4 is class 2. Position 80 lies on an unloaded
    // interval, and 2000, far beyond the ruler, gives that same colour.
    int Position;
    quint32 Colour;
  } cases[] = {{0, 0xFFFFFF}, {10, 0xE4CCB8}, {30, 0xD7B395}, {50, 0xBD814F}, {80, 0x4696F7}, {2000, 0x4696F7}};
  for (const Case& c : cases) EXPECT_EQ(info->GetIntervalColor(c.Position, 100), c.Colour) << c.Position;
  // Counting not finished: loaded intervals with records show one colour.
  info->LoadMode = dtlm_timerange;
  info->IntervalPosition = 7;
  // Intervals 1 and 5 have classes 1 and 3, yet both show the one colour, because classes mean
  // little before all counts are known.
  EXPECT_EQ(info->GetIntervalColor(10, 100), 0xD7B395u);
  EXPECT_EQ(info->GetIntervalColor(50, 100), 0xD7B395u);
  EXPECT_EQ(info->GetIntervalColor(0, 100), 0xFFFFFFu);
  // No frequency wanted: the same.
  info->IntervalPosition = 0;
  info->BuildMesFrequency = false;
  EXPECT_EQ(info->GetIntervalColor(10, 100), 0xD7B395u);

  // Without PrepareIntervals there are no intervals to look up; colour and hint must cope with the
  // empty list.
  auto none = Info();
  EXPECT_EQ(none->GetIntervalColor(5, 100), 0xFFFFFFu);
  EXPECT_TRUE(none->GetIntervalHint(5, 100).isEmpty());
}

TEST(MesdataDataTypeInfo, HintShowsRangeAndCount) {
  auto info = TenDays({0, 12});
  EXPECT_TRUE(info->GetIntervalHint(80, 100).isEmpty());  // not loaded
  // Position 10 of 100 falls on interval 1, the one with 12 records.
  const QString hint = info->GetIntervalHint(10, 100);
  EXPECT_TRUE(hint.contains(QStringLiteral(" - "))) << hint.toStdString();
  EXPECT_TRUE(hint.endsWith(QStringLiteral(": 12"))) << hint.toStdString();
  EXPECT_TRUE(hint.contains(u'\n'));
}

TEST(MesdataDataTypeInfo, EstimatedRecordCount) {
  // Only the first five days are counted; a range that reaches the sixth has no known count.
  auto info = TenDays({10, 10, 10, 10, 10});
  const TDateTime d = Day(2022, 1, 1);
  // Start and End are days after 1 January and, as each interval is one day long, also interval
  // positions: 2.5 is the middle of interval 2.
  struct Case {
    double Start, End;
    int Want;
  } cases[] = {
      {0, 0, 0},        // empty range
      {2, 1, 0},        // reversed
      {0.5, 1, 5},      // starts inside a counted interval of ten: minus five
      {0, 1, 10},       // one whole interval; the next one starts where the range ends
      {0.5, 2.5, 20},   // 5 + 10 + 5
      {0.25, 0.75, 6},  // 10 minus round(2.5) twice: halves to even, 2 and 2
      {4.5, 6, -1},     // touches an interval not counted
  };
  for (const Case& c : cases)
    EXPECT_EQ(info->GetIntervalRecordCount(d + c.Start, d + c.End), c.Want) << c.Start << " " << c.End;
}

TEST(MesdataDataTypeInfo, CountingAStepMarksItsIntervals) {
  auto info = TenDays({});
  const TDateTime d = Day(2022, 1, 1);
  int draws = 0;
  info->OnDrawIntervals = [&draws] { ++draws; };
  // The step's range takes both ends by the limit rule: the end of the last interval, a
  // day's start, becomes the next day's start. The dates read past the intervals count
  // nowhere.
  info->PrepareIntervalLoad(8, 9);
  EXPECT_EQ(MSec(info->IntervalCountMinDate), MSec(d + 8));
  EXPECT_EQ(MSec(info->IntervalCountMaxDate), MSec(d + 11));
  // The dates are unsorted and partly foreign: 8.5 belongs to interval 8, 9.1 and 9.2 to interval
  // 9, 7.9 lies before the step, and 10 and 10.5 lie past the last interval.
  info->IntervalDates = {d + 8.5, d + 9.1, d + 9.2, d + 7.9, d + 10, d + 10.5};
  info->FinishIntervalLoad();
  EXPECT_EQ(draws, 1);
  // The dates are used up by the count, so the next step starts with an empty list.
  EXPECT_TRUE(info->IntervalDates.empty());
  EXPECT_EQ(info->Intervals[8].RecordCount, 1);
  EXPECT_EQ(info->Intervals[9].RecordCount, 2);
  EXPECT_EQ(info->Intervals[7].RecordCount, 0);  // outside the step
  EXPECT_TRUE(info->Intervals[8].Loaded && info->Intervals[9].Loaded);
  EXPECT_FALSE(info->Intervals[7].Loaded);
  // A loaded interval counts nothing more.
  info->IntervalDates = {d + 9.5};
  info->FinishIntervalLoad();
  EXPECT_EQ(info->Intervals[9].RecordCount, 2);
  // Indexes outside the list take the whole list.
  info->PrepareIntervalLoad(-3, 40);
  EXPECT_EQ(info->IntervalStart, 0);
  EXPECT_EQ(info->IntervalEnd, 9);
}

TEST(MesdataDataTypeInfo, LoadedRecordsCountIntoTheLoadRange) {
  auto info = TenDays({});
  const TDateTime d = Day(2022, 1, 1);
  info->LoadMode = dtlm_timerange;
  // The unrounded setter puts the load start at noon of the seventh day, in the middle of interval
  // 6.
  info->ILoadMinDate(d + 6.5);
  info->ILoadMaxDate(d + 10);
  auto table = TGClass_Table::CreateRoot();
  for (const char* date : {"07.01.2022", "07.01.2022", "08.01.2022", "10.01.2022", "02.01.2022"}) {
    TGClass_Record* r = table->AppendRecord();
    // Column 4 holds the date and column 5 the time. "07.01.2022" at 18:00 is d + 6.75, just after
    // the load start, while "02.01.2022" is d + 1.75 and lies before it.
    r->SetValue(4, QString::fromLatin1(date));
    r->SetValue(5, QStringLiteral("18:00"));
  }
  info->AssignLoadedDataInfo(*table);
  // Intervals 0 to 5 are still to be counted, so the position stands at 6 and counting is not
  // finished.
  EXPECT_EQ(info->IntervalPosition, 6);
  EXPECT_EQ(MSec(info->Intervals[6].IntervalStart), MSec(d + 6.5));
  // The previous interval gives up its end at the load start too, so that moving the bound leaves
  // neither gap nor overlap.
  EXPECT_EQ(MSec(info->Intervals[5].IntervalEnd), MSec(d + 6.5));
  EXPECT_EQ(info->Intervals[6].RecordCount, 2);
  EXPECT_EQ(info->Intervals[7].RecordCount, 1);
  EXPECT_EQ(info->Intervals[9].RecordCount, 1);
  EXPECT_EQ(info->Intervals[1].RecordCount, 0);  // before the load range
  EXPECT_FALSE(info->Intervals[5].Loaded);
  EXPECT_TRUE(info->Intervals[6].Loaded);
  EXPECT_FALSE(info->IntervalCountFinished());
}

TEST(MesdataDataTypeInfo, MemoryAndTimeEstimates) {
  auto info = Info();
  info->StartFreeMem = 1000000;
  info->StartUsedMem = 1000;
  info->EndUsedMem = 101000;  // 100 bytes per record for 1000 records
  info->StartLoadTime = 0;
  info->EndLoadTime = 2.0 / 86400.0;  // two seconds
  info->CalculateRecordStatistic(1000);
  EXPECT_DOUBLE_EQ(info->RecMemAverage, 100);
  EXPECT_DOUBLE_EQ(info->RecMSecAverage, 2);
  EXPECT_EQ(info->RecAverageCount, 1000);
  // 1000 records at 100 bytes need 100000 of the 1000000 bytes free, or 10 percent.
  EXPECT_EQ(info->GetRecordMemoryPercent(1000), 10);
  // A million records would need a hundred times the free memory; the percentage is capped at 100.
  EXPECT_EQ(info->GetRecordMemoryPercent(1000000), 100);
  EXPECT_DOUBLE_EQ(info->GetRecordTimeSeconds(500), 1.0);
  // A second load of 3000 records at 300 bytes: weighted mean 250.
  info->StartUsedMem = 0;
  // 900000 bytes for 3000 records are 300 each, and (1000 * 100 + 3000 * 300) / 4000 = 250.
  info->EndUsedMem = 900000;
  info->EndLoadTime = 0;  // no time measured: the time average stays
  info->CalculateRecordStatistic(3000);
  EXPECT_DOUBLE_EQ(info->RecMemAverage, 250);
  EXPECT_DOUBLE_EQ(info->RecMSecAverage, 2);
  // The record count grows even when only the memory could be measured.
  EXPECT_EQ(info->RecAverageCount, 4000);
  // Memory that shrank, or no records: nothing changes.
  info->EndUsedMem = 0;
  info->StartUsedMem = 500;
  info->CalculateRecordStatistic(10);
  info->CalculateRecordStatistic(0);
  EXPECT_EQ(info->RecAverageCount, 4000);
}

TEST(MesdataDataTypeInfo, LoadModeFromTheLoadRange) {
  auto info = Info();
  info->StatRecordMinDate = Day(2022, 1, 1);
  info->StatRecordMaxDate = Day(2022, 1, 5);
  info->SetLoadMinDate(info->StatRecordMinDate);
  info->SetLoadMaxDate(info->StatRecordMaxDate);
  // The load range covers all records, so the mode stays at loading everything; raising the lower
  // limit by one day is enough to switch it to a time range.
  info->AdjustLoadMode();
  EXPECT_EQ(info->LoadMode, dtlm_all);
  info->SetLoadMinDate(Day(2022, 1, 2));
  info->AdjustLoadMode();
  EXPECT_EQ(info->LoadMode, dtlm_timerange);
  info->RulerRangeMinDate = 1;
  info->RulerRangeMaxDate = 2;
  EXPECT_TRUE(info->SameLoadInterval(1, 2));
  EXPECT_FALSE(info->SameLoadInterval(1, 3));
  // With everything loaded there is no load interval to match, so even equal dates give false.
  info->LoadMode = dtlm_all;
  EXPECT_FALSE(info->SameLoadInterval(1, 2));
}
