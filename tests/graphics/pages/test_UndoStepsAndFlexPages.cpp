// The undo memory within its step and memory limits, the page table of an element spread
// over several pages, and the pixel conversions.
#include <gtest/gtest.h>

#include "graphics/pages/QL_OBJ.h"
#include "graphics/primitives/World.h"

namespace {

// n steps of the given stream size each, the newest holding the current state.
TQLO_BackSteps Steps(int n, qint64 size) {
  // The steps are named from 1, oldest first, so that the names left after Freeze show which ones
  // went. The streams get a size only; their content plays no part.
  TQLO_BackSteps steps;
  for (int i = 0; i < n; ++i) {
    auto step = std::make_unique<TQLO_BackStep>();
    step->TheStream->SetSize(size);
    step->StepName = QString::number(i + 1);
    steps.TheSteps.push_back(std::move(step));
  }
  // Counted from 1: the active step is the last one.
  steps.ActStep = n;
  return steps;
}

QStringList Names(const TQLO_BackSteps& steps) {
  QStringList names;
  for (const auto& s : steps.TheSteps) names << s->StepName;
  return names;
}

TEST(UndoSteps, MemoryCountsTheStreamsWithOrWithoutTheNewest) {
  TQLO_BackSteps steps = Steps(3, 100);
  steps.TheSteps.back()->TheStream->SetSize(40);
  // 100 + 100 + 40; without the newest step its 40 bytes drop out and 200 remain.
  EXPECT_EQ(steps.Memory(true), 240);
  EXPECT_EQ(steps.Memory(false), 200);
  TQLO_BackSteps none;
  EXPECT_EQ(none.Memory(true), 0);
  // Leaving out the newest step must also work when there is none.
  EXPECT_EQ(none.Memory(false), 0);
}

// Freeze drops steps from the oldest end until both limits hold. With true it leaves room for one
// more step, so limit 6 keeps 5; with false it keeps the full 6.
TEST(UndoSteps, FreezeKeepsTheStepLimitAndTheMemoryLimit) {
  const struct {
    const char* what;
    qint32 stepLimit;
    qint32 memoryLimit;
    int steps;
    qint64 size;
    bool withLast;
    QStringList kept;
    // The active step moves down by the number of dropped steps but not below 1: 8 steps less 2
    // give 6, while 3 steps less 3 still give 1.
    qint32 actStep;
  } cases[] = {
      {"room for one more at the limit", 6, 5120000, 6, 1000, true, {"2", "3", "4", "5", "6"}, 5},
      {"below the limit nothing goes", 6, 5120000, 5, 1000, true, {"1", "2", "3", "4", "5"}, 5},
      {"without room the limit stays", 6, 5120000, 6, 1000, false, {"1", "2", "3", "4", "5", "6"}, 6},
      {"without room, two over", 6, 5120000, 8, 1000, false, {"3", "4", "5", "6", "7", "8"}, 6},
      {"memory over the limit", 20, 2500, 4, 1000, true, {"3", "4"}, 2},
      {"memory below a single step", 6, 500, 3, 1000, true, {}, 1},
      {"limit 1 keeps nothing", 1, 5120000, 2, 1, true, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Freeze takes both limits from these global options, so they are set before each call.
    GraphicOptions().UndoStepCount = c.stepLimit;
    GraphicOptions().UndoStepMemory = c.memoryLimit;
    TQLO_BackSteps steps = Steps(c.steps, c.size);
    steps.Freeze(c.withLast);
    EXPECT_EQ(Names(steps), c.kept);
    EXPECT_EQ(steps.ActStep, c.actStep);
  }
}

TEST(UndoSteps, TheLimitsAreTheGraphicEditorOptions) {
  // The defaults: 6 steps, 5000 KiB.
  TQLO_BackSteps steps = Steps(6, 1000);
  steps.Freeze(true);
  EXPECT_EQ(steps.TheSteps.size(), 5u);
  TQLO_BackSteps big = Steps(2, 3000000);  // 6,000,000 bytes: above 5,120,000
  // Without the oldest step 3,000,000 bytes remain, which is within the limit.
  big.Freeze(true);
  EXPECT_EQ(Names(big), QStringList{QStringLiteral("2")});
  EXPECT_EQ(big.ActStep, 1);
}

// Pages count from 1, and a page without an entry in the lists gives an empty range, not an error.
TEST(FlexPages, RangesOutsideTheListsReadZero) {
  TFlexPages pages;
  EXPECT_EQ(pages.PageCount, 1);
  pages.PagePictures = {{0, 4}, {5, 9}};
  pages.PageDepths = {{0.0, 2.5}};
  // More pages than entries: pages 3 and 5 exist by count but have no range, so the lists and not
  // PageCount must decide.
  pages.PageCount = 5;
  EXPECT_EQ(pages.BeginPic(1), 0);
  EXPECT_EQ(pages.EndPic(1), 4);
  EXPECT_EQ(pages.BeginPic(2), 5);
  EXPECT_EQ(pages.EndPic(2), 9);
  for (qint32 page : {0, -1, 3, 5}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(pages.BeginPic(page), 0);
    EXPECT_EQ(pages.EndPic(page), 0);
  }
  EXPECT_EQ(pages.EndDepth(1), 2.5);
  EXPECT_EQ(pages.BeginDepth(2), 0.0);
  EXPECT_EQ(pages.EndDepth(2), 0.0);
  pages.Clear();
  // Clear goes back to one page, the state of a new table, and not to zero.
  EXPECT_EQ(pages.PageCount, 1);
  EXPECT_EQ(pages.EndPic(1), 0);
  EXPECT_TRUE(pages.PageDepths.empty());
}

TEST(PixelConversions, RoundToTheNearestAndAZeroResolutionGivesMinusOne) {
  // The resolution comes first, then the length. An inch has 254 tenths of a millimetre, so pixels
  // = length * resolution / 254.
  EXPECT_EQ(TenthMMToPixels(300, 254), 300);
  EXPECT_EQ(PixelsToTenthMM(96, 96), 254);
  EXPECT_EQ(TenthMMToPixels(96, 2100), 794);   // 793.7 rounds up
  EXPECT_EQ(PixelsToTenthMM(300, 1), 1);       // 0.85 rounds up
  EXPECT_EQ(PixelsToTenthMM(300, 5), 4);       // 4.23
  EXPECT_EQ(TenthMMToPixels(0, 254), 0);       // a zero resolution in the product
  // The way back divides by the resolution, so zero is answered with -1 before it comes to that.
  EXPECT_EQ(PixelsToTenthMM(0, 96), -1);
  EXPECT_EQ(TenthMMToPixels(600, -254), -600);
}

}  // namespace
