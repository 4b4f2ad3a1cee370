// The pictures of a loaded object's well, samples and depth series: the strings' diameters
// and spacings, backfill split at the borehole sections, depth labels, hidden piezometers,
// sample intervals and their labels, and the series built from samples, general data and
// layer codes.
#include <gtest/gtest.h>

#include <cmath>

#include "../objects/ObjectFixture.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "graphics/primitives/TG_WellTexts.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using namespace objectfixture;
namespace gp = SV_GraphicPics;

namespace {

// Lets the helpers take plain literals; "" becomes an empty string, which is how the tests leave a
// field without a value.
QString S(const char* s) { return QString::fromUtf8(s); }

// Holds one object with empty well tables and a label setup. The tests add rows through Section,
// Fill and Casing, then run Calc, which works on the rows present at that moment; rows can
// therefore be changed between two calculations.
class ObjectGraphicsWell : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    Graphics = TGClass_QuarloObjectGraphics::CreateRoot();
    // The number after a table name is its type, by which the helpers and FindTableByType look it
    // up. Rows are filled by zero-based position in these field lists, so inserting a field means
    // renumbering the AddRow calls below.
    Object = MakeObject(QStringLiteral("WELLV"),
                        {{"GEN", 1, {"LOCID", "ZCOORDB:N"}},
                         {"B27", 27, {"LOCID", "RECID", "INTV:N", "BLBEG:N", "BLEND:N", "BLWIDE:N", "BLCODE"}},
                         {"F28", 28, {"LOCID", "RECID", "INTV:N", "VFBEG:N", "VFEND:N", "VFWIDE:N", "VFCODE"}},
                         {"E29", 29,
                          {"LOCID", "RECID", "INTV:N", "TOURID:N", "ELBEG:N", "ELEND:N", "ELWIDE:N", "ELTHICKN:N",
                           "ELCODE", "INVID"}},
                         {"S30", 30, {"LOCID", "RECID", "INTV:N", "ELBEG:N", "ELEND:N", "ELWIDE:N", "ELTHICKN:N", "ELCODE"}}});
    // ELCODE is tied to the dictionary by name, so that the options of a code, such as the one set
    // for KAP below, can take effect on the casing rows.
    Object->TABLES_FindDataStructure(QStringLiteral("E29"))->FieldDefs()->FindFieldDef(QStringLiteral("ELCODE"))
        ->SetField_Dic(QStringLiteral("ELCODES"));
    Codes = Dics.Add(QStringLiteral("ELCODES"), QStringLiteral(","), {{"ROHR", "Pipe", "ROHR"}, {"KAP", "Cap", "KAP"}});
    CodeOf(Codes, "KAP")->SetBaseOption(7, true);  // labelled at its top only
    AddRow(Object->TABLES_TableNeeded(QStringLiteral("GEN")), {{1, QStringLiteral("100")}});
    Texts = TGClass_WellText::CreateRoot();
    // Backfill is labelled with its bare code, while the labels of well design and borehole are
    // switched off. The count of ElementTexts in the backfill test depends on this.
    Texts->TextBackfill()->SetTextMacro(QStringLiteral("$VFCODE$"));
    Texts->TextWellDesign()->SetDrawText(false);
    Texts->TextBorehole()->SetDrawText(false);
  }
  // One borehole section. The 1 in INTV is the same number that Calc passes to WELL_CalcPictures,
  // as in the rows of Fill and Casing.
  void Section(const char* AFrom, const char* ATo, const char* AWidth) {
    AddRow(Object->TABLES_TableNeeded(27), {{2, QStringLiteral("1")}, {3, S(AFrom)}, {4, S(ATo)}, {5, S(AWidth)}});
  }
  // An empty AWidth leaves VFWIDE without a value; the fill then takes its diameters from the
  // borehole sections.
  void Fill(const char* AFrom, const char* ATo, const char* AWidth, const char* ACode) {
    AddRow(Object->TABLES_TableNeeded(28),
           {{2, QStringLiteral("1")}, {3, S(AFrom)}, {4, S(ATo)}, {5, S(AWidth)}, {6, S(ACode)}});
  }
  // AString goes into TOURID and tells the strings apart. Position 7, ELTHICKN, is left out and
  // stays unset.
  void Casing(int AString, const char* AFrom, const char* ATo, const char* AWidth, const char* ACode = "ROHR") {
    AddRow(Object->TABLES_TableNeeded(29), {{2, QStringLiteral("1")}, {3, QString::number(AString)}, {4, S(AFrom)},
                                            {5, S(ATo)}, {6, S(AWidth)}, {8, S(ACode)}});
  }
  // Without APiezometers no string is hidden. Tests pass a fresh AElements for each calculation,
  // so the results of one don't mix with the next.
  void Calc(gp::TSVO_DrawWellElements& AElements, const TGClass_Piezometers* APiezometers = nullptr) {
    Graphics->WELL_CalcPictures(*Object, 1, AElements, APiezometers, Texts.get(), 1.0, QString());
  }

  // Members are destroyed in reverse order, so Dics, declared first, outlives Object, whose ELCODE
  // field refers to a dictionary in it.
  TInMemoryDictionaries Dics;
  TGClass_Dictionary* Codes = nullptr;
  TQuarloPtr<TGClass_QuarloObjectGraphics> Graphics;
  TQuarloPtr<TGClass_QuarloObject> Object;
  TQuarloPtr<TGClass_WellText> Texts;
};

