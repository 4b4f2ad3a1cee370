// The item pool: per-thread free lists in size classes of 8 bytes, chunks kept for the
// process, a depot for the lists of threads that ended.
#include "objectmodel/Quarlo.ItemPool.h"
#include "objectmodel/Quarlo.ItemRelease.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

constexpr std::size_t kGrain = 8;
constexpr std::size_t kClasses = kQuarloItemPoolLimit / kGrain;
constexpr std::size_t kChunkBytes = std::size_t(64) * 1024;

struct TFreeBlock {
  TFreeBlock* Next;
};

struct TFreeList {
  TFreeBlock* Head = nullptr;
  std::size_t Count = 0;
};

// What a thread keeps. Zero-initialised and trivially destructible, so reaching it costs
// no guard; the hand-over at thread end is done by TThreadExit below.
struct TThreadCache {
  TFreeBlock* Heads[kClasses] = {};
  char* Bump = nullptr;
  char* BumpEnd = nullptr;
  // Written by the owning thread only; read by BytesInUse on any thread.
  std::atomic<std::int64_t> Bytes{0};
  TThreadCache* NextCache = nullptr;  // in the depot's list of live caches
  bool Registered = false;
  bool Ended = false;
};

// The process-wide part. Never destroyed: items freed during the process's own shutdown
// still find it.
struct TDepot {
  std::mutex Lock;
  TFreeList Lists[kClasses];
  // How many blocks wait per class, read without the lock to skip empty classes.
  std::atomic<std::size_t> Waiting[kClasses] = {};
  TThreadCache* LiveCaches = nullptr;
  std::int64_t EndedBytes = 0;  // the byte counts of threads that ended
};

TDepot& Depot() {
  static TDepot* depot = new TDepot();
  return *depot;
}

thread_local TThreadCache tCache;

std::atomic<std::size_t> gChunkBytes{0};

void AddBytes(TThreadCache& cache, std::int64_t n) {
  // Only this thread writes its count: a plain load and store is enough.
  cache.Bytes.store(cache.Bytes.load(std::memory_order_relaxed) + n, std::memory_order_relaxed);
}

// Hands the thread's free lists and byte count to the depot when the thread ends.
struct TThreadExit {
  ~TThreadExit() {
    TThreadCache& cache = tCache;
    TDepot& depot = Depot();
    std::lock_guard<std::mutex> lock(depot.Lock);
    for (std::size_t c = 0; c < kClasses; ++c) {
      if (!cache.Heads[c]) continue;
      TFreeBlock* tail = cache.Heads[c];
      std::size_t n = 1;
      for (; tail->Next; tail = tail->Next) ++n;
      tail->Next = depot.Lists[c].Head;
      depot.Lists[c].Head = cache.Heads[c];
      depot.Lists[c].Count += n;
      depot.Waiting[c].store(depot.Lists[c].Count, std::memory_order_relaxed);
      cache.Heads[c] = nullptr;
    }
    // The rest of the current chunk stays unused (chunks are kept for the process).
    cache.Bump = cache.BumpEnd = nullptr;
    depot.EndedBytes += cache.Bytes.load(std::memory_order_relaxed);
    cache.Bytes.store(0, std::memory_order_relaxed);
    for (TThreadCache** p = &depot.LiveCaches; *p; p = &(*p)->NextCache)
      if (*p == &cache) {
        *p = cache.NextCache;
        break;
      }
    cache.Ended = true;
  }
};

thread_local TThreadExit tExit;

void Register(TThreadCache& cache) {
  cache.Registered = true;
  // Touching the exit object makes the thread run its destructor when it ends.
  static_cast<void>(&tExit);
  TDepot& depot = Depot();
  std::lock_guard<std::mutex> lock(depot.Lock);
  cache.NextCache = depot.LiveCaches;
  depot.LiveCaches = &cache;
}

// Takes the depot's whole list of the class; false when it has none.
bool RefillFromDepot(TThreadCache& cache, std::size_t c) {
  TDepot& depot = Depot();
  if (depot.Waiting[c].load(std::memory_order_relaxed) == 0) return false;
  std::lock_guard<std::mutex> lock(depot.Lock);
  if (!depot.Lists[c].Head) return false;
  cache.Heads[c] = depot.Lists[c].Head;
  depot.Lists[c] = TFreeList{};
  depot.Waiting[c].store(0, std::memory_order_relaxed);
  return true;
}

