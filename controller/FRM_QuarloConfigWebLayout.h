#pragma once
// The property frame of a web layout published by a data pool: its name in the address,
// the layout file and whether it is the data pool's start layout.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloButtonEdit;
class TQuarloEdit;

class TGFRM_QuarloConfigWebLayout : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QuarloConfigWebLayout(QWidget* AOwner);
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloLabel* LB_Name;
  TQuarloLabel* LB_LayoutFile;
  TQuarloEdit* Edit_Name;
  TQuarloButtonEdit* BtnEdit_LayoutFile;
  TQuarloCheckBox* Cbx_AsStartLayout;
};
