// The layer-code tree: building, the syntax checks in their order, the analysis of single
// nodes, the clear text under English and German number settings, the structure queries and
// the matching helpers, with the layer dictionaries built in memory.
#include <gtest/gtest.h>

#include "SEP3TestSupport.h"
#include "base/StringList.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"

namespace {

// Follows a code text through the layer-code tree: it is split into codes and marker nodes,
// checked rule by rule, analysed node by node and turned into clear text or sign shares.
// CreateTreeSEP3, CheckSyntax and Translate each build the fixture's one tree object anew, so the
// tests fetch their nodes again after such a call. Errors come back in a TTG_ValidInfo, which also
// carries the layer's depths and the sub-layer flag into the check. The free functions
// TranslateSEP3 and GAnteileSEP3 take the text directly and do not use the fixture's tree. Tests
// that need special code properties change the in-memory dictionaries first.
class TreeSEP3 : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Tree = TQuarloTreeSEP3::CreateRoot();
  }
  // Builds Text in Dict and checks it; the node the check returned.
  TGClass_QuarloTreeNode* Check(const char* Dict, const QString& Text, TTG_ValidInfo& Info) {
    return Tree->CheckSyntax(QString::fromLatin1(Dict), false, Text, Info);
  }
  // The checks mark nodes with temporary texts while they run. This walks the whole tree from the
  // description node and fails on the first mark left behind.
  bool NoCheckMarkers() const {
    for (TGClass_QuarloTreeNode* n = Tree->DescriptionNode(); n; n = n->GetNext())
      if (n->Text() == QString(SEP3Chars::TransCheck) || n->Text() == QString(SEP3Chars::AttCheck)) return false;
    return true;
  }
  TFakeTranslationTypes Standards;
  TLayerDictionaries L;
  TQuarloPtr<TQuarloTreeSEP3> Tree;
};

QString U(const char* s) { return QString::fromUtf8(s); }

TEST_F(TreeSEP3, BuildsTheTreeOfACodeText) {
  // A dump reads parent[children], with ¥ for the root, ¶ for an enumeration, - for a transition
  // and @ for an attribute list. "G,s-u(fs)" shows the binding: the bracket belongs to u alone,
  // the transition joins s and u, and the comma joins G to that transition. In NOBR a bracket is
  // part of the code, so "a(b)" stays one node.
  const struct {
    const char* Dict;
    const char* Text;
    const char* Tree;
  } cases[] = {
      {"TREE", "G,s-u(fs)", "¥[¶[G,-[s,u[@[fs]]]]]"},
      {"TREE", "a,b,c", "¥[¶[a,b,c]]"},
      {"TREE", "a-b-c", "¥[-[a,b,c]]"},
      {"TREE", "a,(b,c)", "¥[¶[a,¶[b,c]]]"},
      {"TREE", "a(b)", "¥[a[@[b]]]"},
      {"TREE", "a()", "¥[a[@[_]]]"},
      {"TREE", "(a,b)(c)", "¥[¶[a,b,@[c]]]"},
      {"TREE", "a+b", "¥[-[a,b]]"},
      {"TREE", "a/b", "¥[-[a,b]]"},
      {"TREE", "a b,c  ", "¥[¶[a_b,c]]"},
      {"NOBR", "a(b)", "¥[a(b)]"},
      {"NOBR", "a(b),c", "¥[¶[a(b),c]]"},
      // A "~" is part of the code: no operator slot carries it.
      {"TREE", "a~b,c~", "¥[¶[a~b,c~]]"},
      // A control character of the tree typed into the text is no marker.
      {"TREE", "a,\xC2\x9C", "¥[¶[a,\xEF\xBF\xBD]]"},
      {"TREE", "x\xEE\x80\x80y", "¥[x\xEF\xBF\xBDy]"},
  };
  // All texts go through the same tree object, so nodes left over from the previous text would
  // show up in the dump.
  for (const auto& c : cases) {
    Tree->CreateTreeSEP3(U(c.Dict), U(c.Text), 0, 0, false);
    EXPECT_EQ(DumpTree(*Tree), U(c.Tree)) << c.Text;
    EXPECT_EQ(Tree->QuarloType, QuarloFormulaType::SEP3Syntax);
  }
  // Only the node text takes the replacement character; the original expression keeps what was
  // typed.
  EXPECT_EQ(Tree->OriExpression, U("x\xEE\x80\x80y"));
}

TEST_F(TreeSEP3, AnEmptyTextOrAnUnknownDictionaryLeavesThePreviousTree) {
  EXPECT_EQ(Tree->QuarloType, QuarloFormulaType::Empty);
  TTG_ValidInfo info;
  EXPECT_EQ(Tree->CheckSyntaxSEP3(info, 0), nullptr) << "a fresh tree passes";
  Tree->CreateTreeSEP3(U("TREE"), U("a-b"), 1, 2, false);
  // The refused calls bring other depths, 5 and 6, and the sub-layer flag. A build that stored
  // them before giving up would show in the fields compared below.
  for (const auto& [dict, text] : {std::pair{"TREE", "   "}, {"TREE", ""}, {"NONE", "x,y"}}) {
    Tree->CreateTreeSEP3(U(dict), U(text), 5, 6, true);
    EXPECT_EQ(DumpTree(*Tree), U("¥[-[a,b]]")) << dict << ":" << text;
    EXPECT_EQ(Tree->OriExpression, U("a-b"));
    EXPECT_EQ(Tree->DefDict, U("TREE"));
    EXPECT_EQ(Tree->OK, 1);
    EXPECT_FALSE(Tree->IsSubLayer);
  }
}

