#pragma once
// Start-up registration of the classes of the databases list, the application root, the
// projects, the plug-in container and the database actions.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs the registrations of the folders below, then the class table of this folder. Safe to
// run again.
void RegisterProjectClasses();
// The class table of the databases list, the application root and the projects.
const QList<TQuarloClassRow>& ProjectClassTable();
