// The well column's own settings: the factor and the width a largest diameter gets, the
// horizontal scale in another unit, the edit bracket of SaveParams and ParamsChanged, and a
// new parameter tree.
#include <gtest/gtest.h>

#include "dictionaries/UnitTestSystem.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/well/TG_WellParams.h"

namespace {

// Gives each test a fresh well with default settings, most of them reached through its horizontal
// scale. The tests set scale, percent or constant width and compare the computed widths, the
// changed state and the unit conversion with worked values.
class WellParams : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicColumnClasses();
    well = TGClass_Well::CreateRoot();
  }
  TGClass_WellHorScale* Scale() { return well->GetWellHorScale(); }
  TQuarloPtr<TGClass_Well> well;
};

TEST_F(WellParams, ANewTreeHasItsChildrenAndDefaults) {
  ASSERT_NE(well->GetWellHorScale(), nullptr);
  ASSERT_NE(well->GetWellSourceOptions(), nullptr);
  ASSERT_NE(well->GetWellGraphicOptions(), nullptr);
  ASSERT_NE(well->GetWellText(), nullptr);
  ASSERT_NE(well->GetPiezometers(), nullptr);
  EXPECT_EQ(Scale()->Scale(), 10);
  EXPECT_EQ(Scale()->ConstantWide(), 100);
  // A new scale has no drawn width yet, which -1 marks.
  EXPECT_EQ(Scale()->LastGraphicWidth(), -1);
  EXPECT_EQ(well->GetWellSourceOptions()->MFrameObjIndex(), 1);
  EXPECT_EQ(well->GetWellSourceOptions()->WellSource_Intv(), 0);
  // Property 1 of the root is not used.
  EXPECT_EQ(well->GetChildObject(1), nullptr);
}

TEST_F(WellParams, TheWidenFactorFollowsThePercent) {
  const struct {
    qint16 percent;
    double factor;
  } cases[] = {{-50, 0.5}, {0, 1}, {10, 1.1}, {-100, 0}};
  // The factor is 1 + percent / 100, so -50 gives 0.5 and -100 brings it down to 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    Scale()->SetBoreHolePercent(c.percent);
    EXPECT_DOUBLE_EQ(Scale()->GetBlFactor(), c.factor);
  }
}

TEST_F(WellParams, TheWidthOfTheLargestDiameter) {
  const struct {
    quint16 scale;
    qint16 percent;
    bool constant;
    // Width is diameter * 10 / scale * factor: 600 * 10 / 20 = 300, and 330 with 10 percent added.
    // A scale of 0 gives 10 instead of a division, while -100 percent really gives 0. A constant
    // width replaces the whole calculation.
    qint32 width;
  } cases[] = {{20, 0, false, 300}, {20, 10, false, 330}, {0, 0, false, 10}, {20, 0, true, 77}, {10, -100, false, 0}};
  // Set for every row, yet only the row with the constant flag may return 77.
  Scale()->SetConstantWide(77);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.percent << " " << c.constant);
    Scale()->SetScale(c.scale);
    Scale()->SetBoreHolePercent(c.percent);
    Scale()->SetUseConstantWide(c.constant);
    EXPECT_EQ(Scale()->CalculateCurrentWidth(600), c.width);
  }
}

TEST_F(WellParams, AnEditIsMeasuredAgainstTheSavedValues) {
  Scale()->SetScale(20);
  Scale()->SaveParams();
  EXPECT_FALSE(Scale()->ParamsChanged());
  Scale()->SetLastGraphicWidth(500);
  Scale()->SetUseCenterAxis(true);
  // The last graphic width and the centre axis are not part of the comparison; the four settings
  // in the table below are.
  EXPECT_FALSE(Scale()->ParamsChanged());
  const struct {
    const char* what;
    void (*change)(TGClass_WellHorScale&);
  } cases[] = {{"scale", [](TGClass_WellHorScale& s) { s.SetScale(50); }},
               {"constant", [](TGClass_WellHorScale& s) { s.SetUseConstantWide(true); }},
               {"constant wide", [](TGClass_WellHorScale& s) { s.SetConstantWide(1); }},
               {"percent", [](TGClass_WellHorScale& s) { s.SetBoreHolePercent(5); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each change gets its own object, since an earlier change would keep ParamsChanged true and
    // hide a setting that is not compared.
    TQuarloPtr<TGClass_WellHorScale> s = TGClass_WellHorScale::CreateRoot();
    s->SaveParams();
    c.change(*s);
    EXPECT_TRUE(s->ParamsChanged());
  }
  // The previous width comes from the saved values.
  Scale()->SetScale(10);
  // SaveParams stored scale 20, so the previous width is 600 * 10 / 20 = 300, while the current
  // scale of 10 gives 600.
  EXPECT_EQ(Scale()->CalculatePreviousWidth(600), 300);
  EXPECT_EQ(Scale()->CalculateCurrentWidth(600), 600);
}

TEST_F(WellParams, TheHorizontalScaleInAnotherUnit) {
  SetGlobalUnitSystem(MakeTestUnitSystem());
  EXPECT_DOUBLE_EQ(Scale()->GetOutHorScaleUCS(QStringLiteral("mm")), 1);
  EXPECT_DOUBLE_EQ(Scale()->GetOutHorScaleUCS(QStringLiteral("cm")), 0.1);
  Scale()->SetScale(50);
  // The result is a tenth of the scale in millimetres: 10 gives 1 mm or 0.1 cm, and 50 gives 5 mm,
  // which is 0.005 m.
  EXPECT_DOUBLE_EQ(Scale()->GetOutHorScaleUCS(QStringLiteral("m")), 0.005);
  // The unit system is global, so it is emptied again to keep it out of other tests.
  SetGlobalUnitSystem({});
}

}  // namespace