TEST_F(TreeSEP3, StructureQueries) {
  Tree->CreateTreeSEP3(U("TREE"), U("(a,b)(c)"), 0, 0, false);
  TGClass_QuarloTreeNode* en = Tree->DescriptionNode()->GetFirstChild();
  TGClass_QuarloTreeNode* a = en->GetFirstChild();
  TGClass_QuarloTreeNode* att = nullptr;
  // The attribute node hangs under the enumeration beside a and b, so a has none directly below
  // itself; HasAttribut also looks at the group.
  EXPECT_FALSE(Tree->HasDirectAttribut(a, att));
  ASSERT_TRUE(Tree->HasAttribut(a, att)) << "the attribute written after the group describes a";
  EXPECT_EQ(att->Text(), QString(SEP3Chars::Att));
  TGClass_QuarloTreeNode* c = att->GetFirstChild();
  EXPECT_TRUE(Tree->IsAttribut(c));
  EXPECT_FALSE(Tree->IsAttribut(a));
  EXPECT_EQ(Tree->CountParentAtt(c), 1);
  EXPECT_TRUE(Tree->NodeIsAttributChar(att));
  EXPECT_FALSE(Tree->NodeIsAttributChar(nullptr));
  EXPECT_EQ(Tree->DoNextSkipAtt(att), nullptr) << "the attribute is the last subtree";
  EXPECT_TRUE(Tree->CheckTyp(en, QString(SEP3Chars::Enum)));
  EXPECT_TRUE(Tree->CheckTyp(Tree->DescriptionNode(), QString(SEP3Chars::Root)));
  // The marker texts are exchanged in place, so the node pointers fetched above stay usable. The
  // queries have to recognise a marker by its display text too, since they are asked again after
  // this step.
  Tree->ReplaceNodeChars();
  EXPECT_EQ(att->Text(), ResStr(4044));
  EXPECT_TRUE(Tree->NodeIsAttributChar(att)) << "the display text still marks the attribute";
  EXPECT_TRUE(Tree->IsAttribut(c));
  EXPECT_EQ(en->Text(), ResStr(4042));

  Tree->CreateTreeSEP3(U("TREE"), U("a(b(c)),d+e"), 0, 0, false);
  EXPECT_EQ(DumpTree(*Tree), U("¥[¶[a[@[b[@[c]]]],-[d,e]]]"));
  // The path runs through enumeration, a, attribute, b, attribute and c.
  TGClass_QuarloTreeNode* inner = Tree->DescriptionNode()->GetFirstChild()->GetFirstChild()->GetFirstChild()
                                      ->GetFirstChild()->GetFirstChild()->GetFirstChild();
  EXPECT_EQ(inner->Text(), U("c"));
  // Two attribute nodes stand above c, one for each bracket around it.
  EXPECT_EQ(Tree->CountParentAtt(inner), 2);
  Tree->GenerateDelimiterInfo();
  QStringList states;
  for (TGClass_QuarloTreeNode* n = Tree->DescriptionNode(); n; n = n->GetNext())
    if (n->Text().size() == 1 && n->Text()[0].isLetter()) states << n->Text() + QString::number(n->StateIndex);
  // The state index records the delimiter written before a code. The + gives e the value 3; a code
  // that comes first, after a comma or after a bracket reads 4.
  EXPECT_EQ(states.join(u' '), U("a4 b4 c4 d4 e3"));

  Tree->CreateTreeSEP3(U("TREE"), U("a/b-c"), 0, 0, false);
  Tree->GenerateDelimiterInfo();
  TGClass_QuarloTreeNode* t = Tree->DescriptionNode()->GetFirstChild();
  // The signs -, + and / all build the same transition node, so this index is what still tells
  // them apart: b after the / has 5, c after the - has 2.
  EXPECT_EQ(t->Items()->Node(1)->StateIndex, 5);
  EXPECT_EQ(t->Items()->Node(2)->StateIndex, 2);

  // Depth helpers of a layer from 2 to 5.
  Tree->CreateTreeSEP3(U("TREE"), U("a"), 2, 5, false);
  // The upper bound 2 itself belongs to the layer.
  EXPECT_TRUE(Tree->IsDepthInLayerBounds(2));
  EXPECT_FALSE(Tree->IsDepthInLayerBounds(5.5));
  // A thickness is counted from the upper bound: 2 + 1 = 3. The layer is 3 thick, so the value 4
  // further down cannot be a thickness and is returned as the depth it already is.
  EXPECT_EQ(Tree->GetDepthFromObThickness(1), 3);
  EXPECT_EQ(Tree->GetDepthFromObThickness(3), 3) << "a thickness of the whole layer is a depth";
  EXPECT_EQ(Tree->GetDepthFromObThickness(4), 4);
  // Here the count starts at the lower bound: 5 - 1 = 4. 7 exceeds the thickness of 3 and stays 7.
  EXPECT_EQ(Tree->GetDepthFromUnThickness(1), 4);
  EXPECT_EQ(Tree->GetDepthFromUnThickness(7), 7);
}

