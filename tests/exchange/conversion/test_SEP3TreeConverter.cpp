// The SEP3 tree converter: the text rules before parsing, the code and clear-text tables on
// the tree (and that nothing changes without a transformer), the main rock taken from the
// genesis, the main rock and codes of a petrography, and the DABO key lines.
#include <gtest/gtest.h>

#include "ConversionDictionaries.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/LayerDescriptionSplitter.h"
#include "exchange/conversion/SEP3TreeConverter.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_SvzCodeTransformer.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "base/EXT_EXC.h"
#include "support/TestSupport.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class TreeConverter : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConversionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    T = TGClass_SvzCodeTransformer::CreateRoot();
    // Two petrogenetic genesis codes.
    auto* types = D.Genes->TypeParams();
    types->AddTypeParam(40, QStringLiteral("Genese_PG"), 0);
    for (const char* c : {"y", "a"}) CodeOf(D.Genes, c)->CodeTypes()->Types()->AddID(40);
    // Lime contents and colours by their types.
    D.Kalk->TypeParams()->AddTypeParam(50, QStringLiteral("Grad_Kalk"), 0);
    for (const char* c : {"k1", "k2", "k3"}) CodeOf(D.Kalk, c)->CodeTypes()->Types()->AddID(50);
    D.Farbe->TypeParams()->AddTypeParam(60, QStringLiteral("Farbe_"), 0);
    for (const char* c : {"gr", "br"}) CodeOf(D.Farbe, c)->CodeTypes()->Types()->AddID(60);
  }
  TGClass_SvzCodeTransformDictionary* Table(const char* In, const char* Out, const char* Tab,
                                            std::initializer_list<std::pair<const char*, const char*>> Items) {
    auto* d = T->Dictionaries()->AddDictionary(U(In), U(Out), U(Tab));
    for (const auto& [in, out] : Items) d->Items()->AddItem(U(in), U(out));
    d->Items()->ComputeAlternatives();
    return d;
  }
  // Parses a field text as the passes do: quotes protected, normalised, quoted nodes restored.
  void Build(TSEP3TreeConverter& C, const char* Dict, const char* Text) {
    C.FDictionary = U(Dict);
    QString s = U(Text);
    TSEP3TreeConverter::ProtectQuotedChars(s);
    TSEP3TreeConverter::NormalizeLayerText(s);
    C.QuarloTree().Items()->FreeAll();
    C.QuarloTree().CreateTreeSEP3(C.FDictionary, s, 0, 10, false);
    C.RestoreQuotedNodes();
  }
  static TGClass_QuarloTreeNode* Find(TSEP3TreeConverter& C, const char* Text) {
    for (TGClass_QuarloTreeNode* n = C.QuarloTree().Items()->GetFirstNode(); n; n = n->GetNext())
      if (n->Text() == U(Text)) return n;
    return nullptr;
  }
  static QStringList Codes(TSEP3TreeConverter& C) {
    QStringList codes;
    C.CollectCodes(codes);
    return codes;
  }
  TConversionDictionaries D;
  TQuarloPtr<TGClass_SvzCodeTransformer> T;
};

TEST(TextRules, NormalizeLayerText) {
  const std::pair<const char*, const char*> cases[] = {
      {"(G,S)", "G,S"},      {"G;S", "G,S"},          {"G,S-", "G,S"},     {"G,S,", "G,S"},
      {"G(", "G"},           {"-,G", "G"},            {"G , S", "G,S"},    {"G,,,S", "G,,S"},
      {"G--S", "G-S"},       {"(G(fs),S)", "(G(fs),S)"}, {"(G))", "G))"}, {"G(fs);S", "G(fs),S"},
      {"", ""}};
  for (const auto& [in, out] : cases) {
    QString s = U(in);
    TSEP3TreeConverter::NormalizeLayerText(s);
    EXPECT_EQ(s, U(out)) << in;
  }
}

TEST(TextRules, QuotedCharactersAreProtectedOnlyInsideQuotes) {
  QString s = U("G (fs), 'grauer Sand, (fest)-x' , S");
  TSEP3TreeConverter::ProtectQuotedChars(s);
  EXPECT_EQ(s, U("G (fs), 'grauer\u00CASand\u00CB\u00CA\u00CDfest\u00CE\u00CCx' , S"));
  EXPECT_EQ(RestoreQuotedChars(s), U("G (fs), 'grauer Sand, (fest)-x' , S"));
}

TEST_F(TreeConverter, AQuotedTextStaysOneNode) {
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  Build(C, "S3PETRO", "'grauer Sand', G");
  EXPECT_NE(Find(C, "'grauer Sand'"), nullptr);
  EXPECT_EQ(Codes(C), QStringList({"'grauer Sand'", "G"}));
}

TEST_F(TreeConverter, TheCaseTableFillsTheSplittersCaseLists) {
  Table("UPPER", "LOWER", "S3GENES", {{"KIES", "kies"}});
  TSEP3TreeConverter other(nullptr, nullptr, T.get(), false);
  EXPECT_TRUE(other.FSplitter.Uppers().isEmpty());
  Table("UPPER", "LOWER", "S3PETRO", {{"SAND", "sand"}, {"TON", "ton"}});
  TSEP3TreeConverter C(nullptr, nullptr, T.get(), false);
  EXPECT_EQ(C.FSplitter.Uppers(), QStringList({"SAND", "TON"}));
  EXPECT_EQ(C.FSplitter.Lowers(), QStringList({"sand", "ton"}));
}

TEST_F(TreeConverter, WithoutATransformerNoTableRuleChangesTheText) {
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  C.FDictionary = U("S3PETRO");
  EXPECT_EQ(C.ReplacePhrases(U("grauer Sand")), U("grauer Sand"));
  EXPECT_EQ(C.ConvertExactText(U("gs")), U("gs"));
  EXPECT_EQ(C.ConvertCodeByTable(U("gs")), QString());
  Build(C, "S3PETRO", "gs,'klar'");
  EXPECT_FALSE(C.ConvertCodes());
  C.ConvertClearTexts();
  EXPECT_EQ(Codes(C), QStringList({"gs", "'klar'"}));
  EXPECT_TRUE(C.ActList.isEmpty());
  EXPECT_TRUE(C.KlarList.isEmpty());
}

