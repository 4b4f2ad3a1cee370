// Topology operations and their sources on the vector layers of a map; areas checked
// against the format library's SQL dialect on the same shapes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "gis/GISClasses.h"
#include "gis/kit/GISGeo.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/TG_EGIS_Topology.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tests/gis/GISFixtures.h"
#include "tests/gis/GISTestShapes.h"

namespace {

// The name becomes the shape's single value and so fills the one field, NAME, that AddLayer gives
// its layers.
TGISShape Box(qint64 uid, double x0, double y0, double x1, double y1, const QString& name = {}) {
  return TestBox(uid, x0, y0, x1, y1, {name});
}

double Area(const TGISShape& s) { return TestArea(s); }

// Fixture with a map, its topology processes and one process to which the tests add operations. A
// test puts shapes into named layers, points the sources of an operation at a layer or at another
// operation's results, then executes it and reads the results from the operation. Sources and
// operations find each other by name, so the names given to AddLayer and Operation are what
// LayerSource and Link refer to.
class GISTopology : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Map = TGClass_EGIS_Map::CreateRoot();
    Processes = TGClass_EGIS_TopoProcesses::CreateRoot();
    Processes->ConnectMap(Map.get());
    Process = AddItemOf<TGClass_EGIS_TopoProcess>(Processes.get());
  }
  // Makes a map layer with the single text column NAME, on which the conditions of the tests
  // filter. The returned pointer is borrowed and serves for comparing with or changing the layer's
  // own shapes.
  TGISLayerVector* AddLayer(const QString& name, QList<TGISShape> shapes) {
    return AddTestLayer<TGClass_EGIS_LayerElementar>(*Map, name, {{"NAME"}}, std::move(shapes))->AsVectorLayer();
  }
  TGClass_EGIS_TopoOperation* Operation(TTopoOpType type, const QString& name) {
    return Process->EGIS_TopoOperations()->AddOperation(type, name);
  }
  // Two different types are set here: the outer one makes the source read a layer, the inner one
  // chooses which shapes of it, such as all, those meeting a condition or the selected ones. The
  // merge mode is left alone, so a test that needs the shapes one by one sets mm_None on the
  // returned source.
  static TGClass_EGIS_TSQLayerSource* LayerSource(TGClass_EGIS_TSQSource* source, const QString& layer,
                                                  TTSQLayerSourceType type = lst_allObjects,
                                                  const QString& condition = {}) {
    source->SetSourceType(st_Layer);
    TGClass_EGIS_TSQLayerSource* s = source->EGIS_TSQLayerSource();
    s->SetLayerName(layer);
    s->SetSourceType(type);
    s->SetCondition(condition);
    return s;
  }
  // Only the name is stored. It is looked up when the operation executes, which is why the tests
  // can set links to missing operations or in a circle without an error at this point.
  static void Link(TGClass_EGIS_TSQSource* source, const QString& name) {
    source->SetSourceType(st_ResultLink);
    source->EGIS_TSQLinkSource()->SetLinkName(name);
  }
  // Declared before Processes, which is connected to it through a plain pointer, so the map is
  // destroyed last.
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TQuarloPtr<TGClass_EGIS_TopoProcesses> Processes;
  TGClass_EGIS_TopoProcess* Process = nullptr;
};

