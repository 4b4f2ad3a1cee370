// The sign parts of a layer record and the texts made from its codes: norm text, special
// texts, DABO texts, flags and class data.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "base/SignPortions.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "dictionaries/TG_Dictionary.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_LayerSignParts.h"

using namespace objectfixture;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture with one drilling object whose PETRO column is tied to an in-memory dictionary. A test
// changes codes or signs first, then writes a layer and asks the object for its sign parts or
// texts, so each test starts from the same dictionary.
class LayerTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    // Rows are filled by position in these lists: in SCHICHT the depth is 2, PETRO 3, GRBMIN 4,
    // GRBMAX 5 and NOTE 6. Inserting a column in the middle shifts the indexes used by Layer and
    // by the tests that call AddRow themselves.
    Object = MakeObject(QStringLiteral("BOHRUNG"),
                        {{"GEN", 1, {"LOCID", "QUALITAET"}},
                         {"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO", "GRBMIN:N", "GRBMAX:N", "NOTE"}}});
    AddRow(Object->TABLES_TableNeeded(QStringLiteral("GEN")), {{0, QStringLiteral("1")}});
    Structure = Object->TABLES_FindDataStructure(QStringLiteral("SCHICHT"));
    TGClass_FieldDef* petro = Structure->FieldDefs()->FindFieldDef(QStringLiteral("PETRO"));
    petro->SetField_Dic(QStringLiteral("PETRODIC"));
    petro->SetField_Opt(1u << 2);  // sign level 1
    Table = Object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
    Petro = Dics.Add(QStringLiteral("PETRODIC"), QStringLiteral(",;()-+/"),
                     {{"S", "Sand", "S"}, {"G", "Gravel", "G"}, {"g", "gravelly", "g"}, {"u", "silty", "u"},
                      {"fs", "fine sand", "fs"}, {"ms", "medium sand", "ms"}, {"fS", "fine Sand", "fS"},
                      {"k1", "stiff", "k1"}, {"k2", "soft", "k2"}, {"k3", "firm", "k3"}, {"Z", "wide", "Z"}});
    // Sign numbers follow the order of the loop list, from S = 1 and G = 2 over g = 3, u = 4 and
    // fs = 5 to Z = 11. The test for uncertain cuts expects 3, 4 and 5 literally, so new codes
    // belong at the end of the list.
    int signNo = 1;
    for (const char* c : {"S", "G", "g", "u", "fs", "ms", "fS", "k1", "k2", "k3", "Z"}) {
      TGClass_DictionaryCodeSign* s = Sign(c);
      s->SetIntensity(5);
      s->SetSign1(quint16(signNo++));
      s->SetBarWide(80);
      // Bit 2 puts each code into code group 2. The special-text tests ask for group 2 to get
      // texts and for group 3 to get none.
      CodeOf(Petro, c)->SetCodeGroupOptions(1u << 2);
    }
    // S and G rise above the common intensity of 5, which makes them main components, with S
    // ranking before G. The expected norm texts such as "S+G, u" rest on these two values.
    Sign("S")->SetIntensity(12);
    Sign("G")->SetIntensity(11);
  }
  // The code tree is a global pointer, and one test sets it to an object on its own stack.
  // Clearing it here keeps later tests from calling a destroyed tree, also when that test ends
  // early.
  void TearDown() override { SetSEP3CodeTree(nullptr); }

  TGClass_DictionaryCodeSign* Sign(const char* c) { return CodeOf(Petro, c)->CodeDefs()->DefaultCodeDef()->Sign(); }
  // Each tuple gives a parameter's name, content and norm text. The allowed numbers are prepared
  // after the loop, so they are built from all parameters of the call at once.
  void Params(std::initializer_list<std::tuple<const char*, const char*, const char*>> AParams) {
    for (const auto& [name, content, norm] : AParams) Petro->Params()->AddParam(U(name), U(content), U(norm));
    Petro->PARAMS_PrepareAllowedNumbers();
  }
  // Adds a further row on each call instead of changing an earlier one, so a test can hold several
  // layers side by side. The depth is the same for all of them.
  TGClass_Record* Layer(const char* APetro, const char* AMin = "", const char* AMax = "") {
    return AddRow(Table, {{2, QStringLiteral("2.0")}, {3, U(APetro)}, {4, U(AMin)}, {5, U(AMax)}});
  }
  // Asks for drawing language 0, text language 0 and sign level 1, the level that SetUp gives to
  // PETRO. Tests that need other languages or levels call the object directly.
  void Parts(const TGClass_Record* ARecord, TWBO_GAnteile& AParts, TConsistencyRefs& AKons) {
    Object->LAYERS_CalulateRecordSignParts(ARecord, Structure, 0, 0, 1, AParts, AKons);
  }
  QStringList Codes(const TWBO_GAnteile& AParts) {
    QStringList r;
    for (int i = 0; i < AParts.Count(); ++i) r << AParts.At(i).SignCode;
    return r;
  }

  // Declared before Object, so the dictionaries are destroyed after it. Petro, Structure and Table
  // are plain pointers into what SetUp built and own nothing.
  TInMemoryDictionaries Dics;
  TGClass_Dictionary* Petro = nullptr;
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_TableStructure* Structure = nullptr;
  TGClass_Table* Table = nullptr;
};

TEST_F(LayerTexts, CodesInsideParenthesesAddNeitherSignPartsNorSpecialText) {
  TGClass_Record* r = Layer("S,g(fs,ms),u");
  TWBO_GAnteile parts;
  TConsistencyRefs kons{};
  Parts(r, parts, kons);
  EXPECT_EQ(Codes(parts), (QStringList{U("S"), U("g"), U("u")}));
  // The last argument picks the form of the text: 0 and 1 give the codes here, 2 gives the long
  // texts, and 5 gives an empty string. The argument before it is the code group.
  EXPECT_EQ(Object->LAYERS_CalculateRecordSpecialText(r, Structure, 0, 2, 1), U("S,g,u"));
  EXPECT_EQ(Object->LAYERS_CalculateRecordSpecialText(r, Structure, 0, 2, 0), U("S,g,u"));
  EXPECT_EQ(Object->LAYERS_CalculateRecordSpecialText(r, Structure, 0, 2, 2), U("Sand,gravelly,silty"));
  EXPECT_EQ(Object->LAYERS_CalculateRecordSpecialText(r, Structure, 0, 3, 1), QString()) << "no code of group 3";
  EXPECT_EQ(Object->LAYERS_CalculateRecordSpecialText(r, Structure, 0, 2, 5), QString());
}