TEST_F(TreeConverter, PhrasesAndExactTextsAreReplacedAndReported) {
  Table("PHRASE", "CODE", "S3PETRO", {{"grauer Sand", "S"}, {"etwas", "->"}});
  Table("EXACT", "CODE", "S3PETRO", {{"Kies", "G"}});
  TSEP3TreeConverter C(nullptr, nullptr, T.get(), false);
  C.FDictionary = U("S3PETRO");
  EXPECT_EQ(C.ReplacePhrases(U("grauer Sand,etwas gs")), U("S, gs"));
  ASSERT_EQ(C.ActList.size(), 2);
  EXPECT_TRUE(C.ActList[0].startsWith(DictionaryCaption(U("S3PETRO"))));
  EXPECT_EQ(C.ActList[0], DictionaryCaption(U("S3PETRO")) + ResStrFmt(9124, {U("grauer Sand"), U("S")}));
  EXPECT_EQ(C.ActList[1], DictionaryCaption(U("S3PETRO")) + ResStrFmt(9127, {U("etwas")}));
  EXPECT_EQ(C.ConvertExactText(U("Kies")), U("G"));
  EXPECT_EQ(C.ConvertExactText(U("Kies,S")), U("Kies,S"));
  EXPECT_EQ(C.ActList.size(), 3);
  // A phrase expression that does not compile ends the field's first pass with its error;
  // the layer stays as it was.
  Table("PHRASE", "CODE", "S3GENES", {{"RE:(f", "x"}});
  C.Hauptschicht().FSchicht = U("S");
  EXPECT_THROW(C.CreateTreeSEP1SEP3Prepare(U("S3GENES"), U("f,g"), 0, 10), EQuarloError);
  EXPECT_EQ(C.Hauptschicht().Schicht(), U("S"));
}

TEST_F(TreeConverter, CodesAreConvertedByTheTableOfTheirField) {
  Table("CODE", "CODE", "S3PETRO", {{"ms", "mS"}, {"ms", "fS"}, {"gs", "gS"}});
  Table("CODE", "CODE", "S3FARBE", {{"gr", "grau"}, {"b", "bl"}});
  TSEP3TreeConverter C(nullptr, nullptr, T.get(), false);
  // ">!" keeps a code; "?" survives the conversion; a colour is converted part by part (by
  // the first item found in it); a
  // key without a table of its field keeps the code with its key.
  Build(C, "S3PETRO", "gs>!,ms?,F:gr,F:bgr,G:f,G");
  EXPECT_TRUE(C.ConvertCodes());
  EXPECT_EQ(Codes(C), QStringList({"gs", "mS?", "F:grau", "F:bgrau", "G:f", "G"}));
  ASSERT_EQ(C.ActList.size(), 3);
  EXPECT_TRUE(C.ActList[0].contains(U("ms?"))) << C.ActList[0].toStdString();
  EXPECT_TRUE(C.ActList[0].endsWith(ResStrFmt(9281, {U("fS")}))) << C.ActList[0].toStdString();
  EXPECT_FALSE(C.ActList[2].contains(ResStrFmt(9281, {U("")}).trimmed().left(4))) << C.ActList[2].toStdString();
  EXPECT_EQ(C.ConvertCodeByTable(U("gs")), U("gS"));
  // A dictionary without its table: nothing happens.
  Build(C, "S3GENES", "f,g");
  EXPECT_FALSE(C.ConvertCodes());
}

TEST_F(TreeConverter, ClearTextsByTheKlarTable) {
  Table("KLAR", "CODE", "S3PETRO",
        {{"'grauer Sand'", "E:&G"}, {"'Deutung'", "I:dt"}, {"'bedingt'", "U[TYP=T]|S"}, {"'Anhang'", "E:"}});
  for (const bool interpretation : {false, true}) {
    TSEP3TreeConverter C(nullptr, nullptr, T.get(), interpretation);
    Build(C, "S3PETRO", "'grauer Sand','Deutung','bedingt','frei','Anhang'");
    C.ConvertClearTexts();
    TGClass_QuarloTreeNode* supplement = Find(C, "E:grauer Sand");
    ASSERT_NE(supplement, nullptr);
    ASSERT_NE(supplement->GetNextSibling(), nullptr);
    EXPECT_EQ(supplement->GetNextSibling()->Text(), U("G"));
    if (interpretation) {
      EXPECT_NE(Find(C, "I:dt"), nullptr);
      EXPECT_EQ(C.KlarList, QStringList({DictionaryCaption(U("S3PETRO")) + U("'frei'")}));
    } else {
      EXPECT_NE(Find(C, "E:Deutung"), nullptr);
      EXPECT_EQ(C.KlarList, QStringList({DictionaryCaption(U("S3PETRO")) + U("'Deutung'"),
                                         DictionaryCaption(U("S3PETRO")) + U("'frei'")}));
    }
    EXPECT_NE(Find(C, "S"), nullptr);  // the condition holds only for a first attribute
    EXPECT_NE(Find(C, "E:frei"), nullptr);
    EXPECT_NE(Find(C, "E:'Anhang'"), nullptr);
  }
}

TEST_F(TreeConverter, TreeRulesOnStratigraphyLegacyCodesAndBo) {
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  Build(C, "S3STRAT", "S:q(3),S:t(x),enl,bst");
  C.MergeStratAttributes();
  C.RenameLegacyCodes();
  EXPECT_EQ(Codes(C), QStringList({"S:q(3)", "S:t", "x", "en", "bsv"}));
  Build(C, "S3PETRO", "G:bo");
  C.ApplyBoRule();
  EXPECT_EQ(Codes(C), QStringList({"Lc", "G:>bo"}));
  Build(C, "S3PETRO", "G:bo(gs)");
  C.ApplyBoRule();
  EXPECT_EQ(C.WholeTreeText(), U("G:>bo(Lc(gs))"));
  Build(C, "S3PETRO", "G:bo(S,gs)");
  C.ApplyBoRule();
  EXPECT_NE(Find(C, "G:>bo"), nullptr);
  EXPECT_EQ(Find(C, "S")->ParentNode(), Find(C, "G:>bo")->ParentNode());
}

