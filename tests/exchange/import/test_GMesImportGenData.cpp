// The general-data import on every test server: queried objects updated by their long name
// (Extend keeps a filled field, Replace writes it; an object of another type or one not
// queried is not imported), and new objects that all land in the project the first add
// returns, collected in the result group.
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_GMesImport.h"
#include "objectdata/DBDataObjectCopyFixture.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_GMesImportRecordInfo.h"

namespace {

class LiveGenDataImport : public LiveObjectCopyTest {
 protected:
  void SetUp() override {
    LiveObjectCopyTest::SetUp();
    if (IsSkipped()) return;
    RegisterImportClasses();
    ResetDatabaseQueryHooks();
    Import = TGClass_GMesImport::CreateRoot();
    Import->ParameterLink()->SetDataObjectTypeDesc(QStringLiteral("BOHRUNG"));
    Import->MesPointLink()->SetLinkField(QStringLiteral("NAME"));
    Query = TGClass_GQQuery::CreateRoot();
  }
  void TearDown() override {
    Import.reset();
    Source.reset();
    Query.reset();
    LiveObjectCopyTest::TearDown();
  }
  // Source columns NAME and SHORT.
  void MakeSource(const QList<QStringList>& ARows) {
    Source = TGClass_Table::CreateRoot();
    for (const char* n : {"NAME", "SHORT"}) Source->TableStructure()->FieldDefs()->AddTextFieldDef(QLatin1String(n), 40);
    for (const QStringList& r : ARows) {
      TGClass_Record* rec = Source->AppendRecord();
      for (int i = 0; i < r.size(); ++i) rec->SetValue(i, r[i]);
    }
  }
  QString Value(int ARecord, const char* AField) {
    return Import->ImportData->GetRecord(ARecord)->GetValue(Import->ImportData->FindFieldIndex(QLatin1String(AField)));
  }
  TGClass_GMesImportRecordInfo* Info(int ARecord) {
    return QuarloDynCast<TGClass_GMesImportRecordInfo>(Import->ImportData->GetRecord(ARecord)->RecordClassData());
  }
  TGMesImportRecordState State(int ARecord) { return Info(ARecord)->RecordState(); }
  QStringList Short(const QString& AProjectID) {
    return Values(*FDB,
                  QStringLiteral("SELECT SHORTNAME FROM ") + TableOf(*FDB, QStringLiteral("LOC_BOGEN")) +
                      QStringLiteral(" WHERE PRJ_ID = ? ORDER BY LOCID"),
                  {AProjectID});
  }

  TQuarloPtr<TGClass_GMesImport> Import;
  TQuarloPtr<TGClass_Table> Source;
  TQuarloPtr<TGClass_GQQuery> Query;
};

}  // namespace