// Without a written number the sign's intensity serves as the number and the share is ten times
// it: S gives 12 and 120. In "g3" the 3 replaces the intensity of 5, and $TRNUMB3 supplies both
// the share 15 and the norm extension.
TEST_F(LayerTexts, NumbersGiveOrderShareAndNormExtension) {
  Params({{"$TRNUMB3", "15", "'"}});
  // An intensity of 30 has no parameter here, and its share comes out as 0, not as ten times the
  // number, 300.
  Sign("Z")->SetIntensity(30);
  struct Case {
    const char* value;
    int oriZahl;
    int share;
    const char* extension;
  };
  for (const Case& c : {Case{"S", 12, 120, ""}, Case{"g3", 3, 15, "'"}, Case{"Z", 30, 0, ""}}) {
    TWBO_GAnteile parts;
    TConsistencyRefs kons{};
    Parts(Layer(c.value), parts, kons);
    ASSERT_EQ(parts.Count(), 1) << c.value;
    EXPECT_EQ(parts.At(0).OriZahl, c.oriZahl) << c.value;
    EXPECT_EQ(parts.At(0).SignProz, c.share) << c.value;
    EXPECT_EQ(parts.At(0).SignDExt, U(c.extension)) << c.value;
    // The bar width stays at the sign's own 80 in all three cases, so neither the number nor the
    // share changes it.
    EXPECT_EQ(parts.At(0).RelWide, 80) << c.value;
  }
}

TEST_F(LayerTexts, BehindTheMainSeparatorOnlySmallSharesCount) {
  Petro->Description()->SetOptions(Petro->Description()->Options() | (1u << 8));
  // The semicolon moves to the first place and so becomes the main separator; the default list
  // starts with a comma.
  Petro->Description()->SetDelimiters(QStringLiteral(";,()"));
  Params({{"$TRNUMB2", "15", ""}, {"$TRNUMB4", "100", ""}});
  TWBO_GAnteile parts;
  TConsistencyRefs kons{};
  // The u before the semicolon is kept whatever its number. Behind it, S falls out with number 12
  // and fs4 with share 100, while g2 stays because $TRNUMB2 gives it a share of 15.
  Parts(Layer("u;S,g2,fs4"), parts, kons);
  EXPECT_EQ(Codes(parts), (QStringList{U("u"), U("g")})) << "S has number 12, fs share 100";
  TWBO_GAnteile before;
  // Without a semicolon in the value the restriction does not apply, and S is kept although its
  // number is still 12.
  Parts(Layer("S,u"), before, kons);
  EXPECT_EQ(Codes(before), (QStringList{U("S"), U("u")}));
}

// In a range formula the width field takes the upper bound and not the distance: "20%-60%" gives
// width 60 and start 20. An unreadable upper bound counts as 100 and an unreadable lower one as 0,
// while an upper bound of 150 falls back to the sign's width of 80 and keeps the start of 20.
TEST_F(LayerTexts, PercentFormulasSetWidthAndStart) {
  struct Case {
    const char* formula;
    const char* grbMin;
    const char* grbMax;
    QList<std::pair<int, int>> wideStart;
  };
  // The named formula ignores case and reads GRBMIN and GRBMAX from the record; with a missing or
  // too large bound the code gives no part at all. A list formula gives one part for each known
  // code: G takes its 30, u has no value and gets 80, and the unknown and empty entries are
  // skipped. A value of 300 is out of range and also ends at 80.
  for (const Case& c : {Case{"", "", "", {{80, 0}}},
                        Case{"20%-60%", "", "", {{60, 20}}},
                        Case{"20%-x%", "", "", {{100, 20}}},
                        Case{"20%-150%", "", "", {{80, 20}}},
                        Case{"x%-50%", "", "", {{50, 0}}},
                        Case{"bbay_grobboden", "20", "60", {{40, 0}}},
                        Case{"BBAY_GROBBODEN", "20", "", {}},
                        Case{"BBAY_GROBBODEN", "150", "250", {}},
                        Case{"G=30, nothere ,, u", "", "", {{30, 0}, {80, 0}}},
                        Case{"G=300", "", "", {{80, 0}}}}) {
    // Each case overwrites the formula of the one before, so the empty formula in the first case
    // is a real setting and not a leftover.
    Sign("S")->SetPercentFormula(U(c.formula));
    TWBO_GAnteile parts;
    TConsistencyRefs kons{};
    Parts(Layer("S", c.grbMin, c.grbMax), parts, kons);
    QList<std::pair<int, int>> got;
    for (int i = 0; i < parts.Count(); ++i) {
      got << std::pair<int, int>(parts.At(i).RelWide, parts.At(i).RelStart);
      // Parts made from a list formula keep the code written in the layer, S, and not the G or u
      // named in the formula.
      EXPECT_EQ(parts.At(i).SignCode, U("S")) << c.formula;
    }
    EXPECT_EQ(got, c.wideStart) << c.formula;
  }
}

// The written order "u,G,S" is replaced by descending intensity: S with 12, G with 11, u with 5.
// The first flag limits the text to the main components and the second takes long texts instead of
// norm codes.
TEST_F(LayerTexts, NormTextJoinsMainComponentsWithPlus) {
  TGClass_Record* r = Layer("u,G,S");
  EXPECT_EQ(Object->LAYERS_CalculateRecordNormText(r, Structure, 0, 1, false, false), U("S+G, u"));
  EXPECT_EQ(Object->LAYERS_CalculateRecordNormText(r, Structure, 0, 1, true, false), U("S+G"));
  EXPECT_EQ(Object->LAYERS_CalculateRecordNormText(r, Structure, 0, 1, false, true), U("Sand+Gravel, silty"));
  // Base option 6 on S replaces the plus behind it by a comma, which removes the visible
  // difference between main and minor components in this text.
  CodeOf(Petro, "S")->SetBaseOption(6, true);  // comma after S
  EXPECT_EQ(Object->LAYERS_CalculateRecordNormText(r, Structure, 0, 1, false, false), U("S, G, u"));
  EXPECT_EQ(Object->LAYERS_CalculateRecordNormText(r, Structure, 0, 2, false, false), QString()) << "no level-2 field";
  // Level 0 accepts the level-1 field too, whereas level 2 finds no field and gives an empty text.
  EXPECT_EQ(Object->LAYERS_CalculateRecordNormText(r, Structure, 0, 0, false, false), U("S, G, u"));
  // With 15 the component is not ranked first but dropped, since the norm text leaves out
  // intensities above 14. A value of 13 would still count as a main component.
  Sign("u")->SetIntensity(15);
  EXPECT_EQ(Object->LAYERS_CalculateRecordNormText(r, Structure, 0, 1, false, false), U("S, G")) << "above 14";
}

