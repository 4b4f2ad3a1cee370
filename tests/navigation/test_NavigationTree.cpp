// The navigation tree live on each server: from the databases node through a database and
// its projects to the objects of a query, with the picture of the opened tree; the
// database's project operations, the history of opened projects, the node base's expansion
// and refresh rules, and the progress window of large results.
#include <gtest/gtest.h>

#include <QApplication>

#include "GeneratedLocations.h"
#include "NavigationTestSupport.h"
#include "graphics/printing/GraphicPrintingClasses.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "ui/AppMessageReceiver.h"
#include "queries/TG_GQConfig.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "database/TG_GQWhere.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "queries/TG_GQSingleQuery.h"
#include "support/TestPictures.h"
#include "tables/TG_UserRights.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"

namespace {
class NavigationTree : public NavigationTest {};

class TRefusingForm : public TQuarloMethodForm {
 public:
  TRefusingForm() { MIdent = CWT_BASEditor; }
  bool CanChangeNode(bool) override { return false; }
};

// A query definition owned by the node it is given to, whose query ran already with these
// (project id, number, name) objects.
TGClass_PrjDefItem* RanQuery(const QList<std::tuple<QString, int, QString>>& AObjects, qint32 ARecCnt,
                             TGQ_QueryExecuteType AType = gqqet_sqlselect) {
  auto query = TGClass_GQQuery::CreateRoot();
  query->SetQueryExecuteType(AType);
  auto def = TGClass_PrjDefItem::CreateRoot();
  def->SetObj_Ident(-1);
  def->SetObj_Name(QStringLiteral("Ran"));
  def->InitializeQuery(query.get());
  def->Obj_Free = true;
  auto* q = QuarloDynCast<TGClass_GQQuery>(def->Obj_Data());
  for (const auto& [prj, id, name] : AObjects) {
    if (!q->QueryResult()->Projects()->FindProjectParams(prj)) {
      auto project = TGClass_ProjectParams::CreateRoot();
      project->SetPrjID(prj);
      q->QueryResult()->CheckAddProject(project.get());
    }
    auto* o = AddItemOf<TGClass_GQResultObject>(q->QueryResult()->Objects());
    o->SetObjectIdent(LocationObjectID(prj, id));
    o->SetVisName(name);
  }
  q->QueryConfig()->ConfigQOM()->SetDetailsForChildsNodes(false);
  q->Executed = AType == gqqet_sqlselect;
  q->RecCnt = ARecCnt;
  return def.release();
}
}  // namespace

TEST_P(NavigationTree, TheTreeReachesTheObjectsOfAProject) {
  TQOMDB_Databases* root = ShowTree();
  ASSERT_EQ(root->DatabaseNodes().size(), 1);
  TQOMDB_Database* db = LiveNode();
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(db->IsChildOfDatabase());
  EXPECT_EQ(db->GetProjekt(), nullptr);
  db->TreeViewUI_ExpandNode(false);
  ASSERT_TRUE(db->Database()->IsOpen());
  EXPECT_EQ(db->ProjectNodes().size(), 2);
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  // Not yet opened: the node is there, its project is not cached.
  EXPECT_EQ(project->GetProjektKnoten(), project);
  EXPECT_EQ(project->GetProjekt(), nullptr);
  EXPECT_FALSE(project->IsChildOfDatabase());
  project->TreeViewUI_ExpandNode(false);
  ASSERT_NE(project->GetProjekt(), nullptr);
  ASSERT_NE(project->GetLocationsNode(), nullptr);
  EXPECT_FALSE(project->GetLocationsNode()->IsChildOfDatabase());
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  QStringList names;
  for (TQOMDB_Object* o : all->ObjectNodes()) names << o->GetUserClassName();
  names.sort();
  EXPECT_EQ(names, (QStringList{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(all->GetHint(), QStringLiteral("3 ") + ResStr(3686));
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->ObjectTypeDecriptor(), QStringLiteral("BOHRUNG"));
  EXPECT_EQ(alpha->INV_ID(), QStringLiteral("P000010001000000"));
  EXPECT_EQ(alpha->GetLocQueryKnoten(), all);
  EXPECT_EQ(alpha->GetDataBaseKnoten(), db);
  EXPECT_EQ(alpha->GetImageIndex(), 232);  // no measurements, no documents
  // Each object node is shown in result order with its own name, picture and expand button.
  auto* queryItem = static_cast<QTreeWidgetItem*>(all->TreeViewUI_TreeNode());
  const QList<TQOMDB_Object*> objects = all->ObjectNodes();
  ASSERT_EQ(queryItem->childCount(), objects.size());
  for (int i = 0; i < objects.size(); ++i) {
    QTreeWidgetItem* item = queryItem->child(i);
    EXPECT_EQ(item, objects[i]->TreeViewUI_TreeNode());
    EXPECT_EQ(ViewItemQuarlo(item), objects[i]);
    EXPECT_EQ(item->text(0), objects[i]->GetUserClassName());
    EXPECT_EQ(FView->ItemImage(item), objects[i]->GetImageIndex());
    EXPECT_EQ(item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator,
              objects[i]->GetTreeViewUI_NodeHasChildren());
  }
  FView->expandAll();
  FView->show();
  FView->setCurrentItem(static_cast<QTreeWidgetItem*>(alpha->TreeViewUI_TreeNode()));
  if (GetParam() == TTestServer::SQLite) { EXPECT_FALSE(SaveTestPicture(*FView, QStringLiteral("navigation_tree")).isEmpty()); }
}

TEST_P(NavigationTree, DoubleClicksStartTheDefaultMethodOfALeafOnly) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TAppMessageReceiver main;
  main.winId();
  QuarloUIBridge().SetApplicationMainForm(main.windowHandle());
  TQOMDB_Object* gamma = all->GetLocationNode(QStringLiteral("P00001"), 3);
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_TRUE(gamma && alpha);
  for (TQOMDB_Object* o : {gamma, alpha}) {
    o->GetMethodList();
    o->TreeViewUI_HandleOnDblClick();
  }
  all->GetMethodList();
  all->TreeViewUI_HandleOnDblClick();  // it has children: nothing starts
  QApplication::processEvents();
  EXPECT_EQ(main.Received, (QList<QPair<quint32, qint32>>{{HCM_StartMethod, CWT_GrfMain}, {HCM_StartMethod, CWT_BASEditor}}));
  // A method whose form is open is not started again.
  {
    TRefusingForm open;
    EXPECT_FALSE(alpha->StartPossibleAndNotActiveMethod(CWT_BASEditor));
  }
  EXPECT_TRUE(alpha->StartPossibleAndNotActiveMethod(CWT_BASEditor));
}

TEST_P(NavigationTree, ABoundProjectIdFindsAnObjectWhoseIdHasAQuote) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  TGClass_Database* db = dbNode->Database();
  Location(db, "AB'C01", 7, "Quoted", "BOHRUNG");
  Location(db, "ABC01'", 7, "Other", "BOHRUNG");
  TQOMDB_ObjectQuery* holder = dbNode->AddLocQueryKnoten(RanQuery({{QStringLiteral("AB'C01"), 7, QStringLiteral("Quoted")}}, 1), -1);
  holder->TreeViewUI_ExpandNode(false);
  ASSERT_EQ(holder->ObjectNodes().size(), 1);
  TQOMDB_Object* node = holder->ObjectNodes()[0];
  EXPECT_EQ(node->PRJ_ID(), QStringLiteral("AB'C01"));
  auto query = TGClass_GQQuery::CreateRoot();
  ASSERT_TRUE(node->PrepareObjectQuery(query.get()));
  db->QUERY_Execute(query.get(), nullptr, 0, QString(), 1);
  ASSERT_EQ(query->ObjectCount(), 1);
  EXPECT_EQ(query->ObjectAt(0)->SVObjectID(), QStringLiteral("AB'C010007"));
  // The project id is bound beside the statement, not written into it.
  TGClass_GQAnd* condition = query->SingleQueries()->Query(0)->Where()->Or(0)->And(0);
  ASSERT_NE(condition, nullptr);
  EXPECT_EQ(condition->FinalValue.toString(), QStringLiteral("AB'C01"));
  EXPECT_EQ(condition->FinalBoundCondition, QStringLiteral("= ?"));
}

