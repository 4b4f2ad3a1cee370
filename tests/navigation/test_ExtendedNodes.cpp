// The extended object nodes of a database on the live tree: ids handed in from outside go
// into the single or group folders, the URL entry point replaces its selection and asks
// the main form to start a method, deleted objects leave every open query node, and new
// objects collect under one node a day.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "NavigationTestSupport.h"
#include "base/Clock.h"
#include "config/TG_PluginConfiguration.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_MesNodes.h"
#include "base/SysFormat.h"
#include "ui/AppMessageReceiver.h"

namespace {
class ExtendedNodes : public NavigationTest {
 protected:
  void TearDown() override {
    SetNowClock({});
    PendingExecuteMethod() = {};
    NavigationTest::TearDown();
  }
  TQOMDB_Database* OpenedLive() {
    ShowTree();
    TQOMDB_Database* db = LiveNode();
    db->TreeViewUI_ExpandNode(false);
    return db;
  }
  static TQOMDB_ObjectsSelection* Selection(TQOMDB_Database* ADB) { return ADB->FirstChildOf<TQOMDB_ObjectsSelection>(); }
  static TQOMDB_ObjectQuery* SingleObjects(TQOMDB_Database* ADB) {
    return Selection(ADB)->FirstChildOf<TQOMDB_ObjectsSelectionSingle>()->FirstChildOf<TQOMDB_ObjectQuery>();
  }
  static TQOMDB_ObjectsSelectionGroup* Groups(TQOMDB_Database* ADB) {
    return Selection(ADB)->FirstChildOf<TQOMDB_ObjectsSelectionGroup>();
  }
};

TEST_P(ExtendedNodes, IdsGoIntoTheSingleGroupOnceAndOnlyAfterPreparing) {
  TQOMDB_Database* db = OpenedLive();
  db->AddExtendedObjectNodes(QStringLiteral("P000010001000000"), gen_Object, QString(), 0);
  EXPECT_EQ(Selection(db), nullptr);
  db->PrepareExtendedObjectNodes();
  db->PrepareExtendedObjectNodes();
  ASSERT_EQ(db->ChildrenOf<TQOMDB_ObjectsSelection>().size(), 1);
  TQOMDB_ObjectQuery* single = SingleObjects(db);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->GetUserClassName(), QStringLiteral("Objects"));
  // The text after "=" is no part of the id; the same id twice is one object.
  db->AddExtendedObjectNodes(QStringLiteral("P000010002000000=Beta, the second"), gen_Object, QString(), 0);
  db->AddExtendedObjectNodes(QStringLiteral("P000010002000000"), gen_Object, QString(), 0);
  ASSERT_EQ(single->GetObjectQuery()->ObjectCount(), 1);
  EXPECT_EQ(single->GetObjectQuery()->ObjectAt(0)->LocationID(), 2);
  EXPECT_EQ(single->ObjectNodes().size(), 1);
  EXPECT_TRUE(single->ObjectNodes().first()->TreeViewUI_NodeIsSelected());
  // One id as a group goes into a new group, not into the single query.
  db->AddExtendedObjectNodes(QStringLiteral("P000010001000000"), gen_Object, QStringLiteral("Mine"), teon_NoSingleObjects);
  EXPECT_EQ(single->GetObjectQuery()->ObjectCount(), 1);
  ASSERT_EQ(Groups(db)->ChildNodes().size(), 1);
  EXPECT_EQ(Groups(db)->ChildNodes().first()->GetUserClassName(), QStringLiteral("Mine"));
}

