// The topic table and tree: the rows as the outline gives them, titles, extended titles,
// look-ups, the tree view and the index.
#include <gtest/gtest.h>

#include <QSet>
#include <functional>
#include <utility>
#include <QTreeWidget>

#include "base/EXT_EXC.h"
#include "help/QuarloHelper.h"
#include "help/HelpTestSupport.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// Compares the flat rows of QuarloHelpTopicRows with the tree that TG_QuarloHelpRoot builds from
// them, and checks what the tree view and the index show of it. The recursive helpers count
// independently of the tree's own methods: one ends at a hidden topic and leaves out all below it,
// another leaves out given numbers. Tests that need a tree build their own root, so a changed
// Visible or context stays within the test, whereas UserLanguage is shared and set by
// UseHelpMessages. The expected counts are fixed numbers tied to each other, so a row added or
// moved usually changes several of them.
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
  // The order counts as well: it is the order of the root's child list.
  const QList<int> chapters{569, 67, 141, 3752, 33, 1684, 1722, 1744, 2942, 2999, 3001, 5283, 10369, 5928, 10667};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(root.At(i)->HelpClassID, chapters[i]) << i;
  // Every chapter with its whole subtree.
  const QList<int> sizes{19, 9, 37, 38, 628, 54, 23, 157, 17, 14, 4, 23, 38, 63, 2};
  // SummaryCount includes the topic itself. The fifteen sizes add up to 1126, and with the root
  // that gives the 1127 rows of the table.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(root.At(i)->SummaryCount(), sizes[i]) << chapters[i];
  int withControl = 0;
  QSet<int> ids;
  for (const TQuarloHelpTopicRow& row : QuarloHelpTopicRows()) {
    // Numbers must be unique, since FindHelpClassByID can return only one topic for a number.
    EXPECT_FALSE(ids.contains(row.HelpClassID)) << row.HelpClassID;
    ids.insert(row.HelpClassID);
    // A row without a control holds an empty string, so looking at its first character is enough.
    if (*row.HelpCtrlClass) ++withControl;
    // Every title and context number has a text.
    EXPECT_FALSE(ResStr(quint16(row.HelpClassNameID)).isEmpty()) << row.HelpClassNameID;
    // Zero stands for no context text.
    if (row.ParentNameProducer) {
      EXPECT_FALSE(ResStr(quint16(row.ParentNameProducer)).isEmpty());
    }
    if (row.ParentNameProducer2) {
      // A second context needs a first one: without the first, the extended title leaves out both.
      EXPECT_NE(row.ParentNameProducer, 0);
    }
  }
  EXPECT_EQ(withControl, 753);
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
  // An unknown number gives null and no exception, so callers have to check the result.
  EXPECT_EQ(root.FindHelpClassByID(999999), nullptr);
}

TEST(HelpTopicTable, TitlesAndExtendedTitles) {
  UseHelpMessages(gstr_english);
  TG_QuarloHelpRoot root;
  EXPECT_EQ(root.HelpClassName(), QStringLiteral("Quarlo Help"));
  TG_QuarloHelp* access = root.FindHelpClassByID(1072);
  ASSERT_TRUE(access);
  // The extended title is the title with its context in brackets; a second context follows the
  // first after a dash.
  EXPECT_EQ(access->ExtendedHelpClassName(), QStringLiteral("MS Access (Create database connection)"));
  TG_QuarloHelp* topic = root.FindHelpClassByID(1072);
  topic->ParentNameProducer2 = 2424;
  EXPECT_EQ(topic->ExtendedHelpClassName(), QStringLiteral("MS Access (Create database connection - Databases)"));
  // Only the second context set: the plain title.
  topic->ParentNameProducer = 0;
  EXPECT_EQ(topic->ExtendedHelpClassName(), QStringLiteral("MS Access"));
  // The root is already built, yet its title changes: texts are looked up at each call and not
  // stored in the tree. The language stays German after this test, so tests that read texts set
  // theirs first.
  UserLanguage = gstr_german;
  EXPECT_EQ(root.HelpClassName(), QStringLiteral("Quarlo-Hilfe"));
}

TEST(HelpTopicTable, AtOutsideTheListRaises) {
  TG_QuarloHelpRoot root;
  // Valid positions are 0 to 14; 15 is the first one past the end.
  EXPECT_THROW(root.At(15), EQuarloError);
  EXPECT_THROW(root.At(-1), EQuarloError);
}