TEST_P(LiveGenDataImport, QueriedObjectsAreUpdatedByTheirLinkValueAsTheUpdateTypeSays) {
  Import->ImportMode = GMesImportGenData_UpdateObjects;
  Import->ParameterLink()->ImportLinks({"SHORTNAME=SHORT"});
  Register(QStringLiteral("AB0001"), "PEGEL", 7, QStringLiteral("B7"));
  TGClass_GQResultObjects* objects = Query->QueryResult()->Objects();
  objects->AddLocationObject(QStringLiteral("AB0001"), 5, QStringLiteral("B5"));
  objects->AddLocationObject(QStringLiteral("AB0001"), 6, QStringLiteral("B6"));
  objects->AddLocationObject(QStringLiteral("AB0001"), 7, QStringLiteral("B7"));
  Import->CheckBuildQueryContent(*FDB, Query.get());
  ASSERT_TRUE(Import->QueryContent);
  EXPECT_EQ(Import->QueryContent->RecordCount(), 2);  // the other object type gets no row
  MakeSource({{"B5", "X5"}, {"B6", "S6"}, {"B7", "X7"}, {"B9", "X9"}});
  // Extend: the filled short name is refused, the record stays unchanged.
  Import->Records()->SetUpdateType(gmirup_Extend);
  Import->BuildObjectTypeImportData(*FDB, Source.get());
  ASSERT_EQ(Import->ImportData->RecordCount(), 4);
  EXPECT_EQ(State(0), gmirs_UpdateImport);
  EXPECT_EQ(Value(0, "SHORTNAME"), QStringLiteral("S5"));
  EXPECT_TRUE(Info(0)->ValueInfos()->HasUpdateState(gmius_NoUpdate));
  EXPECT_EQ(Value(0, "MIMPRECWRISTATE"), QStringLiteral("3"));
  EXPECT_EQ(State(2), gmirs_WithoutMesPointLink);
  EXPECT_EQ(State(3), gmirs_WithoutMesPointLink);
  EXPECT_EQ(Import->CountKeepRecords, 2);
  EXPECT_EQ(Import->CountNoImportRecords, 2);
  ASSERT_TRUE(Import->ExecuteObjectTypeImportData(Source.get(), nullptr));
  EXPECT_EQ(Short(QStringLiteral("AB0001")), (QStringList{"S5", "S6"}));
  EXPECT_FALSE(Import->QueryContent);  // freed by the execution
  // Replace: the new value is written, an equal one changes nothing.
  Import->CheckBuildQueryContent(*FDB, Query.get());
  Import->Records()->SetUpdateType(gmirup_Replace);
  Import->BuildObjectTypeImportData(*FDB, Source.get());
  EXPECT_EQ(Value(0, "SHORTNAME"), QStringLiteral("X5"));
  EXPECT_EQ(Value(0, "MIMPRECUPDSTATE"), QStringLiteral("1"));
  EXPECT_EQ(Import->CountUpdateRecords, 1);
  EXPECT_EQ(Import->CountKeepRecords, 1);
  ASSERT_TRUE(Import->ExecuteObjectTypeImportData(Source.get(), nullptr));
  EXPECT_EQ(Short(QStringLiteral("AB0001")), (QStringList{"X5", "S6"}));
  EXPECT_EQ(GUIDOf(*FDB, QStringLiteral("AB0001"), 5), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
  EXPECT_TRUE(Import->ImportProtocol.contains(ResStr(8947) + QStringLiteral(" (") + ResStr(8950) + u')'));
  EXPECT_TRUE(Import->ImportProtocol.last().startsWith(ResStr(8954)));
  // Without query content nothing is built.
  Import->BuildObjectTypeImportData(*FDB, Source.get());
  EXPECT_EQ(Import->ImportData->RecordCount(), 0);
  // The link value is compared as it stands, as the link preview compares it: a value with a
  // blank in front names no queried object.
  Import->CheckBuildQueryContent(*FDB, Query.get());
  MakeSource({{" B5", "Z5"}, {"B6", "Z6"}});
  Import->BuildObjectTypeImportData(*FDB, Source.get());
  ASSERT_EQ(Import->ImportData->RecordCount(), 2);
  EXPECT_EQ(State(0), gmirs_WithoutMesPointLink);
  EXPECT_EQ(State(1), gmirs_UpdateImport);
}

TEST_P(LiveGenDataImport, NewObjectsLandInTheProjectOfTheFirstAddAndInTheResultGroup) {
  Import->ImportMode = GMesImportGenData_NewObjects;
  Import->ParameterLink()->ImportLinks({"LONGNAME=NAME", "SHORTNAME=SHORT"});
  MakeSource({{"N1", "A"}, {"N2", "B"}, {"", ""}});
  Import->BuildObjectTypeImportData(*FDB, Source.get());
  ASSERT_EQ(Import->ImportData->RecordCount(), 2);
  EXPECT_EQ(State(0), gmirs_NewImport);
  EXPECT_EQ(Import->CountNewRecords, 2);
  const QStringList before = Objects(*FDB, QStringLiteral("AB0001"));
  ASSERT_TRUE(Import->ExecuteObjectTypeImportData(Source.get(), Query.get()));
  TGClass_GQResultObjects* group = Query->QueryResult()->Objects();
  ASSERT_EQ(group->Count(), 2);
  const QString project = group->Object(0)->PRJID();
  EXPECT_FALSE(project.isEmpty());
  EXPECT_EQ(group->Object(1)->PRJID(), project);
  EXPECT_EQ(group->Object(0)->VisName(), QStringLiteral("N1"));
  const QStringList names = Values(*FDB,
                                   QStringLiteral("SELECT LONGNAME FROM ") + TableOf(*FDB, QStringLiteral("LOC_BOGEN")) +
                                       QStringLiteral(" WHERE PRJ_ID = ? AND LOCID IN (?, ?) ORDER BY LOCID"),
                                   {project, group->Object(0)->LocationID(), group->Object(1)->LocationID()});
  EXPECT_EQ(names, (QStringList{"N1", "N2"}));
  // With a current project the objects go there.
  Import->CurrentProjectID = QStringLiteral("CD0002");
  Query = TGClass_GQQuery::CreateRoot();
  Import->BuildObjectTypeImportData(*FDB, Source.get());
  ASSERT_TRUE(Import->ExecuteObjectTypeImportData(Source.get(), Query.get()));
  EXPECT_EQ(Short(QStringLiteral("CD0002")), (QStringList{"A", "B"}));
  // Without a linked field nothing is imported.
  Import->ParameterLink()->ImportLinks({"LONGNAME=ELSEWHERE"});
  Import->BuildObjectTypeImportData(*FDB, Source.get());
  EXPECT_EQ(State(0), gmirs_WithoutMesParamLink);
  EXPECT_EQ(Import->CountNoImportRecords, 2);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveGenDataImport,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);
