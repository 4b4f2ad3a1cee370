// The street-map image generator against a tile server on 127.0.0.1 (tiles made by
// gdal2tiles.py from a picture red west and blue east of easting 501000 in EPSG 25832): the
// map's mouse rectangle framed in the preview, the picture drawn on the pool in the map's
// system, replaced by a second run, saved as a georeferenced PNG that gdalinfo and
// ImageMagick read back, and a failed drawing that still completes without a picture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThreadPool>

#include "base/EXT_EXC.h"
#include "gis/GISClasses.h"
#include "gis/generators/TG_EGIS_OSMImage.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "objectmodel/TG_StringResources.h"
#include "tests/gis/GISFixtures.h"

namespace {

// Fixture with two viewers: MapView belongs to the map and supplies the mouse rectangle, Preview
// is the one the generator under test draws into. MakeTiles has to run before StartServer, because
// the server works inside the tile folder, and NewGenerator needs the address that StartServer
// returns. Done and Updates count the generator's callbacks.
class GISStreetMapImage : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    ASSERT_TRUE(Dir.isValid());
    Map = TGClass_EGIS_Map::CreateRoot();
    Map->MapSettings()->SetEPSGCode(25832);
    // The map's viewer shows 500000..502000 x 5700000..5701000 in 400 x 200 pixels; the
    // mouse rectangle is the whole view.
    MapView.SetEPSG(25832);
    // The view is 2:1 like the extent of 2000 x 1000 m set next, so the extent fits without being
    // widened, at 5 m per pixel.
    MapView.SetViewSize(400, 200);
    MapView.SetVisibleExtent({500000, 5700000, 502000, 5701000});
    Map->SetGISView(&MapView);
    // The corner points carry the meaning here: (0, 0) is 500000/5701000 and (400, 200) is
    // 502000/5700000. Qt counts both corners as inside such a rectangle, so its width() would be
    // 401, not 400.
    Map->DoMouseRect(Qt::NoModifier, QRect(QPoint(0, 0), QPoint(400, 200)));
    Preview.SetViewSize(200, 100);
  }
  void TearDown() override {
    // A test that started no server skips this. The wait after the kill makes sure the process has
    // ended before its working folder is removed.
    if (Server.state() != QProcess::NotRunning) {
      Server.kill();
      Server.waitForFinished(5000);
    }
  }
  // The tiles of zoom levels 12 to 15 in the folder "tiles", rows from the top.
  void MakeTiles() {
    const QString red = Dir.filePath(QStringLiteral("red.tif")), blue = Dir.filePath(QStringLiteral("blue.tif"));
    const QString vrt = Dir.filePath(QStringLiteral("both.vrt"));
    // Each picture has 60 x 100 cells over 3000 x 5000 m, which gives square cells of 50 m. Green
    // is burned as 0 in both, so red and blue alone tell the halves apart.
    auto create = [](const QString& file, const char* r, const char* b, const char* x0, const char* x1) {
      RunGISTool(QStringLiteral("gdal_create"),
                 {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("GTiff"), QStringLiteral("-outsize"),
                  QStringLiteral("60"), QStringLiteral("100"), QStringLiteral("-bands"), QStringLiteral("3"),
                  QStringLiteral("-burn"), QLatin1String(r), QStringLiteral("-burn"), QStringLiteral("0"),
                  QStringLiteral("-burn"), QLatin1String(b), QStringLiteral("-ot"), QStringLiteral("Byte"),
                  QStringLiteral("-a_srs"), QStringLiteral("EPSG:25832"), QStringLiteral("-a_ullr"), QLatin1String(x0),
                  QStringLiteral("5703000"), QLatin1String(x1), QStringLiteral("5698000"), file});
    };
    // The two pictures meet at 501000 and together reach 2000 m beyond the viewed rectangle on
    // every side, so no pixel of the drawing falls outside the coloured area.
    create(red, "255", "0", "498000", "501000");
    create(blue, "0", "255", "501000", "504000");
    RunGISTool(QStringLiteral("gdalbuildvrt"), {QStringLiteral("-q"), vrt, red, blue});
    // Nearest-neighbour resampling keeps the colours pure, which the exact comparisons with
    // 255,0,0 and 0,0,255 depend on. The --xyz option counts the rows from the top, as the
    // {z}/{x}/{y} address pattern expects.
    RunGISTool(QStringLiteral("gdal2tiles.py"),
               {QStringLiteral("-q"), QStringLiteral("--xyz"), QStringLiteral("-z"), QStringLiteral("12-15"),
                QStringLiteral("-r"), QStringLiteral("near"), QStringLiteral("-w"), QStringLiteral("none"), vrt,
                Dir.filePath(QStringLiteral("tiles"))});
    // Level 15 is the deepest level made and also the MaxLevel in the definition of NewGenerator.
    ASSERT_TRUE(QFile::exists(Dir.filePath(QStringLiteral("tiles/15"))));
  }
  // python's HTTP server on 127.0.0.1 at a free port over the tiles; its base address.
  QString StartServer() {
    // The server's root is its working directory, so the path z/x/y.png of a request leads
    // straight to the tile file.
    Server.setWorkingDirectory(Dir.filePath(QStringLiteral("tiles")));
    // Port 0 lets the system pick a free port. With -u python does not buffer its output, so the
    // line naming that port comes through the pipe at once.
    Server.start(QStringLiteral("python3"), {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                             QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("0")});
    if (!Server.waitForStarted(20000)) return {};
    static const QRegularExpression port(QStringLiteral("port (\\d+)"));
    QByteArray said;
    // The output is gathered over the rounds because the line may arrive in pieces. At 100 ms a
    // round the loop gives up after about a minute, and the empty string then tells the caller
    // that no address is known.
    for (int i = 0; i < 600; ++i) {
      Server.waitForReadyRead(100);
      said += Server.readAllStandardOutput();
      const QRegularExpressionMatch m = port.match(QString::fromLatin1(said));
      if (m.hasMatch()) return QStringLiteral("http://127.0.0.1:%1/").arg(m.captured(1));
    }
    return {};
  }
  // The generator keeps using Preview, and its callbacks capture the fixture, so it must not
  // outlive the test. InitByMap comes last, when preview and definition are in place; it also
  // gives the preview the map's EPSG code, which the fixture sets for MapView but not for Preview.
  TQuarloPtr<TGClass_EGIS_OSMImage> NewGenerator(const QString& ABase) {
    auto gen = TGClass_EGIS_OSMImage::CreateRoot();
    gen->SetPreviewGIS(&Preview);
    gen->SetStreetMapDefinition(QStringLiteral("Url1=") + ABase +
                                QStringLiteral("{z}/{x}/{y}.png\r\nMaxLevel=15\r\n"));
    gen->OnDone = [this](TGClass_EGIS_GeneratorAbstract*) { ++Done; };
    gen->OnUpdateUIControls = [this](TGClass_EGIS_GeneratorAbstract*) { ++Updates; };
    gen->MapPreview_InitByMap(Map.get());
    return gen;
  }
  // Waiting for the pool alone is not enough: calls queued for this thread are delivered only by
  // processEvents. The bounded loop lets a run that never ends fail at the caller's check of
  // Running instead of hanging the test.
  static void WaitForRun(TGClass_EGIS_GeneratorAbstract& gen) {
    for (int i = 0; i < 10000 && gen.Running(); ++i) {
      QThreadPool::globalInstance()->waitForDone();
      QCoreApplication::processEvents();
    }
  }
  qsizetype LayersNamed(const QString& AName) const {
    qsizetype n = 0;
    for (const auto& l : Preview.Items()) n += l->Name.compare(AName, Qt::CaseInsensitive) == 0;
    return n;
  }
  // The colour of a cell of a colour layer as "r,g,b".
  static QString CellColour(const TGISLayerPixel& layer, qint32 col, qint32 row) {
    // Bands are counted from 1, and values are rounded before they become text.
    QStringList parts;
    for (qint32 b = 1; b <= 3; ++b) parts << QString::number(qRound(layer.Value(b, col, row)));
    return parts.join(u',');
  }

  // Declared before Server and therefore destroyed after it, so the folder outlives the process
  // working in it.
  QTemporaryDir Dir;
  QProcess Server;
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TGISViewer MapView;
  TGISViewer Preview;
  qint32 Done = 0, Updates = 0;
};

