// The map actions of the maps manager on a prepared SQLite project database, with a
// navigation node double in place of the tree (which lies above the map model).
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "config/QuarloMethods.h"
#include "gis/GISClasses.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapActions.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "objectmodel/TG_StringResources.h"
#include "project/LiveDatabaseTest.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"
#include "tables/TG_Table.h"

namespace {

// A navigation node: a document node when ADCID >= 0; it records what the actions ask.
class TTestMapActionNode : public IEGISMapActionNode {
 public:
  TGClass_Database* DB = nullptr;
  // With the default -1 the node is a plain one, such as a project or object node, and it counts
  // as a document once a test gives it an identifier of 0 or more.
  qint32 ADCID = -1;
  QList<TTestMapActionNode*> Children;
  // Not owned. The nodes of a test point to one list, so the order of calls across several nodes
  // can be compared as a whole. It has to be set before any select, project, object or refresh
  // call, because these write to it without a null check.
  QStringList* Log = nullptr;
  QString Name;
  bool FormOpen = false;
  // Stands in for the rebuilding of the tree: a test changes Children or ADCID here, in the middle
  // of the action's own run. Left empty, the refresh is only logged.
  std::function<void()> OnRefresh;
  TTestMapActionNode* Project = nullptr;
  TTestMapActionNode* Object = nullptr;

  TGClass_Database* MapNode_Database() override { return DB; }
  bool MapNode_IsDocument() override { return ADCID >= 0; }
  qint32 MapNode_DocumentADCID() override { return ADCID; }
  QList<IEGISMapActionNode*> MapNode_Children() override { return {Children.begin(), Children.end()}; }
  void MapNode_Select() override { Log->append(QStringLiteral("select ") + Name); }
  // Hands out the preset node whatever project is asked for, so the logged identifier is the only
  // proof that the right one was requested. The result is null until a test sets Project.
  IEGISMapActionNode* MapNode_ProjectNode(const QString& APrjID) override {
    Log->append(QStringLiteral("project ") + APrjID);
    return Project;
  }
  IEGISMapActionNode* MapNode_ObjectNode(const QString& AINVID, const QString& ALongName) override {
    Log->append(QStringLiteral("object ") + AINVID + u' ' + ALongName);
    return Object;
  }
  void MapNode_RefreshDocuments() override {
    Log->append(QStringLiteral("refresh"));
    if (OnRefresh) OnRefresh();
  }
  bool MapNode_MethodFormOpen(TMethodIdent AIdent) override { return AIdent == CWT_EGIS && FormOpen; }
};

// Takes the queued startup methods as pairs of identifier and parameter. Taking empties the queue,
// so each call shows only what was queued since the previous one.
QList<std::pair<qint32, qint32>> TakeStartups() {
  QList<std::pair<qint32, qint32>> out;
  for (const TQ3_StartupMethod& m : StartupMethods().TakeAll()) out.append({m.MethodIdent, m.MethodParam});
  return out;
}

class GISMapActions : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    PrepareLive(false);
    // A skip raised inside PrepareLive leaves only that function, so SetUp has to return by itself
    // before it touches FDB.
    if (IsSkipped()) return;
    LoadAllStringResources();
    RegisterGISClasses();
    FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    ASSERT_TRUE(FDB->HasDocumentTables());
    Node.DB = FDB;
    Node.Log = &Log;
    Node.Name = QStringLiteral("db");
    // The queue is reached through a global function and outlives the fixture. It starts empty
    // here so that the exact comparisons in the tests see only their own entries.
    StartupMethods().TakeAll();
  }
  void TearDown() override {
    StartupMethods().TakeAll();
    LivePreparedDatabaseTest::TearDown();
  }
  // The folder names above the document's node in the database's own tree.
  QStringList FolderOf(qint32 AADCID) {
    auto docs = TGClass_DocumentsOfObject::CreateRoot();
    docs->PRJID = QStringLiteral("DBDEF");
    docs->INVID = QStringLiteral("DATABASE");
    FDB->DOCUMENTS_HandleStructure(tecmd_select, *docs);
    QStringList path;
    TGClass_DocumentStructureNode* n = docs->GetDocumentStructure()->FindDocument(AADCID);
    // The walk starts at the parent, which leaves out the document's own name, and stops at the
    // node without a parent, which leaves out the root. Prepending turns the upward walk into
    // top-down order: root, Maps, Site gives {"Maps"}. A document that is not found gives an empty
    // list, the same as one directly below the root.
    for (n = n ? n->ParentNode() : nullptr; n && n->ParentNode(); n = n->ParentNode()) path.prepend(n->NodeName());
    return path;
  }
  TTestMapActionNode Node;
  QStringList Log;
};

