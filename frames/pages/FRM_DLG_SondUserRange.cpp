#include "frames/pages/FRM_DLG_SondUserRange.h"

#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_From = 1149, QX_To = 1150, QX_UserDefined = 1280, QX_ToAboveFrom = 1222,
                  QX_InputControl = 1635;
constexpr int Margin = 8;

TQuarloSpinEdit* RangeSpin(QWidget* AParent, const QString& AName, int Y) {
  auto* e = FrameControl<TQuarloSpinEdit>(AParent, AName, 70, Y, 150, 22);
  e->SetSpinValueType(vtFloat);
  e->SetFloatDecimals(8);
  e->SetIncrement(1);
  e->SetMinValue(-500000000);
  e->SetMaxValue(500000000);
  e->setMaxLength(20);
  e->FEditGeneral = true;
  return e;
}
}  // namespace

TFRMDLG_SondUserRange::TFRMDLG_SondUserRange(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 230, 132) {
  LBVon = FrameLabel(BorderPanel, QStringLiteral("LBVon"), ResStrColon(QX_From), Margin, 12);
  REVon = RangeSpin(BorderPanel, QStringLiteral("REVon"), 8);
  LBBis = FrameLabel(BorderPanel, QStringLiteral("LBBis"), ResStrColon(QX_To), Margin, 40);
  REBis = RangeSpin(BorderPanel, QStringLiteral("REBis"), 36);
  CBUserRange = FrameControl<TQuarloCheckBox>(BorderPanel, QStringLiteral("CBUserRange"), Margin, 64, 214, 20);
  CBUserRange->setText(ResStr(QX_UserDefined));
  connect(CBUserRange, &QCheckBox::clicked, this, [this](bool c) {
    UserRange = c;
    ApplyAutoRange();
  });
  for (TQuarloSpinEdit* e : {REVon, REBis})
    connect(e, &TQuarloSpinEdit::UserChanged, this, [this] {
      if (!FInSetup) CBUserRange->setChecked(true);
    });
}

void TFRMDLG_SondUserRange::ApplyAutoRange() {
  if (UserRange) return;
  REVon->SetValue(AutoVon);
  REBis->SetValue(AutoBis);
}

void TFRMDLG_SondUserRange::FormActivate() {
  FInSetup = true;
  REVon->SetValue(Von);
  REBis->SetValue(Bis);
  CBUserRange->setChecked(UserRange);
  ApplyAutoRange();
  (DefField ? REBis : REVon)->setFocus();
  FInSetup = false;
}

void TFRMDLG_SondUserRange::BtOKClick() {
  const double from = REVon->CheckedValue(), to = REBis->CheckedValue();
  const bool user = CBUserRange->isChecked();
  if (user && !(from < to)) {
    ShowMessageRes(QX_ToAboveFrom, QX_InputControl, mtWarning);
    return;
  }
  Von = from;
  Bis = to;
  UserRange = user;
  done(mrOk);
}

bool ExecuteSondUserRangeDialog(double AutoVon, double AutoBis, bool& UserRange, double& Von, double& Bis,
                                bool DefField, QPoint Pos) {
  auto dlg = std::make_unique<TFRMDLG_SondUserRange>(nullptr);
  dlg->AutoVon = AutoVon;
  dlg->AutoBis = AutoBis;
  dlg->UserRange = UserRange;
  dlg->Von = Von;
  dlg->Bis = Bis;
  dlg->DefField = DefField;
  dlg->FormActivate();
  dlg->PlaceAt(Pos);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  UserRange = dlg->UserRange;
  Von = dlg->Von;
  Bis = dlg->Bis;
  return true;
}
