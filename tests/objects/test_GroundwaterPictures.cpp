// The groundwater pictures of an object from its different sources, and the layer-query
// info that takes the highest level from them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {
// Builds small in-memory objects with MakeObject, fills their tables with AddRow and asks
// GWATER_CalculatePictures for the groundwater pictures of a named source. The source is a
// general-data field between dollars, a table name, or a name that fits no table, where the
// general data alone supply the levels. The call fills a picture list and a draw type, and the
// tests compare the list in order as pairs of depth (LG) and type (GWType). Row contents are given
// by field index, counted from 0 with LOCID and RECID first, so the first real field is 2. Later
// tests feed the same objects to the highest level, the layer-query info, the table-name list and
// the layer texts.
class GroundwaterPictures : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }
};

// The two picture members the list comparisons look at. As a plain aggregate it lets an expected
// list be written as {{4.25, 2}, {4.25, 3}}.
struct Pic {
  double LG;
  int Type;
};

// Keeps the order of the picture list, so PicsAre checks the sequence of the pictures as well as
// their values.
std::vector<Pic> Pics(const TSVO_GWaterPics& APics) {
  std::vector<Pic> r;
  for (int i = 0; i < APics.Count(); ++i) r.push_back({APics.At(i).LG, APics.At(i).GWType});
  return r;
}

// Compares the depths exactly, without a tolerance. The expected depths in this file are whole
// numbers or multiples of 0.25, which a double holds exactly; a depth such as 0.1 reached by
// arithmetic could fail here.
MATCHER_P(PicsAre, AExpected, "") {
  const std::vector<Pic> actual = Pics(arg);
  // Must come before the loop, which uses one index for both lists.
  if (actual.size() != AExpected.size()) return false;
  for (size_t i = 0; i < actual.size(); ++i)
    if (actual[i].LG != AExpected[i].LG || actual[i].Type != AExpected[i].Type) return false;
  return true;
}

// Sets the graphic type on the code's default definition. The picture calculation takes the GWType
// from there: a code given 4 here yields pictures of type 4.
void SetGraphicType(TGClass_Dictionary* ADic, const char* ACode, quint16 AType) {
  CodeOf(ADic, ACode)->CodeDefs()->DefaultCodeDef()->Graphic()->SetGraphicType(AType);
}
}  // namespace

