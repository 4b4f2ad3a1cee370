// The water analysis of a record: preparation, ion balance, protocol, and the Piper, Durov
// and genesis coordinates.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "measurements/MeasurementClasses.h"
#include "measurements/TG_DiagParams.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "support/TestPaths.h"

namespace {

// Positions in Datensatz::Param, counted from 1. The IDs of the parameter list count from 0, so an
// ID is the position less one: Ca is 1 here and 0 there, PO4 is 14 and 13. The order must follow
// the one Param uses.
enum : int { Ca = 1, Mg, Na, K, HCO3, CO3, Cl, SO4, Fe, Mn, NH4, NO3, NO2, PO4, AR, PH, MW, PW, KH, GH };

class DiagParams : public ::testing::Test {
 protected:
  // The expected lines are fetched through ResStr, so the resources have to be loaded and the
  // language fixed before a test compares texts.
  void SetUp() override {
    RegisterMeasurementClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
};

// A balanced analysis in mg/l: cations 9.09, anions 9.00 meq/l; no minor ions.
Datensatz Balanced() {
  // Positions not set below are expected to be 0, which the preparation takes as not analysed.
  Datensatz d;
  d.Param[Ca] = 100;    // 4.990
  d.Param[Mg] = 24.3;   // 1.997
  d.Param[Na] = 46;     // 2.001
  d.Param[K] = 3.9;     // 0.100
  d.Param[HCO3] = 305;  // 5.002
  d.Param[Cl] = 71;     // 2.002
  d.Param[SO4] = 96;    // 1.997
  d.Param[PH] = 7;
  return d;
}

// Meaningful only after PrepareDiagramAnalysis, which converts Param in place from mg/l to meq/l.
// A pH from above 0 up to 14 adds its hydrogen ions, 10 to the power -7 for pH 7.
double CationMeq(const Datensatz& d) {
  return d.Param[Ca] + d.Param[Mg] + d.Param[Na] + d.Param[K] + d.Param[Fe] + d.Param[Mn] + d.Param[NH4] +
         (d.Param[PH] > 0 && d.Param[PH] <= 14 ? std::pow(10.0, -d.Param[PH]) : 0);
}
// The counterpart for the negative ions, likewise to be used on a prepared analysis.
double AnionMeq(const Datensatz& d) {
  return d.Param[HCO3] + d.Param[CO3] + d.Param[Cl] + d.Param[SO4] + d.Param[NO3] + d.Param[NO2] + d.Param[PO4];
}

// Takes the analysis by value because the preparation overwrites it; the caller's copy stays in
// mg/l and can be used for another mode.
QStringList Protocol(Datensatz d, int mode) {
  QStringList out;
  WriteAnalysisProtocol(PrepareDiagramAnalysis(d, true), mode, out);
  return out;
}

}  // namespace

TEST_F(DiagParams, NewListHasTheTwentyTwoDefaultItems) {
  auto list = TGClass_DiagParams::CreateRoot();
  ASSERT_EQ(list->Count(), 22);
  EXPECT_EQ(list->ParamByID(0)->ParameterName(), QStringLiteral("WAS:CA"));
  EXPECT_EQ(list->ParamByID(8)->ParameterName(), QStringLiteral("WAS:FE_G"));
  EXPECT_EQ(list->ParamByID(21)->ParameterName(), QStringLiteral("WAS:LEITF"));
  EXPECT_EQ(list->ParamByID(13)->GetUserClassName(), QStringLiteral("PO4"));
  EXPECT_EQ(list->ParamByID(15)->GetUserClassName(), ResStr(3380));
  EXPECT_EQ(list->GetUserClassName(), ResStr(3700));
  // 22 is the first ID past the last item, 21. It gives NaN, which cannot be mistaken for a
  // measured 0.
  EXPECT_TRUE(std::isnan(list->GetParamValue(22)));
  QStringList types;
  list->GetUsedDatTypes(types);
  // The type is the part of a parameter name before the colon, and it is listed once however many
  // items share it.
  EXPECT_EQ(types, QStringList{QStringLiteral("WAS")});
}

// The level says how complete the major ions are: 2 for all of them, 1 when a single gap could be
// estimated, 0 when it could not. Sodium and potassium missing together count as one gap, the
// total alkalis. Calcium and chloride missing together leave a gap on both sides, which one
// balance cannot settle.
TEST_F(DiagParams, LevelsEstimatesAndNames) {
  struct Case {
    const char* What;
    QList<int> Missing;
    int Level;
    const char* Estimated;  // name of the estimate, "" for none
  } cases[] = {
      {"all present", {}, 2, ""},
      {"Na missing", {Na}, 1, "Na"},
      {"Na and K missing", {Na, K}, 1, "Total alkalis"},
      {"Ca and Cl missing", {Ca, Cl}, 0, ""},
  };
  for (const Case& c : cases) {
    Datensatz d = Balanced();
    for (int i : c.Missing) d.Param[size_t(i)] = 0;
    const TDiagramInfoLog log = PrepareDiagramAnalysis(d, true);
    EXPECT_EQ(d.Durchfuehrbarkeit, c.Level) << c.What;
    EXPECT_EQ(log.substituierter_Hauptinhalt, QString::fromLatin1(c.Estimated)) << c.What;
    if (c.Level == 2) {
      // The error is the surplus of cations over half of TDS, a fraction and not a percentage. The
      // sums 9.09 and 9.00 keep it below 0.02.
      EXPECT_NEAR(d.Fehler, (CationMeq(d) - AnionMeq(d)) / (0.5 * d.TDS), 1e-12);
      EXPECT_LT(std::abs(d.Fehler), 0.02) << c.What;
      EXPECT_EQ(d.Plausibility, 1);
    }
    // Without Na the cations come to about 7.09 against 9.00, so the estimate fills in about 1.91
    // meq/l. An error worked out from a balance closed this way would say nothing, hence the
    // marker.
    if (c.Level == 1) {
      // The estimate balances the ions; the error is then "none".
      EXPECT_NEAR(CationMeq(d), AnionMeq(d), 1e-9) << c.What;
      EXPECT_EQ(d.Fehler, -999);
      // The estimated alkalis are not split between the two ions; potassium stays at 0.
      if (c.Missing.size() == 2) { EXPECT_EQ(d.Param[K], 0); }
    }
    if (c.Level == 0) {
      // With two open gaps neither a total nor an error can be given, and -999 marks both.
      EXPECT_EQ(d.TDS, -999);
      EXPECT_EQ(d.Fehler, -999);
    }
  }
}

TEST_F(DiagParams, BalancedProtocolLines) {
  const QStringList lines = Protocol(Balanced(), 0);
  ASSERT_GE(lines.size(), 3);
  EXPECT_TRUE(lines.contains(ResStr(6974)));
  EXPECT_TRUE(lines.contains(ResStr(7002)));
  // The line goes on after its fixed text, so just the beginning is compared.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(ResStr(7001) + u' '); }));
}

// Mode 2 is the shortest protocol: one line for the ions not analysed and one for the estimate.
// Contradictions in the analysis would add lines.
TEST_F(DiagParams, ModeTwoHasTwoLinesWithoutContradictions) {
  struct Case { const char* What; QList<int> Missing; } cases[] = {{"balanced", {}}, {"Na missing", {Na}}};
  for (const Case& c : cases) {
    Datensatz d = Balanced();
    for (int i : c.Missing) d.Param[size_t(i)] = 0;
    EXPECT_EQ(Protocol(d, 2).size(), 2) << c.What;
  }
  Datensatz d = Balanced();
  d.Param[Na] = 0;
  const QStringList two = Protocol(d, 2);
  // Compared character by character, separators included. The missing major ion comes first, then
  // the minor ions that Balanced leaves at 0.
  EXPECT_EQ(two[0], ResStr(7014) + QStringLiteral(" Na,Fe, Mn, NH4, NO3, NO2, PO4(o)"));
  EXPECT_EQ(two[1], ResStr(6984) + QStringLiteral(" Na"));
}

TEST_F(DiagParams, WithoutCheckNegativesAreOnlyNormalised) {
  auto list = TGClass_DiagParams::CreateRoot();
  // A reference into the list: the assignment below fills the data that CalculatePiper works on,
  // and the results are read from the same place.
  Datensatz& d = list->Daten();
  d = Balanced();
  d.Param[Na] = -70;
  d.Param[K] = -0.5;
  d.Param[SO4] = -999;
  d.Param[Cl] = 0;  // missing, but not marked without the check
  list->CalculatePiper(false);
  EXPECT_EQ(d.Durchfuehrbarkeit, 2);
  EXPECT_EQ(d.Param[Na], 0);
  // The -0.5 counts as 0.5 mg/l and is then converted with 0.0256, giving 0.0128 meq/l.
  EXPECT_DOUBLE_EQ(d.Param[K], 0.5 * 0.0256);
  EXPECT_EQ(d.Param[SO4], -999);
  EXPECT_TRUE(list->Durchfuehrbar());
  // -100 and -50 come back unchanged, while -50.5 between them becomes 0. That is why -70 turned
  // into 0 above and the marker -999 survived.
  EXPECT_EQ(NormaliseNegative(-100), -100);
  EXPECT_EQ(NormaliseNegative(-50), -50);
  EXPECT_EQ(NormaliseNegative(-50.5), 0);
}

// Follows the ways to obtain the carbonates when HCO3 was not analysed. With m 4 and p 1, HCO3 is
// (4 - 2 x 1) x 61 = 122 mg/l and CO3 is 1 x 60.06. Once p exceeds m/2, CO3 follows m - p instead,
// so p 3 gives 60.06 again and p 4 gives 0. KH 10 gives 10 x 21.8 = 218.
TEST_F(DiagParams, CarbonateSubstitution) {
  struct Case {
    const char* What;
    double M, P, KHv;
    int Source;
    double HCO3mg, CO3mg;  // the values taken, in mg/l
  } cases[] = {
      {"m 3, p 0", 3, 0, 0, 2, 183, 0},
      {"m 4, p 1", 4, 1, 0, 3, 122, 60.06},
      // HCO3 from m and p is 0: HCO3 stays absent and is estimated through the balance.
      {"m 4, p 2 (p = m/2)", 4, 2, 0, 3, -1, 120.12},
      {"m 4, p 3 (p > m/2)", 4, 3, 0, 3, -1, 60.06},
      {"m 4, p 4 (p = m)", 4, 4, 0, 3, -1, 0},
      {"KH 10", 0, 0, 10, 1, 218, 0},
      {"m 3 and KH 10: m and p first, then KH, then m", 3, 0, 10, 2, 218, 0},
  };
  for (const Case& c : cases) {
    Datensatz d = Balanced();
    // HCO3 has to be absent, because an analysed value takes precedence and would be reported as
    // source 4.
    d.Param[HCO3] = 0;
    d.Param[MW] = c.M;
    d.Param[PW] = c.P;
    d.Param[KH] = c.KHv;
    const TDiagramInfoLog log = PrepareDiagramAnalysis(d, true);
    EXPECT_EQ(log.Karbonat_Subst, c.Source) << c.What;
    if (c.HCO3mg >= 0) {
      // The table is in mg/l, the prepared analysis in meq/l: 183 mg/l x 0.0164 is about 3.0.
      EXPECT_NEAR(d.Param[HCO3], c.HCO3mg * 0.0164, 1e-9) << c.What;
    } else {
      EXPECT_EQ(log.HCO3_mp, 0) << c.What;
      EXPECT_EQ(log.substituierter_Hauptinhalt, QStringLiteral("HCO3")) << c.What;
    }
    EXPECT_NEAR(d.Param[CO3], c.CO3mg * 0.0333, 1e-9) << c.What;
  }
  Datensatz d = Balanced();
  d.Param[MW] = 4;
  d.Param[PW] = 1;
  const TDiagramInfoLog log = PrepareDiagramAnalysis(d, true);
  EXPECT_EQ(log.Karbonat_Subst, 4);  // HCO3 analysed
  // The values from m and p are logged even though the analysed HCO3 is kept, so that the two can
  // be held against each other.
  EXPECT_DOUBLE_EQ(log.HCO3_mp, 122);
  EXPECT_DOUBLE_EQ(log.CO3_mp, 60.06);
  EXPECT_FALSE(log.Karbonat_Subst_Plausi[1][0]);  // 305 mg/l analysed against 122
}

TEST_F(DiagParams, PhOutsideItsRangeAddsNothing) {
  for (double ph : {0.0, 14.5}) {
    Datensatz a = Balanced(), b = Balanced();
    a.Param[PH] = ph;
    b.Param[PH] = 0;
    PrepareDiagramAnalysis(a, true);
    PrepareDiagramAnalysis(b, true);
    // Both values must act exactly like a missing pH, so the two errors are equal to the last bit
    // and need no tolerance.
    EXPECT_EQ(a.Fehler, b.Fehler) << ph;
  }
}

TEST_F(DiagParams, LimitsByTotal) {
  struct Case { double TDS, Balance, Genesis; } cases[] = {
      {4.999, 0.05, 0.005}, {5, 0.02, 0.005}, {7.5, 0.02, 0.01}, {10, 0.02, 0.02}, {15, 0.02, 0.03}, {15.1, 0.02, 0.05}};
  for (const Case& c : cases) {
    EXPECT_EQ(IonBalanceLimit(c.TDS), c.Balance) << c.TDS;
    EXPECT_EQ(GeneseInterpretationLimit(c.TDS), c.Genesis) << c.TDS;
  }
}

TEST_F(DiagParams, TotalHardnessCheck) {
  Datensatz d = Balanced();
  d.Param[GH] = 10;  // (4.99 + 1.997) x 2.8 = 19.6 °dH
  const TDiagramInfoLog log = PrepareDiagramAnalysis(d, true);
  EXPECT_FALSE(log.Gesamthaerte_plausi);
  // The deviation is relative to the stated hardness: (19.56 - 10) / 10 is about 0.96. The
  // expected value starts again from the mg/l figures, as Param has been converted by now.
  EXPECT_NEAR(log.Gesamthaerte_fehler, ((100 * 0.0499 + 24.3 * 0.0822) * 2.8 - 10) / 10, 1e-12);
  const QStringList lines = Protocol(d, 2);
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[3], ResStr(7027));
}

