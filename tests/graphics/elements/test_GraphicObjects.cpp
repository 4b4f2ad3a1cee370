// The element tree: searches, collectors, the three walks, whole-tree drawing with its
// re-entrance guard, mouse hit tests, sub-element removal and the object-tree nodes.
#include "ElementTestSupport.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/FakeViewHandlers.h"

using namespace elementtest;

namespace {

// A group whose parts show as nodes: its position, its members and an outline.
class TGClass_PartsGroup : public TGClass_GraphicElementar, public IQuarloGraphicGroup {
  QUARLO_CLASS(TGClass_PartsGroup, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, Members, TGClass_GraphicObjects, 2),
                    (Child, 3, Outline, TGClass_SignOutLine, 3))
 public:
  // The Members list handed out here is the one whose elements the walks and the tree show below
  // the group; the list itself gets no node, as the last test checks.
  TGClass_GraphicObjects* GetGroupObjects() override { return Members(); }

 protected:
  TGClass_PartsGroup() = default;
};

// Reduces a node to the data pointers of its direct children, in order, so one comparison checks
// both which objects are shown and their sequence. Deeper levels need a call of their own.
QList<TG_Quarlo*> Below(const FakeTreeHandler::Node* ANode) {
  QList<TG_Quarlo*> out;
  for (const FakeTreeHandler::Node* c : ANode->Children) out << c->Data;
  return out;
}

class GraphicObjects : public ElementTest {
 protected:
  // The elements made here are all of one C++ class; the kind set on the basic part is what tells
  // them apart for searches and walks. The x position matters for the leftmost search alone.
  TGClass_GeoElement* Named(const QString& name, quint8 layer, qint32 x = 0, TQL_OType kind = QLOT_DrawRectangle) {
    TGClass_GeoElement* e = Add(x, 0, 10, 10, layer);
    e->GetBasic()->SetElementName(name);
    e->GetBasic()->SetIdentKind(kind);
    return e;
  }
};

TEST_F(GraphicObjects, AnEmptyTreeCountsNothingFindsNothingAndDrawsNothing) {
  TGClass_GraphicObjects* t = Tree();
  EXPECT_EQ(t->CountByType(QLOT_DrawRectangle), 0);
  EXPECT_EQ(t->FindByName(QLOT_DrawRectangle, QString()), nullptr);
  EXPECT_EQ(t->FindByNameAndLayer(QLOT_DrawRectangle, QString(), 0), nullptr);
  EXPECT_EQ(t->ELEMENTS_FindMostLeft({QLOT_DrawRectangle}, false), nullptr);
  EXPECT_EQ(t->GetSelectableGroupByMouse(true, QPoint(0, 0), 5), nullptr);
  EXPECT_EQ(t->GetSelectableElementByMouse(QPoint(0, 0), 5, false), nullptr);
  EXPECT_TRUE(t->AllElements().ToList().isEmpty());
  EXPECT_TRUE(t->GroupElements().ToList().isEmpty());
  EXPECT_TRUE(t->FrameElements().ToList().isEmpty());
  // An enumerator starts before the first element, so MoveNext has to come before Current; on an
  // empty tree already the first step fails.
  TAllElementsEnumerator walk = t->AllElements().GetEnumerator();
  EXPECT_FALSE(walk.MoveNext());
  TRecordingDC dc;
  TQL_DrawOptions options;
  options.ClipRect = TIntRect{0, 0, 2100, 2970};
  t->DrawAll(&dc, nullptr, TWO_System::CreatePage(2100, 2970), options);
  EXPECT_TRUE(dc.Calls.isEmpty());
  EXPECT_FALSE(t->InDrawToDevice);
  EXPECT_EQ(t->GetUserClassName(), ResStr(3096));
  EXPECT_EQ(t->GetImageIndex(), 61);
}

