#pragma once
// The property frames of the service configuration in the frame class registry: each
// object class of the service frame bindings gets the frame built for it.
#include <QString>

#include "ui/Q3BFrame.h"

// The frame class of that name; nullptr for a frame that is not built.
TQ3PropertyFrameClass ServiceFrameClassByName(const QString& FrameClassName);
// Registers gui/grid's frames (RegisterGridFrames), every bound object class whose frame is
// built, and every built frame for the help under its name; the number of bound classes
// registered from the service's tables.
int RegisterServiceFrames(TQuarloFrameClasses& Registry);
