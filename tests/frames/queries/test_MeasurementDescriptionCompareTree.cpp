// A measurement description compared with another in the compare view's tree: the
// description shows its data types, a parameter group one node per parameter (a parameter
// only the other side holds as its placeholder); without a comparison neither shows children.
#include "SystemDataTestSupport.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.Compare.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.CompareViews.h"
#include "ui/Quarlo.TreeViews.h"

using namespace framestest;

namespace {

// Fixture with two measurement descriptions that get the same water type; the right side's first
// group then gets one parameter more. That single difference is what the compare tree has to show
// on the left side. The comparison fills two result roots, which the fixture owns just as it owns
// the descriptions.
class DescriptionCompareTree : public SystemDataTest {
 protected:
  void SetUp() override {
    SystemDataTest::SetUp();
    Left = TGClass_MeasurementDescription::CreateRoot();
    Right = TGClass_MeasurementDescription::CreateRoot();
    AddWaterType(*Left);
    TGClass_MeasurementDataType* right = AddWaterType(*Right);
    // The one parameter the left side lacks. It makes the compared group three parameters long,
    // and the checks expect its placeholder at index 2, behind the two shared ones.
    AddParameter(*right->MeasurementParameterGroups()->Group(0), QStringLiteral("EC"),
                 QStringLiteral("Electrical conductivity"), QString::fromUtf8("µS/cm"));
    LeftResult = TGClass_QuarloCompareResult::CreateRoot();
    RightResult = TGClass_QuarloCompareResult::CreateRoot();
  }
  void TearDown() override {
    // The results are released before the descriptions they were made from, and all four before
    // the base fixture takes its own data down.
    LeftResult.reset();
    RightResult.reset();
    Left.reset();
    Right.reset();
    SystemDataTest::TearDown();
  }
  static QTreeWidgetItem* NodeOf(TG_Quarlo* AObject) {
    return AObject ? static_cast<QTreeWidgetItem*>(AObject->TreeViewUI_TreeNode()) : nullptr;
  }
  static QStringList ChildNames(QTreeWidgetItem* ANode) {
    QStringList out;
    // The test of ANode sits in the loop condition, so a null node gives an empty list and the
    // failure message that uses it can still be built.
    for (int i = 0; ANode && i < ANode->childCount(); ++i) out << ANode->child(i)->text(0);
    return out;
  }
  TQuarloPtr<TGClass_MeasurementDescription> Left, Right;
  TQuarloPtr<TGClass_QuarloCompareResult> LeftResult, RightResult;
};

TEST_F(DescriptionCompareTree, TheDescriptionShowsItsDataTypesAndAGroupItsParameters) {
  {  // outside a comparison the description and a group show nothing below them
    TQuarloTreeView tree;
    Left->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
    EXPECT_EQ(NodeOf(Left.get())->childCount(), 0);
    // The connection is cleared before the same tree takes the group, and the group's before the
    // tree goes out of scope, so neither object stays tied to a tree that is gone.
    Left->TreeViewUI_ClearConnection();
    TGClass_MeasurementParameterGroup* group = Left->DataTypes()->DataType(0)->MeasurementParameterGroups()->Group(0);
    group->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
    EXPECT_EQ(NodeOf(group)->childCount(), 0);
    group->TreeViewUI_ClearConnection();
  }
  Compare_CompareClasses(Left.get(), Right.get(), LeftResult.get(), RightResult.get());
  // From here the test works on the object listed in LeftResult. The cast gives null for any other
  // class, which the assertion catches before the view is connected.
  auto* description = QuarloDynCast<TGClass_MeasurementDescription>(LeftResult->Items().first()->AsQuarlo());
  ASSERT_NE(description, nullptr);
  TQuarloClassCompareView view;
  view.resize(900, 420);
  view.show();
  view.InitClassConnection(description);
  view.Expand();
  // The nodes are looked up after InitClassConnection and Expand, which put the object and its
  // descendants into the view.
  QTreeWidgetItem* root = NodeOf(description);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->childCount(), 1) << ChildNames(root).join(u',').toStdString();
  EXPECT_EQ(ViewItemQuarlo(root->child(0)), description->DataTypes()) << "the data types below the description";
  TGClass_MeasurementDataType* type = description->DataTypes()->DataType(0);
  ASSERT_NE(type, nullptr);
  TGClass_MeasurementParameterGroup* group = type->MeasurementParameterGroups()->Group(0);
  ASSERT_NE(group, nullptr);
  QTreeWidgetItem* groupNode = NodeOf(group);
  ASSERT_NE(groupNode, nullptr) << "the groups below the data type";
  QList<TG_Quarlo*> shown;
  for (int i = 0; i < groupNode->childCount(); ++i) shown << ViewItemQuarlo(groupNode->child(i));
  QList<TG_Quarlo*> parameters;
  for (int i = 0; i < group->ParamCount(); ++i) parameters << group->Param(i);
  EXPECT_EQ(parameters.size(), 3) << "pH, temperature and the other side's conductivity";
  // Both lists hold pointers, so the comparison covers identity, number and order: a swapped,
  // doubled or missing node fails it.
  EXPECT_EQ(shown, parameters) << "one node per parameter";
  EXPECT_EQ(Compare_GetCompareState(group->Param(2)), ccmpst_MissingClass);
  EXPECT_FALSE(SaveTestPicture(view, QStringLiteral("measurement-description-compare-tree")).isEmpty());
  // The language is global. It is switched before the second view is built and connected, so that
  // view takes its texts in German, and it is put back before the test ends.
  UserLanguage = gstr_german;
  TQuarloClassCompareView german;
  german.resize(900, 420);
  german.show();
  german.InitClassConnection(description);
  german.Expand();
  EXPECT_FALSE(SaveTestPicture(german, QStringLiteral("measurement-description-compare-tree_de")).isEmpty());
  german.ClearClassConnection();
  UserLanguage = gstr_english;
  view.ClearClassConnection();
}

}  // namespace
