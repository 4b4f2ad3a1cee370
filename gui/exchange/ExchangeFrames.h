#pragma once
// The property frames of this library, bound to the classes they edit.
#include "ui/Q3BFrame.h"

// The document import standard, the calculation formula, the code-scanner settings, the
// comparison list and its entries, the display units and the field units, the structure of
// an XML export template.
void RegisterExchangeFrames(TQuarloFrameClasses& Registry);
