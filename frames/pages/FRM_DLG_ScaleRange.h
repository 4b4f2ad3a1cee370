#pragma once
// The small dialog of a depth range: from, to, or the automatic range from 0 to the deepest
// object.
#include <QPoint>

#include "frames/pages/FRM_DLG_RangeValue.h"

class TFRM_DLG_ScaleRange : public TQuarloRangeValueDlg {
  Q_OBJECT
 public:
  // An interval whose "from" is not below its "to" is refused (1037) unless automatic.
  explicit TFRM_DLG_ScaleRange(QWidget* AOwner = nullptr);

  TQuarloCheckBox* CBAutoRange;
  bool AutoRange = false;

 protected:
  bool StoredAutomatic() const override { return AutoRange; }
  void StoreAutomatic(bool AValue) override { AutoRange = AValue; }
};

// True after OK, with the three values passed back; false (values unchanged) otherwise.
bool ExecuteScaleRangeDialog(double AutoBis, bool& AutoRange, double& Von, double& Bis, bool DefField, QPoint Pos);
