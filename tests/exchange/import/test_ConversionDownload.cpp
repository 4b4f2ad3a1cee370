// The download of the conversion file: only https, the published SHA-256, and of the
// archive (made by python's zipfile, tests/fixtures/exchange/import/make_conversion_archives.py)
// only the one file, renamed into place; a damaged digest, a "../" entry, a link or an extra
// entry write nothing and keep the file that was there.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "exchange/import/TG_ConversionDownload.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// A fixture that cannot be opened gives empty bytes and no error of its own, so a test that uses
// one checks for emptiness first where the cause would otherwise be hard to see.
QByteArray Fixture(const char* AName) {
  QFile f(FixturePath(QStringLiteral("exchange/import/") + QLatin1String(AName)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QString Sha(const QByteArray& A) { return QString::fromLatin1(QCryptographicHash::hash(A, QCryptographicHash::Sha256).toHex()); }
// Hidden and system entries are listed too, so a temporary file left under a dotted name or a
// dangling link shows up in the comparison.
QStringList Entries(const QString& AFolder) {
  return QDir(AFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}
// Runs f and turns an EQuarloError into its message. An empty result means that nothing was
// thrown; an exception of another type passes through and fails the test.
template <typename F>
QString ErrorOf(F&& f) {
  try {
    f();
  } catch (const EQuarloError& e) {
    return e.Message();
  }
  return {};
}

// Each test gets its own folder in which an ABDBSEP3.CNV with the content "old" is already
// installed, so both a replacement and an untouched file can be told from the content.
class ConversionDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    // The refusals are compared with English message texts, so the language must not depend on
    // what an earlier test left in this global.
    UserLanguage = gstr_english;
    ASSERT_TRUE(Folder.isValid());
    QFile old(Folder.filePath(QStringLiteral("ABDBSEP3.CNV")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  QByteArray Installed() {
    QFile f(Folder.filePath(QStringLiteral("ABDBSEP3.CNV")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir Folder;
};

TEST_F(ConversionDownload, ASoundArchiveReplacesTheFileThroughARename) {
  const QByteArray zip = Fixture("conversion_ok.zip");
  ASSERT_FALSE(zip.isEmpty());
  // The digest is given in upper case and followed by blanks, the file name and a line end, so the
  // comparison has to ignore case and whatever stands after the hash.
  InstallConversionArchive(zip, Sha(zip).toUpper() + QStringLiteral("  ABDBSEP3.ZIP\n"), Folder.path());
  EXPECT_EQ(Installed(), QByteArray("QUARLO-TEST-CONVERSION\n"));
  EXPECT_EQ(Entries(Folder.path()), QStringList{QStringLiteral("ABDBSEP3.CNV")});
}

TEST_F(ConversionDownload, EveryOtherArchiveWritesNothing) {
  struct TCase {
    const char* Archive;
    bool BadDigest;
    const char* Error;
  };
  // Each case fails at another check. Only the first passes a wrong digest; the others pass the
  // right one for their bytes, so the refusal must come from reading the archive or judging its
  // entries.
  for (const TCase& c : {TCase{"conversion_ok.zip", true, "does not match its published SHA-256"},
                         TCase{"conversion_dotdot.zip", false, "would be written outside the target folder"},
                         TCase{"conversion_link.zip", false, "is a link and is not extracted"},
                         TCase{"conversion_extra.zip", false, "must hold only the file ABDBSEP3.CNV"},
                         TCase{nullptr, false, "cannot be read"}}) {
    // The case without a name takes the first 60 bytes of the good archive. Its digest is computed
    // from the cut bytes and therefore matches, which leaves the reading of the zip to fail.
    const QByteArray zip = c.Archive ? Fixture(c.Archive) : Fixture("conversion_ok.zip").left(60);
    const QString sha = c.BadDigest ? QString(64, u'0') : Sha(zip);
    const QString error = ErrorOf([&] { InstallConversionArchive(zip, sha, Folder.path()); });
    EXPECT_TRUE(error.contains(QLatin1String(c.Error))) << (c.Archive ? c.Archive : "cut") << ": " << error.toStdString();
    EXPECT_EQ(Installed(), QByteArray("old")) << (c.Archive ? c.Archive : "cut");
    EXPECT_EQ(Entries(Folder.path()), QStringList{QStringLiteral("ABDBSEP3.CNV")}) << (c.Archive ? c.Archive : "cut");
  }
}

TEST_F(ConversionDownload, OnlyHttpsFromTheConfiguredServerWithItsDigest) {
  // The base address ends in a slash here and has none in the download below; both must give one
  // slash before "objecttypes".
  EXPECT_EQ(ConversionArchiveURL(QStringLiteral("https://updates.example.org/")),
            QStringLiteral("https://updates.example.org/objecttypes/Convert/ABDBSEP3.ZIP"));
  for (const char* base : {"http://updates.example.org", "ftp://updates.example.org", "https://", "file:///tmp"})
    EXPECT_TRUE(ErrorOf([&] { ConversionArchiveURL(QLatin1String(base)); }).contains(QLatin1String("only taken over https")))
        << base;
  const QByteArray zip = Fixture("conversion_ok.zip");
  QStringList asked;
  // The callback stands in for the network: it fills the body for an address and returns whether
  // the fetch succeeded. The addresses it is asked for are collected to check their order, the
  // archive before its digest.
  DownloadConversionFile(QStringLiteral("https://updates.example.org"), Folder.path(),
                         [&](const QString& AURL, QByteArray& ABody) {
                           asked << AURL;
                           ABody = AURL.endsWith(QLatin1String(".sha256")) ? Sha(zip).toLatin1() : zip;
                           return true;
                         });
  EXPECT_EQ(asked, (QStringList{QStringLiteral("https://updates.example.org/objecttypes/Convert/ABDBSEP3.ZIP"),
                                QStringLiteral("https://updates.example.org/objecttypes/Convert/ABDBSEP3.ZIP.sha256")}));
  EXPECT_EQ(Installed(), QByteArray("QUARLO-TEST-CONVERSION\n"));
  // A failed fetch of the digest installs nothing.
  QFile::remove(Folder.filePath(QStringLiteral("ABDBSEP3.CNV")));
  EXPECT_FALSE(ErrorOf([&] {
                 DownloadConversionFile(QStringLiteral("https://updates.example.org"), Folder.path(),
                                        [&](const QString& AURL, QByteArray& ABody) {
                                          // The body is filled even when the digest fetch reports
                                          // failure, so the return value has to decide and not an
                                          // empty body.
                                          ABody = zip;
                                          return !AURL.endsWith(QLatin1String(".sha256"));
                                        });
               }).isEmpty());
  EXPECT_TRUE(Entries(Folder.path()).isEmpty());
}

}  // namespace
