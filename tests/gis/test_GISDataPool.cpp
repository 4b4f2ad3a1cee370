// The map data routines and the data-pool layer on a prepared SQLite project database: the
// located objects of the registry as points where cs2cs puts them (types with a geometry
// table and rows without a system left out, a real 0 kept, scrambled identifiers on request),
// the layer's look and selection; the local joins on the in-memory SQLite connection with
// checked names and bound values; the JSON form and CSV text of row sets.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Scramble.h"
#include "database/QXO_TypesAndConsts.h"
#include "gis/GISClasses.h"
#include "gis/layers/TG_EGIS_LayerQuarloDatapool.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/DataHelperMaps.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_ProjectParams.h"
#include "project/LiveDatabaseTest.h"
#include "project/TG_Database.h"
#include "project/TG_QuarloDataset.h"
#include "queries/TG_GQQueryHelper.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// Prepares what the tests share: the class registry, the texts and the language. It runs in
// several tests of one process, which works because RegisterGISClasses can be repeated.
void Register() {
  RegisterGISClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
}

// The points cs2cs gives for easting-northing points of EPSG 31467 (northing first by its
// definition) in EPSG 25832.
QList<QPointF> Cs2cs(const QList<QPointF>& points) {
  // Sends the points to the tool on its standard input, one line per point, and reads one line
  // back for each. A line that cannot be read shortens the list, so callers check its size before
  // they index it.
  QProcess p;
  p.start(QStringLiteral("cs2cs"),
          {QStringLiteral("-f"), QStringLiteral("%.6f"), QStringLiteral("EPSG:31467"), QStringLiteral("+to"),
           QStringLiteral("EPSG:25832")});
  // The northing is written first, so (3500123.456, 5500321.987) goes out as "5500321.987000
  // 3500123.456000". The answer comes back easting first.
  for (const QPointF& pt : points) p.write(QString::asprintf("%.6f %.6f\n", pt.y(), pt.x()).toLatin1());
  // The end of input lets the tool finish; otherwise the wait below would run into its time limit.
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(30000));
  QList<QPointF> out;
  for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> parts = line.simplified().split(' ');
    // Splitting at line ends leaves an empty piece after the last line, which has no two parts and
    // is dropped here.
    if (parts.size() >= 2) out.append({parts[0].toDouble(), parts[1].toDouble()});
  }
  return out;
}

// Builds an in-memory table of text fields, with values assigned by position. Without rows it
// still has its field definitions, which the update test uses to describe a target.
TQuarloPtr<TGClass_Table> Rows(const QStringList& AFields, const QList<QStringList>& ARows) {
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  for (const QString& f : AFields) table->TableStructure()->FieldDefs()->AddTextFieldDef(f, 40);
  for (const QStringList& row : ARows) {
    TGClass_Record* r = table->AppendRecord();
    for (int i = 0; i < row.size(); ++i) r->SetValue(i, row[i]);
  }
  return table;
}

// A prepared project database with registry rows that each stand for one reason to place an object
// or leave it out. The tests call PrepareLive and then FillRegistry, as the rows need the open
// connection and its object types.
class GISDataPool : public LivePreparedDatabaseTest {
 protected:
  // Registry rows: a type with a geometry table, and BOHR with a row to convert, one without a
  // system, one at 0/0 and one without an identifier.
  void FillRegistry() {
    TGClass_ObjectType* withGeometry = FDB->ObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(QStringLiteral("GEOT"));
    // The registry row has to name the type by the descriptor the definitions gave it, so that is
    // read back instead of being written out a second time.
    GeometryType = withGeometry->Descriptor();
    auto* structure = AddItemOf<TGClass_TableStructure>(withGeometry->DerivativeTablesStructures());
    structure->Description()->SetTab_Desc(QStringLiteral("GEOM"));
    structure->Description()->SetTab_Type(34);
    const QString reg = Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
    // X, Y and EPSG go into the statement without quotes, so the text NULL becomes a real NULL and
    // the others become numbers. For the data-pool layer just rows 2 and 5 remain: row 1 has a
    // geometry table, row 3 no system, and rows 4, 6 and 7 a coordinate of 0.
    const struct {
      int LocID;
      const char* Type;  // nullptr: the type with the geometry table
      const char* INVID;
      const char* X;
      const char* Y;
      const char* EPSG;
    } rows[] = {{1, nullptr, "G1", "3500000", "5500000", "31467"},
                {2, "BOHR", "B1", "3500123.456", "5500321.987", "31467"},
                {3, "BOHR", "B2", "3500200", "5500200", "NULL"},
                {4, "BOHR", "B3", "0", "0", "31467"},
                {5, "BOHR", "", "3500300.5", "5500300.5", "31467"},
                {6, "BOHR", "B4", "3500400", "0", "31467"},
                {7, "BOHR", "B5", "0", "5500400", "31467"}};
    // The identifier fills three columns: B1 also gives the short name SB1 and the long name "Long
    // B1". Row 5 with its empty identifier gets the short name "S".
    for (const auto& r : rows)
      Exec(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, LOCTYPE, INVID, SHORTNAME, LONGNAME, XCOORD, YCOORD, EPSG, "
                          "ProjectGUID) VALUES ('PRJ001', %2, '%3', '%4', 'S%4', 'Long %4', %5, %6, %7, '{G}')")
               .arg(reg)
               .arg(r.LocID)
               .arg(r.Type ? QString::fromLatin1(r.Type) : GeometryType, QString::fromLatin1(r.INVID),
                    QString::fromLatin1(r.X), QString::fromLatin1(r.Y), QString::fromLatin1(r.EPSG)));
  }
  // Set by FillRegistry and used there for the row whose type is left as nullptr.
  QString GeometryType;
};

