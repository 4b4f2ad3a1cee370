// Databases opened by name and object numbers of projects, live on every test server.
#include <gtest/gtest.h>

#include "LiveDatabaseTest.h"
#include "ProjectTestSupport.h"
#include "base/Clock.h"
#include "base/EXT_INIT.h"
#include "database/DatabaseTestSupport.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "platform/Registry.h"

namespace {
constexpr double kFixedMoment = 38353.0 + 36.0 / 86400.0;  // project identifier "110000"

class LiveProjects : public LiveDatabaseTest {
 protected:
  void SetUp() override {
    OpenLive(QStringLiteral("live"));
    if (IsSkipped()) return;
    SetNowClock([] { return TDateTime(kFixedMoment); });
  }
  void TearDown() override {
    SetNowClock(nullptr);
    CloseLive();
  }

  // The object registry with the given (project id, object number) rows.
  void Registry(const QList<QPair<QString, int>>& ARows) {
    TQXOBASDatabase& link = *FDB->QXODatabase();
    TQXO_DF_TabDef defs;
    defs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 20, 0, ftString, 0});
    defs.Add({QStringLiteral("LOCID"), quardft_Int, 10, 0, ftInteger, 0});
    link.CreateTableInDB(defs, QStringLiteral("QUARLO_LOC_LOCREG"));
    if (ARows.isEmpty()) return;
    TQXOTable rows;
    rows.FieldDefs = defs;
    int n = 0;
    for (const auto& r : ARows) {
      TQXO_DF_DataRecord* rec = rows.AppendRecord(++n);
      rec->SetStringValue(0, r.first);
      rec->SetIntValue(1, r.second);
    }
    link.InsertTableData(QStringLiteral("QUARLO_LOC_LOCREG"), rows, true);
  }

  // A cached project of the open database with these identifiers, the first the main one.
  TGClass_DatabaseProject* Project(const QStringList& AIDs) {
    auto params = TGClass_ProjectParams::CreateRoot();
    params->SetPrjID(AIDs.first());
    for (qsizetype i = 1; i < AIDs.size(); ++i) params->PrjIDs()->AddString(AIDs[i]);
    FDB->ProjectList()->CheckAddProjectParams(params.get());
    return FDB->PROJECT_Needed(params.get());
  }

};
}  // namespace

TEST_P(LiveProjects, AnEmptyRegistryGivesObjectNumberOne) {
  ASSERT_TRUE(FDB->IsOpen());
  EXPECT_FALSE(FDB->TABLE_Exists(QStringLiteral("QUARLO_LOC_LOCREG")));
  Registry({});
  EXPECT_TRUE(FDB->TABLE_Exists(QStringLiteral("QUARLO_LOC_LOCREG")));
  TGClass_DatabaseProject* p = Project({QStringLiteral("P1")});
  EXPECT_EQ(p->OBJECT_GetFirstFreeID(), 1);
  QString id = QStringLiteral("P1");
  EXPECT_EQ(p->OBJECT_GetFreeID(id), 1);
  EXPECT_EQ(id, QStringLiteral("P1"));
}

TEST_P(LiveProjects, AUsedUpIdentifierGetsANewOneAndNumberOne) {
  Registry({{QStringLiteral("A1"), 9998}, {QStringLiteral("A1"), 17}, {QStringLiteral("B2"), 5}});
  TGClass_DatabaseProject* p = Project({QStringLiteral("A1")});
  EXPECT_EQ(p->OBJECT_GetFirstFreeID(), 9999);
  QString id = QStringLiteral("A1");
  EXPECT_EQ(p->OBJECT_GetFreeID(id), 1);
  EXPECT_EQ(id, QStringLiteral("110000"));
  EXPECT_TRUE(p->ProjectParams()->HasPrjID(QStringLiteral("110000")));
  // The listed project that answered to the identifier on entry knows the new one too.
  EXPECT_TRUE(FDB->ProjectList()->FindProjectParams(QStringLiteral("A1"))->PrjIDs()->HasString(QStringLiteral("110000"), false));
  EXPECT_EQ(p->GetDatabaseProject_ProjectID(), QStringLiteral("A1"));  // the main one stays
}

TEST_P(LiveProjects, TheFirstIdentifierWithNumbersLeftWins) {
  Registry({{QStringLiteral("F1"), 9998}, {QStringLiteral("S2"), 41}, {QStringLiteral("S2"), 3}});
  TGClass_DatabaseProject* p = Project({QStringLiteral("F1"), QStringLiteral("S2")});
  QString id = QStringLiteral("F1");
  EXPECT_EQ(p->OBJECT_GetFreeID(id), 42);
  EXPECT_EQ(id, QStringLiteral("S2"));
}

TEST_P(LiveProjects, AProjectIdentifierWithAQuoteCountsOnlyItsOwnObjects) {
  Registry({{QStringLiteral("O'N"), 5}, {QStringLiteral("O"), 800}});
  TGClass_DatabaseProject* p = Project({QStringLiteral("O'N")});
  EXPECT_EQ(p->OBJECT_GetFirstFreeID(), 6);
  EXPECT_TRUE(FDB->TABLE_Exists(QStringLiteral("QUARLO_LOC_LOCREG")));  // nothing dropped
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveProjects,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
