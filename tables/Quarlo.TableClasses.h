#pragma once
// The class table of the tables folder.
#include <QList>

#include "objectmodel/Quarlo.ClassRegistration.h"

// The classes of the folder in registration order, each with its JSON form.
const QList<TQuarloClassRow>& TableClassTable();
// Runs the dictionaries' registration (the unit system's parameter views among them), then
// the table. Running it again changes nothing.
// The frame key classes of the folder are attached by name.
void RegisterTableClasses();
// The key classes of the folder's property frames (members of their own: none).
QList<TG_QuarloClass> TableFrameKeyClasses();
