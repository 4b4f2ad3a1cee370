#pragma once
// Statistical lines along depth over the values of one serie of a data-sequence element: the
// minimum, maximum or mean, the linear trend, or the trend moved by a tolerance percentage of
// the value range; over the whole serie or per ground unit of the location's layers. The
// result is a table of line points (depth, value, a break in field 4) and one equation text
// per line for the legend.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_Table.h"

class TGClass_Table;
class TGClass_Math_EquationElementar;
class TGClass_DataSeqStatisticOptions;

// The statistic of a line (named apart from the aggregation methods of base/Ext_math.h).
enum TDataSeqStatisticMethod : quint8 {
  stm_min = 0,
  stm_max = 1,
  stm_mean = 2,
  lin_trend = 3,
  lin_toleranceBound = 4,
  lin_transformation = 5,
};

class TGClass_DataSeqStatistic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqStatistic, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, StatisticMethod, TDataSeqStatisticMethod, lin_trend),
                    (Bool, 2, CombinePerGU),
                    (String, 3, CombineField, QStringLiteral("$Q1GROUND.GROUNDUNIT$")),
                    (Child, 4, SignOutLine, TGClass_SignOutLine, 1),
                    (Int16, 5, Tolerance, 5))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 318; }
  quint16 GetClassChangeMsg() override { return 203; }

  // Needs an owning serie with loaded values and an owning data-sequence element.
  void CalculateDataSeqStatistic();
  // The user class name, a carriage return, then each equation text and CR LF.
  QString GetLegendText();

  TGClass_Table* MergedValueTab() const { return FMergedValueTab.get(); }
  const std::vector<TQuarloPtr<TGClass_Table>>& GUResultValueTabs() const { return FGUResultValueTabs; }
  const QStringList& EquationStrings() const { return FEquationStrings; }

 protected:
  TGClass_DataSeqStatistic() = default;

 private:
  void CalculateTable(TGClass_Table& AValues, TGClass_Table* ADepths);
  TGClass_DataSeqStatisticOptions* Options() const;

  TQuarloPtr<TGClass_Table> FMergedValueTab;
  std::vector<TQuarloPtr<TGClass_Table>> FGUResultValueTabs;
  std::vector<TQuarloPtr<TGClass_Table>> FGUDepthTabs;
  TGClass_Math_EquationElementar* FEquation = nullptr;
  double FSVMinDepth = 0;
  double FSVMaxDepth = 0;
  QStringList FEquationStrings;
};

class TGClass_DataSeqStatistics : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqStatistics, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DataSeqStatistic))
 public:
  void AfterInitClass() override;
  qint32 GetImageIndex() override { return 319; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_DataSeqStatistic* Statistic(qint32 Index) const;

 protected:
  TGClass_DataSeqStatistics() = default;
};

class TGClass_DataSeqStatisticOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqStatisticOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DataSeqStatistics, TGClass_DataSeqStatistics, 1))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 46; }

  QStringList Protokoll;  // run-time: protocol lines of the calculation

 protected:
  TGClass_DataSeqStatisticOptions() = default;
};
