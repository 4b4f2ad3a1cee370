// Layer-query classifications and object queries of earlier versions, the calculated layers
// and the messages of a classification's problems.
#include <gtest/gtest.h>

#include "LegacyFixtures.h"
#include "legacy/Quarlo.LegacyQueries.h"

using namespace legacytest;

namespace {

// The first tests load classifications and object queries and walk through their nested lists,
// comparing an early version, where later lists are empty, with newer ones that fill them. The
// last two need no file: they call the layer counter and the message lookup directly with values
// set up in the test.
class LegacyQueries : public LegacyFixtureTest {
 protected:
  std::unique_ptr<TSVQ_Classification> Classification(const char* AFile) {
    return LoadFixture<TSVQ_Classification>(AFile, "Quarlo-QLQOBJECT");
  }
};

// Returns -1 when the wrapper or its inner collection is missing, so an expected 0 means a list
// that exists and is empty. It also lets a check on a broken load fail without dereferencing null.
int Count(const TSVQ_ObjColl* AList) { return AList && AList->Objekte ? AList->Objekte->Count() : -1; }

TEST_F(LegacyQueries, AClassificationOfHighVersion1HasEmptyLaterLists) {
  auto c = Classification("qlqobject_hi1.qlq");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Descriptor, QStringLiteral("CLASS1"));
  EXPECT_EQ(c->SignDesc, QStringLiteral("SIGNS"));
  EXPECT_EQ(Count(c->CLClausels.get()), 2);
  EXPECT_EQ(Count(c->CLKlassen.get()), 3);
  EXPECT_EQ(c->GUDicDesc, QString());
  EXPECT_EQ(c->ModiTimeStamp, 0);
  // The expected 0, as opposed to -1, shows that lists unknown to this version are still created,
  // so code working on a classification can go through them without a version test.
  for (const TSVQ_ObjColl* list : std::initializer_list<const TSVQ_ObjColl*>{
           c->CLPakete.get(), c->CLGenerals.get(), c->CLFolgen.get(), c->CLAbfolgen.get(), c->CLCalculations.get()})
    EXPECT_EQ(Count(list), 0);
  const auto* layer = c->CLLayers->Objekte->AtAs<TSVQ_Layer>(0);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->LayerGUID, 0);
  // The same layer field reads "expr" in the high version 9 file.
  EXPECT_EQ(layer->LayerExpr, QString()) << "from high version 2 on";
  const auto* clause = c->CLClausels->Objekte->AtAs<TSVQ_Clausel>(1);
  ASSERT_TRUE(clause && clause->ClauselDef && clause->ClauselMainMust);
  EXPECT_EQ(clause->ObjID, 2);
  EXPECT_EQ(clause->ClauselDef->SingleDef, QStringLiteral("G*"));
  EXPECT_EQ(clause->ClauselMain, qcpm_can);
  // The clause parts are optional one by one: this pointer is null although ClauselDef and
  // ClauselMainMust of the same clause are set.
  EXPECT_EQ(clause->ClauselMainOEDef, nullptr);
}

