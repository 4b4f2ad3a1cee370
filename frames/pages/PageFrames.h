#pragma once
// The property frames and small dialogs of pages, layouts and their quick settings in the
// frame class registry. RegisterPageFrames binds each frame to the class it edits and makes
// it known to the help under its class name; PageFrameClassByName finds a frame by name.
#include <QString>

#include "frames/elements/ElementFrames.h"
#include "ui/Q3BFrame.h"

// Registers every page frame for the key class it edits, and for the help by its name.
void RegisterPageFrames(TQuarloFrameClasses& Registry);
// The frame class of that name; nullptr for a name that is none of the page frames.
TQ3PropertyFrameClass PageFrameClassByName(const QString& FrameClassName);

// The frames of the graphic document: page and paper sizes, drawing layers.
void RegisterDocumentFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* DocumentFrames(qsizetype& Count);

// The frames of report definitions: type, layout and data source, columns and their parts.
void RegisterReportFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* ReportFrames(qsizetype& Count);
// The frames of the map: layers, settings and start view, behaviour, extent, decorations.
void RegisterMapFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* MapFrames(qsizetype& Count);
