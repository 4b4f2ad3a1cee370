#pragma once
// Numbers as text: the stored form with "." (class forms, SQL, tables), the shown form with
// the locale decimal separator, the readers that accept "," and "." alike, and the number
// format texts with which users describe how a value is shown.
//
// Every routine that writes with "." works on the process-wide settings' copy with "." as
// decimal separator (DotFormatSettings); none changes the process-wide settings.

#include <QChar>
#include <QString>
#include <array>

#include "base/FormatSettings.h"

// Option bits of a number format text.
enum : quint8 {
  nfoPlus = 1,         // "+": prefix "+" to values of 0 or more
  nfoReference = 2,    // "a": Reference - value
  nfoCutDecimals = 4,  // "cutdec": general format, trailing decimal zeros cut
  nfoSourceDecimals = 8,  // "d": as many decimals as the number text has
  nfoAbsolute = 16,    // "p": absolute value
  nfoDegrees = 32,     // "grd": degrees, minutes and seconds
  nfoExponent = 64,    // "e": exponent format
  nfoSignificant = 128,  // "sig<n>": n significant digits
};
using NumberFormatOptions = quint8;

// Writers.
QString FloatToStrDot(double value);
QString FloatToStrLocal(double value);
QString FloatToStrGeneralDot(double value);
QString FloatToStrGeneral(double value);
QString FloatToStrFixedDot(double value, int digits);
// As FloatToStrFixedDot, but from 1e15 on (where a double has no digit left at the fifth
// decimal and the fixed form would switch to the exponent) with every integer digit of the
// double and digits zeros: 1e16 with 5 gives "10000000000000000.00000". Coordinates of the
// exchange files are written so.
QString FloatToStrFixedDotAllDigits(double value, int digits);
QString FloatToStrFixed(double value, int digits);
QString FloatToStrExponentDot(double value);
QString FloatToStrExponent(double value);
QString FloatToStrGrouped(double value, int digits);
QString ExpandExponent(const QString& text);
QString ExpandExponentLocal(const QString& text);
// decimalChar blank or null: detect.
QString TrimDecimalZeros(const QString& text, QChar decimalChar = u' ');
QString IntToStrZeroPad(qint64 value, int width);
QString AppendPositiveInt(const QString& text, qint64 value);
QString BoolTo01(bool flag);
QString ColorToHtmlColor(quint32 color);
QString DotToDecimalSeparator(const QString& text);
QString DecimalSeparatorToDot(const QString& text);

// Readers.
double TextToFloatOrNaN(const QString& text);
double TextToFloatValid(const QString& text, bool& valid);
bool TryTextToFloat(const QString& text, double& value);
bool IsNumberText(const QString& text);
bool IsFloatText(const QString& text);
// Raises EConvertError for an empty text or one that is no dot number text.
double StrToFloatStrict(const QString& text);
bool TryStrToIntText(const QString& text, qint32& value);
qint32 StrToIntOrZero(const QString& text);
bool IsIntegerText(const QString& text);
qint32 HexTextToInt(const QString& text);
bool SplitLeadingInt(const QString& text, qint32& value, QString& rest);
int DecimalPlacesOfText(const QString& text);
void NumberTextWidths(const QString& text, int& intWidth, int& decWidth);
bool ParseNumberRange(const QString& text, double& from, double& to, bool& hasFrom, bool& hasTo);
using TNumberTokens = std::array<QString, 160>;
// Answers the number of tokens stored.
int SplitNumberTokens(const QString& text, QChar decimalChar, TNumberTokens& tokens,
                      bool useListSeparator);

// Comparisons.
bool SameNumberText(const QString& a, const QString& b);
bool NumberTextEquals(const QString& text, double value);
bool SameNumberTextOrEmpty(const QString& a, const QString& b);
bool IsNoValueMarkerNumber(const QString& text);
bool CompareNumberTexts(const QString& a, const QString& b, const QString& op);
bool MatchesComparisonText(const QString& condition, const QString& name, double value);

// Number format texts. decimalChar null means none.
void ParseNumberFormat(const QString& format, int& intWidth, int& decimals,
                       NumberFormatOptions& options, double& factor, QChar& decimalChar,
                       int& significantDigits);
void ParseNumberFormatOptions(const QString& format, int& decimals, NumberFormatOptions& options,
                              double& factor, QChar& decimalChar, int& significantDigits);
void ParseNumberFormatDefaults(const QString& format, int& intWidth, int& decimals,
                               NumberFormatOptions& options, double& factor);
QString FormatNumberText(const QString& text, int decimals, NumberFormatOptions options,
                         double reference, double factor, QChar decimalChar,
                         int significantDigits);
QString FormatNumberDecimals(const QString& text, int decimals, NumberFormatOptions options);
QString FormatNumberWidth(const QString& text, int decimals);
QString FormatNumberByFormat(const QString& text, const QString& format, double reference);
QString FormatNumberIfFormat(const QString& text, const QString& format, double reference);
