#pragma once
// Start-up registration of the classes of the geotechnical analysis.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs the registrations of the libraries below, then the class table of this folder. Safe
// to run again.
void RegisterAnalysisClasses();
// The class table of the geotechnical analysis.
const QList<TQuarloClassRow>& AnalysisClassTable();
