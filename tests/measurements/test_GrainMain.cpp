// The grain-size analysis object: defaults, the completion time, the tree, the sieve and
// Koehn calculations, the authoritative grain size and the grading curve.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Quarlo.Dialogs.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"
#include "tables/TG_Table.h"

namespace {

// Checks the analysis object from its defaults to the finished grading curve. The setters are
// followed by an explicit RecalcFilterData, which derives sums, percentages and the largest grain
// from the sieve residues; SieveAnalysis() does this for most tests and Column() reads one derived
// value from all sieves. With pre-sieving on, the passing is also scaled by the pre-sieve's
// result. GetMessVals then turns the sieves into curve points and table records. Questions go to a
// global dialog object, which CalcDgAsksAndTakesTheLargestShare replaces by a TAnswer with a fixed
// reply.
class GrainMain : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMeasurementClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
  // The dialogs in use may be a local TAnswer of the test, so the global pointer must not outlast
  // it.
  void TearDown() override { SetQuarloDialogs(nullptr); }
};

// Answers every question with a fixed result and counts the questions.
class TAnswer : public TNoDialogs {
 public:
  explicit TAnswer(int AResult) : FResult(AResult) {}
  // The request is ignored: each question gets the same result, and the count tells whether and
  // how often one was asked.
  int MessageDlg(const TMessageDlgRequest&) override {
    ++Asked;
    return FResult;
  }
  int Asked = 0;

 private:
  int FResult;
};

// Sieves 2, 1, 0.5 mm and the pan with the given residues.
void SetSieves(TGClass_GrainFilterAnalysis& A, QList<double> residues, QList<double> diameters = {2, 1, 0.5, 0}) {
  // Sieves run from coarse to fine, with diameter 0 for the pan. The loop follows the diameters,
  // so residues needs at least as many entries. Only input values are set here; the caller has to
  // recalculate.
  TGClass_GrainFilters* f = A.Filters();
  // Empties the collection first, so that a second call replaces the sieves and does not add to
  // them.
  f->FreeAll();
  for (int i = 0; i < diameters.size(); ++i) {
    auto* s = static_cast<TGClass_GrainFilter*>(f->AddClassToCollection(TGClass_GrainFilter::StaticClass()));
    s->SetDiameter(diameters[i]);
    s->SetRemainder(residues[i]);
  }
}

// The getter comes in as a member pointer, so one helper serves all columns and a whole column can
// be compared with one list.
QList<double> Column(const TGClass_GrainFilterAnalysis& A, double (TGClass_GrainFilter::*get)() const) {
  QList<double> out;
  for (TGClass_GrainFilter* f : ItemsOf<TGClass_GrainFilter>(A.Filters())) out << (f->*get)();
  return out;
}

TQuarloPtr<TGClass_GrainMain> SieveAnalysis(QList<double> residues) {
  auto m = TGClass_GrainMain::CreateRoot();
  m->SetAnalysisType(an_Filter);
  TGClass_GrainFilterAnalysis* a = m->FilterAnalysis();
  // With both masses at 100 the residues read directly as percentages.
  a->SetNetWeight(100);
  a->SetProbeWeight(100);
  SetSieves(*a, residues);
  // Has to come last, since it computes from the masses and sieves set above.
  a->RecalcFilterData();
  return m;
}

// An empty text stands for a valid object, which lets a test compare valid and invalid cases in
// the same way.
QString Invalid(TG_Quarlo& AObject) {
  TTG_ValidInfo info;
  return AObject.ClassIsValid(&AObject, info) ? QString() : info.ErrorMessage;
}

}  // namespace

TEST_F(GrainMain, NewAnalysisDefaults) {
  auto m = TGClass_GrainMain::CreateRoot();
  EXPECT_EQ(m->AnalysisType(), an_None);
  EXPECT_EQ(m->FilterAnalysis()->LargestGrain(), 10000);
  EXPECT_EQ(m->PreFilterAnalysis()->LargestGrain(), 10000);
  EXPECT_TRUE(m->AlluviumAnalysis()->EqualDin());
  EXPECT_EQ(m->GrainChartSetup()->Quality(), 6);
  EXPECT_EQ(m->GrainChartSetup()->StorageTypeBeyer(), 1);
  // Comparing the value with its own truncation tests the start value without knowing the current
  // time.
  EXPECT_EQ(m->Completed(), TruncateToMinutes(m->Completed()));
  EXPECT_EQ(m->KoehnAnalysis()->KoehnPercent(), 1);
  ASSERT_NE(m->GrainCalcs()->m_Values, nullptr);
  EXPECT_EQ(m->GrainCalcs()->m_Values->Count(), 0);
  EXPECT_EQ(m->FilterAnalysis()->GetUserClassName(), ResStr(5794));
  EXPECT_EQ(m->PreFilterAnalysis()->GetUserClassName(), ResStr(5695));
  // Only the analysis' own sieve analysis is named so; any other is a pre-sieve stage.
  EXPECT_EQ(TGClass_GrainFilterAnalysis::CreateRoot()->GetUserClassName(), ResStr(5695));
  EXPECT_TRUE(m->PreFilterAnalysis()->IsPreSieve());
  EXPECT_FALSE(m->FilterAnalysis()->IsPreSieve());
}