TEST_F(GISStreetMapImage, TheMouseRectangleDrawnFromTheTilesReplacedAndSavedAsAGeoreferencedPicture) {
  MakeTiles();
  const QString base = StartServer();
  ASSERT_FALSE(base.isEmpty()) << "the local server did not start";
  auto gen = NewGenerator(base);
  EXPECT_EQ(gen->GetUserClassName(), QStringLiteral("Offline OSM map"));
  EXPECT_EQ(Preview.EPSG(), 25832);
  EXPECT_FALSE(gen->CanSaveData());
  // Called twice on purpose: each call reports to OnUpdateUIControls, but the second must find the
  // street-map layer already there.
  gen->MapPreview_UpdateSources();
  gen->MapPreview_UpdateSources();
  const QString osmName = ResStr(8570);
  ASSERT_NE(gen->OSMLayer(), nullptr);
  EXPECT_EQ(gen->OSMLayer()->Name, osmName);
  EXPECT_EQ(LayersNamed(osmName), 1);  // added once
  EXPECT_EQ(Updates, 2);
  const TGIS_Extent view = Preview.VisibleExtent();
  EXPECT_NEAR(view.XMin, 500000, 1e-6);
  EXPECT_NEAR(view.XMax, 502000, 1e-6);
  EXPECT_NEAR(view.YMin, 5700000, 1e-6);
  EXPECT_NEAR(view.YMax, 5701000, 1e-6);
  EXPECT_EQ(gen->CanExecuteHint(), QString());

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    // The first run leaves the preview zoomed out to 2500 m. Without this reset the second picture
    // would cover that wider extent and miss the expected one.
    if (run == 2) Preview.SetVisibleExtent({500000, 5700000, 502000, 5701000});
    gen->Execute();
    // The run may already be over when Execute returns, so either state is accepted.
    EXPECT_TRUE(gen->Running() || Done == run);
    WaitForRun(*gen);
    EXPECT_FALSE(gen->Running());
    EXPECT_EQ(Done, run);
    EXPECT_EQ(gen->GetFinishedMessage(), QString());
    // Still one after the second run: the new picture takes the place of the old one.
    EXPECT_EQ(LayersNamed(TGClass_EGIS_OSMImage::SnapshotName), 1);
    EXPECT_EQ(LayersNamed(osmName), 1);
    ASSERT_TRUE(gen->CanSaveData());
    EXPECT_EQ(gen->ExportResolution(), 600);  // three times the preview's width
    // 1000 m over 2000 m is 0.5, so 600 columns give 300 rows, with cells of 3.33 m.
    EXPECT_DOUBLE_EQ(gen->HeightWeightRatio(), 0.5);
    const TGISLayerPixel& image = *gen->ExportLayer();
    EXPECT_EQ(image.Width, 600);
    EXPECT_EQ(image.Height, 300);
    EXPECT_EQ(image.EPSG, 25832);
    EXPECT_EQ(image.Extent, (TGIS_Extent{500000, 5700000, 502000, 5701000}));
    // West of 501000 red, east of it blue.
    EXPECT_EQ(CellColour(image, 150, 150), QStringLiteral("255,0,0"));
    // Column 450 lies near 501500 and column 150 near 500500, both about 500 m from the colour
    // edge, where blending at the seam cannot reach.
    EXPECT_EQ(CellColour(image, 450, 150), QStringLiteral("0,0,255"));
    EXPECT_EQ(gen->OSMLayer()->Look.Transparency, 30);
    // The preview zoomed out to 0.8 of its zoom.
    EXPECT_NEAR(Preview.VisibleExtent().XMax - Preview.VisibleExtent().XMin, 2000 / 0.8, 1e-6);
  }

  EXPECT_EQ(gen->GetSaveDataDescription(), QStringLiteral("Save as georeferenced image"));
  TFileSuggestions names;
  gen->GetSuggestionSaveFileNames(names);
  ASSERT_EQ(names.size(), 1);
  EXPECT_EQ(names[0]->FileName, QStringLiteral("Background"));
  EXPECT_EQ(names[0]->FileFilter, QStringLiteral("PNG file (*.png)|*.PNG"));
  const QString png = Dir.filePath(QStringLiteral("Background.png"));
  gen->SaveData(png);
  const QJsonObject info = QJsonDocument::fromJson(RunGISTool(QStringLiteral("gdalinfo"), {QStringLiteral("-json"), png})).object();
  EXPECT_EQ(info.value(QStringLiteral("driverShortName")).toString(), QStringLiteral("PNG"));
  const QJsonArray size = info.value(QStringLiteral("size")).toArray();
  EXPECT_EQ(size.at(0).toInt(), 600);
  EXPECT_EQ(size.at(1).toInt(), 300);
  const QJsonArray gt = info.value(QStringLiteral("geoTransform")).toArray();
  ASSERT_EQ(gt.size(), 6);
  // Items 0 and 3 are the outer corner of the top left pixel, item 1 is the pixel width.
  EXPECT_NEAR(gt.at(0).toDouble(), 500000, 1e-6);
  EXPECT_NEAR(gt.at(1).toDouble(), 2000.0 / 600, 1e-9);
  EXPECT_NEAR(gt.at(3).toDouble(), 5701000, 1e-6);
  EXPECT_TRUE(info.value(QStringLiteral("coordinateSystem")).toObject().value(QStringLiteral("wkt")).toString().contains(
      QStringLiteral("25832")));
  EXPECT_EQ(MagickPixel(png, 150, 150), QStringLiteral("255,0,0"));
  EXPECT_EQ(MagickPixel(png, 450, 150), QStringLiteral("0,0,255"));
}

