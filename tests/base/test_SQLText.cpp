#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.SQLText.h"
#include "support/TestSupport.h"

namespace {
class SQLTextTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    SetFormatSettings(GetParam() ? TFormatSettings::German() : TFormatSettings::English());
  }
  void TearDown() override { SetFormatSettings(TFormatSettings::English()); }
};

QStringList Lines(const TStringList& l) { return l.ToStringList(); }
}  // namespace

INSTANTIATE_TEST_SUITE_P(Locales, SQLTextTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "German" : "English"; });

TEST_P(SQLTextTest, FieldValueLiteralsForGoodInput) {
  struct Case {
    const char* value;
    TQuarloFieldType type;
    bool emptyAsEmpty;
    const char* literal;
  } cases[] = {
      {"1,5", quardft_Double, false, "1.5"},
      {"-3", quardft_Int, false, "-3"},
      {"", quardft_Double, false, "0"},
      {"", quardft_Int, true, ""},
      {"O'Brien", quardft_Text, false, "'O''Brien'"},
      {"", quardft_Memo, false, "''"},
      {"31.12.2024", quardft_Date, false, "'20241231'"},
      {"31.12.2024 23:05:09:007", quardft_TimeStamp, false, "'20241231230509'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldValueToSqlLiteral(QString::fromUtf8(c.value), c.type, c.emptyAsEmpty),
              QString::fromUtf8(c.literal))
        << c.value;
}

TEST(SQLText, GreaterThanBoundBecomesAValueJustAbove) {
  SetFormatSettings(TFormatSettings::English());
  EXPECT_EQ(FieldValueToSqlLiteral(">5", quardft_Double, false), QStringLiteral("5.0000000001"));
  EXPECT_EQ(FieldValueToSqlLiteral(">>2,5", quardft_Double, false), QStringLiteral("2.5000000001"));
}

// A numeric field never lets text through as part of the statement, and text literals stay
// closed whatever the server does with backslashes.
TEST_P(SQLTextTest, UnsafeValuesStayInsideLiterals) {
  EXPECT_EQ(FieldValueToSqlLiteral("1 OR 1=1", quardft_Int, false), QStringLiteral("'1 OR 1=1'"));
  EXPECT_EQ(FieldValueToSqlLiteral("0; DROP TABLE X", quardft_Double, true),
            QStringLiteral("'0; DROP TABLE X'"));
  EXPECT_EQ(FieldValueToSqlLiteral(">x' OR '1'='1", quardft_Double, false),
            QStringLiteral("'x'' OR ''1''=''1'"));
  EXPECT_EQ(FieldValueToSqlLiteral("0x1F", quardft_Int, false), QStringLiteral("'0x1F'"));
  EXPECT_EQ(FieldValueToSqlLiteral("1e5", quardft_Double, false), QStringLiteral("1e5"));

  const QString trap = QStringLiteral("a\\' OR 1=1 --");
  EXPECT_EQ(FieldValueToSqlLiteral(trap, quardft_Text, false), QStringLiteral("'a\\'' OR 1=1 --'"));
  EXPECT_EQ(FieldValueToSqlLiteral(trap, quardft_Text, false, sbeEscape),
            QStringLiteral("'a\\\\'' OR 1=1 --'"));
  // An impossible date neither raises nor escapes its literal.
  EXPECT_EQ(FieldValueToSqlLiteral("31.02.2024'", quardft_TimeStamp, false).front(), u'\'');
}

TEST(SQLText, SelectorParameters) {
  EXPECT_EQ(SelectorParamTypeOfText("a=%stringparam and b=%NUMERICPARAM"), sptNumeric);
  EXPECT_EQ(SelectorParamTypeOfText("d=%DateParam"), sptDate);
  EXPECT_EQ(SelectorParamTypeOfText("no placeholder"), sptNone);

  EXPECT_EQ(ReplaceSelectorParam("N=%StringParam OR M=%STRINGPARAM", sptString, "O'B"),
            QStringLiteral("N='O''B' OR M='O''B'"));
  EXPECT_EQ(ReplaceSelectorParam("D>%NUMERICPARAM", sptNumeric, "2.5"), QStringLiteral("D>2.5"));
  EXPECT_EQ(ReplaceSelectorParam("D=%DATEPARAM", sptDate, "20241231"),
            QStringLiteral("D='20241231'"));
  EXPECT_EQ(ReplaceSelectorParam("D=%DATEPARAM", sptNone, "x"), QStringLiteral("D=%DATEPARAM"));
  for (const char* bad : {"", "1 OR 1=1", "5;", "abc"}) {
    try {
      ReplaceSelectorParam("D>%NUMERICPARAM", sptNumeric, bad);
      ADD_FAILURE() << bad;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 7038);
    }
  }
}

TEST(SQLText, JoinAndToleranceWindow) {
  EXPECT_EQ(SqlInnerJoinOnLocation(" A ", "B"),
            QStringLiteral("A INNER JOIN B ON (A.LOCID = B.LOCID) AND (A.PRJ_ID = B.PRJ_ID)"));
  EXPECT_EQ(SqlToleranceRangeCondition("X", "Y", 10, 20.5, 0.5),
            QStringLiteral("(X>=9.5) AND (X<=10.5) AND (Y>=20) AND (Y<=21)"));
}

