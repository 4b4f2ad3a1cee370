// The object manager's queries of a database, live on each server: the database-queries
// node, system queries that replace the all-objects query in every language, the settings
// that hide type queries, inventory types without a name, node conditions of a location,
// group members added once, the node texts, and the measuring-point type queries in projects
// of every id length.
#include <gtest/gtest.h>

#include "LiveQueryTest.h"
#include "database/TG_DatabaseSettings.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_GQSystemQueries.h"
#include "tables/TG_TableStructure.h"
#include "base/EXT_INIT.h"

namespace {
class ObjectManagerQueries : public LiveQueryTest {
 protected:
  void SetUp() override {
    LiveQueryTest::SetUp();
    if (IsSkipped()) return;
    LoadGlobalSystemQueries();
    GlobalSystemQueries()->FreeAll();
  }
  void TearDown() override {
    FreeGlobalSystemQueries();
    UserLanguage = gstr_english;
    LiveQueryTest::TearDown();
  }
  // A system query of the object manager for nodes of that kind.
  TGClass_GQQuery* SystemQuery(TGQ_QueryParentNodeType ANode, TGQ_QueryResultType AResult = gqqrt_loc) {
    auto* s = AddItemOf<TGClass_GQSystemQuery>(GlobalSystemQueries());
    TGClass_GQQuery* q = s->GQQuery();
    q->SetQueryType(gqgqt_SysExecute);
    q->SetQueryResultType(AResult);
    q->QueryConfig()->ConfigSysExecute()->SetParentNodeType(ANode);
    return q;
  }
  void AddType(const char* ADesc, const char* AName) {
    auto* type = AddItemOf<TGClass_ObjectType>(FDB->ObjectTypeDefinitions()->GetObjectTypes());
    type->SetDescriptor(QLatin1String(ADesc));
    type->SetDisplayNamePlain(QLatin1String(AName));
  }
  QStringList Standard() {
    auto items = TGClass_PrjDefItems::CreateRoot();
    BuildStandardQueries(*FDB, items.get());
    QStringList out;
    for (TGClass_PrjDefItem* i : items->DefItems())
      out << i->Obj_Desc() + u':' + i->Obj_Name() + u':' +
                 QString::number(QuarloDynCast<TGClass_GQQuery>(i->Obj_Data())->QueryType());
    return out;
  }
};
}  // namespace

TEST_P(ObjectManagerQueries, TheDatabaseQueriesNodeNeedsObjectTypes) {
  SystemQuery(gqqn_DatabaseQueries);
  EXPECT_FALSE(QUERY_AddQOMDatabaseQueries(*FDB));
  EXPECT_TRUE(QUERY_HasNodeQueries(*FDB, gqqn_DatabaseQueries));
  EXPECT_FALSE(QUERY_HasNodeQueries(*FDB, gqqn_Project));
  AddType("BOHRUNG", "Borehole");
  EXPECT_TRUE(QUERY_AddQOMDatabaseQueries(*FDB));
}

TEST_P(ObjectManagerQueries, ASystemQueryReplacesAllObjectsInEveryLanguage) {
  AddType("BOHRUNG", "Borehole");
  TGClass_GQQuery* replacing = SystemQuery(gqqn_ProjectQueries);
  replacing->SetReplaceDefaultQuarloQuery(true);
  replacing->SetDefaultQuarloQueryName(QStringLiteral("2316"));
  replacing->SetQueryName(QStringLiteral("2316"));
  // The default name is matched in each language; the system query's own name, a message
  // number, takes the text of the language of its first use and keeps it.
  for (TResourceLanguage language : {gstr_german, gstr_english}) {
    UserLanguage = language;
    const QStringList items = Standard();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items[0], QStringLiteral("LOCQUERY:Alle Objekte:9")) << int(language);
  }
  // For another node kind it replaces nothing.
  replacing->QueryConfig()->ConfigSysExecute()->SetParentNodeType(gqqn_Project);
  EXPECT_EQ(Standard().value(0), QStringLiteral("LOCQUERY:") + ResStr(2316) + QStringLiteral(":0"));
}

