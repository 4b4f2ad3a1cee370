#pragma once
// Start-up registration of the classes of the object data access.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs the registrations of the libraries below, then the class table of this folder. Safe
// to run again.
void RegisterObjectDataClasses();
// The class table of the object data access.
const QList<TQuarloClassRow>& ObjectDataClassTable();