void* Carve(TThreadCache& cache, std::size_t bytes) {
  if (std::size_t(cache.BumpEnd - cache.Bump) < bytes) {
    // A new chunk; what is left of the old one is cut into blocks of its size class.
    // (Item blocks are carved here too, so what is left may exceed the largest class.)
    std::size_t left = std::size_t(cache.BumpEnd - cache.Bump);
    while (left >= kGrain) {
      const std::size_t piece = left < kQuarloItemPoolLimit ? left / kGrain * kGrain : kQuarloItemPoolLimit;
      TFreeBlock* b = reinterpret_cast<TFreeBlock*>(cache.Bump);
      const std::size_t c = piece / kGrain - 1;
      b->Next = cache.Heads[c];
      cache.Heads[c] = b;
      cache.Bump += piece;
      left -= piece;
    }
    char* chunk = static_cast<char*>(std::malloc(kChunkBytes));
    if (!chunk) throw std::bad_alloc();
    gChunkBytes.fetch_add(kChunkBytes, std::memory_order_relaxed);
    cache.Bump = chunk;
    cache.BumpEnd = chunk + kChunkBytes;
  }
  void* block = cache.Bump;
  cache.Bump += bytes;
  return block;
}

// After the thread's own hand-over (objects freed by later thread-end destructors, or made
// during them): straight through the depot, under its lock.
void* AllocateEnded(std::size_t c) {
  TDepot& depot = Depot();
  {
    std::lock_guard<std::mutex> lock(depot.Lock);
    if (TFreeBlock* b = depot.Lists[c].Head) {
      depot.Lists[c].Head = b->Next;
      --depot.Lists[c].Count;
      depot.Waiting[c].store(depot.Lists[c].Count, std::memory_order_relaxed);
      depot.EndedBytes += std::int64_t((c + 1) * kGrain);
      return b;
    }
  }
  void* block = std::malloc((c + 1) * kGrain);
  if (!block) throw std::bad_alloc();
  gChunkBytes.fetch_add((c + 1) * kGrain, std::memory_order_relaxed);
  std::lock_guard<std::mutex> lock(depot.Lock);
  depot.EndedBytes += std::int64_t((c + 1) * kGrain);
  return block;
}

void DeallocateEnded(void* block, std::size_t c) noexcept {
  TDepot& depot = Depot();
  std::lock_guard<std::mutex> lock(depot.Lock);
  auto* b = static_cast<TFreeBlock*>(block);
  b->Next = depot.Lists[c].Head;
  depot.Lists[c].Head = b;
  ++depot.Lists[c].Count;
  depot.Waiting[c].store(depot.Lists[c].Count, std::memory_order_relaxed);
  depot.EndedBytes -= std::int64_t((c + 1) * kGrain);
}


// Everything but a hit on the thread's own free list.
[[gnu::noinline]] void* AllocateSlow(std::size_t c) {
  TThreadCache& cache = tCache;
  if (cache.Ended) return AllocateEnded(c);
  if (!cache.Registered) Register(cache);
  const std::size_t bytes = (c + 1) * kGrain;
  void* block;
  if (cache.Heads[c] || RefillFromDepot(cache, c)) {
    TFreeBlock* b = cache.Heads[c];
    cache.Heads[c] = b->Next;
    block = b;
  } else {
    block = Carve(cache, bytes);
  }
  AddBytes(cache, std::int64_t(bytes));
  return block;
}

[[gnu::noinline]] void DeallocateSlow(void* block, std::size_t c) noexcept {
  TThreadCache& cache = tCache;
  if (cache.Ended) {
    DeallocateEnded(block, c);
    return;
  }
  Register(cache);
  auto* b = static_cast<TFreeBlock*>(block);
  b->Next = cache.Heads[c];
  cache.Heads[c] = b;
  AddBytes(cache, -std::int64_t((c + 1) * kGrain));
}

}  // namespace

