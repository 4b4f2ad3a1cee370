// The plug-in container against a download server on 127.0.0.1: the catalogue, the
// pictures, installed and outdated, installing with its checks (GUID, checksum, unpacking
// inside the plug-in folder), and "plugins.cfg".
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"
#include "config/LocalHttpPeer.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "service/QuarloServiceClasses.h"
#include "service/TG_PluginContainer.h"
#include "tables/TG_MemTable.h"

namespace {

// SetUp puts a configuration and an archive for G1 on the server. G2 has nothing there unless a
// test adds it, which makes it the plug-in with something missing.
const QString G1 = QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001");
const QString G2 = QStringLiteral("0a1b2c3d-0000-4000-8000-000000000002");

// Packs the content as the single entry of a new archive. The entry name is used as given, so a
// test can also build one such as "../../evil.so" that points out of the folder.
QByteArray ZipOf(const QByteArray& Content, const QString& Entry) {
  QByteArray zip = Content;
  ZipStreamInPlace(zip, Entry);
  return zip;
}

// Built with the program's own class and JSON writer, so the served text has the form the
// container reads.
QByteArray ConfigJSON(const QString& GUID, const QString& Version, const QString& Name) {
  auto config = TGClass_PluginConfiguration::CreateRoot();
  config->SetPluginGUID(GUID);
  config->SetPluginVersion(Version);
  config->DisplayNameLocalizeStrings()->SetUIString(Name);
  return SaveToClassJSONString(*config).toUtf8();
}

// The server's content is the map Files, from request path to body. Tests change what the server
// offers by editing the map, while the container under test fetches it over real HTTP requests.
class PluginContainer : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    // The string resources are kept for the whole process and loaded by the first test that finds
    // none.
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    // The user registry is replaced by one in memory, so the tests neither read nor change the
    // settings of the person running them.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ASSERT_TRUE(dir.isValid());
    data = dir.path() + QStringLiteral("/data/");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("CONFIG")));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("PLUGIN")));
    InitQuarloConfig(data);
    Files[QStringLiteral("/plugins/") + G1 + QStringLiteral("/config.json")] = ConfigJSON(G1, QStringLiteral("1.10"), QStringLiteral("Logger"));
    SetArchive(G1, ZipOf("plug-in code", QStringLiteral("bin/plugin.so")));
    SetPluginDownloadBase(peer.Url(QStringLiteral("/plugins/")));
    container = TGClass_PluginContainer::CreateRoot();
    TQuarloMemTable& table = container->MemTable();
    // The order of the columns counts, since they are addressed by number: 0 is the GUID in
    // AddRecord and Select, 1 the name that the catalogue test reads.
    table.AddColumn(QStringLiteral("PluginGUID"), quardft_Text, 40);
    table.AddColumn(QStringLiteral("Name"), quardft_Text, 80);
    table.AddColumn(QStringLiteral("Description"), quardft_Text, 200);
  }
  // The container goes first, while the configuration and the registry it may use still exist.
  void TearDown() override {
    container.reset();
    DoneQuarloConfig();
    SetUserRegistry(nullptr);
  }
  // Archive and checksum are stored together and match. The checksum file has the form of
  // sha256sum output, the hexadecimal digest followed by the file name, so the reader has to
  // separate the two. A test that wants a mismatch edits Files directly.
  void SetArchive(const QString& GUID, const QByteArray& Zip) {
    const QString path = QStringLiteral("/plugins/") + GUID + QStringLiteral("/plugin.zip");
    Files[path] = Zip;
    Files[path + QStringLiteral(".sha256")] = QCryptographicHash::hash(Zip, QCryptographicHash::Sha256).toHex() + "  plugin.zip\n";
  }
  void AddRecord(const QString& GUID) {
    TQuarloMemTable& table = container->MemTable();
    table.Append();
    table.SetValue(0, GUID);
  }
  // The catalogue record of GUID made current.
  void Select(const QString& GUID) {
    // The check for installed plug-ins and the installation work on the current record, so tests
    // call this first. An unknown GUID is recorded as a failure.
    TQuarloMemTable& table = container->MemTable();
    for (int i = 0; i < table.RecordCount(); ++i) {
      table.SetRecNo(i);
      if (table.Text(0) == GUID) return;
    }
    ADD_FAILURE() << "no record " << GUID.toStdString();
  }
  QStringList Targets() const {
    QStringList out;
    for (const TPeerRequest& r : peer.Requests) out << QString::fromLatin1(r.Target);
    return out;
  }
  // Adds an entry to the list of installed plug-ins without creating any files in the plug-in
  // folder. The container's list holds the entry; the pointer is for the test's checks.
  TGClass_PluginConfiguration* AddInstalled(const QString& GUID, const QString& Version) {
    auto* c = AddItemOf<TGClass_PluginConfiguration>(container->PluginConfigurations());
    c->SetPluginGUID(GUID);
    c->SetPluginVersion(Version);
    return c;
  }

  QTemporaryDir dir;
  QString data;
  QMap<QString, QByteArray> Files;
  // The handler looks into Files at each request, so later changes to the map take effect at once.
  // Files is declared before the peer and so is destroyed after it.
  TLocalHttpPeer peer{[this](const TPeerRequest& r) {
    const QString target = QString::fromLatin1(r.Target);
    return Files.contains(target) ? HttpReply(200, Files.value(target)) : HttpReply(404, "missing");
  }};
  TQuarloPtr<TGClass_PluginContainer> container;
};

}  // namespace

