#pragma once
// One grain-size analysis of a soil sample: the laboratory header, the sieve analysis with
// its optional pre-sieve stage, the sedimentation (hydrometer) and Koehn analyses, the
// fine-fraction determination, the chart settings, additional values and the run-time
// calculator holding the grading curve; and the sieve and Koehn calculations on them.

#include <QList>
#include <utility>

#include "base/Clock.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_Table;

enum TTrialType : quint8 { an_Filter = 0, an_Areometer = 1, an_Combined = 2, an_None = 3 };
enum TMass : quint8 { dry = 0, wet = 1, drywet = 2, single = 3 };

// A date-time truncated to whole minutes after snapping to the millisecond, so that a whole
// minute whose day fraction lies a rounding step below it keeps its minute.
TDateTime TruncateToMinutes(TDateTime AValue);

class TGClass_GrainFilter : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainFilter, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, Remainder), (Real, 2, RemainderPercent), (Real, 3, Pass), (Real, 4, PassPercent),
                    (Real, 5, Diameter), (Real, 6, RemainderSum), (Real, 7, SingleRemainderPercent),
                    (Real, 8, PassPercentAll))
 public:
  TVariant GetSortValue() override;

 protected:
  TGClass_GrainFilter() = default;
};

class TGClass_GrainFilters : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainFilters, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainFilter, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_GrainFilter* Filter(int AIndex) const;

 protected:
  TGClass_GrainFilters() = default;
};

class TGClass_GrainFilterSet : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainFilterSet, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FilterSetName), (Child, 2, Filters, TGClass_GrainFilters))
 public:
  // Replaces the filters by the configured set's sieves, coarsest first, and the pan.
  void TakeOver(TGClass_GrainConfFilterSet& ASet);

 protected:
  TGClass_GrainFilterSet() = default;
};

class TGClass_GrainMain;

class TGClass_GrainFilterAnalysis : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainFilterAnalysis, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, NetWeight), (Real, 2, PortionWeight), (Child, 3, FilterSet, TGClass_GrainFilterSet),
                    (Real, 4, WetWeight), (Real, 5, WetPercent), (Real, 6, ProbeWeight), (Real, 7, Remainder),
                    (Real, 8, Loss), (Real, 9, LargestGrain, 10000))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 288; }
  void InitHelp() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override {}
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  TGClass_GrainFilters* Filters() const { return FilterSet() ? FilterSet()->Filters() : nullptr; }
  TGClass_GrainMain* OwnerMain() const;
  bool IsPreSieve() const;
  void RecalcFilterData();
  // The authoritative grain size in mm, or 0 (asks message 5682 for a set without doubled
  // mesh widths; No, or no dialogs, gives 0).
  double CalcDg();

 protected:
  TGClass_GrainFilterAnalysis() = default;
};

class TGClass_GrainKoehnAnalysis : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainKoehnAnalysis, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, NetWeight), (Real, 2, DispWeight), (Child, 3, FilterSet, TGClass_GrainFilterSet),
                    (Real, 4, KoehnPercent))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 288; }
  void AfterInitClass() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TGClass_GrainFilters* Filters() const { return FilterSet() ? FilterSet()->Filters() : nullptr; }
  void Recalc();

 protected:
  TGClass_GrainKoehnAnalysis() = default;
};

class TGClass_GrainAreometer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainAreometer, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, R), (Real, 2, Diameter), (DateTime, 3, Time), (Real, 4, T), (Real, 5, PassPercent),
                    (DateTime, 6, TimeD), (Real, 7, PassPercentAll), (Real, 8, SingleRemainderPercent))
 public:
  double FRho = 1;
  void AfterInitClass() override;
  // The reading in a grid row (fields 0 to 10: time, seconds since the start, density, reading,
  // corrected reading, diameter, temperature, its correction, the fully corrected reading and
  // the two passings); nothing without an owning analysis or for a row without field access.
  void CollectionItemToRecord(TG_Quarlo* DestinationRecord) override;

 protected:
  TGClass_GrainAreometer() = default;
};

