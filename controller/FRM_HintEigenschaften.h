#pragma once
// The frame of nodes that only group others: a hint to choose one of them.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGFRM_HintEigenschaften : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HintEigenschaften(QWidget* AOwner);

  TQuarloLabel* LBHint;
};
