// A layer query run on a borehole's layer table: the layers read (all, one, or within a
// depth range), their codes tested by the clauses, the layer classifications' conditions
// and result expressions evaluated, and what the run hands back as result rows, log
// pictures and the syntax check's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "objecttypes/SV_GraphicPics.h"
#include "queries/LayerQueryTestSupport.h"
#include "queries/TG_SVQ_ResultLayers.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

using namespace SVQ_ResultLayers;

namespace {

// The macro expansion of the object for the tests: "$NAME$" or "$NAME[option]$" is the
// value of field NAME of the record; KF and the depths are numbers.
QString TranslateField(const QString& AMacro, qint32, const QString&, TGClass_Record* ARecord,
                       TGClass_TableStructure* AStructure, TLTO_CalculatedLocTypeVars*, TQuarloFieldType& AKind) {
  // Both dollar signs are cut off first, then an option from its bracket on: "$KF[NULL>=2]$"
  // becomes "KF[NULL>=2]" and then "KF". The option is not applied here, so its effect in a test
  // comes from the query itself.
  QString name = AMacro.mid(1, AMacro.size() - 2);
  if (const qsizetype b = name.indexOf(u'['); b >= 0) name = name.left(b);
  // The kind depends on the name alone, before the field is looked up, so a depth or KF macro is
  // reported as a number even when its value comes back empty.
  AKind = QStringList{"KF", "DEPTHFROM", "DEPTHTO"}.contains(name) ? quardft_Double : quardft_Text;
  const int field = AStructure->FieldDefs()->FindFieldIndex(name);
  // A null record and a name the table does not have both give an empty string rather than an
  // error. The field is looked up by name in the structure passed in, so the same macro works on
  // tables that hold the field at different positions.
  return ARecord && field >= 0 ? ARecord->GetValue(field) : QString();
}

// A borehole layer table PRJ_ID, LOCID, LAYERID, LAYERCNTR, DEPTHFROM, DEPTHTO, PETRO (the
// petrography codes), KF (a number); clauses 1 "G" (gravel) and 2 "s" (sand).
class LayerQueryRun : public LayerQueryTest {
 protected:
  // The clauses get their IDs from the order of the calls, and the conditions in the tests name
  // them by these numbers: gravel must stay first for "$1:" and sand second for "$2:". PETRO and
  // KF are appended to the table's six fields and so take the zero-based indexes 6 and 7, which
  // Layer() and many tests write directly. Init() comes last because the tests expect a query that
  // is ready to run.
  void SetUp() override {
    LayerQueryTest::SetUp();
    Query->SetObjectTypeDesc(U8("BOREHOLE"));
    Table = NewLayerTableWithComponents();
    TGClass_FieldDefs* f = Table->TableStructure()->FieldDefs();
    f->AddTextFieldDef(U8("PETRO"), 200)->SetField_Dic(U8("S3PETRO"));
    f->AddDoubleFieldDef(U8("KF"));
    Gravel = AddClause("gravel", "G");
    Sand = AddClause("sand", "s");
    Results = TGClass_Table::CreateRoot();
    // Ten plain text fields take whatever a run writes. Rows() reads exactly ten, so the two loops
    // have to keep the same limit.
    for (int i = 0; i < 10; ++i) Results->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("F%1").arg(i), 40);
    Init();
  }
  // Starts a new execution on the query for object 12. Tests call it again to change the object
  // type or to drop what earlier runs have kept. The info made here sets no groundwater level;
  // tests that need one copy the query's own info, so that the translation callback stays set, and
  // change the copy.
  void Init(const char* ADescriptor = "BOREHOLE") {
    TQuarloObjectLayerQueryInfo info;
    info.ObjectID = 12;
    info.ObjectDescriptor = U8(ADescriptor);
    info.BoreholeElevation = 100;
    info.OnTranslateRecordData = TranslateField;
    Query->SVQMain_InitLayerQueryExecute(info);
  }
  // Appends one layer record. Cnt 0 makes a main layer, and 1 and above a sub-layer of the main
  // layer with the same Id. Depths are passed as text so that "" can stand for a depth the record
  // does not have.
  TGClass_Record* Layer(int Id, int Cnt, const char* From, const char* To, const char* Petro, const char* Kf = "") {
    TGClass_Record* r = Table->AppendRecord();
    // The count already includes the new record, so the first layer gets 101, the second 102. The
    // expected rows tell by these numbers which record they come from.
    r->RecordID = 100 + Table->RecordCount();
    r->SetValueInt(2, Id);
    r->SetValueInt(3, Cnt);
    r->SetValue(4, U8(From));
    r->SetValue(5, U8(To));
    r->SetValue(6, U8(Petro));
    r->SetValue(7, U8(Kf));
    return r;
  }
  // The IDs are a comma-separated list of layer classifications. "0" stands for all of them, also
  // those added after this call; "" gives an empty list for a test to fill.
  TGClass_SVQ_Operation* Classification(const char* IDs) {
    return AddOperation(Query->Execute()->Classifications(), "run", IDs);
  }
  // The rows of the last run, fields joined by "|".
  QStringList Rows() const {
    // In a row such as "P1|12|101|7|0.0000|2.0000|2.0000|1||1" the fields are the first text
    // handed to the run, the object number, the record ID, the second text, top, bottom,
    // thickness, the ID of the classification found, the value of its expression and the
    // not-unique flag. An ID of 0 means that nothing was true.
    QStringList rows;
    for (int i = 0; i < Results->RecordCount(); ++i) {
      QStringList fields;
      for (int f = 0; f < 10; ++f) fields << Results->GetRecord(i)->GetValue(f);
      rows << fields.join(u'|');
    }
    return rows;
  }
  // Runs one operation with fixed identifying texts "P1" and "7". The results are cleared first,
  // so Rows() shows this run alone. ErrorLayers starts at -1, a value no count can have, so a 0
  // afterwards was really written by the run. AOpType 0 is a layer classification; other kinds
  // look the ID up among their own operations.
  bool Run(qint32 AnID, qint32 AOpType = 0, TSVQ_CalculationOptions AOptions = 0) {
    Results->ClearRecords();
    Unique = true;
    ErrorLayers = -1;
    const bool ok = Query->SVQMain_CalcOperationLayer(AOpType, *Table, AnID, U8("P1"), U8("7"), *Results, AOptions,
                                                      NotUnique, &ErrorLayers);
    Unique = !NotUnique;
    return ok;
  }

  TLayerDictionaries L;
  TQuarloPtr<TGClass_Table> Table;
  TQuarloPtr<TGClass_Table> Results;
  TGClass_SVQ_Clausel *Gravel = nullptr, *Sand = nullptr;
  bool NotUnique = false, Unique = true;
  qint32 ErrorLayers = -1;
};

}  // namespace

// Tells an empty result from a refused run: a table without layers succeeds with no rows, while an
// unknown operation and a foreign object type each have a code of their own.
TEST_F(LayerQueryRun, NoLayersOtherObjectTypesAndMissingOperations) {
  AddLayer("Gravel", "$1:");
  TGClass_SVQ_Operation* op = Classification("0");
  TSVO_QSchichten layers;
  EXPECT_EQ(Query->ExecuteClassification(op->OperationID(), *Table, nullptr, false, 0, 0, false, layers), qlqce_OK);
  EXPECT_TRUE(Run(op->OperationID()));
  EXPECT_TRUE(Rows().isEmpty());

  // A layer is needed from here on: with an empty table the zero count below would say nothing
  // about whether the refused runs had read it.
  Layer(1, 0, "0", "2", "G");
  EXPECT_EQ(Query->ExecuteClassification(op->OperationID() + 5, *Table, nullptr, false, 0, 0, false, layers),
            qlqce_opid);
  Init("WELL");
  EXPECT_EQ(Query->ExecuteClassification(op->OperationID(), *Table, nullptr, false, 0, 0, false, layers),
            qlqce_loctype);
  EXPECT_EQ(layers.Schichten.Count(), 0) << "nothing is read for another object type";
  EXPECT_FALSE(Run(op->OperationID()));
  EXPECT_TRUE(Rows().isEmpty());
  Init("borehole");  // letter case does not count
  EXPECT_TRUE(Run(op->OperationID()));
  EXPECT_FALSE(Run(op->OperationID(), qlqo_abfolge)) << "no profile type of that identifier";
}

// Layer by layer: "G" makes 1 and 2 true and 3 false, so 1 is reported; "s" makes 2 and 3 true, so
// 2 is reported; "u" makes none true and gives 0. The flag in the last field belongs to the row,
// while NotUnique covers the whole run and is set as soon as one layer has several true
// classifications.
TEST_F(LayerQueryRun, AllLayerClassificationsReportTheLowestTrueOne) {
  AddLayer("Gravel", "$1:");
  AddLayer("Coarse", "$1: OR $2:");
  AddLayer("Sand", "$2: AND NOT $1:");
  TGClass_SVQ_Operation* all = Classification("0");
  Layer(1, 0, "0", "2", "G");
  Layer(2, 0, "2", "3.5", "s");
  Layer(3, 0, "3.5", "5", "u");
  ASSERT_TRUE(Run(all->OperationID()));
  EXPECT_EQ(ErrorLayers, 0);
  EXPECT_EQ(Rows(), (QStringList{"P1|12|101|7|0.0000|2.0000|2.0000|1||1", "P1|12|102|7|2.0000|3.5000|1.5000|2||1",
                                 "P1|12|103|7|3.5000|5.0000|1.5000|0||0"}))
      << "gravel and sand are each true twice; silt is nothing and unique";
  EXPECT_TRUE(NotUnique);

  // A list of one reports only it.
  TGClass_SVQ_Operation* sand = Classification("3");
  // With the list "3" the sand layer reports 3 instead of 2. Classification 2 is still true for
  // it, but does not count against uniqueness because the operation does not name it.
  ASSERT_TRUE(Run(sand->OperationID()));
  EXPECT_EQ(Rows().at(1), U8("P1|12|102|7|2.0000|3.5000|1.5000|3||0"));
  EXPECT_FALSE(NotUnique);
}

