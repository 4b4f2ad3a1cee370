#include <gtest/gtest.h>

#include <QDateTime>
#include <limits>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/DateTimeISO.h"
#include "support/TestSupport.h"

// The wall-clock time comes from the double itself: across a daylight-saving change the
// time of day stays what the value says (2024-03-31 and 2024-10-27 are change days in
// Berlin; 1899-12-30 is day 0).
TEST(DateTimeDouble, WallClockTimeAcrossDaylightSavingChanges) {
  const TZoneScope zone("Europe/Berlin");
  const struct {
    TDateTime value;
    QDate date;
    QTime time;
  } cases[] = {
      {45382.5, QDate(2024, 3, 31), QTime(12, 0)},
      {45382.0 + 3.5 / 24, QDate(2024, 3, 31), QTime(3, 30)},
      {45592.5, QDate(2024, 10, 27), QTime(12, 0)},
      {45592.0 + 23.0 / 24, QDate(2024, 10, 27), QTime(23, 0)},
      {45292.25, QDate(2024, 1, 1), QTime(6, 0)},
      {-1.25, QDate(1899, 12, 29), QTime(6, 0)},
      {45291.0 + 86399999.6 / 86400000, QDate(2024, 1, 1), QTime(0, 0)},  // rounds to midnight
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const QDateTime dt = DateTimeToQDateTime(c.value);
    EXPECT_EQ(dt.date(), c.date);
    EXPECT_EQ(dt.time(), c.time);
    if (c.value > 0 && c.time != QTime(0, 0)) {
      EXPECT_DOUBLE_EQ(QDateTimeToDateTime(dt), c.value);
    }
  }
}

// ---------------------------------------------------------------------------------------
// ISO 8601 texts in local time: the per-day offsets must give exactly what QDateTime gives.

namespace {

std::string QtISO8601Local(TDateTime value) {
  const QDateTime dt = DateTimeToQDateTime(value);
  if (!dt.isValid()) return {};
  return dt.toOffsetFromUtc(dt.offsetFromUtc()).toString(Qt::ISODateWithMs).toStdString();
}

TDateTime QtISO8601ToLocal(const std::string& text) {
  const QDateTime dt = QDateTime::fromString(QString::fromStdString(text).trimmed(), Qt::ISODateWithMs);
  return dt.isValid() ? QDateTimeToDateTime(dt.toLocalTime()) : 0;
}

// Writes the value both ways, reads the text both ways, and reads it again under other
// offsets of the same moment. Returns the number of differences (each one reported).
int CompareBothWays(TDateTime value) {
  int differences = 0;
  const std::string text = DateTimeToISO8601LocalText(value);
  const std::string expected = QtISO8601Local(value);
  if (text != expected) {
    ADD_FAILURE() << "write " << value << ": " << text << " != " << expected;
    ++differences;
  }
  if (text.empty()) return differences;
  const QDateTime moment = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
  for (const int offset : {0, -5 * 3600 - 1800}) {
    const std::string other =
        offset == 0 && text.back() != 'Z'
            ? text
            : moment.toOffsetFromUtc(offset).toString(Qt::ISODateWithMs).toStdString();
    const TDateTime read = ISO8601TextToLocalDateTime(other);
    const TDateTime expectedRead = QtISO8601ToLocal(other);
    if (read != expectedRead) {
      ADD_FAILURE() << "read " << other << ": " << read << " != " << expectedRead;
      ++differences;
    }
  }
  return differences;
}

// Values of days spread over the years 1 to 9999 at many times of day, every quarter of an
// hour around each change of offset between 1900 and 2100, and the edges of the range.
std::vector<TDateTime> SampleValues() {
  std::vector<TDateTime> values;
  for (qint64 day = -693593; day <= 2958465; day += 997)
    values.push_back(double(day) + (day < 0 ? -1 : 1) * double((day * 37) % 1440) / 1440);
  for (qint64 day = -25000; day <= 75000; day += 13) values.push_back(double(day) + double((day * 11) % 96) / 96);
  // Days whose two midnights have different offsets, with their neighbours.
  QDateTime next = DateTimeToQDateTime(0);
  for (qint64 day = 0; day <= 73000; ++day) {
    const QDateTime a = next;
    next = DateTimeToQDateTime(double(day + 1));
    if (a.offsetFromUtc() == next.offsetFromUtc() && a.time() == QTime(0, 0) && next.time() == QTime(0, 0))
      continue;
    for (int q = 0; q < 96; ++q) values.push_back(double(day) + q / 96.0);
    for (int h = 0; h < 24; h += 3) {
      values.push_back(double(day - 1) + h / 24.0);
      values.push_back(double(day + 1) + h / 24.0);
    }
    values.push_back(double(day) + 0.99999999);  // rounds up to the next midnight
  }
  for (TDateTime v : {0.0, -0.25, -1.75, -693594.5, 2958465.999, 3.0e6, -3.0e6, 3.0e6 + 1, 1e300,
                      std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    values.push_back(v);
  return values;
}

}  // namespace

TEST(DateTimeISO8601, SameAsQDateTimeInEveryZone) {
  for (const char* zone : {"Europe/Berlin", "UTC", "America/Sao_Paulo", "Australia/Lord_Howe", "Asia/Kolkata"}) {
    const TZoneScope scope(zone);
    int differences = 0;
    for (TDateTime v : SampleValues()) {
      differences += CompareBothWays(v);
      if (differences > 20) break;
    }
    EXPECT_EQ(differences, 0) << zone;
  }
}

// The zone of the process may change between calls: the second answer is of the new zone.
TEST(DateTimeISO8601, FollowsAChangeOfZone) {
  const TDateTime may = 45413.0 + 10.0 / 24;  // 1 May 2024 10:00
  {
    const TZoneScope scope("Europe/Berlin");
    EXPECT_EQ(DateTimeToISO8601LocalText(may), "2024-05-01T10:00:00.000+02:00");
    EXPECT_DOUBLE_EQ(ISO8601TextToLocalDateTime("2024-05-01T08:00:00.000Z"), may);
  }
  {
    const TZoneScope scope("UTC");
    EXPECT_EQ(DateTimeToISO8601LocalText(may), "2024-05-01T10:00:00.000Z");
    EXPECT_DOUBLE_EQ(ISO8601TextToLocalDateTime("2024-05-01T12:00:00.000+02:00"), may);
  }
}

// Texts of other shapes are read as QDateTime reads them; what is no date-time gives 0.
TEST(DateTimeISO8601, OtherTextsAsQDateTimeReadsThem) {
  const TZoneScope scope("Europe/Berlin");
  for (const char* text : {" 2024-05-01T06:00:00.000-02:00 ", "2024-05-01T06:00:00Z", "2024-05-01T06:00:00.5Z",
                           "2024-05-01T06:00:00.000+0200", "2024-02-30T06:00:00.000Z", "0000-01-01T00:00:00.000Z",
                           "2024-05-01T24:00:00.000Z", "2024-05-01T06:00:00.000+15:00", "noon", "",
                           "2024-05-01 06:00:00.000Z", "2024-05-01T06:00:60.000Z"})
    EXPECT_EQ(ISO8601TextToLocalDateTime(text), QtISO8601ToLocal(text)) << text;
}