void* TQuarloItemPool::Allocate(std::size_t size) {
  if (size > kQuarloItemPoolLimit) return ::operator new(size);
  const std::size_t c = size == 0 ? 0 : (size - 1) / kGrain;
  // A thread that has not started or has already handed its lists over has none here.
  TThreadCache& cache = tCache;
  if (TFreeBlock* b = cache.Heads[c]) [[likely]] {
    TFreeBlock* next = b->Next;
    cache.Heads[c] = next;
    // The next block of the class is mostly asked for soon (a load makes many items of a
    // kind), and a list given back by an earlier release is cold: its link is fetched now
    // instead of when it is needed.
    __builtin_prefetch(next, 1);
    AddBytes(cache, std::int64_t((c + 1) * kGrain));
    return b;
  }
  return AllocateSlow(c);
}

void TQuarloItemPool::Deallocate(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kQuarloItemPoolLimit) {
    ::operator delete(block);  // the unsized form: every compiler declares it
    return;
  }
  const std::size_t c = size == 0 ? 0 : (size - 1) / kGrain;
  TThreadCache& cache = tCache;
  if (!cache.Registered || cache.Ended) [[unlikely]] {
    DeallocateSlow(block, c);
    return;
  }
  auto* b = static_cast<TFreeBlock*>(block);
  b->Next = cache.Heads[c];
  cache.Heads[c] = b;
  AddBytes(cache, -std::int64_t((c + 1) * kGrain));
}

std::int64_t TQuarloItemPool::BytesInUse() noexcept {
  TDepot& depot = Depot();
  std::lock_guard<std::mutex> lock(depot.Lock);
  std::int64_t sum = depot.EndedBytes;
  for (const TThreadCache* c = depot.LiveCaches; c; c = c->NextCache)
    sum += c->Bytes.load(std::memory_order_relaxed);
  return sum;
}

std::size_t TQuarloItemPool::ChunkBytes() noexcept {
  return gChunkBytes.load(std::memory_order_relaxed);
}

std::size_t TQuarloItemPool::DepotBlocks(std::size_t size) noexcept {
  if (size == 0 || size > kQuarloItemPoolLimit) return 0;
  TDepot& depot = Depot();
  std::lock_guard<std::mutex> lock(depot.Lock);
  return depot.Lists[(size - 1) / kGrain].Count;
}

// ---------------------------------------------------------------------------------------
// Item blocks

#if QUARLO_ITEM_POOL_BYPASS
#include <sanitizer/asan_interface.h>
#define QUARLO_POISON(at, n) ASAN_POISON_MEMORY_REGION(at, n)
#define QUARLO_UNPOISON(at, n) ASAN_UNPOISON_MEMORY_REGION(at, n)
#else
#define QUARLO_POISON(at, n) ((void)(at), (void)(n))
#define QUARLO_UNPOISON(at, n) ((void)(at), (void)(n))
#endif