TEST_F(LayerQueryRun, EmptyNumbersAndTheirNullOption) {
  // An option in brackets makes the token a whole condition: "$KF[NULL>=2]$" is true for an empty
  // KF or for one of at least 2, so "" and 3 pass and 1 does not. Without the option an empty
  // number makes the comparison false. ErrorLayers has to stay 0 in all these cases, also for the
  // option without an operator.
  struct Case {
    const char* Def;
    const char* Kf;
    bool True;
  } cases[] = {
      {"$KF$ > 1", "2.5", true},
      {"$KF$ > 1", "0.5", false},
      {"$KF$ > 1", "", false},  // an empty number: false, no error
      {"$KF[NULL>=2]$", "", true},
      {"$KF[NULL>=2]$", "3", true},
      {"$KF[NULL>=2]$", "1", false},
      {"$KF[NULL#2]$", "3", false},  // no operator
      {"$1: AND $KF$ < 1", "0.5", true},
  };
  TGClass_SVQ_Layer* layer = AddLayer("K", "");
  TGClass_SVQ_Operation* op = Classification("1");
  TGClass_Record* r = Layer(1, 0, "0", "2", "G");
  for (const Case& c : cases) {
    // One classification and one record serve all cases. Changing both in place between runs also
    // requires that a run takes up the new condition and the new value without a new Init().
    layer->SetLayerDef(U8(c.Def));
    r->SetValue(7, U8(c.Kf));
    ASSERT_TRUE(Run(op->OperationID())) << c.Def;
    EXPECT_EQ(ErrorLayers, 0) << c.Def;
    EXPECT_EQ(Results->GetRecord(0)->GetValue(7), c.True ? U8("1") : U8("0")) << c.Def << " " << c.Kf;
  }
  // A number field holding text goes in as a literal: it cannot add to the condition.
  layer->SetLayerDef(U8("$KF$ > 1"));
  // Pasted in as it stands, the value would turn the condition into "2 > 1 OR 1 > 1", which is
  // true. As a literal it is text compared with a number, which fails: the layer reports 0 and
  // counts as one error.
  r->SetValue(7, U8("2 > 1 OR 1"));
  EXPECT_TRUE(Run(op->OperationID()));
  EXPECT_EQ(Results->GetRecord(0)->GetValue(7), U8("0"));
  EXPECT_EQ(ErrorLayers, 1);
}

// An error belongs to the one classification that failed. The others of the same layer are still
// evaluated and reported, and the run as a whole returns qlqce_calc together with its layers.
TEST_F(LayerQueryRun, FailedEvaluationsAreCountedWithTheResults) {
  AddLayer("Gravel", "$1:");
  AddLayer("Broken", "$9: AND $1:");  // clause 9 does not exist
  AddLayer("Plain", "1=1");            // needs no token
  TGClass_SVQ_Operation* all = Classification("0");
  Layer(1, 0, "0", "2", "G");
  Layer(2, 0, "2", "4", "G");
  TSVO_QSchichten layers;
  EXPECT_EQ(Query->ExecuteClassification(all->OperationID(), *Table, nullptr, false, 0, 0, false, layers), qlqce_calc);
  for (const TSVO_QMSchicht* m : layers.Schichten.List()) {
    // The results stand in the order of the classification IDs, counted from 0 here: At(1) is
    // Broken with ID 2, and At(2) is Plain with ID 3. A failed one is marked as an error and as
    // not true, so it cannot be reported as a match.
    ASSERT_EQ(m->MSchicht.CalcLay.CalculatedLayers.Count(), 3);
    EXPECT_TRUE(m->MSchicht.CalcLay.CalculatedLayers.At(1)->LayerErr);
    EXPECT_FALSE(m->MSchicht.CalcLay.CalculatedLayers.At(1)->LayerTrue);
    EXPECT_FALSE(m->MSchicht.CalcLay.CalculatedLayers.At(2)->LayerErr) << "evaluated, whatever the other tokens";
    EXPECT_TRUE(m->MSchicht.CalcLay.CalculatedLayers.At(2)->LayerTrue);
  }
  EXPECT_TRUE(Run(all->OperationID())) << "code 5 is a run with results";
  EXPECT_EQ(Rows().size(), 2);
  // Broken fails once on each of the two layers, which gives 2.
  EXPECT_EQ(ErrorLayers, 2);

  // A condition that raises after one that did not still fails the layer.
  Query->FindLayer(2)->SetLayerDef(U8("1/0=1"));
  TSVO_QSchichten again;
  EXPECT_EQ(Query->ExecuteClassification(all->OperationID(), *Table, nullptr, false, 0, 0, false, again), qlqce_calc);
}

// The same short texts appear in both code fields, and some pairs come twice. An answer remembered
// by its text alone would be wrong for one of the fields: in {"G", "G"} clause 1 finds gravel in
// PETRO, while clause 3 looks for sand in PETRO2 and must be false.
TEST_F(LayerQueryRun, RepeatedTextsOfTwoFieldsKeepTheirOwnAnswers) {
  // A second code field: the answers of one field's text are not those of the other's.
  Table->TableStructure()->FieldDefs()->AddTextFieldDef(U8("PETRO2"), 200)->SetField_Dic(U8("S3PETRO"));
  // This is clause 3. It tests for the same code as clause 2 but on the other field, so the two
  // differ in nothing but where they look.
  AddClause("sand below", "s")->SetClauselField(U8("PETRO2"));
  AddLayer("Both", "$1: AND $3:");
  AddLayer("Either", "$2: OR $3:");
  TGClass_SVQ_Operation* all = Classification("0");
  const struct {
    const char *Petro, *Petro2;
    QList<qint32> Clauses;  // the true clauses, ascending
    bool Both, Either;
  } cases[] = {
      {"G", "s", {1, 3}, true, true}, {"s", "G", {2}, false, true}, {"G", "s", {1, 3}, true, true},
      {"G", "G", {1}, false, false},  {"s", "G", {2}, false, true},  {"s", "s", {2, 3}, false, true},
  };
  // The ID is worked out before Layer() appends, so the numbers run 1, 2, 3 and each case is a
  // main layer of its own. Index 8 is PETRO2, the field added after KF.
  for (const auto& c : cases) Layer(Table->RecordCount() + 1, 0, "0", "1", c.Petro)->SetValue(8, U8(c.Petro2));
  TSVO_QSchichten layers;
  ASSERT_EQ(Query->ExecuteClassification(all->OperationID(), *Table, nullptr, false, 0, 0, false, layers), qlqce_OK);
  ASSERT_EQ(layers.Schichten.Count(), qsizetype(std::size(cases)));
  for (qsizetype i = 0; i < layers.Schichten.Count(); ++i) {
    SCOPED_TRACE(i);
    const TSVO_QSSchicht& l = layers.Schichten.At(i)->MSchicht;
    // The true clauses are copied into a list and sorted, so that the comparison does not rest on
    // the order in which the run found them.
    QList<qint32> clauses(l.CalcLay.TrueClausels.begin(), l.CalcLay.TrueClausels.end());
    std::sort(clauses.begin(), clauses.end());
    EXPECT_EQ(clauses, cases[i].Clauses);
    ASSERT_EQ(l.CalcLay.CalculatedLayers.Count(), 2);
    EXPECT_EQ(l.CalcLay.CalculatedLayers.At(0)->LayerTrue, cases[i].Both);
    EXPECT_EQ(l.CalcLay.CalculatedLayers.At(1)->LayerTrue, cases[i].Either);
  }
}

// "$1:" and "$01:" are different texts for the same clause number. Each must be replaced in the
// condition, giving "(1=1) AND (1=1)"; a token left standing would make the evaluation fail.
// Query->Tokens shows the pairs, token and value separated by a tab.
TEST_F(LayerQueryRun, TwoTokensOfOneClauseEachGetTheirValue) {
  AddLayer("Gravel twice", "$1: AND $01:");
  TGClass_SVQ_Operation* all = Classification("0");
  Layer(1, 0, "0", "2", "G");
  ASSERT_TRUE(Run(all->OperationID()));
  EXPECT_EQ(ErrorLayers, 0);
  EXPECT_EQ(Rows(), QStringList{U8("P1|12|101|7|0.0000|2.0000|2.0000|1||0")});
  EXPECT_EQ(Query->Tokens, (QStringList{U8("$1:\t(1=1)"), U8("$01:\t(1=1)")}));
}

// Sand is added first and has ID 1, so the gravel main layer reports 2 with the value 2 * 3 = 6.
// Sub-layer 1 takes its top 0 from the main layer for the row, but gets neither a thickness nor a
// value for "$DEPTHFROM$ + 1". Sub-layer 2 has its own top 3 and so gives 4 and a thickness of 1.
TEST_F(LayerQueryRun, ExpressionsOnSubLayersWithInheritedDepths) {
  TGClass_SVQ_Layer* sand = AddLayer("Sand", "$2:");
  sand->LayerResult()->SetResultExpression(U8("$DEPTHFROM$ + 1"));
  TGClass_SVQ_Layer* gravel = AddLayer("Gravel", "$1:");
  gravel->LayerResult()->SetResultExpression(U8("2 * 3"));
  TGClass_SVQ_Operation* all = Classification("0");
  Layer(1, 0, "0", "4", "G");
  Layer(1, 1, "", "3", "s");     // no top of its own: the depth-from expression is not evaluated
  Layer(1, 2, "3", "4", "s");    // both depths of its own
  ASSERT_TRUE(Run(all->OperationID()));
  EXPECT_EQ(Rows(), (QStringList{"P1|12|101|7|0.0000|4.0000|4.0000|2|6.0000|0",
                                 "P1|12|102|7|0.0000|3.0000||1||0", "P1|12|103|7|3.0000|4.0000|1.0000|1|4.0000|0"}));
  // With this option the two components give no rows, and the main layer's row is left alone.
  ASSERT_TRUE(Run(all->OperationID(), 0, SVQOption(qlcop_WithoutSubLayers)));
  EXPECT_EQ(Rows().size(), 1);
}

// A range cuts the layers at its ends: for 3 to 6 the layer 2-5 is read as 3-5 and 5-8 as 5-6,
// while 0-2 and 8-9 fall outside. A range without extent, 4 to 4, reads nothing although it lies
// inside a layer. A range wider than the table, 0 to 20, does not stretch the last layer beyond 9.
TEST_F(LayerQueryRun, ARangeReadsOnlyTheLayersWithinIt) {
  AddLayer("Any", "$1: OR $2:");
  TGClass_SVQ_Operation* all = Classification("0");
  Layer(1, 0, "0", "2", "G");
  Layer(2, 0, "2", "5", "s");
  Layer(3, 0, "5", "8", "G");
  Layer(4, 0, "8", "9", "s");
  struct Case {
    double Von, Bis;
    bool Auto;
    const char* Ranges;
  } cases[] = {
      {3, 6, false, "3-5,5-6"},
      {3, 6, true, "0-2,2-5,5-8,8-9"},  // the automatic range: every layer whole
      {4, 4, false, ""},
      {0, 20, false, "0-2,2-5,5-8,8-9"},
  };
  for (const Case& c : cases) {
    TSVO_QSchichten layers;
    EXPECT_EQ(Query->ExecuteClassification(all->OperationID(), *Table, nullptr, true, c.Von, c.Bis, c.Auto, layers),
              qlqce_OK);
    QStringList ranges;
    // RangeHG and RangeLG hold the part of the layer inside the range, which is what the expected
    // texts list.
    for (const TSVO_QMSchicht* m : layers.Schichten.List())
      ranges << QStringLiteral("%1-%2").arg(m->MSchicht.RangeHG).arg(m->MSchicht.RangeLG);
    EXPECT_EQ(ranges.join(u','), U8(c.Ranges)) << c.Von << ".." << c.Bis << " auto " << c.Auto;
  }
}