TEST_P(GISMapActions, NewMapStoresItsDefaultsInTheMapsFolderAndOpensIt) {
  auto action = TGClass_EGIS_MapAction_NewMap::CreateRoot();
  action->SetQOMClass(&Node);
  int finished = 0;
  action->OnActionFinished = [&](TGClass_EGIS_MapAction* s) { finished += s == action.get(); };
  // The refreshed tree shows the new document below the node: it is opened.
  TTestMapActionNode docNode;
  docNode.Log = &Log;
  docNode.Name = QStringLiteral("doc");
  // The identifier is read inside the callback because it does not exist before NewMap runs. This
  // also requires the action to set LastNewADCID before it asks for the refresh; otherwise docNode
  // would not match and "select doc" would be missing from the log.
  Node.OnRefresh = [&] {
    docNode.ADCID = action->LastNewADCID();
    Node.Children = {&docNode};
  };
  EXPECT_FALSE(action->CheckNameExisting(QStringLiteral("Site")));
  action->NewMap(QStringLiteral("Site"), false, 25832);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Log, (QStringList{"refresh", "select doc"}));
  EXPECT_EQ(TakeStartups(), (QList<std::pair<qint32, qint32>>{{2, CWT_EGIS}}));
  const qint32 first = action->LastNewADCID();
  EXPECT_EQ(FolderOf(first), QStringList{"Maps"});

  // Read back: a map without layers with the code given; a document of the database.
  auto item = FDB->DOCUMENTS_ReadDocumentItem(first);
  EXPECT_EQ(item->ADC_NAME(), QStringLiteral("Site"));
  EXPECT_EQ(item->ADC_TYPE(), QStringLiteral("QGM"));
  EXPECT_EQ(item->ADC_DESC(), QStringLiteral("DOC_MAP"));
  FDB->DOCUMENTS_ReadDocumentData(*item, true);
  EXPECT_EQ(item->ADC_SIZE(), item->ADC_DATA->Size());
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->LoadFromMapDocument(*item);
  EXPECT_EQ(map->EGIS_Layers()->LayerCount(), 0);
  EXPECT_EQ(map->MapSettings()->EPSGCode(), 25832u);

  // A second map reuses the folder; with an open GIS window the window is rebuilt.
  Log.clear();
  docNode.FormOpen = true;  // the opened node answers
  action->NewMap(QStringLiteral("Other"), false, 4326);
  EXPECT_EQ(TakeStartups(), (QList<std::pair<qint32, qint32>>{{2, CWT_RebuildEGIS}}));
  EXPECT_EQ(FolderOf(action->LastNewADCID()), QStringList{"Maps"});
  // FolderOf compares names only and could not tell a second folder called Maps from the first.
  // The row count adds that the second map brought no structure row of its own.
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_ADC_ADCSTRUC")), QStringList{"1"});
  // The new document not in the refreshed tree: nothing opens, the event still comes.
  Node.OnRefresh = {};
  // Both steps are needed: the callback would give docNode the new identifier again, and the child
  // list still holds docNode from the second map.
  Node.Children.clear();
  action->NewMap(QStringLiteral("Third"), true, 3857);
  EXPECT_TRUE(TakeStartups().isEmpty());
  EXPECT_EQ(finished, 3);
  auto third = FDB->DOCUMENTS_ReadDocumentItem(action->LastNewADCID());
  FDB->DOCUMENTS_ReadDocumentData(*third, true);
  auto osm = TGClass_EGIS_Map::CreateRoot();
  osm->LoadFromMapDocument(*third);
  EXPECT_EQ(osm->EGIS_Layers()->LayerCount(), 1);  // the street-map tile layer

  // The name check: a map of that name; the same name under another type is no map.
  EXPECT_TRUE(action->CheckNameExisting(QStringLiteral("Site")));
  EXPECT_FALSE(action->CheckNameExisting(QStringLiteral("site'; DROP TABLE X")));
  // The row keeps its name and only its type changes, so the false answer can come from the type
  // alone.
  Exec(QStringLiteral("UPDATE QUARLO_ADC_ADCDATA SET ADC_TYPE = 'QGF' WHERE ADC_NAME = 'Other'"));
  EXPECT_FALSE(action->CheckNameExisting(QStringLiteral("Other")));
}

