// What the databases node offers the program's forms: the database list of a form (closed
// ones, open ones only, one left out), a changed document passed to its database node, the
// system queries of changed files copied anew into the query nodes that show them, and the
// measurement data types a measurement export of a query, a point and a selection offers.
#include <gtest/gtest.h>

#include "NavigationTestSupport.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MESEditInvType.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "navigation/QOMDB_MesNodes.h"
#include "project/TG_PrjDefItems.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQQuery.h"
#include "ui/Quarlo.Controls.h"

namespace {
class DatabaseListRoutines : public NavigationTest {
 protected:
  // A measurement query node of project P00001 from the system query file AFile, named
  // AName, with ACount points of investigation type GWM and one selection, already run.
  TQOMDB_MesQuery* MesQueryFromFile(const QString& AFile, const QString& AName, int ACount) {
    return AddRanMesQuery(OpenProject(QStringLiteral("P00001")), AName, ACount, 1, ACount, AFile);
  }
  // Reads the name kept in the project definition item, which is stored apart from the caption
  // that GetUserClassName gives; the refresh test checks both, because one could change without
  // the other.
  static QString NameOf(TQOMDB_MesQuery* ANode) { return ANode->QPrjDefItem->Obj_Name(); }
  // Asks the item for its query on each call instead of keeping a pointer. A refresh may put
  // another query object into the node, so a pointer fetched before RefreshSysQuery must not be
  // used after it.
  static TGClass_GQQuery* QueryOf(TQOMDB_MesQuery* ANode) {
    return QuarloDynCast<TGClass_GQQuery>(ANode->QPrjDefItem->Obj_Data());
  }
};

TEST_P(DatabaseListRoutines, TheDatabaseListTakesTheOptionsAndLeavesOneOut) {
  TQOMDB_Databases* root = ShowTree();
  TQuarloListView list;
  // The rows build on each other: the last one opens the database and nothing closes it again, so
  // rows for the closed state have to stand before it. With tdbt_OpenDB the closed database counts
  // 0, and after opening the same option counts 1.
  const struct {
    TQOMDB_DatabasesAddOptions Options;
    const char* Exclude;
    bool Open;
    int Count;
  } cases[] = {
      {0, "", false, 1},
      {DatabasesAddOpt(tdbt_OpenDB), "", false, 0},
      {DatabasesAddOpt(tdbt_AllowPrjCreate), "", false, 1},  // no effect on the list
      {0, "live", false, 0},                                  // left out without regard to case
      {0, "other", false, 1},
      {DatabasesAddOpt(tdbt_OpenDB), "", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Exclude) + (c.Open ? " open" : " closed") + " " + std::to_string(c.Options));
    if (c.Open) LiveNode()->TreeViewUI_ExpandNode(false);
    ASSERT_EQ(LiveNode()->Database()->IsOpen(), c.Open);
    // One list serves all rows, so it is emptied before each call. Otherwise the entry of the
    // first row would still be counted in the second, which expects 0.
    list.ListViewHandler()->Clear();
    root->ListViewUI_AddDatabases(list.ListViewHandler(), c.Options, QLatin1String(c.Exclude));
    EXPECT_EQ(list.Count(), c.Count);
  }
  // Without a list nothing happens.
  root->ListViewUI_AddDatabases(nullptr, 0, QString());
}

TEST_P(DatabaseListRoutines, TheQueryNodesOfAChangedSystemQueryFileTakeItAnew) {
  TQOMDB_Databases* root = ShowTree();
  TQOMDB_MesQuery* shown = MesQueryFromFile(QStringLiteral("C:/Sys/Levels.GQS"), QStringLiteral("Levels (old)"), 2);
  TQOMDB_MesQuery* other = MesQueryFromFile(QStringLiteral("C:/Sys/Other.gqs"), QStringLiteral("Other"), 1);
  ASSERT_TRUE(shown && other);
  // The test keeps ownership of this query and destroys it when it returns, while the node stays
  // in the tree. The node therefore needs a copy of its own, which the pointer comparison below
  // checks.
  auto fresh = TGClass_GQQuery::CreateRoot();
  fresh->SetQueryResultType(gqqrt_mes);
  fresh->SetQueryName(QStringLiteral("Levels"));
  fresh->Executed = true;
  root->RefreshSysQuery(fresh.get(), QStringLiteral("c:/sys/levels.gqs"));
  EXPECT_EQ(NameOf(shown), QStringLiteral("Levels")) << "the file compared without regard to case";
  EXPECT_EQ(shown->GetUserClassName(), QStringLiteral("Levels"));
  ASSERT_NE(QueryOf(shown), nullptr);
  EXPECT_NE(QueryOf(shown), fresh.get()) << "a copy of the system query";
  EXPECT_EQ(NameOf(other), QStringLiteral("Other"));
  EXPECT_EQ(QueryOf(other)->ObjectCount(), 1) << "another file's node is left alone";
  // Unknown files change nothing.
  root->RefreshSysQueries({QStringLiteral("C:/Sys/None.gqs")});
  EXPECT_EQ(NameOf(other), QStringLiteral("Other"));
}