TEST_F(GISStreetMapImage, AFailedDrawingCompletesWithoutAPicture) {
  // A port nobody listens on: every tile fails.
  QTcpServer closed;
  // Listening for a moment yields a port number that was free; once closed, connections to it are
  // refused.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
  closed.close();
  auto gen = NewGenerator(base);
  gen->MapPreview_UpdateSources();
  gen->Execute();
  WaitForRun(*gen);
  EXPECT_FALSE(gen->Running());
  // OnDone is raised for a failed run as well; the finished message, empty after a success, tells
  // the two apart.
  EXPECT_EQ(Done, 1);
  EXPECT_EQ(Preview.Get(TGClass_EGIS_OSMImage::SnapshotName), nullptr);
  EXPECT_FALSE(gen->CanSaveData());
  EXPECT_NE(gen->GetFinishedMessage(), QString());
  // Saving without a picture writes nothing.
  const QString png = Dir.filePath(QStringLiteral("none.png"));
  gen->SaveData(png);
  EXPECT_FALSE(QFile::exists(png));
  // A street-map definition the web layer cannot take is refused when the layer is made.
  auto bad = TGClass_EGIS_OSMImage::CreateRoot();
  bad->SetPreviewGIS(&Preview);
  bad->SetStreetMapDefinition(QStringLiteral("Url1=file:///etc/passwd\r\n"));
  // Setting the definition raised nothing; the error comes from this call.
  EXPECT_THROW(bad->MapPreview_UpdateSources(), EQuarloError);
}

}  // namespace
