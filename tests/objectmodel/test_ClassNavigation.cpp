/*
 * Builds small trees of test nodes and checks how objects find one another by class, number, name,
 * GUID text or interface, both down through the items and up through the owners. Each test creates
 * a root, hangs children under it with AddChild and compares the pointers a search answers. The
 * fixture registers the node classes first, because searches by number depend on the registry.
 * Later tests cover option bits, inherited language, moving, copying and the validity check. A
 * node's three properties are items of the node too, so they count in the item totals.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.ClassNavigation.h"
#include "support/TestSupport.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {

// A node with a name (1), a GUID text (2) and a value (3); children are added by the tests.
class TGClass_NavNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NavNode, TG_Quarlo)
 public:
  // Three properties are declared, so a fresh node already has an ItemCount of 3 before any child
  // is added. The totals in the move and copy tests rest on this.
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyString>(2);
    InitProperty<TG_PropertyInt32>(3);
  }
  QString GetUserClassName() override { return GetPVString(1); }
  QString GetGUID() override { return GetPVString(2); }
  // -1 means the node has no language of its own. The base class is then asked, and its answer
  // comes from the owners.
  qint32 Language = -1;
  qint32 GetLanguageID() override { return Language != -1 ? Language : TG_Quarlo::GetLanguageID(); }
  bool Valid = true;
  // Counts its calls, so a test can tell which nodes a check reached and which it skipped.
  bool ClassIsValid(TG_Quarlo*, TTG_ValidInfo&) override {
    ++ValidCalls;
    return Valid;
  }
  int ValidCalls = 0;
};

class TGClass_NavItem : public TGClass_NavNode {
  QUARLO_CLASS(TGClass_NavItem, TGClass_NavNode)
};

class TGClass_NavOther : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NavOther, TG_Quarlo)
};

// Stands for a renamed class: the stored files know it by its old name.
class TGClass_KelvorO_Foundation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_Foundation, TG_Quarlo)
};
class TGClass_KELVORO_FOUNDATIONS : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KELVORO_FOUNDATIONS, TG_Quarlo)
};

// An interface as the objects implement them.
class INavTestSupport {
 public:
  // Written in lower case on purpose for the comparison in the Interfaces test, where the error
  // message shows the same identifier in upper case.
  static constexpr const char* IID = "{6f1c2a3b-0d4e-4f50-9a61-b7c8d9e0f1a2}";
  virtual ~INavTestSupport() = default;
  virtual int Answer() = 0;
};

class TGClass_NavSupporting : public TGClass_NavNode, public INavTestSupport {
  QUARLO_CLASS(TGClass_NavSupporting, TGClass_NavNode)
 public:
  int Answer() override { return 42; }
};

class TGClass_NavElement : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NavElement, TG_Quarlo)
};

// A scene answers through another object of the tree.
class TGClass_NavScene : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NavScene, TG_Quarlo)
 public:
  TG_Quarlo* Handler = nullptr;
  TG_Quarlo* GetFrameInfoHandler() override { return Handler; }
};

// Creates a child of class T through the parent and returns it. InitQuarloClass appends the new
// object, so it is the parent's last item right afterwards. The child belongs to the parent; the
// returned pointer is only borrowed. A name is set only for classes derived from TGClass_NavNode,
// since the others declare no property 1 to hold it.
template <class T>
T* AddChild(TG_Quarlo* parent, const QString& name = {}) {
  parent->InitQuarloClass(T::StaticClass(), 0, -1);
  auto* child = static_cast<T*>(parent->Items().last()->AsQuarlo());
  if constexpr (std::is_base_of_v<TGClass_NavNode, T>) child->SetPVString(1, name);
  return child;
}

class ClassNavigation : public ::testing::Test {
 protected:
  // Runs before each test, so the same registrations may be repeated within one process and have
  // to be accepted again.
  void SetUp() override {
    RegisterQuarloClass(TGClass_NavNode::StaticClass(), 6001);
    RegisterQuarloClass(TGClass_NavItem::StaticClass(), 6002);
    RegisterQuarloClass(TGClass_NavOther::StaticClass(), 6003);
    // Registered by name only: the class is not built.
    RegisterQuarloClassName(QStringLiteral("TGClass_NavNotBuilt"), 6004);
  }
};

// root
//   a (item)            <- a matches, its child a1 is not entered
//     a1 (item)
//   b (node)
//     b1 (item)         <- later sibling subtree: the last match
TEST_F(ClassNavigation, FindClassStopsAtAMatchAndTheLastMatchWins) {
  auto root = TGClass_NavNode::CreateRoot();
  auto* a = AddChild<TGClass_NavItem>(root.get(), QStringLiteral("a"));
  AddChild<TGClass_NavItem>(a, QStringLiteral("a1"));
  auto* b = AddChild<TGClass_NavNode>(root.get(), QStringLiteral("b"));
  auto* b1 = AddChild<TGClass_NavItem>(b, QStringLiteral("b1"));

  // The walk meets a first, skips a1 beneath it, goes on to b, which is no item, and then finds
  // b1, which replaces a as the answer.
  EXPECT_EQ(root->FindClass(TGClass_NavItem::StaticClass()), b1);
  EXPECT_EQ(root->FindClass(6002), b1);
  // The object itself matches: descendants do not count.
  EXPECT_EQ(root->FindClass(TGClass_NavNode::StaticClass()), root.get());
  EXPECT_EQ(a->FindClass(6002), a);
  EXPECT_EQ(root->FindClass(TGClass_NavOther::StaticClass()), nullptr);
  // 6004 has a name but no class, 9999 is not registered by the fixture, and -1 and 70000 do not
  // fit a 16-bit identifier. All four answer nullptr rather than raising an error.
  for (int id : {6004, 9999, -1, 70000}) EXPECT_EQ(root->FindClass(id), nullptr) << id;

  // Unlike FindClass, this answers a and not the later b1. The search also begins below the
  // object, so in the next line b is not its own answer although it is a node itself.
  EXPECT_EQ(root->FindChildClass(6002), a);
  EXPECT_EQ(b->FindChildClass(TGClass_NavNode::StaticClass()), b1);
  EXPECT_EQ(root->FindChildClass(6004), nullptr);
  // A derived class counts as its base: b1 is an item (6002) and therefore also a node (6001). The
  // reverse does not hold for b.
  EXPECT_TRUE(b1->IsClassType(6001));
  EXPECT_FALSE(b->IsClassType(6002));
  EXPECT_FALSE(b->IsClassType(6004));
}

TEST_F(ClassNavigation, ProcessClassVisitsMatchesBelowMatches) {
  auto root = TGClass_NavItem::CreateRoot();
  root->SetPVString(1, QStringLiteral("r"));
  auto* a = AddChild<TGClass_NavItem>(root.get(), QStringLiteral("a"));
  AddChild<TGClass_NavItem>(a, QStringLiteral("a1"));
  AddChild<TGClass_NavOther>(root.get());
  AddChild<TGClass_NavItem>(root.get(), QStringLiteral("b"));
  QStringList visited;
  root->ProcessClass(TGClass_NavItem::StaticClass(),
                     [&](TG_Quarlo* q) { visited << q->GetUserClassName(); });
  // The object itself comes first, then the tree in depth-first order. Here a match does not stop
  // the descent, so a1 is visited below a, and the TGClass_NavOther child is passed over.
  EXPECT_EQ(visited, QStringList({"r", "a", "a1", "b"}));
}

// root
//   groupA (node)
//     itemA "Layer", GUID {ab-12}
//   groupB (node)
//     itemB1 "layer"       <- a match skips the rest of its level
//     itemB2 "LAYER"
//   strasse "straße"
TEST_F(ClassNavigation, FindChildByStringMatch) {
  auto root = TGClass_NavNode::CreateRoot();
  auto* groupA = AddChild<TGClass_NavNode>(root.get(), QStringLiteral("groupA"));
  auto* itemA = AddChild<TGClass_NavItem>(groupA, QStringLiteral("Layer"));
  itemA->SetPVString(2, QStringLiteral("{ab-12}"));
  auto* groupB = AddChild<TGClass_NavNode>(root.get(), QStringLiteral("groupB"));
  auto* itemB1 = AddChild<TGClass_NavItem>(groupB, QStringLiteral("layer"));
  AddChild<TGClass_NavItem>(groupB, QStringLiteral("LAYER"));
  auto* strasse = AddChild<TGClass_NavItem>(root.get(), QStringLiteral("straße"));
  const TG_QuarloClass item = TGClass_NavItem::StaticClass();

  // The walk goes on after a hit below, so the later subtree's match wins.
  EXPECT_EQ(root->FindChildClassByUserClassName(item, QStringLiteral("LAYER"), true), itemB1);
  // With false only direct children are searched. The layers lie two levels below the root, so
  // nothing is found here, while the same search from groupA succeeds.
  EXPECT_EQ(root->FindChildClassByUserClassName(item, QStringLiteral("layer"), false), nullptr);
  EXPECT_EQ(groupA->FindChildClassByUserClassName(item, QStringLiteral("lAyEr"), false), itemA);
  // Only A to Z fold.
  EXPECT_EQ(root->FindChildClassByUserClassName(item, QStringLiteral("STRASSE"), true), nullptr);
  EXPECT_EQ(root->FindChildClassByUserClassName(item, QStringLiteral("STRAßE"), true), strasse);
  // The trailing space is part of the comparison; names are not trimmed.
  EXPECT_EQ(root->FindChildClassByUserClassName(item, QStringLiteral("straße "), true), nullptr);
  // A name match of another class does not count (the groups are nodes, not items).
  EXPECT_EQ(root->FindChildClassByUserClassName(item, QStringLiteral("groupA"), true), nullptr);
  // The class asked for is the base class, yet itemA qualifies as a derived one. The GUID text
  // ignores case as well: {ab-12} is stored and {AB-12} is sought.
  EXPECT_EQ(root->FindChildClassByGUIDProperty(TGClass_NavNode::StaticClass(), QStringLiteral("{AB-12}"), true),
            itemA);
}

TEST_F(ClassNavigation, OwnerChain) {
  auto root = TGClass_NavItem::CreateRoot();
  auto* mid = AddChild<TGClass_NavOther>(root.get());
  auto* leaf = AddChild<TGClass_NavNode>(mid, QStringLiteral("leaf"));
  auto* sibling = AddChild<TGClass_NavItem>(mid, QStringLiteral("sibling"));

  // The walk starts at the owner: a leaf of the class is never its own answer.
  EXPECT_EQ(leaf->GetParentClass(TGClass_NavNode::StaticClass()), root.get());
  EXPECT_EQ(root->GetParentClass(TGClass_NavItem::StaticClass()), nullptr);
  // The Self variant begins with the object itself, so the root answers here although it has no
  // owner. For leaf, which is no item, it climbs past mid to the root.
  EXPECT_EQ(root->GetParentClassSelf(TGClass_NavItem::StaticClass()), root.get());
  EXPECT_EQ(leaf->GetParentClassSelf(TGClass_NavItem::StaticClass()), root.get());
  // Starts as a valid pointer to show that a failed search resets it to nullptr instead of leaving
  // the old value.
  TG_Quarlo* found = leaf;
  EXPECT_FALSE(leaf->GetParentClass(6004, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(leaf->GetParentClass(6002, found));
  EXPECT_EQ(found, root.get());

  EXPECT_TRUE(leaf->HasParent());
  EXPECT_FALSE(root->HasParent());
  EXPECT_TRUE(leaf->HasAsParent(TGClass_NavOther::StaticClass()));
  EXPECT_TRUE(leaf->HasAsParent(6002));
  // mid is of class 6003 itself, but only its owners are looked at and the root is an item.
  EXPECT_FALSE(mid->HasAsParent(6003));
  EXPECT_TRUE(leaf->HasAsDirectParent(6003));
  // Only the immediate owner counts: mid is 6003, while the root with 6002 is one level too far
  // up.
  EXPECT_FALSE(leaf->HasAsDirectParent(6002));
  EXPECT_FALSE(leaf->HasAsDirectParent(6004));
  EXPECT_FALSE(leaf->HasAsDirectParent(12345));
  // This compares objects, not classes. The sibling shares the owner but is not on the chain, and
  // an object is not its own parent.
  EXPECT_TRUE(leaf->HasClassAsParent(root.get()));
  EXPECT_FALSE(leaf->HasClassAsParent(sibling));
  EXPECT_FALSE(leaf->HasClassAsParent(leaf));

  // FindClass on each owner going up: the mid level already finds the sibling.
  EXPECT_EQ(leaf->FindParentClassChild(TGClass_NavItem::StaticClass()), sibling);
  // FindClass on mid matches mid itself, so an owner can be the answer and not just something
  // below it.
  EXPECT_EQ(leaf->FindParentClassChild(6003), mid);
  EXPECT_EQ(root->FindParentClassChild(6002), nullptr);
  EXPECT_EQ(leaf->FindParentClassChild(6004), nullptr);
}

TEST_F(ClassNavigation, GraphicElementOfTheOwners) {
  RegisterQuarloClass(TGClass_NavElement::StaticClass(), 110);
  RegisterQuarloClass(TGClass_NavScene::StaticClass(), 221);
  auto scene = TGClass_NavScene::CreateRoot();
  auto* handler = AddChild<TGClass_NavNode>(scene.get(), QStringLiteral("handler"));
  scene->Handler = handler;
  auto* leaf = AddChild<TGClass_NavNode>(handler, QStringLiteral("leaf"));
  // The plain node handler is passed over on the way up. The scene is reached next and answers
  // with its Handler instead of itself.
  EXPECT_EQ(leaf->GetParentGraphicElementar(), handler);
  auto* element = AddChild<TGClass_NavElement>(handler);
  auto* inner = AddChild<TGClass_NavNode>(element, QStringLiteral("inner"));
  // The element is met before the scene, so it is the answer and the scene's handler is not asked.
  EXPECT_EQ(inner->GetParentGraphicElementar(), element);
  EXPECT_EQ(scene->GetParentGraphicElementar(), nullptr);
}

TEST_F(ClassNavigation, Interfaces) {
  auto root = TGClass_NavSupporting::CreateRoot();
  auto* child = AddChild<TGClass_NavNode>(root.get(), QStringLiteral("child"));
  INavTestSupport* intf = nullptr;
  EXPECT_TRUE(child->ParentSupports(intf));
  ASSERT_NE(intf, nullptr);
  EXPECT_EQ(intf->Answer(), 42);
  // The root implements the interface, but the search starts at its owner and it has none. The
  // pointer set by the successful call above is cleared again.
  EXPECT_FALSE(root->ParentSupports(intf));
  EXPECT_EQ(intf, nullptr);

  root->NeedSupports(intf);
  // The interface is the second base class, so its pointer need not equal the object's address.
  // The cast gives the adjusted pointer to compare with.
  EXPECT_EQ(intf, static_cast<INavTestSupport*>(root.get()));
  try {
    // Only the object itself is asked: child fails although its owner supports the interface.
    child->NeedSupports(intf);
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("iError: {6F1C2A3B-0D4E-4F50-9A61-B7C8D9E0F1A2}"));
  }
}

TEST_F(ClassNavigation, ItemOptionBits) {
  auto node = TGClass_NavNode::CreateRoot();
  node->SetPVInt32(3, 1);
  // Bit 3 is worth 8, so the stored 1 becomes 9 and bit 0 stays set. Clearing bit 0 later leaves
  // 8.
  node->SetItemOption(3, 3, true);
  EXPECT_EQ(node->GetPVInt32(3), 9);
  EXPECT_TRUE(node->GetItemOption(3, 0));
  EXPECT_TRUE(node->GetItemOption(3, 3));
  EXPECT_FALSE(node->GetItemOption(3, 1));
  node->SetItemOption(3, 0, false);
  EXPECT_EQ(node->GetPVInt32(3), 8);
  // Bit 31 is the sign bit. Together with the 8 it gives 0x80000008, a negative number that still
  // has to read back as set.
  node->SetItemOption(3, 31, true);
  EXPECT_EQ(node->GetPVInt32(3), qint32(0x80000008u));
  EXPECT_TRUE(node->GetItemOption(3, 31));
  // Bits beyond an integer are never set and never stored.
  for (int bit : {-1, 32, 64, 1000}) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined in C++, so such
    // bits have to be turned away before any shift. The stored value stays the same after each
    // attempt.
    EXPECT_FALSE(node->GetItemOption(3, bit)) << bit;
    node->SetItemOption(3, bit, true);
    EXPECT_EQ(node->GetPVInt32(3), qint32(0x80000008u)) << bit;
  }
  // A missing property reads as 0 and takes nothing.
  EXPECT_FALSE(node->GetItemOption(40, 0));
  node->SetItemOption(40, 2, true);
  // Writing an option to a number without a property does not create the property.
  EXPECT_EQ(node->FindProperty(40), nullptr);
}

TEST_F(ClassNavigation, UserClassNameWithDescription) {
  auto node = TGClass_NavNode::CreateRoot();
  node->SetPVString(1, QStringLiteral("Layer"));
  node->SetPVString(2, QStringLiteral("A1"));
  node->SetPVInt32(3, 12);
  EXPECT_EQ(node->UserClassNameWithDesc(2), QStringLiteral("Layer [A1]"));
  // The bracket holds the property's value as text, whatever its kind. A number without a property
  // still gives brackets, with 0 inside.
  EXPECT_EQ(node->UserClassNameWithDesc(3), QStringLiteral("Layer [12]"));
  EXPECT_EQ(node->UserClassNameWithDesc(40), QStringLiteral("Layer [0]"));

  QString dest = QStringLiteral("old");
  TG_Quarlo::GetTextOrResource(dest, QStringLiteral("given"), 1084);
  EXPECT_EQ(dest, QStringLiteral("given"));
  // An empty text selects the resource with the given number, replacing what dest held before.
  TG_Quarlo::GetTextOrResource(dest, QString(), 1084);
  EXPECT_EQ(dest, BaseResStr(1084));
}

TEST_F(ClassNavigation, StoredClassNames) {
  EXPECT_EQ(TGClass_KelvorO_Foundation::CreateRoot()->GetStoredClassName(),
            QStringLiteral("TGClass_KelvorO_Action"));
  EXPECT_EQ(TGClass_KELVORO_FOUNDATIONS::CreateRoot()->GetStoredClassName(),
            QStringLiteral("TGClass_KelvorO_Actions"));
  // A class without an old name is stored under its current one.
  EXPECT_EQ(TGClass_NavNode::CreateRoot()->GetStoredClassName(), QStringLiteral("TGClass_NavNode"));
}

TEST_F(ClassNavigation, LanguageOfTheOwners) {
  auto root = TGClass_NavNode::CreateRoot();
  auto* mid = AddChild<TGClass_NavNode>(root.get());
  auto* leaf = AddChild<TGClass_NavNode>(mid);
  EXPECT_EQ(leaf->GetLanguageID(), -1);
  root->Language = 3;
  EXPECT_EQ(leaf->GetLanguageID(), 3);
  // A null child is accepted; the language then comes from the object asked, which inherits 3 from
  // the root.
  EXPECT_EQ(leaf->GetChildClassLanguageID(nullptr), 3);
  // The nearest owner with a language wins: mid with 5 now hides the root's 3.
  mid->Language = 5;
  EXPECT_EQ(leaf->GetLanguageID(), 5);
}

TEST_F(ClassNavigation, MoveStructureKeepsEveryItemOnce) {
  auto from = TGClass_NavNode::CreateRoot();
  from->SetPVString(1, QStringLiteral("from"));
  auto* child = AddChild<TGClass_NavItem>(from.get(), QStringLiteral("child"));
  auto to = TGClass_NavOther::CreateRoot();
  // The target declares no properties of its own, so everything it holds afterwards came from the
  // source: three properties and one child make four items.
  from->MoveStructureTo(to.get());
  EXPECT_EQ(from->ItemCount(), 0);
  ASSERT_EQ(to->ItemCount(), 4);
  EXPECT_EQ(to->GetPVString(1), QStringLiteral("from"));
  // The very same object arrives, not a copy, and its owner link now points to the new parent.
  // Pointers to moved items stay usable.
  EXPECT_EQ(to->Items().last(), child);
  EXPECT_EQ(child->ParentQuarlo, to.get());

  // Into itself or into one of its own items: refused, nothing changes.
  to->MoveStructureTo(to.get());
  EXPECT_EQ(to->ItemCount(), 4);
  auto* grandchild = AddChild<TGClass_NavNode>(child);
  // grandchild lies below child, which belongs to to. Moving to's items there would make child an
  // item of its own descendant, a loop in the ownership.
  EXPECT_THROW(to->MoveStructureTo(grandchild), std::logic_error);
  EXPECT_EQ(to->ItemCount(), 4);
  EXPECT_EQ(grandchild->ItemCount(), 3);
}

TEST_F(ClassNavigation, CopiesHaveTheClassAndValuesButNoPlaceInTheOwner) {
  auto root = TGClass_NavNode::CreateRoot();
  auto* item = AddChild<TGClass_NavItem>(root.get(), QStringLiteral("item"));
  item->SetPVInt32(3, 77);
  AddChild<TGClass_NavNode>(item, QStringLiteral("sub"));

  TQuarloPtr<TG_Quarlo> copy = item->CreateCopy();
  EXPECT_EQ(copy->ClassType(), TGClass_NavItem::StaticClass());
  // The copy knows its owner but is not among the owner's items: the root still counts three
  // properties plus the original, four in all. The caller holds the copy through the smart
  // pointer.
  EXPECT_EQ(copy->ParentQuarlo, root.get());
  EXPECT_EQ(root->ItemCount(), 4);
  EXPECT_TRUE(copy->Compare_ClassIdenticalWith(item));
  EXPECT_EQ(copy->GetPVInt32(3), 77);
  TG_Quarlo* copiedSub = copy->FindChildClass(6001);
  ASSERT_NE(copiedSub, nullptr);
  // Links inside the copy point to the copy, not back to the original item.
  EXPECT_EQ(copiedSub->ParentQuarlo, copy.get());

  TQuarloPtr<TG_Quarlo> rootCopy = item->CreateRootClassCopy();
  EXPECT_EQ(rootCopy->ParentQuarlo, nullptr);
  EXPECT_EQ(rootCopy->GetPVString(1), QStringLiteral("item"));
}

TEST_F(ClassNavigation, CheckClassValid) {
  auto root = TGClass_NavNode::CreateRoot();
  auto* first = AddChild<TGClass_NavNode>(root.get(), QStringLiteral("first"));
  auto* bad = AddChild<TGClass_NavNode>(root.get(), QStringLiteral("bad"));
  auto* after = AddChild<TGClass_NavNode>(root.get(), QStringLiteral("after"));
  bad->Valid = false;
  TTG_ValidInfo info;

  EXPECT_TRUE(root->CheckClassValid(info, false));
  // InvalidClass names the object checked last, even when it is valid. Without descending that is
  // the root, and bad is never asked.
  EXPECT_EQ(info.InvalidClass, root.get());
  EXPECT_EQ(bad->ValidCalls, 0);

  EXPECT_FALSE(root->CheckClassValid(info, true));
  EXPECT_EQ(info.InvalidClass, bad);
  // The check stops at the first failure: first was asked once, bad failed, and after was not
  // reached.
  EXPECT_EQ(first->ValidCalls, 1);
  EXPECT_EQ(after->ValidCalls, 0);

  bad->Valid = false;
  EXPECT_FALSE(bad->CheckClassValid(info, false));
  bad->Valid = true;
  EXPECT_TRUE(root->CheckClassValid(info, true));
  // With all nodes valid the last one checked remains in InvalidClass. Only the return value tells
  // whether something is invalid.
  EXPECT_EQ(info.InvalidClass, after);
}

}  // namespace
