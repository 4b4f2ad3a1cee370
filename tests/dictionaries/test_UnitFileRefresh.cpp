// The unit file refresh fetches only through the system's download client: an address of
// another scheme than http or https is never read, whatever it holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "base/FakeDialogs.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"
#include "UnitTestSystem.h"

namespace {

class UnitFileRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    ASSERT_TRUE(Dir.isValid());
    ASSERT_TRUE(Config.isValid());
    SetUnitFileConfigFolder(Config.path());
    auto edition = MakeTestUnitSystem();
    edition->SetVersion(7);
    edition->DoSort();
    Published = edition->SaveQuarloClassToBytes();
    // The published file where a file: address of the update server would find it.
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("quarlo")));
    QFile f(Dir.filePath(QStringLiteral("quarlo/QUARLOUNITCONVERSION.SYS")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Published);
  }
  void TearDown() override { SetUnitFileServer(QStringLiteral("https://update.quarlo-system.de")); }
  QString LocalFile() const { return Config.filePath(QStringLiteral("QUARLOUNITCONVERSION.SYS")); }

  QTemporaryDir Dir, Config;
  QByteArray Published;
  TFakeDialogs Dialogs;
};

}  // namespace

TEST_F(UnitFileRefresh, AddressesOfOtherSchemesAreNeverRead) {
  const QString fileURL = QUrl::fromLocalFile(Dir.filePath(QStringLiteral("quarlo/QUARLOUNITCONVERSION.SYS"))).toString();
  const QString dataURL = QStringLiteral("data:application/octet-stream;base64,") + QString::fromLatin1(Published.toBase64());
  for (const QString& url : {fileURL, dataURL, QStringLiteral("qrc:/quarlo/QUARLOUNITCONVERSION.SYS"),
                             QStringLiteral("ftp://127.0.0.1/quarlo/QUARLOUNITCONVERSION.SYS")}) {
    SCOPED_TRACE(url.left(60).toStdString());
    TQuarloStream stream;
    EXPECT_FALSE(DefaultUnitFileGet(0, url, stream));
    EXPECT_EQ(stream.Size(), 0);
  }
}

TEST_F(UnitFileRefresh, AnUpdateServerWithAFileAddressChangesNothing) {
  SetUnitFileServer(QUrl::fromLocalFile(Dir.path()).toString());
  ASSERT_TRUE(UnitFileURL().startsWith(QStringLiteral("file:")));
  auto shared = TGClass_GUnitSystem::CreateRoot();
  shared->SetVersion(1);
  SetGlobalUnitSystem(std::move(shared));

  TGClass_GUnitSystem::CreateRoot()->UserUpdateFile();
  // Nothing is read; the user is told that the download failed.
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].DlgType, mtError);
  EXPECT_EQ(GlobalUnitSystem()->Version(), 1u);
  EXPECT_FALSE(QFile::exists(LocalFile()));

  auto target = TGClass_GUnitSystem::CreateRoot();
  target->TryDownloadAndSave();
  EXPECT_EQ(target->Version(), 1u);  // the new object's edition, not the published 7
  EXPECT_FALSE(QFile::exists(LocalFile()));
}
