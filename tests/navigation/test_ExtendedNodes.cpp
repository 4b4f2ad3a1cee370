// The extended object nodes of a database on the live tree: ids handed in from outside go
// into the single or group folders, the URL entry point replaces its selection and asks
// the main form to start a method, deleted objects and projects leave every open query node
// (their measuring points too), and new objects collect under one node a day.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "NavigationTestSupport.h"
#include "base/Clock.h"
#include "config/TG_PluginConfiguration.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_MesNodes.h"
#include "base/SysFormat.h"
#include "project/TG_DocumentItem.h"
#include "config/TG_DatabaseSettingsDocuments.h"
#include "base/EXT_EXC.h"
#include <functional>
#include "support/TestPictures.h"
#include "ui/AppMessageReceiver.h"

namespace {
class ExtendedNodes : public NavigationTest {
 protected:
  // The clock and the pending method request are shared by the whole program, so both are reset
  // after each test. The clock goes first: one test gives it a function that reads a local
  // variable of that test, which no longer exists here, and the base TearDown must not call it.
  void TearDown() override {
    SetNowClock({});
    PendingExecuteMethod() = {};
    NavigationTest::TearDown();
  }
  // Expanding the node opens the database and loads its children; tests that need the closed state
  // call ShowTree directly.
  TQOMDB_Database* OpenedLive() {
    ShowTree();
    TQOMDB_Database* db = LiveNode();
    db->TreeViewUI_ExpandNode(false);
    return db;
  }
  // Null until PrepareExtendedObjectNodes has run. SingleObjects and Groups follow this pointer
  // without a check, so they may be called only after the preparation.
  static TQOMDB_ObjectsSelection* Selection(TQOMDB_Database* ADB) { return ADB->FirstChildOf<TQOMDB_ObjectsSelection>(); }
  static TQOMDB_ObjectQuery* SingleObjects(TQOMDB_Database* ADB) {
    return Selection(ADB)->FirstChildOf<TQOMDB_ObjectsSelectionSingle>()->FirstChildOf<TQOMDB_ObjectQuery>();
  }
  static TQOMDB_ObjectsSelectionGroup* Groups(TQOMDB_Database* ADB) {
    return Selection(ADB)->FirstChildOf<TQOMDB_ObjectsSelectionGroup>();
  }
  // A group never expanded holding an object of each project, and an expanded measurement
  // group showing a measuring point of P00001.
  struct TOpenGroups {
    TGClass_GQQuery* Closed = nullptr;
    // Set last, and only when the expanded node shows exactly one point. Callers test this pointer
    // alone: if it is not null, the whole preparation succeeded and the two query pointers are set
    // as well.
    TQOMDB_MesQuery* Mes = nullptr;
    TGClass_GQQuery* MesQuery = nullptr;
  };
  TOpenGroups OpenGroups(TQOMDB_Database* ADB) {
    TOpenGroups out;
    ADB->PrepareExtendedObjectNodes();
    TQOMDB_ObjectQuery* closed = ADB->AddRuntimeLocGroup(Groups(ADB), QStringLiteral("Closed"), 239);
    if (!closed) return out;
    out.Closed = closed->ObjectQueryNeeded();
    auto params = TGClass_ProjectParams::CreateRoot();
    params->SetPrjID(QStringLiteral("P00001"));
    out.Closed->QueryResult()->CheckAddProject(params.get());
    // One object from each project, so that a removal of P00001 leaves exactly one. The node is
    // never expanded, which shows that the query itself is cleaned and not just the visible
    // children.
    out.Closed->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00001"), 1, QStringLiteral("Alpha"));
    out.Closed->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00002"), 1, QStringLiteral("Delta"));
    TQOMDB_MesQuery* mes = ADB->AddRuntimeMesGroup(Groups(ADB), QStringLiteral("Levels"), 239);
    if (!mes) return out;
    out.MesQuery = mes->ObjectQueryNeeded();
    out.MesQuery->QueryResult()->CheckAddProject(params.get());
    out.MesQuery->QueryResult()->Objects()->AddMesPointObject(QStringLiteral("P000010001GWM001"), QStringLiteral("Well"));
    // The query was filled by hand, so it is marked as run before the node is expanded; the
    // expansion then shows the point that was put in.
    out.MesQuery->Executed = true;
    mes->TreeViewUI_ExpandNode(false);
    if (mes->MesPointNodes().size() == 1) out.Mes = mes;
    return out;
  }
  // Needs groups whose Mes is set. The count is asserted because reading object 0 needs one
  // object. A failed ASSERT leaves only this function and not the calling test, so the tests call
  // it as their last step.
  static void ExpectOnlyTheOtherProject(const TOpenGroups& AGroups) {
    EXPECT_TRUE(AGroups.Mes->MesPointNodes().isEmpty());
    EXPECT_EQ(AGroups.MesQuery->ObjectCount(), 0);
    ASSERT_EQ(AGroups.Closed->ObjectCount(), 1);
    EXPECT_EQ(AGroups.Closed->ObjectAt(0)->PRJID(), QStringLiteral("P00002"));
  }
};

TEST_P(ExtendedNodes, IdsGoIntoTheSingleGroupOnceAndOnlyAfterPreparing) {
  TQOMDB_Database* db = OpenedLive();
  // Without the prepared folders the ids are dropped without an error, and the call does not
  // create the folders itself.
  db->AddExtendedObjectNodes(QStringLiteral("P000010001000000"), gen_Object, QString(), 0);
  EXPECT_EQ(Selection(db), nullptr);
  db->PrepareExtendedObjectNodes();
  // The second call must find the folders of the first and not add another set.
  db->PrepareExtendedObjectNodes();
  ASSERT_EQ(db->ChildrenOf<TQOMDB_ObjectsSelection>().size(), 1);
  TQOMDB_ObjectQuery* single = SingleObjects(db);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->GetUserClassName(), QStringLiteral("Objects"));
  // The text after "=" is no part of the id; the same id twice is one object.
  db->AddExtendedObjectNodes(QStringLiteral("P000010002000000=Beta, the second"), gen_Object, QString(), 0);
  db->AddExtendedObjectNodes(QStringLiteral("P000010002000000"), gen_Object, QString(), 0);
  ASSERT_EQ(single->GetObjectQuery()->ObjectCount(), 1);
  // The four digits after the six characters of the project give the location number: P00001 0002
  // 000000 becomes 2. The text after the equals sign is left out, so both calls name the same
  // object.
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
  // Asking for winId creates the native window; before that windowHandle() would give null and the
  // main form could not be registered.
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
  // IntToExtNode turns the ObjectType number into the node kind. 2 gives gen_None, which is why
  // the call above added nothing to the folders.
  EXPECT_EQ(IntToExtNode(1), gen_Mes);
  EXPECT_EQ(IntToExtNode(3), gen_ADC);
  EXPECT_EQ(IntToExtNode(2), gen_None);
  // A method request: its parameters stay in memory; code 58 goes to the main form.
  db->CallQuarloMethodFromURLParams(QStringLiteral("ObjectID=P000010001000000&MethodID=14&MethodParams=Tool:a%20b:c"));
  // The request is posted and not sent, so it waits in Qt's queue. No event loop runs in the test,
  // hence the queue is emptied here before the receiver is read.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(main.Received, (QList<QPair<quint32, qint32>>{{HCM_ExecuteMethod, 14}}));
  EXPECT_EQ(PendingExecuteMethod().MethodID, 14);
  // MethodParams is split at the colons: the first part is the plug-in, the others become Param1,
  // Param2 and so on. Tool:a%20b:c gives Tool, "a b" and c, with %20 decoded to a space.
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
  const TOpenGroups groups = OpenGroups(db);
  ASSERT_NE(groups.Mes, nullptr);
  // -1 in place of a location number means the whole project: the three objects of the expanded
  // query go, as do Alpha in the closed group and the point in the measurement group.
  db->ObjectWasDeleted(QStringLiteral("P00001"), -1);
  EXPECT_TRUE(all->ObjectNodes().isEmpty());
  ExpectOnlyTheOtherProject(groups);
}

