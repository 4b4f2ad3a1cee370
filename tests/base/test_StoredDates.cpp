#include <gtest/gtest.h>

#include <cmath>

#include "base/Clock.h"
#include "base/StoredDates.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"
#include "support/TestSupport.h"

namespace {
TDateTime At(int y, int m, int d, int h = 0, int n = 0, int s = 0, int z = 0) {
  TDateTime date = 0, time = 0;
  EXPECT_TRUE(TryEncodeDate(y, m, d, date));
  EXPECT_TRUE(TryEncodeTime(h, n, s, z, time));
  return CombineDateTime(date, time);
}

class StoredDatesTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    SetFormatSettings(GetParam() ? TFormatSettings::German() : TFormatSettings::English());
    SetNowClock([] { return At(2025, 6, 15, 12); });
  }
  bool German() const { return GetParam(); }
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Locales, StoredDatesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "German" : "English"; });

TEST_P(StoredDatesTest, WritersUseFixedLayouts) {
  const TDateTime v = At(2024, 3, 1, 8, 4, 5, 6);
  EXPECT_EQ(DateTimeToStoredTextMs(v), QStringLiteral("01.03.2024 08:04:05:006"));
  EXPECT_EQ(DateTimeToStoredText(v), QStringLiteral("01.03.2024 08:04"));
  EXPECT_EQ(DateToStoredText(v), QStringLiteral("01.03.2024"));
  EXPECT_EQ(TimeToStoredTextMs(v), QStringLiteral("08:04:05:006"));
  EXPECT_EQ(DateTimeToIsoText(v), QStringLiteral("2024-03-01 08:04:05:006"));
  EXPECT_EQ(DateToSqlDateText(v, true), QStringLiteral("'20240301'"));
  for (double none : {0.0, std::nan("")}) {
    EXPECT_EQ(DateToStoredText(none), QString());
    EXPECT_EQ(DateTimeToStoredTextMs(none), QString());
    EXPECT_EQ(DateToSqlDateText(none, false), QString());
  }
  EXPECT_EQ(DateToSqlDateText(0, true), QStringLiteral("''"));
  EXPECT_EQ(TimeToStoredTextMs(0), QStringLiteral("00:00:00:000"));
  EXPECT_EQ(TimeToStoredTextHM(std::nan("")), QString());
  EXPECT_EQ(TimeToTextMs(std::nan("")), QStringLiteral("00:00:00:000"));
  // Before 30.12.1899 the date counts back and the time of day forward.
  EXPECT_EQ(DateTimeToStoredText(-1.25), QStringLiteral("29.12.1899 06:00"));
  EXPECT_EQ(DateTimeToStoredText(-0.5), QStringLiteral("30.12.1899 12:00"));
  EXPECT_EQ(StoredDateToSortText(QStringLiteral("31.12.2024"), QString()), QStringLiteral("20241231 00:00"));
}

TEST_P(StoredDatesTest, ReadersRoundTripAndRefuseImpossibleDates) {
  EXPECT_EQ(StoredTextToDateTime(QStringLiteral("01.03.2024 08:04:05:006")), At(2024, 3, 1, 8, 4, 5, 6));
  EXPECT_EQ(StoredTextToDateTime(QStringLiteral("31.12.2024")), At(2024, 12, 31));
  EXPECT_EQ(StoredTextToDateTime(QStringLiteral("31.12.2024 23:05")), At(2024, 12, 31, 23, 5));
  EXPECT_EQ(StoredTextToDateTime(QStringLiteral("29.12.1899 06:00")), -1.25);
  EXPECT_EQ(StoredTextToDateTime(QString()), 0);
  EXPECT_THROW(StoredTextToDateTime(QStringLiteral("31.02.2024")), EConvertError);
  EXPECT_THROW(StoredTextToDateTime(QStringLiteral("31.12.2024 25:00")), EConvertError);
  EXPECT_THROW(StoredTextToTime(QStringLiteral("12:61")), EConvertError);
  EXPECT_EQ(StoredTextToTime(QStringLiteral("12:30")), 0.5 + 30.0 / 1440);
  EXPECT_EQ(StoredDateToDate(QStringLiteral("31.02.2024")), 0);
  EXPECT_EQ(SqlDateTextToDate(QStringLiteral("20241231")), At(2024, 12, 31));
  EXPECT_EQ(SqlDateTextToDate(QStringLiteral("'20241231'")), At(2024, 12, 31));
  EXPECT_EQ(SqlDateTextToDate(QStringLiteral("2024123x")), 0);
  EXPECT_EQ(IsoDateTimeTextToDateTime(QStringLiteral("2024-12-31 23:05:09")), At(2024, 12, 31, 23, 5, 9));
  TDateTime v = 0;
  EXPECT_TRUE(TryIsoTextToDate(QStringLiteral("2024-12-31T23:05:09+02:00"), v));
  EXPECT_EQ(v, At(2024, 12, 31, 21, 5, 9));
  EXPECT_FALSE(TryIsoTextToDate(QStringLiteral("31.12.2024"), v));
  EXPECT_EQ(TextToFloatOrDate(QStringLiteral("1,5")), 1.5);
  EXPECT_EQ(TextToFloatOrDate(QStringLiteral("2024-12-31")), At(2024, 12, 31));
  EXPECT_EQ(TextToFloatOrDate(QStringLiteral("31.12.2024")), At(2024, 12, 31));
  EXPECT_EQ(TextToFloatOrDate(QStringLiteral("31.02.2024")), 0);
}

