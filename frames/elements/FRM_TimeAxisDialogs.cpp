/*
 * Two small input dialogs and the functions that run them. A runner builds its dialog on the heap
 * without a parent, places it, hands over the caller's values and blocks in RunQuarloModal. The OK
 * handlers check the edits and copy them into the dialog's own fields before done(mrOk), so the
 * runner reads those fields and not the controls. The caller's variables are written only after
 * mrOk.
 */
#include "frames/elements/FRM_TimeAxisDialogs.h"

#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_From = 1149, QX_To = 1150, QX_ToAboveFrom = 1222, QX_InputControl = 1635,
                  QX_PointInTime = 3395;
constexpr int Margin = 8;

void DesignRangeSpin(TQuarloSpinEdit* E, int MaxChars) {
  E->SetSpinValueType(vtFloat);
  E->SetFloatDecimals(5);
  E->SetIncrement(1);
  E->SetMinValue(-500000000);
  E->SetMaxValue(500000000);
  E->setMaxLength(MaxChars);
  E->FEditGeneral = true;
}
}  // namespace

// --- a from/to pair ---------------------------------------------------------------------------

TFRM_DLG_Range::TFRM_DLG_Range(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 190, 104) {
  LBVon = FrameLabel(BorderPanel, QStringLiteral("LBVon"), ResStrColon(QX_From), Margin, 12);
  REVon = FrameControl<TQuarloSpinEdit>(BorderPanel, QStringLiteral("REVon"), 60, 8, 120, 22);
  LBBis = FrameLabel(BorderPanel, QStringLiteral("LBBis"), ResStrColon(QX_To), Margin, 40);
  REBis = FrameControl<TQuarloSpinEdit>(BorderPanel, QStringLiteral("REBis"), 60, 36, 120, 22);
  DesignRangeSpin(REVon, 15);
  DesignRangeSpin(REBis, 10);
}

void TFRM_DLG_Range::FormActivate() {
  REVon->SetValue(From);
  REBis->SetValue(To);
  (DefField != 0 ? REBis : REVon)->setFocus();
}

void TFRM_DLG_Range::BtOKClick() {
  const double from = REVon->Value(), to = REBis->Value();
  // Written as a negation so that equal values and a NaN are refused too: 5 to 5 shows the
  // warning, 5 to 5.1 passes.
  if (!(from < to)) {
    ShowMessageRes(QX_ToAboveFrom, QX_InputControl, mtWarning);
    return;
  }
  From = from;
  To = to;
  done(mrOk);
}

bool ExecuteRangeDialog(double& From, double& To, quint8 DefField, QPoint Pos) {
  auto dlg = std::make_unique<TFRM_DLG_Range>(nullptr);
  dlg->PlaceAt(Pos);
  dlg->From = From;
  dlg->To = To;
  dlg->DefField = DefField;
  // Must follow the three assignments above, because it copies the fields into the edits and picks
  // the focus from DefField.
  dlg->FormActivate();
  if (RunQuarloModal(*dlg) != mrOk) return false;
  From = dlg->From;
  To = dlg->To;
  return true;
}

// --- one point in time ------------------------------------------------------------------------

TGRF_QXTimeAxisTime::TGRF_QXTimeAxisTime(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 210, 96) {
  LBTime = FrameLabel(BorderPanel, QStringLiteral("LBTime"), ResStrColon(QX_PointInTime), Margin, Margin);
  DateEdit = FrameControl<TQuarloDateEdit>(BorderPanel, QStringLiteral("DateEdit"), Margin, 28, 210 - 2 * Margin, 22);
}

void TGRF_QXTimeAxisTime::BtOKClick() {
  // An empty text or one the edit cannot read keeps the dialog open with its error mark.
  DateEdit->CheckRemoveErrorIcon();
  const TDateTime v = DateEdit->QuarloDate();
  // A date value of zero or below counts as no date, so Value only ever takes a positive one from
  // here.
  if (DateEdit->HasErrorMark() || !(v > 0)) return;
  Value = v;
  done(mrOk);
}

bool ExecuteTimeAxisTimeDialog(TDateTime& DT, QPoint Pos) {
  auto dlg = std::make_unique<TGRF_QXTimeAxisTime>(nullptr);
  dlg->PlaceAt(Pos);
  dlg->DateEdit->AsDateTime();
  dlg->DateEdit->SetQuarloDate(DT);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  DT = dlg->Value;
  return true;
}
