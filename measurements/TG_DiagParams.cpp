/*
 * Turns the values of one water analysis into ion sums, a protocol and diagram coordinates. Values
 * arrive in mg/l, either through the parameter list (InitFieldIndices, then SetValuesFromRecord
 * into FDaten) or through ReadRecordValues by fixed field names. PrepareDiagramAnalysis then
 * changes the Datensatz in place to meq/l, sets its feasibility level and returns a log, from
 * which WriteAnalysisProtocol writes its texts. The Piper, Durov and genesis functions expect such
 * a prepared Datensatz, and the list calls them only when the level is above 0. Because
 * preparation scales the values in place, fresh ones must be loaded before the next calculation.
 */
#include "measurements/TG_DiagParams.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/NumberText.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"

namespace {

constexpr quint16 QX_ParameterList = 3700;
constexpr quint16 QX_DoubleClickHint = 3256;
constexpr quint16 QX_TotalAlkalis = 8134;

// The entry at index i has ID i; GetUserClassName relies on this and indexes the table directly by
// ID. A SI_Res of 0 means that SI_Name is the label, otherwise the label comes from the string
// resources. The part of the default name before the colon is the data type, which
// InitFieldIndices can cut off.
const std::array<TChartParam, DiagParamCount> kChartParams{{
    {0, 0, "Ca", "WAS:CA"},          {1, 0, "Mg", "WAS:MG"},          {2, 0, "Na", "WAS:NA"},
    {3, 0, "K", "WAS:K"},            {4, 0, "HCO3", "WAS:HCO3"},      {5, 0, "CO3", "WAS:CO3"},
    {6, 0, "Cl", "WAS:CL"},          {7, 0, "SO4", "WAS:SO4"},        {8, 0, "Fe", "WAS:FE_G"},
    {9, 0, "Mn", "WAS:MN"},          {10, 0, "NH4", "WAS:NH4"},       {11, 0, "NO3", "WAS:NO3"},
    {12, 0, "NO2", "WAS:NO2"},       {13, 0, "PO4", "WAS:PO4"},       {14, 3379, "", "WAS:AR"},
    {15, 3380, "", "WAS:PH"},        {16, 3381, "", "WAS:MWERT"},     {17, 3382, "", "WAS:PWERT"},
    {18, 3383, "", "WAS:KH"},        {19, 3384, "", "WAS:GH"},        {20, 3385, "", "WAS:CSV_MN"},
    {21, 3386, "", "WAS:LEITF"},
}};

// Record fields by position 1..22 (UnitFaktor: positions 1 to 14; the unit factor is 1).
const char* const kFieldLinks[DiagParamCount + 1] = {
    nullptr, "CA", "MG", "NA", "K", "HCO3", "CO3", "CL", "SO4", "FE_G", "MN", "NH4", "NO3",
    "NO2", "PO4_O", "AR", "PH", "MWERT", "PWERT", "KH", "GH", "CSV_MN", "LEITF"};

// A replacement field for the parameter at position Index (1-based). Its value times MmolFaktor
// stands in when the main field yields 0.
struct TFieldSubst {
  int Index;
  const char* FName;
  double MmolFaktor;
};
// Order matters where a position occurs more than once: the first field with a non-zero value
// fills the position, and later entries for it are then skipped. For example, an empty NO3 with
// NO3_N = 10 gives 44.29 at position 12.
const TFieldSubst kFieldSubst[] = {
    {9, "FE_3", 1.0},       {9, "FE_2", 1.0},   {11, "NH4_N", 1.286}, {12, "NO3_N", 4.429},
    {13, "NO2_N", 3.286},   {14, "PO4_O_P", 3.067}, {14, "PO4_G", 1.0}, {14, "PO4_G_P", 3.067},
};

// Indexed by position, with entry 0 as filler. 100 mg/l Ca become 100 * 0.0499 = 4.99 meq/l.
const double kMeqFactor[15] = {0,      0.0499, 0.0822, 0.0435, 0.0256, 0.0164, 0.0333, 0.0282,
                               0.0208, 0.0358, 0.0364, 0.0554, 0.0161, 0.0217, 0.0316};

// Holds non-ASCII characters, so it has to be read as UTF-8 through ProtocolName; Latin-1 decoding
// would garble the umlaut and the degree signs.
const char* const kProtocolNames[DiagParamCount + 1] = {
    nullptr, "Ca", "Mg", "Na", "K", "HCO3", "CO3", "Cl", "SO4", "Fe", "Mn", "NH4", "NO3", "NO2",
    "PO4(o)", "Abdampfrückst.", "pH", "m-Wert", "p-Wert", "°KH", "°GH", "CSV", "el. Leitf."};

QString ProtocolName(int i) { return QString::fromUtf8(kProtocolNames[i]); }

// Positions in Datensatz::Param, each one higher than the parameter's ID. The order must match the
// tables above, and the loops over iCa..iSO4 and 1..14 depend on it as well.
enum : int { iCa = 1, iMg, iNa, iK, iHCO3, iCO3, iCl, iSO4, iFe, iMn, iNH4, iNO3, iNO2, iPO4,
             iAR, iPH, iM, iP, iKH, iGH, iCSV, iLF };

// Two reals are equal when they differ by at most the larger of 1e-12 and 1e-12 times the
// smaller magnitude.
bool SameReal(double a, double b) {
  const double tol = std::max(1e-12, 1e-12 * std::min(std::abs(a), std::abs(b)));
  return std::abs(a - b) <= tol;
}

void AddToList(QString& AList, const QString& AName) {
  AList = AList.isEmpty() ? AName : AList + QStringLiteral(", ") + AName;
}

QString Fix2(double v) { return FloatToStrFixedDot(v, 2); }

// Deviation relative to the analysed value v; a v of 0 yields 0 and so counts as consistent. An
// analysed 200 against a computed 205 gives 0.025, which is above the 0.02 limit used below.
double RelDev(double v, double computed) { return v == 0 ? 0 : std::abs(v - computed) / v; }

// The working state of one preparation. It only refers to the analysis and the log, so both must
// outlive it. The steps build on each other and must run in the order used by
// PrepareDiagramAnalysis.
struct TPrepare {
  Datensatz& D;
  TDiagramInfoLog& L;
  // Tells by position whether a value was supplied. It is taken before placeholders such as -999
  // or 0.00001 are written, so later steps can still tell real values from filled ones.
  bool Present[DiagParamCount + 1]{};
  double Count = 6;

