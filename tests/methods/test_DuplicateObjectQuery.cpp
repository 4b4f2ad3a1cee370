// Duplicating a stored object query or group of the live tree: the project list shows the
// database's projects with the source selected; a copy into the source project keeps the run
// state and is selected; into another project it is not executed and its single queries name
// the target while its result objects keep their ids; a group stays a group; several targets
// select no new node; Cancel copies nothing; a picture of the form.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "MethodsTestSupport.h"
#include "methods/Meth_DuplicateObjectQuery.h"
#include "methods/QuarloObjectManager.h"
#include "project/TG_DatabaseProject.h"
#include "queries/TG_GQSingleQuery.h"
#include "support/TestPictures.h"

namespace {
class DuplicateObjectQuery : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped()) return;
    ShowTree();
    Project = OpenProject(QStringLiteral("P00001"));
    ASSERT_NE(Project, nullptr);
    Other = OpenProject(QStringLiteral("P00002"));
    ASSERT_NE(Other, nullptr);
    Folder = Project->GetLocationsNode();
    ASSERT_NE(Folder, nullptr);
    Folder->TreeViewUI_ExpandNode(false);
  }
  // A stored query (AExecute 0) or group (1) of project P00001 that ran: one single query
  // limited to the project, two result objects of the project.
  TQOMDB_ObjectQuery* Stored(quint8 AExecute, const QString& AName) {
    auto query = TGClass_GQQuery::CreateRoot();
    query->SetQueryName(AName);
    query->SetQueryExecuteType(AExecute == 1 ? gqqet_group : gqqet_sqlselect);
    auto* single = AddItemOf<TGClass_GQSingleQuery>(query->SingleQueries());
    single->UserSQL()->SetSQL(QStringLiteral("SELECT LOCID FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = 'P00001'"));
    for (int i = 1; i <= 2; ++i) {
      auto* o = AddItemOf<TGClass_GQResultObject>(query->QueryResult()->Objects());
      o->SetObjectIdent(QStringLiteral("P0000100%1000000").arg(i, 2, 10, QChar(u'0')));
      o->SetVisName(QStringLiteral("Object %1").arg(i));
    }
    TGClass_DatabaseProject* p = Project->GetProjekt();
    TGClass_PrjDefItem* item = LiveNode()->Database()->QUERY_AddQuery(query.get(), QStringLiteral("P00001"),
                                                                      p->ProjectQueries());
    TQOMDB_ObjectQuery* node = Folder->AddLocQueryKnoten(item, -1);
    if (node) node->GetObjectQuery()->Executed = true;
    return node;
  }
  // "project|kind|name" of the stored rows, in that order.
  QStringList StoredRows() { return Rows(*LiveNode()->Database()); }
  static QStringList Rows(TGClass_Database& ADatabase) {
    QSqlQuery q(ADatabase.QXODatabase()->NativeFDConnection());
    QStringList out;
    if (!q.exec(QStringLiteral("SELECT PRJ_ID, OBJ_DESC, OBJ_NAME FROM ") +
                ADatabase.QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS")) +
                QStringLiteral(" ORDER BY PRJ_ID, OBJ_NAME, OBJ_ID")))
      return {q.lastError().text()};
    while (q.next()) out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    return out;
  }
  // The copy of a project: its last query item's query object.
  static TGClass_GQQuery* LastCopy(TQOMDB_Project* AProject) {
    QList<TGClass_PrjDefItem*> items = AProject->GetProjekt()->ProjectQueries()->DefItems();
    return items.isEmpty() ? nullptr : QuarloDynCast<TGClass_GQQuery>(items.last()->Obj_Data());
  }
  void SelectOnly(TMethDuplicateObjectQuery& AForm, const QString& APrjID) {
    AForm.PrjView->clearSelection();
    AForm.PrjView->FindItemByDesc(APrjID)->setSelected(true);
  }
  QStringList FolderNames(TQOMDB_Project* AProject) { return Captions(AProject->GetLocationsNode()->ChildNodes()); }
  TQOMDB_Project* Project = nullptr;
  TQOMDB_Project* Other = nullptr;
  TQOMDB_Objects* Folder = nullptr;
};

}  // namespace

