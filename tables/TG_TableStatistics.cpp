// Table statistics: values grouped by time, summary statistics of a field, percentiles,
// statistic values for text macros and the normalising of a column.
#include <cmath>

#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"
#include "objectmodel/Quarlo.Collections.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"

namespace {
// Both parts start at 0 and are encoded by the Try functions, so callers can build a key without
// handling a conversion error.
TDateTime At(int y, int mo, int d, int h = 0, int n = 0, int s = 0) {
  TDateTime date = 0, time = 0;
  TryEncodeDate(y, mo, d, date);
  TryEncodeTime(h, n, s, 0, time);
  return CombineDateTime(date, time);
}

// The key of the period that holds ADate.
TDateTime PeriodKey(TDateTime ADate, TTimeRange ARange, TTimeRangePos APos, int AStartMonth) {
  // The date is cut down to its period and rebuilt at the start or the middle of it. For 14:37:12,
  // the middle of the minute is 14:37:30, that of the hour 14:30 and that of the day 12:00. Equal
  // keys mean the same period, which is what CalculateTimeStatistic groups by.
  int y = 0, mo = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  if (!DecodeDateTime(ADate, y, mo, d, h, n, s, z)) return 0;
  const bool middle = APos == tiaxp_middle;
  switch (ARange) {
    case tiaxrt_minutes: return At(y, mo, d, h, n, middle ? 30 : 0);
    case tiaxrt_hours: return At(y, mo, d, h, middle ? 30 : 0);
    case tiaxrt_days: return At(y, mo, d, middle ? 12 : 0);
    case tiaxrt_months: return At(y, mo, middle ? 15 : 1);
    case tiaxrt_years:
      // With a start month the year is the shifted one, and its key is 1 January whatever APos
      // says. The half-years below do the same with 1 January and 1 July.
      if (AStartMonth > 0) {
        int sy = 0, sm = 0;
        ShiftedYearMonth(ADate, AStartMonth, sy, sm);
        return At(sy, 1, 1);
      }
      return middle ? At(y, 7, 1) : At(y, 1, 1);
    case tiaxrt_halfyears:
      if (AStartMonth > 0) {
        int sy = 0, sm = 0;
        ShiftedYearMonth(ADate, AStartMonth, sy, sm);
        return sm > 6 ? At(sy, 7, 1) : At(sy, 1, 1);
      }
      // For a date in August the key is 1 July, or 1 October for the middle.
      if (mo >= 7) return middle ? At(y, 10, 1) : At(y, 7, 1);
      return middle ? At(y, 4, 1) : At(y, 1, 1);
    case tiaxrt_weeks: {
      // Gives 0 for Monday (2 + 5 = 7, remainder 0) and 6 for Sunday (1 + 5). Subtracting days
      // from the date value also carries over month and year ends; the middle, 3.5 days on, is
      // Thursday noon.
      const int sinceMonday = (DayOfWeek(ADate) + 5) % 7;  // DayOfWeek: 1 Sunday .. 7 Saturday
      return At(y, mo, d) - sinceMonday + (middle ? 3.5 : 0);
    }
    default: return 0;
  }
}

QString Fixed8(double AValue) { return FloatToStrFixedDot(AValue, 8); }

// Text that is no number becomes NaN, so a caller that wants to leave such records out must test
// for it or use TextToFloatValid.
double ValueOf(const TGClass_Record* ARecord, int AField) { return TextToFloatOrNaN(ARecord->GetValue(AField)); }

// Writes the result record of one finished group. It holds what stays the same for all groups of a
// run: the methods, the result table and the field indexes. The date outputs may be -1 to leave
// them out; the other result fields are not checked, so each requested method needs a valid one.
struct TGroupClose {
  TStatisticMethods Methods;
  TGClass_Table* Result;
  int DateField, ValueField, Mean, Sum, Min, MinDate, Max, MaxDate, Median;

  // A single extreme is given by the date of its record, a repeated one by its count, such as "3
  // x". AIndex counts in AValues but also picks from AGroup, so both lists must have the same
  // order and length.
  void ExtremeDate(TGClass_Record* AOut, const QList<TGClass_Record*>& AGroup, const TQX_ValueArray& AValues,
                   double AExtreme, int AIndex, int ADateOut) const {
    if (ADateOut == -1) return;
    const int count = CountEqualValues(AValues, AExtreme);
    if (count == 1)
      AOut->SetValue(ADateOut, AGroup[AIndex]->GetValue(DateField));
    else
      AOut->SetValue(ADateOut, QString::number(count) + QStringLiteral(" x"));
  }