  double& P(int i) { return D.Param[i]; }

  double CationSum() {
    double s = P(iCa) + P(iMg) + P(iNa) + P(iK) + P(iFe) + P(iMn) + P(iNH4);
    if (Present[iPH]) s += std::pow(10.0, -P(iPH));
    return s;
  }
  double AnionSum() { return P(iHCO3) + P(iCO3) + P(iCl) + P(iSO4) + P(iNO3) + P(iNO2) + P(iPO4); }

  // A value of 0 counts as absent, so a measured zero is not told apart from an empty field.
  // Negative values count as present and are dealt with later by NormaliseNegative. pH is the
  // exception: it must lie above 0 and at most at 14.
  void SetPresence() {
    for (int i = 1; i <= DiagParamCount; ++i) Present[i] = std::abs(P(i)) > 1e-12;
    Present[iPH] = P(iPH) > 0 && P(iPH) <= 14;
  }

  // Derives HCO3 and CO3 from the m and p values or the carbonate hardness, compares the results
  // with analysed values and fills in what is missing. It has to run while values are still in
  // mg/l and before the major ions are checked, so that a derived HCO3 is not reported as missing.
  void SubstituteCarbonate() {
    // Rank 4 is set first; the guards below let a source raise the number but never replace a
    // higher one.
    if (Present[iHCO3] || Present[iCO3]) L.Karbonat_Subst = 4;
    const bool mp = Present[iM] && Present[iP] && P(iP) > 0;
    if (mp) {
      P(iM) = NormaliseNegative(P(iM));
      P(iP) = NormaliseNegative(P(iP));
      if (L.Karbonat_Subst != 4) L.Karbonat_Subst = 3;
      // The cases split by the ratio of p to m. With m = 5, p = 1 leaves HCO3 = (5 - 2) * 61 = 183
      // and CO3 = 60.06; p = 2.5 gives HCO3 = 0 and CO3 = 150.15; p = 4 gives HCO3 = 0 and CO3 =
      // (5 - 4) * 60.06 = 60.06. The test for p equal to m comes last because the case before it
      // matches too and may leave a rounding remainder.
      const double m = P(iM), p = P(iP);
      if (m * 0.5 > p) { L.HCO3_mp = (m - 2 * p) * 61; L.CO3_mp = p * 60.06; }
      if (m > 0 && SameReal(p, m * 0.5)) { L.HCO3_mp = 0; L.CO3_mp = p * 60.06; }
      if (p > m * 0.5) { L.HCO3_mp = 0; L.CO3_mp = (m - p) * 60.06; }
      if (SameReal(p, m)) { L.HCO3_mp = 0; L.CO3_mp = 0; }
    }
    // The m value alone suffices when p is absent or 0: all of it then counts as HCO3, so m = 4
    // gives 244 mg/l.
    const bool mOnly = Present[iM] && !(Present[iP] && P(iP) != 0);
    if (mOnly) {
      P(iM) = NormaliseNegative(P(iM));
      L.HCO3_m = P(iM) * 61;
      if (L.Karbonat_Subst < 3) L.Karbonat_Subst = 2;
    }
    if (Present[iKH]) {
      P(iKH) = NormaliseNegative(P(iKH));
      L.HCO3_KH = P(iKH) * 21.8;
      if (L.Karbonat_Subst < 2) L.Karbonat_Subst = 1;
    }
    // Copied before the gaps are filled, so the checks compare analysed values and never a derived
    // value with itself.
    const double hco3 = P(iHCO3), co3 = P(iCO3);
    // Row 0 of the flags is for HCO3 and CO3 both analysed, row 1 for HCO3 alone. The columns
    // stand for the source compared: HCO3 from m and p, CO3 from m and p, HCO3 from m, and the
    // carbonate hardness.
    const bool row1 = Present[iHCO3] && Present[iCO3];
    const bool row2 = Present[iHCO3] && !Present[iCO3];
    auto& F = L.Karbonat_Subst_Plausi;
    if (row1) {
      if (mp && RelDev(hco3, L.HCO3_mp) > 0.02) F[0][0] = false;
      if (mp && std::abs(co3 - L.CO3_mp) > 0.02) F[0][1] = false;
      if (mOnly && RelDev(hco3, L.HCO3_m) > 0.02) F[0][2] = false;
      // Carbonate hardness covers both ions, so the comparison is made on their sum in meq/l with
      // an absolute limit. HCO3 = 200 and CO3 = 10 give 3.613; a KH of 10 gives 218 * 0.0164 =
      // 3.575, and the difference of 0.038 clears the flag.
      if (Present[iKH] && std::abs(hco3 * 0.0164 + co3 * 0.0333 - L.HCO3_KH * 0.0164) > 0.02) F[0][3] = false;
    }
    if (row2) {
      if (mp && RelDev(hco3, L.HCO3_mp) > 0.02) F[1][0] = false;
      if (mOnly && RelDev(hco3, L.HCO3_m) > 0.02) F[1][2] = false;
      if (Present[iKH] && RelDev(hco3, L.HCO3_KH) > 0.02) F[1][3] = false;
    }
    if (Present[iM] && Present[iKH] && P(iM) != 0 && std::abs(P(iM) * 2.8 - P(iKH)) / (P(iM) * 2.8) > 0.02)
      F[1][0] = false;
    if (!Present[iHCO3]) {
      if (L.HCO3_mp != -99) P(iHCO3) = L.HCO3_mp;
      else if (L.HCO3_KH != -99) P(iHCO3) = L.HCO3_KH;
      else if (L.HCO3_m != -99) P(iHCO3) = L.HCO3_m;
    }
    if (!Present[iCO3] && L.CO3_mp != -99) P(iCO3) = L.CO3_mp;
    // A derived amount above 0 counts as present from here on, which is what lets
    // CheckCompleteness accept it.
    if (P(iHCO3) > 0) Present[iHCO3] = true;
    if (P(iCO3) > 0) Present[iCO3] = true;
  }

