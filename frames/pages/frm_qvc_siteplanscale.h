#pragma once
// The quick setting of the master site plan: its scale and the lower left corner.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QVC_SiteplanScale;
class TQuarloSpinEdit;

class TGFRM_QVC_SiteplanScale : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_SiteplanScale(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // With parameter 10 the frame shows the values the layout changed.
  void RefreshPropertyFrameData(int Param) override;
  TGClass_QVC_SiteplanScale* Config() const;
  void REScaleChange();
  void REMinChange(bool X);
  void BtResetClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBScale, *LBRatio, *LBMinX, *LBMinY;
  TQuarloSpinEdit *REScale, *REXMin, *REYMin;
  TQuarloButton* BtReset;
};
