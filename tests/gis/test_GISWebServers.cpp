// The user's web map servers: ".srv" files byte for byte, validity, the collection frame's
// options, and the settings prepared from the user's settings store or the ready list of a
// local update server (127.0.0.1), whose damaged, foreign or oversized lists change nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/FakeDialogs.h"
#include "config/LocalHttpPeer.h"
#include "gis/GISClasses.h"
#include "gis/map/TG_EGIS_WebServers.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"
#include "tests/gis/GISFixtures.h"

namespace {

// Gives each test its own temporary folder, an empty settings store and scripted dialogs, so that
// no test sees the files, settings or answers of another.
class GISWebServers : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // The store lives in memory: settings saved by a test neither reach nor come from those of the
    // user running it.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ASSERT_TRUE(Dir.isValid());
  }
  // The list server's address outlives the fixture. Tests that point it at their local peer would
  // otherwise leave later ones with the address of a server that is gone.
  void TearDown() override { SetWebServerListServer(QStringLiteral("https://update.quarlo-system.de")); }
  QString File(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }

  QTemporaryDir Dir;
  TFakeDialogs Dialogs;
};

TEST_F(GISWebServers, AnEntryExportsItsKeysInOrderAndLeavesEmptyOnesOut) {
  auto entry = TGClass_EGIS_WebServerConfig::CreateRoot();
  entry->SetDisplayName(QStringLiteral("Tiles"));
  // The braces and the further equals signs in the address must reach the file unescaped, as the
  // comparison of bytes below shows.
  entry->SetURL(QStringLiteral("https://tiles.example/{z}/{x}/{y}.png?key=a=b"));
  entry->SetServerType(lt_TMS);
  entry->SetComment(QStringLiteral("not in the file"));
  Dialogs.FileAnswers = {File("tiles.srv")};
  ASSERT_TRUE(entry->ExportQuarloClass());
  // Lines end in CR LF, and the comment set above is missing although it is not empty.
  EXPECT_EQ(ReadGISFile(File("tiles.srv")),
            QByteArray("DisplayName=Tiles\r\nURL=https://tiles.example/{z}/{x}/{y}.png?key=a=b\r\nType=TMS\r\n"));
  ASSERT_EQ(Dialogs.SaveRequests.size(), 1);
  EXPECT_EQ(Dialogs.SaveRequests[0].Filters, QStringList{QStringLiteral("Server Config (*.srv)|*.srv")});
  EXPECT_EQ(Dialogs.SaveRequests[0].FileName, QStringLiteral("Tiles.srv"));

  auto unnamed = TGClass_EGIS_WebServerConfig::CreateRoot();
  unnamed->SetURL(QStringLiteral("http://wms.example/"));
  unnamed->SetServerType(lt_QuarloQuery);  // no server kind: written as WMS
  // The answers are used up in order: the first export gets the path, the second an empty string,
  // which stands for a cancelled dialog.
  Dialogs.FileAnswers = {File("unnamed.srv"), QString()};
  ASSERT_TRUE(unnamed->ExportQuarloClass());
  EXPECT_EQ(Dialogs.SaveRequests.last().FileName, QStringLiteral("untitled.srv"));
  EXPECT_EQ(ReadGISFile(File("unnamed.srv")), QByteArray("URL=http://wms.example/\r\nType=WMS\r\n"));
  EXPECT_FALSE(unnamed->ExportQuarloClass()) << "cancelled";
}

TEST_F(GISWebServers, ImportReadsKeysInAnyCaseAndTheFirstLineCounts) {
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    const char* DisplayName;
    const char* URL;
    TEGISLayerType Type;
  };
  const TCase cases[] = {
      {"wmts in lower case", "displayname=A\r\nurl=http://a/\r\ntype=wmts\r\n", "A", "http://a/", lt_WMTS},
      {"no type line", "DisplayName=B\r\nURL=http://b/\r\n", "B", "http://b/", lt_WMS},
      {"unknown type", "DisplayName=C\r\nType=WFS\r\n", "C", "", lt_WMS},
      {"first line wins, comment ignored", "URL=http://1/?x=y\nURL=http://2/\nComment=hi\nTYPE=Tms\n", "",
       "http://1/?x=y", lt_TMS},
      {"UTF-8 mark", "\xEF\xBB\xBF" "DisplayName=Gr\xC3\xBCn\r\nType=TMS\r\n", "Gr\xC3\xBCn", "", lt_TMS},
  };
  auto list = TGClass_EGIS_WebServerConfigs::CreateRoot();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The same file is overwritten in every round, so each import has to read it anew.
    WriteGISFile(File("in.srv"), c.Bytes);
    Dialogs.FileAnswers = {File("in.srv")};
    // The import hands over a new object that the caller must release; the smart pointer does so
    // at the end of the round.
    TQuarloPtr<TG_Quarlo> imported(list->ImportQuarloClass());
    auto* entry = QuarloDynCast<TGClass_EGIS_WebServerConfig>(imported.get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->DisplayName(), QString::fromUtf8(c.DisplayName));
    EXPECT_EQ(entry->URL(), QString::fromUtf8(c.URL));
    EXPECT_EQ(entry->ServerType(), c.Type);
    // Checked for every case, including the one whose file has a Comment line.
    EXPECT_EQ(entry->Comment(), QString());
  }
  Dialogs.FileAnswers = {QString()};
  EXPECT_EQ(list->ImportQuarloClass(), nullptr) << "cancelled";
  Dialogs.FileAnswers = {File("missing.srv")};
  // Unlike a cancelled dialog, which gives null, a chosen file that does not exist raises error
  // 1686.
  EXPECT_EQ(ErrorOf([&] { TQuarloPtr<TG_Quarlo> none(list->ImportQuarloClass()); }), 1686);
}

