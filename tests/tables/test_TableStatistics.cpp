// Table statistics: values grouped by time, the field statistic with no-value markers,
// percentiles, statistic macros and normalising; under an English and a German
// format-settings value.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "tables/TG_Table.h"

namespace {
// Numeric rows are condensed into statistics, and the results are compared as stored text or as
// numbers. For the time statistics, Add writes date and value into Table, Run fills Result with
// one record per period, and Dates reads the period keys back. The field, macro and range
// statistics work on a table directly and return a result structure or a text. Several tests
// repeat their checks under each locale, since stored numbers must keep the dot while macro texts
// follow the locale.
class TableStatistics : public RecordTest {
 protected:
  // Fields: 0 date (a number), 1 value; the result table has 0 date, 1 mean, 2 sum, 3 min,
  // 4 min date, 5 max, 6 max date, 7 median.
  void SetUp() override {
    RecordTest::SetUp();
    Fields()->AddDoubleFieldDef(QStringLiteral("D"));
    Fields()->AddDoubleFieldDef(QStringLiteral("V"));
    // Result gets no field definitions here; its columns are simply the indices that Run passes
    // on.
    Result = TGClass_Table::CreateRoot();
  }
  void Add(TDateTime ADate, double AValue) {
    TGClass_Record* r = Record();
    // Eight decimals of a day are about 0.9 milliseconds, fine enough for the period keys. The dot
    // is written whatever the locale, so the stored text is the same in every round.
    r->SetValue(0, FloatToStrFixedDot(ADate, 8));
    r->SetValue(1, FloatToStrGeneralDot(AValue));
  }
  void Run(TStatisticMethods AMethods, TTimeRange ARange, TTimeRangePos APos, int AStartMonth = 0) {
    // Clearing first keeps records of an earlier run out of the counts. The last seven indices in
    // the call, 1 to 7, are the result columns from mean to median.
    Result->ClearRecords();
    Table->CalculateTimeStatistic(AMethods, ARange, APos, AStartMonth, Result.get(), 0, 1, 1, 2, 3, 4, 5, 6, 7);
  }
  QList<double> Dates() const {
    QList<double> d;
    for (int i = 0; i < Result->RecordCount(); ++i) d << TextToFloatOrNaN(Result->GetRecord(i)->GetValue(0));
    return d;
  }
  static TStatisticMethods Bits(std::initializer_list<TStatisticMethod> Methods) {
    TStatisticMethods bits = 0;
    // The enumerators are bit positions, not masks, so each one has to be shifted before it is
    // combined with the others.
    for (TStatisticMethod m : Methods) bits |= TStatisticMethods(1u << m);
    return bits;
  }
  TQuarloPtr<TGClass_Table> Result;
};
}  // namespace

TEST_F(TableStatistics, DailyMeansAtNoon) {
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    Table->ClearRecords();
    Add(MakeDateTime(2024, 1, 1, 8), 1);
    Add(MakeDateTime(2024, 1, 1, 20), 3);
    Add(MakeDateTime(2024, 1, 2, 9), 10);
    Run(Bits({tsm_Mean, tsm_Sum, tsm_Median}), tiaxrt_days, tiaxp_middle);
    ASSERT_EQ(Result->RecordCount(), 2) << l.Name;
    // The key belongs to the period, not to the measurements: the mean of 8:00 and 20:00 would be
    // 14:00, but the middle of the day is 12:00.
    EXPECT_DOUBLE_EQ(Dates()[0], MakeDateTime(2024, 1, 1, 12));
    EXPECT_DOUBLE_EQ(Dates()[1], MakeDateTime(2024, 1, 2, 12));
    EXPECT_EQ(ColumnOf(*Result, 1), (QStringList{"2.00000000", "10.00000000"})) << l.Name;
    EXPECT_EQ(ColumnOf(*Result, 2), (QStringList{"4.00000000", "10.00000000"}));
    // With an even number of values the median is the mean of the two middle ones, (1 + 3) / 2 =
    // 2.
    EXPECT_EQ(ColumnOf(*Result, 7), (QStringList{"2.00000000", "10.00000000"}));
    Run(Bits({tsm_Mean}), tiaxrt_days, tiaxp_begin);
    EXPECT_DOUBLE_EQ(Dates()[0], MakeDateTime(2024, 1, 1));
  }
}