TEST_P(NavigationTree, DeletingAllObjectsSkipsTheProtectedOne) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  Location(dbNode->Database(), "P00001", 4, "Kept", "BOHRUNG", 2);
  TQOMDB_Project* project = dbNode->SearchProjektKnoten(QStringLiteral("P00001"));
  project->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->ObjectNodes().size(), 4) << all->GetObjectQuery()->LastSQueryExecuteSQL().toStdString();
  // Three objects of a type the library knows nothing against, one protected.
  EXPECT_EQ(all->DeleteAllObjects(), 1);
  ASSERT_EQ(all->ObjectNodes().size(), 1);
  EXPECT_EQ(all->ObjectNodes()[0]->GetUserClassName(), QStringLiteral("Kept"));
}

TEST_P(NavigationTree, ResultsAboveNineHundredNinetyNineShowTheProgressWindow) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  for (const auto& [recCnt, starts] : {std::pair{999, 0}, std::pair{1000, 1}}) {
    TCountingProgress progress;
    TQOMDB_ObjectQuery* q = dbNode->AddLocQueryKnoten(
        RanQuery({{QStringLiteral("P00001"), 1, QStringLiteral("A")}, {QStringLiteral("P00001"), 2, QStringLiteral("B")}},
                 recCnt),
        -1);
    q->TreeViewUI_ExpandNode(false);
    EXPECT_EQ(progress.Starts, starts) << recCnt;
    EXPECT_EQ(q->ObjectNodes().size(), 2);
    // The window tells the count, then each object's name.
    if (starts > 0) { EXPECT_EQ(progress.Texts.mid(1), (QStringList{"A", "B"})); }
  }
  // A cancel keeps the nodes made so far.
  TCountingProgress progress;
  progress.CancelAtStep = 3;  // the count text, then one object, then the cancel
  TQOMDB_ObjectQuery* q = dbNode->AddLocQueryKnoten(
      RanQuery({{QStringLiteral("P00001"), 1, QStringLiteral("A")},
                {QStringLiteral("P00001"), 2, QStringLiteral("B")},
                {QStringLiteral("P00001"), 3, QStringLiteral("C")}},
               1000),
      -1);
  q->TreeViewUI_ExpandNode(false);
  EXPECT_EQ(Captions(q->ChildNodes()), QStringList{"A"});
  // ... and shows them, each on its own node.
  auto* item = static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode());
  ASSERT_EQ(item->childCount(), 1);
  EXPECT_EQ(item->child(0)->text(0), QStringLiteral("A"));
  EXPECT_EQ(item->child(0), q->ChildNodes()[0]->TreeViewUI_TreeNode());
}

