// The quick-view configuration tree: state indexes from the graphic above, toggles.
#include "graphics/documents/DocumentTestSupport.h"
#include "graphics/documents/TG_QVConfigTree.h"

namespace doctest {
namespace {

class QVConfigTreeTest : public DocumentTest {
 protected:
  // Reads the ids back from the graphic's own configuration, in list order, so a comparison with
  // this checks the order of additions as well as their presence.
  QList<quint16> Listed() { return graphic->GetQVConfig()->GetGraphicQVClasses()->QVClassIDs(); }
  // Looks the id up by class name, so the tests hold no fixed numbers for the classes they toggle.
  static quint16 IdOf(TG_Quarlo* q) { return QuarloClassRegistry().GetQuarloClassGUID(q->ClassName()); }
};

TEST_F(QVConfigTreeTest, TheTreeOrdersItsGroupsAndTheXAxisBeforeTheYAxis) {
  auto tree = TGClass_QVConfigTree::CreateRoot();
  EXPECT_EQ(tree->GetUserClassName(), ResStr(3512));
  QList<qint32> sorts;
  for (TG_Object* o : tree->Items()) sorts.append(o->AsQuarlo()->SortID);
  EXPECT_EQ(sorts.size(), 11);
  EXPECT_EQ(tree->QVC_Layout()->SortID, 1);
  EXPECT_EQ(tree->QVC_EGIS()->SortID, 11);
  TGClass_QVC_XYChart* xy = tree->QVC_XYChart();
  EXPECT_EQ(xy->GetUserClassName(), ResStr(7548));
  EXPECT_EQ(xy->QVC_XAxisScale()->SortID, 3);
  EXPECT_EQ(xy->QVC_YAxisParam()->SortID, 4);
  EXPECT_EQ(tree->QVC_DataSeq()->GetUserClassName(), ResStr(1066));
  EXPECT_NE(tree->QVC_DataSeq()->QVC_DataSeqRangeSelElement(), nullptr);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClassGUID(QStringLiteral("TGClass_QVC_XYChart")), 541);
}

TEST_F(QVConfigTreeTest, BelowNoGraphicNothingChanges) {
  auto tree = TGClass_QVConfigTree::CreateRoot();
  // This tree was made without a graphic, so there is no class list to read or change: neither the
  // refresh nor the toggle may move the state from 0.
  TG_Quarlo* range = tree->QVC_XYChart()->QVC_XAxisRange();
  ASSERT_EQ(range->StateIndex, 0);
  tree->SetCheckState();
  EXPECT_EQ(range->StateIndex, 0);
  tree->TreeViewUI_ToggleNodeState(range, 1);
  EXPECT_EQ(range->StateIndex, 0);
}

TEST_F(QVConfigTreeTest, ListedButUnhandledShowsThreeAndTogglesAddOrRemove) {
  auto tree = TGClass_QVConfigTree::CreateRuntime(graphic.get());
  TG_Quarlo* range = tree->QVC_XYChart()->QVC_XAxisRange();
  TG_Quarlo* scale = tree->QVC_XYChart()->QVC_XAxisScale();
  // Only the range is listed, the scale is not, which gives the two states checked below: 3 for
  // listed, 4 for not listed.
  AddItemOf<TGClass_GraphicQVClass>(graphic->GetQVConfig()->GetGraphicQVClasses())->SetQVClassID(IdOf(range));
  tree->SetCheckState();
  EXPECT_EQ(range->StateIndex, 3);
  EXPECT_EQ(scale->StateIndex, 4);
  // Groups keep no check box; their children get states all the same.
  EXPECT_EQ(tree->StateIndex, -1);
  EXPECT_EQ(tree->QVC_XYChart()->StateIndex, -1);
  struct TStep {
    TG_Quarlo* Node;
    qint32 Idx;
    QList<quint16> After;
  };
  // The steps build on each other, each starting from the list the one before left. Index 1 adds
  // at the end unless already listed, 2 and 4 remove, and removing an unlisted class is harmless.
  // So scale, then range, then scale off leaves range alone.
  const QList<TStep> steps{
      {range, 3, {IdOf(range)}},  // 3 changes nothing
      {range, 4, {}},
      {range, 4, {}},
      {scale, 1, {IdOf(scale)}},
      {scale, 1, {IdOf(scale)}},  // listed once
      {range, 1, {IdOf(scale), IdOf(range)}},
      {scale, 2, {IdOf(range)}},
  };
  for (const TStep& s : steps) {
    tree->TreeViewUI_ToggleNodeState(s.Node, s.Idx);
    EXPECT_EQ(Listed(), s.After) << "toggle " << s.Idx;
  }
  // The steps end with only the range listed, as at the start, so the recomputed states are again
  // 3 and 4.
  tree->SetCheckState();
  EXPECT_EQ(range->StateIndex, 3);
  EXPECT_EQ(scale->StateIndex, 4);
}

}  // namespace
}  // namespace doctest