TEST_F(LayerTexts, MacronExtensionsAndRepeatedTexts) {
  // The norm text %MACRON is an instruction and not an extension to print: number 2 puts a line
  // over the code.
  Params({{"$TRNUMB2", "10", "%MACRON"}});
  EXPECT_EQ(Object->LAYERS_CalculateRecordNormText(Layer("S,u2"), Structure, 0, 1, false, false),
            QStringLiteral("S, u") + QChar(0x0304));
  // For a code of two letters the combining double macron stands between them, so that it spans
  // both. A single letter takes the ordinary combining macron behind it.
  EXPECT_EQ(Object->LAYERS_CalculateRecordNormText(Layer("S,fS2"), Structure, 0, 1, false, false),
            QStringLiteral("S, f") + QChar(0x035E) + u'S');
  // The code g now has the same norm text as u, and the repeated text is written once, although
  // the layer holds two different codes.
  CodeOf(Petro, "g")->CodeDefs()->DefaultCodeDef()->SetNorm(QStringLiteral("u"));
  EXPECT_EQ(Object->LAYERS_CalculateRecordNormText(Layer("S,g,u"), Structure, 0, 1, false, false), U("S, u"));
}

TEST_F(LayerTexts, ConsistencyCodesFillTwoSlotsAndNoSignParts) {
  for (const char* c : {"k1", "k2", "k3"}) {
    CodeOf(Petro, c)->SetSymbolLogGroup(1);
    // The graphic type is the character code of the digit, so k1 stores '1' and not 1, while the
    // symbol number is the digit's value. The two therefore differ, and a mix-up of the fields
    // would show in the expectations below.
    CodeOf(Petro, c)->CodeDefs()->DefaultCodeDef()->Graphic()->SetGraphicType(quint16(c[1]));
    CodeOf(Petro, c)->CodeDefs()->DefaultCodeDef()->Graphic()->SetSymbolNumber(quint16(c[1] - '0'));
  }
  TWBO_GAnteile parts;
  TConsistencyRefs kons{};
  Parts(Layer("S,k1,k2,k3"), parts, kons);
  EXPECT_EQ(Codes(parts), QStringList{U("S")});
  EXPECT_EQ(kons[0].DrawType, int('1'));
  EXPECT_EQ(kons[0].SymbolNr, 1);
  EXPECT_EQ(kons[0].LegendText, U("stiff"));
  EXPECT_EQ(kons[1].DrawType, int('2'));
  EXPECT_EQ(kons[1].LegendText, U("soft")) << "the third consistency code changes neither slot";
}

// A code of any symbol-log group draws no sign; groups 1 and 3 are consistency codes.
TEST_F(LayerTexts, SymbolLogGroupsDecideSignAndConsistency) {
  CodeOf(Petro, "k1")->CodeDefs()->DefaultCodeDef()->Graphic()->SetGraphicType(5);
  struct Case {
    quint8 group;
    QStringList codes;
    int drawType;
  };
  // The graphic type of 5 is set for all four groups, yet it reaches the slot for groups 1 and 3
  // only. Group 2 is the case where a code gives neither a sign nor a consistency entry.
  const Case cases[] = {
      {0, {U("S"), U("k1")}, 0},
      {1, {U("S")}, 5},
      {2, {U("S")}, 0},
      {3, {U("S")}, 5},
  };
  for (const Case& c : cases) {
    CodeOf(Petro, "k1")->SetSymbolLogGroup(c.group);
    TWBO_GAnteile parts;
    TConsistencyRefs kons{};
    Parts(Layer("S,k1"), parts, kons);
    EXPECT_EQ(Codes(parts), c.codes) << "group " << int(c.group);
    EXPECT_EQ(kons[0].DrawType, c.drawType) << "group " << int(c.group);
  }
}

class TRecordingTree : public ISEP3CodeTree {
 public:
  bool CheckSyntax(const QString&, bool, const QString&, TTG_ValidInfo&) override { return true; }
  QString Translate(const QString&, bool, const QString& Content, qint32, int, const QString&, bool) override {
    return Content;
  }
  void AddSignParts(const QString& Descriptor, const QString& Content, qint32 Language, TWBO_GAnteile& GAnteile,
                    TConsistencyRefs& Konsistenz) override {
    Calls << Descriptor + u'|' + Content + u'|' + QString::number(Language);
    GAnteile.AddAnteil(Content, Content, QString(), QString(), 12, false, 12, 120, 100, 0, 1, 0, 0, 0xFFFFFF);
    Konsistenz[0].DrawType = 7;
  }
  QStringList Calls;
};

TEST_F(LayerTexts, LayerCodeTreeDictionariesHandTheWholeTextToTheTree) {
  Petro->Description()->SetIsSEP3(true);
  // The trailing blanks are part of the test: the tree receives "S,u" without them.
  TGClass_Record* r = Layer("S,u  ");
  TWBO_GAnteile none;
  TConsistencyRefs kons{};
  // No tree is set at this point. The result must stay empty instead of falling back to cutting
  // the text into codes, which would give S and u.
  Object->LAYERS_CalulateRecordSignParts(r, Structure, 3, 3, 1, none, kons);
  EXPECT_EQ(none.Count(), 0) << "without a tree the field adds nothing";
  TRecordingTree tree;
  SetSEP3CodeTree(&tree);
  TWBO_GAnteile parts;
  Object->LAYERS_CalulateRecordSignParts(r, Structure, 3, 3, 1, parts, kons);
  // One recorded call proves that the text is not split at the comma. Both languages passed are 3,
  // so this does not show which of the two reaches the tree.
  EXPECT_EQ(tree.Calls, QStringList{U("PETRODIC|S,u|3")});
  EXPECT_EQ(Codes(parts), QStringList{U("S,u")});
  EXPECT_EQ(kons[0].DrawType, 7);
}

