#pragma once
// The property frame of the quick-setting panels: the page sections before and after them.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloMemo;

class TGFRM_HTTP_QVCs : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HTTP_QVCs(QWidget* AOwner);

  TQuarloLabel* LB_BeforeQVC;
  TQuarloLabel* LB_AfterQVC;
  TQuarloMemo* Memo_BeforeQVC;
  TQuarloMemo* Memo_AfterQVC;
};

// The property frame of a quick-setting template: its HTML snippet.
class TGFRM_QVC_Elementar : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_Elementar(QWidget* AOwner);

  TQuarloLabel* LB_HTML;
  TQuarloMemo* Memo_HTML;
};