  // Rates the seven major ions with a total weight of 6, Na and K counting one half each. Without
  // K the count is 5.5 and without both Na and K it is 5, which is level 1; without Ca and Na it
  // is 4.5, level 0. When ACheck is false nothing is treated as missing, no carbonate is derived
  // and the level is 2.
  void CheckCompleteness(bool ACheck) {
    Count = 6;
    if (ACheck) SubstituteCarbonate();
    for (int i : {iCa, iMg, iNa, iK, iHCO3, iCl, iSO4}) {
      if (ACheck && !Present[i]) {
        // The marker for a missing major ion. ConvertToMeq leaves it unscaled, and
        // EstimateMissingMainIon finds the gap by its negative sign.
        P(i) = -999;
        AddToList(L.fehlend_hauptinhalte, ProtocolName(i));
        Count -= (i == iNa || i == iK) ? 0.5 : 1;
      } else {
        P(i) = NormaliseNegative(P(i));
      }
    }
    for (int i : {iFe, iMn, iNH4, iNO3, iNO2, iPO4}) {
      if (ACheck && !Present[i]) {
        // A missing minor ion gets a negligible amount instead of the marker, so it can enter the
        // sums. It is listed in the protocol but does not lower the level.
        P(i) = 0.00001;
        AddToList(L.fehlend_nebeninhalte, ProtocolName(i));
      } else {
        P(i) = NormaliseNegative(P(i));
      }
    }
    D.Durchfuehrbarkeit = Count < 5 ? 0 : (Count < 6 ? 1 : 2);
    // Keeps the level as it was before the estimation. If the estimate fails, D drops to 0, but
    // the protocol still needs the 1 here to report that attempt.
    L.Hauptinhalte_vollst = D.Durchfuehrbarkeit;
    if (D.Durchfuehrbarkeit == 2) L.fehlend_hauptinhalte.clear();
    L.Nebeninhalte_vollst = L.fehlend_nebeninhalte.isEmpty();
  }

  // Covers only positions 1 to 14; pH, hardness and the other values keep their units. It must run
  // exactly once per analysis, since a second pass would apply the factors again.
  void ConvertToMeq() {
    for (int i = 1; i <= 14; ++i)
      if (P(i) != -999) P(i) *= kMeqFactor[i];
  }

  // Closes the charge balance with the one missing ion, so it needs values in meq/l and level 1.
  // With 6 meq/l of other cations and 8 meq/l of anions, a missing Na becomes 2. K missing on its
  // own is set to 0 and not calculated.
  void EstimateMissingMainIon() {
    for (int i = iCa; i <= iSO4; ++i) {
      if (!(P(i) < 0)) continue;
      // The marker has to go before the sums are formed, or -999 would enter them.
      P(i) = 0;
      // When both alkalis are missing, K is cleared too and Na takes the whole difference. K is
      // then no longer negative, so the loop passes over it, and the log names the total alkalis
      // instead of Na.
      if (i == iNa && !Present[iK]) P(iK) = 0;
      const double cat = CationSum(), an = AnionSum();
      if (i == iCa || i == iMg || i == iNa) P(i) = an - cat;
      else if (i != iK) P(i) = cat - an;
      L.subst_Hauptinhalt_plausi = true;
      L.substituierter_Hauptinhalt =
          (!Present[iNa] && !Present[iK]) ? ResStr(QX_TotalAlkalis) : ProtocolName(i);
      L.subst_Hauptinhalt_wert = P(i);
      // A negative difference means that the opposite ions are already in deficit, so no amount of
      // this ion can balance the analysis. The marker returns and level 0 stops the ion balance
      // and the coordinates.
      if (P(i) < 0) {
        P(i) = -999;
        D.Durchfuehrbarkeit = 0;
        L.subst_Hauptinhalt_plausi = false;
      }
    }
  }

