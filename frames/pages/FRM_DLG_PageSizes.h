#pragma once
// The small borderless dialog of a custom page size: width and height in centimetres, held as
// whole 1/100 cm.
#include <QPoint>

#include "frames/elements/FRM_ValueDialogs.h"

class TQuarloLabel;
class TQuarloSpinEdit;

class TGRF_PageSizes : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TGRF_PageSizes(QWidget* AOwner = nullptr);
  // Fills the spin edits from FX and FY and focuses the field DefField names.
  void FormActivate();
  // A size outside 1 to 1000 cm is refused with message 1054 and the dialog stays open.
  void BtOKClick() override;

  TQuarloLabel *LBX, *LBY, *LBXUnit, *LBYUnit;
  TQuarloSpinEdit *REX, *REY;
  qint32 FX = 0, FY = 0;  // 1/100 cm
  qint32 DefField = 1;    // 1: the width edit gets the focus, else the height edit

 protected:
  void showEvent(QShowEvent* Event) override;
};

// Width and height in 1/100 cm. True only on OK with a size that differs from the one given;
// on OK both values receive the entered size.
bool ExecutePageSizesDialog(qint32& AX, qint32& AY, qint32 ADefField, QPoint APos);
