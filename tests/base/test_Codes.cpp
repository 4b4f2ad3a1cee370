#include <gtest/gtest.h>

#include <QRegularExpression>

#include "base/Clock.h"
#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "support/TestSupport.h"

TEST(Codes, GuidTexts) {
  const QString g = NewGuidText();
  EXPECT_TRUE(IsGuidText(g));
  EXPECT_EQ(g, g.toUpper());
  EXPECT_TRUE(IsGuidText(g.mid(1, 36).toLower()));
  EXPECT_FALSE(IsGuidText(g.left(37)));
  EXPECT_FALSE(IsGuidText(QString(g).replace(1, 1, u'G')));
  EXPECT_NE(NewGuidText(), g);
}

TEST(Codes, CodeDigitsAndTimeStamps) {
  struct Case {
    qint64 value;
    const char* code;
  } cases[] = {{0, ""}, {-5, ""}, {1, "1"}, {34, "Y"}, {35, "01"}, {36, "11"}};
  for (const Case& c : cases) EXPECT_EQ(IntToCodeText(c.value), QString::fromUtf8(c.code)) << c.value;
  TDateTime t = 0;
  SetNowClock([&t] { return t; });
  t = 36526 + 35.0 / 86400000;  // 01.01.2000 plus 35 ms
  EXPECT_EQ(NewTimeStampCode(), QStringLiteral("0100000000"));
  QString last = NewTimeStampCode();
  int calls = 0;
  SetNowClock([&] { return 36526 + (++calls / 3) / 86400000.0 + 35.0 / 86400000; });
  const QString next = NewUniqueTimeStampCode(last);
  EXPECT_NE(next, QStringLiteral("0100000000"));
  EXPECT_EQ(last, next);
}

