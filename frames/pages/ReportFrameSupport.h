#pragma once
// What the report frames share: the one store of millimetre values into tenths, the spin
// edits that show them, the picture of a refused field name, and labels that toggle the
// check box beside them.
#include <QtGlobal>

#include "base/Quarlo.ScaledRound.h"
#include "ui/Quarlo.EditControls.h"

class QAbstractButton;
class QLabel;

// The validation picture and hint of a typed field name the offered list lacks.
constexpr int kFieldRefusedImage = 420;
constexpr quint16 kFieldRefusedMessage = 6932;  // "The field name is unknown!"

// The shown millimetres of Edit stored as tenths: limited to the edit's range first, then
// rounded half to even and held at the bounds of the field's type T, never wrapped.
template <class T>
T StoredTenths(const TQuarloSpinEdit* Edit) {
  return RoundScaled<T>(Edit->CheckedValue(), 10);
}

// A floating-point spin edit with one decimal, increment 1, from MinMM to MaxMM.
void SetupMillimetreSpin(TQuarloSpinEdit* Edit, double MinMM, double MaxMM);

// A click on Label clicks Box (which then runs its own handler).
void ToggleOnLabelClick(QLabel* Label, QAbstractButton* Box);