TEST_P(NavigationTree, TheListOfAQueryAndTheObjectsOfOneProject) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  // A query that did not run (it has no database to run on): -1 and nothing listed.
  auto loose = TQOMDB_ObjectQuery::CreateRoot();
  loose->QPrjDefItem = RanQuery({{QStringLiteral("P00001"), 1, QStringLiteral("A")}}, 1);
  QuarloDynCast<TGClass_GQQuery>(loose->QPrjDefItem->Obj_Data())->Executed = false;
  QStringList items;
  QList<TGClass_GQResultObject*> objects;
  EXPECT_EQ(loose->FillListBox(items, objects, QStringLiteral("P00001"), 1), -1);
  EXPECT_TRUE(items.isEmpty());
  TQOMDB_ObjectQuery* mixed = dbNode->AddLocQueryKnoten(RanQuery({{QStringLiteral("P00001"), 1, QStringLiteral("A")},
                                                                  {QStringLiteral("P00002"), 1, QStringLiteral("D")},
                                                                  {QStringLiteral("P00001"), 1, QStringLiteral("A again")},
                                                                  {QStringLiteral("P00001"), 2, QStringLiteral("B")}},
                                                                 4),
                                                        -1);
  EXPECT_EQ(mixed->FillListBox(items, objects, QStringLiteral("P00001"), 1), 2);
  EXPECT_EQ(items.size(), 4);
  auto target = TGClass_GQResult::CreateRoot();
  EXPECT_TRUE(mixed->AddObjectsToQueryResult(target.get(), ResultObjectLocation, QStringLiteral("P00002")));
  ASSERT_EQ(target->Objects()->Count(), 1);
  EXPECT_EQ(target->Objects()->Object(0)->VisName(), QStringLiteral("D"));
  EXPECT_FALSE(mixed->AddObjectsToQueryResult(target.get(), ResultObjectMesPoint, QString()));
  // Without appending, a node of no query clears the target and still answers true.
  EXPECT_TRUE(dbNode->AddObjectsToQueryResult(target.get(), false));
  EXPECT_EQ(target->Objects()->Count(), 0);

  // The query view's layouts take the selected node's objects and keep the node; another
  // kind of selection empties them.
  RegisterGraphicPrintingClasses();
  auto layouts = TGClass_QVLayouts::CreateRoot();
  layouts->QVLayoutsHandleDataFromQOMObject(mixed, false);
  EXPECT_EQ(layouts->QOMNode, static_cast<IQVObjectManagerNode*>(mixed));
  QStringList names;
  for (int i = 0; i < layouts->QOMObjects()->Objects()->Count(); ++i)
    names.append(layouts->QOMObjects()->Objects()->Object(i)->VisName());
  EXPECT_TRUE(names.contains(QStringLiteral("D")) && names.contains(QStringLiteral("B"))) << names.join(u',').toStdString();
  layouts->QVLayoutsHandleDataFromQOMObject(loose.get(), true);
  EXPECT_GE(layouts->QOMObjects()->Objects()->Count(), names.size()) << "appended, nothing lost";
  layouts->QVLayoutsHandleDataFromQOMObject(layouts.get(), false);
  EXPECT_EQ(layouts->QOMNode, nullptr);
  EXPECT_EQ(layouts->QOMObjects()->Objects()->Count(), 0);

  // The query view's favourites: a query node offers its query's query layouts, an object
  // node its result layouts, each only when the list holds one; other nodes none.
  auto* query = QuarloDynCast<TGClass_GQQuery>(mixed->QPrjDefItem->Obj_Data());
  ASSERT_NE(query, nullptr);
  mixed->TreeViewUI_ExpandNode(false);
  ASSERT_FALSE(mixed->ObjectNodes().isEmpty());
  TQOMDB_Object* object = mixed->ObjectNodes().first();
  EXPECT_EQ(mixed->GetFavouredLayouts(), nullptr);
  EXPECT_EQ(object->GetFavouredLayouts(), nullptr);
  query->FavouredQueryLayouts()->ResultLayouts()->AddLayout(QStringLiteral("Result.QLO"));
  EXPECT_EQ(mixed->GetFavouredLayouts(), nullptr);
  EXPECT_EQ(object->GetFavouredLayouts(), query->FavouredQueryLayouts()->ResultLayouts());
  query->FavouredQueryLayouts()->QueryLayouts()->AddLayout(QStringLiteral("Query.QLO"));
  EXPECT_EQ(mixed->GetFavouredLayouts(), query->FavouredQueryLayouts()->QueryLayouts());
  EXPECT_EQ(dbNode->GetFavouredLayouts(), nullptr);
}

TEST_P(NavigationTree, ProjectsAreCreatedModifiedAndDeletedThroughTheDatabaseNode) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  QString error;
  ASSERT_TRUE(dbNode->CreateProject(QStringLiteral("P00003"), QStringLiteral("Gamma project"), QStringLiteral("Me"),
                                    QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                    QString(), error))
      << error.toStdString();
  TQOMDB_Project* created = dbNode->SearchProjektKnoten(QStringLiteral("P00003"));
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->TreeViewUI_NodeIsSelected());
  EXPECT_EQ(dbNode->ProjectNodes().size(), 3);
  // A name the database refuses changes nothing.
  TGClass_DatabaseProject* project = created->GetProjekt();
  ASSERT_NE(project, nullptr);
  EXPECT_FALSE(dbNode->ModifyProject(project, QStringLiteral("   "), QStringLiteral("Me"), QString(), QString(),
                                     QString(), QString(), QString(), QString(), QString(), QString(), error));
  EXPECT_EQ(error, ResStr(2007));
  EXPECT_EQ(project->ProjectName(), QStringLiteral("Gamma project"));
  EXPECT_EQ(created->ProjectParams()->PrjName(), QStringLiteral("Gamma project"));
  ASSERT_TRUE(dbNode->ModifyProject(project, QStringLiteral("Renamed"), QStringLiteral("Me"), QString(), QString(),
                                    QString(), QString(), QString(), QString(), QString(), QString(), error));
  EXPECT_EQ(created->ProjectParams()->PrjName(), QStringLiteral("Renamed"));
  EXPECT_EQ(dbNode->Database()->ProjectList()->FindProjectParams(QStringLiteral("P00003"))->PrjName(),
            QStringLiteral("Renamed"));
  // Deleting selects the database node before the project node goes.
  dbNode->DeleteProject(created);
  EXPECT_TRUE(dbNode->TreeViewUI_NodeIsSelected());
  EXPECT_EQ(dbNode->SearchProjektKnoten(QStringLiteral("P00003")), nullptr);
  EXPECT_EQ(dbNode->ProjectNodes().size(), 2);
  EXPECT_THROW(dbNode->ProjektNeeded(QStringLiteral("P00003")), std::exception);
}

// Without the objects folder (the database's query branches hidden) a project made later
// stands before the documents node, with the other projects, not after it.
TEST_P(NavigationTree, ALaterProjectGoesBeforeTheDocumentsWithoutAnObjectsFolder) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->Database()->QXODatabase()->DatabaseSettings()->SetHideDBSysQueries(true);
  dbNode->TreeViewUI_ExpandNode(false);
  ASSERT_EQ(dbNode->GetLocationsNode(), nullptr);
  TQOMDB_Documents* docs = dbNode->FirstChildOf<TQOMDB_Documents>();
  if (!docs) docs = dbNode->AddDocumentsNode();
  ASSERT_NE(docs, nullptr);
  QString error;
  ASSERT_TRUE(dbNode->CreateProject(QStringLiteral("P00003"), QStringLiteral("Gamma project"), QStringLiteral("Me"),
                                    QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                    QString(), error))
      << error.toStdString();
  TQOMDB_Project* created = dbNode->SearchProjektKnoten(QStringLiteral("P00003"));
  ASSERT_NE(created, nullptr);
  EXPECT_LT(dbNode->IndexOf(created), dbNode->IndexOf(docs));
  EXPECT_EQ(dbNode->IndexOf(created), int(dbNode->ProjectNodes().size()) - 1);
}