TEST_F(LayerTexts, MissingDictionaryRecordOrValueAddsNothing) {
  // The same list goes through all calls of this test, so a part added by any of them would still
  // be counted at the end.
  TWBO_GAnteile parts;
  TConsistencyRefs kons{};
  Parts(Layer(""), parts, kons);
  Object->LAYERS_CalulateRecordSignParts(nullptr, Structure, 0, 0, 1, parts, kons);
  // Level 7 matches no field, as PETRO carries level 1 only.
  Object->LAYERS_CalulateRecordSignParts(Layer("S"), Structure, 0, 0, 7, parts, kons);
  EXPECT_EQ(parts.Count(), 0);
  // From here on the field still names PETRODIC, but the lookup finds nothing. Parts and both
  // kinds of text then stay empty instead of showing the raw code.
  Dics.Remove(QStringLiteral("PETRODIC"));
  Parts(Layer("S"), parts, kons);
  EXPECT_EQ(parts.Count(), 0);
  EXPECT_EQ(Object->LAYERS_CalculateRecordNormText(Layer("S"), Structure, 0, 1, false, false), QString());
  EXPECT_EQ(Object->LAYERS_CalculateRecordSpecialText(Layer("S"), Structure, 0, 2, 1), QString());
}

// In the long form the minus becomes the content of $TRMINUS, and number 2 puts the word from
// $TRCODE2 before the text, so "S-u2" reads "Sand to some silty". The slash and the plus have no
// parameter and stay as written.
TEST_F(LayerTexts, SpecialLongTextsUseTheDictionarysSeparatorsAndNumbers) {
  Params({{"$TRMINUS", " to ", ""}, {"$TRCODE2", "some", ""}, {"$TRNUMB2", "10", ""}});
  EXPECT_EQ(Object->LAYERS_CalculateRecordSpecialText(Layer("S-u2/g+G"), Structure, 0, 2, 2),
            U("Sand to some silty/gravelly+Gravel"));
  // The code form keeps the minus and the number but turns the slash and the plus into commas.
  EXPECT_EQ(Object->LAYERS_CalculateRecordSpecialText(Layer("S-u2/g+G"), Structure, 0, 2, 1), U("S-u2,g,G"));
}

TEST_F(LayerTexts, DaboTextsOfSoilTypesAndFeatures) {
  QStringList fields{"LOCID", "RECID", "DEPTH:N"};
  for (int i = 3; i < 33; ++i) fields << QStringLiteral("F%1").arg(i);
  TQuarloPtr<TGClass_QuarloObject> dabo = MakeObject(QStringLiteral("DABO"), {{"DABOSCHV", 2, fields}});
  TGClass_Table* t = dabo->TABLES_TableNeeded(QStringLiteral("DABOSCHV"));
  // Soil types and their attributes stand side by side: T with "+", L with an empty attribute, T
  // with "?". The X has no entry in DANBS and adds nothing.
  TGClass_Record* r = AddRow(t, {{10, U("T")}, {11, U("+")}, {12, U("X")}, {14, U("L")}, {15, U("")},
                                 {16, U("T")}, {17, U("?")}, {23, U("M")}, {24, U("1")}});
  EXPECT_EQ(dabo->LAYERS_CalcDABOTextDS(r, QStringLiteral("DABOSCHV"), 34, 0), QString()) << "no dictionaries";
  Dics.Add(QStringLiteral("DANBS"), QStringLiteral(","), {{"T", "clay", ""}, {"L", "loam", ""}});
  TGClass_Dictionary* attrs = Dics.Add(QStringLiteral("DANBSA"), QStringLiteral(","), {});
  attrs->Params()->AddParam(QStringLiteral("$TRCODE4"), QStringLiteral("strongly"), QString());
  // The "+" takes the word of $TRCODE4 and an empty attribute that of $TRCODE3, while "?" adds no
  // word. This gives "strongly clay", "medium loam" and plain "clay".
  attrs->Params()->AddParam(QStringLiteral("$TRCODE3"), QStringLiteral("medium"), QString());
  // The table name is compared without regard to case, but it must be the DABO layer table;
  // SCHICHT gives an empty text below.
  EXPECT_EQ(dabo->LAYERS_CalcDABOTextDS(r, QStringLiteral("daboschv"), 34, 0),
            U("strongly clay, medium loam, clay"));
  EXPECT_EQ(dabo->LAYERS_CalcDABOTextDS(r, QStringLiteral("SCHICHT"), 34, 0), QString());
  // The soil dictionaries exist by now, but the features are looked up in DAMERK and DAMERKA, so
  // selector 1 still has nothing to translate.
  EXPECT_EQ(dabo->LAYERS_CalcDABOTextDS(r, QStringLiteral("DABOSCHV"), 1, 0), QString()) << "no feature dictionaries";
  Dics.Add(QStringLiteral("DAMERK"), QStringLiteral(","), {{"M", "mottled", ""}});
  Dics.Add(QStringLiteral("DAMERKA"), QStringLiteral(","), {});
  EXPECT_EQ(dabo->LAYERS_CalcDABOTextDS(r, QStringLiteral("DABOSCHV"), 1, 0), U("mottled"));
  // The object-type variables 34 and 35.
  TGClass_ObjectTypeVars* vars = dabo->QuarloObjectDefinitions()->FindObjectTypeVars(QStringLiteral("DABO"));
  ASSERT_NE(vars, nullptr);
  vars->AddVar(QStringLiteral("BODEN"), 1, QStringLiteral("34"));
  vars->AddVar(QStringLiteral("MERK"), 1, QStringLiteral("35"));
  TQuarloFieldType type{};
  // The quoting option wraps each variable's text by itself, which leaves the slash between them
  // outside the apostrophes.
  EXPECT_EQ(dabo->TRANSLATE_RecordData(QStringLiteral("$%BODEN$/$%MERK$"), 0, QString(), r,
                                       dabo->TABLES_FindDataStructure(QStringLiteral("DABOSCHV")), nullptr, type,
                                       QString(), TransOptBit(to_StringInApostroph)),
            U("'strongly clay, medium loam, clay'/'mottled'"));
}

TEST_F(LayerTexts, DaboFlags) {
  TQuarloPtr<TGClass_QuarloObject> dabo =
      MakeObject(QStringLiteral("DABO"), {{"DABOSCHV", 2, {"LOCID", "RECID", "DEPTH:N", "HBS1", "ABFOLGE", "REG"}}});
  TGClass_TableStructure* s = dabo->TABLES_FindDataStructure(QStringLiteral("DABOSCHV"));
  TGClass_Table* t = dabo->TABLES_TableNeeded(QStringLiteral("DABOSCHV"));
  // All four flags start as true, so the call with a null record has to clear them; false as the
  // start value would prove nothing.
  bool w = true, k = true, abf = true, reg = true;
  TGClass_QuarloObject::LAYERS_GetDABOSchichtInfo(nullptr, s, w, k, abf, reg);
  EXPECT_FALSE(w || k || abf || reg);
  // A W in HBS1 is not enough to set a flag as long as the field has no dictionary. ABFOLGE needs
  // no dictionary: being filled is enough, and the empty REG gives false.
  TGClass_Record* r = AddRow(t, {{3, U("W")}, {4, U("x")}});
  TGClass_QuarloObject::LAYERS_GetDABOSchichtInfo(r, s, w, k, abf, reg);
  EXPECT_FALSE(w || k) << "HBS1 has no dictionary";
  EXPECT_TRUE(abf);
  EXPECT_FALSE(reg);
}