TEST(Codes, Identifiers) {
  EXPECT_EQ(PrefixedNumberOf(QStringLiteral("ABCDEF0012")), 12);
  for (const char* bad : {"ABCDEF0000", "ABCDEFxxxx", "ABC", "ABCDEF"})
    EXPECT_EQ(PrefixedNumberOf(QString::fromUtf8(bad)), -1) << bad;
  // Identifiers of projects stored with shorter ids begin with them, once the ids are noted (as
  // a project list notes them): a whole one (ten characters more) has it, and so has a shorter
  // one unless its first six characters are a noted id of six ("ABCDEF0012000", an empty
  // record code, beside "ABCDE"). Every other begins with six, an object type's shorter or
  // empty record code among them, and so do all of them while no short id is noted.
  const char* const shortIDs[] = {"AB12", "A", "ABCDE"};
  for (const char* id : shortIDs) {
    SCOPED_TRACE(id);
    const QString identifier = QLatin1String(id) + QStringLiteral("0012XYZ007");
    EXPECT_EQ(InvidProjectID(identifier), identifier.left(6)) << "not noted yet";
  }
  for (const char* id : shortIDs) NoteProjectID(QLatin1String(id));
  NoteProjectID(QStringLiteral("ABCDEF"));
  const struct {
    const char* Identifier;
    const char* Project;
    qint32 Number;  // -1: none
    const char* Code;
    const char* Sub;
  } identifiers[] = {
      {"ABCDEF0012XYZ007", "ABCDEF", 12, "XYZ", "007"}, {"AB120012XYZ007", "AB12", 12, "XYZ", "007"},
      {"A0012???000", "A", 12, "???", "000"},           {"ABCDE0012???000", "ABCDE", 12, "???", "000"},
      {"AB120000XYZ007", "AB12", -1, "XYZ", "007"},     {"AB12XXXXXYZ007", "AB12", -1, "XYZ", "007"},
      {"ABCDEF0012", "ABCDEF", 12, "", ""},             {"ABCDEF0012XYZ0071", "ABCDEF", 12, "XYZ", "007"},
      {"AB120012", "AB12", 12, "", ""},                 {"ABCDEF0012000", "ABCDEF", 12, "000", ""},
      {"QWERTY0012ZZ001", "QWERTY", 12, "ZZ0", "01"},   {"P000120007000", "P00012", 7, "000", ""},
      {"AB12", "AB12", -1, "", ""},
  };
  for (const auto& c : identifiers) {
    SCOPED_TRACE(c.Identifier);
    const QString identifier = QLatin1String(c.Identifier);
    EXPECT_EQ(InvidProjectID(identifier), QLatin1String(c.Project));
    EXPECT_EQ(PrefixedNumberOf(identifier), c.Number);
    EXPECT_EQ(RecordIdCodePart(identifier), QLatin1String(c.Code));
    EXPECT_EQ(InvidSubNumberText(identifier), QLatin1String(c.Sub));
    const qsizetype project = QString::fromLatin1(c.Project).size();
    EXPECT_EQ(InvidObjectPart(identifier), identifier.left(project + 4));
    EXPECT_EQ(InvidAfterProject(identifier), identifier.mid(project));
    EXPECT_EQ(InvidRecordPart(identifier), QLatin1String(c.Code) + QLatin1String(c.Sub));
    EXPECT_EQ(IsWholeInvid(identifier), identifier.size() == project + 10) << "whole";
    if (c.Number <= 0 || !*c.Code) continue;
    // What is composed of the parts reads back as them.
    const QString composed = BuildRecordId(QLatin1String(c.Project), c.Number, QLatin1String(c.Code), 7);
    EXPECT_EQ(InvidProjectID(composed), QLatin1String(c.Project));
    EXPECT_EQ(PrefixedNumberOf(composed), c.Number);
  }
  ForgetProjectIDs();
  EXPECT_EQ(InvidProjectID(QStringLiteral("AB120012XYZ007")), QStringLiteral("AB1200"));
  const QString id = BuildRecordId(QStringLiteral("ABCDEF"), 12, QStringLiteral("XYZW"), 7);
  EXPECT_EQ(id, QStringLiteral("ABCDEF0012XYZ007"));
  EXPECT_EQ(RecordIdCodePart(id), QStringLiteral("XYZ"));
  EXPECT_TRUE(IsEightCharCode(QStringLiteral("Q1SAMPLE")));
  EXPECT_FALSE(IsEightCharCode(QStringLiteral("q1sample")));
  EXPECT_FALSE(IsEightCharCode(QStringLiteral("Q1SAMPL")));
  EXPECT_TRUE(IsBase36Text(QString()));
  QString s = QStringLiteral("Layer2");
  int digit = -1;
  EXPECT_TRUE(SplitTrailingDigit(s, 1, 3, digit));
  EXPECT_EQ(digit, 2);
  EXPECT_EQ(s, QStringLiteral("Layer"));
  s = QStringLiteral("12");
  EXPECT_FALSE(SplitTrailingDigit(s, 1, 3, digit));
  EXPECT_EQ(digit, 0);
  EXPECT_EQ(s, QStringLiteral("12"));
  s = QStringLiteral("Layer5");
  EXPECT_FALSE(SplitTrailingDigit(s, 1, 3, digit));
  EXPECT_EQ(LineWidthByKind(2) * 100 + LineLengthByKind(2), 3020);
  EXPECT_EQ(LineWidthByKind(0) * 100 + LineLengthByKind(0), 1530);
}