TEST_F(GISWebServers, AnEntryNeedsANameAndAnAddress) {
  auto entry = TGClass_EGIS_WebServerConfig::CreateRoot();
  // One entry is reused for all combinations, with both fields set each time. The valid pair comes
  // last, and the check of the user class name after the loop relies on the "A" it leaves behind.
  for (auto [name, url, valid] : {std::tuple{"A", "", false}, std::tuple{"", "http://a/", false},
                                  std::tuple{"", "", false}, std::tuple{"A", "http://a/", true}}) {
    entry->SetDisplayName(QString::fromLatin1(name));
    entry->SetURL(QString::fromLatin1(url));
    entry->SetComment(QStringLiteral("whatever"));
    TTG_ValidInfo info;
    EXPECT_EQ(entry->ClassIsValid(entry.get(), info), valid) << name << " " << url;
    if (!valid) { EXPECT_EQ(info.ErrorMessage, QStringLiteral("Please check the URL and display name")); }
  }
  EXPECT_EQ(entry->GetUserClassName(), QStringLiteral("A"));
  auto list = TGClass_EGIS_WebServerConfigs::CreateRoot();
  TCollectionOptions options;
  list->GetCollectionClassInfo(options);
  // Compared as a whole, so any further frame option would fail here, whereas the buttons below
  // are tested one by one.
  EXPECT_EQ(options.CollectionFrameOption, TCollectionFrameOptions(tcfb_SpecialButtonSet));
  EXPECT_TRUE(options.CollectionFrameButton.testFlag(tcfbtn_Import));
  EXPECT_TRUE(options.CollectionFrameButton.testFlag(tcfbtn_Export));
  EXPECT_FALSE(options.CollectionFrameButton.testFlag(tcfbtn_Work));
  EXPECT_FALSE(options.CollectionFrameButton.testFlag(tcfbtn_ImportCol));
  EXPECT_EQ(options.CollectionClass, TGClass_EGIS_WebServerConfig::StaticClass());
  EXPECT_EQ(options.HintRes, 3256);
}

TEST_F(GISWebServers, StoredSettingsAskNothing) {
  auto stored = TGClass_EGIS_WebServerSettings::CreateRoot();
  stored->EGIS_WebServerConfigs()->AddServer(QStringLiteral("One"), lt_WMS, QStringLiteral("http://one/"));
  // Stored under the section and value names that the class itself declares, so that
  // PrepareFromConfig finds the entry in the store.
  SaveToUserRegistry(*stored, QString::fromLatin1(TGClass_EGIS_WebServerSettings::RegistrySection),
                     QString::fromLatin1(TGClass_EGIS_WebServerSettings::RegistryValue));
  // This peer is there to stay unused: its body is no valid list, and the test ends by checking
  // that no request arrived.
  TLocalHttpPeer peer([](const TPeerRequest&) { return HttpReply(200, "x"); });
  SetWebServerListServer(peer.Url(QString()));
  auto settings = TGClass_EGIS_WebServerSettings::CreateRoot();
  // The result is false here although the stored entry gets loaded, so it does not tell whether
  // there are settings.
  EXPECT_FALSE(settings->PrepareFromConfig());
  ASSERT_EQ(settings->EGIS_WebServerConfigs()->ItemCount(), 1);
  EXPECT_EQ(settings->EGIS_WebServerConfigs()->Servers()[0]->URL(), QStringLiteral("http://one/"));
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  EXPECT_TRUE(peer.Requests.isEmpty());
}

