#pragma once
// A statistics report: where its parameters come from (listed by hand, or all parameters of
// a measurement data type and program), the time-based classification, and how measuring
// points are combined.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportStat;
class TQuarloButtonEdit;
class TQuarloCBDropDown;
class TQuarloGroupBox;
class TQuarloImage;

class TGFRM_ReportStat : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportStat(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportStat* Stat() const;
  // The multi-object option: offered only for the measuring points of the object inside a
  // multi-object frame. Where it is not offered it shows off; outside filling a stored option
  // is then cleared as by the user's click.
  void UpdateMFrameOption();
  // The data type and program edits while automatic parameters are chosen, with the programs
  // of the stored data type; a data type the system lacks keeps the list.
  void UpdateAutoParamControls();
  void CB1Click();
  void RBSourceClick();
  void RBTimePeriodClick();
  void RBMergeClick();
  // The data types in the table chooser; OK shows the chosen one, which stores it.
  void Edit_DatTypeButtonClick();
  void Edit_DatTypeChange();
  void Cbx_MessprogrammChange();

  QString AllParamsPlaceHolder;
  TQuarloPanel* FramePanel;
  TQuarloGroupBox *Group3, *Group1, *Group2;
  TQuarloRadioButton *RB6, *RB7_Auto;
  TQuarloLabel *LB3, *LB2;
  TQuarloImage* Leg1;
  TQuarloButtonEdit* Edit_DatType;
  TQuarloCBDropDown* Cbx_Messprogramm;
  TQuarloRadioButton *RB1, *RB3, *rbt_MonthYear, *RB2;
  TQuarloRadioButton *RB4, *RB5;
  TQuarloCheckBox* CB1;
  TQuarloLabel* LB1;
};
