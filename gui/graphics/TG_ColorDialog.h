#pragma once
// The colour dialog with the process-wide custom colours (graphics/primitives/TG_Colors).

#include <array>
#include <functional>

#include "graphics/primitives/TG_Colors.h"

class QWidget;

// Shows the colour dialog starting at Color with the custom colours; on OK, Color and the
// custom colours take the dialog's values and the result is true.
bool ChooseColorDialog(QWidget* Owner, TColorRef& Color);
// The dialog behind ChooseColorDialog; tests install a fake. An empty hook restores the Qt
// colour dialog.
using TChooseColorHook =
    std::function<bool(QWidget* Owner, TColorRef& Color, std::array<TColorRef, 16>& Custom)>;
void SetChooseColorHook(TChooseColorHook Hook);
