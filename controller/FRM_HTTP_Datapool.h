#pragma once
// The property frame of a data pool (one web site on one project database): its name in the
// address, its folders, the database it publishes and the login to it.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloButtonEdit;
class TQuarloCBDropDown;
class TQuarloEdit;

class TGFRM_HTTP_Datapool : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HTTP_Datapool(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloLabel* LB_Name;
  TQuarloLabel* LB_DatapoolRoot;
  TQuarloLabel* LB_TmpFileFolder;
  TQuarloLabel* LB_Database;
  TQuarloLabel* LB_User;
  TQuarloLabel* LB_Password;
  TQuarloEdit* Edit_Name;
  TQuarloButtonEdit* BtnEdit_DatapoolRoot;
  TQuarloButtonEdit* BtnEdit_TmpFiles;
  TQuarloCBDropDown* Cbx_Databases;
  TQuarloEdit* Edit_User;
  TQuarloEdit* Edit_Password;
};
