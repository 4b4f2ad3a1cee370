#pragma once
// While a tree of objects is freed, the releases of the items of one item block are counted
// on the freeing thread and given back to the block in one step when the block changes or
// the outermost scope ends (a block loaded from a class stream holds hundreds of items, and
// each release alone is an atomic step on the block's count). A block is never freed
// earlier than it would be without the scope: the deferred releases are still holds.


#include <cstddef>
#include <cstdint>

#include "objectmodel/Quarlo.ItemPool.h"

#if QUARLO_ITEM_POOL_BYPASS
#include <sanitizer/asan_interface.h>
#endif

// The releases of one block deferred on this thread: the block, how many, and how many
// scopes are open (constant-initialised, so reading it costs no initialisation check).
struct TQuarloDeferredReleases {
  TQuarloItemBlock* Block = nullptr;
  std::uint32_t Count = 0;
  int Depth = 0;
};
extern constinit thread_local TQuarloDeferredReleases tQuarloDeferredReleases;

// Gives back what is deferred (the releases of the deferred block).
void QuarloFlushItemReleases() noexcept;

// Opens (nests) a scope of deferred releases on this thread.
inline void QuarloBeginItemReleases() noexcept { ++tQuarloDeferredReleases.Depth; }
// Closes it; the outermost close gives back what is still deferred.
inline void QuarloEndItemReleases() noexcept {
  if (--tQuarloDeferredReleases.Depth == 0 && tQuarloDeferredReleases.Block) QuarloFlushItemReleases();
}

// Gives back the hold of a destroyed item of block (TQuarloItemBlock::ReleaseItem): a
// release of the block whose releases are being deferred is counted here.
inline void QuarloReleaseBlockItem(TQuarloItemBlock* block, void* item, std::size_t size) noexcept {
  TQuarloDeferredReleases& d = tQuarloDeferredReleases;
  if (d.Block == block && d.Depth > 0) {
    // Under the sanitizer the item's bytes are poisoned, as the block does.
#if QUARLO_ITEM_POOL_BYPASS
    ASAN_POISON_MEMORY_REGION(item, (size + 7) / 8 * 8);
#else
    (void)item;
    (void)size;
#endif
    ++d.Count;
    return;
  }
  block->ReleaseItem(item, size);
}

class TQuarloItemReleaseScope {
 public:
  TQuarloItemReleaseScope() noexcept { QuarloBeginItemReleases(); }
  ~TQuarloItemReleaseScope() { QuarloEndItemReleases(); }
  TQuarloItemReleaseScope(const TQuarloItemReleaseScope&) = delete;
  TQuarloItemReleaseScope& operator=(const TQuarloItemReleaseScope&) = delete;
};
