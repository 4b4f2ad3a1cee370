// The topic table and tree: the rows as the outline gives them, titles, extended titles,
// look-ups, the tree view and the index.
#include <gtest/gtest.h>

#include <QSet>
#include <QTreeWidget>

#include "base/EXT_EXC.h"
#include "help/QuarloHelper.h"
#include "help/HelpTestSupport.h"
#include "objectmodel/TG_StringResources.h"

namespace {
int CountShown(const TG_QuarloHelp* T) {
  if (!T->Visible) return 0;
  int n = 1;
  for (int i = 0; i < T->Count(); ++i) n += CountShown(T->At(i));
  return n;
}
}  // namespace

TEST(HelpTopicTable, RowsStandAsTheOutlineGivesThem) {
  UseHelpMessages(gstr_english);
  TG_QuarloHelpRoot root;
  EXPECT_EQ(root.HelpClassID, 56);
  EXPECT_EQ(root.FindHelpClassByID(56), &root);
  ASSERT_EQ(root.Count(), 15);
  const QList<int> chapters{569, 67, 141, 3752, 33, 1684, 1722, 1744, 2942, 2999, 3001, 5283, 10369, 5928, 10667};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(root.At(i)->HelpClassID, chapters[i]) << i;
  // The four chapters of this table with their whole subtrees.
  EXPECT_EQ(root.FindHelpClassByID(569)->SummaryCount(), 19);
  EXPECT_EQ(root.FindHelpClassByID(67)->SummaryCount(), 9);
  EXPECT_EQ(root.FindHelpClassByID(141)->SummaryCount(), 37);
  EXPECT_EQ(root.FindHelpClassByID(3752)->SummaryCount(), 38);
  int withControl = 0;
  QSet<int> ids;
  for (const TQuarloHelpTopicRow& row : QuarloHelpTopicRows()) {
    EXPECT_FALSE(ids.contains(row.HelpClassID)) << row.HelpClassID;
    ids.insert(row.HelpClassID);
    if (row.Parent != 56 && row.Parent != 0 && *row.HelpCtrlClass) ++withControl;
    // Every title and context number has a text.
    EXPECT_FALSE(ResStrLang(quint16(row.HelpClassNameID), gstr_german).isEmpty()) << row.HelpClassNameID;
    if (row.ParentNameProducer) {
      EXPECT_FALSE(ResStr(quint16(row.ParentNameProducer)).isEmpty());
    }
    if (row.ParentNameProducer2) {
      EXPECT_NE(row.ParentNameProducer, 0);
    }
  }
  EXPECT_EQ(withControl, 44);
  EXPECT_EQ(root.SummaryCount(), int(QuarloHelpTopicRows().size()));
  // Nesting and columns of single rows.
  TG_QuarloHelp* mysql = root.FindHelpClassByID(7321);
  ASSERT_TRUE(mysql);
  EXPECT_EQ(mysql->ParentQuarlo->HelpClassID, 1062);
  EXPECT_EQ(mysql->ParentQuarlo->ParentQuarlo->HelpClassID, 571);
  TG_QuarloHelp* shp = root.FindHelpClassByID(7849);
  ASSERT_TRUE(shp);
  EXPECT_EQ(shp->HelpCtrlClass, QStringLiteral("TGFRM_PublicationMethodExportSHP"));
  EXPECT_EQ(shp->HelpCtrlClassMode, 1);
  EXPECT_EQ(shp->HelpCtrlPanel, QStringLiteral("TopPanel"));
  TG_QuarloHelp* script = root.FindHelpClassByID(7284);
  ASSERT_TRUE(script);
  EXPECT_EQ(script->ParentQuarlo->HelpClassID, 7280);
  EXPECT_EQ(script->ParentNameProducer, 3489);
  EXPECT_EQ(root.FindHelpClassByID(999999), nullptr);
}