TEST_F(TableStatistics, MinimumAndMaximumDates) {
  const TDateTime d1 = MakeDateTime(2024, 3, 4, 1), d2 = MakeDateTime(2024, 3, 4, 2), d3 = MakeDateTime(2024, 3, 4, 3);
  Add(d1, 5);
  Add(d2, 2);
  Add(d3, 9);
  Run(Bits({tsm_Min, tsm_Max, tsm_Median}), tiaxrt_days, tiaxp_begin);
  ASSERT_EQ(Result->RecordCount(), 1);
  EXPECT_EQ(Result->GetRecord(0)->GetValue(3), QStringLiteral("2.00000000"));
  EXPECT_EQ(Result->GetRecord(0)->GetValue(4), Table->GetRecord(1)->GetValue(0));  // the record of the minimum
  EXPECT_EQ(Result->GetRecord(0)->GetValue(6), Table->GetRecord(2)->GetValue(0));
  // The median is taken from the sorted values 2, 5, 9; by position in time the middle value would
  // be 2.
  EXPECT_EQ(Result->GetRecord(0)->GetValue(7), QStringLiteral("5.00000000"));
  Table->ClearRecords();
  Add(d1, 4);
  Add(d2, 4);
  Add(d3, 4);
  Run(Bits({tsm_Min, tsm_Max}), tiaxrt_days, tiaxp_begin);
  // When several records share the extreme value there is no single date for it, so the date
  // column holds their number instead. Code that reads this column must not expect a date in every
  // case.
  EXPECT_EQ(Result->GetRecord(0)->GetValue(4), QStringLiteral("3 x"));
  EXPECT_EQ(Result->GetRecord(0)->GetValue(6), QStringLiteral("3 x"));
}

TEST_F(TableStatistics, PeriodKeys) {
  // With start month 11 the year is named after the calendar year in which it begins: February
  // 2021 belongs to 2020 and October 2020 to 2019. May 2021 is the seventh month of that year and
  // so falls in its second half, keyed 1 July 2020. The November case asks for the middle and
  // still gets 1 January. Weeks start on Monday, so their middle is Thursday 12:00, and a Sunday
  // belongs to the week before the next Monday.
  const struct Case {
    const char* What;
    TTimeRange Range;
    TTimeRangePos Pos;
    int StartMonth;
    TDateTime Date;
    TDateTime Key;
  } cases[] = {
      {"minute, middle", tiaxrt_minutes, tiaxp_middle, 0, MakeDateTime(2024, 5, 6, 7, 8, 9), MakeDateTime(2024, 5, 6, 7, 8, 30)},
      {"hour, begin", tiaxrt_hours, tiaxp_begin, 0, MakeDateTime(2024, 5, 6, 7, 8), MakeDateTime(2024, 5, 6, 7)},
      {"hour, middle", tiaxrt_hours, tiaxp_middle, 0, MakeDateTime(2024, 5, 6, 7, 8), MakeDateTime(2024, 5, 6, 7, 30)},
      {"month, middle", tiaxrt_months, tiaxp_middle, 0, MakeDateTime(2024, 5, 6), MakeDateTime(2024, 5, 15)},
      {"year, middle", tiaxrt_years, tiaxp_middle, 0, MakeDateTime(2024, 5, 6), MakeDateTime(2024, 7, 1)},
      {"year from November: November", tiaxrt_years, tiaxp_middle, 11, MakeDateTime(2020, 11, 15), MakeDateTime(2020, 1, 1)},
      {"year from November: February", tiaxrt_years, tiaxp_begin, 11, MakeDateTime(2021, 2, 15), MakeDateTime(2020, 1, 1)},
      {"year from November: October", tiaxrt_years, tiaxp_begin, 11, MakeDateTime(2020, 10, 15), MakeDateTime(2019, 1, 1)},
      {"half year, second, middle", tiaxrt_halfyears, tiaxp_middle, 0, MakeDateTime(2024, 8, 6), MakeDateTime(2024, 10, 1)},
      {"half year, first, middle", tiaxrt_halfyears, tiaxp_middle, 0, MakeDateTime(2024, 2, 6), MakeDateTime(2024, 4, 1)},
      {"half year from November: May", tiaxrt_halfyears, tiaxp_begin, 11, MakeDateTime(2021, 5, 6), MakeDateTime(2020, 7, 1)},
      {"week (Thursday 2024-05-09)", tiaxrt_weeks, tiaxp_begin, 0, MakeDateTime(2024, 5, 9, 10), MakeDateTime(2024, 5, 6)},
      {"week, middle", tiaxrt_weeks, tiaxp_middle, 0, MakeDateTime(2024, 5, 6), MakeDateTime(2024, 5, 9, 12)},
      {"week of a Sunday", tiaxrt_weeks, tiaxp_begin, 0, MakeDateTime(2024, 5, 12, 23), MakeDateTime(2024, 5, 6)},
  };
  for (const Case& c : cases) {
    Table->ClearRecords();
    Add(c.Date, 1);
    Run(Bits({tsm_Mean}), c.Range, c.Pos, c.StartMonth);
    ASSERT_EQ(Result->RecordCount(), 1) << c.What;
    // The key has passed through text with eight decimals, so it is compared with a tolerance,
    // here about 9 milliseconds.
    EXPECT_NEAR(Dates()[0], c.Key, 1e-7) << c.What;
  }
  // Two dates of one shifted year form one group.
  Table->ClearRecords();
  Add(MakeDateTime(2020, 11, 15), 1);
  Add(MakeDateTime(2021, 2, 15), 3);
  Run(Bits({tsm_Mean}), tiaxrt_years, tiaxp_begin, 11);
  ASSERT_EQ(Result->RecordCount(), 1);
  EXPECT_EQ(Result->GetRecord(0)->GetValue(1), QStringLiteral("2.00000000"));
}