TEST_P(NavigationTree, SixOpenedProjectsLeaveTheLastFiveInTheHistory) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  QString error;
  for (const char* id : {"P00003", "P00004", "P00005", "P00006"})
    ASSERT_TRUE(dbNode->CreateProject(QLatin1String(id), QStringLiteral("Project ") + QLatin1String(id),
                                      QStringLiteral("Me"), QString(), QString(), QString(), QString(), QString(),
                                      QString(), QString(), QString(), error));
  ProjectHistory().Clear();
  const QStringList order{"P00001", "P00002", "P00003", "P00004", "P00005", "P00006"};
  for (const QString& id : order) dbNode->ProjektNeeded(id)->Close(), dbNode->ProjektNeeded(id);
  auto ids = [] {
    QStringList out;
    for (int i = 0; i < ProjectHistory().Count(); ++i) out << ProjectHistory()[i].section(u',', 2, 2);
    return out;
  };
  EXPECT_EQ(ids(), (QStringList{"P00006", "P00005", "P00004", "P00003", "P00002"}));
  EXPECT_TRUE(ProjectHistory()[0].startsWith(QStringLiteral("1,LIVE,P00006,Project P00006")));
  // Reopening the third newest moves it to the top and removes nothing.
  TQOMDB_Project* p4 = dbNode->SearchProjektKnoten(QStringLiteral("P00004"));
  p4->Close();
  p4->TreeViewUI_ExpandNode(false);
  EXPECT_EQ(ids(), (QStringList{"P00004", "P00006", "P00005", "P00003", "P00002"}));
  p4->DeleteFromHistory();
  EXPECT_EQ(ids(), (QStringList{"P00006", "P00005", "P00003", "P00002"}));
}

TEST_P(NavigationTree, AProjectNameWithACommaComesBackWholeFromTheHistory) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  QString error;
  ASSERT_TRUE(dbNode->CreateProject(QStringLiteral("P00007"), QStringLiteral("Dam, \"north\""), QStringLiteral("Me"),
                                    QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                    QString(), error));
  dbNode->ProjektNeeded(QStringLiteral("P00007"))->Close();
  ProjectHistory().Clear();
  TQOMDB_Project* dam = dbNode->ProjektNeeded(QStringLiteral("P00007"));
  ASSERT_EQ(ProjectHistory().Count(), 1);
  const QStringList fields = TGClass_DatabaseProject::PROJECT_SplitString(ProjectHistory()[0]);
  EXPECT_EQ(fields.value(2), QStringLiteral("P00007"));
  EXPECT_EQ(fields.value(3), QStringLiteral("Dam, \"north\""));
  dam->DeleteFromHistory();
  EXPECT_EQ(ProjectHistory().Count(), 0);
}

// The project's per-type query of an object type new to the project: shown right after the
// all-objects node of an expanded folder, once; a folder not expanded stays as it is.
TEST_P(NavigationTree, ANewObjectTypeShowsItsQueryAfterTheAllObjectsNodeOnce) {
  ShowTree();
  auto addTypeQuery = [](TQOMDB_Project* AProject, const QString& AType, const QString& AName) {
    auto query = TGClass_GQQuery::CreateRoot();
    query->SetQueryName(AName);
    query->SetQueryResultType(gqqrt_loc);
    query->SetQueryType(gqgqt_LocTypes);
    query->ObjectDescriptor = AType;
    auto* item = AddItemOf<TGClass_PrjDefItem>(AProject->GetProjekt()->ProjectQueries());
    item->SetObj_Ident(-1);
    item->SetObj_Desc(QStringLiteral("LOCQUERY"));
    item->SetObj_Name(AName);
    item->InitializeQuery(query.get());
  };
  TQOMDB_Project* beta = OpenProject(QStringLiteral("P00002"));
  ASSERT_NE(beta, nullptr);
  addTypeQuery(beta, QStringLiteral("PEGEL"), QStringLiteral("Gauges"));
  beta->CheckForNewLTP(QStringLiteral("PEGEL"));
  EXPECT_TRUE(beta->GetLocationsNode()->ChildNodes().isEmpty());
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  // A type query the folder shows after the all-objects node before the new one comes.
  addTypeQuery(alpha, QStringLiteral("BRUNNEN"), QStringLiteral("Wells"));
  TQOMDB_Objects* folder = alpha->GetLocationsNode();
  folder->TreeViewUI_ExpandNode(false);
  const int before = folder->ChildNodes().size();
  ASSERT_NE(folder->GetDescLocQuery(QStringLiteral("BRUNNEN")), nullptr);
  addTypeQuery(alpha, QStringLiteral("PEGEL"), QStringLiteral("Gauges"));
  for (int i = 0; i < 2; ++i) alpha->CheckForNewLTP(QStringLiteral("pegel"));
  const QList<TQOM_Elementar*> nodes = folder->ChildNodes();
  ASSERT_EQ(nodes.size(), before + 1);
  TQOMDB_ObjectQuery* all = folder->GetDescLocQuery(QString());
  ASSERT_NE(all, nullptr);
  const int at = nodes.indexOf(all) + 1;
  ASSERT_LT(at, nodes.size());
  EXPECT_EQ(nodes[at], folder->GetDescLocQuery(QStringLiteral("PEGEL")));
  EXPECT_EQ(nodes[at]->GetUserClassName(), QStringLiteral("Gauges"));
  EXPECT_EQ(nodes[at + 1], folder->GetDescLocQuery(QStringLiteral("BRUNNEN")));
  auto* shown = static_cast<QTreeWidgetItem*>(folder->TreeViewUI_TreeNode());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->child(at)->text(0), QStringLiteral("Gauges"));
}

// A stored query of a project, shown in its objects folder, reads its result's objects from the
// database that shows it: the projects of a result saved under another database name take
// this one's.
TEST_P(NavigationTree, AStoredQueryTakesTheNameOfTheDatabaseThatShowsIt) {
  ShowTree();
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  TQOMDB_Objects* folder = alpha->GetLocationsNode();
  folder->TreeViewUI_ExpandNode(false);
  auto q = TGClass_GQQuery::CreateRoot();
  q->SetQueryName(QStringLiteral("Moved"));
  q->SetQueryResultType(gqqrt_loc);
  q->SetQueryExecuteType(gqqet_group);
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjID(QStringLiteral("P00001"));
  params->SetPrjDatabaseName(QStringLiteral("OLD"));
  q->QueryResult()->CheckAddProject(params.get());
  TQOMDB_ObjectQuery* node = alpha->AddObjectsQuery(q.get());
  ASSERT_NE(node, nullptr);
  TGClass_PrjDefItem* item = node->QPrjDefItem;
  folder->Refresh(true, false);
  TQOMDB_ObjectQuery* shown = nullptr;
  for (TQOM_Elementar* c : folder->ChildNodes())
    if (auto* o = QuarloDynCast<TQOMDB_ObjectQuery>(c); o && o->QPrjDefItem == item) shown = o;
  ASSERT_NE(shown, nullptr);
  TGClass_GQQuery* query = shown->GetObjectQuery();
  ASSERT_NE(query, nullptr);
  TGClass_ProjectParams* project = query->QueryResult()->Projects()->FindProjectParams(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->PrjDatabaseName(), QStringLiteral("LIVE"));
}