TEST(HelpTopicTree, HiddenTopicsAndTheirDescendantsStayOutOfTreeAndIndex) {
  UseHelpMessages(gstr_english);
  TG_QuarloHelpRoot root;
  // A hidden row with visible children.
  TG_QuarloHelp* databases = root.FindHelpClassByID(569);
  TG_QuarloHelp* create = root.FindHelpClassByID(571);
  // Topic 7321 lies under 571 by way of 1062 and stays visible itself, so it can only drop out
  // because of its ancestor.
  create->Visible = false;
  QTreeWidget tree;
  // The last argument names the topic whose node is wanted. 7321 gets no node, so the result is
  // null although the tree is filled.
  EXPECT_EQ(root.CreateTree(&tree, nullptr, -1, 7321), nullptr);
  EXPECT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_TRUE(databases->HelpNode);
  EXPECT_EQ(create->HelpNode, nullptr);
  // Being left out of the tree view does not take a topic out of the topic tree: it is still found
  // by number and just has no node.
  EXPECT_EQ(root.FindHelpClassByID(7321)->HelpNode, nullptr);
  EXPECT_TRUE(root.FindHelpClassByID(7321));
  // The hidden chapter 5283 never gets a node.
  EXPECT_EQ(root.FindHelpClassByID(5283)->HelpNode, nullptr);
  QTreeWidget index;
  root.ListViewFill(&index, QString());
  // The index has one line for each shown topic, the root included.
  EXPECT_EQ(index.topLevelItemCount(), CountShown(&root));
  EXPECT_EQ(index.topLevelItem(0)->text(0), QStringLiteral("Quarlo Help"));
  for (int i = 0; i < index.topLevelItemCount(); ++i)
    EXPECT_FALSE(index.topLevelItem(i)->text(0).startsWith(QStringLiteral("MySQL"))) << i;
  // The tree returns the node of a shown topic.
  QTreeWidget tree2;
  // The topics still point to the items of the first tree widget. The pointers are cleared before
  // a second tree is built, so that none refers to an item of the other widget.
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
  // The search looks at the plain title, but the line shows the extended one.
  EXPECT_EQ(index.topLevelItem(0)->text(0), QStringLiteral("MySQL (Create database connection)"));
  // "connection" stands only in the context of 7321, which is therefore not listed.
  root.ListViewFill(&index, QStringLiteral("Create database connection"));
  // The widget still held the MySQL line; a count of one shows that each fill starts from an empty
  // list.
  ASSERT_EQ(index.topLevelItemCount(), 1);
  EXPECT_EQ(index.topLevelItem(0)->text(0), QStringLiteral("Create database connection"));
}

TEST(HelpTopicTree, ChapterNumbersDepthFirstWithHiddenTopics) {
  TG_QuarloHelpRoot root;
  // Hiding 1062 must change nothing here: it and its child 7321 stay in the list.
  root.FindHelpClassByID(1062)->Visible = false;
  QList<qint32> ids;
  root.FindHelpClassByID(571)->GetChapterHelpClassIds(ids);
  // A topic comes before its children, and a child's whole subtree before the next sibling: 1062
  // is followed at once by 7321.
  EXPECT_EQ(ids, (QList<qint32>{571, 1072, 1062, 7321, 7352, 10496, 10497}));
}

TEST(HelpTopicTree, ScaleFactorFitsFiveHundredByThreeHundred) {
  // The result is a percentage: a width of 1000 has to shrink to 500, which is 50.
  EXPECT_EQ(TG_QuarloHelp::GetScaleFactor(1000, 200), 50);
  EXPECT_EQ(TG_QuarloHelp::GetScaleFactor(400, 600), 50);
  // A picture that fits already stays at 100 and is not enlarged.
  EXPECT_EQ(TG_QuarloHelp::GetScaleFactor(400, 200), 100);
  // 500 of 1500 is 33.3 percent, given as the whole number 33.
  EXPECT_EQ(TG_QuarloHelp::GetScaleFactor(1500, 200), 33);
  // The width alone would allow 50, the height only 300 of 2000, which is 15. The smaller value
  // counts, so both sides fit.
  EXPECT_EQ(TG_QuarloHelp::GetScaleFactor(1000, 2000), 15);
}