TEST_F(GrainMain, CompletedIsTruncatedToTheMinute) {
  // 10:15:59 shows that seconds are cut and not rounded. 23:52 and 0:02 have no exact binary day
  // fraction, so careless cutting could lose a whole minute there.
  struct Case { int H, M, S; int WantH, WantM; } cases[] = {
      {10, 15, 59, 10, 15}, {23, 52, 0, 23, 52}, {0, 2, 0, 0, 2}, {12, 0, 30, 12, 0}};
  auto m = TGClass_GrainMain::CreateRoot();
  for (const Case& c : cases) {
    // Day 45000 plus a fraction: 10:15:59 is 36959 seconds, of which 615 whole minutes must
    // remain.
    const TDateTime v = 45000 + (c.H * 3600 + c.M * 60 + c.S) / 86400.0;
    m->SetCompleted(v);
    const double minutes = (m->Completed() - 45000) * 1440;
    EXPECT_NEAR(minutes, c.WantH * 60 + c.WantM, 1e-6) << c.H << ":" << c.M << ":" << c.S;
    EXPECT_EQ(std::llround(minutes), c.WantH * 60 + c.WantM);
    // Compared exactly: the stored value must be the total number of minutes divided by 1440, here
    // (64800000 + 615) / 1440 for 10:15. Adding day and fraction separately could differ in the
    // last bit.
    EXPECT_EQ(m->Completed(), (45000 * 1440.0 + c.WantH * 60 + c.WantM) / 1440.0);
  }
}

TEST_F(GrainMain, KoehnPercentZeroReadsBackAsOne) {
  auto m = TGClass_GrainMain::CreateRoot();
  // 0 is not kept as a percentage; after saving and loading, the default of 1 stands in its place.
  m->KoehnAnalysis()->SetKoehnPercent(0);
  auto back = TGClass_GrainMain::CreateRoot();
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(m->SaveQuarloClassToBytes()));
  EXPECT_EQ(back->KoehnAnalysis()->KoehnPercent(), 1);
}

TEST_F(GrainMain, TreeChildren) {
  // Compares display names in order, so both the choice of children and their sequence are fixed.
  auto names = [](const TGClass_GrainMain& m) {
    QStringList out;
    for (TG_Quarlo* q : m.TreeChildren()) out << q->GetUserClassName();
    return out;
  };
  auto m = TGClass_GrainMain::CreateRoot();
  m->SetAnalysisType(an_Combined);
  m->SetKoehn(1);
  m->SetPreSieve(true);
  // The pre-sieve comes before the sieve analysis. With Koehn on, its entry 5369 takes the place
  // that the hydrometer's 5795 has below.
  EXPECT_EQ(names(*m), (QStringList{ResStr(5695), ResStr(5794), ResStr(5369), ResStr(1545), ResStr(5674)}));
  m->SetKoehn(0);
  m->SetPreSieve(false);
  EXPECT_EQ(names(*m), (QStringList{ResStr(5794), ResStr(5795), ResStr(1545), ResStr(5674)}));
  m->SetAnalysisType(an_None);
  // Without an analysis type the two entries common to all cases remain.
  EXPECT_EQ(names(*m), (QStringList{ResStr(1545), ResStr(5674)}));
}