// A database object group, its data listed with the database's definitions or read when its
// node first needs them (its definition listed before its data were saved), leaves out the
// objects of the projects the project-manager table hides: one stored with a short id
// ("AB12", named "??AB12" by the project list and the user rights) and one of six, whose
// objects come first in the group. The objects of the visible projects, a short-id one
// among them, stay in the group's order.
class NavigationTreeGroups : public NavigationTest {
 protected:
  void ExpectHiddenProjectsLeftOut(bool ADataListed);
};

void NavigationTreeGroups::ExpectHiddenProjectsLeftOut(bool ADataListed) {
  auto group = TGClass_GQQuery::CreateRoot();
  group->SetQueryName(QStringLiteral("Mixed"));
  group->SetQueryResultType(gqqrt_loc);
  group->SetQueryExecuteType(gqqet_group);
  const std::pair<const char*, int> members[] = {{"P00002", 1}, {"AB12", 1}, {"P00001", 2}, {"CD34", 1},
                                                 {"AB12", 2},   {"P00001", 1}, {"P00002", 1}};
  for (const auto& [prj, id] : members) {
    const QString project = QLatin1String(prj);
    if (!group->QueryResult()->Projects()->FindProjectParams(project)) {
      auto params = TGClass_ProjectParams::CreateRoot();
      params->SetPrjID(project);
      group->QueryResult()->CheckAddProject(params.get());
    }
    auto* o = AddItemOf<TGClass_GQResultObject>(group->QueryResult()->Objects());
    o->SetObjectIdent(LocationObjectID(project, id));
    o->SetVisName(project + u' ' + QString::number(id));
  }
  qint32 ident = 0;
  {
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    ASSERT_TRUE(db && db->IsOpen());
    TQXOBASDatabase* link = db->QXODatabase();
    const QString manager = link->QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR"));
    for (const char* id : {"AB12", "CD34"})
      link->ExecuteSQL(QStringLiteral("INSERT INTO ") + manager +
                       QStringLiteral(" (PRJ_ID, PRJ_NAME, PRJ_OPT, QUARLOGUID) VALUES ('%1', '%1', 0, '{%1}')")
                           .arg(QLatin1String(id)));
    for (const char* id : {"AB12", "P00002"})
      link->ExecuteSQL(QStringLiteral("UPDATE ") + manager + QStringLiteral(" SET PRJ_OPT = %1 WHERE PRJ_ID = '%2'")
                                                                .arg(ProjectIsHidden)
                                                                .arg(QLatin1String(id)));
    Location(db, "AB12", 1, "Hidden short", "BOHRUNG");
    Location(db, "AB12", 2, "Hidden short too", "BOHRUNG");
    Location(db, "CD34", 1, "Shown short", "BOHRUNG");
    TGClass_PrjDefItem* item = db->QUERY_AddQuery(gqqet_group, gqqrt_loc, QStringLiteral("Mixed"), DatabaseQueryPool,
                                                  db->DatabaseQueries());
    ASSERT_NE(item, nullptr);
    ident = item->Obj_Ident();
    if (ADataListed) {
      // The group stored whole: its data come with the listing of the database's definitions.
      auto stored = TGClass_PrjDefItem::CreateRoot();
      stored->SetObj_Ident(ident);
      stored->SetObj_Desc(QStringLiteral("LOCGROUP"));
      stored->SetObj_Name(QStringLiteral("Mixed"));
      stored->InitializeQuery(group.get());
      db->QUERY_HandleData(tecmd_update, DatabaseQueryPool, stored.get(), nullptr);
    } else {
      // The group's definition stored with the database, its data not yet.
      link->ExecuteSQL(QStringLiteral("UPDATE ") + link->QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS")) +
                       QStringLiteral(" SET OBJ_DATA = NULL WHERE OBJ_ID = %1").arg(ident));
    }
    db->QuarloClose();
    Databases()->RemoveAllProjects();
  }
  // The tree opens the database, reads its project list and lists the group.
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  TGClass_Database* db = dbNode->Database();
  QStringList listed;
  for (const TGClass_ProjectParams* p : db->ProjectList()->Projects()) listed << p->ListedPrjID();
  listed.sort();
  ASSERT_EQ(listed, (QStringList{"??CD34", "P00001"}));
  // The database's objects folder, made and expanded as for a database with object types.
  TQOMDB_Objects* folder = dbNode->CheckPrepareQOMDB_Objects();
  ASSERT_NE(folder, nullptr);
  TQOMDB_ObjectQuery* shown = nullptr;
  for (TQOMDB_ObjectQuery* c : folder->ChildrenOf<TQOMDB_ObjectQuery>())
    if (c->GetUserClassName() == QStringLiteral("Mixed")) shown = c;
  ASSERT_NE(shown, nullptr);
  if (ADataListed) {
    ASSERT_NE(shown->GetObjectQuery(), nullptr);
  } else {
    ASSERT_EQ(shown->GetObjectQuery(), nullptr);
    // The group's objects saved (as by another session) after the tree listed it.
    auto saved = TGClass_PrjDefItem::CreateRoot();
    saved->SetObj_Ident(ident);
    saved->SetObj_Desc(QStringLiteral("LOCGROUP"));
    saved->SetObj_Name(QStringLiteral("Mixed"));
    saved->InitializeQuery(group.get());
    db->QUERY_HandleData(tecmd_update, DatabaseQueryPool, saved.get(), nullptr);
  }
  shown->TreeViewUI_ExpandNode(false);
  QStringList idents, texts;
  for (TQOMDB_Object* o : shown->ObjectNodes()) idents << o->PrivIdent;
  auto* item = static_cast<QTreeWidgetItem*>(shown->TreeViewUI_TreeNode());
  ASSERT_NE(item, nullptr);
  for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
  EXPECT_EQ(idents.join(u',').toStdString(), "P000010002???000,CD340001???000,P000010001???000");
  EXPECT_EQ(texts.join(u',').toStdString(), "P00001 2,CD34 1,P00001 1");
}


