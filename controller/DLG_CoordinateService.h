#pragma once
// The user's settings of the coordinate service: whether formulas may send the coordinates of
// sites to it, and its host. Off until the user turns it on; turning it on, or naming another
// host while it is on, asks the user first, naming the host the coordinates go to. OK stores
// the settings in the user's settings (tables/Quarlo.CoordinateService.h), Cancel leaves them.
#include "ui/Q3BForm.h"

class TQuarloButton;
class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloLabel;

class TDlg_CoordinateService : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_CoordinateService(QWidget* AOwner = nullptr);

  TQuarloLabel* LBHint;
  TQuarloCheckBox* CBEnabled;
  TQuarloLabel* LBHost;
  TQuarloEdit* EDHost;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;

  // Checks the host, asks the user before coordinates go to a host they have not agreed to,
  // stores the settings and closes; stays open when the host is refused or the user says no.
  void ButtonOKClick();
};

// Shows the dialog over the stored settings; true when it ended with OK.
bool ExecuteCoordinateServiceDialog();
