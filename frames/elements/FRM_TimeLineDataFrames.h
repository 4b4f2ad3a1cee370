#pragma once
// Where a time-line series takes its values and how they are processed: the data source
// (object, filters, samples or a query, the object number in a multi-object frame, the
// measuring point, the parameter formula), the aggregation of other series, the calculation
// of statistic values per time interval with the axis they belong to, and the detailed
// protocol of a regression.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GraphicElementar;
class TGClass_QXTimeLineAggregation;
class TGClass_QXTimeLineCalculation;
class TGClass_QXTimeLineDataSource;
class TGClass_QXTimeLineRegression;
class TQuarloButtonEdit;
class TQuarloComboBox;
class TQuarloGroupBox;
class TQuarloImage;
class TQuarloSpinEdit;

class TGFRM_QXTimeLineDataSource : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeLineDataSource(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeLineDataSource* Source() const;
  void RdB_SourceTypeClick();
  void EDQueryButtonClick();
  // The macro editor for the parameter formula (203 after OK).
  void Edt_FormulaEnter();
  void UpdateEnabling();

  TGClass_GraphicElementar* GraphicElementar = nullptr;
  TQuarloPanel* FramePanel;
  TQuarloGroupBox *GBx_MstArt, *GBMultiFrame, *GBINV;
  TQuarloImage *Leg1, *Leg2, *Leg3, *Leg4;
  TQuarloRadioButton *RdB_Location, *RdB_Filters, *RdB_Samples, *RdB_Query;
  TQuarloButtonEdit *EDQuery, *Edt_Formula;
  TQuarloLabel *LBIndex, *LBInvIndex, *Lab_Formula, *LBHint;
  TQuarloSpinEdit *EDIndex, *EdINVIndex;
  TQuarloCheckBox* CBNULLNumericToZero;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void UpdateHints();
};

class TGFRM_QXTimeLineAggregation : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeLineAggregation(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeLineAggregation* Aggregation() const;
  // The series numbers through the text dialog; stores and posts only a changed text.
  void EDListButtonClick();
  void EDListEnter();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBList, *LBStatType, *LBTimeMode;
  TQuarloButtonEdit* EDList;
  TQuarloComboBox* DRStat;
  TQuarloRadioButton *RBModeDate, *RBModeAll;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void RebuildSerieNode();
};

class TGFRM_QXTimeLineCalculation : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeLineCalculation(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeLineCalculation* Calculation() const;
  void UpdateEnabling();

  TQuarloPanel *FramePanel, *PNCalc, *PNTimeMode, *PNAxis;
  TQuarloRadioButton *RBMes, *RBStat, *RBModeStart, *RBModeMiddle, *RBLeft, *RBRight;
  TQuarloLabel *LBStatType, *LBTime, *LBTimeMode, *LBAxis;
  TQuarloComboBox *DRStat, *DRRel;
};

class TGFRM_QXTimeLineRegression : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeLineRegression(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QXTimeLineRegression* Regression() const;

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CB_WriteLogFile;
};
