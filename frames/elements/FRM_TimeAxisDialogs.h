#pragma once
// The two small modal dialogs of chart axes: a from/to pair of reals (the user range of a value
// axis) and one point in time (the fixed start or end of a time range). Both are borderless
// popups placed at a screen point; Escape cancels, Return is OK with its check.
#include <QPoint>

#include "frames/elements/FRM_ValueDialogs.h"
#include "platform/DateTime.h"

class TQuarloDateEdit;

class TFRM_DLG_Range : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TFRM_DLG_Range(QWidget* AOwner = nullptr);
  // Shows From and To and focuses the to edit when DefField is not 0, else the from edit.
  void FormActivate();
  // Closes with OK only when from lies below to; else message 1222 and the dialog stays.
  void BtOKClick() override;
  TQuarloLabel* LBVon;
  TQuarloSpinEdit* REVon;
  TQuarloLabel* LBBis;
  TQuarloSpinEdit* REBis;
  double From = 0, To = 0;
  quint8 DefField = 0;
};

class TGRF_QXTimeAxisTime : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TGRF_QXTimeAxisTime(QWidget* AOwner = nullptr);
  // Closes with OK only when the edit holds a date (and time) it can read.
  void BtOKClick() override;
  TQuarloLabel* LBTime;
  TQuarloDateEdit* DateEdit;
  TDateTime Value = 0;
};

// True after OK; then From and To hold the two values (else they stay as they were).
bool ExecuteRangeDialog(double& From, double& To, quint8 DefField, QPoint Pos);
// True after OK; then DT holds the date-time typed or picked.
bool ExecuteTimeAxisTimeDialog(TDateTime& DT, QPoint Pos);