// Deleting a project through its database node takes its objects and measuring points out of
// every query of the database, expanded or not, as the deletion of one object does.
TEST_P(ExtendedNodes, DeletingAProjectTakesItsObjectsOutOfEveryOpenQuery) {
  TQOMDB_Database* db = OpenedLive();
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  const TOpenGroups groups = OpenGroups(db);
  ASSERT_NE(groups.Mes, nullptr);
  db->DeleteProject(project);
  EXPECT_EQ(db->SearchProjektKnoten(QStringLiteral("P00001")), nullptr);
  ExpectOnlyTheOtherProject(groups);
}

// Deleting one object from a query node takes it and its measuring points out of every query
// of the database, as the deletion of a project does.
TEST_P(ExtendedNodes, DeletingAnObjectTakesItsMeasuringPointsOutOfEveryOpenQuery) {
  TQOMDB_Database* db = OpenedLive();
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  project->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* first = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(first, nullptr);
  const TOpenGroups groups = OpenGroups(db);
  ASSERT_NE(groups.Mes, nullptr);
  // Only object 1 is deleted, yet the measuring point P000010001GWM001 has to go as well, because
  // it belongs to that object. The two other objects of the project stay.
  all->DeleteLocation(first);
  EXPECT_EQ(all->GetLocationNode(QStringLiteral("P00001"), 1), nullptr);
  EXPECT_EQ(all->ObjectNodes().size(), 2);
  ExpectOnlyTheOtherProject(groups);
}

