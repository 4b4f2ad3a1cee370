// 3D world points with their Ungenerate TIN and free-text forms, the map geometry and the
// tile-service configuration.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>

#include "base/EXT_INIT.h"
#include "base/Quarlo.FileWriter.h"
#include "support/NullProgress.h"
#include "base/StringList.h"
#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/TG_EGIS_Geometry.h"
#include "graphics/pages/TG_WorldPoints3D.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

namespace {

// A progress window that counts its steps and, from a given step on, acts as if the user
// had pressed Cancel.
class TCountingProgress : public TNullProgress {
 public:
  qint32 Steps = 0;
  qint32 CancelAtStep = -1;
  // Both ways of reporting a step end in the same counter.
  void SetActionTxtInc(const QString&) override { IncProgressPosition(); }
  void IncProgressPosition() override {
    ++Steps;
    // Sets only the flag; the reader has to look at it and stop by itself. With the default of -1
    // it is not set.
    if (CancelAtStep >= 0 && Steps >= CancelAtStep) ActionCancelRequested = true;
  }
};

// Provides an empty point list and a temporary folder for the files, which is removed with the
// fixture.
class WorldPoints3D : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicPageClasses();
    ASSERT_TRUE(dir.isValid());
    points = TGClass_WorldPoints3D::CreateRoot();
  }
  void TearDown() override {
    // Both are global. A progress object lives on the stack of its test, so GAction must not keep
    // pointing to it, and a write fault must not reach the next test when this one ended early.
    GAction = nullptr;
    SetFileWriteFault(nullptr);
  }
  QString Write(const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    // The file is closed when f goes out of scope, so its bytes are written before the caller
    // opens the path.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  void ExpectPoint(int i, double x, double y, double z) {
    TGClass_WorldPoint3D* p = points->PointAt(i);
    // A failing ASSERT leaves this helper only, not the test that called it.
    ASSERT_NE(p, nullptr) << i;
    EXPECT_EQ(p->X(), x) << i;
    EXPECT_EQ(p->Y(), y) << i;
    EXPECT_EQ(p->Z(), z) << i;
  }
  QTemporaryDir dir;
  TQuarloPtr<TGClass_WorldPoints3D> points;
};

TEST_F(WorldPoints3D, TinLinesGivePointsAndTheExtent) {
  const QString path = Write("a.tin",
                             "12 3.5D2 4 7.25\r\n"
                             "13 -3 5.5 -1E1\n"
                             "END\r\n"
                             "14 1 2\n"            // three tokens: no point line
                             "15 1 2x 3 4\n"       // "x" ends a token: 15, 1, 2, 3, 4 -> a point
                             "16 1 2 3-4\n"        // "3-4" is no number
                             "17 1 1D999 3\n"      // too large for a real
                             "\n"
                             "18 0.5 -2 9 8 7\n"   // tokens beyond the fourth are ignored
                             "END");
  TQLU_UngResult result;
  // The loader must reset the result, or the count would start from this value.
  result.PntC = 99;
  points->AddPoint(1, 1, 1);  // replaced
  points->LoadFromUngenerateTin(path, result);
  ASSERT_EQ(points->PointCount(), 4);
  ExpectPoint(0, 350, 4, 7.25);
  ExpectPoint(1, -3, 5.5, -10);
  ExpectPoint(2, 1, 2, 3);
  ExpectPoint(3, 0.5, -2, 9);
  EXPECT_EQ(result.PntC, 4);
  // The extent covers accepted points only.
  EXPECT_EQ(result.MinX, -3);
  EXPECT_EQ(result.MaxX, 350);
  EXPECT_EQ(result.MinY, -2);  // X 350, -3, 1, 0.5; Y 4, 5.5, 2, -2
  EXPECT_EQ(result.MaxY, 5.5);
  EXPECT_FALSE(result.OverMaxPP);
  EXPECT_FALSE(result.HasCoordErr);
  EXPECT_FALSE(result.HasSignDefs);
  EXPECT_EQ(result.PolyC, 0);
}

