// The live tree's nodes as the libraries below it see them: the comparison of two databases
// takes the objects of a real object node and object-query node, the publications read a
// node's name, and the map actions make a map in the database node's documents and open its
// document node found through the node's children.
#include <gtest/gtest.h>

#include "NavigationTestSupport.h"
#include "exchange/conversion/ConversionClasses.h"
#include "gis/GISClasses.h"
#include "gis/map/TG_EGIS_Map.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_MesNodes.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"
#include "navigation/QOMNodeAdapters.h"

namespace {
// A compare loader and the list of started methods are set through free functions, so they would
// outlast one test and reach the next. The fixture resets both after each test.
class NodeAdapters : public NavigationTest {
 protected:
  // The test body's locals are gone when this runs, and the loader installed by the comparison
  // test captures one of them by reference. It must therefore be dropped before anything can call
  // it again.
  void TearDown() override {
    SetCompareDataAccess({});
    StartupMethods().TakeAll();
    NavigationTest::TearDown();
  }
};

TEST_P(NodeAdapters, TheComparisonTakesTheObjectsOfRealNodes) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(alpha, nullptr);

  // Three adapters over nodes of one tree: an object, an object query and the project node. The
  // project has no kind of its own in the comparison and comes out as cnk_Other.
  const TQOMCompareNode object(alpha), query(all), project(all->GetProjektKnoten());
  EXPECT_EQ(object.CompareNodeKind(), cnk_Object);
  EXPECT_EQ(object.NodeName(), QStringLiteral("Alpha"));
  EXPECT_EQ(object.PRJ_ID(), QStringLiteral("P00001"));
  EXPECT_EQ(object.LOC_ID(), 1);
  EXPECT_EQ(object.GetDatabase(), LiveNode()->Database());
  EXPECT_EQ(project.CompareNodeKind(), cnk_Other);
  // A node without a query answers false here; it does not raise.
  EXPECT_FALSE(project.QueryExecuted());
  ASSERT_EQ(query.CompareNodeKind(), cnk_ObjectQuery);
  ASSERT_TRUE(query.QueryExecuted());
  QStringList seen;
  // Name, project and location go into one text per object, such as "Alpha P00001/1", so one list
  // comparison checks all three. Sorting takes the order of the query result out of the check.
  for (const TCompareQueryObject& o : query.QueryObjects())
    seen << QStringLiteral("%1 %2/%3").arg(o.VisName, o.PRJID).arg(o.LocationID);
  seen.sort();
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Alpha P00001/1"), QStringLiteral("Beta P00001/2"),
                               QStringLiteral("Gamma P00001/3")}));

  // Through the comparison itself: the loads it asks for are those of the nodes' objects.
  RegisterConversionClasses();
  // Declared before the loader because the lambda writes to it by reference.
  QStringList loads;
  TCompareDataAccess access;
  // The loader reads nothing from the database. It notes each request as project/location and sets
  // just those two ids on the object it is handed.
  access.Load = [&](TGClass_Database&, TGClass_DBData_Object&, TGClass_QuarloObject& AObject, const QString& APrj,
                    qint32 AID, const TLTO_TabSet&) {
    loads << QStringLiteral("%1/%2").arg(APrj).arg(AID);
    AObject.Params()->SetProjectID(APrj);
    AObject.Params()->SetLocationID(quint32(AID));
  };
  // This has to be in place before AddObjectsFromQOM, which asks for its loads through it.
  SetCompareDataAccess(access);
  auto processing = TGClass_QuarloCompareProcessing::CreateRoot();
  processing->AddObjectsFromQOM(query, aot_Destination);
  loads.sort();
  EXPECT_EQ(loads, (QStringList{QStringLiteral("P00001/1"), QStringLiteral("P00001/2"), QStringLiteral("P00001/3")}))
      << processing->LoadObjectsMessages().join(u'\n').toStdString();
  EXPECT_EQ(processing->ListObjects(aot_Destination).size(), 3);
  // The single object is one of the three the query has just added. It gives one message that
  // begins with the node's name, and the loader is not called again: the count of loads stays at
  // 3.
  processing->AddObjectsFromQOM(object, aot_Destination);
  // An assertion, because the next line reads element 0.
  ASSERT_EQ(processing->LoadObjectsMessages().size(), 1);
  EXPECT_TRUE(processing->LoadObjectsMessages()[0].startsWith(QStringLiteral("Alpha: "))) << "already in the list";
  EXPECT_EQ(loads.size(), 3);
}

