// The pictures of a loaded object's layers: layer and sub-layer texts from a macro, the
// layer fill pictures with their composed signs, the component pictures, and the symbol-log
// intervals of layers and their components.
#include <gtest/gtest.h>

#include "../objects/ObjectFixture.h"
#include "base/SignPortions.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "graphics/primitives/TG_SignLib.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using namespace objectfixture;
namespace gp = SV_GraphicPics;

namespace {

// Set on the table whose rows hold layers and their components together, told apart by LAYERCNTR.
// SCHICHT is built without it, and each of its rows is a layer.
constexpr quint32 WithComponents = 1u << 8;
const QString Mark = QString(QChar(0x00A7));

QString S(const char* s) { return QString::fromUtf8(s); }

// SetUp builds one object with two layer tables: SCHICHT with plain layers, and SCHKOMP with
// layers and components. Layer() and Part() add rows to them, and the tests pass the table name to
// Graphics to choose which one is read. The PETRO codes supply the signs through the dictionary
// PETRODIC; the NOTE fields name the dictionary NOTES, which a test adds when it needs codes
// there.
class ObjectGraphicsLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    Graphics = TGClass_QuarloObjectGraphics::CreateRoot();
    // The helpers and several tests address these columns by position, starting at 0, so a new
    // field may only go at the end of a list, or the numbers there have to change too.
    Object = MakeObject(QStringLiteral("Q1BORLOG"),
                        {{"GEN", 1, {"LOCID", "ZCOORDB:N"}},
                         {"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO", "NOTE"}},
                         {"SCHKOMP", 2,
                          {"LOCID", "RECID", "LAYERID:N", "LAYERCNTR:N", "DEPTHFROM:N", "DEPTHTO:N", "PETRO", "NOTE"},
                          "", WithComponents}});
    AddRow(Object->TABLES_TableNeeded(QStringLiteral("GEN")), {{0, QStringLiteral("7")}});
    for (const char* table : {"SCHICHT", "SCHKOMP"}) {
      TGClass_FieldDef* petro =
          Object->TABLES_FindDataStructure(QLatin1String(table))->FieldDefs()->FindFieldDef(QStringLiteral("PETRO"));
      petro->SetField_Dic(QStringLiteral("PETRODIC"));
      petro->SetField_Opt(1u << 2);  // sign level 1
    }
    TGClass_FieldDefs* komp = Object->TABLES_FindDataStructure(QStringLiteral("SCHKOMP"))->FieldDefs();
    // NOTE gets a dictionary in both tables but a sign level only in SCHICHT. In SCHKOMP it can
    // thus name the kind of a component or hold symbol codes without adding a sign to the layer.
    komp->FindFieldDef(QStringLiteral("NOTE"))->SetField_Dic(QStringLiteral("NOTES"));
    TGClass_FieldDefs* plain = Object->TABLES_FindDataStructure(QStringLiteral("SCHICHT"))->FieldDefs();
    plain->FindFieldDef(QStringLiteral("NOTE"))->SetField_Dic(QStringLiteral("NOTES"));
    plain->FindFieldDef(QStringLiteral("NOTE"))->SetField_Opt(1u << 3);  // sign level 2
    // The tables take copies of the structures as they are now.
    Plain = Object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
    Parts = Object->TABLES_TableNeeded(QStringLiteral("SCHKOMP"));
    Petro = Dics.Add(QStringLiteral("PETRODIC"), QStringLiteral(",;()-+/"),
                     {{"S", "Sand", "S"}, {"G", "Gravel", "G"}, {"U", "Silt", "U"}, {"T", "Clay", "T"}});
    // The signs are numbered in this order: S is 1, G is 2, U is 3 and T is 4. The expected
    // strings of the picture tests rest on it, as does the lookup in "SGUT" further down.
    int number = 1;
    for (const char* c : {"S", "G", "U", "T"}) {
      TGClass_DictionaryCodeSign* s = CodeOf(Petro, c)->CodeDefs()->DefaultCodeDef()->Sign();
      s->SetIntensity(11);
      s->SetSign1(quint16(number++));
      s->SetBackColor(0x00FF00);
      // The same bit as in the PETRO field's options. It puts the code on sign level 1, the level
      // the picture tests ask for with MergeLevel or SignLevel 1.
      CodeOf(Petro, c)->SetCodeGroupOptions(1u << 2);
    }
    // Read back from a code and not written as a number, so the tests draw with the very standard
    // whose definitions were filled above.
    Standard = quint8(CodeOf(Petro, "S")->CodeDefs()->DefaultCodeDef()->CodeStandard());
  }

  // Columns 2, 3 and 4 are DEPTH, PETRO and NOTE. DEPTH is the bottom of the layer; its top is the
  // bottom of the row before, so layers must be added from top to bottom.
  void Layer(const char* ADepth, const char* ANote, const char* APetro = "S") {
    AddRow(Plain, {{2, S(ADepth)}, {3, S(APetro)}, {4, S(ANote)}});
  }
  // A main layer (counter 0) or a component of layer AID.
  void Part(int AID, int ACounter, const char* AFrom, const char* ATo, const char* ANote, const char* APetro = "") {
    // A main layer has its bottom in DEPTHTO and leaves DEPTHFROM empty, since its top follows
    // from the main layer before: rows with the bottoms 10 and 12 make 0-10 and 10-12. Empty
    // depths of a component are allowed and have rules of their own, shown in the text tests.
    AddRow(Parts, {{2, QString::number(AID)}, {3, QString::number(ACounter)}, {4, S(AFrom)}, {5, S(ATo)},
                   {6, S(APetro)}, {7, S(ANote)}});
  }
  QStringList Texts(const gp::TSVO_LayerTexts& ATexts) {
    QStringList r;
    for (qsizetype i = 0; i < ATexts.Count(); ++i) r << ATexts.At(i)->TheText;
    return r;
  }

  // Declared before Graphics and Object and so destroyed after them: the dictionaries named by the
  // object's fields are still there while the object is released.
  TInMemoryDictionaries Dics;
  TGClass_Dictionary* Petro = nullptr;
  quint8 Standard = 0;  // the standard of the codes' definitions
  TQuarloPtr<TGClass_QuarloObjectGraphics> Graphics;
  TQuarloPtr<TGClass_QuarloObject> Object;
  // Plain and Parts are bare pointers obtained from Object. They must not be used once Object is
  // released or replaced by another one.
  TGClass_Table* Plain = nullptr;
  TGClass_Table* Parts = nullptr;
};

