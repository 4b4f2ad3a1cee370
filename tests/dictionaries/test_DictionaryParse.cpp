// The code-string parser: cuts, delimiters, quoted texts, marks, number suffixes, values after
// a colon, special commands with their dictionaries, and that every walk ends.
#include <gtest/gtest.h>

#include "CodeStringTestSupport.h"
#include "support/TestSupport.h"

namespace {
// One result of NextCut, in a form that a table can list. The defaults describe a plain cut
// without mark and number, so a case names just what it is about.
struct TCut {
  int Code;
  QString Teil;
  QChar Char;
  QChar FZ = u' ';
  int Zahl = 0;
  int Pos = -1;  // -1: not checked
  // A negative position on either side skips the position check. Two cuts that each equal a third
  // may therefore still differ from each other.
  bool operator==(const TCut& o) const {
    return Code == o.Code && Teil == o.Teil && Char == o.Char && FZ == o.FZ && Zahl == o.Zahl &&
           (Pos < 0 || o.Pos < 0 || Pos == o.Pos);
  }
};

// GoogleTest finds this function through the namespace of TCut and uses it to show a failed
// comparison; it has to stay in the same namespace.
void PrintTo(const TCut& c, std::ostream* os) {
  *os << "{" << c.Code << ", \"" << c.Teil.toStdString() << "\", '" << QString(c.Char).toStdString() << "', fz '"
      << QString(c.FZ).toStdString() << "', " << c.Zahl << ", pos " << c.Pos << "}";
}

// Collects the cuts of a whole text. The final cut is stored before the loop ends, so each
// expected list closes with code 0 for the end or 1 for a quote left open.
std::vector<TCut> Walk(const QString& Content, const QString& Dictionary, bool Sep = false, int SepIndex = 0) {
  TDictionaryParseHelper p(Content, Dictionary, Sep, SepIndex);
  std::vector<TCut> cuts;
  // Allows two rounds more than the text has characters. A parser that stops advancing then gives
  // a wrong list and a failed test instead of a hang.
  for (int guard = 0; guard <= Content.size() + 1; ++guard) {
    p.NextCut();
    cuts.push_back({p.CutCode, p.CutTeil, p.CutChar, p.FZ, p.Zahl, p.ActCutPos});
    if (p.CutCode <= dpc_OpenQuote) break;
  }
  return cuts;
}

// Stands in CutChar when no delimiter follows the cut.
const QChar N = QChar(0);

class DictionaryParse : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    Test = Dics.Add(QStringLiteral("TEST"), QStringLiteral(",()-"), {{"G", "Gravel", "G"}, {"s", "sand", "S"}});
  }
  TFakeTranslationTypes Standards;
  TInMemoryDictionaries Dics;
  // The parser is given just the name TEST; through this pointer a test changes the dictionary
  // found under that name.
  TGClass_Dictionary* Test = nullptr;
};
}  // namespace

