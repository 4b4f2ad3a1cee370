// The quick-view classes of a layout in the tree control show the live selectors, one node
// per selector in order (each with its own parts), never the stored class ids.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>

#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloImages.h"

namespace {

QTreeWidgetItem* Node(TG_Quarlo* q) { return q ? static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode()) : nullptr; }

}  // namespace

TEST(QVClassesTreeNodes, TheLiveSelectorsAreTheNodes) {
  RegisterGraphicDocumentClasses();
  LoadAllStringResources();
  CreateGlobalImages();
  TQuarloPtr<TGClass_GraphicQVConfig> config = TGClass_GraphicQVConfig::CreateRoot();
  TGClass_GraphicQVClasses* classes = config->GetGraphicQVClasses();
  // Two offered classes stored, of which one has a live selector.
  AddItemOf<TGClass_GraphicQVClass>(classes)->SetQVClassID(476);
  AddItemOf<TGClass_GraphicQVClass>(classes)->SetQVClassID(64999);
  auto* coordinates = AddItemOf<TGClass_QVC_Coordinates>(classes->QVConfigs());
  auto* layers = AddItemOf<TGClass_QVC_Layers>(classes->QVConfigs());

  TQuarloTreeView tree;
  classes->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
  QTreeWidgetItem* top = Node(classes);
  ASSERT_NE(top, nullptr);
  QList<QTreeWidgetItem*> shown;
  for (int i = 0; i < top->childCount(); ++i) shown << top->child(i);
  EXPECT_EQ(shown, (QList<QTreeWidgetItem*>{Node(coordinates), Node(layers)}));
  EXPECT_EQ(Node(classes->At(0)->AsQuarlo()), nullptr);
  tree.expandAll();
  tree.resize(320, 160);
  EXPECT_FALSE(SaveTestPicture(tree, QStringLiteral("QVClassesTreeNodes")).isEmpty());
}
