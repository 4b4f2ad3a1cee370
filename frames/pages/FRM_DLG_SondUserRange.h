#pragma once
// The small dialog of a value axis range: user-defined from and to, or the range the data
// give.
#include <QPoint>

#include "frames/elements/FRM_ValueDialogs.h"

class TFRMDLG_SondUserRange : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TFRMDLG_SondUserRange(QWidget* AOwner = nullptr);
  void FormActivate();
  void ApplyAutoRange();
  // A user-defined range whose "from" is not below its "to" is refused (1222).
  void BtOKClick() override;
  TQuarloLabel *LBVon, *LBBis;
  TQuarloSpinEdit *REVon, *REBis;
  TQuarloCheckBox* CBUserRange;
  bool FInSetup = true;
  double AutoVon = 0, AutoBis = 0, Von = 0, Bis = 0;
  bool UserRange = false;
  bool DefField = false;  // false: the focus on "from", true: on "to"
};

// True after OK with the three values passed back; false (values unchanged) otherwise.
bool ExecuteSondUserRangeDialog(double AutoVon, double AutoBis, bool& UserRange, double& Von, double& Bis,
                                bool DefField, QPoint Pos);
