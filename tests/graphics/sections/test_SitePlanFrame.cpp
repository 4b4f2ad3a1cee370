// The site-plan parameters and the frame computed from them: the data limits from the
// objects, the rounding rule (negative limits round outward), the plan size, the grid fit
// with its bound, the automatic scale from the allowed leading values and the scale and
// start point from the quick view.
#include <gtest/gtest.h>

#include "SitePlanTestSupport.h"
#include "support/TestSupport.h"

using namespace siteplantest;

namespace {

class SitePlanFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSitePlanTestClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    plan = TGClass_SitePlan::CreateRoot();
  }
  TGClass_SitePlanParams* P() { return plan->Params(); }
  TGClass_TestSitePlanFrame* Frame() {
    return QuarloDynCast<TGClass_TestSitePlanFrame>(plan->Scenes()->Scene(0)->GetSceneObject());
  }
  TQuarloPtr<TGClass_SitePlan> plan;
};

TEST_F(SitePlanFrame, DefaultsAndTheDataLimitsOfAPlanWithoutObjects) {
  EXPECT_EQ(P()->MapScale(), 25000);
  EXPECT_TRUE(P()->RoundMapLimits());
  EXPECT_EQ(P()->RoundStep(), 1000);
  EXPECT_EQ(P()->CTPMaxTickLen(), 15);
  EXPECT_EQ(P()->MapScaleConstrains(), QStringLiteral("1,2,5"));
  EXPECT_EQ(P()->XCoordFieldName(), QStringLiteral("XCOORD"));
  EXPECT_EQ(P()->GetUserClassName(), QStringLiteral("Scale / Position"));
  EXPECT_EQ(plan->GetUserClassName(), QStringLiteral("Site plan"));
  plan->SetFrameToObjectMax();
  EXPECT_EQ(P()->MinRP(), 0);
  EXPECT_EQ(P()->MinHP(), 0);
  EXPECT_EQ(P()->MaxRP(), 1000);
  EXPECT_EQ(P()->MaxHP(), 1000);
}

// The rounding rule: the Part's positive cases, and negative limits (local grids, western
// longitudes) that round outward so that the frame never misses data.
TEST_F(SitePlanFrame, RoundingRuleAndNegativeLimitsRoundOutward) {
  struct Row {
    double MinRP, MaxRP, FinalMinR, FinalMaxR;
  };
  const Row rows[] = {{345.6, 400.5, 300, 400}, {345.6, 401, 300, 500},    {0, 1000, 0, 1000},
                      {-345.6, -150, -400, 0}, {-345.6, 120, -400, 200}, {-100, -0.5, -100, 100}};
  P()->SetRoundStep(100);
  for (const Row& r : rows) {
    P()->SetMinRP(r.MinRP), P()->SetMaxRP(r.MaxRP), P()->SetMinHP(r.MinRP), P()->SetMaxHP(r.MaxRP);
    plan->CalculateFinalValues();
    EXPECT_EQ(P()->FinalMinR, r.FinalMinR) << r.MinRP;
    EXPECT_EQ(P()->FinalMaxR, r.FinalMaxR) << r.MaxRP;
    EXPECT_EQ(P()->FinalMinH, r.FinalMinR);
    EXPECT_LE(P()->FinalMinR, r.MinRP) << "the frame starts at or before the data";
    EXPECT_FALSE(P()->FinalValuesFited);
  }
  // Without rounding (or with a step of 0) the final limits are the data limits.
  P()->SetRoundStep(0);
  plan->CalculateFinalValues();
  EXPECT_EQ(P()->FinalMinR, -100);
  EXPECT_EQ(P()->FinalMaxR, -0.5);
}

TEST_F(SitePlanFrame, PlanSizeOnPaper) {
  P()->SetRoundMapLimits(false);
  P()->SetMinRP(0), P()->SetMaxRP(1000), P()->SetMinHP(0), P()->SetMaxHP(500);
  P()->SetMapScale(10000);
  plan->CalculateFinalFrame();
  plan->CalcPlanSize();
  EXPECT_EQ(plan->PlanLCMM, 1000);
  EXPECT_EQ(plan->PlanHCMM, 500);
  P()->SetMapScale(0);
  plan->CalcPlanSize();
  EXPECT_EQ(plan->PlanLCMM, 0);
  EXPECT_EQ(plan->PlanHCMM, 0);
  EXPECT_EQ(plan->PlanLR, 0);
}

TEST_F(SitePlanFrame, MapSizeWidensTheShorterRangeToItsAspect) {
  P()->SetRoundMapLimits(false);
  P()->SetDefineMapSize(true);
  P()->SetMapSizeX(2000), P()->SetMapSizeY(1000);
  P()->SetMinRP(0), P()->SetMaxRP(100), P()->SetMinHP(0), P()->SetMaxHP(100);
  plan->CalculateFinalFrame();
  EXPECT_DOUBLE_EQ(P()->FinalMinR, -50);
  EXPECT_DOUBLE_EQ(P()->FinalMaxR, 150);
  EXPECT_DOUBLE_EQ(P()->FinalMinH, 0);
  EXPECT_DOUBLE_EQ(P()->FinalMaxH, 100);
}

