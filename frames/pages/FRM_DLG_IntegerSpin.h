#pragma once
// A small borderless dialog for one whole number within bounds, and the step the map extent
// edits move by at a scale.
#include <QPoint>
#include <QString>

#include "frames/elements/FRM_ValueDialogs.h"

class TQuarloLabel;
class TQuarloSpinEdit;

class TFRM_Dlg_IntegerSpin : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TFRM_Dlg_IntegerSpin(QWidget* AOwner = nullptr);
  TQuarloLabel* LB1;
  TQuarloSpinEdit* SpInteger;
};

// Asks for a number between MinValue and MaxValue, starting at Value, with the dialog's
// top-left corner at Position. True only on OK with a value other than Value (limited to the
// bounds), which is then in Value.
bool ExecuteIntegerSpinDialog(qint32& Value, const QString& LabelText, qint32 MinValue, qint32 MaxValue,
                              QPoint Position);

// The step of the map extent edits at scale 1:MapScale: a hundredth of the denominator, v;
// 0.1 below 1, 1 for one or two digits, else v rounded to its leading digit (halves to even):
// 1:25000 gives 200, 1:38000 gives 400.
double MapExtentIncrement(double MapScale);
