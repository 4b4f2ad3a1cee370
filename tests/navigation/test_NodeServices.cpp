// What other parts of the system ask of tree nodes, live on each server: an object frame's
// view of a dropped node (kind, project, single query), the registry row of an object node,
// name and measurement changes passed down the tree, the measurement editor's node
// information, a new object made through a query node, a selector's data sources, the
// customers' archive methods and the measurement queries a new object type brings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "NavigationTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "exchange/publication/TG_DataSeqImportFilterDefs.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "navigation/QOMDB_MesNodes.h"
#include "project/TG_ObjectDetails.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_Selectors.h"
#include "project/TG_ObjectRegistry.h"
#include "tables/TG_UserRights.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_QueryParts.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "ui/AppMessageReceiver.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"

namespace {
class NodeServices : public NavigationTest {
 protected:
  // An object-query node in the project's objects folder over a query that ran already with
  // these (object id, source single query) results of project P00001; the query has the
  // single queries "First" and "Second", whose visuals name an object "<project>-<number>".
  TQOMDB_ObjectQuery* RanQueryNode(TQOMDB_Project* AProject, const QList<std::pair<QString, QString>>& AObjects) {
    TQOMDB_Objects* folder = AProject->GetLocationsNode();
    folder->TreeViewUI_ExpandNode(false);
    return RanQueryNodeIn(folder, AObjects);
  }
  // The same query's node below any node (a location-level query below an object node).
  TQOMDB_ObjectQuery* RanQueryNodeIn(TQOM_Elementar* AParent, const QList<std::pair<QString, QString>>& AObjects) {
    auto query = TGClass_GQQuery::CreateRoot();
    query->SetQueryName(QStringLiteral("Ran"));
    query->SetQueryResultType(gqqrt_loc);
    query->SetQueryType(gqgqt_User);
    for (const char* name : {"First", "Second"}) {
      TGClass_GQSingleQuery* s = query->SingleQueries()->AddQuery();
      s->SetQueryName(QLatin1String(name));
      s->Visuals()->AddVisual(QStringLiteral("LOC_LOCREG.PRJ_ID"), QStringLiteral("-"));
      s->Visuals()->AddVisual(QStringLiteral("LOC_LOCREG.LOCID"));
    }
    auto def = TGClass_PrjDefItem::CreateRoot();
    def->SetObj_Ident(-1);
    def->SetObj_Name(QStringLiteral("Ran"));
    def->InitializeQuery(query.get());
    def->Obj_Free = true;
    auto* q = QuarloDynCast<TGClass_GQQuery>(def->Obj_Data());
    auto params = TGClass_ProjectParams::CreateRoot();
    params->SetPrjID(QStringLiteral("P00001"));
    params->SetPrjDatabaseName(QStringLiteral("LIVE"));
    q->QueryResult()->CheckAddProject(params.get());
    for (const auto& [ident, source] : AObjects) {
      auto* o = AddItemOf<TGClass_GQResultObject>(q->QueryResult()->Objects());
      o->SetObjectIdent(ident);
      o->SetVisName(QStringLiteral("Object ") + ident.mid(6, 4));
      o->SourceQueryName = source;
    }
    q->QueryConfig()->ConfigQOM()->SetDetailsForChildsNodes(false);
    q->Executed = true;
    q->RecCnt = int(AObjects.size());
    TQOMDB_ObjectQuery* node = AParent->AddLocQueryKnoten(def.release(), -1);
    if (node) node->TreeViewUI_ExpandNode(false);
    return node;
  }
  // The borehole type creatable in the system library and the opened database: general
  // data with the location's investigation type, its tables made.
  static void DefineBorehole(TGClass_ObjectTypeDefinitions* ADefs) {
    if (!ADefs || ADefs->FindObjectType(QStringLiteral("BOHRUNG"), false)) return;
    TGClass_ObjectType* type = ADefs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
    type->SetCanCreate(true);
    if (!ADefs->FindDefinitionsCoreStructure(QStringLiteral("BOGEN"))) {
      TGClass_TableStructure* s = ADefs->AddCoreTableStructure(QStringLiteral("BOGEN"));
      s->Description()->SetTab_Type(1);
      s->Description()->SetTab_InvestigationType(QStringLiteral("000"));
      for (const char* f : {"LOCID", "RECID"}) s->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("N"), 10, 0);
      for (const char* f : {"SHORTNAME", "LONGNAME"}) s->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
    }
    type->SetCoreTableDescriptors({QStringLiteral("BOGEN")});
  }
  static IQuarloFrameDataNode* Frame(TQOM_Elementar* ANode) { return dynamic_cast<IQuarloFrameDataNode*>(ANode); }
};

