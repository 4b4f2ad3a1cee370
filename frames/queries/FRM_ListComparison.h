#pragma once
// The list comparison frames of a report: the comparison's base (data type, list group,
// list, and where the parameters come from), the settings of the automatic parameters, and
// one manual parameter with its availability in the chosen list. Every edit posts 203.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QSpinBox;
class TGClass_ListComparison;
class TGClass_ListComparisonBase;
class TGClass_ListComparisonParam;
class TQuarloButtonEdit;
class TQuarloComboBox;
class TQuarloImage;

inline constexpr quint16 PCC_ListComparisonChange = 203;

class TGFRM_ListComparison : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ListComparison(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void FillGroupList();
  void FillListList();
  void UpdateProgramList();

  void EDTableChange();
  void EDTableButtonClick();
  void CBx_GroupListChange();
  void CBx_ListChange();
  void RB_AutoManuellClick();
  void Cbx_MessprogrammChange();

  QString AllParamsPlaceHolder;
  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloButtonEdit* EDTable;
  TQuarloImage* Leg1;
  TQuarloLabel* LB2;
  TQuarloComboBox* CBx_GroupList;
  TQuarloLabel* LB3;
  TQuarloComboBox* CBx_List;
  TQuarloLabel* LB4;
  TQuarloRadioButton* RB_Auto;
  TQuarloComboBox* Cbx_Messprogramm;
  TQuarloRadioButton* RB_Manuell;

 private:
  TGClass_ListComparison* Comparison() const;
  TGClass_ListComparisonBase* Base() const;
};

// The sensitivity and the two view options, shared by the automatic-parameters frame and
// the single-parameter frame; ATop is where they start.
class TGFRM_ListComparisonViewOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  TGFRM_ListComparisonViewOptions(QWidget* AOwner, int ATop, bool AColonByResStr);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  void SpinSensChange();
  void ViewListClick(bool AExceedingOnly);
  void ViewNILClick(bool AHide);

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB2;
  QSpinBox* SpinSens;
  TQuarloLabel* LBProz;
  TQuarloLabel* LB3;
  TQuarloLabel* LB4;
  TQuarloRadioButton* RB1;
  TQuarloRadioButton* RB2;
  TQuarloLabel* LB5;
  TQuarloPanel* PNNil;
  TQuarloRadioButton* RB3;
  TQuarloRadioButton* RB4;
};

class TGFRM_ListComparisonAutoParams : public TGFRM_ListComparisonViewOptions {
  Q_OBJECT
 public:
  explicit TGFRM_ListComparisonAutoParams(QWidget* AOwner);
};

class TGFRM_ListComparisonParam : public TGFRM_ListComparisonViewOptions {
  Q_OBJECT
 public:
  explicit TGFRM_ListComparisonParam(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void UpdateAvailability();
  void EDParamChange();
  void EDParamButtonClick();

  TQuarloButtonEdit* EDParam;
  TQuarloLabel* LB6;

 private:
  TGClass_ListComparisonParam* Param() const;
};
