#pragma once
// The property frames and small value dialogs of graphic elements and charts in the frame
// class registry. Each family of frames registers itself by a routine of its own file;
// RegisterElementFrames runs them all, and every frame is also made known to the help under
// its class name.
#include <QString>

#include "ui/Q3BFrame.h"

// Registers every element frame for the key class it edits, and for the help by its name.
void RegisterElementFrames(TQuarloFrameClasses& Registry);
// The frame class of that name; nullptr for a name that is none of the element frames.
TQ3PropertyFrameClass ElementFrameClassByName(const QString& FrameClassName);

// One frame of the family tables: its class name, its record, and the key class it is bound
// to in the registry (nullptr: a building block, pictured by the help only).
struct TElementFrameEntry {
  const char* Name;
  TQ3PropertyFrameClass (*FrameClass)();
  TG_QuarloClass (*KeyClass)();
};

// The frame class of the row named FrameClassName; nullptr when no row has that name.
TQ3PropertyFrameClass FrameClassInRows(const TElementFrameEntry* Rows, qsizetype Count, const QString& FrameClassName);

// Registers the frames of one family table (the key classes and the help names).
void RegisterElementFrameRows(TQuarloFrameClasses& Registry, const TElementFrameEntry* Rows, qsizetype Count);

// The families: each registers its rows; its table answers the names.
void RegisterElementBaseFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* ElementBaseFrames(qsizetype& Count);
void RegisterDataSeqFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* DataSeqFrames(qsizetype& Count);
void RegisterChartFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* ChartFrames(qsizetype& Count);
void RegisterGrainFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* GrainFrames(qsizetype& Count);
void RegisterColumnFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* ColumnFrames(qsizetype& Count);
void RegisterTimeLineFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* TimeLineFrames(qsizetype& Count);
void RegisterLogFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* LogFrames(qsizetype& Count);
void RegisterSignFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* SignFrames(qsizetype& Count);
void RegisterPictureTextFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* PictureTextFrames(qsizetype& Count);
void RegisterLinkFrames(TQuarloFrameClasses& Registry);
const TElementFrameEntry* LinkFrames(qsizetype& Count);