// GWSTAND is declared without ":N", so it is a text field, and its content decides whether there
// is a level: "3.5" gives one picture, while "abc" and an empty content give none and the answer
// false.
TEST_F(GroundwaterPictures, GeneralDataFieldBetweenDollars) {
  struct {
    const char* Content;
    bool Found;
  } cases[] = {{"3.5", true}, {"abc", false}, {"", false}};
  for (const auto& c : cases) {
    // A new object for each case, so that GEN holds just the one row under test.
    TQuarloPtr<TGClass_QuarloObject> object =
        MakeObject(QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID", "GWSTAND"}}});
    AddRow(object->TABLES_TableNeeded(QStringLiteral("GEN")), {{2, QLatin1String(c.Content)}});
    TSVO_GWaterPics pics;
    // Starts at -1 so that the 0 expected below proves the call sets the draw type, also when it
    // finds no level.
    qint32 drawType = -1;
    EXPECT_EQ(object->GWATER_CalculatePictures(QStringLiteral("$GWSTAND$"), pics, drawType), c.Found) << c.Content;
    EXPECT_EQ(drawType, 0);
    if (!c.Found) {
      EXPECT_EQ(pics.Count(), 0) << c.Content;
      continue;
    }
    ASSERT_EQ(pics.Count(), 1);
    EXPECT_DOUBLE_EQ(pics.At(0).LG, 3.5);
    EXPECT_EQ(pics.At(0).GWType, 1);
    // A level from the general data belongs to no table row, hence -1, where pictures made from
    // table rows carry the zero-based row index.
    EXPECT_EQ(pics.At(0).SNumb, -1);
    EXPECT_EQ(pics.At(0).GWColor, -1);
    // Compares pointers: the picture refers to the object's own field definition and not to a copy
    // of it.
    EXPECT_EQ(pics.At(0).DBFieldDef, object->GENDATA_FindField(QStringLiteral("GWSTAND")));
  }
}

// Bits in the field options choose the picture types: bit 3 gives type 2 and bit 4 gives type 3,
// so bit n stands for type n - 1. A field with several bits yields one picture for each, all at
// the same depth, which is why 4.25 is expected twice.
TEST_F(GroundwaterPictures, GeneralDataFieldsUsedForSignLevels) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID", "RUHE:N", "TEXT"}}});
  TGClass_FieldDef* ruhe = object->GENDATA_FindField(QStringLiteral("RUHE"));
  ruhe->SetField_Opt((1u << 3) | (1u << 4));  // sign levels 2 and 3
  // Bit 2 would ask for type 1, but the content "dry" is no number, so this field adds nothing to
  // the list.
  object->GENDATA_FindField(QStringLiteral("TEXT"))->SetField_Opt(1u << 2);
  AddRow(object->TABLES_TableNeeded(QStringLiteral("GEN")), {{2, QStringLiteral("4.25")}, {3, QStringLiteral("dry")}});
  TSVO_GWaterPics pics;
  qint32 drawType = 0;
  // The object has no table NONE, so the pictures can come from the marked general-data fields
  // alone.
  object->GWATER_CalculatePictures(QStringLiteral("NONE"), pics, drawType);
  EXPECT_THAT(pics, PicsAre(std::vector<Pic>{{4.25, 2}, {4.25, 3}})) << "a text that is no number gives none";
}

// Finds the calculation through the object type when the type has no calculation of its own. The
// field GWART holds a code, and the graphic type of that code decides which pictures a row gives.
TEST_F(GroundwaterPictures, AutoCalculationByObjectType) {
  EXPECT_EQ(GWaterAutoCalculations.size(), 20u);
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("oenbgloc"), {{"ONGRUNDW", 16, {"LOCID", "RECID", "GWART", "GWTIEFEA:N", "GWTIEFEZ:N", "GWDATUMA:D"}}});
  EXPECT_EQ(object->GWATER_FindAutoCalculation(), 16) << "without regard to case";
  // An own calculation would be taken first, as the next test shows, so the list has to be emptied
  // for the calculation by object type to be reached.
  object->ObjectType()->ObjectTypeGWaterCalculations().FreeAll();  // no own calculation
  // BOHRUNG has no entry among the automatic calculations; -1 says so.
  EXPECT_EQ(MakeObject(QStringLiteral("BOHRUNG"), {})->GWATER_FindAutoCalculation(), -1);

  TInMemoryDictionaries dics;
  TGClass_Dictionary* art = dics.Add(QStringLiteral("GWARTDIC"), QStringLiteral(","),
                                     {{"A", "struck", "A"}, {"R", "rest", "R"}, {"S", "rising", "S"}, {"X", "x", "X"}});
  SetGraphicType(art, "A", 1);
  SetGraphicType(art, "R", 4);
  SetGraphicType(art, "S", 7);
  // Type 5 is the counterexample: the code is known and has a graphic type, yet its row gives no
  // picture.
  SetGraphicType(art, "X", 5);
  // Without this link the contents "A", "R", "S" and "X" could not be resolved to the codes
  // prepared above.
  object->TABLES_FindDataStructure(QStringLiteral("ONGRUNDW"))
      ->FieldDefs()
      ->FindFieldDef(QStringLiteral("GWART"))
      ->SetField_Dic(QStringLiteral("GWARTDIC"));
  TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("ONGRUNDW"));
  AddRow(table, {{2, QStringLiteral("A")}, {3, QStringLiteral("3.0")}, {5, QStringLiteral("01.03.2024")}});
  AddRow(table, {{2, QStringLiteral("R")}, {3, QStringLiteral("2.0")}});
  // Type 7 is the kind with two depths. The first gives a picture of type 7, the second one whose
  // type depends on the direction: 3.5 lies above 4.0 and gives type 3, while 4.5 in the next row
  // lies below and gives type 2.
  AddRow(table, {{2, QStringLiteral("S")}, {3, QStringLiteral("4.0")}, {4, QStringLiteral("3.5")}});  // rose: Z < A
  AddRow(table, {{2, QStringLiteral("S")}, {3, QStringLiteral("4.0")}, {4, QStringLiteral("4.5")}});
  AddRow(table, {{2, QStringLiteral("X")}, {3, QStringLiteral("9.0")}});      // a kind without picture
  AddRow(table, {{2, QStringLiteral("none")}, {3, QStringLiteral("9.0")}});   // no code definition
  TSVO_GWaterPics pics;
  qint32 drawType = -1;
  EXPECT_TRUE(object->GWATER_CalculatePictures(QStringLiteral("ONGRUNDW"), pics, drawType));
  EXPECT_EQ(drawType, 0);
  // The first two rows give one picture each, the two "S" rows two each and the last two none,
  // which makes six.
  EXPECT_THAT(pics, PicsAre(std::vector<Pic>{{3.0, 1}, {2.0, 4}, {4.0, 7}, {3.5, 3}, {4.0, 7}, {4.5, 2}}));
  // Character 13 leads the text as a line break, so the date stands on a line of its own.
  EXPECT_TRUE(pics.At(0).Txt.startsWith(QChar(13))) << "the date of the first depth";
  EXPECT_TRUE(pics.At(1).Txt.isEmpty());
  // The picture at index 3 comes from the third row, and SNumb is the zero-based row index, hence
  // 2.
  EXPECT_EQ(pics.At(3).SNumb, 2);
}

