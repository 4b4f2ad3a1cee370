#pragma once
// The property frame of one database connection: the connection string (with the editor of
// the database access library behind its button), the schema, what the object manager
// hides, the stored login and the database group. It posts no change codes: whoever shows
// it sees the edited settings object itself.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

#include <functional>

class TGClass_DatabaseSettings;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloLabel;
class TQuarloMemo;
class TQuarloSpeedButton;

class TGFRM_DatabaseSettings : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DatabaseSettings(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;

  // The connection-string editor the button opens (the library's dialog unless a test
  // replaces it): the edited text, or the given one when the user cancels.
  std::function<QString(const QString&)> EditConnectionString;

  TQuarloLabel* LB_ConnectionString;
  TQuarloButtonEdit* BtnEdit_ConnectionString;
  TQuarloLabel* LB_Schema;
  TQuarloEdit* Edit_Schema;
  TQuarloCheckBox* Check_AutoOpen;
  TQuarloCheckBox* Check_HideLocationTypes;
  TQuarloCheckBox* Check_HideEmptyLocationTypes;
  TQuarloCheckBox* Check_HideMesPointTypes;
  TQuarloCheckBox* Check_HideEmptyMesPointTypes;
  TQuarloCheckBox* Check_HideDBSysQueries;
  TQuarloMemo* Memo_Compatibility;
  TQuarloCheckBox* Check_UseStoredPassword;
  TQuarloLabel* LB_UserName;
  TQuarloEdit* Edit_UserName;
  TQuarloLabel* LB_Password;
  TQuarloEdit* Edit_Password;
  TQuarloSpeedButton* Btn_ShowPassword;
  TQuarloLabel* LB_Group;
  TQuarloCBDropDownList* Cbx_DatabaseGroup;
  TQuarloSpeedButton* Btn_ClearQOMGroup;

 private:
  TGClass_DatabaseSettings* Settings() const;
  void BindSettings();
  void RefreshEnabling();
  bool FBound = false;
  // The stored password when the frame was filled; the edit never shows it.
  QString FShownPassword;
  void ShowNoPassword();
};
