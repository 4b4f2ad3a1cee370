// The map cache: file names from connection strings, layer names from statement hashes, a
// layer stored and read back in one piece, the parts an entry needs, removal in one
// transaction, entries of another layout, expired entries and damaged files.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>

#include "base/EXT_EXC.h"
#include "gis/GISClasses.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// Runs statements on the cache file through a connection of the test's own.
void Exec(const QString& file, const QStringList& sql) {
  {
    // The inner block ends the life of the database handle and its queries before the connection
    // is removed by name below. Qt warns and breaks remaining queries when a connection is removed
    // while still in use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mapcache_test"));
    db.setDatabaseName(file);
    // A failed ASSERT returns from this helper only, which is why it must return void; the calling
    // test runs on with the failure recorded.
    ASSERT_TRUE(db.open());
    for (const QString& s : sql) {
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec(s)) << s.toStdString();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("mapcache_test"));
}

// Returns the first column of the first row as text. An SQL NULL becomes "<null>", so it can be
// told from the empty result of a statement that fails or finds no row.
QString Scalar(const QString& file, const QString& sql) {
  QString result;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mapcache_test"));
    db.setDatabaseName(file);
    db.open();
    QSqlQuery q(db);
    if (q.exec(sql) && q.next()) result = q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("mapcache_test"));
  return result;
}

// Builds three shapes of different kinds whose values cover each of the five field types. The
// round-trip test compares against this layer, and other tests rely on there being three shapes.
TGISLayerVector SampleLayer() {
  TGISLayerVector layer;
  layer.EPSG = 25832;
  layer.Extent = {500000, 5500000, 500100, 5500100};
  // Only the text field sets a width. The others keep the default of the field type, which must
  // survive storage as well.
  layer.Fields = {{QStringLiteral("NAME"), TGISFieldType::String, 20},
                  {QStringLiteral("COUNT"), TGISFieldType::Number},
                  {QStringLiteral("DEPTH"), TGISFieldType::Float},
                  {QStringLiteral("OK"), TGISFieldType::Boolean},
                  {QStringLiteral("DAY"), TGISFieldType::Date}};
  TGISShape point;
  point.ShapeType = TGISShapeType::Point;
  point.Parts = {{QPointF(500000.123456789, 5500000.987654321)}};
  // Values stand in the order of the fields. 1 << 40 is 1099511627776, too large for 32 bits, and
  // the quotes in the text would break a statement that pasted it in unescaped.
  point.Values = {QStringLiteral("B1 'quoted'"), qint64(1) << 40, 12.5, true, QDate(2024, 2, 29)};
  TGISShape arc;
  arc.ShapeType = TGISShapeType::Arc;
  // Two parts that do not touch: joining them into one line would fail the comparison of Parts.
  arc.Parts = {{QPointF(500000, 5500000), QPointF(500050, 5500050)}, {QPointF(500060, 5500060), QPointF(500070, 5500000)}};
  // The missing text and date stand beside a real 0, 0.0 and false, so storage has to keep null
  // apart from zero and from empty text.
  arc.Values = {QVariant(), qint64(0), 0.0, false, QVariant()};
  TGISShape polygon;
  polygon.ShapeType = TGISShapeType::Polygon;
  // Both rings are closed by repeating their first point. The second lies wholly inside the first,
  // so it forms a hole.
  polygon.Parts = {{QPointF(500000, 5500000), QPointF(500100, 5500000), QPointF(500100, 5500100), QPointF(500000, 5500000)},
                   {QPointF(500010, 5500005), QPointF(500050, 5500005), QPointF(500050, 5500045), QPointF(500010, 5500005)}};
  polygon.Values = {QStringLiteral("\u00c4rger \u20ac"), qint64(-3), -1.25, true, QDate(1999, 12, 31)};
  layer.Shapes = {point, arc, polygon};
  return layer;
}

class GISMapCache : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    ASSERT_TRUE(Dir.isValid());
    // Only the path is worked out here; the file appears with the first write. Each test has its
    // own directory, so no entries carry over.
    File = MapCacheFileName(QStringLiteral("DriverID=SQLite;Database=p.db"), Dir.path());
  }
  QTemporaryDir Dir;
  QString File;
};

