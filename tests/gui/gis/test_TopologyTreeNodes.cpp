// Topology processes in the tree control: a process shows its operations, an operation its
// source A and, for the operations that combine two sources, source B; a source shows its
// layer source or its link source.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTreeWidgetItem>

#include "gis/GISClasses.h"
#include "gis/tools/TG_EGIS_Topology.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "base/FakeDialogs.h"
#include "support/PropertyChangeReceiver.h"
#include "support/UserClick.h"
#include "ui/GFRM_Collection.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.WindowMessages.h"
#include "support/ClassEditPanelTesting.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloImages.h"

namespace {

QTreeWidgetItem* Node(TG_Quarlo* q) { return q ? static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode()) : nullptr; }

QList<QTreeWidgetItem*> Children(QTreeWidgetItem* item) {
  QList<QTreeWidgetItem*> out;
  for (int i = 0; item && i < item->childCount(); ++i) out << item->child(i);
  return out;
}

class TopologyTreeNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    CreateGlobalImages();
    Processes = TGClass_EGIS_TopoProcesses::CreateRoot();
    Process = AddItemOf<TGClass_EGIS_TopoProcess>(Processes.get());
    Process->SetDisplayName(QStringLiteral("Overlap"));
  }
  TGClass_EGIS_TopoOperations* Operations() const { return Process->EGIS_TopoOperations(); }
  TQuarloPtr<TGClass_EGIS_TopoProcesses> Processes;
  TGClass_EGIS_TopoProcess* Process = nullptr;
  TQuarloTreeView Tree;
};

}  // namespace

TEST_F(TopologyTreeNodes, AProcessShowsItsOperationsAndTheirSources) {
  TGClass_EGIS_TopoOperation* both = Operations()->AddOperation(tot_Intersect, QStringLiteral("both"));
  TGClass_EGIS_TopoOperation* hull = Operations()->AddOperation(tot_ConvexHull, QStringLiteral("hull"));
  ASSERT_NE(hull->SourceB(), nullptr);
  hull->SourceA()->SetSourceType(st_ResultLink);
  Processes->TreeViewUI_AddRootClassTree(Tree.TreeViewHandler());

  EXPECT_EQ(Children(Node(Process)), QList<QTreeWidgetItem*>{Node(Operations())});
  EXPECT_EQ(Children(Node(Operations())), (QList<QTreeWidgetItem*>{Node(both), Node(hull)}));
  // Two sources combined: A and B; a convex hull of one source: A only.
  EXPECT_EQ(Children(Node(both)), (QList<QTreeWidgetItem*>{Node(both->SourceA()), Node(both->SourceB())}));
  EXPECT_EQ(Children(Node(hull)), QList<QTreeWidgetItem*>{Node(hull->SourceA())});
  EXPECT_EQ(Node(hull->SourceB()), nullptr);
  // A layer source, or the link to another operation's result.
  EXPECT_EQ(Children(Node(both->SourceA())),
            QList<QTreeWidgetItem*>{Node(both->SourceA()->EGIS_TSQLayerSource())});
  EXPECT_EQ(Children(Node(hull->SourceA())),
            QList<QTreeWidgetItem*>{Node(hull->SourceA()->EGIS_TSQLinkSource())});

  Tree.expandAll();
  Tree.resize(360, 260);
  EXPECT_FALSE(SaveTestPicture(Tree, QStringLiteral("TopologyTreeNodes")).isEmpty());
}

// The operations that take source B: union, intersect, difference, symmetric difference
// and compare; the others show source A alone.
TEST_F(TopologyTreeNodes, SourceBIsShownForTheTwoSourceOperationsOnly) {
  const struct {
    TTopoOpType Type;
    bool ShowsB;
  } cases[] = {{tot_Union, true},       {tot_Intersect, true}, {tot_Difference, true}, {tot_SymDifference, true},
               {tot_ConvexHull, false}, {tot_Buffer, false},   {tot_Compare, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Type));
    TQuarloTreeView tree;
    TQuarloPtr<TGClass_EGIS_TopoOperations> ops = TGClass_EGIS_TopoOperations::CreateRoot();
    TGClass_EGIS_TopoOperation* op = ops->AddOperation(c.Type, QStringLiteral("op"));
    op->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
    EXPECT_EQ(Children(Node(op)).size(), c.ShowsB ? 2 : 1);
    EXPECT_EQ(Node(op->SourceB()) != nullptr, c.ShowsB);
  }
}

// The processes opened in the class edit panel: a click on a process's operations opens their
// list, whose add button adds an operation to the process, shown at once with its source A.
TEST_F(TopologyTreeNodes, AnOperationIsAddedThroughThePanel) {
  TFakeDialogs dialogs;
  quarlo_test::TChangeReceiver receiver;
  TQuarloClassEditPanel panel;
  ShowClassEditPanel(panel, &receiver, Processes.get());
  quarlo_test::RunPosted();
  ASSERT_NE(Node(Operations()), nullptr);
  ClickNodeAsUser(panel.PropertyTV, Node(Operations()));
  quarlo_test::RunPosted();
  TGFRM_Collection* list = nullptr;
  for (TQ3PropertyFrame* f : panel.FrameHandler()->Frames())
    if (f->GetPropertyClassObject() == Operations()) list = qobject_cast<TGFRM_Collection*>(f);
  ASSERT_NE(list, nullptr) << "the click opens the list of operations";
  ASSERT_EQ(Operations()->Count(), 0);
  ClickAsUser(list->SB_Add);
  quarlo_test::RunPosted();
  ASSERT_EQ(Operations()->Count(), 1) << "an operation added to the process";
  auto* op = QuarloDynCast<TGClass_EGIS_TopoOperation>(Operations()->Items().first()->AsQuarlo());
  ASSERT_NE(op, nullptr);
  ASSERT_NE(Node(op), nullptr);
  EXPECT_EQ(Node(op)->parent(), Node(Operations()));
  ASSERT_NE(op->SourceA(), nullptr);
  EXPECT_NE(Node(op->SourceA()), nullptr) << "with its source";
  EXPECT_FALSE(SaveTestPicture(panel, QStringLiteral("TopologyTreeNodes_Panel")).isEmpty());
  panel.ClearClassConnection();
  UserLanguage = gstr_german;
  TQuarloClassEditPanel german;
  ShowClassEditPanel(german, &receiver, Processes.get());
  ClickNodeAsUser(german.PropertyTV, Node(Operations()));
  quarlo_test::RunPosted();
  EXPECT_FALSE(SaveTestPicture(german, QStringLiteral("TopologyTreeNodes_Panel_de")).isEmpty());
  german.ClearClassConnection();
  UserLanguage = gstr_english;
}
