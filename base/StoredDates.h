#pragma once
// Dates and times as stored text (tables, class streams, class forms, settings) in fixed
// layouts that do not depend on the user's locale, their conversion to and from the user's
// locale, and their formatting with a user-given date format.
//
//   stored date            31.12.2024
//   stored date-time       31.12.2024 23:05   or   31.12.2024 23:05:09:007
//   stored time            23:05              or   23:05:09:007
//   SQL date               20241231
//   dashed date-time       2024-12-31 23:05:09:007
//
// The value 0 and NaN mean "no date". No routine changes the process-wide format settings:
// those that need other settings work on a changed copy.

#include <QString>
#include <array>

#include "platform/DateTime.h"

// Writers.
QString DateToStoredText(TDateTime value);
QString DateTimeToStoredText(TDateTime value);
QString DateTimeToStoredTextMs(TDateTime value);
QString TimeToStoredTextHM(TDateTime value);
QString TimeToStoredTextMs(TDateTime value);
QString TimeToTextMs(TDateTime value);
QString DateTimeToIsoText(TDateTime value);
QString DateToSqlDateText(TDateTime value, bool quote);
QString StoredDateToSortText(const QString& storedDate, const QString& timeText);

// Readers. StoredTextToDateTime and StoredTextToTime raise EConvertError for an impossible
// date or time.
TDateTime StoredTextToDateTime(const QString& text);
TDateTime StoredDateToDate(const QString& text);
TDateTime StoredTextToTime(const QString& text);
TDateTime IsoDateTimeTextToDateTime(const QString& text);
TDateTime SqlDateTextToDate(const QString& text);
bool TryIsoTextToDate(const QString& text, TDateTime& value);
double TextToFloatOrDate(const QString& text);

// Checks (the empty text passes).
bool IsValidStoredDate(const QString& text);
bool IsValidStoredTime(const QString& text);
bool IsValidStoredDateTime(const QString& text);

// Locale conversions. The order of day (0), month (1) and year (2) in the user's short date
// format, and the pattern built from it ("DD/MM/YYYY").
const std::array<int, 3>& LocaleDateOrder();
const QString& LocaleDatePattern();
void InitLocaleDateOrder();
QString DateToLocaleOrderText(TDateTime value);
QString StoredDateToLocaleText(const QString& storedDate);
QString StoredDateToLocaleTextUnchecked(const QString& storedDate);
QString DateTimeToLocaleText(TDateTime value);
QString StoredDateTimeToLocaleText(const QString& storedDateTime, bool longTime);
TDateTime LocaleOrderTextToDate(const QString& text);
QString LocaleOrderTextToStoredDate(const QString& text);
QString LocaleOrderTextToStoredDateOrEmpty(const QString& text);
QString LocaleOrderDateTimeToStoredText(const QString& text);
QString LocaleDateToStoredDate(const QString& text);
QString LocaleDateTimeToStoredDateTime(const QString& text);
QString ShortDateToStoredDate(const QString& text);

// User-format conversions.
QString FormatStoredDate(const QString& storedDate, const QString& format);
QString FormatDateValue(TDateTime value, const QString& format);
QString FormatStoredDateTime(const QString& storedDateTime, const QString& format);
QString FormatDateIfFormat(const QString& storedDate, const QString& format);
QString FormatTimeText(const QString& timeText, const QString& format);
TDateTime StrToDateWithFormat(const QString& text, const QString& format, QChar separator);
QString DateTextToStoredDate(const QString& text, const QString& format, QChar separator);
QChar DateSeparatorOfFormat(const QString& format);
QString DateTextFormatToStoredDate(const QString& text, const QString& format);
QString ConvertDateTimeTextFormat(const QString& text, const QString& format, bool normalizeTime);

// Arithmetic.
TDateTime TruncateToMinute(TDateTime value);
TDateTime AddTimeText(TDateTime date, const QString& timeText);
void ShiftedYearMonth(TDateTime value, int firstMonth, int& year, int& month);
QString SecondsToDurationText(qint64 seconds);
