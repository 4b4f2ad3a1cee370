#pragma once
// A report column's presentation condition (on the data set, on the cell content with the
// type it compares as, or a value outside the confidence interval), and the report's
// column-heading switches.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GReportCellDesign;
class TGClass_GReportHeader;
class TQuarloBevel;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloMemo;

class TGFRM_GReportCellDesign : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GReportCellDesign(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_GReportCellDesign* Design() const;
  void UpdateConditionControls();
  void EDNameChange();
  void RBCondClick();
  // Entering the memo: the macro editor on the condition; the memo never takes typing.
  void TextMemoEnter();
  void RBFormatClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBName, *LBCondition;
  TQuarloEdit* EDName;
  TQuarloBevel* BV1;
  TQuarloRadioButton *RBConditionRecord, *RBCondResult, *RBCondConf;
  TQuarloMemo* TextMemo;
  TQuarloGroupBox* GBCellFormat;
  TQuarloRadioButton *RBNum, *RBAlpha, *RBDate, *RBTimeStamp;
};

class TGFRM_GReportHeader : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GReportHeader(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_GReportHeader* Header() const;
  void CBDrawClick();
  void CBRepeatClick();
  void CBWithoutDataClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBDraw, *CBRepeat, *CBWithoutData;
  TQuarloLabel* LBHint;
};
