/*
 * Lets the user type a range or switch to a computed one, with a check box whose meaning the
 * derived dialog picks. The automatic flag lives in the derived class behind StoredAutomatic and
 * StoreAutomatic, while the numbers live here. FormActivate has to run after the caller has filled
 * the fields, and OK writes the controls back to them.
 */
#include "frames/pages/FRM_DLG_RangeValue.h"

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_From = 1149, QX_To = 1150, QX_InputControl = 1635;
constexpr int Margin = 8;
}  // namespace

TQuarloRangeValueDlg::TQuarloRangeValueDlg(QWidget* AOwner, int AWidth, const TSpinMaker& AMakeSpin,
                                           const QString& ABoxName, const QString& ABoxText,
                                           bool ACheckedIsAutomatic, quint16 AToAboveFrom)
    : TQuarloPopupValueDlg(AOwner, AWidth, 132), FCheckedIsAutomatic(ACheckedIsAutomatic), FToAboveFrom(AToAboveFrom) {
  LBVon = FrameLabel(BorderPanel, QStringLiteral("LBVon"), ResStrColon(QX_From), Margin, 12);
  REVon = AMakeSpin(BorderPanel, QStringLiteral("REVon"), 8);
  LBBis = FrameLabel(BorderPanel, QStringLiteral("LBBis"), ResStrColon(QX_To), Margin, 40);
  REBis = AMakeSpin(BorderPanel, QStringLiteral("REBis"), 36);
  FBox = FrameControl<TQuarloCheckBox>(BorderPanel, ABoxName, Margin, 64, AWidth - 16, 20);
  FBox->setText(ABoxText);
  QuarloConnect(FBox, &QCheckBox::clicked, this, [this] {
    // Stored first, because ApplyAutoRange reads the stored flag and not the box.
    StoreAutomatic(Automatic());
    ApplyAutoRange();
  });
  for (TQuarloSpinEdit* e : {REVon, REBis})
    QuarloConnect(e, &TQuarloSpinEdit::UserChanged, this, [this] {
      // Only the box changes here; the stored flag follows on OK or on the next click of the box.
      if (!FInSetup) SetAutomatic(false);
    });
}

// With FCheckedIsAutomatic false, an unchecked box gives false == false, so the range is
// automatic.
bool TQuarloRangeValueDlg::Automatic() const { return FBox->isChecked() == FCheckedIsAutomatic; }

void TQuarloRangeValueDlg::SetAutomatic(bool AValue) { FBox->setChecked(AValue == FCheckedIsAutomatic); }

void TQuarloRangeValueDlg::ApplyAutoRange() {
  if (!StoredAutomatic()) return;
  REVon->SetValue(AutoVon);
  REBis->SetValue(AutoBis);
}

void TQuarloRangeValueDlg::FormActivate() {
  FInSetup = true;
  REVon->SetValue(Von);
  REBis->SetValue(Bis);
  SetAutomatic(StoredAutomatic());
  ApplyAutoRange();
  (DefField ? REBis : REVon)->setFocus();
  FInSetup = false;
}

void TQuarloRangeValueDlg::BtOKClick() {
  const double from = REVon->CheckedValue(), to = REBis->CheckedValue();
  const bool automatic = Automatic();
  // Equal ends are refused too, so 5 to 5 fails. An automatic range is accepted unchecked, even 0
  // to 0.
  if (!automatic && !(from < to)) {
    ShowMessageRes(FToAboveFrom, QX_InputControl, mtWarning);
    return;
  }
  Von = from;
  Bis = to;
  StoreAutomatic(automatic);
  done(mrOk);
}