TEST_P(ExtendedNodes, NewObjectsCollectUnderOneNodeADay) {
  TQOMDB_Database* db = OpenedLive();
  TDateTime day;
  ASSERT_TRUE(TryEncodeDate(2026, 3, 14, day));
  // The clock reads day by reference, so a new value in day moves the time for the next call. No
  // second SetNowClock is needed, and TearDown removes the function after the test.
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
  // The same form in which CallQuarloMethodFromURLParams stores its parameters, so the test feeds
  // the check what a real URL request would leave.
  const QString toolParams = QStringLiteral("[Params]\nPlugin=Tool\n[PluginParams]\nParam1=a\n");
  EXPECT_FALSE(ExecuteMethodRequestAllowed(nullptr, {CWT_ProjectClose, QString()}));
  EXPECT_FALSE(ExecuteMethodRequestAllowed(project, {CWT_OpenDatabase, QString()}));  // not offered here
  EXPECT_FALSE(ExecuteMethodRequestAllowed(project, {300, QString()}));
  // Method 14 with a plug-in nobody configured.
  EXPECT_FALSE(ExecuteMethodRequestAllowed(project, {14, toolParams}));
  auto plugin = TGClass_PluginConfiguration::CreateRoot();
  plugin->SetDLLFile(QStringLiteral("/opt/plugins/Tool.exe"));
  // Plugin=Tool is matched to Tool.exe, so folder and extension do not count. The list is shared
  // by the program and holds a plain pointer to plugin, hence it is cleared before plugin is
  // destroyed at the end of the test.
  MethodDefinitions().append({plugin.get(), CWT_ExecuteExePlugin, -1, -1, -1});
  EXPECT_TRUE(ExecuteMethodRequestAllowed(project, {14, toolParams}));
  // The definition stays in the list; switching the plug-in off is enough to refuse the request.
  plugin->SetActive(false);
  EXPECT_FALSE(ExecuteMethodRequestAllowed(project, {14, toolParams}));
  MethodDefinitions().clear();
}

