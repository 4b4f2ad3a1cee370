// Parameters and translation macros, type parameters, the class tree, the code query and the
// standards of a dictionary as a whole.
#include <QLocale>
#include <gtest/gtest.h>

#include "base/ProcessState.h"

#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/Quarlo.DictionaryQuery.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"
#include "DictionaryTestSupport.h"

namespace {
// Each test starts from a fresh dictionary of five codes, built under German as the user language.
// The tests then add parameters, tree nodes or definitions through D, and none of that reaches
// another test. Classes and string resources are loaded first, so that both are in place when the
// dictionary is made and when error texts are compared through ResStr.
class DictionaryParts : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    UserLanguage = gstr_german;
    // An entry gives code, long text and norm code. The data holds two cases on purpose: U has no
    // norm code, and G and mG share the norm code G.
    D = MakeTestDictionary({{"G", "Kies", "G"}, {"Gs", "sandiger Kies", "Gs"}, {"mG", "Mittelkies", "G"},
                            {"S", "Sand", "S"}, {"U", "Schluff", ""}});
  }
  TGClass_DictionaryTreeNode* Root() { return D->DictionaryTree()->RootNode(); }
  // Keeps the order and the repeats of the list, so an expectation can check both.
  QStringList Codes(const TDictionaryCodeList& list) {
    QStringList codes;
    for (auto* c : list) codes << c->Code();
    return codes;
  }
  // Declared before D, so it is built before the dictionary pointer and destroyed after it.
  TFakeTranslationTypes Standards;
  TQuarloPtr<TGClass_Dictionary> D;
};

// Flattens a tree in GetNext order into one line per node, with one dash per level. The root at
// level 0 gets no dash, and a code two levels down reads "--G", a tab and "Kies". One list
// comparison thus checks order, depth and text together.
QStringList DisplayTexts(TGClass_QuarloTree& tree) {
  QStringList texts;
  for (TGClass_QuarloTreeNode* n = tree.RootNode(); n; n = n->GetNext())
    texts << QString(n->Level(), u'-') + n->Text();
  return texts;
}
}  // namespace

TEST_F(DictionaryParts, TranslationMacrosReadTheirParameters) {
  TGClass_DictionaryParams* p = D->Params();
  // The digit in the name is the number asked for and the letter picks the kind: B answers
  // dctnu_Anteil1, A would answer dctnu_Menge1.
  p->AddParam(QStringLiteral("$TRCODE2B"), QStringLiteral("zwei Anteile"), QString());
  // Written in lower case although the others are upper case: the lookups for number 3 below must
  // still find it.
  p->AddParam(QStringLiteral("$trnumb3"), QStringLiteral("30"), QStringLiteral("3N"));
  p->AddParam(QStringLiteral("$TRNUMB7"), QStringLiteral("x"), QStringLiteral("7N"));
  p->AddParam(QStringLiteral("$TRMINUS"), QStringLiteral("bis"), QStringLiteral("-"));
  EXPECT_EQ(D->PARAMS_GetNumberTranslation(2, 0, dctnu_Anteil1), QStringLiteral("zwei Anteile"));
  EXPECT_EQ(D->PARAMS_GetNumberTranslation(10, 0, dctnu_Anteil1), QString());
  EXPECT_EQ(D->PARAMS_GetNumberTranslation(2, 0, dctnu_Menge1), QString()) << "$TRCODE2A is missing";
  EXPECT_EQ(D->PARAMS_GetNormExtension(3, 0), QStringLiteral("3N"));
  EXPECT_EQ(D->PARAMS_GetNormExtension(0, 0), QString());
  EXPECT_EQ(D->PARAMS_GetProzent(3), 30);
  EXPECT_EQ(D->PARAMS_GetProzent(7), 0) << "not a number";
  // The flag chooses between the two texts of a parameter: true gives the content, false the norm
  // text that was passed third to AddParam.
  EXPECT_EQ(D->PARAMS_GetMinusTranslation(0, true), QStringLiteral("bis"));
  EXPECT_EQ(D->PARAMS_GetMinusTranslation(0, false), QStringLiteral("-"));
  EXPECT_EQ(D->PARAMS_GetPlusTranslation(0, true), QString());

  EXPECT_EQ(D->PARAMS_GetBreakProzent(), 60) << "without the parameter";
  TGClass_DictionaryParam* brk = p->AddParam(QStringLiteral("$TRNUMBP"), QStringLiteral("45"), QString());
  EXPECT_EQ(D->PARAMS_GetBreakProzent(), 45);
  // The same parameter is changed after it has been read, so the next call must read it again. The
  // fallback of 60 belongs to a missing parameter; one with unreadable content gives 0.
  brk->SetDefaultContent(QStringLiteral("viel"));
  EXPECT_EQ(D->PARAMS_GetBreakProzent(), 0) << "a content that is no number";

  // The range comes from the digits in the $TRNUMB names and not from their contents: $trnumb3 and
  // $TRNUMB7 give 3 to 7, though the content of 7 is "x". $TRCODE2B does not pull the minimum down
  // to 2.
  D->PARAMS_PrepareAllowedNumbers();
  EXPECT_EQ(D->FDic_MinZahl, 3);
  EXPECT_EQ(D->FDic_MaxZahl, 7);
  auto empty = MakeTestDictionary({});
  EXPECT_EQ(empty->FDic_MinZahl, 0);
  EXPECT_EQ(empty->FDic_MaxZahl, 0);

  TTG_ValidInfo info;
  // Differs from $TRMINUS by case alone, which is enough to count as a duplicate name.
  TGClass_DictionaryParam* dup = p->AddParam(QStringLiteral("$TRMinus"), QString(), QString());
  EXPECT_FALSE(D->VALID_IsValidParam(dup, info));
  EXPECT_EQ(info.ErrorMessage, ResStr(1771));
  EXPECT_TRUE(p->Param(0)->ParamDefs()->ParamContent(2).isEmpty()) << "no definition for standard 2";
}