// An empty part right before a delimiter gives code 13, as in "G,,s", but a blank there makes it
// code 3 with an empty text. A closing quote takes the delimiter behind it along, and of several
// marks the last one counts.
TEST_F(DictionaryParse, CutsCodesDelimitersQuotesMarksAndColonValues) {
  struct Case {
    const char* Content;
    std::vector<TCut> Cuts;
  };
  // In "G,s(2.5)" the cuts start at 0, 2 and 4 and end at the comma, the opening and the closing
  // bracket. The point in 2.5 is no delimiter of TEST, so the number stays whole.
  const std::vector<Case> cases = {
      {"G,s(2.5)", {{3, "G", u',', u' ', 0, 0}, {3, "s", u'(', u' ', 0, 2}, {3, "2.5", u')', u' ', 0, 4}, {0, "", N}}},
      {",G", {{13, "", u',', u' ', 0, 0}, {3, "G", N, u' ', 0, 1}, {0, "", N}}},
      {"'fine sand',G", {{2, "fine sand", u','}, {3, "G", N}, {0, "", N}}},
      {"'fine sand", {{1, "'fine sand", N, u' ', 0, 0}}},
      {"'a'G", {{2, "a", N}, {3, "G", N}, {0, "", N}}},
      {"G?", {{3, "G", N, u'?'}, {0, "", N}}},
      {"G?!", {{3, "G", N, u'!'}, {0, "", N}}},
      {"u:2.5", {{3, "u", u':', u' ', 0, 0}, {3, "2.5", N, u' ', 0, 2}, {0, "", N}}},
      {"u:2.5,G", {{3, "u", u':'}, {3, "2.5", u','}, {3, "G", N}, {0, "", N}}},
      {" G , s ", {{3, "G", u','}, {3, "s", N}, {0, "", N}}},
      {"G,,s", {{3, "G", u','}, {13, "", u','}, {3, "s", N}, {0, "", N}}},
      {"", {{0, "", N, u' ', 0, 0}}},
      {"::", {{3, "", u':'}, {3, "", u':'}, {0, "", N}}},
      // Brackets, a trailing delimiter, blank and empty parts, a mark after a digit.
      {"G(s)", {{3, "G", u'(', u' ', 0, 0}, {3, "s", u')', u' ', 0, 2}, {0, "", N, u' ', 0, 4}}},
      {"(G)", {{13, "", u'(', u' ', 0, 0}, {3, "G", u')', u' ', 0, 1}, {0, "", N}}},
      {"G,", {{3, "G", u','}, {0, "", N, u' ', 0, 2}}},
      {"G-s", {{3, "G", u'-'}, {3, "s", N}, {0, "", N}}},
      {" , G", {{3, "", u','}, {3, "G", N}, {0, "", N}}},
      {"G\t,s ", {{3, "G", u','}, {3, "s", N}, {0, "", N}}},
      {"'a b'(G)", {{2, "a b", u'('}, {3, "G", u')'}, {0, "", N}}},
      {"G2?", {{3, "G2", N, u'?'}, {0, "", N}}},
  };
  for (const Case& c : cases) {
    std::vector<TCut> expected = c.Cuts;
    EXPECT_EQ(Walk(QString::fromUtf8(c.Content), QStringLiteral("TEST")), expected) << c.Content;
  }
}

TEST_F(DictionaryParse, QuotesArePlainCodesWhenTheDictionaryRefusesPlainText) {
  Test->Description()->SetAllowKlartext(false);
  // The quote is now an ordinary character and the comma behind it cuts again. With plain text
  // allowed, an open quote takes the whole rest as one cut with code 1.
  EXPECT_EQ(Walk(QStringLiteral("'a,G"), QStringLiteral("TEST")),
            (std::vector<TCut>{{3, "'a", u','}, {3, "G", N}, {0, "", N}}));
}

TEST_F(DictionaryParse, WithoutALoadedDictionaryThereIsNothingToCut) {
  // The first cut is already the end, although the text is not empty.
  EXPECT_EQ(Walk(QStringLiteral("G,s"), QStringLiteral("NONE")), (std::vector<TCut>{{0, "", N, u' ', 0, 1}}));
  EXPECT_EQ(Walk(QStringLiteral("G,s"), QString()).front().Code, 0);
}