namespace {

std::atomic<std::int64_t> gLiveBlocks{0};

// Item blocks up to kBlockPoolLimit bytes are pool memory too: size classes of 64 bytes, one
// free list per class and thread, carved from the thread's chunks; a block freed on another
// thread joins that thread's list, and a thread that ends hands its lists to the depot below.
// (Blocks of one kind of record have one size, so a series of loads reuses them in turn.)
constexpr std::size_t kBlockGrain = 64;
constexpr std::size_t kBlockPoolLimit = std::size_t(32) * 1024 + kBlockGrain;
constexpr std::size_t kBlockClasses = kBlockPoolLimit / kBlockGrain;

struct TBlockLists {
  TFreeBlock* Heads[kBlockClasses] = {};
};

struct TBlockDepot {
  std::mutex Lock;
  TFreeBlock* Heads[kBlockClasses] = {};
  std::atomic<std::size_t> Waiting{0};
};

TBlockDepot& BlockDepot() {
  static TBlockDepot* depot = new TBlockDepot();
  return *depot;
}

thread_local TBlockLists tBlocks;

// Set once the thread has handed its block lists over (trivially destructible, so it can be
// read during the rest of the thread's shutdown).
constinit thread_local bool tBlocksEnded = false;

// Adds to the byte count of the ended threads (blocks made or freed during a thread's end).
void AddEndedBytes(std::int64_t n) {
  TDepot& depot = Depot();
  std::lock_guard<std::mutex> lock(depot.Lock);
  depot.EndedBytes += n;
}

// Hands the thread's block lists to the depot when the thread ends.
struct TBlockThreadExit {
  ~TBlockThreadExit() {
    TBlockDepot& depot = BlockDepot();
    std::lock_guard<std::mutex> lock(depot.Lock);
    for (std::size_t c = 0; c < kBlockClasses; ++c) {
      while (TFreeBlock* b = tBlocks.Heads[c]) {
        tBlocks.Heads[c] = b->Next;
        b->Next = depot.Heads[c];
        depot.Heads[c] = b;
        depot.Waiting.fetch_add(1, std::memory_order_relaxed);
      }
    }
    tBlocksEnded = true;
  }
};

thread_local TBlockThreadExit tBlockExit;

std::size_t BlockClassOf(std::size_t bytes) { return (bytes - 1) / kBlockGrain; }

// Under the sanitizer the blocks come from the pool as well (so its block lists are tested in
// every build): a block in a free list is poisoned but for its link, and unpoisoned when it
// is handed out again.
void* FromList(TFreeBlock* b, std::size_t classBytes) {
  QUARLO_UNPOISON(b, classBytes);
  return b;
}

void ToList(TFreeBlock* b, std::size_t classBytes) {
  QUARLO_POISON(reinterpret_cast<char*>(b) + sizeof(TFreeBlock), classBytes - sizeof(TFreeBlock));
  (void)b;
  (void)classBytes;
}

void* AllocateBlockMemory(std::size_t bytes) {
  if (bytes > kBlockPoolLimit) return ::operator new(bytes);
  const std::size_t c = BlockClassOf(bytes);
  const std::size_t classBytes = (c + 1) * kBlockGrain;
  if (tBlocksEnded || tCache.Ended) {
    // During the thread's own shutdown: from the depot, else from the heap for the process.
    AddEndedBytes(std::int64_t(classBytes));
    TBlockDepot& depot = BlockDepot();
    {
      std::lock_guard<std::mutex> lock(depot.Lock);
      if (TFreeBlock* b = depot.Heads[c]) {
        depot.Heads[c] = b->Next;
        depot.Waiting.fetch_sub(1, std::memory_order_relaxed);
        return FromList(b, classBytes);
      }
    }
    void* memory = std::malloc(classBytes);
    if (!memory) throw std::bad_alloc();
    gChunkBytes.fetch_add(classBytes, std::memory_order_relaxed);
    return memory;
  }
  TThreadCache& cache = tCache;
  if (!cache.Registered) Register(cache);
  AddBytes(cache, std::int64_t(classBytes));
  if (TFreeBlock* b = tBlocks.Heads[c]) {
    tBlocks.Heads[c] = b->Next;
    return FromList(b, classBytes);
  }
  TBlockDepot& depot = BlockDepot();
  if (depot.Waiting.load(std::memory_order_relaxed) > 0) {
    std::lock_guard<std::mutex> lock(depot.Lock);
    if (TFreeBlock* b = depot.Heads[c]) {
      depot.Heads[c] = b->Next;
      depot.Waiting.fetch_sub(1, std::memory_order_relaxed);
      return FromList(b, classBytes);
    }
  }
  return Carve(cache, classBytes);
}

void DeallocateBlockMemory(void* memory, std::size_t bytes) noexcept {
  if (bytes > kBlockPoolLimit) {
    ::operator delete(memory);
    return;
  }
  const std::size_t c = BlockClassOf(bytes);
  auto* b = static_cast<TFreeBlock*>(memory);
  ToList(b, (c + 1) * kBlockGrain);
  if (tBlocksEnded || tCache.Ended) {
    AddEndedBytes(-std::int64_t((c + 1) * kBlockGrain));
    TBlockDepot& depot = BlockDepot();
    std::lock_guard<std::mutex> lock(depot.Lock);
    b->Next = depot.Heads[c];
    depot.Heads[c] = b;
    depot.Waiting.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  TThreadCache& cache = tCache;
  if (!cache.Registered) Register(cache);
  AddBytes(cache, -std::int64_t((c + 1) * kBlockGrain));
  static_cast<void>(&tBlockExit);  // the hand-over runs when the thread ends
  b->Next = tBlocks.Heads[c];
  tBlocks.Heads[c] = b;
}

}  // namespace

TQuarloItemBlock* TQuarloItemBlock::Make(std::size_t room) {
  room = (room + 7) / 8 * 8;
  if (room > kMostRoom) room = kMostRoom;
  void* memory = AllocateBlockMemory(kHeaderBytes + room);
  auto* block = new (memory) TQuarloItemBlock(std::uint32_t(room));
  QUARLO_POISON(reinterpret_cast<char*>(block) + kHeaderBytes, room);
  gLiveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* TQuarloItemBlock::Carve(std::size_t size) noexcept {
  size = (size + 7) / 8 * 8;
  if (size > std::size_t(FRoom - FUsed)) return nullptr;
  char* at = reinterpret_cast<char*>(this) + kHeaderBytes + FUsed;
  FUsed += std::uint32_t(size);
  QUARLO_UNPOISON(at, size);
  return at;
}

std::uint32_t TQuarloItemBlock::Holds() const noexcept {
  const std::uint32_t refs = FRefs.load(std::memory_order_relaxed);
  // While the maker fills the block: its one hold, the items' counted holds, less the
  // releases that came before it let go (unsigned arithmetic wraps as it must).
  if (refs > kMakerHold / 2) return refs - kMakerHold + 1 + FPendingHolds;
  return refs;
}

void TQuarloItemBlock::LetGo() noexcept {
  const std::uint32_t pending = FPendingHolds;
  FPendingHolds = 0;
  // One atomic step: the items' holds in, the maker's out. What is left is the number of
  // items still holding the block (those freed while it was filled have given theirs).
  const std::uint32_t change = pending - kMakerHold;
  if (FRefs.fetch_add(change, std::memory_order_acq_rel) + change != 0) return;
  FreeBlock();
}

void TQuarloItemBlock::Release() noexcept {
  if (FRefs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  FreeBlock();
}

void TQuarloItemBlock::FreeBlock() noexcept {
  const std::size_t bytes = kHeaderBytes + FRoom;
  QUARLO_UNPOISON(reinterpret_cast<char*>(this) + kHeaderBytes, FRoom);
  gLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
  this->~TQuarloItemBlock();
  DeallocateBlockMemory(this, bytes);
}

// The releases of one block deferred on this thread (Quarlo.ItemRelease.h).
constinit thread_local TQuarloDeferredReleases tQuarloDeferredReleases;

namespace {
// Handed to ReleaseItem of the deferred block to give its deferred releases back.
constinit thread_local char tFlushMark = 0;

void FlushDeferredReleases() noexcept {
  if (!tQuarloDeferredReleases.Block) return;
  TQuarloItemBlock* block = tQuarloDeferredReleases.Block;
  tQuarloDeferredReleases.Block = nullptr;
  block->ReleaseItem(&tFlushMark, 0);
}
}  // namespace

void QuarloFlushItemReleases() noexcept { FlushDeferredReleases(); }

void TQuarloItemBlock::ReleaseItem(void* item, std::size_t size) noexcept {
  if (item == &tFlushMark) {
    // The deferred releases: all but the last together (they never reach zero, the last
    // is still a hold), then the last as any release.
    const std::uint32_t n = tQuarloDeferredReleases.Count;
    tQuarloDeferredReleases.Count = 0;
    if (n > 1) FRefs.fetch_sub(n - 1, std::memory_order_acq_rel);
    if (n > 0) Release();
    return;
  }
  QUARLO_POISON(item, (size + 7) / 8 * 8);
  (void)item;
  (void)size;
  if (tQuarloDeferredReleases.Depth > 0) {
    if (tQuarloDeferredReleases.Block != this) {
      FlushDeferredReleases();
      tQuarloDeferredReleases.Block = this;
    }
    ++tQuarloDeferredReleases.Count;
    return;
  }
  Release();
}

std::int64_t TQuarloItemBlock::LiveBlocks() noexcept {
  return gLiveBlocks.load(std::memory_order_relaxed);
}