TEST_P(ObjectManagerQueries, SettingsHideTypeQueriesAndNamelessInventoryTypes) {
  AddType("BOHRUNG", "Borehole");
  auto* invTypes = FDB->MeasurementDescription()->GetInvTypes();
  struct TInv {
    const char *Desc, *Name;
  } invs[] = {{"GW", "Groundwater"}, {"XX", "????????"}};
  for (const TInv& i : invs) {
    auto* inv = AddItemOf<TGClass_MeasurementInvType>(invTypes);
    inv->SetDescriptor(QLatin1String(i.Desc));
    inv->SetInvTypeName(QLatin1String(i.Name));
  }
  auto items = TGClass_PrjDefItems::CreateRoot();
  AddInvTypeQuery(*FDB, QStringLiteral("GW"), items.get());
  AddInvTypeQuery(*FDB, QStringLiteral("XX"), items.get());
  ASSERT_EQ(items->DefItems().size(), 1);
  EXPECT_EQ(items->DefItems()[0]->Obj_Name(), QStringLiteral("Groundwater"));
  EXPECT_TRUE(QuarloDynCast<TGClass_GQQuery>(items->DefItems()[0]->Obj_Data())
                  ->QueryConfig()
                  ->ConfigSysExecute()
                  ->OnlyIfResultsExists());  // "HideEmptyMesPointTypes" is set by default
  // Hidden location types: the all-objects query and the measuring-point queries stay.
  FDB->QXODatabase()->DatabaseSettings()->SetHideLocationTypes(true);
  AddObjectTypeQuery(*FDB, QStringLiteral("BOHRUNG"), items.get());
  AddObjectTypeQuery(*FDB, QString(), items.get());
  QStringList names;
  for (TGClass_PrjDefItem* i : items->DefItems()) names << i->Obj_Name();
  EXPECT_EQ(names, (QStringList{"Groundwater", ResStr(2316)}));
  // The user's switch hides the measuring-point queries of this database.
  RegWriteBool(QStringLiteral("Database"), FDB->DatabaseName(), QStringLiteral("QShowMesPointTypes"), false);
  auto none = TGClass_PrjDefItems::CreateRoot();
  AddInvTypeQuery(*FDB, QStringLiteral("GW"), none.get());
  EXPECT_TRUE(none->DefItems().isEmpty());
}

// The measuring-point queries of a project follow the display names of their inventory types
// as the system's lists sort them, without regard to case.
TEST_P(ObjectManagerQueries, MeasuringPointQueriesAreSortedByNameWithoutRegardToCase) {
  AddType("BOHRUNG", "Borehole");
  TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
  TGClass_ObjectType* type = defs->FindObjectType(QStringLiteral("BOHRUNG"), false);
  ASSERT_NE(type, nullptr);
  auto* invTypes = FDB->MeasurementDescription()->GetInvTypes();
  const struct {
    const char *Table, *Inv, *Name;
  } rows[] = {{"TZUL", "ZUL", "Zulauf"}, {"TABF", "ABF", "abfluss"}, {"TGRW", "GRW", "Grundwasser"}};
  for (const auto& r : rows) {
    TGClass_TableStructure* t = defs->AddCoreTableStructure(QLatin1String(r.Table));
    t->Description()->SetTab_Opt(1);
    t->Description()->SetTab_InvestigationType(QLatin1String(r.Inv));
    type->AddCoreTableDescriptor(QLatin1String(r.Table));
    auto* inv = AddItemOf<TGClass_MeasurementInvType>(invTypes);
    inv->SetDescriptor(QLatin1String(r.Inv));
    inv->SetInvTypeName(QLatin1String(r.Name));
  }
  QStringList mes;
  for (const QString& item : Standard())
    if (item.startsWith(QLatin1String("MESQUERY:"))) mes << item.section(u':', 1, 1);
  EXPECT_EQ(mes, (QStringList{"abfluss", "Grundwasser", "Zulauf"}));
}

