#pragma once
// The property frame of a user: display name, desktop login, web login and web password,
// with marks for a colon in the web credentials and for a login name another user has. The
// stored web password is never shown; a typed one replaces it.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloLabel;
class TQuarloSpeedButton;

class TGFRM_User : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_User(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloLabel* LB_DisplayName;
  TQuarloLabel* LB_LoginName;
  TQuarloLabel* LB_WebLogin;
  TQuarloLabel* LB_WebPassword;
  TQuarloEdit* Edit_DisplayName;
  TQuarloEdit* Edit_LoginName;
  TQuarloCheckBox* Check_AllowWebLogin;
  TQuarloEdit* Edit_WebLogin;
  TQuarloEdit* Edit_WebPassword;
  TQuarloSpeedButton* Btn_ShowPassword;

 private:
  void RefreshEnabling();
  // Another user of the same collection whose property has the text: image 442.
  void CheckDuplicate(int PropertyIdent, const QString& AText, int& AImageIndex, QString& AHint) const;
};