TEST_F(GraphicObjects, TheWalksVisitGroupsThenTheirMembersOneLevelDeep) {
  TGClass_GeoElement* a = Named("a", 0);
  // A group without members, placed before a filled one: the walk has to go on to the next sibling
  // when there is nothing to step into.
  auto* empty = Add<TGClass_GeoGroup>(0, 0, 100, 100);
  auto* group = Add<TGClass_GeoGroup>(0, 0, 100, 100);
  TGClass_GeoElement* m1 = Add(0, 0, 10, 10, 0, group->Members());
  auto* inner = Add<TGClass_GeoGroup>(0, 0, 10, 10, 0, group->Members());
  Add(0, 0, 1, 1, 0, inner->Members());  // not expanded: groups do not nest
  TGClass_GeoElement* frame = Named("f", 0, 0, QLOT_SObjectFrame);
  TGClass_GeoElement* mframe = Named("m", 0, 0, QLOT_MObjectFrame);
  // A group comes directly before its members. The inner group is listed as a member, but its own
  // 1 x 1 child is missing from the list.
  const QList<TGClass_GraphicElementar*> all{a, empty, group, m1, inner, frame, mframe};
  EXPECT_EQ(Tree()->AllElements().ToList(), all);
  EXPECT_EQ(Tree()->GroupElements().ToList(), (QList<TGClass_GraphicElementar*>{empty, group}));
  // Frames are picked by their kind: both are of the same class as "a", which the walk leaves out,
  // and both frame kinds count.
  EXPECT_EQ(Tree()->FrameElements().ToList(), (QList<TGClass_GraphicElementar*>{frame, mframe}));
  // Each call gives a fresh enumerator.
  TAllElementsEnumerator first = Tree()->AllElements().GetEnumerator();
  ASSERT_TRUE(first.MoveNext());
  TAllElementsEnumerator second = Tree()->AllElements().GetEnumerator();
  ASSERT_TRUE(first.MoveNext());
  ASSERT_TRUE(second.MoveNext());
  // The first enumerator has moved twice and stands on the second element, the other has moved
  // once and stands on the first. A position shared between them would break one of the two
  // checks.
  EXPECT_EQ(first.Current(), empty);
  EXPECT_EQ(second.Current(), a);
}

TEST_F(GraphicObjects, SearchesAndCollectors) {
  // The data is chosen so that tree order and position disagree: the first rectangle lies furthest
  // right at 300, two share x = 100, and the line at 50 lies left of them all.
  Named("Bohrung", 1, 300);
  TGClass_GeoElement* b2 = Named("Bohrung", 2, 100);
  TGClass_GeoElement* b3 = Named("BOHRUNG", 3, 100);
  TGClass_GeoElement* line = Named("Linie", 3, 50, QLOT_DrawLine);
  TGClass_GeoElement* first = Tree()->Element(0) ? QuarloCast<TGClass_GeoElement>(Tree()->Element(0)) : nullptr;
  EXPECT_EQ(Tree()->CountByType(QLOT_DrawRectangle), 3);
  // Names compare without case, so all three rectangles match. The first in tree order is the
  // answer, although it is not the leftmost.
  EXPECT_EQ(Tree()->FindByName(QLOT_DrawRectangle, QStringLiteral("bohrung")), first);
  EXPECT_EQ(Tree()->FindByName(QLOT_DrawLine, QStringLiteral("bohrung")), nullptr);
  EXPECT_EQ(Tree()->FindByNameAndLayer(QLOT_DrawRectangle, QStringLiteral("bohrung"), 3), b3);
  // Of two at the same leftmost position the earlier wins; kinds outside the set are left.
  EXPECT_EQ(Tree()->ELEMENTS_FindMostLeft({QLOT_DrawRectangle}, false), b2);
  EXPECT_EQ(Tree()->ELEMENTS_FindMostLeft({QLOT_DrawRectangle, QLOT_DrawLine}, false), line);
  // With true, unselected elements do not count, so nothing is found yet. Once b3 is selected
  // below, it wins over b2, which stands at the same x and earlier in the tree.
  EXPECT_EQ(Tree()->ELEMENTS_FindMostLeft({QLOT_DrawRectangle}, true), nullptr);
  b3->GetBasic()->SetSelected(true);
  graphic->ActLayer = 3;
  EXPECT_EQ(Tree()->ELEMENTS_FindMostLeft({QLOT_DrawRectangle}, true), b3);

  // Runs one collector on a temporary collection and returns "name@layer" texts, so nothing points
  // into the collection afterwards. The borrowed guard is declared after the holder and is
  // therefore destroyed first, while the collection still exists.
  auto collect = [&](auto&& fill) {
    auto holder = TGClass_QuarloCollection::CreateRoot();
    TQuarloBorrowedItems borrowed(holder.get());
    fill(holder.get());
    QStringList out;
    for (int i = 0; i < holder->Count(); ++i) {
      auto* e = QuarloCast<TGClass_GraphicElementar>(holder->CollectionItemClass(i));
      // Collecting must not move an element: its parent is still the tree, not the collection it
      // was put into.
      EXPECT_EQ(e->ParentQuarlo, Tree());
      out << QStringLiteral("%1@%2").arg(e->GetBasic()->ElementName()).arg(e->GetBasic()->Layer());
    }
    return out;
  };
  // The layer list "1,3" shuts out the rectangle in layer 2, although its name matches. The result
  // keeps each element's own spelling.
  EXPECT_EQ(collect([&](TG_Quarlo* d) { Tree()->CollectObjects(d, QStringLiteral("bohrung"), QStringLiteral("1,3")); }),
            (QStringList{"Bohrung@1", "BOHRUNG@3"}));
  EXPECT_EQ(collect([&](TG_Quarlo* d) { Tree()->CollectObjects(d, QLOT_DrawRectangle, quint8(2)); }),
            (QStringList{"Bohrung@2"}));
  EXPECT_EQ(collect([&](TG_Quarlo* d) { Tree()->CollectObjects(d, TQL_OTypeSet{QLOT_DrawLine}); }),
            (QStringList{"Linie@3"}));
  EXPECT_EQ(collect([&](TG_Quarlo* d) { Tree()->CollectObjects(d, QStringLiteral("LINIE")); }),
            (QStringList{"Linie@3"}));

  // This stands after the searches because it puts all elements into one layer, and the checks
  // above tell them apart by layer.
  Tree()->ChangeLayer(7);
  for (TGClass_GraphicElementar* e : Tree()->AllElements().ToList()) EXPECT_EQ(e->GetBasic()->Layer(), 7);
  EXPECT_FALSE(TQL_OTypeSet{}.Contains(64));
}