// The first layer is gravel without components, so classification 2 fails; its bottom 2 lies above
// the level 3, so 3 is true. The second has the sand component that 2 asks for, and with its
// bottom 5 it reaches below the level, so 3 fails. Each layer therefore has one match and stays
// unique.
TEST_F(LayerQueryRun, SubLayerRulesAndGroundwater) {
  TGClass_SVQ_Layer* sand = AddLayer("Sand", "$2:");
  TGClass_SVQ_Layer* must = AddLayer("Gravel with sand", "$1:");
  must->LayerSearch()->SetLayerSub(qsu_must);
  must->LayerSearch()->SetLayerSearch(qls_mainonly);
  must->LayerSearch()->LayerSubMust()->AddID(sand->LayerID());
  TGClass_SVQ_Layer* dry = AddLayer("Dry gravel", "$1:");
  dry->LayerGroundWater()->SetGroundWater(qlw_oben);
  // The list starts empty and is filled by ID, leaving out Sand. Sand is not to be reported
  // itself, yet its answer on the components is needed by the rule of classification 2.
  TGClass_SVQ_Operation* op = Classification("");
  op->IDs()->AddID(must->LayerID());
  op->IDs()->AddID(dry->LayerID());
  Layer(1, 0, "0", "2", "G");           // no components
  Layer(2, 0, "2", "5", "G");
  Layer(2, 1, "2", "3", "s");           // a sand component
  TQuarloObjectLayerQueryInfo info = Query->FQuarloObjectInfo;
  info.HasGroundWaterLevel = true;
  info.GroundWaterLevel = 3;
  Query->SVQMain_InitLayerQueryExecute(info);
  // Leaving out the sub-layers takes away their rows, not their part in the rule: the second layer
  // still finds its sand component.
  ASSERT_TRUE(Run(op->OperationID(), 0, SVQOption(qlcop_WithoutSubLayers)));
  EXPECT_EQ(Rows(), (QStringList{"P1|12|101|7|0.0000|2.0000|2.0000|3||0", "P1|12|102|7|2.0000|5.0000|3.0000|2||0"}))
      << "qsu_must is false without components; the second layer reaches below the groundwater";
}

// A generalisation first needs a classification of the layers, which it makes for the run and
// gives up afterwards. The test checks that the stored classifications stay as they were and that
// no run operation is left, both after a normal run and after one that ends in an exception.
TEST_F(LayerQueryRun, GeneralisationKeepsItsClassificationOutOfTheQuery) {
  TGClass_SVQ_Layer* gravel = AddLayer("Gravel", "$1:");
  AddLayer("Sand", "$2:");
  AddPaket("Gravels", "1");
  Classification("0");  // a stored classification holds ID 1
  TGClass_SVQ_Operation* general = AddOperation(Query->Execute()->Generalisations(), "G", "1");
  Layer(1, 0, "0", "1", "G");
  Layer(2, 0, "1", "3", "G");
  Layer(3, 0, "3", "4", "s");
  const qsizetype stored = Query->Execute()->Classifications()->Count();
  ASSERT_TRUE(Run(general->OperationID(), qlqo_general));
  // The neighbours 0-1 and 1-3 both belong to packet 1 and become one row from 0 to 3 under the
  // record ID of the first, 101. The sand at 3-4 is in no packet and keeps a row with ID 0.
  EXPECT_EQ(Rows(), (QStringList{"P1|12|101|7|0.0000|3.0000|3.0000|1||0", "P1|12|103|7|3.0000|4.0000|1.0000|0||0"}));
  EXPECT_EQ(Query->Execute()->Classifications()->Count(), stored);
  EXPECT_EQ(Query->RunOperationCount(), 0);

  // A run that raises frees its classification too.
  gravel->SetLayerDef(U8("$PETRO$ = 'G'"));
  TQuarloObjectLayerQueryInfo info = Query->FQuarloObjectInfo;
  info.OnTranslateRecordData = [](const QString&, qint32, const QString&, TGClass_Record*, TGClass_TableStructure*,
                                  TLTO_CalculatedLocTypeVars*, TQuarloFieldType&) -> QString {
    throw EQuarloError::CreateStr(U8("unreadable"));
  };
  Query->SVQMain_InitLayerQueryExecute(info);
  TSVO_QSchichten layers;
  EXPECT_THROW(Query->ExecuteGeneralisation(general->OperationID(), *Table, false, 0, 0, false, layers), EQuarloError);
  EXPECT_EQ(Query->RunOperationCount(), 0);
  EXPECT_EQ(Query->Execute()->Classifications()->Count(), stored);
  EXPECT_EQ(Query->ExecuteGeneralisation(general->OperationID() + 3, *Table, false, 0, 0, false, layers), qlqce_opid);
}

// The pictures follow the depth range 1 to 4: the layer 0-2 is drawn as 1-2 and 2-5 as 2-4. A
// layer without a true classification still gets a picture, but one without signs, so the log has
// no hole there. MainSign() counts from 1, the MainSigns array from 0.
TEST_F(LayerQueryRun, SignsForTheLogPictures) {
  TGClass_SVQ_Layer* gravel = AddLayer("Gravel", "$1:");
  gravel->LayerSign()->SignDefs()->MainSign(1)->SetIndex(17);
  TGClass_SVQ_Operation* op = Classification("0");
  Layer(1, 0, "0", "2", "G");
  Layer(2, 0, "2", "5", "s");
  SV_GraphicPics::TSVO_LayerPics pics;
  qint32 errors = -1;
  EXPECT_EQ(Query->SVQMain_CalcClassificationSign(0, *Table, 1, 4, false, op->OperationID(), nullptr, nullptr, &pics,
                                                  &errors),
            qlqce_OK);
  EXPECT_EQ(errors, 0);
  ASSERT_EQ(pics.Count(), 2);
  EXPECT_EQ(pics.At(0)->HG, 1);
  EXPECT_EQ(pics.At(0)->LG, 2);
  EXPECT_EQ(pics.At(0)->FillSign.MainSignsC, 1);
  EXPECT_EQ(pics.At(0)->FillSign.MainSigns[0].Index, 17);
  EXPECT_EQ(pics.At(1)->LG, 4);
  EXPECT_EQ(pics.At(1)->FillSign.MainSignsC, 0);
  // The fixture's own fields end at index 7, so this value sits in a field beyond those the test
  // has filled.
  EXPECT_EQ(Table->GetRecord(0)->GetValue(9), U8("Gravel")) << "the layer record's result name field";
  EXPECT_EQ(Query->SVQMain_CalcClassificationSign(3, *Table, 1, 4, false, op->OperationID(), nullptr, nullptr, &pics),
            qlqce_opid);

  // The list "0" is resolved when the operation runs, so the packet added on the next line is part
  // of it. The second picture stands for the sand, which has no packet. The automatic range is
  // used this time, so the layers are taken whole.
  TGClass_SVQ_Operation* general = AddOperation(Query->Execute()->Generalisations(), "G", "0");
  AddPaket("Gravels", "1")->PaketSign()->SignDefs()->MainSign(1)->SetIndex(23);
  SV_GraphicPics::TSVO_LayerPics packets;
  EXPECT_EQ(Query->SVQMain_CalcClassificationSign(1, *Table, 0, 5, true, general->OperationID(), nullptr, nullptr,
                                                  &packets),
            qlqce_OK);
  ASSERT_EQ(packets.Count(), 2);
  EXPECT_EQ(packets.At(0)->FillSign.MainSigns[0].Index, 23);
  ASSERT_NE(packets.At(0)->QLQParams, nullptr);
  EXPECT_EQ(packets.At(0)->QLQParams->GetValue(1), U8("Gravels"));
}

// The classification to check with is found by its name, which equals the description of the
// table, "BHLAYERS". The answer is the name of the true classification with the lowest ID: for
// "G,s" both are true and 1, the sand, is returned. An empty answer means that nothing applies,
// for silt as well as for an object type the query is not made for.
TEST_F(LayerQueryRun, TheSyntaxCheckNamesTheFirstTrueLayerClassification) {
  Query->IsSyntax = true;
  Table->TableStructure()->Description()->SetTab_Desc(U8("BHLAYERS"));
  TGClass_SVQ_Layer* sand = AddLayer("Sand is not allowed here", "$2:");
  AddLayer("Neither gravel", "$1:");
  AddOperation(Query->Execute()->Classifications(), "BHLAYERS", "0");
  TSVQ_LayerQueries registry;
  // The registry gets a plain pointer to a query that the fixture owns. The list has to be emptied
  // before the registry goes out of scope, so that the query has one owner.
  registry.Queries.Add(Query.get());
  TGClass_Record* gravel = Layer(1, 0, "0", "2", "G");
  TGClass_Record* mixed = Layer(2, 0, "2", "4", "G,s");
  TGClass_Record* silt = Layer(3, 0, "4", "5", "u");
  const TQuarloObjectLayerQueryInfo info = Query->FQuarloObjectInfo;
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxQLS(info, *Table, *gravel), U8("Neither gravel"));
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxQLS(info, *Table, *mixed), sand->LayerName()) << "the lower ID first";
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxQLS(info, *Table, *silt), QString());
  TQuarloObjectLayerQueryInfo other = info;
  other.ObjectDescriptor = U8("WELL");
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxQLS(other, *Table, *gravel), QString());
  registry.Queries.DeleteAll();  // the query is the fixture's
}

