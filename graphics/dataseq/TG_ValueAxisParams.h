#pragma once
// The scale of one numeric axis of charts, time lines and data sequences: what the user chose
// (step or number of main divisions, automatic or fixed range, logarithmic or mirrored
// scale, label format, rounding of an automatic range) and, at drawing time, the range drawn,
// the main step and tick counters and the mapping of a value to a normalised axis
// coordinate between 0 and 1 and back.
//
// A step that is not a positive finite number is taken as 0 (and so set to 1), and every
// rounding loop of an automatic range runs at most kMaxRoundingPasses times. Main ticks are
// capped at kMaxAxisTicks: a range that asks for more gets a step that many times larger,
// sub ticks are cut so main and sub ticks together stay within the cap, and the protocol
// (Protokoll) says so.

#include <QList>
#include <QString>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"

class TGClass_Table;
class TGClass_PolyPoints;
class TGClass_AngleParam;
class TSummaryStatisticResults;

inline constexpr qint32 kMaxAxisTicks = 10000;
inline constexpr qint32 kMaxRoundingPasses = 100000;

// Axis drawing options, passed between the chart's drawing calls as a set of bits.
enum Tvap_DrawOption : quint8 {
  vapdo_AsLeftYAxis = 0,
  vapdo_AsRightYAxis = 1,
  vapdo_AsTopXAxis = 2,
  vapdo_Outerticks = 3,
  vapdo_Innerticks = 4,
  vapdo_WithoutLabels = 5,
  vapdo_DrawNullMainInnerTick = 6,
  vapdo_NoAxisTick = 7,
  vapdo_DurovXYRight = 8,
  vapdo_DurovXYBottom = 9,
};
using Tvap_DrawOptions = quint16;

struct TCategorieLabel {
  double LabelPosition = 0;  // normalised axis position
  QString LabelCaption;
};

class TCategorieLabels {
 public:
  void AddLabel(double Position, const QString& Caption) { FItems.append({Position, Caption}); }
  void Clear() { FItems.clear(); }
  qsizetype Count() const { return FItems.size(); }
  const TCategorieLabel& Item(qsizetype Index) const { return FItems[Index]; }

 private:
  QList<TCategorieLabel> FItems;
};

enum TRangeDataType : quint8 { trdt_MacroAbsolut = 0, trdt_MacroMax = 1, trdt_Difference = 2 };

// Range options of a value axis: a minimum width and range limits taken from macros; the
// owner computes the limits and their OK flags, the value axis reads them.
class TGClass_ExtValueAxisRange : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ExtValueAxisRange, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseMinRange),
                    (Real, 2, MinRange, 100.0),
                    (Bool, 3, RangeData),
                    (Int16, 4, RangeDataSerie, 1),
                    (Enum, 5, UpperRangeDataType, TRangeDataType, trdt_MacroAbsolut),
                    (Enum, 6, LowerRangeDataType, TRangeDataType, trdt_MacroAbsolut),
                    (String, 7, UpperRangeMacro),
                    (String, 8, LowerRangeMacro))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 309; }
  quint16 GetClassChangeMsg() override { return 213; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void ResetRangeValues();

  double UpperRange = 0;
  double LowerRange = 0;
  bool UpperRangeOK = false;
  bool LowerRangeOK = false;

 protected:
  TGClass_ExtValueAxisRange() = default;
};