class TGClass_GrainAreometers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainAreometers, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainAreometer, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void RemoveNullAremoeters();

 protected:
  TGClass_GrainAreometers() = default;
};

class TGClass_GrainAreometerSet : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainAreometerSet, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, AreometerName), (Time, 2, TimeStart), (Child, 3, Areometers, TGClass_GrainAreometers))
 protected:
  TGClass_GrainAreometerSet() = default;
};

class TGClass_GrainAlluviumConf : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainAlluviumConf, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GrainConfAreometer, TGClass_GrainConfAreometer),
                    (Child, 2, GrainConfDispersion, TGClass_GrainConfDispersion))
 protected:
  TGClass_GrainAlluviumConf() = default;
};

class TGClass_GrainAlluviumAnalysis : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainAlluviumAnalysis, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, AreometerSet, TGClass_GrainAreometerSet),
                    (Child, 2, AlluviumConf, TGClass_GrainAlluviumConf), (Enum, 3, MassType, TMass),
                    (Byte, 4, SingleProbe), (Real, 5, WetMassCompl1), (Real, 6, Flask1), (Real, 7, DryMass1),
                    (Real, 8, WetMass1), (Real, 9, Water1), (Real, 10, DryMassCompl2), (Real, 11, Flask2),
                    (Real, 12, WetMassCompl3), (Real, 13, Flask3), (Real, 14, Mu), (Real, 15, Md),
                    (Real, 16, GrainDensity), (DateTime, 17, StartTime, StartTimeDefault()), (Real, 18, Cm),
                    (Bool, 19, EqualDin, true))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 290; }
  void InitHelp() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // The creation time with the seconds set to 0.
  static TDateTime StartTimeDefault();

  void AfterInitClass() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  TGClass_GrainMain* OwnerMain() const;
  TGClass_GrainAreometers* Readings() const { return AreometerSet() ? AreometerSet()->Areometers() : nullptr; }
  TGClass_GrainConfAreometer* Hydrometer() const { return AlluviumConf() ? AlluviumConf()->GrainConfAreometer() : nullptr; }
  TGClass_GrainConfDispersion* Agent() const { return AlluviumConf() ? AlluviumConf()->GrainConfDispersion() : nullptr; }

  // Temperature correction at t °C, to two decimals.
  static double Ct(double t);
  // Passing in %: 0 when Mu is 0.
  double CalcSquare(double AR, double ACt) const;
  // The effective fall height for the corrected reading; 0 when it cannot be computed (no
  // volume or cross-section, or a height that is not positive). Raises 5692 for an empty
  // reading interval.
  static double EffectiveFallHeight(TGClass_GrainConfAreometer& H, double ACorrectedR);
  // The grain diameter of a reading in mm; 0 when it cannot be computed.
  double CalcDiameter(const TGClass_GrainAreometer& A) const;
  bool IsCombined() const;
  bool CanCalculate() const;
  void ReCalc();
  void ReCalcTime();
  // Keeps an entered reading inside the interval; false when it was moved.
  bool CheckinputAreometerReading(TGClass_GrainAreometer& A);
  // The interval in densities: the density reading kept within Height1 .. Height8 (the
  // reading R follows it); false when it was moved.
  static bool ClampDensityReading(const TGClass_GrainConfAreometer& H, TGClass_GrainAreometer& A);
  // The interval in reading units (or in densities below 1 of span): R kept within its
  // bounds (the density reading follows it); false when it was moved. Raises 5692 for an
  // empty interval.
  static bool ClampScaleReading(const TGClass_GrainConfAreometer& H, TGClass_GrainAreometer& A);

 protected:
  TGClass_GrainAlluviumAnalysis() = default;
};

