// The data-sequence model: pictures from loaded values (automatic and fixed range), cutting of
// long intervals, stacking, copying a location's own sequence, names, the colour legend pass
// and its guard, and the linear equation.
#include <gtest/gtest.h>

#include <tuple>

#include <cmath>
#include <cstring>
#include <random>

#include "../../objectmodel/FakeViewHandlers.h"
#include "../../objects/ObjectFixture.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Progress.h"
#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_MathEquations.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_DataSequenceTypes.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using SV_GraphicPics::TSVO_DataSeqPic;

namespace {

// Each test gets a sequence of its own. The texts are loaded and the language is fixed to English
// first because several tests compare words such as "(Automatic)", and the classes are registered
// before the first object is made from them.
class DataSeq : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterObjectClasses();
    RegisterGraphicDataSeqClasses();
    seq = TGClass_DataSeq::CreateRoot();
  }
  // Adds series until index i exists, so a test can ask for any index without preparing it. A new
  // sequence already has one serie: Serie(0) adds nothing, while Serie(2) on a new sequence adds
  // two.
  TGClass_DataSeqSerie* Serie(int i) {
    while (seq->Serien()->SerieCount() <= i) seq->Serien()->AddSerie();
    return seq->Serien()->Serie(i);
  }
  // One location's loaded values: depth, value text pairs.
  TDataSequenceObjectData* Load(TGClass_DataSeqSerie* s, std::initializer_list<std::pair<QString, QString>> rows) {
    TDataSequenceObjectData* d = s->SeriesData()->AddObjectData(QStringLiteral("B1"), 0);
    for (const auto& [depth, value] : rows) {
      // Column 0 takes the depth and column 1 the value, both as text. That lets a test load what
      // a user may have typed, such as "<0.1", "2,5", "x" or nothing.
      TGClass_Record* r = d->LoadedData->AppendRecord();
      r->SetValue(0, depth);
      r->SetValue(1, value);
    }
    return d;
  }
  // Stacking replaces this sequence for each of its cases, so a serie has to be fetched again
  // through Serie() after such a change.
  TQuarloPtr<TGClass_DataSeq> seq;
};

// One expected picture: the two depths between which it lies, its value, and whether that value
// could be read. An unreadable value is expected as 0 with OK false, which keeps it apart from a
// measured 0.
struct Pic {
  double HG, LG, Wert;
  bool OK;
};

void ExpectPics(const TDataSequenceObjectData& d, std::initializer_list<Pic> expected) {
  // A wrong count ends only this helper, because ASSERT returns from the function it stands in. It
  // keeps At() below from being asked past the end, but the calling test goes on.
  ASSERT_EQ(d.SONPics.Count(), qsizetype(expected.size()));
  int i = 0;
  for (const Pic& e : expected) {
    const TSVO_DataSeqPic* p = d.SONPics.At(i++);
    // i has already moved on to the next picture here, so the messages name i - 1.
    EXPECT_DOUBLE_EQ(p->HG, e.HG) << "picture " << i - 1;
    EXPECT_DOUBLE_EQ(p->LG, e.LG) << "picture " << i - 1;
    EXPECT_DOUBLE_EQ(p->Wert, e.Wert) << "picture " << i - 1;
    EXPECT_EQ(p->WertOK, e.OK) << "picture " << i - 1;
  }
}

}  // namespace

TEST_F(DataSeq, PicturesInAutomaticAndFixedRange) {
  TGClass_DataSeqSerie* s = Serie(0);
  TDataSequenceObjectData* d = Load(s, {{"1", "5"}, {"2", "<0.1"}, {"3", ""}});
  ASSERT_TRUE(s->CalcSONPic(*d, 0, 0, true));
  // A picture reaches from the depth of the row before it to its own depth, the first one from 0:
  // the rows 1, 2 and 3 give 0 to 1, 1 to 2 and 2 to 3. The empty third value still gets its
  // picture, so the depth is covered without a gap.
  ExpectPics(*d, {{0, 1, 5, true}, {1, 2, 0.1, true}, {2, 3, 0, false}});
  // The number drops the "<", but the picture keeps the text as it was loaded.
  EXPECT_EQ(d->SONPics.At(1)->TheText, QStringLiteral("<0.1"));
  // The smallest value is 0.1 and not 0: the 0 that stands in for the empty third value must not
  // widen the range.
  EXPECT_DOUBLE_EQ(d->MinValue, 0.1);
  EXPECT_DOUBLE_EQ(d->MaxValue, 5);

  // The same data is calculated a second time, so the three pictures of the first pass are removed
  // before the new ones are counted.
  d->SONPics.FreeAll();
  ASSERT_TRUE(s->CalcSONPic(*d, 1.5, 2.5, false));
  // The range 1.5 to 2.5 cuts the interval 1 to 2 down to 1.5 to 2, and 2 to 3 down to 2 to 2.5.
  // The interval 0 to 1 lies wholly above the range and gives no picture.
  ExpectPics(*d, {{1.5, 2, 0.1, true}, {2, 2.5, 0, false}});
  // An edge that comes from the range and not from a loaded row is marked as calculated: here 1.5
  // at the top of the first picture and 2.5 at the bottom of the second.
  EXPECT_TRUE(d->SONPics.At(0)->HGCalculated);
  EXPECT_TRUE(d->SONPics.At(1)->LGCalculated);
  const auto& ri = d->SONPics.RangeInfo;
  // The nearest rows outside the range are remembered too. Above it that is depth 1 with value 5.
  // Below it that is depth 3, whose depth is known although its empty value leaves AfterRangeFnd
  // false.
  EXPECT_DOUBLE_EQ(ri.BeforeRangeDepth, 1);
  EXPECT_TRUE(ri.BeforeRangeFnd);
  EXPECT_DOUBLE_EQ(ri.BeforeRangeValue, 5);
  EXPECT_DOUBLE_EQ(ri.AfterRangeDepth, 3);
  EXPECT_FALSE(ri.AfterRangeFnd);

  // A comma decimal separator reads as well, whatever the locale; no values: range 0.
  TDataSequenceObjectData* e = Load(s, {{"1", "2,5"}, {"2", "x"}});
  s->CalcSONPic(*e, 0, 0, true);
  EXPECT_DOUBLE_EQ(e->SONPics.At(0)->Wert, 2.5);
  TDataSequenceObjectData* empty = Load(s, {{"1", ""}});
  s->CalcSONPic(*empty, 0, 0, true);
  EXPECT_DOUBLE_EQ(empty->MinValue, 0);
  EXPECT_DOUBLE_EQ(empty->MaxValue, 0);
}