// The three protocol modes of a few analyses against the committed texts.
TEST_F(DiagParams, ProtocolModesAgainstFixtures) {
  struct Case { const char* Name; std::function<void(Datensatz&)> Change; } cases[] = {
      {"balanced", [](Datensatz&) {}},
      {"na-missing", [](Datensatz& d) { d.Param[Na] = 0; }},
      {"ca-cl-missing", [](Datensatz& d) { d.Param[Ca] = 0; d.Param[Cl] = 0; }},
      {"m-p-and-hardness", [](Datensatz& d) { d.Param[HCO3] = 0; d.Param[MW] = 4; d.Param[PW] = 1; d.Param[GH] = 10; }},
  };
  // With this variable set, the run writes the fixture files instead of comparing with them, so
  // such a run says nothing about the protocol texts.
  const bool write = qEnvironmentVariableIsSet("QUARLO_WRITE_PROTOCOL_FIXTURES");
  for (const Case& c : cases) {
    QString text;
    for (int mode = 0; mode <= 2; ++mode) {
      // Built anew for each mode, so that every section of the fixture starts from the same mg/l
      // values.
      Datensatz d = Balanced();
      c.Change(d);
      text += QStringLiteral("== mode %1\n").arg(mode) + Protocol(d, mode).join(u'\n') + u'\n';
    }
    const QString path = QuarloFixturesFolder() + QStringLiteral("/measurements/protocol-%1.txt").arg(QString::fromLatin1(c.Name));
    QFile f(path);
    if (write) {
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(text.toUtf8());
      // Skips the comparison, which would otherwise read back what was just written.
      continue;
    }
    // Opened without text translation, so the fixtures need plain line feeds; files checked out
    // with carriage returns would not match.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), text.toStdString()) << c.Name;
  }
}

