// The elevation tiles: names and footprints, the tiles a rectangle needs, the taking of a
// tile from its archive (only its own entry, capped, through a temporary file), the fetching
// from a server on 127.0.0.1 into the cache, and the value range of a tile's rectangle.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"
#include "config/Quarlo_HTTPHelper.h"
#include "gis/GISClasses.h"
#include "gis/generators/EGIS_ElevationTiles.h"
#include "gis/generators/TG_EGIS_Elevation.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include <QThreadPool>
#include "objectmodel/TG_StringResources.h"
#include "tests/gis/GISFixtures.h"

namespace {

// These tests drive the tile code with real inputs made by outside tools: gdal_translate writes a
// small grid, python's zipfile packs it, and python's HTTP server hands it out from a child
// process. The fixture holds what they share, a temporary directory with a cache folder and a
// served folder, the server process and its request log. A test first fills the folders through
// MakeTile, Zip and Serve, then calls the tile functions or a whole generator. Results are checked
// by return value, error code, folder contents and the requests the server logged. Drawings and
// coordinates are compared with what ImageMagick and gdaltransform report.
QByteArray ReadAll(const QString& APath) {
  QFile f(APath);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a tool; its exit code (-1 when it did not start).
int RunTool(const QString& AProgram, const QStringList& AArgs, QByteArray* AOut = nullptr) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(AProgram, AArgs);
  if (!p.waitForStarted(20000) || !p.waitForFinished(120000)) return -1;
  if (AOut) *AOut = p.readAll();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Each test gets a new instance and so its own directory, server and log; nothing cached by one
// test reaches another.
class GISElevationTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    // The generator tests compare finished messages and hints with English literals, so the
    // language has to be set here.
    UserLanguage = gstr_english;
    ASSERT_TRUE(Dir.isValid());
    Cache = Dir.filePath(QStringLiteral("cache"));
    Served = Dir.filePath(QStringLiteral("served"));
    ASSERT_TRUE(QDir().mkpath(Cache));
    ASSERT_TRUE(QDir().mkpath(Served + QStringLiteral("/data")));
  }
  // Runs after tests without a server too, which StopServer takes as nothing to do.
  void TearDown() override { StopServer(); }

