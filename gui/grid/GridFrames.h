#pragma once
// The property frames of this library in the frame class registry, in one routine that the
// program's start-up and every window library that shows object trees call: the texts in
// several languages (a list and each of its language entries). A field definition's units
// are edited in the field-unit frame of gui/exchange (RegisterFieldUnitFrame).
#include "ui/Q3BFrame.h"

void RegisterGridFrames(TQuarloFrameClasses& Registry);