// The pattern of the identifiers of one record code, read as the servers' LIKE reads it ("_"
// one character, "%" any number, the whole text): every project id length finds its code.
TEST(Codes, TheRecordCodePatternFindsItsCodeAfterIdsOfEveryLength) {
  const auto matches = [](const QString& APattern, const QString& AText) {
    QString rx;
    for (QChar c : APattern)
      rx += c == u'_' ? QStringLiteral(".") : c == u'%' ? QStringLiteral(".*") : QRegularExpression::escape(QString(c));
    return QRegularExpression(QRegularExpression::anchoredPattern(rx)).match(AText).hasMatch();
  };
  const QString pattern = InvidRecordCodeLikePattern(QStringLiteral("GW1"));
  EXPECT_EQ(pattern, QStringLiteral("_____%GW1___"));
  struct TCase {
    const char *Project, *Code;
    bool Found;
  } cases[] = {
      {"P00001", "GW1", true}, {"AB12", "GW1", true},  {"A", "GW1", true},      {"ABCDE", "GW1", true},
      {"P00001", "GW2", false}, {"AB12", "XGW", false}, {"AB12", "1GW", false}, {"GW1GW1", "ABC", false},
      {"AB1200", "GW1", true},
  };
  for (const TCase& c : cases)
    for (qint32 sub : {0, 1, 999}) {
      const QString id = BuildRecordId(QLatin1String(c.Project), 12, QLatin1String(c.Code), sub);
      EXPECT_EQ(matches(pattern, id), c.Found) << id.toStdString();
    }
  // Not whole identifiers: the code alone, or without a project id before the object number.
  for (const char* part : {"GW1001", "0012GW1001", "GW1"})
    EXPECT_FALSE(matches(pattern, QLatin1String(part))) << part;
  // A code that would act as a joker, or none, is refused.
  for (const char* bad : {"", "G_1", "G%", "GW'", "GW 1"}) {
    try {
      InvidRecordCodeLikePattern(QLatin1String(bad));
      ADD_FAILURE() << bad;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 30041) << bad;
    }
  }
}

TEST(Codes, MunsellColourCodes) {
  struct Case {
    const char* text;
    bool code;
    bool complete;
  } cases[] = {
      {"10YR5.4", true, true}, {"2.5Y6.3", true, true}, {"10YR5", true, false},
      {"N7", true, true},      {"N7.5", true, true},    {"N7.3", true, false},
      {"YR5.4", false, false}, {"10YR", false, false},  {"1", false, false},
      {"5Y6.5", true, true},   {"5Y6.5.5", true, true}, {"NX", false, false},
  };
  for (const Case& c : cases) {
    bool complete = !c.complete;
    EXPECT_EQ(ParseClassCodeText(QString::fromUtf8(c.text), complete), c.code) << c.text;
    EXPECT_EQ(complete, c.complete) << c.text;
  }
}

TEST(Codes, VersionTexts) {
  qint32 a = 0, b = 0, c = 0;
  EXPECT_TRUE(ParseVersionText(QStringLiteral("10.2.7"), a, b, c));
  EXPECT_EQ(QList<qint32>({a, b, c}), QList<qint32>({10, 2, 7}));
  EXPECT_FALSE(ParseVersionText(QStringLiteral("1.2.3.4"), a, b, c));
  EXPECT_FALSE(ParseVersionText(QString(), a, b, c));
  struct Case {
    const char* a;
    const char* b;
    bool full;
    int expected;
  } cases[] = {
      {"10.2", "10.3", false, 1}, {"10.2", "10.3", true, 0}, {"9", "x", true, 3},
      {"10.3.1", "10.3", true, 2}, {"9.9", "10", true, 0},   {"10", "10.0.0", true, 1},
      // The minor number only counts when the major numbers are equal.
      {"2.0", "1.9", true, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareVersionTexts(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.full), c.expected)
        << c.a << " " << c.b << " " << c.full;
  EXPECT_EQ(CompareDottedNumbers(QStringLiteral("1.2"), QStringLiteral("1.10")), -1);
  EXPECT_EQ(CompareDottedNumbers(QStringLiteral("1.2.5"), QStringLiteral("1.2")), 1);
  // Comparing is symmetric: a missing item counts as 0 on either side.
  EXPECT_EQ(CompareDottedNumbers(QStringLiteral("1.2"), QStringLiteral("1.2.5")), -1);
  EXPECT_EQ(CompareDottedNumbers(QStringLiteral("1.2"), QStringLiteral("1.2.0")), 0);
  EXPECT_EQ(CompareDottedNumbers(QStringLiteral(" 1 ..2"), QStringLiteral("1.2")), 0);
}
