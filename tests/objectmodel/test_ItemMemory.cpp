// The item pool, the compact item list, and the parts of an item kept beside it (view links,
// comparison record, 8-bit text copy).
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.ItemPool.h"
#include "objectmodel/TG_OBJ.h"

// The sizes items have in the pool (the pool serves them exactly): a change that makes an
// item grow shows here first.
static_assert(sizeof(TG_PropertyInt32) == 16);
static_assert(sizeof(TG_PropertyByte) == 16);
static_assert(sizeof(TG_PropertyWord16) == 16);
// A real or date-time item takes one 8-byte step more than the small kinds: 24 bytes against 16.
static_assert(sizeof(TG_PropertyReal) == 24);
static_assert(sizeof(TG_PropertyDateTime) == 24);
static_assert(sizeof(TG_PropertyString) == 40);
static_assert(sizeof(TQuarloItemList) == 16);
static_assert(sizeof(TG_Quarlo) == 48);

namespace {

// Its three declared rows are what the capacity test counts, so a row added here changes the
// expected 3 and 5 there.
class TGClass_MemoryLeaf : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MemoryLeaf, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Caption), (Int32, 2, Number), (Real, 3, Factor))
};

// Numbering goes on from the base class: 4 and 5 join the inherited 1 to 3. Row 5 is the child
// object that the comparison test fetches by that number.
class TGClass_MemoryNode : public TGClass_MemoryLeaf {
  QUARLO_CLASS(TGClass_MemoryNode, TGClass_MemoryLeaf)
  QUARLO_PROPERTIES((Byte, 4, Flags), (Child, 5, Leaf, TGClass_MemoryLeaf))
};

// --- the pool

TEST(ItemPool, BlocksOfOneClassAreReusedAndCounted) {
  // 201 and 208 bytes fall in one class (208), which no item of this program uses.
  const std::int64_t start = TQuarloItemPool::BytesInUse();
  // Both sizes end at 208 because 201 rounded up to a multiple of 8 is 26 * 8 = 208. The later
  // request for 205 lands there too.
  void* a = TQuarloItemPool::Allocate(201);
  void* b = TQuarloItemPool::Allocate(208);
  EXPECT_NE(a, b);
  EXPECT_EQ(TQuarloItemPool::BytesInUse() - start, 208 + 208);  // 201 rounds up to 208
  // The caller hands the size back with the block, so it must fall in the same class as the size
  // used for allocating.
  TQuarloItemPool::Deallocate(a, 201);
  EXPECT_EQ(TQuarloItemPool::BytesInUse() - start, 208);
  // The block just given back is the next one of its class.
  void* c = TQuarloItemPool::Allocate(205);
  // Block b is still in use here, so the only block given back is a, and reuse can be checked by
  // address.
  EXPECT_EQ(c, a);
  TQuarloItemPool::Deallocate(b, 208);
  TQuarloItemPool::Deallocate(c, 205);
  // Compared with the starting count and not with 0, because other pool users may already hold
  // bytes when the test begins.
  EXPECT_EQ(TQuarloItemPool::BytesInUse(), start);
}

TEST(ItemPool, SizesAcrossTheClassesKeepTheirBytes) {
  // Every size up to the limit and beyond it: the blocks must not overlap.
  std::vector<std::pair<unsigned char*, std::size_t>> blocks;
  // The sizes sit on both sides of the borders: 8 and 9, 16, then the pool's limit and one byte
  // above it. Eight sizes with 50 blocks each give 400 blocks.
  for (std::size_t size : {std::size_t(1), std::size_t(8), std::size_t(9), std::size_t(16),
                           std::size_t(100), kQuarloItemPoolLimit, kQuarloItemPoolLimit + 1,
                           std::size_t(4096)})
    for (int i = 0; i < 50; ++i) {
      auto* p = static_cast<unsigned char*>(TQuarloItemPool::Allocate(size));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u);
      // The fill value is the block's running number modulo 251, which fits a byte. Values repeat
      // only 251 blocks apart, so the 50 blocks of one size all differ and a write into a
      // neighbour shows.
      std::memset(p, int(blocks.size() % 251), size);
      blocks.emplace_back(p, size);
    }
  // Checked only after every block is filled; a check right after each fill would miss a later
  // block writing over an earlier one.
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto [p, size] = blocks[i];
    for (std::size_t k = 0; k < size; ++k) ASSERT_EQ(p[k], i % 251) << "block " << i << " byte " << k;
  }
  for (const auto& [p, size] : blocks) TQuarloItemPool::Deallocate(p, size);
}

