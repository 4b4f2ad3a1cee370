#pragma once
// Start-up registration of the report model's building blocks that charts, time lines and
// data sequences share with the reports: legend labels and table selections.

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the report model.
const QList<TQuarloClassRow>& GraphicReportModelClassTable();

// Runs RegisterGraphicElementClasses and RegisterObjectTypeClasses, then the class table of
// the report model. Safe to run again.
void RegisterGraphicReportModelClasses();