// ---- texts

TEST_F(ObjectGraphicsLayers, OnlyLayersReachingIntoTheRangeGetATextUnlessAuto) {
  Layer("2", "a");
  Layer("4", "b");
  Layer("8", "c");
  gp::TSVO_LayerTexts texts;
  Graphics->LAYERS_CalculateMacro(*Object, nullptr, QStringLiteral("SCHICHT"), 0, QString(), 2, 5, false, 0,
                                  QStringLiteral("$NOTE$"), 1.0, texts, nullptr);
  EXPECT_EQ(Texts(texts), (QStringList{"b", "c"})) << "the layer 0-2 only touches 2-5";
  ASSERT_EQ(texts.Count(), 2);
  EXPECT_DOUBLE_EQ(texts.At(0)->LG, 4);
  // The entry leads back to the row it was made from. The second text belongs to the third row,
  // index 2, because the first layer was left out: positions in the list of texts are not row
  // numbers.
  EXPECT_EQ(texts.At(1)->LayerRecord, Plain->GetRecord(2));
  gp::TSVO_LayerTexts all;
  // The range 2 to 5 is passed again, but with the auto flag set it has no effect and the layer
  // 0-2 gets its text as well.
  Graphics->LAYERS_CalculateMacro(*Object, nullptr, QStringLiteral("SCHICHT"), 0, QString(), 2, 5, true, 0,
                                  QStringLiteral("$NOTE$"), 1.0, all, nullptr);
  EXPECT_EQ(Texts(all), (QStringList{"a", "b", "c"}));
}

TEST_F(ObjectGraphicsLayers, AVariableMacroReadsTheDepthsOfItsLayer) {
  Layer("2", "a");
  Layer("5", "b");
  // The layer's thickness (2) and top (15) as the variable step sees them.
  Object->VariableStepHook = [](TGClass_QuarloObject::TTranslateVariableRequest& R, QString& AOutput) {
    AOutput = R.ValueList ? R.ValueList->GetValue(2) + u'/' + R.ValueList->GetValue(15) : QStringLiteral("none");
    return true;
  };
  gp::TSVO_LayerTexts texts;
  Graphics->LAYERS_CalculateMacro(*Object, nullptr, QStringLiteral("SCHICHT"), 0, QString(), 0, 0, true, 0,
                                  QStringLiteral("$NOTE$:$%THICK$"), 1.0, texts, nullptr);
  const QStringList got = Texts(texts);
  ASSERT_EQ(got.size(), 2);
  // The first layer, 0-2, has the thickness 2 and the top 0; the second, 2-5, has the thickness 3
  // and the top 2.
  const double expected[][2] = {{2, 0}, {3, 2}};
  for (int i = 0; i < 2; ++i) {
    // Drops the note and the colon and splits the rest at the slash. The values are then compared
    // as numbers, so the test does not depend on how many decimals the depths are written with.
    const QStringList values = got[i].section(u':', 1).split(u'/');
    ASSERT_EQ(values.size(), 2) << got[i].toStdString();
    EXPECT_DOUBLE_EQ(values[0].toDouble(), expected[i][0]) << got[i].toStdString();
    EXPECT_DOUBLE_EQ(values[1].toDouble(), expected[i][1]) << got[i].toStdString();
  }
}