TEST_P(StoredDatesTest, Checks) {
  for (const char* ok : {"", "31.12.2024", "29.02.2024"}) EXPECT_TRUE(IsValidStoredDate(QString::fromUtf8(ok))) << ok;
  for (const char* bad : {"31.02.2024", "12/31/2024", "abc"}) EXPECT_FALSE(IsValidStoredDate(QString::fromUtf8(bad))) << bad;
  for (const char* ok : {"", "23:59", "23:59:59:999"}) EXPECT_TRUE(IsValidStoredTime(QString::fromUtf8(ok))) << ok;
  for (const char* bad : {"24:00", "12:ab", "12:00:6", "12:00:00:99x"})
    EXPECT_FALSE(IsValidStoredTime(QString::fromUtf8(bad))) << bad;
  EXPECT_TRUE(IsValidStoredDateTime(QStringLiteral("31.12.2024 23:05")));
  EXPECT_TRUE(IsValidStoredDateTime(QStringLiteral("31.12.2024")));
  EXPECT_FALSE(IsValidStoredDateTime(QStringLiteral("31.12.2024 24:05")));
}

TEST_P(StoredDatesTest, LocaleOrder) {
  const TFormatSettings before = FormatSettings();
  InitLocaleDateOrder();
  EXPECT_EQ(LocaleDatePattern(), German() ? QStringLiteral("DD/MM/YYYY") : QStringLiteral("MM/DD/YYYY"));
  const QString shown = German() ? QStringLiteral("31.12.2024") : QStringLiteral("12/31/2024");
  EXPECT_EQ(StoredDateToLocaleText(QStringLiteral("31.12.2024")), shown);
  EXPECT_EQ(StoredDateToLocaleText(QString()), QString());
  EXPECT_EQ(StoredDateToLocaleTextUnchecked(QString()), German() ? QStringLiteral("30.12.1899") : QStringLiteral("12/30/1899"));
  EXPECT_EQ(DateToLocaleOrderText(std::nan("")), German() ? QStringLiteral("  .  .    ") : QStringLiteral("  /  /    "));
  EXPECT_EQ(LocaleOrderTextToStoredDate(shown), QStringLiteral("31.12.2024"));
  EXPECT_EQ(LocaleOrderTextToStoredDateOrEmpty(QStringLiteral("99/99/9999")), QString());
  EXPECT_EQ(LocaleOrderDateTimeToStoredText(shown + QStringLiteral(" 23:05:09")),
            QStringLiteral("31.12.2024 23:05:09:000"));
  // A typed date is read in the locale's order whatever its separator is.
  EXPECT_EQ(LocaleDateToStoredDate(shown), QStringLiteral("31.12.2024"));
  EXPECT_EQ(LocaleDateToStoredDate(QStringLiteral("no date")), QStringLiteral("no date"));
  EXPECT_EQ(LocaleDateTimeToStoredDateTime(shown + QStringLiteral(" 10:00")), QStringLiteral("31.12.2024 10:00"));
  // None of these changed the process-wide settings.
  EXPECT_EQ(FormatSettings().DateSeparator, before.DateSeparator);
  EXPECT_EQ(FormatSettings().ShortDateFormat, before.ShortDateFormat);
}

TEST_P(StoredDatesTest, ShortDatesPutYearsAbove19InThe1900s) {
  // The rule does not move with today's year.
  for (const int today : {2025, 2060}) {
    SetNowClock([today] { return At(today, 1, 1); });
    EXPECT_EQ(ShortDateToStoredDate(QStringLiteral("311299")), QStringLiteral("31.12.1999"));
    EXPECT_EQ(ShortDateToStoredDate(QStringLiteral("010120")), QStringLiteral("01.01.1920"));
    EXPECT_EQ(ShortDateToStoredDate(QStringLiteral("311219")), QStringLiteral("31.12.2019"));
    EXPECT_EQ(ShortDateToStoredDate(QStringLiteral("311215")), QStringLiteral("31.12.2015"));
    EXPECT_EQ(ShortDateToStoredDate(QStringLiteral("010174")), QStringLiteral("01.01.1974"));
    EXPECT_EQ(ShortDateToStoredDate(QStringLiteral("010100")), QStringLiteral("01.01.2000"));
    EXPECT_EQ(ShortDateToStoredDate(QStringLiteral("01012024")), QStringLiteral("01.01.2024"));
    EXPECT_EQ(ShortDateToStoredDate(QStringLiteral("0101xx")), QStringLiteral("01.01.xx"));
  }
}