// One text with the outcome expected from the check. Error 0 means that the text passes, and
// Error2 is 0 when there is no second number. SubLayer is an input: the same text can pass as a
// sub-layer and fail as a layer.
struct CheckCase {
  const char* Dict;
  const char* Text;
  int Error;
  int Error2;
  const char* Node;  // text of the failing node, "" for none
  bool SubLayer = false;
};

// The check stops at the first broken rule, so a text that breaks several shows the order:
// "G(fs(lag))" reports the attribute error 4025 and not rule C's 4029. An interval needs exactly
// two ascending numbers: "1.5-2" passes, "2-1.5" gives 4052 and "1-2-3" gives 4050. Under rule C,
// lag passes in a layer only below two nested mg, while one mg is enough in a sub-layer.
TEST_F(TreeSEP3, ChecksInTheirOrderWithTheirErrors) {
  const CheckCase cases[] = {
      // delimiters
      {"S3PETRO", "G,", 1853, 4008, "¥"},
      {"S3PETRO", "(G)s", 4011, 0, "¥"},
      {"S3PETRO", "G(s", 2650, 0, "¥"},
      {"S3PETRO", ",G", 1853, 4009, "¥"},
      {"S3PETRO", "G,,s", 1853, 4010, "¥"},
      {"S3PETRO", "G s", 1853, 4010, "¥"},
      {"S3PETRO", "G,-s", 1853, 4012, "¥"},
      {"S3PETRO", "G-,s", 1853, 4013, "¥"},
      // brackets, codes
      {"S3PETRO", "G(,s)", 4002, 0, ""},
      {"S3PETRO", "G,zz", 1857, 0, "zz"},
      {"S3PETRO", "P:", 4016, 0, "P:"},
      {"S3PETRO", "S:G", 1861, 0, "S:G"},
      {"S3PETRO", "bad", 4017, 0, "bad"},
      {"S3PETRO", "only", 4055, 0, "only"},
      {"S3PETRO", "G,0.5", 4080, 0, "0.5"},
      {"S3PETRO", "G(5.5%)", 4014, 0, "5.5%"},
      {"S3PETRO", "G(0.123456)", 4015, 0, "0.123456"},
      // transitions
      {"S3PETRO", "G-u", 4018, 4019, "u"},
      {"S3PETRO", "G-G", 0, 0, ""},
      {"S3PETRO", "G-s", 0, 0, ""},
      {"S3PETRO", "G-s-u", 4018, 4019, "u"},
      {"S3PETRO", "G-x", 4036, 0, "x"},
      // attributes
      {"S3PETRO", "G(fs)", 0, 0, ""},
      {"S3PETRO", "G(nf)", 0, 0, ""},
      {"S3PETRO", "(G,s)(nf)", 4047, 0, "nf"},
      {"S3PETRO", "fs(G)", 4025, 4026, "G"},
      {"S3PETRO", "G(0.5)", 0, 0, ""},
      {"S3PETRO", "G(0.555)", 4039, 0, "0.555"},
      {"S3PETRO", "G(1.5-2)", 0, 0, ""},
      {"S3PETRO", "G(2-1.5)", 4052, 0, "2"},
      {"S3PETRO", "G(1-2-3)", 4050, 0, "1"},
      // a member that is no number fails the interval rule instead of raising
      {"S3PETRO", "G(1.5-fs)", 4052, 0, "1.5"},
      {"S3PETRO", "G(dic(1-2))", 0, 0, ""},
      {"S3PETRO", "G(dic(1,2))", 4053, 0, "dic"},
      {"S3PETRO", "G(dic(1,2-3))", 4053, 0, "dic"},
      {"S3PETRO", "G(dic(1-2,3))", 4053, 0, "dic"},
      {"S3PETRO", "G(1,2,3)", 0, 0, ""},
      // rule C
      {"S3PETRO", "G(lag)", 4029, 4030, "lag"},
      {"S3PETRO", "G(mg(lag))", 4029, 4030, "lag"},
      {"S3PETRO", "G(mg(mg(lag)))", 0, 0, ""},
      {"S3PETRO", "G(lag)", 4051, 0, "lag", true},
      {"S3PETRO", "G(mg(lag))", 0, 0, "", true},
      {"S3PETRO", "G(fs(lag))", 4025, 4026, "lag"},
      // enumeration and layer type
      {"S3PETRO", "fs,G", 4031, 4032, "fs"},
      {"S3PETRO", "G,fs", 4027, 4032, "fs"},
      {"S3SART", "lag", 0, 0, ""},
      {"S3SART", "G", 4033, 4452, "G"},
      {"S3SART", "lag,G", 4453, 4452, "G"},
  };
  for (const CheckCase& c : cases) {
    // A new info object for each case keeps an earlier error from being taken for this one.
    TTG_ValidInfo info;
    info.InLayerSubLayer = c.SubLayer;
    TGClass_QuarloTreeNode* bad = Check(c.Dict, U(c.Text), info);
    const QString where = U(c.Dict) + u':' + U(c.Text) + (c.SubLayer ? U(" (sub-layer)") : QString());
    EXPECT_EQ(info.ErrorNumber, c.Error) << where.toStdString();
    EXPECT_EQ(info.ErrorNumber2, c.Error2) << where.toStdString();
    // A missing node compares equal to a node with empty text, so "" in the table covers both.
    EXPECT_EQ(bad ? bad->Text() : QString(), U(c.Node)) << where.toStdString();
    // The marks must be gone after a failed check as well as after a passed one, because the tree
    // stays in use.
    EXPECT_TRUE(NoCheckMarkers()) << where.toStdString();
  }
}

