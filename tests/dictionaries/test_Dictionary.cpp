// Code dictionaries: codes, their texts per standard, the stored form and the long-text index.
#include <gtest/gtest.h>

#include "legacy/Quarlo.LegacyDictionaries.h"
#include "legacy/Quarlo.LegacyRegistration.h"

#include <QTemporaryDir>

#include "base/SignRecords.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"
#include "DictionaryTestSupport.h"

namespace {
// Prepares the dictionary classes, the string resources and four translation standards for each
// test, and starts each one with German as interface language.
class Dictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    // The interface language is a global that decides which localized text is read or written, so
    // it is set before every test rather than taken over from the one before.
    UserLanguage = gstr_german;
  }
  TFakeTranslationTypes Standards;
};
}  // namespace

TEST_F(Dictionary, CodesSortOrdinallyAndAreFoundByCode) {
  auto d = MakeTestDictionary({{"b", "small b", ""}, {"B", "big B", ""}, {"a", "small a", ""}});
  // Upper case comes before lower case by character value: B is 66, a is 97, b is 98.
  EXPECT_EQ(CodeOrder(*d->Codes()), QStringList({"B", "a", "b"}));
  EXPECT_EQ(d->Codes()->SEARCH_SearchCode(QStringLiteral("b"), false)->DefaultLong(), QStringLiteral("small b"));
  EXPECT_EQ(d->Codes()->SEARCH_SearchCode(QStringLiteral("B"), false)->DefaultLong(), QStringLiteral("big B"));
  EXPECT_EQ(d->Codes()->SEARCH_SearchCode(QStringLiteral("c"), false), nullptr);
  EXPECT_EQ(d->Codes()->SEARCH_SearchCode(QStringLiteral("A"), true)->Code(), QStringLiteral("a"));
}

TEST_F(Dictionary, CodeSearchFoldsTheCaseOfAToZOnlyWhenAsked) {
  // Ordinal order Kies SAND ton Ä1 is also the order without regard to case, so both searches are defined.
  auto d = MakeTestDictionary({{"ton", "Ton", ""}, {"Kies", "Kies", ""}, {"Ä1", "Auffüllung", ""}, {"SAND", "Sand", ""}});
  // The cases below rely on this order, so the test stops here if it differs.
  ASSERT_EQ(CodeOrder(*d->Codes()), QStringList({"Kies", "SAND", "ton", "Ä1"}));
  const struct {
    const char* key;
    bool ignoreCase;
    const char* found;  // nullptr: no code
  } cases[] = {
      {"Kies", false, "Kies"}, {"Kies", true, "Kies"},  {"kies", false, nullptr}, {"KIES", true, "Kies"},
      {"sand", false, nullptr}, {"sand", true, "SAND"}, {"TON", false, nullptr}, {"TON", true, "ton"},
      {"Ä1", true, "Ä1"},       {"ä1", true, nullptr},  // only A to Z fold
      {"Kie", true, nullptr},   {"tons", true, nullptr},
  };
  for (const auto& c : cases) {
    // Adds the key and the mode to every failure message of this round, since the checks
    // themselves do not show which case they belong to.
    SCOPED_TRACE(std::string(c.key) + (c.ignoreCase ? " ignoring case" : " with case"));
    const TGClass_DictionaryCode* code = d->Codes()->SEARCH_SearchCode(QString::fromUtf8(c.key), c.ignoreCase);
    if (!c.found) {
      EXPECT_EQ(code, nullptr);
    } else {
      // Stops before the null pointer would be dereferenced in the next line.
      ASSERT_NE(code, nullptr);
      EXPECT_EQ(code->Code(), QString::fromUtf8(c.found));
    }
  }
}

