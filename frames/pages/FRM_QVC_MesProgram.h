#pragma once
// The quick setting of a measurement program: the data type (when the setting offers it) and
// one of its programs, or all parameters.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QVC_MesProgram;
class TQuarloCBDropDownList;

class TGFRM_QVC_MesProgram : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_MesProgram(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_MesProgram* Config() const;
  // The programs of the data type, the all-parameters entry first; selects the stored one.
  void FillProgramList();
  void CBx_DatTypeChange();
  void CBx_MesprogChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LB2, *LB3;
  TQuarloCBDropDownList *CBx_DatType, *CBx_Mesprog;
  QString AllParamsPlaceHolder;
};
