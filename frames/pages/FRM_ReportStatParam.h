#pragma once
// One parameter of a statistics report: the parameter, chosen in the macro editor, and whether
// values below the detection limit are taken with a factor.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportStatParam;
class TQuarloButtonEdit;
class TQuarloSpinEdit;

class TGFRM_ReportStatParam : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportStatParam(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportStatParam* Param() const;
  void EDParamChange();
  // With a data source chosen for the report (else message 3729): the macro editor; OK shows
  // the chosen parameter, which stores it.
  void EDParamButtonClick();
  void Edit_DetectionLimitFactorChange();
  void Check_UseDetectionLimitFactorClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBParam, *LB_Factor;
  TQuarloButtonEdit* EDParam;
  TQuarloCheckBox* Check_UseDetectionLimitFactor;
  TQuarloSpinEdit* Edit_DetectionLimitFactor;
};
