#pragma once
// The small dialog of a user-defined page break: on or off, and the depth of the new page.
#include <QPoint>

#include "frames/elements/FRM_ValueDialogs.h"

class TFRMDLG_PageWrap : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TFRMDLG_PageWrap(QWidget* AOwner = nullptr);
  void FormActivate();
  // A user-defined break at 0 or above ground is refused (2603).
  void BtOKClick() override;
  TQuarloCheckBox* CBWrap;
  TQuarloLabel* LBBei;
  TQuarloSpinEdit* REBei;
  bool Wrap = false;
  double BreakBy = 0;
};

// True only after OK with Wrap or BreakBy changed; the values are passed back on every OK.
bool ExecutePageWrapDialog(bool& Wrap, double& BreakBy, QPoint Pos);
