// Code strings as text: long and standard texts, separators and signs, number suffixes,
// options, SEP3 dictionaries; the recoding with database codes; groundwater codes with depths.
#include <gtest/gtest.h>

#include "dictionaries/CodeStringTestSupport.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "support/TestSupport.h"

namespace {
// The long text is the second string of a dictionary entry and the standard text the third, so "s"
// reads "sand" with kLong and "S" with kNorm.
constexpr TWB_WhatText kLong = TWB_WhatText::Klartext;
constexpr TWB_WhatText kNorm = TWB_WhatText::DIN;

// The test framework builds a new fixture object for each test, so a test may add parameters,
// codes or database codes to TR without affecting the next one.
class DictionaryTranslate : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    UserLanguage = gstr_german;
    // The second argument lists the delimiters of the dictionary. "?" and "!" are not among them,
    // yet they may follow a code as marks.
    Tr = Dics.Add(QStringLiteral("TR"), QStringLiteral(",()-=/+;"),
                  {{"G", "Gravel", "G"}, {"s", "sand", "S"}, {"gw", "groundwater", "GW"}, {"u", "level", "U"}});
    // G alone gets a text in language 2, so the same call can show both a translated code and the
    // fallback to the code itself. The bracketed comment must not appear in the result.
    CodeOf(Tr, "G")->CodeDefs()->LanguageCodeDefNeeded(2)->SetLong(QStringLiteral("gravel [en]"));
  }
  QString T(const char* Content, TWB_WhatText Type = kLong, TSVO_TransOpts Options = 0, qint32 Language = 0) {
    return TRANSLATE_Content(QString::fromUtf8(Content), QStringLiteral("TR"), Language, Type, Options);
  }
  // Members are built in this order and destroyed in reverse, so the standards exist before the
  // dictionaries and outlast them.
  TFakeTranslationTypes Standards;
  TInMemoryDictionaries Dics;
  TGClass_Dictionary* Tr = nullptr;
};
}  // namespace

