// The code searches of a dictionary: single codes under an uncertainty sign and a
// restriction, database codes, codes by text, concatenated codes, adjectival forms, the
// translation of code lists, the long-text check, long-text lists and map sheets.
#include <gtest/gtest.h>

#include "base/StringList.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"

namespace {

// Gives each test registered dictionary classes, loaded string resources and a table of four
// translation standards. A dictionary made in a test body is a local there, so it is gone before
// the fixture and its standards are.
class CodeSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
  }
  // Constructing this member registers it as the table of translation types, and destroying it
  // clears the registration, so no test has to pass it on.
  TFakeTranslationTypes Standards;
};

// Returns the texts of the list and, when Objects is given, appends the object pointer of each
// entry in the same order, so that text i and object i belong together.
QStringList Entries(const TStringList& List, QList<void*>* Objects = nullptr) {
  if (Objects)
    for (int i = 0; i < List.Count(); ++i) Objects->append(List.Objects(i));
  return List.ToStringList();
}

}  // namespace

TEST_F(CodeSearch, ASignIsPartOfTheCodeOnlyWhenSuchACodeExists) {
  struct Case {
    std::initializer_list<std::tuple<const char*, const char*, const char*>> Codes;
    const char* Code;
    char16_t Sign;
    const char* Found;  // nullptr: none
    // The sign goes in by reference. A blank afterwards means the sign was used up as part of the
    // code found; an unchanged sign is still left for the caller to treat.
    char16_t SignAfter;
  };
  // With G? and G both stored, G under ? gives G? and the sign turns blank. With G alone the
  // search falls back to G and ? stays. For X neither X? nor X exists, so nothing is found and the
  // sign stays too.
  const Case cases[] = {
      {{{"G?", "gravel, uncertain", ""}, {"G", "gravel", ""}}, "G", u'?', "G?", u' '},
      {{{"G", "gravel", ""}}, "G", u'?', "G", u'?'},
      {{{"G!", "gravel, sure", ""}, {"G", "gravel", ""}}, "G", u'!', "G!", u' '},
      {{{"G?", "gravel, uncertain", ""}, {"G", "gravel", ""}}, "G", u' ', "G", u' '},
      {{{"G", "gravel", ""}}, "X", u'?', nullptr, u'?'},
  };
  for (const Case& c : cases) {
    auto d = MakeTestDictionary(c.Codes);
    QChar sign(c.Sign);
    TGClass_DictionaryCode* found = d->SEARCH_CODEExt(QString::fromUtf8(c.Code), sign, nullptr);
    EXPECT_EQ(found ? found->Code() : QString(), c.Found ? QString::fromUtf8(c.Found) : QString()) << c.Code;
    EXPECT_EQ(sign, QChar(c.SignAfter)) << c.Code;
    // A fresh copy is needed, since the search above may have turned the first one into a blank.
    QChar again(c.Sign);
    EXPECT_EQ(d->SEARCH_CODEExistExt(QString::fromUtf8(c.Code), again, nullptr), c.Found != nullptr);
  }
}