TEST_F(TreeConverter, ForeignEntriesMoveIntoTheErrata) {
  struct Case {
    const char *Dict, *Text;
    QStringList Codes, Errata;
  };
  const Case cases[] = {
      {"S3PETRO", "G,F:gr", {"G", "gr"}, {}},  // a colour stays, without its key
      {"S3PETRO", "G,F:xx", {"G"}, {"F:xx"}},
      {"S3PETRO", "G,k2", {"G"}, {"K:k2"}},
      {"S3PETRO", "G,k", {"G", "k"}, {}},
      {"S3PETRO", "G,Z:wu,Z:mu", {"G"}, {"Z:wu,mu"}},
      {"S3PETRO", "G,Z:wu-Z:mu", {"G"}, {"Z:wu-mu"}},
      {"S3PETRO", "G,G:f,E:abc,I:xyz", {"G"}, {"G:f", "E:abc", "I:xyz"}},
      {"S3PETRO", "G:S,U", {"S", "U"}, {}},  // a petrography code with a wrong key
      {"S3ZUSAT", "wu,et,mu", {"wu", "mu"}, {}},
      {"S3STRAT", "q,G:f", {"q"}, {"G:f"}},
      {"S3BOGRP", "GE,E:x", {"GE", "E:x"}, {}},  // a field without moves
  };
  for (const Case& c : cases) {
    TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
    TSchicht layer;
    Build(C, c.Dict, c.Text);
    C.ExtractForeignEntries(layer);
    EXPECT_EQ(Codes(C), c.Codes) << c.Text;
    EXPECT_EQ(layer.FErrata, c.Errata) << c.Text;
    EXPECT_EQ(C.ActList.size(), c.Errata.isEmpty() ? 0 : C.ActList.size()) << c.Text;
    if (!c.Errata.isEmpty()) { EXPECT_FALSE(C.ActList.isEmpty()) << c.Text; }
  }
  // A list below the first level left with one member becomes that member, also when the
  // member that stays follows the moved one.
  for (const char* text : {"G(E:x,gs)", "G(gs,E:x)"}) {
    TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
    TSchicht layer;
    Build(C, "S3PETRO", text);
    C.ExtractForeignEntries(layer);
    EXPECT_EQ(layer.FErrata, QStringList({"E:x"})) << text;
    const TGClass_QuarloTreeNode* gs = Find(C, "gs");
    ASSERT_TRUE(gs) << text;
    EXPECT_EQ(gs->ParentNode()->Text(), QString(SEP3Chars::Att)) << text;
    EXPECT_EQ(C.WholeTreeText(), U("G(gs)")) << text;
  }
  // Without errata extraction "G:" stays, supplements and interpretations still move.
  auto options = TGClass_ObjectConvertOptions::CreateRoot();
  options->SetExtractErrata(false);
  TSEP3TreeConverter C(nullptr, options.get(), nullptr, false);
  TSchicht layer;
  Build(C, "S3PETRO", "G,G:f,E:abc,I:xyz");
  C.ExtractForeignEntries(layer);
  EXPECT_EQ(Codes(C), QStringList({"G", "G:f"}));
  EXPECT_EQ(layer.FErrata, QStringList({"E:abc", "I:xyz"}));
  EXPECT_EQ(C.ActList.last(), DictionaryCaption(U("S3PETRO")) + ResStrFmt(9280, {U("xyz"), KeyCaption(U("I:"))}));
  // An existing line is continued by a moved transition.
  layer.Clear();
  layer.AddErratum(U("Z:"), U(","), U("ho"));
  Build(C, "S3PETRO", "G,Z:wu-Z:mu");
  C.ExtractForeignEntries(layer);
  EXPECT_EQ(layer.FErrata, QStringList({"Z:ho-wu-mu"}));
}

// Opens the repair rules and their helpers to the tests.
class RepairProbe : public TSEP3TreeConverter {
 public:
  using TSEP3TreeConverter::TSEP3TreeConverter;
  using TSEP3TreeConverter::ApplyRepairRule;
  using TSEP3TreeConverter::RoundPercent;
  using TSEP3TreeConverter::FDictionary;
};

TEST_F(TreeConverter, RepairLeavesAValidTreeAlone) {
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  TSchicht layer;
  Build(C, "S3PETRO", "G(gs),S");
  const QString before = C.WholeTreeText();
  EXPECT_EQ(C.RepairSyntax(layer, false), 0);
  EXPECT_EQ(C.WholeTreeText(), before);
  EXPECT_TRUE(C.ErrList.isEmpty());
  EXPECT_TRUE(C.ActList.isEmpty());
  EXPECT_EQ(C.RepairSteps(), 0);
}

// A repair that changes nothing and says nothing.
class SilentConverter : public TSEP3TreeConverter {
 public:
  using TSEP3TreeConverter::TSEP3TreeConverter;
  void ApplyRepairRule(qint32, TGClass_QuarloTreeNode*, TSchicht&) override {}
};

TEST_F(TreeConverter, AnUnknownCodeIsReportedOnceOrRemoved) {
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  SilentConverter S(nullptr, nullptr, nullptr, false);  // the repair still ends with the line
  TSchicht layer;
  for (TSEP3TreeConverter* X : {static_cast<TSEP3TreeConverter*>(&C), static_cast<TSEP3TreeConverter*>(&S)}) {
    Build(*X, "S3PETRO", "G,xx");
    EXPECT_EQ(X->RepairSyntax(layer, false), 1857);
    ASSERT_EQ(X->ErrList.size(), 1);
    EXPECT_TRUE(X->ErrList[0].contains(U("xx")));
    EXPECT_TRUE(X->ActList.isEmpty());
  }

  auto options = TGClass_ObjectConvertOptions::CreateRoot();
  options->SetHandleIncompleteTexts(true);
  TSEP3TreeConverter H(nullptr, options.get(), nullptr, false);
  Build(H, "S3PETRO", "G,xx");
  EXPECT_EQ(H.RepairSyntax(layer, false), 0);
  EXPECT_EQ(Codes(H), QStringList({"G"}));
  EXPECT_EQ(H.ActList, QStringList({DictionaryCaption(U("S3PETRO")) + ResStrFmt(9126, {U("xx")})}));
  EXPECT_EQ(H.WholeTreeText(), U("G"));
  // What the removals leave must read back as valid SEP3 from its text: here a lone depth,
  // which a petrography cannot hold.
  TLayerStatistic statistic;
  TSEP3TreeConverter R(&statistic, options.get(), nullptr, false);
  R.CreateTreeSEP1SEP3Modify(U("S3PETRO"), U("s,)(-3"), 0, 10);
  EXPECT_EQ(statistic.HSErrCode, 4080);
  EXPECT_TRUE(R.Hauptschicht().Schicht().isEmpty());
  EXPECT_TRUE(R.ErrList.last().startsWith(DictionaryCaption(U("S3PETRO")) + U("3:"))) << R.ErrList.last().toStdString();
}