TEST_F(DiagParams, IonBalanceOfARecordByFieldNames) {
  auto defs = TGClass_FieldDefs::CreateRoot();
  // The position in this list is the field index, so the values further down must stand in the
  // same order. FE_3 and NH4_N are alternative field names that have to be recognised as well.
  const char* names[] = {"CA", "MG", "NA", "K", "HCO3", "CL", "SO4", "FE_3", "NH4_N", "PH"};
  for (const char* n : names) defs->AddField(QString::fromLatin1(n), QStringLiteral("N"), 10, 3);
  auto rec = TGClass_Record::CreateRoot();
  const char* values[] = {"100", "24.3", "46", "3.9", "305", "71", "96", "0.5", "1", "7"};
  for (int i = 0; i < 10; ++i) rec->SetValue(i, QString::fromLatin1(values[i]));
  QStringList protocol;
  double value = 0;
  TGClass_DiagParams::PVR_GetIonenBilanz(*defs, *rec, &protocol, value, 1);
  Datensatz d = TGClass_DiagParams::ReadRecordValues(*defs, *rec);
  EXPECT_DOUBLE_EQ(d.Param[Fe], 0.5);      // from FE_3
  EXPECT_DOUBLE_EQ(d.Param[NH4], 1.286);   // from NH4_N
  // A copy is prepared so that d keeps its values as read.
  Datensatz e = d;
  PrepareDiagramAnalysis(e, true);
  // The function reports per cent, whereas Fehler is a fraction: 0.01 there is 1 here.
  EXPECT_NEAR(value, e.Fehler * 100, 1e-12);
  EXPECT_TRUE(protocol.contains(ResStr(7003) + u'\t' + ResStr(7002)));

  // Too few major ions: -999.
  rec->SetValue(0, QString());
  // A text that is no number counts as missing. Together with the emptied CA this leaves one
  // cation and one anion open, which cannot be estimated.
  rec->SetValue(5, QStringLiteral("x"));
  // The protocol is optional; null asks for the value alone.
  TGClass_DiagParams::PVR_GetIonenBilanz(*defs, *rec, nullptr, value, 2);
  EXPECT_EQ(value, -999);
}