TEST_P(DuplicateObjectQuery, IntoTheSourceProjectTheCopyKeepsItsRunStateAndIsSelected) {
  TQOMDB_ObjectQuery* wells = Stored(0, QStringLiteral("Deep wells"));
  ASSERT_NE(wells, nullptr);
  auto form = MakeMethodForm<TMethDuplicateObjectQuery>();
  EXPECT_FALSE(form->LoadQOMClass(Folder)) << "only a query node is taken";
  ASSERT_TRUE(form->LoadQOMClass(wells));
  ASSERT_EQ(form->PrjView->Count(), 2);
  EXPECT_EQ(form->PrjView->SelectedDesc(), QStringLiteral("P00001")) << "the source project is selected";
  EXPECT_EQ(form->PrjView->Item(0)->text(0), QStringLiteral("Alpha project"));
  form->show();
  form->ButtonCancel->click();
  EXPECT_EQ(StoredRows(), QStringList{"P00001|LOCQUERY|Deep wells"}) << "Cancel copies nothing";
  TCountingProgress progress;
  form->show();
  form->ButtonOK->click();
  EXPECT_EQ(form->result(), int(QDialog::Accepted));
  EXPECT_EQ(StoredRows(), (QStringList{"P00001|LOCQUERY|Deep wells", "P00001|LOCQUERY|Deep wells"}));
  EXPECT_EQ(progress.Maximum, 2);
  EXPECT_EQ(progress.Texts, QStringList{"Alpha project"});
  TGClass_GQQuery* copy = LastCopy(Project);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, wells->GetObjectQuery());
  EXPECT_TRUE(copy->Executed);
  EXPECT_EQ(copy->QueryType(), gqgqt_User);
  EXPECT_TRUE(copy->SingleQueries()->Query(0)->UserSQL()->SQL().contains(QStringLiteral("'P00001'")));
  EXPECT_EQ(FolderNames(Project).count(QStringLiteral("Deep wells")), 2);
  auto* current = FView->currentItem();
  ASSERT_NE(current, nullptr);
  EXPECT_NE(current, wells->TreeViewUI_TreeNode()) << "the new node is selected";
  EXPECT_EQ(current->text(0), QStringLiteral("Deep wells"));
  EXPECT_TRUE(wells->GetObjectQuery()->Executed) << "the source is not changed";
}

TEST_P(DuplicateObjectQuery, IntoAnotherProjectTheCopyMustRunAgainAndNamesThatProject) {
  TQOMDB_ObjectQuery* wells = Stored(0, QStringLiteral("Deep wells"));
  ASSERT_NE(wells, nullptr);
  wells->TreeViewUI_SelectNode();
  Other->GetLocationsNode()->TreeViewUI_ExpandNode(false);
  auto form = MakeMethodForm<TMethDuplicateObjectQuery>();
  ASSERT_TRUE(form->LoadQOMClass(wells));
  SelectOnly(*form, QStringLiteral("P00002"));
  form->ButtonOK->click();
  EXPECT_EQ(StoredRows(), (QStringList{"P00001|LOCQUERY|Deep wells", "P00002|LOCQUERY|Deep wells"}));
  TGClass_GQQuery* copy = LastCopy(Other);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->Executed);
  const QString sql = copy->SingleQueries()->Query(0)->UserSQL()->SQL();
  EXPECT_TRUE(sql.contains(QStringLiteral("'P00002'"))) << sql.toStdString();
  EXPECT_FALSE(sql.contains(QStringLiteral("'P00001'"))) << sql.toStdString();
  ASSERT_EQ(copy->ObjectCount(), 2);
  EXPECT_TRUE(copy->ObjectAt(0)->ObjectIdent().startsWith(QStringLiteral("P00001"))) << "result objects keep theirs";
  EXPECT_TRUE(wells->GetObjectQuery()->SingleQueries()->Query(0)->UserSQL()->SQL().contains(QStringLiteral("'P00001'")));
  EXPECT_TRUE(FolderNames(Other).contains(QStringLiteral("Deep wells")));
  EXPECT_EQ(FView->currentItem(), wells->TreeViewUI_TreeNode()) << "a copy elsewhere is not selected";
  // The stored copy names the target project too.
  auto loaded = TGClass_PrjDefItems::CreateRoot();
  LiveNode()->Database()->QUERY_LoadInfo(QStringLiteral("P00002"), QString(), loaded.get());
  ASSERT_EQ(loaded->DefItems().size(), 1);
  auto* read = QuarloDynCast<TGClass_GQQuery>(loaded->DefItems().first()->Obj_Data());
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->SingleQueries()->Query(0)->UserSQL()->SQL().contains(QStringLiteral("'P00002'")));
}

