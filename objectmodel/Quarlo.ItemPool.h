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
// there; the pool itself (TQuarloItemPool) keeps working, for its own tests, and item blocks
// (TQuarloItemBlock) take their memory from it, poisoning what is free.

#include <atomic>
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

// The bytes of items, item lists and item blocks handed out and not given back (under the
// sanitizer only the blocks: the global heap holds items and lists there).
inline std::int64_t QuarloItemPoolBytesInUse() noexcept { return TQuarloItemPool::BytesInUse(); }

// One allocation for several items made together (the items of a stored record and of the
// records nested in it, as a class stream load declares them). Items are carved from it in
// order; the block counts its items and its maker, and is given back when the last of them
// is released, so an item that leaves its collection, moves to another owner or outlives
// the object it was loaded with keeps its memory. Releases may come from any thread.
//
// Under AddressSanitizer the room not carved and every released item are poisoned, so a
// use of a freed item of a block is reported as a use after free of a single block would be.
class TQuarloItemBlock {
 public:
  // The block header; the items follow it, 8-byte aligned.
  static constexpr std::size_t kHeaderBytes = 16;
  // An item finds its block from its distance to it in 8-byte steps, kept in 16 bits.
  static constexpr std::size_t kMostRoom = 65535 * 8 - kHeaderBytes;

  // A block with room bytes for items (at most kMostRoom), held once by its maker.
  static TQuarloItemBlock* Make(std::size_t room);
  // Room for an item of size bytes (8-byte aligned), or nullptr when the block has too
  // little left. The block counts the item once Hold is called for it.
  void* Carve(std::size_t size) noexcept;
  // Counts the hold of an item placed in the block. Only the maker's thread calls it, and
  // only while the maker fills the block: the holds are counted there without an atomic
  // step and added to the block's count in one when the maker lets go (LetGo).
  void Hold() noexcept { ++FPendingHolds; }
  // The maker lets go: the holds counted while it filled the block are added and the
  // maker's own is given back; a block no item holds any more is freed.
  void LetGo() noexcept;
  // Gives back one item's hold; the last frees it (never while the maker fills the block).
  void Release() noexcept;
  // Gives back the hold of an item of size bytes that has been destroyed (size is used to
  // poison the item's bytes under the sanitizer only).
  void ReleaseItem(void* item, std::size_t size) noexcept;

  // The distance of an item carved from the block, and the block of an item at a distance.
  std::uint16_t SlotOf(const void* item) const noexcept {
    return std::uint16_t((static_cast<const char*>(item) - reinterpret_cast<const char*>(this)) / 8);
  }
  static TQuarloItemBlock* AtSlot(const void* item, std::uint16_t slot) noexcept {
    return reinterpret_cast<TQuarloItemBlock*>(const_cast<char*>(static_cast<const char*>(item)) -
                                               std::size_t(slot) * 8);
  }
  std::size_t Room() const noexcept { return FRoom; }
  std::size_t Used() const noexcept { return FUsed; }
  // The holds: the maker's while it fills the block, and one per item in it.
  std::uint32_t Holds() const noexcept;
  // Blocks made and not given back, over all threads.
  static std::int64_t LiveBlocks() noexcept;

 private:
  TQuarloItemBlock(std::uint32_t room) : FRoom(room) {}
  void FreeBlock() noexcept;
  // While the maker fills the block its hold counts as kMakerHold (far above the most items
  // a block can hold), so releases of items freed before it lets go never reach zero.
  static constexpr std::uint32_t kMakerHold = std::uint32_t(1) << 31;
  std::atomic<std::uint32_t> FRefs{kMakerHold};
  std::uint32_t FUsed = 0;
  std::uint32_t FRoom;
  // The holds of the items placed while the maker fills the block, not yet in FRefs.
  std::uint32_t FPendingHolds = 0;
};
static_assert(sizeof(TQuarloItemBlock) == TQuarloItemBlock::kHeaderBytes);
