/*
 * Trims the undo memory from its oldest end, reads page ranges by 1-based page number, and
 * converts between pixels and tenths of a millimetre. Freeze measures with Memory and drops steps
 * through FreeOldest, which shifts ActStep with the list so that it keeps naming the same step.
 */
#include "graphics/pages/QL_OBJ.h"

#include "base/Ext_math.h"
#include "graphics/primitives/World.h"

qint64 TQLO_BackSteps::Memory(bool WithLast) const {
  qint64 sum = 0;
  const std::size_t n = WithLast || TheSteps.empty() ? TheSteps.size() : TheSteps.size() - 1;
  for (std::size_t i = 0; i < n; ++i)
    if (TheSteps[i] && TheSteps[i]->TheStream) sum += TheSteps[i]->TheStream->Size();
  return sum;
}

// The list must not be empty; the loops in Freeze test that first.
void TQLO_BackSteps::FreeOldest() {
  TheSteps.erase(TheSteps.begin());
  --ActStep;
}

void TQLO_BackSteps::Freeze(bool WithLast) {
  const TGraphicOptions& options = GraphicOptions();
  // With a limit of 10 steps, WithLast trims to 9 so that one more fits; otherwise up to 10 stay.
  // The cast keeps the + 1 from overflowing.
  const qint64 countLimit = WithLast ? options.UndoStepCount : qint64(options.UndoStepCount) + 1;
  while (!TheSteps.empty() && qint64(TheSteps.size()) >= countLimit) FreeOldest();
  while (!TheSteps.empty() && Memory(true) > options.UndoStepMemory) FreeOldest();
  if (ActStep < 1) ActStep = 1;
}

namespace {
// The result has the field's type; list.front() is never evaluated, so an empty list is allowed.
template <class T, class F>
auto PageValue(const std::vector<T>& list, qint32 OnPage, F field) -> decltype(field(list.front())) {
  if (OnPage < 1 || std::size_t(OnPage) > list.size()) return 0;
  return field(list[std::size_t(OnPage) - 1]);
}
}  // namespace

qint32 TFlexPages::BeginPic(qint32 OnPage) const {
  return PageValue(PagePictures, OnPage, [](const TPagePictRange& r) { return r.BeginPic; });
}
qint32 TFlexPages::EndPic(qint32 OnPage) const {
  return PageValue(PagePictures, OnPage, [](const TPagePictRange& r) { return r.EndPic; });
}
double TFlexPages::BeginDepth(qint32 OnPage) const {
  return PageValue(PageDepths, OnPage, [](const TPageDepthRange& r) { return r.BeginDepth; });
}
double TFlexPages::EndDepth(qint32 OnPage) const {
  return PageValue(PageDepths, OnPage, [](const TPageDepthRange& r) { return r.EndDepth; });
}

void TFlexPages::Clear() {
  PagePictures.clear();
  PageDepths.clear();
  PageCount = 1;
}

qint32 PixelsToTenthMM(qint32 DPI, qint32 Pixels) { return MulDiv(Pixels, 254, DPI); }
qint32 TenthMMToPixels(qint32 DPI, qint32 Value) { return MulDiv(Value, DPI, 254); }
