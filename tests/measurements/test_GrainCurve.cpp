// The characteristic values of a grading curve: diameters, coefficients, permeabilities, the
// filter factor, the characteristic number, the soil name with shares and the soil group.
#include <gtest/gtest.h>

#include <cmath>

#include "base/FormatSettings.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// The number format is a global setting that decides the decimal separator of the calculated
// texts. It is set before each test and restored in TearDown, which also runs after a failed
// assertion, so German settings cannot leak into a later test.
class GrainCurve : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMeasurementClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    SetFormatSettings(TFormatSettings::English());
  }
  void TearDown() override { SetFormatSettings(TFormatSettings::English()); }
};

using TPoints = QList<std::pair<double, double>>;

// Each pair is a diameter in mm and the percentage passing it. The caller has to keep the returned
// object, because the plain pointer from GrainCalcs() is used only while that object lives.
TQuarloPtr<TGClass_GrainMain> WithCurve(const TPoints& APoints) {
  auto m = TGClass_GrainMain::CreateRoot();
  for (const auto& [d, p] : APoints) m->GrainCalcs()->AddValue(d, p);
  return m;
}

// A curve through d10 and d60 (linear between them) reaching 100 % at twice d60.
TPoints ByD10D60(double d10, double d60) { return {{d10, 10}, {d60, 60}, {2 * d60, 100}}; }

// A const object without an initializer compiles only as long as the type supplies its own default
// values, so a new member of TGrainCurveLookup needs one too.
const TGrainCurveLookup Linear;

}  // namespace

TEST_F(GrainCurve, EmptyCurveGivesNoTextsAndNoNumbers) {
  auto m = WithCurve({});
  TGClass_GrainCalcs* c = m->GrainCalcs();
  // The marker shows that CalcC returns before touching the stored text when the curve has no
  // points.
  c->m_d10 = QStringLiteral("kept");
  EXPECT_EQ(c->CalcC(Linear), 0);
  EXPECT_EQ(c->m_d10, QStringLiteral("kept"));
  // Cleared so that the marker cannot be mistaken below for a text that CalculateGrainParams
  // produced.
  c->m_d10.clear();
  c->CalculateGrainParams(tgpdt_linear, 10, m->GrainChartSetup());
  for (const QString* t : {&c->m_KeyNumber, &c->m_U, &c->m_C, &c->m_Hazen, &c->m_Beyer, &c->m_BeyerLagerung,
                           &c->m_Seelheim, &c->m_USBR, &c->m_d10, &c->m_d60})
    EXPECT_EQ(*t, QString());
  EXPECT_EQ(c->CalcU(Linear), 0);
  EXPECT_EQ(c->CalcFg(Linear), 0);
  EXPECT_EQ(c->CalcKfSeelheim(Linear), 0);
  EXPECT_EQ(c->CalcKfUSBR(Linear), 0);
  EXPECT_EQ(c->CalcKeyName(m->GrainChartSetup()->Ident(), Linear), QString());
  EXPECT_EQ(c->CalcDIN18196(Linear, 45, 20), QString());
  EXPECT_EQ(c->CalcDIN18196(Linear, 0, 0), QString());
}