TEST_P(NodeServices, AnObjectFrameSeesTheKindProjectAndSingleQueryOfADroppedNode) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  TQOMDB_ObjectQuery* query = RanQueryNode(
      project, {{QStringLiteral("P000010002000000"), QStringLiteral("Second")}, {QStringLiteral("P000010001000000"), QString()}});
  ASSERT_NE(query, nullptr);
  TQOMDB_Object* second = query->GetLocationNode(QStringLiteral("P00001"), 2);
  TQOMDB_Object* unsourced = query->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_TRUE(second && unsourced);
  // A number beyond sixteen bits is no other object.
  EXPECT_EQ(query->GetLocationNode(QStringLiteral("P00001"), 65538), nullptr);
  EXPECT_EQ(second->LOC_ID(), 2);

  ASSERT_NE(Frame(LiveNode()), nullptr);
  EXPECT_EQ(Frame(LiveNode())->FrameNodeKind(), fdn_Database);
  ASSERT_NE(Frame(LiveNode())->FrameNodeProjectParams(), nullptr);
  EXPECT_EQ(Frame(LiveNode())->FrameNodeProjectParams()->PrjDatabaseName().toUpper(), QStringLiteral("LIVE"));
  EXPECT_EQ(Frame(project)->FrameNodeKind(), fdn_Project);
  EXPECT_EQ(Frame(project)->FrameNodeProjectParams()->PrjID(), QStringLiteral("P00001"));
  EXPECT_EQ(Frame(query)->FrameNodeKind(), fdn_Other);
  EXPECT_EQ(Frame(query)->FrameNodeProjectParams(), nullptr);
  EXPECT_EQ(Frame(second)->FrameNodeKind(), fdn_Object);
  ASSERT_NE(Frame(second)->FrameNodeProjectParams(), nullptr);
  EXPECT_EQ(Frame(second)->FrameNodeProjectParams()->PrjID(), QStringLiteral("P00001"));
  EXPECT_EQ(Frame(second)->FrameNodeLocationID(), 2);

  // A query node without result object: its query's first single query; a result object:
  // the single query that found it, or none. The found one takes the template object id.
  TGClass_GQQuery* q = query->GetObjectQuery();
  ASSERT_NE(q, nullptr);
  q->TemplateObjID = QStringLiteral("P00001");
  auto* first = static_cast<TGClass_GQSingleQuery*>(Frame(query)->FrameNodeParentSingleQuery());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->QueryName(), QStringLiteral("First"));
  EXPECT_EQ(first->ParentTemplateObjID, q->TemplateObjID);
  TGClass_GQSingleQuery* found = second->GetParentSingleQuery();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->QueryName(), QStringLiteral("Second"));
  EXPECT_EQ(found->ParentTemplateObjID, second->GetObjectQuery()->TemplateObjID);
  EXPECT_EQ(unsourced->GetParentSingleQuery(), nullptr);
  EXPECT_EQ(project->GetParentSingleQuery(), nullptr);

  // The objects it stands for, replacing or added to what the frame holds.
  auto result = TGClass_GQResult::CreateRoot();
  EXPECT_TRUE(Frame(second)->FrameNodeAddObjectsToQueryResult(result.get(), false));
  EXPECT_EQ(result->Objects()->Count(), 1);
  EXPECT_TRUE(Frame(query)->FrameNodeAddObjectsToQueryResult(result.get(), false));
  EXPECT_EQ(result->Objects()->Count(), 2);
}