TEST_F(ObjectGraphicsLayers, ComponentPartsAreJoinedIntoTheTextOrBecomeSubLayerTexts) {
  Part(1, 0, "", "10", "L");
  Part(1, 1, "2", "4", "a");
  Part(1, 2, "", "", "");  // yields nothing
  Part(1, 3, "10", "", "b");
  Part(2, 0, "", "12", "M");
  Part(2, 1, "", "", "x");
  // The comma stands inside the marks, so it is repeated for each component, also for the one
  // without a note. That gives "L" + "a," + "," + "b,".
  const QString macro = QStringLiteral("$NOTE$") + Mark + QStringLiteral("$NOTE$,") + Mark;
  gp::TSVO_LayerTexts joined;
  Graphics->LAYERS_CalculateMacro(*Object, nullptr, QStringLiteral("SCHKOMP"), 0, QString(), 0, 0, true, 0, macro, 1.0,
                                  joined, nullptr);
  EXPECT_EQ(Texts(joined), (QStringList{"La,,b,", "Mx,"}));

  gp::TSVO_LayerTexts texts;
  gp::TSVO_SubLayerTexts subs;
  const QString own = QStringLiteral("$NOTE$") + Mark + QStringLiteral("$NOTE$") + Mark;
  // Without the comma, the part of the empty component has nothing in it and makes no entry. Layer
  // 1 thus supplies two texts and layer 2 one.
  Graphics->LAYERS_CalculateMacro(*Object, nullptr, QStringLiteral("SCHKOMP"), 0, QString(), 0, 0, true, 0, own, 1.0,
                                  texts, &subs);
  EXPECT_EQ(Texts(texts), (QStringList{"L", "M"}));
  ASSERT_EQ(subs.Count(), 3) << "one per component with a text";
  struct Expected {
    const char* text;
    double hg, lg, at, sortAt;
  };
  // Ordered by the sort depth: a at 2, b at 9.999 (its only depth is the layer bottom), x
  // at the top of layer 2.
  const Expected expected[] = {{"a", 2, 4, 3, 2}, {"b", 10, 10, 9.999, 9.999}, {"x", 10, 12, 10, 10}};
  // Component a has both depths and stands at their middle, 3. b has only the depth 10, the bottom
  // of its layer, and is moved up by 0.001. x has no depths, so it takes the whole of layer 2,
  // 10-12, and stands at its top and not at the middle 11. Here the sort depth of b follows the
  // shift.
  for (int i = 0; i < 3; ++i) {
    const gp::TSVO_SubLayerText* s = subs.At(i);
    EXPECT_EQ(s->TheText, QLatin1String(expected[i].text)) << i;
    EXPECT_DOUBLE_EQ(s->HG, expected[i].hg) << i;
    EXPECT_DOUBLE_EQ(s->LG, expected[i].lg) << i;
    EXPECT_DOUBLE_EQ(s->BeiTiefe, expected[i].at) << i;
    EXPECT_DOUBLE_EQ(s->SortTiefe, expected[i].sortAt) << i;
  }
}

TEST_F(ObjectGraphicsLayers, AnUnclosedMarkStaysAndAnEmptyPartIsRemoved) {
  Layer("2", "a");
  struct Case {
    QString macro, text;
  };
  // Two marks in a row enclose an empty part and vanish, a single mark without a partner is kept
  // as ordinary text, and in a table without components the marked part is worked out on the layer
  // itself, so "<$NOTE$>" becomes "<a>".
  for (const Case& c : {Case{QStringLiteral("$NOTE$") + Mark + Mark + QStringLiteral("!"), QStringLiteral("a!")},
                        Case{QStringLiteral("$NOTE$") + Mark + QStringLiteral("$NOTE$"),
                             QStringLiteral("a") + Mark + QStringLiteral("a")},
                        Case{Mark + QStringLiteral("<$NOTE$>") + Mark, QStringLiteral("<a>")}}) {
    gp::TSVO_LayerTexts texts;
    Graphics->LAYERS_CalculateMacro(*Object, nullptr, QStringLiteral("SCHICHT"), 0, QString(), 0, 0, true, 0, c.macro,
                                    1.0, texts, nullptr);
    EXPECT_EQ(Texts(texts), QStringList{c.text}) << c.macro.toStdString();
  }
  // Works out a macro for one given record, without a list of texts or a range of depths.
  EXPECT_EQ(Graphics->LAYERS_CalculateRecordMacro(*Object, FieldUnitSystemUnit, QString(), Plain, Plain->GetRecord(0),
                                                  QStringLiteral("[$NOTE$]"), 0, 0),
            QStringLiteral("[a]"));
}

// ---- the composed layer sign

TWBO_GA* AddPart(TWBO_GAnteile& AParts, qint32 AIntensity, quint8 AOrder, qint32 ASign, quint8 AProz = 0) {
  // Intensity, order number, sign and percent are what the tests vary; the remaining values are
  // the same for each part. A difference between two results therefore comes from these four. The
  // percent is 0 unless it is given.
  AParts.Anteile.emplace_back(QString::number(ASign), QString(), QString(), QString(), AIntensity, false, AOrder, AProz,
                              100, 0, ASign, 0, 0, 0xFFFFFF);
  return &AParts.Anteile.back();
}

QString Placements(const TLayerSign& ASign) {
  QStringList r;
  for (int i = 0; i < ASign.MainSignsC; ++i)
    r << QStringLiteral("%1@%2").arg(ASign.MainSigns[size_t(i)].Index).arg(ASign.MainSigns[size_t(i)].Quantity);
  return r.join(u' ');
}

