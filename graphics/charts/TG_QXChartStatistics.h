#pragma once
// The configurations of the Stiff, histogram, boxplot and circle charts.
//
// - Stiff: one sample as a polygon, row by row a left and a right parameter around a vertical
//   zero line; the rows lie evenly between the top and the bottom of the plot, and two
//   run-time result tables (value, row position) hold what the chart draws.
// - Histogram: the values of all sources sorted into value classes of equal width, centred on
//   the data; the calculation also sets the X axis to the class bounds and the Y axis to the
//   largest class count.
// - Boxplot: quartiles (each the mean of two neighbours), whiskers at the last values inside
//   1.5 interquartile ranges and the values beyond as single symbols.
// - Circle: the radial axis and the angle segments of the circle chart.
//
// Histogram and boxplot compute once per data load (Calculate after ClearElementPictures);
// too few values leave message 10478 in Protokoll and nothing to draw.

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "graphics/charts/TG_QXChartSeries.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_Table.h"

// --- Stiff -----------------------------------------------------------------------------------

class TGClass_QXChartStiff : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartStiff, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, QXChartAxisX, TGClass_QXChartAxis, 2),
                        (Child, 2, QXChartAxisY, TGClass_QXChartAxis, 0),
                        (Child, 3, QXChartDataSource, TGClass_QXChartDataSource, 1),
                        (Child, 4, ChartParamsLists, TGClass_ChartParamsLists, 3),
                        (Child, 5, QXTimeAxisRange, TGClass_QXTimeAxisRange, 4),
                        (DateTime, 6, TimeRangeStart),
                        (DateTime, 7, TimeRangeEnd),
                        (Child, 8, SignOutLine, TGClass_SignOutLine, 5))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // The presets of a new configuration (a loaded one keeps its axes and fill).
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 526; }

  TGClass_ValueAxisParams* XAxisParams() const { return QXChartAxisX() ? QXChartAxisX()->AxisParams() : nullptr; }
  TGClass_ValueAxisParams* YAxisParams() const { return QXChartAxisY() ? QXChartAxisY()->AxisParams() : nullptr; }
  // Row i of n at (n - i) / (n + 1) on the Y axis, into both parameters' m_PercentValue.
  void CalcRowPositions();
  void PrepareCategoriesLabelsLeft() { PrepareCategoriesLabels(0); }
  void PrepareCategoriesLabelsRight() { PrepareCategoriesLabels(1); }
  void PrepareResultTable();
  void ClearResultTable();
  // The largest value of column 0 of the right table and of the left records at the same
  // positions; 0 when the right table is empty.
  double GetMaxXValue() const;
  TGClass_Table* ResultTableRight() const { return FResultTableRight.get(); }
  TGClass_Table* ResultTableLeft() const { return FResultTableLeft.get(); }
  // Normalises column 0 of both tables on the X axis, the left one mirrored. The mirror is
  // a parameter of the mapping: the stored Spiegel of the axis is never changed.
  void NormiereResultTables();

  QString Protokoll;

 protected:
  TGClass_QXChartStiff() = default;

 private:
  void PrepareCategoriesLabels(int ASide);
  TQuarloPtr<TGClass_Table> FResultTableRight;
  TQuarloPtr<TGClass_Table> FResultTableLeft;
  bool FWasInitialized = false;
};

// --- histogram -------------------------------------------------------------------------------

enum QXHis_IntervalType : quint8 { QXHis_Auto = 0, QXHis_Width = 1, QXHis_Count = 2 };

class TGClass_XAxisHistogram : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XAxisHistogram, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, IntervalWidth),
                    (Int32, 2, IntervalCount),
                    (Enum, 3, IntervalType, QXHis_IntervalType, QXHis_Auto),
                    (Child, 4, QXChartAxis, TGClass_QXChartAxis, 0),
                    (Byte, 5, SigDecimals))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 124; }
  void TreeViewUI_CreateChildNodes() override;
  TGClass_ValueAxisParams* AxisParams() const { return QXChartAxis() ? QXChartAxis()->AxisParams() : nullptr; }

 protected:
  TGClass_XAxisHistogram() = default;
};

class TGClass_YAxisHistogram : public TG_Quarlo {
  QUARLO_CLASS(TGClass_YAxisHistogram, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, ValueType), (Child, 2, QXChartAxis, TGClass_QXChartAxis, 0))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 7; }
  void TreeViewUI_CreateChildNodes() override;
  TGClass_ValueAxisParams* AxisParams() const { return QXChartAxis() ? QXChartAxis()->AxisParams() : nullptr; }

 protected:
  TGClass_YAxisHistogram() = default;
};

class TGClass_QXChartHistogram : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartHistogram, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QXChartDataSource, TGClass_QXChartDataSource, 1),
                    (Child, 2, XAxisHistogram, TGClass_XAxisHistogram, 2),
                    (Child, 3, YAxisHistogram, TGClass_YAxisHistogram, 3),
                    (Child, 4, QXTimeAxisRange, TGClass_QXTimeAxisRange, 4),
                    (Child, 5, QXChartParameter, TGClass_QXChartParameter, 0),
                    (Child, 6, SignOutLine, TGClass_SignOutLine, 5))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 519; }

  void GetUsedDatTypes(QStringList& List) const;
  void AddToResultTable(const TGClass_Table* ATable, quint8 ADigits);
  void UpdateTimeStamps(TDateTime AStart, TDateTime AEnd, TDateTime& AFinalRangeStart, TDateTime& AFinalRangeEnd);
  void ClearElementPictures();
  // Classes and axis scales once per data load; message 10478 for two values or fewer.
  void Calculate();

  const std::vector<TQuarloPtr<TGClass_Table>>& IntervalTables() const { return FIntervalTables; }
  TGClass_Table* ResultTable() const { return FResultTable.get(); }
  bool ElementPicturesCleared() const { return FElementPicturesCleared; }
  qint32 MaxClassCount() const { return FMaxCount; }

  QString Protokoll;

 protected:
  TGClass_QXChartHistogram() = default;

 private:
  std::vector<TQuarloPtr<TGClass_Table>> FIntervalTables;
  TQuarloPtr<TGClass_Table> FResultTable;
  quint8 FDigitsData = 255;
  TDateTime FMinTimeStamp = 0;
  TDateTime FMaxTimeStamp = 0;
  bool FElementPicturesCleared = true;
  qint32 FMaxCount = 0;
};

