// The viewer model and its renderer; the drawn picture is read back by ImageMagick.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "gis/kit/GISKit.h"
#include "support/TestSupport.h"
#include "tests/gis/GISFixtures.h"

namespace {

// "#RRGGBB" of one pixel of a PNG file, as ImageMagick reads it.
QString PixelOf(const QString& png, const QPointF& at) {
  // floor picks the pixel that contains the point: x = 92.86 lies in column 92.
  const QString crop = QStringLiteral("1x1+%1+%2").arg(qint32(std::floor(at.x()))).arg(qint32(std::floor(at.y())));
  // Without alpha and at 8 bits a channel, the colour is printed as six hex digits, which the cut
  // below relies on.
  const QString text =
      QString::fromUtf8(RunGISTool("convert", {png, "-crop", crop, "-alpha", "off", "-depth", "8", "txt:-"}));
  // The text output opens with a heading line that itself begins with "#", so the search starts
  // after the first line break. Empty output gives an empty string, which equals none of the
  // expected colours.
  const qsizetype hash = text.indexOf(u'#', text.indexOf(u'\n'));
  return hash < 0 ? QString() : text.mid(hash, 7).toUpper();
}

// Three squares of 10 units in a row along x, with gaps of 10, so the layer spans 0 to 50 by 0 to
// 10.
std::shared_ptr<TGISLayerVector> Squares() {
  auto layer = std::make_shared<TGISLayerVector>();
  layer->Name = layer->Caption = QStringLiteral("Squares");
  auto square = [](qint64 uid, double x, double y, double size) {
    TGISShape s;
    s.Uid = uid;
    s.ShapeType = TGISShapeType::Polygon;
    // The ring is closed by repeating its first point as the fifth.
    s.Parts = {{QPointF(x, y), QPointF(x + size, y), QPointF(x + size, y + size), QPointF(x, y + size), QPointF(x, y)}};
    // The extents are set by hand here and below because the shapes are built in memory; they have
    // to agree with the points.
    s.Extent = {x, y, x + size, y + size};
    return s;
  };
  layer->Shapes = {square(0, 0, 0, 10), square(1, 20, 0, 10), square(2, 40, 0, 10)};
  layer->Extent = {0, 0, 50, 10};
  layer->Look.BrushColor = QColor(0, 0, 255);
  layer->Look.PenWidth = 0;
  return layer;
}

}  // namespace