TEST_P(DatabaseListRoutines, AMeasurementExportOffersTheDataTypesOfTheNodesPoints) {
  ShowTree();
  TQOMDB_MesQuery* node = MesQueryFromFile(QString(), QStringLiteral("Levels"), 3);
  ASSERT_NE(node, nullptr);
  node->TreeViewUI_ExpandNode(false);
  TGClass_MeasurementDescription* description = LiveNode()->Database()->MeasurementDescription();
  ASSERT_NE(description, nullptr);
  // The points' investigation type offers a water-level data type.
  TGClass_MeasurementInvType* gwm = description->GetInvTypes()->FindInvType(QStringLiteral("GWM"));
  if (!gwm) gwm = description->GetInvTypes()->AddInvType(QStringLiteral("GWM"), mprt_LocReg);
  if (!description->DATATYPE_ROOT_FindDataType(QStringLiteral("GWLEVEL")))
    description->DataTypes()->AddDataType(QStringLiteral("GWLEVEL"))->SetDataTypeName(QStringLiteral("Water level"));
  gwm->AddDataType(QStringLiteral("GWLEVEL"));
  // The reference comes from the same description the nodes belong to. The two checks after it
  // make sure that it is filled and names GWLEVEL; without them, equal empty lists would pass for
  // a right answer.
  QStringList expected;
  description->GUI_BuildDataTypesList(QStringList{QStringLiteral("GWM")}, expected, 0);
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_TRUE(expected.join(u'|').contains(QStringLiteral("[GWLEVEL]")));
  // The third list starts with an entry of its own, so the comparison with kept plus the expected
  // types shows that the routine adds to a list and does not empty it.
  QStringList fromQuery, fromPoint, fromSelection{QStringLiteral("kept")};
  node->MESExport_GetDataTypesList(fromQuery);
  EXPECT_EQ(fromQuery, expected);
  // The id is made of the project P00001, the object number 0001, the investigation type GWM and
  // the point number 001. The node was expanded earlier so that its point and selection nodes can
  // be asked for.
  TQOMDB_MesPoint* point = node->GetMesPointNode(QStringLiteral("P000010001GWM001"));
  ASSERT_NE(point, nullptr);
  point->MESExport_GetDataTypesList(fromPoint);
  EXPECT_EQ(fromPoint, expected);
  auto* selection = node->FirstChildOf<TQOMDB_MesSelection>();
  ASSERT_NE(selection, nullptr);
  selection->MESExport_GetDataTypesList(fromSelection);
  EXPECT_EQ(fromSelection, QStringList{QStringLiteral("kept")} + expected) << "appended to the list";
  // The publications ask through the node's publication side and get the same lists.
  const struct {
    const char* Node;
    TQOM_Elementar* Item;
  } nodes[] = {{"query", node}, {"point", point}, {"selection", selection}};
  for (const auto& n : nodes) {
    SCOPED_TRACE(n.Node);
    QStringList asked{QStringLiteral("kept")};
    n.Item->PublicationNode()->MESExport_GetDataTypesList(asked);
    EXPECT_EQ(asked, QStringList{QStringLiteral("kept")} + expected);
  }
  // The project and its object nodes have no measuring points of their own: nothing.
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* object = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(object, nullptr);
  for (TQOM_Elementar* other : {static_cast<TQOM_Elementar*>(project), static_cast<TQOM_Elementar*>(all),
                                static_cast<TQOM_Elementar*>(object)}) {
    QStringList asked;
    other->PublicationNode()->MESExport_GetDataTypesList(asked);
    EXPECT_TRUE(asked.isEmpty()) << other->GetUserClassName().toStdString();
  }
  // A query that has not run offers none.
  QueryOf(node)->Executed = false;
  // Only the flag was changed and no point was removed, so the empty answer follows from the flag.
  // Both calls share this list, and an entry added by either of them would remain visible.
  QStringList none;
  node->MESExport_GetDataTypesList(none);
  EXPECT_TRUE(none.isEmpty());
  node->PublicationNode()->MESExport_GetDataTypesList(none);
  EXPECT_TRUE(none.isEmpty());
}

// Runs the suite once for each server in the list; GetParam() gives a test the server of its run.
// Without this line the TEST_P bodies would be compiled but not run.
INSTANTIATE_TEST_SUITE_P(Servers, DatabaseListRoutines, QUARLO_NAVIGATION_SERVERS);
}  // namespace