TEST_P(GISMapActions, ListedMapsHaveThumbsAndNavigateByTheirLink) {
  auto make = TGClass_EGIS_MapAction_NewMap::CreateRoot();
  make->SetQOMClass(&Node);
  // The maps are created in the order B, A, C, so a list in order of creation would fail the
  // checks for order by name below.
  make->NewMap(QStringLiteral("B map"), false, 0);
  const qint32 b = make->LastNewADCID();
  make->NewMap(QStringLiteral("A map"), false, 0);
  const qint32 a = make->LastNewADCID();
  make->NewMap(QStringLiteral("C map"), false, 0);
  const qint32 c = make->LastNewADCID();
  // A's map moves to a project, C's to an object of it.
  Exec(QStringLiteral("UPDATE QUARLO_ADC_ADCLINK SET PRJ_ID = 'PRJ001', INVID = 'PROJECT' WHERE ADC_ID = %1").arg(a));
  Exec(QStringLiteral("UPDATE QUARLO_ADC_ADCLINK SET PRJ_ID = 'PRJ001', INVID = 'PRJ0010007ABC000' WHERE ADC_ID = %1").arg(c));
  // This row supplies the long name "Well 7", which the object case further down expects beside
  // the INVID in the log.
  Exec(QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG (PRJ_ID, LOCID, INVID, LONGNAME, OPT_PARAM) VALUES "
                      "('PRJ001', 7, 'PRJ0010007ABC000', 'Well 7', 0)"));
  StartupMethods().TakeAll();
  // The three NewMap calls have each logged a refresh, which would break the later check that the
  // log is empty.
  Log.clear();

  auto list = TGClass_EGIS_MapAction_ListMaps::CreateRoot();
  list->SetQOMClass(&Node);
  TGClass_Table* table = list->InfoTable();
  ASSERT_EQ(table->RecordCount(), 3);
  const int name = table->FindFieldIndex(QStringLiteral("ADC_NAME"));
  EXPECT_EQ(table->GetRecord(0)->GetValue(name), QStringLiteral("A map"));  // by name
  EXPECT_EQ(table->GetRecord(1)->GetValue(name), QStringLiteral("B map"));
  EXPECT_EQ(list->InfoTable(), table);  // read once
  list->FillPreviewThumbs();
  ASSERT_EQ(list->ImageList().size(), 3);
  EXPECT_EQ(list->ImageList()[0].size(), QSize(128, 128));
  // No map has a preview: the stock icon for each.
  EXPECT_EQ(list->ThumbIconIndexes(), (QList<qint32>{EGISNoThumbIcon, EGISNoThumbIcon, EGISNoThumbIcon}));
  // B's map with a stored preview of 100 x 80 pixels, black on its left, red on its right: its
  // tile holds the picture with its black pixels, transparent beside and below it.
  {
    TQuarloPtr<TGClass_DocumentItem> item = FDB->DOCUMENTS_ReadDocumentItem(b);
    FDB->DOCUMENTS_ReadDocumentData(*item, true);
    auto map = TGClass_EGIS_Map::CreateRoot();
    map->LoadFromMapDocument(*item);
    QImage preview(100, 80, QImage::Format_ARGB32);
    preview.fill(Qt::red);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 50; ++x) preview.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(map->MapSettings()->GetMapThumb()->StoreSnapshot(preview));
    TQuarloStream data;
    map->SaveQuarloClassToStream(data);
    ASSERT_TRUE(FDB->DOCUMENTS_UpdateDocumentData(*item, data, item->ADC_DATETIME()));
  }
  // A new action is needed because the first one keeps the table it has already read.
  auto withPreview = TGClass_EGIS_MapAction_ListMaps::CreateRoot();
  withPreview->SetQOMClass(&Node);
  withPreview->FillPreviewThumbs();
  ASSERT_EQ(withPreview->ImageList().size(), 3);
  // B is second by name, hence index 1. The value -1 marks a map that shows its own tile instead
  // of the stock icon.
  EXPECT_EQ(withPreview->ThumbIconIndexes(), (QList<qint32>{EGISNoThumbIcon, -1, EGISNoThumbIcon}));
  const QImage tile = withPreview->ImageList()[1];
  // The picture lies unscaled in the top left corner of the 128 x 128 tile. Column 10 is in the
  // black half and column 70 in the red one, while column 110 is past the width of 100 and row 100
  // past the height of 80.
  EXPECT_EQ(tile.pixel(10, 10), qRgba(0, 0, 0, 255)) << "the black of the picture";
  EXPECT_EQ(tile.pixel(70, 10), qRgba(255, 0, 0, 255)) << "the red of the picture";
  EXPECT_EQ(qAlpha(tile.pixel(110, 10)), 0) << "beside the picture";
  EXPECT_EQ(qAlpha(tile.pixel(10, 100)), 0) << "below the picture";

  int finished = 0;
  list->OnActionFinished = [&](TGClass_EGIS_MapAction*) { ++finished; };
  // An identifier not listed: nothing, no event.
  list->NavigateToADC(999);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(Log.isEmpty());

  // Each document hangs below a different node: B below the database node, A below the project, C
  // below the object. A and C can therefore be reached only through the node that the action asks
  // for.
  TTestMapActionNode project, object, docA, docB, docC;
  for (TTestMapActionNode* n : {&project, &object, &docA, &docB, &docC}) n->Log = &Log;
  object.Name = QStringLiteral("object");
  docC.Name = QStringLiteral("C");
  docC.ADCID = c;
  object.Children = {&docC};
  Node.Object = &object;
  project.Name = QStringLiteral("project");
  docA.Name = QStringLiteral("A");
  docA.ADCID = a;
  docB.Name = QStringLiteral("B");
  docB.ADCID = b;
  project.Children = {&docA};
  Node.Project = &project;
  Node.Children = {&docB};
  struct Case {
    const char* What;
    quint16 ActionName;  // 0: another name
    qint32 ADCID;
    QStringList Log;
    // The parameter expected in the startup queue; -1 means that nothing may be queued.
    qint32 Method;
  } cases[] = {
      {"database map, opened", QX_AvailableMaps, b, {"select B"}, CWT_EGIS},
      {"project map, optimised", QX_AnalyzeOptimize, a, {"project PRJ001", "select A"}, CWT_EGISMapOptimize},
      {"object map: the object node by its long name", QX_AvailableMaps, c,
       {"object PRJ0010007ABC000 Well 7", "select C"}, CWT_EGIS},
      {"another action name", 0, b, {}, -1},
  };
  // The loop variable hides the identifier c of the outer scope, which the table above has already
  // copied into its rows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Log.clear();
    // The action is recognised by the upper-case resource text, so the string resources loaded in
    // SetUp are required. "Something" matches neither text: nothing is selected or started, yet
    // the event still comes.
    list->ActionName = c.ActionName ? ResStr(c.ActionName).toUpper() : QStringLiteral("Something");
    // The counter runs on through all cases, so each one checks an increase of one.
    const int before = finished;
    list->NavigateToADC(c.ADCID);
    EXPECT_EQ(finished, before + 1);
    EXPECT_EQ(Log, c.Log);
    const auto started = TakeStartups();
    if (c.Method < 0)
      EXPECT_TRUE(started.isEmpty());
    else
      EXPECT_EQ(started, (QList<std::pair<qint32, qint32>>{{2, c.Method}}));
  }
  // The document not found below the node: no event.
  Node.Children.clear();
  const int before = finished;
  // B is still in the list's table, so the lookup by identifier succeeds and the search among the
  // nodes fails. ActionName is still "Something", for which the event came while the node could be
  // found.
  list->NavigateToADC(b);
  EXPECT_EQ(finished, before);
}