TEST_F(TreeConverter, RepairRulesByErrorNumber) {
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  TSchicht layer;
  // Percentages rounded to whole numbers, halves to the even number (the fixture's codes
  // take no percentage, so the check goes on to the attribute).
  Build(C, "S3PETRO", "S(2.5%)");
  EXPECT_EQ(C.RepairSyntax(layer, false), 4025);
  EXPECT_EQ(C.WholeTreeText(), U("S(2%)"));
  Build(C, "S3PETRO", "S(3.5%)");
  EXPECT_EQ(C.RepairSyntax(layer, false), 4025);
  EXPECT_EQ(C.WholeTreeText(), U("S(4%)"));
  C.ErrList.clear();
  // A quantifier the code cannot take goes.
  Build(C, "S3PETRO", "G,ms2");
  C.RepairSyntax(layer, false);
  EXPECT_NE(Find(C, "ms"), nullptr);
  EXPECT_TRUE(C.ActList.join(u'\n').contains(ResStrFmt(9291, {U("ms2"), U("ms")})));
  // The genesis keeps "Eo", "Eoe" and "H" unreported; the loop still ends with 1857.
  for (const char* text : {"f,Eo", "f,Eoe", "f,H"}) {
    C.ErrList.clear();
    Build(C, "S3GENES", text);
    EXPECT_EQ(C.RepairSyntax(layer, false), 1857) << text;
    EXPECT_TRUE(C.ErrList.isEmpty()) << text;
    EXPECT_EQ(C.WholeTreeText(), U(text));
  }
  // A code of the petrography of the same layer leaves the genesis.
  TLayerStatistic statistic;
  statistic.PetCodes = QStringList({"xx"});
  TSEP3TreeConverter G(&statistic, nullptr, nullptr, false);
  Build(G, "S3GENES", "f,xx");
  EXPECT_EQ(G.RepairSyntax(layer, false), 0);
  EXPECT_EQ(G.WholeTreeText(), U("f"));
  EXPECT_EQ(G.ActList.size(), 1);
  // A code the table knows takes its replacement.
  Table("CODE", "CODE", "S3PETRO", {{"xx", "U"}});
  TSEP3TreeConverter T1(nullptr, nullptr, T.get(), false);
  Build(T1, "S3PETRO", "G,xx");
  EXPECT_EQ(T1.RepairSyntax(layer, false), 0);
  EXPECT_EQ(T1.WholeTreeText(), U("G,U"));
  // A stratigraphy transition the check refuses becomes an enumeration.
  RepairProbe P(nullptr, nullptr, nullptr, false);
  Build(P, "S3STRAT", "q-t");
  P.ApplyRepairRule(4018, Find(P, "t"), layer);
  EXPECT_EQ(P.WholeTreeText(), U("q,t"));
  Build(P, "S3PETRO", "G-S");
  P.ApplyRepairRule(4018, Find(P, "S"), layer);
  EXPECT_EQ(P.WholeTreeText(), U("G-S"));
  EXPECT_TRUE(P.ErrList.last().contains(U("G"))) << P.ErrList.last().toStdString();
  // A depth as an entry of a sub layer goes into its errata.
  TSubSchicht sub;
  Build(P, "S3PETRO", "S,3");
  P.ApplyRepairRule(4080, Find(P, "3"), sub);
  EXPECT_EQ(sub.FErrata, QStringList({"DT:3", "DF:3"}));
  EXPECT_EQ(Codes(P), QStringList({"S"}));
}

// The repairs of codes that stand where an attribute belongs, or carry a quantity, a colon
// attribute, a thickness or a prefix.
TEST_F(TreeConverter, AttributeRepairs) {
  // Kinds and attribute types the rules ask for.
  auto* petro = D.Petro->TypeParams();
  petro->AddTypeParam(23, QStringLiteral("Attri_M"), 0);
  petro->AddTypeParam(24, QStringLiteral("Art_M"), 0);
  CodeOf(D.Petro, "k")->CodeTypes()->Types()->AddID(23);
  CodeOf(D.Petro, "h")->CodeTypes()->Types()->AddID(24);
  CodeOf(D.Petro, "S")->SetTranslateNumberType(dctnu_Menge1);
  D.Farbe->TypeParams()->AddTypeParam(25, QStringLiteral("Art_"), 0);
  CodeOf(D.Farbe, "hell")->CodeTypes()->Types()->AddID(25);
  struct Case {
    const char *Dict, *Text, *At;
    qint32 Error;
    bool Sub;
    const char* Result;
    const char* Report;  // "1857": the unknown code; "a|b": 9103 with a and b; nullptr: none
    const char* SartKey = "ban";
  };
  const Case cases[] = {
      {"S3PETRO", "G(k:gs)", "k:gs", 1857, false, "G(k(gs))", nullptr},
      {"S3PETRO", "G(k:gs-ms)", "k:gs", 1857, false, "G(k(gs-ms))", nullptr},
      {"S3PETRO", "G(o:gs)", "o:gs", 1857, false, "G(o:gs)", "1857"},
      {"S3PETRO", "qn2,S", "qn2", 1857, false, "S2", nullptr},
      {"S3PETRO", "G,qn3(S)", "qn3", 1857, false, "G,S3", nullptr},
      {"S3PETRO", "G,qn(S,U)", "qn", 1857, false, "G,(S,U)", nullptr},
      {"S3PETRO", "qn1-qn3,S", "qn1", 1857, false, "S1-S3", nullptr},
      {"S3PETRO", "qn2,G", "qn2", 1857, false, "qn,G", nullptr},
      {"S3PETRO", "S(G(fs),h)", "h", 4025, false, "S(G(fs,h))", nullptr},
      {"S3PETRO", "S(h)", "h", 4025, false, "S(h)", nullptr},
      {"S3PETRO", "fs(G)", "fs", 4055, false, "G(fs)", nullptr},
      {"S3PETRO", "fs(G,S)", "fs", 4055, false, "G(fs,S)", nullptr},
      {"S3PETRO", "fs(gs)", "fs", 4055, false, "fs(gs)", "fs|gs"},
      {"S3PETRO", "G,gs", "gs", 4055, false, "G(gs)", nullptr},
      {"S3PETRO", "G,gs", "gs", 4055, true, "G(gs)", nullptr},
      {"S3PETRO", "gs", "gs", 4055, true, "UE(gs)", nullptr},
      {"S3PETRO", "S(h)", "h", 4055, true, "S", nullptr, "ban(h)"},
      {"S3PETRO", "lag-S", "lag", 4055, true, "S", nullptr, "ban(lag)"},
      {"S3FARBE", "hell,gr", "hell", 4055, false, "gr(hell)", nullptr},
      {"S3FARBE", "hell,x", "hell", 4055, false, "hell,x", "hell|x"},
      {"S3FARBE", "smgr", "smgr", 4055, false, "gr(sm)", nullptr},
      {"S3FARBE", "gr(br)", "gr", 4055, false, "gr(br)", "gr|br"},
  };
  for (const Case& c : cases) {
    RepairProbe C(nullptr, nullptr, nullptr, false);
    TSubSchicht sub;
    sub.FSARTKey = U("ban");
    TSchicht layer;
    Build(C, c.Dict, c.Text);
    TGClass_QuarloTreeNode* at = Find(C, c.At);
    ASSERT_NE(at, nullptr) << c.Text;
    C.ApplyRepairRule(c.Error, at, c.Sub ? static_cast<TSchicht&>(sub) : layer);
    EXPECT_EQ(C.WholeTreeText(), U(c.Result)) << c.Text;
    EXPECT_EQ(sub.FSARTKey, U(c.SartKey)) << c.Text;
    if (c.Report && U(c.Report) == u"1857") {
      ASSERT_EQ(C.ErrList.size(), 1) << c.Text;
      EXPECT_TRUE(C.ErrList[0].contains(U(c.At))) << c.Text;
      continue;
    }
    QStringList report;
    if (c.Report)
      report << DictionaryCaption(U(c.Dict)) + ResStrFmt(9103, {U(c.Report).section(u'|', 0, 0), U(c.Report).section(u'|', 1)});
    EXPECT_EQ(C.ErrList, report) << c.Text;
  }
  // A thickness below "ob" or "un" becomes a depth of the layer from 2 to 10 m.
  const std::pair<const char*, const char*> thicknesses[] = {
      {"ob(0.5)", "ob(tb(2.50))"}, {"hgd(1.25)", "hgd(tb(3.25))"}, {"un(1)", "un(tv(9.00))"},
      {"lgd(2)", "lgd(tv(8.00))"}, {"ob(20)", ""}, {"G(1)", ""}};
  for (const auto& [text, result] : thicknesses) {
    RepairProbe C(nullptr, nullptr, nullptr, false);
    TSchicht layer;
    C.FDictionary = U("S3PETRO");
    C.QuarloTree().CreateTreeSEP3(C.FDictionary, U(text), 2, 10, false);
    TGClass_QuarloTreeNode* number = C.QuarloTree().Items()->GetFirstNode();
    while (number->GetFirstChild()) number = number->GetFirstChild();
    C.ApplyRepairRule(4038, number, layer);
    EXPECT_EQ(C.WholeTreeText(), U(*result ? result : text)) << text;
    EXPECT_EQ(C.ErrList.size(), *result ? 0 : 1) << text;
  }
}