// Follows the data-pool layer from its creation through selection, storing and reading back, then
// calls the routine beneath it directly and ends with a map that has no database.
TEST_P(GISDataPool, LocatedObjectsArePlacedWhereTheConverterToolPutsThem) {
  PrepareLive(false);
  // A skip inside PrepareLive leaves just that function, so the test has to return by itself
  // before it uses FDB.
  if (IsSkipped()) return;
  Register();
  FillRegistry();
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetCurrentDB(FDB);
  map->MapSettings()->SetEPSGCode(25832);
  TGISViewer viewer;
  // The map is rendered while still empty, so that it has a viewer when the layer is added and
  // built.
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  TGClass_EGIS_LayerQuarloDatapool* layer = map->PrepareDatapoolLayer(FDB);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->DisplayName(), FDB->DatabaseName());
  EXPECT_EQ(layer->LayerBasic()->GetLayerType(), lt_QuarloDatapool);
  EXPECT_FALSE(layer->HasLoadErrors()) << layer->ErrorText().toStdString();
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->Caption, FDB->DatabaseName());
  EXPECT_EQ(kit->EPSG, 25832);
  // The identifiers are collected in drawing order, so one comparison checks which rows were taken
  // and their sequence.
  QStringList ids;
  for (const TGISShape& s : kit->Shapes) ids << s.Values.value(kit->FieldIndex(QStringLiteral("INVID"))).toString();
  ASSERT_EQ(ids, (QStringList{"B1", ""})) << "no type with a geometry table, no row without a system or with a 0";
  const QList<QPointF> expected = Cs2cs({{3500123.456, 5500321.987}});
  ASSERT_EQ(expected.size(), 1);
  // One millimetre, in the metres of EPSG 25832.
  EXPECT_NEAR(kit->Shapes[0].Parts[0][0].x(), expected[0].x(), 0.001);
  EXPECT_NEAR(kit->Shapes[0].Parts[0][0].y(), expected[0].y(), 0.001);
  EXPECT_EQ(kit->Shapes[0].Values.value(kit->FieldIndex(QStringLiteral("SHORTNAME"))).toString(), QStringLiteral("SB1"));
  EXPECT_EQ(kit->Shapes[0].Values.value(kit->FieldIndex(QStringLiteral("OBJECTTYPE"))).toString(), QStringLiteral("BOHR"));
  // A new layer: circle markers labelled with the short names.
  EXPECT_EQ(kit->Params.Value(QStringLiteral("Marker.Style")), QStringLiteral("Circle"));
  EXPECT_EQ(kit->Params.Value(QStringLiteral("Label.Value")), QStringLiteral("{SHORTNAME}"));
  // An empty identifier is still added to the selection.
  kit->Shapes[1].IsSelected = true;
  // Changing the flag on a shape does not reach the list of selected objects by itself; the layer
  // has to be told. It then reads the flag to add or remove the identifier.
  layer->ShapeSelectionChanged(kit->Shapes[1]);
  // The list holds one entry, an empty string, which differs from an empty list.
  EXPECT_EQ(layer->SelectedObjectIDs(), QStringList{QString()});
  kit->Shapes[1].IsSelected = false;
  layer->ShapeSelectionChanged(kit->Shapes[1]);
  EXPECT_TRUE(layer->SelectedObjectIDs().isEmpty());
  // This kind of layer gives nothing to the web export, and the empty result says so.
  EXPECT_TRUE(layer->WEBMAP_ExportToJSON(QDir::temp().filePath(QStringLiteral("quarlo_pool_none.json"))).isEmpty());

  // Read back with its map: the stored look, not the new layer's.
  kit->Params.SetValue(QStringLiteral("Marker.Style"), QStringLiteral("Box"));
  // The look is changed on the kit layer, so it has to be taken over into the stored layer before
  // the map is saved; otherwise the map read back would show circles again.
  layer->GetLayerParamsFromGIS();
  EXPECT_EQ(layer->LayerEPSGCode(), 25832u);
  auto read = TGClass_EGIS_Map::CreateRoot();
  // The map goes through its byte form into a new object. The connection is set on that object
  // afterwards, and its layer is built when it is rendered.
  read->LoadQuarloClassFromBytes(map->SaveQuarloClassToBytes());
  read->SetCurrentDB(FDB);
  TGISViewer viewer2;
  read->RenderMap(&viewer2, nullptr, UseCompleteLoading);
  auto* reloaded = dynamic_cast<TGClass_EGIS_LayerQuarloDatapool*>(read->GetLayer(0));
  ASSERT_NE(reloaded, nullptr);
  ASSERT_NE(reloaded->AsVectorLayer(), nullptr);
  EXPECT_EQ(reloaded->AsVectorLayer()->Params.Value(QStringLiteral("Marker.Style")), QStringLiteral("Box"));

  // Unconverted without a map system, a 0 still left out; scrambled identifiers on request.
  TGISLayerVector plain;
  // Code 0 as the target switches the conversion off. The last two arguments ask for scrambled
  // identifiers and give the key, the same 77 that the comparison below uses.
  TDataHelperMaps::GetObjectForMapsModule(FDB, 0, plain, true, 77);
  QStringList names;
  for (const TGISField& f : plain.Fields) names << f.Name;
  // The identifier column is called ObjectID here, while the layer above offered it as INVID.
  EXPECT_EQ(names, (QStringList{"ObjectID", "SHORTNAME", "LONGNAME", "OBJECTTYPE", "ProjectGUID"}));
  ASSERT_EQ(plain.Shapes.size(), 2);
  // Near 3.5 million a 32-bit float moves in steps of 0.25, so .456 would come back as .5; exact
  // equality shows that doubles are kept throughout.
  EXPECT_EQ(plain.Shapes[0].Parts[0][0], QPointF(3500123.456, 5500321.987)) << "doubles, not 32-bit floats";
  EXPECT_EQ(plain.Shapes[1].Parts[0][0], QPointF(3500300.5, 5500300.5));
  EXPECT_EQ(plain.Shapes[0].Values[0].toString(), ScrambleToHex(QStringLiteral("B1"), 77));

  // Without a database the build reports once, with the reason.
  auto lonely = TGClass_EGIS_Map::CreateRoot();
  // The layer belongs to a map without a connection, so the build must end early and still call
  // the handler, or whoever waits for the report would wait for good.
  auto* none = AddItemOf<TGClass_EGIS_LayerQuarloDatapool>(lonely->EGIS_Layers());
  int reports = 0;
  none->OnLayerLoaded = [&](TGClass_EGIS_LayerElementar*) { ++reports; };
  none->BuildLayer(UseThreadLoading);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(none->ErrorStack().value(0), none->MsgLoadError());
}