TEST_F(GrainCurve, PermeabilitiesAndFilterFactor) {
  // U is d60 / d10. With d10 fixed at 0.2 the Hazen result divided by d10 squared is 0.0139 at U 2
  // and 0.0116 at U 4; for Beyer the factor is 0.010, 0.009 and 0.008 at U 2, 4 and 5.5. Outside
  // its range a method returns the limit that was broken instead of a number.
  struct Case {
    const char* What;
    double D10, D60;
    const char *Hazen, *Beyer, *Loose, *Medium, *Dense;
    double Fg;
  } cases[] = {
      {"U 4", 0.2, 0.8, "4.640E-04", "3.600E-04", "4.862E-02", "3.649E-02", "2.878E-02", 9},
      {"U 2", 0.2, 0.4, "5.560E-04", "4.000E-04", "5.381E-02", "4.185E-02", "3.395E-02", 7},
      {"U 5.5", 0.2, 1.1, "U>5", "3.200E-04", "4.610E-02", "3.404E-02", "2.648E-02", 10},
      {"U 25", 0.1, 2.5, "U>5", "6.000E-05", "U>20", "U>20", "U>20", 10},
      {"d10 0.05", 0.05, 0.2, "D10<0,1", "D10<0,06", "D10<0,06", "D10<0,06", "D10<0,06", 9},
      {"d10 4", 4, 8, "D10>3", "D10>0,6", "D10>0,6", "D10>0,6", "D10>0,6", 7},
      {"no d10", 0, 0, "U=0", "U=0", "U=0", "U=0", "U=0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The substitute curve starts at 20 %, so it has no diameter for 10 %; d10 and U are then 0.
    auto m = WithCurve(c.D10 > 0 ? ByD10D60(c.D10, c.D60) : TPoints{{0.5, 20}, {2, 100}});
    TGClass_GrainCalcs* g = m->GrainCalcs();
    // The limit texts are fixed and keep their decimal comma under the English settings too,
    // unlike the formatted numbers.
    EXPECT_EQ(g->CalcKfHazen(Linear), QString::fromLatin1(c.Hazen));
    EXPECT_EQ(g->CalcKfBeyer(Linear), QString::fromLatin1(c.Beyer));
    EXPECT_EQ(g->CalcKfBeyerLagerung(Linear, 0), QString::fromLatin1(c.Loose));
    EXPECT_EQ(g->CalcKfBeyerLagerung(Linear, 1), QString::fromLatin1(c.Medium));
    EXPECT_EQ(g->CalcKfBeyerLagerung(Linear, 2), QString::fromLatin1(c.Dense));
    // An unknown density index is treated as medium, the same as 1.
    EXPECT_EQ(g->CalcKfBeyerLagerung(Linear, 7), QString::fromLatin1(c.Medium));
    EXPECT_DOUBLE_EQ(g->CalcFg(Linear), c.Fg);
  }
}

TEST_F(GrainCurve, FilterFactorOfTheUniformity) {
  // The factor is 5 + U for U above 1, giving 6.5 at 1.5, and stays at 10 from U 5 on. U of 1 or
  // less gives 0.
  struct Case { double U, Fg; } cases[] = {{0, 0}, {1, 0}, {1.5, 6.5}, {4, 9}, {5, 10}, {5.5, 10}, {40, 10}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TGClass_GrainCalcs::FilterFactor(c.U), c.Fg) << c.U;
}

TEST_F(GrainCurve, CalculatedTextsOfOneCurve) {
  // Interpolation is linear in the diameter, not in its logarithm: d30 lies a quarter of the way
  // from 20 to 60 %, so 0.1 + 0.4 / 4 = 0.2. U is 0.5 / 0.05 = 10, and C is 0.2 * 0.2 / (0.05 *
  // 0.5) = 1.6.
  auto m = WithCurve({{0.05, 10}, {0.1, 20}, {0.5, 60}, {1, 100}});
  TGClass_GrainCalcs* g = m->GrainCalcs();
  g->CalculateGrainParams(tgpdt_linear, 10, m->GrainChartSetup());
  EXPECT_EQ(g->m_d10, QStringLiteral("0.0500"));
  EXPECT_EQ(g->m_d30, QStringLiteral("0.2000"));
  EXPECT_EQ(g->m_d50, QStringLiteral("0.4000"));
  EXPECT_EQ(g->m_d60, QStringLiteral("0.5000"));
  EXPECT_EQ(g->m_d90, QStringLiteral("0.8750"));
  EXPECT_EQ(g->m_U, QStringLiteral("10.0000"));
  EXPECT_EQ(g->m_C, QStringLiteral("1.6000"));
  EXPECT_EQ(g->m_Seelheim, QStringLiteral("5.712E-04"));  // 0.00357 * 0.4^2
  EXPECT_EQ(g->m_USBR, QStringLiteral("1.804E-05"));      // 0.0036 * 0.1^2.3
  EXPECT_EQ(g->m_Hazen, QStringLiteral("U>5"));
  // The user's decimal separator.
  SetFormatSettings(TFormatSettings::German());
  // The texts are formatted when they are calculated, so a new separator shows only after another
  // calculation.
  g->CalculateGrainParams(tgpdt_linear, 10, m->GrainChartSetup());
  EXPECT_EQ(g->m_d10, QStringLiteral("0,0500"));
  EXPECT_EQ(g->m_Seelheim, QStringLiteral("5,712E-04"));
  // USBR only for d10 up to 0.06 and d20 up to 0.11.
  auto coarse = WithCurve(ByD10D60(0.2, 0.8));
  EXPECT_EQ(coarse->GrainCalcs()->CalcKfUSBR(Linear), 0);
}

TEST_F(GrainCurve, ScaleOfTheIntegerCurveStaysWithin32Bits) {
  // 10^Quality times 100 % or the largest diameter must fit into a 32-bit integer; a larger
  // exponent is lowered to the largest one that fits, so the values stay those of the curve.
  struct Case { int Quality; double Largest; int Safe; } cases[] = {
      {6, 1.6, 6}, {7, 1.6, 7}, {8, 1.6, 7}, {9, 1.6, 7}, {20, 1.6, 7}, {255, 1.6, 7}, {9, 100, 7}, {9, 300, 6}, {2, 300, 2}};
  // The limit is 2147483647. Up to a diameter of 100 the 100 % decides: 100 * 10^7 fits and 100 *
  // 10^8 does not, hence 7. With 300 mm, 300 * 10^7 is already too large, hence 6.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Quality);
    auto m = WithCurve({{0.2, 10}, {0.8, 60}, {c.Largest, 100}});
    // The exponent is also stored in the setup, because CalculateGrainParams gets the setup while
    // GetScaledCurve gets the number directly.
    m->GrainChartSetup()->SetQuality(quint8(c.Quality));
    TGClass_GrainCalcs* g = m->GrainCalcs();
    EXPECT_EQ(g->SafeQuality(c.Quality), c.Safe);
    // Starts at a value that is no valid exponent, so the comparison below fails if GetScaledCurve
    // does not set it.
    qint32 used = -1;
    auto scaled = g->GetScaledCurve(c.Quality, used);
    EXPECT_EQ(used, c.Safe);
    // Point 2 is the last one, at 100 %; with exponent 7 its integer value is 1000000000.
    EXPECT_EQ(scaled->PointAt(2)->Y(), qint32(std::llround(100 * std::pow(10.0, c.Safe))));
    g->CalculateGrainParams(tgpdt_linear, 10, m->GrainChartSetup());
    // From exponent 4 on, one integer step is 0.0001 or finer, which matches the four decimals of
    // the diameter texts.
    if (c.Safe >= 4) {
      EXPECT_EQ(g->m_d10, QStringLiteral("0.2000"));
      EXPECT_EQ(g->m_d60, QStringLiteral("0.8000"));
      EXPECT_EQ(g->m_Hazen, QStringLiteral("4.640E-04"));
    }
  }
}

