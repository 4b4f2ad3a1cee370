#pragma once
// The property frame of a data publication's web configuration: its style description.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloMemo;

class TGFRM_PublicationWebConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationWebConfig(QWidget* AOwner);

  TQuarloLabel* LB_StyleDescription;
  TQuarloMemo* Memo_StyleDescription;

 protected:
  void resizeEvent(QResizeEvent* Event) override;
};
