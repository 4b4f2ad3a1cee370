#pragma once
// The rose chart: measurement records counted per angle segment and per class of a second
// value, as petals of stacked bars (each 0.02 wide) whose lengths are the shares of all
// records; the largest share, rounded up to a multiple of 5 %, lies at radius 1. The rose is
// calculated only: the chart model holds no rose child and nothing draws it.
//
// The formulas are expanded against a record by the caller (TRoseExpand), so the
// calculation itself needs no loaded object.

#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "graphics/charts/TG_QXChartSeries.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/primitives/TG_Fonts.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_Table.h"

class TGClass_ValueParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ValueParam, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Formula), (String, 2, Title), (Child, 3, SegmentDef, TGClass_SegmentDef, 0))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void TreeViewUI_CreateChildNodes() override;
  TGClass_ColoredSegmentDef* Colored() const { return SegmentDef() ? SegmentDef()->ColoredSegmentDef() : nullptr; }

 protected:
  TGClass_ValueParam() = default;
};

class TGClass_Chart_ValueLegend : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Chart_ValueLegend, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawLegend, true),
                    (Int16, 2, XOffset, 12),
                    (Int16, 3, YOffset, 0),
                    (Int16, 4, XWidth, 30),
                    (Int16, 5, YHeight, 300),
                    (Byte, 6, Decimals, 1),
                    (Byte, 7, Align, 2),
                    (Child, 8, LegendText, TGClass_Font, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 400; }

 protected:
  TGClass_Chart_ValueLegend() = default;
};

// The text of AFormula for the record ARecord (the caller's macro translation).
using TRoseExpand = std::function<QString(const TGClass_Record* ARecord, const QString& AFormula)>;

class TGClass_QXChartRose : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartRose, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DataSource, TGClass_QXChartDataSource, 1),
                    (Child, 2, AngleParam, TGClass_AngleParam, 2),
                    (Child, 3, ValueParam, TGClass_ValueParam, 3),
                    (Child, 4, Legend, TGClass_Chart_ValueLegend, 4))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 386; }

  int AngleSegmentCount() const;
  int ValueSegmentCount() const;
  // The segment of angle AAngle among ACount segments (0° in the middle of segment 0,
  // bounds rounded half to even); -1 for an angle in none (negative, above 360).
  static int AngleSegment(double AAngle, int ACount);
  void ConnectInputData(const TGClass_Table* AInputTable) { FInputTable = AInputTable; }
  void Calculate(const TRoseExpand& AExpand);
  void ClearResults();
  void GetUsedDatTypes(QStringList& AList) const;
  // The value class of AValue (first i with AValue <= min + (max - min) / k * (i + 1)), -1.
  int ValueClass(double AValue) const;
  double GetCircleRadius(int AIndex) const;
  QString GetCircleRadiusName(int AIndex) const;
  double GetBorderValue(int AIndex) const;

  TGClass_Table* ResultTable() const { return FResultTable.get(); }
  const TGClass_Table* SegmentTable(int AIndex) const { return FSegmentTables[size_t(AIndex)].get(); }
  int SegmentTableCount() const { return int(FSegmentTables.size()); }
  int CircleCount() const { return FCircleCount; }
  double MaxPercent() const { return FMaxPercent; }
  double EchtMaxPercent() const { return FEchtMaxPercent; }
  int MESCount() const { return FValue_MESCount; }
  double Min() const { return FMin; }
  double Max() const { return FMax; }
  // The scale from the largest share in percent (public for the edge cases of the scale).
  void SetScale(double AEchtMaxPercent);

 protected:
  TGClass_QXChartRose() = default;

 private:
  const TGClass_Table* FInputTable = nullptr;
  TQuarloPtr<TGClass_Table> FResultTable;
  std::vector<TQuarloPtr<TGClass_Table>> FSegmentTables;
  double FMin = 0, FMax = 0;
  double FEchtMaxPercent = 0, FMaxPercent = 0;
  int FCircleCount = 0;
  int FValue_MESCount = 0;
};