// The lookup by name ignores blanks at the ends and letter case, and stays within the kind asked
// for: "Packets" is a generalisation, so among the classifications it gives -1. A name asked for
// with a missing ID or an unknown kind is an empty string, not an error.
TEST_F(LayerQueryRun, OperationsByKindNameAndID) {
  TGClass_SVQ_Operation* sands = AddOperation(Query->Execute()->Classifications(), "Sands [old]", "1");
  AddOperation(Query->Execute()->Generalisations(), "Packets", "0");
  auto* calc = AddItemOf<TGClass_SVQ_Calculation>(Query->Execute()->Calculations());
  calc->SetCalculationName(U8("Thickness"));
  calc->SetBasisID(4);
  calc->SetExpression(U8("$THICK$"));
  EXPECT_EQ(Query->GetOperationID(qlqo_class, U8(" sands [OLD] ")), sands->OperationID());
  EXPECT_EQ(Query->GetOperationID(qlqo_class, U8("Packets")), -1);
  EXPECT_EQ(Query->GetOperationID(qlqo_general, U8("packets")), 1);
  EXPECT_EQ(Query->GetOperationName(qlqo_calculation, calc->CalculationID()), U8("Thickness"));
  EXPECT_EQ(Query->GetOperationName(qlqo_abfolge, 1), QString());
  EXPECT_EQ(Query->GetOperationName(9, 1), QString());
  TStringList list;
  list.Add(U8("kept"));
  // The call appends to the list and leaves what is in it. The ID follows the name in brackets of
  // its own; since a name may contain brackets too, as "Sands [old] [1]" does, the ID is the last
  // pair.
  Query->GetOperations(qlqo_class, list, qlcb_all);
  EXPECT_EQ(list.ToStringList(), (QStringList{"kept", "Sands [old] [1]"}));

  TGClass_SVQ_Layer* gravel = AddLayer("Gravel", "$1:");
  gravel->LayerResult()->SetResultExpression(U8("1+1"));
  gravel->LayerResult()->SetResultGUID(77);
  AddLayer("Sand", "$2:");
  Results->ClearRecords();
  // A classification gives one row for each classification it lists, with ID, name, expression and
  // result GUID. Sand is missing because the operation's list is "1".
  Query->GetResultDescriptions(qlqo_class, sands->OperationID(), U8("E1"), *Results);
  EXPECT_EQ(Rows(), QStringList{"E1|1|Gravel|1+1|77|||||"});
  Results->ClearRecords();
  Query->GetResultDescriptions(qlqo_calculation, calc->CalculationID(), U8("E1"), *Results);
  EXPECT_EQ(Rows(), QStringList{"E1|4|Thickness|$THICK$||||||"}) << "the basis ID, not its own";
  Results->ClearRecords();
  Query->GetResultDescriptions(qlqo_class, 99, U8("E1"), *Results);
  EXPECT_TRUE(Rows().isEmpty());
}

// The preview takes one main record and writes blocks of text for it and for its components: first
// the true classifications with their values, then the true clauses. A value is shown with two
// decimals, and "-" stands for a classification without an expression.
TEST_F(LayerQueryRun, ThePreviewListsTheMainLayerAndEachComponent) {
  TGClass_SVQ_Layer* gravel = AddLayer("Gravel", "$1:");
  gravel->LayerResult()->SetResultExpression(U8("2.5"));
  AddLayer("Sand", "$2:");
  TGClass_SVQ_Operation* all = Classification("0");
  Query->SetSignDesc(U8("SEP3SIGNS"));
  Query->SourceFile = U8("/queries/preview.QLQ");
  TGClass_Record* main = Layer(1, 0, "0", "4", "G");
  Layer(1, 1, "0", "2", "s");
  Layer(1, 2, "2", "4", "G");
  TSVQ_LayerQueries registry;
  registry.Queries.Add(Query.get());
  QString signs;
  TLayerSign sign{};
  TStringList text;
  // The query file is found whatever the letter case of its path. An operation the file does not
  // have gives false, whereas a file that is not registered, as at the end, throws. The same text
  // list goes to the next call, whose result is compared whole, so nothing of this attempt may
  // remain in it.
  EXPECT_FALSE(registry.SVQMain_LayerQueryPreview(U8("/queries/PREVIEW.qlq"), 99, Query->FQuarloObjectInfo, *Table,
                                                  *main, signs, sign, text));
  ASSERT_TRUE(registry.SVQMain_LayerQueryPreview(U8("/queries/PREVIEW.qlq"), all->OperationID(),
                                                 Query->FQuarloObjectInfo, *Table, *main, signs, sign, text));
  EXPECT_EQ(signs, U8("SEP3SIGNS"));
  const QString rule(120, u'-');
  const QStringList expected = {
      "Main-layer (0.00 - 4.00) Layer classification:", "", "0001: Gravel", "Calculation value: 2.50", rule, "",
      "Main-layer (0.00 - 4.00) Single conditions:", "", "0001: gravel", rule, "",
      "Sub-layer 1 (0.00 - 2.00) Layer classification:", "", "0002: Sand", "Calculation value: -", rule, "",
      "Sub-layer 1 (0.00 - 2.00) Single conditions:", "", "0002: sand", rule, "",
      "Sub-layer 2 (2.00 - 4.00) Layer classification:", "", "0001: Gravel", "Calculation value: 2.50", rule, "",
      "Sub-layer 2 (2.00 - 4.00) Single conditions:", "", "0001: gravel", rule, ""};
  EXPECT_EQ(text.ToStringList(), expected);
  // The list is emptied without freeing the query, which is still used on the next line. From here
  // on no file is registered, so the last call has nothing to find.
  registry.Queries.DeleteAll();
  EXPECT_THROW(registry.SVQMain_LayerQueryPreview(U8("/queries/missing.QLQ"), 1, Query->FQuarloObjectInfo, *Table,
                                                  *main, signs, sign, text),
               EQuarloError);
}

namespace {

// Layers of a metre each from the top, one code each; clause 3 "u" (silt) and 4 "x" (stones)
// join gravel and sand, with the layer classifications 1 to 3 of the first three and the
// packets A (gravel), B (sand) and C (silt); stones have no packet.
class LayerQueryOperations : public LayerQueryRun {
 protected:
  // The base class has to run first: it makes clauses 1 and 2, which puts silt at 3 and stones at
  // 4. The classifications and the packets then use the same numbers 1 to 3 for gravel, sand and
  // silt.
  void SetUp() override {
    LayerQueryRun::SetUp();
    AddClause("silt", "u");
    AddClause("stones", "x");
    AddLayer("Gravel", "$1:");
    AddLayer("Sand", "$2:");
    AddLayer("Silt", "$3:");
    AddPaket("A", "1");
    AddPaket("B", "2");
    AddPaket("C", "3");
  }
  // Replaces the whole table: "G,u,s" gives gravel at 0-1, silt at 1-2 and sand at 2-3. Because
  // the table is emptied, the record IDs start at 101 again. The comma separates layers here, so
  // one layer cannot be given several codes this way.
  void Codes(const char* ACodes) {
    Table->ClearRecords();
    const QStringList codes = U8(ACodes).split(u',');
    for (qsizetype i = 0; i < codes.size(); ++i)
      Layer(int(i) + 1, 0, QByteArray::number(i).constData(), QByteArray::number(i + 1).constData(),
            codes[i].toUtf8().constData());
  }
  // Each layer of a profile-type run as "top-bottom:sequence/storey" ("top-bottom:0" outside
  // any sequence).
  QStringList Profile(qint32 AnID) {
    // The return code goes to Code, where the test can look at it after comparing the list. A
    // refused run shows as an empty list, so Code is needed to tell why.
    TSVO_QSchichten layers;
    Code = Query->ExecuteProfileType(AnID, *Table, false, 0, 0, false, layers);
    QStringList out;
    for (const TSVO_QMSchicht* m : layers.Schichten.List()) {
      const TSVO_QSSchicht& l = m->MSchicht;
      out << (l.FolgeID ? QStringLiteral("%1-%2:%3/%4").arg(l.HG).arg(l.LG).arg(l.FolgeID).arg(l.StockNr)
                        : QStringLiteral("%1-%2:0").arg(l.HG).arg(l.LG));
    }
    return out;
  }
  TGClass_SVQ_Calculation* Calculation(TSVQ_CalcBasis ABasis, quint16 ABasisID, const char* AExpression) {
    auto* c = AddItemOf<TGClass_SVQ_Calculation>(Query->Execute()->Calculations());
    c->SetCalculationBasis(ABasis);
    c->SetBasisID(ABasisID);
    c->SetExpression(U8(AExpression));
    return c;
  }
  // The three formulas are different constants, so a result tells which one was used: 2 above the
  // groundwater, 3 below it and 1 when no level is known.
  TGClass_SVQ_Geothermic* Geothermic(quint16 ABasisID) {
    auto* g = AddItemOf<TGClass_SVQ_Geothermic>(Query->Execute()->Geothermics());
    g->SetBasisID(ABasisID);
    g->SetExpressionWithoutWater(U8("2"));
    g->SetExpressionWithWater(U8("3"));
    g->SetExpressionUnknownWater(U8("1"));
    return g;
  }
  // Writes straight into the info the query already holds, so the callback and the object number
  // stay as they are and no new execution is begun.
  void GroundWater(double ALevel) {
    Query->FQuarloObjectInfo.HasGroundWaterLevel = true;
    Query->FQuarloObjectInfo.GroundWaterLevel = ALevel;
  }
  // Each layer of a geothermal run as "top-bottom=value" ("top-bottom=?" without a value).
  QStringList Geo(qint32 AnID, TGClass_LogLayerQueryGeothermic* AOptions, bool ATexts = false) {
    TSVO_QSchichten layers;
    // ATexts chooses between the value used for drawing and the one shown as text, which can
    // differ for the same layer. Four significant digits turn 2/3 into "0.6667", so the expected
    // texts can be written out.
    Code = Query->ExecuteGeothermic(AnID, nullptr, AOptions, *Table, nullptr, false, 0, 0, false, layers);
    QStringList out;
    for (const TSVO_QMSchicht* m : layers.Schichten.List()) {
      const TSVO_QSSchicht& l = m->MSchicht;
      const double v = ATexts ? l.GeothermicValueText : l.GeothermicValue;
      out << QStringLiteral("%1-%2=%3")
                 .arg(l.HG)
                 .arg(l.LG)
                 .arg(l.GeothermicValueError ? QStringLiteral("?") : QString::number(v, 'g', 4));
    }
    return out;
  }
  TSVQ_ClassError Code = qlqce_OK;
};

}  // namespace

