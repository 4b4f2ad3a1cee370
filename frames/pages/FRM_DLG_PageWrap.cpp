/*
 * Runs a small modal dialog that edits a switch and a depth. The caller's values go into the
 * dialog's fields, from there into the controls, and come back through the fields only when OK
 * accepts them.
 */
#include "frames/pages/FRM_DLG_PageWrap.h"

#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "frames/pages/FRM_DLG_ScaleValue.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_UserDefined = 1280, QX_At = 3053, QX_DepthAboveZero = 2603, QX_InputControl = 1635;
constexpr int Margin = 8;
}  // namespace

TFRMDLG_PageWrap::TFRMDLG_PageWrap(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 200, 104) {
  CBWrap = FrameControl<TQuarloCheckBox>(BorderPanel, QStringLiteral("CBWrap"), Margin, 8, 184, 20);
  CBWrap->setText(ResStr(QX_UserDefined));
  LBBei = FrameLabel(BorderPanel, QStringLiteral("LBBei"), ResStrColon(QX_At), Margin, 38);
  REBei = ScaleDialogSpin(BorderPanel, QStringLiteral("REBei"), 70, 34);
}

void TFRMDLG_PageWrap::FormActivate() {
  CBWrap->setChecked(Wrap);
  REBei->SetValue(BreakBy);
  REBei->setFocus();
}

void TFRMDLG_PageWrap::BtOKClick() {
  const bool wrap = CBWrap->isChecked();
  const double by = REBei->CheckedValue();
  // The form !(by > 0) refuses a NaN as well as 0 and negative depths. With the box cleared the
  // depth is not checked, so -5 passes and is stored.
  if (wrap && !(by > 0)) {
    ShowMessageRes(QX_DepthAboveZero, QX_InputControl, mtWarning);
    return;
  }
  Wrap = wrap;
  BreakBy = by;
  done(mrOk);
}

bool ExecutePageWrapDialog(bool& Wrap, double& BreakBy, QPoint Pos) {
  auto dlg = std::make_unique<TFRMDLG_PageWrap>(nullptr);
  dlg->Wrap = Wrap;
  dlg->BreakBy = BreakBy;
  dlg->FormActivate();
  dlg->PlaceAt(Pos);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  // Has to be worked out before the two assignments below, which make both sides equal.
  const bool changed = dlg->Wrap != Wrap || dlg->BreakBy != BreakBy;
  Wrap = dlg->Wrap;
  BreakBy = dlg->BreakBy;
  return changed;
}
