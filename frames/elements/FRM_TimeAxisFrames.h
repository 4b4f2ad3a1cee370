#pragma once
// The divisions of a time-line chart's time axis (number of main divisions, help ticks,
// logarithmic scale after the question that switches the labels to relative times, mirrored
// axis) and its labels (drawn or not, absolute dates with a format and start and end labels,
// or times relative to the start in a chosen unit, decimals).
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QXTimeAxisScale;
class TGClass_QXTimeAxisText;
class TQuarloComboBox;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGFRM_QXTimeAxisScale : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeAxisScale(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeAxisScale* Scale() const;
  void CBLogClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBMain, *LBHelp;
  TQuarloSpinEdit *EdMain, *EdHelp;
  TQuarloCheckBox *CBLog, *CBSpiegel;
};

class TGFRM_QXTimeAxisText : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeAxisText(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeAxisText* AxisText() const;
  void RBModeClick();
  void UpdateEnabling();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBDoDraw, *CBDoDrawStartEnd;
  TQuarloRadioButton *RBModeAbs, *RBModeRel;
  TQuarloLabel *LBFormat, *LBC, *LBKomma;
  TQuarloEdit* EDFormat;
  TQuarloComboBox* DRRel;
  TQuarloSpinEdit* EdKomma;
};