// The standard query of a measuring-point type finds that type's filters in each project, a
// project stored with a short id ("AB12") and the one whose id begins with it ("AB1200")
// alike: the type is read from the identifiers' end, not at a place fixed for six characters.
TEST_P(ObjectManagerQueries, AMeasuringPointTypeQueryFindsItsPointsInProjectsOfEveryIdLength) {
  auto* invTypes = FDB->MeasurementDescription()->GetInvTypes();
  for (const char* desc : {"GW1", "GW2"})
    invTypes->AddInvType(QLatin1String(desc), mprt_FilReg)->SetInvTypeName(QStringLiteral("Filter ") + QLatin1String(desc));
  Location("AB12", 1, "Short", "PEGEL");
  Location("AB1200", 1, "Long", "PEGEL");
  const char* const filters[][3] = {
      {"AB12", "AB120001GW1001", "s1"},   {"AB12", "AB120001GW2001", "s2"},   {"AB1200", "AB12000001GW1001", "l1"},
      {"AB1200", "AB12000001GW2002", "l2"}, {"P00001", "P000010001GW1001", "p1"}, {"P00001", "P000010002GW2001", "p2"},
  };
  for (const auto& f : filters)
    Exec(QStringLiteral("INSERT INTO ") + Table("LOC_FILREG") +
         QStringLiteral(" (PRJ_ID, LOCID, INVID, INVNAME) VALUES ('%1', %2, '%3', '%4')")
             .arg(QLatin1String(f[0]))
             .arg(QLatin1String(f[1]).mid(QLatin1String(f[0]).size(), 4).toInt())
             .arg(QLatin1String(f[1]), QLatin1String(f[2])));
  // A project's run takes its locations by the project's GUID.
  for (const char* prj : {"AB12", "AB1200", "P00001"})
    Exec(QStringLiteral("UPDATE ") + Table("LOC_LOCREG") + QStringLiteral(" SET ProjectGUID = '{%1}' WHERE PRJ_ID = '%1'")
                                                               .arg(QLatin1String(prj)));
  const auto found = [&](const char* AType, const char* AProject) {
    auto items = TGClass_PrjDefItems::CreateRoot();
    AddInvTypeQuery(*FDB, QLatin1String(AType), items.get());
    EXPECT_EQ(items->DefItems().size(), 1);
    if (items->DefItems().isEmpty()) return QStringList();
    auto* q = QuarloDynCast<TGClass_GQQuery>(items->DefItems()[0]->Obj_Data());
    auto project = TGClass_ProjectParams::CreateRoot();
    project->SetPrjID(QLatin1String(AProject));
    project->SetPrjGUID(u'{' + QLatin1String(AProject) + u'}');
    // As the project's node of the object manager runs it: the project by its GUID.
    if (*AProject) q->TemplateObjID = project->PrjGUID();
    FDB->QUERY_Execute(q, *AProject ? project.get() : nullptr, tsqps_DisableDialog, QString(), 0);
    EXPECT_TRUE(q->SingleQueries()->Query(0)->LastExecuteError.isEmpty())
        << q->SingleQueries()->Query(0)->LastExecuteError.toStdString();
    return ObjectIDs(q);
  };
  struct TCase {
    const char *Type, *Project;
    QStringList Found;
  } cases[] = {
      {"GW1", "AB12", {"AB120001GW1001"}},
      {"GW2", "AB12", {"AB120001GW2001"}},
      {"GW1", "AB1200", {"AB12000001GW1001"}},
      {"GW2", "AB1200", {"AB12000001GW2002"}},
      {"GW1", "P00001", {"P000010001GW1001"}},
      {"GW1", "", {"AB12000001GW1001", "AB120001GW1001", "P000010001GW1001"}},
      {"GW2", "", {"AB12000001GW2002", "AB120001GW2001", "P000010002GW2001"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(found(c.Type, c.Project), c.Found) << c.Type << " in '" << c.Project << "'";
}

TEST_P(ObjectManagerQueries, NodeConditionsOfALocationAndGroupMembers) {
  TGClass_GQQuery* q = SystemQuery(gqqn_Location);
  q->QueryConfig()->ConfigSysExecute()->NodeConditions()->AddString(QStringLiteral("LOCTYPE=BOHRUNG"));
  struct TCase {
    TGQ_QueryParentNodeType Node;
    TGQ_QueryResultTypes Types;
    const char* Condition;
    bool Expected;
  } cases[] = {
      {gqqn_Location, 1, "BOHRUNG", true},
      {gqqn_Location, 1, "PEGEL", false},      // another type's location
      {gqqn_Location, 2, "BOHRUNG", false},    // measuring points only
      {gqqn_Project, 1, "BOHRUNG", false},     // another node kind
  };
  for (const TCase& c : cases)
    EXPECT_EQ(QUERY_CanAddQueryToQOM(*FDB, q, c.Node, c.Types, QLatin1String(c.Condition)), c.Expected)
        << c.Condition << ' ' << int(c.Node);
  // A group gets a location once.
  auto group = TGClass_GQQuery::CreateRoot();
  group->SetQueryExecuteType(gqqet_group);
  EXPECT_TRUE(QUERY_CheckAddGroupLocationObject(*FDB, group.get(), QStringLiteral("P00001"), 2, QStringLiteral("Beta")));
  EXPECT_FALSE(QUERY_CheckAddGroupLocationObject(*FDB, group.get(), QStringLiteral("P00001"), 2, QStringLiteral("Beta")));
  EXPECT_EQ(group->ObjectCount(), 1);
}

TEST_P(ObjectManagerQueries, NodeTextsFollowTheLanguage) {
  AddType("BOHRUNG", "Borehole");
  auto items = TGClass_PrjDefItems::CreateRoot();
  AddObjectTypeQuery(*FDB, QString(), items.get());
  AddObjectTypeQuery(*FDB, QStringLiteral("BOHRUNG"), items.get());
  auto* stored = AddItemOf<TGClass_PrjDefItem>(items.get());
  stored->SetObj_Name(QStringLiteral("Mine"));
  UserLanguage = gstr_german;
  EXPECT_EQ(QUERY_GetQOMName(*FDB, items->DefItems()[0]), ResStr(2316));
  EXPECT_EQ(QUERY_GetQOMName(*FDB, items->DefItems()[1]), QStringLiteral("Borehole"));
  EXPECT_EQ(QUERY_GetQOMName(*FDB, stored), QStringLiteral("Mine"));
  EXPECT_TRUE(QUERY_GetQOMName(*FDB, nullptr).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Servers, ObjectManagerQueries,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