TEST_F(DictionaryParse, NumberSuffixesFollowTheDictionaryRange) {
  for (int n = 1; n <= 5; ++n)
    Test->Params()->AddParam(QStringLiteral("$TRNUMB") + QString::number(n), QString::number(n * 10), QString());
  // Takes the range 1 to 5 from the parameters just added; the cases below depend on it.
  Test->PARAMS_PrepareAllowedNumbers();
  struct Case {
    const char* Content;
    const char* Teil;
    int Zahl;
  };
  // "x3" splits into x and 3. "x33" and "x.3" stay whole because a digit or a point stands before
  // the last digit, "x7" because 7 is out of range, and "3" because nothing would be left as code.
  // A mark, bracket, comma or colon after the digit does not prevent the split.
  for (const Case& c : {Case{"x3", "x", 3}, Case{"x33", "x33", 0}, Case{"x.3", "x.3", 0}, Case{"x:3", "x", 0},
                        Case{"x7", "x7", 0}, Case{"3", "3", 0}, Case{"x3?", "x", 3}, Case{"x3(y", "x", 3},
                        Case{"x3,y", "x", 3}, Case{"x3:1", "x", 3}, Case{" x2 ", "x", 2}}) {
    const std::vector<TCut> cuts = Walk(QString::fromUtf8(c.Content), QStringLiteral("TEST"));
    EXPECT_EQ(cuts.front().Teil, QString::fromUtf8(c.Teil)) << c.Content;
    EXPECT_EQ(cuts.front().Zahl, c.Zahl) << c.Content;
  }
  // A code that ends with its own digit keeps it.
  Test->Codes()->CODE_Add(QStringLiteral("x3"), QStringLiteral("x three"), QString());
  Test->Description()->SetUseExtIntCodes(true);
  // Built after the code and the option are in place. The same text gave x and 3 in the first case
  // above.
  Test->Codes()->PrepareRuntimes();
  Test->Codes()->PrepareExtIntCodes();
  EXPECT_EQ(Walk(QStringLiteral("x3"), QStringLiteral("TEST")).front().Teil, QStringLiteral("x3"));
  // Without a range nothing is split.
  auto plain = Dics.Add(QStringLiteral("PLAIN"), QStringLiteral(","), {});
  ASSERT_EQ(plain->FDic_MinZahl, 0);
  EXPECT_EQ(Walk(QStringLiteral("x3"), QStringLiteral("PLAIN")).front().Teil, QStringLiteral("x3"));
}

TEST_F(DictionaryParse, SpecialCommandsSwitchTheDictionaryAndContinueOverARange) {
  Dics.Add(QStringLiteral("SGSTRAT"), QStringLiteral(",()-;"), {{"jo", "Upper Jurassic", ""}});
  // The last argument, 2, chooses the special dictionary for codes without a command: such a cut
  // gets code 3 + 2 = 5.
  TDictionaryParseHelper p(QStringLiteral("S:jo-ju,x5,P:y"), QStringLiteral("SGSTRAT"), true, 2);
  p.NextCut();
  EXPECT_EQ(p.CutTeil, QStringLiteral("jo"));
  EXPECT_EQ(p.CutCode, 4);
  EXPECT_EQ(p.SatzCode, 4);
  // The length of the command "S:", which is not part of CutTeil. The next cut has no command of
  // its own, so there both LenKorr and SatzCode are 0.
  EXPECT_EQ(p.LenKorr, 2);
  EXPECT_EQ(p.CutChar, u'-');
  EXPECT_EQ(p.FinalDictionaryDesc, QStringLiteral("SGSTRAT"));
  p.NextCut();
  EXPECT_EQ(p.CutTeil, QStringLiteral("ju"));
  EXPECT_EQ(p.CutCode, 4) << "the code after '-' continues the command";
  EXPECT_EQ(p.SatzCode, 0);
  EXPECT_EQ(p.LenKorr, 0);
  p.NextCut();
  EXPECT_EQ(p.CutTeil, QStringLiteral("x")) << "special codes split a suffix 1 to 5";
  EXPECT_EQ(p.Zahl, 5);
  EXPECT_EQ(p.CutCode, 3 + 2) << "a plain code takes the default special dictionary";
  EXPECT_EQ(p.FinalDictionaryDesc, QStringLiteral("SGSTRAT")) << "SGPETRO is not loaded";
  p.NextCut();
  EXPECT_EQ(p.CutCode, 5);
  // Points at the P of the command and not at the code y behind it.
  EXPECT_EQ(p.ActCutPos, 11);
  p.NextCut();
  EXPECT_EQ(p.CutCode, 0);

  // "S:" takes a bracket along; without special commands "S:" is a value after a colon.
  EXPECT_EQ(Walk(QStringLiteral("S:jo(u),x"), QStringLiteral("SGSTRAT"), true, 0).front(),
            (TCut{4, "jo(u)", u','}));
  // A bracket that is never closed runs to the end of the text, so no delimiter follows.
  EXPECT_EQ(Walk(QStringLiteral("S:jo(u"), QStringLiteral("SGSTRAT"), true, 0).front(), (TCut{4, "jo(u", N}));
  EXPECT_EQ(Walk(QStringLiteral("S:jo"), QStringLiteral("SGSTRAT")).front(), (TCut{3, "S", u':'}));
}

