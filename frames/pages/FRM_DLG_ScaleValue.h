#pragma once
// The spin edit of the depth dialogs of the scale frame: two decimals, step 1, -10000 to
// 100000, at most ten characters.
#include <QString>

class QWidget;
class TQuarloSpinEdit;

TQuarloSpinEdit* ScaleDialogSpin(QWidget* AParent, const QString& AName, int X, int Y);