class TGClass_GrainPortion : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainPortion, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, ProbeCase), (Real, 2, Case_), (Real, 3, Probe), (Real, 4, ProbeCase2),
                    (Real, 5, Probe2), (Real, 6, Part), (Real, 7, ProbeCase_2), (Real, 8, Case_2), (Real, 9, Probe_2),
                    (Real, 10, ProbeCase2_2), (Real, 11, Probe2_2), (Real, 12, Part_2), (Real, 13, PartAverage))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 294; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_GrainPortion() = default;
};

class TGClass_GrainChartSetup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainChartSetup, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Ident, TGClass_GrainConfIdent), (Byte, 2, ShowCurveAreas),
                    (Child, 3, CurveAreas, TGClass_GrainConfCurveAreas), (Byte, 5, Quality, 6),
                    (Child, 6, PolyCurve, TGClass_PolyCurve), (Byte, 7, StorageTypeBeyer, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  void InitHelp() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_GrainChartSetup() = default;
};

class IQuarloLegendMacros;

// How the grading curve is looked up: the decimal exponent of the integer curve scale, the
// interpolation and the spline quality (those of a chart setup).
struct TGrainCurveLookup {
  qint32 Quality = 6;
  quint8 Interpol = tgpdt_linear;
  qint32 SplineQuality = 10;
  static TGrainCurveLookup Of(const TGClass_GrainChartSetup* ASetup);
};

class TGClass_GrainCalcs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainCalcs, TG_Quarlo)
 public:
  TQuarloPtr<TGClass_PolyPoints> m_Values;
  QString m_KeyNumber, m_U, m_C, m_Hazen, m_Seelheim, m_Beyer, m_BeyerLagerung, m_USBR, m_d10, m_d30, m_d50,
      m_d60, m_d90;
  void InitRuntime() override;
  void FreeRuntime() override;

  // --- the curve (diameter in mm, passing in %, ascending diameter)
  // Appends a point; a value that is no finite number is not taken.
  void AddValue(double Diameter, double Pass);
  void ClearValues();
  int ValueCount() const { return m_Values ? m_Values->Count() : 0; }
  // The largest decimal exponent, at most AQuality, whose scale keeps 100 % and every
  // coordinate of the curve within 32-bit integers.
  qint32 SafeQuality(qint32 AQuality) const;
  // The curve as integer points at the scale 10^Quality (Quality lowered by SafeQuality when
  // it would overflow); EffQuality receives the exponent used.
  TQuarloPtr<TGClass_PolyPoints> GetScaledCurve(qint32 AQuality, qint32& EffQuality) const;
  // The diameter where the curve reaches APass %, and the passing at ADiameter; 0 beyond the curve.
  double DiameterAt(double APass, const TGrainCurveLookup& L) const;
  double PassingAt(double ADiameter, const TGrainCurveLookup& L) const;

  // --- characteristic values
  double CalcU(const TGrainCurveLookup& L) const;
  // Refreshes m_d10, m_d30, m_d50, m_d90, m_d60 (left as they are for an empty curve).
  double CalcC(const TGrainCurveLookup& L);
  // The filter factor of a uniformity coefficient.
  static double FilterFactor(double U);
  double CalcFg(const TGrainCurveLookup& L) const { return FilterFactor(CalcU(L)); }
  QString CalcKfHazen(const TGrainCurveLookup& L) const;
  QString CalcKfBeyer(const TGrainCurveLookup& L) const;
  QString CalcKfBeyerLagerung(const TGrainCurveLookup& L, quint8 Packing) const;
  double CalcKfSeelheim(const TGrainCurveLookup& L) const;
  double CalcKfUSBR(const TGrainCurveLookup& L) const;
  QString CalcKeyNumber(const TGrainCurveLookup& L) const;
  // The soil name with fraction shares after the rule; every range of the rule is evaluated.
  QString CalcKeyName(const TGClass_GrainConfIdent* ConfIdent, const TGrainCurveLookup& L) const;
  // The soil group with the liquid limit AFlow and the plastic limit ARoll in %.
  QString CalcDIN18196(const TGrainCurveLookup& L, double AFlow, double ARoll) const;
  // Fills every result text with the setup's quality and packing (6 and 1 without a setup).
  void CalculateGrainParams(quint8 PolyCurveType, qint32 SplineQuality, const TGClass_GrainChartSetup* AGrainSetup);

  // --- legend and report texts
  void CalculateLegendMacros(IQuarloLegendMacros& LegendMacros, const TGClass_GrainChartSetup* AGrainSetup);
  QString GetReportparams(const QString& AString, const TGClass_GrainChartSetup* GrainSetup);
  // The curve placeholders with the current result texts.
  QList<std::pair<QString, QString>> CurveMacroValues() const;

 protected:
  TGClass_GrainCalcs() = default;
};