TEST_F(PluginContainer, TheDownloadBaseMustBeSecureOrOnThisMachine) {
  const struct {
    const char* setting;
    const char* base;
  } cases[] = {
      {"https://plugins.example.org/plugins", "https://plugins.example.org/plugins/"},
      {"https://plugins.example.org/plugins/", "https://plugins.example.org/plugins/"},
      {"http://127.0.0.1:8080/plugins/", "http://127.0.0.1:8080/plugins/"},
      {"http://plugins.example.org/plugins/", ""},
      {"ftp://plugins.example.org/plugins/", ""},
      {"https://user:pw@plugins.example.org/plugins/", ""},
      {"plugins", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    SetPluginDownloadBase(QString::fromLatin1(c.setting));
    // Read back after each setting. The refused http address follows an accepted one, so the empty
    // result also shows that the earlier base does not stay in force.
    EXPECT_EQ(PluginDownloadBase(), QString::fromLatin1(c.base));
  }
}

TEST_F(PluginContainer, TheCatalogueSkipsWhatCannotBeFetchedOrIsNoGUID) {
  // This configuration can be fetched but not read, unlike the last record below, whose request is
  // answered with 404.
  Files[QStringLiteral("/plugins/") + G2 + QStringLiteral("/config.json")] = "not json";
  AddRecord(G1);
  AddRecord(QStringLiteral("../../etc"));
  AddRecord(G2);
  AddRecord(QStringLiteral("0a1b2c3d-0000-4000-8000-00000000000f"));  // not on the server
  container->PrepareOnlineConfigs();
  ASSERT_EQ(container->OnlineConfigs()->Plugins().size(), 1);
  EXPECT_EQ(container->OnlineConfigs()->Plugins()[0]->PluginGUID(), G1);
  // The address of a text that is no GUID is never asked for.
  for (const QString& t : Targets()) EXPECT_FALSE(t.contains(QStringLiteral(".."))) << t.toStdString();
  // Four records but three requests: the text that is no GUID was dropped before an address was
  // built from it.
  EXPECT_EQ(Targets().size(), 3);
  TQuarloMemTable& table = container->MemTable();
  table.SetRecNo(0);
  EXPECT_EQ(table.Text(1), QStringLiteral("Logger"));
  table.SetRecNo(2);
  // Record 2 is G2, whose configuration was unreadable; it stays in the table without a name.
  EXPECT_TRUE(table.Text(1).isEmpty());
}

TEST_F(PluginContainer, InstalledAndOutdatedCompareVersionsAsNumbers) {
  AddRecord(G1);
  AddRecord(G2);
  container->PrepareOnlineConfigs();
  // The online version is 1.10. Installed 1.2 is older because 2 is less than 10, although a
  // comparison as text would put "1.10" first. The newer 1.11 is not outdated, and 1.x, which is
  // no number, counts as outdated.
  const struct {
    const char* installed;  // nullptr: not installed
    bool outdated;
  } cases[] = {{nullptr, false}, {"1.2", true}, {"1.10", false}, {"1.11", false}, {"1.x", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.installed ? c.installed : "none");
    // Removes the entry of the previous case, so there is at most one for G1.
    container->PluginConfigurations()->Clear();
    if (c.installed) AddInstalled(G1, QString::fromLatin1(c.installed));
    Select(G1);
    // Both start as true, so the case without an installed plug-in shows that the call sets them
    // itself.
    bool installed = true, outdated = true;
    container->CheckCurrentPluginConfig(installed, outdated);
    EXPECT_EQ(installed, c.installed != nullptr);
    EXPECT_EQ(outdated, c.outdated);
  }
  // Installed, without an online configuration: never outdated.
  AddInstalled(G2, QStringLiteral("0.1"));
  Select(G2);
  // The start values are the opposite of what is expected, so a call that left them alone would
  // fail.
  bool installed = false, outdated = true;
  container->CheckCurrentPluginConfig(installed, outdated);
  EXPECT_TRUE(installed);
  EXPECT_FALSE(outdated);
}

TEST_F(PluginContainer, AReinstallKeepsItsPlaceUnpacksAndSavesTheConfiguration) {
  EXPECT_FALSE(container->InitFromConfig());  // no "plugins.cfg"
  AddInstalled(G2, QStringLiteral("3.0"));
  // G1 stands in the middle of three. A reinstall that removed the entry and appended a new one
  // would move it from index 1 to 2 and fail below.
  TGClass_PluginConfiguration* old = AddInstalled(G1, QStringLiteral("1.2"));
  AddInstalled(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000003"), QStringLiteral("1.0"));
  EXPECT_FALSE(container->InitFromConfig());
  EXPECT_EQ(container->PluginConfigurations()->Plugins().size(), 3);  // left as it was
  // A file of the previous version that the new archive does not have goes with it.
  ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("PLUGIN/") + G1));
  QFile stale(data + QStringLiteral("PLUGIN/") + G1 + QStringLiteral("/old.so"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();

  AddRecord(G1);
  container->PrepareOnlineConfigs();
  Select(G1);
  // Checked before installing, since the entry is set to official by the installation. Afterwards
  // the test takes the entry from the list again and no longer relies on this pointer.
  EXPECT_FALSE(old->OfficialQuarloPlugin());
  ASSERT_TRUE(container->InstallOnlinePlugin());
  const QList<TGClass_PluginConfiguration*> plugins = container->PluginConfigurations()->Plugins();
  ASSERT_EQ(plugins.size(), 3);
  EXPECT_EQ(plugins[1]->PluginGUID(), G1);
  EXPECT_EQ(plugins[1]->PluginVersion(), QStringLiteral("1.10"));
  EXPECT_TRUE(plugins[1]->OfficialQuarloPlugin());
  // The archive's entry name is kept below a folder named after the GUID.
  QFile code(data + QStringLiteral("PLUGIN/") + G1 + QStringLiteral("/bin/plugin.so"));
  ASSERT_TRUE(code.open(QIODevice::ReadOnly));
  EXPECT_EQ(code.readAll(), QByteArray("plug-in code"));
  EXPECT_FALSE(QFile::exists(stale.fileName()));
  // A folder with the suffix ".part" must not remain beside the finished one.
  EXPECT_FALSE(QDir(data + QStringLiteral("PLUGIN/") + G1 + QStringLiteral(".part")).exists());

  // A second container knows nothing but the saved file, so this proves that version and order
  // were written to "plugins.cfg".
  auto reread = TGClass_PluginContainer::CreateRoot();
  ASSERT_TRUE(reread->InitFromConfig());
  ASSERT_EQ(reread->PluginConfigurations()->Plugins().size(), 3);
  EXPECT_EQ(reread->PluginConfigurations()->Plugins()[1]->PluginVersion(), QStringLiteral("1.10"));
}

TEST_F(PluginContainer, AnArchiveThatFailsItsChecksLeavesEverythingAsItWas) {
  AddRecord(G1);
  container->PrepareOnlineConfigs();
  // This pointer is used after every failed attempt, so a failure may neither replace the entry
  // nor change it.
  TGClass_PluginConfiguration* old = AddInstalled(G1, QStringLiteral("1.2"));
  ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("PLUGIN/") + G1));
  // A successful installation removes files the new archive lacks. That this one survives shows
  // that nothing is cleared away before the checks have passed.
  QFile kept(data + QStringLiteral("PLUGIN/") + G1 + QStringLiteral("/kept.so"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.close();
  const QString archive = QStringLiteral("/plugins/") + G1 + QStringLiteral("/plugin.zip");
  // The first four cases fail at the download or the checksum. The last two go through SetArchive,
  // so their checksum is right and the failure has to come from unpacking.
  const struct {
    const char* what;
    std::function<void()> damage;
  } cases[] = {
      {"checksum of other bytes", [&] { Files[archive] = ZipOf("tampered", QStringLiteral("bin/plugin.so")); }},
      {"no checksum published", [&] { Files.remove(archive + QStringLiteral(".sha256")); }},
      {"checksum no hexadecimal text", [&] { Files[archive + QStringLiteral(".sha256")] = "zz"; }},
      {"archive missing", [&] { Files.remove(archive); }},
      {"entry leaving the folder", [&] { SetArchive(G1, ZipOf("evil", QStringLiteral("../../evil.so"))); }},
      {"no zip archive", [&] { SetArchive(G1, "not a zip"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts back both the archive and its checksum, so each case has exactly one cause of failure.
    SetArchive(G1, ZipOf("plug-in code", QStringLiteral("bin/plugin.so")));
    c.damage();
    Select(G1);
    // A failed check is reported by the result false, not by an exception.
    EXPECT_FALSE(container->InstallOnlinePlugin());
    EXPECT_EQ(old->PluginVersion(), QStringLiteral("1.2"));
    EXPECT_FALSE(old->OfficialQuarloPlugin());
    EXPECT_TRUE(QFile::exists(kept.fileName()));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("PLUGIN/") + G1 + QStringLiteral("/bin/plugin.so")));
    // From PLUGIN and the GUID folder, "../../evil.so" leads to the data folder, which the next
    // line checks. This line looks one level higher.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/evil.so")));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("evil.so")));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("CONFIG/plugins.cfg")));
  }
}

TEST_F(PluginContainer, WithoutItsOnlineConfigurationAnInstallRaises11155) {
  AddRecord(G2);  // the server has no configuration for it
  container->PrepareOnlineConfigs();
  Select(G2);
  try {
    // Without an online configuration there is nothing to install from, and that raises an error,
    // unlike a failed check of the archive.
    container->InstallOnlinePlugin();
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), ResStrFmt(11155, {G2}));
  }
}

TEST_F(PluginContainer, PicturesFollowTheSuccessfulFetches) {
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  // A single white pixel in the corner of a red picture shows later which colour became
  // transparent. The format RGB32 has no transparency of its own, so it must come from the
  // container.
  red.setPixel(0, 0, qRgb(255, 255, 255));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(red.save(&buffer, "PNG"));
  // The picture lies beside the plug-in's folder on the server, not inside it.
  Files[QStringLiteral("/plugins/") + G2 + QStringLiteral(".png")] = png;
  container->PrepareImages();  // empty catalogue: nothing asked
  EXPECT_TRUE(peer.Requests.isEmpty());
  AddRecord(G1);  // no picture on the server
  AddRecord(G2);
  container->PrepareImages();
  // Two records give one picture, because the failed fetch leaves no gap. Index 0 therefore
  // belongs to G2, the second record, and picture numbers do not follow record numbers.
  ASSERT_EQ(container->Images().size(), 1);
  const QImage& image = container->Images()[0];
  // Enlarged from 16 to 128 pixels, a factor of 8. The white corner pixel covers about the first 8
  // by 8 pixels, and the point (64, 64) comes from (8, 8), well inside the red.
  EXPECT_EQ(image.size(), QSize(128, 128));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // white is transparent
  EXPECT_EQ(image.pixel(64, 64), qRgb(255, 0, 0));
}
