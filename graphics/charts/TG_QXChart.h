#pragma once
// The chart model: the chart parameters (TGClass_QXChartParams, the chart element's child 2)
// own the series of the point charts, the chart with its type and one configuration per
// type, the template, the time-line series and the design overlays. The chart type only
// selects which configuration is used, shown and edited; changing it changes nothing else.
// The parameters also convert design polygons between axis values and chart coordinates for
// the types with value axes (XY and grain in X; XY, time line and grain in Y).

#include <QString>
#include <QStringList>

#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/charts/TG_QXChartSeries.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_PolyPoints;

// The chart types, stored as a byte.
enum TCTO_DiagrammTyp : quint8 {
  qxtUnknown = 0,
  qxtTri = 1,
  qxtXY = 2,
  qxtTimeLine = 3,
  qxtGeneseBbg = 4,
  qxtPiper = 5,
  qxtDurov = 6,
  qxtSingleCharts = 7,
  qxtGrain = 8,
  qxtSchoeller = 9,
  qxtRose = 10,
  qxtCircle = 11,
  qxtStiff = 12,
  qxtBoxplot = 13,
  qxtHistogram = 14,
  qxtDurovN = 15
};

// The types the chart-type chooser offers, in its order, and the message of each type's
// name (0 for the two that are not offered).
extern const TCTO_DiagrammTyp OfferedChartTypes[14];
quint16 ChartTypeNameMsg(TCTO_DiagrammTyp AType);

class TGClass_QXChartDrawSeries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartDrawSeries, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Series, TGClass_QXChartSeries, 1))
 protected:
  TGClass_QXChartDrawSeries() = default;
};

class TGClass_QXChart : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChart, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ChartType, TCTO_DiagrammTyp, qxtTimeLine),
                    (Child, 2, Triangle, TGClass_QXChartTriangle),
                    (Child, 3, XYChart, TGClass_QXChartXY),
                    (Child, 4, PiperChart, TGClass_QXChartPiper),
                    (Child, 5, DurovChart, TGClass_QXChartDurov),
                    (Child, 6, GeneseChart, TGClass_QXChartGenese),
                    (Child, 7, TimeLineChart, TGClass_QXTimeLineChart),
                    (Child, 8, SingleCharts, TGClass_QXSingleCharts),
                    (Child, 9, GrainChart, TGClass_QXChartGrain),
                    (Child, 10, SchoellerChart, TGClass_QXChartSchoeller),
                    (Child, 12, CircleChart, TGClass_QXChartCircle),
                    (Child, 13, StiffChart, TGClass_QXChartStiff),
                    (Child, 14, Boxplot, TGClass_QXChartBoxplot),
                    (Child, 15, Histogram, TGClass_QXChartHistogram),
                    (Child, 16, DurovN, TGClass_QXChartDurovN))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 56; }
  quint16 GetClassChangeMsg() override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

  // Number 11 is never declared: a rose chart has no configuration.
  TG_Quarlo* RoseChart() const { return GetChildObject(11); }
  // The configuration of the current type; nullptr for the unknown and rose types.
  TG_Quarlo* CurrentConfiguration() const;

  bool IsDataSeqXYChart() const;
  bool IsDynamicMeasurementDataXYChart() const;
  bool IsBasedOnQuarloObjectChart() const { return IsDataSeqXYChart() || IsDynamicMeasurementDataXYChart(); }
  bool IsXYCategoriesChart() const;
  bool IsXYCategoriesDistanceChart() const;

 protected:
  TGClass_QXChart() = default;
};

class TGClass_QXChartParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartParams, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DrawSeries, TGClass_QXChartDrawSeries),
                    (Child, 2, QXChart, TGClass_QXChart),
                    (Child, 3, ChartTemplate, TGClass_QXChartTemplate),
                    (Child, 4, TimeLineDrawSeries, TGClass_QXTimeLineDrawSeries),
                    (Child, 5, ChartDesign, TGClass_QXChartDesign))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  // The parts its tree shows, in order: the chart, the series its kind draws, the design (a
  // cross-section scene of the chart shows the same).
  QList<TG_Quarlo*> TreeParts() const;
  // The protocol hint frame for the types that compute statistics, else the class itself.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  TCTO_DiagrammTyp ChartType() const { return QXChart() ? QXChart()->ChartType() : qxtUnknown; }
  TGClass_QXChartSeries* Series() const { return DrawSeries() ? DrawSeries()->Series() : nullptr; }

  quint8 GetSerieDataSourceType(const TG_Quarlo* ChildClass) const;
  QString GetFrameQueryName() const;
  void LoadSgnSymTabs(const QString& ChangeQUARDEF);
  void SetTimeLineYAxisScaleForStackPercent(bool AGetOldScale);

  TGClass_ValueAxisParams* GetDesignAxisParamsX() const;
  TGClass_ValueAxisParams* GetDesignAxisParamsY() const;
  bool AllowAbsoluteDesigns() const { return GetDesignAxisParamsX() != nullptr; }
  double GetDesignPolyPointX(double arx) const;
  double GetDesignPolyPointY(double ary) const;
  double GetDesignPolyPointNormX(double arx) const;
  double GetDesignPolyPointNormY(double ary) const;
  void NormierePolyPoints(TGClass_PolyPoints* APolyPoints) const;
  void ReNormierePolyPoints(TGClass_PolyPoints* APolyPoints) const;
  void CheckNormierePolyPoints(TGClass_PolyPoints* APolyPoints) const;

 protected:
  TGClass_QXChartParams() = default;
};

// The hint frame that shows a chart's calculation protocol (a frame-registry key).
class TGHint_Protokoll : public TG_Quarlo {
  QUARLO_CLASS(TGHint_Protokoll, TG_Quarlo)
 protected:
  TGHint_Protokoll() = default;
};