TEST_F(Dictionary, LongTextsAndNormsFindTheirCodes) {
  // Two codes share the text Sand, with Z given before A, so the answer below shows sort order and
  // not the order of adding.
  auto d = MakeTestDictionary({{"Z", "Sand", "S"}, {"G", "Gravel", "G"}, {"A", "Sand", "S2"}, {"X", "Silt", "' '"}});
  EXPECT_EQ(d->Codes()->SEARCH_CodeByDefaultLong(QStringLiteral("Sand"))->Code(), QStringLiteral("A"))
      << "of two codes with the same text the one that sorts first";
  EXPECT_EQ(d->Codes()->SEARCH_CodeByDefaultLong(QString()), nullptr);
  EXPECT_EQ(d->Codes()->SEARCH_CodeByDefaultLong(QStringLiteral("sand")), nullptr) << "case-sensitive";
  EXPECT_EQ(d->Codes()->SEARCH_SearchCodeByDefaultNormText(QStringLiteral("G"))->Code(), QStringLiteral("G"));
  TGClass_DictionaryCode* silt = d->Codes()->SEARCH_SearchCode(QStringLiteral("X"), false);
  EXPECT_EQ(silt->TranslationNorm(0), QStringLiteral(" ")) << "a stored \"' '\" reads as one blank";
  EXPECT_EQ(silt->TranslationNorm(2), QString()) << "no definition for the standard";

  EXPECT_EQ(d->Codes()->GetNearestIndex(QString(), false), 0);
  // H is no code; its place would be between G and X, so the index of X is returned.
  EXPECT_EQ(d->Codes()->GetNearestIndex(QStringLiteral("H"), false), 2);  // A G | X Z
  // Behind the last code the result is limited to the last index, 3, and not the count, 4.
  EXPECT_EQ(d->Codes()->GetNearestIndex(QStringLiteral("zzz"), false), 3);
  EXPECT_EQ(d->Codes()->GetNearestIndex(QStringLiteral("Silt"), true), 2);
  EXPECT_EQ(d->Codes()->GetNearestIndex(QStringLiteral("zzz"), true), 3);
}

TEST_F(Dictionary, TextsFollowTheUserInterfaceLanguageWithFallbacks) {
  auto d = MakeTestDictionary({{"S", "Sand [fine]", ""}});
  TGClass_DictionaryCodeDef* def = d->Codes()->CodeAt(0)->CodeDefs()->DefaultCodeDef();
  ASSERT_TRUE(def);
  EXPECT_EQ(def->LongWithoutComment(), QStringLiteral("Sand"));
  def->SetLong(QStringLiteral("sandy [a] [b]"));
  // Only the last bracketed part is a comment: [b] is cut off together with the blank before it
  // and [a] stays.
  EXPECT_EQ(def->LongWithoutComment(), QStringLiteral("sandy [a]"));

  // Only a French entry: an English user interface shows it (the first entry).
  def->Long_LocalizeStrings()->FreeAll();
  def->Long_LocalizeStrings()->SetString(gstr_france, QStringLiteral("sable"));
  {
    TUserLanguageScope english(gstr_english);
    EXPECT_EQ(def->Long(), QStringLiteral("sable"));
  }
  // Freeing the localized entries leaves the stored text alone, so the value last passed to
  // SetLong shows again.
  def->Long_LocalizeStrings()->FreeAll();
  EXPECT_EQ(def->Long(), QStringLiteral("sandy [a] [b]")) << "the stored text without localized entries";

  // Writing sets the stored text and the entry of the interface language; empty removes it.
  {
    TUserLanguageScope english(gstr_english);
    def->SetLong(QStringLiteral("sand"));
  }
  // LongStream gives the stored text, which follows the last write whatever language the interface
  // had then.
  EXPECT_EQ(def->LongStream(), QStringLiteral("sand"));
  EXPECT_EQ(def->Long_LocalizeStrings()->GetString(gstr_english), QStringLiteral("sand"));
  {
    TUserLanguageScope english(gstr_english);
    def->SetLong(QString());
  }
  // The entry itself is gone, not just blank, so that a later read can fall back to another text.
  EXPECT_EQ(def->Long_LocalizeStrings()->FindLanguage(gstr_english), nullptr);
}