TEST_P(NavigationTreeGroups, ADatabaseGroupListedWithItsDataLeavesOutTheObjectsOfHiddenShortAndFullIdProjects) {
  ExpectHiddenProjectsLeftOut(true);
}

TEST_P(NavigationTreeGroups, ADatabaseGroupReadWhenItsNodeNeedsItLeavesOutTheObjectsOfHiddenShortAndFullIdProjects) {
  ExpectHiddenProjectsLeftOut(false);
}

// A new query is stored with the project or the database and shown in the objects folder;
// a definition just made is shown and selected, also in a folder not expanded yet.
TEST_P(NavigationTree, NewQueriesAreStoredShownAndSelected) {
  ShowTree();
  auto group = [](const char* AName) {
    auto q = TGClass_GQQuery::CreateRoot();
    q->SetQueryName(QLatin1String(AName));
    q->SetQueryResultType(gqqrt_loc);
    q->SetQueryExecuteType(gqqet_group);
    return q;
  };
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  alpha->GetLocationsNode()->TreeViewUI_ExpandNode(false);
  auto mine = group("Mine");
  TQOMDB_ObjectQuery* node = alpha->AddObjectsQuery(mine.get());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->ParentKnoten(), alpha->GetLocationsNode());
  EXPECT_EQ(node->GetUserClassName(), QStringLiteral("Mine"));
  EXPECT_TRUE(alpha->GetProjekt()->ProjectQueries()->DefItems().contains(node->QPrjDefItem));
  // On the database node: its objects folder, the database's queries.
  TQOMDB_Database* dbNode = LiveNode();
  auto shared = group("Shared");
  node = dbNode->AddObjectsQuery(shared.get());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->ParentKnoten(), dbNode->GetLocationsNode());
  EXPECT_TRUE(dbNode->Database()->DatabaseQueries()->DefItems().contains(node->QPrjDefItem));
  // A definition made elsewhere: an expanded folder adds and selects its node ...
  TGClass_Database* db = dbNode->Database();
  auto later = group("Later");
  TGClass_PrjDefItem* item = db->QUERY_AddQuery(later.get(), QStringLiteral("P00001"), alpha->GetProjekt()->ProjectQueries());
  ASSERT_NE(item, nullptr);
  alpha->GetLocationsNode()->AddNewQueryNode(item, gqqrt_loc);
  TQOM_Elementar* selected = nullptr;
  for (TQOMDB_ObjectQuery* q : alpha->GetLocationsNode()->ChildrenOf<TQOMDB_ObjectQuery>())
    if (q->QPrjDefItem == item) selected = q;
  ASSERT_NE(selected, nullptr);
  EXPECT_TRUE(selected->TreeViewUI_NodeIsSelected());
  // ... a folder without children builds them and selects it.
  TQOMDB_Project* beta = OpenProject(QStringLiteral("P00002"));
  ASSERT_TRUE(beta->GetLocationsNode()->ChildNodes().isEmpty());
  auto betas = group("Betas");
  item = db->QUERY_AddQuery(betas.get(), QStringLiteral("P00002"), beta->GetProjekt()->ProjectQueries());
  ASSERT_NE(item, nullptr);
  beta->GetLocationsNode()->AddNewQueryNode(item, gqqrt_loc);
  selected = nullptr;
  for (TQOMDB_ObjectQuery* q : beta->GetLocationsNode()->ChildrenOf<TQOMDB_ObjectQuery>())
    if (q->QPrjDefItem == item) selected = q;
  ASSERT_NE(selected, nullptr);
  EXPECT_TRUE(selected->TreeViewUI_NodeIsSelected());
}

TEST_P(NavigationTree, ExpansionAndRefreshFollowTheNodeBase) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  // A project without measurement queries: its measuring-point folder adds nothing, the
  // expansion is refused and the button goes.
  TQOMDB_MesPoints* mes = project->GetMesPointsNode();
  ASSERT_NE(mes, nullptr);
  EXPECT_TRUE(ExpandButton(mes));
  mes->TreeViewUI_ExpandNode(false);
  EXPECT_FALSE(mes->TreeViewUI_NodeIsExpanded());
  EXPECT_FALSE(ExpandButton(mes));
  mes->Refresh(false, false);
  EXPECT_TRUE(ExpandButton(mes));
  // A refresh of an expanded query rebuilds its objects; NoExpand leaves it collapsed.
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  TGClass_GQQuery* q = all->GetObjectQuery();
  all->Refresh(false, false);
  EXPECT_TRUE(all->TreeViewUI_NodeIsExpanded());
  EXPECT_EQ(all->ObjectNodes().size(), 3);
  all->Refresh(false, true);
  EXPECT_FALSE(all->TreeViewUI_NodeIsExpanded());
  EXPECT_TRUE(ExpandButton(all));
  EXPECT_EQ(all->ItemCount(), 0);
  // An open form that refuses the change: no refresh, neither hook runs.
  all->TreeViewUI_ExpandNode(false);
  ASSERT_TRUE(q->Executed);
  {
    TRefusingForm refusing;
    all->Refresh(true, false);
    EXPECT_TRUE(q->Executed);  // BeforeRefresh would have cleared it
    EXPECT_EQ(all->ObjectNodes().size(), 3);
  }
}

TEST_P(NavigationTree, AFreedNodeLeavesNoFormPointingAtIt) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  TRefusingForm form;
  form.SetQOMClassSetting(alpha);
  all->TreeViewUI_RemoveChildNodes();  // frees the object nodes
  EXPECT_EQ(form.QOMClass(), nullptr);
}