TEST_F(GISWebServers, WithoutSettingsTheReadyListIsOfferedAndOnlyWebAddressesAreTaken) {
  auto published = TGClass_EGIS_WebServerSettings::CreateRoot();
  TGClass_EGIS_WebServerConfigs* list = published->EGIS_WebServerConfigs();
  list->AddServer(QStringLiteral("Web"), lt_WMS, QStringLiteral("https://wms.example/service"));
  list->AddServer(QStringLiteral("Tiles"), lt_TMS, QStringLiteral("http://tiles.example/{z}/{x}/{y}.png"))
      ->SetComment(QStringLiteral("kept"));
  list->AddServer(QStringLiteral("Local"), lt_WMS, QStringLiteral("file:///etc/passwd"));
  list->AddServer(QStringLiteral("Ftp"), lt_WMTS, QStringLiteral("ftp://tiles.example/"));
  const QByteArray bytes = published->SaveQuarloClassToBytes();
  // The body is captured by reference, so bytes must live as long as the peer does.
  TLocalHttpPeer peer([&bytes](const TPeerRequest&) { return HttpReply(200, bytes); });
  // The base address ends in a slash here, yet the path requested below has a single one, so
  // joining the two must not double it.
  SetWebServerListServer(peer.Url(QStringLiteral("/")));

  auto settings = TGClass_EGIS_WebServerSettings::CreateRoot();
  Dialogs.MessageAnswers = {mrNo};
  // Declining leaves the list empty and contacts no server: the question comes before the
  // download.
  EXPECT_FALSE(settings->PrepareFromConfig());
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_TRUE(Dialogs.Messages[0].Text.startsWith(QStringLiteral("No webserver settings for WMS, WMTS or TMS were found.")));
  EXPECT_EQ(Dialogs.Messages[0].Caption, QStringLiteral("Note"));
  EXPECT_EQ(Dialogs.Messages[0].DefaultResult(), mrYes);
  EXPECT_EQ(settings->EGIS_WebServerConfigs()->ItemCount(), 0);
  EXPECT_TRUE(peer.Requests.isEmpty());

  Dialogs.MessageAnswers = {mrYes};
  // Agreeing also returns false. What tells the two answers apart is the recorded request and the
  // filled list.
  EXPECT_FALSE(settings->PrepareFromConfig());
  ASSERT_EQ(peer.Requests.size(), 1);
  EXPECT_EQ(peer.Requests[0].Target, QByteArray("/quarlo/wms.lst"));
  const QList<TGClass_EGIS_WebServerConfig*> servers = settings->EGIS_WebServerConfigs()->Servers();
  // Of the four published entries, those with file and ftp addresses are dropped; the other two
  // keep their order, type and comment.
  ASSERT_EQ(servers.size(), 2);
  EXPECT_EQ(servers[0]->DisplayName(), QStringLiteral("Web"));
  EXPECT_EQ(servers[1]->ServerType(), lt_TMS);
  EXPECT_EQ(servers[1]->Comment(), QStringLiteral("kept"));
}

TEST_F(GISWebServers, ADamagedForeignOrOversizedListChangesNothing) {
  auto published = TGClass_EGIS_WebServerSettings::CreateRoot();
  published->EGIS_WebServerConfigs()->AddServer(QStringLiteral("Web"), lt_WMS, QStringLiteral("https://wms.example/"));
  const QByteArray good = published->SaveQuarloClassToBytes();
  QByteArray foreign = good;
  // Both names have the same length, so any lengths stored in the stream still fit and only the
  // name itself is foreign.
  foreign.replace("QuarloWMSConfiguration", "QuarloXYZConfiguration");
  // In order: a stream cut in half, one of a foreign class, plain text, one byte more than the
  // size limit, and a null array that makes the peer answer 404.
  const QByteArray bodies[] = {good.left(good.size() / 2), foreign, QByteArray("not a stream at all"),
                               QByteArray(TGClass_EGIS_WebServerSettings::MaxListSize + 1, 'x'), QByteArray()};
  QByteArray body;
  // The handler reads body through a reference at each request, so assigning it in the loop
  // changes the next answer without a new peer. A null array selects the 404.
  TLocalHttpPeer peer([&body](const TPeerRequest&) { return body.isNull() ? HttpReply(404, "") : HttpReply(200, body); });
  SetWebServerListServer(peer.Url(QString()));
  auto settings = TGClass_EGIS_WebServerSettings::CreateRoot();
  settings->EGIS_WebServerConfigs()->AddServer(QStringLiteral("Mine"), lt_WMTS, QStringLiteral("http://mine/"));
  for (const QByteArray& b : bodies) {
    SCOPED_TRACE(b.left(24).toStdString());
    body = b;
    // Called directly, without the question to the user. The list must still hold the user's own
    // entry after each failure, so a download may not clear it before the new one has been read
    // and accepted.
    EXPECT_THROW(settings->DownloadServerList(), EQuarloError);
    ASSERT_EQ(settings->EGIS_WebServerConfigs()->ItemCount(), 1);
    EXPECT_EQ(settings->EGIS_WebServerConfigs()->Servers()[0]->DisplayName(), QStringLiteral("Mine"));
  }
  // The counterpart to the failures: a sound list replaces the old entries instead of joining
  // them, so the count stays 1 and "Mine" is gone.
  body = good;
  settings->DownloadServerList();
  ASSERT_EQ(settings->EGIS_WebServerConfigs()->ItemCount(), 1);
  EXPECT_EQ(settings->EGIS_WebServerConfigs()->Servers()[0]->DisplayName(), QStringLiteral("Web"));
}

}  // namespace