// The chronology is split at the minus and blanks around the names are dropped. Quality 2 writes 1
// behind each name and quality 1 writes 0. An empty chronology gives an empty text without the
// leading S.
TEST_F(LayerTexts, RegionalStratigraphyClassData) {
  struct Case {
    const char* chrono;
    const char* quality;
    const char* expected;
    int count;
  };
  for (const Case& c : {Case{"jo-ku", "2", "S\tjo,1\tku,1\t", 2}, Case{"jo-ku", "1", "S\tjo,0\tku,0\t", 2},
                        Case{" jo - - ku-q ", "2", "S\tjo,1\tku,1\t", 3}, Case{"jo", "2", "S\tjo,1\t", 1},
                        Case{"", "2", "", 0}}) {
    Object->GENDATA_SetFieldContent(QStringLiteral("QUALITAET"), U(c.quality), true, false);
    // Both outputs start with values that no case expects, which shows that the call sets them,
    // also for the empty chronology.
    int count = -1;
    bool alterOK = false;
    EXPECT_EQ(Object->LAYERS_GetDABORegStratClassData(U(c.chrono), QString(), count, alterOK), U(c.expected))
        << c.chrono;
    EXPECT_EQ(count, c.count) << c.chrono;
    EXPECT_TRUE(alterOK);
  }
}

TEST_F(LayerTexts, MainComponentsFillThePethFields) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("LGRBSTV2"),
      {{"LGR2SVDA", 19, {"LOCID", "RECID", "INTV", "DEPTH:N", "PETRO", "PETH1", "PETH2", "PETH3", "STRAT"}}});
  object->TABLES_FindDataStructure(QStringLiteral("LGR2SVDA"))
      ->FieldDefs()
      ->FindFieldDef(QStringLiteral("PETRO"))
      ->SetField_Dic(QStringLiteral("PETRODIC"));
  // With u at 13, S at 12 and G at 11 the three fields fill in descending order. The 10 of g lies
  // just below the main components, and fs keeps its 5.
  Sign("u")->SetIntensity(13);
  Sign("g")->SetIntensity(10);
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("LGR2SVDA"));
  TGClass_Record* r = AddRow(t, {{4, U("g,G,fs,S,u")}});
  struct Case {
    const char* petro;
    QStringList peth;
  };
  for (const Case& c : {Case{"g,G,fs,S,u", {U("u"), U("S"), U("G")}}, Case{"fs,S", {U("S"), U(""), U("")}},
                        Case{"fs", {U(""), U(""), U("")}}}) {
    // The same record serves all cases, so "fs,S" must also empty the second and third field left
    // over from the case before.
    r->SetValue(4, U(c.petro));
    auto calculated = TGClass_IDList::CreateRoot();
    object->TABLES_CalculateRecordFormulas(t, r, 4, calculated.get(), 0);
    EXPECT_EQ((QStringList{r->GetValue(5), r->GetValue(6), r->GetValue(7)}), c.peth) << c.petro;
    // The fields are reported as calculated even when they end up empty, so a caller also learns
    // about fields that were cleared.
    EXPECT_TRUE(calculated->HasID(5) && calculated->HasID(6) && calculated->HasID(7)) << c.petro;
  }
}

TEST_F(LayerTexts, DaboLayerKindsClearTheFieldsTheyDoNotUse) {
  TQuarloPtr<TGClass_QuarloObject> dabo = MakeObject(
      QStringLiteral("DABO"),
      {{"DABOSCHV", 2,
        {"LOCID", "RECID", "DEPTH:N", "BES", "HBS1", "X", "BEMERKUNG", "CHRSTRAT", "REG", "KOPP", "ABFOLGE"}}});
  dabo->TABLES_FindDataStructure(QStringLiteral("DABOSCHV"))
      ->FieldDefs()
      ->FindFieldDef(QStringLiteral("HBS1"))
      ->SetField_Dic(QStringLiteral("DAHBS"));
  TGClass_Dictionary* hbs = Dics.Add(QStringLiteral("DAHBS"), QStringLiteral(","), {{"W", "water", ""}, {"K", "no soil", ""}});
  // The kinds are tied to type IDs of the codes, 1 for water and 2 for no soil. L has no entry in
  // this dictionary and stands for an ordinary layer.
  CodeOf(hbs, "W")->CodeTypes()->Types()->AddID(1);
  CodeOf(hbs, "K")->CodeTypes()->Types()->AddID(2);
  TGClass_Table* t = dabo->TABLES_TableNeeded(QStringLiteral("DABOSCHV"));
  struct Case {
    const char* hbs1;
    const char* abfolge;
    const char* reg;
    const char* expected;  // BES HBS1 X BEMERKUNG CHRSTRAT REG KOPP ABFOLGE joined by "|"
  };
  // Water clears X, CHRSTRAT, REG and KOPP, whereas "no soil" clears X alone. A filled ABFOLGE
  // goes furthest and also empties BES and HBS1, leaving just the remark and itself.
  for (const Case& c : {Case{"W", "", "r", "b|W||m||||"},  // every field after HBS1 but BEMERKUNG
                        Case{"K", "", "r", "b|K||m|c|r|k|"},
                        Case{"L", "", "r", "b|L|x|m|c|r|k|"},
                        Case{"L", "", "", "b|L|x|m|c|||"},  // no regional stratigraphy: no KOPP
                        Case{"L", "a", "r", "|||m||||a"}}) {
    TGClass_Record* r = AddRow(t, {{3, U("b")}, {4, U(c.hbs1)}, {5, U("x")}, {6, U("m")}, {7, U("c")},
                                   {8, U(c.reg)}, {9, U("k")}, {10, U(c.abfolge)}});
    // Runs without naming a changed field (-1) and without a list for the calculated ones, unlike
    // the PETH test, which passes the index of PETRO.
    dabo->TABLES_CalculateRecordFormulas(t, r, -1, nullptr, 0);
    QStringList got;
    for (int i = 3; i <= 10; ++i) got << r->GetValue(i);
    EXPECT_EQ(got.join(u'|'), U(c.expected)) << c.hbs1 << " " << c.abfolge << " " << c.reg;
  }
}