TEST_F(GISTopology, IntersectionWithFivePolygonsEqualsTheSQLDialect) {
  TGISLayerVector* a = AddLayer("A", {Box(7, 0, 0, 100, 100, "a")});
  // Only b1 and b3 touch the square of A: b1 shares 10 x 10 = 100 with it, b3 10 x 20 = 200. The
  // other three lie apart and must leave no empty results.
  TGISLayerVector* b = AddLayer("B", {Box(1, 90, 90, 150, 150, "b1"), Box(2, 200, 0, 210, 10, "b2"),
                                      Box(3, -20, 40, 10, 60, "b3"), Box(4, 300, 300, 310, 310, "b4"),
                                      Box(5, 500, 0, 510, 10, "b5")});
  TGClass_EGIS_TopoOperation* op = Operation(tot_Intersect, "I");
  LayerSource(op->SourceA(), "A");
  // The lower-case name must find layer B. Without merging, the boxes stay apart and each hit
  // gives a result of its own.
  LayerSource(op->SourceB(), "b")->SetMergeMode(mm_None);
  op->Execute();
  ASSERT_EQ(op->GetResultCount(), 2);
  // The uid and layer name of a result come from the shape of source A, not from the box that cut
  // it.
  EXPECT_EQ(op->GetResult(0)->Values.value(0).toLongLong(), 7) << "SourceUID";
  EXPECT_EQ(op->GetResult(0)->Values.value(1).toString(), "A") << "LayerName";
  EXPECT_EQ(op->ResultLayer().Fields[0].Name, "SourceUID");
  EXPECT_EQ(op->ResultLayer().Fields[1].Width, 254);

  QTemporaryDir dir;
  const QString file = dir.filePath("b.json");
  // The tool names the table after the file, hence "FROM b" in the query.
  GISWriteVectorFile(*b, file, 0);
  const QString out = QString::fromUtf8(RunGISTool(
      "ogrinfo", {"-ro", "-q", file, "-dialect", "sqlite", "-sql",
                  QStringLiteral("SELECT NAME, ST_Area(ST_Intersection(geometry, ST_GeomFromText('%1'))) AS area "
                                 "FROM b WHERE ST_Intersects(geometry, ST_GeomFromText('%1'))")
                      .arg(GISShapeToWKT(a->Shapes[0]))}));
  // One area per printed row. The comparison below goes by position, so rows and results both have
  // to follow the order of the boxes in the layer.
  QList<double> areas;
  static const QRegularExpression area(QStringLiteral("area \\(Real\\) = ([0-9.]+)"));
  for (auto it = area.globalMatch(out); it.hasNext();) areas.append(it.next().captured(1).toDouble());
  ASSERT_EQ(areas.size(), 2) << out.toStdString();
  EXPECT_DOUBLE_EQ(Area(*op->GetResult(0)), areas[0]);
  EXPECT_DOUBLE_EQ(Area(*op->GetResult(1)), areas[1]);
}

// The areas of the features of a file, summed, as the tool reads them.
double ToolArea(const QString& file, const QString& layer) {
  const QString out = QString::fromUtf8(RunGISTool(
      "ogrinfo", {"-ro", "-q", file, "-sql", QStringLiteral("SELECT OGR_GEOM_AREA AS area FROM \"%1\"").arg(layer)}));
  static const QRegularExpression area(QStringLiteral("area \\(Real\\) = ([0-9.]+)"));
  double sum = 0;
  int count = 0;
  for (auto it = area.globalMatch(out); it.hasNext(); ++count) sum += it.next().captured(1).toDouble();
  // Without matching output the sum would be a plain 0, so the tool's text is shown instead.
  // ASSERT_GT cannot be used in a function that returns a value.
  EXPECT_GT(count, 0) << out.toStdString();
  return sum;
}

// A square 0..100 with a hole 30..70 and the box 40..50 inside the hole: the union and the
// symmetric difference are a multipolygon of area 8,500 whose island is no hole; the result
// layer written as GeoJSON and GML keeps it so.
TEST_F(GISTopology, AnIslandInAHoleStaysAnIsland) {
  TGISShape holed = Box(1, 0, 0, 100, 100, "a");
  // The second ring is the hole: 10000 - 40 x 40 = 8400.
  holed.Parts.append({{30, 30}, {30, 70}, {70, 70}, {70, 30}, {30, 30}});
  AddLayer("A", {holed});
  AddLayer("B", {Box(2, 40, 40, 50, 50, "b")});
  EXPECT_DOUBLE_EQ(Area(holed), 8400);
  // The island does not overlap the holed square, so both operations must give the same shape:
  // 8400 + 100 = 8500. Taken for another hole, the island would bring 8300.
  for (TTopoOpType type : {tot_Union, tot_SymDifference}) {
    SCOPED_TRACE(int(type));
    TGClass_EGIS_TopoOperation* op = Operation(type, QStringLiteral("Op%1").arg(int(type)));
    LayerSource(op->SourceA(), "A");
    LayerSource(op->SourceB(), "B");
    op->Execute();
    ASSERT_EQ(op->GetResultCount(), 1);
    const TGISShape& result = *op->GetResult(0);
    // Parts is a flat list of rings: outer ring, hole and island. The list alone does not say
    // which ring is a hole, so the area, the WKT type and the two points below check how the rings
    // are understood.
    ASSERT_EQ(result.Parts.size(), 3);
    EXPECT_DOUBLE_EQ(Area(result), 8500);
    EXPECT_TRUE(GISShapeToWKT(result).startsWith("MULTIPOLYGON")) << GISShapeToWKT(result).toStdString();
    EXPECT_TRUE(GISContains(result, TestPoint(0, 45, 45))) << "the island";
    EXPECT_FALSE(GISContains(result, TestPoint(0, 35, 35))) << "the hole";
    QTemporaryDir dir;
    for (const char* name : {"r.json", "r.gml"}) {
      const QString file = dir.filePath(name);
      GISWriteVectorFile(op->ResultLayer(), file, 0);
      // The outside tool reads the written file, so an error shared by the library's own writer
      // and reader would still show.
      EXPECT_DOUBLE_EQ(ToolArea(file, "r"), 8500) << name;
    }
  }
}