TEST_F(ObjectGraphicsWell, TwoStringsWithoutBoreholeGetThreeTimesTheirHalfWidth) {
  Casing(1, "0", "10", "100");
  Casing(2, "0", "8", "80");
  gp::TSVO_DrawWellElements e;
  Calc(e);
  EXPECT_DOUBLE_EQ(e.MaxCasingDiameter, 100);
  // The expected 300 fits two strings at three half widths of the widest one, 2 x 3 x 50. Taking
  // each string's own width would give 150 + 120 = 270.
  EXPECT_DOUBLE_EQ(e.MaxWellDiameter, 300);
  EXPECT_DOUBLE_EQ(e.MaxBoreholeDiameter, 300);
  ASSERT_EQ(e.CasingElements.Count(), 2);
  EXPECT_TRUE(e.HasWellDesignElements);
  // The shared top 0 appears once, and 8 stands before 10 although the string ending at 10 was
  // added first: the depths are unique and ascending.
  EXPECT_EQ(QList<double>(e.DepthTexts), (QList<double>{0, 8, 10}));
}

TEST_F(ObjectGraphicsWell, TheBoreholeShareWidensTheSpacingOfTheStrings) {
  Section("0", "10", "300");
  Casing(1, "0", "10", "100");
  Casing(2, "0", "10", "100");
  gp::TSVO_DrawWellElements e;
  e.BoreHolePercent = 20;
  Calc(e);
  // A share of 20 widens the 300 borehole to 360. The two strings take 200 of it, and the
  // remaining 160 is split into three gaps of 53.33: left, between and right.
  const double d = (360.0 - 200.0) / 3;
  EXPECT_DOUBLE_EQ(e.MaxBoreholeDiameter, 300);
  EXPECT_DOUBLE_EQ(e.MaxWellDiameter, 300);
  // From centre to centre it is one gap plus two half widths, 153.33. The first centre lies one
  // gap and one half width from the left, at 103.33. The maximum diameters stay at 300, without
  // the share.
  EXPECT_DOUBLE_EQ(e.CasingDistance, d + 100);
  EXPECT_DOUBLE_EQ(e.CasingLeftStart, d + 50);
  // A share of -100 leaves no width: finite numbers all the same; and no string at all.
  for (int percent : {-100, 0}) {
    gp::TSVO_DrawWellElements edge;
    edge.BoreHolePercent = percent;
    Calc(edge);
    EXPECT_TRUE(std::isfinite(edge.CasingDistance) && std::isfinite(edge.CasingLeftStart)) << percent;
  }
  // Backfill and the S30 table got no rows in this test, so clearing these two leaves nothing to
  // draw. The spacing must then be 0 rather than the result of a division by the number of
  // strings.
  Object->TABLES_FindTableByType(29)->ClearRecords();
  Object->TABLES_FindTableByType(27)->ClearRecords();
  gp::TSVO_DrawWellElements empty;
  Calc(empty);
  EXPECT_DOUBLE_EQ(empty.CasingDistance, 0);
  EXPECT_DOUBLE_EQ(empty.CasingLeftStart, 0);
  EXPECT_FALSE(empty.HasWellDesignElements);
}

