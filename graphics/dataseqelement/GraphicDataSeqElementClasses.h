#pragma once
// Start-up registration of the data-sequence element (element kind 35).

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the data-sequence element.
const QList<TQuarloClassRow>& GraphicDataSeqElementClassTable();

// Runs RegisterGraphicChartClasses (and with it everything below), then the class table of
// this folder. Safe to run again.
void RegisterGraphicDataSeqElementClasses();