// A GeoJSON multipolygon with an island in a hole opens with area 8,500 and is written again
// to GeoJSON and GML so; the shapefile reads the same.
TEST_F(GISTopology, ReadersKeepTheIslandOfAMultipolygon) {
  QTemporaryDir dir;
  const QString source = dir.filePath("island.json");
  // Two polygons in one geometry: the square with its hole, then the island as a polygon of its
  // own.
  WriteGISFile(source, R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties": {"NAME": "x"},
    "geometry": {"type": "MultiPolygon", "coordinates": [
      [[[0, 0], [100, 0], [100, 100], [0, 100], [0, 0]], [[30, 30], [30, 70], [70, 70], [70, 30], [30, 30]]],
      [[[40, 40], [50, 40], [50, 50], [40, 50], [40, 40]]]]}}]})");
  EXPECT_DOUBLE_EQ(ToolArea(source, "island"), 8500);
  std::unique_ptr<TGISLayerVector> layer = TGISLayerVector::Open(source, "island");
  ASSERT_EQ(layer->Shapes.size(), 1);
  EXPECT_DOUBLE_EQ(Area(layer->Shapes[0]), 8500);
  // A shapefile stores a plain list of rings without grouping them into polygons, so there the
  // island has to be recognised again from the rings.
  for (const char* name : {"again.json", "again.gml", "again.shp"}) {
    SCOPED_TRACE(name);
    const QString file = dir.filePath(name);
    GISWriteVectorFile(*layer, file, 0);
    EXPECT_DOUBLE_EQ(ToolArea(file, "again"), 8500);
    std::unique_ptr<TGISLayerVector> back = TGISLayerVector::Open(file, "again");
    ASSERT_EQ(back->Shapes.size(), 1);
    EXPECT_DOUBLE_EQ(Area(back->Shapes[0]), 8500);
  }
  // A ring added by hand since the reading: the record no longer fits the parts and the ring
  // rule reads every ring inside the square as its hole (the island too).
  TGISShape edited = layer->Shapes[0];
  edited.Parts.append({{80, 80}, {90, 80}, {90, 90}, {80, 90}, {80, 80}});
  // 8200: the island's 100 is now taken off instead of added, and the new ring of 10 x 10 is taken
  // off too.
  EXPECT_DOUBLE_EQ(Area(edited), 10000 - 1600 - 100 - 100);
}