  // Compares the hardness computed from Ca and Mg in meq/l with the measured one; it therefore
  // runs after the conversion, and an estimated Ca or Mg is checked as well. Ca = 4 and Mg = 1
  // give 14; against a GH of 13 the error is 0.077, above the limit of 0.05. If one of the three
  // values is not positive, the result stays plausible.
  void CheckTotalHardness() {
    L.Gesamthaerte_plausi = true;
    if (P(iCa) > 0 && P(iMg) > 0 && P(iGH) > 0) {
      const double e = ((P(iCa) + P(iMg)) * 2.8 - P(iGH)) / P(iGH);
      if (std::abs(e) > 0.05) {
        L.Gesamthaerte_plausi = false;
        L.Gesamthaerte_fehler = e;
      }
    }
  }

  // TDS is here the sum of positions 1 to 14 in meq/l, and the error is the difference of cations
  // and anions over half of it. Without a pH, cations of 5.1 and anions of 4.9 give 0.2 / 5 =
  // 0.04, which fails the limit of 0.02 that applies at a TDS of 10.
  void CalculateIonBalance() {
    D.TDS = 0;
    for (int i = 1; i <= 14; ++i) D.TDS += P(i);
    // Only a complete analysis gets an error value. An ion filled in from the difference of the
    // sums would bring the error to zero by itself and prove nothing.
    if (D.Durchfuehrbarkeit == 2) {
      const double half = 0.5 * D.TDS;
      // No total, no balance: an error of "none" rather than a division by zero.
      D.Fehler = half != 0 ? (CationSum() - AnionSum()) / half : -999;
      const double limit = IonBalanceLimit(D.TDS);
      const bool ok = D.Fehler != -999 && std::abs(D.Fehler) < limit;
      D.Plausibility = ok ? 1 : 0;
      L.Ionenbilanz_plausi = ok;
    } else {
      D.Plausibility = 0;
      D.Fehler = -999;
    }
    L.Ionenbilanzfehler = D.Fehler;
  }
};

}  // namespace

// The flag array has no initialiser of its own. It must start as true because the checks only ever
// clear flags.
TDiagramInfoLog::TDiagramInfoLog() {
  for (auto& row : Karbonat_Subst_Plausi)
    for (bool& cell : row) cell = true;
}

const std::array<TChartParam, DiagParamCount>& DiagChartParams() { return kChartParams; }

// Checks the range, so positions without a factor can be asked for and yield 0.
double DiagMeqFactor(int Index) { return Index >= 1 && Index <= 14 ? kMeqFactor[Index] : 0; }

// Values strictly between -50 and 0 lose their sign, those strictly between -100 and -50 become 0:
// -0.5 turns into 0.5 and -75 into 0. The -999 marker passes through unchanged.
double NormaliseNegative(double v) {
  if (v > -100 && v < -50) v = 0;
  if (v > -50 && v < 0) v = std::abs(v);
  return v;
}

double IonBalanceLimit(double ATDS) { return ATDS < 5 ? 0.05 : 0.02; }

// The upper bounds belong to their class: a TDS of exactly 5 still gets 0.005, while 5.1 gets
// 0.01.
double GeneseInterpretationLimit(double t) {
  return t <= 5 ? 0.005 : t <= 7.5 ? 0.01 : t <= 10 ? 0.02 : t <= 15 ? 0.03 : 0.05;
}

// Expects mg/l in D and leaves meq/l there, along with level, TDS, error and plausibility.
TDiagramInfoLog PrepareDiagramAnalysis(Datensatz& D, bool ACheck) {
  TDiagramInfoLog L;
  TPrepare w{D, L};
  w.SetPresence();
  w.CheckCompleteness(ACheck);
  w.ConvertToMeq();
  if (D.Durchfuehrbarkeit == 1) w.EstimateMissingMainIon();
  w.CheckTotalHardness();
  // Reads the level again because the estimation may just have lowered it from 1 to 0.
  if (D.Durchfuehrbarkeit > 0) {
    w.CalculateIonBalance();
  } else {
    D.TDS = -999;
    D.Fehler = -999;
    D.Plausibility = 0;
    L.Ionenbilanzfehler = -999;
  }
  L.HCO3_meq = D.Param[iHCO3];
  L.CO3_meq = D.Param[iCO3];
  return L;
}

