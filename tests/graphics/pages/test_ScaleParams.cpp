// The scale parameters: defaults, the derived scales and ranges with units and factor, the
// conversion of values stored by older versions and the run-time inclination node.
#include <gtest/gtest.h>

#include "dictionaries/UnitTestSystem.h"
#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// Every test starts with a new scale object and the test unit system. That system is global and
// read by the conversions, so TearDown removes it to keep it out of later tests.
class ScaleParams : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicPageClasses();
    LoadAllStringResources();
    SetGlobalUnitSystem(MakeTestUnitSystem());
    scale = TGClass_ScaleParams::CreateRoot();
  }
  void TearDown() override { SetGlobalUnitSystem({}); }
  // The object as a later version reads it back.
  TQuarloPtr<TGClass_ScaleParams> Reloaded() {
    // Saving and loading through bytes runs the conversion of old values and builds anew whatever
    // is not stored; scale itself stays as it was.
    auto loaded = TGClass_ScaleParams::CreateRoot();
    loaded->LoadQuarloClassFromBytes(scale->SaveQuarloClassToBytes());
    return loaded;
  }
  TQuarloPtr<TGClass_ScaleParams> scale;
};

TEST_F(ScaleParams, DefaultsGiveOneHundredthAndTheInchPaperUnitScalesTheUnitScale) {
  EXPECT_EQ(scale->Scale(), 100u);
  EXPECT_TRUE(scale->AutoScale());
  EXPECT_TRUE(scale->AutoRange());
  EXPECT_DOUBLE_EQ(scale->ScaleFactor(), 1.0);
  EXPECT_EQ(scale->ScaleUnitFactor(), scuf_ignore);
  EXPECT_EQ(scale->ScaleBaseFactor(), su_cm);
  EXPECT_EQ(scale->ScalePaperUnitSymbol(), QStringLiteral("cm"));
  EXPECT_EQ(scale->ScaleUnitSymbol(), QStringLiteral("m"));
  EXPECT_FALSE(scale->UseFactor());
  // Scale 100 with no factor in use: 1 / 100.
  EXPECT_DOUBLE_EQ(scale->GraphicOutScale(), 0.01);
  EXPECT_DOUBLE_EQ(scale->GetGraphicOutScaleUCS(QStringLiteral("m")), 0.01);
  // One depth unit of centimetres is a hundredth of a metre.
  EXPECT_DOUBLE_EQ(scale->GetGraphicOutScaleUCS(QStringLiteral("cm")), 1.0);
  scale->SetScalePaperUnitSymbol(QStringLiteral("in"));
  // 0.01 times 0.393701, the inches in one centimetre.
  EXPECT_DOUBLE_EQ(scale->GetGraphicOutScaleUCS(QStringLiteral("m")), 0.00393701);
  // The base unit divides the output scale.
  scale->SetScaleBaseFactor(su_ft);
  // The 0.01 is divided by 30.48, the centimetres in a foot, which gives about 0.000328. The inch
  // set as paper unit does not enter this value.
  EXPECT_DOUBLE_EQ(scale->GraphicOutScale(), 100 / 30.48 / 10000);
  EXPECT_EQ(scale->GetScaleBaseFactorName(), QStringLiteral("ft"));
}

TEST_F(ScaleParams, OnlyAPositiveFactorOtherThanOneIsUsedAndItHalvesOnlyTheRangeEnd) {
  scale->SetRangeFrom(10);
  scale->SetRangeTo(40);
  struct Case {
    double Factor;
    bool Used;
    double OutScale;
    double To;
  };
  // A used factor multiplies the output scale and divides the range end: 2 gives 0.02 and 40 / 2 =
  // 20, while 0.5 gives 0.005 and 80. With 1, 0 and -2 the results are those without a factor, so
  // there is no division by zero and no reversed range.
  const Case cases[] = {
      {2, true, 0.02, 20}, {1, false, 0.01, 40}, {0, false, 0.01, 40}, {-2, false, 0.01, 40}, {0.5, true, 0.005, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Factor);
    scale->SetScaleFactor(c.Factor);
    EXPECT_EQ(scale->UseFactor(), c.Used);
    EXPECT_DOUBLE_EQ(scale->GraphicOutScale(), c.OutScale);
    // The start stays at 10 in every case; the factor stretches or shortens the range from there.
    EXPECT_DOUBLE_EQ(scale->RangeFinalFrom(), 10);
    EXPECT_DOUBLE_EQ(scale->RangeFinalTo(), c.To);
  }
}

TEST_F(ScaleParams, RangeAndBreakStepAreConvertedIntoMetres) {
  scale->SetScaleUnitSymbol(QStringLiteral("ft"));
  scale->SetRangeFrom(0);
  scale->SetRangeTo(100);
  scale->SetUserBreakBy(10);
  EXPECT_DOUBLE_EQ(scale->RangeFinalFrom(), 0);
  // 100 ft times 0.3048 m. The break step of 10 ft below becomes 3.048 m in the same way.
  EXPECT_NEAR(scale->RangeFinalTo(), 30.48, 1e-12);
  // The argument plays no part.
  EXPECT_NEAR(scale->GetUCSUserBreakBy(QStringLiteral("cm")), 3.048, 1e-12);
  // A unit the unit system does not know, or no unit system, leaves the value as it is.
  scale->SetScaleUnitSymbol(QStringLiteral("Elle"));
  EXPECT_DOUBLE_EQ(scale->RangeFinalTo(), 100);
  // The two reasons are tried apart: first an unknown unit with a unit system present, then a
  // known unit without any system.
  SetGlobalUnitSystem({});
  scale->SetScaleUnitSymbol(QStringLiteral("ft"));
  EXPECT_DOUBLE_EQ(scale->RangeFinalTo(), 100);
}

