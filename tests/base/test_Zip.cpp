#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"
#include "support/TestSupport.h"
#include "support/ZipTestSupport.h"

namespace {

QStringList FilesBelow(const QString& folder) {
  QStringList out;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
  out.sort();
  return out;
}

QByteArray ReadFile(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& name, const QByteArray& data) {
  QDir().mkpath(QFileInfo(name).path());
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

class FakeProgress : public IZipProgress {
 public:
  void Start(quint16 caption, int maximum, int options) override {
    Log << QString("start %1 %2 %3").arg(caption).arg(maximum).arg(options);
  }
  void Step(const QString& text) override {
    Log << "step " + text;
    ++Steps;
  }
  bool CancelRequested() override { return CancelAtStep > 0 && Steps >= CancelAtStep; }
  void Stop() override { Log << "stop"; }
  QStringList Log;
  int Steps = 0;
  int CancelAtStep = 0;
};

}  // namespace

TEST(ZipStream, RoundTripGivesTheBytesBack) {
  QByteArray big;
  for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i) big.append(char((i * 131) ^ (i >> 9)));
  for (const QByteArray& payload : {QByteArray(), QByteArray("x"), QByteArray("\0\1\2 text", 8), big}) {
    QByteArray stream = payload;
    ZipStreamInPlace(stream, "data.bin");
    ASSERT_NE(stream, payload);
    ASSERT_TRUE(stream.startsWith("PK"));
    UnzipStreamInPlace(stream);
    EXPECT_EQ(stream, payload) << payload.size();
  }
}

TEST(ZipStream, EntryIsDeflatedUnderItsName) {
  QByteArray stream(10000, 'a');
  ZipStreamInPlace(stream, QString::fromUtf8("Bohrprofil \u00e4.bin"));
  EXPECT_LT(stream.size(), 1000);
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(stream.constData(), zip_uint64_t(stream.size()), 0, &err);
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
  ASSERT_NE(za, nullptr);
  zip_stat_t st;
  ASSERT_EQ(zip_stat_index(za, 0, 0, &st), 0);
  EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
  EXPECT_EQ(QString::fromUtf8(st.name), QString::fromUtf8("Bohrprofil \u00e4.bin"));
  EXPECT_EQ(zip_get_num_entries(za, 0), 1);
  zip_discard(za);
  zip_error_fini(&err);
}

TEST(ZipStream, OnlyTheFirstEntryIsTaken) {
  QByteArray stream = MakeTestZip({{"first.txt", "one"}, {"second.txt", "two"}});
  UnzipStreamInPlace(stream);
  EXPECT_EQ(stream, "one");
}

TEST(ZipStream, EmptyOrDamagedArchives) {
  const QByteArray emptyArchive("PK\x05\x06" + QByteArray(18, '\0'));
  QByteArray truncated = MakeTestZip({{"a.txt", QByteArray(5000, 'z')}});
  truncated.chop(30);
  QByteArray badCrc = MakeTestZip({{"a.txt", "stored bytes"}});
  badCrc[badCrc.indexOf("stored bytes")] = 'S';
  const struct {
    const char* what;
    QByteArray bytes;
    quint16 error;
  } cases[] = {
      {"empty archive", emptyArchive, QX_ZipNoFiles},
      {"no bytes", QByteArray(), QX_ZipNoFiles},
      {"not a zip", QByteArray("just some text, long enough to look at"), QX_ZipUnreadable},
      {"truncated", truncated, QX_ZipUnreadable},
      {"damaged data", badCrc, QX_ZipUnreadable},
  };
  for (const auto& c : cases) {
    QByteArray stream = c.bytes;
    EXPECT_EQ(ErrorOf([&] { UnzipStreamInPlace(stream); }), c.error) << c.what;
    EXPECT_EQ(stream, c.bytes) << c.what;  // nothing lost
    QTemporaryDir dir;
    if (c.error != QX_ZipNoFiles) {
      EXPECT_EQ(ErrorOf([&] { UnzipStreamToFolder(c.bytes, dir.path(), 0); }), c.error) << c.what;
    }
  }
}

TEST(ZipStream, SizeLimitIsCheckedBeforeInflating) {
  SetZipExtractLimit(1024 * 1024);
  QByteArray bomb = MakeTestZip({{"zeros", QByteArray(3 * 1024 * 1024, '\0')}});
  ASSERT_LT(bomb.size(), 20000);
  QByteArray stream = bomb;
  EXPECT_EQ(ErrorOf([&] { UnzipStreamInPlace(stream); }), QX_ZipTooLarge);
  QTemporaryDir dir;
  // Together over the limit, each alone under it: refused before the first is written.
  const QByteArray pair = MakeTestZip({{"a", QByteArray(600 * 1024, 'a')}, {"b", QByteArray(600 * 1024, 'b')}});
  EXPECT_EQ(ErrorOf([&] { UnzipStreamToFolder(pair, dir.path(), 0); }), QX_ZipTooLarge);
  EXPECT_EQ(ErrorOf([&] { UnzipStreamToFolder(bomb, dir.path(), 0); }), QX_ZipTooLarge);
  EXPECT_TRUE(FilesBelow(dir.path()).isEmpty());
  SetZipExtractLimit(2 * 1024 * 1024);
  UnzipStreamToFolder(pair, dir.path(), 0);
  EXPECT_EQ(FilesBelow(dir.path()), (QStringList{"a", "b"}));
}

