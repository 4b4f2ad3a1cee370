#pragma once
// The property frame of a web app: its name in the address (marked when an address would
// change it) and its index page.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloButtonEdit;
class TQuarloEdit;

class TGFRM_HTTP_WebApp : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HTTP_WebApp(QWidget* AOwner);
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloLabel* LB_Name;
  TQuarloLabel* LB_IndexPage;
  TQuarloEdit* Edit_Name;
  TQuarloButtonEdit* BtnEdit_IndexPageFile;
};
