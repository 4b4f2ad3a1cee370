/*
 * Sets up the range dialog for wide numeric ranges with up to eight decimals and runs it on copies
 * of the caller's values. Here a checked box means the typed range, the reverse of the automatic
 * flag the base works with.
 */
#include "frames/pages/FRM_DLG_SondUserRange.h"

#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_UserDefined = 1280, QX_ToAboveFrom = 1222;

// Has the signature of TSpinMaker, so the base constructor can call it for both spins.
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

TFRMDLG_SondUserRange::TFRMDLG_SondUserRange(QWidget* AOwner)
    : TQuarloRangeValueDlg(AOwner, 230, RangeSpin, QStringLiteral("CBUserRange"), ResStr(QX_UserDefined), false,
                           QX_ToAboveFrom) {
  CBUserRange = RangeBox();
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
  // After OK on the automatic range these are the numbers the spins showed, so the caller's
  // earlier typed range is replaced.
  Von = dlg->Von;
  Bis = dlg->Bis;
  return true;
}