// The list is capped at 8193 points. Further ones set OverMaxPP and are not stored, and the load
// still ends without an error.
TEST_F(WorldPoints3D, TinReaderTakesAtMost8193Points) {
  QByteArray text;
  for (int i = 1; i <= 10000; ++i) text += QByteArray::number(i) + ' ' + QByteArray::number(i) + ".5 2 3\r\n";
  text += "END\r\n";
  TCountingProgress progress;
  GAction = &progress;
  TQLU_UngResult result;
  points->LoadFromUngenerateTin(Write("big.tin", text), result);
  EXPECT_EQ(points->PointCount(), 8193);
  EXPECT_EQ(result.PntC, 8193);
  EXPECT_TRUE(result.OverMaxPP);
  // From the last point kept; the dropped ones, up to 10000.5, do not widen the extent.
  EXPECT_EQ(result.MaxX, 8193.5);
  ExpectPoint(8192, 8193.5, 2, 3);
  // Reading goes on to the end of the file: one step a line.
  EXPECT_EQ(progress.Steps, 10001);
}

TEST_F(WorldPoints3D, EmptyTinFileGivesNoPoints) {
  points->AddPoint(1, 2, 3);
  TQLU_UngResult result;
  points->LoadFromUngenerateTin(Write("empty.tin", ""), result);
  EXPECT_EQ(points->PointCount(), 0);
  EXPECT_EQ(result.PntC, 0);
  // Without points the extent keeps its start values, with the minimum above the maximum. A caller
  // has to look at PntC before using it.
  EXPECT_EQ(result.MinX, 1e27);
  EXPECT_EQ(result.MinY, 1e27);
  EXPECT_EQ(result.MaxX, -1e27);
  EXPECT_EQ(result.MaxY, -1e27);
  EXPECT_FALSE(result.OverMaxPP);
}

TEST_F(WorldPoints3D, MissingTinFileRaises1686AndKeepsThePoints) {
  // The message checked below comes from the string resources.
  LoadAllStringResources();
  points->AddPoint(1, 2, 3);
  TQLU_UngResult result;
  const QString path = dir.filePath(QStringLiteral("none.tin"));
  try {
    points->LoadFromUngenerateTin(path, result);
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1686);
    EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
  }
  // The old points are still there, so a file that cannot be opened must fail before the list is
  // cleared.
  EXPECT_EQ(points->PointCount(), 1);
  EXPECT_EQ(ErrorOf([&] { points->LoadFromUngenerateTin(dir.path(), result); }), 1686);  // a folder
}

// A cancelled load leaves neither the lines read so far nor the earlier point, so a caller never
// works with part of a file. It ends without an exception.
TEST_F(WorldPoints3D, CancelledTinReadingEndsEmpty) {
  QByteArray text;
  for (int i = 1; i <= 100; ++i) text += QByteArray::number(i) + " 1 2 3\n";
  TCountingProgress progress;
  progress.CancelAtStep = 10;
  GAction = &progress;
  points->AddPoint(1, 2, 3);
  TQLU_UngResult result;
  EXPECT_NO_THROW(points->LoadFromUngenerateTin(Write("c.tin", text), result));
  EXPECT_EQ(points->PointCount(), 0);
  EXPECT_EQ(progress.Steps, 10);  // reading stopped at the cancel
}

// A line is read up to a bound and a longer one skipped: a file of one endless line costs
// no more memory than the bound.
TEST_F(WorldPoints3D, OverlongTinLineIsSkipped) {
  QByteArray text = "1 1 2 3\n2 7 8 9";
  text += QByteArray(4 * TGClass_WorldPoints3D::MaxLineLength, ' ');  // a point line, too long
  text += "\n3 4 5 6\n4 ";
  text += QByteArray(TGClass_WorldPoints3D::MaxLineLength, '8');  // no line end at the end
  TQLU_UngResult result;
  points->LoadFromUngenerateTin(Write("long.tin", text), result);
  ASSERT_EQ(points->PointCount(), 2);
  ExpectPoint(0, 1, 2, 3);
  ExpectPoint(1, 4, 5, 6);
  // A line just below the bound is read.
  QByteArray edge = "1 2 3 ";
  // The start has 6 characters; zeros fill the line up to two below the bound and "40" completes
  // it. The line end does not count towards the bound, hence the + 2 below. Z is 40 with many
  // leading zeros.
  edge += QByteArray(TGClass_WorldPoints3D::MaxLineLength - edge.size() - 2, '0');
  edge += "40\r\n";
  ASSERT_EQ(edge.size(), TGClass_WorldPoints3D::MaxLineLength + 2);
  points->LoadFromUngenerateTin(Write("edge.tin", edge), result);
  ASSERT_EQ(points->PointCount(), 1);
  ExpectPoint(0, 2, 3, 40);
}

