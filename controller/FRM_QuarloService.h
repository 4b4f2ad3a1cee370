#pragma once
// The property frame of the service root: the admin port (shown only) and whether the HTTP
// server starts by itself.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloCheckBox;
class TQuarloLabel;
class TQuarloSpinEdit;

class TGFRM_QuarloService : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QuarloService(QWidget* AOwner);
  TQuarloLabel* LB_Port;
  TQuarloSpinEdit* Edit_AdminPort;
  TQuarloCheckBox* Cbx_AutostartHTTP;
};
