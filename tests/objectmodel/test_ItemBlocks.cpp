// Items of a stored record made in one block by the class stream load: which items share a
// block, that the block is sized from the record, and that items which leave their
// collection, move to another owner, are replaced or outlive their owner keep their memory
// until the last item of the block is freed (the sanitizer build poisons freed items).
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.ItemPool.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"

#if QUARLO_ITEM_POOL_BYPASS
#include <sanitizer/asan_interface.h>
#endif

namespace {

class TGClass_BlkLeaf : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BlkLeaf, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (Int32, 2, Number), (Real, 3, Factor))
};

class TGClass_BlkHolder : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BlkHolder, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Caption), (Items, TGClass_BlkLeaf))
};

class TGClass_BlkRoot : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BlkRoot, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, Version), (Items, TGClass_BlkHolder))
};

constexpr quint16 kLeafID = 61115;
constexpr quint16 kHolderID = 61116;
constexpr quint16 kRootID = 61117;

void RegisterClasses() {
  RegisterQuarloClass(TGClass_BlkLeaf::StaticClass(), kLeafID);
  RegisterQuarloClass(TGClass_BlkHolder::StaticClass(), kHolderID);
  RegisterQuarloClass(TGClass_BlkRoot::StaticClass(), kRootID);
}

QString LeafName(int h, int l) { return QStringLiteral("leaf %1.%2").arg(h).arg(l); }

// The stored bytes of a root with holders of leaves.
QByteArray RootBytes(int holders, int leaves) {
  TQuarloPtr<TGClass_BlkRoot> root = TGClass_BlkRoot::CreateRoot();
  root->SetVersion(3);
  for (int h = 0; h < holders; ++h) {
    auto* holder = static_cast<TGClass_BlkHolder*>(root->AddClassToCollection(TGClass_BlkHolder::StaticClass()));
    holder->SetCaption(QStringLiteral("holder %1").arg(h));
    for (int l = 0; l < leaves; ++l) {
      auto* leaf = static_cast<TGClass_BlkLeaf*>(holder->AddClassToCollection(TGClass_BlkLeaf::StaticClass()));
      leaf->SetName(LeafName(h, l));
      leaf->SetNumber(h * 100 + l);
      leaf->SetFactor(0.5 * l);
    }
  }
  return root->SaveQuarloClassToBytes();
}

TQuarloPtr<TGClass_BlkRoot> Load(const QByteArray& bytes) {
  TQuarloPtr<TGClass_BlkRoot> root = TGClass_BlkRoot::CreateRoot();
  EXPECT_TRUE(root->LoadQuarloClassFromBytes(bytes));
  return root;
}

TGClass_BlkHolder* HolderAt(TG_Quarlo* root, int i) {
  int n = 0;
  for (TG_Object* item : root->Items())
    if (auto* h = dynamic_cast<TGClass_BlkHolder*>(item))
      if (n++ == i) return h;
  return nullptr;
}

std::vector<TGClass_BlkLeaf*> LeavesOf(TG_Quarlo* holder) {
  std::vector<TGClass_BlkLeaf*> out;
  for (TG_Object* item : holder->Items())
    if (auto* l = dynamic_cast<TGClass_BlkLeaf*>(item)) out.push_back(l);
  return out;
}

// Every item of the subtree, the object itself included.
void CollectItems(TG_Object* item, std::vector<TG_Object*>& out) {
  out.push_back(item);
  if (TG_Quarlo* q = item->AsQuarlo())
    for (TG_Object* child : q->Items()) CollectItems(child, out);
}

// The property item with that number.
TG_Object* PropertyItem(TG_Quarlo* q, int ident) {
  for (TG_Object* item : q->Items())
    if (item->AsProperty() && item->Ident() == ident) return item;
  return nullptr;
}

void ExpectLeaf(TGClass_BlkLeaf* leaf, int h, int l) {
  EXPECT_EQ(leaf->Name(), LeafName(h, l));
  EXPECT_EQ(leaf->Number(), h * 100 + l);
  EXPECT_EQ(leaf->Factor(), 0.5 * l);
}

class ItemBlocks : public ::testing::Test {
 protected:
  void SetUp() override { RegisterClasses(); }
};

