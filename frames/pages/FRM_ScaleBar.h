#pragma once
// The bar of a map's scale bar: its number of main divisions and its alignment.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QGroupBox;
class TGClass_ScaleBar;
class TQuarloSpinEdit;

class TGFRM_ScaleBar : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ScaleBar(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ScaleBar* ScaleBar() const;
  // The divisions are kept in a byte: a larger number is held at 255, never wrapped.
  void ED_DividerCountChange();
  void RBClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB_DividerCount;
  TQuarloSpinEdit* ED_DividerCount;
  QGroupBox* GroupAlign;
  TQuarloRadioButton *RB1, *RB2;
};
