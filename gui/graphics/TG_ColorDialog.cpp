/*
 * Lets the user choose a colour, through the installed hook or else Qt's dialog. Both work on
 * copies, and a cancel leaves the caller's colour and the shared custom colours as they were.
 */
#include "gui/graphics/TG_ColorDialog.h"

#include <QColorDialog>

#include "base/ProcessState.h"

namespace {

TChooseColorHook& ChooseHook() {
  static TChooseColorHook hook;
  return hook;
}

const bool kReset = RegisterProcessStateReset("ChooseColorHook", [] { ChooseHook() = nullptr; });

}  // namespace

void SetChooseColorHook(TChooseColorHook Hook) { ChooseHook() = std::move(Hook); }

bool ChooseColorDialog(QWidget* Owner, TColorRef& Color) {
  std::array<TColorRef, 16> custom = CustomColors();
  TColorRef chosen = Color;
  bool ok = false;
  if (ChooseHook()) {
    ok = ChooseHook()(Owner, chosen, custom);
  } else {
    // Qt keeps custom colours of its own, so they are set before the dialog and read back after an
    // accepted choice.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ColorRefToQColor(custom[i]));
    const QColor c = QColorDialog::getColor(ColorRefToQColor(Color), Owner);
    ok = c.isValid();
    if (ok) {
      chosen = QColorToColorRef(c);
      for (int i = 0; i < 16; ++i) custom[i] = QColorToColorRef(QColorDialog::customColor(i));
    }
  }
  if (!ok) return false;
  Color = chosen;
  CustomColors() = custom;
  return true;
}
