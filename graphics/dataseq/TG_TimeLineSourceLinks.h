#pragma once
// The links of a time-line regression or generator to the series of its chart: one link
// names a serie, says how that serie's values are matched to the master's dates (a shift, a
// window around the shifted date, an extension for the last master date, excluded slots),
// how the factor enters the regression (line, parabola, polynomial, hyperbola, logarithm),
// and holds the factor's fitted curve and its regression coefficient. Also the warnings of a
// regression calculation and its log options.
//
// Log files are written into the log folder the document names, when that is an existing
// folder wherever it lies; a relative name is taken below the configured log root
// (SetRegressionLogRoot, the user's home), else the current folder.

#include <QString>
#include <functional>
#include <vector>

#include "graphics/dataseq/Ext_CurveFit.h"
#include "graphics/dataseq/TG_RegressionSettings.h"
#include "graphics/dataseq/TG_TimeLineTypes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

class TGClass_QXTimeLineSerieTimeRange;

enum TTimeSlotDirection : quint8 { tisldir_both = 0, tisldir_backward = 1 };
enum TValueType : quint8 { vt_Ignore = 0, vt_Match = 1, vt_Merge = 2 };
enum TRegressionWarningType : quint8 {
  ret_unknown = 0,
  ret_SourceSerie = 1,
  ret_SourceData = 2,
  ret_NoResidualStatAvail = 3,
};

struct TFittingResults {
  int BestPolynomGrad = 0;
  std::vector<double> CoeffArray = std::vector<double>(kMaxPolynomGrade + 1, 0.0);
};

struct TInputValueInfo {
  int FIgnoredValueCount = 0, FMergedValueCount = 0, FMatchingValueCount = 0;
  void RegisterInputValue(TValueType AValueType);
};

struct TSourceObjectInfo {
  QString INVID, PRJID, UsedParam, ObjName, ProblemText;
};

using TMissingParamEvent = std::function<void(TGClass_Record* ARecord, const QString& AMissingParamName)>;
using TMergedParamEvent = std::function<void(TGClass_Record* ARecord, const QString& AParamName, int ARecordCount,
                                             const QString& AComment, double AMergedValue)>;

// The folder below which regression logs may be written; empty (the default, and always in
// the service) allows none.
void SetRegressionLogRoot(const QString& AFolder);
QString RegressionLogRoot();