  // A 4 x 4 GeoTIFF over 5..10 E, 45..50 N: one -99999 cell, one no-data cell (-32768).
  QString MakeTile(const QString& AName, const char* ARows = nullptr) {
    const QString asc = Dir.filePath(AName + QStringLiteral(".asc"));
    QFile f(asc);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write("ncols 4\nnrows 4\nxllcorner 5\nyllcorner 45\ncellsize 1.25\nNODATA_value -32768\n");
    f.write(ARows ? ARows : "100 200 300 -99999\n150 250 -32768 400\n120 220 320 420\n130 230 330 1000\n");
    f.close();
    const QString tif = Dir.filePath(AName + QStringLiteral(".tif"));
    QByteArray out;
    EXPECT_EQ(RunTool(QStringLiteral("gdal_translate"),
                  {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("GTiff"), QStringLiteral("-ot"),
                   QStringLiteral("Float32"), QStringLiteral("-a_srs"), QStringLiteral("EPSG:4326"), asc, tif},
                  &out),
              0)
        << out.toStdString();
    return tif;
  }
  // A zip archive of (entry name, file) pairs made by python's zipfile.
  QByteArray Zip(const QList<QPair<QString, QString>>& AEntries) {
    // The counter gives each archive its own file, so several calls in one test do not overwrite
    // one another.
    const QString zip = Dir.filePath(QStringLiteral("a%1.zip").arg(++FZips));
    QString script = QStringLiteral("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n");
    // The empty string holds the place of the script, which is complete only after the loop and is
    // put in at index 1.
    QStringList args{QStringLiteral("-c"), QString(), zip};
    for (const auto& e : AEntries) {
      // Python's sys.argv starts at the "-c", one place behind this list. For the first entry the
      // list has 3 items, so the file becomes sys.argv[2] and its entry name sys.argv[3]. The
      // numbers must be taken before the two arguments are appended.
      script += QStringLiteral("z.write(sys.argv[%1], sys.argv[%2])\n").arg(args.size() - 1).arg(args.size());
      // The pair is (entry name, file), while zipfile's write takes the file first. A repeated
      // entry name only makes python warn, so the archive with the same name twice can be built.
      args << e.second << e.first;
    }
    script += QStringLiteral("z.close()\n");
    args[1] = script;
    QByteArray out;
    EXPECT_EQ(RunTool(QStringLiteral("python3"), args, &out), 0) << out.toStdString();
    return ReadAll(zip);
  }
  // The file is complete when f closes at the end of the call. The assertions leave only this
  // helper, not the calling test.
  void Serve(const QString& AName, const QByteArray& ABytes) {
    QFile f(Served + QStringLiteral("/data/") + AName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
  }
  // python's HTTP server on 127.0.0.1 at a free port, serving Served; its base address.
  QString StartServer() {
    Server.setWorkingDirectory(Served);
    // The channels stay apart because StartServer reads the port from standard output and
    // ServerLog the requests from standard error.
    Server.setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the system choose a free port, so parallel runs do not collide. The -u switch
    // turns off python's output buffering; without it the line naming the port could stay in the
    // pipe unseen.
    Server.start(QStringLiteral("python3"), {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                             QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("0")});
    if (!Server.waitForStarted(20000)) return {};
    static const QRegularExpression port(QStringLiteral("port (\\d+)"));
    QByteArray said;
    // Waits at most 600 times 100 ms, about a minute. The output is collected across rounds since
    // the line may arrive in pieces.
    for (int i = 0; i < 600; ++i) {
      Server.waitForReadyRead(100);
      said += Server.readAllStandardOutput();
      const QRegularExpressionMatch m = port.match(QString::fromLatin1(said));
      if (m.hasMatch()) return QStringLiteral("http://127.0.0.1:%1/").arg(m.captured(1));
    }
    return {};
  }
  // The requests the server logged so far.
  QString ServerLog() {
    Server.waitForReadyRead(200);
    // Reading empties the process's buffer, so the text is gathered in FLog and a later call still
    // returns the earlier requests. The short wait before it gives the last log lines time to
    // arrive.
    FLog += QString::fromLatin1(Server.readAllStandardError());
    return FLog;
  }
  void StopServer() {
    if (Server.state() == QProcess::NotRunning) return;
    Server.kill();
    // Waiting after the kill makes sure the process has ended before its working directory is
    // removed.
    Server.waitForFinished(5000);
  }

  // Declared first and therefore destroyed last, after the server process that works inside it.
  QTemporaryDir Dir;
  QString Cache, Served;
  QProcess Server;
  qint32 FZips = 0;
  QString FLog;
};

TEST_F(GISElevationTiles, NamesFootprintsAndTheTilesARectangleNeeds) {
  // The two accepted names are the ends of the range, columns 01 to 72 and rows 01 to 24. The
  // refused ones step just outside it, or differ in case, padding, extension or path parts.
  EXPECT_TRUE(EGISIsSRTMTileName(QStringLiteral("srtm_01_01")));
  EXPECT_TRUE(EGISIsSRTMTileName(QStringLiteral("srtm_72_24")));
  for (const char* bad : {"srtm_00_01", "srtm_73_01", "srtm_01_25", "SRTM_01_01", "srtm_1_01", "srtm_01_01.tif",
                          "../srtm_01_01", "srtm_01_01/x", ""})
    EXPECT_FALSE(EGISIsSRTMTileName(QString::fromLatin1(bad))) << bad;
  // Columns count eastward from 180 W and rows southward from 60 N, 5 degrees each. Column 38
  // starts at -180 + 37 * 5 = 5 E, and row 3 has its top at 60 - 2 * 5 = 50 N.
  const TGIS_Extent f = EGISSRTMTileFootprint(QStringLiteral("srtm_38_03"));
  // The footprint reaches 1.5 arc seconds, given here in degrees, beyond the 5 degree square on
  // each side, so neighbouring footprints overlap slightly.
  const double m = 1.5 / 3600;
  EXPECT_DOUBLE_EQ(f.XMin, 5 - m);
  EXPECT_DOUBLE_EQ(f.XMax, 10 + m);
  EXPECT_DOUBLE_EQ(f.YMin, 45 - m);
  EXPECT_DOUBLE_EQ(f.YMax, 50 + m);
  const QSet<QString> listed{QStringLiteral("srtm_38_02"), QStringLiteral("srtm_39_02"), QStringLiteral("srtm_38_03"),
                             QStringLiteral("srtm_39_03"), QStringLiteral("srtm_01_01")};
  struct TCase {
    const char* What;
    TGIS_Extent Extent;
    QStringList Tiles;
  };
  // The lists are compared in order: the northern row comes first, and within a row west comes
  // before east.
  const QList<TCase> cases{
      {"inside one tile", {6, 46, 7, 47}, {QStringLiteral("srtm_38_03")}},
      {"across the corner of four",
       {9.5, 49.5, 10.5, 50.5},
       {QStringLiteral("srtm_38_02"), QStringLiteral("srtm_39_02"), QStringLiteral("srtm_38_03"),
        QStringLiteral("srtm_39_03")}},
      {"positions the index does not list", {20, 20, 21, 21}, {}},
      {"the first tile", {-179.5, 59, -179, 59.5}, {QStringLiteral("srtm_01_01")}},
  };
  for (const TCase& c : cases) EXPECT_EQ(EGISSRTMTilesCovering(c.Extent, listed), c.Tiles) << c.What;
}

TEST_F(GISElevationTiles, OnlyTheTilesOwnEntryIsTakenFromItsArchive) {
  const QString tif = MakeTile(QStringLiteral("t"));
  const QByteArray tifBytes = ReadAll(tif);
  ASSERT_FALSE(tifBytes.isEmpty());
  const QString other = Dir.filePath(QStringLiteral("other.txt"));
  {
    QFile o(other);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write("not a tile");
  }
  const QString name = QStringLiteral("srtm_38_03");
  struct TCase {
    const char* What;
    QByteArray Archive;
    // The largest unpacked size in bytes that is still accepted. The cases with the tile's exact
    // size and one byte less fix the limit as inclusive.
    qint64 Cap;
    quint16 Error;  // 0: taken
  };
  // A zip archive keeps its directory at the end, so cutting off the second half loses it and the
  // whole archive becomes unreadable.
  QByteArray truncated = Zip({{name + QStringLiteral(".tif"), tif}});
  truncated.chop(truncated.size() / 2);
  QByteArray flipped = Zip({{name + QStringLiteral(".tif"), tif}});
  // The local header takes 30 bytes and the name srtm_38_03.tif another 14, so packed data starts
  // at byte 44. The flipped bytes therefore hit the last four of the name and then the data.
  for (qsizetype i = 40; i < 200 && i < flipped.size(); ++i) flipped[i] = char(flipped[i] ^ 0x5A);
  // The cases separate two kinds of refusal: QX_ZipUnreadable when the archive cannot be opened as
  // one, and QX_TileArchiveNoEntry when no entry has exactly the tile's name. An empty byte array
  // counts as the second kind.
  const QList<TCase> cases{
      {"its entry", Zip({{name + QStringLiteral(".tif"), tif}}), SRTMTileSizeCap, 0},
      {"its entry beside others", Zip({{QStringLiteral("../x"), other}, {QStringLiteral("readme.txt"), other},
                                       {name + QStringLiteral(".tif"), tif}}),
       SRTMTileSizeCap, 0},
      {"only an entry outside", Zip({{QStringLiteral("../") + name + QStringLiteral(".tif"), tif}}), SRTMTileSizeCap,
       QX_TileArchiveNoEntry},
      {"only \"../x\"", Zip({{QStringLiteral("../x"), other}}), SRTMTileSizeCap, QX_TileArchiveNoEntry},
      {"in a folder", Zip({{QStringLiteral("d/") + name + QStringLiteral(".tif"), tif}}), SRTMTileSizeCap,
       QX_TileArchiveNoEntry},
      {"another case", Zip({{QStringLiteral("SRTM_38_03.TIF"), tif}}), SRTMTileSizeCap, QX_TileArchiveNoEntry},
      // Two entries of one name: the consistency check refuses the archive.
      {"twice", Zip({{name + QStringLiteral(".tif"), tif}, {name + QStringLiteral(".tif"), other}}), SRTMTileSizeCap,
       QX_ZipUnreadable},
      {"larger than the cap", Zip({{name + QStringLiteral(".tif"), tif}}), tifBytes.size() - 1, QX_ZipTooLarge},
      {"at the cap", Zip({{name + QStringLiteral(".tif"), tif}}), tifBytes.size(), 0},
      {"no archive", QByteArray("<html>not found</html>"), SRTMTileSizeCap, QX_ZipUnreadable},
      {"no bytes", QByteArray(), SRTMTileSizeCap, QX_TileArchiveNoEntry},
      {"truncated", truncated, SRTMTileSizeCap, QX_ZipUnreadable},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The target folder sits one level below a fresh root, so an entry written through "../" would
    // land in the root and show up in the listing below. Hidden files are listed as well, to catch
    // a temporary file left behind.
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + u'/' + name + QStringLiteral(".tif");
    {
      // An older tile is put in place first: a failed extraction must leave its bytes alone, a
      // successful one must replace them.
      QFile old(target);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    // Stays 0 when nothing is thrown, which matches the cases marked as taken.
    quint16 error = 0;
    try {
      EGISExtractTileFromArchive(c.Archive, name, folder, c.Cap);
    } catch (const EQuarloError& e) {
      error = e.QXError();
    }
    EXPECT_EQ(error, c.Error);
    EXPECT_EQ(ReadAll(target), c.Error ? QByteArray("old") : tifBytes) << "replaced only when complete";
    // Nothing else is written, in the folder or beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name + QStringLiteral(".tif")});
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("cache")});
  }
  // A damaged body inside a well-formed directory: an error, never a crash.
  QTemporaryDir root;
  // Both a normal return and an EQuarloError pass here; an exception of another type would fail
  // the test.
  try {
    EGISExtractTileFromArchive(flipped, name, root.path());
  } catch (const EQuarloError&) {
  }
  // The archive is good this time and the requested tile name is the bad part.
  EXPECT_THROW(EGISExtractTileFromArchive(Zip({{name + QStringLiteral(".tif"), tif}}), QStringLiteral("../x"),
                                          root.path()),
               EQuarloError);
}