TEST_F(DiagParams, ListReadsARecordThroughItsFieldIndexes) {
  auto defs = TGClass_FieldDefs::CreateRoot();
  for (const char* n : {"CA", "MG", "NA", "K", "HCO3", "CL", "SO4"}) defs->AddField(QString::fromLatin1(n), QStringLiteral("N"), 10, 3);
  auto rec = TGClass_Record::CreateRoot();
  const char* values[] = {"100", "24.3", "46", "3.9", "305", "71", "96"};
  for (int i = 0; i < 7; ++i) rec->SetValue(i, QString::fromLatin1(values[i]));
  auto list = TGClass_DiagParams::CreateRoot();
  // A stored item with an ID beyond the 22 (and one below) is ignored.
  auto* bad = static_cast<TGClass_DiagParam*>(list->AddClassToCollection(TGClass_DiagParam::StaticClass()));
  // Valid IDs run from 0 to 21, so 22 is the first one out of range. The item borrows the name of
  // a real parameter, which makes its field resolvable although it has no place in the results.
  bad->SetID(22);
  bad->SetParameterName(QStringLiteral("WAS:CA"));
  auto* neg = static_cast<TGClass_DiagParam*>(list->AddClassToCollection(TGClass_DiagParam::StaticClass()));
  neg->SetID(-3);
  // Turns the names into field positions once; SetValuesFromRecord relies on them, so this has to
  // come first.
  list->InitFieldIndices(*defs, true);
  EXPECT_EQ(list->ParamByID(0)->FieldIndex(), 0);
  // The record has no field for this parameter, and -1 says so.
  EXPECT_EQ(list->ParamByID(21)->FieldIndex(), -1);
  list->SetValuesFromRecord(*rec);
  // Still in mg/l: reading a record does not convert, that is left to the calculation that
  // follows.
  EXPECT_EQ(list->Daten().Param[Ca], 100);
  EXPECT_EQ(list->Daten().Param[SO4], 96);
  bad->GetUserClassName();  // no label, no crash
  list->CalculateGenese();
  EXPECT_TRUE(list->Durchfuehrbar());
  EXPECT_FALSE(list->Protokoll().isEmpty());
}