TEST_P(NodeServices, AnObjectNodeReadsItsRegistryRowOtherNodesAnEmptyOne) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* beta = all->GetLocationNode(QStringLiteral("P00001"), 2);
  ASSERT_NE(beta, nullptr);
  TObjectLOCRegistry row;
  row.LONGNAME = QStringLiteral("stale");
  beta->ReadLOCREG(row);
  EXPECT_EQ(row.LONGNAME, QStringLiteral("Beta"));
  EXPECT_EQ(row.LOCTYPE, QStringLiteral("BOHRUNG"));
  EXPECT_EQ(row.LOCID, 2);
  EXPECT_DOUBLE_EQ(row.XCOORD, 1002.0);
  all->ReadLOCREG(row);  // no result object
  EXPECT_TRUE(row.LONGNAME.isEmpty());
  EXPECT_TRUE(row.LOCTYPE.isEmpty());
  EXPECT_EQ(row.LOCID, 0);
}

// A changed object takes the name its query gives it now, in the result and the tree; other
// objects and object groups keep theirs.
TEST_P(NodeServices, ANameChangeReachesTheNodesOfThatObjectOnly) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  TQOMDB_ObjectQuery* query = RanQueryNode(
      project, {{QStringLiteral("P000010001000000"), QStringLiteral("First")}, {QStringLiteral("P000010002000000"), QStringLiteral("First")}});
  ASSERT_NE(query, nullptr);
  TQOMDB_Object* one = query->GetLocationNode(QStringLiteral("P00001"), 1);
  TQOMDB_Object* two = query->GetLocationNode(QStringLiteral("P00001"), 2);
  ASSERT_TRUE(one && two);
  auto object = TGClass_QuarloObject::CreateRoot();
  object->Params()->SetProjectID(QStringLiteral("P00001"));
  object->Params()->SetLocationID(1);
  query->ObjectNameChanged(nullptr);  // nothing to tell
  EXPECT_EQ(one->GetUserClassName(), QStringLiteral("Object 0001"));
  query->ObjectNameChanged(object.get());
  EXPECT_EQ(one->GetQueryResultObject()->VisName(), QStringLiteral("P00001-1"));
  EXPECT_EQ(one->GetUserClassName(), QStringLiteral("P00001-1"));
  EXPECT_EQ(static_cast<QTreeWidgetItem*>(one->TreeViewUI_TreeNode())->text(0), QStringLiteral("P00001-1"));
  EXPECT_EQ(two->GetQueryResultObject()->VisName(), QStringLiteral("Object 0002"));
  // An object group's names stay as they were.
  object->Params()->SetLocationID(2);
  query->GetObjectQuery()->SetQueryExecuteType(gqqet_group);
  project->ObjectNameChanged(object.get());
  EXPECT_EQ(two->GetQueryResultObject()->VisName(), QStringLiteral("Object 0002"));
}

// The object's node below another object's node (a location-level query of that object)
// takes the new name too: the nodes of other objects are walked through.
TEST_P(NodeServices, ANameChangeReachesTheObjectBelowAnotherObjectsNode) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  TQOMDB_ObjectQuery* query = RanQueryNode(project, {{QStringLiteral("P000010002000000"), QStringLiteral("First")}});
  ASSERT_NE(query, nullptr);
  TQOMDB_Object* two = query->GetLocationNode(QStringLiteral("P00001"), 2);
  ASSERT_NE(two, nullptr);
  TQOMDB_ObjectQuery* below = RanQueryNodeIn(two, {{QStringLiteral("P000010001000000"), QStringLiteral("First")}});
  ASSERT_NE(below, nullptr);
  TQOMDB_Object* one = below->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(one, nullptr);
  auto object = TGClass_QuarloObject::CreateRoot();
  object->Params()->SetProjectID(QStringLiteral("P00001"));
  object->Params()->SetLocationID(1);
  project->ObjectNameChanged(object.get());
  EXPECT_EQ(one->GetQueryResultObject()->VisName(), QStringLiteral("P00001-1"));
  EXPECT_EQ(static_cast<QTreeWidgetItem*>(one->TreeViewUI_TreeNode())->text(0), QStringLiteral("P00001-1"));
  EXPECT_EQ(two->GetQueryResultObject()->VisName(), QStringLiteral("Object 0002"));
}