TEST_F(DictionaryParts, TypeParametersNameTypesOfCodes) {
  TGClass_DictionaryTypeParams* t = D->TypeParams();
  t->AddTypeParam(5, QStringLiteral("Clay"), 0);
  // The arguments are type ID, name and option: type 3 is called Number and has option 4.
  t->AddTypeParam(3, QStringLiteral("Number"), 4)->TypeTypes()->Types()->AddID(99);
  t->AddTypeParam(7, QStringLiteral("Percent"), 5);
  auto ids = TGClass_IDList::CreateRoot();
  ids->AddID(5);
  ids->AddID(9);
  // ID 9 has no type parameter and is left out without a trace, while the comma after the last
  // name stays.
  EXPECT_EQ(D->TYPES_GetTypeNames(*ids), QStringLiteral("Clay,"));
  TStringList list;
  ids->AddID(12);
  D->TYPES_GetTypeList(*ids, list, true);
  // Unlike TYPES_GetTypeNames, this list keeps unknown IDs and shows the number in place of a
  // name. With the flag set, a tab and the ID in brackets follow.
  EXPECT_EQ(list.ToStringList(), QStringList({"Clay\t[5]", "9\t[9]", "12\t[12]"}));
  list.Clear();
  D->TYPES_GetTypeList(*ids, list, false);
  EXPECT_EQ(list.ToStringList(), QStringList({"Clay", "9", "12"}));

  EXPECT_EQ(D->TYPES_GetTypeID(QStringLiteral("clay")), 5u);
  // Two directions of one relation: option 5 leads to type 7, and type 3 leads back to option 4.
  EXPECT_EQ(D->TYPES_GetTypeIDByTypeOption(5), 7u);
  EXPECT_EQ(D->TYPES_GetTypeOptionOfType(3), 4u);
  EXPECT_EQ(D->TYPES_GetCodeTypeName(4), QString());

  TGClass_DictionaryCode* gs = D->Codes()->SEARCH_SearchCode(QStringLiteral("Gs"), false);
  gs->CodeTypes()->Types()->AddID(3);
  gs->CodeTypes()->Attributes()->AddID(5);
  TGClass_DictionaryCode* u = D->Codes()->SEARCH_SearchCode(QStringLiteral("U"), false);
  u->CodeTypes()->Types()->AddID(25);
  bool sub = false;
  // sub is written on both outcomes: Gs turns it to true and U, asked next, turns it back to
  // false. A caller may therefore reuse the variable.
  EXPECT_EQ(D->TYPES_GetSampleTypeNumber(QStringLiteral("Gs"), sub), 3);
  EXPECT_TRUE(sub);
  EXPECT_EQ(D->TYPES_GetSampleTypeNumber(QStringLiteral("U"), sub), -1) << "types above 20 only";
  EXPECT_FALSE(sub);
  EXPECT_EQ(D->TYPES_GetSampleTypeNumber(QStringLiteral("XX"), sub), -1);
  // Clay is type 5, which Gs has among its attributes and not among its types. The last argument
  // picks the list to search, so 2 finds it and 0 does not.
  EXPECT_TRUE(D->TYPES_CodeHasTypeNameInList(QStringLiteral("Gs"), QStringLiteral("Clay"), 2));
  EXPECT_FALSE(D->TYPES_CodeHasTypeNameInList(QStringLiteral("Gs"), QStringLiteral("Clay"), 0));

  TStringList types, codes;
  types.Add(QStringLiteral("3"));
  D->TYPES_GetCodesByTypeList(0, types, codes, false);
  // The first line is a heading from the resources; the codes follow as long text with the code in
  // brackets. Gs is the one code that was given type 3.
  EXPECT_EQ(codes.ToStringList(), QStringList({ResStr(4007), QStringLiteral("sandiger Kies (Gs)")}));
  types.Add(QStringLiteral("drei"));
  EXPECT_NE(ErrorOf([&] { D->TYPES_GetCodesByTypeList(0, types, codes, true); }), 1) << "conversion error";

  TTG_ValidInfo info;
  // The new name does not help: the ID 5 is already taken, and that makes the entry invalid.
  TGClass_DictionaryTypeParam* dup = t->AddTypeParam(5, QStringLiteral("Other"), 0);
  EXPECT_FALSE(D->VALID_IsValidTypeParam(dup, info));
  auto numberTypes = TGClass_DictionaryCodeTypes::CreateRoot();
  D->TYPES_DefineNumberType(*numberTypes);
  // Of the types added above, only 3, entered as Number with option 4, arrives in the transitions.
  EXPECT_EQ(numberTypes->Transitions()->GetSeparatedIDs(u','), QStringLiteral("3"));
}