// An object's picture follows the measurement and document marks of the object itself: marks
// of another object leave it as it is, and empty marks are never searched wrongly.
// A node whose methods were never listed answers an empty list.
TEST_P(NavigationTree, TheImageOfAnObjectFollowsItsOwnDetailMarks) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  TQOMDB_Object* beta = all->GetLocationNode(QStringLiteral("P00001"), 2);
  ASSERT_NE(alpha, nullptr);
  ASSERT_NE(beta, nullptr);
  ASSERT_NE(alpha->MethodList(), nullptr);
  EXPECT_EQ(alpha->MethodList()->Count(), 0);
  alpha->GetMethodList();
  EXPECT_GT(alpha->MethodList()->Count(), 0);
  TGClass_Database* db = LiveNode()->Database();
  struct TCase {
    const char* Name;
    TQOMDB_Object* Measurements;  // the object marked, nullptr: none
    TQOMDB_Object* Documents;
    qint32 Image;
  };
  const TCase cases[] = {{"no marks", nullptr, nullptr, 232},      {"another's marks", beta, beta, 232},
                         {"measurements", alpha, nullptr, 229},    {"documents", nullptr, alpha, 231},
                         {"both", alpha, alpha, 230},              {"both, another's too", alpha, beta, 229}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    db->ObjectDetailsMeasurements()->DeleteProject(QStringLiteral("P00001"));
    db->ObjectDetailsDocuments()->DeleteProject(QStringLiteral("P00001"));
    if (c.Measurements) db->ObjectDetailsMeasurements()->AddINVID(c.Measurements->INV_ID());
    if (c.Documents) db->ObjectDetailsDocuments()->AddINVID(c.Documents->INV_ID());
    EXPECT_EQ(alpha->GetImageIndex(), c.Image);
    EXPECT_EQ(alpha->ObjectDetailsMeasurements(), c.Measurements == alpha);
    EXPECT_EQ(alpha->ObjectDetailsDocuments(), c.Documents == alpha);
  }
}

// A query node shows each result object on a node of its own project and number, and the
// item's picture and expand button follow that object's detail marks in the database, as the
// node answers them later on its own.
TEST_P(NavigationTree, AQueryNodeShowsEachObjectWithItsNumberAndItsOwnMarks) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  TGClass_Database* db = dbNode->Database();
  ASSERT_NE(db, nullptr);
  db->ObjectDetailsMeasurements()->AddINVID(QStringLiteral("P000010007000000"));
  db->ObjectDetailsMeasurements()->AddINVID(QStringLiteral("P000029999000000"));
  db->ObjectDetailsDocuments()->AddINVID(QStringLiteral("P000010042000000"));
  db->ObjectDetailsDocuments()->AddINVID(QStringLiteral("P000029999000000"));
  struct TCase {
    const char* Project;
    int Number;
    const char* Name;
    qint32 Image;
    bool Button;  // documents below it
  };
  const TCase cases[] = {{"P00001", 7, "Seven", 229, false},
                         {"P00001", 42, "Forty-two", 231, true},
                         {"P00002", 9999, "Last", 230, true},
                         {"P00002", 310, "Unmarked", 232, false}};
  QList<std::tuple<QString, int, QString>> objects;
  for (const TCase& c : cases) objects.append({QLatin1String(c.Project), c.Number, QLatin1String(c.Name)});
  TQOMDB_ObjectQuery* q = dbNode->AddLocQueryKnoten(RanQuery(objects, int(objects.size())), -1);
  q->TreeViewUI_ExpandNode(false);
  const QList<TQOMDB_Object*> nodes = q->ObjectNodes();
  auto* queryItem = static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode());
  ASSERT_EQ(nodes.size(), std::size(cases));
  ASSERT_EQ(queryItem->childCount(), std::size(cases));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const TCase& c = cases[i];
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(nodes[i]->PrivPRJID, QLatin1String(c.Project));
    EXPECT_EQ(nodes[i]->PrivLOCID, c.Number);
    QTreeWidgetItem* item = queryItem->child(i);
    EXPECT_EQ(item->text(0), QLatin1String(c.Name));
    EXPECT_EQ(FView->ItemImage(item), c.Image);
    EXPECT_EQ(item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator, c.Button);
    EXPECT_EQ(nodes[i]->GetImageIndex(), c.Image);
    EXPECT_EQ(nodes[i]->GetTreeViewUI_NodeHasChildren(), c.Button);
  }
}

// The node keeps its object's identifier and label: what it shows and answers is what the
// result object holds, in the result's order, also when the nodes are made again after an
// object was renamed.
TEST_P(NavigationTree, AQueryNodeShowsWhatItsResultObjectsHold) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  const QList<std::tuple<QString, int, QString>> objects = {
      {QStringLiteral("P00002"), 12, QStringLiteral("Zwölf 'B'")},
      {QStringLiteral("P00001"), 3, QStringLiteral("  Drei  ")},
      {QStringLiteral("P00001"), 1, QString()},
      {QStringLiteral("P00002"), 9999, QStringLiteral("İstasyon ı")},
      {QStringLiteral("P00001"), 250, QStringLiteral("Brunnen 250")}};
  TQOMDB_ObjectQuery* q = dbNode->AddLocQueryKnoten(RanQuery(objects, int(objects.size())), -1);
  q->TreeViewUI_ExpandNode(false);
  TGClass_GQResultObjects* result = q->GetObjectQuery()->QueryResult()->Objects();
  const auto compare = [&](const char* AStage) {
    SCOPED_TRACE(AStage);
    const QList<TQOMDB_Object*> nodes = q->ObjectNodes();
    auto* queryItem = static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode());
    ASSERT_EQ(nodes.size(), result->Count());
    ASSERT_EQ(queryItem->childCount(), result->Count());
    for (int i = 0; i < result->Count(); ++i) {
      TGClass_GQResultObject* o = result->Object(i);
      SCOPED_TRACE(o->ObjectIdent().toStdString());
      EXPECT_EQ(nodes[i]->GetQueryResultObject(), o);
      EXPECT_EQ(nodes[i]->UserClassName(), o->VisName());
      EXPECT_EQ(queryItem->child(i)->text(0), o->VisName());
      EXPECT_EQ(nodes[i]->PRJ_ID(), o->PRJID());
      EXPECT_EQ(nodes[i]->LOC_ID(), o->LocationID());
      EXPECT_EQ(nodes[i]->GetQueryTemplateObjectID(), o->ObjectIdent());
    }
  };
  compare("expanded");
  // Shown again from the same result after an object was renamed: the new nodes take the name.
  result->Object(0)->SetVisName(QStringLiteral("Renamed"));
  q->TreeViewUI_RemoveChildNodes();
  q->TreeViewUI_ExpandNode(false);
  compare("shown again");
  EXPECT_EQ(static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode())->child(0)->text(0), QStringLiteral("Renamed"));
  EXPECT_FALSE(SaveTestPicture(*FView, QStringLiteral("navigation-query-node-objects")).isEmpty());
  // Another run into the same result (its objects taken again, fewer of them, other labels):
  // the nodes shown then hold the new objects' identifiers and labels.
  q->TreeViewUI_RemoveChildNodes();
  q->GetObjectQuery()->QueryResult()->Clear();
  result->AddLocationObject(QStringLiteral("P00001"), 250, QStringLiteral("Brunnen 250 neu"));
  result->AddLocationObject(QStringLiteral("P00002"), 7, QString());
  result->AddLocationObject(QStringLiteral("P00001"), 3, QStringLiteral("Drei"));
  q->TreeViewUI_ExpandNode(false);
  compare("another run");
  EXPECT_EQ(static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode())->child(0)->text(0), QStringLiteral("Brunnen 250 neu"));
}