TEST_F(WorldPoints3D, FreeTextLinesOfThreeNumbers) {
  points->AddPoint(9, 9, 9);  // kept: the points are appended
  // These lines have no leading number: X comes first. Semicolons separate like blanks, a fourth
  // value is ignored, and lines with two numbers, with "3-" or with "x" in front are passed over.
  // Three of the six give points.
  points->AddFromASCII(QStringList{QStringLiteral("1.5 2 3"), QStringLiteral("4;5;6.25"), QStringLiteral("7 8"),
                                   QStringLiteral("1 2 3-"), QStringLiteral("3.5D2 -1 0 99"), QStringLiteral("x 1 2 3")});
  ASSERT_EQ(points->PointCount(), 4);
  ExpectPoint(0, 9, 9, 9);
  ExpectPoint(1, 1.5, 2, 3);
  ExpectPoint(2, 4, 5, 6.25);
  ExpectPoint(3, 350, -1, 0);
  TStringList list;
  list.Add(QStringLiteral("-1 -2 -3"));
  // The same reading from a TStringList, again appended to what is there.
  points->AddFromASCII(list);
  ExpectPoint(4, -1, -2, -3);
}

TEST_F(WorldPoints3D, UngenerateLinesWithFiveDecimalsAndEND) {
  points->AddPoint(1.5, -2.25, 1234567.123456);
  // 0.000004 is less than half of the fifth decimal and is written as zero; so is 1e-7, without an
  // exponent.
  points->AddPoint(0.000004, 10, 1e-7);
  TStringList plain;
  points->SaveToUngenerateTin(plain, false);
  EXPECT_EQ(plain.Text(), QStringLiteral("1.50000 -2.25000 1234567.12346\r\n"
                                         "0.00000 10.00000 0.00000\r\n"
                                         "END\r\n"));
  TStringList withID;
  withID.Add(QStringLiteral("kept"));
  // The lines are added to the list, so "kept" stays in front and the first point is at index 1.
  // The points are numbered from 1 whatever the list held before.
  points->SaveToUngenerateTin(withID, true);
  ASSERT_EQ(withID.Count(), 4);
  EXPECT_EQ(withID[1], QStringLiteral("1 1.50000 -2.25000 1234567.12346"));
  EXPECT_EQ(withID[2], QStringLiteral("2 0.00000 10.00000 0.00000"));
  EXPECT_EQ(withID[3], QStringLiteral("END"));
  // A value from 1e15 on is written with all its digits, neither as infinite (rounding it to
  // 5 decimals scaled it beyond the largest double) nor in the exponent form ("1E16").
  TStringList large;
  auto big = TGClass_WorldPoints3D::CreateRoot();
  big->AddPoint(1e16, -123456789012345678.0, 1e15 + 0.125);
  // Scaling 1e305 by 100000 for the rounding would give 1e310, above the largest double of about
  // 1.8e308.
  big->AddPoint(1e305, -2.5e307, 0.5);
  big->SaveToUngenerateTin(large, true);
  ASSERT_EQ(large.Count(), 3);
  // The last digits of Y differ from the literal above, 680 for 678, but both name the same
  // double, as the reading back below confirms.
  EXPECT_EQ(large[0], QStringLiteral("1 10000000000000000.00000 -123456789012345680.00000 1000000000000000.12500"));
  ASSERT_TRUE(large[1].startsWith(QStringLiteral("2 ")));
  EXPECT_FALSE(large[1].contains(u'E', Qt::CaseInsensitive) || large[1].contains(QStringLiteral("INF"), Qt::CaseInsensitive))
      << large[1].toStdString();
  EXPECT_TRUE(large[1].endsWith(QStringLiteral(" 0.50000"))) << large[1].toStdString();
  auto read = TGClass_WorldPoints3D::CreateRoot();
  // mid(2) cuts off the point number and its blank, because the free-text reader would take the
  // number for X.
  read->AddFromASCII(QStringList{large[0].mid(2), large[1].mid(2)});
  ASSERT_EQ(read->PointCount(), 2);
  EXPECT_EQ(read->PointAt(0)->X(), 1e16);
  EXPECT_EQ(read->PointAt(0)->Y(), -123456789012345678.0);
  EXPECT_EQ(read->PointAt(0)->Z(), 1e15 + 0.125);
  EXPECT_EQ(read->PointAt(1)->X(), 1e305);
  EXPECT_EQ(read->PointAt(1)->Y(), -2.5e307);
  // An empty list writes END alone.
  TStringList none;
  TGClass_WorldPoints3D::CreateRoot()->SaveToUngenerateTin(none, true);
  EXPECT_EQ(none.Text(), QStringLiteral("END\r\n"));
}