TEST_F(TableStatistics, SingleGroupsAndAnEarlierDate) {
  Add(MakeDateTime(2020, 3, 1), 1);
  Add(MakeDateTime(2021, 3, 9), 3);
  Add(MakeDateTime(2021, 9, 9), 50);
  // For the single ranges the last argument picks the month or half year instead of shifting the
  // year. Month 3 takes the values 1 and 3 from two different years, mean 2, and leaves out
  // September. As such a group has no one period, its date is 0.
  Run(Bits({tsm_Mean}), tiaxrt_singlemonth, tiaxp_begin, 3);
  ASSERT_EQ(Result->RecordCount(), 1);
  EXPECT_EQ(Result->GetRecord(0)->GetValue(1), QStringLiteral("2.00000000"));
  EXPECT_EQ(Result->GetRecord(0)->GetValue(0), QStringLiteral("0.00000000"));
  Run(Bits({tsm_Sum}), tiaxrt_allyears, tiaxp_begin);
  EXPECT_EQ(Result->GetRecord(0)->GetValue(2), QStringLiteral("54.00000000"));
  // Half year 1 holds both March values, 1 + 3 = 4; the 50 from September is in the second half.
  Run(Bits({tsm_Sum}), tiaxrt_singlehalfyear, tiaxp_begin, 1);
  EXPECT_EQ(Result->GetRecord(0)->GetValue(2), QStringLiteral("4.00000000"));
  // A date earlier than the one before stays in the running group.
  Table->ClearRecords();
  Add(MakeDateTime(2021, 3, 9), 1);
  // Grouping goes through the rows in table order, so the dates have to ascend if each period is
  // to get a record of its own.
  Add(MakeDateTime(2021, 3, 8), 3);
  Run(Bits({tsm_Mean}), tiaxrt_days, tiaxp_begin);
  EXPECT_EQ(Result->RecordCount(), 1);
  Table->ClearRecords();
  Run(Bits({tsm_Mean}), tiaxrt_days, tiaxp_begin);
  EXPECT_EQ(Result->RecordCount(), 0);
}