TEST_P(ExtendedNodes, TheURLTextReplacesItsSelectionAndKeepsTheMethodInMemory) {
  TQOMDB_Database* db = OpenedLive();
  TAppMessageReceiver main;
  main.winId();
  QuarloUIBridge().SetApplicationMainForm(main.windowHandle());
  const QString two = QStringLiteral("ObjectID=P000010001000000:P000010002000000&ObjectType=0");
  db->CallQuarloMethodFromURLParams(two);
  db->CallQuarloMethodFromURLParams(two);
  ASSERT_EQ(Groups(db)->ChildNodes().size(), 1);
  auto* group = QuarloDynCast<TQOMDB_ObjectQuery>(Groups(db)->ChildNodes().first());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetUserClassName(), QStringLiteral("GIS selection (objects)"));
  EXPECT_EQ(group->ObjectNodes().size(), 2);
  // A single id leaves the group and goes into the single objects.
  db->CallQuarloMethodFromURLParams(QStringLiteral("ObjectID=P000010003000000&ObjectType=0"));
  EXPECT_EQ(Groups(db)->ChildNodes().size(), 1);
  EXPECT_EQ(SingleObjects(db)->GetObjectQuery()->ObjectCount(), 1);
  // ObjectType 2 names no kind here: nothing is shown.
  db->CallQuarloMethodFromURLParams(QStringLiteral("ObjectID=P000010001000000&ObjectType=2"));
  EXPECT_EQ(Groups(db)->ChildNodes().size(), 1);
  EXPECT_EQ(SingleObjects(db)->GetObjectQuery()->ObjectCount(), 1);
  EXPECT_TRUE(db->FirstChildOf<TQOMDB_ObjectsSelection>()
                  ->FirstChildOf<TQOMDB_ObjectsSelectionSingle>()
                  ->FirstChildOf<TQOMDB_MesQuery>()
                  ->ChildNodes()
                  .isEmpty());
  EXPECT_EQ(ExtNodeOfObjectType(1), gen_Mes);
  EXPECT_EQ(ExtNodeOfObjectType(3), gen_ADC);
  EXPECT_EQ(ExtNodeOfObjectType(2), gen_None);
  // A method request: its parameters stay in memory; code 58 goes to the main form.
  db->CallQuarloMethodFromURLParams(QStringLiteral("ObjectID=P000010001000000&MethodID=14&MethodParams=Tool:a%20b:c"));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(main.Received, (QList<QPair<quint32, qint32>>{{HCM_ExecuteMethod, 14}}));
  EXPECT_EQ(PendingExecuteMethod().MethodID, 14);
  EXPECT_EQ(PendingExecuteMethod().Params, QStringLiteral("[Params]\nPlugin=Tool\n[PluginParams]\nParam1=a b\nParam2=c\n"));
  EXPECT_THROW(db->CallQuarloMethodFromURLParams(QStringLiteral("ObjectID=P000010001000000&MethodID=x")), EQuarloError);
}

TEST_P(ExtendedNodes, ADeletedProjectLeavesEveryQueryNodeOfBothKinds) {
  TQOMDB_Database* db = OpenedLive();
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  project->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->ObjectNodes().size(), 3);
  // A group that was never expanded: its stored result drops the objects.
  db->PrepareExtendedObjectNodes();
  TQOMDB_ObjectQuery* closed = db->AddRuntimeLocGroup(Groups(db), QStringLiteral("Closed"), 239);
  ASSERT_NE(closed, nullptr);
  TGClass_GQQuery* cq = closed->ObjectQueryNeeded();
  ASSERT_NE(cq, nullptr);
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjID(QStringLiteral("P00001"));
  cq->QueryResult()->CheckAddProject(params.get());
  cq->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00001"), 1, QStringLiteral("Alpha"));
  cq->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00002"), 1, QStringLiteral("Delta"));
  TQOMDB_MesQuery* mes = db->AddRuntimeMesGroup(Groups(db), QStringLiteral("Levels"), 239);
  ASSERT_NE(mes, nullptr);
  TGClass_GQQuery* mq = mes->ObjectQueryNeeded();
  mq->QueryResult()->CheckAddProject(params.get());
  mq->QueryResult()->Objects()->AddMesPointObject(QStringLiteral("P000010001GWM001"), QStringLiteral("Well"));
  mq->Executed = true;
  mes->TreeViewUI_ExpandNode(false);
  ASSERT_EQ(mes->MesPointNodes().size(), 1);
  db->ObjectWasDeleted(QStringLiteral("P00001"), -1);
  EXPECT_TRUE(all->ObjectNodes().isEmpty());
  EXPECT_TRUE(mes->MesPointNodes().isEmpty());
  EXPECT_EQ(mq->ObjectCount(), 0);
  ASSERT_EQ(cq->ObjectCount(), 1);
  EXPECT_EQ(cq->ObjectAt(0)->PRJID(), QStringLiteral("P00002"));
}

