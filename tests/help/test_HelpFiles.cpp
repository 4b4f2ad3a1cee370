// The history of the topics shown and the help files object: the archive of the language and
// the download of a newer one (against a peer on this computer only).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "base/FakeDialogs.h"
#include "config/LocalHttpPeer.h"
#include "config/TG_QuarloConfig.h"
#include "config/Quarlo.ConfigClasses.h"
#include "graphics/primitives/QuarloRtf.h"
#include "help/HelpTestSupport.h"
#include "help/QuarloHelper.h"
#include "platform/Registry.h"
#include "support/ZipTestSupport.h"

// Checks the history of shown topics on a bare TG_QuarloHelpHistory, and UpdateHelp of the global
// HelpFiles against a small HTTP peer. The download fixture fills a temporary folder with an old
// archive and a language folder, points the configuration to it and then makes the helper. Each
// download test sets the base address through SetHelpDownloadBase and calls UpdateHelp. It then
// reads topic 56 back through the help files, so both the open archive and the files on disk are
// compared.
TEST(HelpHistory, BackThenNewTopicCutsTheForwardPart) {
  UseHelpMessages(gstr_english);
  TG_QuarloHelpHistory h;
  for (int id : {5, 7, 9}) h.AddEntry(id, QString::number(id));
  EXPECT_EQ(h.GoPrev(), 7);
  EXPECT_EQ(h.GoPrev(), 5);
  // At the first entry GoPrev returns -1 and the position stays on 5, which the next AddEntry
  // relies on.
  EXPECT_EQ(h.GoPrev(), -1);
  // The position is at index 0 here, so 7 and 9 are dropped and 11 goes to index 1: two entries
  // are left.
  h.AddEntry(11, QStringLiteral("11"));
  ASSERT_EQ(h.Count(), 2);
  EXPECT_EQ(h.Entry(0).HelpID, 5);
  EXPECT_EQ(h.Entry(1).HelpID, 11);
  EXPECT_EQ(h.ActEntry, 1);
  EXPECT_EQ(h.LastHelpClass, 11);
  QString hint;
  EXPECT_TRUE(h.CanGoPrev(hint));
  EXPECT_EQ(hint, ResStr(3335) + QStringLiteral(": 5"));
  EXPECT_FALSE(h.CanGoNext(hint));
  EXPECT_EQ(hint, ResStr(3336));
  EXPECT_EQ(h.GoPrev(), 5);
  EXPECT_TRUE(h.CanGoNext(hint));
  EXPECT_EQ(hint, ResStr(3336) + QStringLiteral(": 11"));
  EXPECT_EQ(h.GoNext(), 11);
  // The linear history keeps what was shown, cuts included.
  ASSERT_EQ(h.LinearHistory().size(), 4u);
  // Shown were 5, 7, 9 and 11, hence four entries. Going back and forward adds nothing to this
  // list.
  EXPECT_EQ(h.LinearHistory().back().HelpID, 11);
}

TEST(HelpHistory, SameTopicTwiceOneEntryAndTheLinearHistoryKeepsEleven) {
  UseHelpMessages(gstr_english);
  TG_QuarloHelpHistory h;
  QString hint;
  EXPECT_FALSE(h.CanGoPrev(hint));
  h.AddEntry(3, QStringLiteral("x"));
  h.AddEntry(3, QStringLiteral("x"));
  EXPECT_EQ(h.Count(), 1);
  EXPECT_EQ(h.LinearHistory().size(), 1u);
  EXPECT_FALSE(h.CanGoPrev(hint));
  EXPECT_EQ(hint, ResStr(3335));
  for (int id = 100; id < 115; ++id) h.AddEntry(id, QString::number(id));
  // The loop adds the 15 topics 100 to 114 after topic 3. The linear history keeps the newest
  // eleven, 104 to 114, while the normal history keeps all 1 + 15 = 16.
  ASSERT_EQ(h.LinearHistory().size(), 11u);
  EXPECT_EQ(h.LinearHistory().front().HelpID, 104);
  EXPECT_EQ(h.LinearHistory().back().HelpID, 114);
  EXPECT_EQ(h.Count(), 16);
}

