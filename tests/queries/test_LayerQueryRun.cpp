// A layer query run on a borehole's layer table: the layers read (all, one, or within a
// depth range), their codes tested by the clauses, the layer classifications' conditions
// and result expressions evaluated, and what the run hands back as result rows, log
// pictures and the syntax check's answer.
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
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
  QString name = AMacro.mid(1, AMacro.size() - 2);
  if (const qsizetype b = name.indexOf(u'['); b >= 0) name = name.left(b);
  AKind = QStringList{"KF", "DEPTHFROM", "DEPTHTO"}.contains(name) ? quardft_Double : quardft_Text;
  const int field = AStructure->FieldDefs()->FindFieldIndex(name);
  return ARecord && field >= 0 ? ARecord->GetValue(field) : QString();
}

// A borehole layer table PRJ_ID, LOCID, LAYERID, LAYERCNTR, DEPTHFROM, DEPTHTO, PETRO (the
// petrography codes), KF (a number); clauses 1 "G" (gravel) and 2 "s" (sand).
class LayerQueryRun : public LayerQueryTest {
 protected:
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
    for (int i = 0; i < 10; ++i) Results->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("F%1").arg(i), 40);
    Init();
  }
  void Init(const char* ADescriptor = "BOREHOLE") {
    TQuarloObjectLayerQueryInfo info;
    info.ObjectID = 12;
    info.ObjectDescriptor = U8(ADescriptor);
    info.BoreholeElevation = 100;
    info.OnTranslateRecordData = TranslateField;
    Query->SVQMain_InitLayerQueryExecute(info);
  }
  TGClass_Record* Layer(int Id, int Cnt, const char* From, const char* To, const char* Petro, const char* Kf = "") {
    TGClass_Record* r = Table->AppendRecord();
    r->RecordID = 100 + Table->RecordCount();
    r->SetValueInt(2, Id);
    r->SetValueInt(3, Cnt);
    r->SetValue(4, U8(From));
    r->SetValue(5, U8(To));
    r->SetValue(6, U8(Petro));
    r->SetValue(7, U8(Kf));
    return r;
  }
  TGClass_SVQ_Operation* Classification(const char* IDs) {
    return AddOperation(Query->Execute()->Classifications(), "run", IDs);
  }
  // The rows of the last run, fields joined by "|".
  QStringList Rows() const {
    QStringList rows;
    for (int i = 0; i < Results->RecordCount(); ++i) {
      QStringList fields;
      for (int f = 0; f < 10; ++f) fields << Results->GetRecord(i)->GetValue(f);
      rows << fields.join(u'|');
    }
    return rows;
  }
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

TEST_F(LayerQueryRun, NoLayersOtherObjectTypesAndMissingOperations) {
  AddLayer("Gravel", "$1:");
  TGClass_SVQ_Operation* op = Classification("0");
  TSVO_QSchichten layers;
  EXPECT_EQ(Query->ExecuteClassification(op->OperationID(), *Table, nullptr, false, 0, 0, false, layers), qlqce_OK);
  EXPECT_TRUE(Run(op->OperationID()));
  EXPECT_TRUE(Rows().isEmpty());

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
  EXPECT_FALSE(Run(op->OperationID(), qlqo_abfolge)) << "a kind this entry point does not serve";
}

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
  ASSERT_TRUE(Run(sand->OperationID()));
  EXPECT_EQ(Rows().at(1), U8("P1|12|102|7|2.0000|3.5000|1.5000|3||0"));
  EXPECT_FALSE(NotUnique);
}