TEST(GISViewer, ScaleExtentGroupsLockAndSubscriptions) {
  TGISViewer viewer;
  // Without a view size and an extent there is no scale to tell, so the text is empty.
  EXPECT_EQ(viewer.ScaleAsText(), QString());
  viewer.SetViewSize(1000, 500, 96);
  viewer.SetVisibleExtent({100, 0, 0, 100});  // corners in any order
  EXPECT_EQ(viewer.VisibleExtent(), (TGIS_Extent{0, 0, 100, 100}));
  // 100 m over 500 pixels at 96 dpi: 0.2 m per pixel, 0.2 * 96 / 0.0254 = 755.9
  EXPECT_DOUBLE_EQ(viewer.UnitsPerPixel(), 0.2);
  EXPECT_EQ(viewer.ScaleAsText(), QStringLiteral("1:756"));
  viewer.SetScale(25000);
  EXPECT_EQ(viewer.ScaleAsText(), QStringLiteral("1:25000"));
  // A new scale zooms about the centre of the view: the middle stays at x = 50.
  EXPECT_DOUBLE_EQ((viewer.VisibleExtent().XMin + viewer.VisibleExtent().XMax) / 2, 50);

  auto a = Squares();
  auto b = Squares();
  b->Name = QStringLiteral("Other");
  // This extent reaches past the squares to the left and below, so the full extent takes two sides
  // from each layer.
  b->Extent = {-10, -20, 5, 5};
  viewer.Add(a);
  viewer.Add(b);
  EXPECT_THROW(viewer.Add(Squares()), EQuarloError);  // the name is taken
  EXPECT_EQ(viewer.Items().size(), 2);
  EXPECT_EQ(viewer.FullExtent(), (TGIS_Extent{-10, -20, 50, 10}));
  // A layer that is not active does not count towards the full extent.
  b->Active = false;
  EXPECT_EQ(viewer.FullExtent(), (TGIS_Extent{0, 0, 50, 10}));
  // Move takes the old place and the new one; "Other" goes from 1 to 0.
  viewer.Move(1, 0);
  EXPECT_EQ(viewer.Items()[0]->Name, QStringLiteral("Other"));
  // Layers are found by name whatever the case.
  EXPECT_EQ(viewer.Get(QStringLiteral("squares")), a);

  viewer.AddGroup(QStringLiteral("Base"));
  // A group name that differs only in case is the same group, and the first spelling stays.
  viewer.AddGroup(QStringLiteral("base"));
  EXPECT_EQ(viewer.Groups(), QStringList{QStringLiteral("Base")});
  a->Group = QStringLiteral("Base");
  EXPECT_EQ(viewer.GroupLayers(QStringLiteral("BASE")).size(), 1);
  // Deleting the group also clears the group name its layer carried.
  viewer.DeleteGroup(QStringLiteral("Base"));
  EXPECT_TRUE(a->Group.isEmpty());

  viewer.SetViewSize(50, 50);
  int finished = 0;
  const qint32 id = viewer.SubscribeDrawingFinished([&] { ++finished; });
  // Locks are counted: two of them need two Unlock calls before a rendering reports that it has
  // finished.
  viewer.Lock();
  viewer.Lock();
  TGISRenderer::Render(viewer);
  EXPECT_EQ(finished, 0);
  viewer.Unlock();
  viewer.Unlock();
  viewer.Unlock();  // never below zero
  EXPECT_EQ(viewer.LockCount(), 0);
  TGISRenderer::Render(viewer);
  EXPECT_EQ(finished, 1);
  // The id from subscribing ends the notices, so the rendering after it leaves the count at 1.
  viewer.UnsubscribeDrawingFinished(id);
  TGISRenderer::Render(viewer);
  EXPECT_EQ(finished, 1);
}

