// A dictionary in the tree control: its codes and the root node of its tree below it; a
// code shows the fill sign of its default definition, a definition its own sign.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>

#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryTree.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloImages.h"

namespace {

QTreeWidgetItem* Node(TG_Quarlo* q) { return q ? static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode()) : nullptr; }

class DictionaryTreeNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    CreateGlobalImages();
    D = MakeTestDictionary({{"G", "Kies", "G"}, {"S", "Sand", "S"}});
    Coarse = D->DictionaryTree()->RootNode()->AddNode(dicttn_class, QStringLiteral("Coarse"));
  }
  TFakeTranslationTypes Standards;
  TQuarloPtr<TGClass_Dictionary> D;
  TGClass_DictionaryTreeNode* Coarse = nullptr;
  TQuarloTreeView Tree;
};

}  // namespace

TEST_F(DictionaryTreeNodes, ADictionaryShowsItsCodesAndItsTreeRoot) {
  D->TreeViewUI_AddRootClassTree(Tree.TreeViewHandler());
  QTreeWidgetItem* top = Node(D.get());
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->childCount(), 2);
  EXPECT_EQ(top->child(0), Node(D->Codes()));
  TGClass_DictionaryTreeNode* root = D->DictionaryTree()->RootNode();
  EXPECT_EQ(top->child(1), Node(root));
  ASSERT_NE(Node(Coarse), nullptr);
  EXPECT_EQ(Node(Coarse)->parent(), Node(root));

  // Each code below the codes, with the fill sign of its default definition.
  QTreeWidgetItem* codes = Node(D->Codes());
  ASSERT_EQ(codes->childCount(), 2);
  for (int k = 0; k < 2; ++k) {
    TGClass_DictionaryCode* code = D->Codes()->CodeAt(k);
    SCOPED_TRACE(code->Code().toStdString());
    EXPECT_EQ(codes->child(k), Node(code));
    TGClass_DictionaryCodeDef* def = code->CodeDefs()->DefaultCodeDef();
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(Node(code)->childCount(), 1);
    EXPECT_EQ(Node(code)->child(0), Node(def->Sign()));
  }
  Tree.expandAll();
  Tree.resize(360, 240);
  EXPECT_FALSE(SaveTestPicture(Tree, QStringLiteral("DictionaryTreeNodes")).isEmpty());
}

TEST_F(DictionaryTreeNodes, ACodeDefinitionShowsItsSign) {
  TGClass_DictionaryCodeDef* def = D->Codes()->CodeAt(0)->CodeDefs()->DefaultCodeDef();
  ASSERT_NE(def, nullptr);
  def->TreeViewUI_AddRootClassTree(Tree.TreeViewHandler());
  ASSERT_NE(Node(def), nullptr);
  ASSERT_EQ(Node(def)->childCount(), 1);
  EXPECT_EQ(Node(def)->child(0), Node(def->Sign()));
}