TEST_F(GISElevationTiles, TilesAreFetchedFromTheServerOnceAndKeptInTheCache) {
  const QString tif = MakeTile(QStringLiteral("t"));
  Serve(QStringLiteral("srtm_38_03.zip"), Zip({{QStringLiteral("srtm_38_03.tif"), tif}}));
  Serve(QStringLiteral("srtm_39_03.zip"), Zip({{QStringLiteral("srtm_39_03.tif"), tif}}));
  // Served with status 200 like the others, so the fetch itself works and the failure has to come
  // from the unpacking.
  Serve(QStringLiteral("srtm_38_02.zip"), QByteArray("this is no archive"));
  const QString base = StartServer();
  ASSERT_FALSE(base.isEmpty()) << "the local server did not start";
  // One tile already cached.
  {
    QFile cached(Cache + QStringLiteral("/srtm_39_03.tif"));
    ASSERT_TRUE(cached.open(QIODevice::WriteOnly));
    // These bytes are no GeoTIFF and differ from the served tile. Finding them unchanged after the
    // fetch shows that a file present in the cache is neither replaced nor opened as a grid.
    cached.write("cached");
  }
  TQuarloHTTPHelper http;
  http.SetTransferTimeout(20000);
  QString error;
  EXPECT_TRUE(EGISFetchTile(http, base, QStringLiteral("srtm_38_03"), Cache, error)) << error.toStdString();
  EXPECT_EQ(ReadAll(Cache + QStringLiteral("/srtm_38_03.tif")), ReadAll(tif));
  EXPECT_TRUE(EGISFetchTile(http, base, QStringLiteral("srtm_39_03"), Cache, error));
  EXPECT_EQ(ReadAll(Cache + QStringLiteral("/srtm_39_03.tif")), QByteArray("cached"));
  // A second fetch of the first tile takes the cache.
  EXPECT_TRUE(EGISFetchTile(http, base, QStringLiteral("srtm_38_03"), Cache, error));
  // An answer that is no archive, and a tile the server lacks: errors, no file.
  EXPECT_FALSE(EGISFetchTile(http, base, QStringLiteral("srtm_38_02"), Cache, error));
  EXPECT_FALSE(error.isEmpty());
  // Nothing was put into the served folder under this name, so the server answers 404.
  EXPECT_FALSE(EGISFetchTile(http, base, QStringLiteral("srtm_01_01"), Cache, error));
  EXPECT_FALSE(error.isEmpty());
  // entryList sorts by name, which makes the order of the expected list fixed.
  EXPECT_EQ(QDir(Cache).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("srtm_38_03.tif"), QStringLiteral("srtm_39_03.tif")}));
  const QString log = ServerLog();
  // The tile was asked for twice above, so one request proves that the second call was met from
  // the cache. The other tile was there from the start and must not be requested at all.
  EXPECT_EQ(log.count(QStringLiteral("GET /data/srtm_38_03.zip")), 1) << log.toStdString();
  EXPECT_EQ(log.count(QStringLiteral("GET /data/srtm_39_03.zip")), 0) << log.toStdString();
}

