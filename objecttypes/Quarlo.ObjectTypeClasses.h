#pragma once
// Start-up registration of the classes of the object types and the system data model.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs the dictionaries' and the tables' registrations, then the class table of this folder,
// and installs the code-string translation for the tables' field formatting. Safe to run
// again.
void RegisterObjectTypeClasses();
// The class table of the object types and the system data model.
const QList<TQuarloClassRow>& ObjectTypeClassTable();