namespace {
// The entry carries number 56 in its name because Root() asks for that topic; Text comes back as
// its plain text.
QByteArray Archive(const QByteArray& Text) {
  return MakeTestZip({{"ENGLISH/H0000000056.RTF", "{\\rtf1\\ansi " + Text + "\\par}"}});
}
// The form is that of a sha256sum line: hex digest, two spaces, file name.
QByteArray Sha(const QByteArray& Bytes) {
  return QCryptographicHash::hash(Bytes, QCryptographicHash::Sha256).toHex() + "  english.zip\n";
}

// Holds a help folder with known content for each test. FDialogs collects the messages UpdateHelp
// gives, so tests can count and read them.
class HelpDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConfigClasses();
    UseHelpMessages(gstr_english);
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ASSERT_TRUE(FDir.isValid());
    InitQuarloConfig(QString());
    QuarloConfig()->LocalRTFFolder = FDir.path();
    FOldArchive = Archive("old archive");  // kept: a zip made a second later has another time
    Write(QStringLiteral("english.zip"), FOldArchive);
    // Topic 57 stands only in the folder and not in the archive, so the fate of the folder can be
    // checked apart from that of the archive.
    Write(QStringLiteral("ENGLISH/H0000000057.RTF"), "{\\rtf1 folder}");
    // The folder must be set and english.zip written before this call, since the next line expects
    // the helper to have its archive already.
    CreateQuarloHelper();
    ASSERT_FALSE(HelpFiles->HelpZipName().isEmpty());
  }
  // Takes things down in the reverse order of SetUp: the helper before the configuration, the
  // configuration before the registry store.
  void TearDown() override {
    FreeQuarloHelper();
    DoneQuarloConfig();
    SetUserRegistry(nullptr);
  }
  void Write(const QString& Relative, const QByteArray& Bytes) {
    const QString path = FDir.path() + u'/' + Relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
  }
  // Reads topic 56 the way the viewer does. The topic is made on its own, outside the tree, so the
  // text depends only on its number and the help files now open.
  QString Root() {
    TG_QuarloHelp topic;
    topic.HelpClassID = 56;
    topic.RTFGetDocument(&FEdit);
    return FEdit.toPlainText();
  }
  // Everything as it was before a refused download.
  void ExpectUnchanged(const char* Case) {
    // The text proves that the old archive is still open and readable; the byte comparison below
    // proves that the file was not rewritten.
    EXPECT_EQ(Root(), QStringLiteral("old archive")) << Case;
    QFile f(FDir.path() + QStringLiteral("/english.zip"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), FOldArchive) << Case;
    EXPECT_TRUE(QFileInfo::exists(FDir.path() + QStringLiteral("/ENGLISH/H0000000057.RTF"))) << Case;
  }
  QTemporaryDir FDir;
  QByteArray FOldArchive;
  QTextBrowser FEdit;
  TFakeDialogs FDialogs;
};
}  // namespace

TEST_F(HelpDownload, ANewArchiveReplacesTheOldAndTheLanguageFolder) {
  const QByteArray fresh = Archive("new archive");
  // The peer answers just the two full paths and gives 404 for the rest, so a wrongly joined
  // address makes the update fail.
  TLocalHttpPeer peer([&](const TPeerRequest& r) {
    if (r.Target == "/base/help/90/english.zip") return HttpReply(200, fresh);
    if (r.Target == "/base/help/90/english.zip.sha256") return HttpReply(200, Sha(fresh));
    return HttpReply(404, "no");
  });
  SetHelpDownloadBase(peer.Url(QStringLiteral("/base")));
  EXPECT_TRUE(HelpFiles->UpdateHelp());
  EXPECT_EQ(Root(), QStringLiteral("new archive"));
  // The language folder goes away with the update, together with the file of topic 57 in it.
  EXPECT_FALSE(QFileInfo::exists(FDir.path() + QStringLiteral("/ENGLISH")));
  EXPECT_TRUE(FDialogs.Messages.isEmpty());
}

