#pragma once
// The quick setting of the time axis division of a time-line chart: the number of main
// divisions (approximate) and the help ticks.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QVC_TimeLineTimeAxisScale;
class TQuarloSpinEdit;

class TGFRM_QVC_TimeLineTimeAxisScale : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_TimeLineTimeAxisScale(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_TimeLineTimeAxisScale* Config() const;
  void EdMainChange();
  void EdHelpChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBCaption, *LBMain, *LBHelp;
  TQuarloSpinEdit *EdMain, *EdHelp;
};
