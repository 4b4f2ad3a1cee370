#pragma once
// The property frame of a user snippet: its identifier, the section of the page it takes
// effect in, and its content.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloEdit;
class QGroupBox;
class TQuarloMemo;

class TGFRM_HTTP_Snippet : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HTTP_Snippet(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloLabel* LB_Name;
  TQuarloLabel* LB_Content;
  TQuarloEdit* Edit_Name;
  QGroupBox* Group1;
  TQuarloRadioButton* RB_WholeHTML;
  TQuarloRadioButton* RB_QuickSettings;
  TQuarloMemo* Memo_Content;

 private:
  void SectionClick();
};