// Each dated row gives three pictures: type 8 at the depth where the day began, then types 8 and 9
// at the depth it reached. A day begins where the last dated row ended, and the first begins at 0.
TEST_F(GroundwaterPictures, OwnCalculationOfTheObjectTypeAndDrillingDays) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("OENBGLOC"),
                 {{"DAYS", 16, {"LOCID", "RECID", "DRILLDATE:D", "WLSTART:N", "WLEND:N", "BHDEPTH:N"}}});
  object->ObjectType()->ObjectTypeGWaterCalculations().FreeAll();
  // The calculation is entered as "days" while the table is called DAYS, so the two are matched
  // without regard to case.
  object->ObjectType()->ObjectTypeGWaterCalculations().Add(
      new TObjectTypeGWaterCalculation(QStringLiteral("days"), GWaterCalculation_DrillWaterlevels));
  TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("DAYS"));
  AddRow(table, {{2, QStringLiteral("01.03.2024")}, {3, QStringLiteral("1.5")}, {4, QStringLiteral("2.5")},
                 {5, QStringLiteral("12")}});
  AddRow(table, {{3, QStringLiteral("7")}, {5, QStringLiteral("15")}});  // no date: skipped
  AddRow(table, {{2, QStringLiteral("02.03.2024")}, {3, QStringLiteral("1.0")}, {4, QStringLiteral("3.0")},
                 {5, QStringLiteral("20")}});
  TSVO_GWaterPics pics;
  qint32 drawType = 0;
  EXPECT_TRUE(object->GWATER_CalculatePictures(QStringLiteral("DAYS"), pics, drawType));
  EXPECT_EQ(drawType, 9) << "the own calculation comes before the table of the object type";
  // The first day runs from 0 to 12 and the second from 12 to 20. The undated row is passed over
  // entirely: its 15 does not become the start of the second day. The water levels 1.5, 2.5, 1.0
  // and 3.0 do not appear as depths of pictures.
  EXPECT_THAT(pics, PicsAre(std::vector<Pic>{{0, 8}, {12, 8}, {12, 9}, {12, 8}, {20, 8}, {20, 9}}));
  // The undated row still counts for the index: the second day is row 2, not row 1.
  EXPECT_EQ(pics.At(3).SNumb, 2);
  EXPECT_TRUE(pics.At(0).Txt.startsWith(QChar(13)) && pics.At(0).Txt.contains(QStringLiteral("01")));

  // Without one of the four fields nothing is drawn.
  TQuarloPtr<TGClass_QuarloObject> lacking =
      MakeObject(QStringLiteral("Q1BORLOG"), {{"Q1WATLEV", 16, {"LOCID", "RECID", "DRILLDATE:D", "WLSTART:N", "WLEND:N"}}});
  // The row has a date, so the answer false comes from the lacking field BHDEPTH and not from a
  // skipped row.
  AddRow(lacking->TABLES_TableNeeded(QStringLiteral("Q1WATLEV")), {{2, QStringLiteral("01.03.2024")}});
  TSVO_GWaterPics none;
  EXPECT_FALSE(lacking->GWATER_CalculatePictures(QStringLiteral("Q1WATLEV"), none, drawType));
}