TEST_F(GISTopology, BufferNeedsOneShapeOrMerging) {
  AddLayer("W", {Box(1, 0, 0, 10, 10, "x"), Box(2, 5, 5, 15, 15, "x"), Box(3, 30, 30, 40, 40, "x"),
                 Box(4, 90, 90, 95, 95, "y")});
  TGClass_EGIS_TopoOperation* op = Operation(tot_Buffer, "Buf");
  op->EGIS_TopoOperationParams()->BufferOptions()->SetDistance(25);
  // Three boxes are named x, and without merging all three reach the buffer, which takes exactly
  // one shape.
  TGClass_EGIS_TSQLayerSource* source = LayerSource(op->SourceA(), "W", lst_Condition, "NAME = 'x'");
  source->SetMergeMode(mm_None);
  // Caught by hand because the text is checked besides the number: it has to name the operation
  // and its type. FAIL ends the test if nothing is thrown.
  try {
    op->Execute();
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 8264);
    EXPECT_TRUE(e.Message().contains("[Buf]")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("Buffer")) << e.Message().toStdString();
  }
  EXPECT_EQ(op->GetResultCount(), 0);
  TGClass_EGIS_TopoOperation* merged = Operation(tot_Buffer, "Buf2");
  merged->EGIS_TopoOperationParams()->BufferOptions()->SetDistance(25);
  // The union makes one shape of the three boxes, even though the third lies apart from the
  // others. It spans 0 to 40, so a distance of 25 gives -25 to 65.
  LayerSource(merged->SourceA(), "W", lst_Condition, "NAME = 'x'")->SetMergeMode(mm_Union);
  merged->Execute();
  ASSERT_EQ(merged->GetResultCount(), 1);
  const TGIS_Extent e = merged->GetResult(0)->Extent;
  EXPECT_NEAR(e.XMin, -25, 1e-9);
  EXPECT_NEAR(e.XMax, 65, 1e-9);

  TGClass_EGIS_TopoOperation* empty = Operation(tot_ConvexHull, "Hull");
  LayerSource(empty->SourceA(), "W", lst_Condition, "NAME = 'none'");
  // No shape at all has an error number of its own, different from the one for too many shapes.
  EXPECT_EQ(ErrorOf([&] { empty->Execute(); }), 8263);
}

TEST_F(GISTopology, ComparisonsPairAndSingleOut) {
  AddLayer("A", {Box(1, 0, 0, 10, 10, "a1"), Box(2, 5, 0, 15, 10, "a2")});
  // The box b1 spans 8 to 9 and so lies inside both a1 and a2.
  AddLayer("B", {Box(1, 8, 0, 9, 10, "b1")});
  TGClass_EGIS_TopoOperation* op = Operation(tot_Compare, "C");
  LayerSource(op->SourceA(), "A")->SetMergeMode(mm_None);
  LayerSource(op->SourceB(), "B")->SetMergeMode(mm_None);
  QList<qint32> progress;
  op->OnProgress = [&](qint32 v) { progress.append(v); };
  op->Execute();
  QStringList names;
  // Each result is written as layer name plus uid, for example A1, so that one list shows both the
  // pairs and their order.
  for (qsizetype i = 0; i < op->GetResultCount(); ++i)
    names.append(op->GetResult(i)->Values.value(1).toString() + QString::number(op->GetResult(i)->Values.value(0).toLongLong()));
  // Every match adds the shape of A and then its partner, so B1 appears once for each shape it
  // meets.
  EXPECT_EQ(names, (QStringList{"A1", "B1", "A2", "B1"}));
  // Progress moves in percent with the shapes of A: one of two is 50, two of two is 100.
  EXPECT_EQ(progress, (QList<qint32>{50, 100}));

  AddLayer("C", {Box(1, 0, 0, 1, 1), Box(2, 50, 50, 51, 51)});
  AddLayer("D", {Box(1, 0, 0, 2, 2), Box(2, 90, 90, 91, 91)});
  TGClass_EGIS_TopoOperation* none = Operation(tot_Compare, "N");
  // lct_NoMatch turns the comparison round. The first boxes of C and D overlap and drop out; the
  // second ones meet nothing and are returned, those of source A first.
  none->EGIS_TopoOperationParams()->CompareOptions()->SetCompareType(lct_NoMatch);
  LayerSource(none->SourceA(), "C")->SetMergeMode(mm_None);
  LayerSource(none->SourceB(), "D")->SetMergeMode(mm_None);
  none->Execute();
  ASSERT_EQ(none->GetResultCount(), 2);
  EXPECT_EQ(none->GetResult(0)->Values.value(1).toString(), "C");
  EXPECT_EQ(none->GetResult(0)->Values.value(0).toLongLong(), 2);
  EXPECT_EQ(none->GetResult(1)->Values.value(1).toString(), "D");
  EXPECT_EQ(none->GetResult(1)->Values.value(0).toLongLong(), 2);

  // The name shown for tot_Compare is "Intersect", although tot_Intersect is a type of its own.
  EXPECT_EQ(TGClass_EGIS_TopoOperation::OpNameByType(tot_Compare), "Intersect");
  EXPECT_EQ(TGClass_EGIS_TopoOperation::OpTypeByName("sym. difference"), tot_SymDifference);
  // An unknown name gives tot_Intersect and no error.
  EXPECT_EQ(TGClass_EGIS_TopoOperation::OpTypeByName("nothing"), tot_Intersect);
  EXPECT_EQ(ErrorOf([] { TGClass_EGIS_TopoOperation::TranslateToTatukCombineType(tot_Buffer); }), 0)
      << "an internal error without a message number";
  // The 0 above is only the number of the error; this line proves that one is thrown.
  EXPECT_THROW(TGClass_EGIS_TopoOperation::TranslateToTatukCombineType(tot_Buffer), EQuarloError);
}

