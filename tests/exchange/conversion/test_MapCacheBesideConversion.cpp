// A program that links the layer-description conversion and the GIS map cache: the map
// cache's registry entry is a class of its own beside the conversion's run statistic (copied
// in test_LayerDescriptionSplitter.cpp), so it reads back its own values: an entry cached a
// moment ago is fresh, its creation year and creator map come back as written.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QList>
#include <QTemporaryDir>

#include "gis/GISClasses.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

TGISLayerVector OnePointLayer() {
  TGISLayerVector layer;
  layer.EPSG = 25832;
  layer.Fields = {{QStringLiteral("NAME"), TGISFieldType::String, 20}};
  TGISShape point;
  point.ShapeType = TGISShapeType::Point;
  point.Parts = {{QPointF(500000, 5500000)}};
  point.Extent = {500000, 5500000, 500000, 5500000};
  point.Values = {QStringLiteral("B1")};
  layer.Shapes = {point};
  layer.Extent = point.Extent;
  return layer;
}

TEST(MapCacheBesideConversion, EachStatisticKeepsItsOwnMembers) {
  RegisterGISClasses();
  LoadAllStringResources();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TMapCacheDatabase cache(MapCacheFileName(QStringLiteral("DriverID=SQLite;Database=p.db"), dir.path()));
  cache.Layer_ToCache(OnePointLayer(), 4711, QStringLiteral("Karte"), 1);
  ASSERT_EQ(cache.LayerStatistics().size(), 1);
  const auto entry = cache.LayerStatistics()[0];
  EXPECT_EQ(entry.Name, QStringLiteral("L_4711"));
  EXPECT_EQ(entry.CreatorMap, QStringLiteral("Karte"));
  EXPECT_EQ(entry.Expiration, 1);
  EXPECT_EQ(entry.Created.left(4).toInt(), QDateTime::currentDateTimeUtc().date().year()) << entry.Created.toStdString();
  EXPECT_FALSE(entry.IsExpired()) << "cached a moment ago";
  EXPECT_NE(cache.Layer_Get(4711), nullptr) << "a fresh entry is used";
}

}  // namespace