// In the sequence "1,0,2" the 0 is a gap that may hold other packets or nothing. The second
// sequence is there for its packet 3: a run uses the packets its sequences name, and silt without
// a packet would end the gap as the stones do. In "x,G,u,u,s,x" the gap takes both silt layers,
// giving one succession from 1 to 5 between two unassigned layers.
TEST_F(LayerQueryOperations, ProfileTypesMatchPacketSequencesFromTheTop) {
  AddFolge("A gap B", "1,0,2");
  AddFolge("C A", "3,1");  // so that silt layers get their packet
  TGClass_SVQ_Operation* profile = AddOperation(Query->Execute()->ProfileTypes(), "P", "0");
  struct Case {
    const char* Codes;
    QStringList Expected;
  } cases[] = {
      {"G,u,s", {"0-3:1/1"}},                                // a packet the sequence does not name fills the gap
      {"G,x,s", {"0-3:0"}},                                  // a layer without packet ends the gap; no match
      {"G,s", {"0-2:1/1"}},                                  // an empty gap
      {"G", {"0-1:0"}},                                      // the sequence is longer than the layers
      {"G,s,G,s", {"0-2:1/1", "2-4:1/2"}},                   // two instances stay two layers
      {"x,G,u,u,s,x", {"0-1:0", "1-5:1/1", "5-6:0"}},        // the packet's two silt layers are one
      {"s,u,x,G", {"0-4:0"}},                                // unassigned neighbours are joined
  };
  const qsizetype stored = Query->Execute()->Generalisations()->Count();
  for (const Case& c : cases) {
    Codes(c.Codes);
    EXPECT_EQ(Profile(profile->OperationID()), c.Expected) << c.Codes;
    EXPECT_EQ(Code, qlqce_OK);
  }
  EXPECT_EQ(Query->RunOperationCount(), 0);
  EXPECT_EQ(Query->Execute()->Generalisations()->Count(), stored) << "the generalisation of a run is never stored";

  // Each run counts its storeys from 1 again; the rows name the sequence.
  Codes("G,s,G,s");
  // The same run twice gives storeys 1 and 2 both times; a counter that went on would give 3 and
  // 4. The result rows below carry the sequence ID 1 and the first record of each succession, 101
  // and 103, but not the storey.
  EXPECT_EQ(Profile(profile->OperationID()), (QStringList{"0-2:1/1", "2-4:1/2"}));
  ASSERT_TRUE(Run(profile->OperationID(), qlqo_abfolge));
  EXPECT_EQ(Rows(), (QStringList{"P1|12|101|7|0.0000|2.0000|2.0000|1||0", "P1|12|103|7|2.0000|4.0000|2.0000|1||0"}));
  EXPECT_EQ(Profile(profile->OperationID() + 1), QStringList{});
  EXPECT_EQ(Code, qlqce_opid);
}

// The succession reaches from 0 to 3. With a maximum of 2.5 the full and the end check fail
// because of the bottom 3, while the check of the beginning looks at the top 0 and passes; a
// maximum of 3 includes the bottom. The groundwater limits are inclusive as well: a level of 3
// still counts as below the succession and a level of 0 as above it.
TEST_F(LayerQueryOperations, SequenceDepthGroundwaterAndStoreyRules) {
  TGClass_SVQ_Folge* folge = AddFolge("A gap B", "1,0,2");
  TGClass_SVQ_Operation* profile = AddOperation(Query->Execute()->ProfileTypes(), "P", "1");
  Codes("G,s,s");  // a succession from 0 to 3 (the gap empty)
  struct Case {
    bool Depth;
    TSVQ_FolgenTiefe Range;
    double Max;
    TSVQ_GrundWasser Water;
    double Level;
    bool Match;
  } cases[] = {
      {true, qlf_full, 2.5, qlw_egal, 0, false},    {true, qlf_begin, 2.5, qlw_egal, 0, true},
      {true, qlf_end, 2.5, qlw_egal, 0, false},     {true, qlf_full, 3, qlw_egal, 0, true},
      {false, qlf_full, 0, qlw_oben, 3, true},      {false, qlf_full, 0, qlw_oben, 2, false},
      {false, qlf_full, 0, qlw_unten, 0, true},     {false, qlf_full, 0, qlw_unten, 1, false},
      {false, qlf_full, 0, qlw_zwischen, 1.5, true}, {false, qlf_full, 0, qlw_zwischen, 4, false},
  };
  for (const Case& c : cases) {
    // All settings are written in every case, since the sequence object is shared and would
    // otherwise carry a rule over from the case before.
    folge->FolgeDepth()->SetTiefenCheck(c.Depth);
    folge->FolgeDepth()->SetTiefenBereich(c.Range);
    folge->FolgeDepth()->SetTiefeMin(0);
    folge->FolgeDepth()->SetTiefeMax(c.Max);
    folge->FolgeGroundWater()->SetGroundWater(c.Water);
    Query->FQuarloObjectInfo.GroundWaterLevel = c.Level;
    EXPECT_EQ(Profile(profile->OperationID()), QStringList{c.Match ? "0-3:1/1" : "0-3:0"})
        << "range " << c.Range << " max " << c.Max << " water " << c.Water << " level " << c.Level;
  }
  folge->FolgeDepth()->SetTiefenCheck(false);
  folge->FolgeGroundWater()->SetGroundWater(qlw_egal);
  // The storeys are counted before the list is applied: the second succession keeps its number 2,
  // and the first goes back to being unassigned.
  folge->FolgeStockwerk()->StockwerkList()->AddID(2);
  Codes("G,s,G,s");
  EXPECT_EQ(Profile(profile->OperationID()), (QStringList{"0-2:0", "2-4:1/2"})) << "the first storey is released";

  // The temporary generalisation holds the packets of the sequences, once each.
  AddFolge("C A", "3,1");
  TGClass_SVQ_Operation* all = AddOperation(Query->Execute()->ProfileTypes(), "all", "0");
  TQuarloPtr<TGClass_IDList> ids = TGClass_IDList::CreateRoot();
  // The caller receives two things: the sequence IDs that were used, in the list, and an operation
  // with the packets of these sequences. "1,0,2" and "3,1" together give 0, 1, 2 and 3, with the
  // shared packet 1 listed once. The operation can be found by its ID while it exists and has to
  // be handed back through FreeRunGeneralisation.
  TGClass_SVQ_Operation* general = Query->MakeGeneralisationFromProfileType(all->OperationID(), *ids);
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(ids->GetSeparatedIDs(u','), U8("1,2"));
  EXPECT_EQ(general->IDs()->GetSeparatedIDs(u','), U8("0,1,2,3"));
  EXPECT_EQ(Query->FindGeneralisation(general->OperationID()), general);
  Query->FreeRunGeneralisation(general);
  EXPECT_EQ(Query->RunOperationCount(), 0);
  // Of "2,9" just sequence 2 exists. An operation that does not exist is another matter: it gives
  // a null pointer instead of a shorter list.
  TGClass_SVQ_Operation* some = AddOperation(Query->Execute()->ProfileTypes(), "some", "2,9");
  ids = TGClass_IDList::CreateRoot();
  Query->FreeRunGeneralisation(Query->MakeGeneralisationFromProfileType(some->OperationID(), *ids));
  EXPECT_EQ(ids->GetSeparatedIDs(u','), U8("2")) << "a sequence that does not exist is left out";
  EXPECT_EQ(Query->MakeGeneralisationFromProfileType(99, *ids), nullptr);
}

// A calculation gives one row without depths. For the gravel layers with KF 1 and 3 the count is 2
// and the sum 4, so 2 * 10 + 4 = 24; the sand's KF of 5 is left out. The row carries the ID of the
// first record that took part, 101 for gravel and 102 for sand, and 0 when none did. An empty
// expression leaves the value empty, which is different from 0.
TEST_F(LayerQueryOperations, CalculationsSumTheirBasisIntoOneRow) {
  Codes("G,s,G");
  Table->GetRecord(0)->SetValue(7, U8("1"));
  Table->GetRecord(1)->SetValue(7, U8("5"));
  Table->GetRecord(2)->SetValue(7, U8("3"));
  AddLayer("Never", "1=0");  // layer classification 4
  TGClass_SVQ_Operation* general = AddOperation(Query->Execute()->Generalisations(), "g", "1");
  struct Case {
    TSVQ_CalcBasis Basis;
    quint16 BasisID;
    const char* Expression;
    const char* Row;
  } cases[] = {
      // Two gravel layers of the three: the count, the sum of a number field of theirs.
      {qlc_layer, 1, "$%COUNT$ * 10 + $KF@SUM$", "P1|12|101|7||||1|24.0000|0"},
      {qlc_layer, 2, "$%COUNT$", "P1|12|102|7||||2|1.0000|0"},
      // True nowhere: details but no record, and a count of 0.
      {qlc_layer, 4, "$%COUNT$", "P1|12|0|7||||4|0.0000|0"},
      {qlc_layer, 1, "", "P1|12|101|7||||1||0"},
      // The packet A of the generalisation: its two layers.
      {qlc_paket, 1, "$%COUNT$", "P1|12|101|7||||1|2.0000|0"},
  };
  for (const Case& c : cases) {
    TGClass_SVQ_Calculation* calc = Calculation(c.Basis, c.BasisID, c.Expression);
    // The packet basis needs to know which generalisation makes the packets. The two gravel layers
    // are not neighbours, as the sand lies between them, so packet A has two layers and the count
    // is 2.
    calc->SetGeneralID(general->OperationID());
    ASSERT_TRUE(Run(calc->CalculationID(), qlqo_calculation)) << c.Expression;
    EXPECT_EQ(Rows(), QStringList{U8(c.Row)}) << c.Basis << " " << c.BasisID << " " << c.Expression;
  }
  EXPECT_EQ(Query->RunOperationCount(), 0);
  EXPECT_FALSE(Run(Calculation(qlc_MultiClassification, 1, "1")->CalculationID(), qlqo_calculation));
  EXPECT_FALSE(Run(99, qlqo_calculation));
  TGClass_SVQ_Calculation* wrongPacketRun = Calculation(qlc_paket, 1, "1");
  wrongPacketRun->SetGeneralID(77);
  EXPECT_FALSE(Run(wrongPacketRun->CalculationID(), qlqo_calculation)) << "no such generalisation";
}

// The level 2.5 lies inside the sand layer 2-3, which becomes 2-2.5 with the value 2 and 2.5-3
// with the value 3. As sums, each value is multiplied by its thickness: 2 * 0.5 = 1 and 3 * 0.5 =
// 1.5.
TEST_F(LayerQueryOperations, GeothermalLayersSplitAtTheGroundwater) {
  TGClass_SVQ_Operation* all = Classification("0");
  TGClass_SVQ_Geothermic* geo = Geothermic(all->OperationID());
  Codes("G,G,s,s,s");  // gravel 0-2, sand 2-5 (each layer a metre)
  TQuarloPtr<TGClass_LogLayerQueryGeothermic> options = TGClass_LogLayerQueryGeothermic::CreateRoot();
  EXPECT_EQ(Geo(geo->GeothermicID(), options.get()), (QStringList{"0-1=1", "1-2=1", "2-3=1", "3-4=1", "4-5=1"}))
      << "no groundwater: the unknown-water formula";
  GroundWater(2.5);
  EXPECT_EQ(Geo(geo->GeothermicID(), options.get()),
            (QStringList{"0-1=2", "1-2=2", "2-2.5=2", "2.5-3=3", "3-4=3", "4-5=3"}))
      << "the layer across the level is split";
  options->SetGeothermicText(lqgtv_sum);
  EXPECT_EQ(Geo(geo->GeothermicID(), options.get(), true),
            (QStringList{"0-1=2", "1-2=2", "2-2.5=1", "2.5-3=1.5", "3-4=3", "4-5=3"}))
      << "the sum texts are the value times the thickness";

  // Intervals 0-1 and 1-4: thickness-weighted means, the sum of the part as text.
  options->SetGeothermicDisplay(lqgtd_Intervalls);
  // The numbers are the bottoms of the intervals, the first one starting at 0. In 1-4 there are
  // 1.5 metres at 2 and 1.5 metres at 3, a sum of 3 + 4.5 = 7.5 and a mean of 7.5 / 3 = 2.5. The
  // layer 4-5 lies below the last interval and does not count.
  options->SetIntervalls(U8("1,4"));
  options->SetGeothermicText(lqgtv_specific);
  EXPECT_EQ(Geo(geo->GeothermicID(), options.get()), (QStringList{"0-1=2", "1-4=2.5"}));
  options->SetGeothermicText(lqgtv_sum);
  EXPECT_EQ(Geo(geo->GeothermicID(), options.get(), true), (QStringList{"0-1=2", "1-4=7.5"}));
  options->SetIntervalls(U8(""));
  EXPECT_EQ(Geo(geo->GeothermicID(), options.get()), QStringList{});
  EXPECT_EQ(Code, qlqce_params) << "intervals that cannot be prepared";

  EXPECT_EQ(Geo(geo->GeothermicID() + 1, options.get()), QStringList{});
  EXPECT_EQ(Code, qlqce_opid);
  // The geothermal operation itself is found now, but the classification it is built on is not.
  // Both cases end in the same code, so the code alone does not tell which of the two is missing.
  geo->SetBasisID(77);
  EXPECT_EQ(Geo(geo->GeothermicID(), options.get()), QStringList{});
  EXPECT_EQ(Code, qlqce_opid) << "no classification of its basis";
}