TEST_F(GISTopology, LinksTakeResultsAndCyclesOrMissingNamesAreErrors) {
  AddLayer("A", {Box(1, 0, 0, 100, 100)});
  // Clipped by A, the first box leaves 50 x 50 = 2500 and the second 10 x 100 = 1000.
  AddLayer("B", {Box(1, 50, 50, 150, 150), Box(2, 60, -50, 70, 200)});
  TGClass_EGIS_TopoOperation* pieces = Operation(tot_Intersect, "Pieces");
  LayerSource(pieces->SourceA(), "A");
  LayerSource(pieces->SourceB(), "B")->SetMergeMode(mm_None);
  TGClass_EGIS_TopoOperation* cut = Operation(tot_Difference, "Cut");
  LayerSource(cut->SourceA(), "A");
  Link(cut->SourceB(), "Pieces");
  // Only Cut is executed by the test; the link brings in the results of Pieces. They are not
  // merged, so A is cut by each of them separately and the areas are 7500 and 9000.
  cut->Execute();
  ASSERT_EQ(cut->GetResultCount(), 2) << "shape A against every result of the linked operation";
  EXPECT_DOUBLE_EQ(Area(*cut->GetResult(0)), 10000 - 2500);
  EXPECT_DOUBLE_EQ(Area(*cut->GetResult(1)), 10000 - 1000);

  TGClass_EGIS_TopoOperation* x = Operation(tot_Union, "X");
  TGClass_EGIS_TopoOperation* y = Operation(tot_Union, "Y");
  // X waits for Y and Y for X. This has to end in an error instead of endless recursion, and so
  // does the shortest circle below, X linked to itself.
  Link(x->SourceA(), "Y");
  Link(y->SourceA(), "X");
  EXPECT_EQ(ErrorOf([&] { x->Execute(); }), QX_TopoLinkCycle);
  Link(x->SourceA(), "X");
  EXPECT_EQ(ErrorOf([&] { x->Execute(); }), QX_TopoLinkCycle);
  Link(x->SourceA(), "Nowhere");
  EXPECT_EQ(ErrorOf([&] { x->Execute(); }), QX_TopoLinkMissing);
  // Pieces has two results where a union takes one shape from source A. Source B names a missing
  // operation as well, so 8264 also shows that the count of source A is checked first.
  Link(x->SourceA(), "Pieces");
  Link(x->SourceB(), "Nowhere");
  EXPECT_EQ(ErrorOf([&] { x->Execute(); }), 8264) << "two results of the linked operation";
}

