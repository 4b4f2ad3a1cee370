#pragma once
// A laboratory control report: whether several analyses are shown per line, and how many.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportLabor;
class TQuarloGroupBox;
class TQuarloSpinEdit;

class TGFRM_ReportLabor : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportLabor(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportLabor* Labor() const;
  void CBMultiClick();
  void EDCountChange();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GB1;
  TQuarloCheckBox* CBMulti;
  TQuarloLabel* LBCount;
  TQuarloSpinEdit* EDCount;
};