TEST_F(GraphicObjects, GroupHitsNeedTheBorderBandWithoutCtrlAndTheTopmostWins) {
  auto* large = Add<TGClass_GeoGroup>(0, 0, 1000, 1000);
  // The centre is 500 away from every edge, so with a tolerance of 10 and without Ctrl it misses
  // the border band. With Ctrl, as below, the whole area counts.
  EXPECT_EQ(Tree()->GetSelectableGroupByMouse(false, QPoint(500, 500), 10), nullptr);
  EXPECT_EQ(Tree()->GetSelectableGroupByMouse(false, QPoint(5, 500), 10), large);
  // The band also reaches outside the group: the right edge is at 1000, so 1009 still hits, while
  // 1010 = 1000 + 10 is already out.
  EXPECT_EQ(Tree()->GetSelectableGroupByMouse(false, QPoint(1009, 500), 10), large);
  EXPECT_EQ(Tree()->GetSelectableGroupByMouse(false, QPoint(1010, 500), 10), nullptr);
  EXPECT_EQ(Tree()->GetSelectableGroupByMouse(true, QPoint(500, 500), 10), large);
  auto* top = Add<TGClass_GeoGroup>(0, 0, 800, 800);
  // The point lies in the left band of both groups. The one added later is on top and wins, here
  // and with Ctrl.
  EXPECT_EQ(Tree()->GetSelectableGroupByMouse(false, QPoint(5, 500), 10), top);
  EXPECT_EQ(Tree()->GetSelectableGroupByMouse(true, QPoint(500, 500), 10), top);
  graphic->ReadOnly << 0;  // no longer in the work layer
  EXPECT_EQ(Tree()->GetSelectableGroupByMouse(true, QPoint(500, 500), 10), nullptr);
}

