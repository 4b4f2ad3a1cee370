#pragma once
// The property frame of the HTTP server's resources: the HTDOCS folder (kept with a trailing
// delimiter) and the HTML master template.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloButtonEdit;

class TGFRM_HTTP_ResourceConfiguration : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HTTP_ResourceConfiguration(QWidget* AOwner);
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloLabel* LB_HTDOCSFolder;
  TQuarloLabel* LB_HTMLMasterTemplate;
  TQuarloButtonEdit* BtnEdit_JScriptFolder;
  TQuarloButtonEdit* BtnEdit_HTMLMasterTemplate;
};