TEST_P(StoredDatesTest, UserFormats) {
  const QString d = QStringLiteral("31.12.2024");
  const TFormatSettings before = FormatSettings();
  EXPECT_EQ(FormatStoredDate(d, QStringLiteral("NUMERIC")), QStringLiteral("45657"));
  EXPECT_EQ(FormatStoredDate(d, QStringLiteral("#mm/dd/yyyy#")), QStringLiteral("#12/31/2024#"));
  EXPECT_EQ(FormatStoredDate(d, QStringLiteral("'dd.mm.yyyy'")), QStringLiteral("'31.12.2024'"));
  EXPECT_EQ(FormatStoredDate(d, QStringLiteral("yyyymmdd")), QStringLiteral("20241231"));
  EXPECT_EQ(FormatStoredDate(d, QStringLiteral("dd-mm-yy")), QStringLiteral("31-12-24"));
  EXPECT_EQ(FormatStoredDate(d, QStringLiteral("y")), QString());
  EXPECT_EQ(FormatStoredDate(QString(), QStringLiteral("yyyy")), QString());
  EXPECT_EQ(FormatDateValue(At(2024, 12, 31, 12), QStringLiteral("NUMERIC")),
            German() ? QStringLiteral("45657,5") : QStringLiteral("45657.5"));
  EXPECT_EQ(FormatStoredDateTime(QStringLiteral("31.12.2024 23:05"), QStringLiteral("yyyy/mm/dd hh:mm")),
            QStringLiteral("2024/12/31 23:05"));
  EXPECT_EQ(FormatStoredDateTime(QStringLiteral("x"), QString()), QStringLiteral("x"));
  EXPECT_EQ(FormatDateIfFormat(d, QString()), StoredDateToLocaleText(d));
  EXPECT_EQ(FormatTimeText(QStringLiteral("23:05:09"), QStringLiteral("hh.nn")), QStringLiteral("23.05"));
  EXPECT_THROW(FormatTimeText(QStringLiteral("25:00"), QStringLiteral("hh")), EConvertError);
  EXPECT_EQ(DateTextFormatToStoredDate(QStringLiteral("2024-12-31"), QStringLiteral("yyyy-mm-dd")), d);
  EXPECT_EQ(DateTextFormatToStoredDate(QStringLiteral("12/31/2024"), QStringLiteral("mm/dd/yyyy")), d);
  EXPECT_EQ(DateTextFormatToStoredDate(QStringLiteral("31.02.2024"), QStringLiteral("dd.mm.yyyy")), QString());
  EXPECT_EQ(DateTextFormatToStoredDate(QStringLiteral("x"), QString()), QStringLiteral("x"));
  EXPECT_THROW(StrToDateWithFormat(QStringLiteral("31.02.2024"), QStringLiteral("dd.mm.yyyy"), u'.'), EConvertError);
  EXPECT_EQ(ConvertDateTimeTextFormat(QStringLiteral("31.12.2024 23:05"), QStringLiteral("dd.mm.yyyy"), true),
            QStringLiteral("31.12.2024 23:05:00:000"));
  EXPECT_EQ(ConvertDateTimeTextFormat(QStringLiteral("31.12.2024 xx"), QStringLiteral("dd.mm.yyyy"), true),
            QStringLiteral("31.12.2024 00:00:00:000"));
  EXPECT_EQ(DateSeparatorOfFormat(QStringLiteral("yyyy-mm-dd")), u'-');
  // None of these changed the process-wide settings.
  EXPECT_EQ(FormatSettings().DateSeparator, before.DateSeparator);
  EXPECT_EQ(FormatSettings().ShortDateFormat, before.ShortDateFormat);
  EXPECT_EQ(FormatSettings().TimeSeparator, before.TimeSeparator);
}

TEST_P(StoredDatesTest, Arithmetic) {
  EXPECT_EQ(TruncateToMinute(At(2024, 12, 31, 23, 5, 9, 7)), At(2024, 12, 31, 23, 5));
  EXPECT_TRUE(std::isnan(TruncateToMinute(std::nan(""))));
  EXPECT_EQ(AddTimeText(At(2024, 12, 31), QStringLiteral("10:30")), At(2024, 12, 31, 10, 30));
  EXPECT_EQ(AddTimeText(At(2024, 12, 31), QStringLiteral("25:30")), At(2024, 12, 31));
  int year = 0, month = 0;
  ShiftedYearMonth(At(2023, 11, 15), 11, year, month);
  EXPECT_EQ(year * 100 + month, 202301);
  ShiftedYearMonth(At(2024, 10, 15), 11, year, month);
  EXPECT_EQ(year * 100 + month, 202312);
  EXPECT_EQ(SecondsToDurationText(90061), QStringLiteral(" 1d 1h 1min 1s"));
  EXPECT_EQ(SecondsToDurationText(60), QStringLiteral(" 1min"));
  EXPECT_EQ(SecondsToDurationText(3661), QStringLiteral(" 1h 1min 1s"));
  EXPECT_EQ(SecondsToDurationText(0), QString());
  EXPECT_EQ(SecondsToDurationText(-5), QString());
}