TEST_F(GrainCurve, ValuesThatAreNoNumbersAreNotTaken) {
  auto m = WithCurve({{0.2, 10}, {NAN, 30}, {0.8, INFINITY}, {0.8, 60}, {1.6, 100}});
  TGClass_GrainCalcs* g = m->GrainCalcs();
  // Two of the five points are dropped: one has no valid diameter, the other no finite percentage.
  EXPECT_EQ(g->ValueCount(), 3);
  g->ClearValues();
  EXPECT_EQ(g->ValueCount(), 0);
  // A single point: nothing can be interpolated, every value is 0 or a limit text.
  g->AddValue(1, 100);
  g->CalculateGrainParams(tgpdt_linear, 10, m->GrainChartSetup());
  EXPECT_EQ(g->m_U, QString());
  EXPECT_EQ(g->m_C, QString());
  EXPECT_EQ(g->m_Hazen, QStringLiteral("U=0"));
  // Unlike the empty curve, which leaves the text empty, a curve with one point gives a formatted
  // zero for d10.
  EXPECT_EQ(g->m_d10, QStringLiteral("0.0000"));
}

TEST_F(GrainCurve, EqualDiametersAreSeparatedInTheCopyOnly) {
  auto m = WithCurve({{0.5, 20}, {0.5, 50}, {2, 100}});
  TGClass_GrainCalcs* g = m->GrainCalcs();
  // Interpolating between two points of equal diameter would divide by zero. The first point wins,
  // so the result is 20 and not 50.
  const double p = g->PassingAt(0.5, Linear);
  EXPECT_TRUE(std::isfinite(p));
  EXPECT_EQ(p, 20);
  // The stored second point keeps exactly 0.5; separating the points must not move the measured
  // data.
  EXPECT_EQ(g->m_Values->PointAt(1)->RX(), 0.5);
}