TEST_F(Dictionary, TranslationsChooseTheStandardsOfALanguage) {
  // The default definition belongs to standard 1. The next lines add standard 2, English, with a
  // comment in brackets, and standard 4, French, without one.
  auto d = MakeTestDictionary({{"S", "Sand [DIN]", ""}});
  TGClass_DictionaryCode* code = d->Codes()->CodeAt(0);
  code->CodeDefs()->LanguageCodeDefNeeded(2)->SetLong(QStringLiteral("sand [BS]"));
  code->CodeDefs()->LanguageCodeDefNeeded(4)->SetLong(QStringLiteral("sable"));
  // The second argument drops the bracketed comment. Standard 0 stands for the default one, and a
  // standard without a definition, such as 9, gives an empty text.
  EXPECT_EQ(code->TranslationLong(2, true), QStringLiteral("sand"));
  EXPECT_EQ(code->TranslationLong(2, false), QStringLiteral("sand [BS]"));
  EXPECT_EQ(code->TranslationLong(0, false), QStringLiteral("Sand [DIN]"));
  EXPECT_EQ(code->TranslationLong(9, false), QString());
  {
    TUserLanguageScope english(gstr_english);
    // With the third argument the interface language chooses the standard: English leads to
    // standard 2. The comment is dropped here even though the second argument is false.
    EXPECT_EQ(code->TranslationLong(0, false, true), QStringLiteral("sand"));
  }
  // The input language is separate from the interface language, which is still German here; French
  // finds the text of standard 4.
  UserDataInputLanguage = gstr_france;
  EXPECT_EQ(code->TranslationInputLong(), QStringLiteral("sable"));
  UserDataInputLanguage = gstr_italian;  // no standard of that language: the default long
  EXPECT_EQ(code->TranslationInputLong(), QStringLiteral("Sand"));
  // The standards are tried in the order of the list, so French wins over English here. If none of
  // them has a definition, as with 7, the default long text is returned.
  EXPECT_EQ(code->FindLong(false, {4, 2}), QStringLiteral("sable"));
  EXPECT_EQ(code->FindLong(false, {7}), QStringLiteral("Sand [DIN]"));
  // Index 1 is the second definition, the one added for standard 2, and its name comes from the
  // table of translation types.
  EXPECT_EQ(code->CodeDefs()->Def(1)->GetUserClassName(), QStringLiteral("BS"));
}

TEST_F(Dictionary, OptionWordsOfCodesAndDescriptions) {
  auto d = MakeTestDictionary({{"S", "Sand", ""}});
  TGClass_DictionaryCode* code = d->Codes()->CodeAt(0);
  const struct {
    qint32 written, read;
    quint32 word;
  } groups[] = {{1, 1, 1u}, {6, 6, 32u}, {7, 0, 0u}, {0, 0, 0u}, {-1, 0, 0u}};
  for (const auto& g : groups) {
    code->SetCodeGroupOptionType(g.written);
    EXPECT_EQ(code->CodeGroupOptions(), g.word) << g.written;
    EXPECT_EQ(code->CodeGroupOptionType(), g.read) << g.written;
  }
  // The word written is 16 + 512 + 32 = 560. Bits 4 and 9 both choose a number type and only one
  // can hold, so bit 9 is dropped and 48 is read back. Bit 5 is the separate colon option.
  code->SetObjectCodeOpt((1u << 4) | (1u << 9) | (1u << 5));
  EXPECT_EQ(code->TranslateNumberType(), dctnu_Anteil2) << "bit 4 comes before bit 9";
  EXPECT_TRUE(code->SyntaxOptionColon());
  EXPECT_EQ(code->GetObjectCodeOpt(), (1u << 4) | (1u << 5));
  code->SetObjectCodeOpt(0);
  EXPECT_EQ(code->TranslateNumberType(), dctnu_Empty);

  TGClass_DictionaryDescription* desc = d->Description();
  desc->SetOptions(0xFFFFFFFFu);
  // The system bits have a setter of their own. Setting every ordinary option must not switch them
  // on, which is why the word read back lacks exactly these bits.
  desc->SetSystemOptions(0);
  EXPECT_EQ(desc->Options(), 0xFFFFFFFFu & ~TGClass_DictionaryDescription::SystemOptionBits);
  EXPECT_TRUE(desc->AllowCodeChange());
  // With bit 8 the first delimiter becomes the main cut and the second the inner one. Without it
  // there is no main cut, and the first delimiter serves as the inner one.
  desc->SetOptions(1u << 8);
  desc->SetDelimiters(QStringLiteral(";,"));
  EXPECT_EQ(desc->Dic_CutMain, u';');
  EXPECT_EQ(desc->Dic_CutDef, u',');
  desc->SetOptions(0);
  // The delimiters are written again after the option word has changed, so that they are split
  // under the option now in force.
  desc->SetDelimiters(QStringLiteral(";,"));
  EXPECT_EQ(desc->Dic_CutMain, QChar(0));
  EXPECT_EQ(desc->Dic_CutDef, u';');
  // The start of the descriptor decides, without regard to case: %IMDx and %imd both count, while
  // %IM is one character too short.
  for (const char* in : {"%IMDx", "%imd", "$gegtype", "$GEGBEHA"}) {
    desc->SetDescriptor(QString::fromUtf8(in));
    EXPECT_TRUE(desc->IsInMem()) << in;
  }
  desc->SetDescriptor(QStringLiteral("%IM"));
  EXPECT_FALSE(desc->IsInMem());
}

