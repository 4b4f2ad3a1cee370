#pragma once
// GIS test files made in the run by the format library's own command-line tools, and the
// tools' read-out of them, the independent reference the GIS layer is checked against.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

#include "support/TestPictureFolder.h"
#include "support/ToolRun.h"

// Runs a tool to its end (in an empty folder of its own, see RunTestTool); its standard
// output. A tool that is missing or fails stops the test.
// A stand-in reader program in ADir: a shell script (run as a program, not through a shell
// command line) with ABody after its first line; its full path.
inline QString WriteStandInReader(const QTemporaryDir& ADir, const QString& AName, const QByteArray& ABody) {
  const QString path = ADir.filePath(AName);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n" + ABody + "\n");
  f.close();
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

inline QByteArray RunGISTool(const QString& program, const QStringList& args) {
  const TToolRun run = RunTestTool(program, args);
  if (!run.Ok) {
    ADD_FAILURE() << program.toStdString() << " " << args.join(u' ').toStdString() << " failed: "
                  << (run.Found ? run.Err.toStdString() : std::string("not installed"));
    return {};
  }
  return run.Out;
}

// Saves AImage as the test picture AName.png and answers the path of this process's own copy,
// for reading back: the locale repeats of a test run side by side and write the shared picture
// at the same time, so it may be mid-write when another run reads it. Empty when a save fails.
inline QString SaveGISPicture(const QImage& AImage, const QString& AName) {
  static QTemporaryDir own;
  QDir().mkpath(TestPictureFolder());
  const QString file = AName + QStringLiteral(".png");
  const QString path = own.filePath(file);
  if (!own.isValid() || !AImage.save(path) || !AImage.save(TestPictureFolder() + u'/' + file)) return QString();
  return path;
}

// The colour ImageMagick reads at a pixel of a PNG file, as "r,g,b".
inline QString MagickPixel(const QString& file, int x, int y) {
  const QByteArray out = RunGISTool(QStringLiteral("convert"),
                                    {file, QStringLiteral("-format"),
                                     QStringLiteral("%[fx:int(255*p{%1,%2}.r)],%[fx:int(255*p{%1,%2}.g)],%[fx:int(255*p{%1,%2}.b)]")
                                         .arg(x)
                                         .arg(y),
                                     QStringLiteral("info:-")});
  return QString::fromLatin1(out).trimmed();
}


inline void WriteGISFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray ReadGISFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files of one test: points in EPSG 31467 as a shapefile (from a CSV), polygons as
// GeoJSON, a line, a point and a hatch in a DXF drawing (from GeoJSON, beside the points),
// and a GeoTIFF grid in EPSG 25832 (from an ASCII grid).
struct TGISFixtureFiles {
  QTemporaryDir Dir;
  QString Shp, GeoJSON, Dxf, Tif;

  QString In(const QString& name) const { return Dir.filePath(name); }

  void Make() {
    ASSERT_TRUE(Dir.isValid());
    WriteGISFile(In("points.csv"),
                 "id,name,depth,count,day,x,y\n"
                 "1,BK 1,12.5,3,2024-03-01,3500100.0,5500200.0\n"
                 "2,BK 2,7.25,11,2024-03-02,3500400.0,5500350.0\n"
                 "3,\"Brunnen, alt\",0.5,0,2023-12-31,3500250.0,5500500.0\n"
                 "4,BK 4,100,42,2025-01-15,3500000.0,5500000.0\n");
    Shp = In("points.shp");
    RunGISTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:31467", "-oo", "X_POSSIBLE_NAMES=x", "-oo",
                           "Y_POSSIBLE_NAMES=y", "-oo", "AUTODETECT_TYPE=YES", Shp, In("points.csv")});
    GeoJSON = In("areas.geojson");
    WriteGISFile(In("areas_src.geojson"),
                 R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"name":"A","open":true,"area":1.5},
 "geometry":{"type":"Polygon","coordinates":[[[0,0],[10,0],[10,10],[0,10],[0,0]],[[2,2],[4,2],[4,4],[2,4],[2,2]]]}},
{"type":"Feature","properties":{"name":"B","open":false,"area":null},
 "geometry":{"type":"MultiPolygon","coordinates":[[[[20,0],[30,0],[30,5],[20,5],[20,0]]],[[[20,8],[25,8],[25,12],[20,12],[20,8]]]]}}
]})");
    RunGISTool("ogr2ogr", {"-f", "GeoJSON", GeoJSON, In("areas_src.geojson")});
    WriteGISFile(In("site_src.geojson"),
                 R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"Layer":"PIPES"},"geometry":{"type":"LineString","coordinates":[[3500000,5500000],[3500100,5500050],[3500200,5500000]]}},
{"type":"Feature","properties":{"Layer":"WELLS"},"geometry":{"type":"Point","coordinates":[3500150,5500080]}},
{"type":"Feature","properties":{"Layer":"SITES"},"geometry":{"type":"Polygon","coordinates":[[[3500000,5500100],[3500060,5500100],[3500060,5500160],[3500000,5500100]]]}}
]})");
    Dxf = In("site.dxf");
    RunGISTool("ogr2ogr", {"-f", "DXF", Dxf, In("site_src.geojson")});
    WriteGISFile(In("grid.asc"),
                 "ncols 4\nnrows 3\nxllcorner 500000\nyllcorner 5700000\ncellsize 10\nNODATA_value -9999\n"
                 "1 2 3 4\n5 -9999 7 8\n9 10 11 12.5\n");
    Tif = In("grid.tif");
    RunGISTool("gdal_translate", {"-of", "GTiff", "-ot", "Float32", "-a_srs", "EPSG:25832", In("grid.asc"), Tif});
  }
};

// Files may grow only to Bytes while it lives (a full disk, for this process); the signal
// ignored, so a write beyond it fails with an error instead of ending the process.
struct TGISFileSizeLimit {
  rlimit Old{};
  void (*OldHandler)(int) = nullptr;
  explicit TGISFileSizeLimit(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &Old);
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit now = Old;
    now.rlim_cur = Bytes;
    setrlimit(RLIMIT_FSIZE, &now);
  }
  ~TGISFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);
  }
  TGISFileSizeLimit(const TGISFileSizeLimit&) = delete;
  TGISFileSizeLimit& operator=(const TGISFileSizeLimit&) = delete;
};
