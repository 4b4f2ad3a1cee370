#pragma once
// The frames and dialogs of this library in the frame registry and the help: each family
// registers in its own file. Frames bound to no class and the dialogs join the help by
// their names only.
#include <QString>

#include "ui/Q3BFrame.h"

// The measured-value family: the measurement programs, the measured-value catalogue, the
// measured-value extension (help only) and the parameter selection dialog (help only).
void RegisterMesValueFrames(TQuarloFrameClasses& Registry);
// The system data: plausibility rules and their evaluator, object types and their version
// option sets, the ground-description standards.
void RegisterSystemDataFrames(TQuarloFrameClasses& Registry);
// The layer queries: the clauses and their rules, layer searches, groundwater, storeys,
// packets, sequences, calculations and results, and the borehole log's layer queries; it
// also installs the code dialogs of the single layer query's transform item.
void RegisterLayerQueryFrames(TQuarloFrameClasses& Registry);
// The system data of measurement data types and of the analysis module's input properties:
// input properties and the enumeration dialog, data types, field definitions, parameter
// groups, list comparisons.
void RegisterDataTypeSystemFrames(TQuarloFrameClasses& Registry);
// The publications: the elements of a publication, the publication and its configuration,
// the pre-selection; SQL parameters, table selections, user SQL field mappings; plug-in
// configurations and their node settings.
void RegisterPublicationFrames(TQuarloFrameClasses& Registry);
// Every family.
void RegisterDataTypeFrames(TQuarloFrameClasses& Registry);
// A frame class of this library by its name; nullptr for a name that is none of them.
TQ3PropertyFrameClass DataTypeFrameClassByName(const QString& FrameClassName);
