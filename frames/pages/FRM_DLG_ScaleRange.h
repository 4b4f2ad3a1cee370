#pragma once
// The small dialog of a depth range: from, to, or the automatic range from 0 to the deepest
// object.
#include <QPoint>

#include "frames/elements/FRM_ValueDialogs.h"

class TFRM_DLG_ScaleRange : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TFRM_DLG_ScaleRange(QWidget* AOwner = nullptr);
  void FormActivate();
  void ApplyAutoRange();
  // An interval whose "from" is not below its "to" is refused (1037) unless automatic.
  void BtOKClick() override;
  TQuarloLabel *LBVon, *LBBis;
  TQuarloSpinEdit *REVon, *REBis;
  TQuarloCheckBox* CBAutoRange;
  bool FInSetup = true;
  double AutoBis = 0, Von = 0, Bis = 0;
  bool AutoRange = false;
  bool DefField = false;  // false: the focus on "from", true: on "to"
};

// True after OK, with the three values passed back; false (values unchanged) otherwise.
bool ExecuteScaleRangeDialog(double AutoBis, bool& AutoRange, double& Von, double& Bis, bool DefField, QPoint Pos);