TEST_F(DictionaryParse, RegionalFamiliesChooseTheirSpecialDictionaries) {
  struct Case {
    int Code;
    const char* Field;
    const char* Special;
  };
  // The start of the field dictionary's name picks the family, and the case of its letters
  // matters: "bwtest" falls back to the SG names. A family may also lack a dictionary of its own
  // for a code, as SABX does for 9. Codes 3 and 13 have no special dictionary and give an empty
  // name.
  for (const Case& c : {Case{4, "BWTEST", "BWSTRAT"}, Case{6, "BW", "BWGENES"}, Case{9, "LBX", "LBBSBG"},
                        Case{12, "NU1", "NUKALK"}, Case{4, "SABX", "SABSTRA"}, Case{8, "SAB", "SABZUSA"},
                        Case{9, "SABX", "SGBSBG"}, Case{5, "GSAX", "GSAPETR"}, Case{7, "LFWBX", "LFWBF"},
                        Case{11, "LFWBX", "SGBOGRP"}, Case{6, "bwtest", "SGGENES"}, Case{6, "XX", "SGGENES"},
                        Case{3, "BW", ""}, Case{13, "BW", ""}})
    EXPECT_EQ(SpecialDictionaryDescriptor(c.Code, QString::fromLatin1(c.Field)), QString::fromLatin1(c.Special))
        << c.Code << " " << c.Field;

  Dics.Add(QStringLiteral("BWTEST"), QStringLiteral(",()-"), {});
  TDictionaryParseHelper without(QStringLiteral("G:x"), QStringLiteral("BWTEST"), true, 0);
  without.NextCut();
  EXPECT_EQ(without.CutCode, 6);
  EXPECT_EQ(without.FinalDictionaryDesc, QStringLiteral("BWTEST")) << "BWGENES not loaded: the field dictionary";
  TGClass_Dictionary* genes = Dics.Add(QStringLiteral("BWGENES"), QStringLiteral(","), {});
  // The same text and field dictionary as before, but with BWGENES added, so the special
  // dictionary replaces the fallback.
  TDictionaryParseHelper with(QStringLiteral("G:x"), QStringLiteral("BWTEST"), true, 0);
  with.NextCut();
  EXPECT_EQ(with.FinalDictionaryDesc, QStringLiteral("BWGENES"));
  EXPECT_EQ(with.FinalDictionary, genes);
}

TEST_F(DictionaryParse, AppendsCodesWithTheirExtensions) {
  TDictionaryParseHelper p(QStringLiteral("G?,s"), QStringLiteral("TEST"), false, 0);
  p.NextCut();
  // The extensions are the mark and the delimiter of the current cut, here "?" and ",". They
  // follow whatever code is passed in.
  EXPECT_EQ(p.AppendCodeExtensions(QStringLiteral("X")), QStringLiteral("X?,"));
  EXPECT_EQ(p.AppendCode(QString(), QStringLiteral(",")), QStringLiteral("G?,"));
  EXPECT_EQ(p.AppendCode(QStringLiteral("a"), QStringLiteral(",")), QStringLiteral("a,G?,"));
  // A separator is put in only if the text so far is not empty and does not already end with one
  // of the given delimiters. "a" therefore gets a comma and "a(" does not.
  EXPECT_EQ(p.AppendCode(QStringLiteral("a("), QStringLiteral(",(")), QStringLiteral("a(G?,"));
  EXPECT_EQ(p.AppendCode(QStringLiteral("a"), QStringLiteral(","), QStringLiteral("K")), QStringLiteral("a,K?,"));
}

