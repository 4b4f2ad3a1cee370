// The documents of the topics: from the archive or the language folder, the texts that
// stand in for a missing document, link markers, the full-text search and its highlights.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "config/TG_QuarloConfig.h"
#include "graphics/primitives/QuarloRtf.h"
#include "help/HelpTestSupport.h"
#include "help/QuarloHelper.h"
#include "support/ZipTestSupport.h"

namespace {
// Text is inserted as it stands, so a brace or backslash in it would act as RTF syntax.
QByteArray Rtf(const QByteArray& Text) { return "{\\rtf1\\ansi " + Text + "\\par}"; }

// The archive with its entry announcing Size unpacked bytes (local and central header).
QByteArray DeclaringSize(QByteArray Zip, quint32 Size) {
  // ZIP stores numbers with the lowest byte first, so 0x7fffffff is written as FF FF FF 7F.
  const auto put = [&](qsizetype At) {
    for (int i = 0; i < 4; ++i) Zip[At + i] = char((Size >> (8 * i)) & 0xFF);
  };
  // The unpacked size stands 22 bytes into the local header and 24 bytes into the central one.
  // Both are changed so that the two headers still agree, and taking the first signature found
  // suits an archive with one entry.
  put(Zip.indexOf("PK\x03\x04") + 22);
  put(Zip.indexOf("PK\x01\x02") + 24);
  return Zip;
}

// Each test gets an empty temporary folder as its help folder. The helper is not created in SetUp,
// because it opens the archive when it is made: a test has to write its archive first and call
// CreateQuarloHelper afterwards.
class HelpDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    InitQuarloConfig(QString());
    QuarloConfig()->LocalRTFFolder = FDir.path();
  }
  // Undoes the setup in reverse, the helper before the configuration. It also runs after tests
  // that made no helper or have already freed it.
  void TearDown() override {
    FreeQuarloHelper();
    DoneQuarloConfig();
  }
  // Creates the folders on the way and replaces a file that exists, which lets a test swap a
  // document or archive under the same name. The file is closed when the function returns, so it
  // can be read straight away.
  void WriteFile(const QString& Relative, const QByteArray& Bytes) {
    const QString path = FDir.path() + u'/' + Relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
  }
  // The document stays in the shared editor, so a test can go on to check its font or links.
  QString Text(TG_QuarloHelp& Topic) {
    Topic.RTFGetDocument(&FEdit);
    return FEdit.toPlainText();
  }
  QTemporaryDir FDir;
  QTextBrowser FEdit;
};
}  // namespace

// The text has four parts separated by empty lines, the second of which names the expected file.
// The topic number is padded to ten digits: 7 becomes H0000000007.RTF.
TEST_F(HelpDocuments, MissingDocumentOfTheGermanFolderIsExplained) {
  UseHelpMessages(gstr_german);
  CreateQuarloHelper();
  TG_QuarloHelp topic;
  topic.HelpClassID = 7;
  const QString path = FDir.path() + QStringLiteral("/GERMAN/H0000000007.RTF");
  const QString expected = ResStr(3657) + QStringLiteral("\n\n") + ResStrFmt(1044, {path}) + QStringLiteral("\n\n") +
                           ResStr(3003) + QStringLiteral("\n\n") + ResStrFmt(2421, {ResStr(2387)});
  EXPECT_EQ(Text(topic), expected);
  // The expected text is built from the same message, so this separate check makes sure that the
  // message really includes the path.
  EXPECT_TRUE(ResStrFmt(1044, {path}).contains(QStringLiteral("GERMAN/H0000000007.RTF")));
  EXPECT_EQ(FEdit.document()->defaultFont().family(), QStringLiteral("Verdana"));
  EXPECT_EQ(FEdit.document()->defaultFont().pointSize(), 10);
}

// The language is changed after the helper and the topic exist, so the folder has to be chosen
// anew each time a document is fetched.
TEST_F(HelpDocuments, FolderDocumentsByLanguageWord) {
  UseHelpMessages(gstr_english);
  WriteFile(QStringLiteral("ENGLISH/H0000000056.RTF"), Rtf("English root"));
  WriteFile(QStringLiteral("RUSSIAN/H0000000056.RTF"), Rtf("Russian root"));
  CreateQuarloHelper();
  TG_QuarloHelp topic;
  topic.HelpClassID = 56;
  EXPECT_EQ(Text(topic), QStringLiteral("English root"));
  UserLanguage = gstr_russian;
  EXPECT_EQ(Text(topic), QStringLiteral("Russian root"));
  // French has no folder of its own: the English one, as for its archive.
  UserLanguage = gstr_france;
  EXPECT_EQ(Text(topic), QStringLiteral("English root"));
  // A damaged document (groups nested past the reader's limit) is explained, not raised.
  WriteFile(QStringLiteral("ENGLISH/H0000000056.RTF"), "{\\rtf1 " + QByteArray(5000, '{') + "x");
  EXPECT_TRUE(Text(topic).startsWith(ResStr(3657)));
}

