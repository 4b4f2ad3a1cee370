// The hydrometer evaluation: temperature correction, fall height, diameters, passing,
// reading checks and the default readings.
#include <gtest/gtest.h>

#include <cmath>

#include "measurements/MeasurementClasses.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"

namespace {

// Checks the hydrometer evaluation, first the static formulas alone and then whole analyses.
// Sedimentation() supplies an analysis with geometry, fluid and masses; a test sets its readings
// and calls ReCalc, which writes diameter and passing back into them. ClassIsValid judges the
// order of the readings, while CheckinputAreometerReading moves a single reading into the
// instrument's interval. New analyses take their first readings from a global configuration if it
// was loaded from a file, so that configuration must exist before the analysis is created.
class Hydrometer : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMeasurementClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
  // A configuration left behind would give the analyses of later tests its default readings.
  void TearDown() override { FreeGlobalGrainConfiguration(); }
};

// The interval can be given as densities, 0.995 to 1.03, or as the matching readings, -5 to 30;
// the tests use both. The other sizes are fixed, so the expected fall heights depend on the
// interval and the corrected reading alone.
void Geometry(TGClass_GrainConfAreometer& H, double from, double to) {
  H.SetHeight1(from);
  H.SetHeight8(to);
  H.SetHeightScale(15);
  H.SetScale(2);
  H.SetHeightBody(14);
  H.SetVolume(70);
  H.SetCrossSectionSurface(28);
}

TQuarloPtr<TGClass_GrainMain> Sedimentation() {
  auto m = TGClass_GrainMain::CreateRoot();
  m->SetAnalysisType(an_Areometer);
  TGClass_GrainAlluviumAnalysis* a = m->AlluviumAnalysis();
  Geometry(*a->Hydrometer(), 0.995, 1.03);
  a->Hydrometer()->SetName(QStringLiteral("H"));
  a->Agent()->SetName(QStringLiteral("Water"));
  // Viscosity and density are texts because they are formulas, which may contain the temperature
  // as $t$.
  a->Agent()->SetToughness(QStringLiteral("0.001"));
  a->Agent()->SetDensity(QStringLiteral("1"));
  a->SetGrainDensity(2.65);
  a->SetMd(50);
  // The sample's weight under water for a fluid of density 1: 50 * 1.65 / 2.65, about 31.13.
  a->SetMu(50 * 1.65 / 2.65);
  return m;
}

}  // namespace

TEST_F(Hydrometer, TemperatureCorrection) {
  // 20 degrees is the reference. A warmer fluid raises the reading, a colder one lowers it.
  struct Case { double T, Want; } cases[] = {{20, 0}, {25, 1.03}, {15, -0.77}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TGClass_GrainAlluviumAnalysis::Ct(c.T), c.Want) << c.T;
}

TEST_F(Hydrometer, EffectiveFallHeight) {
  // At the upper end of the interval the height is 2 + (14 - 70/28) / 2 = 7.75; the lower end adds
  // the scale length of 15. A corrected reading of 200 would give 7.75 - 15 * 170/35, which is
  // negative and becomes 0.
  struct Case { const char* What; double From, To, Rc, Want; } cases[] = {
      {"density interval, R' 30", 0.995, 1.030, 30, 7.75},
      {"density interval, R' -5", 0.995, 1.030, -5, 22.75},
      {"reading interval, R' 30", -5, 30, 30, 7.75},
      {"reading interval, R' -5", -5, 30, -5, 22.75},
      {"a height below 0 gives 0", 0.995, 1.030, 200, 0},
  };
  for (const Case& c : cases) {
    auto h = TGClass_GrainConfAreometer::CreateRoot();
    Geometry(*h, c.From, c.To);
    EXPECT_NEAR(TGClass_GrainAlluviumAnalysis::EffectiveFallHeight(*h, c.Rc), c.Want, 1e-9) << c.What;
  }
  auto h = TGClass_GrainConfAreometer::CreateRoot();
  Geometry(*h, 0.995, 1.03);
  h->SetCrossSectionSurface(0);  // no infinite height
  EXPECT_EQ(TGClass_GrainAlluviumAnalysis::EffectiveFallHeight(*h, 10), 0);
  h->SetCrossSectionSurface(28);
  // Both ends are now equal, so there is no span to interpolate over. Unlike the missing
  // cross-section, this is reported as an error.
  h->SetHeight8(0.995);
  EXPECT_THROW(TGClass_GrainAlluviumAnalysis::EffectiveFallHeight(*h, 10), EQuarloError);
}

