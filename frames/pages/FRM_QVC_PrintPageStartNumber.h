#pragma once
// The quick setting of the number of the first printed page.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QVC_PrintPageStartNumber;
class TQuarloSpinEdit;

class TGFRM_QVC_PrintPageStartNumber : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_PrintPageStartNumber(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QVC_PrintPageStartNumber* Config() const;
  // The typed number rounded (halves to even) and held within the spin's range and the
  // stored 16-bit field.
  void REStartPageChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBStart;
  TQuarloSpinEdit* REStartPage;
};