// A query layer of the located objects runs its statement, goes into the map cache under its
// statement hash and comes back from there, until it is removed.
TEST_P(GISDataPool, AQueryLayerComesFromTheCacheOnceCached) {
  PrepareLive(false);
  if (IsSkipped()) return;
  Register();
  FillRegistry();
  // Declared before the map, so it is destroyed after it: the map owns the cache database, whose
  // file lies in this folder.
  QTemporaryDir dir;
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetCurrentDB(FDB);
  map->MapSettings()->SetEPSGCode(25832);
  // The cache has to be switched on in the settings as well as handed to the map.
  map->MapSettings()->SetUseLayerCache(true);
  map->SetCacheDatabase(std::make_unique<TMapCacheDatabase>(dir.filePath(QStringLiteral("MapCache_1.db"))));
  auto* layer = AddItemOf<TGClass_EGIS_LayerQuery>(map->EGIS_Layers());
  layer->LayerBasic()->SetDisplayName(QStringLiteral("Boreholes"));
  layer->GQQuery()->InitLocTypeQuery(QStringLiteral("BOHR"), QStringLiteral("QUARLO"));
  TGISViewer viewer;
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  ASSERT_FALSE(layer->HasLoadErrors()) << layer->ErrorText().toStdString();
  // The first build finds nothing in the cache and runs the statement.
  EXPECT_FALSE(layer->LoadedFromCache());
  // The hash is the key under which the cache finds the layer; -1 means that no statement ran.
  ASSERT_NE(layer->StatementHash(), -1);
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  // The count is kept as a number because the next rendering may replace the kit layer, and the
  // pointer could then no longer be used.
  const qsizetype shapes = kit->Shapes.size();
  ASSERT_GE(shapes, 2);
  const QList<QPointF> expected = Cs2cs({{3500123.456, 5500321.987}});
  ASSERT_EQ(expected.size(), 1);
  const TGISShape* b1 = nullptr;
  // The column is asked for through the layer, as its name carries the table; a search for plain
  // INVID could fail.
  const qint32 id = kit->FieldIndex(layer->GetObjIDFieldname());
  ASSERT_GE(id, 0) << "the identifier column, named with its table";
  for (const TGISShape& s : kit->Shapes)
    if (s.Values.value(id).toString() == u"B1") b1 = &s;
  ASSERT_NE(b1, nullptr);
  EXPECT_NEAR(b1->Parts[0][0].x(), expected[0].x(), 0.001);
  EXPECT_NEAR(b1->Parts[0][0].y(), expected[0].y(), 0.001);

  // The test puts the layer into the cache itself; the rendering that follows then finds it under
  // the unchanged statement.
  ASSERT_TRUE(map->CacheDatabase()->Layer_ToCache(*layer, 0));
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  EXPECT_TRUE(layer->LoadedFromCache());
  ASSERT_NE(layer->AsVectorLayer(), nullptr);
  // The same number of shapes as from the database shows that the cached copy is complete in its
  // rows.
  EXPECT_EQ(layer->AsVectorLayer()->Shapes.size(), shapes);
  // With the entry gone the next rendering has to fall back to the statement.
  EXPECT_TRUE(map->CacheDatabase()->Layer_Remove(*layer));
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  EXPECT_FALSE(layer->LoadedFromCache());
  // A layer whose build ran no statement is not cached.
  auto* table = AddItemOf<TGClass_EGIS_LayerQuery>(map->EGIS_Layers());
  auto rows = Rows({"XCOORD", "YCOORD"}, {{"1", "2"}});
  // The layer is handed a plain pointer, so the table must stay alive through the build; rows
  // keeps it until the test ends.
  table->SetForeignTable(rows.get());
  table->BuildLayer(UseCompleteLoading);
  EXPECT_FALSE(map->CacheDatabase()->Layer_ToCache(*table, 0));
}

