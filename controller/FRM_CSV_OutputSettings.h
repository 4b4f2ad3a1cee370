#pragma once
// The property frame of a data pool's CSV output: field separator and text delimiter.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloCBDropDownList;

class TGFRM_CSV_OutputSettings : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_CSV_OutputSettings(QWidget* AOwner);

  TQuarloLabel* LB_Separator;
  TQuarloLabel* LB_Delimiter;
  TQuarloCBDropDownList* Cbx_Separator;
  TQuarloCBDropDownList* Cbx_Delimiter;
};