TEST_F(GrainCurve, CharacteristicNumber) {
  // The digits stand for clay, silt, sand, gravel and stones in tenths. They fit the differences
  // of the rounded passing values: 25 and 65 % become 2 and 6, so with clay 1 the number is 1, 2 -
  // 1, 6 - 2, 10 - 6 and 0. A full share is written as 10, which makes "001000" six characters
  // long.
  struct Case { const char* What; TPoints Points; const char* Want; } cases[] = {
      {"ending at 16 mm with 100 %: gravel takes the rest, stones 0", {{0.002, 5}, {0.063, 20}, {2, 60}, {16, 100}}, "11440"},
      {"halves go to the even neighbour", {{0.002, 5}, {0.063, 25}, {2, 65}, {16, 100}}, "11440"},
      {"no clay value while more than 15 % pass 0.063 mm", {{0.063, 20}, {2, 100}}, ""},
      {"all sand", {{0.063, 0}, {2, 100}}, "001000"},
      {"a small share counts as one tenth", {{0.002, 0.4}, {0.063, 3}, {2, 50}, {60, 100}}, "10450"},
      {"first 100 % point sets the largest grain", {{0.002, 10}, {0.063, 30}, {2, 100}, {8, 100}}, "12700"},
  };
  for (const Case& c : cases) {
    auto m = WithCurve(c.Points);
    EXPECT_EQ(m->GrainCalcs()->CalcKeyNumber(Linear), QString::fromLatin1(c.Want)) << c.What;
  }
}

namespace {

struct TRange {
  double From, To;
  const char* Short;
};

// Replaces the ranges already in the rule. The order of ARanges is kept, and it matters: equal
// shares are named in that order.
void SetRanges(TGClass_GrainConfIdent& I, const QList<TRange>& ARanges) {
  TGClass_GrainConfIdentRanges* r = I.GrainConfIdentRanges();
  r->FreeAll();
  for (const TRange& x : ARanges) {
    auto* item = static_cast<TGClass_GrainConfIdentRange*>(r->AddClassToCollection(TGClass_GrainConfIdentRange::StaticClass()));
    item->SetFromV(x.From);
    item->SetToV(x.To);
    item->SetNameShort(QString::fromLatin1(x.Short));
  }
}

}  // namespace

TEST_F(GrainCurve, SoilNameWithShares) {
  // The shares are differences of the passing values: 4.4 clay, 10 silt, 60.2 sand and 25.4
  // gravel. The 4.4 % do not appear in the name.
  const TPoints mixed = {{0.002, 4.4}, {0.063, 14.4}, {2, 74.6}, {63, 100}};
  const TPoints halves = {{0.002, 0}, {0.063, 50}, {2, 100}};
  struct Case {
    const char* What;
    TPoints Points;
    QList<TRange> Ranges;
    const char* Want;
  } cases[] = {
      // The gravel range reaches beyond the curve: its share runs up to the last point.
      {"sand, gravel, silt, clay", mixed, {{0, 0.002, "T"}, {0.002, 0.063, "U"}, {0.063, 2, "S"}, {2, 100, "G"}},
       "S*(60%),g(25%),u'(10%)"},
      {"equal shares in rule order", halves, {{0.002, 0.063, "A"}, {0.063, 2, "B"}}, "A*(50%),b*(50%)"},
      {"equal shares in rule order, reversed", halves, {{0.063, 2, "B"}, {0.002, 0.063, "A"}}, "B*(50%),a*(50%)"},
  };
  for (const Case& c : cases) {
    auto m = WithCurve(c.Points);
    TGClass_GrainConfIdent* ident = m->GrainChartSetup()->Ident();
    // Shares below 15 get the lower sign and shares above 30 the upper one: u' for 10 %, S* for 60
    // %, and a plain g for 25 %. The largest share comes first with a capital letter.
    ident->SetLowerValue(15);
    ident->SetLowerSign(QStringLiteral("'"));
    ident->SetUpperValue(30);
    ident->SetUpperSign(QStringLiteral("*"));
    SetRanges(*ident, c.Ranges);
    EXPECT_EQ(m->GrainCalcs()->CalcKeyName(ident, Linear), QString::fromLatin1(c.Want)) << c.What;
  }
}