TEST_P(GISMapActions, CollectionKeepsPlainActionsAndTheCacheFollowsTheConnection) {
  auto actions = TGClass_EGIS_MapActions::CreateRoot();
  actions->AddClassToCollection(TGClass_EGIS_MapAction::StaticClass());
  actions->AddClassToCollection(TGClass_EGIS_MapAction_NewMap::StaticClass());
  actions->AddClassToCollection(TGClass_EGIS_MapAction::StaticClass());
  auto read = TGClass_EGIS_MapActions::CreateRoot();
  // Three entries are added, the plain action twice, and two are expected after saving and
  // loading, so one of them is not kept along the way.
  read->LoadQuarloClassFromBytes(actions->SaveQuarloClassToBytes());
  EXPECT_EQ(read->ItemCount(), 2);

  QTemporaryDir dir;
  // The folder is a setting shared by the class, reached by reference. It is set before
  // SetQOMClass, since the cache database gets its file name from it at that point.
  TGClass_EGIS_MapAction_HandleCache::CacheFolder() = dir.path();
  auto cache = TGClass_EGIS_MapAction_HandleCache::CreateRoot();
  EXPECT_EQ(cache->CacheDatabase(), nullptr);
  cache->SetQOMClass(&Node);
  ASSERT_NE(cache->CacheDatabase(), nullptr);
  // The expected name is built from the connection string and the folder, which ties the cache
  // file to the connected database.
  EXPECT_EQ(cache->CacheDatabase()->StorageFileName(),
            MapCacheFileName(FDB->QXODatabase()->DatabaseConnectionString(), dir.path()));
  // The temporary folder disappears with dir at the end of the test, so the shared setting must
  // not go on pointing to it.
  TGClass_EGIS_MapAction_HandleCache::CacheFolder().clear();
}

// Parametrised tests run only for the values given here, so the whole fixture runs on SQLite
// alone.
INSTANTIATE_TEST_SUITE_P(SQLite, GISMapActions, ::testing::Values(TTestServer::SQLite));

}  // namespace
