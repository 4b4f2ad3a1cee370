#pragma once
// What a chart plots and how it filters its measurements: the formula, title and labelled axis
// sides of a chart parameter (of an axis, a circle axis, a histogram or the first parameter
// of a box plot) with the whisker width of a box plot, the axis labels and start and end
// switches of a Schoeller chart, and the time interval of the measurements taken.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ChartParameterOptions_Boxplot;
class TGClass_QXChartParameter;
class TGClass_QXChartSchoeller;
class TGClass_QXMesFrequency;
class TQuarloButtonEdit;
class TQuarloComboBox;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGfrm_ChartParameterOptions_Boxplot : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGfrm_ChartParameterOptions_Boxplot(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_ChartParameterOptions_Boxplot* Options() const;
  // Above 100 stored as 100; no lower limit.
  void tbx_WhiskerWidthChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *lbl_Label, *lbl_Percent;
  TQuarloSpinEdit* tbx_WhiskerWidth;
};

class TGFRM_QXChartParameter : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXChartParameter(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The parameter edited for the object handed over: the parameter of an axis, a circle axis
  // or a histogram, the first parameter of a box plot, else the object itself.
  static TGClass_QXChartParameter* EditedParameter(TG_Quarlo* AObject);
  TGClass_QXChartParameter* Parameter() const;
  void Edt_ShowNameChange();
  // The formula editor (entering the edit or its button): OK stores the result (203); the
  // property tree gets the focus in both outcomes.
  void Edt_FormulaEnter();
  void CBLBClick();
  void CBRTClick();
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  TQuarloPanel* FramePanel;
  TQuarloPanel *PNBasic, *pan_ShowName, *PNDraw, *pan_BoxplotOptions;
  TQuarloLabel *Lab_ShowName, *Lab_Formula, *LBHint, *LBDraw;
  TQuarloEdit* Edt_ShowName;
  TQuarloButtonEdit* Edt_Formula;
  TQuarloCheckBox *CBLB, *CBRT;
  TGfrm_ChartParameterOptions_Boxplot* BoxplotOptionsFrame;

 private:
  // Stacks the shown panels and sets the heights.
  void Relayout();
};

class TGFRM_QXChartSchoeller : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXChartSchoeller(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QXChartSchoeller* Schoeller() const;
  void cbx_StartOnAxisClick();
  void cbx_EndOnAxisClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *cbx_StartOnAxis, *cbx_EndOnAxis;
  TQuarloLabel *lbl_XAchse, *lbl_YAchse;
  TQuarloEdit *tbx_XAchse, *tbx_YAchse;
};

class TGFRM_QXMesFrequency : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXMesFrequency(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXMesFrequency* Frequency() const;
  // The eight condition controls follow "Take frequency into account".
  void UpdateEnabling();
  void CBCheckFreClick();
  void StartCondClick();
  void StopCondClick();
  void EDStartValueChange();
  void EDStopValueChange();
  void DRStartTypeChange();
  void DRStopTypeChange();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBCheckFre;
  TQuarloLabel *LBHint, *LBAnd;
  TQuarloRadioButton *RBStartG, *RBStartE, *RBStopL, *RBStopE;
  TQuarloSpinEdit *EDStartValue, *EDStopValue;
  TQuarloComboBox *DRStartType, *DRStopType;
};

// The list index of a stored time unit (3, months, for a value outside 0 to 4), and the time
// unit stored for a list index (3 for anything but 0, 1, 2 and 4).
int TimeUnitIndex(int Stored);
quint8 TimeUnitOfIndex(int Index);