TEST_P(NodeAdapters, ThePublicationsReadTheNodesName) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->PublicationNode()->UserClassName(), all->GetUserClassName());
  // Without this check the comparison above would also pass with two empty names.
  EXPECT_FALSE(all->PublicationNode()->UserClassName().isEmpty());
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->PublicationNode()->UserClassName(), QStringLiteral("Alpha"));
}

// The shape export takes its lines from a document node's folder or the documents node
// itself, QGF graphics only, and the measurement export tells a measurement query by
// its kind.
TEST_P(NodeAdapters, ThePublicationsTellTheNodeKindsAndTakeTheGraphicDocuments) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->PublicationNode()->NodeKind(), pnk_ObjectQuery);
  TQOMDB_Database* dbNode = LiveNode();
  // The cast down fits because the class passed in is the class of the node that is created. The
  // same holds for the element nodes below.
  auto* docs = static_cast<TQOMDB_Documents*>(dbNode->AddClassToCollection(TQOMDB_Documents::StaticClass()));
  TGClass_DocumentsOfObject* o = docs->ADCObjects();
  // Two QGF documents and two of other types. As 7 and 10 go into different folders further down,
  // a wrong type filter and a wrong folder each give a different list.
  for (const auto& [id, type] : {std::pair{7, "QGF"}, {8, "PDF"}, {9, "QLO"}, {10, "QGF"}}) {
    TGClass_DocumentItem* item = AddItemOf<TGClass_DocumentItem>(o->GetDocumentItems());
    item->SetADC_ID(id);
    item->SetADC_TYPE(QLatin1String(type));
  }
  TGClass_DocumentStructure* s = o->GetDocumentStructure();
  TGClass_DocumentStructureNode* folderA = s->AddFolder(s->GetRootNode(), QStringLiteral("A"));
  TGClass_DocumentStructureNode* folderB = s->AddFolder(s->GetRootNode(), QStringLiteral("B"));
  auto* fa = static_cast<TQOMDB_DocumentElement*>(docs->AddClassToCollection(TQOMDB_DocumentElement::StaticClass()));
  // The tree node is tied to its folder by this field alone; creating the node does not set it.
  fa->DocumentStructureNode = folderA;
  auto* pdf = static_cast<TQOMDB_DocumentElement*>(fa->AddClassToCollection(TQOMDB_DocumentElement::StaticClass()));
  auto* graphic = static_cast<TQOMDB_DocumentElement*>(fa->AddClassToCollection(TQOMDB_DocumentElement::StaticClass()));
  // Document 7 gets a place in the structure but no tree node. That it is still found below shows
  // that the ids come from the document structure and not from child nodes.
  s->AddDocument(folderA, 7);
  // Document 9 is of type QLO, whatever the variable is called, and so it is missing from the
  // lists of ids below.
  graphic->DocumentStructureNode = s->AddDocument(folderA, 9);
  pdf->DocumentStructureNode = s->AddDocument(folderA, 8);
  s->AddDocument(folderB, 10);

  EXPECT_EQ(docs->PublicationNode()->NodeKind(), pnk_Documents);
  // The documents node covers both folders: of 7, 9 and 8 in A and 10 in B, the type filter leaves
  // 7 and 10.
  EXPECT_EQ(docs->PublicationNode()->DocumentIDs(), (QStringList{"7", "10"})) << "shape files of QGF graphics only";
  EXPECT_EQ(fa->PublicationNode()->NodeKind(), pnk_DocumentElement);
  EXPECT_EQ(fa->PublicationNode()->DocumentIDs(), QStringList{"7"});
  // A document node answers for the folder around it. The node's own document, 8, is a PDF and
  // does not appear.
  EXPECT_EQ(pdf->PublicationNode()->DocumentIDs(), QStringList{"7"}) << "its folder's graphics";
  EXPECT_EQ(graphic->PublicationNode()->NodeKind(), pnk_DocumentElement);
  // The database node gives no ids although a documents node with two graphics hangs below it.
  EXPECT_TRUE(dbNode->PublicationNode()->DocumentIDs().isEmpty());
  EXPECT_EQ(dbNode->PublicationNode()->NodeKind(), pnk_Other);

  TQOMDB_MesQuery* mes = dbNode->AddRuntimeMesGroup(
      static_cast<TQOMDB_ObjectsSelectionGroup*>(dbNode->AddClassToCollection(TQOMDB_ObjectsSelectionGroup::StaticClass())),
      QStringLiteral("Levels"), 239);
  ASSERT_NE(mes, nullptr);
  EXPECT_EQ(mes->PublicationNode()->NodeKind(), pnk_MesQuery);
}