// Mode 0 writes the plain messages, mode 1 puts a short label and a tab before most of them, and
// mode 2 condenses everything into one line of missing ions and one for the estimated ion.
void WriteAnalysisProtocol(const TDiagramInfoLog& L, int AMode, QStringList& Out) {
  const QString TAB = QStringLiteral("\t"), CRLF = QStringLiteral("\r\n");
  auto R = [](quint16 n) { return ResStr(n); };
  QString lineA, lineB;
  auto addA = [&](const QString& list) {
    lineA = lineA.isEmpty() ? R(7014) + u' ' + list : lineA + u',' + list;
  };
  auto addB = [&](const QString& list) {
    lineB = lineB.isEmpty() ? R(6984) + u' ' + list : lineB + u',' + list;
  };
  auto line = [&](const QString& m0, const QString& m1) { Out << (AMode == 0 ? m0 : m1); };
  const int level = L.Hauptinhalte_vollst;
  const bool m2 = AMode == 2;
  if (m2) {
    // The two lines are filled below and stored at the end.
  }
  if (level < 2) {
    if (m2) addA(L.fehlend_hauptinhalte);
    else line(R(7006) + L.fehlend_hauptinhalte, R(7007) + TAB + R(7006) + L.fehlend_hauptinhalte);
  }
  // The level in the log is still 1 after a failed estimate, so both outcomes are reported here;
  // mode 2 names the ion only if the estimate succeeded.
  if (level == 1 && !L.substituierter_Hauptinhalt.isEmpty()) {
    const QString& s = L.substituierter_Hauptinhalt;
    if (L.subst_Hauptinhalt_plausi) {
      if (m2) addB(s);
      else line(s + R(7015) + Fix2(L.subst_Hauptinhalt_wert),
                R(7016) + TAB + s + R(7015) + Fix2(L.subst_Hauptinhalt_wert));
    } else if (!m2) {
      line(R(6985) + s + CRLF + R(6986), R(7018) + u' ' + R(7019) + TAB + R(6985) + s + CRLF + R(6986));
    }
  }
  if (!m2) {
    if (level == 2) line(R(6974), R(6975) + TAB + R(6974));
    // Ranks 0 and 4 write nothing, since no carbonate was derived or the analysed one was used.
    switch (L.Karbonat_Subst) {
      case 1: line(R(6995) + Fix2(L.HCO3_KH), R(6996) + TAB + R(6995) + Fix2(L.HCO3_KH)); break;
      case 2: line(R(6999) + Fix2(L.HCO3_m), R(7000) + TAB + R(6999) + Fix2(L.HCO3_m)); break;
      case 3:
        line(R(6997) + Fix2(L.HCO3_mp) + CRLF + R(6980) + Fix2(L.CO3_mp),
             R(6998) + CRLF + R(6981) + TAB + R(6997) + Fix2(L.HCO3_mp) + CRLF + R(6980) + Fix2(L.CO3_mp));
        break;
      default: break;
    }
  }
  if (!L.fehlend_nebeninhalte.isEmpty()) {
    if (m2) addA(L.fehlend_nebeninhalte);
    else line(R(7008) + L.fehlend_nebeninhalte, R(7009) + TAB + R(7008) + L.fehlend_nebeninhalte);
  }
  if (!m2) {
    if (level == 2) {
      // The error is stored as a fraction and shown in percent, so 0.0123 becomes 1.23. The -999
      // marker must not be scaled.
      const QString e = R(7001) + u' ' + (L.Ionenbilanzfehler == -999 ? QStringLiteral("-999") : Fix2(L.Ionenbilanzfehler * 100));
      Out << e;
      if (L.Ionenbilanz_plausi) line(R(7002), R(7003) + TAB + R(7002));
      else line(R(7004), R(7005) + TAB + R(7004));
    } else {
      line(R(7012), R(7013) + TAB + R(7012));
    }
  }
  // Both lines are appended even when empty, so the line count up to here is fixed in mode 2.
  if (m2) Out << lineA << lineB;

  const auto& F = L.Karbonat_Subst_Plausi;
  // The consistency section is written only if at least one carbonate flag or the hardness check
  // failed; mode 2 gets just its heading.
  bool allConsistent = L.Gesamthaerte_plausi;
  for (const auto& row : F)
    for (bool cell : row) allConsistent = allConsistent && cell;
  if (allConsistent) return;
  Out << QStringLiteral("_____________________________") << R(7027) << QStringLiteral(" ");
  if (m2) return;
  const QString S = AMode == 0 ? CRLF : TAB;
  // Converts back to mg/l with the factors from kMeqFactor, so that the values can be compared
  // with the derived ones in the log: 3.28 / 0.0164 = 200.
  const QString hco3 = Fix2(L.HCO3_meq / 0.0164), co3 = Fix2(L.CO3_meq / 0.0333);
  if (!F[0][0] || !F[1][0]) Out << R(7026) + S + R(6993) + hco3 + CRLF + R(6997) + Fix2(L.HCO3_mp);
  if (!F[0][1]) Out << R(7022) + S + R(6978) + co3 + CRLF + R(6980) + Fix2(L.CO3_mp);
  if (!F[0][2] || !F[1][2]) Out << R(7025) + S + R(6993) + hco3 + CRLF + R(6999) + Fix2(L.HCO3_m);
  if (!F[0][3] || !F[1][3]) Out << R(7024) + S + R(6993) + hco3 + CRLF + R(6995) + Fix2(L.HCO3_KH);
  if (!L.Gesamthaerte_plausi) {
    const QString dev = R(6991) + Fix2(L.Gesamthaerte_fehler * 100) + CRLF + R(6992);
    Out << (AMode == 0 ? dev : R(7023) + TAB + dev);
  }
}

// --- the coordinates ----------------------------------------------------------------------

namespace {
// A share of a total; 0 for a zero total (no infinite or undefined coordinate is drawn).
double Share(double part, double total) { return total != 0 ? part / total : 0; }
}  // namespace

// Places the point in the cation triangle on the left, the anion triangle on the right and the
// diamond between them. All positions come from shares of the cation or anion total, so the
// absolute concentration has no influence.
Piper_Parameter PiperCoordinates(const Datensatz& D) {
  const auto& P = D.Param;
  const double pH = P[iPH];
  const double H = (pH > 0 && pH < 14) ? std::pow(10.0, -pH) : 0;
  const double C = P[iCa] + P[iMg] + P[iNa] + P[iK] + P[iFe] + P[iMn] + P[iNH4] + H;
  const double A = P[iHCO3] + P[iCO3] + P[iCl] + P[iSO4] + P[iNO3] + P[iNO2];
  const double a = Share(P[iCa] + P[iFe] + P[iMn], C), b = Share(P[iMg], C);
  const double c = Share(P[iSO4] + P[iNO3] + P[iNO2], A), d = Share(P[iCl], A);
  Piper_Parameter r;
  // 0.866 is the height of a triangle with side 1, and 0.866 / 1.732 is half a side. The 0.02
  // keeps the two triangles apart. Pure Ca water lies at (-1.02, 0), pure Mg water at (-0.52,
  // 0.866).
  r.x_Kation = -a - b * 0.866 / 1.732 - 0.02;
  r.y_Kation = b * 0.866;
  r.x_Anion = d + c * 0.866 / 1.732 + 0.02;
  r.y_Anion = c * 0.866;
  // Ca and Mg pull to the left, Cl and SO4 to the right, and all of them upwards. Pure Ca-Cl water
  // has x = 0 and y = 1.752; pure Na-HCO3 water sits at the lower tip with y = 0.02.
  r.x_Vierstoff = (-a - b + c + d) * 0.5;
  r.y_Vierstoff = std::sin(M_PI / 3) * (c + d + a + b) + 0.02;
  return r;
}