// A percentage carries the percentage type only: a code takes it when its attribute list has
// that type, and it is never read as a depth of the layer.
TEST_F(TreeSEP3, APercentageIsNoDepth) {
  // This gives kgr type 73 in its attribute list. G does not get it, which is why "G(50%)" fails
  // with the attribute error.
  SetCodeTypes(L.Petro, "kgr", {}, {}, {73});
  const struct {
    const char* Text;
    int Error;
    int Error2;
    const char* Node;
  } cases[] = {
      {"kgr(50%)", 0, 0, ""},
      {"kgr(2)", 0, 0, ""},
      {"kgr(5)", 4038, 0, "5"},
      {"G(50%)", 4025, 4026, "50%"},
  };
  for (const auto& c : cases) {
    TTG_ValidInfo info;
    // The layer runs from 1 to 3: "kgr(2)" lies inside, "kgr(5)" lies below it and gives 4038. 50%
    // would also be outside if it were read as a depth, but it passes.
    info.InLayerTop = 1;
    info.InLayerBottom = 3;
    TGClass_QuarloTreeNode* bad = Check("S3PETRO", U(c.Text), info);
    EXPECT_EQ(info.ErrorNumber, c.Error) << c.Text;
    EXPECT_EQ(info.ErrorNumber2, c.Error2) << c.Text;
    EXPECT_EQ(bad ? bad->Text() : QString(), U(c.Node)) << c.Text;
  }
  Tree->CreateTreeSEP3(U("S3PETRO"), U("kgr(50%)"), 0, 0, false);
  TSEP3_NodeCodeInfo r;
  // The node is reached through kgr and its attribute node.
  ASSERT_TRUE(Tree->GetNodeCodeInfo(Tree->DescriptionNode()->GetFirstChild()->GetFirstChild()->GetFirstChild(), r));
  EXPECT_EQ(r.TheType, sct_ProzentZahl);
  EXPECT_EQ(r.Types, std::vector<quint32>{73});
  EXPECT_TRUE(r.Transitions.empty());
  EXPECT_TRUE(r.Attributes.empty());
}

TEST_F(TreeSEP3, ATransitionErrorNamesThePreviousCodeAndTheCommonTransitions) {
  TTG_ValidInfo info;
  Check("S3PETRO", U("G-u"), info);
  ASSERT_EQ(info.ErrorNumber, 4018);
  ASSERT_NE(info.ErrorRelNode, nullptr);
  // The related node belongs to the tree of the last check, so it has to be read before the next
  // one rebuilds the tree.
  EXPECT_EQ(static_cast<TGClass_QuarloTreeNode*>(info.ErrorRelNode)->Text(), U("G"));
  // The extra info holds the transition types that were possible, as text; the list filled below
  // offers codes from it.
  EXPECT_EQ(info.ErrorExtInfo, U("10"));
  EXPECT_EQ(Tree->GetErrorMsg(info), ResStrFmt(4018, {TVarRec(U("G"))}) + U("\r\r") + ResStr(4019));
  // The short form stops after the first message and drops the text of the second error number.
  EXPECT_EQ(Tree->GetErrorMsgKAB(info), ResStrFmt(4018, {TVarRec(U("G"))}));
  QStringList codes;
  EXPECT_TRUE(Tree->FillErrorShowList(info, codes));
  EXPECT_TRUE(codes.contains(U("gravel (G)")));
  EXPECT_FALSE(codes.contains(U("silt (u)")));

  // The same info is passed again, and the check replaces the earlier error with its own. For an
  // attribute error the related node is the code in front of the bracket, here G.
  Check("S3PETRO", U("G(x)"), info);
  ASSERT_EQ(info.ErrorNumber, 4025);
  EXPECT_EQ(static_cast<TGClass_QuarloTreeNode*>(info.ErrorRelNode)->Text(), U("G"));
  codes.clear();
  EXPECT_TRUE(Tree->FillErrorShowList(info, codes));
  EXPECT_EQ(codes.first(), ResStr(4007)) << "G takes numbers";
  EXPECT_TRUE(codes.contains(U("fine sand (fs)")));
  EXPECT_TRUE(codes.contains(U("bedded (lag)")));
  EXPECT_FALSE(codes.contains(U("gravel (G)")));

  // s-u has 11 in common with s but not with G: the list names what G and s share.
  Check("S3PETRO", U("G-s-u"), info);
  EXPECT_EQ(static_cast<TGClass_QuarloTreeNode*>(info.ErrorRelNode)->Text(), U("s"));
  EXPECT_EQ(info.ErrorExtInfo, U("10"));

  // For a wrong first code the list offers codes that may stand in an enumeration, so G is in it
  // and fs is not.
  Check("S3PETRO", U("fs,G"), info);
  codes.clear();
  EXPECT_TRUE(Tree->FillErrorShowList(info, codes));
  EXPECT_TRUE(codes.contains(U("gravel (G)")));
  EXPECT_FALSE(codes.contains(U("fine sand (fs)")));
  Check("S3PETRO", U("G,"), info);
  codes.clear();
  // A delimiter error has no codes to suggest, so the call reports false.
  EXPECT_FALSE(Tree->FillErrorShowList(info, codes));
  EXPECT_EQ(Tree->GetErrorMsg(info), ResStr(1853) + U("\r\r") + ResStr(4008));
  Check("S3PETRO", U("G"), info);
  // A message that is already set wins over one built from the error numbers.
  info.ErrorMessage = U("kept");
  EXPECT_EQ(Tree->GetErrorMsg(info), U("kept"));
  EXPECT_EQ(Tree->GetErrorMsgKAB(info), U("\r\r"));
}