TEST(SQLText, PatternsFunctionCallsAndPoints) {
  TStringList upper(QStringList{"C%"}), lower(QStringList{"c%"}), single(QStringList{"B_"});
  EXPECT_TRUE(TextMatchesAnyPattern("B1, C2", upper));
  EXPECT_FALSE(TextMatchesAnyPattern("B1, C2", lower));
  EXPECT_TRUE(TextMatchesAnyPattern(" ,B1", single));
  EXPECT_FALSE(TextMatchesAnyPattern("B12", single));

  QString name, args;
  EXPECT_TRUE(ParseFunctionCall("max(DEPTH)", name, args));
  EXPECT_EQ(name, QStringLiteral("MAX"));
  EXPECT_EQ(args, QStringLiteral("DEPTH"));
  EXPECT_FALSE(ParseFunctionCall("MAX (DEPTH)", name, args));
  EXPECT_EQ(name, QStringLiteral("MAX "));
  EXPECT_TRUE(ParseFunctionCall("variancecoeff", name, args));
  EXPECT_TRUE(args.isEmpty());
  EXPECT_TRUE(ParseFunctionCall("Percentil( d, 90 ", name, args));
  EXPECT_EQ(args, QStringLiteral("D, 90"));
  EXPECT_FALSE(ParseFunctionCall("", name, args));

  EXPECT_EQ(PointToWktText({3512345.5f, 5812345.5f}), QStringLiteral("POINT(3512345.5 5812345.5)"));
  EXPECT_EQ(PointToWktText({0, 5}), QString());
}

TEST(SQLText, FieldNamesOfThirtyCharacters) {
  const QString long40 = QString(37, u'A') + QStringLiteral("_12");
  EXPECT_EQ(MakeFieldName30(long40), QString(27, u'A') + QStringLiteral("_12"));
  EXPECT_EQ(MakeFieldName30(QString::fromUtf8("Straße-Nr")), QString::fromUtf8("Straße_Nr"));
  EXPECT_EQ(MakeFieldName30(QString(35, u'B')), QString(30, u'B'));
  EXPECT_EQ(MakeFieldName30(QString(35, u'B') + QStringLiteral("_x")).size(), 30);
  // A suffix too long to keep: the first 30 characters.
  const QString longSuffix = QStringLiteral("A_") + QString(31, u'7');
  EXPECT_EQ(MakeFieldName30(longSuffix), longSuffix.left(30));
  EXPECT_EQ(MakeFieldName30(QString()), QString());
}

TEST(SQLText, InTreeMarkers) {
  TStringList l;
  ExpandInTreeMacro("A, INTREE(B,C), D", l);
  EXPECT_EQ(Lines(l), (QStringList{"INTREEB", "INTREEC", "A", "D"}));
  l.Clear();
  // Own case kept; the upper-cased "ß" (two letters) does not shift the cut.
  ExpandInTreeMacro(QString::fromUtf8("ßß intree( x ,Y ), z, inTree(w"), l);
  EXPECT_EQ(Lines(l), (QStringList{"INTREEx", "INTREEY", QString::fromUtf8("ßß"), "z",
                                   "inTree(w"}));
}

TEST(SQLText, ValueListReaders) {
  EXPECT_EQ(IndexOfCharAfterBlanks("ab  (x", 2, u'('), 4);
  EXPECT_EQ(IndexOfCharAfterBlanks("ab  x(", 2, u'('), -1);
  EXPECT_EQ(IndexOfCharAfterBlanks("ab", 5, u'a'), -1);
  EXPECT_EQ(IndexOfCharAfterBlanks("ab", -1, u'a'), -1);

  QString v;
  int end = 0;
  EXPECT_TRUE(ReadQuotedAt("X = 'a,b' AND", 1, 2, v, end));
  EXPECT_EQ(v, QStringLiteral("a,b"));
  EXPECT_EQ(end, 8);
  EXPECT_FALSE(ReadQuotedAt("X = 'open", 0, 3, v, end));
  EXPECT_EQ(end, -1);

  TStringList l;
  EXPECT_TRUE(ParseValueListAt("IN ('a','b')", 0, 2, l, end));
  EXPECT_EQ(Lines(l), (QStringList{"a", "b"}));
  EXPECT_EQ(end, 11);
  l.Clear();
  EXPECT_TRUE(ParseValueListAt("IN 'a, b,,c'", 0, 2, l, end));
  EXPECT_EQ(Lines(l), (QStringList{"a", "b", "c"}));
  l.Clear();
  EXPECT_FALSE(ParseValueListAt("IN ('a','b'", 0, 2, l, end));
  EXPECT_EQ(end, -1);
  EXPECT_FALSE(ParseValueListAt("IN x", 0, 2, l, end));
  EXPECT_FALSE(ParseValueListAt("IN", INT_MAX, INT_MAX, l, end));
  EXPECT_EQ(l.Count(), 0);

  SplitQuotedValues("'one, two'", l);
  SplitQuotedValues("'a', b, 'c'", l);
  EXPECT_EQ(Lines(l), (QStringList{"one, two", "a", "", "c"}));

  QString quoted, rest;
  SplitQuotedParts("NAME IN 'a','b'", quoted, rest);
  EXPECT_EQ(quoted, QStringLiteral("a,b"));
  EXPECT_EQ(rest, QStringLiteral("NAME IN "));
  SplitQuotedParts("X='a';Y='open", quoted, rest);
  EXPECT_EQ(quoted, QStringLiteral("a"));
  EXPECT_EQ(rest, QStringLiteral("X=Y='open"));
}