// The navigation node of a query as the map sees it.
struct TQueryNodeDouble : IEGISQueryLayerNode {
  // The query stays the node's property; the map gets a pointer to read from and has to make its
  // own copy.
  TGClass_GQQuery* QueryNode_ObjectQuery() override { return Query.get(); }
  QString QueryNode_UserClassName() override { return Caption; }
  TQuarloPtr<TGClass_GQQuery> Query = TGClass_GQQuery::CreateRoot();
  QString Caption;
};

// A node's query becomes a layer of a copy of it, under the node's caption, restricted to the
// query's project, built at once and placed where cs2cs puts the objects; another project's
// restriction finds none of them.
TEST_P(GISDataPool, ANodesQueryBecomesALayerOfACopy) {
  PrepareLive(false);
  if (IsSkipped()) return;
  Register();
  FillRegistry();
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetCurrentDB(FDB);
  map->MapSettings()->SetEPSGCode(25832);
  TGISViewer viewer;
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  TQueryNodeDouble node;
  node.Caption = QStringLiteral("All boreholes");
  node.Query->InitLocTypeQuery(QStringLiteral("BOHR"), QStringLiteral("QUARLO"));
  // The query's name differs from the node's caption, so the checks below can tell which of the
  // two went to the layer and which stayed with the copied query.
  node.Query->SetQueryName(QStringLiteral("Boreholes"));
  // A project's queries name the project by its GUID.
  node.Query->TemplateObjID = QStringLiteral("{G}");
  // The call adds the layer and builds it with the viewer already attached, so the result can be
  // checked without another rendering.
  TGClass_EGIS_LayerQuery* layer = map->PrepareQuarloQueryLayerFromQOMNode(&node);
  ASSERT_NE(layer, nullptr);
  ASSERT_FALSE(layer->HasLoadErrors()) << layer->ErrorText().toStdString();
  EXPECT_EQ(map->EGIS_Layers()->LayerCount(), 1);
  EXPECT_EQ(layer->DisplayName(), QStringLiteral("All boreholes"));
  EXPECT_EQ(layer->LayerBasic()->GetLayerType(), lt_QuarloQuery);
  EXPECT_EQ(layer->TemplateObjID(), QStringLiteral("{G}"));
  // Two different objects: changing the layer's query later must not reach the node.
  ASSERT_NE(layer->GQQuery(), node.Query.get());
  EXPECT_EQ(layer->GQQuery()->QueryName(), QStringLiteral("Boreholes"));
  EXPECT_EQ(layer->GQQuery()->SingleQueries()->Count(), 1);
  EXPECT_FALSE(node.Query->IsExecuted()) << "the node's own query did not run";
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  // A missing column gives -1, for which value() returns an empty variant; no shape then matches
  // and the assertion below prints the index.
  const qint32 id = kit->FieldIndex(layer->GetObjIDFieldname());
  const TGISShape* b1 = nullptr;
  for (const TGISShape& shape : kit->Shapes)
    if (shape.Values.value(id).toString() == u"B1") b1 = &shape;
  ASSERT_NE(b1, nullptr) << kit->Shapes.size() << " shapes, identifier " << layer->GetObjIDFieldname().toStdString() << " at " << id;
  const QList<QPointF> expected = Cs2cs({{3500123.456, 5500321.987}});
  ASSERT_EQ(expected.size(), 1);
  EXPECT_NEAR(b1->Parts[0][0].x(), expected[0].x(), 0.001);
  EXPECT_NEAR(b1->Parts[0][0].y(), expected[0].y(), 0.001);
  EXPECT_EQ(viewer.VisibleExtent().XMin, kit->Extent.XMin) << "the view went to the new layer";
  // The registry rows carry the project GUID {G}, so another GUID must give a layer that loads but
  // has no shapes. That shows the restriction really is part of the statement.
  node.Query->TemplateObjID = QStringLiteral("{other}");
  TGClass_EGIS_LayerQuery* other = map->PrepareQuarloQueryLayerFromQOMNode(&node);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other->AsVectorLayer(), nullptr);
  EXPECT_TRUE(other->AsVectorLayer()->Shapes.isEmpty());
  // A layer that names its project by the id is limited by that project's GUID.
  auto* project = AddItemOf<TGClass_ProjectParams>(FDB->GetProjectList());
  project->SetPrjID(QStringLiteral("PRJ001"));
  project->SetPrjGUID(QStringLiteral("{G}"));
  node.Query->TemplateObjID = QStringLiteral("PRJ001");
  TGClass_EGIS_LayerQuery* byId = map->PrepareQuarloQueryLayerFromQOMNode(&node);
  ASSERT_NE(byId, nullptr);
  ASSERT_NE(byId->AsVectorLayer(), nullptr);
  // Naming the project by its id or by its GUID must select the same number of objects.
  EXPECT_EQ(byId->AsVectorLayer()->Shapes.size(), kit->Shapes.size());
}