  void operator()(const QList<TGClass_Record*>& AGroup, TDateTime AKey) const {
    // CalculateTimeStatistic relies on this test: it closes a still empty group before the first
    // period, and a filter may leave no records at all. It also keeps the mean below from dividing
    // by zero.
    if (AGroup.isEmpty() || !Result) return;
    // The result record starts from the group's first record; then its date field is replaced by
    // the key of the period.
    TGClass_Record* out = Result->AddRecord(AGroup.first());
    out->SetValue(DateField, Fixed8(AKey));
    TQX_ValueArray values;
    for (const TGClass_Record* r : AGroup) values << ValueOf(r, ValueField);
    // Each method is one bit of the mask, at the position of its enumerator's value: the value 2
    // tests the bit worth 4.
    const auto has = [&](TStatisticMethod m) { return (Methods & (1u << m)) != 0; };
    double sum = 0;
    for (double v : values) sum += v;
    if (has(tsm_Mean)) out->SetValue(Mean, Fixed8(sum / values.size()));
    if (has(tsm_Sum)) out->SetValue(Sum, Fixed8(sum));
    if (has(tsm_Median)) out->SetValue(Median, Fixed8(MedianOfValues(values)));
    if (has(tsm_Min)) {
      int index = -1;
      const double m = MinValueWithIndex(values, index);
      out->SetValue(Min, Fixed8(m));
      if (index >= 0) ExtremeDate(out, AGroup, values, m, index, MinDate);
    }
    if (has(tsm_Max)) {
      int index = -1;
      const double m = MaxValueWithIndex(values, index);
      out->SetValue(Max, Fixed8(m));
      if (index >= 0) ExtremeDate(out, AGroup, values, m, index, MaxDate);
    }
  }
};

// The number of the digits at APos (1-based) of AWidth characters, blanks trimmed; 0 when
// they are no digits, as the stored-date reader counts them.
int StoredPart(const QString& AText, int APos, int AWidth) {
  // A position beyond the end gives an empty part and so 0, which lets shorter texts pass without
  // a length test.
  const QString part = AText.mid(APos - 1, AWidth).trimmed();
  if (part.isEmpty()) return 0;
  // The digits are tested one by one because toInt alone would also accept a sign: "-5" must count
  // as 0 here, not as -5.
  for (const QChar c : part)
    if (c < u'0' || c > u'9') return 0;
  return part.toInt();
}

// Whether the stored-date reader takes AText without an error: the empty text and a valid
// stored date or date-time.
bool ReadableStoredDateTime(const QString& AText) {
  if (AText.isEmpty()) return true;
  TDateTime value = 0;
  // The parts are read by position and the separators are not looked at: 05.03.2021 gives day 5,
  // month 3 and year 2021. Text with no digits there gives zeros, which are no valid date.
  if (!TryEncodeDate(StoredPart(AText, 7, 4), StoredPart(AText, 4, 2), StoredPart(AText, 1, 2), value)) return false;
  // Up to 10 characters there is only a date. In a longer text missing parts count as 0, so
  // 05.03.2021 14:30 is read as 14:30:00.000.
  return AText.size() < 11 || TryEncodeTime(StoredPart(AText, 12, 2), StoredPart(AText, 15, 2),
                                            StoredPart(AText, 18, 2), StoredPart(AText, 21, 3), value);
}

// The time stamp of fields 4 and 5 (the date and time of a measurement record); 0 when field
// 4 holds no date. The text is tested first: tables whose fields 4 and 5 hold something else
// are read at the speed of the others, without an error raised and caught per record.
TDateTime RecordTimeStamp(const TGClass_Record* ARecord) {
  // Field 5 is not covered by this test, so the conversion below stays guarded, and an
  // EConvertError there also gives 0.
  if (!ReadableStoredDateTime(ARecord->GetValue(4))) return 0;
  try {
    return ARecord->GetValueTimeStamp(4, 5);
  } catch (const EConvertError&) {
    return 0;
  }
}
}  // namespace