TEST_F(DataSeq, LongIntervalsAreCut) {
  TGClass_DataSeqSerie* s = Serie(0);
  // The draw type is set before the cutting because it takes part in the decision: the same call
  // leaves a table uncut further down.
  s->Graphic()->SetDrawType(dsqdt_Curve);
  TDataSequenceObjectData* d = Load(s, {{"2", "1"}, {"5", "7"}});
  s->CalcSONPic(*d, 0, 0, true);
  s->SchneideLeerStellen(&d->SONPics, true, 1.0);
  // Both intervals, 2 and 3 long, exceed the limit of 1.0. Each becomes an empty picture without a
  // readable value and a sliver of 0.001 that carries the value at its loaded depth: 2 to 5 turns
  // into 2 to 4.999 (empty) and 4.999 to 5 (value 7).
  ExpectPics(*d, {{0, 1.999, 0, false}, {1.999, 2, 1, true}, {2, 4.999, 0, false}, {4.999, 5, 7, true}});
  // Tables are never cut; without the common switch the curve's own setting decides.
  TDataSequenceObjectData* t = Load(s, {{"5", "7"}});
  s->CalcSONPic(*t, 0, 0, true);
  s->SchneideLeerStellen(&t->SONPics, false, 1.0);
  EXPECT_EQ(t->SONPics.Count(), 1);
  s->Graphic()->SetDrawType(dsqdt_table);
  // The call before left this 5 long picture whole, so it can be used again. Now the common switch
  // is on, and the draw type is what prevents the cut.
  s->SchneideLeerStellen(&t->SONPics, true, 1.0);
  EXPECT_EQ(t->SONPics.Count(), 1);
}

