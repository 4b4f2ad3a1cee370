#pragma once
// Start-up registration of the classes of the dictionaries, the unit system and the
// dictionary registration.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs the configuration's registration (RegisterConfigClasses), then the class table of
// this folder. Safe to run again.
void RegisterDictionaryClasses();
// The class table of the dictionaries, the unit system and the dictionary registration.
const QList<TQuarloClassRow>& DictionaryClassTable();
