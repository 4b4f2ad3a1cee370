/*
 * Checks text routines for comparing, cutting, enclosing, replacing, wrapping and mask matching,
 * and the reading and writing of text files. Two case rules run side by side: one folds the ASCII
 * letters alone, the other upper-cases fully, so that "ß" equals "SS"; German words tell them
 * apart. Positions found in an upper-cased copy do not fit the source text, which several tests
 * cover. The file tests use a fixture with a temporary folder and compare raw bytes, so encoding,
 * byte-order mark and line ends are checked exactly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.Text.h"
#include "support/TestSupport.h"

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TEST(TextCaseRules, AtoZOnlyAgainstUserLocale) {
  // A to Z only: "ä" and "Ä" stay different, ASCII letters fold.
  EXPECT_EQ(CompareText(U("abc"), U("ABC")), 0);
  EXPECT_NE(CompareText(U("ä"), U("Ä")), 0);
  EXPECT_FALSE(SameText(U("straße"), U("STRASSE")));
  EXPECT_EQ(UpperCase(U("äbc")), U("äBC"));
  EXPECT_EQ(FirstCharUpper(U("äb")), QChar(u'ä'));
  EXPECT_EQ(FirstCharUpper(U("ab")), QChar(u'A'));
  // Compares at most the given number of characters: with 3 the "X" and "Y" decide, with 2 they
  // are left out and the texts are equal.
  EXPECT_LT(CompareTextPrefix(U("abX"), U("ABy"), 3), 0);
  EXPECT_EQ(CompareTextPrefix(U("abX"), U("ABy"), 2), 0);
  EXPECT_EQ(RemoveLeadingText(U("PREFIXrest"), U("prefix")), U("rest"));
  EXPECT_EQ(RemoveLeadingText(U("Ärger"), U("ä")), U("Ärger"));
  // The user's locale: full upper-casing.
  EXPECT_TRUE(AnsiSameText(U("straße"), U("STRASSE")));
  EXPECT_TRUE(AnsiSameText(U("ä"), U("Ä")));
  // The text looked for comes first and the text searched second. An empty search text counts as
  // not found.
  EXPECT_TRUE(ContainsTextIgnoreCase(U("STRASSE"), U("Hauptstraße 5")));
  EXPECT_FALSE(ContainsTextIgnoreCase(U(""), U("abc")));
  EXPECT_EQ(CountText(U("Maß und MASS"), U("mass"), true), 2);
  // Matches do not overlap: "aaaa" holds "aa" at 0 and 2, not at 1.
  EXPECT_EQ(CountText(U("aaaa"), U("aa"), false), 2);
  EXPECT_EQ(CountText(U("abc"), U(""), false), 0);
}

TEST(TextCaseRules, OffsetsNeverCrossFromTheUpperCasedCopy) {
  // "ß" grows to "SS" when upper-cased; the parts are cut from the source text.
  EXPECT_EQ(CopyBeforeText(U("Straße und Weg"), U("UND"), false), U("Straße"));
  // In the upper-cased copy "STRASSE UND WEG" the match begins at 8, but in the source at 7.
  // Cutting the source with the copy's position would lose a character.
  EXPECT_EQ(CopyAfterText(U("Straße und Weg"), U("UND"), false), U(" Weg"));
  // The flag asks for exact case, so "UND" is not found. CopyAfterText then gives the whole text,
  // whereas CopyBeforeText below gives an empty one for a miss.
  EXPECT_EQ(CopyAfterText(U("Straße und Weg"), U("UND"), true), U("Straße und Weg"));
  EXPECT_EQ(CopyBeforeText(U("abc"), U("x"), false), U(""));
  EXPECT_EQ(ReplaceAllIgnoreCase(U("Maß: MASS, maß"), U("mass"), U("m")), U("m: m, m"));
  EXPECT_EQ(ReplaceAllIgnoreCase(U("große Größe"), U("GRÖ"), U("X")), U("große Xße"));
  // Half of an expanded "ß" is no match.
  EXPECT_EQ(ReplaceAllIgnoreCase(U("Fuß"), U("s"), U("z")), U("Fuß"));
}

TEST(Text, CharactersAndBuilding) {
  EXPECT_EQ(FirstChar(U("")), QChar());
  EXPECT_EQ(LastChar(U("ab")), QChar(u'b'));
  EXPECT_EQ(UpperFirstChar(U("äb")), U("Äb"));
  EXPECT_EQ(LowerFirstChar(U("ÄB")), U("äB"));
  EXPECT_TRUE(CharInList(u'c', u"abc", 2));
  EXPECT_FALSE(CharInList(u'c', u"abc", 1));
  EXPECT_TRUE(CharInList(u'c', u"abc", 99));  // High beyond the array counts the array
  const int ints[] = {3, 5, 7};
  EXPECT_TRUE(IntInList(5, ints, 1));
  EXPECT_FALSE(IntInList(7, ints, 1));
  // An empty text gives false, although no character of it breaks the rule.
  EXPECT_FALSE(AllCharsInList(U(""), u"ab", 1));
  EXPECT_TRUE(AllCharsInList(U("abba"), u"ab", 1));
  EXPECT_EQ(RepeatChar(u'-', -1), U(""));
  EXPECT_EQ(PadLeft(U("7"), u'0', 3), U("007"));
  EXPECT_EQ(PadLeft(U("1234"), u'0', 3), U("1234"));
  // The limit counts the kept characters without the dots, so a limit of 3 gives a result of six.
  EXPECT_EQ(Ellipsis(U("abcdef"), 3), U("abc..."));
  EXPECT_EQ(Ellipsis(U("abc"), 3), U("abc"));
  EXPECT_EQ(AppendCharIfMissing(U(""), u'/'), U("/"));
  EXPECT_EQ(AppendCharIfMissing(U("a/"), u'/'), U("a/"));
  EXPECT_EQ(AppendIfNotEmpty(U(""), U("x")), U(""));
  EXPECT_EQ(AddWithSeparator(U(""), U(", "), U("b")), U("b"));
  EXPECT_EQ(AddWithSeparator(U("a"), U(", "), U("b")), U("a, b"));
  EXPECT_EQ(AppendBracketed(U("Clay"), U("")), U("Clay"));
  EXPECT_EQ(AppendBracketed(U("Clay"), U("CL")), U("Clay [CL]"));
  EXPECT_EQ(AppendBracketedWide(U("Clay"), U("CL")), U("Clay   [CL]"));
  EXPECT_EQ(EncloseWith(U("(x"), u'(', u')', true), U("(x)"));
  EXPECT_EQ(EncloseInParentheses(U("(x)"), true), U("(x)"));
  EXPECT_EQ(EncloseInBrackets(U("x"), false), U("[x]"));
  EXPECT_EQ(EncloseInDollars(U("$"), true), U("$$"));  // a lone "$" is not enclosed yet
  EXPECT_EQ(QuoteWith(U("a'b"), u'\''), U("'a'b'"));
  EXPECT_EQ(StripQuotes(U("'\"x\"'")), U("x"));
  // The lone quote is both first and last character and must not be removed twice.
  EXPECT_EQ(StripEnclosingChar(U("'"), u'\''), U(""));
}

TEST(Text, PartsOfAText) {
  EXPECT_EQ(CopyAfterChar(U("a=b=c"), u'=', false), U("b=c"));
  EXPECT_EQ(CopyAfterLastChar(U("a=b=c"), u'=', false), U("c"));
  EXPECT_EQ(CopyBeforeChar(U("a=b=c"), u'=', false), U("a"));
  EXPECT_EQ(CopyBeforeLastChar(U("a=b=c"), u'=', false), U("a=b"));
  // The flag is the answer for a missing character: the whole text with true, an empty one with
  // false.
  EXPECT_EQ(CopyAfterChar(U("abc"), u'=', true), U("abc"));
  EXPECT_EQ(CopyAfterChar(U("abc"), u'=', false), U(""));
  EXPECT_EQ(CopyBeforeText(U("Sand  und Kies"), U("und"), true), U("Sand"));
  EXPECT_EQ(TextAfterLastDot(U("a.b.txt")), U("txt"));
  EXPECT_EQ(TextAfterLastDot(U("abc")), U("abc"));
  EXPECT_EQ(TextAfterLastDot(U("abc.")), U(""));
  // The flag picks the first "[" with true and the last with false; blanks in front of the cut are
  // dropped.
  EXPECT_EQ(TextBeforeChar(U("Clay [CL] [x]"), u'[', true), U("Clay"));
  EXPECT_EQ(TextBeforeChar(U("Clay [CL] [x]"), u'[', false), U("Clay [CL]"));
  // With no bracket in the text, the tab ends it instead.
  EXPECT_EQ(TextBeforeChar(U("12 \tSand"), u'[', true), U("12"));
  EXPECT_EQ(TextBeforeChar(U("Sand  "), u'[', true), U("Sand"));
  EXPECT_EQ(TextBeforeLastBracket(U("Clay [CL]")), U("Clay"));
  EXPECT_EQ(TextBeforeLastBracket(U("Clay[CL]")), U("Clay"));
  EXPECT_EQ(TextBeforeLastBracket(U("[CL]")), U("[CL]"));
}

TEST(Text, Bracketed) {
  // The search takes the last closing character and its partner, so in "f(a(b)c)" the inner pair
  // stays part of the content. Without an opening one the content starts with the text, as in
  // "abc)"; without a closing one the result is empty.
  struct Case {
    const char* text;
    char16_t open, close;
    const char* expected;
  } cases[] = {
      {"Name [m]", u'[', u']', "m"},
      {"abc)", u'(', u')', "abc"},
      {"'x'", u'\'', u'\'', "x"},
      {"no close", u'(', u')', ""},
      {"f(a(b)c)", u'(', u')', "a(b)c"},
      {"a [b] c [d]", u'[', u']', "d"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExtractLastBracketed(U(c.text), c.open, c.close), U(c.expected)) << c.text;
  EXPECT_EQ(ExtractLastBracketedInt(U("Layer [12]"), u'[', u']'), 12);
  EXPECT_EQ(ExtractLastBracketedInt(U("Layer [x]"), u'[', u']'), -1);
  EXPECT_EQ(ExtractLastBracketedInt(U(""), u'[', u']'), -1);

  QString content;
  // The result is the zero-based index where the content starts: "f" is 0, "(" is 1 and "a" is 2.
  EXPECT_EQ(ExtractBracketContent(U("f(a(b)c)"), content, u'(', u')'), 2);
  EXPECT_EQ(content, U("a(b)c"));
  EXPECT_EQ(ExtractBracketContent(U("((a)"), content, u'(', u')'), 2);  // the first open is never closed
  EXPECT_EQ(content, U("a"));
  EXPECT_EQ(ExtractBracketContent(U(")x("), content, u'(', u')'), -1);
  // The variable still held "a" from the call before, so a miss has to clear it.
  EXPECT_EQ(content, U(""));
  // Deep nesting without a close: one pass, no quadratic scan.
  EXPECT_EQ(ExtractBracketContent(QString(200000, u'('), content, u'(', u')'), -1);
}

TEST(Text, ExtractBetween) {
  EXPECT_EQ(ExtractBetween(U("x <b> bold </b> y"), U("<b>"), U("</b>"), false, false), U("bold"));
  EXPECT_EQ(ExtractBetween(U("x <b> bold </b> y"), U("<b>"), U("</b>"), false, true), U("<b> bold </b>"));
  EXPECT_EQ(ExtractBetween(U("  plain  "), U("<b>"), U("</b>"), true, false), U("plain"));
  EXPECT_EQ(ExtractBetween(U("  plain  "), U("<b>"), U("</b>"), false, false), U(""));
  // The third argument returns the whole text when the start tag is missing. It does not help
  // here, where the start tag is present and the end tag is not.
  EXPECT_EQ(ExtractBetween(U("<b> open"), U("<b>"), U("</b>"), true, false), U(""));
  // Equal tags: the end tag is the one after the start tag, tags included or not.
  EXPECT_EQ(ExtractBetween(U("a $x$ b"), U("$"), U("$"), false, true), U("$x$"));
  EXPECT_EQ(ExtractBetween(U("a $x$ b"), U("$"), U("$"), false, false), U("x"));
}

TEST(Text, ReplacingAndRemoving) {
  EXPECT_EQ(ReplaceChar(U("a.b.c"), u'.', u'/'), U("a/b/c"));
  // The 1 is the highest index used in the character array, so the ";" at index 2 is not replaced.
  EXPECT_EQ(ReplaceCharsWith(U("a.b,c;d"), u".,;", 1, u'_'), U("a_b_c;d"));
  EXPECT_EQ(ReplaceAll(U("aXbXc"), U("X"), U("--")), U("a--b--c"));
  EXPECT_EQ(ReplaceAll(U("aXbxc"), U("x"), U("-")), U("aXb-c"));
  EXPECT_EQ(ReplaceAll(U("abc"), U(""), U("-")), U("abc"));
  EXPECT_EQ(ReplaceFirst(U("aXbXc"), U("X"), U("-")), U("a-bXc"));
  EXPECT_EQ(RemovePunctuationChars(U("a,b;c-d.e(f)"), u",;-.()"), U("abcd.ef"));
  EXPECT_EQ(RemoveControlChars(U("a\tb\r\nc\x1f")), U("abc"));
  // A comma between two digits is left alone, as in "1,2", since it can be a decimal comma. The
  // comma between "c" and "1" does get its blank.
  EXPECT_EQ(SpaceAfterCommaSemicolon(U("a,b;c,1,2")), U("a, b; c, 1,2"));
  EXPECT_EQ(SpaceAfterCommaSemicolon(U("a, b,")), U("a, b,"));
  EXPECT_EQ(TrimLeftChar(U("00120"), u'0'), U("120"));
  EXPECT_EQ(TrimRightChar(U("00120"), u'0'), U("0012"));
  EXPECT_EQ(TrimLeftChars(U("-+-x-"), u"+-", 1), U("x-"));
  EXPECT_EQ(TrimRightChars(U("x/\\/"), u"/\\", 1), U("x"));
  // Each source character has to be replaced once. Replacing "&" after the others would escape the
  // "&" of "&lt;" a second time.
  EXPECT_EQ(ReplaceUmlautTable(U("<Müller & Co>")), U("&lt;M&uuml;ller &amp; Co&gt;"));
  EXPECT_EQ(ReplaceUmlautTable(U("Öß\"'")), U("&Ouml;&#223;&quot;&apos;"));
  EXPECT_EQ(MakeAsciiName(U("Äußere Öse Über é")), U("aeussere_oese_ueber_e"));
}

TEST(Text, WrapTextLines) {
  EXPECT_EQ(WrapTextLines(U("one two three"), 8), U("one two\r\nthree"));
  // A hyphen is a place to break and stays at the end of its line; a blank used for a break is
  // dropped.
  EXPECT_EQ(WrapTextLines(U("well-known word"), 6), U("well-\r\nknown\r\nword"));
  EXPECT_EQ(WrapTextLines(U("a\nbb cc"), 3), U("a\r\nbb\r\ncc"));
  EXPECT_EQ(WrapTextLines(U("abcdefgh ij"), 4), U("abcdefgh\r\nij"));  // a long word stays whole
  EXPECT_EQ(WrapTextLines(U("abc def"), 0), U("abc def"));
}

TEST(TextMatching, MatchesMaskAndWildcards) {
  struct Case {
    const char* text;
    const char* mask;
    bool caseSensitive;
    bool expected;
  } cases[] = {
      {"report.txt", "*.TXT", false, true},
      {"report.txt", "*.TXT", true, false},
      {"abc", "a*c*", false, true},
      {"abc", "a?c", true, true},
      {"ac", "a?c", true, false},
      {"abc", "*", true, true},
      {"", "*", true, true},
      {"", "", true, true},
      {"a", "", true, false},
      {"a", "a**", true, true},  // trailing run characters match nothing
      {"", "**", true, true},
      {"abcabd", "*abd", true, true},
      {"mississippi", "m*iss*ppi", true, true},
      {"mississippi", "m*iss*ppx", true, false},
      {"straße", "STRASSE", false, true},
      {"Ärger", "ä*", false, true},
      {"Ärger", "ä*", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMask(U(c.text), U(c.mask), c.caseSensitive), c.expected)
        << c.text << " / " << c.mask;
  // The caller chooses both characters: the first stands for a run of any length, the second for
  // exactly one character. "*" is then plain text, as the next line shows.
  EXPECT_TRUE(WildcardMatch(U("a.b"), U("a%b"), u'#', u'%', true));
  EXPECT_TRUE(WildcardMatch(U("a*b"), U("a#"), u'#', u'%', true));
}

TEST(TextMatching, ManyRunCharactersRunInBoundedTime) {
  const QString text = QString(5000, u'a');
  // Eighty run characters over 5000 equal letters with no "b" to find: trying every way to share
  // out the letters would not end in useful time, so the matcher has to limit how far it goes
  // back.
  const QString pattern = QString(40, u'*') + u'a' + QString(40, u'*') + u'b';
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(MatchesMask(text, pattern, true));
  EXPECT_FALSE(MatchesMask(text, QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b"), false));
  EXPECT_TRUE(MatchesMask(text + u'b', pattern, true));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(Text, DistanceHashAndSearch) {
  EXPECT_EQ(LevenshteinDistance(U("kitten"), U("sitting")), 3);
  EXPECT_EQ(LevenshteinDistance(U(""), U("abc")), 3);
  EXPECT_EQ(LevenshteinDistance(U("abc"), U("")), 3);
  EXPECT_EQ(LevenshteinDistance(U("Abc"), U("abc")), 1);
  EXPECT_EQ(HashText(U("")), 0u);
  EXPECT_EQ(HashText(U("A")), 0x41u);
  // Each step shifts the value left by five bits and mixes in the next character: 0x41 becomes
  // 0x820, and with 0x42 the result is 0x862.
  EXPECT_EQ(HashText(U("AB")), (0x41u << 5) ^ 0x42u);
  EXPECT_NE(HashText(U("abcdefgh1")), HashText(U("abcdefgh2")));
  // Characters pushed out on the left come back on the right: a long text still depends
  // on its first character.
  EXPECT_NE(HashText(U("x") + QString(40, u'a')), HashText(U("y") + QString(40, u'a')));
  EXPECT_TRUE(IsEmptyOrFoundIn(U("  "), U("a"), U("b")));
  EXPECT_TRUE(IsEmptyOrFoundIn(U(" SAND "), U("Kies"), U("Feinsand")));
  EXPECT_FALSE(IsEmptyOrFoundIn(U("Ton"), U("Kies"), U("Sand")));
}

// The test framework builds a new fixture for each test, so each one starts with its own empty
// folder.
class TextFiles : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString Path(const char* name) { return dir.filePath(QString::fromUtf8(name)); }
  QByteArray Bytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // A failing ASSERT leaves this helper but not the test that called it. The file is closed when f
  // goes out of scope, so the bytes are on hand for the next reader.
  void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

TEST_F(TextFiles, SaveWritesCodePageOrUtf8WithBomAndCrLf) {
  SaveTextToFile(Path("a.txt"), U("Maß €\nzwei"));
  EXPECT_EQ(Bytes(Path("a.txt")), QByteArray("Ma\xDF \x80\r\nzwei\r\n"));
  // This text already ends with CR LF and gets no second one, unlike the text above, whose last
  // line end is added.
  SaveTextToFileUTF8(Path("u.txt"), U("Maß\r\nzwei\r\n"));
  EXPECT_EQ(Bytes(Path("u.txt")), QByteArray("\xEF\xBB\xBFMa\xC3\x9F\r\nzwei\r\n"));
  SaveTextToFile(Path("e.txt"), U(""));
  EXPECT_EQ(Bytes(Path("e.txt")), QByteArray());
}

TEST_F(TextFiles, LoadDetectsByteOrderMarkAndEndsLinesWithCrLf) {
  Write(Path("cp.txt"), QByteArray("Ma\xDF\nzwei"));
  EXPECT_EQ(LoadTextFromFile(Path("cp.txt")), U("Maß\r\nzwei\r\n"));
  Write(Path("bom.txt"), QByteArray("\xEF\xBB\xBFMa\xC3\x9F\rzwei\r\n"));
  EXPECT_EQ(LoadTextFromFile(Path("bom.txt")), U("Maß\r\nzwei\r\n"));
  // The size is given because the bytes contain zeros, at which the length would otherwise be cut.
  // The literal is split before "a" because that letter is a hex digit and would be read into the
  // escape.
  Write(Path("u16.txt"), QByteArray("\xFF\xFE" "a\0\n\0", 6));
  EXPECT_EQ(LoadTextFromFile(Path("u16.txt")), U("a\r\n"));
  Write(Path("u8.txt"), QByteArray("Ma\xC3\x9F"));
  EXPECT_EQ(LoadTextFromFileUTF8(Path("u8.txt")), U("Maß\r\n"));
  SetSystemCodePage(CP_Cyrillic);
  Write(Path("ru.txt"), QByteArray("\xC0"));
  EXPECT_EQ(LoadTextFromFile(Path("ru.txt")), U("А\r\n"));
}

TEST_F(TextFiles, FailuresRaiseWithTheFileName) {
  try {
    LoadTextFromFile(Path("missing.txt"));
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1686);
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
  }
  Write(Path("keep.txt"), "old");
  // The folder does not exist, so the save has to raise its error; it must not pass in silence.
  const QString target = dir.filePath(QStringLiteral("no/such/folder/x.txt"));
  try {
    SaveTextToFileUTF8(target, U("x"));
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1709);
  }
  EXPECT_EQ(Bytes(Path("keep.txt")), QByteArray("old"));
}
