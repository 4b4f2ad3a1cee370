// The measurement query node on the live tree: its measuring points and selections, the
// progress window of large results and its cancel, the detail marks of a point, and what
// the measurement editor is handed by a query, a point and a selection.
#include <gtest/gtest.h>

#include "NavigationTestSupport.h"
#include "navigation/QOMDB_MesNodes.h"
#include "objecttypes/TG_Selectors.h"
#include "project/TG_ObjectDetails.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQQuery.h"

namespace {
class MesNodes : public NavigationTest {
 protected:
  // A measurement query node under the project's measuring-point folder whose query ran
  // already with ACount points of project P00001 and ASelections pre-selections.
  TQOMDB_MesQuery* RanMesQuery(int ACount, int ASelections, qint32 ARecCnt) {
    return AddRanMesQuery(OpenProject(QStringLiteral("P00001")), QStringLiteral("Levels"), ACount, ASelections, ARecCnt);
  }
  static QStringList Captions(const QList<TQOM_Elementar*>& ANodes) {
    QStringList out;
    for (TQOM_Elementar* n : ANodes) out << n->GetUserClassName();
    return out;
  }
};

TEST_P(MesNodes, TheProgressWindowStartsAtOneThousandResults) {
  ShowTree();
  for (const auto& [count, shown] : {std::pair{999, false}, {1000, true}}) {
    SCOPED_TRACE(count);
    TQOMDB_MesQuery* node = RanMesQuery(count, 0, count);
    ASSERT_NE(node, nullptr);
    TCountingProgress progress;
    EXPECT_EQ(node->QueryImageIndex, 90);
    node->TreeViewUI_ExpandNode(false);
    EXPECT_EQ(node->MesPointNodes().size(), count);
    EXPECT_EQ(progress.Starts, shown ? 1 : 0);
    if (shown) { EXPECT_EQ(progress.Maximum, 1001); }
    EXPECT_EQ(node->GetHint(), QString::number(count) + " Measurement points");
  }
}

TEST_P(MesNodes, ACancelKeepsThePointsAddedAndAllSelections) {
  ShowTree();
  TQOMDB_MesQuery* node = RanMesQuery(1200, 2, 1200);
  ASSERT_NE(node, nullptr);
  TCountingProgress progress;
  progress.CancelAtStep = 11;  // one step a point: the eleventh asks to stop
  node->TreeViewUI_ExpandNode(false);
  EXPECT_EQ(node->MesPointNodes().size(), 10);
  const QStringList captions = Captions(node->ChildNodes());
  ASSERT_EQ(captions.size(), 12);
  EXPECT_EQ(captions.mid(10), QStringList({"Selection 0", "Selection 1"}));
}

TEST_P(MesNodes, PointsAndSelectionsHandTheEditorTheirIdsAndSelectors) {
  ShowTree();
  TQOMDB_MesQuery* node = RanMesQuery(3, 1, 3);
  ASSERT_NE(node, nullptr);
  node->TreeViewUI_ExpandNode(false);
  TQOMDB_MesPoint* second = node->GetMesPointNode(QStringLiteral("P000010001GWM001"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetUserClassName(), QStringLiteral("Well 1"));
  EXPECT_EQ(second->PRJ_ID(), QStringLiteral("P00001"));
  EXPECT_EQ(second->LOC_ID(), 1);
  EXPECT_EQ(second->DefaultMethod, CWT_MESEditor);
  // Only the measuring points are searched, case-sensitive.
  EXPECT_EQ(node->GetMesPointNode(QStringLiteral("p000010001gwm001")), nullptr);
  EXPECT_EQ(node->GetMesPointNode(QStringLiteral("Selection 0")), nullptr);
  auto* selection = node->FirstChildOf<TQOMDB_MesSelection>();
  ASSERT_NE(selection, nullptr);
  QStringList ids, names;
  TGClass_Selectors* selectors = nullptr;
  selection->MESEdit_GetInvIDList(nullptr, ids, names, selectors);
  EXPECT_EQ(ids.size(), 3);
  EXPECT_EQ(names.first(), QStringLiteral("P000010001GWM000\tWell 0"));
  EXPECT_EQ(selectors, selection->PSelection->Selectors());
  ids.clear();
  names.clear();
  second->MESEdit_GetInvIDList(nullptr, ids, names, selectors);
  EXPECT_EQ(ids, QStringList({"P000010001GWM001"}));
  EXPECT_EQ(selectors, nullptr);
  // The shorter forms reach the node's own list through the base: without the selectors,
  // and without the ids.
  TQOM_Elementar* asBase = selection;
  QStringList shortIds, shortNames;
  asBase->MESEdit_GetInvIDList(nullptr, shortIds, shortNames);
  EXPECT_EQ(shortIds.size(), 3);
  shortNames.clear();
  asBase->MESEdit_GetInvIDList(nullptr, shortNames);
  EXPECT_EQ(shortNames.value(2), QStringLiteral("P000010001GWM002\tWell 2"));
  // The point, the selection and the query find their measurement query node; the project
  // node has none above it.
  EXPECT_EQ(second->GetMesQueryKnoten(), node);
  EXPECT_EQ(selection->GetMesQueryKnoten(), node);
  EXPECT_EQ(node->GetMesQueryKnoten(), node);
  EXPECT_EQ(node->GetProjektKnoten()->GetMesQueryKnoten(), nullptr);
  EXPECT_EQ(selection->GetObjectPrjDef(), node->QPrjDefItem);

  // The measurement export sees the selection by its kind, with its query's objects and its
  // own selectors; a point gives none.
  IQuarloPublicationNode* published = selection->PublicationNode();
  EXPECT_EQ(published->NodeKind(), pnk_MesSelection);
  // Offered where the database has a measurement data type.
  TGClass_Database* db = selection->GetDatabase();
  ASSERT_NE(db, nullptr);
  ASSERT_NE(db->MeasurementDescription(), nullptr);
  if (db->MeasurementDescription()->GetDataTypes()->ItemCount() == 0) {
    EXPECT_FALSE(published->Publication_Can(pubcap_MesExport));
    db->MeasurementDescription()->GetDataTypes()->AddDataType(QStringLiteral("GWL"));
  }
  EXPECT_TRUE(published->Publication_Can(pubcap_MesExport));
  EXPECT_EQ(published->GetSelectors(), selection->PSelection->Selectors());
  TGClass_GQQuery* query = published->ExecutedObjectQuery();
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(query->ObjectCount(), 3);
  EXPECT_EQ(second->PublicationNode()->GetSelectors(), nullptr);
  EXPECT_EQ(node->PublicationNode()->GetSelectors(), nullptr);
}

TEST_P(MesNodes, AQueryBelowAPointRunsForThePointNotItsProject) {
  ShowTree();
  TQOMDB_MesQuery* node = RanMesQuery(2, 0, 2);
  ASSERT_NE(node, nullptr);
  node->TreeViewUI_ExpandNode(false);
  TQOMDB_MesPoint* point = node->GetMesPointNode(QStringLiteral("P000010001GWM001"));
  ASSERT_NE(point, nullptr);
  auto query = TGClass_GQQuery::CreateRoot();
  query->SetQueryName(QStringLiteral("Below"));
  query->SetQueryResultType(gqqrt_loc);
  query->SetQueryType(gqgqt_User);
  auto def = TGClass_PrjDefItem::CreateRoot();
  def->SetObj_Ident(-1);
  def->SetObj_Name(QStringLiteral("Below"));
  def->InitializeQuery(query.get());
  def->Obj_Free = true;
  TQOMDB_ObjectQuery* below = point->AddLocQueryKnoten(def.release(), -1);
  ASSERT_NE(below, nullptr);
  // The point is nearer than the project; the point's own object id is the template.
  TGClass_GQQuery* q = below->GetObjectQuery();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->TemplateObjID, QStringLiteral("P000010001GWM001"));
}

TEST_P(MesNodes, TheImageOfAPointFollowsItsDetailMarks) {
  ShowTree();
  TQOMDB_MesQuery* node = RanMesQuery(1, 0, 1);
  ASSERT_NE(node, nullptr);
  node->TreeViewUI_ExpandNode(false);
  TQOMDB_MesPoint* point = node->MesPointNodes().value(0);
  ASSERT_NE(point, nullptr);
  TGClass_Database* db = LiveNode()->Database();
  EXPECT_EQ(point->GetImageIndex(), 245);
  db->ObjectDetailsMeasurements()->AddINVID(point->INV_ID());
  db->ObjectDetailsDocuments()->AddINVID(point->INV_ID());
  EXPECT_EQ(point->GetImageIndex(), 243);
  // The point shows no documents any more: its mark goes.
  point->CheckDetailsDocuments();
  EXPECT_EQ(point->GetImageIndex(), 242);
}

TEST_P(MesNodes, TheProjectFolderShowsTheMeasurementQueriesOfTheProject) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  TGClass_DatabaseProject* p = project->GetProjekt();
  ASSERT_NE(p, nullptr);
  for (const auto& [desc, name] : {std::pair{"MESQUERY", "Water levels"}, {"LOCQUERY", "Wells"}}) {
    auto query = TGClass_GQQuery::CreateRoot();
    query->SetQueryResultType(QLatin1String(desc) == "MESQUERY" ? gqqrt_mes : gqqrt_loc);
    auto* item = AddItemOf<TGClass_PrjDefItem>(p->ProjectQueries());
    item->SetObj_Ident(41);
    item->SetObj_Desc(QLatin1String(desc));
    item->SetObj_Name(QLatin1String(name));
    item->InitializeQuery(query.get());
  }
  TQOMDB_MesPoints* folder = project->GetMesPointsNode();
  ASSERT_NE(folder, nullptr);
  folder->TreeViewUI_ExpandNode(false);
  const QList<TQOMDB_MesQuery*> queries = folder->ChildrenOf<TQOMDB_MesQuery>();
  ASSERT_EQ(queries.size(), 1);
  EXPECT_EQ(queries.first()->QueryImageIndex, 90);
  EXPECT_EQ(queries.first()->QPrjDefItem->Obj_Name(), QStringLiteral("Water levels"));
}

// After objects were added to a project, its open measurement queries run again, as its
// object queries do: the result of the earlier run is replaced.
TEST_P(MesNodes, TheProjectsOpenMeasurementQueriesRunAgainAfterObjectsWereAdded) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  TQOMDB_MesQuery* node = RanMesQuery(2, 0, 2);
  ASSERT_NE(node, nullptr);
  TGClass_GQQuery* q = node->GetObjectQuery();
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->QueryExecuteType(), gqqet_sqlselect);
  auto earlier = [q] {
    for (int i = 0; i < q->ObjectCount(); ++i)
      if (q->ObjectAt(i)->VisName() == QLatin1String("Well 0")) return true;
    return false;
  };
  ASSERT_TRUE(earlier());
  project->RefreshOpenQuerys();
  EXPECT_FALSE(earlier()) << "the measurement query kept the result of its earlier run";
}

INSTANTIATE_TEST_SUITE_P(Servers, MesNodes, QUARLO_NAVIGATION_SERVERS);
}  // namespace
