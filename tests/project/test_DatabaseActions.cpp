// Database actions: the list that the system sets up and the permission view of stored
// queries and groups, live on every test server.
#include <gtest/gtest.h>

#include "LiveDatabaseTest.h"
#include "ProjectTestSupport.h"
#include "base/EXT_INIT.h"
#include "database/DatabaseTestSupport.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "platform/Registry.h"
#include "project/TG_DatabaseAction.h"

// Needs no server: the actions and the database are plain objects here, so this is a TEST that
// runs once, while the TEST_P cases below run per server.
TEST(DatabaseActions, TheBaseAndTheOptimizeActionDoNothing) {
  RegisterProjectTestClasses();
  auto actions = TGClass_DatabaseActions::CreateRoot();
  auto* optimize = AddItemOf<TGClass_DatabaseAction_ADC_Optimize>(actions.get());
  EXPECT_EQ(optimize->ActionImageIndex(), 88);
  EXPECT_EQ(optimize->GetImageIndex(), 25);
  EXPECT_EQ(optimize->GetUserClassName(), QStringLiteral("Optimize document tables"));
  EXPECT_EQ(optimize->GetExecuteCaption(), QStringLiteral("Execute"));
  EXPECT_TRUE(optimize->GetExecuteEnabled());
  EXPECT_FALSE(optimize->ExecuteAction());
  // An action added by hand has no database yet; SetupActions hands one over, as list[1] shows
  // below.
  EXPECT_EQ(optimize->Database(), nullptr);
  EXPECT_EQ(actions->GetUserClassName(), QStringLiteral("Operations"));

  auto db = TGClass_Database::CreateRoot();
  actions->SetupActions(db.get());
  const QList<TGClass_DatabaseAction*> list = actions->Actions();
  // SetupActions keeps what the list holds and appends: the Optimize item stays at index 0 and the
  // permission view comes behind it at index 1.
  ASSERT_EQ(list.size(), 2);
  EXPECT_TRUE(list[1]->InheritsFrom(TGClass_DatabaseAction_QueryGroupRestrictionView::StaticClass()));
  EXPECT_EQ(list[1]->Database(), db.get());
  EXPECT_EQ(list[1]->ActionImageIndex(), 8);
  EXPECT_EQ(list[1]->GetUserClassName(), QStringLiteral("Permissions for queries and object groups"));

  auto settings = TGClass_DatabaseSettingsList::CreateRoot();
  AddItemOf<TGClass_DatabaseSettings>(settings.get());
  EXPECT_EQ(settings->Settings().size(), 1);
}

namespace {
class PermissionView : public LiveDatabaseTest {
 protected:
  // OpenLive can mark the test as skipped, but that ends OpenLive and not SetUp. Without the
  // return, the lines below would work with a database that was not opened.
  void SetUp() override {
    OpenLive(QStringLiteral("LIVE"));
    if (IsSkipped()) return;
    FActions = TGClass_DatabaseActions::CreateRoot();
    FActions->SetupActions(FDB);
    // The list starts empty here, so the view is entry 0. value(0) gives null instead of asserting
    // when nothing was added, which the first test checks.
    FView = QuarloCast<TGClass_DatabaseAction_QueryGroupRestrictionView>(FActions->Actions().value(0));
  }
  // The actions hold a pointer to the database they were set up with, so they go before the
  // connection is closed.
  void TearDown() override {
    FActions.reset();
    CloseLive();
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }

  // Fills the two tables that the list is built from. Project P1 is known to the manager and P2 is
  // not; definition 2 is of the kind that the list leaves out.
  void Tables() {
    TQXO_DF_TabDef prj;
    prj.Add({QStringLiteral("PRJ_ID"), quardft_Text, 20, 0, ftString, 0});
    prj.Add({QStringLiteral("PRJ_NAME"), quardft_Text, 40, 0, ftString, 0});
    Link().CreateTableInDB(prj, QStringLiteral("LOCPRMGR"));
    TQXOTable prjRows;
    prjRows.FieldDefs = prj;
    TQXO_DF_DataRecord* r = prjRows.AppendRecord(1);
    r->SetStringValue(0, QStringLiteral("P1"));
    r->SetStringValue(1, QStringLiteral("Dam"));
    Link().InsertTableData(QStringLiteral("LOCPRMGR"), prjRows, true);

    TQXO_DF_TabDef defs;
    defs.Add({QStringLiteral("OBJ_ID"), quardft_Int, 10, 0, ftInteger, 0});
    defs.Add({QStringLiteral("OBJ_DESC"), quardft_Text, 20, 0, ftString, 0});
    defs.Add({QStringLiteral("OBJ_NAME"), quardft_Text, 40, 0, ftString, 0});
    defs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 20, 0, ftString, 0});
    defs.Add({QStringLiteral("OBJ_DATA"), quardft_Blob, 0, 0, ftBlob, 0});
    Link().CreateTableInDB(defs, QStringLiteral("QUARLO_SYS_PRJDEFS"));
    // The rows are inserted with the first four columns alone. OBJ_DATA stays out, because the
    // query objects are written into it by UpdateQuery afterwards.
    TQXO_DF_TabDef noBlob;
    for (int i = 0; i < 4; ++i) noBlob.Add(*defs.Items(i));
    TQXOTable rows;
    rows.FieldDefs = noBlob;
    struct TRow {
      int ID;
      const char *Desc, *Name, *Prj;
    } data[] = {{1, "LOCQUERY", "Wells", "P1"}, {2, "QLQEXEC", "Hidden", "P1"}, {3, "mesgroup", "Levels", "P2"}};
    for (const TRow& d : data) {
      TQXO_DF_DataRecord* rec = rows.AppendRecord(d.ID);
      rec->SetIntValue(0, d.ID);
      rec->SetStringValue(1, QString::fromLatin1(d.Desc));
      rec->SetStringValue(2, QString::fromLatin1(d.Name));
      rec->SetStringValue(3, QString::fromLatin1(d.Prj));
    }
    Link().InsertTableData(QStringLiteral("QUARLO_SYS_PRJDEFS"), rows, true);
    // UpdateQuery addresses a row by its id, so the rows must be in the table by now. The
    // descriptors Q1, Q2 and Q3 tell later which row an object was read from.
    for (const TRow& d : data) {
      auto q = test_support::TGClass_GQQuery::CreateRoot();
      q->SetObjectDesc(QStringLiteral("Q%1").arg(d.ID));
      FView->UpdateQuery(d.ID, *q);
    }
  }

  TQuarloPtr<TGClass_DatabaseActions> FActions;
  // Points into FActions, which owns the view; it must not be used after FActions.reset().
  TGClass_DatabaseAction_QueryGroupRestrictionView* FView = nullptr;
};