// --- boxplot -----------------------------------------------------------------------------------

class TGClass_XAxisBoxplot : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XAxisBoxplot, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QXChartAxis, TGClass_QXChartAxis, 0))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 124; }
  void TreeViewUI_CreateChildNodes() override;
  TGClass_ValueAxisParams* AxisParams() const { return QXChartAxis() ? QXChartAxis()->AxisParams() : nullptr; }

 protected:
  TGClass_XAxisBoxplot() = default;
};

class TGClass_YAxisBoxplot : public TG_Quarlo {
  QUARLO_CLASS(TGClass_YAxisBoxplot, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QXChartAxis, TGClass_QXChartAxis, 0))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 7; }
  void TreeViewUI_CreateChildNodes() override;
  TGClass_ValueAxisParams* AxisParams() const { return QXChartAxis() ? QXChartAxis()->AxisParams() : nullptr; }

 protected:
  TGClass_YAxisBoxplot() = default;
};

class TGClass_QXChartParameters : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartParameters, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QXChartParameter))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_QXChartParameter*> Params() const;
  TGClass_QXChartParameter* AddParam();

 protected:
  TGClass_QXChartParameters() = default;
};

class TGClass_QXChartBoxplot : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartBoxplot, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, QXChartDataSource, TGClass_QXChartDataSource, 0),
                        (Child, 2, XAXisBoxplot, TGClass_XAxisBoxplot, 0),
                        (Child, 3, YAXisBoxplot, TGClass_YAxisBoxplot, 0),
                        (Child, 4, QXTimeAxisRange, TGClass_QXTimeAxisRange, 0),
                        (Child, 5, QXChartParameters, TGClass_QXChartParameters, 0))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // A new boxplot gets a category X axis 0 .. 1; every boxplot at least one parameter.
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 551; }
  void TreeViewUI_CreateChildNodes() override;

  TGClass_QXChartParameter* FirstParameter() const;
  void GetUsedDatTypes(QStringList& List) const;
  void AddToResultTable(const TGClass_Table* ATable);
  void UpdateTimeStamps(TDateTime AStart, TDateTime AEnd, TDateTime& AFinalRangeStart, TDateTime& AFinalRangeEnd);
  void ClearElementPictures();
  // Quartiles, whiskers and single values once per data load; 10478 for four values or fewer.
  void Calculate();
  // One label per parameter i of n at i / (n + 1) of the X axis.
  void PrepareCategoriesLabels();

  double Quantile25() const { return FQuantile25; }
  double Quantile50() const { return FQuantile50; }
  double Quantile75() const { return FQuantile75; }
  double WhiskerTop() const { return FWhiskerTop; }
  double WhiskerBottom() const { return FWhiskerBottom; }
  const QList<double>& SymbolValues() const { return FSymbolValues; }
  bool CalcDone() const { return FCalcDone; }
  bool ElementPicturesCleared() const { return FElementPicturesCleared; }
  TGClass_Table* ResultTable() const { return FResultTable.get(); }
  TGClass_ValueAxisParams* XAxisParams() const { return XAXisBoxplot() ? XAXisBoxplot()->AxisParams() : nullptr; }
  TGClass_ValueAxisParams* YAxisParams() const { return YAXisBoxplot() ? YAXisBoxplot()->AxisParams() : nullptr; }

  QString Protokoll;

 protected:
  TGClass_QXChartBoxplot() = default;

 private:
  double FQuantile25 = 0, FQuantile50 = 0, FQuantile75 = 0, FWhiskerTop = 0, FWhiskerBottom = 0;
  QList<double> FSymbolValues;
  bool FWasInitialized = false;
  bool FCalcDone = false;
  bool FElementPicturesCleared = true;
  TQuarloPtr<TGClass_Table> FResultTable;
  TDateTime FMinTimeStamp = 0;
  TDateTime FMaxTimeStamp = 0;
};

// --- circle --------------------------------------------------------------------------------------

class TGClass_QXChartAxisCircle : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartAxisCircle, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, ChartParameter, TGClass_QXChartParameter, 0),
                        (Child, 2, AxisParams, TGClass_ValueAxisParams, 1))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 6; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

 protected:
  TGClass_QXChartAxisCircle() = default;
};

class TGClass_QXChartCircle : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartCircle, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QXChartAxisCircle, TGClass_QXChartAxisCircle, 1),
                    (Child, 2, AngleParam, TGClass_AngleParam, 2))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 433; }
  void GetUsedDatTypes(QStringList& List) const;
  // The points (AX, AY) turned by 0, w, 2w ... degrees counter-clockwise, w = 360 / segments.
  void CalcSegmentPoints(double AX, double AY);
  // Segment point AIndex; false outside the list.
  bool GetAngleSemgentPoint(int AIndex, double& X, double& Y) const;
  int SegmentPointCount() const { return int(FSegmentPoints.size()); }
  // AIndex / (AnzahlHaupt + 1) of the radial axis.
  double GetCircleRadius(int AIndex) const;

 protected:
  TGClass_QXChartCircle() = default;

 private:
  QList<QPointF> FSegmentPoints;
};