TEST_P(ExtendedNodes, NewObjectsCollectUnderOneNodeADay) {
  TQOMDB_Database* db = OpenedLive();
  TDateTime day;
  ASSERT_TRUE(TryEncodeDate(2026, 3, 14, day));
  SetNowClock([&day] { return day; });
  TQOMDB_ObjectQuery* first = db->PrepareUniqueAddLocation();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(db->PrepareUniqueAddLocation(), first);
  ASSERT_TRUE(TryEncodeDate(2026, 3, 15, day));
  TQOMDB_ObjectQuery* second = db->PrepareUniqueAddLocation();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_NE(second->GetUserClassName(), first->GetUserClassName());
  EXPECT_TRUE(first->GetUserClassName().startsWith(QStringLiteral("New objects created / imported at ")));
}

TEST_P(ExtendedNodes, AMethodRequestRunsOnlyWhatTheNodeOffersAndAConfiguredPlugIn) {
  TQOMDB_Database* db = OpenedLive();
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  project->TreeViewUI_ExpandNode(false);
  const QString toolParams = QStringLiteral("[Params]\nPlugin=Tool\n[PluginParams]\nParam1=a\n");
  EXPECT_FALSE(ExecuteMethodRequestAllowed(nullptr, {CWT_ProjectClose, QString()}));
  EXPECT_FALSE(ExecuteMethodRequestAllowed(project, {CWT_OpenDatabase, QString()}));  // not offered here
  EXPECT_FALSE(ExecuteMethodRequestAllowed(project, {300, QString()}));
  // Method 14 with a plug-in nobody configured.
  EXPECT_FALSE(ExecuteMethodRequestAllowed(project, {14, toolParams}));
  auto plugin = TGClass_PluginConfiguration::CreateRoot();
  plugin->SetDLLFile(QStringLiteral("/opt/plugins/Tool.exe"));
  MethodDefinitions().append({plugin.get(), CWT_ExecuteExePlugin, -1, -1, -1});
  EXPECT_TRUE(ExecuteMethodRequestAllowed(project, {14, toolParams}));
  plugin->SetActive(false);
  EXPECT_FALSE(ExecuteMethodRequestAllowed(project, {14, toolParams}));
  MethodDefinitions().clear();
}

TEST_P(ExtendedNodes, CreatingAndDeletingAProjectAskTheRightsOfTheMoment) {
  TQOMDB_Database* db = OpenedLive();
  MethodDefinitions().append({nullptr, CWT_ProjectCreate, 5101, -1, -1});
  MethodDefinitions().append({nullptr, CWT_ProjectDelete, 5102, -1, -1});
  db->Database()->UserRights()->AddRight(urt_HiddenMethod, QStringLiteral("5101"));
  db->Database()->UserRights()->AddRight(urt_HiddenMethod, QStringLiteral("5102"));
  QString error;
  EXPECT_FALSE(db->CreateProject(QStringLiteral("P00009"), QStringLiteral("Gamma"), QStringLiteral("Me"), QString(),
                                 QString(), QString(), QString(), QString(), QString(), QString(), QString(), error));
  EXPECT_EQ(error, QStringLiteral("You may not create projects in this database."));
  EXPECT_EQ(db->SearchProjektKnoten(QStringLiteral("P00009")), nullptr);
  TQOMDB_Project* beta = db->SearchProjektKnoten(QStringLiteral("P00002"));
  ASSERT_NE(beta, nullptr);
  EXPECT_THROW(db->DeleteProject(beta), EQuarloError);
  EXPECT_EQ(db->SearchProjektKnoten(QStringLiteral("P00002")), beta);
  MethodDefinitions().clear();
}

INSTANTIATE_TEST_SUITE_P(Servers, ExtendedNodes, QUARLO_NAVIGATION_SERVERS);
}  // namespace