TEST_F(DictionaryParts, ClassDataSelectsCodesOfTheTree) {
  // The last argument is the key by which class data refers to the node, here A. The children
  // include G twice and a name that is no code, to show that a repeat is kept and an unknown code
  // is dropped.
  TGClass_DictionaryTreeNode* coarse = Root()->AddNode(dicttn_class, QStringLiteral("Coarse"), QStringLiteral("A"));
  coarse->AddNode(dicttn_code, QStringLiteral("G"));
  coarse->AddNode(dicttn_code, QStringLiteral("S"));
  coarse->AddNode(dicttn_code, QStringLiteral("G"));
  coarse->AddNode(dicttn_code, QStringLiteral("nonexistent"));
  TGClass_DictionaryTreeNode* mixed = Root()->AddNode(dicttn_class, QStringLiteral("Mixed"), QStringLiteral("C"));
  mixed->AddNode(dicttn_code, QStringLiteral("S"));
  // Inner lies inside Mixed, so its code U also belongs to the class with key C.
  mixed->AddNode(dicttn_class, QStringLiteral("Inner"), QStringLiteral("D"))->AddNode(dicttn_code, QStringLiteral("U"));

  TDictionaryCodeList all;
  D->TREE_GetTreeNodeCodes(coarse, all);
  EXPECT_EQ(Codes(all), QStringList({"G", "S", "G"})) << "twice when listed twice";

  const struct {
    const char* data;
    const char* codes;
  } cases[] = {{"U\tA", "G,S"},    {"A", ""},          {"I\tA\tB", "G,S"}, {"I\tA\tC", "S"},
               {"U\tA\tC", "G,S,U"}, {"\tU\t\t A \t", "G,S"}, {"X\tD", "U"}, {"", ""}};
  for (const auto& c : cases) {
    TDictionaryCodeList codes;
    D->TREE_GetCodesForClassData(QString::fromUtf8(c.data), codes);
    EXPECT_EQ(Codes(codes).join(u','), QString::fromUtf8(c.codes)) << c.data;
  }

  // Two class nodes with one key: the last one met is used.
  Root()->AddNode(dicttn_class, QStringLiteral("Again"), QStringLiteral("A"))->AddNode(dicttn_code, QStringLiteral("U"));
  TDictionaryCodeList codes;
  D->TREE_GetCodesForClassData(QStringLiteral("U\tA"), codes);
  EXPECT_EQ(Codes(codes), QStringList({"U"}));

  // Renames the tree nodes that name the code. The dictionary still has S and no S2, which is why
  // the renamed node fails validation below.
  D->DictionaryTree()->CodeChanged(QStringLiteral("S"), QStringLiteral("S2"));
  EXPECT_EQ(mixed->ChildNodes()->Node(0)->NodeName(), QStringLiteral("S2"));
  EXPECT_EQ(D->TREE_GetTreeNodeByCode(QStringLiteral("U"))->NodeName(), QStringLiteral("U"));
  EXPECT_EQ(D->TREE_GetTreeNodeByNodeData(QStringLiteral("D"))->NodeName(), QStringLiteral("Inner"));

  TTG_ValidInfo info;
  TGClass_DictionaryTreeNode* bad = mixed->ChildNodes()->Node(0);
  EXPECT_FALSE(bad->ClassIsValid(bad, info));
  EXPECT_EQ(info.ErrorMessage, ResStr(1857) + QStringLiteral(": S2"));
  TStringList parents;
  // Walks from U up to the root, nearest parent first, and leaves out the node itself.
  mixed->ChildNodes()->Node(1)->ChildNodes()->Node(0)->GetParentNodeNameList(parents);
  EXPECT_EQ(parents.ToStringList(), QStringList({"Inner", "Mixed", "Test dictionary"}));
}

