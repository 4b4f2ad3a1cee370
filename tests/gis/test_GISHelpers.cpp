// The GIS helpers: colour texts, web-tile and WMS texts, overlap removal and the marker pins.
#include <gtest/gtest.h>

#include <QPainter>

#include "gis/GISClasses.h"
#include "gis/furniture/EGISHelper.h"
#include "gis/kit/GISGeo.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tests/gis/GISTestShapes.h"

namespace {

TGISShape Box(qint64 uid, double x0, double y0, double x1, double y1) { return TestBox(uid, x0, y0, x1, y1); }

double Area(const TGISShape& s) { return TestArea(s); }

TEST(GISHelpers, ColourTexts) {
  struct TCase {
    const char* Text;
    bool Ok;
    int A, R, G, B;
  };
  // Parts run red, green, blue and an optional alpha; a fifth is ignored. A part over 255 keeps
  // its low byte: 300 - 256 = 44. A single number has red in its low byte, so "255" is red and
  // "$FF0000" blue. "red" fails where "RED" succeeds, and a refused text gives 0 for all four
  // values, alpha included.
  const TCase cases[] = {
      {"RED", true, 255, 255, 0, 0},         {"10:20:30", true, 255, 10, 20, 30},
      {"10:20:30:128", true, 128, 10, 20, 30}, {"10:20:30:128:7", true, 128, 10, 20, 30},
      {"300:20:30", true, 255, 44, 20, 30},   {"255", true, 255, 255, 0, 0},
      {"$FF0000", true, 255, 0, 0, 255},      {"red", false, 0, 0, 0, 0},
      {"1:2:x", false, 0, 0, 0, 0},           {"", false, 0, 0, 0, 0},
      // Short or non-decimal forms are refused, never read past their parts.
      {"1:2", false, 0, 0, 0, 0},             {"0x10:2:3", false, 0, 0, 0, 0},
      {":", false, 0, 0, 0, 0},               {"SkyBlue", true, 255, 0xA6, 0xCA, 0xF0},
      {"$", false, 0, 0, 0, 0},               {"$GG", false, 0, 0, 0, 0}};
  TImageFromColorValues parser;
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Text);
    const TColorValuesResult r = parser.GetColorFrom(QString::fromUtf8(t.Text));
    EXPECT_EQ(r.Successful, t.Ok);
    EXPECT_EQ(r.Alpha, t.A);
    EXPECT_EQ(r.Red, t.R);
    EXPECT_EQ(r.Green, t.G);
    EXPECT_EQ(r.Blue, t.B);
  }
  const TColorValuesResult named = parser.GetColorFromName("clNavy");
  EXPECT_TRUE(named.Successful);
  EXPECT_EQ(named.Blue, 0x80);
  EXPECT_FALSE(parser.GetColorFromHex("navy").Successful);
}

TEST(GISHelpers, WebTileAndWMSTexts) {
  // The whole text is compared, so the order of the keys and the CRLF after each line, the last
  // one included, are part of the rule.
  EXPECT_EQ(TGisHelper::GetTMSParamsString("OSM", "https://t/{z}/{x}/{y}.png"),
            "[TatukGIS Layer]\r\nStorage=WEBTILES\r\nType=TMS\r\nName=OSM\r\nCaption=OSM\r\n"
            "Url1=https://t/{z}/{x}/{y}.png\r\nFormat=png\r\n");
  EXPECT_EQ(TGisHelper::GetWmsLayerPath("https://w/wms", "L", "F", "C"),
            "https://w/wms?SERVICE=WMS&VERSION=1.1.0&STYLES=default&FORMAT=F&SRS=EPSG:C&LAYERS=L");
  // Layer names and formats go into the address unchanged: the blank, the "&" and the "/" are not
  // percent-encoded.
  EXPECT_EQ(TGisHelper::GetWmsLayerPath("u", "a b&c", "image/png", "25832"),
            "u?SERVICE=WMS&VERSION=1.1.0&STYLES=default&FORMAT=image/png&SRS=EPSG:25832&LAYERS=a b&c");
  // Without a viewer the helpers answer with the origin or null.
  EXPECT_EQ(TGisHelper::GetScreenToMapGisPoint(nullptr, 3, 4), QPointF(0, 0));
  EXPECT_EQ(TGisHelper::getLayerByName(nullptr, "x"), nullptr);
}