TEST_F(DataSeq, Stacking) {
  struct Case {
    const char* name;
    bool percent;
    std::vector<std::vector<std::pair<QString, QString>>> rows;
    // A serie ends up with its own value plus those of the series after it: 10, 20, 30 give 60,
    // 50, 30. In percent these sums are related to the total 60: 100, 50/60 = 83.33 (written as
    // 100 - 100/6) and 30/60 = 50. When a depth is missing in one serie, as depth 2 is in the
    // second, it is dropped from all of them, so one value per serie is left.
    std::vector<std::vector<double>> expected;  // values per serie after stacking
  } cases[] = {
      {"sum", false, {{{"1", "10"}}, {{"1", "20"}}, {{"1", "30"}}}, {{60}, {50}, {30}}},
      {"percent", true, {{{"1", "10"}}, {{"1", "20"}}, {{"1", "30"}}}, {{100}, {100.0 - 100.0 / 6}, {50}}},
      {"all zero", false, {{{"1", "0"}}, {{"1", "0"}}, {{"1", "0"}}}, {{0}, {0}, {0}}},
      {"missing depth", false,
       {{{"1", "1"}, {"2", "1"}}, {{"1", "1"}}, {{"1", "1"}, {"2", "1"}}},
       {{3}, {2}, {1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh sequence for each case keeps the series of the case before out of the sum. The
    // pointers in data are collected anew for it.
    seq = TGClass_DataSeq::CreateRoot();
    std::vector<TDataSequenceObjectData*> data;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      TGClass_DataSeqSerie* s = Serie(int(i));
      // The rows are filled in by hand because Load takes an initializer list, and a vector does
      // not convert to one.
      TDataSequenceObjectData* d = s->SeriesData()->AddObjectData(QStringLiteral("B1"), 0);
      for (const auto& [depth, value] : c.rows[i]) {
        TGClass_Record* r = d->LoadedData->AppendRecord();
        r->SetValue(0, depth);
        r->SetValue(1, value);
      }
      // Stacking changes the pictures and not the loaded values, so every serie needs its pictures
      // calculated before CalcStapel runs.
      s->CalcSONPic(*d, 0, 0, true);
      data.push_back(d);
    }
    seq->Serien()->CalcStapel(c.percent);
    for (size_t i = 0; i < data.size(); ++i) {
      // The count is asserted first because the loop below asks for pictures by index. It is also
      // the check that the "missing depth" case lost its second picture.
      ASSERT_EQ(data[i]->SONPics.Count(), qsizetype(c.expected[i].size())) << "serie " << i;
      for (size_t j = 0; j < c.expected[i].size(); ++j)
        EXPECT_NEAR(data[i]->SONPics.At(qsizetype(j))->Wert, c.expected[i][j], 1e-9) << "serie " << i;
      EXPECT_EQ(seq->Serien()->Serie(int(i))->SeriesData()->StapelPics.Count(), 0);
    }
  }
}

TEST_F(DataSeq, OwnSequenceIsCopiedWithDepthZeroMoved) {
  TQuarloPtr<TGClass_QuarloObject> object = objectfixture::MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
       {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
  TGClass_Table* own = object->DATASEQ_CreateNew(QStringLiteral("CPT"));
  ASSERT_NE(own, nullptr);
  // The numbers 3 and 4 are column positions in SNDDAT counted from 0: DEPTH and SNDVALUE.
  objectfixture::AddRow(own, {{3, "0"}, {4, "4"}});
  objectfixture::AddRow(own, {{3, "1.5"}, {4, "6"}});
  auto dest = TGClass_Table::CreateRoot();
  // The copy turns the five columns of the object's table into the layout Load uses, with the
  // depth in column 0 and the value in column 1.
  Serie(0)->AddValuesFromSndTable(*dest, object.get(), *own, nullptr);
  ASSERT_EQ(dest->RecordCount(), 2);
  // The first picture starts at depth 0, so a row at depth 0 would span an interval without any
  // length. It is moved to 0.0001, while a depth such as 1.5 stays as it is.
  EXPECT_EQ(dest->GetRecord(0)->GetValue(0), QStringLiteral("0.0001"));
  EXPECT_EQ(dest->GetRecord(0)->GetValue(1), QStringLiteral("4"));
  EXPECT_EQ(dest->GetRecord(1)->GetValue(0), QStringLiteral("1.5"));
}

TEST_F(DataSeq, NamesAndSerieType) {
  TGClass_DataSeqSerie* s = Serie(0);
  // No parameter name has been set yet, so the name falls back to the word for automatic. A user
  // caption is added in parentheses and does not replace it.
  EXPECT_EQ(s->GetUserClassName(), QStringLiteral("(Automatic)"));
  s->SetUserCaption(QStringLiteral("Ca"));
  EXPECT_EQ(s->GetUserClassName(), QStringLiteral("(Automatic) (Ca)"));
  // The statistic type is not accepted for this serie: after the call it still answers
  // dsst_normal.
  s->SetSerieType(dsst_statistic);
  EXPECT_EQ(s->SerieType(), dsst_normal);
  // Only the part between the "|" and the colon is the tab's name, without the blanks around it:
  // "-|  LAYERS: Colour" gives "LAYERS".
  EXPECT_EQ(TGClass_DataSeqSerie::GetLayerTabName(QStringLiteral("-|  LAYERS: Colour")), QStringLiteral("LAYERS"));
  s->ParamDef()->SetParamName(QStringLiteral("-> PRB: Water content"));
  // The caption "Ca" from above is removed first, so that the expected text can only come from the
  // parameter name, which loses its "-> PRB: " prefix.
  s->SetUserCaption(QString());
  EXPECT_EQ(s->GetCaptionParamName(nullptr), QStringLiteral("Water content"));
  // A text instead of the value only for measured values and queries.
  for (const auto& [name, query, allowed] : {std::tuple{"CPT", "", false}, {"-> PRB: Water", "", false},
                                             {"-}  ION: CA", "", true}, {"CPT", "Q1", true}}) {
    s->ParamDef()->SetParamName(QLatin1String(name));
    s->ParamDef()->SetQueryName(QLatin1String(query));
    // The query name counts as well as the prefix: plain "CPT" is refused, and the same "CPT" with
    // the query "Q1" is allowed.
    EXPECT_EQ(s->Graphic()->Tabelle()->OptionalMacroAllowed(), allowed) << name << ' ' << query;
  }
  EXPECT_FALSE(TGClass_DataSeqTable::CreateRoot()->OptionalMacroAllowed()) << "no serie";
  // A new configuration has one serie drawn as bars.
  EXPECT_EQ(TGClass_DataSeq::CreateRoot()->Serien()->SerieCount(), 1);
}

TEST_F(DataSeq, TheParameterGetsItsDisplayNameAndUnitFromTheObjectsDataSequenceType) {
  TQuarloPtr<TGClass_QuarloObject> object = objectfixture::MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
       {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
  TGClass_DataSeqParam* def = Serie(0)->ParamDef();
  // Both fields are filled with "kept" before each call. The result then tells three outcomes
  // apart: replaced by the type's texts, emptied, or left alone.
  const auto prepared = [&](const QString& AName) {
    def->SetParamName(AName);
    def->SetParamNameDisplayName(QStringLiteral("kept"));
    def->SetParamUnit(QStringLiteral("kept"));
    Serie(0)->PrepareParamDefUnit(QString(), object.get());
    return QStringList{def->ParamNameDisplayName(), def->ParamUnit()};
  };
  // Without data-sequence types of the object type nothing is touched.
  object->DATASEQ_CreateNew(QStringLiteral("QC"));
  EXPECT_EQ(prepared(QStringLiteral("QC")), QStringList({"kept", "kept"}));

  // The definitions are those the object itself refers to, so a type added here is seen by the
  // later calls on the same object.
  TGClass_ObjectType* type = object->QuarloObjectDefinitions()->FindObjectType(QStringLiteral("BOHRUNG"), false);
  ASSERT_NE(type, nullptr);
  TGClass_DataSequenceType* cone =
      type->DataSequenceTypesHolder()->DataSequenceTypesCPT()->AddType(QStringLiteral("Cone"), QStringLiteral("{CPT}"));
  // The first text is the name under which a sequence is stored, the second the one shown for it.
  // The unit belongs to the type as a whole, so QC and FS share "MPa".
  cone->DataSequenceNameObjs()->AddName(QStringLiteral("QC"), QStringLiteral("Cone resistance"));
  cone->DataSequenceNameObjs()->AddName(QStringLiteral("FS"), QStringLiteral("Sleeve friction"));
  cone->FieldDef()->SetField_Unit(QStringLiteral("MPa"));
  // The register rows made now carry the type's identifier.
  object->DATASEQ_CreateNew(QStringLiteral("FS"));
  object->DATASEQ_CreateNew(QStringLiteral("OTHER"));
  // Makes sure the new row is linked to the type. Without the link, the display names expected
  // below could not be found through it.
  ASSERT_EQ(object->DATASEQ_GetTypeGUID(QStringLiteral("FS")), QStringLiteral("{CPT}"));
  // A prefix such as "_DPLE:" or "_QXS1:" is skipped and the name after it is looked up, so
  // "_DPLE:FS" finds "Sleeve friction". A name the type doesn't know, such as "OTHER", empties
  // both fields so that no text of an earlier parameter remains. The placeholder "$%PARAM$" leaves
  // both untouched.
  for (const auto& [name, displayName, unit] :
       {std::tuple{"FS", "Sleeve friction", "MPa"}, {"_DPLE:FS", "Sleeve friction", "MPa"},
        {"_QXS1:FS", "Sleeve friction", "MPa"}, {"_DPBE", "", ""}, {"OTHER", "", ""}, {"$%PARAM$", "kept", "kept"}})
    EXPECT_EQ(prepared(QLatin1String(name)), QStringList({QLatin1String(displayName), QLatin1String(unit)})) << name;
  // Without an object nothing is touched either.
  def->SetParamName(QStringLiteral("FS"));
  def->SetParamUnit(QStringLiteral("kept"));
  Serie(0)->PrepareParamDefUnit(QString(), nullptr);
  EXPECT_EQ(def->ParamUnit(), QStringLiteral("kept"));
}

TEST_F(DataSeq, AnObjectOfADatabaseNamesItsParameterByTheSystemsDataSequenceType) {
  // The object's type copied from a database's definitions carries no data-sequence types; the
  // system's definitions (read with the system library) do.
  TGClass_ObjectTypeDefinitions* system = CreateSystemObjectTypeDefinitions();
  TGClass_DataSequenceType* cone = system->ObjectTypes()
                                       ->AddObjectType(QStringLiteral("BOHRUNG"))
                                       ->DataSequenceTypesHolder()
                                       ->DataSequenceTypesCPT()
                                       ->AddType(QStringLiteral("Cone"), QStringLiteral("{CPT}"));
  cone->DataSequenceNameObjs()->AddName(QStringLiteral("QC"), QStringLiteral("Cone resistance"));
  cone->FieldDef()->SetField_Unit(QStringLiteral("MPa"));
  TQuarloPtr<TGClass_QuarloObject> object = objectfixture::MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
       {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
  // As in the test above, the type and its name QC are in place before the sequence is created.
  object->DATASEQ_CreateNew(QStringLiteral("QC"));
  TGClass_DataSeqParam* def = Serie(0)->ParamDef();
  def->SetParamName(QStringLiteral("QC"));
  Serie(0)->PrepareParamDefUnit(QString(), object.get());
  EXPECT_EQ(def->ParamNameDisplayName(), QStringLiteral("Cone resistance"));
  EXPECT_EQ(def->ParamUnit(), QStringLiteral("MPa"));
  // The object goes first, so that it never outlives the system definitions it was resolved with.
  // Freeing these afterwards keeps the added type out of the tests that follow.
  object.reset();
  FreeSystemObjectTypeDefinitions();
}

TEST_F(DataSeq, AngleOfASerieAnswersTheSerieAngleFrame) {
  // The same class answers a different frame depending on where it hangs, so an angle inside a
  // serie's graphic is compared with one made as its own root.
  TGClass_AngleParam* angle = Serie(0)->Graphic()->AngleParam();
  ASSERT_NE(angle, nullptr);
  EXPECT_EQ(angle->GetFrameClass(nullptr), TGFrame_DataSeqAngleParam::StaticClass());
  // Elsewhere (a chart's angle, a loose one) the angle's own class and the general frame.
  TQuarloPtr<TGClass_AngleParam> loose = TGClass_AngleParam::CreateRoot();
  EXPECT_EQ(loose->GetFrameClass(nullptr), TGClass_AngleParam::StaticClass());
}

TEST_F(DataSeq, ASymbolTurnsByItsAngleParameterNamedByATitleOrAFormula) {
  TQuarloPtr<TGClass_AngleParam> angle = TGClass_AngleParam::CreateRoot();
  // With the zero position at 0 and the positive direction, the result is just the value in tenths
  // of a degree, which keeps the expected numbers easy to follow.
  angle->SetZeroPosition(0);
  angle->SetDirection(rot_positiv);
  // The value turns the symbol only if a title or a formula names the parameter; otherwise the
  // angle is 0, as it is for NaN. The result is brought into one full turn: -30 becomes 330
  // degrees, so 3300, and 725.04 becomes 5.04 degrees, so 50 whole tenths.
  struct {
    const char* Title;
    const char* Formula;
    double Value;
    qint32 Tenths;
  } cases[] = {{"", "", 30, 0},          {"DIP", "", 30, 300},     {"", "x", 30, 300},
               {"DIP", "", std::nan(""), 0}, {"DIP", "", -30, 3300}, {"DIP", "", 725.04, 50}};
  for (const auto& c : cases) {
    // Title and formula are both written in every round, even when empty, because the angle object
    // is shared and would keep the texts of the case before.
    angle->SetTitle(QString::fromLatin1(c.Title));
    angle->SetFormula(QString::fromLatin1(c.Formula));
    EXPECT_EQ(angle->SymbolAngleTenths(c.Value), c.Tenths) << c.Title << "|" << c.Formula << "|" << c.Value;
  }
}

TEST_F(DataSeq, ColourLegendPassIsGuarded) {
  TQuarloPtr<TGClass_QuarloObject> object = objectfixture::MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
       {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
  TGClass_Table* colours = object->DATASEQ_CreateNew(QStringLiteral("COLOURS"));
  // Column 3 is the depth and column 4 the colour number, stored as text. The second row holds a
  // text that is no number on purpose.
  objectfixture::AddRow(colours, {{3, "1"}, {4, "255"}});
  objectfixture::AddRow(colours, {{3, "2"}, {4, "x"}});
  TGClass_DataSeqSerie* s = Serie(0);
  // All three settings are needed for this pass: the legend switched on, its type set to the
  // serie, and the name of the object's sequence that holds the colours.
  s->Graphic()->Curve()->CurveLegend()->SetUseLegend(true);
  s->Graphic()->Curve()->CurveLegend()->SetColorLegendType(tclt_serie);
  s->Graphic()->Curve()->CurveLegend()->SetDataSequenceParam(QStringLiteral("COLOURS"));
  TDataSequenceObjectData* d = Load(s, {{"1", "5"}, {"2", "6"}, {"3", "7"}});
  // The pass colours existing pictures, so they have to be calculated before it starts.
  s->CalcSONPic(*d, 0, 0, true);
  ASSERT_TRUE(s->UseSeriesLegend());

  int calls = 0;
  // Both start as true, the wrong answer, so the test also fails if the callback is never run.
  bool reentered = true, cleared = true;
  EXPECT_TRUE(s->CalculateSeriesLegend(object.get(), [&]() {
    // What a window message could start meanwhile is refused.
    if (calls++ == 0) {
      reentered = s->CalculateSeriesLegend(object.get());
      // Clearing at this point would take away the pictures the pass is still working on. The
      // count of 3 after the pass confirms that they survived.
      cleared = s->ClearPictures();
    }
    return true;
  }));
  EXPECT_FALSE(reentered);
  EXPECT_FALSE(cleared);
  ASSERT_EQ(d->SONPics.Count(), 3);
  EXPECT_EQ(d->SONPics.At(0)->PicColor, 255u);
  EXPECT_EQ(d->SONPics.At(1)->PicColor, 0xFFFFFFu) << "an unreadable colour leaves white";
  EXPECT_TRUE(s->ClearPictures()) << "allowed again after the pass";

  // The owner check stops the pass after the first picture.
  d = Load(s, {{"1", "5"}, {"2", "6"}});
  s->CalcSONPic(*d, 0, 0, true);
  // The pass returns true although it was stopped: false is the answer to a start that was
  // refused, as in the nested call above. The colour for depth 1 would be 255, so white shows that
  // the stop came before it was written.
  EXPECT_TRUE(s->CalculateSeriesLegend(object.get(), []() { return false; }));
  EXPECT_EQ(d->SONPics.At(0)->PicColor, 0xFFFFFFu);
}

// Value texts: a plain decimal is read on a short way, every other form the general way; both
// give the value of the general reading to the last bit.
TEST(DataSeqValue, PlainDecimalsReadLikeTheGeneralReading) {
  // The reference reading: blanks off, one leading "<" or ">" off, blanks off again, commas to
  // points, then Qt's own conversion. Failure always leaves 0 in Value.
  const auto general = [](const QString& Text, double& Value) {
    QString t = Text.trimmed();
    if (t.startsWith(QLatin1Char('<')) || t.startsWith(QLatin1Char('>'))) t = t.mid(1).trimmed();
    // Every comma is replaced and not just the first, so "1,2,3" becomes "1.2.3" and fails like
    // it.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.isEmpty() ? 0 : t.toDouble(&ok);
    Value = ok && std::isfinite(v) ? v : 0;
    return ok && std::isfinite(v);
  };
  // Compares the bytes and not the numbers: == would take -0.0 and 0.0 as equal, and the case "-0"
  // has to keep its sign.
  const auto same = [](double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; };
  struct TCase {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"12", true, 12},      {"-0.25", true, -0.25}, {"4,5", true, 4.5},   {"007", true, 7},
      {"-0", true, -0.0},    {"<0.1", true, 0.1},    {"> 3", true, 3},     {" 2.5 ", true, 2.5},
      {"1e3", true, 1000},   {"", false, 0},         {"-", false, 0},      {"1.2.3", false, 0},
      {"1,2,3", false, 0},   {"12a", false, 0},      {"--1", false, 0},    {"1-", false, 0},
      {"inf", false, 0},     {"nan", false, 0},      {"1e999", false, 0},
  };
  for (const TCase& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    // Starts at -1 so that a failed reading has to write the 0 itself to pass.
    double v = -1;
    EXPECT_EQ(DataSeqValueOf(text, v), c.ok) << c.text;
    EXPECT_TRUE(same(v, c.value)) << c.text << " read " << v;
  }
  // Forms at the edge of the short way, and many decimals of every length.
  QStringList texts = {QStringLiteral("5."), QStringLiteral(".5"), QStringLiteral("-.5"), QStringLiteral("+5"),
                       QStringLiteral("0.1000000000000000055511151231257827"),
                       QStringLiteral("123456789012345678901234567890123456789"),
                       QStringLiteral("1234567890123456789012345678901234567890"),
                       QStringLiteral("12345678901234567890123456789012345678901"),
                       QStringLiteral("9007199254740993"), QStringLiteral("2.2250738585072011e-308"),
                       QString(QChar(0x0661)) + QStringLiteral("2")};
  // The fixed seed makes a run repeatable with the same standard library. The distributions may
  // give other numbers with another one, which does no harm, as both readings get the same text.
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> digits(0, 9), length(1, 18), sign(0, 3);
  for (int i = 0; i < 2000; ++i) {
    QString t = sign(gen) == 0 ? QStringLiteral("-") : QString();
    for (int k = length(gen); k > 0; --k) t += QChar(u'0' + digits(gen));
    // A third of the texts remain whole numbers. The others get a comma for odd i and a point for
    // even i, followed by 1 to 18 more digits. Up to 36 digits are more than a double can hold, so
    // the rounding is tested as well.
    if (i % 3 != 0) {
      t += i % 2 ? QLatin1Char(',') : QLatin1Char('.');
      for (int k = length(gen); k > 0; --k) t += QChar(u'0' + digits(gen));
    }
    texts << t;
  }
  // Among the fixed forms, 9007199254740993 is 2^53 + 1, which no double can represent, so both
  // ways must round it alike. The one beginning with U+0661 has a digit that is not an ASCII one.
  for (const QString& t : texts) {
    // The two start values differ, so outputs that neither reading touched could not pass as
    // equal.
    double want = -1, got = -2;
    const bool wantOK = general(t, want);
    EXPECT_EQ(DataSeqValueOf(t, got), wantOK) << t.toStdString();
    EXPECT_TRUE(same(got, want)) << t.toStdString() << ": " << got << " against " << want;
  }
}

TEST(MathEquations, LinearFitAndItsUndefinedCases) {
  // This test runs without the fixture and therefore does its own loading and registering before
  // it creates a class.
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterGraphicDataSeqClasses();
  const auto table = [](std::initializer_list<std::pair<const char*, const char*>> rows) {
    auto t = TGClass_Table::CreateRoot();
    for (const auto& [x, y] : rows) objectfixture::AddRow(t.get(), {{0, x}, {1, y}});
    return t;
  };
  auto eq = TGClass_Math_EquationLinear::CreateRoot();
  EXPECT_TRUE(std::isnan(eq->GetY(1))) << "a fresh equation";
  auto t = table({{"1", "10"}, {"2", "20"}, {"3", "30"}});
  eq->DetermineEquationFromValueTab(t.get());
  EXPECT_NEAR(eq->m(), 10, 1e-12);
  EXPECT_NEAR(eq->n(), 0, 1e-12);
  // The points lie on y = 10x, so x = 2 gives 20. The tolerance is a percentage: 20 plus 5 % is
  // 21, not 25.
  EXPECT_NEAR(eq->GetTolerantY(2, 5), 21, 1e-12);
  // A text shown to the user: the decimal separator is the user's.
  const auto shown = [](QString t) { return t.replace(u'.', FormatSettings().DecimalSeparator); };
  // Each number is printed with four decimals, filled with blanks to a width of eight. This is why
  // 0.0000 has more blanks before it than 10.0000.
  EXPECT_EQ(eq->GetEquationString(), shown(QStringLiteral("y= 10.0000x +   0.0000")));
  auto flat = table({{"1", "7"}, {"2", "7"}});
  eq->DetermineEquationFromValueTab(flat.get());
  // With the same y everywhere the line is level, and the text leaves out the x term instead of
  // showing 0.0000x.
  EXPECT_EQ(eq->GetEquationString(), shown(QStringLiteral("y=  7.0000")));
  // No records or equal x: no line (NaN), never a division by zero.
  for (auto* bad : {table({}).release(), table({{"2", "1"}, {"2", "5"}}).release()}) {
    // The tables were released into the list as plain pointers. Each is taken over again here, so
    // it is freed at the end of its round.
    TQuarloPtr<TGClass_Table> owned(bad);
    // The equation still holds the level line of the fit before. NaN afterwards shows that bad
    // input also removes an earlier result.
    eq->DetermineEquationFromValueTab(owned.get());
    EXPECT_TRUE(std::isnan(eq->m()));
    EXPECT_TRUE(std::isnan(eq->GetY(3)));
    EXPECT_TRUE(eq->GetEquationString().contains(QStringLiteral("NAN"), Qt::CaseInsensitive))
        << eq->GetEquationString().toStdString();
  }
  auto tr = TGClass_Math_EquationTransform::CreateRoot();
  EXPECT_TRUE(std::isnan(tr->GetY(1)));
  // The table serves as both arguments and holds the pairs 1/10, 2/20 and 3/30, so 2 is expected
  // to give 20.
  tr->DetermineEquation(t.get(), t.get());
  EXPECT_NEAR(tr->GetY(2), 20, 1e-9);
}

// Whether each serie gets its own value-axis text, and which children the value axis shows:
// side by side with one master scale the scale is shown and the texts are shared; overlaid,
// the scale is shown unless every serie draws its own axis.
TEST_F(DataSeq, TheValueAxisTextAndScaleFollowTheLayoutOfTheSeries) {
  TGClass_DataSeqSeriesOptions* options = seq->DrawSeries()->SeriesOptions();
  TGClass_ValueAxis* axis = seq->ParameterAchse();
  // Lets the axis build its tree in a fake view and returns the objects directly below its root
  // node, in the order in which they are shown.
  const auto shown = [&] {
    FakeTreeHandler tree;
    axis->TreeViewUI_AddRootClassTree(&tree);
    QList<TG_Quarlo*> out;
    for (FakeTreeHandler::Node* n : tree.Roots.first()->Children) out << n->Data;
    // The tree is a local object, so the axis has to let go of it before the lambda returns.
    axis->TreeViewUI_ClearConnection();
    return out;
  };
  // These three are expected in all eight layouts. Lists are compared with their order, so the
  // scale, where it is shown, has to stand before them.
  const QList<TG_Quarlo*> lines{axis->Beschriftung(), axis->Darstellung()->TopLeft(), axis->Darstellung()->BottomRight()};
  for (const auto& [horizontal, master, eachSerie, separate, scale] :
       {std::tuple{true, true, false, false, true}, {true, false, false, true, false}, {true, true, true, false, true},
        {true, false, true, true, false}, {false, true, false, false, true}, {false, false, true, true, false},
        {false, true, true, true, false}, {false, false, false, false, true}}) {
    // The eight cases are all combinations of the three switches. Side by side, the texts are
    // separate exactly when there is no master scale, whatever eachSerie says. Overlaid, they are
    // separate exactly when eachSerie is set, whatever the master scale says. The scale is shown
    // exactly when the texts are not separate.
    options->SetArangeHorizontal(horizontal);
    axis->SetUseMasterSkala(master);
    options->SetParameterAxisEachSerie(eachSerie);
    SCOPED_TRACE(testing::Message() << horizontal << master << eachSerie);
    EXPECT_EQ(axis->Beschriftung()->SeparateAxisOnSeries(), separate);
    EXPECT_EQ(shown(), scale ? QList<TG_Quarlo*>{axis->Skala()} + lines : lines);
  }
  // Outside a data sequence: no own texts, and the axis shows nothing below it.
  auto lone = TGClass_ValueAxis::CreateRoot();
  EXPECT_FALSE(lone->Beschriftung()->SeparateAxisOnSeries());
  FakeTreeHandler tree;
  lone->TreeViewUI_AddRootClassTree(&tree);
  EXPECT_TRUE(tree.Roots.first()->Children.isEmpty());
  // The tree is declared after the axis and so is destroyed before it. The connection is cut while
  // both still exist.
  lone->TreeViewUI_ClearConnection();
}

// The peak values, the depth-axis text and the heading take a pasted font into their font;
// the first two reset its simple parameters, the heading keeps them. Another class is
// pasted into the object itself, and only the paste of a class does anything.
TEST_F(DataSeq, APastedFontGoesIntoTheFontOfTheTextOptions) {
  // Reset says whether the pasted font's angle goes back to 0 in the target. Font points to the
  // font inside Object, so a paste into the object can be seen there.
  struct TCase {
    const char* Name;
    TG_Quarlo* Object;
    TGClass_Font* Font;
    bool Reset;
  };
  TGClass_DataSeqSerie* serie = Serie(0);
  for (const TCase& c : {TCase{"peak values", serie->Graphic()->Ausreisser(), serie->Graphic()->Ausreisser()->Schriftart(), true},
                         TCase{"depth text", seq->TiefenAchse()->Beschriftung(), seq->TiefenAchse()->Beschriftung()->Schriftart(), true},
                         TCase{"heading", seq->Layout()->SeqCaption(), seq->Layout()->SeqCaption()->Schriftart(), false}}) {
    SCOPED_TRACE(c.Name);
    TTG_ClipboardInfo info;
    c.Object->GetClipboardInfo(TGClass_Font::StaticClass(), info);
    EXPECT_TRUE(info.ClipboardInfo.Contains(tclpo_PasteClass));
    EXPECT_EQ(info.ItemClassName, ResStr(1022));

    TQuarloPtr<TGClass_Font> font = TGClass_Font::CreateRoot();
    font->SetFontSize(17);
    font->SetFontAngle(900);
    // The copy command with the same font must change nothing. The check for a size other than 17
    // also proves that the size found after the real paste comes from that paste.
    c.Object->ExecutePasteFromClipboard(font.get(), tclpo_CopyClass);
    EXPECT_NE(c.Font->FontSize(), 17);
    c.Object->ExecutePasteFromClipboard(font.get(), tclpo_PasteClass);
    EXPECT_EQ(c.Font->FontSize(), 17);
    // The size is taken over in all three cases, but the angle of 900 stays only in the heading.
    // In the other two it returns to 0.
    EXPECT_EQ(c.Font->FontAngle(), c.Reset ? 0 : 900);

    // The object's own class: the whole object is taken over.
    TQuarloPtr<TG_Quarlo> copy = CreateQuarloClassByName(c.Object->ClassName());
    ASSERT_NE(copy, nullptr);
    copy->AssignClass(c.Object);
    // The identifier is read before the paste and names the same child in the copy and in the
    // original.
    const int fontIdent = c.Font->Ident();
    static_cast<TGClass_Font*>(copy->GetChildObject(fontIdent))->SetFontSize(9);
    c.Object->ExecutePasteFromClipboard(copy.get(), tclpo_PasteClass);
    // The font is asked for again by its identifier and not through c.Font, so the check holds
    // even if taking over the whole object replaced its children.
    EXPECT_EQ(static_cast<TGClass_Font*>(c.Object->GetChildObject(fontIdent))->FontSize(), 9);
  }
}

// The frame keys the data-sequence classes answer, and that each is found by its name.
TEST_F(DataSeq, FrameKeysOfTheAngleParameterAndTheSymbolValues) {
  TGClass_DataSeqSerie* serie = Serie(0);
  TGClass_DataSeqGraphic* g = serie->Graphic();
  EXPECT_EQ(g->AngleParam()->GetFrameClass(nullptr), TGFrame_DataSeqAngleParam::StaticClass());
  auto lone = TGClass_AngleParam::CreateRoot();
  EXPECT_EQ(lone->GetFrameClass(nullptr), TGClass_AngleParam::StaticClass());
  // The answer follows the draw type: both types with symbols lead to the frame for single values,
  // while the curve and the table keep the table's own class.
  for (const auto& [type, key] : {std::pair{dsqdt_symbols, TGFrame_DataSeqSingleValues::StaticClass()},
                                  {dsqdt_CurveSymbols, TGFrame_DataSeqSingleValues::StaticClass()},
                                  {dsqdt_Curve, TGClass_DataSeqTable::StaticClass()},
                                  {dsqdt_table, TGClass_DataSeqTable::StaticClass()}}) {
    g->SetDrawType(type);
    EXPECT_EQ(g->Tabelle()->GetFrameClass(nullptr), key) << int(type);
  }
  // A key is looked up by its class name, so each one in the list has to lead back to itself.
  for (TG_QuarloClass key : GraphicDataSeqFrameKeyClasses())
    EXPECT_EQ(FindAttachedQuarloClass(key->ClassName()), key) << key->ClassName().toStdString();
  EXPECT_TRUE(GraphicDataSeqFrameKeyClasses().contains(TGFrame_StiffTimeRange::StaticClass()));
}
