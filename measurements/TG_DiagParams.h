#pragma once
// The water analysis of one measurement record for the hydrochemical diagrams: the list of
// the 22 parameters (which record field holds which value), the preparation of an analysis
// (presence, completeness of the major ions, carbonate substitution, conversion to meq/l,
// estimation of one missing major ion, total-hardness check, ion balance after DVWK 1992
// and its protocol) and the Piper, Durov and genesis (Valyashko) coordinates.

#include <QString>
#include <QStringList>
#include <array>

#include "objectmodel/Quarlo.Declare.h"

class TGClass_FieldDefs;
class TGClass_Record;

// Number of parameters of one analysis; their IDs are 0 to 21, their positions 1 to 22.
inline constexpr int DiagParamCount = 22;

struct Piper_Parameter {
  double x_Kation = 0, y_Kation = 0, x_Anion = 0, y_Anion = 0, x_Vierstoff = 0, y_Vierstoff = 0;
};
struct Durov_Parameter {
  double x_Kation = 0, y_Kation = 0, x_Anion = 0, y_Anion = 0;
};
struct Valjasko_Parameter {
  double x = 0, y = 0;
  int Typ = 0;             // water type 1 to 4
  int Interpretation = 0;  // 1: certain
  int Genese_typ = -1;     // 1 to 8, -1: none
};

// The analysis being prepared. Param[1..22] (Param[0] unused).
struct Datensatz {
  std::array<double, DiagParamCount + 1> Param{};
  double TDS = 0;
  double Fehler = -999;
  int Durchfuehrbarkeit = 0;  // 0 too few major ions, 1 one estimated, 2 all present
  int Plausibility = 0;
};

// The summary of one preparation that the protocol writer reads.
struct TDiagramInfoLog {
  int Hauptinhalte_vollst = 0;
  bool Nebeninhalte_vollst = true;
  QString fehlend_hauptinhalte;
  QString fehlend_nebeninhalte;
  int Karbonat_Subst = 0;  // 0 none, 1 KH, 2 m, 3 m and p, 4 analysed
  QString substituierter_Hauptinhalt;
  bool subst_Hauptinhalt_plausi = true;
  double subst_Hauptinhalt_wert = 0;
  double Ionenbilanzfehler = -999;
  bool Ionenbilanz_plausi = false;
  bool Karbonat_Subst_Plausi[3][4];  // [row][column], 0-based; True = consistent
  bool Gesamthaerte_plausi = true;
  double Gesamthaerte_fehler = 0;
  // The carbonate work values in mg/l, -99 = not computed.
  double HCO3_mp = -99, CO3_mp = -99, HCO3_m = -99, HCO3_KH = -99;
  // HCO3 and CO3 after the preparation, in meq/l.
  double HCO3_meq = 0, CO3_meq = 0;
  TDiagramInfoLog();
};

// The parameter's default names, labels (message or text) and protocol names by ID.
struct TChartParam {
  int ID;
  quint16 SI_Res;
  const char* SI_Name;
  const char* QuarloParamName;
};
const std::array<TChartParam, DiagParamCount>& DiagChartParams();
// The mg/l to meq/l factor of positions 1 to 14 (0 elsewhere).
double DiagMeqFactor(int Index);

class TGClass_DiagParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DiagParam, TG_Quarlo)
  QUARLO_PROPERTIES((Int16, 1, ID), (String, 2, ParameterName))
 public:
  double FParamValue = 0;
  int FFieldIndex = -1;
  // The stored value, 0 when it is NaN.
  double ParamValue() const;
  int FieldIndex() const { return FFieldIndex; }

  void InitRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override;

 protected:
  TGClass_DiagParam() = default;
};

class TGClass_DiagParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DiagParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DiagParam, tcfb_hidebuttons))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  const Piper_Parameter& PiperResults() const { return FPiperResults; }
  const Durov_Parameter& DurovResults() const { return FDurovResults; }
  const Valjasko_Parameter& GeneseResults() const { return FGeneseResults; }
  Datensatz& Daten() { return FDaten; }
  const Datensatz& Daten() const { return FDaten; }
  bool Durchfuehrbar() const { return FDaten.Durchfuehrbarkeit > 0; }

  // The item with that ID; nullptr when none (IDs outside 0..21 are never used).
  TGClass_DiagParam* ParamByID(int AID) const;

  void InitFieldIndices(const TGClass_FieldDefs& AFieldDefs, bool CutDataTypeDesc);
  void SetValuesFromRecord(const TGClass_Record& ARecord);
  void CalculatePiper(bool AUseIonBalance);
  void CalculateDurov();
  void CalculateGenese();

  QString Protokoll() const { return FProtokoll.join(u'\n'); }
  QStringList& ProtokollLines() { return FProtokoll; }
  void ClearProtokoll() { FProtokoll.clear(); }
  void AddProtokollHeader(const QString& AText) { FProtokoll << AText; }
  void GetUsedDatTypes(QStringList& AList) const;
  // ParamValue of the item at that collection position; NaN when there is none.
  double GetParamValue(int APosition) const;

  // Prepares FDaten (values in mg/l at positions 1..22) and writes the protocol into
  // AProtocol (when given) in mode 0, 1 or 2. Modes 1 and 2: AValue := the ion-balance
  // error in percent, or -999.
  void PrepareAnalysis(QStringList* AProtocol, int AMode, double* AValue, bool ACheck);

  // The ion balance of a record read by field names.
  static void PVR_GetIonenBilanz(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord,
                                 QStringList* AProtocol, double& AValue, int AProtocolMode);
  static void PVR_CheckIonenBilanz(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord,
                                   QStringList* AProtocol);
  // The reading of PVR_GetIonenBilanz: the 22 values from the named fields with their
  // replacement fields.
  static Datensatz ReadRecordValues(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord);

 protected:
  TGClass_DiagParams() = default;

 private:
  Piper_Parameter FPiperResults;
  Durov_Parameter FDurovResults;
  Valjasko_Parameter FGeneseResults;
  QStringList FProtokoll;
  Datensatz FDaten;
  int FFieldIndex_SMPNAME = -1;
  int FFieldIndex_NSMPDATE = -1;
};

// --- the calculations on a prepared analysis (values in meq/l) -----------------------------
Piper_Parameter PiperCoordinates(const Datensatz& D);
Durov_Parameter DurovCoordinates(const Datensatz& D);
// Appends the genesis protocol lines to AProtocol.
Valjasko_Parameter GeneseClassification(const Datensatz& D, QStringList& AProtocol);
// The preparation on a bare analysis (no parameter list needed); used by the list above.
TDiagramInfoLog PrepareDiagramAnalysis(Datensatz& D, bool ACheck);
void WriteAnalysisProtocol(const TDiagramInfoLog& Log, int AMode, QStringList& AProtocol);
double NormaliseNegative(double v);
// The plausibility limit of abs(Fehler) of the ion balance: 0.05 below a TDS of 5 meq/l,
// else 0.02.
double IonBalanceLimit(double ATDS);
// The limit of abs(Fehler) for a certain genesis interpretation, by TDS class.
double GeneseInterpretationLimit(double ATDS);
