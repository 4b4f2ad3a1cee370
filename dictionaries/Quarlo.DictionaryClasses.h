#pragma once
// Start-up registration of the classes of the dictionaries and the unit system.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs the controller's registration (RegisterControllerClasses), then the class table of
// this folder. Safe to run again.
void RegisterDictionaryClasses();
// The class table of the dictionaries and the unit system.
const QList<TQuarloClassRow>& DictionaryClassTable();
