#pragma once
// Start-up registration of the classes of the ground descriptions and the geotechnical
// model.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs the object types' registration, then the class table of this folder. Safe to run
// again.
void RegisterGroundDescriptionClasses();
// The class table of the ground descriptions and the geotechnical model.
const QList<TQuarloClassRow>& GroundDescriptionClassTable();