// After a measurement import the listed objects (all without a list) read their measurement
// details again: a stale mark of an object without measurements goes, an unlisted object
// keeps its own.
TEST_P(NodeServices, MeasurementChangesRefreshTheDetailsOfTheListedObjects) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  TQOMDB_Object* beta = all->GetLocationNode(QStringLiteral("P00001"), 2);
  ASSERT_TRUE(alpha && beta);
  TGClass_Database* db = all->GetDatabase();
  ASSERT_TRUE(db && db->INFO_DetailsInObjectManager() && db->ObjectDetailsMeasurements());
  if (db->MeasurementDescription()->DataTypes()->ItemCount() == 0)
    AddItemOf<TGClass_MeasurementDataType>(db->MeasurementDescription()->DataTypes());
  for (TQOMDB_Object* o : {alpha, beta}) db->ObjectDetailsMeasurements()->AddINVID(o->INV_ID());
  ASSERT_TRUE(alpha->ObjectDetailsMeasurements() && beta->ObjectDetailsMeasurements());
  const QStringList listed{alpha->INV_ID()};
  LiveNode()->DBMesEditChange(&listed);
  EXPECT_FALSE(alpha->ObjectDetailsMeasurements());
  EXPECT_TRUE(beta->ObjectDetailsMeasurements());
  LiveNode()->DBMesEditChange(nullptr);
  EXPECT_FALSE(beta->ObjectDetailsMeasurements());
  // A database that shows no details in the object manager is left alone.
  db->ObjectDetailsMeasurements()->AddINVID(beta->INV_ID());
  RegWriteBool(QStringLiteral("Database"), db->DatabaseName(), QStringLiteral("DetailsInObjectManager"), false);
  ASSERT_FALSE(db->INFO_DetailsInObjectManager());
  LiveNode()->DBMesEditChange(nullptr);
  EXPECT_TRUE(beta->ObjectDetailsMeasurements());
}

TEST_P(NodeServices, TheMeasurementEditorGetsTheTypesOfTheFirstOrOfAllResults) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  TQOMDB_ObjectQuery* query = RanQueryNode(project, {{QStringLiteral("P000010001GWM001"), QString()},
                                                     {QStringLiteral("P000010002000000"), QString()},
                                                     {QStringLiteral("P000010001GWM002"), QString()}});
  ASSERT_NE(query, nullptr);
  auto types = [](TGClass_DataEditNodeInfo* AInfo) {
    QStringList out;
    for (TGClass_MESEditInvType* t : ItemsOf<TGClass_MESEditInvType>(AInfo->NodeInvTypes())) out << t->InvTypeDesc();
    return out;
  };
  auto first = TGClass_DataEditNodeInfo::CreateRoot();
  query->DataEdit_Prepare();
  query->DataEdit_GetNodeInfo(first.get(), ColNodeInvTypeFirst);
  EXPECT_EQ(types(first.get()), QStringList{QStringLiteral("GWM")});
  EXPECT_EQ(first->ObjectTypeDesc(), QStringLiteral("BOHRUNG"));
  EXPECT_FALSE(first->NodeReadOnly());
  auto all = TGClass_DataEditNodeInfo::CreateRoot();
  query->DataEdit_GetNodeInfo(all.get(), ColNodeInvTypeAll);
  EXPECT_EQ(types(all.get()), (QStringList{QStringLiteral("GWM"), QStringLiteral("000")}));
  // An object node tells its own object type; a node of no object leaves the info as it is.
  auto object = TGClass_DataEditNodeInfo::CreateRoot();
  TQOMDB_Object* node = query->GetLocationNode(QStringLiteral("P00001"), 2);
  ASSERT_NE(node, nullptr);
  node->DataEdit_GetNodeInfo(object.get(), ColNodeInvTypeAll);
  EXPECT_EQ(object->ObjectTypeDesc(), QStringLiteral("BOHRUNG"));
  auto untouched = TGClass_DataEditNodeInfo::CreateRoot();
  project->DataEdit_GetNodeInfo(untouched.get(), ColNodeInvTypeAll);
  EXPECT_TRUE(untouched->ObjectTypeDesc().isEmpty());
  EXPECT_EQ(untouched->NodeInvTypes()->ItemCount(), 0);
}

