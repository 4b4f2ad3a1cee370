#pragma once
// The drawing-order sub-frame: bring to front (code 256) and send to back (code 257) for the
// object its host frame edits; the hosting window does the move.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloButton;
class TQuarloLabel;
class TQuarloPanel;

// The change codes of the drawing order.
inline constexpr quint16 PCC_BringToFront = 256;
inline constexpr quint16 PCC_SendToBack = 257;

class TGFRM_ZReihenfolge : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ZReihenfolge(QWidget* AOwner);
  void BtVorClick();
  void BtNachClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBOrder;
  TQuarloButton* BtVor;
  TQuarloButton* BtNach;
};