TEST_F(GISTopology, LayerSourcesMergeAndSearchOnce) {
  TGISLayerVector* w = AddLayer("W", {Box(1, 0, 0, 10, 10, "x"), Box(2, 5, 5, 15, 15, "x"), Box(3, 14, 0, 20, 6, "x"),
                                      Box(4, 90, 90, 95, 95, "y")});
  TGClass_EGIS_TopoOperation* op = Operation(tot_Union, "U");
  TGClass_EGIS_TSQLayerSource* s = LayerSource(op->SourceA(), "W", lst_Condition, "NAME = 'x'");
  // The first call searches, the second finds the results present and returns false, so the count
  // stays at 1.
  EXPECT_TRUE(s->ExecuteIfNeeded());
  EXPECT_FALSE(s->ExecuteIfNeeded());
  EXPECT_EQ(s->SearchCount(), 1);
  ASSERT_EQ(s->GetResultCount(), 1);
  EXPECT_TRUE(s->GetHasMergedResult());
  // Expected area: the first two boxes overlap by 25 and give 175; the third adds 36 less an
  // overlap of 1, in all 210.
  TGISShape a = Box(0, 0, 0, 10, 10), b = Box(0, 5, 5, 15, 15), c = Box(0, 14, 0, 20, 6);
  EXPECT_NEAR(Area(*s->GetResultObject(0)), Area(*GISUnionAll({&a, &b, &c})), 1e-9);

  s->SetCondition("NAME = 'y'");
  // With true the call returns only when the results are there, so they can be read on the next
  // line.
  s->StartGetSourceObjects(true);
  ASSERT_EQ(s->GetResultCount(), 1);
  EXPECT_FALSE(s->GetHasMergedResult());
  // The pointers are compared, not the contents: with a single match nothing is merged and the
  // result points into the layer itself.
  EXPECT_EQ(s->GetResultObject(0), w->FindUid(4)) << "one match is the layer's own shape";

  s->SetCondition("NAME = 'x'");
  // Switching AllowMerge off outweighs the merge mode, so the three matches stay separate.
  s->AllowMerge = false;
  s->StartGetSourceObjects(true);
  EXPECT_EQ(s->GetResultCount(), 3);

  w->Shapes[3].IsSelected = true;
  // The condition for x is still set, but the selection alone counts now: the result is box 4,
  // which is named y.
  s->SetSourceType(lst_activeSelection);
  EXPECT_EQ(s->GetUserClassName(), "Selection");
  s->StartGetSourceObjects(true);
  ASSERT_EQ(s->GetResultCount(), 1);
  EXPECT_EQ(s->GetResultObject(0)->Uid, 4);

  s->SetSourceType(lst_Condition);
  s->SetCondition("NAME = 'x'\r\nOR NAME = 'y'");
  // A condition of several lines is shown by its first line and three dots.
  EXPECT_EQ(s->GetUserClassName(), "NAME = 'x'...");
  EXPECT_EQ(op->SourceA()->GetUserClassName(), "A: W");
  EXPECT_EQ(op->GetUserClassName(), "U");
  s->SetLayerName("missing");
  TGClass_EGIS_TopoOperation* orphan = Operation(tot_Union, "");
  TGClass_EGIS_TSQLayerSource* none = LayerSource(orphan->SourceA(), "missing");
  // A layer that does not exist raises no error here; the source is left neither searching nor
  // executed.
  none->StartGetSourceObjects(true);
  EXPECT_FALSE(none->IsSearching());
  EXPECT_FALSE(none->Executed());
  // An operation without a name is shown by its type and its position in the process, here the
  // second.
  EXPECT_EQ(orphan->GetUserClassName(), "Union (2)");
}

TEST_F(GISTopology, AThreadedSearchHandsItsResultsToTheUserInterfaceThread) {
  QList<TGISShape> shapes;
  // Uid 1 is "even" and uid 2 "odd", with 1000 boxes of each, so the first uid reveals which of
  // the two searches delivered the results.
  for (int i = 0; i < 2000; ++i) shapes.append(Box(i + 1, i, 0, i + 0.5, 1, i % 2 ? "odd" : "even"));
  AddLayer("Many", shapes);
  TGClass_EGIS_TopoOperation* op = Operation(tot_Union, "U");
  TGClass_EGIS_TSQLayerSource* s = LayerSource(op->SourceA(), "Many", lst_Condition, "NAME = 'odd'");
  s->SetMergeMode(mm_None);
  int available = 0;
  s->OnSearchResultAvailable = [&] { ++available; };
  // With false the call returns while the search is still under way.
  s->StartGetSourceObjects(false);
  s->SetCondition("NAME = 'even' AND NAME <> 'x'");
  s->StartGetSourceObjects(false);  // the first search is told to stop
  EXPECT_TRUE(s->IsSearching());
  TTG_ValidInfo info;
  // A source counts as invalid as long as it is searching, and the message says why.
  EXPECT_FALSE(s->ClassIsValid(s, info));
  EXPECT_EQ(info.ErrorMessage, ResStr(8227));
  QElapsedTimer timer;
  // The results reach this thread through its event loop, so the loop has to process events and
  // not merely wait. After 30 seconds it gives up and the checks below fail.
  timer.start();
  while (!s->Executed() && timer.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // One more round lets a late report of the stopped search arrive, which would raise the counter
  // to 2.
  QCoreApplication::processEvents();
  EXPECT_EQ(available, 1) << "only the latest search reports";
  EXPECT_FALSE(s->IsSearching());
  ASSERT_EQ(s->GetResultCount(), 1000);
  // Uid 1 belongs to the second condition; the first search would have begun with uid 2.
  EXPECT_EQ(s->GetResultObject(0)->Uid, 1);
}

}  // namespace