TEST_F(Dictionary, ExtIntCodesAreTheCodesEndingInZeroToNine) {
  // '/' and ':' stand just before '0' and just after '9'.
  auto d = MakeTestDictionary({{"G0", "", ""}, {"G9", "", ""}, {"G/", "", ""}, {"G:", "", ""}, {"9G", "", ""},
                               {"G٣", "", ""}, {"5", "", ""}});
  d->Codes()->PrepareExtIntCodes();
  // Only the last character counts, and only the ASCII digits: 9G has its digit in front, and the
  // Arabic digit three does not pass. A code that is nothing but a digit is included.
  EXPECT_EQ(d->Codes()->ExtIntCodes().ToStringList(), QStringList({"5", "G0", "G9"}));
}

TEST_F(Dictionary, ExtIntCodesSymbolsSignsAndCategories) {
  auto d = MakeTestDictionary({{"G2", "Gravel 2", ""}, {"Gs", "Gravel s", ""}, {"G10", "Gravel 10", ""}});
  d->Codes()->PrepareExtIntCodes();
  // G10 sorts before G2 because 1 comes before 2 as a character. The indexes used below are
  // therefore 0 for G10, 1 for G2 and 2 for Gs.
  EXPECT_EQ(d->Codes()->ExtIntCodes().ToStringList(), QStringList({"G10", "G2"}));

  EXPECT_FALSE(d->HasSymbol(2)) << "the first code has no definition of standard 2";
  d->Codes()->CodeAt(2)->CodeDefs()->DefaultCodeDef()->Graphic()->SetSymbolNumber(5);
  EXPECT_TRUE(d->HasSymbol(1));
  // The first code gets a definition of standard 2 but is given no symbol; the symbol is set on
  // the second code, so HasSymbol must look beyond the first.
  d->Codes()->CodeAt(0)->CodeDefs()->LanguageCodeDefNeeded(2);
  d->Codes()->CodeAt(1)->CodeDefs()->LanguageCodeDefNeeded(2)->Graphic()->SetSymbolNumber(3);
  EXPECT_TRUE(d->HasSymbol(2));

  TGClass_DictionaryCodeSign* sign = d->Codes()->CodeAt(0)->CodeDefs()->DefaultCodeDef()->Sign();
  EXPECT_EQ(sign->BackColor(), 0xFFFFFFu);
  EXPECT_EQ(sign->BarWide(), 100);
  sign->SetSign1(7);
  TDrawSign drawn;
  sign->DrawSign(drawn);
  EXPECT_EQ(drawn.MainSignC, 1);
  EXPECT_EQ(drawn.MainSign[0].Quantity, 1);
  // The second sign joins the first, and its quantity is 3, where the single sign had 1. Drawing
  // into the same record again starts the count afresh, so it is 2 and not 3.
  sign->SetSign2(9);
  sign->DrawSign(drawn);
  EXPECT_EQ(drawn.MainSignC, 2);
  EXPECT_EQ(drawn.MainSign[1].Index, 9);
  EXPECT_EQ(drawn.MainSign[1].Quantity, 3);

  TGClass_DictionaryCode* code = d->Codes()->CodeAt(0);
  // A code without categories is open to a question for field.
  EXPECT_TRUE(code->CodeHasInputCategory(QStringLiteral("field")));
  // The list is cut at the commas, blanks around a part and empty parts are ignored, and Field
  // matches field. Once categories are set, office is refused, but an empty question still passes.
  code->SetCodeCategories(QStringLiteral(" lab , Field,,"));
  EXPECT_TRUE(code->CodeHasInputCategory(QStringLiteral("field")));
  EXPECT_FALSE(code->CodeHasInputCategory(QStringLiteral("office")));
  EXPECT_TRUE(code->CodeHasInputCategory(QString()));
}

