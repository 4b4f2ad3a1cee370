#pragma once
// The frame of a named selection of a table: its name, its condition with macros (edited in
// the macro editor on entering it), the default of its parameter (edited in the selector's
// parameter dialog on entering it, enabled only when the condition holds a parameter) and
// whether the quick settings offer it.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloMemo;

class TGFRM_TableSelection : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_TableSelection(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void EDNameChange();
  void CBAllowQVClick();
  void TextMemoChange();
  void TextMemoEnter();
  void EDDefaultEnter();

  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloLabel* LBExpression;
  TQuarloMemo* TextMemo;
  TQuarloLabel* LBDefault;
  TQuarloEdit* EDDefault;
  TQuarloCheckBox* CBAllowQV;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void UpdateDefaultEnabled();
};
