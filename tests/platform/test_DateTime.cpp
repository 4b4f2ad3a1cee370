#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/DateTime.h"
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
    if (c.value > 0 && c.time != QTime(0, 0)) EXPECT_DOUBLE_EQ(QDateTimeToDateTime(dt), c.value);
  }
}