TEST_F(Dictionary, ValidationOfCodesAndTexts) {
  auto d = MakeTestDictionary({{"S", "Sand", ""}, {"G", "Gravel", ""}});
  // The same code object is rewritten for every case, while G with the text Gravel stays untouched
  // as the partner for duplicates.
  TGClass_DictionaryCode* code = d->Codes()->CodeAt(1);  // S
  const struct {
    const char* code;
    const char* text;
    quint16 codeMsg, textMsg;
  } cases[] = {{"", "x", 1770, 0}, {"S 1", "x", 1801, 0}, {"G", "x", 1771, 0},
               {"S", "", 0, 1769}, {"S", "Gravel", 0, 1772}, {"T", "Tuff", 0, 0}};
  for (const auto& c : cases) {
    code->SetCode(QString::fromUtf8(c.code));
    code->SetDefaultLong(QString::fromUtf8(c.text));
    // Fresh records for each case, so that a message from the case before cannot remain and hide a
    // missing one.
    TTG_ValidInfo codeInfo, textInfo;
    EXPECT_EQ(d->VALID_IsValidCode(code, codeInfo), c.codeMsg == 0) << c.code;
    EXPECT_EQ(codeInfo.ErrorMessage, c.codeMsg ? ResStr(c.codeMsg) : QString()) << c.code;
    EXPECT_EQ(d->VALID_IsValidDefaultLong(code, textInfo), c.textMsg == 0) << c.text;
    EXPECT_EQ(textInfo.ErrorMessage, c.textMsg ? ResStr(c.textMsg) : QString()) << c.text;
  }
}

TEST_F(Dictionary, EmptyDictionaryHasItsDummyCodeAndRootNode) {
  auto d = TGClass_Dictionary::CreateRoot();
  // The last argument is the default standard: it becomes the only entry of Languages() below.
  d->PrepareEmptyDictionary(QStringLiteral("NEW"), QStringLiteral("New dictionary"), QStringLiteral(","), 0, 3);
  EXPECT_EQ(CodeOrder(*d->Codes()), QStringList({"D"}));
  EXPECT_EQ(d->Codes()->CodeAt(0)->DefaultLong(), QStringLiteral("Dummy"));
  // The long-text index is ready without a further call, unlike after a plain CODE_Add.
  EXPECT_EQ(d->Codes()->SEARCH_CodeByDefaultLong(QStringLiteral("Dummy")), d->Codes()->CodeAt(0));
  EXPECT_EQ(d->Codes()->Languages(), QList<qint32>({3}));
  TGClass_DictionaryTreeNode* root = d->DictionaryTree()->RootNode();
  EXPECT_EQ(root->NodeType(), dicttn_class);
  EXPECT_EQ(root->NodeName(), QStringLiteral("New dictionary"));
  EXPECT_EQ(d->GetUserClassName(), ResStr(7787) + QStringLiteral(" New dictionary"));
  EXPECT_EQ(d->Description()->Dic_CutDef, u',');
}