TEST_F(GrainMain, SieveAnalysisValues) {
  // The sums run from coarse to fine, 10, 30, 60, 100, and the passing is 100 minus the sum: 90,
  // 70, 40, 0.
  auto m = SieveAnalysis({10, 20, 30, 40});
  const TGClass_GrainFilterAnalysis& a = *m->FilterAnalysis();
  EXPECT_EQ(Column(a, &TGClass_GrainFilter::RemainderSum), (QList<double>{10, 30, 60, 100}));
  EXPECT_EQ(Column(a, &TGClass_GrainFilter::PassPercent), (QList<double>{90, 70, 40, 0}));
  EXPECT_EQ(Column(a, &TGClass_GrainFilter::SingleRemainderPercent), (QList<double>{10, 20, 30, 40}));
  EXPECT_EQ(Column(a, &TGClass_GrainFilter::PassPercentAll), (QList<double>{90, 70, 40, 0}));
  EXPECT_EQ(a.Remainder(), 100);
  // The portion weight is what fell through the finest sieve into the pan.
  EXPECT_EQ(a.PortionWeight(), 40);
  // The 2 mm sieve kept 10, so some grains are larger than any sieve and the size stays at its
  // default.
  EXPECT_EQ(a.LargestGrain(), 10000);

  // Nothing stays on the 2 mm sieve, so 2 is an upper limit for the grains and becomes the largest
  // grain.
  auto empty2 = SieveAnalysis({0, 20, 30, 50});
  EXPECT_EQ(empty2->FilterAnalysis()->LargestGrain(), 2);
}

TEST_F(GrainMain, ZeroMassesGiveZeroPercentages) {
  auto m = SieveAnalysis({10, 20, 30, 40});
  TGClass_GrainFilterAnalysis* a = m->FilterAnalysis();
  a->SetProbeWeight(0);
  a->RecalcFilterData();
  // The sums are plain masses and need no division, so they survive a sample mass of 0; the
  // percentages would divide by it and become 0.
  EXPECT_EQ(Column(*a, &TGClass_GrainFilter::RemainderSum), (QList<double>{10, 30, 60, 100}));
  EXPECT_EQ(Column(*a, &TGClass_GrainFilter::PassPercent), (QList<double>{0, 0, 0, 0}));
  EXPECT_EQ(Column(*a, &TGClass_GrainFilter::RemainderPercent), (QList<double>{0, 0, 0, 0}));

  // A pre-sieve without sample mass scales the sieve analysis to 0, never to NaN.
  a->SetProbeWeight(100);
  m->SetPreSieve(true);
  m->PreFilterAnalysis()->SetProbeWeight(0);
  // The scale factor is portion weight over sample mass, here 50/0.
  m->PreFilterAnalysis()->SetPortionWeight(50);
  a->RecalcFilterData();
  // NaN equals nothing, so this comparison fails for it as well.
  for (double v : Column(*a, &TGClass_GrainFilter::PassPercentAll)) EXPECT_EQ(v, 0);
  // Half the pre-sieve sample below its finest sieve: half the passing.
  m->PreFilterAnalysis()->SetProbeWeight(100);
  a->RecalcFilterData();
  EXPECT_EQ(Column(*a, &TGClass_GrainFilter::PassPercentAll), (QList<double>{45, 35, 20, 0}));
}

TEST_F(GrainMain, PreSieveRecalculatesTheSieveAnalysis) {
  auto m = SieveAnalysis({10, 20, 30, 40});
  m->SetPreSieve(true);
  TGClass_GrainFilterAnalysis* pre = m->PreFilterAnalysis();
  pre->SetNetWeight(200);
  pre->SetProbeWeight(200);
  // 100 of 200 reaches the pan of the pre-sieve, so the factor is 0.5 and the passing of 90
  // becomes 45.
  SetSieves(*pre, {50, 50, 100}, {63, 31.5, 0});
  // Only the pre-sieve is recalculated here; the sieve analysis has to follow by itself, as its
  // values depend on the factor.
  pre->RecalcFilterData();
  EXPECT_EQ(pre->PortionWeight(), 100);
  EXPECT_EQ(Column(*m->FilterAnalysis(), &TGClass_GrainFilter::PassPercentAll), (QList<double>{45, 35, 20, 0}));
}

TEST_F(GrainMain, CalcDgAsksAndTakesTheLargestShare) {
  // The largest share, 40, lies between the 0.5 mm sieve and the pan at 0, and the result is the
  // middle, 0.25. A declined question gives 0, meaning no value.
  struct Case { const char* What; int Answer; double Want; int Asked; } cases[] = {
      {"Yes", mrYes, 0.25, 1}, {"No", mrNo, 0, 1}};
  for (const Case& c : cases) {
    TAnswer dialogs(c.Answer);
    SetQuarloDialogs(&dialogs);
    auto m = SieveAnalysis({10, 20, 30, 40});
    // A value already present, to show that a declined question does not overwrite it with 0.
    m->GrainAddon()->SetDg(7);
    EXPECT_EQ(m->FilterAnalysis()->CalcDg(), c.Want) << c.What;
    // Read before GrainAddon()->CalcDg(), which can ask again and raise the count.
    EXPECT_EQ(dialogs.Asked, c.Asked) << c.What;
    m->GrainAddon()->CalcDg();
    EXPECT_EQ(m->GrainAddon()->Dg(), c.Want > 0 ? c.Want : 7) << c.What;
  }
  // The TAnswer of the last pass no longer exists, so the pointer has to be cleared before the
  // next question.
  SetQuarloDialogs(nullptr);  // no dialogs: the default button, No
  auto m = SieveAnalysis({10, 20, 30, 40});
  EXPECT_EQ(m->FilterAnalysis()->CalcDg(), 0);
}

