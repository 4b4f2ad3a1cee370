// Validation of dictionary field contents: the code-string rules with their exact error
// positions, single codes and long texts, restrictions, SEP3 dictionaries and the spell marks.
#include <gtest/gtest.h>

#include "dictionaries/CodeStringTestSupport.h"
#include "base/StringList.h"
#include "objectmodel/TG_ValidInfo.h"
#include "dictionaries/TG_DictionaryValidate.h"
#include "tables/TG_FieldDefs.h"
#include "support/TestSupport.h"

namespace {
// Fixture with the dictionary VAL, which is built anew for each test. A test may therefore change
// its codes and options without affecting the next one.
class DictionaryValidate : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Val = Dics.Add(QStringLiteral("VAL"), QStringLiteral(",();"),
                   {{"G", "Gravel", "G"}, {"s", "sand", "S"}, {"u", "water level", "U"}, {"d", "depth", "D"}});
    // With this option "u:2" is accepted and a bare "u" is an error.
    CodeOf(Val, "u")->SetBaseOption(0, true);  // demands a value after a colon
    // With this option "d(1.5)" is accepted, while "d" and "d(x)" are errors.
    CodeOf(Val, "d")->SetBaseOption(1, true);  // demands a depth in brackets
  }
  TFakeTranslationTypes Standards;
  TInMemoryDictionaries Dics;
  TGClass_Dictionary* Val = nullptr;
};

// The expected result of a check. Start counts characters from 0, and a Length of 0 gives a place
// in the text without marking any characters.
struct Outcome {
  bool Valid;
  int Number;
  int Start;
  int Length;
};
}  // namespace

