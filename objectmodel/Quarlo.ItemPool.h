#pragma once
// Memory for the items of the object model and their item lists: blocks in size classes of
// 8 bytes up to kQuarloItemPoolLimit, carved from large chunks that stay with the process.
// Every thread keeps its own free lists (no lock on the usual path). A block may be given
// back on any thread: it then joins that thread's list. A thread that ends hands its lists
// to a process-wide depot, from which the other threads refill. Larger sizes go to the
// global operator new.
//
// Under AddressSanitizer a pool would hide use after free, so the item allocation functions
// below (QuarloItemAllocate, QuarloItemDeallocate) go straight to the global operators
// there; the pool itself (TQuarloItemPool) keeps working, for its own tests.

#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define QUARLO_ITEM_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARLO_ITEM_POOL_BYPASS 1
#endif
#endif
#ifndef QUARLO_ITEM_POOL_BYPASS
#define QUARLO_ITEM_POOL_BYPASS 0
#endif

// Blocks up to this size come from the pool.
inline constexpr std::size_t kQuarloItemPoolLimit = 256;

class TQuarloItemPool {
 public:
  // A block of at least size bytes (8-byte aligned); std::bad_alloc when there is no memory.
  static void* Allocate(std::size_t size);
  // Gives back a block from Allocate with the same size.
  static void Deallocate(void* block, std::size_t size) noexcept;
  // Bytes handed out by the pool (rounded to the size classes) and not given back, over
  // all threads; the larger blocks that went to the global operators are not counted.
  static std::int64_t BytesInUse() noexcept;
  // Bytes the pool took from malloc for its chunks (kept for the process).
  static std::size_t ChunkBytes() noexcept;
  // Blocks of one size class waiting in the process-wide depot (for tests).
  static std::size_t DepotBlocks(std::size_t size) noexcept;
};

// The allocation of items and item lists: the pool, or the global operators under the
// address sanitizer.
inline void* QuarloItemAllocate(std::size_t size) {
#if QUARLO_ITEM_POOL_BYPASS
  return ::operator new(size);
#else
  return TQuarloItemPool::Allocate(size);
#endif
}

inline void QuarloItemDeallocate(void* block, std::size_t size) noexcept {
#if QUARLO_ITEM_POOL_BYPASS
  // The unsized form: not every compiler declares the sized one by default.
  (void)size;
  ::operator delete(block);
#else
  TQuarloItemPool::Deallocate(block, size);
#endif
}

// The bytes of items and item lists handed out and not given back (0 under the sanitizer,
// where the global heap holds them).
inline std::int64_t QuarloItemPoolBytesInUse() noexcept { return TQuarloItemPool::BytesInUse(); }
