// What the SEP3 tree converter builds on: the layer records and their errata, the kept
// subtree of a sub layer, the SEP1 texts of a layer; the code-tree queries and the
// attaching of attributes; the SEP3 text output, the captions, the report lines and the
// conversion report; and that the tree's marks and the protected characters of quoted
// texts never reach a text, a report line or a report.
#include <gtest/gtest.h>

#include "ConversionDictionaries.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/SepQuarloTreeConverter.h"
#include "ground/description/SEP3TestSupport.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/TG_Record.h"

namespace {

// The marks as strings, so that expected dumps and inputs can be joined with +. Root and Enum
// appear as themselves in a dump, while an attribute group shows as "@".
const QString Root(SEP3Chars::Root), Enum(SEP3Chars::Enum), Att(SEP3Chars::Att), Blank(SEP3Chars::Blank);

bool HoldsMemoryOnlyChar(const QString& s) {
  for (QChar c : s)
    if (c == SEP3Chars::Root || c == SEP3Chars::Enum || c == SEP3Chars::Att || c == SEP3Chars::Blank ||
        (c.unicode() >= 0xCA && c.unicode() <= 0xCE))
      return true;
  return false;
}

class TreeConverterBase : public ::testing::Test {
 protected:
  // Runs before each test. The language is set here again because it is a global that outlives the
  // fixture, and the report line test switches it to German on the way.
  void SetUp() override {
    RegisterConversionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // The dictionary also decides the caption in front of a report line: S3PETRO gives
    // "Petrografie => ", S3KALK gives none.
    C.FDictionary = QStringLiteral("S3PETRO");
  }
  // Parses into the converter's own tree and replaces what was there, so nodes found before a
  // Build must be looked up again after it. The converter's lists are not cleared: lines in
  // ActList survive into the next Build.
  TGClass_QuarloTreeNode* Build(const char* Text) {
    C.QuarloTree().CreateTreeSEP3(QStringLiteral("S3PETRO"), QString::fromUtf8(Text), 0, 10, false);
    return C.QuarloTree().DescriptionNode();
  }
  // The first node with that text in tree order.
  TGClass_QuarloTreeNode* Find(const char* Text) {
    // Compares the whole text of a node, case included. In "G(fs),S" the search for "G" hits the
    // node G, because its attribute is a node of its own. With several equal nodes the one nearest
    // the start wins, which for the enumeration mark is the outer enumeration.
    for (TGClass_QuarloTreeNode* n = C.QuarloTree().Items()->GetFirstNode(); n; n = n->GetNext())
      if (n->Text() == QString::fromUtf8(Text)) return n;
    // Many tests hand the result straight on, so a mistyped text reaches the method under test as
    // a null node.
    return nullptr;
  }
  // Parses and writes back, which makes the expected value equal to the input wherever the
  // description is already in its normal form.
  QString Text(const char* In) {
    Build(In);
    return C.WholeTreeText();
  }
  // Members are constructed in this order and destroyed in reverse, so the dictionaries exist for
  // the whole life of the converter. Keep D in front of C.
  TConversionDictionaries D;
  TSEP3TreeConverterBase C;
};

TEST(LayerRecords, ErrataSubLayersAndTheSEP1Texts) {
  // An operator is written only between two errata of the same key. The first "P:" entry drops its
  // comma and becomes "P:u", the second adds "-t" to that entry, and "F:" starts an entry of its
  // own.
  TSchicht s;
  s.AddErratum(QStringLiteral("P:"), QStringLiteral(","), QStringLiteral("u"));
  s.AddErratum(QStringLiteral("P:"), QStringLiteral("-"), QStringLiteral("t"));
  s.AddErratum(QStringLiteral("F:"), QStringLiteral(","), QStringLiteral("gr"));
  EXPECT_EQ(s.FErrata, QStringList({"P:u-t", "F:gr"}));
  EXPECT_EQ(s.GetWBLinkIndex(QStringLiteral("F:")), 1);
  // Asking for an unknown key changes the list: a bare "DT:" is appended and its index returned.
  // Two entries were there, so the answer is 2 and not -1.
  EXPECT_EQ(s.GetWBLinkIndex(QStringLiteral("DT:")), 2);
  EXPECT_EQ(s.FErrata.last(), QStringLiteral("DT:"));
  // The error count is set to show that Clear empties the text and the errata but leaves FFehler
  // as it is.
  s.FFehler = 3;
  s.FSchicht = QStringLiteral("G");
  s.Clear();
  EXPECT_TRUE(s.FSchicht.isEmpty());
  EXPECT_TRUE(s.FErrata.isEmpty());
  EXPECT_EQ(s.FFehler, 3);

  TSchichtList list;
  TSubSchicht* sub = list.AddSchicht(QStringLiteral("lag"), QStringLiteral("S"), Direction_Forward, QStringLiteral("S3PETRO"));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(sub->FLayerType, ltSubLayer);
  // One sub layer, four ways of having been found. The direction decides which part comes first
  // and what joins them: a comma, brackets, or nothing at all for Direction_ChildDown.
  const std::pair<TDirections, const char*> forms[] = {{Direction_Forward, "lag,S"},
                                                       {Direction_Backward, "S,lag"},
                                                       {Direction_ChildUp, "S(lag)"},
                                                       {Direction_ChildDown, "lagS"}};
  for (const auto& [dir, text] : forms) {
    sub->FFoundBy = dir;
    EXPECT_EQ(sub->GetSubLayerString(), QString::fromLatin1(text));
  }

  // Empty texts keep their place. Eleven texts are joined by ten slashes, and Petro is the second,
  // so one slash stands before it and nine behind.
  TOriginalLayer o;
  o.Petro = QStringLiteral("G,s");
  EXPECT_EQ(o.OrgSchichtText(), QStringLiteral("/G,s/////////"));
}

TEST_F(TreeConverterBase, TheSEP1TextsOfTheLayerRecord) {
  auto record = TGClass_Record::CreateRoot();
  // Each value carries its own index, so a wrong offset shows up directly in the compared text.
  for (int i = 0; i < 16; ++i) record->SetValue(i, QStringLiteral("v%1").arg(i));
  // Set beforehand to show that SetOriginal resets the flag along with taking over the texts.
  C.FOriginal.KeepPetro = true;
  // The texts start three places behind the given index and fill eleven places: with 2 they are
  // read from 5 to 15.
  C.SetOriginal(*record, 2);
  EXPECT_FALSE(C.Original().KeepPetro);
  EXPECT_EQ(C.Original().Strat, QStringLiteral("v5"));
  EXPECT_EQ(C.Original().Petro, QStringLiteral("v6"));
  EXPECT_EQ(C.Original().Bemerk, QStringLiteral("v15"));
  EXPECT_EQ(C.OrgSchichtText(), QStringLiteral("v5/v6/v7/v8/v9/v10/v11/v12/v13/v14/v15"));
  auto back = TGClass_Record::CreateRoot();
  // The same offset applies when writing. With 0 the texts go to 3 to 13, so "v5" moves from place
  // 5 to place 3 and place 2 stays empty.
  C.GetOriginal(*back, 0);
  EXPECT_EQ(back->GetValue(3), QStringLiteral("v5"));
  EXPECT_EQ(back->GetValue(13), QStringLiteral("v15"));
  EXPECT_EQ(back->GetValue(2), QString());
}

TEST_F(TreeConverterBase, TheKeptSubtreeIsFetchedOnce) {
  Build("G(s,u)");
  TSubSchicht sub;
  // The sub layer keeps the part of the tree below G until it is fetched.
  sub.SetTreeAndNode(Find("G"));
  EXPECT_TRUE(sub.HasTree());
  auto tree = TQuarloTreeSEP3::CreateRoot();
  TGClass_QuarloTreeNode* node = nullptr;
  // Fetching puts the subtree into the given tree, sets node to its place there and gives up what
  // was kept. That is why HasTree turns false.
  sub.GetTreeAndNode(*tree, node);
  ASSERT_NE(node, nullptr);
  EXPECT_FALSE(sub.HasTree());
  // In a dump the children stand in square brackets. The two attributes are not direct children of
  // G: the group comes first, then an enumeration that holds s and u.
  EXPECT_EQ(DumpTree(*tree), Root + QStringLiteral("[G[@[") + Enum + QStringLiteral("[s,u]]]]"));
  // Preset with the known node to show that a second fetch, with nothing kept any more, leaves
  // both the reference argument and the tree alone.
  TGClass_QuarloTreeNode* again = node;
  sub.GetTreeAndNode(*tree, again);
  EXPECT_EQ(again, node);
  EXPECT_EQ(DumpTree(*tree), Root + QStringLiteral("[G[@[") + Enum + QStringLiteral("[s,u]]]]"));
}

// Brackets around an enumeration appear only where something refers to it as a whole: "G,S" stays
// bare, while "(G,S)(u)" needs them, since "G,S(u)" would give the attribute to S alone.
TEST_F(TreeConverterBase, TextOutput) {
  EXPECT_EQ(Text("G,S"), QStringLiteral("G,S"));
  EXPECT_EQ(Text("G(s,u)"), QStringLiteral("G(s,u)"));
  EXPECT_EQ(Text("G,S-U"), QStringLiteral("G,S-U"));
  EXPECT_EQ(Text("(G,S)(u)"), QStringLiteral("(G,S)(u)"));
  EXPECT_EQ(Text("G(s),U(fs)"), QStringLiteral("G(s),U(fs)"));
  // The whole-tree text leaves the converter's tree as it was.
  Build("G(s,u)");
  const QString before = DumpTree(C.QuarloTree());
  C.WholeTreeText();
  EXPECT_EQ(DumpTree(C.QuarloTree()), before);

  // A tree that holds nothing but its root mark gives an empty text, so the mark itself is not
  // written.
  auto bare = TQuarloTreeSEP3::CreateRoot();
  bare->Items()->AddChild(nullptr, Root);
  EXPECT_EQ(C.TreeToText(*bare, nullptr), QString());

  EXPECT_EQ(C.GroupText(nullptr, true), QString());
  Build("G,S");
  // The flag asks for the enclosing brackets: with true the enumeration reads "(G,S)", with false
  // the transition below reads "S-U". A null node gives an empty string.
  EXPECT_EQ(C.GroupText(Find("\u00b6"), true), QStringLiteral("(G,S)"));
  Build("S-U");
  EXPECT_EQ(C.GroupText(Find("-"), false), QStringLiteral("S-U"));
}

TEST_F(TreeConverterBase, MarksAndProtectedCharactersStayInMemory) {
  Build("G,S");
  TGClass_QuarloTreeNode* s = Find("S");
  // Set directly in the node, so the tree really holds protected characters. On output 0xCA
  // becomes a space, 0xCB a comma, and 0xCD and 0xCE the round brackets, which gives "'gr
  // br,(1)'".
  s->SetText(QStringLiteral("'gr\u00cabr\u00cb\u00cd1\u00ce'"));
  // A blank mark as third member writes no text of its own, but its separator stays. Hence the
  // comma at the end of the expected text.
  C.QuarloTree().Items()->AddChild(Find("\u00b6"), Blank);
  const QString text = C.WholeTreeText();
  EXPECT_FALSE(HoldsMemoryOnlyChar(text)) << text.toStdString();
  EXPECT_EQ(text, QStringLiteral("G,'gr br,(1)',"));

  QStringList lines;
  // The marks come in through the arguments here: alone, within a text, and on either side of the
  // "|" that separates two arguments.
  C.AddConvertMessage(1857, Root + QStringLiteral("x") + Att + QStringLiteral("'a\u00cab'"), lines);
  C.AddConvertMessage(9272, QStringLiteral("a|") + Enum, lines);
  C.AddConvertMessage(9276, Blank + QStringLiteral("|") + Att, lines);
  for (const QString& line : lines) EXPECT_FALSE(HoldsMemoryOnlyChar(line)) << line.toStdString();
  // These entries bypass AddConvertMessage, so the report has to replace the marks itself. The
  // same holds for the original text and for the error text passed as argument.
  C.ActList << QStringLiteral("G") + Enum + Att;
  C.KlarList << QStringLiteral("'a\u00cab'");
  C.FOriginal.Petro = Root;
  const QString report = C.GetMessageText(Blank);
  EXPECT_FALSE(HoldsMemoryOnlyChar(report));
  // A sub layer writes a report from its own fields and is therefore checked separately.
  TSubSchicht sub;
  sub.FOriginal = Enum;
  sub.FActText = Att;
  EXPECT_FALSE(HoldsMemoryOnlyChar(sub.GetMessageText()));
}

TEST_F(TreeConverterBase, CaptionsAndReportLines) {
  EXPECT_EQ(KeyToDictionary(QStringLiteral("R:")), QStringLiteral("S3BOGRP"));
  // "E:" has a caption but no dictionary, "X:" has neither. An unknown key gives an empty string
  // instead of an error.
  EXPECT_EQ(KeyToDictionary(QStringLiteral("E:")), QString());
  EXPECT_EQ(KeyCaption(QStringLiteral("E:")), QStringLiteral("Erg\u00e4nzungen"));
  EXPECT_EQ(KeyCaption(QStringLiteral("X:")), QString());
  EXPECT_EQ(DictionaryCaption(QStringLiteral("S3KALK")), QString());
  // The arrow is part of the dictionary caption. A dictionary without caption therefore leaves no
  // stray arrow in front of a line.
  EXPECT_EQ(DictionaryCaption(QStringLiteral("S3BSBG")), QStringLiteral("Bohrgut => "));
  EXPECT_EQ(OperatorCaption(Enum), QStringLiteral("Aufz\u00e4hlung von"));
  EXPECT_EQ(OperatorCaption(QStringLiteral("-")), QStringLiteral("\u00dcbergang von"));
  // A text that is no operator comes back unchanged, so codes and operators can go through the
  // same call.
  EXPECT_EQ(OperatorCaption(QStringLiteral("G")), QStringLiteral("G"));
  EXPECT_EQ(TSEP3TreeConverterBase::NodeCaption(nullptr), QString());

  QStringList lines;
  C.AddConvertMessage(1857, QStringLiteral("xy"), lines);
  EXPECT_EQ(lines.last(), QStringLiteral("Petrografie => xy: The code could not be found in the dictionary."));
  // Only the message follows the language. The caption "Petrografie" is the same German word in
  // both lines.
  UserLanguage = gstr_german;
  C.AddConvertMessage(1857, QStringLiteral("xy"), lines);
  EXPECT_EQ(lines.last(), QStringLiteral("Petrografie => xy: Das K\u00fcrzel konnte im W\u00f6rterbuch nicht gefunden werden."));
  // Back to English, because the expected texts below are read with ResStr and ResStrFmt in the
  // current language.
  UserLanguage = gstr_english;
  // Here the part before "|" stands in front of the message and the part behind it fills the
  // placeholder. For 9272 below both parts fill placeholders and nothing is put in front.
  C.AddConvertMessage(4018, QStringLiteral("code|???"), lines);
  EXPECT_EQ(lines.last(), QStringLiteral("Petrografie => code: ") + ResStrFmt(4018, {QStringLiteral("???")}));
  // The enumeration mark is replaced by its operator caption before it fills the placeholder.
  C.AddConvertMessage(9272, QStringLiteral("a|") + Enum, lines);
  EXPECT_EQ(lines.last(), QStringLiteral("Petrografie => ") +
                              ResStrFmt(9272, {QStringLiteral("a"), QStringLiteral("Aufz\u00e4hlung von")}));
  // A two-placeholder text with one argument leaves the second empty.
  C.AddConvertMessage(9272, QStringLiteral("a"), lines);
  EXPECT_EQ(lines.last(), QStringLiteral("Petrografie => ") + ResStrFmt(9272, {QStringLiteral("a"), QString()}));
  // Without a caption, and with a root mark that leaves no text, the line is the bare message: no
  // arrow and no colon in front.
  C.FDictionary = QStringLiteral("S3KALK");
  C.AddConvertMessage(1857, Root, lines);
  EXPECT_EQ(lines.last(), ResStr(1857));
}

TEST_F(TreeConverterBase, TheConversionReport) {
  C.FOriginal.Petro = QStringLiteral("G,s");
  const QString head = ResStr(9108);
  // The heading is underlined with as many "=" as it has letters, its colon not counted. Lines end
  // with CR LF, and the original layer text closes this part without a line end.
  const QString expectedHead = head + u':' + QStringLiteral("\r\n") + QString(head.size(), u'=') +
                               QStringLiteral("\r\n") + ResStr(9109) + u':' + QStringLiteral("\r\n/G,s/////////");
  // With no error text and three empty lists the report is just this head: sections without
  // content are left out together with their titles.
  EXPECT_EQ(C.GetMessageText(QString()), expectedHead);

  C.ErrList << QStringLiteral("e1");
  C.ActList << QStringLiteral("a1");
  C.KlarList << QStringLiteral("k1");
  // The passed error text comes before the entries of ErrList in the same section; the
  // clarifications and then the actions follow. Each entry ends its line and each section starts
  // with two line ends, so two blank lines separate the sections.
  const QString report = C.GetMessageText(QStringLiteral("boom"));
  EXPECT_EQ(report, expectedHead + QStringLiteral("\r\n\r\n") + ResStr(9110) + QStringLiteral(":\r\nboom\r\ne1\r\n") +
                        QStringLiteral("\r\n\r\n") + ResStr(9107) + QStringLiteral(":\r\nk1\r\n") +
                        QStringLiteral("\r\n\r\n") + ResStr(9111) + QStringLiteral(":\r\na1\r\n"));
  // Writing the report empties the action and clarification lists but keeps the errors. A second
  // report would repeat "e1" and no longer show "k1" or "a1".
  EXPECT_TRUE(C.ActList.isEmpty());
  EXPECT_TRUE(C.KlarList.isEmpty());
  EXPECT_EQ(C.ErrList.size(), 1);
}

TEST_F(TreeConverterBase, NodeQueries) {
  EXPECT_FALSE(TSEP3TreeConverterBase::IsOperatorNode(nullptr));
  Build("G(fs),S-U,2.5,30%");
  EXPECT_TRUE(TSEP3TreeConverterBase::HasAttributeGroup(Find("G")));
  EXPECT_TRUE(TSEP3TreeConverterBase::IsFirstInAttributeGroup(Find("fs")));
  EXPECT_TRUE(TSEP3TreeConverterBase::IsTopLevelEntry(Find("G")));
  // S stands below the transition "S-U", not directly in the enumeration, and still counts as top
  // level. What takes a node out of the top level is an attribute group, as with fs.
  EXPECT_TRUE(TSEP3TreeConverterBase::IsTopLevelEntry(Find("S")));
  EXPECT_FALSE(TSEP3TreeConverterBase::IsTopLevelEntry(Find("fs")));
  EXPECT_TRUE(C.IsPetH(Find("G")));
  EXPECT_FALSE(C.IsPetH(Find("fs")));
  // The question is asked for the code U although the node holds fs. The node's text must read the
  // same afterwards, which the next check makes sure of.
  EXPECT_TRUE(C.IsPetHCode(Find("fs"), QStringLiteral("U")));
  EXPECT_EQ(Find("fs")->Text(), QStringLiteral("fs"));
  // A plain number is a depth, a number with a percent sign is not.
  EXPECT_TRUE(C.IsDepthNode(Find("2.5")));
  EXPECT_FALSE(C.IsDepthNode(Find("30%")));
  EXPECT_FALSE(C.IsDepthNode(Find("G")));
  EXPECT_TRUE(C.TreeHasCode(QStringLiteral("U")));
  EXPECT_FALSE(C.TreeHasCode(QStringLiteral("X")));
  EXPECT_TRUE(C.IsFirstCodeNode(Find("G")));
  EXPECT_FALSE(C.IsFirstCodeNode(Find("S")));

  // The checks below look at nothing but a node's text, so one node in a bare tree is enough and
  // its text is exchanged from case to case.
  auto plain = TQuarloTreeSEP3::CreateRoot();
  TGClass_QuarloTreeNode* root = plain->Items()->AddChild(nullptr, Root);
  TGClass_QuarloTreeNode* n = plain->Items()->AddChild(root, QString());
  // At least one element has to name std::pair, since a bare braced list gives the loop no element
  // type to deduce. The cases mark a border: "qn5" ends with a quantifier, "qn6" does not.
  for (const auto& [text, quantifier] : {std::pair{"", false}, {"qn6", false}, {"qn5", true}, {"u1", true}}) {
    n->SetText(QString::fromLatin1(text));
    EXPECT_EQ(TSEP3TreeConverterBase::EndsWithQuantifier(n), quantifier) << text;
  }
  n->SetText(QStringLiteral("qn3"));
  EXPECT_TRUE(TSEP3TreeConverterBase::StartsWithQn(n));
  n->SetText(QStringLiteral("Z:FL"));
  EXPECT_TRUE(TSEP3TreeConverterBase::NodeHasKeyPrefix(n));
  // "E:" does not count as a key prefix here, although it has a caption of its own.
  n->SetText(QStringLiteral("E:x"));
  EXPECT_FALSE(TSEP3TreeConverterBase::NodeHasKeyPrefix(n));
  n->SetText(QStringLiteral("B"));
  EXPECT_TRUE(TSEP3TreeConverterBase::IsCOrB(n));
  // The text goes in front of the closing bracket without a separator, so "s" and "u" become "su".
  // A caller that wants a list must bring the comma. Without a group, one is opened.
  EXPECT_EQ(TSEP3TreeConverterBase::AppendAttributeText(QStringLiteral("G(s)"), QStringLiteral("u")),
            QStringLiteral("G(su)"));
  EXPECT_EQ(TSEP3TreeConverterBase::AppendAttributeText(QStringLiteral("G"), QStringLiteral("u")),
            QStringLiteral("G(u)"));
}

TEST_F(TreeConverterBase, AttachingAnAttribute) {
  Build("G,u");
  C.AttachAttribute(Find("G"), Find("u"));
  // The enumeration stays in the tree with G as its single member. The text shows nothing of it
  // and reads "G(u)", so the dump is compared as well.
  EXPECT_EQ(DumpTree(C.QuarloTree()), Root + QStringLiteral("[") + Enum + QStringLiteral("[G[@[u]]]]"));
  ASSERT_EQ(C.ActList.size(), 1);
  // This line is German although the language is set to English.
  EXPECT_EQ(C.ActList[0], QStringLiteral("Petrografie => Das Attribut 'u' wurde dem Begriff 'G' zugeordnet."));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("G(u)"));

