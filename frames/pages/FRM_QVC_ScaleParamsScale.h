#pragma once
// The quick setting of a layout's horizontal or vertical scale (1:Scale). The two frames
// differ in their caption, step and help sample only.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QVC_ScaleParamsScale;
class TQuarloSpinEdit;

class TGFRM_QVC_ScaleParamsScale : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  TGFRM_QVC_ScaleParamsScale(QWidget* AOwner, quint16 ACaption, double AIncrement, int AHelpSample);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_ScaleParamsScale* Config() const;
  void REScaleChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBScale, *LBRatio;
  TQuarloSpinEdit* REScale;

 private:
  int FHelpSample;
};