TEST(RoundPercent, HalvesToTheEvenNumber) {
  const std::pair<const char*, const char*> cases[] = {{"2.5%", "2%"}, {"3.5%", "4%"}, {"2,5", "2%"},
                                                       {"0.4%", "0%"}, {"12.6%", "13%"}};
  TQuarloPtr<TQuarloTreeSEP3> tree = TQuarloTreeSEP3::CreateRoot();
  TGClass_QuarloTreeNode* n = tree->Items()->AddChild(nullptr, QString());
  for (const auto& [in, out] : cases) {
    n->SetText(U(in));
    EXPECT_TRUE(RepairProbe::RoundPercent(n)) << in;
    EXPECT_EQ(n->Text(), U(out)) << in;
  }
  n->SetText(U("abc%"));
  EXPECT_FALSE(RepairProbe::RoundPercent(n));
  EXPECT_EQ(n->Text(), U("abc%"));
}

// Two repairs that undo each other: each puts a fresh unknown code in place of the other.
class SeesawConverter : public TSEP3TreeConverter {
 public:
  using TSEP3TreeConverter::TSEP3TreeConverter;
  void ApplyRepairRule(qint32, TGClass_QuarloTreeNode* ANode, TSchicht&) override {
    QuarloTree().Items()->AddNodeMode(ANode, ANode->Text() == u"xx" ? QStringLiteral("yy") : QStringLiteral("xx"),
                                      qnaInsert);
    ANode->Delete();
  }
};

TEST_F(TreeConverter, RepairsThatUndoEachOtherEndAtTheStepCap) {
  SeesawConverter C(nullptr, nullptr, nullptr, false);
  TSchicht layer;
  Build(C, "S3PETRO", "G,xx");
  const int cap = 4 * C.QuarloTree().Items()->Count() + 16;
  EXPECT_EQ(C.RepairSyntax(layer, false), 1857);
  EXPECT_EQ(C.RepairSteps(), cap);
  EXPECT_EQ(C.ErrList, QStringList({DictionaryCaption(U("S3PETRO")) + ResStrFmt(20020, {QString::number(cap)})}));
}

TEST_F(TreeConverter, ARuleThatMovesTheNodeFoundAgainMakesProgress) {
  // The repair goes on to the next rule, which reports what remains.
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  TSchicht layer;
  Build(C, "S3PETRO", "T,X(gs(U))");
  EXPECT_EQ(C.RepairSyntax(layer, false), 4025);
  EXPECT_EQ(C.ActList, QStringList({DictionaryCaption(U("S3PETRO")) + ResStrFmt(9272, {U("gs"), U("U")})}));
  EXPECT_EQ(C.ErrList, QStringList({DictionaryCaption(U("S3PETRO")) + ResStrFmt(9103, {U("U"), U("X")})}));
}

TEST_F(TreeConverter, PassesOverAnEmptyFieldGiveNothing) {
  TLayerStatistic statistic;
  TSEP3TreeConverter C(&statistic, nullptr, nullptr, false);
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 0) C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), QString(), 0, 10);
    if (pass == 1) C.CreateTreeSEP1SEP3Modify(U("S3PETRO"), QString(), 0, 10);
    if (pass == 2) C.CreateTreeSEP1SEP3(U("S3PETRO"), QString(), 0, 10);
    EXPECT_EQ(C.QuarloTree().Items()->Count(), 0) << pass;
    EXPECT_TRUE(C.Hauptschicht().Schicht().isEmpty()) << pass;
    EXPECT_EQ(statistic.HSErrCode, 0) << pass;
  }
  EXPECT_EQ(C.CreateTreeSEPModify(U("S3PETRO"), QString()), QString());
  EXPECT_TRUE(C.ActList.isEmpty());
  EXPECT_TRUE(C.ErrList.isEmpty());
  EXPECT_TRUE(C.KlarList.isEmpty());
}

