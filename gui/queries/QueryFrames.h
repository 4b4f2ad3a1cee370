#pragma once
// The property frames of the query model: each registered for the class it edits, and each
// found by its class name.
#include <QString>

#include "ui/Q3BFrame.h"

// The frames of the query model in the frame registry, and a frame class by its name
// (nullptr for a name that is none of them).
void RegisterQueryFrames(TQuarloFrameClasses& Registry);
TQ3PropertyFrameClass QueryFrameClassByName(const QString& FrameClassName);