// Freed blocks first stay with the thread that freed them and move to the shared depot when it
// ends. The test follows 300 blocks through that path and back out.
TEST(ItemPool, BlocksFreedOnAnotherThreadAndOfEndedThreadsAreUsedAgain) {
  constexpr std::size_t kSize = 232;  // a class no item of this program has
  constexpr int kCount = 300;
  const std::int64_t start = TQuarloItemPool::BytesInUse();
  std::vector<void*> made(kCount);
  // Made here, freed on a thread that then ends: its list goes to the depot.
  for (void*& p : made) p = TQuarloItemPool::Allocate(kSize);
  // Read before the thread starts, so that the difference afterwards is what this one thread
  // handed over.
  const std::size_t depotBefore = TQuarloItemPool::DepotBlocks(kSize);
  // The join matters: it returns once the thread has ended, its thread-local clean-up included, so
  // the depot count is final when it is read.
  std::thread([&] {
    for (void* p : made) TQuarloItemPool::Deallocate(p, kSize);
  }).join();
  EXPECT_EQ(TQuarloItemPool::DepotBlocks(kSize), depotBefore + kCount);
  // The bytes were added on this thread and taken off on another, so the count has to be one total
  // over all threads.
  EXPECT_EQ(TQuarloItemPool::BytesInUse(), start);
  // A new thread takes them from the depot instead of carving new ones.
  std::vector<void*> again(kCount);
  // This thread starts with no free blocks of its own. It gives all 300 back before it ends, which
  // brings the byte count to the start value again.
  std::thread([&] {
    for (void*& p : again) p = TQuarloItemPool::Allocate(kSize);
    for (void* p : again) TQuarloItemPool::Deallocate(p, kSize);
  }).join();
  // The pointers in made are already freed and serve as addresses only. A set is used because the
  // depot may hand the blocks out in another order.
  const std::set<void*> first(made.begin(), made.end());
  int reused = 0;
  for (void* p : again) reused += first.count(p) ? 1 : 0;
  EXPECT_EQ(reused, kCount);
  EXPECT_EQ(TQuarloItemPool::BytesInUse(), start);
}

// Covers whole objects, whose items, texts and child objects are freed along with them on
// whichever thread drops the last reference.
TEST(ItemPool, ObjectsMadeOnOneThreadAreFreedOnAnother) {
  std::vector<TQuarloPtr<TG_Quarlo>> objects;
  for (int i = 0; i < 200; ++i) {
    objects.push_back(TGClass_MemoryNode::StaticClass()->CreateRoot());
    objects.back()->SetPVString(1, QStringLiteral("item %1").arg(i));
  }
  // The vector is captured by reference and emptied on the other thread, so all 200 nodes are
  // destroyed there, each with its text and child.
  std::thread([&] { objects.clear(); }).join();
  // And the other way round, with the threads running at the same time.
  std::vector<TQuarloPtr<TG_Quarlo>> made[2];
  // Each thread fills its own element of made, so the vectors need no lock; what the two threads
  // share is the class data and the pool.
  std::thread t0([&] {
    for (int i = 0; i < 200; ++i) made[0].push_back(TGClass_MemoryNode::StaticClass()->CreateRoot());
  });
  std::thread t1([&] {
    for (int i = 0; i < 200; ++i) made[1].push_back(TGClass_MemoryLeaf::StaticClass()->CreateRoot());
  });
  t0.join();
  t1.join();
  // The captions must be empty although blocks from the first 200 objects, which had texts such as
  // "item 7", may be in use again.
  for (auto& list : made)
    for (auto& o : list) EXPECT_EQ(o->GetPVString(1), QString());
  // Objects made on t0 are freed on a third thread, those made on t1 on the main thread.
  std::thread([&] { made[0].clear(); }).join();
  made[1].clear();
}