// Writes one record per period to AResultTable, after those it already holds. The calendar ranges
// go through the records once and need them in ascending date order; the remaining ranges put all
// matching records into a single group.
void TGClass_Table::CalculateTimeStatistic(TStatisticMethods AStatisticMethods, TTimeRange ATimeRange,
                                           TTimeRangePos ATimeRangePos, int AStartMonth, TGClass_Table* AResultTable,
                                           int ADateField, int AValueField, int AResultFieldMean,
                                           int AResultFieldSum, int AResultFieldMin, int AResultFieldMinDate,
                                           int AResultFieldMax, int AResultFieldMaxDate,
                                           int AResultFieldMedian) const {
  if (RecordCount() == 0) return;
  const TGroupClose close{AStatisticMethods, AResultTable,        ADateField,         AValueField,
                          AResultFieldMean,  AResultFieldSum,     AResultFieldMin,    AResultFieldMinDate,
                          AResultFieldMax,   AResultFieldMaxDate, AResultFieldMedian};
  QList<TGClass_Record*> group;
  switch (ATimeRange) {
    case tiaxrt_minutes:
    case tiaxrt_hours:
    case tiaxrt_days:
    case tiaxrt_months:
    case tiaxrt_years:
    case tiaxrt_halfyears:
    case tiaxrt_weeks: {
      TDateTime previous = 0;
      for (int i = 0; i < RecordCount(); ++i) {
        TGClass_Record* r = GetRecord(i);
        const TDateTime key = PeriodKey(ValueOf(r, ADateField), ATimeRange, ATimeRangePos, AStartMonth);
        // A group ends only when the key rises; a record with the same or a lower key joins the
        // running group. By days, 1 May 08:00, 1 May 20:00 and 2 May 06:00 give one group of two
        // and one of one.
        if (key > previous) {
          close(group, previous);
          group.clear();
          previous = key;
        }
        group << r;
      }
      // No higher key follows the last period, so it has to be closed here.
      close(group, previous);
      return;
    }
    case tiaxrt_singlemonth:
    case tiaxrt_singlehalfyear:
    case tiaxrt_allyears:
      for (int i = 0; i < RecordCount(); ++i) {
        TGClass_Record* r = GetRecord(i);
        const TDateTime date = ValueOf(r, ADateField);
        if (ATimeRange == tiaxrt_singlemonth) {
          int y = 0, mo = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
          // For this range AStartMonth is the month to select, not the start of a shifted year.
          if (!DecodeDateTime(date, y, mo, d, h, n, s, z) || mo != AStartMonth) continue;
        } else if (ATimeRange == tiaxrt_singlehalfyear) {
          int sy = 0, sm = 0;
          // Keeps the shifted months 1 to 6, the half-year that begins with AStartMonth, or with
          // month 1 if none is given.
          ShiftedYearMonth(date, AStartMonth > 0 ? AStartMonth : 1, sy, sm);
          if (sm == 0 || sm >= 7) continue;
        }
        group << r;
      }
      // The group belongs to no single period, so its date field gets the key 0.
      close(group, 0);
      return;
  }
}

// The global limits are widened, not set, so that several series can share them; the caller must
// give them starting values. An empty table resets the results and leaves the limits alone.
void TGClass_Table::CalculateParameterStatistic(int ATimeXFieldIndex, int AStatisticFieldIndex,
                                                TSummaryStatisticResults& AStatisticResults,
                                                double& AGlobalTimeXMin, double& AGlobalTimeXMax) const {
  AStatisticResults.ResetValues();
  if (RecordCount() == 0) return;
  // The limits come from the first and the last record without a search, which requires records
  // sorted by the time or X field.
  const double first = ValueOf(GetRecord(0), ATimeXFieldIndex);
  const double last = ValueOf(GetRecord(RecordCount() - 1), ATimeXFieldIndex);
  // The order of the arguments matters: std::min and std::max return the first one when the second
  // is NaN, so an unreadable X leaves the global limits as they were.
  AGlobalTimeXMin = std::min(AGlobalTimeXMin, first);
  AGlobalTimeXMax = std::max(AGlobalTimeXMax, last);
  TQX_ValueArray values;
  AStatisticResults.WeightedAvarageX.clear();
  for (int i = 0; i < RecordCount(); ++i) {
    values << ValueOf(GetRecord(i), AStatisticFieldIndex);
    // The X values are stored before the summary is calculated, one for each entry of values, so
    // both lists match by index.
    AStatisticResults.WeightedAvarageX << ValueOf(GetRecord(i), ATimeXFieldIndex);
  }
  CalculateSummaryStatistic(values, AStatisticResults);
  AStatisticResults.SerieMinX = first;
  AStatisticResults.SerieMaxX = last;
}