// High versions 3 and 4 must give the same result, so one loop applies the same expectations to
// both. A difference between them would mean that one branch loses or changes entries.
TEST_F(LegacyQueries, PlainCollectionsOfOldClassificationsAreTakenOverWhole) {
  auto hi3 = Classification("qlqobject_hi3.qlq");
  auto hi4 = Classification("qlqobject_hi4.qlq");
  ASSERT_TRUE(hi3 && hi4);
  for (const TSVQ_Classification* c : {hi3.get(), hi4.get()}) {
    ASSERT_EQ(Count(c->CLKlassen.get()), 3);
    ASSERT_EQ(Count(c->CLGenerals.get()), 2);
    // Identifiers 1, 2 and 3 at indexes 0, 1 and 2 show that no class is dropped, doubled or moved
    // when the stored collection is taken over.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c->CLKlassen->Objekte->AtAs<TSVQ_Klass>(i)->ObjID, i + 1);
    EXPECT_EQ(c->CLGenerals->Objekte->AtAs<TSVQ_General>(1)->ObjName, QStringLiteral("General 2"));
    EXPECT_EQ(c->CLGenerals->Objekte->AtAs<TSVQ_General>(1)->IDList, QStringLiteral("3"));
    EXPECT_EQ(c->GUDicDesc, QStringLiteral("GUDIC"));
    EXPECT_EQ(c->ModiTimeStamp, 45000.25);
    ASSERT_EQ(Count(c->CLPakete.get()), 1);
    // This list is still empty in both files and gets its first entry in the high version 9
    // fixture.
    EXPECT_EQ(Count(c->CLFolgen.get()), 0);
  }
  const auto* paket = hi3->CLPakete->Objekte->AtAs<TSVQ_Paket>(0);
  EXPECT_EQ(paket->MaechtEinzel, 2.5);
  EXPECT_EQ(paket->AnzahlEinzel, 3);
  EXPECT_EQ(paket->MaxMaecht, 9.5);
  EXPECT_EQ(paket->PaketGUID, 4);
}

TEST_F(LegacyQueries, AClassificationOfHighVersion9ReadsEveryList) {
  auto c = Classification("qlqobject_hi9.qlq");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->CLLayers->Objekte->AtAs<TSVQ_Layer>(0)->LayerExpr, QStringLiteral("expr"));
  ASSERT_EQ(Count(c->CLFolgen.get()), 1);
  const auto* folge = c->CLFolgen->Objekte->AtAs<TSVQ_Folge>(0);
  EXPECT_EQ(folge->StockNrList, QStringLiteral("12"));
  EXPECT_EQ(folge->TiefeMax, 9.0);
  EXPECT_EQ(folge->FolgeWasser, qlw_unten);
  EXPECT_EQ(c->CLAbfolgen->Objekte->AtAs<TSVQ_Abfolge>(0)->ObjName, QStringLiteral("Succession"));
  const auto* calc = c->CLCalculations->Objekte->AtAs<TSVQ_Calculation>(0);
  EXPECT_EQ(calc->Formel, QStringLiteral("A+B"));
  EXPECT_EQ(calc->GeneralID, 3);
}