TEST_F(TreeConverter, ThePasses) {
  TLayerStatistic statistic;
  // Without options the entries of other fields move into the errata.
  TSEP3TreeConverter C(&statistic, nullptr, nullptr, false);
  C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U("(G; gs ,Z:wu)"), 0, 10);
  EXPECT_EQ(C.Hauptschicht().Schicht(), U("G,gs"));
  EXPECT_EQ(C.Hauptschicht().Errata(), QStringList({"Z:wu"}));
  EXPECT_TRUE(C.FSplitter.UseBrackets());
  // The second pass repairs; the petrography leaves its codes and main rock in the statistic.
  C.CreateTreeSEP1SEP3Modify(U("S3PETRO"), U("G,S(gs)"), 0, 10);
  EXPECT_EQ(statistic.HSErrCode, 0);
  EXPECT_EQ(C.Hauptschicht().Schicht(), U("G,S(gs)"));
  EXPECT_EQ(statistic.PetCodes, QStringList({"G", "S", "gs"}));
  EXPECT_EQ(statistic.MainRock, U("G,S"));
  // A text that cannot be made valid leaves the text empty and the error in the statistic.
  C.CreateTreeSEP1SEP3Modify(U("S3PETRO"), U("G,xx"), 0, 10);
  EXPECT_EQ(statistic.HSErrCode, 1857);
  EXPECT_TRUE(C.Hauptschicht().Schicht().isEmpty());
  // The main layer keeps no error number of its own: the statistic carries it.
  EXPECT_EQ(C.Hauptschicht().FFehler, 0);
  EXPECT_FALSE(C.ErrList.isEmpty());
  // Without a transformer the single pass still runs the tree rules and the repair.
  C.CreateTreeSEP1SEP3(U("S3PETRO"), U("G ( gs),Z:wu,"), 0, 10);
  EXPECT_EQ(statistic.HSErrCode, 0);
  EXPECT_EQ(C.Hauptschicht().Schicht(), U("G(gs)"));
  EXPECT_EQ(C.Hauptschicht().Errata(), QStringList({"Z:wu"}));
  // The stratigraphy is split without brackets counting as grouping.
  C.CreateTreeSEP1SEP3Prepare(U("S3STRAT"), U("q,t"), 0, 10);
  EXPECT_FALSE(C.FSplitter.UseBrackets());
  EXPECT_EQ(C.CreateTreeSEPModify(U("S3PETRO"), U("G,gs")), U("G,gs"));
}

TEST_F(TreeConverter, SubLayersSplitOff) {
  struct Case {
    const char* Text;
    const char* Main;
    int Count;
    TDirections FoundBy;
    const char* Sub;
    const char* Key = nullptr;  // "lg" for a depth range, else "lag"
  };
  const Case cases[] = {
      {"G,lag,S", "G", 1, Direction_Forward, "S"},
      {"G,lag,S,gs", "G", 1, Direction_Forward, "S,gs"},
      {"G,lag(S,gs)", "G", 1, Direction_ChildDown, "S,gs"},
      {"G,lag,(S,gs)", "G", 1, Direction_Forward, "(S,gs)"},
      {"S(lag)", "S(lw)", 0, Direction_Forward, ""},  // an attribute only: its attribute code
      {"G,2-3,S", "G", 1, Direction_ChildDown, "2-3,S"},  // a depth range within the layer
      {"G,20-30,S", "G,20-30,S", 0, Direction_Forward, ""},  // outside the layer it stays
      {"G,S(lin)", "G", 1, Direction_ChildUp, "S", "lin"},  // describes its owner
      {"G,S,lin", "G", 1, Direction_Backward, "S", "lin"},  // nothing follows
      {"G,S-U,lin", "G", 1, Direction_Backward, "S-U", "lin"},
      {"G,lag,lin,S", "G", 1, Direction_Forward, "S", "lin(lag)"},  // layer types merged
      {"G,3,S", "G", 1, Direction_ChildDown, "3-3,S", "lg"},  // a depth: a range of itself
      {"G,gs(2-3)", "G", 1, Direction_ChildDown, "2-3,gs", "lg"},  // of a code without numbers
      {"G,S(2-3)", "G,S(2-3)", 0, Direction_ChildDown, "", "lg"},  // describes a code with numbers
      {"G,(2-3,S)", "G", 1, Direction_ChildDown, "2-3,S", "lg"},  // a member of a list
      {"G,S(U,2-3)", "G", 1, Direction_ChildDown, "2-3,S,U", "lg"},  // with the list's owner
      {"G,2-3(S)", "G", 1, Direction_ChildDown, "2-3,S", "lg"},  // the range's attributes
  };
  for (const bool interpretation : {false, true}) {
    for (const Case& c : cases) {
      TLayerStatistic statistic;
      TSEP3TreeConverter C(&statistic, nullptr, nullptr, interpretation);
      C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U(c.Text), 0, 10);
      EXPECT_EQ(C.Hauptschicht().Schicht(), U(c.Main)) << c.Text;
      ASSERT_EQ(C.SubLayerCount(), c.Count) << c.Text;
      EXPECT_EQ(statistic.SubLayerCnt, interpretation ? 0 : c.Count) << c.Text;
      if (c.Count == 0) continue;
      TSubSchicht* sub = C.GetSubLayer(0);
      const QString key = c.Key ? U(c.Key) : U(c.Text).contains(u'-') ? U("lg") : U("lag");
      EXPECT_EQ(sub->FSARTKey, key) << c.Text;
      EXPECT_EQ(sub->FFoundBy, c.FoundBy) << c.Text;
      EXPECT_EQ(sub->Schicht(), U(c.Sub)) << c.Text;
      // Found below or before the code, the sub layer is written from its text.
      EXPECT_EQ(sub->HasTree(), c.FoundBy == Direction_ChildDown || c.FoundBy == Direction_Forward) << c.Text;
      // The report names the code as it was found (before layer types merged into it).
      const QString found = key.contains(u'(') ? key.section(u'(', 1).chopped(1) : key;
      EXPECT_EQ(C.ActList.last(), DictionaryCaption(U("S3PETRO")) + ResStrFmt(9287, {found})) << c.Text;
      C.ClearSubLayers();
      EXPECT_EQ(C.SubLayerCount(), 0);
    }
  }
  EXPECT_EQ(TSEP3TreeConverter::MapSublayerCode(U("zwi")), U("izw"));
  EXPECT_EQ(TSEP3TreeConverter::MapSublayerCode(U("ad")), U("adi"));
  EXPECT_EQ(TSEP3TreeConverter::MapSublayerCode(U("G")), U("G"));
}

