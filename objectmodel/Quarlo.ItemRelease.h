#pragma once
// While a tree of objects is freed, the releases of the items of one item block are counted
// on the freeing thread and given back to the block in one step when the block changes or
// the outermost scope ends (a block loaded from a class stream holds hundreds of items, and
// each release alone is an atomic step on the block's count). A block is never freed
// earlier than it would be without the scope: the deferred releases are still holds.

// Opens (nests) a scope of deferred releases on this thread.
void QuarloBeginItemReleases() noexcept;
// Closes it; the outermost close gives back what is still deferred.
void QuarloEndItemReleases() noexcept;

class TQuarloItemReleaseScope {
 public:
  TQuarloItemReleaseScope() noexcept { QuarloBeginItemReleases(); }
  ~TQuarloItemReleaseScope() { QuarloEndItemReleases(); }
  TQuarloItemReleaseScope(const TQuarloItemReleaseScope&) = delete;
  TQuarloItemReleaseScope& operator=(const TQuarloItemReleaseScope&) = delete;
};