TEST_F(WorldPoints3D, UngenerateFileReadsBack) {
  points->AddPoint(3500000.12345, 5800000.5, 101.25);
  points->AddPoint(-1, 0.5, 2);
  const QString path = dir.filePath(QStringLiteral("out.tin"));
  // Written with numbers, since the TIN reader drops the first token of a line. Without them X
  // would be lost and the three remaining tokens would be no point line.
  points->SaveToUngenerateTinFile(path, true);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("1 3500000.12345 5800000.50000 101.25000\r\n2 -1.00000 0.50000 2.00000\r\nEND\r\n"));
  auto back = TGClass_WorldPoints3D::CreateRoot();
  TQLU_UngResult result;
  back->LoadFromUngenerateTin(path, result);
  ASSERT_EQ(back->PointCount(), 2);
  // Comes back exactly because the value has no more than the five decimals that are written.
  EXPECT_EQ(back->PointAt(0)->X(), 3500000.12345);
  EXPECT_EQ(back->PointAt(1)->Z(), 2);
}

// The file goes through a new file that replaces the target only once all of it reached the
// disk: a full disk leaves the old file as it was and raises.
TEST_F(WorldPoints3D, UngenerateFileFailureKeepsTheOldFile) {
  const QString path = Write("old.tin", "old contents\r\n");
  points->AddPoint(1, 2, 3);
  // Fails at the flush, when the new file has its content but is not yet known to be on the disk.
  // Returning 0 lets the other steps pass.
  SetFileWriteFault([](TFileWriteStep step) { return step == TFileWriteStep::Flush ? ENOSPC : 0; });
  EXPECT_NE(ErrorOf([&] { points->SaveToUngenerateTinFile(path, true); }), 0);
  // Removed before the last check, so that the missing folder alone causes the failure there.
  SetFileWriteFault(nullptr);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old contents\r\n"));
  // The unfinished new file must be gone as well, with only the old one left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.tin")});
  EXPECT_NE(ErrorOf([&] { points->SaveToUngenerateTinFile(dir.filePath(QStringLiteral("no/such/x.tin")), true); }), 0);
}

TEST_F(WorldPoints3D, NewGeometryIsAPolygonWithoutPoints) {
  auto geometry = TGClass_EGIS_Geometry::CreateRoot();
  EXPECT_EQ(geometry->GetGeometryType(), gbt_polygon);
  ASSERT_NE(geometry->GetWorldPoints3D(), nullptr);
  EXPECT_EQ(geometry->GetWorldPoints3D()->PointCount(), 0);
  EXPECT_EQ(geometry->ClassImageIndex(), 150);
  // Starts at -1 so that the 0 below shows the call has set it.
  qint16 old = -1;
  const TSTMIdf idf = geometry->GetStmIdf(old);
  EXPECT_EQ(old, 0);
  EXPECT_EQ(idf.STM_ID, QStringLiteral("Quarlo-QuarloEmbeddedGISGeometry"));
  EXPECT_EQ(idf.STM_SVHi, 2);
  EXPECT_EQ(idf.STM_SVLo, 0);
  // The numbers under which RegisterGraphicPageClasses enters the classes; each must lead back to
  // its own class.
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(1011), TGClass_EGIS_Geometry::StaticClass());
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(1140), TGClass_EGIS_TMSConfig::StaticClass());
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(344), TGClass_WorldPoint3D::StaticClass());
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(345), TGClass_WorldPoints3D::StaticClass());
}

TEST_F(WorldPoints3D, GeometryStreamCarriesItsHeaderAndPoints) {
  auto geometry = TGClass_EGIS_Geometry::CreateRoot();
  // Not the polygon type of a new geometry, so finding a line after loading proves that the type
  // was stored.
  geometry->SetGeometryType(gbt_line);
  geometry->GetWorldPoints3D()->AddPoint(1.25, 2.5, -3);
  geometry->GetWorldPoints3D()->AddPoint(4, 5, 6);
  const QByteArray bytes = geometry->SaveQuarloClassToBytes();
  // Header: old class id 0, identifier length, identifier, version 2.0.
  const QByteArray id = "Quarlo-QuarloEmbeddedGISGeometry";
  // Two bytes each for the old class id, the identifier's length and the version make 6. The
  // stream must be longer than that with the identifier, because the points follow.
  ASSERT_GT(bytes.size(), 6 + id.size());
  // The length takes two bytes, low byte first; the identifier has 32 characters, so the high byte
  // is zero. The byte count is given for the literal because it would otherwise end at its first
  // zero.
  EXPECT_EQ(bytes.left(4), QByteArray("\0\0", 2) + char(id.size()) + '\0');
  EXPECT_EQ(bytes.mid(4, id.size()), id);
  EXPECT_EQ(bytes.mid(4 + id.size(), 2), QByteArray("\x02\x00", 2));
  auto back = TGClass_EGIS_Geometry::CreateRoot();
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(bytes));
  EXPECT_EQ(back->GetGeometryType(), gbt_line);
  ASSERT_EQ(back->GetWorldPoints3D()->PointCount(), 2);
  EXPECT_EQ(back->GetWorldPoints3D()->PointAt(0)->X(), 1.25);
  EXPECT_EQ(back->GetWorldPoints3D()->PointAt(1)->Z(), 6);
}

