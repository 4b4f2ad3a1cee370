#pragma once
// The measurement parameter of a laboratory report line, chosen in the macro editor.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportLaborLineParam;
class TQuarloButtonEdit;

class TGFRM_ReportLaborLineParam : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportLaborLineParam(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportLaborLineParam* Param() const;
  void EDParamChange();
  // With a data source chosen for the report (else message 3729): the macro editor; OK shows
  // the chosen parameter, which stores it.
  void EDParamButtonClick();

  TQuarloPanel* FramePanel;
  TQuarloButtonEdit* EDParam;
};
