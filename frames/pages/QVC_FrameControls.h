#pragma once
// The controls the quick-setting frames share: a spin edit of a given range and step, and the
// stored whole number of a spin edit, rounded (halves to even) and held within the stored
// field's type, so that a spin wider than its field never wraps.
#include <QString>

#include "base/Quarlo.ScaledRound.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

inline TQuarloSpinEdit* QVCSpinEdit(QWidget* AParent, const QString& AName, int X, int Y, int W, double AMin,
                                    double AMax, double AIncrement, int AMaxLength) {
  auto* e = FrameControl<TQuarloSpinEdit>(AParent, AName, X, Y, W, 22);
  e->SetSpinValueType(vtInteger);
  e->SetMinValue(AMin);
  e->SetMaxValue(AMax);
  e->SetIncrement(AIncrement);
  e->setMaxLength(AMaxLength);
  return e;
}

template <class T>
T StoredSpinValue(const TQuarloSpinEdit* AEdit) {
  return RoundScaled<T>(AEdit->CheckedValue(), 1);
}