TEST(LayerSignComposition, MainSignsArePlacedByTheirCountAndOrder) {
  // Parts are listed in the order they are added, and the first gets sign 1, the second sign 2 and
  // so on. A swapped pair in the placements thus shows directly that the composition changed the
  // order.
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> parts;  // intensity, order number
    TLayerSignType type;
    const char* placements;
  };
  // The number after @ depends on how many main signs there are: 1 for a single one, 3 and 3 for
  // two, or 2 and 4 if the second has an order number below 10. Three give 3, 4, 4 and four give 4
  // each. With dlogst_auto the last two of three change places, so sign 3 comes before sign 2.
  // Intensity 12 as the first part shuts out the main sign after it.
  const Case cases[] = {
      {"one", {{11, 20}}, dlogst_auto, "1@1"},
      {"second order below 10", {{11, 20}, {13, 5}}, dlogst_auto, "1@2 2@4"},
      {"second order from 10 on", {{11, 20}, {13, 10}}, dlogst_auto, "1@3 2@3"},
      {"three, auto exchanges the last two", {{11, 20}, {13, 15}, {14, 12}}, dlogst_auto, "1@3 3@4 2@4"},
      {"three, main columns keep them", {{11, 20}, {13, 15}, {14, 12}}, dlogst_maincols, "1@3 2@4 3@4"},
      {"a fifth is ignored", {{11, 20}, {13, 19}, {13, 18}, {13, 17}, {13, 16}}, dlogst_maincols, "1@4 2@4 3@4 4@4"},
      {"order 13 first stands alone", {{13, 13}, {13, 12}}, dlogst_auto, "1@5 2@1"},
      {"full cover ends the main signs", {{12, 20}, {13, 15}}, dlogst_auto, "1@1"},
      {"a secondary part is no main sign", {{5, 20}}, dlogst_auto, ""},
  };
  for (const Case& c : cases) {
    TWBO_GAnteile parts;
    int sign = 1;
    for (const auto& [intensity, order] : c.parts) AddPart(parts, intensity, quint8(order), sign++);
    TLayerSign result;
    // The empty function in the third place means that no sign is treated as a hatching in these
    // cases.
    TGClass_QuarloObjectGraphics::SIGN_ComposeFromParts(parts, c.type, {}, result);
    EXPECT_EQ(Placements(result), QLatin1String(c.placements)) << c.name;
    EXPECT_LE(result.MainLegendSignsC, 4) << c.name;
  }
}

TEST(LayerSignComposition, SubSignsStopAtSixAndWholeHatchingsAreAdded) {
  TWBO_GAnteile parts;
  AddPart(parts, 11, 20, 1);
  // Seven parts with the signs 10 to 16 at 20 percent each, one more than there are places, so
  // sign 16 has to drop out.
  for (int i = 0; i < 7; ++i) AddPart(parts, 5, 3, 10 + i, 20);
  AddPart(parts, 10, 2, 99);       // a whole hatching
  AddPart(parts, 5, 2, 98, 30);    // a partial hatching adds nothing
  AddPart(parts, 5, 2, 50, 100);   // a whole secondary part below the base
  TLayerSign sign;
  // The function tells the composition which signs are hatchings; here these are 98 and 99. Only
  // 99 becomes an added sign, because 98 covers just 30 percent.
  TGClass_QuarloObjectGraphics::SIGN_ComposeFromParts(
      parts, dlogst_auto, [](qint32 n) { return n >= 98; }, sign);
  EXPECT_EQ(Placements(sign), QStringLiteral("1@1"));
  EXPECT_EQ(sign.SubSignsC, 6) << "the seventh sub-sign is ignored";
  EXPECT_EQ(sign.SubSignsC, sign.SubLegendSignsC);
  EXPECT_EQ(sign.SubSigns[0].Index, 10);
  EXPECT_EQ(sign.SubSigns[0].Quantity, 20);
  ASSERT_EQ(sign.AddSignsC, 1);
  EXPECT_EQ(sign.AddSigns[0], 99);
  // Without the base the whole secondary part is no sub-sign; with full cover none is.
  TWBO_GAnteile alone;
  // With no main part present, the secondary part at 100 percent moves up and becomes the main
  // sign. In the cases above, a secondary part alone gave no main sign, but there its percent was
  // 0.
  AddPart(alone, 5, 2, 50, 100);
  AddPart(alone, 5, 2, 51, 40);
  // The result of the first composition is passed in again. Its six sub-signs must not survive, so
  // the counts of 1 here and 0 below also check that a composition starts by clearing the result.
  TGClass_QuarloObjectGraphics::SIGN_ComposeFromParts(alone, dlogst_auto, {}, sign);
  EXPECT_EQ(Placements(sign), QStringLiteral("50@1")) << "the whole part is the base";
  EXPECT_EQ(sign.SubSignsC, 1);
  TWBO_GAnteile covered;
  AddPart(covered, 12, 20, 1);
  AddPart(covered, 5, 2, 51, 40);
  TGClass_QuarloObjectGraphics::SIGN_ComposeFromParts(covered, dlogst_auto, {}, sign);
  EXPECT_EQ(sign.SubSignsC, 0);
}

// ---- layer pictures

TEST_F(ObjectGraphicsLayers, LayerPicturesAreCutToTheRangeUnlessAutoRange) {
  Layer("10", "a", "S");
  // The single layer is 0-10 and the range 4 to 6 lies inside it, so both its top and its bottom
  // are cut in the first run and neither in the second.
  for (bool autoRange : {false, true}) {
    gp::TSVO_LayerPics pics;
    pics.ATRCDrv = Standard;
    pics.MergeLevel = 1;
    pics.AutoRange = autoRange;
    pics.Von = 4;
    pics.Bis = 6;
    ASSERT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(*Object, QStringLiteral("SCHICHT"), pics));
    ASSERT_EQ(pics.Count(), 1);
    EXPECT_DOUBLE_EQ(pics.At(0)->HG, autoRange ? 0 : 4);
    EXPECT_DOUBLE_EQ(pics.At(0)->LG, autoRange ? 10 : 6);
    EXPECT_EQ(Placements(pics.At(0)->FillSign), QStringLiteral("1@1"));
    EXPECT_EQ(pics.At(0)->FillSign.MainSigns[0].BackColor, 0x00FF00u);
  }
  gp::TSVO_LayerPics outside;
  outside.MergeLevel = 1;
  outside.AutoRange = false;
  outside.Von = 20;
  outside.Bis = 30;
  EXPECT_FALSE(Graphics->LAYERS_CalculateMergedTablePictures(*Object, QStringLiteral("SCHICHT"), outside));
  // An unknown table name is an ordinary case that ends in false, the same answer as for a range
  // without layers.
  gp::TSVO_LayerPics none;
  EXPECT_FALSE(Graphics->LAYERS_CalculateMergedTablePictures(*Object, QStringLiteral("NOSUCH"), none));
}

