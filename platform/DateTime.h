#pragma once
// The date-time value: a double counting days since 30 December 1899,
// the fraction being the time of day.

#include <QDateTime>

using TDateTime = double;

inline constexpr TDateTime DateDelta = 693594;  // days from 1 January 0001 to 30 December 1899

// Converts without time zones: the value is a local wall-clock time.
QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime QDateTimeToDateTime(const QDateTime& value);