class TGClass_TimeLineSourceLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TimeLineSourceLink, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SourceSeriesName),
                    (Int32, 2, TimeShift, 0),
                    (Enum, 3, TimeShiftType, TTimeRange, tiaxrt_days),
                    (Enum, 4, CurveFitType, TCurveFitType, cft_LinearFit),
                    (Bool, 5, AutoCurveFit),
                    (Plain(Byte), 6, PolynomGrad, 3),
                    (Plain(Byte), 7, MaxPolynomGrad, 5),
                    (Int32, 8, TimeSlot, 1),
                    (Enum, 9, TimeSlotType, TTimeRange, tiaxrt_days),
                    (Enum, 10, TimeSlotDirection, TTimeSlotDirection, tisldir_both),
                    (Int32, 11, TimeSlotLastMesExtend, 0),
                    (Enum, 12, TimeSlotLastMesExtendType, TTimeRange, tiaxrt_days),
                    (Child, 13, ExcludeSettings, TGClass_Regression_ExcludeSettings),
                    (Real, 14, MultiLineRegrCoeff, std::numeric_limits<double>::quiet_NaN()))
 public:
  // Grades above kMaxPolynomGrade are cut to it, on load and on edit.
  quint8 PolynomGrad() const;
  void SetPolynomGrad(quint8 Value);
  quint8 MaxPolynomGrad() const;
  void SetMaxPolynomGrad(quint8 Value);
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 431; }

  TGClass_QXTimeLineSerie* GetSourceSerie() const;
  // Replaces SourceObjectInfo: the measuring point's INVID, the project and name of the
  // object the source serie reads (object MFrameObjIndex, counted from 1, of the nearest
  // element when it lies in a multi-object frame, else the element's own object) and the
  // serie's formula. False without serie (ProblemText 8582), data source, element or object.
  bool CollectSourceObjectInfo();
  void GetAllPossibleSourceSeriesNames(QStringList& AList) const;
  bool IsMasterSource() const;
  TDateTime ShiftDateTime(TDateTime AInputDataTime) const;
  void GetTimeFrame(TDateTime AMasterDateTime, TDateTime& ATimeFrameStart, TDateTime& ATimeFrameStop) const;
  bool DateTimeInExcludeSlots(TDateTime ADateTime) const;
  // The time of a result row (field 0) when it lies inside the window (when that is in use,
  // bounds inclusive) and outside the excluded slots; false otherwise, and AProblem says why
  // when the time is no date-time.
  bool UsableRowTime(const TGClass_Record* ARow, const TGClass_QXTimeLineSerieTimeRange* AWindow, TDateTime& T,
                     QString& AProblem) const;
  // Fills the link's column of AResultTable (field "DATUM" the master dates in ascending
  // order) with the serie's values in each row's window; a row without one is removed.
  void Merge2Series(TGClass_Table* AResultTable);
  bool AppendUsableRecord(const std::vector<std::pair<TDateTime, double>>& AUseableValues, TGClass_Record* ADestRecord);

  // The fitter holds the pairs (master value, factor value). AFitValue is the best quality
  // so far; a candidate wins only when strictly better.
  void FitCurve_DoCalculate(const TCurveFit& ACurveFitObject, double& AFitValue, TCurveFitType& AFitResultType);
  double FitCurve_GetY(double AXValue) const;
  double GetFitCurve_Coeff(int AIndex) const;
  QString FitCurve_Formula() const;
  void ClearFitCurveCoeff();
  int BestPolynomGrad() const { return FFittingResults.BestPolynomGrad; }

  int RegrTableFieldIndex = -1;
  TInputValueInfo InputValueInfo;
  TSourceObjectInfo SourceObjectInfo;
  TMissingParamEvent OnMissingParam;
  TMergedParamEvent OnMergedParam;

 protected:
  TGClass_TimeLineSourceLink() = default;

 private:
  TFittingResults FFittingResults;
};

class TGClass_TimeLineSourceLinks : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TimeLineSourceLinks, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_TimeLineSourceLink))
 public:
  static constexpr int kMaxLinks = 6;
  QList<TGClass_TimeLineSourceLink*> Links() const;
  TGClass_TimeLineSourceLink* AddLink(const QString& ASourceSeriesName);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 340; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  bool SourcesOK(QString& ARegressionSouceName) const;
  void AttachSourceStructuresToTable(TGClass_Table* ATable);
  void DoPrepareInputValues(TGClass_Table* AInputTable);
  QString GetRegressionFormula(double AConstantCoefficent) const;
  double GetGeneratorValue(const TGClass_Record* ARecord, int ADateFieldIndex, double AConstantCoefficent) const;

 protected:
  TGClass_TimeLineSourceLinks() = default;
};

class TGClass_RegressionWarning : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegressionWarning, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ErrorType, TRegressionWarningType, ret_unknown), (String, 2, Description))
 public:
  QString GetUserClassName() override { return Description(); }

 protected:
  TGClass_RegressionWarning() = default;
};

class TGClass_RegressionLogOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegressionLogOptions, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, LogFolder),
                    (Bool, 2, LogMissingInfluencingParam, true),
                    (Bool, 3, LogMergedInfluencingParams, true),
                    (Bool, 4, LogUsedInputValues, true),
                    (Bool, 5, LogWarnings, true))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 203; }
  // The log folder as an absolute path when it names an existing folder (a relative name
  // below the log root); else empty.
  QString AllowedLogFolder() const;
  bool CanLog() const;
  bool CanLogWarnigns() const { return CanLog() && LogWarnings(); }
  bool CanLogParamEvents() const { return CanLog() && (LogMissingInfluencingParam() || LogMergedInfluencingParams()); }
  bool CanLogInputValues() const { return CanLog() && LogUsedInputValues(); }
  // With CheckNeeded and no usable folder, raises message 8212 with the folder. When logging
  // is possible, LogFileName becomes the folder, "LOG_", the date, the time to the
  // millisecond and the serie's caption.
  void CheckGenerateLogFileName(bool CheckNeeded);
  QString LogFileName;

 protected:
  TGClass_RegressionLogOptions() = default;
};
