#pragma once
// The property frame of the HTTP server configuration: port, base URL, entry page title,
// log folder, error and login pages, and the switch of the HTTP admin interface.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloButtonEdit;
class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloLabel;
class TQuarloSpinEdit;

class TGFRM_HTTP_ServerConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HTTP_ServerConfig(QWidget* AOwner);
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloLabel* LB_Port;
  TQuarloLabel* LB_BaseURL;
  TQuarloLabel* LB_MainPageTitle;
  TQuarloLabel* LB_LogFiles;
  TQuarloLabel* LB_ErrorPageHTML;
  TQuarloLabel* LB_LoninPageHTML;
  TQuarloSpinEdit* Edit_Port;
  TQuarloEdit* Edit_BaseURL;
  TQuarloEdit* Edit_MainPageTitle;
  TQuarloButtonEdit* BtnEdit_LogFiles;
  TQuarloButtonEdit* BtnEdit_ErrorPage;
  TQuarloButtonEdit* BtnEdit_LoginPage;
  TQuarloCheckBox* Check_AllowHTTPAdmin;
};