TEST_F(DictionaryParts, ValidKeysTreeReportsTheLastUnknownKey) {
  TStringList keys;
  for (const char* k : {"G", "X1", "X2"}) keys.Add(QString::fromUtf8(k));
  // X1 is unknown too, but the message has room for one key and the later one replaces it. Neither
  // gets a node; the known key G is still entered.
  EXPECT_EQ(D->TREE_BuildValidKeysTree(keys), ResStrFmt(8539, {QStringLiteral("X2")}));
  EXPECT_EQ(Root()->NodeData(), QStringLiteral("%ValidKeys"));
  ASSERT_EQ(Root()->ChildNodes()->NodeCount(), 1);
  EXPECT_EQ(Root()->ChildNodes()->Node(0)->NodeName(), QStringLiteral("G"));
  EXPECT_TRUE(D->TREE_HasTree());
  D->TREE_Reset();
  EXPECT_FALSE(D->TREE_HasTree());
  EXPECT_EQ(Root()->NodeName(), QStringLiteral("Test dictionary"));
}

TEST_F(DictionaryParts, DisplayTreeFollowsTheInputCategory) {
  TGClass_DictionaryTreeNode* coarse = Root()->AddNode(dicttn_class, QStringLiteral("Coarse"), QStringLiteral("A"));
  // The class itself is marked lab, yet it must show up for field, because its child G is marked
  // field. What counts for a class node is whether a child remains.
  coarse->SetNodeCategories(QStringLiteral("lab"));
  coarse->AddNode(dicttn_code, QStringLiteral("G"))->SetNodeCategories(QStringLiteral("field"));
  coarse->AddNode(dicttn_code, QStringLiteral("S"))->SetNodeCategories(QStringLiteral("lab"));
  TGClass_DictionaryTreeNode* fine = Root()->AddNode(dicttn_class, QStringLiteral("Fine"), QStringLiteral("B"));
  fine->AddNode(dicttn_code, QStringLiteral("U"))->SetNodeCategories(QStringLiteral("lab"));
  TGClass_DictionaryTreeNode* open = Root()->AddNode(dicttn_class, QStringLiteral("Open"), QStringLiteral("C"));
  open->AddNode(dicttn_code, QStringLiteral("mG"));  // no categories: every category

  TDictionaryQueryHelper helper;
  helper.Restriction->InputCategory = QStringLiteral("field");
  auto tree = TGClass_QuarloTree::CreateRoot();
  D->TREE_GenTree(tree.get(), &helper, gstr_german);
  // S and U are marked lab and drop out. Fine loses its last child and vanishes with it, while
  // Open stays through mG.
  EXPECT_EQ(DisplayTexts(*tree), QStringList({"Test dictionary", "-Coarse", "--G\tKies", "-Open", "--mG\tMittelkies"}));
  EXPECT_EQ(D->FMaxCodeLen, 2);
  EXPECT_EQ(tree->RootNode()->GetFirstChild()->Data(), nullptr) << "a container carries no node";

  TDictionaryQueryHelper startsWith;
  startsWith.Restriction->CodeStartsWith = QStringLiteral("m");
  auto tree2 = TGClass_QuarloTree::CreateRoot();
  D->TREE_GenTree(tree2.get(), &startsWith, gstr_german);
  EXPECT_EQ(DisplayTexts(*tree2), QStringList({"Test dictionary", "-Open", "--mG\tMittelkies"}))
      << "class nodes left without children are removed";
}

