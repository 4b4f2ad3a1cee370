/*
 * Sets up the range dialog for depths, with a checked box meaning automatic, and runs it on copies
 * of the caller's values.
 */
#include "frames/pages/FRM_DLG_ScaleRange.h"

#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "frames/pages/FRM_DLG_ScaleValue.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_Automatic = 1146, QX_ToAboveFrom = 1037;
}  // namespace

TFRM_DLG_ScaleRange::TFRM_DLG_ScaleRange(QWidget* AOwner)
    : TQuarloRangeValueDlg(
          AOwner, 200, [](QWidget* AParent, const QString& AName, int Y) { return ScaleDialogSpin(AParent, AName, 70, Y); },
          QStringLiteral("CBAutoRange"), ResStr(QX_Automatic), true, QX_ToAboveFrom) {
  CBAutoRange = RangeBox();
}

bool ExecuteScaleRangeDialog(double AutoBis, bool& AutoRange, double& Von, double& Bis, bool DefField, QPoint Pos) {
  auto dlg = std::make_unique<TFRM_DLG_ScaleRange>(nullptr);
  // AutoVon is not set and stays at 0, the upper end of the automatic range.
  dlg->AutoBis = AutoBis;
  dlg->AutoRange = AutoRange;
  dlg->Von = Von;
  dlg->Bis = Bis;
  dlg->DefField = DefField;
  // Has to follow the assignments above, since it copies the fields into the spins.
  dlg->FormActivate();
  dlg->PlaceAt(Pos);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  AutoRange = dlg->AutoRange;
  Von = dlg->Von;
  Bis = dlg->Bis;
  return true;
}