TEST_F(GrainCurve, RuleWithMoreThanAHundredRangesIsEvaluatedWhole) {
  auto m = WithCurve({{0.002, 4.4}, {0.063, 14.4}, {2, 74.6}, {63, 100}});
  TGClass_GrainConfIdent* ident = m->GrainChartSetup()->Ident();
  QList<TRange> ranges;
  // 120 ranges beyond the curve (share 0), then the four fractions.
  for (int i = 0; i < 120; ++i) ranges << TRange{200.0 + i, 201.0 + i, "X"};
  // The ranges that matter come last, at positions 121 to 124. An evaluation that stopped after a
  // hundred would see only zero shares.
  ranges << TRange{0, 0.002, "T"} << TRange{0.002, 0.063, "U"} << TRange{0.063, 2, "S"} << TRange{2, 63, "G"};
  SetRanges(*ident, ranges);
  EXPECT_EQ(m->GrainCalcs()->CalcKeyName(ident, Linear), QStringLiteral("S(60%),g(25%),u(10%)"));
}

TEST_F(GrainCurve, SoilGroup) {
  // 70 % pass 0.063 mm, so the group depends on the plasticity and not on the shape of the curve.
  const TPoints fine = {{0.001, 20}, {0.063, 70}, {2, 100}};
  struct Case {
    const char* What;
    TPoints Points;
    double wL, wP;
    const char* Want;
  } cases[] = {
      {"sand, 3 % fines, U 3", {{0.063, 3}, {0.1, 10}, {0.3, 60}, {2, 90}, {10, 100}}, 0, 0, "SE"},
      {"sand, U 8, C 1.125", {{0.063, 2}, {0.1, 10}, {0.3, 30}, {0.8, 60}, {2, 80}, {5, 100}}, 0, 0, "SW"},
      {"gravel, U 16, C 0.56", {{0.063, 3}, {0.5, 10}, {1.5, 30}, {2, 40}, {20, 100}}, 0, 0, "GI"},
      {"sand with 10 % fines", {{0.002, 2}, {0.063, 10}, {2, 70}, {20, 100}}, 0, 0, "S U oder T"},
      {"gravel with 30 % fines", {{0.002, 5}, {0.063, 30}, {2, 50}, {20, 100}}, 0, 0, "G U* oder T*"},
      {"Ip 25 above the A-line", fine, 45, 20, "TM"},
      {"Ip 5", fine, 45, 40, "UM"},
      {"Ip 2, wL 30", fine, 30, 28, "UL"},
      {"Ip 4, wL 60", fine, 60, 56, "UA"},
      {"Ip 15, wL 30", fine, 30, 15, "TL"},
      {"Ip 50, wL 70", fine, 70, 20, "TA"},
      {"Ip 20 below the A-line, wL 70", fine, 70, 50, "OT"},
      {"Ip 10 below the A-line, wL 45", fine, 45, 35, "OU"},
      {"Ip 5 above the A-line", fine, 25, 20, ""},
      {"no liquid limit", fine, 0, 20, ""},
      {"no plastic limit", fine, 45, 0, ""},
  };
  for (const Case& c : cases) {
    auto m = WithCurve(c.Points);
    EXPECT_EQ(m->GrainCalcs()->CalcDIN18196(Linear, c.wL, c.wP), QString::fromLatin1(c.Want)) << c.What;
  }
}