TEST(ZipEntryNames, InsideAndOutsideTheBaseFolder) {
  const struct {
    const char* file;
    const char* base;
    const char* name;
  } cases[] = {
      {"/data/Proj/a.txt", "/data/Proj", "a.txt"},
      {"/data/Proj/sub/a.txt", "/data/proj/", "sub/a.txt"},  // letter case of the folder part
      {"/DATA/PROJ/sub/a.txt", "/data/Proj", "sub/a.txt"},
      {"/data/Project2/a.txt", "/data/Proj", "data/Project2/a.txt"},  // a prefix is not a folder
      {"/data/other/a.txt", "/data/Proj", "data/other/a.txt"},        // outside: full path, no root
      {"/data/Proj/../other/a.txt", "/data/Proj", "data/other/a.txt"},
      {"/a.txt", "", "a.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZipEntryName(c.file, c.base), c.name) << c.file << " " << c.base;
}

TEST(ZipFiles, PackAndUnpackFoldersKeepsNamesContentAndDates) {
  QTemporaryDir src, dst;
  WriteFile(src.filePath("Proj/b.txt"), "bee");
  WriteFile(src.filePath("Proj/sub/a.txt"), "ay");
  WriteFile(src.filePath("Proj/sub/deeper/c.bin"), QByteArray("\0\1\2", 3));
  WriteFile(src.filePath("extra.txt"), "outside");
  const QString zipName = src.filePath("out.zip");
  const QStringList extra{src.filePath("extra.txt")};
  ZipFolders({src.filePath("Proj"), src.filePath("Proj/sub")}, &extra, src.filePath("PROJ"), zipName, 0);

  int error = 0;
  zip_t* za = zip_open(QFile::encodeName(zipName).constData(), ZIP_RDONLY, &error);
  ASSERT_NE(za, nullptr);
  QStringList names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) names << QString::fromUtf8(zip_get_name(za, i, 0));
  zip_discard(za);
  QString outside = src.filePath("extra.txt");
  outside.remove(0, 1);
  EXPECT_EQ(names, (QStringList{"b.txt", "sub/a.txt", "sub/deeper/c.bin", outside}));

  const QDateTime when = QDateTime::fromSecsSinceEpoch(1600000000);
  QFile old(src.filePath("Proj/b.txt"));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  old.setFileTime(when, QFileDevice::FileModificationTime);
  old.close();
  ZipFolderToArchive(src.filePath("Proj"), src.filePath("Proj"), zipName, 0);
  UnzipFileToFolder(zipName, "\\\\?\\" + dst.filePath("x"), 0);  // the long-path prefix is not doubled
  EXPECT_EQ(FilesBelow(dst.filePath("x")), (QStringList{"b.txt", "sub/a.txt", "sub/deeper/c.bin"}));
  EXPECT_EQ(ReadFile(dst.filePath("x/sub/deeper/c.bin")), QByteArray("\0\1\2", 3));
  EXPECT_EQ(QFileInfo(dst.filePath("x/b.txt")).lastModified(), when);

  UnzipFileToFolder(zipName, dst.filePath("flat"), zfNoFolders);
  EXPECT_EQ(FilesBelow(dst.filePath("flat")), (QStringList{"a.txt", "b.txt", "c.bin"}));
}

TEST(ZipFiles, MissingArchiveOrSourceFile) {
  QTemporaryDir dir;
  EXPECT_EQ(ErrorOf([&] { UnzipFileToFolder(dir.filePath("none.zip"), dir.path(), 0); }), 1686);
  EXPECT_NE(ErrorOf([&] { ZipFileToArchive(dir.filePath("none.txt"), dir.path(), dir.filePath("a.zip"), 0); }), 0);
  EXPECT_FALSE(QFile::exists(dir.filePath("a.zip")));
  ZipFolders({}, nullptr, dir.path(), dir.filePath("b.zip"), 0);
  EXPECT_FALSE(QFile::exists(dir.filePath("b.zip")));
}

TEST(ZipExtract, EntriesLeadingOutsideAreRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    bool link;
    quint16 error;
  } cases[] = {
      {"../evil.txt", false, QX_ZipEntryOutside},
      {"a/../../evil.txt", false, QX_ZipEntryOutside},
      {"..\\evil.txt", false, QX_ZipEntryOutside},
      {"a\\..\\..\\evil.txt", false, QX_ZipEntryOutside},
      {"/tmp/evil.txt", false, QX_ZipEntryOutside},
      {"\\tmp\\evil.txt", false, QX_ZipEntryOutside},
      {"C:/evil.txt", false, QX_ZipEntryOutside},
      {"c:evil.txt", false, QX_ZipEntryOutside},
      {"./", false, 0},  // the folder itself: nothing to do
      {".", false, QX_ZipEntryOutside},
      {"link", true, QX_ZipEntryLink},
      {"sub/link", true, QX_ZipEntryLink},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    const QByteArray archive = MakeTestZip({{"good.txt", "fine"}, {c.name, "/etc/passwd", c.link}});
    for (int flags : {0, int(zfNoFolders)}) {
      EXPECT_EQ(ErrorOf([&] { UnzipStreamToFolder(archive, dir.filePath("t"), flags); }), c.error) << c.name;
      if (c.error) {
        EXPECT_TRUE(FilesBelow(dir.path()).isEmpty()) << c.name;
      }
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("evil.txt"))) << c.name;
  }
}

