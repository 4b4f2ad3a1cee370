/*
 * Builds a spin edit of fixed size and limits, so the dialogs that use it accept the same numbers.
 */
#include "frames/pages/FRM_DLG_ScaleValue.h"

#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

TQuarloSpinEdit* ScaleDialogSpin(QWidget* AParent, const QString& AName, int X, int Y) {
  auto* e = FrameControl<TQuarloSpinEdit>(AParent, AName, X, Y, 120, 22);
  e->SetSpinValueType(vtFloat);
  e->SetFloatDecimals(2);
  e->SetIncrement(1);
  e->SetMinValue(-10000);
  e->SetMaxValue(100000);
  e->setMaxLength(10);
  return e;
}