// The cation triangle lies left of the y axis with Ca at (0, 0), Na at (0, 1) and Mg at (-0.866,
// 0.5). The anion triangle stands on the line y = 1 with HCO3 at (0, 1), Cl at (1, 1) and SO4 at
// (0.5, 1.866). The shares refer only to these three ions on each side.
Durov_Parameter DurovCoordinates(const Datensatz& D) {
  const auto& P = D.Param;
  Durov_Parameter r;
  const double S = P[iCa] + P[iMg] + P[iNa];
  double p = Share(P[iMg], S), q = Share(P[iNa], S);
  r.x_Kation = -p * std::cos(M_PI / 6);
  r.y_Kation = q + p * std::cos(M_PI / 3);
  const double T = P[iCl] + P[iSO4] + P[iHCO3];
  p = Share(P[iCl], T);
  q = Share(P[iSO4], T);
  r.x_Anion = p + q * std::cos(M_PI / 3);
  r.y_Anion = q * std::cos(M_PI / 6) + 1;
  return r;
}

// Finds the water type by how far alkalinity, then alkalinity plus SO4, cover Ca and Mg; the type
// decides which shares are plotted and which genesis tests apply. Alk = 3, SO4 = 2, Ca = 4, Mg = 2
// gives type 3, since 5 is below 6 but not below 4. With Na = 2 and no K, p = 2 / 4 = 0.5 and q =
// 1 / 4 = 0.25, which is genesis 5.
Valjasko_Parameter GeneseClassification(const Datensatz& D, QStringList& AProtocol) {
  const auto& P = D.Param;
  Valjasko_Parameter r;
  // Below level 2 there is no ion-balance error to judge, so the interpretation stays uncertain.
  if (D.Durchfuehrbarkeit == 2) {
    r.Interpretation = std::abs(D.Fehler) <= GeneseInterpretationLimit(D.TDS) ? 1 : 0;
  }
  const double Alk = P[iHCO3] + P[iCO3], EA = P[iCa] + P[iMg], SO4 = P[iSO4], Ca = P[iCa];
  if (Alk >= EA) r.Typ = 1;
  else if (Alk + SO4 >= EA) r.Typ = 2;
  else if (Alk + SO4 >= Ca) r.Typ = 3;
  else r.Typ = 4;

  QString genesis;
  // The ranges overlap, so several tests can match. The protocol lists them all, while Genese_typ
  // keeps the last: type 2 with p = 0.5 and q = 0.6 lists "3, 4" and stores 4.
  auto match = [&](int n, bool cond) {
    if (!cond) return;
    r.Genese_typ = n;
    AddToList(genesis, QString::number(n));
  };
  // A zero divisor leaves the point at 0 and matches no genesis test.
  double p = 0, q = 0;
  bool ok = false;
  switch (r.Typ) {
    case 1: {
      const double Dv = Alk + P[iCl] + SO4 - EA;
      if ((ok = Dv != 0)) { p = (Alk - EA) / Dv; q = SO4 / Dv; }
      r.x = -p * std::cos(M_PI / 6);
      r.y = q + p * std::cos(M_PI / 3);
      if (ok) match(6, 0.5 <= p && p <= 0.8 && q <= 0.1);
      break;
    }
    case 2: {
      const double Dv = P[iCl] + SO4;
      if ((ok = Dv != 0)) { p = (EA - Alk) / Dv; q = SO4 / Dv; }
      r.x = p;
      r.y = q;
      if (ok) {
        match(1, p >= 0.8);
        match(2, p >= 0.45 && 0.65 <= q && q <= 0.85);
        match(3, p >= 0.15 && 0.5 <= q && q <= 0.65);
        match(4, q <= 0.65 && 0.4 <= p && p <= 0.6);
      }
      break;
    }
    case 3: {
      const double M = P[iMg] + P[iNa] + P[iK];
      if ((ok = M != 0)) { p = P[iMg] / M; q = (Alk + SO4 - Ca) / M; }
      r.x = p;
      r.y = q;
      if (ok) {
        match(4, q >= 0.4 && 0.4 <= p && p <= 0.6);
        match(5, q <= 0.4 && 0.4 <= p && p <= 0.6);
      }
      break;
    }
    default: {
      const double E = P[iNa] + P[iK] + Ca + P[iMg] - Alk - SO4;
      if ((ok = E != 0)) { p = P[iMg] / E; q = (Ca - Alk - SO4) / E; }
      // The triangle for type 4 hangs below the x axis, hence the negative y. The test for genesis
      // 5 uses these drawn coordinates, the other two use the shares.
      r.x = p + q * std::cos(M_PI / 3);
      r.y = -q * std::cos(M_PI / 6);
      if (ok) {
        match(7, q <= 0.2 && p <= 0.1);
        match(5, r.y >= -0.1 && 0.4 <= r.x && r.x <= 0.6);
        match(8, q <= 0.7 && p <= 0.7);
      }
      break;
    }
  }
  switch (r.Typ) {
    case 1: AProtocol << QStringLiteral("* Typ nach Valjasko/Rechlin : Natrium-Karbonat-Typ "); break;
    case 2: AProtocol << QStringLiteral("* Typ nach Valjasko/Rechlin/Schirrmeister : Sulfat-Natrium-Typ "); break;
    case 3: AProtocol << QStringLiteral("* Typ nach Valjasko/Rechlin/Schirrmeister : Magnesium-Sulfat-Typ"); break;
    default: AProtocol << QStringLiteral("* Typ nach Valjasko/Rechlin/Schirrmeister : Chlorid-Typ"); break;
  }
  if (r.Genese_typ != -1) AProtocol << QStringLiteral("* Genese-Typ nach Rechlin : ") + genesis;
  else AProtocol << QStringLiteral("* kein markanter Genese-Typ nach Rechlin ");
  AProtocol << (r.Interpretation == 1
                    ? QStringLiteral("* Interpretationsicherheit für Valjasko-Diagramm und Genese-Typ vorhanden")
                    : QStringLiteral("* keine Interpretationsicherheit für Valjasko-Diagramm und Genese-Typ !"));
  return r;
}

