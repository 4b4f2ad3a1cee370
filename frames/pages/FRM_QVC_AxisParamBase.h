#pragma once
// The quick setting of a chart axis's parameter: the formula, a user range of its own
// ("Define presentation area"), the decimals and the axis title. The concrete quick-setting
// class names the axis in the frame's caption.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QVC_AxisParamBase;
class TQuarloButtonEdit;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGFRM_QVC_AxisParamBase : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_AxisParamBase(QWidget* AOwner);
  void SetupEdits() override;
  // The help picture's caption by HelpMode: 1 X axis parameter, 2 Y axis parameter, 3 left
  // axis, 4 right axis, any other "X-axis".
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_AxisParamBase* Config() const;
  void Edt_FormulaEnter();
  void EdKommaChange();
  void tbx_AxisLabelChange();
  void CBUserClick();
  void BTUserClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloButtonEdit* Edt_Formula;
  TQuarloCheckBox* CBUser;
  TQuarloSpeedButton* BTUser;
  TQuarloLabel* LBKomma;
  TQuarloSpinEdit* EdKomma;
  TQuarloLabel* lbl_AxisLabel;
  TQuarloEdit* tbx_AxisLabel;
  quint8 HelpMode = 0;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
