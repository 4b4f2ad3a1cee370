#pragma once
// The parameter axis of a data sequence: one axis for all series or one per series, and
// whether the quick settings offer it.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ValueAxis;
class TQuarloBevel;

class TGFRM_ValueAxis : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ValueAxis(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ValueAxis* Axis() const;
  // The series' own axis nodes appear or go in the object tree at once.
  void RBClick();
  void CBAllowQVClick();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RB1, *RB2;
  TQuarloLabel* LBHint;
  TQuarloBevel* BV1;
  TQuarloCheckBox* CBAllowQV;
};