// The two files differ in version and in query type. The single-project query has no stored
// project, object or selection lists and must get empty ones, while the group query fills all
// three.
TEST_F(LegacyQueries, ObjectQueriesOfEachTypeAndVersion) {
  auto plain = LoadFixture<TGQ_ObjQuery>("locmesquery_hi1.qry", "Quarlo30-LOCMESQUERY");
  auto group = LoadFixture<TGQ_ObjQuery>("locmesquery_hi5_group.qry", "Quarlo30-LOCMESQUERY");
  ASSERT_TRUE(plain && group);
  EXPECT_EQ(plain->ObjQueryType, lqt_SinglePrjSQL);
  EXPECT_EQ(plain->ObjQuerySubType, lqst_MES);
  EXPECT_EQ(plain->ObjQueryArt, lqa_User);
  ASSERT_TRUE(plain->QueryPrjList && plain->QueryObjList);
  EXPECT_EQ(plain->QueryPrjList->Count() + plain->QueryObjList->Count(), 0);
  ASSERT_TRUE(plain->Selections);
  EXPECT_EQ(plain->Selections->Count(), 0);
  EXPECT_EQ(plain->TeilQuerySortO, 0);
  const auto* part = plain->TeilAbfragen->AtAs<TGQ_Abfrage>(0);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->AlternateSQL, QStringLiteral("SELECT 1"));
  // A stored sort order of 5 is replaced by 2, while the 1 in the next field passes unchanged.
  EXPECT_EQ(part->VisFields->AtAs<TGQ_VisualField>(0)->SortOrder, 2) << "5 reads 2";
  EXPECT_EQ(part->VisFields->AtAs<TGQ_VisualField>(1)->SortOrder, 1);
  // Conditions form a tree: a part query holds or-clauses, each or-clause holds and-clauses, and
  // the condition text sits in the and-clause.
  const auto* orc = part->Where->AtAs<TGQ_OrClausel>(0);
  EXPECT_EQ(orc->AndClausels->AtAs<TGQ_AndClausel>(0)->Clausel, QStringLiteral("> 5"));

  EXPECT_EQ(group->ObjQueryType, lqt_Group);
  ASSERT_EQ(group->QueryPrjList->Count(), 1);
  EXPECT_EQ(group->QueryPrjList->AtAs<TGQ_Location>(0)->FLocID, 7);
  // This list mixes classes. Entry 0 is an identifier itself, while entry 1 is an object that
  // carries its identifier in InvIDObj, so code going through the list must check the class of
  // each entry.
  ASSERT_EQ(group->QueryObjList->Count(), 2);
  EXPECT_EQ(group->QueryObjList->AtAs<TGQ_InvID>(0)->InvIDAsString(), QStringLiteral("P01000700010001"));
  const auto* object = group->QueryObjList->AtAs<TGQ_Object>(1);
  ASSERT_TRUE(object && object->InvIDObj);
  EXPECT_EQ(object->ObjType, lqot_Mespoint);
  EXPECT_EQ(object->InvIDObj->GetInvIDAsString(), QStringLiteral("P01000700020001"));
  EXPECT_EQ(group->TeilQuerySortO, 4);
  EXPECT_EQ(group->Selections->Count(), 1);
}

TEST_F(LegacyQueries, CalculatedLayersCountTheTrueOnes) {
  TSVQ_CalculatedLayers layers;
  EXPECT_EQ(layers.TrueCount(), 0);
  // A new layer starts out with its error flag set and its result false, so one that has not been
  // calculated yet does not add to TrueCount.
  TSVQ_CalculatedSingleLayer fresh;
  EXPECT_TRUE(fresh.ExprErr);
  EXPECT_FALSE(fresh.LayerTrue);
  for (bool t : {true, false, true}) {
    auto* l = new TSVQ_CalculatedSingleLayer();
    l->LayerTrue = t;
    layers.CalculatedLayers.Add(l);
  }
  EXPECT_EQ(layers.TrueCount(), 2);
}

// The table covers each listed kind and one value outside the list. qlqce_calc appears twice
// because Single selects its hint: 4451 for a single one and 4407 otherwise.
TEST_F(LegacyQueries, ProblemMessagesOfEachErrorKind) {
  struct Case {
    TSVQ_ClassError Kind;
    bool Single;
    quint16 Main, Hint;
  };
  // 9 and 8 stand for what the caller set before.
  const Case cases[] = {
      {qlqce_OK, false, 9, 8},         {qlqce_classfile, false, 4402, 4403}, {qlqce_opid, true, 4404, 4405},
      {qlqce_loctype, false, 4450, 0}, {qlqce_tabs, false, 1186, 8},        {qlqce_calc, true, 4406, 4451},
      {qlqce_calc, false, 4406, 4407}, {qlqce_params, false, 2282, 0},      {TSVQ_ClassError(7), false, 9, 8},
  };
  for (const Case& c : cases) {
    // Both numbers are set again for each case, because some kinds leave one or both untouched.
    // qlqce_tabs sets the main number and leaves the hint at 8, qlqce_loctype sets the hint to 0,
    // and qlqce_OK and the unknown kind 7 change neither.
    quint16 main = 9, hint = 8;
    GetLayerQueryProblemMsgNumbers(c.Kind, c.Single, main, hint);
    EXPECT_EQ(main, c.Main) << int(c.Kind);
    EXPECT_EQ(hint, c.Hint) << int(c.Kind);
  }
}

}  // namespace