TEST_F(HelpDocuments, FrenchOpensTheEnglishArchiveAndReadsItsEnglishEntries) {
  UseHelpMessages(gstr_france);
  // The archive holds an entry under FRENCH as well, whose text "wrong" would show up if the entry
  // were looked for by the user's language instead of the archive's.
  WriteFile(QStringLiteral("english.zip"),
            MakeTestZip({{"ENGLISH/H0000000056.RTF", Rtf("From the archive")}, {"FRENCH/H0000000056.RTF", Rtf("wrong")}}));
  CreateQuarloHelper();
  EXPECT_EQ(HelpFiles->HelpZipName(), FDir.path() + QStringLiteral("/english.zip"));
  TG_QuarloHelp topic;
  topic.HelpClassID = 56;
  EXPECT_EQ(Text(topic), QStringLiteral("From the archive"));
  // An entry the archive lacks: the archive's missing-document text.
  topic.HelpClassID = 57;
  // This text is shorter than the one for a missing file in a folder: it has no path to name.
  EXPECT_EQ(Text(topic), ResStr(3657) + QStringLiteral("\n\n") + ResStrFmt(2421, {ResStr(2387)}));
}

TEST_F(HelpDocuments, HostileOrDamagedArchivesLeaveNoArchiveOpen) {
  UseHelpMessages(gstr_english);
  struct TCase {
    const char* Name;
    QByteArray Archive;
  };
  // The first three names try to leave the folder by a parent step, a leading slash and a drive
  // letter. Cutting to 40 bytes ends the archive inside the entry's name, since the fixed header
  // takes 30 bytes and the name 23, so the central directory is gone too. The last case has a
  // harmless entry that claims 2147483647 bytes.
  const QList<TCase> cases{
      {"parent part", MakeTestZip({{"ENGLISH/../H0000000056.RTF", Rtf("x")}})},
      {"rooted", MakeTestZip({{"/ENGLISH/H0000000056.RTF", Rtf("x")}})},
      {"drive", MakeTestZip({{"C:/ENGLISH/H0000000056.RTF", Rtf("x")}})},
      {"link", MakeTestZip({{"ENGLISH/H0000000056.RTF", "/etc/passwd", true}})},
      {"damaged", MakeTestZip({{"ENGLISH/H0000000056.RTF", Rtf("x")}}).left(40)},
      {"no zip", QByteArray("PK\x03\x04 not really")},
      {"declared size past the limit", DeclaringSize(MakeTestZip({{"ENGLISH/H0000000056.RTF", Rtf("x")}}), 0x7fffffffu)},
  };
  for (const TCase& c : cases) {
    // Each case overwrites the same file, and the helper is freed at the end of the pass so that
    // the next one opens the new archive.
    WriteFile(QStringLiteral("english.zip"), c.Archive);
    CreateQuarloHelper();
    EXPECT_TRUE(HelpFiles->HelpZipName().isEmpty()) << c.Name;
    EXPECT_FALSE(HelpFiles->HelpZip().IsOpen()) << c.Name;
    FreeQuarloHelper();
  }
  // A document larger than a help document may be is not read.
  TQuarloHelpArchive archive;
  // The entry is one byte over the limit. Opening this archive must succeed; the size is refused
  // only when the entry is read.
  archive.Open(MakeTestZip({{"ENGLISH/BIG.RTF", QByteArray(HelpDocumentMaxSize + 1, ' ')}}));
  EXPECT_THROW(archive.Read(QStringLiteral("ENGLISH/BIG.RTF")), EQuarloError);
}

TEST_F(HelpDocuments, MarkersBecomeLinksToShownTopics) {
  UseHelpMessages(gstr_english);
  CreateQuarloHelper();
  // Topic 576 is hidden so that one marker points to a topic that exists but is not shown.
  HelpFiles->HelpRoot()->FindHelpClassByID(576)->Visible = false;
  FEdit.document()->clear();
  // The five markers cover a shown topic, an unknown number, a hidden topic, an address that is
  // not a number and an empty label. Only the first and fourth keep an address; the unknown and
  // hidden ones become links without one. The marker with no label vanishes, which leaves two
  // blanks before "end".
  ReadRtfInto(Rtf("See #QuarloHelpLink:<Edit>575# and #QuarloHelpLink:<Gone>123456# then "
                  "#QuarloHelpLink:<Hidden>576# or #QuarloHelpLink:<Word>abc# and #QuarloHelpLink:<>575# end."),
              FEdit.document());
  TG_QuarloHelp::RTFReplaceQuarloHelpLinks(&FEdit, false);
  EXPECT_EQ(FEdit.toPlainText(), QStringLiteral("See Edit and Gone then Hidden or Word and  end."));
  EXPECT_EQ(Links(FEdit), (QList<THelpTestLink>{{QStringLiteral("Edit"), QStringLiteral("575")},
                                        {QStringLiteral("Gone"), QString()},
                                        {QStringLiteral("Hidden"), QString()},
                                        {QStringLiteral("Word"), QStringLiteral("abc")}}));
  // Processed again (a document shown anew): the old links go with their text.
  TG_QuarloHelp::RTFReplaceQuarloHelpLinks(&FEdit, false);
  EXPECT_EQ(FEdit.toPlainText(), QStringLiteral("See  and  then  or  and  end."));
}

