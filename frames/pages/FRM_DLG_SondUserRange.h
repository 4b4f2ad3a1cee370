#pragma once
// The small dialog of a value axis range: user-defined from and to, or the range the data
// give.
#include <QPoint>

#include "frames/pages/FRM_DLG_RangeValue.h"

class TFRMDLG_SondUserRange : public TQuarloRangeValueDlg {
  Q_OBJECT
 public:
  // A user-defined range whose "from" is not below its "to" is refused (1222).
  explicit TFRMDLG_SondUserRange(QWidget* AOwner = nullptr);

  TQuarloCheckBox* CBUserRange;
  bool UserRange = false;

 protected:
  bool StoredAutomatic() const override { return !UserRange; }
  void StoreAutomatic(bool AValue) override { UserRange = !AValue; }
};

// True after OK with the three values passed back; false (values unchanged) otherwise.
bool ExecuteSondUserRangeDialog(double AutoVon, double AutoBis, bool& UserRange, double& Von, double& Bis,
                                bool DefField, QPoint Pos);