TEST_F(GrainMain, SieveChecks) {
  // The residues add up to 100, which a net weight of 90 cannot hold. Missing sieves are an error
  // only for a sieve analysis with pre-sieving; message 0 stands for valid.
  struct Case { const char* What; TTrialType Type; bool Pre; QList<double> Residues; double Net; quint16 Msg; } cases[] = {
      {"valid", an_Filter, true, {10, 20, 30, 40}, 100, 0},
      {"more than the sample", an_Filter, true, {10, 20, 30, 40}, 90, 5353},
      {"no sieves", an_Filter, true, {}, 100, 5367},
      {"no sieves, hydrometer type", an_Areometer, true, {}, 100, 0},
      {"no sieves, no pre-sieving", an_Filter, false, {}, 100, 0},
  };
  for (const Case& c : cases) {
    auto m = TGClass_GrainMain::CreateRoot();
    m->SetAnalysisType(c.Type);
    m->SetPreSieve(c.Pre);
    TGClass_GrainFilterAnalysis* a = m->FilterAnalysis();
    a->SetNetWeight(c.Net);
    a->SetProbeWeight(100);
    QList<double> d = {2, 1, 0.5, 0};
    // Cuts the diameters to the number of residues, so an empty residue list gives no sieves at
    // all.
    SetSieves(*a, c.Residues, d.mid(0, c.Residues.size()));
    a->RecalcFilterData();
    EXPECT_EQ(Invalid(*a), c.Msg ? ResStr(c.Msg) : QString()) << c.What;
  }
  auto m = SieveAnalysis({10, 20, 30, 40});
  m->SetPreSieve(true);
  // The sums must not fall from one sieve to the next, and 5 after 30 does. It is set by hand
  // after the calculation, since a new RecalcFilterData would restore 60.
  m->FilterAnalysis()->Filters()->Filter(2)->SetRemainderSum(5);
  EXPECT_EQ(Invalid(*m->FilterAnalysis()), ResStr(5354));
}

TEST_F(GrainMain, GradingCurveOfASieveAnalysis) {
  auto m = SieveAnalysis({10, 20, 30, 40});
  auto table = TGClass_Table::CreateRoot();
  m->GetMessVals(table.get(), true);
  const TGClass_PolyPoints* curve = m->GrainCalcs()->m_Values.get();
  // Four sieves give three points: the pan has no diameter to plot.
  ASSERT_EQ(curve->Count(), 3);
  QList<double> xs, ys;
  for (TGClass_PolyPoint* p : ItemsOf<TGClass_PolyPoint>(curve)) {
    xs << p->RX();
    ys << p->RY();
  }
  // The curve runs from fine to coarse, the reverse of the sieve order.
  EXPECT_EQ(xs, (QList<double>{0.5, 1, 2}));
  EXPECT_EQ(ys, (QList<double>{40, 70, 90}));
  ASSERT_EQ(table->RecordCount(), 3);
  EXPECT_EQ(table->GetRecord(0)->GetValueReal(0), 0.5);
  EXPECT_EQ(table->GetRecord(0)->GetValueReal(1), 40);
  // Not summarised: the share of each fraction.
  m->GetMessVals(table.get(), false);
  // The second call appends to the table instead of clearing it, so 3 old and 3 new records make
  // 6.
  EXPECT_EQ(table->RecordCount(), 6);
  // Record 3 is the first of the new ones, the 0.5 mm sieve with its own residue of 30 instead of
  // the passing of 40.
  EXPECT_EQ(table->GetRecord(3)->GetValueReal(1), 30);
}

TEST_F(GrainMain, HydrometerReadingDensity) {
  auto r = TGClass_GrainAreometer::CreateRoot();
  r->SetR(25.4);
  r->AfterInitClass();
  // 1 + 25.4/1000 is 1.0254, which is kept with three decimals.
  EXPECT_DOUBLE_EQ(r->FRho, 1.025);
}
