/*
 * Declares one line and the collection that holds such lines, with the results kept next to the
 * settings. The properties choose type, range and look, while the public data members are filled
 * by the Calculate and Normiere methods and are not in the property list. The collection's methods
 * walk over the lines and hand on their arguments, so a caller need not sort the lines by type
 * first.
 */
#pragma once
// The calculated lines of a time-line or XY chart serie: a line at a statistic of the
// serie's values (minimum, mean, maximum, median, weighted average), at a value of the
// chart's object (a macro), or a fitted trend curve (linear, exponential, logarithmic,
// polynomial of degree 2 or 3) with its bands and texts.

#include <QString>

#include "base/Ext_math.h"
#include "graphics/dataseq/TG_CurveVisualResults.h"
#include "graphics/primitives/TG_Line.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_Table.h"

class TGClass_ValueAxisParams;

// The numbers themselves are used: GetUserClassName indexes a table with them and IsTrendLine
// tests the span 5 to 9. The weighted average is 10, behind the trends, so that test leaves it
// out.
enum TtlsLine : quint8 {
  tlsl_min = 0,
  tlsl_mean = 1,
  tlsl_max = 2,
  tlsl_macro = 3,
  tlsl_median = 4,
  tlsl_TrendLinear = 5,
  tlsl_TrendExponentiell = 6,
  tlsl_TrendLogarithmisch = 7,
  tlsl_TrendPolynomisch2 = 8,
  tlsl_TrendPolynomisch3 = 9,
  tlsl_weightedAvarage = 10,
};
// Chooses between the statistics of the range and those of the full serie; the same choice is
// passed on to the curve fit.
enum TtlsCOpt : quint8 { tlslo_show = 0, tlslo_full = 1 };

// Ready texts of the last fit, set together by CalculateTrends and empty before it.
struct TTrendLineInfo {
  QString Formula, CorrCoeff, FitQuality, FStatistic;
};

// For a level line the result is a single number; for a trend it is a table of points with texts.
class TGClass_QXTimeLineSpecial : public TG_Quarlo {
  // The ids 4 and 5 are repeated as plain numbers in the localized accessors, so a change here
  // must be made there too. Macro and LegendText have handwritten accessors, which go through the
  // string children 10 and 11.
  QUARLO_CLASS(TGClass_QXTimeLineSpecial, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, SLineType, TtlsLine, tlsl_mean),
                    (Enum, 2, CalcTimeRange, TtlsCOpt, tlslo_show),
                    (Child, 3, Line, TGClass_Line),
                    (Plain(String), 4, Macro),
                    (Plain(String), 5, LegendText),
                    (Bool, 6, ShowLine, true),
                    (Bool, 7, ShowInLegend, true),
                    (Child, 8, CurveVisualResults, TGClass_CurveVisualResults),
                    (Child, 9, RegressionTextResults, TGClass_RegressionTextResults),
                    (Child, 10, Macro_LocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 11, LegendText_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  void AfterInitClass() override;
  void InitRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 87; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void TreeViewUI_CreateChildNodes() override;

  QString Macro() const;
  void SetMacro(const QString& Value);
  QString LegendText() const;
  void SetLegendText(const QString& Value);
  // Relies on the five trend types having neighbouring values.
  bool IsTrendLine() const { return SLineType() >= tlsl_TrendLinear && SLineType() <= tlsl_TrendPolynomisch3; }
  // SourcePictures holds X in column 0 and Y in column 1. Set ReSortX when its rows may not be in
  // X order.
  void CalculateTrends(TGClass_Table* SourcePictures, double AMinXVal, double AMaxXVal, bool ReSortX);
  void CalculateLegendText(const TGClass_Table* SourcePictures, const TSummaryStatisticResults& FullStatisticResults,
                           const TSummaryStatisticResults& RangeStatisticResults);
  // Either axis may be null; its column is then not scaled.
  void NormiereTrendLine(TGClass_ValueAxisParams* AXAxisParams, TGClass_ValueAxisParams* AYAxisParams);

  TTrendLineInfo TrendLineInfo;
  // The LegendText template with its placeholder replaced by the value; the property itself is not
  // changed.
  QString LegendMakroText;
  double MacroValue = 0;
  // Tells whether MacroValue is a number; test it before using MacroValue or NMacroValue.
  bool MacroValueOK = false;
  double NMacroValue = 0;
  // The line keeps ownership of the table, and the pointer is null until InitRuntime has run.
  TGClass_Table* CalcResultPictures() const { return FCalcResultPictures.get(); }

 protected:
  TGClass_QXTimeLineSpecial() = default;

 private:
  TQuarloPtr<TGClass_Table> FCalcResultPictures;
};

// Groups the lines so that macros, trends, legends and normalising can each be run with one call.
class TGClass_QXTimeLineSpecials : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineSpecials, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QXTimeLineSpecial))
 public:
  QList<TGClass_QXTimeLineSpecial*> Lines() const;
  TGClass_QXTimeLineSpecial* AddLine(TtlsLine AType);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 140; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // Expands the macro lines with AExpand (the object's general data); each result text
  // becomes MacroValue when it is a number.
  void CalculateMacros(const std::function<QString(const QString&)>& AExpand);
  void NormiereMacros(TGClass_ValueAxisParams* AValueAxisParams);
  // When this returns false, AMin and AMax hold no usable range.
  bool GesamtMacroMinMax(double& AMin, double& AMax) const;
  void CalculateTrends(TGClass_Table* SourcePictures, double AMinXVal, double AMaxXVal, bool ReSortX);
  void NormiereTrendLines(TGClass_ValueAxisParams* AXAxisParams, TGClass_ValueAxisParams* AYAxisParams);
  void CalculateLegendsText(const TGClass_Table* SourcePictures, const TSummaryStatisticResults& FullStatisticResults,
                            const TSummaryStatisticResults& RangeStatisticResults);
  bool HasTimeRangeUser() const;

 protected:
  TGClass_QXTimeLineSpecials() = default;
};
