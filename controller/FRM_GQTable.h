#pragma once
// The property frame of a table name that a publication element works on.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloEdit;

class TGFRM_GQTable : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQTable(QWidget* AOwner);

  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
};