namespace {
struct TSubtreeCount {
  int Rows = 0;
  int Controls = 0;
};
// A topic in Leave is skipped with everything below it and counts as zero. That way a chapter can
// be counted without the groups that are counted separately.
TSubtreeCount CountSubtree(const TG_QuarloHelp* T, const QSet<int>& Leave) {
  TSubtreeCount c;
  if (Leave.contains(T->HelpClassID)) return c;
  c.Rows = 1;
  c.Controls = T->HelpCtrlClass.isEmpty() ? 0 : 1;
  for (int i = 0; i < T->Count(); ++i) {
    const TSubtreeCount sub = CountSubtree(T->At(i), Leave);
    c.Rows += sub.Rows;
    c.Controls += sub.Controls;
  }
  return c;
}
// Counts the steps up to the root, which is level 0 itself.
int Level(const TG_QuarloHelp* T) {
  int level = 0;
  for (; T->ParentQuarlo; T = T->ParentQuarlo) ++level;
  return level;
}
}  // namespace

TEST(HelpTopicTable, TheWholeTableKeepsItsShape) {
  UseHelpMessages(gstr_english);
  TG_QuarloHelpRoot root;
  const auto& rows = QuarloHelpTopicRows();
  ASSERT_EQ(rows.size(), 1127u);
  ASSERT_EQ(root.SummaryCount(), 1127);
  QSet<int> seen;
  QSet<QString> classes;
  int leaves = 0, withContext = 0, withContext2 = 0, withControl = 0;
  // One place for each level from 0 to 11; the assertion on the level below guards the index.
  QList<int> levels(12, 0);
  QSet<int> hidden;
  for (const TQuarloHelpTopicRow& row : rows) {
    SCOPED_TRACE(row.HelpClassID);
    EXPECT_FALSE(seen.contains(row.HelpClassID));
    // A parent stands before its children.
    EXPECT_TRUE(row.Parent == 0 || seen.contains(row.Parent));
    // The number is entered only after the parent check, so a row naming itself as its parent
    // would fail.
    seen.insert(row.HelpClassID);
    TG_QuarloHelp* topic = root.FindHelpClassByID(row.HelpClassID);
    ASSERT_TRUE(topic);
    // Parent 0 marks the row without a parent, which is the root.
    EXPECT_EQ(topic->ParentQuarlo ? topic->ParentQuarlo->HelpClassID : 0, row.Parent);
    if (topic->ParentQuarlo) {
      // Order is the row's position in the child list of its parent, counted from 0.
      EXPECT_EQ(topic->ParentQuarlo->At(row.Order), topic);
    }
    const int level = Level(topic);
    ASSERT_LT(level, 12);
    ++levels[level];
    if (topic->Count() == 0) ++leaves;
    EXPECT_FALSE(topic->HelpClassName().isEmpty());
    if (row.ParentNameProducer) {
      ++withContext;
      EXPECT_FALSE(ResStr(quint16(row.ParentNameProducer)).isEmpty());
    }
    if (row.ParentNameProducer2) {
      ++withContext2;
      EXPECT_NE(row.ParentNameProducer, 0);
      EXPECT_FALSE(ResStr(quint16(row.ParentNameProducer2)).isEmpty());
    }
    if (*row.HelpCtrlClass) {
      ++withControl;
      classes.insert(QString::fromLatin1(row.HelpCtrlClass));
    } else {
      // Mode and panel have a meaning only together with a control class, so rows without one must
      // leave them at 0 and empty.
      EXPECT_EQ(row.HelpCtrlClassMode, 0);
      EXPECT_STREQ(row.HelpCtrlPanel, "");
    }
    if (!row.Visible) hidden.insert(row.HelpClassID);
  }
  // The twelve numbers add up to 1127, so each row is counted on exactly one level. The single
  // topic on level 0 is the root.
  EXPECT_EQ(levels, (QList<int>{1, 15, 120, 205, 200, 106, 133, 153, 98, 58, 31, 7}));
  EXPECT_EQ(leaves, 716);
  EXPECT_EQ(withControl, 753);
  // Fewer classes than the 753 rows with a control: several topics share a class and differ by
  // mode or panel.
  EXPECT_EQ(classes.size(), 410);
  EXPECT_EQ(withContext2, 123);
  // 992 rows with a context, and the seven module topics under 7219 with the context
  // "Module" (their titles are placeholders).
  EXPECT_EQ(withContext, 999);
  // Only these four rows carry the hidden flag; the topics below them are hidden through their
  // ancestor.
  EXPECT_EQ(hidden, (QSet<int>{10863, 5349, 5283, 7073}));
  // 5283 counts 23 and 5349 counts 19; 10863 and 7073 add one each, which makes 44. 1127 less 44
  // leaves the 1083 shown topics checked next.
  EXPECT_EQ(root.FindHelpClassByID(5283)->SummaryCount() + root.FindHelpClassByID(5349)->SummaryCount() + 2, 44);
  EXPECT_EQ(CountShown(&root), 1083);
  // The longest child lists.
  EXPECT_EQ(root.FindHelpClassByID(1744)->Count(), 21);
  for (int id : {33, 1722, 5561}) EXPECT_EQ(root.FindHelpClassByID(id)->Count(), 16) << id;
  EXPECT_EQ(root.Count(), 15);
}