TEST_P(NodeServices, ANewObjectIsMadeShownAndSelectedUnlessItsLinkIsNotChosen) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TAppMessageReceiver main;
  main.winId();
  QuarloUIBridge().SetApplicationMainForm(main.windowHandle());
  DefineBorehole(FLibrary);
  TGClass_Database* db = all->GetDatabase();
  DefineBorehole(db->ObjectTypeDefinitions());
  db->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
  const int before = int(all->ObjectNodes().size());
  // A type that needs a link to another object, with no way to choose one: nothing is made.
  TGClass_ObjectType* linked = FLibrary->ObjectTypes()->AddObjectType(QStringLiteral("LINKED"));
  linked->SetOption(3, true);
  linked->SetCoreTableDescriptors({QStringLiteral("LINKLNK1")});
  FLibrary->AddCoreTableStructure(QStringLiteral("LINKLNK1"))->Description()->SetTab_Type(12);
  EXPECT_FALSE(all->CreateNewLocation(QStringLiteral("LINKED")));
  EXPECT_EQ(int(all->ObjectNodes().size()), before);
  // A foundation template that is not chosen: nothing either.
  EXPECT_FALSE(all->CreateNewLocation(QStringLiteral("q1gractn")));
  EXPECT_EQ(int(all->ObjectNodes().size()), before);
  QApplication::processEvents();
  EXPECT_TRUE(main.Received.isEmpty());

  ASSERT_TRUE(all->CreateNewLocation(QStringLiteral("BOHRUNG")));
  const QList<TQOMDB_Object*> nodes = all->ObjectNodes();
  ASSERT_EQ(int(nodes.size()), before + 1);
  TQOMDB_Object* made = nullptr;
  for (TQOMDB_Object* o : nodes)
    if (o->JustCreatedLoc) made = o;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->PRJ_ID(), QStringLiteral("P00001"));
  EXPECT_GT(made->LOC_ID(), 3);
  EXPECT_EQ(made->ObjectTypeDecriptor(), QStringLiteral("BOHRUNG"));
  EXPECT_EQ(static_cast<QTreeWidgetItem*>(made->TreeViewUI_TreeNode()), FView->currentItem());
  QApplication::processEvents();
  EXPECT_EQ(main.Received, (QList<QPair<quint32, qint32>>{{HCM_NewObjectSelected, 0}}));
}

// Under a database a selector's property frame is offered all data types, and the selector's
// parameters; outside a database, or for another property object, nothing.
TEST_P(NodeServices, ASelectorUnderADatabaseIsOfferedTheDataTypes) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  auto selector = TGClass_Selector::CreateRoot();
  TStringList list;
  project->TabList_AddListItems(selector.get(), 0, list);
  ASSERT_GE(list.Count(), 1);
  EXPECT_EQ(list[0], QStringLiteral("122\t(") + ResStr(3325) + u')');
  for (int i = 1; i < list.Count(); ++i) EXPECT_TRUE(list[i].startsWith(QStringLiteral("111\t"))) << list[i].toStdString();
  TStringList other;
  project->TabList_AddListItems(project, 0, other);
  FRoot->TabList_AddListItems(selector.get(), 0, other);
  EXPECT_EQ(other.Count(), 0);
  QString hint = QStringLiteral("old");
  EXPECT_TRUE(project->BuildParameterTree(selector.get(), 0, nullptr, hint));
  EXPECT_TRUE(FRoot->BuildParameterTree(selector.get(), 0, nullptr, hint));
}

