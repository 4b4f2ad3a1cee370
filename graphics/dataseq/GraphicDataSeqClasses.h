#pragma once
// Start-up registration of the data-sequence and time-line model: value-axis parameters,
// data-sequence parameters, axes and layout, chart axes and parameter lists, time axes, and the time-line series with their
// regression, curve fits, generator and calculated lines.

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the data sequences and time lines.
const QList<TQuarloClassRow>& GraphicDataSeqClassTable();

// The keys of the property frames the classes of this folder name (GetFrameClass); they
// carry no identifier and are attached by name only.
QList<TG_QuarloClass> GraphicDataSeqFrameKeyClasses();

// Runs RegisterGraphicReportModelClasses (and with it the elements', pages' and
// primitives'), then the class table of this folder. Safe to run again.
void RegisterGraphicDataSeqClasses();
