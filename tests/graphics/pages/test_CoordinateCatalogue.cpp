// The catalogue the coordinate dialogs offer: the library's geographic systems, then its
// projected ones, with names; user systems from ".PRJ" files, a file that is too large or
// damaged skipped and named; names and areas of use by code, easting first.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "graphics/pages/TG_CoordinateSystems.h"

namespace {

const TCoordinateSystemEntry* Find(const QList<TCoordinateSystemEntry>& AList, qint32 ACode) {
  for (const TCoordinateSystemEntry& e : AList)
    if (e.EPSG == ACode) return &e;
  return nullptr;
}

void Write(const QString& APath, const QByteArray& ABytes) {
  QFile f(APath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(ABytes), ABytes.size());
}

QByteArray LocalPRJ(const char* AName, int ACode) {
  return QStringLiteral(
             "PROJCS[\"%1\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
             "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
             "PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",9],PARAMETER[\"scale_factor\",1],"
             "PARAMETER[\"false_easting\",1000],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]%2]")
      .arg(QLatin1String(AName),
           ACode ? QStringLiteral(",AUTHORITY[\"EPSG\",\"%1\"]").arg(ACode) : QString())
      .toUtf8();
}

TEST(CoordinateCatalogue, GeographicSystemsComeFirstThenProjectedOnesWithTheirNames) {
  const QList<TCoordinateSystemEntry> all = CoordinateSystemCatalogue();
  ASSERT_GT(all.size(), 1000);
  const TCoordinateSystemEntry* wgs = Find(all, 4326);
  const TCoordinateSystemEntry* gk3 = Find(all, 31467);
  ASSERT_NE(wgs, nullptr);
  ASSERT_NE(gk3, nullptr);
  EXPECT_EQ(wgs->Name, QStringLiteral("WGS 84"));
  EXPECT_EQ(wgs->Kind, TCoordinateSystemKind::Geographic);
  EXPECT_EQ(gk3->Kind, TCoordinateSystemKind::Projected);
  EXPECT_TRUE(gk3->Name.contains(QStringLiteral("Gauss"), Qt::CaseInsensitive)) << gk3->Name.toStdString();
  // One block of each kind, in the order of the codes list.
  qsizetype firstProjected = -1;
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (all[i].Kind == TCoordinateSystemKind::Projected && firstProjected < 0) firstProjected = i;
    if (firstProjected >= 0) {
      EXPECT_EQ(all[i].Kind, TCoordinateSystemKind::Projected) << i;
    }
  }
  const QList<qint32> codes = CollectCoordinateSystemCodes();
  ASSERT_EQ(codes.size(), all.size());
  for (qsizetype i = 0; i < all.size(); i += 97) EXPECT_EQ(codes[i], all[i].EPSG) << i;
  EXPECT_EQ(CoordinateSystemName(31467), gk3->Name);
  EXPECT_EQ(CoordinateSystemName(999999), QString());
}

TEST(CoordinateCatalogue, UserSystemsSkipAndNameTooLargeOrDamagedFiles) {
  QTemporaryDir dir;
  Write(dir.filePath("b_local.PRJ"), LocalPRJ("Local B", 990002));
  Write(dir.filePath("a_local.prj"), LocalPRJ("Local A", 0));
  Write(dir.filePath("c_broken.prj"), "PROJCS[\"half");
  Write(dir.filePath("d_empty.prj"), "");
  // Larger than the limit: a valid definition padded with blanks is refused unread.
  Write(dir.filePath("e_large.prj"), LocalPRJ("Local E", 990005) + QByteArray(MaxPRJFileSize, ' '));
  Write(dir.filePath("f_text.txt"), LocalPRJ("Not a PRJ", 990006));
  const TUserCoordinateSystems user = ReadUserCoordinateSystems(dir.path());
  ASSERT_EQ(user.Systems.size(), 2);
  EXPECT_EQ(user.Systems[0].Name, QStringLiteral("Local A"));
  EXPECT_EQ(user.Systems[0].EPSG, 0) << "no identifier, no code";
  EXPECT_EQ(user.Systems[1].Name, QStringLiteral("Local B"));
  EXPECT_EQ(user.Systems[1].EPSG, 990002);
  EXPECT_EQ(user.Systems[1].Kind, TCoordinateSystemKind::User);
  EXPECT_TRUE(user.Systems[1].File.endsWith(QStringLiteral("b_local.PRJ")));
  EXPECT_EQ(user.Skipped, (QStringList{"c_broken.prj", "d_empty.prj", "e_large.prj"}));
  EXPECT_TRUE(ReadUserCoordinateSystems(dir.filePath("missing")).Systems.isEmpty());
  EXPECT_TRUE(ReadUserCoordinateSystems(QString()).Skipped.isEmpty());
}

TEST(CoordinateCatalogue, TheAreaOfUseIsGivenEastingFirst) {
  double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  // Zone 3 of the 3-degree Gauss-Krueger strips (7.5 to 10.5 degrees east in Germany):
  // eastings about 3.3 to 3.7 million, northings about 5.2 to 6.1 million.
  ASSERT_TRUE(CoordinateSystemExtent(31467, x1, y1, x2, y2));
  EXPECT_GT(x1, 3.2e6);
  EXPECT_LT(x2, 3.8e6);
  EXPECT_GT(y1, 5.1e6);
  EXPECT_LT(y2, 6.2e6);
  EXPECT_LT(x1, x2);
  EXPECT_LT(y1, y2);
  ASSERT_TRUE(CoordinateSystemExtent(4326, x1, y1, x2, y2));
  EXPECT_EQ(x1, -180);
  EXPECT_EQ(y2, 90);
  double keep = 7;
  EXPECT_FALSE(CoordinateSystemExtent(999999, keep, keep, keep, keep));
  EXPECT_EQ(keep, 7);
}

}  // namespace