// A vector layer of another system comes into the viewer's whole or not at all: one point
// without a place in the viewer's system leaves every point, the extent and the system as
// they were; a sound layer stands where cs2cs puts it, keeps the system it was read in, and
// goes back into that one when the viewer takes it.
TEST(GISViewer, ALayerOfAnotherSystemComesInWholeOrNotAtAll) {
  QTemporaryDir dir;
  WriteGISFile(dir.filePath("in.txt"), "50 9\n51 10\n");  // latitude first, as cs2cs reads 4326
  // The expected places come from a separate tool and not from the code under test. Six decimals
  // in metres are far finer than the tolerance of 0.001 used below.
  const QList<QByteArray> lines =
      RunGISTool("cs2cs", {"-f", "%.6f", "EPSG:4326", "+to", "EPSG:25832", dir.filePath("in.txt")}).split('\n');
  ASSERT_GE(lines.size(), 2);
  QList<QPointF> expected;
  for (qsizetype i = 0; i < 2; ++i) {
    // simplified() turns the tabs and runs of blanks in a result line into single blanks, so
    // easting and northing are the first two parts.
    const QList<QByteArray> xy = lines[i].simplified().split(' ');
    ASSERT_GE(xy.size(), 2);
    expected.append(QPointF(xy[0].toDouble(), xy[1].toDouble()));
  }
  // Points are given with longitude as x and latitude as y, the other way round from the input
  // written for cs2cs.
  auto geographic = [](const QString& name, const QList<QPointF>& points) {
    auto layer = std::make_shared<TGISLayerVector>();
    layer->Name = name;
    layer->EPSG = 4326;
    for (const QPointF& p : points) {
      TGISShape s;
      s.ShapeType = TGISShapeType::Point;
      s.Parts = {{p}};
      s.Extent = {p.x(), p.y(), p.x(), p.y()};
      layer->Shapes.append(s);
    }
    // The extent goes up to latitude 95 for the sound layer too, whose points end at 51. The check
    // of YMax below therefore passes only if the extent is taken anew from the moved points.
    layer->Extent = {9, 50, 10, 95};
    return layer;
  };
  TGISViewer viewer;
  // The system is set before any layer is added, so Add is the step that has to convert.
  viewer.SetEPSG(25832);
  // Latitude 95 lies beyond the pole and has no place in the viewer's system. It comes last, after
  // two good points, so a conversion written point by point would have changed those already.
  auto broken = geographic(QStringLiteral("broken"), {{9, 50}, {10, 51}, {10, 95}});
  viewer.Add(broken);
  EXPECT_EQ(broken->EPSG, 4326);
  // A SourceEPSG of 0 means that the layer stands in the system it was read in; only a converted
  // layer remembers another one.
  EXPECT_EQ(broken->SourceEPSG, 0);
  EXPECT_EQ(broken->Shapes[0].Parts[0][0], QPointF(9, 50));
  EXPECT_EQ(broken->Shapes[1].Parts[0][0], QPointF(10, 51));
  EXPECT_EQ(broken->Extent, (TGIS_Extent{9, 50, 10, 95}));

  auto sound = geographic(QStringLiteral("sound"), {{9, 50}, {10, 51}});
  viewer.Add(sound);
  EXPECT_EQ(sound->EPSG, 25832);
  EXPECT_EQ(sound->StoredEPSG(), 4326);
  for (qsizetype i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // For the first point, 9 degrees east is the central meridian of this UTM zone, so its easting
    // is 500000.
    EXPECT_NEAR(sound->Shapes[i].Parts[0][0].x(), expected[i].x(), 0.001);
    EXPECT_NEAR(sound->Shapes[i].Parts[0][0].y(), expected[i].y(), 0.001);
    EXPECT_NEAR(sound->Shapes[i].Extent.XMin, expected[i].x(), 0.001);
  }
  EXPECT_NEAR(sound->Extent.XMin, expected[0].x(), 0.001);
  EXPECT_NEAR(sound->Extent.YMax, expected[1].y(), 0.001);

  viewer.SetEPSG(4326);
  EXPECT_EQ(sound->EPSG, 4326);
  EXPECT_EQ(sound->SourceEPSG, 0) << "back in its own";
  // The tolerance is in degrees now: 1e-9 is about a tenth of a millimetre on the ground.
  EXPECT_NEAR(sound->Shapes[1].Parts[0][0].x(), 10, 1e-9);
  EXPECT_NEAR(sound->Shapes[1].Parts[0][0].y(), 51, 1e-9);
}

// A negative size is a count of pixels. A positive one is in twips, 1440 to the inch, so 150 at 96
// dpi is 150 * 96 / 1440 = 10 pixels.
TEST(GISViewer, SizesArePixelsWhenNegativeAndTwipsWhenPositive) {
  EXPECT_DOUBLE_EQ(GISSizeToPixels(-7, 96), 7);
  EXPECT_DOUBLE_EQ(GISSizeToPixels(1440, 96), 96);
  EXPECT_DOUBLE_EQ(GISSizeToPixels(150, 96), 10);
  EXPECT_DOUBLE_EQ(GISSizeToPixels(0, 96), 0);
}