// An object group is placed by the registry rows of its objects, in the group's order.
TEST_P(GISDataPool, AnObjectGroupIsPlacedByItsObjectsRegistryRows) {
  PrepareLive(false);
  if (IsSkipped()) return;
  Register();
  FillRegistry();
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetCurrentDB(FDB);
  map->MapSettings()->SetEPSGCode(25832);
  auto* layer = AddItemOf<TGClass_EGIS_LayerQuery>(map->EGIS_Layers());
  layer->LayerBasic()->SetDisplayName(QStringLiteral("Group"));
  // A group does not search: its objects are listed by hand and the registry supplies their rows.
  layer->GQQuery()->SetQueryExecuteType(gqqet_group);
  TGISViewer viewer;
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  // An empty group reads nothing: its table has no coordinate columns to place by.
  EXPECT_TRUE(layer->ErrorText().contains(QStringLiteral("XCOORD"))) << layer->ErrorText().toStdString();
  // Object 2 is added before object 1, against the order of the registry, so a result in the order
  // of LOCID would be noticed. G1 is placed here although the data-pool layer leaves its type out.
  layer->GQQuery()->QueryResult()->Objects()->AddLocationObject(QStringLiteral("PRJ001"), 2, QStringLiteral("B1"));
  layer->GQQuery()->QueryResult()->Objects()->AddLocationObject(QStringLiteral("PRJ001"), 1, QStringLiteral("G1"));
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  ASSERT_FALSE(layer->HasLoadErrors()) << layer->ErrorText().toStdString();
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 2);
  const qint32 id = kit->FieldIndex(QStringLiteral("INVID"));
  ASSERT_GE(id, 0);
  EXPECT_EQ(kit->Shapes[0].Values.value(id).toString(), QStringLiteral("B1"));
  EXPECT_EQ(kit->Shapes[1].Values.value(id).toString(), QStringLiteral("G1"));
  // The expected points stand in the group's order too, so shape i is compared with point i.
  const QList<QPointF> expected = Cs2cs({{3500123.456, 5500321.987}, {3500000, 5500000}});
  ASSERT_EQ(expected.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(kit->Shapes[i].Parts[0][0].x(), expected[i].x(), 0.001) << i;
    EXPECT_NEAR(kit->Shapes[i].Parts[0][0].y(), expected[i].y(), 0.001) << i;
  }
}

