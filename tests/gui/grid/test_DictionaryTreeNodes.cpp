// A dictionary in the tree control: its codes and the root node of its tree below it; a
// code shows the fill sign of its default definition, a definition its own sign.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTreeWidgetItem>

#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryTree.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "support/PropertyChangeReceiver.h"
#include "support/UserClick.h"
#include "base/FakeDialogs.h"
#include "ui/GFRM_Collection.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.WindowMessages.h"
#include "support/ClassEditPanelTesting.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloImages.h"

namespace {

// Checks that the tree items mirror the dictionary's objects, comparing item pointers and not
// captions. Node fetches the item that belongs to an object and returns null for a null object, so
// a test can assert on it before going further. The first two tests hang a dictionary or a single
// definition straight into a bare tree view. The last one goes through the class edit panel with
// user clicks and runs the posted work before it looks at frames, counts or items.
QTreeWidgetItem* Node(TG_Quarlo* q) { return q ? static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode()) : nullptr; }

class DictionaryTreeNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    CreateGlobalImages();
    // Two codes at the indexes 0 and 1, so a code added later is expected at index 2.
    D = MakeTestDictionary({{"G", "Kies", "G"}, {"S", "Sand", "S"}});
    // A plain pointer into the dictionary's tree, usable only as long as D lives. It gives the
    // root node a child, so that a level below the root is tested too.
    Coarse = D->DictionaryTree()->RootNode()->AddNode(dicttn_class, QStringLiteral("Coarse"));
  }
  TFakeTranslationTypes Standards;
  TQuarloPtr<TGClass_Dictionary> D;
  TGClass_DictionaryTreeNode* Coarse = nullptr;
  // Declared after D and therefore destroyed before it: the dictionary still exists while the view
  // and its items go away.
  TQuarloTreeView Tree;
};

}  // namespace

TEST_F(DictionaryTreeNodes, ADictionaryShowsItsCodesAndItsTreeRoot) {
  D->TreeViewUI_AddRootClassTree(Tree.TreeViewHandler());
  QTreeWidgetItem* top = Node(D.get());
  ASSERT_NE(top, nullptr);
  // The tree object gets no item of its own; its root node hangs directly below the dictionary as
  // the second child.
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
    // The sign sits directly below the code: neither the list of definitions nor the default
    // definition adds a level in between.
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
  // Here the definition itself is the top item, so it has a node, unlike below a code, where only
  // its sign appears.
  def->TreeViewUI_AddRootClassTree(Tree.TreeViewHandler());
  ASSERT_NE(Node(def), nullptr);
  ASSERT_EQ(Node(def)->childCount(), 1);
  EXPECT_EQ(Node(def)->child(0), Node(def->Sign()));
}

namespace {

// Type and object must both match, because a frame of the right type may show another object.
// qobject_cast gives null for other frame types, so the loop passes over them; null comes back
// when no frame fits.
template <class T>
T* ShownFrame(TQuarloClassEditPanel& APanel, TG_Quarlo* AObject) {
  for (TQ3PropertyFrame* f : APanel.FrameHandler()->Frames())
    if (auto* t = qobject_cast<T*>(f); t && f->GetPropertyClassObject() == AObject) return t;
  return nullptr;
}

}  // namespace

// The dictionary opened in the class edit panel: a click on its codes opens their list, whose
// add button adds a code to the dictionary and its node to the tree; a click on the tree's
// root opens the list of its nodes, which adds a node below the root.
TEST_F(DictionaryTreeNodes, TheCodesAndTheTreeRootAreEditedThroughThePanel) {
  TFakeDialogs dialogs;
  quarlo_test::TChangeReceiver receiver;
  TQuarloClassEditPanel panel;
  ShowClassEditPanel(panel, &receiver, D.get());
  // The items are looked up only after the posted work has run; the clicks below are followed by
  // the same step.
  quarlo_test::RunPosted();
  ASSERT_NE(Node(D->Codes()), nullptr);
  ClickNodeAsUser(panel.PropertyTV, Node(D->Codes()));
  quarlo_test::RunPosted();
  auto* codes = ShownFrame<TGFRM_Collection>(panel, D->Codes());
  ASSERT_NE(codes, nullptr) << "the click opens the list of codes";
  EXPECT_EQ(codes->LBHint->text(), ResStr(3256));
  ClickAsUser(codes->SB_Add);
  quarlo_test::RunPosted();
  ASSERT_EQ(D->Codes()->Count(), 3) << "a code added to the dictionary";
  TGClass_DictionaryCode* added = D->Codes()->CodeAt(2);
  ASSERT_NE(Node(added), nullptr);
  EXPECT_EQ(Node(added)->parent(), Node(D->Codes())) << "and shown below the codes";

  TGClass_DictionaryTreeNode* root = D->DictionaryTree()->RootNode();
  ClickNodeAsUser(panel.PropertyTV, Node(root));
  quarlo_test::RunPosted();
  TGFRM_Collection* nodes = nullptr;
  // Searched by type alone, and the last collection frame wins. The count check after the click on
  // its add button ties the frame to the root's nodes.
  for (TQ3PropertyFrame* f : panel.FrameHandler()->Frames())
    if (auto* c = qobject_cast<TGFRM_Collection*>(f)) nodes = c;
  ASSERT_NE(nodes, nullptr) << "the click opens the list of the root's nodes";
  ASSERT_NE(root->ChildNodes(), nullptr);
  // The root already has the node from SetUp, so the count is taken first. The old count is then
  // also the index at which the new node is expected.
  const int before = root->ChildNodes()->Count();
  ClickAsUser(nodes->SB_Add);
  quarlo_test::RunPosted();
  ASSERT_EQ(root->ChildNodes()->Count(), before + 1) << "a node added below the root";
  TGClass_DictionaryTreeNode* node = root->ChildNodes()->Node(before);
  ASSERT_NE(Node(node), nullptr);
  EXPECT_EQ(Node(node)->parent(), Node(root)) << "and shown below it";
  EXPECT_FALSE(SaveTestPicture(panel, QStringLiteral("DictionaryTreeNodes_Panel")).isEmpty());
  // The first panel lets go of the dictionary before a second one shows it, since Node knows only
  // one item for an object, whichever tree is meant.
  panel.ClearClassConnection();
  UserLanguage = gstr_german;
  TQuarloClassEditPanel german;
  ShowClassEditPanel(german, &receiver, D.get());
  ClickNodeAsUser(german.PropertyTV, Node(D->Codes()));
  quarlo_test::RunPosted();
  EXPECT_FALSE(SaveTestPicture(german, QStringLiteral("DictionaryTreeNodes_Panel_de")).isEmpty());
  german.ClearClassConnection();
  // The language is a global that SetUp of this fixture does not set, so it is put back here for
  // the tests that follow in the same process.
  UserLanguage = gstr_english;
}
