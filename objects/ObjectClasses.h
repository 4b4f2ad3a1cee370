#pragma once
// Start-up registration of the classes of the geological object model.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs the registrations of the libraries below, then the class table of this folder. Safe
// to run again.
void RegisterObjectClasses();
// The class table of the geological object model.
const QList<TQuarloClassRow>& ObjectClassTable();