// Goes through the local joins in the order they need: the registry is copied first, then a list
// of wanted objects, then the project's tables are joined to both. Updates on the project database
// follow.
TEST_P(GISDataPool, LocalJoinsWithCheckedNamesAndBoundValues) {
  PrepareLive(false);
  if (IsSkipped()) return;
  Register();
  FillRegistry();
  const QString reg = Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString gen = Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_GENDATA"));
  Exec(QStringLiteral("CREATE TABLE %1 (PRJ_ID VARCHAR(6), LOCID INTEGER, DEPTH REAL, NOTE VARCHAR(40))").arg(gen));
  // The depths belong to B1 (12.5), B3 (3) and G1 (7), linked through LOCID.
  Exec(QStringLiteral("INSERT INTO %1 VALUES ('PRJ001', 2, 12.5, ''), ('PRJ001', 4, 3, ''), ('PRJ001', 1, 7, '')").arg(gen));
  TDataHelperLocalSQL local;
  // The registry becomes the local table LOCREG, its name without the LOC_ prefix. The later calls
  // look there for the types and the links, so this comes first.
  TDataHelperBase::SQL_Action_LOCREG(reg, FDB, local);
  EXPECT_TRUE(local.HasTable(QStringLiteral("LOCREG")));
  // B1 and B3 are both of type BOHR, and the list of types below names it once.
  local.AddTable(QStringLiteral("WANTED"), *Rows({"INVID"}, {{"B1"}, {"B3"}}));
  EXPECT_EQ(TDataHelperBase::SQL_Action_LOCTYPES(QStringLiteral("WANTED"), local), QStringList{"BOHR"});

  QList<QPair<QString, int>> seen;
  QStringList depths;
  // The filter asks for more than 5. B1 passes with 12.5 and B3 drops out with 3; G1 would pass
  // with 7 but is not among the wanted objects. One row remains.
  TDataHelperBase::SQL_Action_JoinTables(
      QStringLiteral("WANTED"), FDB, {gen},
      [&](const QString& name, const TGClass_Table& joined, TGClass_QuarloDataContainer* container) {
        // The container argument is handed on to the handler as it was given, here nullptr.
        EXPECT_EQ(container, nullptr);
        seen.append({name, joined.RecordCount()});
        const int at = joined.TableStructure()->FieldDefs()->FindFieldIndex(QStringLiteral("DEPTH"));
        for (int r = 0; r < joined.RecordCount(); ++r) depths << joined.GetRecord(r)->GetValue(at);
      },
      nullptr, local, true, {QStringLiteral(" WHERE DEPTH > ?"), {5}});
  EXPECT_EQ(seen, (QList<QPair<QString, int>>{{QStringLiteral("GENDATA"), 1}})) << "named after LOC_, B1 only";
  EXPECT_EQ(depths, QStringList{QStringLiteral("12.5")});
  // The standard handler puts each joined table into the container as a JSON dataset.
  TQuarloPtr<TGClass_QuarloDataContainer> container = TGClass_QuarloDataContainer::CreateRoot();
  // The same table is named twice to get two datasets, which shows that a second one is added and
  // does not replace the first.
  TDataHelperBase::SQL_Action_JoinTables(QStringLiteral("WANTED"), FDB, {gen, gen},
                                         &TDataHelperBase::OnQueryOpenAndAddToContainer, container.get(), local, false,
                                         {QStringLiteral(" WHERE DEPTH > ?"), {5}});
  QList<TGClass_QuarloDataset*> datasets;
  for (TGClass_QuarloDataset* d : ItemsOf<TGClass_QuarloDataset>(container->QuarloDatasets())) datasets << d;
  ASSERT_EQ(datasets.size(), 2);
  EXPECT_EQ(datasets[0]->Descriptor(), QStringLiteral("GENDATA"));
  EXPECT_EQ(datasets[0]->DataFormat(), sfJSON);
  // The second dataset is read back, so its text must be complete by itself.
  auto back = TDataHelperBase::ReadJSON(datasets[1]->Table().toUtf8());
  ASSERT_EQ(back->RecordCount(), 1);
  const TGClass_FieldDefs* fields = back->TableStructure()->FieldDefs();
  EXPECT_EQ(back->GetRecord(0)->GetValue(fields->FindFieldIndex(QStringLiteral("DEPTH"))), QStringLiteral("12.5"));
  // FindFieldIndex answers with a negative number for a field that does not exist.
  EXPECT_LT(fields->FindFieldIndex(QStringLiteral("INVID")), 0) << "the excluded fields stay out";

  // Names that are no plain SQL names go into no statement.
  for (const QString& bad : {QStringLiteral("LOCREG; DROP TABLE X"), QStringLiteral("a b"), QString()}) {
    SCOPED_TRACE(bad.toStdString());
    // The three names stand for a second statement, a blank and an empty name. Table names cannot
    // be bound like values, so they have to be checked before they become part of the text.
    EXPECT_THROW(TDataHelperBase::SQL_Action_LOCTYPES(bad, local), EQuarloError);
    EXPECT_THROW(TDataHelperBase::SQL_Action_LOCREG(bad, FDB, local), EQuarloError);
    // The handler is empty, so the exception has to come before a table is opened.
    EXPECT_THROW(TDataHelperBase::SQL_Action_JoinTables(QStringLiteral("WANTED"), FDB, {bad}, {}, nullptr, local, false, {}),
                 EQuarloError);
  }

  // An update from a row handed in: the values bound, the skipped field left.
  auto source = Rows({"PRJ_ID", "LOCID", "NOTE"}, {{"PRJ001", "2", "x'); DROP TABLE X; --"}});
  // Supplies just the field definitions of the target; its rows are not needed.
  auto dest = Rows({"PRJ_ID", "LOCID", "NOTE"}, {});
  // PRJ_ID and LOCID are skipped, the first although it is written in lower case, so NOTE is the
  // one field set. The result is the number of changed rows, one for LOCID 2.
  EXPECT_EQ(TDataHelperBase::SQL_Action_UpdateRecordByMemTableRecord(
                FDB, gen, *dest->TableStructure()->FieldDefs(), *source, 0, {QStringLiteral("WHERE LOCID = ?"), {2}},
                {QStringLiteral("prj_id"), QStringLiteral("LOCID")}),
            1);
  auto after = TGClass_Table::CreateRoot();
  // Sorted by LOCID the rows are 1, 2 and 4, so index 1 is the changed row and index 2 an
  // untouched one.
  TGClass_GQQueryHelper::ReadQueryStatement(FDB, {QStringLiteral("SELECT NOTE, DEPTH FROM ") + gen + " ORDER BY LOCID", {}},
                                            after.get(), false);
  ASSERT_EQ(after->RecordCount(), 3) << "the table is still there";
  // The quote and the comment marks come back as plain text, which shows that the value was bound
  // and not written into the statement.
  EXPECT_EQ(after->GetRecord(1)->GetValue(0), QStringLiteral("x'); DROP TABLE X; --"));
  EXPECT_EQ(after->GetRecord(2)->GetValue(0), QString());
  // Named marks take the row's values by field name, the others NULL.
  EXPECT_EQ(TDataHelperBase::SQL_Action_ExecuteQuery(
                FDB, QStringLiteral("UPDATE ") + gen + " SET DEPTH = :DEPTH WHERE LOCID = :LOCID AND PRJ_ID <> ':X'",
                Rows({"DEPTH", "LOCID"}, {{"4.25", "4"}}).get(), 0),
            1);
  // The update above hit its row because ':X' stands in quotes and is text, not a mark. Bound as
  // NULL it would have made the condition unknown, and no row would have changed. The records are
  // cleared so that the next reading starts from an empty table.
  after->ClearRecords();
  TGClass_GQQueryHelper::ReadQueryStatement(FDB, {QStringLiteral("SELECT DEPTH FROM ") + gen + " WHERE LOCID = 4", {}},
                                            after.get(), false);
  EXPECT_EQ(after->GetRecord(0)->GetValueReal(0), 4.25);
}

