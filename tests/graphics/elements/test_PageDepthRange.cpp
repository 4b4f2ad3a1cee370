// The depth range of a printed page over a group's depth columns, as the groups answer their
// depth scales: which members count, the begin of page 1 and of later pages, the top of the
// member that begins highest, the null-base offset, and the answer without any member.
#include <gtest/gtest.h>

#include <limits>

#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_PageDepthRange.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "support/TestSupport.h"

namespace {

// A calculated column of a kind with its own minimum depth and page ranges (from page 1).
class TGClass_RangeColumn : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_RangeColumn, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  bool HasPict() override { return Pict; }
  double GetMinTiefe() override { return MinDepth; }
  qint32 CALC_GetPageCount() override { return qint32(Pages.size()); }
  double GetPageBeg(qint32 OnPage) override { return Pages.value(OnPage - 1).first; }
  double GetPageEnd(qint32 OnPage) override { return Pages.value(OnPage - 1).second; }
  bool Pict = true;
  double MinDepth = 0;
  QList<std::pair<double, double>> Pages;

 protected:
  TGClass_RangeColumn() = default;
};

class PageDepthRange : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicElementClasses();
    RegisterQuarloClassTable({{TGClass_RangeColumn::StaticClass(), QuarloNoForms, 61303}});
  }
  // A calculated column of that kind at YPos ATop with its null line ABase below it.
  TGClass_RangeColumn* Column(quint16 AKind, qint32 ATop, qint32 ABase, double AMinDepth,
                              QList<std::pair<double, double>> APages) {
    columns.push_back(TGClass_RangeColumn::CreateRoot());
    TGClass_RangeColumn* c = columns.back().get();
    c->GetBasic()->SetIdentKind(AKind);
    c->GetBasic()->SetYPos(ATop);
    c->GetBasic()->SetBasePY(ABase);
    c->MinDepth = AMinDepth;
    c->Pages = std::move(APages);
    c->CalcOK = true;
    return c;
  }
  struct TRange {
    double Min, Max;
    qint32 Offset;
  };
  // The answer for page APage over all columns made, for a group whose top is 100.
  TRange Range(qint32 APage, qint32 AMaxYBaseOffset = 0) {
    QList<TGClass_GraphicElementar*> members;
    for (const auto& c : columns) members << c.get();
    TRange r{0, 0, 0};
    PageDepthRangeOf(members, *scale, 100, AMaxYBaseOffset, APage, r.Min, r.Max, r.Offset);
    return r;
  }
  TQuarloPtr<TGClass_ScaleParams> scale = TGClass_ScaleParams::CreateRoot();
  std::vector<TQuarloPtr<TGClass_RangeColumn>> columns;
};

TEST_F(PageDepthRange, TheHighestDepthColumnGivesTheBeginAndItsTop) {
  ASSERT_TRUE(scale->AutoRange());
  // A log from 0.5 m, a well from -1 m (above ground: its top, not its null line), a data
  // sequence from -3 m (always its null line).
  Column(QLOT_DrawLog, 150, 40, 0.5, {{0, 20}, {20, 40}});
  Column(QLOT_DrawWell, 120, 60, -1, {{0, 25}});
  TRange r = Range(1);
  EXPECT_DOUBLE_EQ(r.Min, -1);
  EXPECT_DOUBLE_EQ(r.Max, 25);
  EXPECT_EQ(r.Offset, 20) << "the well's top less the group's";
  Column(QLOT_DrawDataSequence, 300, 10, -3, {{0, 10}});
  r = Range(1);
  EXPECT_DOUBLE_EQ(r.Min, -3);
  EXPECT_EQ(r.Offset, 20) << "the smaller offset stays: 20, not the data sequence's 210";
  // Without an automatic range page 1 begins at each page begin: the log's null line.
  scale->SetAutoRange(false);
  r = Range(1);
  EXPECT_DOUBLE_EQ(r.Min, 0);
  EXPECT_EQ(r.Offset, 90);
  // The null base moves by the frame's largest base offset, on page 1 only.
  scale->SetMoveNullBase(true);
  EXPECT_EQ(Range(1, 35).Offset, 125);
  // Page 2: only the log has it, from its null line.
  r = Range(2, 35);
  EXPECT_DOUBLE_EQ(r.Min, 20);
  EXPECT_DOUBLE_EQ(r.Max, 40);
  EXPECT_EQ(r.Offset, 90);
}

TEST_F(PageDepthRange, OnlyCalculatedDepthColumnsWithThePageCount) {
  constexpr double kNone = 1e10;
  const auto none = [&](qint32 APage) {
    const TRange r = Range(APage);
    EXPECT_DOUBLE_EQ(r.Min, kNone);
    EXPECT_DOUBLE_EQ(r.Max, -kNone);
    EXPECT_EQ(r.Offset, std::numeric_limits<qint32>::max());
  };
  none(1);
  Column(QLOT_DrawDepthScale, 100, 0, -5, {{-5, 50}});
  Column(QLOT_DrawLog, 100, 0, -4, {{-4, 50}})->CalcOK = false;
  Column(QLOT_DrawSamples, 100, 0, -3, {{-3, 50}})->Pict = false;
  none(1);
  Column(QLOT_DrawSamples, 110, 0, 2, {{2, 30}});
  const TRange r = Range(1);
  EXPECT_DOUBLE_EQ(r.Min, 2);
  EXPECT_DOUBLE_EQ(r.Max, 30);
  EXPECT_EQ(r.Offset, 10);
  none(2);
}

}  // namespace
