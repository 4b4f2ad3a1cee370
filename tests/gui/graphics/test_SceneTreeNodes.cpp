// A section scene in the tree control shows the parts of its scene object as its own
// nodes, in their order, never the scene object as one node.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>

#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/columns/well/TG_WellParams.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/sections/GraphicSectionClasses.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloImages.h"

namespace {

// Maps an object to the tree item that stands for it. A null object gives null, and so does an
// object without a node, which the tests use to show that the scene object got none.
QTreeWidgetItem* Node(TG_Quarlo* q) { return q ? static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode()) : nullptr; }

QList<QTreeWidgetItem*> Children(QTreeWidgetItem* item) {
  QList<QTreeWidgetItem*> out;
  // A null item ends the loop at once and gives an empty list, so a scene without a node fails the
  // comparison and does not crash.
  for (int i = 0; item && i < item->childCount(); ++i) out << item->child(i);
  return out;
}

QList<QTreeWidgetItem*> Nodes(std::initializer_list<TG_Quarlo*> AObjects) {
  QList<QTreeWidgetItem*> out;
  // Keeps the order given, and a part without a node becomes a null entry. That entry can match no
  // real child, so a missing part is noticed.
  for (TG_Quarlo* q : AObjects) out << Node(q);
  return out;
}

class SceneTreeNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicSectionClasses();
    LoadAllStringResources();
    CreateGlobalImages();
  }
  // A scene beside the section (no node for the objects to display) showing AObject.
  template <class T>
  T* Scene(TQuarloPtr<TGClass_SectionScene>& AScene) {
    AScene = TGClass_SectionScene::CreateRoot();
    AScene->SetSceneObjectsType(ssot_left);
    // release() hands the new object over to the scene, which owns it from then on. The pointer
    // returned below is therefore valid as long as the caller's AScene lives.
    AScene->SetSceneObject(T::CreateRoot().release());
    return QuarloDynCast<T>(AScene->SceneObject());
  }
};

}  // namespace

// Each block builds one kind of scene object and compares the children of the scene's node with
// the expected parts. The lists must be equal, so a missing, an additional or a moved node fails
// alike.
TEST_F(SceneTreeNodes, EachKindOfSceneObjectShowsItsParts) {
  {
    TQuarloPtr<TGClass_SectionScene> scene;
    auto* w = Scene<TGClass_GWater>(scene);
    // Declared after the scene, so at the end of the block the tree is destroyed first, while the
    // objects behind its nodes still exist.
    TQuarloTreeView tree;
    scene->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
    EXPECT_EQ(Children(Node(scene.get())), Nodes({w->GWaterDataSource(), w->TextOptions(), w->GraphicOptions()}));
    // The object itself has no node: its parts hang directly below the scene, without a level in
    // between.
    EXPECT_EQ(Node(w), nullptr);
    // Expanded and given a fixed size so that the picture shows the nodes below the root.
    tree.expandAll();
    tree.resize(320, 200);
    EXPECT_FALSE(SaveTestPicture(tree, QStringLiteral("SceneTreeNodes_GWater")).isEmpty());
  }
  {
    TQuarloPtr<TGClass_SectionScene> scene;
    auto* e = Scene<TGClass_Well>(scene);
    TQuarloTreeView tree;
    scene->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
    EXPECT_EQ(Children(Node(scene.get())), Nodes({e->WellHorScale(), e->WellSourceOptions(), e->WellGraphicOptions(),
                                                  e->WellText(), e->Piezometers()}));
  }
  {
    TQuarloPtr<TGClass_SectionScene> scene;
    auto* m = Scene<TGClass_SymbolLog>(scene);
    TQuarloTreeView tree;
    scene->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
    EXPECT_EQ(Children(Node(scene.get())), Nodes({m->SymbolLogDataSource(), m->LineType()}));
  }
  {
    TQuarloPtr<TGClass_SectionScene> scene;
    auto* p = Scene<TGClass_Samples>(scene);
    TQuarloTreeView tree;
    scene->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
    EXPECT_EQ(Children(Node(scene.get())), Nodes({p->SampleSourceOptions(), p->SampleDrawType(), p->SampleText()}));
  }
  {
    TQuarloPtr<TGClass_SectionScene> scene;
    auto* q = Scene<TGClass_DataSeq>(scene);
    TQuarloTreeView tree;
    scene->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
    EXPECT_EQ(Children(Node(scene.get())),
              Nodes({q->DrawSeries(), q->ParameterAchse(), q->TiefenAchse(), q->Layout()}));
  }
}