// One run-time query per object type (with a general-data table) of the projects' objects,
// owned by its node; nothing without a database.
TEST_P(NodeServices, ObjectTypeQueriesAreAddedForTheTypesOfTheProjectsObjects) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  TGClass_Database* db = project->GetDatabase();
  DefineBorehole(db->ObjectTypeDefinitions());
  db->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
  TQOMDB_Objects* folder = project->GetLocationsNode();
  folder->TreeViewUI_ExpandNode(false);
  const int before = int(folder->ChildNodes().size());
  FRoot->AddLocationDBQueries(project->ProjectParams()->PrjGUID());
  EXPECT_TRUE(FRoot->ChildrenOf<TQOMDB_ObjectQuery>().isEmpty());
  folder->AddLocationDBQueries(project->ProjectParams()->PrjGUID());
  const QList<TQOM_Elementar*> nodes = folder->ChildNodes();
  // SNUISAG has no general-data table here: BOHRUNG alone.
  ASSERT_EQ(int(nodes.size()), before + 1);
  auto* added = QuarloDynCast<TQOMDB_ObjectQuery>(nodes.last());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->QueryImageIndex, 222);
  ASSERT_NE(added->QPrjDefItem, nullptr);
  EXPECT_TRUE(added->QPrjDefItem->Obj_Free);
  TGClass_GQQuery* q = added->GetObjectQuery();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->QueryResultType(), gqqrt_loc);
  EXPECT_EQ(added->QPrjDefItem->Obj_Name(), q->QueryName());
  ASSERT_EQ(q->SingleQueries()->Count(), 1);
  TGClass_GQSingleQuery* single = q->SingleQueries()->Query(0);
  EXPECT_EQ(single->Tables()->ItemCount(), 3);
  EXPECT_TRUE(single->TemplateDef()->TemplateJoin()->From().contains(QStringLiteral("INNER JOIN")));
  EXPECT_TRUE(single->TemplateDef()->TemplateDestFields()->DestLOCIDField().endsWith(QStringLiteral(".LOCID")));
  // It runs on the database: the type's objects have no general-data rows yet.
  added->TreeViewUI_ExpandNode(false);
  EXPECT_TRUE(q->IsExecuted());
}

// The archive methods of single customers' networks follow their switches; with both
// archive switches on, the import is listed twice.
TEST_P(NodeServices, TheCustomersArchiveMethodsFollowTheirSwitches) {
  const QString folder = IncludeTrailingPathDelimiter(FFolder.path()) + QStringLiteral("cfg/");
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("CONFIG")));
  InitQuarloConfig(folder);
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(alpha, nullptr);
  auto idents = [](TQOM_Elementar* ANode) {
    ANode->GetMethodList();
    QList<int> out;
    for (const TQ3_Method* method : ANode->MethodList()->Methods()) {
      const TMethodIdent m = method->MethodIdent;
      if (m == CWT_ArchiveImportExtData || m == CWT_ArchiveMoveTo || m == CWT_ImportExtDataB || m == CWT_ImportToArchive)
        out << int(m);
    }
    return out;
  };
  TGClass_QuarloConfigSpecialFunctions* special = QuarloConfig()->ConfigSpecialFunctions();
  EXPECT_TRUE(idents(alpha).isEmpty());
  EXPECT_TRUE(idents(all).isEmpty());
  // The archive methods need the user's right besides their switch.
  special->SetCustomerSwitch(cs_StateAgencyA, true);
  EXPECT_EQ(idents(alpha), QList<int>{132});
  MethodDefinitions().append({nullptr, CWT_ArchiveImportExtData, 5101, 95, 0});
  MethodDefinitions().append({nullptr, CWT_ArchiveMoveTo, 5102, 83, 0});
  for (const char* vuid : {"5101", "5102"})
    alpha->GetDatabase()->UserRights()->AddRight(urt_UserMethod, QLatin1String(vuid));
  struct TCase {
    std::vector<TCustomerSwitch> On;
    QList<int> Expected;
  };
  const TCase cases[] = {
      {{cs_StateAgencyA}, {34, 35, 132}},  // an agency switch also shows the extended-data import
      {{cs_StateAgencyA, cs_StateAgencyB}, {34, 35, 34, 132}},
      {{cs_StateAgencyC}, {132}},
      {{cs_CustomerJ}, {133}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Expected.size());
    for (int s = 0; s < cs_CustomerSwitchCount; ++s) special->SetCustomerSwitch(TCustomerSwitch(s), false);
    for (TCustomerSwitch s : c.On) special->SetCustomerSwitch(s, true);
    EXPECT_EQ(idents(alpha), c.Expected);
    EXPECT_EQ(idents(all), c.Expected);
  }
  FRoot.reset();
  DoneQuarloConfig();
}