TEST_F(TreeSEP3, DeepBracketsAndLongTextsEndInACheckError) {
  // 700 nested brackets exceed the depth limit.
  const QString deep = U("G") + QString(U("(s")).repeated(700) + QString(u')').repeated(700);
  // 20000 times "G," and a last G make 40001 characters without any bracket, so this text fails by
  // its length.
  const QString longText = QString(U("G,")).repeated(20000) + U("G");
  // 200 brackets one after the other must pass: depth counts nesting, not the number of brackets
  // in the text.
  const QString manyAtts = QString(U("G(fs),")).repeated(200) + U("G");
  for (const QString& text : {deep, longText}) {
    TTG_ValidInfo info;
    TGClass_QuarloTreeNode* bad = Check("S3PETRO", text, info);
    EXPECT_NE(bad, nullptr);
    EXPECT_EQ(info.ErrorNumber, 1853);
    EXPECT_EQ(info.ErrorNumber2, QX_FormulaTooLongOrDeep);
    // The flag tells this failure from an ordinary delimiter error, which has the same first
    // number 1853.
    EXPECT_TRUE(Tree->TooLongOrDeep());
  }
  TTG_ValidInfo info;
  EXPECT_EQ(Check("S3PETRO", manyAtts, info), nullptr) << info.ErrorNumber;
  // The flag was set by the two texts before, so the new build has to take it back.
  EXPECT_FALSE(Tree->TooLongOrDeep());
}

// Prefix and signs are removed even when the code then proves wrong: "S:G" yields G with 1861 and
// "<zz" yields zz with 1857. A prefix with nothing after it, "P:", leaves an empty code. A sign
// can have its own text for a code, as in "u?", which reads "silt (doubtful)?" while "G?" is just
// "gravel?".
TEST_F(TreeSEP3, AnalysisOfSingleNodes) {
  struct Case {
    const char* Text;
    const char* Node;
    int Err;
    TSEP3_CodeType Type;
    char FZ;
    const char* Klar;
    const char* TheCode;  // the bare code: prefix, signs and comparison sign removed
  } cases[] = {
      {"P:", "P:", 4016, sct_Unknown, ' ', "", ""},
      {"S:G", "S:G", 1861, sct_Unknown, ' ', "", "G"},
      {"G?", "G?", 0, sct_Code, '?', "gravel?", "G"},
      {"u?", "u?", 0, sct_Code, '?', "silt (doubtful)?", "u"},
      {"P:G!", "P:G!", 0, sct_Code, '!', "gravel!", "G"},
      {"G(50%)", "50%", 0, sct_ProzentZahl, '%', "50%", "50"},
      {"G(<0.5)", "<0.5", 0, sct_Zahl, ' ', "<0.5m", "0.5"},
      {"str(>12)", ">12", 0, sct_Zahl, ' ', ">12m", "12"},
      {"G(<zz)", "<zz", 1857, sct_Unknown, ' ', "", "zz"},
  };
  for (const Case& c : cases) {
    Tree->CreateTreeSEP3(U("S3PETRO"), U(c.Text), 0, 0, false);
    TGClass_QuarloTreeNode* node = nullptr;
    // The cases have their node at different depths, so it is searched by its text through the
    // whole tree.
    for (TGClass_QuarloTreeNode* n = Tree->DescriptionNode(); n; n = n->GetNext())
      if (n->Text() == U(c.Node)) node = n;
    ASSERT_NE(node, nullptr) << c.Text;
    TSEP3_NodeCodeInfo r;
    ASSERT_TRUE(Tree->GetNodeCodeInfo(node, 0, TWB_WhatText::Klartext, r)) << c.Text;
    EXPECT_EQ(r.Err, c.Err) << c.Text;
    EXPECT_EQ(r.TheCode, U(c.TheCode)) << c.Text;
    // For a faulty code the error and the bare code are compared, not type, sign or text.
    if (c.Err) continue;
    EXPECT_EQ(r.TheType, c.Type) << c.Text;
    EXPECT_EQ(r.FZ, QChar(c.FZ)) << c.Text;
    EXPECT_EQ(r.Klar, U(c.Klar)) << c.Text;
  }
  TSEP3_NodeCodeInfo r;
  Tree->CreateTreeSEP3(U("S3PETRO"), U("G,s"), 0, 0, false);
  EXPECT_FALSE(Tree->GetNodeCodeInfo(Tree->DescriptionNode(), r)) << "marker nodes are no codes";
  EXPECT_FALSE(Tree->GetNodeCodeInfo(Tree->DescriptionNode()->GetFirstChild(), r));
  // A refused node leaves no node in the result, although the same variable was passed to both
  // calls.
  EXPECT_EQ(r.Node, nullptr);
}

