#include "frames/pages/FRM_DLG_ScaleRange.h"

#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "frames/pages/FRM_DLG_ScaleValue.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_From = 1149, QX_To = 1150, QX_Automatic = 1146, QX_ToAboveFrom = 1037, QX_InputControl = 1635;
constexpr int Margin = 8;
}  // namespace

TFRM_DLG_ScaleRange::TFRM_DLG_ScaleRange(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 200, 132) {
  LBVon = FrameLabel(BorderPanel, QStringLiteral("LBVon"), ResStrColon(QX_From), Margin, 12);
  REVon = ScaleDialogSpin(BorderPanel, QStringLiteral("REVon"), 70, 8);
  LBBis = FrameLabel(BorderPanel, QStringLiteral("LBBis"), ResStrColon(QX_To), Margin, 40);
  REBis = ScaleDialogSpin(BorderPanel, QStringLiteral("REBis"), 70, 36);
  CBAutoRange = FrameControl<TQuarloCheckBox>(BorderPanel, QStringLiteral("CBAutoRange"), Margin, 64, 184, 20);
  CBAutoRange->setText(ResStr(QX_Automatic));
  connect(CBAutoRange, &QCheckBox::clicked, this, [this](bool c) {
    AutoRange = c;
    ApplyAutoRange();
  });
  for (TQuarloSpinEdit* e : {REVon, REBis})
    connect(e, &TQuarloSpinEdit::UserChanged, this, [this] {
      if (!FInSetup) CBAutoRange->setChecked(false);
    });
}

void TFRM_DLG_ScaleRange::ApplyAutoRange() {
  if (!AutoRange) return;
  REVon->SetValue(0);
  REBis->SetValue(AutoBis);
}

void TFRM_DLG_ScaleRange::FormActivate() {
  FInSetup = true;
  REVon->SetValue(Von);
  REBis->SetValue(Bis);
  CBAutoRange->setChecked(AutoRange);
  ApplyAutoRange();
  (DefField ? REBis : REVon)->setFocus();
  FInSetup = false;
}

void TFRM_DLG_ScaleRange::BtOKClick() {
  const double from = REVon->CheckedValue(), to = REBis->CheckedValue();
  const bool automatic = CBAutoRange->isChecked();
  if (!(from < to) && !automatic) {
    ShowMessageRes(QX_ToAboveFrom, QX_InputControl, mtWarning);
    return;
  }
  Von = from;
  Bis = to;
  AutoRange = automatic;
  done(mrOk);
}

bool ExecuteScaleRangeDialog(double AutoBis, bool& AutoRange, double& Von, double& Bis, bool DefField, QPoint Pos) {
  auto dlg = std::make_unique<TFRM_DLG_ScaleRange>(nullptr);
  dlg->AutoBis = AutoBis;
  dlg->AutoRange = AutoRange;
  dlg->Von = Von;
  dlg->Bis = Bis;
  dlg->DefField = DefField;
  dlg->FormActivate();
  dlg->PlaceAt(Pos);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  AutoRange = dlg->AutoRange;
  Von = dlg->Von;
  Bis = dlg->Bis;
  return true;
}
