#pragma once
// The small dialog that asks for the baseline of a ROST sounding import.

#include <QPoint>

#include "ui/Q3BForm.h"

class QLabel;
class QPushButton;
class TQuarloSpinEdit;

class TDlgRostBL : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgRostBL(QWidget* AOwner = nullptr);
  void FormCreate();

  QLabel* LBAbstand;
  TQuarloSpinEdit* BEd;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
};

// Shows the dialog centred on APoint (kept on a screen) with AValue; on OK AValue takes the
// entered value and the result is true, otherwise AValue stays.
bool ExecuteRostBaseLineDialog(double& AValue, const QPoint& APoint);
