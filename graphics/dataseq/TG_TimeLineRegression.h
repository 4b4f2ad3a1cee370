#pragma once
// The regression of a time-line serie: the serie's values are a multiple linear
// least-squares fit of a master serie on up to six influencing series of the same chart.
// It fits each factor alone against the master (pair fits), computes prediction bands and
// fires value events where measured values leave them, supplies the texts the chart prints,
// and writes an optional protocol of log files.
//
// Problems of a calculation are warnings, not errors; only a log folder that cannot be used
// while the protocol is on raises (message 8212). A calculation that stops early, or whose
// design is near-singular, keeps the serie's previous values and bands but shows no
// statistic of an earlier calculation.

#include <QString>
#include <memory>
#include <vector>

#include "graphics/dataseq/TG_CurveVisualResults.h"
#include "graphics/dataseq/TG_TimeLineSourceLinks.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_Table.h"

class TRegression;

class TRegresionTextResultValues {
 public:
  TRegresionTextResultValues() { Clear(); }
  // Every value NaN, the array length kept.
  void Clear();
  double FRSquare, FRSquareAdj, FFStatistic, FPValue;
  std::vector<double> FTValues;
};

class TGClass_RegressionWarningList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegressionWarningList, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_RegressionWarning))
 public:
  QList<TGClass_RegressionWarning*> Warnings() const;
  // Empties the list and derives the four file names from the log options' stem; the
  // warnings and merge-results files are created at once, exclusively: a name that exists
  // already is never written over.
  void InitNewCalulation(TGClass_RegressionLogOptions* ALogOptions);
  void AddError(TRegressionWarningType AErrorType, const QString& ADescription);
  void AddPreProcessMessage(const QString& AMessage);
  void LogInputValues(const TGClass_Table* ATable);
  void LogInvolvedMeasures(const TGClass_Table* ATable);
  // Every description followed by CR LF.
  QString ErrorText() const;
  QString FWarningsLogName, FMatchLogName, FInputLogName, FInvolveLogName;

 protected:
  TGClass_RegressionWarningList() = default;
};

class TGClass_QXTimeLineRegression : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineRegression, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 2, RegressionMasterSource, TGClass_TimeLineSourceLink, 1),
                    (Child, 3, RegressionSources, TGClass_TimeLineSourceLinks, 2),
                    (Child, 4, CurveVisualResults, TGClass_CurveVisualResults, 3),
                    (Child, 5, RegressionTextResults, TGClass_RegressionTextResults, 4),
                    (Bool, 7, UseDetailProtocol),
                    (Child, 8, RegressionLogOptions, TGClass_RegressionLogOptions))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 319; }
  void TreeViewUI_CreateChildNodes() override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  // The whole calculation; problems become warnings.
  void CalcRegression();
  void SetDependentSeriesTimeRanges();
  void ClearGraphicResults();

  QString RegressionFormula() const;
  QString RSquare() const;
  QString RSquareAdj() const;
  QString FStatistic() const;
  QString PValue() const;
  QString TValues() const;
  QString ValStatistics() const;
  qint32 DestDataSourceType() const;
  double RegrResult_KonstCoeff() const { return FRegrResult_KonstCoeff; }
  TGClass_Table* RegressionWorkTable() const { return FRegrWorkTable.get(); }
  TGClass_Table* PairResults() const { return FPairResults.get(); }
  TGClass_RegressionWarningList* RegressionLOG() const { return FRegressionLOG.get(); }
  const TRegresionTextResultValues& TextResultValues() const { return FRegrTextResultValues; }
  // The regression of the last calculation that reached it (nothing before).
  TRegression* LastRegression() const { return FRegression.get(); }
  bool UseRegressionEvents() const;

  TValueCheckEvent OnConfidenceCheck;
  TMissingInfluencingParamEvent OnMissingInfluencingParamEvent;
  TMergedInfluencingParamValuesEvent OnMergedInfluencingParamValuesEvent;

 protected:
  TGClass_QXTimeLineRegression() = default;

 private:
  TGClass_QXTimeLineSerie* OwningSerie() const;
  void PrepareWorkTable();
  void PrepareReportTable();
  void FillWorkTableFromMaster(const TGClass_Table* AMasterPictures);
  void MergeSourceSeries();
  void LogInvolvedValues();
  void MakeRelativeTime(TGClass_Table* ATable, const QString& ASourceField, const QString& ATargetField);
  void CalcPairFits();
  void CalcMultiRegression();
  void CalcConfidenceBands(TGClass_CurveVisualResult* AVisualResult);
  void CalcTextResultValue(TGClass_RegressionTextResult* ATextResult);
  void DoMissingInfluencingParam(TGClass_Record* ARecord, const QString& ASourceName);
  void DoMergedInfluencingParams(TGClass_Record* ARecord, const QString& ASourceName, int ACount,
                                 const QString& AComment, double AMean);
  QString RecordText(const TGClass_Record* ARecord) const;

  TQuarloPtr<TGClass_Table> FRegrWorkTable, FReportTable, FPairResults;
  TQuarloPtr<TGClass_RegressionWarningList> FRegressionLOG;
  TRegresionTextResultValues FRegrTextResultValues;
  std::unique_ptr<TRegression> FRegression;
  double FRegrResult_KonstCoeff = std::numeric_limits<double>::quiet_NaN();
  double FStartDateTime = std::numeric_limits<double>::quiet_NaN();
};
