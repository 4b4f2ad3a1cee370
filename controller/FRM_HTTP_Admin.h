#pragma once
// The property frame of the HTTP admin settings: user name, password (masked on every
// showing of the frame; the stored one is never shown, a typed one replaces it) and the
// login page template.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloButtonEdit;
class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloLabel;

class TGFRM_HTTP_Admin : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HTTP_Admin(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloLabel* LB_AdminName;
  TQuarloLabel* LB_AdminPassword;
  TQuarloLabel* LB_HTMLLoginTemplate;
  TQuarloEdit* Edit_AdminUserName;
  TQuarloEdit* Edit_AdminPassword;
  TQuarloCheckBox* CB_ShowPassword;
  TQuarloButtonEdit* BtnEdit_HTMLLoginTemplate;

 private:
  void ApplyPasswordMask();
};
