// The legend of the maps module's map window: one row per layer of the viewer with its items
// and their sample pictures, refreshed by the map when its groups change. The picture is
// saved and its sample pixels read back by ImageMagick.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include "gis/GISClasses.h"
#include "gis/kit/GISKit.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gui/gis/Quarlo.GisLegend.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "tests/gis/GISFixtures.h"

namespace {

std::shared_ptr<TGISLayerVector> LegendLayer(const QString& ACaption, const QString& AParams, TGISShapeType AType) {
  auto l = std::make_shared<TGISLayerVector>();
  l->Name = l->Caption = ACaption;
  l->Params.LoadFromStrings(AParams);
  TGISShape s;
  s.Uid = 1;
  s.ShapeType = AType;
  s.Parts = {{QPointF(10, 10), QPointF(20, 10), QPointF(20, 20), QPointF(10, 10)}};
  s.Extent = {10, 10, 20, 20};
  l->Shapes << s;
  l->Extent = {0, 0, 100, 100};
  return l;
}

// The red pixels of the picture, as points.
QList<QPoint> RedPixels(const QImage& AImage) {
  QList<QPoint> out;
  for (int y = 0; y < AImage.height(); ++y)
    for (int x = 0; x < AImage.width(); ++x)
      if (AImage.pixelColor(x, y) == QColor(Qt::red)) out << QPoint(x, y);
  return out;
}

TEST(GisLegend, TheMapRefreshesTheLegendWithThePicturesOfItsItems) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterGISClasses();
  TGISViewer viewer;
  viewer.SetViewSize(400, 400);
  TQuarlo_GisLegend legend;
  legend.resize(240, 140);
  legend.ConnectViewer(&viewer);
  EXPECT_EQ(legend.topLevelItemCount(), 0);

  TQuarloPtr<TGClass_EGIS_Map> map = TGClass_EGIS_Map::CreateRoot();
  map->RenderMap(&viewer, &legend, UseCompleteLoading);
  viewer.Add(LegendLayer(QStringLiteral("Wells"), QStringLiteral("Legend=Drilled wells\r\nMarker.Color=$0000FF"),
                         TGISShapeType::Point));
  viewer.Add(LegendLayer(QStringLiteral("Hidden"), QStringLiteral("HideFromLegend=1\r\nLegend=h"), TGISShapeType::Point));
  viewer.SetVisibleExtent({0, 0, 100, 100});
  EXPECT_EQ(legend.topLevelItemCount(), 0) << "not yet refreshed";
  ASSERT_TRUE(map->Hierarchy_AddGroup(QStringLiteral("Water")));
  ASSERT_EQ(legend.topLevelItemCount(), 1) << "the map refreshed the legend; the hidden layer stays out";
  QTreeWidgetItem* wells = legend.topLevelItem(0);
  EXPECT_EQ(wells->text(0), QStringLiteral("Wells"));
  EXPECT_EQ(wells->checkState(0), Qt::Checked);
  ASSERT_EQ(wells->childCount(), 1);
  EXPECT_EQ(wells->child(0)->text(0), QStringLiteral("Drilled wells"));
  EXPECT_FALSE(wells->child(0)->icon(0).isNull());

  // Hidden while the legend is not wanted, shown again.
  EXPECT_TRUE(legend.LegendVisible());
  legend.SetLegendVisible(false);
  EXPECT_FALSE(legend.LegendVisible());
  legend.SetLegendVisible(true);
  legend.show();
  QCoreApplication::processEvents();
  ASSERT_FALSE(SaveTestPicture(legend, QStringLiteral("gis_legend")).isEmpty());
  // The checks read a file of this run's own: the same test under the other locales writes
  // the shared picture at the same time.
  QTemporaryDir own;
  ASSERT_TRUE(own.isValid());
  const QString file = own.filePath(QStringLiteral("gis_legend.png"));
  ASSERT_TRUE(legend.grab().save(file));
  QImage picture(file);
  const QList<QPoint> red = RedPixels(picture);
  ASSERT_FALSE(red.isEmpty()) << "the red marker of the item's sample";
  const QRect itemRect = legend.visualItemRect(wells->child(0));
  EXPECT_TRUE(itemRect.contains(legend.viewport()->mapFrom(&legend, red[0]))) << "in the item's row";
  EXPECT_EQ(MagickPixel(file, red[0].x(), red[0].y()), QStringLiteral("255,0,0"));
  // A viewer no longer connected empties the legend.
  legend.ConnectViewer(nullptr);
  EXPECT_EQ(legend.topLevelItemCount(), 0);
  map->RenderMap(nullptr, nullptr, UseCompleteLoading);
}

}  // namespace