namespace {
// A suite name of its own with the helpers inherited. GoogleTest ties a test to the fixture named
// in its TEST_P, so the tests of the base class are not repeated here, and this class needs its
// own INSTANTIATE line.
class NodeDropsAndSystemParameters : public DatabaseListRoutines {};

TEST_P(NodeDropsAndSystemParameters, EachNodeKindSaysWhereItMayBeDropped) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  TQOMDB_MesQuery* mes = MesQueryFromFile(QString(), QStringLiteral("Levels"), 2);
  ASSERT_NE(mes, nullptr);
  mes->TreeViewUI_ExpandNode(false);
  // The flags stand for the single frame, the multi frame and the layout, in that order. Nodes
  // that stand for one thing, the object and the measuring point, take all three; the two queries
  // refuse only the single frame; the containers and the selection refuse everything.
  const struct {
    const char* Kind;
    TQOM_Elementar* Node;
    bool Single, Multi, Layout;
  } cases[] = {
      {"databases", FRoot.get(), false, false, false},
      {"database", LiveNode(), false, false, false},
      {"project", project, false, false, false},
      {"objects folder", project->GetLocationsNode(), false, false, false},
      {"object query", all, false, true, true},
      {"object", all->GetLocationNode(QStringLiteral("P00001"), 1), true, true, true},
      {"measurement query", mes, false, true, true},
      {"measuring point", mes->GetMesPointNode(QStringLiteral("P000010001GWM001")), true, true, true},
      {"measurement selection", mes->FirstChildOf<TQOMDB_MesSelection>(), false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Kind);
    ASSERT_NE(c.Node, nullptr);
    // Asked as the object frames ask: through the frame's node interface.
    IQuarloFrameDataNode* asFrameNode = c.Node;
    EXPECT_EQ(asFrameNode->CanDragDrop(tqomdd_SingleFrame), c.Single);
    EXPECT_EQ(asFrameNode->CanDragDrop(tqomdd_MultiFrame), c.Multi);
    EXPECT_EQ(asFrameNode->CanDragDrop(tqomdd_QVLayout), c.Layout);
  }
}

TEST_P(NodeDropsAndSystemParameters, AnObjectListsItsMeasuringPointsOfTheInvestigationTypeForTheEditor) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(alpha, nullptr);
  auto location = TGClass_MESEditInvType::CreateRoot();
  location->SetInvTypeRegType(mprt_LocReg);
  QStringList ids, names;
  auto someSelectors = TGClass_Selectors::CreateRoot();
  // Starts as a valid pointer so that null after the call proves that the call set it.
  // someSelectors still owns the object, so nothing is lost when this plain pointer is cleared.
  TGClass_Selectors* selectors = someSelectors.get();
  TQOM_Elementar* asBase = alpha;
  asBase->MESEdit_GetInvIDList(location.get(), ids, names, selectors);
  EXPECT_EQ(selectors, nullptr);
  EXPECT_EQ(ids, QStringList{QStringLiteral("P000010001000000")});
  EXPECT_EQ(names, QStringList{QStringLiteral("P000010001000000\tAlpha\tAlpha")});
  // This routine replaces the content of the list, unlike MESExport_GetDataTypesList above, which
  // appends. The old entry makes the difference visible.
  QStringList onlyNames{QStringLiteral("old")};
  asBase->MESEdit_GetInvIDList(location.get(), onlyNames);
  EXPECT_EQ(onlyNames, names) << "the names list is filled anew";
  ids.clear();
  names.clear();
  asBase->MESEdit_GetInvIDList(nullptr, ids, names);
  EXPECT_TRUE(ids.isEmpty() && names.isEmpty()) << "without an investigation type nothing is read";
}

TEST_P(NodeDropsAndSystemParameters, OpenDatabasesTakeTheChangedSystemParameters) {
  TQOMDB_Databases* root = ShowTree();
  TGClass_MeasurementDescription* system = CreateSystemMeasurementDescription();
  TGClass_MeasurementDataType* source = system->DataTypes()->AddDataType(QStringLiteral("HYD"));
  // 0x11 here and 0x100 on the database's copy share no bit, so the result tells the outcomes
  // apart: 0x111 means merged, 0x11 would mean overwritten and 0x100 would mean that nothing was
  // taken over.
  source->SetOptions(0x11);
  root->SystemMeasurementDescriptionChanged();  // the database is not open yet: nothing to do
  LiveNode()->TreeViewUI_ExpandNode(false);
  TGClass_Database* db = LiveNode()->Database();
  ASSERT_TRUE(db && db->IsOpen());
  TGClass_MeasurementDescription* own = db->MeasurementDescription();
  ASSERT_NE(own, nullptr);
  TGClass_MeasurementDataType* copy = own->DATATYPE_ROOT_FindDataType(QStringLiteral("HYD"));
  if (!copy) copy = own->DataTypes()->AddDataType(QStringLiteral("HYD"));
  copy->SetOptions(0x100);
  root->SystemMeasurementDescriptionChanged();
  EXPECT_EQ(copy->Options(), 0x111u) << "the system options taken over, the database's own kept";
  FreeSystemMeasurementDescription();
}

INSTANTIATE_TEST_SUITE_P(Servers, NodeDropsAndSystemParameters, QUARLO_NAVIGATION_SERVERS);
}  // namespace