// An open database node offers the customers' rows by their switches: "Import external data"
// (9) with switch F while objects may be added, "Surfer control" (141) with switch E, and the
// measurement-station import (142) with switch E only on the databases that customer's
// setting names (any case), where the data-type manager is offered. Each in its place.
TEST_P(NodeServices, AnOpenDatabaseOffersTheCustomersRowsByTheirSwitches) {
  const QString folder = IncludeTrailingPathDelimiter(FFolder.path()) + QStringLiteral("cfg/");
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("CONFIG")));
  InitQuarloConfig(folder);
  ShowTree();
  TQOMDB_Database* db = LiveNode();
  db->TreeViewUI_ExpandNode(false);
  TGClass_Database* database = db->Database();
  ASSERT_TRUE(database->IsOpen());
  TGClass_QuarloConfigSpecialFunctions* special = QuarloConfig()->ConfigSpecialFunctions();
  const auto idents = [db] {
    db->GetMethodList();
    QList<int> out;
    for (const TQ3_Method* m : db->MethodList()->Methods()) out << int(m->MethodIdent);
    return out;
  };
  // The data-type manager needs an object type.
  TGClass_ObjectTypeDefinitions* defs = database->ObjectTypeDefinitions();
  ASSERT_NE(defs, nullptr);
  if (!defs->FindObjectType(QStringLiteral("BOHRUNG"), false)) defs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
  const bool dtm = idents().contains(CWT_MesDB_DTM);
  const bool addObjects = database->INFO_AllowAddObject();
  ASSERT_TRUE(addObjects) << "the fixture's database takes new objects";
  ASSERT_TRUE(dtm) << "the fixture's database offers the data-type manager";
  const QString name = db->GetUserClassName();
  struct TCase {
    std::vector<TCustomerSwitch> On;
    QStringList Stations;
    bool Impext, Surfer, Station;
  };
  const TCase cases[] = {
      {{}, {name}, false, false, false},
      {{cs_CustomerL}, {}, true, false, false},
      {{cs_CustomerK}, {}, false, true, false},
      {{cs_CustomerK}, {QStringLiteral("OTHER")}, false, true, false},
      {{cs_CustomerK}, {QStringLiteral("OTHER"), name.toLower()}, false, true, true},
      {{cs_CustomerL}, {name}, true, false, false},
      {{cs_CustomerK, cs_CustomerL}, {name}, true, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE((QString::number(c.On.size()) + u' ' + c.Stations.join(u',')).toStdString());
    for (int s = 0; s < cs_CustomerSwitchCount; ++s) special->SetCustomerSwitch(TCustomerSwitch(s), false);
    for (TCustomerSwitch s : c.On) special->SetCustomerSwitch(s, true);
    special->MeasurementStationDatabases = c.Stations;
    const QList<int> rows = idents();
    const auto next = [&rows](int AIdent) {
      const qsizetype at = rows.indexOf(AIdent);
      return at >= 0 && at + 1 < rows.size() ? rows[at + 1] : -1;
    };
    EXPECT_EQ(rows.contains(CWT_IMPEXT), c.Impext);
    EXPECT_EQ(rows.contains(CWT_SurferISOLine), c.Surfer);
    EXPECT_EQ(rows.contains(CWT_ImportWst), c.Station);
    if (c.Impext) {
      EXPECT_EQ(next(CWT_MapsManager), CWT_IMPEXT);
    }
    if (c.Surfer) {
      EXPECT_EQ(next(CWT_SurferISOLine), CWT_Publication);
    }
    if (c.Station) {
      EXPECT_EQ(next(CWT_MesDB_DTM), CWT_ImportWst);
    }
  }
  FRoot.reset();
  DoneQuarloConfig();
}