// A cross cast from the row's object to its query interface. The result is used without a test for
// null, so the row must hold an object that implements the interface.
QString DescOf(const TQueryPermissionRow& ARow) {
  return dynamic_cast<const IQuarloObjectQuery*>(ARow.Query)->QueryObjectDescriptor();
}
}  // namespace

// Tables() is deliberately not called: on a database without the two tables the view has to come
// up empty and raise nothing. The table name is compared at its end, as a schema prefix may stand
// before it.
TEST_P(PermissionView, WithoutTheProjectManagerTableTheListIsEmpty) {
  ASSERT_NE(FView, nullptr);
  FView->BeforeCreateUI();
  EXPECT_EQ(FView->MemTable().RecordCount(), 0);
  EXPECT_TRUE(FView->BuildList().isEmpty());
  EXPECT_TRUE(FView->TableName_PRJDEFS().endsWith(QStringLiteral("QUARLO_SYS_PRJDEFS")));
}

TEST_P(PermissionView, ListsEveryStoredDefinitionButTheQLQEXECOnes) {
  Tables();
  FView->BeforeCreateUI();
  QList<TQueryPermissionRow> rows = FView->BuildList();
  ASSERT_EQ(rows.size(), 2);
  // The order of a statement without ORDER BY is the server's: look the rows up by id.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.ObjectID < b.ObjectID; });
  // ObjectID is text, so the sort above compares strings. That equals the order of the numbers
  // while the ids have one digit; "10" would come before "3".
  EXPECT_EQ(rows[0].ObjectID, QStringLiteral("1"));
  EXPECT_EQ(rows[0].ImageIndex, 90);
  EXPECT_EQ(rows[0].Name, QStringLiteral("Wells"));
  EXPECT_EQ(rows[0].ProjectName, QStringLiteral("Dam"));
  EXPECT_EQ(DescOf(rows[0]), QStringLiteral("Q1"));
  // The stored query names no groups, and the list shows that as this text instead of an empty
  // one.
  EXPECT_EQ(rows[0].Groups, QStringLiteral("visible for everybody"));
  EXPECT_EQ(rows[1].ObjectID, QStringLiteral("3"));
  EXPECT_EQ(rows[1].ImageIndex, 193);  // any letter case
  EXPECT_TRUE(rows[1].ProjectName.isEmpty());  // a project the manager does not know
  EXPECT_EQ(DescOf(rows[1]), QStringLiteral("Q3"));
  EXPECT_EQ(FView->QueryCount(), 2);
  FView->BuildList();
  EXPECT_EQ(FView->QueryCount(), 4);  // every call adds its query objects

  // A changed permission goes back into its row only.
  auto changed = test_support::TGClass_GQQuery::CreateRoot();
  changed->SetObjectDesc(QStringLiteral("NEW"));
  FView->UpdateQuery(3, *changed);
  FView->DeleteQuery(1);
  // The view is prepared again after the table has changed and before the list is built, the same
  // order as in the first round.
  FView->BeforeCreateUI();
  rows = FView->BuildList();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].ObjectID, QStringLiteral("3"));
  EXPECT_EQ(DescOf(rows[0]), QStringLiteral("NEW"));
  // Definitions 2 and 3 are still stored: DeleteQuery(1) removed one row, and the QLQEXEC row is
  // missing from the list but not from the table.
  EXPECT_EQ(Link().GetRecordCount(QStringLiteral("QUARLO_SYS_PRJDEFS"), QStringLiteral("OBJ_ID"), QString()), 2);
}

INSTANTIATE_TEST_SUITE_P(Servers, PermissionView,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