TEST_F(ObjectGraphicsLayers, MergingTakesTheBackColourOfTheBackColourLevel) {
  // Level 2 is the colour field: its code gives blue; a layer without colour gives white.
  TGClass_Dictionary* colours = Dics.Add(QStringLiteral("NOTES"), QStringLiteral(","), {{"blue", "blue", "blue"}});
  TGClass_DictionaryCodeSign* blue = CodeOf(colours, "blue")->CodeDefs()->DefaultCodeDef()->Sign();
  blue->SetIntensity(11);
  blue->SetBackColor(0xFF0000);
  // The same bit as on the NOTE field of SCHICHT, so this code counts for level 2. The PETRO codes
  // are on level 1 only.
  CodeOf(colours, "blue")->SetCodeGroupOptions(1u << 3);
  Layer("2", "blue", "S");
  Layer("4", "", "G");
  gp::TSVO_LayerPics pics;
  pics.ATRCDrv = Standard;
  pics.DoMerge = true;
  pics.SignLevel = 1;
  pics.BackColorLevel = 2;
  ASSERT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(*Object, QStringLiteral("SCHICHT"), pics));
  ASSERT_EQ(pics.Count(), 2);
  EXPECT_EQ(Placements(pics.At(0)->FillSign), QStringLiteral("1@1")) << "the signs come from level 1";
  EXPECT_EQ(pics.At(0)->FillSign.MainSigns[0].BackColor, 0xFF0000u);
  // The gravel code has the colour 0x00FF00 on level 1, but that is no substitute: when the back
  // colour level yields nothing, the band is white and still shows sign 2.
  EXPECT_EQ(pics.At(1)->FillSign.MainSigns[0].BackColor, clWhiteSign);
}

// Layers with the same codes share one composed sign in a run; what else the sign parts read
// (the grain sizes of a percent formula) keeps them apart, and a changed dictionary reaches
// the next run.
TEST_F(ObjectGraphicsLayers, LayersAlikeInTheirCodesKeepTheirOwnGrainSizesAndLaterDictionaryChanges) {
  // A separate object, because the fixture's SCHICHT has no grain size columns. It names the same
  // dictionary PETRODIC, so changes made through Petro reach it too.
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("Q1BORLOG"),
                 {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO", "GRBMIN:N", "GRBMAX:N", "NOTE"}}});
  TGClass_FieldDef* petro =
      object->TABLES_FindDataStructure(QStringLiteral("SCHICHT"))->FieldDefs()->FindFieldDef(QStringLiteral("PETRO"));
  petro->SetField_Dic(QStringLiteral("PETRODIC"));
  petro->SetField_Opt(1u << 2);
  TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  struct Row {
    const char *depth, *petro, *grbMin, *grbMax;
  };
  // Rows 1, 2 and 5 agree in code and grain sizes and may share a sign. Row 3 differs in GRBMAX
  // alone and row 4 in its code. The note differs in each row, but it is no sign field here and
  // must not matter.
  for (const Row& r : {Row{"1", "S", "20", "60"}, Row{"2", "S", "20", "60"}, Row{"3", "S", "20", "80"},
                       Row{"4", "G", "20", "60"}, Row{"5", "S", "20", "60"}})
    AddRow(table, {{2, S(r.depth)}, {3, S(r.petro)}, {4, S(r.grbMin)}, {5, S(r.grbMax)}, {6, S(r.depth)}});
  CodeOf(Petro, "S")->CodeDefs()->DefaultCodeDef()->Sign()->SetPercentFormula(QStringLiteral("BBAY_GROBBODEN"));
  // Each call starts with new pictures, so whatever the second run shows has been composed again
  // or taken from something kept between runs, which is what the second comparison would uncover.
  const auto run = [&] {
    gp::TSVO_LayerPics pics;
    pics.ATRCDrv = Standard;
    pics.MergeLevel = 1;
    EXPECT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(*object, QStringLiteral("SCHICHT"), pics));
    QStringList r;
    for (qsizetype i = 0; i < pics.Count(); ++i) {
      const TLayerSign& sign = pics.At(i)->FillSign;
      r << (sign.MainSignsC == 0 ? QStringLiteral("-")
                                 : QStringLiteral("%1:%2:%3")
                                       .arg(sign.MainSigns[0].Index)
                                       .arg(sign.MainSigns[0].Percent)
                                       .arg(sign.MainSigns[0].BackColor, 0, 16));
    }
    return r;
  };
  // The percent of the S layers is the middle of the two grain sizes: (20 + 60) / 2 = 40 and (20 +
  // 80) / 2 = 50. The formula is set on the code S only, so gravel stays at 100.
  EXPECT_EQ(run(), (QStringList{"1:40:ff00", "1:40:ff00", "1:50:ff00", "2:100:ff00", "1:40:ff00"}));
  // Changes only the colour of S, between two runs on unchanged rows. A composed sign kept beyond
  // its run would still show ff00.
  CodeOf(Petro, "S")->CodeDefs()->DefaultCodeDef()->Sign()->SetBackColor(0x0000FF);
  EXPECT_EQ(run(), (QStringList{"1:40:ff", "1:40:ff", "1:50:ff", "2:100:ff00", "1:40:ff"}));
}