// One row can give several pictures, with GWF (type 2) before GW (type 1), and GWR gives type 4.
// Date, time and comment go to the first picture of the row alone, so that they are not drawn
// twice.
TEST_F(GroundwaterPictures, GroundwaterTableTextsGoToTheFirstLevel) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("LGRBSTV2"),
      {{"GEN", 1, {"LOCID", "RECID", "GISGW"}},
       {"LGR2GRDW", 16, {"LOCID", "RECID", "GW:N", "GWF:N", "GWR:N", "GWDATUM:D", "GWZEIT", "GWCOMS"}}});
  TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("LGR2GRDW"));
  AddRow(table, {{2, QStringLiteral("2.5")}, {3, QStringLiteral("3.0")}, {5, QStringLiteral("01.03.2024")},
                 {6, QStringLiteral("10:30")}, {7, QStringLiteral("cloudy")}});
  AddRow(table, {{4, QStringLiteral("5")}});
  AddRow(table, {{2, QStringLiteral("7")}});
  TSVO_GWaterPics pics;
  qint32 drawType = 0;
  EXPECT_TRUE(object->GWATER_CalculatePictures(QStringLiteral("LGR2GRDW"), pics, drawType));
  // Row 0 gives 3.0 from GWF and then 2.5 from GW, row 1 gives 5 from GWR and row 2 gives 7 from
  // GW.
  EXPECT_THAT(pics, PicsAre(std::vector<Pic>{{3.0, 2}, {2.5, 1}, {5, 4}, {7, 1}}));
  EXPECT_TRUE(pics.At(0).Txt.startsWith(QChar(13)));
  // The time follows the date after two blanks and gets an "h".
  EXPECT_TRUE(pics.At(0).Txt.endsWith(QStringLiteral("  10:30h")));
  EXPECT_EQ(pics.At(0).Txt2, QChar(13) + QStringLiteral("cloudy"));
  EXPECT_TRUE(pics.At(1).Txt.isEmpty()) << "the type-1 picture carries no date";
  EXPECT_TRUE(pics.At(1).Txt2.isEmpty());
  // Each picture names the field its own depth came from, here GW, although the first picture of
  // the same row came from GWF.
  EXPECT_EQ(pics.At(1).DBFieldDef, object->TableStructureOf(table)->FieldDefs()->FindFieldDef(QStringLiteral("GW")));

  // The highest level: the first picture of type 1, before the first of type 4.
  double gw = -1;
  // The answer is 2.5 although the list starts with 3.0, because that picture has type 2 and is
  // passed over.
  EXPECT_TRUE(object->GWATER_GetHighestValue(QStringLiteral("LGR2GRDW"), gw));
  EXPECT_DOUBLE_EQ(gw, 2.5);
  table->DeleteRecord(0);
  EXPECT_TRUE(object->GWATER_GetHighestValue(QStringLiteral("LGR2GRDW"), gw));
  EXPECT_DOUBLE_EQ(gw, 7) << "types 4 at 5 and 1 at 7: the type-1 level";
  // The rows have moved up after the first deletion, so index 1 is now the row with 7. Only the
  // type-4 level at 5 is left to fall back on.
  table->DeleteRecord(1);
  EXPECT_TRUE(object->GWATER_GetHighestValue(QStringLiteral("LGR2GRDW"), gw));
  EXPECT_DOUBLE_EQ(gw, 5);
  table->ClearRecords();
  EXPECT_FALSE(object->GWATER_GetHighestValue(QStringLiteral("LGR2GRDW"), gw));
  // A failed search sets the value to 0; the 5 of the call before does not remain.
  EXPECT_EQ(gw, 0);

  // The layer-query info takes "GISGW" of the general data whatever the table holds.
  AddRow(table, {{2, QStringLiteral("1.0")}});
  // GISGW has no content yet, so the level is the one calculated from the table, 1.0.
  TQuarloObjectLayerQueryInfo info = object->SVQ_GetLayerQueryInfo(QStringLiteral("LGR2GRDW"));
  EXPECT_TRUE(info.HasGroundWaterLevel);
  EXPECT_DOUBLE_EQ(info.GroundWaterLevel, 1.0);
  // The table still holds 1.0 after this, so the 4.2 expected below shows that the general data
  // win over a level that is there.
  object->GENDATA_SetFieldContent(QStringLiteral("GISGW"), QStringLiteral("4.2"), true, false);
  info = object->SVQ_GetLayerQueryInfo(QStringLiteral("LGR2GRDW"));
  EXPECT_TRUE(info.HasGroundWaterLevel);
  EXPECT_DOUBLE_EQ(info.GroundWaterLevel, 4.2);
  EXPECT_EQ(info.ObjectID, 7);
  EXPECT_EQ(info.ObjectDescriptor, QStringLiteral("LGRBSTV2"));
  // Asks only whether the callback is set; it is not called here.
  EXPECT_TRUE(bool(info.OnTranslateRecordData));
}