TEST_F(LayerQueryRun, EmptyNumbersAndTheirNullOption) {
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
    layer->SetLayerDef(U8(c.Def));
    r->SetValue(7, U8(c.Kf));
    ASSERT_TRUE(Run(op->OperationID())) << c.Def;
    EXPECT_EQ(ErrorLayers, 0) << c.Def;
    EXPECT_EQ(Results->GetRecord(0)->GetValue(7), c.True ? U8("1") : U8("0")) << c.Def << " " << c.Kf;
  }
  // A number field holding text goes in as a literal: it cannot add to the condition.
  layer->SetLayerDef(U8("$KF$ > 1"));
  r->SetValue(7, U8("2 > 1 OR 1"));
  EXPECT_TRUE(Run(op->OperationID()));
  EXPECT_EQ(Results->GetRecord(0)->GetValue(7), U8("0"));
  EXPECT_EQ(ErrorLayers, 1);
}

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
    ASSERT_EQ(m->MSchicht.CalcLay.CalculatedLayers.Count(), 3);
    EXPECT_TRUE(m->MSchicht.CalcLay.CalculatedLayers.At(1)->LayerErr);
    EXPECT_FALSE(m->MSchicht.CalcLay.CalculatedLayers.At(1)->LayerTrue);
    EXPECT_FALSE(m->MSchicht.CalcLay.CalculatedLayers.At(2)->LayerErr) << "evaluated, whatever the other tokens";
    EXPECT_TRUE(m->MSchicht.CalcLay.CalculatedLayers.At(2)->LayerTrue);
  }
  EXPECT_TRUE(Run(all->OperationID())) << "code 5 is a run with results";
  EXPECT_EQ(Rows().size(), 2);
  EXPECT_EQ(ErrorLayers, 2);

  // A condition that raises after one that did not still fails the layer.
  Query->FindLayer(2)->SetLayerDef(U8("1/0=1"));
  TSVO_QSchichten again;
  EXPECT_EQ(Query->ExecuteClassification(all->OperationID(), *Table, nullptr, false, 0, 0, false, again), qlqce_calc);
}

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
  ASSERT_TRUE(Run(all->OperationID(), 0, SVQOption(qlcop_WithoutSubLayers)));
  EXPECT_EQ(Rows().size(), 1);
}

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
    for (const TSVO_QMSchicht* m : layers.Schichten.List())
      ranges << QStringLiteral("%1-%2").arg(m->MSchicht.RangeHG).arg(m->MSchicht.RangeLG);
    EXPECT_EQ(ranges.join(u','), U8(c.Ranges)) << c.Von << ".." << c.Bis << " auto " << c.Auto;
  }
}

TEST_F(LayerQueryRun, SubLayerRulesAndGroundwater) {
  TGClass_SVQ_Layer* sand = AddLayer("Sand", "$2:");
  TGClass_SVQ_Layer* must = AddLayer("Gravel with sand", "$1:");
  must->LayerSearch()->SetLayerSub(qsu_must);
  must->LayerSearch()->SetLayerSearch(qls_mainonly);
  must->LayerSearch()->LayerSubMust()->AddID(sand->LayerID());
  TGClass_SVQ_Layer* dry = AddLayer("Dry gravel", "$1:");
  dry->LayerGroundWater()->SetGroundWater(qlw_oben);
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
  ASSERT_TRUE(Run(op->OperationID(), 0, SVQOption(qlcop_WithoutSubLayers)));
  EXPECT_EQ(Rows(), (QStringList{"P1|12|101|7|0.0000|2.0000|2.0000|3||0", "P1|12|102|7|2.0000|5.0000|3.0000|2||0"}))
      << "qsu_must is false without components; the second layer reaches below the groundwater";
}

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
  EXPECT_EQ(Table->GetRecord(0)->GetValue(9), U8("Gravel")) << "the layer record's result name field";
  EXPECT_EQ(Query->SVQMain_CalcClassificationSign(3, *Table, 1, 4, false, op->OperationID(), nullptr, nullptr, &pics),
            qlqce_opid);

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

TEST_F(LayerQueryRun, TheSyntaxCheckNamesTheFirstTrueLayerClassification) {
  Query->IsSyntax = true;
  Table->TableStructure()->Description()->SetTab_Desc(U8("BHLAYERS"));
  TGClass_SVQ_Layer* sand = AddLayer("Sand is not allowed here", "$2:");
  AddLayer("Neither gravel", "$1:");
  AddOperation(Query->Execute()->Classifications(), "BHLAYERS", "0");
  TSVQ_LayerQueries registry;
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
  Query->GetOperations(qlqo_class, list, qlcb_all);
  EXPECT_EQ(list.ToStringList(), (QStringList{"kept", "Sands [old] [1]"}));

  TGClass_SVQ_Layer* gravel = AddLayer("Gravel", "$1:");
  gravel->LayerResult()->SetResultExpression(U8("1+1"));
  gravel->LayerResult()->SetResultGUID(77);
  AddLayer("Sand", "$2:");
  Results->ClearRecords();
  Query->GetResultDescriptions(qlqo_class, sands->OperationID(), U8("E1"), *Results);
  EXPECT_EQ(Rows(), QStringList{"E1|1|Gravel|1+1|77|||||"});
  Results->ClearRecords();
  Query->GetResultDescriptions(qlqo_calculation, calc->CalculationID(), U8("E1"), *Results);
  EXPECT_EQ(Rows(), QStringList{"E1|4|Thickness|$THICK$||||||"}) << "the basis ID, not its own";
  Results->ClearRecords();
  Query->GetResultDescriptions(qlqo_class, 99, U8("E1"), *Results);
  EXPECT_TRUE(Rows().isEmpty());
}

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
  registry.Queries.DeleteAll();
  EXPECT_THROW(registry.SVQMain_LayerQueryPreview(U8("/queries/missing.QLQ"), 1, Query->FQuarloObjectInfo, *Table,
                                                  *main, signs, sign, text),
               EQuarloError);
}