TEST_F(TreeConverter, NeighboursJoinTheSubLayerCodeBeforeTheSplit) {
  D.Petro->TypeParams()->AddTypeParam(23, QStringLiteral("Attri_M"), 0);
  CodeOf(D.Petro, "k")->CodeTypes()->Types()->AddID(23);
  const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
      {"G,k,lag,S", "G", "lag(k)", "S"},    // a kind joins in brackets
      {"G,qn,lag,S", "G", "lag", "S"},      // an intensity before it goes
      {"G(S,qn2,lin)", "G", "lin2", "S"},   // a quantity in a list gives its digit
      {"G,lag,lin,S", "G", "lin(lag)", "S"}};  // a layer type it describes takes it
  for (const auto& [text, main, key, sub] : cases) {
    TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
    C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U(text), 0, 10);
    EXPECT_EQ(C.Hauptschicht().Schicht(), U(main)) << text;
    ASSERT_EQ(C.SubLayerCount(), 1) << text;
    EXPECT_EQ(C.GetSubLayer(0)->FSARTKey, U(key)) << text;
    EXPECT_EQ(C.GetSubLayer(0)->Schicht(), U(sub)) << text;
  }
  // A code with attributes of its own is followed by them: the layer type behind them is
  // not its neighbour and builds a sub layer of its own.
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U("G,lag(S),lin,U"), 0, 10);
  EXPECT_EQ(C.Hauptschicht().Schicht(), U("G"));
  ASSERT_EQ(C.SubLayerCount(), 2);
  EXPECT_EQ(C.GetSubLayer(0)->FSARTKey, U("lag"));
  EXPECT_EQ(C.GetSubLayer(0)->Schicht(), U("S"));
  EXPECT_EQ(C.GetSubLayer(1)->FSARTKey, U("lin"));
  EXPECT_EQ(C.GetSubLayer(1)->Schicht(), U("U"));
}

TEST_F(TreeConverter, SubLayersAreConvertedOnTheirOwn) {
  TLayerStatistic statistic;
  TSEP3TreeConverter C(&statistic, nullptr, nullptr, false);
  C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U("G,lag,S"), 0, 10);
  C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U("G,2-3,S"), 0, 10);
  C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U("G,lag,S(xx)"), 0, 10);
  C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U("G,S(lin)"), 0, 10);
  C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U("G,4,U"), 0, 10);
  C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U("G,2-3(S,gs)"), 0, 10);
  ASSERT_EQ(C.SubLayerCount(), 6);
  C.MakeSublayers(0, 10);
  TSubSchicht* s = C.GetSubLayer(0);
  EXPECT_EQ(s->FFehler, 0);
  EXPECT_EQ(s->Schicht(), U("S"));
  EXPECT_TRUE(s->FErrata.isEmpty());
  s = C.GetSubLayer(1);
  EXPECT_EQ(s->FFehler, 0);
  EXPECT_EQ(s->Schicht(), U("S"));
  EXPECT_EQ(s->FErrata, QStringList({"DF:2", "DT:3"}));
  s = C.GetSubLayer(2);
  EXPECT_EQ(s->FFehler, 1857);
  EXPECT_EQ(s->Schicht(), U("S(xx)"));  // kept as it was
  EXPECT_EQ(s->FFehlerTyp, U("P-Fehler (SART)"));
  EXPECT_TRUE(s->FFehlerText.contains(U("xx")));
  const std::pair<const char*, QStringList> more[] = {{"S", {}}, {"U", {"DF:4", "DT:4"}}, {"S(gs)", {"DF:2", "DT:3"}}};
  for (int i = 0; i < 3; ++i) {
    s = C.GetSubLayer(3 + i);
    EXPECT_EQ(s->FFehler, 0) << i;
    EXPECT_EQ(s->Schicht(), U(more[i].first)) << i;
    EXPECT_EQ(s->FErrata, more[i].second) << i;
  }
  EXPECT_EQ(statistic.succSubLayerCnt, 5);
  EXPECT_EQ(statistic.ErrSubLayerCnt, 1);
  EXPECT_EQ(C.QuarloTree().Items()->Count(), 0);
}

TEST_F(TreeConverter, ASubLayerWithoutMainComponentGetsOne) {
  TLayerStatistic statistic;
  statistic.MainRock = U("G-S");
  RepairProbe C(&statistic, nullptr, nullptr, false);
  TSubSchicht sub;
  sub.FSARTKey = U("lag(x)");
  Build(C, "S3PETRO", "F:gr");  // a colour takes the main layer's main rock
  C.QuarloTree().Items()->GetFirstNode()->GetFirstChild()->SetText(U("gr"));
  C.FDictionary = U("S3PETRO");
  TGClass_QuarloTreeNode* gr = Find(C, "gr");
  ASSERT_NE(gr, nullptr);
  C.ApplyLayerType(sub, gr);
  EXPECT_EQ(C.WholeTreeText(), U("(G-S)(gr)"));
  Build(C, "S3PETRO", "gs(k)");  // anything else goes below a general code
  C.ApplyLayerType(sub, Find(C, "gs"));
  EXPECT_EQ(C.WholeTreeText(), U("UE(gs(k))"));
  // In a sub layer the repair of a missing main component does the same.
  TLayerStatistic main;
  main.MainRock = U("S");
  TSEP3TreeConverter P(&main, nullptr, nullptr, false);
  P.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U("G,lag,gs"), 0, 10);
  main.MainRock = U("S");
  P.MakeSublayers(0, 10);
  ASSERT_EQ(P.SubLayerCount(), 1);
  // The fixture has no "UE": the repair then reports it and the text stays as it was.
  EXPECT_EQ(P.GetSubLayer(0)->FFehler, 1857);
  EXPECT_TRUE(P.GetSubLayer(0)->FFehlerText.contains(U("UE")));
  EXPECT_EQ(P.GetSubLayer(0)->Schicht(), U("gs"));
}