// For this object type the same kinds of level get other type numbers. The four contents differ,
// so each picture can be traced to its field: 2 from GWF is 18, 3 from GWS is 17, 1 from GW is 16
// and 4 from GWR is 15. The order of the pictures is not that of the fields in the table.
TEST_F(GroundwaterPictures, AlternateNumbering) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("Q3BORLOG"), {{"Q3WATLEV", 16, {"LOCID", "RECID", "GW:N", "GWF:N", "GWS:N", "GWR:N"}}});
  AddRow(object->TABLES_TableNeeded(QStringLiteral("Q3WATLEV")),
         {{2, QStringLiteral("1")}, {3, QStringLiteral("2")}, {4, QStringLiteral("3")}, {5, QStringLiteral("4")}});
  TSVO_GWaterPics pics;
  qint32 drawType = 0;
  EXPECT_TRUE(object->GWATER_CalculatePictures(QStringLiteral("Q3WATLEV"), pics, drawType));
  EXPECT_THAT(pics, PicsAre(std::vector<Pic>{{2, 18}, {3, 17}, {1, 16}, {4, 15}}));
}

// The start level WLSTART gives type 1 and the end level WLEND type 4. The second table, R1WATREG,
// affects the answer only once it has a row.
TEST_F(GroundwaterPictures, DrillRecordsWithARegisterLackingItsLevelField) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("R1BORLOG"), {{"R1WATLEV", 16, {"LOCID", "RECID", "WLSTART:N", "WLEND:N", "DRILLDATE"}},
                                              {"R1WATREG", 16, {"LOCID", "RECID", "WLSTART:N"}}});
  AddRow(object->TABLES_TableNeeded(QStringLiteral("R1WATLEV")),
         {{2, QStringLiteral("2.0")}, {3, QStringLiteral("3.0")}, {4, QStringLiteral("05.05.2020")}});
  TSVO_GWaterPics pics;
  qint32 drawType = 0;
  EXPECT_TRUE(object->GWATER_CalculatePictures(QStringLiteral("R1WATLEV"), pics, drawType)) << "empty register";
  EXPECT_THAT(pics, PicsAre(std::vector<Pic>{{2, 1}, {3, 4}}));
  // DRILLDATE is a text field here, and its content appears unchanged after the line break.
  EXPECT_EQ(pics.At(0).Txt, QChar(13) + QStringLiteral("05.05.2020"));
  AddRow(object->TABLES_TableNeeded(QStringLiteral("R1WATREG")), {{2, QStringLiteral("1.0")}});
  // A new list, so that the two pictures counted below come from the second call alone.
  TSVO_GWaterPics again;
  EXPECT_FALSE(object->GWATER_CalculatePictures(QStringLiteral("R1WATLEV"), again, drawType));
  EXPECT_EQ(again.Count(), 2) << "the pictures stay, the answer is false";
}

