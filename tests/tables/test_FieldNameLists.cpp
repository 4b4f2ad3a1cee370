// Field name lists: the tree form, the read-only and style-sheet filters, dictionaries,
// shared names and properties.
#include <gtest/gtest.h>

#include "FieldDefTestSupport.h"

#include <memory>

#include "base/StringList.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"

namespace {
// Checks how a field list gives out its names under filters, prefixes and text forms, and how it
// collects dictionaries, shared names and properties. SetUp builds four fields that the filters
// separate differently: a number with a unit, a read-only text, a style-sheet text and a text
// sharing its dictionary with the read-only one. GetFieldNamesExt writes either into a string list
// or into a receiver with AddFieldItem, for which a small fake records each call as one line. The
// last test adds a fake tree to follow the path from creating the items through sorting to adding
// them under a node.
class FieldNameLists : public FieldDefListTest {
 protected:
  void SetUp() override {
    FieldDefListTest::SetUp();
    // The tests use these positions: DEPTH is 0, SOIL 1, STYLE 2 and ROCK 3.
    List->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 0, 0, 0, QStringLiteral("Depth"))
        ->SetField_Unit(QStringLiteral("m"));
    List->AddField(QStringLiteral("SOIL"), QStringLiteral("C"), 10, 0, 0, FieldOpt::IsReadOnly, QStringLiteral("Soil"))
        ->SetField_Dic(QStringLiteral("SOILDIC"));
    List->AddField(QStringLiteral("STYLE"), QStringLiteral("C"), 10, 0, 0, 0, QStringLiteral("Style"))
        ->SetField_Grp(QStringLiteral("%uglstylesheet"));
    List->AddField(QStringLiteral("ROCK"), QStringLiteral("C"), 10, 0, 0, 0, QStringLiteral("Rock"))
        ->SetField_Dic(QStringLiteral("SOILDIC"));
  }
};

// Tree items as a tree-item list receives them.
struct TFakeTreeItems {
  QStringList Lines;
  void AddFieldItem(const QString& AName, const QString& ADescriptor, const QString& AUnit, qint32 AImage, void* AField) {
    // The last part is 1 when a field pointer came along, so a lost pointer shows in the
    // comparison.
    Lines << QStringLiteral("%1|%2|%3|%4|%5").arg(AName, ADescriptor, AUnit).arg(AImage).arg(AField != nullptr);
  }
};
}  // namespace

TEST_F(FieldNameLists, TreeFormAndFilters) {
  const TLTO_BuildFieldListOptions dollar = LtoBit(lbtvo_FieldNames) | LtoBit(lbtvo_FieldNamesDollar);
  // Number and text filters together leave nothing, since no field passes both. The prefix is
  // joined with a colon, with nothing or, when no option says otherwise, with a dot: $LOC:DEPTH$,
  // $LOCDEPTH$, $T.DEPTH$. With lbtvo_FieldNames the descriptor moves into the first column and
  // the second stays empty.
  struct Case {
    TLTO_BuildFieldListOptions Options;
    const char* Prefix;
    QStringList Want;
  } cases[] = {
      {LtoBit(lbtvo_NumberFieldsOnly) | LtoBit(lbtvo_TextFieldsOnly), "", {}},
      {LtoBit(lbtvo_NumberFieldsOnly) | dollar | LtoBit(lbtvo_PrefixDelCharDD), "LOC", {"$LOC:DEPTH$||m|7|1"}},
      {LtoBit(lbtvo_NumberFieldsOnly) | dollar | LtoBit(lbtvo_PrefixDelCharNone), "LOC", {"$LOCDEPTH$||m|7|1"}},
      {LtoBit(lbtvo_NumberFieldsOnly) | LtoBit(lbtvo_FieldNamesDollar), "T", {"Depth|$T.DEPTH$|m|7|1"}},
      {LtoBit(lbtvo_WithoutReadOnlyField) | LtoBit(lbtvo_RemoveUGLStyleSheetFields), "",
       {"Depth|DEPTH|m|7|1", "Rock|ROCK||7|1"}},
      {LtoBit(lbtvo_DictionaryFieldsOnly) | LtoBit(lbtvo_FieldNames), "", {"SOIL|||7|1", "ROCK|||7|1"}},
  };
  for (const Case& c : cases) {
    TFakeTreeItems items;
    // The pair -1, -1 stands for the whole list.
    List->GetFieldNamesExt(items, c.Options, QString::fromLatin1(c.Prefix), -1, -1, 7);
    EXPECT_EQ(items.Lines, c.Want) << c.Options;
  }
  TFakeTreeItems part;
  // Both bounds are inclusive: 1 to 2 gives SOIL and STYLE.
  List->GetFieldNamesExt(part, LtoBit(lbtvo_FieldNames), QString(), 1, 2, 3);
  EXPECT_EQ(part.Lines, (QStringList{"SOIL|||3|1", "STYLE|||3|1"}));

  // The string form always joins a prefix with its character.
  QStringList strings;
  List->GetFieldNamesExt(strings, LtoBit(lbtvo_NumberFieldsOnly) | dollar | LtoBit(lbtvo_PrefixDelCharNone),
                         QStringLiteral("LOC"));
  EXPECT_EQ(strings, QStringList{"$LOC.DEPTH$"});
  strings.clear();
  // Only SOIL is read-only. STYLE stays because its own filter is not set here.
  List->GetFieldNamesExt(strings, LtoBit(lbtvo_WithoutReadOnlyField) | LtoBit(lbtvo_FieldLongOnly));
  EXPECT_EQ(strings, (QStringList{"Depth", "Style", "Rock"}));
}

