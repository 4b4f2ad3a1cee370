#include "platform/DateTime.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
}  // namespace

QDateTime DateTimeToQDateTime(TDateTime value) {
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return {};
  // Negative values count days before the epoch plus a positive time of day. Date and
  // time of day are taken from the double itself, never by adding elapsed milliseconds to
  // a local midnight, which would shift the wall-clock time across a daylight-saving change.
  const double days = std::trunc(value);
  const double frac = std::fabs(value - days);
  qint64 ms = std::llround(frac * kMsPerDay);
  QDate date = kEpoch.addDays(qint64(days));
  if (ms >= kMsPerDay) {  // rounded up to the next midnight
    date = date.addDays(1);
    ms = 0;
  }
  return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime QDateTimeToDateTime(const QDateTime& value) {
  const qint64 days = kEpoch.daysTo(value.date());
  const double frac = value.time().msecsSinceStartOfDay() / double(kMsPerDay);
  return days >= 0 ? days + frac : days - frac;
}