TEST_F(ObjectGraphicsWell, BackfillWithoutWidthIsSplitAtTheBoreholeSectionsAndLabelledOnce) {
  Section("0", "4", "200");
  Section("4", "10", "150");
  // The empty width makes the fill follow the hole: 0 to 10 is cut at 4, with 200 above and 150
  // below.
  Fill("0", "10", "", "K");
  gp::TSVO_DrawWellElements e;
  Calc(e);
  ASSERT_EQ(e.BackFillElements.Count(), 2);
  EXPECT_DOUBLE_EQ(e.BackFillElements.At(0)->DepthFrom, 0);
  EXPECT_DOUBLE_EQ(e.BackFillElements.At(0)->DepthTo, 4);
  EXPECT_DOUBLE_EQ(e.BackFillElements.At(0)->Diameter, 200);
  EXPECT_DOUBLE_EQ(e.BackFillElements.At(1)->DepthFrom, 4);
  EXPECT_DOUBLE_EQ(e.BackFillElements.At(1)->DepthTo, 10);
  EXPECT_DOUBLE_EQ(e.BackFillElements.At(1)->Diameter, 150);
  // Two pieces but one label, since both come from the same row.
  ASSERT_EQ(e.ElementTexts.Count(), 1);
  EXPECT_EQ(e.ElementTexts.At(0)->Beschrift, QStringLiteral("K"));
  EXPECT_EQ(e.BoreholeElements.Count(), 2);

  // The old row has to go first, otherwise the fill without width would be calculated along with
  // the new one.
  Object->TABLES_FindTableByType(28)->ClearRecords();
  Fill("0", "10", "250", "K");
  gp::TSVO_DrawWellElements wide;
  Calc(wide);
  ASSERT_EQ(wide.BackFillElements.Count(), 1) << "a width of its own is not split";
  EXPECT_DOUBLE_EQ(wide.BackFillElements.At(0)->Diameter, 250);
  // The fill's own 250 is wider than the widest section, 200, and so raises the borehole maximum.
  EXPECT_DOUBLE_EQ(wide.MaxBoreholeDiameter, 250);
}

TEST_F(ObjectGraphicsWell, TopOnlyCodesAndHiddenPiezometers) {
  Casing(1, "0", "5", "100", "KAP");
  Casing(3, "0", "7", "50");  // the second string that has elements
  gp::TSVO_DrawWellElements e;
  Calc(e);
  // Code KAP carries option 7, so its lower end 5 is missing; the 0 is shared by both strings.
  EXPECT_EQ(QList<double>(e.DepthTexts), (QList<double>{0, 7})) << "the cap adds its top only";
  ASSERT_EQ(e.CasingElements.Count(), 2);
  TQuarloPtr<TGClass_Piezometers> piezometers = TGClass_Piezometers::CreateRoot();
  // Piezometers are counted over the strings that have elements, not by TOURID: number 2 hides the
  // string stored as 3, and the one left has Folge 1.
  piezometers->Piezometer(2)->SetDrawPiezometer(false);
  gp::TSVO_DrawWellElements hidden;
  Calc(hidden, piezometers.get());
  ASSERT_EQ(hidden.CasingElements.Count(), 1);
  EXPECT_EQ(hidden.CasingElements.At(0)->Folge, 1);
  EXPECT_DOUBLE_EQ(hidden.MaxCasingDiameter, 100) << "a hidden string still counts for the widths";
}