// --- the parameter --------------------------------------------------------------------------

double TGClass_DiagParam::ParamValue() const { return std::isnan(FParamValue) ? 0 : FParamValue; }

void TGClass_DiagParam::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FParamValue = 0;
  FFieldIndex = -1;
}

// The help topic depends on which class the parameter sits under; the first ancestor found
// decides, and without a parent the inherited topic remains.
void TGClass_DiagParam::InitHelp() {
  TG_Quarlo::InitHelp();
  if (!ParentQuarlo) return;
  if (GetParentClass(362)) SetHelpClassID(641);
  else if (GetParentClass(363)) SetHelpClassID(624);
  else if (GetParentClass(364)) SetHelpClassID(627);
}

QString TGClass_DiagParam::GetUserClassName() {
  const int id = ID();
  if (id < 0 || id >= DiagParamCount) return TG_Quarlo::GetUserClassName();
  const TChartParam& p = kChartParams[size_t(id)];
  return p.SI_Res ? ResStr(p.SI_Res) : QString::fromLatin1(p.SI_Name);
}

TG_Quarlo* TGClass_DiagParam::GetFrameInfoHandler() {
  // The graphic element above the parameter list: the list's owner.
  TG_Quarlo* list = ParentQuarlo;
  return list && list->ParentQuarlo ? list->ParentQuarlo : TG_Quarlo::GetFrameInfoHandler();
}

// --- the parameter list -----------------------------------------------------------------------

void TGClass_DiagParams::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FProtokoll.clear();
  FFieldIndex_SMPNAME = -1;
  FFieldIndex_NSMPDATE = -1;
}

void TGClass_DiagParams::FreeRuntime() {
  FProtokoll.clear();
  TG_Quarlo::FreeRuntime();
}

// Adds an item with its default field name for each ID that is not there yet. Existing items keep
// their names, and a repeated call adds nothing.
void TGClass_DiagParams::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  for (const TChartParam& p : kChartParams) {
    if (ParamByID(p.ID)) continue;
    auto* item = static_cast<TGClass_DiagParam*>(AddClassToCollection(TGClass_DiagParam::StaticClass()));
    item->SetID(qint16(p.ID));
    item->SetParameterName(QString::fromLatin1(p.QuarloParamName));
  }
}

QString TGClass_DiagParams::GetUserClassName() { return ResStr(QX_ParameterList); }

void TGClass_DiagParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_hidebuttons;
  CollectionOptions.CollectionClass = TGClass_DiagParam::StaticClass();
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = QX_DoubleClickHint;
  CollectionOptions.MinItemCount = 0;
}

// Searches by ID and not by place, so the order of the items is free; with duplicate IDs the first
// one wins.
TGClass_DiagParam* TGClass_DiagParams::ParamByID(int AID) const {
  if (AID < 0 || AID >= DiagParamCount) return nullptr;
  for (TGClass_DiagParam* p : ItemsOf<TGClass_DiagParam>(this))
    if (p->ID() == AID) return p;
  return nullptr;
}

// Must run before SetValuesFromRecord, which reads only through the indices found here. With
// CutDataTypeDesc "WAS:CA" is looked up as "CA"; a name without a colon then becomes empty and
// gets -1, so its value reads as 0.
void TGClass_DiagParams::InitFieldIndices(const TGClass_FieldDefs& AFieldDefs, bool CutDataTypeDesc) {
  for (TGClass_DiagParam* p : ItemsOf<TGClass_DiagParam>(this)) {
    QString name = p->ParameterName();
    if (CutDataTypeDesc) {
      const qsizetype colon = name.indexOf(u':');
      name = colon < 0 ? QString() : name.mid(colon + 1);
    }
    p->FFieldIndex = name.isEmpty() ? -1 : AFieldDefs.FindFieldIndex(name);
  }
  FFieldIndex_SMPNAME = AFieldDefs.FindTableFieldIndex(QStringLiteral("SMPNAME"));
  FFieldIndex_NSMPDATE = AFieldDefs.FindTableFieldIndex(QStringLiteral("SMPDATE"));
}

