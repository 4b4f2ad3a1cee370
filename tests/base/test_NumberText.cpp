#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/NumberText.h"
#include "base/SysErrors.h"
#include "support/TestSupport.h"

namespace {
// Each test runs once under English and once under German process-wide settings.
class NumberTextTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    SetFormatSettings(GetParam() ? TFormatSettings::German() : TFormatSettings::English());
  }
  QString Local(const char* dotText) const {
    return QString::fromUtf8(dotText).replace(u'.', FormatSettings().DecimalSeparator);
  }
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Locales, NumberTextTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "German" : "English"; });

TEST_P(NumberTextTest, DotWritersIgnoreTheLocaleAndLeaveItUnchanged) {
  const QChar before = FormatSettings().DecimalSeparator;
  EXPECT_EQ(FloatToStrGeneralDot(1.0 / 3), QStringLiteral("0.333333333333"));
  EXPECT_EQ(FloatToStrGeneralDot(1e-7), QStringLiteral("0.0000001"));
  EXPECT_EQ(FloatToStrGeneralDot(1234.5), QStringLiteral("1234.5"));
  EXPECT_EQ(FloatToStrDot(1e-7), QStringLiteral("1E-7"));
  EXPECT_EQ(FloatToStrExponentDot(0), QStringLiteral("0.0E+0"));
  EXPECT_EQ(FloatToStrExponentDot(1234.5), QStringLiteral("1.2345E+3"));
  EXPECT_EQ(FloatToStrExponentDot(1000), QStringLiteral("1.0E+3"));
  EXPECT_EQ(FloatToStrExponentDot(-0.00025), QStringLiteral("-2.5E-4"));
  EXPECT_EQ(FloatToStrFixedDot(2.345, 2), QStringLiteral("2.35"));
  EXPECT_EQ(FloatToStrFixedDot(-2.345, 2), QStringLiteral("-2.35"));
  EXPECT_EQ(FloatToStrFixed(2.5, 0), QStringLiteral("3"));
  // From 1e15 on every digit of the double, never the exponent form.
  EXPECT_EQ(FloatToStrFixedDotAllDigits(2.345, 2), QStringLiteral("2.35"));
  EXPECT_EQ(FloatToStrFixedDotAllDigits(-1234567.123456, 5), QStringLiteral("-1234567.12346"));
  EXPECT_EQ(FloatToStrFixedDotAllDigits(1e16, 5), QStringLiteral("10000000000000000.00000"));
  EXPECT_EQ(FloatToStrFixedDotAllDigits(-1e15 - 0.25, 2), QStringLiteral("-1000000000000000.25"));
  const QString huge = FloatToStrFixedDotAllDigits(1e305, 5);
  EXPECT_TRUE(huge.endsWith(QStringLiteral(".00000")) && !huge.contains(u'E')) << huge.toStdString();
  EXPECT_EQ(TextToFloatOrNaN(huge), 1e305);
  EXPECT_EQ(FloatToStrFixedDotAllDigits(std::numeric_limits<double>::infinity(), 5), FloatToStrFixedDot(std::numeric_limits<double>::infinity(), 5));
  EXPECT_EQ(FloatToStrGeneral(0.5), Local("0.5"));
  EXPECT_EQ(FloatToStrGrouped(1234.5, 2), GetParam() ? QStringLiteral("1.234,50") : QStringLiteral("1,234.50"));
  EXPECT_EQ(FormatSettings().DecimalSeparator, before);
}