TEST_F(HelpDownload, RefusedOrFailedDownloadsLeaveEverythingAsItWas) {
  const QByteArray fresh = Archive("new archive");
  // The entry name leads out of the target folder. Its checksum is given correctly below, so the
  // refusal has to come from the look at the archive itself.
  const QByteArray hostile = MakeTestZip({{"../H0000000056.RTF", "{\\rtf1 x}"}});
  // An empty Checksum makes the peer answer 404 for it. A filled RawArchiveReply is sent as it
  // stands in place of Archive, which allows headers that do not fit the body.
  struct TCase {
    const char* Name;
    QByteArray Archive, Checksum;
    QByteArray RawArchiveReply;
  };
  // Only the first two cases fail by checksum. The cut archive has the right checksum of its 50
  // bytes and fails as an archive; the last one announces one byte more than the limit and sends
  // just two.
  const QList<TCase> cases{
      {"checksum differs", fresh, Sha(Archive("other")), {}},
      {"no checksum", fresh, QByteArray(), {}},
      {"hostile archive", hostile, Sha(hostile), {}},
      {"damaged archive", fresh.left(50), Sha(fresh.left(50)), {}},
      {"past the size limit",
       {},
       Sha(fresh),
       "HTTP/1.1 200 X\r\nContent-Length: " + QByteArray::number(HelpArchiveMaxSize + 1) +
           "\r\nConnection: close\r\n\r\nPK"},
  };
  for (const TCase& c : cases) {
    int archiveRequests = 0;
    // Each case has its own peer, so the base address is set anew in each round.
    TLocalHttpPeer peer([&](const TPeerRequest& r) {
      if (r.Target.endsWith(".sha256"))
        return c.Checksum.isEmpty() ? HttpReply(404, "no") : HttpReply(200, c.Checksum);
      ++archiveRequests;
      return c.RawArchiveReply.isEmpty() ? HttpReply(200, c.Archive) : c.RawArchiveReply;
    });
    SetHelpDownloadBase(peer.Url(QStringLiteral("/")));
    FDialogs.Messages.clear();
    EXPECT_FALSE(HelpFiles->UpdateHelp()) << c.Name;
    // One request means that a failed download is not tried again.
    EXPECT_EQ(archiveRequests, 1) << c.Name;
    EXPECT_EQ(FDialogs.Messages.size(), 1) << c.Name;
    ExpectUnchanged(c.Name);
  }
}

TEST_F(HelpDownload, OnlyHttpsOrThisComputerAndNeverTheAuthorsTree) {
  for (const char* base : {"http://example.invalid/", "ftp://127.0.0.1/", "file:///tmp/"}) {
    SetHelpDownloadBase(QString::fromLatin1(base));
    FDialogs.Messages.clear();
    EXPECT_FALSE(HelpFiles->UpdateHelp()) << base;
    ASSERT_EQ(FDialogs.Messages.size(), 1) << base;
    // The text is simplified first, so line breaks in the message do not matter.
    EXPECT_TRUE(FDialogs.Messages[0].Text.simplified().contains(QString::fromLatin1(base))) << base;
    ExpectUnchanged(base);
  }
  // The base is still the refused file address of the last round. The single message about the
  // folder therefore shows that the folder is refused ahead of the address.
  QuarloConfig()->LocalRTFFolder = FDir.path() + QStringLiteral("/Devedozor/help");
  FDialogs.Messages.clear();
  EXPECT_FALSE(HelpFiles->UpdateHelp());
  ASSERT_EQ(FDialogs.Messages.size(), 1);
  EXPECT_EQ(FDialogs.Messages[0].Text.simplified(), ResStr(9239).simplified());
  EXPECT_EQ(FDialogs.Messages[0].Caption, ResStr(2787));
}
