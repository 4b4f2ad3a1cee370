#pragma once
// The quick setting of a relative time window: the last so many minutes, hours, days,
// months or years.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QVC_TimeLineStartRelative;
class TQuarloCBDropDownList;
class TQuarloSpinEdit;

class TGFRM_QVC_TimeLineStartRelative : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_TimeLineStartRelative(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_TimeLineStartRelative* Config() const;
  // The count is kept in a byte: a larger number is held at 255, never wrapped.
  void EDStartRelChange();
  void DRStartRelChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloSpinEdit* EDStartRel;
  TQuarloCBDropDownList* DRStartRel;
};