TEST_F(TreeConverter, WithoutSubLayerExtractionTheFieldStaysUnconverted) {
  auto options = TGClass_ObjectConvertOptions::CreateRoot();
  options->SetExtractSublayers(false);
  TSEP3TreeConverter C(nullptr, options.get(), nullptr, false);
  C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U("G,lag,S"), 0, 10);
  EXPECT_TRUE(C.Hauptschicht().Schicht().isEmpty());
  EXPECT_TRUE(C.Original().KeepPetro);
  EXPECT_EQ(C.SubLayerCount(), 0);
  EXPECT_EQ(C.ActList.last(), U("Petrografie => ") + ResStr(9299));
  C.CreateTreeSEP1SEP3Prepare(U("S3PETRO"), U("G,S"), 0, 10);
  EXPECT_EQ(C.Hauptschicht().Schicht(), U("G,S"));
}

// A repair that fails with an error of the system.
class FailingConverter : public TSEP3TreeConverter {
 public:
  using TSEP3TreeConverter::TSEP3TreeConverter;
  void ApplyRepairRule(qint32, TGClass_QuarloTreeNode*, TSchicht& ASchicht) override {
    ASchicht.AddErratum(QStringLiteral("Z:"), QStringLiteral(","), QStringLiteral("half"));
    throw EQuarloError::CreateStr(QStringLiteral("repair failed"));
  }
};

TEST_F(TreeConverter, AFailingPassLeavesTheLayerAsItWas) {
  FailingConverter C(nullptr, nullptr, nullptr, false);
  C.Hauptschicht().FSchicht = U("S");
  C.Hauptschicht().AddErratum(U("Z:"), U(","), U("ho"));
  C.FOriginal.Petro = U("G,xx");
  EXPECT_THROW(C.CreateTreeSEP1SEP3Modify(U("S3PETRO"), U("G,xx"), 0, 10), EQuarloError);
  EXPECT_EQ(C.Hauptschicht().Schicht(), U("S"));
  EXPECT_EQ(C.Hauptschicht().Errata(), QStringList({"Z:ho"}));
  EXPECT_EQ(C.Original().Petro, U("G,xx"));
}

TEST_F(TreeConverter, MainRockFromTheGenesis) {
  struct Case {
    const char *Petro, *Genese;
    bool Result;
    const char *NewPetro, *NewGenese;
  };
  const Case cases[] = {
      {"", "bo", true, "G:bo", "bo"},          {"gs", "bo", true, "Lc,h;gs", "bo"},
      {"h", "bo", true, "Lc;h", "bo"},         {"G", "bo", false, "G", "bo"},
      {"gs;ms", "bo", false, "gs;ms", "bo"},   {"gs", "y,a,f", true, "G:y,a;gs", "f"},
      {"KA", "y", true, "G:y", ""},            {"gs", "f", false, "gs", "f"},
      // The topsoil term is sought in the genesis text as prepared.
      {"", " bo", true, "G:bo", "bo"},         {"", "(bo)", true, "G:bo", "bo"},
  };
  TSEP3TreeConverter shared(nullptr, nullptr, nullptr, false);
  for (const Case& c : cases) {
    for (TSEP3TreeConverter* C : {&shared, new TSEP3TreeConverter(nullptr, nullptr, nullptr, false)}) {
      QString petro = U(c.Petro), genese = U(c.Genese);
      C->ActList.clear();
      EXPECT_EQ(C->ExtractPetroFromGenese(petro, genese), c.Result) << c.Petro << " / " << c.Genese;
      EXPECT_EQ(petro, U(c.NewPetro)) << c.Petro << " / " << c.Genese;
      EXPECT_EQ(genese, U(c.NewGenese)) << c.Petro << " / " << c.Genese;
      EXPECT_EQ(C->ActList.size(), c.Result ? 1 : 0);
      EXPECT_EQ(C->QuarloTree().Items()->Count(), 0);
      if (C != &shared) delete C;
    }
  }
  QString petro, genese = U("bo");
  shared.ActList.clear();
  shared.ExtractPetroFromGenese(petro, genese);
  EXPECT_EQ(shared.ActList, QStringList({DictionaryCaption(U("S3PETRO")) + ResStrFmt(9273, {U("bo")})}));
}

TEST_F(TreeConverter, MainRockAndCodesOfAPetrography) {
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  const std::pair<const char*, const char*> cases[] = {
      {"G-S,gs", "G-S"}, {"G,S", "G,S"}, {"gs,G", "G"}, {"G(gs),S", "G"}, {"gs,ms", ""}};
  for (const auto& [text, rock] : cases) {
    Build(C, "S3PETRO", text);
    EXPECT_EQ(C.GetMainRock(), U(rock)) << text;
  }
  Build(C, "S3PETRO", "G,gs,G(gs)");
  EXPECT_EQ(Codes(C), QStringList({"G", "gs"}));
}

TEST_F(TreeConverter, DABOKeyLines) {
  const QStringList list = {U("G|||KIES|"),  U("gs|||GS|"), U("X|STEINE||X|"), U("U6|||U6F|"),
                            U("S||x|SAND|"), U("T|||||||TON"), U("ms|||MS|||||")};
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  QStringList main;
  QList<TDABOSubList> groups;
  Build(C, "S3PETRO", "G2,gs,U6,S,T,T4");
  C.GetDABOText(main, groups, list, 0);
  EXPECT_EQ(main, QStringList({"G|||KIES|2", "gs|||GS|3", "U6|||U6F|3", "S||x|SAND|", "T|||||||TON|3",
                               "T|||||||TON|4"}));
  EXPECT_TRUE(groups.isEmpty());

  Build(C, "S3PETRO", "X(gs,ms),G");
  C.GetDABOText(main, groups, list, 0);
  EXPECT_EQ(main, QStringList({"G|||KIES|3"}));
  ASSERT_EQ(groups.size(), 1);
  EXPECT_EQ(groups[0].Name, U("STEINE"));
  EXPECT_EQ(groups[0].Lines, QStringList({"gs|||GS|3", "ms|||MS|3||||"}));

  Build(C, "S3PETRO", "G,X(gs),G2,G");
  C.GetDABOText(main, groups, list, 1);
  EXPECT_EQ(main, QStringList({"G|||KIES|", "X|STEINE||X|", "gs|||GS|", "G|||KIES|"}));
  EXPECT_TRUE(groups.isEmpty());

  C.QuarloTree().Items()->FreeAll();
  C.QuarloTree().Items()->AddChild(nullptr, QString(SEP3Chars::Root));
  main = {U("old")};
  groups.append({U("old"), {}});
  C.GetDABOText(main, groups, list, 0);
  EXPECT_TRUE(main.isEmpty());
  EXPECT_TRUE(groups.isEmpty());
}

}  // namespace