// --- the item list, against QList doing the same

TEST(ItemList, OperationsMatchQList) {
  std::vector<TG_Object*> pool;  // distinct pointers, never dereferenced
  // The addresses start at 0x1000 and lie 16 apart, so none is null and no two are equal. Entry 79
  // is never put into a list and serves as the absent item.
  for (int i = 0; i < 80; ++i) pool.push_back(reinterpret_cast<TG_Object*>(std::uintptr_t(0x1000 + 16 * i)));
  // The steps run in order on one pair of lists, so each starts from what the step before left.
  // Moving, adding or removing a step changes the sizes and positions later ones rely on.
  struct Step {
    const char* Name;
    void (*Apply)(TQuarloItemList& L, QList<TG_Object*>& Q, const std::vector<TG_Object*>& P);
  };
  const Step steps[] = {
      {"append 40 (past the pool's sizes)",
       [](auto& L, auto& Q, const auto& P) {
         for (int i = 0; i < 40; ++i) {
           L.append(P[i]);
           Q.append(P[i]);
         }
       }},
      {"insert at front, middle, end",
       [](auto& L, auto& Q, const auto& P) {
         for (int where = 0; where < 3; ++where) {
           // The place is worked out once, before either list changes. After L.insert the size is
           // one larger, and working it out again for Q could give another index. From 40 items
           // the places are 0, 20 and 42.
           const qsizetype at = where == 0 ? 0 : where == 1 ? L.size() / 2 : L.size();
           L.insert(at, P[50]);
           Q.insert(at, P[50]);
         }
       }},
      {"removeAt first, middle, last",
       [](auto& L, auto& Q, const auto&) {
         for (int where = 0; where < 3; ++where) {
           // The last valid index is size - 1 here, unlike for insert. With 43 items the indexes
           // removed are 0, then 42 / 2 = 21, then 40, which leaves 40 items.
           const qsizetype at = where == 0 ? 0 : where == 1 ? L.size() / 2 : L.size() - 1;
           L.removeAt(at);
           Q.removeAt(at);
         }
       }},
      {"takeAt", [](auto& L, auto& Q, const auto&) { EXPECT_EQ(L.takeAt(3), Q.takeAt(3)); }},
      {"move forward and back",
       [](auto& L, auto& Q, const auto&) {
         // After takeAt 39 items are left, so 30 and 25 are valid places. Moving an item to its
         // own place must change nothing.
         L.move(2, 30);
         Q.move(2, 30);
         L.move(25, 0);
         Q.move(25, 0);
         L.move(5, 5);
         Q.move(5, 5);
       }},
      {"removeOne present and absent",
       [](auto& L, auto& Q, const auto& P) {
         EXPECT_EQ(L.removeOne(P[10]), Q.removeOne(P[10]));
         EXPECT_EQ(L.removeOne(P[79]), Q.removeOne(P[79]));
       }},
      {"removeAll of a repeated item",
       [](auto& L, auto& Q, const auto& P) {
         // P[7] is still in the list from the first step, so appending it makes two. Both calls
         // must report 2, and the list goes from 39 items to 37.
         L.append(P[7]);
         Q.append(P[7]);
         EXPECT_EQ(L.removeAll(P[7]), Q.removeAll(P[7]));
       }},
      {"swapItemsAt", [](auto& L, auto& Q, const auto&) {
         L.swapItemsAt(0, 9);
         Q.swapItemsAt(0, 9);
       }},
      {"copy, then change the copy only",
       [](auto& L, auto& Q, const auto& P) {
         // One item is added and one removed, so the sizes match although the contents differ.
         // That L itself did not change shows after the step, when it is compared with the
         // untouched Q.
         TQuarloItemList copy = L;
         copy.append(P[60]);
         copy.removeAt(0);
         EXPECT_EQ(copy.size(), L.size());
         static_cast<void>(Q);
       }},
      {"reserve keeps the items", [](auto& L, auto&, const auto&) { L.reserve(200); }},
      {"squeeze keeps the items", [](auto& L, auto&, const auto&) { L.squeeze(); }},
      {"swap with another list and back",
       [](auto& L, auto&, const auto& P) {
         // The second swap puts the original contents back, so the comparison after this step
         // still holds.
         TQuarloItemList other;
         other.append(P[1]);
         L.swap(other);
         EXPECT_EQ(L.size(), 1);
         L.swap(other);
       }},
      {"move-construct and assign back",
       [](auto& L, auto&, const auto&) {
         // The source must be empty after the move and still able to take a new value; the items
         // then return by move assignment.
         TQuarloItemList moved(std::move(L));
         EXPECT_TRUE(L.isEmpty());
         L = std::move(moved);
       }},
      {"append the list to itself",
       [](auto& L, auto& Q, const auto&) {
         // The list is source and target at once, so its storage may have to grow while it is
         // being read. 37 items become 74; Q is given a separate copy to append.
         L.append(L);
         Q.append(QList<TG_Object*>(Q));
       }},
      {"clear", [](auto& L, auto& Q, const auto&) {
         L.clear();
         Q.clear();
       }},
      {"append after clear", [](auto& L, auto& Q, const auto& P) {
         L.append(P[3]);
         Q.append(P[3]);
       }},
  };
  TQuarloItemList list;
  QList<TG_Object*> model;
  for (const Step& step : steps) {
    step.Apply(list, model, pool);
    SCOPED_TRACE(step.Name);
    // The sizes are asserted first and stop the test, as the checks below walk the model's indexes
    // and would only repeat the failure.
    ASSERT_EQ(list.size(), model.size());
    EXPECT_TRUE(list == model);
    const QList<TG_Object*> converted = list;
    EXPECT_TRUE(std::equal(converted.cbegin(), converted.cend(), model.cbegin(), model.cend()));
    // After the list was appended to itself every item is there twice, 37 places apart, so the two
    // searches must give different results.
    for (qsizetype i = 0; i < model.size(); ++i) {
      EXPECT_EQ(list.indexOf(model[i]), model.indexOf(model[i]));
      EXPECT_EQ(list.lastIndexOf(model[i]), model.lastIndexOf(model[i]));
    }
    // Taking first or last needs at least one item, and the clear step leaves both lists empty.
    if (!model.isEmpty()) {
      EXPECT_EQ(list.first(), model.first());
      EXPECT_EQ(list.last(), model.last());
    }
    EXPECT_EQ(list.contains(pool[79]), model.contains(pool[79]));
  }
}

