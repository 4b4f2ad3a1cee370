#include <gtest/gtest.h>

#include <cmath>

#include "base/SysFormat.h"
#include "support/TestSupport.h"

TEST(Format, Placeholders) {
  const TFormatSettings en = TFormatSettings::English();
  const TFormatSettings de = TFormatSettings::German();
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

TEST(Format, MismatchRaises) {
  EXPECT_THROW(Format(QStringLiteral("%d"), {QStringLiteral("x")}), EFormatError);
  EXPECT_THROW(Format(QStringLiteral("%d %d"), {1}), EFormatError);
  EXPECT_THROW(Format(QStringLiteral("%"), {}), EFormatError);
  EXPECT_THROW(Format(QStringLiteral("%q"), {1}), EFormatError);
}

TEST(FloatToStr, GeneralForm) {
  const TFormatSettings en = TFormatSettings::English();
  EXPECT_EQ(FloatToStr(1.0 / 3, en), QStringLiteral("0.333333333333333"));
  EXPECT_EQ(FloatToStr(1234.5, en), QStringLiteral("1234.5"));
  EXPECT_EQ(FloatToStr(1e20, en), QStringLiteral("1E20"));
  EXPECT_EQ(FloatToStr(-0.0001, en), QStringLiteral("-0.0001"));
  EXPECT_EQ(FloatToStr(0.0, en), QStringLiteral("0"));
  EXPECT_EQ(FloatToStr(std::nan(""), en), QStringLiteral("NAN"));
}
