#pragma once
// Start-up registration of the classes of the GIS map model.

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the GIS map model.
const QList<TQuarloClassRow>& GISClassTable();

// Runs RegisterProjectClasses and RegisterGraphicDocumentClasses (and with them the
// identifier tables), then the class table of the GIS map model. Safe to run again.
void RegisterGISClasses();