TEST(ZipExtract, ALinkInTheTargetFolderDoesNotLeadOutside) {
  QTemporaryDir target, elsewhere;
  ASSERT_TRUE(QFile::link(elsewhere.path(), target.filePath("sub")));
  ASSERT_TRUE(QFile::link(elsewhere.filePath("victim.txt"), target.filePath("file.txt")));
  EXPECT_EQ(ErrorOf([&] { UnzipStreamToFolder(MakeTestZip({{"sub/x.txt", "x"}}), target.path(), 0); }),
            QX_ZipEntryOutside);
  EXPECT_EQ(ErrorOf([&] { UnzipStreamToFolder(MakeTestZip({{"file.txt", "x"}}), target.path(), 0); }),
            QX_ZipEntryOutside);
  EXPECT_TRUE(FilesBelow(elsewhere.path()).isEmpty());
  // Folders below such a link are not made either, not even empty ones, for files and for
  // folder entries, and through a link to nothing.
  ASSERT_TRUE(QFile::link(elsewhere.filePath("missing"), target.filePath("dangling")));
  for (const char* name : {"sub/a/b/x.txt", "sub/a/", "dangling/a/x.txt", "dangling/x.txt"}) {
    EXPECT_EQ(ErrorOf([&] { UnzipStreamToFolder(MakeTestZip({{name, "x"}}), target.path(), 0); }), QX_ZipEntryOutside)
        << name;
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
        << name;
  }
  // A link that stays inside the target folder is followed.
  ASSERT_TRUE(QDir(target.path()).mkpath("real"));
  ASSERT_TRUE(QFile::link(target.filePath("real"), target.filePath("inner")));
  UnzipStreamToFolder(MakeTestZip({{"inner/deep/y.txt", "y"}}), target.path(), 0);
  EXPECT_TRUE(QFile::exists(target.filePath("real/deep/y.txt")));
}

TEST(ZipExtract, ProgressStepsAndCancelKeepsWhatWasWritten) {
  FakeProgress progress;
  SetZipProgress(&progress);
  QTemporaryDir dir;
  const QByteArray archive = MakeTestZip({{"a.txt", "1"}, {"b.txt", "2"}, {"c.txt", "3"}});
  progress.CancelAtStep = 2;
  UnzipStreamToFolder(archive, dir.path(), zfShowProgress | zfCanCancel | zfProgressOption4);
  EXPECT_EQ(progress.Log, (QStringList{"start 5468 4 5", "step a.txt", "step b.txt", "stop"}));
  EXPECT_EQ(FilesBelow(dir.path()), QStringList{"a.txt"});

  // Without the cancel flag the hook is not asked.
  progress.Log.clear();
  progress.Steps = 0;
  UnzipStreamToFolder(archive, dir.filePath("all"), zfShowProgress);
  EXPECT_EQ(progress.Log.size(), 5);
  EXPECT_EQ(FilesBelow(dir.filePath("all")).size(), 3);
}

TEST(ZipFiles, CancelledPackingLeavesNoArchive) {
  FakeProgress progress;
  SetZipProgress(&progress);
  QTemporaryDir dir;
  const QString longName = dir.filePath("one/two/a-rather-long-folder-name/file.txt");
  WriteFile(longName, "x");
  WriteFile(dir.filePath("b.txt"), "y");
  const QString zipName = dir.filePath("out.zip");
  WriteFile(zipName, "an older archive");
  progress.CancelAtStep = 2;
  ZipFileList({longName, dir.filePath("b.txt")}, dir.path(), zipName, zfShowProgress | zfCanCancel);
  EXPECT_FALSE(QFile::exists(zipName));
  ASSERT_EQ(progress.Log.size(), 4);
  EXPECT_EQ(progress.Log[0], "start 5468 3 1");
  // A long entry name keeps its first and last folder.
  EXPECT_EQ(progress.Log[1], "step one/.../a-rather-long-folder-name/file.txt");
  EXPECT_EQ(progress.Log[3], "stop");
}
