#pragma once
// Date-time values as ISO 8601 texts in local time, as the JSON forms carry them.

#include <string>
#include <string_view>

#include "platform/DateTime.h"

// The value as a local wall-clock time in ISO 8601 with milliseconds and the local offset
// from UTC ("2024-05-01T10:00:00.000+02:00"; "Z" for no offset), exactly as QDateTime in
// local time writes it; empty when the value is no date or its year has no four digits.
std::string DateTimeToISO8601LocalText(TDateTime value);
// An ISO 8601 date-time (any offset; spaces around are ignored) as local wall-clock time,
// exactly as QDateTime reads it and turns it to local time; 0 when the text is none.
TDateTime ISO8601TextToLocalDateTime(std::string_view text);