TEST_F(GISMapCache, FileAndLayerNames) {
  // A fixed number, because it becomes part of the file name: if the calculation changed, cache
  // files already on disk would no longer be found.
  EXPECT_EQ(MapCacheNumber(QStringLiteral("abc")), 100387);
  EXPECT_EQ(MapCacheNumber(QString()), 0);
  EXPECT_EQ(MapCacheFileName(QString(), QStringLiteral("/c")), QStringLiteral("/c/MapCache_0.db"));
  // A directory with a trailing slash gives the same single separator as one without.
  EXPECT_EQ(MapCacheFileName(QStringLiteral("abc"), QStringLiteral("/c/")), QStringLiteral("/c/MapCache_100387.db"));
  const QString a = QStringLiteral("DriverID=PG;Server=db;Database=one");
  EXPECT_EQ(MapCacheFileName(a, Dir.path()), MapCacheFileName(QString(a), Dir.path())) << "one file per connection";
  EXPECT_NE(MapCacheNumber(a), MapCacheNumber(QStringLiteral("DriverID=PG;Server=db;Database=onf")));
  // A value whose fold is negative comes out positive.
  for (int i = 0; i < 200; ++i) EXPECT_GE(MapCacheNumber(QString(i + 1, QChar(0xffff))), 0) << i;
  EXPECT_EQ(TMapCacheDatabase::GetLayerTechname(12345), QStringLiteral("L_12345"));
  // The lowest 32-bit value has no positive counterpart, as 2147483648 is one above the maximum,
  // so the minus sign stays in the name.
  EXPECT_EQ(TMapCacheDatabase::GetLayerTechname(std::numeric_limits<qint32>::min()), QStringLiteral("L_-2147483648"));
}

TEST_F(GISMapCache, ALayerComesBackAsItWasStored) {
  TMapCacheDatabase cache(File);
  EXPECT_FALSE(cache.Ready());
  EXPECT_EQ(cache.StorageSize(), -1);
  EXPECT_EQ(cache.Layer_Get(12345), nullptr);
  EXPECT_FALSE(cache.StorageFileOK()) << "a look-up creates no file";

  const TGISLayerVector layer = SampleLayer();
  QList<QPair<qint64, qint64>> progress;
  cache.Layer_ToCache(layer, 12345, QStringLiteral("Map 'one'"), 0,
                      [&](qint64 p, qint64 e) { progress.append({p, e}); });
  EXPECT_TRUE(cache.Ready());
  EXPECT_GT(cache.StorageSize(), 0);
  EXPECT_EQ(progress.last(), (QPair<qint64, qint64>(3, 3)));
  ASSERT_EQ(cache.LayerStatistics().size(), 1);
  const map_cache::TLayerStatistic stat = cache.LayerStatistics()[0];
  EXPECT_EQ(stat.Name, QStringLiteral("L_12345"));
  EXPECT_EQ(stat.CreatorMap, QStringLiteral("Map 'one'"));
  // Storing does not count as a use: LastUse stays empty until Layer_Get has delivered the layer,
  // which is checked further down.
  EXPECT_EQ(stat.LastUse, QString());
  EXPECT_TRUE(QDateTime::fromString(stat.Created, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()) << stat.Created.toStdString();

  std::unique_ptr<TGISLayerVector> back = cache.Layer_Get(12345);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Name, QStringLiteral("L_12345"));
  EXPECT_EQ(back->EPSG, 25832);
  EXPECT_EQ(back->Extent.XMax, 500100);
  ASSERT_EQ(back->Fields.size(), layer.Fields.size());
  for (qsizetype i = 0; i < layer.Fields.size(); ++i) {
    EXPECT_EQ(back->Fields[i].Name, layer.Fields[i].Name);
    EXPECT_EQ(back->Fields[i].Type, layer.Fields[i].Type);
    EXPECT_EQ(back->Fields[i].Width, layer.Fields[i].Width);
  }
  ASSERT_EQ(back->Shapes.size(), 3);
  for (qsizetype i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back->Shapes[i].ShapeType, layer.Shapes[i].ShapeType);
    EXPECT_EQ(back->Shapes[i].Parts, layer.Shapes[i].Parts) << "coordinates kept as doubles";
    EXPECT_EQ(back->Shapes[i].Values, layer.Shapes[i].Values);
  }
  EXPECT_FALSE(cache.LayerStatistics()[0].LastUse.isEmpty()) << "the use is recorded";
  EXPECT_EQ(Scalar(File, QStringLiteral("SELECT CREATORMAP FROM INFO_QuarloLayers")), QStringLiteral("Map 'one'"));
  // At x = 500020 the index must find the arc (500000 to 500070) and the polygon (500000 to
  // 500100), but not the point at about 500000.12, hence two.
  EXPECT_EQ(Scalar(File, QStringLiteral("SELECT count(*) FROM \"L_12345_IDX\" WHERE XMIN <= 500020 AND XMAX >= 500020")),
            QStringLiteral("2"));

  // The one negative hash a query layer can carry, and a second write of the same name.
  const qint32 lowest = std::numeric_limits<qint32>::min();
  cache.Layer_ToCache(layer, lowest, QString(), 0);
  // Writing the same hash again replaces the entry. The statistics then hold two layers, 12345 and
  // this one, not three.
  cache.Layer_ToCache(layer, lowest, QStringLiteral("again"), 0);
  ASSERT_NE(cache.Layer_Get(lowest), nullptr);
  EXPECT_EQ(cache.LayerStatistics().size(), 2);
  TCacheState state;
  cache.GetCacheTableInfos(state, lowest);
  EXPECT_TRUE(state.CacheItemOK());
  EXPECT_EQ(state.TableStates[2].TableName, QStringLiteral("L_-2147483648_IDX"));
}