TEST_F(LayerTexts, LayerVariablesGiveNormSpecialAndDaboTexts) {
  TGClass_ObjectTypeVars* vars = Object->QuarloObjectDefinitions()->FindObjectTypeVars(QStringLiteral("BOHRUNG"));
  ASSERT_NE(vars, nullptr);
  vars->AddVar(QStringLiteral("NORM"), 1, QStringLiteral("1"));
  vars->AddVar(QStringLiteral("HAUPT"), 1, QStringLiteral("79"));
  vars->AddVar(QStringLiteral("SPEZ"), 2, QStringLiteral("2"));
  vars->AddVar(QStringLiteral("SPEZ40"), 2, QStringLiteral("40"));
  TGClass_Record* r = Layer("u,G,S");
  struct Case {
    const char* macro;
    TSVO_TransOpts options;
    const char* expected;
  };
  // The defaults are opposite: NORM without a suffix gives codes and needs @T for long texts,
  // while SPEZ without a suffix gives long texts and needs @C or @r for codes. SPEZ keeps the
  // written order u, G, S; NORM sorts by intensity.
  for (const Case& c : {Case{"<$%NORM$>", 0, "<S+G, u>"}, Case{"<$%NORM@T$>", 0, "<Sand+Gravel, silty>"},
                        Case{"<$%HAUPT$>", TransOptBit(to_StringInApostroph), "<'S+G'>"},
                        Case{"<$%SPEZ@C$>", 0, "<u, G, S>"}, Case{"<$%SPEZ@r$>", 0, "<u, G, S>"},
                        Case{"<$%SPEZ$>", 0, "<silty, Gravel, Sand>"}, Case{"<$%SPEZ40@C$>", 0, "<>"}}) {
    TQuarloFieldType type{};
    EXPECT_EQ(Object->TRANSLATE_RecordData(U(c.macro), 0, QString(), r, Structure, nullptr, type, QString(), c.options),
              U(c.expected))
        << c.macro;
  }
}

}  // namespace

// A code that removes its sign adds no part and leaves out the codes after it up to and with
// the one before the next delimiter other than "-"; a consistency code before it still counts.
TEST_F(LayerTexts, CodeThatRemovesItsSignSkipsItsGroup) {
  CodeOf(Petro, "Z")->SetBaseOption(3, true);
  CodeOf(Petro, "k2")->SetSymbolLogGroup(1);  // a consistency code
  // The background colour serves as a marker. It is found in the first consistency slot exactly
  // when k2 was read.
  Sign("k2")->SetBackColor(0x123456);
  struct Case {
    const char* value;
    QStringList codes;
    bool consistency;
  };
  // The delimiter directly behind Z does not end the skipping; the one behind a skipped code does.
  // So "Z,S" loses S as well, and in "S,Z-g,u" the comma after g ends it and u counts again. In
  // "Z-g-u,S" the minus after g carries on to u.
  const Case cases[] = {
      {"S,Z-g,u", {U("S"), U("u")}, false},
      {"Z,S", {}, false},
      {"Z-g-u,S", {U("S")}, false},
      {"S,k2,Z-fs-ms", {U("S")}, true},
      {"S,g,u", {U("S"), U("g"), U("u")}, false},
  };
  for (const Case& c : cases) {
    TWBO_GAnteile parts;
    TConsistencyRefs kons{};
    Parts(Layer(c.value), parts, kons);
    EXPECT_EQ(Codes(parts), c.codes) << c.value;
    EXPECT_EQ(kons[0].FillSign.BackColor == 0x123456, c.consistency) << c.value;
  }
}

// A cut with an uncertainty sign ("?" or "!") takes the code written with that sign where the
// dictionary has one, else the code without it; a cut without a sign never takes the signed
// code. A run and a single call find the same codes.
TEST_F(LayerTexts, UncertainCutsTakeTheCodeWrittenWithTheirSign) {
  // Just "u?" and "g!" exist with a sign. Cuts such as "u!" or "g?" therefore have to fall back to
  // the plain code, because the other sign is no substitute.
  for (const auto& [code, signNo] : {std::pair{"u?", 91}, std::pair{"g!", 92}}) {
    TGClass_DictionaryCode* c = Petro->Codes()->CODE_Add(U(code), U("maybe"), U(code));
    c->SetCodeGroupOptions(1u << 2);
    TGClass_DictionaryCodeSign* s = c->CodeDefs()->DefaultCodeDef()->Sign();
    s->SetIntensity(5);
    s->SetSign1(quint16(signNo));
  }
  // The plain codes' signs: g 3, u 4, fs 5.
  struct Case {
    const char* value;
    QList<qint32> signs;
  };
  const Case cases[] = {
      {"g,u?", {3, 91}}, {"g,u!", {3, 4}}, {"g,u", {3, 4}},      {"g!,u?", {92, 91}},
      {"g?,fs", {3, 5}}, {"fs?,u", {5, 4}}, {"u?,u,g!", {91, 4, 92}},
  };
  // One run serves all cases, so a reading of "u?" kept from an earlier layer must not answer a
  // later plain "u", nor the other way round. The last case has both in one value.
  TLayerSignPartsRun run(*Object, *Structure);
  for (const Case& c : cases) {
    TGClass_Record* r = Layer(c.value);
    TWBO_GAnteile single, inRun;
    TConsistencyRefs kons{};
    Parts(r, single, kons);
    run.RecordSignParts(r, 0, 0, 1, inRun, kons);
    for (const TWBO_GAnteile* parts : {&single, &inRun}) {
      QList<qint32> signs;
      for (int i = 0; i < parts->Count(); ++i) signs << parts->At(i).SignNo1;
      EXPECT_EQ(signs, c.signs) << c.value << (parts == &inRun ? " (run)" : " (single call)");
    }
  }
}