// Refills FDaten with the record's raw values and so undoes the in-place conversion of the
// previous analysis.
void TGClass_DiagParams::SetValuesFromRecord(const TGClass_Record& ARecord) {
  for (TGClass_DiagParam* p : ItemsOf<TGClass_DiagParam>(this)) p->FParamValue = 0;
  for (int id = 0; id < DiagParamCount; ++id)
    if (TGClass_DiagParam* p = ParamByID(id))
      p->FParamValue = p->FFieldIndex < 0 ? 0 : ARecord.GetValueRealZero(p->FFieldIndex);
  FDaten.Param.fill(0);
  // Items with IDs outside 0..21 (a damaged or foreign stored list) are ignored.
  const int last = std::min(Count(), DiagParamCount);
  for (int id = 0; id < last; ++id)
    if (TGClass_DiagParam* p = ParamByID(id)) FDaten.Param[size_t(id + 1)] = p->ParamValue();
  // The heading line for the record, preceded by an empty one, is added only if both fields were
  // found.
  if (FFieldIndex_SMPNAME != -1 && FFieldIndex_NSMPDATE != -1) {
    FProtokoll << QString();
    FProtokoll << ARecord.GetValue(FFieldIndex_SMPNAME) + QStringLiteral(" / ") + ARecord.GetValue(FFieldIndex_NSMPDATE);
  }
}

void TGClass_DiagParams::PrepareAnalysis(QStringList* AProtocol, int AMode, double* AValue, bool ACheck) {
  const TDiagramInfoLog log = PrepareDiagramAnalysis(FDaten, ACheck);
  if (AProtocol) WriteAnalysisProtocol(log, AMode, *AProtocol);
  if ((AMode == 1 || AMode == 2) && AValue)
    *AValue = log.Ionenbilanzfehler == -999 ? -999 : log.Ionenbilanzfehler * 100;
}

// Without AUseIonBalance nothing is treated as missing, so the coordinates are always computed. If
// the analysis is not feasible, the previous results stay in place; check Durchfuehrbar() before
// using them. The same holds for the other two calculations.
void TGClass_DiagParams::CalculatePiper(bool AUseIonBalance) {
  PrepareAnalysis(&FProtokoll, 0, nullptr, AUseIonBalance);
  if (Durchfuehrbar()) FPiperResults = PiperCoordinates(FDaten);
}

void TGClass_DiagParams::CalculateDurov() {
  PrepareAnalysis(&FProtokoll, 0, nullptr, true);
  if (Durchfuehrbar()) FDurovResults = DurovCoordinates(FDaten);
}

void TGClass_DiagParams::CalculateGenese() {
  PrepareAnalysis(&FProtokoll, 0, nullptr, true);
  if (Durchfuehrbar()) FGeneseResults = GeneseClassification(FDaten, FProtokoll);
}

// Collects the part before the colon, each type once: "WAS:CA" and "WAS:MG" add a single "WAS".
// Names without a colon add nothing.
void TGClass_DiagParams::GetUsedDatTypes(QStringList& AList) const {
  for (TGClass_DiagParam* p : ItemsOf<TGClass_DiagParam>(this)) {
    const QString name = p->ParameterName();
    const qsizetype colon = name.indexOf(u':');
    const QString type = colon < 0 ? QString() : name.left(colon);
    if (!type.isEmpty() && !AList.contains(type)) AList << type;
  }
}

// Takes the place in the collection, which need not equal the ID that ParamByID expects.
double TGClass_DiagParams::GetParamValue(int APosition) const {
  if (APosition < 0 || APosition >= Count()) return std::numeric_limits<double>::quiet_NaN();
  auto* p = dynamic_cast<TGClass_DiagParam*>(CollectionItemClass(APosition));
  return p ? p->ParamValue() : std::numeric_limits<double>::quiet_NaN();
}

// Reads without any parameter list. A field that is not defined counts as 0, which also opens the
// way for its replacement fields.
Datensatz TGClass_DiagParams::ReadRecordValues(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord) {
  Datensatz D;
  auto value = [&](const char* name) {
    const int idx = AFieldDefs.FindFieldIndex(QString::fromLatin1(name));
    return idx < 0 ? 0.0 : ARecord.GetValueRealZero(idx);
  };
  for (int i = 1; i <= DiagParamCount; ++i) D.Param[size_t(i)] = value(kFieldLinks[i]);
  for (const TFieldSubst& s : kFieldSubst) {
    if (D.Param[size_t(s.Index)] != 0) continue;
    if (const double v = value(s.FName); v != 0) D.Param[size_t(s.Index)] = s.MmolFaktor * v;
  }
  return D;
}

// Works on its own Datensatz, so no list and no FDaten is touched. In mode 0 AValue is left as it
// was.
void TGClass_DiagParams::PVR_GetIonenBilanz(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord,
                                            QStringList* AProtocol, double& AValue, int AProtocolMode) {
  Datensatz D = ReadRecordValues(AFieldDefs, ARecord);
  const TDiagramInfoLog log = PrepareDiagramAnalysis(D, true);
  if (AProtocol) WriteAnalysisProtocol(log, AProtocolMode, *AProtocol);
  if (AProtocolMode == 1 || AProtocolMode == 2)
    AValue = log.Ionenbilanzfehler == -999 ? -999 : log.Ionenbilanzfehler * 100;
}

void TGClass_DiagParams::PVR_CheckIonenBilanz(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord,
                                              QStringList* AProtocol) {
  double ignored = 0;
  PVR_GetIonenBilanz(AFieldDefs, ARecord, AProtocol, ignored, 1);
}