TEST_P(DuplicateObjectQuery, AGroupStaysAGroupAndSeveralTargetsSelectNoNewNode) {
  TQOMDB_ObjectQuery* group = Stored(1, QStringLiteral("Chosen"));
  ASSERT_NE(group, nullptr);
  group->TreeViewUI_SelectNode();
  auto form = MakeMethodForm<TMethDuplicateObjectQuery>();
  ASSERT_TRUE(form->LoadQOMClass(group));
  form->ButtonAlle->click();
  EXPECT_EQ(form->PrjView->selectedItems().size(), 2);
  form->ButtonOK->click();
  EXPECT_EQ(StoredRows(),
            (QStringList{"P00001|LOCGROUP|Chosen", "P00001|LOCGROUP|Chosen", "P00002|LOCGROUP|Chosen"}));
  TGClass_GQQuery* copy = LastCopy(Other);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->QueryExecuteType(), gqqet_group);
  EXPECT_EQ(copy->ObjectCount(), 2) << "a group keeps its objects";
  EXPECT_EQ(FView->currentItem(), group->TreeViewUI_TreeNode()) << "no new node is selected";
  EXPECT_EQ(FolderNames(Project).count(QStringLiteral("Chosen")), 2);
}

TEST_P(DuplicateObjectQuery, TheFormIsRegisteredAndPictured) {
  TQOMDB_ObjectQuery* wells = Stored(0, QStringLiteral("Deep wells"));
  ASSERT_NE(wells, nullptr);
  auto form = MakeMethodForm<TMethDuplicateObjectQuery>();
  ASSERT_TRUE(form->LoadQOMClass(wells));
  EXPECT_EQ(form->windowTitle(), ResStr(2537));
  EXPECT_EQ(form->MethodImage, 44);
  EXPECT_EQ(form->GetHelpID(), 2984);
  EXPECT_TRUE(form->ButtonOK->isDefault());
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_duplicate_object_query")).isEmpty());
  RegisterMethodsForms();
  const TMethodFormFactory* factory = FindMethodFormFactory(CWT_DuplQGProjekt);
  ASSERT_NE(factory, nullptr);
  std::unique_ptr<TQuarloMethodForm> made((*factory)(nullptr));
  EXPECT_NE(dynamic_cast<TMethDuplicateObjectQuery*>(made.get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Servers, DuplicateObjectQuery, QUARLO_NAVIGATION_SERVERS);

TEST_P(DuplicateObjectQuery, AFolderNotYetShownGetsNoNodeButTheRowIsStored) {
  TQOMDB_ObjectQuery* wells = Stored(0, QStringLiteral("Deep wells"));
  ASSERT_NE(wells, nullptr);
  ASSERT_EQ(Other->GetLocationsNode()->ItemCount(), 0);
  auto form = MakeMethodForm<TMethDuplicateObjectQuery>();
  ASSERT_TRUE(form->LoadQOMClass(wells));
  SelectOnly(*form, QStringLiteral("P00002"));
  form->ButtonOK->click();
  EXPECT_EQ(StoredRows(), (QStringList{"P00001|LOCQUERY|Deep wells", "P00002|LOCQUERY|Deep wells"}));
  EXPECT_EQ(Other->GetLocationsNode()->ItemCount(), 0) << "no node in a folder that shows none";
}
