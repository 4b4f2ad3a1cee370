#pragma once
// Start-up registration of the configuration's classes: the core configuration, the symbol
// standards, the document settings, the system configuration with the update list, users and
// groups, method restrictions and plug-ins (a JSON form where the service exchanges them as
// JSON).

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the configuration.
const QList<TQuarloClassRow>& ConfigClassTable();

// Runs RegisterObjectModelClasses, then the class table of the configuration. Safe to run
// again.
void RegisterConfigClasses();