TEST_F(GISElevationTiles, ValueRangeOfATilesRectangle) {
  const QString tif = MakeTile(QStringLiteral("t"));
  double lo = 0, hi = 0;
  // The whole tile: -99999 and the band's no-data value left out.
  ASSERT_TRUE(EGISTileValueRange(tif, {5, 45, 10, 50}, lo, hi));
  EXPECT_EQ(lo, 100);
  EXPECT_EQ(hi, 1000);
  // The upper left 2 x 2 cells (centres at 5.625 and 6.875 E, 49.375 and 48.125 N).
  ASSERT_TRUE(EGISTileValueRange(tif, {5, 47.6, 7.4, 50}, lo, hi));
  EXPECT_EQ(lo, 100);
  EXPECT_EQ(hi, 250);
  EXPECT_FALSE(EGISTileValueRange(tif, {20, 20, 21, 21}, lo, hi)) << "outside the tile";
  const QString holes = MakeTile(QStringLiteral("holes"),
                                 "-99999 -99999 -99999 -99999\n-32768 -32768 -32768 -32768\n-99999 -99999 -99999 "
                                 "-99999\n-32768 -32768 -32768 -32768\n");
  EXPECT_FALSE(EGISTileValueRange(holes, {5, 45, 10, 50}, lo, hi)) << "no cell with a height";
  // A damaged file: an error, never a crash.
  const QString damaged = Dir.filePath(QStringLiteral("damaged.tif"));
  QByteArray bytes = ReadAll(tif);
  // Keeps the 8 byte TIFF header, so the file still starts as a TIFF, but cuts off most of what
  // follows.
  bytes.truncate(60);
  {
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  try {
    EGISTileValueRange(damaged, {5, 45, 10, 50}, lo, hi);
    // Any return, true or false, is a failure here. False is kept for a readable tile without a
    // height in the rectangle, while an unreadable file must throw.
    ADD_FAILURE() << "a damaged file was read";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_TileUnreadable);
  }
}

