#pragma once
// The frame of nodes that only group others: a hint to choose one of them.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

// The key of nodes that only group others: the service configuration shows this frame for it.
class TGHint_Eigenschaften : public TG_Quarlo {
  QUARLO_CLASS(TGHint_Eigenschaften, TG_Quarlo)
 protected:
  TGHint_Eigenschaften() = default;
};

class TGFRM_HintEigenschaften : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HintEigenschaften(QWidget* AOwner);

  TQuarloLabel* LBHint;
};
