/*
 * Builds the division controls that axis frames share and keeps them consistent: the step edit and
 * the count edit each belong to a radio button, and the help tick edit stands below them.
 * MakeDivisionControls has to run first, since the other methods work on the controls it makes.
 * User edits leave through the frame's handlers, and stored values come in through ShowDivision.
 */
#include "frames/elements/FRM_AxisDivisionControls.h"

#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_MainDivisions = 1220, QX_Or = 3190, QX_NumberOfMainDivisions = 3191, QX_HelpTicks = 1227;
}  // namespace

TQuarloSpinEdit* AxisSpinEdit(QWidget* AParent, const QString& AName, int X, int Y, int AWidth, double AMin,
                              double AMax, int AMaxLength) {
  auto* e = FrameControl<TQuarloSpinEdit>(AParent, AName, X, Y, AWidth, 22);
  e->SetMinValue(AMin);
  e->SetMaxValue(AMax);
  e->SetIncrement(1);
  if (AMaxLength > 0) e->setMaxLength(AMaxLength);
  return e;
}

void TAxisDivisionControls::MakeDivisionControls(QWidget* Panel, const TAxisDivisionPlace& Place, QObject* Context,
                                                 const TAxisDivisionHandlers& Handlers) {
  // With Top 10 and BelowStep 20 the step edit stands at 10, the count edit at 70 and the help
  // edit at 98.
  const int top = Place.Top, below = Place.Top + Place.BelowStep, m = Place.Margin, x = Place.EditX;
  RBMain = FrameControl<TQuarloRadioButton>(Panel, QStringLiteral("RBMain"), m, top + 2, x - m, 20);
  RBMain->setText(ResStrColon(QX_MainDivisions));
  REEdit = AxisSpinEdit(Panel, QStringLiteral("REEdit"), x, top, Place.StepWidth, 0, 1000000, Place.StepMaxLength);
  REEdit->SetSpinValueType(vtFloat);
  REEdit->SetFloatDecimals(6);
  LBOder = FrameLabel(Panel, QStringLiteral("LBOder"), ResStr(QX_Or), m + 20, below + 24);
  RBAnzahl = FrameControl<TQuarloRadioButton>(Panel, QStringLiteral("RBAnzahl"), m, below + 42, x - m, 20);
  RBAnzahl->setText(ResStrColon(QX_NumberOfMainDivisions));
  EdAnzahlMain = AxisSpinEdit(Panel, QStringLiteral("EdAnzahlMain"), x, below + 40, 60, 1, 50, 2);
  LBHelp = FrameLabel(Panel, QStringLiteral("LBHelp"), ResStr(QX_HelpTicks), m, below + 72);
  EdHelp = AxisSpinEdit(Panel, QStringLiteral("EdHelp"), x, below + 68, 60, 0, 50, 2);
  // Each connection copies its handler, so the caller's struct may be a temporary. An empty
  // std::function would throw when its signal arrives.
  QuarloConnect(RBMain, &QRadioButton::clicked, Context, [h = Handlers.Choice] { h(); });
  QuarloConnect(RBAnzahl, &QRadioButton::clicked, Context, [h = Handlers.Choice] { h(); });
  QuarloConnect(REEdit, &TQuarloSpinEdit::UserChanged, Context, [h = Handlers.Step] { h(); });
  QuarloConnect(EdAnzahlMain, &TQuarloSpinEdit::UserChanged, Context, [h = Handlers.Count] { h(); });
  QuarloConnect(EdHelp, &TQuarloSpinEdit::UserChanged, Context, [h = Handlers.Help] { h(); });
}

void TAxisDivisionControls::ShowDivision(bool UseCount, double Step, double Count, double Help) {
  (UseCount ? RBAnzahl : RBMain)->setChecked(true);
  REEdit->SetValue(Step);
  EdAnzahlMain->SetValue(Count);
  EdHelp->SetValue(Help);
  // Reads the radio buttons, so it has to follow the choice made above.
  UpdateDivisionEnabled();
}

void TAxisDivisionControls::UpdateDivisionEnabled() {
  REEdit->setEnabled(RBMain->isChecked());
  EdAnzahlMain->setEnabled(RBAnzahl->isChecked());
}

void TAxisDivisionControls::SetDivisionStepLimits(bool LogScale, bool UserRange, double UserVon, double UserBis) {
  if (LogScale) {
    // Both branches set both limits, so a change of scale leaves no limit of the other one behind.
    REEdit->SetMinValue(1.0);
    REEdit->SetMaxValue(100.0);
    return;
  }
  // A user range from 20 to 70 gives a smallest step of 0.5, that is at most 100 steps across the
  // range.
  REEdit->SetMinValue(UserRange ? (UserBis - UserVon) / 100.0 : 0.0);
  REEdit->SetMaxValue(1000000.0);
}

void TAxisDivisionControls::ShowDivisionDemo() {
  RBAnzahl->setChecked(true);
  REEdit->SetValue(10);
  UpdateDivisionEnabled();
}