TEST_P(ExtendedNodes, CreatingAndDeletingAProjectAskTheRightsOfTheMoment) {
  TQOMDB_Database* db = OpenedLive();
  MethodDefinitions().append({nullptr, CWT_ProjectCreate, 5101, -1, -1});
  MethodDefinitions().append({nullptr, CWT_ProjectDelete, 5102, -1, -1});
  // The right names the method by the number from its definition, 5101 as text for creating and
  // 5102 for deleting. Both are added after the database was opened, so the check has to look at
  // the rights when it is called and not at a state saved on opening.
  db->Database()->UserRights()->AddRight(urt_HiddenMethod, QStringLiteral("5101"));
  db->Database()->UserRights()->AddRight(urt_HiddenMethod, QStringLiteral("5102"));
  QString error;
  EXPECT_FALSE(db->CreateProject(QStringLiteral("P00009"), QStringLiteral("Gamma"), QStringLiteral("Me"), QString(),
                                 QString(), QString(), QString(), QString(), QString(), QString(), QString(), error));
  EXPECT_EQ(error, QStringLiteral("You may not create projects in this database."));
  EXPECT_EQ(db->SearchProjektKnoten(QStringLiteral("P00009")), nullptr);
  TQOMDB_Project* beta = db->SearchProjektKnoten(QStringLiteral("P00002"));
  ASSERT_NE(beta, nullptr);
  // The two calls report a refusal differently: CreateProject returns false and fills the error
  // text, DeleteProject throws. In both cases the tree has to stay as it was.
  EXPECT_THROW(db->DeleteProject(beta), EQuarloError);
  EXPECT_EQ(db->SearchProjektKnoten(QStringLiteral("P00002")), beta);
  MethodDefinitions().clear();
}

// The automation's selection text and the URL text read "ObjectType" in one numbering:
// 0 locations, 1 measuring points; the selection takes 2 (no object) for a database or
// project node.
TEST_P(ExtendedNodes, TheAutomationSelectsNodesInTheNumberingOfTheURLText) {
  ShowTree();
  auto select = [this](const QString& AKeys) {
    return FRoot->COM_SelectObject(QStringLiteral("[Params]\nDatabase=live\n") + AKeys);
  };
  // No object and no expansion: the database node only, not opened; none for an unknown name.
  EXPECT_EQ(FRoot->COM_SelectObject(QStringLiteral("[Params]\nDatabase=nowhere\nExpand=false\n")), nullptr);
  // Has to come first among the calls that find the database, since the later ones open it and the
  // check for the closed state could not hold. The value is accepted in capitals here and in small
  // letters above.
  TQOM_Elementar* node = select(QStringLiteral("Expand=FALSE\n"));
  ASSERT_EQ(node, LiveNode());
  EXPECT_TRUE(node->TreeViewUI_NodeIsSelected());
  EXPECT_FALSE(LiveNode()->Database()->IsOpen());
  node = select(QStringLiteral("ObjectType=2\nParentNode=project\nObjectID=P00002\n"));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node, LiveNode()->SearchProjektKnoten(QStringLiteral("P00002")));
  EXPECT_EQ(select(QStringLiteral("ParentNode=Database\n")), LiveNode());
  // Locations (0): a location number that is no number selects the project's folder.
  TQOMDB_Project* alpha = LiveNode()->SearchProjektKnoten(QStringLiteral("P00001"));
  node = select(QStringLiteral("ObjectType=0\nParentNode=Project\nObjectID=P00001ABCD000000\n"));
  EXPECT_EQ(node, alpha->GetLocationsNode());
  node = select(QStringLiteral("ObjectType=0\nParentNode=Project\nObjectID=P000010002000000\n"));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetUserClassName(), QStringLiteral("Beta"));
  EXPECT_TRUE(node->TreeViewUI_NodeIsSelected());
  // Query names the query node to search below the project; a name that is not there is an error,
  // as one row of the table shows.
  node = select(QStringLiteral("ObjectType=0\nParentNode=ProjectQueries\nQuery=All objects\nObjectID=P000010003000000\n"));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetUserClassName(), QStringLiteral("Gamma"));
  // Measuring points (1), as in the URL text: the project's measuring-point folder.
  node = select(QStringLiteral("ObjectType=1\nParentNode=Project\nObjectID=P00001\n"));
  EXPECT_EQ(node, alpha->GetMesPointsNode());
  EXPECT_EQ(IntToExtNode(1), gen_Mes);
  // The errors and their codes.
  struct TCase {
    const char* Keys;
    qint32 Code;
    const char* Message;
  };
  // Ids are taken apart for the messages: 0009 is reported as 9, and P000010001GWM001 as its type
  // part GWM. Code 7 goes with a missing object, query or parent, 6 with a missing project; with
  // ObjectType 2 or 3 the code stays 0.
  const TCase cases[] = {
      {"ObjectType=0\nParentNode=Project\nObjectID=P000010009000000\n", 7, "The object with the ID:9 could not be found."},
      {"ObjectType=1\nParentNode=ProjectQueries\nObjectID=P000010001GWM001\n", 7, "The object 'GWM' could not be found."},
      {"ObjectType=0\nParentNode=Project\nQuery=Nothing\nObjectID=P000010001000000\n", 7,
       "The object 'Nothing' could not be found."},
      {"ObjectType=0\nParentNode=Elsewhere\n", 7, "The object 'Elsewhere' could not be found."},
      {"ObjectType=2\nParentNode=Elsewhere\n", 0, "The object 'Elsewhere' could not be found."},
      {"ObjectType=3\n", 0, "The object '3' could not be found."},
      {"ObjectType=0\nParentNode=Project\nObjectID=P00099\n", 6, "The project P00099 could not be found."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Keys);
    // Reset for each row, because rows that set no code expect 0 and would otherwise still see the
    // 7 of the row before.
    COMErrorCode = 0;
    try {
      select(QLatin1String(c.Keys));
      // Reached only when select did not throw; without it a missing error would be noticed only
      // by the code, and not at all in the rows that expect 0.
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.Message(), QLatin1String(c.Message));
    }
    EXPECT_EQ(COMErrorCode, c.Code);
  }
  COMErrorCode = 0;
  EXPECT_THROW(FRoot->COM_OpenDatabase(QStringLiteral("nowhere"), QString(), QString()), EQuarloError);
  EXPECT_EQ(COMErrorCode, 6);
  COMErrorCode = 0;
}