TEST_F(DictionaryTranslate, CodesBecomeTextsAndDelimitersSeparators) {
  struct Case {
    const char* Content;
    TWB_WhatText Type;
    TSVO_TransOpts Options;
    const char* Expected;
  };
  // Rules behind the rows: "(" gets a blank before it even without options, "=" vanishes, and a
  // doubled comma shrinks to one while a leading comma stays. TransOptAppendBlanks puts a blank
  // after a separator but not inside a number, so "1,5" keeps its form. A quoted text loses its
  // quotes, and one without a closing quote is dropped. TransOptOnlyKlarTexte keeps quoted texts
  // and brackets but no codes: "'a'(G)" becomes "a()".
  const std::vector<Case> cases = {
      {"", kLong, 0, ""},
      {"   ", kLong, 0, ""},
      {"G,s", kLong, 0, "Gravel,sand"},
      {"G,s", kNorm, 0, "G,S"},
      {"G,s;u", kLong, TransOptAppendBlanks, "Gravel, sand; level"},
      {"1,5", kLong, TransOptAppendBlanks, "1,5"},
      {"G(s)", kLong, 0, "Gravel (sand)"},
      {"G=s", kLong, 0, "Gravelsand"},
      {"G-s", kLong, 0, "Gravel-sand"},
      {"G+s/u", kLong, 0, "Gravel+sand/level"},
      {"G,,s", kLong, 0, "Gravel,sand"},
      {",G", kLong, 0, ",Gravel"},
      {"G?,s!", kLong, 0, "Gravel?,sand!"},
      {"x,G", kLong, 0, "x,Gravel"},
      {"'fine',G", kLong, 0, "fine,Gravel"},
      {"G,'fine", kLong, 0, "Gravel,"},
      {"'note',G,", kLong, TransOptOnlyKlarTexte, "note"},
      {"G,'a',s", kLong, TransOptOnlyKlarTexte, "a"},
      {"'a'(G)", kLong, TransOptOnlyKlarTexte, "a()"},
      {"G,s", kLong, TransOptOnlyKlarTexte, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(T(c.Content, c.Type, c.Options), QString::fromUtf8(c.Expected)) << c.Content;

  EXPECT_EQ(T("G", kLong, 0, 2), QStringLiteral("gravel")) << "the English standard, without comment";
  EXPECT_EQ(T("s", kLong, 0, 2), QStringLiteral("s")) << "no English text: the code";
  EXPECT_EQ(TRANSLATE_Content(QStringLiteral("G,s"), QStringLiteral("NONE"), 0, kLong, 0), QStringLiteral("G,s"))
      << "a dictionary that is not loaded";
}

TEST_F(DictionaryTranslate, SignsNumberSuffixesAndSeparatorOptions) {
  TGClass_DictionaryParams* p = Tr->Params();
  // The second argument serves the long text and the third the standard text: "G-s" reads "Gravel
  // to sand" in one and "G~S" in the other.
  p->AddParam(QStringLiteral("$TRMINUS"), QStringLiteral(" to "), QStringLiteral("~"));
  p->AddParam(QStringLiteral("$TRNUMB2"), QStringLiteral("20"), QStringLiteral("+"));
  // The name %MACRON stands for the combining character U+0304, which is placed after the S it
  // marks.
  p->AddParam(QStringLiteral("$TRNUMB3"), QStringLiteral("30"), QStringLiteral("%MACRON"));
  p->AddParam(QStringLiteral("$TRCODE2"), QStringLiteral("some"), QString());
  // This runs after the parameters are added so that it can see them. The expected minimum, 2, is
  // the lower of the suffixes 2 and 3.
  Tr->PARAMS_PrepareAllowedNumbers();
  ASSERT_EQ(Tr->FDic_MinZahl, 2);

  EXPECT_EQ(T("G-s"), QStringLiteral("Gravel to sand"));
  EXPECT_EQ(T("G-s", kNorm), QStringLiteral("G~S"));
  EXPECT_EQ(T("G+s"), QStringLiteral("Gravel+sand")) << "no plus translation: the sign";
  EXPECT_EQ(T("G2", kNorm), QStringLiteral("G+"));
  EXPECT_EQ(T("s3", kNorm), QStringLiteral("S") + QChar(0x0304));
  // For the long text $TRCODE2 supplies a word before the code's text. The "20" of $TRNUMB2 does
  // not appear.
  EXPECT_EQ(T("G2"), QStringLiteral("some Gravel"));
  EXPECT_EQ(T("G3"), QStringLiteral("Gravel")) << "no number translation for 3";
  EXPECT_EQ(T("x2"), QStringLiteral("x2")) << "an unknown code keeps its suffix";

  CodeOf(Tr, "s")->SetBaseOption(2, true);  // removes its separator
  // With the option set on s, the comma after it turns into a blank. Brackets stay on either side
  // of s, as the next two checks show.
  EXPECT_EQ(T("s,G"), QStringLiteral("sand Gravel"));
  EXPECT_EQ(T("s(G)"), QStringLiteral("sand (Gravel)"));
  EXPECT_EQ(T("G(s)"), QStringLiteral("Gravel (sand)"));
}

TEST_F(DictionaryTranslate, ConcatenatedCodes) {
  // Bit 6 of the options lets codes stand together without a separator, so "gbr" is split into g
  // and br.
  Dics.Add(QStringLiteral("CONC"), QStringLiteral(",="), {{"g", "grey", ""}, {"br", "brown", ""}}, 1u << 6);
  // The text type is passed as a number because the result depends on it: 2 joins the parts
  // directly, 5 puts a hyphen between them.
  auto conc = [](const char* Content, quint8 Type) {
    return TRANSLATE_Content(QString::fromUtf8(Content), QStringLiteral("CONC"), 0, TWB_WhatText(Type), 0);
  };
  EXPECT_EQ(conc("gbr", 2), QStringLiteral("greybrown"));
  EXPECT_EQ(conc("gbr", 5), QStringLiteral("grey-brown"));
  // Separators still divide the content first, and each part is then split into codes on its own.
  EXPECT_EQ(conc("gbr,br", 2), QStringLiteral("greybrown,brown"));
  // What is left after the last known code is kept as written. The same holds for an unknown
  // beginning, as "xbr" shows further down.
  EXPECT_EQ(conc("gx", 2), QStringLiteral("greyx"));
  EXPECT_EQ(conc("zz", 2), QStringLiteral("zz"));
  // A code before "=" is written in its adjectival form: "lich" in standard 1, "=" in others.
  TGClass_Dictionary* colours =
      Dics.Add(QStringLiteral("COLOUR"), QStringLiteral(","), {{"rt", "rot", ""}, {"br", "braun", ""}}, 1u << 6);
  CodeOf(colours, "rt")->CodeDefs()->LanguageCodeDefNeeded(2)->SetLong(QStringLiteral("red"));
  CodeOf(colours, "br")->CodeDefs()->LanguageCodeDefNeeded(2)->SetLong(QStringLiteral("brown"));
  auto colour = [](const char* Content, qint32 Language) {
    return TRANSLATE_Content(QString::fromUtf8(Content), QStringLiteral("COLOUR"), Language, TWB_WhatText::Klartext, 0);
  };
  // The adjectival form changes the vowel too: "rot" becomes "rötlich" and is joined to "braun"
  // with no sign between them.
  EXPECT_EQ(colour("rt=br", 1), QStringLiteral("rötlichbraun"));
  EXPECT_EQ(colour("rt=br", 2), QStringLiteral("red=brown"));
  EXPECT_EQ(colour("xbr", 1), QStringLiteral("xbraun"));
}

namespace {
// Stands in for the real code tree and returns its arguments as one string, so a test can read
// from the result exactly what the translation handed over.
class TFakeTree : public ISEP3CodeTree {
 public:
  bool CheckSyntax(const QString&, bool, const QString&, TTG_ValidInfo&) override { return true; }
  QString Translate(const QString& Descriptor, bool IsKA4, const QString& Content, qint32 Language, int Type,
                    const QString&, bool AppendBlanks) override {
    // The fields are descriptor, coding (KA4 or SEP3), content, language, text type and the blanks
    // flag as 1 or 0.
    return QStringLiteral("%1/%2/%3/%4/%5/%6")
        .arg(Descriptor, IsKA4 ? QStringLiteral("KA4") : QStringLiteral("SEP3"), Content)
        .arg(Language)
        .arg(Type)
        .arg(AppendBlanks ? 1 : 0);
  }
};
}  // namespace

TEST_F(DictionaryTranslate, Sep3DictionariesGoToTheCodeTree) {
  // Bit 4 marks the dictionary as SEP3. It needs no codes of its own, since the tree does the
  // translation.
  TGClass_Dictionary* sep3 = Dics.Add(QStringLiteral("SEP3"), QStringLiteral(","), {}, 1u << 4);
  // Language 0 asks for the default standard, so the tree is expected to receive 3.
  sep3->Description()->SetDefaultStandard(3);
  auto tr = [](TSVO_TransOpts Options) {
    // The two trailing blanks are there to show that they are removed, both with and without a
    // tree.
    return TRANSLATE_Content(QStringLiteral("G,s  "), QStringLiteral("SEP3"), 0, kLong, Options);
  };
  EXPECT_EQ(tr(0), QStringLiteral("G,s")) << "without the code tree: the code string";
  EXPECT_EQ(tr(TransOptOnlyKlarTexte), QString());
  TFakeTree tree;
  SetSEP3CodeTree(&tree);
  EXPECT_EQ(tr(TransOptAppendBlanks), QStringLiteral("SEP3/SEP3/G,s/3/2/1"));
  EXPECT_EQ(tr(TransOptOnlyKlarTexte), QString());
  // The tree is a local object, so its registration must be withdrawn before the test ends, or
  // later calls would use a dangling pointer.
  SetSEP3CodeTree(nullptr);
}

TEST_F(DictionaryTranslate, RecodingReplacesCodesByTheirDatabaseCodes) {
  Dics.Add(QStringLiteral("SGSTRAT"), QStringLiteral(",()-;"), {{"jo", "Upper Jurassic", ""}});
  struct Case {
    const char* Content;
    const char* Dictionary;
    bool Sep;
  };
  // No code here has a database code yet, so the walk must rebuild each content character by
  // character: depths, marks, doubled commas and even an unclosed quote, which the translation to
  // text would drop.
  for (const Case& c : {Case{"G,s(2.5);'note',u:1.5", "TR", false}, Case{"G?,s!-G", "TR", false},
                        Case{"G,'abc", "TR", false}, Case{"'a'G", "TR", false}, Case{",,G", "TR", false},
                        Case{"S:jo-ju,x3;P:y", "SGSTRAT", true}, Case{"x(1)", "NONE", false}}) {
    const QString content = QString::fromUtf8(c.Content);
    // A dictionary that is not loaded gives an empty string here, whereas TRANSLATE_Content
    // returns the code string.
    EXPECT_EQ(EDIT_RecodeCodes(content, QString::fromLatin1(c.Dictionary), c.Sep, 2),
              QString::fromLatin1(c.Dictionary) == QLatin1String("NONE") ? QString() : content)
        << c.Content;
  }
  EXPECT_EQ(EDIT_RecodeCodes(QString(), QStringLiteral("TR"), false, 0), QString());

  CodeOf(Tr, "G")->SetCodeDB(QStringLiteral("GR"));
  // Just the code is exchanged. Its "?" and the bracketed number are carried over, so "G?" becomes
  // "GR?" and "G(1)" becomes "GR(1)".
  EXPECT_EQ(EDIT_RecodeCodes(QStringLiteral("G?,s,G(1)"), QStringLiteral("TR"), false, 0), QStringLiteral("GR?,s,GR(1)"));
  // The code without its mark is tried first: s has no database code, so s stays.
  Tr->Codes()->CODE_Add(QStringLiteral("s?"), QStringLiteral("perhaps sand"), QString())->SetCodeDB(QStringLiteral("S?"));
  // PrepareRuntimes follows each added code and comes before the recoding that looks the code up.
  Tr->Codes()->PrepareRuntimes();
  EXPECT_EQ(EDIT_RecodeCodes(QStringLiteral("s?"), QStringLiteral("TR"), false, 0), QStringLiteral("s?"));
  // A code that exists only with its mark keeps one mark.
  Tr->Codes()->CODE_Add(QStringLiteral("x?"), QStringLiteral("perhaps x"), QString())->SetCodeDB(QStringLiteral("X?"));
  Tr->Codes()->PrepareRuntimes();
  EXPECT_EQ(EDIT_RecodeCodes(QStringLiteral("x?,G"), QStringLiteral("TR"), false, 0), QStringLiteral("X?,GR"));
}

TEST_F(DictionaryTranslate, GroundwaterCodesWithTheirDepth) {
  TGClass_DictionaryCode* gw = CodeOf(Tr, "gw");
  // The symbol group makes gw a groundwater code. G is not put into it, and "G(1.5)" is refused
  // below.
  gw->SetSymbolLogGroup(2);
  TGClass_DictionaryCodeDef* def = gw->CodeDefs()->DefaultCodeDef();
  def->Graphic()->SetGraphicType(7);
  struct Case {
    const char* Content;
    bool Found;
    double Depth;
    const char* Zus;
    const char* Whole;
  };
  // A sign of either kind gives a negative depth: "+1.5" and "-1.5" both read -1.5. The comma also
  // works as a decimal point. A remark follows after ";" or a blank, and its "/" becomes a
  // carriage return. Without a closing bracket or a number inside it, nothing is found.
  const std::vector<Case> cases = {
      {"gw(+1.5)", true, -1.5, "", "gw(+1.5)"},
      {"gw(-1.5)", true, -1.5, "", "gw(-1.5)"},
      {"gw(2.5;a/b)", true, 2.5, "a\rb", "gw(2.5;a/b)"},
      {"gw(2.5 dry)", true, 2.5, "dry", "gw(2.5 dry)"},
      {"gw(1,5)", true, 1.5, "", "gw(1,5)"},
      {"gw(-1.5;a)", false, 0, "", nullptr},
      {"gw", false, 0, "", nullptr},
      {"gw,G", false, 0, "", nullptr},
      {"gw(2.5", false, 0, "", nullptr},
      {"gw()", false, 0, "", nullptr},
      {"gw(+)", false, 0, "", nullptr},
      {"gw(x)", false, 0, "", nullptr},
      {"G(1.5)", false, 0, "", nullptr},
  };
  for (const Case& c : cases) {
    TDictionaryParseHelper p(QString::fromUtf8(c.Content), QStringLiteral("TR"), false, 0);
    // The first NextCut moves the helper onto the code. TRANSLATE_GroundWater starts from that
    // position.
    p.NextCut();
    double depth = 0;
    qint32 drawType = 0, drawColor = 0;
    QString klar, zus, whole;
    const bool found = TRANSLATE_GroundWater(1, p, depth, drawType, drawColor, klar, zus, whole);
    EXPECT_EQ(found, c.Found) << c.Content;
    // The variable started at 0, so -1 proves that the function sets it itself, even when it finds
    // nothing.
    EXPECT_EQ(drawColor, -1) << c.Content;
    if (!c.Found) continue;
    EXPECT_DOUBLE_EQ(depth, c.Depth) << c.Content;
    EXPECT_EQ(zus, QString::fromUtf8(c.Zus)) << c.Content;
    EXPECT_EQ(whole, QString::fromUtf8(c.Whole)) << c.Content;
    EXPECT_EQ(klar, QStringLiteral("groundwater"));
    EXPECT_EQ(drawType, 7);
  }

  // A background colour on the sign replaces the -1 seen in the cases above.
  def->Sign()->SetBackColor(0x00FF00);
  TDictionaryParseHelper p(QStringLiteral("gw(3),G"), QStringLiteral("TR"), false, 0);
  p.NextCut();
  double depth = 0;
  qint32 drawType = 0, drawColor = 0;
  QString klar, zus, whole;
  ASSERT_TRUE(TRANSLATE_GroundWater(1, p, depth, drawType, drawColor, klar, zus, whole));
  EXPECT_EQ(drawColor, 0x00FF00);
  EXPECT_EQ(p.ActContent, QStringLiteral(",G")) << "the walk goes on after the bracket";
  // The first cut takes the comma, the second reaches G.
  p.NextCut();
  p.NextCut();
  EXPECT_EQ(p.CutTeil, QStringLiteral("G"));

  // A new helper is needed because the call above has already moved the first one past its
  // bracket.
  TDictionaryParseHelper other(QStringLiteral("gw(3)"), QStringLiteral("TR"), false, 0);
  other.NextCut();
  EXPECT_FALSE(TRANSLATE_GroundWater(2, other, depth, drawType, drawColor, klar, zus, whole))
      << "no definition for standard 2";
}
