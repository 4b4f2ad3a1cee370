#pragma once
// The property frame of one script template of the gridding program: name, description, the
// number format of its temporary CSV file and the script itself (a fixed-pitch memo).
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class TGClass_CommandScript;

class TGFRM_CommandScript : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_CommandScript(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB_Name;
  TQuarloEdit* Edit_DisplayName;
  TQuarloLabel* LB_Description;
  TQuarloMemo* Memo_DescriptionText;
  TQuarloLabel* LB_CSVOption;
  TQuarloRadioButton* RB_USFormat;
  TQuarloRadioButton* RB_RegionalSettings;
  TQuarloLabel* LB_Script;
  TQuarloPanel* Panel_Script;
  TQuarloMemo* Memo_Script;

 private:
  TGClass_CommandScript* Script() const;
  void FormatClicked();
};

void RegisterCommandScriptFrames(TQuarloFrameClasses& Registry);