TEST(ItemList, NewObjectsReserveTheirDeclaredItemsOnly) {
  // Leaf: three rows; node: those three and two of its own. Nothing more is taken.
  TQuarloPtr<TG_Quarlo> leaf = TGClass_MemoryLeaf::StaticClass()->CreateRoot();
  TQuarloPtr<TG_Quarlo> node = TGClass_MemoryNode::StaticClass()->CreateRoot();
  EXPECT_EQ(leaf->Items().size(), 3);
  // Capacity equal to size shows that the list was reserved exactly and did not grow in steps
  // while the rows were added.
  EXPECT_EQ(leaf->Items().capacity(), 3);
  EXPECT_EQ(node->Items().size(), 5);
  EXPECT_EQ(node->Items().capacity(), 5);
  // The enumerator walks the same list.
  TG_QuarloEnumerator e = node->GetEnumerator();
  QList<TG_Object*> walked;
  while (e.MoveNext()) walked.append(e.Current());
  EXPECT_EQ(walked, QList<TG_Object*>(node->Items()));
}

// --- parts kept beside an item

TEST(ItemSideParts, ViewLinksBelongToTheirObjectOnly) {
  TQuarloPtr<TG_Quarlo> a = TGClass_MemoryLeaf::StaticClass()->CreateRoot();
  TQuarloPtr<TG_Quarlo> b = TGClass_MemoryLeaf::StaticClass()->CreateRoot();
  int handlerA = 0, nodeA = 0, itemB = 0;
  // Reading a link or the comparison record before one is set gives null; asking creates nothing,
  // as the next line shows for the record.
  EXPECT_EQ(a->TreeViewUI_Handler(), nullptr);
  EXPECT_EQ(a->Compare_CompareInfo(), nullptr);
  a->SetTreeViewUI_Handler(reinterpret_cast<TGE_CustomTreeViewHandler*>(&handlerA));
  a->SetTreeViewUI_TreeNode(&nodeA);
  b->SetListViewUI_ListItem(&itemB);
  // Tree links and list links are told apart: a has only the former, so its list view reports no
  // connection.
  EXPECT_TRUE(a->TreeViewUI_HasConnection());
  EXPECT_FALSE(a->ListViewUI_HasConnection());
  EXPECT_EQ(a->ListViewUI_ListItem(), nullptr);
  EXPECT_EQ(b->ListViewUI_ListItem(), &itemB);
  EXPECT_EQ(b->TreeViewUI_TreeNode(), nullptr);
  // Objects made after one with links was freed start without any.
  a.reset();
  // The pool hands out freed blocks again, so a new object can sit at the address a had. If a's
  // links outlived it, such an object would appear to own them.
  for (int i = 0; i < 20; ++i) {
    TQuarloPtr<TG_Quarlo> c = TGClass_MemoryLeaf::StaticClass()->CreateRoot();
    EXPECT_EQ(c->TreeViewUI_Handler(), nullptr);
    EXPECT_EQ(c->TreeViewUI_TreeNode(), nullptr);
  }
  b->SetListViewUI_ListItem(nullptr);
  EXPECT_EQ(b->ListViewUI_ListItem(), nullptr);
}