// By default one unknown layer takes the value from its whole interval. When unknown layers are
// ignored, the stones at 2-3 add 0 but keep their metre: (0 + 1 + 1) / 3 = 0.6667, not 1.
TEST_F(LayerQueryOperations, UnknownLayersLeaveAnIntervalWithoutValueUnlessIgnored) {
  TGClass_SVQ_Operation* all = Classification("0");
  TGClass_SVQ_Geothermic* geo = Geothermic(all->OperationID());
  Codes("G,G,x,s,s");  // the stones at 2-3 have no layer classification
  TQuarloPtr<TGClass_LogLayerQueryGeothermic> options = TGClass_LogLayerQueryGeothermic::CreateRoot();
  options->SetGeothermicDisplay(lqgtd_Intervalls);
  options->SetIntervalls(U8("2,5"));
  EXPECT_EQ(Geo(geo->GeothermicID(), options.get()), (QStringList{"0-2=1", "2-5=?"}));
  options->SetIgnoreUnknownLayers(true);
  EXPECT_EQ(Geo(geo->GeothermicID(), options.get()), (QStringList{"0-2=1", "2-5=0.6667"}))
      << "the unknown layer counts with its thickness and no value";
  // A single log to 100 stops at the last layer's bottom.
  options->SetGeothermicDisplay(lqgtd_SingleLog);
  // The end depth is cut to the bottom of the last layer, 5. The mean is then (1 + 1 + 0 + 1 + 1)
  // / 5 = 0.8; dividing by 100 would give 0.04.
  options->SetEndDepth(100);
  EXPECT_EQ(Geo(geo->GeothermicID(), options.get()), QStringList{"0-5=0.8"});
  options->SetIgnoreUnknownLayers(false);
  EXPECT_EQ(Geo(geo->GeothermicID(), options.get()), QStringList{"0-5=?"});

  // A geothermal calculation takes the single log's value down to 100, unknown layers left out.
  TGClass_SVQ_Calculation* calc = Calculation(qlc_geothermic, geo->GeothermicID(), "");
  ASSERT_TRUE(Run(calc->CalculationID(), qlqo_calculation));
  EXPECT_EQ(Rows(), QStringList{U8("P1|12|0|7||||0|0.8000|0")});
}

// One entry point draws both kinds. A succession is a single picture from 1 to 4 with the sign of
// its sequence and its name among the parameters. A geothermal run keeps one picture for each
// layer and picks the sign from the legend item whose range holds the value.
TEST_F(LayerQueryOperations, LogPicturesOfProfileTypesAndGeothermalOperations) {
  TGClass_SVQ_Folge* folge = AddFolge("A gap B", "1,0,2");
  folge->FolgeSign()->SignDefs()->MainSign(1)->SetIndex(31);
  TGClass_SVQ_Operation* profile = AddOperation(Query->Execute()->ProfileTypes(), "P", "1");
  Codes("x,G,s,s");
  SV_GraphicPics::TSVO_LayerPics pics;
  EXPECT_EQ(Query->SVQMain_CalcClassificationSign(qlqo_abfolge, *Table, 0, 4, true, profile->OperationID(), nullptr,
                                                  nullptr, &pics),
            qlqce_OK);
  ASSERT_EQ(pics.Count(), 2);
  EXPECT_EQ(pics.At(0)->FillSign.MainSignsC, 0);
  EXPECT_EQ(pics.At(1)->HG, 1);
  EXPECT_EQ(pics.At(1)->LG, 4);
  EXPECT_EQ(pics.At(1)->FillSign.MainSigns[0].Index, 31);
  ASSERT_NE(pics.At(1)->QLQParams, nullptr);
  EXPECT_EQ(pics.At(1)->QLQParams->GetValue(1), U8("A gap B"));

  TGClass_SVQ_Operation* all = Classification("0");
  TGClass_SVQ_Geothermic* geo = Geothermic(all->OperationID());
  auto* item = AddItemOf<TGClass_RangeLegendItem>(geo->Legend());
  // No groundwater level is set, so the known layers have the value 1, which lies between 0.5 and
  // 1.5. The picture of the gravel therefore carries sign 44.
  item->SetMinValue(0.5);
  item->SetMaxValue(1.5);
  item->Sign()->SignDefs()->MainSign(1)->SetIndex(44);
  TQuarloPtr<TGClass_LogLayerQueryGeothermic> options = TGClass_LogLayerQueryGeothermic::CreateRoot();
  SV_GraphicPics::TSVO_LayerPics values;
  EXPECT_EQ(Query->SVQMain_CalcClassificationSign(qlqo_geothermic, *Table, 0, 4, true, geo->GeothermicID(), nullptr,
                                                  options.get(), &values),
            qlqce_OK);
  ASSERT_EQ(values.Count(), 4);
  EXPECT_EQ(values.At(0)->FillSign.MainSignsC, 0) << "the stones have no value";
  EXPECT_EQ(values.At(1)->FillSign.MainSigns[0].Index, 44);
}

// The macro returns the geothermal value of one record as text, and an empty string wherever there
// is nothing to give. The parts above and below the groundwater are averaged without regard to
// thickness: the layer 1-4 with the level 2 has 1 metre at 2 and 2 metres at 3.5, and the answer
// is (2 + 3.5) / 2 = 2.75, where weighting would give 3.
TEST_F(LayerQueryOperations, TheGeothermalMacroValueOfOneLayerRecord) {
  TGClass_SVQ_Operation* plain = Classification("1,2,3");
  TGClass_SVQ_Geothermic* geo = Geothermic(plain->OperationID());
  // A run of code 5: layer classification 5 is true for every layer, 4 names clause 9, which
  // does not exist, and fails.
  AddLayer("Broken", "$9: AND $2:");
  AddLayer("Always", "1=1");
  TGClass_SVQ_Geothermic* broken = Geothermic(Classification("5,4")->OperationID());
  Layer(1, 0, "0", "1", "G");
  TGClass_Record* record = Layer(2, 0, "1", "4", "s");  // the record asked for; the first is not read
  Query->SourceFile = U8("/queries/geo.QLQ");
  TSVQ_LayerQueries registry;
  registry.Queries.Add(Query.get());
  // Emptying the list in a destructor also covers an early return from the test and an exception.
  // The guard is declared after the registry and is therefore destroyed before it, as it must be.
  struct Keep {
    TSVQ_LayerQueries& Registry;
    ~Keep() { Registry.Queries.DeleteAll(); }  // the fixture owns the query
  } keep{registry};

  enum { Plain, Broken, Missing };
  const struct Case {
    const char* Name;
    qint32 Kind;
    int Operation;
    const char* Code;
    double Water;  // negative: no groundwater level
    const char *Without, *With, *Unknown;
    const char* Descriptor;
    const char* Expected;
  } cases[] = {
      {"the mean of the parts above and below the groundwater", 5, Plain, "s", 2, "2", "3.5", "1", "BOREHOLE", "2.75"},
      {"one part without a groundwater level", 5, Plain, "s", -1, "2", "3", "1.25", "BOREHOLE", "1.25"},
      {"the operation kinds count from 1: 4 is no geothermal operation", 4, Plain, "s", -1, "2", "3", "1.25",
       "BOREHOLE", ""},
      {"a classification kind", 1, Plain, "s", -1, "2", "3", "1.25", "BOREHOLE", ""},
      {"all values negative", 5, Plain, "s", 2, "-1", "-2", "-1", "BOREHOLE", ""},
      {"a negative and a positive value averaged", 5, Plain, "s", 2, "-1", "3", "1", "BOREHOLE", "1"},
      {"a part whose formula fails is left out", 5, Plain, "s", 2, "2.5", "(", "1", "BOREHOLE", "2.5"},
      {"no layer classification of the record: no value", 5, Plain, "x", 2, "2", "3", "1", "BOREHOLE", ""},
      {"a run of code 5 gives no value", 5, Broken, "s", -1, "2", "3", "1.25", "BOREHOLE", ""},
      {"no such operation (code 2)", 5, Missing, "s", -1, "2", "3", "1.25", "BOREHOLE", ""},
      {"another object type (code 3)", 5, Plain, "s", -1, "2", "3", "1.25", "WELL", ""},
  };
  const auto run = [&](const char* ASettings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + ", " + ASettings);
      // Both geothermal operations get the formulas of the case, so the empty answer for Broken
      // comes from its failing classification and not from different formulas.
      for (TGClass_SVQ_Geothermic* g : {geo, broken}) {
        g->SetExpressionWithoutWater(U8(c.Without));
        g->SetExpressionWithWater(U8(c.With));
        g->SetExpressionUnknownWater(U8(c.Unknown));
      }
      record->SetValue(6, U8(c.Code));
      TQuarloObjectLayerQueryInfo info = Query->FQuarloObjectInfo;
      info.ObjectDescriptor = U8(c.Descriptor);
      // A negative Water in the table means that the object has no level. It is turned into the
      // flag here and does not reach the query as a depth.
      info.HasGroundWaterLevel = c.Water >= 0;
      info.GroundWaterLevel = c.Water >= 0 ? c.Water : 0;
      const qint32 id = c.Operation == Plain    ? geo->GeothermicID()
                        : c.Operation == Broken ? broken->GeothermicID()
                                                : 99;
      EXPECT_EQ(registry.SVQMain_LOCVAR_Macro(U8("/queries/GEO.qlq"), c.Kind, id, info, *Table, *record),
                U8(c.Expected));
    }
  };
  run("the program's settings");
  // The format settings apply to the whole program, so they are kept and put back for the tests
  // that follow. The same cases run under both: the expected "2.75" holds with a comma as the
  // decimal separator too, so neither reading the formulas nor writing the answer may follow these
  // settings.
  const TFormatSettings before = FormatSettings();
  SetFormatSettings(TFormatSettings::German());
  run("German settings: \",\" as the decimal separator");
  SetFormatSettings(before);
  EXPECT_EQ(Query->RunOperationCount(), 0);

  // A missing file raises 3692, unless the kind is not served at all.
  quint16 error = 0;
  // The exception is caught by hand because its number is wanted. If nothing is thrown, error
  // stays 0 and the comparison below fails.
  try {
    registry.SVQMain_LOCVAR_Macro(U8("/queries/none.QLQ"), 5, geo->GeothermicID(), Query->FQuarloObjectInfo, *Table,
                                  *record);
  } catch (const EQuarloError& e) {
    error = e.QXError();
  }
  EXPECT_EQ(error, 3692);
  EXPECT_EQ(registry.SVQMain_LOCVAR_Macro(U8("/queries/none.QLQ"), 4, geo->GeothermicID(), Query->FQuarloObjectInfo,
                                          *Table, *record),
            QString());
}