TEST_F(ObjectGraphicsWell, DefaultLabelMacrosFollowTheFieldsOfTheTables) {
  TQuarloPtr<TGClass_WellText> texts = TGClass_WellText::CreateRoot();
  struct Case {
    TGClass_WellTableText* text;
    QString macro;
  };
  for (const Case& c : {Case{texts->TextBackfill(), QStringLiteral("$VFCODE$")},
                        Case{texts->TextWellDesign(), QStringLiteral("$ELCODE$")},
                        Case{texts->TextSpecial(), QStringLiteral("$ELCODE$")},
                        Case{texts->TextBorehole(), ResStr(2289) + QStringLiteral(" $BLWIDE$mm")},
                        Case{texts->TextFilter(), QString()}}) {
    // The stale text shows that the macro is really replaced, in the case of TextFilter even by an
    // empty one.
    c.text->SetTextMacro(QStringLiteral("old"));
    Graphics->WELL_CreateDefaultTranslations(*Object, 0, *c.text);
    EXPECT_EQ(c.text->TextMacro(), c.macro) << c.macro.toStdString();
  }
}

// ---- samples

class ObjectGraphicsSamples : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    Graphics = TGClass_QuarloObjectGraphics::CreateRoot();
    // The depth fields INVZBEG and INVZEND are declared without the :N suffix of WERT, and a label
    // shows them as entered, "2.0" and not "2".
    Object = MakeObject(QStringLiteral("BOHRUNG"),
                        {{"GEN", 1, {"LOCID", "ZCOORDB:N"}},
                         {"PROBEN", 9, {"LOCID", "RECID", "INVID", "INVZBEG", "INVZEND", "PBART", "WERT:N"}, "PRB"}});
    Samples = Object->TABLES_TableNeeded(QStringLiteral("PROBEN"));
  }
  // Positions 2 to 6 are INVID, INVZBEG, INVZEND, PBART and WERT.
  void Sample(const char* AInvid, const char* AFrom, const char* ATo, const char* AKind, const char* AValue = "") {
    AddRow(Samples, {{2, S(AInvid)}, {3, S(AFrom)}, {4, S(ATo)}, {5, S(AKind)}, {6, S(AValue)}});
  }
  // With AAuto the range AVon to ABis is not applied, which is why the tests pass 0, 0 and still
  // get samples at 5. AKinds is a comma-separated list matched against PBART; AExclude turns it
  // from a choice into an exclusion.
  qint32 Calc(gp::TSVO_SamplePics& APics, bool AAuto, double AVon, double ABis, const char* AKinds = "",
              bool AExclude = false) {
    return Graphics->SAMPLES_CalculatePictures(*Object, 0, 0, QString(), AVon, ABis, 1.0, AAuto, QString(),
                                               QStringLiteral("$INVZBEG$-$INVZEND$"), S(AKinds),
                                               QStringLiteral("PBART"), AExclude, QString(), APics,
                                               QStringLiteral("INVZBEG"), QStringLiteral("INVZEND"));
  }
  TQuarloPtr<TGClass_QuarloObjectGraphics> Graphics;
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_Table* Samples = nullptr;
};

TEST_F(ObjectGraphicsSamples, TheDrawnIntervalIsCutWhileTheLabelKeepsTheSample) {
  Sample("P1", "2.0", "2.5", "KP");
  Sample("P2", "3.0", "", "KP");  // no end depth: not drawn
  gp::TSVO_SamplePics pics;
  EXPECT_EQ(Calc(pics, false, 2.2, 3.0), 0);
  ASSERT_EQ(pics.Count(), 1);
  // The sample from 2.0 to 2.5 meets the range 2.2 to 3.0, so only its top is cut. The label is
  // built from the record and keeps 2.0.
  EXPECT_DOUBLE_EQ(pics.At(0)->HG, 2.2);
  EXPECT_DOUBLE_EQ(pics.At(0)->LG, 2.5);
  EXPECT_EQ(pics.At(0)->TheText, QStringLiteral("2.0-2.5"));
  // Without a sign the sample is a black band.
  EXPECT_EQ(pics.At(0)->FillSign.MainSignC, 1);
  EXPECT_EQ(pics.At(0)->FillSign.BackColor, 0u);
  EXPECT_EQ(pics.At(0)->LineType, 1);
}

