#pragma once
// One parameter of a Schoeller diagram: its formula (built with the macro editor) and text.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_SchoellerChartParam;
class TQuarloButtonEdit;
class TQuarloEdit;

class TGFRM_SchoellerChartParam : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SchoellerChartParam(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SchoellerChartParam* Param() const;
  void Edt_ShowNameChange();
  // Only OK stores and posts.
  void Edt_FormulaEnter();

  TQuarloPanel* FramePanel;
  TQuarloLabel *Lab_Formula, *LBHint, *Lab_ShowName;
  TQuarloButtonEdit* Edt_Formula;
  TQuarloEdit* Edt_ShowName;
};
