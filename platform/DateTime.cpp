#include "platform/DateTime.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
}  // namespace

QDateTime DateTimeToQDateTime(TDateTime value) {
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return {};
  // The original counts negative values as days before the epoch plus a positive time.
  const double days = std::trunc(value);
  const double frac = std::fabs(value - days);
  const qint64 ms = std::llround(frac * kMsPerDay);
  return QDateTime(kEpoch.addDays(qint64(days)), QTime(0, 0)).addMSecs(ms);
}

TDateTime QDateTimeToDateTime(const QDateTime& value) {
  const qint64 days = kEpoch.daysTo(value.date());
  const double frac = value.time().msecsSinceStartOfDay() / double(kMsPerDay);
  return days >= 0 ? days + frac : days - frac;
}
