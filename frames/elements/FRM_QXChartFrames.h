#pragma once
// The chart-level frames of the chart element: the chart type chosen from a list of 14
// pictures, the switches of the user-drawn design, the opaque background of the chart
// template and of the pie/bar chart template, and bar chart or pie chart.
#include <QListWidget>
#include <QStyledItemDelegate>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QXChart;
class TGClass_QXChartDesign;
class TGClass_QXSingleCharts;
class TQuarloImage;

// One row of the chart type chooser: the stored ChartType, the caption's message and the
// picture (the artwork list "charts", index = position - 1).
struct TChartTypeRow {
  quint8 Value;
  quint16 CaptionMsg;
  int Image;
};
const TChartTypeRow* ChartTypeRows(qsizetype& Count);

// The chart pictures of the program's artwork (":/images/charts/NNNF.png", 55 x 55 pixels);
// a generated picture for an index without artwork.
QPixmap ChartTypePicture(int Index);

// Where a point of the chooser lies in an item: on its picture, on its state picture, on its
// caption or on nothing of an item.
enum TChartTypeHit : quint8 { cthNone, cthIcon, cthStateIcon, cthLabel };

// The chooser: each item shows its state picture left of its chart picture and its caption
// below; the item data carry the state image (StateImageRole) and the picture (ImageRole).
class TChartTypeListView : public QListWidget {
  Q_OBJECT
 public:
  static constexpr int StateImageRole = Qt::UserRole + 1;
  static constexpr int ImageRole = Qt::UserRole + 2;
  static constexpr int CellWidth = 150, CellHeight = 92;
  explicit TChartTypeListView(QWidget* AParent);
  // The part of the item under the viewport point (Item receives that item or nullptr).
  TChartTypeHit HitTest(const QPoint& ViewportPos, QListWidgetItem** Item) const;
  // The rectangles of an item's parts in viewport coordinates.
  QRect IconRect(const QListWidgetItem* Item) const;
  QRect StateIconRect(const QListWidgetItem* Item) const;
  QRect LabelRect(const QListWidgetItem* Item) const;
  // Each mouse press in the viewport (the frame hit-tests it).
  std::function<void(const QPoint& ViewportPos)> OnMouseDown;

 protected:
  bool viewportEvent(QEvent* Event) override;
};

class TGFRM_QXChart : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXChart(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXChart* Chart() const;
  // A press at (X, Y) of the list's viewport: a hit on an item's picture or state picture
  // chooses that item's type; a hit on its caption or beside the items does nothing.
  void ListView1MouseDown(int X, int Y);
  // The chart type of the row captioned Caption (0 for none) becomes the chart's type; the
  // tree below the chart parameters is rebuilt when the old or new type is a time series,
  // pie/bar or Stiff chart, else only the series nodes are refreshed; posts 203.
  void ChartTypeSelection(const QString& Caption);
  void LB_DiagrammModulesHelpClick();
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB_DiagrammModulesHelp;
  TChartTypeListView* ListView1;
};

class TGFRM_QXChartDesign : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXChartDesign(QWidget* AOwner);
  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBDrawPolys, *CBDrawText, *CBDrawSymbols;
};

class TGFRM_QXChartTemplate : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXChartTemplate(QWidget* AOwner);
  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBOpaque;
};

class TGFRM_QXChartTemplateSingleCharts : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXChartTemplateSingleCharts(QWidget* AOwner);
  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBOpaque;
};

class TGFRM_QXSingleCharts : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXSingleCharts(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXSingleCharts* SingleCharts() const;
  void RdB_TypeClick();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RdB_Bar, *RdB_Pie;
  TQuarloImage *ImageBar, *ImagePie;
};