TEST(HelpTopicTable, EachChapterGroupHoldsItsRowsAndControls) {
  TG_QuarloHelpRoot root;
  const QSet<int> wellDesign{1327, 1372, 39, 28, 1155, 1314, 2260, 1295};
  const QSet<int> measurementGraphics{618, 2698};
  const QSet<int> layouts{2896, 8766, 1907, 7393, 7432, 3413, 3430, 3223, 2563, 7066, 11025};
  // Adds up several subtrees. The numbers in Tops must not lie below one another, or their rows
  // would be counted twice.
  const auto count = [&](const QList<int>& Tops, const QSet<int>& Leave) {
    TSubtreeCount c;
    for (int id : Tops) {
      const TSubtreeCount sub = CountSubtree(root.FindHelpClassByID(id), Leave);
      c.Rows += sub.Rows;
      c.Controls += sub.Controls;
    }
    return std::pair{c.Rows, c.Controls};
  };
  // Chapter 33 has 628 rows; leaving out the three groups gives the 206 that belong to none of
  // them.
  EXPECT_EQ(count({33}, wellDesign + measurementGraphics + layouts), std::pair(206, 181));
  // The order of values() from a set is not fixed, which does not matter for a sum.
  EXPECT_EQ(count(wellDesign.values(), {}), std::pair(126, 114));
  EXPECT_EQ(count(measurementGraphics.values(), {}), std::pair(183, 155));
  EXPECT_EQ(count(layouts.values() + QList<int>{1684, 1722}, {}), std::pair(190, 123));
  EXPECT_EQ(count({1744}, {}), std::pair(157, 97));
  // The six row counts make 1023. With the 103 rows of the first four chapters and the root they
  // cover the whole table of 1127.
  EXPECT_EQ(count({2942, 2999, 3001, 5283, 10369, 5928, 10667}, {}), std::pair(161, 39));
  // 1378 adds its children in their order.
  QList<int> complex;
  for (int i = 0; i < root.FindHelpClassByID(1378)->Count(); ++i)
    complex.append(root.FindHelpClassByID(1378)->At(i)->HelpClassID);
  // The order is that of the table and not of the numbers. The children from 1327 on are the tops
  // of the two groups counted above.
  EXPECT_EQ(complex, (QList<int>{2472, 2479, 2454, 741, 1327, 1372, 39, 28, 1155, 1314, 2260, 1295, 618, 2698}));
  QList<int> modules;
  for (int i = 0; i < root.FindHelpClassByID(7219)->Count(); ++i)
    modules.append(root.FindHelpClassByID(7219)->At(i)->HelpClassID);
  EXPECT_EQ(modules, (QList<int>{7236, 7244, 7248, 7232, 7256, 7228, 7224}));
}