TEST(HelpTopicTable, TitlesAndExtendedTitles) {
  UseHelpMessages(gstr_english);
  TG_QuarloHelpRoot root;
  EXPECT_EQ(root.HelpClassName(), QStringLiteral("Quarlo Help"));
  TG_QuarloHelp* access = root.FindHelpClassByID(1072);
  ASSERT_TRUE(access);
  EXPECT_EQ(access->ExtendedHelpClassName(), QStringLiteral("MS Access (Create database connection)"));
  TG_QuarloHelp* topic = root.FindHelpClassByID(1072);
  topic->ParentNameProducer2 = 2424;
  EXPECT_EQ(topic->ExtendedHelpClassName(), QStringLiteral("MS Access (Create database connection - Databases)"));
  // Only the second context set: the plain title.
  topic->ParentNameProducer = 0;
  EXPECT_EQ(topic->ExtendedHelpClassName(), QStringLiteral("MS Access"));
  UserLanguage = gstr_german;
  EXPECT_EQ(root.HelpClassName(), QStringLiteral("Quarlo-Hilfe"));
}

TEST(HelpTopicTable, AtOutsideTheListRaises) {
  TG_QuarloHelpRoot root;
  EXPECT_THROW(root.At(15), EQuarloError);
  EXPECT_THROW(root.At(-1), EQuarloError);
}

TEST(HelpTopicTree, HiddenTopicsAndTheirDescendantsStayOutOfTreeAndIndex) {
  UseHelpMessages(gstr_english);
  TG_QuarloHelpRoot root;
  // A hidden row with visible children.
  TG_QuarloHelp* databases = root.FindHelpClassByID(569);
  TG_QuarloHelp* create = root.FindHelpClassByID(571);
  create->Visible = false;
  QTreeWidget tree;
  EXPECT_EQ(root.CreateTree(&tree, nullptr, -1, 7321), nullptr);
  EXPECT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_TRUE(databases->HelpNode);
  EXPECT_EQ(create->HelpNode, nullptr);
  EXPECT_EQ(root.FindHelpClassByID(7321)->HelpNode, nullptr);
  EXPECT_TRUE(root.FindHelpClassByID(7321));
  // The hidden chapter 5283 never gets a node.
  EXPECT_EQ(root.FindHelpClassByID(5283)->HelpNode, nullptr);
  QTreeWidget index;
  root.ListViewFill(&index, QString());
  EXPECT_EQ(index.topLevelItemCount(), CountShown(&root));
  EXPECT_EQ(index.topLevelItem(0)->text(0), QStringLiteral("Quarlo Help"));
  for (int i = 0; i < index.topLevelItemCount(); ++i)
    EXPECT_FALSE(index.topLevelItem(i)->text(0).startsWith(QStringLiteral("MySQL"))) << i;
  // The tree returns the node of a shown topic.
  QTreeWidget tree2;
  root.ClearHelpNodes();
  QTreeWidgetItem* node = root.CreateTree(&tree2, nullptr, -1, 575);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->text(0), QStringLiteral("Edit database connection"));
}

TEST(HelpTopicTree, IndexSearchIgnoresCaseAndContextTexts) {
  UseHelpMessages(gstr_english);
  TG_QuarloHelpRoot root;
  QTreeWidget index;
  root.ListViewFill(&index, QStringLiteral("mysql"));
  ASSERT_EQ(index.topLevelItemCount(), 1);
  EXPECT_EQ(index.topLevelItem(0)->text(0), QStringLiteral("MySQL (Create database connection)"));
  // "connection" stands only in the context of 7321, which is therefore not listed.
  root.ListViewFill(&index, QStringLiteral("Create database connection"));
  ASSERT_EQ(index.topLevelItemCount(), 1);
  EXPECT_EQ(index.topLevelItem(0)->text(0), QStringLiteral("Create database connection"));
}

TEST(HelpTopicTree, ChapterNumbersDepthFirstWithHiddenTopics) {
  TG_QuarloHelpRoot root;
  root.FindHelpClassByID(1062)->Visible = false;
  QList<qint32> ids;
  root.FindHelpClassByID(571)->GetChapterHelpClassIds(ids);
  EXPECT_EQ(ids, (QList<qint32>{571, 1072, 1062, 7321, 7352, 10496, 10497}));
}

TEST(HelpTopicTree, ScaleFactorFitsFiveHundredByThreeHundred) {
  EXPECT_EQ(TG_QuarloHelp::GetScaleFactor(1000, 200), 50);
  EXPECT_EQ(TG_QuarloHelp::GetScaleFactor(400, 600), 50);
  EXPECT_EQ(TG_QuarloHelp::GetScaleFactor(400, 200), 100);
  EXPECT_EQ(TG_QuarloHelp::GetScaleFactor(1500, 200), 33);
  EXPECT_EQ(TG_QuarloHelp::GetScaleFactor(1000, 2000), 15);
}
