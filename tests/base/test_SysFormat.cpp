/*
 * Checks how numbers, dates and times are written and read under English and German settings,
 * together with rounding, range checks and the error for a bad format text. Most tests walk a
 * table and print the failing row's input. The settings are passed in by nearly all calls, so the
 * expected separators and names do not depend on the machine. Dates are doubles counted in days,
 * and At builds the expected ones. Reading a date without a full year depends on today, so those
 * tests first install a fixed clock.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/EXT_EXC.h"
#include "base/SysFormat.h"
#include "base/SysFormatRead.h"
#include "support/TestSupport.h"

TEST(Format, Placeholders) {
  const TFormatSettings en = TFormatSettings::English();
  const TFormatSettings de = TFormatSettings::German();
  // For "%d" the precision is a least number of digits that leaves out the sign, so -7 with ".3"
  // gives "-007"; for "%s" it cuts the text. "%x" shows -1 as its 32-bit pattern. "%1:s" picks an
  // argument by index, and "*" takes the width from the arguments, so 4 and 1 give a "1" in four
  // places.
  struct Case {
    const char* format;
    TVarRecs args;
    const TFormatSettings* fs;
    const char* expected;
  } cases[] = {
      {"%s-%d", {"a", 42}, &en, "a-42"},
      {"%5d|%-5d|", {7, 7}, &en, "    7|7    |"},
      {"%.3d", {-7}, &en, "-007"},
      {"%x", {255}, &en, "FF"},
      {"%x", {-1}, &en, "FFFFFFFF"},
      {"%8.4f", {3.14159265}, &en, "  3.1416"},
      {"%8.4f", {3.14159265}, &de, "  3,1416"},
      {"%f", {2.5}, &en, "2.50"},
      {"%n", {1234567.891}, &en, "1,234,567.89"},
      {"%n", {1234567.891}, &de, "1.234.567,89"},
      {"%e", {1000.0}, &en, "1.00000000000000E+003"},
      {"%g", {0.1}, &en, "0.1"},
      {"%g", {1e-7}, &en, "1E-7"},
      {"%1:s %0:s", {"a", "b"}, &en, "b a"},
      {"%*d", {4, 1}, &en, "   1"},
      {"%.2s", {"abc"}, &en, "ab"},
      {"100%%", {}, &en, "100%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args, *c.fs), QString::fromUtf8(c.expected))
        << c.format;
}

// A bad format text is one of the system's errors (message 19103 naming the format), so
// a handler of EQuarloError sees it.
TEST(Format, MismatchRaisesTheSystemsError) {
  // One row per kind of mismatch: a text for a number, too few arguments, a percent sign with
  // nothing after it, and letters that are no format type.
  const struct {
    const char* format;
    TVarRecs args;
  } cases[] = {
      {"%d", {QStringLiteral("x")}}, {"%d %d", {1}}, {"%", {}}, {"%q", {1}},
      {"%\u017F", {QStringLiteral("x")}},  // a long s is no "S": a to z only
  };
  for (const auto& c : cases) {
    const QString format = QString::fromUtf8(c.format);
    try {
      Format(format, c.args);
      ADD_FAILURE() << c.format << ": no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), QX_FormatError) << c.format;
      // Caught by reference, the object keeps its derived type, so the cast can reach the format
      // text. The ASSERT below ends the test before a null pointer would be used.
      const auto* fe = dynamic_cast<const EFormatError*>(&e);
      ASSERT_NE(fe, nullptr) << c.format;
      EXPECT_EQ(fe->FormatText(), format);
    } catch (...) {
      ADD_FAILURE() << c.format << ": not an EQuarloError";
    }
  }
}

TEST(FloatToStr, GeneralForm) {
  const TFormatSettings en = TFormatSettings::English();
  // The general form keeps 15 significant digits, so a third ends after fifteen threes. Large
  // values change to an exponent without a plus sign, as 1E20 shows.
  EXPECT_EQ(FloatToStr(1.0 / 3, en), QStringLiteral("0.333333333333333"));
  EXPECT_EQ(FloatToStr(1234.5, en), QStringLiteral("1234.5"));
  EXPECT_EQ(FloatToStr(1e20, en), QStringLiteral("1E20"));
  EXPECT_EQ(FloatToStr(-0.0001, en), QStringLiteral("-0.0001"));
  EXPECT_EQ(FloatToStr(0.0, en), QStringLiteral("0"));
  EXPECT_EQ(FloatToStr(std::nan(""), en), QStringLiteral("NAN"));
}

#include "base/Clock.h"
#include "base/SysErrors.h"

namespace {
const TFormatSettings kEn = TFormatSettings::English();
const TFormatSettings kDe = TFormatSettings::German();

// Joins day and time through CombineDateTime because a plain sum is wrong before the epoch: day -1
// at six o'clock is -1.25, not -0.75. EXPECT is used since ASSERT cannot leave a function that
// returns a value, so a bad date is reported and the call still returns.
TDateTime At(int y, int m, int d, int h = 0, int n = 0, int s = 0, int z = 0) {
  TDateTime date = 0, time = 0;
  EXPECT_TRUE(TryEncodeDate(y, m, d, date));
  EXPECT_TRUE(TryEncodeTime(h, n, s, z, time));
  return CombineDateTime(date, time);
}
}  // namespace

TEST(FloatToStrF, FixedRoundsTheDecimalTextHalfUp) {
  // 2.345 is 2.34499999... in binary; the fixed formats round its 15-digit text.
  EXPECT_EQ(FloatToStrF(2.345, TFloatFormat::ffFixed, 15, 2, kEn), QStringLiteral("2.35"));
  // A value that rounds to zero loses its minus sign. The next line checks the carry: 9.999 gains
  // a digit in front of the separator.
  EXPECT_EQ(FloatToStrF(-0.004, TFloatFormat::ffFixed, 15, 2, kEn), QStringLiteral("0.00"));
  EXPECT_EQ(FloatToStrF(9.999, TFloatFormat::ffFixed, 15, 2, kDe), QStringLiteral("10,00"));
  // Fifteen digits mean one before the point and fourteen after it. With 0 as the last argument
  // the exponent is written with a single digit.
  EXPECT_EQ(FloatToStrF(0.0, TFloatFormat::ffExponent, 15, 0, kEn), QStringLiteral("0.00000000000000E+0"));
}

TEST(FormatFloat, Patterns) {
  struct Case {
    // "0" forces a digit and "#" shows one only if needed, so "#" turns 0 into an empty text.
    // Semicolons part the forms for positive, negative and zero values. The negative form replaces
    // the sign, giving "(5)" for -5, whereas a single form puts the minus in front of everything,
    // even a quoted literal. An empty pattern falls back to the general form.
    const char* pattern;
    double value;
    const TFormatSettings* fs;
    const char* expected;
  } cases[] = {
      {"###0.##", 1024, &kEn, "1024"},
      {"###0.##", 1.5, &kEn, "1.5"},
      {"###0.##", 1.5, &kDe, "1,5"},
      {"0.00", 2.345, &kEn, "2.35"},
      {"0.00", -0.001, &kEn, "0.00"},
      {"#,##0.00", 1234567.891, &kEn, "1,234,567.89"},
      {"#,##0.00", 1234567.891, &kDe, "1.234.567,89"},
      {"000", 7, &kEn, "007"},
      {"#", 0, &kEn, ""},
      {"0.0E+00", 1234.5, &kEn, "1.2E+03"},
      {"0.0E-0", 0.00012, &kEn, "1.2E-4"},
      {"0;(0);zero", -5, &kEn, "(5)"},
      {"0;(0);zero", 0, &kEn, "zero"},
      {"'x'0", -5, &kEn, "-x5"},
      {"", 0.5, &kDe, "0,5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value, *c.fs), QString::fromUtf8(c.expected))
        << c.pattern << " " << c.value;
}

TEST(TryStrToFloat, UsesTheGivenDecimalSeparatorOnly) {
  double v = 0;
  EXPECT_TRUE(TryStrToFloat(QStringLiteral(" 1.5e3 "), v, kEn));
  EXPECT_EQ(v, 1500);
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("-1,5"), v, kDe));
  EXPECT_EQ(v, -1.5);
  // Thousands separators are not accepted, so "1,234.5" fails although its point is right. Too
  // large a number ("1e999") is an error, but one too small for a double reads as 0 below.
  for (const char* bad : {"1,5", "", " ", "1e", "e5", "1.2.3", "1,234.5", "1e999", "0x10"})
    EXPECT_FALSE(TryStrToFloat(QString::fromUtf8(bad), v, kEn)) << bad;
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("1e-999"), v, kEn));
  EXPECT_EQ(v, 0);
}

// Spaces of every kind around a number are trimmed (a text that starts and ends with a visible
// ASCII character is read as it stands); anything else at either end makes it no number.
TEST(TryStrToFloat, SpacesOfAnyKindAroundTheNumberAreTrimmed) {
  const struct {
    // The rows with U+0001 and U+007F show that control characters are not trimmed as spaces, and
    // the superscript two shows that a digit-like character does not count as a digit.
    const char16_t* text;
    bool ok;
    double value;
  } cases[] = {
      {u"2.5", true, 2.5},          {u" 2.5", true, 2.5},        {u"2.5 ", true, 2.5},
      {u"\t2.5\n", true, 2.5},      {u"\u00A02.5", true, 2.5},   {u"2.5\u00A0", true, 2.5},
      {u"\u30002.5\u2003", true, 2.5}, {u"\u0085-1.5e1", true, -15}, {u"\u00A0", false, 0},
      {u"2.5\u00E9", false, 0},     {u"\u00B22.5", false, 0},     {u"2.5\u007F", false, 0},
      {u"\u00012.5", false, 0},     {u"~2.5", false, 0},
  };
  for (const auto& c : cases) {
    double v = 42;
    EXPECT_EQ(TryStrToFloat(QStringView(c.text), v, u'.', false), c.ok) << QString::fromUtf16(c.text).toStdString();
    if (c.ok) { EXPECT_EQ(v, c.value) << QString::fromUtf16(c.text).toStdString(); }
  }
}

// Every text reads to the double from_chars gives for its digits, whether it is a short plain
// decimal or a long one, with or without sign and exponent.
TEST(TryStrToFloat, ReadsTheSameDoubleAsFromChars) {
  const struct {
    const char* text;  // read with "." as the separator
    // Written without a sign, because from_chars accepts no leading plus; the test puts the minus
    // back itself. Some rows lie beyond what a double holds exactly: 9007199254740993 is 2^53 + 1
    // and falls between two doubles, so both readers have to round it the same way.
    const char* plain;  // the same number for from_chars
  } cases[] = {
      {"0.1", "0.1"},
      {"0.3", "0.3"},
      {"0.5", "0.5"},
      {"1.1", "1.1"},
      {"12.50", "12.50"},
      {"-0", "0"},
      {"-0.0", "0"},
      {"+7.25", "7.25"},
      {"5.", "5."},
      {".5", ".5"},
      {"00.10", "00.10"},
      {"0.000000000000001", "0.000000000000001"},
      {"999999999999999", "999999999999999"},
      {"99999999999999.9", "99999999999999.9"},
      {"1.23456789012345", "1.23456789012345"},
      {"1.234567890123456", "1.234567890123456"},
      {"9007199254740993", "9007199254740993"},
      {"0.3000000000000000444", "0.3000000000000000444"},
      {"123456.7e2", "123456.7e2"},
      {"-2.675", "2.675"},
  };
  for (const auto& c : cases) {
    double expected = 0;
    const char* end = c.plain + std::strlen(c.plain);
    ASSERT_EQ(std::from_chars(c.plain, end, expected).ptr, end) << c.plain;
    // For "-0" this gives -0.0, which == would take as equal to 0.0. That is why the bytes are
    // compared below.
    if (c.text[0] == '-') expected = -expected;
    double v = 42;
    ASSERT_TRUE(TryStrToFloat(QString::fromLatin1(c.text), v, kEn)) << c.text;
    EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << c.text << " read " << v;  // the sign of zero too
  }
  double v = 0;
  // The last argument lets a comma stand for the point; with false the same text is refused.
  EXPECT_TRUE(TryStrToFloat(QStringView(u"1,25"), v, u'.', true));
  EXPECT_EQ(v, 1.25);
  EXPECT_FALSE(TryStrToFloat(QStringView(u"1,25"), v, u'.', false));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("."), v, kEn));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("-"), v, kEn));
}

// A number with an exponent or more than 15 digits takes the general reader; a separator other
// than "." (the German comma, or a comma read as a point) still reads as the decimal point there.
TEST(TryStrToFloat, TheGeneralReaderTakesAnySeparatorAsThePoint) {
  const struct {
    const char* text;
    const TFormatSettings* fs;  // nullptr: "." as the separator and a comma read as a point
    const char* plain;          // the same number for from_chars
  } cases[] = {
      {"1,5E3", &kDe, "1.5e3"},
      {"-2,5e-1", &kDe, "2.5e-1"},
      {"1,5e+2", &kDe, "1.5e+2"},
      {"0,3000000000000000444", &kDe, "0.3000000000000000444"},
      {" 12,5e1 ", &kDe, "12.5e1"},
      {"1,5e3", nullptr, "1.5e3"},
      {"123456789,0123456789", nullptr, "123456789.0123456789"},
      {"7.25E-2", nullptr, "7.25e-2"},
  };
  for (const auto& c : cases) {
    double expected = 0;
    const char* end = c.plain + std::strlen(c.plain);
    ASSERT_EQ(std::from_chars(c.plain, end, expected).ptr, end) << c.plain;
    if (QByteArray(c.text).trimmed().startsWith('-')) expected = -expected;
    double v = 42;
    const QString text = QString::fromLatin1(c.text);
    ASSERT_TRUE(c.fs ? TryStrToFloat(text, v, *c.fs) : TryStrToFloat(QStringView(text), v, u'.', true)) << c.text;
    EXPECT_EQ(v, expected) << c.text;
  }
  double v = 0;
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("1.5e3"), v, kDe)) << "the point is no separator under German settings";
}

TEST(Round, BankersRoundingAndRangeChecks) {
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(3.5), 4);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(RoundTo(1234.5678, -2), 1234.57);
  // The second argument is a power of ten, so 2 rounds to hundreds: 1250 is 12.5 hundreds and goes
  // to the even 12, 1350 is 13.5 and goes to 14.
  EXPECT_EQ(RoundTo(1250, 2), 1200);
  EXPECT_EQ(RoundTo(1350, 2), 1400);
  EXPECT_THROW(Round(std::nan("")), EInvalidOp);
  EXPECT_THROW(Round(1e300), EInvalidOp);
  EXPECT_THROW(RoundTo(1e300, -2), EQuarloError);
  // The tolerance grows with the values: a difference of 1 is nothing at 1e15, while 2e-12 already
  // counts against 0.
  EXPECT_TRUE(SameValue(1e15, 1e15 + 1));
  EXPECT_FALSE(SameValue(0, 2e-12));
}

TEST(Round, IntoA32BitIntegerOnlyWhatFits) {
  // The range applies to the rounded value: 2147483647.6 would become 2147483648, one too many.
  // The lowest result is written as -2147483647 - 1 because 2147483648 by itself does not fit an
  // int.
  const struct {
    double Value;
    bool Fits;
    qint32 Result;
  } cases[] = {{2.5, true, 2},           {-3.5, true, -4},           {2147483647.0, true, 2147483647},
               {-2147483648.0, true, -2147483647 - 1}, {2147483647.6, false, 7}, {-2147483649.0, false, 7},
               {1e308, false, 7},        {-1e308, false, 7},         {std::nan(""), false, 7},
               {HUGE_VAL, false, 7},     {-HUGE_VAL, false, 7}};
  for (const auto& c : cases) {
    // The 7 has to survive a failed call. The range must be checked before the conversion, since
    // turning a double that does not fit into an integer is undefined in C++.
    qint32 r = 7;
    EXPECT_EQ(TryRoundToInt32(c.Value, r), c.Fits) << c.Value;
    EXPECT_EQ(r, c.Result) << c.Value;
  }
}

TEST(DateCodec, EncodesDecodesAndRoundsMilliseconds) {
  int y, m, d, h, n, s, z;
  const TDateTime v = At(2024, 3, 1, 8, 4, 5, 6);
  ASSERT_TRUE(DecodeDateTime(v, y, m, d, h, n, s, z));
  EXPECT_EQ(QList<int>({y, m, d, h, n, s, z}), QList<int>({2024, 3, 1, 8, 4, 5, 6}));
  // Just below midnight rounds into the next day.
  ASSERT_TRUE(DecodeDateTime(At(2024, 12, 31) + 0.99999999999, y, m, d, h, n, s, z));
  // The 1e-11 of a day missing to midnight is under a microsecond, so the time rounds up to 24:00.
  // The carry has to run through day, month and year, from 31 December 2024 to 1 January 2025.
  EXPECT_EQ(QList<int>({y, m, d, h, n}), QList<int>({2025, 1, 1, 0, 0}));
  // Before the epoch the fraction is still a positive time of day.
  ASSERT_TRUE(DecodeDateTime(-1.25, y, m, d, h, n, s, z));
  // Day 0 is 30 December 1899. In -1.25 the whole part steps one day back and the quarter counts
  // forward from that midnight, giving 06:00.
  EXPECT_EQ(QList<int>({y, m, d, h}), QList<int>({1899, 12, 29, 6}));
  EXPECT_EQ(At(1899, 12, 29, 6), -1.25);
  for (double bad : {std::nan(""), HUGE_VAL, 1e7, -1e7})
    EXPECT_FALSE(DecodeDateTime(bad, y, m, d, h, n, s, z)) << bad;
  TDateTime out = 0;
  EXPECT_FALSE(TryEncodeDate(2024, 2, 30, out));
  EXPECT_TRUE(TryEncodeDate(2024, 2, 29, out));
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, out));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, out));
  EXPECT_EQ(DayOfWeek(At(2024, 12, 31)), 3);  // Tuesday
}

TEST(FormatDateTime, Tokens) {
  const TDateTime v = At(2024, 3, 1, 14, 4, 5, 6);
  struct Case {
    // The number of repeated letters picks the form. A "/" becomes the date separator of the
    // settings, so "d/m/yy" gives dots in German, while a "." is copied as it is. An am/pm mark
    // turns 14 into 2 and is written in the case the format uses.
    const char* format;
    const TFormatSettings* fs;
    const char* expected;
  } cases[] = {
      {"dd.mm.yyyy hh:nn:ss:zzz", &kEn, "01.03.2024 14:04:05:006"},
      {"d/m/yy", &kEn, "1/3/24"},
      {"d/m/yy", &kDe, "1.3.24"},
      {"hh:mm", &kEn, "14:04"},  // m right after an hour is the minute
      {"h:nn am/pm", &kEn, "2:04 pm"},
      {"h:nn AMPM", &kEn, "2:04 PM"},
      {"ddd mmm", &kEn, "Fri Mar"},
      {"dddd, mmmm", &kDe, "Freitag, März"},
      {"ddddd", &kDe, "01.03.2024"},
      {"'day' d", &kEn, "day 1"},
      {"c", &kDe, "01.03.2024 14:04:05"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), v, *c.fs), QString::fromUtf8(c.expected))
        << c.format;
  EXPECT_EQ(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), -1.25, kEn),
            QStringLiteral("29.12.1899 06:00"));
  EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy"), std::nan(""), kEn), QString());
}

TEST(DateReaders, OrderSeparatorsAndCenturyWindow) {
  // Fixes today at 15 June 2025, since the short dates below take their year or century from the
  // clock.
  SetNowClock([] { return At(2025, 6, 15, 12); });
  TDateTime v = 0;
  EXPECT_TRUE(TryStrToDate(QStringLiteral("31.12.2024"), v, kDe));
  EXPECT_EQ(v, At(2024, 12, 31));
  EXPECT_TRUE(TryStrToDate(QStringLiteral("12/31/2024"), v, kEn));
  EXPECT_EQ(v, At(2024, 12, 31));
  EXPECT_TRUE(TryStrToDate(QStringLiteral("1.2.20"), v, kDe));
  EXPECT_EQ(v, At(2020, 2, 1));
  EXPECT_TRUE(TryStrToDate(QStringLiteral("1.2.80"), v, kDe));
  EXPECT_EQ(v, At(1980, 2, 1));
  // Day and month without a year take the current one, 2025. Reading either spelling, with or
  // without the last dot, is enough here.
  EXPECT_TRUE(TryStrToDate(QStringLiteral("24.12."), v, kDe) || TryStrToDate(QStringLiteral("24.12"), v, kDe));
  EXPECT_EQ(v, At(2025, 12, 24));
  for (const char* bad : {"31.02.2024", "12/31/2024", "", "1.2.3.4", "a.b.c"})
    EXPECT_FALSE(TryStrToDate(QString::fromUtf8(bad), v, kDe)) << bad;
  EXPECT_THROW(StrToDate(QStringLiteral("31.02.2024"), kDe), EConvertError);

  // The window's boundary: with window 50 and today in 2025, two-digit years from 75 are
  // 19xx and those below 75 are 20xx; with window 0 every two-digit year is this century.
  struct Window {
    // The window starts at today's year less the window size. For 2049 and 50 that is 1999, so
    // "99" means 1999 and "98" already 2098.
    int today;
    quint16 window;
    const char* text;
    int year;
  } windows[] = {
      {2025, 50, "1.2.74", 2074}, {2025, 50, "1.2.75", 1975}, {2025, 50, "1.2.00", 2000},
      {2025, 50, "1.2.99", 1999}, {2049, 50, "1.2.98", 2098}, {2049, 50, "1.2.99", 1999},
      {2025, 0, "1.2.99", 2099},  {2025, 0, "1.2.24", 2024},
  };
  for (const Window& w : windows) {
    // The year is copied into the lambda, because the clock keeps being called after this
    // statement.
    SetNowClock([today = w.today] { return At(today, 6, 15, 12); });
    TFormatSettings fs = kDe;
    fs.TwoDigitYearCenturyWindow = w.window;
    EXPECT_TRUE(TryStrToDate(QString::fromLatin1(w.text), v, fs)) << w.text;
    EXPECT_EQ(v, At(w.year, 2, 1)) << w.text << " in " << w.today << " window " << w.window;
  }
  SetNowClock([] { return At(2025, 6, 15, 12); });

  EXPECT_TRUE(TryStrToTime(QStringLiteral("2:05 PM"), v, kEn));
  EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn"), v, kEn), QStringLiteral("14:05"));
  // The fraction of a second follows the decimal separator of the settings, so ",5" is 500
  // milliseconds.
  EXPECT_TRUE(TryStrToTime(QStringLiteral("23:59:59,5"), v, kDe));
  EXPECT_EQ(FormatDateTime(QStringLiteral("zzz"), v, kDe), QStringLiteral("500"));
  // An hour of 24 is refused, and so is 13 together with PM, although 13:00 alone would be a time
  // of day.
  for (const char* bad : {"24:00", "12:60", "13:00 PM", "", "ab"})
    EXPECT_FALSE(TryStrToTime(QString::fromUtf8(bad), v, kEn)) << bad;
}