TEST_F(ItemBlocks, RecordThatFitsIsOneBlockSizedFromItsItems) {
  const QByteArray bytes = RootBytes(3, 4);
  const std::int64_t before = TQuarloItemBlock::LiveBlocks();
  TQuarloPtr<TGClass_BlkRoot> root = Load(bytes);
  EXPECT_EQ(TQuarloItemBlock::LiveBlocks() - before, 1);
  // Every item below the root stands in that block; the root (made before the load) does not.
  EXPECT_EQ(root->ItemBlock(), nullptr);
  TQuarloItemBlock* block = root->At(0)->ItemBlock();
  ASSERT_NE(block, nullptr);
  std::vector<TG_Object*> items;
  for (TG_Object* item : root->Items()) CollectItems(item, items);
  // The item lists of the root and of every object below it stand there too.
  std::size_t lists = root->Items().ArrayInBlock() ? 1 : 0;
  for (TG_Object* item : items) {
    EXPECT_EQ(item->ItemBlock(), block);
    if (TG_Quarlo* q = item->AsQuarlo()) {
      EXPECT_TRUE(q->Items().ArrayInBlock());
      lists += q->Items().ArrayInBlock() ? 1 : 0;
    }
  }
  EXPECT_TRUE(root->Items().ArrayInBlock());
  // Sized from the record: every byte is used, and each item and list holds it once.
  EXPECT_EQ(block->Used(), block->Room());
  EXPECT_EQ(block->Holds(), items.size() + lists);
  // The stored bytes are those read.
  EXPECT_EQ(root->SaveQuarloClassToBytes(), bytes);
  root.reset();
  EXPECT_EQ(TQuarloItemBlock::LiveBlocks(), before);
}

TEST_F(ItemBlocks, LargerRecordLeavesABlockToEachCollectionItem) {
  // 200 holders of 8 leaves are beyond one block; each holder's record fits.
  const QByteArray bytes = RootBytes(200, 8);
  const std::int64_t before = TQuarloItemBlock::LiveBlocks();
  TQuarloPtr<TGClass_BlkRoot> root = Load(bytes);
  EXPECT_EQ(TQuarloItemBlock::LiveBlocks() - before, 200);
  EXPECT_EQ(root->At(0)->ItemBlock(), nullptr);  // the root's own property
  TQuarloItemBlock* previous = nullptr;
  for (int h = 0; h < 200; ++h) {
    TGClass_BlkHolder* holder = HolderAt(root.get(), h);
    ASSERT_NE(holder, nullptr);
    TQuarloItemBlock* block = holder->ItemBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block, previous);
    previous = block;
    std::vector<TG_Object*> items;
    CollectItems(holder, items);
    for (TG_Object* item : items) EXPECT_EQ(item->ItemBlock(), block);
    EXPECT_EQ(block->Used(), block->Room());
  }
  EXPECT_EQ(root->SaveQuarloClassToBytes(), bytes);
  root.reset();
  EXPECT_EQ(TQuarloItemBlock::LiveBlocks(), before);
}

// What happens to the items of a loaded tree after the load, and what each case expects to
// read at the end; the sanitizer build reports any use of memory given back too early.
struct TBlockCase {
  const char* Name;
  int Holders;
  std::function<void(TQuarloPtr<TGClass_BlkRoot>& root, const QByteArray& bytes)> Run;
};