// Loading splits an old pairing into separate values: the unit before the slash becomes the base
// unit, feet after it become the factor 30.48, and the pairing is set to scuf_ignore. That last
// step keeps the next load from converting again.
TEST_F(ScaleParams, OlderUnitPairingsAreConvertedOnLoad) {
  struct Case {
    TScaleUnitFactor Old;
    TScaleUnit Base;
    double Factor;
    const char* Paper;
  };
  const Case cases[] = {
      {scuf_mft, su_m, 30.48, ""},
      {scuf_inft, su_in, 30.48, "in"},
      {scuf_cmft, su_cm, 30.48, "cm"},
      {scuf_cmcm, su_cm, 1, "cm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Old));
    scale->SetScaleUnitFactor(c.Old);
    // Base, factor and paper unit get their default values, so whatever differs after loading
    // comes from the pairing.
    scale->SetScaleBaseFactor(su_cm);
    scale->SetScaleFactor(1);
    scale->SetScalePaperUnitSymbol(QStringLiteral("cm"));
    auto loaded = Reloaded();
    EXPECT_EQ(loaded->ScaleBaseFactor(), c.Base);
    EXPECT_DOUBLE_EQ(loaded->ScaleFactor(), c.Factor);
    EXPECT_EQ(loaded->ScaleUnitFactor(), scuf_ignore);
    EXPECT_EQ(loaded->ScalePaperUnitSymbol(), QString::fromLatin1(c.Paper));
  }
  // Values of the current version stay as stored.
  scale->SetScaleUnitFactor(scuf_ignore);
  scale->SetScaleBaseFactor(su_m);
  scale->SetScaleFactor(3);
  scale->SetScalePaperUnitSymbol(QStringLiteral("in"));
  auto loaded = Reloaded();
  EXPECT_EQ(loaded->ScaleBaseFactor(), su_m);
  EXPECT_DOUBLE_EQ(loaded->ScaleFactor(), 3);
  EXPECT_EQ(loaded->ScalePaperUnitSymbol(), QStringLiteral("in"));
}

TEST_F(ScaleParams, NamesOfTheUnitEnumerations) {
  const std::pair<TScaleUnitFactor, const char*> factors[] = {
      {scuf_cmcm, "cm/cm"}, {scuf_cmft, "cm/ft"}, {scuf_inft, "in/ft"}, {scuf_mft, "m/ft"}, {scuf_ignore, ""}};
  for (const auto& [value, name] : factors) EXPECT_EQ(ScaleUnitFactorName(value), QString::fromLatin1(name));
  const std::pair<TScaleUnit, double> units[] = {{su_cm, 1}, {su_m, 100}, {su_in, 2.54}, {su_ft, 30.48}};
  for (const auto& [value, cm] : units) EXPECT_DOUBLE_EQ(ScaleUnitCentimetres(value), cm);
  EXPECT_EQ(ScaleUnitName(su_in), QStringLiteral("in"));
  // A value outside the enumeration gives an empty name and no error.
  EXPECT_EQ(ScaleUnitName(TScaleUnit(9)), QString());
}

TEST_F(ScaleParams, TheInclinationNodeIsARunTimeChildAndTheAngleFactorIsCopied) {
  ASSERT_NE(scale->AngleOptions, nullptr);
  EXPECT_EQ(scale->AngleOptions->ParentQuarlo, scale.get());
  // Child access does not find the node, although its parent is set; code reaches it through the
  // AngleOptions field.
  EXPECT_EQ(scale->GetChildObject(21), nullptr);
  {
    const TUserLanguageScope english(gstr_english);
    EXPECT_EQ(scale->AngleOptions->UserClassName(), QStringLiteral("Inclination"));
    EXPECT_EQ(scale->UserClassName(), QStringLiteral("Scale"));
  }
  // The node is not stored: a reloaded object has its own.
  auto loaded = Reloaded();
  ASSERT_NE(loaded->AngleOptions, nullptr);
  EXPECT_EQ(loaded->AngleOptions->ParentQuarlo, loaded.get());
  // Both nodes open the scale's help topic, in a new object and in one read back.
  for (const TGClass_ScaleParams* s : {scale.get(), loaded.get()}) {
    EXPECT_EQ(s->HelpClassID(), 3035);
    EXPECT_EQ(s->AngleOptions->HelpClassID(), 3035);
  }
  // Set after loaded was made, so the value can only arrive there through AssignRuntime.
  scale->AngleFactor = 0.25;
  loaded->AssignRuntime(scale.get());
  EXPECT_DOUBLE_EQ(loaded->AngleFactor, 0.25);
}

}  // namespace