TEST_F(DictionaryParts, QueryListsAndTheVisibleList) {
  // K repeats both the long text and the norm code of G, which sets up the duplicate checks below.
  D->Codes()->CODE_Add(QStringLiteral("K"), QStringLiteral("Kies"), QStringLiteral("G"));
  D->REFRESH_CodesRuntimes();
  TDictionaryQueryHelper helper;
  D->SEARCH_FillQueryHelper(helper);
  // Short codes sort by character value, so mG comes after all the capitals.
  EXPECT_EQ(helper.ShortCodes.ToStringList(), QStringList({"G", "Gs", "K", "S", "U", "mG"}));
  // Long texts sort without regard to case, with sandiger between Sand and Schluff. The second
  // Kies gets its code in brackets, so the two lines can be told apart.
  EXPECT_EQ(helper.LongCodes.ToStringList(),
            QStringList({"Kies", "Kies [K]", "Mittelkies", "Sand", "sandiger Kies", "Schluff"}));
  // G, mG and K share the norm code G; it is listed once and DuplDinCodes records the repeat.
  EXPECT_EQ(helper.DINCodes.ToStringList(), QStringList({"G", "Gs", "S"}));
  EXPECT_TRUE(helper.DuplDinCodes);
  bool empty = true;
  EXPECT_FALSE(D->SEARCH_UniqueDinCodes(empty));
  EXPECT_FALSE(empty);

  // The search folds case in the user's locale: a German user's, whatever the machine's.
  struct TLocaleScope {
    // Takes the current default locale before the constructor body replaces it. The destructor
    // puts it back at the end of the test, so later tests keep the machine's locale.
    QLocale saved;
    TLocaleScope() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~TLocaleScope() { QLocale::setDefault(saved); }
  } germanUser;
  TStringList visible;
  // These globals steer the search. Mode 1 looks in the short codes, mode 0 in the long texts, and
  // 7 matches neither and yields an empty list. Full text matches anywhere instead of at the
  // start, which is what adds mG for "g".
  DicSearchListMode = 1;
  DicSearchFullText = false;
  helper.GetVisibleList(QStringLiteral("g"), visible);
  EXPECT_EQ(visible.ToStringList(), QStringList({"G", "Gs"}));
  DicSearchFullText = true;
  helper.GetVisibleList(QStringLiteral("g"), visible);
  EXPECT_EQ(visible.ToStringList(), QStringList({"G", "Gs", "mG"}));
  DicSearchListMode = 0;
  helper.GetVisibleList(QStringLiteral("KIES"), visible);
  EXPECT_EQ(visible.Count(), 4);
  EXPECT_EQ(static_cast<TGClass_DictionaryCode*>(visible.Objects(1))->Code(), QStringLiteral("K"));
  DicSearchListMode = 7;
  helper.GetVisibleList(QStringLiteral("K"), visible);
  EXPECT_EQ(visible.Count(), 0);

  // A class restriction lists all codes of its classes, whatever CodeStartsWith says.
  Root()->AddNode(dicttn_class, QStringLiteral("Coarse"), QStringLiteral("A"))->AddNode(dicttn_code, QStringLiteral("S"));
  TDictionaryQueryHelper classes;
  classes.Restriction->ClassNodes = QStringLiteral("U\tA");
  classes.Restriction->CodeStartsWith = QStringLiteral("G");
  D->SEARCH_FillQueryHelper(classes);
  EXPECT_EQ(classes.ShortCodes.ToStringList(), QStringList({"S"}));

  auto noNorms = MakeTestDictionary({{"A", "a", ""}});
  EXPECT_TRUE(noNorms->SEARCH_UniqueDinCodes(empty));
  EXPECT_TRUE(empty);
  // A new process searches the long texts anywhere in them.
  DicSearchListMode = 1;
  DicSearchFullText = false;
  // Both globals hold the opposite of the values expected afterwards, so the reset has something
  // to change.
  ResetProcessState();
  EXPECT_EQ(DicSearchListMode, 0);
  EXPECT_TRUE(DicSearchFullText);
}