TEST_F(Dictionary, StoredFormHasItsHeaderReloadsIdenticallyAndRefusesOtherStreams) {
  auto d = MakeTestDictionary({{"S", "Sand", "S"}, {"G", "Gravel", ""}});
  d->Params()->AddParam(QStringLiteral("$TRNUMB3"), QStringLiteral("30"), QStringLiteral("3"));
  d->DictionaryTree()->RootNode()->AddNode(dicttn_class, QStringLiteral("Coarse"), QStringLiteral("C"))
      ->AddNode(dicttn_code, QStringLiteral("G"));
  const QByteArray bytes = d->SaveQuarloClassToBytes();
  // After the two tag bytes, which are 2049 in little-endian order, come a 16-bit count of 15, the
  // 15 characters of the identifier and the high and low version, both 2.
  const QByteArray header = QByteArray::fromHex("0108") + QByteArray("\x0F\x00", 2) + QByteArray("Quarlo20-DICSTM") +
                            QByteArray("\x02\x02", 2);
  ASSERT_TRUE(bytes.startsWith(header));
  EXPECT_EQ(bytes.mid(header.size(), 4), QByteArray::fromHex("01006e03")) << "object tag, number 0, class 878";

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("TEST.QSD"));
  d->SaveQuarloClassToFile(file);
  auto loaded = TGClass_Dictionary::CreateRoot();
  loaded->LoadQuarloClassFromFile(file, true);
  // Comparing the saved bytes covers codes, parameters and tree at once, since whatever was lost
  // or reordered while loading would change them.
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
  EXPECT_EQ(loaded->Codes()->SEARCH_CodeByDefaultLong(QStringLiteral("Gravel"))->Code(), QStringLiteral("G"));
  EXPECT_EQ(loaded->FDic_MinZahl, 3);

  // A stream of another class is refused before anything changes.
  auto other = TGClass_GUnitSystem::CreateRoot();
  const QByteArray foreign = other->SaveQuarloClassToBytes();
  // The identifier in the header is checked before any content is read, so the dictionary still
  // saves to the same bytes afterwards.
  EXPECT_EQ(ErrorOf([&] { loaded->LoadQuarloClassFromBytes(foreign); }), 1633);
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
  // A stream marked as the old object format is read as a legacy dictionary object: this
  // one is no such object and raises the stream error, leaving the dictionary as it was.
  QByteArray old = bytes;
  // This position is the high version byte, the last but one of the header. The value 1 selects
  // the legacy reader, and 3, used further down, is above the current 2 and is refused with error
  // 1627.
  old[header.size() - 2] = 1;
  // The legacy reader needs the stream classes of the old format, so they are registered before
  // the old stream is loaded.
  RegisterCollectionStreamClass();
  RegisterDictionaryStreamClasses();
  EXPECT_EQ(ErrorOf([&] { loaded->LoadQuarloClassFromBytes(old); }), QX_StreamBadBlock);
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
  QByteArray newer = bytes;
  newer[header.size() - 2] = 3;
  EXPECT_EQ(ErrorOf([&] { loaded->LoadQuarloClassFromBytes(newer); }), 1627);
}