namespace {
// The answers of one run, a line per layer: its true clauses (ascending) and the truth and
// error of each layer classification.
QStringList RunAnswers(TGClass_SVQ_LayerQuery& AQuery, qint32 AnID, TGClass_Table& ATable) {
  // A line such as "1 |1:10" reads: clause 1 is true, and classification 1 is true (1) without an
  // error (0). Clauses and classifications stand in one text, so two runs can be compared as plain
  // lists. The run has to succeed, which makes a failing condition show up at once.
  TSVO_QSchichten layers;
  EXPECT_EQ(AQuery.ExecuteClassification(AnID, ATable, nullptr, false, 0, 0, false, layers), qlqce_OK);
  QStringList out;
  for (const TSVO_QMSchicht* m : layers.Schichten.List()) {
    QList<qint32> clauses(m->MSchicht.CalcLay.TrueClausels.begin(), m->MSchicht.CalcLay.TrueClausels.end());
    std::sort(clauses.begin(), clauses.end());
    QString line;
    for (qint32 c : clauses) line += QString::number(c) + u' ';
    for (const TSVQ_CalculatedSingleLayer* l : m->MSchicht.CalcLay.CalculatedLayers.List())
      line += QStringLiteral("|%1:%2%3").arg(l->LayerID).arg(int(l->LayerTrue)).arg(int(l->LayerErr));
    out << line;
  }
  return out;
}
}  // namespace

// A query keeps the answers to texts it has seen. Here the same runs are made twice, once with a
// new execution before each and once within a single execution, and each pair has to agree. The
// clauses differ in field, dictionary and rule, so that an answer taken for the wrong one of them
// would show.
TEST_F(LayerQueryRun, AnswersKeptFromRunToRunAreThoseOfAFreshRun) {
  // Clauses with position, transition and attribute rules on two code fields of one
  // dictionary and a third of another; the texts of the table come again in later runs, in
  // another order and on the other field.
  Table->TableStructure()->FieldDefs()->AddTextFieldDef(U8("PETRO2"), 200)->SetField_Dic(U8("S3PETRO"));
  Table->TableStructure()->FieldDefs()->AddTextFieldDef(U8("COLOUR"), 200)->SetField_Dic(U8("S3FARBE"));
  auto* attr = AddClause("fine sand attribute", "fs");
  attr->ClauselTreePos()->SetClauselTreePosition(qcpt_attr);
  auto* transition = AddClause("gravel into sand", "G");
  transition->ClauselTransition()->SetClauselTransition(qcpm_must);
  transition->ClauselTransition()->SetAllowTransition(true);
  transition->ClauselTransition()->ClauselMainOEDef()->SetSingleDef(U8("s,u"));
  auto* alone = AddClause("silt alone", "u%");
  alone->ClauselTransition()->SetClauselTransition(qcpm_allein);
  alone->SetClauselField(U8("PETRO2"));
  auto* withAttr = AddClause("sand with fine sand", "s");
  withAttr->ClauselAttributes()->SetClauselAttributes(qcpa_must);
  withAttr->ClauselAttributes()->ClauselAttrMust()->SetSingleDef(U8("fs"));
  withAttr->SetClauselField(U8("PETRO2"));
  auto* gravel2 = AddClause("gravel, second field", "G");
  gravel2->SetClauselField(U8("PETRO2"));
  auto* grey = AddClause("grey", "gr");
  grey->SetClauselField(U8("COLOUR"));
  AddLayer("Gravel", "$1:");
  AddLayer("Sand not gravel", "$2: AND NOT $1:");
  AddLayer("Attribute or transition", "$3: OR $4:");
  AddLayer("Second field", "$5: OR $6: OR $7:");
  AddLayer("Grey gravel", "$8: AND ($1: OR $7:)");
  TGClass_SVQ_Operation* all = Classification("0");
  const char* const texts[] = {"G",      "s",   "G,s",   "G-s",   "s(fs)",  "(G-s)(fs)", "u",   "u?",
                               "u-G",    "G-u", "s(fs),G", "x",   "P:G",    "s  ",       "",    "G(gr)",
                               "gr",     "br",  "s,u-G",  "fs",   "G+s",    "s/u",       "lag", "G,s(fs)"};
  constexpr int n = int(std::size(texts));
  // The codes given here are placeholders: fill() overwrites them before the first run. What
  // counts is that there are as many layers as texts.
  for (int i = 0; i < n; ++i) Layer(i + 1, 0, "0", "1", texts[i]);
  // Run r puts text (i * 7 + r * 5) % n on PETRO, (i + r) % n on PETRO2 and the colour codes
  // by turns on COLOUR.
  const auto fill = [&](int r) {
    // There are 24 texts, and 7 has no factor in common with 24, so i * 7 reaches each text once
    // per run on PETRO. The shift by r moves them to other layers and into other pairs: in run 1
    // the first layer gets text 5, "(G-s)(fs)", on PETRO and text 1, "s", on PETRO2. What one run
    // has seen on one field thus comes back later on another.
    for (int i = 0; i < n; ++i) {
      TGClass_Record* rec = Table->GetRecord(i);
      rec->SetValue(6, U8(texts[(i * 7 + r * 5) % n]));
      rec->SetValue(8, U8(texts[(i + r) % n]));
      rec->SetValue(9, U8((i + r) % 3 == 0 ? "gr" : (i + r) % 3 == 1 ? "br" : "gr,br"));
    }
  };
  constexpr int runs = 4;
  QList<QStringList> fresh;
  for (int r = 0; r < runs; ++r) {
    fill(r);
    Init();  // a new execution keeps nothing of the last
    fresh << RunAnswers(*Query, all->OperationID(), *Table);
  }
  // This single Init() stands before the loop and not in it, so from the second run on the query
  // can use what it has kept. Moving it into the loop would make the comparison one of fresh runs
  // with fresh runs.
  Init();
  for (int r = 0; r < runs; ++r) {
    SCOPED_TRACE(r);
    fill(r);
    EXPECT_EQ(RunAnswers(*Query, all->OperationID(), *Table), fresh[r]);
  }
  // Something is true somewhere and false elsewhere: the table tests the answers.
  QString joined;
  for (const QStringList& run : fresh) joined += run.join(u'\n');
  for (const char* part : {"|1:1", "|1:0", "|3:1", "|3:0", "|4:1", "|4:0", "|5:1", "|5:0"})
    EXPECT_TRUE(joined.contains(QLatin1String(part))) << part;
}

// There is no Init() between the runs, so the query has to notice the changes by itself. The texts
// "G" and "s" are the same each time; what changes is the clause's definition, then the dictionary
// behind the code field. Going back to "G" must also bring back the first answers.
TEST_F(LayerQueryRun, KeptAnswersFollowTheClausesAndTheDictionaries) {
  AddLayer("Gravel", "$1:");
  TGClass_SVQ_Operation* all = Classification("0");
  Layer(1, 0, "0", "2", "G");
  Layer(2, 0, "2", "4", "s");
  const QStringList gravelFirst{U8("1 |1:10"), U8("|1:00")};
  EXPECT_EQ(RunAnswers(*Query, all->OperationID(), *Table), gravelFirst);
  Gravel->ClauselDef()->SetSingleDef(U8("s"));  // the clause changes between two runs
  EXPECT_EQ(RunAnswers(*Query, all->OperationID(), *Table), (QStringList{U8("|1:00"), U8("1 |1:10")}));
  Gravel->ClauselDef()->SetSingleDef(U8("G"));
  EXPECT_EQ(RunAnswers(*Query, all->OperationID(), *Table), gravelFirst);
  // Another dictionary is loaded under the descriptor: one without gravel.
  TGClass_Dictionary* other = L.Dics.Add(U8("S3PETRO"), U8(",-()+/"), {{"s", "sand", "S"}});
  AddLayerTypeParams(other);
  SetCodeTypes(other, "s", {1}, {10}, {50});
  EXPECT_EQ(RunAnswers(*Query, all->OperationID(), *Table), (QStringList{U8("|1:00"), U8("|1:00")}));
}

namespace {
// Every answer of a run, a line per main layer and sub-layer: its true clauses (ascending),
// then each entry's layer classification, truth, error and result expression value.
QStringList AllAnswers(TGClass_SVQ_LayerQuery& AQuery, qint32 AnID, TGClass_Table& ATable) {
  TSVO_QSchichten layers;
  EXPECT_EQ(AQuery.ExecuteClassification(AnID, ATable, nullptr, false, 0, 0, false, layers), qlqce_OK);
  QStringList out;
  // The line starts with "sub " for a sub-layer, then come the depths and the true clauses. An
  // entry such as "|1:100=10" means classification 1, true, no error in the condition, none in the
  // expression, value 10.
  const auto line = [&out](const TSVO_QSSchicht& L) {
    QList<qint32> clauses(L.CalcLay.TrueClausels.begin(), L.CalcLay.TrueClausels.end());
    std::sort(clauses.begin(), clauses.end());
    QString text = L.IsSub ? U8("sub ") : QString();
    text += QStringLiteral("%1..%2 ").arg(L.HG).arg(L.LG);
    for (qint32 c : clauses) text += QString::number(c) + u' ';
    for (const TSVQ_CalculatedSingleLayer* l : L.CalcLay.CalculatedLayers.List())
      text += QStringLiteral("|%1:%2%3%4=%5")
                  .arg(l->LayerID)
                  .arg(int(l->LayerTrue))
                  .arg(int(l->LayerErr))
                  .arg(int(l->ExprErr))
                  .arg(l->ExprValue);
    out << text;
  };
  for (const TSVO_QMSchicht* m : layers.Schichten.List()) {
    line(m->MSchicht);
    for (const TSVO_QSSchicht* s : m->SubSchichten.List()) line(*s);
  }
  return out;
}
}  // namespace