// With a single sign-relevant field, two layers share a composed sign exactly when that field's
// value is the same: each value keeps its own sign, however many values a run has made before.
TEST_F(ObjectGraphicsLayers, WithOneSignFieldEachValueKeepsItsOwnComposedSign) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("Q1BORLOG"), {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO", "NOTE"}}});
  TGClass_FieldDef* petro =
      object->TABLES_FindDataStructure(QStringLiteral("SCHICHT"))->FieldDefs()->FindFieldDef(QStringLiteral("PETRO"));
  petro->SetField_Dic(QStringLiteral("PETRODIC"));
  petro->SetField_Opt(1u << 2);
  TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  // Pairs such as "S,G" and "G,S" hold the same codes in a different order and must stay apart,
  // since the order decides which sign comes first. The empty value is a case of its own and gives
  // no sign.
  const QStringList distinct = {"S", "G", "U", "T", "S,G", "G,S", "S,U", "U,T", "T,S", "G,U", "U,G", "", "T,G"};
  QStringList values = distinct;
  // Adds the same values again in reverse order. Each value thus comes back after a different
  // number of others: "T,G" at once, "S" only after the rest, which makes 26 layers.
  for (qsizetype i = distinct.size() - 1; i >= 0; --i) values << distinct[i];
  QStringList expected;
  for (qsizetype i = 0; i < values.size(); ++i) {
    // The note is the same in each row, so the PETRO value is the only thing besides the depth
    // that tells two layers apart.
    AddRow(table, {{2, QString::number(i + 1)}, {3, values[i]}, {4, QStringLiteral("same note")}});
    QStringList signs;
    // The expected sign is the position of the code in "SGUT" plus 1, matching the numbers given
    // in SetUp: "T,S" becomes "4+1". Empty pieces are skipped, so the empty value ends as "-".
    for (const QString& code : values[i].split(u',', Qt::SkipEmptyParts))
      signs << QString::number(QStringLiteral("SGUT").indexOf(code) + 1);
    expected << (signs.isEmpty() ? QStringLiteral("-") : signs.join(u'+'));
  }
  gp::TSVO_LayerPics pics;
  pics.ATRCDrv = Standard;
  pics.MergeLevel = 1;
  ASSERT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(*object, QStringLiteral("SCHICHT"), pics));
  QStringList got;
  for (qsizetype i = 0; i < pics.Count(); ++i) {
    const TLayerSign& sign = pics.At(i)->FillSign;
    QStringList signs;
    for (int k = 0; k < sign.MainSignsC; ++k) signs << QString::number(sign.MainSigns[size_t(k)].Index);
    got << (signs.isEmpty() ? QStringLiteral("-") : signs.join(u'+'));
  }
  EXPECT_EQ(got, expected);
}