TEST_F(GraphicObjects, ElementHitsNeverAnswerAGroup) {
  auto* group = Add<TGClass_GeoGroup>(0, 0, 1000, 1000);
  TGClass_GeoElement* member = Add(100, 100, 50, 50, 0, group->Members());
  TGClass_GeoElement* loose = Add(2000, 0, 50, 50);
  EXPECT_EQ(Tree()->GetSelectableElementByMouse(QPoint(120, 120), 5, false), member);
  // The point is inside the group but off its member (100 to 150). The group is not given as a
  // substitute.
  EXPECT_EQ(Tree()->GetSelectableElementByMouse(QPoint(500, 500), 5, false), nullptr);
  EXPECT_EQ(Tree()->GetSelectableElementByMouse(QPoint(2010, 10), 5, false), loose);
  // The tolerance of 5 does not widen the box here: from 2000 with width 50, x = 2050 already
  // misses.
  EXPECT_EQ(Tree()->GetSelectableElementByMouse(QPoint(2050, 10), 5, false), nullptr);  // right edge is out
  // Only sub-elements: the members of the groups (the pen's choice), never a loose item.
  EXPECT_EQ(Tree()->GetSelectableElementByMouse(QPoint(2010, 10), 5, true), nullptr);
  EXPECT_EQ(Tree()->GetSelectableElementByMouse(QPoint(120, 120), 5, true), member);
  EXPECT_EQ(Tree()->GetSelectableElementByMouse(QPoint(500, 500), 5, true), nullptr);
}

TEST_F(GraphicObjects, DrawAllIsNotReenteredAndClearsItsFlagWhenAnElementRaises) {
  TRecordingDC dc;
  TQL_DrawOptions options;
  options.ClipRect = TIntRect{0, 0, 2100, 2970};
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  TGClass_GeoElement* a = Add(0, 0, 10, 10);
  TGClass_GeoElement* b = Add(20, 0, 10, 10);
  bool flagSeen = false;
  // The hook runs in the middle of the outer walk, notes the flag and calls DrawAll again. Without
  // the guard, the inner call would draw this element again and recurse without end.
  a->OnDraw = [&](TDeviceContext* d) {
    flagSeen = Tree()->InDrawToDevice;
    Tree()->DrawAll(d, nullptr, world, options);
  };
  Tree()->DrawAll(&dc, nullptr, world, options);
  EXPECT_TRUE(flagSeen);
  // One draw each: the nested call drew nothing, and the outer walk still went on to the second
  // element.
  EXPECT_EQ(a->Draws, 1);
  EXPECT_EQ(b->Draws, 1);
  EXPECT_FALSE(Tree()->InDrawToDevice);

  a->OnDraw = [](TDeviceContext*) { throw EQuarloError::CreateStr(QStringLiteral("element failed")); };
  EXPECT_THROW(Tree()->DrawAll(&dc, nullptr, world, options), EQuarloError);
  // The flag has to fall on the exception path too. Left up, it would make each later DrawAll look
  // like a nested call and draw nothing.
  EXPECT_FALSE(Tree()->InDrawToDevice);
  // The count is unchanged because the exception left the walk at the first element, before this
  // one's turn.
  EXPECT_EQ(b->Draws, 1);
}

TEST_F(GraphicObjects, SubElementsOwnedElsewhereAreRemoved) {
  TGClass_GeoElement* own = Add(0, 0, 10, 10);
  // The elements below keep a plain pointer to this owner, so it has to outlive them in the test.
  auto foreignOwner = TGClass_GeoGraphic::CreateRoot();
  // Two foreign elements in a row: a removal that steps forward after deleting would skip the
  // second one, because it moves up into the freed position.
  for (int i = 0; i < 2; ++i) {
    TQuarloPtr<TGClass_GeoElement> sub = TGClass_GeoElement::CreateRoot();
    sub->ParentQuarlo = foreignOwner.get();
    // The release ends the smart pointer's ownership as the element goes into the tree; otherwise
    // it would be deleted at the end of each pass.
    Tree()->Insert(sub.release());
  }
  Add(0, 0, 10, 10);
  ASSERT_EQ(Tree()->Count(), 4);
  Tree()->DeleteGraphicSubElements();
  ASSERT_EQ(Tree()->Count(), 2);
  EXPECT_EQ(Tree()->Element(0), own);
}

