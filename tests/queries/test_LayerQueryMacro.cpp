// The "%QLQ" macro of a layer record as the program's macro parser reaches it: the database's
// configuration names a layer query file with a geothermal operation, the location object's
// parser adapter asks the process-wide layer query registry, which runs the operation on the
// record alone.
#include <gtest/gtest.h>

#include <QHash>
#include <QTemporaryDir>

#include "objects/ObjectFixture.h"
#include "objects/TG_ParserQuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitionsParser.h"
#include "queries/LayerQueryTestSupport.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Record.h"

using namespace objectfixture;

namespace {

class TConfigurationDouble : public IQuarloParserDatabase {
 public:
  QString ParserConfigurationParameter(const QString& ANamespace, const QString& AName) override {
    return Values.value(ANamespace + u'|' + AName);
  }
  QString ParserReplaceRootMacro(const QString& APath) override {
    return QString(APath).replace(QStringLiteral("%ROOT%"), Root);
  }
  QHash<QString, QString> Values;
  QString Root;
};

// A borehole of one layer table (type 2, no components) with the layers 0-2 and 2-5; a layer query file with layer classification 1 ("$0:", true for every
// layer) and a geothermal operation on it.
class LayerQueryMacro : public LayerQueryTest {
 protected:
  void SetUp() override {
    LayerQueryTest::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Object = MakeObject(U8("BOREHOLE"), {{"GENERAL", 1, {"LOCID", "RECID"}},
                                         {"LAYERS", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO"}}});
    TGClass_Table* layers = Object->TABLES_TableNeeded(2);
    AddRow(layers, {{2, U8("2")}, {3, U8("G")}});
    Second = AddRow(layers, {{2, U8("5")}, {3, U8("s")}});

    Query->SetObjectTypeDesc(U8("BOREHOLE"));
    AddLayer("Any", "$0:");
    TGClass_SVQ_Operation* all = AddOperation(Query->Execute()->Classifications(), "all", "1");
    Geo = AddItemOf<TGClass_SVQ_Geothermic>(Query->Execute()->Geothermics());
    Geo->SetBasisID(quint16(all->OperationID()));
    Geo->SetExpressionUnknownWater(U8("2.25"));
    Query->SaveQuarloClassToFile(Dir.filePath(U8("heat.QLQ")));

    Configuration.Root = Dir.path();
    Set(U8("HEAT"), U8("%ROOT%/heat.QLQ"));
    Set(U8("HEATOPERATION"), U8(" 5 "));
    Set(U8("HEATOPERATIONID"), QString::number(Geo->GeothermicID()));
    Adapter = std::make_unique<TParserQuarloObject>(Object.get(), &Configuration);
    Types = std::make_unique<TParserObjectTypeDefinitions>(Object->QuarloObjectDefinitions());
    Parser = TGClass_MacroParser::CreateRoot();
    Parser->ObjectTypeDefinitions = Types.get();
    Parser->OnGetQuarloObjectDescriptor = [](const QString&) { return U8("BOREHOLE"); };
    Parser->OnGetQuarloObject = [this](const QString&) -> IQuarloParserObject* { return Adapter.get(); };
    LoadGlobalLayerQueries();
  }
  void TearDown() override { FreeGlobalLayerQueries(); }

  void Set(const QString& AName, const QString& AValue) { Configuration.Values[U8("QLQ|") + AName] = AValue; }
  // The state and value of the formula's first reference, calculated for ARecord.
  std::pair<TMacroParameterState, QString> Evaluate(const QString& AFormula, TGClass_Record* ARecord) {
    auto parser = TGClass_MacroParser::CreateRoot();
    Parser->AssignParserSettings(parser.get());
    TGClass_CalcFormula* f = parser->InitializeSingleFormula(AFormula, false);
    f->SetProvideText(true);
    parser->CalculateSingleFormula(f, ARecord);
    const TGClass_MacroParameter* p = parser->ParameterReferences()->MacroParameter(0);
    return p ? std::pair{p->ParameterState(), p->RecordValue()} : std::pair{mpast_undefined, QString()};
  }

  QTemporaryDir Dir;
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_Record* Second = nullptr;
  TGClass_SVQ_Geothermic* Geo = nullptr;
  TConfigurationDouble Configuration;
  std::unique_ptr<TParserQuarloObject> Adapter;
  std::unique_ptr<TParserObjectTypeDefinitions> Types;
  TQuarloPtr<TGClass_MacroParser> Parser;
};

}  // namespace

TEST_F(LayerQueryMacro, TheParserReachesTheLayerQueryRegistry) {
  const QString macro = U8("$%QLQ=HEAT$");
  EXPECT_NE(ParserLayerQueryValue(), nullptr) << "installed with the query classes";
  const auto value = Evaluate(macro, Second);
  EXPECT_EQ(value.first, mpast_RecordValue);
  EXPECT_EQ(value.second, U8("2.25"));
  ASSERT_NE(GlobalLayerQueries()->GetLayerQuery(Dir.filePath(U8("heat.QLQ"))), nullptr) << "loaded once, kept";

  // Another kind gives an empty value, not a missing one.
  Set(U8("HEATOPERATION"), U8("4"));
  EXPECT_EQ(Evaluate(macro, Second), std::pair(mpast_EmptyValue, QString()));
  Set(U8("HEATOPERATION"), U8("5"));

  // An adapter's own answer comes first.
  Adapter->OnLayerQueryValue = [](const QString&, int, int, TGClass_Record*, QString& AResult) {
    AResult = U8("own");
    return true;
  };
  EXPECT_EQ(Evaluate(macro, Second).second, U8("own"));
  Adapter->OnLayerQueryValue = nullptr;

  // A missing file raises 3692 inside, which marks the reference missing.
  Set(U8("HEAT"), U8("%ROOT%/none.QLQ"));
  EXPECT_EQ(Evaluate(macro, Second).first, mpast_ParameterMissing);
  Set(U8("HEAT"), U8("%ROOT%/heat.QLQ"));

  // Outside core start and stop there is no registry to ask.
  FreeGlobalLayerQueries();
  EXPECT_EQ(Evaluate(macro, Second).first, mpast_ParameterMissing);
}