TEST_F(CodeSearch, RestrictionsByCodeStartAndByClass) {
  auto d = MakeTestDictionary({{"G", "gravel", ""}, {"S", "sand", ""}, {"U", "silt", ""}});
  // The class is addressed by FINE, the third argument, and not by its name fine. Silt and sand
  // are its codes; gravel stays outside, so that a code can exist and still be refused.
  TGClass_DictionaryTreeNode* fine = d->DictionaryTree()->RootNode()->AddNode(dicttn_class, QStringLiteral("fine"), QStringLiteral("FINE"));
  fine->AddNode(dicttn_code, QStringLiteral("S"));
  fine->AddNode(dicttn_code, QStringLiteral("U"));
  d->DictionaryTree()->RootNode()->AddNode(dicttn_class, QStringLiteral("empty"), QStringLiteral("EMPTY"));
  struct Case {
    const char* Code;
    const char* StartsWith;
    // A letter, a tab and the identifier of the class. An empty text sets no class restriction.
    const char* ClassNodes;
    bool Found;
    bool EmptyClass;
  };
  // EmptyClass tells two kinds of failure apart: G is missing from FINE, which does have codes, so
  // the flag stays false, while EMPTY and NOWHERE offer no code at all and set it.
  const Case cases[] = {
      {"G", "S", "", false, false},          // a code start of S rejects G
      {"S", "S", "", true, false},
      {"S", "", "U\tFINE", true, false},     // in the class
      {"G", "", "U\tFINE", false, false},    // exists, but not in the class
      {"S", "", "U\tEMPTY", false, true},    // a class without codes
      {"S", "", "U\tNOWHERE", false, true},  // no such class
  };
  for (const Case& c : cases) {
    TDictionaryQueryRestriction r;
    r.CodeStartsWith = QString::fromUtf8(c.StartsWith);
    r.ClassNodes = QString::fromUtf8(c.ClassNodes);
    // Starting from the opposite of the expected value makes a search that never writes the flag
    // fail here, for true as well as for false.
    r.EmptyClass = !c.EmptyClass;  // cleared by the search first
    QChar sign = u' ';
    EXPECT_EQ(d->SEARCH_CODEExt(QString::fromUtf8(c.Code), sign, &r) != nullptr, c.Found) << c.Code << c.ClassNodes;
    EXPECT_EQ(r.EmptyClass, c.EmptyClass) << c.Code << c.ClassNodes;
  }
}

TEST_F(CodeSearch, DatabaseCodesTryTheCodeWithoutItsSignFirst) {
  // G exists with and without its sign, X only with it, and S gets no database code, so every step
  // of the fallback has a code to show it.
  auto d = MakeTestDictionary({{"G", "gravel", ""}, {"G?", "gravel, uncertain", ""}, {"S", "sand", ""}, {"X?", "x", ""}});
  d->Codes()->SEARCH_SearchCode(QStringLiteral("G"), false)->SetCodeDB(QStringLiteral("GR"));
  d->Codes()->SEARCH_SearchCode(QStringLiteral("G?"), false)->SetCodeDB(QStringLiteral("GRQ"));
  d->Codes()->SEARCH_SearchCode(QStringLiteral("X?"), false)->SetCodeDB(QStringLiteral("XQ"));
  struct Case {
    const char* Code;
    char16_t Sign;
    const char* Recode;
  };
  // G under ? gives GR and not GRQ, because plain G is tried first. X has no plain code, so X?
  // supplies XQ. S has no database code and Z does not exist: both come back as they were passed
  // in.
  for (const Case& c : {Case{"G", u'?', "GR"}, Case{"X", u'?', "XQ"}, Case{"S", u' ', "S"}, Case{"Z", u'?', "Z"},
                        Case{"", u'?', ""}})
    EXPECT_EQ(d->SEARCH_GetRecodeDB(QString::fromUtf8(c.Code), QChar(c.Sign)), QString::fromUtf8(c.Recode)) << c.Code;
}

TEST_F(CodeSearch, ExtendedInternalCodesOnlyCountWithTheirOption) {
  // Only A7 ends in a digit, so only A7 can enter the list of extended internal codes.
  auto d = MakeTestDictionary({{"A7", "a seven", ""}, {"B", "b", ""}});
  EXPECT_TRUE(d->SEARCH_CodeInExtIntCodes(QStringLiteral("B"))) << "without the option every code passes";
  d->Description()->SetUseExtIntCodes(true);
  // The list is built by this call; setting the option alone is not relied on here to fill it.
  d->Codes()->PrepareExtIntCodes();
  EXPECT_TRUE(d->SEARCH_CodeInExtIntCodes(QStringLiteral("A7")));
  EXPECT_FALSE(d->SEARCH_CodeInExtIntCodes(QStringLiteral("B")));
  EXPECT_FALSE(d->SEARCH_CodeInExtIntCodes(QStringLiteral("a7"))) << "exact and case-sensitive";
}