// A run reads each code, definition and intensity once and keeps them for its records; every
// record must still get the parts a single call gives, also when the languages change
// between the records of one run.
TEST_F(LayerTexts, ARunGivesEachRecordThePartsOfASingleCall) {
  Params({{"$TRNUMB3", "15", "'"}, {"$TRNUMB2", "5", "\""}});
  CodeOf(Petro, "k2")->SetSymbolLogGroup(1);  // a consistency code
  CodeOf(Petro, "u")->SetBaseOption(6, true);  // comma separator
  // Language 7 draws and names two codes differently.
  for (const char* c : {"S", "g"}) {
    TGClass_DictionaryCodeDef* def = CodeOf(Petro, c)->CodeDefs()->LanguageCodeDefNeeded(7);
    def->SetLong(U(c) + QStringLiteral(" (7)"));
    def->SetNorm(U(c) + QStringLiteral("7"));
    // In language 7 the intensities of both codes change along with their names and signs, so
    // numbers and shares differ as well and not just the texts.
    def->Sign()->SetIntensity(c[0] == 'S' ? 11 : 4);
    def->Sign()->SetSign1(quint16(c[0] == 'S' ? 70 : 71));
    def->Sign()->SetBackColor(0x070707);
  }
  // "S,g3,u" occurs twice, so its second record is answered from readings the run already holds.
  // The other values bring in numbers, the consistency code k2 and a code without a definition in
  // language 7.
  const char* values[] = {"S,g3,u", "g2,S", "S,k2,fs", "G,g,u2", "S,g3,u", "fS"};
  QList<TGClass_Record*> records;
  for (const char* v : values) records << Layer(v);
  const auto same = [](const TWBO_GAnteile& A, const TWBO_GAnteile& B) {
    if (A.Count() != B.Count()) return false;
    for (int i = 0; i < A.Count(); ++i) {
      const TWBO_GA& a = A.At(i);
      const TWBO_GA& b = B.At(i);
      if (a.SignCode != b.SignCode || a.SignRepl != b.SignRepl || a.SignDExt != b.SignDExt ||
          a.SignLong != b.SignLong || a.Intensity != b.Intensity || a.UseCommaSeparator != b.UseCommaSeparator ||
          a.OriZahl != b.OriZahl || a.SignProz != b.SignProz || a.RelWide != b.RelWide || a.RelStart != b.RelStart ||
          a.SignNo1 != b.SignNo1 || a.SignNo2 != b.SignNo2 || a.SignC != b.SignC || a.BackC != b.BackC)
        return false;
    }
    return true;
  };
  // The mixed pairs show that drawing and text language are kept apart. Going back to 0/0 at the
  // end, and running two rounds, asks for readings made before the other languages came in.
  const std::pair<qint32, qint32> languages[] = {{0, 0}, {7, 7}, {0, 7}, {7, 0}, {0, 0}};
  TLayerSignPartsRun run(*Object, *Structure);
  for (int round = 0; round < 2; ++round)
    for (const auto& [draw, text] : languages)
      for (int r = 0; r < records.size(); ++r) {
        TWBO_GAnteile single, inRun;
        TConsistencyRefs singleKons{}, runKons{};
        Object->LAYERS_CalulateRecordSignParts(records[r], Structure, draw, text, 1, single, singleKons);
        run.RecordSignParts(records[r], draw, text, 1, inRun, runKons);
        EXPECT_TRUE(same(inRun, single)) << values[r] << " languages " << draw << '/' << text;
        EXPECT_EQ(Codes(inRun), Codes(single)) << values[r];
        for (int k = 0; k < 2; ++k) {
          EXPECT_EQ(runKons[size_t(k)].DrawType, singleKons[size_t(k)].DrawType) << values[r];
          EXPECT_EQ(runKons[size_t(k)].LegendText, singleKons[size_t(k)].LegendText) << values[r];
          EXPECT_EQ(runKons[size_t(k)].FillSign.BackColor, singleKons[size_t(k)].FillSign.BackColor) << values[r];
        }
      }
  // The two languages really differ here, so a run that kept one language's reading would fail.
  TWBO_GAnteile first, seventh;
  TConsistencyRefs kons{};
  run.RecordSignParts(records[0], 0, 0, 1, first, kons);
  run.RecordSignParts(records[0], 7, 7, 1, seventh, kons);
  EXPECT_FALSE(same(first, seventh));
}

// A code's default definition is the one of its own dictionary's default standard, also when
// a run reads the codes of two dictionaries with different standards.
TEST_F(LayerTexts, ARunTakesEachDictionarysDefaultDefinition) {
  TGClass_Dictionary* second = Dics.Add(QStringLiteral("SECONDDIC"), QStringLiteral(",;()-+/"), {{"X", "ex", "X"}});
  TGClass_FieldDef* note = Structure->FieldDefs()->FindFieldDef(QStringLiteral("NOTE"));
  note->SetField_Dic(QStringLiteral("SECONDDIC"));
  note->SetField_Opt(1u << 2);
  const qint32 petroLanguage = Petro->GetLanguageID();
  // The two standards must differ, otherwise a run using the first dictionary's default for both
  // would go unnoticed.
  const qint32 secondLanguage = petroLanguage + 3;
  second->Description()->SetDefaultStandard(quint16(secondLanguage));
  TGClass_DictionaryCode* x = CodeOf(second, "X");
  x->SetCodeGroupOptions(1u << 2);
  for (const qint32 language : {petroLanguage, secondLanguage}) {
    TGClass_DictionaryCodeSign* s = x->CodeDefs()->LanguageCodeDefNeeded(language)->Sign();
    s->SetIntensity(5);
    // X gets sign 90 in the standard of PETRODIC and 93 in its own. A part with 90 would mean that
    // the wrong dictionary's default was taken.
    s->SetSign1(quint16(90 + language - petroLanguage));
  }
  TGClass_Record* r = AddRow(Table, {{2, QStringLiteral("2.0")}, {3, U("S,g")}, {6, U("X")}});
  TLayerSignPartsRun run(*Object, *Structure);
  for (int round = 0; round < 2; ++round) {
    TWBO_GAnteile parts;
    TConsistencyRefs kons{};
    run.RecordSignParts(r, 0, 0, 1, parts, kons);
    ASSERT_EQ(Codes(parts), (QStringList{U("S"), U("g"), U("X")})) << round;
    EXPECT_EQ(parts.At(0).SignNo1, Sign("S")->Sign1()) << round;
    EXPECT_EQ(parts.At(2).SignNo1, 93) << round;
  }
}