TEST_F(FieldNameLists, DictionariesSharedNamesAndProperties) {
  TStringList dictionaries;
  dictionaries.Add(QStringLiteral("OTHER"));
  // A dictionary name of blanks counts as none, so this field adds nothing to the result.
  List->AddTextFieldDef(QStringLiteral("BLANKDIC"), 5)->SetField_Dic(QStringLiteral("   "));
  List->AddTextFieldDef(QStringLiteral("THIRD"), 5)->SetField_Dic(QStringLiteral("SOILDIC"));
  // The result counts fields (SOIL, ROCK and THIRD), while the list receives SOILDIC once and
  // keeps its earlier entry OTHER.
  EXPECT_EQ(List->GetDictionaryList(&dictionaries), 3);
  EXPECT_EQ(dictionaries.ToStringList(), (QStringList{"OTHER", "SOILDIC"}));
  EXPECT_EQ(List->GetDictionaryList(nullptr), 3);

  QStringList names;
  List->GetNameDescriptorList(names);
  EXPECT_EQ(names.first(), QStringLiteral("Depth[DEPTH]"));

  auto other = TGClass_FieldDefs::CreateRoot();
  for (const char* n : {"rock", "depth", "SOIL", "NEW"}) other->AddTextFieldDef(QString::fromLatin1(n), 5);
  QStringList same;
  // Without an exclusion list nothing is collected, although three names match.
  List->GetSameFieldNames(*other, same, nullptr);
  EXPECT_TRUE(same.isEmpty());
  const QStringList exclude{QStringLiteral("soil")};
  List->GetSameFieldNames(*other, same, &exclude);
  // Order and spelling come from List, not from the other list with its "rock" before "depth".
  EXPECT_EQ(same, (QStringList{"DEPTH", "ROCK"}));

  // Both line ends, CR LF here and LF below, separate properties, and the names match in any case.
  List->Field(0)->SetField_Prp(QStringLiteral("Export=yes\r\nORDER=2"));
  List->Field(3)->SetField_Prp(QStringLiteral("order=1\nexport="));
  QStringList byProperty;
  List->GetFieldNamesByProperty(byProperty, QStringLiteral("ORDER"));
  // The entries follow the field order and not the values, so 2 comes before 1.
  EXPECT_EQ(byProperty, (QStringList{"DEPTH,2", "ROCK,1"}));
  byProperty.clear();
  List->GetFieldNamesByProperty(byProperty, QStringLiteral("export"));
  // ROCK has the property with an empty value and is left out.
  EXPECT_EQ(byProperty, QStringList{"DEPTH,yes"});
}

namespace {
// A tree-item list as the tree adds it: created, sorted, then added under a node.
struct TFakeTree {
  QStringList Added;
};
// Supplies the members AddFieldNamesToTree needs from its template argument: a factory, a sort and
// the hand-over to the tree.
struct TFakeSortedItems : TFakeTreeItems {
  static std::unique_ptr<TFakeSortedItems> CreateRoot() { return std::make_unique<TFakeSortedItems>(); }
  void SortUp(bool) { Lines.sort(Qt::CaseInsensitive); }
  void AddToTree(TFakeTree* ATree, int* AParent) {
    for (const QString& l : Lines) ATree->Added << QString::number(*AParent) + QLatin1Char('>') + l;
  }
};
}  // namespace

TEST_F(FieldNameLists, AllFieldsGoSortedUnderATreeNode) {
  TFakeTree tree;
  int parent = 5;
  List->AddFieldNamesToTree<TFakeSortedItems>(&tree, &parent, LtoBit(lbtvo_TextFieldsOnly), QStringLiteral("LOC"));
  // The fields arrive as Soil, Style, Rock and come out sorted by caption. DEPTH is numeric and
  // filtered out, and 5 is the value of the parent node.
  EXPECT_EQ(tree.Added, (QStringList{"5>Rock|LOC.ROCK||110|1", "5>Soil|LOC.SOIL||110|1", "5>Style|LOC.STYLE||110|1"}));
}