// The database's query node of all objects makes its nodes of the result's rows: the same
// texts, identifiers and order as the objects the same query makes when it runs without
// the node, and each node's object, made when asked, the object that run made.
TEST_P(NavigationTree, AQueryNodeMadeOfRowsShowsWhatTheQueryMakes) {
  {
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    ASSERT_TRUE(db && db->IsOpen());
    // 10,000 more, half in each project, numbers from 10 on; names with quotes, non-ASCII
    // letters, blanks and none.
    InsertGeneratedLocations(db, 10000, [](int i) {
      const QString name = i % 11 == 0  ? QString()
                           : i % 7 == 0 ? QStringLiteral("   ")
                           : i % 5 == 0 ? QStringLiteral("İstasyon ı %1").arg(i)
                                        : QStringLiteral("Bohrung 'B' %1").arg(i);
      return TGeneratedLocation{i % 2 ? QStringLiteral("P00002") : QStringLiteral("P00001"), 10 + i / 2,
                                i % 3 ? QStringLiteral("BOHRUNG") : QStringLiteral("SNUISAG"), name};
    });
    db->QuarloClose();
    Databases()->RemoveAllProjects();
  }
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* q = AddAllLocationsNode(dbNode);
  q->TreeViewUI_ExpandNode(false);
  TGClass_GQQuery* shownQuery = q->GetObjectQuery();
  ASSERT_NE(shownQuery, nullptr);
  TGClass_GQResultObjects* rows = shownQuery->QueryResult()->ObjectRows();
  // The same query run as any other caller runs it: its objects made as they are added.
  auto eager = TGClass_GQQuery::CreateRoot();
  eager->AssignClass(shownQuery);
  eager->Executed = false;
  dbNode->Database()->QUERY_Execute(eager.get(), nullptr, 0, QString(), 1);
  TGClass_GQResultObjects* made = eager->QueryResult()->Objects();
  ASSERT_EQ(made->Count(), 10004);
  EXPECT_FALSE(made->HasRows());
  // The expansion made nodes, not result objects.
  EXPECT_EQ(rows->ItemCount(), 0);
  EXPECT_TRUE(rows->HasRows());
  const QList<TQOMDB_Object*> nodes = q->ObjectNodes();
  auto* queryItem = static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode());
  ASSERT_EQ(nodes.size(), made->Count());
  ASSERT_EQ(queryItem->childCount(), made->Count());
  EXPECT_EQ(shownQuery->ObjectCount(), made->Count());
  EXPECT_EQ(shownQuery->RecCnt, eager->RecCnt);
  for (int i = 0; i < made->Count(); ++i) {
    TGClass_GQResultObject* o = made->Object(i);
    ASSERT_EQ(queryItem->child(i)->text(0), o->VisName()) << i;
    ASSERT_EQ(nodes[i]->UserClassName(), o->VisName()) << i;
    ASSERT_EQ(nodes[i]->PRJ_ID(), o->PRJID()) << i;
    ASSERT_EQ(nodes[i]->LOC_ID(), o->LocationID()) << i;
    ASSERT_EQ(rows->IdentAt(i), o->ObjectIdent()) << i;
  }
  // A node's object, asked for: the object the run made, the same each time, still out of
  // the item list; the others stay rows.
  QList<TGClass_GQResultObject*> asked;
  for (int i = 0; i < made->Count(); i += 97) {
    TGClass_GQResultObject* r = nodes[i]->GetQueryResultObject();
    TGClass_GQResultObject* o = made->Object(i);
    ASSERT_NE(r, nullptr) << i;
    EXPECT_TRUE(TG_Quarlo::Compare_ClassPropertiesIdentical(r, o)) << i;
    EXPECT_EQ(r->SourceQueryName, o->SourceQueryName) << i;
    EXPECT_EQ(r->SortID, o->SortID) << i;
    EXPECT_EQ(r->ParentQuarlo, rows) << i;
    EXPECT_EQ(nodes[i]->GetQueryResultObject(), r) << i;
    EXPECT_EQ(nodes[i]->GetQueryTemplateObjectID(), o->ObjectIdent()) << i;
    EXPECT_EQ(nodes[i]->GetProjectParams()->PrjID(), o->PRJID()) << i;
    asked.append(r);
  }
  EXPECT_EQ(rows->ItemCount(), 0);
  // Taken as a collection: every object the run made, the asked ones where their nodes are.
  TGClass_GQResultObjects* all = shownQuery->QueryResult()->Objects();
  ASSERT_EQ(all->ItemCount(), made->ItemCount());
  for (int i = 0; i < made->Count(); ++i) {
    TGClass_GQResultObject* r = ItemAs<TGClass_GQResultObject>(all, i);
    TGClass_GQResultObject* o = made->Object(i);
    ASSERT_TRUE(TG_Quarlo::Compare_ClassPropertiesIdentical(r, o)) << i;
    ASSERT_EQ(r->SourceQueryName, o->SourceQueryName) << i;
    ASSERT_EQ(r->SortID, o->SortID) << i;
    if (i % 97 == 0) {
      ASSERT_EQ(r, asked[i / 97]) << i;
    }
  }
  EXPECT_EQ(nodes[97]->GetQueryResultObject(), asked[1]);
  EXPECT_EQ(shownQuery->QueryResult()->SaveQuarloClassToBytes(), eager->QueryResult()->SaveQuarloClassToBytes());
}

INSTANTIATE_TEST_SUITE_P(Servers, NavigationTree, QUARLO_NAVIGATION_SERVERS);
INSTANTIATE_TEST_SUITE_P(Servers, NavigationTreeGroups, QUARLO_NAVIGATION_SERVERS);