// The graphic options of a code definition: line style, drawing order and text alignment
// are read and set by name and travel with the stored form under their numbers.
TEST_F(Dictionary, GraphicOptionsOfACodeKeepTheirValues) {
  auto d = MakeTestDictionary({{"S", "Sand", "S"}});
  TGClass_DictionaryCodeGraphic* graphic = d->Codes()->CodeAt(0)->CodeDefs()->DefaultCodeDef()->Graphic();
  EXPECT_EQ(graphic->LineStyle(), 0);
  EXPECT_EQ(graphic->DrawOrder(), 0);
  EXPECT_EQ(graphic->TextAlign(), 0);
  graphic->SetLineStyle(5);
  graphic->SetDrawOrder(1);
  graphic->SetTextAlign(2);
  // The three options lie in neighbouring bytes, 3 for the line style, 4 for the drawing order and
  // 5 for the alignment. The positions are part of the stored form, so moving one would misread
  // files already written.
  EXPECT_EQ(graphic->GetPVByte(3), 5);
  EXPECT_EQ(graphic->GetPVByte(4), 1);
  EXPECT_EQ(graphic->GetPVByte(5), 2);
  auto loaded = TGClass_Dictionary::CreateRoot();
  // The stored form is taken through memory, and a failed load ends the test before the codes are
  // reached.
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(d->SaveQuarloClassToBytes()));
  TGClass_DictionaryCodeGraphic* back = loaded->Codes()->CodeAt(0)->CodeDefs()->DefaultCodeDef()->Graphic();
  EXPECT_EQ(back->LineStyle(), 5);
  EXPECT_EQ(back->DrawOrder(), 1);
  EXPECT_EQ(back->TextAlign(), 2);
}

TEST_F(Dictionary, AddingAndDeletingCodesKeepsTheIndexes) {
  auto d = MakeTestDictionary({{"S", "Sand", ""}});
  // CODE_Add only adds the code. Sorting and the indexes wait for REFRESH_CodesRuntimes, so
  // several codes can be added before one refresh.
  d->Codes()->CODE_Add(QStringLiteral("A7"), QStringLiteral("Clay"), QString());
  EXPECT_EQ(d->Codes()->SEARCH_CodeByDefaultLong(QStringLiteral("Clay")), nullptr) << "not indexed until refreshed";
  // Set before the refresh, which then also builds the list of codes ending in a digit; A7 is
  // expected in it below.
  d->Description()->SetUseExtIntCodes(true);
  d->REFRESH_CodesRuntimes();
  EXPECT_EQ(CodeOrder(*d->Codes()), QStringList({"A7", "S"}));
  EXPECT_EQ(d->Codes()->SEARCH_CodeByDefaultLong(QStringLiteral("Sand"))->Code(), QStringLiteral("S"));
  EXPECT_EQ(d->Codes()->ExtIntCodes().ToStringList(), QStringList({"A7"}));
  d->Codes()->CODE_DeleteCode(QStringLiteral("a7"));
  EXPECT_EQ(d->Codes()->CodeCount(), 2) << "case-sensitive";
  // Deleting brings the indexes up to date by itself: no refresh follows, yet Sand is still found
  // and A7 has left the list of extended internal codes.
  d->Codes()->CODE_DeleteCode(QStringLiteral("A7"));
  EXPECT_EQ(CodeOrder(*d->Codes()), QStringList({"S"}));
  EXPECT_EQ(d->Codes()->SEARCH_CodeByDefaultLong(QStringLiteral("Sand"))->Code(), QStringLiteral("S"));
  EXPECT_EQ(d->Codes()->ExtIntCodes().Count(), 0);
}

TEST_F(Dictionary, LookupsByCodeStayRightAfterTheListChanges) {
  auto d = MakeTestDictionary({{"A", "a", ""}, {"B", "b", ""}, {"C", "c", ""}});
  TGClass_DictionaryCodes* codes = d->Codes();
  codes->CodeAt(1)->SetCode(QStringLiteral("Bx"));  // renamed in place, indexes not rebuilt
  // The old name must not lead to the renamed code, although nothing has told the indexes of the
  // change.
  EXPECT_EQ(codes->SEARCH_SearchCode(QStringLiteral("B"), false), nullptr);
  EXPECT_EQ(codes->SEARCH_SearchCode(QStringLiteral("Bx"), false), codes->CodeAt(1));
  codes->FreeI(codes->CodeAt(0));  // removed without rebuilding the indexes
  EXPECT_EQ(codes->SEARCH_SearchCode(QStringLiteral("A"), false), nullptr);
  // C has moved from index 2 to 1 with the removal of A, so a position remembered from before
  // would miss it.
  EXPECT_EQ(codes->SEARCH_SearchCode(QStringLiteral("C"), false)->DefaultLong(), QStringLiteral("c"));
}