TEST_F(Hydrometer, EvaluationGivesFiniteValues) {
  auto m = Sedimentation();
  TGClass_GrainAlluviumAnalysis* a = m->AlluviumAnalysis();
  auto* r = static_cast<TGClass_GrainAreometer*>(a->Readings()->CollectionItemClass(0));
  r->SetR(25);
  r->SetT(20);
  // The elapsed time is a fraction of a day, so one minute is 60/86400.
  r->SetTimeD(60 / 86400.0);
  a->ReCalc();
  // At 20 degrees nothing is added, so the reading of 25 counts in full: 100 / 31.13 * 25, about
  // 80.3 percent.
  EXPECT_NEAR(r->PassPercent(), 100 / a->Mu() * 25, 1e-9);
  const double hR = 7.75 + 15 * (5.0 / 35);  // R' 25
  // Stokes' law with viscosity 0.001, a density difference of 1.65, a fall height of about 9.89
  // and 60 seconds gives roughly 0.0428 mm.
  EXPECT_NEAR(r->Diameter(), std::sqrt(18.35 * 0.001 / 1.65 * hR / 60), 1e-12);
  // A cylinder without cross-section: diameter 0, no NaN or infinity.
  a->Hydrometer()->SetCrossSectionSurface(0);
  a->ReCalc();
  EXPECT_EQ(r->Diameter(), 0);
  // Same sample as the sieve analysis whose portion weight is 0: passing 0, not infinite.
  a->Hydrometer()->SetCrossSectionSurface(28);
  m->SetAnalysisType(an_Combined);
  // With a shared sample the passing also depends on the portion weight of the sieve analysis,
  // which is why that one is filled next.
  a->SetSingleProbe(1);
  m->FilterAnalysis()->SetProbeWeight(100);
  m->FilterAnalysis()->SetPortionWeight(0);
  a->ReCalc();
  EXPECT_TRUE(std::isfinite(r->PassPercent()));
  EXPECT_EQ(r->PassPercent(), 0);
  // Mu 0: passing 0.
  a->SetMu(0);
  EXPECT_EQ(a->CalcSquare(25, 0), 0);
}

TEST_F(Hydrometer, ReadingsMustDecrease) {
  auto m = Sedimentation();
  TGClass_GrainAlluviumAnalysis* a = m->AlluviumAnalysis();
  auto* first = static_cast<TGClass_GrainAreometer*>(a->Readings()->CollectionItemClass(0));
  first->SetR(25);
  first->SetTimeD(30 / 86400.0);
  auto* second = static_cast<TGClass_GrainAreometer*>(a->Readings()->AddClassToCollection(TGClass_GrainAreometer::StaticClass()));
  // 26 after 25 at a later time: the suspension gets thinner as grains settle, so a reading must
  // not rise.
  second->SetR(26);
  second->SetTimeD(60 / 86400.0);
  TTG_ValidInfo info;
  EXPECT_FALSE(a->ClassIsValid(a, info));
  EXPECT_EQ(info.ErrorMessage, ResStr(5332));
  // Now the reading falls, but its 20 seconds lie before the 30 of the first, which gives the
  // other message. The order in the list counts; readings are not sorted by time first.
  second->SetR(20);
  second->SetTimeD(20 / 86400.0);
  // A fresh info object, so the first message cannot pass for the second.
  TTG_ValidInfo info2;
  EXPECT_FALSE(a->ClassIsValid(a, info2));
  EXPECT_EQ(info2.ErrorMessage, ResStr(5331));
}

TEST_F(Hydrometer, ReadingsAreKeptInTheInterval) {
  auto m = Sedimentation();
  TGClass_GrainAlluviumAnalysis* a = m->AlluviumAnalysis();
  auto* r = static_cast<TGClass_GrainAreometer*>(a->Readings()->CollectionItemClass(0));
  r->FRho = 1.04;
  // The result tells whether the reading was left as it was; false means it was moved to the
  // nearest end. The density 1.03 then also sets R to (1.03 - 1) * 1000 = 30.
  EXPECT_FALSE(a->CheckinputAreometerReading(*r));
  EXPECT_DOUBLE_EQ(r->FRho, 1.03);
  EXPECT_NEAR(r->R(), 30, 1e-9);
  r->FRho = 1.01;
  EXPECT_TRUE(a->CheckinputAreometerReading(*r));

  // An interval in reading units keeps R within it, and the density reading follows.
  struct Case { double R, WantR, WantRho; bool Kept; } cases[] = {{40, 30, 1.03, false}, {-10, -5, 0.995, false}, {12, 12, 1.01, true}};
  Geometry(*a->Hydrometer(), -5, 30);
  // R 12 would match a density of 1.012, yet 1.01 stays: the density is rewritten only when R had
  // to be moved.
  for (const Case& c : cases) {
    r->SetR(c.R);
    // The previous pass may have changed the density, so it is set anew each time.
    r->FRho = 1.01;
    EXPECT_EQ(a->CheckinputAreometerReading(*r), c.Kept) << c.R;
    EXPECT_NEAR(r->R(), c.WantR, 1e-9) << c.R;
    EXPECT_NEAR(r->FRho, c.WantRho, 1e-9) << c.R;
  }
  // A reversed interval is reported.
  Geometry(*a->Hydrometer(), 30, 20);
  EXPECT_THROW(a->CheckinputAreometerReading(*r), EQuarloError);
}