TEST_P(NodeAdapters, TheMapActionsWorkOnTheDatabaseNode) {
  RegisterGISClasses();
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  ASSERT_NE(dbNode, nullptr);
  dbNode->TreeViewUI_ExpandNode(false);
  TGClass_Database* db = dbNode->Database();
  ASSERT_TRUE(db && db->IsOpen());
  // The new map is stored as a document, so the document tables have to exist before the action
  // runs.
  db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  IEGISMapActionNode* node = dbNode->MapActionNode();
  EXPECT_EQ(node->MapNode_Database(), db);
  EXPECT_FALSE(node->MapNode_IsDocument());
  // For a node that is no document the id is -1, which cannot be mistaken for a stored one: new
  // ids are above 0.
  EXPECT_EQ(node->MapNode_DocumentADCID(), -1);
  EXPECT_FALSE(node->MapNode_MethodFormOpen(CWT_EGIS));
  // List equality compares pointers in order, so a node has to hand out the same adapter each time
  // it is asked.
  QList<IEGISMapActionNode*> children;
  for (TQOM_Elementar* c : dbNode->ChildNodes()) children << c->MapActionNode();
  EXPECT_EQ(node->MapNode_Children(), children);
  TQOMDB_Project* project = dbNode->SearchProjektKnoten(QStringLiteral("P00002"));
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(node->MapNode_ProjectNode(QStringLiteral("P00002")), project->MapActionNode());
  EXPECT_EQ(project->MapActionNode()->MapNode_ProjectNode(QStringLiteral("P00002")), project->MapActionNode())
      << "asked of the database node above";
  EXPECT_THROW(node->MapNode_ProjectNode(QStringLiteral("P09999")), EQuarloError) << "the tree's own answer, 2466";

  // A new map: stored in the database's documents, shown under the refreshed documents node
  // and opened from its document node.
  StartupMethods().TakeAll();
  // The list of started methods was emptied just above. Whatever is taken from it later was added
  // from here on.
  auto action = TGClass_EGIS_MapAction_NewMap::CreateRoot();
  action->SetQOMClass(node);
  int finished = 0;
  // Counting the calls shows that the action reports its end exactly once, not merely at least
  // once.
  action->OnActionFinished = [&](TGClass_EGIS_MapAction*) { ++finished; };
  action->NewMap(QStringLiteral("Site map"), false, 25832);
  EXPECT_EQ(finished, 1);
  ASSERT_GT(action->LastNewADCID(), 0);
  // The new document is looked up twice, through the adapters' children here and through the
  // database node's own search below. Both ways must end at the same node.
  IEGISMapActionNode* doc = FindMapDocumentNode(node, action->LastNewADCID());
  ASSERT_NE(doc, nullptr) << "the document node under the database node";
  TQOMDB_DocumentElement* element = dbNode->FindDocument(action->LastNewADCID());
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(doc, element->MapActionNode());
  EXPECT_TRUE(doc->MapNode_IsDocument());
  const QList<TQ3_StartupMethod> started = StartupMethods().TakeAll();
  // The map read from that document finds its document node, the node's folder and the
  // documents that hold it through the database node it is given.
  TQuarloPtr<TGClass_DocumentItem> item = db->DOCUMENTS_ReadDocumentItem(action->LastNewADCID());
  db->DOCUMENTS_ReadDocumentData(*item, true);
  TQuarloPtr<TGClass_EGIS_Map> map = TGClass_EGIS_Map::CreateRoot();
  map->LoadFromMapDocument(*item);
  // Without a database node the map has nowhere to search and returns null. The same two calls
  // succeed once SetCurrentQOMDB has been called.
  EXPECT_EQ(map->MapDocEntry(), nullptr) << "no database node given";
  EXPECT_EQ(map->MapRootFolder(), nullptr);
  map->SetCurrentQOMDB(node);
  map->SetCurrentQOMNode(doc);
  EXPECT_EQ(map->CurrentQOMNode(), doc);
  EXPECT_EQ(map->MapDocEntry(), doc);
  TQOMDB_DocumentElement* folder = element->GetDocumentFolder();
  // A document can stand outside any folder; then both sides have to be null.
  EXPECT_EQ(map->MapDocFolder(), folder ? folder->MapActionNode() : nullptr);
  ASSERT_NE(map->MapRootFolder(), nullptr);
  EXPECT_EQ(map->MapRootFolder(), element->GetADCObjects());
  EXPECT_NE(map->MapRootFolder()->GetDocumentItems(), nullptr);
  // A node that is no document has neither.
  EXPECT_EQ(node->MapNode_DocumentFolder(), nullptr);
  EXPECT_EQ(node->MapNode_DocumentsOfObject(), nullptr);
  // One new map starts one method. The size is asserted first because element 0 is read next.
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0].MethodIdent, 2);
  EXPECT_EQ(started[0].MethodParam, qint32(CWT_EGIS));
}

