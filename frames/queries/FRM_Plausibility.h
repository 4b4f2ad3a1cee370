#pragma once
// The frame of one plausibility rule (name, switch, condition, message, execution and
// action) and the frame of a data view's rule evaluator (which records the view shows).
// The rule's edits go into the rule at once and post nothing; the evaluator's choice posts
// 203. A rule that may not be edited (system-data switch off, or an owning data type that
// forbids it) gets a disabled frame, and its handlers write nothing.
#include <functional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGClass_Plausibility;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloMemo;

inline constexpr quint16 PCC_PlausiCalculatorChange = 203;

class TGFRM_Plausibility : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_Plausibility(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The rule lies inside a table structure.
  bool InTableStructure() const { return FInTableStructure; }

  void Edit_NameChange();
  void cbx_EnabledClick();
  void Memo_FormulaChange();
  void Memo_MessageChange();
  void PlausiModeClick(int AMode);
  void PlausiTypeClick(int AType);
  void Btn_Build1Click();
  void Btn_Build2Click();

  // Stands in for the macro editor in tests: answers True and the edited text for OK.
  using TMacroEditor = std::function<bool(TGClass_Plausibility& ARule, int APropID, QString& AText)>;
  static void SetMacroEditor(TMacroEditor AEditor);

  TQuarloPanel* FramePanel;
  TQuarloPanel* Panel_Name;
  TQuarloLabel* LB1;
  TQuarloEdit* Edit_Name;
  TQuarloCheckBox* cbx_Enabled;
  TQuarloPanel* PNCondition;
  TQuarloLabel* LBCond;
  TQuarloMemo* Memo_Formula;
  TQuarloButton* Btn_Build1;
  TQuarloPanel* Panel_Macros;
  TQuarloLabel* LBMsg;
  TQuarloMemo* Memo_Message;
  TQuarloButton* Btn_Build2;
  TQuarloGroupBox* GBx_ExpressionType;
  TQuarloRadioButton* RdB_Plausible;
  TQuarloRadioButton* RdB_Unplausible;
  TQuarloGroupBox* GBAction;
  TQuarloRadioButton* rbt_Error;
  TQuarloRadioButton* rbt_Message;
  TQuarloRadioButton* rbt_ReadOnly;

 private:
  TGClass_Plausibility* Rule() const;
  bool CanWrite() const;
  void BuildMacro(int APropID, TQuarloMemo* AMemo);
  void MarkDifferences();
  bool FInTableStructure = false;
};

class TGFRM_PlausiCalculator : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PlausiCalculator(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void PresentationClick(int APresentation);

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* Group1;
  TQuarloRadioButton* RB1;
  TQuarloRadioButton* RB2;
  TQuarloRadioButton* RB3;
};