std::vector<TBlockCase> BlockCases() {
  return {
      {"remove a leaf and free it, read its neighbours", 3,
       [](TQuarloPtr<TGClass_BlkRoot>& root, const QByteArray&) {
         TGClass_BlkHolder* holder = HolderAt(root.get(), 1);
         TG_Object* first = LeavesOf(holder).front();
         holder->FreeI(first);
         const std::vector<TGClass_BlkLeaf*> rest = LeavesOf(holder);
         ASSERT_EQ(rest.size(), 3u);
         for (int l = 0; l < 3; ++l) ExpectLeaf(rest[size_t(l)], 1, l + 1);
       }},
      {"take a leaf out, free the owner first, then read and free the leaf", 3,
       [](TQuarloPtr<TGClass_BlkRoot>& root, const QByteArray&) {
         TGClass_BlkHolder* holder = HolderAt(root.get(), 2);
         TGClass_BlkLeaf* leaf = LeavesOf(holder)[2];
         TQuarloPtr<TG_Object> kept(holder->Delete(leaf));
         root.reset();
         ExpectLeaf(leaf, 2, 2);
         ASSERT_NE(leaf->ItemBlock(), nullptr);
         // The leaf, its item list and its three properties hold the block now.
         EXPECT_EQ(leaf->ItemBlock()->Holds(), 5u);
       }},
      {"move leaves between collections, free the loaded tree, then each new owner", 3,
       [](TQuarloPtr<TGClass_BlkRoot>& root, const QByteArray&) {
         TQuarloPtr<TGClass_BlkHolder> a = TGClass_BlkHolder::CreateRoot();
         TQuarloPtr<TGClass_BlkHolder> b = TGClass_BlkHolder::CreateRoot();
         TGClass_BlkHolder* from = HolderAt(root.get(), 0);
         const std::vector<TGClass_BlkLeaf*> leaves = LeavesOf(from);
         a->Insert(from->Delete(leaves[0]));
         b->Insert(from->Delete(leaves[3]));
         b->Insert(HolderAt(root.get(), 1)->Delete(LeavesOf(HolderAt(root.get(), 1))[1]));
         root.reset();
         a->SetCaption(QStringLiteral("a"));
         ExpectLeaf(LeavesOf(a.get())[0], 0, 0);
         a.reset();
         const std::vector<TGClass_BlkLeaf*> inB = LeavesOf(b.get());
         ASSERT_EQ(inB.size(), 2u);
         ExpectLeaf(inB[0], 0, 3);
         ExpectLeaf(inB[1], 1, 1);
         // A copy written from the moved items reads back alike.
         TQuarloPtr<TGClass_BlkHolder> copy = TGClass_BlkHolder::CreateRoot();
         ASSERT_TRUE(copy->LoadQuarloClassFromBytes(b->SaveQuarloClassToBytes()));
         b.reset();
         ExpectLeaf(LeavesOf(copy.get())[1], 1, 1);
       }},
      {"insert new leaves into a loaded collection", 2,
       [](TQuarloPtr<TGClass_BlkRoot>& root, const QByteArray&) {
         TGClass_BlkHolder* holder = HolderAt(root.get(), 0);
         // Position 2: after the caption and the first leaf.
         auto* added = static_cast<TGClass_BlkLeaf*>(holder->InsertClassToCollection(2, TGClass_BlkLeaf::StaticClass()));
         added->SetName(QStringLiteral("new"));
         EXPECT_EQ(added->ItemBlock(), nullptr);
         // The holder's list grew out of its block into an array of its own.
         EXPECT_FALSE(holder->Items().ArrayInBlock());
         const std::vector<TGClass_BlkLeaf*> leaves = LeavesOf(holder);
         ASSERT_EQ(leaves.size(), 5u);
         EXPECT_EQ(leaves[1]->Name(), QStringLiteral("new"));
         ExpectLeaf(leaves[0], 0, 0);
         ExpectLeaf(leaves[2], 0, 1);
         TQuarloPtr<TGClass_BlkRoot> again = TGClass_BlkRoot::CreateRoot();
         ASSERT_TRUE(again->LoadQuarloClassFromBytes(root->SaveQuarloClassToBytes()));
         EXPECT_EQ(LeavesOf(HolderAt(again.get(), 0))[1]->Name(), QStringLiteral("new"));
       }},
      {"replace a loaded property with one of its own", 2,
       [](TQuarloPtr<TGClass_BlkRoot>& root, const QByteArray& bytes) {
         TGClass_BlkLeaf* leaf = LeavesOf(HolderAt(root.get(), 1))[0];
         const int i = leaf->IndexOf(PropertyItem(leaf, 1));
         ASSERT_GE(i, 0);
         TQuarloPtr<TG_Object> old(leaf->AtDelete(i));
         ASSERT_NE(old->ItemBlock(), nullptr);
         TQuarloPtr<TG_Property> copy = TG_Property::CreateFrom(*old->AsProperty());
         old.reset();
         leaf->AtInsert(i, copy.release());
         ExpectLeaf(leaf, 1, 0);
         EXPECT_EQ(root->SaveQuarloClassToBytes(), bytes);
       }},
      {"reload the same target, then free the items kept from the first load", 3,
       [](TQuarloPtr<TGClass_BlkRoot>& root, const QByteArray& bytes) {
         TGClass_BlkHolder* holder = HolderAt(root.get(), 1);
         TQuarloPtr<TG_Object> kept(holder->Delete(LeavesOf(holder)[1]));
         ASSERT_TRUE(root->LoadQuarloClassFromBytes(bytes));
         EXPECT_EQ(root->SaveQuarloClassToBytes(), bytes);
         ExpectLeaf(static_cast<TGClass_BlkLeaf*>(kept.get()), 1, 1);
         ExpectLeaf(LeavesOf(HolderAt(root.get(), 1))[1], 1, 1);
       }},
      {"a holder taken out and freed on another thread", 200,
       [](TQuarloPtr<TGClass_BlkRoot>& root, const QByteArray&) {
         TGClass_BlkHolder* holder = HolderAt(root.get(), 7);
         TQuarloPtr<TG_Object> kept(root->Delete(holder));
         TGClass_BlkLeaf* leaf = LeavesOf(holder)[3];
         TQuarloPtr<TG_Object> alone(holder->Delete(leaf));
         root.reset();
         std::thread([&] { kept.reset(); }).join();
         ExpectLeaf(leaf, 7, 3);
       }},
  };
}

