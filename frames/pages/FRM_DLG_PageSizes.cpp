/*
 * Asks for a page's width and height in centimetres, while the caller's numbers are hundredths of
 * a centimetre. ExecutePageSizesDialog puts them into the dialog's fields, FormActivate shows them
 * in the edits, and BtOKClick checks the edits and writes the fields back. The caller's variables
 * are set only after OK.
 */
#include "frames/pages/FRM_DLG_PageSizes.h"

#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.ScaledRound.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_Width = 1050, QX_Height = 1051, QX_SizeOutOfRange = 1054, QX_InputControl = 1635;
constexpr double kMinCm = 1.0, kMaxCm = 1000.0;
constexpr int Margin = 8;

void DesignSizeSpin(TQuarloSpinEdit* E) {
  E->SetSpinValueType(vtFloat);
  E->SetFloatDecimals(2);
  E->SetIncrement(1);
  E->SetMinValue(kMinCm);
  E->SetMaxValue(kMaxCm);
  E->setMaxLength(10);
}

bool InRange(double V) { return V >= kMinCm && V <= kMaxCm; }
}  // namespace

TGRF_PageSizes::TGRF_PageSizes(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 210, 104) {
  LBX = FrameLabel(BorderPanel, QStringLiteral("LBX"), ResStrColon(QX_Width), Margin, 12);
  REX = FrameControl<TQuarloSpinEdit>(BorderPanel, QStringLiteral("REX"), 80, 8, 90, 22);
  LBXUnit = FrameLabel(BorderPanel, QStringLiteral("LBXUnit"), QStringLiteral("cm"), 176, 12);
  LBY = FrameLabel(BorderPanel, QStringLiteral("LBY"), ResStrColon(QX_Height), Margin, 40);
  REY = FrameControl<TQuarloSpinEdit>(BorderPanel, QStringLiteral("REY"), 80, 36, 90, 22);
  LBYUnit = FrameLabel(BorderPanel, QStringLiteral("LBYUnit"), QStringLiteral("cm"), 176, 40);
  DesignSizeSpin(REX);
  DesignSizeSpin(REY);
  // Caption widths vary with the language. Both edits move to the end of the wider caption, so
  // they stay in one column, and the dialog is resized to fit the unit label.
  const int labelEnd = qMax(LBX->x() + LBX->width(), LBY->x() + LBY->width()) + 6;
  if (labelEnd > REX->x()) {
    REX->move(labelEnd, REX->y());
    REY->move(labelEnd, REY->y());
    LBXUnit->move(labelEnd + REX->width() + 6, LBXUnit->y());
    LBYUnit->move(labelEnd + REY->width() + 6, LBYUnit->y());
    resize(LBXUnit->x() + LBXUnit->width() + Margin, height());
  }
}

void TGRF_PageSizes::showEvent(QShowEvent* Event) {
  TQuarloPopupValueDlg::showEvent(Event);
  FormActivate();
}

// Also runs on each show event, so anything typed but not confirmed is replaced by the stored
// fields.
void TGRF_PageSizes::FormActivate() {
  REX->SetValue(FX / 100.0);
  REY->SetValue(FY / 100.0);
  (DefField == 1 ? REX : REY)->setFocus();
}

void TGRF_PageSizes::BtOKClick() {
  // Both edits are checked before either field is written, so a bad height cannot leave a new
  // width behind. Returning early skips the inherited OK handling.
  for (TQuarloSpinEdit* e : {REX, REY})
    if (!InRange(e->Value())) {
      ShowMessageRes(QX_SizeOutOfRange, QX_InputControl, mtWarning);
      e->setFocus();
      return;
    }
  FX = RoundScaled<qint32>(REX->CheckedValue(), 100);
  FY = RoundScaled<qint32>(REY->CheckedValue(), 100);
  TQuarloPopupValueDlg::BtOKClick();
}

bool ExecutePageSizesDialog(qint32& AX, qint32& AY, qint32 ADefField, QPoint APos) {
  auto dlg = std::make_unique<TGRF_PageSizes>(nullptr);
  dlg->PlaceAt(APos);
  dlg->FX = AX;
  dlg->FY = AY;
  dlg->DefField = ADefField;
  dlg->FormActivate();
  if (RunQuarloModal(*dlg) != mrOk) return false;
  // Must be compared before the assignments below, which make both sides equal. OK with unchanged
  // sizes answers false.
  const bool changed = dlg->FX != AX || dlg->FY != AY;
  AX = dlg->FX;
  AY = dlg->FY;
  return changed;
}
