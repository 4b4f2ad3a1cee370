// The kit's vector file writer: the drawing format, and an existing file replaced only by a
// whole new one, checked with the format library's own tool.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "gis/kit/GISGeo.h"
#include "gis/kit/GISKit.h"
#include "tests/gis/GISToolInfo.h"

namespace {

TGISShape PointAt(double X, double Y, const QVariantList& Values) {
  TGISShape s;
  s.ShapeType = TGISShapeType::Point;
  s.Parts = {{QPointF(X, Y)}};
  s.Values = QVector<QVariant>(Values.begin(), Values.end());
  return s;
}

TGISLayerVector Boreholes(int Count, const QString& Note = QStringLiteral("B")) {
  TGISLayerVector layer;
  layer.EPSG = 31467;
  layer.Fields = {{"NAME", TGISFieldType::String, 254}, {"DEPTH", TGISFieldType::Float, 12, 2}};
  for (int i = 0; i < Count; ++i) layer.Shapes.append(PointAt(3500000 + i, 5500000 + i, {Note, 10.5 + i}));
  return layer;
}

QByteArray Bytes(const QString& Path) {
  QFile f(Path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files of a folder, hidden ones too.
QStringList FilesIn(const QString& Folder) {
  return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// A drawing keeps the geometry of every shape (points, lines and areas) but no field.
TEST(GISVectorFileWriting, ADrawingKeepsTheGeometryButNoField) {
  TGISLayerVector layer = Boreholes(2);
  TGISShape line;
  line.ShapeType = TGISShapeType::Arc;
  line.Parts = {{QPointF(3500000, 5500000), QPointF(3500100, 5500050)}};
  line.Values = {QStringLiteral("L"), 1.0};
  layer.Shapes.append(line);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("drawing.DXF"));
  GISWriteVectorFile(layer, path, 0);
  const TGISToolInfo info = GISToolInfo(path);
  EXPECT_EQ(info.Count, 3);
  EXPECT_FALSE(info.Fields.contains(QStringLiteral("NAME"))) << info.Fields.join(u' ').toStdString();
  EXPECT_FALSE(info.Fields.contains(QStringLiteral("DEPTH")));
  const QString all = QString::fromUtf8(RunGISTool(QStringLiteral("ogrinfo"), {"-ro", "-al", "-q", path}));
  EXPECT_EQ(all.count(QStringLiteral("POINT (")), 2) << all.toStdString();
  EXPECT_EQ(all.count(QStringLiteral("LINESTRING (")), 1);
  EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("drawing.DXF")});
}

// A write that fails (the disk full) leaves every part of the old file as it was and no new
// part behind, for a format of one file and for one of several.
TEST(GISVectorFileWriting, AFailedWriteKeepsTheOldFile) {
  const QString note(200, u'x');
  for (const char* name : {"wells.shp", "wells.json", "wells.mif"}) {
    SCOPED_TRACE(name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    GISWriteVectorFile(Boreholes(3), path, 0);
    const QStringList before = FilesIn(dir.path());
    QList<QByteArray> old;
    for (const QString& f : before) old.append(Bytes(dir.filePath(f)));
    {
      TGISFileSizeLimit limit(64 * 1024);
      EXPECT_THROW(GISWriteVectorFile(Boreholes(2000, note), path, 0), EQuarloError);
    }
    ASSERT_EQ(FilesIn(dir.path()), before);
    for (qsizetype i = 0; i < before.size(); ++i) EXPECT_EQ(Bytes(dir.filePath(before[i])), old[i]) << before[i].toStdString();
    EXPECT_EQ(GISToolInfo(path).Count, 3);
  }
}

// A new file takes the old one's place part by part; a part the old file had and the new
// write does not make (an index of the old shapes) goes, other files of the folder stay.
TEST(GISVectorFileWriting, ANewFileReplacesEveryPartOfTheOld) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("wells.shp"));
  GISWriteVectorFile(Boreholes(5), path, 0);
  for (const char* extra : {"wells.qix", "wells.txt", "other.dbf"}) {
    QFile f(dir.filePath(QString::fromLatin1(extra)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  GISWriteVectorFile(Boreholes(2), path, 25832);
  const TGISToolInfo info = GISToolInfo(path);
  EXPECT_EQ(info.Count, 2);
  EXPECT_EQ(info.EPSG, 25832);
  EXPECT_EQ(info.Fields, QStringList({"NAME", "DEPTH"}));
  const QStringList files = FilesIn(dir.path());
  EXPECT_FALSE(files.contains(QStringLiteral("wells.qix")));
  EXPECT_TRUE(files.contains(QStringLiteral("wells.txt")));
  EXPECT_TRUE(files.contains(QStringLiteral("other.dbf")));
  for (const QString& f : files) EXPECT_FALSE(f.startsWith(u'.')) << f.toStdString();
}

TEST(GISVectorFileWriting, AMissingFolderOrAFolderAsTargetFails) {
  QTemporaryDir dir;
  EXPECT_THROW(GISWriteVectorFile(Boreholes(1), dir.filePath(QStringLiteral("none/wells.shp")), 0), EQuarloError);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.json")));
  EXPECT_THROW(GISWriteVectorFile(Boreholes(1), dir.filePath(QStringLiteral("taken.json")), 0), EQuarloError);
  EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("taken.json")});
}

// The main file keeps the name asked for, its extension in the case given, though the
// driver writes it in its own case.
TEST(GISVectorFileWriting, TheMainFileKeepsTheCaseOfItsName) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("wells.SHP"));
  GISWriteVectorFile(Boreholes(3), path, 0);
  EXPECT_TRUE(FilesIn(dir.path()).contains(QStringLiteral("wells.SHP"))) << FilesIn(dir.path()).join(u' ').toStdString();
  EXPECT_EQ(GISToolInfo(path).Count, 3);
  GISWriteVectorFile(Boreholes(2), path, 0);
  EXPECT_EQ(GISToolInfo(path).Count, 2);
}