TEST_F(ObjectGraphicsSamples, KindsAreChosenOrLeftOutAndTheResultCodes) {
  Sample("P1", "1", "2", "KP");
  Sample("P2", "3", "4", "SP");
  Sample("P3", "5", "6", "GP");
  struct Case {
    const char* kinds;
    bool exclude;
    QList<double> tops;
  };
  // The blank after the comma in "KP, SP" must not matter: both kinds are left out and only GP at
  // 5 remains. An empty list selects all three.
  for (const Case& c : {Case{"KP", false, {1}}, Case{"KP, SP", true, {5}}, Case{"", false, {1, 3, 5}}}) {
    gp::TSVO_SamplePics pics;
    EXPECT_EQ(Calc(pics, true, 0, 0, c.kinds, c.exclude), 0) << c.kinds;
    QList<double> tops;
    for (qsizetype i = 0; i < pics.Count(); ++i) tops << pics.At(i)->HG;
    EXPECT_EQ(tops, c.tops) << c.kinds << c.exclude;
  }
  // One list serves all the calls below, and their order counts: it is empty for the first -1,
  // then filled by the range 1 to 2, after which the same range 10 to 20 answers 0.
  gp::TSVO_SamplePics pics;
  EXPECT_EQ(Calc(pics, false, 10, 20), -1) << "selected, none in range";
  EXPECT_EQ(Calc(pics, false, 1, 2), 0);
  EXPECT_EQ(Calc(pics, false, 10, 20), 0) << "a list that holds pictures answers 0";
  // Here -2 is returned although the list still holds a picture, so an empty selection outweighs
  // earlier results. A depth field that doesn't exist, as in the next call, gives the same answer.
  EXPECT_EQ(Calc(pics, true, 0, 0, "XX"), -2) << "no sample selected";
  EXPECT_EQ(Graphics->SAMPLES_CalculatePictures(*Object, 0, 0, QString(), 0, 0, 1.0, true, QString(), QString(),
                                                QString(), QString(), false, QString(), pics, QStringLiteral("NOSUCH"),
                                                QStringLiteral("INVZEND")),
            -2);
}

// ---- depth series

TEST_F(ObjectGraphicsSamples, SeriesFromSamplesTakeTheDepthTheDisplayAsks) {
  Sample("P1", "1", "1", "KP", "7");   // a point
  Sample("P2", "2", "4", "KP", "9");   // an interval
  Sample("P3", "5", "6", "KP", "11");  // not listed
  // For the sample from 2 to 4, mode 1 takes the middle 3, mode 2 the top 2 and mode 0 the bottom
  // 4.
  for (const auto& [mode, depth] : {std::pair{quint8(1), 3.0}, std::pair{quint8(2), 2.0}, std::pair{quint8(0), 4.0}}) {
    TQuarloPtr<TGClass_Table> series = TGClass_Table::CreateRoot();
    series->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 4);
    series->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("VALUE"), QStringLiteral("C"), 40, 0);
    Graphics->DATASEQ_CreateFromSamples(*Object, QStringLiteral("-> WERT"), {QStringLiteral("P1"), QStringLiteral("P2")},
                                        mode, *series);
    ASSERT_EQ(series->RecordCount(), 2) << int(mode);
    // The top and bottom of P1 coincide, so its depth is 1 in all three modes.
    EXPECT_EQ(series->GetRecord(0)->GetValue(0), QStringLiteral("1"));
    EXPECT_EQ(series->GetRecord(0)->GetValue(1), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(series->GetRecord(1)->GetValueReal(0), depth) << int(mode);
    EXPECT_EQ(series->GetRecord(1)->GetValue(1), QStringLiteral("9"));
  }
}