TEST_F(DictionaryValidate, CodeStringRulesReportTheNumberAndPlaceOfTheError) {
  struct Case {
    const char* Text;
    bool Sep1;
    Outcome Expected;
  };
  // Unknown codes and wrong values are marked with their length: in "G,x" it is the one character
  // at 2, in "u:x" the value at 2 and in "u,G" the code at 0 that lacks its value. Errors of
  // delimiters, brackets and quotes give just a place, such as 1 for the comma that ends "G,". In
  // "G,' a 'x" the place is 7, as the blanks inside the quotes count too.
  const std::vector<Case> cases = {
      {"G,s", false, {true, 0, 0, 0}},
      {",G", false, {false, 1853, 0, 0}},
      {"G,", false, {false, 1853, 1, 0}},
      {"G;", false, {false, 1853, 1, 0}},
      {"(G)", false, {true, 0, 0, 0}},
      {"G)", false, {false, 1850, 0, 0}},
      {"G(s", false, {false, 1851, 0, 0}},
      {"G,s(G(s)", false, {false, 1851, 4, 0}},
      {"G(s),s", false, {true, 0, 0, 0}},
      {"G(s(G))", false, {true, 0, 0, 0}},
      {"G,x", false, {false, 1857, 2, 1}},
      {"G,s?,G!", false, {true, 0, 0, 0}},
      {"2.5,G", false, {true, 0, 0, 0}},
      {"u:2,G", false, {true, 0, 0, 0}},
      {"u:2.5", false, {true, 0, 0, 0}},
      {"u,G", false, {false, 1849, 0, 1}},
      {"u:x", false, {false, 1849, 2, 1}},
      {"u:2.5,)", false, {false, 1850, 6, 0}},
      {"u", false, {false, 1849, 0, 1}},
      {"d(1.5),G", false, {true, 0, 0, 0}},
      {"d(1.5;note),G", false, {true, 0, 0, 0}},
      {"d(x)", false, {false, 1856, 0, 1}},
      {"d,G", false, {false, 1856, 0, 1}},
      {"d(1.5", false, {false, 1851, 1, 0}},
      {"'a text',G", false, {true, 0, 0, 0}},
      {"'a text", false, {false, 1847, 0, 0}},
      {"G,'a text", false, {false, 1847, 2, 0}},
      {"'abc'x", false, {false, 1848, 5, 0}},
      {"G,' a 'x", false, {false, 1848, 7, 0}},
      {"G(s;u:1)", true, {false, 1854, 3, 0}},
      {"G(s);u:1", true, {true, 0, 0, 0}},
      {"G(s;u:1)", false, {true, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh result, because start and length are compared for valid texts as
    // well and must still be 0 there.
    TTG_ValidInfo info;
    info.InFieldMaxLen = 254;
    // With this switch a semicolon inside brackets is refused: "G(s;u:1)" fails at 3, the place of
    // the semicolon. Outside the brackets, as in "G(s);u:1", it is accepted, and without the
    // switch both places are.
    info.InFieldLayerSEP1 = c.Sep1;
    info.InFieldLayerSEP1Dict = 0;
    const bool valid = CheckCodeStringSyntax(QString::fromUtf8(c.Text), Val, info);
    EXPECT_EQ(valid, c.Expected.Valid) << c.Text;
    // The number is compared for failures only; a valid text is judged by the return value, start
    // and length.
    if (!c.Expected.Valid) {
      EXPECT_FALSE(info.IsValid) << c.Text;
      EXPECT_EQ(info.ErrorNumber, c.Expected.Number) << c.Text;
    }
    EXPECT_EQ(info.ErrorStart, c.Expected.Start) << c.Text;
    EXPECT_EQ(info.ErrorLength, c.Expected.Length) << c.Text;
  }
}

TEST_F(DictionaryValidate, LengthMainDelimiterAndUniqueCodes) {
  TTG_ValidInfo info;
  info.InFieldMaxLen = 254;
  // 255 characters are one more than allowed. The text is no valid code either, but the length is
  // what gets reported, with the whole text as the marked range.
  EXPECT_FALSE(CheckCodeStringSyntax(QString(255, u'G'), Val, info));
  EXPECT_EQ(info.ErrorNumber, 8894);
  EXPECT_EQ(info.ErrorLength, 255);
  EXPECT_EQ(info.ValidMessageByErrorNumber(), ResStrFmt(8894, {254}));
  // The limit itself is still allowed: "G,s" has exactly 3 characters.
  TTG_ValidInfo exact;
  exact.InFieldMaxLen = 3;
  EXPECT_TRUE(CheckCodeStringSyntax(QStringLiteral("G,s"), Val, exact));

  // A main delimiter (the first of two levels) may stand once.
  TGClass_Dictionary* two = Dics.Add(QStringLiteral("TWO"), QStringLiteral(";,"), {{"G", "Gravel", ""}, {"s", "sand", ""}},
                                     1u << 8);
  // The checks below need ";" to be the main delimiter, so the test stops here if the dictionary
  // was not set up that way.
  ASSERT_EQ(two->Description()->Dic_CutMain, u';');
  TTG_ValidInfo once;
  EXPECT_TRUE(CheckCodeStringSyntax(QStringLiteral("G,s;s"), two, once));
  TTG_ValidInfo twice;
  // The second ";" stands at 3, and that is the place reported. The character is kept as well,
  // since the message names it.
  EXPECT_FALSE(CheckCodeStringSyntax(QStringLiteral("G;s;G"), two, twice));
  EXPECT_EQ(twice.ErrorNumber, 1855);
  EXPECT_EQ(twice.ErrorStart, 3);
  EXPECT_EQ(twice.ErrorChar, u';');
  EXPECT_TRUE(twice.ValidMessageByErrorNumber().contains(u';'));
  TTG_ValidInfo trailing;
  // VAL refuses the same ending, as the case "G;" above shows, because there the semicolon is an
  // ordinary delimiter.
  EXPECT_TRUE(CheckCodeStringSyntax(QStringLiteral("G,s;"), two, trailing)) << "the main delimiter may end the text";

  // From here on a code may occur once in a text. The repeated G at 4 is marked and not the first
  // one at 0, and the message names the code.
  Val->Description()->SetUniqueCodeInput(true);
  TTG_ValidInfo unique;
  EXPECT_FALSE(CheckCodeStringSyntax(QStringLiteral("G,s,G"), Val, unique));
  EXPECT_EQ(unique.ErrorMessage, ResStrFmt(3492, {QStringLiteral("G")}));
  EXPECT_EQ(unique.ErrorStart, 4);
  EXPECT_EQ(unique.ErrorLength, 1);
}

TEST_F(DictionaryValidate, ConcatenatedCodesAndColourClassCodes) {
  // In this dictionary codes may be written together without a delimiter. One code, "b", is also
  // the beginning of another, "br", so the order in which they are tried matters.
  TGClass_Dictionary* cc = Dics.Add(QStringLiteral("CONC"), QStringLiteral(",="),
                                    {{"g", "grey", ""}, {"br", "brown", ""}, {"b", "blue", ""}}, 1u << 6);
  struct Case {
    const char* Text;
    bool Valid;
  };
  // "brg" is valid only when "br" is taken before "b": after "b" the rest "rg" would start with no
  // known code. A code may follow itself, as in "bb". "gx" fails because "x" is left over.
  for (const Case& c : {Case{"gbr", true}, Case{"brg", true}, Case{"bb", true}, Case{"gx", false},
                        Case{"2,5", true}, Case{"g,b=br", true}})
  {
    TTG_ValidInfo info;
    EXPECT_EQ(CheckCodeStringSyntax(QString::fromUtf8(c.Text), cc, info), c.Valid) << c.Text;
  }
  TStringList parts;
  // The split loses nothing: "brx=g" gives br, x, = and g. A known code carries its code object
  // and the unknown "x" a null pointer, which is how a caller tells them apart.
  cc->SEARCH_ConcatCodes(QStringLiteral("brx=g"), nullptr, parts);
  ASSERT_EQ(parts.Count(), 4);
  EXPECT_EQ(parts[0], QStringLiteral("br"));
  EXPECT_EQ(parts[1], QStringLiteral("x"));
  EXPECT_EQ(parts.Objects(1), nullptr);
  EXPECT_EQ(parts[2], QStringLiteral("="));
  EXPECT_EQ(parts.Objects(3), CodeOf(cc, "g"));

  Dics.Add(QStringLiteral("S3FARBE"), QStringLiteral(","), {{"gr", "grey", ""}}, 1u << 6);
  TTG_ValidInfo colour;
  // "10YR5.4" is not in this dictionary, whose single code is "gr", yet it passes. Dictionaries
  // with this descriptor accept such colour values besides their own codes, whereas in CONC an
  // unknown part is an error.
  EXPECT_TRUE(CheckCodeStringSyntax(QStringLiteral("10YR5.4,gr"), LoadedDictionaryByDescriptor(QStringLiteral("S3FARBE")),
                                    colour));
}

TEST_F(DictionaryValidate, ValidateDictionaryByInputType) {
  TTG_ValidInfo info;
  // The descriptor is given in lower case on purpose: VAL is still found, and the message repeats
  // the name as it was written in the field.
  info.InFieldDictionary = QStringLiteral("val");
  info.InFieldMaxLen = 254;
  EXPECT_TRUE(ValidateDictionary(TVQC_Single, QString(), info)) << "empty content";
  EXPECT_TRUE(ValidateDictionary(TVQC_Single, QStringLiteral("G"), info));
  EXPECT_FALSE(ValidateDictionary(TVQC_Single, QStringLiteral("x"), info));
  EXPECT_EQ(info.ErrorMessage, ResStrFmt(1641, {QStringLiteral("val")}));
  EXPECT_FALSE(ValidateDictionary(TVQC_Single, QStringLiteral("G,s"), info)) << "one code only";

  // The same result object has just been through a failure. That does not make the valid text
  // fail.
  EXPECT_TRUE(ValidateDictionary(TVQC_Multi, QStringLiteral("G,s"), info));
  EXPECT_FALSE(ValidateDictionary(TVQC_Multi, QStringLiteral("G,x"), info));
  EXPECT_EQ(info.ErrorMessage, ResStr(1857));
  EXPECT_FALSE(info.IsValid);

  // Both types look for the long text of an entry, and they must agree in each of the checks
  // below.
  for (TVAL_InpFldType type : {TVQK_Single, TVQK_SingleNorm}) {
    TTG_ValidInfo longs;
    longs.InFieldDictionary = QStringLiteral("VAL");
    EXPECT_TRUE(ValidateDictionary(type, QStringLiteral("Gravel"), longs));
    EXPECT_FALSE(ValidateDictionary(type, QStringLiteral("G"), longs)) << "the long text, not the code";
    EXPECT_EQ(longs.ErrorMessage, InvalidListEntryText(false));
    // This switch selects the other wording of the message; the outcome of the check stays the
    // same.
    longs.ShowF1Text = true;
    EXPECT_FALSE(ValidateDictionary(type, QStringLiteral("Clay"), longs));
    EXPECT_EQ(longs.ErrorMessage, InvalidListEntryText(true));
    // No code belongs to this class, so the restriction leaves an empty selection. "Gravel" was
    // valid a few lines earlier and is now refused, with the empty class as the reason instead of
    // an invalid entry. The flag is set during the validation.
    longs.InFieldDictionaryRestriction->ClassNodes = QStringLiteral("U\tNOWHERE");
    EXPECT_FALSE(ValidateDictionary(type, QStringLiteral("Gravel"), longs));
    EXPECT_TRUE(longs.InFieldDictionaryRestriction->EmptyClass);
    EXPECT_EQ(longs.ErrorMessage, ResStrFmt(2803, {QStringLiteral("VAL")}));
  }

  // A restriction that leaves no code.
  TTG_ValidInfo restricted;
  restricted.InFieldDictionary = QStringLiteral("VAL");
  restricted.InFieldDictionaryRestriction->ClassNodes = QStringLiteral("U\tNOWHERE");
  EXPECT_FALSE(ValidateDictionary(TVQC_Single, QStringLiteral("G"), restricted));
  EXPECT_EQ(restricted.ErrorMessage, ValidateMessage_EmptyClass(restricted));
  EXPECT_FALSE(ValidateDictionary(TVQC_Multi, QStringLiteral("G"), restricted));
  EXPECT_EQ(restricted.ErrorMessage, ValidateMessage_EmptyClass(restricted));

  // A dictionary that is not loaded: codes pass, long texts cannot be found.
  TTG_ValidInfo missing;
  missing.InFieldDictionary = QStringLiteral("NONE");
  EXPECT_TRUE(ValidateDictionary(TVQC_Single, QStringLiteral("anything"), missing));
  // With the dictionary loaded, ",," would break the delimiter rule. Without it there are no rules
  // to apply, so the text is let through.
  EXPECT_TRUE(ValidateDictionary(TVQC_Multi, QStringLiteral(",,"), missing));
  EXPECT_FALSE(ValidateDictionary(TVQK_Single, QStringLiteral("anything"), missing));
}

namespace {
// Stands in for the code tree: it notes what it was asked and refuses a content with "!", so a
// test can see both the call and how its answer is used.
class TFakeTree : public ISEP3CodeTree {
 public:
  bool CheckSyntax(const QString& Descriptor, bool IsKA4, const QString& Content, TTG_ValidInfo& ValidInfo) override {
    Seen = Descriptor + (IsKA4 ? QStringLiteral("/KA4:") : QStringLiteral(":")) + Content;
    if (Content.contains(u'!')) {
      // Just the number is set here. The message text for it has to be added by the caller, which
      // the test checks with ResStr(1857).
      ValidInfo.ErrorNumber = 1857;
      return false;
    }
    return true;
  }
  QString Translate(const QString&, bool, const QString& Content, qint32, int, const QString&, bool) override {
    return QStringLiteral("tree:") + Content;
  }
  // Holds the last request as "descriptor:content", with "/KA4" after the descriptor when the KA4
  // flag was passed.
  QString Seen;
};
}  // namespace

TEST_F(DictionaryValidate, Sep3DictionariesGoToTheCodeTree) {
  // Bit 4 sends a dictionary to the code tree, and bit 10 in addition makes it a KA4 one. Neither
  // needs any codes, since the tree judges the content.
  TGClass_Dictionary* sep3 = Dics.Add(QStringLiteral("SEP3"), QStringLiteral(","), {}, 1u << 4);
  TGClass_Dictionary* ka4 = Dics.Add(QStringLiteral("KA4"), QStringLiteral(","), {}, (1u << 4) | (1u << 10));
  TTG_ValidInfo info;
  info.InFieldDictionary = QStringLiteral("SEP3");
  EXPECT_TRUE(ValidateDictionary(TVQC_Multi, QStringLiteral("G!,,"), info)) << "no code tree: accepted as it stands";
  // Type and content are handed on for the layer even when no tree is there to check them.
  EXPECT_EQ(info.InLayerValidType, rt_sep3);
  EXPECT_EQ(info.InLayerFieldData, QStringLiteral("G!,,"));
  EXPECT_TRUE(CheckCodeStringSyntax(QStringLiteral(",,"), sep3, info)) << "the code-string rules leave SEP3 alone";

  TFakeTree tree;
  // The tree is a local variable and the global setting keeps its address, so it has to be taken
  // out again at the end of the test.
  SetSEP3CodeTree(&tree);
  EXPECT_TRUE(ValidateDictionary(TVQC_Multi, QStringLiteral("G"), info));
  EXPECT_EQ(tree.Seen, QStringLiteral("SEP3:G"));
  EXPECT_FALSE(ValidateDictionary(TVQC_Multi, QStringLiteral("G!"), info));
  EXPECT_EQ(info.ErrorMessage, ResStr(1857));
  info.InFieldDictionary = QStringLiteral("KA4");
  EXPECT_TRUE(ValidateDictionary(TVQC_Multi, QStringLiteral("x"), info));
  EXPECT_EQ(info.InLayerValidType, rt_ka4);
  EXPECT_EQ(tree.Seen, QStringLiteral("KA4/KA4:x"));
  // "abcd" contains no "!", so the tree would accept it. The error comes from the length limit of
  // 3, which applies to these dictionaries too.
  info.InFieldMaxLen = 3;
  EXPECT_FALSE(CheckSEP3Syntax(QStringLiteral("abcd"), ka4, info));
  EXPECT_EQ(info.ErrorNumber, 8894);
  EXPECT_EQ(info.ErrorLength, 4);
  SetSEP3CodeTree(nullptr);
}

TEST_F(DictionaryValidate, ValidateMultiCodeGivesTheMessage) {
  QString message;
  EXPECT_TRUE(ValidateMultiCode(QStringLiteral("G,s"), Val, message));
  EXPECT_TRUE(message.isEmpty());
  EXPECT_FALSE(ValidateMultiCode(QStringLiteral("G,s,"), Val, message));
  EXPECT_EQ(message, ResStr(1853));
  // No limit is passed in this form of the check, so 254 characters apply, as the message shows.
  EXPECT_FALSE(ValidateMultiCode(QString(255, u'G'), Val, message));
  EXPECT_EQ(message, ResStrFmt(8894, {254}));
  // A dictionary that is not the loaded one of its descriptor is checked as given.
  auto loose = MakeTestDictionary({{"K", "Clay", ""}});
  EXPECT_TRUE(ValidateMultiCode(QStringLiteral("K"), loose.get(), message));
  // G is a code of the loaded VAL but not of this dictionary. The failure shows that the
  // dictionary passed in is the one used.
  EXPECT_FALSE(ValidateMultiCode(QStringLiteral("K;G"), loose.get(), message));
  EXPECT_EQ(message, ResStr(1857));
}

TEST_F(DictionaryValidate, SpellMarksWrongCodesAndCategoryWarnings) {
  TTG_ValidInfo info;
  info.InFieldDictionary = QStringLiteral("VAL");
  TQuarloEditSpellChecker checker;
  // Positions count from 0: "xy" stands at 2 and "zz" at 16. Neither the code with its depth in
  // brackets nor the quoted text is marked.
  checker.SetContent(QStringLiteral("G,xy,d(1.5),'q',zz"));
  checker.SetCursorPos(0);
  ValidateCodeSpell(checker, info);
  ASSERT_EQ(checker.SpellElements().size(), 2u);
  EXPECT_EQ(checker.SpellElements()[0]->ErrorPosition, 2);
  EXPECT_EQ(checker.SpellElements()[0]->ErrorString, QStringLiteral("xy"));
  EXPECT_EQ(checker.SpellElements()[0]->ErrorType, mispct_Error);
  EXPECT_EQ(checker.SpellElements()[1]->ErrorPosition, 16);
  EXPECT_EQ(checker.SpellElements()[1]->ErrorString, QStringLiteral("zz"));

  // The word being typed is spared only with the option, the cursor at the end.
  SpellSpareTypedWord = true;
  checker.ClearSpellElements();
  // The cursor now stands directly behind "zz", which counts as the word still being typed and is
  // spared. "xy" lies further back and stays marked.
  checker.SetCursorPos(int(checker.Content().size()));
  ValidateCodeSpell(checker, info);
  ASSERT_EQ(checker.SpellElements().size(), 1u);
  EXPECT_EQ(checker.SpellElements()[0]->ErrorString, QStringLiteral("xy"));

  // Codes outside the restriction's input category are marked as a warning.
  CodeOf(Val, "s")->SetCodeCategories(QStringLiteral("B"));
  info.InFieldDictionaryRestriction->InputCategory = QStringLiteral("A");
  TQuarloEditSpellChecker category;
  category.SetContent(QStringLiteral("s"));
  ValidateCodeSpell(category, info);
  ASSERT_EQ(category.SpellElements().size(), 1u);
  EXPECT_EQ(category.SpellElements()[0]->ErrorType, mispct_InputCategoryWarning);
  EXPECT_EQ(category.SpellElements()[0]->ErrorString, QStringLiteral("s"));
}
