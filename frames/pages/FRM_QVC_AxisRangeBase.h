#pragma once
// The quick setting of a chart axis's range: a user range ("Define presentation area") and
// the decimals. The concrete quick-setting class names the axis in the frame's caption.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QVC_AxisRangeBase;
class TQuarloSpinEdit;

class TGFRM_QVC_AxisRangeBase : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_AxisRangeBase(QWidget* AOwner);
  void SetupEdits() override;
  // The help picture's caption by HelpMode: 1 X axis range, 2 Y axis range, any other "X-axis".
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_AxisRangeBase* Config() const;
  void EdKommaChange();
  void CBUserClick();
  void BTUserClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloCheckBox* CBUser;
  TQuarloSpeedButton* BTUser;
  TQuarloLabel* LBKomma;
  TQuarloSpinEdit* EdKomma;
  quint8 HelpMode = 0;
};