TEST_F(DictionaryParts, StandardsAreRemovedCopiedAndCompared) {
  D->Params()->AddParam(QStringLiteral("$TRPLUS"), QStringLiteral("und"), QStringLiteral("+"));
  D->CopyLanguage(1, 2);
  // A second copy is not merged with the first: G then has definitions for 1, 2 and 2. Lookups
  // return the first match, and Languages names the standard once.
  D->CopyLanguage(1, 2);
  TGClass_DictionaryCode* g = D->Codes()->SEARCH_SearchCode(QStringLiteral("G"), false);
  EXPECT_EQ(g->CodeDefs()->DefCount(), 3) << "copied twice";
  EXPECT_EQ(g->CodeDefs()->FindCodeDef(2), g->CodeDefs()->Def(1));
  EXPECT_EQ(D->Codes()->Languages(), QList<qint32>({1, 2}));
  EXPECT_TRUE(D->HasDifferentResourceLanguage(1));
  QList<TGClass_DictionaryCodeDef*> different;
  D->GetDifferentResourceLanguageList(3, different);
  // Five codes with three definitions each give just two entries, as standards 1 and 2 both differ
  // from 3.
  EXPECT_EQ(different.size(), 2);

  D->CopyLanguage(4, 3);
  EXPECT_EQ(g->CodeDefs()->DefCount(), 3) << "no code has standard 4";

  // The text is written to the first definition for standard 2 and must come out of standard 1 as
  // its English long text after the copy.
  g->CodeDefs()->FindCodeDef(2)->SetPVString(2, QStringLiteral("gravel"));
  D->CopyResLanguage(2, 1);
  EXPECT_EQ(g->CodeDefs()->FindCodeDef(1)->Long_LocalizeStrings()->GetString(gstr_english), QStringLiteral("gravel"));

  D->RemoveLanguage(1);
  EXPECT_EQ(g->DefaultLong(), QString()) << "no default definition any more";
  // Standard 0 asks for the default one, which has just been removed; there is no fallback to
  // standard 2. The copy there still answers, since CopyLanguage took the parameters along.
  EXPECT_EQ(D->PARAMS_GetPlusTranslation(0, true), QString());
  EXPECT_EQ(D->PARAMS_GetPlusTranslation(2, true), QStringLiteral("und"));
  D->ChangeDefaultLanguage(2);
  EXPECT_EQ(g->DefaultLong(), QStringLiteral("Kies"));

  // Only the first code is examined.
  auto mixed = MakeTestDictionary({{"A", "a", ""}, {"B", "b", ""}});
  // Gives the second code B a definition for standard 2, while A keeps standard 1 alone.
  mixed->Codes()->CodeAt(1)->CodeDefs()->LanguageCodeDefNeeded(2);
  EXPECT_FALSE(mixed->HasDifferentResourceLanguage(1));
  EXPECT_FALSE(MakeTestDictionary({})->HasDifferentResourceLanguage(1));
}