// Returns how many records were counted. With 0 the results stay as ResetValues left them.
int TGClass_Table::CalculateRangeStatistic(int ATimeXFieldIndex, int AStatisticFieldIndex,
                                           TSummaryStatisticResults& AStatisticResults, bool AUseNormValues) const {
  AStatisticResults.ResetValues();
  TQX_ValueArray values, x;
  for (int i = 0; i < RecordCount(); ++i) {
    const double xv = ValueOf(GetRecord(i), ATimeXFieldIndex);
    // The negated form also drops NaN, which fails both comparisons; testing for xv < 0 || xv > 1
    // would let it through.
    if (AUseNormValues && !(xv >= 0 && xv <= 1)) continue;
    values << ValueOf(GetRecord(i), AStatisticFieldIndex);
    x << xv;
  }
  if (!values.isEmpty()) {
    AStatisticResults.WeightedAvarageX = x;
    CalculateSummaryStatistic(values, AStatisticResults);
  }
  return int(values.size());
}

// The results are not reset here: the first and last dates are compared with what the caller
// passes in, so ResetValues has to come first, as in CalculateStatisticMacro and Normiere. Text
// that is no number is skipped.
void TGClass_Table::CalculateFieldStatistic(int AFieldIndex, bool AAllowNegativeValue,
                                            TSummaryStatisticResults& AStatisticResults,
                                            const TGClass_Record* AExcludeRecord) const {
  TQX_ValueArray values;
  double smallest = 1E27, largest = -1E27;
  for (int i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* r = GetRecord(i);
    if (r == AExcludeRecord) continue;
    bool valid = false;
    double v = TextToFloatValid(r->GetValue(AFieldIndex), valid);
    if (!valid) continue;
    if (v < 0 && !AAllowNegativeValue) {
      // Where negative values are not allowed, a no-value marker is left out and any other
      // negative number counts by its absolute value, -5 as 5. The marker has to be tested on the
      // stored text before the sign is dropped.
      if (IsNoValueMarkerNumber(r->GetValue(AFieldIndex))) continue;
      v = std::fabs(v);
    }
    const TDateTime d = RecordTimeStamp(r);
    // A record without a time stamp still counts as a value but cannot set any of the dates. The
    // comparisons are strict, so among equal values or equal dates the first in table order stays.
    if (d != 0) {
      if (d < AStatisticResults.FirstValueDate) {
        AStatisticResults.FirstValueDate = d;
        AStatisticResults.FirstValue = v;
      }
      if (d > AStatisticResults.LastValueDate) {
        AStatisticResults.LastValueDate = d;
        AStatisticResults.LastValue = v;
      }
      if (v < smallest) {
        smallest = v;
        AStatisticResults.MinValueDate = d;
      }
      if (v > largest) {
        largest = v;
        AStatisticResults.MaxValueDate = d;
      }
    }
    values << v;
  }
  if (!values.isEmpty()) CalculateSummaryStatistic(values, AStatisticResults);
}

double TGClass_Table::CalculatePercentil(int AFieldIndex, double APercent) const {
  TQuarloRealCollection collection(true);
  for (int i = 0; i < RecordCount(); ++i) {
    bool valid = false;
    const double v = TextToFloatValid(GetRecord(i)->GetValue(AFieldIndex), valid);
    if (valid) collection.Add(v);
  }
  // Fewer than two numbers give 0, which a caller cannot tell from a percentile that really is 0.
  return collection.size() > 1 ? collection.Percentile(APercent) : 0;
}

