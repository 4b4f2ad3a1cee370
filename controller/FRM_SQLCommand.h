#pragma once
// The property frame of one SQL command of a publication element: the database type it is
// meant for and its text.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloCBDropDownList;
class TQuarloMemo;

class TGFRM_SQLCommand : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SQLCommand(QWidget* AOwner);

  TQuarloLabel* LBProvider;
  TQuarloLabel* LBSQL;
  TQuarloCBDropDownList* CBProvider;
  TQuarloMemo* MemoSQL;

 protected:
  void resizeEvent(QResizeEvent* Event) override;
};