// What a run prepares from the query and the table may be used again by the next one, as long as
// nothing it was made from has changed. Each case changes one such thing between two runs of the
// same execution and compares the second with a run of a new execution.
TEST_F(LayerQueryRun, AKeptRunPlanFollowsEveryChangeOfWhatItIsMadeOf) {
  TGClass_SVQ_Layer* gravel = AddLayer("Gravel", "$1:");
  gravel->LayerResult()->SetResultExpression(U8("$KF$ * 2"));
  TGClass_SVQ_Layer* sand = AddLayer("Sand", "$2:");
  // It is not in the list "1,2" and gives no entry of its own. The sub-layer case below makes
  // classification 1 depend on it, so it has to be evaluated although it is not reported.
  AddLayer("Gravel without sand", "$1: AND NOT $2:");  // not reported
  TGClass_SVQ_Operation* run = Classification("1,2");
  Layer(1, 0, "0", "2", "G", "5");
  Layer(1, 1, "0", "1", "G,s", "3");
  Layer(2, 0, "2", "4", "s", "1");
  TGClass_Record* third = Layer(3, 0, "4", "6", "G,s", "2");
  // A text no run has seen yet, so that its clauses are tested rather than taken from the
  // answers kept for their stored form.
  const auto newText = [&] { third->SetValue(6, U8("G,u")); };
  const auto oldText = [&] { third->SetValue(6, U8("G,s")); };
  // Clauses freed and made again with the same stored form.
  const auto clausesAnew = [&] {
    // The clauses are taken out from the highest ID down and added again in the old order, so they
    // get the same numbers, as the two assertions confirm. They are new objects, and anything that
    // still pointed to the old ones would point to freed memory. The members have to be set again
    // for the same reason.
    Query->Definitions()->Clausels()->RemoveCollectionClassItemByValue(1, TVariant(2));
    Query->Definitions()->Clausels()->RemoveCollectionClassItemByValue(1, TVariant(1));
    Gravel = AddClause("gravel", "G");
    Sand = AddClause("sand", "s");
    ASSERT_EQ(Gravel->ClauselID(), 1);
    ASSERT_EQ(Sand->ClauselID(), 2);
    newText();
  };
  struct Case {
    const char* Name;
    // Undo has to restore exactly what Change did, since the query and the table go on to the next
    // case.
    std::function<void()> Change, Undo;
    bool Matters;  // the answers differ from those before the change
  };
  const Case cases[] = {
      {"a condition", [&] { sand->SetLayerDef(U8("$1: AND $2:")); }, [&] { sand->SetLayerDef(U8("$2:")); }, true},
      {"a result expression", [&] { gravel->LayerResult()->SetResultExpression(U8("$KF$ + 1")); },
       [&] { gravel->LayerResult()->SetResultExpression(U8("$KF$ * 2")); }, true},
      {"the reported layer classifications", [&] { run->IDs()->SetSeparatedIDs(U8("2"), u',', false, false); },
       [&] { run->IDs()->SetSeparatedIDs(U8("1,2"), u',', false, false); }, true},
      {"a layer kind", [&] { gravel->LayerSearch()->SetLayerSearch(qls_mainonly); },
       [&] { gravel->LayerSearch()->SetLayerSearch(qls_egal); }, true},
      {"the groundwater", [&] { gravel->LayerGroundWater()->SetGroundWater(qlw_oben); },
       [&] { gravel->LayerGroundWater()->SetGroundWater(qlw_egal); }, true},
      {"a sub-layer rule", [&] { gravel->LayerSearch()->LayerSubOEDef()->SetSeparatedIDs(U8("3"), u',', false, false); },
       [&] { gravel->LayerSearch()->LayerSubOEDef()->SetSeparatedIDs(QString(), u',', false, false); }, true},
      {"a clause prepared elsewhere and set back",
       [&] {
         // The clause is prepared while it holds "s" and then gets "G" back without being prepared
         // again. Its stored form is the one the kept plan knows, but its prepared state is not.
         // The new text on the third layer forces a real test of the clause, where the difference
         // would show.
         Gravel->ClauselDef()->SetSingleDef(U8("s"));
         Gravel->Prepare();
         Gravel->ClauselDef()->SetSingleDef(U8("G"));
         newText();
       },
       oldText, false},
      {"clauses made anew", clausesAnew, oldText, false},
      {"a layer moved before another", [&] { Table->GetTableData()->MoveItem(3, 2); },
       [&] { Table->GetTableData()->MoveItem(2, 3); }, true},
      {"the depth field renamed",
       [&] { Table->TableStructure()->FieldDefs()->Field(5)->SetField_Name(U8("DEPTHEND")); },
       [&] { Table->TableStructure()->FieldDefs()->Field(5)->SetField_Name(U8("DEPTHTO")); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The order matters: the run after Init() builds the plan, the change follows, and the next
    // run may use that plan. The second Init() then drops it for the comparison.
    Init();
    const QStringList before = AllAnswers(*Query, run->OperationID(), *Table);
    c.Change();
    const QStringList kept = AllAnswers(*Query, run->OperationID(), *Table);
    Init();
    const QStringList fresh = AllAnswers(*Query, run->OperationID(), *Table);
    EXPECT_EQ(kept, fresh);
    // Shows that the change really has an effect. If the answers were the same before and after, a
    // plan that had missed the change would pass unnoticed.
    if (c.Matters) { EXPECT_NE(fresh, before); }
    c.Undo();
  }
}

// An execution over many objects takes each next object with SVQMain_NextLayerQueryObject:
// every object's rows are those of a run begun for it alone, whatever the objects before it
// were (another object number, groundwater level, descriptor, a table whose code field sits
// elsewhere, the same texts with other values of a number token).
TEST_F(LayerQueryRun, TheNextObjectOfAnExecutionGetsTheRowsOfARunOfItsOwn) {
  TGClass_SVQ_Layer* sand = AddLayer("Sand", "$2:");
  sand->LayerResult()->SetResultExpression(U8("$KF$ * 2"));
  AddLayer("Dry gravel", "$1:")->LayerGroundWater()->SetGroundWater(qlw_oben);
  AddLayer("Permeable", "$KF$ > 1 AND NOT $1:");
  TGClass_SVQ_Operation* all = Classification("0");
  // The second table puts a field before the code field and the number.
  TQuarloPtr<TGClass_Table> moved = NewLayerTableWithComponents();
  TGClass_FieldDefs* f = moved->TableStructure()->FieldDefs();
  f->AddTextFieldDef(U8("NOTE"), 20);
  f->AddTextFieldDef(U8("PETRO"), 200)->SetField_Dic(U8("S3PETRO"));
  f->AddDoubleFieldDef(U8("KF"));
  // The number goes into the field after the code field, which holds for both tables: 6 and 7 in
  // one, 7 and 8 in the other. Layers and records are numbered from the count, so every object
  // starts again at record 101.
  const auto fill = [](TGClass_Table& ATable, int ACodeField, QList<QStringList> ALayers) {
    ATable.ClearRecords();
    for (const QStringList& l : ALayers) {
      TGClass_Record* r = ATable.AppendRecord();
      r->RecordID = 100 + ATable.RecordCount();
      r->SetValueInt(2, ATable.RecordCount());
      r->SetValueInt(3, 0);
      r->SetValue(4, l[0]);
      r->SetValue(5, l[1]);
      r->SetValue(ACodeField, l[2]);
      r->SetValue(ACodeField + 1, l[3]);
    }
  };
  struct TObject {
    qint32 ID;
    const char* Descriptor;
    bool Water;
    double Level;
    bool MovedTable;
    QList<QStringList> Layers;
  };
  const TObject objects[] = {
      {12, "BOREHOLE", true, 3, false, {{"0", "2", "G", "2"}, {"2", "5", "s", "0.5"}, {"5", "6", "s", ""}}},
      {13, "BOREHOLE", false, 0, true, {{"0", "2", "G", "2"}, {"2", "5", "s", "3"}, {"5", "6", "u", "4"}}},
      {14, "OTHER", true, 1, false, {{"0", "1", "G", "1"}}},
      {15, "borehole", true, 1, false, {{"0", "2", "G", "2"}, {"2", "5", "s", "0.5"}, {"5", "6", "s", "7"}}},
      {16, "BOREHOLE", true, 9, true, {{"0", "2", "G", "2"}, {"2", "5", "s", "0.5"}}},
  };
  // Runs one object from an empty table and an empty result set. ANext is the sole difference
  // between the two ways: it chooses between going on with the execution and starting a new one.
  const auto runObject = [&](const TObject& AObject, bool ANext) {
    TGClass_Table& table = AObject.MovedTable ? *moved : *Table;
    fill(table, AObject.MovedTable ? 7 : 6, AObject.Layers);
    TQuarloObjectLayerQueryInfo info;
    info.ObjectID = AObject.ID;
    info.ObjectDescriptor = U8(AObject.Descriptor);
    info.HasGroundWaterLevel = AObject.Water;
    info.GroundWaterLevel = AObject.Level;
    info.BoreholeElevation = 100;
    info.OnTranslateRecordData = TranslateField;
    if (ANext)
      Query->SVQMain_NextLayerQueryObject(info);
    else
      Query->SVQMain_InitLayerQueryExecute(info);
    Results->ClearRecords();
    bool notUnique = false;
    const bool done = Query->SVQMain_CalcOperationLayer(0, table, all->OperationID(), U8("P1"), U8("7"), *Results, 0,
                                                        notUnique);
    // The outcome comes first in the list, so a difference in success or uniqueness is seen even
    // when there are no rows. The flag is a fresh variable for each object and cannot carry over
    // from the last one.
    QStringList rows{QStringLiteral("done %1, not unique %2").arg(int(done)).arg(int(notUnique))};
    rows << Rows();
    return rows;
  };
  QList<QStringList> alone;
  // The expected rows are all made first, each in an execution of its own. In the loop after it
  // the first object begins the execution anew and the others follow with the next-object call.
  for (const TObject& o : objects) alone << runObject(o, false);
  for (qsizetype i = 0; i < qsizetype(std::size(objects)); ++i) {
    SCOPED_TRACE(objects[i].ID);
    EXPECT_EQ(runObject(objects[i], i > 0), alone[i]);
  }
  // The objects differ in what they give: groundwater, numbers and the failing descriptor.
  EXPECT_NE(alone[0], alone[3]);
  EXPECT_NE(alone[1], alone[4]);
  // The third object is of a type the query is not made for. Its run is refused without rows, and
  // the two borehole objects after it still have to give their full results.
  EXPECT_EQ(alone[2].value(0), QStringLiteral("done 0, not unique 0"));
}