TEST(GISViewer, RendererDrawsLayersWherePixelsAreComputed) {
  TGISFixtureFiles files;
  files.Make();
  TGISViewer viewer;
  viewer.SetViewSize(400, 300);
  std::shared_ptr<TGISLayerVector> points = TGISLayerVector::Open(files.Shp, QStringLiteral("Points"));
  points->Look.BrushColor = QColor(255, 0, 0);
  points->Look.SelectionColor = QColor(0, 255, 0);
  // Eight pixels wide, the marker reaches four to each side of its point, so the probe six pixels
  // off in both directions below falls outside.
  points->Look.MarkerSize = -8;
  points->FindUid(1)->IsSelected = true;
  points->FindUid(2)->IsHidden = true;
  viewer.Add(points);
  // The viewer takes the system of the layer, so the map coordinates used below are those of the
  // file.
  viewer.SetEPSG(points->EPSG);
  // A square of 700 units in a view of 400 by 300 pixels: the height limits the scale, and the
  // view shows more than asked for to the left and right.
  viewer.SetVisibleExtent({3499900, 5499900, 3500600, 5500600});

  const QString png = SaveGISPicture(TGISRenderer::Render(viewer), QStringLiteral("gis_points"));
  ASSERT_FALSE(png.isEmpty());
  const QPointF p0 = viewer.MapToView(QPointF(3500100, 5500200));
  const QPointF p1 = viewer.MapToView(QPointF(3500400, 5500350));
  const QPointF p2 = viewer.MapToView(QPointF(3500250, 5500500));
  const QPointF p3 = viewer.MapToView(QPointF(3500000, 5500000));
  // The fitted extent: 700 m over 300 pixels, centred; y grows downwards.
  EXPECT_NEAR(p3.x(), 200 - 300 / 700.0 * 250, 1e-6);
  EXPECT_NEAR(p3.y(), 150 + 300 / 700.0 * 250, 1e-6);
  EXPECT_EQ(PixelOf(png, p0), QStringLiteral("#FF0000"));
  EXPECT_EQ(PixelOf(png, p1), QStringLiteral("#00FF00"));  // selected
  EXPECT_EQ(PixelOf(png, p2), QStringLiteral("#FFFFFF"));  // hidden
  EXPECT_EQ(PixelOf(png, p3), QStringLiteral("#FF0000"));
  EXPECT_EQ(PixelOf(png, p0 + QPointF(6, 6)), QStringLiteral("#FFFFFF"));  // outside the marker

  // A rotation of 90 degrees turns the map counter-clockwise about the centre of the view.
  viewer.SetRotation(90);
  const QString turned = SaveGISPicture(TGISRenderer::Render(viewer), QStringLiteral("gis_points_rotated"));
  ASSERT_FALSE(turned.isEmpty());
  const QPointF r3 = viewer.MapToView(QPointF(3500000, 5500000));
  // The offset from the centre (200, 150) turns from (-107.14, 107.14) to (107.14, 107.14): the
  // lower left point moves to the lower right, at (307.14, 257.14).
  EXPECT_NEAR(r3.x(), 200 + (p3.y() - 150), 1e-6);
  EXPECT_NEAR(r3.y(), 150 - (p3.x() - 200), 1e-6);
  EXPECT_EQ(PixelOf(turned, r3), QStringLiteral("#FF0000"));
  // The place where the point was drawn before is empty now, so the picture itself has turned and
  // not only the conversion of coordinates.
  EXPECT_EQ(PixelOf(turned, p3), QStringLiteral("#FFFFFF"));
  // The way back from view to map has to undo the rotation as well.
  EXPECT_NEAR(viewer.ViewToMap(r3).x(), 3500000, 1e-6);
}