TEST_F(GISMapCache, AnEntryNeedsAllFiveParts) {
  // An entry consists of three tables and two registry rows. Each round takes away exactly one of
  // them, and that alone must make the entry unusable.
  const QStringList breaks{
      QStringLiteral("DROP TABLE \"L_7_GEO\""), QStringLiteral("DROP TABLE \"L_7_FEA\""),
      QStringLiteral("DROP TABLE \"L_7_IDX\""), QStringLiteral("DELETE FROM ttkGISLayerSQL"),
      QStringLiteral("DELETE FROM INFO_QuarloLayers")};
  for (const QString& fault : breaks) {
    SCOPED_TRACE(fault.toStdString());
    TMapCacheDatabase cache(File);
    // From the second round on, this write meets the remains of the entry broken before, for
    // example one without its geometry table, and must make it whole again.
    cache.Layer_ToCache(SampleLayer(), 7, QString(), 30);
    TCacheState state;
    cache.GetCacheTableInfos(state, 7);
    ASSERT_TRUE(state.CacheItemOK());
    EXPECT_EQ(state.Expiration, 30);
    Exec(File, {fault});
    cache.GetCacheTableInfos(state, 7);
    EXPECT_FALSE(state.CacheItemOK());
    // The file was changed behind the cache object's back, so its statistics are read anew before
    // the look-up.
    cache.ReloadLayerStatistics();
    EXPECT_EQ(cache.Layer_Get(7), nullptr);
  }
}

TEST_F(GISMapCache, RemovalTakesEverythingInOneTransaction) {
  TMapCacheDatabase cache(File);
  cache.Layer_ToCache(SampleLayer(), 12345, QString(), 0);
  cache.Layer_ToCache(SampleLayer(), 99, QString(), 0);
  // One table is already gone before the removal starts. Layer_Remove must cope with that and
  // still clear the other four parts.
  Exec(File, {QStringLiteral("DROP TABLE \"L_12345_FEA\"")});
  QList<qint64> steps;
  cache.Layer_Remove(12345, [&](qint64 p, qint64 e) {
    steps.append(p);
    EXPECT_EQ(e, 5);
  });
  // Progress starts at 0 and counts to 5, including the step for the missing table.
  EXPECT_EQ(steps, (QList<qint64>{0, 1, 2, 3, 4, 5}));
  TCacheState state;
  cache.GetCacheTableInfos(state, 12345);
  // The flags are joined with "or", so a single part left behind fails the check.
  EXPECT_FALSE(state.GeometryOK() || state.AttributesOK() || state.IndexOK() || state.TatukRegistryRecordOK ||
               state.InfoRegistryRecordOK);
  ASSERT_EQ(cache.LayerStatistics().size(), 1);
  EXPECT_EQ(cache.LayerStatistics()[0].Name, QStringLiteral("L_99"));
  EXPECT_NE(cache.Layer_Get(99), nullptr);
}