TEST_F(TreeSEP3, TheQuantifierDigitNeedsExtIntCodes) {
  // The flag is set before the codes are prepared, so that the preparation already takes it into
  // account.
  L.Petro->Description()->SetUseExtIntCodes(true);
  L.Petro->Codes()->PrepareRuntimes();
  // Only s gets a number type. Therefore "s3" is s with the quantifier 3, while "G3" is recognised
  // with its digit but rejected with 4022. "s7" and "s33" are not split at all and count as
  // unknown codes, with the number 0.
  CodeOf(L.Petro, "s")->SetTranslateNumberType(dctnu_Anteil1);
  const struct {
    const char* Text;
    int Zahl;
    int Err;
  } cases[] = {{"s3", 3, 0}, {"G3", 3, 4022}, {"s7", 0, 1857}, {"s33", 0, 1857}};
  for (const auto& c : cases) {
    Tree->CreateTreeSEP3(U("S3PETRO"), U(c.Text), 0, 0, false);
    TSEP3_NodeCodeInfo r;
    ASSERT_TRUE(Tree->GetNodeCodeInfo(Tree->DescriptionNode()->GetFirstChild(), r));
    EXPECT_EQ(r.Zahl, c.Err == 1857 ? 0 : c.Zahl) << c.Text;
    EXPECT_EQ(r.Err, c.Err) << c.Text;
  }
}

// The word of the quantifier goes before the code's text; a code written without digit reads
// the dictionary's word of the number 0.
TEST_F(TreeSEP3, TheQuantifierWordGoesBeforeTheCode) {
  L.Petro->Params()->AddParam(QStringLiteral("$TRCODE0B"), QStringLiteral("some"), QString());
  L.Petro->Params()->AddParam(QStringLiteral("$TRCODE3B"), QStringLiteral("much"), QString());
  L.Petro->Description()->SetUseExtIntCodes(true);
  L.Petro->Codes()->PrepareRuntimes();
  // G has no number type and so gets no word, although it is written without a digit just like the
  // s in the first text.
  CodeOf(L.Petro, "s")->SetTranslateNumberType(dctnu_Anteil1);
  const TFormatSettings en = TFormatSettings::English();
  for (const auto& [text, clear] : {std::pair{"G,s", "gravel,some sand"}, {"G,s3", "gravel,much sand"}})
    EXPECT_EQ(TranslateSEP3(U("S3PETRO"), false, U(text), 0, TWB_WhatText::Klartext, false, false, &en), U(clear))
        << text;
}

