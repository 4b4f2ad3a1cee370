// The pages of the help topics: generated pages escape their texts for RTF, every shown
// topic's page of the build's archives renders in the viewer with a working link to each
// shown child, authored pages replace generated ones, and the full-text search finds the
// topics in the archive.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <functional>

#include "base/EXT_EXC.h"
#include "config/TG_QuarloConfig.h"
#include "graphics/primitives/QuarloRtf.h"
#include "help/HelpTestSupport.h"
#include "help/QuarloHelpPages.h"
#include "help/QuarloHelper.h"

namespace {
// The help files over the build's archives in Language.
class HelpPages : public ::testing::Test {
 protected:
  void Open(TResourceLanguage Language) {
    FreeQuarloHelper();
    UseHelpMessages(Language);
    if (!QuarloConfig()) InitQuarloConfig(QString());
    QuarloConfig()->LocalRTFFolder = QStringLiteral(QUARLO_HELP_ARCHIVES);
    CreateQuarloHelper();
    ASSERT_TRUE(HelpFiles->HelpZip().IsOpen()) << HelpArchiveFileName(Language).toStdString();
  }
  void TearDown() override {
    FreeQuarloHelper();
    DoneQuarloConfig();
  }
  QTextBrowser FEdit;
};
}  // namespace

TEST(HelpPage, TitlesAndCaptionsAreEscapedForRtf) {
  const QString title = QString::fromUtf8("{1} \\par и €");
  const QByteArray page = HelpPage(title, QStringLiteral("{ctx}"), {{QStringLiteral("a}b#c"), 575}});
  EXPECT_TRUE(page.contains("\\{1\\} \\\\par \\u1080?"));
  EXPECT_TRUE(page.contains("\\'80"));  // the euro sign of the 1252 code page
  const QStringList lines = RtfToPlainText(page).split(u'\n');
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], title);
  EXPECT_EQ(lines[1], QStringLiteral("{ctx}"));
  EXPECT_EQ(lines[3], QString::fromUtf8("#QuarloHelpLink:<a}b＃c>575#"));
  // The viewer reads the title as text.
  QTextBrowser edit;
  ReadRtfInto(page, edit.document());
  EXPECT_TRUE(edit.toPlainText().startsWith(title));
}

TEST_F(HelpPages, EveryShownTopicsPageRendersWithALinkToEachShownChild) {
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    Open(language);
    const QString missing = ResStr(3657);
    int pages = 0, links = 0;
    std::function<void(TG_QuarloHelp*)> walk = [&](TG_QuarloHelp* T) {
      if (!T->Visible) return;
      SCOPED_TRACE(T->HelpClassID);
      ++pages;
      T->RTFGetDocument(&FEdit);
      TG_QuarloHelp::RTFReplaceQuarloHelpLinks(&FEdit, false);
      const QString text = FEdit.toPlainText();
      EXPECT_FALSE(text.contains(missing));
      EXPECT_TRUE(text.startsWith(T->HelpClassName())) << text.left(80).toStdString();
      QList<TG_QuarloHelp*> shownChildren;
      for (int i = 0; i < T->Count(); ++i)
        if (T->At(i)->Visible) shownChildren.append(T->At(i));
      const QList<THelpTestLink> found = Links(FEdit);
      EXPECT_EQ(found.size(), shownChildren.size());
      for (qsizetype i = 0; i < found.size() && i < shownChildren.size(); ++i) {
        ++links;
        bool isNumber = false;
        const int target = found[i].Href.toInt(&isNumber);
        ASSERT_TRUE(isNumber) << found[i].Text.toStdString();
        TG_QuarloHelp* linked = HelpFiles->HelpRoot()->FindHelpClassByID(target);
        ASSERT_TRUE(linked);
        EXPECT_TRUE(linked->ShownInTree());
        EXPECT_EQ(linked, shownChildren[i]);
        EXPECT_EQ(found[i].Text, linked->HelpClassName());
      }
      for (int i = 0; i < T->Count(); ++i) walk(T->At(i));
    };
    walk(HelpFiles->HelpRoot());
    EXPECT_EQ(pages, 1083);
    EXPECT_EQ(links, 1082);
  }
  // The German page of a topic reads the German title and context.
  TG_QuarloHelp* position = HelpFiles->HelpRoot()->FindHelpClassByID(1942);
  position->RTFGetDocument(&FEdit);
  EXPECT_TRUE(FEdit.toPlainText().startsWith(QStringLiteral("Position\nLinie")));
}

TEST_F(HelpPages, TheFullTextSearchFindsTheTopicsInTheArchive) {
  Open(gstr_english);
  QTreeWidget results;
  HelpFiles->HelpRoot()->ListViewSearchRTF(&FEdit, &results, QStringLiteral("Optional module 3"), nullptr);
  QStringList found;
  for (int i = 0; i < results.topLevelItemCount(); ++i) found.append(results.topLevelItem(i)->text(0));
  // The topic's own page and the page of 7219, which links it.
  EXPECT_EQ(found, (QStringList{QStringLiteral("Module (Quarlo Installation)"),
                                QStringLiteral("Optional module 3 (Module)")}));
  // Words of the hidden chapter are not found.
  HelpFiles->HelpRoot()->ListViewSearchRTF(&FEdit, &results, QStringLiteral("COM-Functions"), nullptr);
  EXPECT_EQ(results.topLevelItemCount(), 0);
  HelpFiles->HelpRoot()->ListViewSearchRTF(&FEdit, &results, QStringLiteral("Websites"), nullptr);
  EXPECT_GE(results.topLevelItemCount(), 2);
}

TEST(HelpArchiveBuild, AuthoredPagesReplaceGeneratedOnesAndFailuresAreReported) {
  UseHelpMessages(gstr_english);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString authored = dir.filePath(QStringLiteral("authored"));
  QDir().mkpath(authored + QStringLiteral("/ENGLISH"));
  const QByteArray own = "{\\rtf1\\ansi Written by hand.\\par}";
  {
    QFile f(authored + QStringLiteral("/ENGLISH/") + HelpDocumentFileName(1942));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(own);
  }
  const QString zipName = dir.filePath(QStringLiteral("english.zip"));
  WriteHelpArchive(gstr_english, authored, dir.filePath(QStringLiteral("stage")), zipName);
  QFile zipFile(zipName);
  ASSERT_TRUE(zipFile.open(QIODevice::ReadOnly));
  TQuarloHelpArchive archive;
  archive.Open(zipFile.readAll());
  EXPECT_EQ(archive.Read(QStringLiteral("ENGLISH/") + HelpDocumentFileName(1942)), own);
  const QByteArray generated = archive.Read(QStringLiteral("ENGLISH/") + HelpDocumentFileName(1940));
  EXPECT_TRUE(RtfToPlainText(generated).startsWith(QStringLiteral("Line\nSimple graphic elements")));
  for (const TQuarloHelpTopicRow& row : QuarloHelpTopicRows())
    EXPECT_TRUE(archive.Contains(QStringLiteral("ENGLISH/") + HelpDocumentFileName(row.HelpClassID))) << row.HelpClassID;
  // A staging folder that cannot be made (a file stands in its place).
  QFile blocker(dir.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_THROW(WriteHelpArchive(gstr_english, QString(), dir.filePath(QStringLiteral("blocker/stage")),
                                dir.filePath(QStringLiteral("other.zip"))),
               EQuarloError);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("other.zip"))));
}