// A run that reads more codes than a short list holds keeps each code's own drawing values:
// the seven values of its sign, and the same parts as a single call, in both orders of reading.
TEST_F(LayerTexts, ARunOfManyCodesKeepsEachCodesSignValues) {
  constexpr int kCodes = 40;
  for (int i = 0; i < kCodes; ++i) {
    const QString name = QStringLiteral("m%1").arg(i);
    TGClass_DictionaryCode* c = Petro->Codes()->CODE_Add(name, name + QStringLiteral(" long"), name);
    c->SetCodeGroupOptions(1u << 2);
    TGClass_DictionaryCodeSign* s = c->CodeDefs()->DefaultCodeDef()->Sign();
    // All values depend on the index and have different bases, so a value taken from a
    // neighbouring code or from another field of the same code shows up.
    s->SetIntensity(5);
    s->SetSign1(quint16(100 + i));
    s->SetSign2(quint16(200 + i));
    s->SetSignColor(0x010000u * quint32(i) + 1);
    s->SetBackColor(0x000100u * quint32(i) + 2);
    s->SetBarWide(quint8(10 + i));
    // Every fourth code has a range formula that overrides its bar width: code 4 gets "4%-54%",
    // hence width 54 and start 4, while code 5 keeps width 15 and start 0.
    if (i % 4 == 0) s->SetPercentFormula(QStringLiteral("%1%-%2%").arg(i).arg(50 + i));
  }
  Petro->Codes()->PrepareRuntimes();
  // The first twenty pairs read the codes upwards and fill the run; the next twenty go downwards
  // with the codes swapped and ask for each code a second time.
  QList<std::pair<int, int>> pairs;
  for (int i = 0; i < kCodes; i += 2) pairs.append({i, i + 1});
  for (int i = kCodes - 1; i > 0; i -= 2) pairs.append({i, i - 1});
  TLayerSignPartsRun run(*Object, *Structure);
  for (const auto& [a, b] : pairs) {
    // The string needs a name because Layer takes a plain character pointer, which must stay valid
    // during the call.
    const std::string value = QStringLiteral("m%1,m%2").arg(a).arg(b).toStdString();
    TGClass_Record* r = Layer(value.c_str());
    TWBO_GAnteile inRun, single;
    TConsistencyRefs kons{};
    run.RecordSignParts(r, 0, 0, 1, inRun, kons);
    Parts(r, single, kons);
    ASSERT_EQ(Codes(inRun), (QStringList{QStringLiteral("m%1").arg(a), QStringLiteral("m%1").arg(b)})) << value;
    ASSERT_EQ(Codes(single), Codes(inRun)) << value;
    for (int k = 0; k < 2; ++k) {
      const int i = k == 0 ? a : b;
      for (const TWBO_GA* p : {&inRun.At(k), &single.At(k)}) {
        EXPECT_EQ(p->Intensity, 5) << value;
        EXPECT_EQ(p->SignNo1, 100 + i) << value;
        EXPECT_EQ(p->SignNo2, 200 + i) << value;
        EXPECT_EQ(p->SignC, 0x010000u * quint32(i) + 1) << value;
        EXPECT_EQ(p->BackC, 0x000100u * quint32(i) + 2) << value;
        EXPECT_EQ(p->RelWide, i % 4 == 0 ? 50 + i : 10 + i) << value;
        EXPECT_EQ(p->RelStart, i % 4 == 0 ? i : 0) << value;
        EXPECT_EQ(p->SignLong, QStringLiteral("m%1 long").arg(i)) << value;
      }
    }
  }
}

// A run that only composes signs leaves a part's norm text and norm extension empty and
// gives everything else as a full run does: codes, numbers, shares, widths, signs, colours
// and long texts (the legend), also for an intensity whose share comes from the dictionary.
TEST_F(LayerTexts, ASignOnlyRunGivesThePartsWithoutNormTexts) {
  Params({{"$TRNUMB3", "15", "'"}});
  Sign("Z")->SetIntensity(30);
  Sign("G")->SetPercentFormula(QStringLiteral("20%-60%"));
  // The third constructor argument turns on the sign-only mode; it is left out for the full run.
  TLayerSignPartsRun full(*Object, *Structure), signOnly(*Object, *Structure, true);
  for (const char* value : {"S", "g3", "Z", "S,g3(fs,ms),u", "G,u3", "g3,S"}) {
    TGClass_Record* r = Layer(value);
    TWBO_GAnteile all, sign;
    TConsistencyRefs allKons{}, signKons{};
    full.RecordSignParts(r, 0, 0, 1, all, allKons);
    signOnly.RecordSignParts(r, 0, 0, 1, sign, signKons);
    ASSERT_EQ(Codes(sign), Codes(all)) << value;
    // Without this check two empty results would agree and the loop below would compare nothing.
    ASSERT_GT(all.Count(), 0) << value;
    for (int i = 0; i < all.Count(); ++i) {
      const TWBO_GA& a = all.At(i);
      const TWBO_GA& s = sign.At(i);
      // The norm text has to be present in the full run, or its absence in the sign-only run would
      // say nothing about the mode.
      EXPECT_FALSE(a.SignRepl.isEmpty()) << value << " part " << i;
      EXPECT_TRUE(s.SignRepl.isEmpty()) << value << " part " << i;
      EXPECT_TRUE(s.SignDExt.isEmpty()) << value << " part " << i;
      EXPECT_EQ(s.SignLong, a.SignLong) << value << " part " << i;
      EXPECT_FALSE(s.SignLong.isEmpty()) << value << " part " << i;
      EXPECT_EQ(s.Intensity, a.Intensity) << value << " part " << i;
      EXPECT_EQ(s.OriZahl, a.OriZahl) << value << " part " << i;
      EXPECT_EQ(s.SignProz, a.SignProz) << value << " part " << i;
      EXPECT_EQ(s.RelWide, a.RelWide) << value << " part " << i;
      EXPECT_EQ(s.RelStart, a.RelStart) << value << " part " << i;
      EXPECT_EQ(s.SignNo1, a.SignNo1) << value << " part " << i;
      EXPECT_EQ(s.SignC, a.SignC) << value << " part " << i;
      EXPECT_EQ(s.BackC, a.BackC) << value << " part " << i;
      EXPECT_EQ(s.UseCommaSeparator, a.UseCommaSeparator) << value << " part " << i;
    }
  }
  // The extension is there in the full run, so an empty one above is the run's doing.
  TWBO_GAnteile g3;
  TConsistencyRefs kons{};
  full.RecordSignParts(Layer("g3"), 0, 0, 1, g3, kons);
  ASSERT_EQ(g3.Count(), 1);
  EXPECT_EQ(g3.At(0).SignDExt, U("'"));
  EXPECT_EQ(g3.At(0).SignProz, 15);
}