// --- coordinates -----------------------------------------------------------------------

TEST_F(DiagParams, PiperCorners) {
  Datensatz d;
  // Set directly and without preparation, since the coordinates depend on shares: calcium is 100
  // per cent of the cations, and HCO3 of the anions.
  d.Param[Ca] = 1;
  d.Param[HCO3] = 1;
  const Piper_Parameter p = PiperCoordinates(d);
  // The two triangles stand 0.02 to either side of the origin, so the pure calcium corner lies at
  // -1 - 0.02. The diamond above is raised by the same 0.02.
  EXPECT_NEAR(p.x_Kation, -1.02, 1e-12);
  EXPECT_NEAR(p.y_Kation, 0, 1e-12);
  EXPECT_NEAR(p.x_Anion, 0.02, 1e-12);
  EXPECT_NEAR(p.y_Anion, 0, 1e-12);
  EXPECT_NEAR(p.x_Vierstoff, -0.5, 1e-12);
  EXPECT_NEAR(p.y_Vierstoff, std::sin(M_PI / 3) + 0.02, 1e-12);
  // A pH of exactly 14 adds nothing; an empty analysis draws no NaN.
  Datensatz h = d;
  h.Param[PH] = 14;
  EXPECT_EQ(PiperCoordinates(h).x_Kation, p.x_Kation);
  // Both ion sums are 0 here, and dividing by them unguarded would give NaN.
  const Piper_Parameter z = PiperCoordinates(Datensatz{});
  for (double v : {z.x_Kation, z.y_Kation, z.x_Anion, z.y_Anion, z.x_Vierstoff, z.y_Vierstoff}) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(DiagParams, DurovCorners) {
  struct Case { double Ca_, Mg_, Na_, Cl_, SO4_, HCO3_, xK, yK, xA, yA; } cases[] = {
      {1, 0, 0, 0, 0, 1, 0, 0, 0, 1},
      {0, 0, 1, 1, 0, 0, 0, 1, 1, 1},
      {0, 1, 0, 0, 1, 0, -std::cos(M_PI / 6), 0.5, 0.5, 1 + std::cos(M_PI / 6)},
  };
  for (const Case& c : cases) {
    Datensatz d;
    d.Param[Ca] = c.Ca_; d.Param[Mg] = c.Mg_; d.Param[Na] = c.Na_;
    d.Param[Cl] = c.Cl_; d.Param[SO4] = c.SO4_; d.Param[HCO3] = c.HCO3_;
    const Durov_Parameter r = DurovCoordinates(d);
    EXPECT_NEAR(r.x_Kation, c.xK, 1e-12);
    EXPECT_NEAR(r.y_Kation, c.yK, 1e-12);
    EXPECT_NEAR(r.x_Anion, c.xA, 1e-12);
    EXPECT_NEAR(r.y_Anion, c.yA, 1e-12);
  }
}

// Interpretation is 1 only for a complete analysis whose error keeps within the genesis limit. At
// TDS 5 that limit is 0.005, so 0.005 passes and 0.0051 does not; at level 1 even an error of 0
// gives no certainty. The class found is the same in all three rows. A Genese_typ of -1 goes with
// the line saying that no distinct type was found.
TEST_F(DiagParams, GenesisTypesAndTexts) {
  struct Case {
    const char* What;
    double Ca_, Mg_, Na_, HCO3_, Cl_, SO4_;
    int Level;
    double TDS, Fehler;
    int Typ, Genese, Interpretation;
    const char* GenesisLine;
  } cases[] = {
      {"equal Alk and EA, zero divisor", 1, 0, 0, 1, 0, 0, 2, 2, 0, 1, -1, 1, "* kein markanter Genese-Typ nach Rechlin "},
      {"type 2, p 0.5, q 0.6", 3, 3, 0, 1, 4, 6, 2, 5, 0.005, 2, 4, 1, "* Genese-Typ nach Rechlin : 3, 4"},
      {"type 2 at TDS 5 above the limit", 3, 3, 0, 1, 4, 6, 2, 5, 0.0051, 2, 4, 0, "* Genese-Typ nach Rechlin : 3, 4"},
      {"level 1: no certainty", 3, 3, 0, 1, 4, 6, 1, 5, 0, 2, 4, 0, "* Genese-Typ nach Rechlin : 3, 4"},
      {"type 4, Ca dominates", 10, 0, 0, 0, 10, 0, 2, 20, 0, 4, -1, 1, "* kein markanter Genese-Typ nach Rechlin "},
  };
  for (const Case& c : cases) {
    Datensatz d;
    d.Param[Ca] = c.Ca_; d.Param[Mg] = c.Mg_; d.Param[Na] = c.Na_;
    d.Param[HCO3] = c.HCO3_; d.Param[Cl] = c.Cl_; d.Param[SO4] = c.SO4_;
    // Level, total and error normally come from PrepareDiagramAnalysis. Setting them by hand
    // allows values right at the limit, which real concentrations would hardly hit.
    d.Durchfuehrbarkeit = c.Level;
    d.TDS = c.TDS;
    d.Fehler = c.Fehler;
    QStringList lines;
    const Valjasko_Parameter r = GeneseClassification(d, lines);
    EXPECT_EQ(r.Typ, c.Typ) << c.What;
    EXPECT_EQ(r.Genese_typ, c.Genese) << c.What;
    EXPECT_EQ(r.Interpretation, c.Interpretation) << c.What;
    // Matters above all for the first row, where equal sums make a divisor 0.
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y)) << c.What;
    // Three lines come out whether or not a type was found. The check is fatal because the next
    // line indexes into them.
    ASSERT_EQ(lines.size(), 3) << c.What;
    EXPECT_EQ(lines[1], QString::fromUtf8(c.GenesisLine)) << c.What;
  }
}