// For this object type the levels come from the general data, whatever source is named; the object
// has no table ANY. GWEIN gives type 1 with GWEINDAT as its text, GWEND type 4 with GWENDDAT.
TEST_F(GroundwaterPictures, GeneralDataLevelsOfSingleObjectTypes) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOBISBAY"), {{"GEN", 1, {"LOCID", "RECID", "GWEIN:N", "GWEINDAT", "GWEND:N", "GWENDDAT"}}});
  AddRow(object->TABLES_TableNeeded(QStringLiteral("GEN")),
         {{2, QStringLiteral("3.5")}, {3, QStringLiteral("01.02.2021")}, {4, QStringLiteral("2.5")}});
  TSVO_GWaterPics pics;
  qint32 drawType = 0;
  EXPECT_TRUE(object->GWATER_CalculatePictures(QStringLiteral("ANY"), pics, drawType));
  EXPECT_THAT(pics, PicsAre(std::vector<Pic>{{3.5, 1}, {2.5, 4}}));
  EXPECT_EQ(pics.At(0).Txt, QChar(13) + QStringLiteral("01.02.2021"));
  // GWENDDAT was left empty, and then the leading line break is left out as well.
  EXPECT_TRUE(pics.At(1).Txt.isEmpty());
}

// Lists the tables that the object type's own calculations refer to, each as the table's name
// followed by its descriptor in brackets.
TEST_F(GroundwaterPictures, TableNamesOfTheOwnCalculations) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"GWTAB", 16, {"LOCID", "RECID", "GW:N"}}});
  object->TABLES_FindDataStructure(QStringLiteral("GWTAB"))->Description()->SetTab_Name(QStringLiteral("Water"));
  // Has to be a reference: the entry added below must reach the list that the object reads.
  auto& calcs = object->ObjectType()->ObjectTypeGWaterCalculations();
  ASSERT_EQ(calcs.Count(), 1) << "a groundwater table with \"GW\" has its calculation";
  // The object has no table MISSING, so this entry must not show up, and the list keeps one name.
  calcs.Add(new TObjectTypeGWaterCalculation(QStringLiteral("MISSING"), GWaterCalculation_GW));
  TStringList list;
  object->GWATER_AddTableNames(list);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], QStringLiteral("Water [GWTAB]"));
}

