#pragma once
// The class identifiers of the GIS map model: a fixed table of its persistent classes,
// registered by name at start-up after the data and the general classes and before the
// service configuration classes, so that a library below the map model keeps GIS children
// of a stream as kept nodes.

#include "objectmodel/Quarlo.ClassIDs.h"

// The rows of the table, in ascending order of identifiers.
const TQuarloClassIDRow* QuarloGISClassIDRows(qsizetype& count);

// Registers every row. An identifier already registered, under any name, raises
// "Duplicate Class Registration: " with the row's class name at that row; a second run
// therefore fails at its first row.
void RegisterGISClassIDs();

// True when the first row of the table is registered under its name.
bool GISClassIDsRegistered();