TEST_F(ItemBlocks, ItemsLeavingTheirCollectionKeepTheirMemory) {
  for (const TBlockCase& c : BlockCases()) {
    SCOPED_TRACE(c.Name);
    const QByteArray bytes = RootBytes(c.Holders, 4);
    const std::int64_t before = TQuarloItemBlock::LiveBlocks();
    TQuarloPtr<TGClass_BlkRoot> root = Load(bytes);
    ASSERT_NE(HolderAt(root.get(), 0)->ItemBlock(), nullptr);
    c.Run(root, bytes);
    root.reset();
    // Every block is given back once its last item is freed.
    EXPECT_EQ(TQuarloItemBlock::LiveBlocks(), before);
  }
}

TEST_F(ItemBlocks, BlocksOfAThreadThatEndedAreFreedElsewhereAndUsedAgain) {
  const QByteArray bytes = RootBytes(200, 4);
  const std::int64_t live = TQuarloItemBlock::LiveBlocks();
  const std::int64_t poolBytes = QuarloItemPoolBytesInUse();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Loaded on a thread that ends, freed here; then loaded here from the blocks given back.
    TQuarloPtr<TGClass_BlkRoot> root;
    std::thread([&] { root = Load(bytes); }).join();
    EXPECT_EQ(TQuarloItemBlock::LiveBlocks() - live, 200);
    ExpectLeaf(LeavesOf(HolderAt(root.get(), 5))[2], 5, 2);
    root.reset();
    root = Load(bytes);
    EXPECT_EQ(root->SaveQuarloClassToBytes(), bytes);
    root.reset();
    EXPECT_EQ(TQuarloItemBlock::LiveBlocks(), live);
    EXPECT_EQ(QuarloItemPoolBytesInUse(), poolBytes);
  }
}

// The holds of the items placed while the maker fills a block are counted on its thread and
// added when it lets go; items freed before that give their hold back all the same, and the
// block is freed exactly when its last holder goes, whichever that is.
TEST_F(ItemBlocks, HoldsCountedWhileFillingAreAddedWhenTheMakerLetsGo) {
  constexpr int kItems = 3;
  for (int early = 0; early <= kItems; ++early) {
    SCOPED_TRACE(early);
    const std::int64_t live = TQuarloItemBlock::LiveBlocks();
    TQuarloItemBlock* block = TQuarloItemBlock::Make(kItems * 16);
    std::vector<void*> items;
    for (int i = 0; i < kItems; ++i) {
      items.push_back(block->Carve(16));
      ASSERT_NE(items.back(), nullptr);
      block->Hold();
    }
    EXPECT_EQ(block->Holds(), std::uint32_t(kItems + 1));
    // Items freed while the block is still being filled (a load that replaces or drops one).
    for (int i = 0; i < early; ++i) block->ReleaseItem(items[size_t(i)], 16);
    EXPECT_EQ(block->Holds(), std::uint32_t(kItems + 1 - early));
    EXPECT_EQ(TQuarloItemBlock::LiveBlocks() - live, 1);
    block->LetGo();
    if (early == kItems) {
      EXPECT_EQ(TQuarloItemBlock::LiveBlocks(), live);  // nothing held it any more
      continue;
    }
    EXPECT_EQ(block->Holds(), std::uint32_t(kItems - early));
    EXPECT_EQ(TQuarloItemBlock::LiveBlocks() - live, 1);
    // The rest are freed on another thread, the last of them frees the block.
    std::thread([&] {
      for (int i = early; i < kItems; ++i) block->ReleaseItem(items[size_t(i)], 16);
    }).join();
    EXPECT_EQ(TQuarloItemBlock::LiveBlocks(), live);
  }
}

TEST_F(ItemBlocks, ItemFreedInsideALiveBlockIsPoisoned) {
#if QUARLO_ITEM_POOL_BYPASS
  TQuarloPtr<TGClass_BlkRoot> root = Load(RootBytes(2, 4));
  TGClass_BlkHolder* holder = HolderAt(root.get(), 0);
  TGClass_BlkLeaf* leaf = LeavesOf(holder)[1];
  TG_Object* name = PropertyItem(leaf, 1);
  ASSERT_NE(leaf->ItemBlock(), nullptr);
  EXPECT_FALSE(__asan_address_is_poisoned(leaf));
  holder->FreeI(leaf);
  // The block lives on (the other leaves), the freed leaf and its text do not.
  EXPECT_TRUE(__asan_address_is_poisoned(leaf));
  EXPECT_TRUE(__asan_address_is_poisoned(name));
  EXPECT_FALSE(__asan_address_is_poisoned(LeavesOf(holder)[0]));
#else
  GTEST_SKIP() << "the sanitizer build checks the poisoning";
#endif
}

}  // namespace