// The number is formatted anew and not copied, so ".5" becomes "0.5". Its unit depends on the code
// that holds it: metres for G, degrees for str and none for kgr. A number loses its brackets,
// while an attribute code keeps them. Codes that the dictionary does not know, such as zz or "x
// y", stay as they were written.
TEST_F(TreeSEP3, ClearTextUnderEnglishAndGermanNumberSettings) {
  const struct {
    const char* Text;
    const char* English;
    const char* German;
  } cases[] = {
      {"G(0.5)", "gravel 0.5m", "gravel 0,5m"},
      {"G(.5)", "gravel 0.5m", "gravel 0,5m"},
      {"kgr(0.5)", "grain 0.5", "grain 0,5"},
      {"str(12.5)", "dip 12.5°", "dip 12,5°"},
      {"G,s(fs)", "gravel,sand (fine sand)", "gravel,sand (fine sand)"},
      {"G-s", "gravel-sand", "gravel-sand"},
      {"G?,zz", "gravel?,zz", "gravel?,zz"},
      {"G,x y", "gravel,x y", "gravel,x y"},
  };
  for (const auto& c : cases) {
    // The settings are handed over with the call, so both formats can be tested in turn without
    // touching the process settings.
    for (const bool german : {false, true}) {
      const TFormatSettings fs = german ? TFormatSettings::German() : TFormatSettings::English();
      EXPECT_EQ(TranslateSEP3(U("S3PETRO"), false, U(c.Text), 0, TWB_WhatText::Klartext, false, false, &fs),
                U(german ? c.German : c.English))
          << c.Text;
    }
  }
  const TFormatSettings en = TFormatSettings::English();
  // The last flag adds the blank after the comma.
  EXPECT_EQ(TranslateSEP3(U("S3PETRO"), false, U("G,s"), 0, TWB_WhatText::Klartext, false, true, &en),
            U("gravel, sand"));
  EXPECT_EQ(TranslateSEP3(U("S3SART"), false, U("lag"), 0, TWB_WhatText::Klartext, false, false, &en), U(" bedded"))
      << "the layer type moves to the end";
  // The translation leaves the tree for display: markers replaced, no control characters.
  Tree->NumberFormat = en;
  // The text holds an attribute and a blank, so both kinds of marker are in the tree before the
  // translation replaces them.
  Tree->Translate(U("S3PETRO"), false, U("G(fs b)"), 0, TWB_WhatText::Klartext, true, false);
  for (TGClass_QuarloTreeNode* n = Tree->DescriptionNode(); n; n = n->GetNext()) {
    EXPECT_FALSE(n->Text().contains(SEP3Chars::Att));
    EXPECT_FALSE(n->Text().contains(SEP3Chars::Blank));
  }
  EXPECT_EQ(Tree->DescriptionNode()->Text(), ResStr(4041));
  EXPECT_EQ(Tree->CurrentNumberUnit, NumberUnitMeter);
}

TEST_F(TreeSEP3, MatchingHelpers) {
  Tree->CreateTreeSEP3(U("S3PETRO"), U("G,s!,u?(fs)"), 0, 0, false);
  TQuarloObjectCollection codes;
  // A null second argument excludes no node; the call at the end of the test passes one.
  Tree->GetSubCodeList(Tree->DescriptionNode(), nullptr, codes);
  ASSERT_EQ(codes.Count(), 3) << "the attribute's codes are left out";
  auto* g = static_cast<TSEP3_NodeCodeInfo*>(codes.At(0));
  auto* s = static_cast<TSEP3_NodeCodeInfo*>(codes.At(1));
  TStringList quant, fz, defs;
  quant.Add(U("3"));
  // A missing quantifier passes for 3 and for no other value tried here: with 2 in the list, G is
  // refused.
  EXPECT_TRUE(TQuarloTreeSEP3::CodeQuantOK(*g, &quant)) << "no quantifier reads as 3";
  quant.Clear();
  quant.Add(U("2"));
  EXPECT_FALSE(TQuarloTreeSEP3::CodeQuantOK(*g, &quant));
  fz.Add(U("!"));
  EXPECT_FALSE(TQuarloTreeSEP3::CodeFZOK(*g, &fz)) << "a code without sign";
  EXPECT_TRUE(TQuarloTreeSEP3::CodeFZOK(*s, &fz));
  // A null list switches its condition off, so here the code text alone decides.
  EXPECT_TRUE(TQuarloTreeSEP3::CodeMatching(*g, L.Petro, U("G"), nullptr, nullptr));
  EXPECT_FALSE(TQuarloTreeSEP3::CodeMatching(*g, L.Petro, U("g"), nullptr, nullptr)) << "letter case counts";
  // In a pattern "_" stands for one arbitrary character, so s matches; the sign list must match as
  // well, and s carries the "!".
  EXPECT_TRUE(TQuarloTreeSEP3::CodeMatching(*s, L.Petro, U("_"), nullptr, &fz));
  // "%" stands for any rest, including none: "u%" finds u.
  EXPECT_TRUE(TQuarloTreeSEP3::CodeMatchingInList(codes, L.Petro, U("u%"), nullptr, nullptr));
  EXPECT_FALSE(TQuarloTreeSEP3::CodeMatchingInList(codes, L.Petro, U("fs"), nullptr, nullptr));
  EXPECT_FALSE(TQuarloTreeSEP3::CodeMatching(*g, L.Petro, U("INTREEnone"), nullptr, nullptr));
  defs.Add(U("x"));
  defs.Add(U("G%"));
  // One matching pattern in the list is enough: x does not fit G, but "G%" does.
  EXPECT_TRUE(TQuarloTreeSEP3::NodeCodeMatchingInList(*g, L.Petro, defs, nullptr, nullptr));
  EXPECT_FALSE(TQuarloTreeSEP3::NodeCodeMatchingInList(*s, L.Petro, defs, nullptr, nullptr));
  TQuarloObjectCollection without;
  // The given node is left out, so two of the three codes remain.
  Tree->GetSubCodeList(Tree->DescriptionNode(), g->Node, without);
  EXPECT_EQ(without.Count(), 2);
}