// Needs no database: the rows are built in memory, written as text and read back.
TEST(GISDataHelper, JSONFormAndCSVText) {
  Register();
  // The two excluded fields are written in mixed case, so the exclusion has to ignore case.
  auto rows = Rows({"RecID", "NAME", "Invid", "NOTE"}, {{"1", "Borehole 1", "B1", "a, \"b\""}, {"2", "", "B2", "x"}});
  const QString json = TDataHelperBase::BuildJSON(*rows);
  auto back = TDataHelperBase::ReadJSON(json.toUtf8());
  ASSERT_EQ(back->TableStructure()->FieldDefs()->Count(), 2) << "RecID and Invid left out in any case";
  EXPECT_EQ(back->TableStructure()->FieldDefs()->Field(0)->Field_Name(), QStringLiteral("NAME"));
  ASSERT_EQ(back->RecordCount(), 2);
  // With RecID and Invid gone, NOTE has moved from index 3 to index 1; its comma and quotes have
  // survived the escaping.
  EXPECT_EQ(back->GetRecord(0)->GetValue(1), QStringLiteral("a, \"b\""));
  EXPECT_TRUE(back->GetRecord(1)->GetValueEmpty(0));
  EXPECT_TRUE(TDataHelperBase::internal_DatasetContainsFields(*rows, {QStringLiteral("recid")}));
  EXPECT_FALSE(TDataHelperBase::internal_DatasetContainsFields(*back, TDataHelperBase::ExcludedJSONFields()));
  // Writing what was read gives the same text again, so field definitions and order are kept as
  // well as the values.
  EXPECT_EQ(TDataHelperBase::BuildJSON(*back), json) << "a row set without excluded fields keeps them all";

  // Each text breaks one rule of the form. Among them, "A" and "a" count as the same field, values
  // must be strings, and 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits.
  const struct {
    const char* Name;
    const char* Text;
  } damaged[] = {{"no JSON", "Fields"},
                 {"no object", "[1,2]"},
                 {"no rows", R"({"Fields":[]})"},
                 {"a row of another width", R"({"Fields":[{"Name":"A"}],"Rows":[["1","2"]]})"},
                 {"a number value", R"({"Fields":[{"Name":"A"}],"Rows":[[1]]})"},
                 {"a field twice", R"({"Fields":[{"Name":"A"},{"Name":"a"}],"Rows":[]})"},
                 {"a size of 4 GB", R"({"Fields":[{"Name":"A","Size":4294967296}],"Rows":[]})"},
                 {"a field without name", R"({"Fields":[{"Size":3}],"Rows":[]})"}};
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.Name);
    try {
      TDataHelperBase::ReadJSON(QByteArray(d.Text));
      // This failure does not end the test, so the remaining texts are still tried.
      ADD_FAILURE() << "taken";
    } catch (const EQuarloError& e) {
      // Whatever the damage, the caller sees the same error number and not an error of the JSON
      // parser.
      EXPECT_EQ(e.QXError(), QX_DataHelperJSONDamaged);
    }
  }
  // Quotes are put just around values that hold a comma or a quote, with inner quotes doubled: say
  // "hi" becomes "say ""hi""". An empty value leaves nothing between the separators, and lines end
  // in CR LF, the last one included.
  EXPECT_EQ(TDataHelperBase::BuildCSV(*Rows({"A", "B"}, {{"1", "x,y"}, {"", "say \"hi\""}})),
            QStringLiteral("A,B\r\n1,\"x,y\"\r\n,\"say \"\"hi\"\"\"\r\n"));
}

// The parameterised tests run through this line, here with SQLite as the server; the plain JSON
// test does not depend on it.
INSTANTIATE_TEST_SUITE_P(SQLite, GISDataPool, ::testing::Values(TTestServer::SQLite));

}  // namespace
