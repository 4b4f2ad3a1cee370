/*
 * Serves the local date and time from a replaceable source kept in one function-local static,
 * which the registered process state reset empties again.
 */
#include "base/Clock.h"

#include <cmath>

#include "base/ProcessState.h"

namespace {
std::function<TDateTime()>& Clock() {
  static std::function<TDateTime()> clock;
  return clock;
}
const bool registered = RegisterProcessStateReset("NowClock", [] { Clock() = nullptr; });
}  // namespace

TDateTime Now() {
  if (Clock()) return Clock()();
  return QDateTimeToDateTime(QDateTime::currentDateTime());
}

TDateTime Date() { return std::trunc(Now()); }

void SetNowClock(std::function<TDateTime()> clock) { Clock() = std::move(clock); }
