#pragma once
// The rows the families of this library register from: a frame's name, its class and the
// key class it is bound to (none for a frame the help alone knows).
#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BFrame.h"

struct TDataTypeFrameRow {
  const char* Name;
  TQ3PropertyFrameClass (*FrameClass)();
  TG_QuarloClass (*KeyClass)();  // nullptr: bound to no class
};

template <class T>
TG_QuarloClass KeyClassOf() {
  return T::StaticClass();
}

// Registers the bound rows, and every row for the help under its name.
void RegisterDataTypeFrameRows(TQuarloFrameClasses& Registry, const TDataTypeFrameRow* Rows, qsizetype Count);
TQ3PropertyFrameClass FindDataTypeFrameRow(const TDataTypeFrameRow* Rows, qsizetype Count, const QString& Name);
// The rows of each family.
const TDataTypeFrameRow* MesValueFrameRows(qsizetype& Count);
const TDataTypeFrameRow* SystemDataFrameRows(qsizetype& Count);
const TDataTypeFrameRow* LayerQueryFrameRows(qsizetype& Count);
const TDataTypeFrameRow* DataTypeSystemFrameRows(qsizetype& Count);
const TDataTypeFrameRow* PublicationFrameRows(qsizetype& Count);
const TDataTypeFrameRow* GraphicFrameParamFrameRows(qsizetype& Count);