class TGClass_ValueAxisParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ValueAxisParams, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, Step, 10.0),
                    (Byte, 2, AnzahlTeil, 1),
                    (Bool, 3, UserRange),
                    (Real, 4, UserVon),
                    (Real, 5, UserBis, 100.0),
                    (Int16, 6, UserAbstCMM),
                    (Bool, 7, LogScale),
                    (Bool, 8, Spiegel),
                    (Bool, 9, UseAnzahlHaupt),
                    (Byte, 10, AnzahlHaupt, 2),
                    (Byte, 11, Decimals, 2),
                    (Bool, 12, RoundAuto, true),
                    (Byte, 13, RoundPercent, 5),
                    (Bool, 14, CutDec),
                    (Child, 15, ExtValueAxisRange, TGClass_ExtValueAxisRange),
                    (Bool, 16, UseExponent),
                    (Bool, 17, UseThousandSeparator),
                    (Int16, 18, YDrawOffset),
                    (Bool, 19, DrawAxis, true))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override { return 213; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // TGFrame_QXChartAxisScale below a chart axis, a circle or Schoeller chart or a time-line Y
  // axis; a data-sequence serie's own scale of overlaid series: TGFrame_ValueAxisRange on the
  // common axis, TGFrame_DataSeqValueAxisEachSerie for a later serie drawing its own axis;
  // else the registered frame of the class.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  // On a time-line chart without a user range also the range options.
  void TreeViewUI_CreateChildNodes() override;

  TGClass_ExtValueAxisRange* GetExtValueAxisRange() const { return ExtValueAxisRange(); }
  bool IsOnDataSequenceSerie() const;
  bool IsOnTimeLineChart() const;
  // Parameters owned by a Y axis (Schoeller, time line, boxplot, histogram).
  bool IsYAxisParams() const;

  // Range collection.
  void ResetGesamtMinMax();
  void SetGesamtMinMax(double ASeriesMin, double ASeriesMax, bool AForceAdjust);
  void AlignGesamtMinMax(double AMin, double AMax);
  void CheckGesamtMinMax();
  double GesamtMax() const { return FGesamtMax; }

  // Drawing values.
  void CalcAnzahlHauptStep(double UsedMinValue, double UsedMaxValue, double& UsedStep);
  void CalcGraphicParams(double MinSonValue, double MaxSonValue);
  void CalculateDrawing();
  double GetOutHorScale(double MinSonValue, double MaxSonValue, qint32 UsedGraphicWide) const;
  double GetOutHorScale01();
  double EndValue() const { return FEndValue; }
  // Sub ticks drawn between two main ticks: AnzahlTeil, cut so that main and sub ticks
  // together stay within kMaxAxisTicks.
  qint32 DrawnSubTicks() const;

  // Normalising.
  double NormiereWert(double AxisScale, double Value) const;
  double ReNormiereWert(double AxisScale, double Value) const;
  double NormiereEinzelWert(double Value);
  double ReNormiereEinzelWert(double Value);
  void NormiereWerte(TGClass_Table* APictures, qint32 AColumn, double AAddNormValue);
  void NormiereKreisWerte(TGClass_Table* Pictures, qint32 ColumnRadius, qint32 ColumnAngle,
                          const TGClass_AngleParam* AAngleParam);
  void NormierePolyPointsX(TGClass_PolyPoints* PolyPoints);
  void NormierePolyPointsY(TGClass_PolyPoints* PolyPoints);
  void CheckNormierePolyPointsX(TGClass_PolyPoints* PolyPoints);
  void CheckNormierePolyPointsY(TGClass_PolyPoints* PolyPoints);
  void ReNormierePolyPointsX(TGClass_PolyPoints* PolyPoints);
  void ReNormierePolyPointsY(TGClass_PolyPoints* PolyPoints);
  void NormiereStatisticResults(TSummaryStatisticResults& StatisticResults);

  // Category axes and presets.
  void SetAxisCategories(qint32 CatCount, bool StartOnAxis, bool EndOnAxis);
  void PrepareAxisCategories(qint32 CatCount, bool UseRealDistances);
  void ClearCategoriesLabels();
  void PrepareForCharts();
  void SetForStackPercent(bool AGetOldScale);

  // Run-time results of the last CalculateDrawing.
  double GesamtMin = 0;
  qint32 ActGraphicWide = -1;
  double StartValue = 0;
  double StepValue = 0;
  double LogMulti = 1;
  qint32 StartCounter = 0;
  qint32 EndCounter = 0;
  qint8 RoundToRange = 0;
  TCategorieLabels CategorieLabels;
  QString Protokoll;  // what the last CalculateDrawing had to change

 protected:
  TGClass_ValueAxisParams() = default;

 private:
  double AxisStart() const;
  void PolyPoints(TGClass_PolyPoints* PolyPoints, int Coordinate, int UseFlag, int AxisValue, bool Back);
  void CapMainTicks(double S, double E);
  double FEndValue = 0;
  double FGesamtMax = 0;
  TQuarloPtr<TGClass_ValueAxisParams> FOldAxisParams;
};

// Key of the scale frame of a chart's value axis; never stored.
class TGFrame_QXChartAxisScale : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_QXChartAxisScale, TG_Quarlo)
 protected:
  TGFrame_QXChartAxisScale() = default;
};

// Key of the range frame of a data-sequence serie's own scale (series overlaid on the common
// value axis); never stored.
class TGFrame_ValueAxisRange : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_ValueAxisRange, TG_Quarlo)
 protected:
  TGFrame_ValueAxisRange() = default;
};

// Key of the scale frame of a later serie's own axis when each overlaid serie draws its own
// value axis; never stored.
class TGFrame_DataSeqValueAxisEachSerie : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_DataSeqValueAxisEachSerie, TG_Quarlo)
 protected:
  TGFrame_DataSeqValueAxisEachSerie() = default;
};
