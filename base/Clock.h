#pragma once
// "Now" for the whole system. The clock can be replaced so that defaults taken from the date
// are testable; it is process-wide state (reset to the system clock between tests).

#include <functional>

#include "platform/DateTime.h"

// The current local date and time as a date-time value.
TDateTime Now();
// The current date (midnight).
TDateTime Date();

// Replaces the clock; an empty function restores the system clock.
void SetNowClock(std::function<TDateTime()> clock);
