#pragma once
// The quick setting of a list comparison: the compare-list group and the list, offered from
// the compare lists of the data type the report names.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QVC_ListComparison;
class TQuarloCBDropDown;

class TGFRM_QVC_ListComparison : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_ListComparison(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_ListComparison* Config() const;
  void FillGroupList();
  void FillListNames(const QString& ADataType, const QString& AGroup);
  // A new group selects its first list (none: an empty list name); posts 203.
  void CBx_GroupListChange();
  void CBx_ListChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LB2, *LB3;
  TQuarloCBDropDown *CBx_GroupList, *CBx_List;
};
