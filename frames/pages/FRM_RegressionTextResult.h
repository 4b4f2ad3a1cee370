#pragma once
// One statistical result a chart shows as text: which result (from the list that fits a
// time-line regression or a fitted curve), its position relative to the chart area and
// whether text outside that area is removed.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_RegressionTextResult;
class TQuarloCBDropDownList;
class TQuarloSpinEdit;

class TGFRM_RegressionTextResult : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_RegressionTextResult(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_RegressionTextResult* Result() const;
  void PosChange(bool X);
  void CBClipClick();
  void CB_TextTypesChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBX, *LBY, *LB_TextType;
  TQuarloSpinEdit *REX, *REY;
  TQuarloCheckBox* CBClip;
  TQuarloCBDropDownList* CB_TextTypes;
};