// The answer depends on how a code is written. lag3 is unknown to S3PETRO and is therefore looked
// up in the layer type dictionary, while lag with either prefix is not taken as a layer type node.
TEST_F(TreeSEP3, LayerTypeNodes) {
  Tree->CreateTreeSEP3(U("S3PETRO"), U("G,lag3,P:lag,S:lag"), 0, 0, false);
  TGClass_QuarloTreeNode* en = Tree->DescriptionNode()->GetFirstChild();
  EXPECT_FALSE(Tree->IsSubLayerNode(en->Items()->Node(0)));
  EXPECT_TRUE(Tree->IsSubLayerNode(en->Items()->Node(1))) << "lag3 is not a code of its own dictionary";
  EXPECT_FALSE(Tree->IsSubLayerNode(en->Items()->Node(2))) << "lag of S3PETRO has no Attri_ type";
  EXPECT_FALSE(Tree->IsSubLayerNode(en->Items()->Node(3)));
  // CheckTyp also accepts a type number as text and then looks among the types of the node's code;
  // elsewhere it is given a marker.
  EXPECT_TRUE(Tree->CheckTyp(en->Items()->Node(0), U("1")));
  EXPECT_FALSE(Tree->CheckTyp(en->Items()->Node(0), U("86")));
  // Without the layer type dictionary there is nothing left to resolve lag3 against, so the same
  // node now gives false.
  L.Dics.Remove(U("S3SART"));
  EXPECT_FALSE(Tree->IsSubLayerNode(en->Items()->Node(1)));
}

}  // namespace

namespace {

TEST_F(TreeSEP3, FillSignShares) {
  // Writes to the default definition of a code, which is where the shares below take their
  // intensity and sign from.
  auto sign = [&](const char* code, int intensity, int sign1) {
    TGClass_DictionaryCodeSign* s = CodeOf(L.Petro, code)->CodeDefs()->DefaultCodeDef()->Sign();
    s->SetIntensity(quint8(intensity));
    s->SetSign1(quint16(sign1));
  };
  sign("G", 12, 1);
  sign("s", 5, 2);
  sign("u", 5, 3);
  sign("fs", 4, 4);
  // For the quantifier 3 this parameter gives the percentage 30 and an extra mark, both of which
  // come back in the share of s.
  L.Petro->Params()->AddParam(QStringLiteral("$TRNUMB3"), QStringLiteral("30"), QStringLiteral("'"));
  L.Petro->Description()->SetUseExtIntCodes(true);
  L.Petro->Codes()->PrepareRuntimes();
  CodeOf(L.Petro, "s")->SetTranslateNumberType(dctnu_Anteil1);
  TWBO_GAnteile shares;
  TConsistencyRefs kons{};
  GAnteileSEP3(U("S3PETRO"), U("G,s3(fs)"), 0, shares, kons);
  // The attribute fs gets a share of its own, placed before the code s that it describes.
  ASSERT_EQ(shares.Count(), 3);
  EXPECT_EQ(shares.At(0).SignCode, U("G"));
  // Without a quantifier the intensity counts ten times: 12 gives 120.
  EXPECT_EQ(shares.At(0).SignProz, 120) << "intensity 12 without quantifier";
  EXPECT_EQ(shares.At(1).SignCode, U("fs"));
  EXPECT_EQ(shares.At(2).SignCode, U("s"));
  EXPECT_EQ(shares.At(2).OriZahl, 3);
  // The quantifier takes precedence over the intensity, since 5 would give 50 for s.
  EXPECT_EQ(shares.At(2).SignProz, 30) << "the dictionary's percentage for 3";
  EXPECT_EQ(shares.At(2).SignDExt, U("'"));

  // A code kept out of the shares by its attribute, and the consistency codes.
  CodeOf(L.Petro, "nf")->CodeTypes()->Types()->AddID(75);
  for (const char* c : {"kgr", "str", "lag"}) {
    // Group 1 sends a code to the consistency references instead of the shares.
    CodeOf(L.Petro, c)->SetSymbolLogGroup(1);
    // The first letter serves as the graphic type, so the result shows which of the three codes
    // filled a slot.
    CodeOf(L.Petro, c)->CodeDefs()->DefaultCodeDef()->Graphic()->SetGraphicType(quint16(c[0]));
  }
  TWBO_GAnteile kept;
  TConsistencyRefs refs{};
  GAnteileSEP3(U("S3PETRO"), U("G(nf),u,kgr,str,lag"), 0, kept, refs);
  // Of five codes one share remains: G is kept out by nf, and kgr, str and lag belong to the
  // consistency group.
  ASSERT_EQ(kept.Count(), 1);
  EXPECT_EQ(kept.At(0).SignCode, U("u"));
  // The slots are filled in the order of the text, first kgr and then str.
  EXPECT_EQ(refs[0].DrawType, int('k'));
  EXPECT_EQ(refs[0].LegendText, U("grain"));
  EXPECT_EQ(refs[1].DrawType, int('s'));
  EXPECT_EQ(refs[1].LegendText, U("dip")) << "the third consistency code changes nothing";
}

}  // namespace