TEST_F(GraphicObjects, ElementsOfSpecialLayersGetNoNodeAndCannotBeDeleted) {
  graphic->EmbeddedLayers << 4;
  graphic->Hidden << 6;
  TGClass_GeoElement* shown = Named("shown", 0);
  TGClass_GeoElement* embedded = Named("embedded", 4);
  Named("hidden", 6);
  auto* group = Add<TGClass_GeoGroup>(0, 0, 100, 100, 6);  // hidden, but with a visible member
  TGClass_GeoElement* member = Add(0, 0, 10, 10, 0, group->Members());
  Add(0, 0, 10, 10, 4, group->Members());

  FakeTreeHandler handler;
  Tree()->TreeViewUI_AddRootClassTree(&handler);
  ASSERT_EQ(handler.Roots.size(), 1);
  QList<TG_Quarlo*> nodes;
  for (auto* n : handler.Roots[0]->Children) nodes << n->Data;
  // The elements in layers 4 and 6 are missing. The group lies in hidden layer 6 as well, yet it
  // keeps its node because one of its members is visible.
  EXPECT_EQ(nodes, (QList<TG_Quarlo*>{shown, group}));
  ASSERT_EQ(handler.Roots[0]->Children[1]->Children.size(), 1);
  EXPECT_EQ(handler.Roots[0]->Children[1]->Children[0]->Data, member);

  // The text is filled beforehand, so the empty message after the allowed case shows that the call
  // clears it.
  QString message = QStringLiteral("x");
  EXPECT_TRUE(Tree()->CanDeleteCollectionItem(shown, message));
  EXPECT_TRUE(message.isEmpty());
  EXPECT_FALSE(Tree()->CanDeleteCollectionItem(embedded, message));
  EXPECT_EQ(message, ResStr(2059));
  // If the resource text were missing, the comparison above could hold with two empty strings;
  // this check rules that out.
  EXPECT_FALSE(message.isEmpty());
}

// The element tree shows below each element the nodes its own tree hook gives (those its
// property dialog shows), below a group its parts but its member list, then its members
// with their parts.
TEST_F(GraphicObjects, EachElementShowsItsPartsBelowItAGroupItsPartsAndMembers) {
  // The class exists just for these tests, so it is registered here, before Add creates an object
  // of it.
  RegisterQuarloClassTable({{TGClass_PartsGroup::StaticClass(), QuarloNoForms, 60121}});
  auto* rectangle = Add<TGClass_DrawRectangle>(0, 0, 100, 100);
  auto* group = Add<TGClass_PartsGroup>(0, 0, 500, 500);
  auto* member = Add<TGClass_DrawRectangle>(10, 10, 50, 50, 0, group->Members());
  TGClass_GeoElement* plain = Add(0, 0, 10, 10);  // no part with a place in the tree

  FakeTreeHandler handler;
  Tree()->TreeViewUI_AddRootClassTree(&handler);
  ASSERT_EQ(handler.Roots.size(), 1);
  const FakeTreeHandler::Node* root = handler.Roots[0];
  EXPECT_EQ(Below(root), (QList<TG_Quarlo*>{rectangle, group, plain}));
  const FakeTreeHandler::Node* r = root->Children[0];
  EXPECT_EQ(Below(r), (QList<TG_Quarlo*>{rectangle->GetBasic(), rectangle->SignOutLine()}));
  ASSERT_EQ(r->Children.size(), 2);
  EXPECT_EQ(Below(r->Children[1]), (QList<TG_Quarlo*>{rectangle->SignOutLine()->Sign(), rectangle->SignOutLine()->OutLine()}))
      << "the parts come with their own parts";
  const FakeTreeHandler::Node* g = root->Children[1];
  // The basic part and the outline come first, then the member directly below the group; the
  // member list between them in the property order is left out.
  EXPECT_EQ(Below(g), (QList<TG_Quarlo*>{group->GetBasic(), group->Outline(), member}));
  ASSERT_EQ(g->Children.size(), 3);
  EXPECT_EQ(Below(g->Children[2]), (QList<TG_Quarlo*>{member->GetBasic(), member->SignOutLine()}));
  EXPECT_TRUE(root->Children[2]->Children.isEmpty());
  // The nodes are the objects': choosing one in the tree edits the live part.
  EXPECT_TRUE(member->SignOutLine()->TreeViewUI_HasConnection());
  // One call on the tree has to reach three levels down: through the group and its member to the
  // member's outline.
  Tree()->TreeViewUI_ClearConnection();
  EXPECT_FALSE(member->SignOutLine()->TreeViewUI_HasConnection());
}

}  // namespace
