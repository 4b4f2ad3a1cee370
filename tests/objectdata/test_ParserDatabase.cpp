// The configuration parameters of a project database as the macro parser reads them: a
// borehole loaded into the database evaluates the "%QLQ" macro of a layer record through its
// own formulas and through an adapter made without a database, both finding the database on
// the object's owner chain; the parameters name a layer query file under the root folder
// macro and the operation. A database without the parameters leaves the reference missing.
#include <QTemporaryDir>

#include "LiveObjectDataDatabase.h"
#include "base/Quarlo.IOUtils.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/ObjectFixture.h"
#include "objects/TG_ParserQuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitionsParser.h"
#include "project/TG_ParserDatabase.h"
#include "queries/QueryClasses.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_Execute.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using namespace objectfixture;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
std::string ServerName(const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); }

// A borehole of the database with one layer table (type 2) holding the layers 0-2 and 2-5 and
// a formula that writes "$%QLQ=HEAT$" into the layer's HEATVAL; a layer query file in the
// program-data folder whose geothermal operation gives 2.25 for every layer.
class ParserDatabase : public LiveObjectDataDatabase {
 protected:
  void SetUp() override {
    // The real query classes first: the live database's support registers its own query
    // class only when none is there. A test of this process that ran before may have put that
    // stand-in under the query's name; a class name stands for one class in a process, so
    // the real query path cannot be had here then (a process of this test alone has it).
    if (FindAttachedQuarloClass(QStringLiteral("TGClass_GQQuery")) == test_support::TGClass_GQQuery::StaticClass())
      GTEST_SKIP() << "the stand-in object query of the live database tests holds the query's name in this process";
    RegisterQueryClasses();
    if (!OpenObjectDataDatabase()) return;
    RegisterGroundDescriptionClasses();
    LoadGlobalLayerQueries();
    ASSERT_TRUE(Dir.isValid());
    SavedProgramData = ProgramDataFolder();
    SetProgramDataFolder(Dir.path());

    TQuarloPtr<TGClass_SVQ_LayerQuery> query = TGClass_SVQ_LayerQuery::CreateRoot();
    query->SetObjectTypeDesc(U("BOREHOLE"));
    auto* layer = AddItemOf<TGClass_SVQ_Layer>(query->Definitions()->Layers());
    layer->SetLayerName(U("Any"));
    layer->SetLayerDef(U("$0:"));
    auto* all = AddItemOf<TGClass_SVQ_Operation>(query->Execute()->Classifications());
    all->SetOperationName(U("all"));
    all->IDs()->SetSeparatedIDs(U("1"), u',', false, false);
    auto* geo = AddItemOf<TGClass_SVQ_Geothermic>(query->Execute()->Geothermics());
    geo->SetBasisID(quint16(all->OperationID()));
    geo->SetExpressionUnknownWater(U("2.25"));
    GeothermicID = geo->GeothermicID();
    query->SaveQuarloClassToFile(Dir.filePath(U("heat.QLQ")));

    TQuarloPtr<TGClass_ObjectTypeDefinitions> defs =
        MakeDefinitions(U("BOREHOLE"), {{"GENERAL", 1, {"LOCID", "RECID"}},
                                        {"LAYERS", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO", "HEATVAL"}}});
    TGClass_CalcFormula* f = defs->FindDefinitionsCoreStructure(U("LAYERS"))->CalcFormulas()->AddCalcFormula();
    f->SetFormula(U("$%QLQ=HEAT$"));
    f->SetDestination(U("HEATVAL"));
    f->SetActive(true);
    f->SetOverwrite(true);
    Object = TGClass_QuarloObject::Database_Create(FDB);
    Object->RUNTIME_Initialisation(U("P00012"), 7, defs.get(), U("BOREHOLE"));
    Layers = Object->TABLES_TableNeeded(2);
    AddRow(Layers, {{2, U("2")}, {3, U("G")}});
    Second = AddRow(Layers, {{2, U("5")}, {3, U("s")}});
  }
  void TearDown() override {
    Object.reset();
    FreeGlobalLayerQueries();
    SetProgramDataFolder(SavedProgramData);
    CloseLive();
  }

  void Configure(const QStringList& ALines) {
    FDB->QXODatabase()->DatabaseSettings()->SetCompatibilityString(ALines.join(U("\r\n")));
  }
  QStringList FullConfiguration() const {
    return {U("HEAT=$%QUARLOROOT$/heat.QLQ"), U("HEATOPERATION= 5 "),
            U("HEATOPERATIONID=") + QString::number(GeothermicID)};
  }
  // The state and value of the formula's first reference for ARecord, read through AAdapter.
  static std::pair<TMacroParameterState, QString> Evaluate(IQuarloParserObject& AAdapter, TGClass_QuarloObject& AObject,
                                                           TGClass_Record* ARecord) {
    TParserObjectTypeDefinitions types(AObject.QuarloObjectDefinitions());
    auto parser = TGClass_MacroParser::CreateRoot();
    parser->ObjectTypeDefinitions = &types;
    parser->OnGetQuarloObjectDescriptor = [](const QString&) { return U("BOREHOLE"); };
    parser->OnGetQuarloObject = [&AAdapter](const QString&) -> IQuarloParserObject* { return &AAdapter; };
    TGClass_CalcFormula* f = parser->InitializeSingleFormula(U("$%QLQ=HEAT$"), false);
    f->SetProvideText(true);
    parser->CalculateSingleFormula(f, ARecord);
    const TGClass_MacroParameter* p = parser->ParameterReferences()->MacroParameter(0);
    return p ? std::pair{p->ParameterState(), p->RecordValue()} : std::pair{mpast_undefined, QString()};
  }

  QTemporaryDir Dir;
  QString SavedProgramData;
  int GeothermicID = 0;
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_Table* Layers = nullptr;
  TGClass_Record* Second = nullptr;
};

TEST_P(ParserDatabase, TheLayerQueryMacroReadsTheDatabaseConfiguration) {
  if (IsSkipped()) return;
  Configure(FullConfiguration() << U("FireDACConnection=DriverID=SQLite;Database=other.db"));
  TParserDatabase adapter(*FDB);
  EXPECT_EQ(adapter.ParserConfigurationParameter(U("QLQ"), U("heat")), U("$%QUARLOROOT$/heat.QLQ"))
      << "looked up by name, letter case ignored";
  EXPECT_EQ(adapter.ParserReplaceRootMacro(U("$%QUARLOROOT$/heat.QLQ")), Dir.filePath(U("heat.QLQ")));
  EXPECT_EQ(adapter.ParserConfigurationParameter(U("QLQ"), U("FireDACConnection")), QString())
      << "the connection is no configuration parameter";

  // The object's own formulas: the adapter they make finds the database itself.
  Object->TABLES_CalculateRecordFormulas(Layers, Second, -1, nullptr, 0);
  EXPECT_EQ(Second->GetValue(4), U("2.25"));
  TParserQuarloObject own(Object.get());
  ASSERT_NE(own.ParserDatabase(), nullptr);
  EXPECT_EQ(Evaluate(own, *Object, Second), std::pair(mpast_RecordValue, U("2.25")));
}

TEST_P(ParserDatabase, WithoutItsParametersTheReferenceIsMissing) {
  if (IsSkipped()) return;
  struct TCase {
    const char* Name;
    QStringList Lines;
  };
  QStringList noOperationID = FullConfiguration();
  noOperationID.removeLast();
  QStringList otherFile = FullConfiguration();
  otherFile[0] = U("HEAT=$%QUARLOROOT$/none.QLQ");
  const TCase cases[] = {
      {"no parameters", {}},
      {"no file", FullConfiguration().mid(1)},
      {"no operation id", noOperationID},
      {"a file that does not exist", otherFile},
  };
  for (const TCase& c : cases) {
    Configure(c.Lines);
    TParserQuarloObject own(Object.get());
    EXPECT_EQ(Evaluate(own, *Object, Second).first, mpast_ParameterMissing) << c.Name;
    Second->SetValue(4, U("old"));
    Object->TABLES_CalculateRecordFormulas(Layers, Second, -1, nullptr, 0);
    EXPECT_NE(Second->GetValue(4), U("2.25")) << c.Name;
  }

  // An object of no database has no configuration to read, whatever its database holds.
  Configure(FullConfiguration());
  TQuarloPtr<TGClass_QuarloObject> free = TGClass_QuarloObject::Empty_Create();
  free->RUNTIME_Initialisation(U("P00012"), 8, Object->QuarloObjectDefinitions(), U("BOREHOLE"));
  TGClass_Record* layer = AddRow(free->TABLES_TableNeeded(2), {{2, U("5")}, {3, U("s")}});
  TParserQuarloObject alone(free.get());
  EXPECT_EQ(alone.ParserDatabase(), nullptr);
  EXPECT_EQ(Evaluate(alone, *free, layer).first, mpast_ParameterMissing);
}

INSTANTIATE_TEST_SUITE_P(Servers, ParserDatabase, ::testing::Values(TTestServer::SQLite), ServerName);

}  // namespace