// Thousands of objects shown, cleared, shown again and freed in turn (as a refreshed query
// node does): each keeps exactly its own links, a cleared tree link leaves the list link and
// the comparison record alone, and a freed object's links reach no object made later.
TEST(ItemSideParts, ManyObjectsKeepTheirOwnLinksThroughShowingClearingAndFreeing) {
  constexpr int kObjects = 3000;
  std::vector<TQuarloPtr<TG_Quarlo>> objects;
  // Three ranges of unique addresses: tree nodes, list items, and the tree nodes of the second
  // showing. Object 5 uses marks 5, 3005 and 6005. The vector has its full size from the start, so
  // the addresses stay valid.
  std::vector<int> marks(3 * kObjects);
  auto handler = reinterpret_cast<TGE_CustomTreeViewHandler*>(&marks[0]);
  struct TExpected {
    void* Node = nullptr;
    void* ListItem = nullptr;
    bool Compared = false;
  };
  std::vector<TExpected> expected(kObjects);
  auto check = [&](const char* AStep) {
    SCOPED_TRACE(AStep);
    for (int i = 0; i < kObjects; ++i) {
      if (!objects[i]) continue;
      const TExpected& e = expected[i];
      ASSERT_EQ(objects[i]->TreeViewUI_TreeNode(), e.Node) << i;
      // Handler and node are expected to come and go together, since clearing the tree connection
      // drops both.
      ASSERT_EQ(objects[i]->TreeViewUI_Handler(), e.Node ? handler : nullptr) << i;
      ASSERT_EQ(objects[i]->ListViewUI_ListItem(), e.ListItem) << i;
      ASSERT_EQ(objects[i]->Compare_CompareInfo() != nullptr, e.Compared) << i;
    }
  };
  for (int i = 0; i < kObjects; ++i) {
    objects.push_back(TGClass_MemoryLeaf::StaticClass()->CreateRoot());
    objects[i]->SetTreeViewUI_Handler(handler);
    objects[i]->SetTreeViewUI_TreeNode(&marks[i]);
    expected[i].Node = &marks[i];
    // The steps of 5 and 7 mix the combinations: object 1 has a tree link only, object 5 a list
    // link too, object 35 all three parts.
    if (i % 5 == 0) {
      objects[i]->SetListViewUI_ListItem(&marks[kObjects + i]);
      expected[i].ListItem = &marks[kObjects + i];
    }
    if (i % 7 == 0) {
      objects[i]->Compare_QuarloCompareNeeded();
      expected[i].Compared = true;
    }
  }
  check("shown");
  // Object 10 loses its tree link here but must keep its list link, mark 3010.
  for (int i = 0; i < kObjects; i += 2) {
    objects[i]->TreeViewUI_ClearConnection();
    expected[i].Node = nullptr;
  }
  check("every other cleared");
  // Frees objects with a tree link, such as 3, and objects already cleared, such as 6.
  for (int i = 0; i < kObjects; i += 3) objects[i].reset();
  check("every third freed");
  for (int i = 0; i < kObjects; ++i) {
    if (objects[i]) continue;
    objects[i] = TGClass_MemoryLeaf::StaticClass()->CreateRoot();
    // Back to all empty: whatever the freed object had at this place must not show on the new one.
    expected[i] = TExpected();
  }
  check("made again");
  for (int i = 0; i < kObjects; i += 2) {
    objects[i]->SetTreeViewUI_Handler(handler);
    objects[i]->SetTreeViewUI_TreeNode(&marks[2 * kObjects + i]);
    expected[i].Node = &marks[2 * kObjects + i];
  }
  check("shown again");
  // Also runs on objects without a tree link, such as 3, which was made again and not shown since;
  // clearing must then do nothing.
  for (int i = 0; i < kObjects; ++i) {
    objects[i]->TreeViewUI_ClearConnection();
    expected[i].Node = nullptr;
  }
  check("all cleared");
}