TEST_F(TableStatistics, FieldStatisticSkipsMarkersAndCountsLimits) {
  auto t = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* f = t->TableStructure()->FieldDefs();
  // Four filler fields put SMPDATE and SMPTIME at indices 4 and 5, where the statistic looks for
  // the time stamp.
  for (const char* n : {"A", "B", "C", "D"}) f->AddTextFieldDef(QString::fromLatin1(n), 10);
  f->AddDateFieldDef(QStringLiteral("SMPDATE"));
  f->AddTextFieldDef(QStringLiteral("SMPTIME"), 5);
  const struct Row {
    const char* Value;
    const char* Date;
  } rows[] = {{"3", "02.01.2024"}, {"-99", "01.01.2024"}, {"-5", "03.01.2024"}, {"x", "04.01.2024"}, {"1", ""}};
  for (const Row& row : rows) {
    TGClass_Record* r = t->AppendRecord();
    r->SetValue(0, QString::fromLatin1(row.Value));
    r->SetValue(4, QString::fromLatin1(row.Date));
  }
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    TSummaryStatisticResults s;
    s.ResetValues();
    // With false a negative value is read as a marker: -99 stands for no value and is skipped,
    // while -5 counts with its amount 5. That gives 3 + 5 + 1 = 9.
    t->CalculateFieldStatistic(0, false, s, nullptr);
    EXPECT_EQ(s.Res_Count, 3) << l.Name;  // 3, 5 and 1; -99 skipped, x is no number
    EXPECT_DOUBLE_EQ(s.Res_Max, 5);
    EXPECT_DOUBLE_EQ(s.Res_Sum, 9);
    // -99 has the earliest date, but a skipped value cannot become the first one, so 3 from 2
    // January is first.
    EXPECT_DOUBLE_EQ(s.FirstValue, 3);
    EXPECT_DOUBLE_EQ(s.LastValue, 5);
    EXPECT_DOUBLE_EQ(s.MaxValueDate, MakeDateTime(2024, 1, 3));
    // The smallest value, 1, has no date. The date of the minimum therefore stays that of 3, the
    // smallest value that has one.
    EXPECT_DOUBLE_EQ(s.MinValueDate, MakeDateTime(2024, 1, 2));
    s.ResetValues();
    // With true the values count as they stand, so -99 and -5 are included. The last argument
    // names a record to leave out, which removes the 3 and brings the count to 3 again.
    t->CalculateFieldStatistic(0, true, s, t->GetRecord(0));
    EXPECT_EQ(s.Res_Count, 3);  // -99, -5, 1
    EXPECT_DOUBLE_EQ(s.Res_Min, -99);
  }
}

TEST_F(TableStatistics, FieldStatisticReadsOnlyDatesAsTimeStamps) {
  // Fields 4 and 5 hold the time stamp of a measurement record; anything else there (a
  // number, a damaged date, a date with a damaged time) is no time stamp, the value counts.
  auto t = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* f = t->TableStructure()->FieldDefs();
  for (const char* n : {"A", "B", "C", "D", "E", "F"}) f->AddTextFieldDef(QString::fromLatin1(n), 20);
  // "12.5" is the telling row: taken as a day number it would be a date long before 2024 and would
  // make 7 the first value.
  const struct Row {
    const char* Value;
    const char* Date;
    const char* Time;
  } rows[] = {{"7", "12.5", ""},           {"2", "05.01.2024", "10:30"}, {"4", "31.02.2024", ""},
              {"9", "06.01.2024 25:00", ""}, {"6", "04.01.2024", ""},      {"8", "x", "10:00"}};
  for (const Row& row : rows) {
    TGClass_Record* r = t->AppendRecord();
    r->SetValue(0, QString::fromLatin1(row.Value));
    r->SetValue(4, QString::fromLatin1(row.Date));
    r->SetValue(5, QString::fromLatin1(row.Time));
  }
  TSummaryStatisticResults s;
  s.ResetValues();
  t->CalculateFieldStatistic(0, true, s, nullptr);
  EXPECT_EQ(s.Res_Count, 6);
  EXPECT_DOUBLE_EQ(s.Res_Sum, 36);
  // Only the two readable dates give first and last values.
  EXPECT_DOUBLE_EQ(s.FirstValue, 6);
  EXPECT_DOUBLE_EQ(s.FirstValueDate, MakeDateTime(2024, 1, 4));
  // First and last go by date, not by row: 2 stands before 6 in the table but is a day later. Its
  // time from field 5 is added to the date.
  EXPECT_DOUBLE_EQ(s.LastValue, 2);
  EXPECT_DOUBLE_EQ(s.LastValueDate, MakeDateTime(2024, 1, 5, 10, 30));
}

