/*
 * Lets the user set one whole number in a popup, changing the caller's variable only after a
 * confirmed and different choice, and separately calculates a step for map extents from the scale.
 */
#include "frames/pages/FRM_DLG_IntegerSpin.h"

#include <cmath>
#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr int Margin = 8;
}  // namespace

TFRM_Dlg_IntegerSpin::TFRM_Dlg_IntegerSpin(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 180, 96) {
  setObjectName(QStringLiteral("TFRM_Dlg_IntegerSpin"));
  LB1 = FrameLabel(BorderPanel, QStringLiteral("LB1"), QString(), Margin, Margin);
  SpInteger = FrameControl<TQuarloSpinEdit>(BorderPanel, QStringLiteral("SpInteger"), Margin, 28, 180 - 2 * Margin, 22);
  SpInteger->SetSpinValueType(vtInteger);
  SpInteger->SetIncrement(1);
}

bool ExecuteIntegerSpinDialog(qint32& Value, const QString& LabelText, qint32 MinValue, qint32 MaxValue,
                              QPoint Position) {
  auto dlg = std::make_unique<TFRM_Dlg_IntegerSpin>(nullptr);
  dlg->PlaceAt(Position);
  dlg->LB1->setText(LabelText);
  dlg->LB1->adjustSize();
  dlg->SpInteger->SetMinValue(MinValue);
  dlg->SpInteger->SetMaxValue(MaxValue);
  dlg->SpInteger->SetIntValue(Value);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  const qint32 chosen = dlg->SpInteger->CheckedIntValue();
  if (chosen == Value) return false;
  Value = chosen;
  return true;
}

double MapExtentIncrement(double MapScale) {
  const double v = MapScale / 100;
  // Written as a negation so that NaN also ends here and, like zero or a negative scale, never
  // reaches the logarithm.
  if (!(v >= 1)) return 0.1;
  // Counts the digits before the decimal point: 350 has a logarithm of about 2.54, so 3 digits and
  // a unit of 100; 3.5 then rounds to 4 and the step is 400.
  const int digits = int(std::floor(std::log10(std::floor(v)))) + 1;
  if (digits <= 2) return 1;
  const double unit = std::pow(10.0, digits - 1);
  return std::nearbyint(v / unit) * unit;  // the default rounding mode: halves to even
}