TEST_F(HelpDocuments, CheckingModeAndDocumentsWithJumpMarks) {
  UseHelpMessages(gstr_english);
  CreateQuarloHelper();
  ReadRtfInto(Rtf("Bad #QuarloHelpLink:<>575# link"), FEdit.document());
  // Caught by hand because the message is checked as well as the type. FAIL covers the case that
  // nothing is raised.
  try {
    TG_QuarloHelp::RTFReplaceQuarloHelpLinks(&FEdit, true);
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Bad link !"));
  }
  // A document containing HR:LNK keeps its markers as plain text in normal mode, while checking
  // mode raises an error for it.
  ReadRtfInto(Rtf("Kept HR:LNK #QuarloHelpLink:<Edit>575# as text"), FEdit.document());
  TG_QuarloHelp::RTFReplaceQuarloHelpLinks(&FEdit, false);
  EXPECT_EQ(FEdit.toPlainText(), QStringLiteral("Kept HR:LNK #QuarloHelpLink:<Edit>575# as text"));
  EXPECT_TRUE(Links(FEdit).isEmpty());
  EXPECT_THROW(TG_QuarloHelp::RTFReplaceQuarloHelpLinks(&FEdit, true), EQuarloError);
  // Checking mode gives every link its target.
  ReadRtfInto(Rtf("#QuarloHelpLink:<Gone>123456#"), FEdit.document());
  // The same unknown topic gets an empty address in normal mode, as the test above shows.
  TG_QuarloHelp::RTFReplaceQuarloHelpLinks(&FEdit, true);
  EXPECT_EQ(Links(FEdit), (QList<THelpTestLink>{{QStringLiteral("Gone"), QStringLiteral("123456")}}));
}

// Four documents cover the rules: the word in a different case counts as a hit, a document without
// it is passed over, and a hit in a hidden chapter is not listed. That leaves two topics.
TEST_F(HelpDocuments, FullTextSearchFindsDocumentsAndStopsOnTheAbortFlag) {
  UseHelpMessages(gstr_english);
  WriteFile(QStringLiteral("ENGLISH/H0000000569.RTF"), Rtf("Borehole first"));
  WriteFile(QStringLiteral("ENGLISH/H0000000571.RTF"), Rtf("no such word"));
  WriteFile(QStringLiteral("ENGLISH/H0000007321.RTF"), Rtf("a BOREHOLE in MySQL"));
  WriteFile(QStringLiteral("ENGLISH/H0000005283.RTF"), Rtf("borehole in a hidden chapter"));
  CreateQuarloHelper();
  QTreeWidget results;
  HelpFiles->HelpRoot()->ListViewSearchRTF(&FEdit, &results, QStringLiteral("borehole"), nullptr);
  ASSERT_EQ(results.topLevelItemCount(), 2);
  EXPECT_EQ(results.topLevelItem(0)->text(0), QStringLiteral("Databases"));
  EXPECT_EQ(results.topLevelItem(1)->text(0), QStringLiteral("MySQL (Create database connection)"));
  // The abort flag set while the search runs: the topics found so far stay.
  int steps = 0;
  ActionCancelRequested = false;
  HelpFiles->HelpRoot()->FindHelpClassByID(571)->Visible = true;
  // Stop as soon as the first hit is listed.
  QObject::connect(results.model(), &QAbstractItemModel::rowsInserted, [&] {
    ++steps;
    ActionCancelRequested = true;
  });
  HelpFiles->HelpRoot()->ListViewSearchRTF(&FEdit, &results, QStringLiteral("borehole"), nullptr);
  // The flag is global and is lowered again so that it does not stop later work.
  ActionCancelRequested = false;
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(results.topLevelItemCount(), 1);
}

TEST_F(HelpDocuments, HitsAreHighlightedAsWholeWords) {
  UseHelpMessages(gstr_english);
  ReadRtfInto(Rtf("Sand and sandstone, SAND."), FEdit.document());
  // Only the words at positions 0 and 20 count: "sandstone" starts with the same letters but is a
  // longer word.
  EXPECT_EQ(TG_QuarloHelp::RTFShowFullTextResults(&FEdit, QStringLiteral("sand")), 2);
  QTextCursor c(FEdit.document());
  // A cursor's format is that of the character before it, so position 1 tests the "S" of the first
  // hit and position 12 a letter inside "sandstone". The colour is opaque yellow.
  c.setPosition(1);
  EXPECT_EQ(c.charFormat().background().color().rgba(), 0xFFFFFF00u);
  c.setPosition(12);
  EXPECT_NE(c.charFormat().background().color().rgba(), 0xFFFFFF00u);
  // Unlike the highlighting, this only looks for a position: case is ignored, the count starts at
  // 0, and -1 means that the text was not found.
  EXPECT_EQ(TG_QuarloHelp::GetTextPosition(&FEdit, QStringLiteral("SANDSTONE")), 9);
  EXPECT_EQ(TG_QuarloHelp::GetTextPosition(&FEdit, QStringLiteral("gravel")), -1);
}