TEST_F(CodeSearch, CodesByText) {
  // Sand belongs to two codes. A search by text has to settle on one of them, and gives S, which
  // sorts before S2.
  auto d = MakeTestDictionary({{"G", "Gravel", "Gr"}, {"S", "Sand", "Sa"}, {"S2", "Sand", ""}});
  EXPECT_EQ(d->SEARCH_CodeStringByDefaultLong(QStringLiteral("Sand"), false), QStringLiteral("S"));
  EXPECT_EQ(d->SEARCH_CodeStringByDefaultLong(QStringLiteral("sand"), false), QString());
  EXPECT_EQ(d->SEARCH_CodeStringByDefaultLong(QStringLiteral("gRAVEL"), true), QStringLiteral("G"));
  QString code;
  // Preset to true, so that the false expected below must have been written by the search.
  bool empty = true;
  EXPECT_TRUE(d->SEARCH_CodeStringByInputLong(QStringLiteral("Gravel"), QString(), code, empty));
  EXPECT_EQ(code, QStringLiteral("G"));
  EXPECT_FALSE(empty);
  EXPECT_EQ(d->SEARCH_CodeStringByInputLong(QStringLiteral("nothing")), QString());
  EXPECT_FALSE(d->SEARCH_CodeStringByInputLong(QString(), QString(), code, empty));

  // Class C holds G only, which leaves Sand as a text that exists in the dictionary but not in the
  // class.
  TGClass_DictionaryTreeNode* cls = d->DictionaryTree()->RootNode()->AddNode(dicttn_class, QStringLiteral("coarse"), QStringLiteral("C"));
  cls->AddNode(dicttn_code, QStringLiteral("G"));
  EXPECT_TRUE(d->SEARCH_CodeStringByInputLong(QStringLiteral("Gravel"), QStringLiteral("U\tC"), code, empty));
  // The class has codes, only not this one: the code text is emptied and the flag stays false. The
  // unknown class NONE further down gives the same failure with the flag true.
  EXPECT_FALSE(d->SEARCH_CodeStringByInputLong(QStringLiteral("Sand"), QStringLiteral("U\tC"), code, empty));
  EXPECT_EQ(code, QString());
  EXPECT_FALSE(empty);
  EXPECT_FALSE(d->SEARCH_CodeStringByInputLong(QStringLiteral("Sand"), QStringLiteral("U\tNONE"), code, empty));
  EXPECT_TRUE(empty);

  EXPECT_EQ(d->SEARCH_CODEGetDefaultNormText(QStringLiteral("S")), QStringLiteral("Sa"));
  EXPECT_EQ(d->SEARCH_DefaultLong(QStringLiteral("g"), true), QStringLiteral("Gravel"));
  EXPECT_EQ(d->SEARCH_DefaultLong(QStringLiteral("g"), false), QString());
  EXPECT_TRUE(d->SEARCH_CODEExists(QStringLiteral("S2")));
  EXPECT_FALSE(d->SEARCH_CODEIsMeasurementPointCode(QStringLiteral("nothing")));
  EXPECT_EQ(d->SEARCH_CodeDef(QString(), 0), nullptr);
  // The definition is dereferenced in the next check, so a null pointer has to end the test here.
  ASSERT_NE(d->SEARCH_CodeDef(QStringLiteral("G"), 0), nullptr);
  EXPECT_EQ(d->SEARCH_CodeDef(QStringLiteral("G"), 0)->CodeStandard(), 1) << "0 is the default standard";
}

