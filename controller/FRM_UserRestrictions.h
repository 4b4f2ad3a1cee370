#pragma once
// The property frame of user restrictions: whether everyone or only the listed user groups
// and single users see the object that owns them, and those two lists.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGClass_StringList;
class TGClass_UserRestrictions;

class TGFRM_UserRestrictions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_UserRestrictions(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloLabel* LB_HelpText;
  TQuarloRadioButton* RB_All;
  TQuarloRadioButton* RB_UserGroups;
  TQuarloLabel* LB_Goups;
  TQuarloLabel* LB_Users;
  TQuarloListView* GroupView;
  TQuarloListView* UserView;
  TQuarloSpeedButton* Btn_AddGroup;
  TQuarloSpeedButton* Btn_DeleteGroup;
  TQuarloSpeedButton* Btn_AddUser;
  TQuarloSpeedButton* Btn_DeleteUser;

 private:
  TGClass_UserRestrictions* Restrictions() const;
  void RefreshGroupView();
  void RefreshUserView();
  void RefreshEnabling();
  void ModeClick();
  // Appends the GUID of the chosen item of Collection to Refs.
  void AddRef(TG_Quarlo* Collection, TGClass_StringList* Refs, bool Groups);
  // Removes the first reference equal to the selected item's GUID.
  void DeleteRef(TQuarloListView* View, TGClass_StringList* Refs, bool Groups);
};