// A type new to the project brings the per-type measurement queries of its investigation
// types into an expanded measuring-point folder, once; a folder not expanded stays empty.
TEST_P(NodeServices, ANewObjectTypeShowsTheMeasurementQueriesOfItsInvestigationTypesOnce) {
  ShowTree();
  auto addQuery = [](TQOMDB_Project* AProject, qint32 AIdent, const QString& ADescriptor, const QString& AName) {
    auto query = TGClass_GQQuery::CreateRoot();
    query->SetQueryName(AName);
    query->SetQueryResultType(gqqrt_mes);
    query->ObjectDescriptor = ADescriptor;
    auto* item = AddItemOf<TGClass_PrjDefItem>(AProject->GetProjekt()->ProjectQueries());
    item->SetObj_Ident(AIdent);
    item->SetObj_Desc(QStringLiteral("MESQUERY"));
    item->SetObj_Name(AName);
    item->InitializeQuery(query.get());
  };
  TQOMDB_Project* beta = OpenProject(QStringLiteral("P00002"));
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  ASSERT_TRUE(alpha && beta);
  TGClass_ObjectTypeDefinitions* defs = alpha->GetDatabase()->ObjectTypeDefinitions();
  ASSERT_NE(defs, nullptr);
  TGClass_ObjectType* type = defs->FindObjectType(QStringLiteral("BOHRUNG"), false);
  if (!type) type = defs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
  type->AddCoreTableDescriptor(QStringLiteral("BOHRGWM1"));
  defs->AddCoreTableStructure(QStringLiteral("BOHRGWM1"))->Description()->SetTab_InvestigationType(QStringLiteral("GWM"));
  addQuery(alpha, 41, QString(), QStringLiteral("Water levels"));
  TQOMDB_MesPoints* folder = alpha->GetMesPointsNode();
  ASSERT_NE(folder, nullptr);
  folder->TreeViewUI_ExpandNode(false);
  const int before = int(folder->ChildNodes().size());
  ASSERT_GT(before, 0);
  EXPECT_EQ(folder->GetDescMesQuery(QStringLiteral("GWM")), nullptr);
  addQuery(alpha, -1, QStringLiteral("GWM"), QStringLiteral("Groundwater"));
  addQuery(beta, -1, QStringLiteral("GWM"), QStringLiteral("Groundwater"));
  for (int i = 0; i < 2; ++i) alpha->CheckForNewLTP(QStringLiteral("BOHRUNG"));
  EXPECT_EQ(int(folder->ChildNodes().size()), before + 1);
  TQOMDB_MesQuery* shown = folder->GetDescMesQuery(QStringLiteral("gwm"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetUserClassName(), QStringLiteral("Groundwater"));
  beta->CheckForNewLTP(QStringLiteral("BOHRUNG"));
  EXPECT_TRUE(beta->GetMesPointsNode()->ChildNodes().isEmpty());
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Servers, NodeServices, QUARLO_NAVIGATION_SERVERS);