TEST(HelpTopicTable, TopicsOfTheGraphicsToMapsChaptersStandAsGiven) {
  UseHelpMessages(gstr_english);
  TG_QuarloHelpRoot root;
  // A Parent of -1 and a null Title mean that this part is not compared; Control and Mode are
  // compared for each case, with an empty Control for topics that have none.
  struct TCase {
    int ID, Parent;
    const char* Title;
    const char* Extended;
    const char* Control;
    int Mode;
  };
  const TCase cases[] = {
      {1942, 1940, "Position", "Position (Line)", "TGFRM_BasicRectPos", 1},
      {1327, 1378, "Well design", "Well design (Complex graphic elements)", "TGFRM_ElementarBasic", 0},
      {618, 1378, "Measurement value graphic", "Measurement value graphic (Complex graphic elements)",
       "TGFRM_ElementarBasic", 0},
      {8775, 8774, "Drawing layer", "Drawing layer (Layout)", "TGFRM_QVC_Layers", 0},
      {7202, 1744, "Update Quarlo", "Update Quarlo (Configuration)", "TMethOnlineUpdate", 0},
      {6331, -1, nullptr, nullptr, "TGFRM_HTTP_ProxyConfig", 0},
      {10396, -1, nullptr, nullptr, "TGFRM_HTTP_ServerConfig", 0},
      {10401, -1, nullptr, nullptr, "TGFRM_HTTP_Datapool", 0},
      {11091, -1, nullptr, nullptr, "TGFRM_HTTP_ResourceConfiguration", 0},
      {11284, -1, nullptr, nullptr, "TGFRM_HTTP_WebApp", 0},
      {10842, -1, nullptr, nullptr, "TMeth_ImportObjectGroup", 1},
      {10847, -1, nullptr, nullptr, "TMeth_ImportObjectGroup", 2},
      {10852, -1, nullptr, nullptr, "TMeth_ImportObjectGroup", 3},
      {10673, 10667, "Installation", "Installation (QGIS)", "", 0},
      {7236, 7219, "Optional module 1", "Optional module 1 (Module)", "", 0},
      {7224, 7219, "Optional module 7", "Optional module 7 (Module)", "", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ID);
    TG_QuarloHelp* t = root.FindHelpClassByID(c.ID);
    ASSERT_TRUE(t);
    if (c.Parent >= 0) {
      // The root has no parent to read, so a case for it would need -1 here.
      EXPECT_EQ(t->ParentQuarlo->HelpClassID, c.Parent);
    }
    if (c.Title) {
      EXPECT_EQ(t->HelpClassName(), QString::fromUtf8(c.Title));
      EXPECT_EQ(t->ExtendedHelpClassName(), QString::fromUtf8(c.Extended));
    }
    EXPECT_EQ(t->HelpCtrlClass, QString::fromLatin1(c.Control));
    EXPECT_EQ(t->HelpCtrlClassMode, c.Mode);
  }
  // The two rows with a German-only title read it in every language.
  for (TResourceLanguage language : {gstr_english, gstr_german, gstr_france}) {
    // The same tree is read in three languages, which works because the title is looked up anew at
    // each call.
    UserLanguage = language;
    EXPECT_EQ(root.FindHelpClassByID(11152)->HelpClassName(), QStringLiteral("RawData"));
    EXPECT_EQ(root.FindHelpClassByID(11153)->HelpClassName(), QStringLiteral("SystemData"));
  }
  UserLanguage = gstr_german;
  EXPECT_EQ(root.FindHelpClassByID(1942)->ExtendedHelpClassName(), QStringLiteral("Position (Linie)"));
}

TEST(HelpTopicTree, TheHiddenChaptersAreFoundByNumberButNeverShown) {
  UseHelpMessages(gstr_english);
  TG_QuarloHelpRoot root;
  QTreeWidget tree;
  // The wanted topic is one of the hidden ones, so nothing can be selected; the check of the
  // current item further down relies on this.
  root.CreateTree(&tree, nullptr, -1, 5349);
  QTreeWidget index;
  root.ListViewFill(&index, QString());
  ASSERT_EQ(index.topLevelItemCount(), 1083);
  EXPECT_EQ(index.topLevelItem(0)->text(0), QStringLiteral("Quarlo Help"));
  // Every hidden row and each of its descendants: found, no node, not in the index.
  QSet<QString> listed;
  for (int i = 0; i < index.topLevelItemCount(); ++i) listed.insert(index.topLevelItem(i)->text(0));
  int hiddenRows = 0;
  // Visits a hidden topic and all below it without looking at Visible, since it is just these
  // topics that are checked.
  std::function<void(TG_QuarloHelp*)> walk = [&](TG_QuarloHelp* T) {
    ++hiddenRows;
    EXPECT_EQ(root.FindHelpClassByID(T->HelpClassID), T);
    EXPECT_EQ(T->HelpNode, nullptr) << T->HelpClassID;
    // Below the four hidden rows the topics have their own Visible set, so ShownInTree has to take
    // the ancestors into account.
    EXPECT_FALSE(T->ShownInTree()) << T->HelpClassID;
    for (int i = 0; i < T->Count(); ++i) walk(T->At(i));
  };
  for (int id : {5349, 5283, 10863, 7073}) walk(root.FindHelpClassByID(id));
  // The same 44 as in the table test, reached here by walking the topics instead of by
  // SummaryCount.
  EXPECT_EQ(hiddenRows, 44);
  // The index lists extended titles, so the extended title is the one to look for.
  EXPECT_FALSE(listed.contains(root.FindHelpClassByID(5284)->ExtendedHelpClassName()));
  EXPECT_EQ(tree.currentItem(), nullptr);
  // A shown topic of the last chapters gets its node.
  root.ClearHelpNodes();
  QTreeWidget tree2;
  QTreeWidgetItem* node = root.CreateTree(&tree2, nullptr, -1, 10673);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->text(0), QStringLiteral("Installation"));
}