class TGClass_GrainAddon : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainAddon, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Bohrverfahren), (String, 2, Entnahmewerkzeug), (Real, 3, Dg), (Real, 4, Fg),
                    (Real, 5, Ds), (String, 6, Korngrp), (Real, 7, Flow), (Real, 8, Roll), (String, 9, DIN18196))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 379; }
  void InitHelp() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // Dg from the owner's sieve analysis when that gives more than 0.
  void CalcDg();
  // Fg and DIN18196 from the owner's stored curve and chart setup; nothing without an owner.
  void CalcFg();
  void CalcDIN18196();

 protected:
  TGClass_GrainAddon() = default;
};

class TGClass_GrainMain : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainMain, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, AnalysisType, TTrialType, an_None), (String, 2, Number), (String, 3, Person),
                    (Plain(DateTime), 4, Completed, TruncateToMinutes(Now())), (String, 5, ExtractionType),
                    (DateTime, 6, ExtractionDate, Now()), (String, 7, Rates), (String, 8, Comment),
                    (Child, 9, FilterAnalysis, TGClass_GrainFilterAnalysis),
                    (Child, 10, AlluviumAnalysis, TGClass_GrainAlluviumAnalysis),
                    (Child, 11, Portion, TGClass_GrainPortion), (Byte, 12, PortionByte), (String, 13, KeyNumber),
                    (String, 14, KeyName), (Child, 15, KoehnAnalysis, TGClass_GrainKoehnAnalysis),
                    (Byte, 16, Koehn), (Child, 17, GrainChartSetup, TGClass_GrainChartSetup),
                    (Child, 18, GrainCalcs, TGClass_GrainCalcs), (String, 19, SoilType),
                    (Child, 20, GrainAddon, TGClass_GrainAddon),
                    (Child, 21, PreFilterAnalysis, TGClass_GrainFilterAnalysis), (Bool, 22, PreSieve))
 public:
  TDateTime Completed() const { return GetPVTDateTime(4); }
  // Stores the value truncated to whole minutes.
  void SetCompleted(TDateTime AValue) { SetPVTDateTime(4, TruncateToMinutes(AValue)); }

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 307; }
  void InitHelp() override;
  void AfterInitClass() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;
  // The children the tree shows, in order.
  QList<TG_Quarlo*> TreeChildren() const;

  // Clears and refills the grading curve; fills ResultTable (two fields) when given.
  void GetMessVals(TGClass_Table* ResultTable, bool Summarisch);
  // The curve lookup of the chart setup.
  TGrainCurveLookup CurveLookup() const { return TGrainCurveLookup::Of(GrainChartSetup()); }

  // --- legend and report texts
  // Replaces the header placeholders in every legend text.
  void CalculateLegendMacros(IQuarloLegendMacros& LegendMacros);
  // The report text with every placeholder of the analysis replaced.
  QString CalculateReportValues(const QString& AString);
  QList<std::pair<QString, QString>> HeaderMacroValues() const;

 protected:
  TGClass_GrainMain() = default;
};