TEST(ItemSideParts, ComparisonRecordIsMadeOnceAndClearedWithTheSubtree) {
  TQuarloPtr<TG_Quarlo> node = TGClass_MemoryNode::StaticClass()->CreateRoot();
  TG_Quarlo* child = node->GetChildObject(5);
  ASSERT_NE(child, nullptr);
  // The first call makes the record and later calls return the same one, so callers may ask
  // repeatedly; Compare_CompareInfo only reads it.
  TG_QuarloCompare* record = node->Compare_QuarloCompareNeeded();
  EXPECT_EQ(node->Compare_QuarloCompareNeeded(), record);
  EXPECT_EQ(node->Compare_CompareInfo(), record);
  // The child needs a record of its own, otherwise finding none after the clear would prove
  // nothing.
  child->Compare_QuarloCompareNeeded();
  int treeNode = 0;
  child->SetTreeViewUI_TreeNode(&treeNode);
  node->Compare_QuarloCompareClear();
  EXPECT_EQ(node->Compare_CompareInfo(), nullptr);
  EXPECT_EQ(child->Compare_CompareInfo(), nullptr);
  // The view link of the child stays when its record goes.
  EXPECT_EQ(child->TreeViewUI_TreeNode(), &treeNode);
}

TEST(ItemSideParts, AnsiValueFollowsItsTextItemOnly) {
  TQuarloPtr<TG_Property> a(TG_PropertyString::StaticClass()->Construct());
  TQuarloPtr<TG_Property> b(TG_PropertyString::StaticClass()->Construct());
  auto* sa = static_cast<TG_PropertyString*>(a.get());
  auto* sb = static_cast<TG_PropertyString*>(b.get());
  EXPECT_TRUE(sa->AnsiValue().isEmpty());
  // The length is given and the bytes are not ASCII, so the copy must come back byte for byte.
  sa->SetAnsiValue(QByteArray("\xe4\xf6", 2));
  EXPECT_EQ(sa->AnsiValue(), QByteArray("\xe4\xf6", 2));
  EXPECT_TRUE(sb->AnsiValue().isEmpty());
  // Copying a value takes the copy along, and an empty one clears it.
  sb->AssignValue(*sa);
  EXPECT_EQ(sb->AnsiValue(), QByteArray("\xe4\xf6", 2));
  TQuarloPtr<TG_Property> plain(TG_PropertyString::StaticClass()->Construct());
  // The source has no 8-bit copy, so the target's old one has to go; kept, it would belong to a
  // text that was replaced.
  sb->AssignValue(*plain);
  EXPECT_TRUE(sb->AnsiValue().isEmpty());
  EXPECT_EQ(sa->AnsiValue(), QByteArray("\xe4\xf6", 2));
  // A text item made after one with a copy was freed has none.
  a.reset();
  // As with the view links, a new item may get the freed block, and a copy left behind would turn
  // up on it.
  for (int i = 0; i < 20; ++i) {
    TQuarloPtr<TG_Property> c(TG_PropertyString::StaticClass()->Construct());
    EXPECT_TRUE(static_cast<TG_PropertyString*>(c.get())->AnsiValue().isEmpty());
  }
}

}  // namespace
