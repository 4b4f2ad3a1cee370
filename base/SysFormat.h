#pragma once
// The system's formatting engines: `Format` placeholders and `FloatToStrF`. Their output
// is part of stored texts and messages, so they follow the system's own fixed rules rather
// than printf's or QString::arg's, and never read the process locale.

#include <QList>
#include <QString>
#include <initializer_list>
#include <variant>

#include "base/FormatSettings.h"
#include "base/VarRec.h"
#include "platform/DateTime.h"


// `Format` raises EFormatError (declared in base/EXT_EXC.h, an EQuarloError with message
// 19103) for a placeholder that does not fit its argument.
class EFormatError;

// "%" [index ":"] ["-"] [width] ["." precision] type, with the types d u e f g n m p s x
// and "*" for width or precision taken from the arguments; "%%" is a percent sign.
QString Format(const QString& format, const TVarRecs& args);
QString Format(const QString& format, const TVarRecs& args, const TFormatSettings& settings);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// FloatToStrF: Precision significant digits (1..18; 15 is a double's),
// Digits as each format gives it (decimals, or minimum exponent digits).
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// FloatToStr: general format with 15 significant digits ("1E-7", "0.1", "1234.5").
QString FloatToStr(double value, const TFormatSettings& settings);
QString FloatToStr(double value);

// FormatFloat: the pattern language ("0" digit, "#" optional digit, "."
// decimal point, "," thousands grouping, "E+"/"E-" exponent, quoted literals, up to three
// sections "positive;negative;zero"). An empty pattern writes the general format.
QString FormatFloat(const QString& format, double value, const TFormatSettings& settings);
QString FormatFloat(const QString& format, double value);

// Reads a number with the settings' decimal separator: blanks around it allowed, optional
// sign, digits, optional fraction, optional exponent; no thousands separators.
bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& settings);

// Banker's rounding to an integer (halves to the even neighbour). A NaN, an infinite value or
// one beyond the 64-bit range raises EInvalidOp.
qint64 Round(double value);
// The same rounding into a 32-bit integer (a pixel, a page unit, a count): false, and
// result untouched, for a NaN, an infinite value or one beyond the 32-bit range, so that a
// value from outside never becomes an arbitrary integer.
bool TryRoundToInt32(double value, qint32& result);
// Rounds to a power of ten: digit -2 keeps two decimals, digit 2 rounds to hundreds; halves to
// even. A value that cannot be rounded (NaN, infinite, beyond the 64-bit range once scaled)
// raises EInvalidOp.
double RoundTo(double value, int digit);
// Equality within epsilon; epsilon 0 picks a tolerance from the magnitudes (15 digits).
bool SameValue(double a, double b, double epsilon = 0);

// Calendar codec of date-time values (days since 30 December 1899; before that day the
// fraction is still the positive time of day). Years 1 to 9999.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value);
// Date plus time of day, kept apart correctly before the epoch.
TDateTime CombineDateTime(TDateTime date, TDateTime time);
// Splits a value into its parts; the time is rounded to the nearest millisecond (so a
// value stored for .006 s never reads back as .005). False for NaN, infinite values and
// values outside the years 1 to 9999.
bool DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second, int& msec);
// 1 = Sunday .. 7 = Saturday; 0 when the value cannot be decoded.
int DayOfWeek(TDateTime value);

// FormatDateTime: the tokens (d dd ddd dddd ddddd dddddd, m mm mmm mmmm, minutes
// for m right after an hour, yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p ampm, "/" the
// date separator, ":" the time separator, quoted literals). Empty for a value that cannot be
// decoded.
QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& settings);
QString FormatDateTime(const QString& format, TDateTime value);

// The date reader: numbers joined by the settings' date separator in the order of its short
// date format; a missing year is the current year, a two-digit year follows the century
// window. Blanks around the text are allowed.
bool TryStrToDate(const QString& text, TDateTime& value, const TFormatSettings& settings);
// The time reader: hour[:minute[:second[.msec]]] with the settings' time separator and an
// optional AM/PM marker.
bool TryStrToTime(const QString& text, TDateTime& value, const TFormatSettings& settings);
// As the Try forms, raising EConvertError for a text that is no date or time.
TDateTime StrToDate(const QString& text, const TFormatSettings& settings);
TDateTime StrToTime(const QString& text, const TFormatSettings& settings);
