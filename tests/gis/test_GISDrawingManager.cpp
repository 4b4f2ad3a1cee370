// The geometry being digitised: vertices, segments, polygons and help nodes in the working
// layers, hits, moves, inserts and deletes, the geometry as WKT, EWKT and GeoJSON (read back by
// the format library's ogrinfo and by python's json), texts read in, the zoom to the vertices,
// the snapping to a vector layer and the mode a text asks for.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "gis/editor/EGIS_DrawingManager.h"
#include "gis/editor/EGIS_GeometryEditorModel.h"
#include "gis/kit/GISGeoJSON.h"
#include "tests/gis/GISEditorFixture.h"
#include "tests/gis/GISFixtures.h"

namespace {

class GISDrawingManager : public ::testing::Test {
 protected:
  TGISEditorViewer V;
  TDrawingManager DM{&V.Viewer};

  void Add(std::initializer_list<QPointF> points) {
    for (const QPointF& p : points) DM.AddPoint(p);
    DM.AddMiddlePoints();
  }
  QList<QPointF> Points(const QString& layer) {
    QList<QPointF> out;
    for (const TGISShape& s : V.Layer(layer).Shapes) out.append(s.Parts.value(0).value(0));
    return out;
  }
};

TEST_F(GISDrawingManager, PointModeKeepsTheFirstVertexOnly) {
  DM.SetShapeModeWorker(TGISShapeType::Point);
  DM.AddPoint(QPointF(10, 20));
  DM.AddPoint(QPointF(30, 40));
  DM.AddPoint(50, 50);
  ASSERT_EQ(DM.MarkerPointsList().size(), 1);
  EXPECT_EQ(GKVertices(DM.MarkerPointsList()).first(), QPointF(10, 20));
  EXPECT_EQ(V.Layer(GKLayerKnotPoints).Shapes.size(), 1);
  // The list entry is a copy of the layer's shape: the same Uid.
  EXPECT_EQ(DM.MarkerPointsList().first().Uid, V.Layer(GKLayerKnotPoints).Shapes.first().Uid);
  EXPECT_EQ(DM.WKT(), QStringLiteral("POINT(10 20)"));
  // A point has no help nodes.
  DM.AddMiddlePoints();
  EXPECT_TRUE(V.Layer(GKLayerMiddlePoints).Shapes.isEmpty());
}

TEST_F(GISDrawingManager, LineOfThreeVerticesHoldsTwoArcsAndTwoHelpNodes) {
  Add({{0, 0}, {100, 0}, {100, 200}});
  const QList<TGISShape>& arcs = V.Layer(GKLayerLine).Shapes;
  ASSERT_EQ(arcs.size(), 2);
  for (const TGISShape& arc : arcs) EXPECT_EQ(arc.ShapeType, TGISShapeType::Arc);
  EXPECT_EQ(arcs[1].Parts.first(), (QVector<QPointF>{{100, 0}, {100, 200}}));
  EXPECT_EQ(Points(GKLayerMiddlePoints), (QList<QPointF>{{50, 0}, {100, 100}}));
  EXPECT_EQ(DM.WKT(), QStringLiteral("LINESTRING(0 0, 100 0, 100 200)"));
  // The screen form of AddPoint adds a vertex without a segment.
  DM.AddPoint(500, 500);
  EXPECT_EQ(DM.MarkerPointsList().size(), 4);
  EXPECT_EQ(arcs.size(), 2);
}

TEST_F(GISDrawingManager, PolygonOfThreeClosesItsHelpNodes) {
  DM.SetShapeModeWorker(TGISShapeType::Polygon);
  Add({{0, 0}, {200, 0}, {200, 100}});
  const QList<TGISShape>& line = V.Layer(GKLayerLine).Shapes;
  ASSERT_EQ(line.size(), 1);
  EXPECT_EQ(line.first().ShapeType, TGISShapeType::Polygon);
  EXPECT_EQ(line.first().Tag, GKPolygonTag);
  EXPECT_EQ(Points(GKLayerMiddlePoints), (QList<QPointF>{{100, 0}, {200, 50}, {100, 50}}));
  EXPECT_EQ(DM.WKT(), QStringLiteral("POLYGON((0 0, 200 0, 200 100, 0 0))"));
}

TEST_F(GISDrawingManager, InsertingAtHelpNodes) {
  DM.SetShapeModeWorker(TGISShapeType::Polygon);
  Add({{0, 0}, {200, 0}, {200, 100}});
  // The closing help node (100, 50) dragged to (50, 80): the new vertex follows the last one.
  ASSERT_TRUE(DM.HitThePoint(100, 950));
  EXPECT_TRUE(DM.HitMidPoint());
  EXPECT_FALSE(DM.HitKnotPoint());
  DM.DoRedraw(QPointF(50, 80), wrInsertPoint);
  EXPECT_EQ(GKVertices(DM.MarkerPointsList()), (QList<QPointF>{{0, 0}, {200, 0}, {200, 100}, {50, 80}}));
  EXPECT_EQ(V.Layer(GKLayerMiddlePoints).Shapes.size(), 4);
  EXPECT_EQ(V.Layer(GKLayerLine).Shapes.size(), 1);

  // A point as far from two segments: the later segment takes the vertex.
  TMarkerPointsList list;
  for (const QPointF& p : {QPointF(0, 0), QPointF(100, 0), QPointF(200, 0)})
    list.append(GKNewShape(TGISShapeType::Point, {{p}}));
  TPointBehavior(&list).InsertPoint(QPointF(100, 10), QPointF(7, 7), false);
  EXPECT_EQ(GKVertices(list), (QList<QPointF>{{0, 0}, {100, 0}, {7, 7}, {200, 0}}));
  // Without a segment nothing is inserted.
  TMarkerPointsList one{GKNewShape(TGISShapeType::Point, {{QPointF(1, 1)}})};
  TPointBehavior(&one).InsertPoint(QPointF(1, 1), QPointF(2, 2), true);
  EXPECT_EQ(one.size(), 1);
}

TEST_F(GISDrawingManager, MovingAndDeletingAVertex) {
  Add({{0, 0}, {100, 0}, {100, 200}});
  ASSERT_TRUE(DM.HitThePoint(103, 998));  // 3 pixels beside (100, 0)
  EXPECT_TRUE(DM.HitKnotPoint());
  DM.DoRedraw(QPointF(300, 0), wrNewCoord);
  EXPECT_EQ(GKVertices(DM.MarkerPointsList()), (QList<QPointF>{{0, 0}, {300, 0}, {100, 200}}));
  EXPECT_EQ(Points(GKLayerMiddlePoints), (QList<QPointF>{{150, 0}, {200, 100}}));
  // Further than 5 pixels: no hit.
  EXPECT_FALSE(DM.HitThePoint(307, 1000));
  ASSERT_TRUE(DM.HitThePoint(300, 1000));
  DM.DeleteHitPointAndRedraw();
  EXPECT_FALSE(DM.HitKnotPoint());
  EXPECT_EQ(DM.HitShape(), nullptr);
  EXPECT_EQ(GKVertices(DM.MarkerPointsList()), (QList<QPointF>{{0, 0}, {100, 200}}));
  EXPECT_EQ(V.Layer(GKLayerLine).Shapes.size(), 1);
  EXPECT_EQ(V.Layer(GKLayerMiddlePoints).Shapes.size(), 1);
  // A Uid that is not in the list changes nothing.
  TMarkerPointsList list = DM.MarkerPointsList();
  TPointBehavior(&list).ChangePointTo(QPointF(9, 9), -5);
  const TGISShape stranger = GKNewShape(TGISShapeType::Point, {{QPointF()}});
  TPointBehavior(&list).DeleteHitPoint(&stranger);
  TPointBehavior(&list).DeleteHitPoint(nullptr);
  EXPECT_EQ(GKVertices(list), GKVertices(DM.MarkerPointsList()));
}

TEST_F(GISDrawingManager, TextsReadIntoEachMode) {
  struct TCase {
    TGISShapeType Mode;
    QString Text;
    QList<QPointF> Vertices;
  };
  const QList<TCase> cases{
      {TGISShapeType::Polygon, "POLYGON((0 0,10 0,10 10,0 0))", {{0, 0}, {10, 0}, {10, 10}}},
      {TGISShapeType::Polygon, "LINESTRING(0 0,10 0,10 10)", {}},
      {TGISShapeType::Arc, "LINESTRING (0 0, 10 0, 10 10)", {{0, 0}, {10, 0}, {10, 10}}},
      {TGISShapeType::Arc, "SRID=25832;LINESTRING(1 2,3 4)", {{1, 2}, {3, 4}}},
      {TGISShapeType::Arc, R"({"type": "LineString", "coordinates": [[5, 6], [7, 8]]})", {{5, 6}, {7, 8}}},
      {TGISShapeType::MultiPoint, "MULTIPOINT((1 1),(2 2),(3 3))", {{1, 1}, {2, 2}, {3, 3}}},
      {TGISShapeType::Point, "POINT(4 5)", {{4, 5}}},
      {TGISShapeType::Point, "MULTIPOINT((1 1),(2 2))", {}},
      {TGISShapeType::Arc, "LINESTRING(0 0,", {}},
      {TGISShapeType::Arc, R"({"type": "LineString", "coordinates": [[5, 6], [7, 1e999]]})", {}},
      {TGISShapeType::Arc, "", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    DM.SetShapeModeWorker(c.Mode);
    DM.SetWKT(c.Text);
    EXPECT_EQ(GKVertices(DM.MarkerPointsList()), c.Vertices);
    EXPECT_TRUE(V.Layer(GKLayerAuxiliary).Shapes.isEmpty());
    if (c.Vertices.isEmpty() && c.Mode != TGISShapeType::Point) {
      EXPECT_EQ(DM.WKT(), QString());
    }
  }
  // A polygon read in has its help nodes around the ring.
  DM.SetShapeModeWorker(TGISShapeType::Polygon);
  DM.SetWKT("POLYGON((0 0,10 0,10 10,0 0))");
  EXPECT_EQ(Points(GKLayerMiddlePoints), (QList<QPointF>{{5, 0}, {10, 5}, {5, 5}}));
}

TEST_F(GISDrawingManager, TheGeometryAsEWKTAndGeoJSON) {
  DM.SetShapeModeWorker(TGISShapeType::Polygon);
  Add({{500000, 5700000}, {500100, 5700000}, {500100, 5700050}});
  DM.SetGeometryFormat(gfEWKT);
  EXPECT_EQ(DM.WKT(), QStringLiteral("SRID=25832;POLYGON((500000 5700000, 500100 5700000, 500100 5700050, "
                                     "500000 5700000))"));

  // The WKT read by the format library's own tool.
  QTemporaryDir dir;
  DM.SetGeometryFormat(gfWKT);
  WriteGISFile(dir.filePath("g.csv"), "id,WKT\n1,\"" + DM.WKT().toUtf8() + "\"\n");
  const QString info = QString::fromUtf8(RunGISTool("ogrinfo", {"-al", "-q", dir.filePath("g.csv")}));
  EXPECT_TRUE(info.contains("POLYGON ((500000 5700000,500100 5700000,500100 5700050,500000 5700000))"))
      << info.toStdString();

  // The GeoJSON read by python's json.
  DM.SetGeometryFormat(gfJSON);
  WriteGISFile(dir.filePath("g.json"), DM.WKT().toUtf8());
  const QByteArray py = RunGISTool("python3", {"-c", "import json,sys; g=json.load(open(sys.argv[1])); "
                                                     "print(g['type'], json.dumps(g['coordinates']))",
                                               dir.filePath("g.json")});
  EXPECT_EQ(py.trimmed(), QByteArray("Polygon [[[500000.0, 5700000.0], [500100.0, 5700000.0], [500100.0, 5700050.0], "
                                     "[500000.0, 5700000.0]]]"));
  // And the GeoJSON reads back into the same vertices.
  const QString json = DM.WKT();
  DM.SetWKT(json);
  EXPECT_EQ(GKVertices(DM.MarkerPointsList()),
            (QList<QPointF>{{500000, 5700000}, {500100, 5700000}, {500100, 5700050}}));

  // Multipoints are built in the auxiliary layer and leave it empty.
  DM.SetShapeModeWorker(TGISShapeType::MultiPoint);
  DM.SetGeometryFormat(gfWKT);
  DM.SetWKT("MULTIPOINT((1 2),(3 4))");
  EXPECT_EQ(DM.WKT(), QStringLiteral("MULTIPOINT((1 2), (3 4))"));
  EXPECT_TRUE(V.Layer(GKLayerAuxiliary).Shapes.isEmpty());
}

TEST_F(GISDrawingManager, ASingleVertexIsZoomedToWithAMargin) {
  V.Viewer.SetVisibleExtent({0, 0, 100, 100});
  DM.SetShapeModeWorker(TGISShapeType::Point);
  DM.SetWKT("POINT(20000 30000)");
  // The vertex extent 15000..25000 x 25000..35000 joined with 0..100, then zoom times 0.95.
  const TGIS_Extent e = V.Viewer.VisibleExtent();
  EXPECT_NEAR((e.XMin + e.XMax) / 2, 12500, 1e-6);
  EXPECT_NEAR(e.XMax - e.XMin, 25000 / 0.95, 1e-6);
  EXPECT_NEAR(e.YMax - e.YMin, 35000 / 0.95, 1e-6);
  // Inside the view already: nothing changes.
  V.Viewer.SetVisibleExtent({0, 0, 100000, 100000});
  DM.SetWKT("POINT(20000 30000)");
  EXPECT_EQ(V.Viewer.VisibleExtent(), (TGIS_Extent{0, 0, 100000, 100000}));
  // A viewer without an extent shows the vertex extent alone.
  V.Viewer.SetVisibleExtent({0, 0, 0, 0});
  DM.SetWKT("POINT(20000 30000)");
  EXPECT_NEAR(V.Viewer.VisibleExtent().XMin, 20000 - 5000 / 0.95, 1e-6);
}

TEST(GISDrawingManagerLayers, MissingWorkingLayersMakeNoOps) {
  TGISEditorViewer v(false);
  TDrawingManager dm(&v.Viewer);
  dm.AddPoint(QPointF(1, 1));
  dm.AddMiddlePoints();
  dm.SetWKT("LINESTRING(0 0,1 1)");
  EXPECT_TRUE(dm.MarkerPointsList().isEmpty());
  EXPECT_EQ(dm.WKT(), QString());
  EXPECT_FALSE(dm.HitThePoint(1, 999));
  dm.DeleteHitPointAndRedraw();
  TDrawingManager none(nullptr);
  none.AddPoint(3, 3);
  EXPECT_FALSE(none.HitThePoint(3, 3));
}

// The work layers made for a background of another system (a web map in 3857) in a viewer of
// 25832 take the points read off the view as they are: they stand in the viewer's system with
// the visible extent.
TEST(GISDrawingManagerLayers, WorkLayersStandInTheViewersSystem) {
  TGISEditorViewer v(false);
  v.Viewer.SetVisibleExtent({500000, 5700000, 501000, 5701000});
  GKCreateWorkLayers(&v.Viewer, 3857);
  for (const QString& name : {GKLayerAuxiliary, GKLayerKnotPoints, GKLayerMiddlePoints, GKLayerLine}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(v.Layer(name).EPSG, 25832);
    EXPECT_EQ(v.Layer(name).Extent, (TGIS_Extent{500000, 5700000, 501000, 5701000}));
  }
  TDrawingManager dm(&v.Viewer);
  dm.SetShapeModeWorker(TGISShapeType::Point);
  dm.SetGeometryFormat(gfEWKT);
  dm.SetWKT("POINT(500500 5700500)");
  EXPECT_EQ(dm.WKT(), QStringLiteral("SRID=25832;POINT(500500 5700500)"));
}

TEST(GISGeometryEditorModel, ModeFromText) {
  const TSupportedGeometries all = GKAllGeometries;
  const TSupportedGeometries lines = GeometryBit(gmLine) | GeometryBit(gmPolygon);
  struct TCase {
    QString Text;
    TSupportedGeometries Supported;
    TGeometryMode Mode;
  };
  const QList<TCase> cases{
      {"POLYGON((0 0,1 0,1 1,0 0))", lines, gmPolygon}, {"polygon((0 0))", 0, gmPolygon},
      {"LINESTRING(0 0,1 1)", 0, gmLine},               {"MULTIPOINT((1 1))", lines, gmMultipoint},
      {"POINT(1 1)", lines, gmPoint},                    {"POINT (1 1)", lines, gmLine},
      {"SRID=25832;POLYGON((0 0))", lines, gmLine},      {"SRID=25832;POLYGON((0 0))", 0, gmPoint},
      {"no parenthesis", GeometryBit(gmPolygon), gmPolygon},        {"MULTILINESTRING((0 0,1 1))", all, gmPoint},
  };
  for (const TCase& c : cases) EXPECT_EQ(GetGeometryMode(c.Text, c.Supported), c.Mode) << c.Text.toStdString();
}

TEST(GISGeometryEditorModel, SnappingToTheNearestOutline) {
  TGISEditorViewer v(false);
  auto lines = std::make_shared<TGISLayerVector>();
  lines->Name = "roads";
  lines->Shapes.append(GKNewShape(TGISShapeType::Arc, {{QPointF(0, 500), QPointF(1000, 500)}}));
  lines->Shapes.append(GKNewShape(TGISShapeType::Arc, {{QPointF(700, 0), QPointF(700, 1000)}}));
  TSnapping snap;
  EXPECT_EQ(TSnapping::Tolerance(&v.Viewer), 15);  // 225 twips at 96 dpi, one unit a pixel
  EXPECT_EQ(snap.GetPoint(&v.Viewer, 300, 510), QPointF(300, 490));
  snap.SnappingOnOff(true, lines);
  EXPECT_TRUE(snap.CanSnapped());
  EXPECT_EQ(snap.GetPoint(&v.Viewer, 300, 510), QPointF(300, 500));  // 10 pixels off: on the line
  EXPECT_EQ(snap.GetPoint(&v.Viewer, 300, 520), QPointF(300, 480));  // 20 pixels off: where it was
  EXPECT_EQ(snap.GetPoint(&v.Viewer, 695, 492), QPointF(700, 508));  // the nearer of two lines
  EXPECT_EQ(snap.GetPoint(nullptr, 1, 1), QPointF());
  snap.SnappingOnOff(false, lines);
  EXPECT_FALSE(snap.CanSnapped());
  EXPECT_EQ(snap.AccessedLayer, nullptr);
}

// A shape's centroid snapped to the nearest visible shape's vertex: the shape moves with it.
TEST(GISGeometryEditorModel, AShapeMovesOntoTheSnapPointNearItsCentroid) {
  TGISEditorViewer v(false);  // 15 map units of tolerance
  auto layer = std::make_shared<TGISLayerVector>();
  layer->Shapes.append(GKNewShape(TGISShapeType::Arc, {{QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)}}));
  layer->Shapes.append(GKNewShape(TGISShapeType::Point, {{QPointF(40, 60)}}));
  layer->Shapes.last().IsHidden = true;
  // A square of side 4 whose centroid C is (ACenter); its lower left corner tells where it went.
  auto square = [](QPointF ACenter) {
    return GKNewShape(TGISShapeType::Polygon, {{ACenter + QPointF(-2, -2), ACenter + QPointF(2, -2),
                                                ACenter + QPointF(2, 2), ACenter + QPointF(-2, 2), ACenter + QPointF(-2, -2)}});
  };
  const struct {
    QPointF Center;
    double Precision;
    bool Snapping, WithViewer;
    QPointF Corner;
  } cases[] = {
      {{96, 8}, 5, true, true, {98, -2}},      // the vertex (100, 0), 8.9 units away
      {{96, 8}, 3, true, true, {94, 6}},       // the line lies 4 units off: no shape that near
      {{50, 3}, 5, true, true, {48, 1}},       // on the line, but no vertex within 15 units
      {{50, 3}, 5, true, false, {48, 1}},      // nor within 10 without a viewer
      {{7, 3}, 5, true, false, {-2, -2}},      // (0, 0) 7.6 units away, within 10
      {{40, 58}, 5, true, true, {38, 56}},     // the hidden point is passed over
      {{96, 8}, 5, false, true, {94, 6}},      // no layer: stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Center.x() << "," << c.Center.y() << " prec " << c.Precision);
    TSnapping snap;
    snap.SnappingOnOff(c.Snapping, layer);
    TGISShape shape = square(c.Center);
    snap.TryToSnapPoint(c.WithViewer ? &v.Viewer : nullptr, shape, c.Precision);
    EXPECT_EQ(shape.Parts[0][0], c.Corner);
    EXPECT_EQ(shape.Extent.XMin, c.Corner.x());
    EXPECT_EQ(shape.Extent.YMax, c.Corner.y() + 4);
  }
}

// The snap through the layer's cell index finds what a scan of every shape finds: a layer of
// lines, polygons (their inside counts as distance 0), points, a multi-point and hidden
// shapes, asked at random positions and tolerances, and again after the layer changed.
TEST(GISGeometryEditorModel, TheIndexedSnapFindsWhatAScanFinds) {
  auto scan = [](const TGISLayerVector& layer, const QPointF& p, double t) {
    const qsizetype found = GKLocateShape(layer, p, t);
    if (found < 0) return p;
    QPointF result = p;
    double best = std::numeric_limits<double>::max();
    for (const QVector<QPointF>& part : layer.Shapes[found].Parts)
      for (qsizetype j = 0; j + 1 < part.size(); ++j) {
        QPointF q;
        const double d = GKDistanceToSegment(p, part[j], part[j + 1], &q);
        if (d < best) {
          best = d;
          if (d < t) result = q;
        }
      }
    return result;
  };
  QRandomGenerator random(152);
  auto coordinate = [&] { return random.bounded(1000.0); };
  auto layer = std::make_shared<TGISLayerVector>();
  for (int i = 0; i < 60; ++i) {
    QVector<QPointF> line;
    QPointF at(coordinate(), coordinate());
    for (int k = 0; k < 12; ++k) {
      line.append(at);
      at += QPointF(random.bounded(80.0) - 40, random.bounded(80.0) - 40);
    }
    layer->Shapes.append(GKNewShape(TGISShapeType::Arc, {line}));
  }
  for (int i = 0; i < 8; ++i) {
    const double x = coordinate(), y = coordinate(), w = 20 + random.bounded(150.0);
    layer->Shapes.append(GKNewShape(TGISShapeType::Polygon, {{{x, y}, {x + w, y}, {x + w, y + w}, {x, y + w}}}));
  }
  for (int i = 0; i < 20; ++i) layer->Shapes.append(GKNewShape(TGISShapeType::Point, {{QPointF(coordinate(), coordinate())}}));
  layer->Shapes.append(GKNewShape(TGISShapeType::MultiPoint, {{QPointF(100, 100), QPointF(140, 100), QPointF(140, 160)}}));
  layer->Shapes.append(GKNewShape(TGISShapeType::Arc, {{QPointF(500, 0), QPointF(500, 1000)}}));  // a tie with the copy
  layer->Shapes.append(GKNewShape(TGISShapeType::Arc, {{QPointF(500, 0), QPointF(500, 1000)}}));
  for (int i = 0; i < layer->Shapes.size(); i += 7) layer->Shapes[i].IsHidden = true;

  TGISEditorViewer v(false);
  TSnapping snap;
  snap.SnappingOnOff(true, layer);
  int moved = 0;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 3000; ++i) {
      // 96 dpi and a zoom between 1/4 and 8 map units a pixel: tolerances of 3.75 to 120.
      const double upp = 0.25 + random.bounded(7.75);
      v.Viewer.SetVisibleExtent({0, 0, 1000 * upp, 1000 * upp});
      const qint32 x = qint32(random.bounded(1100.0 / upp)) - 50, y = qint32(random.bounded(1100.0 / upp)) - 50;
      const QPointF expected = scan(*layer, v.Viewer.ViewToMap(QPointF(x, y)), TSnapping::Tolerance(&v.Viewer));
      const QPointF got = snap.GetPoint(&v.Viewer, x, y);
      ASSERT_EQ(got, expected) << "round " << round << " view " << x << "," << y << " per pixel " << upp;
      moved += got != v.Viewer.ViewToMap(QPointF(x, y));
    }
    // A changed layer is indexed again.
    layer->Shapes.append(GKNewShape(TGISShapeType::Arc, {{QPointF(0, 250), QPointF(1000, 260)}}));
    layer->Shapes[3].IsHidden = !layer->Shapes[3].IsHidden;
  }
  EXPECT_GT(moved, 100) << "many positions lie near something";
}

}  // namespace