// A single-object frame's choice list: the locations of an open project shown under its
// database node, its node and locations folder opened on the way; nothing for a project that
// is not open, another database or a project the tree does not show.
TEST_P(NodeAdapters, TheProjectLocationsComeFromTheOpenProjectsLocationsFolder) {
  ShowTree();
  TQOMProjectLocations source(FRoot.get());
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjID(QStringLiteral("P00001"));
  params->SetPrjDatabaseName(QStringLiteral("LIVE"));
  EXPECT_EQ(source.ProjectLocationQuery(nullptr), nullptr);
  // The parameters are already complete here. The lookup does not open the project itself but
  // returns null until someone else has.
  EXPECT_EQ(source.ProjectLocationQuery(params.get()), nullptr) << "the project is not open yet";
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  ASSERT_NE(project->GetLocationsNode(), nullptr);
  // The folder is still closed before the call, so the same check after it proves that the lookup
  // opened it.
  EXPECT_FALSE(project->GetLocationsNode()->TreeViewUI_NodeIsExpanded());
  TGClass_GQQuery* query = source.ProjectLocationQuery(params.get());
  ASSERT_NE(query, nullptr);
  EXPECT_TRUE(query->Executed);
  QStringList idents;
  // The first ten characters hold the project and the location in four digits: P00001 and location
  // 1 give P000010001.
  for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(query->QueryResult()->Objects()))
    idents << o->ObjectIdent().left(10);
  idents.sort();
  EXPECT_EQ(idents, (QStringList{QStringLiteral("P000010001"), QStringLiteral("P000010002"), QStringLiteral("P000010003")}));
  EXPECT_TRUE(project->GetLocationsNode()->TreeViewUI_NodeIsExpanded()) << "the folder was opened";
  EXPECT_EQ(source.ProjectLocationQuery(params.get()), query) << "the same query again";

  // One field is wrong at a time, and the database name is put back before the project is changed,
  // so each null has a single cause.
  params->SetPrjDatabaseName(QStringLiteral("OTHER"));
  EXPECT_EQ(source.ProjectLocationQuery(params.get()), nullptr) << "another database";
  params->SetPrjDatabaseName(QStringLiteral("LIVE"));
  params->SetPrjID(QStringLiteral("P00009"));
  EXPECT_EQ(source.ProjectLocationQuery(params.get()), nullptr) << "a project of no node";
  // A null tree is allowed and gives null for parameters that found a query above.
  TQOMProjectLocations without(nullptr);
  params->SetPrjID(QStringLiteral("P00001"));
  EXPECT_EQ(without.ProjectLocationQuery(params.get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Servers, NodeAdapters, ::testing::Values(TTestServer::SQLite), NavigationServerName);
}  // namespace
