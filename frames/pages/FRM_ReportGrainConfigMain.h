#pragma once
// The particle size parameter table: the text macro its cells are built from and the cell width.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportGrainConfigMain;
class TQuarloMemo;
class TQuarloSpinEdit;

class TGFRM_ReportGrainConfigMain : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportGrainConfigMain(QWidget* AOwner);
  void SetupEdits() override;
  // Shows no sample values: the frame's empty controls are its picture.
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportGrainConfigMain* Config() const;
  void mem_ParamsChange();
  // The macro editor on the memo's text; OK shows the result, which the memo's change stores.
  void btn_CreateClick();
  void tbx_WideChange();

  TQuarloPanel* FramePanel;
  TQuarloMemo* mem_Params;
  TQuarloButton* btn_Create;
  TQuarloLabel* lbl_Wide;
  TQuarloSpinEdit* tbx_Wide;
};
