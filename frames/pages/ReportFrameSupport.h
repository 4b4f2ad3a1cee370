#pragma once
// What the report frames share: the one store of millimetre values into tenths, the spin
// edits that show them, the picture of a refused field name, and labels that toggle the
// check box beside them.
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include "base/Quarlo.ScaledRound.h"
#include "ui/Quarlo.EditControls.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class TG_Quarlo;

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

// "<All parameters>": the first entry of a measurement program list, standing for no program.
QString AllParametersPlaceHolder();

// The measurement programs of the system's data type DatType (sub data types of complex types
// included), sorted, after AllParametersPlaceHolder(); Program selected (nothing when the
// list lacks it), an empty Program the first entry. For a data type the system does not know
// the list stays as it was and the answer is false. Stores nothing: the caller is in setup.
bool FillMesProgramList(QComboBox* List, const QString& DatType, const QString& Program);

// The program a chosen entry names: empty for the placeholder.
QString ChosenMesProgram(const QString& Text);

// The macro editor for the parameter Param of a report line or statistic, when its report has
// a data source (else the report tells the user and nothing opens); true with the chosen
// parameter in bracket form in Text.
bool EditReportParameter(TG_Quarlo* Param, QString& Text, QPoint Pos);
