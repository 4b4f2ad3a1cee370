#pragma once
// The series of the point charts (triangle, XY, Genese, Piper, Durov, extended Durov, grain
// size, Schoeller, circle): each series is one set of points with its data source, symbol,
// labels, connection line, legend texts and calculated lines. At run time a series keeps its
// plotted points in Pictures (one record a point, every value as text; an empty cell reads
// as not-a-number), filled by the series builders and only read by the drawing.
//
// The data source says where the measuring points come from: a query of the graphic frame
// (0), the location itself (1), its filters (8) or its samples (9).

#include <QString>
#include <QStringList>

#include "base/Ext_math.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objecttypes/TG_Selectors.h"
#include "tables/TG_Table.h"

// The frame key of a data source in a grain-size chart (no members of its own).
class TGFrame_DataScourceGrain : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_DataScourceGrain, TG_Quarlo)
 protected:
  TGFrame_DataScourceGrain() = default;
};

class TGClass_QXChartDataSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartDataSource, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, DataSourceType, 8),
                    (String, 2, INVArtenField),
                    (String, 3, INVArten),
                    (Bool, 4, INVArtenExcl),
                    (Word16, 5, MFrameObjIndex),
                    (Child, 6, PreSelection, TGClass_PreSelection, 1),
                    (Child, 7, TableSelection, TGClass_TableSelection, 2),
                    (String, 8, QueryName, QStringLiteral("->UTQREP")),
                    (Word16, 10, SampleNumber, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  quint16 GetClassChangeMsg() override { return 203; }
  void InitHelp() override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  void TreeViewUI_CreateChildNodes() override;
  // The nearest owning chart parameters draw a grain-size chart.
  bool SerieInGrainChart() const;

 protected:
  TGClass_QXChartDataSource() = default;
};

class TGClass_QXChartXYSeriesParameters : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartXYSeriesParameters, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, XFormula), (String, 2, YFormula))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

 protected:
  TGClass_QXChartXYSeriesParameters() = default;
};

class TGClass_QXChartSerie : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartSerie, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, UserCaption),
                    (Child, 2, DataSource, TGClass_QXChartDataSource, 1),
                    (Child, 3, Symbol, TGClass_DataSeqSymbol, 2),
                    (Child, 4, PointLabel, TGClass_QXChartPointLabel, 3),
                    (Child, 5, LegendMacros, TGClass_LegendMacros, 4),
                    (Child, 6, QXChartLineConnection, TGClass_QXChartLineConnection, 5),
                    (Child, 7, CurveAreas, TGClass_GrainConfCurveAreas),
                    (Child, 8, CalculatedLines, TGClass_QXTimeLineSpecials, 6),
                    (Bool, 9, ShowInLegend, true),
                    (Child, 10, XYSeriesParameters, TGClass_QXChartXYSeriesParameters, 7))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  // UserCaption, else "Series".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 125; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void TreeViewUI_CreateChildNodes() override;

  TGClass_Table* Pictures() const { return FPictures.get(); }
  void ClearPictures();
  // Minimum and maximum of column AColumn over the finite cells; both 0 without one.
  void CalculateDataMinMax(int AColumn);
  // The same over the columns AColumn + 2i, i = 0 .. AParamCount - 1.
  void CalculateDataMinMaxSchoeller(int AColumn, int AParamCount);
  void CalculateXRecordCategories();
  void CalculateCategorieLabels(TGClass_ValueAxisParams* Axis) const;
  void CalculateSummaryStatistic();
  void CalculateShowRangeStatistic(bool AUseNormValues);
  void NormiereStatistic(TGClass_ValueAxisParams* AValueAxisParams);
  void GetUsedDatTypes(QStringList& AList) const;

  double DataMinValue = 0;
  double DataMaxValue = 0;
  TSummaryStatisticResults FullStatisticResults;
  TSummaryStatisticResults RangeStatisticResults;
  TGClass_GrainConfCurveAreas* GrainCurveAreas() const { return FGrainCurveAreas.get(); }

 protected:
  TGClass_QXChartSerie() = default;

 private:
  TQuarloPtr<TGClass_Table> FPictures;
  TQuarloPtr<TGClass_GrainConfCurveAreas> FGrainCurveAreas;
};

class TGClass_QXChartSeries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartSeries, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QXChartSerie))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  QList<TGClass_QXChartSerie*> Series() const;
  TGClass_QXChartSerie* AddSerie(const QString& ACaption = QString());
  void ClearPictures();
  bool HasPictures() const;
  // Each "-> " + OldName becomes "-> " + NewName; with List, every frame-query name ("-> ...")
  // of a series is added to it.
  void DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName, QStringList* List);
  void SetGrainDefaults();
  void CalculateSummaryStatistic();
  void CalculateChartSpecialsLegendText();
  void CalculateTrendStatistics();
  void GetUsedDatTypes(QStringList& List) const;

 protected:
  TGClass_QXChartSeries() = default;
};