// Hatchings (signs of type 5A or 5B in the sign table of the drawing standard) are drawn over
// the band as added signs: in every layer of a run, also the layers whose composition the run
// made before, and the same as a single layer's composition. The text standard (0, the default
// definitions) names another table, where the sign is none.
TEST_F(ObjectGraphicsLayers, HatchingsOfTheDrawingStandardsTableAreAddedInEveryLayer) {
  // Sets up the sign registry and the translation types, and takes them down in reverse order. As
  // a destructor this also runs when a failed ASSERT leaves the test early, so the global
  // instances do not reach the next test.
  struct TSignTables {
    TSignTables() {
      InitSignRegistry();
      CreateTranslationTypesInstance();
    }
    ~TSignTables() {
      FreeTranslationTypesInstance();
      FreeSignRegistry();
    }
  } tables;
  // The library of the table the drawing standard names.
  const QString table = TranslationTypesInstance()->GetSignTable(Standard);
  ASSERT_FALSE(table.isEmpty());
  // If both standards named the same table, the hatching would be found whichever of them was used
  // for the lookup, and the test could not tell them apart.
  ASSERT_NE(TranslationTypesInstance()->GetSignTable(0), table);
  auto lib = TGClass_SignLib::CreateRoot();
  int line = 0;
  lib->CreateFromASCII({QStringLiteral("[Band#1] [TYP1A] [FFFFFF] [100,100] [0]"), QStringLiteral("FullCircle=0,0,8"),
                        QStringLiteral("[Ring#2] [TYP5A]"), QStringLiteral("FullCircle=0,0,5")},
                       QString(), 0, line);
  // The registry takes over the library, so lib must not be used after this line. From here on the
  // table knows sign 1 as an ordinary sign and sign 2 as a hatching.
  SignRegistry()->RefreshSignLib(table, std::move(lib));
  ASSERT_EQ(SignRegistry()->GetSignTypeByNumber(table, 2), SgnAddA);
  // With intensity 10 instead of 11, G no longer competes for a place among the main signs. S is
  // then the single main sign in each layer, even where G is written first.
  CodeOf(Petro, "G")->CodeDefs()->DefaultCodeDef()->Sign()->SetIntensity(10);  // a whole part: sign 2
  // "S,G" and "G,S" each occur twice, the second time after the run has already composed them; a
  // hatching added only on the first composition would be lost there. The layers share the bottom
  // 1.0, so those after the first have no thickness, yet each one gets a picture.
  for (const char* petro : {"S,G", "G,S", "S,G", "S", "G,S"}) Layer("1.0", "", petro);
  gp::TSVO_LayerPics pics;
  pics.ATRCDrv = Standard;
  pics.TextTrc = 0;
  pics.MergeLevel = 1;
  ASSERT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(*Object, QStringLiteral("SCHICHT"), pics));
  ASSERT_EQ(pics.Count(), 5);
  const TGClass_TableStructure* structure = Object->TableStructureOf(Plain);
  for (qsizetype i = 0; i < pics.Count(); ++i) {
    const TLayerSign& sign = pics.At(i)->FillSign;
    // The layer at index 3 is the plain "S", the only one without G. It must not take over the
    // hatching of the layer before it.
    const bool withG = i != 3;
    ASSERT_EQ(sign.MainSignsC, 1) << i;
    EXPECT_EQ(sign.MainSigns[0].Index, 1) << i;
    ASSERT_EQ(sign.AddSignsC, withG ? 1 : 0) << i;
    if (withG) { EXPECT_EQ(sign.AddSigns[0], 2) << i; }
    TLayerSign single;
    TConsistencyRefs kons{};
    // Composes one row directly, without a run, with the same standards and level. The run and
    // this path have to agree on the number of main and added signs.
    TGClass_QuarloObjectGraphics::LAYERS_ComposeLayerSign(*Object, Plain->GetRecord(int(i)), structure, Standard,
                                                          pics.TextTrc, 1, pics.BSDrawTrc, single, kons);
    EXPECT_EQ(single.AddSignsC, sign.AddSignsC) << i;
    EXPECT_EQ(single.MainSignsC, sign.MainSignsC) << i;
  }
}

TEST_F(ObjectGraphicsLayers, PlottedComponentsOfFirstGenerationDescriptionsOnly) {
  TQuarloPtr<TGClass_QuarloObject> other = MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SCHKOMP", 2, {"LOCID", "RECID", "LAYERID:N", "LAYERCNTR:N", "DEPTHFROM:N", "DEPTHTO:N"}, "", WithComponents}});
  AddRow(other->TABLES_TableNeeded(QStringLiteral("SCHKOMP")), {{2, QStringLiteral("1")}, {5, QStringLiteral("3")}});
  gp::TSVO_ComponentPics pics;
  pics.AutoRange = true;
  // The table does have a row, so it is the object type BOHRUNG that leads to false.
  EXPECT_FALSE(Graphics->LAYERS_ComponentsQ1(*other, QStringLiteral("SCHKOMP"), pics));
  EXPECT_EQ(pics.Count(), 0);
  // A first-generation log without the plot field has nothing to plot.
  Part(1, 0, "", "10", "L", "S");
  Part(1, 1, "2", "4", "a", "G");
  EXPECT_FALSE(Graphics->LAYERS_ComponentsQ1(*Object, QStringLiteral("SCHKOMP"), pics));
}

TEST_F(ObjectGraphicsLayers, ComponentsByTheGraphicTypeOfTheirKind) {
  TGClass_Dictionary* kinds = Dics.Add(QStringLiteral("NOTES"), QStringLiteral(","),
                                       {{"sym", "Shells", "sym"}, {"none", "No symbol", "none"}, {"lay", "Lens", "lay"}});
  // The graphic type of the code decides what a component becomes: 1 draws a symbol, 2 a piece of
  // layer. "none" gets type 1 but no symbol number, which leaves it at 0.
  kinds->Codes()->SEARCH_SearchCode(QStringLiteral("sym"), false)->CodeDefs()->DefaultCodeDef()->Graphic()->SetGraphicType(1);
  kinds->Codes()->SEARCH_SearchCode(QStringLiteral("sym"), false)->CodeDefs()->DefaultCodeDef()->Graphic()->SetSymbolNumber(7);
  kinds->Codes()->SEARCH_SearchCode(QStringLiteral("none"), false)->CodeDefs()->DefaultCodeDef()->Graphic()->SetGraphicType(1);
  kinds->Codes()->SEARCH_SearchCode(QStringLiteral("lay"), false)->CodeDefs()->DefaultCodeDef()->Graphic()->SetGraphicType(2);
  Part(1, 0, "", "10", "", "S");
  Part(1, 1, "2", "4", "sym");
  Part(1, 2, "5", "6", "none");      // symbol number 0: not added
  Part(1, 3, "6", "8", "lay", "G");  // a layer component with a sign
  Part(1, 4, "8", "9", "lay");       // no sign: not added
  gp::TSVO_ComponentPics pics;
  pics.AutoRange = false;
  pics.Von = 0;
  pics.Bis = 10;
  pics.MergeLevel = 1;
  pics.ATRCDrv = Standard;
  // The kind is read from the field named here, NOTE. Only two of the four components can be
  // drawn; the main layer itself, counter 0, is not one of them.
  ASSERT_TRUE(Graphics->LAYERS_ComponentsRAVO_Z1(*Object, QStringLiteral("SCHKOMP"), QStringLiteral("NOTE"), pics));
  ASSERT_EQ(pics.Count(), 2);
  EXPECT_EQ(pics.At(0)->DrawType, gp::svocdt_symbol);
  // The symbol stands at the middle of its component: (2 + 4) / 2 = 3.
  EXPECT_DOUBLE_EQ(pics.At(0)->Mitte, 3);
  EXPECT_EQ(pics.At(0)->SymbolNr, 7);
  EXPECT_EQ(pics.At(0)->LegendText, QStringLiteral("Shells"));
  EXPECT_EQ(pics.At(1)->DrawType, gp::svocdt_layer);
  EXPECT_EQ(Placements(pics.At(1)->FillSign), QStringLiteral("2@1"));
  // A field name that the table does not have ends in false, although the rows are the same as
  // before.
  EXPECT_FALSE(Graphics->LAYERS_ComponentsRAVO_Z1(*Object, QStringLiteral("SCHKOMP"), QStringLiteral("PETROX"), pics));
}