TEST_F(GISElevationTiles, ACollectionFetchesTheMissingTilesOnceAndSavesOneFilePerTile) {
  const QString tif = MakeTile(QStringLiteral("t"));
  Serve(QStringLiteral("srtm_38_03.zip"), Zip({{QStringLiteral("srtm_38_03.tif"), tif}}));
  Serve(QStringLiteral("srtm_39_02.zip"), QByteArray("this is no archive"));
  const QString base = StartServer();
  ASSERT_FALSE(base.isEmpty()) << "the local server did not start";
  // The copy still covers 5 to 10 E although its name belongs to the square east of 10 E. Which
  // tiles are taken depends on name and index, not on the grid inside the file.
  ASSERT_TRUE(QFile::copy(tif, Cache + QStringLiteral("/srtm_39_03.tif")));
  TGISViewer preview;
  qint32 done = 0;
  // Runs one collection to its end with a new generator each time, since a finished one refuses to
  // run again. The preview, the cache folder and the counter are shared between runs, so later
  // expectations build on earlier ones.
  auto collect = [&](const TGIS_Extent& AExtent, const QSet<QString>& AIndex) {
    auto gen = TGClass_EGIS_Elevation::CreateRoot();
    gen->SetPreviewGIS(&preview);
    gen->SetSRTMCacheFolderHint(Cache);
    gen->SetTileServer(base);
    gen->SetTileIndex(AIndex);
    gen->SetWorkExtent(AExtent);
    gen->OnDone = [&](TGClass_EGIS_GeneratorAbstract*) { ++done; };
    // An empty hint means that the generator may run; otherwise the text gives the reason it may
    // not.
    EXPECT_EQ(gen->CanExecuteHint(), QString());
    gen->Execute();
    // Waiting lets the pool's work finish, and processing events delivers what was queued for this
    // thread, which waitForDone alone does not do. The limit on rounds turns a generator that
    // never finishes into a failed check instead of a hang.
    for (int i = 0; i < 10000 && gen->Running(); ++i) {
      QThreadPool::globalInstance()->waitForDone();
      QCoreApplication::processEvents();
    }
    EXPECT_FALSE(gen->Running());
    return gen;
  };
  // No listed tile: done, nothing to save.
  auto none = collect({20, 20, 21, 21}, {QStringLiteral("srtm_38_03")});
  // OnDone is called even when there is nothing to collect, and the message is the same as after a
  // success. Only TileCount and CanSaveData tell the two apart.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(none->TileCount(), 0);
  EXPECT_EQ(none->GetFinishedMessage(), QStringLiteral("Data was downloaded or supplied from the SRTM cache."));
  EXPECT_FALSE(none->CanSaveData());
  // Two tiles, one fetched, one cached.
  auto two = collect({6, 46, 10.5, 47}, {QStringLiteral("srtm_38_03"), QStringLiteral("srtm_39_03")});
  EXPECT_EQ(done, 2);
  EXPECT_EQ(two->TileCount(), 2);
  EXPECT_EQ(two->GetFinishedMessage(), QStringLiteral("Data was downloaded or supplied from the SRTM cache."));
  EXPECT_TRUE(two->CanSaveData());
  EXPECT_NE(preview.Get(QStringLiteral("srtm_38_03")), nullptr);
  EXPECT_NE(preview.Get(QStringLiteral("srtm_39_03")), nullptr);
  EXPECT_EQ(two->CanExecuteHint(), QStringLiteral("Data collection already completed."));
  // The preview shows the tiles cut to the rectangle, as ImageMagick reads the drawing: 25
  // pixels a degree from 4 E and 56 N.
  preview.SetViewSize(300, 300, 96);
  preview.SetVisibleExtent({4, 44, 16, 56});
  const QString drawn = Dir.filePath(QStringLiteral("cut.png"));
  ASSERT_TRUE(TGISRenderer::Render(preview).save(drawn));
  // The row is 56 - 230 / 25 = 46.8 N, between the rectangle's 46 and 47. The cell there holds
  // 320, a real height, so something must be drawn. The two white points below also lie within the
  // tile's own 5 to 10 E and 45 to 50 N, so only the cutting can leave them blank.
  EXPECT_NE(MagickPixel(drawn, 100, 230), QStringLiteral("255,255,255")) << "8 E 46.8 N, inside";
  EXPECT_EQ(MagickPixel(drawn, 40, 165), QStringLiteral("255,255,255")) << "5.6 E 49.4 N, tile outside the rectangle";
  EXPECT_EQ(MagickPixel(drawn, 100, 260), QStringLiteral("255,255,255")) << "8 E 45.6 N, below the rectangle";
  const QString log = ServerLog();
  EXPECT_EQ(log.count(QStringLiteral("GET /data/srtm_38_03.zip")), 1) << log.toStdString();
  EXPECT_EQ(log.count(QStringLiteral("GET /data/srtm_39_03.zip")), 0) << log.toStdString();
  TFileSuggestions names;
  two->GetSuggestionSaveFileNames(names);
  ASSERT_EQ(names.size(), 2);
  EXPECT_EQ(names[0]->FileName, QStringLiteral("srtm_38_03_cutted"));
  // One file per tile, each a grid gdalinfo reads.
  const QString out = Dir.filePath(QStringLiteral("out.tif"));
  two->SaveData(out);
  // The names are built from the chosen one by adding an underscore and the tile's name before the
  // extension.
  const QStringList files = two->SaveFileNames(out);
  EXPECT_EQ(files, (QStringList{Dir.filePath(QStringLiteral("out_srtm_38_03.tif")),
                                Dir.filePath(QStringLiteral("out_srtm_39_03.tif"))}));
  for (const QString& f : files) {
    QByteArray info;
    EXPECT_EQ(RunTool(QStringLiteral("gdalinfo"), {f}, &info), 0) << f.toStdString() << info.toStdString();
  }
  // A tile whose archive is damaged: named in the message, not loaded, nothing to save.
  auto bad = collect({6, 49.5, 10.5, 50.5}, {QStringLiteral("srtm_38_03"), QStringLiteral("srtm_39_02")});
  EXPECT_EQ(done, 3);
  EXPECT_EQ(bad->GetFinishedMessage(), QStringLiteral("The following SRTM tiles could not be downloaded: srtm_39_02"));
  EXPECT_FALSE(bad->CanSaveData());
  EXPECT_EQ(preview.Get(QStringLiteral("srtm_39_02")), nullptr);
  // A cached tile that is no GeoTIFF: named in the message, not loaded, nothing to save.
  {
    QFile f(Cache + QStringLiteral("/srtm_37_03.tif"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("II*\0") + QByteArray(64, '\x7f'));
  }
  // The tile covers 0 to 5 E and is found in the cache, so nothing is fetched. The message is
  // nevertheless the one for a failed download.
  auto unreadable = collect({1, 46, 2, 47}, {QStringLiteral("srtm_37_03")});
  EXPECT_EQ(done, 4);
  EXPECT_EQ(unreadable->GetFinishedMessage(), QStringLiteral("The following SRTM tiles could not be downloaded: srtm_37_03"));
  EXPECT_FALSE(unreadable->CanSaveData());
  EXPECT_EQ(preview.Get(QStringLiteral("srtm_37_03")), nullptr);
  // Without the cache folder: refused.
  auto missing = TGClass_EGIS_Elevation::CreateRoot();
  missing->SetSRTMCacheFolderHint(Dir.filePath(QStringLiteral("nowhere")));
  // The folder was set without a closing slash; the hint shows it with one.
  EXPECT_EQ(missing->CanExecuteHint(), QStringLiteral("The folder %1/ does not exist.").arg(Dir.filePath(QStringLiteral("nowhere"))));
}

TEST_F(GISElevationTiles, BoundToAMapTheRectangleInWGS84TheIndexInThePreviewAndTheMapsPicture) {
  // A map in EPSG 25832 whose viewer shows a red area; the mouse rectangle lies across the
  // point 10 E 50 N where four tiles meet.
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->MapSettings()->SetEPSGCode(25832);
  TGISViewer mapView;
  mapView.SetEPSG(25832);
  mapView.SetViewSize(400, 200);
  auto area = std::make_shared<TGISLayerVector>();
  area->Name = area->Caption = QStringLiteral("area");
  area->EPSG = 25832;
  TGISShape s;
  s.Uid = 1;
  s.ShapeType = TGISShapeType::Polygon;
  // The ring ends on its first point. The area reaches beyond the view set below on every side, so
  // any part of the map's picture must be red.
  s.Parts = {{QPointF(560000, 5530000), QPointF(585000, 5530000), QPointF(585000, 5550000), QPointF(560000, 5550000),
              QPointF(560000, 5530000)}};
  s.Extent = {560000, 5530000, 585000, 5550000};
  area->Shapes = {s};
  area->Extent = s.Extent;
  area->Look.BrushColor = QColor(255, 0, 0);
  area->Look.PenColor = QColor(255, 0, 0);
  mapView.Add(area);
  // 6000 by 3000 metres on 400 by 200 pixels is 15 metres a pixel both ways, so the view keeps its
  // proportions. The mouse rectangle below takes in all of it.
  mapView.SetVisibleExtent({569000, 5537000, 575000, 5540000});
  map->SetGISView(&mapView);
  map->DoMouseRect(Qt::NoModifier, QRect(QPoint(0, 0), QPoint(400, 200)));
  const TGIS_Extent rect = map->MouseSelMapRect();
  ASSERT_GT(rect.XMax, rect.XMin);

  // The tile index: the four tiles, one far away, and a footprint whose name is no tile name.
  const QString geojson = Dir.filePath(QStringLiteral("srtm.geojson"));
  {
    QString features;
    // Appends one footprint as a closed ring, with a comma before every feature but the first.
    // QString's arg writes a double with six significant digits, so 10.000417 becomes 10.0004 and
    // the small overlap between neighbours survives.
    auto feature = [&](const QString& name, double x0, double y0, double x1, double y1) {
      if (!features.isEmpty()) features += u',';
      features += QStringLiteral(
                      "{\"type\":\"Feature\",\"properties\":{\"name\":\"%1\",\"size\":7},\"geometry\":{\"type\":"
                      "\"Polygon\",\"coordinates\":[[[%2,%3],[%4,%3],[%4,%5],[%2,%5],[%2,%3]]]}}")
                      .arg(name)
                      .arg(x0)
                      .arg(y0)
                      .arg(x1)
                      .arg(y1);
    };
    for (const QString& n : {QStringLiteral("srtm_38_02"), QStringLiteral("srtm_39_02"), QStringLiteral("srtm_38_03"),
                             QStringLiteral("srtm_39_03"), QStringLiteral("srtm_01_01")}) {
      const TGIS_Extent f = EGISSRTMTileFootprint(n);
      feature(n, f.XMin, f.YMin, f.XMax, f.YMax);
    }
    // This footprint covers the meeting point of the four tiles, so its position would select it.
    // It counts as a shape in the index layer, but must be missing from the collected tiles
    // because of its name.
    feature(QStringLiteral("../x"), 9, 49, 11, 51);
    QFile f(geojson);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("{\"type\":\"FeatureCollection\",\"features\":[%1]}").arg(features).toUtf8());
  }
  const QString tif = MakeTile(QStringLiteral("t"));
  for (const QString& n : {QStringLiteral("srtm_38_02"), QStringLiteral("srtm_39_02"), QStringLiteral("srtm_38_03"),
                           QStringLiteral("srtm_39_03")})
    ASSERT_TRUE(QFile::copy(tif, Cache + u'/' + n + QStringLiteral(".tif")));

  TGISViewer preview;
  preview.SetEPSG(25832);
  preview.SetViewSize(300, 300);
  QImage picture(200, 100, QImage::Format_RGB32);
  // Black at first, so that the red found later can only come from the map's drawing. The
  // generator gets a pointer to the image, which is declared earlier and so outlives it.
  picture.fill(Qt::black);
  auto gen = TGClass_EGIS_Elevation::CreateRoot();
  gen->SetPreviewGIS(&preview);
  gen->SetMapImage(&picture);
  gen->SetSRTMCacheFolderHint(Cache);
  // No server is started in this test, so all four tiles have to come from the cache.
  gen->SetTileServer(QStringLiteral("http://127.0.0.1:1/"));
  gen->SetTileIndexArchive(Zip({{QStringLiteral("srtm.geojson"), geojson}}));
  qint32 updates = 0, done = 0;
  gen->OnUpdateUIControls = [&](TGClass_EGIS_GeneratorAbstract*) { ++updates; };
  gen->OnDone = [&](TGClass_EGIS_GeneratorAbstract*) { ++done; };
  gen->MapPreview_InitByMap(map.get());
  EXPECT_EQ(gen->ParentMap(), map.get());
  // The preview was set to 25832 above; binding to the map switches it to degrees.
  EXPECT_EQ(preview.EPSG(), 4326);
  // The rectangle's corners in degrees as gdaltransform gives them.
  QByteArray corners;
  {
    QProcess p;
    p.start(QStringLiteral("gdaltransform"), {QStringLiteral("-s_srs"), QStringLiteral("EPSG:25832"),
                                              QStringLiteral("-t_srs"), QStringLiteral("EPSG:4326")});
    ASSERT_TRUE(p.waitForStarted(20000));
    p.write(QStringLiteral("%1 %2\n%3 %4\n").arg(rect.XMin, 0, 'f', 6).arg(rect.YMin, 0, 'f', 6)
                .arg(rect.XMax, 0, 'f', 6).arg(rect.YMax, 0, 'f', 6).toLatin1());
    // gdaltransform reads points until its input ends. Without closing the channel it would keep
    // waiting and the next check would time out.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    corners = p.readAllStandardOutput();
  }
  const QList<QByteArray> lines = corners.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 2) << corners.toStdString();
  const QList<QByteArray> lo = lines[0].simplified().split(' '), hi = lines[1].simplified().split(' ');
  const TGIS_Extent work = gen->WorkExtent();
  // The limits need not equal the two corners exactly. At 10 E the projected grid is turned by
  // about 0.77 degrees against the meridians, which moves a 6000 metre edge by some 80 metres or
  // 0.0007 degrees, well within the tolerance.
  EXPECT_NEAR(work.XMin, lo[0].toDouble(), 2e-3);
  EXPECT_NEAR(work.YMin, lo[1].toDouble(), 2e-3);
  EXPECT_NEAR(work.XMax, hi[0].toDouble(), 2e-3);
  EXPECT_NEAR(work.YMax, hi[1].toDouble(), 2e-3);
  // The rectangle must reach past 10 E and 50 N on both sides, or fewer than four tiles would be
  // needed below.
  EXPECT_LT(work.XMin, 10);
  EXPECT_GT(work.XMax, 10);
  EXPECT_LT(work.YMin, 50);
  EXPECT_GT(work.YMax, 50);

  gen->MapPreview_UpdateSources();
  // The second call must report to the controls again without adding the index layer a second
  // time.
  gen->MapPreview_UpdateSources();
  EXPECT_EQ(updates, 2);
  qsizetype infoLayers = 0;
  for (const auto& l : preview.Items()) infoLayers += l->Name == TGClass_EGIS_Elevation::InfoLayerName;
  EXPECT_EQ(infoLayers, 1);  // loaded once
  auto info = std::dynamic_pointer_cast<TGISLayerVector>(preview.Get(TGClass_EGIS_Elevation::InfoLayerName));
  ASSERT_NE(info, nullptr);
  // The five tile footprints and the one with the unusable name.
  EXPECT_EQ(info->Shapes.size(), 6);
  EXPECT_EQ(info->EPSG, 4326);
  EXPECT_EQ(info->Look.Transparency, 50);
  EXPECT_EQ(info->Params.Value(QStringLiteral("Area.OutlineColor")), QStringLiteral("$000080"));
  EXPECT_EQ(preview.VisibleExtent(), work);
  // The map's picture of the rectangle: the red area.
  EXPECT_TRUE(gen->MapImageShown());
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)), QColor(255, 0, 0));
  // The outlines drawn in maroon at half opacity, the footprints not filled, as ImageMagick
  // reads the drawing: the line at 10 E crosses the row of 52 N near the column 150.
  preview.SetVisibleExtent({4, 44, 16, 56});
  const QString drawn = Dir.filePath(QStringLiteral("index.png"));
  ASSERT_TRUE(TGISRenderer::Render(preview).save(drawn));
  // Maroon, 128,0,0, at half opacity over white gives about 191,127,127. Red then leads by some
  // 64, above the margin of 30, while green and blue stay equal.
  auto reddish = [](const QString& rgb) {
    const QStringList c = rgb.split(u',');
    return c.size() == 3 && c[0].toInt() > c[1].toInt() + 30 && c[1].toInt() == c[2].toInt();
  };
  bool line = false;
  // 10 E falls at (10 - 4) * 25 = 150 and 52 N at row 100. A few columns on either side allow for
  // the width and rounding of the line. The extra footprint ends at 51 N and does not reach this
  // row.
  for (int x = 148; x <= 152; ++x) line = line || reddish(MagickPixel(drawn, x, 100));
  EXPECT_TRUE(line);
  // Columns 75 and 225 are 7 E and 13 E, inside the two northern footprints and away from their
  // edges, so a fill would show here.
  EXPECT_EQ(MagickPixel(drawn, 75, 100), QStringLiteral("255,255,255"));
  EXPECT_EQ(MagickPixel(drawn, 225, 100), QStringLiteral("255,255,255"));
  // Goes back from the wide view used for the drawing to the work rectangle before collecting.
  preview.SetVisibleExtent(work);

  // The collection takes the tiles of the index under the view, by their names; all cached.
  gen->Execute();
  // Starting the collection takes the map's picture away again; it was shown up to this point.
  EXPECT_FALSE(gen->MapImageShown());
  for (int i = 0; i < 10000 && gen->Running(); ++i) {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(done, 1);
  QStringList names;
  for (const auto& t : gen->Tiles()) names << t->Name;
  EXPECT_EQ(names, (QStringList{QStringLiteral("srtm_38_02"), QStringLiteral("srtm_39_02"), QStringLiteral("srtm_38_03"),
                                QStringLiteral("srtm_39_03")}));
  // The size comes from the "size" property that the index gives each footprint.
  EXPECT_EQ(gen->Tiles().first()->Size, 7);
  EXPECT_EQ(gen->GetFinishedMessage(), QStringLiteral("Data was downloaded or supplied from the SRTM cache."));
  EXPECT_TRUE(gen->CanSaveData());
}

}  // namespace
