#pragma once
// The controls the quick-setting frames share: a spin edit of a given range and step, and the
// stored whole number of a spin edit, rounded (halves to even) and held within the stored
// field's type, so that a spin wider than its field never wraps.
#include <QAbstractButton>
#include <QPoint>
#include <QString>

#include "base/Quarlo.ScaledRound.h"
#include "frames/elements/FRM_TimeAxisDialogs.h"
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

// The from/to dialog of a user range, its top-left corner 2 pixels below the bottom left of
// Below; true after OK (then From and To hold the new values).
inline bool ExecuteQVCRangeBelow(double& From, double& To, const QWidget* Below) {
  const QPoint pos = Below->mapToGlobal(QPoint(0, Below->height() + 2));
  return ExecuteRangeDialog(From, To, 0, pos);
}

// The user range of an axis quick setting (a class with UserRange, UserVon and UserBis): asked
// in the range dialog below Button, stored after OK only.
template <class TConfig>
void AskQVCUserRange(TConfig* C, const QWidget* Button) {
  double from = C->UserVon(), to = C->UserBis();
  if (!ExecuteQVCRangeBelow(from, to, Button)) return;
  C->SetUserVon(from);
  C->SetUserBis(to);
}
// The check box switched the user range: the button follows it, and switching it on asks for
// the range at once (a cancelled dialog keeps it on).
template <class TConfig>
void SwitchQVCUserRange(TConfig* C, const QAbstractButton* Check, QWidget* Button) {
  C->SetUserRange(Check->isChecked());
  Button->setEnabled(Check->isChecked());
  if (C->UserRange()) AskQVCUserRange(C, Button);
}