TEST(GISHelpers, OverlapsAreCutOutAndEqualPolygonsEnd) {
  TGISLayerVector layer;
  // Box 3 lies in box 2 and box 2 in box 1, with box 4 apart. Uncut, the areas add up to 10000 +
  // 1600 + 100 + 10000 = 21700; with the overlaps cut out, 20000 remain.
  layer.Shapes = {Box(1, 0, 0, 100, 100), Box(2, 10, 10, 50, 50), Box(3, 20, 20, 30, 30), Box(4, 200, 0, 300, 100)};
  ASSERT_TRUE(TGisHelper::RemoveOverlappings(layer));
  double total = 0;
  for (const TGISShape& s : layer.Shapes) total += Area(s);
  EXPECT_DOUBLE_EQ(total, 100 * 100 + 100 * 100) << "the nested areas no longer count twice";
  for (const TGISShape& a : layer.Shapes)
    for (const TGISShape& b : layer.Shapes)
      if (a.Uid != b.Uid) { EXPECT_FALSE(GISContains(a, b)) << a.Uid << " contains " << b.Uid; }
  // Two equal polygons contain each other with an empty difference: the work still ends.
  TGISLayerVector twins;
  twins.Shapes = {Box(1, 0, 0, 10, 10), Box(2, 0, 0, 10, 10)};
  TGisHelper::RemoveOverlappings(twins);
  // An empty difference removes neither of the twins.
  EXPECT_EQ(twins.Shapes.size(), 2);
}

// View and extent both measure 400 x 300, so one map unit is one pixel; only the y axis is turned
// round.
class GISMarkers : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    Map = TGClass_EGIS_Map::CreateRoot();
    Viewer.SetViewSize(400, 300);
    Viewer.SetVisibleExtent({0, 0, 400, 300});
    Map->SetGISView(&Viewer);
  }
  TGISViewer Viewer;
  TQuarloPtr<TGClass_EGIS_Map> Map;
};

TEST_F(GISMarkers, NinePinsAndTheirHitRectangles) {
  auto markers = TEGISMarkerManager::CreateFromMap(Map.get());
  ASSERT_EQ(markers->Images().size(), 9);
  EXPECT_EQ(markers->Images()[0].size(), QSize(32, 32));
  // The slots are handed out from 0 upwards. With all nine in use the next request gets -1 and
  // changes nothing.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(markers->AddNextFree(QPointF(10.0 * i + 50, 100)), i);
  EXPECT_EQ(markers->AddNextFree(QPointF(1, 1)), -1);
  EXPECT_FALSE(markers->HasFreeMarker());
  markers->DeleteMarker(3);
  EXPECT_FALSE(markers->IsActive(3));
  EXPECT_EQ(markers->GetMarkerPos(3), QPointF(80, 100)) << "an inactive slot keeps its position";
  // The freed slot is used again and takes the new position in place of the kept (80, 100).
  EXPECT_EQ(markers->AddNextFree(QPointF(300, 200)), 3);
  // An index past the last slot or below 0 gives the origin.
  EXPECT_EQ(markers->GetMarkerPos(9), QPointF(0, 0));
  EXPECT_EQ(markers->GetMarkerPos(-1), QPointF(0, 0));

  const QPointF pin = Viewer.MapToView(markers->GetMarkerPos(3));
  // Map position (300, 200) is pixel (300, 100). The 32 x 32 pin stands on it with its lower left
  // corner, so the hits reach from x = 300 to 331 and end at y = 99.
  const QPoint at(int(pin.x()), int(pin.y()));
  EXPECT_EQ(markers->MarkerHitTest(at), -1) << "the bottom edge is outside";
  EXPECT_EQ(markers->MarkerHitTest(at - QPoint(0, 1)), 3);
  EXPECT_EQ(markers->MarkerHitTest(at + QPoint(31, -1)), 3);
  EXPECT_EQ(markers->MarkerHitTest(at + QPoint(32, -1)), -1) << "the right edge is outside";

  // A manager without a map has nowhere to place a marker, and both overloads refuse.
  TEGISMarkerManager orphan(nullptr);
  EXPECT_EQ(orphan.AddNextFree(QPointF(1, 1)), -1);
  EXPECT_EQ(orphan.AddNextFree(QPoint(1, 1)), -1);

  // As large as the view, so that view positions serve as pixel positions.
  QImage picture(400, 300, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  markers->RedrawMarkers(painter);
  painter.end();
  // Pixel (312, 73), inside the pin's rectangle. The ground is white with a blue of 255, so a low
  // blue proves that something was drawn here.
  const QColor tip = picture.pixelColor(at + QPoint(12, -27));
  EXPECT_GT(tip.red(), 200);
  EXPECT_LT(tip.blue(), 100) << "a yellow pin is drawn above its position";
}

}  // namespace