TEST_F(DictionaryParse, SkipsTheCodesOfACodeWhoseSignsAreLeftOut) {
  // This option on G is what makes SkipExcluseCodes pass over the bracket; s lacks it and returns
  // false below.
  CodeOf(Test, "G")->SetBaseOption(3, true);
  TDictionaryParseHelper p(QStringLiteral("G(s,s),s"), QStringLiteral("TEST"), false, 0);
  p.NextCut();
  EXPECT_TRUE(p.SkipExcluseCodes());
  EXPECT_EQ(p.CutChar, u')');
  EXPECT_EQ(p.ActContent, QStringLiteral(",s")) << "the bracket is skipped as a whole";
  // Two cuts are needed: the rest ",s" starts with a delimiter, so the first one is an empty part
  // and the second one is s.
  p.NextCut();
  p.NextCut();
  ASSERT_EQ(p.CutTeil, QStringLiteral("s"));
  EXPECT_FALSE(p.SkipExcluseCodes()) << "s keeps its signs";
}

// Every walk ends, on any text: each cut takes at least one character or ends the walk.
TEST_F(DictionaryParse, EveryWalkEndsWithinTheLengthOfTheContent) {
  Test->Params()->AddParam(QStringLiteral("$TRNUMB2"), QStringLiteral("20"), QString());
  Test->PARAMS_PrepareAllowedNumbers();
  const QString alphabet = QStringLiteral("Gs:(),-'?! 1.S=PZ;");
  // A fixed seed produces the same 3000 texts on every run, so a failure can be repeated. The
  // unsigned arithmetic wraps by definition.
  quint32 seed = 12345;
  for (int n = 0; n < 3000; ++n) {
    QString text;
    // Lengths run from 0 to 13; the first one is 12345 % 14 = 11.
    const int len = int(seed % 14);
    for (int i = 0; i < len; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += alphabet.at(int((seed >> 16) % quint32(alphabet.size())));
    }
    // Moves the seed on even for an empty text. Without this step a length of 0 would leave the
    // seed unchanged, and all later texts would be empty as well.
    seed = seed * 1103515245u + 12345u;
    for (bool sep : {false, true}) {
      TDictionaryParseHelper p(text, QStringLiteral("TEST"), sep, 2);
      int cuts = 0;
      do {
        p.NextCut();
        // The extra one is for the closing cut: ",," gives two empty parts and the end, three cuts
        // for two characters. The assertion leaves the test at once, so a parser that stands still
        // cannot loop forever.
        ASSERT_LE(++cuts, text.size() + 1) << text.toStdString();
        ASSERT_GE(p.ActCutPos, 0);
        // Equality is allowed, as the closing cut may stand just behind the last character.
        ASSERT_LE(p.ActCutPos, text.size());
      } while (p.CutCode > dpc_OpenQuote);
    }
  }
}

// A helper given another field dictionary between two cuts (as a validation does) cuts at the
// delimiters of the dictionary it has now: "G;s" is one code for TEST and two for SEMI.
TEST_F(DictionaryParse, CutsAtTheDelimitersOfTheDictionaryInHand) {
  TGClass_Dictionary* semi = Dics.Add(QStringLiteral("SEMI"), QStringLiteral(";"), {{"G", "Gravel", "G"}});
  TDictionaryParseHelper p(QStringLiteral("G;s,G;s"), QStringLiteral("TEST"), false, 0);
  p.NextCut();
  EXPECT_EQ(p.CutTeil, QStringLiteral("G;s"));
  EXPECT_EQ(p.CutChar, u',');
  // The text left is "G;s". The helper has to look for the delimiters of SEMI now, and not reuse a
  // position found for TEST.
  p.FieldDictionary = semi;
  p.NextCut();
  EXPECT_EQ(p.CutTeil, QStringLiteral("G"));
  EXPECT_EQ(p.CutChar, u';');
  p.FieldDictionary = Test;
  p.NextCut();
  EXPECT_EQ(p.CutTeil, QStringLiteral("s"));
  EXPECT_EQ(p.CutChar, N) << "the rest has no delimiter of TEST";
}