  // An owner whose attribute group is empty: nothing changes, nothing is reported.
  Build("G,u");
  // Cleared by hand, because the line from the first case would otherwise still be there.
  C.ActList.clear();
  C.QuarloTree().Items()->AddChild(Find("G"), Att);
  const QString before = DumpTree(C.QuarloTree());
  C.AttachAttribute(Find("G"), Find("u"));
  EXPECT_EQ(DumpTree(C.QuarloTree()), before);
  EXPECT_TRUE(C.ActList.isEmpty());

  // A second attribute joins the first in an enumeration.
  Build("G(s),fs");
  C.FSplitter.SetText(QStringLiteral("G(s),fs"));
  C.AttachAttribute(Find("G"), Find("fs"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("G(s,fs)"));
}

TEST_F(TreeConverterBase, Restructuring) {
  Build("G(s)");
  // The grandparent of s is G, because the attribute group stands between them. Exchanging the two
  // texts leaves the shape of the tree as it is.
  TSEP3TreeConverterBase::SwapTextWithGrandparent(Find("s"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("s(G)"));
  Build("S-U");
  // Any member of the transition would do as a starting point here: the operator above it is what
  // changes from "-" to the enumeration.
  TSEP3TreeConverterBase::TransitionToEnumeration(Find("S"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("S,U"));
  Build("G(s,u)");
  EXPECT_EQ(TSEP3TreeConverterBase::FindInSubtree(Find("G"), QStringLiteral("u")), Find("u"));
  EXPECT_EQ(TSEP3TreeConverterBase::FindInSubtree(Find("G"), QStringLiteral("X")), nullptr);
  Build("G(s),U");
  C.SwapKeyWithAttribute(Find("G"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("s(G),U"));
  // One line, although three changes were made so far: the static helpers before have no converter
  // to report to, and only SwapKeyWithAttribute writes to ActList.
  ASSERT_EQ(C.ActList.size(), 1);
  EXPECT_EQ(C.ActList[0], QStringLiteral("Petrografie => ") + ResStrFmt(9272, {QStringLiteral("G"), QStringLiteral("s")}));
  // A code with attributes of its own takes the node among them; an enumeration takes it
  // after its members (both read back as the same description).
  Build("fs(S(h))");
  C.SwapKeyWithAttribute(Find("fs"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("S(fs,h)"));
  Build("fs(S(h,k))");
  C.SwapKeyWithAttribute(Find("fs"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("S(fs,h,k)"));
  Build("k(U,S)");
  C.SwapKeyWithAttribute(Find("k"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("(U,S)(k)"));
  // An enumeration's further attribute joins the group it has.
  Build("fs,k(U,S)");
  C.SwapKeyWithAttribute(Find("k"));
  // After the swap the tree reads "fs,(U,S)(k)". The search finds the outer enumeration first, and
  // its last child is the inner one that already has k. fs leaves its old place and joins k.
  C.AttachAttribute(Find("\u00b6")->GetLastChild(), Find("fs"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("(U,S)(k,fs)"));
  Build("G,S,U");
  // The first node is moved directly behind the second. The three calls work on the same tree in
  // turn: G behind S, then U behind S and so in front of G, then S behind the last member.
  TSEP3TreeConverterBase::MoveBehind(Find("G"), Find("S"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("S,G,U"));
  TSEP3TreeConverterBase::MoveBehind(Find("U"), Find("S"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("S,U,G"));
  TSEP3TreeConverterBase::MoveBehind(Find("S"), Find("G"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("U,G,S"));
}

TEST_F(TreeConverterBase, AllowedAttributesAndOwners) {
  Build("G,fs");
  EXPECT_TRUE(C.IsAllowedAttributeOf(Find("G"), Find("fs")));
  // The order of the arguments matters: owner first, attribute second. G may have fs, but fs may
  // not have G, and without an owner the answer is false.
  EXPECT_FALSE(C.IsAllowedAttributeOf(Find("fs"), Find("G")));
  EXPECT_FALSE(C.IsAllowedAttributeOf(nullptr, Find("G")));
  // The enumeration that holds the node is not its owner: its first member is.
  EXPECT_EQ(C.FindOwnerForAttribute(Find("fs")), Find("G"));
  Build("fs,G");
  // With no suitable sibling in front, the owner is looked for behind the node.
  EXPECT_EQ(C.FindOwnerForAttribute(Find("fs")), Find("G"));
  Build("G");
  EXPECT_EQ(C.FindOwnerForAttribute(Find("G")), nullptr);  // no siblings, the parent is the root

  Build("G(fs),S");
  EXPECT_TRUE(C.FirstAttributeAllowed(Find("G")));
  EXPECT_TRUE(C.IsAllowedAttributeOfOwner(Find("fs")));
  EXPECT_TRUE(C.CodeAcceptsNumberAttribute(Find("G")));
  EXPECT_FALSE(C.CodeAcceptsNumberAttribute(Find("fs")));
  EXPECT_TRUE(C.NodeCodeExistsInDict(Find("G"), QStringLiteral("S3PETRO")));
  // The node's code is looked up in the dictionary that is named, not in the one the tree was
  // built with.
  EXPECT_FALSE(C.NodeCodeExistsInDict(Find("fs"), QStringLiteral("S3GENES")));
  EXPECT_TRUE(C.NodeHasCodeTypeIn(Find("fs"), QString(), QStringLiteral("Attri_")));
  // An unknown dictionary name gives false and raises no error.
  EXPECT_FALSE(C.NodeHasCodeTypeIn(Find("fs"), QStringLiteral("NOSUCH"), QStringLiteral("Attri_")));
  // Looks at the siblings in front of the node. S has G there, while G is first and has none.
  EXPECT_TRUE(C.HasPreviousOfType(Find("S"), QString(), QStringLiteral("PetH_")));
  EXPECT_FALSE(C.HasPreviousOfType(Find("G"), QString(), QStringLiteral("PetH_")));
  // The answer depends on the layer type as well as on the code: G needs the swap in a main layer
  // but not in a sub layer, where S does.
  EXPECT_TRUE(C.NeedsKeySwap(ltMainLayer, nullptr, Find("G"), QStringLiteral("G")));
  EXPECT_FALSE(C.NeedsKeySwap(ltSubLayer, nullptr, Find("G"), QStringLiteral("G")));
  EXPECT_TRUE(C.NeedsKeySwap(ltSubLayer, nullptr, Find("S"), QStringLiteral("S")));

  // Layer types: "lag" describes "ban" in S3SART, not the other way round.
  Build("lag,ban");
  EXPECT_TRUE(C.MergeLayerTypeCodes(Find("ban"), Find("lag")));
  // The merged code is the text of one single node, not a node with an attribute group; Find would
  // not see it otherwise. Both argument orders lead to the same "ban(lag)".
  EXPECT_NE(Find("ban(lag)"), nullptr);
  Build("lag,ban");
  EXPECT_TRUE(C.MergeLayerTypeCodes(Find("lag"), Find("ban")));
  EXPECT_NE(Find("ban(lag)"), nullptr);
  Build("G,ban");
  EXPECT_FALSE(C.MergeLayerTypeCodes(Find("G"), Find("ban")));
}

TEST_F(TreeConverterBase, MainComponents) {
  Build("fs,h");
  EXPECT_FALSE(C.HasMainComponent());
  Build("G,S(fs),P:U");
  EXPECT_TRUE(C.HasMainComponent());
  // G, S and P:U count, the attribute fs does not. A code with a key prefix is counted too, and
  // its node must still read "P:U" afterwards.
  EXPECT_EQ(C.CountMainComponents(), 3);
  EXPECT_EQ(Find("P:U")->Text(), QStringLiteral("P:U"));
  EXPECT_FALSE(C.AttributeGroupHasMainComponent(Find("S")));
  Build("S(G,fs)");
  EXPECT_TRUE(C.AttributeGroupHasMainComponent(Find("S")));
}

TEST_F(TreeConverterBase, EnumerationsAndReparsing) {
  Build("U(G),S");
  // S leaves the outer enumeration and joins G inside the attribute group of U, which gets an
  // enumeration to hold the two.
  C.AddToEnumeration(Find("G"), Find("S"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("U(G,S)"));

  Build("fs,G");
  C.AttachToNextAsAttribute(Find("fs"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("G(fs)"));

  Build("G,S");
  // One node now holds a text with a separator in it. Reparsing makes separate members of it
  // within the same enumeration, and they come out as "fs,u", not in the order of the text.
  Find("S")->SetText(QStringLiteral("u,fs"));
  C.ReparseNode(Find("u,fs"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("G,fs,u"));
  Build("X");
  // The same for a node that is the whole description: its bracket becomes a real attribute group.
  Find("X")->SetText(QStringLiteral("G(fs)"));
  C.ReparseNode(Find("G(fs)"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("G(fs)"));
}

TEST_F(TreeConverterBase, TakingOverAndSwapping) {
  // The node takes the text and place of an owner (its grandparent) ...
  Build("G(s),U");
  TSEP3TreeConverterBase::TakeOverNode(Find("s"), Find("G"));
  // The node ends up behind U, at the end of the enumeration, not where G stood.
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("U,G"));
  // ... or of its own child, staying where it is.
  Build("G(s),U");
  TSEP3TreeConverterBase::TakeOverNode(Find("G"), Find("\u009c"));
  // Checked by the dump because the node now carries the group mark as its text. The group's own
  // child s is gone.
  EXPECT_EQ(DumpTree(C.QuarloTree()), Root + QStringLiteral("[") + Enum + QStringLiteral("[@,U]]"));
  Build("G,S,U");
  // The second node is deleted and the first goes to the end: from "G,S,U" remains "U,G".
  TSEP3TreeConverterBase::MoveAndDelete(Find("G"), Find("S"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("U,G"));

  // fs stands where its owner belongs: fs(G) becomes G(fs).
  Build("fs(G)");
  TGClass_QuarloTreeNode* found = nullptr;
  // G has no attribute group here, so nothing can be found. In the group of fs the search finds G,
  // the node that has to change places with it.
  EXPECT_FALSE(C.FindAllowedAttributeInGroup(Find("G"), found));
  ASSERT_TRUE(C.FindAllowedAttributeInGroup(Find("fs"), found));
  EXPECT_EQ(found, Find("G"));
  C.SwapKeyWithAttribute(Find("fs"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("G(fs)"));

  Build("G(str),S,fs");
  // The search goes into the attribute groups of the siblings in front: str belongs to G, two
  // places before fs. G itself has no sibling in front and gives null.
  EXPECT_EQ(C.FindTypedInPreviousSiblings(Find("fs"), QStringLiteral("grad")), Find("str"));
  EXPECT_EQ(C.FindTypedInPreviousSiblings(Find("G"), QStringLiteral("grad")), nullptr);

  // A main rock collects the following main rocks into one enumeration that shares the
  // attribute.
  Build("fs,G,S,U");
  C.AttachAndCollect(Find("G"), Find("fs"));
  EXPECT_EQ(C.WholeTreeText(), QStringLiteral("(G,S,U)(fs)"));
}

TEST_F(TreeConverterBase, DepthsAndQuantities) {
  // Built without the helper because these checks need their own limits: with 1 and 10 the depth 3
  // lies in the layer and 12 does not.
  C.QuarloTree().CreateTreeSEP3(QStringLiteral("S3PETRO"), QStringLiteral("G(dic(2)),3-4,12"), 1, 10, false);
  // Between two numbers the "-" is a depth range; between two rocks it is a transition.
  EXPECT_TRUE(C.IsDepthRangeNode(Find("-")));
  EXPECT_TRUE(C.IsDepthInLayer(Find("3")));
  EXPECT_FALSE(C.IsDepthInLayer(Find("12")));
  EXPECT_TRUE(C.IsDepthAttribute(Find("dic")));  // G takes depths
  EXPECT_TRUE(C.IsDepthAttribute(Find("2")));    // and so does the thickness
  EXPECT_FALSE(C.IsDepthAttribute(Find("3")));   // not in an attribute group
  EXPECT_FALSE(C.IsQuantityOrIntensity(Find("G"), Find("dic")));
}

}  // namespace