// The settings are kept in memory, so each test begins without a stored tile server and gets the
// default address.
class TileServiceConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicPageClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    LoadAllStringResources();
  }
  void TearDown() override { SetUserRegistry(nullptr); }
  // Stores the address as a user setting would be stored, without any check; the checking is done
  // on reading.
  static void SetServer(const QString& address) {
    RegWriteString(QStringLiteral("ChildWindows\\EGIS"), QStringLiteral("TMS"), QStringLiteral("OSMTileServer"), address);
  }
};

TEST_F(TileServiceConfig, DefinitionLinesAsGiven) {
  const QString server = TGClass_EGIS_TMSConfig::DefaultOSMTileServer;
  EXPECT_TRUE(server.startsWith(QStringLiteral("https://")));
  EXPECT_TRUE(server.endsWith(QStringLiteral("/osm/")));
  EXPECT_EQ(TGClass_EGIS_TMSConfig::GetTMSConfigString(),
            QStringLiteral("[TatukGIS Layer]\r\nStorage=WEBTILES\r\nType=TMS\r\nName=OpenStreetMaps Tiles\r\n"
                           "Caption=OpenStreetMaps Tiles\r\nUrl1=") +
                server + QStringLiteral("\r\nFormat=png\r\n"));
}

// The address is put into a definition made of lines, so it is checked each time it is read and a
// stored value can be refused.
TEST_F(TileServiceConfig, TileServerAddressIsASetting) {
  SetServer(QStringLiteral("https://tiles.example.net/maps/osm/"));
  EXPECT_EQ(TGClass_EGIS_TMSConfig::OSMTileServerAddress(), QStringLiteral("https://tiles.example.net/maps/osm/"));
  EXPECT_TRUE(TGClass_EGIS_TMSConfig::GetTMSConfigString().contains(
      QStringLiteral("\r\nUrl1=https://tiles.example.net/maps/osm/\r\nFormat=png\r\n")));
  // A value that is no plain HTTPS address ending in "/osm/" would change the definition's
  // lines or its meaning: the default stands instead.
  for (const char* bad : {"http://tiles.example.net/osm/", "https://tiles.example.net/tiles/",
                          "https://tiles.example.net/osm/\r\nStorage=FILE", "https://tiles.example.net/o sm/osm/",
                          "https:///osm/", "https://tiles.example.net/osm/?a=1", "tiles.example.net/osm/"}) {
    SetServer(QString::fromLatin1(bad));
    EXPECT_EQ(TGClass_EGIS_TMSConfig::OSMTileServerAddress(), TGClass_EGIS_TMSConfig::DefaultOSMTileServer) << bad;
    // The heading and its six entries end in seven line breaks; an address bringing its own would
    // make it eight.
    EXPECT_EQ(TGClass_EGIS_TMSConfig::GetTMSConfigString().count(QStringLiteral("\r\n")), 7) << bad;
  }
}

TEST_F(TileServiceConfig, OSMDefaults) {
  auto config = TGClass_EGIS_TMSConfig::CreateRoot();
  config->InitOSMDefaults();
  // The name follows the language of the user interface, whereas the description below is the same
  // English text in every language.
  EXPECT_EQ(config->ServiceName(), ResStr(8570));  // the user interface's language
  EXPECT_EQ(ResStrLang(8570, gstr_english), QStringLiteral("OpenStreetMaps Tiles"));
  EXPECT_FALSE(config->ServiceName().isEmpty());
  EXPECT_EQ(config->GetUserClassName(), config->ServiceName());
  EXPECT_EQ(config->ServiceDescription(), QStringLiteral("OpenStreetMaps Tiles"));
  // The configuration is the same text that the static function builds, including a tile server
  // taken from the settings.
  EXPECT_EQ(config->ServiceConfigString(), TGClass_EGIS_TMSConfig::GetTMSConfigString());
}

}  // namespace