// A point's marker is square, or round with "Marker.Style" Circle (the key date's points):
// the corner of the marker's box stays white then, read back by ImageMagick.
TEST(GISViewer, PointMarkersAreSquareOrRoundByTheirStyle) {
  const struct {
    const char* Style;
    const char* Corner;
  } cases[] = {{"", "#FF0000"}, {"Box", "#FF0000"}, {"Circle", "#FFFFFF"}, {"circle", "#FFFFFF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Style);
    auto points = std::make_shared<TGISLayerVector>();
    points->Name = points->Caption = QStringLiteral("points");
    TGISShape point;
    point.Uid = 1;
    point.ShapeType = TGISShapeType::Point;
    point.Parts = {{QPointF(50, 50)}};
    point.Extent = {50, 50, 50, 50};
    points->Shapes = {point};
    points->Extent = point.Extent;
    points->Look.BrushColor = QColor(255, 0, 0);
    // A box of 40 pixels reaches 20 from the centre. The probe at (17, 17) is inside the square,
    // but 24 pixels from the centre and so outside a circle of radius 20.
    points->Look.MarkerSize = -40;
    // For the empty case the parameter is not set at all, which tests the default, a square.
    if (*c.Style) points->Params.SetValue(QStringLiteral("Marker.Style"), QLatin1String(c.Style));
    TGISViewer viewer;
    viewer.SetViewSize(100, 100);
    viewer.Add(points);
    viewer.SetVisibleExtent({0, 0, 100, 100});
    const QString png = SaveGISPicture(TGISRenderer::Render(viewer),
                                       QStringLiteral("gis_marker_") + (*c.Style ? QLatin1String(c.Style) : QLatin1String("plain")));
    ASSERT_FALSE(png.isEmpty());
    const QPointF centre = viewer.MapToView(QPointF(50, 50));
    EXPECT_EQ(PixelOf(png, centre), QStringLiteral("#FF0000"));
    EXPECT_EQ(PixelOf(png, centre + QPointF(-17, -17)), QLatin1String(c.Corner));
    EXPECT_EQ(PixelOf(png, centre + QPointF(17, 17)), QLatin1String(c.Corner));
  }
}

TEST(GISViewer, RendererFillsPolygonsLeavesHolesAndDrawsGrids) {
  TGISFixtureFiles files;
  files.Make();
  {
    TGISViewer viewer;
    viewer.SetViewSize(300, 200);
    std::shared_ptr<TGISLayerVector> areas = TGISLayerVector::Open(files.GeoJSON, QStringLiteral("Areas"));
    areas->Look.BrushColor = QColor(0, 0, 255);
    areas->Look.PenWidth = 0;
    viewer.Add(areas);
    // The view is fitted to the layer, so the probes are given in map units and converted by
    // MapToView rather than as fixed pixels.
    viewer.FullExtentView();
    const QString png = SaveGISPicture(TGISRenderer::Render(viewer), QStringLiteral("gis_areas"));
    ASSERT_FALSE(png.isEmpty());
    EXPECT_EQ(PixelOf(png, viewer.MapToView(QPointF(7, 7))), QStringLiteral("#0000FF"));
    EXPECT_EQ(PixelOf(png, viewer.MapToView(QPointF(3, 3))), QStringLiteral("#FFFFFF"));  // the hole
    EXPECT_EQ(PixelOf(png, viewer.MapToView(QPointF(22, 10))), QStringLiteral("#0000FF"));
    EXPECT_EQ(PixelOf(png, viewer.MapToView(QPointF(27, 10))), QStringLiteral("#FFFFFF"));
  }
  {
    TGISViewer viewer;
    viewer.SetViewSize(400, 300);
    std::shared_ptr<TGISLayerPixel> grid = TGISLayerPixel::Open(files.Tif, QStringLiteral("Grid"));
    viewer.Add(grid);
    std::shared_ptr<TGISLayerVector> squares = Squares();  // drawn above the grid
    squares->Shapes = {squares->Shapes[0]};
    // Moving the points does not move the layer's extent, so it is set to match just below: 0 to
    // 10 becomes 500030 to 500040 in x.
    for (QPointF& p : squares->Shapes[0].Parts[0]) p += QPointF(500030, 5700000);
    squares->Extent = {500030, 5700000, 500040, 5700010};
    viewer.Add(squares);
    // The view is set to the grid after both layers are in, so the probes do not depend on what
    // Add does to it.
    viewer.SetVisibleExtent(grid->Extent);
    const QString png = SaveGISPicture(TGISRenderer::Render(viewer), QStringLiteral("gis_grid"));
    ASSERT_FALSE(png.isEmpty());
    // Grey from the minimum (1, black) to the maximum (12.5, white).
    auto grey = [](double v) {
      // The value 4 gives 3 / 11.5 * 255 = 66.5, rounded to 67, which is #434343; 11 gives 222 and
      // so #DEDEDE.
      const int g = int(std::lround((v - 1) / 11.5 * 255));
      // One arg() fills all three %1, and padding to two digits keeps a small grey such as 0 from
      // becoming a colour that is too short.
      return QStringLiteral("#%1%1%1").arg(g, 2, 16, QLatin1Char('0')).toUpper();
    };
    EXPECT_EQ(PixelOf(png, viewer.MapToView(QPointF(500005, 5700025))), grey(1));
    EXPECT_EQ(PixelOf(png, viewer.MapToView(QPointF(500035, 5700025))), grey(4));
    EXPECT_EQ(PixelOf(png, viewer.MapToView(QPointF(500025, 5700005))), grey(11));
    EXPECT_EQ(PixelOf(png, viewer.MapToView(QPointF(500015, 5700015))), QStringLiteral("#FFFFFF"));  // no-data
    // The moved square covers this place and was added after the grid, so its blue hides the grey.
    EXPECT_EQ(PixelOf(png, viewer.MapToView(QPointF(500035, 5700005))), QStringLiteral("#0000FF"));  // on top
  }
}