TEST_F(Hydrometer, DefaultReadingsFromTheConfiguredTimes) {
  TGClass_GrainConfiguration* config = CreateGlobalGrainConfiguration();
  auto* set = static_cast<TGClass_GrainConfAreometerDefaultTimesSet*>(
      config->AreometerDefaultTimesSets()->AddClassToCollection(TGClass_GrainConfAreometerDefaultTimesSet::StaticClass()));
  // Marks this set as the one new analyses take their times from.
  set->SetIsDefault(1);
  TGClass_GrainConfAreometerDefaultTimes* times = set->GrainConfAreometerDefaultTimes();
  // The new collection already has a first entry, which is filled; the other three are added
  // behind it.
  static_cast<TGClass_GrainConfAreometerDefaultTime*>(times->CollectionItemClass(0))->SetSeconds(30);
  for (auto [h, mi] : {std::pair{0, 1}, {0, 2}, {1, 0}}) {
    auto* t = static_cast<TGClass_GrainConfAreometerDefaultTime*>(times->AddClassToCollection(TGClass_GrainConfAreometerDefaultTime::StaticClass()));
    t->SetHours(h);
    t->SetMinutes(mi);
  }
  // Only a configuration read from its file serves.
  EXPECT_EQ(TGClass_GrainMain::CreateRoot()->AlluviumAnalysis()->Readings()->Count(), 1);
  // Set by hand in place of reading a file. The readings are made together with the analysis, so a
  // new one has to be created afterwards.
  config->LoadedFromFile = true;
  auto m = TGClass_GrainMain::CreateRoot();
  TGClass_GrainAreometers* readings = m->AlluviumAnalysis()->Readings();
  ASSERT_EQ(readings->Count(), 4);
  // Hours and minutes become seconds: 1 minute is 60, 1 hour is 3600.
  const double want[] = {30, 60, 120, 3600};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(static_cast<TGClass_GrainAreometer*>(readings->CollectionItemClass(i))->TimeD() * 86400, want[i], 1e-6);
}

TEST_F(Hydrometer, TheFluidFormulasTakeTheTemperatureWithTwelveSignificantDigits) {
  // The temperature goes into the formulas in general format with 12 significant digits:
  // 20.1234567890123 is written 20.123456789, so that this viscosity is exactly 0.001 (with
  // more digits the difference would scale up to 1.23e-5 and the diameter would grow).
  auto m = Sedimentation();
  TGClass_GrainAlluviumAnalysis* a = m->AlluviumAnalysis();
  // The steep factor makes the cut digits visible: a viscosity larger by 1.23e-5 is about 1.2
  // percent, which moves the diameter by some 0.0003, far beyond the tolerance.
  a->Agent()->SetToughness(QStringLiteral("0.001 + ($t$ - 20.123456789) * 1000000"));
  auto* r = static_cast<TGClass_GrainAreometer*>(a->Readings()->CollectionItemClass(0));
  r->SetR(25);
  r->SetT(20.1234567890123);
  r->SetTimeD(60 / 86400.0);
  // The grading curve recalculates the sedimentation analysis it reads.
  m->GetMessVals(nullptr, false);
  // The height is still that for 25, so 20.12 degrees must not yet add a correction to the
  // reading.
  const double hR = 7.75 + 15 * (5.0 / 35);  // R' 25
  EXPECT_NEAR(r->Diameter(), std::sqrt(18.35 * 0.001 / 1.65 * hR / 60), 1e-12);
  // One reading gives one curve point.
  ASSERT_EQ(m->GrainCalcs()->ValueCount(), 1);
  EXPECT_NEAR(m->GrainCalcs()->m_Values->PointAt(0)->RX(), r->Diameter(), 1e-15);
}
