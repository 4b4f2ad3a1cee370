#pragma once
// Start-up registration of the classes of the measurement data model (hydrochemistry and
// grain size).

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs the object types' registration, then the class table of this folder, and gives the
// definitions holders their measurement description. Safe to run again.
void RegisterMeasurementClasses();
// The class table of the measurement data model.
const QList<TQuarloClassRow>& MeasurementClassTable();