TEST_F(GISMapCache, EntriesOfAnotherLayoutAreRebuilt) {
  // A registry of another layout, as another program writes it.
  Exec(File, {QStringLiteral("CREATE TABLE ttkGISLayerSQL (NAME TEXT, XMIN REAL)"),
              QStringLiteral("INSERT INTO ttkGISLayerSQL VALUES ('L_5', 0)"),
              QStringLiteral("CREATE TABLE INFO_QuarloLayers ('NAME' TEXT NOT NULL UNIQUE, 'CREATORMAP' TEXT, "
                             "'CREATED' TEXT, 'LASTUSE' TEXT, 'EXPIRATION' INTEGER, PRIMARY KEY('NAME'))"),
              QStringLiteral("INSERT INTO INFO_QuarloLayers VALUES ('L_5', 'old', '2020-01-01 00:00:00', NULL, 0)"),
              QStringLiteral("CREATE TABLE L_5_GEO (UID INTEGER, GEOMETRY BLOB)"),
              QStringLiteral("CREATE TABLE L_5_FEA (UID INTEGER)"), QStringLiteral("CREATE TABLE L_5_IDX (UID INTEGER)")});
  TMapCacheDatabase cache(File);
  // All five parts of L_5 exist by name, but their columns differ. The look-up therefore has to
  // check the layout and not just presence.
  EXPECT_EQ(cache.Layer_Get(5), nullptr);
  // The write has to get past the foreign registry and the old L_5 tables, after which the entry
  // reads back normally.
  cache.Layer_ToCache(SampleLayer(), 5, QStringLiteral("new"), 0);
  std::unique_ptr<TGISLayerVector> back = cache.Layer_Get(5);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Shapes.size(), 3);
  // A row of a later layout of this system is not read either.
  Exec(File, {QStringLiteral("UPDATE ttkGISLayerSQL SET LAYOUT = 2")});
  EXPECT_EQ(cache.Layer_Get(5), nullptr);
}

TEST_F(GISMapCache, DamagedFilesAndExpiredEntriesGiveNoLayer) {
  {
    TMapCacheDatabase cache(File);
    cache.Layer_ToCache(SampleLayer(), 1, QString(), 0);
    // WKB begins with one byte for the byte order and four for the geometry type, so two bytes
    // cannot even hold the header. One bad shape costs the whole layer, not just that shape.
    Exec(File, {QStringLiteral("UPDATE \"L_1_GEO\" SET WKB = x'0102' WHERE UID = 2")});
    EXPECT_EQ(cache.Layer_Get(1), nullptr) << "a damaged geometry";
    Exec(File, {QStringLiteral("UPDATE ttkGISLayerSQL SET FIELDS = '[{\"name\":1,\"type\":\"Q\"}]'")});
    EXPECT_EQ(cache.Layer_Get(1), nullptr) << "an unknown field kind";
  }
  const QString garbage = Dir.filePath(QStringLiteral("MapCache_9.db"));
  QFile f(garbage);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // These bytes do not form an SQLite header. SQLite reads a file only when it is first used, so
  // opening alone would not reveal this; CanConnect must still report false.
  f.write(QByteArray(4096, '\x5a'));
  f.close();
  TMapCacheDatabase broken(garbage);
  EXPECT_TRUE(broken.StorageFileOK());
  EXPECT_FALSE(broken.CanConnect());
  EXPECT_EQ(broken.Layer_Get(1), nullptr);
  // A look-up in an unreadable file quietly gives no layer, while a write to it throws.
  EXPECT_THROW(broken.Layer_ToCache(SampleLayer(), 1, QString(), 0), EQuarloError);

  // A fixed UTC time keeps the cases independent of the clock and of the local time zone.
  const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
  struct TCase {
    const char* Created;
    qint32 Expiration;
    bool Expired;
  };
  // Nine days after 2026-03-01 12:00:00 is exactly the fixed time, and that already counts as
  // expired; created one second later, the entry is still valid. An unreadable or empty date
  // counts as expired when a period is set, whereas a period of 0 or -1 means no expiry.
  for (const TCase& c : {TCase{"2026-03-01 12:00:00", 0, false}, TCase{"2026-03-01 12:00:00", 9, true},
                         TCase{"2026-03-01 12:00:01", 9, false}, TCase{"garbage", 5, true}, TCase{"", 1, true},
                         TCase{"", -1, false}}) {
    map_cache::TLayerStatistic s;
    s.Created = QString::fromLatin1(c.Created);
    s.Expiration = c.Expiration;
    EXPECT_EQ(s.IsExpired(now), c.Expired) << c.Created << " " << c.Expiration;
  }
}

}  // namespace