TEST_P(NumberTextTest, ExpandExponentAndTrimDecimalZeros) {
  EXPECT_EQ(ExpandExponent(QStringLiteral("1.5E-7")), QStringLiteral("0.00000015"));
  EXPECT_EQ(ExpandExponent(QStringLiteral("1E-7")), QStringLiteral("0.0000001"));
  EXPECT_EQ(ExpandExponent(QStringLiteral("-2.5e3")), QStringLiteral("-2500"));
  EXPECT_EQ(ExpandExponent(QStringLiteral("12.5")), QStringLiteral("12.5"));
  EXPECT_EQ(ExpandExponent(QStringLiteral("abcE")), QStringLiteral("abcE"));
  EXPECT_EQ(ExpandExponentLocal(QStringLiteral("1.5E-1")), Local("0.15"));
  struct Case {
    const char* in;
    QChar dec;
    const char* out;
  } cases[] = {
      {"2.500", u' ', "2.5"},  {"2.000", u' ', "2"},   {"1.2300E+5", u' ', "1.23E+5"},
      {"1.2.3", u' ', "1.2.3"}, {"2,50", u' ', "2,5"}, {"2.50", u',', "2.50"},
      {"250", u' ', "250"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrimDecimalZeros(QString::fromUtf8(c.in), c.dec), QString::fromUtf8(c.out)) << c.in;
}

TEST_P(NumberTextTest, Readers) {
  EXPECT_EQ(TextToFloatOrNaN(QStringLiteral("1,5")), 1.5);
  EXPECT_EQ(TextToFloatOrNaN(QStringLiteral(" 1.5 ")), 1.5);
  for (const char* bad : {"1,234.5", "", "   ", "abc", "1.5x", "1,5,0", "1e2,5", "1,,5", ",", "1,5 e2"})
    EXPECT_TRUE(std::isnan(TextToFloatOrNaN(QString::fromUtf8(bad)))) << bad;
  // A comma reads as the point wherever the point is read.
  const struct {
    const char* text;
    double value;
  } commas[] = {{"1,5e2", 150}, {"-2,25", -2.25}, {"\t0,75\n", 0.75}, {",5", 0.5}, {"3,", 3}, {"+1,5E-1", 0.15}};
  for (const auto& c : commas) EXPECT_EQ(TextToFloatOrNaN(QString::fromUtf8(c.text)), c.value) << c.text;
  EXPECT_EQ(IsFloatText(Local("2.5")), true);
  EXPECT_EQ(IsFloatText(GetParam() ? QStringLiteral("2.5") : QStringLiteral("2,5")), false);
  EXPECT_EQ(StrToFloatStrict(QStringLiteral("2.5")), 2.5);
  try {
    StrToFloatStrict(QStringLiteral("2,5"));
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'2,5' is not a valid floating point value"));
  }
  EXPECT_THROW(StrToFloatStrict(QString()), EQuarloError);

  struct IntCase {
    const char* text;
    bool valid;
    qint32 value;
  } ints[] = {
      {"  42", true, 42},     {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0},
      {"$FF", true, 255},     {"0x10", true, 16},               {"x1f", true, 31},
      {"$FFFFFFFF", true, -1}, {"12 ", false, 0},               {"", false, 0},
      {"-", false, 0},        {"$", false, 0},                  {"1.0", false, 0},
  };
  for (const IntCase& c : ints) {
    EXPECT_EQ(IsIntegerText(QString::fromUtf8(c.text)), c.valid) << c.text;
    EXPECT_EQ(StrToIntOrZero(QString::fromUtf8(c.text)), c.value) << c.text;
  }
  // Lower-case digits read as hexadecimal; a text that is no hexadecimal number gives 0.
  EXPECT_EQ(HexTextToInt(QStringLiteral("$FF")), 255);
  EXPECT_EQ(HexTextToInt(QStringLiteral("ff")), 255);
  EXPECT_EQ(HexTextToInt(QStringLiteral("$")), 0);
  EXPECT_EQ(HexTextToInt(QStringLiteral("fg")), 0);
  EXPECT_EQ(HexTextToInt(QStringLiteral("FFFFFFFF")), -1);

  qint32 n = 0;
  QString rest;
  EXPECT_TRUE(SplitLeadingInt(QStringLiteral("12ab"), n, rest));
  EXPECT_EQ(n, 12);
  EXPECT_EQ(rest, QStringLiteral("ab"));
  EXPECT_FALSE(SplitLeadingInt(QStringLiteral("ab"), n, rest));
  EXPECT_FALSE(SplitLeadingInt(QStringLiteral("99999999999"), n, rest));
  EXPECT_EQ(DecimalPlacesOfText(QStringLiteral("1.500")), 1);
  int iw = 0, dw = 0;
  NumberTextWidths(QStringLiteral("123.45"), iw, dw);
  EXPECT_EQ(iw * 10 + dw, 32);

  double from = 0, to = 0;
  bool hasFrom = false, hasTo = false;
  EXPECT_TRUE(ParseNumberRange(QStringLiteral("5-"), from, to, hasFrom, hasTo));
  EXPECT_TRUE(hasFrom && !hasTo && from == 5);
  EXPECT_FALSE(ParseNumberRange(QStringLiteral("x-5"), from, to, hasFrom, hasTo));
}

TEST_P(NumberTextTest, SplitNumberTokens) {
  TNumberTokens tokens;
  EXPECT_EQ(SplitNumberTokens(QStringLiteral("1.5 2.5;3"), u'.', tokens, false), 3);
  EXPECT_EQ(tokens[0], QStringLiteral("1.5"));
  EXPECT_EQ(tokens[1], QStringLiteral("2.5"));
  EXPECT_EQ(tokens[2], QStringLiteral("3"));
  EXPECT_EQ(SplitNumberTokens(QStringLiteral("1.5D+03 2E-4"), u'.', tokens, false), 2);
  EXPECT_EQ(tokens[0], QStringLiteral("1.5D+03"));
  EXPECT_EQ(SplitNumberTokens(QStringLiteral("x 1 2"), u'.', tokens, false), 0);
  QString many;
  for (int i = 0; i < 200; ++i) many += QStringLiteral("1 ");
  EXPECT_EQ(SplitNumberTokens(many, u'.', tokens, false), 160);
  const QChar sep = FormatSettings().ListSeparator;
  EXPECT_EQ(SplitNumberTokens(QStringLiteral(" 1 ") + sep + sep + QStringLiteral("2"), u'.', tokens, true), 3);
  EXPECT_EQ(tokens[0], QStringLiteral("1"));
  EXPECT_EQ(tokens[1], QString());
}

TEST_P(NumberTextTest, Comparisons) {
  EXPECT_TRUE(SameNumberText(QStringLiteral("1,5"), QStringLiteral("1.50")));
  EXPECT_TRUE(SameNumberText(QStringLiteral("a"), QStringLiteral("b")));
  EXPECT_FALSE(SameNumberText(QStringLiteral("1"), QStringLiteral("b")));
  EXPECT_TRUE(NumberTextEquals(QStringLiteral("2.0"), 2));
  EXPECT_TRUE(SameNumberTextOrEmpty(QString(), QString()));
  EXPECT_FALSE(SameNumberTextOrEmpty(QStringLiteral("1"), QString()));
  EXPECT_FALSE(SameNumberTextOrEmpty(QStringLiteral("1,0"), QStringLiteral("1")));
  EXPECT_TRUE(SameNumberTextOrEmpty(QStringLiteral("1.0"), QStringLiteral("1")));
  EXPECT_TRUE(IsNoValueMarkerNumber(QStringLiteral("-99")));
  EXPECT_TRUE(IsNoValueMarkerNumber(QStringLiteral("-99.0")));
  EXPECT_FALSE(IsNoValueMarkerNumber(QStringLiteral("-99.5")));
  EXPECT_TRUE(CompareNumberTexts(QStringLiteral("2"), QStringLiteral("1,5"), QStringLiteral(">=")));
  EXPECT_FALSE(CompareNumberTexts(QStringLiteral("2"), QStringLiteral("x"), QStringLiteral("<>")));
  EXPECT_FALSE(CompareNumberTexts(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("!")));
  EXPECT_TRUE(MatchesComparisonText(QStringLiteral("DEPTH >= 2.5"), QStringLiteral("depth"), 2.5));
  EXPECT_FALSE(MatchesComparisonText(QStringLiteral("DEPTH >= 2.5"), QStringLiteral("depth"), 2.4));
  EXPECT_TRUE(MatchesComparisonText(QStringLiteral("DEPTH<3"), QStringLiteral("DEPTH"), 2));
  EXPECT_FALSE(MatchesComparisonText(QStringLiteral("WIDTH < 3"), QStringLiteral("DEPTH"), 2));
  EXPECT_FALSE(MatchesComparisonText(QStringLiteral("DEPTH ~ 3"), QStringLiteral("DEPTH"), 3));
}

TEST_P(NumberTextTest, NumberFormatTexts) {
  struct Case {
    const char* text;
    const char* format;
    double reference;
    const char* expected;  // "." stands for the locale separator
  } cases[] = {
      {"12.345", "1.1", 0, "12.3"},
      {"12.345", "cutdec", 0, "12.345"},
      {"12.5", "+", 0, "+12.50"},
      {"12.5", "*100", 0, "1250.00"},
      {"5", "a", 12, "7.00"},
      {"-3.25", "p1.1", 0, "3.3"},
      {"<0.5", "", 0, "<0.50"},
      {"2.500", "d", 0, "2.500"},
      {"1234.5", "e", 0, "1.2345E+3"},
      {"1.5E3", "", 0, "1.5E+3"},
      {"12.345", "sig3", 0, "12.3"},
      {"123456", "sig3", 0, "1.23E5"},
      {"abc", "1.1", 0, "abc"},
      {"", "1.1", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumberByFormat(QString::fromUtf8(c.text), QString::fromUtf8(c.format), c.reference),
              Local(c.expected))
        << c.text << " " << c.format;
  EXPECT_EQ(FormatNumberByFormat(QStringLiteral("12.5"), QStringLiteral("DS,"), 0), QStringLiteral("12,50"));
  EXPECT_EQ(FormatNumberByFormat(QStringLiteral("12.5"), QStringLiteral("DS;"), 0), QStringLiteral("12;50"));
  EXPECT_EQ(FormatNumberText(QStringLiteral("12.5"), 2, nfoDegrees, 0, 1, QChar(), 0),
            QString::fromUtf8("12°30'") + Local("0.00") + u'"');
  EXPECT_EQ(FormatNumberText(QStringLiteral("-12.5"), 0, nfoDegrees | nfoAbsolute, 0, 1, QChar(), 0),
            QString::fromUtf8("12°30'0\""));
  EXPECT_EQ(FormatNumberText(QStringLiteral("--"), 0, nfoDegrees, 0, 1, QChar(), 0),
            QStringLiteral("GRD Convert Error"));
  EXPECT_EQ(FormatNumberIfFormat(QStringLiteral("1.23456"), QString(), 0), QStringLiteral("1.23456"));

  int width = 9, decimals = 9;
  NumberFormatOptions options = 0;
  double factor = 1;
  QChar decimalChar = u'x';
  int significant = 0;
  ParseNumberFormat(QStringLiteral("CutDec GRD DS, a p + d e SIG20 3.2*0.5"), width, decimals, options,
                    factor, decimalChar, significant);
  EXPECT_EQ(options, 255);
  EXPECT_EQ(decimalChar, u',');
  EXPECT_EQ(significant, 15);
  EXPECT_EQ(factor, 0.5);
  EXPECT_EQ(width * 10 + decimals, 32);
  ParseNumberFormatDefaults(QStringLiteral("sig1"), width, decimals, options, factor);
  EXPECT_EQ(options, nfoSignificant);
  EXPECT_EQ(width + decimals, 0);
}

TEST_P(NumberTextTest, SmallWriters) {
  EXPECT_EQ(IntToStrZeroPad(7, 3), QStringLiteral("007"));
  EXPECT_EQ(IntToStrZeroPad(12345, 3), QStringLiteral("12345"));
  EXPECT_EQ(IntToStrZeroPad(-7, 4), QStringLiteral("-007"));
  EXPECT_EQ(AppendPositiveInt(QStringLiteral("Layer"), 0), QStringLiteral("Layer"));
  EXPECT_EQ(AppendPositiveInt(QStringLiteral("Layer"), 2), QStringLiteral("Layer2"));
  EXPECT_EQ(BoolTo01(true), QStringLiteral("1"));
  EXPECT_EQ(ColorToHtmlColor(0x00332211), QStringLiteral("#112233"));
  EXPECT_EQ(DecimalSeparatorToDot(Local("1.5")), QStringLiteral("1.5"));
}