TEST_F(GrainCurve, AdditionalValuesStoreFilterFactorAndSoilGroup) {
  // Sieves 2, 0.8, 0.2 and 0.1 mm: passing 100, 60, 10 and 5 %, so d10 0.2 and d60 0.8.
  auto m = TGClass_GrainMain::CreateRoot();
  // Chosen first, because the test then fills the sieves through FilterAnalysis().
  m->SetAnalysisType(an_Filter);
  TGClass_GrainFilterAnalysis* a = m->FilterAnalysis();
  a->SetNetWeight(100);
  a->SetProbeWeight(100);
  TGClass_GrainFilters* f = a->Filters();
  // Any sieves already present would add to the five below and change the curve.
  f->FreeAll();
  // The last entry, with diameter 0, takes what falls through all sieves. The residues add up to
  // 100, equal to the net weight, so each one is also a percentage.
  const double d[] = {2, 0.8, 0.2, 0.1, 0}, residue[] = {0, 40, 50, 5, 5};
  for (int i = 0; i < 5; ++i) {
    auto* s = static_cast<TGClass_GrainFilter*>(f->AddClassToCollection(TGClass_GrainFilter::StaticClass()));
    s->SetDiameter(d[i]);
    s->SetRemainder(residue[i]);
  }
  // Has to run before the additional values are calculated, since it turns the residues into the
  // curve they are taken from.
  a->RecalcFilterData();
  TGClass_GrainAddon* addon = m->GrainAddon();
  addon->CalcFg();
  EXPECT_DOUBLE_EQ(addon->Fg(), 9);
  addon->CalcDIN18196();
  EXPECT_EQ(addon->DIN18196(), QStringLiteral("SE"));
  // Without an owning analysis nothing happens.
  auto alone = TGClass_GrainAddon::CreateRoot();
  alone->SetFg(3);
  alone->CalcFg();
  alone->CalcDIN18196();
  EXPECT_EQ(alone->Fg(), 3);
  EXPECT_EQ(alone->DIN18196(), QString());
}

TEST_F(GrainCurve, LookupFollowsTheChartSetup) {
  auto m = WithCurve(ByD10D60(0.2, 0.8));
  TGClass_GrainChartSetup* s = m->GrainChartSetup();
  s->SetQuality(2);
  const TGrainCurveLookup L = m->CurveLookup();
  EXPECT_EQ(L.Quality, 2);
  EXPECT_EQ(L.Interpol, quint8(s->PolyCurve()->PolyCurveType()));
  EXPECT_EQ(L.SplineQuality, s->PolyCurve()->SplineQuality());
  // 35 % is halfway between 10 and 60 %, so the diameter is halfway between 0.2 and 0.8. The 0.5
  // can be held exactly with two decimals, so Quality 2 loses nothing.
  EXPECT_EQ(m->GrainCalcs()->DiameterAt(35, L), 0.5);
  // Without a setup the lookup falls back to exponent 6 and linear interpolation.
  const TGrainCurveLookup none = TGrainCurveLookup::Of(nullptr);
  EXPECT_EQ(none.Quality, 6);
  EXPECT_EQ(none.Interpol, tgpdt_linear);
}

TEST_F(GrainCurve, EveryInterpolationGivesFiniteValues) {
  // 9 is no known interpolation. The comparisons with tgpdt_bezier below rely on it being the
  // highest known type, so a new type needs a change here.
  for (quint8 type : {quint8(tgpdt_linear), quint8(tgpdt_spline), quint8(tgpdt_bezier), quint8(9)}) {
    SCOPED_TRACE(type);
    auto m = WithCurve({{0.002, 2}, {0.063, 8}, {0.2, 15}, {0.8, 60}, {2, 90}, {16, 100}});
    TGClass_GrainCalcs* g = m->GrainCalcs();
    g->CalculateGrainParams(type, 10, m->GrainChartSetup());
    TGrainCurveLookup L;
    L.Interpol = type;
    for (double p : {10.0, 30.0, 60.0}) {
      const double d = g->DiameterAt(p, L);
      EXPECT_TRUE(std::isfinite(d));
      // For the unknown type the diameter only has to be finite; 0 is allowed there.
      if (type <= tgpdt_bezier) {
        EXPECT_GT(d, 0) << p;
      }
    }
    // A division by zero would not raise an error but show up as nan or inf in the formatted text.
    for (const QString* t : {&g->m_U, &g->m_C, &g->m_Hazen, &g->m_Beyer, &g->m_BeyerLagerung, &g->m_Seelheim})
      EXPECT_FALSE(t->contains(QStringLiteral("nan"), Qt::CaseInsensitive) || t->contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    if (type <= tgpdt_bezier) {
      EXPECT_FALSE(g->m_U.isEmpty());
    }
    // An unknown interpolation reads nothing from the curve.
    if (type == 9) {
      // The same text as for a curve without d10.
      EXPECT_EQ(g->m_Hazen, QStringLiteral("U=0"));
    }
  }
}