TEST(ObjectGraphicsSeries, LayerCodesGiveTheMeanBarWidthAndGeneralDataOneValue) {
  RegisterObjectDataClasses();
  TInMemoryDictionaries dics;
  TGClass_Dictionary* d = dics.Add(QStringLiteral("SOILS"), QStringLiteral(",-"),
                                   {{"A", "a", "A"}, {"B", "b", "B"}, {"C", "c", "C"}});
  // The widths go to A, B and C in this order through i++, so both lists must keep the same order
  // and length.
  const int widths[] = {60, 30, 10};
  int i = 0;
  for (const char* c : {"A", "B", "C"}) CodeOf(d, c)->CodeDefs()->DefaultCodeDef()->Sign()->SetBarWide(quint8(widths[i++]));
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "LEVEL:N"}},
                                             {"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "SOIL", "NUM:N"}}});
  object->TABLES_FindDataStructure(QStringLiteral("SCHICHT"))->FieldDefs()->FindFieldDef(QStringLiteral("SOIL"))
      ->SetField_Dic(QStringLiteral("SOILS"));
  AddRow(object->TABLES_TableNeeded(QStringLiteral("GEN")), {{1, QStringLiteral("12.5")}});
  TGClass_Table* layers = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  // The dictionary separates codes by comma and hyphen, so "A, B-C" holds three codes with the
  // mean (60 + 30 + 10) / 3 = 33.33.
  AddRow(layers, {{2, QStringLiteral("2")}, {3, QStringLiteral("A, B-C")}, {4, QStringLiteral("1.5")}});
  // A lone separator and an empty field are two ways to have no code. Both layers still get a
  // record, with the value 0.
  AddRow(layers, {{2, QStringLiteral("5")}, {3, QStringLiteral(",")}});
  AddRow(layers, {{2, QStringLiteral("7")}, {3, QStringLiteral("")}});
  TQuarloPtr<TGClass_QuarloObjectGraphics> graphics = TGClass_QuarloObjectGraphics::CreateRoot();
  // Makes a new table per series. The depth is a text field here and the value numeric, the other
  // way round from the sample series above.
  const auto table = [] {
    TQuarloPtr<TGClass_Table> t = TGClass_Table::CreateRoot();
    t->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("DEPTH"), QStringLiteral("C"), 20, 0);
    t->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("VALUE"), QStringLiteral("N"), 12, 4);
    return t;
  };
  TQuarloPtr<TGClass_Table> soil = table();
  // Blanks around the colon are accepted; the next call names its field without them.
  graphics->DATASEQ_CreateFromLayers(*object, QStringLiteral("-|  SCHICHT : SOIL"), *soil);
  ASSERT_EQ(soil->RecordCount(), 3);
  EXPECT_NEAR(soil->GetRecord(0)->GetValueReal(1), 33.33, 0.005);
  EXPECT_EQ(soil->GetRecord(0)->GetValue(0), QStringLiteral("2"));
  EXPECT_DOUBLE_EQ(soil->GetRecord(1)->GetValueReal(1), 0) << "no code at all: 0, not a division by zero";
  EXPECT_DOUBLE_EQ(soil->GetRecord(2)->GetValueReal(1), 0);
  TQuarloPtr<TGClass_Table> num = table();
  graphics->DATASEQ_CreateFromLayers(*object, QStringLiteral("-|  SCHICHT:NUM"), *num);
  // NUM has no dictionary, so its number is taken as it is. The two layers without a NUM value are
  // counted as well.
  ASSERT_EQ(num->RecordCount(), 3);
  EXPECT_DOUBLE_EQ(num->GetRecord(0)->GetValueReal(1), 1.5);
  TQuarloPtr<TGClass_Table> missing = table();
  graphics->DATASEQ_CreateFromLayers(*object, QStringLiteral("-|  SCHICHT:NOSUCH"), *missing);
  EXPECT_EQ(missing->RecordCount(), 0);
  TQuarloPtr<TGClass_Table> general = table();
  graphics->DATASEQ_CreateFromGenData(*object, QStringLiteral("-+  GEN:LEVEL"), *general);
  ASSERT_EQ(general->RecordCount(), 1);
  // General data belong to no depth, so their single value is placed at 0.
  EXPECT_EQ(general->GetRecord(0)->GetValue(0), QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(general->GetRecord(0)->GetValueReal(1), 12.5);
}

}  // namespace
