#pragma once
// The frame of one input property of the geotechnical analysis module: macro name,
// description, XML name, hint, value type, and an optional group of other input
// properties of the same list, chosen in the enumeration selection dialog.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_InputProperty;
class TQuarloButtonEdit;
class TQuarloEdit;
class TQuarloMemo;

class TGFRM_InputProperty : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_InputProperty(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  void EDMacroNameChange();
  void EDDescChange();
  void EDXMLNameChange();
  void EDHintChange();
  void OnTypeClick();
  void CBParamGroupClick();
  void EDNameChange();
  void EDParamsButtonClick();
  void SetEnabling();

  TQuarloPanel* FramePanel;
  TQuarloPanel* PNNames;
  TQuarloLabel* LBGUID;
  TQuarloLabel* LBM;
  TQuarloEdit* EDMacroName;
  TQuarloLabel* LBD;
  TQuarloEdit* EDDesc;
  TQuarloLabel* LBXMLName;
  TQuarloEdit* EDXMLName;
  TQuarloLabel* LBHint;
  TQuarloMemo* EDHint;
  TQuarloPanel* PNType;
  TQuarloRadioButton* RBNum;
  TQuarloRadioButton* RBAlpha;
  TQuarloRadioButton* RBFileName;
  TQuarloRadioButton* RBDate;
  TQuarloPanel* PNParamGroup;
  TQuarloCheckBox* CBParamGroup;
  TQuarloLabel* LBParams;
  TQuarloButtonEdit* EDParams;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TGClass_InputProperty* Property() const;
  void Written();
};
