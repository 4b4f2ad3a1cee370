/*
 * Compares small object trees and checks the two result trees that come out, then uses those
 * results to bring one input in line with the other. Most tests build two equal trees, change one
 * of them, and let the fixture compare them into the containers L and R. Each result node carries
 * a record with a state, a link to an input object where there is one, and a link to its
 * counterpart in the other result tree. Synchronisation starts from such a pair of nodes and
 * alters the input behind the left one, so both inputs have to stay alive while their results are
 * in use. The last tests look for duplicates inside a single collection and need no comparison
 * run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

namespace {

// A leaf: 1 name, 2 value.
class TGClass_CmpLeaf : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CmpLeaf, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
  }
};

// A collection item paired by its name.
class TGClass_CmpItem : public TGClass_CmpLeaf {
  QUARLO_CLASS(TGClass_CmpItem, TGClass_CmpLeaf)
 public:
  // With the name as identifier, two items pair up even when their values differ. A changed value
  // then shows as a changed property and not as one new and one missing item.
  bool CollectionCompareItemID(QString& ID) override {
    ID = GetPVString(1);
    return true;
  }
};

// A collection item without identifier; 3 holds binary data.
class TGClass_CmpPlain : public TGClass_CmpLeaf {
  QUARLO_CLASS(TGClass_CmpPlain, TGClass_CmpLeaf)
 public:
  void InitProperties() override {
    TGClass_CmpLeaf::InitProperties();
    InitProperty<TG_PropertyStream>(3);
  }
};

// Collections: items only. The ordered one's order matters, the bag's does not.
class TGClass_CmpList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CmpList, TG_Quarlo)
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override {
    TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
    // Naming the base class lets one list hold items of different classes, which the duplicate
    // tests make use of.
    CollectionOptions.CollectionClass = TG_Quarlo::StaticClass();
  }
};
class TGClass_CmpBag : public TGClass_CmpList {
  QUARLO_CLASS(TGClass_CmpBag, TGClass_CmpList)
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override {
    TGClass_CmpList::GetCollectionClassInfo(CollectionOptions);
    // Set after the inherited call, so that nothing assigned there can override it.
    CollectionOptions.OrderImportant = false;
  }
};

// A node: 1 title, child 2 a leaf, child 3 a bag, child 4 an ordered list.
class TGClass_CmpNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CmpNode, TG_Quarlo)
 public:
  // Shared by all nodes in all tests. Whoever sets it must reset it, or later comparisons of nodes
  // would throw as well.
  static inline bool FailCompare = false;
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitQuarloClass(TGClass_CmpLeaf::StaticClass(), 2);
    InitQuarloClass(TGClass_CmpBag::StaticClass(), 3);
    InitQuarloClass(TGClass_CmpList::StaticClass(), 4);
  }
  void Compare_BeforeCompare() override {
    if (FailCompare) throw EQuarloError::CreateStr(QStringLiteral("compare hook failed"));
  }
};

class TGClass_CmpOther : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CmpOther, TG_Quarlo)
};

// Goes by position, which suits the collections and the result containers; the children of a node
// are fetched by number through Child instead.
TG_Quarlo* Item(const TG_Quarlo* q, int index) { return q->Items()[index]->AsQuarlo(); }
TG_Quarlo* Child(const TG_Quarlo* q, int ident) { return q->GetChildObject(ident); }

// The collection creates the item at its end and owns it, so the pointer is picked up from there
// and only borrowed by the caller. The last argument of InitQuarloClass is the count plus one: 1
// for the first item, 2 for the second.
TG_Quarlo* AddItem(TG_Quarlo* coll, TG_QuarloClass cls, const QString& name, qint32 value = 0) {
  coll->InitQuarloClass(cls, 0, qint32(coll->ItemCount() + 1));
  TG_Quarlo* item = coll->Items().last()->AsQuarlo();
  item->SetPVString(1, name);
  item->SetPVInt32(2, value);
  return item;
}

// Each call builds a separate tree with the same content. The item values keep AddItem's default
// of 0, so setting another number on one side makes exactly one difference.
TQuarloPtr<TGClass_CmpNode> MakeNode() {
  TQuarloPtr<TGClass_CmpNode> n = TGClass_CmpNode::CreateRoot();
  n->SetPVString(1, QStringLiteral("root"));
  Child(n.get(), 2)->SetPVString(1, QStringLiteral("leaf"));
  for (const char* name : {"a", "b", "c"}) {
    AddItem(Child(n.get(), 3), TGClass_CmpItem::StaticClass(), QString::fromLatin1(name));
    AddItem(Child(n.get(), 4), TGClass_CmpItem::StaticClass(), QString::fromLatin1(name));
  }
  return n;
}

TClassCompareState State(const TG_Quarlo* q) { return Compare_GetCompareState(q); }
// Null covers two cases: the object has no record, or its record names no compared object.
TG_Quarlo* CompareClassOf(const TG_Quarlo* q) {
  return q->Compare_CompareInfo() ? q->Compare_CompareInfo()->CompareClass() : nullptr;
}
// Leads to a node of the other result tree, whereas CompareClassOf leads to one of the objects
// that were compared.
TG_Quarlo* CounterpartOf(const TG_Quarlo* q) {
  return q->Compare_CompareInfo() ? q->Compare_CompareInfo()->CompareResultClass() : nullptr;
}

// Every object below q (q included) in that state.
void ExpectSubtreeState(const TG_Quarlo* q, TClassCompareState state) {
  // The class name goes into the failure text because the recursion gives no other hint at which
  // node was wrong.
  EXPECT_EQ(State(q), state) << q->ClassName().toStdString();
  for (const TG_Object* item : q->Items())
    if (const TG_Quarlo* c = item->AsQuarlo()) ExpectSubtreeState(c, state);
}

// Searches depth first and stops at the first record. It serves to show that a comparison took its
// working records off the input objects again, at every level.
bool AnyRecord(const TG_Quarlo* q) {
  if (q->Compare_CompareInfo()) return true;
  for (const TG_Object* item : q->Items())
    if (const TG_Quarlo* c = item->AsQuarlo(); c && AnyRecord(c)) return true;
  return false;
}

class Compare : public ::testing::Test {
 protected:
  // Compares Left with Right into fresh containers.
  void Run(TG_Quarlo* left, TG_Quarlo* right) {
    // A second Run in the same test replaces the containers, so nodes taken from the earlier
    // result must not be used after it.
    L = TGClass_QuarloCompareResult::CreateRoot();
    R = TGClass_QuarloCompareResult::CreateRoot();
    Compare_CompareClasses(left, right, L.get(), R.get());
    EXPECT_FALSE(AnyRecord(left));
    EXPECT_FALSE(AnyRecord(right));
  }

  // These live longer than the input trees, which are locals of the test body, so links from
  // result nodes back to the inputs may be followed only inside that body.
  TQuarloPtr<TGClass_QuarloCompareResult> L, R;
};

TEST_F(Compare, IdenticalCopiesAreTheSameAllTheWayDown) {
  auto left = MakeNode();
  auto right = MakeNode();
  Run(left.get(), right.get());
  // Paired roots share one node per side; roots that do not pair would give two.
  ASSERT_EQ(L->ItemCount(), 1);
  ASSERT_EQ(R->ItemCount(), 1);
  TG_Quarlo* xr = Item(L.get(), 0);
  TG_Quarlo* yr = Item(R.get(), 0);
  ExpectSubtreeState(xr, ccmpst_SameClass);
  ExpectSubtreeState(yr, ccmpst_SameClass);
  // The result node is a copy: it has the content of the left input, and its record points across
  // to the right one.
  EXPECT_TRUE(xr->Compare_ClassIdenticalWith(left.get()));
  EXPECT_EQ(CompareClassOf(xr), right.get());
  EXPECT_EQ(CompareClassOf(yr), left.get());
  EXPECT_EQ(CounterpartOf(xr), yr);
  EXPECT_EQ(CounterpartOf(yr), xr);
  // Descendants: linked to the node at the same position, no compared object.
  TG_Quarlo* xLeaf = Child(xr, 2);
  EXPECT_EQ(CounterpartOf(xLeaf), Child(yr, 2));
  EXPECT_EQ(CompareClassOf(xLeaf), nullptr);
  EXPECT_EQ(L->ParentQuarlo, left->ParentQuarlo);
}

TEST_F(Compare, UnmatchedRootsAreNewAndMissing) {
  struct Case {
    const char* what;
    bool otherClass;
    quint8 rightIdent;
  };
  // Roots pair only when class and number both agree, and each case breaks one of the two: first
  // another class, then the same class with the number 7 on the right.
  for (const Case& c : {Case{"other class", true, 0}, Case{"other number", false, 7}}) {
    SCOPED_TRACE(c.what);
    auto left = MakeNode();
    // The conditional needs one type for both branches, so each pointer is released and wrapped
    // again as the base class.
    TQuarloPtr<TG_Quarlo> right = c.otherClass ? TQuarloPtr<TG_Quarlo>(TGClass_CmpOther::CreateRoot().release())
                                               : TQuarloPtr<TG_Quarlo>(MakeNode().release());
    right->SetIdent(c.rightIdent);
    Run(left.get(), right.get());
    // Each container gets its own root and a placeholder for the other one. Index 0 belongs to the
    // left root on both sides and index 1 to the right root, so counterparts share an index.
    ASSERT_EQ(L->ItemCount(), 2);
    ASSERT_EQ(R->ItemCount(), 2);
    EXPECT_EQ(State(Item(L.get(), 0)), ccmpst_NewClass);
    EXPECT_EQ(State(Item(L.get(), 1)), ccmpst_MissingClass);
    EXPECT_EQ(Item(L.get(), 1)->ClassType(), right->ClassType());
    EXPECT_EQ(CompareClassOf(Item(L.get(), 1)), right.get());
    EXPECT_EQ(State(Item(R.get(), 0)), ccmpst_MissingClass);
    EXPECT_EQ(State(Item(R.get(), 1)), ccmpst_NewClass);
    EXPECT_EQ(CounterpartOf(Item(L.get(), 0)), Item(R.get(), 0));
    // A new node has no partner to point at. Its placeholder on the other side does have a link,
    // to the object that exists, as the check on the missing node above shows.
    EXPECT_EQ(CompareClassOf(Item(L.get(), 0)), nullptr);
    // Below the new root: new children; below its placeholder: missing ones.
    EXPECT_EQ(State(Child(Item(L.get(), 0), 2)), ccmpst_NewChildClass);
    EXPECT_EQ(State(Child(Item(R.get(), 0), 2)), ccmpst_MissingChildClass);
  }
}

// Only the item itself is marked as having other properties. The list and the root above it report
// a difference further down, while the leaf and the neighbouring items stay the same.
TEST_F(Compare, AChangedPropertyMarksTheChildAndItsAncestors) {
  auto left = MakeNode();
  auto right = MakeNode();
  // Changes "b" from 0 to 99 on the right; the two still pair because their names agree.
  Item(Child(right.get(), 4), 1)->SetPVInt32(2, 99);
  Run(left.get(), right.get());
  TG_Quarlo* xr = Item(L.get(), 0);
  EXPECT_EQ(State(xr), ccmpst_SameClassChildsDifferent);
  EXPECT_EQ(State(Child(xr, 2)), ccmpst_SameClass);
  TG_Quarlo* list = Child(xr, 4);
  EXPECT_EQ(State(list), ccmpst_SameClassChildsDifferent);
  EXPECT_EQ(State(Item(list, 0)), ccmpst_SameClass);
  EXPECT_EQ(State(Item(list, 1)), ccmpst_SameClassPropsDifferent);
  EXPECT_EQ(CompareClassOf(Item(list, 1)), Item(Child(right.get(), 4), 1));
  EXPECT_EQ(State(Item(R.get(), 0)), ccmpst_SameClassChildsDifferent);
  // The result node holds its own side's values.
  EXPECT_EQ(Item(list, 1)->GetPVInt32(2), 0);
  EXPECT_EQ(Item(CounterpartOf(list), 1)->GetPVInt32(2), 99);
}

TEST_F(Compare, ChildrenOnOneSideOnly) {
  auto left = MakeNode();
  auto right = MakeNode();
  // Left only: "d" in the list; right only: "e" in the bag.
  AddItem(Child(left.get(), 4), TGClass_CmpItem::StaticClass(), QStringLiteral("d"));
  AddItem(Child(right.get(), 3), TGClass_CmpItem::StaticClass(), QStringLiteral("e"));
  Run(left.get(), right.get());
  TG_Quarlo* xr = Item(L.get(), 0);
  TG_Quarlo* yr = Item(R.get(), 0);

  TG_Quarlo* xList = Child(xr, 4);
  ASSERT_EQ(xList->ItemCount(), 4);
  // "a", "b" and "c" take the indexes 0 to 2, so the extra item stands at 3.
  TG_Quarlo* d = Item(xList, 3);
  EXPECT_EQ(State(d), ccmpst_NewClass);
  EXPECT_EQ(d->GetPVString(1), "d");
  TG_Quarlo* dPlaceholder = CounterpartOf(d);
  ASSERT_NE(dPlaceholder, nullptr);
  EXPECT_EQ(State(dPlaceholder), ccmpst_MissingClass);
  EXPECT_EQ(dPlaceholder->ParentQuarlo, Child(yr, 4));
  // The placeholder is a node of the right result, yet it points at the left input, the only side
  // where "d" exists.
  EXPECT_EQ(CompareClassOf(dPlaceholder), Item(Child(left.get(), 4), 3));

  // The right-only item's placeholder comes at the end of the left bag.
  TG_Quarlo* xBag = Child(xr, 3);
  // Three items of its own plus one placeholder. Only the result grows; the left input's bag still
  // holds three.
  ASSERT_EQ(xBag->ItemCount(), 4);
  TG_Quarlo* e = Item(xBag, 3);
  EXPECT_EQ(State(e), ccmpst_MissingClass);
  EXPECT_EQ(e->GetPVString(1), "e");
  EXPECT_EQ(CompareClassOf(e), Item(Child(right.get(), 3), 3));
  EXPECT_EQ(State(CounterpartOf(e)), ccmpst_NewClass);
  EXPECT_EQ(State(xBag), ccmpst_SameClassChildsDifferent);
}

TEST_F(Compare, ItemsInAnotherOrder) {
  auto left = MakeNode();
  auto right = MakeNode();
  // Reverse the items of the right bag and list: c, b, a.
  for (int ident : {3, 4}) {
    TG_Quarlo* coll = Child(right.get(), ident);
    // DeleteChildObject hands the object back without freeing it, and ReInsertObject appends.
    // Taking out a, then b, and returning b before a turns a, b, c into c, b, a.
    TG_Object* first = coll->DeleteChildObject(coll->Items().first());
    TG_Object* second = coll->DeleteChildObject(coll->Items().first());
    coll->ReInsertObject(second);
    coll->ReInsertObject(first);
  }
  Run(left.get(), right.get());
  TG_Quarlo* xr = Item(L.get(), 0);
  // The items pair by name wherever they stand, so a new position alone makes none of them
  // different.
  for (TG_Quarlo* coll : {Child(xr, 3), Child(xr, 4)})
    for (const TG_Object* item : coll->Items()) EXPECT_EQ(State(item->AsQuarlo()), ccmpst_SameClass);
  EXPECT_EQ(State(Child(xr, 3)), ccmpst_SameClass);  // the bag: order does not matter
  EXPECT_EQ(State(Child(xr, 4)), ccmpst_DifferentItemsOrder);
  EXPECT_EQ(State(CounterpartOf(Child(xr, 4))), ccmpst_DifferentItemsOrder);
  // The list's other order counts as a difference below the root.
  EXPECT_EQ(State(xr), ccmpst_SameClassChildsDifferent);

  // With only the bag reordered, the root becomes the same once the bag is.
  auto left2 = MakeNode();
  auto right2 = MakeNode();
  TG_Quarlo* bag = Child(right2.get(), 3);
  // Moves "a" behind "c", which gives b, c, a.
  bag->ReInsertObject(bag->DeleteChildObject(bag->Items().first()));
  Run(left2.get(), right2.get());
  EXPECT_EQ(State(Child(Item(L.get(), 0), 3)), ccmpst_SameClass);
  EXPECT_EQ(State(Item(L.get(), 0)), ccmpst_SameClass);
  EXPECT_EQ(State(Item(R.get(), 0)), ccmpst_SameClass);
}

// The "p" items agree in everything and pair. The "q" items share a name, but without an
// identifier the values 2 and 3 keep them apart, so they come out as one new and one missing item.
TEST_F(Compare, ItemsWithoutIdentifierPairOnlyWithIdenticalOnes) {
  auto left = TGClass_CmpList::CreateRoot();
  auto right = TGClass_CmpList::CreateRoot();
  for (TG_Quarlo* coll : {static_cast<TG_Quarlo*>(left.get()), static_cast<TG_Quarlo*>(right.get())}) {
    AddItem(coll, TGClass_CmpPlain::StaticClass(), QStringLiteral("p"), 1);
    AddItem(coll, TGClass_CmpPlain::StaticClass(), QStringLiteral("q"), 2);
  }
  Item(right.get(), 1)->SetPVInt32(2, 3);
  Run(left.get(), right.get());
  TG_Quarlo* xr = Item(L.get(), 0);
  // The "p" pair, the left "q" and a placeholder for the right "q".
  ASSERT_EQ(xr->ItemCount(), 3);
  EXPECT_EQ(State(Item(xr, 0)), ccmpst_SameClass);
  EXPECT_EQ(State(Item(xr, 1)), ccmpst_NewClass);
  EXPECT_EQ(State(Item(xr, 2)), ccmpst_MissingClass);
  EXPECT_EQ(Item(xr, 2)->GetPVInt32(2), 3);
}

TEST_F(Compare, AFailingHookLeavesNoRecordsOnTheComparedObjects) {
  auto left = MakeNode();
  auto right = MakeNode();
  Item(Child(right.get(), 4), 1)->SetPVInt32(2, 99);
  TGClass_CmpNode::FailCompare = true;
  auto l = TGClass_QuarloCompareResult::CreateRoot();
  auto r = TGClass_QuarloCompareResult::CreateRoot();
  EXPECT_THROW(Compare_CompareClasses(left.get(), right.get(), l.get(), r.get()), EQuarloError);
  TGClass_CmpNode::FailCompare = false;
  // The exception skips the normal end of the comparison, so records already placed on the inputs
  // have to be removed on the way out too.
  EXPECT_FALSE(AnyRecord(left.get()));
  EXPECT_FALSE(AnyRecord(right.get()));
}

// ---------------------------------------------------------------------------------------
// Synchronisation

TEST_F(Compare, SynchronisingChangedPropertiesCopiesTheSource) {
  auto left = MakeNode();
  auto right = MakeNode();
  Child(right.get(), 2)->SetPVInt32(2, 42);
  Run(left.get(), right.get());
  TG_Quarlo* xr = Item(L.get(), 0);
  TG_Quarlo* n = Child(xr, 2);
  ASSERT_EQ(State(n), ccmpst_SameClassPropsDifferent);
  TG_Quarlo* m = CounterpartOf(n);
  // The content moves from m's side to n's: n belongs to the left result, so the left input is the
  // destination and takes the 42 from the right one.
  Compare_SynchronizeRightClass(n, m);
  EXPECT_EQ(Child(left.get(), 2)->GetPVInt32(2), 42);
  EXPECT_TRUE(left->Compare_ClassIdenticalWith(right.get()));
  // The result trees follow the change without a new comparison: both states are updated, the
  // links stay, and n itself takes the new value.
  EXPECT_EQ(State(n), ccmpst_SameClass);
  EXPECT_EQ(State(m), ccmpst_SameClass);
  EXPECT_EQ(CounterpartOf(n), m);
  EXPECT_EQ(CounterpartOf(m), n);
  EXPECT_EQ(n->GetPVInt32(2), 42);
  // The root's only difference is gone.
  EXPECT_EQ(State(xr), ccmpst_SameClass);
  EXPECT_FALSE(AnyRecord(left.get()));
  EXPECT_FALSE(AnyRecord(right.get()));
}

// "x" exists only on the left and the right side is the source, so making both equal means
// deleting "x" from the left input.
TEST_F(Compare, SynchronisingANewNodeRemovesTheDestinationObject) {
  auto left = MakeNode();
  auto right = MakeNode();
  AddItem(Child(left.get(), 4), TGClass_CmpItem::StaticClass(), QStringLiteral("x"));
  Run(left.get(), right.get());
  TG_Quarlo* xList = Child(Item(L.get(), 0), 4);
  TG_Quarlo* n = Item(xList, 3);
  ASSERT_EQ(State(n), ccmpst_NewClass);
  TG_Quarlo* m = CounterpartOf(n);
  // Fetched before the call because m is freed by it and can't be asked for its parent afterwards.
  TG_Quarlo* yList = m->ParentQuarlo;
  ASSERT_EQ(yList->ItemCount(), 4);
  Compare_SynchronizeRightClass(n, m);
  EXPECT_EQ(Child(left.get(), 4)->ItemCount(), 3);
  EXPECT_EQ(yList->ItemCount(), 3);  // the placeholder is gone
  // The node n outlives the input object it stood for and now counts as the same.
  EXPECT_EQ(State(n), ccmpst_SameClass);
  EXPECT_EQ(CounterpartOf(n), nullptr);  // it pointed at the freed placeholder
  EXPECT_EQ(State(xList), ccmpst_SameClass);
  EXPECT_TRUE(left->Compare_ClassIdenticalWith(right.get()));
}

// The reverse case: the source has an item that the destination lacks. The left list receives a
// copy with the same values, and the right one keeps its own item, as the identity check at the
// end confirms.
TEST_F(Compare, SynchronisingAMissingNodeAppendsACopyToTheDestination) {
  auto left = MakeNode();
  auto right = MakeNode();
  AddItem(Child(right.get(), 4), TGClass_CmpItem::StaticClass(), QStringLiteral("m"), 5);
  Run(left.get(), right.get());
  TG_Quarlo* xList = Child(Item(L.get(), 0), 4);
  TG_Quarlo* n = Item(xList, 3);
  ASSERT_EQ(State(n), ccmpst_MissingClass);
  Compare_SynchronizeRightClass(n, CounterpartOf(n));
  TG_Quarlo* dest = Child(left.get(), 4);
  ASSERT_EQ(dest->ItemCount(), 4);
  EXPECT_EQ(Item(dest, 3)->GetPVString(1), "m");
  EXPECT_EQ(Item(dest, 3)->GetPVInt32(2), 5);
  // The copy must belong to the destination list and not to the list it was taken from.
  EXPECT_EQ(Item(dest, 3)->ParentQuarlo, dest);
  EXPECT_TRUE(left->Compare_ClassIdenticalWith(right.get()));
  EXPECT_EQ(State(n), ccmpst_SameClass);
  EXPECT_EQ(State(xList), ccmpst_SameClass);
}

TEST_F(Compare, SynchronisingWithoutTheNeededLinksDoesNothing) {
  auto left = MakeNode();
  auto right = MakeNode();
  Run(left.get(), right.get());
  TG_Quarlo* xr = Item(L.get(), 0);
  // The same state: nothing to do; a node without counterpart: nothing either.
  Compare_SynchronizeRightClass(xr, CounterpartOf(xr));
  Compare_SynchronizeRightClass(xr, nullptr);
  auto lone = TGClass_CmpLeaf::CreateRoot();
  // Gives the object a record with a state but no link to a compared object, so there is nothing
  // to copy from.
  lone->Compare_QuarloCompareNeeded()->SetCompareState(ccmpst_MissingClass);
  auto other = TGClass_CmpLeaf::CreateRoot();
  Compare_SynchronizeRightClass(lone.get(), other.get());
  // An unchanged state shows that the call stopped before doing any work.
  EXPECT_EQ(State(lone.get()), ccmpst_MissingClass);
  EXPECT_TRUE(left->Compare_ClassIdenticalWith(right.get()));
}

// ---------------------------------------------------------------------------------------
// Record queries

TEST_F(Compare, RecordQueries) {
  auto left = MakeNode();
  auto right = MakeNode();
  // Makes "a" differ in its value, so the item has other properties while the list and the root
  // have differing children.
  Item(Child(right.get(), 4), 0)->SetPVInt32(2, 1);
  Run(left.get(), right.get());
  TG_Quarlo* xr = Item(L.get(), 0);
  TG_Quarlo* item = Item(Child(xr, 4), 0);
  EXPECT_EQ(Compare_FindParentClass(item, ccmpst_SameClassChildsDifferent), Child(xr, 4));
  // The search begins at the parent: the list has the wanted state itself, yet the root is the
  // answer.
  EXPECT_EQ(Compare_FindParentClass(Child(xr, 4), ccmpst_SameClassChildsDifferent), xr);
  // The container has no record: the search ends there.
  EXPECT_EQ(Compare_FindParentClass(item, ccmpst_Unknown), nullptr);

  // Details: not for a node whose only difference is below it, nor for a collection
  // unless its order differs; a node without record can always show.
  EXPECT_FALSE(Compare_CanShowDifferenceDetails(xr));
  EXPECT_TRUE(Compare_CanShowDifferenceDetails(item));
  EXPECT_FALSE(Compare_CanShowDifferenceDetails(Child(xr, 4)));
  auto plain = TGClass_CmpLeaf::CreateRoot();
  EXPECT_TRUE(Compare_CanShowDifferenceDetails(plain.get()));
  // Sets the state by hand while the items stay as they are, which shows that the answer depends
  // on the recorded state.
  Child(xr, 4)->Compare_CompareInfo()->SetCompareState(ccmpst_DifferentItemsOrder);
  EXPECT_TRUE(Compare_CanShowDifferenceDetails(Child(xr, 4)));

  // The counterpart's state needs the compared object to carry a record, which it no
  // longer does after the comparison.
  EXPECT_FALSE(Compare_HasCompareClassCompareInfo(xr));
  EXPECT_EQ(Compare_GetCompareClassCompareState(xr), ccmpst_Unknown);
  // right is the object that xr's record links to, so a record placed on it by hand is enough for
  // both queries to find a state.
  right->Compare_QuarloCompareNeeded()->SetCompareState(ccmpst_NewClass);
  EXPECT_TRUE(Compare_HasCompareClassCompareInfo(xr));
  EXPECT_EQ(Compare_GetCompareClassCompareState(xr), ccmpst_NewClass);
  right->Compare_QuarloCompareClear();
}

// ---------------------------------------------------------------------------------------
// Duplicates

TEST_F(Compare, RemovingDuplicatesKeepsTheLastOfEachGroup) {
  auto coll = TGClass_CmpList::CreateRoot();
  TG_Quarlo* a = AddItem(coll.get(), TGClass_CmpPlain::StaticClass(), QStringLiteral("A"), 1);
  TG_Quarlo* b = AddItem(coll.get(), TGClass_CmpPlain::StaticClass(), QStringLiteral("B"), 2);
  TG_Quarlo* a2 = AddItem(coll.get(), TGClass_CmpPlain::StaticClass(), QStringLiteral("A"), 1);
  TG_Quarlo* c = AddItem(coll.get(), TGClass_CmpPlain::StaticClass(), QStringLiteral("C"), 3);
  // SortID is an object field, not an item: A and A' differ in it and stay identical.
  EXPECT_NE(a->SortID, a2->SortID);
  EXPECT_TRUE(IsDuplicateCollectionItem(a));
  EXPECT_FALSE(IsDuplicateCollectionItem(b));
  // Of the two equal items the earlier one goes, so A, B, A, C becomes B, A, C and a no longer
  // belongs to the list.
  RemoveDuplicateCollectionItems(coll.get());
  ASSERT_EQ(coll->ItemCount(), 3);
  EXPECT_EQ(Item(coll.get(), 0), b);
  EXPECT_EQ(Item(coll.get(), 1), a2);
  EXPECT_EQ(Item(coll.get(), 2), c);
  auto lone = TGClass_CmpPlain::CreateRoot();
  // An object outside a collection has no siblings that it could repeat.
  EXPECT_FALSE(IsDuplicateCollectionItem(lone.get()));
}

TEST_F(Compare, ItemsDifferingOnlyInBinaryDataAreNoDuplicates) {
  auto coll = TGClass_CmpList::CreateRoot();
  TG_Quarlo* a = AddItem(coll.get(), TGClass_CmpPlain::StaticClass(), QStringLiteral("A"));
  TG_Quarlo* a2 = AddItem(coll.get(), TGClass_CmpPlain::StaticClass(), QStringLiteral("A"));
  TG_Quarlo* a3 = AddItem(coll.get(), TGClass_CmpPlain::StaticClass(), QStringLiteral("A"));
  a->SetStreamProperty(3, new TQuarloStream(QByteArray("\x01\x02", 2)));
  // The names and values agree in all three items; only the second byte differs here, 3 against 2,
  // so the first and third items form the only equal pair.
  a2->SetStreamProperty(3, new TQuarloStream(QByteArray("\x01\x03", 2)));
  a3->SetStreamProperty(3, new TQuarloStream(QByteArray("\x01\x02", 2)));
  EXPECT_FALSE(a->Compare_ClassIdenticalWith(a2));
  EXPECT_TRUE(a->Compare_ClassIdenticalWith(a3));
  EXPECT_FALSE(IsDuplicateCollectionItemByProperty(a2, 3));
  EXPECT_TRUE(IsDuplicateCollectionItemByProperty(a, 3));
  // The first item has a later equal and is dropped; the other two keep their order.
  RemoveDuplicateCollectionItems(coll.get());
  ASSERT_EQ(coll->ItemCount(), 2);
  EXPECT_EQ(Item(coll.get(), 0), a2);
  EXPECT_EQ(Item(coll.get(), 1), a3);
}

TEST_F(Compare, DuplicateByProperty) {
  auto coll = TGClass_CmpList::CreateRoot();
  TG_Quarlo* a = AddItem(coll.get(), TGClass_CmpPlain::StaticClass(), QStringLiteral("A"), 1);
  TG_Quarlo* b = AddItem(coll.get(), TGClass_CmpPlain::StaticClass(), QStringLiteral("B"), 2);
  AddItem(coll.get(), TGClass_CmpPlain::StaticClass(), QStringLiteral("A"), 3);
  // The third item shares the name "A" but has the value 3, so property 1 finds a match for a and
  // property 2, with the values 1, 2 and 3, finds none.
  EXPECT_TRUE(IsDuplicateCollectionItemByProperty(a, 1));
  EXPECT_FALSE(IsDuplicateCollectionItemByProperty(b, 1));
  EXPECT_FALSE(IsDuplicateCollectionItemByProperty(a, 2));
  // The last property is looked at too (no binary data in any item: equal); a number that
  // names no property gives False at once.
  EXPECT_TRUE(IsDuplicateCollectionItemByProperty(a, 3));
  EXPECT_FALSE(IsDuplicateCollectionItemByProperty(a, 200));
  EXPECT_FALSE(IsDuplicateCollectionItemByProperty(a, 0));
  // A sibling without that property (or of another kind) ends the search.
  auto mixed = TGClass_CmpList::CreateRoot();
  TG_Quarlo* x = AddItem(mixed.get(), TGClass_CmpLeaf::StaticClass(), QStringLiteral("X"));
  mixed->InitQuarloClass(TGClass_CmpOther::StaticClass(), 0);
  // Has the same name as x but stands behind the sibling that ends the search, so it is not
  // reached.
  AddItem(mixed.get(), TGClass_CmpLeaf::StaticClass(), QStringLiteral("X"));
  EXPECT_FALSE(IsDuplicateCollectionItemByProperty(x, 1));
  auto lone = TGClass_CmpLeaf::CreateRoot();
  EXPECT_FALSE(IsDuplicateCollectionItemByProperty(lone.get(), 1));
}

}  // namespace