TEST_P(ExtendedNodes, TheAutomationOpensDatabasesAndProjects) {
  ShowTree();
  TGClass_DatabaseProject* p = FRoot->OpenPrjStringParams(QStringLiteral("LIVE"), QStringLiteral("P00002"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->DatabaseProject_ProjectID(), QStringLiteral("P00002"));
  EXPECT_NE(LiveNode()->SearchProjektKnoten(QStringLiteral("P00002")), nullptr);
  // Gives the text of the error, or an empty text if the call throws none. The comparisons then
  // fail for a missing error too, without a try block at each call.
  const auto message = [](const std::function<void()>& ACall) {
    try {
      ACall();
    } catch (const EQuarloError& e) {
      return e.Message();
    }
    return QString();
  };
  EXPECT_EQ(message([this] { FRoot->OpenPrjStringParams(QStringLiteral("nowhere"), QStringLiteral("P00001")); }),
            QStringLiteral("The database nowhere could not be found."));
  EXPECT_EQ(message([this] { FRoot->OpenPrjStringParams(QStringLiteral("LIVE"), QStringLiteral("P00099")); }),
            QStringLiteral("The project P00099 could not be found."));
  // Here the name stands in quotes, whereas OpenPrjStringParams writes it without them; the texts
  // are compared in full, so both forms have to be kept.
  EXPECT_EQ(message([this] { FRoot->OpenDataBaseCOMEditMesData(QStringLiteral("nowhere"), QString(), QString()); }),
            QStringLiteral("The database 'nowhere' could not be found."));
}

TEST_P(ExtendedNodes, TheAutomationOpensADatabaseWithoutExpandingItsNode) {
  ShowTree();
  TGClass_Database* db = FRoot->OpenDataBaseCOMEditMesData(QStringLiteral("live"), QString(), QString());
  ASSERT_EQ(db, LiveNode()->Database());
  EXPECT_TRUE(db->IsOpen());
  EXPECT_TRUE(LiveNode()->ChildNodes().isEmpty());
}

// Documents handed in from outside: one id into the single documents, several into a new
// group, each document once; nothing where the database does not use documents.
TEST_P(ExtendedNodes, DocumentIdsGoIntoTheDocumentGroups) {
  TQOMDB_Database* dbNode = OpenedLive();
  TGClass_Database* db = dbNode->Database();
  db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  QStringList ids;
  for (const char* name : {"Report", "Plan"}) {
    auto item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->SetADC_NAME(QLatin1String(name));
    item->SetADCLink_DatabaseName(db->DatabaseName());
    item->SetADCLink_PRJID(QStringLiteral("P00001"));
    item->SetADCLink_INVID(QStringLiteral("PROJECT"));
    item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("%PDF-1.4"));
    item->SetADC_SIZE(8);
    db->DOCUMENTS_AddDocument(*item, true);
    // The id is read after DOCUMENTS_AddDocument, which assigns it; the item was given none.
    ids << QString::number(item->ADC_ID());
  }
  dbNode->PrepareExtendedObjectNodes();
  auto* single = Selection(dbNode)->FirstChildOf<TQOMDB_ObjectsSelectionSingle>()->FirstChildOf<TQOMDB_ObjectsSelectionDoc>();
  ASSERT_NE(single, nullptr);
  TGClass_DatabaseSettingsDocuments* settings = db->DOCUMENTS_GetObjectTypeDefs();
  ASSERT_NE(settings, nullptr);
  settings->SetPVBoolean(1, false);  // documents not used: nothing is shown
  // One id and a list with line feeds take different paths, into the single folder and into a
  // group, so both are tried while documents are switched off.
  dbNode->AddExtendedObjectNodes(ids[1], gen_ADC, QString(), 0);
  dbNode->AddExtendedObjectNodes(ids.join(u'\n'), gen_ADC, QString(), 0);
  EXPECT_TRUE(single->ChildNodes().isEmpty());
  EXPECT_TRUE(Groups(dbNode)->ChildNodes().isEmpty());
  settings->SetPVBoolean(1, true);
  ASSERT_TRUE(db->DOCUMENTS_CanUse());
  // ObjectType 3 of the URL text names documents; the same id twice is one element.
  dbNode->CallQuarloMethodFromURLParams(QStringLiteral("ObjectID=") + ids[1] + QStringLiteral("&ObjectType=3"));
  dbNode->AddExtendedObjectNodes(ids[1], gen_ADC, QString(), 0);
  ASSERT_EQ(single->ChildNodes().size(), 1);
  EXPECT_EQ(single->ChildNodes().first()->GetUserClassName(), QStringLiteral("Plan"));
  EXPECT_TRUE(single->ChildNodes().first()->TreeViewUI_NodeIsSelected());
  // The list holds the two known ids, the unknown 99999 and the first id again. Unknown ones are
  // skipped and repeated ones dropped, so two elements remain in the order given.
  dbNode->AddExtendedObjectNodes(ids.join(u'\n') + QStringLiteral("\n99999\n") + ids[0], gen_ADC, QStringLiteral("Papers"), 0);
  auto* group = Groups(dbNode)->FirstChildOf<TQOMDB_ObjectsSelectionDoc>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetUserClassName(), QStringLiteral("Papers"));
  EXPECT_EQ(Captions(group->ChildNodes()), QStringList({"Report", "Plan"}));
  EXPECT_TRUE(group->TreeViewUI_NodeIsSelected());
  if (GetParam() == TTestServer::SQLite) {
    Selection(dbNode)->TreeViewUI_ExpandNode(true);
    FView->show();
    EXPECT_FALSE(SaveTestPicture(*FView, QStringLiteral("navigation_selection_documents")).isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, ExtendedNodes, QUARLO_NAVIGATION_SERVERS);
}  // namespace
