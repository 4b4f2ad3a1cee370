#pragma once
// The quick setting of an axis division: the main division step or the number of main
// divisions, and the help ticks. The concrete quick-setting class names the axis.
#include "frames/elements/FRM_AxisDivisionControls.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QVC_AxisScale;
class TGFRM_QVC_AxisScale : public TQ3PropertyFrame, public TAxisDivisionControls {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_AxisScale(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_AxisScale* Config() const;
  void RBClick();
  void REEditChange();
  void EdAnzahlMainChange();
  void EdHelpChange();

  TQuarloPanel* FramePanel;
};
