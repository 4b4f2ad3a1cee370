// The GIS layer reads and writes files alike under every system locale: the format and
// coordinate libraries compare names and read numbers through the C library, whose case
// folding follows the locale (Turkish folds "I" to a dotless "ı"), yet a table "site" or a
// real "12.5" must mean the same on a Turkish system.
#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>
#include <thread>

#include "base/EXT_EXC.h"
#include "gis/kit/GISKit.h"
#include "gis/kit/GISGeo.h"
#include "tests/gis/GISFixtures.h"
#include "tests/gis/GISToolInfo.h"

namespace {

// Two points whose table is named "site", made by the format library's own tool.
QString MakeSiteTable(const TGISFixtureFiles& files, const QString& fileName, const QString& driver) {
  WriteGISFile(files.In("site.csv"),
               "id,name,depth,x,y\n"
               "1,Brunnen,12.5,3500100.5,5500200.25\n"
               "2,BK 2,7.25,3500400.0,5500350.0\n");
  const QString path = files.In(fileName);
  RunGISTool("ogr2ogr", {"-f", driver, "-nln", "site", "-a_srs", "EPSG:31467", "-oo", "X_POSSIBLE_NAMES=x", "-oo",
                         "Y_POSSIBLE_NAMES=y", "-oo", "AUTODETECT_TYPE=YES", path, files.In("site.csv")});
  return path;
}

// The layer of a file, read on this thread or on one of its own (as the map's pool threads
// do); the reasons of a failure as the test's failure.
std::unique_ptr<TGISLayerVector> OpenLayer(const QString& path, bool onThread) {
  std::unique_ptr<TGISLayerVector> layer;
  auto open = [&] {
    const locale_t own = uselocale(locale_t(nullptr));
    try {
      layer = TGISLayerVector::Open(path, QStringLiteral("Site"));
    } catch (const EQuarloError& e) {
      ADD_FAILURE() << e.Errors().join(u" | ").toStdString();
    }
    EXPECT_EQ(uselocale(locale_t(nullptr)), own);
  };
  if (onThread) {
    std::thread worker(open);
    worker.join();
  } else {
    open();
  }
  return layer;
}

// What the calling thread and the process use as locale, to see that neither changed. The
// number format is left out: the spatial extension of the database format sets the process's
// to "C" itself whenever such a file is opened.
struct TLocaleState {
  std::string Process = Categories();
  locale_t Thread = uselocale(locale_t(nullptr));

  static std::string Categories() {
    std::string names;
    for (int category : {LC_CTYPE, LC_COLLATE, LC_TIME, LC_MONETARY, LC_MESSAGES})
      names += std::string(std::setlocale(category, nullptr)) + ';';
    return names;
  }
};

void ExpectUnchanged(const TLocaleState& before) {
  const TLocaleState now;
  EXPECT_EQ(now.Process, before.Process);
  EXPECT_EQ(now.Thread, before.Thread);
}

void ExpectSiteValues(const TGISLayerVector& layer) {
  ASSERT_EQ(layer.Shapes.size(), 2);
  const qint32 name = layer.FieldIndex(QStringLiteral("name"));
  const qint32 depth = layer.FieldIndex(QStringLiteral("depth"));
  ASSERT_GE(name, 0);
  ASSERT_GE(depth, 0);
  EXPECT_EQ(layer.Fields[depth].Type, TGISFieldType::Float);
  EXPECT_EQ(layer.Shapes[0].Values[name].toString(), QStringLiteral("Brunnen"));
  EXPECT_EQ(layer.Shapes[0].Values[depth].toDouble(), 12.5);
  EXPECT_EQ(layer.Shapes[1].Values[depth].toDouble(), 7.25);
  ASSERT_EQ(layer.Shapes[0].Parts.size(), 1);
  EXPECT_EQ(layer.Shapes[0].Parts[0].value(0), QPointF(3500100.5, 5500200.25));
  EXPECT_EQ(layer.EPSG, 31467);
}

}  // namespace

TEST(GISLocale, TablesWhoseNameHoldsAnIOpenOnEveryThread) {
  struct TCase {
    const char* File;
    const char* Driver;
    bool OnThread;
  };
  for (const TCase& c : {TCase{"site.gpkg", "GPKG", false}, TCase{"site.sqlite", "SQLite", false},
                         TCase{"site.gpkg", "GPKG", true}}) {
    SCOPED_TRACE(std::string(c.File) + (c.OnThread ? " on a thread of its own" : ""));
    TGISFixtureFiles files;
    ASSERT_TRUE(files.Dir.isValid());
    const QString path = MakeSiteTable(files, QString::fromLatin1(c.File), QString::fromLatin1(c.Driver));
    const TLocaleState before;
    EXPECT_EQ(GISVectorLayerNames(path), QStringList{QStringLiteral("site")});
    const auto layer = OpenLayer(path, c.OnThread);
    ASSERT_TRUE(layer);
    ExpectSiteValues(*layer);
    ExpectUnchanged(before);
  }
}

TEST(GISLocale, WrittenTablesWhoseNameHoldsAnIAreReadBack) {
  TGISFixtureFiles files;
  ASSERT_TRUE(files.Dir.isValid());
  const auto source = OpenLayer(MakeSiteTable(files, QStringLiteral("source.gpkg"), QStringLiteral("GPKG")), false);
  ASSERT_TRUE(source);
  const TLocaleState before;
  // The written file is read back before it takes its place: the table "site" must be found.
  const QString written = files.In("site.gpkg");
  try {
    GISWriteVectorFile(*source, written, 0);
  } catch (const EQuarloError& e) {
    FAIL() << e.Errors().join(u" | ").toStdString();
  }
  ExpectUnchanged(before);
  const TGISToolInfo info = GISToolInfo(written);
  EXPECT_EQ(info.Count, 2);
  EXPECT_EQ(info.EPSG, 31467);
  EXPECT_TRUE(info.Fields.contains(QStringLiteral("depth"))) << info.Fields.join(u',').toStdString();
  const auto back = OpenLayer(written, false);
  ASSERT_TRUE(back);
  ExpectSiteValues(*back);
  // A layer of the same name written into a database file replaces the one there.
  const QString database = files.In("layers.sqlite");
  for (int round = 0; round < 2; ++round) {
    try {
      GISWriteSQLiteLayer(*source, database, QStringLiteral("Site"));
    } catch (const EQuarloError& e) {
      FAIL() << "round " << round << ": " << e.Errors().join(u" | ").toStdString();
    }
  }
  EXPECT_EQ(GISVectorLayerNames(database), QStringList{QStringLiteral("Site")});
  const auto fromDatabase = OpenLayer(database, false);
  ASSERT_TRUE(fromDatabase);
  ExpectSiteValues(*fromDatabase);
}