TEST_F(CodeSearch, ConcatenatedCodesSplitFromTheRightLongestCodeFirst) {
  // The codes overlap on purpose: br ends in r, which is a code as well, and begins with b,
  // another one. The split therefore depends on the direction and on trying longer codes first.
  auto d = MakeTestDictionary({{"rt", "rot", ""}, {"br", "braun", ""}, {"b", "blau", ""}, {"r", "r", ""}});
  struct Case {
    const char* Text;
    QStringList Entries;
    QList<bool> IsCode;
  };
  // brb is read from its end: b is taken first, then br is preferred to r, which gives br, b. In
  // xbr the rest x is no code and becomes an entry without an object. Two equals signs in a row
  // leave one entry.
  const Case cases[] = {
      {"rt=br", {"rt", "=", "br"}, {true, false, true}},
      {"xbr", {"x", "br"}, {false, true}},
      {"brb", {"br", "b"}, {true, true}},
      {"=", {"="}, {false}},
      {"rt==", {"rt", "="}, {true, false}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    TStringList list;
    d->SEARCH_ConcatCodes(QString::fromUtf8(c.Text), nullptr, list);
    QList<void*> objects;
    EXPECT_EQ(Entries(list, &objects), c.Entries) << c.Text;
    // Both bounds are checked because the comparison above does not stop the test when the number
    // of entries differs.
    for (int i = 0; i < objects.size() && i < c.IsCode.size(); ++i)
      EXPECT_EQ(objects[i] != nullptr, c.IsCode[i]) << c.Text << " entry " << i;
  }
  // Entries go to the front of a list that is not emptied.
  TStringList list;
  // This entry shows that the search neither clears the list nor appends behind what it holds.
  list.Add(QStringLiteral("kept"));
  d->SEARCH_ConcatCodes(QStringLiteral("rt"), nullptr, list);
  EXPECT_EQ(list.ToStringList(), (QStringList{"rt", "kept"}));
  // Under a restriction a longer code that is not allowed gives way to shorter ones.
  TDictionaryQueryRestriction r;
  r.CodeStartsWith = QStringLiteral("b");
  TStringList restricted;
  d->SEARCH_ConcatCodes(QStringLiteral("br"), &r, restricted);
  EXPECT_EQ(restricted.ToStringList(), (QStringList{"br"}));
  // Now br fails the restriction since it starts with b. The shorter r passes and is split off,
  // and the b left over is not allowed as a code.
  r.CodeStartsWith = QStringLiteral("r");
  TStringList other;
  d->SEARCH_ConcatCodes(QStringLiteral("br"), &r, other);
  EXPECT_EQ(other.ToStringList(), (QStringList{"b", "r"}));
  EXPECT_EQ(other.Objects(0), nullptr) << "b is not allowed: a single character without code";
}

TEST_F(CodeSearch, AdjectivalFormsPerStandard) {
  struct Case {
    const char* Text;
    qint32 Standard;
    const char* Result;
  };
  // Standards 1, 25 and 34 use the German form, which changes the vowel and adds lich: rot becomes
  // rötlich, grau gräulich. Standards 2 and 5 append an equals sign instead and leave the vowel
  // alone. An empty text gets the ending alone.
  for (const Case& c : {Case{"rot", 1, "rötlich"}, Case{"braun", 25, "bräunlich"}, Case{"grau", 34, "gräulich"},
                        Case{"red", 5, "red="}, Case{"rot", 2, "rot="}, Case{"", 1, "lich"}})
    EXPECT_EQ(TGClass_Dictionary::SEARCH_ReplaceLich(QString::fromUtf8(c.Text), c.Standard), QString::fromUtf8(c.Result))
        << c.Text << " " << c.Standard;
}

TEST_F(CodeSearch, ListsOfCodesTranslateToInputLongTexts) {
  auto d = MakeTestDictionary({{"G", "Gravel", ""}, {"S", "Sand [fine]", ""}});
  struct Case {
    const char* Content;
    const char* Result;
  };
  // The content is cut at the commas and each part is trimmed. Unknown parts such as xyz stay as
  // they are, blank parts vanish, and Sand [fine] loses its bracketed comment. The search respects
  // case, so g is not translated to Gravel.
  for (const Case& c : {Case{"G, xyz, ,S", "Gravel, xyz, Sand"}, Case{"", ""}, Case{" , ", ""}, Case{"g", "g"}})
    EXPECT_EQ(d->TRANSLATE_MultiCodeInputContent(QString::fromUtf8(c.Content)), QString::fromUtf8(c.Result)) << c.Content;
}

TEST_F(CodeSearch, LongTextCheckReportsThroughTheValidInfo) {
  auto d = MakeTestDictionary({{"G", "Gravel", ""}});
  struct Case {
    const char* Text;
    bool LongEdit;
    bool Valid;
    qint32 Error;
  };
  // The limit is ten characters. Sand fits but is no known long text, which is error 1866; the
  // last text has 22 characters and reports the length error 8894 instead. With LongEdit set, a
  // text unknown to the dictionary is accepted.
  for (const Case& c : {Case{"", false, true, 0}, Case{"anything", true, true, 0}, Case{"Gravel", false, true, 0},
                        Case{"Sand", false, false, 1866}, Case{"a text longer than ten", false, false, 8894}}) {
    TTG_ValidInfo info;
    info.InFieldMaxLen = 10;
    // Set beforehand to show that the check resets the flag whatever its result is.
    info.InFieldDictionaryRestriction->EmptyClass = true;
    EXPECT_EQ(d->SYNTAX_CheckLong(QString::fromUtf8(c.Text), c.LongEdit, info), c.Valid) << c.Text;
    EXPECT_EQ(info.ErrorNumber, c.Error) << c.Text;
    // On an error the whole text is marked: length 4 for Sand and 22 for the long one. A valid
    // text leaves 0.
    EXPECT_EQ(info.ErrorLength, c.Valid ? 0 : qint32(QString::fromUtf8(c.Text).size())) << c.Text;
    EXPECT_FALSE(info.InFieldDictionaryRestriction->EmptyClass);
  }
  // The comma counts as decimal separator, while a percent sign makes the text no number until the
  // SEP3 option is set.
  EXPECT_TRUE(d->SYNTAX_CheckSimpleNumber(QStringLiteral("2,5")));
  EXPECT_FALSE(d->SYNTAX_CheckSimpleNumber(QStringLiteral("20%")));
  d->Description()->SetIsSEP3(true);
  EXPECT_TRUE(d->SYNTAX_CheckSimpleNumber(QStringLiteral("20%%"))) << "SEP3 drops trailing percent signs";
}

TEST_F(CodeSearch, DefaultLongListsInCodeOrTreeOrder) {
  // Sand and sand differ only in case, and the category of X differs from that of the other three
  // codes, so sorting, duplicates and category filter can be told apart.
  auto d = MakeTestDictionary({{"S", "Sand", ""}, {"G", "Gravel", ""}, {"U", "sand", ""}, {"X", "Other", ""}});
  for (const char* code : {"S", "G", "U"})
    d->Codes()->SEARCH_SearchCode(QString::fromLatin1(code), false)->SetCodeCategories(QStringLiteral("lab"));
  d->Codes()->SEARCH_SearchCode(QStringLiteral("X"), false)->SetCodeCategories(QStringLiteral("field"));
  TStringList list;
  // Options 1 and 2 without tree nodes: the sorted list with an empty first entry; texts
  // that differ in case only count as one and the second gets its code.
  d->GetDefaultLongs(list, 1 | 2, nullptr, TResourceLanguage(0));
  EXPECT_EQ(list.ToStringList(), (QStringList{"", "Gravel", "Other", "Sand", "sand [U]"}));
  // Each text carries its code as object. Gravel stands at index 1 because the empty entry takes
  // index 0.
  EXPECT_EQ(list.Objects(1), d->Codes()->SEARCH_SearchCode(QStringLiteral("G"), false));
  TDictionaryQueryRestriction r;
  r.CodeStartsWith = QStringLiteral("S");
  // The list is emptied before it is filled: none of the five entries from the call above remains.
  d->GetDefaultLongs(list, 0, &r, TResourceLanguage(0));
  EXPECT_EQ(list.ToStringList(), (QStringList{"Sand"}));
  TDictionaryQueryRestriction category;
  category.InputCategory = QStringLiteral("field");
  d->GetDefaultLongs(list, 0, &category, TResourceLanguage(0));
  EXPECT_EQ(list.ToStringList(), (QStringList{"Other"}));
  // Tree order: depth first, in child order, only code nodes of existing codes.
  TGClass_DictionaryTreeNode* root = d->DictionaryTree()->RootNode();
  TGClass_DictionaryTreeNode* cls = root->AddNode(dicttn_class, QStringLiteral("coarse"), QStringLiteral("C"));
  cls->AddNode(dicttn_code, QStringLiteral("X"));
  cls->AddNode(dicttn_code, QStringLiteral("G"));
  // A code node whose code is not in the dictionary must be passed over when the tree is walked.
  root->AddNode(dicttn_code, QStringLiteral("missing"));
  root->AddNode(dicttn_code, QStringLiteral("S"));
  // X, G and S come in the order of their nodes. U has no node and is left out, and although r
  // asks for codes starting with S, Other and Gravel are listed.
  d->GetDefaultLongs(list, 2, &r, TResourceLanguage(0));
  EXPECT_EQ(list.ToStringList(), (QStringList{"Other", "Gravel", "Sand"})) << "the restriction does not apply";
}

TEST_F(CodeSearch, MapSheetsContainTheirWesternAndSouthernEdgesOnly) {
  // The code names the south-west corner in kilometres, and a sheet is two kilometres wide and
  // high: 3560-5940 covers 3560000 up to but not including 3562000, and 5940000 up to but not
  // including 5942000.
  auto d = MakeTestDictionary({{"3560-5940", "sheet a", ""}, {"3562-5940", "sheet b", ""}});
  struct Case {
    double RW;
    double HW;
    const char* Sheet;
  };
  for (const Case& c : {Case{3560000, 5940000, "3560-5940"}, Case{3561999.5, 5941999, "3560-5940"},
                        Case{3562000, 5940000, "3562-5940"},  // the eastern edge of the first sheet
                        Case{3560000, 5942000, ""}, Case{3564000, 5940000, ""}, Case{3559999, 5940000, ""}})
    EXPECT_EQ(d->LANU_GetDGK5(c.RW, c.HW), QString::fromUtf8(c.Sheet)) << c.RW << " " << c.HW;
  // The point lies inside 3564-5940, but 3562-EFGH sorts before that code and is met first.
  auto odd = MakeTestDictionary({{"3560-5940", "a", ""}, {"3562-EFGH", "not a sheet", ""}, {"3564-5940", "c", ""}});
  EXPECT_EQ(odd->LANU_GetDGK5(3564500, 5940500), QString()) << "a code that is no number ends the search";
}

TEST_F(CodeSearch, SheetCodesAreReplacedByThoseWhoseCodeIsTheirDatabaseCode) {
  // The old code must disappear, since the target's codes are replaced and not added to.
  auto target = MakeTestDictionary({{"old", "old", ""}});
  auto source = MakeTestDictionary({{"A1", "a", ""}, {"B2", "b", ""}, {"C3", "c", ""}});
  // The database code a1 equals A1 apart from case and still counts as the same. B2 has a
  // different database code and is not taken over.
  source->Codes()->SEARCH_SearchCode(QStringLiteral("A1"), false)->SetCodeDB(QStringLiteral("a1"));
  source->Codes()->SEARCH_SearchCode(QStringLiteral("B2"), false)->SetCodeDB(QStringLiteral("X"));
  source->Codes()->SEARCH_SearchCode(QStringLiteral("C3"), false)->SetCodeDB(QStringLiteral("C3"));
  target->LANU_ReplaceDGK5R(*source);
  EXPECT_EQ(CodeOrder(*target->Codes()), (QStringList{"A1", "C3"}));
  EXPECT_EQ(target->Codes()->CodeAt(0)->DefaultLong(), QString()) << "only the code is copied";
}