TEST_F(TableStatistics, PercentilMacrosAndNormiere) {
  TGClass_FieldDef* v = Fields()->Field(1);
  v->SetField_Fmt(QStringLiteral("8.1"));
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    Table->ClearRecords();
    // Macro names are matched in any case. On an empty table the count is "0", but mean and
    // percentile give an empty text, so callers can tell no result from a result of zero.
    EXPECT_EQ(Table->CalculateStatisticMacro(v, 1, QStringLiteral("count"), QString(), nullptr), QStringLiteral("0"));
    EXPECT_EQ(Table->CalculateStatisticMacro(v, 1, QStringLiteral("MEAN"), QString(), nullptr), QString());
    EXPECT_EQ(Table->CalculateStatisticMacro(v, 1, QStringLiteral("PERCENTIL"), QStringLiteral("50"), nullptr), QString());
    Add(MakeDateTime(2024, 1, 1), 2);
    EXPECT_EQ(Table->CalculatePercentil(1, 50), 0) << "one value";
    Add(MakeDateTime(2024, 1, 2), 4);
    Add(MakeDateTime(2024, 1, 3), 6);
    // Macro results are meant for display: they use the field's format, one decimal here, and the
    // separator of the locale, unlike the stored values.
    const QString sep = QString(l.Settings.DecimalSeparator);
    EXPECT_EQ(Table->CalculateStatisticMacro(v, 1, QStringLiteral("Mean"), QString(), nullptr), u'4' + sep + u'0');
    EXPECT_EQ(Table->CalculateStatisticMacro(v, 1, QStringLiteral("COUNT"), QString(), nullptr), QStringLiteral("3"));
    EXPECT_EQ(Table->CalculateStatisticMacro(v, 1, QStringLiteral("max"), QString(), nullptr), u'6' + sep + u'0');
    EXPECT_EQ(Table->CalculateStatisticMacro(v, 1, QStringLiteral("nonsense"), QString(), nullptr), QString());
    EXPECT_EQ(Table->CalculateStatisticMacro(v, 1, QStringLiteral("PERCENTIL"), QStringLiteral("0"), nullptr), QString());
    EXPECT_FALSE(Table->CalculateStatisticMacro(v, 1, QStringLiteral("PERCENTIL"), QStringLiteral("50"), nullptr).isEmpty());
    double scale = 0, minimum = 0;
    // Each value becomes (value - minimum) / scale, with scale = 6 - 2 = 4, so 4 turns into 0.5.
    // The column is overwritten in place, which is why this comes last in the round and the next
    // round refills the table.
    Table->Normiere(1, scale, minimum);
    EXPECT_EQ(ColumnOf(*Table, 1), (QStringList{"0", "0.5", "1"})) << l.Name;
    EXPECT_DOUBLE_EQ(scale, 4);
    EXPECT_DOUBLE_EQ(minimum, 2);
  }
  // Equal values and a single record stay as they are.
  Table->ClearRecords();
  Add(1, 3);
  Add(2, 3);
  // With equal values the scale would be 0 and the division undefined, so the column must stay
  // untouched.
  Table->Normiere(1);
  EXPECT_EQ(ColumnOf(*Table, 1), (QStringList{"3", "3"}));
}

TEST_F(TableStatistics, ParameterAndRangeStatistic) {
  Add(0.5, 2);
  Add(1.5, 4);
  Add(-0.5, 30);
  TSummaryStatisticResults s;
  // The bounds are read as well as written, so they start at opposite extremes that the first
  // series is sure to replace.
  double lo = 1e9, hi = -1e9;
  Table->CalculateParameterStatistic(0, 1, s, lo, hi);
  EXPECT_DOUBLE_EQ(s.SerieMinX, 0.5);
  EXPECT_DOUBLE_EQ(s.SerieMaxX, -0.5);  // first and last record, not the extremes
  EXPECT_DOUBLE_EQ(lo, 0.5);   // lowered by the first record's x
  EXPECT_DOUBLE_EQ(hi, -0.5);  // raised by the last record's x
  EXPECT_EQ(s.Res_Count, 3);
  // With true just the row at x = 0.5 counts, which gives one value and the mean 2; with false all
  // three rows do.
  EXPECT_EQ(Table->CalculateRangeStatistic(0, 1, s, true), 1);
  EXPECT_DOUBLE_EQ(s.Res_Mean, 2);
  EXPECT_EQ(Table->CalculateRangeStatistic(0, 1, s, false), 3);
}
