// The plug-in container: its file, the catalogue read from a download server on 127.0.0.1,
// outdated versions, and the guarded installation.
#include <gtest/gtest.h>
#include <zip.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "ProjectTestSupport.h"
#include "base/Quarlo.Zip.h"
#include "config/LocalHttpPeer.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.JSON.h"
#include "platform/Registry.h"
#include "project/TG_PluginContainer.h"
#include "support/TestSupport.h"
#include "support/ZipTestSupport.h"

namespace {
// Tests the plug-in container from end to end against a small HTTP server in the same process. The
// fixture sets up a temporary data folder, a registry in memory, an archive with its checksum and
// the server, and points the download address at it. A test fills the catalogue table, has the
// container fetch the online configurations, selects a record and then compares versions or
// installs. The server answers from fixture members, so changing a member changes the next
// download. Results are read from the plug-in list, the PLUGIN folder and CONFIG/plugins.cfg.
const QString kGuidA = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
// Written without braces on purpose, as both forms count as a GUID. The server has no files for
// it, so it also stands for a plug-in whose downloads fail.
const QString kGuidB = QStringLiteral("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
const QString kGuidX = QStringLiteral("{99999999-0000-0000-0000-000000000000}");

QByteArray Sha256Hex(const QByteArray& ABytes) { return QCryptographicHash::hash(ABytes, QCryptographicHash::Sha256).toHex(); }

// The text is written by the configuration class itself, so it has the form the container reads
// back. The description is derived from the name: "Alpha" gives "Alpha does things".
QByteArray ConfigJSON(const QString& AGUID, const char* AVersion, const char* AName) {
  auto c = TGClass_PluginConfiguration::CreateRoot();
  c->SetPluginGUID(AGUID);
  c->SetPluginVersion(QString::fromLatin1(AVersion));
  c->DisplayNameLocalizeStrings()->SetUIString(QString::fromLatin1(AName));
  c->DescriptionLocalizeStrings()->SetUIString(QString::fromLatin1(AName) + QStringLiteral(" does things"));
  return SaveToClassJSONString(*c).toUtf8();
}

// A white picture with a single red pixel at (3, 3), so that a test can tell the transparent
// background from the drawing and find the pixel again after scaling.
QByteArray RedPNG() {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(3, 3, qRgb(255, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class PluginContainer : public ::testing::Test {
 protected:
  // The order matters: the memory registry and the two folders are in place before the
  // configuration starts, and the server runs before its address is handed over, because the
  // address is asked from the running server.
  void SetUp() override {
    RegisterProjectTestClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    FData = FDir.path() + QStringLiteral("/data/");
    ASSERT_TRUE(QDir().mkpath(FData + QStringLiteral("CONFIG")));
    ASSERT_TRUE(QDir().mkpath(FData + QStringLiteral("PLUGIN")));
    InitQuarloConfig(FData);
    FArchive = MakeTestZip({{"plugin.dll", "binary"}, {"res/readme.txt", "hello"}});
    FChecksum = Sha256Hex(FArchive);
    // The handler keeps a pointer to the fixture and reads FArchive, FChecksum and FOnlineVersion
    // at each request. A test can therefore assign these members later, but they have to outlive
    // the server.
    FServer = std::make_unique<TLocalHttpPeer>([this](const TPeerRequest& r) { return Answer(r); });
    SetPluginDownloadBase(FServer->Url(QStringLiteral("/plugins/")));
    FContainer = TGClass_PluginContainer::CreateRoot();
    FContainer->SetHTTP(&FHTTP);
  }
  // The container goes first, while the server and the configuration it worked with still exist.
  // The fresh memory store at the end keeps entries of one test from reaching the next.
  void TearDown() override {
    FContainer.reset();
    FServer.reset();
    DoneQuarloConfig();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }

  QByteArray Answer(const TPeerRequest& r) {
    // The braces of the GUID arrive percent-encoded in the request target, as "%7B" and "%7D", so
    // the comparison needs the encoded form.
    const QByteArray a = QUrl::toPercentEncoding(kGuidA);
    if (r.Target == "/plugins/" + a + "/config.json") return HttpReply(200, ConfigJSON(kGuidA, FOnlineVersion, "Alpha"));
    if (r.Target == "/plugins/" + a + ".png") return HttpReply(200, RedPNG());
    if (r.Target == "/plugins/" + a + "/plugin.zip") return HttpReply(200, FArchive);
    // The checksum is followed by two spaces and the file name, so the reader has to take the
    // leading hex digits and not the whole text.
    if (r.Target == "/plugins/" + a + "/plugin.zip.sha256") return HttpReply(200, FChecksum + "  plugin.zip\n");
    return HttpReply(404, "missing");
  }

  // A catalogue of the GUIDs, in this order.
  void Catalogue(const QStringList& AGUIDs) {
    // Later tests address the columns by number: 0 is the GUID, 1 the name, 2 the description.
    // Only the GUID is filled here; the other two stay empty until an online configuration
    // supplies them.
    TQuarloMemTable& t = FContainer->MemTable();
    t.Clear();
    t.AddColumn(QStringLiteral("PluginGUID"), quardft_Text, 40);
    t.AddColumn(QStringLiteral("Name"), quardft_Text, 100);
    t.AddColumn(QStringLiteral("Description"), quardft_Text, 200);
    for (const QString& g : AGUIDs) {
      t.Append();
      t.SetValue(0, g);
    }
  }
  // Adds an entry to the list in memory only. No plug-in folder is made and plugins.cfg is not
  // written, so a test that needs either has to create it.
  TGClass_PluginConfiguration* Installed(const QString& AGUID, const char* AVersion) {
    auto* c = AddItemOf<TGClass_PluginConfiguration>(FContainer->PluginConfigurations());
    c->SetPluginGUID(AGUID);
    c->SetPluginVersion(QString::fromLatin1(AVersion));
    return c;
  }
  QString Target(const QString& AGUID) const { return FData + QStringLiteral("PLUGIN/") + AGUID; }
  // Lists files as well as folders, so that a work folder or an archive left behind by an
  // installation would show up next to the plug-in folders.
  QStringList PluginFolderEntries() const {
    return QDir(FData + QStringLiteral("PLUGIN")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  }

  // Declared first and so destroyed last: the folder is removed after the members that may still
  // use files in it.
  QTemporaryDir FDir;
  QString FData;
  QByteArray FArchive, FChecksum;
  // Chosen against the installed "1.2": as numbers 10 is higher than 2, while a plain text
  // comparison would order the two the other way round.
  const char* FOnlineVersion = "1.10";
  std::unique_ptr<TLocalHttpPeer> FServer;
  TQuarloHTTP FHTTP;
  TQuarloPtr<TGClass_PluginContainer> FContainer;
};
}  // namespace

TEST(PluginGuards, GUIDsAndDownloadAddresses) {
  for (const QString& good : {kGuidA, kGuidB}) EXPECT_TRUE(IsPluginGUID(good)) << good.toStdString();
  // Each text spoils one thing: nothing at all, a path in front, a last group of eleven digits, a
  // closing brace without an opening one, a letter that is no hex digit, and a path behind.
  for (const char* bad : {"", "../11111111-2222-3333-4444-555555555555", "{11111111-2222-3333-4444-55555555555}",
                          "11111111-2222-3333-4444-555555555555}", "11111111-2222-3333-4444-55555555555g",
                          "11111111-2222-3333-4444-555555555555/x"})
    EXPECT_FALSE(IsPluginGUID(QString::fromLatin1(bad))) << bad;
  struct TCase {
    const char* Base;
    bool Allowed;
  } cases[] = {{"https://downloads.example.org/plugins/", true}, {"http://127.0.0.1:8080/plugins/", true},
               {"http://localhost/plugins/", true},               {"http://[::1]:99/plugins/", true},
               {"http://downloads.example.org/plugins/", false},  {"http://127.0.0.1.example.org/", false},
               {"ftp://127.0.0.1/plugins/", false},               {"file:///tmp/plugins/", false},
               {"https://user:pw@example.org/plugins/", false},   {"plugins/", false}};
  for (const TCase& c : cases) EXPECT_EQ(PluginBaseAllowed(QString::fromLatin1(c.Base)), c.Allowed) << c.Base;
}

TEST_F(PluginContainer, WithoutPluginsFileNothingIsLoadedAndASavedListComesBack) {
  Installed(kGuidA, "1.0");
  // A missing file is reported by the result false and not by an error, and the entry already in
  // memory stays.
  EXPECT_FALSE(FContainer->InitFromConfig());
  EXPECT_EQ(FContainer->PluginConfigurations()->Plugins().size(), 1);
  FContainer->SaveToConfig();
  EXPECT_TRUE(QFileInfo::exists(FData + QStringLiteral("CONFIG/plugins.cfg")));
  // A second container has nothing in memory, so what it lists can only come from the saved file.
  auto other = TGClass_PluginContainer::CreateRoot();
  EXPECT_TRUE(other->InitFromConfig());
  ASSERT_EQ(other->PluginConfigurations()->Plugins().size(), 1);
  EXPECT_EQ(other->PluginConfigurations()->Plugins()[0]->PluginGUID(), kGuidA);
}

TEST_F(PluginContainer, TheCatalogueSkipsFailedFetchesAndNoGUIDsAndKeepsItsLastEdit) {
  // The entry that can be fetched stands last, behind one answered with 404 and one that is no
  // GUID, so neither of them may end the loop.
  Catalogue({kGuidB, QStringLiteral("../../etc"), kGuidA});
  FContainer->PrepareOnlineConfigs();
  ASSERT_EQ(FContainer->OnlineConfigs()->Plugins().size(), 1);
  TQuarloMemTable& t = FContainer->MemTable();
  t.SetRecNo(2);  // the last record is the one edited
  EXPECT_EQ(t.Text(1), QStringLiteral("Alpha"));
  EXPECT_EQ(t.Text(2), QStringLiteral("Alpha does things"));
  // The record whose fetch failed stays in the table with an empty name; only the list of online
  // configurations leaves it out.
  t.SetRecNo(0);
  EXPECT_TRUE(t.Text(1).isEmpty());
  // The text that is no GUID never became part of an address.
  for (const TPeerRequest& r : FServer->Requests) EXPECT_FALSE(r.Target.contains("etc")) << r.Target.constData();

  FContainer->PrepareImages();
  ASSERT_EQ(FContainer->ImageList().size(), 1);
  const QImage& image = FContainer->ImageList()[0];
  // From 16 to 128 pixels is a factor of 8, so the red pixel at (3, 3) now covers 24 to 31 in both
  // directions.
  EXPECT_EQ(image.size(), QSize(128, 128));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // white is transparent
  // 3 * 8 + 4 = 28 is the middle of that block, away from its edges, and has to be fully opaque.
  EXPECT_EQ(qAlpha(image.pixel(3 * 8 + 4, 3 * 8 + 4)), 255);
}

TEST_F(PluginContainer, VersionsCompareAsDottedNumbers) {
  Catalogue({kGuidA});
  FContainer->PrepareOnlineConfigs();
  TQuarloMemTable& t = FContainer->MemTable();
  t.SetRecNo(0);
  // Both start as true, so the two false results show that the call writes both values even when
  // the plug-in is not installed.
  bool installed = true, outdated = true;
  FContainer->CheckCurrentPluginConfig(installed, outdated);
  EXPECT_FALSE(installed);
  EXPECT_FALSE(outdated);
  TGClass_PluginConfiguration* mine = Installed(kGuidA, "1.2");
  FContainer->CheckCurrentPluginConfig(installed, outdated);
  EXPECT_TRUE(installed);
  EXPECT_TRUE(outdated);  // 2 is lower than 10
  mine->SetPluginVersion(QStringLiteral("1.10"));
  FContainer->CheckCurrentPluginConfig(installed, outdated);
  EXPECT_FALSE(outdated);
  // A third part makes the installed version higher than the online "1.10". A newer installed
  // version does not count as outdated.
  mine->SetPluginVersion(QStringLiteral("1.10.1"));
  FContainer->CheckCurrentPluginConfig(installed, outdated);
  EXPECT_FALSE(outdated);
}

TEST_F(PluginContainer, AReinstallKeepsItsPlaceAndOnlyAVerifiedArchiveIsOfficial) {
  // Three entries put the reinstalled plug-in in the middle, so that moving it to either end of
  // the list would be noticed.
  Installed(kGuidX, "3.0");
  TGClass_PluginConfiguration* old = Installed(kGuidA, "1.2");
  // Cleared first, so that the value true found later must come from the installation.
  old->SetOfficialQuarloPlugin(false);
  Installed(kGuidB, "1.0");
  ASSERT_TRUE(QDir().mkpath(Target(kGuidA)));
  QFile stale(Target(kGuidA) + QStringLiteral("/stale.txt"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  Catalogue({kGuidA});
  FContainer->PrepareOnlineConfigs();
  // The installation takes the current record of the table, so a record has to be selected before
  // the call.
  FContainer->MemTable().SetRecNo(0);
  ASSERT_TRUE(FContainer->InstallOnlinePlugin());
  // The list is read again after the installation, because the entry may have been replaced; "old"
  // is not used from here on.
  const QList<TGClass_PluginConfiguration*> list = FContainer->PluginConfigurations()->Plugins();
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[1]->PluginGUID(), kGuidA);
  EXPECT_EQ(list[1]->PluginVersion(), QStringLiteral("1.10"));
  EXPECT_TRUE(list[1]->OfficialQuarloPlugin());
  EXPECT_TRUE(QFileInfo::exists(Target(kGuidA) + QStringLiteral("/plugin.dll")));
  EXPECT_TRUE(QFileInfo::exists(Target(kGuidA) + QStringLiteral("/res/readme.txt")));
  EXPECT_FALSE(QFileInfo::exists(Target(kGuidA) + QStringLiteral("/stale.txt")));  // the new folder replaced it
  // The other two plug-ins were listed without folders, so one entry is expected. A second one
  // would be a leftover of the installation.
  EXPECT_EQ(PluginFolderEntries(), QStringList{kGuidA});
  // The test never calls SaveToConfig, so this shows that the installation itself writes
  // plugins.cfg.
  auto reread = TGClass_PluginContainer::CreateRoot();
  ASSERT_TRUE(reread->InitFromConfig());
  EXPECT_TRUE(reread->PluginConfigurations()->Plugins()[1]->OfficialQuarloPlugin());
}

// A server that serves the catalogue's three paths only, no checksum: the archive from this
// computer installs.
TEST_F(PluginContainer, AnArchiveOfAServerWithoutChecksumsInstalls) {
  Catalogue({kGuidA});
  FContainer->PrepareOnlineConfigs();
  FContainer->MemTable().SetRecNo(0);
  // The online configuration was fetched from the first server and stays in the container. The new
  // server passes everything but the checksum on to Answer; its address has to be set anew, as the
  // old one belongs to the replaced server.
  FServer = std::make_unique<TLocalHttpPeer>([this](const TPeerRequest& r) {
    return r.Target.endsWith(".sha256") ? HttpReply(404, "none") : Answer(r);
  });
  SetPluginDownloadBase(FServer->Url(QStringLiteral("/plugins/")));
  ASSERT_TRUE(FContainer->InstallOnlinePlugin());
  EXPECT_TRUE(QFileInfo::exists(Target(kGuidA) + QStringLiteral("/plugin.dll")));
  const QList<TGClass_PluginConfiguration*> list = FContainer->PluginConfigurations()->Plugins();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0]->PluginGUID(), kGuidA);
}

TEST_F(PluginContainer, ARefusedArchiveChangesNothing) {
  TGClass_PluginConfiguration* old = Installed(kGuidA, "1.2");
  ASSERT_TRUE(QDir().mkpath(Target(kGuidA)));
  QFile kept(Target(kGuidA) + QStringLiteral("/kept.txt"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.close();
  Catalogue({kGuidA});
  FContainer->PrepareOnlineConfigs();
  FContainer->MemTable().SetRecNo(0);
  // Run after the refused attempts, which all work on the same installed state. The old entry, its
  // folder and the absence of plugins.cfg must outlast each failure, and nothing may be left over
  // in the PLUGIN folder.
  auto unchanged = [&] {
    EXPECT_EQ(old->PluginVersion(), QStringLiteral("1.2"));
    EXPECT_FALSE(old->OfficialQuarloPlugin());
    EXPECT_TRUE(QFileInfo::exists(Target(kGuidA) + QStringLiteral("/kept.txt")));
    EXPECT_FALSE(QFileInfo::exists(Target(kGuidA) + QStringLiteral("/plugin.dll")));  // nothing half unpacked
    EXPECT_EQ(PluginFolderEntries(), QStringList{kGuidA});
    EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral("CONFIG/plugins.cfg")));
  };
  // A checksum that does not match.
  FChecksum = QByteArray(64, 'a');
  // The false checksum has the 64 characters of a real SHA-256 text, so it is refused by
  // comparison and not for its length.
  EXPECT_EQ(ErrorOf([&] { FContainer->InstallOnlinePlugin(); }), QX_PluginChecksumMismatch);
  unchanged();
  // A matching archive whose entry would leave the target folder.
  FArchive = MakeTestZip({{"plugin.dll", "binary"}, {"../escaped.txt", "x"}});
  // Computed anew so that the checksum matches and the refusal has to come from the entry's path.
  FChecksum = Sha256Hex(FArchive);
  EXPECT_EQ(ErrorOf([&] { FContainer->InstallOnlinePlugin(); }), QX_ZipEntryOutside);
  unchanged();
  // This is where "../escaped.txt" leads from the plug-in's folder.
  EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral("PLUGIN/escaped.txt")));
  // A matching archive whose second entry is damaged: the first was unpacked already.
  FArchive = MakeTestZip({{"plugin.dll", "binary"}, {"second.txt", "stored bytes"}});
  // One byte of the second entry's content is changed, so it no longer fits the CRC kept in the
  // archive. The text has to stand uncompressed in the archive for indexOf to find it.
  FArchive[FArchive.indexOf("stored bytes")] = 'S';
  // Taken after the damage, so the download itself passes and the error arises only while
  // unpacking.
  FChecksum = Sha256Hex(FArchive);
  EXPECT_THROW(FContainer->InstallOnlinePlugin(), EQuarloError);
  unchanged();
  // An address that is neither https nor this computer.
  SetPluginDownloadBase(QStringLiteral("http://downloads.example.org/plugins/"));
  // An address that is refused and one that is not set have error codes of their own, so a caller
  // can tell them apart.
  EXPECT_EQ(ErrorOf([&] { FContainer->InstallOnlinePlugin(); }), QX_PluginBaseNotAllowed);
  SetPluginDownloadBase(QString());
  EXPECT_EQ(ErrorOf([&] { FContainer->InstallOnlinePlugin(); }), QX_PluginBaseMissing);
  unchanged();
}

TEST_F(PluginContainer, AnEntryWithoutOnlineConfigurationIsNamed) {
  Catalogue({kGuidB});
  FContainer->PrepareOnlineConfigs();
  FContainer->MemTable().SetRecNo(0);
  // The record is in the table, but its config.json was answered with 404. The message then names
  // the plug-in by its GUID, after a line break that is part of the text.
  EXPECT_EQ(MessageOf([&] { FContainer->InstallOnlinePlugin(); }),
            QStringLiteral("The configuration files for the following plugin are not available: \r\nPlugin: ") + kGuidB);
}