// ---- symbol logs

class SymbolLogs : public ObjectGraphicsLayers {
 protected:
  void SetUp() override {
    // Has to come first: it creates Object and the tables whose NOTE fields name the dictionary
    // filled below.
    ObjectGraphicsLayers::SetUp();
    // The note field holds the codes of the fossil group (17 = 2 + 15) and one of group 16.
    Fossils = Dics.Add(QStringLiteral("NOTES"), QStringLiteral(","),
                       {{"a", "Ammonite", "a"}, {"b", "Belemnite", "b"}, {"c", "Coral", "c"}, {"x", "Other", "x"}});
    int symbol = 1;
    for (const char* c : {"a", "b", "c", "x"}) {
      TGClass_DictionaryCode* code = CodeOf(Fossils, c);
      code->SetSymbolLogGroup(c[0] == 'x' ? 1 : 2);
      code->CodeDefs()->DefaultCodeDef()->Graphic()->SetGraphicType(1);
      // Numbers the symbols in the order of the codes, so a is 1, b is 2, c is 3 and x is 4. With
      // one digit each, they can be read side by side in the result of Intervals().
      code->CodeDefs()->DefaultCodeDef()->Graphic()->SetSymbolNumber(quint16(symbol++));
    }
  }
  QString Intervals(const gp::TQOG_SymbolLogPictures& APics) {
    QStringList r;
    for (qsizetype i = 0; i < APics.Count(); ++i) {
      const gp::TQOG_SymbolLogPicture* p = APics.At(i);
      r << QStringLiteral("%1-%2:%3%4")
               .arg(p->PictureTop)
               .arg(p->PictureBottom)
               .arg(p->ConsistencyRefs[0].SymbolNr)
               .arg(p->ConsistencyRefs[1].SymbolNr);
    }
    return r.join(u' ');
  }
  TGClass_Dictionary* Fossils = nullptr;
};

TEST_F(SymbolLogs, TheFirstTwoSymbolsOfTheGroup) {
  // x comes first in the row but is passed over, so a and b take the two places and c is left out:
  // "12".
  Part(1, 0, "", "10", "x,a,b,c");
  gp::TQOG_SymbolLogPictures pics;
  ASSERT_TRUE(Graphics->LAYERS_CalcSymbolLogPictures(*Object, QStringLiteral("SCHKOMP"), 17, false, pics, Standard));
  EXPECT_EQ(Intervals(pics), QStringLiteral("0-10:12")) << "x belongs to another group";
  EXPECT_EQ(pics.At(0)->ConsistencyRefs[0].LegendText, QStringLiteral("Ammonite"));
  gp::TQOG_SymbolLogPictures other;
  // No code belongs to group 18, so there is no picture and the call returns false.
  EXPECT_FALSE(Graphics->LAYERS_CalcSymbolLogPictures(*Object, QStringLiteral("SCHKOMP"), 18, false, other, Standard));
}

TEST_F(SymbolLogs, ComponentsTakeTheirStretchAndTheLayerFillsTheGaps) {
  struct Case {
    const char* layer;
    const char* expected;
  };
  for (const Case& c : {Case{"a", "0-2:10 2-3:20 3-6:10 6-7:30 7-10:10"}, Case{"", "2-3:20 6-7:30"}}) {
    // Removes the rows of the case before but keeps the table, so Parts stays valid for the calls
    // that follow.
    Parts->ClearRecords();
    Part(1, 0, "", "10", c.layer);
    Part(1, 1, "2", "3", "b");
    Part(1, 2, "6", "7", "c");
    Part(1, 3, "7", "8", "");  // no symbols: the layer's own fill this stretch
    gp::TQOG_SymbolLogPictures pics;
    ASSERT_TRUE(Graphics->LAYERS_CalcSymbolLogPictures(*Object, QStringLiteral("SCHKOMP"), 17, true, pics, Standard));
    // The component 7-8 has no symbol and does not split the stretch: the layer fills 7-10 in one
    // piece, not 7-8 and 8-10. Without layer symbols only the two components with codes remain.
    EXPECT_EQ(Intervals(pics), QLatin1String(c.expected)) << c.layer;
  }
}

}  // namespace