TEST_F(SitePlanFrame, GridModeFitsTheGridAndIsBounded) {
  P()->SetAutoFrame(true), P()->SetDefineMapSize(true);
  P()->SetMapSizeX(1000), P()->SetMapSizeY(1000);
  P()->SetRoundStep(100);
  P()->SetMinRP(1234), P()->SetMaxRP(1890), P()->SetMinHP(5020), P()->SetMaxHP(5600);
  // No frame grid uses a step count: the rounding rule.
  EXPECT_EQ(plan->Scenes()->MinGridStepCount(), 0);
  EXPECT_TRUE(plan->AllowRoundCorners());
  plan->CalculateFinalValues();
  EXPECT_FALSE(P()->FinalValuesFited);
  EXPECT_EQ(P()->FinalMinR, 1200);
  EXPECT_EQ(P()->FinalMaxR, 1900);

  Frame()->SetUseStepCount(true);
  Frame()->SetStepCount(5);
  EXPECT_EQ(plan->Scenes()->MinGridStepCount(), 5);
  EXPECT_FALSE(plan->AllowRoundCorners());
  plan->CalculateFinalValues();
  ASSERT_TRUE(P()->FinalValuesFited);
  const double w = P()->FitStepWide;
  EXPECT_DOUBLE_EQ(w, 200 * P()->MapScale() / 10000) << "a grid step of 200 paper units";
  EXPECT_LE(P()->FinalMinR, 1234);
  EXPECT_GE(P()->FinalMaxR, 1890);
  EXPECT_LE(P()->FinalMinH, 5020);
  EXPECT_GE(P()->FinalMaxH, 5600);
  EXPECT_DOUBLE_EQ(P()->FinalMaxR - P()->FinalMinR, 5 * w);
  EXPECT_EQ(P()->FitFinalMinR, P()->FinalMinR);

  // With a CoordFactor of 0.5 no attempt can succeed: after the last one the rounding rule.
  // (Without a list of leading values: a value rounded up to 5 could still make room.)
  P()->SetCoordFactor(0.5);
  P()->SetMapScaleConstrains(QString());
  plan->CalculateFinalValues();
  EXPECT_FALSE(P()->FinalValuesFited);
  EXPECT_EQ(P()->FinalMinR, 1200);
  EXPECT_EQ(P()->FinalMaxR, 1900);
  EXPECT_EQ(P()->FinalMinH, 5000);
  EXPECT_EQ(P()->FinalMaxH, 5600);
}

TEST_F(SitePlanFrame, AutomaticScaleFromTheAllowedLeadingValues) {
  struct Row {
    const char* List;
    double MinScale;  // the scale that shows the range on the map size, before the list
    double Scale;
  };
  const Row rows[] = {{"1,2,5", 3450, 5000}, {"1,2,5", 2000, 2000},   {"1,2,5", 20010, 50000},
                      {"5,x,2", 3450, 5000}, {"5,x,2", 1500, 2000},   {"5,x,2", 20, 20},
                      {"", 3450, 3450},      {"x,y", 3450, 3450},     {" 3 ", 3450, 30000}};
  // On 100,000 paper units one unit more or less changes the scale by less than one: the
  // minimum scale is the range / 10 rounded to tens.
  P()->SetMapSizeX(100000), P()->SetMapSizeY(100000);
  for (const Row& r : rows) {
    P()->SetMapScaleConstrains(QString::fromLatin1(r.List));
    EXPECT_EQ(P()->CalculateMinScale(0, r.MinScale * 10, 0, r.MinScale * 5), r.Scale) << r.List << " " << r.MinScale;
  }
}

TEST_F(SitePlanFrame, QuickViewScaleAndStart) {
  P()->SetMapScale(5000);
  EXPECT_FALSE(P()->SetQVCMapScale(0));
  EXPECT_FALSE(P()->SetQVCMapScale(-1));
  EXPECT_EQ(P()->MapScale(), 5000);
  EXPECT_FALSE(P()->QVScaleSetting);

  P()->SetDefineMapSize(true);
  P()->FinalMinR = 0, P()->FinalMaxR = 100, P()->FinalMinH = 0, P()->FinalMaxH = 50;
  P()->QVStartSetting = true;
  EXPECT_TRUE(P()->SetQVCMapScale(2000));
  EXPECT_TRUE(P()->QVScaleSetting);
  EXPECT_FALSE(P()->QVStartSetting);
  // Half widths 1000 * 2000 / 20000 = 100 about the centre (50, 25).
  EXPECT_DOUBLE_EQ(P()->FinalMinR, -50);
  EXPECT_DOUBLE_EQ(P()->FinalMaxR, 150);
  EXPECT_DOUBLE_EQ(P()->FinalMinH, -75);
  P()->SetQVCMapStart(10, 20);
  EXPECT_TRUE(P()->QVStartSetting);
  EXPECT_DOUBLE_EQ(P()->FinalMinR, 10);
  EXPECT_DOUBLE_EQ(P()->FinalMaxR, 210);
  EXPECT_DOUBLE_EQ(P()->FinalMinH, 20);
  EXPECT_DOUBLE_EQ(P()->FinalMaxH, 220);
}

}  // namespace
