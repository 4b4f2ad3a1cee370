#pragma once
// One parameter of a chart's parameter list: its formula (built with the macro editor), its
// legend label, and whether the legend shows the value (with its decimals) and percentage.
#include <functional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QGroupBox;
class TGClass_SingleChartParam;
class TQuarloButtonEdit;
class TQuarloEdit;
class TQuarloSpinEdit;

// The formula of a chart parameter in the macro editor, centred on AFrame: true after OK,
// the edit then shows the result.
bool EditChartParamFormula(TQ3PropertyFrame* AFrame, TG_Quarlo* AParam, TQuarloButtonEdit* AEdit);
// The formula rows of a chart parameter's frame at the top of APanel (AWidth wide, the edits
// from AEditX): the caption, the read-only formula edit whose button calls AOnEnter, and the
// word-wrapped hint below it. Answers the y where the next row may start.
int MakeChartParamFormulaRows(QWidget* APanel, int AWidth, int AEditX, TQuarloLabel*& ACaption,
                              TQuarloButtonEdit*& AFormula, TQuarloLabel*& AHint, std::function<void()> AOnEnter);
// The demonstration of the help: the nitrate formula and its name.
void ShowChartParamDemo(TQuarloButtonEdit* AFormula, TQuarloEdit* AShowName);

class TGFRM_SingleChartParam : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SingleChartParam(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SingleChartParam* Param() const;
  bool InStiffDiagram() const;
  void Edt_ShowNameChange();
  // OK stores the formula (203); 202 follows in any case.
  void Edt_FormulaEnter();
  void cbx_ShowValueClick();
  void cbx_ShowPercentValueClick();
  // The decimals are kept in a byte: a larger number is held at 255.
  void txt_LegendValueDigitChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *Lab_Formula, *LBHint, *Lab_ShowName, *lbl_LegendValueDigits;
  TQuarloButtonEdit* Edt_Formula;
  QGroupBox* grp_Legend;
  TQuarloEdit* Edt_ShowName;
  TQuarloCheckBox *cbx_ShowValue, *cbx_ShowPercentValue;
  TQuarloSpinEdit* txt_LegendValueDigit;
};
