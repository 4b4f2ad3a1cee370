#pragma once
// The property frame of one document import standard: name, expression, example file,
// default flag and type, and the test of the expression on the example, whose entries are
// shown in a property dialog. A pattern with a backslash before an upper-case letter is
// warned about: the whole pattern is read in lower case ("\D" reads as "\d").
#include <QString>
#include <functional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class TGClass_DocumentImportRegExStandard;
class TGClass_DocImportDepths;

class TGFRM_DocumentImportRegExStandard : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DocumentImportRegExStandard(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The example's entries (the test that Btn_Info shows); the caller owns them.
  TQuarloPtr<TGClass_DocImportDepths> TestExample() const;
  // Shows the entries of the test (a modal property dialog; replaceable in tests).
  static void SetPreviewShow(std::function<void(TGClass_DocImportDepths&)> AShow);

  TQuarloPanel* FramePanel;
  TQuarloLabel* lbl_Name;
  TQuarloEdit* tbx_Name;
  TQuarloLabel* lbl_RegEx;
  TQuarloMemo* mem_RegEx;
  TQuarloLabel* lbl_Warning;
  TQuarloLabel* lbl_Example;
  TQuarloEdit* tbx_Example;
  TQuarloCheckBox* cbx_Default;
  TQuarloLabel* lbl_Type;
  TQuarloCBDropDownList* dd_Type;
  TQuarloSpeedButton* Btn_Info;
  TQuarloLabel* lbl_ShowInfo;

 private:
  TGClass_DocumentImportRegExStandard* Standard() const;
  void UpdateWarning();
};

void RegisterDocumentImportFrames(TQuarloFrameClasses& Registry);
