#pragma once
// What a fitted curve or a regression shows beside its curve: the confining bands (a
// visual result says which band, at which level, how it is computed and drawn, and which
// value events it fires; at run time it holds the two computed band tables), the text
// results a chart prints (the regression equation, R², critical values, a trend formula),
// and the two wrappers that turn table columns into the regression's matrix and vector.

#include <QString>
#include <memory>

#include "graphics/dataseq/Ext_Regression.h"
#include "graphics/dataseq/TG_RegressionSettings.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Table.h"

class TGClass_ValueAxisParams;

enum TLevelType : quint8 { tlt_LowBand = 0, tlt_HighBand = 1, tlt_BothBand = 2 };
enum TCalculationMode : quint8 {
  clm_ConfidenceVelmor = 0,
  clm_ConfidenceBand = 1,
  clm_PredictionBand = 2,
  clm_ToleranceBand = 3,
};

class TGClass_CurveVisualResult : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CurveVisualResult, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, ShowLine, true),
                    (Bool, 2, ShowSymbol),
                    (Child, 3, CurveLine, TGClass_Line),
                    (Child, 4, CurveSymbol, TGClass_DataSeqSymbol),
                    (Bool, 5, ShowInLegend, true),
                    (Real, 6, LevelValue, kUnsetLevel),
                    (Enum, 7, LevelType, TLevelType, tlt_BothBand),
                    (String, 8, DisplayName, ResStr(1042)),
                    (Child, 9, MesValueEvents, TGClass_RegressionMesValueEvents),
                    (Enum, 10, CalculationMode, TCalculationMode, clm_ConfidenceVelmor))
 public:
  // A new visual result's level marks it new until AfterInitClass sets the owner's defaults.
  static constexpr double kUnsetLevel = -1e300;
  void AfterInitClass() override;
  void InitHelp() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 437; }
  // Bands sort by their level.
  TVariant GetSortValue() override { return TVariant(LevelValue()); }
  void TreeViewUI_CreateChildNodes() override;
  bool ShowHighBand() const { return LevelType() == tlt_HighBand || LevelType() == tlt_BothBand; }
  bool ShowLowBand() const { return LevelType() == tlt_LowBand || LevelType() == tlt_BothBand; }
  // Created on first read while the band is shown; else the existing table or nothing.
  TGClass_Table* TABLE_HighBand();
  TGClass_Table* TABLE_LowBand();
  TGClass_Table* HighBandPics() const { return FHighBandPics.get(); }
  TGClass_Table* LowBandPics() const { return FLowBandPics.get(); }
  void ClearDisplay();

 protected:
  TGClass_CurveVisualResult() = default;

 private:
  TQuarloPtr<TGClass_Table> FHighBandPics, FLowBandPics;
};

class TGClass_CurveVisualResults : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CurveVisualResults, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_CurveVisualResult))
 public:
  QList<TGClass_CurveVisualResult*> Results() const;
  TGClass_CurveVisualResult* AddResult();
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 421; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void NormiereDisplayYResults(TGClass_ValueAxisParams* AYAxisParams);
  void NormiereDisplayXResults(double AStartDTValue, double AAxisScale);
  void ClearDisplays();

 protected:
  TGClass_CurveVisualResults() = default;
};

enum TRegrResTextType : quint8 {
  rrtt_RegressionFormula = 0,
  rrtt_RSquare = 1,
  rrtt_FValue = 2,
  rrtt_AdjRSquare = 3,
  rrtt_PValue = 4,
  rrtt_ChiSquare = 5,
  rrtt_CriticalT = 6,
  rrtt_FitFormula = 7,
  rrtt_FitCorrCoeff = 8,
  rrtt_FitQuality = 9,
  rrtt_FitFValue = 10,
  rrtt_FitRSquare = 11,
  rrtt_CriticalF = 12,
  rrtt_TValues = 13,
  rrtt_ValStatistics = 14,
};

class TGClass_RegressionTextResult : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegressionTextResult, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, TextType, TRegrResTextType, rrtt_RegressionFormula),
                    (Real, 2, RxPos),
                    (Real, 3, RyPos),
                    (Bool, 4, ClipText),
                    (Child, 5, Font, TGClass_Font),
                    (Child, 6, TTestSettings, TGClass_RegressionTTestSettings),
                    (Child, 7, ChiTestSettings, TGClass_RegressionChiTestSettings),
                    (Child, 8, FTestSettings, TGClass_RegressionFTestSettings))
 public:
  void InitRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  void TreeViewUI_CreateChildNodes() override;
  // The text the chart prints (empty when the result has no owner of its kind).
  QString DisplayText();
  void SetBufferedValue(double AValue) { FBufferedValue = AValue; }
  double BufferedValue() const { return FBufferedValue; }
  void ClearDisplay();

 protected:
  TGClass_RegressionTextResult() = default;

 private:
  double FBufferedValue = 0;
};

class TGClass_RegressionTextResults : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegressionTextResults, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_RegressionTextResult))
 public:
  QList<TGClass_RegressionTextResult*> Results() const;
  TGClass_RegressionTextResult* AddResult(TRegrResTextType AType);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 88; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_RegressionTextResults() = default;
};

// The regression's design matrix from table columns.
class TGClass_SDL_Matrix : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SDL_Matrix, TG_Quarlo)
 public:
  qint32 GetImageIndex() override { return 71; }
  void FreeRuntime() override;
  // One column per name (looked up once), plus a last column of ones with
  // PrepareConstantColumn; one row per record. An unknown name gives a column of NaN.
  void InitFromTable(const TGClass_Table* ATable, const QStringList& UsableFields, bool PrepareConstantColumn);
  const TRegMatrix* Matrix() const { return FMatrix.get(); }

 protected:
  TGClass_SDL_Matrix() = default;

 private:
  std::unique_ptr<TRegMatrix> FMatrix;
};

class TGClass_SDL_Vector : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SDL_Vector, TG_Quarlo)
 public:
  qint32 GetImageIndex() override { return 87; }
  void FreeRuntime() override;
  // The field's values; an unknown field keeps the previous vector.
  void InitFromTable(const TGClass_Table* ATable, const QString& AFieldName);
  const TRegVector* Vector() const { return FVector.get(); }

 protected:
  TGClass_SDL_Vector() = default;

 private:
  std::unique_ptr<TRegVector> FVector;
};