// Makes one text for each layer picture, in the same order and at the picture's depth. A picture
// without a record still gets its entry, with an empty text, so the indexes of both lists stay in
// step.
TEST_F(GroundwaterPictures, LayerQueryTexts) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "TOP:N", "BOTTOM:N", "PETRO"}}});
  TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  TGClass_Record* a = AddRow(table, {{3, QStringLiteral("0")}, {4, QStringLiteral("2")}, {5, QStringLiteral("Sand")}});
  TGClass_Record* b = AddRow(table, {{3, QStringLiteral("2")}, {4, QStringLiteral("5")}, {5, QStringLiteral("Clay")}});
  // The pictures point to the records themselves, so the rows must stay in the table until the
  // texts are made.
  TSVO_LayerPics pics{{2.0, a}, {5.0, nullptr}, {8.0, b}};
  TSVO_LayerTexts texts;
  EXPECT_TRUE(object->SVQ_CalcQLQTexte(QStringLiteral("$PETRO$"), &pics, texts));
  ASSERT_EQ(texts.Count(), 3);
  EXPECT_EQ(texts.At(0).TheText, QStringLiteral("Sand"));
  EXPECT_EQ(texts.At(1).TheText, QString()) << "no query record";
  EXPECT_EQ(texts.At(2).TheText, QStringLiteral("Clay"));
  EXPECT_DOUBLE_EQ(texts.At(1).LG, 5.0);
  TSVO_LayerTexts none;
  // With no list, as with the empty one below, there is nothing to write and the answer is false.
  EXPECT_FALSE(object->SVQ_CalcQLQTexte(QStringLiteral("$PETRO$"), nullptr, none));
  TSVO_LayerPics empty;
  EXPECT_FALSE(object->SVQ_CalcQLQTexte(QStringLiteral("$PETRO$"), &empty, none));
}

// Takes levels from codes inside a layer description. A bracket after the code holds the depth and
// then a text, so GW(3.5 struck/dry) means type 1 at 3.5 with two lines of text.
TEST_F(GroundwaterPictures, CodesWithDepthsInTheLayerDescription) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO"}}});
  TInMemoryDictionaries dics;
  // The characters given to this dictionary include the comma, brackets, plus and slash that the
  // description in the second row uses.
  TGClass_Dictionary* dic = dics.Add(QStringLiteral("GWDIC"), QStringLiteral(",;()-+/"),
                                     {{"S", "Sand", "S"}, {"GW", "groundwater struck", "GW"}, {"GR", "at rest", "GR"}});
  // GW and GR get a symbol group and a graphic type. S gets neither, and it gives no picture in
  // either row.
  CodeOf(dic, "GW")->SetSymbolLogGroup(2);
  CodeOf(dic, "GR")->SetSymbolLogGroup(2);
  SetGraphicType(dic, "GW", 1);
  SetGraphicType(dic, "GR", 4);
  object->TABLES_FindDataStructure(QStringLiteral("SCHICHT"))
      ->FieldDefs()
      ->FindFieldDef(QStringLiteral("PETRO"))
      ->SetField_Dic(QStringLiteral("GWDIC"));
  TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  AddRow(table, {{2, QStringLiteral("2.0")}, {3, QStringLiteral("S")}});
  AddRow(table, {{2, QStringLiteral("6.0")}, {3, QStringLiteral("S,GW(3.5 struck/dry),GR(+0.5)")}});
  TSVO_GWaterPics pics;
  qint32 drawType = 0;
  EXPECT_TRUE(object->GWATER_CalculatePictures(QStringLiteral("SCHICHT"), pics, drawType));
  // Depths count downwards, so a height of 0.5 above ground becomes -0.5.
  EXPECT_THAT(pics, PicsAre(std::vector<Pic>{{3.5, 1}, {-0.5, 4}})) << "\"+\" marks a height above ground";
  ASSERT_EQ(pics.Count(), 2);
  // The slash in the bracket becomes a line break between the two parts.
  EXPECT_EQ(pics.At(0).Txt, QStringLiteral("struck") + QChar(13) + QStringLiteral("dry"));
  EXPECT_EQ(pics.At(0).GWTypeText, QStringLiteral("groundwater struck"));
  EXPECT_EQ(pics.At(0).SNumb, 1);
  // The depth was read from PETRO, yet the picture refers to the layer's DEPTH field.
  EXPECT_EQ(pics.At(0).DBFieldDef, object->TableStructureOf(table)->FieldDefs()->FindFieldDef(QStringLiteral("DEPTH")));
}
