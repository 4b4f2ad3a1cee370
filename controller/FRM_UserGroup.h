#pragma once
// The property frame of a user group: its name (no two groups share one) and its members.
#include <functional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloEdit;
class TGClass_UserGroup;

class TGFRM_UserGroup : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  // Chooses one item of a collection under a caption; nullptr when nothing is chosen.
  using TChooseItem = std::function<TG_Quarlo*(const QString& Caption, TG_Quarlo* Collection)>;
  // The chooser of the service frames (the select-collection-item dialog unless replaced);
  // the previous one.
  static TChooseItem SetMemberChooser(TChooseItem Chooser);

  explicit TGFRM_UserGroup(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloLabel* LB_GroupName;
  TQuarloLabel* LB_Users;
  TQuarloEdit* Edit_UserGroupName;
  TQuarloListView* UserView;
  TQuarloSpeedButton* Btn_Add;
  TQuarloSpeedButton* Btn_Delete;

 private:
  TGClass_UserGroup* Group() const;
  void RefreshUserView();
  void RefreshButtons();
  void AddMember();
  void DeleteMember();
};