// Returns the text for one statistic name, in upper or lower case. Numeric fields are calculated
// over the whole column; other fields know just FIRST and LAST. An unknown name or a missing field
// definition gives an empty text.
QString TGClass_Table::CalculateStatisticMacro(const TGClass_FieldDef* AFieldDef, int AFieldIndex,
                                               const QString& AStatisticName, const QString& AOptionalFormat,
                                               const TGClass_Record* AExcludeRecord) const {
  if (!AFieldDef) return {};
  const QString name = AStatisticName.toUpper();
  // The field definition formats the value first; an optional format is then applied to that text,
  // not to the number.
  const auto number = [&](double v) {
    const QString text = AFieldDef->FormatFloatDatabaseUnitDisplay(v);
    return AOptionalFormat.isEmpty() ? text : FormatNumberByFormat(text, AOptionalFormat, 0);
  };
  const auto date = [&](TDateTime v) {
    return FormatDateTime(AOptionalFormat.isEmpty() ? FormatSettings().ShortDateFormat : AOptionalFormat, v);
  };
  if (name.startsWith(QStringLiteral("PERCENTIL"))) {
    if (RecordCount() == 0) return {};
    qint32 percent = 0;
    // For percentiles the optional format carries the percentage, a whole number from 1 to 99;
    // anything else gives an empty text.
    if (!TryStrToIntText(AOptionalFormat, percent) || percent < 1 || percent > 99) return {};
    return number(CalculatePercentil(AFieldIndex, percent));
  }
  if (AFieldDef->IsNumeric()) {
    TSummaryStatisticResults results;
    results.ResetValues();
    CalculateFieldStatistic(AFieldIndex, AFieldDef->MesParamNegativeAllowed(), results, AExcludeRecord);
    // Without values the other results hold nothing but their reset values, so only COUNT gives a
    // text.
    if (results.Res_Count == 0) return name == QStringLiteral("COUNT") ? QStringLiteral("0") : QString();
    if (name == QStringLiteral("LAST")) return number(results.LastValue);
    if (name == QStringLiteral("FIRST")) return number(results.FirstValue);
    if (name == QStringLiteral("FIRSTDATE")) return number(results.FirstValueDate);
    if (name == QStringLiteral("LASTDATE")) return number(results.LastValueDate);
    if (name == QStringLiteral("MIN")) return number(results.Res_Min);
    if (name == QStringLiteral("MAX")) return number(results.Res_Max);
    if (name == QStringLiteral("MEAN")) return number(results.Res_Mean);
    if (name == QStringLiteral("SUM")) return number(results.Res_Sum);
    if (name == QStringLiteral("COUNT")) return QString::number(results.Res_Count);
    if (name == QStringLiteral("MINDATE")) return number(results.MinValueDate);
    if (name == QStringLiteral("MAXDATE")) return number(results.MaxValueDate);
    if (name == QStringLiteral("STDDEV")) return number(results.Res_StdDev);
    if (name == QStringLiteral("VARIANCE")) return number(results.Res_Variance);
    if (name == QStringLiteral("VARIANCECOEFF")) return number(results.Res_VarianceCoefficient);
    return {};
  }
  if (RecordCount() == 0) return {};
  // Here first and last mean the position in the table, whereas for numeric fields they follow the
  // time stamps of the records.
  const TGClass_Record* first = GetRecord(0);
  const TGClass_Record* last = GetRecord(RecordCount() - 1);
  if (AFieldDef->IsDateField()) {
    if (name == QStringLiteral("FIRST")) return date(first->GetValueDate(AFieldIndex));
    if (name == QStringLiteral("LAST")) return date(last->GetValueDate(AFieldIndex));
    return {};
  }
  if (AFieldDef->IsCharField() || AFieldDef->Field_Type() == QStringLiteral("M")) {
    if (name == QStringLiteral("FIRST")) return first->GetValue(AFieldIndex);
    if (name == QStringLiteral("LAST")) return last->GetValue(AFieldIndex);
  }
  return {};
}

// Scales the column in place to the range 0 to 1 and returns what is needed to go back: value *
// AUsedScale + AMinVal. The values 10, 15 and 30 give the scale 20 and become 0, 0.25 and 1. With
// fewer than two records both outputs are 0 and nothing changes.
void TGClass_Table::Normiere(int AColumnIndex, double& AUsedScale, double& AMinVal) {
  AUsedScale = 0;
  AMinVal = 0;
  if (RecordCount() < 2) return;
  TSummaryStatisticResults results;
  results.ResetValues();
  // Negative values must be allowed here: the loop below reads them with their sign, and limits
  // taken from absolute values would not fit.
  CalculateFieldStatistic(AColumnIndex, true, results, nullptr);
  const double m = results.Res_Min, M = results.Res_Max;
  AUsedScale = M - m;
  AMinVal = m;
  // Equal limits would mean dividing by zero; the column keeps its values and the scale returned
  // is 0.
  if (m == M) return;
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    bool valid = false;
    const double v = TextToFloatValid(r->GetValue(AColumnIndex), valid);
    // Cells that hold no number keep their text.
    if (valid) r->SetValue(AColumnIndex, FloatToStrGeneralDot((v - m) / AUsedScale));
  }
}

// For callers that do not need to go back: the scale and the minimum are dropped, and the original
// values cannot be recovered from the column alone.
void TGClass_Table::Normiere(int AColumnIndex) {
  double scale = 0, minimum = 0;
  Normiere(AColumnIndex, scale, minimum);
}
