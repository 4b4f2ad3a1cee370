#pragma once
// The two charts that follow a data grid, drawn with QPainter:
// - the column chart draws the values of the focused column over the filtered records of a
//   table view as a line and marks the focused row;
// - the row chart draws the numeric values of one record across the visible columns as bars.
// TQuarloCxChartView is the logic, TQuarloCxChart the control that shows one.
#include <QColor>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "gui/grid/QuarloCxGrid.h"

class TGClass_FieldDef;
class TGClass_Record;
class TQuarloCxChart;

enum TQuarloCxChartType : quint8 { gcxct_column, gcxct_row };

class TQuarloCxChartView : public QObject {
  Q_OBJECT
 public:
  TQuarloCxChartView(TQuarloCxChart* AParentChart, TQuarloCxChartType AChartType);

  TQuarloCxChartType ChartType() const { return FQuarloCxChartType; }
  bool Active() const { return FActive; }
  void SetActive(bool AValue);
  void SetQuarloCxGrid(TQuarloCxGrid* AGrid) { FQuarloCxGrid = AGrid; }
  TQuarloCxGrid* QuarloCxGrid() const { return FQuarloCxGrid; }
  // The table view whose filtered records the column chart shows.
  TQuarloCxTableView* DataController() const { return FDataController; }
  void SetDataController(TQuarloCxTableView* AView) { FDataController = AView; }
  bool ParameterShortNames() const { return FParameterShortNames; }
  void SetParameterShortNames(bool AValue) { FParameterShortNames = AValue; }
  // The number of categories one page of the column chart shows (0: all); DataRowIndex
  // scrolls the page so that the focused category stands ten from its left end.
  int CategoriesPerPage() const { return FCategoriesPerPage; }
  void SetCategoriesPerPage(int AValue);

  void ClearGraph();
  void BuildGraph();
  int DataRowIndex() const { return FDataRowIndex; }
  void SetDataRowIndex(int AValue);
  int QuarloRecordIndex() const { return FQuarloRecordIndex; }
  void SetQuarloRecordIndex(int AValue);
  void RecordValueCange(TGClass_Record* ARecord, TGClass_FieldDef* AFieldDef, int AFieldIndex);
  void LanguageChanged();

  // What is drawn.
  QString Title() const { return FTitle; }
  bool HasSeries() const { return FHasSeries; }
  const QList<std::optional<double>>& Values() const { return FValues; }
  const QStringList& Categories() const { return FCategories; }
  int RecordCount() const { return int(FValues.size()); }
  bool SquareMarkers() const { return FSquareMarkers; }
  bool AxisAutomatic() const { return FAxisAutomatic; }
  double AxisMin() const { return FAxisMin; }
  double AxisMax() const { return FAxisMax; }
  int FirstVisibleCategory() const { return FFirstVisibleCategory; }
  int FieldIndex() const { return FFieldIndex; }
  // The record index of a column-chart category, the field of a row-chart value (-1: none).
  int RecordIndexOfCategory(int ACategory) const { return FValuesRecordIndex.value(ACategory, -1); }
  int FieldOfValue(int AValueIndex) const { return FRowValueField.value(AValueIndex, -1); }
  QString ValueHint(int ACategory) const;
  void ValueClick(int ACategory);

  static constexpr QRgb ValuesColor = 0xFFFF0000;  // red
  static constexpr QRgb TitleColor = 0xFF808080;   // grey

 private:
  void BuildColumnChart(TQuarloCxTableView* AView);
  void BuildRowChart(TQuarloCxTableView* AView);
  // The value of a record as the chart shows it: converted into the current unit system;
  // a negative value of a field without negatives does not pass.
  bool ConvertValue(TGClass_FieldDef* AField, double AValue, double& AShown) const;
  void SetAxisRange(double ASmallest, double ALargest, bool ANegativesAllowed);
  void WidenAxis(double AValue, bool ANegativesAllowed);
  void Repaint();

  TQuarloCxChart* FParentChart;
  QPointer<TQuarloCxGrid> FQuarloCxGrid;
  QPointer<TQuarloCxTableView> FDataController;
  QMap<int, int> FValuesRecordIndex;
  QMap<int, int> FRowValueField;
  int FFieldIndex = -1;
  int FDataRowIndex = -1;
  int FQuarloRecordIndex = -1;
  bool FMoveView = true;
  TQuarloCxChartType FQuarloCxChartType;
  bool FParameterShortNames = false;
  bool FActive = false;
  int FCategoriesPerPage = 0;
  int FFirstVisibleCategory = 0;
  QString FTitle;
  quint16 FTitleMessage = 0;
  bool FHasSeries = false;
  QList<std::optional<double>> FValues;
  QStringList FCategories;
  bool FSquareMarkers = true;
  bool FAxisAutomatic = true;
  double FAxisMin = 0;
  double FAxisMax = 0;
};

class TQuarloCxChart : public QWidget {
  Q_OBJECT
 public:
  TQuarloCxChart(QWidget* AOwner, TQuarloCxChartType AChartType);
  static TQuarloCxChart* CreateQuarlo(QWidget* AOwner, TQuarloCxChartType AChartType) { return new TQuarloCxChart(AOwner, AChartType); }
  TQuarloCxChartView* ChartView() const { return FQuarloChartView; }
  // Raised by no operation; kept for the owners that connect it.
  TQuarloCxGrid_RowEvent GChart_OnValueClick;
  // The plot rectangle and the category under a point (-1: none).
  QRect PlotRect() const;
  int CategoryAt(QPoint APoint) const;
  QRectF ValueRect(int ACategory) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool event(QEvent* e) override;

 private:
  double YOf(double AValue, const QRect& APlot) const;
  TQuarloCxChartView* FQuarloChartView;
};
